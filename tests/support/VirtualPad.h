#pragma once

#include <functional>
#include <string>
#include <vector>

#include <SDL2/SDL_joystick.h>

/** Which controller an SDL virtual joystick pretends to be. */
struct VirtualPadSpec
{
    Uint16 vendor = 0;
    Uint16 product = 0;
    std::string name;
    bool withLed = true;       // SDL reports a light only when the pad takes SetLED
    bool withRumble = true;    // and rumble only when it takes Rumble
};

/** One command a virtual pad received from SDL. */
struct PadCommand
{
    enum Kind { rumble, rumbleTriggers, led, effect } kind;
    Uint16 a = 0, b = 0;                 // motors, or red/green for the light
    Uint8 blue = 0;
    std::vector<Uint8> bytes;            // effect data
    double timeMs = 0.0;
};

/** An SDL virtual game controller (6 axes, 21 buttons) in the process's real SDL, which the pad engine binds
    through dlopen as the same library instance. Attach it after the engine has started SDL. */
class VirtualPad
{
public:
    explicit VirtualPad (VirtualPadSpec spec, std::function<double()> clock = {});
    ~VirtualPad();

    bool isAttached() const noexcept { return joystick != nullptr; }
    void setAxis (int axis, Sint16 value);
    void setButton (int button, bool down);
    /** Queues a controller-button-down event (a press shorter than one pass). */
    void pushButtonEvent (int sdlButton);
    void detach();

    std::vector<PadCommand> log;

    /** Makes SDL headless for tests (dummy video driver); called by the constructor. */
    static void useHeadlessDrivers();

private:
    static int SDLCALL onRumble (void*, Uint16, Uint16);
    static int SDLCALL onRumbleTriggers (void*, Uint16, Uint16);
    static int SDLCALL onLed (void*, Uint8, Uint8, Uint8);
    static int SDLCALL onEffect (void*, const void*, int);
    double now() const { return clock ? clock() : 0.0; }

    VirtualPadSpec spec;
    std::function<double()> clock;
    SDL_JoystickID instance = -1;
    SDL_Joystick* joystick = nullptr;
};
