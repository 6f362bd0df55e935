/*
 * Feeds replies and messages to the online parsers, inbox and request builders and compares the
 * results with exact values. Message replies are built as objects and then turned into JSON text,
 * so parseMessages starts from a string, while the send and poll parsers get literal bodies and a
 * connected flag. In the inbox test, pending and seen carry over from one receive or takeAll to
 * the next, so its steps depend on their order. Bad input is expected to cost a single entry, or
 * to end in an empty list or a fixed fallback text.
 */
#include "online/ChatCard.h"
#include "online/PollReply.h"
#include "online/ServiceClient.h"
#include "tests/online/OnlineTestSupport.h"

namespace
{
// Both parameters are vars so that a test can pass a wrong type, such as the number 5 as an id.
// The returned var shares ownership of the object by reference count, so nothing is deleted by
// hand.
juce::var message (const juce::var& mid, const juce::var& text)
{
    auto* o = new juce::DynamicObject();
    o->setProperty ("mid", mid);
    o->setProperty ("text", text);
    return juce::var (o);
}

juce::String replyOf (const juce::Array<juce::var>& msgs)
{
    auto* o = new juce::DynamicObject();
    o->setProperty ("at", 7);
    o->setProperty ("msgs", msgs);
    return juce::JSON::toString (juce::var (o), true);
}
}

TEST (PingReply, MessagesAreCheckedOneByOne)
{
    // Thirteen entries go in and five come out: m-1, m-4, m-5, the id of 64 letters and the one
    // made of signs. Each refused entry breaks one rule, and those after it must still be read.
    juce::Array<juce::var> msgs;
    msgs.add (message ("m-1", "first"));
    msgs.add (message ("m-1", "same id again"));
    msgs.add (message (5, "number id"));
    auto* noText = new juce::DynamicObject();
    noText->setProperty ("mid", "m-2");
    msgs.add (juce::var (noText));
    // One character over the limit; the id of 64 further down is accepted.
    msgs.add (message (juce::String::repeatedString ("a", 65), "long id"));
    msgs.add (message ("a/b", "slash"));
    msgs.add (message ("a b", "blank"));
    // The text isn't empty, but it holds just a control character, a zero-width space and a line
    // break. Nothing readable is left after cleaning, so the entry is dropped.
    msgs.add (message ("m-3", juce::String::charToString (1) + juce::String::charToString (0x200b) + "\r\n"));
    // 5000 characters become the first 1000 plus three dots. The next entry has exactly 1000 and
    // must come back without dots.
    msgs.add (message ("m-4", juce::String::repeatedString ("y", 5000)));
    msgs.add (message ("m-5", juce::String::repeatedString ("z", 1000)));
    msgs.add (message (juce::String::repeatedString ("b", 64) , "longest id"));
    msgs.add (message ("A_z.9:-", "every id sign"));
    msgs.add ("not an object");

    const auto parsed = parseMessages (replyOf (msgs));
    ASSERT_EQ (parsed.size(), 5u);
    EXPECT_EQ (parsed[0].mid, "m-1");
    EXPECT_EQ (parsed[0].text, "first");
    EXPECT_EQ (parsed[1].mid, "m-4");
    EXPECT_EQ (parsed[1].text, juce::String::repeatedString ("y", 1000) + "...");
    EXPECT_EQ (parsed[2].text, juce::String::repeatedString ("z", 1000));
    EXPECT_EQ (parsed[3].mid.length(), 64);
    EXPECT_EQ (parsed[4].mid, "A_z.9:-");
}

TEST (PingReply, AtMostTwentyAndNothingFromUnusableReplies)
{
    juce::Array<juce::var> msgs;

    // Ids n-0 to n-24 are all valid, so the limit alone decides: the first 20 stay and the last
    // kept is n-19.
    for (int i = 0; i < 25; ++i)
        msgs.add (message ("n-" + juce::String (i), "text " + juce::String (i)));

    const auto parsed = parseMessages (replyOf (msgs));
    ASSERT_EQ (parsed.size(), 20u);
    EXPECT_EQ (parsed.back().mid, "n-19");

    // The last body is well-formed and its id is valid, but the text of 66000 characters makes it
    // too large. The one before it opens 500 nested arrays that are never closed.
    for (const auto& bad : { juce::String(), juce::String ("<html>502</html>"), juce::String ("{\"msgs\": {}}"),
                             juce::String ("[1, 2]"), juce::String ("{\"msgs\": [") ,
                             "{\"msgs\": [" + juce::String::repeatedString ("[", 500) + "]}",
                             "{\"msgs\": [{\"mid\": \"x\", \"text\": \"" + juce::String::repeatedString ("q", 66000) + "\"}]}" })
        EXPECT_TRUE (parseMessages (bad).empty()) << bad.substring (0, 40);
}

