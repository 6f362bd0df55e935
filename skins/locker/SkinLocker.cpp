#include "skins/locker/SkinLocker.h"

#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"

#include <cmath>

HelpOverlay::SkinLocker::SkinLocker (HelpOverlay& o) : owner (&o)
{
    setOpaque (true);
}

HelpOverlay::SkinLocker::~SkinLocker() = default;

void HelpOverlay::SkinLocker::showMessage (const juce::String& text, float seconds)
{
    toastText = text;
    toastTime = seconds;
}

void HelpOverlay::SkinLocker::tick (float dt)
{
    openProgress = juce::jmin (1.0f, openProgress + 4.0f * dt);
    clock += dt;
    gridTime = gridMode ? gridTime + dt : 0.0f;
    flash = juce::jmax (0.0f, flash - 2.0f * dt);
    deleteArmTime = juce::jmax (0.0f, deleteArmTime - dt);

    updateRollReveal (dt);
    if (! reveal.isIdle())
        reveal.update (dt, carouselCardBounds (0.0f));

    if (oddsOpen)
    {
        const bool fades = owner->settings->animations && ! owner->settings->performanceMode;
        oddsFade = fades ? juce::jmin (1.0f, oddsFade + dt / 0.35f) : 1.0f;
        if (statsDirty || collectionStats.padMode != owner->padDriven)
            rebuildCollectionStats();
    }

    tickReplace (dt);
    const bool busyPictures = servicePictures();
    trimPictureCache();

    if (! dragging)
    {
        carouselPos += juce::jmin (1.0f, 9.0f * dt) * (carouselTarget - carouselPos);
        settleTime = std::abs (carouselTarget - carouselPos) < 0.01f ? settleTime + dt : 0.0f;
    }
    else
    {
        settleTime = 0.0f;
    }
    if (reveal.isCharging())
        settleTime = 0.0f;

    const bool hasSomething = ! owner->settings->locker.isEmpty() || unsavedRoll.isNotEmpty();
    controlsFade = hasSomething && settleTime > 0.35f && ! dragging && revealTime < 0.0f ? controlsFade + 2.4f * dt : 0.0f;

    if (toastTime > toastPrev + 0.001f)
        toastLength = toastTime;
    toastTime = juce::jmax (0.0f, toastTime - dt);
    toastPrev = toastTime;

    if (closeTimer > 0.0f)
    {
        closeTimer -= dt;
        if (closeTimer <= 0.0f)
        {
            setVisible (false);
            return;
        }
    }

    centredIndex = (int) std::lround (carouselPos);
    updatePose (dt);

    if (busyPictures || revealTime >= 0.0f || replaceTime >= 0.0f || toastTime > 0.0f || poseBlend >= 0.0f
        || std::abs (carouselTarget - carouselPos) > 0.01f || ! reveal.isIdle() || openProgress < 1.0f)
        repaint();
}

void HelpOverlay::SkinLocker::handlePadInput (int code)
{
    padInputs.push_back (code);
}

void HelpOverlay::SkinLocker::visibilityChanged()
{
    owner->placeLocker();
    fullRepaint = true;
    // A roll whose reveal is still running is filed rather than lost.
    if (! isVisible())
        keepPendingRoll (false);
}

void HelpOverlay::SkinLocker::resized()
{
    owner->placeLocker();
    fullRepaint = true;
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
    drawFitText (g, toastTime > 0.0f && toastText.isNotEmpty() ? toastText : juce::String ("SKIN LOCKER"),
                 getLocalBounds().reduced (24).withHeight (60), juce::Justification::centred);

    if (gridMode && replaceCandidate.isNotEmpty())
        paintReplaceDialog (g);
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
