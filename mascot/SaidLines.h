#pragma once

#include <juce_core/juce_core.h>

/** The mascot's recently said lines, shared by every view of the process (at most 80). Message thread only. */
inline juce::StringArray& saidLines()
{
    static juce::StringArray lines;
    return lines;
}
