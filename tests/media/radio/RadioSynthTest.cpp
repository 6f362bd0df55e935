/*
 * Checks the song table and the rendered output of RadioSynth: the step clock, song changes and
 * seeks with their fades, block size independence, loudness and the mono mix. Most tests post a
 * song and a start time with startSong, render with renderRadioBlock and then compare samples or
 * read the synth's state. A request takes effect at the start of a block, and only once the fade
 * has reached 0, so a fresh synth obeys at once while a playing one needs some blocks first. The
 * last test runs the synth inside the processor and compares it with the same song rendered alone.
 */
#include <gtest/gtest.h>

#include "engine/MediaTestSupport.h"
#include "engine/ParameterIds.h"
#include "media/radio/RadioSynth.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
const std::vector<int> minor { 0, 2, 3, 5, 7, 8, 10 };

// Leaves the song and the start time as pending requests, so nothing has moved until the first
// block is rendered. prepare has to come before that block.
std::unique_ptr<RadioSynth> startSong (int song, double rate, double startSeconds = 0.0, int maxBlock = 512)
{
    auto synth = std::make_unique<RadioSynth>();
    synth->prepare (rate, maxBlock);
    synth->pendingSong.store (song);
    synth->pendingSeekSeconds.store (startSeconds);
    return synth;
}

/** Renders into a buffer of the given channel count, block by block, as the processor does. */
juce::AudioBuffer<float> render (RadioSynth& synth, int samples, int blockSize, int channels = 2, int root = 3,
                                 const std::vector<int>& scale = minor)
{
    juce::AudioBuffer<float> result (channels, samples);
    juce::AudioBuffer<float> block (channels, blockSize);
    for (int done = 0; done < samples; done += blockSize)
    {
        // The last block may be shorter than blockSize, so any total length can be rendered with
        // any block size.
        const int n = std::min (blockSize, samples - done);
        block.clear();
        renderRadioBlock (synth, block, n, scale, root);
        for (int ch = 0; ch < channels; ++ch)
            result.copyFrom (ch, done, block, ch, 0, n);
    }
    return result;
}

// Bit-exact on purpose: memcmp tells 0.0 from -0.0 and accepts no rounding difference. The shapes
// are compared first, because memcmp would otherwise read past the shorter buffer.
bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        if (std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;
    return true;
}

double rms (const juce::AudioBuffer<float>& buffer, int channel, int start, int count)
{
    double sum = 0.0;
    for (int i = start; i < start + count; ++i)
        sum += (double) buffer.getSample (channel, i) * buffer.getSample (channel, i);
    // An empty range gives 0 instead of dividing by zero.
    return std::sqrt (sum / std::max (1, count));
}

/** Start time in seconds of section index s of a song. */
double sectionStartSeconds (int song, int s)
{
    const auto& row = songTable[song];
    int bars = 0;
    for (int i = 0; i < s; ++i)
        bars += row.sections[i].bars;
    // Four beats to a bar: section 2 of song 0 starts after 4 + 8 = 12 bars, at 12 * 240 / 76 =
    // 37.89 s.
    return bars * 4.0 * 60.0 / row.tempo;
}

int sectionCount (int song)
{
    int n = 0;
    // A row ends at its first section of kind 0. The bound of 12 is tested first, so a row without
    // such an entry is not read past its end.
    while (n < 12 && songTable[song].sections[n].kind != 0)
        ++n;
    return n;
}
} // namespace

