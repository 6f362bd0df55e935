#include <gtest/gtest.h>

#include "engine/EraColourStage.h"
#include "engine/dsp/CpuFeatures.h"
#include "support/Signals.h"

#include <string>
#include <vector>

namespace
{
constexpr double rate = 48000.0;

struct Setting
{
    int era;
    bool accurate;
    bool stereo;
};

// Runs a stage over the noise in blocks of the given lengths (repeated until the input is used up).
struct ColourRun
{
    signals::Samples left, right;
    juce::uint32 seed = 11;

    ColourRun (const Setting& s, const std::vector<int>& blocks, int total)
        : left (signals::noise (total, 0.8f, 31)), right (signals::noise (total, 0.5f, 32))
    {
        EraColourStage stage;
        stage.prepare (rate);
        stage.setEra (s.era);
        stage.setSeed (5);
        int start = 0;
        for (size_t b = 0; start < total; ++b)
        {
            const int n = std::min (blocks[b % blocks.size()], total - start);
            float* channels[2] = { left.data() + start, right.data() + start };
            stage.process (channels, s.stereo ? 2 : 1, n, s.era, s.accurate, false, seed);
            start += n;
        }
    }
};

std::vector<Setting> allSettings()
{
    std::vector<Setting> settings;
    for (int era = 1; era <= 8; ++era)
        for (bool accurate : { false, true })
            for (bool stereo : { true, false })
                settings.push_back ({ era, accurate, stereo });
    return settings;
}

std::string describe (const Setting& s)
{
    return "era " + std::to_string (s.era) + (s.accurate ? " accurate" : "") + (s.stereo ? " stereo" : " mono");
}

void expectSameRun (const ColourRun& a, const ColourRun& b, const Setting& s)
{
    SCOPED_TRACE (describe (s));
    ASSERT_EQ (a.seed, b.seed);
    for (size_t i = 0; i < a.left.size(); ++i)
    {
        ASSERT_EQ (a.left[i], b.left[i]) << "left sample " << i;
        if (s.stereo)
            ASSERT_EQ (a.right[i], b.right[i]) << "right sample " << i;
    }
}
}

// The stage works in chunks and the block coders in blocks of their own: where a host block starts or ends must not
// change a single sample.
TEST (EraColourStage, HostBlockLengthsDoNotChangeTheOutput)
{
    constexpr int total = 4096;
    for (const auto& s : allSettings())
    {
        const ColourRun whole (s, { 512 }, total);
        const ColourRun pieces (s, { 1, 37, 64, 100, 3, 200, 129, 63 }, total);
        expectSameRun (whole, pieces, s);
    }
}

TEST (EraColourStage, WidePathSoundsLikeTheBaseline)
{
    constexpr int total = 3000;
    for (const auto& s : allSettings())
    {
        cpu::allowAvx2 (false);
        const ColourRun baseline (s, { 512, 77 }, total);
        cpu::allowAvx2 (true);
        const ColourRun wide (s, { 512, 77 }, total);
        expectSameRun (baseline, wide, s);
    }
    cpu::allowAvx2 (true);
}

// Past several turns of the shimmer lines (their write position and both taps wrap) and the side line, in odd host
// blocks: the wide path's tap positions must match the baseline's everywhere.
TEST (EraColourStage, WidePathMatchesTheBaselineAcrossLineWraps)
{
    constexpr int total = 20000; // the shimmer lines hold 4800 samples at this rate
    const Setting settings[] = { { 4, true, true }, { 4, false, true }, { 5, false, true }, { 5, false, false },
                                 { 4, true, false } };
    for (const auto& s : settings)
    {
        cpu::allowAvx2 (false);
        const ColourRun baseline (s, { 511, 64, 3, 1000 }, total);
        cpu::allowAvx2 (true);
        const ColourRun wide (s, { 511, 64, 3, 1000 }, total);
        expectSameRun (baseline, wide, s);
    }
    cpu::allowAvx2 (true);
}

// The shimmer's sweep is worked out a chunk at a time, in a different way where a chunk stays within one power-of-two
// range of the phase: over many turns of the sweep, where the host blocks (and so the chunks) start must still not
// change a sample.
TEST (EraColourStage, HostBlockLengthsDoNotChangeTheShimmerOverManyTurns)
{
    constexpr int total = 30000;
    const Setting settings[] = { { 4, false, true }, { 5, false, true }, { 5, false, false } };
    for (const auto& s : settings)
    {
        const ColourRun whole (s, { 512 }, total);
        const ColourRun pieces (s, { 1, 37, 64, 100, 3, 200, 129, 63 }, total);
        expectSameRun (whole, pieces, s);
    }
}
