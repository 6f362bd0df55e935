/*
 * Checks what the processor offers to its host and editor apart from sound and saved state: bus
 * layouts, start values, the era mapping, the random sequence, the queue for MIDI from the
 * interface and the cooldown deadline. The lifecycle tests cover the ping timer and the shutdown
 * hooks, which belong to the whole process and not to one instance. They depend on every earlier
 * processor having been destroyed, and on creation and destruction happening in the order shown.
 */
#include <gtest/gtest.h>

#include "engine/ParameterIds.h"
#include "engine/PluginProcessor.h"
#include "online/Pulse.h"
#include "ui/look/ShutdownHooks.h"

TEST (ProcessorShell, FrameworkInformation)
{
    NewProjectAudioProcessor processor;
    EXPECT_EQ (processor.getName(), juce::String ("GLIMMERKNOLL"));
    EXPECT_EQ (processor.getTailLengthSeconds(), 2.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());

    ASSERT_EQ (processor.getBusCount (true), 2);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), juce::String ("Input"));
    EXPECT_EQ (processor.getBus (true, 1)->getName(), juce::String ("Sidechain"));
    EXPECT_EQ (processor.getBus (false, 0)->getName(), juce::String ("Output"));
    EXPECT_TRUE (processor.getBus (true, 0)->isEnabled());
    EXPECT_FALSE (processor.getBus (true, 1)->isEnabled());
    // The sidechain starts disabled, so its current layout would have no channels. The default
    // layout is what it takes when a host enables it.
    EXPECT_EQ (processor.getBus (true, 1)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (processor.getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());

    // Nothing has been prepared at this point, so these are the values that hold from construction
    // until a host or a restore changes them.
    EXPECT_EQ (processor.preparedSampleRate(), 44100.0);
    EXPECT_EQ (processor.scaleIndex.load(), 2);
    EXPECT_EQ (processor.rootNote.load(), 0);
    EXPECT_EQ (processor.shellFinish.load(), -1);
    EXPECT_EQ (processor.stickState.deadZone.load(), 0.16f);
    EXPECT_TRUE (processor.stickState.stuckRight.load());
    EXPECT_FALSE (processor.stickState.stuckLeft.load());
    EXPECT_FALSE (processor.rumbleAnalyser.isThreadRunning()) << "the analyser starts with the first preparation";
    // The A/B trees stay invalid until the first switch fills them.
    EXPECT_FALSE (processor.abStates[0].isValid());

    // Readers for the user's media files, and the read-ahead thread that feeds the transport.
    for (const char* extension : { ".wav", ".aif", ".aiff", ".flac", ".ogg", ".mp3" })
        EXPECT_NE (processor.formatManager.findFormatForFileExtension (extension), nullptr) << extension;
    EXPECT_TRUE (processor.mediaReaderThread.isThreadRunning());
}

