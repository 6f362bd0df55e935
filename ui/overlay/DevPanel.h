#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Stand-in for the developer panel until its issue lands: it keeps the scale the main view gives it and shows
    nothing. */
class DevPanel : public juce::Component
{
public:
    std::function<void()> onClosed;
    std::function<void (int note)> onSound;
    std::function<void()> onLayoutChanged;
    std::function<void (float scale)> onScale;
    std::function<void()> onSave;

    DevPanel() { setInterceptsMouseClicks (false, false); }

    float scale = 1.0f;
    bool inOwnWindow = false;

    void applyScale() {}
    /** Advances the panel's readouts and its message time; the stand-in only counts the message down. */
    void tick (float dt) { messageTime = juce::jmax (0.0f, messageTime - dt); }
    /** Visible and not closing. */
    bool isOpen() const { return isVisible(); }
    /** The last screen message while the panel was open, and its seconds left. */
    juce::String message;
    float messageTime = 0.0f;
    void updatePlacement() {}
    /** Codes 0..3 move, 4 chooses, 5 closes; the stand-in has no items, so only 5 does something. */
    void handlePadInput (int code)
    {
        if (code == 5)
        {
            setVisible (false);
            if (onClosed)
                onClosed();
        }
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DevPanel)
};
