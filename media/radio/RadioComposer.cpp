/*
 * Turns a song's table row into notes, one sixteenth of a bar at a time. playStep finds the
 * section and chord for stepIndex, sets the pad, cutoff and gate targets, then triggers bells,
 * bass, arpeggio, lead and drums before it moves stepIndex on. Lead melodies come from phrases
 * that generatePhrase draws from a sequential generator, whereas choices within a step are hashes
 * of song, step and salt and so repeat identically on each pass. Pitches go through scaleNote,
 * which keeps the parts in one scale.
 */
#include "media/radio/RadioSynth.h"

#include <algorithm>

int scaleNote (const std::vector<int>& scale, int root, int degree, int octave) noexcept
{
    const int n = std::max (1, (int) scale.size());
    const int q = degree >= 0 ? degree / n : -((-degree + n - 1) / n); // rounds toward minus infinity
    // With seven notes, degree 8 gives q = 1 and entry 1, an octave up; degree -1 gives q = -1 and
    // entry 6, an octave down.
    const int offset = scale.empty() ? 0 : scale[(size_t) (degree - q * n)];
    return std::clamp (root + offset + 12 * octave + 12 * q, 0, 127);
}

void generatePhrase (PhraseRandom& random, RadioPhrase& phrase, float density, bool finalPhrase,
                     int& runningDegree) noexcept
{
    // The eight even steps and four passing notes could make twelve notes, while the array holds
    // ten.
    constexpr int maxNotes = 9;
    phrase.count = 0;
    auto append = [&phrase] (int step, int degree, int length)
    { phrase.notes[phrase.count++] = { step, degree, length }; };

    // A final phrase stops drawing at step 6 to leave the second half of the bar to the cadence.
    const int lastStep = finalPhrase ? 6 : 14;
    for (int i = 0; i <= lastStep && phrase.count < maxNotes; i += 2)
    {
        // Drawn for each even step, even if it stays silent. Adding, dropping or reordering draws
        // changes the rest of the melody and the phrases drawn after it.
        const double r = random.nextFloat();
        if (! (r < (i == 0 ? 0.7 : (double) density)))
            continue;

        int move = random.nextFive() - 2;
        // A move of 0 becomes a step up or down, so the line stands still only when the clamp
        // holds it at -2 or 7.
        if (move == 0)
            move = random.nextSign();
        runningDegree = std::clamp (runningDegree + move, -2, 7);

        // A copy is adjusted, so the snap below does not bend the running line: 5 sounds as 4 on a
        // strong beat, but the next move still starts from 5.
        int degree = runningDegree;
        if ((i == 0 || i == 8) && degree % 2 != 0)
            degree += degree < 3 ? 1 : -1; // strong beats land on chord tones
        append (i, degree, 2);

        if (i % 4 == 2 && density > 0.45f)
            if (random.nextFloat() < 0.25 && phrase.count < maxNotes)
                append (i + 1, degree + random.nextSign(), 1);
    }

    int cadenceIndex = -1;
    if (finalPhrase)
    {
        // Ends on degree 4, 2 or 0, the nearest at or below the line, with negative degrees rising
        // to 0. The next phrase goes on from there.
        const int c = runningDegree >= 4 ? 4 : (runningDegree >= 2 ? 2 : 0);
        cadenceIndex = phrase.count;
        append (8, c, 8);
        runningDegree = c;
    }
    else if (phrase.count < 2)
    {
        // A bar with fewer than two notes is replaced by a fixed pair. runningDegree keeps the
        // value it was drawn to.
        phrase.count = 0;
        append (0, 0, 2);
        append (8, 2, 2);
    }

    for (int n = 0; n < phrase.count; ++n)
    {
        if (n == cadenceIndex)
            continue;
        // Replaces the provisional lengths: a note lasts until the next one, or to the bar's end
        // at 16, but six steps at most. Notes at 0 and 8 thus get 6 each; the cadence keeps its 8.
        const int next = n + 1 < phrase.count ? phrase.notes[n + 1].step : 16;
        phrase.notes[n].length = std::clamp (next - phrase.notes[n].step, 1, 6);
    }
}

