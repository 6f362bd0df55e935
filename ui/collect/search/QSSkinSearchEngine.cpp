/*
 * Tests skins against a tag query on a low-priority thread and hands the matches over as locked
 * copies. A start stops the old run, resets the shared state and launches a new one, which builds
 * a private list and publishes it from time to time. The wanted count is the throttle: the run
 * pauses when it is reached and resumes when it is raised.
 */
#include "ui/collect/search/QSSkinSearchEngine.h"

#include "engine/dsp/SeededRandom.h"

QSSkinSearchEngine::QSSkinSearchEngine() : juce::Thread ("GLIMMERKNOLL skin search") {}

QSSkinSearchEngine::~QSSkinSearchEngine()
{
    stopThread (2000);
}

void QSSkinSearchEngine::startSearch (const TagBits& newQuery, juce::Colour accentColour)
{
    stopThread (1000);
    {
        const juce::ScopedLock sl (lock);
        query = newQuery;
        accent = accentColour;
        std::vector<SkinSearchResult>().swap (published);
        done = false;
        waitingForMore = false;
        // The new number makes publish() drop a list that belongs to an earlier run.
        ++generation;
    }
    wantedCount.exchange (firstWanted);
    if (! isThreadRunning())
        startThread (juce::Thread::Priority::low);
}

void QSSkinSearchEngine::requestMore (int n)
{
    n = juce::jmin (n, maxResults);
    int current = wantedCount.load();
    // A failed exchange reloads current, so the loop ends once the stored count is at least n.
    while (n > current)
    {
        if (wantedCount.compare_exchange_weak (current, n))
        {
            notify();
            return;
        }
    }
}

SkinSearchSnapshot QSSkinSearchEngine::getSnapshot() const
{
    const juce::ScopedLock sl (lock);
    return { published, done, waitingForMore };
}

int QSSkinSearchEngine::getGeneration() const
{
    const juce::ScopedLock sl (lock);
    return generation;
}

void QSSkinSearchEngine::publish (const std::vector<SkinSearchResult>& list, bool isDone, bool isWaiting,
                                  int runGeneration)
{
    const juce::ScopedLock sl (lock);
    if (generation != runGeneration)
        return;
    published = list;
    done = isDone;
    waitingForMore = isWaiting;
}

void QSSkinSearchEngine::run()
{
    TagBits q;
    juce::Colour colour;
    int runGeneration = 0;
    {
        const juce::ScopedLock sl (lock);
        q = query;
        colour = accent;
        runGeneration = generation;
    }
    sampleCount.store (0);

    std::vector<SkinSearchResult> list;
    const auto test = [&list, &q, colour] (int finish, std::int32_t value)
    {
        if (buildSkinTags (finish, value, colour, false).matches (q))
            list.push_back ({ finish, value });
    };

    for (int finish = 0; finish <= 20; ++finish)
        if (finish != 18)
            test (finish, 0);

    // Seeded from the clock on purpose: every search shows other representatives and other sampled skins.
    juce::Random random;
    const auto draw = [&random] { return (std::uint32_t) random.nextInt(); };
    // The top two bits of a finish 18 value pick its group: 01 here, 10 next, 11 for the
    // creatures, and 00 for the samples drawn below with w >> 2.
    test (18, (std::int32_t) (0x40000000u | (draw() >> 2)));
    test (18, (std::int32_t) (0x80000000u | (draw() >> 2)));

    for (int j = 0; j < 100 && ! threadShouldExit(); ++j)
        test (18, (std::int32_t) (0xC0000000u + (std::uint32_t) j));

    publish (list, false, false, runGeneration);

    std::uint32_t w = draw() | 1u;
    int samples = 0;
    while (! threadShouldExit() && samples < maxSamples)
    {
        const auto length = (int) list.size();
        if (length >= wantedCount.load())
        {
            publish (list, false, true, runGeneration);
            // requestMore() ends this wait early; otherwise the count is checked again after 120
            // ms.
            wait (120);
            continue;
        }

        w = nextChainRandom (w);
        const auto sample = (std::int32_t) (w >> 2);
        ++samples;
        sampleCount.store (samples, std::memory_order_relaxed);
        if (buildSkinTags (18, sample, colour, false).matches (q) && length < maxResults)
            list.push_back ({ 18, sample });

        if (samples % 1024 == 0)
            publish (list, false, false, runGeneration);
    }

    publish (list, true, false, runGeneration);
}
