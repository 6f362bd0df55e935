/*
 * Drives the output keeper with a fake driver family in place of real audio hardware. The fixture
 * gives a JUCE device manager this driver, and each test plugs devices in or out, pumps audio
 * callbacks, moves a hand-held clock and calls the keeper's timer itself. What the keeper does
 * shows in three places: the device the manager has open, the saved output file, and the lists of
 * dropped and returned names. No real time passes and no message loop runs, so each test decides
 * the order of events.
 */
#include <gtest/gtest.h>

#include "settings/DataFolder.h"
#include "settings/OutputKeeper.h"

#include <algorithm>
#include <vector>

namespace
{
// Declared ahead because a device holds a reference to its type, while the type creates devices.
class FakeDeviceType;

// An output that delivers audio callbacks only when the test pumps it and it is plugged in.
class FakeDevice : public juce::AudioIODevice
{
public:
    FakeDevice (const juce::String& name, FakeDeviceType& ownerType);
    ~FakeDevice() override;

    juce::StringArray getOutputChannelNames() override { return { "Left", "Right" }; }
    juce::StringArray getInputChannelNames() override { return { "In 1", "In 2" }; }
    juce::Array<double> getAvailableSampleRates() override { return { 44100.0, 48000.0, 96000.0 }; }
    juce::Array<int> getAvailableBufferSizes() override { return { 128, 256, 512 }; }
    int getDefaultBufferSize() override { return 256; }

    juce::String open (const juce::BigInteger&, const juce::BigInteger& outputs, double rate, int buffer) override;
    // Stopping first makes sure that the callback hears audioDeviceStopped before the device
    // counts as closed.
    void close() override { stop(); opened = false; }
    bool isOpen() override { return opened; }
    // The callback is told before any audio reaches it, as JUCE expects; a null callback leaves
    // the device not playing.
    void start (juce::AudioIODeviceCallback* cb) override
    {
        callback = cb;
        if (callback != nullptr)
            callback->audioDeviceAboutToStart (this);
    }
    void stop() override
    {
        // The pointer is cleared before the call, so a stop made from within audioDeviceStopped
        // finds nothing and does not notify twice.
        if (auto* cb = std::exchange (callback, nullptr))
            cb->audioDeviceStopped();
    }
    bool isPlaying() override { return callback != nullptr; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return bufferSize; }
    double getCurrentSampleRate() override { return sampleRate; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return activeOutputs; }
    // No input is ever active, even if the manager's setup names one; the ASIO test therefore
    // looks at the setup and not at the device.
    juce::BigInteger getActiveInputChannels() const override { return {}; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

    /** One audio callback, as the driver's thread would make it. */
    void pump();

private:
    // Used in the constructor and the destructor, so the type has to outlive its devices.
    FakeDeviceType& owner;
    juce::AudioIODeviceCallback* callback = nullptr;
    bool opened = false;
    double sampleRate = 48000.0;
    int bufferSize = 256;
    juce::BigInteger activeOutputs;
};

// A driver family whose devices the test plugs in and out; like a real driver its list changes on a rescan only.
class FakeDeviceType : public juce::AudioIODeviceType
{
public:
    FakeDeviceType (const juce::String& typeName, juce::StringArray devices)
        : juce::AudioIODeviceType (typeName), plugged (std::move (devices))
    {
    }

    // Copies the plugged devices into the visible list. Until this runs, an unplugged device is
    // still listed and a newly plugged one is not.
    void scanForDevices() override { listed = plugged; ++scans; }
    juce::StringArray getDeviceNames (bool) const override { return listed; }
    int getDefaultDeviceIndex (bool) const override { return 0; }
    int getIndexOfDevice (juce::AudioIODevice* d, bool) const override { return d != nullptr ? listed.indexOf (d->getName()) : -1; }
    bool hasSeparateInputsAndOutputs() const override { return true; }

    // Looks in the list of the last scan, so a device unplugged since then can still be created;
    // its open() then fails. The caller owns the result, which is null for an unlisted name.
    juce::AudioIODevice* createDevice (const juce::String& out, const juce::String& in) override
    {
        const auto name = out.isNotEmpty() ? out : in;
        return listed.contains (name) ? new FakeDevice (name, *this) : nullptr;
    }

    // Changes the real state only. The device falls silent at once, but stays listed until the
    // next scan.
    void unplug (const juce::String& name) { plugged.removeString (name); }
    void plug (const juce::String& name) { plugged.addIfNotAlreadyThere (name); }
    bool isPlugged (const juce::String& name) const { return plugged.contains (name); }

    // Walks the live list directly, so a callback must not create or destroy a device, as that
    // would invalidate the loop.
    void pumpAll()
    {
        for (auto* d : live)
            d->pump();
    }

