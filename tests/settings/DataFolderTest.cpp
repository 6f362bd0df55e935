/*
 * Checks how the data folder is chosen and how files from two former folders are moved into it.
 * Each move test lays out a small tree under its own base folder, calls initDataFolderAt and then
 * looks at both the returned folder and what is left on disk. Several tests call it twice on the
 * same tree to act out a second program start. The last test checks the real location instead of a
 * base of its own.
 */
#include <gtest/gtest.h>

#include "settings/DataFolder.h"
#include "support/TestEnvironment.h"

#ifndef _WIN32
 #include <unistd.h>
#endif

namespace
{
// Each test gets its own base folder inside the isolated home, standing in for ~/.config.
class DataFolderMoveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A name not yet in use, so that nothing left by another test can affect the outcome.
        base = testenv::homeFolder().getChildFile ("bases").getNonexistentChildFile ("base", "");
        ASSERT_TRUE (base.createDirectory());
    }

    // Creates the parent folders on the way, so a test can lay out a tree from file paths alone.
    juce::File put (const juce::String& relative, const juce::String& content)
    {
        const auto file = base.getChildFile (relative);
        file.getParentDirectory().createDirectory();
        EXPECT_TRUE (file.replaceWithText (content));
        return file;
    }

    // A missing file reads as an empty string, so comparing with a non-empty text also proves that
    // the file exists.
    juce::String read (const juce::String& relative) const { return base.getChildFile (relative).loadFileAsString(); }
    // exists() follows links and is false for a dangling one, which is why the link test asks
    // isSymbolicLink instead.
    bool has (const juce::String& relative) const { return base.getChildFile (relative).exists(); }

    juce::File base;
};
}

TEST_F (DataFolderMoveTest, FreshProfileCreatesNothing)
{
    const auto folder = initDataFolderAt (base);

    EXPECT_EQ (folder, base.getChildFile ("GLIMMERKNOLL"));
    // The path is returned without the folder being made; a caller that writes there has to create
    // it.
    EXPECT_FALSE (folder.exists());
    EXPECT_TRUE (base.findChildFiles (juce::File::findFilesAndDirectories, true).isEmpty());
}

TEST_F (DataFolderMoveTest, MovesEveryChildOfTheFormerFolderAndRemovesTheEmptyFolders)
{
    put ("Quorv/GLIMMERKNOLL/settings.xml", "<s/>");
    put ("Quorv/GLIMMERKNOLL/slot1.qsl", "one");
    // A hidden file and a subfolder are included because a listing that skipped either would leave
    // the old folder non-empty and in place.
    put ("Quorv/GLIMMERKNOLL/.hidden", "h");
    put ("Quorv/GLIMMERKNOLL/sub/inner.txt", "in");

    const auto folder = initDataFolderAt (base);

    EXPECT_EQ (folder, base.getChildFile ("GLIMMERKNOLL"));
    EXPECT_EQ (read ("GLIMMERKNOLL/settings.xml"), "<s/>");
    EXPECT_EQ (read ("GLIMMERKNOLL/slot1.qsl"), "one");
    EXPECT_EQ (read ("GLIMMERKNOLL/.hidden"), "h");
    EXPECT_EQ (read ("GLIMMERKNOLL/sub/inner.txt"), "in");
    // The outer folder can only be gone if the inner one went too, so this one check covers both.
    EXPECT_FALSE (has ("Quorv"));
}

TEST_F (DataFolderMoveTest, AFileOfTheNewFolderWinsAndKeepsTheOldFoldersInPlace)
{
    // Only slot1.qsl exists on both sides. It stays where it is in both places, while settings.xml
    // still moves; the leftover file is what keeps the old folders.
    put ("GLIMMERKNOLL/slot1.qsl", "new");
    put ("Quorv/GLIMMERKNOLL/slot1.qsl", "old");
    put ("Quorv/GLIMMERKNOLL/settings.xml", "<s/>");

    initDataFolderAt (base);

    EXPECT_EQ (read ("GLIMMERKNOLL/slot1.qsl"), "new");
    EXPECT_EQ (read ("GLIMMERKNOLL/settings.xml"), "<s/>");
    EXPECT_EQ (read ("Quorv/GLIMMERKNOLL/slot1.qsl"), "old");
    EXPECT_FALSE (has ("Quorv/GLIMMERKNOLL/settings.xml"));
}

