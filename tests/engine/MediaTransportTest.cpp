/*
 * Plays media through the processor and measures what comes out. Files with 440 Hz in their first
 * half and 880 Hz in their second are loaded, so the tone found in the output tells which part of
 * the file was playing. The tests follow loading, seeking, gain, refused and cut files, requests
 * for built-in songs, and pausing while another thread runs the blocks. A file is read ahead on a
 * thread of the processor's own, so levels are medians over short blocks and the fixture pauses
 * between blocks.
 */
#include <gtest/gtest.h>

#include "engine/MediaTestSupport.h"
#include "engine/ParameterIds.h"

#include <filesystem>
#include <vector>
#ifndef _WIN32
 #include <unistd.h>
#endif

using signals::Samples;

namespace
{
// Rate of the processor, not of the files; sample positions in the tests below are counted in it.
constexpr double rate = 48000.0;

// 0.5 amplitude in the file, 0.7 media gain on the way in.
const double expectedToneDb = signals::toDb (0.5 * 0.7);

class MediaTransport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = mediatest::freshFolder ("media-transport");
        // process() runs far faster than real time. Pausing after each block lets the read-ahead
        // refill; without it the output would have gaps of silence.
        fixture.pauseBetweenBlocks = true;
        // The media takes its way through the chain, which with the effect off hands it on unchanged.
        processor.setParameterValue (qsParamId::fxAll, 0.0f);
    }

    // Two seconds of stereo: 440 Hz up to 1.0 s, then 880 Hz. A failed write is reported here
    // under the file's name, and the path is returned all the same.
    juce::File toneFile (const juce::String& name, juce::AudioFormat& format, double fileRate, int bits,
                         int quality = 0)
    {
        const auto file = folder.getChildFile (name);
        EXPECT_TRUE (mediatest::writeToneFile (file, format, fileRate, 2, bits, 2.0, quality)) << name;
        return file;
    }

    juce::File folder;
    // Has to come before the reference below, which is bound to its processor.
    mediatest::PreparedProcessor fixture { rate, 512 };
    NewProjectAudioProcessor& processor = fixture.processor;
};
}

