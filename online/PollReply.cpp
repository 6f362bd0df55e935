/*
 * Turns the body of a feedback or poll reply into a PollReply, whatever the input. A lost
 * connection returns early; otherwise the JSON is parsed and its members are read one by one, a
 * missing one leaving its default. A reply that is not ok and has no text gets a stock message at
 * the end.
 */
#include "online/PollReply.h"

#include <cmath>

#include "online/ServiceClient.h"

namespace
{
// Service numbers are read as doubles and clamped before they become integers, so no value overflows.
juce::int32 clampedNumber (const juce::var& value, double low, double high, double fallback)
{
    if (value.isVoid() || value.isUndefined())
        return (juce::int32) fallback;

    const double d = static_cast<double> (value);

    if (! std::isfinite (d))
        return (juce::int32) juce::jlimit (low, high, 0.0);

    // Fractions are cut towards zero after the clamp: for "mine", 1.9 gives 1 and 7 gives 2.
    return (juce::int32) std::trunc (juce::jlimit (low, high, d));
}
}

PollReply parsePollReply (bool connected, const juce::String& body)
{
    PollReply reply;
    reply.connected = connected;

    if (! connected)
    {
        reply.message = "no internet? it'll ask again later";
        return reply;
    }

    const auto parsed = parseServiceJson (body);
    const auto* object = parsed.getDynamicObject();

    if (object != nullptr)
    {
        reply.ok = static_cast<bool> (parsed["ok"]);

        if (object->hasProperty ("message"))
        {
            // Repair must come before cleaning, which would drop the characters 0x80 to 0x9f that
            // doubly encoded text contains. The cut to 120 comes last because both steps can
            // shorten the text.
            const auto text = parsed["message"].toString().substring (0, 560);
            reply.message = cleanMessageText (repairDoubleEncodedUtf8 (text), false).substring (0, 120);
        }

        if (object->hasProperty ("mine"))
            reply.mine = clampedNumber (parsed["mine"], -1.0, 2.0, -1.0);

        const auto* c = parsed["poll"]["c"].getArray();

        // Counts are taken only as a full set of three; otherwise hasCounts stays false.
        if (c != nullptr && c->size() == 3)
        {
            // With all three at the clamp the sum is 3 x 715827882 = 2147483646, one below the
            // int32 limit.
            juce::int64 total = 0;

            for (int i = 0; i < 3; ++i)
            {
                const auto n = clampedNumber (c->getReference (i), 0.0, (double) maxPollCount, 0.0);
                reply.counts.counts[i] = n >= 1 ? n : 0;
                total += reply.counts.counts[i];
            }

            reply.counts.total = (juce::int32) total;
            reply.counts.hasCounts = true;
        }
    }

    if (! reply.ok && reply.message.isEmpty())
        reply.message = "couldn't send - try again";

    return reply;
}
