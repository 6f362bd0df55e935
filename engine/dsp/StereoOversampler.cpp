/*
 * Raises a block to 2, 4, 8 or 16 times its rate and brings it back through a chain of half-band
 * stages. Filters and delay are designed in the constructor; initProcessing has to run before the
 * first block, and for a given block processSamplesUp comes before processSamplesDown. Going up, a
 * stage writes its own buffers and the next stage reads them. Going down, the chain starts from
 * the last stage's buffers and writes over those of the stage before, ending in the host block.
 * Filter and delay states carry over from block to block until reset clears them.
 */
#include "engine/dsp/StereoOversampler.h"

#include "engine/dsp/CpuFeatures.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
using simd::Float4;

using Lanes = std::array<float, 4>;

// Copies the bytes instead of casting the pointer: Lanes is only aligned as a float is, and a cast
// would also break the aliasing rules.
forcedinline Float4 load (const Lanes& lanes) noexcept
{
    Float4 q;
    std::memcpy (&q, lanes.data(), sizeof q);
    return q;
}

forcedinline void store (Lanes& lanes, Float4 q) noexcept
{
    std::memcpy (lanes.data(), &q, sizeof q);
}

using Design = juce::dsp::FilterDesign<float>;

// The delay at DC of the stage's two paths summed, as one rational transfer function.
double stageDelay (const Design::IIRPolyphaseAllpassStructure& structure)
{
    using Poly = juce::dsp::Polynomial<float>;
    constexpr float one = 1.0f;
    Poly numerator1 ({ one }), denominator1 ({ one }), numerator2 ({ one }), denominator2 ({ one });

    // Multiplies the sections of one path into a single fraction. Coefficients are stored with a0
    // divided out, so a first-order section holds b0, b1, a1 and a second-order one b0, b1, b2,
    // a1, a2; the leading 1 of the denominator has to be put back here.
    auto multiply = [one] (const juce::ReferenceCountedArray<juce::dsp::IIR::Coefficients<float>>& path, Poly& numerator,
                           Poly& denominator)
    {
        for (auto* section : path)
        {
            const auto* c = section->getRawCoefficients();
            if (section->getFilterOrder() == 1)
            {
                numerator = numerator.getProductWith (Poly ({ c[0], c[1] }));
                denominator = denominator.getProductWith (Poly ({ one, c[2] }));
            }
            else
            {
                numerator = numerator.getProductWith (Poly ({ c[0], c[1], c[2] }));
                denominator = denominator.getProductWith (Poly ({ one, c[3], c[4] }));
            }
        }
    };
    multiply (structure.directPath, numerator1, denominator1);
    multiply (structure.delayedPath, numerator2, denominator2);

    // N1/D1 + N2/D2 = (N1*D2 + N2*D1) / (D1*D2). The sum is not halved, which affects the gain but
    // not the phase, so the delay comes out the same.
    auto numerator = numerator1.getProductWith (denominator2).getSumWith (numerator2.getProductWith (denominator1));
    auto denominator = denominator1.getProductWith (denominator2);

    juce::dsp::IIR::Coefficients<float> coefficients;
    coefficients.coefficients.clear();
    // The coefficient array holds the numerator terms first, then the denominator from its second
    // term on, with everything divided by the denominator's first term.
    const auto inversion = one / denominator[0];
    for (int i = 0; i <= numerator.getOrder(); ++i)
        coefficients.coefficients.add (numerator[i] * inversion);
    for (int i = 1; i <= denominator.getOrder(); ++i)
        coefficients.coefficients.add (denominator[i] * inversion);

    // Phase delay is minus the phase over the angular frequency. It is taken at 0.0001 of the
    // sample rate because at exactly 0 it would be 0 / 0. A pure delay of 4 samples has the phase
    // -4 * 0.0001 * 2 pi there, which gives 4.
    return -(coefficients.getPhaseForFrequency (0.0001, 1.0)) / (0.0001 * juce::MathConstants<double>::twoPi);
}

