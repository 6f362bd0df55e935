// The main view's own ground (backdrop, shaped underside, sky) and the colours that follow the shell.

#include "ui/editor/QSMainView.h"

#include "skins/art/CreatureTable.h"
#include "skins/model/SkinColours.h"
#include "ui/look/ThemeTables.h"
#include "ui/pad/PadGeometry.h"

bool QSMainView::shapedWindowOn() const
{
    return standalone && settings.shapedWindow2 && settings.windowMode != 2;
}

// An open panel or the settings overlay brings the solid backdrop back even while the shaped
// window is on.
bool QSMainView::groundSeeThrough() const
{
    return shapedWindowOn() && ! isAnyPanelOpen() && ! playState.settingsOverlayOpen;
}

void QSMainView::paintViewGround (juce::Graphics& g)
{
    updateTextScale();

    const bool seeThrough = groundSeeThrough();
    // Skipped when see-through, so the pixels around the shell keep what they had.
    if (! seeThrough)
        g.fillAll (juce::Colour (0xff040508u));

    // Asks for the shaped window, not for see-through, so the underside is also drawn over the
    // solid backdrop while a panel is open.
    if (shapedWindowOn() && ! g.getClipBounds().isEmpty())
    {
        // The plain auto takes a copy, so the shift of 10 units leaves the controller's own
        // outline untouched.
        auto moved = controllerOutline();
        moved.applyTransform (juce::AffineTransform::translation (0.0f, 10.0f));
        if (! moved.isEmpty())
        {
            const float bottom = moved.getBounds().getBottom();
            const juce::Colour finish (shellFinishColour (lookRecord.finish));
            // The shading runs over the lowest 60 units only; everything above has the lighter of
            // the two colours.
            g.setGradientFill (juce::ColourGradient (scaledBy (finish, 0.7407407f), 0.0f, bottom - 60.0f,
                                                     scaledBy (finish, 0.38461539f), 0.0f, bottom, false));
            g.fillPath (moved);
            g.setColour (juce::Colour (0x8c000000u));
            g.strokePath (moved, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
        }
        g.setColour (scaledBy (juce::Colour (shellFinishColour (lookRecord.finish)), 0.45454544f));
        for (bool right : { false, true })
        {
            const auto pill = mediaPillRect (right);
            // Growing by 3 and moving down by 3 leaves the top edge level with the pill, while the
            // sides stick out by 3 and the bottom by 6.
            g.fillRoundedRectangle (pill.expanded (3.0f).translated (0.0f, 3.0f), 15.0f);
        }
    }

    if (settings.animations && ! settings.performanceMode && ! settings.lowCpu && ! seeThrough)
        paintSkyScene (g);

    paintThrownStickers (g);
}

// The leading :: reaches the free function; a plain call would find this member, which takes only
// g.
void QSMainView::paintSkyScene (juce::Graphics& g)
{
    ::paintSkyScene (g, lookRecord.time, lookRecord.skinColour, skyPictures);
}

// Tries the sources in order: a fixed colour for four finishes, the creature's own colour, then a
// pick from the finish, the skin's colours and the skin colour.
juce::uint32 QSMainView::computeAccentColour() const
{
    switch (lookRecord.finish)
    {
        case 13: return 0xffff7a2a;
        case 14: return 0xff3dff7a;
        case 19: return 0xff39ff6a;
        case 20: return 0xffff3a1a;
        default: break;
    }
    const auto seed = activeSkinSeed;
    // Top bits 11 in the seed select a creature. The low seven bits give 0..127 and wrap at 100,
    // so 105 picks creature 5.
    if (lookRecord.finish == 18 && ((juce::uint32) seed >> 30) == 3u)
        return creatureAt ((seed & 127) % 100).colours[5];

    juce::Array<juce::Colour> more;
    if (lookRecord.finish == 18)
        for (const auto& c : skinColours (seed))
            more.add (c);
    return pickAccent (juce::Colour (shellFinishColour (lookRecord.finish)), more, juce::Colour (lookRecord.skinColour)).getARGB();
}

// Recomputes only when finish, seed or skin colour changes. These are all the inputs
// computeAccentColour reads; one more input there needs one more key here, or the old accent
// stays.
juce::uint32 QSMainView::accentColour()
{
    if (accentCache.finish != lookRecord.finish || accentCache.seed != activeSkinSeed
        || accentCache.skin != lookRecord.skinColour)
    {
        accentCache.finish = lookRecord.finish;
        accentCache.seed = activeSkinSeed;
        accentCache.skin = lookRecord.skinColour;
        accentCache.accent = computeAccentColour();
    }
    return accentCache.accent;
}

LevelColours QSMainView::elementColours()
{
    juce::Array<juce::Colour> list;
    addDistinctColour (list, juce::Colour (accentColour()));
    addDistinctColour (list, juce::Colour (shellFinishColour (lookRecord.finish)));
    if (lookRecord.finish == 18)
        for (const auto& c : skinColours (activeSkinSeed))
            addDistinctColour (list, c);

    // An empty list falls back on the accent, or on the skin colour when a bright finish leaves it greyish.
    auto base = juce::Colour (accentColour());
    if (lookRecord.isBrightFinish() && base.getSaturation() < 0.3f)
        base = juce::Colour (lookRecord.skinColour);
    return levelColoursFor (list, base);
}

void QSMainView::paintOutlineGlow (juce::Graphics& g, float strength)
{
    const auto& outline = controllerOutline();
    if (outline.isEmpty() || g.getClipBounds().isEmpty())
        return;
    const juce::Colour accent (accentColour());
    const float k = strength * 0.018f;
    // Goes from a 112 wide stroke down to an 8 wide one, with alpha rising from 1.0 k to 1.78 k.
    // The strokes pile up near the outline, so the glow is strongest there and fades over 56 units
    // to either side.
    for (int n = 14; n >= 1; --n)
    {
        g.setColour (withAlphaFraction (accent, ((float) (14 - n) * 0.06f + 1.0f) * k));
        g.strokePath (outline, juce::PathStrokeType ((float) n * 8.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    g.setColour (withAlphaFraction (accent, strength * 0.22f));
    g.strokePath (outline, juce::PathStrokeType (3.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
