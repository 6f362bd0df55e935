#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/PluginProcessor.h"
#include "input/ControlsScreen.h"
#include "input/PadButtonMap.h"
#include "input/PadMapPanel.h"
#include "input/ProfilePanel.h"
#include "input/QSKeyboard.h"
#include "input/QSPresetScreen.h"
#include "mascot/BuddyBubble.h"
#include "mascot/BuddyTour.h"
#include "media/MediaPage.h"
#include "media/MusicPlayer.h"
#include "online/ChatCard.h"
#include "online/FeedbackCard.h"
#include "online/UpdateCard.h"
#include "online/UpdateInfo.h"
#include "settings/AppSettings.h"
#include "settings/OutputKeeper.h"
#include "skins/StarDustMeter.h"
#include "ui/collect/ChallengesPanel.h"
#include "ui/collect/QSButtonsPanel.h"
#include "ui/collect/QSSkinSearchPanel.h"
#include "ui/collect/StickerBook.h"
#include "ui/editor/MainViewHelpers.h"
#include "ui/editor/QSEqView.h"
#include "ui/editor/QSFlipTimeline.h"
#include "ui/editor/QSStepper.h"
#include "ui/editor/TempoTracker.h"
#include "ui/i18n/QSLangPick.h"
#include "ui/look/LayerCache.h"
#include "ui/look/LookState.h"
#include "ui/look/QSLook.h"
#include "ui/look/QSWheelSlider.h"
#include "ui/overlay/DevButton.h"
#include "ui/overlay/DevPanel.h"
#include "ui/overlay/HelpOverlay.h"
#include "ui/pad/QSPad.h"
#include "ui/screen/BootScreen.h"
#include "ui/screen/DragChip.h"
#include "ui/screen/FXOverlay.h"
#include "ui/editor/HardwareTier.h"
#include "ui/screen/MemoryBay.h"
#include "ui/screen/PageBox.h"
#include "ui/screen/PageTabs.h"
#include "ui/screen/PresetDisplay.h"
#include "ui/screen/ScreenAnalyser.h"
#include "ui/screen/ScreenOverlay.h"
#include "ui/screen/ScreenView.h"
#include "ui/screen/ScreenVisuals.h"

/** The one component inside the editor: the 1320 x 990 controller view with the SCREEN, every page, panel,
    overlay, card and control. The editor scales it through a transform.

    One class over several files, one per concern: construction and teardown (QSMainView.cpp), the tick
    (QSMainViewTick.cpp), view services and settings (QSMainViewServices.cpp), controls (QSMainViewControls.cpp),
    the view's own buttons (QSMainViewActions.cpp), keys (QSMainViewKeys.cpp), the game-pad frame
    (QSMainViewFrame.cpp), the play-screen children's callbacks (QSMainViewPlayCallbacks.cpp), the panels' and
    cards' callbacks (QSMainViewPanelCallbacks.cpp), layout (QSMainViewLayout.cpp) and painting
    (QSMainViewPaint.cpp). Message thread only. */
class QSMainView : public juce::Component, public juce::Timer
{
public:
    explicit QSMainView (NewProjectAudioProcessor& processorToUse);
    ~QSMainView() override;

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;
    void timerCallback() override;

    //==============================================================================
    // Helper components.

    /** The old page's snapshot sliding away after a page change. */
    class PageFx : public juce::Component
    {
    public:
        explicit PageFx (QSMainView& owner) : view (owner) { setInterceptsMouseClicks (false, false); }
        void paint (juce::Graphics&) override;

        float progress = 1.0f;
        int direction = 1;
        double startTime = -1.0e9;

    private:
        QSMainView& view;
    };

    /** Fills itself with the dark theme colour at its dim amount (0..1). */
    class DimLayer : public juce::Component
    {
    public:
        DimLayer() { setInterceptsMouseClicks (false, false); }
        void paint (juce::Graphics&) override;

        float amount = 0.0f;
    };

    /** A layer that paints through its callback and lets clicks through. */
    class WorldLayer : public PaintLayer
    {
    };