TEST (RadioSongTable, RowsHoldTheirShape)
{
    EXPECT_STREQ (songTable[0].title, "SAVE ROOM");
    EXPECT_STREQ (songTable[0].style, "lo-fi / 76 bpm");
    EXPECT_STREQ (songTable[36].title, "SIGNAL LOST");
    EXPECT_STREQ (songTable[55].title, "AFTER HOURS ARCADE");
    EXPECT_STREQ (songTable[55].style, "cloud trap / 140 bpm");

    int longest = 0;
    for (int song = 0; song < radioSongCount; ++song)
    {
        const auto& row = songTable[song];
        const int sections = sectionCount (song);
        // The tempo is stored twice, as a number and inside the style text, so a change to one has
        // to be made in the other too.
        EXPECT_TRUE (juce::String (row.style).endsWith (" / " + juce::String ((int) row.tempo) + " bpm"))
            << "song " << song << ": " << row.style;
        EXPECT_GE (sections, 7) << "song " << song;
        EXPECT_LE (sections, 10) << "song " << song;
        EXPECT_EQ (row.sections[0].kind, 1) << "song " << song;
        EXPECT_EQ (row.sections[sections - 1].kind, 8) << "song " << song;
        EXPECT_EQ (row.sections[sections - 1].bars, 4) << "song " << song;
        for (int s = 0; s < sections; ++s)
            EXPECT_TRUE (row.sections[s].bars % 4 == 0 && row.sections[s].bars >= 4 && row.sections[s].bars <= 20)
                << "song " << song << " section " << s;
        // Chords are zero-based degrees of a seven-note scale, hence 0 to 6.
        for (int slot = 0; slot < 8; ++slot)
            EXPECT_TRUE (row.chordsA[slot] >= 0 && row.chordsA[slot] <= 6 && row.chordsB[slot] >= 0
                         && row.chordsB[slot] <= 6)
                << "song " << song;
        EXPECT_GE (songLengthSeconds (song), 172.6) << "song " << song;
        EXPECT_LE (songLengthSeconds (song), 183.7) << "song " << song;
        // A strict comparison, so the first of several equally long songs would be kept.
        if (songLengthSeconds (song) > songLengthSeconds (longest))
            longest = song;
    }
    EXPECT_EQ (longest, 36);
    EXPECT_NEAR (songLengthSeconds (36), 183.62, 0.005);
}

TEST (RadioSongTable, SongClockAndLengthOfSaveRoom)
{
    // 56 bars of 4 beats at 76 bpm last 176.84 s, and 2 s are added for the tail.
    EXPECT_NEAR (songLengthSeconds (0), 56 * 4 * 60.0 / 76.0 + 2.0, 1e-9);
    EXPECT_NEAR (songLengthSeconds (0), 178.84, 0.005);
    // Indexes outside the table are clamped to the first or last song, so a caller may pass any
    // int.
    EXPECT_EQ (songLengthSeconds (-1), songLengthSeconds (0));
    EXPECT_EQ (songLengthSeconds (56), songLengthSeconds (55));
    EXPECT_EQ (songLengthSeconds (1 << 30), songLengthSeconds (55));

    auto synth = startSong (0, 44100.0);
    // A base step is a sixteenth: 44100 * 60 / 76 / 4 samples. Swing makes even steps 1.12 times
    // as long and odd ones 0.88 times, so a pair still lasts exactly two base steps and the tempo
    // holds.
    EXPECT_NEAR (synth->baseStep(), 8703.95, 0.005);
    EXPECT_NEAR (synth->stepLengthOf (0), 9748.42, 0.005);
    EXPECT_NEAR (synth->stepLengthOf (1), 7659.47, 0.005);

    // The steps start on the samples that the swung lengths give: 0, ceil (9748.42), then 7659.47 later.
    std::vector<int> stepStarts;
    juce::AudioBuffer<float> one (2, 1);
    // Blocks of one sample show the exact sample on which stepIndex moves.
    for (int sample = 0; sample < 20000; ++sample)
    {
        const int before = synth->stepIndex;
        one.clear();
        renderRadioBlock (*synth, one, 1, minor, 0);
        if (synth->stepIndex != before)
            stepStarts.push_back (sample);
    }
    ASSERT_EQ (stepStarts.size(), 3u);
    EXPECT_EQ (stepStarts[0], 0);
    EXPECT_EQ (stepStarts[1], 9749);
    // The fraction is carried on: 9748.42 + 7659.47 = 17407.89, so the third step starts on 17408.
    // Rounding each step by itself would give 9749 + 7660 = 17409 and drift further with every
    // step.
    EXPECT_EQ (stepStarts[2], 17408);
}

