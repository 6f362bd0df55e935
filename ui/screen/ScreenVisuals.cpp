/*
 * Keeps the animated state of the screen views and paints the chosen one. advance moves that state
 * on once per call, whichever view is showing. paintCurrentView draws the view through paintView,
 * which sends the view number to its painter, and lays the change-over effect on top. The phosphor
 * trace is drawn late: advance only stores its steps, and updatedTracePicture draws them when view
 * 12 is painted. viewPalette turns a palette number and a position into a colour.
 */
#include "ui/screen/ScreenVisuals.h"
#include "ui/screen/views/ViewContext.h"
#include "ui/look/LookState.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The order matches the view numbers in paintView's switch, so 12 is PHOSPHOR in both.
const char* const screenViewNames[screenViewCount] = {
    "SCOPE", "SPECTRUM", "SPECTROGRAM", "STEREO FIELD", "WAVE RING", "WATERFALL", "TUNNEL", "PIXEL WALL",
    "WARP", "WAVEFORM", "METERS", "TOWERS", "PHOSPHOR", "SOUNDOGRAPH", "MOSAIC", "FERRO"
};

int clampedScreenView (int savedView) noexcept
{
    return juce::jlimit (0, screenViewCount - 1, savedView);
}

//==============================================================================
juce::Colour withAlphaOf (juce::Colour c, float a) noexcept
{
    const float clamped = std::isfinite (a) ? juce::jlimit (0.0f, 1.0f, a) : 0.0f;
    return c.withAlpha ((juce::uint8) juce::roundToInt (clamped * 255.0f));
}

