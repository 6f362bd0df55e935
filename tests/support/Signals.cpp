/*
 * Builds repeatable test signals as float buffers and measures levels, tones, spectra and jumps in
 * them. Measurements that take a start and a count clamp both through rangeOf, so a range reaching
 * past the buffer is shortened instead of read out of bounds. Every dB result passes through toDb,
 * which turns silence into -400 instead of minus infinity. spectralPeakHz works on the output of
 * magnitudeSpectrumDb, and nothing is kept between calls.
 */
#include "support/Signals.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>

namespace signals
{
namespace
{
struct Range
{
    int begin;
    int end;
};

// The end is counted from the clamped start: with 100 samples, start 90 and count 20 give 90 to
// 100, while start -5 and count 10 give 0 to 10. The end is exclusive and never lies before the
// begin.
Range rangeOf (const Samples& x, int start, int count)
{
    const int size = static_cast<int> (x.size());
    const int b = juce::jlimit (0, size, start);
    const int e = count < 0 ? size : juce::jlimit (b, size, b + count);
    return { b, e };
}
}

Samples sine (double frequencyHz, double sampleRate, int numSamples, float amplitude)
{
    Samples s ((size_t) std::max (0, numSamples));
    const double w = juce::MathConstants<double>::twoPi * frequencyHz / sampleRate;
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * static_cast<float> (std::sin (w * static_cast<double> (i)));
    return s;
}

Samples square (double frequencyHz, double sampleRate, int numSamples, float amplitude)
{
    Samples s ((size_t) std::max (0, numSamples));
    for (size_t i = 0; i < s.size(); ++i)
    {
        // The phase comes from the index, not a running sum, so rounding does not build up. At
        // 1000 Hz and 8000 Hz sampling, sample 3 is at 0.375 cycles (positive) and sample 4 at 0.5
        // (negative).
        const double cycles = static_cast<double> (i) * frequencyHz / sampleRate;
        s[i] = cycles - std::floor (cycles) < 0.5 ? amplitude : -amplitude;
    }
    return s;
}

Samples noise (int numSamples, float amplitude, juce::int64 seed)
{
    juce::Random random (seed);
    Samples s ((size_t) std::max (0, numSamples));
    for (auto& v : s)
        v = amplitude * (2.0f * random.nextFloat() - 1.0f);
    return s;
}

Samples impulse (int numSamples, float amplitude, int position)
{
    Samples s ((size_t) std::max (0, numSamples), 0.0f);
    if (position >= 0 && position < numSamples)
        s[(size_t) position] = amplitude;
    return s;
}

Samples step (int numSamples, float amplitude, int position)
{
    Samples s ((size_t) std::max (0, numSamples), 0.0f);
    for (int i = std::max (0, position); i < numSamples; ++i)
        s[(size_t) i] = amplitude;
    return s;
}

double toDb (double linear)
{
    // The test also sends negative values and NaN to -400.
    return linear > 0.0 ? 20.0 * std::log10 (linear) : -400.0;
}

double peak (const Samples& x, int start, int count)
{
    const auto r = rangeOf (x, start, count);
    double p = 0.0;
    for (int i = r.begin; i < r.end; ++i)
        p = std::max (p, static_cast<double> (std::abs (x[(size_t) i])));
    return p;
}

double peakDb (const Samples& x, int start, int count)
{
    return toDb (peak (x, start, count));
}

double rms (const Samples& x, int start, int count)
{
    const auto r = rangeOf (x, start, count);
    // An empty range would divide by zero below.
    if (r.end <= r.begin)
        return 0.0;
    double sum = 0.0;
    for (int i = r.begin; i < r.end; ++i)
        sum += static_cast<double> (x[(size_t) i]) * x[(size_t) i];
    return std::sqrt (sum / (r.end - r.begin));
}

double rmsDb (const Samples& x, int start, int count)
{
    // The plain RMS is converted: a sine of amplitude 1 over whole periods reads about -3 dB here,
    // but 0 dB in peakDb.
    return toDb (rms (x, start, count));
}

// Solves the 2x2 normal equations for a sine and b cosine. The cross term sc keeps the fit right
// when the range does not hold whole periods, and the root of a² + b² makes the result independent
// of phase.
double toneLevelDb (const Samples& x, double frequencyHz, double sampleRate, int start, int count)
{
    const auto r = rangeOf (x, start, count);
    const double w = juce::MathConstants<double>::twoPi * frequencyHz / sampleRate;
    double ss = 0.0, cc = 0.0, sc = 0.0, xs = 0.0, xc = 0.0;
    for (int i = r.begin; i < r.end; ++i)
    {
        const double s = std::sin (w * i), c = std::cos (w * i), v = x[(size_t) i];
        ss += s * s;
        cc += c * c;
        sc += s * c;
        xs += v * s;
        xc += v * c;
    }
    const double det = ss * cc - sc * sc;
    // The two equations are not independent for an empty range, a single sample or a frequency of
    // 0, where the sine is zero throughout.
    if (std::abs (det) < 1.0e-12)
        return -400.0;
    const double a = (xs * cc - xc * sc) / det;
    const double b = (xc * ss - xs * sc) / det;
    return toDb (std::sqrt (a * a + b * b));
}

std::vector<double> magnitudeSpectrumDb (const Samples& x, int fftOrder, int start)
{
    const int size = 1 << fftOrder;
    juce::dsp::FFT fft (fftOrder);
    // JUCE's transform works in place and needs room for twice the transform size.
    std::vector<float> data ((size_t) (2 * size), 0.0f);
    double windowSum = 0.0;
    for (int i = 0; i < size; ++i)
    {
        const double w = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * i / size);
        windowSum += w;
        const int j = start + i;
        if (j >= 0 && j < static_cast<int> (x.size()))
            data[(size_t) i] = static_cast<float> (x[(size_t) j] * w);
    }
    fft.performFrequencyOnlyForwardTransform (data.data());

