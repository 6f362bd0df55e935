#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/PluginProcessor.h"
#include "input/screens/ControlsScreen.h"
#include "input/HapticEvent.h"
#include "input/screens/FilterMoments.h"
#include "input/screens/PadButtonMap.h"
#include "input/menus/ToggleMenuModel.h"
#include "input/PadState.h"
#include "input/screens/PadMapPanel.h"
#include "input/PadState.h"
#include "input/screens/ProfilePanel.h"
#include "input/screens/QSKeyboard.h"
#include "input/screens/QSPresetScreen.h"
#include "mascot/Babble.h"
#include "mascot/BuddyBubble.h"
#include "mascot/BuddyTour.h"
#include "media/player/MediaPage.h"
#include "media/player/MusicPlayer.h"
#include "online/ChatCard.h"
#include "online/FeedbackCard.h"
#include "online/UpdateCard.h"
#include "platform/Interrupt.h"
#include "platform/TerminateSignal.h"
#include "online/UpdateInfo.h"
#include "settings/AppSettings.h"
#include "settings/OutputKeeper.h"
#include "skins/locker/StarDustMeter.h"
#include "ui/collect/challenges/ChallengesPanel.h"
#include "ui/collect/buttons/QSButtonsPanel.h"
#include "ui/collect/search/QSSkinSearchPanel.h"
#include "ui/collect/stickers/StickerBook.h"
#include "ui/screen/shell/ShellZones.h"
#include "ui/editor/MainViewHelpers.h"
#include "ui/editor/QSEqView.h"
#include "ui/editor/QSFlipTimeline.h"
#include "ui/editor/QSStepper.h"
#include "ui/screen/mainview/paint/EraColours.h"
#include "ui/screen/mainview/paint/PaintRules.h"
#include "ui/screen/mainview/paint/SkyScene.h"
#include "ui/editor/TempoTracker.h"
#include "mascot/world/WorldState.h"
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
#include "ui/screen/OutlineGlow.h"
#include "ui/screen/PageBox.h"
#include "ui/screen/PageTabs.h"
#include "ui/screen/PresetDisplay.h"
#include "ui/screen/ScreenAnalyser.h"
#include "ui/screen/ScreenOverlay.h"
#include "ui/screen/ScreenPace.h"
#include "ui/screen/ScreenView.h"
#include "ui/screen/ScreenVisuals.h"

