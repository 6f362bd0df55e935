/*
 * Holds the state of the radio's voices and the per-sample arithmetic behind them: two envelopes,
 * a filter and two note helpers. An envelope is started with trigger or start, then next is called
 * once per sample to return the amplitude and move it on. Rates are worked out when an envelope is
 * started or a cutoff is set, so a new sample rate takes effect only from the next such call.
 */
#pragma once

#include <cmath>
#include <cstdint>

/** Attack ramp plus exponential decay, for plucks, bells and drums. A retrigger continues from the sounding
    amplitude, so a stolen or repeated voice never clicks. */
struct OneShotEnvelope
{
    float level = 0.0f; // 0: the voice is free
    // Multiplies the level during the attack and rests at 1 afterwards.
    float ramp = 1.0f;
    float rampStep = 0.0f;
    float decay = 0.0f;
    bool ramping = false;

    void trigger (float requestedLevel, double sampleRate, double attackSeconds, double decaySeconds) noexcept
    {
        const float oldAmplitude = level * ramp;
        // The floor keeps the division below from dividing by zero.
        level = requestedLevel > 1.0e-6f ? requestedLevel : 1.0e-6f;
        // Chosen so that level times ramp still equals the old amplitude: a voice at 0.3
        // retriggered at 0.6 starts with ramp 0.5 and climbs, while one retriggered at 0.2 starts
        // at 1.5 and falls.
        ramp = oldAmplitude / level;
        const double attackSamples = std::trunc (sampleRate * attackSeconds);
        rampStep = (1.0f - ramp) / (float) (attackSamples > 1.0 ? attackSamples : 1.0);
        ramping = true;
        decay = (float) std::exp (-1.0 / (sampleRate * decaySeconds));
    }

    /** This sample's amplitude; the level decays afterwards. Call only while sounding. */
    float next() noexcept
    {
        if (ramping)
        {
            ramp += rampStep;
            // The ramp may approach 1 from either side, so the step's sign picks the comparison;
            // setting it to exactly 1 removes the overshoot.
            if (rampStep >= 0.0f ? ramp >= 1.0f : ramp <= 1.0f)
            {
                ramp = 1.0f;
                ramping = false;
            }
        }
        const float amplitude = level * ramp;
        level *= decay;
        // An exponential decay takes very long to reach zero, so this threshold is what frees the
        // voice. From level 1 it takes about 11.5 time constants, or 2.5 s for a decay of 0.22 s.
        if (level < 1.0e-5f)
            silence();
        return amplitude;
    }

    bool sounding() const noexcept { return level > 0.0f; }
    void silence() noexcept
    {
        level = 0.0f;
        ramp = 1.0f;
        ramping = false;
    }
};

/** Attack, decay to a sustain, gated release: the bass and lead envelope. */
struct MonoEnvelope
{
    int32_t state = 0; // 0 idle, 1 attack, 2 decay, 3 release
    float env = 0.0f, peak = 0.0f, sustain = 0.0f;
    float attackStep = 0.0f, decayCoef = 0.0f, releaseMult = 0.0f;
    int32_t gateSamples = 0;

    struct Shape
    {
        float sustain; // times the level
        double attack, decay, release; // seconds
    };

    // The current env is left as it is, so the attack runs from there to the new peak, downwards
    // if the new note is quieter. The gate counts from this call and includes the attack.
    void start (float level, int32_t gate, const Shape& shape, double sampleRate) noexcept
    {
        peak = level;
        sustain = shape.sustain * level;
        gateSamples = gate > 1 ? gate : 1;
        const double attackSamples = std::trunc (sampleRate * shape.attack);
        attackStep = (peak - env) / (float) (attackSamples > 1.0 ? attackSamples : 1.0);
        decayCoef = (float) std::exp (-1.0 / (sampleRate * shape.decay));
        releaseMult = (float) std::exp (-1.0 / (sampleRate * shape.release));
        state = 1;
    }

    float next() noexcept
    {
        if (state == 1)
        {
            env += attackStep;
            if (attackStep >= 0.0f ? env >= peak : env <= peak)
            {
                env = peak;
                state = 2;
            }
        }
        else if (state == 2)
        {
            // The distance to the sustain shrinks by a fixed factor: from 1 towards 0.7 with a
            // factor of 0.5, the next value is 0.85.
            env = (env - sustain) * decayCoef + sustain;
        }
        else if (state == 3)
        {
            env *= releaseMult;
            if (env < 1.0e-5f)
            {
                env = 0.0f;
                state = 0;
            }
            return env;
        }
        // A gate shorter than the attack moves straight to release from whatever value was
        // reached. The release branch has returned already, so the counter stops there.
        if (state == 1 || state == 2)
            if (--gateSamples < 1)
                state = 3;
        return env;
    }

