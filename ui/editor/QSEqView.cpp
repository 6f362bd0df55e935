/*
 * Draws and edits a six-band equaliser whose state is the parameter tree itself: painting, hit
 * testing and edits read the current values afresh, so no second copy can drift. Keys, wheel and
 * resets write through writeParameter, while a drag sets values between the gestures that
 * mouseDown opens and mouseUp closes. The axis functions come in inverse pairs, which lets a
 * dragged dot's position turn back into frequency and gain. A 50 ms timer compares a signature of
 * the parameters to notice changes from elsewhere, and otherwise refreshes the spectrum from a
 * ring buffer of samples.
 */
#include "ui/editor/QSEqView.h"

#include <cmath>
#include <complex>

#include "engine/ParameterIds.h"
#include "engine/Parameters.h"
#include "engine/dsp/EqBank.h"
#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"

namespace
{
constexpr juce::uint32 bandColours[6] { 0xffff6b8a, 0xffffa64d, 0xffffe066, 0xff3fe0b0, 0xff7ad7ff, 0xffb48cff };
constexpr int fftOrder = 12;
constexpr int fftSize = 1 << fftOrder;

// The type code that designEqBand expects: 0 for the first band, 2 for the last, 1 for the four
// between. The drawn curve depends on this mapping.
int bandType (int band) { return band == 0 ? 0 : (band == 5 ? 2 : 1); }

juce::Font fontFor (const juce::Font& f, const juce::String& text) { return fontForText (f, text); }

void drawText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, juce::Justification j, juce::Font f)
{
    g.setFont (fontFor (f, text));
    g.drawText (text, box, j, false);
}

/** An axis label, shrunk to its box when the text size would not fit it. */
void drawAxisText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, juce::Justification j, juce::Font f)
{
    g.setFont (fontFor (f, text));
    drawFitTextPlain (g, text, box, j);
}

// Negative numbers bring their own minus sign, so only positive ones get a sign added: 3 gives
// "+3.0", 0 gives "0.0".
juce::String signedOneDecimal (double v) { return (v > 0.0 ? "+" : "") + juce::String (v, 1); }
}

// Only the first letter of the suffix counts: g is gain, q is width, and f is frequency, which is
// also the fallback after the debug assertion. The band is limited to 0..5, so a bad index lands
// on an end band rather than outside the tables.
juce::String eqParamId (int band, const char* suffix)
{
    const auto b = (size_t) juce::jlimit (0, 5, band);
    switch (suffix[0])
    {
        case 'g': return qsParamId::eqGain[b];
        case 'q': return qsParamId::eqWidth[b];
        default: jassert (suffix[0] == 'f'); return qsParamId::eqFrequency[b];
    }
}

juce::Colour eqBandColour (int band) { return juce::Colour (bandColours[juce::jlimit (0, 5, band)]); }

// The gain in dB that one band gives at atFrequency, found by evaluating its transfer function at
// a single point instead of running audio through it.
double eqBandResponseDb (int type, double sampleRate, double frequency, double gainDb, double q, double atFrequency)
{
    // A band with practically no gain is flat, so the filter design is skipped.
    if (std::abs (gainDb) < 1e-4)
        return 0.0;
    const auto c = designEqBand (type, sampleRate, frequency, gainDb, q);
    // z is the point on the unit circle for atFrequency. The bilinear step below turns it into s =
    // j tan(pi f / sampleRate) / c.g, the variable in which the band's second-order response is
    // written.
    const std::complex<double> z = std::polar (1.0, 2.0 * juce::MathConstants<double>::pi * atFrequency / sampleRate);
    const std::complex<double> s = (z - 1.0) / (c.g * (z + 1.0));
    const std::complex<double> h = c.m0 + (c.m1 * s + c.m2) / (s * s + c.k * s + 1.0);
    // The floor of 1e-9 (-180 dB) keeps the logarithm finite when the response is zero.
    return 20.0 * std::log10 (std::max (std::abs (h), 1e-9));
}

// Whole hertz below 1000, then thousands with two decimals, or one from 10000 up: 440 gives "440",
// 1500 gives "1.50k", 12000 gives "12.0k". The caller adds the unit.
juce::String formatEqFrequency (double hz)
{
    if (hz < 1000.0)
        return juce::String (juce::roundToInt (hz));
    return juce::String (hz / 1000.0, hz < 10000.0 ? 2 : 1) + "k";
}

