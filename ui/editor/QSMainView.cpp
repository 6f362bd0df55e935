/*
 * Builds the main view of the editor and takes it down again. The constructor registers the view
 * with the pad engine and the UI sounds, brings saved settings up to date, adds the panels,
 * controller, pages and controls, and routes their callbacks to the view's own methods. Only then
 * does it apply the settings, set the size and start the tick and guard timers. The order of
 * adding matters, since a child goes in front of those its parent already has. The destructor
 * undoes what reaches outside the view, such as process-wide slots and pointers lent by the
 * processor, and saves the settings.
 */
#include "ui/editor/QSMainView.h"

#include "engine/ParameterIds.h"
#include "engine/Parameters.h"
#include "engine/UiSound.h"
#include "input/PadEngine.h"
#include "mascot/SaidLines.h"
#include "skins/locker/SkinLocker.h"
#include "skins/model/SkinColours.h"
#include "ui/collect/challenges/WornHat.h"
#include "ui/editor/QSFrameKeys.h"
#include "ui/look/DrawingHelpers.h"
#include "ui/look/ThemeTables.h"

namespace
{
// The view whose handler the process-wide detent slot holds: only that view's destructor clears it.
const QSMainView* detentOwner = nullptr;

// The build's date and time as "Mmm d yyyy hh:mm:ss".
juce::String buildStamp()
{
    // __DATE__ pads a single-digit day with a second space, as in "Mmm  5", and the replace closes
    // that gap. Both macros are fixed when this source file is compiled, so the stamp changes only
    // when this file is built again.
    return juce::String (__DATE__).replace ("  ", " ") + " " + __TIME__;
}
}

// Adds the child without touching its visibility; a JUCE component starts invisible, so it stays
// hidden until something shows it. Without a parent it goes into this view. The -1 puts it in
// front of its siblings, which makes the order of these calls the stacking order. The parent does
// not take ownership.
void QSMainView::addHidden (juce::Component& child, juce::Component* parent)
{
    (parent != nullptr ? *parent : static_cast<juce::Component&> (*this)).addChildComponent (child, -1);
}

// Like addHidden, with the same parent and stacking rules, but it also makes the child visible. A
// child of a hidden page still does not appear until the page itself is shown.
void QSMainView::addShown (juce::Component& child, juce::Component* parent)
{
    (parent != nullptr ? *parent : static_cast<juce::Component&> (*this)).addAndMakeVisible (child, -1);
}

