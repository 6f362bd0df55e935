/*
 * Paints a glow and rim along a path, inside its fill only, by looking colours up by distance.
 * build does the slow part: it measures how far the pixels near the path lie from it and stores
 * them with their rounded distances. draw calls it when the placement or the path object differs
 * from the last one, then fills a colour table for this frame, writes the stored pixels through it
 * and lays the picture down one to one on device pixels. A false return comes before anything is
 * built or drawn.
 */
#include "ui/screen/OutlineGlow.h"

#include "ui/look/LayerCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Distances are stored as whole sixteenths of a pixel, so 2.5 pixels becomes 40, which is also the
// index into the colour table.
constexpr int steps = 16;   // distance steps per pixel
constexpr int stripRows = 32;

/** The share of a pixel whose centre lies d from a stroke's middle line that the stroke of half width hw covers,
    measured across the line. */
float cover (float hw, float d) noexcept
{
    // Overlaps the pixel's span d - 0.5 .. d + 0.5 with the stroke's span -hw .. hw: hw 2 at d 2
    // gives 2 - 1.5 = 0.5, and at d 3 the negative result becomes 0.
    return std::max (0.0f, std::min (d + 0.5f, hw) - std::max (d - 0.5f, -hw));
}

/** Marks the pixels the outline's fill reaches at all, as its edge table says. */
struct InsideMask
{
    std::vector<std::uint8_t>& mask;
    juce::Rectangle<int> area;
    std::uint8_t* line = nullptr;

    // Taking off the area's left edge lets the handlers index the row with absolute device x.
    void setEdgeTableYPos (int y) noexcept { line = mask.data() + (size_t) (y - area.getY()) * (size_t) area.getWidth() - area.getX(); }
    void handleEdgeTablePixel (int x, int level) const noexcept { line[x] = level > 0 ? 1 : 0; }
    void handleEdgeTablePixelFull (int x) const noexcept { line[x] = 1; }
    void handleEdgeTableLine (int x, int width, int level) const noexcept
    {
        if (level > 0)
            std::memset (line + x, 1, (size_t) width);
    }
    void handleEdgeTableLineFull (int x, int width) const noexcept { std::memset (line + x, 1, (size_t) width); }
};
} // namespace

void OutlineGlow::build (const juce::Path& outline, const juce::AffineTransform& device, float reach)
{
    ++builds;
    area = outline.getBoundsTransformed (device).expanded (reach + 2.0f).getSmallestIntegerContainer();
    const int W = area.getWidth(), H = area.getHeight();
    // At least 1 x 1, so the picture stays valid for an empty area and draw does not build again
    // on every call. Pixels outside the band stay transparent, because draw writes only at the
    // stored offsets.
    picture = juce::Image (juce::Image::ARGB, std::max (W, 1), std::max (H, 1), true, juce::SoftwareImageType());
    offsets.clear();
    distances.clear();
    pieces.clear();
    if (W <= 0 || H <= 0)
        return;

    // Each pixel centre's distance to the nearest piece of the flattened outline, within reach of it.
    std::vector<float> nearest ((size_t) W * (size_t) H, reach + 1.0f);
    juce::PathFlatteningIterator it (outline, device, 0.2f);
    while (it.next())
    {
        const float x1 = it.x1 - (float) area.getX(), y1 = it.y1 - (float) area.getY();
        const float x2 = it.x2 - (float) area.getX(), y2 = it.y2 - (float) area.getY();
        const float dx = x2 - x1, dy = y2 - y1, length2 = dx * dx + dy * dy;
        const int c0 = std::max (0, (int) std::floor (std::min (x1, x2) - reach));
        const int c1 = std::min (W, (int) std::ceil (std::max (x1, x2) + reach) + 1);
        const int r0 = std::max (0, (int) std::floor (std::min (y1, y2) - reach));
        const int r1 = std::min (H, (int) std::ceil (std::max (y1, y2) + reach) + 1);
        for (int r = r0; r < r1; ++r)
        {
            float* const row = nearest.data() + (size_t) r * (size_t) W;
            const float py = (float) r + 0.5f - y1;
            for (int c = c0; c < c1; ++c)
            {
                const float px = (float) c + 0.5f - x1;
                // Clamping t measures to the nearer end when the centre lies beyond the piece: for
                // (0, 0) to (10, 0) and a centre at (13, 4), t is 1 and the distance 5. A piece of
                // no length counts as a point.
                const float t = length2 > 0.0f ? juce::jlimit (0.0f, 1.0f, (px * dx + py * dy) / length2) : 0.0f;
                const float ex = px - t * dx, ey = py - t * dy;
                row[c] = std::min (row[c], std::sqrt (ex * ex + ey * ey));
            }
        }
    }

    // Only the pixels the outline's clip lets through show the glow.
    std::vector<std::uint8_t> inside ((size_t) W * (size_t) H, 0);
    {
        juce::EdgeTable table (area, outline, device);
        InsideMask mask { inside, area };
        table.iterate (mask);
    }

    // Opened only for the line stride: rows may be padded, so the offsets count stride pixels per
    // row, not W.
    juce::Image::BitmapData px (picture, juce::Image::BitmapData::readOnly);
    const auto stride = (size_t) px.lineStride / 4;
    for (int strip = 0; strip < H; strip += stripRows)
    {
        const int rows = std::min (stripRows, H - strip);
        int runStart = -1, runEnd = -1;
        for (int c = 0; c < W; ++c)
        {
            bool any = false;
            for (int r = strip; r < strip + rows; ++r)
            {
                const auto i = (size_t) r * (size_t) W + (size_t) c;
                // Pixels that no piece came near still hold reach + 1 and drop out here.
                if (inside[i] != 0 && nearest[i] <= reach)
                {
                    any = true;
                    offsets.push_back ((std::uint32_t) ((size_t) r * stride + (size_t) c));
                    distances.push_back ((std::uint16_t) std::lround (nearest[i] * (float) steps));
                }
            }
            if (! any)
                continue;
            // Columns of the band close together are laid down as one piece.
            if (runStart >= 0 && c - runEnd > stripRows)
            {
                // runEnd is exclusive, so 33 empty columns close the piece, while a gap of 32 is
                // drawn along with it.
                pieces.emplace_back (runStart, strip, runEnd - runStart, rows);
                runStart = -1;
            }
            if (runStart < 0)
                runStart = c;
            runEnd = c + 1;
        }
        if (runStart >= 0)
            pieces.emplace_back (runStart, strip, runEnd - runStart, rows);
    }
    colours.assign ((size_t) std::ceil (reach * (float) steps) + 2, 0u);
}