// Section n of the cascade in which direct sections come first, then the delayed ones (the first delayed "section"
// is the path's plain delay and has no coefficient).
std::vector<float> sectionCoefficients (const Design::IIRPolyphaseAllpassStructure& structure)
{
    // A section is the allpass (a + z^-2) / (1 + a z^-2), so its first coefficient is a, the one
    // number the cascade needs.
    std::vector<float> alphas;
    for (int i = 0; i < structure.directPath.size(); ++i)
        alphas.push_back (structure.directPath.getObjectPointer (i)->coefficients[0]);
    for (int i = 1; i < structure.delayedPath.size(); ++i)
        alphas.push_back (structure.delayedPath.getObjectPointer (i)->coefficients[0]);
    return alphas;
}

// Pairs direct section k with delayed section k; an odd last direct section gets a pair of its own.
std::vector<Lanes> pairCoefficients (const std::vector<float>& alphas, bool& oddDirect)
{
    // The direct path gets the extra section when the count is odd: 5 coefficients give 3 direct
    // and 2 delayed ones, paired as (0, 3), (1, 4) and 2 alone with zeros in its delayed lanes. 4
    // coefficients give (0, 2) and (1, 3).
    const auto numSections = alphas.size();
    const auto delayedSections = numSections / 2;
    const auto directSections = numSections - delayedSections;
    std::vector<Lanes> pairs;
    for (size_t k = 0; k < directSections; ++k)
    {
        const float direct = alphas[k];
        const float delayed = k < delayedSections ? alphas[directSections + k] : 0.0f;
        pairs.push_back ({ direct, direct, delayed, delayed });
    }
    oddDirect = directSections > delayedSections;
    return pairs;
}

// Runs after a block so that a decaying tail ends in exact zeros instead of lingering in denormal
// numbers, which can be very slow to compute with. The test is written negated so that a NaN, for
// which both comparisons are false, is cleared too and cannot stay in the recursion.
inline void snapToZero (std::vector<Lanes>& states) noexcept
{
    for (auto& lanes : states)
        for (auto& value : lanes)
            if (! (value < -1.0e-8f || value > 1.0e-8f))
                value = 0.0f;
}

// The largest number of full pairs a run is instantiated for. The pick functions cover 0 to 8, so
// with an odd last section a path pair can have up to 17 sections.
constexpr int maxPairs = 8;

// One sample through the paired cascade. Returns the direct path's result in lanes 0-1 and leaves the delayed path's
// in delayed's lanes 2-3.
template <int Pairs, bool OddDirect>
forcedinline Float4 cascade (Float4 x, const Float4* coefficients, Float4* states, Float4& delayed) noexcept
{
    for (int k = 0; k < Pairs; ++k)
    {
        // A first-order allpass with one state, (a + z^-1) / (1 + a z^-1), at the lower of the
        // stage's two rates. The state update needs the new y, so the two lines cannot be swapped.
        // With a = 0.5 and an empty state, an input of 1 gives y = 0.5 and leaves 1 - 0.5 * 0.5 =
        // 0.75 in the state.
        const Float4 y = coefficients[k] * x + states[k];
        states[k] = x - coefficients[k] * y;
        x = y;
    }
    // Has to be taken before the odd section: the coefficient 0 in its delayed lanes gives y =
    // state and state = x, which would delay this path by one more sample.
    delayed = x;
    if constexpr (OddDirect)
    {
        const Float4 y = coefficients[Pairs] * x + states[Pairs];
        states[Pairs] = x - coefficients[Pairs] * y;
        x = y;
    }
    return x;
}