    // Not owned: devices enter in their constructor and leave in their destructor. scans counts
    // the rescans for the throttling test.
    std::vector<FakeDevice*> live;
    int scans = 0;

private:
    juce::StringArray plugged, listed;
};

FakeDevice::FakeDevice (const juce::String& name, FakeDeviceType& ownerType)
    : juce::AudioIODevice (name, ownerType.getTypeName()), owner (ownerType)
{
    owner.live.push_back (this);
}

FakeDevice::~FakeDevice()
{
    owner.live.erase (std::remove (owner.live.begin(), owner.live.end(), this), owner.live.end());
}

// Fails with a text for an unplugged device, whatever the list says. A rate or buffer of 0 or less
// becomes 48000 or 256.
juce::String FakeDevice::open (const juce::BigInteger&, const juce::BigInteger& outputs, double rate, int buffer)
{
    if (! owner.isPlugged (getName()))
        return "device gone";

    opened = true;
    activeOutputs = outputs;
    sampleRate = rate > 0.0 ? rate : 48000.0;
    bufferSize = buffer > 0 ? buffer : 256;
    return {};
}

void FakeDevice::pump()
{
    // Returns silently, as a pulled device would: it still counts as open and playing, but no
    // callback arrives.
    if (callback == nullptr || ! owner.isPlugged (getName()))
        return;

    // The buffers start at 0.5 and not at silence, and hold 64 frames whatever buffer size was
    // opened.
    float left[64], right[64];
    std::fill (std::begin (left), std::end (left), 0.5f);
    std::fill (std::begin (right), std::end (right), 0.5f);
    float* outputs[] = { left, right };
    callback->audioDeviceIOCallbackWithContext (nullptr, 0, outputs, 2, 64, {});
}

class OutputKeeperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Removes the saved output of an earlier test, which the keeper would otherwise restore.
        dataFolder().deleteRecursively (false);
        type = new FakeDeviceType (typeName(), { "Speakers", "Interface" });
        // The manager takes ownership, and type stays as a plain pointer for the test's use.
        // Adding it before initialise matters: JUCE creates the platform's own drivers only if no
        // type has been added.
        manager.addAudioDeviceType (std::unique_ptr<juce::AudioIODeviceType> (type));
        manager.initialise (0, 2, nullptr, false);
    }

    void TearDown() override { dataFolder().deleteRecursively (false); }

    // Virtual so that a derived fixture can rename the driver. It is called from SetUp and not
    // from a constructor, where the override would not yet apply.
    virtual juce::String typeName() const { return "Fake"; }

    // Builds the keeper as a program start would. The clock and the two hooks are set after
    // construction, so a restore done in the constructor is not recorded in these lists.
    std::unique_ptr<qsAudioKeep::Keeper> makeKeeper (int inputMode = 2)
    {
        auto keeper = std::make_unique<qsAudioKeep::Keeper> (manager, "app", inputMode);
        keeper->clock = [this] { return now; };
        keeper->onOutputDropped = [this] (const juce::String& name) { dropped.add (name); };
        keeper->onOutputBack = [this] (const juce::String& name) { back.add (name); };
        return keeper;
    }

    // Switches the output as a user's pick. Dispatching the pending messages delivers the
    // manager's change notice at once, without a message loop.
    void choose (const juce::String& name)
    {
        auto setup = manager.getAudioDeviceSetup();
        setup.outputDeviceName = name;
        ASSERT_EQ (manager.setAudioDeviceSetup (setup, true), juce::String());
        manager.dispatchPendingMessages();
    }

    // One 2000 ms watch period: the devices deliver audio, the clock moves, the watch runs.
    void tick (qsAudioKeep::Keeper& keeper)
    {
        // Pumping comes before the timer call, so that a healthy device has delivered audio by the
        // time the watch looks.
        type->pumpAll();
        now += 2000.0;
        keeper.timerCallback();
        manager.dispatchPendingMessages();
    }

    // An empty string stands for no device or one that is not open.
    juce::String current() const
    {
        auto* device = manager.getCurrentAudioDevice();
        return device != nullptr && device->isOpen() ? device->getName() : juce::String();
    }

    // Writes the saved file as an earlier run would have left it, so it has to come before
    // makeKeeper.
    static void remember (const juce::String& type, const juce::String& out, double rate, int buffer)
    {
        qsAudioKeep::writeSavedOutput ("app", { type, out, rate, buffer });
    }

    juce::AudioDeviceManager manager;
    FakeDeviceType* type = nullptr;
    double now = 100000.0;
    juce::StringArray dropped, back;
};
}

