/*
 * Polls one game controller through SDL and shares it among several clients. Registering a client
 * loads SDL and may start the thread, whose passes update SDL, count presses, find or drop the
 * pad, publish its state, shape the owner's sticks and drive motors and light. The lock guards the
 * client list, the source and sink maps and the controller name; other values cross threads as
 * atomics or through the published state. The pad handle and the pass bookkeeping are plain
 * fields, so passes must not overlap. Initialisation must come before passes, and shutdown after
 * the last one.
 */
#include "input/PadEngine.h"

#include "input/platform/FineTimer.h"
#include "input/platform/SdlApi.h"

#include "input/HapticAnalyzer.h"
#include "input/RumbleOutput.h"

namespace
{
    constexpr Uint32 padSubsystems = 0x2200;   // SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER (declared in SDL.h)
    constexpr double standardGravity = 9.80665;
    // With the 1 ms wait after each pass, a missing pad is looked for at most about ten times a
    // second.
    constexpr int scanEveryPasses = 100;
    // Below 255, so a uint8_t counter that nobody empties stops here and does not wrap to 0.
    constexpr uint8_t counterLimit = 250;
    constexpr double ledIntervalMs = 33.0;

    struct ButtonBit { SDL_GameControllerButton button; uint32_t bit; };

    // Used for the polled state in readPad. Event mode goes through counterForSdlButton, so a
    // change to a button's bit has to be matched in the table there.
    constexpr ButtonBit buttonBits[] {
        { SDL_CONTROLLER_BUTTON_A, PadButton::south },
        { SDL_CONTROLLER_BUTTON_B, PadButton::east },
        { SDL_CONTROLLER_BUTTON_X, PadButton::west },
        { SDL_CONTROLLER_BUTTON_Y, PadButton::north },
        { SDL_CONTROLLER_BUTTON_BACK, PadButton::back },
        { SDL_CONTROLLER_BUTTON_GUIDE, PadButton::guide },
        { SDL_CONTROLLER_BUTTON_START, PadButton::start },
        { SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::leftStick },
        { SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::rightStick },
        { SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::leftShoulder },
        { SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::rightShoulder },
        { SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::dpadUp },
        { SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::dpadDown },
        { SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::dpadLeft },
        { SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::dpadRight },
        { SDL_CONTROLLER_BUTTON_TOUCHPAD, PadButton::touchpad },
    };

    float clampAxis (float v, float low) noexcept { return juce::jlimit (low, 1.0f, v); }
}

QSPadEngine::QSPadEngine (PadEngineConfig c)
    : juce::Thread ("GLIMMERKNOLL pad engine"), config (std::move (c)),
      sdlTable (std::make_unique<SdlApi>()), sdl (*sdlTable)
{
    // Empty hooks get the platform's functions, so the rest of the class calls bind, clock and
    // getEnv without checking them.
    if (! config.bind)
        config.bind = [] { return qsPlatform::bindSdl (qsPlatform::moduleFolder()); };
    if (! config.clock)
        config.clock = [] { return qsPlatform::nowMs(); };
    if (! config.getEnv)
        config.getEnv = [] (const char* name) { return qsPlatform::getEnv (name); };
}

QSPadEngine::~QSPadEngine()
{
    if (isThreadRunning())
    {
        signalThreadShouldExit();
        notify();
        // SDL's start-up cannot be interrupted, and a thread killed inside it takes the whole process down: wait.
        stopThread (-1);
    }
    else if (running.load())
    {
        shutdownOnCallerThread();
    }
}

QSPadEngine& QSPadEngine::getInstance()
{
    static QSPadEngine engine;
    return engine;
}

double QSPadEngine::now() const
{
    return config.clock();
}

//==============================================================================
int QSPadEngine::registerPadClient()
{
    int id = 0;
    {
        const juce::ScopedLock sl (lock);
        id = clients.add();
        // activeClient repeats clients.active() and is stored after each change to the clients,
        // because the stick and rumble code take the owner from it.
        activeClient.store (clients.active());
    }

    // Done after the lock is released, since the new thread takes the same lock. If SDL cannot be
    // bound no thread starts, and a later registration tries again.
    if (config.startThread && ! isThreadRunning() && loadSdl())
        startThread (juce::Thread::Priority::high);

    return id;
}

