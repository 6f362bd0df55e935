#pragma once

#include <array>
#include <atomic>
#include <cstring>

#include "input/PadState.h"

/** One PadState handed from one writer thread to any number of readers without a lock: a sequence counter around
    sixteen atomic words. Readers never wait for the writer. */
class PadStateSlot
{
public:
    /** Writer thread only. */
    void publish (const PadState& s) noexcept
    {
        uint32_t words[16];
        std::memcpy (words, &s, sizeof (words));

        // Odd while the words change. Each word is a release store, so a reader that sees a new word also sees
        // the odd count when it looks again.
        const auto seq = sequence.load (std::memory_order_relaxed);
        sequence.store (seq + 1, std::memory_order_relaxed);

        for (size_t i = 0; i < 16; ++i)
            slot[i].store (words[i], std::memory_order_release);

        sequence.store (seq + 2, std::memory_order_release);
    }

    /** Up to 8 tries for a consistent copy; false (out unchanged) when the writer was busy every time. */
    bool read (PadState& out) const noexcept
    {
        for (int attempt = 0; attempt < 8; ++attempt)
        {
            const auto before = sequence.load (std::memory_order_acquire);
            if ((before & 1u) != 0)
                continue;

            uint32_t words[16];
            for (size_t i = 0; i < 16; ++i)
                words[i] = slot[i].load (std::memory_order_acquire);

            if (sequence.load (std::memory_order_relaxed) == before)
            {
                std::memcpy (&out, words, sizeof (words));
                return true;
            }
        }

        return false;
    }

private:
    std::atomic<uint32_t> sequence { 0 };
    std::array<std::atomic<uint32_t>, 16> slot {};
};
