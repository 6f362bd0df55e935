#include "skins/locker/SkinLocker.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "skins/locker/CardPictures.h"
#include "skins/model/SkinRandom.h"
#include "ui/look/HintLines.h"

// The showroom behind the carousel. The wall, floor and rays are drawn once per size, floor line, pixel scale and
// skin colour into a still layer; ribbons, cones, motes and letters into a half-resolution motion layer at most 15
// times a second of locker clock; only the side lights and the floor lines are drawn on every paint.

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
constexpr std::array<int, 8> letterOrder { 3, 1, 0, 2, 1, 3, 2, 0 };

juce::Colour at (juce::Colour c, float a)
{
    return c.withAlpha ((juce::uint8) juce::jlimit (0, 255, (int) std::lround (255.0f * a)));
}

juce::Colour brightened (juce::Colour c, float k)
{
    const auto ch = [k] (juce::uint8 v) { return (juce::uint8) (255.0f - (255.0f - (float) v) / (1.0f + k)); };
    return juce::Colour (ch (c.getRed()), ch (c.getGreen()), ch (c.getBlue()), c.getAlpha());
}

/** A cleared ARGB layer of a pixel size: the old one when it has that size, else a new one. */
void makeLayerImage (juce::Image& image, int w, int h)
{
    w = juce::jmax (1, w);
    h = juce::jmax (1, h);
    if (image.isValid() && image.getWidth() == w && image.getHeight() == h)
    {
        image.clear (image.getBounds());
        return;
    }
    const juce::NativeImageType type;
    image = juce::Image (juce::Image::ARGB, w, h, true, type);
}

/** Blends the source, scaled bilinearly to the destination's size, over the destination's rows [top, bottom) and
    columns [left, right). Both are premultiplied ARGB. The framework's transformed image fill costs several times
    more for this one fixed job. */
void blendUpscaled (const juce::Image& source, juce::Image& dest, juce::Rectangle<int> area)
{
    area = area.getIntersection (dest.getBounds());
    if (area.isEmpty() || ! source.isValid())
        return;
    const juce::Image::BitmapData src (source, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData dst (dest, juce::Image::BitmapData::readWrite);
    const int sw = source.getWidth(), sh = source.getHeight();
    const float kx = (float) sw / (float) dest.getWidth(), ky = (float) sh / (float) dest.getHeight();

    std::vector<int> x0s ((size_t) area.getWidth()), wxs ((size_t) area.getWidth());
    for (int x = area.getX(); x < area.getRight(); ++x)
    {
        const float fx = juce::jlimit (0.0f, (float) (sw - 1), ((float) x + 0.5f) * kx - 0.5f);
        const int x0 = juce::jmin ((int) fx, juce::jmax (0, sw - 2));
        x0s[(size_t) (x - area.getX())] = x0;
        wxs[(size_t) (x - area.getX())] = sw > 1 ? (int) ((fx - (float) x0) * 256.0f) : 0;
    }

    // Each source row is blended across once into per-channel sums; the destination rows that read it share them.
    const auto n = (size_t) area.getWidth();
    std::vector<std::uint16_t> upper (n * 4), lower (n * 4);
    int upperRow = -1, lowerRow = -1;
    const auto across = [&] (int sy, std::vector<std::uint16_t>& out)
    {
        const auto* row = reinterpret_cast<const juce::uint32*> (src.getLinePointer (sy));
        for (size_t i = 0; i < n; ++i)
        {
            const int x0 = x0s[i], x1 = juce::jmin (sw - 1, x0 + 1), wx = wxs[i];
            const juce::uint32 a = row[x0], b = row[x1];
            for (int c = 0; c < 4; ++c)
                out[i * 4 + (size_t) c] = (std::uint16_t) ((int) ((a >> (8 * c)) & 255u) * (256 - wx) + (int) ((b >> (8 * c)) & 255u) * wx);
        }
    };

    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        const float fy = juce::jlimit (0.0f, (float) (sh - 1), ((float) y + 0.5f) * ky - 0.5f);
        const int y0 = juce::jmin ((int) fy, juce::jmax (0, sh - 2));
        const int y1 = juce::jmin (sh - 1, y0 + 1);
        const int wy = sh > 1 ? (int) ((fy - (float) y0) * 256.0f) : 0;
        if (upperRow != y0 && lowerRow == y0)
        {
            std::swap (upper, lower);
            std::swap (upperRow, lowerRow);
        }
        if (upperRow != y0)
            across (upperRow = y0, upper);
        if (lowerRow != y1)
            across (lowerRow = y1, lower);
        auto* out = reinterpret_cast<juce::uint32*> (dst.getLinePointer (y));
        for (size_t i = 0; i < n; ++i)
        {
            juce::uint32 m = 0;
            for (int c = 0; c < 4; ++c)
            {
                const int top = upper[i * 4 + (size_t) c], bottom = lower[i * 4 + (size_t) c];
                m |= (juce::uint32) (((top * (256 - wy) + bottom * wy) >> 16) & 255) << (8 * c);
            }
            // Nothing to add: the pixel stays as it is.
            if (m == 0)
                continue;
            const juce::uint32 keep = 255u - (m >> 24);
            auto& pixel = out[(size_t) area.getX() + i];
            const juce::uint32 o = pixel;
            juce::uint32 r = 0;
            for (int shift = 0; shift < 32; shift += 8)
                r |= juce::jmin (255u, ((m >> shift) & 255u) + (((o >> shift) & 255u) * keep + 127u) / 255u) << shift;
            pixel = r;
        }
    }
}