void QSPadEngine::unregisterPadClient (int id)
{
    bool nobodyLeft = false;
    {
        const juce::ScopedLock sl (lock);
        clients.remove (id);
        activeClient.store (clients.active());
        hapticSources.erase (id);
        // a view that forgot to pass null must not leave the engine writing into a processor that is gone
        stickSinks.erase (id);
        nobodyLeft = clients.size() == 0;
    }

    // The decision is made under the lock but the stop happens outside it. A pass needs the lock
    // to shape the sticks, so waiting for the thread while holding it would never end.
    if (nobodyLeft && isThreadRunning())
    {
        signalThreadShouldExit();
        notify();
        stopThread (-1);
    }
}

void QSPadEngine::setPadClientWantsPad (int id, bool wants)
{
    const juce::ScopedLock sl (lock);
    // A change of owner empties the press counters, so the new owner does not receive presses made
    // for the old one.
    if (clients.setWants (id, wants))
        clearPressCounters();
    activeClient.store (clients.active());
}

void QSPadEngine::claimPad (int id, bool fromClick)
{
    const juce::ScopedLock sl (lock);
    if (clients.claim (id, fromClick))
        clearPressCounters();
    activeClient.store (clients.active());
}

int QSPadEngine::getNumClients() const
{
    const juce::ScopedLock sl (lock);
    return clients.size();
}

// The analyser is not owned. The engine uses the pointer with the lock held, so once a call with
// null returns it is no longer touched and may be destroyed.
void QSPadEngine::setHapticSource (int id, qsHaptic::Analyzer* analyser)
{
    const juce::ScopedLock sl (lock);
    if (analyser != nullptr)
        hapticSources[id] = analyser;
    else
        hapticSources.erase (id);
}

// The same contract as for the haptic source: pass null, or unregister the client, before the sink
// goes away.
void QSPadEngine::setStickSink (int id, PadStickState* sink)
{
    const juce::ScopedLock sl (lock);
    if (sink != nullptr)
        stickSinks[id] = sink;
    else
        stickSinks.erase (id);
}

//==============================================================================
void QSPadEngine::publishState (const PadState& s) noexcept
{
    published.publish (s);
}

void QSPadEngine::readState (PadState& out) const noexcept
{
    published.read (out);
}

int QSPadEngine::takePressCount (int bit) noexcept
{
    if (bit < 0 || bit >= PadButton::count)
        return 0;

    // Reading and emptying are one atomic step, so a press counted at the same moment is either
    // returned now or kept for the next call.
    return pressCounts[(size_t) bit].exchange (0);
}

void QSPadEngine::bumpCounter (int index) noexcept
{
    auto& counter = pressCounts[(size_t) index];
    auto value = counter.load();
    // A failed exchange reloads value, so the limit is tested again against what another thread
    // stored. At 250 the counter stands still while totalPresses goes on counting.
    while (value < counterLimit && ! counter.compare_exchange_weak (value, (uint8_t) (value + 1)))
    {
    }
    totalPresses.fetch_add (1);
}

void QSPadEngine::clearPressCounters() noexcept
{
    for (auto& c : pressCounts)
        c.store (0);
}

void QSPadEngine::countPolledPresses (uint32_t buttons) noexcept
{
    // Keeps the bits that are set now and were clear in the last pass: 0b0101 followed by 0b0110
    // leaves 0b0010, so bit 1 alone is counted and held buttons are not counted again.
    const uint32_t newPresses = buttons & ~previousButtons;

    for (int i = 0; i < PadButton::count; ++i)
        if ((newPresses & (1u << i)) != 0)
            bumpCounter (i);
}

//==============================================================================
juce::String QSPadEngine::padDisplayName() const
{
    // Copied under the lock because openPad assigns the name on the engine's thread.
    juce::String name;
    {
        const juce::ScopedLock sl (lock);
        name = controllerName;
    }
    return displayNameFor (name);
}

