#include <gtest/gtest.h>

#include "SearchTestSupport.h"
#include "skins/model/SkinModel.h"

#include <memory>

// The search thread: what it lists and in which order, its caps, when it waits and goes on, and how fast it stops.

namespace
{
using namespace searchtest;

const juce::Colour accent (0xff3d7bff);

bool sampling (const QSSkinSearchEngine& engine, int atLeast)
{
    return waitFor (engine, [&engine, atLeast] (const SkinSearchSnapshot&) { return engine.getSampleCount() >= atLeast; });
}

/** Whether the sample count stays put for a while (a run that waits samples nothing). */
bool staysStill (const QSSkinSearchEngine& engine)
{
    const auto before = engine.getSampleCount();
    juce::Thread::sleep (300);
    return engine.getSampleCount() == before && engine.getSnapshot().waitingForMore;
}
} // namespace

TEST (SkinSearchEngine, ResultsPackFinishLowAndValueHigh)
{
    const SkinSearchResult r { 18, -5 };
    EXPECT_EQ (r.packed(), (std::uint64_t) 0xFFFFFFFBu << 32 | 18u);
    EXPECT_EQ (SkinSearchResult::unpack (r.packed()), r);
    EXPECT_EQ (SkinSearchResult::unpack (SkinSearchResult { 7, (std::int32_t) 0xC0000063u }.packed()).value,
               (std::int32_t) 0xC0000063u);
}

TEST (SkinSearchEngine, EveryFixedCandidateInOrderThenWaiting)
{
    QSSkinSearchEngine engine;
    const auto idle = engine.getSnapshot();
    EXPECT_TRUE (idle.results.empty());
    EXPECT_FALSE (idle.done || idle.waitingForMore || engine.isThreadRunning());

    juce::int32 legendaryBefore = 0;
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE (run);
        engine.startSearch (TagBits(), accent);
        EXPECT_EQ (engine.getGeneration(), run + 1);
        ASSERT_TRUE (waitUntilWaiting (engine));
        const auto s = engine.getSnapshot();
        ASSERT_EQ (s.results.size(), 122u);
        EXPECT_FALSE (s.done);
        EXPECT_EQ (engine.getWantedCount(), 36);
        EXPECT_EQ (engine.getSampleCount(), 0);

        int finish = 0;
        for (size_t i = 0; i < 20; ++i, ++finish)
        {
            finish += finish == 18 ? 1 : 0;
            EXPECT_EQ (s.results[i], (SkinSearchResult { finish, 0 })) << i;
        }
        EXPECT_EQ (s.results[20].finish, 18);
        EXPECT_EQ (skinClassOf (s.results[20].value), SkinClass::legendary);
        EXPECT_EQ (s.results[21].finish, 18);
        EXPECT_EQ (skinClassOf (s.results[21].value), SkinClass::darkMatter);
        for (int j = 0; j < 100; ++j)
            EXPECT_EQ (s.results[22 + (size_t) j], (SkinSearchResult { 18, (std::int32_t) (0xC0000000u + (unsigned) j) }));

        // Seeded from the clock: another run draws another representative.
        if (run == 1)
            EXPECT_NE (s.results[20].value, legendaryBefore);
        legendaryBefore = s.results[20].value;
    }
}

TEST (SkinSearchEngine, NothingFoundAfterEverySample)
{
    QSSkinSearchEngine engine;
    engine.startSearch (impossibleQuery(), accent);
    ASSERT_TRUE (sampling (engine, 5000));
    const auto midway = engine.getSnapshot();
    EXPECT_TRUE (midway.results.empty());
    EXPECT_FALSE (midway.done || midway.waitingForMore);

    ASSERT_TRUE (waitUntilDone (engine));
    const auto s = engine.getSnapshot();
    EXPECT_TRUE (s.results.empty());
    EXPECT_FALSE (s.waitingForMore);
    EXPECT_EQ (engine.getSampleCount(), 4000000);
}

