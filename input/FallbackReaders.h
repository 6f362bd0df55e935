#pragma once

#include <cstdint>
#include <memory>

#include "input/PadState.h"

// The readers the main view uses when the pad engine does not run: XInput first, then DirectInput. The device
// calls sit behind two small backends; on Linux both answer "no device" and SDL2 is the live pad source.

/** One XInput gamepad reading as the system gives it. */
struct XInputRaw
{
    uint16_t buttons = 0;
    uint8_t leftTrigger = 0, rightTrigger = 0;
    int16_t leftX = 0, leftY = 0, rightX = 0, rightY = 0;
};

/** The extended DirectInput joystick state (the 272-byte record). */
struct DIJoyRaw
{
    int32_t lX = 0, lY = 0, lZ = 0, lRx = 0, lRy = 0, lRz = 0;
    int32_t slider[2] {};
    uint32_t pov[4] { 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu };
    uint8_t buttons[128] {};
    int32_t rest[24] {};   // velocities, accelerations and forces: not read
};

static_assert (sizeof (DIJoyRaw) == 272, "the extended DirectInput joystick state");

/** A reading of XInput: the button word unchanged, thumbs / 32767, triggers / 255, source 1. */
PadState padStateFromXInput (const XInputRaw&) noexcept;

/** A reading of DirectInput: the button table, the hat and the axes (Y turned so that up is positive), source 2. */
PadState padStateFromDirectInput (const DIJoyRaw&) noexcept;

/** The d-pad bits of a point-of-view value (hundredths of a degree; low word 0xFFFF = centred). */
uint32_t dpadBitsFromPov (uint32_t pov) noexcept;

/** The PadState bit of DirectInput button i, 0 for buttons that are not read. */
uint32_t padBitForDirectInputButton (int i) noexcept;

class XInputBackend
{
public:
    virtual ~XInputBackend() = default;
    virtual bool getState (int user, XInputRaw&) = 0;
    virtual bool setState (int user, uint16_t leftMotor, uint16_t rightMotor) = 0;
};

class DirectInputBackend
{
public:
    virtual ~DirectInputBackend() = default;
    /** The first attached game controller's state; false when there is none (or it stopped answering). */
    virtual bool readFirstPad (DIJoyRaw&) = 0;
    virtual void release() = 0;
};

/** XInput users 0..3, then DirectInput; false (and a zeroed state) when no pad answers. */
bool readXInputState (PadState&);
bool readDirectInputPad (PadState&);

/** Sends the running pulse to the XInput pad last read (nothing when none was, or the change is below 0.01). */
void updateXInputRumble();

/** readXInputState, updateXInputRumble, then the touchpad merge when a pad was read. */
bool pollFallbackPad (PadState&);

/** The XInput user index of the last pad read, -1 before any. */
int xinputRememberedUser() noexcept;

/** Tests replace the backends (null: back to the platform's own) and reset the remembered user. */
void setXInputBackendForTests (std::unique_ptr<XInputBackend>);
void setDirectInputBackendForTests (std::unique_ptr<DirectInputBackend>);
