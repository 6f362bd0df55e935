/*
 * Covers a processor's birth and death, its program changes and the small calls through which
 * other threads reach it. The constructor builds the parameter tree, resolves raw pointers into it
 * and then applies preset 0; the destructor takes things down in an order that keeps each user
 * from outliving what it uses. A process-wide timer and the shutdown hooks are shared by all
 * processors through two counters. UI MIDI goes from postUiMidi through a lock-free queue to
 * drainUiMidi, while the texts are exchanged under stateLock.
 */
#include "engine/PluginProcessor.h"

#include <cmath>

#include "engine/FactoryPresets.h"
#include "engine/ParameterIds.h"
#include "online/Pulse.h"
#include "platform/RestingMessageThread.h"
#include "ui/editor/PluginEditor.h"
#include "ui/look/ShutdownHooks.h"

namespace
{
// Live processors of the process; the last one to go runs the shutdown hooks.
std::atomic<int> liveInstances { 0 };

// Processors that share the ping timer; touched only by constructors and destructors on the message thread.
int pingUsers = 0;

// The one ping timer of the process. Its clean-up at module exit is registered by the first use only.
std::unique_ptr<qsPulse::Beat>& pingTimerHolder()
{
    static std::unique_ptr<qsPulse::Beat> holder;
    return holder;
}
}

// The side-chain bus starts disabled. The parameter tree is finished before the body runs, which
// the pointer cache and the preset below rely on.
NewProjectAudioProcessor::NewProjectAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withInput ("Sidechain", juce::AudioChannelSet::stereo(), false)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "PARAMS", createParameterLayout())
{
    glideShifter.prepare (48000.0);

    liveInstances.fetch_add (1);

    if (++pingUsers == 1)
    {
        auto& holder = pingTimerHolder();
        if (holder == nullptr)
        {
            holder = std::make_unique<qsPulse::Beat>();
            holder->open = true;
            holder->startTimer (qsPulse::firstIntervalMs());
        }
    }

    // A plug-in's messages are served by the framework's own thread until a host's loop takes them over.
    if (wrapperType == wrapperType_VST3)
        qsPlatform::holdRestingMessageThread();

    formatManager.registerBasicFormats();
    mediaReaderThread.startThread();
    cacheParameterPointers();
    // currentProgram also starts at 0, so a host that first selects program 0 finds it applied
    // already and setCurrentProgram returns at once.
    applyPreset (0, false);
}

NewProjectAudioProcessor::~NewProjectAudioProcessor()
{
    setIComponentHandler (nullptr);
    // The flag drops before the object goes, so uiSpeakerOpen does not stay true for a speaker
    // that has been destroyed.
    uiSpeakerOpen.exchange (false);
    uiSpeaker.reset();

    rumbleAnalyser.release();

    if (--pingUsers <= 0)
    {
        pingUsers = 0;
        // The holder is static and outlives the processors, so the timer has to be destroyed here
        // to end with the last of them; a later processor makes a new one.
        pingTimerHolder().reset();
    }

    if (wrapperType == wrapperType_VST3)
        qsPlatform::releaseRestingMessageThread();

    // fetch_sub returns the count before the subtraction: of two processors the first to go gets 2
    // and the second gets 1, so just one of them runs the hooks.
    if (liveInstances.fetch_sub (1) == 1)
        runShutdownHooks();

    // The transport keeps a plain pointer to the reader source, so it must let go before the
    // source is freed. The thread is stopped last, with up to 2000 ms to finish.
    mediaTransport.setSource (nullptr);
    mediaReaderSource.reset();
    mediaReaderThread.stopThread (2000);
}

const qsPulse::Beat* NewProjectAudioProcessor::getPingTimer()
{
    return pingTimerHolder().get();
}

