#pragma once

#include "ui/look/PaintKit.h"
#include "ui/screen/ScreenVisuals.h"
#include <cmath>
#include <vector>

// What every SCREEN view painter reads: the rectangle's figures, the palette and the live values.
namespace screenviews
{
struct ViewContext
{
    ViewContext (ScreenVisuals& visualsIn, juce::Graphics& gIn, juce::Rectangle<float> bounds,
                 const ScreenAnalyser& analyserIn, const ScreenFeed& feedIn, int paletteIn, juce::Colour accentIn,
                 bool fullSizeIn) noexcept
        : visuals (visualsIn), g (gIn), analyser (analyserIn), feed (feedIn), palette (paletteIn), accent (accentIn),
          fullSize (fullSizeIn),
          x (bounds.getX()), y (bounds.getY()), w (bounds.getWidth()), h (bounds.getHeight()),
          cx (x + w * 0.5f), cy (y + h * 0.5f), right (x + w), bottom (y + h),
          loud (analyserIn.loudnessValue), gain (analyserIn.stereoGain), t (visualsIn.time),
          sx (steer (feedIn.steerX)), sy (steer (feedIn.steerY))
    {
    }

    /** The palette colour of level v. */
    juce::Colour P (float v) const noexcept { return viewPalette (palette, v, accent, visuals.time); }
    /** The palette colour of level v with its alpha replaced by a (0..1). */
    juce::Colour P (float v, float a) const noexcept { return withAlphaOf (P (v), a); }

    static float steer (float v) noexcept { return std::isfinite (v) ? juce::jlimit (-1.0f, 1.0f, v) : 0.0f; }

    ScreenVisuals& visuals;
    juce::Graphics& g;
    const ScreenAnalyser& analyser;
    const ScreenFeed& feed;
    const int palette;
    const juce::Colour accent;
    const bool fullSize;
    const float x, y, w, h, cx, cy, right, bottom;
    const float loud, gain, t, sx, sy;
};

using paintkit::plainStroke;

inline juce::PathStrokeType smoothStroke (float width) { return paintkit::roundStroke (width); }

/** Strokes a path only when it holds at least one segment. */
inline void strokeIfAny (juce::Graphics& g, const juce::Path& path, const juce::PathStrokeType& stroke)
{
    if (! path.isEmpty())
        g.strokePath (path, stroke);
}

inline juce::Colour white (float a) noexcept { return withAlphaOf (juce::Colours::white, a); }

inline float fractionOf (float v) noexcept { return v - std::floor (v); }

void paintScope (ViewContext& v);
/** SCOPE's grid and centre line in the given colours, drawn line by line. */
void paintScopeGrid (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour fine, juce::Colour coarse, juce::Colour centre);
void paintSpectrum (ViewContext& v);
void paintSpectrogram (ViewContext& v);
void paintStereoField (ViewContext& v);
void paintWaveRing (ViewContext& v);
void paintWaterfall (ViewContext& v);
/** The WATERFALL's 34 rows as a hidden-line plot in device pixels; false when the context is not the software
    renderer or turns the picture, and the rows must be drawn as paths. */
bool plotWaterfallRows (ViewContext& v, float yH);
void paintTunnel (ViewContext& v);
void paintPixelWall (ViewContext& v);
void paintWarp (ViewContext& v);
void paintWaveform (ViewContext& v);
/** WAVEFORM's peak and RMS envelopes with their gradients and the peak envelope's outline: levels (frame units)
    per point k = 0..n, point k at x = right - k * step, spanning mid - level .. mid + level. */
struct WaveformEnvelopes
{
    int n = 0;
    float right = 0.0f, step = 1.0f, mid = 0.0f, amp = 0.0f;
    const float* peak = nullptr;
    const float* rms = nullptr;
    juce::ColourGradient peakFill, rmsFill;
    juce::Colour strokeColour;
    float strokeWidth = 1.0f;
};
/** Draws the envelopes by pixel column; false when the context is not the software renderer at a plain, even
    scale, and the caller must fill and stroke them as paths. */
bool plotWaveformEnvelopes (ViewContext& v, const WaveformEnvelopes& envelopes);
void paintMeters (ViewContext& v);
void paintTowers (ViewContext& v);
void paintPhosphor (ViewContext& v);
/** Graphics::drawImage of an ARGB picture stretched to fit box, resampled here onto the device pixels it covers as
    the framework's medium-quality resampler does (picture and columns are scratch kept by the caller) and copied
    onto them unscaled: through a path clip the framework resamples pixel by pixel. False where the context is not
    the software renderer at a plain scale; the caller then draws it the framework's way. */
bool drawStretchedPicture (juce::Graphics& g, const juce::Image& source, juce::Rectangle<float> box,
                           juce::Image& picture, std::vector<int>& columns);
void paintSoundograph (ViewContext& v);
void paintMosaic (ViewContext& v);
} // namespace screenviews
