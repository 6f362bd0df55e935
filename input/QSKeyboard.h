#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Stand-in for the on-screen keyboard until its issue lands: it holds the text, the settings and the callbacks
    the main view wires, but draws no keys and lets clicks through. */
class QSKeyboard : public juce::Component, private juce::Timer
{
public:
    QSKeyboard()
    {
        setInterceptsMouseClicks (false, false);
    }

    std::function<void (const juce::String&)> onChange, onDone;
    std::function<void()> onClose;
    std::function<void (int note)> onSound;

    void setAccent (juce::uint32 argb) { accent = argb; }
    void setMaxLength (int n) { maxLength = n; }
    void setPlaceholder (const juce::String& p) { placeholder = p; }
    void setPadMode (bool pad) { padMode = pad; }
    void setTitle (const juce::String& t) { title = t; }
    void setText (const juce::String& t) { text = t.substring (0, maxLength); }
    const juce::String& getText() const noexcept { return text; }
    /** Puts the key cursor on its start (row 1, column 0) and restarts the caret blink. */
    void resetCursor() { cursorRow = 1; cursorColumn = 0; blink = 0; }
    void startBlink (int ms) { startTimer (ms); }
    void stopBlink() { stopTimer(); }
    bool isBlinking() const { return isTimerRunning(); }

    juce::uint32 accent = 0xff3d7bff;
    int maxLength = 40;
    juce::String placeholder, title, text;
    bool padMode = false;
    int cursorRow = 1, cursorColumn = 0, blink = 0;

private:
    void timerCallback() override { ++blink; }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSKeyboard)
};
