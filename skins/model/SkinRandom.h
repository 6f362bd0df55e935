#pragma once

#include <cstdint>

/** The 48-bit linear congruential generator of drand48 (multiplier 0x5DEECE66D, addend 11, modulus 2^48),
    read the way juce::Random reads it. Every draw of the skin model, the art and the look that must repeat
    goes through this one class, so the same seed gives the same sequence on every machine. */
class SkinRandom
{
public:
    /** Starts from the given state (its low 48 bits). */
    explicit SkinRandom (std::uint64_t rawState = 0) noexcept : state (rawState & stateMask) {}

    /** State = (multiplier x seed + offset) mod 2^48, the 32-bit seed sign-extended first. */
    static SkinRandom seeded (std::int32_t seed, std::uint64_t multiplier, std::uint64_t offset) noexcept
    {
        const auto extended = static_cast<std::uint64_t> (static_cast<std::int64_t> (seed));
        return SkinRandom (multiplier * extended + offset);
    }

    /** One step, then bits 16..47 of the new state. */
    std::uint32_t next32() noexcept
    {
        state = (state * 0x5DEECE66Dull + 11ull) & stateMask;
        return static_cast<std::uint32_t> (state >> 16);
    }

    /** A value 0..n-1 from one step (0 when n is not positive). */
    int nextInt (int n) noexcept
    {
        const auto value = next32();
        return n > 0 ? static_cast<int> ((static_cast<std::uint64_t> (value) * static_cast<std::uint64_t> (n)) >> 32) : 0;
    }

    /** A value 0..0.99999988 from one step; the conversion to float can round up to 1, which is capped. */
    float nextFloat() noexcept
    {
        const auto value = static_cast<float> (next32()) * (1.0f / 4294967296.0f);
        return value < 0.99999988f ? value : 0.99999988f;
    }

    static constexpr std::uint64_t stateMask = (1ull << 48) - 1ull;

    std::uint64_t state;
};

/** This thread's own generator for draws that should differ from run to run (rolls, new profile seeds, the
    random branches of the description search). Seeded once per thread from a randomly seeded juce::Random;
    never shared between threads, so no two threads step one state. */
SkinRandom& skinSystemRandom();
