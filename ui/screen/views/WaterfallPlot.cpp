#include "ui/screen/views/ViewContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The WATERFALL's rows as a hidden-line plot. Drawn back to front, every row's body would be filled over the rows
// behind it and every outline stroked as a general path. Here the rows are laid down nearest first in device
// pixels, each new one only under what is already there: a pixel that a nearer body has made solid is never
// touched again, and each pixel column keeps the top of that solid run, so the rows far back cost only what
// still shows of them. Laying "under" in premultiplied colour gives the same blend as painting "over" back to
// front; the edges are smoothed by four samples across every pixel column.
namespace screenviews
{
namespace
{
// The framework's software renderer keeps its current transform to itself; a pointer to the member, formed in a
// class derived from it, reads it without changing anything.
struct RendererState : juce::LowLevelGraphicsSoftwareRenderer
{
    static const juce::RenderingHelpers::TranslationOrTransform& transformOf (juce::LowLevelGraphicsSoftwareRenderer& r)
    {
        constexpr auto member = &RendererState::stack;
        return (r.*member)->transform;
    }
};

struct Premultiplied
{
    std::uint32_t a = 0, r = 0, g = 0, b = 0;

    explicit Premultiplied (juce::Colour c)
    {
        const auto p = c.getPixelARGB();
        a = p.getAlpha();
        r = p.getRed();
        g = p.getGreen();
        b = p.getBlue();
    }
};

/** Lays colour c, covering coverage (0..255) of the pixel, under what the pixel already holds. */
inline void layUnder (std::uint32_t& pixel, const Premultiplied& c, std::uint32_t coverage) noexcept
{
    const std::uint32_t inverse = 255u - (pixel >> 24);
    if (inverse == 0 || coverage == 0)
        return;
    const std::uint32_t f = coverage * inverse;
    const auto part = [f] (std::uint32_t v) { return (v * f + 32512u) / 65025u; };
    pixel += (part (c.a) << 24) | (part (c.r) << 16) | (part (c.g) << 8) | part (c.b);
}

/** The share of pixel row r inside [top, bottom]. */
inline float overlap (float top, float bottom, int r) noexcept
{
    return std::max (0.0f, std::min (bottom, (float) r + 1.0f) - std::max (top, (float) r));
}

inline std::uint32_t coverageOf (float share) noexcept
{
    return (std::uint32_t) std::lround (juce::jlimit (0.0f, 1.0f, share) * 255.0f);
}

constexpr int samples = 4;
constexpr float sampleWeight = 1.0f / (float) samples;
} // namespace

bool plotWaterfallRows (ViewContext& v, float yH)
{
    auto& g = v.g;
    auto* soft = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext());
    if (soft == nullptr)
        return false;
    const auto& placed = RendererState::transformOf (*soft);
    if (placed.isRotated)
        return false;
    const auto m = placed.getTransform();
    const float kx = m.mat00, ky = m.mat11;
    if (! (kx > 0.0f && ky > 0.0f) || m.mat01 != 0.0f || m.mat10 != 0.0f)
        return false;

    const auto area = g.getClipBounds().toFloat().transformedBy (m).getSmallestIntegerContainer();
    if (area.isEmpty())
        return true;
    const int W = area.getWidth(), H = area.getHeight();
    const float ox = m.mat02 - (float) area.getX(), oy = m.mat12 - (float) area.getY();

    auto& s = v.visuals.waterfall;
    if (s.picture.getWidth() < W || s.picture.getHeight() < H)
        s.picture = juce::Image (juce::Image::ARGB, std::max (W, s.picture.getWidth()), std::max (H, s.picture.getHeight()),
                                 false, juce::SoftwareImageType());
    if ((int) s.solidTop.size() < 2 * W)
        s.solidTop.resize ((size_t) (2 * W));
    // Per column the solid run [top, bottom); empty at first.
    int* solidTop = s.solidTop.data();
    int* solidBottom = solidTop + W;
    std::fill (solidTop, solidTop + W, 0);
    std::fill (solidBottom, solidBottom + W, 0);

