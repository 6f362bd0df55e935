#include "engine/dsp/EqBank.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace
{
constexpr float bypassBelowDb = 0.001f;
constexpr int updateInterval = 16;

int bandType (int band) noexcept
{
    return band == 0 ? eqLowShelf : (band == EqBank::numBands - 1 ? eqHighShelf : eqPeak);
}
}

EqBandCoefficients designEqBand (int type, double sampleRate, double frequency, double gainDb, double q) noexcept
{
    jassert (sampleRate > 0.0 && q > 0.0);
    if (sampleRate <= 0.0)
        sampleRate = 48000.0;
    if (! (q > 0.0))
        q = 0.001;

    const double A = std::pow (10.0, gainDb / 40.0);
    const double f = frequency < 10.0 ? 10.0 : std::min (frequency, 0.49 * sampleRate);
    double g = std::tan (juce::MathConstants<double>::pi * f / sampleRate);
    double k = 1.0 / q;

    EqBandCoefficients c;
    c.m0 = 1.0;
    c.m1 = 0.0;
    c.m2 = 0.0;

    switch (type)
    {
        case eqLowShelf:
            g /= std::sqrt (A);
            c.m1 = k * (A - 1.0);
            c.m2 = A * A - 1.0;
            break;
        case eqHighShelf:
            g *= std::sqrt (A);
            c.m0 = A * A;
            c.m1 = k * (1.0 - A) * A;
            c.m2 = 1.0 - A * A;
            break;
        default:
            k = 1.0 / (A * q);
            c.m1 = k * (A * A - 1.0);
            break;
    }

    c.a1 = 1.0 / (1.0 + g * (g + k));
    c.a2 = g * c.a1;
    c.a3 = g * c.a2;
    c.g = g;
    c.k = k;
    return c;
}

EqBandStep eqBandStep (const EqBandCoefficients& c) noexcept
{
    // Multiplied out from t = x - ic2, bp = a1 ic1 + a2 t, lp = ic2 + a2 ic1 + a3 t, ic1' = 2 bp - ic1, ic2' = 2 lp - ic2.
    EqBandStep s;
    s.s11 = 2.0 * c.a1 - 1.0;
    s.s12 = -2.0 * c.a2;
    s.u1 = 2.0 * c.a2;
    s.s21 = 2.0 * c.a2;
    s.s22 = 1.0 - 2.0 * c.a3;
    s.u2 = 2.0 * c.a3;
    s.c1 = c.m1 * c.a1 + c.m2 * c.a2;
    s.c2 = c.m2 * (1.0 - c.a3) - c.m1 * c.a2;
    s.d = c.m0 + c.m1 * c.a2 + c.m2 * c.a3;
    return s;
}

EqBank::EqBank() noexcept
{
    prepare (48000.0);
}

void EqBank::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;

    for (int b = 0; b < numBands; ++b)
    {
        frequencies[(size_t) b].setCurrentAndTargetValue (eqBandDefaults[(size_t) b].frequency);
        gains[(size_t) b].setCurrentAndTargetValue (0.0f);
        qs[(size_t) b].setCurrentAndTargetValue (eqBandDefaults[(size_t) b].q);
        frequencies[(size_t) b].reset (sampleRate, 0.03);
        gains[(size_t) b].reset (sampleRate, 0.03);
        qs[(size_t) b].reset (sampleRate, 0.03);
        bands[(size_t) b] = Band();
        lastBandArguments[(size_t) b].fill (std::numeric_limits<float>::quiet_NaN());
    }

    updateCountdown = 0;
}

void EqBank::reset() noexcept
{
    for (int b = 0; b < numBands; ++b)
    {
        frequencies[(size_t) b].setCurrentAndTargetValue (frequencies[(size_t) b].getTargetValue());
        gains[(size_t) b].setCurrentAndTargetValue (gains[(size_t) b].getTargetValue());
        qs[(size_t) b].setCurrentAndTargetValue (qs[(size_t) b].getTargetValue());
        bands[(size_t) b] = Band();
    }

    updateCountdown = 0;
}

void EqBank::setBand (int band, float frequency, float gainDb, float q) noexcept
{
    jassert (band >= 0 && band < numBands);
    if (band < 0 || band >= numBands)
        return;

    // A block gives the bands again whether or not they moved; unchanged arguments would set the same targets.
    auto& last = lastBandArguments[(size_t) band];
    if (frequency == last[0] && gainDb == last[1] && q == last[2])
        return;
    last = { frequency, gainDb, q };

    // Multiplicative ramps cannot start from or reach 0, so the frequency keeps its range even for NaN.
    const float f = std::isfinite (frequency) ? juce::jlimit (20.0f, 20000.0f, frequency) : frequencies[(size_t) band].getTargetValue();
    frequencies[(size_t) band].setTargetValue (f);
    gains[(size_t) band].setTargetValue (juce::jlimit (-18.0f, 18.0f, std::isfinite (gainDb) ? gainDb : 0.0f));
    qs[(size_t) band].setTargetValue (juce::jlimit (0.3f, 8.0f, std::isfinite (q) ? q : 1.0f));
}