// 1 keeps the colour, 0 gives white and values above 1 darken, with the limit catching the excess.
// A channel of 100 becomes 177 at 0.5 and 0 at 2.
juce::Colour lightened (juce::Colour c, float f) noexcept
{
    auto channel = [f] (juce::uint8 v) { return (juce::uint8) juce::jlimit (0, 255, (int) (255.0f - (255.0f - v) * f)); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}

namespace
{
// A pixel of the trace picture is gone after 21 fades, but the framework's blending now and then leaves a colour
// brighter than its alpha, which lasts longer: the last 40 ticks rebuild the picture whole.
constexpr int traceMemory = 40;

juce::Colour towards (juce::Colour from, juce::Colour to, float p) noexcept
{
    // Written as a negation so that NaN also returns from. Together with the next line it lets
    // callers pass a p outside 0 to 1 without leaving the range between the two colours.
    if (! (p > 0.0f)) return from;
    if (p >= 1.0f) return to;

    auto mix = [p] (juce::uint8 a, juce::uint8 b) { return (juce::uint8) juce::roundToInt (a + (b - a) * p); };
    return juce::Colour (mix (from.getRed(), to.getRed()), mix (from.getGreen(), to.getGreen()),
                         mix (from.getBlue(), to.getBlue()), mix (from.getAlpha(), to.getAlpha()));
}

juce::Colour scaledRgb (juce::Colour c, float f) noexcept
{
    return juce::Colour ((juce::uint8) (c.getRed() * f), (juce::uint8) (c.getGreen() * f), (juce::uint8) (c.getBlue() * f),
                         c.getAlpha());
}

// Evenly spaced colour stops for paletteRamp; the number in a name is the palette number in
// viewPalette.
constexpr juce::uint32 ramp1[] = { 0xff1a0433, 0xff7a0a5e, 0xffe4312b, 0xffff9a3d, 0xffffe066, 0xffffffff };
constexpr juce::uint32 ramp2[] = { 0xff06123a, 0xff1e3fbf, 0xff3d9bff, 0xff7ff6ff, 0xffffffff };
constexpr juce::uint32 ramp3[] = { 0xff2a0a5e, 0xffa45bff, 0xffff6ec7, 0xff7ff6ff };
constexpr juce::uint32 ramp4[] = { 0xff0f380f, 0xff306230, 0xff8bac0f, 0xff9bbc0f };
constexpr juce::uint32 ramp7[] = { 0xff1a0030, 0xffff2bd6, 0xff8a3cff, 0xff2bf3ff, 0xffffffff };
constexpr juce::uint32 ramp8[] = { 0xff1c0626, 0xff8e1f5a, 0xffff5e3a, 0xffffb03a, 0xfffff3c4 };
constexpr juce::uint32 ramp9[] = { 0xff071a00, 0xff2f8f00, 0xff8cff1a, 0xffe8ff4d, 0xffffffff };
constexpr juce::uint32 ramp10[] = { 0xff120000, 0xff6b0008, 0xffe0101e, 0xffff6b5a, 0xffffffff };
constexpr juce::uint32 ramp11[] = { 0xff001420, 0xff004f7a, 0xff00a3c4, 0xff4dffe0, 0xffe8fffb };

template <size_t N>
juce::Colour ramp (float x, const juce::uint32 (&stops)[N]) noexcept { return paletteRamp (x, stops, (int) N); }
} // namespace

juce::Colour paletteRamp (float position, const juce::uint32* stops, int numStops) noexcept
{
    if (numStops <= 1)
        return juce::Colour (numStops == 1 ? stops[0] : 0xff000000u);

    // With 5 stops a position of 0.3 gives p = 1.2, which is 0.2 of the way from stop 1 to stop 2.
    // i stops at the last but one, so a position above 1 ends on the last stop. The comparisons
    // come before the cast, which has no defined result for a huge float.
    const float p = (std::isfinite (position) ? position : 0.0f) * (float) (numStops - 1);
    const int i = p <= 0.0f ? 0 : (p >= (float) (numStops - 2) ? numStops - 2 : (int) p);
    return towards (juce::Colour (stops[i]), juce::Colour (stops[i + 1]), p - (float) i);
}

juce::Colour viewPalette (int paletteId, float x, juce::Colour accent, float time) noexcept
{
    x = std::isfinite (x) ? juce::jlimit (0.0f, 1.0f, x) : 0.0f;

    switch (paletteId)
    {
        case 1:  return ramp (x, ramp1);
        case 2:  return ramp (x, ramp2);
        case 3:  return ramp (x, ramp3);
        case 4:  return ramp (x, ramp4);
        case 5:
        {
            const float hue = screenviews::fractionOf (time * 0.05f + x * 0.75f);
            return juce::Colour::fromHSV (hue, 0.75f, 0.35f + 0.65f * x, 1.0f);
        }
        case 6:  return juce::Colour::greyLevel (0.2f + 0.8f * x);
        case 7:  return ramp (x, ramp7);
        case 8:  return ramp (x, ramp8);
        case 9:  return ramp (x, ramp9);
        case 10: return ramp (x, ramp10);
        case 11: return ramp (x, ramp11);
        case 12:
        {
            const auto base = juce::Colour::fromHSV (LookState::visHue, 0.85f, 1.0f, 1.0f);
            // Goes from dark to full colour by x = 0.625, then from 0.65 towards white, 70 % of
            // the way at x = 1. The default palette does much the same with accent, reaching 88 %.
            const auto c = towards (scaledRgb (base, 0.5263158f), base, std::min (1.6f * x, 1.0f));
            return towards (c, juce::Colours::white, 2.0f * std::max (x - 0.65f, 0.0f));
        }
        default:
        {
            const auto c = towards (scaledRgb (accent, 0.5555556f), accent, std::min (1.6f * x, 1.0f));
            return towards (c, juce::Colour (0xffffffffu), 2.2f * std::max (x - 0.6f, 0.0f));
        }
    }
}

//==============================================================================
ScreenVisuals::ScreenVisuals()
{
    // Fixed seeds give the same spikes and starting stars in each instance.
    juce::Random spikeRandom (11);

    for (int i = 0; i < numInnerSpikes; ++i)
    {
        auto& s = innerSpikes[(size_t) i];
        // Each spike sits in the first 60 % of its own equal sector, so the angles come out in
        // rising order.
        s.angle = (0.6f * spikeRandom.nextFloat() + (float) i) / (float) numInnerSpikes * juce::MathConstants<float>::twoPi;
        s.length = 0.0f;
        s.band = 6 + spikeRandom.nextInt (60);
        s.width = 0.16f + 0.12f * spikeRandom.nextFloat();
        s.seed = spikeRandom.nextFloat();
    }

    for (auto& s : outerSpikes)
    {
        s.angle = spikeRandom.nextFloat() * juce::MathConstants<float>::twoPi;
        s.length = 0.0f;
        s.band = 56 + spikeRandom.nextInt (40);
        s.width = 0.05f + 0.04f * spikeRandom.nextFloat();
        s.seed = spikeRandom.nextFloat();
    }

    spikeList.ensureStorageAllocated (numInnerSpikes + numOuterSpikes);
    outlineAngles.ensureStorageAllocated (540 + numInnerSpikes + numOuterSpikes);

    juce::Random starRandom (3);

    for (auto& s : stars)
    {
        s.x = 2.0f * starRandom.nextFloat() - 1.0f;
        s.y = 2.0f * starRandom.nextFloat() - 1.0f;
        s.z = starRandom.nextFloat();
    }

    tracePicture = juce::Image (juce::Image::ARGB, traceSize, traceSize, true, juce::SoftwareImageType());
    traceSteps.resize ((size_t) traceMemory);
    tracePath.preallocateSpace (3 * 512 + 8);
}

void ScreenVisuals::setView (int newView) noexcept
{
    if (newView != view)
    {
        view = newView;
        transition = 1.0f;
    }
}

// One step of the animation. The returned transition runs from 1 to 0 in 0.4 s after a change of
// view. The clocks use dt, but the decays of onsetFlash, coarseBands and feedPeak are per call, so
// their speed depends on the tick rate.
float ScreenVisuals::advance (const ScreenAnalyser& analyser, float dt, const ScreenFeed& feed, bool animate)
{
    // A NaN let through here would stay in time and phase for good.
    if (! std::isfinite (dt) || dt < 0.0f)
        dt = 0.0f;

    const float L = analyser.loudnessValue, O = analyser.onset;

    time += dt;

    bandHistory[(size_t) historyIndex] = analyser.bands;
    // Afterwards historyIndex points at the oldest row, and the newest is the one before it.
    historyIndex = (historyIndex + 1) % historyRows;

    phase += (L * 2.5f + 0.35f + O * 3.0f) * dt;

    const float speed = (L * 1.6f + 0.15f + O * 4.0f) * (animate ? 1.0f : 0.3f) * dt;

    for (auto& s : stars)
    {
        s.z -= speed;

        if (s.z <= 0.02f)
        {
            // Seeded from the animation clock and a counter: new every time, the same for the same run.
            std::uint32_t timeBits;
            std::memcpy (&timeBits, &time, sizeof (timeBits));
            juce::Random reborn ((juce::int64) timeBits * 2654435761LL + (juce::int64) ++starRebirths);
            s.x = 2.0f * reborn.nextFloat() - 1.0f;
            s.y = 2.0f * reborn.nextFloat() - 1.0f;
            s.z = 1.0f;
        }
    }

    onsetFlash = std::max (onsetFlash * 0.9f, O);

    // Twelve groups of eight bands, each rising at once to its peak and falling 7 % of the
    // distance per call: from 1 towards silence it is at 0.48 after ten.
    for (int i = 0; i < 12; ++i)
    {
        float peak = 0.0f;

        for (int b = 8 * i; b < 8 * i + 8; ++b)
            peak = std::max (peak, analyser.bands[(size_t) b]);

        auto& c = coarseBands[(size_t) i];
        c = peak > c ? peak : peak * 0.07f + c * 0.93f;
    }

    // The stereo trace's newest 512 samples, laid into its persistence picture once a painter shows it.
    {
        const float g = analyser.stereoGain;
        // With a size of 100 the points stay between 5 and 215 around the centre at 110. y is
        // subtracted so that positive samples go up.
        const float size = (screenviews::ViewContext::steer (feed.steerY) * 0.3f + 1.0f) * 100.0f;
        traceNewest = (traceNewest + 1) % traceMemory;
        traceBehind = std::min (traceBehind + 1, traceMemory);
        auto& step = traceSteps[(size_t) traceNewest];
        // The colour is stored with the step, so a step drawn late keeps the colour of its own
        // tick.
        step.colour = traceColour;

        for (size_t j = 0; j < step.x.size(); ++j)
        {
            step.x[j] = 110.0f + juce::jlimit (-1.05f, 1.05f, g * analyser.recentL[512 + j]) * size;
            step.y[j] = 110.0f - juce::jlimit (-1.05f, 1.05f, g * analyser.recentR[512 + j]) * size;
        }
    }

    if (feed.dry != nullptr && feed.wet != nullptr && feed.length > 0)
    {
        float m = 0.0f;

        for (int i = 0; i < feed.length; ++i)
        {
            const float d = std::abs (feed.dry[i]), w = std::abs (feed.wet[i]);
            m = std::max ({ m, std::isfinite (d) ? d : 0.0f, std::isfinite (w) ? w : 0.0f });
        }

        // Rises at once with the louder of the dry and wet peaks and falls 1.2 % per call. The
        // floor keeps it above zero during silence, and the limit of 1000 bounds what one huge
        // sample can do.
        feedPeak = std::max ({ 0.01328125f, feedPeak * 0.988f, std::min (m, 1000.0f) });
    }

    updateFerro (analyser, dt, L);

    if (transition > 0.0f)
        transition = std::max (0.0f, transition - 2.5f * dt);

    return transition;
}

// Catches the picture up by replaying the stored steps, oldest first: fade everything, then stroke
// one curve. With nothing new it returns the picture as it is, so painting twice in one tick does
// not fade it twice.
const juce::Image& ScreenVisuals::updatedTracePicture()
{
    if (traceBehind == 0 || ! tracePicture.isValid())
        return tracePicture;

    // A picture that far behind starts empty.
    if (traceBehind >= traceMemory)
        tracePicture.clear (tracePicture.getBounds());

    for (int age = traceBehind - 1; age >= 0; --age)
    {
        // With traceNewest at 2 and five steps behind, the slots are 38, 39, 0, 1 and 2; adding
        // traceMemory keeps the index from going negative.
        const auto& step = traceSteps[(size_t) ((traceNewest - age + traceMemory) % traceMemory)];
        tracePicture.multiplyAllAlphas (0.8f);
        tracePath.clear();
        tracePath.startNewSubPath (step.x[0], step.y[0]);

        for (size_t j = 1; j < step.x.size(); ++j)
            tracePath.lineTo (step.x[j], step.y[j]);

        juce::Graphics tg (tracePicture);
        tg.setColour (step.colour.withAlpha ((juce::uint8) 0xb2));
        tg.strokePath (tracePath, screenviews::plainStroke (1.2f));
    }

    traceBehind = 0;
    return tracePicture;
}

void ScreenVisuals::paintCurrentView (juce::Graphics& g, juce::Rectangle<float> bounds, const ScreenAnalyser& analyser,
                                      const ScreenFeed& feed, int paletteId, juce::Colour accent)
{
    paintView (*this, g, bounds, view, analyser, feed, paletteId, accent, true);

    const float T = transition;

    if (T <= 0.0f)
        return;

    const float x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
    // Seeded from the clock, so the bars change 60 times a second and repaints at the same time
    // match. The limits keep the conversion to an integer in range.
    juce::Random random ((juce::int64) juce::jlimit (-2.0e9, 2.0e9, (double) time * 60.0));

    for (int bar = 0; bar < 14; ++bar)
    {
        const float r1 = random.nextFloat(), r2 = random.nextFloat(), r3 = random.nextFloat(), r4 = random.nextFloat();
        g.setColour (withAlphaOf (viewPalette (paletteId, r3, accent, time), T * 0.55f));
        g.fillRect (x + (r4 - 0.5f) * 60.0f * T, y + r1 * h, w, r2 * 14.0f * T + 2.0f);
    }

    g.setColour (withAlphaOf (juce::Colour (0xffff2a6du), T * 0.12f));
    g.fillRect (bounds.translated (4.0f * T, 0.0f));
    g.setColour (withAlphaOf (juce::Colour (0xff05d9e8u), T * 0.12f));
    g.fillRect (bounds.translated (-4.0f * T, 0.0f));
}

void paintView (ScreenVisuals& visuals, juce::Graphics& g, juce::Rectangle<float> bounds, int viewIndex,
                const ScreenAnalyser& analyser, const ScreenFeed& feed, int paletteId, juce::Colour accent, bool fullSize)
{
    using namespace screenviews;

    // The clip keeps a view from painting outside its bounds, and the saved state gives the caller
    // its own clip and settings back.
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (juce::roundToInt (bounds.getX()), juce::roundToInt (bounds.getY()),
                        juce::roundToInt (bounds.getWidth()), juce::roundToInt (bounds.getHeight()));

    // Runs before the painter so that the picture holds the newest steps; the other views skip the
    // cost and let steps pile up in the ring.
    if (viewIndex == 12)
        visuals.updatedTracePicture();

    ViewContext v (visuals, g, bounds, analyser, feed, paletteId, accent, fullSize);

    switch (viewIndex)
    {
        case 0:  paintScope (v); break;
        case 1:  paintSpectrum (v); break;
        case 2:  paintSpectrogram (v); break;
        case 3:  paintStereoField (v); break;
        case 4:  paintWaveRing (v); break;
        case 5:  paintWaterfall (v); break;
        case 6:  paintTunnel (v); break;
        case 7:  paintPixelWall (v); break;
        case 8:  paintWarp (v); break;
        case 9:  paintWaveform (v); break;
        case 10: paintMeters (v); break;
        case 11: paintTowers (v); break;
        case 12: paintPhosphor (v); break;
        case 13: paintSoundograph (v); break;
        case 14: paintMosaic (v); break;
        // Takes 15 and also any number outside the list.
        default: visuals.paintFerro (g, bounds, analyser, feed, paletteId, accent); break;
    }
}
