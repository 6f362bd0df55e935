#include "engine/dsp/FastMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{
struct Range
{
    std::string name;
    std::function<double (double)> fast;
    std::function<double (double)> reference;
    double from, to;
    double relative; // allowed error relative to the reference's magnitude
    double absolute; // and in absolute terms, where the value crosses or nears 0
};

// The second lane of a two-value block, so that the paired path is the one measured.
double pairThrough (void (*block) (const float*, float*, int), double x)
{
    const float in[2] = { 0.25f, (float) x };
    float out[2];
    block (in, out, 2);
    return out[1];
}

// Sweeps a range densely (and every power of two inside it) and reports the worst error.
TEST (FastMath, StaysWithinItsErrorOverItsRange)
{
    const Range ranges[] = {
        { "exp", [] (double x) { return fastmath::exp (x); }, [] (double x) { return std::exp (x); }, -700.0, 700.0, 2.0e-14, 0.0 },
        { "exp near 0", [] (double x) { return fastmath::exp (x); }, [] (double x) { return std::exp (x); }, -1.0e-3, 1.0e-3, 3.0e-16, 0.0 },
        { "log", [] (double x) { return fastmath::log (x); }, [] (double x) { return std::log (x); }, 1.0e-300, 1.0e300, 1.0e-15, 0.0 },
        { "log near 1", [] (double x) { return fastmath::log (x); }, [] (double x) { return std::log (x); }, 0.5, 2.0, 0.0, 4.0e-16 },
        { "expf", [] (double x) { return fastmath::expf ((float) x); }, [] (double x) { return std::exp ((double) (float) x); }, -87.0, 87.0, 3.0e-7, 0.0 },
        { "logf", [] (double x) { return fastmath::logf ((float) x); }, [] (double x) { return std::log ((double) (float) x); }, 1.0e-37, 1.0e37, 2.0e-7, 0.0 },
        { "logf near 1", [] (double x) { return fastmath::logf ((float) x); }, [] (double x) { return std::log ((double) (float) x); }, 0.5, 2.0, 0.0, 2.0e-7 },
        { "tanhf", [] (double x) { return fastmath::tanhf ((float) x); }, [] (double x) { return std::tanh ((double) (float) x); }, -30.0, 30.0, 1.2e-7, 1.0e-30 },
        { "tanhf small", [] (double x) { return fastmath::tanhf ((float) x); }, [] (double x) { return std::tanh ((double) (float) x); }, -1.0e-3, 1.0e-3, 1.2e-7, 0.0 },
        { "sinf", [] (double x) { return fastmath::sinf ((float) x); }, [] (double x) { return std::sin ((double) (float) x); }, -1.0e4, 1.0e4, 0.0, 2.0e-7 },
        { "expf4", [] (double x) { return fastmath::expf4 (simd::Float4 {} + (float) x)[2]; }, [] (double x) { return std::exp ((double) (float) x); }, -87.0, 87.0, 3.0e-7, 0.0 },
        { "logf4", [] (double x) { return fastmath::logf4 (simd::Float4 {} + (float) x)[1]; }, [] (double x) { return std::log ((double) (float) x); }, 1.0e-37, 1.0e37, 2.0e-7, 0.0 },
        { "sinf near 0", [] (double x) { return fastmath::sinf ((float) x); }, [] (double x) { return std::sin ((double) (float) x); }, -7.0, 7.0, 0.0, 1.2e-7 },
        { "sinPi", [] (double x) { return fastmath::sinPi (x); }, [] (double x) { return (double) std::sin (3.14159265358979323846264338327950288L * (long double) x); }, -4.0, 4.0, 5.0e-16, 1.0e-18 },
        { "tanhfBlock", [] (double x) { return pairThrough (fastmath::tanhfBlock, x); }, [] (double x) { return std::tanh ((double) (float) x); }, -30.0, 30.0, 1.2e-7, 1.0e-30 },
        { "tanhf4", [] (double x) { return fastmath::tanhf4 (simd::Float4 {} + (float) x)[3]; }, [] (double x) { return std::tanh ((double) (float) x); }, -30.0, 30.0, 2.5e-7, 1.0e-30 },
        { "sinf4", [] (double x) { return fastmath::sinf4 (simd::Float4 {} + (float) x)[1]; }, [] (double x) { return std::sin ((double) (float) x); }, -1.0e3, 1.0e3, 0.0, 2.0e-7 },
        { "sinfBlock", [] (double x) { return pairThrough (fastmath::sinfBlock, x); }, [] (double x) { return std::sin ((double) (float) x); }, -1.0e4, 1.0e4, 0.0, 2.0e-7 },
    };

    for (const auto& range : ranges)
    {
        double worst = 0.0, worstAt = 0.0;
        auto check = [&] (double x)
        {
            const double expected = range.reference (x);
            const double error = std::abs (range.fast (x) - expected);
            const double allowed = range.relative * std::abs (expected) + range.absolute;
            if (! (error <= allowed) && (worst == 0.0 || error / allowed > worst))
            {
                worst = error / allowed;
                worstAt = x;
            }
        };
        const bool logarithmic = range.from > 0.0 && range.to / range.from > 1.0e6;
        constexpr int steps = 200000;
        for (int i = 0; i <= steps; ++i)
        {
            const double u = static_cast<double> (i) / steps;
            check (logarithmic ? range.from * std::pow (range.to / range.from, u) : range.from + (range.to - range.from) * u);
        }
        for (int e = -1074; e < 1024; ++e)
            for (double sign : { -1.0, 1.0 })
                if (const double x = sign * std::ldexp (1.0, e); x >= range.from && x <= range.to)
                    check (x);
        EXPECT_EQ (worst, 0.0) << range.name << ": " << worst << " times the allowed error at " << worstAt;
    }
}

