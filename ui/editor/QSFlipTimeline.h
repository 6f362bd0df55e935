#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

#include "ui/look/LookState.h"

class NewProjectAudioProcessor;

/** The colour of each flip in flip order (pitch, reverse, chop, stop, stutter, half, gate). */
inline constexpr juce::uint32 flipColours[7] { 0xff7aa8ff, 0xffff8fd1, 0xffffd166, 0xffff5f6d, 0xff3fe0b0, 0xffa45bff, 0xffe8ecf4 };

/** The FLIP page's strip of the 16 slices around the playhead: which flip the schedule puts on each slice, which
    fired, which were skipped, and the playhead. Only draws; the main view repaints it. */
class QSFlipTimeline : public juce::Component, public juce::SettableTooltipClient
{
public:
    QSFlipTimeline (NewProjectAudioProcessor& p, const LookRecord* record);
    ~QSFlipTimeline() override;

    void paint (juce::Graphics&) override;

    /** What one cell shows. */
    struct Cell
    {
        juce::int64 slice = 0;
        bool barStart = false;
        int scheduled = -1;   ///< the flip the schedule puts here, -1 none (always -1 in CHAOS)
        int fired = -1;       ///< the flip that fired here, -1 none or not recorded
        bool skipped = false; ///< the record holds this slice with no flip
        bool playing = false;
    };
    /** The 16 cells of the group that holds the playing slice, read from the processor now. */
    std::array<Cell, 16> readCells (bool& chaos) const;

private:
    NewProjectAudioProcessor& processor;
    const LookRecord* lookRecord;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSFlipTimeline)
};
