#pragma once

#include <juce_graphics/juce_graphics.h>
#include <algorithm>
#include <cstdint>

// Small pieces the views that plot straight into device pixels share.
namespace screenviews::plotpixels
{
/** The share of pixel row r inside [top, bottom]. */
inline float overlap (float top, float bottom, int r) noexcept
{
    return std::max (0.0f, std::min (bottom, (float) r + 1.0f) - std::max (top, (float) r));
}

/** floor and ceil for plot coordinates, which stay well inside int's range; without SSE4.1 the library's own
    cost several times as much in an inner loop. */
inline int floorToInt (float v) noexcept
{
    const int i = (int) v;
    return i - ((float) i > v ? 1 : 0);
}

inline int ceilToInt (float v) noexcept
{
    const int i = (int) v;
    return i + ((float) i < v ? 1 : 0);
}

inline std::uint32_t coverageOf (float share) noexcept
{
    return (std::uint32_t) (juce::jlimit (0.0f, 1.0f, share) * 255.0f + 0.5f);
}

/** The pixel rows that n samples' spans [lo, hi] reach, within 0 .. rows: [r0, r1), and [f0, f1) inside every
    span (empty unless all samples were taken). */
struct RowSpan
{
    int r0, r1, f0, f1;
};

inline RowSpan rowSpan (const float* lo, const float* hi, int n, int rows, bool allSamples) noexcept
{
    float outer0 = lo[0], outer1 = hi[0], inner0 = lo[0], inner1 = hi[0];
    for (int j = 1; j < n; ++j)
    {
        outer0 = std::min (outer0, lo[j]);
        outer1 = std::max (outer1, hi[j]);
        inner0 = std::max (inner0, lo[j]);
        inner1 = std::min (inner1, hi[j]);
    }
    const int r0 = std::max (0, floorToInt (outer0)), r1 = std::min (rows, ceilToInt (outer1));
    const int f0 = allSamples ? juce::jlimit (r0, r1, ceilToInt (inner0)) : r1;
    const int f1 = allSamples ? juce::jlimit (f0, r1, floorToInt (inner1)) : r1;
    return { r0, r1, f0, f1 };
}

/** Lays a plot's top-left W x H pixels onto the device area, unscaled (m: the context's device transform). */
inline void layDown (juce::Graphics& g, const juce::AffineTransform& m, const juce::Image& picture, juce::Rectangle<int> area)
{
    const juce::Graphics::ScopedSaveState keep (g);
    g.addTransform (m.inverted());
    g.setOpacity (1.0f);
    g.drawImage (picture, area.getX(), area.getY(), area.getWidth(), area.getHeight(), 0, 0, area.getWidth(),
                 area.getHeight());
}
} // namespace screenviews::plotpixels
