#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/collect/stickers/PlacedSticker.h"
#include "ui/look/DrawingHelpers.h"
#include "ui/look/LayerCache.h"
#include "ui/look/LookState.h"
#include "ui/pad/motion/SkinMotion.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

/** The drawn game controller that fills the main view. Its own coordinates are the 1320 x 990 design
    frame (the main view gives it those bounds and scales the whole view). It owns the 23 clickable
    controls, the two sticks with their springs, press animations, ripples and the layer pictures, and
    reports to the main view only through the callbacks below. Message thread only. */
class QSPad : public juce::Component,
              public juce::TooltipClient
{
public:
    static constexpr int numControls = 23;

    /** One stick: position -1..1 (+x right, +y up), spring velocity, pointer hold, spring-back. */
    struct StickState
    {
        float x = 0.0f, y = 0.0f, vx = 0.0f, vy = 0.0f;
        bool held = false, returning = false;
    };

    /** A press ripple in frame units; it lives 0.45 s. */
    struct Ripple
    {
        float x = 0.0f, y = 0.0f, age = 0.0f;
        juce::uint32 colour = 0;
    };

    /** The look record must outlive the pad; it is read, never copied. */
    explicit QSPad (LookRecord* look);
    ~QSPad() override;

    //==============================================================================
    // Callbacks the main view binds; an unbound one is skipped.
    std::function<void (int control)> onControlPressed;          ///< a control was pressed or a stick tapped (15, 16)
    std::function<void (int stick, float x, float y)> onStickMoved;
    std::function<void (int stick, bool held)> onStickHeld;      ///< a stick gesture begins (true) or ends (false)
    std::function<void (juce::Graphics&)> paintOverlay;          ///< painted above the sticks
    std::function<void (const juce::MouseEvent&)> onBackgroundDown;
    std::function<void (const juce::MouseEvent&)> onBackgroundDrag;

    //==============================================================================
    // Fields the main view writes between ticks.
    bool stickStuck[2] { false, true };      ///< per stick: STUCK (stays where released) instead of SPRING
    bool fxOn = true;
    bool flipsOn = true;
    bool showWindowButtons = false;          ///< controls 21 and 22 exist
    float vibeFlash = 0.0f;
    float level = 0.0f;                      ///< audio level 0..1
    juce::uint32 lightBarColour = 0xff4f8cff;
    bool beatRunning = false;
    float beatPhase = 0.0f;
    float glowOverride = -1.0f;              ///< speaker meter target when >= 0
    juce::String stickReadouts[2];
    juce::StringArray tooltips;              ///< one text per control
    bool stillPicture = false;
    juce::Image overrideBody;
    bool scalePending = false;
    bool coveredByOverlay = false;           ///< tick queues no repaints while set
    bool skinMotionEnabled = true;
    SkinMotion skinMotion;                   ///< the animated layer over the shell
    float rumbleTarget[2] { 0.0f, 0.0f };
    juce::uint32 heldMask = 0;               ///< bit i: control i is held by a key or a pad button
    juce::uint32 meterLow = 0xff3fe0b0, meterMid = 0xffffd24a, meterHigh = 0xffff4d5e;

    /** The clock of stick taps, in milliseconds; tests replace it. */
    std::function<juce::uint32()> millisecondClock;

    //==============================================================================
    // Values the pad advances in tick (read by painters and the main view).
    float beatFlash = 0.0f;
    float smoothedLevel = 0.0f;
    float speakerGlow = 0.0f;
    float rumbleLevel[2] { 0.0f, 0.0f };
    float rumbleTime = 0.0f;
    float animTime = 0.0f;
    float stickClick[2] { 0.0f, 0.0f };
    juce::Image oldBody;
    float transition = 1.0f;
    bool lowDetail = false;

    // The skin preview of the button layers.
    bool skinPreviewOn = false;
    juce::uint32 skinPreviewTint = 0;
    juce::Image skinPreviewPicture;          ///< duotone of the previewed skin, 660 x 495
    int skinPreviewGeneration = 0;
    std::map<juce::String, juce::Image> previewPictures; ///< by exact SkinRef text; at most 25
    juce::Image activeDuotonePicture;
    juce::String activeDuotoneKey;

    /** Shows the buttons in another skin (a SkinRef "finish:value"); empty text or no ":" turns it off. */
    void setSkinPreview (const juce::String& skinRef);

    /** A new software picture of the shell (finish, value) at the scale, at least 8 x 8; the look record's
        finish, activeSkinSeed and lowDetail are restored afterwards. */
    juce::Image renderSkinPicture (int finish, int value, float scale, bool lowDetail);

    /** The duotone of the worn shell in the button colour, rebuilt only when finish or seed change. */
    const juce::Image& activeSkinDuotone();

    /** Frame rectangles of the controls, fixed at construction; 15 and 16 are empty. */
    std::array<juce::Rectangle<float>, numControls> controlRects;

    //==============================================================================
    // Operations of the main view.

    /** Moves a free stick; ignored while it is held or returning, or for a total change below 0.0005. */
    void setStick (int stick, float x, float y);
    juce::Point<float> getStick (int stick) const;
    /** True while the pointer holds the stick or it springs back (a STUCK stick is not "held"). */
    bool isStickHeld (int stick) const;
    /** Repaints at once the control's rectangle grown by 12. */
    void repaintControl (int control);
    /** A key or pad press of control 0..22: press level 1, a ripple, its area queued. */
    void pressRipple (int control);
    /** Queues the 300 x 270 area of the stick for the next tick. */
    void repaintStick (int stick);
    /** Drops the body picture and repaints the whole pad. */
    void invalidateBodyCache();
    /** The body picture exists and matches finish, skin colour, seed, wear and the look of its texts (size,
        language, bold, contrast), not the scale. */
    bool isBodyCacheValid() const;
    /** A 160 x 160 picture of the lower left grip (80, 760, 160, 160) at one pixel per unit. */
    juce::Image renderShellSwatch();
    /** Advances presses, ripples, springs, meters and rumble by dt seconds and repaints what changed. */
    void tick (float dt);

    /** Begins or ends the change gesture of a stick; fires onStickHeld only when the state changes. */
    void stickGesture (int stick, bool begin);
    /** Centres a stick at once and reports (0, 0) inside one gesture (ending an open one). */
    void resetStick (int stick);
    /** Lets a stick spring back to the centre inside an open gesture. */
    void startSpringBack (int stick);
    /** True while a press level is not 0 or a ripple lives. */
    bool isAnimatingControls() const;
    /** The body well of a stick: (cx - 60, cy - 60, 120, 120). */
    juce::Rectangle<float> stickWellRect (int stick) const;
    /** False for 15, 16 and 18; 21 and 22 only while the window buttons show. */
    bool isControlActive (int control) const;

    //==============================================================================
    // Colours and keys used by the layers.
    juce::uint32 buttonBaseColour() const;
    juce::uint32 meterColour (float x) const;
    std::uint64_t buttonLayerKey (int control) const;
    /** Ripple colour of a control press. */
    static juce::uint32 rippleColour (int control);

    //==============================================================================
    // Pointer input.
    int controlAt (juce::Point<float> p) const;
    int stickAt (juce::Point<float> p) const;
    bool hitTest (int x, int y) override;
    juce::String getTooltip() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void dragPeel (juce::Point<float> p);

    //==============================================================================
    // Painting.
    void paint (juce::Graphics&) override;
    /** Paints the shell of the current finish in frame units. */
    void paintShell (juce::Graphics&);

    //==============================================================================
    // Pointer and animation state (read by painters and tests).
    const StickState& getStickState (int stick) const { return sticks[stick & 1]; }
    float getPressLevel (int control) const { return pressLevel[(size_t) control]; }
    const std::vector<Ripple>& getRipples() const { return ripples; }
    int getHoverControl() const noexcept { return hoverControl; }
    int getHoverStick() const noexcept { return hoverStick; }
    int getPressedControl() const noexcept { return pressedControl; }
    int getDragStick() const noexcept { return dragStick; }
    int getSnapSector() const noexcept { return snapSector; }
    bool isGestureOpen (int stick) const noexcept { return gestureOpen[stick & 1]; }
    const juce::RectangleList<int>& getQueuedRepaints() const noexcept { return dirty; }
    float getPaintScale() const noexcept { return paintScale; }
    /** How many times the body picture has been painted. */
    int getBodyRenderCount() const noexcept { return bodyRenders; }
    /** The skin change reveal at progress 0..1: a wobbly blob with bubbles growing from the centre button. */
    static juce::Path revealBlobPath (float progress);

    //==============================================================================
    // The sticker layer hosted here; its code belongs to the sticker subsystem.
    std::vector<StickerSlot> stickerSlots;
    juce::StringArray* peeledList = nullptr;
    juce::StringArray* customList = nullptr;
    std::function<void (std::int32_t stickerId, bool isUserSticker)> onStickerPeeled;
    std::int32_t layoutListHash = 0;
    std::vector<PlacedSticker> placedStickers;
    std::int32_t layoutSeed = -1;                 ///< the owner writes -1 to force a new layout
    std::int32_t layoutSkinSeed = -1;             ///< the skin seed of the last layout; the owner never writes it
    std::int32_t layoutFinish = -1;
    std::int32_t peelIndex = -1;
    juce::Point<float> grabPoint;
    bool activeStickersOnTop = false;
    std::vector<PeelResidue> peelResidues;
    bool hideStickers = false;
    bool capturing = false;
    /** Pictures of the flat stickers, drawn while their looks stay the same; those over a control with the
        control's ridge. */
    StickerPictureCache stickerPictures, reliefPictures;

    void layoutStickers();
    /** Appends the stickers of customList; run at the end of every rebuild of the layout. */
    void parseUserStickers();
    /** Paths over the controls that user stickers keep out of, built anew on each call. */
    std::vector<juce::Path> controlKeepOutShapes() const;
    /** The keep-out paths over these control rectangles; the capsule over control 18 only while it is active. */
    static std::vector<juce::Path> controlKeepOutShapes (const std::array<juce::Rectangle<float>, numControls>& rects,
                                                         bool control18Active);
    /** The layer under the controls: peel marks, then the stickers that are not the owner's or over a control. */
    void paintStickers (juce::Graphics&);
    /** The user stickers over controls, with the control's relief showing through while they lie flat. */
    void paintStickersOverControls (juce::Graphics&);
    /** The fading marks that peeled stickers left on the shell. */
    void paintPeelResidue (juce::Graphics&);
    /** Whether the sticker's repaint area meets the context's clip region. */
    static bool stickerInClip (juce::Graphics&, const PlacedSticker&);
    void peelSticker (bool force);
    void pullSticker (std::int32_t index, juce::Point<float> pull, float target);
    /** Leaves a peel mark where the sticker was and starts its slide to the edge and its throw. */
    void startStickerFall (PlacedSticker&);
    bool tickStickers (float dt);

    //==============================================================================
    // Live layers over the body picture, in frame units (QSPadButtons, QSPadGlows, QSPadLabels, QSPadSticks).
    void paintShoulderHighlights (juce::Graphics&);
    void paintDpadArrow (juce::Graphics&, int control);
    void paintFaceButton (juce::Graphics&, int control);
    void paintCapTexture (juce::Graphics&, const juce::Path& capPath, juce::Rectangle<float> box);
    void paintCapShine (juce::Graphics&, const juce::Path& capPath, juce::Rectangle<float> box, int control);
    /** The shine step of a cap 0..10 while its shine passes, else -1. */
    int shineBucket (int control) const;
    void paintLightBar (juce::Graphics&);
    void paintLightBarSweep (juce::Graphics&);
    void paintHomeRing (juce::Graphics&);
    void paintHomeButton (juce::Graphics&);
    void paintLevelDots (juce::Graphics&);
    void paintSpeakerGlows (juce::Graphics&);
    void paintSpeakerGlow (juce::Graphics&, int side);
    void paintGripRumble (juce::Graphics&);
    /** The colour of the level dots and rumble arcs: the light bar, or the skin on a bright shell when the bar is pale. */
    juce::uint32 rippleTint() const;
    void paintLabels (juce::Graphics&);
    std::uint64_t pillKey (int control, bool flag) const;
    void paintWindowButtons (juce::Graphics&);

    /** The cached cap picture of one stick. */
    struct StickCapPicture
    {
        juce::Image picture;
        std::uint64_t key = layerKeySeed;
        float scale = 0.0f;
        float originX = 0.0f, originY = 0.0f;
        int renderCount = 0;
    };
    std::array<StickCapPicture, 2> stickCaps;

    void paintStick (juce::Graphics&, int stick);
    void paintStickCached (juce::Graphics&, int stick);
    void paintStickVector (juce::Graphics&, int stick);
    void updateStickCapPicture (int stick, juce::uint32 capColour, float press, bool active, float scale);
    void paintStickCap (juce::Graphics&, juce::Point<float> centre, float r, float t, juce::uint32 capColour,
                        bool active, bool hovered, const juce::AffineTransform& m);
    void paintSkullCapArt (juce::Graphics&, juce::Point<float> centre, float size, const juce::AffineTransform& t,
                           juce::uint32 bone, bool active);
    /** The setting when it is 0 or more, else the rolled skin's stick shape on finish 18, else 0. */
    int effectiveCapStyle() const;
    const LookRecord& getLook() const noexcept { return *look; }
    /** Paints the body around the left stick into area with the left stick at (x, y) pushed in by click;
        the pad's own stick state is unchanged afterwards. */
    void paintSticksCloseUp (juce::Graphics&, juce::Rectangle<float> area, float stickX, float stickY, float click);

private:
    void layoutControls();
    void queue (juce::Rectangle<float> area);
    void flushRepaints();
    juce::Rectangle<float> stickArea (int stick) const;
    void refreshBodyCache();
    void paintRipples (juce::Graphics&);
    void paintSkinTransition (juce::Graphics&);

    LookRecord* look;

    std::array<float, numControls> pressLevel {};
    std::array<float, numControls> pressVelocity {};
    std::vector<Ripple> ripples;
    StickState sticks[2];
    bool gestureOpen[2] { false, false };
    juce::Point<float> pressStickPos;
    juce::uint32 pressTime = 0;
    bool dragMoved = false;
    int pressedControl = -1, hoverControl = -1, hoverStick = -1, dragStick = -1, snapSector = -1;
    float lastLevel = 0.0f;
    int tickCount = 0;
    juce::RectangleList<int> dirty;
    /** The skin motion's areas gathered since the last frame that repainted them. */
    juce::RectangleList<int> motionDirty;

    juce::Image bodyCache;
    float bodyScale = 0.0f;
    std::int32_t bodyFinish = -1;
    juce::uint32 bodySkinColour = 0;
    float bodyTextScale = 0.0f;
    std::uint64_t bodyTextLook = 0;   ///< textLookKey of the body's texts: a language or bold change redraws them
    std::int32_t bodySeed = 0;
    std::int32_t bodyWear = -1;
    int bodyRenders = 0;

    // A body dropped by invalidateBodyCache, kept so the next refresh can fade from it.
    juce::Image parkedBody;
    std::int32_t parkedFinish = -1;
    std::int32_t parkedSeed = 0;

public:
    std::array<LayerCache, numControls> controlLayers;
    /** The speaker glows, a picture per meter level recently shown: music moves them among a few levels. */
    std::array<LayerCacheSet, 2> speakerLayers;
    LayerCache lightBarLayer, homeLayer;
    std::array<LayerCache, 2> stickLayers;
    std::array<NativeImageCache, 4> nativeCopies;

private:
    float paintScale = 1.0f;
    bool stillMode = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSPad)
};

/** Star button 8 or 9 of the pad, in frame units. */
void paintStarButton (QSPad& pad, juce::Graphics& g, int control);
