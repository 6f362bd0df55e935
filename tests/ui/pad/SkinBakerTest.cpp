/*
 * Exercises the skin picture cache on real files in a temporary folder: naming, reading back,
 * clean-up, damaged files, failed writes, the queue limit and trimming. A request goes through
 * getSkinPicture, which hands back an image, while a writer thread saves pictures; tests therefore
 * call waitUntilIdle before they look at the disk. The fixture's renderer counts its calls in
 * renders, which tells a picture read from disk from one drawn again. Text settings and language
 * are globals that enter the cache's folder name, so the fixture fixes them for a test and puts
 * them back afterwards.
 */
#include <gtest/gtest.h>

#include "ui/i18n/Translate.h"
#include "ui/look/LookState.h"
#include "ui/pad/pictures/SkinBaker.h"
#include "ui/pad/platform/CacheFolders.h"
#include "support/TestEnvironment.h"

#ifndef _WIN32
 #include <unistd.h>
#endif

namespace
{
// ASSERT_TRUE returns only from this helper, so a failed write is reported but the calling test
// goes on.
void writeText (const juce::File& f, const char* text)
{
    f.getParentDirectory().createDirectory();
    ASSERT_TRUE (f.replaceWithText (text));
}

void writePng (const juce::File& f, int w, int h)
{
    f.getParentDirectory().createDirectory();
    // A FileOutputStream on an existing file appends to it, so an older file has to go first or
    // the new picture would sit behind the old bytes.
    f.deleteFile();
    juce::Image image (juce::Image::ARGB, w, h, true);
    image.clear (image.getBounds(), juce::Colours::orange);
    juce::FileOutputStream out (f);
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
}

/** A PNG header that claims width x height, followed by nothing useful. */
void writeFakeHeader (const juce::File& f, std::uint32_t w, std::uint32_t h)
{
    f.getParentDirectory().createDirectory();
    // PNG stores width and height with the highest byte first, so 30000 (0x7530) becomes 0, 0,
    // 0x75, 0x30. The signature and header chunk are in place, but no picture data follows.
    const juce::uint8 bytes[] { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                (juce::uint8) (w >> 24), (juce::uint8) (w >> 16), (juce::uint8) (w >> 8), (juce::uint8) w,
                                (juce::uint8) (h >> 24), (juce::uint8) (h >> 16), (juce::uint8) (h >> 8), (juce::uint8) h,
                                8, 6, 0, 0, 0, 1, 2, 3, 4 };
    f.deleteFile();
    ASSERT_TRUE (f.replaceWithData (bytes, sizeof (bytes)));
}

#ifndef _WIN32  // Wine makes no links
// Makes a symbolic link at the second path that points to the first. The call fails if something
// already exists there, so a caller has to clear the place beforehand.
void link (const juce::File& target, const juce::File& at)
{
    ASSERT_EQ (::symlink (target.getFullPathName().toRawUTF8(), at.getFullPathName().toRawUTF8()), 0);
}
#endif

struct BakerFixture : ::testing::Test
{
    BakerFixture()
    {
        // createTempFile only picks an unused name; the folder itself is made by the next line.
        root = juce::File::createTempFile ("baker");
        root.createDirectory();
        // The cache and the settings live in separate trees under root, with the data folder
        // inside config. The settings file is there to show later that clean-up leaves user data
        // alone.
        local = root.getChildFile ("cache");
        config = root.getChildFile ("config");
        data = config.getChildFile ("GLIMMERKNOLL");
        writeText (data.getChildFile ("settings.xml"), "<settings/>");

        saved = { LookState::textScale, LookState::textBoost, LookState::highContrast, LookState::boldText, currentLanguage.load() };
        // These values decide the version folder's ending _120_01_0: 120 for a text scale of 1.2,
        // 01 for contrast off and bold on, and 0 for the language.
        LookState::textScale = 1.2f;
        LookState::textBoost = 1.0f;
        LookState::highContrast = false;
        LookState::boldText = true;
        currentLanguage = 0;
    }

