#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/PluginProcessor.h"
#include "support/Signals.h"
#include "support/TestEnvironment.h"

namespace mediatest
{
/** Faster than real time the read-ahead falls behind (it rests up to 100 ms once its buffer is full): call it now. */
inline void hurryReadAhead (NewProjectAudioProcessor& p)
{
    auto& thread = p.mediaReaderThread;
    for (int i = 0; i < thread.getNumClients(); ++i)
        if (auto* client = thread.getClient (i))
            thread.moveToFrontOfQueue (client);
}

/** Processors built while this lives report the given wrapper type (the standalone program or a plug-in). */
struct ScopedWrapperType
{
    explicit ScopedWrapperType (juce::AudioProcessor::WrapperType type)
    {
        juce::AudioProcessor::setTypeOfNextNewPlugin (type);
    }
    ~ScopedWrapperType() { juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined); }
};

/** A fresh folder under the private test home. */
inline juce::File freshFolder (const juce::String& name)
{
    auto folder = testenv::homeFolder().getChildFile (name);
    folder.deleteRecursively (false);
    folder.createDirectory();
    return folder;
}

/** Writes a tone file: 440 Hz for the first half, 880 Hz for the second, at amplitude 0.5 on every channel. */
inline bool writeToneFile (const juce::File& file, juce::AudioFormat& format, double rate, int channels, int bits,
                           double seconds, int qualityIndex = 0)
{
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    if (! stream->openedOk())
        return false;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format.createWriterFor (stream.get(), rate, (unsigned int) channels, bits, {}, qualityIndex));
    if (writer == nullptr)
        return false;
    stream.release();

    const int length = (int) (rate * seconds);
    juce::AudioBuffer<float> content (channels, length);
    for (int i = 0; i < length; ++i)
    {
        const double hz = i < length / 2 ? 440.0 : 880.0;
        const float v = 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * hz * i / rate);
        for (int ch = 0; ch < channels; ++ch)
            content.setSample (ch, i, v);
    }
    return writer->writeFromAudioSampleBuffer (content, 0, length);
}

/** A stereo processor prepared at a rate and block size. */
struct PreparedProcessor
{
    explicit PreparedProcessor (double rate = 48000.0, int block = 512) : sampleRate (rate), blockSize (block)
    {
        processor.setPlayConfigDetails (2, 2, rate, block);
        processor.prepareToPlay (rate, block);
    }
    ~PreparedProcessor() { processor.releaseResources(); }

    /** Runs blocks of input (silence when the input is empty) and returns the output's two channels. */
    std::array<signals::Samples, 2> process (int numSamples, const signals::Samples& input = {})
    {
        std::array<signals::Samples, 2> out { signals::Samples ((size_t) numSamples), signals::Samples ((size_t) numSamples) };
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        for (int start = 0; start < numSamples; start += blockSize)
        {
            const int n = juce::jmin (blockSize, numSamples - start);
            buffer.setSize (2, n, false, false, true);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < n; ++i)
                    buffer.setSample (ch, i, input.empty() ? 0.0f : input[(size_t) (start + i)]);
            processor.processBlock (buffer, midi);
            for (int ch = 0; ch < 2; ++ch)
                std::copy (buffer.getReadPointer (ch), buffer.getReadPointer (ch) + n, out[(size_t) ch].begin() + start);
            if (pauseBetweenBlocks)
            {
                hurryReadAhead (processor);
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
            }
        }
        return out;
    }

    NewProjectAudioProcessor processor;
    double sampleRate;
    int blockSize;
    bool pauseBetweenBlocks = false;
};

/** Calls processBlock on a thread of its own, as a host's audio thread would, keeping the latest output. */
class AudioThread
{
public:
    explicit AudioThread (NewProjectAudioProcessor& p, int block = 256) : processor (p), blockSize (block)
    {
        worker = std::thread ([this] { run(); });
    }
    ~AudioThread() { stop(); }

    void stop()
    {
        running.store (false);
        if (worker.joinable())
            worker.join();
    }

    /** Waits until the thread has run at least count more blocks. */
    void waitForBlocks (int count) const
    {
        const auto target = blocks.load() + count;
        while (blocks.load() < target)
            std::this_thread::yield();
    }

    /** The peak of the output's first channel over the blocks since the last call. */
    float takePeak()
    {
        const std::lock_guard<std::mutex> lock (peakLock);
        return std::exchange (peak, 0.0f);
    }

    /** Whether a block peaks above level within maxBlocks more blocks. Meanwhile the blocks come in real time, as a
        host's would: far ahead of it a read-ahead that the machine holds up for a moment hands out silence. */
    bool waitForPeakAbove (float level, int maxBlocks)
    {
        const auto realTime = (int) (1.0e6 * blockSize / juce::jmax (1.0, processor.getSampleRate()));
        const auto before = restMicroseconds.exchange (realTime);
        const auto end = blocks.load() + maxBlocks;
        takePeak();
        bool loud = false;
        while (! loud && blocks.load() < end)
        {
            std::this_thread::sleep_for (std::chrono::microseconds (200));
            loud = takePeak() > level;
        }
        restMicroseconds.store (before);
        return loud || takePeak() > level;
    }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        while (running.load())
        {
            buffer.clear();
            processor.processBlock (buffer, midi);
            {
                const std::lock_guard<std::mutex> lock (peakLock);
                peak = juce::jmax (peak, buffer.getMagnitude (0, 0, blockSize));
            }
            blocks.fetch_add (1);
            hurryReadAhead (processor);
            std::this_thread::sleep_for (std::chrono::microseconds (restMicroseconds.load()));
        }
    }

    NewProjectAudioProcessor& processor;
    const int blockSize;
    std::atomic<bool> running { true };
    std::atomic<long> blocks { 0 };
    std::atomic<int> restMicroseconds { 500 };
    std::mutex peakLock;
    float peak = 0.0f;
    std::thread worker;
};

/** Level of a tone of a known frequency over a span, taken as the median over blocks of 2048 samples so that a
    single late read-ahead block does not decide it. */
inline double medianToneLevelDb (const signals::Samples& x, double hz, double rate, int start, int count)
{
    std::vector<double> levels;
    for (int s = start; s + 2048 <= start + count; s += 2048)
        levels.push_back (signals::toneLevelDb (x, hz, rate, s, 2048));
    if (levels.empty())
        return -400.0;
    std::nth_element (levels.begin(), levels.begin() + (long) levels.size() / 2, levels.end());
    return levels[levels.size() / 2];
}
}
