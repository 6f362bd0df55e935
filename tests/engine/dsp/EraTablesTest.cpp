/*
 * Pins the values that machineForEra and roomForEra return for given era numbers. Two helpers
 * spell out the complete default machine and default room, and the tests apply them to eras that
 * must fall back to those rows, so a changed default has to be changed here as well. Era 8's room
 * is checked in full, while eras 1 to 7 are checked only for selected fields. The helpers use
 * non-fatal expectations, so one run shows each field that differs.
 */
#include <gtest/gtest.h>

#include "engine/dsp/EraTables.h"

namespace
{
// EXPECT_EQ asks for exactly these values, whereas the room's floats may differ by a few units in
// the last place.
void expectDefaultMachine (const EraMachine& m)
{
    EXPECT_EQ (m.width, 1.0f);
    EXPECT_EQ (m.sideDelayMs, 0.0f);
    EXPECT_EQ (m.speakerKind, 0);
    EXPECT_EQ (m.shimmer, 0.0f);
    EXPECT_FALSE (m.samplerOn);
    EXPECT_FALSE (m.codecOn);
    EXPECT_FALSE (m.codecHalf);
    EXPECT_EQ (m.blockCoder, 0.0f);
    EXPECT_EQ (m.minRate, 0.0);
    EXPECT_EQ (m.maxRate, 48000.0);
}

void expectStage (const ColourStage& s, int kind, float frequency, float q, float gainDb)
{
    EXPECT_EQ (s.kind, kind);
    EXPECT_FLOAT_EQ (s.frequency, frequency);
    EXPECT_FLOAT_EQ (s.q, q);
    EXPECT_FLOAT_EQ (s.gainDb, gainDb);
}

void expectDefaultRoom (const EraRoom& r)
{
    // A stage that is off must still carry 1000 Hz, 0.707 and 0 dB, not zeros.
    for (const auto& s : r.stages)
        expectStage (s, colourOff, 1000.0f, 0.707f, 0.0f);
    EXPECT_FALSE (r.chipVerb);
    EXPECT_FALSE (r.shortTail);
    EXPECT_FLOAT_EQ (r.roomBase, 0.5f);
    EXPECT_FLOAT_EQ (r.roomScale, 0.42f);
    EXPECT_FLOAT_EQ (r.damping, 0.4f);
    EXPECT_FLOAT_EQ (r.width, 1.0f);
    EXPECT_FLOAT_EQ (r.preDelayMs, 18.0f);
    EXPECT_FLOAT_EQ (r.preDelayScaleMs, 30.0f);
    EXPECT_FLOAT_EQ (r.tailHighPassHz, 220.0f);
    EXPECT_FLOAT_EQ (r.tailLowPassHz, 6500.0f);
    EXPECT_FLOAT_EQ (r.tailLevels, 2048.0f);
    EXPECT_FLOAT_EQ (r.wetGain, 0.4f);
    EXPECT_FLOAT_EQ (r.noiseFloorDb, -200.0f);
    EXPECT_FLOAT_EQ (r.noiseColourHz, 8000.0f);
}
}

TEST (EraTables, NoEraAndOutOfRangeErasGiveTheDefaultRows)
{
    // 0 and -1 lie below era 1, 9 is the first number past era 8, and 100 is far beyond.
    for (const int era : { 0, -1, 9, 100 })
    {
        // Failures point at lines inside the helpers, so this trace is what names the era.
        SCOPED_TRACE (era);
        expectDefaultMachine (machineForEra (era));
        expectDefaultRoom (roomForEra (era));
    }
}

TEST (EraTables, TheHiddenEraHasTheDefaultMachineAndItsOwnRoom)
{
    expectDefaultMachine (machineForEra (8));

    const auto r = roomForEra (8);
    expectStage (r.stages[0], colourLowPass, 6000.0f, 0.9f, 0.0f);
    expectStage (r.stages[1], colourPeak, 900.0f, 2.0f, 4.0f);
    expectStage (r.stages[2], colourOff, 1000.0f, 0.707f, 0.0f);
    EXPECT_FALSE (r.chipVerb);
    EXPECT_FALSE (r.shortTail);
    EXPECT_FLOAT_EQ (r.roomBase, 0.6f);
    EXPECT_FLOAT_EQ (r.roomScale, 0.39f);
    EXPECT_FLOAT_EQ (r.damping, 0.6f);
    EXPECT_FLOAT_EQ (r.width, 1.0f);
    EXPECT_FLOAT_EQ (r.preDelayMs, 50.0f);
    EXPECT_FLOAT_EQ (r.preDelayScaleMs, 20.0f);
    EXPECT_FLOAT_EQ (r.tailHighPassHz, 250.0f);
    EXPECT_FLOAT_EQ (r.tailLowPassHz, 5000.0f);
    EXPECT_FLOAT_EQ (r.tailLevels, 256.0f);
    EXPECT_FLOAT_EQ (r.wetGain, 0.5f);
    EXPECT_FLOAT_EQ (r.noiseFloorDb, -52.0f);
    EXPECT_FLOAT_EQ (r.noiseColourHz, 5000.0f);
}

TEST (EraTables, ChipReverbErasAndTheirSamplers)
{
    // The two chip-reverb eras, and the sampler eras with their console rates.
    EXPECT_TRUE (roomForEra (1).chipVerb);
    EXPECT_FALSE (roomForEra (1).shortTail);
    EXPECT_TRUE (roomForEra (7).chipVerb);
    EXPECT_TRUE (roomForEra (7).shortTail);
    // Together with eras 1 and 7 above, this pins chipVerb for each era from 1 to 8.
    for (const int era : { 2, 3, 4, 5, 6, 8 })
        EXPECT_FALSE (roomForEra (era).chipVerb) << era;

    const auto portable = machineForEra (6);
    EXPECT_TRUE (portable.samplerOn && portable.codecOn && ! portable.codecHalf);
    EXPECT_EQ (portable.speakerKind, 1);
    EXPECT_FLOAT_EQ (portable.blockCoder, 0.7f);
    EXPECT_EQ (portable.minRate, 22050.0);
    EXPECT_EQ (portable.maxRate, 32000.0);

    // Unlike era 6, codecHalf is set, and minRate equals the default maxRate of 48000 instead of
    // the default 0.
    const auto second = machineForEra (2);
    EXPECT_TRUE (second.codecHalf);
    EXPECT_EQ (second.minRate, 48000.0);
}
