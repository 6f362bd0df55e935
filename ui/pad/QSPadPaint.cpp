#include "ui/pad/QSPad.h"

#include "skins/model/SkinColours.h"
#include "ui/look/ThemeTables.h"
#include "ui/pad/PadGeometry.h"

#include <cmath>

// The layer order of the controller. The live painters are plain boxes until the live layers are drawn.

namespace
{
juce::Colour byteAlpha (juce::uint32 argb, float fraction)
{
    const auto a = fraction <= 0.0f ? 0 : fraction >= 1.0f ? 255 : (int) std::lround (fraction * 255.0f);
    return juce::Colour (argb).withAlpha ((juce::uint8) a);
}

const juce::Rectangle<float> frameBounds { 0.0f, 0.0f, padFrameWidth, padFrameHeight };
} // namespace

void QSPad::refreshBodyCache()
{
    const auto s = paintScale;
    const auto textProduct = LookState::textScale * LookState::textBoost;
    const auto wear = skinWearLevel();

    if (bodyCache.isValid() && (scalePending || std::abs (s - bodyScale) <= 0.01f) && bodyFinish == look->finish
        && bodySkinColour == look->skinColour && bodySeed == activeSkinSeed && bodyWear == wear
        && std::abs (textProduct - bodyTextScale) <= 0.001f)
        return;

    if (bodyCache.isValid() && (bodyFinish != look->finish || bodySeed != activeSkinSeed) && look->animate)
    {
        oldBody = bodyCache;
        transition = 0.0f;
    }

    bodyScale = s;
    bodyFinish = look->finish;
    bodySkinColour = look->skinColour;
    bodyTextScale = textProduct;
    bodySeed = activeSkinSeed;
    bodyWear = wear;

    juce::Image body (juce::Image::ARGB, juce::roundToInt (padFrameWidth * s), juce::roundToInt (padFrameHeight * s), true);
    {
        juce::Graphics bg (body);
        bg.addTransform (juce::AffineTransform::scale (s));
        paintShell (bg);
    }
    bodyCache = body;
}

void QSPad::paint (juce::Graphics& g)
{
    paintScale = juce::jmax (g.getInternalContext().getPhysicalPixelScaleFactor(), 0.25f);
    stillMode = stillPicture || scalePending;

    if (stillPicture)
    {
        if (overrideBody.isValid())
            g.drawImage (overrideBody, frameBounds, juce::RectanglePlacement::stretchToFit);
        else if (isBodyCacheValid())
            g.drawImage (bodyCache, frameBounds, juce::RectanglePlacement::stretchToFit);
        else
            paintShell (g);
    }
    else
    {
        refreshBodyCache();
        g.drawImage (nativeCopies[0].get (bodyCache), frameBounds, juce::RectanglePlacement::stretchToFit);
    }

    paintStickers (g);
    paintControlStandIns (g);
    paintStickersOverControls (g);
    paintSticksStandIn (g);

    if (paintOverlay)
        paintOverlay (g);

    paintRipples (g);
}

void QSPad::paintControlStandIns (juce::Graphics& g)
{
    const auto base = juce::Colour (buttonBaseColour());

    for (int i = 0; i < numControls; ++i)
    {
        if (! isControlActive (i))
            continue;

        const auto rect = controlRects[(size_t) i];
        const auto area = rect.expanded (14.0f);

        if (! g.clipRegionIntersects (area.getSmallestIntegerContainer()))
            continue;

        const auto painter = [this, i, rect, base] (juce::Graphics& lg)
        {
            const auto press = juce::jlimit (0.0f, 1.0f, pressLevel[(size_t) i]);
            const auto fill = base.brighter (hoverControl == i ? 0.35f : 0.0f).interpolatedWith (juce::Colour (rippleColour (i)), 0.5f * press);
            const auto box = rect.reduced (1.5f * press);
            lg.setColour (fill);
            lg.fillRoundedRectangle (box, 6.0f);
            lg.setColour (juce::Colour (rippleColour (i)).withAlpha (0.8f));
            lg.drawRoundedRectangle (box, 6.0f, 1.5f);
        };

        // Buttons are copied from their layer picture unless they move or a still picture is made.
        if (i <= 9 && pressLevel[(size_t) i] == 0.0f && ! stillMode)
            controlLayers[(size_t) i].draw (g, area, buttonLayerKey (i), paintScale, painter);
        else
            painter (g);
    }
}

void QSPad::paintSticksStandIn (juce::Graphics& g)
{
    for (int s = 0; s < 2; ++s)
    {
        const auto well = stickWellRect (s);
        const auto cap = stickCapPosition (s, sticks[s].x, sticks[s].y);
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.fillEllipse (well);
        g.setColour (juce::Colour (0xff2a2d36).brighter (hoverStick == s ? 0.3f : 0.0f));
        g.fillEllipse (cap.x - 34.0f, cap.y - 34.0f, 68.0f, 68.0f);
        g.setColour (juce::Colour (look->skinColour));
        g.drawEllipse (cap.x - 34.0f, cap.y - 34.0f, 68.0f, 68.0f, 2.0f);
    }
}

void QSPad::paintRipples (juce::Graphics& g)
{
    for (auto& r : ripples)
    {
        if (! g.clipRegionIntersects (juce::Rectangle<float> (r.x - 50.0f, r.y - 50.0f, 100.0f, 100.0f).getSmallestIntegerContainer()))
            continue;

        const auto t = r.age / 0.45f;
        const auto radius = 12.0f + 34.0f * t;
        g.setColour (byteAlpha (r.colour, (1.0f - t) * 0.8f));
        g.drawEllipse (r.x - radius, r.y - radius, 2.0f * radius, 2.0f * radius, 0.4f + 2.4f * (1.0f - t));
    }
}
