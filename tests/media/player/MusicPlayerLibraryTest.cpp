/*
 * Checks how the music list is built from settings.tracks and how importing, removing, picking and
 * searching change it. The list holds the built-in songs first and then the files that can play,
 * so index radioCount is the first file. settings.tracks is the stored state and entries is
 * derived from it: a test that writes the tracks directly must call rebuildSongList before it
 * reads entries. The fixture records messages and saves and supplies the clock, so timed
 * confirmations are tested by moving nowMs instead of waiting.
 */
#include "media/player/MusicPlayerTestSupport.h"

#include "settings/DataFolder.h"

#include <fcntl.h>

using playertest::PlayerFixture;

namespace
{
class MusicLibrary : public PlayerFixture
{
};

// Starts at radioCount and so leaves out the built-in songs.
juce::StringArray fileTitles (const MusicPlayer& p)
{
    juce::StringArray titles;
    for (size_t i = MusicPlayer::radioCount; i < p.entries.size(); ++i)
        titles.add (p.entries[i].title);
    return titles;
}
}

TEST_F (MusicLibrary, TheListIsTheSongsThenTheFilesThatCanPlay)
{
    EXPECT_EQ (player.entries.size(), (size_t) MusicPlayer::radioCount) << "no files: exactly the 56 songs";
    EXPECT_EQ (player.entries[0].title, "SAVE ROOM");
    EXPECT_EQ (player.entries[0].subtitle, "lo-fi / 76 bpm");

    // Two of the six paths can play. The others are a relative path, a folder, text under an audio
    // name and a file that does not exist.
    settings.tracks = { wav ("Kessa - Neon Harbour.wav", 1.5), wav ("Mixes/Song.wav"), "relative/Song.wav",
                        folder.getFullPathName(), textFile ("fake.wav"), folder.getChildFile ("gone.wav").getFullPathName() };
    player.rebuildSongList();

    // An ASSERT, because the lines below index the two file entries and would read past the end of
    // a shorter list.
    ASSERT_EQ (player.entries.size(), (size_t) MusicPlayer::radioCount + 2);
    const auto& first = player.entries[MusicPlayer::radioCount];
    EXPECT_FALSE (first.isRadio);
    // A name of the form "artist - title" is split at the dash. A name without one keeps its whole
    // stem as the title and takes the folder's name as the subtitle, as Mixes/Song.wav shows
    // below.
    EXPECT_EQ (first.title, "Neon Harbour");
    EXPECT_EQ (first.subtitle, "Kessa");
    EXPECT_NEAR (first.lengthSeconds, 1.5, 0.001);
    EXPECT_EQ (player.entries[MusicPlayer::radioCount + 1].title, "Song");
    EXPECT_EQ (player.entries[MusicPlayer::radioCount + 1].subtitle, "Mixes");
    EXPECT_EQ (settings.tracks.size(), 6) << "paths that cannot be listed stay in the settings";
}

