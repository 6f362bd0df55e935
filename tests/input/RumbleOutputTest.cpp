/*
 * Follows rumble from its two origins, short pulses and analysed music, to the commands a pad
 * receives. Synthetic kicks go block by block into an analyser with its own thread; the engine,
 * stepped by hand, takes the analyser as its haptic source and sends motor levels and trigger
 * reports. MusicRig logs these with their times for a fake pad, while later tests use SDL's
 * virtual pad or feed the analyser through the processor. Each block must be analysed before the
 * engine's passes run, and the engine must let go of an analyser before that is destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "input/HapticAnalyzer.h"
#include "input/PadEngineRig.h"
#include "input/PulseState.h"
#include "input/RumbleOutput.h"
#include "support/Signals.h"
#include "support/WaitUntil.h"

namespace
{
constexpr double rate = 48000.0;

signals::Samples kickTrack (std::initializer_list<double> times, float amplitude, double seconds)
{
    signals::Samples x ((size_t) (seconds * rate), 0.0f);
    for (double at : times)
    {
        const int start = (int) (at * rate);
        double phase = 0.0;
        // A kick lasts at most 0.3 s (14400 samples) and is cut where the buffer ends.
        for (int i = 0; start + i < (int) x.size() && i < (int) (0.3 * rate); ++i)
        {
            const double t = i / rate;
            // The pitch falls from 110 Hz towards 55 Hz with a time constant of 20 ms. The phase
            // is summed up sample by sample because the frequency changes; computing it as
            // frequency times t would bend the sweep.
            phase += 2.0 * juce::MathConstants<double>::pi * (55.0 + 55.0 * std::exp (-t / 0.02)) / rate;
            // Added rather than assigned, so a kick that starts within the tail of another keeps
            // both.
            x[(size_t) (start + i)] += amplitude * (float) (std::exp (-t / 0.08) * std::sin (phase));
        }
    }
    return x;
}

struct SentCommand
{
    // The rig's clock as the pass that sent the command began.
    double timeMs;
    FakeSdlState::MotorCommand command;
};

/** A fake pad on the engine with an analyser (on the rig's clock) as its owner's haptic source. */
struct MusicRig : FakePadEngineRig
{
    // The engine gets only a raw pointer to this, so the rig has to keep it alive until the source
    // is cleared.
    std::unique_ptr<qsHaptic::Analyzer> analyser;
    std::vector<SentCommand> sent;
    // Raw effect reports with the time of their pass; the trigger buzzes are read from these.
    std::vector<std::pair<double, std::vector<Uint8>>> effects;
    // One entry for each logged pass, whether or not a command went out, so two runs can be
    // compared index by index.
    std::vector<float> lowLevels;
    int client = -1;

    // Plugs in the fake pad before the engine starts and registers one client. The pad is not open
    // yet on return: that takes further passes, from passUntilOpen or from streaming.
    bool open (int controllerType, int powerLevel = SDL_JOYSTICK_POWER_WIRED)
    {
        FakeSdlPad p;
        p.type = controllerType;
        p.powerLevel = powerLevel;
        sdl.pads.push_back (p);
        if (! start())
            return false;
        client = engine->registerPadClient();
        return true;
    }

    void attachAnalyser (const RumbleConfig& config)
    {
        // Sharing the rig's clock puts the analyser's event times and the engine's passes on one
        // time line.
        analyser = std::make_unique<qsHaptic::Analyzer> (clock.fn());
        analyser->resetAnalyzerBands();
        analyser->setSharedConfig (config);
        analyser->startThread();
        // Handed over last, when the bands, the settings and the thread are in place.
        engine->setHapticSource (client, analyser.get());
    }

    void passAndLog (int n = 1)
    {
        for (int i = 0; i < n; ++i)
        {
            // The fake's lists only grow, so whatever lies beyond the old sizes after the pass was
            // sent by that pass.
            const auto before = sdl.rumbleCommands.size();
            const auto effectsBefore = sdl.effectsSent.size();
            // Read before the pass, so an entry carries the moment the pass started.
            const double t = clock.now;
            pass();
            for (auto k = before; k < sdl.rumbleCommands.size(); ++k)
                sent.push_back ({ t, sdl.rumbleCommands[k] });
            for (auto k = effectsBefore; k < sdl.effectsSent.size(); ++k)
                effects.emplace_back (t, sdl.effectsSent[k]);
            lowLevels.push_back (engine->getLowMotorLevel());
        }
    }

