/*
 * Carries short interface sounds from the code that asks for them to an audio thread. The play
 * functions describe a sound as an event and push it into a FIFO; renderUiSounds takes the waiting
 * events, turns them into noise or tone voices held by the processor, and adds those voices to the
 * output. The standalone program renders into a scratch buffer that is mixed in afterwards, so
 * renderUiSoundsForBlock must come before mixUiSoundsIntoOutput in a block. A plug-in instead
 * opens an audio device of its own, and while that is closed the processing chain discards what is
 * queued.
 */
#include "engine/UiSound.h"

#include "engine/PluginProcessor.h"

#include <cmath>
#include <limits>

namespace
{
// Who reads the UI-sound queue: the renderer takes the events, the chain's drain drops them. A reader claims the
// queue before it reads and gives it back after, so however the open flag and the device threads overlap while the
// plug-in's own output opens or closes, the single-reader FIFO never sees two readers at once.
constexpr int noReader = 0;
constexpr int rendererReads = 1;
constexpr int chainDrainReads = 2;

bool claimQueue (NewProjectAudioProcessor& processor, int reader) noexcept
{
    // The exchange succeeds only from noReader and does not wait, so an audio thread is not held
    // up. On false the caller must leave the queue alone and must not release it, because
    // releaseQueue stores noReader without checking who holds the claim.
    int expected = noReader;
    return processor.uiSoundReader.compare_exchange_strong (expected, reader);
}

void releaseQueue (NewProjectAudioProcessor& processor) noexcept
{
    processor.uiSoundReader.store (noReader);
}

bool isStandalone (const NewProjectAudioProcessor& processor) noexcept
{
    return processor.wrapperType == juce::AudioProcessor::wrapperType_Standalone;
}

void pushUiSound (NewProjectAudioProcessor& processor, const UiSoundEvent& event) noexcept
{
    // The write scope publishes the slot when it is destroyed, so the event is stored before a
    // reader can see it. The FIFO takes one writer at a time, so the play functions must not run
    // concurrently. A single item fits in the first block or nowhere, which is why the second is
    // not looked at.
    const auto scope = processor.uiSoundQueue.write (1);
    if (scope.blockSize1 > 0)
        processor.uiSoundEvents[(size_t) scope.startIndex1] = event;
    // A full queue grants nothing and the event is dropped.
}

double decaySeconds (const UiSoundEvent& event) noexcept
{
    // These are time constants, not lengths: after the attack the level falls to 1/e in this time.
    // A voice is retired below 0.0001, about 9.2 time constants on, so the plain 0.12 s rings for
    // roughly 1.1 s.
    static constexpr double clickDecay[] { 0.075, 0.09, 0.055, 0.05 };
    double seconds = event.voice == 7 ? clickDecay[juce::jlimit (0, 3, (int) event.shape)] : 0.12;
    if (event.sweep > 0.0f)
        seconds *= 1.8;
    return seconds;
}

// Voice 7's waveform; the variant is the click's shape, truncated.
inline float clickWave (UiToneVoice& v, int variant, float t) noexcept
{
    constexpr float twoPi = juce::MathConstants<float>::twoPi;
    switch (variant)
    {
        case 1:  return (std::sin (twoPi * t) + 0.12f * std::sin (2.0f * twoPi * t)) * 0.13f;
        // The overtone is scaled by the level squared, so it dies away faster than the fundamental
        // and the click grows plainer as it fades.
        case 2:  return (std::sin (twoPi * t) + 0.35f * v.level * v.level * std::sin (4.0f * twoPi * t)) * 0.12f;
        case 3:
        {
            // Triangle from the phase: t = 0 gives 1, t = 0.5 gives -1, and it climbs back to 1 at
            // the end of the cycle. The one-pole low-pass below rounds it off and keeps its state
            // in the voice, so it carries on across blocks.
            const float tri = 2.0f * std::abs (2.0f * t - 1.0f) - 1.0f;
            v.filterState += (tri - v.filterState) * 0.25f;
            return v.filterState * 0.16f;
        }
        default: return std::sin (twoPi * t + 0.9f * v.level * std::sin (twoPi * (float) v.phase2)) * 0.12f;
    }
}

void renderNoiseVoices (NewProjectAudioProcessor& p, const UiRenderContext& context, float* left, float* right,
                        int count) noexcept
{
    const float bits = juce::jlimit (1.0f, 8.0f, context.effectiveBits);
    // Levels on each side of zero: 8 bits give 128, 1 bit gives 1, so that the noise can then only
    // be -1, 0 or 1. With 3 bits there are 4 steps, and a draw of 0.3 becomes round(1.2) / 4 =
    // 0.25.
    const float steps = std::pow (2.0f, bits - 1.0f);
    const float decay = (float) std::exp (-1.0 / (0.035 * context.sampleRate));
    const float volume = 0.12f * p.glitchVolume.load();
    auto& random = p.uiSoundRandom;

    for (auto& v : p.uiNoiseVoices)
    {
        if (! v.active)
            continue;

        for (int i = 0; i < count; ++i)
        {
            // A new voice starts with a countdown of 0, so its first sample draws a value. After
            // that each value is held for holdLength samples.
            if (--v.countdown <= 0)
            {
                v.countdown = v.holdLength;
                v.value = std::round ((2.0f * random.nextFloat() - 1.0f) * steps) / steps;
                // About one draw in seven shifts the hold length by -2 to 2 samples, with a floor
                // of 1. The countdown has already been loaded, so the new length counts from the
                // next draw.
                if (random.nextFloat() < 0.15f)
                    v.holdLength = juce::jmax (1, v.holdLength + (int) std::floor (5.0f * random.nextFloat()) - 2);
            }
            const float s = v.value * v.level * v.gain * volume;
            left[i] += s;
            if (right != nullptr)
                right[i] += s;
            v.level *= decay;
        }

        if (v.level < 0.0001f)
            v.active = false;
    }
}

void renderToneVoices (NewProjectAudioProcessor& p, const UiRenderContext& context, float* left, float* right,
                       int count) noexcept
{
    // A 2 ms attack, 96 samples at 48 kHz. The level climbs linearly to exactly 1 and the
    // exponential decay starts from there; the floor of 1 keeps the division valid at very low
    // rates.
    const int attack = juce::jmax (1, (int) (0.002 * context.sampleRate));
    const float volume = p.gameVolume.load();

    for (auto& v : p.uiToneVoices)
    {
        if (! v.active)
            continue;

        const bool click = v.voice == 7;
        const int variant = (int) v.shape;

        for (int i = 0; i < count; ++i)
        {
            if (v.attackCounter < attack)
            {
                ++v.attackCounter;
                v.level = (float) v.attackCounter / (float) attack;
            }
            else
            {
                v.level *= v.decay;
            }

            const float t = (float) v.phase;
            // Outside voice 7 the shape is a pulse width: 0.25 keeps the wave high for the first
            // quarter of the cycle.
            const float w = click ? clickWave (v, variant, t) : (v.shape > t ? 0.18f : -0.18f);
            const float s = w * v.level * v.gain * volume;
            left[i] += s;
            if (right != nullptr)
                right[i] += s;

            // Glides towards the sweep frequency with a 30 ms time constant: from 400 to 800 Hz it
            // has reached about 653 Hz after 30 ms. A target of 0 means a fixed pitch.
            if (v.targetIncrement > 0.0)
                v.increment += (v.targetIncrement - v.increment) * v.glideCoefficient;

            v.phase += v.increment;
            if (v.phase >= 1.0)
                v.phase -= std::floor (v.phase);
            // Runs an octave above the main phase and is read only by the default click variant,
            // as its modulator.
            v.phase2 += v.increment * 2.0;
            if (v.phase2 >= 1.0)
                v.phase2 -= std::floor (v.phase2);
        }

        // The age stops at the largest int instead of overflowing. A wrapped, negative age would
        // make the oldest voice look like the youngest when startUiSound has to take one over.
        v.age = count < std::numeric_limits<int>::max() - v.age ? v.age + count : std::numeric_limits<int>::max();
        // The attack test keeps a voice that is still ramping up from being retired for its low
        // level.
        if (v.attackCounter >= attack && v.level < 0.0001f)
            v.active = false;
    }
}
}

