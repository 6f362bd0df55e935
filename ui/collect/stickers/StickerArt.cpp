#include "ui/collect/PlacedSticker.h"
#include "ui/collect/stickers/StickerId.h"
#include "ui/look/Fonts.h"

#include <cmath>

// Stand-in sticker art until the sticker painters land: a die-cut shape with a white border, the sticker's
// colour with a gloss and the design's letters. The peel fold, the shadow and the tumble are drawn for real.

namespace
{
constexpr juce::uint32 paperBack = 0xffeeebe2;

int cutKind (std::int32_t id)
{
    return (int) ((stickerHash (id) >> 7) % 3u);
}

juce::Colour artColour (std::int32_t id)
{
    const auto u = (std::uint32_t) id;
    if (u < 40u)
        return juce::Colour::fromHSV (std::fmod ((float) u * 0.618034f, 1.0f), 0.75f, 0.95f, 1.0f);
    if (u < 1040u)
    {
        const auto design = (float) ((u - 40u) / 25u), look = (float) ((u - 40u) % 25u);
        return juce::Colour::fromHSV (std::fmod (design * 0.618034f + look * 0.13f, 1.0f), 0.85f, 0.9f, 1.0f);
    }
    return stickerBaseColour (id);
}

juce::String initials (std::int32_t id)
{
    const juce::String name (stickerDesignNames[juce::jlimit (0, 39, stickerDesign (id))]);
    juce::StringArray words;
    words.addTokens (name, " -", "");
    words.removeEmptyStrings();
    if (words.size() >= 2)
        return words[0].substring (0, 1) + words[1].substring (0, 1);
    return name.substring (0, 2);
}

/** The transform that maps the unit frame (x along dir) onto the sticker at centre c. */
juce::AffineTransform frameAlong (juce::Point<float> c, juce::Point<float> dir)
{
    return juce::AffineTransform (dir.x, -dir.y, c.x, dir.y, dir.x, c.y);
}
} // namespace

juce::Path stickerOutline (std::int32_t id, juce::Point<float> centre, float size)
{
    juce::Path p;
    switch (cutKind (id))
    {
        case 1:
        {
            const float h = size * 0.86f;
            p.addRoundedRectangle (centre.x - h, centre.y - h, 2.0f * h, 2.0f * h, size * 0.3f);
            break;
        }
        case 2:
        {
            constexpr int bumps = 12;
            for (int i = 0; i <= bumps * 4; ++i)
            {
                const float a = juce::MathConstants<float>::twoPi * (float) i / (float) (bumps * 4);
                const float r = size * (0.92f + 0.08f * std::cos (a * (float) bumps));
                const juce::Point<float> q (centre.x + r * std::cos (a), centre.y + r * std::sin (a));
                if (i == 0)
                    p.startNewSubPath (q);
                else
                    p.lineTo (q);
            }
            p.closeSubPath();
            break;
        }
        default:
            p.addEllipse (centre.x - size, centre.y - size, 2.0f * size, 2.0f * size);
            break;
    }
    return p;
}

void paintSticker (juce::Graphics& g, std::int32_t id, juce::Point<float> centre, float size)
{
    const auto inner = stickerOutline (id, centre, size * 0.84f);
    const auto colour = artColour (id);
    juce::ColourGradient fill (colour.brighter (0.35f), centre.x - size * 0.5f, centre.y - size * 0.6f,
                               colour.darker (0.35f), centre.x + size * 0.5f, centre.y + size * 0.7f, false);
    g.setGradientFill (fill);
    g.fillPath (inner);

    // A ring pattern from the sticker's looks, then its letters.
    const auto looks = decodeSticker (id);
    g.setColour (juce::Colours::white.withAlpha (0.22f));
    const float ring = size * (0.45f + 0.04f * (float) (looks.pattern % 4));
    g.drawEllipse (centre.x - ring, centre.y - ring, 2.0f * ring, 2.0f * ring, std::max (1.0f, size * 0.06f));

    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (inner);
    g.setColour (juce::Colours::white.withAlpha (0.28f));
    g.fillEllipse (centre.x - size * 0.75f, centre.y - size * 0.95f, size * 1.2f, size * 0.8f);

    const auto text = initials (id);
    const auto font = bodyFont (size * 0.62f, true);
    juce::Path glyphs;
    juce::GlyphArrangement ga;
    ga.addLineOfText (font, text, 0.0f, 0.0f);
    ga.createPath (glyphs);
    const auto b = glyphs.getBounds();
    if (! b.isEmpty())
    {
        glyphs.applyTransform (juce::AffineTransform::translation (centre.x - b.getCentreX(), centre.y - b.getCentreY()));
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.strokePath (glyphs, juce::PathStrokeType (std::max (1.0f, size * 0.08f)));
        g.setColour (juce::Colours::white);
        g.fillPath (glyphs);
    }
}

juce::Image cachedStickerImage (std::int32_t)
{
    return {};
}

void paintPlacedSticker (QSPad&, juce::Graphics& g, PlacedSticker& s, float alpha)
{
    if (alpha <= 0.0f)
        return;
    const juce::Point<float> c (s.x, s.y);
    const auto turn = juce::AffineTransform::rotation (s.rotation, c.x, c.y);
    const auto outline = stickerOutline (s.id, c, s.size).createPathWithRoundedCorners (0.0f);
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
        juce::Graphics::ScopedSaveState art (g);
        g.addTransform (turn);
        paintSticker (g, s.id, c, s.size);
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

void paintTumblingSticker (QSPad&, juce::Graphics& g, const PlacedSticker& s)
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
        juce::Graphics::ScopedSaveState art (g);
        g.addTransform (place);
        paintSticker (g, s.id, c, s.size);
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
