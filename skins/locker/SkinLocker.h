#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "skins/locker/CardPictures.h"
#include "skins/locker/OddsPage.h"
#include "skins/locker/RollClock.h"
#include "skins/locker/RollReveal.h"
#include "ui/overlay/HelpOverlay.h"

/** One chip of the LAST ROLLS row: a rarity label (static text) and its colour. Never saved. */
struct RecentRoll
{
    const char* label = "CLASSIC";
    juce::Colour colour { 0xff4f8a8b };
};

/** The label and colour of a SkinRef: "SIGNATURE" for finish 20, the rarity of a rolled skin (18), else "CLASSIC". */
RecentRoll recentRollOf (const juce::String& skinRef);

/** The sort rank of a SkinRef: 12 the signature finish, rolled skins by tier (DARK MATTER 11 .. UNCOMMON 2),
    classic finishes 0. */
int rarityRank (const juce::String& skinRef);
/** True when locker entry a sorts before entry b by rarity. */
bool rarityRankBefore (const juce::StringArray& locker, int a, int b);

/** The hero card's pose: yaw and pitch and roll in radians, lift in pixels (negative is up). */
struct HeroPose
{
    float yaw = 0.0f, pitch = 0.2f, roll = 0.0f, lift = 0.0f;
};

/** The skin locker inside the settings overlay: rolls and reveals new skins, keeps up to ten saved ones in
    AppSettings::locker, wears, replaces, sorts and deletes them, and shows the drop rates. It has no timer: the
    overlay lays it out and ticks it every frame while it shows on the settings page, and hides it otherwise.
    Message thread only. */
class HelpOverlay::SkinLocker : public juce::Component
{
public:
    explicit SkinLocker (HelpOverlay& owner);
    ~SkinLocker() override;

    static constexpr int lockerCapacity = 10;
    static constexpr int recentRollLimit = 6;
    static constexpr int buttonStyleLimit = 20;
    static constexpr int equipHistoryLimit = 60;
    /** A reveal's length in seconds. */
    static constexpr float revealLength = 1.9f;
    /** What the panel paints inside its outline under the stage. */
    static constexpr juce::uint32 stageBaseColour = 0xff070910;

    //==============================================================================
    // Component and the overlay's calls (SkinLocker.cpp).

    /** One frame while the locker shows on the settings page; dt in seconds (SkinLockerTick.cpp). */
    void tick (float dt);

    //==============================================================================
    // Input (SkinLockerInput.cpp).

    /** Its own navigation: 0 up, 1 down, 2 left, 3 right, 4 A, 6 L1, 7 R1, 8 X, 9 Y. */
    void handlePadInput (int code);
    /** What lies under a point: 1 close, 2 VIEW, 3 DROP RATES, 4 ROLL NEW, 10+ sort, 20+ and 30+ hero buttons,
        40 / 41 the dialog's buttons, 100+ grid card, 200000+ its bin, 0 nothing. */
    int hitCode (juce::Point<float> p);
    /** The bin of a grid slot, where it is drawn and hit. */
    juce::Rectangle<float> gridBinBounds (int slot) const;
    /** Grid slots that can be painted and hit: the entries, at most the capacity. */
    int paintedSlotCount() const;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void resized() override;
    void moved() override;
    void visibilityChanged() override;

    //==============================================================================
    // Painting (SkinLockerPaint.cpp, SkinLockerStage.cpp, SkinLockerBackdrop.cpp).

    void paint (juce::Graphics&) override;
    /** Width of a text in a font, cached per slot (1 title, 2 saved count, 3 chips, 4 message). */
    float measureText (const juce::Font& font, const juce::String& text, int slot);
    /** "n / 10 SAVED", or "n / n SAVED" past the capacity. */
    juce::String savedCountText() const;
    /** The header's roll button: ROLLING... during a reveal, its ready text while a roll is due or free rolls are
        banked, else the wait. */
    juce::String rollButtonText();
    /** The texts of the hero buttons shown now: four with an unsaved roll, else three. */
    juce::StringArray heroButtonTexts();
    /** The roll clock's label in the LAST ROLLS strip. */
    static juce::String rollClockText (juce::int64 waitMs);
    void paintHeaderButton (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& text, bool active);
    void paintActionButton (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& text, juce::Colour colour);
    void paintToast (juce::Graphics& g);
    /** The colour of a message: failures red, saves and equips green, then the rarity's colour. */
    juce::Colour toastColour (const juce::String& text) const;
    /** Rolled-skin banners are big; everything else is a small pill. */
    static bool isBigToast (const juce::String& text);
    void paintCarouselStage (juce::Graphics& g);
    void paintCaption (juce::Graphics& g, const juce::String& shownRef, juce::Rectangle<float> hero);
    void paintGridMode (juce::Graphics& g);

