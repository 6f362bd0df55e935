/*
 * Reads a pad through XInput or, when no XInput slot answers, through DirectInput, and converts
 * both into the same PadState. pollFallbackPad drives it: read, update the rumble, then merge the
 * touchpad report if a pad was found. The backends, the last XInput slot and the last rumble level
 * sent live in one static object shared by these functions, so they belong on the message thread.
 */
#include "input/FallbackReaders.h"

#include <juce_core/juce_core.h>

#include <cmath>

#include "input/HidTouch.h"
#include "input/PulseState.h"
#include "input/platform/FallbackBackends.h"
#include "input/platform/PadPlatform.h"

namespace
{
    struct FallbackGlobals
    {
        std::unique_ptr<XInputBackend> xinput = qsPlatform::makeXInputBackend();
        std::unique_ptr<DirectInputBackend> directInput = qsPlatform::makeDirectInputBackend();
        int rememberedUser = -1;
        float lastSentLevel = 0.0f;

        ~FallbackGlobals()
        {
            if (directInput != nullptr)
                directInput->release();
        }
    };

    // message thread only
    FallbackGlobals& globals()
    {
        static FallbackGlobals g;
        return g;
    }

    float clampUnit (float v, float low) noexcept { return juce::jlimit (low, 1.0f, v); }

    // Indexed by DirectInput button number, so the order matters.
    constexpr uint32_t directInputButtonBits[14] {
        PadButton::west, PadButton::south, PadButton::east, PadButton::north,
        PadButton::leftShoulder, PadButton::rightShoulder, PadButton::leftTrigger, PadButton::rightTrigger,
        PadButton::back, PadButton::start, PadButton::leftStick, PadButton::rightStick,
        PadButton::guide, PadButton::touchpad
    };
}

PadState padStateFromXInput (const XInputRaw& raw) noexcept
{
    PadState s;
    s.connected = true;
    s.buttons = raw.buttons;
    // The clamp catches the lowest 16-bit value: -32768 / 32767 is slightly below -1.
    s.leftX = clampUnit (raw.leftX / 32767.0f, -1.0f);
    s.leftY = clampUnit (raw.leftY / 32767.0f, -1.0f);
    s.rightX = clampUnit (raw.rightX / 32767.0f, -1.0f);
    s.rightY = clampUnit (raw.rightY / 32767.0f, -1.0f);
    s.leftTrigger = raw.leftTrigger / 255.0f;
    s.rightTrigger = raw.rightTrigger / 255.0f;
    s.source = 1;
    return s;
}

uint32_t padBitForDirectInputButton (int i) noexcept
{
    return i >= 0 && i < 14 ? directInputButtonBits[i] : 0u;
}

uint32_t dpadBitsFromPov (uint32_t pov) noexcept
{
    // A low word of 0xFFFF means the hat is centred.
    if ((pov & 0xFFFFu) == 0xFFFFu)
        return 0;

    // The angle is in hundredths of a degree, so this gives 45-degree steps clockwise from up.
    // 13500 gives 3, which sets right and down; angles between steps round down.
    const uint32_t d = pov / 4500u;
    uint32_t bits = 0;
    if (d == 7 || d == 0 || d == 1) bits |= PadButton::dpadUp;
    if (d == 1 || d == 2 || d == 3) bits |= PadButton::dpadRight;
    if (d == 3 || d == 4 || d == 5) bits |= PadButton::dpadDown;
    if (d == 5 || d == 6 || d == 7) bits |= PadButton::dpadLeft;
    return bits;
}

PadState padStateFromDirectInput (const DIJoyRaw& raw) noexcept
{
    PadState s;
    s.connected = true;
    s.leftX = clampUnit ((float) raw.lX / 32767.0f, -1.0f);
    s.rightX = clampUnit ((float) raw.lZ / 32767.0f, -1.0f);
    // DirectInput's Y axes grow downwards, so they are negated to make up positive as in XInput.
    s.leftY = clampUnit (-((float) raw.lY / 32767.0f), -1.0f);
    s.rightY = clampUnit (-((float) raw.lRz / 32767.0f), -1.0f);
    // Maps -32768..32767 to 0..1, so a raw 0 reads as about half pressed.
    s.leftTrigger = clampUnit (((float) raw.lRx + 32768.0f) / 65535.0f, 0.0f);
    s.rightTrigger = clampUnit (((float) raw.lRy + 32768.0f) / 65535.0f, 0.0f);

    for (int i = 0; i < 14; ++i)
        if ((raw.buttons[i] & 0x80) != 0)
            s.buttons |= directInputButtonBits[i];

    s.buttons |= dpadBitsFromPov (raw.pov[0]);
    s.source = 2;
    return s;
}

bool readDirectInputPad (PadState& state)
{
    clearPadState (state);

    auto& g = globals();
    DIJoyRaw raw;
    if (g.directInput == nullptr || ! g.directInput->readFirstPad (raw))
        return false;

    state = padStateFromDirectInput (raw);
    return true;
}

bool readXInputState (PadState& state)
{
    clearPadState (state);

    auto& g = globals();
    if (g.xinput != nullptr)
    {
        // The lowest connected slot wins and is remembered, because the rumble has to go to the
        // same pad.
        for (int user = 0; user < 4; ++user)
        {
            XInputRaw raw;
            if (g.xinput->getState (user, raw))
            {
                state = padStateFromXInput (raw);
                g.rememberedUser = user;
                return true;
            }
        }
    }

    return readDirectInputPad (state);
}

void updateXInputRumble()
{
    auto& g = globals();
    if (g.xinput == nullptr || g.rememberedUser < 0)
        return;

    // An expired pulse counts as level 0, so the next poll sends the zeros that stop the motors.
    const float level = xinputPulseUntil.load() > qsPlatform::nowMs() ? xinputPulseLevel.load() : 0.0f;
    if (std::abs (level - g.lastSentLevel) < 0.01f)
        return;

    // Changes under 0.01 were skipped above to spare the driver. A level of 0.5 sends 32767 and
    // 25000.
    g.lastSentLevel = level;
    g.xinput->setState (g.rememberedUser, (uint16_t) (level * 65535.0f), (uint16_t) (level * 50000.0f));
}

bool pollFallbackPad (PadState& state)
{
    const bool read = readXInputState (state);
    // Runs even when no pad was read, so a pulse can still end.
    updateXInputRumble();
    if (read)
        mergeTouchpadReport (state);
    return read;
}

int xinputRememberedUser() noexcept
{
    return globals().rememberedUser;
}

void setXInputBackendForTests (std::unique_ptr<XInputBackend> backend)
{
    auto& g = globals();
    g.xinput = backend != nullptr ? std::move (backend) : qsPlatform::makeXInputBackend();
    // The slot and level describe the old backend; keeping them could suppress the first rumble on
    // the new one.
    g.rememberedUser = -1;
    g.lastSentLevel = 0.0f;
}

void setDirectInputBackendForTests (std::unique_ptr<DirectInputBackend> backend)
{
    auto& g = globals();
    // Released before the assignment destroys it, as in the destructor of FallbackGlobals.
    if (g.directInput != nullptr)
        g.directInput->release();
    g.directInput = backend != nullptr ? std::move (backend) : qsPlatform::makeDirectInputBackend();
}
