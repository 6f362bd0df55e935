#include <gtest/gtest.h>

#include "platform/Interrupt.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

// The watch runs once per process and changes how the process takes SIGINT, so each case runs in a child.
namespace
{
volatile sig_atomic_t earlierHandlerCalls = 0;
void earlierHandler (int) { earlierHandlerCalls = earlierHandlerCalls + 1; }

template <typename Body>
int inChild (Body&& body)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit (body());
    int status = 0;
    ::waitpid (pid, &status, 0);
    return WIFEXITED (status) ? WEXITSTATUS (status) : 100 + (WIFSIGNALED (status) ? WTERMSIG (status) : 0);
}
}

TEST (Interrupts, TheWatchSeesEachInterruptOnceAndStillCallsTheEarlierHandler)
{
    const int result = inChild ([]
    {
        std::signal (SIGINT, earlierHandler);
        qsPlatform::watchInterrupts();
        qsPlatform::watchInterrupts();
        if (qsPlatform::takeInterrupt())
            return 1;
        std::raise (SIGINT);
        if (earlierHandlerCalls != 1)
            return 2;
        if (! qsPlatform::takeInterrupt())
            return 3;
        if (qsPlatform::takeInterrupt())
            return 4;
        std::raise (SIGINT);
        return earlierHandlerCalls == 2 && qsPlatform::takeInterrupt() ? 0 : 5;
    });
    EXPECT_EQ (result, 0);
}

TEST (Interrupts, WithoutAnEarlierHandlerTheDefaultStays)
{
    // Nobody handles SIGINT: the watch leaves it alone, so an interrupt still ends the process.
    const int result = inChild ([]
    {
        std::signal (SIGINT, SIG_DFL);
        qsPlatform::watchInterrupts();
        std::raise (SIGINT);
        return 0;
    });
    EXPECT_EQ (result, 100 + SIGINT);

    const int ignored = inChild ([]
    {
        std::signal (SIGINT, SIG_IGN);
        qsPlatform::watchInterrupts();
        std::raise (SIGINT);
        return qsPlatform::takeInterrupt() ? 1 : 0;
    });
    EXPECT_EQ (ignored, 0);
}
