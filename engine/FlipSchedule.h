#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** Flip periods in slices, one per flip in flip order ("fpitch" .. "fgate"); 0 means the flip never fires. */
using FlipPeriods = std::array<int, 7>;

/** Beat length of a tempo-sync division ("1/1" .. "1/16D"); a negative index gives 4, above 12 counts as 12. */
double syncDivisionBeats (int index) noexcept;

/** Slice length in beats for an "fgrid" choice, clamped to 0..3. */
double flipSliceBeats (int gridIndex) noexcept;

/** Period length in beats for a flip period choice 0..7 ("OFF" is 0). */
double flipPeriodBeats (int choice) noexcept;

/** The flip (0..6) that fires on a slice, or -1: a flip is due on the last slice of each of its periods; the longest
    due period wins, equal periods go to the lower flip index. */
int flipForSlice (juce::int64 slice, const FlipPeriods& periods) noexcept;
