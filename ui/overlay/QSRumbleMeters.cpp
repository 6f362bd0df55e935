/*
 * Draws seven level bars straight from their sources and keeps no reading between paints. The
 * timer does nothing but request a repaint; paint fetches one event and both motor levels, then
 * walks the bars. Placement lives in two static functions that depend only on the bar number and
 * the widget's size, so the geometry can be worked out without a component.
 */
#include "ui/overlay/QSRumbleMeters.h"

#include <cmath>

#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"

// Names, colours and the event's layer levels share one index, so a change of order must be made
// in all three.
const char* const QSRumbleMeters::rumbleLayerNames[5] { "KICK", "BASS", "SNARE", "HATS", "MIDS" };
const juce::uint32 QSRumbleMeters::rumbleLayerColours[5] { 0xffff5f6d, 0xffb07aff, 0xffffc670, 0xff7ff6ff, 0xff3fe0b0 };

namespace
{
float unitLevel (float v) noexcept
{
    // The finite test comes first because NaN fails both comparisons of a clamp and would pass
    // through. Infinity also reads as 0, not as a full bar.
    return std::isfinite (v) ? juce::jlimit (0.0f, 1.0f, v) : 0.0f;
}

bool hasArea (juce::Rectangle<float> r) noexcept
{
    return r.getWidth() > 0.0f && r.getHeight() > 0.0f;
}
}

QSRumbleMeters::QSRumbleMeters()
{
    setInterceptsMouseClicks (false, false);
}

QSRumbleMeters::~QSRumbleMeters()
{
    // The timer stops before the sources are released, along with whatever their functions hold.
    stopTimer();
    eventSource = nullptr;
    leftMotorSource = nullptr;
    rightMotorSource = nullptr;
}

void QSRumbleMeters::visibilityChanged()
{
    if (isVisible())
        startTimer (33);
    else
        stopTimer();
}

void QSRumbleMeters::timerCallback()
{
    repaint();
}

juce::Rectangle<float> QSRumbleMeters::barArea (int bar, float w, float h)
{
    const float cw = juce::jmax (0.0f, w - 24.0f);
    const float ch = juce::jmax (0.0f, h - 16.0f);
    const float bh = juce::jmax (0.0f, ch - 14.0f);
    const float mw = 0.28f * cw;

    if (bar < 5)
    {
        // Five bars have four gaps of 6, hence 24. For w = 424, cw is 400 and mw 112, so a bar is
        // 52.8 wide and the fifth ends at 300, where the motor part begins.
        const float lw = juce::jmax (0.0f, (cw - mw - 24.0f) / 5.0f);
        return { 12.0f + (float) bar * (lw + 6.0f), 8.0f, lw, bh };
    }

    // The motor part opens with a gap of up to 10 that sets it apart from the layers. In the same
    // example its bars are 48 wide, at 310 and 364, and the last ends at 412, 12 short of the
    // edge.
    const float gm = juce::jmin (mw, 10.0f);
    const float mbw = juce::jmax (0.0f, (mw - gm - 6.0f) / 2.0f);
    return { 12.0f + cw - mw + gm + (float) (bar - 5) * (mbw + 6.0f), 8.0f, mbw, bh };
}

juce::Rectangle<float> QSRumbleMeters::labelArea (int bar, float w, float h)
{
    const auto b = barArea (bar, w, h);
    const float ch = juce::jmax (0.0f, h - 16.0f);
    // Starts 1 px below the bar, whose top is at 8. For h = 80 the bar is 50 high and the strip
    // runs from 59 to 72, within the 14 px that barArea leaves free.
    return { b.getX(), b.getHeight() + 9.0f, b.getWidth(), juce::jmax (0.0f, ch - b.getHeight() - 1.0f) };
}

void QSRumbleMeters::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const juce::Colour accent (accentColour);

    const juce::Rectangle<float> panel (2.0f, 2.0f, juce::jmax (0.0f, w - 4.0f), juce::jmax (0.0f, h - 4.0f));
    if (hasArea (panel))
    {
        g.setColour (juce::Colour (0xff0a0d14));
        g.fillRoundedRectangle (panel, 8.0f);
        g.setColour (accent.withAlpha (0.3f));
        g.drawRoundedRectangle (panel, 8.0f, 1.0f);
    }

    // Read once before the loop, so the five layer bars show the same event.
    const auto event = eventSource ? eventSource() : HapticEvent();
    const float motors[2] { leftMotorSource ? leftMotorSource() : 0.0f, rightMotorSource ? rightMotorSource() : 0.0f };
    const auto levels = event.layerLevels();

    // Set once for all labels; nothing in the loop changes the font directly.
    g.setFont (bodyFont (8.5f, true));
    for (int bar = 0; bar < 7; ++bar)
    {
        const auto base = barArea (bar, w, h);
        const auto strip = labelArea (bar, w, h);

        if (hasArea (base))
        {
            g.setColour (juce::Colour (0xff141824));
            g.fillRoundedRectangle (base, 3.0f);

            const float v = unitLevel (bar < 5 ? levels[(size_t) bar] : motors[bar - 5]);
            const juce::Rectangle<float> fill (base.getX(), base.getY() + (1.0f - v) * base.getHeight(), base.getWidth(),
                                               v * base.getHeight());
            // A level of 0 gives a fill without height, which is skipped, leaving the bare base.
            if (hasArea (fill))
            {
                if (bar < 5)
                    g.setColour (juce::Colour (rumbleLayerColours[bar]));
                else
                    g.setGradientFill (juce::ColourGradient (accent.brighter (0.6f), 0.0f, base.getY(), accent.darker (0.2f),
                                                             0.0f, base.getBottom(), false));
                g.fillRoundedRectangle (fill, 3.0f);
            }
        }

        if (hasArea (strip))
        {
            g.setColour (juce::Colours::white.withAlpha (0.8f));
            drawFitText (g, bar < 5 ? rumbleLayerNames[bar] : (bar == 5 ? "LEFT" : "RIGHT"), strip, juce::Justification::centred);
        }
    }
}
