/*
 * Runs the plugin's pings, chat replies, seen reports and polls against a local HTTPS server and
 * checks both the requests it received and what became of its answers. A test scripts the answers
 * for a path, triggers the exchange and pumps the message loop until the callback or the in-flight
 * flag says it is over. Settings and the id live in files, so tests rewrite the settings between
 * ticks and compare the id sent with the id file. The message inbox is shared state that the pings
 * fill.
 */
#include "engine/PluginProcessor.h"
#include "online/ChatCard.h"
#include "online/PollReply.h"
#include "online/ServiceClient.h"
#include "platform/SystemInfo.h"
#include "tests/online/OnlineTestSupport.h"

using testhttps::Answer;
using testhttps::HttpsFixture;

// Points the service configuration at its own server before each test. The standard ping answer
// has no messages, so the inbox stays empty unless a test scripts some.
class ExchangeTest : public OnlineTest
{
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        ASSERT_TRUE (server.isRunning());
        qsOnline::setConfigForTests (server.config());
        server.answer ("/v1/ping", Answer { 200, "{\"at\": 1}" });
    }

    // Runs one timer beat by hand instead of waiting for the interval, then waits for its ping to
    // end. The 20 s wait is longer than the ping's own 15 s limit, and the last pump lets posted
    // work run.
    void tick (qsPulse::Beat& beat)
    {
        beat.timerCallback();
        testhttps::pumpUntil ([] { return ! qsPulse::pingInFlight(); }, 20000);
        testhttps::pumpFor (30);
    }

    // Sends a reply and waits for its result. The callback must not run inside sendChatReply(),
    // not even for a text that is refused without a request. The wait of 35 s outlasts the 30 s
    // limit of a reply.
    SendResult reply (const juce::String& text, const juce::String& mid)
    {
        bool done = false;
        SendResult result;
        sendChatReply (text, mid, [&] (SendResult r) { result = r; done = true; });
        EXPECT_FALSE (done);
        EXPECT_TRUE (testhttps::pumpUntil ([&] { return done; }, 35000));
        return result;
    }

    // Posts a poll request and returns the parsed answer, so parsePollReply() is tested on real
    // replies, error pages included.
    PollReply poll()
    {
        bool done = false;
        PollReply result;
        postJson ("/v1/poll", "{}", 6000, [&] (bool ok, juce::String body) { result = parsePollReply (ok, body); done = true; });
        EXPECT_TRUE (testhttps::pumpUntil ([&] { return done; }, 20000));
        return result;
    }

    HttpsFixture server;
};

// Three pings show what changes between them: "open" is true on the first alone, "chat" disappears
// once messages are switched off, and "host" follows the wrapper type.
TEST_F (ExchangeTest, PingCarriesItsMembersInOrderOpenOnceAndChatWhileAllowed)
{
    qsPulse::Beat beat;
    beat.open = true;
    tick (beat);
    EXPECT_FALSE (beat.open);
    EXPECT_EQ (beat.getTimerInterval(), 1000) << "the configured interval";

    // The settings are changed between ticks, and the next ping must already follow them.
    writeSettings ("allowMessages=\"0\"");
    tick (beat);

    const auto pings = server.requestsTo ("/v1/ping");
    ASSERT_EQ (pings.size(), 2u);

    const auto first = json (pings[0].body);
    EXPECT_EQ (memberNames (first), juce::StringArray ({ "id", "v", "os", "host", "open", "chat" }));
    // The id sent is the content of the id file, 32 characters long.
    EXPECT_EQ (first["id"].toString(), idFile().loadFileAsString());
    EXPECT_EQ (first["id"].toString().length(), 32);
    EXPECT_EQ (first["v"].toString(), "3.08");
    EXPECT_EQ (first["os"].toString(), qsPlatform::osWord());
#ifdef _WIN32
    EXPECT_EQ (first["os"].toString(), "windows");
#else
    EXPECT_EQ (first["os"].toString(), "linux");
#endif
    EXPECT_EQ (first["host"].toString(), "plugin");
    // The type is checked as well, because a number 1 would also convert to true.
    EXPECT_TRUE (first["open"].isBool() && (bool) first["open"]);
    EXPECT_EQ ((int) first["chat"], 1);
    EXPECT_EQ (pings[0].headers["Content-Type"], "application/json");

    const auto second = json (pings[1].body);
    EXPECT_EQ (memberNames (second), juce::StringArray ({ "id", "v", "os", "host", "open" }));
    EXPECT_FALSE ((bool) second["open"]);
    EXPECT_EQ (second["id"], first["id"]);

    // The standalone program names itself.
    const auto wrapper = juce::PluginHostType::jucePlugInClientCurrentWrapperType;
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Standalone;
    tick (beat);
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = wrapper;
    ASSERT_EQ (server.requestsTo ("/v1/ping").size(), 3u);
    EXPECT_EQ (json (server.requestsTo ("/v1/ping")[2].body)["host"].toString(), "standalone");
}