bool EqBank::isActive() const noexcept
{
    for (const auto& g : gains)
        if (std::abs (g.getCurrentValue()) > bypassBelowDb || std::abs (g.getTargetValue()) > bypassBelowDb)
            return true;

    return false;
}

void EqBank::updateCoefficients() noexcept
{
    for (int b = 0; b < numBands; ++b)
    {
        const float frequency = frequencies[(size_t) b].skip (updateInterval);
        const float gainDb = gains[(size_t) b].skip (updateInterval);
        const float q = qs[(size_t) b].skip (updateInterval);
        auto& band = bands[(size_t) b];

        if (std::abs (gainDb) < bypassBelowDb)
        {
            band.bypassed = true;
            continue;
        }

        if (band.bypassed)
        {
            band = Band();
            band.bypassed = false;
        }

        // The design is pure, so a band whose ramps are at rest keeps its coefficients.
        if (frequency != band.designedFrequency || gainDb != band.designedGainDb || q != band.designedQ)
        {
            band.coefficients = designEqBand (bandType (b), sampleRate, frequency, gainDb, q);
            band.step = eqBandStep (band.coefficients);
            band.designedFrequency = frequency;
            band.designedGainDb = gainDb;
            band.designedQ = q;
        }
    }
}

void EqBank::process (float& left, float& right) noexcept
{
    if (updateCountdown < 1)
    {
        updateCoefficients();
        updateCountdown = updateInterval;
    }
    --updateCountdown;

    double x[2] = { left, right };
    for (auto& band : bands)
    {
        if (band.bypassed)
            continue;

        const auto& c = band.step;
        for (int ch = 0; ch < 2; ++ch)
        {
            // The input comes last in each sum: in the cascade it is what is ready last.
            const double ic1 = band.ic1[ch], ic2 = band.ic2[ch];
            band.ic1[ch] = (c.s11 * ic1 + c.s12 * ic2) + c.u1 * x[ch];
            band.ic2[ch] = (c.s21 * ic1 + c.s22 * ic2) + c.u2 * x[ch];
            x[ch] = (c.c1 * ic1 + c.c2 * ic2) + c.d * x[ch];
        }
    }

    left = static_cast<float> (x[0]);
    right = static_cast<float> (x[1]);
}

void EqBank::process (float* left, float* right, int count) noexcept
{
#if GLIMMERKNOLL_AVX2_PATHS
    if (cpu::avx2())
    {
        processPaired (left, right, count);
        return;
    }
#endif

    int i = 0;
    while (i < count)
    {
        if (updateCountdown < 1)
        {
            updateCoefficients();
            updateCountdown = updateInterval;
        }
        const int run = std::min (count - i, updateCountdown);
        updateCountdown -= run;
        processRun (left + i, right + i, run);
        i += run;
    }
}

namespace
{
using simd::Double2;

inline Double2 both (double x) noexcept { return Double2 { x, x }; }

struct ActiveBand
{
    Double2 s11, s12, u1, s21, s22, u2, c1, c2, d;
    Double2 ic1, ic2;
};
}

void EqBank::processRun (float* left, float* right, int count) noexcept
{
    // The two channels side by side, each band the same operations in the same order as one channel alone.
    ActiveBand active[numBands];
    int numActive = 0;
    for (auto& band : bands)
    {
        if (band.bypassed)
            continue;
        const auto& c = band.step;
        auto& a = active[numActive++];
        a.s11 = both (c.s11);
        a.s12 = both (c.s12);
        a.u1 = both (c.u1);
        a.s21 = both (c.s21);
        a.s22 = both (c.s22);
        a.u2 = both (c.u2);
        a.c1 = both (c.c1);
        a.c2 = both (c.c2);
        a.d = both (c.d);
        a.ic1 = Double2 { band.ic1[0], band.ic1[1] };
        a.ic2 = Double2 { band.ic2[0], band.ic2[1] };
    }
    if (numActive == 0)
        return;

    for (int i = 0; i < count; ++i)
    {
        Double2 x { left[i], right[i] };
        for (int k = 0; k < numActive; ++k)
        {
            auto& a = active[k];
            const Double2 ic1 = a.ic1, ic2 = a.ic2;
            a.ic1 = (a.s11 * ic1 + a.s12 * ic2) + a.u1 * x;
            a.ic2 = (a.s21 * ic1 + a.s22 * ic2) + a.u2 * x;
            x = (a.c1 * ic1 + a.c2 * ic2) + a.d * x;
        }
        left[i] = static_cast<float> (x[0]);
        right[i] = static_cast<float> (x[1]);
    }

    int k = 0;
    for (auto& band : bands)
    {
        if (band.bypassed)
            continue;
        const auto& a = active[k++];
        band.ic1[0] = a.ic1[0];
        band.ic1[1] = a.ic1[1];
        band.ic2[0] = a.ic2[0];
        band.ic2[1] = a.ic2[1];
    }
}

