/*
 * Drives the pad engine through real SDL with virtual pads: attach a pad, run passes until the
 * engine opens it, change the pad's state, run another pass and read the result. Most tests step
 * the engine on the test's own thread through RealSdlRig, with a clock they control; two let
 * QSPadEngine run its own thread and wait for it instead. Pads are detached while SDL is still up,
 * so the engine can see them go. The last test joins the engine's view of the pad to the settings
 * that start and stop the rumble analysis.
 */
#include <gtest/gtest.h>

#include "input/HapticAnalyzer.h"
#include "input/HapticsSync.h"
#include "settings/AppSettings.h"

#include <SDL2/SDL.h>

#include "input/screens/ButtonNames.h"
#include "input/PadEngineRig.h"
#include "support/WaitUntil.h"

TEST (VirtualPads, FamilyNameAndLabelsByControllerId)
{
    struct Row
    {
        Uint16 vendor, product;
        const char* name;
        PadFamily family;
        const char* shown;
        const char* labels[4];   // L1, R2, OPTIONS, SHARE as the family names them
    };
    const Row rows[] {
        { 0x054C, 0x0CE6, "DualSense Wireless Controller", PadFamily::playStation, "CONTROLLER", { "L1", "R2", "OPTIONS", "SHARE" } },
        { 0x054C, 0x09CC, "PS4 Controller", PadFamily::playStation, "CONTROLLER", { "L1", "R2", "OPTIONS", "SHARE" } },
        { 0x045E, 0x028E, "Xbox 360 Controller", PadFamily::xbox, "CONTROLLER", { "LB", "RT", "MENU", "VIEW" } },
        { 0x057E, 0x2009, "Nintendo Switch Pro Controller", PadFamily::nintendo, "CONTROLLER", { "L", "ZR", "+", "-" } },
        { 0x3537, 0x1004, "Vendor Pad 1004", PadFamily::gameSir, "VENDOR PAD 1004", { "LB", "RT", "MENU", "VIEW" } },
        { 0x1234, 0x5678, "Arcade Stick", PadFamily::other, "ARCADE STICK", { "L1", "R2", "OPTIONS", "SHARE" } },
    };

    for (auto& row : rows)
    {
        // A new rig for each row, so no family or name carries over from the pad before.
        SCOPED_TRACE (row.name);
        RealSdlRig rig;
        ASSERT_TRUE (rig.start());
        EXPECT_FALSE (rig.engine->isSharingSdl());

        VirtualPad pad ({ row.vendor, row.product, row.name });
        ASSERT_TRUE (pad.isAttached()) << SDL_GetError();
        ASSERT_TRUE (rig.passUntilOpen());

        EXPECT_EQ (rig.engine->getFamily(), (int) row.family);
        EXPECT_EQ (rig.engine->padDisplayName(), juce::String (row.shown));
        EXPECT_TRUE (rig.read().connected);
        // virtual pads have no touchpad and no sensors in SDL 2.26
        EXPECT_FALSE (rig.engine->hasTouchpad());
        EXPECT_FALSE (rig.engine->isBluetooth());

        const char* tokens[4] { "L1", "R2", "OPTIONS", "SHARE" };
        // The tokens are the PlayStation names; the label function turns them into those of the
        // family the engine reports.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (buttonLabelForFamily (tokens[i], rig.engine->getFamily(), 0), juce::String (row.labels[i]));

        pad.detach();
        // One more pass lets the engine notice the removal before the rig shuts down.
        rig.pass();
    }
}

