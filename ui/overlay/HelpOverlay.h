#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "mascot/StarzyWheel.h"
#include "settings/AppSettings.h"
#include "ui/look/LookState.h"
#include "ui/overlay/QSPadReadings.h"
#include "ui/overlay/QSRumbleMeters.h"
#include "ui/overlay/SettingsRow.h"
#include "ui/pad/pictures/SkinBaker.h"
#include "ui/pad/relief/ReliefMesh.h"

/** The full-window layer the main view keeps over itself: the guide (pages 0..16) and the settings page (17) with
    its tabs LOOK, SCREEN, SOUND, FEEL, RUMBLE, PAD and GUIDE. Closed it stays a child of the view, fades out and
    lets every click through. Every effect it has outside itself goes through the callbacks below, which the owner
    binds; an unbound callback is skipped and an unbound provider yields its default. Settings changed here are
    saved 400 ms after the last change and at once on closing. Message thread only.

    One class over several files: core and tick (HelpOverlay.cpp), rows and their bindings (HelpOverlayRows.cpp),
    the row catalogue and its actions (HelpOverlayCatalogue.cpp), layout (HelpOverlayLayout.cpp), input
    (HelpOverlayInput.cpp) and painting (HelpOverlayPaint.cpp); the skin operations live with the locker
    (skins/locker/) and the companion with the mascot (mascot/). */
class HelpOverlay : public juce::Component, public juce::KeyListener, public juce::TextEditor::Listener
{
public:
    class StarBuddy;
    class SkinLocker;
    class PreviewCard;

    /** One page of the guide; texts are English. */
    struct GuidePage
    {
        juce::String title, subtitle, body, tip;
        int figure = -1;   ///< the figure drawn on the page; -1 none
    };

    /** Where the parts of a guide page lie; every box is empty when the page has no such part. */
    struct GuidePageLayout
    {
        juce::Rectangle<float> figureBox, captionBox, bodyBox, tipBox;
    };

    /** The modal backdrop behind the skin locker, a sibling of the overlay in its parent. */
    class LockerShield : public juce::Component
    {
    public:
        LockerShield();
        void paint (juce::Graphics&) override;
    };

    /** Notes which row a press on a row control belongs to (the row the mascot reacts to). */
    class RowClickWatcher : public juce::MouseListener
    {
    public:
        explicit RowClickWatcher (HelpOverlay& o) : owner (o) {}
        void mouseDown (const juce::MouseEvent&) override;

    private:
        HelpOverlay& owner;
    };

    /** The LANGUAGE button: a click steps on, a right-click steps back, read from the click's own modifiers
        (the realtime mouse state may already have lost the button at the release). */
    class LanguageButton : public juce::TextButton
    {
    public:
        std::function<void (bool back)> onStep;

    protected:
        using juce::TextButton::clicked;
        void clicked (const juce::ModifierKeys& modifiers) override
        {
            if (onStep)
                onStep (modifiers.isPopupMenu() || modifiers.isRightButtonDown());
        }
    };

    HelpOverlay (LookRecord& look, AppSettings& settings);
    ~HelpOverlay() override;

