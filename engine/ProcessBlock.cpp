#include "engine/PluginProcessor.h"

#include "engine/dsp/CpuFeatures.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

// The signal chain: one block, in order. Stages live in their own files; this is the sequence that ties them.

namespace
{
constexpr float silenceBelow = 0.00001f;

inline bool switchOn (const std::atomic<float>* p, bool whenMissing) noexcept
{
    return p == nullptr ? whenMissing : readParameter (p, 0.0f) > 0.5f;
}

// True when every sample of the first numChannels channels is finite. Integer tests on the bits, so that the loop
// vectorises: a float is NaN or infinite when its exponent bits are all set.
bool allFinite (const juce::AudioBuffer<float>& buffer, int numChannels, int numSamples) noexcept
{
    std::uint32_t nonFinite = 0;
    for (int ch = 0; ch < numChannels; ++ch)
    {
        const float* samples = buffer.getReadPointer (ch);
        for (int i = 0; i < numSamples; ++i)
        {
            std::uint32_t bits;
            std::memcpy (&bits, samples + i, sizeof bits);
            nonFinite |= ((bits & 0x7f800000u) + 0x00800000u) & 0x80000000u;
        }
    }
    return nonFinite == 0;
}

// Clips the first numChannels channels to -1..1 and tells whether every sample was finite, in one pass (what a
// non-finite sample clips to does not matter: the caller clears such a block).
bool clipToFullScale (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples) noexcept
{
    std::uint32_t nonFinite = 0;
    for (int ch = 0; ch < numChannels; ++ch)
    {
        float* samples = buffer.getWritePointer (ch);
        for (int i = 0; i < numSamples; ++i)
        {
            const float x = samples[i];
            std::uint32_t bits;
            std::memcpy (&bits, &x, sizeof bits);
            nonFinite |= ((bits & 0x7f800000u) + 0x00800000u) & 0x80000000u;
            samples[i] = x < -1.0f ? -1.0f : (x > 1.0f ? 1.0f : x);
        }
    }
    return nonFinite == 0;
}

// Every non-finite sample of the first numChannels channels becomes 0; a select in place of a branch, so that the
// loop vectorises.
void zeroNonFinite (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples) noexcept
{
    constexpr float largest = std::numeric_limits<float>::max();
    for (int ch = 0; ch < numChannels; ++ch)
    {
        float* samples = buffer.getWritePointer (ch);
        for (int i = 0; i < numSamples; ++i)
        {
            const float x = samples[i];
            samples[i] = std::abs (x) <= largest ? x : 0.0f;
        }
    }
}

// zeroNonFinite that also gives the largest magnitude of the first peakChannels channels after the clearing, in
// the same pass. The maximum is taken on the bits: for finite magnitudes their order is the numbers' order.
float zeroNonFiniteAndPeak (juce::AudioBuffer<float>& buffer, int numChannels, int peakChannels,
                            int numSamples) noexcept
{
    constexpr float largest = std::numeric_limits<float>::max();
    std::uint32_t peakBits = 0;
    for (int ch = 0; ch < numChannels; ++ch)
    {
        float* samples = buffer.getWritePointer (ch);
        // Four at a time on the bits as signed lanes (the magnitudes' sign bit is clear); the baseline has no
        // unsigned or float maximum that a compiler would vectorise here.
        simd::Int4 top {};
        int i = 0;
        for (; i + 4 <= numSamples; i += 4)
        {
            simd::Int4 bits;
            std::memcpy (&bits, samples + i, sizeof bits);
            const simd::Int4 magnitudeBits = bits & 0x7fffffff;
            const simd::Int4 finite = magnitudeBits <= 0x7f7fffff;
            const simd::Int4 kept = bits & finite;
            std::memcpy (samples + i, &kept, sizeof kept);
            const simd::Int4 keptMagnitude = magnitudeBits & finite;
            top = top > keptMagnitude ? top : keptMagnitude;
        }
        std::uint32_t channelPeak = 0;
        for (int j = 0; j < 4; ++j)
            channelPeak = std::max (channelPeak, static_cast<std::uint32_t> (top[j]));
        for (; i < numSamples; ++i)
        {
            const float x = samples[i];
            const float y = std::abs (x) <= largest ? x : 0.0f;
            samples[i] = y;
            std::uint32_t bits;
            std::memcpy (&bits, &y, sizeof bits);
            bits &= 0x7fffffffu;
            channelPeak = channelPeak > bits ? channelPeak : bits;
        }
        if (ch < peakChannels)
            peakBits = std::max (peakBits, channelPeak);
    }
    float peak;
    std::memcpy (&peak, &peakBits, sizeof peak);
    return peak;
}

void enlargeTo (juce::AudioBuffer<float>& buffer, int numSamples)
{
    if (buffer.getNumSamples() < numSamples)
        buffer.setSize (2, numSamples, true, true, true);
}
}

void NewProjectAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // Denormals, the load measurer and the UI's MIDI words (dropped: the processor makes no MIDI).
    juce::ScopedNoDenormals noDenormals;
    const int n = buffer.getNumSamples();
    // The load measurer and the stage spans time a block every timingPeriod samples at most (so every block of
    // that length or longer): a clock reading costs about as much as a short block's parameter fetch, and the
    // shares of real time they give read the same, only renewed less often.
    const bool timed = timingCountdown <= 0;
    timingCountdown = (timed ? timingPeriod : timingCountdown) - juce::jmax (1, n);
    std::optional<juce::AudioProcessLoadMeasurer::ScopedTimer> loadTimer;
    if (timed)
        loadTimer.emplace (loadMeasurer, juce::jmax (1, n));
    drainUiMidi (midi);
    if (n <= 0)
        return;

    // Channels. Only the main bus is processed, so an enabled side-chain never leaks into a mono output.
    const int totalInputs = juce::jmin (getTotalNumInputChannels(), buffer.getNumChannels());
    for (int ch = totalInputs; ch < getTotalNumOutputChannels() && ch < buffer.getNumChannels(); ++ch)
        buffer.clear (ch, 0, n);
    const int c = juce::jmin (2, getMainBusNumInputChannels(), getMainBusNumOutputChannels(), buffer.getNumChannels());
    if (c <= 0)
        return;

    const bool standalone = wrapperType == wrapperType_Standalone;
    if (standalone && ! inputOn.load())
        for (int ch = 0; ch < c; ++ch)
            buffer.clear (ch, 0, n);
    // The peak of the main channels (the silence check below reads it) comes out of the same pass.
    const float peak = zeroNonFiniteAndPeak (buffer, totalInputs, c, n);

    // A host that never prepared gets its input back.
    if (preparedBlockSize <= 0)
        return;

    // A block longer than prepared enlarges the scratch (the only allocation a block may make).
    if (n > preparedBlockSize)
    {
        enlargeTo (dryBuffer, n);
        enlargeTo (uiSoundBuffer, n);
        enlargeTo (mediaBuffer, n);
        output.ensureBlockSize (n);
        for (auto& voiceBuffer : startupChime.buffers)
            if (voiceBuffer.size() < (size_t) n)
                voiceBuffer.resize ((size_t) n, 0.0f);
    }

    // After three seconds of silence with nothing of our own sounding, the chain sleeps.
    const double sr = chainSampleRate;
    if (peak < silenceBelow && ! isProducingOwnSound())
        silenceSamples.store (silenceSamples.load() + n, std::memory_order_release);
    else
        silenceSamples.store (0, std::memory_order_release);
    if (silenceSamples.load() > static_cast<juce::int64> (3.0 * sr))
    {
        if (! sleeping.load())
        {
            sleeping.store (true);
            inputLevel.store (0.0f);
            outputLevel.store (0.0f);
            for (auto& load : stageLoad)
                load.store (0.0f);
            analysisRingL.fill (0.0f);
            analysisRingR.fill (0.0f);
            scopeRingDry.fill (0.0f);
            scopeRingWet.fill (0.0f);
        }
        dropUnplayedUiSounds();
        buffer.clear();
        return;
    }

    // Waking, or recovering from a non-finite block, starts from clean states.
    if (sleeping.load() || nonFiniteOutput)
    {
        clearChainStates (nonFiniteOutput);
        sleeping.store (false);
        nonFiniteOutput = false;
    }

    // The block's controls.
    auto ticks = [timed] { return timed ? juce::Time::getHighResolutionTicks() : juce::int64 {}; };
    const auto startTicks = ticks();
    const auto& knobPointers = paramPtr.knobs;
    KnobValues knobs;
    knobs.rate = knobOrOff (knobPointers[0].value, knobPointers[0].on, 48000.0f);
    knobs.bits = knobOrOff (knobPointers[1].value, knobPointers[1].on, 16.0f);
    knobs.crunch = knobOrOff (knobPointers[2].value, knobPointers[2].on, 0.0f);
    knobs.tone = knobOrOff (knobPointers[3].value, knobPointers[3].on, 20000.0f);
    knobs.verb = knobOrOff (knobPointers[4].value, knobPointers[4].on, 0.0f);
    knobs.memory = knobOrOff (knobPointers[5].value, knobPointers[5].on, 0.0f);
    knobs.disc = knobOrOff (knobPointers[6].value, knobPointers[6].on, 0.0f);
    knobs.mix = knobOrOff (knobPointers[7].value, knobPointers[7].on, 0.0f);

    // The flip schedule is the timeline's: the audio applies no flip, so the block leaves the flip parameters unread.

    const auto position = readHostPosition();
    float wet = resolveSticks (knobs, n, position);

    const bool effectOn = switchOn (paramPtr.fxAll, true);
    const bool bypassed = ! effectOn && output.getEffectFade() <= 0.0f;
    if (bypassed)
    {
        knobs = KnobValues();
        wet = 1.0f;
    }

    // What the block publishes is stored with release order throughout: each reader wants the latest value of
    // each, and a full store is a locked exchange that waits for every store before it.
    blockBpm.store (position.bpm, std::memory_order_release);
    effectiveRate.store (knobs.rate, std::memory_order_release);
    effectiveBits.store (knobs.bits, std::memory_order_release);

    // UI sounds of the block.
    renderUiSoundsForBlock (n);

    // The media source runs through the effect when "bgmThruFx" is on.
    const bool mediaThroughEffect = musicThruFx.load();
    // A damaged file must not reach the dry copy or the rumble feed (the input itself is already clean).
    if (mediaThroughEffect && addMediaToBlock (buffer, c, n, true))
        zeroNonFinite (buffer, c, n);

    // Where the music is, for the beat-synced views. The stamp (a clock read) is taken only while there is a beat
    // to place, as nothing reads it without one, and stored before the source, so that a view that finds the
    // source finds a stamp at least as new.
    if (position.playing)
    {
        beatPosition.store (position.ppq + n / sr * position.bpm / 60.0, std::memory_order_release);
        beatTempo.store (position.bpm, std::memory_order_release);
        beatStamp.store (juce::Time::getMillisecondCounterHiRes() * 0.001, std::memory_order_release);
        beatSource.store (1, std::memory_order_release);
    }
    else if (mediaPlaying.load() && mediaKind.load() == 1)
    {
        const double tempo = radio.getTempo();
        beatPosition.store (radio.getPositionSeconds() * tempo / 60.0, std::memory_order_release);
        beatTempo.store (tempo, std::memory_order_release);
        beatStamp.store (juce::Time::getMillisecondCounterHiRes() * 0.001, std::memory_order_release);
        beatSource.store (2, std::memory_order_release);
    }
    else
    {
        beatSource.store (0, std::memory_order_release);
    }

    // The dry copy, delayed by the chain latency so that dry and wet line up.
    float* dry[2] = { dryBuffer.getWritePointer (0), dryBuffer.getWritePointer (c > 1 ? 1 : 0) };
    {
        const float* source[2] = { buffer.getReadPointer (0), buffer.getReadPointer (c > 1 ? 1 : 0) };
        dryAlignment.process (source, dry, c, n, chainLatency);
    }

    // Era switching, with a crossfade unless bypassed.
    {
        const int era = paramPtr.era != nullptr ? roundedChoice (paramPtr.era, 0, 0, 8) : 0;
        const bool accurate = switchOn (paramPtr.accurate, false) && era >= 1 && era <= 7;
        const int os = paramPtr.os != nullptr ? roundedChoice (paramPtr.os, 0, 0, 2) : 0;
        const bool changed = era != chainEra || accurate != chainAccurate || os != chainOversampling;
        if (bypassed)
        {
            if (changed)
                setEra (era, accurate, os);
            eraCrossfade = EraCrossfade();
        }
        else
        {
            if (changed && eraCrossfade.state == 0)
                eraCrossfade.state = 1;
            if (eraCrossfade.state == 1 && eraCrossfade.level <= 0.0f)
            {
                setEra (era, accurate, os);
                eraCrossfade.state = 2;
            }
        }
    }

    float* signal[2] = { buffer.getWritePointer (0), buffer.getWritePointer (c > 1 ? 1 : 0) };
    const bool lowCpuMode = lowCpu.load();

    // RATE, BITS and CRUNCH, then the wet path is delayed to the chain latency in total.
    converter.setTargets (knobs.rate, knobs.bits, knobs.crunch, bypassed);
    toneMemory.setMemoryTarget (knobs.memory, bypassed);
    output.setTargets (wet, knobs.disc, bypassed);
    if (! bypassed)
    {
        ConverterStage::Settings settings;
        settings.alias = roundedChoice (paramPtr.alias, 1, 0, 2);
        settings.blockRate = knobs.rate;
        settings.accurate = chainAccurate;
        settings.lowCpu = lowCpuMode;
        settings.machine = chainMachine;
        converter.process (signal, c, n, settings, noiseSeed);
        eraCrossfade.applyAhead (signal, c, n, sr);
    }
    wetAlignment.process (signal, c, n, bypassed ? chainLatency : chainLatency - converter.getOversamplerLatency (chainOversampling));
    const auto converterTicks = ticks();

    // TONE and MEMORY.
    if (! bypassed)
    {
        double wowRate = readParameter (paramPtr.memHz, 0.5f);
        if (switchOn (paramPtr.memSync, true))
            wowRate = (position.bpm / 60.0) / syncDivisionBeats (roundedChoice (paramPtr.memDiv, 0, -1, 99));
        toneMemory.process (signal, c, n, knobs.tone, knobs.memory, wowRate);
    }
    const auto toneTicks = ticks();

    // VERB.
    verb.process (signal, c, n, knobs.verb, bypassed, chainRoom, lowCpuMode);
    const auto verbTicks = ticks();

    // The era's colour.
    if (! bypassed && chainEra > 0)
        processEraColour (buffer, c, n, chainEra, chainAccurate, lowCpuMode);
    const auto colourTicks = ticks();

    // DISC READ, mix, auto gain, compare, fade, soft clip and HOLD.
    OutputStage::BlockContext context;
    context.numChannels = c;
    context.numSamples = n;
    context.bypassed = bypassed;
    context.effectOn = effectOn;
    context.hold = loadScreenOn.load();
    context.compare = cleanAbOn.load();
    context.autoGain = switchOn (paramPtr.autoGain, true);
    context.bpm = position.bpm;
    context.ppq = position.ppq;
    context.hostPlaying = position.playing;
    context.sliceBeats = switchOn (paramPtr.discSync, true)
                             ? syncDivisionBeats (roundedChoice (paramPtr.discDiv, 4, -1, 99))
                             : std::max (1.0 / 64.0, (position.bpm / 60.0) / std::max (0.5f, readParameter (paramPtr.discHz, 8.0f)));
    const float* dryChannels[2] = { dry[0], dry[1] };
    const int scopeCount = output.process (signal, dryChannels, context, eraCrossfade, scopeSampleCounter, noiseSeed);

    // EQ, compressor and limiter.
    {
        const bool eqOn = switchOn (paramPtr.eqOn, true);
        decltype (OutputStage::DynamicsSettings::bands) bands;
        for (int b = 0; b < EqBank::numBands; ++b)
        {
            const auto& band = paramPtr.eq[(size_t) b];
            const auto& fallback = eqBandDefaults[(size_t) b];
            bands[(size_t) b] = { readParameter (band.frequency, fallback.frequency),
                                  eqOn ? readParameter (band.gain, 0.0f) : 0.0f,
                                  readParameter (band.width, fallback.q) };
        }
        // Every member given at once: a default-made settings would be cleared first, which costs as much here as
        // reading the eighteen band parameters.
        const OutputStage::DynamicsSettings dynamics {
            bands,
            roundedChoice (paramPtr.compMode, 0, 0, 3),
            juce::jlimit (0.0f, 1.0f, readParameter (paramPtr.compAmt, 0.5f)),
            switchOn (paramPtr.compOn, false) && ! bypassed,
            switchOn (paramPtr.limOn, false) && ! bypassed,
            juce::jlimit (-12.0f, 0.0f, readParameter (paramPtr.limCeil, -0.3f))
        };
        output.processDynamics (signal, context, dynamics);
        gainReductionDb.store (output.getGainReductionDb(), std::memory_order_release);
    }

    // The FILTER layer.
    filterLayer.process (signal[0], c > 1 ? signal[1] : nullptr, n,
                         juce::jlimit (0.0f, 1.0f, readParameter (paramPtr.moWater, 0.0f)),
                         juce::jlimit (0.0f, 1.0f, readParameter (paramPtr.moLoad, 0.0f)));

    // Loudness for auto gain, and the stage loads.
    output.updateLoudness (context);
    autoGainDb.store (output.getAutoGainDb(), std::memory_order_release);
    if (timed)
    {
        const auto endTicks = juce::Time::getHighResolutionTicks();
        const double blockTicks = n / sr * static_cast<double> (juce::Time::getHighResolutionTicksPerSecond());
        const juce::int64 spans[6] = { converterTicks - startTicks, toneTicks - converterTicks, verbTicks - toneTicks,
                                       colourTicks - verbTicks, endTicks - colourTicks, endTicks - startTicks };
        // Relaxed: a reader wants the latest value of each, in no order (a full store costs a locked exchange).
        for (size_t k = 0; k < 6; ++k)
            stageLoad[k].store (0.9f * stageLoad[k].load (std::memory_order_relaxed)
                                    + 0.1f * static_cast<float> (spans[k] / blockTicks),
                                std::memory_order_relaxed);
    }

    // Media after the effect when it does not run through it.
    if (! mediaThroughEffect)
    {
        addMediaToBlock (buffer, c, n, false);
        zeroNonFinite (buffer, c, n);
    }

    // The start-up chime.
    if (startupChime.active)
    {
        renderStartupChime (n);
        for (int ch = 0; ch < c; ++ch)
            buffer.addFrom (ch, 0, startupChime.buffers[(size_t) ch].data(), n);
    }

    // The guard comes before anything reads the output: a non-finite block is silenced and the next one starts
    // from clean states.
    if (! allFinite (buffer, c, n))
    {
        nonFiniteOutput = true;
        buffer.clear();
    }

    // Analysis rings and meters.
    writeAnalysis (buffer, c, n, scopeCount);
    holdProgress.store (output.getHoldProgress (context.hold), std::memory_order_release);

    // GYRO GLIDE.
    {
        const bool glideOn = glideSettings.enabled.load();
        float* right = c > 1 ? signal[1] : nullptr;
        glideShifter.process (signal[0], right, n, readParameter (paramPtr.glide, 0.0f),
                              glideSettings.rangeSemitones.load(), glideOn, glideSettings.keepBass.load(),
                              glideSettings.glideSeconds.load());
        glideFilter.process (signal[0], right, n, readParameter (paramPtr.glideY, 0.0f), glideOn);
        glideDisplay.store (glideOn ? glideShifter.currentGlide() : 0.0f, std::memory_order_release);
        tiltDisplay.store (glideOn ? glideFilter.currentTilt() : 0.0f, std::memory_order_release);
    }

    // The glide and the filter layer come after the soft clip: the output is held within full scale, and a
    // non-finite result is silenced here too.
    if (! clipToFullScale (buffer, c, n))
    {
        nonFiniteOutput = true;
        buffer.clear();
    }

    // The recorder and the rumble analyser hear the output, never the UI sounds.
    captureRecordingBlock (buffer, c, n);
    feedRumble (buffer, c, n, position);

    // UI sounds last.
    mixUiSoundsIntoOutput (buffer, c, n);
}

