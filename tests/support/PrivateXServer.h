#pragma once

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testenv
{
/** An X server of this process alone (Xvfb on the first free display number): no other program's windows come
    and go on it, none takes the keyboard focus, and its atoms live as long as the process. It ends with the
    object, or with the process. */
class PrivateXServer
{
public:
    explicit PrivateXServer (const char* screen = "1600x1200x24")
    {
        int fds[2];
        if (::pipe (fds) != 0)
            return;
        pid = ::fork();
        if (pid == 0)
        {
            ::prctl (PR_SET_PDEATHSIG, SIGKILL);
            ::close (fds[0]);
            const auto fd = std::to_string (fds[1]);
            ::execlp ("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
                      static_cast<char*> (nullptr));
            ::_exit (127);
        }
        ::close (fds[1]);
        if (pid < 0)
        {
            ::close (fds[0]);
            return;
        }
        // Xvfb writes the display number it chose once it accepts connections.
        std::string number;
        char c = 0;
        pollfd ready { fds[0], POLLIN, 0 };
        while (::poll (&ready, 1, 60000) == 1 && ::read (fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close (fds[0]);
        if (! number.empty())
            display = ":" + number;
        // It runs without authorisation: a cookie file of an outer server (xvfb-run) must not be offered to it.
        ::unsetenv ("XAUTHORITY");
    }

    ~PrivateXServer()
    {
        if (pid <= 0)
            return;
        ::kill (pid, SIGTERM);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (10);
        int status = 0;
        while (::waitpid (pid, &status, WNOHANG) == 0)
        {
            if (std::chrono::steady_clock::now() > end)
            {
                ::kill (pid, SIGKILL);
                ::waitpid (pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }
    }

    PrivateXServer (const PrivateXServer&) = delete;
    PrivateXServer& operator= (const PrivateXServer&) = delete;

    pid_t pid = -1;
    std::string display;  ///< ":N"; empty when the server did not start
};
}