// Sets up everything in one pass on the message thread. The processor must outlive the view,
// because the meter's callbacks read it and the destructor still writes to it. Members that show
// the look receive the address of lookRecord, so a later change to that one record reaches them
// without being passed on.
QSMainView::QSMainView (NewProjectAudioProcessor& processorToUse)
    : processor (&processorToUse),
      standalone (processorToUse.wrapperType == juce::AudioProcessor::wrapperType_Standalone),
      settings (AppSettings::createAndLoad()),
      look (&lookRecord),
      pad (&lookRecord),
      tour (settings),
      bubble (settings),
      padMapPanel (settings, padButtonMap, keyboardMap),
      controlsScreen (&lookRecord),
      profilePanel (settings),
      skinSearchPanel (&lookRecord),
      challengesPanel (settings),
      buttonsPanel (settings),
      stickerBook (settings, &lookRecord),
      pageTabs (&lookRecord),
      flipPage (&lookRecord),
      systemPage (&lookRecord),
      flipTimeline (processorToUse, &lookRecord),
      eqView (processorToUse.parameters),
      compMeter ([&processorToUse] { return processorToUse.gainReductionDb.load(); },
                 [&processorToUse] { auto* v = processorToUse.parameters.getRawParameterValue (qsParamId::compOn);
                                     return v != nullptr && v->load() > 0.5f; }),
      presetDisplay (processorToUse, &lookRecord),
      memoryBay (processorToUse, &lookRecord),
      dragChip (processorToUse, &lookRecord),
      screenOverlay (processorToUse, &lookRecord),
      player (&processorToUse, &lookRecord, &settings),
      overlay (lookRecord, settings),
      mediaPage (&processorToUse, &lookRecord, &player),
      fxOverlay (&lookRecord, settings)
{
    auto& params = processor->parameters;

    // The controls' labels, tooltips and looks.
    labelControls();

    // The look, and knob detents sound through this view.
    setLookAndFeel (&look);
    // The slot is shared by the whole process, so this replaces the handler of a view opened
    // earlier.
    detentCallback() = [this] (int direction) { knobDetent (direction); };
    detentOwner = this;

    // A client of the pad engine from here on; the destructor unregisters it.
    auto& engine = QSPadEngine::getInstance();
    // The id comes first because the haptic source and the stick sink are both filed under it. The
    // two objects handed over belong to the processor and not to the view, so the destructor has
    // to take them back explicitly.
    padClientId = engine.registerPadClient();
    engine.setHapticSource (padClientId, &processor->rumbleAnalyser);
    engine.setStickSink (padClientId, &processor->stickState);

    openUiSounds (*processor);
    setWantsKeyboardFocus (true);
    setOpaque (false);
    activeSkinSeed = settings.skinSeed;
    // The list is reached through a free function and can already hold lines from another view.
    // Loading only into an empty list keeps the saved lines from being added a second time.
    if (saidLines().isEmpty())
        for (const auto& line : juce::StringArray::fromLines (settings.starzySaid))
            rememberSaid (line);

    addHidden (stickerBook);
    padButtonMap = PadButtonMap::fromString (settings.padMap);
    // The view and the processor are both given the same saved text, so that the two start from
    // one mapping.
    processor->setPadMap (settings.padMap);
    keyboardMap = KeyboardMap::fromString (settings.keyMap);

    // Panels and cards.
    addHidden (bubble);
    addHidden (padMapPanel);
    addHidden (controlsScreen);
    addHidden (mouseCatcher);
    mouseCatcher.onWheel = [this] (float dy) { toggleMenuWheel (dy); };
    mouseCatcher.onClick = [this] (juce::Point<float> p, bool right) { toggleMenuClicked (p, right); };
    controlsScreen.onSound = [this] (int note) { controlsSound (note); };
    controlsScreen.onClose = [this] { controlsClosed(); };
    addHidden (tour);
    addHidden (profilePanel);
    addHidden (updateCard);
    addHidden (chatCard);
    // This handler goes through a SafePointer, so a send that arrives after the view has been
    // deleted does nothing.
    chatCard.onSend = [safe = juce::Component::SafePointer<QSMainView> (this)] (const juce::String& text, const juce::String& mid)
    {
        if (safe != nullptr)
            safe->chatSend (text, mid);
    };
    chatCard.onSeen = [this] (const juce::StringArray& ids) { chatSeen (ids); };
    chatCard.onClose = [this] { chatClosed(); };
    chatCard.onKeyboard = [this] { chatKeyboard(); };
    chatCard.onSound = [this] (int note) { chatSound (note); };
    addHidden (feedbackCard);
    feedbackCard.onRefresh = [this] { feedbackRefresh(); };
    feedbackCard.onSend = [this] (int stars, int vote, const juce::String& note) { feedbackSend (stars, vote, note); };
    feedbackCard.onKeyboard = [this] { feedbackKeyboard(); };
    feedbackCard.onSound = [this] (int note) { feedbackSound (note); };
    feedbackCard.onClose = [this] (bool sent) { feedbackClosed (sent); };
    addHidden (skinSearchPanel);
    addHidden (challengesPanel);
    addHidden (langPick);
    langPick.onChosen = [this] (int language) { languageChosen (language); };
    langPick.onSound = [this] (int note) { languageSound (note); };
    challengesPanel.onSound = [this] (int note) { challengesSound (note); };
    challengesPanel.onClose = [this] { challengesClosed(); };
    bindOverlayCallbacks();

    // Settings upkeep. Button styles are seeded once, from a file that never had them.
    keepWornHat (settings);
    skinSearchPanel.onPicture = [this] (int finish, int seed) { return skinPicture (finish, seed); };
    skinSearchPanel.onApply = [this] (int finish, int seed) { skinSearchApply (finish, seed); };
    skinSearchPanel.onSound = [this] (int note) { skinSearchSound (note); };
    skinSearchPanel.onClose = [this] { skinSearchClosed(); };
    ensureDefaultProfile();
    settings.migrateClassicSeeds();
    // An empty list is not enough on its own: once buttonStylesSeen is set, a list that is empty
    // stays empty. The seed list is made of the locker's entries without duplicates, plus the
    // current skin when finish 18 is worn.
    if (settings.buttonStyles.isEmpty() && ! settings.buttonStylesSeen)
    {
        for (const auto& entry : settings.locker)
            settings.buttonStyles.addIfNotAlreadyThere (entry);
        // Finish 18 is told apart by its seed, so the entry carries both: seed 42 is stored as
        // "18:42".
        if (settings.shell == 18)
            settings.buttonStyles.addIfNotAlreadyThere ("18:" + juce::String (settings.skinSeed));
        settings.save();
    }
    pad.setSkinPreview (settings.buttonStyle);

    profilePanel.onSelect = [this] (int index) { profileSelected (index); };
    profilePanel.onNew = [this] { profileNew(); };
    profilePanel.onDelete = [this] (int index) { profileDeleted (index); };
    profilePanel.onClose = [this] { profileClosed(); };
    profilePanel.onNameChanged = [this] (const juce::String& text) { profileNameChanged (text); };
    addHidden (peelLayer);
    peelLayer.onPaint = [this] (juce::Graphics& g) { paintPeelLayer (g); };
    // Lifted and sliding stickers are drawn over the whole pad, on the peel layer.
    pad.activeStickersOnTop = true;
    tour.targetBounds = [this] (const juce::String& name) { return tourTargetBounds (name).toFloat(); };
    tour.onTarget = [this] (const juce::String& name) { tourTarget (name); };
    tour.onChar = [this] (juce::juce_wchar code, int mood) { mascotChar (code, mood); };
    tour.onRumble = [this] (float strength, int ms) { tourRumble (strength, ms); };
    tour.takeSnapshot = [this] { return tourSnapshot(); };
    tour.onMomentsKey = [this] { tourMomentsKey(); };
    tour.onDpad = [this] (int direction) { tourDpad (direction); };
    tour.onFinished = [this] { tourFinished(); };
    bubble.onChar = [this] (juce::juce_wchar code, int mood) { mascotChar (code, mood); };
    // A line waits a moment before its first letter while his voice is on and the voice cooldown has passed.
    bubble.pauseFirst = [this] { return settings.buddyVoice > 0.001f && processor->cooldownPassed (6.0); };
    padMapPanel.onChange = [this] { padMapChanged(); };
    padMapPanel.onClose = [this] { padMapClosed(); };
    stickerBook.onDragMove = [this] (std::int32_t sticker, juce::Point<float> p) { stickerDragMoved (sticker, p); };
    stickerBook.onDrop = [this] (std::int32_t sticker, juce::Point<float> p) { stickerDropped (sticker, p); };
    stickerBook.onDragCancel = [this] { stickerDragCancelled(); };
    stickerBook.onStick = [this] (std::int32_t sticker) { stickerStuck (sticker); };
    stickerBook.onPeelMode = [this] { stickerPeelMode(); };
    stickerBook.onCursorChanged = [this] { stickerCursorChanged(); };

    // Look globals.
    LookState::stickCap = settings.stickCap;
    // 7200 seconds of play give 0.25.
    skinWearFraction = settings.skinWear / 28800.0f; // seconds of play; a full wear is eight hours
    lookRecord.finish = settings.shell;
    // Finish 18 can be light or dark depending on its seed, so the seed decides there; for other
    // finishes the record answers. Both activeSkinSeed and lookRecord.finish must be set before
    // this line.
    LookState::brightShell = lookRecord.finish == 18 ? isLightSkin (activeSkinSeed) : lookRecord.isBrightFinish();

    // The controller's tooltips and callbacks. "flip_all" stays as the session has it: opening a window never
    // changes the sound.
    setPadTooltips();
    pad.onControlPressed = [this] (int control) { padControlPressed (control); };
    pad.onStickMoved = [this] (int stick, float x, float y) { padStickMoved (stick, x, y); };
    pad.onStickHeld = [this] (int stick, bool held) { padStickHeld (stick, held); };
    pad.paintOverlay = [this] (juce::Graphics& g) { paintKnobLayer (g); };
    pad.onBackgroundDown = [this] (const juce::MouseEvent& e) { padBackgroundDown (e); };
    pad.onBackgroundDrag = [this] (const juce::MouseEvent& e) { padBackgroundDrag (e); };
    // The pad gets the addresses of the lists inside settings, not copies, so it sees later edits
    // at once. The lists must stay where they are for as long as the pad uses them.
    pad.customList = &settings.customStickers;
    pad.peeledList = &settings.peeled;
    pad.onStickerPeeled = [this] (std::int32_t sticker, bool byUser) { stickerPeeled (sticker, byUser); };
    pad.stickStuck[0] = settings.stickStuckL;
    pad.stickStuck[1] = settings.stickStuckR;
    // The flag lives in the processor and outlasts a view, so a pause left over from an earlier
    // window ends when this one opens.
    processor->motionPaused.store (false);

    // The controller and its knobs.
    addShown (pad);
    for (int i = 0; i < 8; ++i)
    {
        setupKnob (i);
        addShown (knobs[(size_t) i]);
        // The first seven knobs report drags and value changes to the view here; the eighth has
        // only what setupKnob gives it.
        if (i < 7)
        {
            // The slider brackets a mouse drag, a wheel turn and a double-click reset as a drag of the user's.
            auto& knob = knobs[(size_t) i];
            knob.onDragStart = [this, i] { knobBeingDragged = i; };
            // Clears only the knob's own mark. If knob 5 is marked by the time knob 2 reports its
            // end, 5 stays marked.
            knob.onDragEnd = [this, i] { if (knobBeingDragged == i) knobBeingDragged = -1; };
            knob.onValueChange = [this, i] { knobValueChanged (i); };
        }
    }
    for (int i = 0; i < 2; ++i)
    {
        setupStickMixKnob (i);
        addShown (stickMixKnobs[(size_t) i]);
    }

    // SCREEN controls. The corner buttons go over the SCREEN and the tab strip they sit on, so that they show
    // and take clicks.
    screenView.onPaint = [this] (juce::Graphics& g, juce::Rectangle<float> r) { paintScreen (g, r); };
    screenView.onClick = [this] (const juce::MouseEvent& e) { screenClicked (e); };
    screenView.onSteer = [this] (float x, float y) { screenSteered (x, y); };
    screenView.onWheel = [this] (float dy) { screenWheel (dy); };
    addShown (screenView);
    // Added without being shown; whether one of these appears is decided elsewhere.
    for (auto& u : underBigScreen)
        addChildComponent (u);
    pageTabs.onPageChosen = [this] (int page) { pageChosen (page); };
    addShown (pageTabs);
    for (int i = 0; i < 4; ++i)
    {
        auto& b = screenButtons[(size_t) i];
        b.setWantsKeyboardFocus (false);
        // The array index is used directly as the enumerator, so the enum's order and the button
        // array's order must stay the same. The page, sound, system, online, collection and motion
        // loop buttons below rely on the same rule.
        b.onClick = [this, i] { screenButtonClicked (static_cast<ScreenButton> (i)); };
        addShown (b);
    }

    // FLIP page.
    for (int i = 0; i < 7; ++i)
    {
        setupFlipSlider (i);
        addShown (flipSliders[(size_t) i], &flipPage);
    }
    static const char* const stepperIds[7] { qsParamId::fsemi, qsParamId::fchopd, qsParamId::fstopl, qsParamId::fstutc,
                                             qsParamId::fgated, qsParamId::fgrid, qsParamId::ffeel };
    // The position in stepperIds decides which parameter a stepper edits. The steppers are made
    // here because each needs its parameter id and the tree at construction.
    for (int i = 0; i < 7; ++i)
    {
        flipSteppers[(size_t) i] = std::make_unique<QSStepper> (params, stepperIds[i], &lookRecord);
        addShown (*flipSteppers[(size_t) i], &flipPage);
    }
    addShown (flipTimeline, &flipPage);
    flipPage.onPaint = [this] (juce::Graphics& g) { paintFlipPage (g); };
    // The page is added hidden although its controls are marked visible, so showing or hiding this
    // one component switches them all together.
    addHidden (flipPage);

    // Power switches, knobs then flips.
    for (int i = 0; i < 15; ++i)
    {
        // One index covers both groups: 0..7 are the knobs and 8..14 the flips, so switch 10
        // belongs to flipIds[2]. The same split at 8 picks the parent below, this view for the
        // knobs and the FLIP page for the flips.
        const auto id = i < 8 ? paramIds[i] : flipIds[i - 8];
        setupPowerSwitch (i, onParamId (id));
        addShown (powerButtons[(size_t) i], i < 8 ? nullptr : &flipPage);
    }

    // SYSTEM page, eras and motion bars.
    for (int i = 0; i < 7; ++i)
    {
        eraButtons[(size_t) i].onClick = [this, i] { eraButtonClicked (i); };
        addShown (eraButtons[(size_t) i], &systemPage);
    }
    // Number 7 follows the seven ordinary era buttons, 0..6, so the same handler serves it. It is
    // always a child of the page but visible only when the settings say it is unlocked.
    corruptedButton.onClick = [this] { eraButtonClicked (7); };
    addHidden (corruptedButton, &systemPage);
    corruptedButton.setVisible (settings.secretUnlocked);
    accuracyButton.onClick = [this] { accuracyClicked(); };
    // The attachment works as a button listener and leaves onClick free for the view. JUCE calls
    // listeners before onClick, so the attachment has already handled the click when
    // accuracyClicked runs. The motion sync buttons below work the same way.
    accuracyAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (params, qsParamId::accurate, accuracyButton);
    addShown (accuracyButton, &systemPage);
    static const char* const syncIds[2] { qsParamId::memSync, qsParamId::discSync };
    for (int i = 0; i < 2; ++i)
    {
        motionSyncAttachments[(size_t) i] = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
            params, syncIds[i], motionSyncButtons[(size_t) i]);
        motionSyncButtons[(size_t) i].onClick = [this, i] { motionSyncClicked (i); };
        motionRateButtons[(size_t) i].onClick = [this, i] { motionRateClicked (i); };
        addShown (motionSyncButtons[(size_t) i], &systemPage);
        addShown (motionRateButtons[(size_t) i], &systemPage);
    }
    updateMotionBarButtons();
    for (int i = 0; i < 5; ++i)
    {
        motionLoopButtons[(size_t) i].onClick = [this, i] { motionLoopClicked (static_cast<MotionLoopButton> (i)); };
        addShown (motionLoopButtons[(size_t) i], &systemPage);
    }

    // Page buttons, grip, MEDIA and TAKE CONTROL.
    for (int i = 0; i < 6; ++i)
        pageButtons[(size_t) i].onClick = [this, i] { pageButtonClicked (static_cast<PageButton> (i)); };
    sizeGrip.getZoom = [this] { return settings.zoom2; };
    sizeGrip.onZoom = [this] (float zoom) { sizeGripZoomed (zoom); };
    addHidden (sizeGrip);
    mediaButton.onClick = [this] { mediaClicked(); };
    mediaButton.setWantsKeyboardFocus (false);
    takeControlButton.setWantsKeyboardFocus (false);
    takeControlButton.onClick = [this] { takeControlClicked(); };
    addHidden (takeControlButton);
    addShown (mediaButton);

    // Swatches and sound buttons.
    for (int i = 0; i < 5; ++i)
    {
        lightBarSwatches[(size_t) i].onClick = [this, i] { swatchClicked (i); };
        addShown (lightBarSwatches[(size_t) i], &systemPage);
    }
    for (int i = 0; i < 10; ++i)
        soundButtons[(size_t) i].onClick = [this, i] { soundButtonClicked (static_cast<SoundButton> (i)); };
    resetGameButtons[resetKnobsButton].onClick = [this] { resetGameButtonClicked (resetKnobsButton); };
    // Here the attachment only carries the parameter to the button; clicks go through
    // soundButtonClicked. If the parameter does not exist, no attachment is made and the toggle
    // keeps its own state.
    if (auto* autoGain = params.getParameter (qsParamId::autoGain))
    {
        autoGainAttachment = std::make_unique<juce::ParameterAttachment> (*autoGain, [this] (float value)
        {
            // No notification is sent, so a change coming from the host updates the light without
            // acting like a click.
            soundButtons[autoGainButton].setToggleState (value >= 0.5f, juce::dontSendNotification);
        });
        // Without this the toggle would not show the parameter's value until its next change.
        autoGainAttachment->sendInitialUpdate();
    }
    for (auto which : { vibeButton, cleanAbButton, oversampleButton, aliasButton, autoGainButton })
    {
        soundButtons[(size_t) which].setWantsKeyboardFocus (false);
        addShown (soundButtons[(size_t) which], &systemPage);
    }
    layerButton.onClick = [this] { layerClicked(); };
    addShown (layerButton, &systemPage);
    for (int i = 0; i < 3; ++i)
    {
        landButtons[(size_t) i].onClick = [this, i] { landClicked (i); };
        addHidden (landButtons[(size_t) i], &systemPage);
    }
    refreshChoiceButtons();

    // SYSTEM bindings, hint chips, online and collection buttons.
    resetGameButtons[resetUiButton].onClick = [this] { resetGameButtonClicked (resetUiButton); };
    for (int i = 0; i < 3; ++i)
        systemButtons[(size_t) i].onClick = [this, i] { systemButtonClicked (static_cast<SystemButton> (i)); };
    for (int i = 0; i < 3; ++i)
    {
        hintChips[(size_t) i].onClick = [this, i] { hintChipClicked (i); };
        hintChips[(size_t) i].onHover = [this, i] (bool hovered) { hintChipHovered (i, hovered); };
        addHidden (hintChips[(size_t) i]);
    }
    for (int i = 0; i < 4; ++i)
        onlineButtons[(size_t) i].onClick = [this, i] { onlineButtonClicked (static_cast<OnlineButton> (i)); };
    addHidden (buttonsPanel);
    for (int i = 0; i < 5; ++i)
        collectionButtons[(size_t) i].onClick = [this, i] { collectionButtonClicked (static_cast<CollectionButton> (i)); };

    // The SYSTEM page's buttons; RND FX, RND FLIP and RND ALL stay without a parent.
    for (auto* b : { &pageButtons[nextViewButton], &pageButtons[shellButton], &pageButtons[musicButton],
                     &pageButtons[manualButton], &pageButtons[settingsButton], &pageButtons[presetsButton],
                     &soundButtons[loadScreenButton], &soundButtons[autoViewButton], &resetGameButtons[resetKnobsButton],
                     &resetGameButtons[resetUiButton], &collectionButtons[skinLockerButton],
                     &collectionButtons[stickerBookButton], &collectionButtons[buttonsButton],
                     &collectionButtons[saveSkinButton] })
        addShown (*b, &systemPage);
    // The loop above has just made this button visible, so hiding it has to come afterwards.
    soundButtons[loadScreenButton].setVisible (false);

    // Star dust, skin and mascot toggles, the EQ section.
    starDustMeter.onClick = [this] { starDustClicked(); };
    addShown (starDustMeter, &systemPage);
    for (auto which : { rollSkinButton, gyroGlideButton, starzyButton })
        resetGameButtons[(size_t) which].onClick = [this, which] { resetGameButtonClicked (which); };
    addShown (resetGameButtons[rollSkinButton], &systemPage);
    addShown (resetGameButtons[gyroGlideButton], &systemPage);
    addShown (resetGameButtons[starzyButton], &systemPage);
    refreshStarzyToggle();
    setupEqSection();
    setupEqPage();
    addShown (collectionButtons[dropRatesButton], &systemPage);
    updateGyroGlideButton();

    // What only the standalone program has, and the online switches.
    for (auto& b : systemButtons)
    {
        addHidden (b, &systemPage);
        // In a plug-in these buttons remain children of the page but are not shown.
        b.setVisible (standalone);
    }
    for (auto which : { checkUpdatesButton, usageStatsButton, allowMessagesButton })
        addShown (onlineButtons[(size_t) which], &systemPage);
    refreshUsageStatsToggle();
    refreshAllowMessagesToggle();
    addHidden (onlineButtons[systemUpdateButton], &systemPage);
    refreshUpdateRow();

    // The first update check, 4 s on.
    firstUpdateCheck.onTick = [this]
    {
        // JUCE timers repeat, so the timer stops itself to make this a single check. The
        // destructor stops it as well, for a view that closes within the first four seconds.
        firstUpdateCheck.stopTimer();
        checkForUpdates (false);
    };
    firstUpdateCheck.startTimer (4000);

    systemPage.onPaint = [this] (juce::Graphics& g) { paintSystemPage (g); };
    addHidden (systemPage);

    // Preset and slot controls; the pad actions and screens use them without a parent.
    presetDisplay.onClick = [this] { presetDisplayClicked(); };
    memoryBay.onSlotSelected = [this] (int slot) { slotPicked (slot); };
    presetPrevButton.onClick = [this] { stepPreset (-1); };
    presetNextButton.onClick = [this] { stepPreset (1); };
    abButtonA.onClick = [this] { abClicked (0); };
    abButtonB.onClick = [this] { abClicked (1); };
    copyButton.onClick = [this] { copyAbClicked(); };
    saveSlotButton.onClick = [this] { saveSlotClicked(); };
    loadSlotButton.onClick = [this] { loadSlotClicked(); };
    clearSlotButton.onClick = [this] { clearSlotClicked(); };

    presetScreen.onLoadPreset = [this] (int index) { presetPicked (index); };
    presetScreen.onVibe = [this] { presetVibe(); };
    presetScreen.onInit = [this] { presetInit(); };
    presetScreen.currentPresetIndex = [this] { return currentPresetIndex(); };
    presetScreen.onSound = [this] (int note) { presetSound (note); };
    presetScreen.onClose = [this] { presetScreenClosed(); };
    addHidden (presetScreen);
    addHidden (dragChip);
    screenOverlay.onSaved = [this] (int slot, bool overwrote) { slotSaved (slot, overwrote); };
    screenOverlay.onSound = [this] (int note, float gain, float delay) { overlaySound (note, gain, delay); };
    screenOverlay.onSaveFailed = [this] (int slot) { slotSaveFailed (slot); };
    addShown (screenOverlay);
    devButton.setTooltip ({});
    addHidden (devButton);
    addHidden (devPanel);
    devPanel.onClose = [this] { devPanelClosed(); };
    devPanel.onSound = [this] (int note) { devPanelSound (note); };
    devPanel.onMoved = [this] { devLayoutChanged(); };
    devPanel.onScale = [this] (float scale) { devScaleChanged (scale); };
    devPanel.onScaleDone = [this] { devSave(); };
    devOverlays[0].onPaint = [] (juce::Graphics&) {};
    devOverlays[1].onPaint = [this] (juce::Graphics& g) { paintGrainLayer (g); };
    addHidden (devOverlays[1]);
    addHidden (pageFx);
    addHidden (devOverlays[0]);

    // Only text boxes take the keyboard focus, the panels that hold text boxes, and the preset screen with its keys.
    std::function<void (juce::Component&)> noFocus = [&noFocus] (juce::Component& c)
    {
        for (auto* child : c.getChildren())
        {
            if (dynamic_cast<juce::TextEditor*> (child) == nullptr)
                child->setWantsKeyboardFocus (false);
            noFocus (*child);
        }
    };
    noFocus (*this);
    // These panels were switched off by the sweep above, so they must be switched on again after
    // it and not before.
    for (auto* c : std::initializer_list<juce::Component*> { &skinSearchPanel, &profilePanel, &updateCard, &chatCard, &feedbackCard, &eqView,
                                                             &presetScreen })
        c->setWantsKeyboardFocus (true);

    player.onMessage = [this] (const juce::String& text) { playerMessage (text); };
    player.onSettingsChanged = [this] { playerSettingsChanged(); };

    // Standalone, the "Beats" folder beside the program is imported once per new file name.
    if (standalone)
    {
        const auto beats = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getSiblingFile ("Beats");
        if (beats.isDirectory())
        {
            juce::StringArray known;
            // Names are compared without their folder and in lower case, so a stored "Kick.WAV"
            // matches "kick.wav" in the folder. The stored text may not be a full path, and
            // createFileWithoutCheckingPath accepts it without the assertion that the File
            // constructor would raise.
            for (const auto& t : settings.tracks)
                known.add (juce::File::createFileWithoutCheckingPath (t).getFileName().toLowerCase());
            juce::StringArray fresh;
            for (const auto& path : listAudioFiles (beats))
                if (! known.contains (juce::File (path).getFileName().toLowerCase()))
                    fresh.add (path);
            if (! fresh.isEmpty())
                player.importAudioFiles (fresh, false);
        }
    }

    addHidden (mediaPage);
    player.onListChanged = [this] { playerChanged(); };
    addShown (player);
    overlay.skinBaker.spec = buildStamp();
    updateCard.onUpdate = [this] { updateNow(); };
    updateCard.onLater = [this] { updateLater(); };
    updateCard.onClose = [this] { updateCardClosed(); };
    updateCard.onSound = [this] (int note) { updateCardSound (note); };
    cardOccluder.setOpaque (true);
    cardOccluder.setAccessible (false);
    addShown (overlay);
    overlay.setWantsKeyboardFocus (true);
    addShown (fxOverlay);
    // The true also delivers the events of nested children, so one listener on the view hears
    // presses on any control inside it. The click sounder below is attached in the same way, and
    // the destructor removes both.
    addMouseListener (&pressFx, true);

    // A saved number outside the range is pulled to the nearest valid view, so -1 becomes 0.
    visuals.setView (juce::jlimit (0, screenViewCount - 1, settings.lastView));

    // The boot intro plays once per processor in the plug-in, at every start of the program.
    if (settings.bootIntro && (standalone || ! processor->bootIntroShown.load()))
    {
        bootScreen = std::make_unique<BootScreen> (&lookRecord);
        bootScreen->onChime = [this] { bootChime(); };
        // Added after the other children, so it starts out in front of them.
        addShown (*bootScreen);
    }

    // Panel pop-ins and click sounds.
    player.onSearchRequested = [this] { playerSearch(); };
    showWatcher.onShown = [this] (juce::Component& c) { panelShown (c); };
    // The destructor removes the watcher from the same nine components, so a panel added to this
    // list must be added there too.
    for (auto* c : std::initializer_list<juce::Component*> { &overlay, &profilePanel, &padMapPanel, &controlsScreen,
                                                             &skinSearchPanel, &devPanel, &systemPage, &mediaPage, &flipPage })
        c->addComponentListener (&showWatcher);
    clickSounder.onMouseDown = [this] (const juce::MouseEvent& e) { viewClicked (e); };
    addMouseListener (&clickSounder, true);

    tuneForMachine();
    applySettings();
    applyThemeColour();
    showPage (0);
    updateStickLabels();

    // The frame, the tick and its stall guard.
    setSize (designWidth, designHeight);
    // Set before the tick and the guard start, so neither can run with an unset time.
    lastTickMs = juce::Time::getMillisecondCounterHiRes();
    // Two timers run from here on: the view's own tick, at a rate that follows the effective
    // quality, and the guard at a fixed 60 Hz.
    startTimerHz (timerRateForQuality (settings.getEffectiveQuality()));
    guardTimer.onTick = [this] { stallGuard(); };
    guardTimer.startTimerHz (60);
    updateVBlank();
    if (standalone)
        qsPlatform::watchInterrupts();
}