/** The rows of a picture that hold a pixel that is not fully opaque. */
juce::RectangleList<int> seeThroughRows (const juce::Image& image)
{
    juce::RectangleList<int> rows;
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < data.height; ++y)
    {
        const auto* row = reinterpret_cast<const juce::uint32*> (data.getLinePointer (y));
        for (int x = 0; x < data.width; ++x)
            if ((row[x] >> 24) != 255u)
            {
                rows.add ({ 0, y, data.width, 1 });
                break;
            }
    }
    return rows;
}

/** Rows [top, bottom) of an ARGB picture into another of the same size. */
void copyRows (const juce::Image& source, juce::Image& dest, int top, int bottom)
{
    const juce::Image::BitmapData src (source, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData dst (dest, juce::Image::BitmapData::readWrite);
    const auto bytes = (size_t) juce::jmin (src.width, dst.width) * (size_t) src.pixelStride;
    for (int y = juce::jmax (0, top); y < juce::jmin (bottom, juce::jmin (src.height, dst.height)); ++y)
        std::memcpy (dst.getLinePointer (y), src.getLinePointer (y), bytes);
}

/** Rows [top, bottom) of a premultiplied ARGB picture into an RGB picture of the same size, alpha dropped. */
void copyRowsWithoutAlpha (const juce::Image& source, juce::Image& dest, int top, int bottom)
{
    const juce::Image::BitmapData src (source, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData dst (dest, juce::Image::BitmapData::readWrite);
    for (int y = juce::jmax (0, top); y < juce::jmin (bottom, src.height); ++y)
    {
        const auto* in = reinterpret_cast<const juce::PixelARGB*> (src.getLinePointer (y));
        auto* out = dst.getLinePointer (y);
        for (int x = 0; x < src.width; ++x)
            reinterpret_cast<juce::PixelRGB*> (out + (size_t) x * (size_t) dst.pixelStride)->set (in[x]);
    }
}

void paintStageWall (juce::Graphics& g, juce::Rectangle<float> P, float F, juce::Colour colour)
{
    const float x = P.getX(), y = P.getY(), w = P.getWidth(), h = P.getHeight(), cx = x + w * 0.5f;
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0c1224), cx, y, juce::Colour (0xff04050a), cx, F, false));
    g.fillRect (x, juce::jmin (F, y), w, juce::jmax (F - y, 0.0f));

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x06));
    for (int i = 0; i < 6; ++i)
        g.fillRect (x + (0.08f + 0.168f * (float) i) * w, y + 60.0f, 0.13f * w, juce::jmax (0.0f, F - y - 70.0f));

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff070a14), cx, F, juce::Colour (0xff020308), cx, y + h, false));
    g.fillRect (x, F, w, juce::jmax (y + h - F, 0.0f));

    g.setColour (colour.withAlpha ((juce::uint8) 0x1a));
    for (int i = -12; i <= 12; ++i)
        g.drawLine (cx + 14.0f * (float) i, F, cx + 120.0f * (float) i, y + h, 1.0f);
}
} // namespace