TEST (RadioSynthState, SongIndexIsClampedWhereverItIsUsed)
{
    struct Case
    {
        int requested, played;
    };
    for (const auto& c : { Case { -4, 0 }, Case { 0, 0 }, Case { 55, 55 }, Case { 56, 55 }, Case { 9999, 55 } })
    {
        // The request is clamped when it is applied, which needs one rendered block.
        auto synth = startSong (c.requested, 48000.0);
        juce::AudioBuffer<float> block (2, 64);
        block.clear();
        renderRadioBlock (*synth, block, 64, minor, 0);
        EXPECT_EQ (synth->songIndex.load(), c.played) << "requested " << c.requested;
        EXPECT_EQ (synth->getTempo(), (double) songTable[c.played].tempo);

        synth->songIndex.store (c.requested); // even a raw store reads the table inside its bounds
        EXPECT_EQ (synth->getTempo(), (double) songTable[c.played].tempo);
        EXPECT_EQ (&synth->song(), &songTable[c.played]);
    }
}

TEST (RadioSynthState, SongChangesFadeOutThenInOverTwelveMilliseconds)
{
    auto synth = startSong (2, 44100.0);
    const auto first = render (*synth, 44100, 441); // one second of LOBBY 2003
    // The synth has to be fully faded in first; at a fade of 0 the change below would apply at
    // once.
    EXPECT_FLOAT_EQ (synth->fadeLevel, 1.0f);

    synth->pendingSong.store (7);
    synth->pendingSeekSeconds.store (0.0);
    juce::AudioBuffer<float> block (2, 1024);
    block.clear();
    // One block of 1024 samples is longer than the fade of 12 ms, so the fade ends inside it, yet
    // the new song still has to wait for the next block.
    renderRadioBlock (*synth, block, 1024, minor, 0);
    EXPECT_EQ (synth->songIndex.load(), 2) << "the change waits for the fade";
    EXPECT_EQ (synth->fadeLevel, 0.0f);
    // 44100 * 0.012 = 529.2, so the fade takes 530 samples. The loop starts at 531, leaving one
    // sample of room for rounding in the fade's running sum.
    const int fadeSamples = (int) std::ceil (44100 * 0.012);
    for (int i = fadeSamples + 1; i < 1024; ++i)
        ASSERT_EQ (synth->blockGain[(size_t) i], 0.0f) << "silent after the fade, sample " << i;
    EXPECT_GT (synth->blockGain[(size_t) fadeSamples / 2], 0.0f);

    block.clear();
    renderRadioBlock (*synth, block, 1024, minor, 0);
    EXPECT_EQ (synth->songIndex.load(), 7) << "applied at the next block";
    // Exactly one block: the new song starts on the first sample of the block that applies it.
    EXPECT_EQ (synth->samplePosition, 1024);
    EXPECT_NEAR (synth->fadeLevel, 1.0f, 1e-6f) << "faded in again within the block";
    // Sample 10 is the eleventh step of the fade, so the gain is 11 / 529.2 = 0.0208 times the
    // song's output gain.
    EXPECT_NEAR (synth->blockGain[10], 11.0f / (44100 * 0.012f) * songTable[7].outputGain, 1e-4f);

    // With the fade at 0 a request applies at once.
    auto fresh = startSong (2, 44100.0);
    fresh->requestSeek (12.5);
    // -1 means that no song request is waiting; it has been consumed without rendering a block.
    EXPECT_EQ (fresh->pendingSong.load(), -1);
    EXPECT_EQ (fresh->samplePosition, (juce::int64) (44100 * 12.5));
}

