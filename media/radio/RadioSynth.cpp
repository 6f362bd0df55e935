/*
 * Turns one row of the song table into mono or stereo audio and carries out song changes and
 * seeks. renderRadioBlock applies a waiting request once the fade has reached 0, then walks the
 * block sample by sample: the step clock, hat rolls, filter updates and smoothers change the
 * shared RadioSynth state, and flush has renderVoices draw the samples up to an event before that
 * event changes anything. Dry sound goes to the output and the sends to the reverb; the two meet
 * in the output stage, where fade and gate act. prepare sets rate, buffers and reverb and belongs
 * before rendering.
 */
#include "media/radio/RadioSynth.h"

#include "engine/dsp/SeededRandom.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double twoPi = 6.283185307179586476925;
constexpr double maxSeekSeconds = 1.0e6; // far past every song; keeps the step and sample counts in range

// Built at load time, so that the audio thread never constructs it.
const std::vector<int> majorScale { 0, 2, 4, 5, 7, 9, 11 };

// Takes off at most one whole cycle, so the phase handed in must be below 2; increments therefore
// have to stay below 1 cycle per sample.
inline double wrap (double phase) noexcept
{
    return phase >= 1.0 ? phase - 1.0 : phase;
}

// sin (2 pi x) for any x above -8, to about 4e-6 (below -100 dB): the voices need a dozen sines per sample.
inline float sinCycle (double x) noexcept
{
    // The cast truncates towards zero, which rounds down only for positive numbers; the 8 keeps
    // the sum positive, and the extra 0.5 makes it round to the nearest cycle. For x = 0.75, 9.25
    // becomes 9, less 8 is 1, so t = -0.25 and the sine is -1.
    double t = x - (double) ((juce::int64) (x + 8.5) - 8); // -0.5 .. 0.5
    // Folds the outer quarters onto -0.25 .. 0.25, where the short series is accurate: x = 0.4
    // gives t = 0.1, and both have the sine 0.588.
    if (t > 0.25)
        t = 0.5 - t;
    else if (t < -0.25)
        t = -0.5 - t;
    const float y = (float) (twoPi * t);
    const float y2 = y * y;
    return y * (1.0f + y2 * (-1.0f / 6.0f + y2 * (1.0f / 120.0f + y2 * (-1.0f / 5040.0f + y2 * (1.0f / 362880.0f)))));
}

// The same for a float phase between -8 and 8, without branches, so that a run of them vectorises.
inline float sinCycleF (float x) noexcept
{
    float t = x - (float) ((int) (x + 8.5f) - 8);
    // The two folds cannot both act: the first turns 0.25 .. 0.5 into 0 .. 0.25, which the second
    // leaves alone.
    t = t > 0.25f ? 0.5f - t : t;
    t = t < -0.25f ? -0.5f - t : t;
    const float y = (float) twoPi * t;
    const float y2 = y * y;
    return y * (1.0f + y2 * (-1.0f / 6.0f + y2 * (1.0f / 120.0f + y2 * (-1.0f / 5040.0f + y2 * (1.0f / 362880.0f)))));
}

// tanh as a rational function, close to the library's over the bass's -1.6 .. 1.6.
inline float fastTanh (float x) noexcept
{
    // Not bounded like the real tanh: for large x the quotient grows as x / 28, so callers must
    // keep the input small. At 1.6 it gives 0.9217.
    const float x2 = x * x;
    return x * (135135.0f + x2 * (17325.0f + x2 * (378.0f + x2)))
           / (135135.0f + x2 * (62370.0f + x2 * (3150.0f + x2 * 28.0f)));
}

// A saw with the polyBLEP correction of its jump at phase 0; without branches, so that a run vectorises.
inline float blepSaw (float t, float dt) noexcept
{
    // dt is the phase step per sample and must not be 0. Within one step either side of the jump
    // the correction bends the saw so that both sides meet at 0: at t = 0 early is -1, which
    // cancels the saw's -1, and as t nears 1 late nears 1.
    const float inverse = 1.0f / dt;
    const float x1 = t * inverse, x2 = (t - 1.0f) * inverse;
    const float early = x1 + x1 - x1 * x1 - 1.0f, late = x2 * x2 + x2 + x2 + 1.0f;
    const float correction = t < dt ? early : (t > 1.0f - dt ? late : 0.0f);
    return 2.0f * t - 1.0f - correction;
}

// Coefficient of a one-pole smoother that is updated once per sample: after the given time, 1/e
// (about 37 %) of the distance to the target is left. At 44100 Hz and 0.08 s it is about 0.00028.
inline float smoothing (double sampleRate, double seconds) noexcept
{
    return (float) (1.0 - std::exp (-1.0 / (sampleRate * seconds)));
}