namespace
{
/** Where the stage's still layer goes: the transform from locker units to its pixels and its pixel size. On a
    context that shows a plain scale and offset (toDevice) the layer covers the panel's device pixels from origin,
    so it can be laid down unscaled; snug when the panel's sides lie on whole device pixels. */
struct StageGrid
{
    juce::AffineTransform toLayer;
    int width = 1, height = 1;
    std::optional<juce::AffineTransform> toDevice;
    juce::Point<int> origin;
    bool snug = true;
};

StageGrid stageGridOf (juce::Graphics& g, juce::Rectangle<float> P, float s)
{
    StageGrid grid;
    const auto toDevice = pixelGridTransform (g);
    if (toDevice.has_value() && std::abs (toDevice->mat00 - s) <= 1.0e-4f * s)
    {
        // Edges within 1/1000 of a pixel of a whole one count as on it.
        const auto d = P.transformedBy (*toDevice);
        const int left = (int) std::floor (d.getX() + 1.0e-3f), top = (int) std::floor (d.getY() + 1.0e-3f);
        const int right = (int) std::ceil (d.getRight() - 1.0e-3f), bottom = (int) std::ceil (d.getBottom() - 1.0e-3f);
        grid.origin = { left, top };
        grid.width = juce::jmax (1, right - left);
        grid.height = juce::jmax (1, bottom - top);
        grid.toLayer = toDevice->translated ((float) -left, (float) -top);
        grid.toDevice = toDevice;
        grid.snug = std::abs (d.getX() - (float) left) < 1.0e-3f && std::abs (d.getRight() - (float) right) < 1.0e-3f;
        return grid;
    }
    grid.width = juce::jmax (1, (int) std::lround (P.getWidth() * s));
    grid.height = juce::jmax (1, (int) std::lround (P.getHeight() * s));
    grid.toLayer = juce::AffineTransform::translation (-P.getX(), -P.getY()).scaled (s);
    return grid;
}

float stageScaleOf (juce::Graphics& g)
{
    return juce::jmax (g.getInternalContext().getPhysicalPixelScaleFactor(), 0.25f);
}
} // namespace

