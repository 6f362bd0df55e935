/*
 * Checks the ADPCM block coder and the CodecVoice around it, from exact silence to bit-exact
 * agreement between coding paths. Most Adpcm tests fill a voice's inputBlock, set the decoder
 * history s1 and s2, encode, and then look at decodedBlock and the choice of predictor and shift.
 * The CodecVoice tests push single samples through process instead. Encoding moves the history on,
 * so a test that needs a reference copies the voice before it encodes and runs runAdpcmBlock on
 * the copy.
 */
#include <gtest/gtest.h>

#include "engine/dsp/CodecVoice.h"
#include "support/Signals.h"

#include <cmath>
#include <cstring>

namespace
{
// Maps a float sample of 1.0 to the decoder's scale. The history s1 and s2 stays in that larger
// scale, while inputBlock and decodedBlock hold values divided by it.
constexpr double fullScale = 32767.0;

// Copies one block and leaves the history alone, so successive calls code a continuous signal. The
// caller must make sure that x holds a whole block from offset on.
void fillBlock (CodecVoice& voice, const signals::Samples& x, size_t offset)
{
    for (int k = 0; k < CodecVoice::blockLength; ++k)
        voice.inputBlock[(size_t) k] = x[offset + (size_t) k];
}
}

TEST (Adpcm, SilenceFromSilenceStaysExactSilence)
{
    CodecVoice voice;
    voice.reset();
    const auto choice = encodeAdpcmBlock (voice, false);
    EXPECT_EQ (choice.predictor, 0);
    // Shift 12 is the finest step, one unit of the decoder's scale; shift 0 is the coarsest.
    // Silence must settle on the plain predictor with the finest step.
    EXPECT_EQ (choice.shift, 12);
    for (float v : voice.decodedBlock)
        EXPECT_EQ (v, 0.0f);

    signals::Samples out;
    // Repeats the check through process, where resampling and smoothing must not add anything to
    // the silence either.
    for (int i = 0; i < 2000; ++i)
        out.push_back (voice.process (0.0f, 0.5, 0.3f, true, false, true));
    EXPECT_EQ (signals::peak (out), 0.0);
}

TEST (Adpcm, FullScaleSquareSurvivesWithoutOverflow)
{
    CodecVoice voice;
    voice.reset();
    // The period is 32 samples, so the signal jumps over the full range every 16.
    const auto square = signals::square (1500.0, 48000.0, CodecVoice::blockLength * 40, 1.0f);

    int signMatches = 0, counted = 0;
    for (size_t block = 0; block < 40; ++block)
    {
        fillBlock (voice, square, block * CodecVoice::blockLength);
        const auto choice = encodeAdpcmBlock (voice, false);
        // Only the first block starts from a silent history; later ones inherit what the decoder
        // has reached, so their shift is left open.
        if (block == 0)
            EXPECT_EQ (choice.shift, 0) << "a full-scale edge from silence needs the largest step";

        for (int k = 0; k < CodecVoice::blockLength; ++k)
        {
            const float decoded = voice.decodedBlock[(size_t) k];
            ASSERT_TRUE (std::isfinite (decoded));
            // The negative end of the 16-bit range is one unit larger than the positive end, so
            // the limit is 32768 / 32767, just above 1.
            ASSERT_LE (std::abs (decoded), 32768.0 / fullScale);
            // A decoded zero counts as not positive, so it matches the negative half of the
            // square.
            signMatches += (decoded > 0.0f) == (voice.inputBlock[(size_t) k] > 0.0f);
            ++counted;
        }
        EXPECT_LE (std::abs (voice.s1), 32768.0);
        EXPECT_LE (std::abs (voice.s2), 32768.0);
    }
    EXPECT_GT (signMatches, counted * 9 / 10);
}

