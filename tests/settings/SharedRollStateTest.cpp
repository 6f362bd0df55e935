#include <gtest/gtest.h>

#include "settings/SettingsTestSupport.h"
#include "support/TestEnvironment.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace settingstest;

namespace
{
class SharedSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override { clearDataFolder(); }
    void TearDown() override { clearDataFolder(); }

    static juce::File archive() { return dataFolder().getChildFile ("from another computer"); }

    static void putSlot (const juce::String& name, const juce::String& content)
    {
        dataFolder().createDirectory();
        dataFolder().getChildFile (name).replaceWithText (content);
    }

    static juce::String attribute (const char* name) { return readSettingsFile()->getStringAttribute (name); }
};

void setModificationTimeNs (const juce::File& file, juce::int64 ns)
{
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = (time_t) (ns / 1000000000);
    times[0].tv_nsec = times[1].tv_nsec = (long) (ns % 1000000000);
    ASSERT_EQ (::utimensat (AT_FDCWD, file.getFullPathName().toRawUTF8(), times, 0), 0);
}

// Another running program instance: the helper executable, driven through a pipe.
class Peer
{
public:
    explicit Peer (const juce::String& name)
    {
        const auto fifo = testenv::homeFolder().getChildFile (name + ".commands");
        fifo.deleteFile();
        EXPECT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

        // Opened for reading and writing, so that neither side waits for the other to open it.
        commands = ::open (fifo.getFullPathName().toRawUTF8(), O_RDWR);
        EXPECT_GE (commands, 0);
        EXPECT_TRUE (process.start (juce::StringArray { GLIMMERKNOLL_SETTINGS_PEER, fifo.getFullPathName() },
                                    juce::ChildProcess::wantStdOut));
    }

    ~Peer()
    {
        ask ("quit");
        process.waitForProcessToFinish (20000);
        ::close (commands);
    }

    /** Runs one command in the peer and returns its answer (its roll state). */
    juce::String ask (const juce::String& command)
    {
        const auto line = (command + "\n").toStdString();
        EXPECT_EQ (::write (commands, line.data(), line.size()), (ssize_t) line.size());

        if (command == "quit")
            return {};

        juce::String answer;
        char c = 0;

        while (process.readProcessOutput (&c, 1) == 1 && c != '\n')
            answer += juce::String::charToString ((juce::juce_wchar) (juce::uint8) c);

        return answer;
    }

private:
    juce::ChildProcess process;
    int commands = -1;
};
}

TEST_F (SharedSettingsTest, TwoInstancesKeepEachOthersRollsAndTheirOwnChanges)
{
    AppSettings first;
    first.freeRolls = 3;
    first.save();

    auto a = AppSettings::createAndLoad();
    auto b = AppSettings::createAndLoad();
    b.beastsFound = { "1", "4" };

    // A rolls; B has not touched freeRolls and takes A's value when it saves.
    a.freeRolls = 2;
    a.beastsFound = { "4", "9" };
    a.save();
    b.save();
    EXPECT_EQ (b.freeRolls, 2);
    EXPECT_EQ (b.beastsFound, (juce::StringArray { "1", "4", "9" }));
    EXPECT_EQ (attribute ("freeRolls"), "2");
    EXPECT_EQ (attribute ("beastsFound"), "1;4;9");

    // Now B changes freeRolls itself: its own value is written.
    b.freeRolls = 4;
    a.pityTop = 6;
    a.save();
    b.save();
    EXPECT_EQ (attribute ("freeRolls"), "4");
    EXPECT_EQ (attribute ("pityTop"), "6");
    EXPECT_EQ (b.rollSnapshot.freeRolls, 4);
}

TEST_F (SharedSettingsTest, AnUnchangedFileIsNotReReadButAnotherVersionInTheSameMillisecondIs)
{
    AppSettings first;
    first.freeRolls = 3;
    first.save();

    auto a = AppSettings::createAndLoad();

    // The same bytes' length and time in the same inode: the file counts as unchanged.
    const auto file = settingsFile();
    const auto stamp = qsPlatform::fileStamp (file);
    const auto text = file.loadFileAsString().replace ("freeRolls=\"3\"", "freeRolls=\"1\"");
    {
        juce::FileOutputStream out (file);
        out.setPosition (0);
        out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }
    setModificationTimeNs (file, stamp.modifiedNs);
    ASSERT_EQ (qsPlatform::fileStamp (file), stamp);
    a.reloadSharedRollState();
    EXPECT_EQ (a.freeRolls, 3);

    // Another instance writes a new file whose time equals the last one to the millisecond.
    auto b = AppSettings::createAndLoad();
    b.freeRolls = 0;
    b.save();
    setModificationTimeNs (file, stamp.modifiedNs);
    ASSERT_EQ (qsPlatform::modificationTimeMs (file), a.settingsFileTime);
    a.reloadSharedRollState();
    EXPECT_EQ (a.freeRolls, 0);
}

TEST_F (SharedSettingsTest, AFailedWriteChangesNothing)
{
    AppSettings s;
    s.freeRolls = 2;
    s.save();
    const auto snapshot = s.rollSnapshot.freeRolls;
    const auto time = s.settingsFileTime;

    // A folder (not empty) where settings.xml should be cannot be replaced by a file.
    settingsFile().deleteFile();
    ASSERT_TRUE (settingsFile().getChildFile ("keep").create().wasOk());
    s.freeRolls = 1;
    s.save();

    EXPECT_TRUE (settingsFile().isDirectory());
    EXPECT_EQ (s.rollSnapshot.freeRolls, snapshot);
    EXPECT_EQ (s.settingsFileTime, time);
    EXPECT_TRUE (dataFolder().findChildFiles (juce::File::findFiles, false, "*temp*").isEmpty());
}