    {
        juce::Image::BitmapData px (s.picture, 0, 0, W, H, juce::Image::BitmapData::readWrite);
        for (int y = 0; y < H; ++y)
            std::memset (px.getLinePointer (y), 0, (size_t) W * 4);
        const auto stride = (size_t) px.lineStride / 4;
        auto* const pixels = reinterpret_cast<std::uint32_t*> (px.data);

        const auto& history = v.visuals.bandHistory;
        const int newest = v.visuals.historyIndex - 1;
        constexpr int rows = ScreenVisuals::historyRows;
        const Premultiplied body (juce::Colour (0xff04060cu));

        for (int a = 0; a < rows; ++a)
        {
            const auto& values = history[(size_t) (((newest - a) % rows + rows) % rows)];
            const float q = (float) a / 34.0f;
            const float scale = 1.0f - 0.75f * q;
            const float d = 1.0f - q;
            const float base = yH + (v.bottom - 8.0f - yH) * d * d;
            const float rowW = 1.3f * v.w * scale;
            const float left = v.cx - rowW * 0.5f + q * 0.35f * v.sx * v.w * 0.5f;

            float* const y = s.rowY.data() + (size_t) a * 96;
            const float yBase = ky * (base + 2.0f) + oy;
            for (int i = 0; i < 96; ++i)
            {
                const float at = ky * (base - values[(size_t) i] * 0.5f * v.h * scale) + oy;
                y[i] = std::isfinite (at) ? juce::jlimit (-1.0e6f, 1.0e6f, at) : yBase;
            }
            const float x0 = kx * left + ox;
            const float step = kx * rowW / 95.0f;
            const float x1 = x0 + 95.0f * step;

            const Premultiplied line (v.P (d, 1.0f - 0.85f * q));
            const bool glows = a < 6;
            const Premultiplied glow (glows ? v.P (d, (1.0f - (float) a / 6.0f) * 0.18f) : juce::Colour());
            const float lineHalf = 0.5f * ky * (a == 0 ? 1.8f : 1.0f), glowHalf = 0.5f * ky * 6.0f;

            const int c0 = std::max (0, (int) std::floor (x0)), c1 = std::min (W, (int) std::ceil (x1));
            for (int c = c0; c < c1; ++c)
            {
                float ys[samples], slopes[samples], spanLo[samples], spanHi[samples];
                int n = 0;
                for (int k = 0; k < samples; ++k)
                {
                    const float xs = (float) c + ((float) k + 0.5f) * sampleWeight;
                    if (xs < x0 || xs > x1)
                        continue;
                    const float t = (xs - x0) / step;
                    const int i = juce::jlimit (0, 94, (int) t);
                    const float dy = y[i + 1] - y[i];
                    ys[n] = y[i] + (t - (float) i) * dy;
                    slopes[n] = dy / step;
                    spanLo[n] = std::min (y[i], y[i + 1]);
                    spanHi[n] = std::max (y[i], y[i + 1]);
                    ++n;
                }
                if (n == 0)
                    continue;

                std::uint32_t* const column = pixels + c;
                const int runTop = solidTop[c], runBottom = solidBottom[c];

                // Rows [r0, r1) of this column, stepping over the solid run.
                const auto each = [runTop, runBottom] (int r0, int r1, auto&& fn)
                {
                    for (int r = r0; r < r1; ++r)
                    {
                        if (r >= runTop && r < runBottom)
                        {
                            r = runBottom - 1;
                            continue;
                        }
                        fn (r);
                    }
                };

                // The outline and its glow: bands whose height follows the slope, as a stroke's does.
                const auto stroke = [&] (const Premultiplied& colour, float half)
                {
                    float top = 1.0e9f, bottom = -1.0e9f, lo[samples], hi[samples];
                    for (int j = 0; j < n; ++j)
                    {
                        // A steep segment's band stops half a width past its ends, as a bevelled joint does.
                        const float h = half * std::sqrt (1.0f + slopes[j] * slopes[j]);
                        lo[j] = std::max (ys[j] - h, spanLo[j] - half);
                        hi[j] = std::min (ys[j] + h, spanHi[j] + half);
                        top = std::min (top, lo[j]);
                        bottom = std::max (bottom, hi[j]);
                    }
                    const int r0 = std::max (0, (int) std::floor (top)), r1 = std::min (H, (int) std::ceil (bottom));
                    each (r0, r1, [&] (int r)
                    {
                        float share = 0.0f;
                        for (int j = 0; j < n; ++j)
                            share += overlap (lo[j], hi[j], r);
                        layUnder (column[(size_t) r * stride], colour, coverageOf (share * sampleWeight));
                    });
                };

                stroke (line, lineHalf);
                if (glows)
                    stroke (glow, glowHalf);

                // The body, from the outline down to its base: solid inside, shared along its edges.
                float top = ys[0], topLow = ys[0];
                for (int j = 1; j < n; ++j)
                {
                    top = std::min (top, ys[j]);
                    topLow = std::max (topLow, ys[j]);
                }
                const int r0 = std::max (0, (int) std::floor (top)), r1 = std::min (H, (int) std::ceil (yBase));
                if (r0 >= r1)
                    continue;
                const bool whole = n == samples;
                const int fullFrom = whole ? std::min (r1, (int) std::ceil (topLow)) : r1;
                const int fullTo = whole ? std::max (fullFrom, std::min (r1, (int) std::floor (yBase))) : r1;
                const auto edge = [&] (int r)
                {
                    float share = 0.0f;
                    for (int j = 0; j < n; ++j)
                        share += overlap (ys[j], yBase, r);
                    layUnder (column[(size_t) r * stride], body, coverageOf (share * sampleWeight));
                };
                each (r0, fullFrom, edge);
                each (fullFrom, fullTo, [&] (int r) { layUnder (column[(size_t) r * stride], body, 255u); });
                each (fullTo, r1, edge);

                // The solid run grows upwards while the new body meets it; a body above it, with a gap, starts the
                // run again: the rows further back lie higher still.
                if (whole && fullTo > fullFrom)
                {
                    if (runBottom > runTop && fullTo >= runTop)
                        solidTop[c] = std::min (runTop, fullFrom);
                    else
                    {
                        solidTop[c] = fullFrom;
                        solidBottom[c] = fullTo;
                    }
                }
            }
        }
    }

    const juce::Graphics::ScopedSaveState keep (g);
    g.addTransform (m.inverted());
    g.setOpacity (1.0f);
    g.drawImage (s.picture, area.getX(), area.getY(), W, H, 0, 0, W, H);
    return true;
}
} // namespace screenviews