template <int Pairs, bool OddDirect>
forcedinline void runUpWith (const Lanes* coefficientLanes, Lanes* stateLanes, const float* inLeft, const float* inRight,
                             float* outLeft, float* outRight, size_t numSamples) noexcept
{
    constexpr int count = Pairs + (OddDirect ? 1 : 0);
    // Coefficients and states work from local copies, so the loop need not go through the caller's
    // memory for them. The arrays have at least one element because C++ has no zero-length arrays.
    Float4 coefficients[(size_t) std::max (1, count)], states[(size_t) std::max (1, count)];
    for (int k = 0; k < count; ++k)
    {
        coefficients[k] = load (coefficientLanes[k]);
        states[k] = load (stateLanes[k]);
    }
    for (size_t i = 0; i < numSamples; ++i)
    {
        // Both paths get the same input, and their results alternate in the output: direct at even
        // positions, delayed at odd ones. An allpass section has a gain of 1 at DC, so a constant
        // input settles at the same constant in both and needs no scaling.
        const Float4 x = { inLeft[i], inRight[i], inLeft[i], inRight[i] };
        Float4 delayed;
        const Float4 direct = cascade<Pairs, OddDirect> (x, coefficients, states, delayed);
        outLeft[2 * i] = direct[0];
        outRight[2 * i] = direct[1];
        outLeft[2 * i + 1] = delayed[2];
        outRight[2 * i + 1] = delayed[3];
    }
    for (int k = 0; k < count; ++k)
        store (stateLanes[k], states[k]);
}

// The fractional delay's state while a block runs, kept in registers.
struct ThiranDelay
{
    static constexpr int size = 9;
    // Points at the owner's ring, so samples land there directly; after a run, position and the
    // two previous outputs are what has to be copied back.
    std::array<float, 2>* ring;
    int position, delayInt;
    float frac, alpha, previousLeft, previousRight;

    forcedinline void step (float& left, float& right) noexcept
    {
        // The write position moves backwards, so position + d holds the sample from d steps ago.
        // At position 8 with delayInt 0, index1 is 8, the sample just written, and index2 is 9,
        // which wraps to 0, the sample before it.
        ring[position] = { left, right };
        int index1 = position + delayInt;
        int index2 = index1 + 1;
        if (index2 >= size)
        {
            index1 %= size;
            index2 %= size;
        }
        const auto& value1 = ring[index1];
        const auto& value2 = ring[index2];
        if (frac == 0)
        {
            previousLeft = value1[0];
            previousRight = value1[1];
        }
        else
        {
            // First-order allpass interpolation: older sample + alpha * (newer sample - previous
            // output). The previous output is the recursion's state, so it has to survive from one
            // block to the next.
            previousLeft = value2[0] + alpha * (value1[0] - previousLeft);
            previousRight = value2[1] + alpha * (value1[1] - previousRight);
        }
        left = previousLeft;
        right = previousRight;
        // Adding size - 1 steps back by one without a negative remainder: 0 becomes 8.
        position = (position + size - 1) % size;
    }
};

// With a delay, the last stage's output runs through it in the same loop: the two recursions do not depend on
// each other, so the processor works on both at once.
template <int Pairs, bool OddDirect, bool WithDelay>
forcedinline void runDownWith (const Lanes* coefficientLanes, Lanes* stateLanes, std::array<float, 2>& delay,
                               const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                               size_t numSamples, ThiranDelay* thiran) noexcept
{
    constexpr int count = Pairs + (OddDirect ? 1 : 0);
    Float4 coefficients[(size_t) std::max (1, count)], states[(size_t) std::max (1, count)];
    for (int k = 0; k < count; ++k)
    {
        coefficients[k] = load (coefficientLanes[k]);
        states[k] = load (stateLanes[k]);
    }
    ThiranDelay local {};
    // thiran may be null in the instances without a delay, so they must not touch it.
    if constexpr (WithDelay)
        local = *thiran;
    float delayLeft = delay[0], delayRight = delay[1];
    for (size_t i = 0; i < numSamples; ++i)
    {
        // Even samples go to the direct path and odd ones to the delayed path, the reverse of the
        // interleaving in runUpWith.
        const Float4 x = { inLeft[2 * i], inRight[2 * i], inLeft[2 * i + 1], inRight[2 * i + 1] };
        Float4 delayed;
        const Float4 direct = cascade<Pairs, OddDirect> (x, coefficients, states, delayed);
        // The delayed path lags by one sample of the higher rate, so the direct result of pair i
        // meets the delayed result of pair i - 1; the last one of a block waits in delay for the
        // next block. Halving the sum keeps the level: 0.8 from both paths gives 0.8.
        float left = (delayLeft + direct[0]) * 0.5f;
        float right = (delayRight + direct[1]) * 0.5f;
        if constexpr (WithDelay)
            local.step (left, right);
        outLeft[i] = left;
        outRight[i] = right;
        delayLeft = delayed[2];
        delayRight = delayed[3];
    }
    delay = { delayLeft, delayRight };
    for (int k = 0; k < count; ++k)
        store (stateLanes[k], states[k]);
    if constexpr (WithDelay)
        *thiran = local;
}

