#include "support/TestEnvironment.h"

int main (int argc, char** argv)
{
    return testenv::runAllTests (argc, argv);
}
