/*
 * Drives the feedback card first on its own, through pad codes, key presses, clicks and hand-made
 * timer ticks, with its callbacks recorded in plain vectors. The body builder is then checked
 * alone, and after that real main views decide when to offer the card. Those views have their
 * timers stopped and a clock the test sets, so time passes only when a test ticks them. The flag
 * behind feedbackAskedThisRun() outlives a view, so tests of the offer clear it before they make
 * one. The last two tests let the view carry a send to its end, once against the local server and
 * once without a service.
 */
#include <gtest/gtest.h>

#include "OnlineTestSupport.h"
#include "online/FeedbackCard.h"
#include "online/FeedbackExchange.h"
#include "online/ServiceClient.h"
#include "platform/SystemInfo.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"

// The feedback card by pad, keys and mouse; the send body; when the view offers the card; a send through the local
// server.

namespace
{
// The callbacks are hooked up before open() because opening already plays a sound and asks for
// counts. Each test therefore starts with sounds holding 84 and refreshes at 1, and clears them if
// it needs a fresh count.
struct FeedbackCardUse : ::testing::Test
{
    FeedbackCard card;
    std::vector<int> sounds;
    // One entry for each send that got past the card's checks, as stars|vote|note. The vote counts
    // from zero, so "4|2|" means four stars, the third option and an empty note.
    std::vector<juce::String> sent;
    int refreshes = 0;
    // The flag passed to onClose: true when the card closes after a send that landed, false when
    // it was put off.
    std::vector<bool> closes;

    void SetUp() override
    {
        card.setBounds (0, 0, 1320, 990);
        card.onSound = [this] (int n) { sounds.push_back (n); };
        card.onSend = [this] (int s, int v, const juce::String& note) { sent.push_back (juce::String (s) + "|" + juce::String (v) + "|" + note); };
        card.onRefresh = [this] { ++refreshes; };
        card.onClose = [this] (bool s) { closes.push_back (s); };
        card.open (0xff3d7bff, false);
    }

    void click (juce::Point<float> p)
    {
        // The event is built by hand and given straight to mouseDown, so no window or real pointer
        // is needed. The position is in the card component's own coordinates, which cover the
        // whole 1320 x 990 frame and not just the drawn card.
        const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), p, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                  &card, &card, juce::Time::getCurrentTime(), p, juce::Time::getCurrentTime(), 1, false);
        card.mouseDown (e);
    }

    /** Text-change reports of the note editor arrive as messages. */
    static void settle() { testhttps::pumpFor (20); }

    static PollCounts live (int a, int b, int c)
    {
        // The total has to be the sum of the three counts, since shares are worked out against it,
        // and hasCounts marks the numbers as real rather than not yet fetched.
        PollCounts counts;
        counts.counts[0] = a;
        counts.counts[1] = b;
        counts.counts[2] = c;
        counts.total = a + b + c;
        counts.hasCounts = true;
        return counts;
    }

    // Centres in the 1320 x 990 frame: card (260, 197, 800, 596).
    static juce::Point<float> starCentre (int star) { return { 660.0f - 235.0f + 98.0f * (float) (star - 1) + 39.0f, 197.0f + 178.0f + 39.0f }; }
    // Three bars of 237.333 with gaps of 16 fill the 744 between the card's side margins of 28.
    // Bar 1 therefore starts at 288 + 253.333 = 541.333 and its centre lies near x = 659.
    static juce::Point<float> barCentre (int bar) { return { 288.0f + (float) bar * (237.333f + 16.0f) + 118.0f, 197.0f + 108.0f + 131.0f }; }
};
} // namespace

TEST_F (FeedbackCardUse, OpeningResetsTheCardAndAsksForCounts)
{
    EXPECT_TRUE (card.isVisible());
    EXPECT_EQ (refreshes, 1);
    EXPECT_EQ (sounds, std::vector<int> { 84 });
    // The 800 x 596 card is centred in the frame: (1320 - 800) / 2 = 260 and (990 - 596) / 2 =
    // 197. The hit points used by the other tests are built on these two numbers, so a new card
    // size means changing them too.
    EXPECT_EQ (card.cardBounds(), juce::Rectangle<float> (260.0f, 197.0f, 800.0f, 596.0f));
    EXPECT_FALSE (card.nextButton.isEnabled());
    EXPECT_EQ (card.laterButton.getBounds(), juce::Rectangle<int> (288, 731, 130, 38));
    EXPECT_EQ (card.nextButton.getBounds(), juce::Rectangle<int> (862, 731, 170, 38));
}

