#include "engine/EraColourStage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/ChainMath.h"
#include "engine/dsp/CpuFeatures.h"
#include "engine/dsp/FastMath.h"

#if GLIMMERKNOLL_AVX2_PATHS
 #include <immintrin.h>
#elif defined (__SSE2__)
 #include <emmintrin.h>
#endif

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

// Audio EQ Cookbook sections, normalised by a0; shelves with slope 1.
void designColourSection (BiquadSection& s, const ColourStage& stage, double sampleRate) noexcept
{
    const double f = juce::jlimit (5.0, 0.49 * sampleRate, static_cast<double> (stage.frequency));
    const double w = twoPi * f / sampleRate;
    const double cw = std::cos (w), sw = std::sin (w);
    const double A = std::pow (10.0, stage.gainDb / 40.0);
    const double q = stage.q > 0.0f ? stage.q : 0.707;
    const double alpha = sw / (2.0 * q);
    const double shelfAlpha = sw / 2.0 * std::sqrt (2.0);
    const double rootA = std::sqrt (A);
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a0 = 1.0, a1 = 0.0, a2 = 0.0;

    switch (stage.kind)
    {
        case colourLowPass:
            b0 = (1.0 - cw) * 0.5; b1 = 1.0 - cw; b2 = b0;
            a0 = 1.0 + alpha; a1 = -2.0 * cw; a2 = 1.0 - alpha;
            break;
        case colourHighPass:
            b0 = (1.0 + cw) * 0.5; b1 = -(1.0 + cw); b2 = b0;
            a0 = 1.0 + alpha; a1 = -2.0 * cw; a2 = 1.0 - alpha;
            break;
        case colourPeak:
            b0 = 1.0 + alpha * A; b1 = -2.0 * cw; b2 = 1.0 - alpha * A;
            a0 = 1.0 + alpha / A; a1 = -2.0 * cw; a2 = 1.0 - alpha / A;
            break;
        case colourLowShelf:
            b0 = A * ((A + 1.0) - (A - 1.0) * cw + 2.0 * rootA * shelfAlpha);
            b1 = 2.0 * A * ((A - 1.0) - (A + 1.0) * cw);
            b2 = A * ((A + 1.0) - (A - 1.0) * cw - 2.0 * rootA * shelfAlpha);
            a0 = (A + 1.0) + (A - 1.0) * cw + 2.0 * rootA * shelfAlpha;
            a1 = -2.0 * ((A - 1.0) + (A + 1.0) * cw);
            a2 = (A + 1.0) + (A - 1.0) * cw - 2.0 * rootA * shelfAlpha;
            break;
        case colourHighShelf:
            b0 = A * ((A + 1.0) + (A - 1.0) * cw + 2.0 * rootA * shelfAlpha);
            b1 = -2.0 * A * ((A - 1.0) + (A + 1.0) * cw);
            b2 = A * ((A + 1.0) + (A - 1.0) * cw - 2.0 * rootA * shelfAlpha);
            a0 = (A + 1.0) - (A - 1.0) * cw + 2.0 * rootA * shelfAlpha;
            a1 = 2.0 * ((A - 1.0) - (A + 1.0) * cw);
            a2 = (A + 1.0) - (A - 1.0) * cw - 2.0 * rootA * shelfAlpha;
            break;
        default:
            break;
    }

    s.b0 = static_cast<float> (b0 / a0);
    s.b1 = static_cast<float> (b1 / a0);
    s.b2 = static_cast<float> (b2 / a0);
    s.a1 = static_cast<float> (a1 / a0);
    s.a2 = static_cast<float> (a2 / a0);
    s.reset();
}

#if GLIMMERKNOLL_AVX2_PATHS
// fastmath's two-lane tanh and sine on four doubles: the same operations lane by lane, so every lane is bit for bit
// fastmath::tanhf and fastmath::sinf of its value.
using simd::Double4;
using simd::Long4;

GLIMMERKNOLL_TARGET_AVX2 forcedinline Double4 splat (double v) noexcept { return Double4 { v, v, v, v }; }

template <bool sine>
GLIMMERKNOLL_TARGET_AVX2 forcedinline Double4 tanhOrSin4 (Double4 x) noexcept
{
    return sine ? fastmath::detail::sinLanes<Double4, Long4> (x) : fastmath::detail::tanhLanes<Double4, Long4> (x);
}

template <bool sine>
GLIMMERKNOLL_TARGET_AVX2 forcedinline void overBlock4 (float* values, int n) noexcept
{
    using simd::Float4;
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        Float4 x;
        std::memcpy (&x, values + i, sizeof (x));
        const Float4 y = __builtin_convertvector (tanhOrSin4<sine> (__builtin_convertvector (x, Double4)), Float4);
        std::memcpy (values + i, &y, sizeof (y));
    }
    for (; i < n; ++i)
        values[i] = static_cast<float> (tanhOrSin4<sine> (splat (values[i]))[0]);
}

