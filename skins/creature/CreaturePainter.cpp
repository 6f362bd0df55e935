/*
 * Gathers what one painting needs into a context, then runs the drawers over it from back to
 * front. The context holds plain pointers to the skin, its row and the cached ribbon, so the skin
 * must outlive it. Later drawers cover earlier ones, which makes the order of calls part of the
 * picture.
 */
#include "skins/creature/CreaturePainter.h"

#include "skins/art/PatternPainters.h"
#include "skins/creature/Appendages.h"
#include "skins/creature/Backdrop.h"
#include "skins/creature/BodyFamilies.h"
#include "skins/creature/BodyRibbon.h"
#include "skins/creature/BodySurface.h"
#include "skins/creature/OutlineAndRims.h"
#include "skins/creature/Tails.h"

#include <algorithm>

CreaturePaint makeCreaturePaint (juce::Graphics& g, const CreatureSkin& skin, juce::Rectangle<float> touchpad,
                                 int detail)
{
    CreaturePaint paint { g };
    paint.skin = &skin;
    paint.row = &skin.creature();
    paint.ribbon = bodyRibbon (skin);
    paint.count = paint.ribbon->size();
    paint.level = detail >= 2 ? 2 : 1;
    paint.family = std::min<int> (paint.row->family, 5);
    paint.fullWidth = (float) juce::jlimit (20, 120, bodyWidth (*paint.row));
    paint.touchpad = touchpad;
    // The screen is the touchpad less 12 units on each side: 300 x 200 leaves 276 x 176, and a
    // side under 24 gives zero instead of a negative size.
    paint.screenArea = { touchpad.getX() + 12.0f, touchpad.getY() + 12.0f, std::max (touchpad.getWidth() - 24.0f, 0.0f),
                         std::max (touchpad.getHeight() - 24.0f, 0.0f) };
    paint.outlineInk = skin.bodyRamp[0].interpolatedWith (juce::Colour (0xff000000), 0.7f);
    paint.highlight = skin.bodyRamp[4].interpolatedWith (skin.glow[2], 0.35f);
    return paint;
}

void paintCreature (juce::Graphics& g, const CreatureSkin& skin, juce::Rectangle<float> touchpad, int detail)
{
    auto paint = makeCreaturePaint (g, skin, touchpad, detail);
    paintCreatureBackdrop (paint);
    if (paint.count < 4)
        return;

    const auto outline = bodyOutline (*paint.ribbon, paint.level >= 2 ? 1 : 2);
    paintBodyShadow (paint, outline);

    // The family's back extras, the appendages and the first tail pass go down before the body, so
    // the body covers them where they overlap.
    switch (paint.family)
    {
        case 1: paintDorsalFin (paint); break;
        case 2: paintFeatherRow (paint); break;
        case 3: paintFurTufts (paint); break;
        case 4: paintBackSpikes (paint); break;
        case 5: break;
        default: paintCrestAndSpines (paint); break;
    }

    paintAppendages (paint);
    paintTail (paint, true);

    if (paint.level >= 2)
        paintBodySurface (paint, outline);
    else
        paintBodySurfaceLow (paint, outline);
    paintOutlineAndRims (paint, outline);

    const auto& ribbon = *paint.ribbon;
    const int last = paint.count - 1;
    if (paint.family == 1)
    {
        const int i = findClearIndex (paint, 0.86f, 3, 3, 0.0f);
        paintFin (paint, i, 0.95f * ribbon.widthAt (juce::jlimit (0, last, i)), 1.0f, true);
    }
    else if (paint.family == 2)
    {
        paintWing (paint, wingRootIndex (paint), true);
    }
    paintTail (paint, false);

    {
        juce::Graphics::ScopedSaveState headState (g);
        // The head pattern is drawn in head units, so a last ribbon width of 60 scales it by 1.5.
        // Leaving the block restores the design frame for paintLegendary.
        g.addTransform (headFrame (ribbon));
        juce::Graphics::ScopedSaveState patternState (g);
        paintCreaturePattern (std::min<int> (paint.row->pattern, 9), g, skin, paint.level);
    }

    if (paint.row->legendary > 0)
        paintLegendary (g, skin, ribbon, paint.level);
}
