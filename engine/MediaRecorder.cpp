#include "engine/MediaRecorder.h"

#include "engine/PluginProcessor.h"
#include "platform/FileOps.h"
#include "platform/UserFolders.h"
#include "settings/DataFolder.h"
#include "settings/MediaFileChecks.h"

#include <cmath>
#include <cstdio>

namespace
{
constexpr double recorderSeconds = 60.0;
constexpr int readAheadSamples = 32768;
constexpr float silenceThreshold = 0.0001f;

// Product names under which this program saved its recordings; each save replaces the recordings of these names.
const char* const recordingProducts[] { "QUILLSTONE", "MOSSFORGE", "GLIMMERKNOLL" };

// "<product> recording.wav" or "<product> recording(<digits>).wav", exactly.
bool isOwnRecordingName (const juce::String& name)
{
    for (const char* product : recordingProducts)
    {
        const auto stem = juce::String (product) + " recording";
        if (name == stem + ".wav")
            return true;
        if (name.startsWith (stem + "(") && name.endsWith (").wav"))
        {
            const auto number = name.substring (stem.length() + 1, name.length() - 5);
            if (number.isNotEmpty() && number.containsOnly ("0123456789"))
                return true;
        }
    }
    return false;
}

// The limits of validateMediaFile, for the reader that actually plays the file.
bool isPlayableReader (const juce::AudioFormatReader& reader)
{
    return reader.sampleRate >= 8000.0 && reader.sampleRate <= 384000.0
        && reader.numChannels >= 1 && reader.numChannels <= 8
        && reader.bitsPerSample >= 8 && reader.bitsPerSample <= 32
        && reader.lengthInSamples > 0 && (double) reader.lengthInSamples / reader.sampleRate <= 14400.0;
}

// Writes samples [start, start + length) of a two-channel buffer as a 24-bit WAV and checks what landed on disk.
bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& buffer, int start, int length, double rate)
{
    auto stream = std::make_unique<juce::FileOutputStream> (file, 16384);
    if (! stream->openedOk())
        return false;

    juce::WavAudioFormat wav;
    auto* out = stream.get();
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (out, rate, 2, 24, {}, 0));
    if (writer == nullptr)
        return false;
    stream.release(); // the writer owns it now

    bool ok = writer->writeFromAudioSampleBuffer (buffer, start, length) && writer->flush();
    out->flush(); // to the disk, before the file may replace the earlier recording
    ok = ok && out->getStatus().wasOk();
    writer.reset();
    if (! ok)
        return false;

    // A full disk or a short write shows as a header or a length that does not match.
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (new juce::FileInputStream (file), true));
    return reader != nullptr && reader->numChannels == 2 && reader->bitsPerSample == 24
        && reader->lengthInSamples == length && std::abs (reader->sampleRate - rate) < 1.0;
}

// Moves the finished file to the recording's name, replacing an earlier recording in one step; when that name is
// taken by something that cannot be replaced, the first free numbered name.
juce::File moveIntoPlace (const juce::File& temporary, const juce::File& folder)
{
    const auto target = folder.getChildFile (recordingFileName);
    if (qsPlatform::moveReplacing (temporary, target))
        return target;

    for (int number = 2; number < 10000; ++number)
    {
        const auto numbered = folder.getChildFile ("GLIMMERKNOLL recording(" + juce::String (number) + ").wav");
        if (qsPlatform::existsWithoutFollowing (numbered))
            continue;
        if (qsPlatform::moveWithoutReplacing (temporary, numbered))
            return numbered;
    }
    return {};
}

// Each save replaces the earlier recordings: only files of this program's own names, only plain files (never a
// link or what it points to), never inside a linked folder.
void removeEarlierRecordings (const juce::File& folder, const juce::File& keep)
{
    if (folder.isSymbolicLink())
        return;
    for (const auto& name : qsPlatform::childNames (folder))
    {
        if (! isOwnRecordingName (name))
            continue;
        const auto child = folder.getChildFile (name);
        if (child != keep && qsPlatform::isPlainFileNotLink (child))
            qsPlatform::removeFileOrLink (child);
    }
}

juce::File writeRecording (const juce::File& folder, const juce::AudioBuffer<float>& buffer, int start, int length,
                           double rate)
{
    juce::TemporaryFile temporary (folder.getChildFile (recordingFileName), juce::TemporaryFile::useHiddenFile);
    if (! writeWav (temporary.getFile(), buffer, start, length, rate))
        return {}; // the temporary file goes, the earlier recording stays

    const auto placed = moveIntoPlace (temporary.getFile(), folder);
    if (placed != juce::File())
        removeEarlierRecordings (folder, placed);
    return placed;
}
}