    /** A layer that paints through its callback and lets clicks through. */
    class DevOverlay : public PaintLayer
    {
    };

    /** A chip over the SCREEN: clicks and hover go to the view; the SCREEN painter draws it. */
    class HintChip : public juce::Component
    {
    public:
        HintChip();
        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;

        std::function<void()> onClick;
        std::function<void (bool hovered)> onHover;
    };

    /** The window's resize grip on the shell: a drag asks for a new zoom. */
    class SizeGrip : public juce::Component
    {
    public:
        SizeGrip();
        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;

        /** The zoom after a drag by (dx, dy) screen pixels from startZoom, limited to 0.3..1.5. */
        static float zoomForDrag (float startZoom, float dx, float dy);

        std::function<float()> getZoom;
        std::function<void (float)> onZoom;
        float startZoom = 1.0f;
        juce::Point<float> pressPosition;
    };

    /** Animates presses on every nested child of the view. */
    class PressFX : public juce::MouseListener
    {
    public:
        explicit PressFX (QSMainView& owner) : view (owner) {}
        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseMove (const juce::MouseEvent&) override;

    private:
        QSMainView& view;
        float lastKnobSpark = -1.0e9f;
    };

    /** Reports a watched component that became visible. */
    class ShowWatcher : public juce::ComponentListener
    {
    public:
        void componentVisibilityChanged (juce::Component&) override;

        std::function<void (juce::Component&)> onShown;
    };

    /** Reports every mouse press on the view's children (the click sound and the pad claim). */
    class ClickSounder : public juce::MouseListener
    {
    public:
        void mouseDown (const juce::MouseEvent& e) override
        {
            if (onMouseDown)
                onMouseDown (e);
        }

        std::function<void (const juce::MouseEvent&)> onMouseDown;
    };

    /** The mascot world's desktop-wide press listener. */
    class DevShowCatcher : public juce::MouseListener
    {
    public:
        void mouseDown (const juce::MouseEvent& e) override
        {
            if (onMouseDown)
                onMouseDown (e);
        }

        std::function<void (const juce::MouseEvent&)> onMouseDown;
    };

    /** A timer that calls its callback: the stall guard of the tick. */
    class PadBeat : public juce::Timer
    {
    public:
        void timerCallback() override
        {
            if (onTick)
                onTick();
        }

        std::function<void()> onTick;
    };

    //==============================================================================
    // Indices of the button groups.

    enum PageButton { presetsButton, nextViewButton, shellButton, musicButton, manualButton, settingsButton };
    enum SoundButton { loadScreenButton, autoViewButton, rndFxButton, rndFlipButton, rndAllButton, vibeButton,
                       cleanAbButton, oversampleButton, aliasButton, autoGainButton };
    enum ResetGameButton { resetKnobsButton, resetUiButton, rollSkinButton, gyroGlideButton, starzyButton };
    enum EqSectionButton { eqOnButton, resetEqButton, compOnButton, limiterOnButton };
    enum CollectionButton { dropRatesButton, skinLockerButton, stickerBookButton, buttonsButton, saveSkinButton };
    enum SystemButton { audioSetupButton, inputButton, shapedWindowButton };
    enum OnlineButton { systemUpdateButton, checkUpdatesButton, usageStatsButton, allowMessagesButton };
    enum MotionLoopButton { recLeftButton, recRightButton, recDualButton, loopBarsButton, clearLoopButton };
    enum ScreenButton { fullScreenButton, fourUpButton, shuffleButton, helpButton };

    //==============================================================================
    // Members, in construction order (destruction runs in reverse).

    std::function<void (float)> onZoomRequest;
    std::function<void()> onWindowModeChanged;
    std::function<void()> onQuitRequest;
    std::function<void()> onMinimiseRequest;
    std::function<void()> onWindowShapeChanged;
    std::function<void()> onRenderEngineRefresh;
    std::function<void()> onBackToHostWindow;
    std::function<void (const juce::MouseEvent&)> onShellDragStart, onShellDrag;
    std::function<void()> onKeepWindowOpenChanged;

