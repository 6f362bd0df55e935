#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/dsp/CpuFeatures.h"

#if defined (__SSE2__)
 #include <immintrin.h>
#endif

// Inline replacements for library maths in the audio thread's per-sample loops: no library call, no branch on the
// value and no table, so that a loop over both channels can be vectorised. The double versions are exact to a few
// parts in 1e15, the float ones to a few units in the last place; NaN in gives NaN out.
namespace fastmath
{
using simd::Float4;
using simd::Int4;
using simd::UInt4;
using simd::Double2;
using simd::Long2;

// The vector forms are always inlined, so that the wide paths of a stage can use them at any width.
#if defined (__GNUC__)
 #define FASTMATH_INLINE inline __attribute__ ((always_inline))
#else
 #define FASTMATH_INLINE inline
#endif

/** floor for |x| < 2^62, without the library call. */
inline double floor (double x) noexcept
{
    const auto t = static_cast<double> (static_cast<long long> (x));
    return t > x ? t - 1.0 : t;
}

namespace detail
{
// The same bits read as another type of the same size.
template <typename To, typename From>
inline To bitCast (From value) noexcept
{
    static_assert (sizeof (To) == sizeof (From));
    To result;
    std::memcpy (&result, &value, sizeof result);
    return result;
}

inline double bitsToDouble (std::uint64_t bits) noexcept { return bitCast<double> (bits); }
inline std::uint64_t doubleToBits (double d) noexcept { return bitCast<std::uint64_t> (d); }
inline float bitsToFloat (std::uint32_t bits) noexcept { return bitCast<float> (bits); }
inline std::uint32_t floatToBits (float f) noexcept { return bitCast<std::uint32_t> (f); }

} // namespace detail

// The exponent and sign tricks below work on the bits in unsigned arithmetic, which wraps where signed arithmetic
// would overflow (NaN in, inputs outside a function's range); the one signed operation left is the arithmetic right
// shift that takes out a possibly negative exponent.

// The series shared by the scalar and the vector forms below: T is a float or double scalar or vector, and every
// form runs the same operations, so a lane of a vector form is bit for bit its scalar form.

/** e^r for |r| <= ln 2 / 2 in double: the Taylor series to r^12 / 12!. */
template <typename T>
FASTMATH_INLINE T expSeries (T r) noexcept
{
    T p = r * (1.0 / 479001600.0) + 1.0 / 39916800.0;
    p = p * r + 1.0 / 3628800.0;
    p = p * r + 1.0 / 362880.0;
    p = p * r + 1.0 / 40320.0;
    p = p * r + 1.0 / 5040.0;
    p = p * r + 1.0 / 720.0;
    p = p * r + 1.0 / 120.0;
    p = p * r + 1.0 / 24.0;
    p = p * r + 1.0 / 6.0;
    p = p * r + 0.5;
    p = p * r + 1.0;
    return p * r + 1.0;
}

/** e^r for |r| <= ln 2 / 2 in float: the Taylor series to r^7 / 7!. */
template <typename T>
FASTMATH_INLINE T expfSeries (T r) noexcept
{
    T p = r * (1.0f / 5040.0f) + 1.0f / 720.0f;
    p = p * r + 1.0f / 120.0f;
    p = p * r + 1.0f / 24.0f;
    p = p * r + 1.0f / 6.0f;
    p = p * r + 0.5f;
    p = p * r + 1.0f;
    return p * r + 1.0f;
}

/** atanh (s) / s = 1 + s^2 / 3 + s^4 / 5 ... to s^18 / 19, in double (s2 = s * s). */
template <typename T>
FASTMATH_INLINE T atanhSeries (T s2) noexcept
{
    T p = s2 * (1.0 / 19.0) + 1.0 / 17.0;
    p = p * s2 + 1.0 / 15.0;
    p = p * s2 + 1.0 / 13.0;
    p = p * s2 + 1.0 / 11.0;
    p = p * s2 + 1.0 / 9.0;
    p = p * s2 + 1.0 / 7.0;
    p = p * s2 + 1.0 / 5.0;
    p = p * s2 + 1.0 / 3.0;
    return p * s2 + 1.0;
}

/** atanh (s) / s to s^8 / 9, in float (s2 = s * s). */
template <typename T>
FASTMATH_INLINE T atanhfSeries (T s2) noexcept
{
    T p = s2 * (1.0f / 9.0f) + 1.0f / 7.0f;
    p = p * s2 + 1.0f / 5.0f;
    p = p * s2 + 1.0f / 3.0f;
    return p * s2 + 1.0f;
}

/** (r - sin r) / r^3 = 1/3! - r^2/5! ... to r^12 / 13!, in double (r2 = r * r). */
template <typename T>
FASTMATH_INLINE T sinSeries (T r2) noexcept
{
    T p = r2 * (-1.0 / 6227020800.0) + 1.0 / 39916800.0;
    p = p * r2 - 1.0 / 362880.0;
    p = p * r2 + 1.0 / 5040.0;
    p = p * r2 - 1.0 / 120.0;
    return p * r2 + 1.0 / 6.0;
}

/** e^x in double, relative error below 1e-14. Arguments under -708 give about 3e-308 in place of an underflow,
    arguments over 709 give about 8e307 in place of infinity. */
inline double exp (double x) noexcept
{
    x = x < -708.0 ? -708.0 : x;
    x = x > 709.0 ? 709.0 : x;
    // Round x / ln 2 to the nearest integer n with the 1.5 * 2^52 shifter: n sits in the low bits of t.
    constexpr double shifter = 6755399441055744.0;
    const double t = x * 1.4426950408889634074 + shifter;
    const double n = t - shifter;
    const double r = (x - n * 6.93147180369123816490e-01) - n * 1.90821492927058770002e-10; // |r| <= ln 2 / 2
    const double p = expSeries (r); // the rest of the series is below 1e-15 of the result
    const std::uint64_t k = detail::doubleToBits (t) - detail::doubleToBits (shifter);
    return p * detail::bitsToDouble ((k + 1023) << 52);
}

/** The natural logarithm in double for positive normal x, absolute error below 1e-15 near 1 and relative error below
    1e-15 elsewhere. 0, negative numbers, denormals and infinity are outside its range. */
inline double log (double x) noexcept
{
    // x = m * 2^e with m in [sqrt 1/2, sqrt 2), then ln m = 2 atanh s with s = (m - 1) / (m + 1), |s| < 0.172.
    const std::uint64_t bits = detail::doubleToBits (x);
    const std::uint64_t shifted = bits - 0x3fe6a09e667f3bcdULL; // the bits of sqrt 1/2
    const std::int64_t e = detail::bitCast<std::int64_t> (shifted) >> 52;
    const double m = detail::bitsToDouble (bits - (static_cast<std::uint64_t> (e) << 52));
    const double s = (m - 1.0) / (m + 1.0);
    const double s2 = s * s;
    const double p = atanhSeries (s2);
    const auto exponent = static_cast<double> (e);
    return exponent * 6.93147180369123816490e-01 + (2.0 * s * p + exponent * 1.90821492927058770002e-10);
}

/** e^x in float, relative error below 3e-7; -87.3 and below give about 1.2e-38, 88 and above about 1.7e38. */
inline float expf (float x) noexcept
{
    x = x < -87.3f ? -87.3f : x;
    x = x > 88.0f ? 88.0f : x;
    constexpr float shifter = 12582912.0f; // 1.5 * 2^23
    const float t = x * 1.44269504f + shifter;
    const float n = t - shifter;
    const float r = (x - n * 0.693145752f) - n * 1.42860677e-6f; // |r| <= ln 2 / 2
    const float p = expfSeries (r);
    const std::uint32_t k = detail::floatToBits (t) - detail::floatToBits (shifter);
    return p * detail::bitsToFloat ((k + 127) << 23);
}

/** The natural logarithm in float for positive normal x, error below 2e-7 absolute near 1 and relative elsewhere. */
inline float logf (float x) noexcept
{
    const std::uint32_t bits = detail::floatToBits (x);
    const std::uint32_t shifted = bits - 0x3f3504f3u; // the bits of sqrt 1/2
    const std::int32_t e = detail::bitCast<std::int32_t> (shifted) >> 23;
    const float m = detail::bitsToFloat (bits - (static_cast<std::uint32_t> (e) << 23));
    const float s = (m - 1.0f) / (m + 1.0f);
    const float s2 = s * s;
    const float p = atanhfSeries (s2);
    const auto exponent = static_cast<float> (e);
    return exponent * 0.693145752f + (2.0f * s * p + exponent * 1.42860677e-6f);
}

/** tanh in float, worked out in double: within one unit in the last place of the float result. */
inline float tanhf (float x) noexcept
{
    const double a = x < 0.0f ? -static_cast<double> (x) : static_cast<double> (x);
    const double clamped = a > 20.0 ? 20.0 : a; // tanh is 1 in float from about 9 on
    // 1 - 2 / (e^2a + 1) loses nothing that matters to a float for small a: the result keeps 1e-16 absolute.
    const double e = exp (2.0 * clamped);
    const double t = 1.0 - 2.0 / (e + 1.0);
    const double small = a * (1.0 - a * a * (1.0 / 3.0)); // below 1e-4 the series beats the cancellation
    const double magnitude = a < 1.0e-4 ? small : t;
    return static_cast<float> (x < 0.0f ? -magnitude : magnitude);
}

/** sin in float for |x| up to about 1e5, absolute error below 2e-7. */
inline float sinf (float x) noexcept
{
    // Reduce by pi in double (exact enough for the whole range), then an odd series on [-pi/2, pi/2].
    const double xd = x;
    constexpr double shifter = 6755399441055744.0;
    const double t = xd * 0.31830988618379067154 + shifter;
    const double n = t - shifter;
    const double r = xd - n * 3.14159265358979311600 - n * 1.22464679914735317723e-16;
    const double r2 = r * r;
    const double p = sinSeries (r2);
    // Odd multiples of pi flip the sign.
    const std::uint64_t k = detail::doubleToBits (t) - detail::doubleToBits (shifter);
    const double sign = (k & 1) != 0 ? -1.0 : 1.0;
    return static_cast<float> (sign * (r - r * r2 * p));
}

/** sin (pi x) in double for |x| below 2^51, relative error below 5e-16; whole numbers give 0 exactly. Branch-free, so
    that a loop over it vectorises. */
inline double sinPi (double x) noexcept
{
    // x = k + d with k the nearest whole number (exact), then sin (pi x) = (-1)^k sin (pi d), |pi d| <= pi / 2.
    constexpr double shifter = 6755399441055744.0;
    const double t = x + shifter;
    const double d = x - (t - shifter);
    const double r = d * 3.14159265358979311600;
    const double r2 = r * r;
    double p = 1.0 / 51090942171709440000.0;
    p = p * r2 - 1.0 / 121645100408832000.0;
    p = p * r2 + 1.0 / 355687428096000.0;
    p = p * r2 - 1.0 / 1307674368000.0;
    p = p * r2 + 1.0 / 6227020800.0;
    p = p * r2 - 1.0 / 39916800.0;
    p = p * r2 + 1.0 / 362880.0;
    p = p * r2 - 1.0 / 5040.0;
    p = p * r2 + 1.0 / 120.0;
    p = p * r2 - 1.0 / 6.0;
    const double sine = r + r * r2 * p;
    const std::uint64_t k = detail::doubleToBits (t) - detail::doubleToBits (shifter);
    return detail::bitsToDouble (detail::doubleToBits (sine) ^ (k << 63));
}

namespace detail
{

inline Float4 select (Int4 mask, Float4 yes, Float4 no) noexcept
{
    return (Float4) ((mask & (Int4) yes) | (~mask & (Int4) no));
}

// The float vector forms at any width: F holds floats, I as many 32-bit integers.
template <typename F, typename I>
FASTMATH_INLINE F selectLanes (I mask, F yes, F no) noexcept
{
    return (F) ((mask & (I) yes) | (~mask & (I) no));
}

template <typename F, typename I>
FASTMATH_INLINE F expfLanes (F x) noexcept
{
    const F low = F {} - 87.3f, high = F {} + 88.0f;
    x = selectLanes<F, I> (x < low, low, x);
    x = selectLanes<F, I> (x > high, high, x);
    const F shifter = F {} + 12582912.0f;
    const F t = x * 1.44269504f + shifter;
    const F n = t - shifter;
    const F r = (x - n * 0.693145752f) - n * 1.42860677e-6f;
    const F p = expfSeries (r);
    using U = typename simd::UnsignedOf<I>::type;
    const U k = (U) t - (U) shifter;
    return p * (F) ((k + 127) << 23);
}

template <typename F, typename I>
FASTMATH_INLINE F tanhfLanes (F x) noexcept
{
    const I signBit = I {} + static_cast<std::int32_t> (0x80000000u);
    const F a = (F) ((I) x & ~signBit);
    const F clamped = selectLanes<F, I> (a > 10.0f, F {} + 10.0f, a); // tanh rounds to 1 in float from about 9.2 on
    // Near 0 the odd series to a^17 (below 0.55 its rest is under 1e-8); above, 1 - 2 / (e^2a + 1) cancels little.
    const F a2 = a * a;
    F p = a2 * (6404582.0f / 10854718875.0f) - 929569.0f / 638512875.0f;
    p = p * a2 + 21844.0f / 6081075.0f;
    p = p * a2 - 1382.0f / 155925.0f;
    p = p * a2 + 62.0f / 2835.0f;
    p = p * a2 - 17.0f / 315.0f;
    p = p * a2 + 2.0f / 15.0f;
    p = p * a2 - 1.0f / 3.0f;
    const F small = a + a * a2 * p;
    const F large = 1.0f - 2.0f / (expfLanes<F, I> (2.0f * clamped) + 1.0f);
    const F magnitude = selectLanes<F, I> (a < 0.55f, small, large);
    return (F) ((I) magnitude | ((I) x & signBit));
}

template <typename F, typename I>
FASTMATH_INLINE F sinfLanes (F x) noexcept
{
    // x = n pi + r with n the nearest whole number; pi in three parts, so that n times the first two is exact.
    const F shifter = F {} + 12582912.0f; // 1.5 * 2^23
    const F t = x * 0.318309886f + shifter;
    const F n = t - shifter;
    const F r = ((x - n * 3.140625f) - n * 9.67502593994140625e-4f) - n * 1.50995802528e-7f;
    const F r2 = r * r;
    F p = r2 * (1.0f / 6227020800.0f) - 1.0f / 39916800.0f;
    p = p * r2 + 1.0f / 362880.0f;
    p = p * r2 - 1.0f / 5040.0f;
    p = p * r2 + 1.0f / 120.0f;
    p = p * r2 - 1.0f / 6.0f;
    const F sine = r + r * r2 * p;
    // Odd multiples of pi flip the sign.
    using U = typename simd::UnsignedOf<I>::type;
    const U k = (U) t - (U) shifter;
    return (F) ((U) sine ^ (k << 31));
}
} // namespace detail

namespace libm
{
// The classic float expm1, tanh and log1p that the Linux C library uses, operation for operation on vector lanes,
// branches turned into selects: every lane is bit for bit the library call, so a stage that trades the calls for
// these keeps its sound to the last bit. F holds floats, I as many 32-bit integers.

template <typename F, typename I>
FASTMATH_INLINE F bitsOf (I bits) noexcept { return (F) bits; }

/** The polynomial core of expm1f on the reduced argument r (c: what the reduction rounded off), the same operations
    in the same order as the library's, so that every caller stays exact. */
template <typename F>
struct Expm1fCore
{
    F hxs, e, ek;
};

template <typename F>
FASTMATH_INLINE Expm1fCore<F> expm1fCore (F r, F c) noexcept
{
    const F one = F {} + 1.0f;
    const F hfx = r * 0.5f;
    const F hxs = r * hfx;
    const F r1 = one + hxs * (-3.3333335072e-02f + hxs * (1.5873016091e-03f + hxs * (-7.9365076090e-05f
                 + hxs * (4.0082177293e-06f + hxs * -2.0109921195e-07f))));
    const F t = 3.0f - r1 * hfx;
    const F e = hxs * ((r1 - t) / (6.0f - r * t));
    return { hxs, e, (r * (e - c) - c) - hxs };
}

/** expm1f for |x| up to about 88 (NaN and infinity as the library gives them too). */
template <typename F, typename I>
FASTMATH_INLINE F expm1f (F x) noexcept
{
    using detail::selectLanes;
    const F one = F {} + 1.0f, half = F {} + 0.5f;
    const F ln2Hi = F {} + 6.9313812256e-01f, ln2Lo = F {} + 9.0580006145e-06f;
    const I word = (I) x;
    const I negative = word < 0;
    const I hx = word & 0x7fffffff;

    // Reduction: x = k ln2 + r - c, with k 0 up to half ln 2, +-1 up to 1.5 ln 2, else rounded.
    const I far = hx > 0x3f851591;
    const I near = (hx > 0x3eb17218) & ~far;
    const F kRounded = x * 1.4426950216e+00f + selectLanes<F, I> (negative, -half, half);
    const I kFar = __builtin_convertvector (kRounded, I);
    const F tFar = __builtin_convertvector (kFar, F);
    const F hi = selectLanes<F, I> (far, x - tFar * ln2Hi, selectLanes<F, I> (negative, x + ln2Hi, x - ln2Hi));
    const F lo = selectLanes<F, I> (far, tFar * ln2Lo, selectLanes<F, I> (negative, -ln2Lo, ln2Lo));
    const I k = (far & kFar) | (near & (negative | 1));
    const F reducedX = hi - lo;
    const I reduce = far | near;
    const F r = selectLanes<F, I> (reduce, reducedX, x);
    const F c = (hi - reducedX) - lo;

    const auto [hxs, e, ek] = expm1fCore (r, c);

    const F resultK0 = r - (r * e - hxs);
    const F resultMinus1 = 0.5f * (r - ek) - 0.5f;
    const F resultPlus1 = selectLanes<F, I> (r < -0.25f, -2.0f * (ek - (r + 0.5f)), one + 2.0f * (r - ek));
    const I exponentShift = k << 23;
    const F resultOutside = bitsOf<F, I> ((I) (one - (ek - r)) + exponentShift) - one;
    const F resultSmallK = bitsOf<F, I> ((I) ((one - bitsOf<F, I> ((127 - k) << 23)) - (ek - r)) + exponentShift);
    const F resultLargeK = bitsOf<F, I> ((I) ((r - (ek + bitsOf<F, I> ((127 - k) << 23))) + one) + exponentShift);

    F result = selectLanes<F, I> (k > 22, resultLargeK, resultSmallK);
    result = selectLanes<F, I> ((k < -1) | (k > 56), resultOutside, result);
    result = selectLanes<F, I> (k == 1, resultPlus1, result);
    result = selectLanes<F, I> (k == -1, resultMinus1, result);
    result = selectLanes<F, I> (k == 0, resultK0, result);

    // Tiny values come back as they are; below -27 ln 2 the result is -1; from about 88.72 on, infinity; NaN stays.
    result = selectLanes<F, I> (hx < 0x33000000, x, result);
    result = selectLanes<F, I> ((hx > 0x4195b843) & negative, -one, result);
    result = selectLanes<F, I> (x > 8.8721679688e+01f, F {} + __builtin_inff(), result);
    return selectLanes<F, I> (hx > 0x7f800000, x + x, result);
}

/** True when every lane of the mask is set. */
FASTMATH_INLINE bool allLanes (simd::Int4 mask) noexcept
{
#if defined (__SSE2__)
    return _mm_movemask_ps ((__m128) mask) == 0xf;
#else
    return (mask[0] & mask[1] & mask[2] & mask[3]) != 0;
#endif
}

FASTMATH_INLINE bool allLanes (simd::Int8 mask) noexcept
{
    const simd::Int4 low = __builtin_shufflevector (mask, mask, 0, 1, 2, 3);
    const simd::Int4 high = __builtin_shufflevector (mask, mask, 4, 5, 6, 7);
    return allLanes (low & high);
}

// tanhf's two usual cases with expm1f's reduction worked out for them alone: the same operations as the general
// form on the lanes they cover, and half the work.
// 2^-55 <= |x| < 1: tanh = -t / (t + 2) with t = expm1f (-2 |x|), whose k is 0, -1, -2 or -3.
template <typename F, typename I>
FASTMATH_INLINE F tanhfBelowOne (F x, I ix) noexcept
{
    using detail::selectLanes;
    const F one = F {} + 1.0f;
    const F ln2Hi = F {} + 6.9313812256e-01f, ln2Lo = F {} + 9.0580006145e-06f;
    const F a = bitsOf<F, I> (ix);
    const F arg = -2.0f * a;
    const I hx = (I) arg & 0x7fffffff;
    const I far = hx > 0x3f851591;
    const I near = (hx > 0x3eb17218) & ~far;
    const I kFar = __builtin_convertvector (arg * 1.4426950216e+00f + -0.5f, I);
    const F tFar = __builtin_convertvector (kFar, F);
    const F hi = selectLanes<F, I> (far, arg - tFar * ln2Hi, arg + ln2Hi);
    const F lo = selectLanes<F, I> (far, tFar * ln2Lo, -ln2Lo);
    const I k = (far & kFar) | near;
    const F reducedX = hi - lo;
    const F r = selectLanes<F, I> (far | near, reducedX, arg);
    const F c = (hi - reducedX) - lo;

    const auto [hxs, e, ek] = expm1fCore (r, c);
    F m = selectLanes<F, I> (k == -1, 0.5f * (r - ek) - 0.5f, bitsOf<F, I> ((I) (one - (ek - r)) + (k << 23)) - one);
    m = selectLanes<F, I> (k == 0, r - (r * e - hxs), m);
    m = selectLanes<F, I> (hx < 0x33000000, arg, m);

    const F z = -m / (m + 2.0f);
    return selectLanes<F, I> ((I) x < 0, -z, z);
}

// 2^-55 <= |x| < 0.5198 (2 |x| up to 1.5 ln 2): tanhfBelowOne where expm1f's k is 0 or -1 alone, without the
// general reduction: the same operations on the lanes it covers.
template <typename F, typename I>
FASTMATH_INLINE F tanhfBelowHalf (F x, I ix) noexcept
{
    using detail::selectLanes;
    const F ln2Hi = F {} + 6.9313812256e-01f, ln2Lo = F {} + 9.0580006145e-06f;
    const F a = bitsOf<F, I> (ix);
    const F arg = -2.0f * a;
    const I hx = (I) arg & 0x7fffffff;
    const I near = hx > 0x3eb17218; // k = -1, else 0
    const F hi = arg + ln2Hi;
    const F reducedX = hi - -ln2Lo;
    const F r = selectLanes<F, I> (near, reducedX, arg);
    const F c = (hi - reducedX) - -ln2Lo;

    const auto [hxs, e, ek] = expm1fCore (r, c);
    F m = selectLanes<F, I> (near, 0.5f * (r - ek) - 0.5f, r - (r * e - hxs));
    m = selectLanes<F, I> (hx < 0x33000000, arg, m);

    const F z = -m / (m + 2.0f);
    return selectLanes<F, I> ((I) x < 0, -z, z);
}

// 1 <= |x| < 22: tanh = 1 - 2 / (t + 2) with t = expm1f (2 |x|), whose k is 3 to 64.
template <typename F, typename I>
FASTMATH_INLINE F tanhfFromOne (F x, I ix) noexcept
{
    using detail::selectLanes;
    const F one = F {} + 1.0f;
    const F a = bitsOf<F, I> (ix);
    const F arg = a + a;
    const I k = __builtin_convertvector (arg * 1.4426950216e+00f + 0.5f, I);
    const F tk = __builtin_convertvector (k, F);
    const F hi = arg - tk * 6.9313812256e-01f;
    const F lo = tk * 9.0580006145e-06f;
    const F r = hi - lo;
    const F c = (hi - r) - lo;

    const auto [hxs, e, ek] = expm1fCore (r, c);
    const I exponentShift = k << 23;
    const F twoToMinusK = bitsOf<F, I> ((127 - k) << 23);
    F m = selectLanes<F, I> (k > 22, bitsOf<F, I> ((I) ((r - (ek + twoToMinusK)) + one) + exponentShift),
                             bitsOf<F, I> ((I) ((one - twoToMinusK) - (ek - r)) + exponentShift));
    m = selectLanes<F, I> (k > 56, bitsOf<F, I> ((I) (one - (ek - r)) + exponentShift) - one, m);

    const F z = one - 2.0f / (m + 2.0f);
    return selectLanes<F, I> ((I) x < 0, -z, z);
}

/** tanhf for every float. */
template <typename F, typename I>
FASTMATH_INLINE F tanhf (F x) noexcept
{
    {
        const I ix = (I) x & 0x7fffffff;
        if (allLanes ((ix > 0x23ffffff) & (ix < 0x3f051592)))
            return tanhfBelowHalf<F, I> (x, ix);
        if (allLanes ((ix > 0x23ffffff) & (ix < 0x3f800000)))
            return tanhfBelowOne<F, I> (x, ix);
        if (allLanes ((ix > 0x3f7fffff) & (ix < 0x41b00000)))
            return tanhfFromOne<F, I> (x, ix);
    }
    using detail::selectLanes;
    const F one = F {} + 1.0f, two = F {} + 2.0f;
    const I word = (I) x;
    const I ix = word & 0x7fffffff;
    const F a = bitsOf<F, I> (ix);
    const I fromOne = ix > 0x3f7fffff;
    const F t = expm1f<F, I> (selectLanes<F, I> (fromOne, a + a, -2.0f * a));
    F z = selectLanes<F, I> (fromOne, one - two / (t + two), -t / (t + two));
    z = selectLanes<F, I> (ix > 0x41afffff, one, z); // from 22 on, 1 - tiny
    z = selectLanes<F, I> (word < 0, -z, z);
    z = selectLanes<F, I> (ix < 0x24000000, (one + x) * x, z);
    const F reciprocal = one / x;
    return selectLanes<F, I> (ix > 0x7f7fffff, selectLanes<F, I> (word < 0, reciprocal - one, reciprocal + one), z);
}

/** log1pf for 0 <= x < 9e15. */
template <typename F, typename I>
FASTMATH_INLINE F log1pf (F x) noexcept
{
    using detail::selectLanes;
    const F one = F {} + 1.0f, zero = F {};
    const F ln2Hi = F {} + 6.9313812256e-01f, ln2Lo = F {} + 9.0580006145e-06f;
    const I hx = (I) x;

    // Below 0.41422 f is x itself (k 0); above, 1 + x scaled into [sqrt 1/2, sqrt 2) with the rounding of 1 + x
    // carried in c.
    const I direct = hx < 0x3ed413d7;
    const F u = x + one;
    const I hu = (I) u;
    const I kOfU = (hu >> 23) - 127;
    const F c = selectLanes<F, I> (kOfU > 0, one - (u - x), x - (u - one)) / u;
    const I mantissa = hu & 0x007fffff;
    const I upper = mantissa > 0x3504f6;
    const F scaled = bitsOf<F, I> (mantissa | selectLanes<I, I> (upper, I {} + 0x3f000000, I {} + 0x3f800000));
    const I k = selectLanes<I, I> (direct, I {}, kOfU + (upper & 1));
    const I huAfter = selectLanes<I, I> (direct, I {} + 1, selectLanes<I, I> (upper, (0x00800000 - mantissa) >> 2, mantissa));
    const F f = selectLanes<F, I> (direct, x, scaled - one);

    const F kf = __builtin_convertvector (k, F);
    const F hfsq = 0.5f * f * f;
    const F s = f / (2.0f + f);
    const F z = s * s;
    const F R = z * (6.6666668653e-01f + z * (4.0000000596e-01f + z * (2.8571429849e-01f + z * (2.2222198546e-01f
                + z * (1.8183572590e-01f + z * (1.5313838422e-01f + z * 1.4798198640e-01f))))));
    const F sum = s * (hfsq + R);
    const F mainK0 = f - (hfsq - sum);
    const F mainK = kf * ln2Hi - ((hfsq - (sum + (c + kf * ln2Lo))) - f);
    F result = selectLanes<F, I> (k == 0, mainK0, mainK);

    // u exactly a power of two (a whole mantissa left): f is 0, or a tiny step below 1.
    const F rExact = hfsq * (one - 6.6666668653e-01f * f);
    const F exactK0 = selectLanes<F, I> (f == zero, zero, f - rExact);
    const F exactK = selectLanes<F, I> (f == zero, (c + kf * ln2Lo) + kf * ln2Hi,
                                        kf * ln2Hi - ((rExact - (c + kf * ln2Lo)) - f));
    result = selectLanes<F, I> (huAfter == 0, selectLanes<F, I> (k == 0, exactK0, exactK), result);

    // Below 2^-29: x, or x - x^2 / 2 from 2^-54 on.
    const I tiny = hx < 0x31000000;
    result = selectLanes<F, I> (tiny, selectLanes<F, I> (hx < 0x24800000, x, x - (x * x) * 0.5f), result);
    return result;
}
} // namespace libm

/** expf on four values at once: each lane is exactly what expf gives for it. */
inline Float4 expf4 (Float4 x) noexcept
{
#if defined (__SSE2__)
    return detail::expfLanes<Float4, Int4> (x);
#else
    return Float4 { expf (x[0]), expf (x[1]), expf (x[2]), expf (x[3]) };
#endif
}

/** logf on four values at once: each lane is exactly what logf gives for it. */
inline Float4 logf4 (Float4 x) noexcept
{
#if defined (__SSE2__)
    const UInt4 bits = (UInt4) x;
    const UInt4 shifted = bits - 0x3f3504f3u;
    const Int4 e = (Int4) shifted >> 23;
    const Float4 m = (Float4) (bits - ((UInt4) e << 23));
    const Float4 s = (m - 1.0f) / (m + 1.0f);
    const Float4 s2 = s * s;
    const Float4 p = atanhfSeries (s2);
    const Float4 exponent = __builtin_convertvector (e, Float4);
    return exponent * 0.693145752f + (2.0f * s * p + exponent * 1.42860677e-6f);
#else
    return Float4 { logf (x[0]), logf (x[1]), logf (x[2]), logf (x[3]) };
#endif
}


namespace detail
{
// The double vector forms at any width: V holds doubles, I as many 64-bit integers.
template <typename V, typename I>
FASTMATH_INLINE V expLanes (V x) noexcept
{
    const V low = V {} - 708.0, high = V {} + 709.0;
    x = x < low ? low : x;
    x = x > high ? high : x;
    const V shifter = V {} + 6755399441055744.0;
    const V t = x * 1.4426950408889634074 + shifter;
    const V n = t - shifter;
    const V r = (x - n * 6.93147180369123816490e-01) - n * 1.90821492927058770002e-10;
    const V p = expSeries (r);
    using U = typename simd::UnsignedOf<I>::type;
    const U k = (U) t - (U) shifter;
    return p * (V) ((k + 1023) << 52);
}

// tanhf and sinf, worked out in double.
template <typename V, typename I>
FASTMATH_INLINE V tanhLanes (V x) noexcept
{
    const V zero = V {}, limit = V {} + 20.0, tiny = V {} + 1.0e-4;
    const V a = x < zero ? -x : x;
    const V clamped = a > limit ? limit : a;
    const V e = expLanes<V, I> (2.0 * clamped);
    const V t = 1.0 - 2.0 / (e + 1.0);
    const V small = a * (1.0 - a * a * (1.0 / 3.0));
    const V magnitude = a < tiny ? small : t;
    return x < zero ? -magnitude : magnitude;
}

template <typename V, typename I>
FASTMATH_INLINE V sinLanes (V xd) noexcept
{
    const V shifter = V {} + 6755399441055744.0;
    const V t = xd * 0.31830988618379067154 + shifter;
    const V n = t - shifter;
    const V r = xd - n * 3.14159265358979311600 - n * 1.22464679914735317723e-16;
    const V r2 = r * r;
    const V p = sinSeries (r2);
    using U = typename simd::UnsignedOf<I>::type;
    const I k = (I) ((U) t - (U) shifter);
    const V minusOne = V {} - 1.0, one = V {} + 1.0;
    const V sign = (k & 1) != 0 ? minusOne : one;
    return sign * (r - r * r2 * p);
}
} // namespace detail

/** exp on two doubles at once: the same operations lane by lane, so every lane is bit for bit what exp gives. */
inline Double2 exp2Lanes (Double2 x) noexcept
{
    return detail::expLanes<Double2, Long2> (x);
}

namespace detail
{
// tanhf and sinf above, two lanes at a time: the same operations lane by lane, so every lane is bit for bit the
// scalar result.
inline Double2 tanh2Lanes (Double2 x) noexcept
{
    return tanhLanes<Double2, Long2> (x);
}

inline Double2 sin2Lanes (Double2 xd) noexcept
{
    return sinLanes<Double2, Long2> (xd);
}

template <typename TwoLanes, typename OneLane>
inline void overBlock (const float* in, float* out, int n, TwoLanes&& twoLanes, OneLane&& oneLane) noexcept
{
    int i = 0;
    for (; i + 1 < n; i += 2)
    {
        const Double2 x = { static_cast<double> (in[i]), static_cast<double> (in[i + 1]) };
        const Double2 y = twoLanes (x);
        out[i] = static_cast<float> (y[0]);
        out[i + 1] = static_cast<float> (y[1]);
    }
    if (i < n)
        out[i] = oneLane (in[i]);
}
} // namespace detail

/** tanhf over n values (in and out may be the same array); each result equals tanhf of its value. */
inline void tanhfBlock (const float* in, float* out, int n) noexcept
{
    detail::overBlock (in, out, n, [] (Double2 x) { return detail::tanh2Lanes (x); }, [] (float x) { return tanhf (x); });
}

/** sinf over n values (in and out may be the same array); each result equals sinf of its value. */
inline void sinfBlock (const float* in, float* out, int n) noexcept
{
    detail::overBlock (in, out, n, [] (Double2 x) { return detail::sin2Lanes (x); }, [] (float x) { return sinf (x); });
}
/** tanh on four floats at once, worked out in float: within a few units in the last place (not bit for bit tanhf). */
inline Float4 tanhf4 (Float4 x) noexcept
{
#if defined (__SSE2__)
    return detail::tanhfLanes<Float4, Int4> (x);
#else
    return Float4 { tanhf (x[0]), tanhf (x[1]), tanhf (x[2]), tanhf (x[3]) };
#endif
}

/** sin on four floats at once, worked out in float, for |x| up to about 1e3: absolute error below 2e-7. */
inline Float4 sinf4 (Float4 x) noexcept
{
#if defined (__SSE2__)
    return detail::sinfLanes<Float4, Int4> (x);
#else
    return Float4 { sinf (x[0]), sinf (x[1]), sinf (x[2]), sinf (x[3]) };
#endif
}
} // namespace fastmath
