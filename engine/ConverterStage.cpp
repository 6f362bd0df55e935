/*
 * Degrades audio in place through three steps in a row: a sample-rate reduction (RATE), a
 * bit-depth quantiser (BITS) and a saturating drive (CRUNCH), run at one, two or four times the
 * host rate. prepare has to run first, since it allocates the control vectors and the
 * oversamplers; setTargets and setOversampling then steer the next call to process. process writes
 * one smoothed knob value per host sample, upsamples, and gives each sub-block to processChannels,
 * which skips the work when all three steps rest. Otherwise it loads both channels' states into
 * the vector lanes of a Lanes, lets runLanes take the signal through the steps in chunks, and
 * stores the states back. Filter states, the level follower, the cached coefficients and the
 * caller's random seed carry over from block to block, so the output doesn't depend on the current
 * block alone.
 */
#include "engine/ConverterStage.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/dsp/CpuFeatures.h"

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;
// prepare limits each latency it stores to 0 to 60 samples, so this is the largest value
// getOversamplerLatency can return.
constexpr int maxOversamplerLatency = 60;

// BITS quantises below this depth; 15.9, a value the knob can reach, quantises.
constexpr float bitsActiveBelow = 15.95f;

// Turns -2 pi f / fs into the step coefficient of a one-pole low-pass with its corner at f. For
// 1000 Hz at 48000 Hz the exponent is -0.131 and the result 0.123, so the filter covers about an
// eighth of the remaining distance per sample. The subtraction is done in double because the
// result gets small when f is far below fs.
inline float oneMinusExp (double exponent) noexcept
{
    return static_cast<float> (1.0 - std::exp (exponent));
}

// Scales ln (1 + 255 |v|) to the range 0 to 1: for |v| = 1 the logarithm is ln 256, and the
// product is 1. BITS and CRUNCH both use it for their logarithmic rounding.
const float invLog256 = static_cast<float> (1.0 / std::log (256.0));
}

// Clears more than RATE: the codec, the emphasis pair of BITS and the smoothed hiss go too.
// rateIdle becomes true because the banks are already empty here, which spares the next sample
// with RATE off from clearing them again.
void ConverterStage::Channel::clearRate() noexcept
{
    phase = 0.0;
    held = s1 = s2 = z = holdOld = holdNew = previousPre = 0.0f;
    rateIdle = true;
    for (auto& section : bankA)
        section.reset();
    for (auto& section : bankB)
        section.reset();
    codec.reset();
    preEmphasis = deEmphasis = hiss = 0.0f;
}

// Zero is no real previous drive, so firstDrive makes the next crunched sample take a plain tanh
// instead of a difference quotient against it.
void ConverterStage::Channel::clearCrunch() noexcept
{
    previousDrive = previousF = 0.0;
    firstDrive = true;
    previousS = previousHp = lowPass = 0.0f;
}

// Allocates on the first call and whenever the sub-block size changes; a repeat with the same size
// only refills the vectors and resets the filters. A sample rate that isn't above zero is replaced
// by 48000, so later divisions by the rate hold. The chosen oversampling survives the call.
void ConverterStage::prepare (double newSampleRate, int maxBlock)
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;
    // Never below 512: a host block of 64 still gives 512, one of 2048 gives 2048. process cuts
    // anything longer into pieces of this size, so a host that exceeds its announced block doesn't
    // run past the vectors.
    const int newSubBlockSize = juce::jmax (512, maxBlock);

    // oversamplers[1] doubles as the mark that nothing has been allocated yet. Slot 0 is left
    // empty, as oversampling 0 means the signal is processed where it lies.
    if (oversamplers[1] == nullptr || newSubBlockSize != subBlockSize)
    {
        subBlockSize = newSubBlockSize;
        for (int os = 1; os <= 2; ++os)
        {
            auto oversampler = std::make_unique<StereoOversampler> (static_cast<size_t> (os));
            oversampler->initProcessing (static_cast<size_t> (subBlockSize));
            oversamplers[(size_t) os] = std::move (oversampler);
        }
        rateVector.assign ((size_t) subBlockSize, 48000.0f);
        bitsVector.assign ((size_t) subBlockSize, 16.0f);
        crunchVector.assign ((size_t) subBlockSize, 0.0f);
    }
    else
    {
        std::fill (rateVector.begin(), rateVector.end(), 48000.0f);
        std::fill (bitsVector.begin(), bitsVector.end(), 16.0f);
        std::fill (crunchVector.begin(), crunchVector.end(), 0.0f);
    }

    // Without oversampling there is no delay. The other two are rounded to whole samples, so 3.6
    // is kept as 4.
    oversamplerLatency[0] = 0;
    for (int os = 1; os <= 2; ++os)
    {
        auto& oversampler = *oversamplers[(size_t) os];
        oversampler.reset();
        const auto latency = static_cast<int> (std::lround (oversampler.getLatencyInSamples()));
        oversamplerLatency[(size_t) os] = juce::jlimit (0, maxOversamplerLatency, latency);
    }

    // RATE and BITS glide for 40 ms and CRUNCH for 30 ms, about 1920 and 1440 samples at 48 kHz.
    // All three then start settled at neutral, so a freshly prepared stage is transparent until
    // setTargets asks for something.
    rateSmoother.reset (sampleRate, 0.04);
    bitsSmoother.reset (sampleRate, 0.04);
    crunchSmoother.reset (sampleRate, 0.03);
    rateSmoother.setCurrentAndTargetValue (48000.0f);
    bitsSmoother.setCurrentAndTargetValue (16.0f);
    crunchSmoother.setCurrentAndTargetValue (0.0f);

    clearEraStates();
    levelFollower = 0.0f;
    // The cache is keyed by rate target and processing rate, yet its values also depend on the
    // host rate. 48 kHz at twice the rate and 96 kHz at once the rate both process at 96000, so
    // without this a change of host rate could keep coefficients meant for the other.
    coefficients = Coefficients();
}

int ConverterStage::getOversamplerLatency (int os) const noexcept
{
    return oversamplerLatency[(size_t) juce::jlimit (0, 2, os)];
}

// Values outside 0 to 2 are clamped, and asking for the current setting changes nothing, so it can
// be called for every block. The oversampler that takes over is reset first, or it would let out
// audio left in its filters from its last use. The coefficients catch up in process, which
// compares the processing rate.
void ConverterStage::setOversampling (int os) noexcept
{
    os = juce::jlimit (0, 2, os);
    if (os == oversampling)
        return;
    oversampling = os;
    if (os > 0 && oversamplers[(size_t) os] != nullptr)
        oversamplers[(size_t) os]->reset();
}

// Bypass jumps to neutral (48000 Hz, 16 bits, no crunch) with no glide; otherwise the knobs are
// limited to 1000 to 48000, 2 to 16 and 0 to 1 and approached smoothly. Leaving bypass therefore
// glides in from neutral.
void ConverterStage::setTargets (float rate, float bits, float crunch, bool bypassed) noexcept
{
    if (bypassed)
    {
        rateSmoother.setCurrentAndTargetValue (48000.0f);
        bitsSmoother.setCurrentAndTargetValue (16.0f);
        crunchSmoother.setCurrentAndTargetValue (0.0f);
        return;
    }
    rateSmoother.setTargetValue (juce::jlimit (1000.0f, 48000.0f, rate));
    bitsSmoother.setTargetValue (juce::jlimit (2.0f, 16.0f, bits));
    crunchSmoother.setTargetValue (juce::jlimit (0.0f, 1.0f, crunch));
}

// Tells whether the table holds 256^(k / newDivisor) for k = 0 to needed - 1, filling it if the
// caller allows that. A hit needs the same divisor and enough entries. A refusal leaves the old
// table intact, and the caller then passes a count of 0 so that powersOf256 computes each power
// itself.
bool ConverterStage::PowersOf256::ready (float newDivisor, int needed, bool mayFill) noexcept
{
    if (newDivisor == divisor && needed <= count)
        return true;
    // Nothing is allocated here: a request beyond the fixed capacity is refused. The negated
    // comparison also turns away a divisor that is not a number.
    if (! mayFill || needed > capacity || ! (newDivisor > 0.0f))
        return false;
    divisor = newDivisor;
    count = needed;
    for (int k = 0; k < count; ++k)
        values[(size_t) k] = std::pow (256.0f, static_cast<float> (k) / divisor);
    return true;
}

void ConverterStage::clearEraStates() noexcept
{
    for (auto& channel : channelStates)
    {
        channel.clearRate();
        channel.clearCrunch();
    }
    // No real rate is negative, so the next block with CLEAN designs its banks anew. The memo goes
    // too, which makes runLanes derive its control values afresh.
    designRate = -1.0;
    designProcessingRate = -1.0;
    controlsMemo = ControlsMemo();
}

// Empties all that still holds old audio, the oversamplers included, without allocating. The
// smoothers and the coefficient cache stay, as they depend on the knobs and rates and not on the
// signal.
void ConverterStage::clearOnWake() noexcept
{
    clearEraStates();
    levelFollower = 0.0f;
    for (auto& oversampler : oversamplers)
        if (oversampler != nullptr)
            oversampler->reset();
}

// Recomputes only what hangs on the knob that moved, comparing each with the value it was last
// worked out for. processingRate and cap are not compared here: runLanes replaces the whole
// Controls when either changes, and without that the increment and the tone coefficient would stay
// at the old rate.
void ConverterStage::updateControls (Controls& c, float rate, float bits, float crunch, double processingRate,
                                     float cap) noexcept
{
    if (rate != c.rate)
    {
        c.rate = rate;
        c.increment = static_cast<double> (rate) / processingRate;
        // Fades RATE in over the 8 percent below the cap, so that it doesn't switch on with a
        // jump. With a cap of 47000, a rate of 47000 gives 0, 45120 gives 0.5, and 43240 or less
        // gives 1.
        c.rateAmount = juce::jlimit (0.0f, 1.0f, (cap - rate) / (0.08f * cap));
    }

    if (bits != c.bits)
    {
        c.bits = bits;
        c.bitsActive = bits < bitsActiveBelow;
        // The number of steps between 0 and full scale on each side of zero: 8 bits give 128.
        // Fractional depths are allowed, and 7.5 bits give about 90.5.
        c.steps = std::exp2 (bits - 1.0f);
        // For a power of two the product with the exact reciprocal is the quotient, bit for bit.
        int exponent = 0;
        // frexp returns a fraction of exactly 0.5 only for a power of two: 128 is 0.5 times 2 to
        // the 8th. For other step counts the inverse is set to 0, which tells BITS to divide.
        c.stepsInverse = std::frexp (c.steps, &exponent) == 0.5f ? 1.0f / c.steps : 0.0f;
        c.hissBase = 0.09f / c.steps;
        // The share of logarithmic rounding: none from 8 bits up, half at 6 bits, all of it at 4
        // bits and below.
        c.muLaw = juce::jlimit (0.0f, 1.0f, (8.0f - bits) * 0.25f);
    }

    if (crunch != c.crunch)
    {
        const float x = crunch;
        c.crunch = x;
        c.drive = 10.0f * x * x + 1.0f;
        c.bias = 0.15f * x;
        c.tanhBias = std::tanh (c.bias);
        // Brings the level back down as the drive rises. At full crunch the drive is 11 and this
        // factor 1/6.
        c.norm = 1.0f / (3.0f * x * x + 2.0f * x + 1.0f);
        // The extra rounding sets in above a crunch of 0.6 and reaches a share of 0.6 at full
        // crunch. Meanwhile the levels fall from 56 to 18: at 0.8 the share is 0.3 and there are
        // 37 levels.
        c.requantise = 0.6f * juce::jlimit (0.0f, 1.0f, (x - 0.6f) / 0.4f);
        c.levels = 56.0f - 38.0f * (c.requantise / 0.6f);
        // The tone corner falls from 18000 Hz to 7000 Hz as crunch rises, and the next line keeps
        // it under 0.45 of the processing rate. The wet share reaches 1 at a crunch of 0.4
        // already.
        const double f = 18000.0 - 11000.0 * x;
        c.toneCoefficient = oneMinusExp (-twoPi * std::min (0.45 * processingRate, f) / processingRate);
        c.crunchWet = std::min (1.0f, 2.5f * x);
    }
}

