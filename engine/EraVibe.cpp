/*
 * Changes many of the processor's parameters at once: to a fixed era row, to a seeded random sound
 * from a family, to independently drawn effects or flips, or back to the defaults. The values go
 * through shared setters that end in setValueAsGesture. Each method then updates currentPreset,
 * and except for the flip draw also currentEra, where -1 stands for none. Knob lists are matched
 * to paramIds by position, so their order must stay the same as that list's.
 */
#include "engine/EraVibe.h"

#include <cmath>

#include "engine/ParameterIds.h"
#include "engine/PluginProcessor.h"

// The values are in real units, not 0..1. A new entry in paramIds needs a column in each row here,
// because applyEra indexes a row with the position in paramIds.
const std::array<EraKnobs, 8> eraKnobTable { {
    { 24000, 12, 0.22f, 10000, 0.35f, 0.1f, 0.04f, 0.85f },  // MF1
    { 32000, 14, 0.12f, 14000, 0.5f, 0.06f, 0.02f, 0.8f },   // MF2
    { 44100, 16, 0.06f, 17000, 0.4f, 0.03f, 0, 0.75f },      // MF3
    { 48000, 16, 0.03f, 19000, 0.6f, 0.02f, 0, 0.75f },      // MF4
    { 48000, 16, 0, 20000, 0.5f, 0, 0, 0.7f },               // MF5
    { 16000, 10, 0.3f, 7000, 0.12f, 0.08f, 0.03f, 0.9f },    // MF PORTABLE
    { 22050, 12, 0.18f, 10000, 0.15f, 0.04f, 0, 0.9f },      // MF POCKET
    { 9000, 5, 0.55f, 4500, 0.7f, 0.85f, 0.25f, 1 },         // MEMORY CORRUPTED
} };

// Low and high are the ends of a uniform draw, except for the rate. An era listed twice is twice
// as likely: DUSTY gives era 1 in two of three rolls.
const std::array<VibeFamily, 7> vibeFamilies { {
    { "DUSTY", 20000, 30000, 11, 13, 0.15f, 0.35f, 0.08f, 0.25f, 0.1f, 0.3f, { 1, 2, 1 }, 5 },
    { "DREAMY", 26000, 40000, 13, 16, 0, 0.1f, 0.4f, 0.7f, 0.25f, 0.55f, { 4, 5, 2 }, 0 },
    { "CRUNCHY", 12000, 22050, 9, 12, 0.3f, 0.5f, 0.05f, 0.2f, 0, 0.15f, { 1, 3, 7 }, 2 },
    { "TAPE", 22050, 32000, 12, 14, 0.12f, 0.3f, 0.1f, 0.35f, 0.35f, 0.65f, { 2, 1, 5 }, 5 },
    { "SMALL SPEAKER", 11025, 20000, 9, 12, 0.15f, 0.35f, 0.05f, 0.18f, 0, 0.15f, { 6, 7, 7 }, 4 },
    { "GLOSSY", 36000, 48000, 14, 16, 0, 0.08f, 0.25f, 0.55f, 0, 0.15f, { 3, 4, 5 }, 1 },
    { "MENU", 16000, 32000, 10, 14, 0.08f, 0.25f, 0.3f, 0.55f, 0.1f, 0.3f, { 1, 2, 7 }, 0 },
} };

// Repeats act as weights: 0, which is off, fills three of the 14 places, about 21 percent, while 6
// fills one. Choice 7 is not drawn.
const std::array<int, 14> flipPeriodWeights { 0, 0, 0, 1, 1, 2, 2, 3, 3, 3, 4, 4, 5, 6 };

const std::array<int, 6> flipSemitoneChoices { -12, -7, -5, 5, 7, 12 };

// An index outside the table changes nothing. The era parameter is one above the index because 0
// means no era, so MF1 at index 0 is stored as 1. Sticks, flips and sync settings stay as they
// are.
void NewProjectAudioProcessor::applyEra (int index)
{
    if (index < 0 || index >= (int) eraKnobTable.size())
        return;

    setParameterValue (qsParamId::era, static_cast<float> (index + 1));

    const auto& knobs = eraKnobTable[(size_t) index];
    for (int i = 0; i < paramIds.size(); ++i)
    {
        setParameterValue (paramIds[i], knobs[(size_t) i]);
        setParameterValue (onParamId (paramIds[i]), 1.0f);
    }

    currentEra.exchange (index);
    currentPreset.exchange (-1);
}

