/*
 * Feeds synthetic kicks, tones, bursts and noise to the haptic analyser and checks the events and
 * kick counts that come out. Signals take one of two paths: analyse() calls analyseBlock()
 * directly on sample vectors, while the FIFO tests push samples, let runOneBlock() or the thread
 * take them in blocks, and read the result with latestEvent(). A fake clock makes the event times
 * exact, as they follow from the current time, the backlog, the display latency and the configured
 * offset. The bands are reset, or the analyser prepared, before its first block, and a
 * configuration is handed over before the blocks it should affect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "input/HapticAnalyzer.h"
#include "support/FakeClock.h"
#include "support/Signals.h"
#include "support/WaitUntil.h"

namespace
{
// At this rate a 2 ms block is 96 samples; the literal 96 and the 2.0 ms steps further down depend
// on it.
constexpr double rate = 48000.0;

// A kick drum: a 55 Hz body that falls from 110 Hz, decaying over about 80 ms.
void addKick (signals::Samples& x, double atSeconds, float amplitude, float pan = 0.0f, signals::Samples* right = nullptr)
{
    // The time must not be negative: the loop guards only the end of the buffer, not its start.
    const int start = (int) (atSeconds * rate);
    double phase = 0.0;
    // The tail is cut after 0.3 s, where the envelope has fallen to exp(-3.75), about 2 % of its
    // start, so the cut makes no onset of its own.
    for (int i = 0; start + i < (int) x.size() && i < (int) (0.3 * rate); ++i)
    {
        const double t = i / rate;
        // The phase is summed sample by sample because the pitch moves: 110 Hz at the start, about
        // 75 Hz after 20 ms, then towards 55 Hz. Computing sin(2 pi f(t) t) instead would give a
        // different sweep.
        phase += 2.0 * juce::MathConstants<double>::pi * (55.0 + 55.0 * std::exp (-t / 0.02)) / rate;
        const float v = amplitude * (float) (std::exp (-t / 0.08) * std::sin (phase));
        // Samples are added, so kicks may overlap. With a right channel, pan 0.8 gives the left a
        // gain of 0.2 and the right 1.8; right must be at least as long as x, since only x is
        // checked.
        x[(size_t) (start + i)] += v * (right != nullptr ? (1.0f - pan) : 1.0f);
        if (right != nullptr)
            (*right)[(size_t) (start + i)] += v * (1.0f + pan);
    }
}

// The result of one analyse() call. Events and peaks leave out the blocks before fromBlock, but
// kicks covers the whole run.
struct BlockRun
{
    std::vector<HapticEvent> events;
    int kicks = 0;
    float peakKick = 0.0f, peakSnare = 0.0f, peakHats = 0.0f;
};

// Analyses left/right block by block as the thread does, without the thread.
BlockRun analyse (qsHaptic::Analyzer& a, const signals::Samples& left, const signals::Samples* right = nullptr,
             int fromBlock = 0)
{
    BlockRun run;
    const int n = a.blockSize();
    // The analyser's count runs on between calls, so the difference is taken; this lets one
    // analyser be fed in several pieces.
    const int before = a.getKickCount();
    // Only whole blocks are analysed; a remainder shorter than n at the end is left out.
    for (int i = 0, block = 0; i + n <= (int) left.size(); i += n, ++block)
    {
        // Times start at 1000 ms in each call: sample 9600 at 48 kHz gets 1000 + 200 = 1200 ms.
        const auto e = a.analyseBlock (left.data() + i, right != nullptr ? right->data() + i : nullptr, n, 1000.0 + i / rate * 1000.0);
        // Skipped blocks have already been analysed, so the analyser's state still builds up over
        // them.
        if (block < fromBlock)
            continue;
        run.events.push_back (e);
        run.peakKick = juce::jmax (run.peakKick, e.kick);
        run.peakSnare = juce::jmax (run.peakSnare, e.snare);
        run.peakHats = juce::jmax (run.peakHats, e.hats);
    }
    run.kicks = a.getKickCount() - before;
    return run;
}

// Hands a configuration to the analysis side as the thread would take it.
void configure (qsHaptic::Analyzer& a, const RumbleConfig& c)
{
    // The configuration only waits here until the analysis side takes it. The tests push no
    // samples before this, so the runOneBlock() call below serves the hand-over and not a block of
    // sound.
    a.setSharedConfig (c);
    a.runOneBlock();
}
}

TEST (RumbleAnalyser, KicksAreCountedOnceEachWithTheirHold)
{
    qsHaptic::Analyzer a;
    a.resetAnalyzerBands();

    signals::Samples x ((size_t) (2.5 * rate), 0.0f);
    for (double t : { 0.2, 0.7, 1.2, 1.7 })
        addKick (x, t, 0.6f);
    const auto run = analyse (a, x);
    EXPECT_EQ (run.kicks, 4);
    EXPECT_GT (run.peakKick, 0.3f);
    // The last kick lies 0.8 s before the end, so the count in an event is a running total and not
    // a mark on the block of the hit.
    EXPECT_GT (run.events.back().kickCount, 0);

    // a kick 30 ms after another falls into its hold
    qsHaptic::Analyzer b;
    b.resetAnalyzerBands();
    signals::Samples close ((size_t) (1.0 * rate), 0.0f);
    // The second kick is three times as loud as the first, so its level alone would make it a hit;
    // only the 30 ms distance keeps the count at 1.
    addKick (close, 0.2, 0.3f);
    addKick (close, 0.23, 0.9f);
    EXPECT_EQ (analyse (b, close).kicks, 1);

    // while one 150 ms later is a new kick
    qsHaptic::Analyzer c;
    c.resetAnalyzerBands();
    signals::Samples apart ((size_t) (1.0 * rate), 0.0f);
    // The amplitudes are the same as in the pair above, so the longer gap is the one thing that
    // makes two kicks of it.
    addKick (apart, 0.2, 0.3f);
    addKick (apart, 0.35, 0.9f);
    EXPECT_EQ (analyse (c, apart).kicks, 2);
}

TEST (RumbleAnalyser, SilenceAndASteadyToneGiveNoHits)
{
    qsHaptic::Analyzer a;
    a.resetAnalyzerBands();
    const signals::Samples silence ((size_t) rate, 0.0f);
    const auto quiet = analyse (a, silence);
    EXPECT_EQ (quiet.kicks, 0);
    for (auto& e : quiet.events)
    {
        // The comparison is exact on purpose: silence must give true zeros, not merely small
        // values.
        for (float v : e.layerLevels())
            EXPECT_EQ (v, 0.0f);
        EXPECT_EQ (e.lowLeft + e.lowRight + e.highLeft + e.highRight, 0.0f);
    }

    // after its attack a steady tone makes no onsets in any band
    for (double f : { 45.0, 120.0, 800.0, 3000.0, 9000.0 })
    {
        SCOPED_TRACE (f);
        qsHaptic::Analyzer b;
        b.resetAnalyzerBands();
        const auto tone = signals::sine (f, rate, (int) (2.0 * rate), 0.5f);
        // The switch-on of the tone may count as a hit, so its first 0.3 s are run separately on
        // the same analyser. The cut at sample 14400 is exactly 150 blocks, so no samples are lost
        // and the tone goes on without a jump.
        const auto head = analyse (b, signals::Samples (tone.begin(), tone.begin() + (int) (0.3 * rate)));
        const auto rest = analyse (b, signals::Samples (tone.begin() + (int) (0.3 * rate), tone.end()));
        EXPECT_EQ (rest.kicks, 0);
        // The last event is 1.7 s after the cut, long enough for what the attack set off to have
        // died away.
        EXPECT_LT (rest.events.back().kick, 0.01f);
        EXPECT_LT (rest.events.back().snare, 0.01f);
        EXPECT_LT (rest.events.back().hats, 0.01f);
        (void) head;
    }
}

TEST (RumbleAnalyser, WidthPansAndSwitchedOffLayers)
{
    signals::Samples left ((size_t) rate, 0.0f), right ((size_t) rate, 0.0f);
    addKick (left, 0.2, 0.6f, 0.8f, &right);   // mostly right

    // Takes each side's peak only from blocks where the kick layer is felt, so low-end output
    // without a kick does not count. The two peaks may come from different blocks.
    auto peakSides = [] (const BlockRun& r, float& l, float& rr)
    {
        l = rr = 0.0f;
        for (auto& e : r.events)
            if (e.kick > 0.05f)
            {
                l = juce::jmax (l, e.lowLeft);
                rr = juce::jmax (rr, e.lowRight);
            }
    };

    qsHaptic::Analyzer wide;
    wide.resetAnalyzerBands();
    float l = 0, r = 0;
    peakSides (analyse (wide, left, &right), l, r);
    // The input is 1.8 to 0.2, nine to one; the test asks only for a clear lean to the right, not
    // for the same ratio.
    EXPECT_GT (r, 1.5f * l) << "a kick on the right drives the right side";

    qsHaptic::Analyzer narrow;
    narrow.resetAnalyzerBands();
    RumbleConfig mono;
    // Width 0 pulls each hit to the middle, although the input is as far to the right as in the
    // wide case.
    mono.w = 0.0f;
    configure (narrow, mono);
    const auto monoRun = analyse (narrow, left, &right);
    for (auto& e : monoRun.events)
    {
        EXPECT_EQ (e.kickPan, 0.0f);
        EXPECT_NEAR (e.lowLeft, e.lowRight, 1.0e-6f);
        // In the middle each side gets the sum times the square root of one half, which keeps the
        // total power: kick 0.5 and bass 0.1 give 0.424 on both sides. Snare and hats have no
        // share in the low side.
        EXPECT_NEAR (e.lowLeft, 0.70710678f * (e.kick + e.bass), 1.0e-5f);
    }

    qsHaptic::Analyzer off;
    off.resetAnalyzerBands();
    RumbleConfig noKick;
    // Index 0 is the kick layer. Switching it off silences its output but comes after detection,
    // so the counter still moves.
    noKick.layerOn[0] = false;
    configure (off, noKick);
    const auto offRun = analyse (off, left, &right);
    EXPECT_EQ (offRun.kicks, 1) << "the kick is still detected";
    EXPECT_EQ (offRun.peakKick, 0.0f);
    EXPECT_EQ (off.getSharedConfig().level[0], 1.0f) << "its level is kept";
}

TEST (RumbleAnalyser, MonoInputThroughNullOrTheSamePointer)
{
    signals::Samples x ((size_t) (0.6 * rate), 0.0f);
    addKick (x, 0.1, 0.5f);
    const int n = (int) x.size();

    // Variant 0 passes no right channel, 1 the left pointer twice and 2 a separate buffer with
    // equal content. The last is plain stereo and serves as the reference for the other two.
    auto through = [&] (int variant)
    {
        FakeClock clock;
        qsHaptic::Analyzer a (clock.fn());
        a.resetAnalyzerBands();
        auto copy = x;
        a.pushAnalyzerSamples (x.data(), variant == 0 ? nullptr : variant == 1 ? x.data() : copy.data(), n);
        std::vector<HapticEvent> events;
        // The whole signal is in the FIFO before the first block is taken, so the loop ends when
        // less than one block is left, and the number of events equals the number of blocks.
        while (a.runOneBlock())
            events.push_back (a.latestEvent (clock.now + 100.0));
        return std::make_pair (events.size(), a.getKickCount());
    };

    const auto nullRight = through (0), samePointer = through (1), copied = through (2);
    EXPECT_EQ (nullRight, copied);
    EXPECT_EQ (samePointer, copied);
    // Without this check three runs that all missed the kick would also agree.
    EXPECT_EQ (copied.second, 1);
}

TEST (RumbleAnalyser, RingTimesAndLatestEvent)
{
    FakeClock clock;
    qsHaptic::Analyzer a (clock.fn());
    a.sampleRate = 8000.0;
    a.resetAnalyzerBands();
    // 2 ms at 8 kHz would be 16 samples, so the lower limit applies. At 44.1 kHz it is 88.2, cut
    // to 88.
    EXPECT_EQ (a.blockSize(), 32) << "the block never gets shorter than 32 samples";
    a.sampleRate = 44100.0;
    EXPECT_EQ (a.blockSize(), 88);
    a.sampleRate = rate;
    a.resetAnalyzerBands();
    EXPECT_EQ (a.blockSize(), 96);

    // In this test a time of 0 means that there is no event to feel.
    EXPECT_EQ (a.latestEvent (clock.now).timeMs, 0.0) << "an empty ring";

    const auto tone = signals::sine (60.0, rate, 96, 0.5f);
    a.setDisplayLatencyMs (0.0f);
    a.pushAnalyzerSamples (tone.data(), nullptr, 96);
    ASSERT_TRUE (a.runOneBlock());
    // The stamp is the current time less the backlog, plus the latency. With the clock at T and 96
    // samples waiting, it is T - 2.
    const double first = clock.now - 2.0;   // one block of backlog

    clock.advance (1.0);
    a.setDisplayLatencyMs (30.0f);
    a.pushAnalyzerSamples (tone.data(), nullptr, 96);
    ASSERT_TRUE (a.runOneBlock());
    // The clock is now at T + 1, so this slot is due at T + 29, ahead of the present.
    const double second = clock.now - 2.0 + 30.0;

    EXPECT_DOUBLE_EQ (a.latestEvent (clock.now).timeMs, first) << "the slot 30 ms ahead waits for its time";
    EXPECT_DOUBLE_EQ (a.latestEvent (second).timeMs, second);
    // The two reads bracket the age limit: at 119 ms the event still shows, at 150 ms it is gone.
    // The first event is older still, so it cannot step in.
    EXPECT_EQ (a.latestEvent (second + 150.0).timeMs, 0.0) << "150 ms old is no longer felt";
    EXPECT_DOUBLE_EQ (a.latestEvent (second + 119.0).timeMs, second);

    // timing offset and a negative latency
    RumbleConfig late;
    late.off = 40.0f;
    // No configure() is needed here, as the next runOneBlock() takes the configuration before it
    // stamps its block.
    a.setSharedConfig (late);
    a.setDisplayLatencyMs (-10.0f);
    EXPECT_EQ (a.getDisplayLatencyMs(), 0.0f);
    clock.advance (1.0);
    a.pushAnalyzerSamples (tone.data(), nullptr, 96);
    ASSERT_TRUE (a.runOneBlock());
    // 40 ms offset less 2 ms backlog is 38. Had the latency of -10 been kept, the stamp would be
    // 28 ms ahead.
    EXPECT_DOUBLE_EQ (a.latestEvent (clock.now + 38.0).timeMs, clock.now + 38.0);

    // suppressed or off: silent slots whose time and kick count still move
    a.setSuppressed (true);
    clock.advance (1.0);
    a.pushAnalyzerSamples (tone.data(), nullptr, 96);
    ASSERT_TRUE (a.runOneBlock());
    const auto quiet = a.latestEvent (clock.now + 100.0);
    EXPECT_DOUBLE_EQ (quiet.timeMs, clock.now + 38.0);
    // The same tone still goes in, so the zeros come from the suppression and not from a silent
    // input.
    EXPECT_EQ (quiet.bass + quiet.lowLeft + quiet.lowRight, 0.0f);
    EXPECT_EQ (quiet.kickCount, a.getKickCount());
}

TEST (RumbleAnalyser, ThreadDrainsTheFifoAndDropsWhatDoesNotFit)
{
    qsHaptic::Analyzer a;
    a.resetAnalyzerBands();
    const auto noise = signals::noise (qsHaptic::Analyzer::fifoSize + 1000, 0.1f);
    // The thread is not running yet, so nothing is drained meanwhile and the loss is exact:
    // fifoSize + 1000 less fifoSize - 1 is 1001. A left and right pair counts as one sample.
    a.pushAnalyzerSamples (noise.data(), noise.data(), (int) noise.size());
    EXPECT_EQ (a.samplesDropped.load(), 1001) << "the FIFO holds one sample less than its size";

    a.startThread();
    // Less than a block may stay behind in the FIFO, so the target is one block short of full. The
    // outcome of the wait is checked by the comparison after the stop, when the counter can no
    // longer move.
    testenv::waitUntil ([&] { return a.samplesAnalysed.load() >= qsHaptic::Analyzer::fifoSize - 1 - 96; });
    a.stopThread (1000);
    EXPECT_GE (a.samplesAnalysed.load(), qsHaptic::Analyzer::fifoSize - 1 - 96);
    EXPECT_EQ (a.samplesAnalysed.load() % 96, 0);
}

// A clock handed over later stamps the events and is the one they are read by; a running thread goes on with it.
TEST (RumbleAnalyser, AClockSetLaterStampsAndReadsTheEvents)
{
    qsHaptic::Analyzer a;
    a.prepare (rate);
    a.setDisplayLatencyMs (0.0f);
    FakeClock clock;
    clock.now.store (5.0e9);   // far from the platform's clock, whose events it would never show
    a.setClock (clock.fn());
    EXPECT_FALSE (a.isThreadRunning()) << "nobody wants the analysis yet";

    const auto tone = signals::sine (60.0, rate, 96, 0.5f);
    a.pushAnalyzerSamples (tone.data(), nullptr, 96);
    ASSERT_TRUE (a.runOneBlock());
    EXPECT_DOUBLE_EQ (a.latestEvent().timeMs, clock.now - 2.0);
    // The event was stamped 2 ms before the old time, so it is 152 ms old now.
    clock.advance (150.0);
    EXPECT_EQ (a.latestEvent().timeMs, 0.0) << "150 ms later it is no longer felt";

    a.setAnalysisWanted (true);
    FakeClock later;
    later.now.store (7.0e9);
    // The clock is exchanged while the thread runs, and the thread must be running again when the
    // call returns.
    a.setClock (later.fn());
    EXPECT_TRUE (a.isThreadRunning());
    a.pushAnalyzerSamples (tone.data(), nullptr, 96);
    // This clock stands still, so polling for an exact time is sound whichever moment the thread
    // takes the block.
    EXPECT_TRUE (testenv::waitUntil ([&] { return a.latestEvent().timeMs == later.now - 2.0; }))
        << "the thread stamps by the new clock";
    // The thread must stop before the end of the scope: the clocks are declared after the analyser
    // and destroyed before it, and the thread would read one that is gone.
    a.release();
}

// The thread runs only while the analysis is wanted and the processor is prepared; a release stops it until the
// next preparation, and a preparation keeps it stopped when nobody wants it.
TEST (RumbleAnalyser, ThreadRunsOnlyWhileWantedAndPrepared)
{
    qsHaptic::Analyzer a;
    enum Step { want, unwant, prepare, release };
    // The rows run in order on a single analyser, each starting from the state the row before
    // left, so moving a row changes what the later ones test.
    const struct { Step step; bool running; const char* what; } steps[] {
        { want, false, "wanted before any preparation" },
        { prepare, true, "prepared while wanted" },
        { unwant, false, "no longer wanted" },
        { prepare, false, "prepared again while not wanted" },
        { want, true, "wanted while prepared" },
        { want, true, "wanted twice" },
        { release, false, "released" },
        { want, false, "wanted while released" },
        { prepare, true, "prepared after the release" },
    };
    for (const auto& s : steps)
    {
        switch (s.step)
        {
            case want: a.setAnalysisWanted (true); break;
            case unwant: a.setAnalysisWanted (false); break;
            case prepare: a.prepare (rate); break;
            case release: a.release(); break;
        }
        // The state is read straight after the call without waiting, so starting and stopping must
        // be complete on return.
        EXPECT_EQ (a.isThreadRunning(), s.running) << s.what;
    }
}

namespace
{
// A burst of sines that decays with the given time constant.
void addBurst (signals::Samples& x, double atSeconds, std::initializer_list<double> frequencies, float amplitude, double decay)
{
    const int start = (int) (atSeconds * rate);
    // After six time constants the envelope is at about 0.25 %; for a decay of 0.04 s that is 0.24
    // s.
    for (int i = 0; start + i < (int) x.size() && i < (int) (6 * decay * rate); ++i)
    {
        const double t = i / rate;
        double v = 0.0;
        for (double f : frequencies)
            v += std::sin (2.0 * juce::MathConstants<double>::pi * f * t);
        // Dividing by the number of sines keeps the peak within the amplitude however many are
        // mixed.
        x[(size_t) (start + i)] += amplitude * (float) (std::exp (-t / decay) * v / (double) frequencies.size());
    }
}

// Gives the start of the first block in which the chosen layer exceeds the threshold, or -1 if
// none does. The index maps to a time only when the run was made with fromBlock 0.
double firstTimeAbove (const BlockRun& run, float HapticEvent::*field, float threshold)
{
    for (size_t i = 0; i < run.events.size(); ++i)
        if (run.events[i].*field > threshold)
            return (double) i * 2.0;   // ms: one event per 2 ms block
    return -1.0;
}
}

TEST (RumbleAnalyser, SnaresAndHatsAreDecided30MsAfterTheirHit)
{
    struct Row { const char* name; std::initializer_list<double> frequencies; float HapticEvent::*field; float HapticEvent::*other; };
    const Row rows[] {
        { "snare", { 900.0, 1700.0, 3100.0 }, &HapticEvent::snare, &HapticEvent::kick },
        { "hat", { 9000.0, 12500.0 }, &HapticEvent::hats, &HapticEvent::kick },
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        qsHaptic::Analyzer a;
        a.resetAnalyzerBands();
        signals::Samples x ((size_t) (0.8 * rate), 0.0f);
        // 0.4 s is sample 19200, the first of block 200, so the delay can be counted in whole
        // blocks.
        addBurst (x, 0.4, row.frequencies, 0.6f, 0.04);
        const auto run = analyse (a, x);

        const double felt = firstTimeAbove (run, row.field, 0.01f);
        ASSERT_GE (felt, 0.0);
        // 30 ms are 15 blocks. With the hit's own block counted these are 200 to 214, and block
        // 214 starts at 428 ms, hence 28 and not 30.
        EXPECT_GE (felt - 400.0, 28.0) << "the candidate's own block counts towards its 30 ms";
        EXPECT_LE (felt - 400.0, 38.0);
        EXPECT_EQ (run.kicks, 0);
        EXPECT_EQ (firstTimeAbove (run, row.other, 0.01f), -1.0);
    }
}

TEST (RumbleAnalyser, AutoGainBringsQuietAndLoudMixesTogether)
{
    std::vector<double> times;
    for (double t = 0.2; t < 6.0; t += 0.5)
        times.push_back (t);

    // Plays twelve kicks, from 0.2 s to 5.7 s, and returns the kick peak from block 2000 on. The
    // kicks from 4.2 s count; the earlier ones only let the gain settle.
    auto lastKickPeak = [&times] (float amplitude, bool autoGain)
    {
        qsHaptic::Analyzer a;
        a.resetAnalyzerBands();
        RumbleConfig c;
        c.ag = autoGain;
        configure (a, c);
        signals::Samples x ((size_t) (6.0 * rate), 0.0f);
        for (double t : times)
            addKick (x, t, amplitude);
        x.resize ((size_t) (6.0 * rate));
        // the last two seconds, after the loudness has settled
        return analyse (a, x, nullptr, (int) (4.0 * rate / 96)).peakKick;
    };

    // The inputs differ by a factor of 12; with auto gain the results may differ by less than 1.5.
    const float quiet = lastKickPeak (0.05f, true), loud = lastKickPeak (0.6f, true);
    // This also guards the division below.
    ASSERT_GT (quiet, 0.0f);
    EXPECT_LT (loud / quiet, 1.5f);
    const float quietFixed = lastKickPeak (0.05f, false), loudFixed = lastKickPeak (0.6f, false);
    // At fixed gain the quiet kicks may give no output at all. The floor then avoids a division by
    // zero and makes the ratio huge, which still passes.
    EXPECT_GT (loudFixed / juce::jmax (quietFixed, 1.0e-6f), loud / quiet) << "without auto gain the difference stays";
}