float radioStepRandom (int songIndex, int stepIndex, uint32_t salt) noexcept
{
    // The added 1 keeps the song's term from vanishing for song 0.
    const uint32_t seed = ((uint32_t) (songIndex + 1) * 0x85EBCA6Bu) ^ ((uint32_t) stepIndex * 0x9E3779B9u);
    uint32_t x = seed ^ salt;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    // 24 bits fit a float exactly, so the result stays below 1.
    return (float) (x & 0xFFFFFFu) / 16777216.0f;
}

//==============================================================================
float RadioSynth::stepRandom (uint32_t salt) const noexcept
{
    // stepIndex is fixed during a step, so two decisions sharing a salt would get the same number.
    // Each independent choice needs its own.
    return radioStepRandom (juce::jlimit (0, numSongs - 1, songIndex.load (std::memory_order_relaxed)), stepIndex,
                            salt);
}

SectionInfo RadioSynth::sectionAtBar (int bar) const noexcept
{
    const auto& row = song();
    int start = 0;
    for (int i = 0; i < 12 && row.sections[i].kind != 0; ++i)
    {
        const int bars = row.sections[i].bars;
        // Sections are laid end to end: with lengths 4 and 8, bar 5 is bar 1 of the second, as
        // start is then 4.
        if (start + bars > bar)
            return { row.sections[i].kind, bar - start, bars, i < 11 ? row.sections[i + 1].kind : 0 };
        start += bars;
    }
    return { 0, 0, 1, 0 };
}

int RadioSynth::chordDegreeOf (const SectionInfo& info) const noexcept
{
    const auto& row = song();
    // With two bars per chord, bar 5 of a section falls in slot 2; after eight slots the row
    // starts over.
    const int slot = (info.barInSection / std::max (1, row.barsPerChord)) % 8;
    switch (info.kind)
    {
        case 3:
        case 7: return row.chordsB[slot];
        case 4: return row.chordsA[slot % 4];
        case 5: return 4;
        case 6: return slot == 7 ? row.chordsB[7] : row.chordsA[slot];
        // The last two bars settle on degree 0 whatever the row says.
        case 8: return info.barInSection >= info.sectionBars - 2 ? 0 : row.chordsA[slot];
        default: return row.chordsA[slot];
    }
}

void RadioSynth::voicePads (const std::vector<int>& scale, int root, int chordDegree, int voicing) noexcept
{
    // The fourth voice doubles the root an octave up, unless voicing 1 or 2 puts degree 6 or an
    // upper degree 1 in its place.
    const int fourth = voicing == 1 ? scaleNote (scale, root, chordDegree + 6, 4)
                       : voicing == 2 ? scaleNote (scale, root, chordDegree + 1, 5)
                                      : scaleNote (scale, root, chordDegree, 5);
    const int chord[4] = { scaleNote (scale, root, chordDegree, 4), scaleNote (scale, root, chordDegree + 2, 4),
                           scaleNote (scale, root, chordDegree + 4, 4), fourth };

    for (int i = 0; i < 4; ++i)
    {
        int n = chord[i];
        // 0 marks a voice that has not played yet, which takes its note as written. Otherwise,
        // with p = 64 and n = 72, the gap of 8 exceeds 6 and n drops to 60.
        if (const int p = padNotes[i]; p > 0)
        {
            // Each voice moves to the nearest octave of its new note.
            while (n - p > 6)
                n -= 12;
            while (p - n > 6)
                n += 12;
        }
        n = foldNote (n, 52, 79);
        padNotes[i] = n;
        pads[i].targetFrequency = radioNoteHz (n);
        // A voice without a pitch starts right on its target; later changes set only the target.
        if (! (pads[i].frequency > 0.0))
            pads[i].frequency = pads[i].targetFrequency;
    }
}

