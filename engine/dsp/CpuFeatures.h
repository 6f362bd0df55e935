#pragma once

#include <atomic>
#include <cstdint>
#include <type_traits>
#include <utility>

// The wider instruction sets that the audio code may use, found once when the library loads, and the lane types
// that the wide code is written in. A wide path gives the same result lane by lane as the baseline one (no fused
// multiply-add), so the two can be compared in tests.
namespace cpu
{
#if defined (__GNUC__) && (defined (__x86_64__) || defined (__i386__))
 #define GLIMMERKNOLL_AVX2_PATHS 1
 /** Marks a function compiled for AVX2; call it only while cpu::avx2() is true. */
 #define GLIMMERKNOLL_TARGET_AVX2 __attribute__ ((target ("avx2")))
 // The wide paths' 32-byte vectors live only inside functions compiled for AVX2 (everything they use is inlined),
 // so the note that passing them to baseline code would change the calling convention does not apply.
 #pragma GCC diagnostic ignored "-Wpsabi"

inline bool detectAvx2() noexcept
{
    __builtin_cpu_init(); // may run before the library's own start-up code
    return __builtin_cpu_supports ("avx2") != 0;
}
#else
 #define GLIMMERKNOLL_AVX2_PATHS 0
 #define GLIMMERKNOLL_TARGET_AVX2

inline bool detectAvx2() noexcept { return false; }
#endif

inline std::atomic<bool> avx2Enabled { detectAvx2() };

/** True while the AVX2 paths may run: the processor has AVX2 and no test switched them off. */
inline bool avx2() noexcept { return avx2Enabled.load (std::memory_order_relaxed); }

/** For tests: the baseline paths (false), or the AVX2 ones where the processor has AVX2 (true). */
inline void allowAvx2 (bool allowed) noexcept { avx2Enabled.store (allowed && detectAvx2()); }

/** Runs wide() while the AVX2 paths may run, else baseline(), and returns what it returns. wide is a lambda marked
    GLIMMERKNOLL_TARGET_AVX2 around the same inline code as baseline, so that code is compiled once for each. */
template <typename Wide, typename Baseline>
inline auto dispatch ([[maybe_unused]] Wide&& wide, Baseline&& baseline) noexcept -> decltype (baseline())
{
#if GLIMMERKNOLL_AVX2_PATHS
    if (avx2())
        return wide();
#endif
    return baseline();
}
} // namespace cpu

// GCC vectors: arithmetic and comparisons work lane by lane; a comparison gives the integer lanes of the same width
// (all bits set where true). The 32-byte ones belong inside functions compiled for AVX2.
namespace simd
{
typedef float Float4 __attribute__ ((vector_size (16)));
typedef std::int32_t Int4 __attribute__ ((vector_size (16)));
typedef std::uint32_t UInt4 __attribute__ ((vector_size (16)));
typedef double Double2 __attribute__ ((vector_size (16)));
typedef std::int64_t Long2 __attribute__ ((vector_size (16)));

typedef float Float8 __attribute__ ((vector_size (32)));
typedef std::int32_t Int8 __attribute__ ((vector_size (32)));
typedef double Double4 __attribute__ ((vector_size (32)));
typedef std::int64_t Long4 __attribute__ ((vector_size (32)));

/** Four vectors of four as rows of a matrix, turned into its columns (row k becomes column k). */
inline void transpose (Float4& a, Float4& b, Float4& c, Float4& d) noexcept
{
    const Float4 ab0 = __builtin_shufflevector (a, b, 0, 4, 1, 5), ab1 = __builtin_shufflevector (a, b, 2, 6, 3, 7);
    const Float4 cd0 = __builtin_shufflevector (c, d, 0, 4, 1, 5), cd1 = __builtin_shufflevector (c, d, 2, 6, 3, 7);
    a = __builtin_shufflevector (ab0, cd0, 0, 1, 4, 5);
    b = __builtin_shufflevector (ab0, cd0, 2, 3, 6, 7);
    c = __builtin_shufflevector (ab1, cd1, 0, 1, 4, 5);
    d = __builtin_shufflevector (ab1, cd1, 2, 3, 6, 7);
}

/** The four floats of samples at the four indices from at. */
inline Float4 gather (const float* samples, const std::int32_t* at) noexcept
{
    return Float4 { samples[at[0]], samples[at[1]], samples[at[2]], samples[at[3]] };
}

/** The unsigned integer vector of the same shape as the integer vector I. */
template <typename I>
struct UnsignedOf
{
    using Lane = std::make_unsigned_t<std::remove_cv_t<std::remove_reference_t<decltype (std::declval<I>()[0])>>>;
    typedef Lane type __attribute__ ((vector_size (sizeof (I))));
};
} // namespace simd