juce::String eqNoteName (double hz)
{
    // Written as a negated test so that NaN is turned away together with zero and negative values,
    // before the logarithm.
    if (! (hz > 0.0))
        return {};
    // The nearest MIDI note number, with 440 Hz as 69. That gives names[9] and octave 69 / 12 - 1
    // = 4, so "A4". Notes outside 0..127 have no name: 20000 Hz comes to 135 and returns an empty
    // string.
    const int note = juce::roundToInt (12.0 * std::log2 (hz / 440.0) + 69.0);
    if (note < 0 || note > 127)
        return {};
    static const char* const names[12] { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    return juce::String (names[note % 12]) + juce::String (note / 12 - 1);
}

// Takes v in the parameter's own units (Hz, dB, Q) and normalises it here. An id the tree does not
// know is ignored.
static void writeParameter (juce::AudioProcessorValueTreeState& tree, const juce::String& id, float v)
{
    if (auto* p = tree.getParameter (id))
        setValueAsGesture (*p, p->convertTo0to1 (v));
}

// Gain goes to 0 dB while frequency and Q return to the band's own defaults. The equaliser's on
// switch is left as it is.
void resetEqBand (juce::AudioProcessorValueTreeState& tree, int band)
{
    band = juce::jlimit (0, 5, band);
    writeParameter (tree, eqParamId (band, "f"), eqBandDefaults[(size_t) band].frequency);
    writeParameter (tree, eqParamId (band, "g"), 0.0f);
    writeParameter (tree, eqParamId (band, "q"), eqBandDefaults[(size_t) band].q);
}

//==============================================================================
QSEqView::QSEqView (juce::AudioProcessorValueTreeState& t) : tree (t)
{
    window.resize ((size_t) fftSize);
    double sum = 0.0;
    for (int n = 0; n < fftSize; ++n)
    {
        window[(size_t) n] = (float) (0.5 - 0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * n / (fftSize - 1)));
        sum += window[(size_t) n];
    }
    // Scales the Hann window so that its samples add up to fftSize. A sine of amplitude 1 centred
    // on a bin then has magnitude fftSize / 2, which updateSpectrum's 2 * magnitude / fftSize
    // turns into 1, or 0 dB.
    for (auto& w : window)
        w = (float) (w * fftSize / sum);
    // The keys handled in keyPressed arrive only while the view has the focus, so a click takes
    // it.
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (true);
    startTimer (50);
}

QSEqView::~QSEqView() { stopTimer(); }

// Returns the value in the parameter's own units, not normalised, and 0 for an unknown id. Callers
// that need a positive number must guard against that 0.
float QSEqView::value (const juce::String& id) const
{
    if (auto* v = tree.getRawParameterValue (id))
        return v->load();
    return 0.0f;
}

void QSEqView::write (const juce::String& id, float v) { writeParameter (tree, id, v); }

// Sets a value without opening or closing a gesture, so the caller must already have begun one
// with gesture(). The value is snapped to the parameter's legal steps before it is normalised.
void QSEqView::setDuringGesture (const juce::String& id, float v)
{
    if (auto* p = tree.getParameter (id))
    {
        const auto& range = tree.getParameterRange (id);
        p->setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue (v)));
    }
}

// Each begin needs exactly one end for the same parameter; otherwise the host believes the control
// is still held.
void QSEqView::gesture (const juce::String& id, bool begin)
{
    if (auto* p = tree.getParameter (id))
    {
        if (begin)
            p->beginChangeGesture();
        else
            p->endChangeGesture();
    }
}

bool QSEqView::eqOn() const { return value (qsParamId::eqOn) > 0.5f; }

void QSEqView::switchEqOn()
{
    // The null test is needed because value also returns 0 for a missing parameter. Writing only
    // when the switch is off keeps a drag, which calls this on every move, from repeating the
    // write.
    if (tree.getParameter (qsParamId::eqOn) != nullptr && value (qsParamId::eqOn) == 0.0f)
        write (qsParamId::eqOn, 1.0f);
}

void QSEqView::edited()
{
    repaint();
    if (onEdited)
        onEdited();
}

void QSEqView::selectBand (int band)
{
    selectedBand = juce::jlimit (0, 5, band);
    repaint();
    if (onBandSelected)
        onBandSelected (selectedBand);
}

