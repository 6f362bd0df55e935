/*
 * Paints the controller from back to front in one call to paint. A live paint first brings
 * bodyCache up to date, lays it down and, while a reveal is running, covers it with the old body
 * outside a growing blob; a still picture takes an existing body image or draws the shell
 * directly. Controls at rest go through keyed layers, and pressed ones are drawn directly because
 * their keys hold no press level. paintScale and stillMode are set at the top of paint and steer
 * the steps after it.
 */
#include "ui/pad/QSPad.h"

#include "skins/model/SkinColours.h"
#include "ui/look/LayerCache.h"
#include "ui/look/ThemeTables.h"
#include "ui/pad/PadGeometry.h"

#include <cmath>

// The layer order of the controller: body picture, reveal, stickers, live layers, sticks, overlay, ripples.

namespace
{
// Replaces the alpha of argb with a clamped fraction of 255, so 0.45 becomes 115 and fractions
// outside 0 to 1 cannot wrap around in the byte.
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
    const auto textLook = textLookKey();

    // While scalePending is set, a valid picture is kept whatever its scale and is simply
    // stretched. Otherwise a scale change above 0.01, or a change in one of the other recorded
    // inputs, forces a new render.
    if (bodyCache.isValid() && (scalePending || std::abs (s - bodyScale) <= 0.01f) && bodyFinish == look->finish
        && bodySkinColour == look->skinColour && bodySeed == activeSkinSeed && bodyWear == wear
        && std::abs (textProduct - bodyTextScale) <= 0.001f && bodyTextLook == textLook)
        return;

    // The outgoing body is the current picture or, after invalidateBodyCache, the one it parked.
    auto outgoing = bodyCache.isValid() ? bodyCache : parkedBody;
    const auto outFinish = bodyCache.isValid() ? bodyFinish : parkedFinish;
    const auto outSeed = bodyCache.isValid() ? bodySeed : parkedSeed;
    // The parked body is dropped here so that it can serve as the outgoing picture for one refresh
    // at most.
    parkedBody = {};

    // A reveal starts for a new finish or seed. Changes of colour, wear, text or scale swap the
    // body at once, as does any change when animation is off.
    if (outgoing.isValid() && (outFinish != look->finish || outSeed != activeSkinSeed) && look->animate)
    {
        oldBody = outgoing;
        transition = 0.0f;
    }

    bodyScale = s;
    bodyFinish = look->finish;
    bodySkinColour = look->skinColour;
    bodyTextScale = textProduct;
    bodyTextLook = textLook;
    bodySeed = activeSkinSeed;
    bodyWear = wear;

    juce::Image body (juce::Image::ARGB, juce::roundToInt (padFrameWidth * s), juce::roundToInt (padFrameHeight * s), true);
    {
        // The inner scope ends the drawing context before the finished image is handed to
        // bodyCache.
        juce::Graphics bg (body);
        bg.addTransform (juce::AffineTransform::scale (s));
        paintShell (bg);
    }
    bodyCache = body;
    ++bodyRenders;
}

juce::Path QSPad::revealBlobPath (float p)
{
    // Cubic ease-in-out for the radius: p = 0.25 gives e = 0.0625 and a radius of 82.5, p = 0.5
    // gives 520 and p = 1 gives 1020.
    const auto e = p < 0.5f ? 4.0f * p * p * p : 1.0f - std::pow (2.0f - 2.0f * p, 3.0f) / 2.0f;
    const auto radius = 1000.0f * e + 20.0f;
    const auto twoPi = juce::MathConstants<float>::twoPi;

    juce::Path blob;
    // The wobble frequencies 5, 11 and 17 are whole numbers, so point 72 meets point 0 and the
    // outline closes without a jump.
    for (int i = 0; i <= 72; ++i)
    {
        const auto t = twoPi * (float) i / 72.0f;
        const auto m = 1.0f + 0.1f * std::sin (5.0f * t + 9.0f * p) + 0.06f * std::sin (11.0f * t - 7.0f * p)
                     + 0.04f * std::sin (17.0f * t + 13.0f * p);
        const juce::Point<float> pt (660.0f + radius * m * std::cos (t), 548.0f + radius * m * std::sin (t));
        if (i == 0)
            blob.startNewSubPath (pt);
        else
            blob.lineTo (pt);
    }
    blob.closeSubPath();

    for (int j = 0; j < 9; ++j)
    {
        // Nine droplets lie 1.02 to 1.22 radii from the centre. Their size varies with j and
        // shrinks to 40 percent as p reaches 1.
        const auto a = 0.71f * (float) j + 0.3f;
        const auto d = (1.12f + 0.1f * std::sin (3.1f * (float) j + 5.0f * p)) * radius;
        const auto u = (12.0f + 10.0f * std::sin (1.7f * (float) j)) * (1.0f - 0.6f * p);
        blob.addEllipse (660.0f + d * std::cos (a) - u, 548.0f + d * std::sin (a) - u, 2.0f * u, 2.0f * u);
    }

    return blob.createPathWithRoundedCorners (18.0f);
}

