/*
 * Runs the pad engine against a fake SDL table and checks what it publishes, counts, sends and
 * cleans up. Apart from the thread test, everything happens on the test thread: a test fills
 * rig.sdl, starts the engine and runs passes, and each rig.pass step moves the fake clock by 1 ms,
 * so counts and times come out exact. A pad opens only on a scan, which falls due every 100
 * passes, hence passUntilOpen before readings are checked. Later changes go into rig.sdl.pads[0]
 * or the event queue and show up once another pass has run. takePressCount empties the counter it
 * reads, so repeating or reordering those calls changes the results.
 */
#include "input/PadEngineRig.h"

#include "input/FallbackReaders.h"
#include "support/WaitUntil.h"

namespace
{
    // Returned by value, so a test can alter its own copy before pushing it. The type decides the
    // family, and the touchpad, accelerometer and LED fields switch on the features the tests look
    // at; a test that needs a pad without one of them must clear the field itself.
    FakeSdlPad dualSenseLike()
    {
        FakeSdlPad p;
        p.name = "DualSense Wireless Controller";
        p.type = SDL_CONTROLLER_TYPE_PS5;
        p.vendor = 0x054C;
        p.touchpads = 1;
        p.hasAccel = true;
        p.hasLed = true;
        return p;
    }

    // The parent directories come first because the sysfs tree is built under a fresh root, where
    // none of the nested folders exist yet.
    void writeFile (const juce::File& f, const juce::String& text)
    {
        f.getParentDirectory().createDirectory();
        f.replaceWithText (text);
    }
}

// Each input is picked so that its published value is easy to tell apart: full deflection gives
// exactly 1, half deflection about 0.5, and the two Y axes come out with their sign turned. RIGHTY
// at +16384 therefore reads about -0.5.
TEST (PadEngineFake, ReadsAxesButtonsTouchAndMotion)
{
    FakePadEngineRig rig;
    auto pad = dualSenseLike();
    pad.axes[SDL_CONTROLLER_AXIS_LEFTX] = 32767;
    pad.axes[SDL_CONTROLLER_AXIS_LEFTY] = -32768;          // SDL's up: published as +1
    pad.axes[SDL_CONTROLLER_AXIS_RIGHTX] = -16384;
    pad.axes[SDL_CONTROLLER_AXIS_RIGHTY] = 16384;
    pad.axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT] = 32767;
    pad.buttons[SDL_CONTROLLER_BUTTON_A] = 1;
    pad.buttons[SDL_CONTROLLER_BUTTON_DPAD_UP] = 1;
    pad.buttons[SDL_CONTROLLER_BUTTON_TOUCHPAD] = 1;
    pad.fingerState = 1;
    pad.fingerX = 0.25f;
    pad.fingerY = 1.5f;
    // In m/s², while the published values are in g: 9.80665 becomes 1 and -19.6133 becomes -2.
    pad.accel[0] = 0.0f; pad.accel[1] = 9.80665f; pad.accel[2] = -19.6133f;
    // The table keeps a copy, so changing the local pad after this line has no effect; later steps
    // go through rig.sdl.pads[0].
    rig.sdl.pads.push_back (pad);

    ASSERT_TRUE (rig.start());
    // No pass has run yet, so the state is still the unconnected one even though the table already
    // holds a pad.
    EXPECT_FALSE (rig.read().connected);
    ASSERT_TRUE (rig.passUntilOpen());
    EXPECT_EQ (rig.engine->getPassCount(), 100);      // the first scan

    const auto s = rig.read();
    EXPECT_TRUE (s.connected);
    EXPECT_EQ (s.source, 3);
    EXPECT_FLOAT_EQ (s.leftX, 1.0f);
    EXPECT_FLOAT_EQ (s.leftY, 1.0f);
    EXPECT_NEAR (s.rightX, -0.5f, 1.0e-4f);
    EXPECT_NEAR (s.rightY, -0.5f, 1.0e-4f);
    EXPECT_FLOAT_EQ (s.leftTrigger, 1.0f);
    EXPECT_EQ (s.rightTrigger, 0.0f);
    EXPECT_EQ (s.buttons, PadButton::south | PadButton::dpadUp | PadButton::touchpad);
    EXPECT_TRUE (s.touchDown);
    EXPECT_FLOAT_EQ (s.touchX, 0.25f);
    EXPECT_FLOAT_EQ (s.touchY, 1.0f);                  // clamped
    EXPECT_TRUE (s.motionValid);
    EXPECT_FLOAT_EQ (s.accelY, 1.0f);
    EXPECT_FLOAT_EQ (s.accelZ, -2.0f);

    EXPECT_EQ (rig.engine->getFamily(), (int) PadFamily::playStation);
    EXPECT_EQ (rig.engine->getControllerType(), (int) SDL_CONTROLLER_TYPE_PS5);
    EXPECT_TRUE (rig.engine->hasTouchpad());
    EXPECT_FALSE (rig.engine->miscButtonSeen());
    // The device name contains a brand word, so the neutral text is shown instead of it.
    EXPECT_EQ (rig.engine->padDisplayName(), "CONTROLLER");

    // the finger lifts
    rig.sdl.pads[0].fingerState = 0;
    rig.pass();
    EXPECT_FALSE (rig.read().touchDown);
}

