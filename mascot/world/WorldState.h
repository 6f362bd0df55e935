#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// The mascot's world: scripted shows ("world events") that turn the main view into a stage. The catalogue they are
// drawn from, the records of one event, and every piece of state the world tick writes and the world painters read.

/** One timed step of a world event. The line is English with static storage; it may hold "{braced}" words. */
struct WorldMove
{
    float at = 0.0f;                 ///< seconds from the event's start
    const char* line = "";           ///< said by STARZY, the caption, the virus creature's line or a feed row
    std::int32_t emote = 0;          ///< 0..10 when used
    std::int32_t eyeStyle = 0;       ///< 0 normal, 1 angry, 2 googly, 3 shocked, 4 crying, 5 furious
    float heat = 0.0f;               ///< 0..1
    float shake = 0.0f;
    std::int32_t act = 0;            ///< 0 none, 1..20 a mascot action, 100 the virus creature speaks
    std::uint32_t flags = 0;         ///< WorldFlag bits
    float value = 0.0f;              ///< strength or argument of the effects
};

static_assert (sizeof (const char*) != 8 || sizeof (WorldMove) == 48, "one move is a 48-byte record");

/** Effects a move raises, in the order the world applies them (reset first, scenes, ..., virus last). */
enum WorldFlag : std::uint32_t
{
    fxShake = 0x1,
    fxRedAlarm = 0x2,
    fxNoise = 0x4,
    fxCrack = 0x8,
    fxCrash = 0x10,
    fxCaption = 0x20,
    fxRumble = 0x40,
    fxDim = 0x80,
    fxDelete = 0x100,
    fxFlash = 0x200,
    fxClip = 0x400,
    fxAd = 0x800,
    fxReset = 0x1000,
    fxVarer = 0x2000,
    fxSky = 0x4000,
    fxRain = 0x8000,
    fxConfetti = 0x10000,
    fxSpotlight = 0x20000,
    fxCrowd = 0x40000,
    fxLikes = 0x80000,
    fxFeed = 0x100000,
    fxNeonCity = 0x200000,
    fxRoom = 0x400000
};

/** The nine scene channels, by their index into sceneLevel and sceneTarget; fxSky << channel is its flag. */
enum WorldScene : int { sceneSky, sceneRain, sceneConfetti, sceneSpotlight, sceneCrowd, sceneLikes, sceneFeed,
                        sceneNeonCity, sceneRoom, sceneCount };

/** One catalogue entry. */
struct WorldEvent
{
    const char* title = "";
    const char* description = "";
    float duration = 0.0f;           ///< seconds; the event ends when its clock reaches it
    std::vector<WorldMove> moves;    ///< ordered by at
    std::int32_t category = 0;
};

/** The process-wide list the world draws its events from. It starts empty and nothing in the product adds to it. */
std::vector<WorldEvent>& worldCatalogue();

/** Removes the braces of every "{word}"; with mask on, one letter of each braced word of two or more characters
    becomes "*" (its first vowel after the first letter that is not its last letter, else its second letter).
    An unclosed brace leaves the rest of the text as it is. */
juce::String expandTemplate (const juce::String& text, bool mask);

/** A floating like of the likes scene: born -100 while the slot is free. */
struct LikePopup
{
    float x = 0.0f, y = 0.0f;
    float born = -100.0f;
    std::int32_t kind = 0;           ///< 0..4
};

/** A notification card of the feed scene: age -1 while the row is free. The name is always empty. */
struct FeedRow
{
    juce::String name, text;
    float age = -1.0f;
    float y = -90.0f;
    std::int32_t avatar = 0;         ///< 0..3
};

/** A glass shard of the cracked SCREEN: shade above 0 lightens it, at or below 0 darkens it. */
struct CrackShard
{
    juce::Path shape;
    float shade = 0.0f;
};

/** A dead LCD column of the cracked SCREEN. */
struct DeadColumn
{
    float x = 0.0f;
    juce::uint32 colour = 0xffffffff;
};

/** The world scene's fixed geometry, made once per view from a fixed seed. */
struct WorldScenery
{
    struct Star { float x = 0.0f, y = 0.0f, radius = 0.0f, twinkle = 0.0f; };
    struct RainStreak { float x0 = 0.0f, y0 = 0.0f, length = 0.0f, speed = 0.0f; };
    struct CrowdMember
    {
        juce::Path shape;            ///< head and body
        float x = 0.0f, y = 0.0f, scale = 1.0f, phase = 0.0f;
        int row = 0;                 ///< 0 back, 1 front
        int kind = 0;                ///< 0..3
    };
    struct ConfettiPiece { float vx = 0.0f, vy = 0.0f, size = 0.0f, spin = 0.0f; };