// Each run compiled twice, for the baseline and for AVX2: the same operations, so the same results.
template <int Pairs, bool OddDirect>
void runUp (const Lanes* coefficientLanes, Lanes* stateLanes, const float* inLeft, const float* inRight,
            float* outLeft, float* outRight, size_t numSamples) noexcept
{
    runUpWith<Pairs, OddDirect> (coefficientLanes, stateLanes, inLeft, inRight, outLeft, outRight, numSamples);
}

// The shared body is force-inlined, so its code is generated under this function's target setting.
// Call it only where cpu::avx2() holds, as the pick functions do.
template <int Pairs, bool OddDirect>
GLIMMERKNOLL_TARGET_AVX2 void runUpAvx2 (const Lanes* coefficientLanes, Lanes* stateLanes, const float* inLeft,
                                         const float* inRight, float* outLeft, float* outRight, size_t numSamples) noexcept
{
    runUpWith<Pairs, OddDirect> (coefficientLanes, stateLanes, inLeft, inRight, outLeft, outRight, numSamples);
}

template <int Pairs, bool OddDirect, bool WithDelay>
void runDown (const Lanes* coefficientLanes, Lanes* stateLanes, std::array<float, 2>& delay, const float* inLeft,
              const float* inRight, float* outLeft, float* outRight, size_t numSamples, ThiranDelay* thiran) noexcept
{
    runDownWith<Pairs, OddDirect, WithDelay> (coefficientLanes, stateLanes, delay, inLeft, inRight, outLeft, outRight,
                                              numSamples, thiran);
}

template <int Pairs, bool OddDirect, bool WithDelay>
GLIMMERKNOLL_TARGET_AVX2 void runDownAvx2 (const Lanes* coefficientLanes, Lanes* stateLanes, std::array<float, 2>& delay,
                                           const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                                           size_t numSamples, ThiranDelay* thiran) noexcept
{
    runDownWith<Pairs, OddDirect, WithDelay> (coefficientLanes, stateLanes, delay, inLeft, inRight, outLeft, outRight,
                                              numSamples, thiran);
}

using UpFunction = void (*) (const Lanes*, Lanes*, const float*, const float*, float*, float*, size_t) noexcept;
using DownFunction = void (*) (const Lanes*, Lanes*, std::array<float, 2>&, const float*, const float*, float*, float*,
                               size_t, ThiranDelay*) noexcept;

// Turns the run-time pair count into a template argument: the fold compares pairs with each number
// in the sequence, and the match sets result while the others leave it alone. A count outside the
// sequence yields null, so callers have to check.
template <int... Pairs>
UpFunction pickUp (int pairs, bool odd, std::integer_sequence<int, Pairs...>) noexcept
{
    UpFunction result = nullptr;
    if (cpu::avx2())
        ((pairs == Pairs ? (result = odd ? &runUpAvx2<Pairs, true> : &runUpAvx2<Pairs, false>) : result), ...);
    else
        ((pairs == Pairs ? (result = odd ? &runUp<Pairs, true> : &runUp<Pairs, false>) : result), ...);
    return result;
}