    /** Streams music 2 ms at a time: each block is analysed before the engine runs its two passes. */
    void stream (const signals::Samples& x)
    {
        const int n = analyser->blockSize();
        // A remainder shorter than one block is not played.
        for (int i = 0; i + n <= (int) x.size(); i += n)
        {
            // The target is fixed before the push, since the analyser's thread may count the block
            // at once.
            const int target = analyser->samplesAnalysed.load() + n;
            analyser->pushAnalyzerSamples (x.data() + i, nullptr, n);
            // Without this wait the passes could overtake the analyser's thread, and the logged
            // times would differ from run to run.
            testenv::waitUntil ([&] { return analyser->samplesAnalysed.load() >= target; });
            passAndLog (2);
        }
    }

    ~MusicRig()
    {
        // The analyser, a member of this struct, is destroyed before the engine in the base. The
        // engine therefore drops its pointer and shuts down first, and only then does the
        // analyser's thread stop. The engine may be null when the rig did not get that far.
        if (engine != nullptr)
        {
            engine->setHapticSource (client, nullptr);
            engine->shutdownOnCallerThread();
        }
        if (analyser != nullptr)
            analyser->stopThread (1000);
    }
};
}

TEST (RumbleOutput, PulseSendsAtOnceRefreshesAndStopsOnce)
{
    MusicRig rig;
    ASSERT_TRUE (rig.open (SDL_CONTROLLER_TYPE_PS4));
    ASSERT_TRUE (rig.passUntilOpen());
    rig.passAndLog (10);
    EXPECT_TRUE (rig.sent.empty()) << "silence sends nothing";

    const double start = rig.clock.now;
    // Half strength gives 0.5 * 65535 = 32767 on the low motor; the expected 26214 on the high
    // motor is 0.4 * 65535, four fifths of the low one.
    rumblePulse (*rig.engine, 0.5f, 100);
    rig.passAndLog (300);

    ASSERT_GE (rig.sent.size(), 3u);
    EXPECT_EQ (rig.sent[0].timeMs, start);
    EXPECT_EQ (rig.sent[0].command.low, 32767);
    EXPECT_EQ (rig.sent[0].command.high, 26214);
    // 150 ms outlasts the longest gap of 61 ms between refreshes, so a held level does not run out
    // in between.
    EXPECT_EQ (rig.sent[0].command.durationMs, 150u);

    int stops = 0;
    for (size_t i = 1; i < rig.sent.size(); ++i)
    {
        const auto& c = rig.sent[i];
        EXPECT_LE (c.timeMs - rig.sent[i - 1].timeMs, 61.0) << "a held level is refreshed within 61 ms";
        if (c.command.low == 0 && c.command.high == 0)
        {
            ++stops;
            // The stop goes out on the pass where the 100 ms are over and does not wait for the
            // next refresh.
            EXPECT_EQ (c.timeMs, start + 100.0);
            EXPECT_EQ (c.command.durationMs, 0u);
            EXPECT_EQ (i, rig.sent.size() - 1) << "nothing after the stop";
        }
        else
        {
            EXPECT_EQ (c.command.low, 32767);
        }
    }
    EXPECT_EQ (stops, 1);

    // a newer, weaker pulse replaces the running one; a full pulse reaches the motor at 1
    rumblePulse (*rig.engine, 1.0f, 50);
    rig.passAndLog();
    EXPECT_EQ (rig.sent.back().command.low, 65535);
    // The full pulse has run for one pass of its 50 ms, so the lower level can only come from
    // replacing it.
    rumblePulse (*rig.engine, 0.2f, 50);
    rig.passAndLog (5);
    EXPECT_NEAR (rig.engine->getLowMotorLevel(), 0.2f, 1.0e-6f);

    // switched off in the settings: no pulse at all
    padPulsesEnabled.store (false);
    // Long enough for the 0.2 pulse to end and its stop to be sent, so the count taken next stays
    // put unless a new pulse gets through.
    rig.passAndLog (60);
    const auto count = rig.sent.size();
    rumblePulse (*rig.engine, 0.9f, 100);
    rig.passAndLog (5);
    // The switch is shared by the whole program, so it goes back on for the tests that follow.
    padPulsesEnabled.store (true);
    EXPECT_EQ (rig.sent.size(), count);
}

