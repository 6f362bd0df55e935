/*
 * Prepares the signal chain for a rate and block size, and supplies the resets and checks that
 * processBlock relies on between blocks. prepareToPlay must have run first, because processBlock
 * hands the input back while preparedBlockSize is 0. setEra serves both preparation and a switch
 * in mid-stream, isProducingOwnSound holds off sleep, and clearChainStates runs on waking or after
 * a non-finite block.
 */
#include "engine/PluginProcessor.h"

// The framework overrides around the signal chain: preparation, era switching, the bus contract and host bypass.

namespace
{
// Room for hosts that send more than they announced: prepared for 512, a block of 2048 still fits
// these buffers, so processBlock's enlargeTo has nothing to do.
constexpr int minimumScratchSize = 16384;

void sizeScratch (juce::AudioBuffer<float>& buffer, int numSamples)
{
    // A repeated preparation at the same size keeps its memory, but the samples are cleared either
    // way.
    if (buffer.getNumChannels() != 2 || buffer.getNumSamples() != numSamples)
        buffer.setSize (2, numSamples);
    buffer.clear();
}

// The comparison is strict, so a value exactly at the threshold counts as off.
bool parameterAbove (const std::atomic<float>* p, float threshold, bool whenMissing) noexcept
{
    return p == nullptr ? whenMissing : p->load() > threshold;
}
}

void NewProjectAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    const double rate = sampleRate > 0.0 ? sampleRate : 48000.0;
    const int block = juce::jmax (1, samplesPerBlock);

    // The rumble analyser restarts for the new rate (its thread runs again only while a pad feels it).
    rumbleAnalyser.prepare (rate);

    glideShifter.prepare (rate);
    glideFilter.prepare (rate);

    // Keeps the host's own figure, even 0, whereas chainSampleRate holds the fallback and is safe
    // to divide by.
    preparedRate.store (sampleRate);
    chainSampleRate = rate;
    preparedBlockSize = block;
    loadMeasurer.reset (rate, block);

    filterLayer.prepare (rate);
    toneMemory.prepare (rate, block);

    const int scratchSize = juce::jmax (block, minimumScratchSize);
    sizeScratch (dryBuffer, scratchSize);
    sizeScratch (mediaBuffer, scratchSize);
    sizeScratch (uiSoundBuffer, scratchSize);

    const bool fxOn = parameterAbove (paramPtr.fxAll, 0.5f, true);
    output.prepare (rate, block, fxOn);

    prepareMediaAndRecorder (rate, block);

    verb.prepare (rate, block);
    eraColour.prepare (rate);

    // The start-up chime.
    {
        juce::Reverb::Parameters p;
        p.roomSize = 0.88f;
        p.damping = 0.35f;
        p.wetLevel = 0.55f;
        p.dryLevel = 0.0f;
        p.width = 1.0f;
        startupChime.reverb.setSampleRate (rate);
        startupChime.reverb.setParameters (p);
        startupChime.reverb.reset();
        for (auto& voiceBuffer : startupChime.buffers)
            voiceBuffer.assign ((size_t) scratchSize, 0.0f);
        startupChime.active = false;
    }

    // The oversamplers set the chain's fixed latency, whatever "os" says.
    converter.prepare (rate, block);
    chainLatency = converter.getChainLatency();
    if (chainLatency != getLatencySamples())
        setLatencySamples (chainLatency);

    dryAlignment.clear();
    wetAlignment.clear();

    // Rounded, then limited: 1.6 gives 2, and a missing parameter gives 0.
    const int os = paramPtr.os != nullptr ? juce::jlimit (0, 2, static_cast<int> (std::lround (paramPtr.os->load()))) : 0;
    const int era = paramPtr.era != nullptr ? juce::jlimit (0, 8, static_cast<int> (std::lround (paramPtr.era->load()))) : 0;
    // Era, accurate and os follow the same rules as in processBlock; otherwise the first block
    // would see a change and start a needless crossfade.
    const bool accurate = parameterAbove (paramPtr.accurate, 0.5f, false) && era >= 1 && era <= 7;
    setEra (era, accurate, os);
    eraCrossfade = EraCrossfade();

    firstBlock = true;
    nonFiniteOutput = false;
    silenceSamples.store (0);
    sleeping.store (false);
    for (auto& load : stageLoad)
        load.store (0.0f);
    // At 0 the very next block is timed.
    timingCountdown = 0;

    // The plug-in's UI-sound device renders its voices on its own thread; those are left to it.
    if (wrapperType == wrapperType_Standalone || ! uiSpeakerOpen.load())
    {
        for (auto& voice : uiToneVoices)
            voice.active = false;
        for (auto& voice : uiNoiseVoices)
            voice.active = false;
    }

    for (auto& entry : firedFlips)
    {
        entry.slice.exchange (-1000);
        entry.flip.exchange (-1);
    }
}

