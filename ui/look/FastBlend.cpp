/*
 * Lays premultiplied ARGB source pixels over destination rows in groups as wide as the build and
 * processor allow. A row function starts with groups of eight where AVX2 is compiled in and
 * cpu::avx2() reports it, goes on with groups of four under SSE2 and ends with single pixels. The
 * index i passes from loop to loop, so no pixel is blended twice. The three paths share the same
 * integer steps, so a change to rounding or clamping in one must be made in the others too.
 */
#include "ui/look/FastBlend.h"

#include "engine/dsp/CpuFeatures.h"

#include <cstring>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif
#if GLIMMERKNOLL_AVX2_PATHS
 #include <immintrin.h>
#endif

namespace fastblend
{
namespace
{
// Divides two products by 256 at once, rounding down. Each channel has a 16-bit field to itself,
// and 255 * 256 = 65280 still fits, so nothing carries into the neighbour.
inline std::uint32_t mask (std::uint32_t x) noexcept { return (x >> 8) & 0x00ff00ffu; }
// Limits both fields to 255 without a branch. For a sum of 300 (0x12c) mask gives 1, and ORing in
// 0x100 - 1 = 0xff sets the low byte; for a sum up to 255 only bit 8 is added, which the last AND
// drops.
inline std::uint32_t clamp (std::uint32_t x) noexcept { return (x | (0x01000100u - mask (x))) & 0x00ff00ffu; }

#if defined(__SSE2__)
// Four pixels: s scaled by ea (when scaled), then laid over d. Lanes hold one channel each in 16 bits, where
// every product stays below 65536, so the results are the scalar ones exactly.
template <bool scaled>
inline __m128i overFour (__m128i d, __m128i s, __m128i ea) noexcept
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i c256 = _mm_set1_epi16 (256), c255 = _mm_set1_epi16 (255);

    auto half = [&] (__m128i d16, __m128i s16)
    {
        // Scaling comes before the alpha is read, because the destination is weighted by the
        // scaled alpha. The shift is logical: 65280 would be negative as a signed lane.
        if constexpr (scaled)
            s16 = _mm_srli_epi16 (_mm_mullo_epi16 (s16, ea), 8);
        // Copies each pixel's alpha, lane 3 of its four, over all its lanes: the first shuffle
        // serves the lower pixel, the next the upper one.
        __m128i a = _mm_shufflelo_epi16 (s16, _MM_SHUFFLE (3, 3, 3, 3));
        a = _mm_shufflehi_epi16 (a, _MM_SHUFFLE (3, 3, 3, 3));
        const __m128i keep = _mm_sub_epi16 (c256, a);
        const __m128i sum = _mm_add_epi16 (s16, _mm_srli_epi16 (_mm_mullo_epi16 (d16, keep), 8));
        // Sums reach at most 255 + 255 = 510, so a signed minimum is enough.
        return _mm_min_epi16 (sum, c255);
    };

    const __m128i lo = half (_mm_unpacklo_epi8 (d, zero), _mm_unpacklo_epi8 (s, zero));
    const __m128i hi = half (_mm_unpackhi_epi8 (d, zero), _mm_unpackhi_epi8 (s, zero));
    return _mm_packus_epi16 (lo, hi);
}
#endif

#if GLIMMERKNOLL_AVX2_PATHS
// Eight pixels at a time: the same lane arithmetic as overFour, every step within 128-bit halves.
template <bool scaled>
GLIMMERKNOLL_TARGET_AVX2 inline __m256i overEight (__m256i d, __m256i s, __m256i ea) noexcept
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i c256 = _mm256_set1_epi16 (256), c255 = _mm256_set1_epi16 (255);

    // The lambda is a function of its own, so it carries the target mark as well.
    auto half = [&] (__m256i d16, __m256i s16) GLIMMERKNOLL_TARGET_AVX2
    {
        if constexpr (scaled)
            s16 = _mm256_srli_epi16 (_mm256_mullo_epi16 (s16, ea), 8);
        __m256i a = _mm256_shufflelo_epi16 (s16, _MM_SHUFFLE (3, 3, 3, 3));
        a = _mm256_shufflehi_epi16 (a, _MM_SHUFFLE (3, 3, 3, 3));
        const __m256i keep = _mm256_sub_epi16 (c256, a);
        const __m256i sum = _mm256_add_epi16 (s16, _mm256_srli_epi16 (_mm256_mullo_epi16 (d16, keep), 8));
        return _mm256_min_epi16 (sum, c255);
    };

