/*
 * Gives the settings tests their starting points and their means of comparison: an emptied data
 * folder, a hand-written settings.xml, a record full of unusual values, and a dump that turns a
 * record into a map of texts. dump() sends a Dumper through forEachSettingsKey, and the Dumper's
 * methods put the values they are given into one map under the key's name. The file helpers work
 * on one shared data folder, so a test clears it before it writes files of its own.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "settings/AppSettings.h"
#include "settings/DataFolder.h"
#include "settings/SettingsKeys.h"

#include <map>
#include <string>

namespace settingstest
{
/** Empties the data folder so that each test starts from a fresh profile. */
inline void clearDataFolder()
{
    /* The folder itself goes as well, so whoever writes next has to create it. With false, links
       are removed without being followed to what they point to. */
    dataFolder().deleteRecursively (false);
}

/** Writes settings.xml as a hand-made file: the root with these attributes and these children. */
inline void writeSettingsFile (const juce::String& attributes, const juce::String& children = {})
{
    settingsFile().getParentDirectory().createDirectory();
    /* The attributes and children go in as they are, so the caller writes the quotes and escapes
       special characters itself. */
    settingsFile().replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GLIMMERKNOLL_SETTINGS "
                                    + attributes + ">" + children + "</GLIMMERKNOLL_SETTINGS>\n");
}

inline std::unique_ptr<juce::XmlElement> readSettingsFile()
{
    /* Null when the file is not there or does not parse. */
    return juce::parseXML (settingsFile());
}

/** Collects every keyed value of a record as text, by key. */
struct Dumper
{
    std::map<std::string, std::string> values;

    void put (const char* name, const juce::String& v) { values[name] = v.toStdString(); }
    void flag (const char* n, bool& b, const KeyRule&) { put (n, b ? "1" : "0"); }
    void integer (const char* n, int& i, const KeyRule&) { put (n, juce::String (i)); }
    void bigInteger (const char* n, juce::int64& v) { put (n, juce::String (v)); }
    /* Nine decimals keep close floats apart: 0.1f becomes 0.100000001. */
    void real (const char* n, float& f, const KeyRule&) { put (n, juce::String ((double) f, 9)); }
    void text (const char* n, juce::String& t, const KeyRule&) { put (n, t); }
    /* The count tells apart lists that join to the same text: an empty list gives "#0", a list
       with one empty entry "#1", and { "", "4" } gives "|4#2". */
    void list (const char* n, juce::StringArray& l, const KeyRule&) { put (n, l.joinIntoString ("|") + "#" + juce::String (l.size())); }
    void rumble (const char* n, RumbleConfig& c) { put (n, c.toString()); }

    template <size_t N>
    void counters (const char* n, std::array<int, N>& a)
    {
        juce::String t;
        /* { 1, 2, 3, 15 } becomes "1,2,3,15,". */
        for (auto v : a)
            t << v << ",";
        put (n, t);
    }

    void views (const char* n, std::array<int, 4>& a) { counters (n, a); }
    /* These four leave the map alone, so what is passed through them cannot make two dumps differ. */
    void marker (const char*) {}
    void machine (const char*) {}
    void quality (const char*) {}
    void classicSeeds (const char*) {}
};

/** Every keyed value of a record; two records are equal when their dumps are. */
inline std::map<std::string, std::string> dump (AppSettings& s)
{
    Dumper dumper;
    forEachSettingsKey (s, dumper);
    return dumper.values;
}

