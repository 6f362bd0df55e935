/*
 * Connects the settings overlay, its meters and the buttons panel to the main view by filling in
 * their callbacks. bindOverlayCallbacks() does the wiring, and the functions after it do the
 * larger jobs those callbacks ask for, such as rendering another skin or deleting progress.
 * Several callbacks draw with a borrowed look: they save shared view state, change it, render and
 * put it back before returning. Such a block must have no early return between the change and the
 * restore, or the borrowed look would stay on the live view.
 */
#include "ui/editor/QSMainView.h"

#include "input/RumbleOutput.h"
#include "skins/locker/SkinRef.h"
#include "skins/model/SkinColours.h"
#include "ui/collect/challenges/Challenges.h"
#include "ui/screen/mainview/paint/EraColours.h"
#include "ui/look/ThemeTables.h"
#include "ui/pad/PadGeometry.h"
#include "ui/pad/pictures/SkinPictures.h"

// The main view's side of the settings overlay: every effect the overlay has outside itself comes through here.

namespace
{
// What stands on the controller body in the locker's relief pictures: stick wells, knobs, buttons, shoulders.
qs3d::Spec padReliefSpec (const std::array<juce::Rectangle<float>, QSPad::numControls>& controls)
{
    // Indexes controls up to 20, so the array needs at least 21 entries. Round bumps are given by
    // centre and size, the others take the control's rectangle as it is.
    qs3d::Spec spec;
    auto disc = [&spec] (juce::Point<float> centre, float size, float height, float shade)
    { spec.bumps.push_back ({ juce::Rectangle<float> (size, size).withCentre (centre), true, height, shade, 0 }); };

    for (int stick = 0; stick < 2; ++stick)
        disc (stickCentre (stick), 76.0f, 30.0f, 0.55f);
    for (int knob = 0; knob < 8; ++knob)
        disc (knobCentre (knob), 66.0f, 20.0f, 0.6f);
    disc ({ 345.0f, 405.0f }, 32.0f, 10.0f, 0.6f);
    disc ({ 975.0f, 405.0f }, 32.0f, 10.0f, 0.6f);
    // The shorter side sets the size, so the disc never sticks out of its control: a control of 40
    // by 30 gets a disc of 30.
    for (const int c : { 4, 5, 6, 7, 14 })
    {
        const auto r = controls[(size_t) c];
        disc (r.getCentre(), juce::jmin (r.getWidth(), r.getHeight()), 9.0f, 0.75f);
    }
    for (const int c : { 0, 1, 2, 3 })
        spec.bumps.push_back ({ controls[(size_t) c], false, 9.0f, 0.7f, 0 });
    for (const int c : { 8, 9 })
        spec.bumps.push_back ({ controls[(size_t) c], false, 6.0f, 0.8f, 5 });
    for (const int c : { 17, 19, 20 })
        spec.bumps.push_back ({ controls[(size_t) c], false, 5.0f, 0.8f, 0 });

    // withHeight() keeps the top edge, so these blocks grow downwards only, by 10 units for 11 and
    // 13 and by 12 for 10 and 12.
    spec.blocks.push_back ({ controls[11].withHeight (controls[11].getHeight() + 10.0f), 2.0f, -48.0f });
    spec.blocks.push_back ({ controls[13].withHeight (controls[13].getHeight() + 10.0f), 2.0f, -48.0f });
    spec.blocks.push_back ({ controls[10].withHeight (controls[10].getHeight() + 12.0f), 30.0f, -38.0f });
    spec.blocks.push_back ({ controls[12].withHeight (controls[12].getHeight() + 12.0f), 30.0f, -38.0f });
    return spec;
}
} // namespace

