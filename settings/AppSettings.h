#pragma once

#include <juce_core/juce_core.h>

#include "input/RumbleConfig.h"
#include "platform/FileOps.h"

#include <array>
#include <vector>

/** One controller profile: its own name, picture, skin, stick cap and stickers. Stored as a "profile" child. */
struct ControllerProfile
{
    juce::String name { "PLAYER" };
    int icon = 0;
    int shell = 0;
    int seed = 1234;
    int cap = -1;
    juce::StringArray stickers;

    bool operator== (const ControllerProfile& o) const
    {
        return name == o.name && icon == o.icon && shell == o.shell && seed == o.seed && cap == o.cap && stickers == o.stickers;
    }
};

/** The five values of the roll economy as they stood at the last synchronisation with settings.xml. */
struct RollSnapshot
{
    juce::int64 lastRoll = 0;
    int freeRolls = 0;
    int pityBeast = 0;
    int pityTop = 0;
    juce::StringArray beastsFound;
};

/** The game progress that instances merge through settings.xml, as it stood at the last synchronisation:
    memory only, like the roll snapshot. */
struct ProgressSnapshot
{
    juce::StringArray chDone;
    juce::StringArray chKeptHats;
    juce::StringArray stickersOwned { "10", "13", "20", "21", "35" };
    juce::StringArray peeled;
    std::array<int, 16> chStats {};
    int starDust = 0;

    bool operator== (const ProgressSnapshot& o) const
    {
        return chDone == o.chDone && chKeptHats == o.chKeptHats && stickersOwned == o.stickersOwned
            && peeled == o.peeled && chStats == o.chStats && starDust == o.starDust;
    }
};

/** Every persistent UI setting and the game progress, kept in settings.xml in the data folder. Each main view owns
    one; instances meet only through the file, where the roll values are merged before every save. Message thread
    only; members carry the names of their keys. */
struct AppSettings
{
    AppSettings();

    /** The defaults, then load(). */
    static AppSettings createAndLoad();

    /** Fills the record from settings.xml; a missing or unreadable file leaves the defaults. A file written on
        another computer is moved into "from another computer" with the save slots instead of being read; one above
        the size limit is moved to "settings-too-large.xml" beside it (tooBigFile says how that went), one that
        does not parse to "settings-unreadable.xml" (unreadableFile says how that went). Temporary files of saves
        that an earlier run never finished are removed. */
    void load();

    /** Merges the shared state from the file, then writes the whole record through a temporary file.
        A failed write changes nothing and is retried by the next save. A file above the size limit is first moved
        aside; while it cannot be, nothing is written. So is a version of the file that appeared since this record
        last read or wrote it and that cannot be read, or that came from another computer (it goes into "from
        another computer", without the slots). True only when the file was written and moved into place. */
    bool save();

    /** When settings.xml is a version this record has not synchronised with, takes over what another instance
        changed there: the roll values wherever this record has not changed them itself (found creatures are
        united), and the progress three-way against progressSnapshot (list entries gained and lost, counter and
        star dust differences). */
    void reloadSharedRollState();

    /** quality2, or autoLevel when quality2 is automatic (3); 0..2. */
    int getEffectiveQuality() const;

    /** Things that move by themselves animate: animations on, neither performance mode nor low CPU. */
    bool animationsActive() const;

    /** Once (until classicDone): adds every seed the user owns to the process-wide classic set, then saves. */
    void migrateClassicSeeds();

    /** Every setting back to its default while the progress, star dust and the rolled skin stay; does not save. */
    void resetKeepingProgress();

    // Look and window
    bool animations = true;
    bool bootIntro = true;
    bool bootChime = false;
    bool grain = true;
    bool weirdMessages = true;
    bool tipsOn = false;
    float scanlines = 0.25f;
    float grainAmount = 0.05f;
    float gameVolume2 = 0.45f;
    float glitchVolume2 = 0.45f;
    float bgmVolume = 0.7f;
    int knobSpeed = 1;
    int windowMode = 0;
    float devScale = 1.0f;
    bool devOwnWindow = false;
    float zoom2 = 0.7f;
    int textSize = 1;
    int language = -1;
    int textColour = 0;
    bool boldText = true;
    int quality2 = 3;
    int autoLevel = 0;
    int autoOsCap = 2;
    juce::String autoSig;
    bool performanceMode = false;
    bool lowCpu = false;
    int fpsMode3 = 2;
    bool highContrast = false;
    bool skinMotion = true;
    bool quadView = false;
    std::array<int, 4> quadViews { 0, 5, 9, 12 };

