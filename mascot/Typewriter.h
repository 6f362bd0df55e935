#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** Types one line out letter by letter: 22 characters a second, a breath after ',' ':' ';' and after a sentence end
    followed by a space, and a voice callback on every second letter or digit (at most one per 0.07 s, 0.14 s while
    hurried). It draws and plays nothing: its owner shows the first floor (shown) characters and turns the callbacks
    into sounds. Lengths count characters, not bytes. Message thread only. */
struct Typewriter
{
    juce::String text;
    float shown = 0.0f;       ///< characters revealed so far
    float rate = 22.0f;       ///< characters per second at normal speed
    float speed = 1.0f;       ///< 4 once hurried
    float pause = 0.0f;       ///< seconds still to wait after a punctuation mark
    float sinceVoice = 1.0f;  ///< seconds since the last onChar or onBleep
    int index = 0;            ///< the next character to look at for pauses and voice

    /** A letter or digit that gets a voice blip. */
    std::function<void (juce::juce_wchar)> onChar;
    /** A '*' between two letters ("hat*wobble*"). */
    std::function<void()> onBleep;

    /** Starts a new line from its first character at normal speed; the rate and the callbacks stay. */
    void setText (const juce::String& line);
    bool isDone() const;
    /** Reveals the whole line at once. */
    void finish();
    /** The first call types four times faster, the next one finishes the line; false (and nothing changes) once
        the line is done. */
    bool hurry();
    /** Moves on by dt seconds. A pause that starts within the step drops the rest of the step. */
    void advance (float dt);
    /** The characters revealed so far. */
    juce::String shownText() const { return text.substring (0, (int) shown); }
};
