#include <gtest/gtest.h>

#include "platform/TerminateSignal.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

// The watch changes how the whole process takes SIGTERM, so it runs in a child.
TEST (TerminateSignal, TheProcessLivesOnAndEachRequestIsTakenOnce)
{
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        const auto body = []
        {
            qsPlatform::quitOnTerminateSignal();
            qsPlatform::quitOnTerminateSignal();
            if (qsPlatform::takeTerminateRequest())
                return 1;
            std::raise (SIGTERM);
            if (! qsPlatform::takeTerminateRequest())
                return 2;
            if (qsPlatform::takeTerminateRequest())
                return 3;
            // Two before anyone asks are one request: the program quits once.
            std::raise (SIGTERM);
            std::raise (SIGTERM);
            return qsPlatform::takeTerminateRequest() && ! qsPlatform::takeTerminateRequest() ? 0 : 4;
        };
        ::_exit (body());
    }
    int status = 0;
    ASSERT_EQ (::waitpid (pid, &status, 0), pid);
    ASSERT_TRUE (WIFEXITED (status)) << "ended by signal " << (WIFSIGNALED (status) ? WTERMSIG (status) : 0);
    EXPECT_EQ (WEXITSTATUS (status), 0);
}
