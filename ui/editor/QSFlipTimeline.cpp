/*
 * Draws a strip of sixteen cells showing which flip is planned, fired or skipped on each slice of
 * the group being played. Each paint takes a fresh snapshot through readCells, which sets the
 * schedule worked out from the current parameters beside the processor's ring of recorded flips,
 * and then draws from that snapshot alone. Nothing is kept between paints, so the strip moves only
 * when it is repainted.
 */
#include "ui/editor/QSFlipTimeline.h"

#include "engine/FlipSchedule.h"
#include "engine/ParameterIds.h"
#include "engine/PluginProcessor.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"

#include <cmath>

namespace
{
const char* const flipLetters[7] { "P", "R", "C", "S", "T", "H", "G" };

// The remainder takes the sign of a, so a negative slice would give a negative index; adding n
// brings it back into 0..n-1. With n = 64, -3 becomes 61. n must be positive.
juce::int64 positiveMod (juce::int64 a, juce::int64 n)
{
    const auto m = a % n;
    return m < 0 ? m + n : m;
}

float parameterValue (NewProjectAudioProcessor& p, const char* id)
{
    auto* raw = p.parameters.getRawParameterValue (id);
    return raw != nullptr ? raw->load() : 0.0f;
}
} // namespace

QSFlipTimeline::QSFlipTimeline (NewProjectAudioProcessor& p, const LookRecord* record) : processor (p), lookRecord (record)
{
    setTooltip ("FLIP TIMELINE - the next 16 slices. Letters show which flip lands where (from the EVERY knobs). "
                "Cells flash when a flip actually fires. The white bar is the playhead.");
}

QSFlipTimeline::~QSFlipTimeline() = default;

std::array<QSFlipTimeline::Cell, 16> QSFlipTimeline::readCells (bool& chaos) const
{
    FlipPeriods periods {};
    processor.computeFlipPeriods (periods);
    chaos = (int) parameterValue (processor, qsParamId::ffeel) == 2;
    static constexpr int slicesPerBarTable[4] { 4, 8, 16, 32 };
    // Clamped before it indexes the table: choice 2 gives 16 slices per bar, and a value of 7
    // would use the last entry, 32.
    const int slicesPerBar = slicesPerBarTable[juce::jlimit (0, 3, (int) parameterValue (processor, qsParamId::fgrid))];
    const auto current = processor.sliceCounter.load();
    // Floor, not integer division, keeps negative counters in the right group: 37 gives 32, and -1
    // gives -16 rather than 0.
    const auto first = (juce::int64) std::floor ((double) current / 16.0) * 16;

    std::array<Cell, 16> cells;
    for (int i = 0; i < 16; ++i)
    {
        auto& c = cells[(size_t) i];
        c.slice = first + i;
        c.barStart = positiveMod (c.slice, slicesPerBar) == 0;
        c.scheduled = chaos ? -1 : flipForSlice (c.slice, periods);
        const auto& entry = processor.firedFlips[(size_t) positiveMod (c.slice, 64)];
        // Slices 64 apart share a ring entry, such as 6 and 70, so the entry counts only when its
        // stored slice number matches. Otherwise the cell stays neither fired nor skipped.
        if (entry.slice.load() == c.slice)
        {
            const int flip = entry.flip.load();
            c.fired = flip >= 0 ? juce::jmin (flip, 6) : -1;
            c.skipped = flip < 0;
        }
        c.playing = c.slice == current;
    }
    return cells;
}

void QSFlipTimeline::paint (juce::Graphics& g)
{
    const float W = (float) getWidth(), H = (float) getHeight();
    const auto skin = juce::Colour (lookRecord != nullptr ? lookRecord->skinColour : 0xff3d7bffu);
    g.setColour (juce::Colour (0xff05080fu));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 5.0f);
    g.setColour (skin.withAlpha ((juce::uint8) 0x4c));
    g.drawRoundedRectangle (0.5f, 0.5f, W - 1.0f, H - 1.0f, 5.0f, 1.0f);

    bool chaos = false;
    const auto cells = readCells (chaos);
    // A width of 328 gives a pitch of 20 and cells 18 wide with 2 px between them.
    const float pitch = juce::jmax (W - 8.0f, 0.0f) / 16.0f, cw = pitch - 2.0f, ch = juce::jmax (H - 8.0f, 0.0f);
    const auto letterFont = bodyFont (juce::jmin (0.55f * ch, 11.0f), true);

    for (int i = 0; i < 16; ++i)
    {
        const auto& c = cells[(size_t) i];
        const float x = 5.0f + (float) i * pitch;
        const juce::Rectangle<int> box = juce::Rectangle<float> (x, 4.0f, cw, ch).toNearestInt();
        g.setColour (juce::Colour (c.barStart ? 0xff141a28u : 0xff0b0f18u));
        g.fillRoundedRectangle (x, 4.0f, cw, ch, 2.5f);
        if (c.barStart)
        {
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x2e));
            g.fillRect (juce::Rectangle<float> (x - 1.0f, 4.0f, 1.0f, ch));
        }

        // A recorded flip wins over the schedule, so the filled block shows what really fired even
        // if the knobs have changed since.
        if (c.fired >= 0)
        {
            g.setColour (juce::Colour (flipColours[c.fired]));
            g.fillRoundedRectangle (x + 1.5f, 5.5f, juce::jmax (cw - 3.0f, 0.0f), juce::jmax (ch - 3.0f, 0.0f), 2.0f);
            g.setColour (juce::Colours::black);
            g.setFont (letterFont);
            drawFitText (g, flipLetters[c.fired], box, juce::Justification::centred);
        }
        else if (c.scheduled >= 0)
        {
            // A skipped slice keeps its planned colour, but faint and with an "x" in place of the
            // letter.
            const auto colour = juce::Colour (flipColours[juce::jmin (c.scheduled, 6)]).withAlpha (c.skipped ? 0.25f : 0.9f);
            g.setColour (colour);
            g.drawRoundedRectangle (x + 2.0f, 6.0f, juce::jmax (cw - 4.0f, 0.0f), juce::jmax (ch - 4.0f, 0.0f), 2.0f, 1.2f);
            g.setFont (letterFont);
            drawFitText (g, c.skipped ? "x" : flipLetters[juce::jmin (c.scheduled, 6)], box, juce::Justification::centred);
        }
        else if (chaos)
        {
            g.setColour (skin.withAlpha ((juce::uint8) 0x40));
            g.setFont (bodyFont (9.0f, true));
            drawFitText (g, "?", box, juce::Justification::centred);
        }

        // Drawn last, so that the playhead lies over whatever the cell shows.
        if (c.playing)
        {
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x2e));
            g.fillRoundedRectangle (x, 4.0f, cw, ch, 2.5f);
            g.setColour (juce::Colours::white);
            g.fillRect (juce::Rectangle<float> (x, 4.0f + ch - 2.0f, cw, 2.0f));
        }
    }
}