// Uses the plain fixture, because it starts a server of its own for each bad certificate: one from
// an untrusted issuer and one made out to another name.
TEST_F (OnlineTest, APingToAServerThatCannotProveItselfStaysSilent)
{
    for (auto leaf : { testhttps::Leaf::untrustedIssuer, testhttps::Leaf::otherName })
    {
        HttpsFixture stranger (leaf);
        ASSERT_TRUE (stranger.isRunning());
        // The answer carries a message, so reading it by mistake would show up in the inbox.
        stranger.answer ("/v1/ping", Answer { 200, "{\"msgs\": [{\"mid\": \"m-1\", \"text\": \"hi\"}]}" });
        qsOnline::setConfigForTests (stranger.config());

        qsPulse::Beat beat;
        beat.open = true;
        beat.timerCallback();
        ASSERT_TRUE (testhttps::pumpUntil ([] { return ! qsPulse::pingInFlight(); }, 20000));
        testhttps::pumpFor (50);

        // The connection must fail before the request is sent; the server sees no ping at all.
        EXPECT_TRUE (stranger.requests().empty());
        EXPECT_TRUE (messageInbox().pending.empty());
    }
}

// With statistics off no ping goes out and no id file is made. Chat replies still work, but with
// an empty id, and seen reports are not sent.
TEST_F (ExchangeTest, StatsOffSendsNothingAndMakesNoId)
{
    writeSettings ("shareStats=\"0\" allowMessages=\"1\"");
    qsPulse::Beat beat;
    beat.open = true;
    tick (beat);
    // Extra time for a request that should not come; the checks below prove an absence.
    testhttps::pumpFor (300);

    EXPECT_FALSE (beat.open) << "the first tick clears the opening even when nothing went out";
    EXPECT_TRUE (server.requests().empty());
    EXPECT_FALSE (idFile().exists());

    // A reply and a seen report carry no id either.
    EXPECT_FALSE (reply ("hello", "m-1").ok);
    postSeenIds ({ "m-1" });
    testhttps::pumpFor (300);
    const auto replies = server.requestsTo ("/v1/chat/reply");
    // The "id" member stays in the body with an empty value, so the shape of the request does not
    // change.
    ASSERT_EQ (replies.size(), 1u);
    EXPECT_EQ (json (replies[0].body)["id"].toString(), "");
    EXPECT_EQ (memberNames (json (replies[0].body)), juce::StringArray ({ "id", "text", "mid" }));
    EXPECT_TRUE (server.requestsTo ("/v1/chat/seen").empty());
    EXPECT_FALSE (idFile().exists());
}

TEST_F (ExchangeTest, SettingsThatCannotBeReadCountAsTheDefaults)
{
    qsPulse::Beat beat;

    // Cut off in the middle of an attribute, so it cannot be parsed.
    settingsFile().replaceWithText ("<GLIMMERKNOLL_SETTINGS shareStats=");
    tick (beat);
    EXPECT_EQ (server.requestsTo ("/v1/ping").size(), 1u) << "not XML";

    // Well-formed XML that switches statistics off, but over 3 MiB long. The ping still goes out,
    // which shows that the file was not used.
    settingsFile().replaceWithText ("<GLIMMERKNOLL_SETTINGS shareStats=\"0\" pad=\""
                                    + juce::String::repeatedString ("x", 3 * 1024 * 1024) + "\"/>");
    tick (beat);
    EXPECT_EQ (server.requestsTo ("/v1/ping").size(), 2u) << "3 MiB";
}

