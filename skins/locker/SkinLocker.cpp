#include "skins/locker/SkinLocker.h"

#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"

#include <cmath>

HelpOverlay::SkinLocker::SkinLocker (HelpOverlay& o) : owner (&o)
{
    setOpaque (true);
}

void HelpOverlay::SkinLocker::tick (float dt)
{
    ++ticks;
    clock += dt;
    toastTime = juce::jmax (0.0f, toastTime - dt);
    if (servicePictures())
        repaint();
    trimPictureCache();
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
    // Pictures are made at the pixel size and in the image type of the last paint.
    pixelScale = juce::jmax (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    if (pictureImageType == nullptr)
        pictureImageType = std::make_unique<juce::SoftwareImageType>();

    const auto skin = juce::Colour (owner->look->skinColour);
    g.fillAll (juce::Colour (0xff0c0e14));
    g.setColour (skin.withAlpha ((juce::uint8) 0x73));
    g.drawRect (getLocalBounds(), 1);
    g.setColour (juce::Colours::white);
    g.setFont (bodyFont (18.0f, true));
    drawFitText (g, toastText.isNotEmpty() ? toastText : juce::String ("SKIN LOCKER"),
                 getLocalBounds().reduced (24).withHeight (60), juce::Justification::centred);
}

//==============================================================================
int HelpOverlay::SkinLocker::wrapIndex (int index) const
{
    const auto n = (juce::int64) juce::jmax (1, owner->settings->locker.size());
    return (int) ((((juce::int64) index % n) + n) % n);
}

juce::String HelpOverlay::SkinLocker::lockerRefAt (int index) const
{
    const auto& entries = owner->settings->locker;
    return entries.isEmpty() ? juce::String() : entries[wrapIndex (index)];
}

juce::Rectangle<float> HelpOverlay::SkinLocker::carouselCardBounds (float x) const
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    const float m = juce::jmin (0.54f * H, 0.38f * W);
    const float c = std::abs (x);
    const float w = c <= 1.0f ? m * (1.0f - 0.42f * c) : m * juce::jmax (0.4f, 0.58f - 0.12f * (c - 1.0f));
    const float h = 0.75f * w;
    const float top = (0.75f * m - h) * 0.18f + 0.455f * H - h * 0.5f;
    const float step1 = 0.79f * m + 34.0f, step2 = 0.52f * m + 24.0f;
    const float d = c <= 1.0f ? step1 * c : step1 + step2 * (c - 1.0f);
    const float centre = W * 0.5f + (x < 0.0f ? -d : d);
    return { centre - w * 0.5f, top, w, h };
}

juce::Rectangle<float> HelpOverlay::SkinLocker::gridCardBounds (int i) const
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    const float cw = (juce::jmax (0.0f, W - 40.0f) - 48.0f) / 5.0f;
    const float ch = juce::jmin ((juce::jmax (0.0f, juce::jmax (0.0f, H - 112.0f) - 38.0f) - 12.0f) * 0.5f, 1.25f * cw);
    return { (float) (i % 5) * (cw + 12.0f) + 20.0f, (float) (i / 5) * (ch + 12.0f) + 112.0f - gridScroll, cw, ch };
}

const std::vector<int>& HelpOverlay::SkinLocker::sortedOrder()
{
    // Saved order until the sort orders are built.
    const auto n = (size_t) owner->settings->locker.size();
    if (sortedOrderCache.size() != n)
    {
        sortedOrderCache.resize (n);
        for (size_t i = 0; i < n; ++i)
            sortedOrderCache[i] = (int) i;
    }
    return sortedOrderCache;
}

//==============================================================================
HelpOverlay::LockerShield::LockerShield()
{
    setInterceptsMouseClicks (true, false);
}

void HelpOverlay::LockerShield::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (0.55f));
}