    void paintSpotlight (juce::Graphics& g, juce::Rectangle<float> hero, float level);
    void paintPedestal (juce::Graphics& g, juce::Rectangle<float> hero, float level);
    void paintStageBeams (juce::Graphics& g, juce::Rectangle<float> hero, float level);
    void paintCarouselCard (juce::Graphics& g, const juce::String& skinRef, juce::Rectangle<float> r, float yaw,
                            float alpha, int quality, bool hero, float pitch, float roll, float lift);
    void paintGrid (juce::Graphics& g);

    /** The showroom behind the carousel, from a still layer and a half-resolution motion layer. */
    void paintStage (juce::Graphics& g, juce::Rectangle<float> panel, juce::Rectangle<float> hero);
    /** Brings the backdrop's layers up to date for this paint (the still layer for its key, the motion layer at most
        15 times a second); paintStage calls it too. */
    void refreshStageLayers (juce::Graphics& g, juce::Rectangle<float> panel, juce::Rectangle<float> hero);
    /** The device pixels that paintStage will cover with opaque pixels blitted unscaled (anything painted under them
        before is replaced); empty when it draws the backdrop any other way. */
    juce::RectangleList<int> stageCoveredArea (juce::Graphics& g, juce::Rectangle<float> panel, float corner) const;
    void paintSideLights (juce::Graphics& g, juce::Rectangle<float> panel, float floorY, juce::Colour colour);
    void paintStageMotion (juce::Graphics& g, juce::Rectangle<float> panel, float floorY, juce::Colour colour);
    void paintStageFloor (juce::Graphics& g, juce::Rectangle<float> panel, juce::Rectangle<float> hero, float floorY,
                          juce::Colour colour);

    //==============================================================================
    // LAST ROLLS strip and particles (SkinLockerParticles.cpp).

    void paintOverChildren (juce::Graphics&) override;
    void paintRollStrip (juce::Graphics& g);
    /** Moves, ages and removes particles, runs the ring and adds the spin sparks of a reveal. */
    void updateParticles (float dt);
    /** The cached glow dot of a colour and size, made in the context's image type. */
    const juce::Image& glowSprite (juce::Graphics& g, juce::uint32 colour, int size);

    //==============================================================================
    // Saved entries, carousel, grid, sort order and the hero pose (SkinLockerLayout.cpp). W x H is the size.

    /** The wrapped index: -1 is the last entry and the entry count the first. */
    int wrapIndex (int index) const;
    /** The SkinRef at the wrapped index; empty with no entries. */
    juce::String lockerRefAt (int index) const;
    /** The locker index of the carousel's nearest entry (0 with none). */
    int currentEntry() const;
    /** A carousel card at an offset from the middle (0 the hero card); fractional offsets interpolate. */
    juce::Rectangle<float> carouselCardBounds (float offset) const;
    /** Button i of a row of n under the hero card: 500 wide with 10-pixel gaps, 108 below the card. */
    juce::Rectangle<float> heroButtonBounds (int index, int count) const;
    bool showsHeroButtons() const;
    /** Grid card of a slot: five columns from x 20, rows from y 112 less the grid scroll. */
    juce::Rectangle<float> gridCardBounds (int slot) const;
    /** The four sort buttons from x 22 at y 76. */
    juce::Rectangle<float> sortButtonBounds (int index) const;
    juce::Rectangle<float> closeButtonBounds() const;
    /** The DROP RATES button; it exists only while the locker is at least 720 wide. */
    juce::Rectangle<float> ratesButtonBounds() const;
    juce::Rectangle<float> oddsPageBounds() const;
    /** The odds page and grid mark their selection only for pad and key input. */
    bool showsOddsSelection() const;
    /** The grid without the odds page or a replace pick over it. */
    bool isPlainGrid() const;
    /** Locker indices in display order for the lockerSort setting, rebuilt only when the entries, the mode or
        (sorted by recent wear) the equip history changed. */
    const std::vector<int>& sortedOrder();
    void setSortMode (int mode);