void QSEqView::moveSelectedBand (double semitones, double gainSteps)
{
    if (semitones != 0.0)
        write (eqParamId (selectedBand, "f"),
               (float) juce::jlimit (20.0, 20000.0, value (eqParamId (selectedBand, "f")) * std::pow (2.0, semitones / 12.0)));
    if (gainSteps != 0.0)
        write (eqParamId (selectedBand, "g"),
               (float) juce::jlimit (-18.0, 18.0, value (eqParamId (selectedBand, "g")) + 0.5 * gainSteps));
    switchEqOn();
    edited();
}

void QSEqView::scaleSelectedWidth (int direction)
{
    // The two factors are reciprocal, so a step up and a step down cancel out, unless the 0.3..8
    // limit cut one of them short.
    const double factor = direction > 0 ? 1.15 : 1.0 / 1.15;
    write (eqParamId (selectedBand, "q"), (float) juce::jlimit (0.3, 8.0, value (eqParamId (selectedBand, "q")) * factor));
    edited();
}

//==============================================================================
juce::Rectangle<float> QSEqView::plotArea() const
{
    // Leaves 30 pixels at the left for the gain labels, 22 above for the title and readout, 18
    // below for the frequency labels and 8 at the right. A view smaller than these margins gives
    // an empty plot, never a negative size.
    return { 30.0f, 22.0f, (float) juce::jmax (0, getWidth() - 38), (float) juce::jmax (0, getHeight() - 40) };
}

// A logarithmic axis over 20..20000 Hz, a ratio of 1000: 200 Hz lies a third of the way across and
// 2000 Hz two thirds. The frequency must be positive.
float QSEqView::xForFrequency (double hz) const
{
    const auto p = plotArea();
    return p.getX() + p.getWidth() * (float) (std::log (hz / 20.0) / std::log (1000.0));
}

// The inverse of xForFrequency, limited to the plot's ends. A plot without width answers 20 Hz
// rather than dividing by zero.
double QSEqView::frequencyForX (float x) const
{
    const auto p = plotArea();
    const double t = p.getWidth() > 0.0f ? juce::jlimit (0.0, 1.0, (double) (x - p.getX()) / p.getWidth()) : 0.0;
    return 20.0 * std::pow (1000.0, t);
}

// 0 dB is the middle and 18 dB either way reaches an edge. Larger gains fall outside the plot, so
// callers that must stay inside limit the result themselves.
float QSEqView::yForGain (double db) const
{
    const auto p = plotArea();
    return p.getY() + p.getHeight() * 0.5f - (float) (db / 18.0) * p.getHeight() * 0.5f;
}

double QSEqView::gainForY (float y) const
{
    const auto p = plotArea();
    if (p.getHeight() <= 0.0f)
        return 0.0;
    return juce::jlimit (-18.0, 18.0, (double) (p.getY() + p.getHeight() * 0.5f - y) / (p.getHeight() * 0.5f) * 18.0);
}

juce::Point<float> QSEqView::dotPosition (int band) const
{
    // The lower limit of 1 Hz keeps the logarithm finite if the frequency reads as 0.
    return { xForFrequency (juce::jmax (1.0f, value (eqParamId (band, "f")))), yForGain (value (eqParamId (band, "g"))) };
}

// The band whose dot is nearest to the point and less than 18 pixels away, or -1. When two dots
// are equally near, the lower band wins, because only a smaller distance replaces the best one.
int QSEqView::hitTest (juce::Point<float> p) const
{
    int best = -1;
    float bestDistance = 18.0f;
    for (int b = 0; b < 6; ++b)
    {
        const float d = dotPosition (b).getDistanceFrom (p);
        if (d < bestDistance)
        {
            best = b;
            bestDistance = d;
        }
    }
    return best;
}

