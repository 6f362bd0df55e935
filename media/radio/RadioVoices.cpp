/*
 * Starts and silences the radio's synth voices and decides which drums sound on each step. The
 * trigger methods set a voice's pitch and decay rates for the current sample rate and start its
 * envelope. playDrumStep combines the section's profile with the song's drum kit and calls the
 * kick, snare and hat triggers. setUpDrums has to run once the song or sample rate is known,
 * because triggerSnare reads the snare mode stored there and the drum filters get their cutoffs
 * there.
 */
#include "media/radio/RadioSynth.h"

#include <algorithm>

namespace
{
// The first free voice, else the quietest (the earliest of equals), which then keeps its phase.
template <typename Voice, size_t count>
Voice& pickVoice (Voice (&voices)[count], bool& wasFree) noexcept
{
    for (auto& voice : voices)
        if (! voice.env.sounding())
        {
            wasFree = true;
            return voice;
        }
    wasFree = false;
    Voice* quietest = &voices[0];
    // Level and ramp are multiplied because a voice still in its attack has a high level but
    // little sound: level 0.8 at ramp 0.1 counts as 0.08 and is taken before a decayed voice at
    // 0.2.
    for (auto& voice : voices)
        if (voice.env.level * voice.env.ramp < quietest->env.level * quietest->env.ramp)
            quietest = &voice;
    return *quietest;
}

// The values are the sustain as a share of the note's level, then attack, decay and release in
// seconds. With the default shape, a level of 0.5 settles at 0.35. Unlisted kinds get the default.
MonoEnvelope::Shape bassShape (int bassKind) noexcept
{
    switch (bassKind)
    {
        case 1: return { 0.55f, 0.004, 0.35, 0.05 };
        case 2: return { 0.35f, 0.003, 1.2, 0.12 };
        case 3: return { 0.85f, 0.060, 2.0, 0.4 };
        case 4: return { 0.6f, 0.002, 0.15, 0.025 };
        default: return { 0.7f, 0.004, 0.5, 0.06 };
    }
}

MonoEnvelope::Shape leadShape (int leadKind) noexcept
{
    switch (leadKind)
    {
        case 1: return { 0.75f, 0.004, 0.4, 0.04 };
        case 2: return { 0.45f, 0.003, 0.9, 0.18 };
        default: return { 0.8f, 0.025, 0.8, 0.15 };
    }
}
} // namespace

void RadioSynth::triggerPluck (int note, float level, float pan) noexcept
{
    bool wasFree = false;
    auto& voice = pickVoice (plucks, wasFree);
    // A taken voice keeps its phase, since moving it while it sounds would make the waveform jump.
    if (wasFree)
        voice.phase = 0.25;
    // The increment is in cycles per sample: note 57 folds up to 69, which is 440 Hz, or about
    // 0.00998 at 44100 Hz.
    voice.increment = radioNoteHz (foldNote (note, 60, 96)) / sampleRate;
    voice.pan = pan;
    voice.env.trigger (level, sampleRate, 0.002, song().drumKit == 3 ? 0.45 : 0.22);
}

void RadioSynth::triggerBell (int note, float level, float pan) noexcept
{
    bool wasFree = false;
    auto& voice = pickVoice (bells, wasFree);
    // Both phases restart together, so each bell on a free voice begins with the same relation
    // between carrier and modulator.
    if (wasFree)
        voice.carrierPhase = voice.modulatorPhase = 0.0;
    voice.increment = radioNoteHz (foldNote (note, 72, 100)) / sampleRate;
    voice.pan = pan;
    voice.env.trigger (level, sampleRate, 0.002, 1.6);
}

void RadioSynth::triggerBass (int note, int steps, float level) noexcept
{
    const int kind = song().bassKind;
    // Kind 2 may reach lower and kind 4 higher than the rest: note 31 stays put for kind 2 but
    // becomes 43 otherwise, and note 55 stays for kind 4 but becomes 43 otherwise.
    bass.targetFrequency = radioNoteHz (foldNote (note, kind == 2 ? 31 : 33, kind == 4 ? 57 : 52));
    if (! bass.env.sounding() || bass.env.env < 0.001f)
        bass.frequency = bass.targetFrequency; // an audible note glides instead
    // The gate spans the whole of the given steps and is at least one sample long.
    bass.env.start (level, (int32_t) std::max (1.0, std::trunc (baseStep() * steps)), bassShape (kind), sampleRate);
}

