#include "support/TestEnvironment.h"
#if __has_include(<X11/Xlib.h>)
 #include "support/PrivateXServer.h"
 #include "support/WindowManagerAtoms.h"

 #include <cstdio>
 #include <cstdlib>
 #include <memory>
#endif

int main (int argc, char** argv)
{
#if __has_include(<X11/Xlib.h>)
    // Asked for (ctest asks for every test), the process draws on an X server of its own: no other test's window
    // takes its focus or goes while it looks at it. The programs it starts draw there too. The server outlives
    // the framework's connection to it: it ends after main.
    static std::unique_ptr<testenv::PrivateXServer> server;
    if (std::getenv ("GLIMMERKNOLL_PRIVATE_X") != nullptr)
    {
        server = std::make_unique<testenv::PrivateXServer>();
        if (server->display.empty())
        {
            std::fprintf (stderr, "Xvfb did not start\n");
            return 1;
        }
        ::setenv ("DISPLAY", server->display.c_str(), 1);
        ::unsetenv ("GLIMMERKNOLL_PRIVATE_X");
    }
    // Window tests put real windows on the server: its atoms must exist before the framework opens the display.
    testenv::internWindowManagerAtoms();
#endif
    return testenv::runAllTests (argc, argv);
}