// Two sources can set the touchpad bit on a pad that has no touchpad: SDL's misc button, and raw
// buttons that the mapping string leaves unnamed. Each block has its own rig, so the second starts
// with a new engine and an empty table.
TEST (PadEngineFake, StandInsForTheTouchpadClick)
{
    // a pad without a touchpad but with SDL's misc button
    {
        FakePadEngineRig rig;
        FakeSdlPad pad;
        pad.type = SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO;
        pad.hasMisc = true;
        rig.sdl.pads.push_back (pad);
        ASSERT_TRUE (rig.start());
        ASSERT_TRUE (rig.passUntilOpen());
        // True as soon as the pad is open, with nothing pressed: having the button is enough here.
        // unmappedButtonSeen in the next block differs, as it stays false until such a button is
        // pressed.
        EXPECT_TRUE (rig.engine->miscButtonSeen());
        EXPECT_FALSE (rig.engine->hasTouchpad());
        EXPECT_EQ (rig.read().buttons, 0u);

        rig.sdl.pads[0].buttons[SDL_CONTROLLER_BUTTON_MISC1] = 1;
        rig.pass();
        EXPECT_EQ (rig.read().buttons, (uint32_t) PadButton::touchpad);
    }

    // a GameSir pad whose mapping names b0..b10 of 14 raw buttons: 11..13 stand in for the touchpad
    {
        FakePadEngineRig rig;
        FakeSdlPad pad;
        pad.name = "Controller";
        // The name says nothing about the family, so the gameSir result below has to come from
        // this vendor id.
        pad.vendor = 0x3537;
        pad.mapping = "03000000373500000100000000000000,GameSir,a:b0,b:b1,x:b2,y:b3,back:b4,guide:b5,start:b6,"
                      "leftstick:b7,rightstick:b8,leftshoulder:b9,rightshoulder:b10,leftx:a0,platform:Linux,";
        pad.rawButtons.assign (14, 0);
        rig.sdl.pads.push_back (pad);
        ASSERT_TRUE (rig.start());
        ASSERT_TRUE (rig.passUntilOpen());
        EXPECT_EQ (rig.engine->getFamily(), (int) PadFamily::gameSir);
        EXPECT_FALSE (rig.engine->unmappedButtonSeen());

        rig.sdl.pads[0].rawButtons[10] = 1;            // named: not a stand-in
        rig.pass();
        EXPECT_EQ (rig.read().buttons & PadButton::touchpad, 0u);

        // Raw button 10 is still held, so the bit that appears now is due to 12 alone.
        rig.sdl.pads[0].rawButtons[12] = 1;
        rig.pass();
        EXPECT_NE (rig.read().buttons & PadButton::touchpad, 0u);
        EXPECT_TRUE (rig.engine->unmappedButtonSeen());
    }
}

