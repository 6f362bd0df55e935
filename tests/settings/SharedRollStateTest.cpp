/*
 * Checks how several program instances share one settings.xml: each test brings the data folder
 * into a certain state, lets one or more AppSettings records load, change and save, and then looks
 * at the records and the file. A record's snapshots hold what it last shared with the file, so a
 * save can tell its own changes from those of others and merge both. The other instance is a
 * second record in the same process or, outside Windows, a helper program driven through Peer.
 * Further tests use damaged, oversized, foreign or immovable files and check what is kept aside
 * and when a save has to refuse.
 */
#include <gtest/gtest.h>

#include "settings/SettingsFileTroubles.h"
#include "settings/SettingsTestSupport.h"
#include "support/TestEnvironment.h"

#ifdef _WIN32
 #include "platform/WindowsHeaders.h"
#else
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

using namespace settingstest;

namespace
{
class SharedSettingsTest : public ::testing::Test
{
protected:
    // Clears before as well as after, so files left by a run that broke off cannot reach the next
    // test.
    void SetUp() override { clearDataFolder(); }
    void TearDown() override { clearDataFolder(); }

    static juce::File archive() { return dataFolder().getChildFile ("from another computer"); }

    static void putSlot (const juce::String& name, const juce::String& content)
    {
        dataFolder().createDirectory();
        dataFolder().getChildFile (name).replaceWithText (content);
    }

