/*
 * Runs a modal three-page card: a star rating, a poll choice with a short note, then thanks.
 * Mouse, keyboard and pad input change the same stars, vote and highlight fields, and setPage
 * moves between the pages. send checks the note and passes the answer to onSend; the owner replies
 * through handleSendResult, which leads to the thanks page or shows the failure. A timer drives
 * the clocks, eases the bars towards counts and asks for fresh ones. open must come first, since
 * it resets the state and starts the timer.
 */
#include "online/FeedbackCard.h"

#include <cmath>

#include "online/NoteFilter.h"
#include "ui/i18n/Translate.h"
#include "ui/look/Fonts.h"

namespace
{
// The clocks advance by this fixed step per timer call, not by measured time, so a delayed timer
// slows the animation instead of making it jump.
constexpr float tickSeconds = 1.0f / 30.0f;
const juce::Colour actionColour { 0xff2f6bf0 };
}

// The position identifies the option: vote, highlight, counts.counts and the choice of picture in
// paintPollBar use the same index, so a reordering has to reach them too.
const std::array<FeedbackCard::Option, 3> FeedbackCard::options { {
    { "SAMPLING + CHOPPING", "slice any sound, flip it on the pads", 0xffff8a3d },
    { "GAME MODE", "the song reacts to your video game", 0xff4da3ff },
    { "PRODUCER HUB", "a 3D hangout to meet producers live", 0xffb070ff },
} };

const char* FeedbackCard::starLabel (int n)
{
    static const char* const labels[] = { "", "NOT FOR ME", "MEH", "IT'S OK", "REALLY GOOD", "I LOVE IT" };
    return labels[juce::jlimit (0, 5, n)];
}

FeedbackCard::FeedbackCard()
{
    noteEditor.setMultiLine (false);
    noteEditor.setIndents (10, 8);
    noteEditor.setInputFilter (&filter, false);
    noteEditor.addListener (this);
    addChildComponent (noteEditor);

    for (auto* b : { &nextButton, &laterButton, &backButton, &sendButton, &keyboardButton, &closeButton })
        addChildComponent (*b);

    for (auto* b : { &nextButton, &sendButton, &closeButton })
    {
        b->setColour (juce::TextButton::buttonColourId, actionColour);
        b->setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    }

    nextButton.onClick = [this] { if (stars > 0) setPage (1); };
    laterButton.onClick = [this] { close (false); };
    backButton.onClick = [this] { setPage (0); };
    sendButton.onClick = [this] { send(); };
    keyboardButton.onClick = [this] { if (onKeyboard != nullptr) onKeyboard(); };
    closeButton.onClick = [this] { close (true); };

    setWantsKeyboardFocus (true);
    setVisible (false);
}

FeedbackCard::~FeedbackCard()
{
    stopTimer();
    noteEditor.removeListener (this);
    // The editor does not own the filter, and filter is destroyed before noteEditor because it is
    // declared later, so the editor must let go of the pointer here.
    noteEditor.setInputFilter (nullptr, false);
}

void FeedbackCard::sound (int note)
{
    if (onSound != nullptr)
        onSound (note);
}

juce::Rectangle<float> FeedbackCard::cardBounds() const
{
    // Centres the card with at least 20 px around it, capped at 800 x 596. A 1000 x 700 component
    // puts it at (100, 52).
    const float W = (float) getWidth(), H = (float) getHeight();
    const float cw = juce::jmin (W - 40.0f, 800.0f), ch = juce::jmin (H - 40.0f, 596.0f);
    return { (W - cw) / 2.0f, (H - ch) / 2.0f, cw, ch };
}

// Hit test for the stars as paintStarsPage lays them out: five 78 px boxes, 98 px apart, span 470
// px, hence the 235 px left of the middle. 8 px more per side makes them 94 px wide and leaves 4
// px between neighbours. Returns 1 to 5, or 0 for a miss.
int FeedbackCard::starAt (juce::Point<float> p) const
{
    const auto c = cardBounds();
    const float mx = c.getX() + c.getWidth() / 2.0f;

    for (int i = 0; i < 5; ++i)
        if (juce::Rectangle<float> (mx - 235.0f - 8.0f + 98.0f * (float) i, c.getY() + 178.0f - 8.0f, 94.0f, 94.0f).contains (p))
            return i + 1;

    return 0;
}

// Three columns share the width left by two 28 px margins and two 16 px gaps: (800 - 88) / 3 is
// about 237.3 px. paintPollBar repeats this geometry, so both must change together. Returns -1 for
// a miss.
int FeedbackCard::choiceAt (juce::Point<float> p) const
{
    const auto c = cardBounds();
    const float bw = (c.getWidth() - 56.0f - 32.0f) / 3.0f;

    for (int i = 0; i < 3; ++i)
        if (juce::Rectangle<float> (c.getX() + 28.0f + (float) i * (bw + 16.0f), c.getY() + 108.0f, bw, 262.0f).contains (p))
            return i;

    return -1;
}

