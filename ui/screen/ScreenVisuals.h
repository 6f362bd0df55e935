#pragma once

#include "ui/look/LayerCache.h"
#include "ui/screen/ScreenAnalyser.h"
#include <juce_graphics/juce_graphics.h>
#include <array>
#include <vector>
#include <cstdint>

/** What the main view hands the SCREEN views each tick. It only points into the processor's scope rings
    (written by the audio thread, read without a lock) and owns nothing. */
struct ScreenFeed
{
    const float* dry = nullptr;      ///< the processor's scopeRingDry (512 values, one per 4 samples)
    const float* wet = nullptr;      ///< the processor's scopeRingWet
    std::int32_t length = 0;         ///< 512 when the rings are set
    std::int32_t writeIndex = 0;     ///< scopeWritePos, loaded once per tick
    float steerX = 0.0f, steerY = 0.0f; ///< -1..1 from dragging on the SCREEN (x right, y up)
};

constexpr int screenViewCount = 16;

/** The 16 view names in view-index order (SCOPE ... FERRO). */
extern const char* const screenViewNames[screenViewCount];

/** A saved view index (the lastView setting) brought into 0 .. screenViewCount - 1. */
int clampedScreenView (int savedView) noexcept;

/** A palette ramp: position 0..1 across the stops, linear ARGB steps between neighbours. */
juce::Colour paletteRamp (float position, const juce::uint32* stops, int numStops) noexcept;

/** The colour of level x (clamped to 0..1) in palette 0..12; any other id derives its ramp from the accent
    like 0. The time (ScreenVisuals::time) only moves palette 5. */
juce::Colour viewPalette (int paletteId, float x, juce::Colour accent, float time) noexcept;

/** Colour c with its alpha replaced by round(255 x a), a clamped to 0..1. */
juce::Colour withAlphaOf (juce::Colour c, float a) noexcept;

/** Each of red, green and blue becomes trunc(255 - (255 - v) x f); alpha kept. */
juce::Colour lightened (juce::Colour c, float f) noexcept;

struct FerroSpike
{
    float angle = 0.0f, length = 0.0f;
    std::int32_t band = 0;
    float width = 0.0f, seed = 0.0f;
};

struct FerroDroplet
{
    std::int32_t state = 0;   // 0 idle, 1 rising, 2 falling
    float angle = 0.0f, progress = 0.0f, height = 0.0f, speed = 0.0f, seed = 0.0f;
};

struct FerroSpikePoint
{
    float angle = 0.0f, inverseWidth = 0.0f, height = 0.0f;
};

struct WarpStar
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

/** The animation state behind the 16 SCREEN views: the current view and its change transition, clocks,
    the band history, the star field, coarse bands, the stereo trace's persistence picture, the scope feed's
    peak and the FERRO view's spikes and droplets. A plain member of the main view; message thread only. */
class ScreenVisuals
{
public:
    static constexpr int historyRows = 34;
    static constexpr int numStars = 180;
    static constexpr int traceSize = 220;
    static constexpr int numInnerSpikes = 26, numOuterSpikes = 46, numDroplets = 6;

    ScreenVisuals();

    /** One animation step of dt seconds; returns the new transition value. */
    float advance (const ScreenAnalyser& analyser, float dt, const ScreenFeed& feed, bool animate);

    /** Shows another view with a short glitch transition; the view already shown changes nothing. */
    void setView (int view) noexcept;
    int currentView() const noexcept { return view; }

    /** The current view at full size, with the change transition over it. */
    void paintCurrentView (juce::Graphics& g, juce::Rectangle<float> bounds, const ScreenAnalyser& analyser,
                           const ScreenFeed& feed, int paletteId, juce::Colour accent);

    // FERRO view.
    float ferroRadius (float angle) const noexcept;
    void updateFerro (const ScreenAnalyser& analyser, float dt, float loudness);
    void buildFerroSpikes();
    void paintFerro (juce::Graphics& g, juce::Rectangle<float> bounds, const ScreenAnalyser& analyser,
                     const ScreenFeed& feed, int paletteId, juce::Colour accent);

