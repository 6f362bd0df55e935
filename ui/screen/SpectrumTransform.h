#pragma once

#include <vector>

/** The magnitudes of the forward discrete Fourier transform of a real block (unscaled: |sum x[n] e^(-2 pi i k n / N)|),
    bins 0 .. N/2 - 1. The block is packed into N/2 complex values, transformed by radix-2 passes whose twiddles
    are laid out per pass, and split into the real spectrum: about a quarter of the work of a general complex
    transform of N. All tables and scratch are made by the constructor; magnitudes() never allocates. */
class SpectrumTransform
{
public:
    /** Blocks of 2^order samples, order 3 or more. */
    explicit SpectrumTransform (int order);

    int size() const noexcept { return blockSize; }

    /** Reads size() samples from `block` and writes size() / 2 magnitudes to `out`, which may be `block`. */
    void magnitudes (const float* block, float* out) noexcept;

private:
    int blockSize = 0, half = 0;
    std::vector<int> reversed;                  // bit-reversed index per packed value
    std::vector<float> passCos, passSin;        // pass of length L: entries L/2 - 1 .. L - 2
    std::vector<float> splitCos, splitSin;      // e^(-2 pi i k / N) for k = 0 .. N/4
    std::vector<float> re, im;
};
