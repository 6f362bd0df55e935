/*
 * Checks the data behind the button map panel: the pad map and the key map with their text forms,
 * the translation between JUCE's key codes and the stored ones, the action names, the stick dead
 * zone and the wording of button names. Most tests run a table of inputs against expected results.
 * Reading a map starts from the defaults and lays the text's valid pairs over them, so a table
 * needs to list just the differences. The button name test is the one that changes state shared by
 * the process, and it puts that state back.
 */
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "input/screens/ButtonNames.h"
#include "input/screens/PadButtonMap.h"
#include "input/platform/KeyBridge.h"

namespace
{
// The index is the button bit and the value its action code. Bit 11 defaults to 0, NOTHING. Bit 18
// is fixed at 27 and is left out of the text, which ends at bit 17.
const std::array<int32_t, 19> defaultActions { 1, 2, 3, 4, 17, 16, 20, 21, 28, 29, 15, 0, 7, 6, 8, 5, 11, 12, 27 };
}

TEST (PadMaps, PadMapDefaultsTextAndMigrations)
{
    EXPECT_EQ (PadButtonMap().actions, defaultActions);
    EXPECT_EQ (PadButtonMap().toString(),
               juce::String ("ver=4;0:1;1:2;2:3;3:4;4:17;5:16;6:20;7:21;8:28;9:29;10:15;11:0;12:7;13:6;14:8;15:5;16:11;17:12;"));

    // Each pair is a button bit and its action code; an empty list means that the text gives
    // exactly the defaults.
    struct Row { const char* text; std::vector<std::pair<int, int>> changed; };   // entries that differ from the defaults
    const Row rows[] {
        { "", {} },
        { "0:9", { { 0, 9 } } },                                             // version 1: HOME 15 → 30 → 15
        { "ver=1;8:11;9:12;10:15;16:13;17:14", {} },                         // the old shoulder and trigger codes
        { "ver=2;8:11;16:13;17:14", { { 8, 11 } } },                         // v2 keeps L1, moves the triggers
        { "ver=3;10:30", {} },
        { "ver=4;10:30", { { 10, 30 } } },
        { "ver=3;10:23", {} },
        { "ver=4;18:5", {} },                                                // the touchpad is always FOCUS MODE
        { "ver=4;5:38;19:1;-1:3;abc;4", {} },                                // out of range and unreadable pairs
        { "ver=4;3:9;3:10", { { 3, 10 } } },                                 // the later pair wins
        { "ver=4; 2:+7x;", { { 2, 7 } } },                                   // white space, sign, stop at a letter
        { "ver=1;ver=4;10:30", { { 10, 30 } } },                             // the last version token wins
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.text);
        auto expected = defaultActions;
        for (auto [bit, code] : row.changed)
            expected[(size_t) bit] = code;
        EXPECT_EQ (PadButtonMap::fromString (row.text).actions, expected);
    }

    // The round trip edits bits 11 and 0 because bit 18 is not written, so a change there would be
    // lost.
    PadButtonMap edited;
    edited.actions[11] = 33;
    edited.actions[0] = 37;
    EXPECT_EQ (PadButtonMap::fromString (edited.toString()), edited);
}

TEST (PadMaps, KeyMapTextKeysAndTheLinuxBridge)
{
    const KeyboardMap defaults;
    // The keys array holds stored codes. For a navigation or function key that is 65536 plus the
    // Windows virtual key number: up is 38, which gives 65574.
    EXPECT_EQ (defaults.keys[0], 65574);
    EXPECT_EQ (defaults.keys[11], 65648);
    EXPECT_EQ (defaults.keys[25], 65658);
    EXPECT_EQ (defaults.keys[28], 77);

    KeyboardMap edited;
    edited.keys[0] = 0;
    edited.keys[5] = 90;
    EXPECT_EQ (KeyboardMap::fromString (edited.toString()), edited);

    // 5:0 clears a slot, while a 6 without a colon leaves slot 6 at its default, 82. Slots 99 and
    // -2 do not exist and are passed over.
    auto cleared = KeyboardMap::fromString ("5:0;6;99:1;-2:5;7:65659");
    EXPECT_EQ (cleared.keys[5], 0);
    EXPECT_EQ (cleared.keys[6], 82);
    EXPECT_EQ (cleared.keys[7], 65659);
    EXPECT_EQ (cleared.indexOfKey (juce::KeyPress::backspaceKey), -1);

    // Stored numbers are the Windows build's; JUCE here numbers the navigation keys its own way.
    EXPECT_EQ (defaults.indexOfKey (juce::KeyPress::upKey), 0);
    EXPECT_EQ (defaults.indexOfKey (juce::KeyPress::F1Key), 11);
    EXPECT_EQ (defaults.indexOfKey (juce::KeyPress::F11Key), 25);
    EXPECT_EQ (defaults.indexOfKey (juce::KeyPress::returnKey), 10);
    EXPECT_EQ (defaults.indexOfKey (juce::KeyPress::spaceKey), 4);
    EXPECT_EQ (defaults.keyCodeFor (1), juce::KeyPress::downKey);
    EXPECT_EQ (defaults.keyCodeFor (6), 82);

    // setKeyCode leaves other slots alone, so slots 0 and 16 both hold the up key here. Lookup
    // goes from the lowest slot, and 16 answers only after slot 0 has been cleared.
    KeyboardMap bound;
    bound.setKeyCode (16, juce::KeyPress::upKey);
    EXPECT_EQ (bound.keys[16], 65574);
    EXPECT_TRUE (bound.toString().contains ("16:65574;"));
    EXPECT_EQ (bound.indexOfKey (juce::KeyPress::upKey), 0) << "the first slot wins";
    bound.setKeyCode (0, 0);
    EXPECT_EQ (bound.indexOfKey (juce::KeyPress::upKey), 16);

    const int bridged[] { juce::KeyPress::leftKey, juce::KeyPress::rightKey, juce::KeyPress::downKey,
                          juce::KeyPress::deleteKey, juce::KeyPress::homeKey, juce::KeyPress::F12Key,
                          juce::KeyPress::numberPad5 };
    const int stored[] { 65573, 65575, 65576, 65582, 65572, 65659, 65637 };
    // The two arrays pair up by index, so a key added to one needs its partner in the other and a
    // higher loop bound.
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ (qsKeys::toStoredKeyCode (bridged[i]), stored[i]);
        EXPECT_EQ (qsKeys::fromStoredKeyCode (stored[i]), bridged[i]);
    }
    // Codes that are the same on both sides pass through unchanged.
    for (int plain : { 8, 9, 13, 27, 32, (int) 'A', (int) '=', (int) '[' })
        EXPECT_EQ (qsKeys::toStoredKeyCode (plain), plain);

    // letters fold; 0 never matches
    KeyboardMap letters;
    EXPECT_EQ (letters.indexOfKey ('r'), 6);
    EXPECT_EQ (letters.indexOfKey ('R'), 6);
    // Folding applies to the stored side too: a lower case r in the map still matches R.
    letters.keys[6] = 'r';
    EXPECT_EQ (letters.indexOfKey ('R'), 6);
    // 0 is also what a cleared slot holds, so a match would make an unbound slot answer.
    EXPECT_EQ (letters.indexOfKey (0), -1);
}

