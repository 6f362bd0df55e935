/*
 * Runs the processor's recorder from sound in to WAV file out. The fixture clears the Music folder
 * and feeds a prepared processor silence and tone; saveRecording then writes a file that is read
 * back and compared with what processBlock put out. Other tests provoke failing writes, take over
 * older recordings and folders, prepare the processor anew in the middle of a take, and start and
 * save while another thread runs the blocks. They share the Music folder on disk, so it is removed
 * before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/MediaTestSupport.h"
#include "engine/ParameterIds.h"
#include "platform/FileOps.h"
#include "platform/UserFolders.h"

#ifndef _WIN32
 #include <csignal>
 #include <fcntl.h>
 #include <linux/fs.h>
 #include <sys/ioctl.h>
 #include <sys/resource.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

using signals::Samples;

namespace
{
// On Linux this only builds a path under the test home, so it works whether or not the folder
// exists. On Windows the static keeps the first answer, and SetUp's deletion has to ask for the
// path before it can remove the folder.
juce::File musicFolder()
{
#ifdef _WIN32
    // Asked while it still exists: the tests remove it, and the framework names no folder that is gone.
    static const juce::File music = juce::File::getSpecialLocation (juce::File::userMusicDirectory);
    return music;
#else
    return testenv::homeFolder().getChildFile ("Music");
#endif
}

// Names a path without creating anything, so a test can check that no file was made, or put
// something in the way first.
juce::File recordingIn (const juce::String& name = recordingFileName)
{
    return musicFolder().getChildFile ("GLIMMERKNOLL Recordings").getChildFile (name);
}

struct Wav
{
    int channels = 0, bits = 0;
    double rate = 0.0;
    juce::AudioBuffer<float> samples;
};

// A file that cannot be opened as WAV comes back with 0 channels, rate 0 and no samples, so the
// callers' expectations fail instead of the read crashing.
Wav readWav (const juce::File& file)
{
    juce::WavAudioFormat wav;
    // The reader owns the stream once it exists; the flag true has the stream deleted as well when
    // no reader can be made.
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (new juce::FileInputStream (file), true));
    Wav result;
    if (reader == nullptr)
        return result;
    result.channels = (int) reader->numChannels;
    result.bits = (int) reader->bitsPerSample;
    result.rate = reader->sampleRate;
    result.samples.setSize (result.channels, (int) reader->lengthInSamples);
    reader->read (&result.samples, 0, (int) reader->lengthInSamples, 0, true, true);
    return result;
}

Samples concat (const Samples& a, const Samples& b)
{
    Samples out (a);
    out.insert (out.end(), b.begin(), b.end());
    return out;
}

// Index of the first sample at which either channel reaches 0.0001, or -1 when both stay below it.
// The tests use it as the offset between the processor's output and the saved file, which starts
// at the first sound.
int firstSound (const std::array<Samples, 2>& out)
{
    for (size_t i = 0; i < out[0].size(); ++i)
        if (std::abs (out[0][i]) >= 0.0001f || std::abs (out[1][i]) >= 0.0001f)
            return (int) i;
    return -1;
}

#ifndef _WIN32
// Tries a real creation instead of reading the mode, because root may write into a folder whose
// mode forbids it. O_EXCL makes sure the probe is a new file, which is removed again at once.
bool canCreateIn (const juce::File& folder)
{
    const auto probe = folder.getChildFile (".probe");
    const int fd = ::open (probe.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return false;
    ::close (fd);
    ::unlink (probe.getFullPathName().toRawUTF8());
    return true;
}

bool setImmutable (const juce::File& folder, bool on)
{
    const int fd = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    // The present flags are read first so that only the immutable bit changes. If the read fails,
    // the && below skips the write, and flags built from 0 never reach the folder.
    bool ok = ::ioctl (fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ok && ::ioctl (fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close (fd);
    return ok;
}

/** Makes a folder unwritable: by its mode, and for a user whom the mode does not stop by the immutable flag. */
struct ReadOnlyFolder
{
    explicit ReadOnlyFolder (juce::File f) : folder (std::move (f))
    {
        ::chmod (folder.getFullPathName().toRawUTF8(), 0555);
        // The flag is set only when the mode did not stop this user, as changing it takes a
        // privilege of its own. The second probe decides active by what really happens, whichever
        // means worked.
        if (canCreateIn (folder))
            immutable = setImmutable (folder, true);
        active = ! canCreateIn (folder);
    }
    ~ReadOnlyFolder()
    {
        // The flag has to go first: an immutable folder refuses a change of mode, and the test
        // could not delete it afterwards.
        if (immutable)
            setImmutable (folder, false);
        ::chmod (folder.getFullPathName().toRawUTF8(), 0755);
    }
    juce::File folder;
    // immutable records that this object set the flag and must clear it; active says that creating
    // a file really fails now.
    bool immutable = false, active = false;
};

