/*
 * Strokes the body outline in ink, then a glowing rim along the back and a thin light one along
 * the belly. The rims are open lines just inside the edges, sampled more coarsely at low detail.
 */
#include "skins/creature/OutlineAndRims.h"

#include "skins/creature/CreaturePainter.h"

#include <algorithm>

namespace
{
void strokeIfVisible (juce::Graphics& g, const juce::Path& path, float thickness, juce::Colour colour)
{
    if (path.isEmpty() || g.getClipBounds().isEmpty())
        return;
    g.setColour (colour);
    g.strokePath (path, juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
} // namespace

void paintOutlineAndRims (CreaturePaint& paint, const juce::Path& outline)
{
    auto& g = paint.g;
    const auto& ribbon = *paint.ribbon;
    const int count = paint.count;
    strokeIfVisible (g, outline, 1.6f, paint.outlineInk.withAlpha ((juce::uint8) 0xE6));
    if (count < 1)
        return;

    const int step = paint.level >= 2 ? 1 : 3;
    juce::Path back;
    // Leaves the first 12 percent at the tail without a back rim: 100 points start it at 12.
    const int i0 = (int) (0.12f * (float) count);
    for (int i = i0; i < count; i += step)
    {
        const auto p = ribbon.edgePoint (i, -0.97f);
        if (i == i0)
            back.startNewSubPath (p);
        else
            back.lineTo (p);
    }
    // A wide stroke at 20 percent alpha under a narrow one at 60 percent makes the line look as if
    // it glows.
    strokeIfVisible (g, back, 6.0f, paint.skin->glow[1].withAlpha ((juce::uint8) 0x33));
    strokeIfVisible (g, back, 2.4f, paint.skin->glow[1].withAlpha ((juce::uint8) 0x99));

    juce::Path belly;
    // Starts at point 4, or at the last point of a shorter ribbon; the loop goes on from 5, or
    // from 7 at low detail, one step further.
    belly.startNewSubPath (ribbon.edgePoint (std::min (4, count - 1), 0.96f));
    for (int j = paint.level >= 2 ? 5 : 7; j < count; j += step)
        belly.lineTo (ribbon.edgePoint (j, 0.96f));
    strokeIfVisible (g, belly, 1.2f, paint.skin->glow[2].withAlpha ((juce::uint8) (paint.level >= 2 ? 31 : 46)));
}
