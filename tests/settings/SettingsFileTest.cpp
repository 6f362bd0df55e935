/*
 * Checks how AppSettings travels to and from its XML file. The file tests either save an object
 * and inspect the document with readSettingsFile(), or put text on disk, call
 * AppSettings::createAndLoad() and look at the resulting fields. They all work on the one file
 * that settingsFile() names, so the fixture empties the data folder around each of them. Two
 * pieces of state live outside the AppSettings object and are checked beside it: currentLanguage,
 * which loading updates, and the set behind classicSeeds(). The last two tests need no file and
 * cover values computed in memory.
 */
#include <gtest/gtest.h>

#include "settings/XmlFiles.h"
#include "settings/SettingsTestSupport.h"
#include "skins/model/SkinModel.h"
#include "ui/i18n/Translate.h"

#include <cstdlib>

using namespace settingstest;

namespace
{
// The attribute names in the exact order a save must write them. A new key has to be inserted here
// at its place in the written order; otherwise the count checks fail, both in the fresh-save test
// and in the fuzz test, which reuses the size of this table.
const char* const keyOrder[] = {
    "animations", "bootIntro", "bootChime", "grain", "weirdMessages", "starBuddy", "buddyV2", "stickCap", "lowCpu",
    "fpsMode3", "hwSig", "machine", "uiClicks", "chStats", "chDone", "chKeptHats", "freeRolls", "highContrast",
    "hcAuto", "skinMotion", "quadView", "quadViews", "tourDone", "momentsTip", "buddyTips", "buddyVoice",
    "starzyHue", "starzySat", "starzyHat", "starzyChat", "freeStarzy", "shareStats", "allowMessages", "fbAsks",
    "fbSent", "lastRoll", "pityBeast", "pityTop", "beastsFound", "skinWear", "featuresUsed", "tipsSeen",
    "whatsNewSeen", "padMap", "keyMap", "starzySaid", "tipsOn", "scanlines", "grainAmount", "gameVolume2",
    "glitchVolume2", "bgmVolume", "knobSpeed", "zoom2", "textSize", "language", "textColour", "boldText", "quality",
    "quality2", "autoLevel", "autoOsCap", "autoSig", "performanceMode", "cursorStyle", "fxDensity", "gameMode",
    "gameSound", "noteMode", "bassFollow", "keyLayout", "visPalette", "visHue", "locker", "peeled", "stickersOwned",
    "customStickers", "bgHue", "visBg", "autoCycle", "lastView", "showViewLabel", "shell", "latchSticks", "gamepad",
    "vibration", "stickDeadzone", "transientRumble", "buttonHints", "glideOn", "glideRange", "glideReach",
    "glideSnap", "glideLift", "glideSpeed", "glideBass", "rumbleCfg", "skinSeed", "knobTrails", "secretUnlocked",
    "shapedWindow2", "keepWindowOpen2", "popX", "popY", "windowMode", "devScale", "devOwnWindow", "stickStuckL",
    "stickStuckR", "page", "bgmThruFx", "thruFixV2", "equipHistory", "starDust", "buttonStyles", "buttonStyle",
    "classicSeeds", "classicDone", "lockerSort", "activeProfile"
};

// Clears the folder on both sides of a test: before, so that leftovers of an aborted run are not
// loaded, and after, so that nothing stays behind for the next user of the folder.
class SettingsFileTest : public ::testing::Test
{
protected:
    void SetUp() override { clearDataFolder(); }
    void TearDown() override { clearDataFolder(); }
};

// The returned object is built from the file alone, so a field that save() or the loader forgets
// shows up as a difference from s.
AppSettings saveAndReload (AppSettings& s)
{
    s.save();
    return AppSettings::createAndLoad();
}
}

