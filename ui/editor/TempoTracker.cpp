/*
 * Follows the beat of played audio, or projects a beat supplied from outside. pushAudio reduces
 * new samples to onset frames in a ring, and advanceBeat moves the phase on and periodically runs
 * estimateTempo over that ring to correct tempo and phase. Audio should be pushed before
 * advanceBeat so that the estimate sees the latest frames. The methods share their state without
 * locking.
 */
#include "ui/editor/TempoTracker.h"

#include <algorithm>
#include <cmath>

bool sharedBeatValid = false;
double sharedBeatPosition = 0.0;
double sharedBeatBpm = 120.0;

TempoTracker::TempoTracker() : onsets ((size_t) ringSize, 0.0f) {}

void TempoTracker::appendFrame (float onset) noexcept
{
    // writeIndex is the next slot to overwrite, so the newest frame sits at writeIndex - 1, which
    // estimateTempo relies on.
    onsets[(size_t) writeIndex] = onset;
    writeIndex = (writeIndex + 1) % ringSize;
    ++frameCount;
}

void TempoTracker::pushAudio (const float* left, const float* right, int idx, double sr, float dt)
{
    if (left == nullptr || right == nullptr || sr <= 0.0)
        return;

    // A new rate restarts the frame timing; the first call after it only synchronises.
    if (sr != sampleRate)
    {
        sampleRate = sr;
        lastSourceIndex = idx;
        frameFill = 0;
        // Frames last about 11.6 ms at any rate: 512 samples at 44.1 kHz, 557 at 48 kHz.
        frameSize = std::max (64, (int) std::lround (sr * 0.0116));
        return;
    }

    // Unwraps the ring distance: from 8000 to 100 is 292 new samples. A full lap would look like
    // 0, which is why elapsed time is checked below.
    const int n = ((idx - lastSourceIndex) % sourceRingSize + sourceRingSize) % sourceRingSize;

    if (lastSourceIndex >= 0)
    {
        // More time passed than the ring holds: fill with silence so the autocorrelation does not join audio
        // from before and after the gap.
        const double elapsedSamples = (double) dt * sampleRate;
        // This is three quarters of the source ring, so the gap is caught before a lap can go
        // unnoticed; at 48 kHz it is 128 ms.
        if (elapsedSamples > 6144.0)
        {
            const int zeros = std::min (ringSize, (int) (elapsedSamples / frameSize));
            for (int i = 0; i < zeros; ++i)
                appendFrame (0.0f);
            lastSourceIndex = idx;
            frameFill = 0;
            lowEnergy = fullEnergy = 0.0f;
            return;
        }

        // Deriving the coefficient from the sample rate keeps the filter's cutoff the same at
        // every rate.
        const float k = 1.0f - (float) std::exp (-879.646 / sampleRate);
        for (int i = 0; i < n; ++i)
        {
            const int pos = (lastSourceIndex + i) % sourceRingSize;
            const float m = (left[pos] + right[pos]) * 0.5f;
            fullEnergy += m * m;
            lowPass1 += (m - lowPass1) * k;
            lowPass2 += (lowPass1 - lowPass2) * k;
            lowEnergy += lowPass2 * lowPass2;
            if (++frameFill >= frameSize)
            {
                // The small offset keeps the logarithm finite and puts silence at -100 dB, the
                // starting value of lastLowDb, so initial silence produces no onset.
                const float lowDb = 10.0f * std::log10 (lowEnergy / (float) frameSize + 1e-10f);
                const float fullDb = 10.0f * std::log10 (fullEnergy / (float) frameSize + 1e-10f);
                // Only rises count: 12 dB in the lows and 6 dB overall give 15, and a fall gives
                // 0. The cap stops a start from silence from dominating the ring.
                const float onset = std::min (30.0f, std::max (0.0f, lowDb - lastLowDb)
                                                         + 0.5f * std::max (0.0f, fullDb - lastFullDb));
                appendFrame (onset);
                lastLowDb = lowDb;
                lastFullDb = fullDb;
                frameFill = 0;
                lowEnergy = fullEnergy = 0.0f;
            }
        }
    }
    lastSourceIndex = idx;
}