TEST_F (FeedbackCardUse, PadCodesOnEveryPage)
{
    // Stars: from none, RIGHT gives 4 and LEFT 2; the ends hold; A and START only with a rating.
    struct Row { std::vector<int> codes; int stars; int page; };
    // Each row gives the codes pressed after a fresh open, then the rating and page they must lead
    // to. Three times RIGHT goes 0, 4, 5, 5 and four times LEFT goes 0, 2, 1, 1, 1. Codes 4 and 8
    // turn the page only once a rating exists.
    const Row rows[] = {
        { { 3 }, 4, 0 }, { { 2 }, 2, 0 }, { { 3, 3, 3 }, 5, 0 }, { { 2, 2, 2, 2 }, 1, 0 }, { { 4 }, 0, 0 },
        { { 8 }, 0, 0 }, { { 0, 1 }, 0, 0 }, { { 3, 4 }, 4, 1 }, { { 2, 8 }, 2, 1 },
    };
    for (const auto& r : rows)
    {
        // Opening again resets rating and page, which keeps the rows independent of each other on
        // one shared card.
        card.open (0xff3d7bff, false);
        for (int c : r.codes)
            card.handlePadInput (c);
        EXPECT_EQ (card.stars, r.stars);
        EXPECT_EQ (card.page, r.page);
    }

    // The poll: the cursor starts on the vote; A without a move votes for the middle; the cursor stops at the ends.
    card.open (0xff3d7bff, false);
    sounds.clear();
    card.handlePadInput (3);
    EXPECT_EQ (sounds.back(), 80);
    card.handlePadInput (4);
    ASSERT_EQ (card.page, 1);
    // -1 means the cursor has not been moved yet. The next A then falls back to the middle option,
    // index 1.
    EXPECT_EQ (card.highlight, -1);
    EXPECT_FALSE (card.sendButton.isEnabled());
    card.handlePadInput (4);
    EXPECT_EQ (card.vote, 1);
    EXPECT_EQ (sounds.back(), 88);
    EXPECT_TRUE (card.sendButton.isEnabled());
    // From the vote on 1 the first RIGHT moves the cursor to 2 and the second finds the end and
    // stays there.
    card.handlePadInput (3);
    card.handlePadInput (3);
    EXPECT_EQ (card.highlight, 2);
    EXPECT_EQ (card.vote, 1) << "moving the cursor is no vote";
    card.handlePadInput (4);
    EXPECT_EQ (card.vote, 2);
    card.handlePadInput (4);
    EXPECT_EQ (card.vote, 2) << "A never removes a vote";

    int keyboards = 0;
    card.onKeyboard = [&] { ++keyboards; };
    card.handlePadInput (6);
    EXPECT_EQ (keyboards, 1);
    // B on the poll goes back to the stars without dropping anything. The next A returns to the
    // poll, and code 7 sends the four stars and the vote for option 2 that were chosen before.
    card.handlePadInput (5);
    EXPECT_EQ (card.page, 0);
    card.handlePadInput (4);
    card.handlePadInput (7);
    EXPECT_EQ (sent, std::vector<juce::String> { "4|2|" });

    // Thanks: A, B or START close with sent true.
    PollReply ok;
    ok.ok = true;
    card.handleSendResult (ok);
    ASSERT_EQ (card.page, 2);
    // The same code 5 that meant back on the poll closes the card here, because nothing is left to
    // change after a send.
    card.handlePadInput (5);
    EXPECT_FALSE (card.isVisible());
    EXPECT_EQ (closes, std::vector<bool> { true });
}