    std::vector<Star> stars;                    ///< 110
    juce::Path farSkyline, farWindows;
    juce::Path nearSkyline;
    std::array<juce::Path, 3> windowSets;       ///< one per window colour
    std::vector<juce::Rectangle<float>> signs;  ///< neon signs
    std::vector<RainStreak> rainStreaks;        ///< 240
    std::vector<CrowdMember> crowd;
    std::vector<ConfettiPiece> confettiPieces;  ///< 160
    std::array<juce::Path, 6> confettiPaths;    ///< one per confetti colour, made again every frame
    juce::Path heartShape;                      ///< unit size
    juce::Path sofa, desk, monitors, plantPot, plantLeaves, starPillow;
    std::array<juce::Path, 3> sofaParts;        ///< back, seat, arms (the sofa is their union)
    juce::Path spotlight;                       ///< made again every frame
};

/** Every piece of the world that the view keeps; the world tick writes it, the world painters read it. The running
    event's index and the fatal-error amount live with the overlay painters' state (overlayState), and the like
    pop-ups and feed rows with the draw state (drawState). */
struct WorldState
{
    // Events.
    std::uint64_t moveIndex = 0;     ///< next move of the running event
    float worldClock = 0.0f;         ///< seconds since the event started
    bool worldChain = false;         ///< an event that ends arms the next one
    float chainCountdown = -1.0f;    ///< seconds until the next chained event; off at or below 0
    bool chainedStart = false;
    std::int32_t categoryFilter = -1;
    std::vector<bool> shownEvents;
    std::int32_t worldVoiceMode = 1; ///< 0 none, 1 level 1.4, above 1 level 2.2 while an event runs
    bool worldRewards = true;        ///< a new mascot colour and hat at the start, a new skin at the end
    bool maskBraces = true;
    bool hideDevButton = true;
    bool devButtonHidden = false;
    bool mascotBroughtOn = false;    ///< the roaming mascot was off when the event started
    float chatterTime = 0.0f, chatterAcc = 0.0f;
    bool catcherOn = false, catcherAutoRelease = false;
    float catcherTime = 0.0f;

    // Gags (eased amounts with their targets, clocks at -1 while hidden).
    float redAlarm = 0.0f, redAlarmTarget = 0.0f;
    float worldLayerAmount = 0.0f, worldLayerTarget = 0.0f;
    float bigStarzy = 0.0f, bigStarzyTarget = 0.0f;
    float clipAmount = 0.0f;
    float crashTarget = 0.0f;
    float crashClock = 0.0f;
    float deleteClock = -1.0f, adClock = -1.0f;
    float crackAmount = 0.0f;
    float whiteFlash = 0.0f;
    juce::String captionText;
    float captionStart = 0.0f;
    std::int32_t captionTyped = 0;

    // The cracked SCREEN.
    juce::Point<float> crackImpact;
    juce::Path crackPath, crackOutline, crackCrater;
    std::vector<CrackShard> crackShards;
    std::vector<std::vector<juce::Point<float>>> crackBranches;
    std::vector<juce::Point<float>> crackDust;
    std::vector<juce::Rectangle<float>> crackBlocks;
    std::vector<DeadColumn> crackColumns;

    // The virus pop-up.
    std::int32_t varerPhase = 0;     ///< 0 none, 1 comes in, 2 arms raised, 3 fight, 4 carried off, 5 deleted
    float varerClock = 0.0f;
    float varerHit = 0.0f, varerNextHit = 0.0f;
    juce::String varerSpeech;
    float varerSpeechStart = 0.0f;
    juce::Point<float> varerHome, varerPos, varerCarryFrom, trashPos;
    float varerSide = 1.0f;
    float varerAlpha = 0.0f;
    float varerToastClock = 0.0f;
    juce::String hitWord;
    float hitWordClock = 0.0f;
    juce::Point<float> hitWordPos;

    // The scene channels.
    std::array<float, sceneCount> sceneLevel {}, sceneTarget {};
    float sceneClock = 0.0f;
    float confettiClock = -1.0f;
    juce::Point<float> confettiOrigin;
    float spotX = -1.0f;
    float likeTimer = 0.0f;
    std::int32_t likeCounter = 0;
    float feedTimer = 0.0f;
    std::int32_t feedPushes = 0;     ///< rows pushed so far (picks the avatar of an empty row)
    float feedFade = 0.0f;
    bool sceneryBuilt = false;
    bool stickerFadeInstalled = false;
    std::function<void (juce::Graphics&)> stickerPainter;  ///< the sticker layer's own painter, under the scene
    WorldScenery scenery;
    juce::Image alarmVignette;  ///< the red alarm's vignette at full strength, small and made once; drawn stretched

    juce::Random random;  ///< the draws of the virus fight and the likes
};
