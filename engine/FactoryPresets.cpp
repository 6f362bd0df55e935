/*
 * Holds the table of built-in sounds and carries a row of it to and from the live parameters.
 * applyPreset writes a row through a setter function, so the same sequence serves both direct
 * changes and those announced to the host. matchesPreset goes the other way and compares the
 * current values with a row. The two parameter setters defined here are also what the era and
 * random methods use, one for real units and one for 0..1.
 */
#include "engine/FactoryPresets.h"

#include <cmath>

#include "engine/ParameterIds.h"
#include "engine/PluginProcessor.h"

// The table is built on the first call and shared from then on. Since the position is the program
// number, a row inserted in the middle would make later numbers select different sounds. The mood
// pairs are points on a circle: -0.12990381 and 0.075 lie at distance 0.15 and 150 degrees, the
// same direction rollVibe computes for 5.
const std::vector<FactoryPreset>& factoryPresets()
{
    // name, category, {rate, bits, crunch, tone, verb, memory, disc, mix}, era, accurate,
    // {perf_x, perf_y, mood_x, mood_y, perf_mix, mood_mix}, mem_div, disc_div, shell
    static const std::vector<FactoryPreset> presets {
        { "FIRST SAVE", "START", { 30000, 13, 0.16f, 13000, 0.2f, 0.2f, 0, 0.8f }, 2, false, { 0, 0, 0, 0, 1, 1 }, 0, 4, -1 },
        { "DUSTY BREAK", "DRUMS", { 26000, 12, 0.28f, 11000, 0.12f, 0.08f, 0, 0.85f }, 1, false, { 0.1f, 0, -0.12990381f, 0.075f, 1, 1 }, 0, 4, 3 },
        { "CRUNCHY KIT", "DRUMS", { 16000, 9.5f, 0.45f, 12000, 0.08f, 0, 0, 0.75f }, 3, false, { 0, 0, 0.17320508f, -0.1f, 1, 1 }, 0, 4, 4 },
        { "SNARE SPACE", "DRUMS", { 36000, 14, 0.1f, 15000, 0.45f, 0.05f, 0, 0.7f }, 3, false, { 0, 0.15f, 0, 0, 1, 1 }, 0, 4, 1 },
        { "HAT SHIMMER", "DRUMS", { 44100, 12, 0.05f, 18000, 0.3f, 0, 0, 0.6f }, 4, false, { 0, 0, 0, 0.1f, 1, 1 }, 0, 4, 12 },
        { "LOFI BOUNCE", "DRUMS", { 22050, 12, 0.22f, 9000, 0.15f, 0.25f, 0.08f, 0.85f }, 1, false, { 0, 0, 0, 0, 1, 1 }, 0, 4, 10 },
        { "WARM SUB", "808s", { 32000, 14, 0.25f, 6000, 0, 0.1f, 0, 0.8f }, 5, false, { 0, 0, 0, 0, 1, 1 }, 0, 4, 7 },
        { "DIRTY GLIDE", "808s", { 24000, 11, 0.55f, 5000, 0, 0.15f, 0, 0.85f }, 2, false, { 0.15f, 0, 0, 0, 1, 1 }, 0, 4, 13 },
        { "CHIP BASS", "808s", { 11025, 8, 0.3f, 4500, 0, 0, 0, 0.9f }, 1, false, { 0, 0, -0.21650635f, -0.125f, 1, 1 }, 0, 4, 17 },
        { "TAPE THUMP", "808s", { 30000, 13, 0.35f, 7000, 0.05f, 0.35f, 0, 0.8f }, 2, false, { 0, 0, -0.17320508f, 0.1f, 1, 1 }, 0, 4, 8 },
        { "MEMORY CHOIR", "VOCALS", { 32000, 14, 0.06f, 11000, 0.55f, 0.3f, 0, 0.7f }, 4, false, { 0, 0, 0, 0.25f, 1, 1 }, 0, 4, 9 },
        { "PHONE CALL", "VOCALS", { 11025, 10, 0.25f, 3800, 0.08f, 0.05f, 0.03f, 0.9f }, 6, false, { 0, 0, 0, 0, 1, 1 }, 0, 3, 6 },
        { "DREAMY DOUBLE", "VOCALS", { 36000, 15, 0.05f, 14000, 0.4f, 0.45f, 0, 0.65f }, 5, false, { 0, 0, 0, 0.2f, 1, 1 }, 1, 4, 16 },
        { "BROKEN RADIO", "VOCALS", { 14000, 9, 0.4f, 5500, 0.2f, 0.2f, 0.1f, 0.85f }, 7, false, { 0, 0, 0, 0, 1, 1 }, 0, 4, 14 },
        { "AIRY HOOK", "VOCALS", { 44100, 16, 0, 17000, 0.35f, 0.1f, 0, 0.55f }, 4, false, { 0, 0.1f, 0, 0, 1, 1 }, 0, 4, 2 },
        { "MUSIC BOX", "MELODY", { 22050, 10, 0.1f, 8000, 0.45f, 0.3f, 0, 0.8f }, 1, true, { 0, 0, 0, 0.2f, 1, 1 }, 0, 4, 12 },
        { "WARPED KEYS", "MELODY", { 28000, 13, 0.12f, 9500, 0.3f, 0.65f, 0, 0.8f }, 2, false, { 0, 0, -0.25980762f, 0.15f, 1, 1 }, 1, 4, 5 },
        { "GLASS PLUCK", "MELODY", { 40000, 14, 0.05f, 16000, 0.4f, 0.1f, 0, 0.65f }, 3, false, { 0, 0, 0, 0, 1, 1 }, 0, 4, 1 },
        { "PAD CLOUD", "MELODY", { 32000, 14, 0.04f, 9000, 0.8f, 0.45f, 0, 0.8f }, 5, false, { 0, 0, 0, 0.35f, 1, 1 }, 0, 4, 9 },
        { "8-BIT LEAD", "MELODY", { 11025, 6, 0.1f, 6000, 0.15f, 0, 0, 1 }, 1, false, { 0, 0, -0.17320508f, -0.1f, 1, 1 }, 0, 4, 17 },
        { "GLUE + DUST", "FULL MIX", { 36000, 14, 0.12f, 14000, 0.1f, 0.12f, 0, 0.45f }, 2, false, { 0, 0, 0, 0, 1, 1 }, 0, 4, 0 },
        { "OLD CD", "FULL MIX", { 32000, 13, 0.1f, 12000, 0.15f, 0.08f, 0.04f, 0.6f }, 3, true, { 0, 0, 0, 0, 1, 1 }, 0, 4, 3 },
        { "VHS NIGHT", "FULL MIX", { 26000, 12, 0.18f, 9000, 0.2f, 0.45f, 0.02f, 0.6f }, 2, false, { 0, 0, -0.17320508f, 0.1f, 1, 1 }, 0, 4, 5 },
        { "SIDE A", "BEAT TAPE", { 24000, 12, 0.2f, 9500, 0.18f, 0.35f, 0.03f, 0.8f }, 1, false, { 0, 0, -0.17320508f, 0.1f, 1, 1 }, 0, 4, 10 },
        { "WORN DUB", "BEAT TAPE", { 20000, 11, 0.25f, 7000, 0.35f, 0.55f, 0.05f, 0.85f }, 2, false, { 0, 0, 0, 0, 1, 1 }, 1, 3, 8 },
        { "SKIPPING DISC", "BEAT TAPE", { 30000, 13, 0.15f, 11000, 0.15f, 0.1f, 0.28f, 0.85f }, 3, false, { 0, 0, 0.12990381f, 0.075f, 1, 1 }, 0, 4, 11 },
        { "LATE NIGHT", "BEAT TAPE", { 26000, 12, 0.14f, 7500, 0.4f, 0.4f, 0, 0.75f }, 5, false, { 0, 0, 0, 0.15f, 1, 1 }, 0, 4, 2 },
        { "SAVE SCREEN", "MENU MUSIC", { 32000, 14, 0.1f, 12000, 0.45f, 0.15f, 0, 0.75f }, 1, true, { 0, 0, 0, 0, 1, 1 }, 0, 4, 0 },
        { "HANDHELD", "MENU MUSIC", { 16000, 9, 0.25f, 7000, 0.12f, 0.05f, 0, 0.9f }, 7, true, { 0, 0, -0.12990381f, -0.075f, 1, 1 }, 0, 4, 6 },
        { "LOADING...", "MENU MUSIC", { 22050, 11, 0.2f, 9000, 0.5f, 0.35f, 0.06f, 0.8f }, 2, false, { 0, 0, 0, 0.2f, 1, 1 }, 0, 3, 19 },
    };
    return presets;
}

