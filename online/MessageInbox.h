#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** One message from the maker: an id of the id alphabet and a cleaned, non-empty text. */
struct ChatMessage
{
    juce::String mid;
    juce::String text;
};

/** The process-wide messages waiting for the message card, and the ids already shown in this process. Message
    thread only. */
class MessageInbox
{
public:
    /** Adds the valid messages not seen or pending yet (at most 30 stay pending); ids already seen go to reAck.
        Returns the number added. */
    int receive (const std::vector<ChatMessage>& messages, juce::StringArray& reAck);

    /** Moves every pending message out, oldest first, and records their ids as seen (at most 300 kept). */
    std::vector<ChatMessage> takeAll();

    std::vector<ChatMessage> pending;
    juce::StringArray seen;

    static constexpr int maxPending = 30;
    static constexpr int maxSeen = 300;
};

MessageInbox& messageInbox();

/** 1 to 64 characters, each A-Z, a-z, 0-9, "-", "_", "." or ":". */
bool isValidMessageId (const juce::String& mid);

/** The messages of a ping reply (at most 20, in reply order); empty for anything unusable. Any thread. */
std::vector<ChatMessage> parseMessages (const juce::String& reply);

/** The message-thread end of a ping: fills the inbox while messages are allowed, re-acknowledges seen ids. */
void deliverPingMessages (std::vector<ChatMessage> messages);

/** Acknowledges message ids to the service in posts of at most 20. Message thread. */
void postSeenIds (const juce::StringArray& ids);

/** {"id": id, "mids": [ids]} on one line. */
juce::String buildSeenBody (const juce::String& id, const juce::StringArray& ids);
