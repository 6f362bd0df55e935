/*
 * Synthesises the start-up sound block by block into four buffers of its own: a dry stereo pair
 * and a reverb send pair. startStartupChime rewinds the clock and clears the voices;
 * renderStartupChime then fixes the pitches on its first block and runs until the clock passes the
 * end. Phases, levels and clock stay in startupChime between calls, so blocks join without a
 * break. The finished mix is left in buffers 0 and 1.
 */
#include "engine/PluginProcessor.h"

#include <cmath>

// The start-up chime of the standalone program: an FM arpeggio on the chosen root, a soft pad on the scale and
// random sparkles, through its own reverb, for 3.5 seconds.

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;
constexpr double chimeSeconds = 3.5;

inline double noteFrequency (double midiNote) noexcept
{
    // Note 69 gives 440 Hz, and 12 notes more double it: 81 gives 880 Hz.
    return 440.0 * std::exp2 ((midiNote - 69.0) / 12.0);
}

inline void wrap (double& phase) noexcept
{
    // Phases count cycles, not radians. One subtraction is enough while a step stays below one
    // cycle per sample.
    if (phase >= 1.0)
        phase -= 1.0;
}
}

void NewProjectAudioProcessor::startStartupChime() noexcept
{
    auto& chime = startupChime;
    chime.timeSeconds = 0.0;
    for (auto& voice : chime.arpeggio)
        voice = {};
    for (auto& voice : chime.pad)
        voice = {};
    chime.sparkleLevel = 0.0f;
    chime.sparklePhase = chime.sparkleIncrement = 0.0;
    chime.reverb.reset();
    chime.active = true;
}

void NewProjectAudioProcessor::renderStartupChime (int numSamples) noexcept
{
    auto& chime = startupChime;
    if (! chime.active || numSamples <= 0)
        return;
    // A block longer than the buffers is skipped whole, and the clock stands still with it.
    for (const auto& voiceBuffer : chime.buffers)
        if (static_cast<int> (voiceBuffer.size()) < numSamples)
            return;

    const double sr = chainSampleRate;

    // The clock is zero only before the first rendered sample, so later root or scale changes do
    // not retune the arpeggio and pad.
    if (chime.timeSeconds <= 0.0)
    {
        const int root = juce::jlimit (0, 11, rootNote.load());
        static constexpr int arpeggioSteps[] = { 0, 7, 12, 19, 24 };
        // Root 9 with step 0 gives 440 Hz; root 0 gives about 261.6 Hz. Dividing by the rate makes
        // it cycles per sample.
        for (size_t j = 0; j < chime.arpeggio.size(); ++j)
            chime.arpeggio[j].increment = 440.0 * std::exp2 ((root + arpeggioSteps[j] - 9) / 12.0) / sr;
        static constexpr int padDegrees[] = { 0, 2, 4 };
        for (size_t k = 0; k < chime.pad.size(); ++k)
            chime.pad[k].increment = noteFrequency (getScaleNote (padDegrees[k], 0)) / sr;
    }

    float* left = chime.buffers[0].data();
    float* right = chime.buffers[1].data();
    float* sendLeft = chime.buffers[2].data();
    float* sendRight = chime.buffers[3].data();

    for (int i = 0; i < numSamples; ++i)
    {
        const double t = chime.timeSeconds;
        double l = 0.0, r = 0.0, sl = 0.0, sr2 = 0.0;

        for (size_t j = 0; j < chime.arpeggio.size(); ++j)
        {
            // Voices enter 55 ms apart, the fifth at 0.22 s; until then a voice's phases do not
            // move.
            const double b = t - 0.055 * static_cast<double> (j);
            if (b < 0.0)
                continue;
            auto& voice = chime.arpeggio[j];
            voice.carrierPhase += voice.increment;
            wrap (voice.carrierPhase);
            voice.modulatorPhase += 2.0 * voice.increment;
            wrap (voice.modulatorPhase);
            // The FM depth falls from 1.85 to 0.25, so each note starts bright and mellows.
            const double index = 1.6 * std::exp (-9.0 * b) + 0.25;
            const double x = std::sin (index * std::sin (twoPi * voice.modulatorPhase) + twoPi * voice.carrierPhase);
            const double decay = j == 4 ? 1.1 : 3.2;
            // The last factor is a 2.5 ms fade-in that keeps the note from clicking.
            const double v = 0.13 * x * std::exp (-decay * b) * std::min (1.0, 400.0 * b);
            // Pans the notes from left to right: the right gain goes from 0.6 to 1.4, and both
            // gains add up to 2.
            const double w = 0.6 + 0.2 * static_cast<double> (j);
            l += (2.0 - w) * v;
            r += w * v;
            sl += 0.8 * v;
            sr2 += 0.8 * v;
        }

        if (t > 0.2)
        {
            const double b = t - 0.2;
            const double level = std::exp (-1.4 * b) * std::min (1.0, 4.0 * b);
            double sum = 0.0;
            for (size_t k = 0; k < chime.pad.size(); ++k)
            {
                auto& voice = chime.pad[k];
                // Voices are detuned by 0, 0.15 and 0.3 percent, which makes the chord shimmer
                // slightly.
                voice.phase += voice.increment * (1.0 + 0.0015 * static_cast<double> (k));
                wrap (voice.phase);
                sum += 0.3 * std::sin (2.0 * twoPi * voice.phase) + std::sin (twoPi * voice.phase);
            }
            const double pad = sum * level * 0.05;
            l += pad;
            r += pad;
            sl += pad;
            sr2 += pad;
        }

        // A new sparkle waits until the last has faded below 0.01, about 9200 samples at 0.9995
        // per sample.
        if (t > 0.25 && t < 1.2 && chime.sparkleLevel < 0.01f && random.nextFloat() < 0.0009f)
        {
            chime.sparkleLevel = 1.0f;
            // nextFloat() stays below 1, so the degree is 0, 2, 4, 6 or 8.
            const int degree = 2 * static_cast<int> (5.0f * random.nextFloat());
            chime.sparkleIncrement = noteFrequency (getScaleNote (degree, 3)) / sr;
        }
        if (chime.sparkleLevel > 0.001f)
        {
            chime.sparklePhase += chime.sparkleIncrement;
            wrap (chime.sparklePhase);
            const double s = std::sin (twoPi * chime.sparklePhase) * chime.sparkleLevel * 0.035;
            chime.sparkleLevel *= 0.9995f;
            l += 0.6 * s;
            r += s;
            sl += s;
            sr2 += s;
        }

        left[i] = static_cast<float> (l);
        right[i] = static_cast<float> (r);
        sendLeft[i] = static_cast<float> (sl);
        sendRight[i] = static_cast<float> (sr2);
        chime.timeSeconds += 1.0 / sr;
    }

    chime.reverb.processStereo (sendLeft, sendRight, numSamples);
    for (int i = 0; i < numSamples; ++i)
    {
        // tanh rounds off peaks, and the factor then keeps the output within 0.25 either way.
        left[i] = std::tanh (left[i] + 0.8f * sendLeft[i]) * 0.25f;
        right[i] = std::tanh (right[i] + 0.8f * sendRight[i]) * 0.25f;
    }

    if (chime.timeSeconds > chimeSeconds)
        chime.active = false;
}