// The curve joins the straight part at 0.7 with the same slope, so there is no kink, and it
// approaches 1.0 without passing it: an input of 1.0 comes out as about 0.93.
inline float softLimit (float y) noexcept
{
    const float magnitude = std::abs (y);
    if (magnitude <= 0.7f)
        return y;
    const float limited = 0.7f + 0.3f * std::tanh ((magnitude - 0.7f) / 0.3f);
    return y < 0.0f ? -limited : limited;
}
} // namespace

RadioSynth::RadioSynth()
{
    reverb.setSampleRate (sampleRate);
    resetSequencer();
    // Replaces the starting cutoff that resetSequencer has just taken from the song row.
    cutoff = cutoffTarget = 1000.0f;
}

void RadioSynth::prepare (double newSampleRate, int maxBlockLength)
{
    // A rate of zero or less falls back to 44100, because step lengths, coefficients and positions
    // all multiply or divide by it.
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 44100.0;
    for (auto* block : { &sendLeft, &sendRight, &blockGain })
        block->assign ((size_t) std::max (1, maxBlockLength), 0.0f);
    reverb.setSampleRate (sampleRate);
    juce::Reverb::Parameters parameters;
    parameters.roomSize = 0.8f;
    parameters.damping = 0.55f;
    parameters.wetLevel = 0.4f;
    // The reverb returns wet sound alone, since renderRadioBlock mixes the dry voices itself; a
    // dry level here would add the sends to the output a second time.
    parameters.dryLevel = 0.0f;
    parameters.width = 1.0f;
    parameters.freezeMode = 0.0f;
    reverb.setParameters (parameters);
    // Requests still waiting are dropped, songIndex stays, and the song starts again from 0 with a
    // fade-in.
    pendingSong.store (-1);
    pendingSeekSeconds.store (-1.0);
    fadeLevel = 0.0f;
    resetSequencer();
}

double RadioSynth::baseStep() const noexcept
{
    // Sixty seconds over the tempo is one beat, and a quarter of that is a sixteenth: 120 BPM at
    // 44100 Hz gives 5512.5 samples. The fraction is kept and carried by stepPhase.
    return sampleRate * 60.0 / (double) song().tempo / 4.0;
}

double RadioSynth::stepLengthOf (int step) const noexcept
{
    const double swing = song().swing;
    // What an even step gains the following odd step loses, so a pair lasts exactly two base steps
    // and swing never shifts the beat. With a swing of 0.1, 5512.5 becomes 6063.75 and 4961.25.
    return baseStep() * (step % 2 == 0 ? 1.0 + swing : 1.0 - swing);
}

double RadioSynth::getTempo() const noexcept
{
    return song().tempo;
}

double RadioSynth::getPositionSeconds() const noexcept
{
    // Until the fade has run out samplePosition still counts the old place, so the requested time
    // is reported instead. A pending seek to 0 counts too; -1 means none.
    if (const double pending = pendingSeekSeconds.load (std::memory_order_relaxed); pending >= 0.0)
        return pending;
    return sampleRate > 0.0 ? (double) samplePosition / sampleRate : 0.0;
}

void RadioSynth::requestSeek (double seconds) noexcept
{
    // Names the current song as the pending one unless a change is already waiting, so a seek made
    // just after a song change applies to the new song rather than cancelling the change.
    if (pendingSong.load (std::memory_order_relaxed) < 0)
        pendingSong.store (songIndex.load (std::memory_order_relaxed), std::memory_order_relaxed);
    pendingSeekSeconds.store (juce::jmax (0.0, seconds), std::memory_order_relaxed);
    // At a fade level of 0 nothing is audible, so there is no need to wait for the next block to
    // fade out.
    if (fadeLevel <= 0.0f)
        applyPending();
}

