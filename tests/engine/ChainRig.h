/*
 * Drives a NewProjectAudioProcessor as a host would and measures what comes out. ChainRig prepares
 * the processor on construction; run() cuts a signal function into blocks, sends each through
 * processBlock and joins the results into one buffer, which the free functions at the end then
 * analyse. The processor keeps its state between runs while the signal's sample index restarts at
 * 0, so a test that continues a signal adds its own offset. After changing the rate or block size
 * in opts, call prepare() so the processor learns of it.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ParameterIds.h"
#include "engine/PluginProcessor.h"

// The chain's test rig: a prepared processor with every parameter at its default, a way to set parameters, feed a
// signal through processBlock in blocks, and measure the result.
namespace chaintest
{
constexpr double pi = juce::MathConstants<double>::pi;

/** A host play head with a fixed tempo that either plays from a position or stands. */
struct TestPlayHead : juce::AudioPlayHead
{
    double bpm = 120.0;
    double ppq = 0.0;
    bool playing = false;
    double sampleRate = 48000.0;

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setPpqPosition (ppq);
        info.setIsPlaying (playing);
        return info;
    }

    // Moves the position by the beats that numSamples last: 24000 samples at 48 kHz and 120 bpm
    // are 0.5 s, so ppq grows by 1.0. While standing, ppq keeps its value.
    void advance (int numSamples) { if (playing) ppq += numSamples / sampleRate * bpm / 60.0; }
};

struct RigOptions
{
    double sampleRate = 48000.0;
    int blockSize = 512;
    int channels = 2;
    bool standalone = false;
};

class ChainRig
{
public:
    explicit ChainRig (RigOptions options = {}) : opts (options)
    {
        // JUCE reads this type inside the AudioProcessor constructor, so it must be set before the
        // processor is made and put back afterwards, or the next processor would inherit it.
        if (opts.standalone)
            juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
        processor = std::make_unique<NewProjectAudioProcessor>();
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

        processor->setPlayConfigDetails (opts.channels, opts.channels, opts.sampleRate, opts.blockSize);
        resetParameters();
        prepare();
    }

    virtual ~ChainRig() { processor->releaseResources(); }

    void prepare() { processor->prepareToPlay (opts.sampleRate, opts.blockSize); }

    /** Every parameter at its default value. */
    void resetParameters()
    {
        // getDefaultValue() is already normalised to 0..1, as setValueNotifyingHost expects, so no
        // conversion is needed here.
        for (auto* p : processor->getParameters())
            p->setValueNotifyingHost (p->getDefaultValue());
    }

    /** "Neutral wet": the effect fully wet with no colour of its own beyond the always-on TONE filter. */
    void neutralWet()
    {
        resetParameters();
        set (qsParamId::autoGain, 0.0f);
    }

    // Takes the value in the parameter's own units (Hz, bits, a choice index). An unknown id fails
    // the test and returns from here only; the calling test carries on.
    void set (const juce::String& id, float realValue)
    {
        auto* p = processor->parameters.getParameter (id);
        ASSERT_NE (p, nullptr) << id;
        p->setValueNotifyingHost (p->convertTo0to1 (realValue));
    }

    float get (const juce::String& id) const { return processor->parameters.getRawParameterValue (id)->load(); }

    /** Feeds numSamples of signal (channel, sample index from the start of this run) in blocks and returns what
        came out. blockSizes cycles; empty means the prepared block size. */
    juce::AudioBuffer<float> run (const std::function<float (int, juce::int64)>& signal, juce::int64 numSamples,
                                  const std::vector<int>& blockSizes = {},
                                  const std::function<void (juce::int64)>& beforeBlock = {})
    {
        const int channels = opts.channels;
        juce::AudioBuffer<float> out (channels, static_cast<int> (numSamples));
        const int largest = blockSizes.empty() ? opts.blockSize : *std::max_element (blockSizes.begin(), blockSizes.end());
        juce::AudioBuffer<float> block (bufferChannels(), largest);
        juce::MidiBuffer midi;
        juce::int64 done = 0;
        size_t next = 0;
        while (done < numSamples)
        {
            // With sizes 7, 200, 33 the blocks run 7, 200, 33, 7 and so on. The last one is cut to
            // what remains: 48000 samples in blocks of 512 end with one of 384.
            int size = blockSizes.empty() ? opts.blockSize : blockSizes[next++ % blockSizes.size()];
            size = static_cast<int> (std::min<juce::int64> (size, numSamples - done));
            // Runs before the signal is read, with the index of the block's first sample, so a
            // parameter changed here already applies to this block.
            if (beforeBlock)
                beforeBlock (done);
            // The last argument keeps the memory allocated for the largest block. Clearing matters
            // for channels beyond opts.channels, which would otherwise still hold the previous
            // block's output.
            block.setSize (bufferChannels(), size, false, false, true);
            block.clear();
            for (int ch = 0; ch < channels; ++ch)
                for (int i = 0; i < size; ++i)
                    block.setSample (ch, i, signal (ch, done + i));
            fillExtraChannels (block, done);
            processor->processBlock (block, midi);
            for (int ch = 0; ch < channels; ++ch)
                out.copyFrom (ch, static_cast<int> (done), block, ch, 0, size);
            // Advancing after processBlock lets the processor see the position of the block's
            // first sample; once run() returns, ppq stands at the end of the last block.
            if (playHead != nullptr)
                playHead->advance (size);
            done += size;
        }
        return out;
    }

