#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The compressor's gain-reduction meter: rises at once, falls a quarter of the way every 33 ms. */
class QSCompMeter : public juce::Component, private juce::Timer
{
public:
    /** Both callbacks must be given: the reduction in dB (positive), and whether the compressor is on. */
    QSCompMeter (std::function<float()> getReduction, std::function<bool()> isActive);
    ~QSCompMeter() override;

    /** One 33 ms step toward the current reading (the timer's work). */
    void step();
    float getShownReduction() const { return shownReduction; }
    /** "COMP  -3.2 dB", translated. */
    juce::String text() const;

    void paint (juce::Graphics&) override;

private:
    void timerCallback() override { step(); }

    std::function<float()> getReduction;
    std::function<bool()> isActive;
    float shownReduction = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSCompMeter)
};
