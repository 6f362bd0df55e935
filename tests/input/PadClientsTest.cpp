#include "input/PadEngineRig.h"

namespace
{
    /** An engine with a pad open and presses waiting in counter 12 (A). */
    struct OwnershipRig : FakePadEngineRig
    {
        OwnershipRig()
        {
            sdl.pads.push_back ({});
            EXPECT_TRUE (start());
            EXPECT_TRUE (passUntilOpen());
        }

        void pressA (int times = 1)
        {
            for (int i = 0; i < times; ++i)
                sdl.queue.push_back (fakeButtonDownEvent (SDL_CONTROLLER_BUTTON_A));
            pass();
        }

        /** True when presses made before the last client operation are still waiting. */
        bool pressesKept() { return engine->takePressCount (12) > 0; }
    };
}

TEST (PadClients, WantingTheFocusAndHandingBack)
{
    struct Step { char who; int op; bool flag; char owner; bool pressesDropped; };
    enum { wants, claim, unregister };

    // each table is one run; a step acts, then the owner and the fate of waiting presses are checked
    const std::vector<std::vector<Step>> runs {
        // A owns from its registration; B wanting takes the pad; B letting go hands it back to A, who wants it
        { { 'A', wants, true, 'A', false }, { 'B', wants, true, 'B', true }, { 'B', wants, false, 'A', true } },
        // nobody else wants the pad: B keeps it after it stops wanting
        { { 'B', wants, true, 'B', true }, { 'B', wants, false, 'B', false } },
        // wanting again while already wanting changes nothing
        { { 'B', wants, true, 'B', true }, { 'B', wants, true, 'B', false } },
        // a click into a view that does not own the pad takes it; a click into the owner drops nothing
        { { 'B', claim, true, 'B', true }, { 'B', claim, true, 'B', false } },
        // TAKE CONTROL drops waiting presses even for the owner
        { { 'A', claim, false, 'A', true } },
        // the owner leaves: the most recently focused client that wants the pad gets it
        { { 'A', wants, true, 'A', false }, { 'B', wants, true, 'B', true }, { 'C', claim, false, 'C', true },
          { 'C', unregister, false, 'B', false } },
        // the owner leaves and nobody wants the pad: the first client in registration order gets it
        { { 'C', claim, false, 'C', true }, { 'C', unregister, false, 'A', false } },
        // a click gives a focus order: after B wanted, A clicked and wanted, B leaving the pad keeps it with A
        { { 'B', wants, true, 'B', true }, { 'A', claim, true, 'A', true }, { 'A', wants, true, 'A', false },
          { 'B', unregister, false, 'A', false } },
    };

    for (size_t r = 0; r < runs.size(); ++r)
    {
        SCOPED_TRACE ("run " + std::to_string (r));
        OwnershipRig rig;
        std::map<char, int> ids;
        for (char c : { 'A', 'B', 'C' })
            ids[c] = rig.engine->registerPadClient();
        EXPECT_TRUE (rig.engine->isActiveClient (ids['A']));
        EXPECT_EQ (rig.engine->getNumClients(), 3);

        for (auto& step : runs[r])
        {
            rig.pressA();
            const int id = ids[step.who];
            if (step.op == wants)
                rig.engine->setPadClientWantsPad (id, step.flag);
            else if (step.op == claim)
                rig.engine->claimPad (id, step.flag);
            else
                rig.engine->unregisterPadClient (id);

            EXPECT_EQ (rig.engine->getActiveClient(), ids[step.owner]) << step.who << " " << step.op;
            EXPECT_EQ (rig.pressesKept(), ! step.pressesDropped) << step.who << " " << step.op;
        }
    }
}

TEST (PadClients, LastClientLeavingLeavesNobody)
{
    OwnershipRig rig;
    const int a = rig.engine->registerPadClient();
    const int b = rig.engine->registerPadClient();
    EXPECT_EQ (b, a + 1);
    rig.engine->unregisterPadClient (a);
    EXPECT_TRUE (rig.engine->isActiveClient (b));
    rig.engine->unregisterPadClient (b);
    EXPECT_EQ (rig.engine->getActiveClient(), -1);
    EXPECT_EQ (rig.engine->getNumClients(), 0);

    const int c = rig.engine->registerPadClient();              // ids keep counting
    EXPECT_EQ (c, b + 1);
    EXPECT_TRUE (rig.engine->isActiveClient (c));
}

TEST (PadClients, OnlyTheOwnersProcessorGetsShapedSticks)
{
    OwnershipRig rig;
    PadStickState sinkA, sinkB;
    const int a = rig.engine->registerPadClient();
    const int b = rig.engine->registerPadClient();
    rig.engine->setStickSink (a, &sinkA);
    rig.engine->setStickSink (b, &sinkB);

    rig.sdl.pads[0].axes[SDL_CONTROLLER_AXIS_RIGHTX] = 32767;
    rig.sdl.pads[0].axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT] = 32767;
    rig.pass (3);
    EXPECT_EQ (sinkA.rightPhase.load(), 1);
    EXPECT_FLOAT_EQ (sinkA.rightX.load(), 1.0f);
    EXPECT_EQ (sinkA.leftTriggerPhase.load(), 1);
    EXPECT_EQ (sinkB.rightPhase.load(), 0);
    EXPECT_EQ (sinkB.rightX.load(), 0.0f);

    // the pad moves to B: A's phases go to 0 on the next pass, its values stay
    rig.engine->setPadClientWantsPad (b, true);
    rig.pass();
    EXPECT_EQ (sinkA.rightPhase.load(), 0);
    EXPECT_EQ (sinkA.leftTriggerPhase.load(), 0);
    EXPECT_FLOAT_EQ (sinkA.rightX.load(), 1.0f);
    EXPECT_EQ (sinkB.rightPhase.load(), 1);

    // a view that is gone is never written again, even when it forgot to pass null
    rig.engine->unregisterPadClient (b);
    sinkB.rightPhase.store (7);
    rig.pass();
    EXPECT_EQ (sinkB.rightPhase.load(), 7);
    EXPECT_EQ (sinkA.rightPhase.load(), 1);
    rig.engine->setStickSink (a, nullptr);
}