TEST_F (MusicLibrary, ImportSaysWhatItAddedAndWhy)
{
    const auto good1 = wav ("a.wav"), good2 = wav ("b.wav"), good3 = wav ("c.aiff.wav");
    const auto fake = textFile ("fake.wav"), words = textFile ("notes.txt");
    wav ("old/one.wav");
    wav ("old/two.wav");

    struct Row
    {
        const char* what;
        juce::StringArray paths;
        juce::StringArray before;   // already in the library
        const char* message;
        int tracksAfter;
    };
    // A file that is refused counts as skipped, but one already in the library or given twice is
    // dropped without being counted: good2 given twice reads ADDED 1 FILES with no skipped part.
    // When nothing is added and something was refused, the message carries the reason of the last
    // refusal, which is empty for a relative path. When nothing was refused either, it is NO AUDIO
    // FILES THERE.
    std::vector<Row> rows {
        { "three good, two not audio", { good1, good2, fake, good3, words }, {}, "ADDED 3 FILES  (2 SKIPPED - NOT AUDIO)", 3 },
        { "one file says FILES too", { good1 }, {}, "ADDED 1 FILES", 1 },
        { "only a text file", { words }, {}, "NOT ADDED: NOT AN AUDIO FILE", 0 },
        { "the last reason wins", { words, fake }, {}, "NOT ADDED: THAT FILE ISN'T REALLY AUDIO", 0 },
        { "a relative path has no reason", { "a.wav" }, {}, "NOT ADDED: ", 0 },
        { "nothing given", {}, {}, "NO AUDIO FILES THERE", 0 },
        { "a file already there", { good1 }, { good1 }, "NO AUDIO FILES THERE", 1 },
        { "a folder already imported", { folder.getChildFile ("old").getFullPathName() },
          { folder.getChildFile ("old/one.wav").getFullPathName(), folder.getChildFile ("old/two.wav").getFullPathName() },
          "NO AUDIO FILES THERE", 2 },
        { "the same file twice", { good2, good2 }, {}, "ADDED 1 FILES", 1 },
    };
#ifndef _WIN32  // Wine makes no links
    rows.push_back ({ "a link given directly", { link ("linked.wav", good1) }, {}, "NOT ADDED: SHORTCUTS / LINKS AREN'T ALLOWED", 0 });
#endif

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        // Each row starts from its own library, and the recorded messages and saves are cleared so
        // that the counts below belong to this row's import alone.
        settings.tracks = row.before;
        player.rebuildSongList();
        messages.clear();
        saves = 0;

        player.importAudioFiles (row.paths, true);

        EXPECT_EQ (messages, juce::StringArray (row.message));
        EXPECT_EQ (settings.tracks.size(), row.tracksAfter);
        // With good1 already there, one track before and one after means no save. Three files
        // added to an empty library are still one save, not three.
        EXPECT_EQ (saves, row.tracksAfter > row.before.size() ? 1 : 0) << "saved only when something was added";
        EXPECT_EQ ((int) player.entries.size(), MusicPlayer::radioCount + row.tracksAfter);
    }

    // The messages are not cleared after the loop, so the last row's message is still there. A
    // count above 1 would mean that this import had spoken too.
    player.importAudioFiles ({ good1 }, false);
    EXPECT_TRUE (messages.size() <= 1) << "without announce there is no message";
}

// Names Windows does not allow (quotes, a line break, bytes that are not UTF-8) and links, which Wine does not make.
#ifndef _WIN32
TEST_F (MusicLibrary, AFolderScanStaysInsideTheFolderAndRunsNothing)
{
    // Names that a shell would act on, quotes and a line break, a link loop back to the parent, linked files and
    // folders, a hidden file and a name that is not valid UTF-8.
    const auto odd = folder.getChildFile ("odd \"quoted\" 'folder'");
    wav ("odd \"quoted\" 'folder'/$(touch pwned).wav");
    wav ("odd \"quoted\" 'folder'/line\nbreak.wav");
    wav ("odd \"quoted\" 'folder'/deep/`touch pwned2`.wav");
    wav ("odd \"quoted\" 'folder'/.hidden.wav");
    textFile ("odd \"quoted\" 'folder'/readme.txt");
    const auto outside = wav ("outside/elsewhere.wav");
    link ("odd \"quoted\" 'folder'/loop", odd.getFullPathName());
    link ("odd \"quoted\" 'folder'/out", folder.getChildFile ("outside").getFullPathName());
    link ("odd \"quoted\" 'folder'/alias.wav", outside);
    {
        // Written with the raw bytes: JUCE's strings cannot hold this name.
        const std::string raw = odd.getFullPathName().toStdString() + "/bad\xff\xfe.wav";
        // Takes the bytes of a good WAV, so that the name is the one thing wrong with this file.
        const int fd = ::open (raw.c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE (fd, 0);
        juce::MemoryBlock bytes;
        odd.getChildFile (".hidden.wav").loadFileAsData (bytes);
        EXPECT_EQ (::write (fd, bytes.getData(), bytes.getSize()), (ssize_t) bytes.getSize());
        ::close (fd);
    }

    auto found = listAudioFiles (odd);
    // The scan returns full paths. They are cut down to the part below the scanned folder, which
    // lets the checks name files simply and spot a path that went through a link.
    for (auto& path : found)
        path = path.fromFirstOccurrenceOf (odd.getFullPathName() + "/", false, false);
    found.sort (false);
    EXPECT_TRUE (found.contains ("$(touch pwned).wav"));
    EXPECT_TRUE (found.contains ("line\nbreak.wav"));
    EXPECT_TRUE (found.contains ("deep/`touch pwned2`.wav"));
    EXPECT_TRUE (found.contains (".hidden.wav")) << "hidden files count";
    EXPECT_FALSE (found.contains ("alias.wav")) << "linked files are skipped";
    for (const auto& path : found)
        EXPECT_FALSE (path.startsWith ("loop/") || path.startsWith ("out/")) << "followed a link: " << path;
    EXPECT_TRUE (listAudioFiles (folder.getChildFile ("odd \"quoted\" 'folder'/loop")).isEmpty()) << "a linked folder yields nothing";
    EXPECT_TRUE (listAudioFiles (folder.getChildFile ("outside/elsewhere.wav")).isEmpty()) << "a file is no folder";

    player.importAudioFiles ({ odd.getFullPathName() }, true);
    // Four good files; the name that is not UTF-8 cannot be named again and is skipped with its reason.
    const int skipped = found.size() - 4;
    EXPECT_EQ (lastMessage(), "ADDED 4 FILES" + (skipped > 0 ? "  (" + juce::String (skipped) + " SKIPPED - NOT AUDIO)" : juce::String()));
    // A shell acting on the first name would run touch and leave this file in its working
    // directory, so both likely places are looked at.
    EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("pwned").exists());
    EXPECT_FALSE (odd.getChildFile ("pwned").exists());

    // The odd names survive the settings file.
    ASSERT_TRUE (settings.save());
    // Loads a second settings object from disk, so the comparison covers writing and reading and
    // not just what is in memory.
    auto reread = AppSettings::createAndLoad();
    EXPECT_EQ (reread.tracks, settings.tracks);
    // Removed so that a later load does not find these tracks.
    settingsFile().deleteFile();
}
#endif

