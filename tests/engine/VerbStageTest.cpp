#include <gtest/gtest.h>

#include "engine/VerbStage.h"
#include "engine/dsp/CpuFeatures.h"

#include <cstring>
#include <vector>

namespace
{
constexpr double rate = 48000.0;
constexpr int maxBlock = 1024;

struct Case
{
    const char* name;
    int era;
    std::vector<int> blocks; // lengths of the successive blocks, cycled
    std::vector<float> verbs; // the VERB value of the successive blocks, cycled
    float preDelayMs = -1.0f; // at or above 0: this pre-delay whatever the VERB value, in place of the era's
};

void PrintTo (const Case& c, std::ostream* os) { *os << c.name; }

// Noise with a few loud bursts, so that the tail filters and the combs see steps as well as a steady signal.
std::vector<float> testSignal (int length, juce::uint32 seed)
{
    juce::Random random ((juce::int64) seed);
    std::vector<float> samples ((size_t) length);
    for (int i = 0; i < length; ++i)
        samples[(size_t) i] = ((i / 700) % 3 == 0 ? 0.9f : 0.2f) * (2.0f * random.nextFloat() - 1.0f);
    return samples;
}

// The stage's stereo output for the case's blocks, with the wide paths allowed or not.
std::vector<float> render (const Case& c, bool wide, int total)
{
    cpu::allowAvx2 (wide);
    VerbStage stage;
    stage.prepare (rate, maxBlock);
    auto room = roomForEra (c.era);
    if (c.preDelayMs >= 0.0f)
    {
        room.preDelayMs = c.preDelayMs;
        room.preDelayScaleMs = 0.0f;
    }
    std::vector<float> left = testSignal (total, 1), right = testSignal (total, 2);
    size_t block = 0;
    for (int start = 0; start < total; ++block)
    {
        const int n = std::min (c.blocks[block % c.blocks.size()], total - start);
        float* channels[2] = { left.data() + start, right.data() + start };
        stage.process (channels, 2, n, c.verbs[block % c.verbs.size()], false, room, false);
        start += n;
    }
    cpu::allowAvx2 (true);
    left.insert (left.end(), right.begin(), right.end());
    return left;
}

class VerbStageStereo : public ::testing::TestWithParam<Case> {};
}

// The eight-wide combs and the four-wide ones give the same samples, bit for bit, over blocks whose lengths
// leave every kind of remainder, while the amount glides.
TEST_P (VerbStageStereo, WidePathMatchesTheBaselineBitForBit)
{
    const auto& c = GetParam();
    constexpr int total = 6000;
    const auto baseline = render (c, false, total);
    const auto wide = render (c, true, total);
    ASSERT_EQ (baseline.size(), wide.size());
    EXPECT_EQ (0, std::memcmp (baseline.data(), wide.data(), sizeof (float) * baseline.size()));

    // The room is there: the output is not the input.
    const auto dry = testSignal (total, 1);
    double difference = 0.0;
    for (int i = 0; i < total; ++i)
        difference += std::abs (baseline[(size_t) i] - dry[(size_t) i]);
    EXPECT_GT (difference, 1.0);
}

// How the host cuts the signal into blocks changes nothing: the pre-delay, the tail filters, the reverb's lines and
// the glides carry over from block to block exactly.
TEST_P (VerbStageStereo, BlockLengthsDoNotChangeTheOutput)
{
    auto c = GetParam();
    c.verbs = { c.verbs.front() }; // one value for every block, so that only the cuts differ
    constexpr int total = 6000;
    auto whole = c;
    whole.blocks = { 512 };
    for (const bool wide : { false, true })
    {
        const auto cut = render (c, wide, total);
        const auto reference = render (whole, wide, total);
        EXPECT_EQ (0, std::memcmp (cut.data(), reference.data(), sizeof (float) * cut.size())) << "wide " << wide;
    }
}

INSTANTIATE_TEST_SUITE_P (
    RoomsAndBlocks, VerbStageStereo,
    ::testing::Values (Case { "era1_odd_blocks", 1, { 1, 7, 129, 512, 333, 8, 1000 }, { 0.5f, 0.9f, 0.2f } },
                       Case { "era2_short_blocks", 2, { 3, 4, 5, 16, 31 }, { 1.0f, 0.05f } },
                       Case { "era4_long_blocks", 4, { 1024, 997, 64 }, { 0.7f, 0.3f } },
                       Case { "era0_mixed", 0, { 128, 127, 9, 600 }, { 0.4f, 0.8f } },
                       // A pre-delay of 3791.52 samples in a line of 3844: chunks around 52 samples are the longest
                       // whose reads cannot meet their own writes, so the cuts take both ways through the line.
                       Case { "era2_longest_predelay", 2, { 1, 7, 51, 52, 53, 54, 45, 33 }, { 0.6f, 0.1f }, 78.99f }),
    [] (const ::testing::TestParamInfo<Case>& info) { return std::string (info.param.name); });

