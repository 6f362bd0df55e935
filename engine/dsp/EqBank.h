#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

#include "engine/dsp/CpuFeatures.h"

/** One trapezoidal (zero-delay-feedback) state-variable section: y = m0 * x + m1 * bp + m2 * lp. */
struct EqBandCoefficients
{
    double a1 = 1.0, a2 = 0.0, a3 = 0.0;
    double m0 = 1.0, m1 = 0.0, m2 = 0.0;
    double g = 0.0, k = 0.0;
};

/** A section's step with each of its two states and its input entering through one product:
    ic1' = s11 ic1 + s12 ic2 + u1 x, ic2' = s21 ic1 + s22 ic2 + u2 x, y = c1 ic1 + c2 ic2 + d x.
    The same filter as the coefficients it is made from, with a much shorter chain from one sample to the next. */
struct EqBandStep
{
    double s11 = 1.0, s12 = 0.0, u1 = 0.0;
    double s21 = 0.0, s22 = 1.0, u2 = 0.0;
    double c1 = 0.0, c2 = 0.0, d = 1.0;
};

/** The step form of a designed section. */
EqBandStep eqBandStep (const EqBandCoefficients& c) noexcept;

/** Band types of designEqBand. */
enum EqBandType : int
{
    eqLowShelf = 0,
    eqPeak = 1,
    eqHighShelf = 2
};

/** Designs one EQ band (type 0 low shelf, 1 peak, 2 high shelf; Hz, dB, Q). Pure: the EQ curve view
    calls it on the message thread. The frequency is kept within 10 Hz .. 0.49 * sampleRate. */
EqBandCoefficients designEqBand (int type, double sampleRate, double frequency, double gainDb, double q) noexcept;

/** Frequency (Hz) and Q of a band after prepare. */
struct EqBandDefault
{
    float frequency;
    float q;
};

/** The six bands' starting points; every band starts at 0 dB. */
inline constexpr std::array<EqBandDefault, 6> eqBandDefaults { {
    { 80.0f, 0.71f }, { 200.0f, 1.0f }, { 600.0f, 1.0f }, { 2000.0f, 1.0f }, { 5000.0f, 1.0f }, { 12000.0f, 0.71f } } };

/** The stereo six-band EQ: band 0 a low shelf, bands 1-4 peaks, band 5 a high shelf.
    Frequency, gain and Q ramp over 30 ms; coefficients are renewed every 16 samples; a band under
    0.001 dB is bypassed and costs nothing. Audio thread only. */
class EqBank
{
public:
    static constexpr int numBands = 6;

    EqBank() noexcept;

    /** Every band back to its default (0 dB), states cleared; ramps of floor(0.03 * sampleRate) steps. */
    void prepare (double sampleRate) noexcept;

    /** Clears the filter states and lets every ramp land on its target. */
    void reset() noexcept;

    /** Sets a band's targets (Hz 20..20000, dB -18..18, Q 0.3..8; values are clamped). */
    void setBand (int band, float frequency, float gainDb, float q) noexcept;

    /** True while any band's gain, current or target, is above 0.001 dB in magnitude. */
    bool isActive() const noexcept;

    /** Advances the ramps by 16 samples and redesigns the bands that sound. */
    void updateCoefficients() noexcept;

    /** Filters one stereo sample in place. */
    void process (float& left, float& right) noexcept;

    /** Filters count stereo samples in place; the same as count calls of the one-sample version. */
    void process (float* left, float* right, int count) noexcept;

private:
    void processRun (float* left, float* right, int count) noexcept;
    GLIMMERKNOLL_TARGET_AVX2 void processPaired (float* left, float* right, int count) noexcept;

    struct Band
    {
        double ic1[2] {};
        double ic2[2] {};
        EqBandCoefficients coefficients;
        EqBandStep step;
        float designedFrequency = -1.0f, designedGainDb = 0.0f, designedQ = -1.0f; // what coefficients hold
        bool bypassed = true;
    };

    std::array<Band, numBands> bands;
    std::array<juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative>, numBands> frequencies;
    std::array<juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>, numBands> gains;
    std::array<juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>, numBands> qs;
    // Each band's last setBand arguments (NaN after prepare): the same three again change no target.
    std::array<std::array<float, 3>, numBands> lastBandArguments {};
    double sampleRate = 48000.0;
    int updateCountdown = 0;
};
