#pragma once

#include <atomic>
#include <cstdint>
#include <type_traits>

/** One poll of one controller, the same layout whatever read it (the pad engine over SDL2, XInput or DirectInput).
    Copied by value; a default-constructed record is all zero (not connected). */
struct PadState
{
    bool connected = false;          // a controller was read in this poll; everything else is zero when false
    float leftX = 0.0f;              // -1 left .. +1 right
    float leftY = 0.0f;              // -1 down .. +1 up
    float rightX = 0.0f;
    float rightY = 0.0f;
    float leftTrigger = 0.0f;        // 0 released .. 1 fully pressed
    float rightTrigger = 0.0f;
    uint32_t buttons = 0;            // PadButton bits
    bool touchDown = false;
    float touchX = 0.0f;             // 0 left edge .. 1 right edge
    float touchY = 0.0f;             // 0 top edge .. 1 bottom edge
    bool motionValid = false;        // accelX..accelZ hold a fresh reading
    float accelX = 0.0f;             // in g
    float accelY = 0.0f;
    float accelZ = 0.0f;
    int32_t source = 0;              // 1 XInput, 2 DirectInput, 3 the pad engine over SDL2; 0 when not connected
};

static_assert (sizeof (PadState) == 64, "PadState is published as sixteen 32-bit words");
static_assert (std::is_trivially_copyable<PadState>::value, "PadState crosses threads as raw words");

inline void clearPadState (PadState& s) { s = {}; }

/** Field-by-field equality (padding bytes are not part of a reading). */
inline bool operator== (const PadState& a, const PadState& b) noexcept
{
    return a.connected == b.connected && a.leftX == b.leftX && a.leftY == b.leftY && a.rightX == b.rightX
        && a.rightY == b.rightY && a.leftTrigger == b.leftTrigger && a.rightTrigger == b.rightTrigger
        && a.buttons == b.buttons && a.touchDown == b.touchDown && a.touchX == b.touchX && a.touchY == b.touchY
        && a.motionValid == b.motionValid && a.accelX == b.accelX && a.accelY == b.accelY && a.accelZ == b.accelZ
        && a.source == b.source;
}

inline bool operator!= (const PadState& a, const PadState& b) noexcept { return ! (a == b); }

/** Button bits of PadState::buttons. Bits 0..15 are XInput's own values; bit i is also press counter i of the pad
    engine and entry i of PadButtonMap. Bit 11 is never set. */
namespace PadButton
{
    enum : uint32_t
    {
        dpadUp        = 0x00001,
        dpadDown      = 0x00002,
        dpadLeft      = 0x00004,
        dpadRight     = 0x00008,
        start         = 0x00010,  // start / options / plus
        back          = 0x00020,  // back / share / create / minus
        leftStick     = 0x00040,  // L3
        rightStick    = 0x00080,  // R3
        leftShoulder  = 0x00100,  // L1, LB
        rightShoulder = 0x00200,  // R1, RB
        guide         = 0x00400,  // guide / home / PS button
        south         = 0x01000,  // A, cross
        east          = 0x02000,  // B, circle
        west          = 0x04000,  // X, square
        north         = 0x08000,  // Y, triangle
        leftTrigger   = 0x10000,  // L2 as a button: DirectInput only
        rightTrigger  = 0x20000,  // R2 as a button: DirectInput only
        touchpad      = 0x40000   // touchpad click, or the misc / extra button standing in for it
    };

    /** Code that walks the button bits loops over exactly this many. */
    constexpr int count = 19;
}

/** The shaped sticks and triggers of one processor. The pad engine thread writes the first ten fields, the audio
    thread reads them once per block and the main view writes the settings fields, so every field is atomic. */
struct PadStickState
{
    std::atomic<float> leftX { 0.0f }, leftY { 0.0f };   // left stick, already turned by 45 degrees
    std::atomic<float> rightX { 0.0f }, rightY { 0.0f };
    std::atomic<int> leftPhase { 0 }, rightPhase { 0 };  // 0 idle, 1 moving, 2 just let go
    std::atomic<float> leftTrigger { 0.0f }, rightTrigger { 0.0f };
    std::atomic<int> leftTriggerPhase { 0 }, rightTriggerPhase { 0 };
    std::atomic<int> directMask { 0 };                    // bit 0 left stick, 1 right stick, 2 left trigger, 3 right trigger
    std::atomic<int> triggerRole[2] { { 0 }, { 0 } };     // 1 "perf_mix", 2 "mood_mix", 3 "mix", 0 nothing
    std::atomic<bool> stuckLeft { false }, stuckRight { true };
    std::atomic<float> deadZone { 0.16f };
};

/** Which maker's button names and glyphs a controller uses; stored and passed on as its int32 value. */
enum class PadFamily : int32_t
{
    none        = 0,   // no controller
    playStation = 1,
    xbox        = 2,
    nintendo    = 3,
    gameSir     = 4,
    other       = 5
};
