#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

#include "online/OnlineSettings.h"

/** A local HTTPS server for the online tests: tests/online/https_fixture.py on 127.0.0.1 with certificates made
    for this test process by openssl. Nothing here reaches beyond the loopback address. */
namespace testhttps
{
/** Which certificate the server shows. */
enum class Leaf
{
    loopback,        // signed by the test CA, names 127.0.0.1 and localhost
    otherName,       // signed by the test CA, names neither
    untrustedIssuer  // names 127.0.0.1, signed by a CA that no client trusts
};

/** One scripted answer. */
struct Answer
{
    int status = 200;
    juce::String body;
    juce::StringPairArray headers;
    juce::int64 repeatTo = 0;         // above 0: the body repeated up to this many bytes
    double delaySeconds = 0.0;
    int trickleBytesPerSecond = 0;
    juce::String redirectTo;
    juce::int64 announcedLength = -1; // a Content-Length that may lie
};

struct LoggedRequest
{
    juce::String method, path, body;
    juce::StringPairArray headers;
};

/** Runs a Linux program of the build machine (openssl, Python) to its end; true when it exited with 0. Under Wine it
    gets Linux paths for the Windows paths among its arguments. */
bool runTool (const juce::StringArray& argv, juce::String* output = nullptr);

/** Runs the message loop in short slices until the condition holds or the time is up; true when it held. */
bool pumpUntil (const std::function<bool()>& condition, int timeoutMs);

/** Runs the message loop for this long. */
void pumpFor (int ms);

/** The name the clients reach the server by: its address, or on Windows "localhost", since Schannel matches only the
    DNS names of a certificate. */
juce::String serverHost();

/** The test CA's certificate, made once per test process. */
juce::File testCaBundle();

class HttpsFixture
{
public:
    explicit HttpsFixture (Leaf leaf = Leaf::loopback);
    ~HttpsFixture();

    bool isRunning() const { return port > 0; }
    int getPort() const { return port; }
    juce::String baseUrl() const;

    /** The client record pointing at this server: base, web host, the test CA and a ping interval of 1 s. */
    qsOnline::OnlineConfig config() const;

    /** Answers for a path, used in turn, the last one repeating; replaces earlier answers of every path. */
    void answer (const juce::String& path, std::vector<Answer> answers);
    void answer (const juce::String& path, const Answer& single) { answer (path, std::vector<Answer> { single }); }

    std::vector<LoggedRequest> requests() const;
    std::vector<LoggedRequest> requestsTo (const juce::String& path) const;

    /** Pumps the message loop until at least count requests reached the path. */
    bool waitForRequests (const juce::String& path, int count, int timeoutMs = 10000) const;

    void stop();

private:
    void writeRoutes();

    juce::TemporaryFile folderName;
    juce::File folder, routesFile, logFile;
    juce::ChildProcess process;
    int serverId = 0;  // under Wine: the Linux process id of the server
    int port = 0;
    int generation = 0;
    juce::var routes;
};
}