void RadioSynth::resetSequencer() noexcept
{
    const auto& row = song();
    samplePosition = 0;
    stepIndex = 0;
    stepLength = stepLengthOf (0);
    // renderRadioBlock adds 1 before it compares the phase with the length, so one short of the
    // length makes the step due on the very next sample.
    stepPhase = stepLength - 1.0; // step 0 plays on the next sample

    silenceVoices();
    setUpDrums();
    padLevel = padLevelTarget = 0.0f;
    gate = gateTarget = 1.0f;
    cutoff = cutoffTarget = row.cutoffHz * 0.55f;
    // Zero makes the first rendered sample update the pad filter, so the pads do not start on
    // coefficients left from before.
    cutoffCountdown = 0;
    cutoffLfoPhase = wowPhase = 0.0;
    dcLeft = dcRight = {};
    // Clears the tail of what played before; applyPending relies on this so that the old song does
    // not ring into the new one.
    reverb.reset();

    revoicePending = true;
    lastChordDegree = -99;
    // The seed depends on the clamped song index alone, and one generator serves all six phrases
    // in turn, so changing the order or number of these calls would change the melodies.
    PhraseRandom random { phraseSeedOf (juce::jlimit (0, numSongs - 1, songIndex.load (std::memory_order_relaxed))) };
    int running = 2;
    for (int i = 0; i < 3; ++i)
        generatePhrase (random, phrasesA[i], row.melodyDensity, i == 2, running);
    running = 4;
    // The second set is a quarter denser, up to a ceiling of 0.8: a density of 0.5 becomes 0.625,
    // while 0.7 would give 0.875 and is held at 0.8.
    for (int i = 0; i < 3; ++i)
        generatePhrase (random, phrasesB[i], std::min (row.melodyDensity * 1.25f, 0.8f), i == 2, running);
}

void RadioSynth::applyPending() noexcept
{
    // Taking the request and clearing it are one atomic operation, so a request stored just
    // afterwards stays pending for the next round instead of being wiped.
    const int requested = pendingSong.exchange (-1, std::memory_order_relaxed);
    const int target = requested >= 0 ? requested : songIndex.load (std::memory_order_relaxed);
    // With no seek waiting this is -1, which the test below treats as a plain restart. The cap
    // matters because stepIndex is an int.
    const double seconds = std::min (pendingSeekSeconds.exchange (-1.0, std::memory_order_relaxed), maxSeekSeconds);
    // Must come before resetSequencer, which reads tempo, cutoff and melody density from the row
    // of the current index.
    songIndex.store (juce::jlimit (0, numSongs - 1, target), std::memory_order_relaxed);
    resetSequencer();
    // Written as a negation so that NaN leaves here as well as zero and negative times.
    if (! (seconds > 0.0))
        return;

    // Every choice of the composer hangs on song and step alone, so a seek lands on the music played through.
    samplePosition = (juce::int64) std::trunc (sampleRate * seconds);
    // Dividing by the unswung step is enough, because swung pairs span two base steps. At 120 BPM
    // and 44100 Hz, 10 s is 441000 / 5512.5 = step 80, the start of bar 5 at 16 steps a bar.
    stepIndex = (int) std::trunc (sampleRate * seconds / baseStep());
    stepLength = stepLengthOf (stepIndex);
    // The step found starts at once from its beginning, even when the seek time falls inside it.
    stepPhase = stepLength - 1.0;
    const auto info = sectionAtBar (stepIndex / 16);
    const auto& profile = sectionProfileOf (info.kind);
    // Level, gate and cutoff jump straight to the section's values; left to their smoothers, the
    // pads alone would take more than a second to swell after a seek.
    padLevel = padLevelTarget = profile.pad;
    // Kind 0 lies past the end of the arrangement, so a seek there stays silent.
    gate = gateTarget = info.kind == 0 ? 0.0f : 1.0f;
    cutoff = cutoffTarget = song().cutoffHz * profile.cutoffScale;
}

