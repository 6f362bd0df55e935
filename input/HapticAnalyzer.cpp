/*
 * Audio queued by the caller of pushAnalyzerSamples is taken out in short blocks, split into five
 * frequency bands and searched for sudden level jumps, which drive decaying kick, snare and hat
 * envelopes beside slower bass and mid levels. Each block ends as one time-stamped event in a
 * ring, where latestEvent picks the one due now. The FIFO has one writer and one reader, and the
 * ring has one writer, so filter and layer state needs no lock while the thread is its only user.
 * Whatever changes that state from outside first stops the thread, and threadStartLock keeps such
 * changes apart.
 */
#include "input/HapticAnalyzer.h"

#include <cmath>
#include <cstring>

namespace qsHaptic
{
namespace
{
// Neighbouring entries are the lower and upper corner of one band in Hz, so band 1 covers 60 to
// 250. analyseBlock relies on the order: 0 and 1 are the low end, 2 and 3 the mids, 4 the hats.
constexpr double bandEdges[6] { 20.0, 60.0, 250.0, 2000.0, 6000.0, 18000.0 };
constexpr float pi = 3.14159265358979f;

// The small offset keeps the logarithm finite: silence gives -140 dB.
inline float toDb (float x) noexcept { return 20.0f * std::log10 (x + 1.0e-7f); }
inline float clamp01 (float x) noexcept { return juce::jlimit (0.0f, 1.0f, x); }

// Exponents below 1 lift weak levels and leave 0 and 1 where they are: 0.25 becomes about 0.47 for
// c = 1 and 0.59 for c = 2. Callers clamp x first, since a negative base would give NaN.
inline float curveOf (int c, float x) noexcept
{
    if (c == 1) return std::pow (x, 0.55f);
    if (c == 2) return std::pow (x, 0.38f);
    return x;
}
}

Analyzer::Analyzer() : Analyzer (ClockMs {}) {}

Analyzer::Analyzer (ClockMs clockToUse) : juce::Thread ("GLIMMERKNOLL rumble analysis"), clock (std::move (clockToUse))
{
    designBands();
}

// The thread uses the members, so it has to end before they are destroyed.
Analyzer::~Analyzer()
{
    signalThreadShouldExit();
    notify();
    stopThread (1000);
}

//==============================================================================
void Analyzer::pushAnalyzerSamples (const float* left, const float* right, int n) noexcept
{
    if (left == nullptr || n <= 0)
        return;
    if (right == nullptr)
        right = left;

    int start1, size1, start2, size2;
    // The free space may wrap round the end of the buffers, hence two ranges: 100 samples at
    // position 32700 go 68 to the end and 32 to the start.
    fifo.prepareToWrite (n, start1, size1, start2, size2);
    if (size1 > 0)
    {
        std::copy (left, left + size1, bufferLeft.begin() + start1);
        std::copy (right, right + size1, bufferRight.begin() + start1);
    }
    if (size2 > 0)
    {
        std::copy (left + size1, left + size1 + size2, bufferLeft.begin() + start2);
        std::copy (right + size1, right + size1 + size2, bufferRight.begin() + start2);
    }
    // Publishes the samples to the reader, so it must follow the copies.
    fifo.finishedWrite (size1 + size2);
    if (size1 + size2 < n)
        samplesDropped.fetch_add (n - size1 - size2, std::memory_order_relaxed);
}

void Analyzer::resetAnalyzerBands()
{
    // Resets both FIFO positions at once, which neither a reader nor a writer may be using
    // meanwhile.
    fifo.reset();
    designBands();

    const HapticEvent silent;
    for (auto& slot : ring)
    {
        // An even sequence marks the slot as complete, and the silent event's timeMs of 0 makes
        // latestEvent pass over it.
        slot.sequence.store (0, std::memory_order_relaxed);
        uint32_t words[Slot::words] {};
        std::memcpy (words, &silent, sizeof (HapticEvent));
        for (int i = 0; i < Slot::words; ++i)
            slot.data[(size_t) i].store (words[i], std::memory_order_relaxed);
    }
    writeIndex.store (0);
}

void Analyzer::setAnalysisWanted (bool shouldRun)
{
    // Stored even when unprepared, so that a later prepare knows to start the thread.
    wanted.store (shouldRun);
    const juce::ScopedLock sl (threadStartLock);
    if (shouldRun && prepared.load() && ! isThreadRunning())
    {
        // The audio may be running: what it handed over before the last stop is stale, and with the thread
        // stopped this thread may read the FIFO. The filters start from rest; events left in the ring are older
        // than anyone feels.
        fifo.finishedRead (fifo.getNumReady());
        designBands();
        startThread();
    }
    else if (! shouldRun)
    {
        stopAnalysisThread();
    }
}

void Analyzer::prepare (double rate)
{
    const juce::ScopedLock sl (threadStartLock);
    // The thread reads the rate and the filters without a lock, so it stops before they change and
    // starts only after everything is reset.
    stopAnalysisThread();
    sampleRate = rate > 0.0 ? rate : 48000.0;
    samplesAnalysed.store (0);
    samplesDropped.store (0);
    resetAnalyzerBands();
    prepared.store (true);
    if (wanted.load())
        startThread();
}

void Analyzer::release()
{
    const juce::ScopedLock sl (threadStartLock);
    // From here on setAnalysisWanted (true) only records the wish; the next prepare acts on it.
    prepared.store (false);
    stopAnalysisThread();
}

void Analyzer::setClock (ClockMs newClock)
{
    const juce::ScopedLock sl (threadStartLock);
    const bool wasRunning = isThreadRunning();
    // The analysis thread calls the clock without a lock, so the function object may only be
    // replaced while that thread is stopped.
    stopAnalysisThread();
    clock = std::move (newClock);
    if (wasRunning)
        startThread();
}

// Callers hold threadStartLock. The notify cuts short the wait in run, so the thread sees the exit
// request at once.
void Analyzer::stopAnalysisThread()
{
    if (! isThreadRunning())
        return;
    signalThreadShouldExit();
    notify();
    stopThread (1000);
}

// Each band is two high-pass sections at its lower corner followed by two low-pass sections at its
// upper one. Replacing the whole Band also clears filter memory, envelopes and onset history.
void Analyzer::designBands()
{
    const double rate = sampleRate > 0.0 ? sampleRate : 48000.0;

    for (int b = 0; b < 5; ++b)
    {
        auto& band = bands[(size_t) b];
        band = Band {};
        band.lo = bandEdges[b];
        band.hi = bandEdges[b + 1];

        for (int s = 0; s < 4; ++s)
        {
            const bool highPass = s < 2;
            // Keeps the corner below half the sample rate, where the design would break down: at
            // 32000 Hz the 18000 Hz edge becomes 14400.
            const double f = juce::jlimit (5.0, 0.45 * rate, highPass ? band.lo : band.hi);
            const double w = 2.0 * juce::MathConstants<double>::pi * f / rate;
            const double cw = std::cos (w);
            // Equals sin (w) / 2Q with Q near 0.707, so each section is 3 dB down at its corner
            // and a pair 6 dB.
            const double alpha = std::sin (w) / 1.4142;
            const double a0 = 1.0 + alpha;
            auto& sec = band.sections[s];

            if (highPass)
            {
                sec.b0 = sec.b2 = (float) ((1.0 + cw) / 2.0 / a0);
                sec.b1 = (float) (-(1.0 + cw) / a0);
            }
            else
            {
                sec.b0 = sec.b2 = (float) ((1.0 - cw) / 2.0 / a0);
                sec.b1 = (float) ((1.0 - cw) / a0);
            }
            sec.a1 = (float) (-2.0 * cw / a0);
            sec.a2 = (float) ((1.0 - alpha) / a0);
        }
    }

    layers = LayerState {};
}

//==============================================================================
void Analyzer::setSharedConfig (const RumbleConfig& config) noexcept
{
    const juce::SpinLock::ScopedLockType sl (configLock);
    sharedConfig = config;
    // Set under the same lock that runOneBlock holds while it copies and clears, so a change
    // arriving during a copy is not lost.
    configDirty.store (true);
}

RumbleConfig Analyzer::getSharedConfig() const noexcept
{
    const juce::SpinLock::ScopedLockType sl (configLock);
    return sharedConfig;
}

void Analyzer::sharedFlags (bool& on, bool& tp, bool& sb) const noexcept
{
    const juce::SpinLock::ScopedLockType sl (configLock);
    on = sharedConfig.on;
    tp = sharedConfig.tp;
    sb = sharedConfig.sb;
}

int Analyzer::blockSize() const noexcept
{
    // Gives 96 samples at 48000 Hz and 88 at 44100; the upper limit keeps a block within blockLeft
    // and blockRight.
    return juce::jlimit (32, maxBlock, (int) (sampleRate * 0.002));
}

//==============================================================================
void Analyzer::writeSlot (const HapticEvent& event) noexcept
{
    const int index = writeIndex.load (std::memory_order_relaxed);
    auto& slot = ring[(size_t) index];

    uint32_t words[Slot::words] {};
    std::memcpy (words, &event, sizeof (HapticEvent));

    const auto sequence = slot.sequence.load (std::memory_order_relaxed);
    // The odd value tells readers that the words are in flux, and the fence keeps the word stores
    // from becoming visible ahead of it. The even value stored afterwards releases the finished
    // words.
    slot.sequence.store (sequence + 1, std::memory_order_relaxed);
    std::atomic_thread_fence (std::memory_order_release);
    for (int i = 0; i < Slot::words; ++i)
        slot.data[(size_t) i].store (words[i], std::memory_order_relaxed);
    slot.sequence.store (sequence + 2, std::memory_order_release);

    // Moved on only after the slot is complete, so a reader that sees the new index finds the
    // event behind it.
    writeIndex.store ((index + 1) % ringSize, std::memory_order_release);
}

bool Analyzer::readSlot (int index, HapticEvent& out) const noexcept
{
    const auto& slot = ring[(size_t) index];

    // A bounded number of tries keeps the reader from waiting on the writer; on failure the caller
    // moves on to an older slot.
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        const auto before = slot.sequence.load (std::memory_order_acquire);
        if ((before & 1u) != 0)
            continue;

        uint32_t words[Slot::words];
        for (int i = 0; i < Slot::words; ++i)
            words[i] = slot.data[(size_t) i].load (std::memory_order_relaxed);
        std::atomic_thread_fence (std::memory_order_acquire);

        // An unchanged sequence proves that no write overlapped the copy; otherwise the words may
        // mix two events and are discarded.
        if (slot.sequence.load (std::memory_order_relaxed) == before)
        {
            std::memcpy (&out, words, sizeof (HapticEvent));
            return true;
        }
    }