// Pins the written format itself: header, line endings, attribute order and the default of each
// key. The defaults are split over three tables because texts can be compared literally, while
// fractions are easier to compare as numbers.
TEST_F (SettingsFileTest, AFreshSaveWritesEveryKeyInTableOrder)
{
    AppSettings defaults;
    defaults.save();

    const auto text = settingsFile().loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    // Removing each CR LF pair first means that any line feed still present had no carriage return
    // before it.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));

    const auto root = readSettingsFile();
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getTagName(), "GLIMMERKNOLL_SETTINGS");
    // Must stop the test on a mismatch: the loop below indexes keyOrder by the attribute count and
    // would otherwise run past its end.
    ASSERT_EQ (root->getNumAttributes(), (int) std::size (keyOrder));

    for (int i = 0; i < root->getNumAttributes(); ++i)
        EXPECT_EQ (root->getAttributeName (i), juce::String (keyOrder[i])) << "attribute " << i;

    // Values whose exact spelling matters. The float 0.7f is written as 0.699999988079071, its
    // value widened to double, while 1.0f becomes 1.0. Number lists are joined with commas and
    // sticker lists with semicolons.
    const struct { const char* key; const char* value; } values[] = {
        { "animations", "1" }, { "bootChime", "0" }, { "buddyV2", "1" }, { "stickCap", "-1" }, { "hcAuto", "1" },
        { "thruFixV2", "1" }, { "zoom2", "0.699999988079071" }, { "quadViews", "0,5,9,12" },
        { "chStats", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0" }, { "stickersOwned", "10;13;20;21;35" },
        { "popX", "-100000" }, { "quality", "0" }, { "language", "-1" }, { "devScale", "1.0" }, { "lastRoll", "0" },
        { "rumbleCfg", "rv=1;on=1;m=0.8;w=1;g=0.2;r=0.35;c=1;ag=1;src=1;off=0;tp=0;uh=0;sb=0;md=2;"
                       "l0=1;o0=1;l1=0.8;o1=1;l2=0.8;o2=1;l3=0.5;o3=1;l4=0.3;o4=1;" },
    };

    // The default of every other whole-number, flag, text and list key.
    const struct { const char* key; const char* value; } otherDefaults[] = {
        { "bootIntro", "1" }, { "grain", "1" }, { "weirdMessages", "1" }, { "starBuddy", "1" }, { "lowCpu", "0" },
        { "fpsMode3", "2" }, { "hwSig", "" }, { "uiClicks", "1" }, { "chDone", "" }, { "chKeptHats", "" },
        { "freeRolls", "0" }, { "highContrast", "0" }, { "skinMotion", "1" }, { "quadView", "0" },
        { "tourDone", "0" }, { "momentsTip", "0" }, { "buddyTips", "1" }, { "starzyHat", "0" },
        { "starzyChat", "1" }, { "freeStarzy", "0" }, { "shareStats", "1" }, { "allowMessages", "1" },
        { "fbAsks", "0" }, { "fbSent", "" }, { "pityBeast", "0" }, { "pityTop", "0" }, { "beastsFound", "" },
        { "featuresUsed", "0" }, { "tipsSeen", "0" }, { "whatsNewSeen", "" }, { "padMap", "" }, { "keyMap", "" },
        { "starzySaid", "" }, { "tipsOn", "0" }, { "knobSpeed", "1" }, { "textSize", "1" }, { "textColour", "0" },
        { "boldText", "1" }, { "quality2", "3" }, { "autoLevel", "0" }, { "autoOsCap", "2" }, { "autoSig", "" },
        { "performanceMode", "0" }, { "cursorStyle", "0" }, { "fxDensity", "1" }, { "gameMode", "0" },
        { "gameSound", "0" }, { "noteMode", "0" }, { "bassFollow", "0" }, { "keyLayout", "0" },
        { "visPalette", "0" }, { "locker", "" }, { "peeled", "" }, { "customStickers", "" }, { "visBg", "0" },
        { "autoCycle", "0" }, { "lastView", "5" }, { "showViewLabel", "1" }, { "shell", "0" },
        { "latchSticks", "0" }, { "gamepad", "1" }, { "vibration", "1" }, { "transientRumble", "1" },
        { "buttonHints", "1" }, { "glideOn", "0" }, { "glideRange", "1" }, { "glideReach", "1" },
        { "glideSnap", "0" }, { "glideLift", "1" }, { "glideBass", "1" }, { "skinSeed", "1234" },
        { "knobTrails", "1" }, { "secretUnlocked", "0" }, { "shapedWindow2", "0" }, { "keepWindowOpen2", "1" },
        { "popY", "-100000" }, { "windowMode", "0" }, { "devOwnWindow", "0" }, { "stickStuckL", "0" },
        { "stickStuckR", "1" }, { "page", "0" }, { "bgmThruFx", "1" }, { "equipHistory", "" }, { "starDust", "0" },
        { "buttonStyles", "" }, { "buttonStyle", "" }, { "classicDone", "0" }, { "lockerSort", "0" },
        { "activeProfile", "0" }
    };

    // getStringAttribute() gives an empty text for a missing attribute, so an expected empty value
    // cannot prove that the key was written. The name check above does that.
    for (const auto& v : values)
        EXPECT_EQ (root->getStringAttribute (v.key), juce::String (v.value)) << v.key;

    for (const auto& v : otherDefaults)
        EXPECT_EQ (root->getStringAttribute (v.key), juce::String (v.value)) << v.key;

    const struct { const char* key; float value; } reals[] = {
        { "buddyVoice", 0.6f }, { "starzyHue", 0.078f }, { "starzySat", 0.88f }, { "skinWear", 0.0f }, { "scanlines", 0.25f },
        { "grainAmount", 0.05f }, { "gameVolume2", 0.45f }, { "glitchVolume2", 0.45f }, { "bgmVolume", 0.7f }, { "zoom2", 0.7f },
        { "visHue", 0.55f }, { "bgHue", 0.72f }, { "stickDeadzone", 0.16f }, { "glideSpeed", 0.3f }, { "devScale", 1.0f },
    };

    // Narrowing back to float makes the exact comparison possible: 0.699999988079071 read as
    // double and cast to float is 0.7f again, whatever number of digits was written.
    for (const auto& v : reals)
        EXPECT_EQ ((float) root->getStringAttribute (v.key).getDoubleValue(), v.value) << v.key;

    // Differs from computer to computer, so it is compared with a fresh call instead of a fixed
    // text.
    EXPECT_EQ (root->getStringAttribute ("machine"), machineId());
    // Tracks and profiles are stored as child elements, and the defaults have neither.
    EXPECT_EQ (root->getNumChildElements(), 0);
}

// A round trip proves something only for values that differ from their defaults, so the test first
// checks its own fixture and then the file.
TEST_F (SettingsFileTest, EveryKeyAndChildSurvivesSaveAndLoad)
{
    auto changed = nonDefaultSettings();
    AppSettings defaults;
    const auto changedValues = dump (changed);
    const auto defaultValues = dump (defaults);

    // With equal sizes, and at() throwing on an unknown key, both dumps must cover the same keys.
    // A new key that nonDefaultSettings() leaves at its default fails here, since it would seem to
    // survive even if it were never saved.
    ASSERT_EQ (changedValues.size(), defaultValues.size());
    for (const auto& [key, value] : changedValues)
        EXPECT_NE (value, defaultValues.at (key)) << key << " is not changed by the fixture";

    auto loaded = saveAndReload (changed);
    EXPECT_EQ (dump (loaded), changedValues);
    EXPECT_EQ (loaded.tracks, changed.tracks);
    EXPECT_TRUE (loaded.profiles == changed.profiles);
    // Not a key of its own: the loader sets it when the buttonStyles attribute is present, even if
    // empty. A save writes that attribute, so it is true after a round trip.
    EXPECT_TRUE (loaded.buttonStylesSeen);
    // Loading also puts the language in force for the whole program, not just into the loaded
    // object.
    EXPECT_EQ (currentLanguage.load(), 4);

    // Saving what was loaded writes the same document again.
    const auto first = settingsFile().loadFileAsString();
    loaded.save();
    EXPECT_EQ (settingsFile().loadFileAsString(), first);
}