/** A record in which every stored value differs from its default. */
inline AppSettings nonDefaultSettings()
{
    AppSettings s;
    s.animations = false; s.bootIntro = false; s.bootChime = true; s.grain = false; s.weirdMessages = false;
    s.tipsOn = true; s.scanlines = 0.5f; s.grainAmount = 0.1f; s.gameVolume2 = 0.3f; s.glitchVolume2 = 0.2f;
    s.bgmVolume = 0.1f; s.knobSpeed = 2; s.windowMode = 1; s.devScale = 1.25f; s.devOwnWindow = true;
    s.zoom2 = 1.1f; s.textSize = 2; s.language = 4; s.textColour = 3; s.boldText = false; s.quality2 = 1;
    s.autoLevel = 2; s.autoOsCap = 1; s.autoSig = "sig-a"; s.performanceMode = true; s.lowCpu = true;
    s.fpsMode3 = 5; s.highContrast = true; s.skinMotion = false; s.quadView = true; s.quadViews = { 1, 2, 3, 15 };
    s.tourDone = true; s.momentsTip = true; s.buddyTips = false; s.buddyVoice = 0.0f; s.starzyHue = 0.5f;
    s.starzySat = 0.3f; s.starzyHat = 17; s.starzyChat = false; s.freeStarzy = true; s.shareStats = false;
    s.allowMessages = false; s.fbAsks = 7; s.fbSent = "sent-marker";
    /* lastRoll needs more than 32 bits, so a value cut down to an int would show. */
    s.lastRoll = 1700000000123LL; s.pityBeast = 42; s.pityTop = 9999; s.beastsFound = { "0", "7", "99" };
    s.cursorStyle = 3; s.fxDensity = 2; s.gameMode = 4; s.gameSound = 5; s.noteMode = 6; s.bassFollow = true;
    s.keyLayout = 2; s.visPalette = 12; s.visHue = 0.1f; s.bgHue = 0.9f; s.visBg = 7; s.autoCycle = 3;
    s.lastView = 11; s.showViewLabel = false; s.shell = 18; s.latchSticks = true; s.gamepad = false;
    s.vibration = false; s.stickDeadzone = 0.5f; s.buttonHints = false; s.transientRumble = false;
    s.glideOn = true; s.glideRange = 4; s.glideReach = 2; s.glideSnap = true; s.glideLift = false;
    s.glideSpeed = 1.0f; s.glideBass = false;
    s.rumbleCfg.on = false; s.rumbleCfg.md = 3; s.rumbleCfg.level[2] = 0.25f; s.rumbleCfg.off = -12.0f;
    s.skinSeed = -123456789; s.stickCap = 4; s.skinWear = 3600.5f; s.featuresUsed = 0x8c3; s.tipsSeen = -1;
    s.whatsNewSeen = "1.2.3"; s.padMap = "pm=1;a=2"; s.keyMap = "km=1;q=3"; s.starzySaid = "hi\nthere";
    s.knobTrails = false; s.hwSig = "hw-b"; s.uiClicks = false;
    /* 1, 101, 201 and so on up to 1501: no counter is 0 and no two are equal, so a lost or shifted
       one shows. */
    for (int i = 0; i < 16; ++i)
        s.chStats[(size_t) i] = i * 100 + 1;
    s.chDone = { "1", "4" }; s.chKeptHats = { "3" }; s.freeRolls = 5; s.secretUnlocked = true;
    s.starBuddy = false; s.shapedWindow2 = true; s.keepWindowOpen2 = false; s.popX = 10; s.popY = -20;
    s.stickStuckL = true; s.stickStuckR = false; s.page = 3; s.bgmThruFx = false;
    /* Quotes, & and < have to be escaped in an XML attribute. */
    s.tracks = { "/music/a song.wav", "/music/\"quoted\" & <odd>.flac" };
    s.locker = { "18:5", "3:0" }; s.peeled = { "", "4" }; s.stickersOwned = { "1" };
    s.customStickers = { "7:0.5:0.25:10:1" }; s.equipHistory = { "18:99" }; s.classicDone = true;
    s.starDust = 250; s.buttonStyles = { "18:5" }; s.buttonStyle = "18:5"; s.lockerSort = 3;
    ControllerProfile p;
    p.name = "ANNA"; p.icon = 19; p.shell = 18; p.seed = 77; p.cap = 2; p.stickers = { "a", "b" };
    s.profiles = { ControllerProfile(), p };
    s.activeProfile = 1;
    return s;
}

/** Runs a scope as if in the standalone program (or the plug-in) and restores the wrapper type. */
class ScopedWrapperType
{
public:
    explicit ScopedWrapperType (juce::AudioProcessor::WrapperType type)
        : previous (juce::PluginHostType::jucePlugInClientCurrentWrapperType)
    {
        /* The type is one global value for the whole process, so the previous one is kept and put
           back at the end of the scope; nested scopes undo each other in reverse order. */
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = type;
    }

    ~ScopedWrapperType() { juce::PluginHostType::jucePlugInClientCurrentWrapperType = previous; }

private:
    juce::AudioProcessor::WrapperType previous;
};
}