// The path helper is checked first on its own, then through an engine that opens a pad with one of
// those paths. For Linux device nodes the answer comes from files under the given root, which is
// why a temporary tree can stand in for /sys; the Windows style paths are decided by their text.
TEST (PadEngineFake, BluetoothFromThePathAndSysfs)
{
    auto root = juce::File::createTempFile ("sysfs");
    root.createDirectory();
    writeFile (root.getChildFile ("class/hidraw/hidraw3/device/uevent"),
               "DRIVER=playstation\nHID_ID=0005:0000054C:00000CE6\nHID_NAME=DualSense Wireless Controller\n");
    writeFile (root.getChildFile ("class/hidraw/hidraw4/device/uevent"), "HID_ID=0003:0000054C:00000CE6\n");
    writeFile (root.getChildFile ("class/input/event7/device/id/bustype"), "0005\n");
    writeFile (root.getChildFile ("class/input/event8/device/id/bustype"), "0003\n");

    // The row with /../ begins with the node that is Bluetooth, so a check that only looked at the
    // start of the path would wrongly return true for it.
    const std::pair<const char*, bool> rows[] {
        { "/dev/hidraw3", true },
        { "/dev/hidraw4", false },
        { "/dev/input/event7", true },
        { "/dev/input/event8", false },
        { "/dev/hidraw9", false },                        // nothing in sysfs
        { "/dev/hidraw3/../../etc", false },              // not a device node name
        { "\\\\?\\HID#{00001124-0000-1000-8000-00805f9b34fb}", true },
        { "BTHENUM\\thing", true },
        { "", false },
    };
    for (auto& [path, bluetooth] : rows)
        EXPECT_EQ (qsPlatform::isBluetoothPadPath (path, root), bluetooth) << path;

    FakePadEngineRig rig;
    // Must be set before start, because config copies the root into the engine's configuration.
    rig.sysfsRoot = root;
    auto pad = dualSenseLike();
    pad.path = "/dev/hidraw3";
    rig.sdl.pads.push_back (pad);
    ASSERT_TRUE (rig.start());
    ASSERT_TRUE (rig.passUntilOpen());
    EXPECT_TRUE (rig.engine->isBluetooth());

    root.deleteRecursively();
}

// In event mode the counters are fed by button events and not by the polled reading, so a tap that
// falls between two polls still counts. The fake keeps the two sources apart: queueing an event
// does not set pads[0].buttons.
TEST (PadEngineFake, EventModeCountsEventsOnly)
{
    FakePadEngineRig rig;
    rig.sdl.pads.push_back (dualSenseLike());
    ASSERT_TRUE (rig.start());
    EXPECT_TRUE (rig.engine->isEventMode());
    ASSERT_TRUE (rig.passUntilOpen());

    // a press shorter than a pass arrives as an event only
    rig.sdl.queue.push_back (fakeButtonDownEvent (SDL_CONTROLLER_BUTTON_A));
    rig.sdl.queue.push_back (fakeButtonDownEvent (SDL_CONTROLLER_BUTTON_TOUCHPAD));
    rig.sdl.queue.push_back (fakeButtonDownEvent (SDL_CONTROLLER_BUTTON_MISC1));   // not counted
    rig.pass();
    EXPECT_EQ (rig.engine->takePressCount (12), 1);
    EXPECT_EQ (rig.engine->takePressCount (18), 1);
    EXPECT_EQ (rig.engine->takePressCount (12), 0);
    // The total is not reduced by takePressCount: it still holds the two counted presses, A and
    // the touchpad, after both counters were emptied.
    EXPECT_EQ (rig.engine->getTotalPresses(), 2);

    // a held button seen by the poll is not counted a second time
    rig.sdl.pads[0].buttons[SDL_CONTROLLER_BUTTON_B] = 1;
    rig.sdl.queue.push_back (fakeButtonDownEvent (SDL_CONTROLLER_BUTTON_B));
    rig.pass (3);
    EXPECT_EQ (rig.engine->takePressCount (13), 1);

    // 300 presses without a reader stop at 250; the total goes on
    for (int i = 0; i < 300; ++i)
        rig.sdl.queue.push_back (fakeButtonDownEvent (SDL_CONTROLLER_BUTTON_X));
    rig.pass();
    EXPECT_TRUE (rig.sdl.queue.empty());
    EXPECT_EQ (rig.engine->takePressCount (14), 250);
    // 2 presses from the first step, 1 for B and all 300 for X make 303, although the X counter
    // stopped at 250.
    EXPECT_EQ (rig.engine->getTotalPresses(), 303);
}

