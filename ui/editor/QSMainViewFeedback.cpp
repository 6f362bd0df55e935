/*
 * Offers the rating card after the view has seen enough use, and carries its votes and counts to
 * the service and back. tickFeedbackAsk adds up active seconds each tick and opens the card once
 * the limits allow it and nothing else is on screen. The card's callbacks then fetch the counts,
 * send the answer, lend it the keyboard for the note and record how it ended. The number of asks
 * and the version last answered are kept in the settings, which the next check reads first.
 */
#include "ui/editor/QSMainView.h"

#include "input/PadEngine.h"
#include "online/FeedbackExchange.h"
#include "online/NoteFilter.h"
#include "online/ServiceClient.h"
#include "platform/SystemInfo.h"

// When the feedback card is offered, and its exchanges with the service. Replies reach the view only through a
// safe pointer, so a closed view gets nothing.

void QSMainView::sendFeedback (int stars, int vote, const juce::String& note)
{
    // With usage statistics off no request carries the id.
    const auto body = buildFeedbackBody (statsIdIfShared(), appVersion(), qsPlatform::osWord(), stars, vote, note);
    juce::Component::SafePointer<QSMainView> safe (this);
    postJson ("/v1/feedback", body, 10000, [safe] (bool ok, juce::String reply)
    {
        if (safe != nullptr)
            safe->feedbackCard.handleSendResult (parsePollReply (ok, reply));
    });
}

void QSMainView::fetchPoll()
{
    juce::Component::SafePointer<QSMainView> safe (this);
    postJson ("/v1/poll", "{}", 6000, [safe] (bool ok, juce::String reply)
    {
        if (safe == nullptr)
            return;
        const auto parsed = parsePollReply (ok, reply);
        // A failed request or a reply without counts leaves the card showing what it already had.
        if (parsed.counts.hasCounts)
            safe->feedbackCard.setLiveCounts (parsed.counts);
    });
}

void QSMainView::showFeedbackCard()
{
    // Counted and saved before the card opens, so a session that ends with the card still up has
    // used one of its three asks.
    settings.fbAsks += 1;
    feedbackAsked = true;
    settings.save();

    const bool padHints = settings.gamepad && QSPadEngine::getInstance().isPadOpen();
    feedbackCard.setBounds (getLocalBounds());
    feedbackCard.standaloneProgram = standalone;
    bubble.setVisible (false);
    feedbackCard.open (lookRecord.skinColour, padHints);
    raiseOverlays();
}

bool QSMainView::feedbackViewIdle() const
{
    return showingNow() && bootScreen == nullptr && ! isAnyPanelOpen() && ! playState.bigScreen
           && ! keyboard.isVisible() && ! stickerBook.isVisible() && ! mediaPage.isVisible()
           && ! worldEventRunning() && ! peelMode && ! playState.toggleMenuOpen && tickState.tickCount >= 60;
}

void QSMainView::tickFeedbackAsk (float dt)
{
    if (feedbackCard.isVisible() || feedbackAsked || feedbackAskedThisRun())
        return;

    // An answer silences the card for that version only, while three asks silence it for later
    // versions too.
    if (settings.fbSent == appVersion() || settings.fbAsks >= 3 || ! settings.tourDone)
        return;

    const bool inUse = lookRecord.level > 0.02f || padActiveUntilMs > clock()
                       || overlayState.stickActivity > 0.0f;

    // Pauses stop the sum but do not reset it: four bursts of 30 seconds reach the 120 as well as
    // one long one. If the view is busy at that moment, the card waits for the first idle tick.
    if (inUse && bootScreen == nullptr)
        feedbackActiveSeconds += dt;

    if (feedbackActiveSeconds < 120.0 || ! feedbackViewIdle())
        return;

    feedbackAskedThisRun() = true;
    showFeedbackCard();
}

// The card's callbacks.

void QSMainView::feedbackRefresh()
{
    fetchPoll();
}

void QSMainView::feedbackSend (int stars, int vote, const juce::String& note)
{
    sendFeedback (stars, vote, note);
}

void QSMainView::feedbackKeyboard()
{
    juce::Component::SafePointer<FeedbackCard> card (&feedbackCard);
    // The note is what would be sent: the keyboard keeps its own text, a space at its end included.
    const auto toNote = [card] (const juce::String& t)
    {
        if (card != nullptr)
            card->noteEditor.setText (sanitizeNote (t), true);
    };
    showKeyboard ("NOTE", feedbackCard.noteEditor.getText(), toNote, toNote);
    keyboard.maxLength = 140;
    keyboard.placeholder = "something else? tell us";
}

void QSMainView::feedbackSound (int note)
{
    if (settings.uiClicks)
        processor->playUiNote (note, 0.12f, 0.22f);
}

void QSMainView::feedbackClosed (bool sent)
{
    if (sent)
        settings.fbSent = appVersion();
    // Saved whether or not it was sent.
    settings.save();
    if (keyboard.isVisible())
        closeKeyboard();
    giveFocusBack();
}
