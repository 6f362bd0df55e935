#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

/** What a pad button runs: a plain code 0..37 (see padActionName). */
using PadAction = int;

namespace PadActions
{
constexpr int count = 38;
constexpr int nothing = 0, colorsUp = 1, colorsDown = 2, previousView = 3, nextView = 4, liveView = 5, back = 6,
              fullScreen = 7, record = 8, autoView = 9, nextSkin = 10, eraDown = 11, eraUp = 12, slotDown = 13,
              slotUp = 14, allFx = 15, mediaPlayer = 16, settings = 17, playPause = 18, stickerBook = 19,
              lockLeftStick = 20, lockRightStick = 21, saveCards = 22, vibeOld = 23, performMix = 24, moodMix = 25,
              knobMix = 26, focusMode = 27, zoneLeft = 28, zoneRight = 29, vibe = 30, presetDown = 31,
              presetUp = 32, filterLayer = 33, lowPassTap = 34, lowPassHold = 35, highPassHold = 36,
              highPassTap = 37;
}

/** The English name the pad map panel shows for an action code ("NOTHING" … "FILTER: HIGH-PASS (TAP)");
    empty outside 0..37. */
juce::String padActionName (int code);

/** For every button bit of PadState (0..18), the action it runs. Entry 18 (touchpad click) is always FOCUS MODE. */
struct PadButtonMap
{
    static constexpr int entries = 19;
    std::array<int32_t, entries> actions {};

    PadButtonMap() { setDefaults(); }
    void setDefaults();

    /** The defaults with the text's pairs applied and old versions migrated; never fails. */
    static PadButtonMap fromString (const juce::String& text);
    /** "ver=4;0:1;1:2;...;17:12;" (entry 18 is not stored). */
    juce::String toString() const;

    int actionFor (int bit) const noexcept { return bit >= 0 && bit < entries ? actions[(size_t) bit] : 0; }
    bool operator== (const PadButtonMap& o) const noexcept { return actions == o.actions; }
};

/** For each of 29 keyboard functions, its key. Keys are stored in the numbering of the Windows build (see
    input/platform/KeyBridge.h); every lookup with a key code JUCE delivers goes through indexOfKey/keyCodeFor. */
struct KeyboardMap
{
    static constexpr int slots = 29;
    enum Slot { dpadUp, dpadDown, dpadLeft, dpadRight, buttonA, buttonB, buttonX, buttonY, l1, r1, options, share,
                allFx, stickerBook, skinLocker, saveCards, screenPage, systemPage, mediaPage, presetBack,
                presetNext, textBigger, textSmaller, focusMode, settings, fullScreen, vibe, cleanAb, filterLayer };

    std::array<int32_t, slots> keys {};   ///< stored numbers; 0 = no key

    KeyboardMap() { setDefaults(); }
    void setDefaults();

    static KeyboardMap fromString (const juce::String& text);
    /** "0:65574;1:65576;...;28:77;". */
    juce::String toString() const;

    /** The first slot bound to a key code as JUCE delivers it (letters fold to upper case), or -1. */
    int indexOfKey (int platformKeyCode) const noexcept;
    /** The key of a slot as JUCE delivers it; 0 when none. */
    int keyCodeFor (int slot) const noexcept;
    /** Binds a slot to a key code as JUCE delivers it (0 clears it). */
    void setKeyCode (int slot, int platformKeyCode) noexcept;

    /** The English panel row name of a slot. */
    static juce::String slotName (int slot);

    bool operator== (const KeyboardMap& o) const noexcept { return keys == o.keys; }
};

/** A stick value shaped by the dead zone: 0 inside it, then rising to 1 at full deflection. */
float applyStickDeadZone (float value, float deadZone) noexcept;
