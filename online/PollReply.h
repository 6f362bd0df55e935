#pragma once

#include <juce_core/juce_core.h>

/** The live vote counts of the three poll options. */
struct PollCounts
{
    juce::int32 counts[3] = { 0, 0, 0 };
    juce::int32 total = 0;
    bool hasCounts = false;
};

/** What one feedback post or poll fetch gave. */
struct PollReply
{
    bool connected = false;
    bool ok = false;
    juce::String message;   // at most 120 characters, cleaned
    PollCounts counts;
    juce::int32 mine = -1;
};

/** Each count is read as a number, clamped to this, so three of them add up within an int32. */
constexpr juce::int32 maxPollCount = 715827882;

/** Reads a reply of "/v1/feedback" or "/v1/poll"; every input gives a record. */
PollReply parsePollReply (bool connected, const juce::String& body);