// One tap's read positions for four samples: the wrap, the whole part and the fraction, as in process.
GLIMMERKNOLL_TARGET_AVX2 forcedinline void shimmerTap4 (__m256d at, __m128i length, __m128i lastIndex, __m256d lengthD,
                                                        int* index, int* next, float* fraction) noexcept
{
    at = _mm256_blendv_pd (at, _mm256_add_pd (at, lengthD), _mm256_cmp_pd (at, _mm256_setzero_pd(), _CMP_LT_OQ));
    const __m128i whole = _mm256_cvttpd_epi32 (at);
    _mm_storeu_ps (fraction, _mm256_cvtpd_ps (_mm256_sub_pd (at, _mm256_cvtepi32_pd (whole))));
    const __m128i over = _mm_cmpgt_epi32 (whole, lastIndex);
    const __m128i wrapped = _mm_sub_epi32 (whole, _mm_and_si128 (over, length));
    _mm_storeu_si128 (reinterpret_cast<__m128i*> (index), wrapped);
    const __m128i following = _mm_add_epi32 (wrapped, _mm_set1_epi32 (1));
    _mm_storeu_si128 (reinterpret_cast<__m128i*> (next), _mm_and_si128 (following, _mm_cmpgt_epi32 (length, following)));
}

// Where the shimmer's two taps read, four samples at a time: lane by lane the same operations as the scalar loop in
// process. Returns how many samples it did (a multiple of four).
GLIMMERKNOLL_TARGET_AVX2 int shimmerTapsAvx2 (const float* sweep, const float* sweepOther, int n, int position,
                                              int length, double span, int* firstIndex, int* secondIndex,
                                              int* firstNext, int* secondNext,
                                              float* firstFraction, float* secondFraction) noexcept
{
    const __m128i lengths = _mm_set1_epi32 (length), lastIndex = _mm_set1_epi32 (length - 1);
    const __m256d spans = _mm256_set1_pd (span), ones = _mm256_set1_pd (1.0);
    const __m256d lengthsD = _mm256_set1_pd (static_cast<double> (length));
    __m128i writePosition = _mm_add_epi32 (_mm_set1_epi32 (position + 1), _mm_setr_epi32 (0, 1, 2, 3));
    const __m128i four = _mm_set1_epi32 (4);


    int j = 0;
    for (; j + 4 <= n; j += 4)
    {
        const __m128i wrapped = _mm_sub_epi32 (writePosition,
                                               _mm_and_si128 (_mm_cmpgt_epi32 (writePosition, lastIndex), lengths));
        const __m256d at = _mm256_cvtepi32_pd (wrapped);
        const __m256d other = _mm256_cvtps_pd (_mm_loadu_ps (sweepOther + j));
        const __m256d own = _mm256_cvtps_pd (_mm_loadu_ps (sweep + j));
        shimmerTap4 (_mm256_sub_pd (at, _mm256_mul_pd (spans, _mm256_sub_pd (ones, other))), lengths, lastIndex,
                     lengthsD, firstIndex + j, firstNext + j, firstFraction + j);
        shimmerTap4 (_mm256_sub_pd (at, _mm256_mul_pd (spans, _mm256_sub_pd (ones, own))), lengths, lastIndex,
                     lengthsD, secondIndex + j, secondNext + j, secondFraction + j);
        writePosition = _mm_add_epi32 (writePosition, four);
    }
    return j;
}

template <bool sine>
GLIMMERKNOLL_TARGET_AVX2 void curveInPlaceAvx2 (float* values, int n) noexcept
{
    overBlock4<sine> (values, n);
}
#endif

// The sine (sine true) or tanh of every value, in place; eight at a time where wide.
template <bool sine>
void curveInPlace (float* values, int n, bool wide) noexcept
{
#if GLIMMERKNOLL_AVX2_PATHS
    if (wide)
        return curveInPlaceAvx2<sine> (values, n);
#endif
    juce::ignoreUnused (wide);
    if constexpr (sine)
        fastmath::sinfBlock (values, values, n);
    else
        fastmath::tanhfBlock (values, values, n);
}

// One step of the noise floor's two one-poles: the generator's pair of values for sample j in, the filtered pair
// into noiseOut.
forcedinline void noiseFloorStep (const float* random, float* noiseOut, int j, simd::Float4& noise,
                                  simd::Float4 colour) noexcept
{
    const simd::Float4 r = { random[2 * j], random[2 * j + 1], 0.0f, 0.0f };
    noise += (r - noise) * colour;
    noiseOut[2 * j] = noise[0];
    noiseOut[2 * j + 1] = noise[1];
}

// The colour sections over a chunk, both sides side by side (lanes 0 and 1) with the same operations as
// BiquadSection::process; a mono chunk leaves the second side's states alone. With noise, the noise floor's two
// one-poles run in the same loop (their recursion hides behind the sections'): random holds the generator's values,
// two per sample, and noiseOut gets the two filtered ones.
template <std::size_t numSections, bool withNoise>
forcedinline void runSections (std::array<std::array<BiquadSection, 3>, 2>& sections, float* left, float* right, int n,
                  int sides, const float* random, float* noiseOut, simd::Float4& noise,
                  simd::Float4 noiseColour) noexcept
{
    using simd::Float4;
    Float4 b0[numSections], b1[numSections], b2[numSections], a1[numSections], a2[numSections];
    Float4 z1[numSections], z2[numSections];
    for (std::size_t k = 0; k < numSections; ++k)
    {
        const auto& l = sections[0][k];
        const auto& r = sections[1][k];
        b0[k] = Float4 { l.b0, r.b0, 0.0f, 0.0f };
        b1[k] = Float4 { l.b1, r.b1, 0.0f, 0.0f };
        b2[k] = Float4 { l.b2, r.b2, 0.0f, 0.0f };
        a1[k] = Float4 { l.a1, r.a1, 0.0f, 0.0f };
        a2[k] = Float4 { l.a2, r.a2, 0.0f, 0.0f };
        z1[k] = Float4 { l.z1, r.z1, 0.0f, 0.0f };
        z2[k] = Float4 { l.z2, r.z2, 0.0f, 0.0f };
    }

    for (int j = 0; j < n; ++j)
    {
        Float4 x = { left[j], right[j], 0.0f, 0.0f };
        for (std::size_t k = 0; k < numSections; ++k)
        {
            const Float4 y = b0[k] * x + z1[k];
            z1[k] = b1[k] * x - a1[k] * y + z2[k];
            z2[k] = b2[k] * x - a2[k] * y;
            x = y;
        }
        left[j] = x[0];
        right[j] = x[1];

        if constexpr (withNoise)
            noiseFloorStep (random, noiseOut, j, noise, noiseColour);
        else
            juce::ignoreUnused (random, noiseOut, noise, noiseColour);
    }

    for (std::size_t k = 0; k < numSections; ++k)
        for (int s = 0; s < sides; ++s)
        {
            sections[(size_t) s][k].z1 = z1[k][s];
            sections[(size_t) s][k].z2 = z2[k][s];
        }
}