// Works in place on the first two channels and leaves others alone. The seed is read and advanced
// through the reference, so the caller has to hand in the same variable each time for the noise to
// run on.
void ConverterStage::process (float* const* channels, int numChannels, int numSamples, const Settings& settings,
                              juce::uint32& seed) noexcept
{
    if (numSamples <= 0 || numChannels <= 0 || rateVector.empty())
        return;

    const int c = juce::jmin (2, numChannels);
    const int factor = 1 << oversampling;
    const double processingRate = factor * sampleRate;
    // A rate at or above the cap counts as RATE off. It lies below the host rate, 44055.9 at 44100
    // Hz and 47000 at 48000 Hz, which also keeps the hold's phase step under 1 wherever RATE is
    // active.
    const auto cap = static_cast<float> (std::min (47000.0, 0.999 * sampleRate));
    // The smoother's target, not its present value: the filters move to the new corner at once
    // while the hold rate is still gliding, so a turn of the knob costs one design and not one per
    // sample.
    const float rateTarget = std::min (rateSmoother.getTargetValue(), cap);
    // The coefficients follow the rates alone: worked out again only when one moves (short blocks add up otherwise).
    auto& cached = coefficients;
    if (rateTarget != cached.rateTarget || processingRate != cached.processingRate)
    {
        cached.preCoefficient = oneMinusExp (-twoPi * std::min (0.45 * sampleRate, 0.47 * rateTarget) / processingRate);
        cached.reconCoefficient = oneMinusExp (-twoPi * std::min (0.45 * sampleRate, 0.62 * rateTarget) / processingRate);
    }
    if (processingRate != cached.processingRate)
    {
        // The level follower falls by a factor e in 0.12 s, and the pole below belongs to a 20 Hz
        // high-pass. At 48000 Hz they are about 0.99983 and 0.9974.
        cached.followerDecay = static_cast<float> (std::exp (-1.0 / (0.12 * processingRate)));
        cached.dcPole = static_cast<float> (std::exp (-twoPi * 20.0 / processingRate));
    }
    // Stored only after both comparisons above: written earlier, they would hide a change from the
    // second one.
    cached.rateTarget = rateTarget;
    cached.processingRate = processingRate;
    const float preCoefficient = cached.preCoefficient, reconCoefficient = cached.reconCoefficient;
    const int alias = juce::jlimit (0, 2, settings.alias);

    // The banks are redesigned only when the target has moved by more than 0.3 percent, 60 Hz at
    // 20000, or the processing rate has changed. designRate keeps the rate of the last design, so
    // many small moves add up until they pass the limit.
    if (alias == 2 && (std::abs (rateTarget - designRate) > 0.003 * rateTarget || processingRate != designProcessingRate))
    {
        // Both banks share one design, A ahead of the hold and B behind it. The corner stays at
        // 0.42 of the reduced rate, under its half, and is limited by the host rate for high
        // settings.
        const double corner = std::min (0.42 * rateTarget, 0.45 * sampleRate);
        for (auto& channel : channelStates)
            for (size_t k = 0; k < 4; ++k)
            {
                designLowPass (channel.bankA[k], processingRate, corner, butterworthQ8[k]);
                designLowPass (channel.bankB[k], processingRate, corner, butterworthQ8[k]);
            }
        designRate = rateTarget;
        designProcessingRate = processingRate;
    }

    const float followerDecay = cached.followerDecay, dcPole = cached.dcPole;
    // Without the anti-alias setting BITS rounds bare and draws no dither numbers. processChannels
    // counts random draws by the same test for zero.
    const float ditherScale = alias == 0 ? 0.0f : (alias == 1 ? 0.35f : 1.0f);

    // The era's console sampler.
    const auto& machine = settings.machine;
    // The requested rate, first held between 1000 and the host rate, is then fitted to the
    // machine's range, where the lower end wins. With a range of 8000 to 32000 at a 48000 Hz host,
    // a request of 48000 becomes 32000 and one of 5000 becomes 8000. A machine without a minimum
    // gets 4000.
    const double r0 = std::max (1000.0, std::min (sampleRate, static_cast<double> (settings.blockRate)));
    const double lo = machine.minRate > 0.0 ? machine.minRate : 4000.0;
    const double hi = std::max (machine.maxRate, machine.minRate);
    const double consoleRate = lo > r0 ? lo : std::min (hi, r0);
    // Sampler steps per processed sample, at most 1: 32000 at a processing rate of 96000 gives a
    // third.
    const double samplerStep = std::min (1.0, consoleRate / processingRate);
    if (consoleRate != cached.consoleRate || processingRate != cached.samplerProcessingRate)
    {
        cached.samplerSmoothing = oneMinusExp (-twoPi * std::min (0.45 * consoleRate, 0.45 * sampleRate) / processingRate);
        cached.consoleRate = consoleRate;
        cached.samplerProcessingRate = processingRate;
    }
    const float samplerSmoothing = cached.samplerSmoothing;
    const bool useSampler = settings.accurate && machine.samplerOn;
    const bool codecOn = machine.codecOn && ! settings.lowCpu;
    const bool gaussian = ! settings.lowCpu;
    // Turning the hiss off also changes the count of random numbers a sample uses, and so the
    // dither that follows. runLanes and processChannels both derive that count from this flag.
    const bool hissOn = ! settings.lowCpu;

    BlockConstants block;
    block.factorShift = oversampling;
    block.processingRate = processingRate;
    block.cap = cap;
    block.alias = alias;
    block.preCoefficient = preCoefficient;
    block.reconCoefficient = reconCoefficient;
    block.dcPole = dcPole;
    block.ditherScale = ditherScale;
    block.samplerStep = samplerStep;
    block.samplerSmoothing = samplerSmoothing;
    block.useSampler = useSampler;
    block.codecOn = codecOn;
    block.codecHalf = machine.codecHalf;
    block.gaussian = gaussian;
    block.hissOn = hissOn;
    block.followerDecay = followerDecay;

    auto* oversampler = oversampling > 0 ? oversamplers[(size_t) oversampling].get() : nullptr;

    // The vectors and oversamplers hold one sub-block only. With a size of 512, a block of 1200
    // runs as 512, 512 and 176, and the states carry over between the pieces.
    for (int start = 0; start < numSamples; start += subBlockSize)
    {
        const int length = std::min (subBlockSize, numSamples - start);
        // Settled knobs give their target for every sample: one value for the whole sub-block.
        block.uniformControls = ! rateSmoother.isSmoothing() && ! bitsSmoother.isSmoothing() && ! crunchSmoother.isSmoothing();
        if (block.uniformControls)
        {
            // The vectors are filled even though one value would do: processChannels scans them
            // for neutral settings, and runLanes reads the entry at the start of each chunk.
            std::fill (rateVector.begin(), rateVector.begin() + length, rateSmoother.getTargetValue());
            std::fill (bitsVector.begin(), bitsVector.begin() + length, bitsSmoother.getTargetValue());
            std::fill (crunchVector.begin(), crunchVector.begin() + length, crunchSmoother.getTargetValue());
        }
        else
        {
            for (int j = 0; j < length; ++j)
            {
                rateVector[(size_t) j] = rateSmoother.getNextValue();
                bitsVector[(size_t) j] = bitsSmoother.getNextValue();
                crunchVector[(size_t) j] = crunchSmoother.getNextValue();
            }
        }

        juce::dsp::AudioBlock<float> hostBlock (channels, static_cast<size_t> (c), static_cast<size_t> (start),
                                                static_cast<size_t> (length));
        float* work[2] = { nullptr, nullptr };
        int workLength = length;
        if (oversampler != nullptr)
        {
            // With oversampling the work pointers lead into the block the oversampler returns,
            // which is two or four times as long. The host's samples change only when
            // processSamplesDown writes the result back into hostBlock.
            auto up = oversampler->processSamplesUp (hostBlock);
            for (int ch = 0; ch < c; ++ch)
                work[ch] = up.getChannelPointer (static_cast<size_t> (ch));
            workLength = static_cast<int> (up.getNumSamples());
        }
        else
        {
            for (int ch = 0; ch < c; ++ch)
                work[ch] = channels[ch] + start;
        }

        // The step between upsampling and downsampling: it rewrites work in place and moves the
        // seed on, so sub-blocks have to run in order.
        processChannels (channelStates.data(), work, c, workLength, block, seed);

        if (oversampler != nullptr)
            oversampler->processSamplesDown (hostBlock);
    }
}

