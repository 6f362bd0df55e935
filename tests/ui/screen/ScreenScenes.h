#pragma once

// Fixed analyser states for the SCREEN's tests, gallery and benchmark: rings written the way the processor
// writes them (8192-sample output rings, 512-entry scope rings with one value per 4 samples), fed with
// generated sound and stepped like the main view's tick.

#include "ui/screen/ScreenVisuals.h"

#include <array>
#include <cmath>
#include <functional>
#include <memory>

namespace screenscenes
{
/** A stereo sample generator: (sample index, sample rate) -> (left, right). */
using Source = std::function<std::pair<float, float> (std::int64_t, double)>;

inline Source silence()
{
    return [] (std::int64_t, double) { return std::pair<float, float> { 0.0f, 0.0f }; };
}

inline Source sine (double hz, float amplitude, bool antiPhase = false)
{
    return [=] (std::int64_t n, double rate) {
        const float v = amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * hz * (double) n / rate);
        return std::pair<float, float> { v, antiPhase ? -v : v };
    };
}

/** Mono white noise of the amplitude (a fixed sequence). */
inline Source noise (float amplitude, bool antiPhase = false)
{
    return [=] (std::int64_t n, double) {
        auto x = (std::uint32_t) (n * 2654435761u + 12345u);
        x ^= x >> 13; x *= 0x5bd1e995u; x ^= x >> 15;
        const float v = amplitude * ((float) (x & 0xffffff) / 8388608.0f - 1.0f);
        return std::pair<float, float> { v, antiPhase ? -v : v };
    };
}

/** Something like music: an A minor chord with a slow stereo spread, a kick on every beat, a snare on
    two and four and closed hats on the eighths, at 120 BPM. */
inline Source chordWithDrums()
{
    return [] (std::int64_t n, double rate) {
        const double t = (double) n / rate;
        const double twoPi = juce::MathConstants<double>::twoPi;
        const double beat = std::fmod (t * 2.0, 4.0);          // 0..4 within the bar
        const double sinceBeat = std::fmod (t * 2.0, 1.0) / 2.0; // seconds since the last beat
        const double sinceEighth = std::fmod (t * 4.0, 1.0) / 4.0;

        double left = 0.0, right = 0.0;
        const double notes[] = { 220.0, 261.63, 329.63, 440.0 };

        for (int i = 0; i < 4; ++i)
        {
            const double saw = 2.0 * std::fmod (notes[i] * t + 0.1 * i, 1.0) - 1.0;
            const double tone = 0.6 * std::sin (twoPi * notes[i] * t) + 0.25 * saw;
            const double pan = 0.5 + 0.35 * std::sin (0.7 * t + i * 1.7);
            left += tone * 0.09 * (1.0 - pan);
            right += tone * 0.09 * pan;
        }

        const double kick = std::exp (-sinceBeat * 18.0) * std::sin (twoPi * (50.0 + 90.0 * std::exp (-sinceBeat * 30.0)) * sinceBeat);
        const bool snareBeat = (int) beat % 2 == 1;
        auto x = (std::uint32_t) (n * 2654435761u + 777u);
        x ^= x >> 13; x *= 0x5bd1e995u; x ^= x >> 15;
        const double white = (double) (x & 0xffff) / 32768.0 - 1.0;
        const double snare = snareBeat ? std::exp (-sinceBeat * 22.0) * (0.5 * white + 0.3 * std::sin (twoPi * 190.0 * sinceBeat)) : 0.0;
        const double hat = std::exp (-sinceEighth * 90.0) * white * 0.18;

        left += 0.55 * kick + 0.32 * snare + hat * 0.8;
        right += 0.55 * kick + 0.3 * snare + hat;
        return std::pair<float, float> { (float) left, (float) right };
    };
}

/** The source rendered once into a loop of the given length, so that replaying it costs next to nothing. */
inline Source recorded (const Source& source, double rate, int numSamples)
{
    auto samples = std::make_shared<std::vector<std::pair<float, float>>> ((size_t) numSamples);

    for (int i = 0; i < numSamples; ++i)
        (*samples)[(size_t) i] = source (i, rate);

    return [samples] (std::int64_t n, double) { return (*samples)[(size_t) (n % (std::int64_t) samples->size())]; };
}

/** The processor's rings as the audio thread fills them. */
struct Rings
{
    std::array<float, 8192> left {}, right {};
    int writePos = 0;
    std::array<float, 512> dry {}, wet {};
    int scopePos = 0;
    int scopeCounter = 0;
    std::int64_t sampleIndex = 0;

    void write (const Source& source, double rate, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            const auto [l, r] = source (sampleIndex++, rate);
            left[(size_t) writePos] = l;
            right[(size_t) writePos] = r;
            writePos = (writePos + 1) & 8191;

            if (++scopeCounter >= 4)
            {
                scopeCounter = 0;
                const float mean = 0.5f * (l + r);
                dry[(size_t) scopePos] = mean;
                wet[(size_t) scopePos] = std::tanh (1.6f * mean) * 0.8f;   // something processed-looking
                scopePos = (scopePos + 1) & 511;
            }
        }
    }

    ScreenFeed feed (float steerX = 0.0f, float steerY = 0.0f) const
    {
        ScreenFeed f;
        f.dry = dry.data();
        f.wet = wet.data();
        f.length = 512;
        f.writeIndex = scopePos;
        f.steerX = steerX;
        f.steerY = steerY;
        return f;
    }
};

/** An analyser, view state and rings stepped together like the main view's 60 Hz tick. */
struct Scene
{
    std::unique_ptr<ScreenAnalyser> analyser = std::make_unique<ScreenAnalyser>();
    std::unique_ptr<ScreenVisuals> visuals = std::make_unique<ScreenVisuals>();
    std::unique_ptr<Rings> rings = std::make_unique<Rings>();
    double rate = 48000.0;

    /** Writes one tick of sound (rate / 60 samples) and runs one analysis and animation step. */
    void tick (const Source& source, int ticks = 1, bool animate = true)
    {
        for (int i = 0; i < ticks; ++i)
        {
            rings->write (source, rate, (int) (rate / 60.0));
            update();
            visuals->advance (*analyser, 1.0f / 60.0f, rings->feed(), animate);
        }
    }

    void update()
    {
        analyserUpdate (*analyser, rings->left.data(), rings->right.data(), 8192, rings->writePos, rate);
    }
};

/** Renders a view into a black picture of the size. */
inline juce::Image renderView (Scene& scene, int view, int width, int height, bool fullSize, int palette = 2,
                               juce::Colour accent = juce::Colour (0xff3d7bffu), ScreenFeed* feed = nullptr)
{
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);
    const auto f = feed != nullptr ? *feed : scene.rings->feed();
    paintView (*scene.visuals, g, { 0.0f, 0.0f, (float) width, (float) height }, view, *scene.analyser, f, palette, accent, fullSize);
    return image;
}

/** The view sizes of the single-view screen and of a 4-UP quarter. */
constexpr float fullW = 494.0f, fullH = 221.0f;
constexpr float quarterW = (fullW - 4.0f) / 2.0f, quarterH = (fullH - 4.0f) / 2.0f;
} // namespace screenscenes
