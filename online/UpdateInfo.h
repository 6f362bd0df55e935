#pragma once

#include <juce_core/juce_core.h>

namespace qsUpdate
{
/** The last update check's result; the stand-in never has one, so no update is offered. */
struct Info
{
    juce::String version;
    juce::String url;

    bool isUsable() const { return false; }
};
}