namespace
{
// Left in lane 0, right in lane 1; lanes 2 and 3 stay zero.
using simd::Float4;
using simd::Int4;
using simd::Long2;

inline Float4 splat (float v) noexcept { return Float4 { v, v, v, v }; }
#if defined (__SSE2__)
// One conversion instruction each way; the lanes are rounded as the casts round them.
forcedinline Float4 toFloats (simd::Double2 v) noexcept { return (Float4) _mm_cvtpd_ps ((__m128d) v); }
forcedinline simd::Double2 toDoubles (Float4 v) noexcept { return (simd::Double2) _mm_cvtps_pd ((__m128) v); }
#else
inline Float4 toFloats (simd::Double2 v) noexcept { return Float4 { static_cast<float> (v[0]), static_cast<float> (v[1]), 0.0f, 0.0f }; }
inline simd::Double2 toDoubles (Float4 v) noexcept { return simd::Double2 { static_cast<double> (v[0]), static_cast<double> (v[1]) }; }
#endif
// Clears lanes 2 and 3. Adding a constant such as the bias to all four lanes leaves something
// there even though the signal is zero in them.
const Int4 laneMask { -1, -1, 0, 0 };

using simd::UInt4;

forcedinline Float4 chainRandomValues (UInt4 seeds) noexcept
{
    // Read as signed, the 32-bit states spread over -1 to 1: 2^30 becomes 0.5 and 2^31 becomes -1.
    return __builtin_convertvector ((Int4) seeds, Float4) * (1.0f / 2147483648.0f);
}

// The chain generator stepped k times at once (k 0..3).
constexpr ChainRandomJump chainRandomAhead[4] = { chainRandomJump (0), chainRandomJump (1), chainRandomJump (2), chainRandomJump (3) };
// Indexed by the draws per sample, 0 to 3, each entry jumps over four whole samples: with three
// draws that is twelve steps. The queue in runLanes uses it.
constexpr ChainRandomJump chainRandomFourAhead[4] = { chainRandomJump (0), chainRandomJump (4), chainRandomJump (8), chainRandomJump (12) };
// Checks while compiling that a jump lands where single steps would. If they parted, the vector
// path and the scalar path would draw different noise.
static_assert (chainRandomAhead[1] (7u) == nextChainRandom (7u)
               && chainRandomAhead[3] (7u) == nextChainRandom (nextChainRandom (nextChainRandom (7u))));

forcedinline bool anyLane (Long2 mask) noexcept
{
#if defined (__SSE2__)
    // movemask gathers the sign bits, which is enough because a comparison leaves each lane all
    // ones or all zeros.
    return _mm_movemask_pd ((__m128d) mask) != 0;
#else
    return (mask[0] | mask[1]) != 0;
#endif
}

inline Float4 absolute (Float4 v) noexcept { return (Float4) ((Int4) v & 0x7fffffff); }

// The two lanes of a 64-bit mask as 32-bit lanes 0 and 1, lanes 2 and 3 clear: one shuffle.
forcedinline Int4 narrowMask (Long2 mask) noexcept
{
#if defined (__SSE2__)
    // Takes the low half of each 64-bit lane. Both halves are equal in a comparison mask, so
    // nothing is lost.
    return (Int4) _mm_shuffle_ps ((__m128) mask, _mm_setzero_ps(), _MM_SHUFFLE (0, 0, 2, 0));
#else
    return Int4 { (int) mask[0], (int) mask[1], 0, 0 };
#endif
}
inline simd::Double2 absolute (simd::Double2 v) noexcept { return (simd::Double2) ((Long2) v & 0x7fffffffffffffffLL); }

// The level follower, which listens to both channels, and the hiss level it gives.
forcedinline float followLevel (float& follower, float xLeft, float xRight, bool stereo, float decay) noexcept
{
    float peak = std::abs (xLeft);
    if (stereo)
        peak = std::max (peak, std::abs (xRight));
    // Rises to a new peak at once and falls only by the decay. The hiss level below is full from a
    // follower value of 1/30 up and fades to nothing with the signal, so silence carries no hiss.
    follower = std::max (peak, follower * decay);
    return std::min (1.0f, 30.0f * follower);
}

// ln (1 + 255 min (1, |v|)) on every lane, bit for bit the library's log1pf of the same float product.
forcedinline Float4 log1pOf255Times (Float4 v) noexcept
{
    const Float4 magnitude = (Float4) ((Int4) v & 0x7fffffff);
    // Where the comparison fails, the limit of 1 is taken, and that includes values that are not
    // numbers. The result therefore stays between 0 and ln 256, which bounds the level that
    // indexes the power tables.
    const Float4 limited = magnitude < splat (1.0f) ? magnitude : splat (1.0f);
    return fastmath::libm::log1pf<Float4, Int4> (255.0f * limited);
}

// 256^(k / divisor) for the whole numbers k in lanes 0 and 1 (k below 0 counts as 0): from the table when it holds
// them, else from the library.
forcedinline Float4 powersOf256 (Float4 k, float divisor, const float* table, int count) noexcept
{
    // Lanes 2 and 3 keep the value 1, so the callers' power - 1 is zero there.
    Float4 result = splat (1.0f);
    for (int lane = 0; lane < 2; ++lane)
    {
        const int index = k[lane] > 0.0f ? static_cast<int> (k[lane]) : 0;
        result[lane] = index < count ? table[index] : std::pow (256.0f, static_cast<float> (index) / divisor);
    }
    return result;
}

// roundHalfAway on every lane, without a branch: the same results, lane by lane.
inline Float4 roundHalfAwayLanes (Float4 x) noexcept
{
    // Conversion to int cuts toward zero, and the comparisons then move a half or more outward:
    // 2.5 becomes 2 with a fraction of 0.5 and ends as 3, and -2.5 ends as -3.
    const Float4 t = __builtin_convertvector (__builtin_convertvector (x, Int4), Float4);
    const Float4 fraction = x - t;
    const Float4 one = splat (1.0f), zero = splat (0.0f);
    const Float4 rounded = t + (fraction >= splat (0.5f) ? one : zero) - (fraction <= splat (-0.5f) ? one : zero);
    // From 2^23 on a float has no fraction left, and much larger values wouldn't fit an int, so
    // such inputs are returned as they are.
    return absolute (x) < splat (8388608.0f) ? rounded : x;
}
}

namespace
{
// The antiderivative of every sample of a chunk: independent of each other, so as many at once as a vector holds.
template <typename V>
forcedinline void antiderivativesOver (const simd::Double2* drives, simd::Double2* antiderivatives, int n) noexcept
{
    // How many samples fit in one vector: one for Double2, two for Double4. In the second case an
    // odd last sample falls to the loop at the end, with the same function on the narrow type.
    constexpr int pairs = (int) (sizeof (V) / sizeof (simd::Double2));
    int i = 0;
    for (; i + pairs <= n; i += pairs)
    {
        V x;
        std::memcpy (&x, drives + i, sizeof x);
        logcosh::antiderivativeLanes (x);
        std::memcpy (antiderivatives + i, &x, sizeof x);
    }
    for (; i < n; ++i)
    {
        simd::Double2 x = drives[i];
        logcosh::antiderivativeLanes (x);
        antiderivatives[i] = x;
    }
}

void antiderivativesBaseline (const simd::Double2* drives, simd::Double2* antiderivatives, int n) noexcept
{
    antiderivativesOver<simd::Double2> (drives, antiderivatives, n);
}

#if GLIMMERKNOLL_AVX2_PATHS
// Built for AVX2 whatever the rest of the program targets, so it may be called only after
// cpu::avx2() has said yes.
GLIMMERKNOLL_TARGET_AVX2 void antiderivativesAvx2 (const simd::Double2* drives, simd::Double2* antiderivatives, int n) noexcept
{
    antiderivativesOver<simd::Double4> (drives, antiderivatives, n);
}
#endif

// tanh of signal * drive + bias for samples first .. end - 1, two samples to a vector (four with AVX2); lanes 2
// and 3 of each result are zero. Lane by lane the library's tanhf.
forcedinline Float4 driven (const Float4* signal, int i, Float4 drive, Float4 bias) noexcept
{
    // The formula both widths share. Lanes 2 and 3 come out as the bias and not as zero, so the
    // callers pick lanes 0 and 1 or mask the rest.
    return signal[i] * drive + bias;
}

void tanhsBaseline (const Float4* signal, int first, int end, Float4 drive, Float4 bias, Float4* out) noexcept
{
    const Float4 zeros {};
    int i = first;
    for (; i + 2 <= end; i += 2)
    {
        // Packs the stereo pairs of two samples into one vector for a single tanh. The shuffles
        // after it unpack them, with index 4 fetching a zero for the unused lanes.
        const Float4 x = __builtin_shuffle (driven (signal, i, drive, bias), driven (signal, i + 1, drive, bias), Int4 { 0, 1, 4, 5 });
        const Float4 y = fastmath::libm::tanhf<Float4, Int4> (x);
        out[i] = __builtin_shuffle (y, zeros, Int4 { 0, 1, 4, 4 });
        out[i + 1] = __builtin_shuffle (y, zeros, Int4 { 2, 3, 4, 4 });
    }
    // A single sample left over: without the mask the unused lanes would return the tanh of the
    // bias.
    if (i < end)
        out[i] = fastmath::libm::tanhf<Float4, Int4> ((Float4) ((Int4) driven (signal, i, drive, bias) & laneMask));
}

#if GLIMMERKNOLL_AVX2_PATHS
GLIMMERKNOLL_TARGET_AVX2 void tanhsAvx2 (const Float4* signal, int first, int end, Float4 drive, Float4 bias, Float4* out) noexcept
{
    const Float4 zeros {};
    int i = first;
    for (; i + 4 <= end; i += 4)
    {
        const Float4 low = __builtin_shuffle (driven (signal, i, drive, bias), driven (signal, i + 1, drive, bias), Int4 { 0, 1, 4, 5 });
        const Float4 high = __builtin_shuffle (driven (signal, i + 2, drive, bias), driven (signal, i + 3, drive, bias), Int4 { 0, 1, 4, 5 });
        // In registers both ways: halves put together through memory would wait on the stores.
        const auto x = (simd::Float8) _mm256_insertf128_ps (_mm256_castps128_ps256 ((__m128) low), (__m128) high, 1);
        const auto y = (__m256) fastmath::libm::tanhf<simd::Float8, simd::Int8> (x);
        const auto yLow = (Float4) _mm256_castps256_ps128 (y), yHigh = (Float4) _mm256_extractf128_ps (y, 1);
        out[i] = __builtin_shuffle (yLow, zeros, Int4 { 0, 1, 4, 4 });
        out[i + 1] = __builtin_shuffle (yLow, zeros, Int4 { 2, 3, 4, 4 });
        out[i + 2] = __builtin_shuffle (yHigh, zeros, Int4 { 0, 1, 4, 4 });
        out[i + 3] = __builtin_shuffle (yHigh, zeros, Int4 { 2, 3, 4, 4 });
    }
    // The last one to three samples, from where the wide loop stopped.
    tanhsBaseline (signal, i, end, drive, bias, out);
}
#endif

// log1pOf255Times of samples first .. end - 1; lanes 2 and 3 of each result are zero.
void log1psBaseline (const Float4* v, int first, int end, Float4* out) noexcept
{
    // The unused lanes need no mask here: they hold zero, and ln 1 is zero.
    for (int i = first; i < end; ++i)
        out[i] = log1pOf255Times (v[i]);
}

#if GLIMMERKNOLL_AVX2_PATHS
// The same, four samples to a vector.
GLIMMERKNOLL_TARGET_AVX2 void log1psAvx2 (const Float4* v, int first, int end, Float4* out) noexcept
{
    const Float4 zeros {};
    int i = first;
    for (; i + 4 <= end; i += 4)
    {
        const Float4 low = __builtin_shuffle (v[i], v[i + 1], Int4 { 0, 1, 4, 5 });
        const Float4 high = __builtin_shuffle (v[i + 2], v[i + 3], Int4 { 0, 1, 4, 5 });
        const auto x = (simd::Float8) _mm256_insertf128_ps (_mm256_castps128_ps256 ((__m128) low), (__m128) high, 1);
        const auto magnitude = (simd::Float8) ((simd::Int8) x & 0x7fffffff);
        const simd::Float8 one = simd::Float8 {} + 1.0f;
        const simd::Float8 limited = magnitude < one ? magnitude : one;
        const auto y = (__m256) fastmath::libm::log1pf<simd::Float8, simd::Int8> (255.0f * limited);
        const auto yLow = (Float4) _mm256_castps256_ps128 (y), yHigh = (Float4) _mm256_extractf128_ps (y, 1);
        out[i] = __builtin_shuffle (yLow, zeros, Int4 { 0, 1, 4, 4 });
        out[i + 1] = __builtin_shuffle (yLow, zeros, Int4 { 2, 3, 4, 4 });
        out[i + 2] = __builtin_shuffle (yHigh, zeros, Int4 { 0, 1, 4, 4 });
        out[i + 3] = __builtin_shuffle (yHigh, zeros, Int4 { 2, 3, 4, 4 });
    }
    log1psBaseline (v, i, end, out);
}
#endif

// What the rate passes read of a host sample's controls, small enough to copy for each.
struct RateControl
{
    double increment;
    float rateAmount;
};
}