TEST_F (MediaTransport, FilesPlayThroughTheProcessor)
{
    juce::WavAudioFormat wav;
    juce::FlacAudioFormat flac;
    juce::OggVorbisAudioFormat ogg;
    struct Case
    {
        const char* name;
        juce::AudioFormat* format;
        double fileRate;
        int bits;
        // An index into the format's own list of quality options.
        int quality;
    };
    const Case cases[] {
        { "tone.wav", &wav, 44100.0, 16, 0 }, // resampled to the processor's rate
        { "tone.flac", &flac, 48000.0, 24, 0 },
        { "tone.ogg", &ogg, 48000.0, 32, 8 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto file = toneFile (c.name, *c.format, c.fileRate, c.bits, c.quality);
        juce::String reason;
        ASSERT_TRUE (processor.loadMediaFile (file, &reason)) << reason;
        // Kind 2 is a loaded file; the song tests below show 1 for a built-in song and 0 for no
        // media.
        EXPECT_EQ (processor.mediaKind.load(), 2);
        EXPECT_TRUE (processor.isMediaPlaying());
        EXPECT_NEAR (processor.getMediaLengthSeconds(), 2.0, 0.01);
        EXPECT_FALSE (processor.isMediaFinished());

        // 0.3 s more than the file lasts, so its end and the silence after it fall within the
        // output.
        const auto out = fixture.process ((int) (2.3 * rate));
        const int second = (int) rate;
        // The output follows the file: 440 Hz for its first second, 880 Hz for its second, then nothing.
        EXPECT_NEAR (mediatest::medianToneLevelDb (out[0], 440.0, rate, second / 10, second * 8 / 10), expectedToneDb, 0.5);
        // The other tone must be at least 30 dB down, which shows that the halves come in order
        // and not only that something sounds.
        EXPECT_LT (mediatest::medianToneLevelDb (out[0], 880.0, rate, second / 10, second * 8 / 10), expectedToneDb - 30.0);
        // Starts at sample 52800 and covers 38400, which is 1.1 s to 1.9 s: clear of the change of
        // tone and of the file's end.
        EXPECT_NEAR (mediatest::medianToneLevelDb (out[0], 880.0, rate, second * 11 / 10, second * 8 / 10), expectedToneDb, 0.5);
        EXPECT_NEAR (mediatest::medianToneLevelDb (out[1], 880.0, rate, second * 11 / 10, second * 8 / 10), expectedToneDb, 0.5);
        EXPECT_LT (signals::peak (out[0], (int) (2.1 * rate)), 0.001);
        EXPECT_TRUE (processor.isMediaFinished());
    }
}

TEST_F (MediaTransport, SeekMovesTheFileAndGainFollowsTheSetting)
{
    juce::WavAudioFormat wav;
    ASSERT_TRUE (processor.loadMediaFile (toneFile ("seek.wav", wav, 48000.0, 24)));
    // A tenth of a second of play, so the seek moves a file that is already running.
    fixture.process (4800);

    // 1.25 s lies in the file's second half, so the output must now be 880 Hz.
    processor.seekMedia (1.25);
    EXPECT_NEAR (processor.getMediaPositionSeconds(), 1.25, 0.001);
    processor.musicVolume.store (0.35f);
    const auto out = fixture.process (24000);
    // At half the usual gain of 0.7 the tone comes out at an amplitude of 0.175. The first 2400
    // samples are left out, as the read-ahead may still be refilling.
    EXPECT_NEAR (mediatest::medianToneLevelDb (out[0], 880.0, rate, 2400, 19200), signals::toDb (0.5 * 0.35), 0.5);
    // Half a second on from the seek (less the odd block the read-ahead was still refilling after the jump).
    EXPECT_GT (processor.getMediaPositionSeconds(), 1.6);
    // 24000 samples are 0.5 s, so the position can reach 1.75 at most.
    EXPECT_LE (processor.getMediaPositionSeconds(), 1.76);

    // A position before the start is held at 0.
    processor.seekMedia (-5.0);
    EXPECT_EQ (processor.getMediaPositionSeconds(), 0.0);
}

TEST_F (MediaTransport, BadFilesAreRefusedAndThePreviousFileKeepsPlaying)
{
    juce::WavAudioFormat wav;
    const auto good = toneFile ("good.wav", wav, 48000.0, 16);
    ASSERT_TRUE (processor.loadMediaFile (good));
    // Only compared, never followed: the same address after each refusal shows that the playing
    // source was not swapped.
    const auto* playing = processor.mediaReaderSource.get();

    const auto bytes = [this] (const juce::String& name, const juce::MemoryBlock& data)
    {
        const auto file = folder.getChildFile (name);
        file.replaceWithData (data.getData(), data.getSize());
        return file;
    };
    juce::MemoryBlock goodBytes;
    good.loadFileAsData (goodBytes);
    const juce::MemoryBlock riffHeader (goodBytes.getData(), 44);

    // The length is given because the text holds zero bytes, which would otherwise end it early.
    // The RIFF and WAVE marks are there but nothing usable follows, which earns a different
    // message from plain words.
    const juce::MemoryBlock garbage ("RIFF\x10\0\0\0WAVEjunkjunkjunkjunkjunkjunkjunkjunkjunkjunkjunkjunk", 60);
    const auto empty = folder.getChildFile ("empty.wav");
    ASSERT_TRUE (empty.create().wasOk());
    const auto noSamples = folder.getChildFile ("nosamples.wav");
    ASSERT_TRUE (mediatest::writeToneFile (noSamples, wav, 48000.0, 2, 16, 0.0)); // a header and no samples
    const auto huge = bytes ("huge.wav", riffHeader);
    // One byte more than 2 GiB, 2147483649 in all.
    std::filesystem::resize_file (huge.getFullPathName().toStdString(), ((std::uintmax_t) 1 << 31) + 1); // sparse, takes no room
    const auto folderNamedWav = folder.getChildFile ("folder.wav");
    folderNamedWav.createDirectory();
    // A sound file in every other way; only its rate of 4000 Hz is refused.
    const auto slowFile = folder.getChildFile ("slow.wav");
    ASSERT_TRUE (mediatest::writeToneFile (slowFile, wav, 4000.0, 1, 16, 0.5));

    struct Case
    {
        juce::File file;
        const char* message;
    };
    // Each entry is wrong in one respect and must give its own message. The bytes in tone.txt, for
    // example, are those of the good file, so the name alone decides.
    std::vector<Case> cases {
        { folder.getChildFile ("missing.wav"), "NOT A FILE" },
        { folderNamedWav, "NOT A FILE" },
        { bytes ("tone.txt", goodBytes), "NOT AN AUDIO FILE" },
        { empty, "FILE SIZE ISN'T RIGHT FOR AUDIO" },
        { bytes ("short.wav", juce::MemoryBlock (goodBytes.getData(), 43)), "FILE SIZE ISN'T RIGHT FOR AUDIO" },
        { huge, "FILE SIZE ISN'T RIGHT FOR AUDIO" },
        { bytes ("text.wav", juce::MemoryBlock ("just some words, not a single sample of audio in them", 53)),
          "THAT FILE ISN'T REALLY AUDIO" },
        { bytes ("garbage.wav", garbage), "COULDN'T READ THAT AUDIO" },
        { noSamples, "TOO LONG / EMPTY" },
        { slowFile, "ODD SAMPLE RATE" },
    };
#ifndef _WIN32  // Wine makes no links
    // Points at the good file, so being a link is the only reason to refuse it.
    const auto link = folder.getChildFile ("link.wav");
    ASSERT_EQ (::symlink (good.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
    cases.push_back ({ link, "SHORTCUTS / LINKS AREN'T ALLOWED" });
#endif

    // A refusal must change nothing: the source, the kind and the playing state are checked after
    // every single file.
    for (const auto& c : cases)
    {
        juce::String reason;
        EXPECT_FALSE (processor.loadMediaFile (c.file, &reason)) << c.file.getFileName();
        EXPECT_EQ (reason, juce::String (c.message)) << c.file.getFileName();
        EXPECT_EQ (processor.mediaReaderSource.get(), playing) << c.file.getFileName();
        EXPECT_EQ (processor.mediaKind.load(), 2);
        EXPECT_TRUE (processor.isMediaPlaying());
    }

    // No block has run since the good file was loaded, so these 12000 samples are its first
    // quarter second, all at 440 Hz.
    const auto out = fixture.process (12000);
    EXPECT_NEAR (mediatest::medianToneLevelDb (out[0], 440.0, rate, 2048, 8192), expectedToneDb, 0.5)
        << "the earlier file plays on";
}

TEST_F (MediaTransport, TruncatedFilesPlayWhatTheyHoldWithoutHarm)
{
    juce::WavAudioFormat wav;
    juce::FlacAudioFormat flac;
    juce::OggVorbisAudioFormat ogg;
    const std::pair<const char*, juce::AudioFormat*> formats[] { { "cut.wav", &wav }, { "cut.flac", &flac },
                                                                 { "cut.ogg", &ogg } };
    for (const auto& [name, format] : formats)
    {
        const auto file = toneFile (name, *format, 48000.0, format == &ogg ? 32 : 16);
        juce::MemoryBlock data;
        file.loadFileAsData (data);
        // For the WAV a third of the bytes is about 0.67 s of sound, which is why only the first
        // half second is expected to play below.
        file.replaceWithData (data.getData(), data.getSize() / 3); // cut mid-stream, header still promising 2 s

        // Refusing a cut file is allowed too; the checks apply to those that load.
        if (processor.loadMediaFile (file))
        {
            // Longer than the 2 s the header promises, so play has to come to its end despite the
            // missing data.
            const auto out = fixture.process ((int) (2.5 * rate));
            EXPECT_TRUE (signals::allFinite (out[0])) << name;
            // The tone's peak of 0.35 and a little room: broken data must not come out as a burst
            // of noise.
            EXPECT_LE (signals::peak (out[0]), 0.5 * 0.7 + 0.01) << name;
            EXPECT_NEAR (mediatest::medianToneLevelDb (out[0], 440.0, rate, 0, (int) (0.5 * rate)), expectedToneDb, 0.5)
                << name << ": what the file holds plays";
            EXPECT_TRUE (processor.isMediaFinished()) << name << ": and the missing rest ends it";
        }
    }
    // The reader thread survived all of them.
    EXPECT_TRUE (processor.mediaReaderThread.isThreadRunning());
}

TEST_F (MediaTransport, BuiltInSongRequests)
{
    struct Case
    {
        int index, song;
    };
    // An index outside the songs is held to the nearest end: -3 becomes 0 and 99 becomes 55.
    for (const auto& c : { Case { 7, 7 }, Case { -3, 0 }, Case { 99, 55 } })
    {
        // No block runs inside this loop, so the request stays pending and a later one overwrites
        // it. Only 55 is left for the chain to take.
        processor.selectSong (c.index);
        EXPECT_EQ (processor.pendingSong.load(), c.song);
        EXPECT_EQ (processor.mediaKind.load(), 1);
        EXPECT_TRUE (processor.isMediaPlaying());
        EXPECT_EQ (processor.getMediaPositionSeconds(), 0.0);
        EXPECT_EQ (processor.getMediaLengthSeconds(), songLengthSeconds (c.song)) << "the length of the song to come";
    }

    fixture.process (4800);
    EXPECT_EQ (processor.pendingSong.load(), -1) << "the chain took the request";
    EXPECT_EQ (processor.radio.songIndex.load(), 55);
    // 4800 samples are 0.1 s; the tolerance of 0.011 is about one block, as 512 samples last 10.7
    // ms.
    EXPECT_NEAR (processor.getMediaPositionSeconds(), 0.1, 0.011) << "the chain publishes the song's position";

    processor.seekMedia (-5.0);
    EXPECT_EQ (processor.pendingSeekSeconds.load(), 0.0);
    EXPECT_EQ (processor.getMediaPositionSeconds(), 0.0);

    const double length = processor.getMediaLengthSeconds();
    // A position exactly at the length already counts as finished, and seeking back undoes that
    // without a block being run.
    processor.seekMedia (length);
    EXPECT_TRUE (processor.isMediaFinished());
    processor.seekMedia (length / 2);
    EXPECT_FALSE (processor.isMediaFinished());

    // With no media the length is 0, yet a position at or past it must not count as finished.
    processor.mediaKind.store (0);
    EXPECT_EQ (processor.getMediaLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.isMediaFinished());
}

TEST_F (MediaTransport, PauseResumeAndSongChoiceWhileTheAudioThreadRuns)
{
    juce::WavAudioFormat wav;
    const auto file = toneFile ("live.wav", wav, 48000.0, 16);
    // Every call on the processor from here on runs beside processBlock. Being a local, the thread
    // is joined before the fixture's processor goes, even if an assertion leaves the test early.
    mediatest::AudioThread audio (processor);

    // The two seconds of the file last far more than 200 blocks of 256 samples.
    ASSERT_TRUE (processor.loadMediaFile (file));
    // The tone peaks at 0.35, so 0.3 is reached only by the file playing at its full level.
    EXPECT_TRUE (audio.waitForPeakAbove (0.3f, 200)) << "playing";

    processor.setMediaPlaying (false);
    EXPECT_FALSE (processor.mediaTransport.isPlaying());
    const double pausedAt = processor.getMediaPositionSeconds();
    // A block may have been under way when the pause came. Two blocks are let pass and their peak
    // thrown away, so the next eight hold only paused output.
    audio.waitForBlocks (2);
    audio.takePeak();
    audio.waitForBlocks (8);
    EXPECT_EQ (audio.takePeak(), 0.0f) << "paused";
    // The position may still move by about the one block that was under way.
    EXPECT_NEAR (processor.getMediaPositionSeconds(), pausedAt, 0.011);

    processor.setMediaPlaying (true);
    EXPECT_TRUE (audio.waitForPeakAbove (0.3f, 200)) << "resumed";
    EXPECT_GT (processor.getMediaPositionSeconds(), pausedAt);

    // A built-in song stops the file but keeps it loaded.
    processor.selectSong (3);
    EXPECT_FALSE (processor.mediaTransport.isPlaying());
    // The source stays in place although the transport has stopped.
    EXPECT_NE (processor.mediaReaderSource, nullptr);
    // The request is taken up inside processBlock, so some blocks have to run before the index can
    // be checked.
    audio.waitForBlocks (4);
    EXPECT_EQ (processor.radio.songIndex.load(), 3);
    audio.stop();
}