juce::String NewProjectAudioProcessor::rollVibe()
{
    return rollVibe (juce::Time::getHighResolutionTicks());
}

juce::String NewProjectAudioProcessor::rollVibe (juce::int64 seed)
{
    // The draws below come from this one generator in exactly this order, so a seed always gives the same sound.
    juce::Random generator (seed);
    auto lerp = [&generator] (float low, float high) { return low + (high - low) * generator.nextFloat(); };

    const auto& family = vibeFamilies[(size_t) generator.nextInt ((int) vibeFamilies.size())];

    // Interpolating the logarithm makes equal ratios equally likely. For DUSTY a draw of 0.5 gives
    // the geometric mean of 20000 and 30000, about 24495, not 25000.
    const float logLow = std::log (family.rateLow);
    const float rate = std::exp (logLow + (std::log (family.rateHigh) - logLow) * generator.nextFloat());
    float bits = lerp (family.bitsLow, family.bitsHigh);
    const float crunch = lerp (family.crunchLow, family.crunchHigh);
    // Strong crunch and very few bits are kept from adding up: 9.2 bits with a crunch of 0.45
    // become 10 bits.
    if (crunch > 0.35f)
        bits = juce::jmax (bits, 10.0f);
    // The tone is 0.3 to 0.42 of the rate, which keeps it below half the rate. A rate of 20000
    // gives 6000 to 8400; at 48000 the upper limit of 18000 can apply.
    const float tone = juce::jlimit (3000.0f, 18000.0f, rate * (0.3f + 0.12f * generator.nextFloat()));
    const float verb = lerp (family.verbLow, family.verbHigh);
    const float memory = lerp (family.memoryLow, family.memoryHigh);
    // The second draw happens only in the 30 percent of rolls that get a value, 0.03 to 0.13.
    // Drawing it every time would shift all later draws and change the sound of existing seeds.
    const float disc = generator.nextFloat() < 0.7f ? 0.0f : 0.03f + 0.1f * generator.nextFloat();
    const float mix = 0.55f + 0.35f * generator.nextFloat();

    const float knobs[] { rate, bits, crunch, tone, verb, memory, disc, mix };
    for (int i = 0; i < paramIds.size(); ++i)
    {
        setParameterValue (paramIds[i], knobs[i]);
        setParameterValue (onParamId (paramIds[i]), 1.0f);
    }

    const int era = family.eras[generator.nextInt (3)];
    setParameterValue (qsParamId::era, static_cast<float> (era));
    // The && skips the draw for eras other than 1 and 7, so this line uses up a random number only
    // for those two.
    setParameterValue (qsParamId::accurate, (era == 1 || era == 7) && generator.nextFloat() < 0.3f ? 1.0f : 0.0f);

    setParameterValue (qsParamId::perfX, 0.0f);
    setParameterValue (qsParamId::perfY, 0.0f);

    float amount = 0.0f;
    if (family.moodDirection >= 0 && generator.nextFloat() < 0.6f)
        amount = 0.1f + 0.2f * generator.nextFloat();
    // Direction 0 points straight up and each step turns 60 degrees clockwise. Direction 5 with an
    // amount of 0.2 gives x = -0.173 and y = 0.1. A negative direction is treated as 0 here, but
    // its amount is 0, so both offsets are 0.
    const double angle = juce::degreesToRadians (90.0 - 60.0 * juce::jmax (family.moodDirection, 0));
    setParameterValue (qsParamId::moodX, static_cast<float> (std::cos (angle) * amount));
    setParameterValue (qsParamId::moodY, static_cast<float> (std::sin (angle) * amount));

    setParameterValue (qsParamId::perfMix, 1.0f);
    setParameterValue (qsParamId::moodMix, 1.0f);

    setParameterValue (qsParamId::memSync, 1.0f);
    setParameterValue (qsParamId::memDiv, generator.nextFloat() < 0.7f ? 0.0f : 1.0f);
    setParameterValue (qsParamId::discSync, 1.0f);
    setParameterValue (qsParamId::discDiv, generator.nextFloat() < 0.6f ? 4.0f : 3.0f);

    for (const auto& id : flipIds)
        setParameterValue (id, 0.0f);
    setParameterValue (qsParamId::flipAll, 0.0f);
    setParameterValue (qsParamId::fxAll, 1.0f);

    currentEra.exchange (getEra());
    currentPreset.exchange (-1);

    return juce::String (family.name) + " - " + eraNames[juce::jlimit (0, 6, era - 1)];
}

