/*
 * Painters that turn one analyser snapshot into small pictures inside a given box. Each works out
 * its geometry from the box on every call and draws straight into the graphics context, so nothing
 * is kept between calls. Four of them read arrays, gains or the picture from the analyser, while
 * the level column gets a single level and a label from its caller. They change the context's
 * colour, and one its font, without restoring them, so a caller must set its own before it draws
 * on.
 */
#include "ui/screen/views/AnalyserPanels.h"
#include "ui/screen/ScreenVisuals.h"
#include "ui/look/DrawingHelpers.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"

#include <algorithm>
#include <cmath>

void paintSpectrumPanel (const ScreenAnalyser& analyser, juce::Graphics& g, juce::Rectangle<float> box, juce::Colour c)
{
    const float x = box.getX(), y = box.getY(), w = box.getWidth(), h = box.getHeight();
    const float step = w / 96.0f, barW = step - 2.0f;
    // The bars stand on a line at 80% of the height. With h = 100 the base is 80 below the top, a
    // full bar is 78 tall and 18 remain for the reflection.
    const float base = y + 0.8f * h, maxH = 0.78f * h;
    const float reflectionSpace = y + h - base - 2.0f;

    for (int i = 0; i < 96; ++i)
    {
        const float bx = x + (float) i * step + 1.0f;
        const float hi = maxH * analyser.bands[(size_t) i];

        // Segments are 3 high on a pitch of 4, which leaves a gap of 1. A bar shorter than 3 gets
        // no segment, and the colour follows the height of the segment, not the band's level.
        for (float yy = base - 3.0f; yy >= base - hi; yy -= 4.0f)
        {
            g.setColour (juce::Colour (levelRampColour (juce::jlimit (0.0f, 1.0f, (base - yy) / maxH), c.getARGB())));
            g.fillRect (bx, yy, barW, 3.0f);
        }

        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xe6));
        g.fillRect (bx, base - maxH * analyser.bandPeaks[(size_t) i] - 2.0f, barW, 1.5f);

        // A quarter of the bar, cut off at the box's lower edge: with h = 100 a full bar would
        // give 19.5 and is held to 18.
        const float reflection = std::min (reflectionSpace, 0.25f * hi);

        if (reflection > 0.0f)
        {
            g.setColour (c.withAlpha ((juce::uint8) 0x2e));
            g.fillRect (bx, base + 2.0f, barW, reflection);
        }
    }
}

void drawSpectrogramPicture (const ScreenAnalyser& analyser, juce::Graphics& g, juce::Rectangle<float> box)
{
    if (! analyser.spectrogram.isValid() || g.getClipBounds().isEmpty() || box.isEmpty())
        return;

    juce::Graphics::ScopedSaveState state (g);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    // The image is drawn with the context's current opacity, so a faint colour set earlier would
    // fade it.
    g.setOpacity (1.0f);
    g.drawImage (analyser.spectrogram, box, juce::RectanglePlacement::stretchToFit);
}

void paintStereoPanel (const ScreenAnalyser& analyser, juce::Graphics& g, juce::Rectangle<float> box, juce::Colour c)
{
    const float cx = box.getCentreX(), cy = box.getCentreY();
    const float R = 0.45f * std::min (box.getWidth(), box.getHeight());
    const float gain = analyser.stereoGain;

    g.setColour (c.withAlpha ((juce::uint8) 0x26));
    g.drawEllipse (cx - R, cy - R, 2.0f * R, 2.0f * R, 1.0f);
    g.drawLine (cx - R, cy, cx + R, cy, 0.7f);
    g.drawLine (cx, cy - R, cx, cy + R, 0.7f);

    // 324 is 1024 - 700. The alpha rises from 0.15 x 0.8 = 0.12 at the first dot to almost 0.8 at
    // the last.
    for (int i = 324; i < 1024; ++i)
    {
        const float l = analyser.recentL[(size_t) i], r = analyser.recentR[(size_t) i];
        // Equal channels give S = 0 and fall on the vertical axis; opposite ones give M = 0 and
        // fall on the horizontal axis.
        const float S = (l - r) * 0.7071f * gain, M = (l + r) * 0.7071f * gain;
        g.setColour (withAlphaOf (c, ((float) (i - 324) * 0.85f / 700.0f + 0.15f) * 0.8f));
        g.fillRect (cx + juce::jlimit (-1.0f, 1.0f, S) * R, cy - juce::jlimit (-1.0f, 1.0f, M) * R, 1.6f, 1.6f);
    }
}

void paintWaveRingPanel (const ScreenAnalyser& analyser, juce::Graphics& g, juce::Rectangle<float> box, juce::Colour c, float time)
{
    const float cx = box.getCentreX(), cy = box.getCentreY();
    const float r0 = 0.28f * std::min (box.getWidth(), box.getHeight());
    const float rotation = 0.3f * time;
    juce::Path ring;

    // Runs to 256 inclusive, and the modulo brings the last point back to sample 768, so the ring
    // ends where it began.
    for (int i = 0; i <= 256; ++i)
    {
        const float angle = (float) i / 256.0f * juce::MathConstants<float>::twoPi + rotation;
        // The clamp keeps the radius between 0.45 and 1.55 of r0 whatever the gain.
        const float radius = r0 + juce::jlimit (-1.0f, 1.0f, analyser.stereoGain * analyser.recentL[(size_t) (768 + (i % 256))]) * 0.55f * r0;
        const juce::Point<float> p (cx + radius * std::cos (angle), cy + radius * std::sin (angle));

        if (i == 0)
            ring.startNewSubPath (p);
        else
            ring.lineTo (p);
    }

    ring.closeSubPath();
    g.setColour (c.withAlpha ((juce::uint8) 0x40));
    g.strokePath (ring, juce::PathStrokeType (5.0f));
    g.setColour (lightened (c, 0.7142857f));
    g.strokePath (ring, juce::PathStrokeType (1.4f));

    drawFlameStar (g, { cx, cy }, (0.22f + 0.5f * analyser.loudnessValue) * r0, time, c.getARGB());
}

void paintVuPanel (juce::Graphics& g, juce::Rectangle<float> box, float level, const juce::String& label, juce::Colour c)
{
    // Zero has no logarithm, so it takes the floor of -80 dB. A level of 0.1 is -20 dB, gives lit
    // = 0.667 and lights segments 0 to 10.
    const float db = level > 0.0f ? std::max (20.0f * std::log10 (level), -80.0f) : -80.0f;
    const float lit = juce::jlimit (0.0f, 1.0f, (db + 60.0f) / 60.0f);
    const float f = box.getHeight() / 16.0f;
    const float bottom = box.getBottom();

    for (int i = 0; i < 16; ++i)
    {
        const juce::Colour colour = i < 11 ? c : (i < 14 ? juce::Colour (0xffffc23du) : juce::Colour (0xffff3d5au));
        g.setColour (lit > (float) i / 16.0f ? colour : colour.withAlpha ((juce::uint8) 0x1f));
        g.fillRect (box.getX(), bottom - (float) (i + 1) * f + 1.0f, box.getWidth(), f - 2.0f);
    }

    g.setFont (bodyFont (9.0f, true));
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x99));
    // The label lies 2 to 14 below the box, so the caller must leave that room.
    drawFitText (g, label,
                 juce::Rectangle<int>::leftTopRightBottom (juce::roundToInt (box.getX()), juce::roundToInt (bottom + 2.0f),
                                                           juce::roundToInt (box.getRight()), juce::roundToInt (bottom + 14.0f)),
                 juce::Justification::centred);
}