// A block that follows a predictor's own recurrence leaves that predictor almost no residual, so
// the encoder should prefer it to the others.
TEST (Adpcm, EveryPredictorIsChosenForTheSignalItPredicts)
{
    for (int p = 0; p < static_cast<int> (adpcmPredictors.size()); ++p)
    {
        SCOPED_TRACE (p);
        CodecVoice voice;
        voice.reset();
        const auto& c = adpcmPredictors[(size_t) p];

        // Build the block with the predictor's own recurrence (white noise for the plain predictor 0),
        // starting from a history that the decoder already holds.
        const auto noise = signals::noise (CodecVoice::blockLength, 0.6f, 11);
        double x2 = 21000.0, x1 = 20000.0;
        // The decoder must hold the values the recurrence starts from, with s1 the newer one;
        // otherwise the first samples would leave a residual for the right predictor too. For
        // predictor 1, 0.9375 * 20000 gives 18750 as the first sample.
        voice.s2 = x2;
        voice.s1 = x1;
        for (int k = 0; k < CodecVoice::blockLength; ++k)
        {
            const double x = p == 0 ? noise[(size_t) k] * fullScale : c.c1 * x1 + c.c2 * x2;
            voice.inputBlock[(size_t) k] = static_cast<float> (x / fullScale);
            // The older value has to take over x1 before x1 is replaced.
            x2 = x1;
            x1 = x;
        }

        EXPECT_EQ (encodeAdpcmBlock (voice, false).predictor, p);
    }
}

// Both voices start alike and get the same block, so they make the same choice and differ only by
// the half flag. An input of 0.6 that decodes to 0.5 must come out as 0.55.
TEST (Adpcm, HalfStrengthIsTheMeanOfInputAndCodec)
{
    CodecVoice full, half;
    full.reset();
    half.reset();
    const auto tone = signals::sine (700.0, 32000.0, CodecVoice::blockLength, 0.7f);
    fillBlock (full, tone, 0);
    fillBlock (half, tone, 0);
    encodeAdpcmBlock (full, false);
    encodeAdpcmBlock (half, true);
    for (int k = 0; k < CodecVoice::blockLength; ++k)
        EXPECT_FLOAT_EQ (half.decodedBlock[(size_t) k], 0.5f * (tone[(size_t) k] + full.decodedBlock[(size_t) k]));
}

// With a step of 1 each call takes a new console sample, and a smoothing of 1 leaves it
// unfiltered, so the output is the previous input and the first output is zero.
TEST (CodecVoice, FullRateStepDelaysByOneConsoleSample)
{
    CodecVoice voice;
    voice.reset();
    const auto noise = signals::noise (500, 0.8f);
    for (size_t i = 0; i < noise.size(); ++i)
    {
        const float y = voice.process (noise[i], 1.0, 1.0f, false, false, false);
        ASSERT_NEAR (y, i == 0 ? 0.0f : noise[i - 1], 1.0e-6f) << i;
    }
}

TEST (CodecVoice, HalfRateStepHoldsAndInterpolatesBetweenConsoleSamples)
{
    CodecVoice voice;
    voice.reset();
    // A ramp at half rate: every second call takes a console sample, the calls between land halfway.
    signals::Samples out;
    for (int i = 0; i < 40; ++i)
        out.push_back (voice.process (static_cast<float> (i), 0.5, 1.0f, false, false, false));
    // Skips the first outputs, where the ramp has just begun, and ends at 37 so that i + 2 stays
    // within the 40 outputs.
    for (int i = 7; i < 38; i += 2)
        EXPECT_FLOAT_EQ (out[(size_t) i + 1], 0.5f * (out[(size_t) i] + out[(size_t) i + 2])) << i;
}

TEST (CodecVoice, CodecRoundTripIsOneBlockLateAndClean)
{
    CodecVoice voice;
    voice.reset();
    constexpr double rate = 32000.0;
    const auto tone = signals::sine (440.0, rate, 16000, 0.5f);
    signals::Samples out;
    for (float x : tone)
        out.push_back (voice.process (x, 1.0, 1.0f, true, false, false));

    // One sample of hold plus one ADPCM block.
    const size_t delay = 1 + CodecVoice::blockLength;
    signals::Samples error;
    // Starts well after the delay, so that i - delay is a valid index and the start-up is left
    // out. The tone's level below is measured from the same sample on.
    for (size_t i = 4000; i < out.size(); ++i)
        error.push_back (out[i] - tone[i - delay]);
    // An error 30 dB below the tone is about 3 % of its amplitude.
    EXPECT_LT (signals::rmsDb (error) - signals::rmsDb (tone, 4000), -30.0);
}