TEST (ProcessorShell, BusLayouts)
{
    NewProjectAudioProcessor processor;
    using Set = juce::AudioChannelSet;
    auto layout = [] (Set in, Set side, Set out)
    {
        juce::AudioProcessor::BusesLayout l;
        // The order of the calls decides the role: the first input bus is the main one and the
        // second is the sidechain.
        l.inputBuses.add (in);
        l.inputBuses.add (side);
        l.outputBuses.add (out);
        return l;
    };
    struct Case
    {
        Set in, side, out;
        bool supported;
    };
    // In the supported rows the main input and output are the same, mono or stereo, and the
    // sidechain is off or has one or two channels. The others each break one of these rules.
    const Case cases[] {
        { Set::stereo(), Set::disabled(), Set::stereo(), true },
        { Set::mono(), Set::disabled(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::mono(), Set::mono(), true },
        { Set::mono(), Set::disabled(), Set::stereo(), false },
        { Set::stereo(), Set::disabled(), Set::mono(), false },
        { Set::stereo(), Set::create5point1(), Set::stereo(), false },
        { Set::quadraphonic(), Set::disabled(), Set::quadraphonic(), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout (c.in, c.side, c.out)), c.supported)
            << c.in.getDescription() << " / " << c.side.getDescription() << " / " << c.out.getDescription();
}

TEST (ProcessorShell, EraFromParameter)
{
    NewProjectAudioProcessor processor;
    // Parameter value 0 means no era and gives -1. The others are moved down by one, so 8 gives
    // era 7.
    const std::pair<float, int> cases[] { { 0.0f, -1 }, { 1.0f, 0 }, { 4.0f, 3 }, { 8.0f, 7 } };
    for (const auto& [value, era] : cases)
    {
        processor.setParameterValue (qsParamId::era, value);
        EXPECT_EQ (processor.getEra(), era) << value;
    }
    processor.setParameterValue (qsParamId::accurate, 1.0f);
    EXPECT_TRUE (processor.isAccurateMode());
    processor.setParameterValue (qsParamId::accurate, 0.0f);
    EXPECT_FALSE (processor.isAccurateMode());
}

TEST (ProcessorShell, ChainRandomSequence)
{
    NewProjectAudioProcessor processor;
    // Each new processor starts the same sequence, so these two numbers pin both the start value
    // and the step. One extra draw during construction would shift them.
    EXPECT_NEAR (processor.nextRandom(), 0.5219984f, 1.0e-6f);
    EXPECT_NEAR (processor.nextRandom(), -0.1785278f, 1.0e-6f);
    for (int i = 0; i < 10000; ++i)
    {
        const float r = processor.nextRandom();
        // The range is half open: -1 may occur, but 1 may not.
        ASSERT_GE (r, -1.0f);
        ASSERT_LT (r, 1.0f);
    }
}

TEST (ProcessorShell, UiMidiQueueHoldsAtMost511Words)
{
    NewProjectAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, 48000.0, 64);
    processor.prepareToPlay (48000.0, 64);

    processor.postUiMidi (0x1B0, 7, 100); // each argument is taken as one byte
    // 0x1B0 is cut to 0xB0. The first argument takes the lowest byte, the second the next and the
    // third the one above, so the word is 0x6407B0.
    EXPECT_EQ (processor.uiMidiWords[0], 0xB0u | 7u << 8 | 100u << 16);
    for (int i = 1; i < 600; ++i)
        processor.postUiMidi (0xB0, i & 0x7f, 1);
    // 600 words were posted, and the last 89 found no room. The queue always keeps one slot free
    // to tell full from empty, so 512 slots hold 511 words.
    EXPECT_EQ (processor.uiMidiQueue.getNumReady(), 511);

    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    EXPECT_EQ (processor.uiMidiQueue.getNumReady(), 0) << "the block empties the queue";
    EXPECT_TRUE (midi.isEmpty()) << "the processor produces no MIDI";

    // Posting again after the drain shows that a queue which was once full takes words again.
    processor.postUiMidi (0xB1, 1, 2);
    EXPECT_EQ (processor.uiMidiQueue.getNumReady(), 1);
    processor.releaseResources();
}

TEST (ProcessorShell, CooldownPushesTheDeadline)
{
    NewProjectAudioProcessor processor;
    // Read before the first call, so that the deadline must lie between this time and the time of
    // the later check, each plus 6000 ms.
    const double before = juce::Time::getMillisecondCounterHiRes();
    EXPECT_TRUE (processor.cooldownPassed (6.0));
    // The first call has moved the deadline six seconds ahead, so an immediate second call finds
    // that it has not passed yet.
    EXPECT_FALSE (processor.cooldownPassed (6.0));
    EXPECT_GE (processor.keepAwakeUntilMs.load(), before + 6000.0);
    EXPECT_LE (processor.keepAwakeUntilMs.load(), juce::Time::getMillisecondCounterHiRes() + 6000.0);

    // A shorter request never pulls the deadline in.
    const double deadline = processor.keepAwakeUntilMs.load();
    // A request of 0 seconds would end now, before the stored deadline, so the later of the two is
    // kept.
    EXPECT_FALSE (processor.cooldownPassed (0.0));
    EXPECT_EQ (processor.keepAwakeUntilMs.load(), deadline);
}

