/*
 * Reduces the newest stretch of a stereo ring buffer to smoothed figures for drawing. Each update
 * copies the ring into a mono block, transforms it into bins, groups those into bands and a
 * spectrogram column, and then takes loudness, overview columns, stereo figures and gains from the
 * raw samples. The state lives in the ScreenAnalyser passed in, and most figures blend with their
 * previous value, so their speed depends on how often updates run. Order matters: some steps
 * deliberately read a value before it is refreshed further down.
 */
#include "ui/screen/ScreenAnalyser.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int ringMask = ScreenAnalyser::ringSize - 1;

// Rings are read while the audio thread writes them; a non-finite or absurd value must not reach a sum,
// the transform or a pixel position.
inline float cleanSample (float v) noexcept
{
    return std::isfinite (v) ? juce::jlimit (-1000.0f, 1000.0f, v) : 0.0f;
}

inline float ringAt (const float* ring, int index) noexcept
{
    // The mask also wraps negative indices, so -1 reads slot 8191, and a null ring reads as
    // silence.
    return ring != nullptr ? cleanSample (ring[index & ringMask]) : 0.0f;
}

// Float to int only after clamping in floating point, so no rate can make the conversion undefined.
inline int clampToInt (double v, int lo, int hi) noexcept
{
    if (! (v >= (double) lo)) return lo;   // also NaN
    if (v >= (double) hi) return hi;
    return (int) v;
}

juce::PixelARGB spectrogramColour (float v) noexcept
{
    static const juce::uint32 stops[] = { 0xff000000u, 0xff2a0a5eu, 0xff3d7bffu, 0xff7ff6ffu, 0xffffffffu };
    const float t = v * 4.0f;
    // Expects v in 0..1. At 0.6, t is 2.4 and the colour lies 40 % of the way from stop 2 to stop
    // 3; the cap at 3 keeps stops[j + 1] inside the table when v is 1.
    const int j = std::min ((int) t, 3);
    return juce::Colour (stops[j]).interpolatedWith (juce::Colour (stops[j + 1]), t - (float) j).getPixelARGB();
}
} // namespace

float ScreenAnalyser::bandEdgeHz (int i) noexcept
{
    // Equal steps in pitch: edge 0 is 30 Hz, edge 48 about 735 Hz and edge 96 18 kHz.
    return 30.0f * std::pow (600.0f, (float) i / (float) numBands);
}

ScreenAnalyser::ScreenAnalyser()
{
    window.resize (fftSize);
    double sum = 0.0;

    for (int i = 0; i < fftSize; ++i)
    {
        const double w = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * i / (fftSize - 1));
        window.set (i, (float) w);
        sum += w;
    }

    // Scales the Hann window to an average weight of 1, so windowing does not lower the overall
    // level.
    const float scale = (float) (fftSize / sum);

    for (int i = 0; i < fftSize; ++i)
        window.set (i, window[i] * scale);

    spectrogram = juce::Image (juce::Image::ARGB, spectrogramWidth, spectrogramHeight, false, juce::SoftwareImageType());
    // The image is created uncleared, so it is filled with black before the first scroll shows its
    // old columns.
    spectrogram.clear (spectrogram.getBounds(), juce::Colour (0xff000000u));
}