TEST_F (FeedbackCardUse, MouseAndKeys)
{
    click (starCentre (3));
    EXPECT_EQ (card.stars, 3);
    EXPECT_EQ (sounds.back(), 78);
    click (starCentre (3));
    EXPECT_EQ (card.stars, 3) << "clicking the chosen star keeps it";
    // A star's hit box is 94 wide while the stars are 98 apart. Star 1 covers x from 417 up to but
    // not including 511, and star 2 begins at 515, so the next check at 511 falls in the gap and
    // gives 0.
    EXPECT_EQ (card.starAt ({ 660.0f - 235.0f - 8.0f, 197.0f + 170.0f }), 1) << "left and top edges belong to the star";
    EXPECT_EQ (card.starAt ({ 660.0f - 235.0f - 8.0f + 94.0f, 197.0f + 170.0f }), 0);

    EXPECT_TRUE (card.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    ASSERT_EQ (card.page, 1);
    click (barCentre (0));
    EXPECT_EQ (card.vote, 0);
    // The mouse toggles a vote, unlike A on the pad, which leaves a vote on the same option in
    // place.
    click (barCentre (0));
    EXPECT_EQ (card.vote, -1) << "a click on the voted bar removes the vote";
    EXPECT_EQ (card.choiceAt (barCentre (2)), 2);
    // The point lies above the card's top edge at 197, so it belongs to no bar.
    EXPECT_EQ (card.choiceAt ({ 600.0f, 100.0f }), -1);

    // Typing while the card has focus goes into the note; ctrl combinations are swallowed.
    EXPECT_TRUE (card.keyPressed (juce::KeyPress ('h', {}, 'h')));
    EXPECT_TRUE (card.keyPressed (juce::KeyPress ('i', {}, 'i')));
    // The card reports the ctrl key press as handled, so it goes no further, yet the x must not
    // end up in the note.
    EXPECT_TRUE (card.keyPressed (juce::KeyPress ('x', juce::ModifierKeys::ctrlModifier, 'x')));
    EXPECT_EQ (card.noteEditor.getText(), "hi");
    // The send button is updated from the editor's change report, which needs the message loop to
    // run. Without this wait the check below would see the button as it was before the typing.
    settle();
    EXPECT_TRUE (card.sendButton.isEnabled()) << "a note alone may be sent";
    card.noteEditor.setText ("   ");
    settle();
    EXPECT_FALSE (card.sendButton.isEnabled()) << "blank notes do not count";

    // Escape first steps back from the poll to the stars, and only from there does it close the
    // card, with the sent flag false.
    EXPECT_TRUE (card.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (card.page, 0);
    EXPECT_TRUE (card.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (card.isVisible());
    EXPECT_EQ (closes, std::vector<bool> { false });
}

TEST_F (FeedbackCardUse, SendingRules)
{
    card.handlePadInput (3);
    card.handlePadInput (4);
    ASSERT_EQ (card.page, 1);

    // Neither a vote nor a note; a refused note; then a good send that fails and one that lands.
    card.send();
    // With a rating but neither vote nor note, send() only sets a hint and leaves onSend uncalled.
    EXPECT_EQ (card.status, "pick one (or write a note) first");
    EXPECT_TRUE (sent.empty());
    card.noteEditor.setText ("visit www.example.org");
    settle();
    EXPECT_EQ (card.status, "no links in the note - just words") << "checked as typed";
    card.send();
    EXPECT_EQ (sounds.back(), 48);
    EXPECT_TRUE (sent.empty());
    // The note is cleaned on its way out: the ends are trimmed and inner runs of spaces become
    // one, so "more tape" is what onSend receives below.
    card.noteEditor.setText ("  more   tape  ");
    settle();
    EXPECT_EQ (card.status, "") << "editing clears the problem";

    card.setLiveCounts (live (312, 600, 88));
    card.handlePadInput (4);
    card.send();
    EXPECT_EQ (sent.back(), "4|1|more tape");
    EXPECT_TRUE (card.sending);
    EXPECT_EQ (card.sendButton.getButtonText(), "SENDING...");
    EXPECT_FALSE (card.sendButton.isEnabled());
    // This call must do nothing while the first send is waiting for its reply, otherwise the same
    // vote could go out twice.
    card.send();
    EXPECT_EQ (sent.size(), 1u) << "one send at a time";

    // A default reply is not ok and has no message, so the card falls back to its own text. It
    // stays on the poll page and enables the button again, which makes a second try possible.
    PollReply failed;
    card.handleSendResult (failed);
    EXPECT_EQ (card.status, "couldn't send - try again");
    EXPECT_TRUE (card.statusIsProblem);
    EXPECT_TRUE (card.sendButton.isEnabled());
    EXPECT_EQ (card.page, 1);

    // BACK during a send: the reply still moves the card on.
    card.send();
    card.handlePadInput (5);
    ASSERT_EQ (card.page, 0);
    PollReply ok;
    ok.ok = true;
    // The counts before the reply are 312, 600 and 88, together 1000, so the middle option holds
    // 600 permille. The reply adds this vote, and 601 * 1000 / 1001 = 600.4 is shown as 600.
    ok.counts = live (312, 601, 88);
    card.handleSendResult (ok);
    EXPECT_EQ (card.page, 2);
    EXPECT_EQ (card.beforePermille, 600);
    EXPECT_EQ (card.afterPermille, 600) << "601 / 1001 rounds to 600";
    EXPECT_EQ (FeedbackCard::formatPermille (card.beforePermille) + " -> " + FeedbackCard::formatPermille (card.afterPermille),
               "60.0% -> 60.0%");
    EXPECT_EQ (std::vector<int> (sounds.end() - 2, sounds.end()), (std::vector<int> { 84, 91 }));

    // LATER during a send hides the card; the late reply is ignored.
    card.open (0xff3d7bff, false);
    card.handlePadInput (3);
    card.handlePadInput (4);
    card.handlePadInput (4);
    card.send();
    card.laterButton.onClick();
    EXPECT_EQ (closes.back(), false);
    // This is the good reply from before, arriving when the card is already hidden. It must
    // neither bring the card back nor mark the send as done.
    card.handleSendResult (ok);
    EXPECT_FALSE (card.isVisible());
    EXPECT_FALSE (card.sentOk);
}

TEST_F (FeedbackCardUse, SharesAndBarsWithoutOverflow)
{
    // Without votes the share is 0 and no division by zero takes place. Three counts at the
    // maximum still have to give 333, so the arithmetic must hold for the largest totals. Option 9
    // is out of range and is taken as the last one: 3 of 6 is 500.
    struct Row { int a, b, c, option, permille; };
    const Row rows[] = {
        { 0, 0, 0, 1, 0 }, { 1, 1, 1, 0, 333 }, { 1, 0, 1, 0, 500 }, { 5, 995, 0, 0, 5 },
        { maxPollCount, maxPollCount, maxPollCount, 2, 333 }, { maxPollCount, 0, 0, 0, 1000 }, { 1, 2, 3, 9, 500 },
    };
    for (const auto& r : rows)
    {
        card.setLiveCounts (live (r.a, r.b, r.c));
        EXPECT_EQ (card.votePermille (r.option), r.permille) << r.a << " " << r.b << " " << r.c;
    }
    EXPECT_EQ (FeedbackCard::formatPermille (523), "52.3%");
    EXPECT_EQ (FeedbackCard::formatPermille (5), "0.5%");
    EXPECT_EQ (FeedbackCard::formatPermille (1000), "100.0%");

    // The bars grow from zero on the poll page and a refresh is asked for every 4 s, the first after one second.
    card.setLiveCounts (live (25, 75, 0));
    card.handlePadInput (3);
    card.handlePadInput (4);
    refreshes = 0;
    // The message loop is not run here, so these calls are the card's only ticks. 31 of them come
    // to about one second, enough for the first refresh, while the bar is still on its way up to
    // 75.
    for (int i = 0; i < 31; ++i)
        card.timerCallback();
    EXPECT_EQ (refreshes, 1);
    EXPECT_GT (card.shownPercent[1], 60.0f);
    EXPECT_LT (card.shownPercent[1], 75.0f);
    for (int i = 0; i < 125; ++i)
        card.timerCallback();
    EXPECT_EQ (refreshes, 2);
    EXPECT_NEAR (card.shownPercent[0], 25.0f, 0.1f);
    // Set by hand to stand for a send in progress. 130 ticks are longer than one 4 s period, so a
    // refresh would have shown up if sending did not hold it back.
    card.sending = true;
    for (int i = 0; i < 130; ++i)
        card.timerCallback();
    EXPECT_EQ (refreshes, 2) << "no refresh while a send is under way";
}

TEST (FeedbackBody, ClampsAndCleans)
{
    // Stars are held to 1..5 and the vote to -1..2, where -1 stands for no vote. Seven stars with
    // vote 3 become 5 and 2, and a note of 200 letters is cut to 140.
    struct Row { int stars, vote; juce::String note; int wantStars, wantVote; juce::String wantText; };
    const Row rows[] = {
        { 0, -5, "", 1, -1, "" }, { 7, 3, "  hi  there ", 5, 2, "hi there" },
        { 3, 1, juce::String::repeatedString ("a", 200), 3, 1, juce::String::repeatedString ("a", 140) },
    };
    for (const auto& r : rows)
    {
        const auto body = buildFeedbackBody ("id1", "3.08", "linux", r.stars, r.vote, r.note);
        const auto parsed = juce::JSON::parse (body);
        EXPECT_EQ ((int) parsed["stars"], r.wantStars);
        EXPECT_EQ ((int) parsed["vote"], r.wantVote);
        EXPECT_EQ (parsed["text"].toString(), r.wantText);
        juce::StringArray names;
        for (const auto& p : parsed.getDynamicObject()->getProperties())
            names.add (p.name.toString());
        // The comparison covers the order of the members as well as their names, so adding or
        // moving a field in the body fails here.
        EXPECT_EQ (names, juce::StringArray ({ "id", "v", "os", "stars", "vote", "text" }));
        EXPECT_EQ (parsed["os"].toString(), "linux");
        EXPECT_FALSE (body.containsChar ('\n'));
    }
}

namespace
{
// Keeps every view and processor a test makes, as some tests need two views alive at once. The
// views refer to their processors and so have to go first, which TearDown and the order of the
// members both see to.
class FeedbackAsk : public OnlineTest
{
public:
    void TearDown() override
    {
        views.clear();
        OnlineTest::TearDown();
    }

    QSMainView& make (const std::function<void (AppSettings&)>& change = {})
    {
        // Settings are written before the processor and view exist, so that both start from them.
        // Boot intro and tour are out of the way by default, since an unfinished tour alone holds
        // back the offer.
        editortest::writeSettings ([&] (AppSettings& s)
        {
            s.bootIntro = false;
            s.tourDone = true;
            if (change)
                change (s);
        });
        processors.push_back (editortest::makeProcessor (false));
        views.push_back (std::make_unique<QSMainView> (*processors.back()));
        auto& v = *views.back();
        v.setBounds (0, 0, QSMainView::designWidth, QSMainView::designHeight);
        // The replaced clock and the stopped timers leave the test as the only source of time.
        // showingNow is forced to true because the view is never put on a desktop.
        v.clock = [this] { return nowMs; };
        v.showingNow = [] { return true; };
        v.stopTimer();
        v.guardTimer.stopTimer();
        v.tickState.tickCount = 100;
        return v;
    }

    /** Ticks the ask rule for this many seconds of playing audio. */
    static void playFor (QSMainView& v, double seconds, float level = 0.5f)
    {
        // The level stays set after the call. One second is 20 ticks of 0.05 s, so 119.9 seconds
        // make 2398 ticks.
        v.lookRecord.level = level;
        for (int i = 0; i < (int) (seconds * 20.0); ++i)
            v.tickFeedbackAsk (0.05f);
    }

    std::vector<std::unique_ptr<NewProjectAudioProcessor>> processors;
    std::vector<std::unique_ptr<QSMainView>> views;
    double nowMs = 100000.0;
};
} // namespace

TEST_F (FeedbackAsk, OfferedOnceAfterTwoMinutesInUseAndNeverWhenRulesSayNo)
{
    struct Row { const char* name; std::function<void (AppSettings&)> change; float level; bool offered; };
    const Row rows[] = {
        { "playing", {}, 0.5f, true },
        { "silent and still", {}, 0.0f, false },
        { "sent for this version", [] (AppSettings& s) { s.fbSent = appVersion(); }, 0.5f, false },
        { "sent for an older version", [] (AppSettings& s) { s.fbSent = "3.07"; }, 0.5f, true },
        { "three offers made", [] (AppSettings& s) { s.fbAsks = 3; }, 0.5f, false },
        { "tour not done", [] (AppSettings& s) { s.tourDone = false; }, 0.5f, false },
    };
    for (const auto& r : rows)
    {
        // The offer is limited to one per run of the program, so without this reset the first
        // row's offer would suppress the later ones.
        feedbackAskedThisRun() = false;
        auto& v = make (r.change);
        playFor (v, 119.9, r.level);
        EXPECT_FALSE (v.feedbackCard.isVisible()) << r.name;
        // Four more ticks carry the count from 119.9 to 120.1 seconds, just across the two-minute
        // limit.
        playFor (v, 0.2, r.level);
        EXPECT_EQ (v.feedbackCard.isVisible(), r.offered) << r.name;
        if (r.offered)
        {
            // An offer is counted when the card appears, not when it is answered. It is also
            // stored at once, so closing the program without an answer still uses up one of the
            // three.
            EXPECT_EQ (v.settings.fbAsks, 1) << r.name;
            AppSettings stored;
            stored.load();
            EXPECT_EQ (stored.fbAsks, 1) << r.name << ": saved at once";
        }
        views.clear();
    }
}

TEST_F (FeedbackAsk, BusyViewsWaitPadUseCountsAndOneViewAsksPerRun)
{
    feedbackAskedThisRun() = false;
    auto& a = make();

    // Pad use keeps the count running for 3 s.
    a.padActiveUntilMs = nowMs + 3000.0;
    a.lookRecord.level = 0.0f;
    // The loop covers 5 s in steps of 50 ms, on the clock and in the tick alike. With silent audio
    // only the first 3 s of pad use may count, give or take one tick.
    for (int i = 0; i < 100; ++i)
    {
        nowMs += 50.0;
        a.tickFeedbackAsk (0.05f);
    }
    EXPECT_NEAR (a.feedbackActiveSeconds, 3.0, 0.06);

    // A busy view waits for its first idle tick.
    a.mediaPage.setVisible (true);
    playFor (a, 130.0);
    EXPECT_FALSE (a.feedbackCard.isVisible());
    a.mediaPage.setVisible (false);
    // A tick of zero length adds no time. The card appears only because the seconds gathered while
    // the media page was open were kept.
    a.tickFeedbackAsk (0.0f);
    EXPECT_TRUE (a.feedbackCard.isVisible());

    // LATER: not offered again in this run, by this view or another.
    a.feedbackCard.laterButton.onClick();
    auto& b = make();
    playFor (a, 200.0);
    playFor (b, 200.0);
    EXPECT_FALSE (a.feedbackCard.isVisible());
    EXPECT_FALSE (b.feedbackCard.isVisible());
    EXPECT_FALSE (b.feedbackAsked);
}

TEST_F (FeedbackAsk, AWorldEventOrPeelModeHoldsTheOfferAndStickPlayCounts)
{
    // Playing the drawn sticks counts, through the same tick step that keeps their activity.
    feedbackAskedThisRun() = false;
    auto& v = make();
    v.lookRecord.level = 0.0f;
    for (int i = 0; i < 40; ++i)
    {
        // The stick jumps between 0.5 and -0.5 so that each tick sees a movement. tickPaintLayers
        // has to run before tickFeedbackAsk, as it updates the stick activity that the count
        // reads.
        v.pad.setStick (0, (i % 2 == 0) ? 0.5f : -0.5f, 0.0f);
        v.tickPaintLayers (0.05f);
        v.tickFeedbackAsk (0.05f);
    }
    EXPECT_NEAR (v.feedbackActiveSeconds, 2.0, 0.06);
    for (int i = 0; i < 40; ++i)
    {
        v.tickPaintLayers (0.05f);
        v.tickFeedbackAsk (0.05f);
    }
    EXPECT_NEAR (v.feedbackActiveSeconds, 2.35, 0.11) << "a still stick stops counting after 0.35 s";
    views.clear();

    struct Row { const char* name; std::function<void (QSMainView&)> busy, done; };
    // Each row puts the view into a busy state and takes it out again. All 130 seconds are played
    // while busy, so the card can only come from the zero-length tick after done().
    const Row rows[] = {
        { "a world event runs", [] (QSMainView& w) { w.overlayState.worldEventIndex = 2; },
          [] (QSMainView& w) { w.overlayState.worldEventIndex = -1; } },
        { "peel mode is on", [] (QSMainView& w) { w.peelMode = true; }, [] (QSMainView& w) { w.peelMode = false; } },
    };
    for (const auto& r : rows)
    {
        feedbackAskedThisRun() = false;
        auto& w = make();
        r.busy (w);
        playFor (w, 130.0);
        EXPECT_FALSE (w.feedbackCard.isVisible()) << r.name;
        r.done (w);
        w.tickFeedbackAsk (0.0f);
        EXPECT_TRUE (w.feedbackCard.isVisible()) << r.name << ": offered on the first idle tick";
        views.clear();
    }
}

TEST_F (FeedbackAsk, SendThroughTheServiceRecordsTheVersion)
{
    testhttps::HttpsFixture server;
    ASSERT_TRUE (server.isRunning());
    qsOnline::setConfigForTests (server.config());
    writeSettings ("shareStats=\"1\"");
    // Both answers are in place before the card opens, because opening it already asks for the
    // poll.
    server.answer ("/v1/poll", testhttps::Answer { 200, "{\"ok\":true,\"poll\":{\"c\":[10,30,60]}}" });
    server.answer ("/v1/feedback", testhttps::Answer { 200, "{\"ok\":true,\"poll\":{\"c\":[10,31,60]}}" });

    feedbackAskedThisRun() = false;
    auto& v = make ([] (AppSettings& s) { s.shareStats = true; });
    v.showFeedbackCard();
    auto& card = v.feedbackCard;
    ASSERT_TRUE (card.isVisible());
    // The vote must wait for the first counts, since the share before the vote comes from them: 30
    // of 100 is 30.0%. The reply then gives 31 of 101, which is 30.7%.
    ASSERT_TRUE (testhttps::pumpUntil ([&] { return card.counts.hasCounts; }, 20000));
    EXPECT_EQ (card.counts.total, 100);

    card.handlePadInput (3);
    card.handlePadInput (4);
    card.handlePadInput (4);
    card.noteEditor.setText ("warmer please");
    card.send();
    ASSERT_TRUE (testhttps::pumpUntil ([&] { return card.page == 2; }, 20000));
    EXPECT_EQ (FeedbackCard::formatPermille (card.beforePermille) + " -> " + FeedbackCard::formatPermille (card.afterPermille),
               "30.0% -> 30.7%");

    const auto posts = server.requestsTo ("/v1/feedback");
    ASSERT_EQ (posts.size(), 1u);
    const auto body = juce::JSON::parse (posts.front().body);
    EXPECT_EQ (memberNames (body), juce::StringArray ({ "id", "v", "os", "stars", "vote", "text" }));
    EXPECT_EQ (body["os"].toString(), qsPlatform::osWord());
    EXPECT_EQ (body["stars"].toString(), "4");
    EXPECT_EQ (body["vote"].toString(), "1");
    EXPECT_EQ (body["text"].toString(), "warmer please");
    EXPECT_EQ (body["id"].toString().length(), 32);

    card.closeButton.onClick();
    EXPECT_EQ (v.settings.fbSent, appVersion());
}

TEST_F (FeedbackAsk, WithoutAServiceTheSendFailsPolitely)
{
    feedbackAskedThisRun() = false;
    auto& v = make();
    v.showFeedbackCard();
    auto& card = v.feedbackCard;
    card.handlePadInput (3);
    card.handlePadInput (4);
    card.handlePadInput (4);
    card.send();
    ASSERT_TRUE (testhttps::pumpUntil ([&] { return ! card.sending; }, 10000));
    EXPECT_EQ (card.status, "no internet? it'll ask again later");
    EXPECT_EQ (card.page, 1);
    card.laterButton.onClick();
    // A failed send leaves the version unrecorded, so a later run may still offer the card.
    EXPECT_EQ (v.settings.fbSent, "");
}