TEST_F (ExchangeTest, PingRepliesFillTheInboxAndSeenMessagesAreAcknowledgedAgain)
{
    // The texts hold characters that must be removed: a zero-width space and a direction override.
    // The three line breaks in the first shrink to two, giving "hi\n\nthere".
    server.answer ("/v1/ping", Answer { 200, "{\"at\": 5, \"msgs\": [{\"mid\": \"m-1\", \"text\": \"hi\\u200b\\r\\n\\r\\n\\r\\nthere\"},"
                                              " {\"mid\": \"m-2\", \"text\": \"\\u202eyo\"}]}" });
    qsPulse::Beat beat;
    tick (beat);

    ASSERT_EQ (messageInbox().pending.size(), 2u);
    EXPECT_EQ (messageInbox().pending[0].mid, "m-1");
    EXPECT_EQ (messageInbox().pending[0].text, "hi\n\nthere");
    EXPECT_EQ (messageInbox().pending[1].text, "yo");

    // Takes the messages as the view does when it shows them. The next ping brings the same two
    // ids, which must be acknowledged again instead of shown again.
    messageInbox().takeAll();
    tick (beat);
    EXPECT_TRUE (messageInbox().pending.empty()) << "shown messages are not shown again";
    ASSERT_TRUE (server.waitForRequests ("/v1/chat/seen", 1));
    const auto seen = json (server.requestsTo ("/v1/chat/seen")[0].body);
    EXPECT_EQ (memberNames (seen), juce::StringArray ({ "id", "mids" }));
    EXPECT_EQ (seen["id"].toString(), idFile().loadFileAsString());
    EXPECT_EQ (seen["mids"].size(), 2);

    // With messages switched off the reply is not read.
    messageInbox().seen.clear();
    writeSettings ("allowMessages=\"0\"");
    tick (beat);
    EXPECT_TRUE (messageInbox().pending.empty());
}

// 45 ids must go out as posts of 20, 20 and 5, with none lost or doubled.
TEST_F (ExchangeTest, ReAcknowledgementsGoOutInPostsOfTwenty)
{
    juce::StringArray ids;

    for (int i = 0; i < 45; ++i)
        ids.add ("id-" + juce::String (i));

    postSeenIds (ids);
    ASSERT_TRUE (server.waitForRequests ("/v1/chat/seen", 3));
    // Leaves time for a fourth post, which would spoil the sizes below.
    testhttps::pumpFor (200);

    std::vector<int> sizes;
    juce::StringArray all;

    for (const auto& r : server.requestsTo ("/v1/chat/seen"))
    {
        const auto mids = json (r.body)["mids"];
        sizes.push_back (mids.size());

        for (const auto& m : *mids.getArray())
            all.add (m.toString());
    }

    // The posts may arrive in any order, so sizes and ids are sorted before they are compared.
    std::sort (sizes.begin(), sizes.end());
    EXPECT_EQ (sizes, (std::vector<int> { 5, 20, 20 }));
    all.sort (false);
    ids.sort (false);
    EXPECT_EQ (all, ids);
}

TEST_F (ExchangeTest, ChatAnswers)
{
    // One answer per reply, used in this order: success, a number in place of true, a refusal with
    // a message, and a refusal whose message has no visible character.
    server.answer ("/v1/chat/reply", { Answer { 200, "{\"ok\": true}" }, Answer { 200, "{\"ok\": 1}" },
                                       Answer { 200, "{\"ok\": false, \"message\": \"not\\u202e now\\r\\nlater\"}" },
                                       Answer { 200, "{\"ok\": false, \"message\": \"\\u0001\\u200b\"}" } });

    const auto sent = reply ("  thanks!\r\n\r\n\r\nbye  ", "m-7");
    EXPECT_TRUE (sent.ok);
    EXPECT_TRUE (sent.message.isEmpty());

    const auto body = json (server.requestsTo ("/v1/chat/reply")[0].body);
    EXPECT_EQ (memberNames (body), juce::StringArray ({ "id", "text", "mid" }));
    EXPECT_EQ (body["id"].toString(), idFile().loadFileAsString());
    EXPECT_EQ (body["text"].toString(), "thanks!\n\nbye");
    EXPECT_EQ (body["mid"].toString(), "m-7");

    // "ok" must be the boolean true; the number 1 counts as a failure.
    const auto numberOk = reply ("again", "m-7");
    EXPECT_FALSE (numberOk.ok);
    EXPECT_EQ (numberOk.message, "COULDN'T SEND - TRY AGAIN");

    const auto refused = reply ("again", "m-7");
    EXPECT_FALSE (refused.ok);
    // The direction override is removed and the line break becomes one space, so the message fits
    // on a single line.
    EXPECT_EQ (refused.message, "not now later");

    EXPECT_EQ (reply ("again", "m-7").message, "COULDN'T SEND - TRY AGAIN") << "a message that cleans to nothing";

    // Both cases below fail before a request is made, so the count must stay the same.
    const auto before = server.requestsTo ("/v1/chat/reply").size();
    EXPECT_EQ (reply (" \r\n ", "m-7").message, "COULDN'T SEND - TRY AGAIN");
    EXPECT_EQ (reply ("text", "").message, "COULDN'T SEND - TRY AGAIN");
    EXPECT_EQ (server.requestsTo ("/v1/chat/reply").size(), before) << "an empty reply or id sends nothing";

    // From here on no connection can be made, and the user sees the same text as for other
    // failures.
    server.stop();
    const auto offline = reply ("anyone?", "m-7");
    EXPECT_FALSE (offline.ok);
    EXPECT_EQ (offline.message, "COULDN'T SEND - TRY AGAIN");
}

