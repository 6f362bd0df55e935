/*
 * Drives the message card directly, without a window, and checks its public state after each step.
 * Most tests replace the card's callbacks with recorders and hand it results themselves; one binds
 * it to the real send function over a scripted transport, to control when answers arrive. A send
 * goes through sendReply() to onSend, and its outcome returns through handleReplyResult() with the
 * sequence of that send. Layout and seen reports depend on painting, so tests that check them
 * render the card first. Work that is posted needs the message loop to be pumped before it can be
 * checked.
 */
#include "online/ChatCard.h"
#include "online/ServiceClient.h"
#include "support/ScriptedTransport.h"
#include "tests/online/OnlineTestSupport.h"

namespace
{
ChatMessage msg (const juce::String& mid, const juce::String& text) { return { mid, text }; }

// Makes a single click event at p, in the coordinates of c. The same point serves as the
// mouse-down position, so nothing counts as dragged.
juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> p)
{
    return { juce::Desktop::getInstance().getMainMouseSource(), p, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c,
             juce::Time(), p, juce::Time(), 1, false };
}

// Paints the card into a software image, which needs no window. Tests also call it for what
// painting sets off: contentHeight is read after a render, and seen ids are reported after one.
juce::Image render (ChatCard& card)
{
    juce::Image image (juce::Image::ARGB, card.getWidth(), card.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    card.paintEntireComponent (g, true);
    return image;
}
}

// Holds one card of 1320 by 990 whose callbacks record sounds, sent replies and closes. Nothing
// leaves the process unless a test calls bindToService().
class ChatCardTest : public OnlineTest
{
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        card.setBounds (0, 0, 1320, 990);
        card.onSound = [this] (int note) { sounds.push_back (note); };
        card.onSend = [this] (const juce::String& text, const juce::String& mid) { sent.push_back ({ text, mid }); };
        card.onClose = [this] { ++closes; };
    }

    /** The binding the main view makes: the answer reaches the card with the sequence of its send. */
    void bindToService()
    {
        card.onSend = [this] (const juce::String& text, const juce::String& mid)
        {
            // Copied now, because replySeq belongs to a later send if the card is closed and used
            // again before the answer comes.
            const int seq = card.replySeq;
            // The answer may come after the card is gone; the weak reference then gives null and
            // the result is dropped.
            juce::WeakReference<ChatCard> weak (&card);
            sendChatReply (text, mid, [weak, seq] (SendResult result)
            {
                if (auto* c = weak.get())
                    c->handleReplyResult (result, seq);
            });
        };
    }

    ChatCard card;
    std::vector<int> sounds;
    // Text and message id of each send, in order.
    std::vector<std::pair<juce::String, juce::String>> sent;
    int closes = 0;
};

// Follows one reply from two deliveries to its success. The second delivery joins the thread
// instead of replacing it, and its id becomes the one a reply answers.
TEST_F (ChatCardTest, MessagesArriveInOneThreadAndRepliesGoToTheNewest)
{
    card.showMessages ({ msg ("a", "first message") });
    EXPECT_TRUE (card.isVisible());
    card.showMessages ({ msg ("b", "second message") });

    ASSERT_EQ (card.lines.size(), 2u);
    EXPECT_EQ (card.lines[0].text, "first message");
    EXPECT_EQ (card.lines[1].text, "second message");
    EXPECT_EQ (card.currentMid, "b");
    // One sound per delivery, here two; a delivered reply plays 88 and a failed one 48.
    EXPECT_EQ (sounds, (std::vector<int> { 84, 84 }));

    // The outer spaces go, \r\n becomes \n, and three line breaks shrink to two. Spaces beside an
    // inner break stay, which gives "hi there \n\n ok".
    card.replyBox.setText ("  hi there \r\n\r\n\r\n ok ");
    card.sendReply();
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].first, "hi there \n\n ok");
    EXPECT_EQ (sent[0].second, "b");
    EXPECT_TRUE (card.sending);
    EXPECT_EQ (card.status, "SENDING...");
    EXPECT_FALSE (card.sendButton.isEnabled());

    card.sendReply();
    EXPECT_EQ (sent.size(), 1u) << "one send at a time";

    // Success adds the reply as the user's own line after the two messages and empties the box.
    card.handleReplyResult ({ true, {} }, card.replySeq);
    EXPECT_FALSE (card.sending);
    ASSERT_EQ (card.lines.size(), 3u);
    EXPECT_TRUE (card.lines[2].mine);
    EXPECT_EQ (card.lines[2].tag, "SENT");
    EXPECT_TRUE (card.replyBox.isEmpty());
    EXPECT_EQ (sounds.back(), 88);
}