// Members are destroyed only after this body, so whatever outside the view could still call into
// it is cut off here first. The timers stop before the processor's links are undone, and settings
// are saved once the last changes to them have been made.
QSMainView::~QSMainView()
{
    // The frame key listener, when it is this view's.
    auto& keys = frameKeys();
    if (ownsFrameKeys())
    {
        // The window may already be gone; the safe pointer then gives null and there is no
        // listener left to remove. Both pointers are cleared either way, so that the shared
        // listener no longer serves this view.
        if (auto* frame = keys.frame.getComponent())
            frame->removeKeyListener (&keys);
        keys.frame = nullptr;
        keys.view = nullptr;
    }

    // The world's desktop listener must not outlive the view.
    if (world.catcherOn)
        juce::Desktop::getInstance().removeGlobalMouseListener (&devShowCatcher);
    world.catcherOn = false;

    // Nothing can tick any more, and late answers are dropped.
    guardTimer.stopTimer();
    guardTimer.onTick = nullptr;
    firstUpdateCheck.stopTimer();
    stopTimer();
    updateAlive->store (false);

    // Knobs no longer call into this view; a view opened since keeps its own handler.
    if (detentOwner == this)
    {
        detentCallback() = nullptr;
        detentOwner = nullptr;
    }

    // What the processor lent, back; the processor keeps running.
    closeUiSounds (*processor);
    auto& engine = QSPadEngine::getInstance();
    // The source and the sink are detached while the client id is still registered, since both
    // calls refer to it; unregistering comes last.
    engine.setHapticSource (padClientId, nullptr);
    processor->rumbleAnalyser.setAnalysisWanted (false);
    engine.setStickSink (padClientId, nullptr);
    auto& sticks = processor->stickState;
    // The processor outlives the view, so a stick or trigger held at this moment would otherwise
    // leave its last phase behind. The sink is detached before the zeros are written, so that the
    // engine no longer has this state to write to.
    sticks.directMask.store (0);
    sticks.leftPhase.store (0);
    sticks.rightPhase.store (0);
    sticks.leftTriggerPhase.store (0);
    sticks.rightTriggerPhase.store (0);
    engine.unregisterPadClient (padClientId);
    // With the view goes the tilt that bent the glide: back to level, and the host's gestures close.
    if (gyroGlide.glideRunning)
        updateGyroGlide (PadState {}, 0.0f);

    // A roll still being revealed is filed rather than lost; the save below writes it.
    if (overlay.skinLocker != nullptr)
        overlay.skinLocker->keepPendingRoll (true);

    // The view and the mascot's lines come back next time.
    settings.lastView = visuals.currentView();
    // One line of text for each entry, the form that the constructor splits into lines again.
    settings.starzySaid = saidLines().joinIntoString ("\n");
    settings.save();

    removeMouseListener (&pressFx);
    removeMouseListener (&clickSounder);
    for (auto* c : std::initializer_list<juce::Component*> { &overlay, &profilePanel, &padMapPanel, &controlsScreen,
                                                             &skinSearchPanel, &devPanel, &systemPage, &mediaPage, &flipPage })
        c->removeComponentListener (&showWatcher);

    // The look is a member and is destroyed before the Component base, and JUCE requires that no
    // component still uses a look when it goes.
    setLookAndFeel (nullptr);
}
