/*
 * Exercises a processor's save slots against real files: a round trip through save, load and
 * delete, the exact text written, content that must be refused, folders and links in a slot's
 * place, and a save that cannot succeed. The fixture keeps the slot files inside the test home and
 * clears them around each test, so the tests can count slots from zero. State is compared mostly
 * as whole blobs or file bytes, which shows side effects that no single check names. Several tests
 * first move the processor away from its defaults, because a wrongful reset or overwrite would
 * otherwise go unseen.
 */
#include <gtest/gtest.h>

#ifndef _WIN32
 #include <fcntl.h>
 #include <linux/capability.h>
 #include <sys/stat.h>
 #include <sys/syscall.h>
 #include <unistd.h>
#endif

#include "engine/ParameterIds.h"
#include "engine/PluginProcessor.h"
#include "engine/SaveSlots.h"
#include "engine/StateTestSupport.h"
#include "platform/FileOps.h"
#include "settings/DataFolder.h"
#include "support/TestEnvironment.h"
#include "support/SlotFiles.h"

using namespace statetest;

namespace
{
#ifndef _WIN32
/** While alive, file permissions apply to this thread even when the tests run as root: the capabilities that
    override them are lowered in the thread's effective set and raised again afterwards. */
class ScopedFilePermissionsApply
{
public:
    // Edits a copy of the thread's capability sets and installs it. If either system call fails,
    // active stays false and the thread keeps the capabilities it had.
    ScopedFilePermissionsApply()
    {
        // Version 3 describes each set as two 32-bit words, hence the arrays of two; pid 0 in the
        // header means the calling thread.
        header.version = _LINUX_CAPABILITY_VERSION_3;
        header.pid = 0;
        if (::syscall (SYS_capget, &header, saved) != 0)
            return;

        __user_cap_data_struct lowered[2];
        std::memcpy (lowered, saved, sizeof (saved));
        // The capability number divided by 32 picks the word and the remainder the bit: CAP_FOWNER
        // is 3, so word 0, mask 1 << 3. Only the effective set loses the bits; they remain in the
        // permitted set, without which the destructor could not raise them again.
        for (int cap : { CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER })
            lowered[cap / 32].effective &= ~(1u << (cap % 32));
        active = ::syscall (SYS_capset, &header, lowered) == 0;
    }

    ~ScopedFilePermissionsApply()
    {
        if (active)
            ::syscall (SYS_capset, &header, saved);
    }

private:
    __user_cap_header_struct header {};
    __user_cap_data_struct saved[2] {};
    bool active = false;
};
#endif

// The result of the read is not reported: a file that cannot be opened gives an empty block, so a
// missing file shows up as a mismatch with the bytes expected.
juce::MemoryBlock fileBytes (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}

class SaveSlots : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Slots live in the private test home, never in the real one.
        ASSERT_TRUE (dataFolder().isAChildOf (testenv::homeFolder())) << dataFolder().getFullPathName();
        clearSlots();
    }

    void TearDown() override
    {
        // Must come before the clearing, since files cannot be removed from a read-only folder.
        // FailedSaveKeepsTheOldSlot can return early, by a failed assertion or a skip, with the
        // folder still read-only, and TearDown() runs even then.
        dataFolder().setReadOnly (false);
        clearSlots();
    }

    static void clearSlots() { testenv::clearSlotFiles(); }

    static juce::StringArray dataFolderNames()
    {
        auto names = qsPlatform::childNames (dataFolder()); // hidden ones too
        // Sorted because a directory listing has no guaranteed order, and two listings are
        // compared for equality.
        names.sort (false);
        return names;
    }

    // A file in the test home for links to point at. As a member of the fixture it is destroyed
    // after TearDown(), so the file goes even when a test stops early.
    struct Outside
    {
        juce::File getFile() const { return testenv::homeFolder().getChildFile ("elsewhere.qsl"); }
        ~Outside() { getFile().deleteFile(); }
    } outside;
};
}