    // Bakers are local to the test bodies, so they are destroyed before their folder is removed
    // here. Passing false keeps the deletion from following links.
    ~BakerFixture() override
    {
        LookState::textScale = saved.scale;
        LookState::textBoost = saved.boost;
        LookState::highContrast = saved.contrast;
        LookState::boldText = saved.bold;
        currentLanguage = saved.language;
        root.deleteRecursively (false);
    }

    // The renderer ignores the size it is asked for and returns 40 x 30 in one colour, so that
    // width and colour identify its pictures. It captures the fixture, which therefore has to
    // outlive the baker.
    std::unique_ptr<QSSkinBaker> makeBaker (const juce::File& cache)
    {
        auto baker = std::make_unique<QSSkinBaker> (cache, data);
        baker->spec = "abc";
        baker->renderer = [this] (int, int)
        {
            ++renders;
            juce::Image image (juce::Image::ARGB, 40, 30, true);
            image.clear (image.getBounds(), juce::Colour (0xff3d7bff));
            return image;
        };
        return baker;
    }

    juce::File root, local, config, data;
    int renders = 0;
    struct Saved { float scale, boost; bool contrast, bold; int language; } saved {};
};
} // namespace

TEST_F (BakerFixture, NamesWritesAndReadsBack)
{
    const auto cache = initThumbsFolderAt (local, data);
    EXPECT_EQ (cache, local.getChildFile ("GLIMMERKNOLL/thumbs"));
    // A data folder with another name gives the same cache path, so the cache's name does not come
    // from the data folder.
    EXPECT_EQ (initThumbsFolderAt (local, config.getChildFile ("Other")), local.getChildFile ("GLIMMERKNOLL/thumbs"));

    auto baker = makeBaker (cache);
    EXPECT_EQ (baker->thumbsVersionFolder(), "v3.08-17862_120_01_0");
    // The file name joins finish, signed decimal seed and hexadecimal colour; the minus sign of a
    // negative seed stays in the name.
    EXPECT_EQ (baker->thumbFilePath (18, -1073741824, 0xff3d7bff).getFileName(), "18_-1073741824_ff3d7bff.png");
    EXPECT_EQ (baker->writer.getThreadName(), "GLIMMERKNOLL skin pictures");
    EXPECT_FALSE (baker->writer.isThreadRunning()) << "the writer starts with the first job";

    EXPECT_TRUE (baker->getSkinPicture (18, -1073741824, 0xff3d7bff).isValid());
    ASSERT_TRUE (baker->waitUntilIdle (5000));
    const auto file = baker->thumbFilePath (18, -1073741824, 0xff3d7bff);
    ASSERT_TRUE (file.existsAsFile());
    // A date far in the past makes the touch visible without waiting for the clock to move on. The
    // month counts from 0, so this is January.
    file.setLastModificationTime (juce::Time (2001, 0, 1, 0, 0));

    const auto again = baker->getSkinPicture (18, -1073741824, 0xff3d7bff);
    EXPECT_EQ (renders, 1) << "the second request is read from disk";
    EXPECT_EQ (again.getWidth(), 40);
    EXPECT_EQ (again.getPixelAt (5, 5), juce::Colour (0xff3d7bff));
    ASSERT_TRUE (baker->waitUntilIdle (5000));
    EXPECT_GT (file.getLastModificationTime().getYear(), 2001) << "a read touches the file";
}