void RadioSynth::triggerLead (int note, int steps, float level) noexcept
{
    const int kind = song().leadKind;
    lead.targetFrequency = radioNoteHz (foldNote (note, 62, 88));
    // Unlike the bass, a lead in its release counts as a fresh note and jumps to its new pitch. A
    // held one keeps its frequency and note time, and only the target moves.
    const bool held = lead.env.state == 1 || lead.env.state == 2;
    if (! held || ! (lead.frequency > 0.0))
    {
        lead.frequency = lead.targetFrequency;
        lead.noteTime = 0.0f; // a fresh note fades its vibrato in again
    }
    // The index goes back to 1.3 on each note, held or not; fmDecay is a per-sample factor with a
    // time constant of 0.3 s.
    lead.fmIndex = 1.3f;
    lead.fmDecay = (float) std::exp (-1.0 / (sampleRate * 0.3));
    // The gate closes at 92 percent of the length, so a following note normally finds this one in
    // its release and starts afresh: two steps of 5000 samples give a gate of 9200.
    lead.env.start (level, (int32_t) std::max (1.0, std::trunc (baseStep() * steps * 0.92)), leadShape (kind),
                    sampleRate);
}

void RadioSynth::triggerKick (float level) noexcept
{
    // Written as a negation so that NaN is turned away along with zero and negative levels.
    if (! (level > 0.0f))
        return;
    double pitchTau = 0.04, ampTau = 0.17, attack = 0.001;
    switch (song().drumKit)
    {
        case 2: kick.baseHz = 48.0; kick.sweepHz = 110.0; pitchTau = 0.03; ampTau = 0.12; break;
        case 3: kick.baseHz = 42.0; kick.sweepHz = 40.0; pitchTau = 0.05; ampTau = 0.22; attack = 0.004; break;
        case 4: kick.baseHz = 50.0; kick.sweepHz = 140.0; pitchTau = 0.018; ampTau = 0.08; break;
        default: kick.baseHz = 45.0; kick.sweepHz = 90.0; break;
    }
    // A kick that still sounds keeps its phase to avoid a jump, while the pitch envelope below
    // restarts on each hit.
    if (! kick.env.sounding())
        kick.phase = 0.0;
    kick.pitchEnv = 1.0f;
    // Turns a time constant into a per-sample factor: 0.04 s at 44100 Hz is 1764 samples, giving
    // about 0.99943.
    kick.pitchDecay = (float) std::exp (-1.0 / (sampleRate * pitchTau));
    kick.env.trigger (level, sampleRate, attack, ampTau);
}

void RadioSynth::triggerSnare (float level) noexcept
{
    if (! (level > 0.0f))
        return;
    double toneTau = 0.05, ampTau = 0.12;
    float levelScale = 0.26f;
    // The mode comes from setUpDrums and differs from the kit number. Each case sets all the tone
    // values, so nothing is left over from a previous mode.
    switch (snare.snareMode)
    {
        case 1: snare.toneHz = 1700.0; snare.toneAmp = 0.35f; toneTau = 0.012; snare.noiseMix = 0.1f; levelScale = 0.4f; ampTau = 0.03; break;
        case 2: snare.toneHz = 200.0; snare.toneAmp = 0.35f; toneTau = 0.04; snare.noiseMix = 0.55f; levelScale = 0.3f; ampTau = 0.16; break;
        case 3: snare.toneHz = 220.0; snare.toneAmp = 0.4f; toneTau = 0.03; snare.noiseMix = 0.5f; levelScale = 0.26f; ampTau = 0.07; break;
        default: snare.toneHz = 185.0; snare.toneAmp = 0.45f; toneTau = 0.05; snare.noiseMix = 0.45f; levelScale = 0.26f; ampTau = 0.12; break;
    }
    snare.toneDecay = (float) std::exp (-1.0 / (sampleRate * toneTau));
    snare.env.trigger (level * levelScale, sampleRate, 0.001, ampTau);
}

// Type 1 is the soft hat with a slower attack, type 2 the open one, and the rest are closed. They
// share one envelope, so a closed hat cuts off an open one that is still ringing.
void RadioSynth::triggerHat (float level, int type) noexcept
{
    if (! (level > 0.0f))
        return;
    if (type == 1)
        hat.env.trigger (level * 0.8f, sampleRate, 0.005, 0.055);
    else
        hat.env.trigger (level, sampleRate, 0.001, type == 2 ? 0.2 : 0.03);
}

// This arms the roll without sounding a hit; both callers trigger a hat on the step first. The
// interval is a third of a step, so a baseStep() of 6000 gives 2000 samples.
void RadioSynth::startHatRoll (float level) noexcept
{
    hat.rollCount = 2;
    hat.rollInterval = hat.rollCountdown = (int32_t) std::trunc (baseStep() / 3.0);
    hat.rollLevel = level;
}