// Hostile numbers are limited while parsing, and an error page counts as connected but failed.
TEST_F (ExchangeTest, PollAnswersAreClampedAndErrorPagesFail)
{
    server.answer ("/v1/poll", { Answer { 200, "{\"ok\": true, \"poll\": {\"c\": [3, -2, 5]}}" },
                                 Answer { 200, "{\"ok\": true, \"poll\": {\"c\": [2147483647, 2147483647, 5]}, \"mine\": 9e99}" },
                                 Answer { 500, "<html><body><h1>500</h1></body></html>" } });

    const auto counted = poll();
    EXPECT_TRUE (counted.connected);
    EXPECT_TRUE (counted.ok);
    EXPECT_EQ (counted.counts.counts[0], 3);
    // -2 becomes 0, so the total is 3 + 0 + 5 = 8.
    EXPECT_EQ (counted.counts.counts[1], 0);
    EXPECT_EQ (counted.counts.counts[2], 5);
    EXPECT_EQ (counted.counts.total, 8);

    const auto huge = poll();
    EXPECT_EQ (huge.counts.counts[0], maxPollCount);
    EXPECT_EQ (huge.counts.counts[1], maxPollCount);
    // Two counts of 2147483647 would overflow an int when added. Each is limited first, and the
    // total is the sum of the limited counts.
    EXPECT_EQ (huge.counts.total, maxPollCount * 2 + 5);
    EXPECT_GT (huge.counts.total, 0);
    // 9e99 does not fit an int either; it ends up as 2, the index of the last of the three counts.
    EXPECT_EQ (huge.mine, 2);

    const auto page = poll();
    EXPECT_TRUE (page.connected);
    EXPECT_FALSE (page.ok);
    EXPECT_EQ (page.message, "couldn't send - try again");
}

TEST_F (ExchangeTest, ATricklingServerHoldsOnePingUntilItsTotalTimeOut)
{
    Answer trickle { 200, "{\"msgs\": []}" };
    // 65537 bytes at 150 a second would take about 437 s. Data keeps arriving all that time, so it
    // is the total limit that has to end the ping.
    trickle.repeatTo = 65537;
    trickle.trickleBytesPerSecond = 150;
    server.answer ("/v1/ping", trickle);

    qsPulse::Beat beat;
    beat.open = true;
    beat.timerCallback();
    ASSERT_TRUE (server.waitForRequests ("/v1/ping", 1));
    EXPECT_TRUE (qsPulse::pingInFlight());

    // Later ticks while it runs send nothing.
    const auto start = juce::Time::getMillisecondCounterHiRes();

    // Beats about twice a second while the ping runs. The 40 s bound ends the loop even if the
    // ping never does.
    while (qsPulse::pingInFlight() && juce::Time::getMillisecondCounterHiRes() - start < 40000)
    {
        beat.timerCallback();
        testhttps::pumpFor (500);
    }

    const double took = juce::Time::getMillisecondCounterHiRes() - start;
    EXPECT_FALSE (qsPulse::pingInFlight());
    EXPECT_EQ (server.requestsTo ("/v1/ping").size(), 1u);
    // The clock starts after the request has arrived, so the time can fall a little short of 15 s;
    // the wide range also allows for slow machines.
    EXPECT_GT (took, 10000.0) << "it ran until the ping's 15 s limit";
    EXPECT_LT (took, 25000.0);

    server.answer ("/v1/ping", Answer { 200, "{}" });
    tick (beat);
    EXPECT_EQ (server.requestsTo ("/v1/ping").size(), 2u) << "the next tick after it ended sends again";
}

// The timer is reached through a static function: there is none before the first engine exists,
// and constructing an engine starts it.
TEST_F (ExchangeTest, TheEnginesTimerStartsAtTheConfiguredInterval)
{
    ASSERT_EQ (NewProjectAudioProcessor::getPingTimer(), nullptr);
    {
        NewProjectAudioProcessor processor;
        ASSERT_NE (NewProjectAudioProcessor::getPingTimer(), nullptr);
        EXPECT_EQ (NewProjectAudioProcessor::getPingTimer()->getTimerInterval(), 1000);
    }

    // The first engine is gone by now, so the second one starts its timer from the normal
    // configuration, at 20 s instead of the test's 1 s.
    qsOnline::resetConfigForTests();
    NewProjectAudioProcessor processor;
    EXPECT_EQ (NewProjectAudioProcessor::getPingTimer()->getTimerInterval(), 20000);
    // No beat has run yet, so the first ping will still report the opening.
    EXPECT_TRUE (NewProjectAudioProcessor::getPingTimer()->open);
}