    //==============================================================================
    // Component, key and text-box overrides.

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&, juce::Component* originatingComponent) override;
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;

    //==============================================================================
    // Operations the main view calls.

    /** Opens at a page (17 the settings page, 0..16 a guide page); -1 keeps the current page. */
    void openPage (int page);
    /** Closes; a pending change is saved at once. */
    void closeOverlay();
    bool isOpen() const noexcept { return open; }
    bool isFullyShown() const noexcept { return open && fade >= 0.999f; }
    bool isLockerShowing() const;
    /** One frame; dt in seconds (the main view clamps it to 0.05). */
    void tick (float dt);
    /** One pad navigation code: 0 up, 1 down, 2 left, 3 right, 4 A, 5 B, 6 L1, 7 R1, 8 page up, 9 page down. */
    void handleNavInput (int code);
    /** B or Escape: closes the innermost open thing; always true. */
    bool backPressed();
    void setPage (int page);
    /** refreshRows, then a repaint; after the owner changed settings itself. */
    void refreshAndRepaint();
    /** Every row control re-reads its setting, without notifications. */
    void refreshRows();
    /** The single end of every change: the save 400 ms ahead, the owner told, a repaint. */
    void settingsChanged();
    /** The collision report of the settings rows: one line per overlap, then the count line. */
    juce::String settingsLayoutReport();
    /** The roaming companion on the parent (on) or sent off toward the nearer edge (off). */
    void setStarBuddyOnView (juce::Component* parent, bool on);
    bool isStarBuddyOnView() const noexcept { return roamingOn; }
    /** A 60 x 60 box on the roaming companion's head in his parent's coordinates; empty while he is not out. */
    juce::Rectangle<float> roamingBuddyBox() const;
    /** The roaming companion drops his line and stands ready, saying nothing, for the seconds. */
    void holdRoamingBuddy (float seconds);
    /** Keeps the locker's backdrop behind the overlay, over the locker's rectangle, while the locker shows. */
    void placeLocker();
    void tickLocker (float dt);
    void tickStarBuddy (float dt);
    /** Saves now when a delayed save is pending. */
    void flushPendingSave();
    void updateChildVisibility();
    void layoutSettingsPage();

    //==============================================================================
    // Navigation (input of the settings page).

    /** One pad code 0..7 on the current page (codes 8 and 9 come through handleNavInput). */
    void handlePadButton (int code);
    /** The cursor one row up (-1) or down (+1), wrapping; on a guide page a sub-item or a page. */
    void moveCursor (int dir);
    /** Left (-1) or Right (+1) on the row under the cursor, by its kind and shape. */
    void stepSelectedRow (int dir);
    /** A, Return or Space on the row under the cursor. */
    void activateSelectedRow();
    /** A guide page back or forward; on the settings page forward returns to the guide. */
    void stepPage (int dir);
    /** Tab 0..5; 6 is GUIDE (back to the last guide page); wraps over the seven tabs. */
    void showTab (int t);
    /** The cursor about one list height up or down. */
    void scrollPage (int dir);
    /** The cursor to the first (-1) or last (+1) row of the tab. */
    void jumpToEndRow (int dir);
    /** The scrollbar pressed or dragged at y (overlay pixels). */
    void scrollToBarPosition (float y);
    /** Marks the row that owns the control as the one just changed (the preview card's row). */
    void selectRowOf (const juce::Component* control);
    /** Open and a row selected, or a guide page that takes the sticks. */
    bool holdsPadFocus() const;
    bool pageTakesStickInput() const;
    bool isWheelRowSelected() const;
    void setWheelActive (bool on);
    /** The JOYSTICKS row's preview of the controller shows (the pad's A and B then switch it live or back). */
    bool isStickPreviewShowing() const;
    int rowCountInTab() const;
    QSPadReadings& getPadReadings() noexcept { return padReadings; }
    QSRumbleMeters& getRumbleMeters() noexcept { return rumbleMeters; }

    // Search.
    void startSearch();
    void focusSearchBox();
    void runSearch (const juce::String& text);
    void clearSearch (bool refocus);
    /** Opens a result: its tab, the cursor on its row, a 2.2 s flash. */
    void jumpToResult (int index);
    /** Up, Down, Page Up, Page Down and Return on the results; true when taken. */
    bool handleResultKey (const juce::KeyPress& key);
    void scrollResultsToSelection();
    /** The height of one result (two text lines and their margins). */
    float searchResultHeight() const;
    /** Result i on screen. */
    juce::Rectangle<float> resultArea (int i) const;
    float maxResultsScroll() const;

    // The guide's pages.
    void buildGuidePages();
    void addGuidePage (int figure, const char* title, const char* subtitle, const char* body, const char* tip);
    /** The number of sub-items the current page steps through (0 for none). */
    int subItemCount() const;
    int selectedSubItem() const;
    void stepSubItem (int delta);
    GuidePageLayout guidePageLayout (juce::Rectangle<float> content) const;
    /** The frame's header line: "SETTINGS", or the guide page's number of 17. */
    juce::String frameHeader() const;
    /** The current page's record; an empty one outside the list. */
    const GuidePage& currentGuidePage() const;
    /** Name and description of sub-item i (clamped) of the current page; empty without a caption table. */
    std::pair<juce::String, juce::String> captionFor (int i) const;
    /** captionFor, translated for showing. */
    std::pair<juce::String, juce::String> translatedCaption (int i) const;
    /** The caption panel's height at a width: room for its title and its tallest description, at least 79. */
    float captionPanelHeight (float width) const;

    /** One laid-out line of a guide body: 0 paragraph, 1 heading, 2 two columns (key in main, text in second). */
    struct BodyBlock
    {
        int kind = 0;
        juce::TextLayout main, second;
        float y = 0.0f, height = 0.0f;
    };
    /** Lays the markup out at the width into blocks (cleared first); returns the body's height. Sets keyColumnWidth. */
    float layoutGuideBody (const juce::String& text, float width, std::vector<BodyBlock>& blocks);
    /** Draws the (translated) body into the box at bodyScroll, with its fades and scrollbar when it overflows. */
    void drawGuideBody (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, float slideOffset);
    void paintGuidePage (juce::Graphics&, juce::Rectangle<float> content);

    // Rows of the settings page.
    void stepHat (int dir);
    void syncStarzyLook();
    void queueReaction();
    void updateReactions (float dt);
    void updatePreviewCard (float dt);
    /** The preview card's face in its own bounds (the card calls it). */
    void paintPreviewCard (juce::Graphics& g, juce::Rectangle<float> bounds);
    void stickShapeStepped (int delta);
    void refreshStickShapeLabel();
    void openSaveFolderClicked();
    void deleteProgressClicked();
    void pairControllerClicked();

    // Skin operations (skins/locker/).
    /** Spends the roll clock (or a banked free roll), draws a new SkinSeed and saves at once; -1 when no roll is
        allowed. The seed is neither worn nor saved to the locker here. */
    juce::int32 rollSkin();
    /** The roll row's text: ready while a roll is due or free rolls are banked, else the wait. */
    void updateRollRowText();
    /** Wall-clock ms until the clock allows a roll, 0..1,800,000; a last roll in the future (a clock set back)
        is moved to now, so the wait is never more than 30 minutes. */
    juce::int64 msUntilNextRoll();
    /** Hands a rolled skin's stickers and its button set over; a summary for the message, empty for none. */
    juce::String claimSkinExtras (const juce::String& skinRef);
    bool isFinishOwned (int finish) const;
    void stepControllerSkin (int direction);
    void playStepCue (bool forward);
    void paintDice (juce::Graphics& g, juce::Rectangle<float> box);
    void rollFromSettingsRow();
    void saveCurrentSkinToLocker();
    void openLocker (const juce::String& message, int index);
    void openLockerWithMessage (const juce::String& message);

    // Layout of the settings page.
    juce::Rectangle<float> contentArea() const;
    juce::Rectangle<float> listArea() const;
    juce::Rectangle<float> searchBoxArea() const;
    juce::Rectangle<float> nextButtonArea() const;
    juce::Rectangle<float> tabArea (int i) const;
    /** The body of row i of the current tab, on screen. */
    juce::Rectangle<float> rowArea (int i) const;
    /** The card once it has slid into place (it rises into it while the overlay fades in), in this component. */
    juce::Rectangle<float> restingCard() const;
    /** Where the current tab's rows draw something that moves by itself, inside the list (in this component). */
    std::vector<juce::Rectangle<int>> animatedRowAreas() const;
    /** The label column of row i of the current tab, on screen. */
    juce::Rectangle<float> labelArea (int i) const;
    /** Measures the rows of the current tab again when the tab, the size, the language or the text style changed;
        true when it did. */
    bool rebuildRowGeometry();
    float maxScroll() const;
    void ensureRowVisible (int i);
    bool isRowFullyVisible (int i, float s) const;
    int firstVisibleRow (float s) const;
    int highlightedTab() const noexcept { return page == 17 ? tab : 6; }
    /** Every control of every row in row order, then RESTORE DEFAULTS and OPEN SAVE FOLDER. */
    std::vector<juce::Component*> allRowControls();
    /** The rows of the current tab, in order. */
    std::vector<int> rowsOfTab (int t) const;

    //==============================================================================
    // Seams for time. Both default to the real thing; tests replace them.

    /** High-resolution milliseconds: every deadline and time stamp of the overlay. */
    std::function<double()> clock { [] { return juce::Time::getMillisecondCounterHiRes(); } };
    /** Runs a check after a delay in ms; the check holds a weak reference and does nothing once the overlay is gone. */
    std::function<void (int ms, std::function<void()> check)> callLater { [] (int ms, std::function<void()> check)
                                                                          { juce::Timer::callAfterDelay (ms, std::move (check)); } };
    /** Wall-clock ms since 1970: the roll clock. */
    std::function<juce::int64()> wallClock { [] { return juce::Time::currentTimeMillis(); } };

    //==============================================================================
    // Members, in declaration order (destruction runs in reverse).

    /** The clipping area of the settings list; takes no clicks itself. */
    juce::Component listViewport;
    /** The row controls' parent; scrolling moves it. */
    juce::Component listContent;

    std::function<void()> onSettingsChanged, onOpenChanged;
    std::function<void (int counter, int amount)> onChallengeEvent;
    std::function<void()> onOpenChallenges;
    /** The controller at scale 0.3, for the preview card. */
    std::function<juce::Image()> snapshotProvider;
    /** UI note (MIDI) at 0.35, and note + 7 60 ms later at 0.3. */
    std::function<void (int note)> playCue;
    std::function<void (int code, int flags)> playVoiceBlip;
    std::function<void()> onBuddyBeat;
    std::function<bool()> musicForBuddy;
    std::function<void (float strength, int ms)> requestRumble;
    std::function<void (float delaySeconds, int note)> queueCue;
    std::function<void (juce::String title, juce::String text, std::function<void (juce::String)> onEdit,
                        std::function<void (juce::String)> onClose)> showKeyboard;
    /** 0 CONTROLLER map, 1 KEYBOARD map, 2 the controls screen. */
    std::function<void (int which)> openBinds;
    std::function<void()> startTourCallback, openProfiles;
    std::function<void()> onLanguageChanged;
    /** The controller in a finish and skin seed at scale 0.6. */
    std::function<juce::Image (int finish, int skinSeed)> renderSkinPicture;

    /** The last input on the overlay came from the pad or the on-screen keyboard; every click clears it. */
    bool padDriven = false;
    /** The focused button of a row whose buttons the pad picks one at a time. */
    int buttonIndex = 0;
    /** The last roll was a pity guarantee. */
    bool lastRollGuaranteed = false;

    /** The disk cache of controller pictures the locker uses; the owner binds its renderer and spec. */
    QSSkinBaker skinBaker;

    std::function<bool (int finish, int skinSeed)> isCurrentLook;
    std::function<juce::Image (int finish, int skinSeed, const juce::Image& bodyPicture)> renderCustomSkinPicture;
    std::function<qs3d::Spec()> reliefSpec;

    /** The finish the CONTROLLER SKIN row shows; -1 reads the setting shell. */
    int shownFinish = -1;

    std::function<void()> onDeleteProgress;

    /** The overlay was opened only to host the locker; it closes when the locker hides. */
    bool lockerOnly = false;

    std::function<void (juce::Graphics&, juce::Rectangle<float>)> paintScreenInto, paintControllerInto;
    /** SCREEN view (current + delta) mod 16. */
    std::function<void (int delta)> stepScreenView;
    std::function<juce::String()> screenViewName;
    std::function<int()> currentScreenView, screenViewTotal;

    /** The right stick aims the colour wheel. */
    bool wheelActive = false;

    /** The row under the pad and key cursor, counted within the current tab. */
    int cursorRow = 0;
    bool scrollbarDragging = false;
    float wheelTravel = 0.0f;

    std::unique_ptr<PreviewCard> previewCard;
    /** The overlay's own companion, in the strip at the top of the settings page; made on the first tick. */
    std::unique_ptr<StarBuddy> buddy;

    LockerShield lockerShield;
    std::unique_ptr<SkinLocker> skinLocker;

    /** The companion that roams over the main view; the main view ticks it. */
    std::unique_ptr<StarBuddy> roamingBuddy;
    juce::Component* roamingParent = nullptr;
    bool roamingOn = false;

    /** Seconds until the overlay's companion visits next. */
    float nextVisitIn = 3.0f;

    RowClickWatcher rowClickWatcher { *this };

    // Selection, the mascot's reactions and the preview card.
    int selectedRow = -1;
    /** The label of the row last clicked or changed, and when (ms). */
    juce::String topic;
    double topicTimeMs = 0.0;
    juce::String pendingTopic;
    float reactionDelay = -1.0f;
    float reactionCooldown = 0.0f;
    juce::Random reactionRng;
    /** A locked hat being looked at (-1 none), how long its notice shows, and the reaction group of the last hat. */
    int hatPreview = -1;
    float hatPreviewTimer = 0.0f;
    int hatMood = 0;
    int previewRow = -1;
    float previewOpen = 0.0f, previewFlash = 0.0f;
    bool previewScreen = false, previewController = false, snapshotPending = false;
    juce::Image snapshot;
    double lastSnapshotMs = 0.0;
    float cardY = 0.0f;
    int tickCount = 0;
    juce::Point<int> lastMouse;
    /** STARZY VOICE changes while a voice is bound; every fourth plays a blip. */
    int voiceSliderMoves = 0;

    /** When the pending save is due (ms); 0 none. */
    double saveDeadlineMs = 0.0;
    /** The overlay's last save failed; the footer says so until a save succeeds. */
    bool lastSaveFailed = false;

    std::vector<SettingsRow> rows;
    int tab = 0;
    int lastGuidePage = 0;
    float rowPitch = 64.0f;
    float scroll = 0.0f, scrollTarget = 0.0f;
    std::array<float, 6> tabScroll {};
    std::vector<RowGeometry> rowGeometry;
    juce::String geometryKey;
    /** The fitted label and help text of each row of rowGeometry, laid out with it (scrolling lays out nothing). */
    struct RowText
    {
        juce::TextLayout label, help;
    };
    std::vector<RowText> rowText;
    /** How often the row geometry was measured (it is only on tab, size, language and text style changes). */
    juce::int64 geometryBuilds = 0;

    juce::TextEditor searchBox;
    juce::TextButton searchButton { "SEARCH" };
    juce::String searchText;
    /** The text factor the search box's font was made for. */
    float searchFontScale = -1.0f;
    std::vector<SearchResult> searchResults;
    int selectedResult = 0;
    float resultsScroll = 0.0f, resultsScrollTarget = 0.0f;
    float resultFlash = 0.0f;
    int resultFlashRow = -1, resultFlashTab = -1;

    LookRecord* look;
    AppSettings* settings;

    std::vector<GuidePage> guidePages;
    /** The last captionPanelHeight: for this page, language, text factor and width. */
    mutable int captionCachePage = -1, captionCacheLanguage = -1;
    mutable float captionCacheScale = 0.0f, captionCacheWidth = 0.0f, captionCacheHeight = 0.0f;

    /** The standalone program's catalogue (77 rows) or the plug-in's (76). */
    const bool standalone;

    // The settings page's controls, in row order.
    LanguageButton languageButton;
    std::array<juce::TextButton, 3> textSizeButtons;
    juce::ToggleButton boldTextToggle, highContrastToggle;
    juce::TextButton skinPrevButton, skinNextButton, skinPreviewButton;
    std::array<juce::TextButton, 3> stickButtons;
    juce::ToggleButton skinMotionToggle;
    juce::TextButton profilesButton;
    juce::ToggleButton starzyToggle, starzyTipsToggle, starzyChatToggle;
    StarzyWheel starzyWheel;
    juce::TextButton hatPrevButton, hatNextButton;
    juce::TextButton challengesButton;
    std::array<juce::TextButton, 5> cursorButtons;
    juce::ToggleButton tooltipsToggle;
    juce::TextButton tourButton;
    std::array<juce::TextButton, 4> speedButtons;
    juce::ToggleButton lowCpuToggle;
    std::array<juce::TextButton, 8> frameRateButtons;
    juce::ToggleButton animationsToggle;
    std::array<juce::TextButton, 4> zoomButtons;
    std::array<juce::TextButton, 3> windowModeButtons;
    juce::ToggleButton shapedWindowToggle, keepWindowOpenToggle;
    juce::TextButton palettePrevButton, paletteNextButton;
    juce::Slider elementHueSlider;
    std::array<juce::TextButton, 8> backgroundButtons;
    juce::Slider backgroundHueSlider;
    std::array<juce::TextButton, 4> autoViewButtons;
    juce::ToggleButton screenMessagesToggle;
    juce::Slider scanlinesSlider;
    juce::ToggleButton grainToggle;
    juce::Slider grainAmountSlider;
    juce::Slider musicVolumeSlider, uiSoundsSlider, glitchSoundsSlider, voiceSlider;
    juce::ToggleButton musicThruFxToggle, menuClicksToggle;
    juce::ToggleButton gamepadToggle;
    juce::TextButton pairButton;
    juce::Slider deadzoneSlider;
    juce::ToggleButton latchSticksToggle, vibrationToggle, buttonHintsToggle;
    std::array<juce::TextButton, 3> bindsButtons;
    juce::ToggleButton glideToggle;
    std::array<juce::TextButton, 5> glideRangeButtons;
    std::array<juce::TextButton, 3> glideReachButtons;
    juce::ToggleButton glideLiftToggle, glideSnapToggle;
    juce::Slider glideSpeedSlider;
    juce::ToggleButton glideBassToggle;
    std::array<juce::TextButton, 3> knobSpeedButtons;
    juce::ToggleButton knobTrailsToggle;
    std::array<juce::TextButton, 3> clickEffectsButtons;
    juce::ToggleButton allowMessagesToggle;
    juce::TextButton deleteButton;
    QSRumbleMeters rumbleMeters;
    juce::ToggleButton musicRumbleToggle;
    std::array<juce::TextButton, 4> rumbleModeButtons;
    juce::Slider strengthSlider;
    std::array<juce::Slider, 5> layerSliders;
    std::array<juce::TextButton, 5> layerOnButtons;
    juce::Slider widthSlider, gateSlider, releaseSlider;
    std::array<juce::TextButton, 3> loudnessButtons;
    juce::ToggleButton autoGainToggle;
    std::array<juce::TextButton, 3> listensToButtons;
    juce::Slider timingSlider;
    juce::ToggleButton triggerPulseToggle, saveBatteryToggle;
    juce::TextButton restoreDefaultsButton, openSaveFolderButton;
    /** The roll row's button: never in a row, never shown; the locker writes its text and its click rolls. */
    juce::TextButton rollRowButton;
    QSPadReadings padReadings;
    /** The time of the first DELETE press (ms), 0 when none. */
    double firstDeletePress = 0.0;
    /** When PAIR A CONTROLLER last showed its notice (ms), 0 when it shows its own text. */
    double pairNoticeMs = 0.0;

    /** The TIMING slider's position 0..1. */
    float timingValue = 0.5f;

    int page = 17;
    int subItemIndex = 0;
    float subItemProgress = 1.0f;
    int subItemDirection = 1;
    float bodyScroll = 0.0f, bodyScrollTarget = 0.0f;
    /** The key column of the body's two-column lines, from the last layout. */
    float keyColumnWidth = 0.0f;
    /** How far the current guide page's body can scroll, and where it shows (set where the page is laid out). */
    float bodyMaxScroll = 0.0f;
    juce::Rectangle<float> bodyViewport;

    std::array<juce::Image, 3> skinPreviews;
    juce::String skinPreviewKey;

    bool open = false;
    float fade = 0.0f;
    float pageAnim = 1.0f;
    float slideDir = 1.0f;

    //==============================================================================
    // Builders and bindings of the rows (HelpOverlayRows.cpp).

    void addRow (SettingsRow row);
    /** Binds an entry's controls as its binding says, runs its set-up, then lists its row unless told not to. */
    void addCatalogueRow (const CatalogueRow& entry, int& group);
    void bindToggle (juce::ToggleButton& button, const char* text, bool& setting);
    void bindSlider (juce::Slider& slider, double minimum, double maximum, float& setting);
    void makeArrowButton (juce::TextButton& button, const char* text, std::function<void()> action);
    void bindChoiceGroup (juce::TextButton& first, int count, const std::vector<const char*>& texts, int radioGroupId,
                          std::function<void (int index)> onIndex);
    /** A button that runs an action when clicked and changes no setting by itself. */
    void bindAction (juce::TextButton& button, const char* text, std::function<void()> action);
    /** Declares every row in catalogue order (HelpOverlayCatalogue.cpp). */
    void buildCatalogue();
    /** Shows an int setting on a radio group: button index() is on (clamped), the others off. */
    void refreshChoice (juce::TextButton& first, int count, std::function<int()> index);
    /** The index of the row whose controls hold the component (or one of its parents); -1 for none. */
    int rowOf (const juce::Component* c) const;

