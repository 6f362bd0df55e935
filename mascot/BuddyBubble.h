#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "mascot/Typewriter.h"
#include "settings/AppSettings.h"

/** A typed speech line laid out to a width, word by word: the shown part in the colour, the rest of the line
    transparent so that the lines keep their breaks while it types. Japanese and Korean may break after any wide
    character. */
juce::TextLayout layOutSpeech (const juce::String& shown, const juce::String& whole, const juce::Font& font,
                               juce::Colour colour, float width);

/** STARZY's speech bubble on the main view: his face on the left and a translated line typed at 22 characters a
    second on the right. It keeps a line 9 s after typing, queues one line that arrives while typing (shown 0.8 s
    after the typing ends), fades in and out, and a click hurries, then completes, then hides the line. Every line
    shown is remembered in saidLines in English. Message thread only. */
class BuddyBubble : public juce::Component
{
public:
    std::function<void (juce::juce_wchar code, int mood)> onChar;
    /** The line being typed. */
    Typewriter typewriter;
    int mood = 0;
    float age = 0.0f, hold = 0.0f;
    /** Centre point in the parent, set by the owner. */
    int anchorX = 0, anchorY = 0;
    int bottomLimit = 1048576;  ///< lowest bottom edge the bubble may take; 1048576 = no limit
    int topLimit = -1048576;    ///< highest top edge a tall bubble grows to (the bottom limit still wins)
    /** Asked when a line starts: true waits 0.3 s before the first letter. */
    std::function<bool()> pauseFirst;
    juce::String queuedLine, lastLine;
    int queuedMood = 0;

    explicit BuddyBubble (AppSettings& s);

    /** Shows an English line (translated here) with a mood, or queues it while a line is still typing. */
    void show (const juce::String& line, int mood);
    void tick (float dt);
    /** Centres the bubble on its anchor at a height, keeping its width, with its bottom above bottomLimit. */
    void placeAt (int height);
    /** The text in the bubble's font for its width; the untyped rest of the line is laid out unseen. */
    juce::TextLayout layoutText (const juce::String& text, float alpha) const;
    bool isTyping() const { return ! typewriter.isDone(); }
    /** The shown line translated again and shown whole (after a language change). */
    void retranslate();

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    int heightForText() const;

    AppSettings& settings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BuddyBubble)
};