TEST_F (SaveSlots, SaveLoadAndDelete)
{
    // Slot indices count from 0, file names from 1.
    EXPECT_EQ (slotFile (0).getFileName(), "slot1.qsl");
    EXPECT_EQ (slotFile (7).getFileName(), "slot8.qsl");
    EXPECT_EQ (slotFile (3).getParentDirectory(), dataFolder());

    NewProjectAudioProcessor source;
    scatter (source, 21);
    // Overrides two values that scatter() has just randomised: -1 stands for no shell, and preset
    // 3 differs from the -1 expected after the load.
    source.shellFinish.exchange (-1);
    source.currentPreset.exchange (3);
    const auto sourceBlob = blobOf (source);

    EXPECT_FALSE (source.isSlotUsed (2));
    ASSERT_TRUE (source.saveSlot (2)) << "the data folder is created when missing";
    EXPECT_TRUE (source.isSlotUsed (2));
    EXPECT_EQ (source.countUsedSlots(), 1);
    EXPECT_TRUE (source.saveSlot (5));
    EXPECT_EQ (source.countUsedSlots(), 2);

    NewProjectAudioProcessor target;
    target.pendingShell.exchange (-1);
    ASSERT_TRUE (target.loadSlot (2));
    const auto values = rawValues (target), expected = rawValues (source);
    for (size_t i = 0; i < values.size(); ++i)
    {
        // The index fits both lists only while all parameters are RangedAudioParameters:
        // rawValues() skips other kinds, which would shift the positions after them.
        const auto& id = dynamic_cast<juce::RangedAudioParameter*> (target.getParameters()[(int) i])->paramID;
        // Parameters starting with "mo_" are expected at 0 after a load, although scatter() gave
        // the source other values. The tolerance is relative plus a small absolute part: 30000 may
        // be off by about 0.03, while an expected 0 still gets 0.000001.
        EXPECT_NEAR (values[i], id.startsWith ("mo_") ? 0.0f : expected[i], std::abs (expected[i]) * 1.0e-6f + 1.0e-6f) << id;
    }
    EXPECT_EQ (target.rootNote.load(), source.rootNote.load());
    EXPECT_EQ (target.motionState.load(), 3);
    EXPECT_EQ (target.currentPreset.load(), -1) << "a loaded slot is no factory preset, whatever the file says";
    EXPECT_EQ (target.currentEra.load(), target.getEra());
    EXPECT_EQ (target.pendingShell.load(), -1) << "a slot saved without a shell leaves the shell alone";

    target.deleteSlot (2);
    EXPECT_FALSE (target.isSlotUsed (2));
    EXPECT_FALSE (target.loadSlot (2));
    EXPECT_EQ (target.countUsedSlots(), 1);
    target.deleteSlot (2); // deleting an empty slot is harmless
    EXPECT_EQ (blobOf (source), sourceBlob) << "saving does not change the sound";
}

TEST_F (SaveSlots, FileFormatAndShell)
{
    NewProjectAudioProcessor p;
    ASSERT_TRUE (p.saveSlot (0));
    const auto text = slotFile (0).loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PARAMS root=\"0\" scale=\"2\" preset=\"0\">\r\n"
                                  "  <PARAM id=\"rate\" value=\"30000.0\"/>\r\n")) << text.substring (0, 200);
    EXPECT_TRUE (text.endsWith ("</PARAMS>\r\n"));
    // With the CR LF pairs taken out, a line feed that is left had no carriage return before it.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n')) << "every line ends with CR LF";
    EXPECT_FALSE (text.contains ("skin=")) << "no shell reported yet";

    p.shellFinish.exchange (7);
    ASSERT_TRUE (p.saveSlot (0));
    EXPECT_TRUE (slotFile (0).loadFileAsString().contains ("skin=\"7\""));

    NewProjectAudioProcessor q;
    auto xml = juce::parseXML (slotFile (0));
    // Reads the same file as the slot load below but through the state path, so the two results
    // for pendingShell differ only by the way in.
    q.readStateTree (*xml);
    EXPECT_EQ (q.pendingShell.load(), -1) << "only a slot load asks for the shell";
    ASSERT_TRUE (q.loadSlot (0));
    EXPECT_EQ (q.pendingShell.load(), 7);

    // A shell that is not a number reads as 0.
    slotFile (1).replaceWithText (slotFile (0).loadFileAsString().replace ("skin=\"7\"", "skin=\"glossy\""));
    ASSERT_TRUE (q.loadSlot (1));
    EXPECT_EQ (q.pendingShell.load(), 0);
}