    // Unpacking and packing both work inside 128-bit halves, so the order is restored without a
    // permute: lo holds pixels 0, 1, 4 and 5, hi holds 2, 3, 6 and 7.
    const __m256i lo = half (_mm256_unpacklo_epi8 (d, zero), _mm256_unpacklo_epi8 (s, zero));
    const __m256i hi = half (_mm256_unpackhi_epi8 (d, zero), _mm256_unpackhi_epi8 (s, zero));
    return _mm256_packus_epi16 (lo, hi);
}

// The wide loops stop before the last partial group of eight; the caller's loops finish the row.
GLIMMERKNOLL_TARGET_AVX2 int overRowAvx2 (std::uint32_t* dest, const std::uint32_t* src, int count) noexcept
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaque = _mm256_set1_epi32 ((int) 0xff000000u);
    int i = 0;
    for (; i + 8 <= count; i += 8)
    {
        const __m256i s = _mm256_loadu_si256 (reinterpret_cast<const __m256i*> (src + i));
        // A zero source would give d * 256 / 256 = d, so the skip only saves work. One non-zero
        // pixel sends the whole group on.
        if (_mm256_testz_si256 (s, s))
            continue;
        // At alpha 255 the destination's weight is 1, and d * 1 / 256 rounds down to 0, so a plain
        // copy equals the blend. The test needs all eight pixels opaque.
        if (_mm256_movemask_epi8 (_mm256_cmpeq_epi32 (_mm256_and_si256 (s, opaque), opaque)) == -1)
        {
            _mm256_storeu_si256 (reinterpret_cast<__m256i*> (dest + i), s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256 (reinterpret_cast<const __m256i*> (dest + i));
        _mm256_storeu_si256 (reinterpret_cast<__m256i*> (dest + i), overEight<false> (d, s, zero));
    }
    return i;
}

GLIMMERKNOLL_TARGET_AVX2 int overColourRowAvx2 (std::uint32_t* dest, std::uint32_t colour, int count) noexcept
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i s = _mm256_set1_epi32 ((int) colour);
    int i = 0;
    for (; i + 8 <= count; i += 8)
    {
        const __m256i d = _mm256_loadu_si256 (reinterpret_cast<const __m256i*> (dest + i));
        _mm256_storeu_si256 (reinterpret_cast<__m256i*> (dest + i), overEight<false> (d, s, zero));
    }
    return i;
}

// There is no copy for opaque groups here, since scaling changes their alpha: 255 at extraAlpha
// 128 becomes 127.
GLIMMERKNOLL_TARGET_AVX2 int overRowScaledAvx2 (std::uint32_t* dest, const std::uint32_t* src, int count,
                                                std::uint32_t extraAlpha) noexcept
{
    const __m256i ea = _mm256_set1_epi16 ((short) extraAlpha);
    int i = 0;
    for (; i + 8 <= count; i += 8)
    {
        const __m256i s = _mm256_loadu_si256 (reinterpret_cast<const __m256i*> (src + i));
        if (_mm256_testz_si256 (s, s))
            continue;
        const __m256i d = _mm256_loadu_si256 (reinterpret_cast<const __m256i*> (dest + i));
        _mm256_storeu_si256 (reinterpret_cast<__m256i*> (dest + i), overEight<true> (d, s, ea));
    }
    return i;
}
#endif
} // namespace

