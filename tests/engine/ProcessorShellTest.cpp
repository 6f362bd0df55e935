#include <gtest/gtest.h>

#include "engine/PluginProcessor.h"

TEST (ProcessorShell, NameAndBuses)
{
    NewProjectAudioProcessor processor;
    EXPECT_EQ (processor.getName(), juce::String ("GLIMMERKNOLL"));
    ASSERT_EQ (processor.getBusCount (true), 2);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), juce::String ("Input"));
    EXPECT_EQ (processor.getBus (true, 1)->getName(), juce::String ("Sidechain"));
    EXPECT_FALSE (processor.getBus (true, 1)->isEnabled());
    EXPECT_EQ (processor.getBus (false, 0)->getName(), juce::String ("Output"));
}