TEST (RumbleOutput, MusicRumbleIsCappedSpacedAndKicksBuzzTheTriggers)
{
    MusicRig rig;
    ASSERT_TRUE (rig.open (SDL_CONTROLLER_TYPE_PS5));
    RumbleConfig config;
    config.tp = true;
    config.m = 1.0f;
    rig.attachAnalyser (config);

    // the first kick is still sounding when the pad opens (pass 100): it is not buzzed
    rig.stream (kickTrack ({ 0.06, 0.4, 0.75, 1.1 }, 0.95f, 1.5));
    ASSERT_TRUE (rig.engine->isPadOpen());
    // The analyser hears all four kicks, whatever the pad does; only three of them become buzzes
    // below.
    EXPECT_EQ (rig.analyser->getKickCount(), 4);

    ASSERT_FALSE (rig.sent.empty()) << "a kick rumbles the pad";
    Uint16 loudest = 0;
    for (size_t i = 0; i < rig.sent.size(); ++i)
    {
        const auto& c = rig.sent[i].command;
        loudest = juce::jmax (loudest, c.low, c.high);
        // The cap of 0.85 in motor units: 0.85 * 65535 = 55704.75, cut to 55704. With m at 1 and
        // loud kicks the music pushes towards it.
        EXPECT_LE (c.low, 55704);
        EXPECT_LE (c.high, 55704);
        const bool stop = c.low == 0 && c.high == 0;
        EXPECT_EQ (c.durationMs, stop ? 0u : 150u);
        // Stops are exempt from the spacing: silence may follow a level at once.
        if (i > 0 && ! stop)
            EXPECT_GE (rig.sent[i].timeMs - rig.sent[i - 1].timeMs, 4.0);
    }
    EXPECT_GT (loudest, 20000);

    // three buzzes, each with its off report 90 ms later
    std::vector<double> buzzes, offs;
    for (auto& [t, bytes] : rig.effects)
    {
        ASSERT_EQ (bytes.size(), 47u);
        EXPECT_EQ (bytes[0], 0x0C);
        // Byte 10 tells a buzz report (0x06) from an off report (0x05). The second trigger's block
        // starts at byte 21 and has to mirror the first, strength included.
        if (bytes[10] == 0x06)
        {
            buzzes.push_back (t);
            EXPECT_EQ (bytes[11], 0x28);
            EXPECT_GE (bytes[12], 60);
            EXPECT_EQ (bytes[21], 0x06);
            EXPECT_EQ (bytes[22], 0x28);
            EXPECT_EQ (bytes[23], bytes[12]);
        }
        else
        {
            offs.push_back (t);
            EXPECT_EQ (bytes[10], 0x05);
            EXPECT_EQ (bytes[21], 0x05);
            // Both bytes are unsigned, so a sum of 0 means each is 0.
            EXPECT_EQ (bytes[12] + bytes[23], 0);
        }
    }
    ASSERT_EQ (buzzes.size(), 3u);
    ASSERT_EQ (offs.size(), 3u);
    // 1000 plus the 400 ms at which the second kick starts; the first, at 60 ms, would have buzzed
    // well before.
    EXPECT_GT (buzzes[0], 1000.0 + 400.0) << "nothing for the kick already sounding when the pad opened";
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR (offs[(size_t) i] - buzzes[(size_t) i], 90.0, 1.0);
}

