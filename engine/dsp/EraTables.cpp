/*
 * Turns an era number into two plain rows of constants, one for the machine character and one for
 * the room. Both lookups start from the defaults written in the structs and overwrite them in a
 * switch, so an unknown era still gives a usable row. They share no state and return by value, so
 * they can be called in any order.
 */
#include "engine/dsp/EraTables.h"

namespace
{
ColourStage stage (int kind, float frequency, float q, float gainDb) noexcept
{
    // Aggregate initialisation: the values must follow the order in which ColourStage declares its
    // fields.
    return { kind, frequency, q, gainDb };
}

// Fixes Q at 0.707, which for a second-order shelf corresponds to slope 1.
ColourStage shelf (int kind, float frequency, float gainDb) noexcept
{
    return { kind, frequency, 0.707f, gainDb };
}

// Writes every field except stages, which the caller sets itself. Twelve floats stand in a row, so
// two swapped arguments still compile; check a new row against this parameter order.
void setRoom (EraRoom& r, bool chipVerb, bool shortTail, float roomBase, float roomScale, float damping, float width,
              float preDelayMs, float preDelayScaleMs, float tailHighPassHz, float tailLowPassHz, float tailLevels,
              float wetGain, float noiseFloorDb, float noiseColourHz) noexcept
{
    r.chipVerb = chipVerb;
    r.shortTail = shortTail;
    r.roomBase = roomBase;
    r.roomScale = roomScale;
    r.damping = damping;
    r.width = width;
    r.preDelayMs = preDelayMs;
    r.preDelayScaleMs = preDelayScaleMs;
    r.tailHighPassHz = tailHighPassHz;
    r.tailLowPassHz = tailLowPassHz;
    r.tailLevels = tailLevels;
    r.wetGain = wetGain;
    r.noiseFloorDb = noiseFloorDb;
    r.noiseColourHz = noiseColourHz;
}
}

EraMachine machineForEra (int era) noexcept
{
    // The cases below name just the fields they change, so editing a default in EraMachine also
    // alters the eras that don't set that field.
    EraMachine m; // the default row

    switch (era)
    {
        case 1: m.width = 0.9f; m.samplerOn = true; m.codecOn = true; m.minRate = 22050.0; m.maxRate = 44100.0; break;
        // Equal minimum and maximum pin the console rate to 48000 Hz.
        case 2: m.width = 1.25f; m.samplerOn = true; m.codecOn = true; m.codecHalf = true; m.minRate = 48000.0; m.maxRate = 48000.0; break;
        case 3: m.width = 1.35f; m.blockCoder = 0.55f; break;
        case 4: m.width = 1.3f; m.shimmer = 0.18f; m.blockCoder = 0.25f; break;
        case 5: m.width = 1.5f; m.sideDelayMs = 0.45f; m.shimmer = 0.3f; break;
        case 6: m.width = 0.12f; m.speakerKind = 1; m.samplerOn = true; m.codecOn = true; m.blockCoder = 0.7f; m.minRate = 22050.0; m.maxRate = 32000.0; break;
        case 7: m.width = 0.35f; m.speakerKind = 2; m.samplerOn = true; m.minRate = 32000.0; m.maxRate = 48000.0; break;
        default: break; // era 8 keeps the default machine
    }

    return m;
}

EraRoom roomForEra (int era) noexcept
{
    EraRoom r; // the default row

    switch (era)
    {
        case 1:
            r.stages = { stage (colourLowPass, 10500.0f, 0.62f, 0.0f), stage (colourPeak, 260.0f, 0.8f, 2.0f), stage (colourPeak, 2400.0f, 1.0f, -1.2f) };
            setRoom (r, true, false, 0.5f, 0.42f, 0.4f, 1.0f, 18.0f, 30.0f, 220.0f, 6500.0f, 2048.0f, 0.6f, -62.0f, 6000.0f);
            break;
        case 2:
            r.stages = { stage (colourLowPass, 15500.0f, 0.707f, 0.0f), shelf (colourLowShelf, 120.0f, 1.8f), shelf (colourHighShelf, 7000.0f, -2.0f) };
            setRoom (r, false, false, 0.68f, 0.3f, 0.62f, 1.0f, 30.0f, 30.0f, 150.0f, 4500.0f, 4096.0f, 0.45f, -74.0f, 9000.0f);
            break;
        case 3:
            r.stages = { stage (colourHighPass, 40.0f, 0.707f, 0.0f), stage (colourPeak, 3500.0f, 0.9f, 2.2f), shelf (colourHighShelf, 10000.0f, 1.2f) };
            setRoom (r, false, false, 0.42f, 0.35f, 0.15f, 0.9f, 8.0f, 10.0f, 350.0f, 11000.0f, 0.0f, 0.38f, -84.0f, 12000.0f);
            break;
        case 4:
            r.stages = { shelf (colourHighShelf, 8000.0f, 2.5f), stage (colourPeak, 420.0f, 0.8f, -1.6f), stage (colourHighPass, 30.0f, 0.707f, 0.0f) };
            setRoom (r, false, false, 0.74f, 0.24f, 0.3f, 1.0f, 25.0f, 35.0f, 200.0f, 9000.0f, 0.0f, 0.42f, -92.0f, 8000.0f);
            break;
        case 5:
            r.stages = { shelf (colourLowShelf, 90.0f, 2.2f), shelf (colourHighShelf, 12000.0f, 1.6f), stage (colourPeak, 2800.0f, 1.2f, -0.8f) };
            // With VERB at 1 the room size comes to 0.8 + 0.19 = 0.99, which the documented clamp
            // holds at 0.98. Zero tail levels mean no rounding, and -200 dB means no hiss.
            setRoom (r, false, false, 0.8f, 0.19f, 0.25f, 1.0f, 35.0f, 40.0f, 180.0f, 12000.0f, 0.0f, 0.45f, -200.0f, 8000.0f);
            break;
        case 6:
            // The last slot is a default stage, whose kind is colourOff.
            r.stages = { stage (colourPeak, 1200.0f, 1.2f, 3.0f), stage (colourPeak, 3200.0f, 2.0f, -2.0f), ColourStage() };
            setRoom (r, false, false, 0.18f, 0.25f, 0.7f, 0.3f, 3.0f, 5.0f, 400.0f, 3500.0f, 1024.0f, 0.5f, -57.0f, 4500.0f);
            break;
        case 7:
            r.stages = { stage (colourPeak, 2500.0f, 1.0f, 2.2f), shelf (colourHighShelf, 6500.0f, 1.0f), ColourStage() };
            // Same reverb figures as era 1 except for the short tail, a wet gain of 0.45 instead
            // of 0.6 and a brighter noise colour.
            setRoom (r, true, true, 0.5f, 0.42f, 0.4f, 1.0f, 18.0f, 30.0f, 220.0f, 6500.0f, 2048.0f, 0.45f, -62.0f, 7000.0f);
            break;
        // Unlike in machineForEra, era 8 has a row of its own here.
        case 8:
            r.stages = { stage (colourLowPass, 6000.0f, 0.9f, 0.0f), stage (colourPeak, 900.0f, 2.0f, 4.0f), ColourStage() };
            setRoom (r, false, false, 0.6f, 0.39f, 0.6f, 1.0f, 50.0f, 20.0f, 250.0f, 5000.0f, 256.0f, 0.5f, -52.0f, 5000.0f);
            break;
        // Leaves all three stages off and the noise floor at -200 dB.
        default:
            break;
    }

    return r;
}
