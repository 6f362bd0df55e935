#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "input/QSPadEngine.h"
#include "support/FakeClock.h"
#include "support/FakeSdl.h"

/** A pad engine on the fake SDL table, driven pass by pass on the test thread with a fake clock. */
struct FakePadEngineRig
{
    FakeSdlState sdl;
    FakeClock clock;
    juce::String noEvents;                 // what QS_PAD_NOEVENTS reads
    juce::File sysfsRoot { "/nonexistent-sysfs" };
    int binds = 0;
    std::unique_ptr<QSPadEngine> engine;

    PadEngineConfig config()
    {
        PadEngineConfig c;
        c.bind = [this] { ++binds; return makeFakeSdl (sdl); };
        c.clock = clock.fn();
        c.getEnv = [this] (const char* name) { return juce::String (name) == "QS_PAD_NOEVENTS" ? noEvents : juce::String(); };
        c.sysfsRoot = sysfsRoot;
        c.startThread = false;
        return c;
    }

    bool start()
    {
        engine = std::make_unique<QSPadEngine> (config());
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

    ~FakePadEngineRig()
    {
        if (engine != nullptr)
            engine->shutdownOnCallerThread();
    }
};
