#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

#include "online/MessageInbox.h"

/** One bubble of the message thread. */
struct ChatLine
{
    juce::String text;
    bool mine = false;
    juce::String tag;
};

/** The answer to one reply. */
struct SendResult
{
    bool ok = false;
    juce::String message;
};

/** The card that shows messages from the maker over the main view and sends replies. */
class ChatCard : public juce::Component, public juce::TextEditor::Listener
{
public:
    ChatCard();
    ~ChatCard() override;

    std::function<void (const juce::String& text, const juce::String& mid)> onSend;
    std::function<void (const juce::StringArray& ids)> onSeen;
    std::function<void()> onClose;
    std::function<void()> onKeyboard;
    std::function<void (int midiNote)> onSound;

    juce::Colour accent { 0xff3fe0b0 };

    std::vector<ChatLine> lines;
    juce::String currentMid;
    juce::String pendingReply;
    juce::String status;
    juce::StringArray shownIds;
    bool statusIsError = false;
    bool sending = false;
    float scrollOffset = 0.0f;
    float contentHeight = 0.0f;

    /** Grows with every send and every close; an answer carries the value of its send, so a stale one is ignored.
        The binder of onSend reads it when onSend runs. */
    int replySeq = 0;

    juce::TextEditor replyBox;
    juce::TextButton sendButton, closeButton, keyboardButton;

    void showMessages (const std::vector<ChatMessage>& messages);
    void close();
    void sendReply();
    void handleReplyResult (const SendResult& result, int seq);
    void refreshButtons();
    void paintThread (juce::Graphics& g, juce::Rectangle<float> area);

    /** The panel and the thread area for the card's current size. */
    juce::Rectangle<int> panelBounds() const;
    juce::Rectangle<int> threadBounds() const;

    void mouseDown (const juce::MouseEvent&) override {}
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;

    static constexpr int maxReplyLength = 500;
    static constexpr int maxLines = 40;

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (ChatCard)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChatCard)
};

/** The reply as it is sent: cleaned with line breaks kept, its first 500 characters, trimmed. */
juce::String clipReplyText (const juce::String& text);

/** {"id": id, "text": text, "mid": mid} on one line. */
juce::String buildReplyBody (const juce::String& id, const juce::String& text, const juce::String& mid);

/** Reads the answer to a reply: ok only for "ok": true; else the service's cleaned "message" or the default. */
SendResult parseSendResult (bool ok, const juce::String& reply);

/** Sends a reply to the message mid; the callback gets the result on the message thread, never inline. */
void sendChatReply (const juce::String& text, const juce::String& mid, std::function<void (SendResult)> callback);