TEST_F (SaveSlots, UnreadableSlotsChangeNothing)
{
    NewProjectAudioProcessor writer;
    ASSERT_TRUE (writer.saveSlot (0));
    const auto good = slotFile (0).loadFileAsString();

    // 100000 times 7 characters, about 700 kB of elements that never close. A parser recursing
    // once per level would need 100000 levels of stack.
    const auto deep = "<PARAMS>" + juce::String::repeatedString ("<PARAM>", 100000);

    struct Case
    {
        const char* what;
        juce::String content;
    };
    // The last case has the same root name as a real slot, so a check of the root alone would not
    // refuse it.
    const Case cases[] {
        { "empty file", "" },
        { "garbage", "\x01\x02 not a slot at all" },
        { "another root", "<?xml version=\"1.0\"?>\r\n<SETTINGS preset=\"4\"/>\r\n" },
        { "cut short", good.substring (0, good.length() / 3) },
        { "deep nesting", deep },
        { "document type", "<?xml version=\"1.0\"?><!DOCTYPE PARAMS SYSTEM \"/etc/passwd\"><PARAMS preset=\"4\" padMap=\"&x;\"/>" },
    };

    NewProjectAudioProcessor p;
    // Scattered values make a reset to defaults visible, and the preset becomes 0 to 29, so the -1
    // that a successful load sets would show too.
    scatter (p, 8);
    const auto before = blobOf (p);
    const int presetBefore = p.currentPreset.load(), shellBefore = p.pendingShell.load();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_TRUE (slotFile (1).replaceWithText (c.content));
        EXPECT_TRUE (p.isSlotUsed (1)) << "a used slot that does not load is corrupt, not empty";
        EXPECT_FALSE (p.loadSlot (1));
        EXPECT_EQ (blobOf (p), before);
        EXPECT_EQ (p.currentPreset.load(), presetBefore);
        EXPECT_EQ (p.pendingShell.load(), shellBefore);
    }

    // Invalid UTF-8 inside an otherwise good file.
    {
        juce::MemoryBlock bytes (good.toRawUTF8(), (size_t) good.getNumBytesAsUTF8());
        // 0xfe occurs nowhere in valid UTF-8. The XML declaration and its two line ends take 42
        // bytes and the root tag starts there, so offset 60 hits the "c" of the scale attribute:
        // markup, not just a value.
        static_cast<unsigned char*> (bytes.getData())[60] = 0xfe;
        ASSERT_TRUE (slotFile (1).replaceWithData (bytes.getData(), bytes.getSize()));
        EXPECT_FALSE (p.loadSlot (1));
    }

#ifndef _WIN32  // links and named pipes in the data folder: Linux's own kinds of file
    // Something that is not a regular file, reached through a link: never read.
    ::unlink (slotFile (1).getFullPathName().toRawUTF8());
    // /dev/zero never reaches an end, so a load that read up to the end of the file would not
    // return.
    ASSERT_EQ (::symlink ("/dev/zero", slotFile (1).getFullPathName().toRawUTF8()), 0);
    EXPECT_FALSE (p.loadSlot (1));

    // A pipe named like a slot is refused at once instead of waiting for a writer.
    ::unlink (slotFile (1).getFullPathName().toRawUTF8());
    // Opening a pipe for reading normally blocks until a writer appears; a load that did so would
    // hang the test here instead of failing it.
    ASSERT_EQ (::mkfifo (slotFile (1).getFullPathName().toRawUTF8(), 0644), 0);
    EXPECT_FALSE (p.loadSlot (1));

    ::unlink (slotFile (1).getFullPathName().toRawUTF8());
#endif

    // A file far larger than any slot is not read into memory.
    slotFile (1).deleteFile();
    {
        // The closing tag moves behind 17825792 spaces, so the document stays well formed and only
        // its size speaks against it. The inner scope closes the stream, and thereby flushes it,
        // before the load.
        juce::FileOutputStream out (slotFile (1));
        ASSERT_TRUE (out.openedOk());
        out << good.replace ("</PARAMS>", "");
        out.writeRepeatedByte (' ', 17 * 1024 * 1024);
        out << "</PARAMS>\r\n";
    }
    EXPECT_FALSE (p.loadSlot (1));
    EXPECT_EQ (blobOf (p), before);
}