// The lambdas that reach view state capture a raw this, so none of them may be called once the
// view is gone. Values are read when a callback runs, not when it is bound, so the bindings need
// no renewal after a settings change.
void QSMainView::bindOverlayCallbacks()
{
    overlay.clock = [this] { return clock(); };
    overlay.onLanguageChanged = [this] { languageChanged(); };
    overlay.onChallengeEvent = [this] (int counter, int amount) { recordChallengeEvent (counter, amount); };
    overlay.onOpenChallenges = [this] { openChallenges(); };
    overlay.snapshotProvider = [this] { return renderControllerImage (0.3f); };
    overlay.renderSkinPicture = [this] (int finish, int skinSeed) { return renderControllerImageOf (finish, skinSeed, 0.6f); };
    overlay.onDeleteProgress = [this] { deleteProgress(); };
    // Puts the asked finish and seed in place for a moment and lets the pad say whether its body
    // cache is valid for them. No picture is drawn, and the real look is back before the answer is
    // returned.
    overlay.isCurrentLook = [this] (int finish, int skinSeed)
    {
        const auto keptFinish = lookRecord.finish;
        const auto keptSeed = activeSkinSeed;
        lookRecord.finish = finish;
        activeSkinSeed = skinSeed;
        const bool current = pad.isBodyCacheValid();
        lookRecord.finish = keptFinish;
        activeSkinSeed = keptSeed;
        return current;
    };
    overlay.renderCustomSkinPicture = [this] (int finish, int skinSeed, const juce::Image& bodyPicture)
    {
        const auto keptBody = pad.overrideBody;
        const auto keptBright = LookState::brightShell;
        if (bodyPicture.isValid())
        {
            // Without a valid picture both values stay as they are and the skin renders normally.
            // With one, brightness must follow the asked skin and not the worn one: finish 18
            // decides by its seed, other finishes by the finish alone.
            pad.overrideBody = bodyPicture;
            LookState::brightShell = finish == 18 ? isLightSkin (skinSeed) : isBrightFinish (finish);
        }
        auto picture = renderControllerImageOf (finish, skinSeed, 0.6f);
        pad.overrideBody = keptBody;
        LookState::brightShell = keptBright;
        return picture;
    };
    // The locker's shell pictures, drawn on a miss of the baker's disk cache: the shell alone in full detail, lit
    // as that skin is, unworn and still.
    overlay.skinBaker.renderer = [this] (int finish, int skinSeed)
    {
        // Goes straight to the pad and not through renderControllerImageOf(), so finish and seed
        // are passed as arguments, and only brightness, wear and the still flag need saving and
        // restoring.
        const auto keptBright = LookState::brightShell;
        const auto keptWear = skinWearFraction;
        const auto keptStill = pad.stillPicture;
        LookState::brightShell = finish == 18 ? isLightSkin (skinSeed) : isBrightFinish (finish);
        skinWearFraction = 0.0f;
        pad.stillPicture = true;
        auto picture = pad.renderSkinPicture (finish, skinSeed, 0.6f, false);
        LookState::brightShell = keptBright;
        skinWearFraction = keptWear;
        pad.stillPicture = keptStill;
        return picture;
    };
    // Reads the control rectangles on each call, so the relief follows the pad's current layout.
    overlay.reliefSpec = [this] { return padReliefSpec (pad.controlRects); };
    overlay.paintScreenInto = [this] (juce::Graphics& g, juce::Rectangle<float> box)
    {
        // Big screen is switched off for the paint so that the screen is drawn as the framed one
        // into the given box; both flags are then restored to what they were, which may already
        // have been a preview.
        const bool wasBig = playState.bigScreen, wasPreview = screenPreview;
        playState.bigScreen = false;
        screenPreview = true;
        paintScreen (g, box);
        playState.bigScreen = wasBig;
        screenPreview = wasPreview;
    };
    overlay.paintControllerInto = [this] (juce::Graphics& g, juce::Rectangle<float> box)
    {
        // Rounds outwards, so a box from 10.4 to 30.6 becomes 10 to 31 and no edge is cut.
        paintStickPreview (g, box.getSmallestIntegerContainer());
    };
    overlay.onSettingsChanged = [this] { applySettings(); };
    overlay.onOpenChanged = [this]
    {
        // Runs on opening and on closing. The flag is updated first so that the raise, the repaint
        // and the window shape callback below see the new state; only opening animates and hides
        // the bubble.
        playState.settingsOverlayOpen = overlay.isOpen();
        if (overlay.isOpen())
        {
            popIn (overlay);
            bubble.setVisible (false);
        }
        raiseOverlays();
        repaint();
        if (onWindowShapeChanged)
            onWindowShapeChanged();
    };
    overlay.playCue = [this] (int note)
    {
        // The second note sounds 7 steps higher and 0.06 s later, so a cue on 60 is answered by
        // 67.
        processor->playUiNote (note, 0.35f, 0.5f);
        queueUiNote (0.06f, note + 7, 0.3f, 0.5f);
    };
    overlay.queueCue = [this] (float delay, int note) { queueUiNote (delay, note, 0.35f, 0.5f); };
    overlay.requestRumble = [] (float strength, int ms) { rumblePulse (strength, ms); };
    overlay.playVoiceBlip = [this] (int code, int flags) { playStarzyBlip ((juce::juce_wchar) code, flags); };
    overlay.musicForBuddy = [this] { return mascotMaySpeak(); };
    overlay.onBuddyBeat = [this]
    {
        // The same audibility test as in mascotMaySpeak(), but without its cooldown, because beats
        // arrive while a line is already being spoken.
        if ((overlayState.worldEventIndex >= 0 && world.worldVoiceMode > 0) || settings.buddyVoice > 0.001f)
        {
            world.chatterTime = 0.42f;
            world.chatterAcc = 1.0f;
        }
    };
    overlay.showKeyboard = [this] (juce::String title, juce::String text, std::function<void (juce::String)> onEdit,
                                   std::function<void (juce::String)> onClose)
    {
        // The callbacks are copied into the wrappers, since they are used after this call has
        // returned. Either may be empty, so each is tested before it is called.
        showKeyboard (title, text,
                      [onEdit] (const juce::String& t) { if (onEdit) onEdit (t); },
                      [onClose] (const juce::String& t) { if (onClose) onClose (t); });
    };
    overlay.openBinds = [this] (int which)
    {
        // The overlay closes before the next screen opens, so its close handling, which raises
        // overlays again, cannot land on top of the new panel.
        overlay.closeOverlay();
        if (which == 2)
            openControlsScreen();
        else
        {
            padMapPanel.setVisible (true);
            // Keyboard focus is asked for only while the view is really on screen.
            padMapPanel.toFront (isShowing());
            padMapPanel.repaint();
        }
        if (onWindowShapeChanged)
            onWindowShapeChanged();
    };
    overlay.startTourCallback = [this]
    {
        overlay.closeOverlay();
        startTour (false);
        if (onWindowShapeChanged)
            onWindowShapeChanged();
    };
    overlay.openProfiles = [this]
    {
        overlay.closeOverlay();
        // Stores the active profile before the panel appears, so changes just made in the overlay
        // are in it before the user can pick another profile.
        storeActiveProfile();
        profilePanel.setBounds (getLocalBounds());
        profilePanel.setVisible (true);
        profilePanel.toFront (isShowing());
        profilePanel.repaint();
        if (onWindowShapeChanged)
            onWindowShapeChanged();
    };
    overlay.stepScreenView = [this] (int delta)
    {
        // The second remainder handles steps below zero, because % keeps the sign in C++. With 10
        // views, stepping back from 0 gives -1, then 9.
        const int next = ((visuals.currentView() + delta) % screenViewCount + screenViewCount) % screenViewCount;
        if (next != visuals.currentView())
            visuals.setView (next);
        settings.lastView = next;
    };
    overlay.screenViewName = [this] { return screenViewLabel(); };
    overlay.currentScreenView = [this] { return visuals.currentView(); };
    overlay.screenViewTotal = [] { return screenViewCount; };

    auto& meters = overlay.getRumbleMeters();
    meters.eventSource = [this] { return padTabHapticFrame(); };
    meters.leftMotorSource = [this] { return padTabLowMotor(); };
    meters.rightMotorSource = [this] { return padTabHighMotor(); };
    auto& readings = overlay.getPadReadings();
    readings.stateSource = [this] { return lastPadState; };
    readings.shapedStateSource = [this] { return padState; };
    readings.deadZoneSource = [this] { return padTabDeadZone(); };
    readings.titleSource = [this] { return padStatusLine(); };

    buttonsPanel.onPreview = [this] (const juce::String& set) { previewButtonSet (set); };
    buttonsPanel.onClose = [this] { buttonsPanelClosed(); };
    buttonsPanel.onSound = [this] (int note) { buttonsSound (note); };
    buttonsPanel.onLivePicture = [this] { return buttonsLivePicture(); };
    buttonsPanel.onSnapshot = [this] { return buttonsSnapshot(); };
    buttonsPanel.onSetColour = [] (const juce::String& set) { return juce::Colour (skinTintColour (set)); };
    buttonsPanel.onSetName = [this] (const juce::String& set) { return buttonSetName (set); };
    buttonsPanel.onSetPicture = [this] (const juce::String& set) { return buttonSetPicture (set); };

    starDustMeter.percent = [this]
    {
        // A full bank of free rolls shows a full meter whatever the dust is. Otherwise the running
        // minute adds a fraction: 42 dust and 30 seconds show as 42.5.
        if (settings.freeRolls >= freeRollBankLimit)
            return 100.0f;
        return std::min ((float) settings.starDust + juce::jlimit (0.0f, 1.0f, starDustSeconds / 60.0f), 100.0f);
    };
    starDustMeter.freeRolls = [this] { return settings.freeRolls; };
}