void NewProjectAudioProcessor::cacheParameterPointers()
{
    // The lookup goes by string, so it is done once here instead of in each block. The pointers
    // stay valid as long as the tree lives. A choice reads as its index in float form, "1/8" of
    // the flip slice as 1.0.
    auto raw = [this] (const juce::String& id) { return parameters.getRawParameterValue (id); };

    // knobs has room for eight entries and the bound comes from paramIds, so list and array must
    // grow together.
    for (int i = 0; i < paramIds.size(); ++i)
        paramPtr.knobs[(size_t) i] = { raw (paramIds[i]), raw (onParamId (paramIds[i])) };

    paramPtr.fgrid = raw (qsParamId::fgrid);
    paramPtr.fsemi = raw (qsParamId::fsemi);
    paramPtr.fchopd = raw (qsParamId::fchopd);
    paramPtr.fstopl = raw (qsParamId::fstopl);
    paramPtr.fstutc = raw (qsParamId::fstutc);
    paramPtr.fgated = raw (qsParamId::fgated);
    paramPtr.ffeel = raw (qsParamId::ffeel);

    paramPtr.perfMix = raw (qsParamId::perfMix);
    paramPtr.moodMix = raw (qsParamId::moodMix);
    paramPtr.perfX = raw (qsParamId::perfX);
    paramPtr.perfY = raw (qsParamId::perfY);
    paramPtr.moodX = raw (qsParamId::moodX);
    paramPtr.moodY = raw (qsParamId::moodY);

    paramPtr.fxAll = raw (qsParamId::fxAll);
    paramPtr.flipAll = raw (qsParamId::flipAll);

    paramPtr.era = raw (qsParamId::era);
    paramPtr.accurate = raw (qsParamId::accurate);
    paramPtr.memSync = raw (qsParamId::memSync);
    paramPtr.memDiv = raw (qsParamId::memDiv);
    paramPtr.memHz = raw (qsParamId::memHz);
    paramPtr.discSync = raw (qsParamId::discSync);
    paramPtr.discDiv = raw (qsParamId::discDiv);
    paramPtr.discHz = raw (qsParamId::discHz);
    paramPtr.motionBars = raw (qsParamId::motionBars);
    paramPtr.os = raw (qsParamId::os);
    paramPtr.alias = raw (qsParamId::alias);
    paramPtr.autoGain = raw (qsParamId::autoGain);
    paramPtr.eqOn = raw (qsParamId::eqOn);

    paramPtr.compOn = raw (qsParamId::compOn);
    paramPtr.compMode = raw (qsParamId::compMode);
    paramPtr.compAmt = raw (qsParamId::compAmt);
    paramPtr.limOn = raw (qsParamId::limOn);
    paramPtr.limCeil = raw (qsParamId::limCeil);
    paramPtr.moWater = raw (qsParamId::moWater);
    paramPtr.moLoad = raw (qsParamId::moLoad);
    paramPtr.glide = raw (qsParamId::glide);
    paramPtr.glideY = raw (qsParamId::glideY);

    for (size_t band = 0; band < 6; ++band)
        paramPtr.eq[band] = { raw (qsParamId::eqFrequency[band]), raw (qsParamId::eqGain[band]),
                              raw (qsParamId::eqWidth[band]) };

    for (int i = 0; i < flipIds.size(); ++i)
        paramPtr.flips[(size_t) i] = { raw (flipIds[i]), raw (onParamId (flipIds[i])) };
}

//==============================================================================
juce::AudioProcessorEditor* NewProjectAudioProcessor::createEditor()
{
    // Ownership passes to the caller, as JUCE expects of this override.
    return new NewProjectAudioProcessorEditor (*this);
}

int NewProjectAudioProcessor::getNumPrograms()
{
    return static_cast<int> (factoryPresets().size());
}

void NewProjectAudioProcessor::setCurrentProgram (int index)
{
    // Selecting the current program again changes nothing, so a host that repeats its choice does
    // not overwrite edits made since.
    if (index == currentProgram)
        return;
    // The cast turns a negative index into a huge number, so one comparison rejects both ends: -1
    // becomes 4294967295.
    if (static_cast<unsigned> (index) < factoryPresets().size())
    {
        // On the message thread the VST3 wrapper tells the host of every change itself; from any other thread
        // the host hears of them here, before the call returns.
        currentProgram = index;
        // existsAndIsCurrentThread does not create a message manager when there is none, unlike
        // getInstance.
        if (juce::MessageManager::existsAndIsCurrentThread())
            applyPreset (index, true);
        else
            applyPresetThroughHost (index);
    }
}

const juce::String NewProjectAudioProcessor::getProgramName (int index)
{
    const auto& presets = factoryPresets();
    if (static_cast<unsigned> (index) >= presets.size())
        return {};
    const auto& preset = presets[(size_t) index];
    return juce::String (preset.category) + " - " + preset.name;
}

