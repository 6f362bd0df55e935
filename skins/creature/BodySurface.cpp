#include "skins/creature/BodySurface.h"

#include "skins/art/CreaturePrimitives.h"
#include "skins/creature/CreaturePainter.h"

void paintBodySurface (CreaturePaint& paint, const juce::Path& outline)
{
    const auto bounds = outline.getBounds();
    fillPathLinear (paint.g, outline, rampColour (paint.skin->bodyRamp, 0.7f), bounds.getTopLeft(),
                    rampColour (paint.skin->bodyRamp, 0.3f), bounds.getBottomRight());
}

void paintBodySurfaceLow (CreaturePaint& paint, const juce::Path& outline)
{
    paint.g.setColour (rampColour (paint.skin->bodyRamp, 0.5f));
    paint.g.fillPath (outline);
}