void NewProjectAudioProcessor::releaseResources()
{
    mediaTransport.releaseResources();
    rumbleAnalyser.release();
}

// The clears below would cut sounding audio, so processBlock calls this only when bypassed or once
// the crossfade level has reached 0. It compares the parameters with the chain values stored here,
// so they must match what was applied, or every block would look like a change.
void NewProjectAudioProcessor::setEra (int era, bool accurate, int os) noexcept
{
    chainEra = juce::jlimit (0, 8, era);
    chainMachine = machineForEra (chainEra);
    chainRoom = roomForEra (chainEra);
    chainAccurate = accurate;
    os = juce::jlimit (0, 2, os);
    if (os != chainOversampling)
    {
        chainOversampling = os;
        converter.setOversampling (os);
    }

    converter.clearEraStates();
    eraColour.setEra (chainEra);
    verb.clearConsoleReverb();
}

// While this is true, processBlock keeps its silence count at 0; otherwise three seconds of silent
// input would put the chain to sleep and mute these sounds.
bool NewProjectAudioProcessor::isProducingOwnSound() const noexcept
{
    if (loadScreenOn.load() || recordingActive.load() || mediaPlaying.load() || startupChime.active)
        return true;

    const bool standalone = wrapperType == wrapperType_Standalone;
    if (standalone && uiSoundQueue.getNumReady() > 0)
        return true;
    // The deadline is on the getMillisecondCounterHiRes clock, so whoever sets it must use that
    // clock too.
    if (keepAwakeUntilMs.load() > juce::Time::getMillisecondCounterHiRes())
        return true;

    // Only the standalone program renders its UI voices on this thread; the plug-in's play on their own device.
    if (standalone)
    {
        for (const auto& voice : uiToneVoices)
            if (voice.active)
                return true;
        for (const auto& voice : uiNoiseVoices)
            if (voice.active)
                return true;
    }
    return false;
}

// No stage runs during sleep, so each would otherwise resume with audio from before the silence.
void NewProjectAudioProcessor::clearChainStates (bool afterNonFinite) noexcept
{
    verb.clear();
    toneMemory.clear();
    converter.clearOnWake();
    eraColour.clear();
    output.clearOnWake();
    dryAlignment.clear();
    wetAlignment.clear();
    filterLayer.reset();
    glideShifter.reset();
    glideFilter.reset();

    // A NaN in a feedback path never decays, hence the further clears that an ordinary wake does
    // not ask for.
    if (afterNonFinite)
    {
        verb.clearConsoleReverb();
        eraColour.clearAll();
        output.clearAfterNonFinite();
    }
}

void NewProjectAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    if (buffer.hasBeenCleared())
        return;
    const int mainInputs = getMainBusNumInputChannels();
    // Outputs beyond the main input have no signal to pass on and could hold stale data; with 2 in
    // and 2 out the loop does not run.
    for (int ch = mainInputs; ch < getTotalNumOutputChannels() && ch < buffer.getNumChannels(); ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());
}

bool NewProjectAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto out = layouts.getMainOutputChannelSet();
    if (out != juce::AudioChannelSet::mono() && out != juce::AudioChannelSet::stereo())
        return false;
    // Equal widths let processBlock work in place, with no mono-to-stereo case.
    if (layouts.getMainInputChannelSet() != out)
        return false;
    // The side-chain may be absent or disabled, and its width need not match the main bus: a mono
    // main with a stereo side-chain is accepted.
    if (layouts.inputBuses.size() > 1 && ! layouts.inputBuses[1].isDisabled())
    {
        const auto side = layouts.inputBuses[1];
        if (side != juce::AudioChannelSet::mono() && side != juce::AudioChannelSet::stereo())
            return false;
    }
    return true;
}