    std::vector<double> db ((size_t) (size / 2 + 1));
    // A sine of amplitude 1 centred on a bin gives half the window's sum, hence the factor 2. Bin
    // 0 has no mirrored half, so a constant 1 reads about +6 dB there.
    for (size_t k = 0; k < db.size(); ++k)
        db[k] = toDb (2.0 * data[k] / windowSum);
    return db;
}

double spectralPeakHz (const Samples& x, double sampleRate, int fftOrder, int start, double minHz, double maxHz)
{
    const auto db = magnitudeSpectrumDb (x, fftOrder, start);
    const double binHz = sampleRate / (1 << fftOrder);
    // The first and last bins are left out because the refinement reads a neighbour on each side.
    const int first = std::max (1, static_cast<int> (std::ceil (minHz / binHz)));
    const int last = std::min (static_cast<int> (db.size()) - 2, static_cast<int> (maxHz / binHz));
    int best = first;
    for (int k = first; k <= last; ++k)
        if (db[(size_t) k] > db[(size_t) best])
            best = k;

    // Parabolic refinement on the dB values of the peak bin and its neighbours.
    const double a = db[(size_t) best - 1], b = db[(size_t) best], c = db[(size_t) best + 1];
    // With a = -6, b = 0 and c = -2 the denominator is -8 and the offset 0.25 bin, towards the
    // louder neighbour. Three values on a line have no vertex and keep the bin's centre.
    const double denominator = a - 2.0 * b + c;
    const double offset = std::abs (denominator) > 1.0e-12 ? 0.5 * (a - c) / denominator : 0.0;
    return (best + juce::jlimit (-0.5, 0.5, offset)) * binHz;
}

double largestJump (const Samples& x, int start, int count)
{
    const auto r = rangeOf (x, start, count);
    double jump = 0.0;
    // The step into the range's first sample counts too, so a click exactly at start is found;
    // only sample 0 has no predecessor.
    for (int i = std::max (1, r.begin); i < r.end; ++i)
        jump = std::max (jump, static_cast<double> (std::abs (x[(size_t) i] - x[(size_t) i - 1])));
    return jump;
}

bool allFinite (const Samples& x)
{
    return std::all_of (x.begin(), x.end(), [] (float v) { return std::isfinite (v); });
}
}
