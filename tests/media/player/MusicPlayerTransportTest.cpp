/*
 * Drives a MusicPlayer through its transport calls and checks which entry becomes current, whether
 * the processor plays and which messages appear. The first four tests use the fixture's player and
 * render no audio themselves: a seek puts the song at a chosen place, and tick() is the call that
 * notices an ended song and moves on. The last test renders real blocks of imported files through
 * a processor of its own. Built-in songs take the indexes below radioCount, and imported files
 * follow from radioCount on.
 */
#include "media/player/MusicPlayerTestSupport.h"

#include "media/radio/RadioSongTable.h"

using playertest::PlayerFixture;

namespace
{
class MusicTransport : public PlayerFixture
{
protected:
    /** The built-in song that plays reaches its end. */
    void endTheSong()
    {
        // Seeking half a second past the length stands in for playing the whole song through.
        processor.seekMedia (processor.getMediaLengthSeconds() + 0.5);
        // An ASSERT inside a helper returns from the helper only; the calling test carries on,
        // already marked as failed.
        ASSERT_TRUE (processor.isMediaFinished());
    }
};
}

TEST_F (MusicTransport, NextPreviousRepeatAndShuffle)
{
    const int last = MusicPlayer::radioCount - 1;

    struct Row
    {
        const char* what;
        int start;         // -1 nothing started
        int repeatMode;
        bool shuffle;
        double position;   // seconds into the entry
        std::function<void (MusicPlayer&)> action;
        int current;       // -2: any entry but the start
        bool playing;
    };
    const auto next = [] (MusicPlayer& p) { p.nextEntry (false); };
    const auto atEnd = [] (MusicPlayer& p) { p.nextEntry (true); };
    const auto previous = [] (MusicPlayer& p) { p.previousEntry(); };
    // For a start of -1 the expected index follows the plain sum: next gives -1 + 1 = 0, and
    // previous gives -2, which wraps over last + 1 entries to last - 1.
    const Row rows[] {
        { "next", 4, 1, false, 0.0, next, 5, true },
        { "next from nothing", -1, 1, false, 0.0, next, 0, true },
        { "next from the last wraps", last, 0, false, 0.0, next, 0, true },
        { "repeat one: the end restarts it", 4, 2, false, 0.0, atEnd, 4, true },
        { "repeat one: next still moves on", 4, 2, false, 0.0, next, 5, true },
        { "repeat off: the end of the last stops", last, 0, false, 0.0, atEnd, last, false },
        { "repeat all: the end of the last wraps", last, 1, false, 0.0, atEnd, 0, true },
        { "shuffle never repeats the entry", 4, 1, true, 0.0, next, -2, true },
        { "shuffle at the end with repeat off plays on", last, 0, true, 0.0, atEnd, -2, true },
        { "previous 5 s in restarts", 4, 1, false, 5.0, previous, 4, true },
        { "previous within 3 s goes back", 4, 1, false, 1.0, previous, 3, true },
        { "previous from entry 0 wraps", 0, 1, false, 0.0, previous, last, true },
        { "previous from nothing", -1, 1, false, 0.0, previous, last - 1, true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        // Shuffle picks at random, so a single try could miss a repeated entry by luck; the other
        // rows are deterministic and need one run.
        for (int attempt = 0; attempt < (row.shuffle ? 40 : 1); ++attempt)
        {
            // Every attempt starts from a stopped player with no current entry, so nothing carries
            // over from the row before.
            processor.setMediaPlaying (false);
            player.currentIndex = -1;
            player.repeatMode = row.repeatMode;
            player.shuffle = row.shuffle;
            if (row.start >= 0)
            {
                ASSERT_TRUE (player.playEntry (row.start));
                processor.seekMedia (row.position);
            }

            row.action (player);

            if (row.current == -2)
                EXPECT_NE (player.currentIndex, row.start);
            else
                EXPECT_EQ (player.currentIndex, row.current);
            EXPECT_EQ (processor.isMediaPlaying(), row.playing);
            // An entry that is current again must have restarted. The position moves here by seeks
            // alone, so it can be compared with 0.0 exactly.
            if (row.current == row.start && row.playing)
                EXPECT_EQ (processor.getMediaPositionSeconds(), 0.0) << "from its beginning";
        }
    }
}

TEST_F (MusicTransport, PlayPauseSaysWhatItDid)
{
    player.pressPlayPause();
    EXPECT_EQ (player.currentIndex, 0) << "nothing started, shuffle off: entry 0";
    // Starting the entry announces it first, then the button adds its own line, so one press gives
    // two messages in this order.
    EXPECT_EQ (messages, juce::StringArray ({ "NOW PLAYING: SAVE ROOM", "PLAYING: SAVE ROOM" }));
    EXPECT_TRUE (processor.isMediaPlaying());

    player.pressPlayPause();
    EXPECT_EQ (lastMessage(), "PAUSED");
    EXPECT_FALSE (processor.isMediaPlaying());
    EXPECT_EQ (player.currentIndex, 0);

    messages.clear();
    player.togglePlayPause();
    EXPECT_TRUE (processor.isMediaPlaying());
    EXPECT_TRUE (messages.isEmpty()) << "the plain toggle says nothing";

    // Back to nothing started, so that the toggle has to choose an entry instead of resuming entry
    // 0.
    processor.setMediaPlaying (false);
    player.currentIndex = -1;
    player.shuffle = true;
    player.togglePlayPause();
    EXPECT_GE (player.currentIndex, 0) << "shuffle starts some entry";
    EXPECT_TRUE (processor.isMediaPlaying());
}

TEST_F (MusicTransport, TheTickMovesOnAtTheEndOfASong)
{
    ASSERT_TRUE (player.playEntry (7));
    // A tick in the middle of a song must leave the entry alone; the 0.016 s is about one frame at
    // 60 Hz.
    player.tick (0.016f);
    EXPECT_EQ (player.currentIndex, 7);
    endTheSong();
    player.tick (0.016f);
    EXPECT_EQ (player.currentIndex, 8);

    // A paused song that has ended waits for the user.
    endTheSong();
    processor.setMediaPlaying (false);
    player.tick (0.016f);
    EXPECT_EQ (player.currentIndex, 8);
}

TEST_F (MusicTransport, AnUnreadableNextFileStopsOnceAndWaits)
{
    // The file is imported while it exists and deleted afterwards, so the list keeps an entry, at
    // index radioCount, that can no longer be opened.
    const auto gone = wav ("gone.wav");
    importQuietly ({ gone });
    ASSERT_TRUE (juce::File (gone).deleteFile());
    // The last built-in song is the one directly before the missing file, so its end leads the
    // player there.
    ASSERT_TRUE (player.playEntry (MusicPlayer::radioCount - 1));
    messages.clear();

    endTheSong();
    for (int i = 0; i < 30; ++i)
        player.tick (0.016f);
    // The failed step stops playback, and a stopped song that has ended is left alone by later
    // ticks, which keeps the message from repeating.
    EXPECT_EQ (messages, juce::StringArray ("CAN'T READ THAT FILE")) << "said once, not every frame";
    EXPECT_FALSE (processor.isMediaPlaying());
    EXPECT_EQ (player.currentIndex, MusicPlayer::radioCount - 1) << "the finished song stays current";

    // Play again: one more try, one more message, and it stops again.
    player.togglePlayPause();
    for (int i = 0; i < 30; ++i)
        player.tick (0.016f);
    EXPECT_EQ (messages.size(), 2);
    EXPECT_FALSE (processor.isMediaPlaying());

    // Picking the file by hand says the same and changes nothing else.
    player.playEntry (MusicPlayer::radioCount);
    EXPECT_EQ (lastMessage(), "CAN'T READ THAT FILE");
    EXPECT_EQ (player.currentIndex, MusicPlayer::radioCount - 1);
}

TEST_F (MusicTransport, FilesPlayThroughTheProcessorToTheirEnd)
{
    mediatest::PreparedProcessor prepared (48000.0, 512);
    prepared.pauseBetweenBlocks = true;
    // The player is handed pointers to these objects and to the processor, so they are declared
    // before it and destroyed after it.
    AppSettings s;
    LookRecord record;
    MusicPlayer p (&prepared.processor, &record, &s);
    p.importAudioFiles ({ wav ("first.wav", 0.2), wav ("second.wav", 0.2) }, false);
    p.repeatMode = 0;

    ASSERT_TRUE (p.playEntry (MusicPlayer::radioCount));
    EXPECT_EQ (prepared.processor.mediaKind.load(), 2);
    // 4800 samples are 0.1 s, half of the first 0.2 s file, so the tick below must not move on
    // yet.
    const auto out = prepared.process (48000 / 10);
    EXPECT_GT (signals::peak (out[0]), 0.01) << "the file sounds";
    p.tick (0.016f);
    EXPECT_EQ (p.currentIndex, MusicPlayer::radioCount);

    // Another 0.5 s runs well past the end of the first file; the tick then starts the second one.
    prepared.process (48000 / 2);
    p.tick (0.016f);
    EXPECT_EQ (p.currentIndex, MusicPlayer::radioCount + 1) << "the next file follows the end of the first";
    EXPECT_TRUE (prepared.processor.isMediaPlaying());

    prepared.process (48000 / 2);
    p.tick (0.016f);
    EXPECT_EQ (p.currentIndex, MusicPlayer::radioCount + 1) << "repeat off: the last file stays current";
    EXPECT_FALSE (prepared.processor.isMediaPlaying());
}