// In poll mode a press is counted when a button is down in one reading and was up in the one
// before. The environment value must be set before start, since the mode is already fixed when
// start returns.
TEST (PadEngineFake, PollModeCountsEdgesOfTheReading)
{
    FakePadEngineRig rig;
    rig.noEvents = "1";
    rig.sdl.pads.push_back (dualSenseLike());
    ASSERT_TRUE (rig.start());
    EXPECT_FALSE (rig.engine->isEventMode());
    ASSERT_TRUE (rig.passUntilOpen());

    // a press and release between two passes is not seen
    rig.sdl.queue.push_back (fakeButtonDownEvent (SDL_CONTROLLER_BUTTON_A));
    rig.pass();
    EXPECT_EQ (rig.engine->takePressCount (12), 0);
    // The event queue is not even looked at in this mode, so the queued press stays where it is.
    EXPECT_EQ (rig.sdl.peepCalls, 0);

    // a held button counts once, on its edge
    rig.sdl.pads[0].buttons[SDL_CONTROLLER_BUTTON_A] = 1;
    rig.pass (5);
    EXPECT_EQ (rig.engine->takePressCount (12), 1);
    rig.sdl.pads[0].buttons[SDL_CONTROLLER_BUTTON_A] = 0;
    // This pass lets the engine see the button up. Without it the two held readings would join
    // into one long press and the second edge would not exist.
    rig.pass();
    rig.sdl.pads[0].buttons[SDL_CONTROLLER_BUTTON_A] = 1;
    rig.pass();
    EXPECT_EQ (rig.engine->takePressCount (12), 1);
}

// A press made before the pad opens must not reach a client afterwards as if it were new.
TEST (PadEngineFake, OpeningAPadEmptiesTheCounters)
{
    FakePadEngineRig rig;
    auto pad = dualSenseLike();
    pad.attached = false;
    rig.sdl.pads.push_back (pad);
    ASSERT_TRUE (rig.start());

    rig.sdl.queue.push_back (fakeButtonDownEvent (SDL_CONTROLLER_BUTTON_Y));
    // Takes the engine past the scan at pass 100, which finds only a detached pad. The next scan
    // is at 200, so passUntilOpen below needs 50 more passes, well inside its limit of 200.
    rig.pass (150);
    EXPECT_FALSE (rig.engine->isPadOpen());

    rig.sdl.pads[0].attached = true;
    ASSERT_TRUE (rig.passUntilOpen());
    EXPECT_EQ (rig.engine->takePressCount (15), 0);
}

