#include "platform/TerminateSignal.h"

#include <juce_events/juce_events.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// The handler may only do what is safe inside a signal: it writes one byte, and the message loop, which watches
// the other end, does the rest.
int wakePipe[2] { -1, -1 };

void onTerminate (int)
{
    const int savedErrno = errno;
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
        // What the desktop's own quit request does: the window's state is kept, open dialogs close, then quit.
        if (auto* app = juce::JUCEApplicationBase::getInstance())
            app->systemRequestedQuit();
    });

    struct sigaction action {};
    action.sa_handler = onTerminate;
    sigemptyset (&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction (SIGTERM, &action, nullptr);
}
}