    /** The idle motion of the hero card in its idle style, faded in over 1.4 s. */
    HeroPose idlePose() const;
    /** The idle pose turned by idleYaw, or the running greeting transition. */
    HeroPose currentPose() const;
    /** A new idle style, never the current one, from a yaw. */
    void startIdleStyle (float yaw);
    /** Ends a running transition where it stands. */
    void settlePose();
    /** The pose's frame: idle time, freezing, the greeting when a new entry comes to rest, the transition. */
    void updatePose (float dt);

    //==============================================================================
    // Rolls and reveals (SkinLockerRoll.cpp).

    /** ROLL: rolls through the overlay and starts the reveal, or reports the wait. Nothing while a reveal runs. */
    void roll();
    /** Starts the spin for a SkinRef (may be empty). */
    void beginReveal (const juce::String& skinRef);
    /** Advances a running reveal: spin, ticks, the picture swap, the effect's start and the end. */
    void updateRollReveal (float dt);
    /** What the reveal effect is given for a SkinRef. */
    RevealRequest makeRevealRequest (const juce::String& skinRef);
    /** Cuts the effect's charge short, or ends a reveal whose new skin already shows. */
    void skipReveal();
    /** The banner, the locker's own show when the effect is idle, and the jingle of a roll's class. */
    void announceRarity (const RecentRoll& entry, bool darkMatter, bool legendary);
    /** Files a reveal that is cut short without its show; silent touches only the lists. */
    void keepPendingRoll (bool silent);

    /** Emits particles from the hero card (count, colour, speed in px/s, size in px, kind 0 glow, 1 streak,
        2 confetti), as many as the pool has room for. */
    void burstParticles (int count, juce::Colour colour, float speed, float size, int kind);

    //==============================================================================
    // Save, equip, delete and the drop-rates page (SkinLockerSave.cpp).

    /** SAVE: the unsaved roll into the locker, or the replace pick when it is full. */
    void saveUnsavedRoll();
    /** Wears a SkinRef and hides the locker 0.9 s later. */
    void equip (const juce::String& skinRef);
    /** Removes a locker entry; an index outside the locker is ignored. */
    void deleteAt (int index);
    void showOdds (bool on);
    void rebuildCollectionStats();

    //==============================================================================
    // Replace flow (SkinLockerReplace.cpp): a skin that finds the locker full takes the place of one the user picks.

    void startReplace (const juce::String& candidate);
    void pickReplaceTarget (int lockerIndex);
    /** CONFIRM (or A) while a target is picked: the replace runs, committing at 0.6 s and ending at 1.5 s. */
    void confirmReplace();
    /** CANCEL (or X) while a target is picked: back to picking. */
    void cancelReplacePick();
    /** The CONFIRM (left) or CANCEL (right) button of the REPLACE? dialog. */
    juce::Rectangle<float> replaceButtonBounds (bool right) const;
    void tickReplace (float dt);
    /** B or Escape: closes the odds page or steps back in the replace flow; false when there was nothing to
        close (the overlay then hides the locker). */
    bool backPressed();
    /** The pick banner, or the dialog with both cards, its buttons and the replace animation. */
    void paintReplaceDialog (juce::Graphics& g);
    void paintDialogButton (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& text, juce::Colour colour);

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
    /** Forgets every card picture but those of the kept SkinRefs, and every picture asked for or being made. */
    void clearPictures (const juce::StringArray& kept = {});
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

    /** Stores the render thread's newest hero picture in its live slot, when it is still for the skin that slot
        shows. */
    void takeHeroPicture();
    /** Forgets the hero jobs asked for; a picture still being made is thrown away. */
    void dropHeroJobs();

    /** Pictures of one SkinRef, when it has an entry. */
    CardPictures* findPictures (const juce::String& skinRef);
    bool arePicturesReady (const juce::String& skinRef) const;

    //==============================================================================
    // Members, in declaration order (destruction runs in reverse).

    HelpOverlay* owner;

    // Replace flow.
    /** The SkinRef waiting for a slot; empty while no replace runs. */
    juce::String replaceCandidate;
    /** The locker index picked to be overwritten, -1 none. */
    int replacePick = -1;
    /** Seconds since the replace was confirmed, -1 while none runs. */
    float replaceTime = -1.0f;
    bool replaceCommitted = false;

