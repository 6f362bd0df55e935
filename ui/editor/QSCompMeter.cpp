/*
 * Draws a bar and a caption from one smoothed value: a 33 ms timer drives step, which reads the
 * callbacks and moves the value, and paint and text show what step last stored. While the
 * compressor is off the target is zero, so the bar sinks back instead of vanishing.
 */
#include "ui/editor/QSCompMeter.h"

#include "ui/i18n/Translate.h"
#include "ui/look/Fonts.h"

QSCompMeter::QSCompMeter (std::function<float()> reduction, std::function<bool()> active)
    : getReduction (std::move (reduction)), isActive (std::move (active))
{
    jassert (getReduction && isActive);
    setInterceptsMouseClicks (false, false);
    startTimer (33);
}

QSCompMeter::~QSCompMeter() { stopTimer(); }

void QSCompMeter::step()
{
    const float target = isActive() ? juce::jmax (getReduction(), 0.0f) : 0.0f;
    const float next = target > shownReduction ? target : shownReduction + (target - shownReduction) * 0.25f;
    // Changes of 0.01 dB or less are dropped, which ends the repaints once a fall has settled: it
    // stops at most about 0.04 dB above the target, since a quarter of that is 0.01.
    if (std::abs (next - shownReduction) > 0.01f)
    {
        shownReduction = next;
        repaint();
    }
}

juce::String QSCompMeter::text() const
{
    // A reduction that rounds to nothing reads 0.0, never -0.0.
    const auto amount = juce::String (shownReduction, 1);
    return ::translate ("COMP") + (amount == "0.0" ? "  " : "  -") + amount + " dB";
}

void QSCompMeter::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    g.setColour (juce::Colour (0xe60b0e16));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 8.0f);
    const juce::Rectangle<float> track (8.0f, 0.55f * h, juce::jmax (w - 16.0f, 0.0f), juce::jmax (0.0f, 0.45f * h - 6.0f));
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x14));
    g.fillRoundedRectangle (track, 3.0f);
    g.setColour (juce::Colour (0xffffa64d));
    // The bar is full at 18 dB, so 9 dB fills half.
    g.fillRoundedRectangle (track.withWidth (track.getWidth() * juce::jlimit (0.0f, 1.0f, shownReduction / 18.0f)), 3.0f);
    const auto label = text();
    g.setColour (juce::Colours::white.withAlpha (isActive() ? 0.85f : 0.4f));
    g.setFont (fontForText (bodyFont (10.0f, true), label));
    g.drawText (label, juce::Rectangle<float> (8.0f, 0.0f, juce::jmax (w - 16.0f, 0.0f), 0.55f * h),
                juce::Justification::centredLeft, false);
}
