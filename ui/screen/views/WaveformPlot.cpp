#include "ui/screen/views/ViewContext.h"
#include "ui/screen/views/PlotPixels.h"

#include "ui/look/LayerCache.h"

#include <cmath>
#include <cstring>

// WAVEFORM's two envelopes and the peak envelope's outline, drawn by pixel column. As paths their spikes cross
// every pixel row hundreds of times, and the framework sorts every crossing of every row for each fill and for
// the stroke. Here each column takes four samples across it, and each sample covers a span of rows: the fills
// from the upper edge to the lower, the outline a band round each edge whose height follows the slope, as a
// stroke's does. The gradients come from the framework's own tables; the picture is laid down once.
namespace screenviews
{
namespace
{
using namespace plotpixels;

constexpr int samples = 4;
constexpr float sampleWeight = 1.0f / (float) samples;

/** The framework's vertical gradient colour for rows first .. first + count of the device, as its gradient fill
    looks them up. */
void rowColours (juce::ColourGradient gradient, const juce::AffineTransform& device, int first, int count,
                 std::vector<juce::PixelARGB>& colours)
{
    const auto t = device.translated (-0.5f, -0.5f);
    juce::HeapBlock<juce::PixelARGB> table;
    const int entries = gradient.createLookupTable (t, table);
    juce::RenderingHelpers::GradientPixelIterators::Linear linear (gradient, t, table.getData(), entries - 1);
    colours.resize ((size_t) count);
    for (int r = 0; r < count; ++r)
    {
        linear.setY (first + r);
        colours[(size_t) r] = linear.getPixel (0);
    }
}

/** Lays colour(row) over rows [from, to) of a column, each by its share of the samples' spans; the rows
    [full0, full1) lie inside every span. */
template <typename Share, typename Colour>
void layOver (juce::PixelARGB* column, size_t stride, int from, int to, int full0, int full1, const Share& share,
              const Colour& colour)
{
    full0 = juce::jlimit (from, to, full0);
    full1 = juce::jlimit (full0, to, full1);
    const auto edge = [&] (int r0, int r1)
    {
        for (int r = r0; r < r1; ++r)
        {
            // Full coverage blends as the framework's full pixels do.
            const auto alpha = coverageOf (share (r) * sampleWeight);
            if (alpha == 255u)
                column[(size_t) r * stride].blend (colour (r));
            else if (alpha != 0)
                column[(size_t) r * stride].blend (colour (r), alpha);
        }
    };
    edge (from, full0);
    for (int r = full0; r < full1; ++r)
        column[(size_t) r * stride].blend (colour (r));
    edge (full1, to);
}
} // namespace

bool plotWaveformEnvelopes (ViewContext& v, const WaveformEnvelopes& e)
{
    auto& g = v.g;
    const auto device = softwareDeviceTransform (g);
    if (! device || device->mat01 != 0.0f || device->mat10 != 0.0f || ! (device->mat00 > 0.0f)
        || device->mat00 != device->mat11 || e.n < 1)
        return false;
    const auto m = *device;
    const float k = m.mat00;

    const float half = 0.5f * k * e.strokeWidth;
    const auto shape = juce::Rectangle<float> (e.right - (float) e.n * e.step, e.mid - e.amp, (float) e.n * e.step, 2.0f * e.amp)
                           .transformedBy (m).expanded (half + 1.0f);
    const auto clip = g.getClipBounds().toFloat().transformedBy (m);
    const auto area = shape.getIntersection (clip).getSmallestIntegerContainer();
    if (area.isEmpty())
        return true;
    const int W = area.getWidth(), H = area.getHeight();

    // Device points of the upper edges, left to right; the lower edges mirror them about the middle.
    auto& s = v.visuals.waveformScratch;
    const int points = e.n + 1;
    s.peakY.resize ((size_t) points);
    s.rmsY.resize ((size_t) points);
    const float ox = m.mat02 - (float) area.getX(), oy = m.mat12 - (float) area.getY();
    const float mid = k * e.mid + oy;
    const float x0 = k * (e.right - (float) e.n * e.step) + ox, step = k * e.step, x1 = k * e.right + ox;
    for (int j = 0; j < points; ++j)
    {
        s.peakY[(size_t) j] = mid - k * e.peak[e.n - j];
        s.rmsY[(size_t) j] = mid - k * e.rms[e.n - j];
    }

    if (s.picture.getWidth() < W || s.picture.getHeight() < H)
        s.picture = juce::Image (juce::Image::ARGB, std::max (W, s.picture.getWidth()), std::max (H, s.picture.getHeight()),
                                 false, juce::SoftwareImageType());
    rowColours (e.peakFill, m, area.getY(), H, s.peakColours);
    rowColours (e.rmsFill, m, area.getY(), H, s.rmsColours);
    const auto line = juce::PixelARGB (e.strokeColour.getPixelARGB());
    {
        juce::Image::BitmapData px (s.picture, 0, 0, W, H, juce::Image::BitmapData::readWrite);
        for (int y = 0; y < H; ++y)
            std::memset (px.getLinePointer (y), 0, (size_t) W * 4);
        const auto stride = (size_t) px.lineStride / 4;
        auto* const pixels = reinterpret_cast<juce::PixelARGB*> (px.data);

        for (int c = std::max (0, floorToInt (x0 - half)); c < std::min (W, ceilToInt (x1 + half)); ++c)
        {
            auto* const column = pixels + c;
            float upper[samples], lower[samples], inner[samples], bandLo[samples], bandHi[samples];
            int n = 0;
            for (int q = 0; q < samples; ++q)
            {
                const float xs = (float) c + ((float) q + 0.5f) * sampleWeight;
                if (xs < x0 || xs > x1)
                    continue;
                const float t = (xs - x0) / step;
                const int i = juce::jlimit (0, e.n - 1, (int) t);
                const float f = t - (float) i;
                const float a = s.peakY[(size_t) i], b = s.peakY[(size_t) i + 1];
                upper[n] = a + f * (b - a);
                lower[n] = 2.0f * mid - upper[n];
                inner[n] = s.rmsY[(size_t) i] + f * (s.rmsY[(size_t) i + 1] - s.rmsY[(size_t) i]);
                const float slope = (b - a) / step, h = half * std::sqrt (1.0f + slope * slope);
                bandLo[n] = std::max (upper[n] - h, std::min (a, b) - half);
                bandHi[n] = std::min (upper[n] + h, std::max (a, b) + half);
                ++n;
            }

            if (n > 0)
            {
                const auto span = [n, H] (const float* lo, const float* hi, int& r0, int& r1, int& f0, int& f1)
                {
                    const auto rows = rowSpan (lo, hi, n, H, n == samples);
                    r0 = rows.r0;
                    r1 = rows.r1;
                    f0 = rows.f0;
                    f1 = rows.f1;
                };
                const auto fillShare = [n] (const float* lo, const float* hi)
                {
                    return [n, lo, hi] (int r)
                    {
                        float sum = 0.0f;
                        for (int j = 0; j < n; ++j)
                            sum += overlap (lo[j], hi[j], r);
                        return sum;
                    };
                };
                int r0, r1, f0, f1;
                float innerLower[samples];
                for (int j = 0; j < n; ++j)
                    innerLower[j] = 2.0f * mid - inner[j];
                span (upper, lower, r0, r1, f0, f1);
                layOver (column, stride, r0, r1, f0, f1, fillShare (upper, lower), [&] (int r) { return s.peakColours[(size_t) r]; });
                span (inner, innerLower, r0, r1, f0, f1);
                layOver (column, stride, r0, r1, f0, f1, fillShare (inner, innerLower), [&] (int r) { return s.rmsColours[(size_t) r]; });

                // The outline round both edges; where the two bands meet (a level under the line's width) a
                // row is covered once.
                float mirrorLo[samples], mirrorHi[samples];
                for (int j = 0; j < n; ++j)
                {
                    mirrorLo[j] = 2.0f * mid - bandHi[j];
                    mirrorHi[j] = 2.0f * mid - bandLo[j];
                }
                int m0, m1, g0, g1;
                span (bandLo, bandHi, r0, r1, f0, f1);
                span (mirrorLo, mirrorHi, m0, m1, g0, g1);
                const auto both = [&] (int r)
                {
                    float sum = 0.0f;
                    for (int j = 0; j < n; ++j)
                        sum += overlap (bandLo[j], bandHi[j], r) + overlap (mirrorLo[j], mirrorHi[j], r)
                               - overlap (std::max (bandLo[j], mirrorLo[j]), std::min (bandHi[j], mirrorHi[j]), r);
                    return sum;
                };
                const auto lineColour = [&line] (int) { return line; };
                if (m0 < r1)
                    layOver (column, stride, r0, std::max (r1, m1), r1, r1, both, lineColour);
                else
                {
                    layOver (column, stride, r0, r1, f0, f1, fillShare (bandLo, bandHi), lineColour);
                    layOver (column, stride, m0, m1, g0, g1, fillShare (mirrorLo, mirrorHi), lineColour);
                }
            }

            // The closing lines at both ends, from the upper edge to the lower.
            for (const auto& [x, level] : { std::pair<float, float> { x0, s.peakY.front() }, { x1, s.peakY.back() } })
            {
                const float across = std::max (0.0f, std::min (x + half, (float) c + 1.0f) - std::max (x - half, (float) c));
                if (across <= 0.0f)
                    continue;
                const float lo = std::min (level, 2.0f * mid - level) - half, hi = std::max (level, 2.0f * mid - level) + half;
                const auto share = [&] (int r) { return (float) samples * across * overlap (lo, hi, r); };
                const int r0 = std::max (0, floorToInt (lo)), r1 = std::min (H, ceilToInt (hi));
                layOver (column, stride, r0, r1, r1, r1, share, [&line] (int) { return line; });
            }
        }
    }

    layDown (g, m, s.picture, area);
    return true;
}
} // namespace screenviews
