#pragma once

/** GYRO GLIDE's tilt filter: tilting one way sweeps a low-pass from 20 kHz down to 600 Hz, the other
    way a high-pass from 20 Hz up to 1200 Hz; smoothed over 30 ms. Audio thread only. */
class GlideFilter
{
public:
    GlideFilter() noexcept { prepare (48000.0); }

    /** Sets the rate (0 or less counts as 48000) and clears the states. */
    void prepare (double sampleRate) noexcept;

    /** Clears the states and the smoothed tilt. */
    void reset() noexcept;

    /** Filters count samples in place; right may be null. tilt is -1..1 (above 0 low-pass). */
    void process (float* left, float* right, int count, float tilt, bool enabled) noexcept;

    /** The smoothed tilt, -1..1. */
    float currentTilt() const noexcept { return smoothedTilt; }

private:
    void design (float tilt) noexcept;
    void processWith (float* left, float* right, int count, float tilt, bool enabled) noexcept;

    float states[2][2] {};
    double sampleRate = 48000.0;
    double lowPassTop = 20000.0 / 48000.0, highPassBottom = 20.0 / 48000.0; // the sweep's ends over the rate
    float smoothedTilt = 0.0f;
    double preciseTilt = 0.0; // the smoothing's own state; smoothedTilt is its float value
    // The coefficients follow the moving tilt every 16 samples (at once when it changes side).
    float designedTilt = 0.0f;
    bool designed = false;
    int designCountdown = 0;
    float a1 = 1.0f, a2 = 0.0f, a3 = 0.0f;
};