// Whatever sits where the cache would be, nothing outside the cache's own pictures is deleted.
// Links in the cache folder: Wine makes none.
#ifndef _WIN32
TEST_F (BakerFixture, CacheFolderSafetyTable)
{
    // The steps below share this cache folder and build on what earlier ones left, so their order
    // matters. The outside folder plays the part of somebody else's files that a link could lead
    // to.
    const auto cache = local.getChildFile ("GLIMMERKNOLL/thumbs");
    const auto outside = root.getChildFile ("outside");
    writePng (outside.getChildFile ("theirs.png"), 20, 20);
    writeText (outside.getChildFile ("notes.txt"), "keep");

    // Housekeeping: other versions go, a foreign folder, a plain file and a linked version folder stay.
    writePng (cache.getChildFile ("v3.07-abc_120_01_0/1_0_0.png"), 20, 20);
    writeText (cache.getChildFile ("mine/readme.txt"), "keep");
    writeText (cache.getChildFile ("plain.txt"), "keep");
    // The name looks like an old version folder, so a clean-up that went by name alone would reach
    // the files behind the link.
    link (outside, cache.getChildFile ("v3.01-linked"));
    writePng (data.getChildFile ("thumbs/old.png"), 20, 20);
    {
        auto baker = makeBaker (cache);
        // The writer starts only with a first job, so a request is needed before the clean-up can
        // be observed.
        baker->getSkinPicture (1, 0, 0);
        ASSERT_TRUE (baker->waitUntilIdle (5000));
    }
    EXPECT_FALSE (cache.getChildFile ("v3.07-abc_120_01_0").exists());
    EXPECT_TRUE (cache.getChildFile ("mine/readme.txt").existsAsFile());
    EXPECT_TRUE (cache.getChildFile ("plain.txt").existsAsFile());
    EXPECT_TRUE (outside.getChildFile ("theirs.png").existsAsFile());
    EXPECT_FALSE (data.getChildFile ("thumbs").exists()) << "the old cache in the data folder held only pictures";
    EXPECT_TRUE (data.getChildFile ("settings.xml").existsAsFile());

    // An old cache in the data folder that holds anything else stays.
    writeText (data.getChildFile ("thumbs/slot1.xml"), "save");
    {
        auto baker = makeBaker (cache);
        baker->getSkinPicture (2, 0, 0);
        ASSERT_TRUE (baker->waitUntilIdle (5000));
    }
    EXPECT_TRUE (data.getChildFile ("thumbs/slot1.xml").existsAsFile());

    // The current version folder is a link to someone else's folder: no write, no trim through it.
    const auto current = cache.getChildFile ("v3.08-17862_120_01_0");
    // The bakers above left a real folder here, and a link cannot be made while it exists.
    current.deleteRecursively (false);
    link (outside, current);
    for (int i = 0; i < 3; ++i)
        writePng (outside.getChildFile ("x" + juce::String (i) + ".png"), 20, 20);
    {
        auto baker = makeBaker (cache);
        EXPECT_TRUE (baker->getSkinPicture (3, 0, 0).isValid());
        ASSERT_TRUE (baker->waitUntilIdle (5000));
        EXPECT_FALSE (baker->isDiskEnabled());
        EXPECT_TRUE (baker->getSkinPicture (3, 0, 0).isValid()) << "the program keeps drawing from memory";
    }
    EXPECT_FALSE (outside.getChildFile ("3_0_0.png").exists());
    // The five files are theirs.png, notes.txt and x0.png to x2.png: nothing was added and nothing
    // trimmed.
    EXPECT_EQ (outside.getNumberOfChildFiles (juce::File::findFiles), 5);

    // A plain file where the cache folder would be: caching switches off, the file stays.
    const auto blocked = root.getChildFile ("blocked/GLIMMERKNOLL/thumbs");
    writeText (blocked, "not a folder");
    {
        auto baker = makeBaker (blocked);
        renders = 0;
        EXPECT_TRUE (baker->getSkinPicture (4, 0, 0).isValid());
        ASSERT_TRUE (baker->waitUntilIdle (5000));
        EXPECT_FALSE (baker->isDiskEnabled());
        EXPECT_TRUE (baker->getSkinPicture (4, 0, 0).isValid());
        // Both requests for finish 4 were rendered: with the disk off, the second one finds no
        // stored picture to reuse.
        EXPECT_EQ (renders, 2);
    }
    EXPECT_EQ (blocked.loadFileAsString(), "not a folder");
}
#endif