// Two or three colour sections: the first two in one vector, both sides and both sections (lanes 0, 1 the first,
// 2, 3 the second), the second one sample behind so that it takes the first one's output of the step before; a
// third in a vector of its own on the second one's output. Lane by lane the same operations as runSections.
template <bool third, bool withNoise>
forcedinline void runSectionPair (std::array<std::array<BiquadSection, 3>, 2>& sections, float* left, float* right, int n,
                     int sides, const float* random, float* noiseOut, simd::Float4& noise,
                     simd::Float4 noiseColour) noexcept
{
    if (n <= 0)
        return;

    using simd::Float4;
    using simd::Int4;
    auto lanes = [&sections] (float BiquadSection::* field, std::size_t k0, std::size_t k1) noexcept
    {
        return Float4 { sections[0][k0].*field, sections[1][k0].*field, sections[0][k1].*field, sections[1][k1].*field };
    };
    const Float4 b0 = lanes (&BiquadSection::b0, 0, 1), b1 = lanes (&BiquadSection::b1, 0, 1);
    const Float4 b2 = lanes (&BiquadSection::b2, 0, 1), a1 = lanes (&BiquadSection::a1, 0, 1);
    const Float4 a2 = lanes (&BiquadSection::a2, 0, 1);
    Float4 z1 = lanes (&BiquadSection::z1, 0, 1), z2 = lanes (&BiquadSection::z2, 0, 1);
    // The third section in lanes 0 and 1 (a copy of them in 2 and 3 when there is none; never read back).
    const std::size_t k = third ? 2 : 0;
    const Float4 c0 = lanes (&BiquadSection::b0, k, k), c1 = lanes (&BiquadSection::b1, k, k);
    const Float4 c2 = lanes (&BiquadSection::b2, k, k), d1 = lanes (&BiquadSection::a1, k, k);
    const Float4 d2 = lanes (&BiquadSection::a2, k, k);
    Float4 w1 = lanes (&BiquadSection::z1, k, k), w2 = lanes (&BiquadSection::z2, k, k);

    auto noiseStep = [&] (int j) noexcept
    {
        if constexpr (withNoise)
            noiseFloorStep (random, noiseOut, j, noise, noiseColour);
        else
            juce::ignoreUnused (j, random, noiseOut, noise, noiseColour);
    };
    auto pairStep = [&] (Float4 x) noexcept
    {
        const Float4 y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    };
    // The second section's output of sample i (lanes 2, 3) through the third, into the buffers.
    auto finish = [&] (Float4 y, int i) noexcept
    {
        if constexpr (third)
        {
            const Float4 x = __builtin_shuffle (y, Int4 { 2, 3, 2, 3 });
            const Float4 out = c0 * x + w1;
            w1 = c1 * x - d1 * out + w2;
            w2 = c2 * x - d2 * out;
            left[i] = out[0];
            right[i] = out[1];
        }
        else
        {
            left[i] = y[2];
            right[i] = y[3];
        }
    };

    // Sample 0 through the first section; the second's lanes keep their states.
    Float4 previous;
    {
        const Float4 keep1 = z1, keep2 = z2;
        previous = pairStep (Float4 { left[0], right[0], 0.0f, 0.0f });
        z1 = __builtin_shuffle (z1, keep1, Int4 { 0, 1, 6, 7 });
        z2 = __builtin_shuffle (z2, keep2, Int4 { 0, 1, 6, 7 });
        noiseStep (0);
    }
    for (int j = 1; j < n; ++j)
    {
        const Float4 x = __builtin_shuffle (Float4 { left[j], right[j], 0.0f, 0.0f }, previous, Int4 { 0, 1, 4, 5 });
        const Float4 y = pairStep (x);
        finish (y, j - 1);
        previous = y;
        noiseStep (j);
    }
    // The last sample through the second section; the first's lanes keep their states.
    {
        const Float4 keep1 = z1, keep2 = z2;
        const Float4 y = pairStep (__builtin_shuffle (Float4 {}, previous, Int4 { 0, 1, 4, 5 }));
        z1 = __builtin_shuffle (keep1, z1, Int4 { 0, 1, 6, 7 });
        z2 = __builtin_shuffle (keep2, z2, Int4 { 0, 1, 6, 7 });
        finish (y, n - 1);
    }

    for (int s = 0; s < sides; ++s)
    {
        auto& side = sections[(size_t) s];
        side[0].z1 = z1[s];
        side[0].z2 = z2[s];
        side[1].z1 = z1[s + 2];
        side[1].z2 = z2[s + 2];
        if constexpr (third)
        {
            side[2].z1 = w1[s];
            side[2].z2 = w2[s];
        }
    }
}