    NewProjectAudioProcessor* processor;
    const bool standalone;  ///< the processor runs in the standalone program

    AppSettings settings;
    LookRecord lookRecord;
    QSLook look;
    ScreenAnalyser analyser;
    ScreenVisuals visuals;
    ScreenFeed screenFeed {};
    QSPad pad;
    std::array<juce::Slider, 8> knobs;

    /** Pad-input and gesture state of the tick. */
    struct PlayState
    {
        int heldControl = -1;
        int lastPlayControl = -1;
        double gestureStart = -1.0;
        bool bigScreen = false;
        bool settingsOverlayOpen = false;
        bool legendShown = false;
        int zoneMode = -1;
        bool toggleMenuOpen = false;
        bool padCursorHidden = false;
        juce::Point<int> padCursorMouse;
    } playState;

    MouseCatcher mouseCatcher;
    PadButtonMap padButtonMap;
    BuddyTour tour;
    BuddyBubble bubble;
    KeyboardMap keyboardMap;
    PadMapPanel padMapPanel;
    ControlsScreen controlsScreen;
    ProfilePanel profilePanel;
    UpdateCard updateCard;
    ChatCard chatCard;
    FeedbackCard feedbackCard;
    QSSkinSearchPanel skinSearchPanel;
    ChallengesPanel challengesPanel;
    QSLangPick langPick;
    QSKeyboard keyboard;
    QSButtonsPanel buttonsPanel;
    PageFx pageFx { *this };
    juce::Image pageSnapshot;
    int padClientId = -1;
    juce::TextButton takeControlButton, layerButton;
    std::array<juce::TextButton, 3> landButtons;

    /** State of the tick and the painters. */
    struct DrawState
    {
        float padBannerTime = 0.0f;
        float touchFlash = 0.0f;
        int inputModeBadge = -1;
        float screenPanelLevel = 0.0f;
        int paintCount = 0;
        std::array<std::array<float, 4>, 20> worldMeters {};
        std::array<std::array<float, 2>, 4> worldLabels {};
    } drawState;

