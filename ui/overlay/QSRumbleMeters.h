#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "input/HapticEvent.h"

/** The RIGHT NOW row: five bars of the rumble analyser's layers (KICK, BASS, SNARE, HATS, MIDS) and two of the
    controller's motors (LEFT low, RIGHT high), each showing what its source returns at paint time: no smoothing,
    no peak hold. A missing source reads as zero. Repaints every 33 ms while visible; takes no clicks.
    Message thread only; the sources read data of other threads through its own synchronisation. */
class QSRumbleMeters : public juce::Component, private juce::Timer
{
public:
    QSRumbleMeters();
    ~QSRumbleMeters() override;

    /** The analyser's newest event at the current time. */
    std::function<HapticEvent()> eventSource;
    /** The low- and high-frequency motor levels 0..1. */
    std::function<float()> leftMotorSource, rightMotorSource;
    juce::uint32 accentColour = 0xff4f8cff;

    void paint (juce::Graphics&) override;
    void visibilityChanged() override;

    /** Bar labels and colours, in bar order. */
    static const char* const rumbleLayerNames[5];
    static const juce::uint32 rumbleLayerColours[5];

    /** Where a bar of the layout sits for a widget of w x h: bars 0..4 the layers, 5 LEFT, 6 RIGHT. Widths and
        heights are clamped at 0. */
    static juce::Rectangle<float> barArea (int bar, float w, float h);
    /** The label strip under a bar. */
    static juce::Rectangle<float> labelArea (int bar, float w, float h);

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSRumbleMeters)
};
