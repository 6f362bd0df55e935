#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "mascot/Typewriter.h"
#include "settings/AppSettings.h"

/** A typed speech line laid out to a width, word by word: the shown part in the colour, the rest of the line
    transparent so that the lines keep their breaks while it types. Japanese and Korean may break after any wide
    character. */
juce::TextLayout layOutSpeech (const juce::String& shown, const juce::String& whole, const juce::Font& font,
                               juce::Colour colour, float width, float lineSpacing = 0.0f);

/** Stand-in for the mascot's speech bubble until its issue lands: shows STARZY and a translated line typed at 22
    characters a second, keeps it 9 s after typing, queues one line that arrives while typing, and fades. Message
    thread only. */
class BuddyBubble : public juce::Component
{
public:
    std::function<void (juce::juce_wchar code, int mood)> onChar;

    explicit BuddyBubble (AppSettings& s);

    /** Shows an English line (translated here) with a mood, or queues it while a line is still typing. */
    void show (const juce::String& line, int mood);
    void tick (float dt);
    /** Centres the bubble on its anchor inside the parent at a height, keeping its width. */
    void placeAt (juce::Point<int> anchor, int height);
    bool isTyping() const { return ! typewriter.isDone(); }
    /** The shown line translated again and shown whole (after a language change). */
    void retranslate();

    juce::Point<int> anchorPoint;
    int bottomLimit = 1048576;  ///< lowest bottom edge the bubble may take; 1048576 = no limit
    int topLimit = -1048576;    ///< highest top edge a tall bubble grows to (the bottom limit still wins)
    int mood = 0;
    float age = 0.0f, hold = 0.0f;
    juce::String lastLine, queuedLine;
    int queuedMood = 0;
    /** The shown line being typed. */
    Typewriter typewriter;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    juce::TextLayout layoutText (const juce::String& text, float alpha) const;

    AppSettings& settings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BuddyBubble)
};