// Each row writes a small file and checks the fields it affects; keys left out take their
// defaults. An old key counts only while its successor is absent: gameVolume 0.3 becomes
// gameVolume2 0.3, but loses to a gameVolume2 of 0.2. Old values of 1.0 or close to it, such as
// 0.995, give the new default 0.45, and zoom 1.0 gives 0.7. An old quality of 1 turns into
// quality2 3, while other values are clamped to 0..2, so 7 gives 2 and -4 gives 0.
TEST_F (SettingsFileTest, LoadRulesForHandMadeFiles)
{
    // Two profiles make 0 and 1 the valid indexes, so activeProfile 9 ends at 1 and -3 at 0.
    // Without profiles the same 9 ends at 0.
    const auto twoProfiles = juce::String ("<profile name=\"A\"/><profile name=\"B\"/>");
    const auto twentyTokens = juce::String ("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20");

    // Some flags are believed only with a companion key. A highContrast of 0 counts only beside
    // hcAuto 1, starBuddy 0 only beside buddyV2 1, and bgmThruFx 0 only beside thruFixV2 1;
    // otherwise the flag loads as on. A missing performanceMode is derived from the quality:
    // quality2 2 turns it on, as does 3 with autoLevel 2, while 0 leaves it off. A stored
    // performanceMode wins over that.
    const struct Row
    {
        // Goes into the root element as written. Whole numbers use their leading digits, so 12abc
        // is 12 and abc is 0. Too large numbers stop at the limit instead of wrapping: fpsMode3
        // 4294967297 loads as 7, where a 32-bit wrap would give 1. Fractions that are nan,
        // infinite or too large for a float fall back to the default, but plain text such as abc
        // reads as 0. For flags, yes, T and a 1 after a space are on, banana is off.
        const char* attributes;
        // Elements placed inside the root. Repeated track paths collapse into one, a track without
        // a path adds an empty entry, and elements with other names are skipped.
        juce::String children;
        // Lists differ in how strict they are. beastsFound takes entries made only of digits and
        // below 100, drops leading zeros and then repeats: 7;007;x1;150;;7 leaves a single 7.
        // locker, chDone and buttonStyles drop blank entries, and buttonStyles keeps repeats.
        // peeled keeps even empty entries, so ;a; gives three. quadViews fills slot by slot: 3,99
        // becomes 3, 15, 9, 12, with 99 clamped and the last two slots left at their defaults.
        std::function<void (const AppSettings&)> check;
    } rows[] = {
        { "gameVolume=\"0.3\"", {}, [] (auto& s) { EXPECT_FLOAT_EQ (s.gameVolume2, 0.3f); } },
        { "gameVolume=\"1.0\"", {}, [] (auto& s) { EXPECT_FLOAT_EQ (s.gameVolume2, 0.45f); } },
        { "gameVolume=\"0.995\"", {}, [] (auto& s) { EXPECT_FLOAT_EQ (s.gameVolume2, 0.45f); } },
        { "gameVolume=\"0.3\" gameVolume2=\"0.2\"", {}, [] (auto& s) { EXPECT_FLOAT_EQ (s.gameVolume2, 0.2f); } },
        { "glitchVolume=\"0.5\" zoom=\"1.2\"", {}, [] (auto& s) { EXPECT_FLOAT_EQ (s.glitchVolume2, 0.5f); EXPECT_FLOAT_EQ (s.zoom2, 1.2f); } },
        { "zoom=\"1.0\"", {}, [] (auto& s) { EXPECT_FLOAT_EQ (s.zoom2, 0.7f); } },
        { "quality=\"1\"", {}, [] (auto& s) { EXPECT_EQ (s.quality2, 3); } },
        { "quality=\"2\"", {}, [] (auto& s) { EXPECT_EQ (s.quality2, 2); } },
        { "quality=\"7\"", {}, [] (auto& s) { EXPECT_EQ (s.quality2, 2); } },
        { "quality=\"-4\"", {}, [] (auto& s) { EXPECT_EQ (s.quality2, 0); } },
        { "quality=\"2\" quality2=\"1\"", {}, [] (auto& s) { EXPECT_EQ (s.quality2, 1); } },
        { "quality2=\"9\"", {}, [] (auto& s) { EXPECT_EQ (s.quality2, 3); } },
        { "language=\"12\"", {}, [] (auto& s) { EXPECT_EQ (s.language, 7); EXPECT_EQ (currentLanguage.load(), 7); } },
        { "language=\"-5\"", {}, [] (auto& s) { EXPECT_EQ (s.language, -1); } },
        { "stickDeadzone=\"0\" devScale=\"3\"", {}, [] (auto& s) { EXPECT_FLOAT_EQ (s.stickDeadzone, 0.02f); EXPECT_FLOAT_EQ (s.devScale, 1.4f); } },
        { "stickDeadzone=\"0.9\" devScale=\"0.1\"", {}, [] (auto& s) { EXPECT_FLOAT_EQ (s.stickDeadzone, 0.5f); EXPECT_FLOAT_EQ (s.devScale, 0.6f); } },
        { "fbSent=\"abcdefghijklmnopqrst\"", {}, [] (auto& s) { EXPECT_EQ (s.fbSent, "abcdefghijkl"); } },
        { "beastsFound=\"7;007;x1;150;;7\"", {}, [] (auto& s) { EXPECT_EQ (s.beastsFound, juce::StringArray { "7" }); } },
        { "beastsFound=\"99;5;00;100;-3; 4\"", {}, [] (auto& s) { EXPECT_EQ (s.beastsFound, (juce::StringArray { "99", "5", "0" })); } },
        { "beastsFound=\"99999999999999999999999;1\"", {}, [] (auto& s) { EXPECT_EQ (s.beastsFound, juce::StringArray { "1" }); } },
        { "quadViews=\"3,99\"", {}, [] (auto& s) { EXPECT_EQ (s.quadViews, (std::array<int, 4> { 3, 15, 9, 12 })); } },
        { "quadViews=\"-1,2,3,4,5\"", {}, [] (auto& s) { EXPECT_EQ (s.quadViews, (std::array<int, 4> { 0, 2, 3, 4 })); } },
        { "highContrast=\"0\"", {}, [] (auto& s) { EXPECT_TRUE (s.highContrast); } },
        { "highContrast=\"0\" hcAuto=\"1\"", {}, [] (auto& s) { EXPECT_FALSE (s.highContrast); } },
        { "highContrast=\"0\" hcAuto=\"0\"", {}, [] (auto& s) { EXPECT_TRUE (s.highContrast); } },
        { "starBuddy=\"0\"", {}, [] (auto& s) { EXPECT_TRUE (s.starBuddy); } },
        { "starBuddy=\"0\" buddyV2=\"1\"", {}, [] (auto& s) { EXPECT_FALSE (s.starBuddy); } },
        { "bgmThruFx=\"0\"", {}, [] (auto& s) { EXPECT_TRUE (s.bgmThruFx); } },
        { "bgmThruFx=\"0\" thruFixV2=\"1\"", {}, [] (auto& s) { EXPECT_FALSE (s.bgmThruFx); } },
        { "activeProfile=\"9\"", twoProfiles, [] (auto& s) { EXPECT_EQ (s.activeProfile, 1); } },
        { "activeProfile=\"-3\"", twoProfiles, [] (auto& s) { EXPECT_EQ (s.activeProfile, 0); } },
        { "activeProfile=\"9\"", {}, [] (auto& s) { EXPECT_EQ (s.activeProfile, 0); } },
        { "quality2=\"2\"", {}, [] (auto& s) { EXPECT_TRUE (s.performanceMode); } },
        { "quality2=\"3\" autoLevel=\"2\"", {}, [] (auto& s) { EXPECT_TRUE (s.performanceMode); } },
        { "quality2=\"0\"", {}, [] (auto& s) { EXPECT_FALSE (s.performanceMode); } },
        { "quality2=\"2\" performanceMode=\"0\"", {}, [] (auto& s) { EXPECT_FALSE (s.performanceMode); } },
        { "shapedWindow2=\"1\"", {}, [] (auto& s) { EXPECT_EQ (s.windowMode, 1); } },
        { "windowMode=\"5\"", {}, [] (auto& s) { EXPECT_EQ (s.windowMode, 2); } },
        { "chStats=\"5,-3,x,7\"", {}, [] (auto& s) { EXPECT_EQ (s.chStats[0], 5); EXPECT_EQ (s.chStats[1], 0); EXPECT_EQ (s.chStats[2], 0); EXPECT_EQ (s.chStats[3], 7); } },
        { "chDone=\"1;; ;4\" chKeptHats=\";2;\"", {}, [] (auto& s) { EXPECT_EQ (s.chDone, (juce::StringArray { "1", "4" })); EXPECT_EQ (s.chKeptHats, juce::StringArray { "2" }); } },
        { "locker=\" ;18:5;\" equipHistory=\";;3:1\"", {}, [] (auto& s) { EXPECT_EQ (s.locker, juce::StringArray { "18:5" }); EXPECT_EQ (s.equipHistory, juce::StringArray { "3:1" }); } },
        { "peeled=\";a;\" customStickers=\"\"", {}, [] (auto& s) { EXPECT_EQ (s.peeled, (juce::StringArray { "", "a", "" })); EXPECT_TRUE (s.customStickers.isEmpty()); } },
        { "allowMessages=\"0\"", {}, [] (auto& s) { EXPECT_TRUE (s.shareStats); EXPECT_FALSE (s.allowMessages); } },
        { "shareStats=\"0\"", {}, [] (auto& s) { EXPECT_FALSE (s.shareStats); } },
        { "animations=\"1\"", {}, [] (auto& s) { EXPECT_EQ (s.stickersOwned, (juce::StringArray { "10", "13", "20", "21", "35" })); EXPECT_FALSE (s.buttonStylesSeen); } },
        { "stickersOwned=\"\"", {}, [] (auto& s) { EXPECT_TRUE (s.stickersOwned.isEmpty()); } },
        { "buttonStyles=\"\"", {}, [] (auto& s) { EXPECT_TRUE (s.buttonStylesSeen); EXPECT_TRUE (s.buttonStyles.isEmpty()); } },
        { "buttonStyles=\"a; ;b;a\" buttonStyle=\"b\"", {}, [] (auto& s) { EXPECT_EQ (s.buttonStyles, (juce::StringArray { "a", "b", "a" })); EXPECT_EQ (s.buttonStyle, "b"); } },
        { "starDust=\"-5\" lockerSort=\"9\"", {}, [] (auto& s) { EXPECT_EQ (s.starDust, 0); EXPECT_EQ (s.lockerSort, 3); } },
        { "lastRoll=\"1700000000000\" pityBeast=\"12000\" freeRolls=\"9\"", {}, [] (auto& s) { EXPECT_EQ (s.lastRoll, 1700000000000LL); EXPECT_EQ (s.pityBeast, 9999); EXPECT_EQ (s.freeRolls, 5); } },
        { "freeRolls=\"-1\" pityTop=\"-2\"", {}, [] (auto& s) { EXPECT_EQ (s.freeRolls, 0); EXPECT_EQ (s.pityTop, 0); } },
        { "fpsMode3=\"99\" starzyHat=\"18\" fbAsks=\"100\" visBg=\"8\" textSize=\"-1\" textColour=\"6\"", {},
          [] (auto& s) { EXPECT_EQ (s.fpsMode3, 7); EXPECT_EQ (s.starzyHat, 17); EXPECT_EQ (s.fbAsks, 99); EXPECT_EQ (s.visBg, 7); EXPECT_EQ (s.textSize, 0); EXPECT_EQ (s.textColour, 5); } },
        { "glideRange=\"7\" glideReach=\"3\" glideSpeed=\"2\" autoLevel=\"3\" autoOsCap=\"-1\"", {},
          [] (auto& s) { EXPECT_EQ (s.glideRange, 4); EXPECT_EQ (s.glideReach, 2); EXPECT_FLOAT_EQ (s.glideSpeed, 1.0f); EXPECT_EQ (s.autoLevel, 2); EXPECT_EQ (s.autoOsCap, 0); } },
        { "classicSeeds=\"5;-7;;12\"", {}, [] (auto& s) { EXPECT_FALSE (s.classicDone); for (int seed : { 5, -7, 12 }) EXPECT_TRUE (classicSeeds().contains (seed)); } },
        { "rumbleCfg=\"m=0.5\"", {}, [] (auto& s) { EXPECT_FLOAT_EQ (s.rumbleCfg.m, 0.8f); } },
        { "rumbleCfg=\"rv=1;m=7;c=9;md=-1;off=-80;l7=1;x=3\"", {},
          [] (auto& s) { RumbleConfig expected; expected.m = 1.0f; expected.c = 2; expected.md = 0; expected.off = -50.0f; EXPECT_EQ (s.rumbleCfg.toString(), expected.toString()); } },
        { "animations=\"yes\" bootIntro=\"banana\" grain=\" 1\" weirdMessages=\"T\" tipsOn=\"0\"", {},
          [] (auto& s) { EXPECT_TRUE (s.animations); EXPECT_FALSE (s.bootIntro); EXPECT_TRUE (s.grain); EXPECT_TRUE (s.weirdMessages); EXPECT_FALSE (s.tipsOn); } },
        { "stickCap=\"abc\" cursorStyle=\"12abc\" page=\" -4\"", {}, [] (auto& s) { EXPECT_EQ (s.stickCap, 0); EXPECT_EQ (s.cursorStyle, 12); EXPECT_EQ (s.page, -4); } },
        { "freeRolls=\"99999999999999999999\" pityTop=\"-99999999999999999999\" skinSeed=\"99999999999\" fpsMode3=\"4294967297\"", {},
          [] (auto& s) { EXPECT_EQ (s.freeRolls, 5); EXPECT_EQ (s.pityTop, 0); EXPECT_EQ (s.skinSeed, std::numeric_limits<int>::max()); EXPECT_EQ (s.fpsMode3, 7); } },
        { "buddyVoice=\"nan\" scanlines=\"inf\" bgHue=\"1e300\" visHue=\"abc\"", {},
          [] (auto& s) { EXPECT_FLOAT_EQ (s.buddyVoice, 0.6f); EXPECT_FLOAT_EQ (s.scanlines, 0.25f); EXPECT_FLOAT_EQ (s.bgHue, 0.72f); EXPECT_FLOAT_EQ (s.visHue, 0.0f); } },
        { "unknownKey=\"5\" lastRoll=\"x\"", {}, [] (auto& s) { EXPECT_EQ (s.lastRoll, 0); } },
        { "animations=\"1\"", "<track path=\"/a.wav\"/><track path=\"/a.wav\"/><track/><other path=\"/b.wav\"/>",
          [] (auto& s) { EXPECT_EQ (s.tracks, (juce::StringArray { "/a.wav", "" })); } },
        { "animations=\"1\"", "<profile seed=\"-9\" stickers=\" ;x;;y\"/><profile><track path=\"/c\"/></profile>",
          [] (auto& s) {
              // Leaves only this lambda on failure, which is enough to keep the indexing below
              // from reaching past the end.
              ASSERT_EQ (s.profiles.size(), 2u);
              // A profile without a name is called PLAYER, and a missing cap is -1, while a
              // negative seed is kept as it is.
              EXPECT_EQ (s.profiles[0].name, "PLAYER"); EXPECT_EQ (s.profiles[0].seed, -9); EXPECT_EQ (s.profiles[0].cap, -1);
              EXPECT_EQ (s.profiles[0].stickers, (juce::StringArray { "x", "y" }));
              // A profile element with no attributes equals a default one; the track nested in it
              // makes no difference.
              EXPECT_TRUE (s.profiles[1] == ControllerProfile());
              // Only tracks directly under the root count, so the one inside the second profile
              // must not turn up here.
              EXPECT_TRUE (s.tracks.isEmpty()); } },
    };

    for (const auto& row : rows)
    {
        // All rows fail at the same few source lines, so the attribute text is what tells them
        // apart in the output.
        SCOPED_TRACE (row.attributes);
        writeSettingsFile (row.attributes, row.children);
        const auto s = AppSettings::createAndLoad();
        row.check (s);
    }
}