// Both channels' states side by side for the length of one processChannels call: load fills it,
// runLanes changes it, store writes it back. The codec states stay in the Channels, which runLanes
// gets separately.
struct ConverterStage::Lanes
{
    // Both anti-alias banks run in one vector: lanes 0 and 1 bank A (left, right), lanes 2 and 3 bank B, one
    // sample behind, so that one pass through the four sections does the work of eight.
    static constexpr int sections = 4;

    simd::Double2 phase;
    Float4 held, s1, s2, z, holdOld, holdNew, previousPre;
    Float4 b0[sections], b1[sections], b2[sections], a1[sections], a2[sections], z1[sections], z2[sections];
    Float4 preEmphasis, deEmphasis, hiss;
    simd::Double2 previousDrive, previousF;
    Float4 previousS, previousHp, lowPass;
    bool rateIdle[2], firstDrive[2];
    juce::uint32 seed[2];

    // For one channel, right is left: its lane 1 shadows lane 0 and is never stored. Only CLEAN reads the banks'
    // coefficients.
    void load (Channel& l, Channel& r, juce::uint32 seedLeft, juce::uint32 seedRight, bool bankCoefficients) noexcept
    {
        phase = simd::Double2 { l.phase, r.phase };
        auto pair = [] (float a, float b) { return Float4 { a, b, 0.0f, 0.0f }; };
        held = pair (l.held, r.held);
        s1 = pair (l.s1, r.s1);
        s2 = pair (l.s2, r.s2);
        z = pair (l.z, r.z);
        holdOld = pair (l.holdOld, r.holdOld);
        holdNew = pair (l.holdNew, r.holdNew);
        previousPre = pair (l.previousPre, r.previousPre);
        for (size_t i = 0; i < (size_t) sections; ++i)
        {
            // The lane order filterBanks relies on: bank A left and right, then bank B left and
            // right. store undoes it with lane + 2.
            const BiquadSection* q[4] = { &l.bankA[i], &r.bankA[i], &l.bankB[i], &r.bankB[i] };
            for (int lane = 0; lane < 4; ++lane)
            {
                // Skipped coefficients stay uninitialised, so filterBanks may run only for a Lanes
                // loaded with this flag set. The states are loaded in any case, since store writes
                // them back.
                if (bankCoefficients)
                {
                    b0[i][lane] = q[lane]->b0;
                    b1[i][lane] = q[lane]->b1;
                    b2[i][lane] = q[lane]->b2;
                    a1[i][lane] = q[lane]->a1;
                    a2[i][lane] = q[lane]->a2;
                }
                z1[i][lane] = q[lane]->z1;
                z2[i][lane] = q[lane]->z2;
            }
        }
        preEmphasis = pair (l.preEmphasis, r.preEmphasis);
        deEmphasis = pair (l.deEmphasis, r.deEmphasis);
        hiss = pair (l.hiss, r.hiss);
        previousDrive = simd::Double2 { l.previousDrive, r.previousDrive };
        previousF = simd::Double2 { l.previousF, r.previousF };
        previousS = pair (l.previousS, r.previousS);
        previousHp = pair (l.previousHp, r.previousHp);
        lowPass = pair (l.lowPass, r.lowPass);
        rateIdle[0] = l.rateIdle;
        rateIdle[1] = r.rateIdle;
        firstDrive[0] = l.firstDrive;
        firstDrive[1] = r.firstDrive;
        seed[0] = seedLeft;
        seed[1] = seedRight;
    }

    // Writes back the filter states but no coefficients, which don't change during a run. The
    // seeds aren't part of a Channel either: processChannels takes them from the Lanes itself.
    void store (Channel& c, int lane) const noexcept
    {
        c.phase = phase[lane];
        c.held = held[lane];
        c.s1 = s1[lane];
        c.s2 = s2[lane];
        c.z = z[lane];
        c.holdOld = holdOld[lane];
        c.holdNew = holdNew[lane];
        c.previousPre = previousPre[lane];
        for (size_t i = 0; i < (size_t) sections; ++i)
        {
            c.bankA[i].z1 = z1[i][lane];
            c.bankA[i].z2 = z2[i][lane];
            c.bankB[i].z1 = z1[i][lane + 2];
            c.bankB[i].z2 = z2[i][lane + 2];
        }
        c.preEmphasis = preEmphasis[lane];
        c.deEmphasis = deEmphasis[lane];
        c.hiss = hiss[lane];
        c.previousDrive = previousDrive[lane];
        c.previousF = previousF[lane];
        c.previousS = previousS[lane];
        c.previousHp = previousHp[lane];
        c.lowPass = lowPass[lane];
        c.rateIdle = rateIdle[lane];
        c.firstDrive = firstDrive[lane];
    }

    // The banks' states, for a pass to keep in locals (registers) and hand back after.
    struct BankStates
    {
        Float4 z1[sections], z2[sections];
    };

    forcedinline BankStates bankStates() const noexcept
    {
        BankStates states;
        for (int i = 0; i < sections; ++i)
        {
            states.z1[i] = z1[i];
            states.z2[i] = z2[i];
        }
        return states;
    }

    forcedinline void setBankStates (const BankStates& states) noexcept
    {
        for (int i = 0; i < sections; ++i)
        {
            z1[i] = states.z1[i];
            z2[i] = states.z2[i];
        }
    }

    forcedinline Float4 filterBanks (Float4 x, BankStates& st) const noexcept
    {
        for (int i = 0; i < sections; ++i)
        {
            // One second-order section after another, each output feeding the next. The order of
            // the three lines matters: y needs the old z1, and the new z1 needs the old z2.
            const Float4 y = b0[i] * x + st.z1[i];
            st.z1[i] = b1[i] * x - a1[i] * y + st.z2[i];
            st.z2[i] = b2[i] * x - a2[i] * y;
            x = y;
        }
        return x;
    }

    // One bank alone: the lanes outside keep their states.
    forcedinline Float4 filterBanksMasked (Float4 x, Int4 keep, BankStates& st) const noexcept
    {
        // All four lanes are computed, and then the old states are put back where keep is set. The
        // output in the kept lanes has no meaning and the callers don't use it.
        const BankStates old = st;
        const Float4 y = filterBanks (x, st);
        for (int i = 0; i < sections; ++i)
        {
            st.z1[i] = keep ? old.z1[i] : st.z1[i];
            st.z2[i] = keep ? old.z2[i] : st.z2[i];
        }
        return y;
    }

    static void clearBanks (BankStates& st) noexcept
    {
        for (int i = 0; i < sections; ++i)
            st.z1[i] = st.z2[i] = splat (0.0f);
    }

#if GLIMMERKNOLL_AVX2_PATHS
    // RATE with CLEAN, the sections paired in eight-float vectors, the second of a pair one call behind.
    GLIMMERKNOLL_TARGET_AVX2 void ratePassCleanAvx2 (const RateControl* controls, int shift, const float* left, const float* right,
                                                       int n, Float4* signal, float* hissLevel, float& follower,
                                                       const BlockConstants& b) noexcept;
#endif
};

#if GLIMMERKNOLL_AVX2_PATHS
namespace
{
using simd::Float8;
using simd::Int8;

GLIMMERKNOLL_TARGET_AVX2 forcedinline Float8 join (Float4 low, Float4 high) noexcept
{
    return (Float8) _mm256_insertf128_ps (_mm256_castps128_ps256 ((__m128) low), (__m128) high, 1);
}

GLIMMERKNOLL_TARGET_AVX2 forcedinline Int8 join (Int4 low, Int4 high) noexcept
{
    return (Int8) join ((Float4) low, (Float4) high);
}

GLIMMERKNOLL_TARGET_AVX2 forcedinline Float4 lowHalf (Float8 v) noexcept { return (Float4) _mm256_castps256_ps128 ((__m256) v); }
GLIMMERKNOLL_TARGET_AVX2 forcedinline Float4 highHalf (Float8 v) noexcept { return (Float4) _mm256_extractf128_ps ((__m256) v, 1); }

// Sections 0 and 1 in one vector, 2 and 3 in another, each second section one call behind its partner: a call's
// result leaves two calls after it went in. A call's keep mask travels with it, so every lane steps exactly as
// in the serial banks; empty calls keep every lane.
struct SkewedBanks
{
    Float8 b0[2], b1[2], b2[2], a1[2], a2[2], z1[2], z2[2];
    // The outputs of sections 0 and 2, waiting one call for sections 1 and 3.
    Float4 y0 {}, y2 {};
    // At the start nothing is in flight, so the later sections keep their states until the first
    // real call reaches them. Zeros here would let them step on the empty y0 and y2.
    Int4 keep1 { -1, -1, -1, -1 }, keep2 { -1, -1, -1, -1 };

    // Follow one input: this call runs section 0, the next runs section 1 and passes the result
    // straight to section 2, and the one after runs section 3 and returns it. The masks shift
    // along in the same rhythm.
    GLIMMERKNOLL_TARGET_AVX2 forcedinline Float4 step (Float4 x, Int4 keep) noexcept
    {
        const Float8 in1 = join (x, y0);
        const Int8 k1 = join (keep, keep1);
        const Float8 out1 = b0[0] * in1 + z1[0];
        const Float8 n1 = b1[0] * in1 - a1[0] * out1 + z2[0];
        const Float8 n2 = b2[0] * in1 - a2[0] * out1;
        // Looks at the new mask and both in flight. When nobody keeps a lane the blends are
        // skipped, with the same result.
        const bool anyKept = (keep[0] | keep[1] | keep[2] | keep[3] | keep1[0] | keep1[1] | keep1[2] | keep1[3]
                              | keep2[0] | keep2[1] | keep2[2] | keep2[3]) != 0;
        z1[0] = anyKept ? (k1 ? z1[0] : n1) : n1;
        z2[0] = anyKept ? (k1 ? z2[0] : n2) : n2;

        const Float8 in2 = join (highHalf (out1), y2);
        const Int8 k2 = join (keep1, keep2);
        const Float8 out2 = b0[1] * in2 + z1[1];
        const Float8 m1 = b1[1] * in2 - a1[1] * out2 + z2[1];
        const Float8 m2 = b2[1] * in2 - a2[1] * out2;
        z1[1] = anyKept ? (k2 ? z1[1] : m1) : m1;
        z2[1] = anyKept ? (k2 ? z2[1] : m2) : m2;

        // What the partners take up at the next call. keep2 has to take the old keep1 before keep1
        // is overwritten.
        y0 = lowHalf (out1);
        y2 = lowHalf (out2);
        keep2 = keep1;
        keep1 = keep;
        return highHalf (out2);
    }

    // step with every lane stepping, for when the calls in flight kept none either.
    GLIMMERKNOLL_TARGET_AVX2 forcedinline Float4 stepAll (Float4 x) noexcept
    {
        // The masks are neither read nor moved on here. That works because keep, keep1 and keep2
        // are all zero in the stretch that uses it, so they are still right when step takes over
        // again.
        const Float8 in1 = join (x, y0);
        const Float8 out1 = b0[0] * in1 + z1[0];
        z1[0] = b1[0] * in1 - a1[0] * out1 + z2[0];
        z2[0] = b2[0] * in1 - a2[0] * out1;

        const Float8 in2 = join (highHalf (out1), y2);
        const Float8 out2 = b0[1] * in2 + z1[1];
        z1[1] = b1[1] * in2 - a1[1] * out2 + z2[1];
        z2[1] = b2[1] * in2 - a2[1] * out2;

        y0 = lowHalf (out1);
        y2 = lowHalf (out2);
        return highHalf (out2);
    }
};
}

