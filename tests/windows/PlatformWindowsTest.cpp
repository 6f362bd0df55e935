#include "input/FallbackReaders.h"
#include "input/platform/FallbackBackends.h"
#include "input/platform/HidTransport.h"
#include "input/platform/SdlApi.h"
#include "platform/FileOps.h"
#include "platform/HardwareReadings.h"
#include "platform/SystemInfo.h"
#include "platform/Opener.h"
#include "platform/UserFolders.h"
#include "settings/DataFolder.h"
#include "support/MessagePump.h"
#include "ui/editor/platform/QSWindow.h"

#include <gtest/gtest.h>

#include "platform/WindowsHeaders.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// The Windows file, folder and opener bodies on a real temporary folder whose name is not ASCII.
namespace
{
class WindowsFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                     .getChildFile (juce::CharPointer_UTF8 ("gk-w\xc3\xa4rme-\xe6\x97\xa5\xe6\x9c\xac-"))
                     .getNonexistentSibling();
        ASSERT_TRUE (folder.createDirectory());
    }

    void TearDown() override { folder.deleteRecursively(); }

    static juce::String read (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        return qsPlatform::readPlainFile (file, 1 << 20, bytes) ? bytes.toString() : juce::String ("<unreadable>");
    }

    static bool save (const juce::File& file, const juce::String& text, qsPlatform::FileStamp* stamp = nullptr)
    {
        return qsPlatform::replaceFileContent (file, text.toRawUTF8(), text.getNumBytesAsUTF8(), stamp);
    }

    // Only the named files: a temporary file left behind would show here.
    juce::StringArray names() const
    {
        auto list = qsPlatform::childNames (folder);
        list.sort (false);
        return list;
    }

    juce::File folder;
};

TEST_F (WindowsFilesTest, EverySaveOverAnExistingFileReplacesItWithANewFileId)
{
    const auto file = folder.getChildFile (juce::CharPointer_UTF8 ("einstellungen-\xc3\xbc.xml"));
    qsPlatform::FileStamp first, second, third;

    ASSERT_TRUE (save (file, "one", &first));
    ASSERT_TRUE (save (file, "two", &second));
    ASSERT_TRUE (save (file, "three!", &third));

    EXPECT_EQ (read (file), "three!");
    EXPECT_EQ (names(), juce::StringArray (file.getFileName()));
    EXPECT_NE (first.inode, second.inode);
    EXPECT_NE (second.inode, third.inode);
    EXPECT_EQ (qsPlatform::fileStamp (file), third);
    EXPECT_EQ (third.size, 6);
    EXPECT_TRUE (qsPlatform::isPlainFile (file));
    EXPECT_TRUE (qsPlatform::isPlainFileNotLink (file));
}