TEST_F (DataFolderMoveTest, NothingMovesOnceTheNewFolderHasSettingsButAnEmptyMakerFolderGoes)
{
    // settings.xml in the new folder marks the move as done. slot2.qsl has no rival there, so
    // nothing but this mark holds it back.
    put ("GLIMMERKNOLL/settings.xml", "<new/>");
    put ("Quorv/GLIMMERKNOLL/slot2.qsl", "old");

    initDataFolderAt (base);
    EXPECT_EQ (read ("Quorv/GLIMMERKNOLL/slot2.qsl"), "old");
    EXPECT_FALSE (has ("GLIMMERKNOLL/slot2.qsl"));

    // Now Quorv is empty, and the second call removes it even though the new folder already has
    // its settings.
    base.getChildFile ("Quorv/GLIMMERKNOLL").deleteRecursively();
    initDataFolderAt (base);
    EXPECT_FALSE (has ("Quorv"));
    EXPECT_EQ (read ("GLIMMERKNOLL/settings.xml"), "<new/>");
}

TEST_F (DataFolderMoveTest, PrefersTheFirstFormerFolderAndFallsBackToTheSecond)
{
    put ("Quorv/GLIMMERKNOLL/slot1.qsl", "first");
    put ("Quorv/QUILLSTONE/slot2.qsl", "second");

    // One call moves from one former folder at most, so the second folder is still whole after
    // this.
    initDataFolderAt (base);
    EXPECT_EQ (read ("GLIMMERKNOLL/slot1.qsl"), "first");
    EXPECT_FALSE (has ("GLIMMERKNOLL/slot2.qsl"));
    EXPECT_EQ (read ("Quorv/QUILLSTONE/slot2.qsl"), "second");

    // With the first gone (and still no settings.xml) the second one is moved from.
    initDataFolderAt (base);
    EXPECT_EQ (read ("GLIMMERKNOLL/slot2.qsl"), "second");
    EXPECT_FALSE (has ("Quorv"));
}

TEST_F (DataFolderMoveTest, AFailedMoveIsUndoneAndTheOldFolderServes)
{
    for (int i = 1; i <= 5; ++i)
        put ("Quorv/GLIMMERKNOLL/slot" + juce::String (i) + ".qsl", juce::String (i));

    int calls = 0;
    // Stands in for the file move: the third call refuses without touching anything, and the
    // others really move. The calls that undo the first two are numbers 4 and 5, so they succeed.
    const auto failingThird = [&calls] (const juce::File& from, const juce::File& to)
    {
        if (++calls == 3)
            return false;

        return from.moveFileTo (to);
    };

    const auto folder = initDataFolderAt (base, failingThird);

    // The old folder is returned after a failed move, so the program goes on with a complete set
    // of files instead of a split one.
    EXPECT_EQ (folder, base.getChildFile ("Quorv/GLIMMERKNOLL"));
    EXPECT_EQ (calls, 3 + 2); // two moves, one failure, two moves back

    for (int i = 1; i <= 5; ++i)
    {
        // All five files are checked, because the test does not fix the order in which they are
        // moved and so cannot know which one failed.
        EXPECT_EQ (read ("Quorv/GLIMMERKNOLL/slot" + juce::String (i) + ".qsl"), juce::String (i));
        EXPECT_FALSE (has ("GLIMMERKNOLL/slot" + juce::String (i) + ".qsl"));
    }

    // The next start tries again and succeeds.
    EXPECT_EQ (initDataFolderAt (base), base.getChildFile ("GLIMMERKNOLL"));
    EXPECT_EQ (read ("GLIMMERKNOLL/slot3.qsl"), "3");
    EXPECT_FALSE (has ("Quorv"));
}

