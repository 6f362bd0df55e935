/*
 * Performs one HTTPS exchange on libcurl and returns its outcome. Each perform() call makes its
 * own curl handle and Transfer; libcurl passes that Transfer to writeBody, which delivers or keeps
 * the body up to maxBytes, and to onProgress, which reports the total and polls for a stop. The
 * flags they leave there tell perform() whether an aborted transfer was cut at the cap, which
 * counts as an answer, or ended early.
 */
#include "online/platform/HttpTransport.h"

#include <curl/curl.h>

#include "online/OnlineSettings.h"

namespace qsOnline
{
namespace
{
// Once per process and never cleaned up: a host may share libcurl with us.
void initialiseCurlOnce()
{
    // The local static makes simultaneous first calls from several threads wait for a single
    // initialisation.
    static const bool done = [] { return curl_global_init (CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    juce::ignoreUnused (done);
}

struct Transfer
{
    const HttpRequest* request = nullptr;
    juce::MemoryBlock body;
    juce::int64 received = 0;
    bool capped = false;    // stopped at maxBytes: the part read is the answer
    bool stopped = false;   // the sink or keepGoing ended it
};

size_t writeBody (char* data, size_t size, size_t count, void* user)
{
    auto& t = *static_cast<Transfer*> (user);
    const auto bytes = size * count;
    // With a cap of 80000 and 79000 received, a chunk of 16384 gives take = 1000; the rest is
    // dropped and the transfer ends as capped.
    const auto room = (size_t) juce::jmax ((juce::int64) 0, t.request->maxBytes - t.received);
    const auto take = juce::jmin (bytes, room);

    if (take > 0)
    {
        if (t.request->sink != nullptr)
        {
            if (! t.request->sink (data, take))
            {
                // Returning 0 for a non-empty chunk makes libcurl fail with CURLE_WRITE_ERROR;
                // this flag tells the case from the cap.
                t.stopped = true;
                return 0;
            }
        }
        else
        {
            t.body.append (data, take);
        }

        t.received += (juce::int64) take;
    }

    if (take < bytes)
    {
        t.capped = true;
        return 0;   // ends the transfer; what was read is kept
    }

    return bytes;
}

int onProgress (void* user, curl_off_t downloadTotal, curl_off_t, curl_off_t, curl_off_t)
{
    auto& t = *static_cast<Transfer*> (user);

    if (t.request->onTotal != nullptr && downloadTotal > 0)
        t.request->onTotal ((juce::int64) downloadTotal);

    // libcurl keeps calling this about once a second when no data moves, so a stalled transfer can
    // still be stopped; the sink would not be called then.
    if (t.request->keepGoing != nullptr && ! t.request->keepGoing())
    {
        t.stopped = true;
        return 1;
    }

    return 0;
}

class CurlTransport final : public HttpTransport
{
public:
    explicit CurlTransport (juce::String bundle) : caBundle (std::move (bundle)) {}

    HttpResponse perform (const HttpRequest& request) override
    {
        HttpResponse response;

        if (! request.url.startsWith ("https://"))
            return response;

        initialiseCurlOnce();
        CURL* curl = curl_easy_init();

        if (curl == nullptr)
            return response;

        Transfer transfer;
        transfer.request = &request;

        const auto url = request.url.toStdString();
        curl_easy_setopt (curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt (curl, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt (curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt (curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt (curl, CURLOPT_SSL_VERIFYHOST, 2L);
        // No proxy from the environment: nothing outside the build decides where traffic goes.
        curl_easy_setopt (curl, CURLOPT_PROXY, "");
        // Keeps libcurl from using signals for time-outs, which do not suit worker threads.
        curl_easy_setopt (curl, CURLOPT_NOSIGNAL, 1L);
        // At least 1, because libcurl takes 0 as its own default connect time-out.
        curl_easy_setopt (curl, CURLOPT_CONNECTTIMEOUT_MS, (long) juce::jmax (1, request.connectTimeoutMs));

        if (request.totalTimeoutMs > 0)
            curl_easy_setopt (curl, CURLOPT_TIMEOUT_MS, (long) request.totalTimeoutMs);

        if (request.lowSpeedBytesPerSecond > 0 && request.lowSpeedSeconds > 0)
        {
            curl_easy_setopt (curl, CURLOPT_LOW_SPEED_LIMIT, (long) request.lowSpeedBytesPerSecond);
            curl_easy_setopt (curl, CURLOPT_LOW_SPEED_TIME, (long) request.lowSpeedSeconds);
        }

        const auto ca = caBundle.toStdString();

        if (! caBundle.isEmpty())
            curl_easy_setopt (curl, CURLOPT_CAINFO, ca.c_str());

        const bool post = request.method.equalsIgnoreCase ("POST");

        if (post)
        {
            curl_easy_setopt (curl, CURLOPT_POST, 1L);
            // libcurl keeps only the pointer, so request.body has to stay unchanged until
            // curl_easy_perform returns.
            curl_easy_setopt (curl, CURLOPT_POSTFIELDS, request.body.getData());
            curl_easy_setopt (curl, CURLOPT_POSTFIELDSIZE_LARGE, (curl_off_t) request.body.getSize());
            curl_easy_setopt (curl, CURLOPT_FOLLOWLOCATION, 0L);   // a body never follows a redirect
        }
        else
        {
            curl_easy_setopt (curl, CURLOPT_HTTPGET, 1L);
            curl_easy_setopt (curl, CURLOPT_FOLLOWLOCATION, request.maxRedirects > 0 ? 1L : 0L);
            curl_easy_setopt (curl, CURLOPT_MAXREDIRS, (long) juce::jmax (0, request.maxRedirects));

            // Refuses a streamed file early when its announced length is above the cap. Requests
            // without a sink are left out, since for them the cut body is the answer.
            if (request.sink != nullptr && request.maxBytes > 0)
                curl_easy_setopt (curl, CURLOPT_MAXFILESIZE_LARGE, (curl_off_t) request.maxBytes);
        }

        // The empty Expect header stops libcurl from waiting for a 100-continue reply before it
        // sends a larger body.
        curl_slist* headers = curl_slist_append (nullptr, "Expect:");

        // curl_slist_append copies the text, so the temporary string may go at the end of the
        // statement.
        for (const auto& key : request.headers.getAllKeys())
            headers = curl_slist_append (headers, (key + ": " + request.headers[key]).toRawUTF8());

        curl_easy_setopt (curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt (curl, CURLOPT_WRITEFUNCTION, writeBody);
        curl_easy_setopt (curl, CURLOPT_WRITEDATA, &transfer);
        // Progress is off by default; without this line onProgress, and with it onTotal and
        // keepGoing, would not run.
        curl_easy_setopt (curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt (curl, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt (curl, CURLOPT_XFERINFODATA, &transfer);

        const auto result = curl_easy_perform (curl);

        long status = 0;
        curl_easy_getinfo (curl, CURLINFO_RESPONSE_CODE, &status);
        curl_off_t length = -1;
        curl_easy_getinfo (curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);

        // A write error passes only when the cap caused it. A sink or keepGoing that returned
        // false, or another curl error, leaves opened false.
        const bool complete = result == CURLE_OK || (result == CURLE_WRITE_ERROR && transfer.capped && ! transfer.stopped);

        if (complete && status > 0)
        {
            response.opened = true;
            response.status = (int) status;
            response.announcedLength = (juce::int64) length;
            response.body = std::move (transfer.body);
        }

        // Freed only now, because the handle points to the list throughout the transfer.
        curl_slist_free_all (headers);
        curl_easy_cleanup (curl);
        return response;
    }

private:
    juce::String caBundle;
};
}

std::unique_ptr<HttpTransport> makeCurlTransport (const OnlineConfig& config)
{
    return std::make_unique<CurlTransport> (config.caBundle);
}
}
