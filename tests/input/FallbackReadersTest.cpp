/*
 * Checks the fallback gamepad readers without hardware: raw XInput and DirectInput data go in, and
 * the resulting PadState and the rumble sent out are compared with expected values. Two tests call
 * the conversion functions directly, while the other two go through the polling functions. Those
 * depend on process-wide state, namely the installed backends and the pulse level and deadline, so
 * these tests hold a BackendReset. Fakes are handed over as unique_ptr, and a test keeps a raw
 * pointer to change the fake between polls.
 */
#include <gtest/gtest.h>

#include <map>

#include "input/FallbackReaders.h"
#include "input/PulseState.h"
#include "input/platform/PadPlatform.h"

namespace
{
    // A user index missing from the map acts as an empty slot, so erasing entries unplugs pads.
    // Rumble goes to a vector owned by the test, which can read it after giving the fake away.
    struct FakeXInput final : XInputBackend
    {
        std::map<int, XInputRaw> users;
        std::vector<std::tuple<int, uint16_t, uint16_t>>* sent;

        explicit FakeXInput (std::vector<std::tuple<int, uint16_t, uint16_t>>* s) : sent (s) {}

        bool getState (int user, XInputRaw& out) override
        {
            auto found = users.find (user);
            if (found == users.end())
                return false;
            out = found->second;
            return true;
        }

        bool setState (int user, uint16_t left, uint16_t right) override
        {
            sent->emplace_back (user, left, right);
            return true;
        }
    };

    struct FakeDirectInput final : DirectInputBackend
    {
        bool present = false;
        DIJoyRaw state;
        // The state is copied out even when no pad is present, so a caller has to go by the return
        // value.
        bool readFirstPad (DIJoyRaw& out) override { out = state; return present; }
        void release() override {}
    };

    // Cleaning up in a destructor also covers a failed ASSERT, which returns from the test early.
    struct BackendReset
    {
        ~BackendReset()
        {
            setXInputBackendForTests (nullptr);
            setDirectInputBackendForTests (nullptr);
            xinputPulseLevel.store (0.0f);
            xinputPulseUntil.store (0.0);
        }
    };
}

TEST (FallbackReaders, LinuxAnswersNoDevice)
{
    BackendReset reset;
    setXInputBackendForTests (nullptr);
    setDirectInputBackendForTests (nullptr);

    // Filled with junk first, so the comparison below proves that a failed read clears the
    // caller's state.
    PadState s;
    s.connected = true;
    s.buttons = 0x123;
    EXPECT_FALSE (readXInputState (s));
    EXPECT_EQ (s, PadState {});
    EXPECT_FALSE (readDirectInputPad (s));
    EXPECT_FALSE (pollFallbackPad (s));
    EXPECT_EQ (s, PadState {});
    EXPECT_EQ (xinputRememberedUser(), -1);

    xinputPulseLevel.store (1.0f);
    xinputPulseUntil.store (qsPlatform::nowMs() + 10000.0);
    updateXInputRumble();                                  // no pad was ever read: nothing to send to
}

TEST (FallbackReaders, XInputConversionKeepsTheButtonWord)
{
    XInputRaw raw;
    // Every bit of the 16-bit word except 0x0400 and 0x0800, which must come through unchanged.
    raw.buttons = 0xF3FF;
    raw.leftTrigger = 255;
    // 51 / 255 = 0.2.
    raw.rightTrigger = 51;
    // Both ends of the uneven signed range must land exactly on -1 and 1.
    raw.leftX = -32768;
    raw.leftY = 32767;
    raw.rightX = 16384;
    raw.rightY = -16384;

    const auto s = padStateFromXInput (raw);
    EXPECT_TRUE (s.connected);
    EXPECT_EQ (s.source, 1);
    EXPECT_EQ (s.buttons, 0xF3FFu);                        // never a bit above 0x8000
    EXPECT_FLOAT_EQ (s.leftX, -1.0f);
    EXPECT_FLOAT_EQ (s.leftY, 1.0f);                       // XInput already counts up as positive
    EXPECT_NEAR (s.rightX, 0.5f, 1.0e-4f);
    EXPECT_NEAR (s.rightY, -0.5f, 1.0e-4f);
    EXPECT_FLOAT_EQ (s.leftTrigger, 1.0f);
    EXPECT_FLOAT_EQ (s.rightTrigger, 0.2f);
}

