#include "support/TestEnvironment.h"
#include "support/WindowManagerAtoms.h"

// The host opens windows for the plug-in's editor: the atoms must exist before the framework opens the display.
int main (int argc, char** argv)
{
    testenv::internWindowManagerAtoms();
    return testenv::runAllTests (argc, argv);
}