/** The one component inside the editor: the 1320 x 990 controller view with the SCREEN, every page, panel,
    overlay, card and control. The editor scales it through a transform.

    One class over several files, one per concern. The editor's side sits in ui/editor/: construction and
    teardown (QSMainView.cpp), the tick (QSMainViewTick.cpp), view services and settings (QSMainViewServices.cpp),
    controls (QSMainViewControls.cpp), the view's own buttons (QSMainViewActions.cpp), keys (QSMainViewKeys.cpp),
    the game-pad frame (QSMainViewFrame.cpp), the play-screen children's callbacks (QSMainViewPlayCallbacks.cpp),
    the panels' and cards' callbacks (QSMainViewPanelCallbacks.cpp) and layout (QSMainViewLayout.cpp). The
    drawing sits in ui/screen/mainview/: painting (QSMainViewPaint.cpp, the painters in paint/), the SCREEN
    painter, frame pacing, hints and tips, the main knobs and shell zones, stickers on the shell, peel mode,
    challenges, the controller picture and the SYSTEM page's layout. The mascot's world and the gyro glide sit in
    mascot/world/, the pad menus' files in input/menus/ and input/screens/. Each section below names its files,
    under ui/editor/ unless it gives a folder. Message thread only. */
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

    /** Empty and opaque, it stands right behind the big screen where the screen's backdrop paints every pixel, so
        the framework leaves out what lies under it (the pad, knobs and labels) instead of painting it over. */
    class UnderBigScreen : public juce::Component
    {
    public:
        UnderBigScreen()
        {
            setOpaque (true);
            setInterceptsMouseClicks (false, false);
            setAccessible (false);
        }
        void paint (juce::Graphics&) override {}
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
            if (onDown)
                onDown (e);
        }

        std::function<void (const juce::MouseEvent&)> onDown;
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
    std::function<void()> onTerminateRequest;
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
        std::array<LikePopup, 20> likePopups {};  ///< the world's likes scene, a ring of slots
        std::array<FeedRow, 4> feedRows {};       ///< the world's feed scene, newest first
    } drawState;

    DimLayer dimLayer;
    WorldLayer worldLayer;
    DevShowCatcher devShowCatcher;
    std::function<void (juce::Point<int>)> onPopOutMoved;
    float toastTime = 0.0f;
    juce::String tuningNote;            ///< the machine tuning's note; its time runs only while the view is seen
    juce::String toastText;
    PaintLayer peelLayer;
    StickerBook stickerBook;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, 8> knobAttachments;
    std::array<juce::Slider, 2> stickMixKnobs;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, 2> stickMixAttachments;
    juce::StringArray knobNames { "RATE", "BITS", "CRUNCH", "TONE", "SPU VERB", "MEMORY", "DISC READ", "MIX" };
    ScreenView screenView;
    std::array<UnderBigScreen, 6> underBigScreen;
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
    // Host automation and a loaded state only move the button; only a click edits the parameter and says so.
    std::unique_ptr<juce::ParameterAttachment> autoGainAttachment;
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
    qsUpdate::Info updateInfo;          ///< the manifest last received with ok
    bool updateChecking = false, updateDownloading = false;
    float updateProgress = 0.0f;
    juce::File installerFile;           ///< the installer the last download delivered
    juce::String installerVersion;      ///< the version installerFile holds
    /** Handed to every update job; false once the view is being destroyed. */
    std::shared_ptr<std::atomic<bool>> updateAlive = std::make_shared<std::atomic<bool>> (true);
    double nextUpdateCheckMs = 0.0;
    int pendingCard = 0;                ///< 0 none, 1 update form, 2 release-notes form
    juce::String whatsNewNotes;
    bool laterUsedBelowMin = false;
    double feedbackActiveSeconds = 0.0;  ///< time this view has been in use, for the feedback offer
    bool feedbackAsked = false;
    double padActiveUntilMs = 0.0;       ///< the game-pad frame keeps it 3 s ahead while the pad is used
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
    LayerCache bigBackdropCache;      ///< the big screen's backdrop inside the controller's outline
    LayerCache bigScanlineCache;      ///< the big screen's scan lines under its vignette
    OutlineGlow bigGlow;              ///< the big screen's glow round the outline
    std::array<LayerCache, 10> knobLabelCaches;
    LayerCache screenPanelCache;
    ShowWatcher showWatcher;
    ClickSounder clickSounder;
    /** Hover help while the "?" is on. */
    std::unique_ptr<juce::TooltipWindow> tooltipWindow;
    double lastTickMs = 0.0;
    PadBeat guardTimer;
    /** The first update check, a few seconds after opening; owned so that it stops when the view goes. */
    PadBeat firstUpdateCheck;

    // Tick services: the clock, the screen message, delayed UI notes, the click sound and the output keeper.
    /** The high-resolution millisecond clock the tick and its services read; tests replace it. */
    std::function<double()> clock { [] { return juce::Time::getMillisecondCounterHiRes(); } };
    /** Set by tests that run the tick themselves: neither the timers nor the display's refresh run it. */
    bool ticksByHand = false;
    /** Whether the view is on screen for the tick; tests replace it to tick without a display. */
    std::function<bool()> showingNow { [this] { return showsOnScreen(); } };
    /** isShowing, with the window system asked whether the window is minimised at most every 100 ms: the
        question is a round trip to the X server, and the tick asks it at every frame. */
    bool showsOnScreen();
    struct MinimisedCheck
    {
        const void* peer = nullptr;
        double checkedMs = -1.0e9;
        bool minimised = false;
    } minimisedCheck;
    /** Whether an interrupt (Ctrl+C in the terminal) came since the last ask; tests replace it. */
    std::function<bool()> takeInterrupt { [] { return qsPlatform::takeInterrupt(); } };
    /** Whether a request to end the program from outside (SIGTERM) came since the last ask; tests replace it. */
    std::function<bool()> takeTerminateRequest { [] { return qsPlatform::takeTerminateRequest(); } };
    /** Whether the standalone program is on its way out (its quit message is posted); tests replace it. */
    std::function<bool()> quitPending { []
    {
        auto* messages = juce::MessageManager::getInstanceWithoutCreating();
        return messages != nullptr && messages->hasStopMessageBeenSent();
    } };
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
    /** Writes the drawn controller's level, meters, effect state and motors, then ticks it. */
    void feedPad (float dt);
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

    /** The view's paints, those the tick has seen and the ticks since the window last painted by itself. */
    struct PaintWatch
    {
        juce::uint64 paints = 0;
        juce::uint64 seen = 0;
        int quietTicks = 0;
    } paintWatch;
    /** Hands the window's held repaints on when it has not painted for a few ticks. */
    void keepPaintsFlowing();

    bool layoutDone = false;

    // The SCREEN's painter and its part of the tick (in ui/screen/mainview/: QSMainViewScreen.cpp,
    // QSMainViewScreenTick.cpp).
    /** The mood line floating over the SCREEN. */
    struct WeirdLine
    {
        int index = -1;            ///< -1 = none shown
        juce::String text;         ///< English; empty = the fallback line of the index
        float countdown = 8.0f;    ///< seconds until the next line may start
        float age = 0.0f;
        juce::Point<float> position;   ///< fractions of the SCREEN's width and height
    } weirdLine;
    float screenGlitch = 0.0f;     ///< glitch bars' level, runs down by the frame time
    bool screenPreview = false;    ///< set only while the settings overlay's preview paints the SCREEN
    bool recording = false;        ///< the view started the recorder and has not saved the take yet
    float outlineTrailPhase = 0.0f;
    /** A cached corner picture that rounds a view rectangle's corner in the backdrop colour. */
    struct ViewCorner
    {
        int radius = 0, corner = 0;
        juce::uint32 colour = 0;
        float scale = 0.0f;
        juce::Image picture;
    };
    std::vector<ViewCorner> viewCornerCache;   ///< at most 25, oldest first
    LayerCache screenVignetteCache;   ///< the vignette, drawn once per size
    static constexpr int maxViewCorners = 25;

    /** The SCREEN: backdrop, views or load screen, message, REC dot, mood line, glitch bars, scan lines, sheen,
        vignette and, on the big screen, its glow, rim and comets. */
    void drawScreen (juce::Graphics& g, juce::Rectangle<float> area);
    void paintViewCorners (juce::Graphics& g, juce::Rectangle<float> r, float radius, juce::Rectangle<float> area);
    void paintLoadScreen (juce::Graphics& g, juce::Rectangle<float> r);
    /** The FLIP page's frame: column headers, notes, divider, ALL FLIPS line, explanation and timeline title. */
    void paintFlipPanel (juce::Graphics& g);
    /** The PERFORM stick as the controller shows it, each axis -1..1. */
    juce::Point<float> performStickPos() const;
    /** The SCREEN's part of every tick: analysis, mood line, picker, chip, tabs and the FLIP page. */
    void tickScreen (float dt);
    void tickMoodLine (float dt);
    /** Starts the output recording, or stops it and offers the saved file on the chip. */
    void toggleRecording();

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
    // The tick's own steps (QSMainViewTickSteps.cpp).
    float starDustSeconds = 0.0f;      ///< showing seconds toward the next star-dust percent
    bool buddyAutoShown = false;       ///< the one-time automatic STARZY appearance has been decided
    int lastShellSent = 0;             ///< shell last written to the processor
    int lastWearLevel = 0;
    bool slotChangedShown = false;
    bool mediaOpenShown = false;
    bool shellExtrasMovingShown = false;
    float fpsAverage = 60.0f;
    float ledLevel = 0.0f;
    float autoViewTimer = 0.0f;
    juce::uint32 knobOffMask = 0, knobHoverMask = 0;
    /** The text of a motion record button with bit value 1 (LEFT), 2 (RIGHT) or 3 (DUAL). */
    static juce::String motionRecordLabel (int bits, int state, int target, int recorded);
    void shapeChanged();
    /** Standalone: the view takes the keyboard focus back when its window has it and nothing inside holds it. */
    void keepKeyboardFocus();
    void tickCommonSteps (float dt);
    void tickLocker (float dt);
    void tickPlayStart (float dt);
    void tickSkinWear (float dt);
    void tickBootScreen (float dt);
    void tickAutoView (float dt);
    void tickLightBar (float dt);
    void tickProjectHandOver();
    void tickStickDisplay();
    void tickFrameStats (float dt);
    void tickStages();
    void tickEraAndMotion();
    void tickButtonStates (float dt);
    void tickPanels (float dt);
    // Pages and the SCREEN's corner buttons (QSMainViewPages.cpp).
    /** Below 0 gives 0, 1 gives 2 (SYSTEM), above 3 gives 3. */
    static int mappedPage (int page) noexcept;
    int screenTitleRoom = 96;   ///< width kept free for the SCREEN's title beside the corner buttons
    // Frame pacing and AUTO quality (ui/screen/mainview/QSMainViewEffects.cpp).
    AutoQualityMeter autoMeter;
    std::unique_ptr<juce::VBlankAttachment> vblankAttachment;
    /** The tier (under AUTO) and then the tick source, from applySettings. */
    void applyPacing();
    /** Each tick: samples the interval while showing; the first interval after showing again is skipped. */
    void autoQualityTick (double frameMs, bool showing);
    void autoQualityStep (double frameMs);
    void stepDownAutoQuality();
    void applyHardwareTier();
    /** The grain layer, the pop-ins and the keyboard's place, once per showing tick. */
    void tickEffects (float dt);
    // Grain and scan lines, pop-ins and the keyboard's place (ui/screen/mainview/QSMainViewEffects.cpp).
    int grainFrame = 0;
    double lastGrainMs = -1.0e9;
    /** The grain and scan-line layer's paint: on the controller only, never over the panels. */
    void paintGrainAndScanlines (juce::Graphics& g);
    /** Shows the layer exactly while it has something to draw, and moves the grain at about 12 frames a second. */
    void tickGrainLayer();
    /** The settings overlay shows its settings page, faded in past half: the texture lies on its panel. */
    bool grainOnSettingsPage() const;
    /** The settings panel's area that the texture covers. */
    juce::Rectangle<int> settingsGrainArea() const;
    bool grainWasOnSettings = false;
    /** An opaque, empty stand-in for the settings card while it is fully open and still: the framework skips
        painting whatever lies under an opaque sibling, so the grain's frames over the card and the card's own
        repaints no longer paint the whole controller beneath it. */
    PaintLayer cardOccluder;
    /** Shows the stand-in just under the overlay exactly while the card covers its area opaquely; runs right after
        the overlay's tick, so that a fade that has begun paints over the controller again. */
    void placeCardOccluder();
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
    /** The keyboard's own window takes the rounded panel's outline. */
    void shapeKeyboardWindow();
    /** Counts the keyboard's openings; a close asked for by an earlier opening leaves a later one open. */
    int keyboardOpenings = 0;

    //==============================================================================
    // View services (QSMainViewServices.cpp).

    void applySettings();
    void applyThemeColour();
    /** The ink of the rolled skin, worked out once per seed: dark on a light skin, else light. */
    struct RolledInkCache
    {
        std::int32_t seed = 0;
        int finish = -1;
        bool lightSkin = false;
        juce::uint32 ink = 0xfff4f6fa;
    } rolledInk;
    void showPage (int page);
    void updateScreenButtons();
    void raiseOverlays();
    /** The visible children that cover the whole view (panels, cards, the keyboard inside the view, the intro),
        bottom to top; raiseOverlays keeps them above the overlay layers. */
    std::vector<juce::Component*> coveringLayers();
    /** A panel or card covers the whole view. */
    bool isViewCovered() const;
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

    // Controller profiles and play-screen queries (input/menus/QSMainViewProfiles.cpp).
    /** Stores the current look into the active profile (when the index is new), applies profile index, saves and
        says "PROFILE: " + its name; an index outside the list does nothing. */
    void switchProfile (int index);
    /** Copies the current look (shell, seed, stick cap, stickers) into the active profile; no save. */
    void storeActiveProfile();
    /** NEW PROFILE: stores the active one, appends "PLAYER n" with a fresh skin and switches to it (at most 8). */
    void addProfile();
    /** Removes the active profile (never the last one) and switches to its neighbour min(index, count - 1). */
    void deleteActiveProfile();
    /** Renames the active profile: control characters dropped, trimmed, at most 16 characters, upper case; an empty
        result keeps the old name. Saves at once. */
    void renameActiveProfile (const juce::String& typed);
    /** Picks four different SCREEN views for 4-UP at random, saves them and says so. */
    void shuffleQuadViews();
    /** True while the sticks play (input-mode badge STICKS) and the full screen is off. */
    bool isPlayViewActive() const;
    /** True when a mouse event inside the view lies on a stick or on a knob or mix slider. */
    bool hitsPadControl (const juce::MouseEvent& e) const;
    /** The process-wide frame key listener belongs to this view. */
    bool ownsFrameKeys() const;

    //==============================================================================
    // Controls (QSMainViewControls.cpp).

    /** Labels, tooltips and look properties of the view's own controls, before they are added. */
    void labelControls();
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
    int knobBeingDragged = -1;            ///< the main knob the user drags, wheels or resets with the mouse now
    bool padFrameRunning = false;         ///< the controller's frame is being handled (its knob zones turn knobs)
    /** True when the value change of a main knob is the user's own turn: a drag, wheel or double-click on it, or
        the pad tuning it in the knob zones or the toggle menu. The parameter attachment moves the knobs too (a
        preset, a restored state, an A/B switch, the host's automation), and those never count. */
    bool isUserTurningKnob (int knob) const;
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
    void stickMixChanged (int knob);
    /** MUSIC: opens the player big, or closes it when it is open big. */
    void toggleMusicPlayer();
    /** AUDIO SETUP: the standalone program's audio device dialog. */
    void showAudioSetup();

    // Play actions shared by clicks, keys and pad buttons (QSMainViewPlayActions.cpp).
    void setScreenView (int view, bool fromUser);
    void stepPalette (int delta);
    void toggleBigScreen();
    void toggleBoolParameter (const juce::String& parameterId, const juce::String& label);
    void rollVibe();
    void eraBurst (int era);
    /** A stick tag: STUCK or SPRING for stick 0 (left) or 1 (right). */
    void toggleStickTag (int stick);
    void loadNextSavedSlot (int delta);
    void updateStickReadouts();
    /** A control of the drawn controller in view coordinates. */
    juce::Rectangle<float> padControlArea (int control) const;
    juce::String performReadout { "PERFORM" }, moodReadout { "MOODS" };
    bool allFxShown = true;
    double lastDetentMs = 0.0;

    // Presets and navigation (QSMainViewPresets.cpp).
    void showPresetMenu();
    void presetMenuResult (int id);
    void openPresetScreen();
    void stepMotionDivision (int bar, int delta);
    /** The bonus sticker that comes with unlocking a shell sticker on a skin. */
    static std::int32_t stickerBonusFor (std::int32_t sticker, int skinSeed);

    //==============================================================================
    // Keys (QSMainViewKeys.cpp) and the game-pad frame (QSMainViewFrame.cpp).

    bool handleKey (const juce::KeyPress& key);
    void handleControllerFrame();

    /** The frame after the snapshot: raw is this view's reading (idle when another view owns the pad), counts
        the engine's press counters taken for this frame (zeros when not owning). */
    void runControllerFrame (const PadState& raw, const std::array<int, PadButton::count>& counts, float dt);
    /** When set, the frame reads this in place of the pad engine (a seam for tests: a pad that stays connected). */
    std::function<PadState()> padReading;

    //==============================================================================
    // GYRO GLIDE (mascot/world/QSMainViewGlide.cpp): the pad's tilt bends "glide" (side) and "glide_y" (forward).

    /** One controller frame of the glide, from the view's raw snapshot; dt in seconds. */
    void updateGyroGlide (const PadState& raw, float dt);
    /** The dial under the controller with the glide in steps and the tone in percent, while GYRO GLIDE is on. */
    void paintGlideOverlay (juce::Graphics& g);
    /** The dial's glide G (-1..1) in steps of a bend of the given steps, one decimal: "+2.5", "0.0", "-1.2". */
    static juce::String glideValueText (float G, int steps);
    /** The dial's tone T (-1..1) in percent, tilting back shown as up: "+35%" for -0.35. */
    static juce::String toneValueText (float T);
    /** Where the glide dial sits, in the design frame. */
    static juce::Rectangle<float> glideOverlayBounds();
    /** The glide dial is up: GYRO GLIDE on, no world event, and not under the controller prompt, which takes the
        same place while no pad is connected. */
    bool glideDialShown() const noexcept
    {
        return settings.glideOn && ! worldEventRunning() && ! overlayState.plugPromptOn;
    }
    /** A scripted world event is playing: the glide dial then makes room for it. */
    bool worldEventRunning() const noexcept { return overlayState.worldEventIndex >= 0; }
    /** Writes x to one glide parameter, opening its gesture on the first move away from 0. */
    static void writeGlideParameter (juce::RangedAudioParameter& p, float x, float& last, bool& gestureOpen);
    /** Levels the glide at its next frame (after GYRO GLIDE was switched off). */
    void forgetGlideNeutral() noexcept { gyroGlide.neutralCaptured = false; }

    struct GyroGlideState
    {
        bool glideRunning = false;
        bool neutralCaptured = false;
        float neutralSide = 0.0f, neutralForward = 0.0f;  ///< radians
        float lastGlide = 0.0f, lastTone = 0.0f;
        bool glideGestureOpen = false, toneGestureOpen = false;
        float glideRestTime = 0.0f, toneRestTime = 0.0f;  ///< seconds the value has been exactly 0
        bool gravityCaptured = false;
        std::array<float, 3> gravity {};                  ///< low-passed acceleration, in g
        float liftVelocity = 0.0f;                        ///< m/s
        float liftPosition = 0.0f;                        ///< m
        bool shown = false;                               ///< the dial was on screen at the last tick
        float shownGlide = 0.0f, shownTone = 0.0f;        ///< what the dial last showed
    };
    GyroGlideState gyroGlide;
    /** Whether the pad has a touchpad click; empty asks the pad engine (tests answer for a pad they fake). */
    std::function<bool()> padHasTouchpadClick;
    /** Moves the drawn sticks from shaped pad values (y up); which is -1 for both sticks, else that stick only. */
    void handlePadSticks (const float x[2], const float y[2], float dt, int which);
    /** The tour's share of a pad frame: next, back, skip, the D-pad step, the FILTER step and the asked stick. */
    void routeTourPad (juce::uint32 held, juce::uint32 pressed, const float sx[2], const float sy[2], float dt);
    /** Notes for the pressed and released bits and controllers for the axes that changed. */
    void sendPadMidi (const PadState& state, juce::uint32 pressed, juce::uint32 released);

    /** Hands one frame to its receiver: the touchpad lock, the toggle menu chord or the play screen. */
    void routeControllerFrame (juce::uint32 held, const float sx[2], const float sy[2], float dt);
    /** The play screen: ripples, the pad menus on it, its holds (START, HOME, BACK, B, Y), moments, trigger mixes,
        stick clicks, the sticker book and media page, mapped pad actions and the sticks. */
    void routePlayScreen (juce::uint32 held, juce::uint32 pressed, juce::uint32 released, juce::uint32 clicksDue,
                          const float sx[2], const float sy[2], float dt);
    /** A pressed button on the open sticker book (cursor, pages, stick, X); false when the book has no use for it. */
    bool routeStickerBookButton (juce::uint32 bit);
    bool routeMediaPageButton (juce::uint32 bit);
    /** The music player's library is open and more than half shown: the pad moves through its list. */
    bool musicPanelTakesPad() const;
    /** A pressed button in the open library (selection, sections, play, pick, remove); false when it has no use. */
    bool routeMusicPanelButton (juce::uint32 bit);
    struct PadHolds
    {
        bool startDown = false, startFired = false;
        float startTime = 0.0f;
        bool cleanHeld = false, cleanActive = false;
        float cleanTime = 0.0f;
        float backTime = 0.0f;
        bool backUsed = false;
        std::array<float, 2> byTime {};       ///< B, Y
        std::array<bool, 2> byUsed {};
        juce::uint32 deferredStickClicks = 0;
        float deferredStickTime = 0.0f;
        bool chordLatch = false;              ///< START and BACK went down together; neither acts
        int pendingShoulder = -1;             ///< 8 L1, 9 R1: a shoulder press that may still become L1+R1
        float pendingShoulderTime = 0.0f;
        int pendingShoulderCode = 0;          ///< the action that press ran, undone when the chord follows
    } padHolds;

    PadState prevPadState;                                    ///< last frame's state (dead-zoned, synthesised presses)
    std::array<int, PadButton::count> pendingPresses {};      ///< counted presses not yet seen as an edge
    int idleFrameCount = 0;
    int padFrameFlags = 0;                                    ///< bit 0/1 stick driven by the pad, 2/3 trigger MIX
    std::array<int, 6> padMidiLast { { -1, -1, -1, -1, -1, -1 } };
    juce::uint32 padPressed = 0, padReleased = 0;             ///< this frame's press and release edges
    bool padNotOwner = false;
    /** Shows TAKE CONTROL / "PAD: THIS ONE" while two views or more share the pad engine. */
    void updateOwnershipButton();
    juce::String padBannerText;
    std::array<std::array<juce::Point<float>, 8>, 2> stickHistory {};
    int stickHistoryIndex = 0;
    std::array<bool, 2> padStickActive {}, stickFrozen {};
    std::array<juce::Point<float>, 2> padStickLast {};
    std::array<float, 2> stickSnapTime {}, stickTagFlash {};
    float stuckHintTime = 0.0f;
    double stuckHintStart = 0.0;
    int stuckHintStick = 0;

    // Receivers and gestures of the routing (QSMainViewPadRouting.cpp).
    /** Chords after the panels: START+BACK, L3+R3, the deferred stick clicks and L1+R1. True when the frame ends;
        clicksDue gets the stick clicks whose wait ran out this frame. */
    bool routePadChords (juce::uint32 held, juce::uint32& pressed, juce::uint32& clicksDue, float dt);
    /** The toggle menu's A hold, B and navigation. */
    void routeToggleMenu (juce::uint32 held, juce::uint32 pressed, const float sx[2], const float sy[2], float dt);
    /** The knob zones on the play screen; drops the presses the zones use from pressed. */
    void routeKnobZones (juce::uint32 held, juce::uint32& pressed, const float sx[2], const float sy[2], float dt);
    /** The touchpad lock on the play screen: its codes and its left-stick and d-pad repeats. */
    void routeTouchpadLock (juce::uint32 held, juce::uint32& pressed, const float sx[2], const float sy[2], float dt);
    /** Leaves the touchpad lock while something covers the play screen and brings it back when the screen clears. */
    void keepTouchpadLock();
    /** L2 / R2 mapped to a MIX (24..26) drive that parameter inside one gesture per push; drops their presses. */
    void driveTriggerMixes (juce::uint32& pressed);
    /** Ends the trigger gesture of side t, if one is open. */
    void endTriggerMixGesture (int t);
    /** Closes every gesture the pad holds open (sticks and trigger mixes): pad gone, view reset. */
    void letGoOfPad();
    // The open settings overlay's share of the play screen's frame.
    /** While the JOYSTICKS preview shows, A makes it follow the real sticks and B puts the demonstration back
        (each press is used up); elsewhere the preview goes back to its demonstration. */
    void routeStickPreview (juce::uint32& pressed);
    /** An unused release of B (k 0) or Y (k 1) on the overlay: aiming off, back, the locker's roll or the search. */
    void overlayBackOrSearch (int k);
    /** The touchpad click on the overlay: the locker's A, the selected result, the cursor's row or the next page. */
    void overlayTouchpadClick();
    /** One pressed button on the overlay (its navigation code, the wheel's aiming, the locker's X, START closes). */
    void routeOverlayButton (juce::uint32 bit);
    /** The sticks on the overlay: the right one aims the colour wheel, else the left walks the rows and either
        one steps sideways with a repeat that speeds up with the push. */
    void routeOverlaySticks (const float sx[2], const float sy[2], float dt);
    struct OverlayPad
    {
        float sideHeld = 0.0f, sideWait = 0.0f;   ///< sideways push: how long, and until the next step
    } overlayPad;
    /** The drawn controller's control held for each held bit (QSPad control indices). */
    int heldControls = 0;
    std::array<float, 2> triggerMixLast { { -1.0f, -1.0f } };
    std::array<juce::String, 2> triggerMixGesture;
    /** Direction held in the touchpad lock (0 up, 1 down, 2 left, 3 right; -1 none) with its repeat times. */
    struct LockRepeat { int dir = -1; float held = 0.0f, next = 0.0f; } lockStickRepeat, lockDpadRepeat;
    float shakeEnergy = 0.0f, shakeCooldown = 0.0f;
    int shakeStep = 0;
    /** Shake the pad hard to wipe the shell's wear. */
    void runShakeGesture (const PadState& state, float dt);
    /** Hides the mouse cursor while the pad is in use (each component's cursor comes back on showing it). */
    void setPadCursorHidden (bool hide);
    /** The mouse moved more than 4 px from where the pad hid the cursor: it shows again. */
    void checkPadCursor();
    std::vector<std::pair<juce::Component::SafePointer<juce::Component>, juce::MouseCursor>> hiddenCursors;
    /** Builds the pointer of the cursorStyle setting in the skin colour and gives it to the view's look, which shows
        it wherever the plain pointer would show. */
    void applyCursorLook();
    juce::MouseCursor lookCursor;
    /** The style and skin colour the pointer was last built for; -1 before the first. */
    int appliedCursorStyle = -1;
    juce::uint32 appliedCursorColour = 0;

    // Pad menu navigation and the screen repeaters (input/menus/QSMainViewPadNav.cpp).
    /** One frame of walking the toggle menu (or the knob zones while padNav.menuNavForZones is set): d-pad chords and
        repeats and the left stick step with toggleMenuMove, the right stick tunes. Sticks are shaped, y up. */
    void toggleMenuNavigate (juce::uint32 held, juce::uint32 pressed, float leftX, float leftY, float rightX,
                             float rightY, float dt);
    /** The repeat rule for a stick in four directions: code 0 up, 1 down, 2 left, 3 right. */
    void repeatStickFourWay (float x, float y, float dt, const std::function<void (int)>& onCode);
    /** The repeat rule for a stick up (-1) and down (+1). */
    void repeatStickVertical (float y, float dt, const std::function<void (int)>& onStep);
    /** Repeats of a held d-pad up (-1) or down (+1); never the first press. */
    void repeatDpadVertical (const PadState& state, float dt, const std::function<void (int)>& onStep);
    /** The no-item bump of a menu step, unless the step is a repeat. */
    void menuStepBump();
    /** Forgets the stick direction and the chord window; withRepeats also the held d-pad repeat. */
    void resetMenuNavigation (bool withRepeats);
    struct PadNav
    {
        int menuStickDir = -1;
        float menuStickRepeat = 0.0f, menuStickHeld = 0.0f;
        juce::uint32 dpadChordBits = 0;
        float dpadChordTime = 0.0f;
        juce::uint32 dpadRepeatBits = 0;
        float dpadRepeatTime = 0.0f, dpadRepeatHeld = 0.0f;
        bool menuRepeatStep = false, menuNavForZones = false;
        int stick4Dir = -1;
        float stick4Held = 0.0f, stick4Repeat = 0.0f;
        int stickVDir = 0;
        float stickVHeld = 0.0f, stickVRepeat = 0.0f;
        float dpadVHeld = -1.0f, dpadVRepeat = 0.0f;
    } padNav;
    // The pad on the on-screen keyboard and on the profile and pad map panels (QSMainViewPadPanels.cpp).
    /** The keyboard takes the frame: d-pad and left stick move its cursor, A presses, B deletes or cancels,
        X types a space, Y or START finishes. */
    void routeKeyboardPad (juce::uint32 pressed, float dt);
    /** The profile panel's codes on presses (0..5), the left stick repeating its directions. */
    void routeProfilePanelPad (juce::uint32 pressed, const float sx[2], const float sy[2], float dt);
    /** The pad map panel: held mask, d-pad and B, A / L1 / R1 on KEYBOARD, find-a-button on CONTROLLER, sticks. */
    void routePadMapPad (juce::uint32 held, juce::uint32 pressed, const float sx[2], const float sy[2], float dt);
    struct PanelPad
    {
        float keyboardStickHeld = 0.0f, keyboardStickNext = 0.0f;
        float padMapSideWait = 0.0f;
    } panelPad;

    // Pad actions (input/menus/QSMainViewPadActions.cpp).
    /** Carries out one pad action code (PadActions::); codes outside 1..37 and the analog or held ones do nothing. */
    void runPadAction (int code);
    /** Sets a bit of the featuresUsed setting; saves only when it was not set yet. */
    void markFeatureUsed (int bit);
    /** Flips the STUCK latch of a stick (0 perform, 1 mood), as the pad's lock actions do. */
    void togglePadStickLock (int stick);
    int touchpadLockReturnPage = -1;
    bool reenterTouchpadLock = false;
    /** Leaves the knob zones or the touchpad lock; unless silent, says where the pad goes back to. */
    void leaveZones (bool silent);

    /** The window mode that F11 returns to when full screen ends (standalone). */
    int windowModeBeforeFullScreen = 0;
    /** Runs the action of a keyboard map slot (the last step of the key handling). */
    void runKeySlot (int slot);
    /** The hidden-era check of the key path: a control that does not continue the sequence starts it again.
        True when the sequence took the control and its action must not run. */
    bool keyHiddenEraStep (int control);

    // Entry points the keys call.
    void enterZones (int mode);
    bool handleTouchpadLockInput (int code);
    void setFilterLayer (bool on, bool fromParameter = false);
    bool filterLayerOn = false;
    void openControlsScreen();
    void openStickerBook();

    /** The right stick's tune of the toggle menu's picked item, in proportion units
        (input/menus/QSMainViewPadMenus.cpp). */
    void toggleMenuTune (float delta);

    //==============================================================================
    // The PAD tab's providers and the profile-name row (QSMainViewPadReadings.cpp).

    /** The last pad-engine and XInput readings of the controller frame. */
    PadState lastPadState, lastXInputState;
    /** The stick preview follows the pad (A in the preview) instead of its demonstration. */
    bool stickPreviewLive = false;

    HapticEvent padTabHapticFrame() const;
    float padTabLowMotor() const;
    float padTabHighMotor() const;
    float padTabDeadZone() const { return settings.stickDeadzone; }
    /** Name, link and rates of the pad, then the tab hint; translated. */
    juce::String padStatusLine() const;
    static juce::String padStatusLineFor (bool padOpen, const juce::String& padName, int touchLink, int reads, int sends);

    struct StickPose { float x = 0.0f, y = 0.0f, press = 0.0f; };
    /** The demonstration stick of the preview at t seconds: a circle, flicks to the sides, rest; a press every 2 s. */
    static StickPose stickPreviewDemo (double seconds) noexcept;
    /** The JOYSTICKS row's preview: live, or the demonstration, with its caption. */
    void paintStickPreview (juce::Graphics& g, juce::Rectangle<int> box);
    /** The same at a given clock time in seconds. */
    void paintStickPreviewAt (juce::Graphics& g, juce::Rectangle<int> box, double seconds);
    juce::String stickPreviewCaption() const;
    bool isStickPreviewLive() const;

    /** The profiles panel's name box changed: the active profile takes the text in upper case, saved at once. */
    void profileNameChanged (const juce::String& text);

    // Rumble settings hand-over (QSMainViewHaptics.cpp).
    /** Keeps the settings' rumble record, the project's rumble text and the analyser in step. */
    void syncHapticsWithProcessor();
    /** The processor's rumble analysis runs only while this view holds a pad that rumbles and music rumble is on. */
    void updateRumbleAnalysis();
    /** Per tick: a restored rumble text or pad map from the project, and the analyser's display latency. */
    void tickHaptics();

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
    void feedbackSend (int stars, int vote, const juce::String& note);
    void feedbackKeyboard();
    void feedbackSound (int note);
    void feedbackClosed (bool sent);
    void challengesSound (int note);
    void challengesClosed();
    void challengeEvent (int event);
    void openChallenges();
    /** BUTTONS: the settings overlay and the sticker book close, the button-set locker opens over the view
        (QSMainViewButtonSets.cpp). */
    void openButtonsPanel();
    /** The locker's selection on the drawn controller's buttons; an empty text shows the live set. */
    void previewButtonSet (const juce::String& set);
    void buttonsPanelClosed();
    void buttonsSound (int note);
    /** The controller's two button clusters side by side, without stickers. */
    juce::Image buttonsLivePicture();
    /** The controller area of the view at scale 0.6, without the panels over it. */
    juce::Image buttonsSnapshot();
    /** A skin's name for finish 18, else the shell finish's name. */
    juce::String buttonSetName (const juce::String& set) const;
    /** A set's thumbnail from the shared cache; null while a render is held back. */
    juce::Image buttonSetPicture (const juce::String& set);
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
    void stickerDropped (std::int32_t sticker, juce::Point<float> point);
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
    /** The overlay's language change: the new name on the SCREEN, the bubble and tour typed again, layouts redone. */
    void languageChanged();
    /** Binds the settings overlay's, the button-set locker's and the star dust meter's callbacks to the view
        (QSMainViewOverlay.cpp). */
    void bindOverlayCallbacks();
    /** renderControllerImage with the shell in a finish and skin seed for the call. */
    juce::Image renderControllerImageOf (int finish, int skinSeed, float scale);
    /** DELETE YOUR PROGRESS confirmed: challenges, star dust, free rolls and the guarantee counters start over;
        earned hats stay. Saves at once. */
    void deleteProgress();
    /** The SCREEN view row: "01 / 16   SCOPE". */
    juce::String screenViewLabel() const;
    /** The mascot may speak aloud: a voice is audible (a world event with its voice on, or the mascot's voice
        setting) and the processor's 6 s cooldown has passed. */
    bool mascotMaySpeak();

    //==============================================================================
    // The mascot's world (mascot/world/QSMainViewWorld.cpp; its painters in WorldScene.cpp, WorldGags.cpp and
    // VirusScene.cpp beside it).

    WorldState world;
    /** One world tick: the desktop listener, chatter clicks, the chain, the running event, the eases, the dim
        layer, the virus and scene channels, and a repaint only while something of the world shows. */
    void tickWorld (float dt);
    /** Starts a catalogue entry; an index outside the catalogue does nothing. */
    void startWorldEvent (int index);
    /** Ends the running event (safe when none runs); keepChain keeps chained mode, the mascot, the developer
        button and the desktop listener as they are. */
    void endWorldEvent (bool keepChain);
    /** Unregisters the desktop listener, and with alsoEnd ends the event or the chained wait. */
    void releaseWorldMouse (bool alsoEnd);
    /** The gain every world sound is scaled by. */
    float worldVoiceLevel() const;
    const WorldEvent& currentWorldEvent() const;
    void syncShownEvents();
    bool eventMatchesCategory (int index) const;
    void tickWorldScene (float dt);
    void pushWorldFeed (const juce::String& text);
    void tickVarer (float dt);
    void rewardWorldSkin();
    /** An event runs, or a chained one is waiting. */
    bool worldBusy() const noexcept { return overlayState.worldEventIndex >= 0 || world.chainCountdown > 0.0f; }
    /** Escape, X or a pad button while the world is busy: the listener goes, or the event ends. */
    void endWorldByUser();
    /** The chained-mode scheduler: the first unshown entry of the category starts; false when none is left. */
    bool scheduleNextWorldEvent();
    void fireWorldMove (const WorldMove& move, float speakingWindow);
    void buildCrack();
    void worldCatcherPressed (const juce::MouseEvent& e);
    /** The roaming mascot's head box in view coordinates, or the fixed aim without a mascot. */
    juce::Rectangle<float> worldHeadBox (juce::Rectangle<float> fallback) const;
    bool roamingBuddyShown() const;
    /** Paints the whole-view world scene into the world layer. */
    void paintWorldScene (juce::Graphics& g);
    /** Builds the world scene's fixed geometry once. */
    void buildWorldScenery();
    /** The sticker layer's painter while the world scene covers the view: it fades out under the scene. */
    void fadeUnderWorld (juce::Graphics& g);
    /** Paints the world's gag overlays (alarm, crack, meters, advert, dialogs, giant STARZY, flash, virus). */
    void paintWorldGags (juce::Graphics& g);
    /** Paints the virus pop-up scene. */
    void paintVirusScene (juce::Graphics& g);
    void bootChime();
    void panelShown (juce::Component& panel);
    void viewClicked (const juce::MouseEvent& e);

    //==============================================================================
    // Updates (QSMainViewUpdates.cpp).

    void onUpdateChecked (bool force, const qsUpdate::Info& info);
    /** The SYSTEM UPDATE button and the card's UPDATE NOW: download, or show the verified download again. */
    void downloadOrOpenUpdate();
    /** Opens the held installer (its folder off Windows) only while it matches its version's signed checksum; a
        file that no longer matches is forgotten and the user told. */
    bool handOverInstaller();
    void onInstallerProgress (float fraction);
    void onInstallerDownloaded (bool ok, const juce::File& installer, const juce::String& message,
                                const juce::String& version);
    bool isBelowMinimumVersion() const;
    void refreshUpdateRow();
    /** Every showing tick: the 10-minute check and a waiting card request. */
    void tickUpdates();

    //==============================================================================
    // Feedback (QSMainViewFeedback.cpp).

    void sendFeedback (int stars, int vote, const juce::String& note);
    void fetchPoll();
    void showFeedbackCard();
    /** Every showing tick: offers the feedback card once the user has settled in and the view is idle. */
    void tickFeedbackAsk (float dt);
    bool feedbackViewIdle() const;

    //==============================================================================
    // Layout (QSMainViewLayout.cpp; the main knobs, the sticker drop and the SYSTEM page in ui/screen/mainview/).

    void layoutMainKnobs();
    /** Pushes knobs clear of the shell parts they collide with (QSMainViewKnobs.cpp). */
    void nudgeKnobsClear();
    /** The named parts of the shell in the design frame, built anew on every call. */
    std::vector<ShellZone> collectShellZones();
    /** Sticks a new sticker on the shell near the point, or says why not (QSMainViewStickers.cpp); always 0. */
    int dropSticker (std::int32_t sticker, juce::Point<float> point);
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
    // Stickers on the shell, peel mode, challenges and star dust (in ui/screen/mainview/: QSMainViewStickers.cpp,
    // QSMainViewPeel.cpp, QSMainViewChallenges.cpp, paint/StickerPreviewCard.cpp).

    /** Scans the shell for open sticker spots, hands them to the pad and refits the stored stickers. */
    void findOpenShellSpots();
    /** Moves stored stickers that no longer fit to the nearest free spot, or drops them. */
    void refitStickers();
    /** The pad's sticker-peeled callback: challenge, feedback, unlocks, save. */
    void stickerPeeled (std::int32_t sticker, bool placedByUser);
    /** Every play-screen tick: the sticker animations, the spot scan when needed, the play minutes. */
    void tickStickerLayer (float dt);
    /** The pad's lifted and sliding stickers, over the whole pad (the peel layer's first drawing). */
    void paintMovingStickers (juce::Graphics& g);
    /** The stickers thrown off the shell, behind the controller (the view's own paint). */
    void paintThrownStickers (juce::Graphics& g);
    /** A sticker is lifted or sliding off, so the peel layer must show. */
    bool hasMovingStickers() const;

    void enterPeelMode();
    void exitPeelMode (bool backToBook);
    /** One controller frame in peel mode: pressed holds XInput bits, sy is positive upwards. */
    void peelModeInput (juce::uint32 pressed, float sx, float sy, float dt);
    /** The indices of the pad's stickers that can be peeled, left to right. */
    std::vector<int> peelableStickers() const;
    void paintPeelModeLayer (juce::Graphics& g);

    bool peelMode = false;
    bool peelGrabbed = false;
    bool peelEngaged = false;
    std::int32_t peelSelection = -1;
    float peelFlickTime = 0.0f;
    float peelLastStick = 0.0f;
    float peelFullHold = 0.0f;

    void recordChallengeEvent (int counter, int amount);
    void addStarDust (int amount);

    juce::Rectangle<float> stickerPopupBounds() const;
    void paintStickerPreviewCard (juce::Graphics& g);

    /** A transparent picture of the controller as shown (shell, knobs, buttons, labels, stickers) at the scale,
        without the panels, overlays and companions that float over it (QSMainViewPicture.cpp). */
    juce::Image renderControllerImage (float scale);
    /** The children a controller picture leaves out. */
    bool leftOutOfControllerPicture (const juce::Component* child) const;

    //==============================================================================
    // Painting (ui/screen/mainview/QSMainViewPaint.cpp).

    void paintScreen (juce::Graphics& g, juce::Rectangle<float> bounds);
    void paintKnobLayer (juce::Graphics& g);
    void paintFlipPage (juce::Graphics& g);
    void paintSystemPage (juce::Graphics& g);
    void paintPeelLayer (juce::Graphics& g);
    void paintGrainLayer (juce::Graphics& g);

    //==============================================================================
    // The view's own painters and look layers (ui/screen/mainview/paint/).

    /** The ground under the children: backdrop, shaped underside, sky. */
    void paintViewGround (juce::Graphics& g);
    /** Everything over the children: banners, prompts, version, badge, drag preview. */
    void paintOverlayLayers (juce::Graphics& g);
    void paintKnobLabels (juce::Graphics& g);
    void paintButtonLegend (juce::Graphics& g);
    /** The legend panel itself, drawn into legendCache. */
    void paintButtonLegendPanel (juce::Graphics& g);
    void paintToastCard (juce::Graphics& g);
    juce::Rectangle<float> toastCardBounds() const;
    void paintSkyScene (juce::Graphics& g);
    void paintScreenPanel (juce::Graphics& g, const juce::String& text, juce::uint32 accent, bool accentLine);
    void paintScreenPanelCached (juce::Graphics& g, const juce::String& text, juce::uint32 accent);
    void updateHintChip();
    float hintChipTop() const;
    std::array<juce::Rectangle<float>, 3> hintChipRects() const;
    void paintHintCallout (juce::Graphics& g);
    /** The input-mode badge 0..6, or -1 for none. */
    int inputModeBadge() const;
    /** Nothing covers the play screen (no panel, overlay, pad menu, tour, keyboard or legend). */
    bool isPlayScreenClear() const;
    juce::String touchpadHintText() const;
    /** Nothing on the SCREEN moves faster than its slow drift: no sound, no view change, message, glitch or
        steering. Its picture then repaints on every second tick. */
    bool screenDriftsOnly() const;
    /** Under SPEED MODE AUTO the SCREEN's own frame cost sets whether it repaints at every tick or every second. */
    ScreenPace screenPace;
    int screenPacedPaints = 0;
    /** The cost of a SCREEN frame in milliseconds; empty: what its last paint measured. Tests replace it. */
    std::function<double()> screenFrameCost;
    /** Feeds the SCREEN's frame cost to its pace; true when this tick may skip its repaint. */
    bool screenRateHalved (bool screenActive);
    /** Marks the SCREEN's picture for painting: on the big screen only the parts of the frame that the
        controller's outline covers, for nothing of it is drawn outside the outline. */
    void repaintScreenPicture();
    /** Where the SCREEN's view is drawn in the SCREEN's rectangle, under the tabs and over the bottom edge. */
    static juce::Rectangle<float> screenViewArea (juce::Rectangle<float> screen) noexcept;
    /** The centre row of the SCREEN's sheen band (60 units tall, the SCREEN's width) at a look time. */
    static float screenSheenCentre (float time, float top, float height) noexcept;
    /** What the SCREEN's picture is drawn from apart from its clocks, when only its sky, its sheen and the mood
        line can move (the WATERFALL in silence, unsteered, in a palette that keeps still); 0 otherwise. */
    std::uint64_t screenRestKey() const;
    /** What the last repaint of the SCREEN's picture was made at: its rest key, sheen row and mood-line rows. */
    struct ScreenShown
    {
        std::uint64_t restKey = 0;
        float sheenCentre = 0.0f;
        juce::Rectangle<int> moodLine;
    } screenShown;
    /** The SCREEN's mood line's rows while it shows, else empty. */
    juce::Rectangle<int> moodLineRows() const;
    /** The window is shaped to the controller: standalone, the setting on, not full screen. */
    bool shapedWindowOn() const;
    /** The view's ground shows the desktop through: the shaped window with no panel or settings open. */
    bool groundSeeThrough() const;
    juce::uint32 computeAccentColour() const;
    /** The accent, recomputed only when the finish, the active skin seed or the skin colour changed. */
    juce::uint32 accentColour();
    LevelColours elementColours();
    void paintOutlineGlow (juce::Graphics& g, float strength);
    /** The tick's painting duties: prompts, panel fade, badge, hint chips, MIX reveals, frame count. */
    void tickPaintLayers (float dt);
    /** The toast and touchpad flash, the tour's clock and beats, the bubble, the first-run language picker and the
        mascot's hints and tips (ui/screen/mainview/QSMainViewHints.cpp). */
    void tickHints (float dt);
    /** Pauses a stick-motion loop still playing ten seconds after the view opened and says "now you try". */
    void tickStickDemo (float dt);
    /** One babble syllable of the mascot's voice for a typed character; voice carries two bytes. */
    void playStarzyBlip (juce::juce_wchar code, int voice);
    void openLanguagePicker();
    /** Starts the tour at its first step; the demo sound and song follow only in the standalone program. */
    void startTour (bool loadDemo);
    /** The view takes the keyboard focus and the window's outline is asked for again. */
    void giveFocusBack();
    float hintClock = 0.0f, quietClock = 0.0f;
    int hintTurn = 0;
    float stickDemoClock = 0.0f;
    bool stickDemoDone = false, nowYouTryPending = false;
    bool tourMovedPage = false;      ///< the tour switched the view to the SYSTEM page
    BabbleState babbleState;          ///< the typed voice's melody
    juce::Random babbleRandom;
    /** Whether the first-run language picker was decided in this process (shared by every view). */
    static bool& languagePickerDecided();

    PadState padState;  ///< the view's last pad snapshot
    /** State of the overlay painters, written by the tick and the actions. */
    struct OverlayState
    {
        bool filterLayerOn = false;
        bool overlayFullyShown = false;
        bool plugPromptOn = false;
        bool touchpadHintOn = false;
        float mediaPromptTime = 0.0f;
        int worldEventIndex = -1;  ///< the running world event; below 0 when none runs
        float crashAmount = 0.0f;  ///< the world's fake fatal-error screen, 0..1
        int labelFamily = 0;
        std::array<float, 2> stickMixReveal {};
        std::array<double, 2> lastStickMix { -1.0, -1.0 };
        double paintCountStartMs = -1.0;
        float framesPerSecond = 0.0f;
        bool peelShown = false;  ///< the tick showed the peel layer for the legend or a toast
        std::array<juce::Point<float>, 2> lastSticks {};
        float stickActivity = 0.0f;
        float quietPlay = 0.0f;             ///< seconds of stick play with no sound
        double lastMediaPromptMs = -1.0e9;
        juce::String hintChipKey;
        std::array<juce::Rectangle<float>, 3> hintChipBounds {};
        float hintChipPanelTop = 0.0f;
        struct StickerDrag
        {
            int sticker = 0;
            bool active = false, fits = false;
            juce::Point<float> pointer, fitPoint;
        } stickerDrag;
    } overlayState;
    struct AccentCache
    {
        int finish = -1;
        std::int32_t seed = 0;
        juce::uint32 skin = 0, accent = 0;
    } accentCache;
    SkyPictures skyPictures;
    LayerCache legendCache;
    std::array<LayerCache, 2> mixPillCaches;  ///< the MIX pills' texts
    struct { std::uint64_t key = 0; float height = 0.0f; } screenPanelBand; ///< the cached panel's height per key

    static constexpr int designWidth = 1320;
    static constexpr int designHeight = 990;

    //==============================================================================
    // What the shaped window reads (the editor's window region).

    /** The shaped window draws through a see-through renderer; never on this platform. */
    bool directShapedMode = false;
    /** The media player is open or sliding, or the sticker book shows. */
    bool hasShellExtras() const
    {
        return player.isOpen() || player.barAmount > 0.002f || player.libraryAmount > 0.002f || stickerBook.isVisible();
    }
    /** The media player or the sticker book is still on its way. */
    bool isShellExtrasMoving() const
    {
        return std::abs ((player.barOpen ? 1.0f : 0.0f) - player.barAmount) > 0.002f
               || std::abs ((player.libraryOpen ? 1.0f : 0.0f) - player.libraryAmount) > 0.002f;
    }
    /** The media player's outline at its place, and the sticker book as a rounded rectangle while it shows. */
    juce::Path shellExtrasPath() const
    {
        auto path = player.getShape();
        path.applyTransform (juce::AffineTransform::translation (player.getPosition().toFloat()));
        if (stickerBook.isVisible())
        {
            auto box = stickerBook.getBounds().toFloat();
            if (! stickerBook.getTransform().isIdentity())
                box = box.transformedBy (stickerBook.getTransform());
            path.addRoundedRectangle (box, 14.0f);
        }
        return path;
    }

    //==============================================================================
    // EQ, compressor and limiter controls (QSMainViewEqPage.cpp).

    void setupEqPage();
    void refreshEqPage();
    /** Pad editing of a band (0..5), the compressor amount (6) or the limiter ceiling (7); false without a target. */
    bool handleEqPadInput (int input);
    void setupEqPageSlider (QSWheelSlider& slider, double min, double max, double mid,
                            std::function<juce::String (double)> readout, std::function<juce::String()> id);
    float eqPageValue (const juce::String& id) const;
    void writeEqPageParameter (const juce::String& id, float v);
    void toggleEqPageParameter (const juce::String& id);
    int eqEditTarget = -1;   ///< pad editing: -1 none, 0..5 a band, 6 the compressor amount, 7 the limiter ceiling

    //==============================================================================
    // The SYSTEM page's switches (QSMainViewSystemSwitches.cpp).

    void toggleAllowMessages();
    void toggleUsageStats();
    void toggleStarzy();
    void toggleGyroGlide();
    /** CHECK FOR UPDATES: a forced check, or a plain message when no update service is set. */
    std::vector<int> systemSectionTops;   ///< content y of each SYSTEM section's header, in section order
    int systemContentEnd = 0;             ///< content y below the SYSTEM page's last row
    int systemLaidOutScroll = 0;          ///< the rounded scroll offset of the last SYSTEM layout

    //==============================================================================
    // Pad menus: the toggle menu, the knob zones and the touchpad lock (input/menus/QSMainViewPadMenus.cpp), the
    // FILTER layer (input/screens/QSMainViewFilter.cpp), the stuck-stick hint and the stick tags; painters in
    // input/menus/PadMenus.cpp.

    struct PadMenuState
    {
        int picked = 0;                         ///< the toggle menu's item 0..9, kept while closed
        float value = 0.0f;                     ///< its cached proportion
        float flash = 0.0f;
        juce::String status;                    ///< English
        float statusTime = 0.0f;
        ToggleMenuModel::HoldA holdA, zoneHoldA;
        ToggleMenuModel::Wheel wheel;
        std::array<int, 2> zonePicked { { 1, 4 } };
        float zoneValue = 0.0f;
        float flashLevel = 0.0f;                ///< the pad-menu frame's brightness: 1 entry, 0.4 crossing, 0.6 lock input
        int systemFocus = 0;
        juce::String stickTagKey;
    } padMenu;

    struct FilterState
    {
        bool layerChangedInTour = false;
        std::array<float, 2> momentLevel {};
        std::array<bool, 2> gestureOpen {};
        std::array<FilterMoments::Side, 2> sides {};
        float mascotLineCooldown = 0.0f;
        float flashTimer = 0.0f;
        float tipTime = 0.0f;
        int padFamilyCopy = 0;
        /** Finds "mo_layer", "mo_water" and "mo_load"; unset, the processor's parameters (a seam for tests). */
        std::function<juce::RangedAudioParameter* (const juce::String&)> parameter;
    } filter;
    juce::RangedAudioParameter* filterParameter (const juce::String& id) const;

    void openToggleMenu();
    void closeToggleMenu();
    void toggleMenuTick (float dt);
    void toggleMenuSelect (int item);
    void toggleMenuMove (int dx, int dy);
    void toggleMenuShowValue();
    void toggleMenuTogglePicked();
    juce::Rectangle<float> toggleMenuCellBounds (int item) const;
    /** Where a menu item sits on the drawn controller (knob dial or MIX knob), for marks and navigation. */
    juce::Rectangle<float> knobMarkerBounds (int item) const;
    juce::String menuItemName (int item) const;
    juce::Slider& menuSlider (int item);
    float menuProportion (int item);
    void setMenuProportion (int item, float proportion);
    bool knobOn (int knob) const;
    /** Lets go of the sticks the pad was moving (their gestures closed); latched sticks keep their place.
        which is -1 for both sticks, else that stick only. */
    void letGoPadSticks (int which = -1);

    void cycleKnobZone (int direction);
    void zoneMove (int dx, int dy);
    void zoneTune (float delta);
    void zonePressPicked();
    void zoneTogglePicked();
    void resetPickedKnobToDefault();
    juce::Rectangle<float> zoneItemBounds (int id) const;
    juce::String zoneItemName (int id) const;
    juce::Rectangle<float> zoneFrameBounds (int zone) const;
    bool allFxOn() const;

    void systemFocusMove (int direction);
    std::vector<juce::Button*> systemFocusList();
    void activateSystemFocus();

    void leaveFilterLayer();
    void startMoment (int which);
    void setMomentLevel (int moment, float level);
    void announceMoment (int kind);
    /** Hands a line to the STARZY on screen: the roaming one when he is out, else the settings page's when it
        shows; nothing while STARZY is switched off. True when someone took it. */
    bool sayBuddyLine (const juce::String& line, int pose);
    void tickLayersAndMoments (float dt);
    /** One frame of L2 / R2 (or the hold actions) into filter levels; true while the layer takes the triggers. */
    bool filterLevelsFromPad (const PadState& state, float dt);

    int buttonForStickToggle (int stick) const;
    bool canShowStuckHint() const;
    juce::Rectangle<float> stuckHintBounds() const;
    juce::Rectangle<float> stickTagBounds (bool right) const;
    void tickStickHints (float dt);
    /** The pad menus' part of every tick: the toggle menu, the layer and filters, the hint and tags. */
    void tickPadMenus (float dt);

    void paintPadMenus (juce::Graphics& g);
    void paintToggleMenu (juce::Graphics& g);
    void paintPadLegend (juce::Graphics& g);
    void paintStuckStickHint (juce::Graphics& g);
    void paintStickTags (juce::Graphics& g);

private:
    void addHidden (juce::Component& child, juce::Component* parent = nullptr);
    void addShown (juce::Component& child, juce::Component* parent = nullptr);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSMainView)
};
