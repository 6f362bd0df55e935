/*
 * Checks the engine's plain records and static lookup functions without starting an engine, then
 * the slot that carries readings between threads. The lookups are table driven: each row holds an
 * input and its expected result, and a failure prints the row's name or index. Button bits and
 * press counters share one numbering, where counter n belongs to bit 1 << n, and several tests
 * rely on that. The last test is the only one with threads, and its checks depend on all fields of
 * a reading carrying the same number.
 */
#include <gtest/gtest.h>

#include <thread>

#include "input/PadEngine.h"
#include "input/platform/SdlApi.h"

// clearPadState has to give exactly the same record as a fresh PadState, because other code
// compares against PadState {} to tell that nothing is connected or pressed.
TEST (PadRecords, FreshRecordsStartAsTheEngineAndTheAudioThreadExpect)
{
    PadState s;
    EXPECT_EQ (s, PadState {});
    EXPECT_FALSE (s.connected);
    EXPECT_EQ (s.buttons, 0u);
    EXPECT_EQ (s.source, 0);

    s.connected = true;
    s.leftX = 0.5f;
    s.buttons = PadButton::south | PadButton::touchpad;
    EXPECT_NE (s, PadState {});
    clearPadState (s);
    EXPECT_EQ (s, PadState {});

    PadStickState sticks;
    EXPECT_FALSE (sticks.stuckLeft.load());
    EXPECT_TRUE (sticks.stuckRight.load());
    EXPECT_FLOAT_EQ (sticks.deadZone.load(), 0.16f);
    EXPECT_EQ (sticks.leftPhase.load() + sticks.rightPhase.load() + sticks.directMask.load(), 0);

    // the bit table: XInput's values, then L2, R2 and the touchpad
    EXPECT_EQ ((uint32_t) PadButton::guide, 1u << 10);
    EXPECT_EQ ((uint32_t) PadButton::south, 1u << 12);
    EXPECT_EQ ((uint32_t) PadButton::touchpad, 1u << 18);
    // One more than the highest bit, 18, so it can serve as the size of an array indexed by bit
    // number.
    EXPECT_EQ (PadButton::count, 19);
}

// The rows fix the order of precedence: a GameSir name beats a type and vendor that both say Xbox,
// and its vendor id alone is enough when the name is neutral. Otherwise the type decides, and a
// type number that is not known, such as 99, ends as other.
TEST (PadRecords, FamilyFromTypeVendorAndName)
{
    struct Row { int type, vendor; const char* name; PadFamily family; };
    const Row rows[] {
        { SDL_CONTROLLER_TYPE_PS5, 0x054C, "DualSense Wireless Controller", PadFamily::playStation },
        { SDL_CONTROLLER_TYPE_PS4, 0x054C, "PS4 Controller", PadFamily::playStation },
        { SDL_CONTROLLER_TYPE_PS3, 0x054C, "PS3 Controller", PadFamily::playStation },
        { SDL_CONTROLLER_TYPE_XBOX360, 0x045E, "Xbox 360 Controller", PadFamily::xbox },
        { SDL_CONTROLLER_TYPE_XBOXONE, 0x045E, "Xbox One", PadFamily::xbox },
        { SDL_CONTROLLER_TYPE_AMAZON_LUNA, 0, "Luna", PadFamily::xbox },
        { SDL_CONTROLLER_TYPE_NVIDIA_SHIELD, 0, "Shield", PadFamily::xbox },
        { SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO, 0x057E, "Pro Controller", PadFamily::nintendo },
        { SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT, 0x057E, "Joy-Con (L)", PadFamily::nintendo },
        { SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR, 0x057E, "Joy-Con pair", PadFamily::nintendo },
        { SDL_CONTROLLER_TYPE_VIRTUAL, 0x3537, "Pad", PadFamily::gameSir },
        { SDL_CONTROLLER_TYPE_XBOX360, 0x045E, "GameSir T4 Pro", PadFamily::gameSir },   // the name wins over the type
        { SDL_CONTROLLER_TYPE_VIRTUAL, 0x1234, "Pad", PadFamily::other },
        { SDL_CONTROLLER_TYPE_GOOGLE_STADIA, 0, "Stadia", PadFamily::other },
        { SDL_CONTROLLER_TYPE_UNKNOWN, 0, "", PadFamily::other },
        { 99, 0, "future", PadFamily::other },
    };

    for (auto& r : rows)
        EXPECT_EQ (QSPadEngine::familyFor (r.type, r.vendor, r.name), r.family) << r.name;
}

// One brand word anywhere, in any letter case, replaces the whole name and not just that word. An
// empty name gets the same neutral text, and other names are shown in capitals.
TEST (PadRecords, DisplayNameHidesBrandWords)
{
    const std::pair<const char*, const char*> rows[] {
        { "DualSense Wireless Controller", "CONTROLLER" },
        { "dUaLsEnSe", "CONTROLLER" },
        { "Xbox 360 Controller", "CONTROLLER" },
        { "Nintendo Switch Pro Controller", "CONTROLLER" },
        { "Joy-Con (L)", "CONTROLLER" },
        { "Sony Interactive", "CONTROLLER" },
        { "", "CONTROLLER" },
        { "GameSir T4 Pro", "GAMESIR T4 PRO" },
        { "8BitDo SN30 Pro", "8BITDO SN30 PRO" },
    };

    for (auto& [name, shown] : rows)
        EXPECT_EQ (QSPadEngine::displayNameFor (name), juce::String (shown)) << name;
}