void RadioSynth::silenceVoices() noexcept
{
    // Pads have no envelope to silence, so they are reset whole. The other voices keep their phase
    // and pitch, which the next trigger deals with once it finds the envelope idle.
    for (auto& pad : pads)
        pad = PadVoice {};
    for (auto& pluck : plucks)
        pluck.env.silence();
    for (auto& bell : bells)
        bell.env.silence();
    bass.env.silence();
    lead.env.silence();
    kick.env.silence();
    snare.env.silence();
    hat.env.silence();
    hat.rollCount = hat.rollCountdown = 0;
    hat.rollLevel = 0.0f;
    hat.toneState = 0.0f;
    lead.toneState = 0.0f;
    // Without this, the filters' memory would let a remnant of the old sound into the next one.
    // Their coefficients stay, so setUpDrums need not run again.
    for (auto* filter : { &padFilterLeft, &padFilterRight, &snare.filter, &hat.filter })
        filter->clear();
    for (int& n : padNotes)
        n = 0;
}

void RadioSynth::setUpDrums() noexcept
{
    const int kit = song().drumKit;
    snare.snareMode = kit == 1 || kit == 3 ? 1 : kit == 2 ? 2 : kit == 4 ? 3 : 0;
    const double snareHz = snare.snareMode == 3 ? 5000.0 : snare.snareMode == 2 ? 1500.0 : 1800.0;
    const double hatHz = kit == 1 || kit == 3 ? 5500.0 : 7000.0;
    // The filter's tangent grows without bound towards half the sample rate, so the cutoff stays
    // below it: at 8000 Hz the cap is 3600 and the hat's 7000 becomes 3600.
    const double cap = 0.45 * sampleRate;
    snare.filter.setCutoff (std::min (snareHz, cap), sampleRate, 1.25f);
    hat.filter.setCutoff (std::min (hatHz, cap), sampleRate, 1.0f / 0.7f);
}

