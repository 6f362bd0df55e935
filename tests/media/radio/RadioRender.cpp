// Writes a WAV of each built-in song for listening and for spectrograms:
//   radio_render <folder> [seconds per song, 0 = whole song] [sample rate] [song ...]
#include "media/radio/RadioSynth.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

int main (int argc, char** argv)
{
    const juce::File folder (argc > 1 ? juce::File::getCurrentWorkingDirectory().getChildFile (argv[1])
                                      : juce::File ("/tmp/radio"));
    // atof gives 0 for text that is not a number, which then means the whole song.
    const double seconds = argc > 2 ? std::atof (argv[2]) : 0.0;
    const double rate = argc > 3 ? std::atof (argv[3]) : 44100.0;
    std::vector<int> songs;
    for (int i = 4; i < argc; ++i)
        songs.push_back (std::atoi (argv[i]));
    if (songs.empty())
        for (int i = 0; i < RadioSynth::numSongs; ++i)
            songs.push_back (i);
    folder.createDirectory();

    constexpr int blockLength = 512;
    const std::vector<int> major { 0, 2, 4, 5, 7, 9, 11 };
    for (const int index : songs)
    {
        auto synth = std::make_unique<RadioSynth>();
        synth->prepare (rate, blockLength);
        // Posted as a request; a fresh synth is fully faded out, so the first block applies it at
        // once and starts at sample 0.
        synth->pendingSong.store (index);
        synth->pendingSeekSeconds.store (0.0);

        // The full length includes the 2 s after the last bar, which leaves room for the tail.
        const double length = seconds > 0.0 ? seconds : songLengthSeconds (index);
        const auto total = (juce::int64) (length * rate);
        const auto file = folder.getChildFile (juce::String::formatted ("%02d ", index)
                                               + juce::String (radioSongAt (index).title) + ".wav");
        // juce::FileOutputStream appends to an existing file, so an old render has to go first.
        file.deleteFile();
        juce::WavAudioFormat wav;
        // The writer takes over the stream. Its destructor, at the end of each pass, completes the
        // WAV header and closes the file, so the path is printed shortly before that.
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (new juce::FileOutputStream (file), rate, 2, 24, {}, 0));
        if (writer == nullptr)
        {
            std::fprintf (stderr, "cannot write %s\n", file.getFullPathName().toRawUTF8());
            return 1;
        }
        juce::AudioBuffer<float> block (2, blockLength);
        for (juce::int64 done = 0; done < total; done += blockLength)
        {
            // The last block is cut to fit: 10 s at 44100 Hz are 861 full blocks and one of 168
            // samples.
            const int n = (int) std::min<juce::int64> (blockLength, total - done);
            block.clear();
            renderRadioBlock (*synth, block, n, major, 0);
            writer->writeFromAudioSampleBuffer (block, 0, n);
        }
        std::printf ("%s\n", file.getFullPathName().toRawUTF8());
    }
    return 0;
}
