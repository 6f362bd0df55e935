#include "ui/screen/mainview/ViewEffects.h"

#include "engine/dsp/SeededRandom.h"
#include "ui/look/ShutdownHooks.h"
#include "ui/pad/PadGeometry.h"

#include <cmath>
#include <vector>

namespace viewfx
{
namespace
{
std::array<juce::Image, 4>& tiles()
{
    static std::array<juce::Image, 4> images;
    return images;
}

juce::Image buildTile (int t)
{
    juce::Image img (juce::Image::ARGB, 160, 160, true, juce::SoftwareImageType());
    juce::Image::BitmapData data (img, juce::Image::BitmapData::writeOnly);
    // The grain's 48-bit generator, seeded per tile.
    Random48 lcg ((std::uint64_t) (3 + 7919LL * t));
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x)
        {
            const double u = std::min ((double) lcg.next32() / 4294967296.0, 0.9999999);
            if (u > 0.94)
                data.setPixelColour (x, y, juce::Colours::white.withAlpha ((float) ((u - 0.94) * 9.0)));
            else if (u < 0.06)
                data.setPixelColour (x, y, juce::Colours::black.withAlpha ((float) ((0.06 - u) * 9.0)));
        }
    return img;
}
} // namespace

const juce::Image& grainTile (int t)
{
    static const bool hooked = [] { addShutdownHook ([] { for (auto& i : tiles()) i = {}; }); return true; }();
    juce::ignoreUnused (hooked);
    auto& img = tiles()[(size_t) (t & 3)];
    if (! img.isValid())
        img = buildTile (t & 3);
    return img;
}

bool grainTilesBuilt()
{
    for (const auto& i : tiles())
        if (i.isValid())
            return true;
    return false;
}

juce::Point<int> grainOffset (int grainFrame)
{
    Random48 lcg ((std::uint64_t) (juce::int64) (juce::int32) ((juce::uint32) grainFrame * 131u + 7u));
    const int ox = (int) (((juce::uint64) lcg.next32() * 160u) >> 32);
    const int oy = (int) (((juce::uint64) lcg.next32() * 160u) >> 32);
    return { ox, oy };
}

float scanlineAlpha (float s, bool overlayArea)
{
    return overlayArea ? std::min (s * 0.45f, 0.3f) : std::min (s * 0.35f, 0.22f);
}

float grainOpacity (float amount)
{
    return juce::jlimit (0.0f, 0.6f, amount * 4.0f);
}

const std::array<juce::Rectangle<int>, 9>& outsideAreas()
{
    static const std::array<juce::Rectangle<int>, 9> areas { {
        { 0, 0, 1320, 115 }, { 0, 115, 110, 535 }, { 1210, 115, 110, 535 }, { 0, 650, 1320, 20 }, { 0, 670, 80, 320 },
        { 250, 670, 820, 320 }, { 1240, 670, 80, 320 }, { 80, 890, 170, 100 }, { 1070, 890, 170, 100 } } };
    return areas;
}

bool touchesOutside (juce::Rectangle<int> clip)
{
    for (const auto& a : outsideAreas())
        if (a.intersects (clip))
            return true;
    return false;
}

const juce::RectangleList<int>& grainRepaintArea()
{
    static const juce::RectangleList<int> area = []
    {
        // The outline filled once; each band of rows keeps the runs of columns it touches, widened by a little for
        // the clip's soft edge and the rounding of scaled repaints.
        constexpr int w = 1320, h = 990, band = 12, margin = 3;
        juce::Image mask (juce::Image::SingleChannel, w, h, true, juce::SoftwareImageType());
        {
            juce::Graphics g (mask);
            g.setColour (juce::Colours::white);
            g.fillPath (controllerOutline());
        }
        juce::Image::BitmapData data (mask, juce::Image::BitmapData::readOnly);
        juce::RectangleList<int> list;
        std::vector<bool> used ((size_t) w);
        for (int y0 = 0; y0 < h; y0 += band)
        {
            std::fill (used.begin(), used.end(), false);
            for (int y = y0; y < std::min (y0 + band, h); ++y)
            {
                const auto* row = data.getLinePointer (y);
                for (int x = 0; x < w; ++x)
                    if (row[x * data.pixelStride] != 0)
                        used[(size_t) x] = true;
            }
            for (int x = 0; x < w;)
            {
                if (! used[(size_t) x])
                {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < w && used[(size_t) x])
                    ++x;
                list.add (juce::Rectangle<int> (start - margin, y0 - margin, x - start + 2 * margin, band + 2 * margin)
                              .getIntersection ({ 0, 0, w, h }));
            }
        }
        list.consolidate();
        return list;
    }();
    return area;
}

float popInEase (float p)
{
    const float d = p - 1.0f;
    return 1.0f + 2.2f * d * d * d + 1.2f * d * d;
}

juce::AffineTransform popInTransform (juce::Rectangle<int> b, float e)
{
    const float x = (float) b.getX(), y = (float) b.getY(), w = (float) b.getWidth(), h = (float) b.getHeight();
    if (w <= 0.0f || h <= 0.0f)
    {
        const float s = 0.92f + 0.08f * e;
        return juce::AffineTransform::scale (s, s, x + w / 2.0f, y + h / 2.0f);
    }
    const float sx = std::max (((w - 536.0f) * e + 536.0f) / w, 0.01f);
    const float sy = std::max (((h - 296.0f) * e + 296.0f) / h, 0.01f);
    return juce::AffineTransform::scale (sx, sy)
        .translated ((x - 392.0f) * e + 392.0f - x * sx, (y - 80.0f) * e + 80.0f - y * sy);
}

juce::Point<int> floatingKeyboardPosition (juce::Rectangle<int> r, juce::Rectangle<int> d, juce::Point<int> size)
{
    int x = r.getCentreX() - size.x / 2;
    x = std::max (d.getX(), std::min (x, d.getRight() - size.x));
    int y;
    if (r.getBottom() + 6 + size.y <= d.getBottom())
        y = r.getBottom() + 6;
    else
    {
        y = r.getY() - size.y - 6;
        if (y < d.getY())
            y = r.getY() + 12;
    }
    return { x, y };
}

juce::Rectangle<int> inViewKeyboardBounds (int playerTop)
{
    const int bottom = playerTop >= 0 ? playerTop - 10 : 972;
    return { 350, std::max (bottom - 262, 60), 620, 262 };
}
}
