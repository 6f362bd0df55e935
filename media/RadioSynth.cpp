/*
 * Runs a song clock without writing any sound: song and seek requests wait in two atomics until
 * the fade level is 0, then applyPending moves the position, which each rendered block advances by
 * its length.
 */
#include "media/RadioSynth.h"

// Stand-in until the song synthesiser lands: the clock runs and the songs are silent.
namespace
{
constexpr double standInTempo = 120.0;
constexpr double standInLengthSeconds = 180.0;
}

RadioSynth::RadioSynth()
{
    reverb.setSampleRate (44100.0);
}

void RadioSynth::applyPending()
{
    const int song = pendingSong.exchange (-1);
    const double seconds = pendingSeekSeconds.exchange (-1.0);
    if (song >= 0)
        songIndex.store (juce::jlimit (0, numSongs - 1, song));
    // Zeroes the position, so it has to run before the seek is written; a seek to 2 s at 44100 Hz
    // then gives sample 88200.
    resetSequencer();
    if (seconds > 0.0)
        samplePosition = static_cast<juce::int64> (sampleRate * seconds);
}

void RadioSynth::requestSeek (double seconds)
{
    if (pendingSong.load() < 0)
        pendingSong.store (songIndex.load());
    pendingSeekSeconds.store (juce::jmax (0.0, seconds));
    if (fadeLevel <= 0.0f)
        applyPending();
}

double RadioSynth::getPositionSeconds() const
{
    // A seek still waiting is reported as the position already reached.
    const double pending = pendingSeekSeconds.load();
    if (pending >= 0.0)
        return pending;
    return sampleRate > 0.0 ? static_cast<double> (samplePosition) / sampleRate : 0.0;
}

double RadioSynth::getTempo() const
{
    return standInTempo;
}

void RadioSynth::resetSequencer()
{
    samplePosition = 0;
    stepIndex = 0;
    stepPhase = 0.0;
    // A quarter of a beat in samples: 44100 * 60 / 120 / 4 = 5512.5.
    stepLength = sampleRate * 60.0 / standInTempo / 4.0;
}

void renderRadioBlock (RadioSynth& synth, juce::AudioBuffer<float>& out, int n, const std::vector<int>&, int)
{
    n = juce::jmin (n, out.getNumSamples());
    if (n <= 0)
        return;
    if ((synth.pendingSong.load() >= 0 || synth.pendingSeekSeconds.load() >= 0.0) && synth.fadeLevel <= 0.0f)
        synth.applyPending();
    synth.samplePosition += n;
}

double songLengthSeconds (int)
{
    return standInLengthSeconds;
}
