#pragma once

#include <array>

/** One second-order section in transposed direct form II with normalised coefficients (a0 = 1).
    Float coefficients and state; the converter's anti-alias banks and the glide crossover use it. */
struct BiquadSection
{
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float z1 = 0.0f, z2 = 0.0f;

    /** Filters one sample. */
    float process (float x) noexcept
    {
        const float y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }

    /** Clears the state; the coefficients stay. */
    void reset() noexcept { z1 = z2 = 0.0f; }
};

/** Q of the four sections that make an 8th-order Butterworth low-pass, lowest first. */
inline constexpr std::array<double, 4> butterworthQ8 { 0.5098, 0.60134, 0.89998, 2.56292 };

/** Writes low-pass coefficients (Hz, Q) into the section; its state is left alone.
    The frequency is kept within 5 Hz .. 0.49 * sampleRate. */
void designLowPass (BiquadSection& section, double sampleRate, double frequency, double q) noexcept;

/** The high-pass twin of designLowPass, with the same limits; a low-pass and a high-pass pair of
    Q 0.7071 at one frequency sum to an all-pass (the glide shifter's bass split). */
void designHighPass (BiquadSection& section, double sampleRate, double frequency, double q) noexcept;