    DimLayer dimLayer;
    WorldLayer worldLayer;
    DevShowCatcher devShowCatcher;
    std::function<void (juce::Point<int>)> onPopOutMoved;
    float toastTime = 0.0f;
    juce::String toastText;
    PaintLayer peelLayer;
    StickerBook stickerBook;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, 8> knobAttachments;
    std::array<juce::Slider, 2> stickMixKnobs;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, 2> stickMixAttachments;
    juce::StringArray knobNames { "RATE", "BITS", "CRUNCH", "TONE", "SPU VERB", "MEMORY", "DISC READ", "MIX" };
    ScreenView screenView;
    PageTabs pageTabs;
    PageBox flipPage, systemPage;
    std::array<juce::Slider, 7> flipSliders;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, 7> flipAttachments;
    juce::StringArray flipNames { "PITCH", "REVERSE", "CHOP", "STOP", "STUTTER", "HALF", "GATE" };
    std::array<std::unique_ptr<QSStepper>, 7> flipSteppers;
    QSFlipTimeline flipTimeline;
    std::array<juce::TextButton, 15> powerButtons;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>, 15> powerAttachments;
    std::array<juce::TextButton, 7> eraButtons;
    juce::TextButton corruptedButton, accuracyButton;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> accuracyAttachment;
    std::array<juce::TextButton, 2> motionSyncButtons, motionRateButtons;
    // After the buttons: attachments detach from their buttons when destroyed.
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>, 2> motionSyncAttachments;
    std::array<juce::TextButton, 5> motionLoopButtons;
    std::array<juce::TextButton, 6> pageButtons;
    std::array<juce::TextButton, 5> lightBarSwatches;
    std::array<juce::TextButton, 10> soundButtons;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> autoGainAttachment;
    std::array<juce::TextButton, 5> resetGameButtons;
    QSEqView eqView;
    QSCompMeter compMeter;
    std::array<juce::TextButton, 4> eqSectionButtons;
    std::array<juce::TextButton, 6> eqBandButtons;
    std::array<juce::TextButton, 4> compModeButtons;
    std::array<QSWheelSlider, 3> eqBandSliders;
    QSWheelSlider compAmountSlider, limiterCeilingSlider;
    std::array<juce::TextButton, 5> collectionButtons;
    std::array<juce::TextButton, 3> systemButtons;
    std::array<HintChip, 3> hintChips;
    int hoveredHintChip = -1;
    std::array<juce::TextButton, 4> onlineButtons;
    qsUpdate::Info updateInfo;
    bool updateCheckRunning = false, updateDownloadRunning = false;
    juce::String updateStatus;
    std::shared_ptr<bool> aliveToken = std::make_shared<bool> (true);
    PresetDisplay presetDisplay;
    juce::TextButton presetPrevButton { "<" }, presetNextButton { ">" };
    juce::TextButton abButtonA { "A" }, abButtonB { "B" }, copyButton { "COPY" };
    MemoryBay memoryBay;
    juce::TextButton saveSlotButton { "SAVE" }, loadSlotButton { "LOAD" }, clearSlotButton { "CLEAR" };
    DragChip dragChip;
    ScreenOverlay screenOverlay;
    std::array<DevOverlay, 2> devOverlays;
    DevButton devButton;
    DevPanel devPanel;
    TempoTracker tempoTracker;
    PressFX pressFx { *this };
    StarDustMeter starDustMeter;
    MusicPlayer player;
    juce::TextButton mediaButton { "MEDIA" };
    SizeGrip sizeGrip;
    HelpOverlay overlay;
    MediaPage mediaPage;
    QSPresetScreen presetScreen;
    std::array<juce::TextButton, 4> screenButtons;
    FXOverlay fxOverlay;
    std::unique_ptr<BootScreen> bootScreen;
    LayerCache screenBackdropCache;
    std::array<LayerCache, 10> knobLabelCaches;
    LayerCache screenPanelCache;
    ShowWatcher showWatcher;
    ClickSounder clickSounder;
    double lastTickMs = 0.0;
    PadBeat guardTimer;

    // Tick services: the clock, the screen message, delayed UI notes, the click sound and the output keeper.
    /** The high-resolution millisecond clock the tick and its services read; tests replace it. */
    std::function<double()> clock { [] { return juce::Time::getMillisecondCounterHiRes(); } };
    /** Whether the view is on screen for the tick; tests replace it to tick without a display. */
    std::function<bool()> showingNow { [this] { return isShowing(); } };
    juce::String screenMessage;   ///< English; translated when drawn, so a language switch follows
    int screenMessageLife = 0;    ///< ticks left; 0 = none
    struct QueuedUiNote
    {
        float delay;
        int note;
        float gain;
        float variant;
    };
    std::vector<QueuedUiNote> queuedUiNotes;
    double lastClickSoundMs = -1.0e9;
    bool wasShowing = false;
    std::unique_ptr<qsAudioKeep::Keeper> outputKeeper;

    static constexpr int screenMessageTicks = 120;
    /** The stall guard's rule: the tick is late when more than max(40, 2.5 x period) ms passed. */
    static bool isTickLate (double nowMs, double lastTickMs, double periodMs) noexcept;
    /** Shows an English text as the screen message for 120 ticks. */
    void showScreenMessage (const juce::String& englishText);
    /** The message as drawn: translated now, with its opacity (fades over the last 20 ticks); empty when none. */
    juce::String screenMessageShown() const;
    float screenMessageAlpha() const noexcept;
    void queueUiNote (float delay, int note, float gain, float variant);
    /** Plays the queued notes whose delay ran out, in order. */
    void playQueuedUiNotes (float dt);
    /** The beat clock, the developer panel and the overlay order, at the end of every tick. */
    void finishTick (float dt);
    void runBeatClock (float dt);
    /** Standalone: the keeper that remembers the output device, made once. */
    void makeOutputKeeper();