void HelpOverlay::SkinLocker::refreshStageLayers (juce::Graphics& g, juce::Rectangle<float> P, juce::Rectangle<float> hero)
{
    const auto full = juce::Colour (owner->look->skinColour);
    const auto colour = full.withAlpha ((juce::uint8) 255);
    const float F = hero.getBottom() + 10.0f;
    const float s = stageScaleOf (g);
    const auto grid = stageGridOf (g, P, s);

    if (! stageStill.isValid() || stageStillPanel != P || stageStillFloor != F || stageStillScale != s
        || stageStillColour != full.getARGB() || stageLayerTransform != grid.toLayer)
    {
        stageStillPanel = P;
        stageStillFloor = F;
        stageStillScale = s;
        stageStillColour = full.getARGB();
        stageLayerTransform = grid.toLayer;
        stageMotionStamp = -1.0f;
        makeLayerImage (stageStill, grid.width, grid.height);
        juce::Graphics ig (stageStill);
        // What the panel paints under the stage, so the layer's part-covered edge pixels come out as they would
        // drawn in place, and opaque.
        ig.fillAll (juce::Colour (stageBaseColour));
        ig.addTransform (grid.toLayer);
        paintStageWall (ig, P, F, colour);
        ++stageStillBuilds;
        stageSeeThroughRows = seeThroughRows (stageStill);
        stageOpaque = {};
    }
    if (! stageMotion.isValid() || stageMotionStamp < 0.0f || std::abs (clock - stageMotionStamp) >= 1.0f / 15.0f)
    {
        stageMotionStamp = clock;
        const int mw = juce::jmax (1, (int) std::lround ((float) stageStill.getWidth() * 0.5f));
        const int mh = juce::jmax (1, (int) std::lround ((float) stageStill.getHeight() * 0.5f));
        makeLayerImage (stageMotion, mw, mh);
        {
            juce::Graphics ig (stageMotion);
            ig.addTransform (stageLayerTransform.scaled (0.5f));
            ig.reduceClipRegion (juce::Rectangle<float> (P.getX(), juce::jmin (F, P.getY()), P.getWidth(),
                                                         juce::jmax (F - P.getY(), 0.0f)).getSmallestIntegerContainer());
            paintStageMotion (ig, P, F, colour);
        }
        ++stageMotionBuilds;

        // The still layer and the stretched motion layer in one picture at the still layer's resolution, so every
        // paint blits one picture untransformed. The side lights go on top of it rather than between the two.
        // Only the wall part holds motion: after the first time only its rows are taken from the still layer again.
        const int inset = (int) std::lround (3.0f * s);
        const int wallBottom = (int) std::ceil (juce::jmax (0.0f, F * stageLayerTransform.mat11 + stageLayerTransform.mat12));
        const bool freshComposite = ! stageOpaque.isValid() || stageComposite.getBounds() != stageStill.getBounds();
        if (freshComposite)
            stageComposite = juce::Image (juce::Image::ARGB, stageStill.getWidth(), stageStill.getHeight(), false,
                                          juce::NativeImageType());
        copyRows (stageStill, stageComposite, freshComposite ? 0 : inset, freshComposite ? stageStill.getHeight() : wallBottom);
        blendUpscaled (stageMotion, stageComposite,
                       juce::Rectangle<int>::leftTopRightBottom (inset, inset, stageComposite.getWidth() - inset,
                                                                 juce::jmin (wallBottom, stageComposite.getHeight() - inset)));

        // Opaque rows go out from an RGB copy, which the framework copies where it would blend an ARGB picture;
        // rows outside the wall never change, so after the first copy only the wall rows are taken again.
        const bool fresh = ! stageOpaque.isValid();
        if (fresh)
            stageOpaque = juce::Image (juce::Image::RGB, stageComposite.getWidth(), stageComposite.getHeight(), false,
                                       juce::NativeImageType());
        copyRowsWithoutAlpha (stageComposite, stageOpaque, fresh ? 0 : inset, fresh ? stageComposite.getHeight() : wallBottom);
    }
}

namespace
{
/** The unscaled blit of the opaque stage picture applies: the layers were made on this context's pixel grid. */
bool blitsStageOnGrid (const StageGrid& grid, const juce::Image& opaque, const juce::Image& composite,
                       const juce::AffineTransform& madeWith)
{
    return grid.toDevice.has_value() && opaque.isValid() && madeWith == grid.toLayer
           && composite.getBounds() == juce::Rectangle<int> (grid.width, grid.height);
}
} // namespace

juce::RectangleList<int> HelpOverlay::SkinLocker::stageCoveredArea (juce::Graphics& g, juce::Rectangle<float> P, float corner) const
{
    juce::RectangleList<int> covered;
    const float s = stageScaleOf (g);
    const auto grid = stageGridOf (g, P, s);
    if (! blitsStageOnGrid (grid, stageOpaque, stageComposite, stageLayerTransform))
        return covered;
    // Rows clear of the rounded corners, where the panel's outline covers whole pixels, less the rows that blend;
    // sides off the pixel grid are only part covered by the outline.
    const int margin = (int) std::ceil (corner * s) + 1, side = grid.snug ? 0 : 1;
    covered.add (juce::Rectangle<int> (grid.origin.x + side, grid.origin.y + margin, grid.width - 2 * side,
                                       juce::jmax (0, grid.height - 2 * margin)));
    for (const auto& row : stageSeeThroughRows)
        covered.subtract (row + grid.origin);
    return covered;
}

