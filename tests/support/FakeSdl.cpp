/*
 * Stands in for the SDL library with a table of plain functions that read from and write to one
 * FakeSdlState. A test fills in the pads, results and event queue, passes the state to
 * makeFakeSdl, and hands the returned SdlApi to the code under test. Queries answer from the pad
 * behind the handle, while commands such as rumble, LED and effects are appended to lists for the
 * test to read. Each call of makeFakeSdl points all the functions at the new state, tables made
 * earlier included.
 */
#include "support/FakeSdl.h"

#include <cstdlib>
#include <cstring>

namespace
{
    // SDL's functions take no user pointer, so the state has to be reached through a global. It is
    // null until makeFakeSdl runs, and the state must outlive every call made through the table.
    FakeSdlState* current = nullptr;

    // A handle is the pad's index plus 1 cast to a pointer, so pad 0 gives 1 and not null, which
    // would mean a failed open. Handles are only decoded here, never dereferenced.
    int indexOf (const void* handle) { return (int) (reinterpret_cast<intptr_t> (handle) - 1); }
    FakeSdlPad& padOf (const void* handle) { return current->pads[(size_t) indexOf (handle)]; }
    SDL_GameController* controllerHandle (int i) { return reinterpret_cast<SDL_GameController*> ((intptr_t) i + 1); }

    // This serves both Init and InitSubSystem, so initSubSystemCalls lists the flags of both in
    // call order.
    int SDLCALL fakeInit (Uint32 flags) { current->initSubSystemCalls.push_back (flags); return current->initResult; }
    void SDLCALL fakeQuit() { ++current->quitCalls; }
    void SDLCALL fakeQuitSubSystem (Uint32 flags) { current->quitSubSystemCalls.push_back (flags); }
    Uint32 SDLCALL fakeWasInit (Uint32) { return current->wasInit; }

    SDL_bool SDLCALL fakeSetHint (const char* name, const char* value)
    {
        current->hints.emplace_back (name, value);
        return SDL_TRUE;
    }

    int SDLCALL fakeNumJoysticks() { return (int) current->pads.size(); }
    // The index is not checked against the list, so callers must stay below fakeNumJoysticks. A
    // detached pad keeps its place, and the indexes of the others do not move.
    SDL_bool SDLCALL fakeIsGameController (int i) { return current->pads[(size_t) i].attached ? SDL_TRUE : SDL_FALSE; }

    SDL_GameController* SDLCALL fakeOpen (int i)
    {
        // A refused open is not counted in opens, which can therefore be compared with closes.
        if (! current->pads[(size_t) i].attached)
            return nullptr;
        ++current->opens;
        return controllerHandle (i);
    }

    void SDLCALL fakeClose (SDL_GameController*) { ++current->closes; }
    // The flag is read at each call, so a test can unplug a pad that is already open by changing
    // its state.
    SDL_bool SDLCALL fakeGetAttached (SDL_GameController* c) { return padOf (c).attached ? SDL_TRUE : SDL_FALSE; }
    void SDLCALL fakeUpdate() {}
    Sint16 SDLCALL fakeGetAxis (SDL_GameController* c, SDL_GameControllerAxis a) { return padOf (c).axes[a]; }
    Uint8 SDLCALL fakeGetButton (SDL_GameController* c, SDL_GameControllerButton b) { return padOf (c).buttons[b]; }
    int SDLCALL fakeJoystickEventState (int) { ++current->joystickEventStateCalls; return 0; }
    int SDLCALL fakeControllerEventState (int) { ++current->controllerEventStateCalls; return 0; }

    // The pointer belongs to the pad's string and is valid only until the test changes the name or
    // the list of pads.
    const char* SDLCALL fakeName (SDL_GameController* c) { return padOf (c).name.c_str(); }

    int SDLCALL fakeRumble (SDL_GameController*, Uint16 low, Uint16 high, Uint32 ms)
    {
        // Every command is stored twice, as a pair without the duration and as a full record, and
        // neither says which pad it was for.
        current->rumbleSent.emplace_back (low, high);
        current->rumbleCommands.push_back ({ low, high, ms });
        return 0;
    }