// The same file gives different results depending on the wrapper type, so the type has to be set
// before each load or reset that relies on it.
TEST_F (SettingsFileTest, TheStandaloneProgramForcesItsOwnWindowRulesAndTheChime)
{
    writeSettingsFile ("shapedWindow2=\"1\" windowMode=\"2\" bootChime=\"0\"");

    {
        // The block ends the standalone setting before the VST3 one below begins.
        ScopedWrapperType standalone (juce::AudioProcessor::wrapperType_Standalone);
        const auto s = AppSettings::createAndLoad();
        // The file asks for 1 and 2, but the standalone program overrides both window values after
        // reading them.
        EXPECT_FALSE (s.shapedWindow2);
        EXPECT_EQ (s.windowMode, 0);
        EXPECT_FALSE (s.bootChime); // the file's value is read after the program's default

        // Without a stored bootChime the standalone default shows through, which is on. In a
        // plugin it is off, as the last check of this test confirms.
        writeSettingsFile ("shapedWindow2=\"1\"");
        EXPECT_TRUE (AppSettings::createAndLoad().bootChime);

        // A reset picks its default by wrapper type as well: the chime is switched off by hand
        // first, so only the reset can have turned it on again.
        auto reset = nonDefaultSettings();
        reset.bootChime = false;
        reset.resetKeepingProgress();
        EXPECT_TRUE (reset.bootChime);
    }

    ScopedWrapperType plugin (juce::AudioProcessor::wrapperType_VST3);
    // The window values the standalone program discarded are now kept. bootChime is left out so
    // that the plugin's own default decides.
    writeSettingsFile ("shapedWindow2=\"1\" windowMode=\"2\"");
    const auto s = AppSettings::createAndLoad();
    EXPECT_TRUE (s.shapedWindow2);
    EXPECT_EQ (s.windowMode, 2);
    EXPECT_FALSE (s.bootChime);
}