// Takes a value in the parameter's own units, such as 24000 for the rate, and converts it to the
// 0..1 that setValueAsGesture expects. An unknown id is ignored.
void NewProjectAudioProcessor::setParameterValue (const juce::String& id, float realValue)
{
    if (auto* param = parameters.getParameter (id))
        setValueAsGesture (*param, param->convertTo0to1 (realValue));
}

// Takes a position in the parameter's range instead of a real value and clamps it to 0..1. Passing
// real units here would pin most knobs to the top of their range.
void NewProjectAudioProcessor::setParameterNormalised (const juce::String& id, float normalisedValue)
{
    if (auto* param = parameters.getParameter (id))
        setValueAsGesture (*param, juce::jlimit (0.0f, 1.0f, normalisedValue));
}

// Sets the parameters directly; applyPresetThroughHost calls the other overload with a setter that
// tells the host first.
bool NewProjectAudioProcessor::applyPreset (int index, bool applyShell)
{
    return applyPreset (index, applyShell, [this] (const juce::String& id, float value) { setParameterValue (id, value); });
}

// Writes a whole row, in real units, through setParameter. A bad index returns false before
// anything is written. The setter is called synchronously, so it may refer to locals of the
// caller.
bool NewProjectAudioProcessor::applyPreset (int index, bool applyShell,
                                            const std::function<void (const juce::String&, float)>& setParameter)
{
    const auto& presets = factoryPresets();
    // The cast turns a negative index into a huge number, -1 into 4294967295, so one comparison
    // rejects both ends.
    if (static_cast<unsigned> (index) >= presets.size())
        return false;
    const auto& preset = presets[(size_t) index];

    for (int i = 0; i < paramIds.size(); ++i)
    {
        setParameter (paramIds[i], preset.knobs[i]);
        // The effect's switch is turned on as well, or a knob value from the preset could land on
        // an effect the user had switched off.
        setParameter (onParamId (paramIds[i]), 1.0f);
    }
    // Presets store no flips, so those left from the previous sound are cleared and the flip
    // master is switched off, while the effects master is switched on.
    for (const auto& id : flipIds)
        setParameter (id, 0.0f);
    setParameter (qsParamId::flipAll, 0.0f);
    setParameter (qsParamId::fxAll, 1.0f);
    setParameter (qsParamId::era, static_cast<float> (juce::jlimit (0, 7, preset.era)));
    setParameter (qsParamId::accurate, preset.accurate ? 1.0f : 0.0f);

    // This order must match sticks[6] in FactoryPreset, as the loop pairs them by position.
    const char* stickIds[] { qsParamId::perfX, qsParamId::perfY,   qsParamId::moodX,
                             qsParamId::moodY, qsParamId::perfMix, qsParamId::moodMix };
    for (int i = 0; i < 6; ++i)
        setParameter (stickIds[i], preset.sticks[i]);

    // A preset stores divisions and no free times, so sync is switched on together with each
    // division.
    setParameter (qsParamId::memSync, 1.0f);
    setParameter (qsParamId::memDiv, static_cast<float> (preset.memoryDivision));
    setParameter (qsParamId::discSync, 1.0f);
    setParameter (qsParamId::discDiv, static_cast<float> (preset.discDivision));

    // Only a request is stored here. A shell of -1, as in FIRST SAVE, leaves an earlier request in
    // place too.
    if (applyShell && preset.shell >= 0)
        pendingShell.exchange (preset.shell);

    // The markers follow the parameter writes, so they name the preset only once its values have
    // been passed on.
    currentPreset.exchange (index);
    currentEra.exchange (getEra());
    currentProgram = index;
    return true;
}

