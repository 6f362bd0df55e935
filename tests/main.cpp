#include "support/TestEnvironment.h"
#include "support/WindowManagerAtoms.h"

int main (int argc, char** argv)
{
    // Window tests put real windows on the server: its atoms must exist before the framework opens the display.
    testenv::internWindowManagerAtoms();
    return testenv::runAllTests (argc, argv);
}