void TempoTracker::estimateTempo()
{
    if (sampleRate <= 0.0)
    {
        confidence = 0.0f;
        return;
    }
    const double c = frameSize / sampleRate;
    double mean = 0.0;
    for (float o : onsets)
        mean += o;
    mean *= 1.0 / ringSize;

    std::vector<float> x ((size_t) ringSize);
    double energy = 1e-6;
    for (int k = 0; k < ringSize; ++k)
    {
        // Index 0 is the newest frame. Removing the mean keeps a steady onset level from
        // correlating at every lag.
        x[(size_t) k] = (float) (onsets[(size_t) (((writeIndex - 1 - k) % ringSize + ringSize) % ringSize)] - mean);
        energy += (double) x[(size_t) k] * x[(size_t) k];
    }

    const int minLag = (int) std::floor (60.0 / (c * 180.0));
    const int maxLag = (int) std::ceil (60.0 / (c * 70.0));
    // One extra lag on each side of the 70 to 180 BPM range gives the peak refinement its
    // neighbours.
    const int firstLag = std::max (minLag - 1, 2);
    std::vector<double> acf ((size_t) std::max (maxLag + 2, 3), 0.0);
    int best = -1;
    double bestScore = 0.0;
    for (int lag = firstLag; lag <= maxLag + 1 && lag < 256; ++lag)
    {
        double sum = 0.0;
        for (int i = 0; i <= ringSize - 1 - lag; ++i)
            sum += (double) x[(size_t) (i + lag)] * x[(size_t) i];
        acf[(size_t) lag] = sum;
        if (lag >= minLag && lag <= maxLag)
        {
            // The weight falls with distance from 120 BPM in octaves: about 0.81 at 180 and 0.69
            // at 70.
            const double octaves = std::log2 (60.0 / (lag * c) / 120.0) / 0.9;
            const double score = sum * std::exp (-0.5 * octaves * octaves);
            if (score > bestScore)
            {
                bestScore = score;
                best = lag;
            }
        }
    }
    // Without a positive peak the old tempo and phase stay, but zero confidence lets the lock run
    // down.
    if (best < 0)
    {
        confidence = 0.0f;
        return;
    }

    double lag = best;
    const double y0 = acf[(size_t) (best - 1)], y1 = acf[(size_t) best];
    const double y2 = best + 1 < (int) acf.size() ? acf[(size_t) (best + 1)] : 0.0;
    const double d = y0 - 2.0 * y1 + y2;
    // A parabola through the three points finds the peak between frames: 8, 10, 9 moves the lag by
    // +0.17. A nearly flat top is left alone.
    if (std::abs (d) > 1e-9)
        lag += std::clamp (0.5 * (y0 - y2) / d, -0.5, 0.5);
    confidence = (float) std::clamp (y1 / energy, 0.0, 1.0);

    // The known tempo stays instead of its double or half.
    if (hasTempo)
        for (double factor : { 0.5, 2.0 })
            if (std::abs (60.0 / (lag * c) * factor / bpm - 1.0) < 0.04)
            {
                // With 90 BPM known, an estimate of 178 halves to 89 and counts as 90, so only the
                // phase is corrected below.
                lag = 60.0 / (bpm * c);
                break;
            }

    int period = (int) std::lround (lag);
    if (period < 3)
        period = 2;
    int bestOffset = 0;
    double bestSum = -1.0;
    for (int o = 0; o < period; ++o)
    {
        double sum = 0.0;
        // Sums the onsets one beat apart, going back from the newest frame. The fractional step
        // keeps later beats from drifting.
        for (double p = o; p < ringSize; p += lag)
            sum += onsets[(size_t) (((writeIndex - 1 - (int) p) % ringSize + ringSize) % ringSize)];
        if (sum > bestSum)
        {
            bestSum = sum;
            bestOffset = o;
        }
    }
    // The best offset is the time since the last beat, so 11 frames at a lag of 43 means a phase
    // of 0.26.
    const double frac = bestOffset / lag;

    const double t = std::clamp (60.0 / (lag * c), 60.0, 200.0);
    if (! hasTempo || std::abs (t / bpm - 1.0) > 0.06)
    {
        bpm = t;
        // A new tempo takes the measured phase at once but keeps the count of whole beats.
        beatPhase = std::floor (beatPhase) + frac;
        hasTempo = true;
    }
    else
    {
        bpm += (t - bpm) * 0.3;
        const double e = frac - (beatPhase - std::floor (beatPhase));
        // Rounding takes the short way round the beat: from 0.95 to 0.05 the error is +0.1, not
        // -0.9, and 35% of it is applied.
        beatPhase += (e - std::round (e)) * 0.35;
    }
}

void TempoTracker::advanceBeat (const BeatSource& in, float dt)
{
    const float c = std::clamp (dt, 0.0f, 0.1f);
    bool valid = true;
    if (in.source <= 0)
    {
        beatPhase += c * bpm / 60.0;
        sinceEstimate += c;
        // Waits until half the onset ring is filled, about 3 seconds.
        if (sinceEstimate > 0.4f && frameCount >= 256)
        {
            sinceEstimate = 0.0f;
            estimateTempo();
        }
        if (in.outputLevel > 0.012f && confidence > 0.12f && hasTempo)
            lockTime = std::min (lockTime + c, 2.0f);
        else
            lockTime = std::max (0.0f, lockTime - (in.outputLevel < 0.006f ? 2.0f : 0.5f) * c);
        beatPosition = beatPhase;
        beatBpm = bpm;
        valid = lockTime > 0.8f;
    }
    else
    {
        // A stalled audio side must not run the beat away.
        const double t = std::clamp ((in.nowMs - in.stampMs) / 1000.0, 0.0, 0.25);
        // At 120 BPM, 100 ms since the stamp adds 0.2 beats.
        beatPosition = in.beats + t * in.bpm / 60.0;
        beatBpm = in.bpm;
        // The tracker must earn its lock again once the outside beat is gone.
        lockTime = 0.0f;
    }
    beatValid = valid;
}