TEST (PadRecords, EventButtonIndexToCounter)
{
    // The index is SDL's button number and the value is the counter. The -1 entries are the misc
    // button and the paddles, which are not counted. Counters 16 and 17 do not occur, as SDL
    // reports the triggers as axes and not as buttons.
    const int expected[21] { 12, 13, 14, 15, 5, 10, 4, 6, 7, 8, 9, 0, 1, 2, 3, -1, -1, -1, -1, -1, 18 };
    for (int b = 0; b < 21; ++b)
        EXPECT_EQ (QSPadEngine::counterForSdlButton (b), expected[b]) << b;

    // One step outside the table on either side. The result must be tested before it is used in a
    // shift, since shifting by -1 is undefined.
    EXPECT_EQ (QSPadEngine::counterForSdlButton (-1), -1);
    EXPECT_EQ (QSPadEngine::counterForSdlButton (21), -1);

    // each counted SDL button lands on the bit that readPad sets for it
    EXPECT_EQ (1u << QSPadEngine::counterForSdlButton (SDL_CONTROLLER_BUTTON_A), (uint32_t) PadButton::south);
    EXPECT_EQ (1u << QSPadEngine::counterForSdlButton (SDL_CONTROLLER_BUTTON_BACK), (uint32_t) PadButton::back);
    EXPECT_EQ (1u << QSPadEngine::counterForSdlButton (SDL_CONTROLLER_BUTTON_DPAD_RIGHT), (uint32_t) PadButton::dpadRight);
}

TEST (PadRecords, UnmappedButtonsOfAMapping)
{
    const char* gameSir = "03000000373500000100000000000000,GameSir,a:b0,b:b1,x:b2,y:b3,back:b4,guide:b5,start:b6,"
                          "leftstick:b7,rightstick:b8,leftshoulder:b9,rightshoulder:b10,dpup:h0.1,leftx:a0,"
                          "lefttrigger:a4,platform:Linux,";
    // Buttons 0 to 10 are named, so 11, 12 and 13 of the 14 remain. With 11 buttons nothing
    // remains, and a null mapping gives 0 rather than a mask of all buttons.
    EXPECT_EQ (QSPadEngine::unmappedButtonMaskFor (gameSir, 14), (1ull << 11) | (1ull << 12) | (1ull << 13));
    EXPECT_EQ (QSPadEngine::unmappedButtonMaskFor (gameSir, 11), 0ull);
    EXPECT_EQ (QSPadEngine::unmappedButtonMaskFor (gameSir, 0), 0ull);
    EXPECT_EQ (QSPadEngine::unmappedButtonMaskFor (nullptr, 14), 0ull);

    // entries that are not plain "b<digits>" name nothing; button numbers of 64 and more are ignored
    EXPECT_EQ (QSPadEngine::unmappedButtonMaskFor ("g,n,a:b0~,b:+b1,c:b1x,d:b64,e:b2", 4), 0b1011ull);
    EXPECT_EQ (QSPadEngine::unmappedButtonMaskFor ("g,n,a:b63", 100), ~0ull & ~(1ull << 63));
}

// A copy mixed from two readings would show fields with different numbers. The numbers stay below
// 2^24, so a float holds each one exactly and the casts back to integers cannot cause a false
// mismatch.
TEST (PadRecords, ReadersAlwaysGetOneWholeReading)
{
    // one writer publishing readings whose fields all carry the same number, three readers checking each copy
    PadStateSlot slot;
    std::atomic<bool> done { false };
    std::atomic<int> torn { 0 }, copies { 0 };

    auto reader = [&]
    {
        while (! done.load())
        {
            PadState s;
            // A read may fail, for example before the first publish; the reader then just tries
            // again, and the failed copy is not examined.
            if (! slot.read (s))
                continue;
            copies.fetch_add (1);
            const float v = s.leftX;
            if (s.leftY != v || s.rightX != v || s.rightY != v || s.touchX != v || s.accelZ != v
                || s.buttons != (uint32_t) v || s.source != (int32_t) v || s.connected != (v > 0.0f))
                torn.fetch_add (1);
        }
    };

    std::thread r1 (reader), r2 (reader), r3 (reader);
    for (int k = 1; k <= 200000; ++k)
    {
        PadState s;
        s.connected = true;
        s.leftX = s.leftY = s.rightX = s.rightY = s.touchX = s.accelZ = (float) k;
        s.buttons = (uint32_t) k;
        s.source = k;
        slot.publish (s);
    }
    // The writer may finish before the readers have copied anything, which would let the test pass
    // without checking a reading. The last reading stays in the slot, so waiting here ends even
    // after publishing has stopped.
    while (copies.load() < 3)
        std::this_thread::yield();
    done.store (true);
    // The lambda holds references to the locals of this test, so all three threads must end before
    // the results are read and the locals go away.
    r1.join(); r2.join(); r3.join();

    EXPECT_EQ (torn.load(), 0);

    PadState last;
    ASSERT_TRUE (slot.read (last));
    EXPECT_EQ (last.source, 200000);
}