TEST (FallbackReaders, DirectInputButtonsHatAndAxes)
{
    // Indexed by DirectInput button number. Values above 0x8000 lie outside the XInput word, such
    // as 0x10000 and 0x20000 for the trigger buttons 6 and 7.
    const uint32_t buttons[14] { 0x04000, 0x01000, 0x02000, 0x08000, 0x00100, 0x00200, 0x10000,
                                 0x20000, 0x00020, 0x00010, 0x00040, 0x00080, 0x00400, 0x40000 };
    for (int i = 0; i < 14; ++i)
    {
        // A new raw state each time keeps one button down. Its default hat must count as centred,
        // or d-pad bits would break the exact match.
        DIJoyRaw raw;
        raw.buttons[i] = 0x80;
        EXPECT_EQ (padStateFromDirectInput (raw).buttons, buttons[i]) << i;
        EXPECT_EQ (padBitForDirectInputButton (i), buttons[i]);
    }

    DIJoyRaw low;
    low.buttons[0] = 0x7F;                                  // only bit 7 presses
    low.buttons[20] = 0x80;                                 // buttons past the table are not read
    EXPECT_EQ (padStateFromDirectInput (low).buttons, 0u);

    // Angles are hundredths of a degree clockwise from up, so 4500 is up and right together.
    // Centre is accepted as all ones in either 32 or 16 bits.
    const std::pair<uint32_t, uint32_t> hats[] {
        { 0xFFFFFFFFu, 0u }, { 0x0000FFFFu, 0u },
        { 0, PadButton::dpadUp }, { 4500, PadButton::dpadUp | PadButton::dpadRight },
        { 9000, PadButton::dpadRight }, { 13500, PadButton::dpadRight | PadButton::dpadDown },
        { 18000, PadButton::dpadDown }, { 22500, PadButton::dpadDown | PadButton::dpadLeft },
        { 27000, PadButton::dpadLeft }, { 31500, PadButton::dpadLeft | PadButton::dpadUp },
    };
    for (auto& [pov, bits] : hats)
        EXPECT_EQ (dpadBitsFromPov (pov), bits) << pov;

    DIJoyRaw raw;
    // The right stick comes from lZ and lRz, with lRz flipped, so 16384 becomes about -0.5. The
    // triggers use lRx and lRy over the full signed range, where -32768 is released.
    raw.lX = 32767; raw.lY = -32768; raw.lZ = -16384; raw.lRz = 16384;
    raw.lRx = -32768; raw.lRy = 32767;
    raw.pov[0] = 31500;
    // Trigger bits follow these buttons, not the axes: the left bit is expected although its axis
    // reads 0.
    raw.buttons[6] = raw.buttons[7] = 0x80;
    const auto s = padStateFromDirectInput (raw);
    EXPECT_EQ (s.source, 2);
    EXPECT_FLOAT_EQ (s.leftX, 1.0f);
    EXPECT_FLOAT_EQ (s.leftY, 1.0f);                        // DirectInput's Y grows downwards
    EXPECT_NEAR (s.rightX, -0.5f, 1.0e-4f);
    EXPECT_NEAR (s.rightY, -0.5f, 1.0e-4f);
    EXPECT_FLOAT_EQ (s.leftTrigger, 0.0f);
    EXPECT_FLOAT_EQ (s.rightTrigger, 1.0f);
    EXPECT_EQ (s.buttons, PadButton::leftTrigger | PadButton::rightTrigger | PadButton::dpadLeft | PadButton::dpadUp);
}

TEST (FallbackReaders, SequenceXInputUserThenDirectInputAndRumbleToTheUserRead)
{
    BackendReset reset;
    std::vector<std::tuple<int, uint16_t, uint16_t>> sent;

    auto xinput = std::make_unique<FakeXInput> (&sent);
    // Slots 0 and 1 stay empty, so the search has to go past them.
    XInputRaw user2;
    user2.buttons = PadButton::south;
    xinput->users[2] = user2;
    auto* xinputPtr = xinput.get();
    setXInputBackendForTests (std::move (xinput));

    auto directInput = std::make_unique<FakeDirectInput>();
    directInput->present = true;
    // Button 1 also maps to south, so only the source field shows which backend answered.
    directInput->state.buttons[1] = 0x80;
    auto* directPtr = directInput.get();
    setDirectInputBackendForTests (std::move (directInput));

    PadState s;
    EXPECT_TRUE (pollFallbackPad (s));
    EXPECT_EQ (s.source, 1);
    EXPECT_EQ (s.buttons, (uint32_t) PadButton::south);
    EXPECT_EQ (xinputRememberedUser(), 2);

    // a pulse goes to user 2; a change below 0.01 sends nothing
    xinputPulseLevel.store (0.5f);
    xinputPulseUntil.store (qsPlatform::nowMs() + 60000.0);
    updateXInputRumble();
    ASSERT_EQ (sent.size(), 1u);
    // 0.5 * 65535 is 32767.5, cut to 32767; the right motor gets a weaker 25000.
    EXPECT_EQ (sent[0], std::make_tuple (2, (uint16_t) 32767, (uint16_t) 25000));
    xinputPulseLevel.store (0.505f);
    updateXInputRumble();
    EXPECT_EQ (sent.size(), 1u);
    // A deadline in the past must send one stop, even though the stored level is still 0.505.
    xinputPulseUntil.store (0.0);
    updateXInputRumble();
    ASSERT_EQ (sent.size(), 2u);
    EXPECT_EQ (sent[1], std::make_tuple (2, (uint16_t) 0, (uint16_t) 0));

    // no XInput pad: DirectInput answers
    xinputPtr->users.clear();
    EXPECT_TRUE (readXInputState (s));
    EXPECT_EQ (s.source, 2);
    EXPECT_EQ (s.buttons, (uint32_t) PadButton::south);

    // The fake still holds button 1 down, so an empty result shows that data from a failed read is
    // dropped.
    directPtr->present = false;
    EXPECT_FALSE (readXInputState (s));
    EXPECT_EQ (s, PadState {});
}