//==============================================================================
void NewProjectAudioProcessor::playUiNote (int note, float gain, float shape)
{
    UiSoundEvent event;
    event.note = note;
    event.gain = gain;
    event.shape = shape;
    event.kind = 0;
    event.voice = 0;
    pushUiSound (*this, event);
}

void NewProjectAudioProcessor::playUiClick (float frequencyHz, float gain, int variant, float sweepHz)
{
    UiSoundEvent event;
    event.gain = gain;
    // Clamped here so that the float holds a whole number from 0 to 3, which decaySeconds and
    // clickWave turn back into an index.
    event.shape = (float) juce::jlimit (0, 3, variant);
    // startUiSound singles out kinds 1 and 2 only, so this kind gets a tone voice just as kind 0
    // does.
    event.kind = 3;
    event.voice = 7;
    event.frequency = frequencyHz;
    event.sweep = sweepHz;
    pushUiSound (*this, event);
}

void NewProjectAudioProcessor::playUiNoise (float gain)
{
    UiSoundEvent event;
    event.gain = gain;
    event.kind = 1;
    pushUiSound (*this, event);
}

void NewProjectAudioProcessor::playStartupChime()
{
    UiSoundEvent event;
    event.gain = 1.0f;
    event.kind = 2;
    pushUiSound (*this, event);
}