TEST_F (SaveSlots, FoldersAndLinks)
{
    NewProjectAudioProcessor p;

    // A folder named like a slot is no slot: not used, not loaded, not written over, not deleted.
    ASSERT_TRUE (slotFile (2).createDirectory());
    // The file inside is the witness: a delete that removed the folder with its contents would
    // take it along.
    ASSERT_TRUE (slotFile (2).getChildFile ("keep.txt").replaceWithText ("mine"));
    EXPECT_FALSE (p.isSlotUsed (2));
    EXPECT_EQ (p.countUsedSlots(), 0);
    EXPECT_FALSE (p.loadSlot (2));
    EXPECT_FALSE (p.saveSlot (2));
    p.deleteSlot (2);
    EXPECT_TRUE (slotFile (2).getChildFile ("keep.txt").existsAsFile());

#ifndef _WIN32  // Wine makes no links
    // A link to a folder counts as a folder.
    ASSERT_EQ (::symlink (slotFile (2).getFullPathName().toRawUTF8(), slotFile (3).getFullPathName().toRawUTF8()), 0);
    EXPECT_FALSE (p.isSlotUsed (3));

    // A link to a file elsewhere: it loads, a delete removes the link only, and a save replaces the link, not the file.
    ASSERT_TRUE (p.saveSlot (4));
    // Moving a freshly saved slot out gives the link a target that really loads.
    ASSERT_TRUE (slotFile (4).moveFileTo (outside.getFile()));
    const auto outsideBytes = fileBytes (outside.getFile());
    ASSERT_EQ (::symlink (outside.getFile().getFullPathName().toRawUTF8(), slotFile (4).getFullPathName().toRawUTF8()), 0);
    EXPECT_TRUE (p.isSlotUsed (4));
    EXPECT_TRUE (p.loadSlot (4));

    p.deleteSlot (4);
    EXPECT_FALSE (slotFile (4).isSymbolicLink());
    EXPECT_EQ (fileBytes (outside.getFile()), outsideBytes);

    ASSERT_EQ (::symlink (outside.getFile().getFullPathName().toRawUTF8(), slotFile (4).getFullPathName().toRawUTF8()), 0);
    // Makes the next save differ from the file outside. With the same sound, a save written
    // through the link would leave equal bytes and go unnoticed.
    p.setParameterValue (qsParamId::rate, 9000.0f);
    ASSERT_TRUE (p.saveSlot (4));
    EXPECT_FALSE (slotFile (4).isSymbolicLink());
    // existsAsFile() follows links and would be true for the link as well, so it proves a real
    // file only together with the check before it.
    EXPECT_TRUE (slotFile (4).existsAsFile());
    EXPECT_EQ (fileBytes (outside.getFile()), outsideBytes) << "the link's target is never written through";

    // A dangling link is not used; deleting it removes it.
    ASSERT_EQ (::symlink ("/nonexistent/slot", slotFile (5).getFullPathName().toRawUTF8()), 0);
    EXPECT_FALSE (p.isSlotUsed (5));
    p.deleteSlot (5);
    // Asks about the link itself, because an existence check follows it and would report nothing
    // there even if the link remained.
    EXPECT_FALSE (slotFile (5).isSymbolicLink());
#endif
}

TEST_F (SaveSlots, FailedSaveKeepsTheOldSlot)
{
    NewProjectAudioProcessor p;
    p.setParameterValue (qsParamId::rate, 12000.0f);
    ASSERT_TRUE (p.saveSlot (0));
    const auto oldBytes = fileBytes (slotFile (0));
    const auto namesBefore = dataFolderNames();

    // A rate other than the saved 12000, so that both an overwritten file and a load that does
    // nothing would show at the end.
    p.setParameterValue (qsParamId::rate, 33000.0f);
#ifdef _WIN32
    GTEST_SKIP() << "a read-only folder on Windows still takes new files";
#else
    // Only the folder becomes read-only, not the files in it: slot1.qsl could still be written in
    // place. The save is expected to fail because it needs a new file in the folder.
    ASSERT_TRUE (dataFolder().setReadOnly (true));
    {
        ScopedFilePermissionsApply permissions;
        const auto probe = dataFolder().getChildFile ("probe").getFullPathName();
        // Tries out whether the folder really refuses new files, as some file systems ignore the
        // mode. O_EXCL makes success mean that a file was created, not that an old one was opened.
        const int fd = ::open (probe.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd >= 0)
        {
            ::close (fd);
            ::unlink (probe.toRawUTF8());
            GTEST_SKIP() << "this file system lets the test write into a read-only folder";
        }

        EXPECT_FALSE (p.saveSlot (0));
        EXPECT_FALSE (p.saveSlot (6)) << "no new slot either";
    }
    ASSERT_TRUE (dataFolder().setReadOnly (false));

    EXPECT_EQ (fileBytes (slotFile (0)), oldBytes) << "the old slot is intact";
    EXPECT_EQ (dataFolderNames(), namesBefore) << "no temporary file is left behind";
    EXPECT_FALSE (p.isSlotUsed (6));

    ASSERT_TRUE (p.loadSlot (0));
    EXPECT_EQ (raw (p, qsParamId::rate), 12000.0f);
#endif
}