// Sample i enters bank A at its own call, and the result two calls later moves the hold. That hold
// enters bank B with sample i + 4, and signal[i] is written two calls after that. flushPending
// cuts the chain short when RATE goes off or the chunk ends, so no sample is left unwritten.
GLIMMERKNOLL_TARGET_AVX2 void ConverterStage::Lanes::ratePassCleanAvx2 (const RateControl* controls, int shift, const float* left,
                                                                        const float* right, int n, Float4* signal,
                                                                        float* hissLevel, float& follower,
                                                                        const BlockConstants& b) noexcept
{
    // A power of two, because slots are found with j & (behind - 1). It must also exceed the
    // banks' delay of two calls, or a hold would be needed before it exists.
    constexpr int behind = 4;
    const Float4 zeros = splat (0.0f);
    const Int4 bankA { -1, -1, 0, 0 }, none { 0, 0, 0, 0 }, every { -1, -1, -1, -1 };

    // The hold's states in locals: the stores to signal could alias the members and would keep them in memory.
    simd::Double2 ph = phase;
    Float4 oldHold = holdOld, newHold = holdNew, lastPre = previousPre;
    SkewedBanks banks;
    // Pairs neighbouring sections: vector 0 holds 0 and 1, vector 1 holds 2 and 3. The end of the
    // pass takes the states apart the same way.
    for (int p = 0; p < 2; ++p)
    {
        banks.b0[p] = join (b0[2 * p], b0[2 * p + 1]);
        banks.b1[p] = join (b1[2 * p], b1[2 * p + 1]);
        banks.b2[p] = join (b2[2 * p], b2[2 * p + 1]);
        banks.a1[p] = join (a1[2 * p], a1[2 * p + 1]);
        banks.a2[p] = join (a2[2 * p], a2[2 * p + 1]);
        banks.z1[p] = join (z1[2 * p], z1[2 * p + 1]);
        banks.z2[p] = join (z2[2 * p], z2[2 * p + 1]);
    }

    // What each call in flight was: 0 empty, 1 a sample with bank B held, 2 a sample with both banks, 3 bank B alone.
    int callKind[4] = { 0, 0, 0, 0 }, callSample[4] = { 0, 0, 0, 0 };
    int calls = 0;
    int pending = 0; // samples whose hold waits for bank B
    Float4 pendingX[behind], pendingHold[behind];
    float pendingAmount[behind];

    auto finishPending = [&] (int j, Float4 out) GLIMMERKNOLL_TARGET_AVX2 __attribute__ ((always_inline))
    {
        const Float4 o = __builtin_shuffle (out, zeros, Int4 { 2, 3, 4, 4 });
        const int slot = j & (behind - 1);
        // Blends the dry input with bank B's output by the rate amount that held when the sample
        // came in, not the present one.
        signal[j] = pendingX[slot] + (o - pendingX[slot]) * pendingAmount[slot];
    };

    // A call's result: bank A's output goes on to the hold, bank B's finishes the sample it belongs to.
    auto finishCall = [&] (int kind, int j, Float4 out) GLIMMERKNOLL_TARGET_AVX2 __attribute__ ((always_inline))
    {
        if (kind == 3)
        {
            finishPending (j, out);
            return;
        }
        // The sample four back has to be finished first: it shares its slot with j, and the lines
        // below overwrite that slot.
        if (kind == 2)
            finishPending (j - behind, out);
        const RateControl& c = controls[j >> shift];
        const float xLeft = left[j];
        const Float4 x { xLeft, right != nullptr ? right[j] : xLeft, 0.0f, 0.0f };
        const Float4 pre = __builtin_shuffle (out, zeros, Int4 { 0, 1, 4, 4 });
        ph += c.increment;
        const Long2 wrapped = ph >= 1.0;
        ph = wrapped ? ph - 1.0 : ph;
        const Int4 take = narrowMask (wrapped);
        const simd::Double2 zero { 0.0, 0.0 }, one { 1.0, 1.0 };
        // How far back in the current sample the phase passed 1, as a share of the sample. With a
        // step of 0.25 and a phase going from 0.9 to 0.15, it is 0.6, so newest lies 60 percent of
        // the way back from pre to lastPre. This places the held value between samples and not on
        // their grid.
        const simd::Double2 ratio = ph / std::max (1.0e-6, c.increment);
        const Float4 u = toFloats (ratio < zero ? zero : (one < ratio ? one : ratio));
        const Float4 newest = pre - (pre - lastPre) * u;
        oldHold = take ? newHold : oldHold;
        newHold = take ? newest : newHold;
        lastPre = pre;
        const int slot = j & (behind - 1);
        // A straight line from the older held value to the newer one, followed by the phase. Bank
        // B then smooths the corners.
        pendingHold[slot] = oldHold + (newHold - oldHold) * toFloats (ph);
        pendingX[slot] = x;
        pendingAmount[slot] = c.rateAmount;
    };

    auto call = [&] (int kind, int j, Float4 in, Int4 keep) GLIMMERKNOLL_TARGET_AVX2 __attribute__ ((always_inline))
    {
        const Float4 out = banks.step (in, keep);
        const int slot = calls & 3;
        // A result belongs to the call two earlier, so its kind and sample are looked up there. At
        // the very first calls that slot still says empty.
        const int doneSlot = (calls - 2) & 3;
        const int doneKind = callKind[doneSlot], doneSample = callSample[doneSlot];
        callKind[slot] = kind;
        callSample[slot] = j;
        ++calls;
        if (doneKind != 0)
            finishCall (doneKind, doneSample, out);
    };

    auto drain = [&]() GLIMMERKNOLL_TARGET_AVX2 __attribute__ ((always_inline))
    {
        // Pushes out what is in flight with up to two empty calls that keep all states. It stops
        // early once the last two calls were empty.
        for (int k = 0; k < 2; ++k)
            if (callKind[(calls - 1) & 3] != 0 || callKind[(calls - 2) & 3] != 0)
                call (0, 0, zeros, every);
    };

    auto flushPending = [&] (int i) GLIMMERKNOLL_TARGET_AVX2 __attribute__ ((always_inline))
    {
        // The first drain is needed because the newest holds are still inside bank A. Bank B then
        // takes the waiting holds alone, with bank A's states kept, and the second drain brings
        // out their results.
        drain();
        for (int j = i - pending; j < i; ++j)
            call (3, j, __builtin_shuffle (zeros, pendingHold[j & (behind - 1)], Int4 { 0, 1, 4, 5 }), bankA);
        drain();
        pending = 0;
    };

    for (int i = 0; i < n; ++i)
    {
        const RateControl& c = controls[i >> shift];
        const float xLeft = left[i];
        const float xRight = right != nullptr ? right[i] : xLeft;

        hissLevel[i] = followLevel (follower, xLeft, xRight, right != nullptr, b.followerDecay);

        const Float4 x { xLeft, xRight, 0.0f, 0.0f };
        if (c.rateAmount > 0.0f)
        {
            rateIdle[0] = rateIdle[1] = false;
            const Float4 in = __builtin_shuffle (x, pendingHold[i & (behind - 1)], Int4 { 0, 1, 4, 5 });
            const bool full = pending == behind;

            // The steady state: the two calls in flight took samples i - 1 and i - 2 with both banks, so each
            // call's result is the sample two back, and no lane is kept. No bookkeeping until the run ends.
            const int last = (calls - 1) & 3, before = (calls - 2) & 3;
            if (full && callKind[last] == 2 && callKind[before] == 2)
            {
                // The stretch ends at the first host sample with RATE off, found ahead by host samples.
                const int factor = 1 << shift;
                // Starts at the next host sample's border: with a factor of 2 and i = 5 that is 6.
                // The search then moves in whole host samples, because the controls hold for one
                // each.
                int stop = ((i >> shift) + 1) << shift;
                while (stop < n && controls[stop >> shift].rateAmount > 0.0f)
                    stop += factor;
                stop = std::min (stop, n);
                int j = i;
                for (;;)
                {
                    const Float4 inJ = j == i ? in : __builtin_shuffle (Float4 { left[j], right != nullptr ? right[j] : left[j], 0.0f, 0.0f },
                                                                         pendingHold[j & (behind - 1)], Int4 { 0, 1, 4, 5 });
                    // The result belongs to sample j - 2, and finishCall in turn finishes the
                    // output of j - 6. The hiss level of j was set before, and that of the next
                    // sample follows below.
                    finishCall (2, j - 2, banks.stepAll (inJ));
                    ++j;
                    if (j == stop)
                        break;
                    const float nextLeft = left[j];
                    hissLevel[j] = followLevel (follower, nextLeft, right != nullptr ? right[j] : nextLeft, right != nullptr,
                                                b.followerDecay);
                }
                // Puts the records where single calls would have left them: both calls in flight
                // are full ones, of samples j - 1 and j - 2. i stops one short because the loop
                // adds it.
                calls += j - i;
                callKind[(calls - 1) & 3] = callKind[(calls - 2) & 3] = 2;
                callSample[(calls - 1) & 3] = j - 1;
                callSample[(calls - 2) & 3] = j - 2;
                i = j - 1;
                continue;
            }

            if (! full)
                ++pending;
            // Until four holds are waiting there is nothing for bank B, so its lanes keep their
            // states and the call counts as kind 1. The fourth sample later the first hold goes
            // in.
            call (full ? 2 : 1, i, in, full ? none : ~bankA);
        }
        else
        {
            // The samples still waiting have to be finished before the states jump to the dry
            // signal below. With the states following x, RATE later starts from the current level
            // and not from an old one.
            flushPending (i);
            s1 = s2 = held = z = oldHold = newHold = lastPre = x;
            if (! (rateIdle[0] && rateIdle[1]))
            {
                for (int p = 0; p < 2; ++p)
                    banks.z1[p] = banks.z2[p] = Float8 {};
                rateIdle[0] = rateIdle[1] = true;
            }
            signal[i] = x;
        }
    }
    // Every signal[i] must be written before BITS reads the chunk, so nothing may stay in flight
    // across the end. Only the hold and bank states pass to the next chunk.
    flushPending (n);
    phase = ph;
    holdOld = oldHold;
    holdNew = newHold;
    previousPre = lastPre;

    for (int p = 0; p < 2; ++p)
    {
        z1[2 * p] = lowHalf (banks.z1[p]);
        z1[2 * p + 1] = highHalf (banks.z1[p]);
        z2[2 * p] = lowHalf (banks.z2[p]);
        z2[2 * p + 1] = highHalf (banks.z2[p]);
    }
}
#endif