    //==============================================================================
    std::array<FerroSpike, numInnerSpikes> innerSpikes;
    std::array<FerroSpike, numOuterSpikes> outerSpikes;
    std::array<FerroDroplet, numDroplets> droplets;
    float ferroBass = 0.0f, ferroOnset = 0.0f, ferroHigh = 0.0f, ferroPhase = 0.0f;
    float dropletCooldown = 0.0f;
    juce::Random dropletRandom { 5 };
    juce::Array<FerroSpikePoint> spikeList;

    std::int32_t view = 5;
    float time = 0.0f;
    float transition = 0.0f;
    float phase = 0.0f;
    float onsetFlash = 0.0f;
    std::array<std::array<float, ScreenAnalyser::numBands>, historyRows> bandHistory {};
    std::int32_t historyIndex = 0;
    std::array<WarpStar, numStars> stars;
    std::array<float, 12> coarseBands {};
    /** The stereo trace's persistence picture as of the last paint that showed it: each tick fades it and adds
        the newest samples' trace, but only the painters that show it bring it up to date (paintView). */
    juce::Image tracePicture;
    /** The trace picture stretched onto the device pixels it covers, remade every paint. */
    juce::Image traceOnDevice;
    std::vector<int> traceColumns;             ///< per device column of traceOnDevice, its picture position
    juce::Colour traceColour { 0xffffffffu };
    float feedPeak = 0.01328125f;

    /** A stroked outline kept with the key of the line and stroke it came from: lines that stand still from one
        paint to the next (the WATERFALL's rows in silence) are not stroked again. */
    struct StrokeMemo
    {
        std::uint64_t key = 0;
        juce::Path stroke;
    };
    std::vector<StrokeMemo> strokeMemos;

    /** What the WATERFALL's plot reuses from frame to frame: its picture in device pixels, the rows' points, and
        per pixel column the top of the solid run that the rows nearer the viewer already laid down. */
    struct WaterfallScratch
    {
        juce::Image picture;
        std::uint64_t key = 0;   ///< what the picture was made from
        std::array<float, historyRows * 96> rowY {};
        std::vector<int> solidTop;
        /** Device pixels outside which nothing of the plot can show (the big screen's outline); empty: no limit. */
        juce::Rectangle<int> reach;
    };
    WaterfallScratch waterfall;

    /** WAVEFORM's envelope picture in device pixels and its points, kept from paint to paint. */
    struct WaveformScratch
    {
        juce::Image picture;
        std::vector<float> peakLevels, rmsLevels, peakY, rmsY;
        std::vector<juce::PixelARGB> peakColours, rmsColours;   ///< the gradients per row of the picture
    };
    WaveformScratch waveformScratch;

    /** SCOPE's grid and centre line, which stand still, as one picture. */
    LayerCache scopeGrid;

    /** Brings the persistence picture up to date with the ticks since it was last shown, and returns it. */
    const juce::Image& updatedTracePicture();

private:
    /** One tick's trace, kept until the picture is next shown; the last ticks' steps rebuild it whole. */
    struct TraceStep
    {
        std::array<float, ScreenAnalyser::recentSize - 512> x {}, y {};
        juce::Colour colour;
    };
    std::vector<TraceStep> traceSteps;
    int traceNewest = 0;                       // index of the newest step
    int traceBehind = 0;                       // steps not yet in the picture, at most traceSteps.size()

    juce::Path tracePath;                      // kept so its storage is reused every update
    std::uint32_t starRebirths = 0;
    juce::Array<float> outlineAngles;          // reused by every FERRO paint
};

/** Where the WATERFALL's stars twinkle over its horizon, in a view rectangle with the given vertical steer. */
juce::Rectangle<float> waterfallSkyArea (juce::Rectangle<float> bounds, float steerY) noexcept;

/** Draws view `viewIndex` into the bounds (indices outside 0..14 draw FERRO). Saves the graphics state, clips
    to the bounds rounded to whole units and restores the state afterwards. Only METERS reads fullSize. */
void paintView (ScreenVisuals& visuals, juce::Graphics& g, juce::Rectangle<float> bounds, int viewIndex,
                const ScreenAnalyser& analyser, const ScreenFeed& feed, int paletteId, juce::Colour accent,
                bool fullSize);
