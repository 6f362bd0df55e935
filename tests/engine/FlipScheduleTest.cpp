#include <gtest/gtest.h>

#include "engine/ParameterIds.h"
#include "engine/PluginProcessor.h"

TEST (FlipSchedule, SyncDivisionBeats)
{
    const double expected[13] { 4, 2, 1, 0.5, 0.25, 4.0 / 3, 2.0 / 3, 1.0 / 3, 1.0 / 6, 3, 1.5, 0.75, 0.375 };
    for (int i = 0; i < 13; ++i)
        EXPECT_DOUBLE_EQ (syncDivisionBeats (i), expected[i]) << syncDivisionLabels[i];
    EXPECT_DOUBLE_EQ (syncDivisionBeats (-3), 4.0);
    EXPECT_DOUBLE_EQ (syncDivisionBeats (20), 0.375);
}

TEST (FlipSchedule, FlipForSlice)
{
    const FlipPeriods none {};
    for (juce::int64 s = -70; s < 70; ++s)
        EXPECT_EQ (flipForSlice (s, none), -1);

    struct Case
    {
        FlipPeriods periods;
        juce::int64 slice;
        int flip;
    };
    const Case cases[] {
        // pitch every 4 slices, reverse every 8: the longer period wins where both are due
        { { 4, 8, 0, 0, 0, 0, 0 }, 3, 0 },
        { { 4, 8, 0, 0, 0, 0, 0 }, 7, 1 },
        { { 4, 8, 0, 0, 0, 0, 0 }, 11, 0 },
        { { 4, 8, 0, 0, 0, 0, 0 }, 15, 1 },
        { { 4, 8, 0, 0, 0, 0, 0 }, 0, -1 },
        { { 4, 8, 0, 0, 0, 0, 0 }, 6, -1 },
        // negative slices keep the same grid
        { { 4, 8, 0, 0, 0, 0, 0 }, -1, 1 },
        { { 4, 8, 0, 0, 0, 0, 0 }, -5, 0 },
        { { 4, 8, 0, 0, 0, 0, 0 }, -2, -1 },
        // equal periods: the lower flip index wins
        { { 0, 0, 4, 4, 0, 0, 0 }, 3, 2 },
        { { 0, 0, 0, 0, 2, 0, 2 }, 1, 4 },
        // a later flip must be strictly longer
        { { 8, 0, 0, 0, 0, 0, 8 }, 7, 0 },
        { { 8, 0, 0, 0, 0, 0, 16 }, 15, 6 },
        // period 1 fires on every slice
        { { 0, 0, 0, 0, 0, 1, 0 }, 12345, 5 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (flipForSlice (c.slice, c.periods), c.flip) << "slice " << c.slice;
}

class FlipPeriodsTest : public ::testing::Test
{
protected:
    FlipPeriods periods()
    {
        FlipPeriods out;
        out.fill (-99);
        processor.computeFlipPeriods (out);
        return out;
    }

    void setChoice (const char* id, int index) { processor.setParameterValue (id, static_cast<float> (index)); }

    NewProjectAudioProcessor processor;
};

TEST_F (FlipPeriodsTest, PeriodsInSlicesOfTheGrid)
{
    processor.setParameterValue (qsParamId::flipAll, 1.0f);

    struct Case
    {
        int grid, choice, period;
    };
    const Case cases[] {
        { 0, 3, 4 },    // 1 BAR on a 1/4 grid
        { 0, 2, 8 },    // 2 BARS on a 1/4 grid
        { 1, 1, 32 },   // 4 BARS on a 1/8 grid
        { 3, 1, 128 },  // 4 BARS on a 1/32 grid
        { 3, 7, 2 },    // 1/16 on a 1/32 grid
        { 2, 7, 1 },    // 1/16 on a 1/16 grid
        { 0, 7, 1 },    // 1/16 on a 1/4 grid: below one slice counts as one
        { 0, 6, 1 },    // 1/8 on a 1/4 grid
        { 1, 4, 4 },    // 1/2 on a 1/8 grid
        { 0, 0, 0 },    // OFF
    };
    for (const auto& c : cases)
    {
        setChoice (qsParamId::fgrid, c.grid);
        setChoice (qsParamId::fstut, c.choice);
        EXPECT_EQ (periods()[4], c.period) << "grid " << c.grid << " choice " << c.choice;
    }
}

TEST_F (FlipPeriodsTest, SwitchesSilenceFlips)
{
    processor.setParameterValue (qsParamId::flipAll, 1.0f);
    setChoice (qsParamId::fgrid, 0);
    for (const auto& id : flipIds)
        setChoice (id.toRawUTF8(), 3);
    EXPECT_EQ (periods(), (FlipPeriods { 4, 4, 4, 4, 4, 4, 4 }));
    EXPECT_EQ (flipForSlice (3, periods()), 0);

    processor.setParameterValue (qsParamId::frevOn, 0.0f);
    EXPECT_EQ (periods(), (FlipPeriods { 4, 0, 4, 4, 4, 4, 4 }));

    processor.setParameterValue (qsParamId::flipAll, 0.0f);
    EXPECT_FALSE (processor.isFlipAllOn());
    EXPECT_EQ (periods(), FlipPeriods {});

    EXPECT_TRUE (processor.isFxAllOn());
    processor.setParameterValue (qsParamId::fxAll, 0.0f);
    EXPECT_FALSE (processor.isFxAllOn());
}

TEST_F (FlipPeriodsTest, FreshInstanceSchedulesNothing)
{
    // Preset 0 switches every flip off and "flip_all" with them.
    EXPECT_EQ (periods(), FlipPeriods {});
    for (const auto& entry : processor.firedFlips)
    {
        EXPECT_EQ (entry.slice.load(), 0);
        EXPECT_EQ (entry.flip.load(), 0);
    }
    processor.prepareToPlay (48000.0, 512);
    for (const auto& entry : processor.firedFlips)
    {
        EXPECT_EQ (entry.slice.load(), -1000);
        EXPECT_EQ (entry.flip.load(), -1);
    }
    EXPECT_EQ (processor.sliceCounter.load(), 0);
}