//==============================================================================
void QSEqView::updateSpectrum()
{
    // The right channel may be absent, but the left one, the write position and at least fftSize
    // samples of history are required.
    if (scopeLeft == nullptr || scopeWritePos == nullptr || scopeSize < fftSize)
        return;
    // Built on the first use. Until then spectrum is empty, which is how paint knows to leave the
    // spectrum out.
    if (fft == nullptr)
    {
        fft = std::make_unique<juce::dsp::FFT> (fftOrder);
        // JUCE's frequency-only transform works in place and needs room for twice fftSize floats.
        fftBuffer.assign ((size_t) fftSize * 2, 0.0f);
        spectrum.assign ((size_t) fftSize / 2, 0.0f);
    }
    const float* right = scopeRight != nullptr ? scopeRight : scopeLeft;
    // Read once, so the whole block is taken relative to one position even if the writer moves on
    // meanwhile.
    const int writePos = scopeWritePos->load();
    for (int n = 0; n < fftSize; ++n)
    {
        // Walks the newest fftSize samples, oldest first, ending just before the write position.
        // With scopeSize 8192 and writePos 100, the index runs from 4196 to 8191 and then from 0
        // to 99.
        const int i = ((writePos + n + 2 * scopeSize - fftSize) % scopeSize + scopeSize) % scopeSize;
        fftBuffer[(size_t) n] = 0.5f * (scopeLeft[i] + right[i]) * window[(size_t) n];
    }
    std::fill (fftBuffer.begin() + fftSize, fftBuffer.end(), 0.0f);
    fft->performFrequencyOnlyForwardTransform (fftBuffer.data());
    for (int k = 1; k < fftSize / 2; ++k)
    {
        const double fk = sampleRate * k / fftSize;
        // Lifts the display by 3 dB per octave around 1 kHz: +3 dB at 2 kHz, -3 dB at 500 Hz.
        // Below 20 Hz the tilt stays at its 20 Hz value.
        const double tilt = 3.0 * std::log2 (juce::jmax (fk, 20.0) / 1000.0);
        const double magnitude = fftBuffer[(size_t) k];
        const double db = magnitude > 0.0 ? juce::jmax (-120.0, 20.0 * std::log10 (2.0 * magnitude / fftSize)) : -120.0;
        // Maps level to plot height: at 1 kHz, -90 dB gives 0, -20 dB gives 0.85, and about -7.6
        // dB or more fills the plot.
        const float v = (float) juce::jlimit (0.0, 1.0, (tilt + db + 90.0) * 0.85 / 70.0);
        // Peaks show at once and then shrink to 82% per update, so short sounds stay visible for a
        // moment.
        spectrum[(size_t) k] = juce::jmax (spectrum[(size_t) k] * 0.82f, v);
    }
}

// Folds the selected band, the on switch and the 18 band values, rounded to hundredths, into one
// number. The arithmetic is unsigned because its overflow is meant to wrap, which signed integers
// may not do.
juce::int32 QSEqView::computeSignature() const
{
    juce::uint32 s = (juce::uint32) (selectedBand * 131 + (int) (value (qsParamId::eqOn) * 7.0f));
    for (int b = 0; b < 6; ++b)
        for (auto* suffix : { "f", "g", "q" })
            s = s * 31u + (juce::uint32) juce::roundToInt (value (eqParamId (b, suffix)) * 100.0f);
    return (juce::int32) s;
}

void QSEqView::timerCallback()
{
    const auto signature = computeSignature();
    // A changed signature repaints even without a scope, which covers changes made by the host.
    // The spectrum is computed only on the other ticks, and only while the view is showing.
    if (signature != paramSignature)
    {
        paramSignature = signature;
        repaint();
    }
    else if (isShowing() && scopeLeft != nullptr)
    {
        updateSpectrum();
        repaint();
    }
}