TEST (RadioSynthState, ASeekToZeroEqualsAChangeToTheSameSong)
{
    auto bySeek = startSong (9, 48000.0);
    auto byChange = startSong (9, 48000.0);
    // Both synths play the same 3 s first, so each carries the same voices, reverb tail and fade
    // level into its restart.
    const auto a0 = render (*bySeek, 48000 * 3, 480);
    const auto b0 = render (*byChange, 48000 * 3, 480);
    ASSERT_TRUE (sameSamples (a0, b0));

    bySeek->requestSeek (0.0);
    // The request is still waiting for the fade, but the position already reports the target, so a
    // display does not jump back to the old place.
    EXPECT_EQ (bySeek->getPositionSeconds(), 0.0) << "the pending seek is the position";
    byChange->pendingSong.store (9);
    byChange->pendingSeekSeconds.store (0.0);
    const auto a = render (*bySeek, 48000 * 2, 480);
    const auto b = render (*byChange, 48000 * 2, 480);
    EXPECT_TRUE (sameSamples (a, b));
    EXPECT_EQ (bySeek->samplePosition, byChange->samplePosition);
    // At 48 kHz the fade lasts 576 samples, so two blocks of 480 pass before the restart and the
    // new position stays below the 2 s rendered.
    EXPECT_LT (bySeek->samplePosition, 48000 * 2) << "the song restarted";
}

TEST (RadioSynthState, ASeekLandsOnItsStepAndSection)
{
    auto synth = startSong (0, 44100.0, 30.0);
    juce::AudioBuffer<float> block (2, 1);
    block.clear();
    renderRadioBlock (*synth, block, 1, minor, 0);
    // 30 s at 76 bpm span 152 base steps. Swing does not matter here, because each pair of steps
    // still adds up to two base steps.
    const int step = (int) std::trunc (44100.0 * 30.0 / synth->baseStep());
    EXPECT_EQ (synth->stepIndex, step + 1) << "the step at the seek time plays on the first sample";
    // The seek sets the position to 30 s, and the one rendered sample moves it on by one.
    EXPECT_EQ (synth->samplePosition, (juce::int64) (44100 * 30) + 1);
    EXPECT_NEAR (synth->getPositionSeconds(), 30.0, 0.001);
    EXPECT_EQ (synth->sectionAtBar (step / 16).kind, 2) << "9.5 bars in";

    // Past the end: silence, the pad filter at half the song's cutoff.
    auto past = startSong (0, 44100.0, 400.0);
    // The song is 178.84 s long, so 400 s lies far behind its last bar.
    const auto quiet = render (*past, 44100, 512);
    EXPECT_EQ (past->gate, 0.0f);
    EXPECT_FLOAT_EQ (past->cutoffTarget, songTable[0].cutoffHz * 0.5f);
    EXPECT_EQ (quiet.getMagnitude (0, quiet.getNumSamples()), 0.0f);

    // Outside numbers stay harmless.
    for (const double odd : { -5.0, std::nan (""), 1.0e300, std::numeric_limits<double>::infinity() })
    {
        // Converting NaN, infinity or 1e300 to an integer is undefined in C++, so a seek time has
        // to be limited before it becomes a sample position. The checks ask for a position of at
        // least 0 and samples below full scale.
        auto synthOdd = startSong (0, 44100.0);
        synthOdd->requestSeek (odd);
        const auto out = render (*synthOdd, 4096, 512);
        EXPECT_LT (out.getMagnitude (0, 4096), 1.0f) << odd;
        EXPECT_GE (synthOdd->samplePosition, 0) << odd;
    }
}