TEST (PadEngineFake, OwnStartSetsHintsAndEventStateAndQuitsOnlyItsSubsystems)
{
    FakePadEngineRig rig;
    ASSERT_TRUE (rig.start());
    EXPECT_FALSE (rig.engine->isSharingSdl());
    EXPECT_TRUE (rig.engine->isRunning());

    // Compared as a list, so an extra hint, a missing one or a different order fails the test as
    // well as a wrong value.
    const std::vector<std::pair<std::string, std::string>> hints {
        { "SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1" }, { "SDL_JOYSTICK_HIDAPI_PS4_RUMBLE", "1" },
        { "SDL_JOYSTICK_HIDAPI_PS5_RUMBLE", "1" }, { "SDL_XINPUT_ENABLED", "1" }, { "SDL_JOYSTICK_RAWINPUT", "0" } };
    EXPECT_EQ (rig.sdl.hints, hints);
    EXPECT_EQ (rig.sdl.initSubSystemCalls, std::vector<Uint32> { 0x2200 });
    EXPECT_EQ (rig.sdl.joystickEventStateCalls, 1);
    EXPECT_EQ (rig.sdl.controllerEventStateCalls, 1);

    rig.engine->shutdownOnCallerThread();
    EXPECT_FALSE (rig.engine->isRunning());
    EXPECT_EQ (rig.sdl.quitSubSystemCalls, std::vector<Uint32> { 0x2200 });
    // SDL_Quit would shut down every subsystem in the process, including those started by other
    // code, so the engine hands back only the mask it passed to the init call.
    EXPECT_EQ (rig.sdl.quitCalls, 0);

    rig.engine->shutdownOnCallerThread();           // a second shutdown changes nothing
    EXPECT_EQ (rig.sdl.quitSubSystemCalls.size(), 1u);
}

TEST (PadEngineFake, ItsThreadHandsBackSdlsPerThreadDataAsItEnds)
{
    // Started and stopped twice by its clients, as editors open and close: each run of the thread hands back what
    // SDL keeps for it, on that thread.
    FakePadEngineRig rig;
    auto c = rig.config();
    // Replaces the false set by baseConfig. rig.start is not used here because it would initialise
    // on the test thread; registering the first client starts the engine's thread instead.
    c.startThread = true;
    rig.engine = std::make_unique<QSPadEngine> (std::move (c));
    for (int run = 1; run <= 2; ++run)
    {
        const int client = rig.engine->registerPadClient();
        testenv::waitUntil ([&] { return rig.engine->isRunning(); });
        EXPECT_TRUE (rig.engine->isRunning());
        rig.engine->unregisterPadClient (client);
        // Checked with no wait after the last client has left, so unregisterPadClient may not
        // return before the thread has done its cleanup. It is an ASSERT because back() on an
        // empty list would be undefined.
        ASSERT_EQ (rig.sdl.tlsCleanups.size(), (size_t) run);
        EXPECT_NE (rig.sdl.tlsCleanups.back(), std::this_thread::get_id()) << "on the engine's own thread";
    }
    EXPECT_EQ (rig.sdl.quitSubSystemCalls.size(), 2u);
}

// An SDL that is already initialised when the engine starts belongs to the host. The engine then
// sets no hints, changes no event state and takes no events, and it falls back to polling without
// being asked to through the environment.
TEST (PadEngineFake, AHostsSdlIsSharedInPollMode)
{
    FakePadEngineRig rig;
    rig.sdl.wasInit = 0x4020;                         // video and events, started by a host
    rig.sdl.pads.push_back (dualSenseLike());
    ASSERT_TRUE (rig.start());

    EXPECT_TRUE (rig.engine->isSharingSdl());
    EXPECT_FALSE (rig.engine->isEventMode());
    ASSERT_TRUE (rig.passUntilOpen());
    rig.sdl.queue.push_back (fakeButtonDownEvent (SDL_CONTROLLER_BUTTON_A));
    rig.sdl.pads[0].buttons[SDL_CONTROLLER_BUTTON_B] = 1;
    rig.pass (5);

    EXPECT_TRUE (rig.sdl.hints.empty());
    EXPECT_EQ (rig.sdl.joystickEventStateCalls, 0);
    EXPECT_EQ (rig.sdl.controllerEventStateCalls, 0);
    EXPECT_EQ (rig.sdl.peepCalls, 0);
    EXPECT_EQ (rig.sdl.queue.size(), 1u);             // the host's queue is left alone
    EXPECT_EQ (rig.engine->takePressCount (13), 1);    // presses come from the poll

    rig.engine->shutdownOnCallerThread();
    EXPECT_EQ (rig.sdl.quitSubSystemCalls, std::vector<Uint32> { 0x2200 });
    EXPECT_EQ (rig.sdl.quitCalls, 0);
}