// Works on red and blue in one word, alpha and green in the other. For d = 0xff204060 and s =
// 0x80400000 the weight is 256 - 128 = 128: red 64 + 16, green 0 + 32, blue 0 + 48, alpha 128 +
// 127, giving 0xff502030. The clamp matters only when a source channel exceeds its alpha.
std::uint32_t over (std::uint32_t d, std::uint32_t s) noexcept
{
    auto rb = s & 0x00ff00ffu;
    auto ag = (s >> 8) & 0x00ff00ffu;
    const auto alpha = 0x100u - (ag >> 16);
    rb += mask ((d & 0x00ff00ffu) * alpha);
    ag += mask (((d >> 8) & 0x00ff00ffu) * alpha);
    return clamp (rb) | (clamp (ag) << 8);
}

std::uint32_t overScaled (std::uint32_t d, std::uint32_t s, std::uint32_t extraAlpha) noexcept
{
    auto rb = mask (extraAlpha * (s & 0x00ff00ffu));
    auto ag = mask (extraAlpha * ((s >> 8) & 0x00ff00ffu));
    const auto alpha = 0x100u - (ag >> 16);
    rb += mask ((d & 0x00ff00ffu) * alpha);
    ag += mask (((d >> 8) & 0x00ff00ffu) * alpha);
    return clamp (rb) | (clamp (ag) << 8);
}

void overRow (std::uint32_t* dest, const std::uint32_t* src, int count) noexcept
{
    int i = 0;
#if GLIMMERKNOLL_AVX2_PATHS
    // Checked at run time, because the build may contain AVX2 code that the processor cannot
    // execute.
    if (cpu::avx2())
        i = overRowAvx2 (dest, src, count);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32 ((int) 0xff000000u);
    // Continues at the i the wider loop returned: a count of 15 splits into 8, 4 and 3.
    for (; i + 4 <= count; i += 4)
    {
        const __m128i s = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (src + i));
        if (_mm_movemask_epi8 (_mm_cmpeq_epi32 (s, zero)) == 0xffff)
            continue;
        // Opaque sources replace their destinations.
        if (_mm_movemask_epi8 (_mm_cmpeq_epi32 (_mm_and_si128 (s, opaque), opaque)) == 0xffff)
        {
            _mm_storeu_si128 (reinterpret_cast<__m128i*> (dest + i), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (dest + i));
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (dest + i), overFour<false> (d, s, zero));
    }
#endif
    for (; i < count; ++i)
        if (src[i] != 0)
            dest[i] = over (dest[i], src[i]);
}

void overColourRow (std::uint32_t* dest, std::uint32_t colour, int count) noexcept
{
    // Tested once for the row, so the loops need no test per pixel. An opaque colour takes the
    // normal arithmetic, which yields the colour itself.
    if (colour == 0)
        return;
    int i = 0;
#if GLIMMERKNOLL_AVX2_PATHS
    if (cpu::avx2())
        i = overColourRowAvx2 (dest, colour, count);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i s = _mm_set1_epi32 ((int) colour);
    for (; i + 4 <= count; i += 4)
    {
        const __m128i d = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (dest + i));
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (dest + i), overFour<false> (d, s, zero));
    }
#endif
    for (; i < count; ++i)
        dest[i] = over (dest[i], colour);
}

void overRowScaled (std::uint32_t* dest, const std::uint32_t* src, int count, std::uint32_t extraAlpha) noexcept
{
    // A factor of 0 turns the source into zero, which leaves the destination unchanged.
    if (extraAlpha == 0)
        return;
    int i = 0;
#if GLIMMERKNOLL_AVX2_PATHS
    if (cpu::avx2())
        i = overRowScaledAvx2 (dest, src, count, extraAlpha);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // The factor must not exceed 256, the value that keeps the source as it is, for the lane
    // products to stay within 16 bits.
    const __m128i ea = _mm_set1_epi16 ((short) extraAlpha);
    for (; i + 4 <= count; i += 4)
    {
        const __m128i s = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (src + i));
        if (_mm_movemask_epi8 (_mm_cmpeq_epi32 (s, zero)) == 0xffff)
            continue;
        const __m128i d = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (dest + i));
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (dest + i), overFour<true> (d, s, ea));
    }
#endif
    for (; i < count; ++i)
        if (src[i] != 0)
            dest[i] = overScaled (dest[i], src[i], extraAlpha);
}
} // namespace fastblend
