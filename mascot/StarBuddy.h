#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>
#include <vector>

#include "mascot/Typewriter.h"
#include "ui/overlay/HelpOverlay.h"

/** One step of a companion visit: kind 0..21, seconds (999 for a step that ends itself), its parameter (target x,
    direction, pose, emote, move or seed by kind), and whether it was inserted or planned as a walk, so that it is
    never turned into a dance. */
struct VisitStep
{
    int kind = 0;
    float duration = 0.0f;
    float param = 0.0f;
    bool inserted = false;
};

/** STARZY as a little walking, talking companion: he drops in from one side, does a few things with a prop, dances
    to the shared beat, raps, says lines in a bubble that types itself out and leaves again; he can be poked, dragged
    and thrown. One lives in the settings page's top strip, one roams the main view. Positions: `x` and `shakeX` are
    component pixels; `lift`, `bob` and `shakeY` are body units (times `scale` where the body is placed), measured
    from the ground at component height - 12. Every random choice comes from `random`. Message thread only. */
class HelpOverlay::StarBuddy : public juce::Component
{
public:
    explicit StarBuddy (HelpOverlay& owner);
    ~StarBuddy() override;

    struct Ember { float x, y, vx, vy, life, size; };
    struct MusicNote { float x, y, life; };
    struct TrailPoint { float x, y, age; };

    Typewriter speech;
    HelpOverlay* owner;
    bool visiting = false;
    bool roaming = false;
    juce::Random random;
    std::vector<VisitStep> steps;
    size_t stepIndex = 0;
    float stepTime = 0.0f;
    float clock = 0.0f;
    float x = 0.0f, stepStartX = 0.0f, targetX = 0.0f;
    float lift = 0.0f, tilt = 0.0f, facing = 1.0f, bob = 0.0f;
    int theme = 0;
    bool propOut = false;
    float propX = 0.0f, propY = 0.0f, propSpin = 0.0f;
    bool propHeld = false;
    float stepProgress = 0.0f;
    int phoneBlipsLeft = 0;
    float phoneBlipTimer = 0.0f;
    bool cardSoundDone = false;
    bool shotTaken = false, shotMisses = false, shotCalled = false;
    int lastBounce = 0;
    bool headphonesOn = false, onSkateboard = false;
    int pose = 0, emote = 0;
    juce::String shownLine, sourceLine;
    float bubbleHold = 0.0f;
    std::vector<Ember> embers;
    std::vector<MusicNote> notes;
    float scale = 1.35f;
    std::vector<TrailPoint> trail;

    // The bubble's layout state, kept by placeBubble.
    juce::Rectangle<float> bubbleRect;
    float bubbleAlpha = 0.0f, bubbleTextWidth = 0.0f;
    juce::Point<float> bubbleSize, bubblePos;
    bool bubblePlaced = false, bubbleOnLeft = false;
    juce::String bubbleLayoutText;
    float bubbleLayoutWidth = -1.0f, bubbleTextHeight = 0.0f;
    // The typed text as last drawn: laid out again only when a letter, the width, the fade or the font changes.
    juce::TextLayout typedLayout;
    juce::String typedLayoutText, typedLayoutLine;
    float typedLayoutWidth = -1.0f, typedLayoutAlpha = -1.0f, typedLayoutFontHeight = -1.0f;
    float bubblePop = 0.0f;

    juce::String pendingTalk;
    bool forceSpeakOnce = false;
    // Written by the world layer during its events.
    float heat = 0.0f, shake = 0.0f, shakeX = 0.0f, shakeY = 0.0f;
    int worldMood = 0;
    bool holdSpeech = false, noHurry = false;
    int beatMove = 0;
    int lastBeatIndex = -999999;
    int peekSide = 0;
    float beatMoveClock = 0.0f, peekLook = 0.0f;
    bool fallDone = false;

    juce::StringArray speechQueue;
    float queueTimer = 0.0f;
    juce::StringArray rapLines;
    int rapIndex = 0;
    double rapBeats = 0.0, rapLastPosition = -1.0;
    float rapOutroTime = -1.0f;
    int danceMove = 0;
    double danceStart = 0.0;
    int lastWholeBeat = 0;
    juce::String pendingTip;
    bool dragging = false, flying = false, pressed = false;
    float vx = 0.0f, vy = 0.0f;
    juce::Point<float> lastPointer, pressPoint;
    double lastMoveMs = 0.0;

    // Walk bounds relative to the component (unset: -1e6 and 1e6); the update pulls him back inside.
    float minX = -1000000.0f, maxX = 1000000.0f;
    /** Paint draws nothing. */
    bool hidden = false;
    /** The world layer's act (12..20, 0 none) and how long it runs. */
    int worldAct = 0;
    float actTime = 0.0f;
    /** Props the world layer hands him for its act. */
    std::vector<int> worldProps;
    bool firstWorldLine = false;
    /** Set by the owner to freeze him: frost rises 4 a second while it holds and melts as fast afterwards. */
    bool paused = false;
    float frost = 0.0f;
    /** The area the previous repaintDirty covered. */
    juce::Rectangle<int> lastDirty;