// A failed start must not keep the half-started binding: the second try on the same engine calls
// bind again, which takes the count from 1 to 2.
TEST (PadEngineFake, FailedSdlStartDropsTheBindingForTheNextTry)
{
    FakePadEngineRig rig;
    rig.sdl.initResult = -1;
    EXPECT_FALSE (rig.start());
    EXPECT_FALSE (rig.engine->isRunning());
    EXPECT_EQ (rig.binds, 1);

    rig.sdl.initResult = 0;
    EXPECT_TRUE (rig.engine->initOnCallerThread());
    EXPECT_EQ (rig.binds, 2);
}

// Phase 1 means the stick or trigger is in use and phase 2 that it was let go. Losing the pad
// gives 2 with the values set to 0, unlike a change of owner, which gives 0 and keeps the values.
TEST (PadEngineFake, DetachPublishesAZeroedStateAndReleasesTheSticks)
{
    FakePadEngineRig rig;
    auto pad = dualSenseLike();
    pad.axes[SDL_CONTROLLER_AXIS_LEFTX] = 32767;
    pad.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] = 32767;
    pad.buttons[SDL_CONTROLLER_BUTTON_A] = 1;
    rig.sdl.pads.push_back (pad);
    ASSERT_TRUE (rig.start());

    PadStickState sink;
    const int client = rig.engine->registerPadClient();
    rig.engine->setStickSink (client, &sink);
    ASSERT_TRUE (rig.passUntilOpen());
    rig.pass (3);
    EXPECT_EQ (sink.leftPhase.load(), 1);
    EXPECT_EQ (sink.rightTriggerPhase.load(), 1);

    rig.sdl.pads[0].attached = false;
    rig.pass();
    EXPECT_FALSE (rig.engine->isPadOpen());
    EXPECT_EQ (rig.read(), PadState {});
    EXPECT_EQ (rig.engine->getFamily(), 0);
    EXPECT_FALSE (rig.engine->hasTouchpad());
    EXPECT_EQ (sink.leftPhase.load(), 2);
    EXPECT_EQ (sink.leftX.load(), 0.0f);
    EXPECT_EQ (sink.rightTriggerPhase.load(), 2);
    EXPECT_EQ (sink.rightTrigger.load(), 0.0f);
    // The handle is closed exactly once, although the pad stays in the table as a detached entry.
    EXPECT_EQ (rig.sdl.closes, 1);

    // plugged in again, it is found by the next scan
    rig.sdl.pads[0].attached = true;
    EXPECT_TRUE (rig.passUntilOpen());
    // sink is declared after rig and so destroyed before it. The engine has to let go of the
    // pointer while sink still exists, because the rig's destructor still shuts the engine down.
    rig.engine->setStickSink (client, nullptr);
    rig.engine->unregisterPadClient (client);
}

