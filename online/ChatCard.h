#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Stand-in for the message card until its issue lands: a hidden child that paints nothing and lets clicks
    through. */
class ChatCard : public juce::Component
{
public:
    std::function<void (const juce::String& text, const juce::String& mid)> onSend;
    std::function<void (const juce::StringArray& ids)> onSeen;
    std::function<void()> onClose;
    std::function<void()> onKeyboard;
    std::function<void (int midiNote)> onSound;

    ChatCard()
    {
        setInterceptsMouseClicks (false, false);
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChatCard)
};