    int SDLCALL fakeRumbleTriggers (SDL_GameController*, Uint16 left, Uint16 right, Uint32 ms)
    {
        current->triggerCommands.push_back ({ left, right, ms });
        return 0;
    }

    int SDLCALL fakeSendEffect (SDL_GameController*, const void* data, int size)
    {
        const auto* bytes = static_cast<const Uint8*> (data);
        // The bytes are copied because the caller's buffer need not outlive the call.
        current->effectsSent.emplace_back (bytes, bytes + size);
        return 0;
    }

    int SDLCALL fakeSetLed (SDL_GameController*, Uint8 r, Uint8 g, Uint8 b)
    {
        // Red goes into the highest of the three bytes: 0x12, 0x34 and 0x56 are stored as
        // 0x123456.
        current->ledSent.push_back (((Uint32) r << 16) | ((Uint32) g << 8) | b);
        return 0;
    }

    SDL_bool SDLCALL fakeHasLed (SDL_GameController* c) { return padOf (c).hasLed ? SDL_TRUE : SDL_FALSE; }
    int SDLCALL fakeNumTouchpads (SDL_GameController* c) { return padOf (c).touchpads; }

    int SDLCALL fakeFinger (SDL_GameController* c, int touchpad, int finger, Uint8* state, float* x, float* y, float* pressure)
    {
        auto& p = padOf (c);
        // Only finger 0 exists. On failure the outputs are left as they were, so the caller must
        // look at the result first.
        if (touchpad >= p.touchpads || finger != 0)
            return -1;
        *state = p.fingerState;
        *x = p.fingerX;
        *y = p.fingerY;
        *pressure = p.fingerState != 0 ? 1.0f : 0.0f;
        return 0;
    }

    SDL_bool SDLCALL fakeHasSensor (SDL_GameController* c, SDL_SensorType t)
    {
        return t == SDL_SENSOR_ACCEL && padOf (c).hasAccel ? SDL_TRUE : SDL_FALSE;
    }

    int SDLCALL fakeSetSensorEnabled (SDL_GameController* c, SDL_SensorType t, SDL_bool)
    {
        // Nothing is remembered here: fakeSensorData delivers values whether or not the sensor was
        // enabled.
        return t == SDL_SENSOR_ACCEL && padOf (c).hasAccel ? 0 : -1;
    }

    int SDLCALL fakeSensorData (SDL_GameController* c, SDL_SensorType t, float* data, int n)
    {
        auto& p = padOf (c);
        // Exactly three floats must be asked for; any other count fails without touching the
        // buffer.
        if (t != SDL_SENSOR_ACCEL || ! p.hasAccel || n != 3)
            return -1;
        std::memcpy (data, p.accel, sizeof (p.accel));
        return 0;
    }

    SDL_GameControllerType SDLCALL fakeType (SDL_GameController* c) { return (SDL_GameControllerType) padOf (c).type; }
    Uint16 SDLCALL fakeVendor (SDL_GameController* c) { return (Uint16) padOf (c).vendor; }
    // The joystick handle is the controller's pointer under another type, which is why padOf works
    // for the joystick functions too.
    SDL_Joystick* SDLCALL fakeGetJoystick (SDL_GameController* c) { return reinterpret_cast<SDL_Joystick*> (c); }
    SDL_JoystickPowerLevel SDLCALL fakePower (SDL_Joystick* j) { return (SDL_JoystickPowerLevel) padOf (j).powerLevel; }

    const char* SDLCALL fakePath (SDL_GameController* c)
    {
        auto& p = padOf (c);
        // An empty path is reported as null, so a test can play a pad without a path.
        return p.path.empty() ? nullptr : p.path.c_str();
    }

    int SDLCALL fakePeep (SDL_Event* events, int n, SDL_eventaction, Uint32, Uint32)
    {
        ++current->peepCalls;
        // With 3 events queued and room for 8, 3 are copied and removed. The action and the type
        // range are ignored, so even a peek takes events off the queue.
        const int got = std::min (n, (int) current->queue.size());
        for (int i = 0; i < got; ++i)
            events[i] = current->queue[(size_t) i];
        current->queue.erase (current->queue.begin(), current->queue.begin() + got);
        return got;
    }