// Plays the same music to four fresh rigs and compares the low motor's level pass by pass. Only
// the battery setting and the reported power level differ between the runs.
TEST (RumbleOutput, SaveBatteryAndALowBatteryHalveTheMusic)
{
    const auto music = kickTrack ({ 0.15, 0.45 }, 0.5f, 0.8);   // loud enough to feel, below the 0.85 cap

    auto run = [&music] (bool saveBattery, int power)
    {
        MusicRig rig;
        EXPECT_TRUE (rig.open (SDL_CONTROLLER_TYPE_PS4, power));
        RumbleConfig config;
        config.sb = saveBattery;
        // A moderate level matters here: if the plain run were cut off at 0.85, a run halved
        // before the cap would no longer be half of it.
        config.m = 0.4f;
        rig.attachAnalyser (config);
        rig.stream (music);
        return rig.lowLevels;
    };

    const auto plain = run (false, SDL_JOYSTICK_POWER_WIRED);
    const auto saving = run (true, SDL_JOYSTICK_POWER_WIRED);
    const auto weak = run (false, SDL_JOYSTICK_POWER_LOW);
    // A pad that cannot tell its charge is treated like one with enough power.
    const auto unknown = run (false, SDL_JOYSTICK_POWER_UNKNOWN);
    // The loop below indexes both lists with one counter.
    ASSERT_EQ (plain.size(), saving.size());

    float peak = 0.0f;
    for (size_t i = 0; i < plain.size(); ++i)
    {
        peak = juce::jmax (peak, plain[i]);
        EXPECT_NEAR (saving[i], 0.5f * plain[i], 1.0e-5f) << i;
        EXPECT_NEAR (weak[i], 0.5f * plain[i], 1.0e-5f) << i;
        EXPECT_NEAR (unknown[i], plain[i], 1.0e-6f) << i;
    }
    // Rules out an empty success, as a silent run would pass the comparisons of halves too.
    EXPECT_GT (peak, 0.1f);
    EXPECT_LT (peak, 0.85f);
}

TEST (RumbleOutput, MotorMixAndSendRules)
{
    HapticEvent e;
    e.lowLeft = 0.4f; e.lowRight = 0.2f; e.highLeft = 0.1f; e.highRight = 0.3f;
    float low, high, tl, tr;

    // For 7 the motors stand for the two sides: low is lowLeft + 0.75 * highLeft = 0.4 + 0.075,
    // high is lowRight + 0.75 * highRight = 0.2 + 0.225. The trigger outputs stay 0.
    mixRumbleMotors (e, 7, low, high, tl, tr);
    EXPECT_FLOAT_EQ (low, 0.4f + 0.075f);
    EXPECT_FLOAT_EQ (high, 0.2f + 0.225f);
    EXPECT_EQ (tl + tr, 0.0f);

    mixRumbleMotors (e, 2, low, high, tl, tr);
    // L and H are the sums of the low and high parts, ls the left share of L and rs the right
    // share of H. With these numbers low comes to 0.07 + 0.5 = 0.57, high to 0.12 + 0.25 = 0.37,
    // and the triggers to 0.26 and 0.38.
    const float L = 0.6f, H = 0.4f, ls = 0.4f / 0.6f, rs = 0.3f / 0.4f;
    EXPECT_NEAR (low, 0.7f * H * (1 - rs) + (0.5f * ls + 0.5f) * L, 1e-6f);
    EXPECT_NEAR (high, 0.6f * L * (1 - ls) + (0.5f * rs + 0.25f) * H, 1e-6f);
    EXPECT_NEAR (tl, 0.4f * 0.4f + 0.1f, 1e-6f);
    EXPECT_NEAR (tr, 0.4f * 0.2f + 0.3f, 1e-6f);

    // With all parts 0 the shares would be 0 / 0; a NaN from there would fail this check.
    mixRumbleMotors (HapticEvent {}, 4, low, high, tl, tr);
    EXPECT_EQ (low + high + tl + tr, 0.0f) << "silence stays silent (shares of 0.5)";

    // nudged differs from some by 0.005 and moved by 0.02, one on each side of the 0.01 that
    // counts as a change.
    const float zero[4] {}, some[4] { 0.3f, 0.2f, 0, 0 }, nudged[4] { 0.305f, 0.2f, 0, 0 }, moved[4] { 0.32f, 0.2f, 0, 0 };
    struct Row { const float* levels; const float* last; double now, lastSend; bool bt, send; };
    const Row rows[] {
        { some, zero, 100, 99, false, false },     // changed, but within 4 ms
        { some, zero, 100, 96, false, true },
        { some, zero, 100, 90, true, false },      // Bluetooth: 16 ms
        { some, zero, 100, 84, true, true },
        { zero, some, 100, 99.5, false, true },    // one stop message at once
        { zero, zero, 100, 0, false, false },      // silent stays unsent
        { nudged, some, 100, 50, false, false },   // a change of 0.01 or less is no change
        { nudged, some, 100, 39.9, false, true },  // but a held level is refreshed after 60 ms
        { moved, some, 100, 96, false, true },
    };
    for (auto& r : rows)
        EXPECT_EQ (RumbleSendRule::shouldSend (r.levels, r.last, r.now, r.lastSend, r.bt), r.send)
            << r.now - r.lastSend << " " << r.bt;

    // 53 lies below the smallest buzz and becomes 60, 400 is limited to 255, but 0 is not raised:
    // it selects the off report.
    const auto on = dualSenseTriggerReport (53), off = dualSenseTriggerReport (0);
    EXPECT_EQ (on[12], 60) << "raised to the minimum";
    EXPECT_EQ (dualSenseTriggerReport (400)[23], 255);
    EXPECT_EQ (off[10], 0x05);
    int nonZero = 0;
    for (auto b : off)
        nonZero += b != 0;
    // Together with the off reports checked in the kick test this leaves only bytes 0, 10 and 21
    // set.
    EXPECT_EQ (nonZero, 3);
}

