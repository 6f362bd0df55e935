#pragma once

#include "ui/collect/search/SkinTags.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <vector>

/** One skin the search lists: a shell finish 0..20 and, for finish 18, its SkinSeed (else 0). */
struct SkinSearchResult
{
    std::int32_t finish = 0;
    std::int32_t value = 0;

    /** Finish in the low half, value in the high half. */
    std::uint64_t packed() const noexcept
    {
        return (std::uint64_t) (std::uint32_t) finish | ((std::uint64_t) (std::uint32_t) value << 32);
    }

    static SkinSearchResult unpack (std::uint64_t p) noexcept
    {
        return { (std::int32_t) (std::uint32_t) (p & 0xffffffffu), (std::int32_t) (std::uint32_t) (p >> 32) };
    }

    bool operator== (const SkinSearchResult& o) const noexcept { return finish == o.finish && value == o.value; }
};

/** What a reader gets of a search: a copy of the results so far and where the run stands. */
struct SkinSearchSnapshot
{
    std::vector<SkinSearchResult> results;
    bool done = false;
    bool waitingForMore = false;
};

/** Finds skins that carry every word of a query on a thread of its own: the 20 classic finishes, one
    LEGENDARY and one DARK MATTER skin, the 100 creatures, then up to 4,000,000 random ordinary skins. It stops
    once it holds the wanted number of results and goes on when asked for more. Results cross to the message
    thread only as copies taken under the lock; a stop lands within one skin test or at once while it waits.
    Every call but run () comes from the message thread. */
class QSSkinSearchEngine : public juce::Thread
{
public:
    static constexpr int maxResults = 900;
    static constexpr int firstWanted = 36;
    static constexpr int maxSamples = 4000000;

    QSSkinSearchEngine();
    ~QSSkinSearchEngine() override;

    /** Stops a running search and starts a new one with an empty list. */
    void startSearch (const TagBits& query, juce::Colour accentColour);

    /** Raises the wanted result count (at most 900) and wakes a waiting run; a smaller count changes nothing. */
    void requestMore (int n);

    SkinSearchSnapshot getSnapshot() const;

    int getGeneration() const;
    int getWantedCount() const noexcept { return wantedCount.load(); }

    /** Ordinary skins sampled by the current or last run. */
    int getSampleCount() const noexcept { return sampleCount.load(); }

    void run() override;

private:
    void publish (const std::vector<SkinSearchResult>& list, bool isDone, bool isWaiting, int runGeneration);

    juce::CriticalSection lock;
    TagBits query;
    juce::Colour accent { 0xff3d7bffu };
    std::vector<SkinSearchResult> published;
    bool done = false, waitingForMore = false;
    int generation = 0;

    std::atomic<int> wantedCount { firstWanted };
    std::atomic<int> sampleCount { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSSkinSearchEngine)
};