    SDL_bool SDLCALL fakeHasButton (SDL_GameController* c, SDL_GameControllerButton b)
    {
        return b == SDL_CONTROLLER_BUTTON_MISC1 && padOf (c).hasMisc ? SDL_TRUE : SDL_FALSE;
    }

    char* SDLCALL fakeMapping (SDL_GameController* c)
    {
        auto& p = padOf (c);
        // The caller owns this copy and must release it through the table's free. strdup uses
        // malloc, which matches the std::free in fakeFree.
        return p.mapping.empty() ? nullptr : strdup (p.mapping.c_str());
    }

    void SDLCALL fakeFree (void* p) { std::free (p); }
    int SDLCALL fakeNumButtons (SDL_Joystick* j) { return (int) padOf (j).rawButtons.size(); }

    Uint8 SDLCALL fakeJoystickButton (SDL_Joystick* j, int b)
    {
        auto& raw = padOf (j).rawButtons;
        // Unlike the pad index, the button number is checked: one outside the list reads as not
        // pressed.
        return b >= 0 && b < (int) raw.size() ? raw[(size_t) b] : 0;
    }

    const char* SDLCALL fakeError() { return ""; }
    // The thread's id is stored so a test can tell which thread cleaned up, not only that one did.
    void SDLCALL fakeTlsCleanup() { current->tlsCleanups.push_back (std::this_thread::get_id()); }
}

// The table holds bare function pointers and no reference to the state, so copies of it can be
// passed around freely.
SdlApi makeFakeSdl (FakeSdlState& state)
{
    current = &state;

    SdlApi api;
    api.Init = fakeInit;
    api.Quit = fakeQuit;
    api.InitSubSystem = fakeInit;
    api.QuitSubSystem = fakeQuitSubSystem;
    api.WasInit = fakeWasInit;
    api.SetHint = fakeSetHint;
    api.NumJoysticks = fakeNumJoysticks;
    api.IsGameController = fakeIsGameController;
    api.GameControllerOpen = fakeOpen;
    api.GameControllerClose = fakeClose;
    api.GameControllerGetAttached = fakeGetAttached;
    api.GameControllerUpdate = fakeUpdate;
    api.GameControllerGetAxis = fakeGetAxis;
    api.GameControllerGetButton = fakeGetButton;
    api.JoystickEventState = fakeJoystickEventState;
    api.GameControllerName = fakeName;
    api.GameControllerRumble = fakeRumble;
    api.GameControllerRumbleTriggers = fakeRumbleTriggers;
    api.GameControllerSendEffect = fakeSendEffect;
    api.GameControllerSetLED = fakeSetLed;
    api.GameControllerHasLED = fakeHasLed;
    api.GameControllerGetNumTouchpads = fakeNumTouchpads;
    api.GameControllerGetTouchpadFinger = fakeFinger;
    api.GameControllerHasSensor = fakeHasSensor;
    api.GameControllerSetSensorEnabled = fakeSetSensorEnabled;
    api.GameControllerGetSensorData = fakeSensorData;
    api.GameControllerGetType = fakeType;
    api.GameControllerGetJoystick = fakeGetJoystick;
    api.JoystickCurrentPowerLevel = fakePower;
    api.GameControllerPath = fakePath;
    api.PeepEvents = fakePeep;
    api.GameControllerEventState = fakeControllerEventState;
    api.GameControllerGetVendor = fakeVendor;
    api.GameControllerHasButton = fakeHasButton;
    api.GameControllerMapping = fakeMapping;
    api.free = fakeFree;
    api.JoystickNumButtons = fakeNumButtons;
    api.JoystickGetButton = fakeJoystickButton;
    api.GetError = fakeError;
    api.TLSCleanup = fakeTlsCleanup;
    return api;
}

SDL_Event fakeButtonDownEvent (int sdlButton)
{
    // The event starts zeroed, so the fields not set here, such as the joystick id, are 0.
    SDL_Event e {};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = (Uint8) sdlButton;
    e.cbutton.state = SDL_PRESSED;
    return e;
}
