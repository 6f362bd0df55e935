#pragma once

#include "settings/AppSettings.h"

#include <limits>

// The key table of settings.xml: every attribute in the order it is written, with the rule applied when it is
// read. Load and save both walk this one list.

struct KeyRule
{
    enum Kind
    {
        keeps,            // a missing key keeps the current value
        clamp,            // keeps; a value read is clamped to lo..hi
        zeroWhenMissing,  // a missing key gives 0; clamped to lo..hi
        gatedBy,          // read only when the marker `other` is present; otherwise 1
        forcedOnWithout,  // keeps; then forced to 1 when the marker `other` is missing or false
        offInStandalone,  // keeps; forced to 0 in the standalone program
        legacy,           // when missing, the legacy key `other` counts if it differs from 1.0 by more than 0.01
        language,         // clamped -1..7
        quality,          // clamped 0..3; when missing, the legacy key "quality" decides
        performance,      // a missing key: on when the effective quality is 2
        windowMode,       // a missing key: 1 with shapedWindow2, else 0; clamped 0..2; 0 in the standalone program
        activeProfile,    // a missing key gives 0; clamped to the profiles
        cutTo,            // text cut to its first lo characters
        emptyWhenMissing, // text, or empty when the key is missing
        replace,          // list, split at ";" keeping empty entries
        replaceNonBlank,  // list, empty and blank entries removed
        replaceWhenPresent,
        beasts,           // digits only, below 100, plain decimal, no repeats
        buttonStyles      // replaceNonBlank, and the key's presence is remembered
    };

    Kind kind = keeps;
    double lo = 0.0, hi = 0.0;
    const char* other = nullptr;
};

namespace keyRules
{
inline KeyRule keeps() { return {}; }
inline KeyRule clamp (double lo, double hi) { return { KeyRule::clamp, lo, hi, nullptr }; }
inline KeyRule zeroWhenMissing (double lo, double hi) { return { KeyRule::zeroWhenMissing, lo, hi, nullptr }; }
inline KeyRule gatedBy (const char* marker) { return { KeyRule::gatedBy, 0, 0, marker }; }
inline KeyRule forcedOnWithout (const char* marker) { return { KeyRule::forcedOnWithout, 0, 0, marker }; }
inline KeyRule offInStandalone() { return { KeyRule::offInStandalone, 0, 0, nullptr }; }
inline KeyRule legacy (const char* oldKey) { return { KeyRule::legacy, 0, 0, oldKey }; }
inline KeyRule of (KeyRule::Kind kind) { return { kind, 0, 0, nullptr }; }
inline KeyRule cutTo (int length) { return { KeyRule::cutTo, (double) length, 0, nullptr }; }
}

/** Walks every key of settings.xml in write order. The visitor has one function per value kind:
    flag, integer, bigInteger, real, text, list, counters, views, rumble, marker, machine, quality, classicSeeds. */
