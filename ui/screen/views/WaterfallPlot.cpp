#include "ui/screen/views/ViewContext.h"
#include "ui/screen/views/PlotPixels.h"

#include "ui/look/LayerCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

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
using namespace plotpixels;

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
    std::uint32_t a = 0, r = 0, g = 0, b = 0, packed = 0;
#if defined(__SSE2__)
    __m128 lanes;   // b, g, r, a: the order of the packed pixel's bytes
#endif
    /** Per coverage, what laying the colour under an empty pixel gives. */
    std::uint32_t onEmpty[256];

    explicit Premultiplied (juce::Colour c);
};

/** Lays colour c, covering coverage (0..255) of the pixel, under what the pixel already holds. */
inline void layUnder (std::uint32_t& pixel, const Premultiplied& c, std::uint32_t coverage) noexcept
{
    const std::uint32_t inverse = 255u - (pixel >> 24);
    if (inverse == 0 || coverage == 0)
        return;
    if (inverse == 255u && coverage == 255u)
    {
        pixel = c.packed;
        return;
    }
    const std::uint32_t f = coverage * inverse;
#if defined(__SSE2__)
    // All four channels at once. v * f + 32512 stays below 2^24, so it is exact in float, and the quotient's
    // fraction is 0 or at least 1/65025, more than half a float step below 256: truncating the float quotient
    // gives the integer one for every v and f.
    const __m128 x = _mm_add_ps (_mm_mul_ps (c.lanes, _mm_set1_ps ((float) f)), _mm_set1_ps (32512.0f));
    const __m128i q = _mm_cvttps_epi32 (_mm_div_ps (x, _mm_set1_ps (65025.0f)));
    const __m128i words = _mm_packs_epi32 (q, q);
    pixel += (std::uint32_t) _mm_cvtsi128_si32 (_mm_packus_epi16 (words, words));
#else
    const auto part = [f] (std::uint32_t v) { return (v * f + 32512u) / 65025u; };
    pixel += (part (c.a) << 24) | (part (c.r) << 16) | (part (c.g) << 8) | part (c.b);
#endif
}

Premultiplied::Premultiplied (juce::Colour c)
{
    const auto p = c.getPixelARGB();
    a = p.getAlpha();
    r = p.getRed();
    g = p.getGreen();
    b = p.getBlue();
    packed = (a << 24) | (r << 16) | (g << 8) | b;
#if defined(__SSE2__)
    lanes = _mm_setr_ps ((float) b, (float) g, (float) r, (float) a);
#endif
    std::fill (std::begin (onEmpty), std::end (onEmpty), 0u);
    if (packed != 0u)
        for (std::uint32_t coverage = 1; coverage < 256; ++coverage)
            layUnder (onEmpty[coverage], *this, coverage);
}

constexpr int samples = 4;
constexpr float sampleWeight = 1.0f / (float) samples;

#if defined(__SSE2__)
// Where the samples lie across a pixel column.
const __m128 sampleOffsets = _mm_setr_ps (0.125f, 0.375f, 0.625f, 0.875f);

