#include <gtest/gtest.h>

#include "support/PrivateXServer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/prctl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Starts the built standalone program on a private X server, waits for its window and asks it to quit the ways a
// desktop does. The program must leave with exit code 0.
namespace
{
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string makeTempFolder()
{
    char pattern[] = "/tmp/glimmerknoll-app-test-XXXXXX";
    const char* made = ::mkdtemp (pattern);
    return made != nullptr ? made : "";
}

void removeFolder (const std::string& path)
{
    if (! path.empty() && path.rfind ("/tmp/glimmerknoll-app-test-", 0) == 0)
    {
        const pid_t pid = ::fork();
        if (pid == 0)
        {
            ::execlp ("rm", "rm", "-rf", "--", path.c_str(), static_cast<char*> (nullptr));
            ::_exit (127);
        }
        int status = 0;
        if (pid > 0)
            ::waitpid (pid, &status, 0);
    }
}

// Waits for a child; empty when it is still running after the time-out.
std::optional<int> waitForExit (pid_t pid, std::chrono::milliseconds timeout)
{
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end)
    {
        int status = 0;
        const pid_t r = ::waitpid (pid, &status, WNOHANG);
        if (r == pid)
            return status;
        std::this_thread::sleep_for (20ms);
    }
    return std::nullopt;
}

void killAndReap (pid_t pid)
{
    if (pid <= 0)
        return;
    ::kill (pid, SIGKILL);
    int status = 0;
    ::waitpid (pid, &status, 0);
}

// JUCE stores the title as UTF8_STRING in WM_NAME, which XFetchName does not read.
bool hasName (Display* x, Window w, const char* wanted)
{
    bool found = false;
    for (const char* property : { "WM_NAME", "_NET_WM_NAME" })
    {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty (x, w, XInternAtom (x, property, False), 0, 256, False, AnyPropertyType, &type, &format,
                                &items, &after, &data) == Success
            && data != nullptr)
        {
            found = found || (format == 8 && std::string (reinterpret_cast<char*> (data), items) == wanted);
            XFree (data);
        }
    }
    return found;
}

// Windows can vanish between listing and asking about them; such errors must not end the test process.
int ignoreXError (Display*, XErrorEvent*)
{
    return 0;
}

Window findViewableWindow (Display* x, const char* title)
{
    Window root = DefaultRootWindow (x), parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window result = 0;
    if (XQueryTree (x, root, &root, &parent, &children, &count) != 0)
    {
        for (unsigned int i = 0; i < count && result == 0; ++i)
        {
            XWindowAttributes attributes {};
            if (XGetWindowAttributes (x, children[i], &attributes) != 0 && attributes.map_state == IsViewable
                && hasName (x, children[i], title))
                result = children[i];
        }
        if (children != nullptr)
            XFree (children);
    }
    return result;
}

class StandaloneStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE (server.display.empty()) << "Xvfb did not start";
        home = makeTempFolder();
        ASSERT_FALSE (home.empty());
        XSetErrorHandler (ignoreXError);
        x = XOpenDisplay (server.display.c_str());
        ASSERT_NE (x, nullptr);
        // A window manager creates these atoms; the framework only uses atoms that exist when it starts.
        for (const char* name : { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_NET_WM_PING", "WM_STATE" })
            XInternAtom (x, name, False);
        XSync (x, False);
    }

    void TearDown() override
    {
        killAndReap (program);
        if (x != nullptr)
            XCloseDisplay (x);
        removeFolder (home);
    }

    // The program runs with its own home, so it never touches the user's settings.
    void startProgram()
    {
        program = ::fork();
        if (program == 0)
        {
            ::prctl (PR_SET_PDEATHSIG, SIGKILL);
            const std::string config = home + "/.config", cache = home + "/.cache", data = home + "/.local/share";
            ::setenv ("DISPLAY", server.display.c_str(), 1);
            ::setenv ("HOME", home.c_str(), 1);
            ::setenv ("XDG_CONFIG_HOME", config.c_str(), 1);
            ::setenv ("XDG_CACHE_HOME", cache.c_str(), 1);
            ::setenv ("XDG_DATA_HOME", data.c_str(), 1);
            ::unsetenv ("XDG_MUSIC_DIR");
            // Whatever sound system the machine has, the program finds no device in it.
            ::setenv ("ALSA_CONFIG_PATH", GLIMMERKNOLL_TEST_ALSA_CONFIG, 1);
            const int devNull = ::open ("/dev/null", O_WRONLY);
            if (devNull >= 0)
                ::dup2 (devNull, STDERR_FILENO);
            ::execl (GLIMMERKNOLL_STANDALONE, GLIMMERKNOLL_STANDALONE, static_cast<char*> (nullptr));
            ::_exit (127);
        }
        ASSERT_GT (program, 0);
    }

    Window waitForWindow()
    {
        const auto end = Clock::now() + 60s;
        while (Clock::now() < end)
        {
            if (const Window w = findViewableWindow (x, "GLIMMERKNOLL"))
                return w;
            if (waitForExit (program, 0ms))
            {
                program = -1;
                ADD_FAILURE() << "the program ended before its window appeared";
                return 0;
            }
            std::this_thread::sleep_for (100ms);
        }
        ADD_FAILURE() << "no window appeared";
        return 0;
    }

    void expectCleanExit()
    {
        const auto status = waitForExit (program, 30s);
        ASSERT_TRUE (status.has_value()) << "the program did not quit";
        program = -1;
        EXPECT_TRUE (WIFEXITED (*status)) << "ended by signal " << (WIFSIGNALED (*status) ? WTERMSIG (*status) : 0);
        if (WIFEXITED (*status))
            EXPECT_EQ (WEXITSTATUS (*status), 0);
    }

    testenv::PrivateXServer server { "1920x1200x24" };
    std::string home;
    Display* x = nullptr;
    pid_t program = -1;
};
}

