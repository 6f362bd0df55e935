#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

class NewProjectAudioProcessor;

/** One queued UI sound, from the message thread to whichever thread renders UI sounds. */
struct UiSoundEvent
{
    int note = 0;            // MIDI note (kind 0)
    float gain = 0.0f;
    float shape = 0.0f;      // kind 0: pulse width of voice 0; kind 3: click variant 0..3
    int kind = 0;            // 0 note, 1 noise burst, 2 start-up chime, 3 click
    int voice = 0;           // waveform: 0 for notes, 7 for clicks
    float frequency = 0.0f;  // Hz; 0 takes the frequency from the note
    float sweep = 0.0f;      // Hz the pitch glides to; 0 none
};

/** One of the 24 tone voices of the UI-sound renderer. */
struct UiToneVoice
{
    bool active = false;
    double phase = 0.0, phase2 = 0.0;   // cycles 0..1
    double increment = 0.0;             // cycles per sample
    double targetIncrement = 0.0;       // 0 none
    double glideCoefficient = 0.0;
    float level = 0.0f, gain = 0.0f, shape = 0.0f, decay = 0.0f, filterState = 0.0f;
    int age = 0, attackCounter = 0, voice = 0;
};

/** One of the 6 noise-burst voices of the UI-sound renderer. */
struct UiNoiseVoice
{
    bool active = false;
    int holdLength = 0, countdown = 0;
    float value = 0.0f, level = 0.0f, gain = 0.0f;
};

/** What one call of the UI-sound renderer works with: the rate and bits the effect published when the call began. */
struct UiRenderContext
{
    NewProjectAudioProcessor& processor;
    float effectiveRate = 44100.0f;
    float effectiveBits = 16.0f;
    double sampleRate = 48000.0;
};

/** Adds the queued and sounding UI sounds to left and right (or to left alone when right is null) for count samples
    at sampleRate. Only the thread that renders UI sounds calls it: the audio thread in the standalone program, the
    plug-in's own output device thread otherwise. Never locks or allocates. */
void renderUiSounds (NewProjectAudioProcessor& processor, float* left, float* right, int count, double sampleRate) noexcept;

/** Starts one queued sound on a free voice, or on the voice the sound takes over. */
void startUiSound (const UiRenderContext& context, const UiSoundEvent& event) noexcept;

/** Plug-in only (message thread): opens the plug-in's own UI-sound output on the system's default device when none
    is open yet; when no device opens, UI sounds stay off. Nothing in the standalone program. */
void openUiSounds (NewProjectAudioProcessor& processor);

/** Stops and closes the plug-in's own UI-sound output; returns whether it was open. */
bool closeUiSounds (NewProjectAudioProcessor& processor);

/** How the plug-in's UI speaker opens its output device: true when the manager has a device open afterwards. The
    default opens the system's default output. Tests put in one that opens nothing, so that they never reach the
    machine's sound system. Message thread. */
using UiSpeakerDeviceOpener = bool (*) (juce::AudioDeviceManager& manager);
void setUiSpeakerDeviceOpener (UiSpeakerDeviceOpener opener);

/** The plug-in's own UI-sound output: the system's default output device, at that device's own rate. */
struct QSUiSpeaker : public juce::AudioIODeviceCallback
{
    explicit QSUiSpeaker (NewProjectAudioProcessor& owner);
    ~QSUiSpeaker() override;

    void audioDeviceIOCallbackWithContext (const float* const* inputChannelData, int numInputChannels,
                                           float* const* outputChannelData, int numOutputChannels, int numSamples,
                                           const juce::AudioIODeviceCallbackContext& context) override;
    void audioDeviceAboutToStart (juce::AudioIODevice* device) override;
    void audioDeviceStopped() override {}

    /** Opens the default output device and starts rendering; false (device closed) when none opens. The processor's
        open flag is set before the first callback can run, so the chain stops draining the queue first. */
    bool open();

    /** Stops the callbacks (no render runs once this returns) and closes the device. */
    void close();

    NewProjectAudioProcessor* processor;
    juce::AudioDeviceManager deviceManager;
    double sampleRate = 48000.0;
};
