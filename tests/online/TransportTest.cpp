/*
 * Pins down what counts as an answer and which limits each request carries, using the curl
 * transport against a local HTTPS server and the posting helpers against a scripted fake. Tests
 * with a server hand its config straight to requestJson or to a new transport. Tests with the fake
 * install theirs through setConfigForTests, because postJson, sendPing and postSeenIds take no
 * config. Those calls return before their exchange is over, so a test has to pump messages until
 * it has ended before it looks at the recorded calls.
 */
#include "online/ServiceClient.h"
#include "support/ScriptedTransport.h"
#include "tests/online/OnlineTestSupport.h"
#include "support/TestEnvironment.h"

using testhttps::Answer;
using testhttps::HttpsFixture;
using testhttps::Leaf;

namespace
{
// One blocking POST with the config it is given, which need not be the installed one. The base is
// normalised first, so the slash that opens path is the only one between the two.
JsonReply post (const qsOnline::OnlineConfig& config, const juce::String& path, int timeoutMs = 5000)
{
    return requestJson (config, qsOnline::acceptedServiceBase (config.serviceBase) + path, "{\"x\": 1}", timeoutMs);
}

// One blocking GET made directly on a transport, which lets the caller choose how many redirects
// may be followed.
qsOnline::HttpResponse get (const qsOnline::OnlineConfig& config, const juce::String& path, int redirects)
{
    qsOnline::HttpRequest request;
    request.method = "GET";
    request.url = config.serviceBase + path;
    request.connectTimeoutMs = 5000;
    request.totalTimeoutMs = 15000;
    request.maxRedirects = redirects;
    return qsOnline::makeCurlTransport (config)->perform (request);
}
}

class TransportTest : public OnlineTest {};

TEST_F (TransportTest, AnswersOfAnyStatusArriveWithTheirBody)
{
    HttpsFixture server;
    ASSERT_TRUE (server.isRunning());
    const auto config = server.config();

    // ok tells that a whole answer arrived, whatever its status, so a 500 with an HTML page still
    // counts.
    server.answer ("/v1/poll", Answer { 500, "<html><body>Internal Server Error</body></html>" });
    const auto html = post (config, "/v1/poll");
    EXPECT_TRUE (html.ok);
    EXPECT_EQ (html.body, "<html><body>Internal Server Error</body></html>");

    const auto requests = server.requestsTo ("/v1/poll");
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].method, "POST");
    EXPECT_EQ (requests[0].headers["Content-Type"], "application/json");
    EXPECT_EQ (requests[0].body, "{\"x\": 1}");

    Answer huge { 200, "0123456789" };
    // The ten characters are repeated up to 100,000 bytes. A body over the limit is cut and ok
    // stays true, unlike the short body further down.
    huge.repeatTo = 100000;
    server.answer ("/v1/ping", huge);
    const auto cut = post (config, "/v1/ping");
    EXPECT_TRUE (cut.ok);
    EXPECT_EQ (cut.body.length(), 65537) << "the first 65,537 bytes";

    Answer shortOfItsWord { 200, "{\"ok\": true}" };
    // The 12 bytes sent are complete JSON by themselves; only the announced 5000 shows that the
    // body ended early.
    shortOfItsWord.announcedLength = 5000;
    server.answer ("/v1/chat/reply", shortOfItsWord);
    // The server answered: the exchange failed for its body, not for a time-out on a busy machine.
    const auto lie = post (config, "/v1/chat/reply");
    EXPECT_FALSE (lie.ok) << "a body that ends before its Content-Length is no answer";
    EXPECT_TRUE (lie.body.isEmpty());
    EXPECT_EQ (server.requestsTo ("/v1/chat/reply").size(), 1u);
}

TEST_F (TransportTest, CertificatesThatDoNotProveTheHostFailEveryExchange)
{
    for (auto leaf : { Leaf::untrustedIssuer, Leaf::otherName })
    {
        HttpsFixture server (leaf);
        ASSERT_TRUE (server.isRunning());
        server.answer ("/v1/ping", Answer { 200, "{\"msgs\": []}" });

        EXPECT_FALSE (post (server.config(), "/v1/ping").ok);
        EXPECT_FALSE (get (server.config(), "/v1/ping", 5).opened);

        // Without the test CA even the good certificate fails: the system's roots do not know it. (Wine's
        // Schannel checks no server against the system's roots, so there it would pass.)
        if (testenv::runningUnderWine())
            continue;

        auto noCa = server.config();
        noCa.caBundle = {};
        EXPECT_FALSE (post (noCa, "/v1/ping").ok);
        // This covers the exchanges above too: neither the two POSTs nor the GET may have reached
        // the server as a request.
        EXPECT_TRUE (server.requestsTo ("/v1/ping").empty()) << "nothing got through the handshake";
    }

    // The counter-check: with the default certificate the same path and the same helper succeed,
    // so the failures above come from the certificates.
    HttpsFixture good;
    good.answer ("/v1/ping", Answer { 200, "{}" });
    EXPECT_TRUE (post (good.config(), "/v1/ping").ok);
}

