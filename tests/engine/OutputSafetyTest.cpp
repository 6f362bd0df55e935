/*
 * Each test builds its own ChainRig, sets it up before the first run and judges the returned
 * buffer by its peak and by whether every sample is finite. The limiter and soft clip tests start
 * from neutralWet to keep the other stages out of the way, while the rest use everyStageOn so that
 * a bad or oversized value has many stages to pass through. Two guard tests also arm the recorder
 * first, because they inspect the record buffer and the rings after the run. State carries over
 * between runs of one rig, and the hold and recovery checks depend on that.
 */
#include "engine/ChainRig.h"
#include "engine/ParameterIds.h"

// What leaves the chain: the limiter's ceiling holds, nothing passes full scale, and no NaN or infinity reaches the
// output, the recorder, the rumble feed or the SCREEN's rings.

using namespace chaintest;

namespace
{
constexpr double rate = 48000.0;

// The limiter is not set here, so a full-scale check after this call does not lean on a ceiling
// chosen by the test.
void everyStageOn (ChainRig& rig)
{
    rig.set (qsParamId::rate, 11025.0f);
    rig.set (qsParamId::bits, 6.0f);
    rig.set (qsParamId::crunch, 0.9f);
    rig.set (qsParamId::tone, 9000.0f);
    rig.set (qsParamId::verb, 0.8f);
    rig.set (qsParamId::memory, 0.7f);
    rig.set (qsParamId::disc, 0.8f);
    rig.set (qsParamId::mix, 1.0f);
    rig.set (qsParamId::era, 8.0f);
    rig.set (qsParamId::os, 2.0f);
    rig.set (qsParamId::alias, 2.0f);
    for (int band = 1; band <= 6; ++band)
        rig.set (qsParamId::eqGain[band - 1], 18.0f);
    rig.set (qsParamId::compOn, 1.0f);
    rig.set (qsParamId::compMode, 2.0f);
    rig.set (qsParamId::compAmt, 1.0f);
    rig.set (qsParamId::moWater, 0.6f);
    rig.set (qsParamId::moLoad, 0.3f);
    rig.set (qsParamId::glide, 1.0f);
    rig.set (qsParamId::glideY, 0.5f);
    // This switch is an atomic on the processor and not a parameter, so it is stored directly.
    rig.processor->glideSettings.enabled.store (true);
}

// The buffer is sized, cleared and rewound before the active flag goes up. Clearing matters
// because callers scan the whole buffer, including the tail that a shorter run never fills: 40000
// samples into 48000 leave 8000 zeros. Pass at least the length of the run that will be checked.
void startRecording (NewProjectAudioProcessor& p, int numSamples)
{
    p.recordBuffer.setSize (2, numSamples);
    p.recordBuffer.clear();
    p.recordPosition.store (0);
    p.recordingActive.store (true);
}

// Scans the rings from end to end whatever the write position, plus both level meters, so call it
// once a run has returned.
bool ringsFinite (const NewProjectAudioProcessor& p)
{
    return allFinite (p.analysisRingL.data(), (int) p.analysisRingL.size())
        && allFinite (p.analysisRingR.data(), (int) p.analysisRingR.size())
        && allFinite (p.scopeRingDry.data(), (int) p.scopeRingDry.size())
        && allFinite (p.scopeRingWet.data(), (int) p.scopeRingWet.size())
        && std::isfinite (p.inputLevel.load()) && std::isfinite (p.outputLevel.load());
}
}

TEST (OutputLimiter, HoldsItsCeilingWithNoOvershoot)
{
    for (const float ceiling : { -6.0f, -0.3f })
    {
        ChainRig rig;
        rig.neutralWet();
        rig.set (qsParamId::limOn, 1.0f);
        rig.set (qsParamId::limCeil, ceiling);
        const auto out = rig.run (sine (1000.0, 0.9, rate), 24000);
        // A ceiling of -6 dB is a gain of about 0.501, so the 0.9 sine needs roughly 5 dB of
        // reduction and the meter must show more than 3. At -0.3 dB the limit is about 0.966,
        // above the sine, so no reduction is demanded. The peak skips the first 4800 samples.
        const float limit = juce::Decibels::decibelsToGain (ceiling);
        EXPECT_LE (peakOf (out, 4800), limit) << ceiling << " dB";
        if (limit < 0.9f)
            EXPECT_GT (rig.processor->gainReductionDb.load(), 3.0f);
    }
}

TEST (OutputLimiter, KeepsItsCeilingWhileHoldLoops)
{
    ChainRig rig;
    rig.neutralWet();
    rig.set (qsParamId::limOn, 1.0f);
    rig.set (qsParamId::limCeil, -6.0f);
    rig.run (sine (200.0, 0.85, rate), 24000);

    // HOLD comes on only after 24000 samples have played, so there is material to loop. The peak
    // is then taken from sample 0, which covers the switch into the loop as well.
    rig.processor->loadScreenOn.store (true);
    const auto out = rig.run (sine (200.0, 0.85, rate), 24000);
    EXPECT_LE (peakOf (out), juce::Decibels::decibelsToGain (-6.0f));
    EXPECT_GT (peakOf (out), 0.3f); // the loop plays
}

