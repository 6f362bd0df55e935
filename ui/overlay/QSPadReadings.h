#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <vector>

#include "input/PadState.h"

/** The PAD tab's live controller readings: both sticks with their recent paths and the dead zone, the analogue
    triggers, every button with a fading glow, the touchpad with the finger's path and swipe, and the motion
    sensor. It never talks to the controller: the owner installs four sources, read afresh on every tick and
    paint (a missing one reads as zeros, a dead zone of 0.16, an empty title). Ticks every 16 ms while its own
    visible flag is set; takes no clicks. Message thread only. */
class QSPadReadings : public juce::Component, public juce::Timer
{
public:
    QSPadReadings();
    ~QSPadReadings() override;

    /** The controller frame's raw snapshot. */
    std::function<PadState()> stateSource;
    /** The same frame after the dead zone. */
    std::function<PadState()> shapedStateSource;
    std::function<float()> deadZoneSource;
    /** The status line over the readings, translated. */
    std::function<juce::String()> titleSource;

    juce::Colour accentColour { 0xff4f8cff };
    /** Raw stick positions of recent ticks (left, right), oldest first, at most 40 each. */
    std::array<std::vector<juce::Point<float>>, 2> stickTrails;
    /** Touch positions 0..1 from the pad's top-left corner, oldest first, at most 36. */
    std::vector<juce::Point<float>> touchTrail;
    /** Glow 0..1 per PadState button bit. */
    std::array<float, 32> buttonGlow {};
    float touchClickGlow = 0.0f;

    /** One tick: trails, glows, a repaint (the timer's work, callable by tests). */
    void timerCallback() override;
    void visibilityChanged() override;
    void paint (juce::Graphics&) override;

    /** A stick's caption: "LEFT  X 1.00  Y 1.00  100%". */
    static juce::String stickLabel (int stick, juce::Point<float> raw);
    /** The swipe the trail shows ("SWIPE >", "< SWIPE", "SWIPE DOWN", "SWIPE UP"), empty for none. */
    static juce::String swipeLabel (const std::vector<juce::Point<float>>& trail);
    /** The text of the TOUCH cell for the pad family and touchpad kind. */
    static juce::String touchCellLabel (int family, int touchpadKind);

    /** The button cells in grid order: generic label and PadState bit. */
    struct ButtonCell
    {
        const char* label;
        juce::uint32 bit;
    };
    static const std::array<ButtonCell, 16> padButtonCells;

private:
    PadState raw, shaped;
    float deadZone = 0.16f;

    void paintStick (juce::Graphics&, juce::Rectangle<float> box, int stick);
    void paintTrigger (juce::Graphics&, juce::Rectangle<float> box, const char* name, float value);
    void paintButtons (juce::Graphics&, juce::Rectangle<float> box, juce::uint32 mask);
    void paintTouchpad (juce::Graphics&, juce::Rectangle<float> box, const PadState& s);
    void paintMotion (juce::Graphics&, juce::Rectangle<float> box, const PadState& s);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSPadReadings)
};
