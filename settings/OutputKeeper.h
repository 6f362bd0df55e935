#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>
#include <functional>

namespace qsAudioKeep
{
/** The output device the user chose last. An empty out means nothing is remembered. */
struct SavedOutput
{
    juce::String type;   // the device type's name (the driver family)
    juce::String out;    // the output device's name
    double rate = 0.0;   // sample rate, 0 when not known
    int buffer = 0;      // buffer size in samples, 0 when not known

    bool operator== (const SavedOutput& o) const { return type == o.type && out == o.out && rate == o.rate && buffer == o.buffer; }
    bool operator!= (const SavedOutput& o) const { return ! operator== (o); }
};

/** The data folder's "last_output_" + key + ".xml". */
juce::File outputFile (const juce::String& key);

/** The remembered device; all empty for a missing or unreadable file. */
SavedOutput readSavedOutput (const juce::String& key);

/** Writes the file through a temporary file, creating the data folder; a failed write is ignored. */
void writeSavedOutput (const juce::String& key, const SavedOutput& saved);

/** The saved device's type exists and (after a rescan of that type, when asked) lists the saved output. */
bool isSavedDeviceAvailable (juce::AudioDeviceManager& manager, const SavedOutput& saved, bool rescan);

/** Opens the saved device as the user's chosen device; true when it is then the current device. */
bool restoreSavedDevice (juce::AudioDeviceManager& manager, const SavedOutput& saved, int inputMode, bool rescan);

/** The standalone program's output-device keeper: remembers the device the user picks (never one the system
    fell back to), restores it at start, and watches every 2000 ms for a drop (no device, a closed one, or one
    that stopped calling back), re-opening the remembered device when it is back. Message thread, except the
    audio callback, which only writes silence and counts. */
class Keeper : public juce::ChangeListener,
               public juce::Timer,
               public juce::AudioIODeviceCallback
{
public:
    /** inputMode not 0: the program wants inputs opened with the output. */
    Keeper (juce::AudioDeviceManager& manager, const juce::String& key, int inputMode);
    ~Keeper() override;

    /** Called with the device name after the remembered device was re-opened. */
    std::function<void (const juce::String&)> onOutputBack;

    /** Called once with a device name when the output drops. */
    std::function<void (const juce::String&)> onOutputDropped;

    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void timerCallback() override;

    void audioDeviceIOCallbackWithContext (const float* const* inputChannelData, int numInputChannels,
                                           float* const* outputChannelData, int numOutputChannels, int numSamples,
                                           const juce::AudioIODeviceCallbackContext& context) override;
    void audioDeviceAboutToStart (juce::AudioIODevice*) override {}
    void audioDeviceStopped() override {}

    /** The device is the remembered one, on the remembered device type. */
    bool isSavedDeviceCurrent (juce::AudioIODevice* device) const;

    /** Remembers the current device when the user chose it (see the class comment). */
    void captureCurrentDevice();

    /** isSavedDeviceAvailable with a rescan, at most once per 5000 ms; the cached answer in between. */
    bool checkSavedDeviceAvailable();

    const SavedOutput& getSaved() const noexcept { return saved; }

    /** The millisecond clock of the scan throttle; tests replace it. */
    std::function<double()> clock { [] { return juce::Time::getMillisecondCounterHiRes(); } };

private:
    juce::AudioDeviceManager& manager;
    juce::String key;
    int inputMode = 0;
    SavedOutput saved;
    std::atomic<juce::int64> callbackCount { 0 };
    juce::int64 lastSeenCount = -1;
    int stallTicks = 0;
    bool dropReported = false;
    bool restoring = false;
    double lastAvailabilityCheck = 0.0;
    bool lastAvailability = false;
    bool hasCheckedAvailability = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Keeper)
};
}