TEST (PadMaps, ActionNamesAndStickDeadZone)
{
    EXPECT_EQ (padActionName (0), juce::String ("NOTHING"));
    // Codes 23 and 30 are different actions in the map but share one name.
    EXPECT_EQ (padActionName (23), padActionName (30));
    EXPECT_EQ (padActionName (37), juce::String ("FILTER: HIGH-PASS (TAP)"));
    EXPECT_TRUE (padActionName (38).isEmpty());
    EXPECT_EQ (KeyboardMap::slotName (21), juce::String ("TEXT BIGGER"));

    // What lies beyond the dead zone is stretched back to the full range, keeping the sign: (0.58
    // - 0.16) / (1 - 0.16) = 0.5. Values inside it, or right on its edge, give 0, and -1.2 is held
    // at -1.
    struct Row { float value, deadZone, expected; };
    const Row rows[] { { 0.16f, 0.16f, 0.0f }, { -0.58f, 0.16f, -0.5f }, { 1.0f, 0.16f, 1.0f }, { 0.1f, 0.16f, 0.0f },
                       { -1.2f, 0.16f, -1.0f }, { 0.5f, 0.0f, 0.5f } };
    for (auto& r : rows)
        EXPECT_NEAR (applyStickDeadZone (r.value, r.deadZone), r.expected, 1.0e-6f) << r.value;
}

TEST (ButtonNamesByFamily, WordWalkAndTouchpadKinds)
{
    struct Row { int family, kind; const char* text, *expected; };
    // Only whole words in upper case are replaced: l1, Share and L1X stay, while punctuation and
    // double spaces survive. The word for TOUCHPAD depends on family and kind together; kind 1
    // gives CAPTURE for family 3 but SHARE for family 4.
    const Row rows[] {
        { 0, 0, "HOLD L1 + R1 TOUCHPAD", "HOLD L1 + R1 TOUCHPAD" },
        { 2, 0, "HOLD L1 + R1", "HOLD LB + RB" },
        { 2, 0, "(L3) L1+R1, L3+R3.", "(LS) LB+RB, LS+RS." },
        { 3, 0, "OPTIONS / SHARE", "+ / -" },
        { 3, 0, "L2/R2: L1+R1", "ZL/ZR: L+R" },
        { 1, 0, "L1 R2", "L1 R2" },
        { 5, 3, "L1 TOUCHPAD", "L1 SHARE" },
        { 2, 0, "l1 Share L1X L1", "l1 Share L1X LB" },
        { 2, 3, "TOUCHPAD", "VIEW" },
        { 3, 1, "TOUCHPAD", "CAPTURE" },
        { 4, 2, "TOUCHPAD", "M" },
        { 4, 1, "TOUCHPAD", "SHARE" },
        { 1, 0, "TOUCHPAD", "TOUCHPAD" },
        { 2, 0, "", "" },
        { 2, 0, "\xe3\x83\x9c\xe3\x82\xbf\xe3\x83\xb3 L1  R2", "\xe3\x83\x9c\xe3\x82\xbf\xe3\x83\xb3 LB  RT" },
    };

    // Both values are globals that localizeButtonNames reads, so they are restored for the tests
    // that follow. The loop uses EXPECT, which carries on after a failure; an ASSERT would return
    // before the restore.
    const int savedFamily = padLabelFamily.load(), savedKind = padTouchpadLabelKind.load();
    for (auto& row : rows)
    {
        padLabelFamily.store (row.family);
        padTouchpadLabelKind.store (row.kind);
        EXPECT_EQ (localizeButtonNames (juce::String::fromUTF8 (row.text)), juce::String::fromUTF8 (row.expected))
            << row.family << " " << row.text;
    }
    padLabelFamily.store (savedFamily);
    padTouchpadLabelKind.store (savedKind);
}
