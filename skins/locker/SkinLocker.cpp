#include "skins/locker/SkinLocker.h"

#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"

HelpOverlay::SkinLocker::SkinLocker (HelpOverlay& o) : owner (&o)
{
    setOpaque (true);
}

void HelpOverlay::SkinLocker::tick (float dt)
{
    ++ticks;
    toastTime = juce::jmax (0.0f, toastTime - dt);
}

bool HelpOverlay::SkinLocker::backPressed()
{
    ++backPresses;
    return false;
}

void HelpOverlay::SkinLocker::handlePadInput (int code)
{
    padInputs.push_back (code);
    if (code == 5)
        setVisible (false);
}

void HelpOverlay::SkinLocker::roll (bool)
{
    ++rolls;
}

void HelpOverlay::SkinLocker::startReplace (const juce::String& skinRef)
{
    replaceRefs.add (skinRef);
}

void HelpOverlay::SkinLocker::resized()
{
    owner->placeLocker();
}

void HelpOverlay::SkinLocker::moved()
{
    owner->placeLocker();
}

void HelpOverlay::SkinLocker::paint (juce::Graphics& g)
{
    const auto skin = juce::Colour (owner->look->skinColour);
    g.fillAll (juce::Colour (0xff0c0e14));
    g.setColour (skin.withAlpha ((juce::uint8) 0x73));
    g.drawRect (getLocalBounds(), 1);
    g.setColour (juce::Colours::white);
    g.setFont (bodyFont (18.0f, true));
    drawFitText (g, toastText.isNotEmpty() ? toastText : juce::String ("SKIN LOCKER"),
                 getLocalBounds().reduced (24).withHeight (60), juce::Justification::centred);
}

HelpOverlay::LockerShield::LockerShield()
{
    setInterceptsMouseClicks (true, false);
}

void HelpOverlay::LockerShield::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (0.55f));
}
