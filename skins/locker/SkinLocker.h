#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "skins/locker/CardPictures.h"
#include "skins/locker/OddsPage.h"
#include "skins/locker/RollReveal.h"
#include "ui/overlay/HelpOverlay.h"

/** The skin locker inside the settings overlay: rolls, reveals and the ten saved skins. Its card pictures, reveal
    effect and odds statistics are in place; the rest is a stand-in until the locker is built: a panel that shows
    the message it was opened with and records what the overlay asks of it; B closes it. Message thread only. */
class HelpOverlay::SkinLocker : public juce::Component
{
public:
    explicit SkinLocker (HelpOverlay& owner);

    static constexpr int lockerCapacity = 10;

    /** One frame while the locker shows on the settings page. */
    void tick (float dt);
    /** Closes something of its own; false when there was nothing to close. */
    bool backPressed();
    /** Its own navigation: 0 up, 1 down, 2 left, 3 right, 4 A. */
    void handlePadInput (int code);
    /** The roll button's action. */
    void roll (bool fromRollRow);
    /** Starts the replace pick for a skin that finds the locker full. */
    void startReplace (const juce::String& skinRef);

    void paint (juce::Graphics&) override;
    void resized() override;
    void moved() override;

    //==============================================================================
    // Saved entries and the card geometry (SkinLocker.cpp).

    /** The wrapped index: -1 is the last entry and the entry count the first. */
    int wrapIndex (int index) const;
    /** The SkinRef at the wrapped index; empty with no entries. */
    juce::String lockerRefAt (int index) const;
    /** A carousel card at an offset from the middle (0 the hero card); fractional offsets interpolate. */
    juce::Rectangle<float> carouselCardBounds (float offset) const;
    /** Grid card of a slot: five columns from x 20, rows from y 112 less the grid scroll. */
    juce::Rectangle<float> gridCardBounds (int slot) const;
    /** Locker indices in display order. */
    const std::vector<int>& sortedOrder();

    //==============================================================================
    // Card pictures (SkinLockerPictures.cpp). Every step runs on the message thread within 4 ms a frame.

    /** Asks for a SkinRef's pictures (once, and not when they are ready). */
    void queuePicture (const juce::String& skinRef);
    /** One step of making a SkinRef's pictures; false when they were already ready. */
    bool bakeCardPicture (const juce::String& skinRef);
    /** The frame's picture work within the budget; true while work remains. */
    bool servicePictures();
    /** Keeps at most 20 entries, never dropping one used in the last 500 ms. */
    void trimPictureCache();
    void clearPictures();
    /** The side picture (0 lit from the left, 1 from the right) at a pixel size; true when it rendered. */
    bool renderSideRelief (const juce::String& skinRef, int side, int width, int height);
    bool renderGridRelief (const juce::String& skinRef, int width, int height);
    /** The controller body's relief mesh, built once. */
    std::shared_ptr<qs3d::Mesh> reliefMesh();
    /** The picture in the last paint's image type (unchanged before the first paint). */
    juce::Image toPictureImageType (const juce::Image& picture) const;
    /** Draws a SkinRef's relief in a pose into the rectangle, rendering only when the pose or look moved; queues the
        pictures and draws nothing while they are not ready. */
    void drawLiveRelief (juce::Graphics& g, const juce::String& skinRef, juce::Rectangle<float> rect, float yaw,
                         float alpha, bool hero, int workspace, float pitch, int quality, float roll, float sheen);

    /** Pictures of one SkinRef, when it has an entry. */
    CardPictures* findPictures (const juce::String& skinRef);
    bool arePicturesReady (const juce::String& skinRef) const;

    /** Set by the overlay before it hands arrow keys, Return and Space to handlePadInput. */
    bool oddsCursorShown = false;
    /** Seconds into the running reveal; below 0 while none runs. */
    float revealTime = -1.0f;
    juce::String toastText;
    float toastTime = 0.0f;

    // Carousel and grid.
    float carouselPos = 0.0f, carouselTarget = 0.0f;
    /** Seconds since construction; drives the panel's animations. */
    float clock = 0.0f;
    bool gridMode = false;
    float gridScroll = 0.0f;
    std::vector<int> sortedOrderCache;

    // Card pictures.
    std::map<juce::String, CardPictures> pictureCache;
    juce::StringArray pictureQueue;
    /** Physical pixels per logical pixel of the last paint, at least 1. */
    float pixelScale = 1.0f;
    /** The image type of the last paint; pictures are made in it. */
    std::unique_ptr<juce::ImageType> pictureImageType;
    std::shared_ptr<qs3d::Mesh> reliefMeshHolder;
    /** 0 the replace dialog's left card, 1 the hero and the replace dialog's right card, 2 the grid cards. */
    std::array<ReliefWorkspace, 3> reliefWork;
    std::array<LiveReliefSlot, 3> liveRelief;
    /** The hero stage of the last paint. */
    juce::Rectangle<float> stageRect;
    juce::String pictureSetKey;

    // Roll and reveal.
    juce::String unsavedRoll, replaceCandidate;
    juce::String revealFromRef, revealRef;
    RollReveal reveal;
    /** The hero card as the reveal effect draws it; heroFrozen keeps its live picture meanwhile. */
    float heroScale = 1.0f, heroAlpha = 1.0f;
    bool heroFrozen = false;

    /** What the drop-rates page shows. */
    OddsStats collectionStats;

    // What the overlay asked, for the tests of its hosting.
    int ticks = 0, backPresses = 0, rolls = 0;
    std::vector<int> padInputs;
    juce::StringArray replaceRefs;

    HelpOverlay* owner;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SkinLocker)
};

/** A wait as minutes, ":" and two-digit seconds, any part of a second counting as a whole one (61,001 ms reads 1:02). */
juce::String formatMinutesSeconds (juce::int64 ms);
