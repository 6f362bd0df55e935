#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

#include "online/PollReply.h"

/** The modal card that asks for a star rating, a poll vote with live bars and a short note, then thanks the user
    with how the vote moved the count. It does no network work: its owner sends and fetches through the callbacks
    and answers through handleSendResult and setLiveCounts. Message thread only. */
class FeedbackCard : public juce::Component, public juce::Timer, public juce::TextEditor::Listener
{
public:
    /** What may be typed or pasted into the note: refused characters dropped, tab and line feed as spaces, and
        never more than the 140 characters the note may hold once the selection is replaced. */
    class Filter : public juce::TextEditor::InputFilter
    {
    public:
        juce::String filterNewText (juce::TextEditor& editor, const juce::String& newInput) override;
    };

    FeedbackCard();
    ~FeedbackCard() override;

    std::function<void (int stars, int vote, const juce::String& note)> onSend;
    std::function<void()> onRefresh;
    std::function<void()> onKeyboard;
    std::function<void (bool sent)> onClose;
    std::function<void (int midiNote)> onSound;

    juce::uint32 accent = 0xff3fe0b0;
    bool showPadHints = false;
    bool standaloneProgram = false;   ///< set by the owner: only the program takes focus by itself
    int page = 0;                     ///< 0 stars, 1 poll and note, 2 thanks
    int stars = 0, hoverStar = 0;
    int vote = -1, highlight = -1;
    int beforePermille = -1, afterPermille = -1;
    bool sending = false, sentOk = false, statusIsProblem = false;
    juce::String status;
    float time = 0.0f, pageTime = 0.0f, refreshClock = 0.0f;
    std::array<float, 3> shownPercent { -1.0f, -1.0f, -1.0f };
    PollCounts counts;                ///< kept across showings

    juce::TextEditor noteEditor;
    juce::TextButton nextButton, laterButton, backButton, sendButton, keyboardButton, closeButton;

    struct Option
    {
        const char* label;
        const char* description;
        juce::uint32 colour;
    };
    static const std::array<Option, 3> options;
    static const char* starLabel (int stars);

    void open (juce::uint32 accentColour, bool padHints);
    void close (bool sent);
    void setPage (int newPage);
    void handlePadInput (int code);
    void send();
    void handleSendResult (const PollReply& reply);
    void setLiveCounts (const PollCounts& live);
    void checkNote();
    void updateButtons();

    juce::Rectangle<float> cardBounds() const;
    int starAt (juce::Point<float> p) const;
    int choiceAt (juce::Point<float> p) const;
    juce::Rectangle<float> noteRowBounds() const;
    /** counts[option] of the total in tenths of a percent; 0 without votes. */
    int votePermille (int option) const;
    /** 523 -> "52.3%". */
    static juce::String formatPermille (int permille);

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;
    void timerCallback() override;
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;

    // Painting (FeedbackCardPaint.cpp).
    void paintStarsPage (juce::Graphics& g);
    void paintPollPage (juce::Graphics& g, bool thanks);
    void paintPollBar (juce::Graphics& g, int i, bool thanks);
    void paintChopPicture (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour col);
    void paintGamePicture (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour col);
    void paintHubPicture (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour col);

private:
    void sound (int note);
    Filter filter;

    JUCE_DECLARE_WEAK_REFERENCEABLE (FeedbackCard)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FeedbackCard)
};

/** A closed ten-point star in the box, sitting 6 % of its radius below the box centre. */
juce::Path cardStarPath (juce::Rectangle<float> box, float innerRatio);