namespace
{
// Sizes the stack arrays of renderVoices and renderRadioBlock. It must be no smaller than the
// value cutoffCountdown is reloaded with, or a run would write past their ends.
constexpr int maxRun = 32; // the pad filter's update interval bounds every run

// Values that stay fixed for a whole block, worked out once by renderRadioBlock. Glides and tones
// are one-pole coefficients per sample; the gains already contain the song row's levels.
struct VoiceConstants
{
    int leadKind, bassKind;
    double inverseRate, padGlide, bassGlide, leadGlide;
    float leadTone, hatTone;
    float padGain, pluckGain, bellGain, bassGain, leadGain, drumGain, vibratoDepth;
};

// Renders count samples of every sounding voice, adding the dry pair and the reverb sends.
void renderVoices (RadioSynth& s, const VoiceConstants& c, int count, const double* pitch, const float* padLevels,
                   float* left, float* right, float* sendLeft, float* sendRight) noexcept
{
    // Expects count of at most maxRun and zeroed buffers. Each voice is copied to locals,
    // advanced, and written back, so the next run continues at the exact phase and envelope.
    const double inverseRate = c.inverseRate;

    // Pads
    {
        float busLeft[maxRun] {}, busRight[maxRun] {};
        bool anyPad = false;
        for (int k = 0; k < count; ++k)
            anyPad = anyPad || padLevels[k] > 1.0e-5f;
        if (anyPad)
        {
            // Phases run sample by sample in double; the band-limited saws then over the whole run at once.
            float phaseA[maxRun], stepA[maxRun], phaseB[maxRun], stepB[maxRun];
            for (auto& pad : s.pads)
            {
                // A target of 0 Hz marks a pad without a note.
                if (! (pad.targetFrequency > 0.0))
                    continue;
                double frequency = pad.frequency, a = pad.phaseA, b = pad.phaseB;
                const double target = pad.targetFrequency;
                for (int k = 0; k < count; ++k)
                {
                    if (! (padLevels[k] > 1.0e-5f))
                    {
                        phaseA[k] = phaseB[k] = 0.5f; // a saw at half phase adds nothing
                        // blepSaw divides by the step, so even a muted sample needs one above
                        // zero. Phases and glide stand still while the pads are muted.
                        stepA[k] = stepB[k] = 1.0e-3f;
                        continue;
                    }
                    frequency += (target - frequency) * c.padGlide;
                    const double inc = pitch[k] * frequency * inverseRate;
                    // The two saws sit 0.35 % above and below the note and beat slowly against
                    // each other: 220 Hz becomes 220.77 and 219.23, about 1.5 beats a second.
                    const double incA = inc * 1.0035, incB = inc * 0.9965;
                    a = wrap (a + incA);
                    b = wrap (b + incB);
                    phaseA[k] = (float) a;
                    stepA[k] = (float) incA;
                    phaseB[k] = (float) b;
                    stepB[k] = (float) incB;
                }
                pad.frequency = frequency;
                pad.phaseA = a;
                pad.phaseB = b;
                for (int k = 0; k < count; ++k)
                {
                    const float sawA = blepSaw (phaseA[k], stepA[k]);
                    const float sawB = blepSaw (phaseB[k], stepB[k]);
                    // Each saw leans to one side, which spreads the detuning across the stereo
                    // image while both sides keep the same total weight.
                    busLeft[k] += 0.7f * sawA + 0.3f * sawB;
                    busRight[k] += 0.3f * sawA + 0.7f * sawB;
                }
            }
            auto filterLeft = s.padFilterLeft, filterRight = s.padFilterRight;
            for (int k = 0; k < count; ++k)
            {
                if (! (padLevels[k] > 1.0e-5f))
                    continue;
                filterLeft.process (busLeft[k]);
                filterRight.process (busRight[k]);
                const float gain = c.padGain * padLevels[k];
                // These four lines assign instead of adding, so the pads must stay the first voice
                // rendered; moved further down they would erase the others.
                left[k] = filterLeft.low * gain;
                right[k] = filterRight.low * gain;
                sendLeft[k] = 0.5f * left[k];
                sendRight[k] = 0.5f * right[k];
            }
            s.padFilterLeft = filterLeft;
            s.padFilterRight = filterRight;
        }
    }

    for (auto& pluck : s.plucks)
    {
        // The two factors add up to 2 at any pan: 0 gives 1 and 1, 0.5 gives 0.5 and 1.5. The
        // reverb send ignores the pan.
        const float toLeft = 1.0f - pluck.pan, toRight = 1.0f + pluck.pan;
        const double increment = pluck.increment;
        double phase = pluck.phase;
        auto env = pluck.env;
        for (int k = 0; k < count && env.sounding(); ++k)
        {
            phase = wrap (phase + pitch[k] * increment);
            // A triangle starting at its peak: phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
            const float wave = 2.0f * std::abs (2.0f * (float) phase - 1.0f) - 1.0f;
            const float o = wave * env.next() * c.pluckGain;
            left[k] += toLeft * o;
            right[k] += toRight * o;
            sendLeft[k] += 0.6f * o;
            sendRight[k] += 0.6f * o;
        }
        pluck.phase = phase;
        pluck.env = env;
    }

    // Bells: the phases and envelope run sample by sample, the two sines then over the whole run at once.
    for (auto& bell : s.bells)
    {
        if (! bell.env.sounding())
            continue;
        float carrier[maxRun], modulator[maxRun], amplitude[maxRun], depth[maxRun];
        const double increment = bell.increment;
        double carrierPhase = bell.carrierPhase, modulatorPhase = bell.modulatorPhase;
        auto env = bell.env;
        int sounding = 0;
        // Stops at the sample where the envelope ends; sounding then limits the loops below, as
        // the arrays hold nothing valid beyond it.
        for (; sounding < count && env.sounding(); ++sounding)
        {
            carrierPhase = wrap (carrierPhase + increment);
            // A modulator at 3.5 times the carrier is not a whole multiple, which gives the
            // inharmonic partials of a bell.
            modulatorPhase = wrap (modulatorPhase + increment * 3.5);
            carrier[sounding] = (float) carrierPhase;
            modulator[sounding] = (float) modulatorPhase;
            amplitude[sounding] = env.next() * c.bellGain;
            // The modulation follows the decayed level, so the tone darkens as it fades.
            depth[sounding] = env.level * (float) (1.6 / twoPi);
        }
        bell.carrierPhase = carrierPhase;
        bell.modulatorPhase = modulatorPhase;
        bell.env = env;

        float out[maxRun];
        for (int k = 0; k < sounding; ++k)
            out[k] = sinCycleF (carrier[k] + sinCycleF (modulator[k]) * depth[k]) * amplitude[k];
        const float toLeft = 1.0f - bell.pan, toRight = 1.0f + bell.pan;
        for (int k = 0; k < sounding; ++k)
        {
            left[k] += toLeft * out[k];
            right[k] += toRight * out[k];
            sendLeft[k] += 0.8f * out[k];
            sendRight[k] += 0.8f * out[k];
        }
    }

    // Lead, bass, kick and snare: the recursive parts sample by sample, their sines then over the run at once.
    float phases[maxRun], amplitudes[maxRun];
    if (s.lead.env.sounding())
    {
        auto lead = s.lead;
        float vibrato[maxRun], fm[maxRun];
        double vibratoPhases[maxRun];
        double vibratoPhase = lead.vibratoPhase;
        for (int k = 0; k < count; ++k)
        {
            // A 5.2 Hz vibrato, worked out for the whole run ahead of time because the note's
            // phase below depends on it sample by sample.
            vibratoPhase = wrap (vibratoPhase + 5.2 * inverseRate);
            vibratoPhases[k] = vibratoPhase;
        }
        for (int k = 0; k < count; ++k)
            vibrato[k] = sinCycleF ((float) vibratoPhases[k]);

        int sounding = 0;
        for (; sounding < count && lead.env.sounding(); ++sounding)
        {
            const int k = sounding;
            lead.frequency += (lead.targetFrequency - lead.frequency) * c.leadGlide;
            lead.noteTime += (float) inverseRate;
            // The vibrato grows from nothing to its full depth over the first 0.4 s of noteTime
            // (0.4 * 2.5 = 1), so short notes stay almost straight.
            const double vib = 1.0 + vibrato[k] * std::min (1.0f, lead.noteTime * 2.5f) * c.vibratoDepth;
            const double inc = vib * lead.frequency * pitch[k] * inverseRate;
            lead.phase = wrap (lead.phase + inc);
            phases[k] = (float) lead.phase;
            if (c.leadKind == 1)
            {
                // Two saws a quarter cycle apart subtract to a pulse: 1.5 for a quarter of the
                // cycle and -0.5 for the rest, which averages to zero.
                const float x = blepSaw ((float) lead.phase, (float) inc)
                                - blepSaw ((float) wrap (lead.phase + 0.25), (float) inc);
                lead.toneState += (x - lead.toneState) * c.leadTone;
                // For this kind fm carries the finished, low-passed sample, not a modulation
                // depth; the output loop for kind 1 reads it that way.
                fm[k] = lead.toneState * 0.55f;
            }
            else if (c.leadKind == 2)
            {
                lead.fmIndex *= lead.fmDecay;
                // The constant 0.25 keeps a little modulation once the decaying index has faded.
                fm[k] = (lead.fmIndex + 0.25f) * (float) (1.0 / twoPi);
            }
            amplitudes[k] = lead.env.next() * c.leadGain;
        }
        if (sounding > 0) // the vibrato runs only while the note sounds
            lead.vibratoPhase = vibratoPhases[sounding - 1];
        s.lead = lead;

        float out[maxRun];
        if (c.leadKind == 1)
            for (int k = 0; k < sounding; ++k)
                out[k] = fm[k] * amplitudes[k];
        else if (c.leadKind == 2)
            for (int k = 0; k < sounding; ++k)
                out[k] = sinCycleF (phases[k] + sinCycleF (phases[k]) * fm[k]) * amplitudes[k];
        else
            for (int k = 0; k < sounding; ++k)
                out[k] = (sinCycleF (phases[k]) + 0.12f * sinCycleF (2.0f * phases[k])) * amplitudes[k];
        for (int k = 0; k < sounding; ++k)
        {
            left[k] += 0.95f * out[k];
            right[k] += out[k];
            sendLeft[k] += 0.55f * out[k];
            sendRight[k] += 0.55f * out[k];
        }
    }

    if (s.bass.env.sounding())
    {
        auto bass = s.bass;
        int sounding = 0;
        for (; sounding < count && bass.env.sounding(); ++sounding)
        {
            bass.frequency += (bass.targetFrequency - bass.frequency) * c.bassGlide;
            // Unlike pads, plucks, bells and lead, the bass does not follow the wow in pitch, and
            // it has no reverb send.
            bass.phase = wrap (bass.phase + bass.frequency * inverseRate);
            phases[sounding] = (float) bass.phase;
            amplitudes[sounding] = bass.env.next() * c.bassGain;
        }
        s.bass = bass;
        float out[maxRun];
        for (int k = 0; k < sounding; ++k)
        {
            const float sine = sinCycleF (phases[k]);
            const float triangle = 2.0f * std::abs (2.0f * phases[k] - 1.0f) - 1.0f;
            // Kind 2 drives the sine into saturation; at the peak 0.9217 * 1.08 brings it back to
            // about 1.
            const float wave = c.bassKind == 2   ? fastTanh (1.6f * sine) * 1.08f
                               : c.bassKind == 4 ? triangle * 0.9f
                                                 : sine + 0.18f * triangle;
            out[k] = wave * amplitudes[k];
        }
        for (int k = 0; k < sounding; ++k)
        {
            left[k] += out[k];
            right[k] += out[k];
        }
    }

    // The noise source runs on every sample, heard or not.
    float noise[maxRun];
    // Snare and hat read the same noise. Advancing it once per sample whatever is sounding ties
    // the sequence to the sample count, not to how the runs are cut.
    for (int k = 0; k < count; ++k)
    {
        noise[k] = stepChainRandom (s.noiseSeed);
    }

    if (s.kick.env.sounding())
    {
        auto kick = s.kick;
        int sounding = 0;
        for (; sounding < count && kick.env.sounding(); ++sounding)
        {
            kick.pitchEnv *= kick.pitchDecay;
            // The pitch falls from baseHz plus the sweep towards baseHz as pitchEnv decays: with
            // 50 Hz, a sweep of 100 Hz and pitchEnv at 0.5 it is 100 Hz.
            kick.phase = wrap (kick.phase + (kick.baseHz + kick.sweepHz * kick.pitchEnv) * inverseRate);
            phases[sounding] = (float) kick.phase;
            amplitudes[sounding] = kick.env.next() * c.drumGain * 0.5f;
        }
        s.kick = kick;
        for (int k = 0; k < sounding; ++k)
        {
            const float o = sinCycleF (phases[k]) * amplitudes[k];
            left[k] += o;
            right[k] += o;
        }
    }

    if (s.snare.env.sounding())
    {
        auto snare = s.snare;
        float tone[maxRun], filtered[maxRun];
        int sounding = 0;
        for (; sounding < count && snare.env.sounding(); ++sounding)
        {
            const int k = sounding;
            snare.tonePhase = wrap (snare.tonePhase + snare.toneHz * inverseRate);
            snare.toneAmp *= snare.toneDecay;
            snare.filter.process (noise[k]);
            phases[k] = (float) snare.tonePhase;
            tone[k] = snare.toneAmp;
            filtered[k] = (snare.snareMode == 3 ? snare.filter.low : snare.filter.band) * snare.noiseMix;
            amplitudes[k] = snare.env.next() * c.drumGain;
        }
        s.snare = snare;
        for (int k = 0; k < sounding; ++k)
        {
            const float o = (sinCycleF (phases[k]) * tone[k] + filtered[k]) * amplitudes[k];
            left[k] += 0.95f * o;
            right[k] += o;
            sendLeft[k] += 0.25f * o;
            sendRight[k] += 0.25f * o;
        }
    }

    {
        // The whole struct is copied back below, roll counters included. That works because those
        // counters change between runs, after flush has returned.
        auto hat = s.hat;
        for (int k = 0; k < count && hat.env.sounding(); ++k)
        {
            hat.filter.process (noise[k]);
            // A one-pole low-pass after the high-pass takes the edge off the top; drumKit 4 gets
            // the darker setting.
            hat.toneState += (hat.filter.high - hat.toneState) * c.hatTone;
            const float o = hat.toneState * hat.env.next() * c.drumGain * 0.12f;
            left[k] += 0.8f * o;
            right[k] += o;
            sendLeft[k] += 0.15f * o;
            sendRight[k] += 0.15f * o;
        }
        s.hat = hat;
    }
}
} // namespace