/** Files larger than the limit cannot be written while this lives: a disk that fills up in the middle of a write. */
struct FileSizeLimit
{
    explicit FileSizeLimit (rlim_t bytes)
    {
        // Exceeding the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
        // the write return an error that the recorder can report.
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        ::getrlimit (RLIMIT_FSIZE, &previous);
        rlimit limit = previous;
        // Only the soft limit drops. The hard limit stays, so the destructor may raise the soft
        // one again without privileges.
        limit.rlim_cur = bytes;
        active = ::setrlimit (RLIMIT_FSIZE, &limit) == 0;
    }
    // Undoes the constructor's steps in reverse, so the signal stays ignored for as long as the
    // small limit holds.
    ~FileSizeLimit()
    {
        ::setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
    }
    rlimit previous {};
    void (*previousHandler) (int) = nullptr;
    bool active = false;
};
#endif

class Recorder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With the folder gone, the first save of a test gets the plain file name, without a
        // number left over from an earlier test.
        musicFolder().deleteRecursively (false);
        processor.setParameterValue (qsParamId::fxAll, 0.0f); // the output stays the input, so its silence stays silence
        processor.inputOn.store (true);
    }
    void TearDown() override { musicFolder().deleteRecursively (false); }

    /** Records silence, then a tone, and saves; returns what the processor put out. */
    std::array<Samples, 2> recordTake (double silenceSeconds, double toneSeconds, float amplitude = 0.5f)
    {
        const auto rate = fixture.sampleRate;
        // For 2.0 s and 1.0 s at 48000 Hz this is 96000 zeros followed by 48000 samples of tone.
        const auto input = concat (Samples ((size_t) (silenceSeconds * rate), 0.0f),
                                   signals::sine (1000.0, rate, (int) (toneSeconds * rate), amplitude));
        // Recording starts before the first block, so the output returned here covers the take
        // from its first sample, leading silence included.
        processor.startRecording();
        EXPECT_TRUE (processor.isRecording());
        // The take is still open on return; the tests call saveRecording themselves, which also
        // ends it.
        return fixture.process ((int) input.size(), input);
    }

    // Declared before the reference below, which is bound to its processor during construction.
    mediatest::PreparedProcessor fixture { 48000.0, 512 };
    NewProjectAudioProcessor& processor = fixture.processor;
};
}

TEST_F (Recorder, SavesTheTakeFromItsFirstSound)
{
    const auto out = recordTake (2.0, 1.0);
    RecordingSaveResult result {};
    const auto file = processor.saveRecording (&result);
    EXPECT_EQ (result, RecordingSaveResult::saved);
    EXPECT_FALSE (processor.isRecording());
    ASSERT_EQ (file, recordingIn());

    // The tone starts at sample 96000. The 100 samples of margin leave its onset room to reach the
    // threshold.
    const int start = firstSound (out);
    EXPECT_GE (start, 96000) << "the leading silence is not saved";
    EXPECT_LE (start, 96000 + 100);
    const auto wav = readWav (file);
    EXPECT_EQ (wav.channels, 2);
    EXPECT_EQ (wav.bits, 24);
    EXPECT_EQ (wav.rate, 48000.0);
    // An assertion that stops the test, because the loop below indexes the output by start + i.
    // With start at 96001, for example, 144000 - 96001 = 47999 samples must be in the file.
    ASSERT_EQ (wav.samples.getNumSamples(), (int) out[0].size() - start);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < wav.samples.getNumSamples(); ++i)
            ASSERT_NEAR (wav.samples.getSample (ch, i), out[(size_t) ch][(size_t) (start + i)], 1.0e-6) << ch << " " << i;
}

