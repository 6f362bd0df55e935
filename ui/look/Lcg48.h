#pragma once

#include <cstdint>

/** The 48-bit linear congruential generator of the skin, art and look code (multiplier 0x5DEECE66D,
    addend 11). The seed is taken unchanged, so the same seed gives the same sequence everywhere. */
struct Lcg48
{
    explicit Lcg48 (std::int64_t seed) noexcept : state (static_cast<std::uint64_t> (seed)) {}

    /** Advances the state and returns it (48 bits). */
    std::uint64_t step() noexcept
    {
        state = (state * 0x5DEECE66Dull + 11ull) & ((1ull << 48) - 1ull);
        return state;
    }

    /** Advances and returns bits 16..47 of the state divided by 2^32, in 0..1. */
    double nextUnit() noexcept
    {
        return static_cast<double> (static_cast<std::uint32_t> (step() >> 16)) / 4294967296.0;
    }

    /** Advances and returns the top 8 bits of the state. */
    std::uint8_t nextTopByte() noexcept
    {
        return static_cast<std::uint8_t> (step() >> 40);
    }

    std::uint64_t state;
};