    return false;
}

HapticEvent Analyzer::latestEvent (double nowMs) const noexcept
{
    const int newest = writeIndex.load (std::memory_order_acquire) - 1;

    for (int i = 0; i < ringSize; ++i)
    {
        HapticEvent event;
        // The added 2 x ringSize keeps the remainder from going negative: with writeIndex 0,
        // newest is -1 and the first slot read is 255.
        if (! readSlot ((newest - i + 2 * ringSize) % ringSize, event))
            continue;   // being written now: older slots still tell the time

        // Events are usually stamped ahead of the clock by the latency, so the newest ones may not
        // be due. At 1000 ms, one stamped 1010 is skipped and one stamped 998 is returned.
        if (event.timeMs == 0.0 || event.timeMs > nowMs)
            continue;

        if (nowMs - event.timeMs < 120.0)
            return event;
        // The walk goes from newest to oldest, so the slots behind a stale event have nothing
        // fresher to offer.
        break;
    }

    HapticEvent silent;
    // Carries the running count, so that a reader comparing counts does not see it fall to 0.
    silent.kickCount = kickCount.load();
    return silent;
}

//==============================================================================
bool Analyzer::runOneBlock()
{
    if (configDirty.load())
    {
        const juce::SpinLock::ScopedLockType sl (configLock);
        workingConfig = sharedConfig;
        configDirty.store (false);
    }

    const int size = blockSize();
    // Read once, because the time stamp below needs the backlog as it was before this block is
    // taken out.
    const int backlog = fifo.getNumReady();
    if (backlog < size)
        return false;

    int start1, size1, start2, size2;
    fifo.prepareToRead (size, start1, size1, start2, size2);
    std::copy (bufferLeft.begin() + start1, bufferLeft.begin() + start1 + size1, blockLeft.begin());
    std::copy (bufferRight.begin() + start1, bufferRight.begin() + start1 + size1, blockRight.begin());
    if (size2 > 0)
    {
        std::copy (bufferLeft.begin() + start2, bufferLeft.begin() + start2 + size2, blockLeft.begin() + size1);
        std::copy (bufferRight.begin() + start2, bufferRight.begin() + start2 + size2, blockRight.begin() + size1);
    }

    // The oldest waiting sample arrived about one backlog ago. At 48000 Hz with 480 samples
    // waiting, now = 1000, off = 0 and 20 ms latency, the stamp is 1000 - 10 + 20 = 1010. A
    // negative off can cancel the latency but not go beyond it.
    const double timeMs = now() - backlog * 1000.0 / sampleRate
                          + juce::jmax (0.0, (double) workingConfig.off + (double) displayLatencyMs.load());

    auto event = analyseBlock (blockLeft.data(), blockRight.data(), size, timeMs);

    // The block is analysed even when its result is muted, so filters, envelopes and the kick
    // count stay current and the feel resumes without a jump.
    if (suppressed.load() || ! workingConfig.on)
    {
        HapticEvent silent;
        silent.timeMs = event.timeMs;
        silent.kickCount = event.kickCount;
        event = silent;
    }

    writeSlot (event);
    // Hands the space back to the writer, which could overwrite the samples if this came before
    // they were copied out.
    fifo.finishedRead (size1 + size2);
    samplesAnalysed.fetch_add (size, std::memory_order_relaxed);
    return true;
}