    /** State read by the tick. */
    struct TickState
    {
        juce::int64 tickCount = 0;
        double scaleChangedMs = 0.0;
        bool scaleChanged = false;
        bool padResizing = false;
        float drawScale = 0.7f;
        float dt = 0.0f;
    } tickState;

    bool layoutDone = false;

    //==============================================================================
    // Scale and text (QSMainViewTick.cpp).

    /** The editor's scale: zoom2 follows it; the text scale follows at once, or 220 ms after a live resize ends. */
    void setUiScale (float scale);
    /** Text size factor and boost from textSize and zoom2 into LookState; repaints when they changed. */
    void updateTextScale();

    //==============================================================================
    // Tick (QSMainViewTick.cpp).

    /** The one per-frame routine of the view. */
    void tick();
    /** Runs the tick itself when the main timer's messages are late. */
    void stallGuard();
    /** Chooses between the timer and the display's vertical blank for the tick. */
    void updateVBlank();
    /** Standalone, every sixth tick: the frame key listener follows the view's top-level window. */
    void attachFrameKeys();
    /** The main timer's rate for the effective quality level 0, 1 or 2 and above: 60, 30 or 20 Hz. */
    static int timerRateForQuality (int quality) noexcept;
    // Frame pacing and AUTO quality (QSMainViewEffects.cpp).
    AutoQualityMeter autoMeter;
    std::unique_ptr<juce::VBlankAttachment> vblankAttachment;
    /** The tier (under AUTO) and then the tick source, from applySettings. */
    void applyPacing();
    /** Each tick: samples the interval while showing; the first interval after showing again is skipped. */
    void autoQualityTick (double frameMs, bool showing);
    void autoQualityStep (double frameMs);
    void stepDownAutoQuality();
    void applyHardwareTier();
    /** The effect overlay and the pop-ins, once per showing tick. */
    void tickEffects (float dt);
    // Grain and scan lines, pop-ins and the keyboard's place (QSMainViewEffects.cpp).
    int grainFrame = 0;
    double lastGrainMs = -1.0e9;
    /** The grain and scan-line layer's paint: on the controller only, never over the panels. */
    void paintGrainAndScanlines (juce::Graphics& g);
    /** Shows the layer exactly while it has something to draw, and moves the grain at about 12 frames a second. */
    void tickGrainLayer();
    struct PopIn
    {
        juce::Component::SafePointer<juce::Component> component;
        float progress = 0.0f;  ///< 2 marks a finished record
    };
    std::vector<PopIn> popIns;
    /** Starts or restarts a panel's pop-in out of the SCREEN. */
    void popIn (juce::Component& c);
    void tickPopIns (float dt);
    /** Puts the on-screen keyboard in its place: beside the main window, or inside the view. */
    void placeKeyboard();
    std::function<void (const juce::String&)> keyboardOnChange, keyboardOnDone;
    /** Opens the on-screen keyboard: its own small window in the standalone program (not in full screen),
        else inside the view. */
    void showKeyboard (const juce::String& title, const juce::String& text,
                       std::function<void (const juce::String&)> onChange, std::function<void (const juce::String&)> onDone);
    void closeKeyboard();

    //==============================================================================
    // View services (QSMainViewServices.cpp).

    void applySettings();
    void applyThemeColour();
    void showPage (int page);
    void updateScreenButtons();
    void raiseOverlays();
    void updateStickLabels();
    void ensureDefaultProfile();
    /** Tunes the quality settings once per new machine and says so in a toast. */
    void tuneForMachine();
    void checkForUpdates (bool force);
    void setWindowControlsVisible (bool visible);
    bool isAnyPanelOpen() const;
    void updateOverlayLayerVisibility();
    /** The view shown in 4-UP quarter 0..3, from the quadViews setting with no view twice. */
    int fourUpView (int quarter) const;
    static constexpr int screenViewCount = 16;
    /** The process-wide frame key listener belongs to this view. */
    bool ownsFrameKeys() const;

    //==============================================================================
    // Controls (QSMainViewControls.cpp).

