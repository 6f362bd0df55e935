/*
 * Records SIGINT in an atomic flag and passes the signal on to the handler that was there before.
 * watchInterrupts saves that handler and puts this one in its place; takeInterrupt reads and
 * clears the flag in one step, so several signals before one ask count as one.
 */
#include "platform/Interrupt.h"

#include <atomic>
#include <csignal>

namespace
{
std::atomic<bool> interrupted { false };
struct sigaction previous {};

// Signal context: only a lock-free store and the previous handler.
void onInterrupt (int signal, siginfo_t* info, void* context)
{
    interrupted.store (true, std::memory_order_relaxed);
    // The flag tells which of the two handler forms was stored, as both may share the same memory.
    if ((previous.sa_flags & SA_SIGINFO) != 0)
    {
        if (previous.sa_sigaction != nullptr)
            previous.sa_sigaction (signal, info, context);
    }
    else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN && previous.sa_handler != nullptr)
    {
        previous.sa_handler (signal);
    }
}
}

namespace qsPlatform
{
void watchInterrupts()
{
    struct sigaction current {};
    if (sigaction (SIGINT, nullptr, &current) != 0)
        return;
    const bool siginfo = (current.sa_flags & SA_SIGINFO) != 0;
    if (siginfo && current.sa_sigaction == onInterrupt)
        return;
    const bool handled = siginfo ? current.sa_sigaction != nullptr
                                 : (current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN);
    if (! handled)
        return;

    struct sigaction ours {};
    ours.sa_sigaction = onInterrupt;
    ours.sa_flags = SA_SIGINFO | (current.sa_flags & SA_RESTART);
    sigemptyset (&ours.sa_mask);
    // Saved before the installation: a signal can arrive right after it, and onInterrupt reads
    // this copy.
    previous = current;
    sigaction (SIGINT, &ours, nullptr);
}

bool takeInterrupt() noexcept
{
    return interrupted.exchange (false, std::memory_order_relaxed);
}
}
