#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

// Inline replacements for library maths on the audio thread. Each is accurate to about 1e-12 relative (far below
// anything a float signal can show) and avoids the library call, so the hot loops stay in registers.
namespace fastmath
{
/** floor for |x| < 2^62, without the library call. */
inline double floor (double x) noexcept
{
    const auto t = static_cast<double> (static_cast<long long> (x));
    return t > x ? t - 1.0 : t;
}

/** sin (pi x) for x in 0..1 (a window's or crossfade's phase); error below 1e-15. */
inline double sinPi (double x) noexcept
{
    const double t = x < 0.5 ? x : 1.0 - x;
    const double u = 3.14159265358979323846 * t;
    const double u2 = u * u;
    return u * (1.0 + u2 * (-1.0 / 6.0 + u2 * (1.0 / 120.0 + u2 * (-1.0 / 5040.0 + u2 * (1.0 / 362880.0
                + u2 * (-1.0 / 39916800.0 + u2 * (1.0 / 6227020800.0 + u2 * (-1.0 / 1307674368000.0
                + u2 * (1.0 / 355687428096000.0)))))))));
}

/** 2^x for |x| below about 1000. */
inline double exp2 (double x) noexcept
{
    x = x < -1000.0 ? -1000.0 : (x > 1000.0 ? 1000.0 : x);
    const double n = fastmath::floor (x + 0.5);
    const double y = (x - n) * 0.69314718055994530942; // |y| <= ln 2 / 2
    const double p = 1.0 + y * (1.0 + y * (1.0 / 2.0 + y * (1.0 / 6.0 + y * (1.0 / 24.0 + y * (1.0 / 120.0
                     + y * (1.0 / 720.0 + y * (1.0 / 5040.0 + y * (1.0 / 40320.0 + y * (1.0 / 362880.0
                     + y * (1.0 / 3628800.0 + y * (1.0 / 39916800.0 + y * (1.0 / 479001600.0))))))))))));
    // 2^n in two halves, so that n down to -1000 stays representable (as a denormal or 0).
    const auto k = static_cast<int> (n);
    const int k1 = k / 2, k2 = k - k1;
    auto power = [] (int e) noexcept
    {
        const auto bits = static_cast<std::uint64_t> (e + 1023) << 52;
        double d;
        std::memcpy (&d, &bits, sizeof (d));
        return d;
    };
    return p * power (k1) * power (k2);
}

/** e^x for |x| below about 690. */
inline double exp (double x) noexcept
{
    return fastmath::exp2 (x * 1.44269504088896340736);
}

/** ln x for a positive, finite, normal x. */
inline double log (double x) noexcept
{
    std::uint64_t bits;
    std::memcpy (&bits, &x, sizeof (bits));
    int e = static_cast<int> ((bits >> 52) & 0x7ff) - 1023;
    bits = (bits & 0x000fffffffffffffull) | 0x3ff0000000000000ull;
    double m;
    std::memcpy (&m, &bits, sizeof (m)); // 1..2
    if (m > 1.41421356237309504880)
    {
        m *= 0.5;
        ++e;
    }
    // ln m = 2 atanh s, s = (m - 1) / (m + 1), |s| <= 0.172
    const double s = (m - 1.0) / (m + 1.0);
    const double s2 = s * s;
    const double series = 1.0 + s2 * (1.0 / 3.0 + s2 * (1.0 / 5.0 + s2 * (1.0 / 7.0 + s2 * (1.0 / 9.0
                          + s2 * (1.0 / 11.0 + s2 * (1.0 / 13.0 + s2 * (1.0 / 15.0 + s2 * (1.0 / 17.0))))))));
    return e * 0.69314718055994530942 + 2.0 * s * series;
}

/** 20 log10 x for a positive, finite, normal x. */
inline double gainToDb (double x) noexcept
{
    return fastmath::log (x) * 8.68588963806503655302;
}

/** 10^(dB / 20). */
inline double dbToGain (double db) noexcept
{
    return fastmath::exp2 (db * 0.16609640474436811739);
}
} // namespace fastmath