    void setupKnob (int index);
    void setupStickMixKnob (int index);
    void setupFlipSlider (int index);
    void setupPowerSwitch (int index, const juce::String& parameterId);
    void setupEqSection();
    void refreshChoiceButtons();
    void updateMotionBarButtons();
    void refreshStarzyToggle();
    void updateGyroGlideButton();
    void refreshUsageStatsToggle();
    void refreshAllowMessagesToggle();
    void setPadTooltips();

    /** State and actions of the sound-keeping controls (QSMainViewActions.cpp). */
    int currentSlot = 0;                  ///< the slot SAVE, LOAD and CLEAR act on, 0..7
    bool mixHintShown = false;            ///< the MIX rescue is offered once per opened editor
    std::array<float, 2> stickMixFlash {};
    void buttonBurst (juce::Component& button);
    int hiddenEraStep = 0;                ///< codes of the hidden-era sequence matched so far
    /** Feeds one control to the hidden-era sequence; true when the sequence took it and its action must not run. */
    bool matchHiddenEraStep (int control);
    void unlockHiddenEra();
    void handlePlayInput (int control);
    void setStickParameters (int stick, float x, float y);
    void stepEra (int delta);
    /** The B / back action: closes the topmost of the browser, the sticker book, the big screen, the page. */
    void backOut();
    /** Back to the live SCREEN, naming the current view. */
    void showLiveView();
    void loadFactoryPreset (int index);
    void stepChoiceParameter (const juce::String& parameterId, int delta);
    void resetUi();

    //==============================================================================
    // The view's own buttons (QSMainViewActions.cpp).

    void knobValueChanged (int knob);
    void screenButtonClicked (ScreenButton which);
    void pageButtonClicked (PageButton which);
    void soundButtonClicked (SoundButton which);
    void resetGameButtonClicked (ResetGameButton which);
    void collectionButtonClicked (CollectionButton which);
    void systemButtonClicked (SystemButton which);
    void onlineButtonClicked (OnlineButton which);
    void eraButtonClicked (int era);
    void accuracyClicked();
    void motionSyncClicked (int bar);
    void motionRateClicked (int bar);
    void motionLoopClicked (MotionLoopButton which);
    void swatchClicked (int swatch);
    void takeControlClicked();
    void layerClicked();
    void landClicked (int which);
    void mediaClicked();
    void presetDisplayClicked();
    void stepPreset (int delta);
    void abClicked (int side);
    void copyAbClicked();
    void slotPicked (int slot);
    void saveSlotClicked();
    void loadSlotClicked();
    void clearSlotClicked();

    //==============================================================================
    // Keys (QSMainViewKeys.cpp) and the game-pad frame (QSMainViewFrame.cpp).

    bool handleKey (const juce::KeyPress& key);
    void handleControllerFrame();

    //==============================================================================
    // Play-screen children (QSMainViewPlayCallbacks.cpp).

    void knobDetent (int direction);
    void padControlPressed (int control);
    void padStickMoved (int stick, float x, float y);
    void padStickHeld (int stick, bool held);
    void padBackgroundDown (const juce::MouseEvent& e);
    void padBackgroundDrag (const juce::MouseEvent& e);
    void screenClicked (const juce::MouseEvent& e);
    void screenSteered (float x, float y);
    void screenWheel (float deltaY);
    void pageChosen (int page);
    void hintChipClicked (int chip);
    void hintChipHovered (int chip, bool hovered);
    void toggleMenuWheel (float deltaY);
    void toggleMenuClicked (juce::Point<float> position, bool rightButton);
    void sizeGripZoomed (float zoom);

    //==============================================================================
    // Panels and cards (QSMainViewPanelCallbacks.cpp).