#if GLIMMERKNOLL_AVX2_PATHS
namespace
{
using simd::Double4;
using simd::Long4;

// Two cascaded bands side by side, the second one sample behind the first: lanes { first left, second left,
// first right, second right }, so that handing on between the halves stays within 128-bit lanes. Each lane does
// a band's operations in the order of the one-band code.
struct BandPair
{
    Double4 s11, s12, u1, s21, s22, u2, c1, c2, d;
    Double4 ic1, ic2;
};

forcedinline void setHalf (BandPair& pair, int half, const EqBandStep& c) noexcept
{
    // Bands at rest keep their coefficients: writing lanes of vectors that are read next costs more than looking.
    auto same = [] (double a, double b) { return std::memcmp (&a, &b, sizeof a) == 0; }; // bit for bit: -0 is not 0
    if (same (pair.s11[half], c.s11) && same (pair.s12[half], c.s12) && same (pair.u1[half], c.u1)
        && same (pair.s21[half], c.s21) && same (pair.s22[half], c.s22) && same (pair.u2[half], c.u2)
        && same (pair.c1[half], c.c1) && same (pair.c2[half], c.c2) && same (pair.d[half], c.d))
        return;
    for (int lane = half; lane < 4; lane += 2)
    {
        pair.s11[lane] = c.s11;
        pair.s12[lane] = c.s12;
        pair.u1[lane] = c.u1;
        pair.s21[lane] = c.s21;
        pair.s22[lane] = c.s22;
        pair.u2[lane] = c.u2;
        pair.c1[lane] = c.c1;
        pair.c2[lane] = c.c2;
        pair.d[lane] = c.d;
    }
}

// One step of a pair (coefficients c, state ic1 and ic2, input x); on the pipeline's edges only the lanes in
// valid keep their new state.
template <bool edge>
forcedinline Double4 stepPair (const BandPair& c, Double4& ic1, Double4& ic2, Double4 x, Long4 valid) noexcept
{
    const Double4 newIc1 = (c.s11 * ic1 + c.s12 * ic2) + c.u1 * x;
    const Double4 newIc2 = (c.s21 * ic1 + c.s22 * ic2) + c.u2 * x;
    const Double4 y = (c.c1 * ic1 + c.c2 * ic2) + c.d * x;
    if (edge)
    {
        ic1 = valid ? newIc1 : ic1;
        ic2 = valid ? newIc2 : ic2;
    }
    else
    {
        ic1 = newIc1;
        ic2 = newIc2;
    }
    return y;
}

/* Runs samples [start, end) through numPairs pairs. In step s, pair p works on sample s - p in its first half and
   s - p - 1 in its second, so the pairs of a step do not wait for each other's state. Every updateInterval samples
   update() renews the coefficients; it returns false where the bands in use change, and the run ends there. Each lane
   takes the new coefficients when it reaches the sample of the update. Returns where the run ended; nextUpdate
   moves on past the updates done. */
template <int numPairs, bool oddBands, typename Update>
GLIMMERKNOLL_TARGET_AVX2 int runPairs (BandPair* pairs, const EqBandStep* const* coefficients, float* left,
                                       float* right, int start, int end, int& nextUpdate, int interval,
                                       Update&& update) noexcept
{
    constexpr int latency = oddBands ? numPairs - 1 : numPairs;
    Double4 ic1[numPairs], ic2[numPairs], out[numPairs];
    for (int p = 0; p < numPairs; ++p)
    {
        ic1[p] = pairs[p].ic1;
        ic2[p] = pairs[p].ic2;
        out[p] = Double4 {};
    }

    int patchAt = -1000;
    for (int s = start; s < end + latency; ++s)
    {
        if (s == nextUpdate && s < end)
        {
            nextUpdate += interval;
            if (update())
                patchAt = s;
            else
                end = s;
        }
        const int patch = s - patchAt;
        if (patch >= 0 && patch <= numPairs)
        {
            if (patch < numPairs)
                setHalf (pairs[patch], 0, *coefficients[2 * patch]);
            if (patch > 0 && coefficients[2 * patch - 1] != nullptr)
                setHalf (pairs[patch - 1], 1, *coefficients[2 * patch - 1]);
        }

        const Double4 in = s < end ? Double4 { 0.0, left[s], 0.0, right[s] } : Double4 {}; // in the second half, as a pair's output
        if (s < start + numPairs || s >= end)
        {
#pragma GCC unroll 4
            for (int p = 0; p < numPairs; ++p)
            {
                const long long first = s - p >= start && s - p < end ? -1 : 0;
                const long long second = s - p - 1 >= start && s - p - 1 < end ? -1 : 0;
                const Double4 x = __builtin_shufflevector (p == 0 ? in : out[p - 1], out[p], 1, 4, 3, 6);
                out[p] = stepPair<true> (pairs[p], ic1[p], ic2[p], x, Long4 { first, second, first, second });
            }
        }
        else
        {
#pragma GCC unroll 4
            for (int p = 0; p < numPairs; ++p)
            {
                const Double4 x = __builtin_shufflevector (p == 0 ? in : out[p - 1], out[p], 1, 4, 3, 6);
                out[p] = stepPair<false> (pairs[p], ic1[p], ic2[p], x, Long4 {});
            }
        }

        const int done = s - latency;
        if (done >= start && done < end)
        {
            left[done] = static_cast<float> (oddBands ? out[numPairs - 1][0] : out[numPairs - 1][1]);
            right[done] = static_cast<float> (oddBands ? out[numPairs - 1][2] : out[numPairs - 1][3]);
        }
    }

    for (int p = 0; p < numPairs; ++p)
    {
        pairs[p].ic1 = ic1[p];
        pairs[p].ic2 = ic2[p];
    }
    return end;
}
}