void Analyzer::run()
{
    // A backlog is worked off without pausing; the thread sleeps only when less than one block is
    // waiting.
    while (! threadShouldExit())
        if (! runOneBlock())
            wait (1);
}

//==============================================================================
HapticEvent Analyzer::analyseBlock (const float* left, const float* right, int n, double timeMs) noexcept
{
    const auto& cfg = workingConfig;
    if (right == nullptr)
        right = left;

    const float dt = (float) (juce::jmax (n, 0) / sampleRate);
    // One-pole smoothing towards target with time constant t in seconds. Using dt makes it
    // independent of block size: a 2 ms block with t = 0.03 covers about 6 % of the distance.
    const auto smooth = [dt] (float& x, float target, float t) { x += (target - x) * (1.0f - std::exp (-dt / t)); };
    auto& L = layers;

    // Band levels per channel.
    float E[5][2] {};
    const float* channels[2] { left, right };
    for (int b = 0; b < 5; ++b)
    {
        auto& band = bands[(size_t) b];
        for (int ch = 0; ch < 2; ++ch)
        {
            double sum = 0.0;
            for (int i = 0; i < n; ++i)
            {
                float y = channels[ch][i];
                for (auto& sec : band.sections)
                {
                    const float x = y;
                    // Transposed direct form II: s1 and s2 carry the filter memory from block to
                    // block, separately for each channel.
                    y = sec.b0 * x + sec.s1[ch];
                    sec.s1[ch] = sec.b1 * x - sec.a1 * y + sec.s2[ch];
                    sec.s2[ch] = sec.b2 * x - sec.a2 * y;
                }
                sum += (double) y * y;
            }

            const float rms = (float) std::sqrt (sum / juce::jmax (n, 1));
            // Rises within about 2 ms to catch hits and falls with a time constant from 30 ms at r
            // = 0 to 400 ms at r = 1.
            smooth (band.env[ch], rms, rms > band.env[ch] ? 0.002f : 0.03f + 0.37f * cfg.r);
            smooth (band.slow[ch], rms, 0.18f);
            E[b][ch] = band.env[ch];
        }
    }

    // Means, loudness, auto gain and gate.
    float B[5];
    float total = 0.0f, peak = 0.0f;
    for (int b = 0; b < 5; ++b)
    {
        B[b] = (E[b][0] + E[b][1]) * 0.5f;
        total += B[b];
        peak = juce::jmax (peak, B[b]);
    }
    const float low = B[0] + B[1];

    smooth (L.loudness, juce::jmax (total, 0.0001f), 3.0f);
    // Scales by the loudness of the last few seconds; the 0.02 floor caps the gain at 17.5, so
    // near silence is not blown up.
    const float autoGain = cfg.ag ? 0.35f / juce::jmax (L.loudness, 0.02f) : 4.0f;

    // The square gives finer control at low settings: g = 0.5 yields 0.0165.
    const float gateLevel = 0.05f * cfg.g * cfg.g + 0.004f;
    if (total > gateLevel)
        L.gateEnv += 0.5f * (1.0f - L.gateEnv);
    else
        L.gateEnv -= 0.08f * L.gateEnv;
    // Doubling makes the gate fully open from gateEnv 0.5 up. One loud block opens it from rest,
    // while from 1 it takes nine quiet blocks before the gain starts to drop.
    const float gateGain = juce::jlimit (0.0f, 1.0f, 2.0f * L.gateEnv);

    L.holdKick = juce::jmax (0.0f, L.holdKick - dt);
    L.holdSnare = juce::jmax (0.0f, L.holdSnare - dt);
    L.holdHat = juce::jmax (0.0f, L.holdHat - dt);

    const float peakDb = toDb (peak);
    const float gateDb = toDb (0.2f * gateLevel);
    const float lowShare = low / juce::jmax (total, 1.0e-6f);

    // Onsets per band.
    float onset[5], jump[5], D[5];
    for (int b = 0; b < 5; ++b)
    {
        auto& band = bands[(size_t) b];
        const float bandDb = toDb (B[b]);
        // Read before it is overwritten, this is the level three blocks ago, about 6 ms.
        const float old = band.history[band.historyIndex];
        band.history[band.historyIndex] = bandDb;
        band.historyIndex = (band.historyIndex + 1) % 3;

        // Compared with the average before this block is mixed into it, so a hit does not hide
        // itself. The gate level as lower bound keeps faint sounds after silence from counting as
        // huge jumps.
        jump[b] = bandDb - juce::jmax (gateDb, band.avgDb);
        smooth (band.avgDb, bandDb, 0.3f);

        const float threshold = (b == 1 || b == 2) ? 7.0f : 6.0f;
        const float floorDb = peakDb - (b <= 2 ? 36.0f : 45.0f);
        // An onset must be near the loudest band, above the gate floor, still rising and well over
        // its average. In band 1 a jump of 12 dB gives (12 - 7) / 10 + 0.3 = 0.8.
        const bool none = bandDb < floorDb || B[b] < 0.2f * gateLevel || bandDb - old < 3.0f || jump[b] < threshold;
        onset[b] = none ? 0.0f : juce::jlimit (0.0f, 1.0f, (jump[b] - threshold) / 10.0f + 0.3f);
        D[b] = bandDb;
    }
    const float k0 = onset[0], k1 = onset[1], s2 = onset[2], s3 = onset[3], h4 = onset[4];
    const float lowDb = juce::jmax (D[0], D[1]);
    const float midDb = juce::jmax (D[2], D[3]);

    // Kick, or the low end of a mid hit.
    float kick = 0.0f, body = 0.0f;
    if ((k0 > 0.0f || k1 > 0.0f) && lowShare > 0.12f)
    {
        // A strong lowest band settles it as a kick. Failing that, mids that jumped nearly as much
        // mark the low end as part of a snare, and anything else counts as a kick, slightly
        // weakened when only band 1 fired.
        if (k0 > 0.0f && D[0] >= lowDb - 6.0f)
            kick = k0;
        else if (juce::jmax (jump[2], jump[3]) > juce::jmax (jump[0], jump[1]) - 3.0f && midDb > peakDb - 20.0f)
            body = juce::jmax (k1, k0);
        else
            kick = juce::jmax (0.9f * k1, k0);
    }
    if (kick > 0.0f)
        L.sinceKick = 0.0f;
    else
        L.sinceKick += dt;

    // Snare and hat candidates, decided 30 ms later.
    if ((body > 0.0f || s2 > 0.0f || (s3 > 0.0f && D[2] > D[3] - 12.0f)) && L.snareTimer <= 0.0f)
    {
        // A candidate is held back for 30 ms, so that a kick detected shortly after it can still
        // cancel it. New candidates are ignored while one is pending.
        L.snarePending = juce::jmax (s3, s2, body);
        L.snareTimer = 0.03f;
    }
    if (h4 > 0.0f && L.hatTimer <= 0.0f)
    {
        L.hatPending = h4;
        L.hatTimer = 0.03f;
    }

    float snare = 0.0f;
    if (L.snareTimer > 0.0f)
    {
        // With a recent kick and mids over 12 dB below the loudest band, the candidate is taken
        // for the kick's own attack and dropped.
        if (L.sinceKick < 0.045f && midDb < peakDb - 12.0f)
        {
            L.snarePending = 0.0f;
            L.snareTimer = 0.0f;
        }
        else
        {
            L.snareTimer -= dt;
            if (L.snareTimer <= 0.0f)
            {
                // The mids must still be prominent when the time is up, or the candidate passes
                // without a snare.
                if (midDb > peakDb - 16.0f)
                    snare = L.snarePending;
                L.snarePending = 0.0f;
            }
        }
    }

    float hat = 0.0f;
    if (L.hatTimer > 0.0f)
    {
        if (L.sinceKick < 0.045f && D[4] < peakDb - 12.0f)
        {
            L.hatPending = 0.0f;
            L.hatTimer = 0.0f;
        }
        else
        {
            L.hatTimer -= dt;
            if (L.hatTimer <= 0.0f)
            {
                // A hat decided in the same block as a snare is halved, as part of it is likely
                // the snare's own treble.
                hat = snare > 0.0f ? L.hatPending * 0.5f : L.hatPending;
                L.hatPending = 0.0f;
            }
        }
    }

    // Pans.
    float pan[5];
    for (int b = 0; b < 5; ++b)
    {
        const float sum = E[b][1] + E[b][0];
        // Runs from -1 (left) to 1 (right): levels of 0.1 left and 0.3 right give 0.5. Near
        // silence it stays centred instead of dividing by almost nothing.
        pan[b] = sum > 1.0e-6f ? juce::jlimit (-1.0f, 1.0f, (E[b][1] - E[b][0]) / sum) : 0.0f;
    }

    // Transient envelopes, each with its re-trigger hold.
    if (kick > 0.05f && L.holdKick <= 0.0f)
    {
        // The jmax keeps a weaker new hit from cutting down an envelope still ringing from a
        // stronger one.
        L.kickEnv = juce::jmax (juce::jlimit (0.3f, 1.0f, kick + 0.3f), L.kickEnv);
        L.kickPan = (pan[0] + pan[1]) * 0.5f;
        // For 60 ms further onsets only let the envelope decay, so one drum hit is not counted
        // twice.
        L.holdKick = 0.06f;
        kickCount.fetch_add (1);
    }
    else
        L.kickEnv *= std::exp (-dt / 0.09f);

    if (snare > 0.05f && L.holdSnare <= 0.0f)
    {
        L.snareEnv = juce::jmax (juce::jlimit (0.3f, 1.0f, snare + 0.25f), L.snareEnv);
        L.snarePan = (pan[2] + pan[3]) * 0.5f;
        L.holdSnare = 0.05f;
    }
    else
        L.snareEnv *= std::exp (-dt / 0.045f);

    if (hat > 0.05f && L.holdHat <= 0.0f)
    {
        // Hats are capped at 0.7, so they stay lighter than kicks and snares.
        L.hatEnv = juce::jmax (juce::jlimit (0.2f, 0.7f, 0.6f * hat + 0.15f), L.hatEnv);
        L.hatPan = pan[4];
        L.holdHat = 0.03f;
    }
    else
        L.hatEnv *= std::exp (-dt / 0.018f);

    // Sustained layers.
    const auto meanSlow = [this] (int b) { return (bands[(size_t) b].slow[0] + bands[(size_t) b].slow[1]) * 0.5f; };
    // Part of the kick envelope is taken off, so that a hit is not felt again as sustained bass;
    // the mids below do the same with snare and hats.
    smooth (L.bassSustain, juce::jmax (0.0f, meanSlow (0) + 0.8f * meanSlow (1) - 0.05f * L.kickEnv), 0.03f);
    smooth (L.bassPan, (pan[0] + pan[1]) * 0.5f, 0.1f);
    smooth (L.midSustain, juce::jmax (0.0f, meanSlow (2) + 0.5f * meanSlow (3) - 0.02f * (L.hatEnv + L.snareEnv)), 0.08f);
    smooth (L.midPan, (pan[2] + pan[3]) * 0.5f, 0.15f);

    // Curves.
    const float bassLevel = curveOf (cfg.c, clamp01 (autoGain * L.bassSustain));
    const float midLevel = juce::jmin (0.3f * curveOf (cfg.c, clamp01 (autoGain * L.midSustain)), 0.25f);
    // The floor of 0.35 keeps hits perceptible in quiet passages; the gate still silences them
    // through common.
    const float drive = juce::jmax (curveOf (cfg.c, clamp01 (2.0f * total * autoGain)), 0.35f);

    // Layer outputs.
    const auto levelOf = [&cfg] (int i) { return cfg.layerOn[i] ? cfg.level[i] : 0.0f; };
    const float common = gateGain * cfg.m;

    HapticEvent e;
    e.timeMs = timeMs;
    e.kick = clamp01 (L.kickEnv * drive * levelOf (0) * common);
    e.bass = clamp01 (0.75f * bassLevel * levelOf (1) * common);
    e.snare = clamp01 (L.snareEnv * drive * levelOf (2) * common);
    e.hats = clamp01 (L.hatEnv * drive * levelOf (3) * common);
    e.mids = clamp01 (midLevel * levelOf (4) * common);
    // The configured width scales every pan; w = 0 puts all layers in the centre.
    e.kickPan = L.kickPan * cfg.w;
    e.bassPan = L.bassPan * cfg.w;
    e.snarePan = L.snarePan * cfg.w;
    e.hatsPan = L.hatPan * cfg.w;
    e.midsPan = L.midPan * cfg.w;

    // Motor sides, cos/sin pan law.
    const auto add = [] (float s, float p, float& leftSide, float& rightSide)
    {
        // Pan -1 gives angle 0, all left; pan 0 gives 45 degrees and about 0.707 on both sides, so
        // the power stays constant across the range.
        const float angle = (p + 1.0f) * pi / 4.0f;
        leftSide += std::cos (angle) * s;
        rightSide += std::sin (angle) * s;
    };
    add (e.kick, e.kickPan, e.lowLeft, e.lowRight);
    add (e.bass, e.bassPan, e.lowLeft, e.lowRight);
    add (e.snare, e.snarePan, e.highLeft, e.highRight);
    add (e.hats, e.hatsPan, e.highLeft, e.highRight);
    add (e.mids, e.midsPan, e.highLeft, e.highRight);
    // Layers add up on a side: a centred kick of 1 and bass of 0.75 reach about 1.24 and are cut
    // to 1.
    e.lowLeft = juce::jmin (e.lowLeft, 1.0f);
    e.lowRight = juce::jmin (e.lowRight, 1.0f);
    e.highLeft = juce::jmin (e.highLeft, 1.0f);
    e.highRight = juce::jmin (e.highRight, 1.0f);

    e.kickCount = kickCount.load();
    return e;
}
}