void RadioSynth::playStep (const std::vector<int>& scale, int root) noexcept
{
    const auto& row = song();
    const int ch = stepIndex % 16;
    const int bar = stepIndex / 16;

    const SectionInfo info = sectionAtBar (bar);
    // Share of the section already played: step 8 of bar 1 in a four-bar section gives (0.5 + 1) /
    // 4 = 0.375.
    const float progress = ((float) ch * 0.0625f + (float) info.barInSection) / (float) std::max (1, info.sectionBars);
    const auto& profile = sectionProfileOf (info.kind);

    padLevelTarget = profile.pad;
    // Kind 5 opens the filter steadily, from 0.7 to nearly 1.5 times the row's cutoff.
    cutoffTarget = row.cutoffHz * (info.kind == 5 ? progress * 0.8f + 0.7f : profile.cutoffScale);
    // Kind 8 stays fully open for its first quarter and then fades in a straight line: progress
    // 0.625 gives 0.5.
    gateTarget = info.kind == 0   ? 0.0f
                 : info.kind == 8 ? juce::jlimit (0.0f, 1.0f, 1.0f - (progress - 0.25f) / 0.75f)
                                  : 1.0f;
    if (info.kind == 0)
    {
        // Steps are counted in silence too, after the targets above have closed the gate.
        ++stepIndex;
        return;
    }

    const int u = chordDegreeOf (info);
    const int v = std::max (1, row.barsPerChord);
    auto note = [&] (int degree, int octave) { return scaleNote (scale, root, degree, octave); };

    // Chords
    if (ch == 0 && info.barInSection % v == 0)
    {
        voicePads (scale, root, u, row.voicing);
        revoicePending = false;
        lastChordDegree = u;
        if (stepRandom (0x5DAD7C47) < profile.bellChance * 0.6f && row.bellLevel > 0.0f)
            triggerBell (note (u + 4, 6), 0.8f, stepRandom (0x20602A7C) * 1.2f - 0.6f);
    }
    else if (revoicePending || (ch == 0 && u != lastChordDegree))
    {
        // Catches chord changes off the regular grid, such as kind 8 turning to degree 0 in the
        // middle of a four-bar chord.
        voicePads (scale, root, u, row.voicing);
        revoicePending = false;
        lastChordDegree = u;
    }

    const SectionInfo nextBar = sectionAtBar ((stepIndex + 16) / 16);
    // The chord of the next bar, which the bass leads into. At the end of the song it equals u, so
    // no lead-in is played.
    const int d = nextBar.kind == 0 ? u : chordDegreeOf (nextBar);
    const bool busy = info.kind == 3 || info.kind == 6 || info.kind == 7;

    // Bass
    if (const float e = profile.bass; e > 0.0f && row.bassLevel > 0.0f)
    {
        const int r = note (u, 3);
        const int f = note (u + 4, 3);
        const bool spanStart = info.barInSection % v == 0;
        if (info.kind == 4 || info.kind == 5 || info.kind == 8)
        {
            if (ch == 0 && (spanStart || info.kind == 5))
                triggerBass (r, v * 16 - 2, e);
        }
        else
        {
            switch (row.bassKind)
            {
                case 1:
                    if (ch == 0) triggerBass (r, 5, e);
                    if (ch == 6) triggerBass (f, 2, 0.8f * e);
                    if (ch == 8) triggerBass (f, 5, 0.9f * e);
                    if (ch == 14) triggerBass (d != u ? note (d, 3) : r, 2, 0.8f * e);
                    break;
                case 2:
                    if (ch == 0) triggerBass (r, 9, e);
                    if (ch == 10 && stepRandom (0xF8A84A59) < 0.75f) triggerBass (r, 5, 0.9f * e);
                    if (ch == 7 && busy && stepRandom (0xBB5AF88E) < 0.5f) triggerBass (r + 12, 3, 0.8f * e);
                    if (ch == 14 && busy && d != u && stepRandom (0x7E0DA6C3) < 0.6f)
                        triggerBass (note (d, 3), 2, 0.85f * e);
                    break;
                case 3:
                    // Busy sections hold the root for only half the span, 15 steps of a two-bar
                    // chord, and the fifth answers in the middle of the last bar.
                    if (ch == 0 && spanStart) triggerBass (r, busy ? v * 8 - 1 : v * 16 - 2, e);
                    if (ch == 8 && busy && info.barInSection % v == v - 1) triggerBass (f, 7, 0.8f * e);
                    break;
                case 4:
                    if (ch % 2 == 0)
                    {
                        // Even steps alternate between root and upper octave. The replacements
                        // below run in order, so at step 14 the approach to a new chord, one scale
                        // degree under its root, wins over the fifth.
                        int n = (ch / 2) % 2 == 1 ? r + 12 : r;
                        float level = ch % 4 == 0 ? e : 0.8f * e;
                        if (busy && ch == 12) n = note (u + 2, 3);
                        if (busy && ch == 14) n = note (u + 4, 3);
                        if (ch == 14 && d != u && info.kind != 2)
                        {
                            n = note (d - 1, 3);
                            level = 0.8f * e;
                        }
                        triggerBass (n, 1, level);
                    }
                    break;
                default:
                    if (ch == 0) triggerBass (r, 7, e);
                    if (ch == 10) triggerBass (stepRandom (0x40C054F8) < 0.3f ? f : r, 3, 0.85f * e);
                    if (ch == 14 && busy && d != u) triggerBass (note (d - 1, 3), 2, 0.7f * e);
                    break;
            }
        }
    }

    // Arpeggio: root, third and fifth over two octaves
    if (const float p = profile.pluck; p > 0.0f && row.pluckLevel > 0.0f)
    {
        // The two adjustments concern different kinds, so at most one applies: a division of 2
        // becomes 4 in kinds 1 and 8, and 1 in kinds 3, 5 and 7.
        int div = std::max (1, (int) row.arpDivision);
        if (info.kind == 1 || info.kind == 8)
            div *= 2;
        if ((info.kind == 3 || info.kind == 5 || info.kind == 7) && div > 1)
            div /= 2;
        if (ch % div == 0 && stepRandom (0x93A3186B) < 0.88f)
        {
            static constexpr int climb[8] = { 0, 2, 1, 3, 2, 4, 3, 5 };
            static constexpr int wave[8] = { 0, 1, 2, 3, 4, 3, 2, 1 };
            const int* pattern = info.kind == 3 || info.kind == 7 ? climb : wave;
            // Counts from the song's start, not from the bar, so a pattern can run over the bar
            // line: at a division of 4 it takes two bars.
            const int q = pattern[(stepIndex / div) % 8];
            // q holds chord tone and octave together: 4 gives 4 % 3 = 1, the third, and 4 / 3 = 1,
            // one octave up.
            triggerPluck (note (u + (q % 3) * 2, q / 3 + 5 + (info.kind == 7 ? 1 : 0)),
                          p * (ch % 4 != 0 ? 0.75f : 1.0f), q % 2 != 0 ? 0.3f : -0.3f);
        }
    }

    // Bell sprinkle
    if (ch % 4 == 0 && row.bellLevel > 0.0f && stepRandom (0x2E9DE67D) < row.bellLevel * 0.4f * profile.bellChance)
    {
        static constexpr int offsets[5] = { 0, 2, 4, 7, 9 };
        const int offset = offsets[(int) (stepRandom (0xF15094B2) * 5.0f) % 5];
        triggerBell (note (u + offset, 6), stepRandom (0xB40342E7) * 0.4f + 0.55f,
                     stepRandom (0x76B5F11C) * 1.2f - 0.6f);
    }

    // Lead
    if (const float l = profile.lead; l > 0.0f && row.leadLevel > 0.0f)
    {
        const bool useB = info.kind == 3 || info.kind == 7;
        const RadioPhrase* phrases = useB ? phrasesB : phrasesA;
        const int b = info.barInSection % 4;
        static constexpr int mainOrder[4] = { 0, 1, 0, 2 };
        int phraseIndex = -1, offset = 0, octave = 5;
        float factor = 1.0f;
        switch (info.kind)
        {
            case 2:
            case 3: phraseIndex = mainOrder[b]; break;
            case 4:
                // Plays in bars 0 and 2 of each four; -1 leaves the others without a lead.
                phraseIndex = b == 0 ? 0 : (b == 2 ? 2 : -1);
                octave = 6;
                factor = 0.8f;
                break;
            case 6:
            case 7:
                phraseIndex = mainOrder[b];
                // Bar 2 repeats phrase 0, here shifted up two degrees. The octave alternates
                // between 5 and 6 every four bars.
                offset = b == 2 ? 2 : 0;
                octave = 5 + (info.barInSection / 4) % 2;
                break;
            case 8: phraseIndex = info.barInSection == 0 ? 2 : -1; break;
            default: break;
        }
        if (phraseIndex >= 0)
        {
            const auto& phrase = phrases[phraseIndex];
            // Searches the whole phrase at each step, so no playing position has to be kept or
            // reset when the section changes.
            for (int i = 0; i < phrase.count; ++i)
                if (phrase.notes[i].step == ch)
                    triggerLead (note (u + offset + phrase.notes[i].degree, octave), phrase.notes[i].length,
                                 l * factor * (ch % 4 != 0 ? 0.85f : 1.0f));
        }
    }

    if (row.drumLevel > 0.0f)
        playDrumStep (info, ch, progress);

    // Moves on last, because the draws above hash stepIndex and must all see the same step.
    ++stepIndex;
}
