#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

#include "ui/overlay/HelpOverlay.h"

/** The skin locker inside the settings overlay: rolls, reveals and the ten saved skins. Stand-in until the locker
    is built: a panel that shows the message it was opened with and records what the overlay asks of it; B closes
    it. Message thread only. */
class HelpOverlay::SkinLocker : public juce::Component
{
public:
    explicit SkinLocker (HelpOverlay& owner);

    static constexpr int lockerCapacity = 10;

    /** One frame while the locker shows on the settings page. */
    void tick (float dt);
    /** Closes something of its own; false when there was nothing to close. */
    bool backPressed();
    /** Its own navigation: 0 up, 1 down, 2 left, 3 right, 4 A. */
    void handlePadInput (int code);
    /** The roll button's action. */
    void roll (bool fromRollRow);
    /** Starts the replace pick for a skin that finds the locker full. */
    void startReplace (const juce::String& skinRef);

    void paint (juce::Graphics&) override;
    void resized() override;
    void moved() override;

    /** Set by the overlay before it hands arrow keys, Return and Space to handlePadInput. */
    bool oddsCursorShown = false;
    /** Seconds into the running reveal; below 0 while none runs. */
    float revealTime = -1.0f;
    juce::String toastText;
    float toastTime = 0.0f;

    // What the overlay asked, for the tests of its hosting.
    int ticks = 0, backPresses = 0, rolls = 0;
    std::vector<int> padInputs;
    juce::StringArray replaceRefs;

    HelpOverlay* owner;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SkinLocker)
};