TEST_F (OutputKeeperTest, AFirstRunRemembersTheOpenDevice)
{
    // Speakers is the type's default, at index 0. Creating the keeper is then enough to write the
    // file.
    ASSERT_EQ (current(), "Speakers");
    auto keeper = makeKeeper();

    const auto file = dataFolder().getChildFile ("last_output_app.xml");
    EXPECT_EQ (qsAudioKeep::outputFile ("app"), file);

    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "GLIMMERKNOLL_OUTPUT");
    EXPECT_EQ (xml->getStringAttribute ("type"), "Fake");
    EXPECT_EQ (xml->getStringAttribute ("out"), "Speakers");
    // The rate is stored with a decimal and the buffer as a whole number, and both are compared as
    // text because the file's form matters here.
    EXPECT_EQ (xml->getStringAttribute ("rate"), "48000.0");
    EXPECT_EQ (xml->getStringAttribute ("buffer"), "256");
}

TEST_F (OutputKeeperTest, TheRememberedDeviceIsRestoredAtStart)
{
    remember ("Fake", "Interface", 96000.0, 512);
    auto keeper = makeKeeper();

    EXPECT_EQ (current(), "Interface");
    EXPECT_DOUBLE_EQ (manager.getCurrentAudioDevice()->getCurrentSampleRate(), 96000.0);
    EXPECT_EQ (manager.getCurrentAudioDevice()->getCurrentBufferSizeSamples(), 512);

    // A remembered rate and buffer of 0 keep the device's current ones.
    keeper.reset();
    auto setup = manager.getAudioDeviceSetup();
    setup.outputDeviceName = "Speakers";
    setup.sampleRate = 44100.0;
    ASSERT_EQ (manager.setAudioDeviceSetup (setup, true), juce::String());
    remember ("Fake", "Interface", 0.0, 0);
    keeper = makeKeeper();
    EXPECT_EQ (current(), "Interface");
    // 44100 was set on Speakers just before, so it shows that the current rate was carried over
    // and not the fake's default of 48000.
    EXPECT_DOUBLE_EQ (manager.getCurrentAudioDevice()->getCurrentSampleRate(), 44100.0);
}

TEST_F (OutputKeeperTest, TheUsersChoiceIsRememberedButAFallbackIsNot)
{
    auto keeper = makeKeeper();
    choose ("Interface");
    EXPECT_EQ (qsAudioKeep::readSavedOutput ("app").out, "Interface");

    // The interface goes missing and the program falls back: the file keeps the interface.
    type->unplug ("Interface");
    tick (*keeper);
    // The list has to drop the interface by hand here. The fallback then uses the same call as a
    // user's pick, so the keeper has to tell the two apart by the fact that its output is missing.
    type->scanForDevices();
    choose ("Speakers");
    tick (*keeper);
    EXPECT_EQ (current(), "Speakers");
    EXPECT_EQ (qsAudioKeep::readSavedOutput ("app").out, "Interface");

    // With the interface back, a device the user picks replaces it.
    type->plug ("Interface");
    // Goes past the 5000 ms between rescans, so that this tick can find the interface again.
    now += 5000.0;
    tick (*keeper);
    EXPECT_EQ (current(), "Interface");
    choose ("Speakers");
    EXPECT_EQ (qsAudioKeep::readSavedOutput ("app").out, "Speakers");
}

TEST_F (OutputKeeperTest, AnUnpluggedOutputIsReportedOnceAndReopenedWhenItIsBack)
{
    remember ("Fake", "Interface", 48000.0, 256);
    auto keeper = makeKeeper();
    // Two healthy periods come first, to show that a device that keeps delivering audio is not
    // reported.
    tick (*keeper);
    tick (*keeper);
    EXPECT_TRUE (dropped.isEmpty());

    type->unplug ("Interface");
    // Five periods without audio, 10000 ms in all, have to give one report and not five.
    for (int i = 0; i < 5; ++i)
        tick (*keeper);

    EXPECT_EQ (dropped, juce::StringArray { "Interface" });
    EXPECT_EQ (current(), "");
    EXPECT_TRUE (back.isEmpty());

    // Rescans are throttled to one per 5000 ms, however often the watch runs.
    const auto scansBefore = type->scans;
    // Four steps of 1000 ms stay within one 5000 ms span, so at most one rescan can fall due.
    for (int i = 0; i < 4; ++i)
    {
        now += 1000.0;
        keeper->timerCallback();
    }
    EXPECT_LE (type->scans - scansBefore, 1);

    type->plug ("Interface");
    now += 5000.0;
    tick (*keeper);
    EXPECT_EQ (current(), "Interface");
    EXPECT_EQ (back, juce::StringArray { "Interface" });
    EXPECT_EQ (qsAudioKeep::readSavedOutput ("app").out, "Interface");

    tick (*keeper);
    EXPECT_EQ (dropped.size(), 1);
}

