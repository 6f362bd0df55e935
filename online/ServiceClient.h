#pragma once

#include <juce_core/juce_core.h>

#include <functional>

#include "online/OnlineSettings.h"

/** What a POST to the service gave: ok when a response was read (any status), with at most the first 65,537
    bytes of its body as UTF-8; ok false and an empty body otherwise. */
struct JsonReply
{
    bool ok = false;
    juce::String body;
};

/** Replies longer than this are not parsed by their readers. */
constexpr int maxParsedReplyLength = 65536;

/** The service base of the record in force; empty when none is configured (no network). Any thread. */
juce::String apiBase();

/** One blocking POST of a JSON body, on a worker thread: connect time-out as given, the whole exchange at most
    three times that, no redirects, 65,537 bytes read at most. */
JsonReply requestJson (const juce::String& url, const juce::String& body, int timeoutMs);
JsonReply requestJson (const qsOnline::OnlineConfig& config, const juce::String& url, const juce::String& body, int timeoutMs);

/** POSTs the body to apiBase() + path on a thread of its own and hands (ok, body) to the callback on the message
    thread, never from inside this call. Without a service base nothing is sent and the callback gets
    (false, ""). Called on the message thread; the callback may be empty. */
void postJson (const juce::String& path, const juce::String& body, int timeoutMs,
               std::function<void (bool ok, juce::String body)> callback);

/** The program version without its "v": "3.08". */
juce::String appVersion();

/** The anonymous statistics id, 32 lower-case hex digits from "stats-id.txt" in the data folder, made and written
    when that file is missing or malformed. Message thread. */
juce::String statsId();

/** The id that a request may carry: statsId() while usage statistics are allowed, else an empty text (and the id
    file is neither read nor made). */
juce::String statsIdIfShared();

/** A boolean attribute of the stored settings file read straight from disk; true when the attribute is missing
    or the file is missing, a folder, above 2 MiB or not XML. Message thread. */
bool readBoolSetting (const juce::String& attributeName);

/** A service text made safe to show: control, zero-width and bidi characters dropped, tabs as spaces, line breaks
    as LF (at most two in a row) or as spaces, trimmed. */
juce::String cleanMessageText (const juce::String& text, bool keepLineBreaks);

/** Undoes text that was decoded from UTF-8 twice; anything else comes back unchanged. */
juce::String repairDoubleEncodedUtf8 (const juce::String& text);

/** A JSON value as one line, at most 15 decimal places. */
juce::String toSingleLineJson (const juce::var& value);

/** A service text parsed as JSON, or a void value when it is longer than maxLength characters, nests arrays and
    objects deeper than 64 levels (the framework's parser recurses) or is not JSON. */
juce::var parseServiceJson (const juce::String& text, int maxLength = maxParsedReplyLength);

/** Bytes from the service as text: invalid UTF-8 becomes U+FFFD, NUL bytes are dropped. */
juce::String decodeServiceBytes (const void* data, size_t size);