int NewProjectAudioProcessor::getScaleNote (int degree, int octave) const noexcept
{
    const auto& scale = scaleIntervalsOf (scaleIndex.load());
    const auto n = (juce::int64) scale.size();
    const auto d = (juce::int64) degree;
    // Division truncates towards zero, hence the correction for negative degrees. With seven
    // notes, degree 9 is step 2 one octave up, and degree -1 becomes step 6 one octave down. The
    // scale must not be empty.
    auto octaves = d / n, step = d % n;
    if (step < 0) // below degree 0 the scale continues downwards
    {
        step += n;
        octaves -= 1;
    }
    // Degree 0 in octave 0 with root 0 and a first interval of 0 is note 48. The sum is kept in 64
    // bits so that extreme arguments reach the clamp without overflowing.
    const juce::int64 note = scale[(size_t) step] + 12 * octaves + 12 * (juce::int64) octave + 48 + rootNote.load();
    return (int) juce::jlimit<juce::int64> (0, 127, note);
}

int NewProjectAudioProcessor::scaleSize() const noexcept
{
    return (int) scaleIntervalsOf (scaleIndex.load()).size();
}

juce::String NewProjectAudioProcessor::scaleLabel() const
{
    // Each index is loaded once, so the range check and the lookup see the same value even if it
    // changes meanwhile.
    const int root = rootNote.load();
    const int scale = scaleIndex.load();
    const auto rootName = juce::isPositiveAndBelow (root, noteNames.size()) ? noteNames[root] : juce::String();
    const auto scaleName = juce::isPositiveAndBelow (scale, scaleNames.size()) ? scaleNames[scale] : juce::String();
    return rootName + " " + scaleName;
}

void NewProjectAudioProcessor::renderUiSoundsForBlock (int numSamples) noexcept
{
    // Reset first, so that after an early return mixUiSoundsIntoOutput adds nothing left from an
    // earlier block.
    uiSoundsInBuffer = false;
    if (numSamples <= 0)
        return;

    if (isStandalone (*this) && ! isNonRealtime())
    {
        if (uiSoundBuffer.getNumChannels() < 2 || uiSoundBuffer.getNumSamples() < numSamples)
            return; // the chain sizes the scratch for every block it runs
        // Cleared only where it is rendered: nothing else reads it.
        uiSoundBuffer.clear (0, numSamples);
        uiSoundBuffer.clear (1, numSamples);
        renderUiSounds (*this, uiSoundBuffer.getWritePointer (0), uiSoundBuffer.getWritePointer (1), numSamples,
                        preparedRate.load());
        uiSoundsInBuffer = true;
        return;
    }

    dropUnplayedUiSounds();
}

void NewProjectAudioProcessor::dropUnplayedUiSounds() noexcept
{
    // Nobody else plays them: keep the queue empty so that stale sounds never pile up. The standalone program
    // plays its own, and a sound queued for it keeps the chain awake.
    if (isStandalone (*this) && ! isNonRealtime())
        return;
    // Claimed only when something waits: the claim is a locked exchange, and most blocks find the queue empty.
    if (uiSoundQueue.getNumReady() > 0 && ! uiSpeakerOpen.load() && claimQueue (*this, chainDrainReads))
    {
        // Skips the events without looking at them. The count is taken again under the claim, so
        // sounds queued since the test above go too.
        uiSoundQueue.finishedRead (uiSoundQueue.getNumReady());
        releaseQueue (*this);
    }
}