TEST (VirtualPads, AxesButtonsPressesAndDetach)
{
    RealSdlRig rig;
    ASSERT_TRUE (rig.start());
    // The press counts further down depend on this mode, in which they come from SDL's events.
    ASSERT_TRUE (rig.engine->isEventMode());

    PadStickState sink;
    const int client = rig.engine->registerPadClient();
    rig.engine->setStickSink (client, &sink);

    VirtualPad pad ({ 0x054C, 0x0CE6, "DualSense Wireless Controller" });
    ASSERT_TRUE (pad.isAttached()) << SDL_GetError();
    ASSERT_TRUE (rig.passUntilOpen());
    EXPECT_EQ (rig.engine->getControllerType(), (int) SDL_CONTROLLER_TYPE_PS5);
    rig.pass();
    EXPECT_EQ (rig.read().leftTrigger, 0.0f);                    // triggers rest at 0, sticks in the centre
    EXPECT_EQ (rig.read().leftX, 0.0f);
    EXPECT_EQ (sink.leftTriggerPhase.load(), 0);

    pad.setAxis (SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // SDL's Y axis grows downwards, so -32768 is fully up and reads as +1.
    pad.setAxis (SDL_CONTROLLER_AXIS_LEFTY, -32768);
    pad.setAxis (SDL_CONTROLLER_AXIS_RIGHTX, -16384);
    pad.setAxis (SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    pad.setButton (SDL_CONTROLLER_BUTTON_A, true);
    pad.setButton (SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    pad.setButton (SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    pad.setButton (SDL_CONTROLLER_BUTTON_MISC1, true);
    rig.pass (2);

    auto s = rig.read();
    EXPECT_TRUE (s.connected);
    EXPECT_EQ (s.source, 3);
    EXPECT_FLOAT_EQ (s.leftX, 1.0f);
    EXPECT_FLOAT_EQ (s.leftY, 1.0f);
    EXPECT_NEAR (s.rightX, -0.5f, 1.0e-4f);
    EXPECT_FLOAT_EQ (s.rightTrigger, 1.0f);
    // Compared as a whole, so a stray bit would fail too. MISC1 arrives as the touchpad bit.
    EXPECT_EQ (s.buttons, PadButton::south | PadButton::leftShoulder | PadButton::dpadLeft | PadButton::touchpad);
    EXPECT_TRUE (rig.engine->miscButtonSeen());

    // the presses arrived as controller events: each counted once; misc is not counted in event mode
    EXPECT_EQ (rig.engine->takePressCount (12), 1);
    EXPECT_EQ (rig.engine->takePressCount (8), 1);
    EXPECT_EQ (rig.engine->takePressCount (2), 1);
    EXPECT_EQ (rig.engine->takePressCount (18), 0);

    // a press shorter than a pass: only its event tells
    pad.pushButtonEvent (SDL_CONTROLLER_BUTTON_Y);
    rig.pass();
    EXPECT_EQ (rig.engine->takePressCount (15), 1);

    // the owning processor got shaped sticks
    EXPECT_EQ (sink.leftPhase.load(), 1);
    // The length is the square root of 2, so the left stick's turned value may exceed 1.
    EXPECT_NEAR (sink.leftX.load(), 1.41421356f, 1.0e-5f);     // (1, 1) turned by 45 degrees
    EXPECT_NEAR (sink.leftY.load(), 0.0f, 1.0e-6f);
    EXPECT_EQ (sink.rightTriggerPhase.load(), 1);

    pad.detach();
    rig.pass();
    EXPECT_FALSE (rig.engine->isPadOpen());
    EXPECT_EQ (rig.read(), PadState {});
    EXPECT_EQ (rig.engine->getFamily(), 0);
    // Losing the pad counts as letting go: phase 2 for whatever was in use. The left stick also
    // returns to 0, while for the right one only the phase is checked, as by default it keeps its
    // last value.
    EXPECT_EQ (sink.leftPhase.load(), 2);
    EXPECT_EQ (sink.leftX.load(), 0.0f);
    EXPECT_EQ (sink.rightPhase.load(), 2);
    EXPECT_EQ (sink.rightTriggerPhase.load(), 2);

    // The sink is a local declared after the rig and is destroyed before the engine, which must
    // not keep the pointer.
    rig.engine->setStickSink (client, nullptr);
    rig.engine->unregisterPadClient (client);
}

TEST (VirtualPads, PollModeSeesHeldButtonsOnly)
{
    RealSdlRig rig;
    // Has to be set before start, where the engine settles on its mode.
    rig.noEvents = "1";
    ASSERT_TRUE (rig.start());
    EXPECT_FALSE (rig.engine->isEventMode());

    VirtualPad pad ({ 0x045E, 0x028E, "Xbox 360 Controller" });
    ASSERT_TRUE (rig.passUntilOpen());

    pad.setButton (SDL_CONTROLLER_BUTTON_B, true);
    pad.setButton (SDL_CONTROLLER_BUTTON_B, false);             // pressed and let go between two passes
    rig.pass();
    EXPECT_EQ (rig.engine->takePressCount (13), 0);

    pad.setButton (SDL_CONTROLLER_BUTTON_B, true);
    // Three passes with the button down give one press: polling counts the change from up to down,
    // not the held state.
    rig.pass (3);
    EXPECT_EQ (rig.engine->takePressCount (13), 1);
}

TEST (VirtualPads, LightBarThrottle)
{
    RealSdlRig rig;
    ASSERT_TRUE (rig.start());
    VirtualPad pad ({ 0x054C, 0x0CE6, "DualSense Wireless Controller" }, rig.clock.fn());
    ASSERT_TRUE (rig.passUntilOpen());

    rig.pass (5);
    rig.engine->setLedColour (0xFF8000);
    rig.pass (5);
    // Comes five passes after the first colour, too soon for the throttle, so it has to be held
    // back.
    rig.engine->setLedColour (0x0000FF);
    // Long enough for the waiting colour to go out, and for any needless repeat to show up in the
    // count.
    rig.pass (100);

    std::vector<PadCommand> leds;
    for (auto& c : pad.log)
        if (c.kind == PadCommand::led)
            leds.push_back (c);

    // Exactly two: the second colour was delayed rather than lost, and an unchanged colour is not
    // sent again.
    ASSERT_EQ (leds.size(), 2u);
    EXPECT_EQ (leds[0].a, 0xFF);
    EXPECT_EQ (leds[0].b, 0x80);
    EXPECT_EQ (leds[0].blue, 0x00);
    EXPECT_EQ (leds[1].blue, 0xFF);
    EXPECT_GE (leds[1].timeMs - leds[0].timeMs, 33.0);
}

TEST (VirtualPads, ASecondEngineInTheProcessSharesSdlAndLeavesTheFirstRunning)
{
    // two copies of the plug-in in one host: the second finds SDL started and only polls
    RealSdlRig first;
    ASSERT_TRUE (first.start());
    EXPECT_FALSE (first.engine->isSharingSdl());
    VirtualPad pad ({ 0x054C, 0x09CC, "PS4 Controller" });
    ASSERT_TRUE (first.passUntilOpen());

    {
        RealSdlRig second;
        // Starts the second rig's clock at the first one's time instead of at its own start value.
        second.clock.now = first.clock.now.load();
        ASSERT_TRUE (second.start());
        EXPECT_TRUE (second.engine->isSharingSdl());
        EXPECT_FALSE (second.engine->isEventMode());
        ASSERT_TRUE (second.passUntilOpen());
        pad.setButton (SDL_CONTROLLER_BUTTON_X, true);
        second.pass();
        // Read from SDL's shared state; the second engine takes no events away from the first.
        EXPECT_EQ (second.read().buttons, (uint32_t) PadButton::west);
    }   // the second engine stops: its subsystems are released, SDL stays up for the first

    // SDL counts the starts of each subsystem, so the second engine's release only lowers the
    // count.
    EXPECT_NE (SDL_WasInit (SDL_INIT_GAMECONTROLLER), 0u);
    pad.setButton (SDL_CONTROLLER_BUTTON_X, false);
    pad.setButton (SDL_CONTROLLER_BUTTON_Y, true);
    first.pass (2);
    EXPECT_TRUE (first.engine->isPadOpen());
    EXPECT_EQ (first.read().buttons, (uint32_t) PadButton::north);

    pad.detach();
    first.pass();
}

TEST (VirtualPads, EngineThreadOpensReadsAndStopsWithItsLastClient)
{
    // The driver choice must be made before the engine's thread starts SDL.
    VirtualPad::useHeadlessDrivers();
    QSPadEngine engine;                                           // the product's own configuration
    EXPECT_EQ (engine.getEngineThreadName(), "GLIMMERKNOLL pad engine");

    const int a = engine.registerPadClient();
    const int b = engine.registerPadClient();
    EXPECT_TRUE (engine.isActiveClient (a));

    // attach once the thread has started SDL
    testenv::waitUntil ([&] { return engine.isRunning(); });
    ASSERT_TRUE (engine.isRunning());

    // SDL guards its joystick list itself: the engine thread may scan meanwhile. The pad goes before SDL stops.
    auto pad = std::make_unique<VirtualPad> (VirtualPadSpec { 0x057E, 0x2009, "Pro Controller" });
    ASSERT_TRUE (pad->isAttached());
    pad->setButton (SDL_CONTROLLER_BUTTON_START, true);

    PadState s;
    // Engine and test run on different threads, so the state is read again until the press has
    // come through. Both conditions are needed, as the pad may be open before its button is seen.
    testenv::waitUntil ([&] { engine.readState (s); return s.connected && s.buttons == PadButton::start; });
    EXPECT_TRUE (s.connected);
    EXPECT_EQ (s.buttons, (uint32_t) PadButton::start);
    EXPECT_EQ (engine.getFamily(), (int) PadFamily::nintendo);

    // The pad goes while the clients still keep the thread, and SDL with it, alive.
    pad.reset();
    engine.unregisterPadClient (a);
    // One client is left, so the thread has to stay.
    EXPECT_TRUE (engine.isRunning());
    engine.unregisterPadClient (b);                               // the last client: the thread is joined
    EXPECT_FALSE (engine.isRunning());
    EXPECT_FALSE (engine.isPadOpen());
    engine.readState (s);
    EXPECT_FALSE (s.connected);
}

TEST (VirtualPads, AnEngineDestroyedWhileItsThreadRunsJoinsIt)
{
    // what process exit does with the process-wide engine while a view is still registered
    VirtualPad::useHeadlessDrivers();
    auto engine = std::make_unique<QSPadEngine>();
    // The client is left registered on purpose: the destructor has to end the thread without an
    // unregister call.
    engine->registerPadClient();
    testenv::waitUntil ([&] { return engine->isRunning(); });
    ASSERT_TRUE (engine->isRunning());

    engine.reset();
    // 0 also means the count is back at nothing: the engine released as often as it started.
    EXPECT_EQ (SDL_WasInit (SDL_INIT_GAMECONTROLLER), 0u);      // its subsystems were released on the way out
}

// The rumble analysis runs only while the view's client holds a pad that rumbles, with the pad setting and music
// rumble on: not before a pad arrives, not for a pad without motors, and no longer once the pad is gone.
TEST (VirtualPads, RumbleAnalysisRunsWhileAPadThatRumblesIsHeld)
{
    RealSdlRig rig;
    ASSERT_TRUE (rig.start());
    const int client = rig.engine->registerPadClient();
    qsHaptic::Analyzer analyser;
    analyser.prepare (48000.0);
    AppSettings settings;
    // Does a view's part: works out from the current client, pad and settings whether the analysis
    // is wanted, and passes that on. Everything is captured by reference, so a change below takes
    // effect with the next call, not before.
    const auto update = [&]
    {
        analyser.setAnalysisWanted (rumbleAnalysisWanted (rig.engine->isActiveClient (client), rig.engine->padRumbles(), settings));
        return analyser.isThreadRunning();
    };

    // Plenty of passes for the engine to look for pads, so the answer is not just that of an
    // engine yet to scan.
    rig.pass (300);
    EXPECT_FALSE (update()) << "no pad";

    {
        VirtualPad pad ({ 0x054C, 0x0CE6, "DualSense Wireless Controller" });
        ASSERT_TRUE (pad.isAttached()) << SDL_GetError();
        ASSERT_TRUE (rig.passUntilOpen());
        EXPECT_TRUE (rig.engine->padRumbles());
        EXPECT_TRUE (update()) << "a pad that rumbles";

        settings.rumbleCfg.on = false;
        EXPECT_FALSE (update()) << "music rumble off";
        settings.rumbleCfg.on = true;
        settings.gamepad = false;
        EXPECT_FALSE (update()) << "the pad setting off";
        settings.gamepad = true;
        EXPECT_TRUE (update());

        const int other = rig.engine->registerPadClient();
        // A client that asks for the pad takes it from the first one; unregistering it gives the
        // pad back, as the next update shows.
        rig.engine->setPadClientWantsPad (other, true);
        EXPECT_FALSE (update()) << "another view holds the pad";
        rig.engine->unregisterPadClient (other);
        EXPECT_TRUE (update());

        pad.detach();
        rig.pass (2);
        EXPECT_FALSE (update()) << "the pad is gone";
    }

    // Same ids and name as the pad above, so the different answer must come from what the pad can
    // do, not from its model.
    VirtualPad still ({ 0x054C, 0x0CE6, "DualSense Wireless Controller", true, false });
    ASSERT_TRUE (still.isAttached()) << SDL_GetError();
    ASSERT_TRUE (rig.passUntilOpen());
    EXPECT_FALSE (update()) << "a pad without motors";
    still.detach();
    rig.pass (2);
    rig.engine->unregisterPadClient (client);
}