// Per count of samples taken (1..4), the lanes that hold none.
alignas (16) constexpr std::uint32_t missingLanes[samples + 1][samples] {
    { ~0u, ~0u, ~0u, ~0u }, { 0u, ~0u, ~0u, ~0u }, { 0u, 0u, ~0u, ~0u }, { 0u, 0u, 0u, ~0u }, { 0u, 0u, 0u, 0u }
};
#endif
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

    // The plot covers the whole view, whatever part of it this paint redraws, so that it can stand for the next.
    if (g.getClipBounds().isEmpty())
        return true;
    auto area = juce::Rectangle<float> (v.x, v.y, v.w, v.h).transformedBy (m).getSmallestIntegerContainer();
    if (! v.visuals.waterfall.reach.isEmpty())
        area = area.getIntersection (v.visuals.waterfall.reach);
    if (area.isEmpty())
        return true;
    const int W = area.getWidth(), H = area.getHeight();
    const float ox = m.mat02 - (float) area.getX(), oy = m.mat12 - (float) area.getY();

    auto& s = v.visuals.waterfall;
    const auto& history = v.visuals.bandHistory;
    const int newest = v.visuals.historyIndex - 1;
    constexpr int rows = ScreenVisuals::historyRows;

    // The plot of the last paint stands while everything it was made from does: in silence the rows are the
    // same from frame to frame and only the picture is laid down again. The rows count as the same while no
    // point moved by a 64th of a pixel (a fading level moves them by less for a long time).
    auto key = mixKey (mixKey (layerKeySeed, W), H);
    for (const float f : { kx, ky, ox, oy, yH, v.w, v.h, v.cx, v.bottom, v.sx })
        key = mixKey (key, f);
    for (int a = 0; a < rows; ++a)
    {
        const auto& values = history[(size_t) (((newest - a) % rows + rows) % rows)];
        const float toDevice = 64.0f * 0.5f * v.h * (1.0f - 0.75f * (float) a / 34.0f) * ky;
        for (const float f : values)
            key = mixKey (key, (long long) std::llround (juce::jlimit (-1.0e9f, 1.0e9f, std::isfinite (f) ? f * toDevice : 0.0f)));
        const float d = 1.0f - (float) a / 34.0f;
        key = mixKey (key, v.P (d, 1.0f - 0.85f * (1.0f - d)).getARGB());
        if (a < 6)
            key = mixKey (key, v.P (d, (1.0f - (float) a / 6.0f) * 0.18f).getARGB());
    }
    if (key == s.key && s.picture.getWidth() >= W && s.picture.getHeight() >= H)
    {
        layDown (g, m, s.picture, area);
        return true;
    }
    s.key = key;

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
            // Per segment: how much taller than wide a stroke across it stands, and its vertical extent.
            float tall[95], segLo[95], segHi[95];
            for (int i = 0; i < 95; ++i)
            {
                const float slope = (y[i + 1] - y[i]) / step;
                tall[i] = std::sqrt (1.0f + slope * slope);
                segLo[i] = std::min (y[i], y[i + 1]);
                segHi[i] = std::max (y[i], y[i + 1]);
            }
            const float perStep = 1.0f / step;
            const float widest = glows ? glowHalf : lineHalf;

            for (int c = c0; c < c1; ++c)
            {
                // Per sample taken: its height and its segment's slope factor and vertical extent.
                alignas (16) float ys[samples] {};
                alignas (16) float sampleTall[samples] {}, sampleLo[samples] {}, sampleHi[samples] {};
                int n = 0;
                const auto take = [&] (int i)
                {
                    sampleTall[n] = tall[i];
                    sampleLo[n] = segLo[i];
                    sampleHi[n] = segHi[i];
                    ++n;
                };
#if defined(__SSE2__)
                // Away from the row's ends all four are taken: the four lanes go at once, by the same arithmetic.
                if (! ((float) c + 0.125f < x0) && ! ((float) c + 0.875f > x1))
                {
                    const __m128 t = _mm_mul_ps (_mm_sub_ps (_mm_add_ps (_mm_set1_ps ((float) c), sampleOffsets), _mm_set1_ps (x0)),
                                                 _mm_set1_ps (perStep));
                    // jlimit (0, 94, (int) t), NaN included: the float clamp gives the same index.
                    const __m128i at = _mm_cvttps_epi32 (_mm_min_ps (_mm_max_ps (t, _mm_setzero_ps()), _mm_set1_ps (94.0f)));
                    alignas (16) int seg[samples];
                    _mm_store_si128 (reinterpret_cast<__m128i*> (seg), at);
                    const __m128 y0 = _mm_setr_ps (y[seg[0]], y[seg[1]], y[seg[2]], y[seg[3]]);
                    const __m128 y1 = _mm_setr_ps (y[seg[0] + 1], y[seg[1] + 1], y[seg[2] + 1], y[seg[3] + 1]);
                    _mm_store_ps (ys, _mm_add_ps (y0, _mm_mul_ps (_mm_sub_ps (t, _mm_cvtepi32_ps (at)), _mm_sub_ps (y1, y0))));
                    for (const int i : seg)
                        take (i);
                }
                else
#endif
                for (int k = 0; k < samples; ++k)
                {
                    const float xs = (float) c + ((float) k + 0.5f) * sampleWeight;
                    if (xs < x0 || xs > x1)
                        continue;
                    const float t = (xs - x0) * perStep;
                    const int i = juce::jlimit (0, 94, (int) t);
                    ys[n] = y[i] + (t - (float) i) * (y[i + 1] - y[i]);
                    take (i);
                }
                if (n == 0)
                    continue;

                // Per sample, the rows a stroke of half width half reaches: a band whose height follows the slope, as a
                // stroke's does; a steep segment's band stops half a width past its ends, as a bevelled joint does.
                const auto reachOf = [&] (float half, float* lo, float* hi)
                {
#if defined(__SSE2__)
                    if (n == samples)
                    {
                        // std::max (a, b) is _mm_max_ps (b, a), and the same for min, to the last bit.
                        const __m128 at = _mm_load_ps (ys), h = _mm_mul_ps (_mm_set1_ps (half), _mm_load_ps (sampleTall));
                        _mm_storeu_ps (lo, _mm_max_ps (_mm_sub_ps (_mm_load_ps (sampleLo), _mm_set1_ps (half)), _mm_sub_ps (at, h)));
                        _mm_storeu_ps (hi, _mm_min_ps (_mm_add_ps (_mm_load_ps (sampleHi), _mm_set1_ps (half)), _mm_add_ps (at, h)));
                        return;
                    }
#endif
                    for (int j = 0; j < n; ++j)
                    {
                        const float h = half * sampleTall[j];
                        lo[j] = std::max (ys[j] - h, sampleLo[j] - half);
                        hi[j] = std::min (ys[j] + h, sampleHi[j] + half);
                    }
                };

                std::uint32_t* const column = pixels + c;
                const int runTop = solidTop[c], runBottom = solidBottom[c];
                const bool whole = n == samples;
                // A column that lies wholly inside the solid run shows nothing of this row.
                if (runBottom > runTop && yBase <= (float) runBottom)
                {
                    float lo[samples], hi[samples];
                    reachOf (widest, lo, hi);
                    bool hidden = true;
                    for (int j = 0; j < n && hidden; ++j)
                        hidden = lo[j] >= (float) runTop && hi[j] <= (float) runBottom;
                    if (hidden)
                        continue;
                }

                // Lays colour over the band [lo, hi] of every sample: rows inside all of them are covered fully,
                // the rows along the edges by their share. The solid run is stepped over.
                const auto band = [&] (const float* lo, const float* hi, const Premultiplied& colour)
                {
                    const auto [r0, r1, f0, f1] = rowSpan (lo, hi, n, H, whole);
                    // Rows along the edges, by their share; a pixel already solid takes nothing more.
                    const auto edge = [&] (int from, int to)
                    {
#if defined(__SSE2__)
                        // The four samples' overlaps at once, summed in sample order as the plain loop does; a
                        // missing sample lies above the plot and adds nothing.
                        if (from >= to)
                            return;
                        const __m128 missing = _mm_castsi128_ps (_mm_loadu_si128 (reinterpret_cast<const __m128i*> (missingLanes[n])));
                        const __m128 above = _mm_and_ps (missing, _mm_set1_ps (-1.0f));
                        const __m128 los = _mm_or_ps (_mm_andnot_ps (missing, _mm_loadu_ps (lo)), above);
                        const __m128 his = _mm_or_ps (_mm_andnot_ps (missing, _mm_loadu_ps (hi)), above);
                        const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps (1.0f);
                        __m128 top = _mm_set1_ps ((float) from);
                        for (int r = from; r < to; ++r, top = _mm_add_ps (top, one))
                        {
                            auto& pixel = column[(size_t) r * stride];
                            if ((pixel >> 24) == 255u)
                                continue;
                            const __m128 o = _mm_max_ps (zero, _mm_sub_ps (_mm_min_ps (his, _mm_add_ps (top, one)), _mm_max_ps (los, top)));
                            __m128 sum = _mm_add_ss (o, _mm_shuffle_ps (o, o, 1));
                            sum = _mm_add_ss (sum, _mm_movehl_ps (o, o));
                            sum = _mm_add_ss (sum, _mm_shuffle_ps (o, o, 3));
                            const auto coverage = coverageOf (_mm_cvtss_f32 (sum) * sampleWeight);
                            if (pixel == 0u)
                                pixel = colour.onEmpty[coverage];
                            else
                                layUnder (pixel, colour, coverage);
                        }
#else
                        for (int r = from; r < to; ++r)
                        {
                            auto& pixel = column[(size_t) r * stride];
                            if ((pixel >> 24) == 255u)
                                continue;
                            float share = 0.0f;
                            for (int j = 0; j < n; ++j)
                                share += overlap (lo[j], hi[j], r);
                            layUnder (pixel, colour, coverageOf (share * sampleWeight));
                        }
#endif
                    };
                    // Rows covered fully: most of them were still empty.
                    const auto full = [&] (int from, int to)
                    {
                        for (int r = from; r < to; ++r)
                        {
                            auto& pixel = column[(size_t) r * stride];
                            if (pixel == 0u)
                                pixel = colour.packed;
                            else
                                layUnder (pixel, colour, 255u);
                        }
                    };
                    // Each part without the solid run, which nothing reaches through.
                    const auto around = [&] (int from, int to, const auto& lay)
                    {
                        lay (from, std::min (to, runTop));
                        lay (std::max (from, runBottom), to);
                    };
                    around (r0, f0, edge);
                    around (f0, f1, full);
                    around (f1, r1, edge);
                    return std::make_pair (f0, f1);
                };

                // The outline and its glow.
                const auto stroke = [&] (const Premultiplied& colour, float half)
                {
                    float lo[samples] {}, hi[samples] {};
                    reachOf (half, lo, hi);
                    band (lo, hi, colour);
                };
                stroke (line, lineHalf);
                if (glows)
                    stroke (glow, glowHalf);

                // The body, from the outline down to its base.
                float bases[samples] {};
                std::fill (bases, bases + n, yBase);
                const auto [fullFrom, fullTo] = band (ys, bases, body);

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

    layDown (g, m, s.picture, area);
    return true;
}
} // namespace screenviews
