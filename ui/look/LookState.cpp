/*
 * Defines the shared look values with their starting defaults, and derives from them and from a
 * LookRecord the panel ink, the dimmed finish colour and the animation wave.
 */
#include "ui/look/LookState.h"
#include "ui/look/ThemeTables.h"

#include <cmath>

namespace LookState
{
float textScale = 1.2f;
float textBoost = 1.0f;
bool boldText = true;
bool highContrast = false;
bool brightShell = false;
std::int32_t darkBadge = 0;
std::int32_t stickCap = -1;
float visHue = 0.55f;
float bgHue = 0.72f;
float starzyHue = 0.078f;
float starzySat = 0.88f;
std::int32_t starzyHat = 0;
juce::uint32 themeLight = 0xffffffff;
juce::uint32 themeDark = 0xff000000;
}

std::int32_t activeSkinSeed = 1234;

juce::uint32& inkColour()
{
    static juce::uint32 ink = 0xffe4e8f0;
    return ink;
}

juce::uint32 inkOnDarkPanel()
{
    const juce::Colour ink (inkColour());
    return ink.getPerceivedBrightness() >= 0.5f ? ink.getARGB() : 0xfff4f6fau;
}

bool LookRecord::isBrightFinish() const
{
    // The leading :: is needed: the member hides the free function of the same name.
    return ::isBrightFinish (finish);
}

juce::uint32 LookRecord::dimFinishColour() const
{
    return scaleChannels (shellFinishColour (finish), 0.8f);
}

float LookRecord::wave (float rate, float phase) const
{
    if (! animate)
        return 0.5f;

    // With rate 0.5, phase 0 and time 0.5 the sine's argument is pi/2, giving 1.
    return 0.5f + 0.5f * std::sin (juce::MathConstants<float>::twoPi * rate * time + phase);
}
