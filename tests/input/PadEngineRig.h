#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "input/PadEngine.h"
#include "support/FakeClock.h"
#include "support/FakeSdl.h"
#include "support/VirtualPad.h"

/** A pad engine driven pass by pass on the test thread with a fake clock. */
struct PadEngineRig
{
    FakeClock clock;
    juce::String noEvents;                 // what QS_PAD_NOEVENTS reads
    std::unique_ptr<QSPadEngine> engine;

    /** The clock and environment of the rig, no thread; the product's own SDL binding. */
    PadEngineConfig baseConfig()
    {
        PadEngineConfig c;
        c.clock = clock.fn();
        c.getEnv = [this] (const char* name) { return juce::String (name) == "QS_PAD_NOEVENTS" ? noEvents : juce::String(); };
        c.startThread = false;
        return c;
    }

    bool startWith (PadEngineConfig c)
    {
        engine = std::make_unique<QSPadEngine> (std::move (c));
        return engine->initOnCallerThread();
    }

    void pass (int n = 1)
    {
        for (int i = 0; i < n; ++i)
        {
            engine->runPass (clock.now);
            clock.advance (1.0);
        }
    }

    /** Runs passes until the next scan has opened a pad (at most 200). */
    bool passUntilOpen()
    {
        for (int i = 0; i < 200 && ! engine->isPadOpen(); ++i)
            pass();
        return engine->isPadOpen();
    }

    PadState read() const
    {
        PadState s;
        engine->readState (s);
        return s;
    }

    ~PadEngineRig()
    {
        if (engine != nullptr)
            engine->shutdownOnCallerThread();
    }
};

/** On the fake SDL table. */
struct FakePadEngineRig : PadEngineRig
{
    FakeSdlState sdl;
    juce::File sysfsRoot { "/nonexistent-sysfs" };
    int binds = 0;

    PadEngineConfig config()
    {
        auto c = baseConfig();
        c.bind = [this] { ++binds; return makeFakeSdl (sdl); };
        c.sysfsRoot = sysfsRoot;
        return c;
    }

    bool start() { return startWith (config()); }

    // The engine's last commands go to this fake table: stop it before the table goes away.
    ~FakePadEngineRig()
    {
        if (engine != nullptr)
            engine->shutdownOnCallerThread();
        engine.reset();
    }
};

/** On the process's real SDL2, bound through dlopen as the product does; virtual pads attach to the same SDL. */
struct RealSdlRig : PadEngineRig
{
    bool start()
    {
        VirtualPad::useHeadlessDrivers();
        return startWith (baseConfig());
    }
};