bool OutlineGlow::draw (juce::Graphics& g, const juce::Path& outline, juce::Colour glow, float glowAlpha, float width,
                        juce::Colour rim)
{
    const auto device = softwareDeviceTransform (g);
    if (! device || device->mat01 != 0.0f || device->mat10 != 0.0f || ! (device->mat00 > 0.0f)
        || device->mat00 != device->mat11 || ! std::isfinite (device->mat02) || ! std::isfinite (device->mat12))
        return false;
    // With widestStroke at 64 the width may be at most 16; the negated test also turns NaN away.
    if (! (width >= 0.0f && width * 4.0f <= widestStroke) || ! std::isfinite (glowAlpha))
        return false;

    const float k = device->mat00;
    // The widest stroke's half width is at most 32 frame units; the extra pixel takes in the half
    // pixel by which cover reaches beyond it.
    const float reach = k * widestStroke * 0.5f + 1.0f;
    auto key = mixKey (mixKey (mixKey (layerKeySeed, k), device->mat02), device->mat12);
    // Colours, alpha and width are not part of the key, since they change only the table below and
    // never the distances.
    if (key != placement || builtFor != &outline || ! picture.isValid())
    {
        build (outline, *device, reach);
        placement = key;
        builtFor = &outline;
    }
    if (g.getClipBounds().isEmpty() || offsets.empty())
        return true;

    // The colour at each distance: the four glow strokes of one colour over each other, then the rim over them.
    const float glowR = glow.getFloatRed(), glowG = glow.getFloatGreen(), glowB = glow.getFloatBlue();
    const float rimA = rim.getFloatAlpha(), rimR = rim.getFloatRed(), rimG = rim.getFloatGreen(), rimB = rim.getFloatBlue();
    float alphas[4], halves[4];
    for (int n = 1; n <= 4; ++n)
    {
        alphas[n - 1] = juce::jlimit (0.0f, 1.0f, glowAlpha / (float) n);
        halves[n - 1] = 0.5f * k * width * (float) n;
    }
    const auto byte = [] (float v) { return (std::uint32_t) juce::jlimit (0, 255, (int) std::lround (v * 255.0f)); };
    for (size_t i = 0; i < colours.size(); ++i)
    {
        const float d = (float) i / (float) steps;
        float through = 1.0f;
        for (int n = 0; n < 4; ++n)
            through *= 1.0f - alphas[n] * std::min (1.0f, cover (halves[n], d));
        const float a = 1.0f - through;
        const float r = rimA * std::min (1.0f, cover (k, d)), keep = 1.0f - r;
        const auto alpha = byte (r + keep * a);
        // Channels are premultiplied and rounded separately; the cap at alpha keeps rounding from
        // making one larger than a premultiplied pixel allows.
        colours[i] = (alpha << 24) | (std::min (alpha, byte (r * rimR + keep * a * glowR)) << 16)
                     | (std::min (alpha, byte (r * rimG + keep * a * glowG)) << 8) | std::min (alpha, byte (r * rimB + keep * a * glowB));
    }

    {
        juce::Image::BitmapData px (picture, juce::Image::BitmapData::writeOnly);
        auto* const pixels = reinterpret_cast<std::uint32_t*> (px.data);
        const auto last = colours.size() - 1;
        for (size_t i = 0; i < offsets.size(); ++i)
            pixels[offsets[i]] = colours[std::min ((size_t) distances[i], last)];
    }

    const juce::Graphics::ScopedSaveState keep (g);
    // Undoing the device transform makes one unit one device pixel, so the picture is not
    // resampled and the clip read below is in the same units as the pieces.
    g.addTransform (device->inverted());
    g.setOpacity (1.0f);
    const auto clip = g.getClipBounds();
    for (const auto& p : pieces)
    {
        const auto at = p.translated (area.getX(), area.getY());
        if (at.intersects (clip))
            g.drawImage (picture, at.getX(), at.getY(), at.getWidth(), at.getHeight(), p.getX(), p.getY(), p.getWidth(),
                         p.getHeight());
    }
    return true;
}