TEST_F (ChatCardTest, TheThreadKeepsTheNewestFortyAndBlankRepliesSendNothing)
{
    std::vector<ChatMessage> first, second;

    for (int i = 0; i < 30; ++i)
        first.push_back (msg ("f" + juce::String (i), "line " + juce::String (i)));

    for (int i = 0; i < 20; ++i)
        second.push_back (msg ("s" + juce::String (i), "more " + juce::String (i)));

    card.showMessages (first);
    card.showMessages (second);
    ASSERT_EQ (card.lines.size(), 40u);
    EXPECT_EQ (card.lines.front().text, "line 10");
    EXPECT_EQ (card.lines.back().text, "more 19");

    // Cleaning leaves nothing of this text, so the card must not enter the sending state either.
    card.replyBox.setText (" \r\n\t ");
    card.sendReply();
    EXPECT_TRUE (sent.empty());
    EXPECT_FALSE (card.sending);

    card.showMessages ({});
    EXPECT_EQ (card.lines.size(), 40u) << "an empty delivery changes nothing";
}

TEST_F (ChatCardTest, FailuresShowTheirTextUntilTheUserTypes)
{
    card.showMessages ({ msg ("a", "hello") });
    card.replyBox.setText ("answer");
    card.sendReply();
    card.handleReplyResult ({ false, "slow down" }, card.replySeq);

    EXPECT_TRUE (card.statusIsError);
    EXPECT_EQ (card.status, "slow down");
    EXPECT_EQ (card.replyBox.getText(), "answer") << "the text stays for another try";
    EXPECT_EQ (sounds.back(), 48);

    card.replyBox.insertTextAtCaret ("!");
    // The text box reports a change through the message loop, so the error is cleared only after
    // pumping.
    testhttps::pumpFor (30);
    EXPECT_FALSE (card.statusIsError);
    EXPECT_TRUE (card.status.isEmpty());

    card.sendReply();
    // Without a message from the service the card falls back to its own text.
    card.handleReplyResult ({ false, {} }, card.replySeq);
    EXPECT_EQ (card.status, "COULDN'T SEND - TRY AGAIN");
}

