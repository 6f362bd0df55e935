/*
 * Pins down what hosts and stored settings see of the parameters: their order, ids, names, ranges,
 * defaults and texts, and how written values are limited. The layout tests walk tables from
 * ExpectedParameters.h and compare each row with a live processor, while the shared lists are
 * compared with literals written out here. Tests that need a processor build their own, so values
 * written in one cannot disturb the defaults read in another. A deliberate change to the layout
 * has to be made in the expected tables too.
 */
#include <gtest/gtest.h>

#include "engine/ParameterIds.h"
#include "engine/PluginProcessor.h"
#include "engine/ExpectedParameters.h"

namespace
{
// Throws on an unknown id, so a mistyped or removed parameter fails the test with its name instead
// of dereferencing null. The reference belongs to the processor and must not outlive it.
juce::RangedAudioParameter& parameter (NewProjectAudioProcessor& processor, const char* id)
{
    auto* param = processor.parameters.getParameter (id);
    if (param == nullptr)
        throw std::runtime_error (std::string ("no parameter ") + id);
    return *param;
}

// getText expects a normalised value, so the real one is converted first. The 0 sets no length
// limit on the text.
juce::String textOf (juce::RangedAudioParameter& param, float realValue)
{
    return param.getText (param.convertTo0to1 (realValue), 0);
}

// Tells the kind from the concrete class, since the base pointer does not carry it.
expected::Kind kindOf (juce::AudioProcessorParameter* param)
{
    if (dynamic_cast<QSBoolParam*> (param) != nullptr)
        return expected::Kind::boolean;
    if (dynamic_cast<juce::AudioParameterChoice*> (param) != nullptr)
        return expected::Kind::choice;
    if (dynamic_cast<juce::AudioParameterInt*> (param) != nullptr)
        return expected::Kind::integer;
    if (dynamic_cast<juce::AudioParameterFloat*> (param) != nullptr)
        return expected::Kind::floating;
    // A null pointer or a class outside the four above ends up here, and is not passed off as one
    // of them.
    return static_cast<expected::Kind> (-1);
}
}

TEST (ParameterLayout, EveryParameterInHostOrder)
{
    NewProjectAudioProcessor processor;
    const auto& params = processor.getParameters();
    // This must stop the test on a mismatch, because the loop below uses the expected table's
    // index on the processor's list. Matching by position also means that a parameter inserted in
    // the middle shows up as a failure in every row it shifts.
    ASSERT_EQ (params.size(), static_cast<int> (expected::parameters.size()));

    for (size_t i = 0; i < expected::parameters.size(); ++i)
    {
        const auto& want = expected::parameters[i];
        SCOPED_TRACE (want.id);
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (params[(int) i]);
        ASSERT_NE (ranged, nullptr);
        EXPECT_EQ (ranged->getParameterID(), juce::String (want.id));
        EXPECT_EQ (ranged->getName (100), juce::String (want.name));
        EXPECT_EQ (ranged->getVersionHint(), want.versionHint);
        EXPECT_EQ (kindOf (ranged), want.kind);

        const auto& range = ranged->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, want.start);
        EXPECT_FLOAT_EQ (range.end, want.end);
        // Step and skew are compared for floating parameters only; the other kinds are held to
        // their two end points.
        if (want.kind == expected::Kind::floating)
        {
            EXPECT_FLOAT_EQ (range.interval, want.interval);
            EXPECT_FLOAT_EQ (range.skew, want.skew);
            EXPECT_FALSE (range.symmetricSkew);
        }
        // The default is kept normalised, so converting it back can round. The tolerance grows
        // with the range: a span of 44000 allows 4.4, a span of 1 allows 0.0001.
        EXPECT_NEAR (ranged->convertFrom0to1 (ranged->getDefaultValue()), want.defaultValue, 1.0e-4f * std::abs (want.end - want.start));

        EXPECT_EQ (ranged->getText (0.0f, 0), juce::String (want.textAtStart));
        EXPECT_EQ (ranged->getText (1.0f, 0), juce::String (want.textAtEnd));
    }
}

TEST (ParameterLayout, HostTextsOfValues)
{
    NewProjectAudioProcessor processor;
    for (const auto& c : expected::textCases)
    {
        SCOPED_TRACE (juce::String (c.id) + " at " + juce::String (c.value));
        EXPECT_EQ (textOf (parameter (processor, c.id), c.value), juce::String (c.text));
    }
}