TEST (ProcessorShell, StateTextsAreKeptVerbatim)
{
    NewProjectAudioProcessor processor;
    EXPECT_EQ (processor.getPadMap(), juce::String());
    processor.setPadMap ("a=1;b=2");
    EXPECT_EQ (processor.getPadMap(), "a=1;b=2");
    processor.setRumbleConfig ("rv=1;on=0;");
    EXPECT_EQ (processor.rumbleConfigText, "rv=1;on=0;");
}

// The ping timer and the shutdown hooks are process-wide: the first processor creates the timer, the last one
// deletes it and runs the hooks.
TEST (ProcessorLifecycle, PingTimerAndShutdownHooksFollowTheLastInstance)
{
    // Holds only if no processor is alive in the process, so a test that leaked one would make
    // this fail.
    ASSERT_EQ (NewProjectAudioProcessor::getPingTimer(), nullptr);

    // The hooks stay registered for the rest of the process, so they own what they record into.
    auto calls = std::make_shared<std::vector<int>>();
    addShutdownHook ([calls] { calls->push_back (1); });
    // An empty hook must be skipped when the hooks run, because calling an empty std::function
    // throws. That is why only 1 and 2 are recorded.
    addShutdownHook ({});
    addShutdownHook ([calls] { calls->push_back (2); });

    auto first = std::make_unique<NewProjectAudioProcessor>();
    const auto* timer = NewProjectAudioProcessor::getPingTimer();
    ASSERT_NE (timer, nullptr);
    EXPECT_TRUE (timer->open) << "the first ping reports an opening";
    EXPECT_TRUE (timer->isTimerRunning());
    EXPECT_EQ (timer->getTimerInterval(), 20000);

    auto second = std::make_unique<NewProjectAudioProcessor>();
    EXPECT_EQ (NewProjectAudioProcessor::getPingTimer(), timer) << "instances share one timer";

    // One instance is still alive, so the timer must stay and no hook may run yet.
    first.reset();
    EXPECT_TRUE (calls->empty());
    EXPECT_EQ (NewProjectAudioProcessor::getPingTimer(), timer);

    second.reset();
    // The hooks run in the order in which they were registered. From here on the timer variable
    // points to a deleted object, so only getPingTimer may be asked.
    EXPECT_EQ (*calls, (std::vector<int> { 1, 2 }));
    EXPECT_EQ (NewProjectAudioProcessor::getPingTimer(), nullptr);

    // A later generation gets a fresh timer and runs the same hooks again.
    auto third = std::make_unique<NewProjectAudioProcessor>();
    ASSERT_NE (NewProjectAudioProcessor::getPingTimer(), nullptr);
    // Tests the flag and not the address, since a new timer may be given the memory of the old
    // one.
    EXPECT_TRUE (NewProjectAudioProcessor::getPingTimer()->open);
    third.reset();
    EXPECT_EQ (*calls, (std::vector<int> { 1, 2, 1, 2 }));
}

TEST (ProcessorLifecycle, PingTimerTicks)
{
    qsPulse::Beat beat;
    beat.open = true;
    beat.startTimer (20000);
    // Called directly, so the test needs neither a running message loop nor a wait of 20 seconds.
    // The first tick clears the flag and lengthens the interval to 30 seconds.
    beat.timerCallback();
    EXPECT_FALSE (beat.open) << "only the first ping reports an opening";
    EXPECT_EQ (beat.getTimerInterval(), 30000);
}

TEST (SectionTimers, SwitchedOff)
{
    EXPECT_FALSE (perfTraceEnabled());
    PerfTrace trace (39);
    // With tracing off the constructor takes no time stamp, and stopping the trace has nothing to
    // measure.
    EXPECT_EQ (trace.startCounter, 0);
    trace.stop();
    // Even a real start time gives 0, so the result comes from the switch and not from a short
    // interval.
    EXPECT_EQ (perfTraceEnd (39, juce::Time::getHighResolutionTicks()), 0.0);
    EXPECT_EQ (perfTraceEnd (40, 0), 0.0);
}