void NewProjectAudioProcessor::processEraColour (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples,
                                                 int era, bool accurate, bool lowCpuMode) noexcept
{
    float* channels[2] = { buffer.getWritePointer (0), buffer.getWritePointer (numChannels > 1 ? 1 : 0) };
    eraColour.process (channels, numChannels, numSamples, era, accurate, lowCpuMode, noiseSeed);
}

void NewProjectAudioProcessor::writeAnalysis (const juce::AudioBuffer<float>& buffer, int numChannels, int numSamples,
                                              int scopeCount) noexcept
{
    const float* left = buffer.getReadPointer (0);
    const float* right = numChannels > 1 ? buffer.getReadPointer (1) : left;

    // The ring takes the block in at most two straight copies (only the last ring's length of a longer block stays).
    int w = analysisWritePos.load (std::memory_order_relaxed);
    int from = 0;
    if (numSamples > analysisRingSize)
    {
        from = numSamples - analysisRingSize;
        w = (w + from) & (analysisRingSize - 1);
    }
    while (from < numSamples)
    {
        const int count = std::min (numSamples - from, analysisRingSize - w);
        std::memcpy (analysisRingL.data() + w, left + from, sizeof (float) * (size_t) count);
        std::memcpy (analysisRingR.data() + w, right + from, sizeof (float) * (size_t) count);
        from += count;
        w = (w + count) & (analysisRingSize - 1);
    }
    analysisWritePos.store (w, std::memory_order_release);

    // The 512-entry rings take the output stage's means; anything non-finite there reads as silence.
    const float* dryMeans = output.scopeDryValues();
    const float* outMeans = output.scopeOutValues();
    const bool silenced = nonFiniteOutput;
    int s = scopeWritePos.load (std::memory_order_relaxed);
    for (int k = 0; k < scopeCount; ++k)
    {
        const float d = dryMeans[k], o = outMeans[k];
        scopeRingDry[(size_t) s] = std::isfinite (d) ? d : 0.0f;
        scopeRingWet[(size_t) s] = ! silenced && std::isfinite (o) ? o : 0.0f;
        s = (s + 1) & (scopeRingSize - 1);
    }
    scopeWritePos.store (s, std::memory_order_release);

    auto rms = [numSamples] (const float* samples)
    {
        // Four running sums, so that the loop vectorises; a meter does not mind the last bits.
        double sums[4] = {};
        int i = 0;
        for (; i + 4 <= numSamples; i += 4)
            for (int k = 0; k < 4; ++k)
                sums[k] += static_cast<double> (samples[i + k]) * samples[i + k];
        for (; i < numSamples; ++i)
            sums[0] += static_cast<double> (samples[i]) * samples[i];
        const double sum = (sums[0] + sums[1]) + (sums[2] + sums[3]);
        const auto value = static_cast<float> (std::sqrt (sum / std::max (1, numSamples)));
        return std::isfinite (value) ? value : 0.0f;
    };
    inputLevel.store (std::max (rms (dryBuffer.getReadPointer (0)), inputLevel.load() * 0.9f),
                      std::memory_order_release);
    outputLevel.store (std::max (rms (left), outputLevel.load() * 0.9f), std::memory_order_release);
}