void QSPad::paintSkinTransition (juce::Graphics& g)
{
    const auto p = transition;
    const auto blob = revealBlobPath (p);

    {
        juce::Graphics::ScopedSaveState state (g);
        juce::Path outside;
        outside.addRectangle (-50.0f, -50.0f, 1420.0f, 1090.0f);
        outside.addPath (blob);
        // Even-odd filling cuts the blob out of the rectangle, so the old body is drawn around it
        // and the new body, already on the target, shows through.
        outside.setUsingNonZeroWinding (false);
        g.reduceClipRegion (outside);
        g.drawImage (nativeCopies[1].get (oldBody), frameBounds, juce::RectanglePlacement::stretchToFit);
    }

    juce::Graphics::ScopedSaveState state (g);
    // The seam strokes stay within the controller's outline, and their strength falls with 1 - p,
    // so they have faded out when the reveal ends.
    g.reduceClipRegion (controllerOutline());
    const auto stroke = [&g, &blob] (float width, float dx, float dy)
    {
        juce::PathStrokeType type (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
        g.strokePath (blob, type, juce::AffineTransform::translation (dx, dy));
    };
    g.setColour (byteAlpha (0xff000000, 0.45f * (1.0f - p)));
    stroke (14.0f, 0.0f, 0.0f);
    g.setColour (byteAlpha (look->skinColour, 0.85f * (1.0f - p)));
    stroke (6.0f, 0.0f, 0.0f);
    g.setColour (byteAlpha (0xffffffff, 0.5f * (1.0f - p)));
    stroke (1.6f, -2.0f, -2.0f);
}

void QSPad::paint (juce::Graphics& g)
{
    // Set first, because refreshBodyCache and the layer draws below read it.
    paintScale = juce::jmax (g.getInternalContext().getPhysicalPixelScaleFactor(), 0.25f);
    stillMode = stillPicture || scalePending;

    // A still picture does not touch bodyCache or the running reveal. It prefers the override
    // image, then a valid cache, then the vector shell.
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

        if (transition < 1.0f && oldBody.isValid())
            paintSkinTransition (g);

        skinMotion.paint (g);
    }

    paintStickers (g);
    paintShoulderHighlights (g);

    if (g.clipRegionIntersects ({ 400, 59, 520, 34 }))
    {
        if (stillMode)
        {
            paintLightBar (g);
        }
        else
        {
            // Moving values enter the key in coarse steps, so frames within one step share a
            // layer. The animated pulse runs from 0.35 to 0.75, which gives steps 11 to 24;
            // without animation it stays at step 22.
            const auto pulse = look->animate ? 0.55f + 0.2f * std::sin (1.6f * animTime) : 0.7f;
            auto key = mixKey (layerKeySeed, lightBarColour);
            key = mixKey (key, (int) std::lround (48.0f * juce::jlimit (0.0f, 1.0f, level)));
            key = mixKey (key, (int) std::lround (32.0f * pulse));
            key = mixKey (key, (int) std::lround (32.0f * beatFlash));
            lightBarLayer.draw (g, { 400.0f, 59.0f, 520.0f, 34.0f }, key, paintScale, [this] (juce::Graphics& lg) { paintLightBar (lg); });
        }

        paintLightBarSweep (g);
    }

    if (g.clipRegionIntersects ({ 598, 486, 124, 124 }))
    {
        paintHomeRing (g);

        if (stillMode || pressLevel[14] != 0.0f)
        {
            paintHomeButton (g);
        }
        else
        {
            auto key = mixKey (layerKeySeed, fxOn);
            key = mixKey (key, hoverControl == 14);
            key = mixKey (key, look->skinColour);
            key = mixKey (key, (int) look->finish);
            key = mixKey (key, (int) std::lround (LookState::textScale * LookState::textBoost * 1000.0f));
            homeLayer.draw (g, { 626.0f, 514.0f, 68.0f, 76.0f }, key, paintScale, [this] (juce::Graphics& lg) { paintHomeButton (lg); });
        }
    }

    for (int i = 0; i <= 9; ++i)
    {
        const auto area = controlRects[(size_t) i].expanded (14.0f);

        if (! g.clipRegionIntersects (area.getSmallestIntegerContainer()))
            continue;

        const auto painter = [this, i] (juce::Graphics& lg)
        {
            if (i <= 3)
                paintDpadArrow (lg, i);
            else if (i <= 7)
                paintFaceButton (lg, i);
            else
                paintStarButton (*this, lg, i);
        };

        if (pressLevel[(size_t) i] != 0.0f || stillMode)
        {
            painter (g);
            continue;
        }

        auto key = buttonLayerKey (i);

        // Extra inputs apply to some buttons only: the face buttons 4 to 7 add their ripple
        // colour, and 0 to 7 add a shine step.
        if (i >= 4 && i <= 7)
            key = mixKey (key, rippleColour (i));

        if (i <= 7)
            key = mixKey (key, shineBucket (i));

        controlLayers[(size_t) i].draw (g, area, key, paintScale, painter);
    }

    if (g.clipRegionIntersects ({ 634, 588, 52, 42 }))
        paintLevelDots (g);

    paintSpeakerGlows (g);
    paintGripRumble (g);
    paintLabels (g);
    paintStickersOverControls (g);
    // The sticks follow the buttons, pills and stickers so that a leaning cap covers what it
    // overlaps.
    paintStick (g, 0);
    paintStick (g, 1);

    if (showWindowButtons)
        paintWindowButtons (g);

    if (paintOverlay)
        paintOverlay (g);

    paintRipples (g);
}

void QSPad::paintRipples (juce::Graphics& g)
{
    for (auto& r : ripples)
    {
        if (! g.clipRegionIntersects (juce::Rectangle<float> (r.x - 50.0f, r.y - 50.0f, 100.0f, 100.0f).getSmallestIntegerContainer()))
            continue;

        const auto t = r.age / 0.45f;
        // Over 0.45 of age the ring grows from radius 12 to 46 while it thins and fades. Halfway
        // it has radius 29, line width 1.6 and alpha 0.4, and the 50 unit clip box holds it to the
        // end.
        const auto radius = 12.0f + 34.0f * t;
        g.setColour (byteAlpha (r.colour, (1.0f - t) * 0.8f));
        g.drawEllipse (r.x - radius, r.y - radius, 2.0f * radius, 2.0f * radius, 0.4f + 2.4f * (1.0f - t));
    }
}