// The files are spread over five folders of 1000, so the limit has to count across the whole scan
// and not per folder. They are empty, which shows that the scan lists files without asking for
// playable content; that is checked on import.
TEST_F (MusicLibrary, AScanOfFiveThousandFilesStopsAtTwoThousand)
{
    const auto big = folder.getChildFile ("big");
    for (int sub = 0; sub < 5; ++sub)
    {
        const auto part = big.getChildFile ("part" + juce::String (sub));
        part.createDirectory();
        for (int i = 0; i < 1000; ++i)
            part.getChildFile ("t" + juce::String (i) + ".wav").create();
    }
    EXPECT_EQ (listAudioFiles (big).size(), maxScannedAudioFiles);
}

// B always plays from index radioCount + 1. Removing A moves B down to radioCount, and
// currentIndex has to follow it; removing B itself stops playback and leaves no current entry;
// removing C changes nothing for B.
TEST_F (MusicLibrary, RemovingKeepsThePlayingEntryByWhatItPlays)
{
    runAudio();
    const juce::StringArray paths { wav ("A.wav", 2.0), wav ("B.wav", 2.0), wav ("C.wav", 2.0) };

    struct Row
    {
        const char* what;
        int remove;        // index into paths
        bool throughMenu;
        // The menu keeps the index it was opened with. C was at radioCount + 2, but once A has
        // gone it is at radioCount + 1 and the old index lies past the end. The path passed along
        // with it has to decide what is removed.
        bool staleMenuRow; // the menu was opened before another file went
        const char* current;
        bool playing;
    };
    const Row rows[] {
        { "remove before the playing one", 0, false, false, "B", true },
        { "remove the playing one", 1, false, false, "-", false },
        { "remove after the playing one", 2, false, false, "B", true },
        { "menu: before", 0, true, false, "B", true },
        { "menu: the playing one", 1, true, false, "-", false },
        { "menu: after", 2, true, false, "B", true },
        { "menu opened on C, then A went, then C chosen", 2, true, true, "B", true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        // The tracks are restored and the list rebuilt for each row, because the row before took
        // one or two files out.
        settings.tracks = paths;
        player.rebuildSongList();
        player.selectedIndex = -1;
        ASSERT_TRUE (player.playEntry (MusicPlayer::radioCount + 1));
        ASSERT_EQ (currentTitle(), "B");

        const int row0 = MusicPlayer::radioCount + row.remove;
        if (row.throughMenu)
        {
            if (row.staleMenuRow)
                player.removePaths ({ paths[0] });
            // Result 3 is the menu's removal. row0 was worked out before A went, so in the stale
            // case it is deliberately out of date.
            player.fileMenuChosen (3, row0, paths[row.remove]);
        }
        else
        {
            player.removePaths ({ paths[row.remove] });
        }

        EXPECT_FALSE (settings.tracks.contains (paths[row.remove]));
        EXPECT_EQ (currentTitle(), row.current);
        EXPECT_EQ (processor.isMediaPlaying(), row.playing);
        EXPECT_TRUE (juce::File (paths[row.remove]).existsAsFile()) << "files on disk stay";
        // Playback stops here so that the next row rebuilds the list with nothing playing.
        processor.setMediaPlaying (false);
    }
}

TEST_F (MusicLibrary, RemoveAndClearAllAskAgainWithinThreeSeconds)
{
    importQuietly ({ wav ("A.wav"), wav ("B.wav"), wav ("C.wav") });
    const int a = MusicPlayer::radioCount, b = a + 1;

    player.removePicked();
    EXPECT_EQ (lastMessage(), "PICK SONGS FIRST (X / CLICK THEM)");

    player.togglePick (3);
    EXPECT_FALSE (player.pickMode) << "songs cannot be picked";
    // b is toggled on and off again, so just a stays picked. Picks are kept as paths, which stay
    // right when indices shift.
    player.togglePick (a);
    player.togglePick (b);
    player.togglePick (b);
    EXPECT_TRUE (player.pickMode);
    EXPECT_EQ (player.pickedPaths, juce::StringArray (player.entries[(size_t) a].path));

    player.removePicked();
    EXPECT_EQ (lastMessage(), "AGAIN TO REMOVE 1 FROM THE LIBRARY");
    // One millisecond past the three seconds, so the first request has lapsed and this call asks
    // again instead of removing.
    nowMs += 3001.0;
    player.removePicked();
    EXPECT_EQ (lastMessage(), "AGAIN TO REMOVE 1 FROM THE LIBRARY") << "after 3 s it arms again";
    player.togglePick (b);
    player.removePicked();
    EXPECT_EQ (lastMessage(), "AGAIN TO REMOVE 2 FROM THE LIBRARY") << "a pick disarms";
    // Two seconds after the last request and with no pick in between, so this call confirms it and
    // removes A and B.
    nowMs += 2000.0;
    player.removePicked();
    EXPECT_EQ (lastMessage(), "REMOVED 2 SONGS");
    EXPECT_EQ (fileTitles (player), juce::StringArray ("C"));
    EXPECT_FALSE (player.pickMode);
    EXPECT_TRUE (player.pickedPaths.isEmpty());

    // C is still there, so D makes two files. Clearing all asks for its own confirmation before it
    // removes them.
    importQuietly ({ wav ("D.wav") });
    player.clearAllImported();
    EXPECT_EQ (lastMessage(), "AGAIN TO CLEAR ALL 2 IMPORTED SONGS (FILES STAY ON DISK)");
    nowMs += 500.0;
    player.clearAllImported();
    EXPECT_EQ (lastMessage(), "REMOVED 2 SONGS");
    EXPECT_EQ (player.entries.size(), (size_t) MusicPlayer::radioCount);
    EXPECT_TRUE (folder.getChildFile ("D.wav").existsAsFile());

    messages.clear();
    player.clearAllImported();
    EXPECT_TRUE (messages.isEmpty()) << "nothing to clear";

    importQuietly ({ wav ("E.wav") });
    player.fileMenuChosen (3, MusicPlayer::radioCount, player.entries[MusicPlayer::radioCount].path);
    EXPECT_TRUE (messages.isEmpty()) << "the menu's removal says nothing";
    // importQuietly set saves to 0, so this one save comes from the removal.
    EXPECT_EQ (saves, 1);
}

TEST_F (MusicLibrary, ChooserResultsImportAndOpenTheLibrary)
{
    const auto a = wav ("dl/a.wav"), b = wav ("dl/b.wav");

    // The flag tells the Downloads chooser (true) from the Music chooser (false). They differ when
    // cancelled: the first returns silently, the second still runs the import with no files.
    player.importChosenFiles ({}, true);
    EXPECT_TRUE (messages.isEmpty()) << "a cancelled Downloads chooser says nothing";
    player.importChosenFiles ({}, false);
    EXPECT_EQ (lastMessage(), "NO AUDIO FILES THERE") << "a cancelled Music chooser imports the empty list";
    EXPECT_FALSE (player.libraryOpen);

    player.importChosenFiles ({ juce::File (a), juce::File (b) }, true);
    EXPECT_EQ (lastMessage(), "ADDED 2 FILES");
    EXPECT_TRUE (player.isBigOpen());
    // A target far past the end stands for "go to the bottom". The tick brings it within
    // maxScroll, so the new files come into view.
    EXPECT_EQ (player.scrollTarget, 1000000.0f);
    player.tick (0.016f);
    EXPECT_EQ (player.scrollTarget, player.maxScroll()) << "the tick pulls it to the end of the list";

    // Closed and scrolled back to the top, so that the folder import below can be seen to leave
    // both alone when it adds nothing.
    player.barOpen = player.libraryOpen = false;
    player.scrollTarget = 0.0f;
    messages.clear();
    player.importChosenFolder (folder.getChildFile ("dl"));
    // Both files of dl are in the library already. The import reports that it found nothing, and
    // the folder step then adds its own message.
    EXPECT_EQ (messages, juce::StringArray ({ "NO AUDIO FILES THERE", "NO NEW SONGS IN THAT FOLDER" }));
    EXPECT_FALSE (player.libraryOpen);
    EXPECT_EQ (player.scrollTarget, 0.0f);

    messages.clear();
    player.importChosenFolder (juce::File());
    EXPECT_TRUE (messages.isEmpty()) << "a cancelled folder chooser says nothing";

    wav ("more/c.wav");
    player.importChosenFolder (folder.getChildFile ("more"));
    EXPECT_EQ (lastMessage(), "ADDED 1 FILES");
    EXPECT_TRUE (player.isBigOpen());
}

TEST_F (MusicLibrary, SelectionAndSectionJumpsFollowTheSearch)
{
    // Section 0 is the built-in songs and section 1 the imported files, which are still missing
    // here.
    player.jumpToSection (1);
    EXPECT_EQ (lastMessage(), "NO FILES YET - + ADDS SOME");

    importQuietly ({ wav ("Kessa - Neon Harbour.wav"), wav ("Late Train.wav") });
    player.jumpToSection (1);
    EXPECT_EQ (player.selectedIndex, MusicPlayer::radioCount);
    // The target stops 26 pixels above the row, which leaves room for the section header, and is
    // held within the scroll range.
    EXPECT_EQ (player.scrollTarget, juce::jlimit (0.0f, player.maxScroll(), player.rowTop (MusicPlayer::radioCount) - 26.0f));

    player.searchText = "harbour";
    player.selectedIndex = -1;
    // No song matches "harbour", so the jump gives a message and moves nothing. Rows that miss the
    // search take no height either, which is why the file's rowTop falls to 26.
    player.jumpToSection (0);
    EXPECT_EQ (lastMessage(), "NOTHING HERE MATCHES THE SEARCH");
    player.jumpToSection (1);
    EXPECT_EQ (player.selectedIndex, MusicPlayer::radioCount);
    EXPECT_EQ (player.rowTop (MusicPlayer::radioCount), 26.0f) << "the only header and the only row";

    player.moveSelection (1);
    EXPECT_EQ (player.selectedIndex, MusicPlayer::radioCount) << "nothing below passes the search";
    player.moveSelection (-1);
    EXPECT_EQ (player.selectedIndex, MusicPlayer::radioCount);

    player.searchText = "TRAIN";
    player.selectedIndex = -1;
    player.jumpToSection (1);
    EXPECT_EQ (player.selectedIndex, MusicPlayer::radioCount + 1) << "the search ignores case and skips what misses";

    // With nothing selected the first move lands on the current entry, or on entry 0.
    player.searchText = {};
    player.selectedIndex = -1;
    player.moveSelection (1);
    EXPECT_EQ (player.selectedIndex, 0);
    player.selectedIndex = -1;
    player.playEntry (10);
    // With nothing selected, the direction does not count for the first move: it lands on the
    // playing entry 10, not on 9. The next move steps from there.
    player.moveSelection (-1);
    EXPECT_EQ (player.selectedIndex, 10);
    player.moveSelection (-1);
    EXPECT_EQ (player.selectedIndex, 9);
    // A target at least 30 pixels above the row's top keeps the row clear of the list's upper
    // edge. The 0.01 allows for float rounding.
    EXPECT_LE (player.scrollTarget, player.rowTop (9) - 30.0f + 0.01f) << "scrolled so that the row shows";
}