void analyserUpdate (ScreenAnalyser& a, const float* ringL, const float* ringR, int /*ringSize*/,
                     int writePosition, double rate) noexcept
{
    using A = ScreenAnalyser;

    if (! std::isfinite (rate) || rate <= 0.0)
        rate = 44100.0;

    const int p = writePosition & ringMask;   // the same as a non-negative remainder for a power of two

    // Rate, mono block (oldest first) and the newest samples per channel.
    a.sampleRate = rate;

    // The next slot to be written holds the oldest sample, and the ring is as long as the block,
    // so reading from p onwards yields the whole ring in time order.
    for (int i = 0; i < A::fftSize; ++i)
        a.mono[(size_t) i] = (ringAt (ringL, p + i) + ringAt (ringR, p + i)) * 0.5f;

    for (int i = 0; i < A::recentSize; ++i)
    {
        a.recentL[(size_t) i] = ringAt (ringL, p - A::recentSize + i);
        a.recentR[(size_t) i] = ringAt (ringR, p - A::recentSize + i);
    }

    // Windowed magnitude spectrum. A silent block's spectrum is all zeros: the transform is left out.
    std::fill (a.fftBuffer.begin(), a.fftBuffer.end(), 0.0f);
    const int windowCount = std::min (a.window.size(), A::fftSize);
    bool silent = true;

    for (int i = 0; i < windowCount; ++i)
    {
        a.fftBuffer[(size_t) i] = a.mono[(size_t) i] * a.window.getUnchecked (i);
        silent = silent && a.mono[(size_t) i] == 0.0f;
    }

    for (int i = windowCount; i < A::fftSize; ++i)
    {
        a.fftBuffer[(size_t) i] = a.mono[(size_t) i];
        silent = silent && a.mono[(size_t) i] == 0.0f;
    }

    a.silentBlock = silent;
    if (! silent)
        a.transform.magnitudes (a.fftBuffer.data(), a.fftBuffer.data());

    // Tilt table for this rate.
    if (rate != a.tiltRate)
    {
        a.tiltRate = rate;

        // Adds 4.5 dB per octave around 1 kHz: +4.5 dB at 2 kHz, -4.5 dB at 500 Hz. Taking 20 Hz
        // as the lowest frequency keeps bin 0 out of log2 (0).
        for (int k = 0; k < A::numBins; ++k)
            a.tiltDb[(size_t) k] = (float) (4.5 * std::log2 (std::max (k * rate / A::fftSize, 20.0) / 1000.0));
    }

    // Bins with floor, tilt and decay.
    for (int k = 0; k < A::numBins; ++k)
    {
        const float amp = 2.0f * a.fftBuffer[(size_t) k] / (float) A::fftSize;
        const float db = amp > 0.0f ? std::max (20.0f * std::log10 (amp), -120.0f) : -120.0f;
        // Maps -86 dB to 0 and -26 dB to 1 after the tilt; an amplitude of 0.01 at 1 kHz is -40 dB
        // and gives 46 / 60 = 0.77.
        float v = juce::jlimit (0.0f, 1.0f, (db + a.tiltDb[(size_t) k] + 86.0f) / 60.0f);

        if (! std::isfinite (v))
            v = 0.0f;

        a.bins[(size_t) k] = std::max (a.bins[(size_t) k] * 0.8f, v);
    }

    // Bands with automatic gain and falling peaks.
    float frameMax = 0.0f;
    const float gainLoud = 0.45f + 0.8f * a.loudnessValue;   // the previous update's loudness

    for (int i = 0; i < A::numBands; ++i)
    {
        const double lo = (double) A::bandEdgeHz (i) / rate * A::fftSize;
        const double hi = (double) A::bandEdgeHz (i + 1) / rate * A::fftSize;
        float raw = 0.0f;

        // Low bands are narrower than two bins, so they interpolate at their middle instead of
        // sharing one bin's value. At 44100 Hz band 0 spans bins 5.57 to 5.96; its middle, 5.76,
        // takes about 24 % of bin 5 and 76 % of bin 6.
        if (hi - lo < 2.0)
        {
            const double m = juce::jlimit (1.0, 4095.0, (lo + hi) * 0.5);
            const int k = clampToInt (m, 1, 4094);
            const float f = (float) juce::jlimit (0.0, 1.0, m - k);
            raw = (1.0f - f) * a.bins[(size_t) k] + f * a.bins[(size_t) k + 1];
        }
        else
        {
            const int k0 = clampToInt (lo, 1, 4095);
            // k1 is exclusive and at least k0 + 1, so a band that lies wholly above the last bin
            // still reads bin 4095.
            const int k1 = std::max (std::min (clampToInt (hi, 0, 4095) + 1, 4096), k0 + 1);

            for (int k = k0; k < k1; ++k)
                raw = std::max (raw, a.bins[(size_t) k]);
        }

        frameMax = std::max (frameMax, raw);
        // Uses spectrumNorm as the previous update left it; the floor of 0.08 limits how far quiet
        // input is raised. With raw and norm both 0.5 and loudness 0.5, x is 0.93 * 0.85 = 0.79.
        const float x = juce::jlimit (0.0f, 1.0f, raw / std::max (a.spectrumNorm, 0.08f) * 0.93f * gainLoud);
        auto& band = a.bands[(size_t) i];
        // A band jumps up at once but closes only 18 % of the gap per update when falling; its
        // peak sinks by 0.01 and never below the band.
        band = x > band ? x : band * 0.82f + x * 0.18f;
        a.bandPeaks[(size_t) i] = std::max (a.bandPeaks[(size_t) i] - 0.01f, band);
    }

    // Spectrum gain.
    if (frameMax > a.spectrumNorm)
        a.spectrumNorm += (frameMax - a.spectrumNorm) * 0.3f;
    else
        a.spectrumNorm = a.spectrumNorm * 0.994f + frameMax * 0.006f;

    const float normUsed = std::max (a.spectrumNorm, 0.08f);

    // Scroll the spectrogram one pixel left and write the newest column.
    if (a.spectrogram.isValid())
    {
        const int w = a.spectrogram.getWidth(), h = a.spectrogram.getHeight();
        juce::Image::BitmapData bitmap (a.spectrogram, juce::Image::BitmapData::readWrite);

        for (int y = 0; y < h; ++y)
        {
            auto* row = bitmap.getLinePointer (y);
            // Source and destination overlap, hence memmove. The last column is left over and is
            // overwritten below.
            std::memmove (row, row + bitmap.pixelStride, (size_t) ((w - 1) * bitmap.pixelStride));

            // The top row is 18 kHz and the bottom row 30 Hz, on the same log scale as the bands.
            const double f = 30.0 * std::pow (600.0, 1.0 - (double) y / (h - 1));
            const int k = clampToInt (f / rate * A::fftSize, 0, A::numBins - 1);
            const float v = juce::jlimit (0.0f, 1.0f, std::min (a.bins[(size_t) k] / normUsed, 1.0f));
            auto* pixel = reinterpret_cast<juce::PixelARGB*> (bitmap.getPixelPointer (w - 1, y));
            pixel->set (spectrogramColour (v));
        }
    }

    // Loudness over the newest 512 samples.
    double sl = 0.0, sr = 0.0, slr = 0.0;
    float pl = 0.0f, pr = 0.0f;

    for (int i = 512; i < A::recentSize; ++i)
    {
        const float l = a.recentL[(size_t) i], r = a.recentR[(size_t) i];
        sl += (double) l * l;
        sr += (double) r * r;
        slr += (double) l * r;
        pl = std::max (pl, std::abs (l));
        pr = std::max (pr, std::abs (r));
    }

    a.rmsHoldL = std::max (a.rmsHoldL * 0.92f, (float) std::sqrt (sl / 512.0));
    a.rmsHoldR = std::max (a.rmsHoldR * 0.92f, (float) std::sqrt (sr / 512.0));
    const float meanHold = (a.rmsHoldL + a.rmsHoldR) * 0.5f;
    const float loudDb = meanHold > 0.0f ? std::max (20.0f * std::log10 (meanHold), -100.0f) : -100.0f;
    // Maps -54 dB to 0 and -3 dB to 1; a held level of 0.1 is -20 dB and gives 34 / 51 = 0.67.
    const float l = juce::jlimit (0.0f, 1.0f, (loudDb + 54.0f) / 51.0f);

    if (l > a.loudnessValue)
        a.loudnessValue += (l - a.loudnessValue) * 0.6f;
    else
        a.loudnessValue = a.loudnessValue * 0.9f + l * 0.1f;

    a.loudnessHistory[(size_t) a.historyIndex] = a.loudnessValue;
    a.historyIndex = (a.historyIndex + 1) % A::historySize;

    // Overview columns from the samples that arrived since the last update.
    const int samplesPerColumn = std::max (32, clampToInt (rate / 240.0, 0, 1 << 24));

    // The first update has no earlier position to count from, so it only records p.
    if (a.lastWritePos >= 0)
    {
        // The distance is taken round the ring: from 8000 to 100 it is 292. Beyond 4096 new
        // samples, only the newest 4096 are used.
        const int n = std::min ((p - a.lastWritePos + A::ringSize) & ringMask, 4096);

        for (int j = 0; j < n; ++j)
        {
            const int index = p - n + j;
            const float m = (ringAt (ringL, index) + ringAt (ringR, index)) * 0.5f;
            a.runningPeak = std::max (a.runningPeak, std::abs (m));
            a.runningSumSquares += m * m;

            // The fill count and running sums are members, so a column can be completed over
            // several updates.
            if (++a.columnFill >= samplesPerColumn)
            {
                a.columnPeak[(size_t) a.columnIndex] = a.runningPeak;
                a.columnRms[(size_t) a.columnIndex] = std::sqrt (a.runningSumSquares / (float) a.columnFill);
                a.columnIndex = (a.columnIndex + 1) % A::columnSlots;
                ++a.columnCount;
                a.runningPeak = a.runningSumSquares = 0.0f;
                a.columnFill = 0;
            }
        }
    }

    a.lastWritePos = p;

    // Scope gain from about two seconds of column peaks.
    float maxPeak = 0.0f;

    for (int c = 1; c <= 480; ++c)
        maxPeak = std::max (maxPeak, a.columnPeak[(size_t) ((a.columnIndex - c + A::columnSlots) % A::columnSlots)]);

    // The floor on the peak caps the gain at 0.9 / 0.0140625 = 64. A peak of 0.45 gives a target
    // of 2, which brings the trace to 0.9.
    const float target = 0.9f / std::max (maxPeak, 0.0140625f);

    // Drops at once so a loud passage does not overshoot, and climbs back by 2 % of the gap per
    // update.
    if (a.scopeGain > target)
        a.scopeGain = target;
    else
        a.scopeGain += (target - a.scopeGain) * 0.02f;

    // Stereo figures.
    a.peakL = std::max (a.peakL * 0.95f, pl);
    a.peakR = std::max (a.peakR * 0.95f, pr);

    const double root = std::sqrt (sl * sr);
    // 1 for matching channels, -1 for inverted ones, and 0 when either is close to silent, where
    // the division would mean nothing.
    const float c = root > 1e-9 ? (float) juce::jlimit (-1.0, 1.0, slr / root) : 0.0f;
    a.correlation = c * 0.15f + a.correlation * 0.85f;

    const float power = (float) ((sl + sr) * 0.5 / 512.0);
    // Compares with the mean from before this block, so meanPower must be updated last. The onset
    // starts above 1.4 times the mean; a ratio of 2.4 gives 0.6.
    const float ratio = power > 1e-8f ? power / (a.meanPower + 1e-9f) : 0.0f;
    a.onset = std::max (a.onset * 0.88f, juce::jlimit (0.0f, 1.0f, (ratio - 1.4f) * 0.6f));
    a.meanPower = a.meanPower * 0.8f + power * 0.2f;

    // Levels.
    a.bassValue = *std::max_element (a.bands.begin(), a.bands.begin() + 20);
    a.midValue = *std::max_element (a.bands.begin() + 20, a.bands.begin() + 62);
    a.highValue = *std::max_element (a.bands.begin() + 62, a.bands.end());
    a.bassValue = std::max (0.0f, a.bassValue);
    a.midValue = std::max (0.0f, a.midValue);
    a.highValue = std::max (0.0f, a.highValue);

    // Trace gain for the raw-sample views.
    a.peakHold = std::max ({ 0.01328125f, a.peakHold * 0.988f, pl, pr });
    a.rmsHold = std::max ({ 0.00859375f, a.rmsHold * 0.988f,
                            (float) (std::sqrt (sr / 512.0) + std::sqrt (sl / 512.0)) * 0.5f });
    a.stereoGain = std::min (64.0f, std::max (0.55f / a.rmsHold, 0.85f / a.peakHold) * (0.55f + 0.65f * a.loudnessValue));
}