TEST_F (OutputKeeperTest, AStalledOutputCountsAsDroppedEveryTimeItStalls)
{
    auto keeper = makeKeeper();
    tick (*keeper);

    // No callbacks for one watch period: dropped, closed, and re-opened since it is still there.
    now += 2000.0;
    keeper->timerCallback();
    EXPECT_EQ (dropped, juce::StringArray { "Speakers" });
    EXPECT_EQ (back, juce::StringArray { "Speakers" });
    EXPECT_EQ (current(), "Speakers");

    // Two healthy periods add no report, and the next silent one adds a second: recovery makes the
    // keeper ready to report again.
    tick (*keeper);
    tick (*keeper);
    EXPECT_EQ (dropped.size(), 1);

    now += 2000.0;
    keeper->timerCallback();
    EXPECT_EQ (dropped.size(), 2);
}

TEST_F (OutputKeeperTest, TheKeepersOwnCallbackOnlyWritesSilenceAndCounts)
{
    auto keeper = makeKeeper();

    float left[16], right[16];
    // The buffers start out non-zero, so that silence can only come from the keeper writing it.
    std::fill (std::begin (left), std::end (left), 0.7f);
    std::fill (std::begin (right), std::end (right), -0.7f);
    // The third channel is null, as JUCE allows for an unused output; it has to be skipped and not
    // written to.
    float* outputs[] = { left, right, nullptr };
    keeper->audioDeviceIOCallbackWithContext (nullptr, 0, outputs, 3, 16, {});

    for (int i = 0; i < 16; ++i)
        ASSERT_TRUE (left[i] == 0.0f && right[i] == 0.0f);

    // That callback counts: the next watch period sees audio and reports nothing.
    now += 2000.0;
    // No device was pumped, so the direct call above is the only audio this period can have seen.
    // The same is repeated for the next period.
    keeper->timerCallback();
    keeper->audioDeviceIOCallbackWithContext (nullptr, 0, outputs, 2, 16, {});
    now += 2000.0;
    keeper->timerCallback();
    EXPECT_TRUE (dropped.isEmpty());
}

TEST_F (OutputKeeperTest, DamagedFilesRememberNothing)
{
    const auto file = qsAudioKeep::outputFile ("app");
    dataFolder().createDirectory();

    // The values expected after reading. Text that is no XML gives the defaults, but the root
    // tag's name does not matter. A negative or nan rate and a negative buffer become 0, while the
    // good fields beside them are kept.
    const struct { const char* text; const char* out; double rate; int buffer; } cases[] = {
        { "not xml", "", 0.0, 0 },
        { "<OTHER out=\"X\"/>", "X", 0.0, 0 },
        { "<GLIMMERKNOLL_OUTPUT type=\"Fake\" out=\"Y\" rate=\"-5\" buffer=\"-3\"/>", "Y", 0.0, 0 },
        { "<GLIMMERKNOLL_OUTPUT type=\"Fake\" out=\"Z\" rate=\"nan\" buffer=\"512\"/>", "Z", 0.0, 512 },
    };

    for (const auto& c : cases)
    {
        file.replaceWithText (c.text);
        const auto saved = qsAudioKeep::readSavedOutput ("app");
        EXPECT_EQ (saved.out, juce::String (c.out)) << c.text;
        EXPECT_EQ (saved.rate, c.rate) << c.text;
        EXPECT_EQ (saved.buffer, c.buffer) << c.text;
    }

    file.deleteFile();
    // A missing file gives the same result as a default-made SavedOutput.
    EXPECT_EQ (qsAudioKeep::readSavedOutput ("app"), qsAudioKeep::SavedOutput());
}

namespace
{
// Runs the same fixture under a driver name that contains ASIO, which is all that differs from the
// other tests.
class AsioKeeperTest : public OutputKeeperTest
{
protected:
    juce::String typeName() const override { return "Fake ASIO"; }
};
}

TEST_F (AsioKeeperTest, AnAsioDeviceOpensBothDirectionsWhenInputsAreWanted)
{
    remember ("Fake ASIO", "Interface", 48000.0, 256);
    auto keeper = makeKeeper (2);
    EXPECT_EQ (current(), "Interface");
    // With input mode 2 the input takes the output's name, so both directions open on one device;
    // with mode 0 below, the input stays empty.
    EXPECT_EQ (manager.getAudioDeviceSetup().inputDeviceName, "Interface");

    // No keeper may be alive during the switch to Speakers, as it would take that for the user's
    // choice. The file is then written anew for the next start.
    keeper.reset();
    choose ("Speakers");
    remember ("Fake ASIO", "Interface", 48000.0, 256);
    keeper = makeKeeper (0);
    EXPECT_EQ (current(), "Interface");
    EXPECT_EQ (manager.getAudioDeviceSetup().inputDeviceName, "");
}