//==============================================================================
int NewProjectAudioProcessor::getEra() const noexcept
{
    // With no pointer the answer is the same -1 as for "no era". Otherwise a parameter value of 3
    // gives 2, which is "MF3" in eraNames.
    if (paramPtr.era == nullptr)
        return -1;
    return static_cast<int> (std::nearbyint (paramPtr.era->load())) - 1;
}

bool NewProjectAudioProcessor::isAccurateMode() const noexcept
{
    return paramPtr.accurate != nullptr && paramPtr.accurate->load() > 0.5f;
}

void NewProjectAudioProcessor::setPadMap (const juce::String& text)
{
    // Assigning a juce::String is not atomic, so readers and writers on different threads must not
    // overlap.
    const juce::ScopedLock sl (stateLock);
    padMapText = text;
}

juce::String NewProjectAudioProcessor::getPadMap() const
{
    // The returned copy is made before the lock is released.
    const juce::ScopedLock sl (stateLock);
    return padMapText;
}

void NewProjectAudioProcessor::setRumbleConfig (const juce::String& text)
{
    const juce::ScopedLock sl (stateLock);
    rumbleConfigText = text;
}

void NewProjectAudioProcessor::postUiMidi (int status, int data1, int data2) noexcept
{
    // Packs the status into the lowest byte and the data above it: 0x90, 60, 100 becomes 0x643C90.
    // The masks keep a larger argument from spilling into its neighbour.
    const auto word = static_cast<juce::uint32> (status & 0xff)
                    | static_cast<juce::uint32> (data1 & 0xff) << 8
                    | static_cast<juce::uint32> (data2 & 0xff) << 16;
    // The scope publishes the slot when it is destroyed, so the word is stored before the reader
    // can see it. AbstractFifo keeps one slot free, so at most 511 messages wait. A single message
    // cannot wrap, hence just the first block is used.
    const auto scope = uiMidiQueue.write (1);
    if (scope.blockSize1 > 0)
        uiMidiWords[(size_t) scope.startIndex1] = word;
    // A full queue drops the message: scope.blockSize1 is 0 and nothing was granted.
}

void NewProjectAudioProcessor::drainUiMidi (juce::MidiBuffer& midi) noexcept
{
    const auto ready = uiMidiQueue.getNumReady();
    if (ready <= 0)
        return;
    // The scope's end marks the words as read whether or not they were turned into messages, so
    // the queue empties either way.
    const auto scope = uiMidiQueue.read (ready);
    if (producesMidi())
    {
        auto add = [&midi, this] (int start, int size)
        {
            for (int i = start; i < start + size; ++i)
            {
                const auto word = uiMidiWords[(size_t) i];
                midi.addEvent (juce::MidiMessage ((int) (word & 0xff), (int) ((word >> 8) & 0xff), (int) ((word >> 16) & 0xff)), 0);
            }
        };
        // A read may wrap round the end of the array: five words from index 510 come as 510..511
        // and then 0..2, so both ranges are needed to keep the order.
        add (scope.startIndex1, scope.blockSize1);
        add (scope.startIndex2, scope.blockSize2);
    }
}

double NewProjectAudioProcessor::getDspLoad() const
{
    // An offline render has no real-time deadline, so its load is reported as 0.
    return isNonRealtime() ? 0.0 : loadMeasurer.getLoadAsProportion();
}

bool NewProjectAudioProcessor::cooldownPassed (double seconds)
{
    const double now = juce::Time::getMillisecondCounterHiRes();
    const double until = keepAwakeUntilMs.load();
    const bool standalone = wrapperType == wrapperType_Standalone;
    const bool result = until < now && (! standalone || sleeping.load());
    // Each call extends the wait. In a plug-in with a deadline of 0, a call at 10000 ms with 5
    // seconds returns true and sets 15000; another at 12000 returns false and moves it to 17000.
    // jmax keeps a later deadline from being shortened.
    keepAwakeUntilMs.exchange (juce::jmax (until, now + seconds * 1000.0));
    return result;
}

float NewProjectAudioProcessor::nextRandom() noexcept
{
    // noiseSeed is a plain integer without a lock, which is why one thread alone may draw. It
    // starts from the same constant in each processor, and setRandomSeeds leaves it untouched.
    return stepChainRandom (noiseSeed);
}
