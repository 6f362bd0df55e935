#include "benchmarks/ChainCases.h"
#include "engine/ParameterIds.h"
#include "engine/dsp/CpuFeatures.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <cstring>

// The sound stays the sound: the first blocks of a few of the chain dump's settings, on both the AVX2 and the plain
// paths, against what the chain gave for them before its speed work (stored beside this test), within the
// comparison's limit of 90 dB below the signal. The reference was made with the Linux C library's maths.

#if defined (__GLIBC__)
namespace
{
constexpr int referenceBlocks = 8;

std::vector<float> readReference (const std::string& name)
{
    juce::MemoryBlock data;
    juce::File (GLIMMERKNOLL_CHAIN_REFERENCE_DIR).getChildFile (name + ".f32").loadFileAsData (data);
    std::vector<float> samples (data.getSize() / sizeof (float));
    std::memcpy (samples.data(), data.getData(), samples.size() * sizeof (float));
    return samples;
}
}

TEST (ChainAccuracy, AFewSettingsStayWithinTheComparisonLimitOnBothPaths)
{
    // The fresh state, the 8-bit lead preset (mu-law BITS), every stage on at 2x in era 1 (the console sampler and
    // codec), and a neutral era 8 at 4x with CLEAN (the antiderivative CRUNCH).
    const char* names[] = { "default", "preset19", "stages_era1_os1", "era8_acc0_os2_alias2" };
    const auto all = chainCases::cases();
    for (const char* name : names)
    {
        const auto found = std::find_if (all.begin(), all.end(), [name] (const chainCases::Case& c) { return c.name == name; });
        ASSERT_NE (found, all.end()) << name;
        const auto reference = readReference (name);
        ASSERT_EQ (reference.size(), (size_t) (referenceBlocks * found->frames * 2)) << name;

        std::vector<float> outputs[2];
        for (const bool avx2 : { true, false })
        {
            cpu::allowAvx2 (avx2);
            outputs[avx2 ? 0 : 1] = chainCases::run (*found, referenceBlocks);
            EXPECT_LE (chainCases::differenceDb (reference, outputs[avx2 ? 0 : 1]), -90.0) << name << (avx2 ? " (AVX2)" : " (plain)");
        }
        cpu::allowAvx2 (true);
        EXPECT_EQ (outputs[0], outputs[1]) << name << ": the AVX2 and plain paths differ";
    }
}

// Coefficients kept from one block to the next must follow a new sample rate: an instance that played at 96 kHz
// and is prepared again at 48 kHz sounds as one that played at 48 kHz before the same preparation. MEMORY and DISC
// stay at rest here: their clocks run on through a preparation, so the history would tell the two apart.
TEST (ChainAccuracy, PreparedAgainAtAnotherRateItSoundsAsIfItHadPlayedThere)
{
    auto none = [] (NewProjectAudioProcessor&, int) {};
    for (const int era : { 2, 6 })
    {
        const chainCases::Case steady { "steady", [era] (NewProjectAudioProcessor& p)
        {
            chainCases::resetParameters (p);
            chainCases::set (p, qsParamId::tone, 5000.0f); chainCases::set (p, qsParamId::verb, 0.5f);
            chainCases::set (p, qsParamId::mix, 1.0f); chainCases::set (p, qsParamId::era, (float) era);
            chainCases::set (p, qsParamId::limOn, 1.0f); chainCases::set (p, qsParamId::limCeil, -6.0f);
        }, none, 40, 512 };
        const auto sameRate = chainCases::run (steady, 40, 48000.0);
        const auto otherRate = chainCases::run (steady, 40, 96000.0);
        EXPECT_LE (chainCases::differenceDb (sameRate, otherRate), -90.0) << "era " << era;
    }
}

// The measure itself: identical is far below any limit, a change of a hundredth of the signal sits at -40 dB, and a
// NaN on the other side never passes.
TEST (ChainAccuracy, TheMeasureTellsDifferencesApart)
{
    std::vector<float> reference (1000), near (1000), broken (1000);
    for (size_t i = 0; i < reference.size(); ++i)
        reference[i] = near[i] = broken[i] = std::sin (0.01f * (float) i);
    EXPECT_LT (chainCases::differenceDb (reference, reference), -250.0);
    for (auto& v : near)
        v *= 1.01f;
    EXPECT_NEAR (chainCases::differenceDb (reference, near), -40.0, 0.1);
    broken[500] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE (chainCases::differenceDb (reference, broken) <= -90.0);
    EXPECT_FALSE (chainCases::differenceDb (reference, std::vector<float> (999)) <= -90.0);
}
#endif