//==============================================================================
void renderRadioBlock (RadioSynth& synth, juce::AudioBuffer<float>& out, int n, const std::vector<int>& scaleIn,
                       int root)
{
    n = juce::jmin (n, out.getNumSamples());
    if (n <= 0 || out.getNumChannels() <= 0)
        return;

    // Filters, envelopes and smoothers decay towards zero, and denormal numbers on the way could
    // slow the audio thread badly.
    const juce::ScopedNoDenormals noDenormals;
    if (synth.sendLeft.size() < (size_t) n)
        for (auto* block : { &synth.sendLeft, &synth.sendRight, &synth.blockGain })
            block->resize ((size_t) n, 0.0f); // only when a host exceeds the block size it announced

    const bool requested = synth.pendingSong.load (std::memory_order_relaxed) >= 0
                           || synth.pendingSeekSeconds.load (std::memory_order_relaxed) >= 0.0;
    // A change waits until the fade has reached 0. The flags are read again below, since
    // applyPending clears them and the new song must fade in during this same block.
    if (requested && synth.fadeLevel <= 0.0f)
        synth.applyPending();
    const bool pending = synth.pendingSong.load (std::memory_order_relaxed) >= 0
                         || synth.pendingSeekSeconds.load (std::memory_order_relaxed) >= 0.0;

    const auto& scale = scaleIn.empty() ? majorScale : scaleIn;
    // Taken after applyPending, which may have switched the song; everything derived from the row
    // below depends on that order.
    const auto& row = synth.song();
    const double sr = synth.sampleRate;
    const double inverseRate = 1.0 / sr;

    const float padLevelCoef = smoothing (sr, 1.2);
    const float gateCoef = smoothing (sr, 0.08);
    // The cutoff moves once per 32 samples, hence -32 in the exponent: the time constant is still
    // 0.6 s.
    const float cutoffCoef = (float) (1.0 - std::exp (-32.0 / (sr * 0.6)));
    const double padGlide = smoothing (sr, 0.12);
    const double bassGlide = smoothing (sr, row.bassKind == 2 ? 0.045 : 0.006);
    const double leadGlide = smoothing (sr, 0.025);
    const float leadTone = (float) (1.0 - std::exp (-twoPi * 3200.0 / sr));
    const float hatTone = (float) (1.0 - std::exp (-twoPi * (row.drumKit == 4 ? 7500.0 : 9500.0) / sr));
    // A full fade takes 12 ms, about 529 samples at 44100 Hz. If it ends inside a block, the rest
    // of that block is silent and the change follows at the next one.
    const float fadeStep = (float) (1.0 / (sr * 0.012));
    const float maxFilterHz = (float) std::min (0.3 * sr, 0.45 * sr);

    const float padGain = row.padLevel * 0.075f;
    const float pluckGain = row.pluckLevel * 0.12f;
    const float bellGain = row.bellLevel * 0.09f;
    const float bassGain = row.bassLevel * 0.26f;
    const float leadGain = row.leadLevel * 0.1f;
    const float drumGain = row.drumLevel;
    const float vibratoDepth = row.leadKind == 1 ? 0.002f : 0.004f;
    const double wowDepth = row.wowDepth * 0.003;

    float* outLeft = out.getWritePointer (0);
    float* outRight = out.getNumChannels() > 1 ? out.getWritePointer (1) : nullptr;
    float* sendL = synth.sendLeft.data();
    float* sendR = synth.sendRight.data();
    float* gains = synth.blockGain.data();

    const VoiceConstants voices { row.leadKind, row.bassKind, inverseRate, padGlide, bassGlide, leadGlide, leadTone,
                                  hatTone, padGain, pluckGain, bellGain, bassGain, leadGain, drumGain, vibratoDepth };

    // The control steps run per sample; the voices render in runs between events (a step, a roll hit, a filter
    // update), at most 32 samples long, each voice over the whole run. Every sample sees the same arithmetic in
    // the same order as one sample at a time, so the block size never changes the sound.
    auto& s = synth;
    double pitch[maxRun];
    float padLevels[maxRun];
    float dryLeft[maxRun], dryRight[maxRun];
    int runStart = 0;
    auto flush = [&] (int end)
    {
        const int count = end - runStart;
        jassert (count <= maxRun);
        // Nothing has gathered when an event falls on the first sample of a block.
        if (count <= 0)
            return;
        std::fill (dryLeft, dryLeft + count, 0.0f);
        std::fill (dryRight, dryRight + count, 0.0f);
        std::fill (sendL + runStart, sendL + end, 0.0f);
        std::fill (sendR + runStart, sendR + end, 0.0f);
        // pitch, padLevels and the dry buffers count from the start of the run, while the sends
        // are addressed by their place in the block for the reverb pass.
        renderVoices (s, voices, count, pitch, padLevels, dryLeft, dryRight, sendL + runStart, sendR + runStart);
        if (outRight != nullptr)
        {
            for (int k = 0; k < count; ++k)
            {
                outLeft[runStart + k] += dryLeft[k];
                outRight[runStart + k] += dryRight[k];
            }
        }
        else
        {
            for (int k = 0; k < count; ++k)
                outLeft[runStart + k] += dryLeft[k] + dryRight[k];
        }
        runStart = end;
    };

    for (int i = 0; i < n; ++i)
    {
        // Fade around song changes and seeks
        s.fadeLevel = pending ? std::max (0.0f, s.fadeLevel - fadeStep) : std::min (1.0f, s.fadeLevel + fadeStep);

        s.stepPhase += 1.0;
        // These tests look ahead at what the code below is about to do, hence the - 1 on the
        // countdowns. The samples before i must be rendered first, or they would already hear the
        // new note or filter setting.
        const bool stepDue = s.stepPhase >= s.stepLength;
        const bool rollDue = s.hat.rollCount > 0 && s.hat.rollCountdown - 1 < 1;
        const bool filterDue = s.cutoffCountdown - 1 <= 0;
        if (stepDue || rollDue || filterDue)
            flush (i);

        // Song clock
        if (stepDue)
        {
            // Subtracting, rather than setting 0, carries the fraction over: steps of 5512.5
            // samples alternate between 5513 and 5512, and the tempo does not drift.
            s.stepPhase -= s.stepLength;
            // Saved before playStep, so the length set below belongs to the step now starting even
            // if playStep moves stepIndex on.
            const int played = s.stepIndex;
            s.playStep (scale, root);
            s.stepLength = s.stepLengthOf (played);
        }

        // Hat roll
        if (s.hat.rollCount > 0 && --s.hat.rollCountdown < 1)
        {
            jassert (stepDue || rollDue);
            // A roll level of 0 triggers nothing, but the count still runs down and the roll ends
            // on time.
            if (s.hat.rollLevel > 0.0f)
                s.triggerHat (s.hat.rollLevel, 0);
            --s.hat.rollCount;
            s.hat.rollCountdown = s.hat.rollInterval;
        }

        // Pad filter, every 32 samples
        if (--s.cutoffCountdown <= 0)
        {
            // Reloading with 32 makes the next update fall exactly 32 samples later, the longest
            // run the arrays can hold.
            s.cutoffCountdown = 32;
            s.cutoff += (s.cutoffTarget - s.cutoff) * cutoffCoef;
            s.cutoffLfoPhase = wrap (s.cutoffLfoPhase + 32.0 * inverseRate * 0.05);
            // A 0.05 Hz cycle, 20 s long, sways the cutoff by a quarter: 1000 Hz moves between 750
            // and 1250. It acts on f and not on s.cutoff, so the sway never builds up in the
            // smoother.
            float f = s.cutoff * (1.0f + 0.25f * (float) sinCycle (s.cutoffLfoPhase));
            f = juce::jlimit (120.0f, maxFilterHz, f);
            s.padFilterLeft.setCutoff (f, sr, 4.0f / 3.0f);
            s.padFilterRight.setCutoff (f, sr, 4.0f / 3.0f);
        }

        // Smoothing
        s.padLevel += (s.padLevelTarget - s.padLevel) * padLevelCoef;
        s.gate += (s.gateTarget - s.gate) * gateCoef;

        // Wow
        s.wowPhase = wrap (s.wowPhase + 0.35 * inverseRate);
        // flush has already moved runStart to i when an event is due, so the index starts again at
        // 0 and stays below maxRun.
        pitch[i - runStart] = 1.0 + sinCycle (s.wowPhase) * wowDepth;
        padLevels[i - runStart] = s.padLevel;

        // The gain kept for the output stage
        gains[i] = s.gate * s.fadeLevel * row.outputGain;
        ++s.samplePosition;
    }
    // The last run has to be drawn before the reverb, which needs the sends of the whole block.
    flush (n); // voices and drums, then the dry out and the sends

    // Works in place: afterwards the send buffers hold the wet signal, which finish adds to the
    // dry one.
    s.reverb.processStereo (sendL, sendR, n);

    // Output stage: gain, a 10 Hz DC blocker, then a soft limiter above 0.7.
    const float pole = (float) (1.0 - twoPi * 10.0 * inverseRate);
    auto finish = [&] (float* channel, const float* wet, RadioSynth::DcBlocker& dc)
    {
        for (int i = 0; i < n; ++i)
        {
            const float x = (channel[i] + wet[i]) * gains[i];
            // A constant input cancels in the difference, and what remains in the output dies away
            // by the pole. The state lives in dc across blocks, so block borders do not click.
            const float y = x - dc.previousInput + pole * dc.previousOutput;
            dc.previousInput = x;
            dc.previousOutput = y;
            channel[i] = softLimit (y);
        }
    };
    finish (outLeft, sendL, s.dcLeft);
    if (outRight != nullptr)
        finish (outRight, sendR, s.dcRight);
}