    // An attribute that the root does not have reads as an empty string, so an empty result does
    // not show whether it was written.
    static juce::String attribute (const char* name) { return readSettingsFile()->getStringAttribute (name); }
};

// A failed ASSERT in this helper ends the helper, not the test that called it. Tests that depend
// on an exact time therefore compare the file's stamp or time once more after the call.
void setModificationTimeNs (const juce::File& file, juce::int64 ns)
{
#ifdef _WIN32
    // FILETIME counts 100 ns steps from 1601.
    const auto ticks = (ULONGLONG) (ns / 100) + 116444736000000000ULL;
    FILETIME time { (DWORD) ticks, (DWORD) (ticks >> 32) };
    const auto handle = CreateFileW (file.getFullPathName().toWideCharPointer(), FILE_WRITE_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE (handle, INVALID_HANDLE_VALUE);
    // The result is kept until the handle is closed: a failing ASSERT returns at once and would
    // leave the handle open.
    const bool set = SetFileTime (handle, nullptr, nullptr, &time) != FALSE;
    CloseHandle (handle);
    ASSERT_TRUE (set);
#else
    struct timespec times[2];
    // Entry 0 is the access time and entry 1 the modification time; both get the same value.
    // 1700000000123456789 ns splits into 1700000000 s and 123456789 ns.
    times[0].tv_sec = times[1].tv_sec = (time_t) (ns / 1000000000);
    times[0].tv_nsec = times[1].tv_nsec = (long) (ns % 1000000000);
    ASSERT_EQ (::utimensat (AT_FDCWD, file.getFullPathName().toRawUTF8(), times, 0), 0);
#endif
}

// Another running program instance: the helper executable, driven through a named pipe in the file system, which
// Windows does not have.
#ifndef _WIN32
class Peer
{
public:
    explicit Peer (const juce::String& name)
    {
        const auto fifo = testenv::homeFolder().getChildFile (name + ".commands");
        // mkfifo() fails when the name is taken, for example by the pipe of an earlier run.
        fifo.deleteFile();
        EXPECT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

        // Opened for reading and writing, so that neither side waits for the other to open it.
        commands = ::open (fifo.getFullPathName().toRawUTF8(), O_RDWR);
        EXPECT_GE (commands, 0);
        // The pipe has to exist and be open before the helper starts, because the helper opens it
        // right at its start.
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

        // Reads byte by byte up to the newline, so nothing of a later answer is taken. When the
        // helper's output ends, the loop stops and the part read so far is returned. Because the
        // answer comes after the command has been carried out, steps in two peers run in the order
        // in which the test asks for them.
        while (process.readProcessOutput (&c, 1) == 1 && c != '\n')
            answer += juce::String::charToString ((juce::juce_wchar) (juce::uint8) c);

        return answer;
    }

private:
    juce::ChildProcess process;
    int commands = -1;
};
#endif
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
    // B still holds 3, the value it loaded, so the file's 2 replaces it. The creatures are united:
    // B's own 1 and 4 come first, then 9 from the file, and 4 stays single.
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
    // 1 takes the place of 3, one digit for one digit. If a still holds 3 after the reload, it has
    // not read the file again.
    const auto text = file.loadFileAsString().replace ("freeRolls=\"3\"", "freeRolls=\"1\"");
    {
        juce::FileOutputStream out (file);
        // A juce::FileOutputStream starts at the end of an existing file. Going back to 0
        // overwrites it in place, where replaceWithText() would put a new file there.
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
    // Proves that the time in milliseconds alone could not tell the two files apart. a still holds
    // the 3 it loaded, so it takes the 0 once it reads the new file.
    ASSERT_EQ (qsPlatform::modificationTimeMs (file), a.settingsFileTime);
    a.reloadSharedRollState();
    EXPECT_EQ (a.freeRolls, 0);
}

TEST_F (SharedSettingsTest, AFailedWriteChangesNothing)
{
    AppSettings s;
    s.freeRolls = 2;
    s.save();
    // If a failed save moved the snapshot on to 1, the next save would no longer see freeRolls 1
    // as a change of this record.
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
    // A folder with the name of a slot: it is not a slot file and has to stay where it is.
    dataFolder().getChildFile ("slot9.qsl").createDirectory();
    archive().createDirectory();
    // Takes the name slot2.qsl in the archive, so the arriving file has to become slot2(2).qsl and
    // the earlier one keeps its contents.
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
    // Moves settings.xml alone. By now the folder may hold slots of the running session, such as
    // slot2, next to slot1, which was there with the foreign file, and a save leaves both where
    // they are. A load at start-up moves the slots too, as the test above shows.
    s.save();
    EXPECT_EQ (archive().getChildFile ("settings.xml").loadFileAsString(), foreign);
    EXPECT_EQ (attribute ("machine"), machineId());
    EXPECT_EQ (attribute ("freeRolls"), "1");
    EXPECT_TRUE (dataFolder().getChildFile ("slot2.qsl").existsAsFile());
    EXPECT_TRUE (dataFolder().getChildFile ("slot1.qsl").existsAsFile());
}

#ifndef _WIN32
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
    // B did not touch freeRolls or lastRoll and takes them from the file; pityBeast 7 is its own.
    // Its creature 9 comes first, then A's 4.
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
#endif

//==============================================================================
// The progress (challenges, kept hats, stickers, peels, counters, star dust) merges three-way through the file.

namespace
{
// The 16 challenge counters as the file writes them, from the ones that are not 0.
juce::String counters (std::initializer_list<std::pair<int, int>> set)
{
    // { { 0, 8 }, { 4, 1 } } gives 8,0,0,0,1 followed by eleven zeros; an index has to lie between
    // 0 and 15.
    std::array<int, 16> values {};
    for (auto [index, value] : set)
        values[(size_t) index] = value;

    juce::StringArray parts;
    for (auto v : values)
        parts.add (juce::String (v));
    return parts.joinIntoString (",");
}

// What the first instance wrote before the two below were opened.
void saveStartingProgress()
{
    AppSettings s;
    s.chDone = { "1" };
    s.chKeptHats = { "3" };
    // Adds to the list instead of replacing it: a fresh record already owns 10, 13, 20, 21 and 35.
    s.stickersOwned.add ("40");
    s.peeled = { "7:0" };
    s.chStats[0] = 5;
    s.starDust = 100;
    s.skinSeed = 4321;
    ASSERT_TRUE (s.save());
}

ProgressSnapshot progressValuesOf (const AppSettings& s)
{
    // The values go in by position, so their order has to follow the members of ProgressSnapshot.
    return { s.chDone, s.chKeptHats, s.stickersOwned, s.peeled, s.chStats, s.starDust };
}

// DELETE YOUR PROGRESS as the main view does it: counters, challenges and star dust go, the kept hats stay.
void deleteProgress (AppSettings& s)
{
    // Works on the values and leaves the snapshot as it is. The difference between the two is what
    // makes the next save pass the deletion on to the file: starDust 0 against a snapshot of 100
    // counts as minus 100.
    s.chStats.fill (0);
    s.chDone.clear();
    s.starDust = 0;
}
}

TEST_F (SharedSettingsTest, TwoInstancesKeepEachOthersProgress)
{
    // The five stickers of a fresh record and the 40 from saveStartingProgress(), followed by what
    // a row adds.
    const auto owned = [] (const char* extra) { return juce::String ("10;13;20;21;35;40") + extra; };

    const struct Row
    {
        const char* name;
        std::function<void (AppSettings& a, AppSettings& b)> steps;
        std::vector<std::pair<const char*, juce::String>> file;
    } rows[] = {
        { "A completes a challenge, peels and wins a sticker; B saves later",
          [] (auto& a, auto& b) {
              // B merges when it saves: its own entries stay in front and A's new ones follow, so
              // its chDone 1;5 and the 2 from the file become 1;5;2. Counter 0 rises from 5 to 8
              // through A alone, since B left it at 5.
              a.chDone.add ("2"); a.chStats[0] += 3; a.peeled.add ("7:1"); a.stickersOwned.add ("44"); a.starDust += 20;
              a.save();
              b.chDone.add ("5"); b.chStats[4] = 1; b.peeled.add ("9:0");
              b.save(); },
          { { "chDone", "1;5;2" }, { "peeled", "7:0;9:0;7:1" }, { "stickersOwned", owned (";44") },
            { "chStats", counters ({ { 0, 8 }, { 4, 1 } }) }, { "starDust", "120" } } },
        { "A deletes its progress, then B completes a challenge and saves",
          [] (auto& a, auto& b) {
              // A's file holds 0 dust. B has 107 against a snapshot of 100 and adds its 7 to that
              // 0. Challenge 1 is in B's snapshot but gone from the file, so B drops it and 6
              // remains.
              deleteProgress (a); a.save();
              b.chDone.add ("6"); b.chStats[2] = 1; b.starDust += 7; b.save(); },
          { { "chDone", "6" }, { "chStats", counters ({ { 2, 1 } }) }, { "starDust", "7" }, { "chKeptHats", "3" } } },
        { "B completes a challenge and saves, then A deletes its progress",
          [] (auto& a, auto& b) {
              // The other order gives the same result: the file holds 107 dust and A passes on its
              // minus 100, which leaves 7. Challenge 6 is not in A's snapshot and therefore
              // survives the deletion.
              b.chDone.add ("6"); b.chStats[2] = 1; b.starDust += 7; b.save();
              deleteProgress (a); a.save(); },
          { { "chDone", "6" }, { "chStats", counters ({ { 2, 1 } }) }, { "starDust", "7" } } },
        { "RESTORE DEFAULTS in A while B saves; B, which still holds the peel, saves again later",
          [] (auto& a, auto& b) {
              // The reset empties peeled, so A's save takes 7:0 out of the file. B still has it in
              // its record and in its snapshot; a peel that both of these hold and the file lacks
              // was removed elsewhere, so B's last save must not bring it back.
              a.resetKeepingProgress();
              EXPECT_EQ (a.starDust, 100);
              EXPECT_EQ (a.skinSeed, 4321);
              b.stickersOwned.add ("45"); b.save();
              a.save();
              b.save(); },
          { { "peeled", "" }, { "starDust", "100" }, { "skinSeed", "4321" }, { "stickersOwned", owned (";45") },
            { "chStats", counters ({ { 0, 5 } }) } } },
        { "gains on both sides add up, in the file and in each record",
          [] (auto& a, auto& b) {
              // A writes counter 7 and dust 130. B holds 9 and 105 against 5 and 100, so it adds 4
              // and 5 and writes 11 and 135. A's second save has no gain of its own and takes both
              // sums over.
              a.chStats[0] += 2; a.starDust += 30; a.stickersOwned.add ("50"); a.save();
              b.chStats[0] += 4; b.starDust += 5; b.stickersOwned.add ("51"); b.save();
              a.save();
              EXPECT_EQ (a.chStats[0], 11);
              EXPECT_EQ (a.starDust, 135); },
          { { "chStats", counters ({ { 0, 11 } }) }, { "starDust", "135" }, { "stickersOwned", owned (";50;51") } } },
        { "a roll between B's save and A's loses none of B's progress",
          [] (auto& a, auto& b) {
              b.chDone.add ("4"); b.starDust += 9; b.save();
              a.peeled.add ("7:2");
              // The reload reads B's file, so the save after it may find the file unchanged and
              // merge nothing more. B's challenge and dust must therefore come in here, together
              // with the roll values.
              a.reloadSharedRollState();
              a.freeRolls = 1;
              a.save(); },
          { { "chDone", "1;4" }, { "peeled", "7:0;7:2" }, { "starDust", "109" }, { "freeRolls", "1" } } },
        { "a sticker A gave up goes from B too; a counter B lowered stays lowered",
          [] (auto& a, auto& b) {
              // 40 is in both snapshots, so its absence from the file reads as given up and B
              // drops it. B's counter went from 5 to 1, a change of minus 4, which applied to the
              // 5 in the file gives 1.
              a.stickersOwned.removeString ("40"); a.save();
              b.chStats[0] = 1; b.save(); },
          { { "stickersOwned", "10;13;20;21;35" }, { "chStats", counters ({ { 0, 1 } }) } } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // SetUp() runs once for the whole test, not for each row.
        clearDataFolder();
        saveStartingProgress();
        auto a = AppSettings::createAndLoad();
        auto b = AppSettings::createAndLoad();

        row.steps (a, b);

        const auto root = readSettingsFile();
        ASSERT_NE (root, nullptr);
        for (const auto& [key, value] : row.file)
            EXPECT_EQ (root->getStringAttribute (key), value) << key;
    }
}

TEST_F (SharedSettingsTest, AnUnchangedFileIsNotReReadForTheProgress)
{
    saveStartingProgress();
    auto a = AppSettings::createAndLoad();
    const auto snapshot = a.progressSnapshot;
    EXPECT_EQ (snapshot.chDone, juce::StringArray { "1" });
    EXPECT_EQ (snapshot.starDust, 100);

    // Same length, time and inode: the record's own values stay and are written.
    const auto file = settingsFile();
    const auto stamp = qsPlatform::fileStamp (file);
    // If the file were read again, the gain of 10 below would lead to 910 instead of 110.
    const auto text = file.loadFileAsString().replace ("starDust=\"100\"", "starDust=\"900\"");
    {
        juce::FileOutputStream out (file);
        out.setPosition (0);
        out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }
    setModificationTimeNs (file, stamp.modifiedNs);
    ASSERT_EQ (qsPlatform::fileStamp (file), stamp);

    a.starDust = 110;
    a.reloadSharedRollState();
    EXPECT_EQ (a.starDust, 110);
    EXPECT_TRUE (a.progressSnapshot == snapshot);
    ASSERT_TRUE (a.save());
    EXPECT_EQ (attribute ("starDust"), "110");
    EXPECT_EQ (a.progressSnapshot.starDust, 110);
}

TEST_F (SharedSettingsTest, DamagedFilesMergeNothingAndDropNothing)
{
    saveStartingProgress();
    const auto good = settingsFile().loadFileAsString();
    // Cutting the text at this attribute leaves a root that is not closed, which an XML parser
    // rejects.
    const auto rollsAt = good.indexOf ("freeRolls");

    const struct Row
    {
        const char* name;
        std::function<void()> damage;
        // False where the file must count as no answer at all. Taken as an empty record instead,
        // it would look as if another instance had deleted challenge 1, sticker 40 and the rest.
        bool merges;
    } rows[] = {
        { "gone in the middle of another writer's replace", [] { settingsFile().deleteFile(); }, false },
        { "truncated inside the root's attributes", [&] { settingsFile().replaceWithText (good.substring (0, rollsAt)); }, false },
        { "not XML", [] { settingsFile().replaceWithText ("chDone=\"9\" starDust=\"5000\""); }, false },
        { "from another computer", [] { writeSettingsFile ("machine=\"deadbeef\" chDone=\"9\" starDust=\"5000\""); }, false },
        { "one byte over the limit", [] { writeTooBigSettings(); }, false },
        { "garbage entries", [] {
              writeSettingsFile ("chDone=\";; ;2;2;8\" peeled=\";;\" stickersOwned=\";x;x\" chKeptHats=\"\" "
                                 "chStats=\"x,-4,99999999999,,7\" starDust=\"-3\""); }, true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        settingsFile().replaceWithText (good);
        auto a = AppSettings::createAndLoad();
        a.chDone.add ("2");
        a.chStats[4] = 6;
        a.starDust += 10;
        const auto mine = progressValuesOf (a);
        const auto snapshot = a.progressSnapshot;

        row.damage();
        a.reloadSharedRollState();

        if (! row.merges)
        {
            EXPECT_TRUE (progressValuesOf (a) == mine);
            EXPECT_TRUE (a.progressSnapshot == snapshot);
        }
        else
        {
            // The file's entries count once each and blanks are no gain; counters stay in range.
            EXPECT_EQ (a.chDone, (juce::StringArray { "2", "8" }));
            EXPECT_EQ (a.peeled, juce::StringArray());
            EXPECT_EQ (a.stickersOwned, juce::StringArray { "x" });
            EXPECT_EQ (a.chKeptHats, juce::StringArray());
            // Counter 0 reads x as 0, and a added nothing to it. In counter 2 the huge number is
            // limited to 1000000. Counter 4 is 7 from the file plus the 6 gained here. The dust of
            // -3 counts as 0, so the gain of 10 gives 10 and not 7.
            EXPECT_EQ (a.chStats[0], 0);
            EXPECT_EQ (a.chStats[2], 1000000);
            EXPECT_EQ (a.chStats[4], 13);
            EXPECT_EQ (a.starDust, 10);
        }

        // Whatever the file was, the record's own progress is what the next save writes.
        const auto before = progressValuesOf (a);
        ASSERT_TRUE (a.save());
        EXPECT_TRUE (AppSettings::createAndLoad().progressSnapshot == before);
    }
}

TEST_F (SharedSettingsTest, ATooBigFileIsKeptAsideNeverWrittenOver)
{
    const auto aside = [] (const char* name) { return dataFolder().getChildFile (name); };

    writeTooBigSettings();
    // Renaming a file leaves its stamp as it is, so finding the same stamp under the new name
    // shows that the file itself was moved.
    const auto big = qsPlatform::fileStamp (settingsFile());

    auto s = AppSettings::createAndLoad();
    EXPECT_EQ (s.tooBigFile, AppSettings::TooBigFile::keptAside);
    EXPECT_EQ (s.freeRolls, 0);
    EXPECT_EQ (s.settingsFileTime, 0);
    EXPECT_FALSE (settingsFile().exists());
    EXPECT_EQ (qsPlatform::fileStamp (aside ("settings-too-large.xml")), big);

    s.freeRolls = 2;
    ASSERT_TRUE (s.save());
    EXPECT_EQ (attribute ("freeRolls"), "2");
    EXPECT_EQ (attribute ("machine"), machineId());

    // Another one appears while the program runs: the next save moves it past the names that are taken, links
    // included, and then writes.
#ifdef _WIN32  // Wine makes no links: a plain file takes the name
    ASSERT_TRUE (aside ("settings-too-large(2).xml").replaceWithText ("taken"));
#else
    // The link points to a file that does not exist. A check that follows links would call the
    // name free, so the entry itself has to be looked at.
    ASSERT_TRUE (aside ("nowhere").createSymbolicLink (aside ("settings-too-large(2).xml"), false));
#endif
    writeTooBigSettings();
    const auto second = qsPlatform::fileStamp (settingsFile());
    // The big file says freeRolls 3. The record has no change of its own since the last save, so
    // it would take the 3 if the file were merged.
    s.reloadSharedRollState();
    EXPECT_EQ (s.freeRolls, 2);
    ASSERT_TRUE (s.save());
    EXPECT_EQ (qsPlatform::fileStamp (aside ("settings-too-large(3).xml")), second);
    EXPECT_EQ (qsPlatform::fileStamp (aside ("settings-too-large.xml")), big);
#ifdef _WIN32
    EXPECT_EQ (aside ("settings-too-large(2).xml").loadFileAsString(), "taken");
#else
    EXPECT_TRUE (aside ("settings-too-large(2).xml").isSymbolicLink());
#endif
    EXPECT_EQ (attribute ("freeRolls"), "2");
}

TEST_F (SharedSettingsTest, ATooBigFileThatCannotMoveStopsEverySave)
{
    writeTooBigSettings();
    const auto big = qsPlatform::fileStamp (settingsFile());
    // Frozen after the big file is in place, since nothing can be created afterwards. The
    // destructor thaws the folder at the end of the test body, before TearDown() has to empty it.
    FrozenFolder frozen (dataFolder());
    if (! frozen.isFrozen())
        GTEST_SKIP() << "the data folder cannot be made read-only here";

    auto s = AppSettings::createAndLoad();
    EXPECT_EQ (s.tooBigFile, AppSettings::TooBigFile::stuck);
    EXPECT_EQ (s.freeRolls, 0);
    s.freeRolls = 4;
    EXPECT_FALSE (s.save());
    EXPECT_FALSE (s.save());
    EXPECT_EQ (qsPlatform::fileStamp (settingsFile()), big);

    // Once it can move, the next save moves it and writes.
    frozen.thaw();
    ASSERT_TRUE (s.save());
    EXPECT_EQ (qsPlatform::fileStamp (dataFolder().getChildFile ("settings-too-large.xml")), big);
    EXPECT_EQ (attribute ("freeRolls"), "4");
}

// A settings file that does not parse is the user's data all the same: it is kept aside whole, never written over,
// and the next save writes a fresh file beside it. Of such copies the newest three stay.
TEST_F (SharedSettingsTest, AnUnreadableFileIsKeptAsideWholeAndTheNextSaveWritesAFreshOne)
{
    const auto aside = [] (const juce::String& name) { return dataFolder().getChildFile (name); };
    const auto holds = [] (const juce::File& f, const juce::MemoryBlock& bytes)
    {
        // A file that cannot be loaded counts as different, so a copy that is not there fails the
        // check.
        juce::MemoryBlock there;
        return f.loadFileAsData (there) && there == bytes;
    };

    // Each call below uses another seed, so a copy can be recognised by its contents whatever its
    // name.
    const auto garbage = writeUnreadableSettings (1);
    auto s = AppSettings::createAndLoad();
    EXPECT_EQ (s.unreadableFile, AppSettings::UnreadableFile::keptAside);
    EXPECT_EQ (s.freeRolls, 0);
    EXPECT_EQ (s.settingsFileTime, 0);
    EXPECT_FALSE (settingsFile().exists());
    EXPECT_TRUE (holds (aside ("settings-unreadable.xml"), garbage));

    s.freeRolls = 2;
    ASSERT_TRUE (s.save());
    EXPECT_EQ (attribute ("freeRolls"), "2");
    EXPECT_EQ (attribute ("machine"), machineId());
    EXPECT_TRUE (holds (aside ("settings-unreadable.xml"), garbage));

    // One that turns up while the program runs: the next save keeps it too, says so, and writes the record.
    s.unreadableFile = AppSettings::UnreadableFile::none;
    const auto later = writeUnreadableSettings (2);
    s.reloadSharedRollState();
    ASSERT_TRUE (s.save());
    EXPECT_EQ (s.unreadableFile, AppSettings::UnreadableFile::keptAside);
    EXPECT_TRUE (holds (aside ("settings-unreadable(2).xml"), later));
    EXPECT_EQ (attribute ("freeRolls"), "2");

    // With three copies there, the oldest goes to make room for the newest.
    const auto third = writeUnreadableSettings (3);
    AppSettings::createAndLoad();
    // The copies were made within moments, so their ages are set by hand: one hour ago for the
    // third, one second earlier for the second, two seconds earlier for the first. The fourth,
    // written now, is the newest.
    const auto hourAgo = (juce::Time::currentTimeMillis() - 3600 * 1000) * (juce::int64) 1000000;
    setModificationTimeNs (aside ("settings-unreadable.xml"), hourAgo - 2000000000);
    setModificationTimeNs (aside ("settings-unreadable(2).xml"), hourAgo - 1000000000);
    setModificationTimeNs (aside ("settings-unreadable(3).xml"), hourAgo);
    const auto fourth = writeUnreadableSettings (4);
    AppSettings::createAndLoad();
    int copies = 0;
    bool firstKept = false, fourthKept = false;
    for (const auto& name : qsPlatform::childNames (dataFolder()))
        if (name.startsWith ("settings-unreadable"))
        {
            ++copies;
            firstKept = firstKept || holds (aside (name), garbage);
            fourthKept = fourthKept || holds (aside (name), fourth);
        }
    EXPECT_EQ (copies, 3);
    EXPECT_FALSE (firstKept) << "the oldest copy made room";
    EXPECT_TRUE (fourthKept);
    EXPECT_TRUE (holds (aside ("settings-unreadable(2).xml"), later));

    // An empty file holds nothing to keep: defaults, no copy, no word.
    settingsFile().replaceWithText ("  \n");
    auto fresh = AppSettings::createAndLoad();
    EXPECT_EQ (fresh.unreadableFile, AppSettings::UnreadableFile::none);
    EXPECT_TRUE (settingsFile().existsAsFile());
    ASSERT_TRUE (fresh.save());
    EXPECT_NE (readSettingsFile(), nullptr);
}

TEST_F (SharedSettingsTest, AnUnreadableFileThatCannotMoveStopsEverySave)
{
    const auto garbage = writeUnreadableSettings();
    const auto stamp = qsPlatform::fileStamp (settingsFile());
    FrozenFolder frozen (dataFolder());
    if (! frozen.isFrozen())
        GTEST_SKIP() << "the data folder cannot be made read-only here";

    auto s = AppSettings::createAndLoad();
    EXPECT_EQ (s.unreadableFile, AppSettings::UnreadableFile::stuck);
    s.freeRolls = 4;
    EXPECT_FALSE (s.save());
    EXPECT_FALSE (s.save());
    EXPECT_EQ (qsPlatform::fileStamp (settingsFile()), stamp);

    frozen.thaw();
    // This save tries the move again, so the same record recovers without a new load.
    ASSERT_TRUE (s.save());
    EXPECT_EQ (qsPlatform::fileStamp (dataFolder().getChildFile ("settings-unreadable.xml")), stamp);
    EXPECT_EQ (attribute ("freeRolls"), "4");
}

// A settings file from another computer that turns up while the program runs (a synchronised folder, a copied
// profile) goes where one found at start-up goes, before the next save could write over it.
TEST_F (SharedSettingsTest, AForeignFileThatAppearsLaterIsMovedAsideBeforeTheNextSave)
{
    auto s = AppSettings::createAndLoad();
    s.freeRolls = 2;
    ASSERT_TRUE (s.save());

    // The values differ from the record's on purpose: if the file were merged, freeRolls would
    // become 5, since the record has not changed it since its last save.
    writeSettingsFile ("machine=\"deadbeef\" freeRolls=\"5\" animations=\"0\"");
    const auto foreign = settingsFile().loadFileAsString();
    putSlot ("slot1.qsl", "mine");
    ASSERT_TRUE (s.save());
    EXPECT_EQ (archive().getChildFile ("settings.xml").loadFileAsString(), foreign);
    EXPECT_EQ (attribute ("machine"), machineId());
    EXPECT_EQ (attribute ("freeRolls"), "2");
    EXPECT_EQ (attribute ("animations"), "1");
    EXPECT_TRUE (dataFolder().getChildFile ("slot1.qsl").existsAsFile()) << "the session's own slots stay";
}

// A run killed in the middle of a save leaves its temporary file; the next start removes it, but not one that
// another instance may be writing just now, nor anything that is not a plain file.
TEST_F (SharedSettingsTest, StartUpRemovesTheTemporaryFilesOfUnfinishedSaves)
{
    saveStartingProgress();
    const auto folder = dataFolder();
    // Ten minutes back, in nanoseconds: old enough to count as left behind.
    const auto old = (juce::Time::currentTimeMillis() - 600 * 1000) * (juce::int64) 1000000;
    for (const char* name : { ".settings_temp1a2b3c4d.xml", ".settings_tempffffffff.xml" })
    {
        ASSERT_TRUE (folder.getChildFile (name).replaceWithText ("<GLIMMERKNOLL_SETTINGS"));
        setModificationTimeNs (folder.getChildFile (name), old);
    }
    // Has the same kind of name but a fresh time, so its age alone saves it.
    ASSERT_TRUE (folder.getChildFile (".settings_temp0badf00d.xml").replaceWithText ("being written"));
    ASSERT_TRUE (folder.getChildFile (".settings_tempdir.xml").createDirectory());
    // Old like the two above, so what protects it is its name: it does not begin with
    // .settings_temp.
    ASSERT_TRUE (folder.getChildFile (".slot_temp12345678.qsl").replaceWithText ("not ours"));
    setModificationTimeNs (folder.getChildFile (".slot_temp12345678.qsl"), old);

    AppSettings::createAndLoad();
    EXPECT_FALSE (folder.getChildFile (".settings_temp1a2b3c4d.xml").exists());
    EXPECT_FALSE (folder.getChildFile (".settings_tempffffffff.xml").exists());
    EXPECT_TRUE (folder.getChildFile (".settings_temp0badf00d.xml").existsAsFile()) << "a save in progress";
    EXPECT_TRUE (folder.getChildFile (".settings_tempdir.xml").isDirectory());
    EXPECT_TRUE (folder.getChildFile (".slot_temp12345678.qsl").existsAsFile());
    EXPECT_TRUE (settingsFile().existsAsFile());
}

TEST_F (SharedSettingsTest, ASaveIntoAReadOnlyFolderFailsAndChangesNothing)
{
    saveStartingProgress();
    auto s = AppSettings::createAndLoad();
    s.chDone.add ("2");
    s.freeRolls = 3;
    // The snapshots hold the loaded values, not the two changes above. They must stay so when the
    // save fails, or the changes would no longer count as new.
    const auto progress = s.progressSnapshot;
    const auto rolls = s.rollSnapshot.freeRolls;
    const auto time = s.settingsFileTime;
    const auto stamp = qsPlatform::fileStamp (settingsFile());

    {
        // Lives in a block of its own: the destructor thaws the folder at the closing brace, and
        // the save after it can write again.
        FrozenFolder frozen (dataFolder());
        if (! frozen.isFrozen())
            GTEST_SKIP() << "the data folder cannot be made read-only here";

        EXPECT_FALSE (s.save());
        EXPECT_TRUE (s.progressSnapshot == progress);
        EXPECT_EQ (s.rollSnapshot.freeRolls, rolls);
        EXPECT_EQ (s.settingsFileTime, time);
        EXPECT_EQ (qsPlatform::fileStamp (settingsFile()), stamp);
    }

    EXPECT_TRUE (s.save());
    EXPECT_EQ (s.progressSnapshot.chDone, (juce::StringArray { "1", "2" }));
    EXPECT_EQ (attribute ("freeRolls"), "3");
}

#ifndef _WIN32
TEST_F (SharedSettingsTest, TwoProcessesKeepEachOthersProgress)
{
    saveStartingProgress();

    Peer a ("peer-a"), b ("peer-b");
    a.ask ("load");
    b.ask ("load");

    a.ask ("challenge 2");
    a.ask ("peel 7:1");
    a.ask ("sticker 44");
    a.ask ("dust 20");
    a.ask ("save");

    b.ask ("challenge 5");
    b.ask ("dust 1");
    b.ask ("save");
    // Each challenge command also adds a win. A's file holds 6 wins and 120 dust; B adds its one
    // win and one dust, which gives 7 and 121. A's peel and sticker come in through the merge, and
    // its challenge 2 stands behind B's own 5.
    EXPECT_EQ (b.ask ("progress"), "done=1;5;2 peeled=7:0;7:1 owned=10;13;20;21;35;40;44 wins=7 dust=121");

    const auto root = readSettingsFile();
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getStringAttribute ("chDone"), "1;5;2");
    EXPECT_EQ (root->getStringAttribute ("peeled"), "7:0;7:1");
    EXPECT_EQ (root->getStringAttribute ("stickersOwned"), "10;13;20;21;35;40;44");
    EXPECT_EQ (root->getStringAttribute ("chStats"), counters ({ { 0, 7 } }));
    EXPECT_EQ (root->getStringAttribute ("starDust"), "121");
}
#endif