TEST_F (TransportTest, RedirectsNeverLeaveHttpsAndPostsFollowNone)
{
    HttpsFixture server;
    ASSERT_TRUE (server.isRunning());
    const auto config = server.config();

    Answer toPlain { 307, "" };
    toPlain.redirectTo = "http://127.0.0.1:" + juce::String (server.getPort()) + "/plain";
    server.answer ("/update.json", toPlain);
    EXPECT_FALSE (get (config, "/update.json", 5).opened) << "https to http is refused";

    Answer toTarget { 302, "" };
    toTarget.redirectTo = server.baseUrl() + "/target";
    server.answer ("/moved", toTarget);
    server.answer ("/target", Answer { 200, "arrived" });
    const auto followed = get (config, "/moved", 5);
    EXPECT_TRUE (followed.opened);
    EXPECT_EQ (followed.body.toString(), "arrived") << "an https redirect of a GET is followed";

    // A 307 asks the client to repeat the POST, body included, at the new address. As none is
    // followed, the redirect's own body is the answer and ok is true.
    Answer again { 307, "{\"ok\": true}" };
    again.redirectTo = server.baseUrl() + "/v1/elsewhere";
    server.answer ("/v1/chat/reply", again);
    server.answer ("/v1/elsewhere", Answer { 200, "{\"ok\": true}" });
    const auto reply = post (config, "/v1/chat/reply");
    EXPECT_TRUE (reply.ok);
    EXPECT_TRUE (server.requestsTo ("/v1/elsewhere").empty()) << "the body is not sent on";
}

TEST_F (TransportTest, AnAnswerSlowerThanTheTotalTimeOutEnds)
{
    HttpsFixture server;
    ASSERT_TRUE (server.isRunning());

    // 5000 bytes at 150 per second take about 33 s. The connection is made at once and bytes keep
    // coming, so only the total limit of 1.5 s can end the exchange.
    Answer trickle { 200, "x" };
    trickle.repeatTo = 5000;
    trickle.trickleBytesPerSecond = 150;
    server.answer ("/slow", trickle);

    qsOnline::HttpRequest request;
    request.url = server.baseUrl() + "/slow";
    request.connectTimeoutMs = 500;
    request.totalTimeoutMs = 1500;
    const auto start = juce::Time::getMillisecondCounterHiRes();
    const auto response = qsOnline::makeCurlTransport (server.config())->perform (request);
    const auto took = juce::Time::getMillisecondCounterHiRes() - start;

    EXPECT_FALSE (response.opened) << "a cut-off answer is no answer";
    // The bound is well above 1.5 s, so that a busy machine does not fail the test, and still far
    // below 33 s.
    EXPECT_LT (took, 10000.0) << "the exchange ends at its time-out, not at the end of the trickle (33 s)";
}

TEST_F (TransportTest, WithoutAnHttpsBaseTheTransportIsNeverCalled)
{
    auto fake = std::make_shared<testhttps::ScriptedTransport>();

    for (const auto& base : { juce::String(), juce::String ("http://127.0.0.1:1"), juce::String ("  /// "),
                              juce::String ("https://127.0.0.1:1/a b") })
    {
        auto config = testhttps::ScriptedTransport::configFor (fake);
        config.serviceBase = base;
        qsOnline::setConfigForTests (config);

        // gotOk starts as true, so only a callback that reports a failure with an empty body can
        // clear it.
        bool called = false, gotOk = true;
        postJson ("/v1/poll", "{}", 6000, [&] (bool ok, juce::String body)
        {
            called = true;
            gotOk = ok || body.isNotEmpty();
        });
        EXPECT_FALSE (called) << "the answer never comes from inside the call";
        EXPECT_TRUE (testhttps::pumpUntil ([&] { return called; }, 60000));
        EXPECT_FALSE (gotOk);

        // postJson still reports its failure through the message loop, but a ping without a base
        // starts nothing, so nothing is in flight right after the call.
        sendPing (true);
        EXPECT_FALSE (qsPulse::pingInFlight());
    }

    EXPECT_EQ (fake->callCount(), 0);
    EXPECT_FALSE (idFile().exists()) << "no id is made without a service";
}

TEST_F (TransportTest, EachRequestHasTheLimitsOfItsKind)
{
    auto fake = std::make_shared<testhttps::ScriptedTransport>();
    fake->script ({ { true, 200, "{\"ok\": true}" } });
    qsOnline::setConfigForTests (testhttps::ScriptedTransport::configFor (fake));

    sendPing (false);
    ASSERT_TRUE (testhttps::pumpUntil ([] { return ! qsPulse::pingInFlight(); }, 60000));
    postSeenIds ({ "m-1" });

    bool onMessageThread = false, called = false;
    postJson ("/v1/poll", "{}", 6000, [&] (bool, juce::String)
    {
        called = true;
        onMessageThread = juce::MessageManager::existsAndIsCurrentThread();
    });
    // The three finished calls are the ping, the seen ids and this post. The count is needed
    // because postSeenIds is given no callback that could be waited for.
    ASSERT_TRUE (testhttps::pumpUntil ([&] { return called && fake->finishedCount() == 3; }, 60000));
    EXPECT_TRUE (onMessageThread);

    struct Row { const char* path; int connect, total; };
    // The total limit is three times the connect limit: the 6000 passed to postJson above gives
    // 18000, the ping's 5000 gives 15000 and the 8000 of the seen ids gives 24000.
    const Row rows[] = { { "/v1/ping", 5000, 15000 }, { "/v1/chat/seen", 8000, 24000 }, { "/v1/poll", 6000, 18000 } };

    for (const auto& row : rows)
    {
        bool found = false;

        // Calls are looked up by address, not by position, so the order in which the last two went
        // out does not matter. found catches a kind that was never sent, for which the checks in
        // this loop would not run at all.
        for (const auto& call : fake->calls())
        {
            if (call.url != "https://service.invalid" + juce::String (row.path))
                continue;

            found = true;
            EXPECT_EQ (call.method, "POST");
            EXPECT_EQ (call.connectTimeoutMs, row.connect) << row.path;
            EXPECT_EQ (call.totalTimeoutMs, row.total) << row.path;
            EXPECT_EQ (call.maxRedirects, 0) << row.path;
            EXPECT_EQ (call.maxBytes, 65537) << row.path;
            EXPECT_EQ (call.headers["Content-Type"], "application/json");
        }

        EXPECT_TRUE (found) << row.path;
    }
}