TEST (Adpcm, EncodedBlocksAreTheChosenTrialAndPairsEncodeAsSingles)
{
    // Signals of every scale the shifts cover, from a decoder history that predicts them well or badly: each
    // encoded block must be exactly what runAdpcmBlock gives for the chosen predictor and shift, and two voices
    // encoded together exactly what each gives alone.
    struct Kind
    {
        float amplitude;
        double frequency; // 0: noise
        double history;
    };
    const Kind kinds[] = { { 1.0f, 0.0, 0.0 },      { 0.3f, 0.0, 9000.0 }, { 0.01f, 0.0, -20.0 }, { 2.0e-4f, 0.0, 3.0 },
                           { 1.0e-6f, 0.0, 0.0 },   { 0.9f, 900.0, 0.0 },  { 0.5f, 3100.0, -30000.0 },
                           { 0.02f, 200.0, 500.0 }, { 1.2f, 12000.0, 32767.0 } };
    int blocks = 0;
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE (testing::Message() << "amplitude " << kind.amplitude << " frequency " << kind.frequency);
        const auto x = kind.frequency > 0.0 ? signals::sine (kind.frequency, 32000.0, CodecVoice::blockLength * 12, kind.amplitude)
                                            : signals::noise (CodecVoice::blockLength * 12, kind.amplitude, 3);
        CodecVoice left, right;
        left.reset();
        right.reset();
        // The voices get the same two values in opposite places: for a history of 9000 the left
        // has s1 = 9000 and s2 = -4500, the right the reverse. A pair that mixed up its voices
        // would show.
        left.s1 = right.s2 = kind.history;
        left.s2 = right.s1 = -0.5 * kind.history;
        // The right voice reads one block ahead of the left, so 12 blocks of signal allow 11
        // rounds.
        for (size_t block = 0; block + 1 < 12; ++block, ++blocks)
        {
            fillBlock (left, x, block * CodecVoice::blockLength);
            fillBlock (right, x, (block + 1) * CodecVoice::blockLength);
            // Blocks 2, 5 and 8 run at half strength. They skip the comparison with runAdpcmBlock,
            // whose output has no input mixed in.
            const bool half = block % 3 == 2;
            // All three copies are taken before anything is encoded, so each path starts from the
            // same history and input.
            CodecVoice leftAlone = left, rightAlone = right, reference = left;
            const auto leftChoice = encodeAdpcmBlock (leftAlone, half);
            const auto rightChoice = encodeAdpcmBlock (rightAlone, half);

            if (! half)
            {
                float decoded[CodecVoice::blockLength];
                runAdpcmBlock (reference, leftChoice.predictor, leftChoice.shift, decoded);
                for (int k = 0; k < CodecVoice::blockLength; ++k)
                    ASSERT_EQ (leftAlone.decodedBlock[(size_t) k], decoded[k]) << "block " << block << " sample " << k;
                ASSERT_EQ (leftAlone.s1, reference.s1);
                ASSERT_EQ (leftAlone.s2, reference.s2);
            }

            AdpcmChoice pair[2];
            // Encodes the original voices, so their history carries over to the next round, where
            // new copies start from it.
            encodeAdpcmBlocks (left, right, half, pair);
            EXPECT_EQ (pair[0].predictor, leftChoice.predictor);
            EXPECT_EQ (pair[0].shift, leftChoice.shift);
            EXPECT_EQ (pair[1].predictor, rightChoice.predictor);
            EXPECT_EQ (pair[1].shift, rightChoice.shift);
            EXPECT_EQ (left.decodedBlock, leftAlone.decodedBlock);
            EXPECT_EQ (right.decodedBlock, rightAlone.decodedBlock);
            EXPECT_EQ (left.s1, leftAlone.s1);
            EXPECT_EQ (left.s2, leftAlone.s2);
            EXPECT_EQ (right.s1, rightAlone.s1);
            EXPECT_EQ (right.s2, rightAlone.s2);
        }
    }
    // Nine kinds of 11 blocks each; this fails if a change to the loops drops some of them.
    EXPECT_EQ (blocks, 99);
}