// The noise floor's one-poles alone, for a chunk without colour sections.
forcedinline void runNoise (const float* random, float* noiseOut, int n, simd::Float4& noise, simd::Float4 colour) noexcept
{
    for (int j = 0; j < n; ++j)
        noiseFloorStep (random, noiseOut, j, noise, colour);
}

// Four steps of the chain's generator in one.
constexpr ChainRandomJump fourChainSteps = chainRandomJump (4);
}

void EraColourStage::prepare (double newSampleRate)
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;

    const int shimmerLength = std::max (256, static_cast<int> (0.1 * sampleRate));
    for (auto& line : shimmerLines)
        if (line.size() != shimmerLength)
            line.setSize (shimmerLength);

    const int sideLength = std::max (64, static_cast<int> (0.004 * sampleRate));
    if (sideLine.size() != sideLength)
        sideLine.setSize (sideLength);

    clearAll();
}

void EraColourStage::setEra (int era) noexcept
{
    clearAll();

    const auto room = roomForEra (era);
    numSections = 0;
    for (const auto& stage : room.stages)
    {
        if (stage.kind == colourOff)
            continue;
        for (auto& side : sections)
            designColourSection (side[(size_t) numSections], stage, sampleRate);
        ++numSections;
    }

    noiseGain = room.noiseFloorDb > -150.0f ? 2.4f * std::pow (10.0f, room.noiseFloorDb / 20.0f) : 0.0f;
    noiseColour = static_cast<float> (1.0 - std::exp (-twoPi * room.noiseColourHz / sampleRate));
}

void EraColourStage::clear() noexcept
{
    for (auto& side : sections)
        for (auto& section : side)
            section.reset();
    for (auto& s : speaker)
        s = Speaker();
    noiseFollower = 0.0f;
    noiseState = {};
}

void EraColourStage::clearAll() noexcept
{
    clear();
    for (auto& coder : blockCoders)
        coder.reset();
    for (auto& line : shimmerLines)
    {
        line.clear();
        line.position = 0;
    }
    shimmerPhase = {};
    shimmerSmoothed = {};
    sideLine.clear();
    sideLine.position = 0;
}

void EraColourStage::process (float* const* channels, int numChannels, int numSamples, int era, bool accurate,
                              bool lowCpu, juce::uint32& seed) noexcept
{
    cpu::dispatch ([&]() GLIMMERKNOLL_TARGET_AVX2 { processWith (channels, numChannels, numSamples, era, accurate, lowCpu, seed); },
                   [&] { processWith (channels, numChannels, numSamples, era, accurate, lowCpu, seed); });
}