    // Carousel, messages and opening.
    /** Shown carousel position in entries; it eases toward the target. */
    float carouselPos = 0.0f, carouselTarget = 0.0f;
    float settleTime = 0.0f;
    float controlsFade = 0.0f;
    juce::String toastText;
    float toastTime = 0.0f, toastLength = 1.0f, toastPrev = 0.0f;
    /** Counts down while above 0 and hides the locker at 0. */
    float closeTimer = 0.0f;
    float openProgress = 0.0f;
    bool dragging = false;
    float dragStartX = 0.0f, dragStartPos = 0.0f;
    /** The carousel's nearest entry at the last tick. */
    int centredIndex = -99;
    /** Seconds since construction; drives the panel's animations. */
    float clock = 0.0f;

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
    /** The live hero picture is rendered on a thread of its own and the last finished one is drawn meanwhile; off,
        it renders in paint like every other card (tests and galleries that compare pictures turn it off). */
    bool renderHeroOnWorker = true;
    /** What the newest hero job not yet come back was asked for, and into which slot. */
    LiveReliefSlot heroRequested;
    size_t heroRequestedWorkspace = 0;
    bool heroRequestPending = false;
    std::uint64_t heroRequestSerial = 0;
    /** The hero skin's texture copied for the render thread, the picture it was copied from and its SkinRef. */
    FlatPadPicture heroJobFlat;
    juce::Image heroJobFlatSource;
    juce::String heroJobFlatRef;
    /** The hero stage of the last paint. */
    juce::Rectangle<float> stageRect;
    juce::String pictureSetKey;

    // Hero pose and order.
    /** Seconds into the 0.8 s greeting transition, -1 while idle. */
    float poseBlend = -1.0f;
    float idleYaw = 0.0f, idleTime = 0.0f;
    int idleStyle = 0;
    int poseKind = 0;
    /** The carousel index the last greeting was made for. */
    int posedIndex = -99999;
    float poseFromYaw = 0.0f, poseToYaw = 0.0f;
    HeroPose poseFrom;
    juce::Random poseRandom;
    bool gridMode = false;
    float gridScroll = 0.0f;
    /** Seconds since the grid opened. */
    float gridTime = 0.0f;
    std::vector<int> sortedOrderCache;
    /** What the order was built for: the mode, the entries and (mode 2) the equip history, hashed. */
    std::uint64_t sortedOrderKey = 0;
    /** The grid slot under the pad and key cursor. */
    int padCursor = 0;
    /** Seconds left for the second delete press. */
    float deleteArmTime = 0.0f;

    // Roll and reveal.
    /** A finished roll that found the locker full; lives only as long as this object. */
    juce::String unsavedRoll;
    /** Seconds into the running reveal; below 0 while none runs. */
    float revealTime = -1.0f;
    /** The hero card's spin angle during a reveal. */
    float revealSpin = 0.0f;
    /** Countdown to the next spin tick. */
    float revealTickPhase = 0.0f;
    /** The skin on the card until the new one's picture is ready. */
    juce::String revealFromRef;
    /** The angle the slow-down began at (-1 not yet) and the whole turn it ends on. */
    float spinSettleFrom = -1.0f, spinSettleTo = 0.0f;
    bool revealGuaranteed = false;
    juce::String revealRef;
    /** White flash level 0..1. */
    float flash = 0.0f;
    RollReveal reveal;
    /** The hero card as the reveal effect draws it; heroFrozen keeps its live picture meanwhile. */
    float heroScale = 1.0f, heroAlpha = 1.0f;
    bool heroFrozen = false;
    /** Paint costs in ms that thin the effect's particles. */
    double lastPaintMs = 0.0, paintMsSmoothed = 0.0, revealPaintMs = 0.0;
    int paintCostCount = 0;