juce::Rectangle<float> FeedbackCard::noteRowBounds() const
{
    const auto c = cardBounds();
    return { c.getX() + 28.0f, c.getY() + 418.0f, c.getWidth() - 56.0f, 38.0f };
}

// Rounds to the nearest tenth of a percent, so 1 vote of 3 gives 333. The option is clamped, so a
// caller must rule out a vote of -1 itself or it gets the first option's share.
int FeedbackCard::votePermille (int option) const
{
    if (counts.total <= 0)
        return 0;

    // Double precision: counts up to the clamp limit cannot overflow.
    const double share = (double) counts.counts[juce::jlimit (0, 2, option)] * 1000.0 / (double) counts.total;
    return (int) std::nearbyint (share);
}

juce::String FeedbackCard::formatPermille (int permille)
{
    return juce::String (permille / 10) + "." + juce::String (permille % 10) + "%";
}

// Starts a fresh showing: answers, status and clocks are reset, while counts stays, so the bars
// can have figures before onRefresh is answered.
void FeedbackCard::open (juce::uint32 accentColour, bool padHints)
{
    accent = accentColour;
    showPadHints = padHints;
    page = 0;
    stars = hoverStar = 0;
    vote = highlight = -1;
    beforePermille = afterPermille = -1;
    sending = sentOk = statusIsProblem = false;
    status = {};
    noteEditor.clear();
    time = pageTime = refreshClock = 0.0f;
    // -1 marks a bar without a value yet; the first timer tick on the stars page sets it straight
    // to its target.
    shownPercent.fill (-1.0f);

    updateButtons();
    setVisible (true);
    toFront (false);
    resized();
    repaint();
    startTimer (33);

    if (onRefresh != nullptr)
        onRefresh();
    sound (84);

    if (standaloneProgram)
        grabKeyboardFocus();
}

// A call on a hidden card does nothing, so onClose runs once per showing. After a successful send
// it reports true even if the caller passes false.
void FeedbackCard::close (bool sent)
{
    if (! isVisible())
        return;

    stopTimer();
    setVisible (false);
    sending = false;

    if (onClose != nullptr)
        onClose (sent || sentOk);
}

void FeedbackCard::setPage (int newPage)
{
    page = juce::jlimit (0, 2, newPage);
    pageTime = 0.0f;
    status = {};
    statusIsProblem = false;

    if (page == 1)
    {
        highlight = vote;
        shownPercent.fill (0.0f);
        // Starting at 3 of the 4 seconds that timerCallback waits brings the first refresh on the
        // poll page after about one second.
        refreshClock = 3.0f;
    }

    updateButtons();
    resized();
    repaint();

    if (page == 1 && standaloneProgram)
        grabKeyboardFocus();
}

void FeedbackCard::updateButtons()
{
    nextButton.setVisible (page == 0);
    nextButton.setEnabled (stars > 0);
    laterButton.setVisible (page == 0 || page == 1);
    backButton.setVisible (page == 1);
    sendButton.setVisible (page == 1);
    // trim keeps a note of spaces alone from enabling SEND. send decides again on the sanitized
    // note, since the Return key does not pass through this button.
    sendButton.setEnabled (! sending && (vote >= 0 || noteEditor.getText().trim().isNotEmpty()));
    closeButton.setVisible (page == 2);
    keyboardButton.setVisible (page == 1);
    noteEditor.setVisible (page == 1);

    nextButton.setButtonText (::translate ("NEXT"));
    laterButton.setButtonText (::translate ("LATER"));
    backButton.setButtonText (::translate ("BACK"));
    sendButton.setButtonText (::translate (sending ? "SENDING..." : "SEND"));
    closeButton.setButtonText (::translate ("CLOSE"));
    keyboardButton.setButtonText (::translate ("KEYBOARD"));

    const auto hint = ::translate ("something else? tell us (optional)");
    noteEditor.applyFontToAllText (fontForText (bodyFontPlain (14.0f, false), noteEditor.getText() + hint));
    const juce::Colour a (accent);
    noteEditor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff0b0e16));
    noteEditor.setColour (juce::TextEditor::outlineColourId, juce::Colours::white.withAlpha ((juce::uint8) 0x2e));
    noteEditor.setColour (juce::TextEditor::focusedOutlineColourId, a);
    noteEditor.setColour (juce::TextEditor::textColourId, juce::Colours::white);
    noteEditor.setColour (juce::TextEditor::highlightColourId, a.withAlpha ((juce::uint8) 0x59));
    noteEditor.setColour (juce::CaretComponent::caretColourId, a);
    noteEditor.setTextToShowWhenEmpty (hint, juce::Colours::white.withAlpha ((juce::uint8) 0x59));
}