TEST_F (Recorder, NothingToSave)
{
    RecordingSaveResult result {};
    EXPECT_EQ (processor.saveRecording (&result), juce::File()) << "no take yet";
    EXPECT_EQ (result, RecordingSaveResult::nothingRecorded);

    // A take that ran but holds no sound counts like no take at all, and leaves no file behind.
    recordTake (1.0, 0.0);
    EXPECT_EQ (processor.saveRecording (&result), juce::File()) << "a take of silence";
    EXPECT_EQ (result, RecordingSaveResult::nothingRecorded);
    EXPECT_FALSE (recordingIn().exists());
}

TEST_F (Recorder, TakeStopsByItselfAfterSixtySeconds)
{
    // The low rate keeps the run short: 70 s are 560000 samples here against 3360000 at 48000 Hz.
    mediatest::PreparedProcessor slow { 8000.0, 512 };
    auto& p = slow.processor;
    p.setParameterValue (qsParamId::fxAll, 0.0f);
    p.inputOn.store (true);
    p.startRecording();
    const auto tone = signals::sine (500.0, 8000.0, 70 * 8000, 0.5f);
    slow.process ((int) tone.size(), tone);
    EXPECT_FALSE (p.isRecording());
    // The cap of 480000 samples is 937.5 blocks of 512, so the take has to end in the middle of a
    // block and not at the next border.
    EXPECT_EQ (p.recordPosition.load(), 60 * 8000);

    const auto wav = readWav (p.saveRecording());
    EXPECT_EQ (wav.rate, 8000.0);
    // A few samples may be missing at the start, where the file begins at the first sound, but
    // none may come after the cap.
    EXPECT_GT (wav.samples.getNumSamples(), 60 * 8000 - 100);
    EXPECT_LE (wav.samples.getNumSamples(), 60 * 8000);
}

