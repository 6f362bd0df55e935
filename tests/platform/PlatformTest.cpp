/*
 * Runs the platform functions against real files, environment variables, processes and threads
 * rather than fakes. The tests change state that the whole process shares, so each puts it back:
 * ScopedEnv restores variables at the end of a block, the downloads test deletes what it made in
 * the test home, and the opener test clears its reveal handler. File tests work in a new folder
 * from freshFolder, so leftovers of an earlier run cannot affect them.
 */
#include <gtest/gtest.h>

#include "platform/BackgroundJob.h"
#include "platform/FileOps.h"
#include "platform/Opener.h"
#include "platform/SystemInfo.h"
#include "platform/UserFolders.h"
#include "support/TestEnvironment.h"
#include "support/WaitUntil.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv
{
public:
    // A null value removes the variable, which is a different case from setting it to an empty
    // text.
    ScopedEnv (const char* nameToSet, const char* value) : name (nameToSet)
    {
        // The old value is copied, because the pointer from getenv may stop being valid once
        // setenv changes the variable.
        if (const char* old = std::getenv (name))
            previous = std::string (old), hadValue = true;

        if (value != nullptr)
            ::setenv (name, value, 1);
        else
            ::unsetenv (name);
    }

    ~ScopedEnv()
    {
        if (hadValue)
            ::setenv (name, previous.c_str(), 1);
        else
            ::unsetenv (name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name;
    std::string previous;
    // Tells a variable that was set but empty from one that was not set, so the destructor
    // restores the right one.
    bool hadValue = false;
};

juce::File freshFolder (const char* name)
{
    // If the name is taken, a numbered variant is used, so two calls with the same name get
    // different folders.
    auto folder = testenv::homeFolder().getChildFile ("platform").getNonexistentChildFile (name, "");
    folder.createDirectory();
    return folder;
}

// Sets access and modification time alike. The value must not be negative, as the remainder would
// then be an invalid nanosecond field. A failed assertion leaves only this helper, and the calling
// test goes on.
void setModificationTimeNs (const juce::File& file, juce::int64 ns)
{
    struct timespec times[2];
    // 1700000000123456789 splits into 1700000000 seconds and 123456789 nanoseconds.
    times[0].tv_sec = times[1].tv_sec = (time_t) (ns / 1000000000);
    times[0].tv_nsec = times[1].tv_nsec = (long) (ns % 1000000000);
    ASSERT_EQ (::utimensat (AT_FDCWD, file.getFullPathName().toRawUTF8(), times, 0), 0);
}
}

TEST (PlatformLocale, TakesTheLanguagePartOfALocaleName)
{
    // The name is cut at the first underscore, dot or at sign and lower-cased, so EN_us gives en
    // and sr@latin gives sr. C and POSIX name no language, and 1x is not made of letters, so these
    // give an empty code.
    const struct { const char* locale; const char* code; } cases[] = {
        { "de_DE.UTF-8", "de" }, { "fr_FR", "fr" },       { "pt_BR.utf8", "pt" }, { "ja_JP.eucJP@x", "ja" },
        { "ko", "ko" },          { "EN_us", "en" },        { "sr@latin", "sr" },   { "C", "" },
        { "C.UTF-8", "" },       { "POSIX", "" },          { "", "" },             { "1x_Y", "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (qsPlatform::languageCodeFromLocale (c.locale), juce::String (c.code)) << c.locale;
}

TEST (PlatformLocale, TheFirstSetOfLcAllLcMessagesAndLangDecides)
{
    {
        ScopedEnv all ("LC_ALL", "es_ES.UTF-8"), messages ("LC_MESSAGES", "it_IT"), lang ("LANG", "de_DE");
        EXPECT_EQ (qsPlatform::userLanguageCode(), "es");
    }
    {
        // An empty LC_ALL counts as not set, so LC_MESSAGES decides.
        ScopedEnv all ("LC_ALL", ""), messages ("LC_MESSAGES", "it_IT"), lang ("LANG", "de_DE");
        EXPECT_EQ (qsPlatform::userLanguageCode(), "it");
    }
    {
        ScopedEnv all ("LC_ALL", nullptr), messages ("LC_MESSAGES", nullptr), lang ("LANG", "ko_KR.UTF-8");
        EXPECT_EQ (qsPlatform::userLanguageCode(), "ko");
    }
    {
        // LANG is set here but names no language, so the result is empty rather than some default.
        ScopedEnv all ("LC_ALL", nullptr), messages ("LC_MESSAGES", nullptr), lang ("LANG", "C");
        EXPECT_EQ (qsPlatform::userLanguageCode(), "");
    }
}

TEST (PlatformMachine, IdentityIsTheMachineIdFile)
{
    const juce::File file ("/etc/machine-id");

    if (! file.existsAsFile())
        GTEST_SKIP() << "no /etc/machine-id here";

    EXPECT_EQ (qsPlatform::machineIdentity(), file.loadFileAsString().trim());
    // The file normally ends in a line break, which must not become part of the identity.
    EXPECT_FALSE (qsPlatform::machineIdentity().containsAnyOf ("\r\n "));
}

TEST (PlatformFolders, ConfigFolderFollowsXdgOnlyWhenAbsolute)
{
    {
        ScopedEnv config ("XDG_CONFIG_HOME", "/some/where");
        EXPECT_EQ (qsPlatform::roamingDataFolder(), juce::File ("/some/where"));
    }
    {
        // The XDG rules require an absolute path, so a relative one is ignored just like a missing
        // one.
        ScopedEnv config ("XDG_CONFIG_HOME", "relative/path");
        EXPECT_EQ (qsPlatform::roamingDataFolder(), testenv::homeFolder().getChildFile (".config"));
    }
    {
        ScopedEnv config ("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ (qsPlatform::roamingDataFolder(), testenv::homeFolder().getChildFile (".config"));
    }
}

TEST (PlatformFiles, TimesKeepMillisecondsAndStampsTellRewritesApart)
{
    const auto folder = freshFolder ("times");
    const auto file = folder.getChildFile ("a.txt");
    ASSERT_TRUE (file.replaceWithText ("one"));

    setModificationTimeNs (file, 1700000000123456789LL);
    // Dividing by a million leaves 1700000000123 milliseconds; the remaining 456789 nanoseconds
    // are dropped.
    EXPECT_EQ (qsPlatform::modificationTimeMs (file), 1700000000123LL);
    const auto first = qsPlatform::fileStamp (file);
    EXPECT_TRUE (first.exists);
    EXPECT_EQ (first.modifiedMs, 1700000000123LL);

    // The same content and time written through a new file is still another version.
    const auto replacement = folder.getChildFile ("b.txt");
    ASSERT_TRUE (replacement.replaceWithText ("one"));
    setModificationTimeNs (replacement, 1700000000123456789LL);
    // Both files exist side by side before the move, so they are different files on disk. Text,
    // length and time are equal, so the stamp must hold something more to tell them apart.
    ASSERT_TRUE (replacement.moveFileTo (file));
    const auto second = qsPlatform::fileStamp (file);
    EXPECT_EQ (second.modifiedMs, first.modifiedMs);
    EXPECT_NE (second, first);

    EXPECT_FALSE (qsPlatform::fileStamp (folder.getChildFile ("missing")).exists);
    // A missing file gives time 0 instead of an error, so callers that must know whether it exists
    // use the stamp.
    EXPECT_EQ (qsPlatform::modificationTimeMs (folder.getChildFile ("missing")), 0);
}

TEST (PlatformFiles, MovesNeverReplaceAndNeverFollowLinks)
{
    const auto folder = freshFolder ("moves");
    const auto a = folder.getChildFile ("a");
    const auto b = folder.getChildFile ("b");
    ASSERT_TRUE (a.replaceWithText ("a"));
    ASSERT_TRUE (b.replaceWithText ("b"));

    EXPECT_FALSE (qsPlatform::moveWithoutReplacing (a, b));
    EXPECT_EQ (b.loadFileAsString(), "b");

    // The link's target does not exist, so a check that follows links would call this name free
    // and let a move overwrite the link.
    const auto dangling = folder.getChildFile ("dangling");
    ASSERT_EQ (::symlink ("/nonexistent", dangling.getFullPathName().toRawUTF8()), 0);
    EXPECT_TRUE (qsPlatform::existsWithoutFollowing (dangling));
    EXPECT_FALSE (qsPlatform::moveWithoutReplacing (a, dangling));
    EXPECT_TRUE (dangling.isSymbolicLink());

    const auto linkToB = folder.getChildFile ("toB");
    ASSERT_EQ (::symlink (b.getFullPathName().toRawUTF8(), linkToB.getFullPathName().toRawUTF8()), 0);
    const auto movedLink = folder.getChildFile ("sub").getChildFile ("moved");
    folder.getChildFile ("sub").createDirectory();
    // The link itself is moved: the new name is still a link, and the file it points to keeps its
    // content.
    EXPECT_TRUE (qsPlatform::moveWithoutReplacing (linkToB, movedLink));
    EXPECT_TRUE (movedLink.isSymbolicLink());
    EXPECT_EQ (b.loadFileAsString(), "b");

    EXPECT_FALSE (qsPlatform::isRealFolder (dangling));
    EXPECT_TRUE (qsPlatform::isRealFolder (folder));
    EXPECT_FALSE (qsPlatform::isPlainFile (folder));
    EXPECT_TRUE (qsPlatform::isPlainFile (a));

    const auto names = qsPlatform::childNames (folder);
    EXPECT_TRUE (names.contains ("dangling"));
    EXPECT_TRUE (names.contains ("a"));
    EXPECT_FALSE (names.contains ("."));

    // The folder still holds the files and links from above, so removal must be refused, not done
    // recursively.
    EXPECT_FALSE (qsPlatform::removeEmptyFolder (folder));
    const auto empty = folder.getChildFile ("empty");
    empty.createDirectory();
    EXPECT_TRUE (qsPlatform::removeEmptyFolder (empty));
    EXPECT_FALSE (empty.exists());
}

TEST (PlatformFolders, DownloadsFolderFromUserDirsElseHomeElseNone)
{
    const auto home = testenv::homeFolder();
    const auto dirs = qsPlatform::roamingDataFolder().getChildFile ("user-dirs.dirs");
    const auto custom = home.getChildFile ("My Loads");
    const auto plain = home.getChildFile ("Downloads");
    custom.createDirectory();
    // Removed first, so that the case below with no usable folder at all really finds none.
    plain.deleteRecursively();

    // The wanted entry is on the second line, its value is quoted, $HOME must be replaced and the
    // folder name contains a space.
    dirs.replaceWithText ("XDG_MUSIC_DIR=\"$HOME/Music\"\nXDG_DOWNLOAD_DIR=\"$HOME/My Loads\"\n");
    EXPECT_EQ (qsPlatform::userDownloadsFolder(), custom);

    // The named folder does not exist, so it is passed over. With no Downloads folder either, the
    // result is an empty File; once that folder is created, it becomes the answer.
    dirs.replaceWithText ("XDG_DOWNLOAD_DIR=\"$HOME/gone\"\n");
    EXPECT_EQ (qsPlatform::userDownloadsFolder(), juce::File());
    plain.createDirectory();
    EXPECT_EQ (qsPlatform::userDownloadsFolder(), plain);

    dirs.deleteFile();
    custom.deleteRecursively();
    plain.deleteRecursively();
}

TEST (PlatformOpener, HostilePathArrivesAsOneArgument)
{
    const auto folder = juce::File::createTempFile ("opener");
    // createTempFile only picks an unused name, so the folder has to be made.
    folder.createDirectory();
    const auto out = folder.getChildFile ("args.txt");
    // Spaces, quotes, a semicolon and both forms of command substitution would each split the text
    // or run something if a shell read it.
    const juce::String hostile ("/tmp/a b \"c\" 'd'; rm -rf x $(touch pwned) `id`");

    // The script writes how many arguments it got and the first one; no shell ever sees the path itself.
    const auto script = folder.getChildFile ("count.sh");
    // Written aside and moved into place, so that the file is whole once it is there.
    script.replaceWithText ("#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > \"" + out.getFullPathName() + ".part\" && mv \""
                                + out.getFullPathName() + ".part\" \"" + out.getFullPathName() + "\"\n",
                            false, false, "\n");
    ::chmod (script.getFullPathName().toRawUTF8(), 0700);

    ASSERT_TRUE (qsPlatform::startDetached ({ script.getFullPathName(), hostile }));

    // The script runs on its own after startDetached returns, so its output has to be waited for.
    testenv::waitUntil ([&] { return out.existsAsFile(); });
    EXPECT_EQ (out.loadFileAsString(), "1\n" + hostile);
    // A relative touch writes to the working directory of whoever runs it, so both likely places
    // are checked.
    EXPECT_FALSE (folder.getChildFile ("pwned").exists());
    EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("pwned").exists());

    juce::File seen;
    qsPlatform::setRevealHandlerForTests ([&] (const juce::File& f) { seen = f; return true; });
    EXPECT_TRUE (qsPlatform::revealInFileManager (folder));
    EXPECT_EQ (seen, folder);
    // The handler refers to the local variable seen, so it must be cleared before this test
    // returns.
    qsPlatform::setRevealHandlerForTests ({});
    folder.deleteRecursively();
}

// Jobs that end at once (a request that fails straight away) are where a self-deleting thread races its starter.
TEST (BackgroundJobs, InstantJobsAllRunAndAnEmptyJobIsRefused)
{
    // Each job holds a share of the counter, so a job that is still running after a timeout does
    // not touch a dead local variable.
    auto ran = std::make_shared<std::atomic<int>> (0);
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE (qsPlatform::runInBackground ([ran] { ran->fetch_add (1); }));

    // The limit turns a lost job into a failed count instead of an endless wait.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds (60);
    while (ran->load() < 200 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    EXPECT_EQ (ran->load(), 200);

    EXPECT_FALSE (qsPlatform::runInBackground ({}));
}
