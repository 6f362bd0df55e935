/*
 * Checks the cells QSFlipTimeline computes for its strip of slices, without looking at the painted
 * pixels. Parameters decide which flip is due on a slice, while the processor's slice counter and
 * its ring of fired flips decide what has already happened. The fixture turns the resulting cells
 * into a short string, so a test can compare a whole schedule or record in one line. Painting is
 * called just to run that path on the same state.
 */
#include <gtest/gtest.h>

#include "engine/ParameterIds.h"
#include "engine/Parameters.h"
#include "engine/PluginProcessor.h"
#include "ui/editor/QSFlipTimeline.h"

namespace
{
// The timeline on a prepared processor, its flips set through the parameters.
struct Timeline : ::testing::Test
{
    NewProjectAudioProcessor processor;
    LookRecord look;
    std::unique_ptr<QSFlipTimeline> timeline;

    void SetUp() override
    {
        processor.prepareToPlay (48000.0, 512);
        timeline = std::make_unique<QSFlipTimeline> (processor, &look);
        timeline->setBounds (0, 0, 500, 30);
    }
    void TearDown() override
    {
        // The timeline was built on the processor, so it goes first, before the processor releases
        // its resources.
        timeline.reset();
        processor.releaseResources();
    }

    void set (const juce::String& id, float value) { processor.setParameterValue (id, value); }

    /** One character per cell: the scheduled or fired letter's flip index, '.' for none, '|' marks bar starts. */
    juce::String strip()
    {
        bool chaos = false;
        juce::String s;
        for (const auto& c : timeline->readCells (chaos))
        {
            if (c.barStart)
                s << "|";
            // A fired flip outranks a skip, and a skip outranks the schedule, so a slice with a
            // record does not show its planned letter.
            s << (c.fired >= 0 ? juce::String ("F") + juce::String (c.fired) : c.skipped ? juce::String ("x")
                  : c.scheduled >= 0 ? juce::String (c.scheduled) : juce::String ("."));
        }
        return s;
    }

    void paintOnce()
    {
        juce::Image image (juce::Image::ARGB, 500, 30, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        timeline->paint (g);
    }
};
} // namespace

TEST_F (Timeline, ScheduleBarsAndTheLongestPeriodWin)
{
    set (qsParamId::flipAll, 0.0f);
    EXPECT_EQ (strip(), "|........|........") << "all flips off; 1/8 slices, 8 to the bar";
    set (qsParamId::fgrid, 0.0f);
    EXPECT_EQ (strip(), "|....|....|....|....");

    set (qsParamId::flipAll, 1.0f);
    set (qsParamId::fgrid, 1.0f);
    for (const auto& id : flipIds)
        set (id, 0.0f);
    set (qsParamId::fpitch, 5.0f);   // 1/4 = 2 slices of 1/8
    set (qsParamId::frev, 5.0f);     // the same period: the lower index shows
    set (qsParamId::fchop, 4.0f);    // 1/2 = 4 slices, wins where both land
    // A flip lands on the last slice of its period: period 2 gives cells 1, 3, 5 and 7 of a bar,
    // period 4 gives 3 and 7, where flip 2 replaces flip 0.
    EXPECT_EQ (strip(), "|.0.2.0.2|.0.2.0.2");
    paintOnce();

    set (qsParamId::ffeel, 2.0f);
    EXPECT_EQ (strip(), "|........|........") << "CHAOS shows no schedule";
}

TEST_F (Timeline, RecordMarksFiredAndSkippedSlicesAndThePlayheadPicksTheGroup)
{
    set (qsParamId::flipAll, 1.0f);
    for (const auto& id : flipIds)
        set (id, 0.0f);
    set (qsParamId::fstop, 5.0f);
    processor.sliceCounter.store (16);
    bool chaos = false;
    auto cells = timeline->readCells (chaos);
    EXPECT_EQ (cells[0].slice, 16);
    EXPECT_TRUE (cells[0].playing);

    processor.sliceCounter.store (21);
    processor.firedFlips[17 % 64].slice.store (17);
    processor.firedFlips[17 % 64].flip.store (3);
    processor.firedFlips[19 % 64].slice.store (19);
    processor.firedFlips[19 % 64].flip.store (-1);
    // Slot 21 now holds slice -43, which differs from 21, so cell 5 falls back to the scheduled 3.
    processor.firedFlips[21 % 64].slice.store (21 - 64);   // an old lap of the record: not this slice
    processor.firedFlips[21 % 64].flip.store (3);
    EXPECT_EQ (strip(), "|.F3.x.3.3|.3.3.3.3");
    cells = timeline->readCells (chaos);
    EXPECT_TRUE (cells[5].playing);
    EXPECT_EQ (cells[5].fired, -1);
    paintOnce();
}