template <typename Visitor>
void forEachSettingsKey (AppSettings& s, Visitor& v)
{
    using namespace keyRules;
    using K = KeyRule;

    v.flag ("animations", s.animations, keeps());
    v.flag ("bootIntro", s.bootIntro, keeps());
    v.flag ("bootChime", s.bootChime, keeps());
    v.flag ("grain", s.grain, keeps());
    v.flag ("weirdMessages", s.weirdMessages, keeps());
    v.flag ("starBuddy", s.starBuddy, gatedBy ("buddyV2"));
    v.marker ("buddyV2");
    v.integer ("stickCap", s.stickCap, keeps());
    v.flag ("lowCpu", s.lowCpu, keeps());
    v.integer ("fpsMode3", s.fpsMode3, clamp (0, 7));
    v.text ("hwSig", s.hwSig, keeps());
    v.machine ("machine");
    v.flag ("uiClicks", s.uiClicks, keeps());
    v.counters ("chStats", s.chStats);
    v.list ("chDone", s.chDone, of (K::replaceNonBlank));
    v.list ("chKeptHats", s.chKeptHats, of (K::replaceNonBlank));
    v.integer ("freeRolls", s.freeRolls, clamp (0, 5));
    v.flag ("highContrast", s.highContrast, forcedOnWithout ("hcAuto"));
    v.marker ("hcAuto");
    v.flag ("skinMotion", s.skinMotion, keeps());
    v.flag ("quadView", s.quadView, keeps());
    v.views ("quadViews", s.quadViews);
    v.flag ("tourDone", s.tourDone, keeps());
    v.flag ("momentsTip", s.momentsTip, keeps());
    v.flag ("buddyTips", s.buddyTips, keeps());
    v.real ("buddyVoice", s.buddyVoice, keeps());
    v.real ("starzyHue", s.starzyHue, keeps());
    v.real ("starzySat", s.starzySat, keeps());
    v.integer ("starzyHat", s.starzyHat, clamp (0, 17));
    v.flag ("starzyChat", s.starzyChat, keeps());
    v.flag ("freeStarzy", s.freeStarzy, keeps());
    v.flag ("shareStats", s.shareStats, keeps());
    v.flag ("allowMessages", s.allowMessages, keeps());
    v.integer ("fbAsks", s.fbAsks, clamp (0, 99));
    v.text ("fbSent", s.fbSent, cutTo (12));
    v.bigInteger ("lastRoll", s.lastRoll);
    v.integer ("pityBeast", s.pityBeast, zeroWhenMissing (0, 9999));
    v.integer ("pityTop", s.pityTop, zeroWhenMissing (0, 9999));
    v.list ("beastsFound", s.beastsFound, of (K::beasts));
    v.real ("skinWear", s.skinWear, keeps());
    v.integer ("featuresUsed", s.featuresUsed, keeps());
    v.integer ("tipsSeen", s.tipsSeen, keeps());
    v.text ("whatsNewSeen", s.whatsNewSeen, keeps());
    v.text ("padMap", s.padMap, keeps());
    v.text ("keyMap", s.keyMap, keeps());
    v.text ("starzySaid", s.starzySaid, keeps());
    v.flag ("tipsOn", s.tipsOn, keeps());
    v.real ("scanlines", s.scanlines, keeps());
    v.real ("grainAmount", s.grainAmount, keeps());
    v.real ("gameVolume2", s.gameVolume2, legacy ("gameVolume"));
    v.real ("glitchVolume2", s.glitchVolume2, legacy ("glitchVolume"));
    v.real ("bgmVolume", s.bgmVolume, keeps());
    v.integer ("knobSpeed", s.knobSpeed, keeps());
    v.real ("zoom2", s.zoom2, legacy ("zoom"));
    v.integer ("textSize", s.textSize, clamp (0, 2));
    v.integer ("language", s.language, of (K::language));
    v.integer ("textColour", s.textColour, clamp (0, 5));
    v.flag ("boldText", s.boldText, keeps());
    v.quality ("quality");
    v.integer ("quality2", s.quality2, of (K::quality));
    v.integer ("autoLevel", s.autoLevel, clamp (0, 2));
    v.integer ("autoOsCap", s.autoOsCap, clamp (0, 2));
    v.text ("autoSig", s.autoSig, keeps());
    v.flag ("performanceMode", s.performanceMode, of (K::performance));
    v.integer ("cursorStyle", s.cursorStyle, keeps());
    v.integer ("fxDensity", s.fxDensity, keeps());
    v.integer ("gameMode", s.gameMode, keeps());
    v.integer ("gameSound", s.gameSound, keeps());
    v.integer ("noteMode", s.noteMode, keeps());
    v.flag ("bassFollow", s.bassFollow, keeps());
    v.integer ("keyLayout", s.keyLayout, keeps());
    v.integer ("visPalette", s.visPalette, keeps());
    v.real ("visHue", s.visHue, keeps());
    v.list ("locker", s.locker, of (K::replaceNonBlank));
    v.list ("peeled", s.peeled, of (K::replace));
    v.list ("stickersOwned", s.stickersOwned, of (K::replaceWhenPresent));
    v.list ("customStickers", s.customStickers, of (K::replace));
    v.real ("bgHue", s.bgHue, keeps());
    v.integer ("visBg", s.visBg, clamp (0, 7));
    v.integer ("autoCycle", s.autoCycle, keeps());
    v.integer ("lastView", s.lastView, keeps());
    v.flag ("showViewLabel", s.showViewLabel, keeps());
    v.integer ("shell", s.shell, keeps());
    v.flag ("latchSticks", s.latchSticks, keeps());
    v.flag ("gamepad", s.gamepad, keeps());
    v.flag ("vibration", s.vibration, keeps());
    v.real ("stickDeadzone", s.stickDeadzone, clamp (0.02, 0.5));
    v.flag ("transientRumble", s.transientRumble, keeps());
    v.flag ("buttonHints", s.buttonHints, keeps());
    v.flag ("glideOn", s.glideOn, keeps());
    v.integer ("glideRange", s.glideRange, clamp (0, 4));
    v.integer ("glideReach", s.glideReach, clamp (0, 2));
    v.flag ("glideSnap", s.glideSnap, keeps());
    v.flag ("glideLift", s.glideLift, keeps());
    v.real ("glideSpeed", s.glideSpeed, clamp (0, 1));
    v.flag ("glideBass", s.glideBass, keeps());
    v.rumble ("rumbleCfg", s.rumbleCfg);
    v.integer ("skinSeed", s.skinSeed, keeps());
    v.flag ("knobTrails", s.knobTrails, keeps());
    v.flag ("secretUnlocked", s.secretUnlocked, keeps());
    v.flag ("shapedWindow2", s.shapedWindow2, offInStandalone());
    v.flag ("keepWindowOpen2", s.keepWindowOpen2, keeps());
    v.integer ("popX", s.popX, keeps());
    v.integer ("popY", s.popY, keeps());
    v.integer ("windowMode", s.windowMode, of (K::windowMode));
    v.real ("devScale", s.devScale, clamp (0.6, 1.4));
    v.flag ("devOwnWindow", s.devOwnWindow, keeps());
    v.flag ("stickStuckL", s.stickStuckL, keeps());
    v.flag ("stickStuckR", s.stickStuckR, keeps());
    v.integer ("page", s.page, keeps());
    v.flag ("bgmThruFx", s.bgmThruFx, gatedBy ("thruFixV2"));
    v.marker ("thruFixV2");
    v.list ("equipHistory", s.equipHistory, of (K::replaceNonBlank));
    v.integer ("starDust", s.starDust, clamp (0, std::numeric_limits<int>::max()));
    v.list ("buttonStyles", s.buttonStyles, of (K::buttonStyles));
    v.text ("buttonStyle", s.buttonStyle, of (K::emptyWhenMissing));
    v.classicSeeds ("classicSeeds");
    v.flag ("classicDone", s.classicDone, zeroWhenMissing (0, 1));
    v.integer ("lockerSort", s.lockerSort, clamp (0, 3));
    v.integer ("activeProfile", s.activeProfile, of (K::activeProfile));
}
