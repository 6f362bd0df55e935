#pragma once

#include "media/radio/RadioComposer.h"
#include "media/radio/RadioSongTable.h"
#include "media/radio/RadioVoices.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <vector>

/** The built-in song synthesiser, a member of the processor: composes and renders the 56 songs of songTable on
    the audio thread. Song changes and seeks are requested through pendingSong and pendingSeekSeconds and applied,
    after a 12 ms fade, by applyPending. The message thread reads only songIndex and pendingSong. */
struct RadioSynth
{
    static constexpr int numSongs = radioSongCount;

    RadioSynth();

    /** Sets the rate, sizes the work buffers for blocks of up to maxBlockLength samples, sets up the reverb and
        restarts the current song. Not for the audio thread. */
    void prepare (double newSampleRate, int maxBlockLength);

    /** Applies a pending song change and seek: restarts the sequencer, then moves to the seek time. */
    void applyPending() noexcept;

    /** Seeks the current (or pending) song; applied at once while the fade level is 0. */
    void requestSeek (double seconds) noexcept;

    /** The pending seek while one is pending, else the position in seconds. */
    double getPositionSeconds() const noexcept;

    /** Tempo in BPM of the current song. */
    double getTempo() const noexcept;

    /** Restarts the current song from its beginning. */
    void resetSequencer() noexcept;

    /** The current song's row (index clamped). */
    const RadioSong& song() const noexcept { return radioSongAt (songIndex.load (std::memory_order_relaxed)); }

    /** One unswung sixteenth note of the current song, in samples. */
    double baseStep() const noexcept;

    /** Length in samples of step k with the song's swing: even steps late, odd steps early. */
    double stepLengthOf (int step) const noexcept;

    //==============================================================================
    // Composer
    SectionInfo sectionAtBar (int bar) const noexcept;
    int chordDegreeOf (const SectionInfo& info) const noexcept;
    void voicePads (const std::vector<int>& scale, int root, int chordDegree, int voicing) noexcept;
    void playStep (const std::vector<int>& scale, int root) noexcept;
    float stepRandom (uint32_t salt) const noexcept;

    // Voices and drums
    void triggerPluck (int note, float level, float pan) noexcept;
    void triggerBell (int note, float level, float pan) noexcept;
    void triggerBass (int note, int steps, float level) noexcept;
    void triggerLead (int note, int steps, float level) noexcept;
    void triggerKick (float level) noexcept;
    void triggerSnare (float level) noexcept;
    void triggerHat (float level, int type) noexcept; // 0 closed, 1 soft, 2 open
    void startHatRoll (float level) noexcept;
    void playDrumStep (const SectionInfo& info, int ch, float progress) noexcept;
    void silenceVoices() noexcept;
    void setUpDrums() noexcept;

    //==============================================================================
    double sampleRate = 44100.0;
    std::atomic<int> songIndex { 0 };
    juce::int64 samplePosition = 0;
    int stepIndex = 0;
    double stepPhase = 0.0, stepLength = 1.0;
    std::atomic<int> pendingSong { -1 };
    std::atomic<double> pendingSeekSeconds { -1.0 };
    float fadeLevel = 0.0f;

    PadVoice pads[4];
    PluckVoice plucks[8];
    BellVoice bells[4];
    BassVoice bass;
    LeadVoice lead;
    KickDrum kick;
    SnareDrum snare;
    HatDrum hat;
    RadioFilter padFilterLeft, padFilterRight;

    RadioPhrase phrasesA[3], phrasesB[3];
    int padNotes[4] {};
    bool revoicePending = true;
    int lastChordDegree = -99;

    float padLevel = 0.0f, padLevelTarget = 0.0f;
    float gate = 1.0f, gateTarget = 1.0f;
    float cutoff = 1000.0f, cutoffTarget = 1000.0f;
    int cutoffCountdown = 0;
    double cutoffLfoPhase = 0.0, wowPhase = 0.0;

    juce::uint32 noiseSeed = 0x1234567; // stepped by stepChainRandom, never reset
    float noise = 0.0f;

    struct DcBlocker
    {
        float previousInput = 0.0f, previousOutput = 0.0f;
    };
    DcBlocker dcLeft, dcRight;

    juce::Reverb reverb;
    std::vector<float> sendLeft, sendRight, blockGain;
};

/** Renders n samples of the current song into the first one or two channels of out (cleared by the caller),
    with the given scale (semitone offsets; empty = major) and root note 0..11. */
void renderRadioBlock (RadioSynth& synth, juce::AudioBuffer<float>& out, int n, const std::vector<int>& scale, int root);