    /** Silence through the chain, e.g. to let smoothers settle. */
    void settle (double seconds)
    {
        run ([] (int, juce::int64) { return 0.0f; }, static_cast<juce::int64> (seconds * opts.sampleRate));
    }

    // The head is not owned and must outlive its use by the processor. Its sample rate is copied
    // once, so call this again after changing opts.sampleRate.
    void usePlayHead (TestPlayHead& head)
    {
        head.sampleRate = opts.sampleRate;
        playHead = &head;
        processor->setPlayHead (&head);
    }

    // Hooks for derived rigs with more input than the main channels. The count must be at least
    // opts.channels, since run() writes and reads that many.
    virtual int bufferChannels() const { return opts.channels; }
    virtual void fillExtraChannels (juce::AudioBuffer<float>&, juce::int64) {}

    RigOptions opts;
    std::unique_ptr<NewProjectAudioProcessor> processor;
    TestPlayHead* playHead = nullptr;
};

//==============================================================================
// Signals and measurements.

inline std::function<float (int, juce::int64)> sine (double frequency, double amplitude, double sampleRate)
{
    return [=] (int, juce::int64 i) { return static_cast<float> (amplitude * std::sin (2.0 * pi * frequency * i / sampleRate)); };
}

/** Amplitude of the component at frequency in samples [start, start + length) of a channel (least squares). */
inline double toneAmplitude (const juce::AudioBuffer<float>& b, int ch, int start, int length, double frequency,
                             double sampleRate)
{
    // Sums for fitting a * sin + bb * cos. Fitting both makes the result independent of phase: 0.5
    // * sin (w + 0.3) still gives 0.5. Whole cycles in the window keep other tones from leaking
    // in.
    double ss = 0, sc = 0, cc = 0, xs = 0, xc = 0;
    for (int i = start; i < start + length; ++i)
    {
        const double w = 2.0 * pi * frequency * i / sampleRate;
        const double s = std::sin (w), c = std::cos (w);
        const double x = b.getSample (ch, i);
        ss += s * s; sc += s * c; cc += c * c; xs += x * s; xc += x * c;
    }
    // Nears zero at 0 Hz and at Nyquist, where the sine column vanishes, so the frequency must lie
    // strictly between them.
    const double det = ss * cc - sc * sc;
    const double a = (xs * cc - xc * sc) / det;
    const double bb = (xc * ss - xs * sc) / det;
    return std::sqrt (a * a + bb * bb);
}

/** RMS of what is left after the best-fitting sine (and offset) at frequency is removed. */
inline double residualRms (const juce::AudioBuffer<float>& b, int ch, int start, int length, double frequency,
                           double sampleRate)
{
    // Solve the 3x3 least-squares system for sin, cos and offset.
    double m[3][3] {}, v[3] {};
    for (int i = start; i < start + length; ++i)
    {
        const double w = 2.0 * pi * frequency * i / sampleRate;
        const double basis[3] = { std::sin (w), std::cos (w), 1.0 };
        const double x = b.getSample (ch, i);
        for (int r = 0; r < 3; ++r)
        {
            v[r] += basis[r] * x;
            for (int c = 0; c < 3; ++c)
                m[r][c] += basis[r] * basis[c];
        }
    }
    // Elimination without row swaps: the matrix is symmetric and, for a frequency between 0 and
    // Nyquist and enough samples, positive definite, so the pivots stay above zero.
    for (int col = 0; col < 3; ++col)
        for (int r = col + 1; r < 3; ++r)
        {
            const double f = m[r][col] / m[col][col];
            for (int c = col; c < 3; ++c)
                m[r][c] -= f * m[col][c];
            v[r] -= f * v[col];
        }
    double coef[3] {};
    // Back substitution starts at the offset, the only unknown left in the last row.
    for (int r = 2; r >= 0; --r)
    {
        double sum = v[r];
        for (int c = r + 1; c < 3; ++c)
            sum -= m[r][c] * coef[c];
        coef[r] = sum / m[r][r];
    }
    double e = 0.0;
    for (int i = start; i < start + length; ++i)
    {
        const double w = 2.0 * pi * frequency * i / sampleRate;
        const double fit = coef[0] * std::sin (w) + coef[1] * std::cos (w) + coef[2];
        const double d = b.getSample (ch, i) - fit;
        e += d * d;
    }
    return std::sqrt (e / length);
}

// The floor turns an amplitude of 0 into -600 dB instead of minus infinity, so differences and
// comparisons stay finite.
inline double toDb (double amplitude) { return 20.0 * std::log10 (std::max (amplitude, 1.0e-30)); }

// Largest magnitude over all channels; a negative length means from start to the end of the
// buffer.
inline float peakOf (const juce::AudioBuffer<float>& b, int start = 0, int length = -1)
{
    if (length < 0)
        length = b.getNumSamples() - start;
    float peak = 0.0f;
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        peak = std::max (peak, b.getMagnitude (ch, start, length));
    return peak;
}

inline bool allFinite (const float* samples, int count)
{
    for (int i = 0; i < count; ++i)
        if (! std::isfinite (samples[i]))
            return false;
    return true;
}

inline bool allFinite (const juce::AudioBuffer<float>& b)
{
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        if (! allFinite (b.getReadPointer (ch), b.getNumSamples()))
            return false;
    return true;
}
}
