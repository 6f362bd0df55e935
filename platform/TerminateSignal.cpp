#include "platform/TerminateSignal.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// The handler may only do what is safe inside a signal: it raises the flag and writes one byte, which wakes the
// message loop that watches the other end.
int wakePipe[2] { -1, -1 };
std::atomic<bool> terminateRequested { false };
static_assert (std::atomic<bool>::is_always_lock_free);

void onTerminate (int)
{
    const int savedErrno = errno;
    terminateRequested.store (true, std::memory_order_relaxed);
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write (wakePipe[1], &byte, 1);
    errno = savedErrno;
}
}

namespace qsPlatform
{
void quitOnTerminateSignal()
{
    static bool installed = false;
    if (installed || ::pipe2 (wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    installed = true;

    juce::LinuxEventLoop::registerFdCallback (wakePipe[0], [] (int fd)
    {
        char bytes[16];
        while (::read (fd, bytes, sizeof (bytes)) > 0) {}
        if (takeTerminateRequest())
            answerTerminateRequest();
    });

    struct sigaction action {};
    action.sa_handler = onTerminate;
    sigemptyset (&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction (SIGTERM, &action, nullptr);
}

bool takeTerminateRequest() noexcept
{
    return terminateRequested.exchange (false, std::memory_order_relaxed);
}

void answerTerminateRequest()
{
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}
}
