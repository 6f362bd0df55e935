/*
 * Constructs the locker and stores its timed message.
 */
#include "skins/locker/SkinLocker.h"


HelpOverlay::SkinLocker::SkinLocker (HelpOverlay& o) : owner (&o)
{
    // JUCE skips painting behind it, so paint must fill the bounds.
    setOpaque (true);
}

HelpOverlay::SkinLocker::~SkinLocker() = default;

void HelpOverlay::SkinLocker::showMessage (const juce::String& text, float seconds)
{
    toastText = text;
    toastTime = seconds;
}