TEST (Inbox, PendingAndSeenStayBounded)
{
    MessageInbox inbox;
    std::vector<ChatMessage> arriving;

    for (int i = 0; i < 35; ++i)
        arriving.push_back ({ "p-" + juce::String (i), "t" });

    arriving.push_back ({ "p-3", "duplicate of a pending one" });
    arriving.push_back ({ "bad id", "t" });
    arriving.push_back ({ "p-x", "" });

    juce::StringArray reAck;
    // 35 counts the accepted messages, not those still held. The second p-3 must be refused
    // although the first is itself among the five oldest that drop out, p-0 to p-4. A repeat of a
    // message still pending isn't put in reAck.
    EXPECT_EQ (inbox.receive (arriving, reAck), 35);
    ASSERT_EQ (inbox.pending.size(), 30u);
    EXPECT_EQ (inbox.pending.front().mid, "p-5") << "the newest 30 stay";
    EXPECT_TRUE (reAck.isEmpty());

    // Taking the messages moves their ids into seen. The five that dropped out of pending were
    // never taken, so seen holds 30 and not 35.
    const auto taken = inbox.takeAll();
    EXPECT_EQ (taken.size(), 30u);
    EXPECT_TRUE (inbox.pending.empty());
    EXPECT_EQ (inbox.seen.size(), 30);

    // p-7 has been taken, so it goes to reAck to be acknowledged again instead of being shown
    // twice. Only p-40 counts as new.
    EXPECT_EQ (inbox.receive ({ { "p-7", "again" }, { "p-40", "new" } }, reAck), 1);
    EXPECT_EQ (reAck, juce::StringArray ({ "p-7" }));

    // 12 rounds of 30 add 360 ids to the 30 already seen, enough to reach maxSeen. New ids go to
    // the end, so the last one must be r11-29.
    for (int round = 0; round < 12; ++round)
    {
        std::vector<ChatMessage> batch;

        for (int i = 0; i < 30; ++i)
            batch.push_back ({ "r" + juce::String (round) + "-" + juce::String (i), "t" });

        inbox.receive (batch, reAck);
        inbox.takeAll();
    }

    EXPECT_EQ (inbox.seen.size(), MessageInbox::maxSeen);
    EXPECT_EQ (inbox.seen[inbox.seen.size() - 1], "r11-29");
}

TEST (RequestBodies, MembersInTheirOrder)
{
    // Whole strings are compared, so order and spacing count too. With both flags false, the chat
    // member is left out rather than sent as 0.
    EXPECT_EQ (buildPingBody ("abc", "3.08", "linux", "standalone", true, true),
               "{\"id\": \"abc\", \"v\": \"3.08\", \"os\": \"linux\", \"host\": \"standalone\", \"open\": true, \"chat\": 1}");
    EXPECT_EQ (buildPingBody ("abc", "3.08", "linux", "plugin", false, false),
               "{\"id\": \"abc\", \"v\": \"3.08\", \"os\": \"linux\", \"host\": \"plugin\", \"open\": false}");
    EXPECT_EQ (buildSeenBody ("abc", { "m-1", "m-2" }), "{\"id\": \"abc\", \"mids\": [\"m-1\", \"m-2\"]}");
    EXPECT_EQ (buildReplyBody ("", "a \"quote\"\nb", "m-1"), "{\"id\": \"\", \"text\": \"a \\\"quote\\\"\\nb\", \"mid\": \"m-1\"}");
}

TEST (ReplyAnswer, OnlyTrueCountsAndMessagesAreCleaned)
{
    struct Row { bool connected; juce::String body; bool ok; juce::String message; };
    const juce::String fallback ("COULDN'T SEND - TRY AGAIN");
    // Only a JSON true is success; 1 and "true" are not. A refusal's message is cut to 140
    // characters, loses control and direction marks, and has its line feed turned into a space.
    // The row with c3 and a9 holds the UTF-8 bytes of one letter as two characters, which must be
    // joined again. Without a connection even a good body fails.
    const Row rows[] = {
        { true, "{\"ok\": true}", true, "" },
        { true, "{\"ok\": true, \"message\": \"ignored\"}", true, "" },
        { true, "{\"ok\": 1}", false, fallback },
        { true, "{\"ok\": \"true\"}", false, fallback },
        { true, "{\"ok\": false, \"message\": \"slow down\"}", false, "slow down" },
        { true, "{\"ok\": false, \"message\": 42}", false, fallback },
        { true, "{\"message\": \"" + juce::String::repeatedString ("m", 200) + "\"}", false, juce::String::repeatedString ("m", 140) },
        { true, "{\"message\": \"a\\u202eb\\u0007c\\nd\"}", false, "abc d" },
        { true, "{\"message\": \"caf\\u00c3\\u00a9\"}", false, juce::String::fromUTF8 ("caf\xc3\xa9") },
        { true, "<html>oops</html>", false, fallback },
        { true, "", false, fallback },
        { true, "{\"ok\": true, \"pad\": \"" + juce::String::repeatedString ("p", 65537) + "\"}", false, fallback },
        { false, "{\"ok\": true}", false, fallback },
    };

    for (const auto& r : rows)
    {
        const auto result = parseSendResult (r.connected, r.body);
        EXPECT_EQ (result.ok, r.ok) << r.body.substring (0, 60);
        EXPECT_EQ (result.message, r.message) << r.body.substring (0, 60);
    }
}