void EqBank::processPaired (float* left, float* right, int count) noexcept
{
    int i = 0;
    while (i < count)
    {
        if (updateCountdown < 1)
        {
            updateCoefficients();
            updateCountdown = updateInterval;
        }

        int order[numBands];
        int numActive = 0;
        bool bypassedBefore[numBands];
        for (int b = 0; b < numBands; ++b)
        {
            bypassedBefore[b] = bands[(size_t) b].bypassed;
            if (! bypassedBefore[b])
                order[numActive++] = b;
        }
        if (numActive == 0)
        {
            const int run = std::min (count - i, updateCountdown);
            updateCountdown -= run;
            i += run;
            continue;
        }

        const int numPairs = (numActive + 1) / 2;
        BandPair pairs[3] {};
        const EqBandStep* coefficients[2 * 3] {};
        const EqBandStep identity;
        for (int p = 0; p < numPairs; ++p)
        {
            auto& pair = pairs[p];
            pair.ic1 = pair.ic2 = Double4 {};
            for (int half = 0; half < 2; ++half)
            {
                const int k = 2 * p + half;
                if (k >= numActive)
                {
                    setHalf (pair, half, identity); // a spare half: its output is never used
                    continue;
                }
                const auto& band = bands[(size_t) order[k]];
                coefficients[k] = &band.step;
                setHalf (pair, half, band.step);
                pair.ic1[half] = band.ic1[0];
                pair.ic1[half + 2] = band.ic1[1];
                pair.ic2[half] = band.ic2[0];
                pair.ic2[half + 2] = band.ic2[1];
            }
        }

        auto update = [this, &bypassedBefore]() noexcept
        {
            updateCoefficients();
            for (int b = 0; b < numBands; ++b)
                if (bands[(size_t) b].bypassed != bypassedBefore[b])
                    return false;
            return true;
        };
        int nextUpdate = i + updateCountdown;
        const bool odd = (numActive & 1) != 0;
        int end = count;
        switch (numPairs * 2 + (odd ? 1 : 0))
        {
            case 3: end = runPairs<1, true> (pairs, coefficients, left, right, i, count, nextUpdate, updateInterval, update); break;
            case 2: end = runPairs<1, false> (pairs, coefficients, left, right, i, count, nextUpdate, updateInterval, update); break;
            case 5: end = runPairs<2, true> (pairs, coefficients, left, right, i, count, nextUpdate, updateInterval, update); break;
            case 4: end = runPairs<2, false> (pairs, coefficients, left, right, i, count, nextUpdate, updateInterval, update); break;
            case 7: end = runPairs<3, true> (pairs, coefficients, left, right, i, count, nextUpdate, updateInterval, update); break;
            default: end = runPairs<3, false> (pairs, coefficients, left, right, i, count, nextUpdate, updateInterval, update); break;
        }

        updateCountdown = nextUpdate - end;
        for (int k = 0; k < numActive; ++k)
        {
            auto& band = bands[(size_t) order[k]];
            const auto& pair = pairs[k / 2];
            const int lane = k & 1;
            band.ic1[0] = pair.ic1[lane];
            band.ic1[1] = pair.ic1[lane + 2];
            band.ic2[0] = pair.ic2[lane];
            band.ic2[1] = pair.ic2[lane + 2];
        }
        i = end;
    }
}
#endif