TEST (RadioSynthOutput, EverySongStaysInRangeAndRendersAlikeAtEveryBlockSize)
{
    // A fresh synth started at the same place gives the same samples whatever the block size (and on every run);
    // the samples stay finite and below full scale. Each song starts half a second before a busy section.
    for (const double rate : { 44100.0, 48000.0, 96000.0 })
        for (int song = 0; song < radioSongCount; ++song)
        {
            // Skips the opening section and looks for the first one of kind 3 or 7; without one,
            // the search stops at the closing section.
            int busy = 1;
            while (busy < sectionCount (song) - 1 && songTable[song].sections[busy].kind != 3
                   && songTable[song].sections[busy].kind != 7)
                ++busy;
            const double start = sectionStartSeconds (song, busy) - 0.5;
            // 1.2 s from half a second before the section cover its start and 0.7 s of it.
            const int samples = (int) (rate * 1.2);

            juce::AudioBuffer<float> reference;
            // 4096 has to come first, since it provides the reference for the other sizes. It is
            // also larger than the 512 samples that startSong prepares for, so a long block must
            // give the same result as many short ones.
            for (const int blockSize : { 4096, 1, 64, 480 })
            {
                auto synth = startSong (song, rate, start);
                const auto out = render (*synth, samples, blockSize);
                if (blockSize == 4096)
                {
                    reference = out;
                    float peak = 0.0f;
                    for (int ch = 0; ch < 2; ++ch)
                        for (int i = 0; i < samples; ++i)
                        {
                            const float y = out.getSample (ch, i);
                            ASSERT_TRUE (std::isfinite (y)) << "song " << song << " at " << rate;
                            peak = std::max (peak, std::abs (y));
                        }
                    EXPECT_LT (peak, 1.0f) << "song " << song << " at " << rate;
                    // The second half runs from 0.6 s to 1.2 s and so lies wholly inside the busy
                    // section.
                    EXPECT_GT (rms (out, 0, samples / 2, samples / 2), 0.01) << "song " << song << " plays";
                }
                else
                {
                    EXPECT_TRUE (sameSamples (out, reference))
                        << "song " << song << " at " << rate << " in blocks of " << blockSize;
                }
            }
        }
}

TEST (RadioSynthOutput, EverySectionOfEverySongSounds)
{
    for (int song = 0; song < radioSongCount; ++song)
        for (int s = 0; s < sectionCount (song); ++s)
        {
            // The extra 10 ms keep rounding from placing the seek on the last step of the section
            // before.
            auto synth = startSong (song, 48000.0, sectionStartSeconds (song, s) + 0.01);
            // song % 12 spreads the songs over all twelve roots without a further loop.
            const auto out = render (*synth, 48000, 480, 2, song % 12);
            EXPECT_LT (out.getMagnitude (0, out.getNumSamples()), 1.0f) << "song " << song << " section " << s;
            // Measured over the last half second, after the fade-in and slow attacks have had time
            // to rise.
            EXPECT_GT (rms (out, 1, 24000, 24000), 0.005) << "song " << song << " section " << s;
        }
}

TEST (RadioSynthOutput, AOneChannelBufferGetsBothDrySidesAndTheLeftReturn)
{
    // Where the limiter is idle the output stage is linear, so the mono render is the stereo sum when the reverb
    // is silent, and differs from it by the left return alone when it is not.
    auto renderWith = [] (int channels, float wet)
    {
        auto synth = startSong (1, 44100.0, 20.0);
        // The level is set before the first block. The reverb still smooths the change, which is
        // why the comparison below starts at sample 1000, about 23 ms in.
        auto parameters = synth->reverb.getParameters();
        parameters.wetLevel = wet;
        synth->reverb.setParameters (parameters);
        return render (*synth, 44100, 512, channels);
    };
    const auto stereoDry = renderWith (2, 0.0f), monoDry = renderWith (1, 0.0f);
    const auto stereoWet = renderWith (2, 0.4f), monoWet = renderWith (1, 0.4f);
    ASSERT_EQ (monoDry.getNumChannels(), 1);
    ASSERT_GT (rms (stereoDry, 0, 0, 44100), 0.01);

    int checked = 0;
    for (int i = 1000; i < 44100; ++i) // after the reverb's own 10 ms parameter smoothing
    {
        const float l = stereoDry.getSample (0, i), r = stereoDry.getSample (1, i);
        // Above this level the limiter may act and the sums no longer hold, so such samples are
        // skipped.
        if (std::abs (monoWet.getSample (0, i)) > 0.65f || std::abs (l + r) > 0.65f)
            continue;
        ++checked;
        ASSERT_NEAR (monoDry.getSample (0, i), l + r, 1e-4f) << "sample " << i;
        // Stereo wet minus stereo dry leaves the reverb's left return alone; the mono render must
        // gain exactly this much from the reverb.
        const float leftReturn = stereoWet.getSample (0, i) - l;
        ASSERT_NEAR (monoWet.getSample (0, i) - monoDry.getSample (0, i), leftReturn, 1e-4f) << "sample " << i;
    }
    // Of 43100 samples more than 40000 must have been compared, so the test cannot pass by
    // skipping nearly everything.
    EXPECT_GT (checked, 40000);
    EXPECT_GT (rms (stereoWet, 0, 0, 44100), rms (stereoDry, 0, 0, 44100) * 1.01) << "the reverb is heard";
}