// Works like pickUp. WithDelay is a template argument so that the choice is made once per block
// and not tested for each sample.
template <bool WithDelay, int... Pairs>
DownFunction pickDown (int pairs, bool odd, std::integer_sequence<int, Pairs...>) noexcept
{
    DownFunction result = nullptr;
    if (cpu::avx2())
        ((pairs == Pairs ? (result = odd ? &runDownAvx2<Pairs, true, WithDelay>
                                         : &runDownAvx2<Pairs, false, WithDelay>) : result), ...);
    else
        ((pairs == Pairs ? (result = odd ? &runDown<Pairs, true, WithDelay> : &runDown<Pairs, false, WithDelay>) : result), ...);
    return result;
}
}

StereoOversampler::StereoOversampler (size_t factorLog2, size_t channels)
    : numChannels (juce::jlimit ((size_t) 1, (size_t) 2, channels))
{
    // Clamped before the resize, so at least one stage exists and stages[0] and stages.back() are
    // valid. 0 becomes 1 (2x) and 7 becomes 4 (16x).
    factorLog2 = juce::jlimit ((size_t) 1, (size_t) 4, factorLog2);
    stages.resize (factorLog2);

    float uncompensated = 0.0f;
    size_t order = 1;
    for (size_t n = 0; n < factorLog2; ++n)
    {
        // JUCE's maximum-quality settings: the first stage has half the transition band, each later one 10 dB less
        // stop band attenuation.
        const float transitionUp = 0.10f * (n == 0 ? 0.5f : 1.0f);
        // The first stage ends up with 0.05 up and 0.06 down, later ones with 0.10 and 0.12.
        // Attenuation starts at 90 and 75 dB and is down to 60 and 45 dB by the fourth stage.
        const float transitionDown = 0.12f * (n == 0 ? 0.5f : 1.0f);
        const float stopUp = -90.0f + 10.0f * (float) n;
        const float stopDown = -75.0f + 10.0f * (float) n;

        auto& stage = stages[n];
        const auto structureUp = Design::designIIRLowpassHalfBandPolyphaseAllpassMethod (transitionUp, stopUp);
        const auto structureDown = Design::designIIRLowpassHalfBandPolyphaseAllpassMethod (transitionDown, stopDown);
        stage.latency = static_cast<float> (stageDelay (structureUp));
        stage.latency += static_cast<float> (stageDelay (structureDown));

        stage.upCoefficients = pairCoefficients (sectionCoefficients (structureUp), stage.upOddDirect);
        stage.downCoefficients = pairCoefficients (sectionCoefficients (structureDown), stage.downOddDirect);
        jassert (stage.upCoefficients.size() <= (size_t) maxPairs + 1 && stage.downCoefficients.size() <= (size_t) maxPairs + 1);
        // A run indexes coefficients and states with the same k, so the two vectors must have
        // equal lengths.
        stage.upStates.assign (stage.upCoefficients.size(), Lanes {});
        stage.downStates.assign (stage.downCoefficients.size(), Lanes {});

        // Doubled before the division, because a stage's delay is counted in samples of its higher
        // rate: 8 samples are 4 host samples in the first stage and 2 in the second.
        order *= 2;
        uncompensated += stage.latency / static_cast<float> (order);
    }
    latency = uncompensated;

    // Whole-sample latency: a Thiran delay of 0.618..1.618 samples tops the filters up.
    fractionalDelay = 1.0f - (latency - std::floor (latency));
    // A latency that is already whole gives 1 here and needs no delay; the 0 also tells
    // processSamplesDown to leave it out. A latency of 3.7 gives 0.3, which is raised to 1.3 for a
    // total of 5.
    if (fractionalDelay == 1.0f)
        fractionalDelay = 0.0f;
    else if (fractionalDelay < 0.618f)
        fractionalDelay += 1.0f;

    const float delay = juce::jlimit (0.0f, (float) (delaySize - 1), fractionalDelay);
    delayInt = static_cast<int> (std::floor (delay));
    delayFrac = delay - (float) delayInt;
    // Moves a whole sample back into the fraction when the fraction is too small: 1.3 splits into
    // 1 and 0.3, then becomes 0 and 1.3, so alpha is -0.3 / 2.3, about -0.13. For fractions from
    // 0.618 to 1.618, alpha stays within about 0.236 of zero and the recursion settles quickly.
    if (delayFrac < 0.618f && delayInt >= 1)
    {
        delayFrac++;
        delayInt--;
    }
    delayAlpha = (1 - delayFrac) / (1 + delayFrac);
}

