/*
 * Attaches a virtual game controller to SDL, feeds it input and records the commands SDL sends
 * back. The callbacks receive this object as user data and append to log, so it must stay at the
 * same address while attached. If attaching fails, joystick stays null and setAxis, setButton and
 * detach do nothing.
 */
#include "support/VirtualPad.h"

#include <SDL2/SDL.h>

#include <cstdlib>

void VirtualPad::useHeadlessDrivers()
{
    // The 0 keeps a value that is already set. SDL reads these when a subsystem starts, so a later
    // call does not change a running driver.
    setenv ("SDL_VIDEODRIVER", "dummy", 0);
    setenv ("SDL_AUDIODRIVER", "dummy", 0);
}

VirtualPad::VirtualPad (VirtualPadSpec s, std::function<double()> c)
    : spec (std::move (s)), clock (std::move (c))
{
    useHeadlessDrivers();

    SDL_VirtualJoystickDesc desc;
    SDL_zero (desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.vendor_id = spec.vendor;
    desc.product_id = spec.product;
    desc.name = spec.name.c_str();
    desc.userdata = this;
    desc.Rumble = spec.withRumble ? onRumble : nullptr;
    desc.RumbleTriggers = spec.withRumble ? onRumbleTriggers : nullptr;
    desc.SetLED = spec.withLed ? onLed : nullptr;
    desc.SendEffect = onEffect;

    const int index = SDL_JoystickAttachVirtualEx (&desc);
    if (index < 0)
        return;

    // Device indices shift as controllers come and go; the instance id does not, so detach()
    // searches by it.
    instance = SDL_JoystickGetDeviceInstanceID (index);
    joystick = SDL_JoystickOpen (index);
}

VirtualPad::~VirtualPad()
{
    detach();
}

void VirtualPad::setAxis (int axis, Sint16 value)
{
    // SDL applies virtual input at its next joystick update, so a press and release between two
    // updates would go unseen; pushButtonEvent queues an event instead.
    if (joystick != nullptr)
        SDL_JoystickSetVirtualAxis (joystick, axis, value);
}

void VirtualPad::setButton (int button, bool down)
{
    if (joystick != nullptr)
        SDL_JoystickSetVirtualButton (joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualPad::pushButtonEvent (int sdlButton)
{
    SDL_Event e;
    SDL_zero (e);
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.which = instance;
    e.cbutton.button = (Uint8) sdlButton;
    e.cbutton.state = SDL_PRESSED;
    SDL_PushEvent (&e);
}

void VirtualPad::detach()
{
    // Makes a second call harmless, such as the destructor's after an explicit detach.
    if (joystick == nullptr)
        return;

    SDL_JoystickClose (joystick);
    joystick = nullptr;

    for (int i = 0; i < SDL_NumJoysticks(); ++i)
    {
        if (SDL_JoystickGetDeviceInstanceID (i) == instance)
        {
            SDL_JoystickDetachVirtual (i);
            break;
        }
    }
}

int SDLCALL VirtualPad::onRumble (void* user, Uint16 low, Uint16 high)
{
    auto* self = static_cast<VirtualPad*> (user);
    self->log.push_back ({ PadCommand::rumble, low, high, 0, {}, self->now() });
    // Zero tells SDL that the command succeeded.
    return 0;
}

int SDLCALL VirtualPad::onRumbleTriggers (void* user, Uint16 left, Uint16 right)
{
    auto* self = static_cast<VirtualPad*> (user);
    self->log.push_back ({ PadCommand::rumbleTriggers, left, right, 0, {}, self->now() });
    return 0;
}

int SDLCALL VirtualPad::onLed (void* user, Uint8 r, Uint8 g, Uint8 b)
{
    auto* self = static_cast<VirtualPad*> (user);
    self->log.push_back ({ PadCommand::led, r, g, b, {}, self->now() });
    return 0;
}

int SDLCALL VirtualPad::onEffect (void* user, const void* data, int size)
{
    auto* self = static_cast<VirtualPad*> (user);
    const auto* bytes = static_cast<const Uint8*> (data);
    // The bytes are copied because the buffer belongs to the caller.
    self->log.push_back ({ PadCommand::effect, 0, 0, 0, std::vector<Uint8> (bytes, bytes + size), self->now() });
    return 0;
}
