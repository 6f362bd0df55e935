/*
 * Brings chat messages from a service reply to the message card and reports them back as seen.
 * parseMessages turns reply text into checked entries, deliverPingMessages puts them into the one
 * inbox of the process, and takeAll empties it and remembers the ids. A message that arrives again
 * after that is acknowledged through postSeenIds instead of being queued. The inbox has no lock,
 * so receive and takeAll must run on one thread.
 */
#include "online/MessageInbox.h"

#include <juce_events/juce_events.h>

#include "online/ServiceClient.h"

namespace
{
constexpr int maxMessagesPerReply = 20;
constexpr int maxIdsPerSeenPost = 20;

bool hasMid (const std::vector<ChatMessage>& list, const juce::String& mid)
{
    for (const auto& m : list)
        if (m.mid == mid)
            return true;

    return false;
}
}

int MessageInbox::receive (const std::vector<ChatMessage>& messages, juce::StringArray& reAck)
{
    int added = 0;

    for (const auto& m : messages)
    {
        if (! isValidMessageId (m.mid) || m.text.isEmpty())
            continue;

        if (seen.contains (m.mid))
            reAck.add (m.mid);
        else if (! hasMid (pending, m.mid))
        {
            pending.push_back (m);
            ++added;
        }
    }

    // The oldest go first: with 28 pending and 5 added, 33 exceed 30 and the first 3 are erased.
    // Erased ids do not enter seen, so they can be queued again later.
    if ((int) pending.size() > maxPending)
        pending.erase (pending.begin(), pending.begin() + (ptrdiff_t) (pending.size() - (size_t) maxPending));

    return added;
}

std::vector<ChatMessage> MessageInbox::takeAll()
{
    auto taken = std::move (pending);
    pending.clear();

    for (const auto& m : taken)
        seen.add (m.mid);

    // Ids are appended, so the front holds the oldest: at 305 the first 5 go, and a message with
    // one of those ids would count as new again.
    if (seen.size() > maxSeen)
        seen.removeRange (0, seen.size() - maxSeen);

    return taken;
}

MessageInbox& messageInbox()
{
    static MessageInbox inbox;
    return inbox;
}

bool isValidMessageId (const juce::String& mid)
{
    return mid.isNotEmpty() && mid.length() <= 64
        && mid.containsOnly ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.:");
}

std::vector<ChatMessage> parseMessages (const juce::String& reply)
{
    std::vector<ChatMessage> accepted;
    const auto parsed = parseServiceJson (reply);

    if (! parsed.isObject())
        return accepted;

    const auto* list = parsed["msgs"].getArray();

    if (list == nullptr)
        return accepted;

    for (const auto& entry : *list)
    {
        if ((int) accepted.size() >= maxMessagesPerReply)
            break;

        if (! entry.isObject() || ! entry["mid"].isString() || ! entry["text"].isString())
            continue;

        const auto mid = entry["mid"].toString();

        if (! isValidMessageId (mid) || hasMid (accepted, mid))
            continue;

        // The raw text is cut at 4000 characters first, which bounds the repair and cleaning; the
        // 1000 below applies to the cleaned text, so with the dots a message has at most 1003.
        auto text = cleanMessageText (repairDoubleEncodedUtf8 (entry["text"].toString().substring (0, 4000)), true);

        if (text.length() > 1000)
            text = text.substring (0, 1000) + "...";

        if (text.isNotEmpty())
            accepted.push_back ({ mid, text });
    }

    return accepted;
}

void deliverPingMessages (std::vector<ChatMessage> messages)
{
    if (messages.empty() || ! readBoolSetting ("allowMessages"))
        return;

    juce::StringArray reAck;
    messageInbox().receive (messages, reAck);

    if (! reAck.isEmpty())
        postSeenIds (reAck);
}

juce::String buildSeenBody (const juce::String& id, const juce::StringArray& ids)
{
    juce::Array<juce::var> mids;

    for (const auto& mid : ids)
        mids.add (mid);

    auto* object = new juce::DynamicObject();
    object->setProperty ("id", id);
    object->setProperty ("mids", mids);
    return toSingleLineJson (juce::var (object));
}

void postSeenIds (const juce::StringArray& ids)
{
    if (ids.isEmpty() || apiBase().isEmpty())
        return;

    // Acknowledging is part of the exchange that usage statistics allow.
    if (! readBoolSetting ("shareStats"))
        return;

    const auto id = statsId();

    // With 45 ids the batches start at 0, 20 and 40 and carry 20, 20 and 5.
    for (int start = 0; start < ids.size(); start += maxIdsPerSeenPost)
    {
        juce::StringArray batch;

        for (int i = start; i < juce::jmin (ids.size(), start + maxIdsPerSeenPost); ++i)
            batch.add (ids[i]);

        postJson ("/v1/chat/seen", buildSeenBody (id, batch), 8000, {});
    }
}