void NewProjectAudioProcessor::feedRumble (const juce::AudioBuffer<float>& buffer, int numChannels, int numSamples,
                                           const HostPosition& position) noexcept
{
    if (! rumbleAnalyser.isThreadRunning())
        return;

    const bool standalone = wrapperType == wrapperType_Standalone;
    rumbleAnalyser.setSuppressed (! standalone && position.known && ! position.playing && ! mediaPlaying.load());

    const float* left = buffer.getReadPointer (0);
    const float* right = numChannels > 1 ? buffer.getReadPointer (1) : left;
    const int source = rumbleSource.load();
    if (source == 0)
    {
        left = dryBuffer.getReadPointer (0);
        right = numChannels > 1 ? dryBuffer.getReadPointer (1) : left;
    }
    else if (source == 2 && getBusCount (true) > 1)
    {
        if (const auto* sideChain = getBus (true, 1); sideChain != nullptr && sideChain->isEnabled())
        {
            const int count = sideChain->getNumberOfChannels();
            const int first = getChannelIndexInProcessBlockBuffer (true, 1, 0);
            if (count > 0 && first >= 0 && first < buffer.getNumChannels())
            {
                left = buffer.getReadPointer (first);
                right = count > 1 && first + 1 < buffer.getNumChannels() ? buffer.getReadPointer (first + 1) : left;
            }
        }
    }
    rumbleAnalyser.pushAnalyzerSamples (left, right, numSamples);
}