    void controlsSound (int note);
    void controlsClosed();
    void chatSend (const juce::String& text, const juce::String& messageId);
    void chatSeen (const juce::StringArray& ids);
    void chatClosed();
    void chatKeyboard();
    void chatSound (int note);
    void feedbackRefresh();
    void feedbackSend (const juce::String& text);
    void feedbackKeyboard();
    void feedbackSound (int note);
    void feedbackClosed (bool sent);
    void challengesSound (int note);
    void challengesClosed();
    void challengeEvent (int event);
    void openChallenges();
    juce::Image skinPicture (int finish, int seed);
    void skinSearchApply (int finish, int seed);
    void skinSearchSound (int note);
    void skinSearchClosed();
    void profileSelected (int index);
    void profileNew();
    void profileDeleted (int index);
    void profileClosed();
    juce::Rectangle<int> tourTargetBounds (const juce::String& name);
    void tourTarget (const juce::String& name);
    void mascotChar (juce::juce_wchar code, int mood);
    void tourRumble (float strength, int milliseconds);
    juce::Image tourSnapshot();
    void tourMomentsKey();
    void tourDpad (int direction);
    void tourFinished();
    void padMapChanged();
    void padMapClosed();
    void stickerDragMoved (std::int32_t sticker, juce::Point<float> point);
    void stickerDropped();
    void stickerDragCancelled();
    void stickerStuck (std::int32_t sticker);
    void stickerPeelMode();
    void stickerCursorChanged();
    void presetPicked (int index);
    void presetVibe();
    void presetInit();
    int currentPresetIndex();
    void presetSound (int note);
    void presetScreenClosed();
    void slotSaved (int slot, bool overwrote);
    void slotSaveFailed (int slot);
    void overlaySound (int note, float gain, float delaySeconds);
    void devButtonClicked();
    void devPanelClosed();
    void devPanelSound (int note);
    void devLayoutChanged();
    void devScaleChanged (float scale);
    void devSave();
    void starDustClicked();
    void playerMessage (const juce::String& text);
    void playerSettingsChanged();
    void playerChanged();
    void playerSearch();
    void updateNow();
    void updateLater();
    void updateCardClosed();
    void updateCardSound (int note);
    void languageChosen (int language);
    void languageSound (int note);
    void bootChime();
    void panelShown (juce::Component& panel);
    void viewClicked (const juce::MouseEvent& e);

    //==============================================================================
    // Layout (QSMainViewLayout.cpp).

    void layoutMainKnobs();
    void layoutSettingsPage();
    void layoutShellLabels();
    /** The developer panel's size from devScale. */
    void layoutDevPanel();
    /** The developer panel's size for a devScale: 590 wide, round (924 / max (scale, 1)) high. */
    static juce::Point<int> devPanelSize (float devScale) noexcept;
    /** The resize grip's place on the shell, found once. */
    static juce::Rectangle<int> sizeGripBounds();
    /** The first 26 x 26 square, searched from the bottom right, that lies on the outline clear of the speaker
        strip; (1180, 900, 26, 26) when none does. */
    static juce::Rectangle<int> sizeGripBoundsFor (const juce::Path& outline, juce::Rectangle<float> speakerStrip);
    /** The MEDIA pill on the controller's right. */
    static juce::Rectangle<int> mediaPillBounds();
    static juce::Rectangle<int> toggleMenuBounds();
    static juce::Rectangle<int> stickFlashBounds (bool right);
    /** The SCREEN in the design frame. */
    static juce::Rectangle<float> screenArea() noexcept { return { 404.0f, 92.0f, 512.0f, 272.0f }; }

    //==============================================================================
    // Painting (QSMainViewPaint.cpp).

    void paintScreen (juce::Graphics& g, juce::Rectangle<float> bounds);
    void paintKnobLayer (juce::Graphics& g);
    void paintFlipPage (juce::Graphics& g);
    void paintSystemPage (juce::Graphics& g);
    void paintPeelLayer (juce::Graphics& g);
    void paintGrainLayer (juce::Graphics& g);

    static constexpr int designWidth = 1320;
    static constexpr int designHeight = 990;

private:
    void addHidden (juce::Component& child, juce::Component* parent = nullptr);
    void addShown (juce::Component& child, juce::Component* parent = nullptr);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSMainView)
};