// alias picks the RATE method while compiling: 0 a bare hold, 1 gentle one-pole filters, 2 the
// CLEAN banks, which also bring CRUNCH's antiderivative form. avx2 picks how the random states are
// stepped. It is inlined into the two wrappers below so that it is built for their instruction
// set.
template <int alias, bool avx2>
forcedinline void ConverterStage::runLanes (Lanes& s, Channel* states, float* left, float* right, int length,
                                            const BlockConstants& b) noexcept
{
    // In chunks, one pass per part: the parts depend on each other only through the signal, so each pass's
    // iterations overlap, and the antiderivative's exp and log run for every sample before the crunch needs them.
    constexpr int chunk = 64;
    // The controls carry over from block to block: settled knobs are worked out once, not once a block.
    if (controlsMemo.processingRate != b.processingRate || controlsMemo.cap != b.cap)
        controlsMemo = { Controls(), b.processingRate, b.cap };
    Controls& running = controlsMemo.controls;
    // Both written before they are read: left uninitialised, not cleared for every block.
    RateControl controls[chunk]; // per host sample of the chunk
    union RunControls
    {
        // The empty constructor leaves the array without running 64 constructors. An entry is
        // assigned before its run is used.
        RunControls() noexcept {}
        Controls runs[chunk];
    } runStorage;
    Controls* const runControls = runStorage.runs;
    Float4 signal[chunk];
    float hissLevel[chunk];
    simd::Double2 drives[chunk], antiderivatives[chunk];
    Float4 tanhs[chunk]; // CRUNCH's tanh without the antiderivative, worked out ahead for a run
    Float4 emphasised[chunk], logarithms[chunk]; // BITS's mu-law input and its logarithm, ahead for a run
    const int shift = b.factorShift;
    // A factor of 4 gives a shift of 2 and a mask of 3, so the loops move by 4. A chunk of 64
    // divides evenly by each factor, so it starts on a host sample's border.
    const int factorMask = (1 << shift) - 1;
    float follower = levelFollower;
#if GLIMMERKNOLL_AVX2_PATHS
    const bool wide = alias == 2 && cpu::avx2();
#endif

    for (int start = 0; start < length; start += chunk)
    {
        const int n = std::min (chunk, length - start);
        // Runs of samples with the same controls: BITS and CRUNCH hold a run's values in registers.
        int runStart[chunk + 1];
        int runs = 0;
        if (b.uniformControls)
        {
            // One run: the controls of the first sample hold for the chunk.
            const auto j = static_cast<size_t> (start >> shift);
            const float rate = rateVector[j], bits = bitsVector[j], crunch = crunchVector[j];
            if (rate != running.rate || bits != running.bits || crunch != running.crunch)
                updateControls (running, rate, bits, crunch, b.processingRate, b.cap);
            runControls[runs] = running;
            runStart[runs++] = 0;
            const RateControl rateControl { running.increment, running.rateAmount };
            for (int i = 0; i < n; i += factorMask + 1)
                controls[i >> shift] = rateControl;
        }
        else for (int i = 0; i < n; i += factorMask + 1)
        {
            // A new run opens where a knob differs from the sample before, and always at the
            // chunk's start. With a factor of 2, a change at the chunk's fourth host sample starts
            // a run at i = 6.
            const auto j = static_cast<size_t> ((start + i) >> shift);
            const float rate = rateVector[j], bits = bitsVector[j], crunch = crunchVector[j];
            if (rate != running.rate || bits != running.bits || crunch != running.crunch) // settled knobs skip the call
            {
                updateControls (running, rate, bits, crunch, b.processingRate, b.cap);
                runControls[runs] = running;
                runStart[runs++] = i;
            }
            else if (i == 0)
            {
                runControls[runs] = running;
                runStart[runs++] = i;
            }
            controls[i >> shift] = RateControl { running.increment, running.rateAmount };
        }
        // One entry past the last run, so that run r always ends at runStart[r + 1].
        runStart[runs] = n;

        // RATE, and the level follower, which listens to both channels. With CLEAN, bank B works on the hold of
        // the sample `behind` steps back while bank A takes the current one, so that the hold's way from bank A
        // to bank B spreads over several samples; a sample is finished when bank B has had it.
        constexpr int behind = 4;
        const Float4 zeros = splat (0.0f);
        const Int4 bankA { -1, -1, 0, 0 };
#if GLIMMERKNOLL_AVX2_PATHS
        // The wide pass takes over RATE and the level follower and jumps past the general one. The
        // console sampler doesn't use the banks, so it stays on the general path.
        if constexpr (alias == 2)
            if (wide && ! b.useSampler)
            {
                s.ratePassCleanAvx2 (controls, shift, left + start, right != nullptr ? right + start : nullptr, n, signal,
                                     hissLevel, follower, b);
                goto bits;
            }
#endif
        {
        // The braces around this pass keep its locals out of the way of the jump to bits, which
        // may not enter a scope past their initialisation.
        Lanes::BankStates bank = s.bankStates();
        // The rate's states in locals: the stores to signal could alias the members and would keep them in memory.
        simd::Double2 phase = s.phase;
        Float4 held = s.held, s1 = s.s1, s2 = s.s2, z = s.z, holdOld = s.holdOld, holdNew = s.holdNew, previousPre = s.previousPre;
        bool rateIdle[2] = { s.rateIdle[0], s.rateIdle[1] };
        const Float4 preCoefficient = splat (b.preCoefficient), reconCoefficient = splat (b.reconCoefficient);
        int pending = 0; // samples i - pending .. i - 1 wait for bank B
        Float4 pendingX[behind], pendingHold[behind];
        float pendingAmount[behind];
        auto finishPending = [&] (int j, Float4 banks)
        {
            const Float4 out = __builtin_shuffle (banks, zeros, Int4 { 2, 3, 4, 4 });
            const int slot = j & (behind - 1);
            signal[j] = pendingX[slot] + (out - pendingX[slot]) * pendingAmount[slot];
        };
        auto flushPending = [&] (int i)
        {
            // Unlike in the wide pass the banks answer at once, so one call per waiting sample is
            // enough and no draining is needed.
            for (int j = i - pending; j < i; ++j)
                finishPending (j, s.filterBanksMasked (__builtin_shuffle (zeros, pendingHold[j & (behind - 1)], Int4 { 0, 1, 4, 5 }), bankA, bank));
            pending = 0;
        };

        if (b.useSampler)
        {
            // The console sampler takes RATE's place; RATE's own states wait untouched.
            const float* l = left + start;
            const float* r = right != nullptr ? right + start : l;
            // The hiss level is still needed with the sampler, and it has to come from the input,
            // before BITS and CRUNCH replace it.
            for (int i = 0; i < n; ++i)
                hissLevel[i] = followLevel (follower, l[i], r[i], right != nullptr, b.followerDecay);
            // For one channel the left input and the left codec are handed in twice, so lane 1 has
            // something to work on; it isn't stored.
            CodecVoice::processRun (states[0].codec, right != nullptr ? states[1].codec : states[0].codec, l, r, n, b.samplerStep,
                                    b.samplerSmoothing, b.codecOn, b.codecHalf, b.gaussian, signal);
        }
        else for (int i = 0; i < n; ++i)
        {
            const RateControl& c = controls[i >> shift];
            const float xLeft = left[start + i];
            const float xRight = right != nullptr ? right[start + i] : xLeft;

            hissLevel[i] = followLevel (follower, xLeft, xRight, right != nullptr, b.followerDecay);

            const Float4 x { xLeft, xRight, 0.0f, 0.0f };
            Float4 y = x;
            if (c.rateAmount > 0.0f)
            {
                rateIdle[0] = rateIdle[1] = false;
                Float4 pre = x;
                if constexpr (alias == 1)
                {
                    // Two one-pole low-passes in a row, of which 70 percent is mixed with 30
                    // percent of the input. That softens aliasing without removing it.
                    s1 += (x - s1) * preCoefficient;
                    s2 += (s1 - s2) * preCoefficient;
                    pre = x + 0.7f * (s2 - x);
                }
                else if constexpr (alias == 2)
                {
                    const int slot = i & (behind - 1);
                    const Float4 in = __builtin_shuffle (x, pendingHold[slot], Int4 { 0, 1, 4, 5 });
                    const bool full = pending == behind;
                    const Float4 banks = full ? s.filterBanks (in, bank) : s.filterBanksMasked (in, ~bankA, bank);
                    // Bank B's lanes belong to the sample four back. It has to be written now, as
                    // its slot takes this sample's values further down.
                    if (full)
                        finishPending (i - behind, banks);
                    else
                        ++pending;
                    pre = __builtin_shuffle (banks, zeros, Int4 { 0, 1, 4, 4 });
                }

                // The hold takes a new value when the phase passes 1: 12000 Hz at 48000 adds 0.25
                // and takes every fourth sample. One subtraction is enough, because a positive
                // rate amount means a rate under the cap and so a step below 1.
                phase += c.increment;
                const Long2 wrapped = phase >= 1.0;
                phase = wrapped ? phase - 1.0 : phase;
                const Int4 take = narrowMask (wrapped);
                Float4 out;
                if constexpr (alias == 2)
                {
                    const simd::Double2 zero { 0.0, 0.0 }, one { 1.0, 1.0 };
                    // The same arithmetic as in finishCall of the wide pass. A change to one needs
                    // the other, or the sound would depend on the processor. The lower limit keeps
                    // the division away from zero.
                    const simd::Double2 ratio = phase / std::max (1.0e-6, c.increment);
                    const Float4 u = toFloats (ratio < zero ? zero : (one < ratio ? one : ratio));
                    const Float4 newest = pre - (pre - previousPre) * u;
                    holdOld = take ? holdNew : holdOld;
                    holdNew = take ? newest : holdNew;
                    previousPre = pre;
                    const int slot = i & (behind - 1);
                    pendingHold[slot] = holdOld + (holdNew - holdOld) * toFloats (phase);
                    pendingX[slot] = x;
                    pendingAmount[slot] = c.rateAmount;
                    // signal[i] isn't written yet: that happens four samples on, or in
                    // flushPending.
                    continue;
                }
                else
                {
                    held = take ? pre : held;
                    if constexpr (alias == 1)
                    {
                        // A one-pole low-pass over the held steps, mixed 45 to 55 with the bare
                        // hold, takes off part of their edge.
                        z += (held - z) * reconCoefficient;
                        out = held + 0.45f * (z - held);
                    }
                    else
                    {
                        out = held;
                    }
                }
                y = x + (out - x) * c.rateAmount;
            }
            else
            {
                if constexpr (alias == 2)
                    flushPending (i);
                s1 = s2 = held = z = holdOld = holdNew = previousPre = x;
                // The banks are cleared once when RATE goes off, not for each idle sample.
                if (! (rateIdle[0] && rateIdle[1]))
                {
                    Lanes::clearBanks (bank);
                    rateIdle[0] = rateIdle[1] = true;
                }
            }
            signal[i] = y;
        }
        if constexpr (alias == 2)
            flushPending (n);
        s.setBankStates (bank);
        s.phase = phase;
        s.held = held;
        s.s1 = s1;
        s.s2 = s2;
        s.z = z;
        s.holdOld = holdOld;
        s.holdNew = holdNew;
        s.previousPre = previousPre;
        s.rateIdle[0] = rateIdle[0];
        s.rateIdle[1] = rateIdle[1];
        }
#if GLIMMERKNOLL_AVX2_PATHS
    bits: __attribute__ ((unused));
#endif

        // BITS, its states in locals.
        // With AVX2 both channels' generators side by side (lanes 2 and 3 stay zero; each lane steps as
        // stepChainRandom does); the baseline has no one-instruction 32-bit vector multiply, so steps them apart.
        // A sample's dither draws come from the state it starts with, stepped ahead 1 and 2 times in one go, and
        // the hiss's draw is the state it ends with, so that only one step a sample is a recursion.
        UInt4 seeds { s.seed[0], s.seed[1], 0u, 0u };
        juce::uint32 seedLeft = s.seed[0], seedRight = s.seed[1];
        const bool dither = b.ditherScale > 0.0f, hissOn = b.hissOn;
        struct Ahead
        {
            UInt4 multiplier, increment;
        };
        auto ahead = [] (int k) __attribute__ ((always_inline))
        {
            const juce::uint32 m = chainRandomAhead[k].multiplier, a = chainRandomAhead[k].increment;
            // Multiplier and increment are zero in lanes 2 and 3, so those lanes of the states
            // stay zero however often they step.
            return Ahead { UInt4 { m, m, 0u, 0u }, UInt4 { a, a, 0u, 0u } };
        };
        // With dither and hiss a sample moves the state by 3, with dither alone by 2, with hiss
        // alone by 1. firstDraws in processChannels counts the same way, and the two must agree
        // for the right channel's seed to be correct.
        const Ahead noSteps = ahead (0), firstDraw = ahead (1), secondDraw = ahead (2), sampleSteps = ahead ((dither ? 2 : 0) + (hissOn ? 1 : 0));
        auto drawAhead = [&] (const Ahead& k) __attribute__ ((always_inline))
        {
            if constexpr (avx2)
                return chainRandomValues (seeds * k.multiplier + k.increment);
            return Float4 { chainRandomValue (seedLeft * k.multiplier[0] + k.increment[0]),
                            chainRandomValue (seedRight * k.multiplier[0] + k.increment[0]), 0.0f, 0.0f };
        };
        // With AVX2 the states of the next four samples wait in a queue, each stepped four samples on as it
        // leaves: the vector multiply's latency then spans four samples instead of lying on every one.
        const int perSample = (dither ? 2 : 0) + (hissOn ? 1 : 0);
        const Ahead fourSamples { UInt4 { chainRandomFourAhead[perSample].multiplier, chainRandomFourAhead[perSample].multiplier, 0u, 0u },
                                  UInt4 { chainRandomFourAhead[perSample].increment, chainRandomFourAhead[perSample].increment, 0u, 0u } };
        UInt4 queued[3] {};
        // Fills the queue with the states one, two and three samples ahead of seeds. Each later
        // step takes the front entry and puts in the state four samples after the one just left.
        auto startQueue = [&] (const Ahead& k) __attribute__ ((always_inline))
        {
            queued[0] = seeds * k.multiplier + k.increment;
            queued[1] = queued[0] * k.multiplier + k.increment;
            queued[2] = queued[1] * k.multiplier + k.increment;
        };
        auto stepAhead = [&] (const Ahead& k) __attribute__ ((always_inline))
        {
            if constexpr (avx2)
            {
                const UInt4 now = seeds;
                seeds = queued[0];
                queued[0] = queued[1];
                queued[1] = queued[2];
                queued[2] = now * fourSamples.multiplier + fourSamples.increment;
            }
            else
            {
                seedLeft = seedLeft * k.multiplier[0] + k.increment[0];
                seedRight = seedRight * k.multiplier[0] + k.increment[0];
            }
        };
        Float4 preEmphasis = s.preEmphasis, deEmphasis = s.deEmphasis, hiss = s.hiss;
        const Float4 ditherScale = splat (b.ditherScale), ditherStep = ditherScale * (0.5f / 2147483648.0f);
        // A run's controls held in registers; `plain` (a power-of-two step, no mu-law) is the common case.
        auto bitsRun = [&] (int first, int end, const Controls& c, auto plain) __attribute__ ((always_inline))
        {
            constexpr bool plainSteps = decltype (plain)::value;
            const Float4 steps = splat (c.steps), stepsInverse = splat (c.stepsInverse), hissBase = splat (c.hissBase);
            const Float4 muLaw = splat (c.muLaw);
            const bool multiply = c.stepsInverse != 0.0f, muLawOn = c.muLaw > 0.0f;
            // The mu-law levels are whole steps: their powers come from a table once a run is long enough to pay
            // for it (a knob that glides makes runs of one sample).
            int powerCount = 0;
            if (! plainSteps && muLawOn)
            {
                // The dither moves a level by at most one step, so the highest level is steps + 1,
                // rounded. For 33.6 steps that is 35, and the 36 entries run from 0 to 35.
                const int needed = static_cast<int> (c.steps) + 3;
                // Filling pays once the run has at least half as many samples as the table has
                // entries: 35 entries need a run of 18. A shorter run still uses a table that
                // already fits.
                powerCount = muLawPowers.ready (c.steps, needed, 2 * (end - first) >= needed) ? muLawPowers.count : 0;
            }
            const float* powers = muLawPowers.values.data();
            // The mu-law's logarithm depends on the input alone: worked out ahead for the run, several at once.
            if (! plainSteps && muLawOn)
            {
                // The same pre-emphasis as in the main loop, on a copy of the state, since the
                // loop still needs the original. It has to run before that loop, which overwrites
                // signal.
                Float4 previous = preEmphasis;
                for (int i = first; i < end; ++i)
                {
                    emphasised[i] = signal[i] - 0.45f * previous;
                    previous = signal[i];
                }
#if GLIMMERKNOLL_AVX2_PATHS
                if (avx2 || cpu::avx2())
                    log1psAvx2 (emphasised, first, end, logarithms);
                else
#endif
                    log1psBaseline (emphasised, first, end, logarithms);
            }
            if constexpr (avx2)
                startQueue (sampleSteps);
            for (int i = first; i < end; ++i)
            {
                Float4 y = signal[i];
                Float4 t = splat (0.0f);
                if (dither)
                {
                    if constexpr (avx2)
                    {
                        // The draws' 2^-31 and the 0.5 taken into one factor: powers of two scale exactly, so
                        // this is the same number as the steps one by one.
                        const Float4 r1 = __builtin_convertvector ((Int4) (seeds * firstDraw.multiplier + firstDraw.increment), Float4);
                        const Float4 r2 = __builtin_convertvector ((Int4) (seeds * secondDraw.multiplier + secondDraw.increment), Float4);
                        t = (r1 - r2) * ditherStep;
                    }
                    else
                    {
                        // The difference of two even draws, halved, lies within one step either
                        // way and favours small values. Scaled by the anti-alias setting, it is
                        // added ahead of the rounding.
                        const Float4 r1 = drawAhead (firstDraw);
                        const Float4 r2 = drawAhead (secondDraw);
                        t = (r1 - r2) * 0.5f * ditherScale;
                    }
                }
                // Subtracts 45 percent of the previous input, and the matching line after the
                // rounding adds 45 percent of the previous output. Without rounding the two cancel
                // exactly, so only the rounding error is coloured.
                const Float4 v = y - 0.45f * preEmphasis;
                preEmphasis = y;
                // At 8 bits 0.3 becomes 38.4 steps, rounds to 38 and returns as 0.296875 when the
                // dither is zero.
                const Float4 rounded = roundHalfAwayLanes (v * steps + t);
                Float4 q;
                if constexpr (plainSteps)
                {
                    q = rounded * stepsInverse;
                }
                else
                {
                    q = multiply ? rounded * stepsInverse : rounded / steps;
                    if (muLawOn)
                    {
                        const Float4 sign = v < splat (0.0f) ? splat (-1.0f) : splat (1.0f);
                        const Float4 compressed = logarithms[i] * invLog256;
                        const Float4 level = roundHalfAwayLanes (compressed * steps + t);
                        // Rounds on a logarithmic scale and blends that in. At 6 bits, 0.1 is
                        // compressed to 0.591, which is 18.9 of 32 levels, so level 19, and that
                        // expands to about 0.1016. Small values thus keep finer steps than the
                        // linear rounding gives them.
                        q += (sign * (powersOf256 (level, c.steps, powers, powerCount) - 1.0f) / 255.0f - q) * muLaw;
                    }
                }
                y = q + 0.45f * deEmphasis;
                deEmphasis = y;
                // After both dither draws and before the hiss: the hiss uses the state the step
                // arrives at.
                stepAhead (sampleSteps);
                if (hissOn)
                {
                    // With AVX2 the queue keeps lanes 2 and 3 of the states at zero: the state is its own draw.
                    hiss += ((avx2 ? chainRandomValues (seeds) : drawAhead (noSteps)) - hiss) * 0.3f;
                    // Added after deEmphasis was stored, so the hiss doesn't circulate in the
                    // emphasis loop. It scales with the step size, so fewer bits mean more hiss.
                    y += hiss * hissLevel[i] * hissBase;
                }
                signal[i] = y;
            }
        };
        for (int r = 0; r < runs; ++r)
        {
            const int first = runStart[r], end = runStart[r + 1];
            const Controls& c = runControls[r];
            // With BITS off the emphasis states follow the last sample and no random number is
            // drawn. The right channel's start in processChannels counts on that.
            if (! c.bitsActive)
                preEmphasis = deEmphasis = signal[end - 1];
            else if (c.stepsInverse != 0.0f && ! (c.muLaw > 0.0f))
                bitsRun (first, end, c, std::true_type {});
            else
                bitsRun (first, end, c, std::false_type {});
        }
        s.seed[0] = avx2 ? seeds[0] : seedLeft;
        s.seed[1] = avx2 ? seeds[1] : seedRight;
        s.preEmphasis = preEmphasis;
        s.deEmphasis = deEmphasis;
        s.hiss = hiss;

        // CRUNCH
        if constexpr (alias == 2)
        {
            for (int r = 0; r < runs; ++r)
            {
                const Controls& c = runControls[r];
                const Float4 drive = splat (c.drive), bias = splat (c.bias);
                // Worked out for the runs with CRUNCH off as well, since the antiderivative takes
                // the whole chunk in one go. Those results are not read.
                for (int i = runStart[r]; i < runStart[r + 1]; ++i)
                    drives[i] = toDoubles (signal[i] * drive + bias);
            }
#if GLIMMERKNOLL_AVX2_PATHS
            if (cpu::avx2())
                antiderivativesAvx2 (drives, antiderivatives, n);
            else
#endif
                antiderivativesBaseline (drives, antiderivatives, n);
        }

        // The crunch's states in locals: the stores to left and right could alias them and would keep them in memory.
        simd::Double2 previousDrive = s.previousDrive, previousF = s.previousF;
        Float4 previousS = s.previousS, previousHp = s.previousHp, lowPass = s.lowPass;
        bool firstDrive[2] = { s.firstDrive[0], s.firstDrive[1] };
        const Float4 dcPole = splat (b.dcPole);
        float* const out[2] = { left + start, right != nullptr ? right + start : nullptr };
        auto crunchRun = [&] (int first, int end, const Controls& c, auto plain) __attribute__ ((always_inline))
        {
            constexpr bool noRequantise = decltype (plain)::value;
            const float crunch = c.crunch, levels = c.levels, requantise = c.requantise;
            int powerCount = 0;
            if (! noRequantise)
            {
                // The logarithm is limited to full scale, so k doesn't pass the rounded level
                // count: 56 levels need entries up to 56, and the table gets 59.
                const int needed = static_cast<int> (levels) + 3;
                powerCount = requantisePowers.ready (levels, needed, 2 * (end - first) >= needed) ? requantisePowers.count : 0;
            }
            const float* powers = requantisePowers.values.data();
            const Float4 drive = splat (c.drive), bias = splat (c.bias), tanhBias = splat (c.tanhBias), norm = splat (c.norm);
            const Float4 toneCoefficient = splat (c.toneCoefficient), crunchWet = splat (c.crunchWet);
            const Float4 crunchV = splat (crunch);
            bool anyFirst = firstDrive[0] || firstDrive[1];
            if constexpr (alias != 2)
            {
                // The wide form even on the baseline path (which the console sampler takes): one call per run.
#if GLIMMERKNOLL_AVX2_PATHS
                if (avx2 || cpu::avx2())
                    tanhsAvx2 (signal, first, end, drive, bias, tanhs);
                else
#endif
                    tanhsBaseline (signal, first, end, drive, bias, tanhs);
            }
            for (int i = first; i < end; ++i)
            {
                Float4 y = signal[i];
                const Float4 d = y * drive + bias;
                Float4 t;
                if constexpr (alias == 2)
                {
                    // The antiderivative's difference quotient; where the drive barely moves, tanh of the midpoint.
                    const simd::Double2 dd = drives[i];
                    const simd::Double2 f = antiderivatives[i];
                    const simd::Double2 difference = dd - previousDrive;
                    // The mean of tanh between the last drive and this one, taken from its
                    // antiderivative, which aliases less than tanh at single points. The quotient
                    // has no use where the difference is zero or tiny, as the near-equal values
                    // cancel; those lanes are replaced below.
                    t = toFloats ((f - previousF) / difference);
                    const Long2 near = absolute (difference) < simd::Double2 { 0.001, 0.001 };
                    if (anyFirst || anyLane (near))
                    {
                        // In double, well inside a float's last place: no library call on the way.
                        const Float4 midpoint = toFloats (fastmath::detail::tanh2Lanes ((dd + previousDrive) * 0.5));
                        for (int lane = 0; lane < 2; ++lane)
                        {
                            // With no previous drive to compare with, the sample's own tanh is
                            // used. Otherwise a lane that moved less than 0.001 gets the tanh of
                            // the midpoint.
                            if (firstDrive[lane])
                                t[lane] = std::tanh (d[lane]);
                            else if (near[lane] != 0)
                                t[lane] = midpoint[lane];
                        }
                    }
                    previousDrive = dd;
                    previousF = f;
                    // Cleared for both lanes after one sample, as previousDrive and previousF now
                    // hold real values.
                    firstDrive[0] = firstDrive[1] = anyFirst = false;
                }
                else
                {
                    t = tanhs[i];
                }

                // A zero input drives tanh with the bias alone, so taking tanh (bias) off brings
                // silence back to zero.
                Float4 shaped = (Float4) ((Int4) ((t - tanhBias) * norm) & laneMask); // lanes 2 and 3 stay zero
                if constexpr (! noRequantise)
                {
                    const Float4 zero = splat (0.0f), one = splat (1.0f);
                    const Float4 sigma = shaped < zero ? -one : one;
                    // The logarithmic rounding of BITS once more, without dither. At full crunch
                    // there are 18 levels: 0.1 lands on level 11, which expands to about 0.112,
                    // and a share of 0.6 moves the sample to about 0.107.
                    const Float4 k = roundHalfAwayLanes (sigma * log1pOf255Times (shaped) * invLog256 * levels);
                    const Float4 v = k / levels;
                    // Zero for level 0, so small values really round to silence.
                    const Float4 signV = zero < v ? one : (v < zero ? -one : zero);
                    const Float4 magnitude = absolute (k);
                    const Float4 power = powersOf256 (magnitude, levels, powers, powerCount);
                    shaped = (Float4) ((Int4) (shaped + (signV * (power - 1.0f) / 255.0f - shaped) * requantise) & laneMask);
                }

                // A high-pass at 20 Hz that removes the steady offset the uneven, biased curve
                // puts on the signal.
                const Float4 hp = shaped - previousS + dcPole * previousHp;
                previousS = shaped;
                previousHp = hp;
                lowPass += (hp - lowPass) * toneCoefficient;
                // Mixes the high-passed signal with its low-passed version, up to 80 percent at
                // full crunch, and fades the result in over the dry sample.
                y += ((lowPass - hp) * 0.8f * crunchV + hp - y) * crunchWet;

                out[0][i] = y[0];
                if (out[1] != nullptr)
                    out[1][i] = y[1];
            }
        };
        for (int r = 0; r < runs; ++r)
        {
            const int first = runStart[r], end = runStart[r + 1];
            const Controls& c = runControls[r];
            // The same limit as the neutral test in processChannels. The states are set so that
            // CRUNCH starts fresh: the low-pass at the present level, the first drive marked as
            // such.
            if (! (c.crunch > 0.001f))
            {
                for (int i = first; i < end; ++i)
                {
                    out[0][i] = signal[i][0];
                    if (out[1] != nullptr)
                        out[1][i] = signal[i][1];
                }
                previousS = previousHp = splat (0.0f);
                lowPass = signal[end - 1];
                firstDrive[0] = firstDrive[1] = true;
            }
            else if (c.requantise > 0.0f)
            {
                crunchRun (first, end, c, std::false_type {});
            }
            else
            {
                crunchRun (first, end, c, std::true_type {});
            }
        }
        s.previousDrive = previousDrive;
        s.previousF = previousF;
        s.previousS = previousS;
        s.previousHp = previousHp;
        s.lowPass = lowPass;
        s.firstDrive[0] = firstDrive[0];
        s.firstDrive[1] = firstDrive[1];
    }

    levelFollower = follower;
}

