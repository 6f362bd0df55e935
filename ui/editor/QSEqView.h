#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "ui/editor/QSCompMeter.h"

/** The id of band b's (0..5) parameter with the suffix "f", "g" or "q": "eq1_f" .. "eq6_q". */
juce::String eqParamId (int band, const char* suffix);

/** The band's dot and text colour; out-of-range bands clamp to 0..5. */
juce::Colour eqBandColour (int band);

/** One band's response in dB (type 0 low shelf, 1 bell, 2 high shelf), from the engine's own band design. */
double eqBandResponseDb (int type, double sampleRate, double frequency, double gainDb, double q, double atFrequency);

/** 80 -> "80", 1200 -> "1.20k", 12000 -> "12.0k". */
juce::String formatEqFrequency (double hz);

/** The nearest MIDI note's name with sharps and octave (middle C = C4); empty outside 0..127. */
juce::String eqNoteName (double hz);

/** Sets the band's frequency and Q to their defaults and its gain to 0, each in its own host gesture. */
void resetEqBand (juce::AudioProcessorValueTreeState& tree, int band);

/** The six-band EQ editor: combined curve, live spectrum of the output, draggable band dots, keys. */
class QSEqView : public juce::Component, private juce::Timer
{
public:
    explicit QSEqView (juce::AudioProcessorValueTreeState& tree);
    ~QSEqView() override;

    std::function<void (int)> onBandSelected;
    std::function<void()> onEdited;

    int selectedBand = 0;
    double sampleRate = 48000.0;
    const float* scopeLeft = nullptr;
    const float* scopeRight = nullptr;
    int scopeSize = 0;
    const std::atomic<int>* scopeWritePos = nullptr;
    juce::uint32 curveColour = 0xff7df9ff;

    void selectBand (int band);
    void moveSelectedBand (double semitones, double gainSteps);
    void scaleSelectedWidth (int direction);

    /** Plot area of the current size. */
    juce::Rectangle<float> plotArea() const;
    float xForFrequency (double hz) const;
    double frequencyForX (float x) const;
    float yForGain (double db) const;
    double gainForY (float y) const;
    juce::Point<float> dotPosition (int band) const;
    /** The band whose dot is nearest and closer than 18 px, lower band on ties; -1 none. */
    int hitTest (juce::Point<float> p) const;

    /** One analysis of the 4096 newest samples of the scope rings (nothing without a source). */
    void updateSpectrum();
    const std::vector<float>& getSpectrum() const { return spectrum; }
    int getHoverBand() const { return hoverBand; }
    bool isDragging() const { return dragging; }

    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed (const juce::KeyPress&) override;

private:
    void timerCallback() override;

    float value (const juce::String& id) const;
    void write (const juce::String& id, float v);
    void setDuringGesture (const juce::String& id, float v);
    void gesture (const juce::String& id, bool begin);
    void switchEqOn();
    bool eqOn() const;
    juce::int32 computeSignature() const;
    void edited();

    juce::AudioProcessorValueTreeState& tree;
    bool dragging = false;
    int dragBand = -1;   // the band whose gestures the drag opened (keys may change selectedBand meanwhile)
    int hoverBand = -1;
    std::unique_ptr<juce::dsp::FFT> fft;
    std::vector<float> fftBuffer, spectrum, window;
    juce::Point<float> dragOffset, lastMouse;
    juce::int32 paramSignature = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSEqView)
};