forcedinline void EraColourStage::processWith (float* const* channels, int numChannels, int numSamples, int era,
                                               bool accurate, bool lowCpu, juce::uint32& seed) noexcept
{
    if (numSamples <= 0 || numChannels <= 0 || sideLine.size() < 1)
        return;

    const bool stereo = numChannels > 1;
    const auto m = machineForEra (era);
    const bool wide = cpu::avx2();

    const bool blockCoderOn = accurate && m.blockCoder > 0.0f && ! lowCpu;
    const auto split = static_cast<float> (1.0 - splitExp (-twoPi * 5000.0 / sampleRate));
    const bool shimmerOn = m.shimmer > 0.0f && ! lowCpu;

    const bool speakerOn = m.speakerKind > 0;
    const double highCorner = m.speakerKind == 2 ? 450.0 : 300.0;
    const auto speakerPole = static_cast<float> (speakerPoleExp (-twoPi * highCorner / sampleRate));
    const double lowCorner = std::min (m.speakerKind == 2 ? 9000.0 : 6000.0, 0.45 * sampleRate);
    const auto speakerLowPass = static_cast<float> (1.0 - speakerLowPassExp (-twoPi * lowCorner / sampleRate));

    const int sideLength = sideLine.size();
    const bool sideDelayOn = m.sideDelayMs > 0.0f && sideLength > 1;
    const int sideDelay = juce::jlimit (1, std::max (1, sideLength - 1),
                                        static_cast<int> (m.sideDelayMs * 0.001 * sampleRate));

    const auto followerDecay = static_cast<float> (followerExp (-1.0 / (0.4 * sampleRate)));
    const float shimmerGain = 0.35f * m.shimmer;
    const int sides = stereo ? 2 : 1; // a mono buffer is left = right all the way

    // Local copies keep the filter states in registers through the loop (the channels could alias the members).
    auto localSections = sections;
    auto localSpeaker = speaker;
    simd::Float4 noiseVector = { noiseState[0], noiseState[1], 0.0f, 0.0f };
    const simd::Float4 colourVector = { noiseColour, noiseColour, 0.0f, 0.0f };
    float follower = noiseFollower;
    const float pi = juce::MathConstants<float>::pi;

    // The shimmer's sweep does not depend on the signal: its windows are worked out a chunk at a time.
    constexpr int chunk = 64;
    float sweep[2][chunk], sweepOther[2][chunk], window[2][chunk], windowOther[2][chunk];

    for (int start = 0; start < numSamples; start += chunk)
    {
        const int n = std::min (chunk, numSamples - start);

        // The two lines sweep alike once they have run side by side from a clear (always in stereo): then one
        // sweep and one set of tap positions serve both.
        const bool oneSweep = shimmerOn && sides > 1 && shimmerPhase[0] == shimmerPhase[1]
                           && shimmerLines[0].size() == shimmerLines[1].size()
                           && shimmerLines[0].position == shimmerLines[1].position;
        const int sweeps = oneSweep ? 1 : sides;

        if (shimmerOn)
            for (int s = 0; s < sweeps; ++s)
            {
                const auto step = 1.0f / static_cast<float> (shimmerLines[(size_t) s].size());
                float phase = shimmerPhase[(size_t) s];
                auto keep = [&] (int j, float at) noexcept
                {
                    const float other = at + 0.5f >= 1.0f ? at - 0.5f : at + 0.5f;
                    sweep[s][j] = at;
                    sweepOther[s][j] = other;
                    window[s][j] = pi * at;
                    windowOther[s][j] = pi * other;
                };

                // Within one power-of-two range every step rounds to the same increment (unless the step is half way
                // between two of its values): there the phases are phase + k * increment, exactly, and need not wait
                // for each other. Otherwise, and across a range's end or the wrap, one step after the other.
                int exponent = 0;
                const float fraction = std::frexp (phase, &exponent);
                const double ulp = std::ldexp (1.0, exponent - 24);
                const double stepsPerUlp = static_cast<double> (step) / ulp;
                const bool sameIncrement = fraction >= 0.5f && phase < 1.0f
                                        && stepsPerUlp - std::floor (stepsPerUlp) != 0.5
                                        && static_cast<double> (phase) + (n + 2) * static_cast<double> (step)
                                               < std::ldexp (1.0, exponent);
                if (sameIncrement)
                {
                    const float increment = (phase + step) - phase;
                    using simd::Float4;
                    const Float4 base = { phase, phase, phase, phase }, by = { increment, increment, increment, increment };
                    const Float4 half = { 0.5f, 0.5f, 0.5f, 0.5f }, one = { 1.0f, 1.0f, 1.0f, 1.0f };
                    const Float4 pis = { pi, pi, pi, pi };
                    int j = 0;
                    for (; j + 4 <= n; j += 4)
                    {
                        const auto k = static_cast<float> (j);
                        const Float4 at = base + Float4 { k + 1.0f, k + 2.0f, k + 3.0f, k + 4.0f } * by;
                        const Float4 other = at + half >= one ? at - half : at + half;
                        const Float4 w = pis * at, wo = pis * other;
                        std::memcpy (sweep[s] + j, &at, sizeof (at));
                        std::memcpy (sweepOther[s] + j, &other, sizeof (other));
                        std::memcpy (window[s] + j, &w, sizeof (w));
                        std::memcpy (windowOther[s] + j, &wo, sizeof (wo));
                    }
                    for (; j < n; ++j)
                        keep (j, phase + static_cast<float> (j + 1) * increment);
                    phase = sweep[s][n - 1];
                }
                else
                {
                    for (int j = 0; j < n; ++j)
                    {
                        phase += step;
                        if (phase >= 1.0f)
                            phase -= 1.0f;
                        keep (j, phase);
                    }
                }
                shimmerPhase[(size_t) s] = phase;
                curveInPlace<true> (window[s], n, wide);
                curveInPlace<true> (windowOther[s], n, wide);
            }
        if (oneSweep)
            shimmerPhase[1] = shimmerPhase[0];

        // The chunk in passes, each a short loop with its own recursion; both sides side by side where they share one.
        float sideL[chunk], sideR[chunk];
        float* const side[2] = { sideL, sideR };
        for (int j = 0; j < n; ++j)
        {
            sideL[j] = channels[0][start + j];
            sideR[j] = stereo ? channels[1][start + j] : sideL[j];
        }

        // The speaker's two one-poles, both sides in lanes 0 and 1; a mono chunk leaves the second side's speaker
        // alone. With the block coders on, they run in the coders' loop, so that the recursions overlap.
        using simd::Float4;
        Float4 previous = { localSpeaker[0].previousInput, localSpeaker[1].previousInput, 0.0f, 0.0f };
        Float4 highPass = { localSpeaker[0].highPass, localSpeaker[1].highPass, 0.0f, 0.0f };
        Float4 lowPass = { localSpeaker[0].lowPass, localSpeaker[1].lowPass, 0.0f, 0.0f };
        const Float4 pole = { speakerPole, speakerPole, 0.0f, 0.0f };
        const Float4 lowPassStep = { speakerLowPass, speakerLowPass, 0.0f, 0.0f };
        auto speakerStep = [&] (Float4 x) noexcept
        {
            highPass = (x + highPass - previous) * pole;
            previous = x;
            lowPass += (highPass - lowPass) * lowPassStep;
            return 1.6f * lowPass;
        };
        bool speakerDone = false;

        if (blockCoderOn)
        {
            if (sides > 1 && speakerOn)
            {
                BlockQuantiser::processPair (blockCoders[0], blockCoders[1], sideL, sideR, n, m.blockCoder, split,
                                             speakerStep);
                speakerDone = true;
            }
            else if (sides > 1)
                BlockQuantiser::processPair (blockCoders[0], blockCoders[1], sideL, sideR, n, m.blockCoder, split);
            else
                blockCoders[0].processBlock (sideL, n, m.blockCoder, split);
        }

        if (speakerOn)
        {
            if (! speakerDone)
                for (int j = 0; j < n; ++j)
                {
                    const Float4 y = speakerStep (Float4 { sideL[j], sideR[j], 0.0f, 0.0f });
                    sideL[j] = y[0];
                    sideR[j] = y[1];
                }
            for (int s = 0; s < sides; ++s)
                localSpeaker[(size_t) s] = Speaker { previous[s], highPass[s], lowPass[s] };
            for (int s = 0; s < sides; ++s)
            {
                curveInPlace<false> (side[s], n, wide);
                for (int j = 0; j < n; ++j)
                    side[s][j] *= 0.75f;
            }
        }

        // The noise generator's values for the chunk, two per sample, from four generator steps side by side.
        float random[2 * chunk], noise[2 * chunk];
        const bool noiseOn = noiseGain > 0.0f;
        if (noiseOn)
        {
            juce::uint32 states[2 * chunk];
            juce::uint32 s0 = nextChainRandom (seed);
            juce::uint32 s1 = nextChainRandom (s0);
            juce::uint32 s2 = nextChainRandom (s1);
            juce::uint32 s3 = nextChainRandom (s2);
            for (int k = 0; k < 2 * n; k += 4)
            {
                states[k] = s0;
                states[k + 1] = s1;
                states[k + 2] = s2;
                states[k + 3] = s3;
                s0 = fourChainSteps (s0);
                s1 = fourChainSteps (s1);
                s2 = fourChainSteps (s2);
                s3 = fourChainSteps (s3);
            }
            seed = states[2 * n - 1];
            for (int k = 0; k < 2 * n; ++k)
                random[k] = chainRandomValue (states[k]);
        }

        switch (numSections * 2 + (noiseOn ? 1 : 0))
        {
            case 1: runNoise (random, noise, n, noiseVector, colourVector); break;
            case 2: runSections<1, false> (localSections, sideL, sideR, n, sides, random, noise, noiseVector, colourVector); break;
            case 3: runSections<1, true> (localSections, sideL, sideR, n, sides, random, noise, noiseVector, colourVector); break;
            case 4: runSectionPair<false, false> (localSections, sideL, sideR, n, sides, random, noise, noiseVector, colourVector); break;
            case 5: runSectionPair<false, true> (localSections, sideL, sideR, n, sides, random, noise, noiseVector, colourVector); break;
            case 6: runSectionPair<true, false> (localSections, sideL, sideR, n, sides, random, noise, noiseVector, colourVector); break;
            case 7: runSectionPair<true, true> (localSections, sideL, sideR, n, sides, random, noise, noiseVector, colourVector); break;
            default: break;
        }

        if (shimmerOn)
        {
            // In two passes: where the two taps read (no recursion, works on many samples at once), then the line's
            // writes and reads with the smoothing. The same operations as OctaveTap.
            int tapIndex[2][4][chunk]; // the two taps' positions, then the ones after them
            float tapFraction[2][2][chunk];
            struct ShimmerRun
            {
                int side;
                float* samples;
                int length, writePosition;
                float smoothed;
                const int* firstIndex;
                const int* secondIndex;
                const float* firstFraction;
                const float* secondFraction;
                const float* window;
                const float* windowOther;
            };
            ShimmerRun runs[2];
            int numRuns = 0;
            for (int s = 0; s < sides; ++s)
            {
                auto& line = shimmerLines[(size_t) s];
                const int length = line.size();
                if (length < 2)
                    continue; // never after prepare

                const int w = oneSweep ? 0 : s;
                const float* sweepOf = sweep[w];
                const float* sweepOtherOf = sweepOther[w];
                const float* windowOf = window[w];
                const float* windowOtherOf = windowOther[w];
                int* firstIndex = tapIndex[w][0];
                int* secondIndex = tapIndex[w][1];
                int* firstNext = tapIndex[w][2];
                int* secondNext = tapIndex[w][3];
                float* firstFraction = tapFraction[w][0];
                float* secondFraction = tapFraction[w][1];
                const double span = length - 2;
                const int position = line.position;
                int tapsDone = 0;
#if GLIMMERKNOLL_AVX2_PATHS
                if (w == s && wide)
                    tapsDone = shimmerTapsAvx2 (sweepOf, sweepOtherOf, n, position, length, span, firstIndex,
                                                secondIndex, firstNext, secondNext, firstFraction, secondFraction);
#endif
                if (w == s)
                    for (int j = tapsDone; j < n; ++j)
                    {
                        // The write position already advanced past sample j; the delay is at most length - 2, so one
                        // wrap either way stands in for the tap's loops.
                        int writePosition = position + j + 1;
                        writePosition = writePosition >= length ? writePosition - length : writePosition;
                        double a = writePosition - span * (1.0 - static_cast<double> (sweepOtherOf[j]));
                        double b = writePosition - span * (1.0 - static_cast<double> (sweepOf[j]));
                        a = a < 0.0 ? a + length : a;
                        b = b < 0.0 ? b + length : b;
                        const int ia = static_cast<int> (a), ib = static_cast<int> (b);
                        firstFraction[j] = static_cast<float> (a - static_cast<double> (ia));
                        secondFraction[j] = static_cast<float> (b - static_cast<double> (ib));
                        firstIndex[j] = ia >= length ? ia - length : ia;
                        secondIndex[j] = ib >= length ? ib - length : ib;
                        firstNext[j] = firstIndex[j] + 1 < length ? firstIndex[j] + 1 : 0;
                        secondNext[j] = secondIndex[j] + 1 < length ? secondIndex[j] + 1 : 0;
                    }

                runs[numRuns++] = { s, line.samples.data(), length, position, shimmerSmoothed[(size_t) s],
                                    firstIndex, secondIndex, firstFraction, secondFraction, windowOf, windowOtherOf };
            }

            // The line's writes and reads with the smoothing, both sides in one loop so that their recursions overlap.
            auto step = [&] (ShimmerRun& r, int j) noexcept
            {
                float* samples = r.samples;
                samples[r.writePosition] = side[r.side][j];
                r.writePosition = r.writePosition + 1 >= r.length ? 0 : r.writePosition + 1;
                const int ia = r.firstIndex[j], ib = r.secondIndex[j];
                const int na = ia + 1 < r.length ? ia + 1 : 0, nb = ib + 1 < r.length ? ib + 1 : 0;
                const float readA = samples[ia] + r.firstFraction[j] * (samples[na] - samples[ia]);
                const float readB = samples[ib] + r.secondFraction[j] * (samples[nb] - samples[ib]);
                const float octave = readA * r.windowOther[j] + readB * r.window[j];
                r.smoothed += (octave - r.smoothed) * 0.2f;
                side[r.side][j] += r.smoothed * shimmerGain;
            };
            if (numRuns == 2 && oneSweep)
            {
                // Both lines read at the same places: one set of positions, fractions and windows, the two sides'
                // arithmetic in lanes 0 and 1. Lane by lane the same operations as step.
                // The chunk's arrays by name rather than through pointers: on the stack they need no registers.
                float* const lineL = runs[0].samples;
                float* const lineR = runs[1].samples;
                const int length = runs[0].length;
                int writePosition = runs[0].writePosition;
                const auto& firstIndex = tapIndex[0][0];
                const auto& secondIndex = tapIndex[0][1];
                const auto& firstNext = tapIndex[0][2];
                const auto& secondNext = tapIndex[0][3];
                const auto& firstFraction = tapFraction[0][0];
                const auto& secondFraction = tapFraction[0][1];
                const auto& windowOf = window[0];
                const auto& windowOtherOf = windowOther[0];
#if defined (__SSE2__)
                // In SSE2 registers: pairs made of two loads and the fractions and windows broadcast, so that no
                // lanes need clearing (lanes 2 and 3 carry values that are never stored).
                __m128 smoothed = _mm_unpacklo_ps (_mm_set_ss (runs[0].smoothed), _mm_set_ss (runs[1].smoothed));
                const __m128 smoothing = _mm_set1_ps (0.2f);
                const __m128 gains = _mm_set1_ps (shimmerGain);
                auto pair = [] (const float* l, const float* r, int i) noexcept
                {
                    return _mm_unpacklo_ps (_mm_load_ss (l + i), _mm_load_ss (r + i));
                };
                for (int j = 0; j < n; ++j)
                {
                    lineL[writePosition] = sideL[j];
                    lineR[writePosition] = sideR[j];
                    writePosition = writePosition + 1 >= length ? 0 : writePosition + 1;
                    const int ia = firstIndex[j], ib = secondIndex[j];
                    const int na = firstNext[j], nb = secondNext[j];
                    const __m128 a0 = pair (lineL, lineR, ia), a1 = pair (lineL, lineR, na);
                    const __m128 b0 = pair (lineL, lineR, ib), b1 = pair (lineL, lineR, nb);
                    const __m128 readA = _mm_add_ps (a0, _mm_mul_ps (_mm_set1_ps (firstFraction[j]), _mm_sub_ps (a1, a0)));
                    const __m128 readB = _mm_add_ps (b0, _mm_mul_ps (_mm_set1_ps (secondFraction[j]), _mm_sub_ps (b1, b0)));
                    const __m128 octave = _mm_add_ps (_mm_mul_ps (readA, _mm_set1_ps (windowOtherOf[j])),
                                                      _mm_mul_ps (readB, _mm_set1_ps (windowOf[j])));
                    smoothed = _mm_add_ps (smoothed, _mm_mul_ps (_mm_sub_ps (octave, smoothed), smoothing));
                    const __m128 out = _mm_add_ps (pair (sideL, sideR, j), _mm_mul_ps (smoothed, gains));
                    _mm_store_ss (sideL + j, out);
                    _mm_store_ss (sideR + j, _mm_shuffle_ps (out, out, _MM_SHUFFLE (1, 1, 1, 1)));
                }
                runs[0].smoothed = _mm_cvtss_f32 (smoothed);
                runs[1].smoothed = _mm_cvtss_f32 (_mm_shuffle_ps (smoothed, smoothed, _MM_SHUFFLE (1, 1, 1, 1)));
                runs[0].writePosition = runs[1].writePosition = writePosition;
#else
                Float4 smoothed = { runs[0].smoothed, runs[1].smoothed, 0.0f, 0.0f };
                const Float4 smoothing = { 0.2f, 0.2f, 0.0f, 0.0f };
                const Float4 gains = { shimmerGain, shimmerGain, 0.0f, 0.0f };
                for (int j = 0; j < n; ++j)
                {
                    lineL[writePosition] = sideL[j];
                    lineR[writePosition] = sideR[j];
                    writePosition = writePosition + 1 >= length ? 0 : writePosition + 1;
                    const int ia = firstIndex[j], ib = secondIndex[j];
                    const int na = ia + 1 < length ? ia + 1 : 0, nb = ib + 1 < length ? ib + 1 : 0;
                    const Float4 a0 = { lineL[ia], lineR[ia], 0.0f, 0.0f }, a1 = { lineL[na], lineR[na], 0.0f, 0.0f };
                    const Float4 b0 = { lineL[ib], lineR[ib], 0.0f, 0.0f }, b1 = { lineL[nb], lineR[nb], 0.0f, 0.0f };
                    const float fa = firstFraction[j], fb = secondFraction[j];
                    const float wo = windowOtherOf[j], wb = windowOf[j];
                    const Float4 readA = a0 + Float4 { fa, fa, 0.0f, 0.0f } * (a1 - a0);
                    const Float4 readB = b0 + Float4 { fb, fb, 0.0f, 0.0f } * (b1 - b0);
                    const Float4 octave = readA * Float4 { wo, wo, 0.0f, 0.0f } + readB * Float4 { wb, wb, 0.0f, 0.0f };
                    smoothed += (octave - smoothed) * smoothing;
                    const Float4 out = Float4 { sideL[j], sideR[j], 0.0f, 0.0f } + smoothed * gains;
                    sideL[j] = out[0];
                    sideR[j] = out[1];
                }
                runs[0].writePosition = runs[1].writePosition = writePosition;
                runs[0].smoothed = smoothed[0];
                runs[1].smoothed = smoothed[1];
#endif
            }
            else if (numRuns == 2)
            {
                ShimmerRun first = runs[0], second = runs[1]; // locals stay in registers
                for (int j = 0; j < n; ++j)
                {
                    step (first, j);
                    step (second, j);
                }
                runs[0] = first;
                runs[1] = second;
            }
            else if (numRuns == 1)
            {
                ShimmerRun only = runs[0];
                for (int j = 0; j < n; ++j)
                    step (only, j);
                runs[0] = only;
            }
            for (int k = 0; k < numRuns; ++k)
            {
                shimmerLines[(size_t) runs[k].side].position = runs[k].writePosition;
                shimmerSmoothed[(size_t) runs[k].side] = runs[k].smoothed;
            }
        }

        // Mid and side with the side delay, in place.
        for (int j = 0; j < n; ++j)
        {
            const float s0 = sideL[j];
            const float s1 = stereo ? sideR[j] : s0;

            const float mid = (s0 + s1) * 0.5f;
            const float sideSignal = (s0 - s1) * 0.5f * m.width;
            float left = mid + sideSignal;
            float right = mid - sideSignal;

            if (sideDelayOn)
            {
                sideLine.samples[(size_t) sideLine.position] = sideSignal;
                int readIndex = sideLine.position - sideDelay;
                if (readIndex < 0)
                    readIndex += sideLength;
                const float d = sideLine.samples[(size_t) readIndex];
                if (++sideLine.position >= sideLength)
                    sideLine.position = 0;
                left += 0.35f * d;
                right -= 0.35f * d;
            }

            sideL[j] = left;
            sideR[j] = right;
        }

        if (noiseGain > 0.0f)
        {
            // The follower is max (follower * decay, peak) per sample. Multiplying by the positive decay keeps the
            // order of values (rounding included), so four steps are max (follower * decay^k, the chunk's own
            // running peak), each power by repeated multiplication: the same values with a quarter of the waiting.
            float level[chunk];
            for (int j = 0; j < n; ++j)
            {
                // A NaN peak leaves the follower alone, as max (follower * decay, NaN) does; 0 does the same here.
                const float peak = std::max (std::abs (sideL[j]), std::abs (sideR[j]));
                level[j] = peak >= 0.0f ? peak : 0.0f;
            }
            int j = 0;
            for (; j + 4 <= n; j += 4)
            {
                const float g0 = level[j];
                const float g1 = std::max (g0 * followerDecay, level[j + 1]);
                const float g2 = std::max (g1 * followerDecay, level[j + 2]);
                const float g3 = std::max (g2 * followerDecay, level[j + 3]);
                const float d0 = follower * followerDecay;
                const float d1 = d0 * followerDecay;
                const float d2 = d1 * followerDecay;
                const float d3 = d2 * followerDecay;
                level[j] = std::max (d0, g0);
                level[j + 1] = std::max (d1, g1);
                level[j + 2] = std::max (d2, g2);
                follower = level[j + 3] = std::max (d3, g3);
            }
            for (; j < n; ++j)
                follower = level[j] = std::max (follower * followerDecay, level[j]);

            for (int k = 0; k < n; ++k)
            {
                const float noiseAmount = std::min (1.0f, 20.0f * level[k]) * noiseGain;
                sideL[k] += noise[2 * k] * noiseAmount;
                sideR[k] += noise[2 * k + 1] * noiseAmount;
            }
        }

        std::memcpy (channels[0] + start, sideL, sizeof (float) * (size_t) n);
        if (stereo)
            std::memcpy (channels[1] + start, sideR, sizeof (float) * (size_t) n);
    }

    sections = localSections;
    speaker = localSpeaker;
    noiseState = { noiseVector[0], noiseVector[1] };
    noiseFollower = follower;
}
