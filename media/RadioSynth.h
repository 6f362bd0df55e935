#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <vector>

/** The built-in song synthesiser, a member of the processor; rendered on the audio thread.
    Song changes and seeks are requested through pendingSong and pendingSeekSeconds and applied by applyPending. */
struct RadioSynth
{
    static constexpr int numSongs = 56;

    RadioSynth();

    /** Applies a pending song change and seek: restarts the sequencer, then moves to the seek time. */
    void applyPending();

    /** Seeks the current (or pending) song; applied at once while the fade level is 0. */
    void requestSeek (double seconds);

    /** The pending seek while one is pending, else the position in seconds. */
    double getPositionSeconds() const;

    /** Tempo in BPM of the current song. */
    double getTempo() const;

    /** Restarts the current song from its beginning. */
    void resetSequencer();

    double sampleRate = 44100.0;
    std::atomic<int> songIndex { 0 };
    juce::int64 samplePosition = 0;
    int stepIndex = 0;
    double stepPhase = 0.0, stepLength = 1.0;
    std::atomic<int> pendingSong { -1 };
    std::atomic<double> pendingSeekSeconds { -1.0 };
    float fadeLevel = 0.0f;
    juce::uint32 noiseSeed = 0x1234567; // stepped as seed * 1664525 + 1013904223, never reset
    juce::Reverb reverb;
    std::vector<float> sendLeft, sendRight, blockGain;
};

/** Renders n samples of the current song into the first one or two channels of out,
    with the given scale (semitone offsets) and root note 0..11. */
void renderRadioBlock (RadioSynth& synth, juce::AudioBuffer<float>& out, int n, const std::vector<int>& scale, int root);

/** Length in seconds of built-in song index (clamped to 0..55). */
double songLengthSeconds (int song);