//==============================================================================
juce::File recordingsFolder()
{
    const auto music = qsPlatform::userMusicFolder();
    if (music == juce::File())
        return {};

    const auto folder = music.getChildFile ("GLIMMERKNOLL Recordings");
    const auto former = music.getChildFile ("QUILLSTONE Recordings");

    if (qsPlatform::isRealFolder (former))
    {
        const bool missing = ! qsPlatform::existsWithoutFollowing (folder);
        const bool empty = qsPlatform::isRealFolder (folder) && qsPlatform::childNames (folder).isEmpty();
        // The move takes the place of an empty folder in one step and refuses anything else.
        if (missing || empty)
            qsPlatform::moveReplacing (former, folder);
    }

    if (folder.isDirectory())
        return folder;
    if (qsPlatform::isRealFolder (former))
        return former;
    return folder;
}

juce::File NewProjectAudioProcessor::getDataFolder() const
{
    return dataFolder();
}

//==============================================================================
bool NewProjectAudioProcessor::loadMediaFile (const juce::File& file, juce::String* reason)
{
    if (! validateMediaFile (file, formatManager, reason))
        return false;

    // The file may have changed since the check: the reader that plays it must pass the same limits.
    std::unique_ptr<juce::AudioFormatReader> reader (formatManager.createReaderFor (file));
    if (reader == nullptr || ! isPlayableReader (*reader))
    {
        if (reason != nullptr)
            *reason = "COULDN'T READ THAT AUDIO";
        return false;
    }

    const double fileRate = reader->sampleRate;
    auto source = std::make_unique<juce::AudioFormatReaderSource> (reader.release(), true);

    mediaTransport.stop();
    mediaTransport.setSource (nullptr);
    mediaTransport.setSource (source.get(), readAheadSamples, &mediaReaderThread, fileRate, 2);
    mediaReaderSource = std::move (source); // the transport no longer refers to the previous one

    mediaTransport.setPosition (0.0);
    mediaTransport.start();
    mediaKind.store (2);
    mediaPlaying.store (true);
    return true;
}

void NewProjectAudioProcessor::selectSong (int index)
{
    mediaTransport.stop();
    pendingSong.store (juce::jlimit (0, RadioSynth::numSongs - 1, index));
    songPosition.store (0.0);
    mediaKind.store (1);
    mediaPlaying.store (true);
}

void NewProjectAudioProcessor::setMediaPlaying (bool shouldPlay)
{
    if (mediaKind.load() != 2)
    {
        mediaPlaying.store (shouldPlay);
        return;
    }

    if (shouldPlay)
    {
        mediaPlaying.store (true);
        mediaTransport.start();
    }
    else
    {
        // The chain still pulls the transport while it fades its last block out and confirms the stop.
        mediaTransport.stop();
        mediaPlaying.store (false);
    }
}

void NewProjectAudioProcessor::seekMedia (double seconds)
{
    const double s = seconds > 0.0 ? juce::jmin (seconds, 1.0e7) : 0.0; // NaN and negatives count as 0

    switch (mediaKind.load())
    {
        case 1:
            pendingSeekSeconds.store (s);
            songPosition.store (s);
            break;
        case 2:
            mediaTransport.setPosition (s); // only once the transport knows its output rate
            break;
        default:
            break;
    }
}

namespace
{
int songForLength (const NewProjectAudioProcessor& p)
{
    if (const int requested = p.pendingSong.load(); requested >= 0)
        return requested;
    if (const int pending = p.radio.pendingSong.load(); pending >= 0)
        return pending;
    return p.radio.songIndex.load();
}
}

double NewProjectAudioProcessor::getMediaLengthSeconds() const
{
    switch (mediaKind.load())
    {
        case 1:  return songLengthSeconds (songForLength (*this));
        case 2:  return mediaTransport.getLengthInSeconds();
        default: return 0.0;
    }
}

double NewProjectAudioProcessor::getMediaPositionSeconds() const
{
    switch (mediaKind.load())
    {
        case 1:  return songPosition.load();
        case 2:  return mediaTransport.getCurrentPosition();
        default: return 0.0;
    }
}

bool NewProjectAudioProcessor::isMediaFinished() const
{
    switch (mediaKind.load())
    {
        case 1:  return songPosition.load() >= songLengthSeconds (songForLength (*this));
        case 2:  return mediaReaderSource == nullptr || mediaTransport.hasStreamFinished();
        default: return false;
    }
}

//==============================================================================
void NewProjectAudioProcessor::stopRecorderWriting() noexcept
{
    recordingActive.store (false);
    // The audio thread holds the buffer for one block at most and never waits itself.
    while (recorderWriting.load())
        juce::Thread::yield();
}

void NewProjectAudioProcessor::startRecording()
{
    stopRecorderWriting();
    recordPosition.store (0);

    const double rate = preparedRate.load();
    const int length = (int) (rate * recorderSeconds);
    if (length <= 0)
        return;

    try
    {
        if (recordBuffer.getNumChannels() != 2 || recordBuffer.getNumSamples() != length)
            recordBuffer.setSize (2, length);
    }
    catch (const std::bad_alloc&)
    {
        recordBuffer.setSize (0, 0);
        return; // no room for a take: the recorder stays off
    }

    recordBuffer.clear();
    recordingRate.store (rate);
    recordingActive.store (true);
}