juce::String QSPadEngine::displayNameFor (const juce::String& name)
{
    static const char* const brandWords[] { "PS1", "PS2", "PS3", "PS4", "PS5", "PLAYSTATION", "DUALSHOCK",
                                            "DUALSENSE", "SONY", "XBOX", "MICROSOFT", "NINTENDO", "SWITCH",
                                            "JOY-CON", "WII" };
    // The search is case-sensitive, so the name is raised to upper case to match the list. "Arcade
    // Pad" comes back as "ARCADE PAD", while a name containing a listed word anywhere becomes
    // "CONTROLLER".
    const auto upper = name.toUpperCase();

    if (upper.isEmpty())
        return "CONTROLLER";

    for (auto* word : brandWords)
        if (upper.contains (word))
            return "CONTROLLER";

    return upper;
}

PadFamily QSPadEngine::familyFor (int type, int vendorId, const juce::String& name)
{
    // Tested before the type, so a pad with this vendor id or name keeps its family even when SDL
    // reports it as type 1 or 4.
    if (vendorId == 0x3537 || name.containsIgnoreCase ("gamesir"))
        return PadFamily::gameSir;

    switch (type)
    {
        case 3: case 4: case 7:           return PadFamily::playStation;
        case 1: case 2: case 8: case 10:  return PadFamily::xbox;
        case 5: case 11: case 12: case 13: return PadFamily::nintendo;
        default:                          return PadFamily::other;
    }
}

// Finds the joystick buttons that an SDL mapping leaves out. For "a:b0,b:b1,leftx:a0" and 4
// buttons, the named bits are 0b0011 and the present ones 0b1111, so the result is 0b1100.
uint64_t QSPadEngine::unmappedButtonMaskFor (const char* mappingText, int numButtons)
{
    const int n = std::min (numButtons, 64);
    if (mappingText == nullptr || n <= 0)
        return 0;

    uint64_t named = 0;

    for (auto& entry : juce::StringArray::fromTokens (juce::String::fromUTF8 (mappingText), ",", {}))
    {
        if (! entry.containsChar (':'))
            continue;

        const auto target = entry.fromFirstOccurrenceOf (":", false, false);
        // Axis targets such as a0 and hat targets such as h0.1 name no button and are passed over.
        if (target.length() < 2 || target[0] != 'b')
            continue;

        const auto digits = target.substring (1);
        if (! digits.containsOnly ("0123456789") || digits.length() > 3)
            continue;

        const int k = digits.getIntValue();
        if (k < 64)
            named |= uint64_t (1) << k;
    }

    // Shifting a 64-bit value by 64 is undefined, so a full set of 64 buttons gets its mask
    // directly.
    const uint64_t present = n >= 64 ? ~uint64_t (0) : ((uint64_t (1) << n) - 1);
    return present & ~named;
}

int QSPadEngine::counterForSdlButton (int sdlButton) noexcept
{
    // Indexed by SDL's button number and holding the counter index: button 0 counts in 12 and
    // button 20 in 18. A value of -1 marks a button without a counter, as does a number outside
    // the table.
    static constexpr int table[21] { 12, 13, 14, 15, 5, 10, 4, 6, 7, 8, 9, 0, 1, 2, 3, -1, -1, -1, -1, -1, 18 };
    return sdlButton >= 0 && sdlButton < 21 ? table[sdlButton] : -1;
}

//==============================================================================
bool QSPadEngine::loadSdl()
{
    // The binding outlives a shutdown, so a restarted thread uses the same function table.
    if (sdlBound.load())
        return true;

    // Bound into a local first: when a required function is absent, the member table stays as it
    // was and sdlBound remains false.
    auto api = config.bind();
    if (! api.requiredBound())
        return false;

    sdl = api;
    sdlBound.store (true);
    return true;
}

