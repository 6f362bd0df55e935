#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "ui/look/LookState.h"

/** The short intro over the main view: the logo springs in, a progress bar fills, a chime asks to play at
    0.05 s, and it fades over its last 0.45 s of 2.8. A click jumps to just before the fade. */
class BootScreen : public juce::Component
{
public:
    explicit BootScreen (const LookRecord* record) : lookRecord (record) {}

    std::function<void()> onChime;
    /** Clicks count only inside this path; everywhere when it is empty. */
    juce::Path hitPath;

    static constexpr float length = 2.8f;
    static constexpr float fadeStart = 2.35f;
    static constexpr float skipTarget = 2.1999998f;

    void tick (float dt);
    bool isDone() const noexcept { return done; }
    /** Jumps the clock forward to t (never back): a click, or a key that skips the intro. */
    void skipTo (float t);
    float getClock() const noexcept { return clock; }
    /** The opacity of the whole screen at a clock value: 1 until the fade, 0 at the end. */
    static float opacityAt (float t) noexcept;
    /** The status line shown for a progress of 0..1. */
    static const char* statusFor (float progress) noexcept;

    bool hitTest (int x, int y) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics& g) override;

private:
    const LookRecord* lookRecord;
    float clock = 0.0f;
    bool done = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BootScreen)
};
