#include "engine/ConverterStage.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;
constexpr int maxOversamplerLatency = 60;

// BITS quantises below this depth; 15.9, a value the knob can reach, quantises.
constexpr float bitsActiveBelow = 15.95f;

inline float oneMinusExp (double exponent) noexcept
{
    return static_cast<float> (1.0 - std::exp (exponent));
}

const float invLog256 = static_cast<float> (1.0 / std::log (256.0));
}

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

void ConverterStage::Channel::clearCrunch() noexcept
{
    previousDrive = previousF = 0.0;
    firstDrive = true;
    previousS = previousHp = lowPass = 0.0f;
}

void ConverterStage::prepare (double newSampleRate, int maxBlock)
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;
    const int newSubBlockSize = juce::jmax (512, maxBlock);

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
        followerVector.assign ((size_t) subBlockSize * 4, 0.0f);
    }
    else
    {
        std::fill (rateVector.begin(), rateVector.end(), 48000.0f);
        std::fill (bitsVector.begin(), bitsVector.end(), 16.0f);
        std::fill (crunchVector.begin(), crunchVector.end(), 0.0f);
    }

    oversamplerLatency[0] = 0;
    for (int os = 1; os <= 2; ++os)
    {
        auto& oversampler = *oversamplers[(size_t) os];
        oversampler.reset();
        const auto latency = static_cast<int> (std::lround (oversampler.getLatencyInSamples()));
        oversamplerLatency[(size_t) os] = juce::jlimit (0, maxOversamplerLatency, latency);
    }

    rateSmoother.reset (sampleRate, 0.04);
    bitsSmoother.reset (sampleRate, 0.04);
    crunchSmoother.reset (sampleRate, 0.03);
    rateSmoother.setCurrentAndTargetValue (48000.0f);
    bitsSmoother.setCurrentAndTargetValue (16.0f);
    crunchSmoother.setCurrentAndTargetValue (0.0f);

    clearEraStates();
    levelFollower = 0.0f;
}

int ConverterStage::getOversamplerLatency (int os) const noexcept
{
    return oversamplerLatency[(size_t) juce::jlimit (0, 2, os)];
}

void ConverterStage::setOversampling (int os) noexcept
{
    os = juce::jlimit (0, 2, os);
    if (os == oversampling)
        return;
    oversampling = os;
    if (os > 0 && oversamplers[(size_t) os] != nullptr)
        oversamplers[(size_t) os]->reset();
}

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

void ConverterStage::clearEraStates() noexcept
{
    for (auto& channel : channelStates)
    {
        channel.clearRate();
        channel.clearCrunch();
    }
    designRate = -1.0;
    designProcessingRate = -1.0;
}

void ConverterStage::clearOnWake() noexcept
{
    clearEraStates();
    levelFollower = 0.0f;
    for (auto& oversampler : oversamplers)
        if (oversampler != nullptr)
            oversampler->reset();
}

void ConverterStage::updateControls (Controls& c, float rate, float bits, float crunch, double processingRate,
                                     float cap) noexcept
{
    if (rate != c.rate)
    {
        c.rate = rate;
        c.increment = static_cast<double> (rate) / processingRate;
        c.rateAmount = juce::jlimit (0.0f, 1.0f, (cap - rate) / (0.08f * cap));
    }

    if (bits != c.bits)
    {
        c.bits = bits;
        c.bitsActive = bits < bitsActiveBelow;
        c.steps = std::exp2 (bits - 1.0f);
        c.hissBase = 0.09f / c.steps;
        c.muLaw = juce::jlimit (0.0f, 1.0f, (8.0f - bits) * 0.25f);
    }

    if (crunch != c.crunch)
    {
        const float x = crunch;
        c.crunch = x;
        c.drive = 10.0f * x * x + 1.0f;
        c.bias = 0.15f * x;
        c.tanhBias = std::tanh (c.bias);
        c.norm = 1.0f / (3.0f * x * x + 2.0f * x + 1.0f);
        c.requantise = 0.6f * juce::jlimit (0.0f, 1.0f, (x - 0.6f) / 0.4f);
        c.levels = 56.0f - 38.0f * (c.requantise / 0.6f);
        const double f = 18000.0 - 11000.0 * x;
        c.toneCoefficient = oneMinusExp (-twoPi * std::min (0.45 * processingRate, f) / processingRate);
        c.crunchWet = std::min (1.0f, 2.5f * x);
    }
}

