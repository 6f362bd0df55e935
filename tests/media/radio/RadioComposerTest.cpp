/*
 * Checks the composing side of RadioSynth: scale degrees to notes, phrases from the song's seed,
 * the arrangement of sections and chords, voice triggering and drum patterns. Most tests call one
 * step of that chain directly on a fresh synth and read the voice state it leaves, without
 * rendering audio; the hat roll test renders sample by sample to find exact times. synthFor
 * supplies the synth with its song already in place, and noteOfHz turns a voice's frequency back
 * into a note number for comparison.
 */
#include <gtest/gtest.h>

#include "media/radio/RadioSynth.h"

#include <cmath>
#include <memory>
#include <vector>

namespace
{
const std::vector<int> major { 0, 2, 4, 5, 7, 9, 11 };

// Stores the song index directly and resets the sequencer, which bypasses the pending request and
// its fade, so the triggers can be called at once. prepare comes first because the step lengths
// depend on the sample rate.
std::unique_ptr<RadioSynth> synthFor (int song, double rate = 44100.0)
{
    auto synth = std::make_unique<RadioSynth>();
    synth->prepare (rate, 512);
    synth->songIndex.store (song);
    synth->resetSequencer();
    return synth;
}

// Inverse of equal temperament with A4 = 440 Hz as note 69: 220 Hz gives 69 - 12 = 57. Rounding
// absorbs the small error of converting to a frequency and back.
int noteOfHz (double hz)
{
    return (int) std::lround (69.0 + 12.0 * std::log2 (hz / 440.0));
}
} // namespace

