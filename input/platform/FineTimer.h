#pragma once

#include <juce_core/juce_core.h>

namespace qsPlatform
{
/** Holds the system timer at 1 ms for the pad loop's waits while a FineTimer lives (Windows' multimedia timer;
    elsewhere the waits are this fine already and nothing is done). Nothing happens when the call is missing. */
class FineTimer
{
public:
    FineTimer();
    ~FineTimer();

private:
    bool active = false;

    JUCE_DECLARE_NON_COPYABLE (FineTimer)
};
}