void StereoOversampler::initProcessing (size_t maxBlock)
{
    // Zero until now, which makes both process calls return early on an object that has not been
    // initialised.
    maxSamples = maxBlock;
    size_t length = maxBlock;
    for (auto& stage : stages)
    {
        // Stage buffers double in length along the chain: a maxBlock of 512 with three stages
        // gives 1024, 2048 and 4096 samples.
        length *= 2;
        stage.left.assign (length, 0.0f);
        stage.right.assign (length, 0.0f);
    }
    silence.assign (maxBlock, 0.0f);
    discard.assign (maxBlock, 0.0f);
    // Taken after the assigns, which may move the buffers. AudioBlock keeps a pointer to the
    // channel array and not a copy of it, so the array has to be a member that outlives the call.
    upChannels[0] = stages.back().left.data();
    upChannels[1] = stages.back().right.data();
    reset();
}

void StereoOversampler::reset() noexcept
{
    // Coefficients and buffer sizes are kept, so nothing is allocated and processing can go on
    // straight afterwards.
    for (auto& stage : stages)
    {
        std::fill (stage.left.begin(), stage.left.end(), 0.0f);
        std::fill (stage.right.begin(), stage.right.end(), 0.0f);
        for (auto& lanes : stage.upStates)
            lanes = {};
        for (auto& lanes : stage.downStates)
            lanes = {};
        stage.downDelay = {};
    }
    for (auto& slot : delayRing)
        slot = {};
    delayOutput = {};
    delayPosition = 0;
}

void StereoOversampler::processStageUp (Stage& stage, const float* inLeft, const float* inRight, size_t numSamples) noexcept
{
    // The lone direct section has an entry in the vector but is not a pair: 5 sections make 3
    // entries and 2 pairs.
    const auto pairs = static_cast<int> (stage.upCoefficients.size()) - (stage.upOddDirect ? 1 : 0);
    if (auto* run = pickUp (pairs, stage.upOddDirect, std::make_integer_sequence<int, maxPairs + 1>()))
        run (stage.upCoefficients.data(), stage.upStates.data(), inLeft, inRight, stage.left.data(), stage.right.data(),
             numSamples);
    snapToZero (stage.upStates);
}

// numSamples counts the output; twice as many samples are read from the stage's own buffers. The
// output must not overlap them in a way that overwrites unread input.
void StereoOversampler::processStageDown (Stage& stage, float* outLeft, float* outRight, size_t numSamples,
                                          bool withDelay) noexcept
{
    const auto pairs = static_cast<int> (stage.downCoefficients.size()) - (stage.downOddDirect ? 1 : 0);
    // ThiranDelay wraps its indices by its own size while pointing into delayRing, so the two
    // sizes have to agree.
    static_assert (ThiranDelay::size == delaySize);
    constexpr auto sequence = std::make_integer_sequence<int, maxPairs + 1>();
    auto* run = withDelay ? pickDown<true> (pairs, stage.downOddDirect, sequence)
                          : pickDown<false> (pairs, stage.downOddDirect, sequence);
    ThiranDelay thiran { delayRing.data(), delayPosition, delayInt, delayFrac, delayAlpha, delayOutput[0], delayOutput[1] };
    if (run != nullptr)
        run (stage.downCoefficients.data(), stage.downStates.data(), stage.downDelay, stage.left.data(),
             stage.right.data(), outLeft, outRight, numSamples, withDelay ? &thiran : nullptr);
    else if (withDelay)
        processDelay (outLeft, outRight, numSamples);
    // The run advanced the local copy, so its position and last outputs go back to the members.
    // processDelay updates the members itself.
    if (withDelay && run != nullptr)
    {
        delayPosition = thiran.position;
        delayOutput = { thiran.previousLeft, thiran.previousRight };
    }
    snapToZero (stage.downStates);
}