// A loop may hand the last few values of a block to the scalar version: both must agree to the bit.
TEST (FastMath, FourWideVersionsMatchTheScalarOnesInEveryLane)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = { -1.0e6f, -100.0f, -87.3f, -20.0f, -1.0f, -1.0e-7f, 0.0f, 1.0e-30f, 1.0e-7f, 0.3f,
                             1.0f, 2.5f, 60.0f, 88.0f, 1.0e30f, nan };
    for (size_t start = 0; start + 4 <= std::size (values); start += 4)
    {
        const simd::Float4 x { values[start], values[start + 1], values[start + 2], values[start + 3] };
        const simd::Float4 e = fastmath::expf4 (x);
        const simd::Float4 l = fastmath::logf4 (x);
        for (int lane = 0; lane < 4; ++lane)
        {
            const float v = values[start + (size_t) lane];
            const float expected[2] = { fastmath::expf (v), fastmath::logf (v) };
            const float got[2] = { e[lane], l[lane] };
            for (int f = 0; f < 2; ++f)
                EXPECT_TRUE (std::memcmp (&expected[f], &got[f], sizeof (float)) == 0 || (std::isnan (expected[f]) && std::isnan (got[f])))
                    << (f == 0 ? "expf4 (" : "logf4 (") << v << ") = " << got[f] << ", not " << expected[f];
        }
    }
}

