#pragma once

#include "ui/screen/SpectrumTransform.h"
#include <juce_graphics/juce_graphics.h>
#include <array>
#include <cstdint>

/** Turns the effect's output into what the SCREEN's views draw: spectrum bins and bands, a scrolling
    spectrogram picture, loudness with its history, overview columns with a scope gain, the newest samples,
    stereo figures and four levels. A plain member of the main view, updated by its tick on the message
    thread; it never locks, never allocates after construction and has no clock of its own (every smoothing
    step acts once per update). The painters read the fields directly. */
class ScreenAnalyser
{
public:
    static constexpr int fftOrder = 13;
    static constexpr int fftSize = 1 << fftOrder;          // 8192
    static constexpr int numBins = fftSize / 2;            // 4096
    static constexpr int ringSize = 8192;                  // the processor's analysis rings
    static constexpr int numBands = 96;
    static constexpr int columnSlots = 2048;
    static constexpr int recentSize = 1024;
    static constexpr int historySize = 220;
    static constexpr int spectrogramWidth = 300, spectrogramHeight = 128;

    ScreenAnalyser();

    float loudness() const noexcept   { return loudnessValue; }
    float bassLevel() const noexcept  { return bassValue; }
    float midLevel() const noexcept   { return midValue; }
    float highLevel() const noexcept  { return highValue; }

    /** Band i spans bandEdgeHz (i) .. bandEdgeHz (i + 1): 30 Hz to 18 kHz in 96 log steps. */
    static float bandEdgeHz (int i) noexcept;

    //==============================================================================
    std::array<float, numBins> tiltDb {};
    double tiltRate = 0.0;
    float peakL = 0.0f, peakR = 0.0f;
    float correlation = 0.0f;
    float onset = 0.0f;
    float meanPower = 0.0f;
    bool silentBlock = false;   ///< the last update's block held only zeros
    float loudnessValue = 0.0f, bassValue = 0.0f, midValue = 0.0f, highValue = 0.0f;
    float stereoGain = 64.0f;
    float peakHold = 0.01328125f;
    float rmsHold = 0.00859375f;
    std::array<float, columnSlots> columnPeak {}, columnRms {};
    std::int32_t columnIndex = 0;
    std::int32_t columnFill = 0;
    std::int32_t lastWritePos = -1;
    std::int64_t columnCount = 0;
    float runningPeak = 0.0f, runningSumSquares = 0.0f;
    float scopeGain = 64.0f;
    SpectrumTransform transform { fftOrder };
    juce::Array<float> window;
    double sampleRate = 44100.0;
    std::array<float, fftSize> mono {};
    std::array<float, fftSize> fftBuffer {};
    std::array<float, numBins> bins {};
    std::array<float, numBands> bands {}, bandPeaks {};
    float spectrumNorm = 0.5f;
    std::array<float, recentSize> recentL {}, recentR {};
    std::array<float, historySize> loudnessHistory {};
    std::int32_t historyIndex = 0;
    float rmsHoldL = 0.0f, rmsHoldR = 0.0f;
    juce::Image spectrogram;
};

/** One analysis step from the processor's two 8192-sample rings (ring size is always 8192), whose next write
    index the caller has loaded once. The audio thread may be writing the rings meanwhile: what is read is only
    drawn. Samples that are not finite read as silence, and a rate that is not a finite positive number counts
    as 44100. */
void analyserUpdate (ScreenAnalyser& analyser, const float* ringL, const float* ringR, int ringSize,
                     int writePosition, double rate) noexcept;