// Covers broken, oversized and very long input. The rule for a cut file: a break between
// attributes or among the children keeps what was read before it, while a break inside an
// attribute value gives plain defaults.
TEST_F (SettingsFileTest, DamagedAndHostileFilesLoadWhatTheyCanAndNeverCrash)
{
    AppSettings defaults;
    const auto defaultValues = dump (defaults);

    auto full = nonDefaultSettings();
    full.save();
    const auto good = settingsFile().loadFileAsString();
    const auto childrenStart = good.indexOf ("<track");
    // The cut positions below are counted from here; a result of -1 would make them meaningless.
    ASSERT_GT (childrenStart, 0);

    // juce::String grows by copying: long texts are built in a stream.
    juce::MemoryOutputStream deepStream;
    // Opens 200000 elements and closes none. A parser that recurses for each level without a limit
    // could exhaust its stack on this.
    for (int i = 0; i < 200000; ++i)
        deepStream << "<a>";
    const auto deep = deepStream.toString();

    // Writes the text exactly as given, with no root element put around it, which the broken
    // documents need.
    const auto writeRaw = [] (const juce::String& text)
    {
        settingsFile().getParentDirectory().createDirectory();
        settingsFile().replaceWithText (text);
    };

    // The cuts depend on the saved text. The name zoom2 with its equals sign and opening quote
    // takes seven characters, so adding 9 stops two characters into the value. Adding 10 to
    // childrenStart stops inside the word path of the first track.
    const struct { const char* name; juce::String text; bool salvaged; } cases[] = {
        { "empty", "", false },
        { "not xml", "this is not XML at all", false },
        { "truncated between attributes", good.substring (0, good.indexOf ("zoom2")), true },
        { "truncated inside a value", good.substring (0, good.indexOf ("zoom2") + 9), false },
        { "truncated in the children", good.substring (0, childrenStart + 10), true },
        { "deep nesting", "<GLIMMERKNOLL_SETTINGS freeRolls=\"3\">" + deep, false },
        { "doctype with entities", "<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                                   "<GLIMMERKNOLL_SETTINGS padMap=\"&b;&b;&b;\" freeRolls=\"3\"/>", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        writeRaw (c.text);
        auto s = AppSettings::createAndLoad();

        if (c.salvaged)
        {
            // What was read before the damage is kept; without profiles the active one is the first.
            const auto cut = c.text.length();
            // The fixture has animations off and five free rolls, both unlike the defaults, and
            // both keys are written before zoom2, so they lie ahead of either cut.
            EXPECT_FALSE (s.animations);
            EXPECT_EQ (s.freeRolls, 5);
            // Only the cut among the children comes after the zoom2 attribute. In the other
            // salvaged case the key is gone and its default applies.
            EXPECT_EQ (s.zoom2, cut > childrenStart ? full.zoom2 : AppSettings().zoom2);
            EXPECT_EQ (s.activeProfile, 0);
            // Holds for the later cut too, because the first track is itself incomplete there.
            EXPECT_TRUE (s.tracks.isEmpty());
            EXPECT_TRUE (s.profiles.empty());
        }
        else if (juce::String (c.name) == "doctype with entities")
        {
            // The file is still read despite its document type block; freeRolls stands after the
            // attribute that uses the entities. What padMap becomes is left open here.
            EXPECT_EQ (s.freeRolls, 3);
        }
        else
        {
            // Compares the whole dump, so not even one value may leak in from a rejected file. The
            // deep document shows this best, since its root carries a readable freeRolls of 3.
            EXPECT_EQ (dump (s), defaultValues);
        }

        // Whatever was on disk, the next save has to replace it with a document that parses.
        s.save();
        EXPECT_NE (readSettingsFile(), nullptr);
    }

    // Larger than any real settings file: read as missing.
    {
        juce::MemoryOutputStream huge;
        huge << "<GLIMMERKNOLL_SETTINGS freeRolls=\"3\" padMap=\"";
        // The filler alone is as long as the limit, so the tag text around it pushes the file
        // over. freeRolls stands before the filler and still loads as 0, so the file is not read
        // even in part.
        huge.writeRepeatedByte ('x', (size_t) xmlFiles::maxSettingsBytes);
        huge << "\"/>";
        writeRaw (huge.toString());
        EXPECT_EQ (AppSettings::createAndLoad().freeRolls, 0);
    }

    // Overlong lists and many children load in full, without repeats where the rules say so.
    {
        juce::MemoryOutputStream attributes, children;
        attributes << "chStats=\"";
        for (int i = 0; i < 5000; ++i)
            attributes << i << ",";
        attributes << "\" beastsFound=\"";
        for (int i = 0; i < 100000; ++i)
            attributes << (i % 150) << ";";
        attributes << "\"";

        for (int i = 0; i < 60000; ++i)
            children << "<track path=\"/m/" << (i % 30000) << ".wav\"/>";

        writeSettingsFile (attributes.toString(), children.toString());
        const auto s = AppSettings::createAndLoad();
        // The list holds 0 to 4999 and chStats has sixteen slots, so the last slot gets 15 and the
        // rest is ignored.
        EXPECT_EQ (s.chStats[15], 15);
        // The entries run through 0 to 149 again and again; those below 100 remain, once each.
        EXPECT_EQ (s.beastsFound.size(), 100);
        // The 60000 elements name 30000 different paths, each twice.
        EXPECT_EQ (s.tracks.size(), 30000);
    }
}

// Damages a good file in 1500 ways and checks that the loaded values stay within the limits the
// rest of the program can rely on. Each round starts again from the good text, so damage does not
// build up.
TEST_F (SettingsFileTest, FuzzedFilesKeepEveryValueInItsRange)
{
    auto full = nonDefaultSettings();
    full.save();
    const auto good = settingsFile().loadFileAsString();
    // Mostly characters with a meaning in XML, in lists or in numbers, which reach more of the
    // parser than random letters would.
    const char alphabet[] = "<>\"'=&;,/-+.e0123456789 \r\nxX\xff";

    // A fixed seed repeats the same sequence on each run, so the iteration number in a failure
    // message is enough to find the input again.
    juce::Random random (0x5eed1234);

    for (int iteration = 0; iteration < 1500; ++iteration)
    {
        juce::String text = good;

        // Every tenth round drops the good text altogether and uses up to 3999 random bytes
        // instead.
        if (iteration % 10 == 9)
        {
            juce::MemoryBlock noise ((size_t) random.nextInt (4000));
            random.fillBitsRandomly (noise.getData(), noise.getSize());
            text = juce::String::createStringFromData (noise.getData(), (int) noise.getSize());
        }
        else
        {
            // Makes one to six edits: the counter is lowered before the test, so a start value of
            // 1 still runs once.
            for (int edits = 1 + random.nextInt (6); --edits >= 0;)
            {
                // The added 1 allows a position at the very end and keeps the argument of
                // nextInt() above zero when an earlier edit has emptied the text.
                const int at = random.nextInt (text.length() + 1);

                switch (random.nextInt (5))
                {
                    case 0:  text = text.substring (0, at); break;
                    // Replaces one character, or appends one at the end. The size less 1 leaves
                    // out the closing zero of the array, and the cast through uint8 keeps the last
                    // entry at 255 where char is signed.
                    case 1:  text = text.substring (0, at) + juce::String::charToString ((juce::juce_wchar) (juce::uint8) alphabet[random.nextInt ((int) sizeof (alphabet) - 1)]) + text.substring (at + 1); break;
                    // Twenty digits exceed even a 64-bit integer; placed inside a number they test
                    // the clamping.
                    case 2:  text = text.substring (0, at) + "99999999999999999999" + text.substring (at); break;
                    case 3:  text = text.substring (0, at) + "-" + text.substring (at); break;
                    // The second position is drawn independently. If it lies after the first, a
                    // stretch is lost; if before, a stretch is repeated: abcdef with positions 4
                    // and 2 becomes abcdcdef.
                    default: text = text.substring (0, at) + text.substring (random.nextInt (text.length() + 1)); break;
                }
            }
        }

        settingsFile().replaceWithText (text);
        auto s = AppSettings::createAndLoad();

        SCOPED_TRACE (iteration);
        ASSERT_TRUE (s.fpsMode3 >= 0 && s.fpsMode3 <= 7);
        ASSERT_TRUE (s.freeRolls >= 0 && s.freeRolls <= 5);
        ASSERT_TRUE (s.pityBeast >= 0 && s.pityBeast <= 9999 && s.pityTop >= 0 && s.pityTop <= 9999);
        ASSERT_TRUE (s.language >= -1 && s.language <= 7);
        // The setting may be -1 for automatic, but the language in force has to be a real one, so
        // its range begins at 0.
        ASSERT_TRUE (currentLanguage.load() >= 0 && currentLanguage.load() <= 7);
        ASSERT_TRUE (s.quality2 >= 0 && s.quality2 <= 3 && s.windowMode >= 0 && s.windowMode <= 2);
        ASSERT_TRUE (s.stickDeadzone >= 0.02f && s.stickDeadzone <= 0.5f);
        ASSERT_TRUE (s.devScale >= 0.6f && s.devScale <= 1.4f && s.glideSpeed >= 0.0f && s.glideSpeed <= 1.0f);
        ASSERT_TRUE (s.starDust >= 0 && s.lockerSort >= 0 && s.lockerSort <= 3);
        // Zero needs its own test: with no profiles the comparison 0 < 0 is false, yet 0 is the
        // right value.
        ASSERT_TRUE (s.activeProfile == 0 || s.activeProfile < (int) s.profiles.size());

        for (auto v : s.quadViews)
            ASSERT_TRUE (v >= 0 && v <= 15);

        for (auto v : s.chStats)
            ASSERT_GE (v, 0);

        // These are only required to be finite, since nan or infinity in the file must never reach
        // them.
        for (auto* f : { &s.scanlines, &s.grainAmount, &s.gameVolume2, &s.glitchVolume2, &s.bgmVolume, &s.zoom2,
                         &s.buddyVoice, &s.starzyHue, &s.starzySat, &s.visHue, &s.bgHue, &s.skinWear })
            ASSERT_TRUE (std::isfinite (*f));

        for (const auto& beast : s.beastsFound)
            ASSERT_TRUE (beast.containsOnly ("0123456789") && beast.getIntValue() < 100);

        // Saves in 15 of the 1500 rounds, to show that a damaged file still leads to a complete
        // one with all keys.
        if (iteration % 100 == 0)
        {
            s.save();
            const auto saved = readSettingsFile();
            ASSERT_NE (saved, nullptr);
            ASSERT_EQ (saved->getNumAttributes(), (int) std::size (keyOrder));
        }
    }
}

// The locale comes from the environment on Linux only; Windows asks the user's locale setting.
#ifndef _WIN32
TEST_F (SettingsFileTest, LanguageFollowsTheLocaleWhenAutomatic)
{
    // LC_ALL and LC_MESSAGES take precedence over LANG, so a value from the tester's own
    // environment would hide the one set here.
    const auto withLang = [] (const char* lang)
    {
        ::unsetenv ("LC_ALL");
        ::unsetenv ("LC_MESSAGES");
        ::setenv ("LANG", lang, 1);
    };

    withLang ("fr_FR.UTF-8");
    writeSettingsFile ("language=\"-1\"");
    auto s = AppSettings::createAndLoad();
    EXPECT_EQ (currentLanguage.load(), 3);
    s.save();
    // The saved value must stay -1. Writing the resolved 3 would pin the language and end the
    // following of the locale.
    EXPECT_EQ (readSettingsFile()->getStringAttribute ("language"), "-1");

    withLang ("C");
    // Called just for its effect on currentLanguage. The file saved above still says -1, so the
    // new locale decides.
    AppSettings::createAndLoad();
    EXPECT_EQ (currentLanguage.load(), 0);

    withLang ("sv_SE.UTF-8");
    AppSettings::createAndLoad();
    // A locale without a matching language ends at 0, the same as the plain C locale.
    EXPECT_EQ (currentLanguage.load(), 0);

    // A first start without a file still follows the locale.
    withLang ("ja_JP.UTF-8");
    clearDataFolder();
    AppSettings::createAndLoad();
    EXPECT_EQ (currentLanguage.load(), 6);

    // The Japanese locale is still set, so getting 1 shows that an explicit choice beats the
    // environment.
    writeSettingsFile ("language=\"1\"");
    AppSettings::createAndLoad();
    EXPECT_EQ (currentLanguage.load(), 1);
    ::unsetenv ("LANG");
}
#endif

// The migration gathers seeds from four places: the current skin, the locker, the equip history
// and the profiles. It is guarded by classicDone, so it does its work once per settings object.
TEST_F (SettingsFileTest, ClassicSeedsMigrateOnceAndAreWrittenAscending)
{
    AppSettings s;
    s.skinSeed = 900;
    // The seed is the part after the first colon: 18:-5 gives -5, 3 has none, and 18:42:junk gives
    // 42 with the rest ignored.
    s.locker = { "18:-5", "3", "18:42:junk" };
    s.equipHistory = { "18:7" };
    ControllerProfile p;
    p.seed = 31;
    s.profiles = { p };

    s.migrateClassicSeeds();
    for (int seed : { 900, -5, 42, 7, 31 })
        EXPECT_TRUE (classicSeeds().contains (seed)) << seed;

    EXPECT_TRUE (s.classicDone);
    // The test has not called save(), so finding a file here proves that the migration writes it
    // itself.
    const auto root = readSettingsFile();
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getStringAttribute ("classicDone"), "1");

    // Built from the whole set instead of the five seeds above, because the set is shared by the
    // process and may hold seeds from files loaded in other tests.
    juce::StringArray expected;
    for (auto seed : classicSeeds().sortedCopy())
        expected.add (juce::String (seed));
    EXPECT_EQ (root->getStringAttribute ("classicSeeds"), expected.joinIntoString (";"));

    // classicDone is now true, so a second call has to return early: the new seed is not added and
    // the deleted file does not come back.
    clearDataFolder();
    s.skinSeed = 555;
    s.migrateClassicSeeds();
    EXPECT_FALSE (classicSeeds().contains (555));
    EXPECT_FALSE (settingsFile().exists());
}

