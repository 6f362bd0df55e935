/*
 * Checks the curves that guideWave returns for a kind and its parameters, sampled over x from 0 to
 * 1. One table pins single points against their formulas. The other tests look at whole curves,
 * partly through levelsOf, which gathers distinct values, and peakOf, which finds the largest
 * magnitude. They cover the number of flat steps, the height under drive, and when a curve must
 * match its clean partner or itself one period later.
 */
#include <gtest/gtest.h>

#include "ui/editor/GuideWave.h"

#include <cmath>
#include <set>

namespace
{
using K = GuideWaveKind;

// Samples 241 points, both ends included. Exact float comparison is enough because a quantised
// curve repeats the same bits along a flat step.
std::set<float> levelsOf (const std::function<float (float)>& f)
{
    std::set<float> seen;
    for (int i = 0; i <= 240; ++i)
        seen.insert (f ((float) i / 240.0f));
    return seen;
}

// The grid is ten times finer than in levelsOf, so a sample lands close enough to a crest for the
// callers' 0.001 tolerance.
float peakOf (const std::function<float (float)>& f)
{
    float peak = 0.0f;
    for (int i = 0; i <= 2400; ++i)
        peak = std::max (peak, std::abs (f ((float) i / 2400.0f)));
    return peak;
}
} // namespace

TEST (GuideWave, ValuesAtChosenPoints)
{
    struct Row { K kind; GuideWaveParams p; float x, want; };
    GuideWaveParams phase;
    phase.phase = 0.5f;
    GuideWaveParams held6;
    held6.steps = 6;
    GuideWaveParams bits4;
    bits4.levels = 4.0f;
    GuideWaveParams memory;
    memory.time = 1.0f;
    // In the bitsStepped row 4 sin (0.9) = 3.13 rounds to 3, giving 0.75. In movingStepped the
    // phase comes off before rounding: 1.4 - 0.5 = 0.9, and 3 sin (0.9) = 2.35 rounds to 2, giving
    // 0.533.
    const Row rows[] = {
        { K::rateClean, phase, 0.25f, std::sin (3.0f + 0.5f) },
        { K::rateHeld, held6, 0.25f, std::sin (12.0f * 1.0f / 6.0f) },       // floor (1.5) = 1
        { K::bitsClean, {}, 0.1f, std::sin (0.9f) },
        { K::bitsStepped, bits4, 0.1f, std::round (4.0f * std::sin (0.9f)) / 4.0f },
        { K::crunchClean, {}, 0.1f, 0.8f * std::sin (1.6f) },
        { K::memory, memory, 0.2f,
          std::sin ((1.0f + 0.08f * std::sin (1.5f + 1.2f)) * 6.0f) * (0.55f + 0.45f * std::sin (0.6f - 0.8f)) },
        { K::mixDry, {}, 0.1f, 0.8f * std::sin (1.4f) },
        { K::mixWet, {}, 0.1f, 0.8f * std::round (3.0f * std::sin (1.7f)) / 3.0f },
        { K::stickClean, {}, 0.1f, 0.8f * std::sin (2.0f) },
        { K::recordedHit, {}, 0.05f, std::exp (-0.1f) * std::sin (2.0f) },
        { K::movingClean, phase, 0.1f, 0.8f * std::sin (1.4f - 0.5f) },
        { K::movingWet, phase, 0.1f, 0.8f * std::round (3.0f * std::sin (1.7f - 0.5f)) / 3.0f },
        { K::movingStepped, phase, 0.1f, 0.8f * std::round (3.0f * std::sin (0.9f)) / 3.0f },
    };
    for (const auto& r : rows)
        EXPECT_NEAR (guideWave (r.kind, r.p) (r.x), r.want, 1.0e-6f) << "wave " << (int) r.kind;
}

TEST (GuideWave, StepsLevelsAndDrive)
{
    GuideWaveParams q;
    q.steps = 6;
    EXPECT_EQ (levelsOf (guideWave (K::rateHeld, q)).size(), 7u) << "six flat steps (and the last point)";
    q.steps = 46;
    // Holding delays x by less than 1/46 and the slope of sin (12x) is at most 12, so the gap
    // stays under 12 / 46 = 0.261.
    const auto held = guideWave (K::rateHeld, q), clean = guideWave (K::rateClean, {});
    for (int i = 0; i <= 240; ++i)
        ASSERT_NEAR (held ((float) i / 240.0f), clean ((float) i / 240.0f), 0.27f);

    q.levels = 1.0f;
    for (float v : levelsOf (guideWave (K::bitsStepped, q)))
        EXPECT_TRUE (v == -1.0f || v == 0.0f || v == 1.0f) << v;

    auto crunch = [] (float d)
    {
        GuideWaveParams c;
        c.drive = d;
        return guideWave (K::crunchDriven, c);
    };
    // The normalisation by tanh (c) keeps d = 0.5 at 0.8; at d = 0 the peak is 0.8 tanh (0.8) / tanh (1).
    EXPECT_NEAR (peakOf (crunch (0.0f)), 0.8f * std::tanh (0.8f) / std::tanh (1.0f), 1.0e-3f);
    EXPECT_NEAR (peakOf (crunch (0.5f)), 0.8f * std::tanh (4.8f) / std::tanh (6.0f), 1.0e-3f);
    EXPECT_GT (levelsOf (crunch (0.5f)).size(), 30u) << "no level steps at half drive";
    EXPECT_LE (levelsOf (crunch (1.0f)).size(), 7u) << "3 levels a side at full drive";
}

TEST (GuideWave, StickCornersAndPeriodicPhase)
{
    const auto clean = guideWave (K::stickClean, {});
    for (int corner = 0; corner < 4; ++corner)
    {
        GuideWaveParams q;
        q.corner = corner;
        // So small an amount must leave the wave bit for bit clean, whatever the phase.
        q.amount = 0.029f;
        q.phase = 1.3f;
        const auto w = guideWave (K::stickCorner, q);
        for (int i = 0; i <= 240; ++i)
            ASSERT_EQ (w ((float) i / 240.0f), clean ((float) i / 240.0f)) << "corner " << corner;
        q.amount = 1.0f;
        const auto full = guideWave (K::stickCorner, q);
        int differs = 0;
        for (int i = 0; i <= 240; ++i)
            differs += std::abs (full ((float) i / 240.0f) - clean ((float) i / 240.0f)) > 1.0e-3f ? 1 : 0;
        EXPECT_GT (differs, 40) << "corner " << corner << " changes the wave at full amount";
    }
    GuideWaveParams filter;
    filter.corner = 3;
    filter.amount = 1.0f;
    // With these settings 0.8 sin (1) = 0.673 comes down to 0.303.
    EXPECT_NEAR (guideWave (K::stickCorner, filter) (0.05f), 0.45f * clean (0.05f), 1.0e-6f);

    for (auto kind : { K::movingClean, K::movingWet, K::movingStepped })
    {
        GuideWaveParams a, b;
        a.phase = 0.7f;
        // Adding two pi in float is not exact, which can tip a rounding to the next level. One
        // level is 0.8 / 3 = 0.267, so the 0.34 below allows one step but not two.
        b.phase = 0.7f + 2.0f * 3.14159265f;
        const auto wa = guideWave (kind, a), wb = guideWave (kind, b);
        for (int i = 0; i <= 240; i += 7)
            ASSERT_NEAR (wa ((float) i / 240.0f), wb ((float) i / 240.0f), 0.34f) << "wave " << (int) kind;
    }
}