void NewProjectAudioProcessor::randomizeFx()
{
    juce::Random generator;
    randomizeFx (generator);
}

// Draws each effect over its whole normalised range, with two exceptions: mix stays within 0.4 to
// 1, and disc within the lowest quarter of its range. Flips and sticks are left alone.
void NewProjectAudioProcessor::randomizeFx (juce::Random& generator)
{
    for (const auto& id : paramIds)
    {
        if (parameters.getParameter (id) == nullptr)
            continue;

        // Drawn before the branches, so mix and disc use up two numbers and the other effects one.
        // Moving it would change what a given generator state produces.
        const float u = generator.nextFloat();
        if (id == qsParamId::mix)
            setParameterValue (id, 0.4f + 0.6f * generator.nextFloat());
        else if (id == qsParamId::disc)
            setParameterNormalised (id, 0.25f * generator.nextFloat());
        else
            setParameterNormalised (id, u);

        setParameterNormalised (onParamId (id), 1.0f);
    }

    // Freely drawn knobs belong to no era, so both the marker and the parameter are cleared.
    currentEra.exchange (-1);
    setParameterValue (qsParamId::era, 0.0f);
    currentPreset.exchange (-1);
}

void NewProjectAudioProcessor::randomizeFlips()
{
    juce::Random generator;
    randomizeFlips (generator);
}

// Gives each flip a random period and switches it on, even when the period drawn is 0. The flipAll
// switch is not touched: while it is off, computeFlipPeriods still reports 0 for each flip.
void NewProjectAudioProcessor::randomizeFlips (juce::Random& generator)
{
    for (const auto& id : flipIds)
    {
        const int period = flipPeriodWeights[(size_t) generator.nextInt ((int) flipPeriodWeights.size())];
        setParameterValue (id, static_cast<float> (period));
        setParameterNormalised (onParamId (id), 1.0f);
    }

    setParameterValue (qsParamId::fsemi, static_cast<float> (flipSemitoneChoices[(size_t) generator.nextInt ((int) flipSemitoneChoices.size())]));
    setParameterValue (qsParamId::fchopd, static_cast<float> (generator.nextInt (4) + 1));
    setParameterValue (qsParamId::fstopl, static_cast<float> (generator.nextInt (3) + 1));
    setParameterValue (qsParamId::fstutc, static_cast<float> (generator.nextInt (5)));
    setParameterValue (qsParamId::fgated, static_cast<float> (generator.nextInt (3)));
    // Choices 1 and 2 only, which flipSliceBeats turns into slices of 0.5 or 0.25 beats.
    setParameterValue (qsParamId::fgrid, static_cast<float> (generator.nextInt (2) + 1));

    currentPreset.exchange (-1);
}

void NewProjectAudioProcessor::randomizeEverything()
{
    randomizeFx();
    randomizeFlips();
}

// getDefaultValue() is already normalised, so it goes straight to setValueAsGesture without
// conversion. This covers the processor's ranged parameters, the sticks and master switches
// included, not just those in paramIds.
void NewProjectAudioProcessor::resetAllParameters()
{
    for (auto* param : getParameters())
    {
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (param))
        {
            setValueAsGesture (*ranged, ranged->getDefaultValue());
        }
    }

    currentEra.exchange (-1);
    currentPreset.exchange (-1);
}