TEST_F (WindowsFilesTest, ASaveThatCannotReplaceKeepsTheOldFileAndLeavesNothingBehind)
{
    const auto file = folder.getChildFile ("slots.xml");
    ASSERT_TRUE (save (file, "old"));

    {
        // Another program reading the file without delete sharing: the rename cannot go through.
        const HANDLE reader = CreateFileW (file.getFullPathName().toWideCharPointer(), GENERIC_READ, FILE_SHARE_READ,
                                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE (reader, INVALID_HANDLE_VALUE);
        EXPECT_FALSE (save (file, "new"));
        CloseHandle (reader);
    }
    EXPECT_EQ (read (file), "old");
    EXPECT_EQ (names(), juce::StringArray ("slots.xml"));

    // A read-only target and a folder where the file should be: refused, kept as they were.
    ASSERT_TRUE (SetFileAttributesW (file.getFullPathName().toWideCharPointer(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE (save (file, "new"));
    EXPECT_EQ (read (file), "old");
    SetFileAttributesW (file.getFullPathName().toWideCharPointer(), FILE_ATTRIBUTE_NORMAL);

    const auto folderInstead = folder.getChildFile ("stats-id.txt");
    ASSERT_TRUE (folderInstead.getChildFile ("keep").createDirectory());
    EXPECT_FALSE (save (folderInstead, "id"));
    EXPECT_TRUE (folderInstead.getChildFile ("keep").isDirectory());
    EXPECT_EQ (names(), juce::StringArray ("slots.xml", "stats-id.txt"));

    // Once the reader is gone the next save goes through.
    EXPECT_TRUE (save (file, "new"));
    EXPECT_EQ (read (file), "new");
}

TEST_F (WindowsFilesTest, MovesReplaceOrRefuseAsAsked)
{
    const auto a = folder.getChildFile ("a.wav"), b = folder.getChildFile ("b.wav"), c = folder.getChildFile ("c.wav");
    ASSERT_TRUE (save (a, "A") && save (b, "B") && save (c, "C"));
    const auto idOfA = qsPlatform::fileStamp (a).inode;

    EXPECT_FALSE (qsPlatform::moveWithoutReplacing (a, b));
    EXPECT_EQ (read (b), "B");
    EXPECT_TRUE (qsPlatform::moveReplacing (a, b));
    EXPECT_EQ (read (b), "A");
    EXPECT_EQ (qsPlatform::fileStamp (b).inode, idOfA);
    EXPECT_FALSE (qsPlatform::existsWithoutFollowing (a));
    EXPECT_TRUE (qsPlatform::moveWithoutReplacing (c, a));
    EXPECT_EQ (read (a), "C");

    // A folder moves over an empty one only.
    const auto from = folder.getChildFile ("from"), empty = folder.getChildFile ("empty"), full = folder.getChildFile ("full");
    ASSERT_TRUE (from.getChildFile ("x").createDirectory() && empty.createDirectory() && full.getChildFile ("y").createDirectory());
    EXPECT_FALSE (qsPlatform::moveReplacing (from, full));
    EXPECT_TRUE (full.getChildFile ("y").isDirectory());
    EXPECT_TRUE (qsPlatform::moveReplacing (from, empty));
    EXPECT_TRUE (empty.getChildFile ("x").isDirectory());

    EXPECT_FALSE (qsPlatform::removeFileOrLink (full));
    EXPECT_FALSE (qsPlatform::removeEmptyFolder (full));
    EXPECT_TRUE (qsPlatform::removeEmptyFolder (full.getChildFile ("y")));
    EXPECT_TRUE (qsPlatform::removeFileOrLink (a));
    EXPECT_FALSE (qsPlatform::existsWithoutFollowing (a));
}

TEST_F (WindowsFilesTest, NewFilesAreCreatedOnlyWhereNothingIsAndReadBackWhole)
{
    const auto file = folder.getChildFile (juce::CharPointer_UTF8 ("aufnahme-\xe9\x9f\xb3.wav"));
    {
        qsPlatform::NewFile out (file);
        ASSERT_TRUE (out.isOpen());
        EXPECT_TRUE (out.write ("RIFF", 4));
        EXPECT_TRUE (out.write ("data", 4));
        EXPECT_TRUE (out.finish());
    }
    EXPECT_EQ (read (file), "RIFFdata");
    EXPECT_FALSE (qsPlatform::NewFile (file).isOpen());
    EXPECT_EQ (read (file), "RIFFdata");

    juce::MemoryBlock bytes;
    EXPECT_FALSE (qsPlatform::readPlainFile (file, 7, bytes));   // larger than allowed
    EXPECT_FALSE (qsPlatform::readPlainFile (folder, 1 << 20, bytes));
    EXPECT_FALSE (qsPlatform::isPlainFile (folder));
    EXPECT_TRUE (qsPlatform::isRealFolder (folder));
    EXPECT_FALSE (qsPlatform::isRealFolder (file));
    EXPECT_TRUE (qsPlatform::setAccess (file, qsPlatform::Access::ownerOnly));
    EXPECT_FALSE (qsPlatform::setAccess (folder.getChildFile ("missing"), qsPlatform::Access::ownerOnly));
}

juce::String environmentFolder (const char* name)
{
    const char* value = std::getenv (name);
    return value != nullptr ? juce::File (juce::String::fromUTF8 (value)).getFullPathName() : juce::String();
}

TEST (WindowsFolders, ComeFromTheShellAndNeverFromTheLinuxPlaces)
{
    const auto roaming = qsPlatform::roamingDataFolder();
    const auto local = qsPlatform::userCacheFolder();

    // The environment names the same folders the shell does, by another route.
    EXPECT_TRUE (roaming.getFullPathName().equalsIgnoreCase (environmentFolder ("APPDATA"))) << roaming.getFullPathName();
    EXPECT_TRUE (local.getFullPathName().equalsIgnoreCase (environmentFolder ("LOCALAPPDATA"))) << local.getFullPathName();
    EXPECT_TRUE (roaming.isDirectory());

    const auto data = dataFolder();
    EXPECT_EQ (data.getFileName(), "GLIMMERKNOLL");
    EXPECT_EQ (data.getParentDirectory(), roaming);

    for (const auto& folder : { roaming, local, qsPlatform::userMusicFolder() })
    {
        EXPECT_TRUE (juce::File::isAbsolutePath (folder.getFullPathName())) << folder.getFullPathName();
        EXPECT_FALSE (folder.getFullPathName().containsIgnoreCase (".config")) << folder.getFullPathName();
        EXPECT_FALSE (folder.getFullPathName().containsIgnoreCase (".cache")) << folder.getFullPathName();
    }

    // Downloads is given only when it exists.
    const auto downloads = qsPlatform::userDownloadsFolder();
    EXPECT_TRUE (downloads == juce::File() || downloads.isDirectory());
}

// Recordings go into the Music folder and make it when it is gone; the shell's plain answer for a missing
// folder is nothing at all.
TEST (WindowsFolders, TheMusicFolderIsNamedEvenWhenTheUserRemovedIt)
{
    const auto music = qsPlatform::userMusicFolder();
    ASSERT_NE (music, juce::File());
    const auto aside = music.getSiblingFile ("Music-aside").getNonexistentSibling();

    if (music.isDirectory())
        ASSERT_TRUE (music.moveFileTo (aside)); // moved, never deleted: it may be the user's own
    EXPECT_FALSE (music.exists());
    EXPECT_EQ (qsPlatform::userMusicFolder(), music);

    if (aside.isDirectory())
        EXPECT_TRUE (aside.moveFileTo (music));
}

TEST (WindowsPads, MissingDllsOrDevicesMeanNoPadAndNeverACrash)
{
    EXPECT_EQ (qsPlatform::xinputLibraryNames(), juce::StringArray ("xinput1_4.dll", "xinput1_3.dll", "xinput9_1_0.dll"));

    // No DLL at all, and a DLL that is there but exports neither call: both bind nothing.
    for (const auto& names : { juce::StringArray ("gk-no-such-xinput.dll"), juce::StringArray ("kernel32.dll") })
    {
        auto backend = qsPlatform::makeXInputBackendFrom (names);
        XInputRaw raw;
        for (int user = -1; user <= 4; ++user)
        {
            EXPECT_FALSE (backend->getState (user, raw)) << names[0] << " user " << user;
            EXPECT_FALSE (backend->setState (user, 65535, 50000)) << names[0] << " user " << user;
        }
    }

    // The readers over the missing DLL: nothing read, no user remembered, a pulse goes nowhere.
    setXInputBackendForTests (qsPlatform::makeXInputBackendFrom (juce::StringArray ("gk-no-such-xinput.dll")));
    PadState state;
    state.connected = true;
    EXPECT_FALSE (readXInputState (state));
    EXPECT_FALSE (state.connected);
    updateXInputRumble();
    EXPECT_EQ (xinputRememberedUser(), -1);
    setXInputBackendForTests (nullptr);

    // The system's own XInput (Wine has one) with no pad plugged in answers "not connected" for every user.
    auto real = qsPlatform::makeXInputBackend();
    XInputRaw raw;
    for (int user = 0; user < 4; ++user)
        EXPECT_FALSE (real->getState (user, raw)) << user;

    // DirectInput with no game controller attached: nothing, also after a release and a new try.
    auto directInput = qsPlatform::makeDirectInputBackend();
    DIJoyRaw joy;
    EXPECT_FALSE (directInput->readFirstPad (joy));
    directInput->release();
    EXPECT_FALSE (directInput->readFirstPad (joy));

    // Raw HID: whatever the system lists is described, a device that is not there does not open, and nothing is
    // read, written or asked of a transport without a device.
    auto hid = qsPlatform::makeDefaultHidTransport();
    for (const auto& device : hid->enumerate())
        EXPECT_TRUE (device.path.isNotEmpty());
    HidDeviceInfo absent;
    absent.path = "\\\\?\\hid#vid_054c&pid_0ce6#gk-absent#{4d1e55b2-f16f-11cf-88cb-001111000030}";
    EXPECT_FALSE (hid->open (absent, true));
    uint8_t report[64] {};
    EXPECT_EQ (hid->read (report, (int) sizeof (report), 10), -1);
    EXPECT_FALSE (hid->write (report, 8, 10));
    EXPECT_FALSE (hid->getFeature (report, 8));
    hid->cancel();
    hid->close();

    // SDL2.dll is taken from the module's folder only; a folder without it, or with a file of that name that
    // is no DLL, binds nothing.
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("gk-sdl").getNonexistentSibling();
    ASSERT_TRUE (folder.createDirectory());
    EXPECT_FALSE (qsPlatform::bindSdl (folder).requiredBound());
    ASSERT_TRUE (folder.getChildFile ("SDL2.dll").replaceWithText ("not a library"));
    EXPECT_FALSE (qsPlatform::bindSdl (folder).requiredBound());
    EXPECT_FALSE (qsPlatform::bindSdl (folder.getChildFile ("missing")).requiredBound());
    folder.deleteRecursively();
}

TEST (WindowsOpener, StartsAProgramWithExactlyTheArgumentsGiven)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile (juce::CharPointer_UTF8 ("gk-\xc3\xb6" "ffnen")).getNonexistentSibling();
    ASSERT_TRUE (folder.createDirectory());
    const auto result = folder.getChildFile ("arguments.bin");

    // Spaces, quotes, backslashes before a quote and at the end, an empty argument, shell characters, non-ASCII.
    const juce::StringArray given { "plain", "two words", "say \"hi\"", "C:\\path with space\\", "back\\\"slash",
                                    "", "a & b | c > d", "%PATH%", juce::String (juce::CharPointer_UTF8 ("\xe6\x97\xa5\xe6\x9c\xac")) };
    juce::StringArray command { juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName(),
                                "--echo-arguments", result.getFullPathName() };
    command.addArray (given);
    ASSERT_TRUE (qsPlatform::startDetached (command));

    // The child runs on its own; its answer appears in one piece when it is complete.
    for (int i = 0; i < 600 && ! result.existsAsFile(); ++i)
        juce::Thread::sleep (100);
    ASSERT_TRUE (result.existsAsFile());

    juce::MemoryBlock bytes;
    ASSERT_TRUE (result.loadFileAsData (bytes));
    juce::StringArray received;
    for (const char* p = static_cast<const char*> (bytes.getData()), *end = p + bytes.getSize(); p < end; p += std::strlen (p) + 1)
        received.add (juce::String::fromUTF8 (p));
    EXPECT_EQ (received, given);

    EXPECT_FALSE (qsPlatform::startDetached ({ folder.getChildFile ("no-such-program.exe").getFullPathName() }));
    EXPECT_FALSE (qsPlatform::startDetached ({}));
    EXPECT_FALSE (qsPlatform::revealInFileManager (folder.getChildFile ("missing")));
    folder.deleteRecursively();
}

TEST (WindowsMachine, ReadingsComeFromTheSystemNotFromProcFiles)
{
    // There are no /proc or /sys files on Windows: every figure here is the system's own.
    const auto r = qsPlatform::readHardware (qsPlatform::hardwareSource());
    SYSTEM_INFO info {};
    GetNativeSystemInfo (&info);
    EXPECT_EQ (r.threads, (int) info.dwNumberOfProcessors);
    EXPECT_GE (r.cores, 1);
    EXPECT_LE (r.cores, r.threads);

    MEMORYSTATUSEX memory {};
    memory.dwLength = sizeof (memory);
    ASSERT_TRUE (GlobalMemoryStatusEx (&memory));
    EXPECT_EQ (r.memoryMB, (int) ((memory.ullTotalPhys >> 20) + 1));

    const auto power = qsPlatform::readPowerStatus (qsPlatform::hardwareSource());
    EXPECT_EQ (power.known, r.powerKnown);
    EXPECT_FALSE (power.onBattery && ! power.batteryPresent);

    EXPECT_EQ (qsPlatform::osWord(), "windows");
    const auto language = qsPlatform::userLanguageCode();
    EXPECT_TRUE (language.isEmpty() || language.containsOnly ("abcdefghijklmnopqrstuvwxyz")) << language;
}

TEST (WindowsWindows, RegionsShapesAndOwnersOnRealWindows)
{
    // A triangle (winding rule) with a square cut out of it by intersection, then a far square added.
    auto shape = qsWin::Region::fromPolygon ({ { 0, 0 }, { 100, 0 }, { 0, 100 } });
    ASSERT_FALSE (shape.isNull());
    EXPECT_TRUE (shape.contains (10, 10));
    EXPECT_FALSE (shape.contains (90, 90));
    shape.intersect (qsWin::Region::fromRect (0, 0, 40, 40));
    EXPECT_EQ (shape.bounds(), (qsWin::Rect { 0, 0, 40, 40 }));
    shape.unite (qsWin::Region::fromRect (200, 200, 10, 10));
    EXPECT_EQ (shape.bounds(), (qsWin::Rect { 0, 0, 210, 210 }));
    EXPECT_FALSE (shape.contains (100, 100));
    EXPECT_TRUE (qsWin::Region::fromPolygon ({ { 0, 0 }, { 1, 1 } }).isNull());
    auto nothing = qsWin::Region::fromRect (0, 0, 10, 10);
    nothing.intersect (qsWin::Region());
    EXPECT_TRUE (nothing.isEmpty());

    juce::DocumentWindow owner ("gk owner", juce::Colours::black, 0, true), owned ("gk owned", juce::Colours::black, 0, true);
    for (auto* w : { &owner, &owned })
    {
        w->setUsingNativeTitleBar (false);
        w->setTitleBarHeight (0);
        w->setBounds (50, 50, 300, 200);
        w->setVisible (true);
    }
    testenv::pumpMessages (50);
    const auto a = qsWin::handleOf (&owner), b = qsWin::handleOf (&owned);
    ASSERT_NE (a, 0u);
    ASSERT_NE (b, 0u);
    EXPECT_EQ (qsWin::rootAncestor (b), b);
    EXPECT_EQ (qsWin::titleOf (a), "gk owner");
    EXPECT_EQ (qsWin::titleOf (a, 3), "gk ");
    EXPECT_TRUE (qsWin::isVisible (a));
    EXPECT_FALSE (qsWin::isMinimised (a));

    const auto mine = qsWin::processWindows();
    EXPECT_NE (std::find (mine.begin(), mine.end(), a), mine.end());
    EXPECT_NE (std::find (mine.begin(), mine.end(), b), mine.end());

    EXPECT_EQ (qsWin::ownerOf (b), 0u);
    EXPECT_TRUE (qsWin::setOwner (b, a));
    EXPECT_EQ (qsWin::ownerOf (b), a);
    EXPECT_FALSE (qsWin::setOwner (b, 0));

    // The region belongs to the caller still after the window took its copy.
    auto cut = qsWin::Region::fromRect (10, 10, 100, 50);
    EXPECT_FALSE (qsWin::shapeBox (b).has_value());
    ASSERT_TRUE (qsWin::setShape (b, cut, true));
    EXPECT_EQ (qsWin::shapeBox (b), (qsWin::Rect { 10, 10, 100, 50 }));
    EXPECT_EQ (cut.bounds(), (qsWin::Rect { 10, 10, 100, 50 }));
    EXPECT_TRUE (qsWin::removeShape (b, true));
    EXPECT_FALSE (qsWin::shapeBox (b).has_value());
    EXPECT_FALSE (qsWin::setShape (b, qsWin::Region(), true));

    EXPECT_TRUE (qsWin::sendKey (a, 'a', 0));
    EXPECT_TRUE (qsWin::sendKey (a, (unsigned long) juce::KeyPress::escapeKey, 0));
    EXPECT_FALSE (qsWin::sendKey (0, 'a', 0));
    testenv::pumpMessages (20);
}
}