TEST_F (BakerFixture, LocalEqualToRoamingKeepsTheDataFolder)
{
    // XDG_CACHE_HOME equal to XDG_CONFIG_HOME: the maker's old folder there is the former data folder.
    writeText (config.getChildFile ("Quorv/GLIMMERKNOLL/settings.xml"), "<old/>");
    writeText (config.getChildFile ("Quorv/Other/keep.txt"), "keep");
    // With the cache base equal to the config folder, the cache lands inside the data folder,
    // exactly where the old cache would be. Clearing the old place must then spare the pictures in
    // use and the settings beside them.
    const auto cache = initThumbsFolderAt (config, data);
    EXPECT_EQ (cache, data.getChildFile ("thumbs"));
    EXPECT_TRUE (config.getChildFile ("Quorv/GLIMMERKNOLL/settings.xml").existsAsFile());

    {
        auto baker = makeBaker (cache);
        baker->getSkinPicture (5, 0, 0);
        ASSERT_TRUE (baker->waitUntilIdle (5000));
        EXPECT_TRUE (baker->thumbFilePath (5, 0, 0).existsAsFile());
    }
    EXPECT_TRUE (data.getChildFile ("settings.xml").existsAsFile());
    EXPECT_FALSE (qsPlatform::deleteCacheFolderSafely (data, data));
    EXPECT_FALSE (qsPlatform::deleteCacheFolderSafely (config, data)) << "a folder holding the data folder";
    EXPECT_TRUE (data.exists());

    // A maker's folder of pictures only goes, and the maker's folder too once empty.
    config.getChildFile ("Quorv/GLIMMERKNOLL").deleteRecursively (false);
    config.getChildFile ("Quorv/Other").deleteRecursively (false);
    // The thumbs folder is the only thing in the maker's folder here, so removing it leaves the
    // parents empty and they can go as well.
    writePng (local.getChildFile ("Quorv/GLIMMERKNOLL/thumbs/v3.01-x/1_0_0.png"), 20, 20);
    initThumbsFolderAt (local, data);
    EXPECT_FALSE (local.getChildFile ("Quorv").exists());
}

TEST_F (BakerFixture, DamagedPicturesAreRenderedAgain)
{
    const auto cache = local.getChildFile ("GLIMMERKNOLL/thumbs");
    auto baker = makeBaker (cache);

    struct Row { const char* what; std::function<void (const juce::File&)> make; };
    // The bad files fail in different ways: no PNG at all, a picture cut off halfway, a claimed
    // size that would take 3.6 billion bytes to decode at four bytes a pixel, and a readable
    // picture that is too small.
    const Row rows[] {
        { "corrupt", [] (const juce::File& f) { writeText (f, "this is no picture"); } },
        { "truncated", [] (const juce::File& f) {
              writePng (f, 40, 30);
              juce::MemoryBlock bytes;
              f.loadFileAsData (bytes);
              f.replaceWithData (bytes.getData(), bytes.getSize() / 2); } },
        { "30000 x 30000", [] (const juce::File& f) { writeFakeHeader (f, 30000, 30000); } },
        { "8 x 8", [] (const juce::File& f) { writePng (f, 8, 8); } },
    };

    int finish = 0;
    for (const auto& row : rows)
    {
        // Each row uses its own finish number as the key, so no row can be answered by the good
        // picture an earlier row left behind.
        const auto file = baker->thumbFilePath (finish, 0, 0);
        row.make (file);
        const auto before = renders;
        const auto picture = baker->getSkinPicture (finish, 0, 0);
        EXPECT_EQ (renders, before + 1) << row.what;
        EXPECT_EQ (picture.getWidth(), 40) << row.what;
        ASSERT_TRUE (baker->waitUntilIdle (5000));
        EXPECT_TRUE (isPlausibleCachedPng (file)) << row.what << " is rewritten";
        ++finish;
    }
}

