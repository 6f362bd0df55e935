#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// The Windows smoke test: the framework runs on this thread, as in a host.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
