#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The pill on the SYSTEM page that shows the star dust towards the next free roll and the banked free rolls. It
    only shows and reports clicks: its values come through callbacks its owner binds, read at paint time; a star
    turns and a shine runs along the bar while it is visible. Message thread only. */
class StarDustMeter : public juce::Component, public juce::Timer
{
public:
    StarDustMeter();
    ~StarDustMeter() override;

    std::function<float()> percent;   ///< star dust progress 0..100
    std::function<int()> freeRolls;   ///< banked free rolls
    std::function<void()> onClick;
    float phase = 0.0f;               ///< animation phase, 0.1 per tick

    void mouseUp (const juce::MouseEvent& e) override;
    void visibilityChanged() override;
    void paint (juce::Graphics& g) override;
    void timerCallback() override;

    /** The progress shown, 0..100: 0 without a callback or for a negative or undefined value. */
    float shownPercent() const;
    /** The left-hand text: "STAR DUST  " and the whole percent shown. */
    juce::String dustText() const;
    /** The right-hand text for a number of banked rolls. */
    static juce::String freeRollText (int rolls);

    /** A text that crosses the fill bar: light with a shadow beside the bar, dark over it. */
    void paintSplitText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box,
                         juce::Justification justification, juce::Colour colour);

private:
    juce::Rectangle<float> bar;   ///< the fill bar of the paint in progress

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StarDustMeter)
};