TEST_F (BakerFixture, FailedWritesSwitchTheDiskOff)
{
    if (testenv::runningUnderWine())
        GTEST_SKIP() << "Wine's ReplaceFile moves a folder in the way aside, where Windows refuses to replace it";

    const auto cache = local.getChildFile ("GLIMMERKNOLL/thumbs");
    auto baker = makeBaker (cache);

    // Targets that cannot be replaced (a full disk fails the same way): three failures end disk caching.
    for (int i = 0; i < 3; ++i)
        writeText (baker->thumbFilePath (10 + i, 0, 0).getChildFile ("inside.txt"), "x");

    // Waiting after each request lets the failures happen one by one, so the count of three is
    // exact. The caller still gets its picture although the write fails.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE (baker->getSkinPicture (10 + i, 0, 0).isValid());
        ASSERT_TRUE (baker->waitUntilIdle (5000));
    }
    EXPECT_EQ (baker->getFailures(), 3);
    EXPECT_FALSE (baker->isDiskEnabled());

    EXPECT_TRUE (baker->getSkinPicture (20, 0, 0).isValid());
    // Checked before the wait on purpose: once the disk is off, the job is not queued in the first
    // place.
    EXPECT_EQ (baker->writer.pendingWrites(), 0);
    ASSERT_TRUE (baker->waitUntilIdle (5000));
    EXPECT_FALSE (baker->thumbFilePath (20, 0, 0).exists());
}

TEST_F (BakerFixture, WriteQueueKeepsEightAndReplacesTheSamePath)
{
    auto baker = makeBaker (local.getChildFile ("GLIMMERKNOLL/thumbs"));
    juce::Image picture (juce::Image::ARGB, 16, 16, true);
    {
        // The lock can be taken again by the thread that holds it, so enqueueJob still works from
        // here while the writer thread is kept out.
        const juce::ScopedLock hold (baker->writer.queueLock); // the writer cannot take jobs meanwhile
        for (int i = 0; i < 9; ++i)
            baker->writer.enqueueJob ({ QSSkinBaker::Job::writePicture, baker->thumbFilePath (i, 0, 0), picture, {} });
        // Nine writes into eight places drop job 0 and leave 1 to 8. Queueing 4 again removes its
        // older entry and appends the new one, giving 1, 2, 3, 5, 6, 7, 8, 4, so nothing else is
        // pushed out.
        baker->writer.enqueueJob ({ QSSkinBaker::Job::writePicture, baker->thumbFilePath (4, 0, 0), picture, {} });

        ASSERT_EQ (baker->writer.queue.size(), 8u);
        EXPECT_EQ (baker->writer.queue.front().path, baker->thumbFilePath (1, 0, 0)) << "the oldest write went";
        EXPECT_EQ (baker->writer.queue.back().path, baker->thumbFilePath (4, 0, 0)) << "the newer write of a path replaced it";
    }
    // The wait stands outside the block because the writer can finish only after the lock is
    // released.
    ASSERT_TRUE (baker->waitUntilIdle (5000));
}

TEST_F (BakerFixture, TrimKeepsTheFourHundredNewest)
{
    const auto folder = root.getChildFile ("trim");
    folder.createDirectory();
    for (int i = 0; i < 401; ++i)
    {
        const auto f = folder.getChildFile (juce::String (i) + ".png");
        f.replaceWithText ("x");
        // Explicit dates avoid ties between files written in the same instant. File 7 is dated 100
        // seconds before file 0, so the one file over the limit is picked by age and not by name
        // or order of creation.
        f.setLastModificationTime (juce::Time (2020, 0, 1, 0, 0) + juce::RelativeTime::seconds (i == 7 ? -100.0 : (double) i));
    }
    // Other file types neither count towards the 400 nor get deleted.
    writeText (folder.getChildFile ("keep.txt"), "x");
    trimThumbs (folder);
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles, "*.png"), 400);
    EXPECT_FALSE (folder.getChildFile ("7.png").exists());
    EXPECT_TRUE (folder.getChildFile ("keep.txt").exists());
}