// Tells whether the live values still equal a row. Compared are the knobs, their switches, the
// mood stick, both stick mixes and the era. The accurate flag, flips, sync, divisions and shell
// are not, so changing one of them keeps the match.
bool NewProjectAudioProcessor::matchesPreset (int index) const
{
    const auto& presets = factoryPresets();
    if (static_cast<unsigned> (index) >= presets.size())
        return false;
    const auto& preset = presets[(size_t) index];

    // The tolerance is 0.2 percent of the stored value but at least 0.002, which absorbs rounding
    // from the trip through 0..1. A rate of 30000 may be off by 60, a crunch of 0.16 by 0.002. The
    // floor also lets a stored 0 match.
    auto near = [] (float a, float b) { return std::abs (a - b) <= juce::jmax (std::abs (b) * 0.002f, 0.002f); };
    // Returns false for an unknown id, which the checks below treat as no match.
    auto value = [this] (const juce::String& id, float& out)
    {
        if (auto* raw = parameters.getRawParameterValue (id))
        {
            out = raw->load();
            return true;
        }
        return false;
    };

    for (int i = 0; i < paramIds.size(); ++i)
    {
        float knob = 0.0f, on = 0.0f;
        if (! value (paramIds[i], knob) || ! near (knob, preset.knobs[i]))
            return false;
        if (! value (onParamId (paramIds[i]), on) || on < 0.5f)
            return false;
    }

    // The PERFORM stick position is a performance gesture, not part of the sound.
    const std::pair<const char*, int> compared[] { { qsParamId::moodX, 2 }, { qsParamId::moodY, 3 },
                                                   { qsParamId::perfMix, 4 }, { qsParamId::moodMix, 5 } };
    // The slot is the position in preset.sticks; 0 and 1, the PERFORM axes, are left out.
    for (const auto& [id, slot] : compared)
    {
        float v = 0.0f;
        if (! value (id, v) || ! near (v, preset.sticks[slot]))
            return false;
    }

    float era = 0.0f;
    // The parameter is a float, so it is rounded before the comparison: 1.9999 still counts as era
    // 2.
    return value (qsParamId::era, era) && static_cast<int> (std::nearbyint (era)) == preset.era;
}
