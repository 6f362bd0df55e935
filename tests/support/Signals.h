#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** Test signals and measurements on them. Levels are in dBFS: a sine of amplitude 1 reads 0 dB. */
namespace signals
{
using Samples = std::vector<float>;

Samples sine (double frequencyHz, double sampleRate, int numSamples, float amplitude = 1.0f);
Samples square (double frequencyHz, double sampleRate, int numSamples, float amplitude = 1.0f);
Samples noise (int numSamples, float amplitude, juce::int64 seed = 1); // uniform white within +-amplitude
Samples impulse (int numSamples, float amplitude = 1.0f, int position = 0);
Samples step (int numSamples, float amplitude = 1.0f, int position = 0);

/** 20 log10 of a linear amplitude; -400 dB for 0. */
double toDb (double linear);

/** Measurements over count samples from start (count < 0: to the end). */
double peak (const Samples& x, int start = 0, int count = -1);
double peakDb (const Samples& x, int start = 0, int count = -1);
double rms (const Samples& x, int start = 0, int count = -1);
double rmsDb (const Samples& x, int start = 0, int count = -1);

/** Amplitude of the component at a known frequency (least-squares fit of a sine and a cosine), in dB. */
double toneLevelDb (const Samples& x, double frequencyHz, double sampleRate, int start = 0, int count = -1);

/** Hann-windowed magnitude spectrum of 2^fftOrder samples from start, in dB (a full-scale sine peaks
    near 0 dB); bin k is k * sampleRate / 2^fftOrder Hz. */
std::vector<double> magnitudeSpectrumDb (const Samples& x, int fftOrder, int start = 0);

/** Frequency of the strongest spectral peak between minHz and maxHz, refined between bins. */
double spectralPeakHz (const Samples& x, double sampleRate, int fftOrder, int start = 0,
                       double minHz = 0.0, double maxHz = 1.0e9);

/** Largest |x[n] - x[n - 1]| over the range: a click shows as a jump far above a smooth signal's slope. */
double largestJump (const Samples& x, int start = 0, int count = -1);

/** True when no sample is NaN or infinite. */
bool allFinite (const Samples& x);
}
