#include "platform/HardwareReadings.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qsPlatform
{
// JUCE's X11 layer already asks RandR for every output's mode (dot clock / (h total x v total)), loading
// libXrandr itself at run time; the main display's value is taken from there.
double primaryDisplayRefreshHz()
{
    if (juce::MessageManager::getInstanceWithoutCreating() == nullptr)
        return 0.0;
    if (const auto* d = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        if (d->verticalFrequencyHz.has_value() && *d->verticalFrequencyHz > 0.0)
            return *d->verticalFrequencyHz;
    return 0.0;
}
}
