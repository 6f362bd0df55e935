#pragma once

// Exact inline replacements for library maths in the audio thread's per-sample loops (no library call).
namespace fastmath
{
/** floor for |x| < 2^62, without the library call. */
inline double floor (double x) noexcept
{
    const auto t = static_cast<double> (static_cast<long long> (x));
    return t > x ? t - 1.0 : t;
}
} // namespace fastmath