void NewProjectAudioProcessor::mixUiSoundsIntoOutput (juce::AudioBuffer<float>& buffer, int numChannels,
                                                      int numSamples) noexcept
{
    if (! uiSoundsInBuffer || numSamples <= 0 || uiSoundBuffer.getNumSamples() < numSamples)
        return;
    const int channels = juce::jmin (numChannels, buffer.getNumChannels());
    // Adds to what the buffer already holds. Channels past the second repeat the right one, and a
    // mono output gets the left alone.
    for (int ch = 0; ch < channels; ++ch)
        buffer.addFrom (ch, 0, uiSoundBuffer, juce::jmin (ch, 1), 0, numSamples);
}

//==============================================================================
void startUiSound (const UiRenderContext& context, const UiSoundEvent& event) noexcept
{
    auto& p = context.processor;
    const double sr = context.sampleRate;

    if (event.kind == 1)
    {
        // When all noise voices are busy the first one is restarted.
        auto* voice = &p.uiNoiseVoices.front();
        for (auto& v : p.uiNoiseVoices)
            if (! v.active)
            {
                voice = &v;
                break;
            }
        // Samples of the device rate per sample of the effective rate: 48000 over 8000 gives 6, so
        // holds start at 12 to 42 samples. The 4000 Hz floor limits the factor to 12 at 48 kHz.
        const int rateFactor = juce::jmax (1, (int) (sr / juce::jmax (context.effectiveRate, 4000.0f)));
        voice->active = true;
        voice->level = 1.0f;
        voice->gain = event.gain;
        voice->countdown = 0;
        voice->holdLength = (2 + (int) std::floor (6.0f * p.uiSoundRandom.nextFloat())) * rateFactor;
        return;
    }

    if (event.kind == 2)
    {
        // The chime is part of the standalone program's own output; the plug-in has none.
        if (isStandalone (p))
            p.startStartupChime();
        return;
    }

    UiToneVoice* voice = nullptr;
    for (auto& v : p.uiToneVoices)
        if (! v.active)
        {
            voice = &v;
            break;
        }
    // With no voice free, the one that started longest ago gives way, as age counts rendered
    // samples.
    if (voice == nullptr)
    {
        voice = &p.uiToneVoices.front();
        for (auto& v : p.uiToneVoices)
            if (v.age > voice->age)
                voice = &v;
    }

    // An explicit frequency wins over the note; note 69 is 440 Hz and note 57 is 220 Hz.
    const double frequency = event.frequency > 0.0f ? (double) event.frequency
                                                    : 440.0 * std::pow (2.0, (event.note - 69) / 12.0);
    auto& v = *voice;
    v.active = true;
    v.phase = v.phase2 = 0.0;
    v.level = 0.0f;
    v.filterState = 0.0f;
    v.age = 0;
    v.attackCounter = 0;
    v.increment = frequency / sr;
    v.targetIncrement = event.sweep > 0.0f ? (double) event.sweep / sr : 0.0;
    v.glideCoefficient = 1.0 - std::exp (-1.0 / (0.03 * sr));
    v.gain = event.gain;
    v.shape = event.shape;
    v.voice = event.voice;
    v.decay = (float) std::exp (-1.0 / (decaySeconds (event) * sr));
}

// Adds to the given channels without clearing them, so the caller must pass cleared or wanted
// content. Either pointer may be null. New events are started before the voices are rendered, so a
// sound begins at the first sample of the block that picks it up.
void renderUiSounds (NewProjectAudioProcessor& p, float* left, float* right, int count, double sampleRate) noexcept
{
    if (left == nullptr)
        std::swap (left, right);
    if (left == nullptr || count <= 0)
        return;
    // Written as a negated comparison so that NaN is replaced as well as zero and negative rates.
    if (! (sampleRate > 0.0))
        sampleRate = 48000.0;

    const UiRenderContext context { p, p.effectiveRate.load(), p.effectiveBits.load(), sampleRate };

    // Keeps a host's silence detection from putting the plug-in to sleep while its UI is busy.
    if (p.keepAwakeUntilMs.load() > juce::Time::getMillisecondCounterHiRes())
        for (int i = 0; i < count; ++i)
        {
            const float s = (2.0f * p.uiSoundRandom.nextFloat() - 1.0f) * 0.0001f;
            left[i] += s;
            if (right != nullptr)
                right[i] += s;
        }

    // If the chain's drain holds the queue, only the intake is skipped; voices already sounding
    // are still rendered below.
    if (claimQueue (p, rendererReads))
    {
        {
            // The read scope hands the slots back when it is destroyed. The inner braces make that
            // happen before releaseQueue, while this reader still owns the queue.
            const auto scope = p.uiSoundQueue.read (p.uiSoundQueue.getNumReady());
            for (int i = 0; i < scope.blockSize1; ++i)
                startUiSound (context, p.uiSoundEvents[(size_t) (scope.startIndex1 + i)]);
            for (int i = 0; i < scope.blockSize2; ++i)
                startUiSound (context, p.uiSoundEvents[(size_t) (scope.startIndex2 + i)]);
        }
        releaseQueue (p);
    }

    renderNoiseVoices (p, context, left, right, count);
    renderToneVoices (p, context, left, right, count);
}