void HelpOverlay::SkinLocker::paintStage (juce::Graphics& g, juce::Rectangle<float> P, juce::Rectangle<float> hero)
{
    const auto colour = juce::Colour (owner->look->skinColour).withAlpha ((juce::uint8) 255);
    const float F = hero.getBottom() + 10.0f;
    refreshStageLayers (g, P, hero);
    juce::Graphics::ScopedSaveState state (g);
    const auto grid = stageGridOf (g, P, stageScaleOf (g));
    if (! g.getClipBounds().isEmpty() && blitsStageOnGrid (grid, stageOpaque, stageComposite, stageLayerTransform))
    {
        const auto& toDevice = *grid.toDevice;
        auto rows = stageSeeThroughRows;
        rows.offsetAll (grid.origin);
        {
            juce::Graphics::ScopedSaveState clipped (g);
            excludeDevicePixels (g, rows, toDevice);
            blitAtDevicePixel (g, stageOpaque, grid.origin, toDevice);
        }
        if (! rows.isEmpty())
        {
            juce::Graphics::ScopedSaveState clipped (g);
            if (reduceToDevicePixels (g, rows, toDevice))
                blitAtDevicePixel (g, stageComposite, grid.origin, toDevice);
        }
    }
    else if (! g.getClipBounds().isEmpty())
    {
        g.setImageResamplingQuality (juce::Graphics::mediumResamplingQuality);
        drawPictureInto (g, stageComposite, P);
    }

    g.reduceClipRegion (P.reduced (3.0f).getSmallestIntegerContainer());
    paintSideLights (g, P, F, colour);
    paintStageFloor (g, P, hero, F, colour);
}

void HelpOverlay::SkinLocker::paintSideLights (juce::Graphics& g, juce::Rectangle<float> P, float F, juce::Colour colour)
{
    const float y = P.getY(), cy = y + P.getHeight() * 0.5f, t = clock;
    const float height = juce::jmax (0.0f, F - y - 80.0f);
    for (int i = 0; i < 2; ++i)
    {
        const float bx = i == 0 ? P.getX() + 26.0f : P.getRight() - 30.0f;
        const float level = 0.6f + 0.4f * std::sin (2.0f * (float) i + 1.4f * t);
        g.setGradientFill (juce::ColourGradient (at (colour, 0.25f * level), bx + 2.0f, cy, colour.withAlpha ((juce::uint8) 0),
                                                 bx + 60.0f, cy, true));
        {
            // Beyond the glow's radius the gradient is fully transparent and leaves the pixels as they are.
            juce::Graphics::ScopedSaveState glow (g);
            g.reduceClipRegion (juce::Rectangle<float> (bx + 2.0f - 60.0f, cy - 60.0f, 120.0f, 120.0f).getSmallestIntegerContainer());
            g.fillRect (bx - 60.0f, y + 70.0f, 124.0f, height);
        }
        g.setColour (at (brightened (colour, 0.6f), 0.85f * level));
        g.fillRoundedRectangle (bx, y + 70.0f, 4.0f, height, 2.0f);
    }
}