TEST (RadioComposer, ScaleNoteWrapsDegreesIntoOctaves)
{
    struct Case
    {
        std::vector<int> scale;
        int root, degree, octave, expected;
    };
    // Expected is 12 * octave + root + scale[degree mod size] + 12 * floor (degree / size),
    // clamped to 0..127. The division has to round down, not towards zero: degree -8 in a 7-note
    // scale is entry 6 (11 semitones) two octaves down, so 48 + 11 - 24 = 35.
    const Case cases[] = {
        { major, 0, 0, 4, 48 },
        { major, 0, -2, 4, 45 },       // the sixth, one octave below the root: root + 9 + 36
        { major, 5, -2, 4, 50 },
        { major, 0, -7, 4, 36 },
        { major, 0, -8, 4, 35 },
        { major, 0, 7, 4, 60 },
        { major, 0, 9, 3, 52 },
        { major, 11, 6, 5, 82 },
        { { 0 }, 0, 3, 4, 84 },        // one note: every degree is an octave
        { { 0 }, 2, -1, 4, 38 },
        { {}, 0, 2, 4, 72 },           // no scale behaves as one note per octave
        { major, 0, 100, 4, 127 },     // clamped to MIDI
        { major, 0, -100, 0, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (scaleNote (c.scale, c.root, c.degree, c.octave), c.expected)
            << "degree " << c.degree << " octave " << c.octave << " root " << c.root;
}

TEST (RadioComposer, VoicesFoldTheirNotesIntoTheirRanges)
{
    struct Case
    {
        // The lowest and highest bass notes differ by bassKind: 31 stays in song 3, while song 0
        // folds anything below 33, and 57 stays in song 5.
        int song; // picks bassKind
        char voice;
        // Folding moves by whole octaves until the note fits, so the pitch class survives. Bass
        // note 20 of song 0 becomes 32, still too low, then 44; pluck note 110 becomes 98, still
        // too high, then 86.
        int note, expected;
    };
    // Song 0: bassKind 0; song 3: bassKind 2; song 5: bassKind 4.
    const Case cases[] = {
        { 0, 'b', 30, 42 }, { 0, 'b', 64, 52 }, { 0, 'b', 33, 33 }, { 0, 'b', 52, 52 }, { 0, 'b', 20, 44 },
        { 3, 'b', 31, 31 }, { 3, 'b', 30, 42 }, { 5, 'b', 58, 46 }, { 5, 'b', 57, 57 },
        { 0, 'l', 61, 73 }, { 0, 'l', 62, 62 }, { 0, 'l', 89, 77 }, { 0, 'l', 100, 88 },
        { 0, 'p', 59, 71 }, { 0, 'p', 60, 60 }, { 0, 'p', 97, 85 }, { 0, 'p', 110, 86 },
        { 0, 'e', 71, 83 }, { 0, 'e', 101, 89 }, { 0, 'e', 100, 100 },
    };
    for (const auto& c : cases)
    {
        // A fresh synth for each case matters: a bass that still sounds would glide and keep its
        // old frequency, and a second pluck or bell would not land in voice 0.
        auto synth = synthFor (c.song);
        double hz = 0.0;
        switch (c.voice)
        {
            case 'b': synth->triggerBass (c.note, 4, 0.5f); hz = synth->bass.frequency; break;
            case 'l': synth->triggerLead (c.note, 4, 0.5f); hz = synth->lead.frequency; break;
            // Plucks and bells keep a phase increment in cycles per sample, so multiplying by the
            // sample rate gives Hz again.
            case 'p': synth->triggerPluck (c.note, 0.5f, 0.0f); hz = synth->plucks[0].increment * synth->sampleRate; break;
            default: synth->triggerBell (c.note, 0.5f, 0.0f); hz = synth->bells[0].increment * synth->sampleRate; break;
        }
        EXPECT_EQ (noteOfHz (hz), c.expected) << c.voice << " note " << c.note << " of song " << c.song;
    }
}

TEST (RadioComposer, PhrasesComeFromTheSongSeed)
{
    EXPECT_EQ (phraseSeedOf (0), 24301u);
    EXPECT_EQ (phraseSeedOf (55), 459846u);

    using Notes = std::vector<RadioPhraseNote>;
    // A note reads { step, degree, length }: { 14, 3, 2 } starts on step 14 and lasts 2 steps, up
    // to the end of the 16-step bar. In these tables the notes are in step order, do not overlap
    // and never pass step 16.
    struct Case
    {
        int song;
        Notes phrases[6]; // A0 A1 A2 B0 B1 B2
    };
    // Worked out with a separate model of the generator, apart from this code.
    const Case cases[] = {
        { 0,
          { { { 0, 2, 6 }, { 14, 3, 2 } },
            { { 0, 4, 4 }, { 4, 4, 6 }, { 12, 5, 4 } },
            { { 0, 6, 6 }, { 8, 4, 8 } },
            { { 0, 2, 2 }, { 2, 1, 1 }, { 3, 0, 3 }, { 6, 3, 2 }, { 8, 2, 2 }, { 10, 0, 4 }, { 14, 2, 2 } },
            { { 0, 0, 2 }, { 2, -2, 2 }, { 4, -2, 2 }, { 6, -2, 2 }, { 8, 0, 4 }, { 12, -2, 4 } },
            { { 0, -2, 4 }, { 4, -2, 2 }, { 6, -1, 2 }, { 8, 0, 8 } } } },
        { 55,
          { { { 0, 2, 4 }, { 4, 2, 2 }, { 6, 3, 2 }, { 8, 4, 2 }, { 10, 5, 4 }, { 14, 6, 2 } },
            { { 4, 7, 2 }, { 6, 7, 4 }, { 10, 5, 6 } },
            { { 0, 2, 6 }, { 6, 4, 2 }, { 8, 4, 8 } },
            { { 2, 3, 6 }, { 14, 5, 1 }, { 15, 4, 1 } },
            { { 2, 4, 6 }, { 8, 4, 6 }, { 14, 6, 2 } },
            { { 0, 4, 4 }, { 4, 3, 4 }, { 8, 2, 8 } } } },
    };
    for (const auto& c : cases)
    {
        auto synth = synthFor (c.song);
        for (int p = 0; p < 6; ++p)
        {
            // p runs over both sets in the order of the table: 0 to 2 are phrasesA, 3 to 5 are
            // phrasesB[0] to phrasesB[2].
            const auto& phrase = p < 3 ? synth->phrasesA[p] : synth->phrasesB[p - 3];
            const auto& expected = c.phrases[p];
            // Must be an ASSERT: the loop below runs to phrase.count and would read past the end
            // of expected if the phrase were longer.
            ASSERT_EQ (phrase.count, (int) expected.size()) << "song " << c.song << " phrase " << p;
            for (int i = 0; i < phrase.count; ++i)
            {
                EXPECT_EQ (phrase.notes[i].step, expected[(size_t) i].step) << "song " << c.song << " phrase " << p;
                EXPECT_EQ (phrase.notes[i].degree, expected[(size_t) i].degree) << "song " << c.song << " phrase " << p;
                EXPECT_EQ (phrase.notes[i].length, expected[(size_t) i].length) << "song " << c.song << " phrase " << p;
            }
        }
    }
}

TEST (RadioComposer, ShortPhrasesFallBackToTwoNotes)
{
    PhraseRandom random { 1 };
    RadioPhrase phrase;
    int running = 2;
    generatePhrase (random, phrase, 0.0f, false, running); // density 0: at most the first note
    // Fewer than two notes are replaced by a fixed pair, on steps 0 and 8 with degrees 0 and 2.
    // Each lasts 6 steps, which leaves a rest of 2 before the next one.
    ASSERT_EQ (phrase.count, 2);
    EXPECT_EQ (phrase.notes[0].step, 0);
    EXPECT_EQ (phrase.notes[0].degree, 0);
    EXPECT_EQ (phrase.notes[1].step, 8);
    EXPECT_EQ (phrase.notes[1].degree, 2);
    EXPECT_EQ (phrase.notes[0].length, 6);
    EXPECT_EQ (phrase.notes[1].length, 6);
}

TEST (RadioComposer, SectionsAndChordsFollowTheArrangement)
{
    auto synth = synthFor (0); // 1:4 2:8 3:8 6:8 4:8 7:8 6:8 8:4, chords A 0534 0514, B 3250 3414, 1 bar per chord
    struct Case
    {
        int bar, kind, barInSection, sectionBars, nextKind, chord;
    };
    // Sections start at bars 0, 4, 12, 20, 28, 36, 44 and 52, and the song ends at bar 56. Bar 26
    // is therefore bar 6 of the section at 20, which takes its chords from B: entry 6 of 3250 3414
    // is 1. Bar 33 is bar 5 of a kind 4 section, and 5 mod 4 = 1 picks A's second chord, 5. In the
    // closing section the last two bars hold degree 0 instead of following A.
    const Case cases[] = {
        { 0, 1, 0, 4, 2, 0 },   { 3, 1, 3, 4, 2, 4 },  { 4, 2, 0, 8, 3, 0 },  { 12, 3, 0, 8, 6, 3 },
        { 13, 3, 1, 8, 6, 2 },  { 26, 6, 6, 8, 4, 1 },
        { 28, 4, 0, 8, 7, 0 },  { 33, 4, 5, 8, 7, 5 }, // kind 4 repeats the first four chords
        { 52, 8, 0, 4, 0, 0 },  { 53, 8, 1, 4, 0, 5 },  { 54, 8, 2, 4, 0, 0 }, { 55, 8, 3, 4, 0, 0 },
        { 56, 0, 0, 1, 0, -1 }, { 1000, 0, 0, 1, 0, -1 },
    };
    for (const auto& c : cases)
    {
        const auto info = synth->sectionAtBar (c.bar);
        EXPECT_EQ (info.kind, c.kind) << "bar " << c.bar;
        EXPECT_EQ (info.barInSection, c.barInSection) << "bar " << c.bar;
        EXPECT_EQ (info.sectionBars, c.sectionBars) << "bar " << c.bar;
        EXPECT_EQ (info.nextKind, c.nextKind) << "bar " << c.bar;
        // A chord of -1 marks bars after the song, where there is no section to take a chord from.
        if (c.chord >= 0)
            EXPECT_EQ (synth->chordDegreeOf (info), c.chord) << "bar " << c.bar;
    }
    // The braces are kind, bar in section, bars of the section and next kind. Bar 2 would give 3
    // from A and 5 from B, so only the rule for kind 5 explains the 4.
    EXPECT_EQ (synth->chordDegreeOf ({ 5, 2, 4, 6 }), 4) << "a build holds the fifth";

    auto lobby = synthFor (2); // A 1405 1400, B 3251 1404: kind 6 (from bar 36) ends on B's last chord
    // Bar 42 is entry 6, which is 0 in both A and B; bar 43 is entry 7, where A has 0 and B has 4,
    // so it is the bar that tells them apart.
    EXPECT_EQ (lobby->chordDegreeOf (lobby->sectionAtBar (42)), 0);
    EXPECT_EQ (lobby->chordDegreeOf (lobby->sectionAtBar (43)), 4);
}

TEST (RadioComposer, PastTheEndPlaysNothingAndClosesTheGate)
{
    auto synth = synthFor (0);
    // 56 bars of 16 steps make step 896 the first one after the song.
    synth->stepIndex = 56 * 16;
    synth->playStep (major, 0);
    // The step counter still advances, so the clock runs on although nothing is triggered.
    EXPECT_EQ (synth->stepIndex, 56 * 16 + 1);
    EXPECT_EQ (synth->gateTarget, 0.0f);
    EXPECT_EQ (synth->padLevelTarget, 0.0f);
    EXPECT_EQ (synth->padNotes[0], 0) << "no chord is voiced";
    EXPECT_FALSE (synth->bass.env.sounding());
    EXPECT_FALSE (synth->kick.env.sounding());
}

TEST (RadioComposer, PadsLeadTheirVoicesWithinTheirRange)
{
    auto synth = synthFor (0);
    synth->voicePads (major, 0, 0, 1); // C E G B from octave 4: 48 52 55 59, the C raised into range
    const int first[4] = { 60, 52, 55, 59 };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (synth->padNotes[i], first[i]) << "voice " << i;
    EXPECT_DOUBLE_EQ (synth->pads[0].frequency, radioNoteHz (60)) << "the first chord sounds at once";

    synth->voicePads (major, 0, 4, 1); // G B D F (55 59 62 65): each voice to the octave nearest its last note
    // From 60, the note 55 is nearer than 67. For voices 1 and 2 the nearer octaves would be 47
    // and 50, but these lie below the range, so they go up to 59 and 62. Voice 3 is 6 semitones
    // from both 53 and 65 and takes 65.
    const int second[4] = { 55, 59, 62, 65 };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (synth->padNotes[i], second[i]) << "voice " << i;
    EXPECT_DOUBLE_EQ (synth->pads[0].frequency, radioNoteHz (60)) << "later chords glide";
    EXPECT_DOUBLE_EQ (synth->pads[0].targetFrequency, radioNoteHz (55));
}

TEST (RadioVoices, APluckBeyondEightStealsTheQuietestAndKeepsItsPhase)
{
    auto synth = synthFor (0);
    // Fills all eight voices with falling velocities, from 0.9 down to 0.2, which makes voice 7
    // the quietest.
    for (int i = 0; i < 8; ++i)
        synth->triggerPluck (60 + i, 0.9f - 0.1f * (float) i, 0.0f);
    // No audio is rendered, so the attack ramps are completed by hand; amplitude is level times
    // ramp, and it now equals the level.
    for (auto& pluck : synth->plucks)
        pluck.env.ramp = 1.0f;
    // Any value other than the 0.25 of a fresh voice shows whether the phase was kept.
    synth->plucks[7].phase = 0.6;
    const float quietest = synth->plucks[7].env.level;
    synth->triggerPluck (84, 0.5f, 0.3f);
    EXPECT_DOUBLE_EQ (synth->plucks[7].phase, 0.6) << "a stolen voice keeps its phase";
    EXPECT_NEAR (synth->plucks[7].increment * synth->sampleRate, radioNoteHz (84), 1e-6);
    // Level times ramp must not jump when the voice changes hands, or the steal would click. The
    // ramp makes up for the new level: from an amplitude of 0.2 to a level of 0.5 it would start
    // at 0.4.
    EXPECT_FLOAT_EQ (synth->plucks[7].env.level * synth->plucks[7].env.ramp, quietest)
        << "the new note starts from the old amplitude";
    EXPECT_DOUBLE_EQ (synth->plucks[0].phase, 0.25) << "a free voice starts at a quarter cycle";
}

TEST (RadioVoices, ABassNoteGlidesWhileTheLastOneSounds)
{
    auto synth = synthFor (0);
    synth->triggerBass (40, 4, 0.5f);
    EXPECT_DOUBLE_EQ (synth->bass.frequency, radioNoteHz (40));
    // The envelope is set by hand because no audio is rendered; 0.2 counts as sounding, and the
    // 0.0005 further down as silent.
    synth->bass.env.env = 0.2f;
    synth->triggerBass (45, 4, 0.5f);
    EXPECT_DOUBLE_EQ (synth->bass.frequency, radioNoteHz (40)) << "audible: the pitch glides";
    EXPECT_DOUBLE_EQ (synth->bass.targetFrequency, radioNoteHz (45));
    synth->bass.env.env = 0.0005f;
    synth->triggerBass (47, 4, 0.5f);
    EXPECT_DOUBLE_EQ (synth->bass.frequency, radioNoteHz (47)) << "inaudible: the pitch jumps";
    // The gate is the note's 4 steps in whole samples, rounded down: 4 * 8703.95 gives 34815.
    EXPECT_EQ (synth->bass.env.gateSamples, (int) std::trunc (synth->baseStep() * 4));
}

TEST (RadioVoices, DrumFiltersStayBelowNyquistAtLowRates)
{
    auto synth = synthFor (5, 8000.0); // chiptune: snare mode 3 at 5000 Hz, hat at 7000 Hz
    EXPECT_EQ (synth->snare.snareMode, 3);
    // Both cutoffs lie above the 4000 Hz Nyquist limit and are held at 0.45 * 8000 = 3600 Hz.
    // Coefficients are compared, so the third argument has to match that of each drum as well.
    RadioFilter capped;
    capped.setCutoff (3600.0, 8000.0, 1.25f);
    EXPECT_FLOAT_EQ (synth->snare.filter.a1, capped.a1);
    capped.setCutoff (3600.0, 8000.0, 1.0f / 0.7f);
    EXPECT_FLOAT_EQ (synth->hat.filter.a1, capped.a1);
}

TEST (RadioDrums, FillsAndGapsAtTheEndOfASection)
{
    struct Case
    {
        int song; // picks the kit
        // Kind, bar in section, bars of the section, next kind: { 2, 7, 8, 3 } is the last of 8
        // bars, since bars count from 0. The next kind matters because it decides between a fill
        // and a gap.
        SectionInfo info;
        int ch;
        bool kick, snare, hat, roll;
    };
    // Last bar of an 8-bar section; kind 2 has kick, 4 has none.
    const Case cases[] = {
        { 0, { 2, 7, 8, 3 }, 12, true, true, false, false },   // kit 0 fill: kick and snare on ch 12
        { 0, { 2, 7, 8, 3 }, 13, false, false, false, false }, // kit 0 rests on ch 13
        { 0, { 2, 7, 8, 3 }, 14, false, true, false, false },
        { 3, { 2, 7, 8, 3 }, 13, false, false, true, true },   // trap: hat and roll on each of ch 12..15
        { 3, { 2, 7, 8, 3 }, 14, false, true, true, true },
        { 0, { 2, 7, 8, 4 }, 14, false, false, false, false }, // a gap before a section without kick
        { 0, { 2, 7, 8, 4 }, 12, false, true, true, false },   // ... after the normal ch 12
        { 1, { 2, 7, 8, 3 }, 14, false, false, false, false }, // kit 3 never fills: its normal ch 14 is a soft hat
        { 0, { 2, 6, 8, 3 }, 12, false, true, true, false },   // not the last bar: the normal pattern
        { 5, { 5, 3, 4, 6 }, 14, false, false, false, false }, // the build holds its snare and hat at its end
        { 5, { 5, 2, 4, 6 }, 14, false, true, true, false },   // ... which play on every step before
        { 5, { 5, 0, 4, 6 }, 2, false, false, true, false },   // its first bar: snare every fourth step
        { 5, { 5, 0, 4, 6 }, 4, true, true, true, false },
    };
    for (const auto& c : cases)
    {
        // With a fresh synth, an envelope that sounds was started by this one step.
        auto synth = synthFor (c.song);
        synth->playDrumStep (c.info, c.ch, 0.5f);
        const auto what = ::testing::Message() << "song " << c.song << " kind " << c.info.kind << " next "
                                               << c.info.nextKind << " bar " << c.info.barInSection << " ch " << c.ch;
        EXPECT_EQ (synth->kick.env.sounding(), c.kick) << what;
        EXPECT_EQ (synth->snare.env.sounding(), c.snare) << what;
        // Song 1 plays a soft hat on this step, so the hat column does not apply to it.
        if (c.song != 1)
            EXPECT_EQ (synth->hat.env.sounding(), c.hat) << what;
        EXPECT_EQ (synth->hat.rollCount > 0, c.roll) << what;
    }
}

TEST (RadioDrums, ARollPlaysTwoMoreHatsAThirdOfAStepApart)
{
    auto synth = synthFor (3, 48000.0);
    synth->pendingSeekSeconds.store (400.0); // past the end: nothing else plays
    synth->applyPending();
    synth->startHatRoll (0.5f);
    // At 140 bpm and 48 kHz a step is 5142.86 samples, so a third of it, rounded down, is 1714.
    const int interval = (int) std::trunc (synth->baseStep() / 3.0);
    EXPECT_EQ (synth->hat.rollInterval, interval);

    std::vector<int> hits;
    juce::AudioBuffer<float> one (2, 1);
    // Three intervals are rendered although two hits are expected, so that a third one, due on the
    // last sample, would be caught.
    for (int sample = 0; sample < interval * 3; ++sample)
    {
        // The level falls between hits, so a rise across a one-sample block marks a new hit and
        // its exact sample.
        const float before = synth->hat.env.level;
        one.clear();
        renderRadioBlock (*synth, one, 1, major, 0);
        if (synth->hat.env.level > before)
            hits.push_back (sample);
    }
    ASSERT_EQ (hits.size(), 2u);
    // The countdown includes the current sample, so the hits fall on samples 1713 and 3427.
    EXPECT_EQ (hits[0], interval - 1);
    EXPECT_EQ (hits[1], 2 * interval - 1);
    EXPECT_EQ (synth->hat.rollCount, 0);
}