TEST (RadioSynthOutput, SameSongSameNotesInAnyKeyOnlyThePitchMoves)
{
    // Changing the root leaves the rhythm alone: the envelopes of the drums and voices start on the same steps.
    auto inC = startSong (4, 48000.0, 15.0);
    auto inA = startSong (4, 48000.0, 15.0);
    // One buffer serves both synths, as the audio is thrown away and only their states are
    // compared.
    juce::AudioBuffer<float> block (2, 480);
    // 300 blocks of 480 samples are 3 s of the song.
    for (int b = 0; b < 300; ++b)
    {
        block.clear();
        renderRadioBlock (*inC, block, 480, minor, 0);
        block.clear();
        renderRadioBlock (*inA, block, 480, minor, 9);
        ASSERT_EQ (inC->stepIndex, inA->stepIndex);
        // Exact equality is right here: both synths run the same arithmetic, and the root must not
        // enter into the drums.
        ASSERT_EQ (inC->kick.env.level, inA->kick.env.level) << "block " << b;
        ASSERT_EQ (inC->bass.env.state, inA->bass.env.state) << "block " << b;
        ASSERT_EQ (inC->lead.env.state, inA->lead.env.state) << "block " << b;
        // A pad note of 0 means that no chord has been voiced yet. Otherwise the roots differ by 9
        // semitones, which no octave shift can cancel, so each voice must hold another note.
        for (int i = 0; i < 4; ++i)
            if (inC->padNotes[i] > 0)
                ASSERT_NE (inC->padNotes[i], inA->padNotes[i]);
    }
}

TEST (RadioThroughTheProcessor, TheChosenSongPlaysAndDrivesTheBeatClock)
{
    mediatest::PreparedProcessor fixture { 48000.0, 480 };
    auto& processor = fixture.processor;
    processor.setParameterValue (qsParamId::fxAll, 0.0f); // the chain hands the music on unchanged
    processor.selectSong (3);
    const auto out = fixture.process (48000 * 3);

    EXPECT_EQ (processor.radio.songIndex.load(), 3);
    EXPECT_EQ (processor.beatSource.load(), 2) << "no host transport: the song is the clock";
    EXPECT_EQ (processor.beatTempo.load(), 140.0);
    // Beats follow from the song position: 3 s at 140 bpm are 7 beats.
    EXPECT_NEAR (processor.beatPosition.load(), processor.radio.getPositionSeconds() * 140.0 / 60.0, 1e-9);
    // The tolerance leaves room for one block, which is 10 ms here.
    EXPECT_NEAR (processor.radio.getPositionSeconds(), 3.0, 0.011);

    // The same song rendered on its own, at the processor's music volume, has the same loudness.
    auto alone = startSong (3, 48000.0);
    // The song has to be rendered in the processor's own key and scale, or the two would play
    // different notes; the root is limited to 0..11 first.
    const auto direct = render (*alone, 48000 * 3, 480, 2, juce::jlimit (0, 11, processor.rootNote.load()),
                                scaleIntervalsOf (processor.scaleIndex.load()));
    double sum = 0.0;
    // The first second is left out on both sides, so that start-up differences do not count.
    for (int i = 48000; i < 48000 * 3; ++i)
        sum += (double) out[0][(size_t) i] * out[0][(size_t) i];
    const double processed = std::sqrt (sum / (48000 * 2));
    const double expected = rms (direct, 0, 48000, 48000 * 2) * processor.musicVolume.load();
    // Rules out a match between two silent signals and keeps the division below meaningful.
    EXPECT_GT (expected, 0.01);
    EXPECT_NEAR (processed / expected, 1.0, 0.05);
}