// Uses two equal fixtures, one to reset and one as the reference, since the reset changes its
// object in place.
TEST_F (SettingsFileTest, ResetKeepsTheProgressAndNothingElse)
{
    auto s = nonDefaultSettings();
    const auto before = nonDefaultSettings();
    // The snapshots and the file time are given values of their own, so that keeping them can be
    // told from resetting them.
    s.rollSnapshot.freeRolls = 4;
    s.progressSnapshot = { { "1" }, { "3" }, { "9" }, { "4" }, {}, 7 };
    s.settingsFileTime = 1234;

    s.resetKeepingProgress();

    EXPECT_EQ (s.locker, before.locker);
    EXPECT_EQ (s.tracks, before.tracks);
    EXPECT_EQ (s.freeRolls, before.freeRolls);
    EXPECT_EQ (s.lastRoll, before.lastRoll);
    EXPECT_EQ (s.pityBeast, before.pityBeast);
    EXPECT_EQ (s.pityTop, before.pityTop);
    EXPECT_EQ (s.beastsFound, before.beastsFound);
    EXPECT_EQ (s.chStats, before.chStats);
    EXPECT_TRUE (s.profiles == before.profiles);
    EXPECT_EQ (s.activeProfile, before.activeProfile);
    // The zoom is kept as well, although it is not progress in the game.
    EXPECT_FLOAT_EQ (s.zoom2, before.zoom2);
    EXPECT_EQ (s.fbSent, before.fbSent);
    EXPECT_EQ (s.rollSnapshot.freeRolls, 4);
    EXPECT_EQ (s.settingsFileTime, 1234);

    // Star dust and the rolled skin are progress too, and the merge base stays with them.
    EXPECT_EQ (s.starDust, before.starDust);
    EXPECT_EQ (s.skinSeed, before.skinSeed);
    EXPECT_TRUE (s.progressSnapshot == ProgressSnapshot ({ { "1" }, { "3" }, { "9" }, { "4" }, {}, 7 }));

    AppSettings defaults;
    // Back to automatic, not to the language that happened to be in force.
    EXPECT_EQ (s.language, -1);
    EXPECT_EQ (s.shell, defaults.shell);
    EXPECT_EQ (s.peeled, defaults.peeled);
    EXPECT_EQ (s.buttonStyles, defaults.buttonStyles);
    EXPECT_EQ (s.rumbleCfg.toString(), defaults.rumbleCfg.toString());
    // Since the migration checks this flag, clearing it lets migrateClassicSeeds() run again after
    // a reset.
    EXPECT_FALSE (s.classicDone);
    EXPECT_FALSE (s.bootChime);
    // The reset changes only the object in memory; writing it to disk is up to the caller.
    EXPECT_FALSE (settingsFile().exists());
}