TEST_F (StandaloneStart, QuitsWhenItsWindowIsClosed)
{
    startProgram();
    const Window window = waitForWindow();
    ASSERT_NE (window, 0u);

    const Atom deleteWindow = XInternAtom (x, "WM_DELETE_WINDOW", False);
    Atom* protocols = nullptr;
    int count = 0;
    bool offersDelete = false;
    if (XGetWMProtocols (x, window, &protocols, &count) != 0)
    {
        for (int i = 0; i < count; ++i)
            offersDelete = offersDelete || protocols[i] == deleteWindow;
        XFree (protocols);
    }
    EXPECT_TRUE (offersDelete) << "the window takes part in the close protocol";

    // The framework may replace its first window while it sets itself up, so a close request that went to a window
    // already gone is asked again of the window that stands now.
    const auto end = Clock::now() + 30s;
    std::optional<int> status;
    for (Window target = window; Clock::now() < end && ! status; target = findViewableWindow (x, "GLIMMERKNOLL"))
    {
        if (target != 0)
        {
            XEvent event {};
            event.xclient.type = ClientMessage;
            event.xclient.window = target;
            event.xclient.message_type = XInternAtom (x, "WM_PROTOCOLS", False);
            event.xclient.format = 32;
            event.xclient.data.l[0] = static_cast<long> (deleteWindow);
            event.xclient.data.l[1] = CurrentTime;
            ASSERT_NE (XSendEvent (x, target, False, NoEventMask, &event), 0);
            XFlush (x);
        }
        status = waitForExit (program, 2s);
    }
    ASSERT_TRUE (status.has_value()) << "the program did not quit";
    program = -1;
    EXPECT_TRUE (WIFEXITED (*status)) << "ended by signal " << (WIFSIGNALED (*status) ? WTERMSIG (*status) : 0);
    if (WIFEXITED (*status))
        EXPECT_EQ (WEXITSTATUS (*status), 0);
}

TEST_F (StandaloneStart, OpensTheEditorAtItsFirstSize)
{
    startProgram();
    const Window window = waitForWindow();
    ASSERT_NE (window, 0u);

    // The window settles after the editor's first size check: the editor is 924 x 693 inside the window's own
    // frame (a resize border of 4 on each side and a title bar).
    XWindowAttributes attributes {};
    const auto end = Clock::now() + 10s;
    do
    {
        std::this_thread::sleep_for (200ms);
        const Window current = findViewableWindow (x, "GLIMMERKNOLL");
        ASSERT_NE (XGetWindowAttributes (x, current != 0 ? current : window, &attributes), 0);
    } while (Clock::now() < end && attributes.width != 924 + 8);

    EXPECT_EQ (attributes.width, 924 + 8);
    EXPECT_GE (attributes.height, 693 + 8);
    EXPECT_LE (attributes.height, 693 + 8 + 40) << "no more than a title bar above the editor";

    ASSERT_EQ (::kill (program, SIGINT), 0);
    expectCleanExit();
}

TEST_F (StandaloneStart, QuitsOnInterrupt)
{
    startProgram();
    ASSERT_NE (waitForWindow(), 0u);
    ASSERT_EQ (::kill (program, SIGINT), 0);
    expectCleanExit();
}

TEST_F (StandaloneStart, QuitsOnTerminateAndSavesItsSettings)
{
    startProgram();
    ASSERT_NE (waitForWindow(), 0u);
    // What the program wrote while it started goes; what is there at the end was written on the way out.
    const std::string settings = home + "/.config/GLIMMERKNOLL/settings.xml";
    std::this_thread::sleep_for (1s);
    ::unlink (settings.c_str());
    ASSERT_EQ (::kill (program, SIGTERM), 0);
    expectCleanExit();
    EXPECT_EQ (::access (settings.c_str(), R_OK), 0) << "settings.xml written on the way out";
}
