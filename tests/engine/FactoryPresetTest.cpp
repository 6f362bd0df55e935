/*
 * Drives a real processor through its two ways of loading a preset, the direct call and the host's
 * program change, and reads back what happened. Tests first move parameters away from the expected
 * result, then load, then compare parameter values in real units along with the atomics for the
 * current preset, the era and the requested shell. This shows both what a preset overwrites and
 * what it must leave alone. Matching is tested separately, because it ignores some of the values
 * that loading writes.
 */
#include <gtest/gtest.h>

#include "engine/FactoryPresets.h"
#include "engine/ParameterIds.h"
#include "engine/PluginProcessor.h"
#include "engine/ExpectedParameters.h"

namespace
{
// GoogleTest builds a new fixture for each test, so every test starts with a freshly constructed
// processor. Inside a test, state carries over from one loop pass to the next.
class PresetTest : public ::testing::Test
{
protected:
    // Reads the value in real units, not normalised. JUCE returns a null pointer for an unknown
    // identifier, so a misspelled one crashes here instead of failing an expectation.
    float raw (const juce::String& id) { return processor.parameters.getRawParameterValue (id)->load(); }
    void set (const juce::String& id, float value) { processor.setParameterValue (id, value); }

    // Snapshots every parameter as its normalised value, in the processor's own order, so two
    // snapshots can be compared element by element.
    std::vector<float> allValues()
    {
        std::vector<float> values;
        for (auto* param : processor.getParameters())
            values.push_back (param->getValue());
        return values;
    }

    NewProjectAudioProcessor processor;
};
}

TEST_F (PresetTest, ProgramList)
{
    ASSERT_EQ (processor.getNumPrograms(), 30);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ (processor.getProgramName (i), juce::String (expected::programNames[i]));
    // The first index past the end and a negative one must both give an empty name.
    EXPECT_EQ (processor.getProgramName (30), juce::String());
    EXPECT_EQ (processor.getProgramName (-1), juce::String());
}

TEST_F (PresetTest, NewInstanceStartsWithPresetZero)
{
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.currentPreset.load(), 0);
    // The era parameter counts from 1 here and this copy from 0, so parameter value 2 below goes
    // with 1.
    EXPECT_EQ (processor.currentEra.load(), 1);
    EXPECT_EQ (processor.pendingShell.load(), -1) << "the constructor asks for no shell";
    // Several of these differ from the parameter defaults, such as rate 30000 against 48000 and
    // "flip_all" off against on, so they prove that the constructor applied the preset.
    const std::pair<const char*, float> values[] { { qsParamId::rate, 30000 }, { qsParamId::bits, 13 },
                                                   { qsParamId::crunch, 0.16f }, { qsParamId::tone, 13000 },
                                                   { qsParamId::verb, 0.2f }, { qsParamId::memory, 0.2f },
                                                   { qsParamId::disc, 0 }, { qsParamId::mix, 0.8f },
                                                   { qsParamId::era, 2 }, { qsParamId::discDiv, 4 },
                                                   { qsParamId::memDiv, 0 }, { qsParamId::flipAll, 0 },
                                                   { qsParamId::fxAll, 1 }, { qsParamId::accurate, 0 } };
    // The tolerance is absolute. Near 30000 neighbouring floats are about 0.002 apart, so for the
    // rate it demands the exact value.
    for (const auto& [id, value] : values)
        EXPECT_NEAR (raw (id), value, 1.0e-4f) << id;
    EXPECT_TRUE (processor.matchesPreset (0));
}

TEST_F (PresetTest, EveryPresetAppliesAndMatches)
{
    const auto& presets = factoryPresets();
    // Stops the test here if the count is wrong, since the loop indexes the table up to 29.
    ASSERT_EQ (presets.size(), 30u);
    // Must stay in the order of the preset's stick values, because one index reads both.
    const char* stickIds[] { qsParamId::perfX, qsParamId::perfY, qsParamId::moodX, qsParamId::moodY, qsParamId::perfMix,
                             qsParamId::moodMix };

    // One processor goes through all presets, so each pass has to disturb the state again;
    // otherwise it would start from the previous preset's result.
    for (int i = 0; i < 30; ++i)
    {
        SCOPED_TRACE (expected::programNames[i]);
        const auto& preset = presets[(size_t) i];

        // Leave a sound behind that the preset must overwrite, and settings it must keep.
        for (const auto& id : flipIds)
        {
            set (id, 3.0f);
            set (onParamId (id), 0.0f);
        }
        for (const auto& id : paramIds)
            set (onParamId (id), 0.0f);
        set (qsParamId::flipAll, 1.0f);
        set (qsParamId::fxAll, 0.0f);
        set (qsParamId::memSync, 0.0f);
        set (qsParamId::eqGain[1], 4.5f);
        set (qsParamId::compOn, 1.0f);
        set (qsParamId::fgrid, 3.0f);
        // Neither a shell index nor the -1 of a new instance, so an untouched request can be told
        // apart from one that was written.
        processor.pendingShell.store (-7);

        ASSERT_TRUE (processor.applyPreset (i, true));
        EXPECT_TRUE (processor.matchesPreset (i));

        for (int k = 0; k < 8; ++k)
        {
            // The tolerance is a ten-thousandth of the value but at least 0.0001: a knob at 30000
            // may be off by 3, one at 0 by 0.0001.
            EXPECT_NEAR (raw (paramIds[k]), preset.knobs[k], juce::jmax (std::abs (preset.knobs[k]) * 1.0e-4f, 1.0e-4f)) << paramIds[k];
            EXPECT_EQ (raw (onParamId (paramIds[k])), 1.0f);
        }
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR (raw (stickIds[k]), preset.sticks[k], 1.0e-3f) << stickIds[k];
        for (const auto& id : flipIds)
            EXPECT_EQ (raw (id), 0.0f) << id;
        EXPECT_EQ (raw (qsParamId::flipAll), 0.0f);
        EXPECT_EQ (raw (qsParamId::fxAll), 1.0f);
        EXPECT_EQ (raw (qsParamId::era), static_cast<float> (preset.era));
        EXPECT_EQ (raw (qsParamId::accurate), preset.accurate ? 1.0f : 0.0f);
        EXPECT_EQ (raw (qsParamId::memSync), 1.0f);
        EXPECT_EQ (raw (qsParamId::discSync), 1.0f);
        EXPECT_EQ (raw (qsParamId::memDiv), static_cast<float> (preset.memoryDivision));
        EXPECT_EQ (raw (qsParamId::discDiv), static_cast<float> (preset.discDivision));

        // Flip on-twins, EQ, compressor and flip options are not part of a preset.
        EXPECT_EQ (raw (qsParamId::fpitchOn), 0.0f);
        EXPECT_NEAR (raw (qsParamId::eqGain[1]), 4.5f, 1.0e-4f);
        EXPECT_EQ (raw (qsParamId::compOn), 1.0f);
        EXPECT_EQ (raw (qsParamId::fgrid), 3.0f);

        // A negative shell in the preset means no request, so the marker stored above must
        // survive.
        EXPECT_EQ (processor.pendingShell.load(), preset.shell >= 0 ? preset.shell : -7);
        EXPECT_EQ (processor.currentPreset.load(), i);
        EXPECT_EQ (processor.getCurrentProgram(), i);
        EXPECT_EQ (processor.currentEra.load(), preset.era - 1);
        EXPECT_EQ (processor.getEra(), preset.era - 1);
    }
}