void ConverterStage::process (float* const* channels, int numChannels, int numSamples, const Settings& settings,
                              juce::uint32& seed) noexcept
{
    if (numSamples <= 0 || numChannels <= 0 || rateVector.empty())
        return;

    const int c = juce::jmin (2, numChannels);
    const int factor = 1 << oversampling;
    const double processingRate = factor * sampleRate;
    const auto cap = static_cast<float> (std::min (47000.0, 0.999 * sampleRate));
    const float rateTarget = std::min (rateSmoother.getTargetValue(), cap);
    const float preCoefficient = oneMinusExp (-twoPi * std::min (0.45 * sampleRate, 0.47 * rateTarget) / processingRate);
    const float reconCoefficient = oneMinusExp (-twoPi * std::min (0.45 * sampleRate, 0.62 * rateTarget) / processingRate);
    const int alias = juce::jlimit (0, 2, settings.alias);

    if (alias == 2 && (std::abs (rateTarget - designRate) > 0.003 * rateTarget || processingRate != designProcessingRate))
    {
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

    const auto followerDecay = static_cast<float> (std::exp (-1.0 / (0.12 * processingRate)));
    const auto dcPole = static_cast<float> (std::exp (-twoPi * 20.0 / processingRate));
    const float ditherScale = alias == 0 ? 0.0f : (alias == 1 ? 0.35f : 1.0f);

    // The era's console sampler.
    const auto& machine = settings.machine;
    const double r0 = std::max (1000.0, std::min (sampleRate, static_cast<double> (settings.blockRate)));
    const double lo = machine.minRate > 0.0 ? machine.minRate : 4000.0;
    const double hi = std::max (machine.maxRate, machine.minRate);
    const double consoleRate = lo > r0 ? lo : std::min (hi, r0);
    const double samplerStep = std::min (1.0, consoleRate / processingRate);
    const float samplerSmoothing = oneMinusExp (-twoPi * std::min (0.45 * consoleRate, 0.45 * sampleRate) / processingRate);
    const bool useSampler = settings.accurate && machine.samplerOn;
    const bool codecOn = machine.codecOn && ! settings.lowCpu;
    const bool gaussian = ! settings.lowCpu;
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

    auto* oversampler = oversampling > 0 ? oversamplers[(size_t) oversampling].get() : nullptr;

    for (int start = 0; start < numSamples; start += subBlockSize)
    {
        const int length = std::min (subBlockSize, numSamples - start);
        for (int j = 0; j < length; ++j)
        {
            rateVector[(size_t) j] = rateSmoother.getNextValue();
            bitsVector[(size_t) j] = bitsSmoother.getNextValue();
            crunchVector[(size_t) j] = crunchSmoother.getNextValue();
        }

        juce::dsp::AudioBlock<float> hostBlock (channels, static_cast<size_t> (c), static_cast<size_t> (start),
                                                static_cast<size_t> (length));
        float* work[2] = { nullptr, nullptr };
        int workLength = length;
        if (oversampler != nullptr)
        {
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

        // The level follower listens to both channels, so it runs first; then each channel on its own.
        for (int k = 0; k < workLength; ++k)
        {
            float peak = std::abs (work[0][k]);
            if (c > 1)
                peak = std::max (peak, std::abs (work[1][k]));
            levelFollower = std::max (peak, levelFollower * followerDecay);
            followerVector[(size_t) k] = std::min (1.0f, 30.0f * levelFollower);
        }

        processChannels (channelStates.data(), work, c, workLength, block, seed);

        if (oversampler != nullptr)
            oversampler->processSamplesDown (hostBlock);
    }
}

namespace
{
// The generator after count more draws: seed * a^count + c (a^(count-1) + ... + 1), by squaring.
juce::uint32 advanceChainRandom (juce::uint32 seed, juce::uint64 count) noexcept
{
    juce::uint32 multiplier = 1u, increment = 0u;
    juce::uint32 a = 1664525u, c = 1013904223u;
    while (count > 0)
    {
        if ((count & 1u) != 0)
        {
            multiplier *= a;
            increment = increment * a + c;
        }
        c = (a + 1u) * c;
        a *= a;
        count >>= 1;
    }
    return seed * multiplier + increment;
}
}

struct ConverterStage::Lane
{
    // The hot state lives here for the loop: the sample stores cannot alias it.
    Channel* channel;
    float* samples;
    juce::uint32 seed;
    double phase;
    float held, s1, s2, z;
    float holdOld, holdNew, previousPre;
    bool rateIdle;
    std::array<BiquadSection, 4> bankA, bankB;
    float preEmphasis, deEmphasis, hiss;
    double previousDrive, previousF;
    bool firstDrive;
    float previousS, previousHp, lowPass;

    Lane (Channel& st, float* s, juce::uint32 startSeed) noexcept
        : channel (&st), samples (s), seed (startSeed), phase (st.phase), held (st.held), s1 (st.s1), s2 (st.s2), z (st.z),
          holdOld (st.holdOld), holdNew (st.holdNew), previousPre (st.previousPre), rateIdle (st.rateIdle),
          bankA (st.bankA), bankB (st.bankB), preEmphasis (st.preEmphasis), deEmphasis (st.deEmphasis), hiss (st.hiss),
          previousDrive (st.previousDrive), previousF (st.previousF), firstDrive (st.firstDrive),
          previousS (st.previousS), previousHp (st.previousHp), lowPass (st.lowPass)
    {
    }

    void store() const noexcept
    {
        auto& st = *channel;
        st.phase = phase;
        st.held = held;
        st.s1 = s1;
        st.s2 = s2;
        st.z = z;
        st.holdOld = holdOld;
        st.holdNew = holdNew;
        st.previousPre = previousPre;
        st.rateIdle = rateIdle;
        st.bankA = bankA;
        st.bankB = bankB;
        st.preEmphasis = preEmphasis;
        st.deEmphasis = deEmphasis;
        st.hiss = hiss;
        st.previousDrive = previousDrive;
        st.previousF = previousF;
        st.firstDrive = firstDrive;
        st.previousS = previousS;
        st.previousHp = previousHp;
        st.lowPass = lowPass;
    }
};

forcedinline void ConverterStage::processSample (Lane& L, int k, const Controls& c, const BlockConstants& b) noexcept
{
    const int alias = b.alias;
    const float x = L.samples[k];
    float y = x;

    // RATE
    if (b.useSampler)
    {
        y = L.channel->codec.process (x, b.samplerStep, b.samplerSmoothing, b.codecOn, b.codecHalf, b.gaussian);
    }
    else if (c.rateAmount > 0.0f)
    {
        L.rateIdle = false;
        float pre = x;
        if (alias == 1)
        {
            L.s1 += (x - L.s1) * b.preCoefficient;
            L.s2 += (L.s1 - L.s2) * b.preCoefficient;
            pre = x + 0.7f * (L.s2 - x);
        }
        else if (alias == 2)
        {
            for (auto& section : L.bankA)
                pre = section.process (pre);
        }

        L.phase += c.increment;
        float out;
        if (alias == 2)
        {
            if (L.phase >= 1.0)
            {
                L.phase -= 1.0;
                const auto u = static_cast<float> (juce::jlimit (0.0, 1.0, L.phase / std::max (1.0e-6, c.increment)));
                L.holdOld = L.holdNew;
                L.holdNew = pre - (pre - L.previousPre) * u;
            }
            L.previousPre = pre;
            out = L.holdOld + (L.holdNew - L.holdOld) * static_cast<float> (L.phase);
            for (auto& section : L.bankB)
                out = section.process (out);
        }
        else
        {
            if (L.phase >= 1.0)
            {
                L.phase -= 1.0;
                L.held = pre;
            }
            if (alias == 1)
            {
                L.z += (L.held - L.z) * b.reconCoefficient;
                out = L.held + 0.45f * (L.z - L.held);
            }
            else
            {
                out = L.held;
            }
        }
        y = x + (out - x) * c.rateAmount;
    }
    else
    {
        L.s1 = L.s2 = L.held = L.z = L.holdOld = L.holdNew = L.previousPre = x;
        if (! L.rateIdle)
        {
            for (auto& section : L.bankA)
                section.reset();
            for (auto& section : L.bankB)
                section.reset();
            L.rateIdle = true;
        }
    }

    // BITS
    if (c.bitsActive)
    {
        float t = 0.0f;
        if (b.ditherScale > 0.0f)
        {
            const float r1 = stepChainRandom (L.seed);
            const float r2 = stepChainRandom (L.seed);
            t = (r1 - r2) * 0.5f * b.ditherScale;
        }
        const float v = y - 0.45f * L.preEmphasis;
        L.preEmphasis = y;
        const float steps = c.steps;
        float q = roundHalfAway (v * steps + t) / steps;
        if (c.muLaw > 0.0f)
        {
            const float sign = v < 0.0f ? -1.0f : 1.0f;
            const float compressed = std::log1p (255.0f * std::min (1.0f, std::abs (v))) * invLog256;
            const float level = std::max (0.0f, roundHalfAway (compressed * steps + t) / steps);
            q += (sign * (std::pow (256.0f, level) - 1.0f) / 255.0f - q) * c.muLaw;
        }
        y = q + 0.45f * L.deEmphasis;
        L.deEmphasis = y;
        if (b.hissOn)
        {
            L.hiss += (stepChainRandom (L.seed) - L.hiss) * 0.3f;
            y += L.hiss * followerVector[(size_t) k] * c.hissBase;
        }
    }
    else
    {
        L.preEmphasis = L.deEmphasis = y;
    }

    // CRUNCH
    const float crunch = c.crunch;
    if (crunch > 0.001f)
    {
        const float d = y * c.drive + c.bias;
        float t;
        if (alias == 2)
        {
            const double dd = d;
            const double f = logCoshAntiderivative (dd);
            if (L.firstDrive)
                t = std::tanh (d);
            else if (std::abs (dd - L.previousDrive) < 0.001)
                t = static_cast<float> (std::tanh ((dd + L.previousDrive) * 0.5));
            else
                t = static_cast<float> ((f - L.previousF) / (dd - L.previousDrive));
            L.previousDrive = dd;
            L.previousF = f;
            L.firstDrive = false;
        }
        else
        {
            t = std::tanh (d);
        }

        float s = (t - c.tanhBias) * c.norm;
        if (c.requantise > 0.0f)
        {
            const float sigma = s < 0.0f ? -1.0f : 1.0f;
            const float n = c.levels;
            const float v = roundHalfAway (sigma * std::log1p (255.0f * std::min (1.0f, std::abs (s))) * invLog256 * n) / n;
            const float signV = v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
            s += (signV * (std::pow (256.0f, std::abs (v)) - 1.0f) / 255.0f - s) * c.requantise;
        }

        const float hp = s - L.previousS + b.dcPole * L.previousHp;
        L.previousS = s;
        L.previousHp = hp;
        L.lowPass += (hp - L.lowPass) * c.toneCoefficient;
        y += ((L.lowPass - hp) * 0.8f * crunch + hp - y) * c.crunchWet;
    }
    else
    {
        L.previousS = L.previousHp = 0.0f;
        L.lowPass = y;
        L.firstDrive = true;
    }

    L.samples[k] = y;
}

void ConverterStage::processChannels (Channel* states, float* const* work, int numChannels, int length,
                                      const BlockConstants& b, juce::uint32& sharedSeed) noexcept
{
    // RATE, BITS and CRUNCH all resting at neutral pass every sample through unchanged and draw nothing; only
    // the states that follow the signal need the block's last sample.
    if (! b.useSampler)
    {
        const int hostLength = (length + (1 << b.factorShift) - 1) >> b.factorShift;
        bool neutral = true;
        for (int j = 0; j < hostLength && neutral; ++j)
        {
            const float rate = rateVector[(size_t) j];
            neutral = ! (juce::jlimit (0.0f, 1.0f, (b.cap - rate) / (0.08f * b.cap)) > 0.0f)
                   && ! (bitsVector[(size_t) j] < bitsActiveBelow) && ! (crunchVector[(size_t) j] > 0.001f);
        }
        if (neutral)
        {
            for (int ch = 0; ch < numChannels; ++ch)
            {
                auto& st = states[ch];
                const float x = work[ch][length - 1];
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
        const int perSample = (b.ditherScale > 0.0f ? 2 : 0) + (b.hissOn ? 1 : 0);
        const int hostLength = (length + (1 << b.factorShift) - 1) >> b.factorShift;
        juce::uint64 activeSamples = 0;
        for (int j = 0; j < hostLength; ++j)
        {
            const int first = j << b.factorShift;
            const int count = std::min (length - first, 1 << b.factorShift);
            if (bitsVector[(size_t) j] < bitsActiveBelow)
                activeSamples += (juce::uint64) count;
        }
        firstDraws = activeSamples * (juce::uint64) perSample;
    }

    Lane left (states[0], work[0], sharedSeed);
    Controls controls;
    const int factorMask = (1 << b.factorShift) - 1;

    if (numChannels > 1)
    {
        Lane right (states[1], work[1], advanceChainRandom (sharedSeed, firstDraws));
        for (int k = 0; k < length; ++k)
        {
            if ((k & factorMask) == 0)
            {
                const auto j = static_cast<size_t> (k >> b.factorShift);
                updateControls (controls, rateVector[j], bitsVector[j], crunchVector[j], b.processingRate, b.cap);
            }
            processSample (left, k, controls, b);
            processSample (right, k, controls, b);
        }
        sharedSeed = right.seed;
        left.store();
        right.store();
        return;
    }

    for (int k = 0; k < length; ++k)
    {
        if ((k & factorMask) == 0)
        {
            const auto j = static_cast<size_t> (k >> b.factorShift);
            updateControls (controls, rateVector[j], bitsVector[j], crunchVector[j], b.processingRate, b.cap);
        }
        processSample (left, k, controls, b);
    }
    sharedSeed = left.seed;
    left.store();
}