private:
    double lastRollTextMs = -1.0e9;
    /** One per binding: shows its setting again without a notification. */
    std::vector<std::function<void()>> refreshers;

    void saveNow();
    /** The search box's font (for its text and its prompt), prompt and colours for the current look. */
    void styleSearchBox();
    void paintPageFrame (juce::Graphics&, juce::Rectangle<float> content);
    void drawFrameButton (juce::Graphics&, juce::Rectangle<float> box, const juce::String& text, bool enabled);
    void paintTabStrip (juce::Graphics&);
    void paintSettingsList (juce::Graphics&, juce::Rectangle<float> content);
    void paintRowValue (juce::Graphics&, const SettingsRow& row, juce::Rectangle<float> band);
    void paintHatValue (juce::Graphics&, juce::Rectangle<float> band);
    void drawValueChip (juce::Graphics&, juce::Rectangle<float> box, const juce::String& text);
    void paintSearchAdornment (juce::Graphics&);
    void paintSearchResults (juce::Graphics&);
    /** The row picks one of its buttons at a time (Left and Right move the pick, A presses it). */
    bool picksOneButton (const SettingsRow& row) const;
    /** The row under the cursor; null when the tab has none there. */
    const SettingsRow* cursorRowRecord() const;
    void paintSectionHeading (juce::Graphics&, juce::Rectangle<float> band, const char* heading, juce::Rectangle<float> clip);
    juce::Rectangle<int> listRepaintArea() const;
    /** The scan-line sweep's band after that many ticks. */
    juce::Rectangle<int> scanBandArea (int ticks) const;
    /** What a hover highlight under the mouse covers: a tab, the close cross, a page button, a row or a result. */
    juce::Rectangle<int> hoverArea (juce::Point<int> mouse) const;
    /** Repaints what the mouse left and entered since the last look. */
    void repaintHover();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HelpOverlay)
};
