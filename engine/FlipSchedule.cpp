/*
 * Turns tempo choices into beat lengths and decides which flip fires on a slice.
 * computeFlipPeriods reads the parameters and expresses each flip's period in whole slices, and
 * flipForSlice picks the winner from that list. The order of each beat table is the order of the
 * parameter's choices.
 */
#include "engine/FlipSchedule.h"

#include <cmath>

#include "engine/PluginProcessor.h"

double syncDivisionBeats (int index) noexcept
{
    // Straight lengths come first, then triplets from index 5, then dotted ones from index 9.
    static constexpr double beats[13] { 4.0, 2.0, 1.0, 0.5, 0.25, 4.0 / 3.0, 2.0 / 3.0, 1.0 / 3.0, 1.0 / 6.0,
                                        3.0, 1.5, 0.75, 0.375 };
    if (index < 0)
        return 4.0;
    return beats[juce::jmin (index, 12)];
}

double flipSliceBeats (int gridIndex) noexcept
{
    static constexpr double beats[4] { 1.0, 0.5, 0.25, 0.125 };
    return beats[juce::jlimit (0, 3, gridIndex)];
}

double flipPeriodBeats (int choice) noexcept
{
    static constexpr double beats[8] { 0.0, 16.0, 8.0, 4.0, 2.0, 1.0, 0.5, 0.25 };
    return beats[juce::jlimit (0, 7, choice)];
}

int flipForSlice (juce::int64 slice, const FlipPeriods& periods) noexcept
{
    int winner = -1;
    int winnerPeriod = 0;
    for (int i = 0; i < static_cast<int> (periods.size()); ++i)
    {
        const juce::int64 p = periods[(size_t) i];
        if (p <= 0)
            continue;
        // The second modulo keeps the remainder positive before the song start: slice -1 with a
        // period of 4 gives 3 and is due.
        const bool due = ((slice % p) + p) % p == p - 1;
        if (due && p > winnerPeriod)
        {
            winner = i;
            winnerPeriod = static_cast<int> (p);
        }
    }
    return winner;
}

bool NewProjectAudioProcessor::isFlipAllOn() const noexcept
{
    // A missing parameter counts as on.
    return paramPtr.flipAll == nullptr || paramPtr.flipAll->load() > 0.5f;
}

bool NewProjectAudioProcessor::isFxAllOn() const noexcept
{
    return paramPtr.fxAll == nullptr || paramPtr.fxAll->load() > 0.5f;
}

void NewProjectAudioProcessor::computeFlipPeriods (FlipPeriods& out) const noexcept
{
    const int grid = juce::jlimit (0, 3, paramPtr.fgrid != nullptr ? static_cast<int> (paramPtr.fgrid->load()) : 0);
    const bool allOn = isFlipAllOn();

    for (size_t i = 0; i < out.size(); ++i)
    {
        const auto& flip = paramPtr.flips[i];
        const int choice = juce::jmin (7, flip.value != nullptr ? static_cast<int> (flip.value->load()) : 0);
        const bool on = flip.on != nullptr && flip.on->load() > 0.5f;
        if (choice <= 0 || ! on || ! allOn)
        {
            out[i] = 0;
            continue;
        }
        const double slices = flipPeriodBeats (choice) / flipSliceBeats (grid);
        // Four beats in slices of 0.25 make 16. A period shorter than a slice, 0.25 beats against
        // 1, would round to 0 and mean off, so it is raised to 1 and is due on each slice.
        out[i] = juce::jmax (1, static_cast<int> (std::nearbyint (slices)));
    }
}