TEST (SkinSearchEngine, WantedCountsAndTheCap)
{
    QSSkinSearchEngine engine;
    engine.startSearch (TagBits(), accent);
    ASSERT_TRUE (waitUntilWaiting (engine));

    // Not above the wanted count: the run keeps waiting; above it but below what it holds: waits as well.
    for (int n : { 10, 36 })
    {
        engine.requestMore (n);
        EXPECT_EQ (engine.getWantedCount(), 36) << n;
    }
    EXPECT_TRUE (staysStill (engine));
    engine.requestMore (100);
    EXPECT_EQ (engine.getWantedCount(), 100);
    EXPECT_TRUE (staysStill (engine));
    EXPECT_EQ (engine.getSnapshot().results.size(), 122u);

    // Above what it holds: it samples up to exactly that many (every skin matches an empty query) and waits again.
    engine.requestMore (140);
    ASSERT_TRUE (waitFor (engine, [] (const SkinSearchSnapshot& s) { return s.waitingForMore && s.results.size() == 140u; }));
    EXPECT_EQ (engine.getSampleCount(), 18);
    const auto s = engine.getSnapshot();
    for (size_t i = 122; i < s.results.size(); ++i)
    {
        EXPECT_EQ (s.results[i].finish, 18);
        EXPECT_EQ (skinClassOf (s.results[i].value), SkinClass::ordinary);
    }

    // 900 at most, and there it waits for good.
    engine.requestMore (5000);
    EXPECT_EQ (engine.getWantedCount(), 900);
    ASSERT_TRUE (waitFor (engine, [] (const SkinSearchSnapshot& s) { return s.waitingForMore && s.results.size() == 900u; }));
    EXPECT_TRUE (staysStill (engine));
    EXPECT_EQ (engine.getSnapshot().results.size(), 900u);
    EXPECT_FALSE (engine.getSnapshot().done);

    // A new start begins again from 36 with an empty list.
    engine.startSearch (TagBits(), accent);
    EXPECT_EQ (engine.getWantedCount(), 36);
    ASSERT_TRUE (waitUntilWaiting (engine));
    EXPECT_EQ (engine.getSnapshot().results.size(), 122u);
}

TEST (SkinSearchEngine, StopsAtOnceInEveryPhase)
{
    struct Phase
    {
        const char* name;
        TagBits query;
        std::function<bool (QSSkinSearchEngine&)> reach;
    };
    const Phase phases[] = {
        { "fixed candidates", TagBits(), [] (QSSkinSearchEngine&) { return true; } },
        { "sampling", impossibleQuery(), [] (QSSkinSearchEngine& e) { return sampling (e, 20000); } },
        { "waiting", TagBits(), [] (QSSkinSearchEngine& e) { return waitUntilWaiting (e); } },
    };

    for (const auto& phase : phases)
    {
        SCOPED_TRACE (phase.name);

        {
            QSSkinSearchEngine engine;
            engine.startSearch (phase.query, accent);
            ASSERT_TRUE (phase.reach (engine));
            // Stopped mid-phase: the thread ends when asked and the snapshot says the run is over; the sample
            // count shows it did not run on to the end of its sampling.
            EXPECT_TRUE (engine.stopThread (10000));
            const auto s = engine.getSnapshot();
            EXPECT_TRUE (s.done);
            EXPECT_FALSE (s.waitingForMore);
            EXPECT_LT (engine.getSampleCount(), 4000000);
            // The classic finishes and the two representatives always run.
            if (phase.query.isEmpty())
                EXPECT_GE (s.results.size(), 22u);
        }

        // A restart stops the old run first; so does destruction.
        {
            QSSkinSearchEngine engine;
            engine.startSearch (phase.query, accent);
            ASSERT_TRUE (phase.reach (engine));
            engine.startSearch (impossibleQuery(), accent);
            EXPECT_FALSE (engine.getSnapshot().done) << "the new run is under way";
        }
        {
            auto engine = std::make_unique<QSSkinSearchEngine>();
            engine->startSearch (phase.query, accent);
            ASSERT_TRUE (phase.reach (*engine));
            engine.reset();
        }
    }
}

TEST (SkinSearchEngine, NoResultOfAnOlderSearchInANewerOne)
{
    QSSkinSearchEngine engine;
    for (int round = 0; round < 20; ++round)
    {
        engine.startSearch (TagBits(), accent);
        if (round % 2 == 0)
            ASSERT_TRUE (waitUntilWaiting (engine));
        engine.startSearch (impossibleQuery(), accent);
        EXPECT_TRUE (engine.getSnapshot().results.empty());
    }
    ASSERT_TRUE (sampling (engine, 50000));
    EXPECT_TRUE (engine.getSnapshot().results.empty());
    EXPECT_EQ (engine.getGeneration(), 40);
}

TEST (SkinSearchEngine, ClassicSeedsGrowWhileItSamples)
{
    // The settings store adds classic seeds on the message thread while the search decodes skins on its own.
    QSSkinSearchEngine engine;
    engine.startSearch (queryOf ({ "glossy" }), accent);
    std::vector<SkinSeed> seeds;
    for (int round = 0; round < 200; ++round)
    {
        seeds.clear();
        for (int k = 0; k < 8; ++k)
            seeds.push_back (0x3A5C0000 + round * 97 + k * 13);
        classicSeeds().addAll (seeds);
        engine.requestMore (36 + round * 4);
        juce::ignoreUnused (engine.getSnapshot());
        juce::Thread::sleep (1);
    }
    EXPECT_TRUE (classicSeeds().contains (0x3A5C0000 + 199 * 97 + 7 * 13));
    ASSERT_TRUE (waitFor (engine, [] (const SkinSearchSnapshot& s) { return s.results.size() > 36u; }));
    for (const auto& r : engine.getSnapshot().results)
        EXPECT_TRUE (buildSkinTags (r.finish, r.value, accent, false).bits.test (tagDictionary().indexOf ("glossy")));
}