// A mono stretch long enough for every line to wrap, then stereo: the reverb's lines carry over from the mono
// blocks, and the host's cuts of the stereo blocks still change nothing.
TEST (VerbStageChannels, StereoAfterMonoDoesNotDependOnTheCuts)
{
    constexpr int monoLength = 5000, total = 6000;
    const auto room = roomForEra (2); // the framework reverb's room, not the chip reverb
    auto renderCut = [&] (const std::vector<int>& blocks, bool wide)
    {
        cpu::allowAvx2 (wide);
        VerbStage stage;
        stage.prepare (rate, maxBlock);
        std::vector<float> mono = testSignal (monoLength, 3);
        for (int start = 0; start < monoLength; start += 500)
        {
            float* channels[1] = { mono.data() + start };
            stage.process (channels, 1, 500, 0.8f, false, room, false);
        }
        std::vector<float> left = testSignal (total, 1), right = testSignal (total, 2);
        size_t block = 0;
        for (int start = 0; start < total; ++block)
        {
            const int n = std::min (blocks[block % blocks.size()], total - start);
            float* channels[2] = { left.data() + start, right.data() + start };
            stage.process (channels, 2, n, 0.8f, false, room, false);
            start += n;
        }
        cpu::allowAvx2 (true);
        left.insert (left.end(), right.begin(), right.end());
        return left;
    };

    for (const bool wide : { false, true })
    {
        const auto whole = renderCut ({ 512 }, wide);
        for (const auto& blocks : { std::vector<int> { 1, 7, 129, 333 }, std::vector<int> { 100, 61 } })
        {
            const auto cut = renderCut (blocks, wide);
            EXPECT_EQ (0, std::memcmp (cut.data(), whole.data(), sizeof (float) * cut.size()))
                << "wide " << wide << ", first block " << blocks.front();
        }
    }
}

// One channel through the framework reverb's room: the pre-delay with its glide, the tail filters, the framework's
// own reverb and the mix, written out sample by sample, agree with the stage bit for bit, whatever the cuts.
TEST (VerbStageChannels, MonoMatchesTheFrameworkReverbBehindThePreDelay)
{
    constexpr int total = 9000;
    const std::vector<int> cuts = { 1, 63, 64, 65, 512, 2000, 17 };
    const std::vector<float> verbs = { 0.8f, 0.3f, 1.0f };
    bool stepped = false; // a room whose return is rounded to steps was among them
    for (int era = 0; era <= 8; ++era)
    {
        const auto room = roomForEra (era);
        if (room.chipVerb)
            continue;

        VerbStage stage;
        stage.prepare (rate, maxBlock);
        std::vector<float> out = testSignal (total, 4);
        size_t block = 0;
        for (int start = 0; start < total; ++block)
        {
            const int n = std::min (cuts[block % cuts.size()], total - start);
            float* channels[1] = { out.data() + start };
            stage.process (channels, 1, n, verbs[block % verbs.size()], false, room, false);
            start += n;
        }

        juce::Reverb reverb;
        reverb.setSampleRate (rate);
        const int length = static_cast<int> (0.08 * rate) + 4;
        std::vector<float> line ((size_t) length, 0.0f);
        juce::SmoothedValue<float> amount;
        amount.reset (rate, 0.05);
        amount.setCurrentAndTargetValue (0.0f);
        const auto glide = static_cast<float> (1.0 - std::exp (-1.0 / (0.05 * rate)));
        const auto pole = static_cast<float> (std::exp (-juce::MathConstants<double>::twoPi * room.tailHighPassHz / rate));
        const auto lowPass = static_cast<float> (1.0 - std::exp (-juce::MathConstants<double>::twoPi
                                                                  * std::min ((double) room.tailLowPassHz, 0.45 * rate) / rate));
        float preDelay = -1.0f, previousInput = 0.0f, highPass = 0.0f, low = 0.0f;
        int w = 0;
        std::vector<float> expected = testSignal (total, 4);
        block = 0;
        for (int start = 0; start < total; ++block)
        {
            const int n = std::min (cuts[block % cuts.size()], total - start);
            const float a = verbs[block % verbs.size()];
            amount.setTargetValue (a);
            juce::Reverb::Parameters p;
            p.roomSize = juce::jlimit (0.0f, 0.98f, room.roomBase + room.roomScale * a);
            p.damping = room.damping;
            p.wetLevel = 1.0f;
            p.dryLevel = 0.0f;
            p.width = room.width;
            reverb.setParameters (p);
            const auto target = static_cast<float> (juce::jlimit (1.0, (double) length - 2.0,
                                                                   (room.preDelayMs + room.preDelayScaleMs * a) * rate / 1000.0));
            if (preDelay < 0.0f)
                preDelay = target;
            std::vector<float> wet ((size_t) n);
            for (int k = 0; k < n; ++k)
            {
                preDelay += (target - preDelay) * glide;
                float position = static_cast<float> (w) - preDelay;
                if (position < 0.0f)
                    position += static_cast<float> (length);
                const float floorPosition = std::floor (position);
                int i0 = static_cast<int> (floorPosition);
                if (i0 >= length)
                    i0 -= length;
                const int i1 = i0 + 1 < length ? i0 + 1 : 0;
                line[(size_t) w] = expected[(size_t) (start + k)];
                const float v = line[(size_t) i0] + (line[(size_t) i1] - line[(size_t) i0]) * (position - floorPosition);
                highPass = (v + highPass - previousInput) * pole;
                previousInput = v;
                low += (highPass - low) * lowPass;
                wet[(size_t) k] = low;
                if (++w >= length)
                    w = 0;
            }
            reverb.processMono (wet.data(), n);
            for (int k = 0; k < n; ++k)
            {
                const float next = amount.getNextValue();
                const float w0 = wet[(size_t) k];
                const float r = room.tailLevels > 0.0f ? roundHalfAway (room.tailLevels * w0) / room.tailLevels : w0;
                auto& x = expected[(size_t) (start + k)];
                x = x * (1.0f - 0.3f * next) + r * (room.wetGain * next);
            }
            start += n;
        }
        stepped = stepped || room.tailLevels > 0.0f;
        EXPECT_EQ (0, std::memcmp (out.data(), expected.data(), sizeof (float) * (size_t) total)) << "era " << era;
    }
    EXPECT_TRUE (stepped);
}