// Closes the card while a first send is waiting, then sends again from the reopened card. The late
// success of the first must leave the second untouched, and the second then gets its own refusal.
TEST_F (ChatCardTest, AnAnswerToAClosedCardOrAnOlderSendIsIgnored)
{
    auto fake = std::make_shared<testhttps::ScriptedTransport>();
    // The body decides the answer: the first reply succeeds and the second is refused. A mixed-up
    // result would therefore show in the card's state.
    fake->respondWith ([] (const qsOnline::HttpRequest& request)
    {
        return testhttps::bodyText (request).contains ("first") ? testhttps::ScriptedTransport::Step { true, 200, "{\"ok\": true}" }
                                                                : testhttps::ScriptedTransport::Step { true, 200, "{\"ok\": false, \"message\": \"nope\"}" };
    });
    qsOnline::setConfigForTests (testhttps::ScriptedTransport::configFor (fake));
    bindToService();

    card.showMessages ({ msg ("a", "hello") });
    // Keeps answers back, so that both sends are under way at once.
    fake->hold();
    card.replyBox.setText ("the first reply");
    card.sendReply();
    // The first request must have reached the transport before the second starts; this fixes the
    // order of calls() below.
    ASSERT_TRUE (testhttps::pumpUntil ([&] { return fake->callCount() == 1; }, 60000));

    card.close();
    EXPECT_EQ (closes, 1);
    EXPECT_FALSE (card.sending);
    card.showMessages ({ msg ("b", "are you there?") });
    card.replyBox.setText ("the second reply");
    card.sendReply();
    ASSERT_TRUE (testhttps::pumpUntil ([&] { return fake->callCount() == 2; }, 60000));

    // The first send's success arrives while the second one waits: it must not mark the second "SENT".
    fake->releaseOne();
    ASSERT_TRUE (testhttps::pumpUntil ([&] { return fake->finishedCount() == 1; }, 60000));
    // A finished transport call still has to hand its result to the message thread. The pump gives
    // a wrongly accepted result time to show before sending is checked.
    testhttps::pumpFor (100);
    EXPECT_TRUE (card.sending);

    fake->release();
    ASSERT_TRUE (testhttps::pumpUntil ([&] { return ! card.sending; }, 60000));

    // No line is the user's own: the first success came too late and the second send was refused.
    for (const auto& line : card.lines)
        EXPECT_FALSE (line.mine) << line.text;

    EXPECT_EQ (card.status, "nope");
    EXPECT_TRUE (card.statusIsError);
    EXPECT_EQ (card.replyBox.getText(), "the second reply");

    const auto bodies = fake->calls();
    EXPECT_EQ (json (testhttps::bodyText (bodies[1]))["mid"].toString(), "b");
    EXPECT_EQ (bodies[1].url, "https://service.invalid/v1/chat/reply");
    EXPECT_EQ (bodies[1].connectTimeoutMs, 10000);
    EXPECT_EQ (bodies[1].totalTimeoutMs, 30000);
    EXPECT_EQ (bodies[1].maxRedirects, 0);
}

// Showing messages is not enough to count them as seen: the report waits for a paint, carries both
// ids in one call and is not repeated by a second paint.
TEST_F (ChatCardTest, SeenIdsAreReportedOnceAfterThePaint)
{
    std::vector<juce::StringArray> reports;
    card.onSeen = [&] (const juce::StringArray& ids) { reports.push_back (ids); };

    card.showMessages ({ msg ("a", "one"), msg ("b", "two") });
    EXPECT_TRUE (reports.empty());
    render (card);
    EXPECT_TRUE (reports.empty()) << "posted, not called from inside the paint";
    testhttps::pumpFor (50);
    ASSERT_EQ (reports.size(), 1u);
    EXPECT_EQ (reports[0], juce::StringArray ({ "a", "b" }));

    render (card);
    testhttps::pumpFor (50);
    EXPECT_EQ (reports.size(), 1u);
}