    // Effects, odds page and repaint.
    /** LAST ROLLS, newest first, at most 6. */
    std::vector<RecentRoll> recentRolls;
    float ringTime = -1.0f, ringLength = 0.6f, ringStrength = 1.0f;
    juce::Colour ringColour { 0x00000000 };
    bool oddsOpen = false;
    /** The odds statistics must be rebuilt. */
    bool statsDirty = true;
    bool lastOddsOpen = false;
    float oddsFade = 0.0f;
    float oddsScroll = 0.0f;
    int oddsCursor = 0;
    /** What the drop-rates page shows. */
    OddsStats collectionStats;
    /** The grid was shown when the odds page opened; it comes back when the page closes. */
    bool gridBeforeOdds = false;
    double lastRepaintMs = 0.0;
    bool lastGridMode = false, sparksWereAlive = false;
    /** The latest repaint asked for the whole component rather than the inside of the frame. */
    bool lastRepaintWasFull = false;
    bool fullRepaint = true;
    bool inputThisFrame = false;
    /** The element under the mouse; -1 until the first mouse event. */
    int hoverCode = -1;
    /** Set by the overlay before it hands arrow keys, Return and Space to handlePadInput. */
    bool oddsCursorShown = false;

    /** The mouse over the locker; far away while it is elsewhere. */
    juce::Point<float> mousePos { -1.0e6f, -1.0e6f };

    // Particles.
    struct Spark
    {
        float x = 0, y = 0, vx = 0, vy = 0, age = 0, life = 1, size = 1, spin = 0;
        juce::uint32 colour = 0xffffffff;
        int kind = 0;   ///< 0 glow dot, 1 streak, 2 confetti
    };
    static constexpr size_t sparkLimit = 600;
    std::vector<Spark> sparks;
    std::map<std::pair<juce::uint32, int>, juce::Image> glowSprites;

    // Paint caches.
    std::map<juce::String, float> textWidths;
    int textWidthsLanguage = -1;
    float textWidthsScale = -1.0f;
    bool textWidthsBold = false;
    struct Caption
    {
        juce::String key, label, name, specLine, tagsLine;
        juce::Colour colour;
        float nameWidth = 0.0f, labelWidth = 0.0f;
    };
    Caption caption;
    /** The backdrop's still layer (wall, floor, rays) and its key, and the motion layer with its clock stamp. */
    juce::Image stageStill, stageMotion, stageComposite;
    /** The stage picture without alpha, and the rows of it that are not fully opaque. */
    juce::Image stageOpaque;
    juce::RectangleList<int> stageSeeThroughRows;
    int collectionStatsVersion = 0;
    juce::Rectangle<float> stageStillPanel;
    float stageStillFloor = 0.0f, stageStillScale = 0.0f;
    juce::uint32 stageStillColour = 0;
    /** Locker units to the still layer's pixels, as it was made. */
    juce::AffineTransform stageLayerTransform;
    float stageMotionStamp = -1.0f;
    /** How often each layer was drawn; the frame bench and the tests read them. */
    int stageStillBuilds = 0, stageMotionBuilds = 0;

    /** A part of the panel that stands still between frames (a text, a button, the caption), drawn once into a
        picture on the pixel grid and blitted while its key stays the same. */
    struct PanelSprite
    {
        juce::String key;
        juce::Rectangle<int> area;
        juce::Image picture;          ///< the painted pixels of the area, cropped to those that are not transparent
        juce::Point<int> at;          ///< where the cropped picture goes, in device pixels from the area's top left
        juce::AffineTransform made;   ///< what it was drawn through: the context's scale and its offset off the grid
    };
    /** By slot name: one sprite per place on the panel, replaced when what it shows changes. */
    std::map<juce::String, PanelSprite> panelSprites;
    /** Off, every part is drawn directly (the tests compare both). */
    bool panelSpritesOn = true;
    int panelSpriteBuilds = 0;
    /** Draws what draw paints, all of it inside area, from the slot's sprite made on the device's pixels; drawn anew
        when key, area or the context's scale or offset off the pixel grid changed. Where the context does not show
        a plain scale and offset, draw runs directly. */
    void drawPanelSprite (juce::Graphics& g, const juce::String& slot, const juce::String& key, juce::Rectangle<int> area,
                          const std::function<void (juce::Graphics&)>& draw);
    /** What every sprite's text depends on besides its own inputs: language, text size and weight, contrast. */
    static juce::String textLookKey();

    /** Last, so its thread is stopped and joined before anything else goes. */
    std::unique_ptr<HeroReliefWorker> heroWorker;

private:
    /** The entry's end of a reveal: banner, LAST ROLLS, stickers and buttons, saving. */
    void finishReveal();
    /** A new message for a time in seconds. */
    void showMessage (const juce::String& text, float seconds);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SkinLocker)
};