void FeedbackCard::resized()
{
    const auto c = cardBounds();
    const float left = c.getX() + 28.0f, right = c.getRight() - 28.0f;
    const float top = c.getBottom() - 62.0f;
    auto place = [top] (juce::Button& b, float x, float w)
    {
        b.setBounds (juce::Rectangle<float> (x, top, w, 38.0f).toNearestInt());
    };

    if (page == 0)
    {
        place (laterButton, left, 130.0f);
        place (nextButton, right - 170.0f, 170.0f);
    }
    else if (page == 1)
    {
        place (backButton, left, 110.0f);
        place (laterButton, left + 120.0f, 120.0f);
        place (sendButton, right - 170.0f, 170.0f);
    }
    else
    {
        place (closeButton, right - 170.0f, 170.0f);
    }

    const auto row = noteRowBounds();
    // The 128 px are the 118 px button and a 10 px gap: a 744 px row gives a 616 px editor.
    // paintPollPage subtracts the same 128 to align its text with the editor.
    noteEditor.setBounds (row.withWidth (juce::jmax (0.0f, row.getWidth() - 128.0f)).toNearestInt());
    const float kw = juce::jmin (row.getWidth(), 118.0f);
    keyboardButton.setBounds (juce::Rectangle<float> (row.getRight() - kw, row.getY(), kw, row.getHeight()).toNearestInt());
}

void FeedbackCard::handlePadInput (int code)
{
    if (page == 0)
    {
        if (code == 2 || code == 3)
        {
            // Without a rating the step starts from 3, so the first press gives 2 or 4. The note
            // rises with the rating, from 74 for one star to 82 for five.
            const int base = stars > 0 ? stars : 3;
            stars = juce::jlimit (1, 5, base + (code == 2 ? -1 : 1));
            sound (72 + 2 * stars);
            repaint();
            updateButtons();
        }
        else if ((code == 4 || code == 8) && stars > 0)
        {
            setPage (1);
        }
        else if (code == 5)
        {
            close (false);
        }
    }
    else if (page == 1)
    {
        // Falls back from the highlight to the vote and then to the middle option, so a step or a
        // pick works before anything is highlighted.
        const int base = highlight >= 0 ? highlight : (vote >= 0 ? vote : 1);

        if (code == 2 || code == 3)
        {
            highlight = juce::jlimit (0, 2, base + (code == 2 ? -1 : 1));
            repaint();
            sound (86);
        }
        else if (code == 4)
        {
            highlight = vote = base;
            updateButtons();
            repaint();
            sound (88);
        }
        else if (code == 6)
        {
            if (onKeyboard != nullptr)
                onKeyboard();
        }
        else if (code == 7 || code == 8)
        {
            send();
        }
        else if (code == 5)
        {
            setPage (0);
        }
    }
    else if (code == 4 || code == 5 || code == 8)
    {
        if (isVisible())
        {
            stopTimer();
            setVisible (false);
            sending = false;
            if (onClose != nullptr)
                onClose (true);
        }
    }
}

// Returns true on each path, so keys that do nothing here are not passed on to parent components.
bool FeedbackCard::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    const bool plain = ! mods.isShiftDown() && ! mods.isCtrlDown() && ! mods.isAltDown();
    const int code = key.getKeyCode();

    if (plain && code == juce::KeyPress::escapeKey)
    {
        if (page == 1)
            setPage (0);
        else
            close (page == 2);
        return true;
    }

    if (plain && code == juce::KeyPress::leftKey)
    {
        handlePadInput (2);
        return true;
    }

    if (plain && code == juce::KeyPress::rightKey)
    {
        handlePadInput (3);
        return true;
    }

    if (plain && code == juce::KeyPress::returnKey)
    {
        if (page == 0 && stars > 0)
            setPage (1);
        else if (page == 1)
            send();
        else if (page == 2)
            handlePadInput (4);
        return true;
    }

    // On the poll page space picks the highlighted option; with no highlight it falls through and
    // is typed into the note.
    if (plain && code == juce::KeyPress::spaceKey && (page != 1 || highlight >= 0))
    {
        if (page == 1)
            handlePadInput (4);
        return true;
    }

    // Printable text on the poll page goes into the note.
    const auto c = key.getTextCharacter();

    if (page == 1 && c >= 32 && ! mods.isCtrlDown() && ! mods.isAltDown())
    {
        noteEditor.grabKeyboardFocus();
        noteEditor.insertTextAtCaret (juce::String::charToString (c));
    }

    return true;
}