TEST (FastMath, EdgesGiveWhatTheAudioLoopsNeed)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_TRUE (std::isnan (fastmath::tanhf (nan)));
    EXPECT_TRUE (std::isnan (fastmath::expf (nan)));
    EXPECT_TRUE (std::isnan (fastmath::sinf (nan)));
    EXPECT_TRUE (std::isnan (fastmath::exp (std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ (fastmath::tanhf (inf), 1.0f);
    EXPECT_EQ (fastmath::tanhf (-inf), -1.0f);
    EXPECT_EQ (fastmath::tanhf (0.0f), 0.0f);
    EXPECT_EQ (fastmath::tanhf (-1.0e-30f), -1.0e-30f);
    {
        const simd::Float4 t = fastmath::tanhf4 (simd::Float4 { nan, inf, -inf, -1.0e-30f });
        EXPECT_TRUE (std::isnan (t[0]));
        EXPECT_EQ (t[1], 1.0f);
        EXPECT_EQ (t[2], -1.0f);
        EXPECT_EQ (t[3], -1.0e-30f);
        EXPECT_TRUE (std::isnan (fastmath::sinf4 (simd::Float4 {} + nan)[2]));
        EXPECT_EQ (fastmath::sinf4 (simd::Float4 {})[0], 0.0f);
    }
    EXPECT_EQ (fastmath::exp (0.0), 1.0);
    EXPECT_EQ (fastmath::log (1.0), 0.0);
    EXPECT_EQ (fastmath::logf (1.0f), 0.0f);
    EXPECT_EQ (fastmath::sinf (0.0f), 0.0f);

    // Out of range, the exponentials saturate to a finite number instead of turning into garbage.
    EXPECT_TRUE (std::isfinite (fastmath::exp (1.0e6)) && fastmath::exp (1.0e6) > 1.0e307);
    EXPECT_TRUE (fastmath::exp (-1.0e6) >= 0.0 && fastmath::exp (-1.0e6) < 1.0e-307);
    EXPECT_TRUE (std::isfinite (fastmath::expf (1.0e6f)) && fastmath::expf (1.0e6f) > 1.0e38f);
    EXPECT_TRUE (fastmath::expf (-1.0e6f) >= 0.0f && fastmath::expf (-1.0e6f) < 1.0e-37f);
    EXPECT_TRUE (std::isfinite (fastmath::exp (std::numeric_limits<double>::infinity())));
}

// The block forms run two lanes at a time and must give each value exactly what the scalar form gives, also for odd
// lengths, in place, and at the edges.
TEST (FastMath, BlockFormsMatchTheScalarFormsBitForBit)
{
    struct Pair
    {
        const char* name;
        void (*block) (const float*, float*, int);
        float (*scalar) (float);
    };
    const Pair pairs[] = { { "tanhf", fastmath::tanhfBlock, fastmath::tanhf }, { "sinf", fastmath::sinfBlock, fastmath::sinf } };

    std::vector<float> values { 0.0f, -0.0f, 1.0e-30f, -1.0e-5f, 1.0e-4f, 0.5f, -3.0f, 9.5f, 25.0f, -1.0e4f,
                                std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity() };
    for (int i = 0; i < 20001; ++i)
        values.push_back (-40.0f + 0.004f * (float) i);

    for (const auto& pair : pairs)
        for (const int n : { (int) values.size(), 1, 7 })
        {
            std::vector<float> inPlace (values.begin(), values.begin() + n);
            pair.block (inPlace.data(), inPlace.data(), n);
            for (int i = 0; i < n; ++i)
            {
                const float expected = pair.scalar (values[(size_t) i]);
                ASSERT_EQ (std::memcmp (&expected, &inPlace[(size_t) i], sizeof (float)), 0)
                    << pair.name << " of " << values[(size_t) i] << " at " << i << " of " << n << ": " << inPlace[(size_t) i]
                    << " vs " << expected;
            }
        }

    float nan = std::numeric_limits<float>::quiet_NaN(), out = 0.0f;
    fastmath::tanhfBlock (&nan, &out, 1);
    EXPECT_TRUE (std::isnan (out));
}
}

#if defined (__GLIBC__)
namespace
{
enum class LibraryForm
{
    tanhf,
    expm1f,
    log1pf
};

// The library call itself, and a test failure for each lane that differs from it in any bit.
void expectLibraryLanes (LibraryForm form, const float* x, const float* y, int lanes)
{
    for (int lane = 0; lane < lanes; ++lane)
    {
        const float expected = form == LibraryForm::tanhf ? std::tanh (x[lane])
                             : (form == LibraryForm::expm1f ? std::expm1 (x[lane]) : std::log1p (x[lane]));
        if (std::isnan (expected))
            EXPECT_TRUE (std::isnan (y[lane])) << (int) form << " of " << x[lane];
        else
            ASSERT_EQ (std::memcmp (&expected, &y[lane], sizeof (float)), 0)
                << "form " << (int) form << " of " << std::hexfloat << x[lane] << ": " << y[lane] << " vs the library's " << expected;
    }
}

// Every step-th float of [from, to] (as bit patterns) and both ends, a vector at a time. Inline throughout, so that the
// eight-lane form never crosses a call between code built for AVX2 and code that is not.
template <typename F, typename I>
FASTMATH_INLINE void sweepBits (LibraryForm form, std::uint32_t from, std::uint32_t to, std::uint32_t step = 4099)
{
    constexpr int lanes = (int) (sizeof (F) / sizeof (float));
    std::uint64_t w = from;
    bool last = false;
    while (! last)
    {
        float x[lanes], y[lanes];
        for (int lane = 0; lane < lanes; ++lane)
        {
            const auto word = (std::uint32_t) std::min<std::uint64_t> (w, to);
            std::memcpy (&x[lane], &word, sizeof (float));
            last = last || w >= to;
            w += step;
        }
        F v;
        std::memcpy (&v, x, sizeof v);
        const F r = form == LibraryForm::tanhf ? fastmath::libm::tanhf<F, I> (v)
                  : (form == LibraryForm::expm1f ? fastmath::libm::expm1f<F, I> (v) : fastmath::libm::log1pf<F, I> (v));
        std::memcpy (y, &r, sizeof r);
        expectLibraryLanes (form, x, y, lanes);
    }
}

// tanh everywhere, NaN and the infinities included; expm1 up to 88.7 and on every negative; log1p from 0 to well past
// the 255 the converter asks for.
template <typename F, typename I>
FASTMATH_INLINE void checkLibraryForms()
{
    sweepBits<F, I> (LibraryForm::tanhf, 0u, 0x7fc00000u);
    sweepBits<F, I> (LibraryForm::tanhf, 0x80000000u, 0xffc00000u);
    // Every float where tanhf's vector form changes its case (2^-55, expm1f's k from 0 to -1, from -1 to a reduced
    // k, and 1), so that a vector can hold both sides of an edge.
    for (const std::uint32_t edge : { 0x24000000u, 0x3e317219u, 0x3f051592u, 0x3f800000u })
        for (const std::uint32_t sign : { 0u, 0x80000000u })
            sweepBits<F, I> (LibraryForm::tanhf, (edge - 64u) | sign, (edge + 64u) | sign, 1u);
    sweepBits<F, I> (LibraryForm::expm1f, 0u, 0x42b17180u);
    sweepBits<F, I> (LibraryForm::expm1f, 0x80000000u, 0xff800000u);
    sweepBits<F, I> (LibraryForm::log1pf, 0u, 0x4b000000u);
}

#if GLIMMERKNOLL_AVX2_PATHS
GLIMMERKNOLL_TARGET_AVX2 void checkLibraryFormsAvx2()
{
    checkLibraryForms<simd::Float8, simd::Int8>();
}
#endif
}

// The stages swap library calls for these forms on the promise that nothing changes, not even a last bit: a
// stage with a low, resonant filter after them turns one changed bit into audible noise.
TEST (FastMath, LibraryFormsGiveTheLibraryCallsBitForBit)
{
    checkLibraryForms<simd::Float4, simd::Int4>();
#if GLIMMERKNOLL_AVX2_PATHS
    if (cpu::avx2())
        checkLibraryFormsAvx2();
#endif
}
#endif
