#pragma once

#include <atomic>

/** The FILTER layer: a stereo low-pass (20 kHz down to 180 Hz) and high-pass (20 Hz up to 5.5 kHz)
    sweep played from the pad triggers. Amounts are smoothed over 25 ms and the layer fades in and out
    over 4 ms; when idle it leaves the audio untouched. Audio thread only, except getFlags. */
class FilterLayer
{
public:
    /** Bits of getFlags. */
    static constexpr int lowPassSounding = 2;
    static constexpr int highPassSounding = 4;

    FilterLayer() noexcept;

    /** Sets the rate (1000 Hz or less counts as 48000) and clears everything. */
    void prepare (double sampleRate) noexcept;

    /** Clears the states, the smoothed amounts and the wet level. */
    void reset() noexcept;

    /** Filters count samples in place; right may be null for a mono bus. The amounts are 0..1
        (low-pass from "mo_water", high-pass from "mo_load"). */
    void process (float* left, float* right, int count, float lowPassAmount, float highPassAmount) noexcept;

    /** Which half sounds (lowPassSounding, highPassSounding); safe to read from any thread. */
    int getFlags() const noexcept { return flags.load (std::memory_order_relaxed); }

private:
    struct ChannelState
    {
        float lowPass1 = 0.0f, lowPass2 = 0.0f;
        float highPass1 = 0.0f, highPass2 = 0.0f;
    };

    void processWith (float* left, float* right, int count, float lowPassAmount, float highPassAmount) noexcept;

    std::atomic<int> flags { 0 };
    double sampleRate = 48000.0;
    double smoothing = 0.0;
    double wetStep = 0.0;
    double lowPassG = 0.0, highPassG = 0.0;
    double designedLowPass = -1.0, designedHighPass = -1.0; // the smoothed amounts lowPassG and highPassG belong to
    float smoothedLowPass = 0.0f, smoothedHighPass = 0.0f, wet = 0.0f;
    ChannelState channels[2];
};