    // Mascot and messages
    bool tourDone = false;
    bool momentsTip = false;
    bool buddyTips = true;
    float buddyVoice = 0.6f;
    float starzyHue = 0.078f;
    float starzySat = 0.88f;
    int starzyHat = 0;
    bool starzyChat = true;
    bool freeStarzy = false;
    bool shareStats = true;
    bool allowMessages = true;
    int fbAsks = 0;
    juce::String fbSent;

    // Shared roll state (freeRolls sits further down)
    juce::int64 lastRoll = 0;
    int pityBeast = 0;
    int pityTop = 0;
    juce::StringArray beastsFound;
    RollSnapshot rollSnapshot;
    ProgressSnapshot progressSnapshot;
    juce::int64 settingsFileTime = 0;

    // Screen and play
    int cursorStyle = 0;
    int fxDensity = 1;
    int gameMode = 0;
    int gameSound = 0;
    int noteMode = 0;
    bool bassFollow = false;
    int keyLayout = 0;
    int visPalette = 0;
    float visHue = 0.55f;
    float bgHue = 0.72f;
    int visBg = 0;
    int autoCycle = 0;
    int lastView = 5;
    bool showViewLabel = true;
    int shell = 0;
    bool latchSticks = false;
    bool gamepad = true;
    bool vibration = true;
    float stickDeadzone = 0.16f;
    bool buttonHints = true;
    bool transientRumble = true;
    bool glideOn = false;
    int glideRange = 1;
    int glideReach = 1;
    bool glideSnap = false;
    bool glideLift = true;
    float glideSpeed = 0.3f;
    bool glideBass = true;

    RumbleConfig rumbleCfg;

    // Skins and texts
    int skinSeed = 1234;
    int stickCap = -1;
    float skinWear = 0.0f;
    int featuresUsed = 0;
    int tipsSeen = 0;
    juce::String whatsNewSeen;
    juce::String padMap;
    juce::String keyMap;
    juce::String starzySaid;
    bool knobTrails = true;
    juce::String hwSig;
    bool uiClicks = true;

    // Challenges and window
    std::array<int, 16> chStats {};
    juce::StringArray chDone;
    juce::StringArray chKeptHats;
    int freeRolls = 0;
    bool secretUnlocked = false;
    bool starBuddy = true;
    bool shapedWindow2 = false;
    bool keepWindowOpen2 = true;
    int popX = -100000;
    int popY = -100000;
    bool stickStuckL = false;
    bool stickStuckR = true;
    int page = 0;
    bool bgmThruFx = true;

    // Lists
    juce::StringArray tracks;
    juce::StringArray locker;
    juce::StringArray peeled;
    juce::StringArray stickersOwned { "10", "13", "20", "21", "35" };
    juce::StringArray customStickers;
    juce::StringArray equipHistory;
    bool classicDone = false;
    int starDust = 0;
    juce::StringArray buttonStyles;
    bool buttonStylesSeen = false;
    juce::String buttonStyle;
    int lockerSort = 0;

    // Profiles
    std::vector<ControllerProfile> profiles;
    int activeProfile = 0;

    // Not stored: the exact version of settings.xml seen at the last synchronisation (two saves within one
    // millisecond still differ by inode), and whether a foreign file could not be moved aside and must not be
    // written over.
    qsPlatform::FileStamp settingsFileStamp;
    bool foreignFileKept = false;

    /** What load found of a settings.xml above the size limit, for the main view's one-time message. */
    enum class TooBigFile
    {
        none,
        keptAside, ///< moved to "settings-too-large.xml"; the record starts from defaults
        stuck      ///< it could not be moved: nothing is saved while it stays
    };

    TooBigFile tooBigFile = TooBigFile::none;

    /** What became of a settings.xml that does not parse, found by load or by a save, for the same message. */
    enum class UnreadableFile
    {
        none,
        keptAside, ///< moved to "settings-unreadable.xml"; the record goes on from what it holds
        stuck      ///< it could not be moved: nothing is saved while it stays
    };

    UnreadableFile unreadableFile = UnreadableFile::none;

private:
    /** Before a save: a version of settings.xml this record has not read or written, that cannot be read or came
        from another computer, is moved aside. False while it stays in the way. */
    bool keepAsideWhatWasNotRead (const juce::File& file);
};

/** This computer's id as stored in settings.xml: lower-case hex of a 64-bit hash of a product prefix and the
    machine identity. Computed once per process, from any thread. */
juce::String machineId();