TEST_F (DataFolderMoveTest, ANewFolderThatCannotBeMadeLeavesEverythingInTheOldOne)
{
    // A file of that name makes creating the folder fail, so the old folder has to be returned
    // untouched.
    put ("GLIMMERKNOLL", "a plain file where the folder should be");
    put ("Quorv/GLIMMERKNOLL/slot1.qsl", "old");

    EXPECT_EQ (initDataFolderAt (base), base.getChildFile ("Quorv/GLIMMERKNOLL"));
    EXPECT_EQ (read ("Quorv/GLIMMERKNOLL/slot1.qsl"), "old");
}

// Links: Wine makes none.
#ifndef _WIN32
TEST_F (DataFolderMoveTest, LinksMoveAsLinksAndNeverReplaceOrLeadTheMove)
{
    // The target lies outside both data folders, so a move that followed the link would show up as
    // a change here.
    const auto outside = put ("elsewhere/target.txt", "outside");
    put ("Quorv/GLIMMERKNOLL/settings.xml", "<s/>");
    ASSERT_EQ (::symlink (outside.getFullPathName().toRawUTF8(),
                          base.getChildFile ("Quorv/GLIMMERKNOLL/link.qsl").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink ("/nonexistent/gone", base.getChildFile ("Quorv/GLIMMERKNOLL/dangling").getFullPathName().toRawUTF8()), 0);
    put ("Quorv/GLIMMERKNOLL/slot4.qsl", "old four");

    // A dangling link in the new folder still occupies its name.
    base.getChildFile ("GLIMMERKNOLL").createDirectory();
    // Its target does not exist, so a plain exists() check would call the name free and the move
    // could overwrite the link.
    ASSERT_EQ (::symlink ("/nonexistent/four", base.getChildFile ("GLIMMERKNOLL/slot4.qsl").getFullPathName().toRawUTF8()), 0);

    initDataFolderAt (base);

    const auto movedLink = base.getChildFile ("GLIMMERKNOLL/link.qsl");
    EXPECT_TRUE (movedLink.isSymbolicLink());
    // The new entry still points to the same target, which shows that the link itself was moved
    // and not a copy of the target's content.
    EXPECT_EQ (movedLink.getLinkedTarget(), outside);
    EXPECT_EQ (outside.loadFileAsString(), "outside");
    EXPECT_TRUE (base.getChildFile ("GLIMMERKNOLL/dangling").isSymbolicLink());
    EXPECT_EQ (read ("Quorv/GLIMMERKNOLL/slot4.qsl"), "old four");
    EXPECT_TRUE (base.getChildFile ("GLIMMERKNOLL/slot4.qsl").isSymbolicLink());
}

TEST_F (DataFolderMoveTest, AFormerFolderThatIsALinkIsNotMovedFrom)
{
    // put returns the file, so its parent is the folder that the link will point to.
    const auto real = put ("real/slot1.qsl", "one").getParentDirectory();
    base.getChildFile ("Quorv").createDirectory();
    ASSERT_EQ (::symlink (real.getFullPathName().toRawUTF8(),
                          base.getChildFile ("Quorv/GLIMMERKNOLL").getFullPathName().toRawUTF8()), 0);

    // The new folder is the answer although nothing was moved: a linked former folder is neither
    // emptied nor used in its place.
    EXPECT_EQ (initDataFolderAt (base), base.getChildFile ("GLIMMERKNOLL"));
    EXPECT_EQ (read ("real/slot1.qsl"), "one");
    EXPECT_FALSE (has ("GLIMMERKNOLL/slot1.qsl"));
    EXPECT_TRUE (base.getChildFile ("Quorv/GLIMMERKNOLL").isSymbolicLink());
}
#endif

TEST (DataFolder, LivesInTheConfigFolderAndNamesTheSettingsFile)
{
#ifdef _WIN32
    const auto config = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
#else
    const auto config = testenv::homeFolder().getChildFile (".config");
#endif

    EXPECT_EQ (dataFolder(), config.getChildFile ("GLIMMERKNOLL"));
    // A second call has to give the same answer as the first.
    EXPECT_EQ (dataFolder(), dataFolder());
    EXPECT_EQ (settingsFile(), config.getChildFile ("GLIMMERKNOLL/settings.xml"));
}
