#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

namespace qsOnline
{
struct OnlineConfig;

/** One HTTPS exchange as the online services ask for it. */
struct HttpRequest
{
    juce::String method { "POST" }, url;
    juce::StringPairArray headers;
    juce::MemoryBlock body;
    int connectTimeoutMs = 5000;
    int totalTimeoutMs = 15000;         // 0: no limit on the whole exchange
    int maxRedirects = 0;               // followed only to https addresses
    juce::int64 maxBytes = 65537;       // the body is cut here; the exchange still counts as complete
    int lowSpeedBytesPerSecond = 0;     // with lowSpeedSeconds: give up on a transfer slower than this
    int lowSpeedSeconds = 0;
    std::function<bool (const void*, size_t)> sink;  // set: the body is streamed here instead of kept; false stops
    std::function<bool()> keepGoing;                 // set: polled while transferring; false stops
    std::function<void (juce::int64)> onTotal;       // set: told the announced length while transferring
};

/** The outcome of one exchange. */
struct HttpResponse
{
    bool opened = false;                // a response arrived and was read to its end or to the cap, whatever its status
    int status = 0;
    juce::MemoryBlock body;             // at most maxBytes; empty when a sink took it or when not opened
    juce::int64 announcedLength = -1;   // Content-Length, -1 when none was sent
};

/** The seam under every request of the online services. perform() blocks and runs on a worker thread. */
class HttpTransport
{
public:
    virtual ~HttpTransport() = default;
    virtual HttpResponse perform (const HttpRequest& request) = 0;
};

/** The transport on libcurl: https only (redirects too), peer and host always verified against the system's
    roots or the record's caBundle, time-outs and caps from the request. */
std::unique_ptr<HttpTransport> makeCurlTransport (const OnlineConfig& config);
}