void HelpOverlay::SkinLocker::paintStageMotion (juce::Graphics& g, juce::Rectangle<float> P, float F, juce::Colour colour)
{
    const float x = P.getX(), y = P.getY(), w = P.getWidth(), t = clock;

    const std::array<juce::Colour, 3> ribbons { colour, juce::Colour (0xff7df9ff), juce::Colour (0xffc070ff) };
    for (int i = 0; i < 3; ++i)
    {
        const auto fi = (float) i;
        const float top = y + 90.0f + 46.0f * fi, bottom = top + 30.0f + 8.0f * fi;
        juce::Path ribbon;
        for (float u = 0.0f; u <= w; u += 16.0f)
        {
            const float py = top + 26.0f * std::sin ((0.25f + 0.08f * fi) * t + 0.006f * u + 1.9f * fi);
            if (u == 0.0f)
                ribbon.startNewSubPath (x + u, py);
            else
                ribbon.lineTo (x + u, py);
        }
        for (float u = std::floor (w); u >= 0.0f; u -= 16.0f)
            ribbon.lineTo (x + u, bottom + 22.0f * std::sin ((0.21f + 0.07f * fi) * t + 0.005f * u + 2.3f * fi));
        ribbon.closeSubPath();
        juce::ColourGradient fill (ribbons[(size_t) i].withAlpha ((juce::uint8) 0), x, top,
                                   ribbons[(size_t) i].withAlpha ((juce::uint8) 0), x + w, top, false);
        fill.addColour (0.3, ribbons[(size_t) i].withAlpha ((juce::uint8) 0x1a));
        fill.addColour (0.7, ribbons[(size_t) i].withAlpha ((juce::uint8) 0x12));
        g.setGradientFill (fill);
        g.fillPath (ribbon);
    }

    for (int j = 0; j < 2; ++j)
    {
        const float a = j == 0 ? x + 0.12f * w : x + w - 0.12f * w;
        const float tilt = j == 0 ? 0.25f : -0.25f;
        juce::Path cone;
        cone.startNewSubPath (a - 6.0f, F);
        cone.lineTo (a + 6.0f, F);
        cone.lineTo (a + 60.0f, y);
        cone.lineTo (a - 60.0f, y);
        cone.closeSubPath();
        cone.applyTransform (juce::AffineTransform::rotation (0.45f * std::sin (2.2f * (float) j + 0.35f * t) + tilt, a, F));
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha ((juce::uint8) 0x0f), a, F,
                                                 juce::Colours::white.withAlpha ((juce::uint8) 0), a, y, false));
        g.fillPath (cone);
    }

    const std::array<juce::Colour, 3> motes { colour, juce::Colour (0xff7df9ff), juce::Colour (0xffff7ad9) };
    Random48 random (909);
    for (int k = 0; k < 22; ++k)
    {
        const float u1 = random.nextFloat(), u2 = random.nextFloat(), u3 = random.nextFloat(), u4 = random.nextFloat();
        const float r = 6.0f + 18.0f * u4;
        const float p = std::fmod ((0.012f + 0.02f * u2) * t + u1, 1.0f);
        const float mx = x + w * u3 + 10.0f * std::sin (0.5f * t + (float) k), my = F - (F - y) * p;
        const float alpha = juce::jmax (0.0f, 0.08f * std::sin (pi * p));
        const auto c = motes[(size_t) (k % 3)];
        g.setGradientFill (juce::ColourGradient (at (c, alpha), mx, my, c.withAlpha ((juce::uint8) 0), mx + r, my, true));
        g.fillEllipse (mx - r, my - r, 2.0f * r, 2.0f * r);
    }

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x0f));
    const juce::PathStrokeType stroke (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    for (int k = 0; k < 8; ++k)
    {
        const float q = 10.0f + 4.0f * (float) (k % 3);
        const float lx = x + (0.12f + 0.11f * (float) k) * w;
        const float ly = y + 90.0f + 40.0f * std::sin (0.4f * t + 1.3f * (float) k) + 50.0f * (float) (k % 3);
        g.strokePath (faceButtonLetterPath (letterOrder[(size_t) k], { lx - q, ly - q, 2.0f * q, 2.0f * q }), stroke);
    }
}

void HelpOverlay::SkinLocker::paintStageFloor (juce::Graphics& g, juce::Rectangle<float> P, juce::Rectangle<float> hero,
                                               float F, juce::Colour colour)
{
    const float x = P.getX(), w = P.getWidth(), cx = x + w * 0.5f, D = P.getBottom() - F, t = clock;
    if (w > 0.0f)
        for (int i = 1; i <= 8; ++i)
        {
            const float base = (float) i / 9.0f + std::fmod (0.05f * t, 1.0f / 9.0f);
            const float m = base * base;
            g.setColour (at (colour, (m + 0.3f) * 0.1f));
            g.fillRect (x, (float) (int) (F + D * m), w, 1.0f);
        }

    const float T = hero.getBottom() + 2.0f, M = 0.62f * hero.getWidth(), L = cx - M * 0.5f;
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff1b2130), cx, T, juce::Colour (0xff07090f), cx, T + 40.0f, false));
    g.fillRect (L, T, M, 30.0f);
    g.fillEllipse (L, T + 20.0f, M, 20.0f);
    g.setColour (juce::Colour (0xff232a3b));
    g.fillEllipse (L, T - 10.0f, M, 20.0f);
    g.setColour (colour.withAlpha ((juce::uint8) 0xb2));
    g.drawEllipse (L, T - 10.0f, M, 20.0f, 1.5f);

    g.setColour (brightened (colour, 0.5f).withAlpha ((juce::uint8) 0xcc));
    for (int j = 0; j < 16; ++j)
    {
        const float b = (float) j / 16.0f * juce::MathConstants<float>::twoPi + t;
        if (std::sin (b) < 0.0f)
            continue;
        const float lx = cx + std::cos (b) * M * 0.5f, ly = T + 10.0f + 10.0f * std::sin (b);
        g.fillEllipse (lx - 2.0f, ly - 2.0f, 4.0f, 4.0f);
    }
}