template <int alias>
void ConverterStage::runLanesBaseline (Lanes& s, Channel* states, float* left, float* right, int length,
                                       const BlockConstants& b) noexcept
{
    // The choice between these two wrappers is made once per call in processChannels, so the loops
    // inside contain no test for it, apart from the helpers' own.
    runLanes<alias, false> (s, states, left, right, length, b);
}

template <int alias>
GLIMMERKNOLL_TARGET_AVX2 void ConverterStage::runLanesAvx2 (Lanes& s, Channel* states, float* left, float* right, int length,
                                                            const BlockConstants& b) noexcept
{
#if GLIMMERKNOLL_AVX2_PATHS
    runLanes<alias, true> (s, states, left, right, length, b);
#else
    // Where the AVX2 paths aren't built, the name still exists and leads to the baseline, so
    // processChannels needs no conditions.
    runLanesBaseline<alias> (s, states, left, right, length, b);
#endif
}

// Expects one or two channels and at least one sample, which process ensures. It works on the data
// behind work in place.
void ConverterStage::processChannels (Channel* states, float* const* work, int numChannels, int length,
                                      const BlockConstants& b, juce::uint32& sharedSeed) noexcept
{
    // RATE, BITS and CRUNCH all resting at neutral pass every sample through unchanged and draw nothing; only
    // the states that follow the signal need the block's last sample.
    if (! b.useSampler)
    {
        // Rounded up, so a last, incomplete host sample counts: 7 samples at a factor of 2 make 4.
        const int hostLength = (length + (1 << b.factorShift) - 1) >> b.factorShift;
        bool neutral = true;
        for (int j = 0; j < hostLength && neutral; ++j)
        {
            const float rate = rateVector[(size_t) j];
            // Repeats the rules by which RATE, BITS and CRUNCH switch off in updateControls and
            // runLanes. If one of them changes there and not here, this shortcut would skip work
            // that should be heard, or miss its chance.
            neutral = ! (juce::jlimit (0.0f, 1.0f, (b.cap - rate) / (0.08f * b.cap)) > 0.0f)
                   && ! (bitsVector[(size_t) j] < bitsActiveBelow) && ! (crunchVector[(size_t) j] > 0.001f);
        }
        if (neutral)
        {
            // The follower keeps listening, so the hiss has the right level as soon as BITS comes
            // in.
            for (int k = 0; k < length; ++k)
            {
                float peak = std::abs (work[0][k]);
                if (numChannels > 1)
                    peak = std::max (peak, std::abs (work[1][k]));
                levelFollower = std::max (peak, levelFollower * b.followerDecay);
            }

            for (int ch = 0; ch < numChannels; ++ch)
            {
                auto& st = states[ch];
                const float x = work[ch][length - 1];
                // Leaves the states as the full path would with all steps off, so a knob that
                // moves next starts from the present signal level without a jump.
                st.s1 = st.s2 = st.held = st.z = st.holdOld = st.holdNew = st.previousPre = x;
                if (! st.rateIdle)
                {
                    for (auto& section : st.bankA)
                        section.reset();
                    for (auto& section : st.bankB)
                        section.reset();
                    st.rateIdle = true;
                }
                st.preEmphasis = st.deEmphasis = x;
                st.previousS = st.previousHp = 0.0f;
                st.lowPass = x;
                st.firstDrive = true;
            }
            return;
        }
    }

    // The first channel draws all of its numbers before the second: the second starts where the first will end.
    juce::uint64 firstDraws = 0;
    if (numChannels > 1)
    {
        // Counts how many numbers the left channel will draw: those per sample times the samples
        // with BITS on. 1024 such samples at three draws each make 3072.
        const int perSample = (b.ditherScale > 0.0f ? 2 : 0) + (b.hissOn ? 1 : 0);
        const int hostLength = (length + (1 << b.factorShift) - 1) >> b.factorShift;
        juce::uint64 activeSamples = 0;
        if (b.uniformControls)
            activeSamples = bitsVector[0] < bitsActiveBelow ? (juce::uint64) length : 0;
        else for (int j = 0; j < hostLength; ++j)
        {
            const int first = j << b.factorShift;
            // The last host sample may have fewer processed samples than the factor.
            const int count = std::min (length - first, 1 << b.factorShift);
            if (bitsVector[(size_t) j] < bitsActiveBelow)
                activeSamples += (juce::uint64) count;
        }
        firstDraws = activeSamples * (juce::uint64) perSample;
    }

    const bool stereo = numChannels > 1;
    Channel& rightState = states[stereo ? 1 : 0];
    Lanes lanes;
    // The jump moves the seed to the right channel's start in one operation, so both channels can
    // run side by side and still draw what they would one after the other. For one channel both
    // lanes get the same seed and state.
    lanes.load (states[0], rightState, sharedSeed, stereo ? chainRandomJump (firstDraws) (sharedSeed) : sharedSeed, b.alias == 2);
    float* right = stereo ? work[1] : nullptr;
    const bool wide = cpu::avx2();
    if (b.alias == 2)
        wide ? runLanesAvx2<2> (lanes, states, work[0], right, length, b) : runLanesBaseline<2> (lanes, states, work[0], right, length, b);
    else if (b.alias == 1)
        wide ? runLanesAvx2<1> (lanes, states, work[0], right, length, b) : runLanesBaseline<1> (lanes, states, work[0], right, length, b);
    else
        wide ? runLanesAvx2<0> (lanes, states, work[0], right, length, b) : runLanesBaseline<0> (lanes, states, work[0], right, length, b);

    // For one channel lane 1 is dropped here, as it only shadowed lane 0.
    lanes.store (states[0], 0);
    if (stereo)
        lanes.store (states[1], 1);
    // The last channel's final state, which is where drawing for one channel after the other would
    // have ended. The next block goes on from there.
    sharedSeed = lanes.seed[stereo ? 1 : 0];
}