// Takes the path through real SDL calls: the commands counted here are those that reached the
// virtual pad's own callbacks.
TEST (RumbleOutput, AKickRumblesAVirtualDualSense)
{
    RealSdlRig rig;
    ASSERT_TRUE (rig.start());
    const int client = rig.engine->registerPadClient();
    VirtualPad pad ({ 0x054C, 0x0CE6, "DualSense Wireless Controller" }, rig.clock.fn());
    ASSERT_TRUE (pad.isAttached());
    // The pad is open before any music plays, so both kicks buzz, unlike the first one in the
    // fake-pad test.
    ASSERT_TRUE (rig.passUntilOpen());

    qsHaptic::Analyzer analyser (rig.clock.fn());
    analyser.resetAnalyzerBands();
    RumbleConfig config;
    config.tp = true;
    analyser.setSharedConfig (config);
    analyser.startThread();
    rig.engine->setHapticSource (client, &analyser);

    const auto music = kickTrack ({ 0.1, 0.5 }, 0.9f, 0.9);
    const int n = analyser.blockSize();
    for (int i = 0; i + n <= (int) music.size(); i += n)
    {
        const int target = analyser.samplesAnalysed.load() + n;
        analyser.pushAnalyzerSamples (music.data() + i, nullptr, n);
        testenv::waitUntil ([&] { return analyser.samplesAnalysed.load() >= target; });
        rig.pass (2);
    }
    // The analyser is a local declared after the rig and is destroyed first, so the engine must
    // forget it here.
    rig.engine->setHapticSource (client, nullptr);
    analyser.stopThread (1000);

    int rumbles = 0, buzzes = 0;
    for (auto& c : pad.log)
    {
        // Stop commands carry 0 for both motors and do not count as rumble.
        if (c.kind == PadCommand::rumble && (c.a > 0 || c.b > 0))
        {
            ++rumbles;
            EXPECT_LE (c.a, 55704);
            EXPECT_LE (c.b, 55704);
        }
        // The size is tested before byte 10 is read, as other effects may be shorter.
        if (c.kind == PadCommand::effect && c.bytes.size() == 47 && c.bytes[10] == 0x06)
            ++buzzes;
    }
    EXPECT_GT (rumbles, 0);
    EXPECT_EQ (buzzes, 2);
    rig.engine->unregisterPadClient (client);
}

#include "engine/PluginProcessor.h"
#include "input/platform/PadPlatform.h"

