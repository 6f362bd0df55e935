#include "support/TestEnvironment.h"
#if __has_include(<X11/Xlib.h>)
 #include "support/WindowManagerAtoms.h"
#endif

int main (int argc, char** argv)
{
#if __has_include(<X11/Xlib.h>)
    // Window tests put real windows on the server: its atoms must exist before the framework opens the display.
    testenv::internWindowManagerAtoms();
#endif
    return testenv::runAllTests (argc, argv);
}