bool QSPadEngine::initOnCallerThread()
{
    if (running.load())
        return true;

    if (! loadSdl())
        return false;

    // A host (or another copy of this plug-in) that already runs SDL keeps its hints, its event state and its
    // event queue: the engine then only polls.
    const bool shared = sdl.WasInit (0) != 0;
    sharedSdl.store (shared);

    // Hints are set before the subsystems start because SDL's joystick drivers consult them while
    // starting.
    if (! shared)
    {
        sdl.SetHint (SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        sdl.SetHint (SDL_HINT_JOYSTICK_HIDAPI_PS4_RUMBLE, "1");
        sdl.SetHint (SDL_HINT_JOYSTICK_HIDAPI_PS5_RUMBLE, "1");
        sdl.SetHint (SDL_HINT_XINPUT_ENABLED, "1");
        sdl.SetHint (SDL_HINT_JOYSTICK_RAWINPUT, "0");
    }

    if (sdl.InitSubSystem (padSubsystems) != 0)
    {
        // Clearing the flag makes the next attempt bind the library afresh.
        sdlBound.store (false);
        return false;
    }

    // Events are used when the engine started SDL itself, PeepEvents could be bound and
    // QS_PAD_NOEVENTS is empty. Otherwise presses are found by comparing the buttons of successive
    // passes.
    const bool events = ! shared && sdl.PeepEvents != nullptr && config.getEnv ("QS_PAD_NOEVENTS").isEmpty();
    eventMode.store (events);

    if (! shared)
    {
        sdl.JoystickEventState (events ? SDL_ENABLE : SDL_IGNORE);
        if (events && sdl.GameControllerEventState != nullptr)
            sdl.GameControllerEventState (SDL_ENABLE);
    }

    passCount = 0;
    // A negative start tells the first pass to open the measuring window at its own time.
    windowStart = -1.0;
    passesInWindow = changesInWindow = 0;
    previousButtons = 0;
    previousReading = {};
    running.store (true);
    return true;
}

void QSPadEngine::shutdownOnCallerThread()
{
    if (! running.load())
        return;

    // The motors are stopped while the handle is still open, and the handle is closed before its
    // subsystem quits.
    if (pad != nullptr)
    {
        if (sdl.GameControllerRumble != nullptr)
            sdl.GameControllerRumble (pad, 0, 0, 0);
        closePad();
    }

    // Readers and the owner's sink get a neutral state, so no button or stick stays held after the
    // engine stops.
    const PadState zero;
    publishState (zero);
    shapeSticks (zero, now());

    running.store (false);
    sdl.QuitSubSystem (padSubsystems);
}

void QSPadEngine::run()
{
    // On failure the thread simply ends, so the next registration finds it not running and can
    // start it again.
    if (! initOnCallerThread())
        return;

    {
        const qsPlatform::FineTimer fineTimer;

        while (! threadShouldExit())
        {
            runPass (now());
            // The pause also ends early on notify, which is called when the thread is asked to
            // exit.
            wait (1);
        }
    }

    shutdownOnCallerThread();
}

void QSPadEngine::runPass (double nowMs)
{
    if (! running.load())
        return;

    if (windowStart < 0.0)
        windowStart = nowMs;

    // Comes first because the axis, button and attachment calls below read the state that this
    // refreshes.
    sdl.GameControllerUpdate();

    if (eventMode.load())
        drainEvents();

    // An unplugged pad is replaced by a neutral state at once, so nothing held at that moment
    // remains pressed for the readers.
    if (pad != nullptr && ! sdl.GameControllerGetAttached (pad))
    {
        closePad();
        const PadState zero;
        previousReading = zero;
        publishState (zero);
        shapeSticks (zero, nowMs);
    }

    ++passCount;
    ++passesInWindow;

    // Searching happens only without a pad. The first controller that opens is taken, and one that
    // fails to open lets the loop go on to the next index.
    if (pad == nullptr && passCount % scanEveryPasses == 0)
    {
        const int count = sdl.NumJoysticks();
        for (int i = 0; i < count; ++i)
        {
            if (! sdl.IsGameController (i))
                continue;

            if (auto* opened = sdl.GameControllerOpen (i))
            {
                openPad (opened);
                break;
            }
        }
    }

    if (pad != nullptr)
    {
        PadState reading;
        readPad (reading);

        if (reading != previousReading)
            ++changesInWindow;
        previousReading = reading;

        // In event mode drainEvents has already counted the presses, and counting here too would
        // double them. Polling misses a press that starts and ends between two passes.
        if (! eventMode.load())
            countPolledPresses (reading.buttons);
        // Updated after the counting, which needs the buttons of the previous pass.
        previousButtons = reading.buttons;

        publishState (reading);
        shapeSticks (reading, nowMs);
        driveRumble (nowMs);
        updateLed (nowMs);
    }

    // The rates are plain counts over a window of at least 1000 ms: 940 passes in it give a poll
    // rate of 940.
    if (nowMs - windowStart >= 1000.0)
    {
        pollRate.store (passesInWindow);
        changeRate.store (changesInWindow);
        passesInWindow = changesInWindow = 0;
        windowStart = nowMs;
    }
}

void QSPadEngine::drainEvents()
{
    SDL_Event events[32];

    // At most 64 batches of 32, so 2048 events a pass, which keeps a flood of events from holding
    // up the reading of the pad. The call removes events of all types from the queue, which is why
    // event mode is off when SDL is shared with a host.
    for (int batch = 0; batch < 64; ++batch)
    {
        const int got = sdl.PeepEvents (events, 32, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (got <= 0)
            break;

        for (int i = 0; i < got; ++i)
        {
            if (events[i].type != SDL_CONTROLLERBUTTONDOWN)
                continue;

            const int index = counterForSdlButton (events[i].cbutton.button);
            if (index >= 0 && index < PadButton::count)
                bumpCounter (index);
        }

        // A batch that is not full means the queue has been emptied.
        if (got < 32)
            break;
    }
}

//==============================================================================
void QSPadEngine::openPad (SDL_GameController* opened)
{
    pad = opened;

    juce::String name ("controller");
    {
        // padDisplayName may read the name from another thread. Without a name from SDL it stays
        // "controller".
        const juce::ScopedLock sl (lock);
        if (sdl.GameControllerName != nullptr)
            if (auto* text = sdl.GameControllerName (pad))
                name = juce::String::fromUTF8 (text);
        controllerName = name;
    }

    // Here and below, an SDL function that could not be bound counts as a feature the pad does not
    // have.
    hasLight = sdl.GameControllerHasLED != nullptr && sdl.GameControllerHasLED (pad) != SDL_FALSE;
    const bool hasPad = sdl.GameControllerGetNumTouchpads != nullptr && sdl.GameControllerGetNumTouchpads (pad) >= 1;
    // The last condition also does work: it switches the accelerometer on, and only after the pad
    // has confirmed that it has one. Motion counts as present when that call succeeds.
    hasMotion = sdl.GameControllerHasSensor != nullptr && sdl.GameControllerSetSensorEnabled != nullptr
                && sdl.GameControllerHasSensor (pad, SDL_SENSOR_ACCEL) != SDL_FALSE
                && sdl.GameControllerSetSensorEnabled (pad, SDL_SENSOR_ACCEL, SDL_TRUE) == 0;

    const int type = sdl.GameControllerGetType != nullptr ? (int) sdl.GameControllerGetType (pad) : 0;
    const int vendor = sdl.GameControllerGetVendor != nullptr ? (int) sdl.GameControllerGetVendor (pad) : 0;
    controllerType.store (type);

    const auto padFamily = familyFor (type, vendor, name);
    family.store ((int) padFamily);
    touchpad.store (hasPad);
    unmappedSeen.store (false);
    miscSeen.store (! hasPad && sdl.GameControllerHasButton != nullptr
                    && sdl.GameControllerHasButton (pad, SDL_CONTROLLER_BUTTON_MISC1) != SDL_FALSE);

    unmappedMask = 0;
    // readPad calls JoystickGetButton without a check, relying on this test: the mask can be
    // nonzero only when that function is bound.
    if (padFamily == PadFamily::gameSir && sdl.GameControllerMapping != nullptr && sdl.GameControllerGetJoystick != nullptr
        && sdl.JoystickNumButtons != nullptr && sdl.JoystickGetButton != nullptr)
    {
        if (auto* joystick = sdl.GameControllerGetJoystick (pad))
        {
            // SDL allocates this string for the caller, so it goes back through SDL's own free. A
            // null mapping gives an empty mask.
            char* mapping = sdl.GameControllerMapping (pad);
            unmappedMask = unmappedButtonMaskFor (mapping, sdl.JoystickNumButtons (joystick));
            if (mapping != nullptr && sdl.free != nullptr)
                sdl.free (mapping);
        }
    }

    const char* path = sdl.GameControllerPath != nullptr ? sdl.GameControllerPath (pad) : nullptr;
    bluetooth.store (qsPlatform::isBluetoothPadPath (path != nullptr ? juce::String::fromUTF8 (path) : juce::String(),
                                                     config.sysfsRoot));

    lastLedSent = 0;
    resetRumbleOutput();
    clearPressCounters();
    // With no buttons on record, one already held when the pad opens counts as a press in the
    // first polled pass.
    previousButtons = 0;
    padOpen.store (true);
}

void QSPadEngine::resetPadFacts()
{
    family.store (0);
    touchpad.store (false);
    miscSeen.store (false);
    unmappedSeen.store (false);
    bluetooth.store (false);
    unmappedMask = 0;
    hasLight = hasMotion = false;
    resetRumbleOutput();
    // Forgetting the last colour makes updateLed send the wanted one again to the next pad.
    lastLedSent = 0;
}

void QSPadEngine::resetRumbleOutput() noexcept
{
    motorLow.store (0.0f);
    motorHigh.store (0.0f);
    motorTriggerLeft.store (0.0f);
    motorTriggerRight.store (0.0f);
    for (auto& v : lastSent)
        v = 0.0f;
    // A time far in the past makes the last send look long ago, so the previous pad's timing has
    // no hold on the next one.
    lastSendTime = -1.0e9;
    triggerOffAt = 0.0;
    // -1 means that no kick has been seen yet: driveRumble then records the first count without a
    // buzz.
    lastKickCount = -1;
    lowBattery.store (false);
    // Far enough back that the next driveRumble reads the battery at once.
    batteryCheckTime = -1.0e9;
}

void QSPadEngine::closePad()
{
    if (pad != nullptr)
        sdl.GameControllerClose (pad);

    pad = nullptr;
    padOpen.store (false);
    // Runs even when no pad was open, so the flags and motor levels end up cleared either way.
    resetPadFacts();
}

void QSPadEngine::readPad (PadState& s)
{
    s = {};
    s.connected = true;
    s.source = 3;

    // SDL's axes run from -32768 to 32767, so the lowest value comes out just under -1 and has to
    // be clamped.
    auto axis = [this] (SDL_GameControllerAxis a) { return (float) sdl.GameControllerGetAxis (pad, a) / 32767.0f; };
    s.leftX = clampAxis (axis (SDL_CONTROLLER_AXIS_LEFTX), -1.0f);
    // SDL counts down as positive; the sign is turned so that up is positive.
    s.leftY = clampAxis (-axis (SDL_CONTROLLER_AXIS_LEFTY), -1.0f);
    s.rightX = clampAxis (axis (SDL_CONTROLLER_AXIS_RIGHTX), -1.0f);
    s.rightY = clampAxis (-axis (SDL_CONTROLLER_AXIS_RIGHTY), -1.0f);
    s.leftTrigger = clampAxis (axis (SDL_CONTROLLER_AXIS_TRIGGERLEFT), 0.0f);
    s.rightTrigger = clampAxis (axis (SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 0.0f);

    for (auto& b : buttonBits)
        if (sdl.GameControllerGetButton (pad, b.button) != 0)
            s.buttons |= b.bit;

    if (touchpad.load())
    {
        if (sdl.GameControllerGetTouchpadFinger != nullptr)
        {
            Uint8 state = 0;
            float x = 0.0f, y = 0.0f, pressure = 0.0f;
            // Just the first finger on the first touchpad is read. When the call fails or no
            // finger is down, the touch fields keep their defaults.
            if (sdl.GameControllerGetTouchpadFinger (pad, 0, 0, &state, &x, &y, &pressure) == 0 && state != 0)
            {
                s.touchDown = true;
                s.touchX = juce::jlimit (0.0f, 1.0f, x);
                s.touchY = juce::jlimit (0.0f, 1.0f, y);
            }
        }
    }
    else
    {
        // On a pad without a touchpad, the misc button or a button missing from the mapping serves
        // as the touchpad button. Having been used once, either is remembered until the pad closes
        // or another opens.
        if (sdl.GameControllerGetButton (pad, SDL_CONTROLLER_BUTTON_MISC1) != 0)
        {
            s.buttons |= PadButton::touchpad;
            miscSeen.store (true);
        }

        if (unmappedMask != 0 && sdl.GameControllerGetJoystick != nullptr)
        {
            if (auto* joystick = sdl.GameControllerGetJoystick (pad))
            {
                for (int i = 0; i < 64; ++i)
                {
                    if ((unmappedMask & (uint64_t (1) << i)) != 0 && sdl.JoystickGetButton (joystick, i) != 0)
                    {
                        s.buttons |= PadButton::touchpad;
                        unmappedSeen.store (true);
                    }
                }
            }
        }
    }

    if (hasMotion && sdl.GameControllerGetSensorData != nullptr)
    {
        float data[3] {};
        // SDL gives acceleration in metres per second squared, so 9.80665 becomes 1 g. A failed
        // read leaves motionValid false.
        if (sdl.GameControllerGetSensorData (pad, SDL_SENSOR_ACCEL, data, 3) == 0)
        {
            s.motionValid = true;
            s.accelX = (float) (data[0] / standardGravity);
            s.accelY = (float) (data[1] / standardGravity);
            s.accelZ = (float) (data[2] / standardGravity);
        }
    }
}

//==============================================================================
void QSPadEngine::shapeSticks (const PadState& state, double nowMs)
{
    // Held throughout, so that setStickSink and unregisterPadClient cannot remove a sink while it
    // is being written.
    const juce::ScopedLock sl (lock);
    const int owner = activeClient.load();

    for (auto& [id, sink] : stickSinks)
    {
        // Sinks of clients that do not own the pad get their phases set to 0, so a view that has
        // just lost the pad does not keep a movement going. The load before the store avoids
        // needless writes on each pass.
        if (id == owner)
            continue;

        for (auto* phase : { &sink->leftPhase, &sink->rightPhase, &sink->leftTriggerPhase, &sink->rightTriggerPhase })
            if (phase->load() != 0)
                phase->store (0);
    }

    const auto found = stickSinks.find (owner);
    if (found == stickSinks.end())
        return;

    shaper.shape (state, nowMs, *found->second);
}

void QSPadEngine::driveRumble (double nowMs)
{
    const float pulse = pulseUntil.load() > nowMs ? pulseLevel.load() : 0.0f;

    // The owner's latest music event, when its analyser runs and music rumble is on.
    HapticEvent event;
    bool tp = false, sb = false;
    if (musicRumbleAllowed.load())
    {
        const juce::ScopedLock sl (lock);
        const auto found = hapticSources.find (activeClient.load());
        if (found != hapticSources.end() && found->second != nullptr && found->second->isThreadRunning())
        {
            bool on = false;
            found->second->sharedFlags (on, tp, sb);
            if (on)
                event = found->second->latestEvent (nowMs);
            else
                tp = sb = false;
        }
    }

    const int type = controllerType.load();
    float low = 0.0f, high = 0.0f, trigL = 0.0f, trigR = 0.0f;
    mixRumbleMotors (event, type, low, high, trigL, trigR);

    // Asked every two seconds instead of on each pass. Power levels other than empty and low, the
    // unknown one included, do not count as weak.
    if (nowMs - batteryCheckTime > 2000.0)
    {
        batteryCheckTime = nowMs;
        bool weak = false;
        if (sdl.GameControllerGetJoystick != nullptr && sdl.JoystickCurrentPowerLevel != nullptr)
            if (auto* joystick = sdl.GameControllerGetJoystick (pad))
            {
                const int level = (int) sdl.JoystickCurrentPowerLevel (joystick);
                weak = level == SDL_JOYSTICK_POWER_EMPTY || level == SDL_JOYSTICK_POWER_LOW;
            }
        lowBattery.store (weak);
    }

    // A slow follower keeps long loud passages near half strength.
    const float peak = juce::jmax (low, high, juce::jmax (trigL, trigR));
    if (followerTime < 0.0)
        followerTime = nowMs;
    // Each pass closes the part dt / 3000 of the gap, at most all of it. Under a steady peak of
    // 1.0 the follower goes from 0 to about 0.63 in three seconds.
    follower += (peak - follower) * (float) juce::jmin ((nowMs - followerTime) / 3000.0, 1.0);
    follower = juce::jlimit (0.0f, 1.0f, follower);
    followerTime = nowMs;
    // Above 0.5 the scale pulls a steady level back to one half: a follower of 0.8 gives 0.625,
    // and 0.8 * 0.625 = 0.5. Short peaks pass unscaled while the follower is still low.
    float scale = follower > 0.5f ? 0.5f / follower : 1.0f;
    // Halved once, even when both conditions hold.
    if (sb || lowBattery.load())
        scale *= 0.5f;

    const auto cap = [scale] (float v) { return juce::jlimit (0.0f, RumbleSendRule::musicCap, scale * v); };
    // A pulse bypasses the scale and the music cap, and the stronger of pulse and music wins on
    // each main motor. The trigger motors get music alone.
    const float levels[4] { juce::jmax (pulse, cap (low)), juce::jmax (0.8f * pulse, cap (high)), cap (trigL), cap (trigR) };
    motorLow.store (levels[0]);
    motorHigh.store (levels[1]);
    motorTriggerLeft.store (levels[2]);
    motorTriggerRight.store (levels[3]);

    if (RumbleSendRule::shouldSend (levels, lastSent, nowMs, lastSendTime, bluetooth.load()))
    {
        // A near-zero sum is sent with duration 0; other commands carry commandMs, after which SDL
        // ends the rumble by itself.
        const bool silent = levels[0] + levels[1] + levels[2] + levels[3] < 0.002f;
        const Uint32 duration = silent ? 0u : (Uint32) RumbleSendRule::commandMs;

        if (sdl.GameControllerRumble != nullptr)
            sdl.GameControllerRumble (pad, (Uint16) (levels[0] * 65535.0f), (Uint16) (levels[1] * 65535.0f), duration);
        if ((type == 1 || type == 2) && sdl.GameControllerRumbleTriggers != nullptr)
            sdl.GameControllerRumbleTriggers (pad, (Uint16) (levels[2] * 65535.0f), (Uint16) (levels[3] * 65535.0f), duration);

        for (int i = 0; i < 4; ++i)
            lastSent[i] = levels[i];
        lastSendTime = nowMs;
    }

    // DualSense: a short trigger buzz on each new kick, switched off 90 ms later.
    if (type == 7 && sdl.GameControllerSendEffect != nullptr)
    {
        // A buzz needs a changed kick count, an earlier count to compare with and a kick above
        // 0.2. Its strength is held within 60..255: a kick of 0.5 at scale 1 gives 127, and 0.3 at
        // scale 0.5 gives 38, raised to 60. A further kick moves the switch-off time on.
        if (tp && event.kickCount != lastKickCount && lastKickCount >= 0 && event.kick > 0.2f)
        {
            sendTriggerPulse (juce::jlimit (60, 255, (int) (event.kick * 255.0f * scale)));
            triggerOffAt = nowMs + 90.0;
        }
        else if (triggerOffAt > 0.0 && nowMs >= triggerOffAt)
        {
            // A triggerOffAt of 0 means that nothing is pending, so the off report goes out once
            // per buzz.
            sendTriggerPulse (0);
            triggerOffAt = 0.0;
        }
        // Recorded with or without a buzz, so turning the trigger flag on later does not fire for
        // a kick already past.
        lastKickCount = event.kickCount;
    }
}

void QSPadEngine::sendTriggerPulse (int amplitude)
{
    if (pad == nullptr || sdl.GameControllerSendEffect == nullptr)
        return;

    const auto report = dualSenseTriggerReport (amplitude);
    sdl.GameControllerSendEffect (pad, report.data(), (int) report.size());
}

void QSPadEngine::updateLed (double nowMs)
{
    if (! hasLight || sdl.GameControllerSetLED == nullptr)
        return;

    const auto wanted = ledWanted.load();
    // Zero stands for no colour wanted. A change that comes within 33 ms of the last one is not
    // lost: lastLedSent still differs, so a later pass sends the colour wanted by then.
    if (wanted == 0 || wanted == lastLedSent || nowMs - lastLedTime < ledIntervalMs)
        return;

    // Packed as red, green and blue from the high byte down: 0xFF8000 gives 255, 128 and 0.
    sdl.GameControllerSetLED (pad, (Uint8) ((wanted >> 16) & 0xFF), (Uint8) ((wanted >> 8) & 0xFF), (Uint8) (wanted & 0xFF));
    lastLedSent = wanted;
    lastLedTime = nowMs;
}
