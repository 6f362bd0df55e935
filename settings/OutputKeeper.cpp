/*
 * Remembers the chosen audio output in a small XML file per key and keeps a device manager on that
 * output. On construction the keeper reads the record, then either captures the current device or
 * reopens the remembered one. From then on change messages lead to captures, while a timer
 * compares callback counts to notice a drop and bring the device back. The audio thread shares
 * just the atomic counter with the rest; the other state has no lock.
 */
#include "settings/OutputKeeper.h"

#include "settings/DataFolder.h"
#include "settings/XmlFiles.h"

#include <cmath>

namespace qsAudioKeep
{
juce::File outputFile (const juce::String& key)
{
    return dataFolder().getChildFile ("last_output_" + key + ".xml");
}

SavedOutput readSavedOutput (const juce::String& key)
{
    SavedOutput saved;

    // The file holds one small element; anything large is not ours.
    if (const auto xml = xmlFiles::readFile (outputFile (key), 64 * 1024, false))
    {
        saved.type = xml->getStringAttribute ("type");
        saved.out = xml->getStringAttribute ("out");
        saved.rate = xml->getDoubleAttribute ("rate");
        saved.buffer = xml->getIntAttribute ("buffer");

        // A damaged rate becomes 0, which restoreSavedDevice() takes as not known and leaves out
        // of the setup.
        if (! std::isfinite (saved.rate) || saved.rate < 0.0)
            saved.rate = 0.0;

        saved.buffer = juce::jmax (0, saved.buffer);
    }

    return saved;
}

void writeSavedOutput (const juce::String& key, const SavedOutput& saved)
{
    juce::XmlElement xml ("GLIMMERKNOLL_OUTPUT");
    xml.setAttribute ("type", saved.type);
    xml.setAttribute ("out", saved.out);
    xml.setAttribute ("rate", saved.rate);
    xml.setAttribute ("buffer", saved.buffer);

    const auto file = outputFile (key);
    file.getParentDirectory().createDirectory();
    xmlFiles::writeFile (xml, file);
}

namespace
{
juce::AudioIODeviceType* findType (juce::AudioDeviceManager& manager, const juce::String& name)
{
    for (auto* type : manager.getAvailableDeviceTypes())
        if (type->getTypeName() == name)
            return type;

    return nullptr;
}
}

bool isSavedDeviceAvailable (juce::AudioDeviceManager& manager, const SavedOutput& saved, bool rescan)
{
    if (saved.out.isEmpty())
        return false;

    auto* type = findType (manager, saved.type);

    if (type == nullptr)
        return false;

    // getDeviceNames() answers from the last scan, so without a new one a device plugged in since
    // then is not listed.
    if (rescan)
        type->scanForDevices();

    return type->getDeviceNames (false).contains (saved.out);
}

bool restoreSavedDevice (juce::AudioDeviceManager& manager, const SavedOutput& saved, int inputMode, bool rescan)
{
    if (! isSavedDeviceAvailable (manager, saved, rescan))
        return false;

    if (manager.getCurrentAudioDeviceType() != saved.type)
        manager.setCurrentAudioDeviceType (saved.type, true);

    // Read after the type switch, so the changes start from the setup of the new type. Values the
    // record lacks stay as they are: with rate 48000 and buffer 0, the rate is set and the buffer
    // size kept.
    auto setup = manager.getAudioDeviceSetup();
    setup.outputDeviceName = saved.out;

    // ASIO drivers are one device for both directions.
    if (saved.type.contains ("ASIO"))
        setup.inputDeviceName = inputMode != 0 ? saved.out : juce::String();
    else if (inputMode == 0)
        setup.inputDeviceName = {};

    if (saved.rate > 0.0)
        setup.sampleRate = saved.rate;

    if (saved.buffer > 0)
        setup.bufferSize = saved.buffer;

    setup.useDefaultOutputChannels = true;

    if (inputMode > 0)
        setup.useDefaultInputChannels = true;

    // An empty error text alone is not enough; the device that is open afterwards must also carry
    // the saved name.
    const auto error = manager.setAudioDeviceSetup (setup, true);
    auto* device = manager.getCurrentAudioDevice();
    return error.isEmpty() && device != nullptr && device->getName() == saved.out;
}

//==============================================================================
Keeper::Keeper (juce::AudioDeviceManager& managerToUse, const juce::String& keyToUse, int inputModeToUse)
    : manager (managerToUse), key (keyToUse), inputMode (inputModeToUse)
{
    saved = readSavedOutput (key);

    // With nothing remembered, the current device becomes the first record. If the remembered
    // device is missing now, the restore fails and the timer goes on trying.
    if (saved.out.isEmpty() || isSavedDeviceCurrent (manager.getCurrentAudioDevice()))
        captureCurrentDevice();
    else
        restoreSavedDevice (manager, saved, inputMode, true);

    manager.addChangeListener (this);
    manager.addAudioCallback (this);
    startTimer (2000);
}

Keeper::~Keeper()
{
    stopTimer();
    // Must happen before the members go, because the audio thread increments callbackCount.
    manager.removeAudioCallback (this);
    manager.removeChangeListener (this);
}

bool Keeper::isSavedDeviceCurrent (juce::AudioIODevice* device) const
{
    // The type counts too, since one device name can appear under several driver types.
    return device != nullptr && device->getName() == saved.out && manager.getCurrentAudioDeviceType() == saved.type;
}

void Keeper::captureCurrentDevice()
{
    auto* device = manager.getCurrentAudioDevice();

    if (device == nullptr || ! device->isOpen())
        return;

    // A device the system fell back to while the remembered one is missing is never remembered.
    if (saved.out.isNotEmpty() && ! isSavedDeviceCurrent (device) && ! checkSavedDeviceAvailable())
        return;

    const SavedOutput current { manager.getCurrentAudioDeviceType(), device->getName(),
                                device->getCurrentSampleRate(), device->getCurrentBufferSizeSamples() };

    // Change messages also arrive when nothing relevant changed, and the comparison spares the
    // file a write. A new rate on the same device, say 44100 to 48000, does get stored.
    if (current != saved)
    {
        saved = current;
        writeSavedOutput (key, saved);

        // A cached answer was about the device remembered before.
        hasCheckedAvailability = false;
    }
}

bool Keeper::checkSavedDeviceAvailable()
{
    const auto now = clock();

    // Rescans can be slow. With timer ticks 2000 ms apart, a scan at 0 answers the ticks at 2000
    // and 4000, and the one at 6000 scans again.
    if (hasCheckedAvailability && now - lastAvailabilityCheck < 5000.0)
        return lastAvailability;

    lastAvailability = isSavedDeviceAvailable (manager, saved, true);
    lastAvailabilityCheck = now;
    hasCheckedAvailability = true;
    return lastAvailability;
}

void Keeper::changeListenerCallback (juce::ChangeBroadcaster*)
{
    if (! restoring)
        captureCurrentDevice();
}

void Keeper::timerCallback()
{
    auto* device = manager.getCurrentAudioDevice();
    const bool open = device != nullptr && device->isOpen();
    const auto count = callbackCount.load();

    bool stalled = false;

    if (open)
    {
        // No callback since the previous tick means a stall. lastSeenCount starts at -1, so the
        // first tick cannot report one: 0 differs from -1, and a count still 0 at the second tick
        // does.
        stalled = count == lastSeenCount;
        stallTicks = stalled ? stallTicks + 1 : 0;
    }

    lastSeenCount = count;

    const bool dropped = ! open || stalled;

    if (dropped)
    {
        if (! dropReported && onOutputDropped != nullptr)
            onOutputDropped (device != nullptr ? device->getName() : saved.out);

        // Closes a stalled remembered device so that it can be opened afresh; a fallback device is
        // left open.
        if (isSavedDeviceCurrent (device))
            manager.closeAudioDevice();
    }

    dropReported = dropped;

    // A working fallback device passes this test too and is replaced once the remembered one is
    // listed. After the close above, device may dangle, but dropped is then true and the short
    // circuit keeps it from being read.
    if (saved.out.isEmpty() || (! dropped && isSavedDeviceCurrent (device)) || ! checkSavedDeviceAvailable())
        return;

    restoring = true;
    const bool back = restoreSavedDevice (manager, saved, inputMode, false);
    restoring = false;

    if (back)
    {
        // Starts the watch anew, so the next drop is reported again.
        dropReported = false;
        stallTicks = 0;
        lastSeenCount = callbackCount.load();

        if (onOutputBack != nullptr)
            onOutputBack (saved.out);
    }
}

void Keeper::audioDeviceIOCallbackWithContext (const float* const*, int, float* const* outputChannelData,
                                               int numOutputChannels, int numSamples,
                                               const juce::AudioIODeviceCallbackContext&)
{
    // Output buffers may hold old data and must be filled; channel pointers can be null.
    for (int i = 0; i < numOutputChannels; ++i)
        if (outputChannelData[i] != nullptr)
            juce::FloatVectorOperations::clear (outputChannelData[i], numSamples);

    // Relaxed order is enough, as the count publishes no other data.
    callbackCount.fetch_add (1, std::memory_order_relaxed);
}
}