    bool sounding() const noexcept { return state != 0; }
    void silence() noexcept
    {
        state = 0;
        env = 0.0f;
        gateSamples = 0;
    }
};

/** State-variable filter in the trapezoidal form with low-, band- and high-pass outputs. */
struct RadioFilter
{
    float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f, k = 1.0f, s1 = 0.0f, s2 = 0.0f;
    float low = 0.0f, band = 0.0f, high = 0.0f;

    // The frequency must stay below half the sample rate, where the tangent has its pole. The
    // memory in s1 and s2 is untouched, so the cutoff can change while sound runs through.
    void setCutoff (double hz, double sampleRate, float damping) noexcept
    {
        k = damping;
        const double g = std::tan (3.14159265358979323846 * hz / sampleRate);
        const double c1 = 1.0 / (1.0 + g * (g + damping));
        a1 = (float) c1;
        a2 = (float) (g * c1);
        a3 = (float) (g * g * c1);
    }

    // Takes one sample; the results stay in low, band and high until the next call. Both v1 and v2
    // need the old s1 and s2, so the memory is updated after them. The outputs satisfy x = low + k
    // * band + high.
    void process (float x) noexcept
    {
        const float v3 = x - s2;
        const float v1 = a1 * s1 + a2 * v3;
        const float v2 = s2 + a2 * s1 + a3 * v3;
        s1 = 2.0f * v1 - s1;
        s2 = 2.0f * v2 - s2;
        low = v2;
        band = v1;
        high = x - k * v1 - v2;
    }

    void clear() noexcept { s1 = s2 = low = band = high = 0.0f; }
};

struct PadVoice
{
    // The second phase starts at 0.37 so that the two do not begin aligned.
    double phaseA = 0.0, phaseB = 0.37, frequency = 0.0, targetFrequency = 0.0;
};

struct PluckVoice
{
    double phase = 0.0, increment = 0.0;
    float pan = 0.0f;
    OneShotEnvelope env;
};

struct BellVoice
{
    double carrierPhase = 0.0, modulatorPhase = 0.0, increment = 0.0;
    float pan = 0.0f;
    OneShotEnvelope env;
};

struct BassVoice
{
    double phase = 0.0, frequency = 0.0, targetFrequency = 0.0;
    MonoEnvelope env;
};

struct LeadVoice
{
    double phase = 0.0, vibratoPhase = 0.0, frequency = 0.0, targetFrequency = 0.0;
    float noteTime = 0.0f, toneState = 0.0f, fmIndex = 0.0f, fmDecay = 0.0f;
    MonoEnvelope env;
};

struct KickDrum
{
    double phase = 0.0, baseHz = 45.0, sweepHz = 90.0;
    float pitchEnv = 0.0f, pitchDecay = 0.0f;
    OneShotEnvelope env;
};

struct SnareDrum
{
    double tonePhase = 0.0, toneHz = 185.0;
    float toneAmp = 0.0f, toneDecay = 0.0f, noiseMix = 0.5f;
    OneShotEnvelope env;
    // Derived from the kit by setUpDrums; it is not the kit number.
    int32_t snareMode = 0;
    RadioFilter filter;
};

struct HatDrum
{
    float toneState = 0.0f;
    OneShotEnvelope env;
    RadioFilter filter;
    int32_t rollCount = 0, rollInterval = 0, rollCountdown = 0;
    float rollLevel = 0.0f;
};

/** MIDI note to Hz. */
inline double radioNoteHz (int note) noexcept
{
    // Twelve notes double the frequency: 69 gives 440 Hz and 81 gives 880.
    return 440.0 * std::pow (2.0, (note - 69) / 12.0);
}

/** Moves a note by whole octaves into [low, high]. */
inline int foldNote (int note, int low, int high) noexcept
{
    // The range must hold at least twelve notes, low to low + 11. In a narrower one such as 60 to
    // 65, note 58 rises to 70 and drops back to 58, outside the range. Into 60 to 96, note 105
    // becomes 93.
    while (note < low)
        note += 12;
    while (note > high)
        note -= 12;
    return note;
}