TEST (PollAnswer, Rows)
{
    const auto offline = parsePollReply (false, "{\"ok\": true, \"poll\": {\"c\": [1, 2, 3]}}");
    EXPECT_FALSE (offline.connected);
    EXPECT_FALSE (offline.ok);
    EXPECT_EQ (offline.message, "no internet? it'll ask again later");
    EXPECT_FALSE (offline.counts.hasCounts);

    // A negative count becomes 0, so the total is 3 + 0 + 5 = 8. With no "mine" member the choice
    // is -1.
    const auto good = parsePollReply (true, "{\"ok\": true, \"poll\": {\"c\": [3, -2, 5]}}");
    EXPECT_TRUE (good.ok);
    EXPECT_TRUE (good.message.isEmpty());
    EXPECT_EQ (good.counts.total, 8);
    EXPECT_TRUE (good.counts.hasCounts);
    EXPECT_EQ (good.mine, -1);

    // Looser than parseSendResult, which refuses the number 1.
    EXPECT_TRUE (parsePollReply (true, "{\"ok\": 1}").ok) << "the framework's number conversion";
    EXPECT_EQ (parsePollReply (true, "{\"ok\": false}").message, "couldn't send - try again");
    EXPECT_EQ (parsePollReply (true, "{\"ok\": false, \"message\": \"" + juce::String::repeatedString ("w", 150) + "\"}").message,
               juce::String::repeatedString ("w", 120));
    EXPECT_EQ (parsePollReply (true, "{\"ok\": false, \"message\": \"\\u202ehey\\u0007\\r\\nyou\"}").message, "hey you");

    // Counts are taken from an array of exactly three; anything else leaves hasCounts false and
    // the total at 0.
    for (const auto& c : { "[1, 2]", "[1, 2, 3, 4]", "\"3\"", "{}" })
    {
        const auto r = parsePollReply (true, juce::String ("{\"ok\": true, \"poll\": {\"c\": ") + c + "}}");
        EXPECT_FALSE (r.counts.hasCounts) << c;
        EXPECT_EQ (r.counts.total, 0);
    }

    struct Numbers { const char* c; int a, b, d, mineIn; const char* mine; };
    // Values are clamped to 0 and maxPollCount before they are narrowed: 4294967296 would wrap to
    // 0 in 32 bits. Fractions are cut, so 1.9 gives 1, and text that isn't a number gives 0.
    // "mine" is held between -1 and 2, so 5 becomes 2 and -7 becomes -1.
    const Numbers numbers[] = {
        { "[2147483647, 2147483647, 5]", maxPollCount, maxPollCount, 5, 1, "1" },
        { "[1e300, -1e300, 4294967296]", maxPollCount, 0, maxPollCount, 2, "5" },
        { "[\"12\", true, null]", 12, 1, 0, -1, "-7" },
        { "[0.9, 1.9, \"NaN\"]", 0, 1, 0, 1, "1.5" },
        { "[[], {}, \"abc\"]", 0, 0, 0, 0, "\"0\"" },
    };

    for (const auto& n : numbers)
    {
        const auto r = parsePollReply (true, juce::String ("{\"ok\": true, \"mine\": ") + n.mine + ", \"poll\": {\"c\": " + n.c + "}}");
        EXPECT_TRUE (r.counts.hasCounts) << n.c;
        EXPECT_EQ (r.counts.counts[0], n.a) << n.c;
        EXPECT_EQ (r.counts.counts[1], n.b) << n.c;
        EXPECT_EQ (r.counts.counts[2], n.d) << n.c;
        // The cast comes first, so the expected sum is worked out in 64 bits; two counts at the
        // maximum could overflow an int.
        EXPECT_EQ ((juce::int64) r.counts.total, (juce::int64) n.a + n.b + n.d) << n.c;
        EXPECT_EQ (r.mine, n.mineIn) << n.mine;
    }

    const auto page = parsePollReply (true, "<!DOCTYPE html><html><body>502 Bad Gateway</body></html>");
    EXPECT_FALSE (page.ok);
    EXPECT_EQ (page.message, "couldn't send - try again");
    EXPECT_EQ (parsePollReply (true, juce::String::repeatedString ("{\"a\":", 5000)).message, "couldn't send - try again");
}