juce::File NewProjectAudioProcessor::saveRecording (RecordingSaveResult* result)
{
    const auto finish = [result] (RecordingSaveResult outcome, const juce::File& file = {})
    {
        if (result != nullptr)
            *result = outcome;
        return file;
    };

    stopRecorderWriting();
    const int count = juce::jmin (recordPosition.load(), recordBuffer.getNumSamples());
    if (count <= 0 || recordBuffer.getNumChannels() < 2)
        return finish (RecordingSaveResult::nothingRecorded);

    const float* left = recordBuffer.getReadPointer (0);
    const float* right = recordBuffer.getReadPointer (1);
    int start = 0;
    while (start < count && std::abs (left[start]) < silenceThreshold && std::abs (right[start]) < silenceThreshold)
        ++start;
    if (start >= count)
        return finish (RecordingSaveResult::nothingRecorded);

    const auto folder = recordingsFolder();
    if (folder == juce::File())
        return finish (RecordingSaveResult::writeFailed);
    if (! folder.isDirectory())
        folder.createDirectory();
    if (! folder.isDirectory())
        return finish (RecordingSaveResult::writeFailed);

    const auto file = writeRecording (folder, recordBuffer, start, count - start, recordingRate.load());
    if (file == juce::File())
        return finish (RecordingSaveResult::writeFailed);
    return finish (RecordingSaveResult::saved, file);
}

//==============================================================================
void NewProjectAudioProcessor::prepareMediaAndRecorder (double sampleRate, int samplesPerBlock)
{
    const double rate = sampleRate > 0.0 ? sampleRate : 48000.0;
    const int blockLength = juce::jmax (1, samplesPerBlock);

    radio.prepare (rate, blockLength);
    mediaTransport.prepareToPlay (blockLength, rate);

    // A take goes on through a new block size; at another rate it stops, and what it holds is kept for saving.
    if (recordingActive.load() && recordingRate.load() != rate)
        recordingActive.store (false);
}

bool NewProjectAudioProcessor::addMediaToBlock (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples,
                                                bool) noexcept
{
    // Each request is looked at before it is taken: taking is a locked exchange, and most blocks bring none.
    if (const int song = pendingSong.load (std::memory_order_relaxed) < 0 ? -1 : pendingSong.exchange (-1); song >= 0)
    {
        radio.pendingSong.store (juce::jmin (song, RadioSynth::numSongs - 1));
        radio.pendingSeekSeconds.store (0.0);
        if (radio.fadeLevel <= 0.0f)
            radio.applyPending();
    }
    if (const double seek = pendingSeekSeconds.load (std::memory_order_relaxed) < 0.0 ? -1.0 : pendingSeekSeconds.exchange (-1.0);
        seek >= 0.0)
        radio.requestSeek (seek);

    if (! mediaPlaying.load() || numSamples <= 0)
        return false;
    if (mediaBuffer.getNumChannels() < 2 || mediaBuffer.getNumSamples() < numSamples)
        return false; // the chain sizes the scratch for every block it runs
    mediaBuffer.clear (0, numSamples);

    switch (mediaKind.load())
    {
        case 1:
            renderRadioBlock (radio, mediaBuffer, numSamples, scaleIntervalsOf (scaleIndex.load()),
                              juce::jlimit (0, 11, rootNote.load()));
            songPosition.store (radio.getPositionSeconds());
            break;
        case 2:
        {
            const juce::AudioSourceChannelInfo info (&mediaBuffer, 0, numSamples);
            mediaTransport.getNextAudioBlock (info);
            break;
        }
        default:
            return false;
    }

    const float gain = musicVolume.load();
    const int channels = juce::jmin (numChannels, buffer.getNumChannels(), 2);
    for (int ch = 0; ch < channels; ++ch)
        buffer.addFrom (ch, 0, mediaBuffer, ch, 0, numSamples, gain);
    return true;
}

void NewProjectAudioProcessor::captureRecordingBlock (const juce::AudioBuffer<float>& buffer, int numChannels,
                                                      int numSamples) noexcept
{
    if (! recordingActive.load())
        return;

    recorderWriting.store (true);
    if (recordingActive.load() && recordBuffer.getNumChannels() >= 2 && numChannels >= 1
        && buffer.getNumChannels() >= 1)
    {
        const int length = recordBuffer.getNumSamples();
        const int position = recordPosition.load();
        const int count = juce::jmin (numSamples, length - position);

        if (count > 0)
        {
            const float* left = buffer.getReadPointer (0);
            const float* right = numChannels >= 2 && buffer.getNumChannels() >= 2 ? buffer.getReadPointer (1) : left;
            float* recordLeft = recordBuffer.getWritePointer (0, position);
            float* recordRight = recordBuffer.getWritePointer (1, position);
            // A non-finite sample would make the 24-bit conversion undefined.
            for (int i = 0; i < count; ++i)
            {
                recordLeft[i] = std::isfinite (left[i]) ? left[i] : 0.0f;
                recordRight[i] = std::isfinite (right[i]) ? right[i] : 0.0f;
            }
            recordPosition.store (position + count);
        }

        if (position + juce::jmax (0, count) >= length)
            recordingActive.store (false);
    }
    recorderWriting.store (false);
}
