/*
 * Exchanges JSON with the online service and reads the stored settings and id that go with it.
 * requestJson() blocks its thread for one exchange and decodes the reply to text; postJson() runs
 * it in a background job and returns the result through the message queue. Readers pass that text
 * to parseServiceJson(), which checks length and nesting before the recursive parser sees it. The
 * statistics id and the settings are read from disk on each call, so there is no cache to keep in
 * step.
 */
#include "online/ServiceClient.h"

#include <juce_events/juce_events.h>

#include "platform/BackgroundJob.h"
#include "settings/DataFolder.h"

namespace
{
// One byte above maxParsedReplyLength, so an over-long ASCII reply arrives with 65537 characters
// and is refused for its length instead of being parsed as a cut-off text.
constexpr juce::int64 replyReadCap = 65537;
constexpr int maxJsonDepth = 64;

void postToMessageThread (std::function<void (bool, juce::String)> callback, bool ok, juce::String body)
{
    if (callback == nullptr)
        return;

    juce::MessageManager::callAsync ([callback = std::move (callback), ok, body = std::move (body)]
                                     { callback (ok, body); });
}

// Brackets inside strings do not count, and an escaped quote does not end a string: in "a\"[" the
// bracket is still text. A depth of 64 passes, a 65th open bracket fails.
bool nestsTooDeep (const juce::String& text)
{
    int depth = 0;
    bool inString = false, escaped = false;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
        {
            if (++depth > maxJsonDepth)
                return true;
        }
        else if (c == ']' || c == '}')
            --depth;
    }

    return false;
}
}

juce::String apiBase()
{
    return qsOnline::acceptedServiceBase (qsOnline::currentConfig().serviceBase);
}

juce::var parseServiceJson (const juce::String& text, int maxLength)
{
    if (text.length() > maxLength || nestsTooDeep (text))
        return {};

    juce::var result;
    return juce::JSON::parse (text, result).wasOk() ? result : juce::var();
}

juce::String toSingleLineJson (const juce::var& value)
{
    return juce::JSON::toString (value, true, 15);
}

JsonReply requestJson (const qsOnline::OnlineConfig& config, const juce::String& url, const juce::String& body,
                       int timeoutMs)
{
    if (! url.startsWith ("https://"))
        return {};

    qsOnline::HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers.set ("Content-Type", "application/json");
    request.body.append (body.toRawUTF8(), body.getNumBytesAsUTF8());
    request.connectTimeoutMs = juce::jmax (1, timeoutMs);
    // With 5000 ms to connect, the whole exchange may take 15000 ms. A time-out of 0 or less
    // counts as 1 ms.
    request.totalTimeoutMs = juce::jmax (1, timeoutMs) * 3;
    request.maxRedirects = 0;
    request.maxBytes = replyReadCap;

    const auto response = qsOnline::transportFor (config)->perform (request);

    // Only an exchange that did not open gives ok false. The HTTP status is not looked at, so an
    // error page also arrives as ok with its body.
    if (! response.opened)
        return {};

    const auto size = juce::jmin ((size_t) replyReadCap, response.body.getSize());
    return { true, decodeServiceBytes (response.body.getData(), size) };
}

JsonReply requestJson (const juce::String& url, const juce::String& body, int timeoutMs)
{
    return requestJson (qsOnline::currentConfig(), url, body, timeoutMs);
}

void postJson (const juce::String& path, const juce::String& body, int timeoutMs,
               std::function<void (bool ok, juce::String body)> callback)
{
    // Taken once, before the job starts, so the address check and the request use the same record
    // even if it is replaced meanwhile.
    const auto config = qsOnline::currentConfig();
    const auto base = qsOnline::acceptedServiceBase (config.serviceBase);

    if (base.isEmpty())
    {
        postToMessageThread (std::move (callback), false, {});
        return;
    }

    const auto url = base + path;
    // The callback is copied into the job, not moved, because it is needed again below if the job
    // does not start.
    const bool launched = qsPlatform::runInBackground ([config, url, body, timeoutMs, callback]
    {
        auto reply = requestJson (config, url, body, timeoutMs);
        postToMessageThread (callback, reply.ok, std::move (reply.body));
    });

    if (! launched)
        postToMessageThread (std::move (callback), false, {});
}

juce::String appVersion()
{
    juce::String version ("v3.08");

    while (version.startsWithChar ('v') || version.startsWithChar ('V'))
        version = version.substring (1);

    return version.trim();
}

juce::String statsId()
{
    const auto file = dataFolder().getChildFile ("stats-id.txt");

    // The size test comes first, so a large file under this name is not loaded just to be
    // rejected.
    if (file.existsAsFile() && file.getSize() < 200)
    {
        const auto text = file.loadFileAsString().trim().toLowerCase();

        if (text.length() == 32 && text.containsOnly ("0123456789abcdef"))
            return text;
    }

    const auto id = juce::Uuid().toString().toLowerCase().removeCharacters ("-{}");
    file.getParentDirectory().createDirectory();

    // The id is written to a temporary file and then swapped in, so a failed write does not leave
    // half an id in the target. The inner scope closes the stream before the swap. The id is
    // returned even if it could not be stored, and the next call then makes another.
    juce::TemporaryFile temp (file);
    {
        juce::FileOutputStream out (temp.getFile(), 16384);

        if (out.openedOk())
        {
            out.writeText (id, false, false, "\r\n");
            out.flush();
        }
    }
    temp.overwriteTargetFileWithTemporary();
    return id;
}

juce::String statsIdIfShared()
{
    return readBoolSetting ("shareStats") ? statsId() : juce::String();
}

bool readBoolSetting (const juce::String& attributeName)
{
    const auto file = settingsFile();

    // The size is tested before the XML parser loads the file.
    if (! file.existsAsFile() || file.getSize() > 2097152)
        return true;

    if (auto root = juce::XmlDocument (file).getDocumentElement())
        return root->getBoolAttribute (attributeName, true);

    return true;
}