TEST (Adpcm, PairedTrialsGiveTheScalarBlockBitForBit)
{
    // Quiet blocks under a history that every predictor but the plain one overshoots: the plain predictor's
    // trial decodes near zero, where a zero's sign is the last thing to get lost. Each voice of a pair must give
    // the very bits of the scalar run of its choice, the sign of every zero included.
    for (const double history : { -1000.0, -3.0, 2000.0 })
        for (const float amplitude : { 1.0e-7f, 3.0e-5f, 0.02f })
        {
            SCOPED_TRACE (testing::Message() << "history " << history << " amplitude " << amplitude);
            const auto x = signals::noise (CodecVoice::blockLength * 2, amplitude, 7);
            CodecVoice voices[2];
            for (size_t v = 0; v < 2; ++v)
            {
                voices[v].reset();
                // The second voice gets half the history, so the two voices of a pair work on
                // different numbers.
                voices[v].s1 = voices[v].s2 = history * (v == 0 ? 1.0 : 0.5);
                fillBlock (voices[v], x, v * CodecVoice::blockLength);
            }
            CodecVoice references[2] = { voices[0], voices[1] };
            AdpcmChoice choices[2];
            encodeAdpcmBlocks (voices[0], voices[1], false, choices);
            int negativeZeros = 0;
            for (size_t v = 0; v < 2; ++v)
            {
                float decoded[CodecVoice::blockLength];
                runAdpcmBlock (references[v], choices[v].predictor, choices[v].shift, decoded);
                for (int k = 0; k < CodecVoice::blockLength; ++k)
                {
                    // Compares the bytes because == takes +0 and -0 as equal and would miss a lost
                    // sign.
                    EXPECT_EQ (std::memcmp (&voices[v].decodedBlock[(size_t) k], &decoded[k], sizeof (float)), 0)
                        << "voice " << v << " sample " << k << ": " << voices[v].decodedBlock[(size_t) k] << " against " << decoded[k];
                    negativeZeros += decoded[k] == 0.0f && std::signbit (decoded[k]);
                }
                EXPECT_EQ (voices[v].s1, references[v].s1);
                EXPECT_EQ (voices[v].s2, references[v].s2);
            }
            // At an amplitude of 1.0e-7 the input stays near 0.003 of a decoder unit. These cases
            // must produce a negative zero, or the byte comparison would not test the sign at all.
            if (history < 0.0 && amplitude < 1.0e-6f)
                EXPECT_GT (negativeZeros, 0) << "the case no longer reaches a negative zero";
        }
}

TEST (Adpcm, HalfwayResidualsRoundAwayFromZero)
{
    // A history that leaves the first residual of the second predictor at exactly +-half a step: the nibble goes
    // away from zero (+-1, not the even 0), and the rest of the block follows that predictor closely.
    for (const float first : { 0.4f, -0.3f, 0.03f, -0.7f, -0.11f })
    {
        SCOPED_TRACE (first);
        const double v0 = static_cast<double> (first) * fullScale;
        const double residual = first > 0.0f ? 0.5 : -0.5;
        CodecVoice voice;
        voice.reset();
        // Predictor 1 predicts 0.9375 * s1, so this solves for the history that puts the
        // prediction half a unit from the sample. For 0.4, v0 is about 13106.8, the prediction
        // 13106.3 and s1 about 13980.05.
        voice.s1 = (v0 - residual) / 0.9375;
        voice.s2 = 0.0;
        // The division rounds, so the product can miss its target by a last bit. This moves s1 to
        // the neighbouring double towards the target, at most eight times; the assertion below
        // stops the test if that is not enough.
        for (int nudge = 0; nudge < 8 && 0.9375 * voice.s1 != v0 - residual; ++nudge)
            voice.s1 = std::nextafter (voice.s1, 0.9375 * voice.s1 < v0 - residual ? 1.0e9 : -1.0e9);
        ASSERT_EQ (0.9375 * voice.s1 + 0.0 * voice.s2, v0 - residual) << "the residual must be exactly half a step";

        double x = v0;
        for (int k = 0; k < CodecVoice::blockLength; ++k, x *= 0.9375)
            voice.inputBlock[(size_t) k] = static_cast<float> (x / fullScale);
        // Puts back the very float that v0 came from, so the residual does not depend on the round
        // trip through the division.
        voice.inputBlock[0] = first;

        CodecVoice reference = voice;
        const auto choice = encodeAdpcmBlock (voice, false);
        EXPECT_EQ (choice.predictor, 1);
        EXPECT_EQ (choice.shift, 12);
        // Prediction plus one whole step away from zero: for 0.4 that is 13106.3 + 1 = 13107.3.
        // Rounding the half to even would leave the prediction itself.
        EXPECT_EQ (voice.decodedBlock[0], static_cast<float> ((v0 - residual + 2.0 * residual) / fullScale));

        float decoded[CodecVoice::blockLength];
        runAdpcmBlock (reference, choice.predictor, choice.shift, decoded);
        for (int k = 0; k < CodecVoice::blockLength; ++k)
            EXPECT_EQ (voice.decodedBlock[(size_t) k], decoded[k]) << k;
    }
}