TEST_F (SharedSettingsTest, SettingsFromAnotherComputerMoveAsideWithTheSlots)
{
    writeSettingsFile ("machine=\"deadbeef\" freeRolls=\"5\" animations=\"0\"");
    putSlot ("slot1.qsl", "one");
    putSlot ("slot2.qsl", "two");
    dataFolder().getChildFile ("slot9.qsl").createDirectory();
    archive().createDirectory();
    archive().getChildFile ("slot2.qsl").replaceWithText ("archived earlier");

    auto s = AppSettings::createAndLoad();
    EXPECT_EQ (s.freeRolls, 0);
    EXPECT_TRUE (s.animations);
    EXPECT_EQ (s.settingsFileTime, 0);
    EXPECT_FALSE (settingsFile().exists());
    EXPECT_TRUE (archive().getChildFile ("settings.xml").loadFileAsString().contains ("deadbeef"));
    EXPECT_EQ (archive().getChildFile ("slot1.qsl").loadFileAsString(), "one");
    EXPECT_EQ (archive().getChildFile ("slot2.qsl").loadFileAsString(), "archived earlier");
    EXPECT_EQ (archive().getChildFile ("slot2(2).qsl").loadFileAsString(), "two");
    EXPECT_TRUE (dataFolder().getChildFile ("slot9.qsl").isDirectory());

    s.save();
    EXPECT_EQ (attribute ("machine"), machineId());

    // A second foreign file arrives later.
    writeSettingsFile ("machine=\"cafe\"");
    AppSettings::createAndLoad();
    EXPECT_TRUE (archive().getChildFile ("settings(2).xml").loadFileAsString().contains ("cafe"));
    EXPECT_TRUE (archive().getChildFile ("settings.xml").loadFileAsString().contains ("deadbeef"));

    // Without a machine id, or with this machine's, the file is read.
    writeSettingsFile ("machine=\"\" freeRolls=\"4\"");
    EXPECT_EQ (AppSettings::createAndLoad().freeRolls, 4);
    writeSettingsFile ("machine=\"" + machineId() + "\" freeRolls=\"3\"");
    EXPECT_EQ (AppSettings::createAndLoad().freeRolls, 3);
}

TEST_F (SharedSettingsTest, AForeignFileThatCannotBeMovedIsNeverWrittenOver)
{
    writeSettingsFile ("machine=\"deadbeef\" freeRolls=\"5\"");
    const auto foreign = settingsFile().loadFileAsString();
    putSlot ("slot1.qsl", "theirs");

    // A plain file where the archive folder should go.
    archive().replaceWithText ("in the way");

    auto s = AppSettings::createAndLoad();
    EXPECT_EQ (s.freeRolls, 0);
    s.freeRolls = 1;
    s.save();
    EXPECT_EQ (settingsFile().loadFileAsString(), foreign);

    // Once it can be moved, the next save moves it (this session's slots stay) and then writes.
    archive().deleteFile();
    putSlot ("slot2.qsl", "mine");
    s.save();
    EXPECT_EQ (archive().getChildFile ("settings.xml").loadFileAsString(), foreign);
    EXPECT_EQ (attribute ("machine"), machineId());
    EXPECT_EQ (attribute ("freeRolls"), "1");
    EXPECT_TRUE (dataFolder().getChildFile ("slot2.qsl").existsAsFile());
    EXPECT_TRUE (dataFolder().getChildFile ("slot1.qsl").existsAsFile());
}

TEST_F (SharedSettingsTest, TwoProcessesSavingWithinOneSecondKeepEachOthersRolls)
{
    AppSettings first;
    first.freeRolls = 3;
    first.save();

    Peer a ("peer-a"), b ("peer-b");
    EXPECT_EQ (a.ask ("load"), "freeRolls=3 pityBeast=0 pityTop=0 lastRoll=0 beasts=");
    EXPECT_EQ (b.ask ("load"), "freeRolls=3 pityBeast=0 pityTop=0 lastRoll=0 beasts=");

    // A rolls: spends a free roll, finds creature 4.
    a.ask ("set freeRolls 2");
    a.ask ("beast 4");
    a.ask ("set lastRoll 1700000000000");
    a.ask ("save");

    // B, loaded before A's roll, finds creature 9 and saves: A's roll survives.
    b.ask ("beast 9");
    b.ask ("set pityBeast 7");
    EXPECT_EQ (b.ask ("save"), "freeRolls=2 pityBeast=7 pityTop=0 lastRoll=1700000000000 beasts=9;4");

    // A saves again and takes B's pity counter.
    a.ask ("set pityTop 3");
    EXPECT_EQ (a.ask ("save"), "freeRolls=2 pityBeast=7 pityTop=3 lastRoll=1700000000000 beasts=4;9");

    const auto root = readSettingsFile();
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getStringAttribute ("freeRolls"), "2");
    EXPECT_EQ (root->getStringAttribute ("pityBeast"), "7");
    EXPECT_EQ (root->getStringAttribute ("pityTop"), "3");
    EXPECT_EQ (root->getStringAttribute ("beastsFound"), "4;9");

    // B's own change of freeRolls wins over the file; A, unchanged, takes it.
    b.ask ("set freeRolls 4");
    b.ask ("save");
    EXPECT_EQ (a.ask ("save"), "freeRolls=4 pityBeast=7 pityTop=3 lastRoll=1700000000000 beasts=4;9");
}
