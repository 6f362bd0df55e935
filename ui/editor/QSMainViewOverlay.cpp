#include "ui/editor/QSMainView.h"

#include "input/RumbleOutput.h"
#include "ui/collect/Challenges.h"
#include "ui/pad/pictures/SkinPictures.h"

// The main view's side of the settings overlay: every effect the overlay has outside itself comes through here.

void QSMainView::bindOverlayCallbacks()
{
    overlay.clock = [this] { return clock(); };
    overlay.onLanguageChanged = [this] { languageChanged(); };
    overlay.onChallengeEvent = [this] (int counter, int amount) { recordChallengeEvent (counter, amount); };
    overlay.onOpenChallenges = [this] { openChallenges(); };
    overlay.snapshotProvider = [this] { return renderControllerImage (0.3f); };
    overlay.renderSkinPicture = [this] (int finish, int skinSeed) { return renderControllerImageOf (finish, skinSeed, 0.6f); };
    overlay.onDeleteProgress = [this] { deleteProgress(); };
    overlay.paintScreenInto = [this] (juce::Graphics& g, juce::Rectangle<float> box)
    {
        const bool wasBig = playState.bigScreen, wasPreview = screenPreview;
        playState.bigScreen = false;
        screenPreview = true;
        paintScreen (g, box);
        playState.bigScreen = wasBig;
        screenPreview = wasPreview;
    };
    overlay.paintControllerInto = [this] (juce::Graphics& g, juce::Rectangle<float> box)
    {
        paintStickPreview (g, box.getSmallestIntegerContainer());
    };
    overlay.onSettingsChanged = [this] { applySettings(); };
    overlay.onOpenChanged = [this]
    {
        playState.settingsOverlayOpen = overlay.isOpen();
        if (overlay.isOpen())
        {
            popIn (overlay);
            bubble.setVisible (false);
        }
        repaint();
        if (onWindowShapeChanged)
            onWindowShapeChanged();
    };
    overlay.playCue = [this] (int note)
    {
        processor->playUiNote (note, 0.35f, 0.5f);
        queueUiNote (0.06f, note + 7, 0.3f, 0.5f);
    };
    overlay.queueCue = [this] (float delay, int note) { queueUiNote (delay, note, 0.35f, 0.5f); };
    overlay.requestRumble = [] (float strength, int ms) { rumblePulse (strength, ms); };
    overlay.playVoiceBlip = [this] (int code, int flags) { playStarzyBlip ((juce::juce_wchar) code, flags); };
    overlay.musicForBuddy = [this] { return mascotMaySpeak(); };
    overlay.showKeyboard = [this] (juce::String title, juce::String text, std::function<void (juce::String)> onEdit,
                                   std::function<void (juce::String)> onClose)
    {
        showKeyboard (title, text,
                      [onEdit] (const juce::String& t) { if (onEdit) onEdit (t); },
                      [onClose] (const juce::String& t) { if (onClose) onClose (t); });
    };
    overlay.openBinds = [this] (int which)
    {
        overlay.closeOverlay();
        if (which == 2)
            openControlsScreen();
        else
        {
            padMapPanel.setVisible (true);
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
        if (settings.freeRolls >= freeRollBankLimit)
            return 100.0f;
        return std::min ((float) settings.starDust + juce::jlimit (0.0f, 1.0f, starDustSeconds / 60.0f), 100.0f);
    };
    starDustMeter.freeRolls = [this] { return settings.freeRolls; };
}

juce::String QSMainView::screenViewLabel() const
{
    const int view = juce::jlimit (0, screenViewCount - 1, visuals.currentView());
    return juce::String (view + 1).paddedLeft ('0', 2) + " / " + juce::String (screenViewCount) + "   " + screenViewNames[view];
}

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
    {
        int owner = -1;
        for (int c = 0; c < 10 && owner < 0; ++c)
            if (challengeAt (c).rewardHat == hat)
                owner = c;
        if (owner < 0 || isChallengeDone (settings, owner))
            settings.chKeptHats.addIfNotAlreadyThere (juce::String (hat));
    }

    settings.chStats.fill (0);
    settings.chDone.clear();
    settings.starDust = 0;
    settings.freeRolls = 0;
    settings.pityBeast = 0;
    settings.pityTop = 0;
    starDustSeconds = 0.0f;
    settings.save();
    starDustMeter.repaint();
    showScreenMessage ("PROGRESS DELETED - A FRESH START");
    rumblePulse (0.4f, 120);
}

bool QSMainView::mascotMaySpeak()
{
    const bool audible = overlayState.worldEventIndex >= 0 || settings.buddyVoice > 0.001f;
    return audible && processor->cooldownPassed (6.0);
}
