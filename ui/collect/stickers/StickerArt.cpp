#include "ui/collect/PlacedSticker.h"
#include "skins/model/SkinColours.h"
#include "ui/collect/stickers/StickerArt.h"
#include "ui/pad/QSPad.h"

#include <cmath>

// Stand-in drawing of stickers on the shell until their lit drawing lands: the die-cut paper with the real
// art inside it, a plain shadow, a folded-back flap while it is peeled and a tumble with its paper back.

namespace
{
constexpr juce::uint32 paperBack = 0xffeeebe2;

/** The art inside the white die-cut: clipped to the outline when the design has a traced one (then drawn
    at 0.9 S without its backing), else to an inset outline; skin stickers on a rolled skin match its colours. */
void paintStickerArt (QSPad& pad, juce::Graphics& g, const PlacedSticker& s, const juce::Path& outline,
                      const juce::AffineTransform& turn)
{
    const juce::Point<float> c (s.x, s.y);
    const bool traced = cachedStickerOutline (s.id) != nullptr;
    juce::Graphics::ScopedSaveState art (g);
    if (traced)
        g.reduceClipRegion (outline);
    else
        g.reduceClipRegion (stickerOutline (s.id, c, s.size - std::max (0.09f * s.size, 3.0f)), turn);
    g.addTransform (turn);
    stickerFigureOnly = traced;
    const bool matchSkin = pad.getLook().finish == 18 && s.userIndex < 0;
    if (matchSkin)
        stickerTintOverride = stickerColourFor ((SkinSeed) activeSkinSeed, 3 * s.id + s.skinIndex).getARGB();
    paintSticker (g, s.id, c, traced ? 0.9f * s.size : s.size - 3.0f);
    stickerTintOverride = 0;
    stickerFigureOnly = false;
}

/** The transform that maps the unit frame (x along dir) onto the sticker at centre c. */
juce::AffineTransform frameAlong (juce::Point<float> c, juce::Point<float> dir)
{
    return juce::AffineTransform (dir.x, -dir.y, c.x, dir.y, dir.x, c.y);
}
} // namespace

void paintPlacedSticker (QSPad& pad, juce::Graphics& g, PlacedSticker& s, float alpha)
{
    if (alpha <= 0.0f)
        return;
    const juce::Point<float> c (s.x, s.y);
    const auto turn = juce::AffineTransform::rotation (s.rotation, c.x, c.y);
    const auto outline = stickerOutline (s.id, c, s.size);
    auto shape = outline;
    shape.applyTransform (turn);

    const float lift = juce::jlimit (0.0f, 1.0f, s.lift);
    const float len = s.peelDir.getDistanceFromOrigin();
    const auto n = len > 0.001f ? s.peelDir / len : juce::Point<float> (0.7071f, -0.7071f);
    const float fold = s.size * (1.0f - 2.0f * lift) * 1.02f;

    g.saveState();
    g.beginTransparencyLayer (alpha);

    // The part still on the shell: the half-plane behind the fold.
    juce::Path stay;
    stay.addRectangle (-4.0f * s.size, -4.0f * s.size, 4.0f * s.size + fold, 8.0f * s.size);
    stay.applyTransform (frameAlong (c, n));

    {
        juce::Graphics::ScopedSaveState keep (g);
        if (lift > 0.001f)
            g.reduceClipRegion (stay);
        auto shadow = shape;
        shadow.applyTransform (juce::AffineTransform::translation (1.0f, 1.8f));
        g.setColour (juce::Colours::black.withAlpha (0.32f));
        g.fillPath (shadow);
        g.setColour (juce::Colours::white);
        g.fillPath (shape);
        paintStickerArt (pad, g, s, shape, turn);
    }

    if (lift > 0.001f)
    {
        // The lifted flap folds back over the sticker, showing its paper back.
        const float k = c.getDotProduct (n) + fold;
        // Mirrored over the fold and foreshortened toward it, since the flap stands up off the shell.
        const auto hinge = frameAlong (c + n * fold, n);
        const juce::AffineTransform mirror = juce::AffineTransform (1.0f - 2.0f * n.x * n.x, -2.0f * n.x * n.y, 2.0f * k * n.x,
                                                                    -2.0f * n.x * n.y, 1.0f - 2.0f * n.y * n.y, 2.0f * k * n.y)
                                                 .followedBy (hinge.inverted())
                                                 .followedBy (juce::AffineTransform::scale (0.55f + 0.2f * lift, 1.0f))
                                                 .followedBy (hinge);
        juce::Path cut;
        cut.addRectangle (fold, -4.0f * s.size, 8.0f * s.size, 8.0f * s.size);
        cut.applyTransform (frameAlong (c, n));
        juce::Path flap;
        {
            juce::Graphics::ScopedSaveState keep (g);
            auto mirroredShape = shape;
            mirroredShape.applyTransform (mirror);
            auto mirroredCut = cut;
            mirroredCut.applyTransform (mirror);
            g.reduceClipRegion (mirroredCut);
            auto shadow = mirroredShape;
            shadow.applyTransform (juce::AffineTransform::translation (-n.x * 3.0f * lift + 1.5f, -n.y * 3.0f * lift + 3.0f));
            g.setColour (juce::Colours::black.withAlpha (0.28f));
            g.fillPath (shadow);
            const auto edge = c + n * fold;
            juce::ColourGradient back (juce::Colour (paperBack).darker (0.25f), edge.x, edge.y, juce::Colour (paperBack),
                                       edge.x - n.x * s.size, edge.y - n.y * s.size, false);
            g.setGradientFill (back);
            g.fillPath (mirroredShape);
            g.setColour (juce::Colours::black.withAlpha (0.18f));
            g.strokePath (mirroredShape, juce::PathStrokeType (0.8f));
        }
    }

    g.endTransparencyLayer();
    g.restoreState();
}

void paintTumblingSticker (QSPad& pad, juce::Graphics& g, const PlacedSticker& s)
{
    const auto pose = fallPose (s);
    if (pose.alpha <= 0.003f)
        return;
    const float squeeze = std::cos (pose.phase);
    const bool face = squeeze >= 0.0f;
    const float sx = std::max (0.04f, std::abs (squeeze)) * pose.scale;
    const juce::Point<float> c (pose.x, pose.y);
    const auto place = juce::AffineTransform::scale (sx, pose.scale, c.x, c.y).rotated (pose.angle, c.x, c.y);

    juce::Graphics::ScopedSaveState save (g);
    g.beginTransparencyLayer (pose.alpha);
    auto shape = stickerOutline (s.id, c, s.size);
    auto shadow = shape;
    shadow.applyTransform (place.translated (4.0f + 10.0f * (pose.scale - 1.0f) * 6.0f, 8.0f));
    g.setColour (juce::Colours::black.withAlpha (0.25f));
    g.fillPath (shadow);
    shape.applyTransform (place);
    if (face)
    {
        g.setColour (juce::Colours::white);
        g.fillPath (shape);
        paintStickerArt (pad, g, s, shape, place);
    }
    else
    {
        g.setColour (juce::Colour (paperBack));
        g.fillPath (shape);
        g.setColour (juce::Colours::black.withAlpha (0.2f));
        g.strokePath (shape, juce::PathStrokeType (0.8f));
    }
    g.endTransparencyLayer();
}