// A quality2 of exactly 3 hands the choice to autoLevel, and the result is clamped to 0..2, so 3
// with 9 gives 2. Other values are clamped directly: 7 with autoLevel 0 gives 2, not 0, and -1
// gives 0.
TEST (AppSettingsRecord, EffectiveQualityAndAnimations)
{
    const struct { int quality2, autoLevel, expected; } qualities[] = {
        { 0, 2, 0 }, { 1, 2, 1 }, { 2, 0, 2 }, { 3, 0, 0 }, { 3, 2, 2 }, { 3, 9, 2 }, { 7, 0, 2 }, { -1, 0, 0 },
    };

    for (const auto& q : qualities)
    {
        AppSettings s;
        s.quality2 = q.quality2;
        s.autoLevel = q.autoLevel;
        EXPECT_EQ (s.getEffectiveQuality(), q.expected) << q.quality2 << "/" << q.autoLevel;
    }

    AppSettings s;
    // Animations run only when they are switched on and neither lowCpu nor performanceMode is set.
    // Each condition is broken alone and put back before the next, so each one is shown to be
    // enough by itself.
    EXPECT_TRUE (s.animationsActive());
    s.lowCpu = true;
    EXPECT_FALSE (s.animationsActive());
    s.lowCpu = false;
    s.performanceMode = true;
    EXPECT_FALSE (s.animationsActive());
    s.performanceMode = false;
    s.animations = false;
    EXPECT_FALSE (s.animationsActive());
}

// The id is written to the settings file and compared later, so two calls must agree.
TEST (AppSettingsRecord, MachineIdIsTheHashOfThisMachine)
{
    const auto id = machineId();
    EXPECT_EQ (id, machineId());
    // containsOnly() is also true for an empty text, hence the separate check that there is one.
    EXPECT_TRUE (id.isNotEmpty() && id.containsOnly ("0123456789abcdef"));
    // The id is written without leading zeros; padding it to a fixed width would change the text
    // for some machines.
    EXPECT_NE (id[0], '0');
}