TEST (OutputFullScale, SoftClipShapesTheTopAndNothingPassesOne)
{
    ChainRig rig;
    rig.neutralWet();
    rig.set (qsParamId::mixOn, 0.0f);
    // A steady 0.95 leaves as 0.9 + 0.1 tanh (0.5).
    const auto steady = rig.run ([] (int, juce::int64) { return 0.95f; }, 4800);
    // (0.95 - 0.9) / 0.1 gives the 0.5, and the result is about 0.9462.
    EXPECT_NEAR (steady.getSample (0, 4000), 0.9f + 0.1f * std::tanh (0.5f), 1.0e-5f);

    const auto loud = rig.run (sine (440.0, 1.5, rate), 24000);
    EXPECT_LE (peakOf (loud), 1.0f);
}

TEST (OutputFullScale, EveryStageAtItsExtremeStaysWithinFullScale)
{
    ChainRig rig;
    everyStageOn (rig);
    // A fixed seed keeps the noise repeatable. With it the input reaches up to about 2.3, well
    // over full scale.
    juce::Random random (7);
    const auto out = rig.run ([&] (int, juce::int64 i) { return 1.8f * std::sin (0.031f * (float) i) + (random.nextFloat() - 0.5f); },
                              96000, { 512, 37, 4096, 1 });
    EXPECT_TRUE (allFinite (out));
    EXPECT_LE (peakOf (out), 1.0f);
}

TEST (OutputGuard, NonFiniteInputReachesNothing)
{
    ChainRig rig;
    everyStageOn (rig);
    startRecording (*rig.processor, 48000);
    const float bad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity() };
    const auto out = rig.run ([&] (int ch, juce::int64 i)
                              {
                                  // The left channel goes bad at samples 3, 100, 197 and the right
                                  // one sample later, so the two are never bad together. Dividing
                                  // by 97 steps through the table: NaN at 3, plus infinity at 100,
                                  // minus infinity at 197.
                                  if (i % 97 == 3 + ch)
                                      return bad[(i / 97) % 3];
                                  return 0.5f * std::sin (0.02f * (float) i);
                              },
                              40000, { 512, 1, 100 });
    EXPECT_TRUE (allFinite (out));
    EXPECT_GT (peakOf (out), 0.01f); // the signal still plays: the bad samples count as 0
    EXPECT_TRUE (allFinite (rig.processor->recordBuffer));
    EXPECT_TRUE (ringsFinite (*rig.processor));
}

TEST (OutputGuard, HugeFiniteInputNeverTurnsNonFiniteDownstream)
{
    // Finite samples far beyond full scale overflow inside the filters; the guard silences those blocks.
    ChainRig rig;
    everyStageOn (rig);
    rig.processor->rumbleSource.store (0);
    startRecording (*rig.processor, 48000);
    // The largest float is about 3.4e38, so adding two of these samples with the same sign already
    // overflows. The sign flips every 256 samples.
    const auto out = rig.run ([] (int, juce::int64 i) { return (i / 256) % 2 == 0 ? 3.0e38f : -3.0e38f; }, 12000);
    EXPECT_TRUE (allFinite (out));
    EXPECT_LE (peakOf (out), 1.0f);
    EXPECT_TRUE (allFinite (rig.processor->recordBuffer));
    EXPECT_TRUE (ringsFinite (*rig.processor));

    // And the chain recovers once the input is sane again.
    const auto after = rig.run (sine (300.0, 0.5, rate), 48000);
    EXPECT_TRUE (allFinite (after));
    // Only the second half is measured, which leaves the chain 24000 samples to recover.
    EXPECT_GT (peakOf (after, 24000), 0.05f);
}

TEST (OutputGuard, NonFiniteParameterValuesFromAHostAreIgnored)
{
    ChainRig rig;
    everyStageOn (rig);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The NaN is stored straight in the raw value the engine reads, bypassing the parameter
    // object's own range handling.
    for (const char* id : { qsParamId::rate, qsParamId::bits, qsParamId::crunch, qsParamId::tone, qsParamId::verb,
                            qsParamId::memory, qsParamId::disc, qsParamId::mix, qsParamId::glide, qsParamId::glideY,
                            qsParamId::moWater, qsParamId::limCeil, qsParamId::compAmt, qsParamId::eqGain[2],
                            qsParamId::eqFrequency[2], qsParamId::memHz, qsParamId::discHz, qsParamId::perfX })
        rig.processor->parameters.getRawParameterValue (id)->store (nan);
    const auto out = rig.run (sine (440.0, 0.5, rate), 24000);
    EXPECT_TRUE (allFinite (out));
    // A muted output would be finite too, so this asks for audible signal as well.
    EXPECT_GT (peakOf (out, 12000), 0.01f);
}
