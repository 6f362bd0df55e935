#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "platform/FileOps.h"

#include <windows.h>
#include <shellapi.h>

namespace
{
// "--echo-arguments FILE ARG...": the program started by the opener's test writes the arguments it was given,
// each ended by a NUL, as Windows split its command line.
int echoArguments()
{
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW (GetCommandLineW(), &count);

    if (arguments == nullptr || count < 3)
        return 2;

    juce::MemoryOutputStream out;
    for (int i = 3; i < count; ++i)
    {
        out << juce::String (arguments[i]);
        out.writeByte (0);
    }

    const juce::File target { juce::String (arguments[2]) };
    LocalFree (arguments);
    return qsPlatform::replaceFileContent (target, out.getData(), out.getDataSize()) ? 0 : 3;
}
}

// The Windows smoke test: the framework runs on this thread, as in a host.
int main (int argc, char** argv)
{
    if (argc >= 3 && juce::String (argv[1]) == "--echo-arguments")
        return echoArguments();

    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