TEST (ParameterLayout, SharedListsAndScales)
{
    EXPECT_EQ (paramIds.joinIntoString (","), "rate,bits,crunch,tone,verb,memory,disc,mix");
    EXPECT_EQ (flipIds.joinIntoString (","), "fpitch,frev,fchop,fstop,fstut,fhalf,fgate");
    EXPECT_EQ (eraNames.size(), 8);
    EXPECT_EQ (eraNames[7], "MEMORY CORRUPTED");
    EXPECT_EQ (eraNames[8], juce::String()) << "past the end reads as empty";
    EXPECT_EQ (moodNames.joinIntoString (","), "DREAM,DISC,CART,CORRUPT,8-BIT,TAPE");
    EXPECT_EQ (eraNames.joinIntoString (","), "MF1,MF2,MF3,MF4,MF5,MF PORTABLE,MF POCKET,MEMORY CORRUPTED");
    EXPECT_EQ (flipPeriodLabels.joinIntoString (","), "OFF,4 BARS,2 BARS,1 BAR,1/2,1/4,1/8,1/16");
    EXPECT_EQ (syncDivisionLabels.joinIntoString (","), "1/1,1/2,1/4,1/8,1/16,1/2T,1/4T,1/8T,1/16T,1/2D,1/4D,1/8D,1/16D");
    EXPECT_EQ (oversamplingLabels.joinIntoString (","), "OFF,2X,4X");
    EXPECT_EQ (antiAliasLabels.joinIntoString (","), "DIRTY,CLASSIC,CLEAN");
    EXPECT_EQ (noteNames.joinIntoString (","), "C,C#,D,D#,E,F,F#,G,G#,A,A#,B");

    // Stored "scale" values and the built-in songs depend on this exact order and content.
    const std::pair<const char*, std::vector<int>> scales[] {
        { "MAJOR", { 0, 2, 4, 5, 7, 9, 11 } },     { "MINOR", { 0, 2, 3, 5, 7, 8, 10 } },
        { "MINOR PENTA", { 0, 3, 5, 7, 10 } },     { "MAJOR PENTA", { 0, 2, 4, 7, 9 } },
        { "DORIAN", { 0, 2, 3, 5, 7, 9, 10 } },    { "PHRYGIAN", { 0, 1, 3, 5, 7, 8, 10 } },
        { "HARMONIC MIN", { 0, 2, 3, 5, 7, 8, 11 } }, { "BLUES", { 0, 3, 5, 6, 7, 10 } },
        { "JAPANESE", { 0, 1, 5, 7, 8 } },         { "CHROMATIC", { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
    };
    // Both counts must hold before the loop reads entries 0 to 9.
    ASSERT_EQ (scaleCount(), 10);
    ASSERT_EQ (scaleNames.size(), 10);
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ (scaleNames[i], scales[i].first) << i;
        // Intervals are semitones above the root, so MINOR PENTA on C gives C, D#, F, G and A#.
        EXPECT_EQ (scaleIntervalsOf (i), scales[i].second) << scales[i].first;
    }
    EXPECT_EQ (onParamId ("verb"), "verb_on");
}

// Hosts and automation curves write any value; the parameter objects keep what the engine reads in range, and
// every on/off parameter reports exactly 0 or 1.
TEST (ParameterLayout, HostWritesAreClampedAndSwitchesReportTwoStates)
{
    NewProjectAudioProcessor processor;

    struct BoolCase
    {
        float written, reported;
    };
    // The switch point is 0.5 and belongs to the on side. Expected states alternate from case to
    // case, so a write that was ignored would leave the previous state behind and fail.
    for (auto c : { BoolCase { 0.7f, 1.0f }, BoolCase { 0.3f, 0.0f }, BoolCase { 0.5f, 1.0f }, BoolCase { 0.4999f, 0.0f },
                    BoolCase { 1.7f, 1.0f }, BoolCase { -0.5f, 0.0f } })
    {
        auto& rateOn = parameter (processor, qsParamId::rateOn);
        rateOn.setValueNotifyingHost (c.written);
        EXPECT_EQ (rateOn.getValue(), c.reported) << "written " << c.written;
        EXPECT_EQ (processor.parameters.getRawParameterValue (qsParamId::rateOn)->load(), c.reported)
            << "the engine reads the same two states, written " << c.written;
    }

    // The written value is normalised, while low and high are in the parameter's real units.
    struct RangeCase
    {
        const char* id;
        float written, low, high;
    };
    // For fsemi, 5.0 is therefore not five semitones but a position far past the top of the 0 to 1
    // scale. The checks ask only that the result stays in range, not which end it lands on.
    for (auto c : { RangeCase { qsParamId::rate, 1.7f, 4000.0f, 48000.0f }, RangeCase { qsParamId::rate, -3.0f, 4000.0f, 48000.0f },
                    RangeCase { qsParamId::fgrid, 9.0f, 0.0f, 3.0f },        RangeCase { qsParamId::era, -2.0f, 0.0f, 8.0f },
                    RangeCase { qsParamId::fsemi, 5.0f, -24.0f, 24.0f } })
    {
        auto& param = parameter (processor, c.id);
        param.setValueNotifyingHost (c.written);
        // The raw value is in real units, unlike getValue, so each is checked against its own
        // bounds.
        const float raw = processor.parameters.getRawParameterValue (c.id)->load();
        EXPECT_GE (param.getValue(), 0.0f) << c.id;
        EXPECT_LE (param.getValue(), 1.0f) << c.id;
        EXPECT_GE (raw, c.low) << c.id;
        EXPECT_LE (raw, c.high) << c.id;
    }
}
