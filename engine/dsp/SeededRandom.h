#pragma once

#include <cstdint>

// The program's two seeded generators. Every draw that must repeat (the signal chain's noise and dither, the radio,
// the skins, the art, the look, the motion) steps one of these, so the same seed gives the same sequence on every
// machine.

//==============================================================================
// The 32-bit linear congruential generator of the signal chain (multiplier 1664525, increment 1013904223,
// modulus 2^32).
constexpr std::uint32_t chainRandomMultiplier = 1664525u, chainRandomIncrement = 1013904223u;

/** The chain generator's state after one step. */
constexpr std::uint32_t nextChainRandom (std::uint32_t seed) noexcept
{
    return seed * chainRandomMultiplier + chainRandomIncrement;
}

/** Several steps of the chain generator in one: seed * multiplier + increment. */
struct ChainRandomJump
{
    std::uint32_t multiplier = 1u, increment = 0u;

    constexpr std::uint32_t operator() (std::uint32_t seed) const noexcept { return seed * multiplier + increment; }
};

/** The jump of count steps: a^count and c (a^(count-1) + ... + 1), by squaring. */
constexpr ChainRandomJump chainRandomJump (std::uint64_t count) noexcept
{
    ChainRandomJump jump;
    std::uint32_t a = chainRandomMultiplier, c = chainRandomIncrement;
    while (count > 0)
    {
        if ((count & 1u) != 0)
        {
            jump.multiplier *= a;
            jump.increment = jump.increment * a + c;
        }
        c = (a + 1u) * c;
        a *= a;
        count >>= 1;
    }
    return jump;
}

/** A state of the chain generator as a value in -1..1 (below 1): the state as a signed integer * 2^-31. */
inline float chainRandomValue (std::uint32_t seed) noexcept
{
    return static_cast<float> (static_cast<std::int32_t> (seed)) * (1.0f / 2147483648.0f);
}

/** One draw of the chain generator: steps seed, then its value. */
inline float stepChainRandom (std::uint32_t& seed) noexcept
{
    seed = nextChainRandom (seed);
    return chainRandomValue (seed);
}

//==============================================================================
/** The 48-bit linear congruential generator of drand48 (multiplier 0x5DEECE66D, addend 11, modulus 2^48),
    read the way juce::Random reads it: the skin model, the art, the look, the motion and the radio's phrases. */
class Random48
{
public:
    /** Starts from the given state (its low 48 bits). */
    explicit Random48 (std::uint64_t rawState = 0) noexcept : state (rawState & stateMask) {}

    /** State = (multiplier x seed + offset) mod 2^48, the 32-bit seed sign-extended first. */
    static Random48 seeded (std::int32_t seed, std::uint64_t multiplier, std::uint64_t offset) noexcept
    {
        const auto extended = static_cast<std::uint64_t> (static_cast<std::int64_t> (seed));
        return Random48 (multiplier * extended + offset);
    }

    /** A 48-bit state after one step. */
    static constexpr std::uint64_t step (std::uint64_t rawState) noexcept
    {
        return (rawState * 0x5DEECE66Dull + 11ull) & stateMask;
    }

    /** One step, then bits 16..47 of the new state. */
    std::uint32_t next32() noexcept
    {
        state = step (state);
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