// The same arithmetic as ThiranDelay::step, as a separate pass in place over a block. Both
// continue from the same ring, position and outputs, so a change to one has to be made to the
// other.
void StereoOversampler::processDelay (float* left, float* right, size_t numSamples) noexcept
{
    int position = delayPosition;
    float previousLeft = delayOutput[0], previousRight = delayOutput[1];
    for (size_t i = 0; i < numSamples; ++i)
    {
        delayRing[(size_t) position] = { left[i], right[i] };
        int index1 = position + delayInt;
        int index2 = index1 + 1;
        if (index2 >= delaySize)
        {
            index1 %= delaySize;
            index2 %= delaySize;
        }
        const auto& value1 = delayRing[(size_t) index1];
        const auto& value2 = delayRing[(size_t) index2];
        if (delayFrac == 0)
        {
            previousLeft = value1[0];
            previousRight = value1[1];
        }
        else
        {
            previousLeft = value2[0] + delayAlpha * (value1[0] - previousLeft);
            previousRight = value2[1] + delayAlpha * (value1[1] - previousRight);
        }
        left[i] = previousLeft;
        right[i] = previousRight;
        position = (position + delaySize - 1) % delaySize;
    }
    delayPosition = position;
    delayOutput = { previousLeft, previousRight };
}

juce::dsp::AudioBlock<float> StereoOversampler::processSamplesUp (const juce::dsp::AudioBlock<const float>& input) noexcept
{
    // The buffers hold maxSamples host samples, so a longer block is processed up to that length
    // and the rest is ignored.
    const size_t numSamples = std::min (input.getNumSamples(), maxSamples);
    if (stages.empty() || numSamples == 0 || input.getNumChannels() == 0)
        return {};

    const float* left = input.getChannelPointer (0);
    // silence is as long as a host block, which is enough because the first stage alone reads it;
    // later stages read the right buffer of the stage before.
    const float* right = input.getNumChannels() > 1 && numChannels > 1 ? input.getChannelPointer (1) : silence.data();
    size_t length = numSamples;
    for (auto& stage : stages)
    {
        processStageUp (stage, left, right, length);
        left = stage.left.data();
        right = stage.right.data();
        length *= 2;
    }
    return juce::dsp::AudioBlock<float> (upChannels, numChannels, length);
}

void StereoOversampler::processSamplesDown (juce::dsp::AudioBlock<float>& output) noexcept
{
    const size_t numSamples = std::min (output.getNumSamples(), maxSamples);
    if (stages.empty() || numSamples == 0 || output.getNumChannels() == 0)
        return;

    // The number of samples the last stage puts out: 512 host samples with three stages start at
    // 2048, then 1024, and the first stage delivers 512.
    size_t length = numSamples << (stages.size() - 1);
    for (size_t n = stages.size() - 1; n > 0; --n)
    {
        // Overwrites what the previous stage produced on the way up, which is no longer needed by
        // now.
        processStageDown (stages[n], stages[n - 1].left.data(), stages[n - 1].right.data(), length, false);
        length /= 2;
    }

    float* left = output.getChannelPointer (0);
    float* right = output.getNumChannels() > 1 && numChannels > 1 ? output.getChannelPointer (1) : discard.data();
    // The delay belongs to this last step because its length is in host samples, and this is where
    // the signal is back at the host rate.
    processStageDown (stages[0], left, right, numSamples, fractionalDelay > 0.0f);
}
