#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Stand-in for the feedback card until its issue lands: a hidden child that paints nothing and lets clicks
    through. */
class FeedbackCard : public juce::Component
{
public:
    /** What may be typed or pasted into the note: refused characters dropped, tab and line feed as spaces, and
        never more than the 140 characters the note may hold once the selection is replaced. */
    class Filter : public juce::TextEditor::InputFilter
    {
    public:
        juce::String filterNewText (juce::TextEditor& editor, const juce::String& newInput) override;
    };

    std::function<void()> onRefresh;
    std::function<void (const juce::String& text)> onSend;
    std::function<void()> onKeyboard;
    std::function<void (int midiNote)> onSound;
    std::function<void (bool sent)> onClose;

    FeedbackCard()
    {
        setInterceptsMouseClicks (false, false);
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FeedbackCard)
};