TEST_F (ChatCardTest, KeysCounterAndWheel)
{
    card.showMessages ({ msg ("a", "hi") });

    // The key goes to the card, not to the box, and the character must still end up in the box.
    EXPECT_TRUE (card.keyPressed (juce::KeyPress ('x', {}, 'x')));
    EXPECT_EQ (card.replyBox.getText(), "x");

    card.replyBox.setText (juce::String::repeatedString ("w", 500));
    card.replyBox.moveCaretToEnd();
    card.replyBox.insertTextAtCaret ("z");
    EXPECT_EQ (card.replyBox.getTotalNumChars(), 500) << "the 501st character is refused";

    // The counter turns bright at 451 characters.
    const auto counterPixel = [this]
    {
        // Scans the 40 by 12 pixel strip that holds the counter, from 66 to 26 pixels left of the
        // panel's right edge. The brightest pixel stands for the text colour, since glyph edges
        // are blended with the background.
        const auto image = render (card);
        const auto p = card.panelBounds();
        float brightest = 0.0f;

        for (int x = p.getRight() - 26 - 40; x < p.getRight() - 26; ++x)
            for (int y = p.getBottom() - 88; y < p.getBottom() - 76; ++y)
                brightest = juce::jmax (brightest, image.getPixelAt (x, y).getBrightness());

        return brightest;
    };
    card.replyBox.setText (juce::String::repeatedString ("w", 450));
    const float dim = counterPixel();
    card.replyBox.setText (juce::String::repeatedString ("w", 451));
    const float bright = counterPixel();
    EXPECT_GT (bright, dim + 0.2f);

    // Enough lines to scroll: the wheel over the thread moves it, over the reply box it does not.
    std::vector<ChatMessage> many;

    for (int i = 0; i < 20; ++i)
        many.push_back (msg ("m" + juce::String (i), "a message long enough to take a line " + juce::String (i)));

    card.showMessages (many);
    render (card);
    // The wheel checks need a thread taller than its area; otherwise the offset would have no room
    // to move.
    EXPECT_GT (card.contentHeight, (float) card.threadBounds().getHeight());

    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 1.0f;
    const auto overReply = card.replyBox.getBounds().getCentre().toFloat();
    card.mouseWheelMove (mouseAt (card, overReply), wheel);
    EXPECT_EQ (card.scrollOffset, 0.0f);

    const auto overThread = card.threadBounds().getCentre().toFloat();
    const auto inside = mouseAt (card, overThread);
    card.mouseWheelMove (inside, wheel);
    // The offset counts from the newest line, at 0, towards older ones. One unit of deltaY moves
    // it 80 pixels.
    EXPECT_EQ (card.scrollOffset, 80.0f);

    // 1000 units ask for far more than the thread has, so the offset stops at the content height
    // minus the visible height.
    wheel.deltaY = 1000.0f;
    card.mouseWheelMove (inside, wheel);
    EXPECT_EQ (card.scrollOffset, card.contentHeight - (float) card.threadBounds().getHeight()) << "clamped at the oldest";

    // Escape closes the card as close() does: it is hidden, the thread is emptied and onClose runs
    // once.
    EXPECT_TRUE (card.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (card.isVisible());
    EXPECT_TRUE (card.lines.empty());
    EXPECT_EQ (closes, 1);
}

TEST_F (ChatCardTest, LongMessagesWrapInsideTheirBubbles)
{
    // Measures a one-line thread in a second card of the same size, as the yardstick for the
    // wrapped heights.
    const float oneLine = [this]
    {
        ChatCard other;
        other.setBounds (card.getBounds());
        other.showMessages ({ msg ("b", "short") });
        render (other);
        return other.contentHeight;
    }();

    // Three ways to wrap: at spaces, in Japanese text without spaces, and inside one word of over
    // 400 characters.
    const juce::String texts[] = {
        juce::String::repeatedString ("word ", 200) + "...",
        juce::String::repeatedString (juce::String::fromUTF8 ("長いお知らせの文章です。"), 40),
        "https://example.test/" + juce::String::repeatedString ("x", 400),
    };

    for (const auto& text : texts)
    {
        // Empties the thread, so that contentHeight covers this text alone.
        card.close();
        card.showMessages ({ msg ("a", text) });
        const auto image = render (card);
        EXPECT_GT (card.contentHeight, oneLine * 3.0f) << text.substring (0, 20);

        // Nothing is drawn right of 0.8 of the thread's width: neither the bubble nor its text.
        const auto area = card.threadBounds();
        // For an area at x 100 that is 1000 wide, the limit is 100 + 800 + 1 = 901; the extra
        // pixel allows for a blended edge.
        const int limit = area.getX() + (int) std::ceil (area.getWidth() * 0.8f) + 1;
        float brightest = 0.0f;

        for (int x = limit; x < area.getRight(); ++x)
            for (int y = area.getY(); y < area.getBottom(); ++y)
                brightest = juce::jmax (brightest, image.getPixelAt (x, y).getBrightness());

        // The bare background stays below 0.2, so a brighter pixel means that a bubble or its text
        // reached too far.
        EXPECT_LT (brightest, 0.2f) << text.substring (0, 20);
    }
}