//==============================================================================
void QSEqView::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto P = plotArea();
    const float bottom = P.getBottom();
    const bool on = eqOn();
    const auto white = juce::Colours::white;

    g.setColour (juce::Colour (0xff0b0e16).withAlpha (0.92f));
    g.fillRoundedRectangle (bounds, 10.0f);
    g.setColour (white.withAlpha (hasKeyboardFocus (false) ? 0.35f : 0.12f));
    g.drawRoundedRectangle (bounds.reduced (0.5f), 10.0f, 1.0f);

    if (! spectrum.empty())
    {
        juce::Path sp;
        sp.startNewSubPath (P.getX(), bottom);
        for (int i = 0; i <= 160; ++i)
        {
            const float x = P.getX() + i * P.getWidth() / 160.0f;
            const double pos = frequencyForX (x) / sampleRate * fftSize;
            // Level is interpolated between two neighbouring bins: at 48 kHz, 1000 Hz is position
            // 85.33, so bin 85 counts for two thirds and bin 86 for one third. The limit of
            // fftSize / 2 - 2 keeps n + 1 inside the vector, and bin 0, which updateSpectrum never
            // fills, is not used.
            const int n = pos >= 1.0 ? juce::jmin ((int) pos, fftSize / 2 - 2) : 1;
            const float t = (float) juce::jlimit (0.0, 1.0, pos - n);
            const float level = (1.0f - t) * spectrum[(size_t) n] + t * spectrum[(size_t) n + 1];
            sp.lineTo (x, bottom - level * P.getHeight());
        }
        sp.lineTo (P.getRight(), bottom);
        sp.closeSubPath();
        g.setColour (white.withAlpha (0.07f));
        g.fillPath (sp);
        g.setColour (white.withAlpha (0.13f));
        g.strokePath (sp, juce::PathStrokeType (0.8f));
    }

    const auto small = bodyFont (8.5f, true);
    for (int gain : { -18, -12, -6, 0, 6, 12, 18 })
    {
        const float y = yForGain (gain);
        if (P.getWidth() > 0.0f)
        {
            g.setColour (white.withAlpha (gain == 0 ? 0.2f : 0.06f));
            // Truncated so that the one-pixel line covers one row of the view's coordinates
            // instead of blurring over two.
            g.fillRect (P.getX(), std::trunc (y), P.getWidth(), 1.0f);
        }
        g.setColour (white.withAlpha (gain == 0 ? 0.55f : 0.32f));
        // The lowest label stays above the frequency labels under the plot.
        drawAxisText (g, (gain > 0 ? "+" : "") + juce::String (gain), { 2.0f, juce::jmin (y - 6.0f, bottom - 12.0f), 26.0f, 12.0f },
                      juce::Justification::centredRight, small);
    }
    if (P.getHeight() > 0.0f)
        for (int f : { 20, 30, 40, 50, 60, 70, 80, 90, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 2000, 3000, 4000,
                       5000, 6000, 7000, 8000, 9000, 10000, 20000 })
        {
            g.setColour (white.withAlpha (f == 100 || f == 1000 || f == 10000 ? 0.11f : 0.035f));
            g.fillRect (std::trunc (xForFrequency (f)), P.getY(), 1.0f, P.getHeight());
        }
    g.setColour (white.withAlpha (0.38f));
    for (int f : { 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000 })
    {
        const juce::String text = f < 1000 ? juce::String (f) : juce::String (f / 1000) + "k";
        const auto j = f == 20 ? juce::Justification::centredLeft
                               : (f == 20000 ? juce::Justification::centredRight : juce::Justification::centred);
        // The last label ends at the plot's right edge, inside the view.
        const float x = xForFrequency (f) - (f == 20000 ? 32.0f : 16.0f);
        drawAxisText (g, text, { x, bottom + 1.0f, 32.0f, 11.0f }, j, small);
    }

    const auto titleFont = bodyFont (11.0f, true);
    g.setColour (white.withAlpha (0.85f));
    drawText (g, ::translate ("EQ"), { 10.0f, 3.0f, 60.0f, 14.0f }, juce::Justification::centredLeft, titleFont);
    if (! on)
    {
        g.setColour (white.withAlpha (0.4f));
        drawText (g, ::translate ("EQ: OFF"), P, juce::Justification::centred, titleFont);
    }

    // Curves, sampled at N + 1 points across the plot.
    const int N = juce::jmax (40, (int) P.getWidth() / 2);
    // Builds the response of one band, or of all six when onlyBand is negative. The bands'
    // decibels are added, which equals multiplying their gains. With the equaliser off the sum
    // stays 0, so the curve is a flat line.
    auto curve = [&] (int onlyBand, bool filled) -> juce::Path
    {
        juce::Path path;
        for (int i = 0; i <= N; ++i)
        {
            const float x = P.getX() + i * P.getWidth() / N;
            const double f = frequencyForX (x);
            double db = 0.0;
            if (on)
                for (int b = 0; b < 6; ++b)
                    if (onlyBand < 0 || b == onlyBand)
                        db += eqBandResponseDb (bandType (b), sampleRate, value (eqParamId (b, "f")), value (eqParamId (b, "g")),
                                                value (eqParamId (b, "q")), f);
            // Overlapping bands can add up to more than 18 dB, so the curve is held at the plot's
            // edge.
            const float y = juce::jlimit (P.getY(), bottom, yForGain (db));
            if (i == 0)
            {
                if (filled)
                {
                    // The filled shape starts and ends on the 0 dB line, so boosts fill downwards
                    // to it and cuts fill upwards.
                    path.startNewSubPath (x, yForGain (0.0));
                    path.lineTo (x, y);
                }
                else
                    path.startNewSubPath (x, y);
            }
            else
                path.lineTo (x, y);
        }
        if (filled)
        {
            path.lineTo (P.getRight(), yForGain (0.0));
            path.closeSubPath();
        }
        return path;
    };
    const auto colour = juce::Colour (curveColour);
    g.setColour (colour.withAlpha (on ? 0.14f : 0.05f));
    g.fillPath (curve (-1, true));
    g.setColour (colour.withAlpha (on ? 0.95f : 0.3f));
    g.strokePath (curve (-1, false), juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    if (on)
    {
        g.setColour (eqBandColour (selectedBand).withAlpha (0.45f));
        g.strokePath (curve (selectedBand, false), juce::PathStrokeType (1.2f));
    }

    for (int b = 0; b < 6; ++b)
    {
        const auto dot = dotPosition (b);
        const auto c = eqBandColour (b);
        if (b == selectedBand)
        {
            g.setColour (c.withAlpha ((juce::uint8) 0x40));
            g.fillEllipse (juce::Rectangle<float> (22.0f, 22.0f).withCentre (dot));
        }
        const float d = b == selectedBand ? 13.0f : 10.0f;
        g.setColour (c.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (255.0f * (on ? 1.0f : 0.4f)))));
        g.fillEllipse (juce::Rectangle<float> (d, d).withCentre (dot));
        g.setColour (juce::Colour (0xff000000).withAlpha ((juce::uint8) 0xcc));
        drawText (g, juce::String (b + 1), juce::Rectangle<float> (12.0f, 12.0f).withCentre (dot), juce::Justification::centred, small);
    }

    if (hoverBand >= 0)
    {
        const double f = value (eqParamId (hoverBand, "f"));
        const double gain = value (eqParamId (hoverBand, "g"));
        const juce::String text = formatEqFrequency (f) + " Hz  " + eqNoteName (f) + "  " + signedOneDecimal (gain) + " dB";
        const auto font = fontFor (bodyFont (10.0f, true), text);
        const float width = font.getStringWidthFloat (text) + 14.0f;
        const auto dot = dotPosition (hoverBand);
        // Centred above the dot, then pushed back inside the plot, so the text stays readable for
        // dots near an edge.
        auto box = juce::Rectangle<float> (dot.x - width / 2.0f, dot.y - 29.0f, width, 18.0f).constrainedWithin (P);
        g.setColour (juce::Colour (0xf0101522));
        g.fillRoundedRectangle (box, 5.0f);
        g.setColour (eqBandColour (hoverBand));
        g.drawRoundedRectangle (box, 5.0f, 1.0f);
        g.setColour (white);
        g.setFont (font);
        g.drawText (text, box, juce::Justification::centred, false);
    }

    const double f = value (eqParamId (selectedBand, "f"));
    const juce::String readout = juce::String (selectedBand + 1) + "   " + formatEqFrequency (f) + " Hz   "
                                 + signedOneDecimal (value (eqParamId (selectedBand, "g"))) + " dB   Q "
                                 + juce::String (value (eqParamId (selectedBand, "q")), 2);
    g.setColour (eqBandColour (selectedBand));
    drawText (g, readout, { 60.0f, 3.0f, (float) getWidth() - 70.0f, 14.0f }, juce::Justification::centredRight, bodyFont (10.5f, true));
}