// Handles one of the bar's 16 steps, with ch running from 0 to 15. A build section has its own
// pattern and returns early; the last four steps of a section may become a gap or a fill;
// otherwise the kit's pattern plays. The progress value matters only in the build.
void RadioSynth::playDrumStep (const SectionInfo& info, int ch, float progress) noexcept
{
    const int kit = song().drumKit;
    const auto& profile = sectionProfileOf (info.kind);
    const float kickLevel = profile.kick, snareLevel = profile.snare, hatLevel = profile.hat;
    const float nextKick = sectionProfileOf (info.nextKind).kick;
    const bool busy = info.kind == 3 || info.kind == 6 || info.kind == 7;
    const bool lastBar = info.barInSection == info.sectionBars - 1;
    constexpr int closed = 0, soft = 1, open = 2;
    auto chance = [this] (uint32_t salt, float p) { return stepRandom (salt) < p; };

    if (info.kind == 5)
    {
        // The build: the snare doubles each bar and the last two steps hold their breath.
        const int div = info.barInSection == 0 ? 4 : info.barInSection == 1 ? 2 : 1;
        // In bars 0, 1 and 2 the snare falls on every fourth, second and single step, so 4, 8 and
        // 16 hits, or 14 where the hold applies.
        const bool held = lastBar && ch >= 14;
        // Levels rise with progress: at 0.5 the kick plays at 0.8 of its level and the snare at
        // 0.65.
        if (ch % 4 == 0)
            triggerKick ((progress * 0.4f + 0.6f) * kickLevel);
        if (ch % div == 0 && ! held)
            triggerSnare (progress * 0.7f + 0.3f);
        if (ch % 2 == 0 && ! held)
            triggerHat (hatLevel * 0.7f, kit == 1 || kit == 3 ? soft : closed);
        return;
    }

    if (lastBar && ch >= 12)
    {
        // Kit 3 gets no fill, nor does a section leading into one without kick: both go on to the
        // normal pattern below, the latter just for steps 12 and 13 if this section has a kick.
        if (nextKick <= 0.0f || kit == 3)
        {
            if (kickLevel > 0.0f && nextKick <= 0.0f && ch >= 14)
                return; // a gap before a section without kick
        }
        else if (kickLevel > 0.0f)
        {
            if (kit == 2)
            {
                if (ch == 12)
                    triggerSnare (0.8f);
                if (ch == 14)
                    triggerSnare (0.9f);
                triggerHat (hatLevel * 0.8f, closed);
                startHatRoll (hatLevel * 0.7f);
            }
            else if (! (kit == 0 && ch == 13))
            {
                // The fill swells over steps 12 to 15 as 0.35, 0.53, 0.71 and 0.89; kit 0 leaves
                // out step 13.
                triggerSnare ((float) (ch - 12) * 0.18f + 0.35f);
                if (ch == 12)
                    triggerKick (kickLevel * 0.8f);
            }
            // Returning here, also on the step left out, keeps the normal pattern from playing
            // over the fill.
            return;
        }
    }

    // The triggers ignore a zero level by themselves, but startHatRoll has no such check.
    if (kickLevel == 0.0f && snareLevel == 0.0f && hatLevel == 0.0f)
        return;

    switch (kit)
    {
        case 1: // bossa
        {
            if (ch == 0 || ch == 8)
                triggerKick (kickLevel);
            if (ch == 6 || ch == 14)
                triggerKick (0.45f * kickLevel);
            // The pattern is two bars long; the bars differ in their first hit, on step 3 in even
            // bars and step 2 in odd ones.
            const bool evenBar = info.barInSection % 2 == 0;
            if (evenBar ? (ch == 3 || ch == 6 || ch == 10 || ch == 13) : (ch == 2 || ch == 6 || ch == 10 || ch == 13))
                triggerSnare (0.9f * snareLevel);
            // This test must come before the one for even steps, which would also catch steps 2,
            // 6, 10 and 14.
            if (ch % 4 == 2)
                triggerHat (hatLevel * 0.7f, soft);
            else if (ch % 2 == 0)
                triggerHat (hatLevel * 0.45f, soft);
            else if (busy)
                triggerHat (hatLevel * 0.3f, soft);
            break;
        }
        case 2: // trap
            if (ch == 0 || ch == 11)
                triggerKick (kickLevel);
            if (ch == 7 && chance (0xC998B48F, 0.4f))
                triggerKick (0.8f * kickLevel);
            if (busy && ch == 14 && chance (0x8C4B62C4, 0.3f))
                triggerKick (0.7f * kickLevel);
            if (ch == 8)
                triggerSnare (snareLevel);
            if (! busy)
            {
                if (ch % 2 == 0)
                    triggerHat (hatLevel * (ch % 4 == 0 ? 0.8f : 0.55f), closed);
            }
            else
            {
                triggerHat (hatLevel * (ch % 2 != 0 ? 0.45f : 0.8f), closed);
                if ((ch == 6 || ch == 14) && chance (0x4EFE10F9, 0.3f))
                    startHatRoll (hatLevel * 0.6f);
            }
            break;
        case 3: // ambient, synthwave, future funk
            if (ch == 0)
                triggerKick (0.7f * kickLevel);
            if (ch == 3)
                triggerKick (0.4f * kickLevel);
            if ((info.kind == 6 || info.kind == 7) && ch == 12)
                triggerSnare (0.6f * snareLevel);
            if (ch == 2 || ch == 6 || ch == 10 || ch == 14)
                triggerHat (0.5f * hatLevel, soft);
            if (busy && ch % 2 != 0)
                triggerHat (0.18f * hatLevel, soft);
            break;
        case 4: // chiptune
            if (ch == 0 || ch == 8)
                triggerKick (kickLevel);
            if (busy && ch == 6 && chance (0x649382A1, 0.4f))
                triggerKick (0.8f * kickLevel);
            if (ch == 4 || ch == 12)
                triggerSnare (snareLevel);
            if (! busy)
            {
                if (ch % 2 == 0)
                    triggerHat (0.6f * hatLevel, closed);
            }
            else
            {
                triggerHat (hatLevel * (ch % 2 != 0 ? 0.4f : 0.7f), closed);
            }
            break;
        default: // lo-fi, chillhop, boom bap
            if (ch == 0 || ch == 10)
                triggerKick (kickLevel);
            if ((info.kind == 6 || info.kind == 7) && ch == 7 && chance (0xFF8E50B3, 0.35f))
                triggerKick (0.7f * kickLevel);
            if (ch == 4 || ch == 12)
                triggerSnare (snareLevel);
            if (ch == 15 && chance (0xC240FEE8, 0.25f))
                triggerSnare (0.25f * snareLevel);
            if (busy)
            {
                static constexpr float accents[4] = { 0.8f, 0.3f, 0.55f, 0.3f };
                // The open hat replaces the closed one on this step; triggering both would shorten
                // the open one at once.
                if (info.kind == 3 && ch == 14 && chance (0x84F3AD1D, 0.3f))
                    triggerHat (0.5f * hatLevel, open);
                else
                    triggerHat (hatLevel * accents[ch % 4], closed);
            }
            else if (ch % 2 == 0)
            {
                triggerHat (hatLevel * (ch % 4 == 2 ? 0.8f : 0.5f), closed);
            }
            break;
    }
}
