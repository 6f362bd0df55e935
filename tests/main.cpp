#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "support/TestEnvironment.h"

int main (int argc, char** argv)
{
    testenv::isolateHome();
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    const int result = RUN_ALL_TESTS();
    testenv::homeFolder().deleteRecursively (false);
    return result;
}