//==============================================================================
void QSEqView::mouseMove (const juce::MouseEvent& e)
{
    const int b = hitTest (e.position);
    // Repaints only when the hovered band changes, not on every move.
    if (b != hoverBand)
    {
        hoverBand = b;
        repaint();
    }
}

void QSEqView::mouseExit (const juce::MouseEvent&)
{
    // A drag may leave the view, and its value box must stay with the dot, so the hover is kept
    // until the drag is over.
    if (hoverBand >= 0 && ! dragging)
    {
        hoverBand = -1;
        repaint();
    }
}

void QSEqView::mouseDown (const juce::MouseEvent& e)
{
    const int b = hitTest (e.position);
    if (b < 0)
        return;
    if (dragging && dragBand >= 0)   // a second press without a release: close the open gestures first
    {
        gesture (eqParamId (dragBand, "f"), false);
        gesture (eqParamId (dragBand, "g"), false);
    }
    selectBand (b);
    hoverBand = b;
    dragging = true;
    dragBand = b;
    gesture (eqParamId (b, "f"), true);
    gesture (eqParamId (b, "g"), true);
    // Remembers how far from the dot's centre the press landed, so the dot does not jump to the
    // pointer on the first move.
    dragOffset = dotPosition (b) - e.position;
    lastMouse = e.position;
}