TEST (PadEngineFake, LightBarSendsNewColoursAtMostEvery33Ms)
{
    FakePadEngineRig rig;
    rig.sdl.pads.push_back (dualSenseLike());
    ASSERT_TRUE (rig.start());
    ASSERT_TRUE (rig.passUntilOpen());

    rig.pass (40);
    EXPECT_TRUE (rig.sdl.ledSent.empty());            // colour 0 leaves the light alone

    rig.engine->setLedColour (0x112233);
    rig.pass();
    rig.engine->setLedColour (0x445566);
    // If the first colour went out at time t, these passes run at t+1 to t+10 and the next 22 at
    // t+11 to t+32. The waiting colour is held back, not dropped, and goes out on the pass at
    // t+33.
    rig.pass (10);
    EXPECT_EQ (rig.sdl.ledSent, std::vector<Uint32> { 0x112233 });
    rig.pass (22);
    EXPECT_EQ (rig.sdl.ledSent.size(), 1u);
    rig.pass();                                          // 33 ms after the first send
    EXPECT_EQ (rig.sdl.ledSent, (std::vector<Uint32> { 0x112233, 0x445566 }));
    rig.pass (100);
    EXPECT_EQ (rig.sdl.ledSent.size(), 2u);             // the same colour is never sent twice

    // a pad without a light gets nothing
    rig.sdl.pads[0].attached = false;
    rig.pass();
    rig.sdl.pads[0].attached = true;
    rig.sdl.pads[0].hasLed = false;
    // The pad has to be opened again for the missing light to count, as a new scan reads its
    // features afresh.
    ASSERT_TRUE (rig.passUntilOpen());
    rig.engine->setLedColour (0x778899);
    rig.pass (50);
    EXPECT_EQ (rig.sdl.ledSent.size(), 2u);
}

TEST (PadEngineFake, RatesPerSecond)
{
    FakePadEngineRig rig;
    rig.sdl.pads.push_back (dualSenseLike());
    ASSERT_TRUE (rig.start());
    ASSERT_TRUE (rig.passUntilOpen());

    // passes at 1000 .. 2000 ms: the first window closes on the pass at 2000
    rig.pass (901);
    EXPECT_EQ (rig.engine->getPollRate(), 1001);
    EXPECT_EQ (rig.engine->getChangeRate(), 1);        // only the pad's first reading differed

    // the next second: a new reading every fourth pass
    for (int i = 0; i < 1000; ++i)
    {
        // i / 4 stays the same for four passes and its parity flips between 1000 and 2000, so 1000
        // passes bring 1000 / 4 = 250 changed readings.
        rig.sdl.pads[0].axes[SDL_CONTROLLER_AXIS_LEFTX] = (Sint16) ((i / 4) % 2 == 0 ? 1000 : 2000);
        rig.pass();
    }
    EXPECT_EQ (rig.engine->getPollRate(), 1000);
    EXPECT_EQ (rig.engine->getChangeRate(), 250);
}

// With no pad open a pass may stand for ten: the scan still comes every 100 passes' worth, on whichever pass
// crosses the next multiple of 100, also after a pad went away between two multiples.
TEST (PadEngineFake, IdlePassesStandForSeveralAndStillScanEvery100)
{
    FakePadEngineRig rig;
    rig.sdl.pads.push_back (dualSenseLike());
    ASSERT_TRUE (rig.start());
    const auto idlePass = [&rig]
    {
        // The second argument is how many passes this call stands for; the clock moves by the same
        // number of milliseconds to match.
        rig.engine->runPass (rig.clock.now, 10);
        rig.clock.advance (10.0);
    };
    for (int i = 0; i < 9; ++i)
        idlePass();
    EXPECT_FALSE (rig.engine->isPadOpen()) << "no scan before the 100th pass";
    idlePass();
    EXPECT_TRUE (rig.engine->isPadOpen());
    EXPECT_EQ (rig.engine->getPassCount(), 100);

    rig.pass (37);
    rig.sdl.pads[0].attached = false;
    // The count goes from 100 to 137 with the passes above and to 138 here. Six idle passes bring
    // it to 198 and the seventh to 208. A test for an exact multiple of 100 would miss that scan,
    // so the crossing is what has to be detected.
    rig.pass();
    ASSERT_FALSE (rig.engine->isPadOpen());
    rig.sdl.pads[0].attached = true;
    for (int i = 0; i < 6; ++i)
        idlePass();
    EXPECT_FALSE (rig.engine->isPadOpen()) << "198 passes";
    idlePass();
    EXPECT_TRUE (rig.engine->isPadOpen()) << "the pass that crossed 200 scanned";
}