void FeedbackCard::mouseMove (const juce::MouseEvent& e)
{
    const int star = page == 0 ? starAt (e.position) : 0;
    const int choice = page == 1 ? choiceAt (e.position) : -1;

    if (star != hoverStar || choice != highlight)
    {
        hoverStar = star;
        highlight = choice;
        repaint();
    }
}

void FeedbackCard::mouseExit (const juce::MouseEvent&)
{
    hoverStar = 0;
    if (page == 1)
        highlight = -1;
    repaint();
}

void FeedbackCard::mouseDown (const juce::MouseEvent& e)
{
    if (page == 0)
    {
        const int s = starAt (e.position);

        if (s > 0)
        {
            stars = s;
            sound (72 + 2 * s);
            updateButtons();
            repaint();
        }
    }
    else if (page == 1)
    {
        const int c = choiceAt (e.position);

        if (c >= 0)
        {
            // A click on the chosen option withdraws the vote; pad code 4 keeps it.
            vote = c == vote ? -1 : c;
            sound (88);
            updateButtons();
            repaint();
        }
    }
}

void FeedbackCard::timerCallback()
{
    time += tickSeconds;
    pageTime += tickSeconds;

    for (size_t i = 0; i < 3; ++i)
    {
        const float target = counts.total <= 0
                                 ? 0.0f
                                 : (float) std::nearbyint ((double) counts.counts[i] * 100.0 / (double) counts.total);

        if (shownPercent[i] < 0.0f)
            shownPercent[i] = page == 0 ? target : 0.0f;

        // Moves 2/15 of the remaining distance per tick, so a bar slows as it arrives: towards 50
        // it goes 0, 6.7, 12.4.
        shownPercent[i] += (target - shownPercent[i]) * 0.13333334f;
    }

    refreshClock += tickSeconds;

    if (page >= 1 && refreshClock >= 4.0f && ! sending)
    {
        refreshClock = 0.0f;
        if (onRefresh != nullptr)
            onRefresh();
    }

    repaint();
}

// Clears the status only if it is a problem, so typing removes an old error but leaves the
// SENDING... line in place.
void FeedbackCard::checkNote()
{
    const auto problem = checkNoteText (noteEditor.getText());

    if (problem.isNotEmpty())
    {
        status = noteProblemMessage (problem);
        statusIsProblem = true;
    }
    else if (statusIsProblem)
    {
        status = {};
        statusIsProblem = false;
    }

    updateButtons();
}

void FeedbackCard::send()
{
    if (page != 1 || sending)
        return;

    const auto note = sanitizeNote (noteEditor.getText());

    if (vote < 0 && note.isEmpty())
    {
        status = "pick one (or write a note) first";
        statusIsProblem = true;
        repaint();
        return;
    }

    const auto problem = checkNoteText (note);

    if (problem.isNotEmpty())
    {
        status = noteProblemMessage (problem);
        statusIsProblem = true;
        sound (48);
        repaint();
        return;
    }

    // sending is set before the callback runs because handleSendResult drops answers while it is
    // false; an owner that answers at once is therefore still heard.
    sending = true;
    status = "SENDING...";
    statusIsProblem = false;
    updateButtons();
    repaint();

    if (onSend != nullptr)
        onSend (stars, vote, note);
}

void FeedbackCard::handleSendResult (const PollReply& reply)
{
    if (! sending || ! isVisible())
        return;

    sending = false;

    if (reply.ok)
    {
        sentOk = true;
        // The old share must be read before counts is replaced. Going from 10 of 40 votes to 11 of
        // 41 gives 250 and 268, painted as 25.0% -> 26.8%. Without a vote or earlier counts, -1
        // keeps the comparison from being painted.
        beforePermille = vote >= 0 && counts.hasCounts ? votePermille (vote) : -1;

        if (reply.counts.hasCounts)
            counts = reply.counts;

        afterPermille = vote >= 0 ? votePermille (vote) : -1;
        setPage (2);
        sound (84);
        sound (91);
    }
    else
    {
        status = reply.message.isNotEmpty() ? reply.message : juce::String ("couldn't send - try again");
        statusIsProblem = true;
        sound (48);
        updateButtons();
        repaint();
    }
}

void FeedbackCard::setLiveCounts (const PollCounts& live)
{
    counts = live;
    repaint();
}

void FeedbackCard::textEditorTextChanged (juce::TextEditor&)
{
    checkNote();
    repaint();
}

void FeedbackCard::textEditorReturnKeyPressed (juce::TextEditor&)
{
    send();
}

// Hands the focus back to the card, so the next Escape reaches keyPressed and returns to the stars
// page.
void FeedbackCard::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    grabKeyboardFocus();
}
