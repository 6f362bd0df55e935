#pragma once

#include <juce_core/juce_core.h>

namespace testenv
{
/** The private folder that HOME and the XDG folders point at for this test process. */
juce::File homeFolder();

/** Points HOME and the XDG folders at a fresh private folder; called by each test main before JUCE starts. */
void isolateHome();

/** True in a Windows build running under Wine, whose system services fall short of Windows' in places. */
bool runningUnderWine();

/** The body of each test main: isolates HOME, starts JUCE once, runs the tests and removes the private folder. */
int runAllTests (int argc, char** argv);
}