// Runs the whole chain, from processBlock through the processor's own analyser to the fake pad's
// motors.
TEST (RumbleOutput, AKickThroughTheProcessorRumblesThePad)
{
    NewProjectAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, rate, 96);
    processor.rumbleAnalyser.setAnalysisWanted (true);   // what a view holding the pad asks for
    processor.prepareToPlay (rate, 96);
    processor.rumbleSource.store (0);   // the input before the effect, so the test's kick arrives as it is
    ASSERT_TRUE (processor.rumbleAnalyser.isThreadRunning());

    MusicRig rig;
    ASSERT_TRUE (rig.open (SDL_CONTROLLER_TYPE_PS4));
    rig.engine->setHapticSource (rig.client, &processor.rumbleAnalyser);
    ASSERT_TRUE (rig.passUntilOpen());

    // the processor's analyser runs on the real clock: the engine follows it
    const auto music = kickTrack ({ 0.1, 0.45 }, 0.8f, 0.8);
    juce::AudioBuffer<float> buffer (2, 96);
    juce::MidiBuffer midi;
    for (int i = 0; i + 96 <= (int) music.size(); i += 96)
    {
        // Refilled for every block, because processBlock works in place and may leave its output
        // in the buffer.
        for (int ch = 0; ch < 2; ++ch)
            buffer.copyFrom (ch, 0, music.data() + i, 96);
        const int target = processor.rumbleAnalyser.samplesAnalysed.load() + 96;
        processor.processBlock (buffer, midi);
        testenv::waitUntil ([&] { return processor.rumbleAnalyser.samplesAnalysed.load() >= target; });
        for (int pass = 0; pass < 2; ++pass)
        {
            // Set anew before each pass, overriding the rig's own stepping, so the events' real
            // times come due for the engine.
            rig.clock.now.store (qsPlatform::nowMs() + 20.0);   // the analyser's display latency
            rig.passAndLog();
        }
    }
    rig.engine->setHapticSource (rig.client, nullptr);
    processor.releaseResources();

    EXPECT_EQ (processor.rumbleAnalyser.getKickCount(), 2);
    Uint16 loudest = 0;
    for (auto& c : rig.sent)
        loudest = juce::jmax (loudest, c.command.low);
    EXPECT_GT (loudest, 10000);
}

// Nobody feels the rumble: the processor's blocks hand nothing to the analyser and no thread runs. Once it is
// wanted the blocks reach the analysis; when it is no longer wanted the thread stops again.
TEST (RumbleOutput, TheProcessorFeedsTheAnalyserOnlyWhileItIsWanted)
{
    NewProjectAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, rate, 96);
    processor.prepareToPlay (rate, 96);
    auto& analyser = processor.rumbleAnalyser;
    const auto music = kickTrack ({ 0.05 }, 0.8f, 0.2);
    juce::AudioBuffer<float> buffer (2, 96);
    juce::MidiBuffer midi;
    // Plays the kick without waiting for the analyser, so the thread may still be behind when it
    // returns.
    const auto play = [&]
    {
        for (int i = 0; i + 96 <= (int) music.size(); i += 96)
        {
            for (int ch = 0; ch < 2; ++ch)
                buffer.copyFrom (ch, 0, music.data() + i, 96);
            processor.processBlock (buffer, midi);
        }
    };

    play();
    EXPECT_FALSE (analyser.isThreadRunning());
    // Dropped samples are added in: a block that was offered and refused would show up as well.
    EXPECT_EQ (analyser.samplesAnalysed.load() + analyser.samplesDropped.load(), 0);

    analyser.setAnalysisWanted (true);
    ASSERT_TRUE (analyser.isThreadRunning());
    play();
    // One block of 96 is enough as proof, since play does not pace itself to the thread.
    testenv::waitUntil ([&] { return analyser.samplesAnalysed.load() >= 96; });
    EXPECT_GE (analyser.samplesAnalysed.load(), 96);

    analyser.setAnalysisWanted (false);
    EXPECT_FALSE (analyser.isThreadRunning());
    processor.releaseResources();
}