    //==============================================================================
    // Speech.
    /** Says a line now, or queues it (at most four waiting) while the bubble's line still types; nothing with
        STARZY CHAT BOX off unless the world layer forces this one line. */
    void speak (const juce::String& line);
    void speakIfFresh (const juce::String& line);
    /** Puts a line into the bubble at once, translated, and starts typing it. */
    void showLine (const juce::String& line);
    void voiceCue (juce::juce_wchar c);

    //==============================================================================
    // The tick.
    void update (float dt);
    void updateTrail (float dt);
    void updateThrow (float dt);

    //==============================================================================
    // Visits.
    void startVisit();
    void beginStep();
    void planMoreSteps();
    /** Makes him come (or stop) and say the line in the given pose; false when the line will not be seen (an empty
        line, held or thrown, or his chat box off). */
    bool say (const juce::String& line, int pose);
    /** Puts the line he shows in the current language, typed out. */
    void retranslate();
    void insertSteps (std::vector<VisitStep> list);
    juce::String pickExitLine();
    /** Six lines: an intro, two different couplets and an outro, drawn from a generator seeded by the seed + 7. */
    void composeRap (int seed);

    static const juce::StringArray& lineBank (int n);
    static const juce::StringArray& themeLines (int theme);
    static const juce::StringArray& rapIntros();
    static const juce::StringArray& rapVerses();
    static const juce::StringArray& rapOutros();

    //==============================================================================
    // The mascot's world.
    /** One act of a world event: he comes if away, steps back in from an edge and does the act for the seconds,
        saying the line (the event's first line takes the bubble at once). */
    void perform (int act, float duration, const juce::String& line, int emote);
    /** Drops the event's look: jitter, heat, shake, eyes, peek, hiding, the act and its props. */
    void leaveWorldMode();
    /** Away, hidden, or free again: not held or thrown, his line typed and no inserted step left. */
    bool isDoneForWorld() const;

    //==============================================================================
    // Motion.
    void applyStepMotion (const VisitStep& s, float dt);
    void animateBeatMove (float dt);
    void placeProp (const VisitStep& s);

    //==============================================================================
    // Painting and the bubble.
    void placeBubble();
    /** In his coordinates, the control the user is working right now: the one with the keyboard focus (a search
        field being typed in, say) or the one a mouse drag holds; empty when none, or when it is most of the view. */
    juce::Rectangle<float> busyControlArea() const;
    juce::TextLayout layoutBubbleText (const juce::String& shownText, float width, float alpha) const;
    void drawBubble (juce::Graphics& g);
    void repaintDirty();
    void paint (juce::Graphics&) override;
    void drawTrail (juce::Graphics& g);
    /** The world layer's eyes (worldMood 1..5) round the body centre, looking by the offset. */
    void drawEyeStyle (juce::Graphics& g, juce::Point<float> centre, float lookOffset);
    void drawAngryBrows (juce::Graphics& g, juce::Point<float> centre, float lookOffset);
    /** The visit's prop (theme 1..9) at a place in figure units, turned by the angle; animated while propHeld. */
    void drawThemeProp (juce::Graphics& g, int themeNumber, juce::Point<float> position, float angle);
    /** What a world act (12..20) holds, sits on or wears, behind him (front false) or in front. */
    void drawActProps (juce::Graphics& g, juce::Point<float> centre, int act, bool front);
    /** The act's light or chain on the body, in the body's squashed and tilted state (acts 12 and 18). */
    void drawActBodyOverlay (juce::Graphics& g, juce::Point<float> centre, const juce::Path& star, int act);

    /** The body centre in component pixels. */
    juce::Point<float> bodyCentre() const;
    float groundY() const { return (float) getHeight() - 12.0f; }

    //==============================================================================
    bool hitTest (int x, int y) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    /** What say was last asked to say, with its pose, oldest first; at most 32 kept. */
    std::vector<std::pair<juce::String, int>> saidLog;

private:
    float anchorY() const { return groundY() - 22.0f - lift + bob + shakeY; }
    float u() { return random.nextFloat(); }
    void cue (int note);
    void sayFresh (int bank);
    void addNote (float nx, float ny) { notes.push_back ({ nx, ny, 1.0f }); }
    juce::Rectangle<float> coveredArea() const;
    void drawFigure (juce::Graphics& g);
    void drawLimbs (juce::Graphics& g, juce::Point<float> centre, int kind, bool airborne, int act);
    void drawBody (juce::Graphics& g, juce::Point<float> centre, int kind, bool airborne, int act);
    void drawFace (juce::Graphics& g, juce::Point<float> centre, float dx);
    void drawRapArms (juce::Graphics& g, juce::Point<float> centre);
    void drawEmote (juce::Graphics& g, juce::Point<float> centre);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StarBuddy)
};