TEST_F (Recorder, ASaveReplacesOnlyThisProgramsOwnRecordings)
{
    // Half a second here and a quarter second later: the sample count, about 24000 against 12000,
    // tells which take is in the file.
    recordTake (0.0, 0.5, 0.25f);
    ASSERT_EQ (processor.saveRecording(), recordingIn());
    const auto folder = recordingIn().getParentDirectory();

    // These names come close to the recorder's own but do not match them: other words after the
    // prefix, or a further extension.
    const auto usersOwn = folder.getChildFile ("GLIMMERKNOLL drums take 3.wav");
    const auto notes = folder.getChildFile ("GLIMMERKNOLL recording(2).wav.txt");
    const auto outside = testenv::homeFolder().getChildFile ("elsewhere.wav");
    // The name fits the pattern of a numbered recording, so only its being a link can save it from
    // removal.
    const auto link = folder.getChildFile ("GLIMMERKNOLL recording(7).wav");
    for (const auto& f : { usersOwn, notes, outside })
        f.replaceWithText ("keep me");
#ifndef _WIN32  // Wine makes no links
    ASSERT_EQ (::symlink (outside.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
#endif
    // Names that do count as the program's own: a numbered one and two under other prefixes. The
    // next save clears them.
    const juce::File leftovers[] { folder.getChildFile ("GLIMMERKNOLL recording(2).wav"),
                                   folder.getChildFile ("QUILLSTONE recording.wav"),
                                   folder.getChildFile ("MOSSFORGE recording(12).wav") };
    for (const auto& f : leftovers)
        f.replaceWithText ("an earlier recording");

    const auto out = recordTake (0.0, 0.25, 0.75f);
    RecordingSaveResult result {};
    // The name is used again without a number, since the file there is a recording of the
    // program's own.
    ASSERT_EQ (processor.saveRecording (&result), recordingIn());
    EXPECT_EQ (result, RecordingSaveResult::saved);
    EXPECT_EQ (readWav (recordingIn()).samples.getNumSamples(), (int) out[0].size() - firstSound (out))
        << "the second take under the same name";

    for (const auto& f : leftovers)
        EXPECT_FALSE (qsPlatform::existsWithoutFollowing (f)) << f.getFileName();
    for (const auto& f : { usersOwn, notes, outside })
        EXPECT_EQ (f.loadFileAsString(), "keep me") << f.getFileName();
#ifndef _WIN32
    EXPECT_TRUE (link.isSymbolicLink()) << "a link is never removed, nor what it points to";
#endif

    for (const auto& name : qsPlatform::childNames (folder))
        EXPECT_FALSE (name.startsWith (".")) << "no temporary file stays behind: " << name;
}

TEST_F (Recorder, NameTakenByAFolderGivesTheNextNumber)
{
    // Creates the recordings folder on the way, with a folder sitting where the file would go. A
    // save must step aside to number 2 and leave it alone.
    recordingIn().createDirectory();
    recordTake (0.0, 0.25);
    EXPECT_EQ (processor.saveRecording(), recordingIn ("GLIMMERKNOLL recording(2).wav"));
    EXPECT_TRUE (recordingIn().isDirectory());
}

// Three ways for a save to fail, each reported as writeFailed with an empty file returned. The
// take must outlive them all, because the last save writes it without recording again.
TEST_F (Recorder, FailedWritesSaySoAndKeepTheEarlierRecording)
{
    recordTake (0.0, 1.0, 0.25f);
    ASSERT_EQ (processor.saveRecording(), recordingIn());
    juce::MemoryBlock earlier;
    recordingIn().loadFileAsData (earlier);
    // As long as the first take but louder, so the comparison of bytes further down would notice
    // if it had replaced the earlier file.
    recordTake (0.0, 1.0, 0.75f);

#ifndef _WIN32  // a full disk and a read-only folder are made with Linux's own means
    {
        // The disk fills up halfway through the new file.
        const FileSizeLimit limit (64 * 1024);
        // One second of stereo at 24 bits and 48000 Hz is about 288000 bytes, so 65536 stops the
        // write well after it began.
        ASSERT_TRUE (limit.active);
        RecordingSaveResult result {};
        EXPECT_EQ (processor.saveRecording (&result), juce::File());
        EXPECT_EQ (result, RecordingSaveResult::writeFailed);
    }
    {
        const ReadOnlyFolder readOnly (recordingIn().getParentDirectory());
        if (readOnly.active)
        {
            RecordingSaveResult result {};
            EXPECT_EQ (processor.saveRecording (&result), juce::File());
            EXPECT_EQ (result, RecordingSaveResult::writeFailed);
        }
        else
        {
            // Fails loudly instead of skipping, so that a machine where neither means works does
            // not pass for a tested one.
            ADD_FAILURE() << "the folder could not be made read-only";
        }
    }
#endif

    juce::MemoryBlock after;
    recordingIn().loadFileAsData (after);
    EXPECT_EQ (after, earlier) << "the earlier recording is untouched";
    // Also catches a partly written file left by one of the failed saves.
    for (const auto& name : qsPlatform::childNames (recordingIn().getParentDirectory()))
        EXPECT_EQ (name, juce::String (recordingFileName)) << "nothing else stays behind";

    // A Music "folder" that is a file: the recordings folder cannot be made.
    musicFolder().deleteRecursively (false);
    // Creates a plain file at the path where the recorder needs a folder; it is deleted again
    // before the last save.
    musicFolder().replaceWithText ("not a folder");
    RecordingSaveResult result {};
    EXPECT_EQ (processor.saveRecording (&result), juce::File());
    EXPECT_EQ (result, RecordingSaveResult::writeFailed);
    musicFolder().deleteFile();

    // Once the folder can be written again the same take saves.
    EXPECT_EQ (processor.saveRecording (&result), recordingIn());
    EXPECT_EQ (result, RecordingSaveResult::saved);
}

TEST_F (Recorder, TakeSurvivesAnotherPreparation)
{
    processor.startRecording();
    const auto tone = signals::sine (1000.0, 48000.0, 24000, 0.5f);
    fixture.process (24000, tone);

    processor.prepareToPlay (48000.0, 256); // a new block size: the take goes on
    // process() cuts its blocks by this value; left at 512 it would send blocks larger than the
    // 256 just prepared for.
    fixture.blockSize = 256;
    EXPECT_TRUE (processor.isRecording());
    EXPECT_EQ (processor.recordPosition.load(), 24000);
    fixture.process (24000, tone);
    // 24000 samples from before the new preparation and 24000 after it.
    EXPECT_EQ (processor.recordPosition.load(), 48000);

    processor.prepareToPlay (44100.0, 512); // another rate: the take stops and is kept at its own rate
    EXPECT_FALSE (processor.isRecording());
    const auto wav = readWav (processor.saveRecording());
    // The file keeps the rate the take was recorded at, although the processor now stands at
    // 44100; otherwise it would play at the wrong pitch.
    EXPECT_EQ (wav.rate, 48000.0);
    EXPECT_GT (wav.samples.getNumSamples(), 48000 - 100);
    processor.prepareToPlay (48000.0, 512);
}

// The saves' results are ignored, since the audio thread feeds silence. What counts is that 200
// rounds run through and the flags end up down.
TEST_F (Recorder, StartAndSaveWhileTheAudioThreadRecords)
{
    // The message thread resizes the take's buffer (the rate alternates) while the audio thread appends to it.
    mediatest::AudioThread audio (processor, 128);
    for (int round = 0; round < 200; ++round)
    {
        // Even rounds take 11025 Hz and odd ones 8000, so that every start finds a different rate
        // from the round before.
        processor.preparedRate.store ((round & 1) != 0 ? 8000.0 : 11025.0);
        processor.startRecording();
        // At least one block ends between start and save, so the audio thread gets its turn in
        // every round.
        audio.waitForBlocks (1);
        processor.saveRecording();
    }
    // Joins the thread, so no block can still change the flags checked below.
    audio.stop();
    processor.preparedRate.store (48000.0);
    EXPECT_FALSE (processor.isRecording());
    EXPECT_FALSE (processor.recorderWriting.load());
}

TEST_F (Recorder, RecordingsFolderTakesOverTheFormerName)
{
    const auto music = musicFolder();
    const auto folder = music.getChildFile ("GLIMMERKNOLL Recordings");
    const auto former = music.getChildFile ("QUILLSTONE Recordings");

    // Creates the former folder along with the file. The call to recordingsFolder() on the next
    // line is what does the moving.
    former.getChildFile ("old take.wav").create();
    EXPECT_EQ (recordingsFolder(), folder);
    EXPECT_TRUE (folder.getChildFile ("old take.wav").existsAsFile());
    EXPECT_FALSE (former.exists());

    // An empty new folder is taken over as well.
    music.deleteRecursively (false);
    folder.createDirectory();
    former.getChildFile ("old take.wav").create();
    EXPECT_EQ (recordingsFolder(), folder);
    EXPECT_TRUE (folder.getChildFile ("old take.wav").existsAsFile());

    // When both hold something both stay, and the new one is used.
    former.getChildFile ("other take.wav").create();
    // The new folder still holds the take moved in the step before, so here neither of the two is
    // empty.
    EXPECT_EQ (recordingsFolder(), folder);
    EXPECT_TRUE (former.getChildFile ("other take.wav").existsAsFile());

    // Nothing there yet: the new name, not created.
    music.deleteRecursively (false);
    EXPECT_EQ (recordingsFolder(), folder);
    EXPECT_FALSE (folder.exists());
}

// The Music folder from Linux's user-dirs.dirs; Windows asks the shell.
#ifndef _WIN32
TEST_F (Recorder, MusicFolderFromTheUsersFolderSettings)
{
    const auto dirs = qsPlatform::roamingDataFolder().getChildFile ("user-dirs.dirs");
    const auto tunes = testenv::homeFolder().getChildFile ("Tunes");
    // Must exist before the loop, because a setting that names a missing folder falls back to the
    // default.
    tunes.createDirectory();

    struct Case
    {
        juce::String line;
        juce::File music;
    };
    const Case cases[] {
        { "XDG_MUSIC_DIR=\"$HOME/Tunes\"", tunes },
        { "XDG_MUSIC_DIR=\"" + tunes.getFullPathName() + "\"", tunes },
        { "XDG_MUSIC_DIR=\"$HOME/Missing\"", musicFolder() }, // not an existing folder
        { "XDG_MUSIC_DIR=\"Tunes\"", musicFolder() },          // not an absolute path
        { "# XDG_MUSIC_DIR=\"$HOME/Tunes\"", musicFolder() },
    };
    for (const auto& c : cases)
    {
        // The desktop entry comes first, so the music entry has to be found behind another key.
        dirs.replaceWithText (juce::String ("XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n") + c.line + "\n");
        // The fallback is expected even though SetUp removed that folder: it is returned without
        // having to exist.
        EXPECT_EQ (qsPlatform::userMusicFolder(), c.music) << c.line;
    }
    // With no settings file at all the default applies, and the recordings folder follows from it.
    dirs.deleteFile();
    EXPECT_EQ (qsPlatform::userMusicFolder(), musicFolder());
    EXPECT_EQ (recordingsFolder(), musicFolder().getChildFile ("GLIMMERKNOLL Recordings"));
    tunes.deleteRecursively (false);
}
#endif