//==============================================================================
QSUiSpeaker::QSUiSpeaker (NewProjectAudioProcessor& owner) : processor (&owner) {}

// The callback must be gone before the members it uses are destroyed. After closeUiSounds this is
// a second close, which finds nothing left to stop.
QSUiSpeaker::~QSUiSpeaker()
{
    close();
}

void QSUiSpeaker::close()
{
    // removeAudioCallback waits for a running callback to finish.
    deviceManager.removeAudioCallback (this);
    deviceManager.closeAudioDevice();
}

void QSUiSpeaker::audioDeviceIOCallbackWithContext (const float* const*, int, float* const* outputChannelData,
                                                    int numOutputChannels, int numSamples,
                                                    const juce::AudioIODeviceCallbackContext&)
{
    if (numOutputChannels < 1 || outputChannelData == nullptr)
        return;
    for (int ch = 0; ch < numOutputChannels; ++ch)
        if (outputChannelData[ch] != nullptr)
            juce::FloatVectorOperations::clear (outputChannelData[ch], numSamples);

    // Needs the clearing above because rendering only adds. Outputs past the second stay silent.
    renderUiSounds (*processor, outputChannelData[0], numOutputChannels >= 2 ? outputChannelData[1] : nullptr,
                    numSamples, sampleRate > 0.0 ? sampleRate : 48000.0);
}

void QSUiSpeaker::audioDeviceAboutToStart (juce::AudioIODevice* device)
{
    if (device != nullptr)
        sampleRate = device->getCurrentSampleRate();
}

namespace
{
bool openDefaultOutput (juce::AudioDeviceManager& manager)
{
    // No saved state, no preferred device: the system's default output of the first device type that has one.
    manager.initialise (0, 2, nullptr, true, {}, nullptr);
    return manager.getCurrentAudioDevice() != nullptr;
}

UiSpeakerDeviceOpener& deviceOpener()
{
    static UiSpeakerDeviceOpener opener = openDefaultOutput;
    return opener;
}
}

void setUiSpeakerDeviceOpener (UiSpeakerDeviceOpener opener)
{
    deviceOpener() = opener != nullptr ? opener : openDefaultOutput;
}

bool QSUiSpeaker::open()
{
    // The opener can be replaced, so its word is not enough: a current device must exist too.
    if (! deviceOpener() (deviceManager) || deviceManager.getCurrentAudioDevice() == nullptr)
    {
        deviceManager.closeAudioDevice();
        return false;
    }
    // Set before the callback is added, so that the chain stops discarding events before the
    // speaker starts to read them.
    processor->uiSpeakerOpen.store (true);
    deviceManager.addAudioCallback (this);
    return true;
}

void openUiSounds (NewProjectAudioProcessor& processor)
{
    if (isStandalone (processor) || processor.uiSpeaker != nullptr)
        return;
    // The processor takes ownership only once the device runs. After a failure the speaker is
    // destroyed here, the open flag stays clear and a later call may try again.
    auto speaker = std::make_unique<QSUiSpeaker> (processor);
    if (speaker->open())
        processor.uiSpeaker = std::move (speaker);
}

bool closeUiSounds (NewProjectAudioProcessor& processor)
{
    // The device stops first; only then may the chain take the queue over again.
    if (processor.uiSpeaker != nullptr)
        processor.uiSpeaker->close();
    const bool wasOpen = processor.uiSpeakerOpen.exchange (false);
    processor.uiSpeaker.reset();
    return wasOpen;
}