juce::String QSMainView::screenViewLabel() const
{
    // Clamped because the value indexes screenViewNames below. The label counts from 1 with two
    // digits, so view 4 reads "05".
    const int view = juce::jlimit (0, screenViewCount - 1, visuals.currentView());
    return juce::String (view + 1).paddedLeft ('0', 2) + " / " + juce::String (screenViewCount) + "   " + screenViewNames[view];
}

// Renders another skin by swapping the view's own finish and seed around renderControllerImage(),
// so everything that function reads from the look follows the asked skin.
juce::Image QSMainView::renderControllerImageOf (int finish, int skinSeed, float scale)
{
    const auto keptFinish = lookRecord.finish;
    const auto keptSeed = activeSkinSeed;
    lookRecord.finish = finish;
    activeSkinSeed = skinSeed;
    auto picture = renderControllerImage (scale);
    lookRecord.finish = keptFinish;
    activeSkinSeed = keptSeed;
    return picture;
}

void QSMainView::deleteProgress()
{
    // Hats already earned stay earned: a reward hat is kept when its challenge was done.
    for (int hat = 0; hat < 18; ++hat)
        if (isHatAvailable (settings, hat))
            settings.chKeptHats.addIfNotAlreadyThere (juce::String (hat));

    // Must come after the hat loop, which asks isHatAvailable() while the challenge records still
    // exist.
    settings.chStats.fill (0);
    settings.chDone.clear();
    settings.starDust = 0;
    settings.freeRolls = 0;
    settings.pityBeast = 0;
    settings.pityTop = 0;
    // The part of a minute already collected goes too; 30 seconds left over would still show as
    // half a percent on the meter.
    starDustSeconds = 0.0f;
    settings.save();
    starDustMeter.repaint();
    showScreenMessage ("PROGRESS DELETED - A FRESH START");
    rumblePulse (0.4f, 120);
}

bool QSMainView::mascotMaySpeak()
{
    const bool audible = (overlayState.worldEventIndex >= 0 && world.worldVoiceMode > 0) || settings.buddyVoice > 0.001f;
    // The cooldown is asked only when the mascot can be heard, so a silent mascot never reaches
    // that call.
    return audible && processor->cooldownPassed (6.0);
}
