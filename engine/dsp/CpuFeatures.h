#pragma once

#include <atomic>

// The wider instruction sets that the audio code may use, found once when the library loads. A wide path gives
// the same result lane by lane as the baseline one (no fused multiply-add), so the two can be compared in tests.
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
} // namespace cpu
