/*
 * Samples a picture along one device row by mapping the row's two ends through the inverse
 * transform and stepping between them in 1/256 pixel. The whole part of a position picks the
 * source pixel and the low eight bits weight its neighbours. Smooth sampling blends four pixels
 * inside the picture, two along its edges and takes one at the corners; otherwise the nearest
 * pixel inside is read. The steppers are set afresh for each row, so rows can be made in any
 * order, but one object cannot serve two threads at once.
 */
#include "ui/look/FastResample.h"

#include <cstring>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

namespace fastblend
{
namespace
{
inline std::uint32_t load (const std::uint8_t* p) noexcept
{
    std::uint32_t v;
    std::memcpy (&v, p, 4);
    return v;
}

// The four neighbours weighted by (256 - fx)(256 - fy), fx(256 - fy), fx fy and (256 - fx) fy, plus a half, over
// 65536. Split as (256 - fy) [(256 - fx) s00 + fx s01] + fy [(256 - fx) s10 + fx s11], which is the same sum: the
// inner terms fit 16 bits, the outer ones are taken in 32.
inline std::uint32_t average4 (const std::uint8_t* p, int lineStride, int fx, int fy) noexcept
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_unpacklo_epi8 (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (p)), zero);
    const __m128i bottom = _mm_unpacklo_epi8 (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (p + lineStride)), zero);
    const auto ax = (short) (256 - fx), bx = (short) fx;
    const __m128i wx = _mm_set_epi16 (bx, bx, bx, bx, ax, ax, ax, ax);
    const __m128i t = _mm_mullo_epi16 (top, wx), b = _mm_mullo_epi16 (bottom, wx);
    // The weights in a row add up to 256, so the sum stays within 255 * 256 = 65280 and cannot
    // wrap.
    const __m128i rowTop = _mm_add_epi16 (t, _mm_srli_si128 (t, 8));
    const __m128i rowBottom = _mm_add_epi16 (b, _mm_srli_si128 (b, 8));
    const __m128i rows = _mm_unpacklo_epi64 (rowTop, rowBottom);
    const auto ay = (short) (256 - fy), by = (short) fy;
    const __m128i wy = _mm_set_epi16 (by, by, by, by, ay, ay, ay, ay);
    // Row sums can pass 32767, hence the unsigned high half; interleaving it with the low half
    // rebuilds the 32-bit products. With fx = 64, fy = 128, top 100 and 200, bottom 0 and 40:
    // (32000 + 2560) * 128 / 65536 = 67.5, rounded to 68.
    const __m128i lo = _mm_mullo_epi16 (rows, wy), hi = _mm_mulhi_epu16 (rows, wy);
    __m128i sum = _mm_add_epi32 (_mm_unpacklo_epi16 (lo, hi), _mm_unpackhi_epi16 (lo, hi));
    sum = _mm_srli_epi32 (_mm_add_epi32 (sum, _mm_set1_epi32 (32768)), 16);
    const __m128i bytes = _mm_packus_epi16 (_mm_packs_epi32 (sum, sum), zero);
    return (std::uint32_t) _mm_cvtsi128_si32 (bytes);
#else
    const auto w00 = (std::uint32_t) ((256 - fx) * (256 - fy)), w01 = (std::uint32_t) (fx * (256 - fy));
    const auto w11 = (std::uint32_t) (fx * fy), w10 = (std::uint32_t) ((256 - fx) * fy);
    std::uint32_t out = 0;
    for (int i = 0; i < 4; ++i)
    {
        const auto c = 256u * 128u + w00 * p[i] + w01 * p[4 + i] + w11 * p[lineStride + 4 + i] + w10 * p[lineStride + i];
        out |= (c >> 16) << (8 * i);
    }
    return out;
#endif
}

// Two neighbours (along a row, or down a column at step apart) weighted by 256 - f and f, plus a half, over 256.
inline std::uint32_t average2 (const std::uint8_t* p, int step, int f) noexcept
{
    std::uint32_t out = 0;
    for (int i = 0; i < 4; ++i)
    {
        const auto c = 128u + (std::uint32_t) (256 - f) * p[i] + (std::uint32_t) f * p[step + i];
        out |= (c >> 8) << (8 * i);
    }
    return out;
}
} // namespace

// Spreads to - from over the steps in whole numbers without drift: 0 to 10 in 4 steps gives 0, 2,
// 5, 7, 10. It divides by steps, which must be at least 1.
void ResampledRows::Stepper::set (int from, int to, int steps, int offset) noexcept
{
    numSteps = steps;
    step = (to - from) / numSteps;
    remainder = modulo = (to - from) % numSteps;
    n = from + offset;
    // Makes the remainder positive by lowering step, so next() only ever has to correct upwards,
    // for falling positions too.
    if (modulo <= 0)
    {
        modulo += numSteps;
        remainder += numSteps;
        --step;
    }
    modulo -= numSteps;
}

// Keeps a reference to source, which must outlive this object.
ResampledRows::ResampledRows (const juce::Image::BitmapData& source, const juce::AffineTransform& pictureToDevice, bool smoothSampling) noexcept
    : src (source), inverse (pictureToDevice.inverted()), smooth (smoothSampling), maxX (source.width - 1), maxY (source.height - 1)
{
}

void ResampledRows::generate (std::uint32_t* out, int x, int y, int count) noexcept
{
    // Device pixel centres mapped back into the picture, stepped along the row.
    const float offset = smooth ? 0.5f : 0.0f;
    float x1 = (float) x + offset, y1 = (float) y + offset;
    float x2 = x1 + (float) count, y2 = y1;
    inverse.transformPoints (x1, y1, x2, y2);
    // Moves from the sampling centre to the upper left neighbour. Untransformed, x = 3 gives 3.5 *
    // 256 - 128 = 768: pixel 3, fraction 0.
    const int shift = smooth ? -128 : 0;
    xs.set ((int) (x1 * 256.0f), (int) (x2 * 256.0f), count, shift);
    ys.set ((int) (y1 * 256.0f), (int) (y2 * 256.0f), count, shift);

    const auto stride = src.lineStride;
    const auto at = [this] (int px, int py) { return src.getPixelPointer (px, py); };

    for (int i = 0; i < count; ++i)
    {
        const int hx = xs.n, hy = ys.n;
        xs.next();
        ys.next();
        // The shift rounds down, so -1 lands in pixel -1 rather than 0 and counts as outside.
        int lx = hx >> 8, ly = hy >> 8;

        if (smooth)
        {
            // The last column and row are excluded because the average also reads the pixel at lx
            // + 1 or ly + 1.
            const bool insideX = lx >= 0 && lx < maxX, insideY = ly >= 0 && ly < maxY;
            if (insideX && insideY)
            {
                out[i] = average4 (at (lx, ly), stride, hx & 255, hy & 255);
                continue;
            }
            if (insideX)
            {
                out[i] = average2 (at (lx, ly < 0 ? 0 : maxY), 4, hx & 255);
                continue;
            }
            if (insideY)
            {
                out[i] = average2 (at (lx < 0 ? 0 : maxX, ly), stride, hy & 255);
                continue;
            }
        }

        lx = lx < 0 ? 0 : (lx > maxX ? maxX : lx);
        ly = ly < 0 ? 0 : (ly > maxY ? maxY : ly);
        out[i] = load (at (lx, ly));
    }
}
} // namespace fastblend