TEST_F (PresetTest, ShellOnlyWhenAsked)
{
    // Preset 1 does have a shell, as the last step shows, so a request appearing here would mean
    // the flag was ignored. The order matters: once that last step has stored 3, the checks for -1
    // could no longer hold.
    processor.applyPreset (1, false);
    EXPECT_EQ (processor.pendingShell.load(), -1);
    processor.applyPreset (0, true);
    EXPECT_EQ (processor.pendingShell.load(), -1) << "preset 0 leaves the shell alone";
    processor.applyPreset (1, true);
    EXPECT_EQ (processor.pendingShell.load(), 3);
}

TEST_F (PresetTest, MatchTolerance)
{
    // Preset 0: rate 30000 matches within 60 (0.2 %), disc 0 within 0.002.
    struct Case
    {
        const char* id;
        float value;
        bool matches;
    };
    const Case cases[] {
        { qsParamId::rate, 30060.0f, true },  { qsParamId::rate, 29940.0f, true },  { qsParamId::rate, 30061.0f, false },
        { qsParamId::rate, 29939.0f, false }, { qsParamId::disc, 0.002f, true },    { qsParamId::disc, 0.003f, false },
        { qsParamId::moodX, 0.001f, true },   { qsParamId::moodX, 0.01f, false },   { qsParamId::moodY, -0.01f, false },
        { qsParamId::perfMix, 0.99f, false }, { qsParamId::moodMix, 0.5f, false },  { qsParamId::era, 3.0f, false },
        // the PERFORM stick, accuracy and divisions are not compared
        { qsParamId::perfX, 1.0f, true },     { qsParamId::perfY, -0.7f, true },    { qsParamId::accurate, 1.0f, true },
        { qsParamId::discDiv, 0.0f, true },   { qsParamId::rateOn, 0.0f, false },   { qsParamId::mixOn, 0.0f, false },
    };
    for (const auto& c : cases)
    {
        // Loading again undoes the previous case, so each case differs from preset 0 in one
        // parameter only.
        processor.applyPreset (0, false);
        set (c.id, c.value);
        EXPECT_EQ (processor.matchesPreset (0), c.matches) << c.id << " = " << c.value;
    }
    EXPECT_FALSE (processor.matchesPreset (1));
}

TEST_F (PresetTest, IndicesOutsideTheTableChangeNothing)
{
    // Makes the sound differ from preset 0, so an index wrongly clamped to 0 and applied would
    // show up in the snapshot.
    set (qsParamId::verb, 0.9f);
    const auto before = allValues();
    // One past the end, just below zero, far outside, and the smallest int.
    for (int index : { 30, -1, 1000, std::numeric_limits<int>::min() })
    {
        EXPECT_FALSE (processor.applyPreset (index, true));
        EXPECT_FALSE (processor.matchesPreset (index));
        processor.setCurrentProgram (index);
    }
    EXPECT_EQ (allValues(), before);
    EXPECT_EQ (processor.currentPreset.load(), 0);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.pendingShell.load(), -1);
}

TEST_F (PresetTest, HostProgramChange)
{
    set (qsParamId::verb, 0.9f);
    processor.setCurrentProgram (0);
    // Applying preset 0 again would have put the value back to 0.2 and lost the user's edit.
    EXPECT_NEAR (raw (qsParamId::verb), 0.9f, 1.0e-4f) << "the current program is not applied again";

    processor.setCurrentProgram (11);
    EXPECT_EQ (processor.getCurrentProgram(), 11);
    EXPECT_EQ (processor.currentPreset.load(), 11);
    EXPECT_TRUE (processor.matchesPreset (11));
    EXPECT_EQ (processor.pendingShell.load(), 6) << "a host program change brings the preset's shell";
}