void QSEqView::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;
    // With Shift the dot moves from where it is now by a fifth of the pointer's travel, 10 pixels
    // becoming 2. Without it the dot follows the pointer at the remembered offset. lastMouse is
    // updated only afterwards, since the Shift case needs the previous position.
    const auto target = e.mods.isShiftDown() ? dotPosition (dragBand) + (e.position - lastMouse) * 0.2f : e.position + dragOffset;
    lastMouse = e.position;
    setDuringGesture (eqParamId (dragBand, "f"), (float) frequencyForX (target.x));
    setDuringGesture (eqParamId (dragBand, "g"), (float) gainForY (target.y));
    switchEqOn();
    edited();
}

void QSEqView::mouseUp (const juce::MouseEvent&)
{
    if (! dragging)
        return;
    dragging = false;
    // End the gestures of the band the drag opened, whatever the keys selected since.
    gesture (eqParamId (dragBand, "f"), false);
    gesture (eqParamId (dragBand, "g"), false);
    dragBand = -1;
}

void QSEqView::mouseDoubleClick (const juce::MouseEvent& e)
{
    for (int b = 0; b < 6; ++b)
        if (dotPosition (b).getDistanceFrom (e.position) < 18.0f)
        {
            selectBand (b);
            resetEqBand (tree, b);
            edited();
            return;
        }
}

void QSEqView::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Without a modifier the wheel goes to the base class, which passes it on to the parent, so
    // scrolling over the plot does not change a band by accident.
    if (! (e.mods.isShiftDown() || e.mods.isCtrlDown() || e.mods.isAltDown()))
    {
        juce::Component::mouseWheelMove (e, wheel);
        return;
    }
    // Some systems turn a wheel movement with Shift held into a horizontal one, so deltaX stands
    // in when deltaY is 0.
    const float delta = wheel.deltaY != 0.0f ? wheel.deltaY : wheel.deltaX;
    if (delta == 0.0f)
        return;
    // Only the direction counts, not the amount: each event multiplies or divides Q by 1.25, and
    // isReversed undoes the system's inverted scrolling.
    const double s = (wheel.isReversed ? -1.0 : 1.0) * (delta >= 0.0f ? 1.0 : -1.0);
    write (eqParamId (selectedBand, "q"), (float) juce::jlimit (0.3, 8.0, value (eqParamId (selectedBand, "q")) * std::pow (1.25, s)));
    edited();
}

// Returns true only for the keys it uses, so that the others travel on to the parent components.
bool QSEqView::keyPressed (const juce::KeyPress& key)
{
    const auto c = key.getTextCharacter();
    if (c >= '1' && c <= '6')
    {
        selectBand ((int) (c - '1'));
        return true;
    }
    if (c == 'r' || c == 'R')
    {
        resetEqBand (tree, selectedBand);
        repaint();
        return true;
    }
    // Shift makes the arrows finer: a quarter semitone, or 0.25 * 0.5 = 0.125 dB, per press.
    const double s = key.getModifiers().isShiftDown() ? 0.25 : 1.0;
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::leftKey)  { moveSelectedBand (-s, 0.0); return true; }
    if (code == juce::KeyPress::rightKey) { moveSelectedBand (s, 0.0); return true; }
    if (code == juce::KeyPress::upKey)    { moveSelectedBand (0.0, s); return true; }
    if (code == juce::KeyPress::downKey)  { moveSelectedBand (0.0, -s); return true; }
    if (c == '[') { scaleSelectedWidth (-1); return true; }
    if (c == ']') { scaleSelectedWidth (1); return true; }
    return false;
}
