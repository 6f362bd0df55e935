/*
 * Paints a strip of moving sky: twinkling stars, a comet that crosses every seven seconds, and a
 * sign swaying on the end of a string. Every position and brightness is worked out from the time
 * t, so the same t gives the same scene and no motion is stored between paints. The comet and sign
 * pictures are the exception: they are built when needed and kept in the caller's SkyPictures.
 * Painting runs back to front, with the sign last under its own rotation.
 */
#include "ui/screen/mainview/paint/SkyScene.h"

#include <cmath>

#include "ui/screen/mainview/paint/PaintRules.h"

// Two slow sines of different speeds keep the drift from looking like a plain swing. The centre
// stays within x 170 to 1150 and y 16 to 44.
juce::Point<float> skySignCentre (float t) noexcept
{
    return { 660.0f + 430.0f * std::sin (0.07f * t) + 60.0f * std::sin (0.17f * t),
             30.0f + 14.0f * std::sin (0.11f * t + 1.3f) };
}

// Radians, so the sign leans at most about 9 degrees either way.
float skySignTilt (float t) noexcept
{
    return 0.16f * std::sin (0.09f * t);
}

juce::Point<float> skyCometStart (int period)
{
    // Seeding from the period gives every frame of one pass the same start, while the next pass
    // gets its own. The first draw sets x and the second y.
    juce::Random r ((juce::int64) 131 * period + 5);
    const float a = r.nextFloat();
    const float b = r.nextFloat();
    return { 100.0f + 820.0f * a, 6.0f + 30.0f * b };
}

namespace
{
juce::Image makeComet()
{
    juce::Image image (juce::Image::ARGB, 96, 24, true);
    juce::Graphics g (image);
    // The streak brightens towards its head at (92, 20), the point paintSkyScene lines up with the
    // comet's position.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha ((juce::uint8) 0), 2.0f, 2.0f,
                                             juce::Colours::white.withAlpha ((juce::uint8) 204), 92.0f, 20.0f, false));
    g.drawLine (2.0f, 2.0f, 92.0f, 20.0f, 1.6f);
    return image;
}

juce::Image makeSign()
{
    // Drawn at twice its shown size, 368 x 68 pixels for 184 x 34 units, so it stays sharp when
    // tilted or on a dense display.
    juce::Image image (juce::Image::ARGB, 368, 68, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (2.0f));
    const juce::Rectangle<float> body (2.0f, 2.0f, 180.0f, 30.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2a2f3du), 0.0f, 2.0f, juce::Colour (0xff0b0d12u), 0.0f, 32.0f, false));
    g.fillRoundedRectangle (body, 10.0f);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 31));
    g.drawRoundedRectangle (body, 10.0f, 1.0f);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 64));
    g.fillRoundedRectangle ({ 12.0f, 6.0f, 50.0f, 3.0f }, 1.5f);
    return image;
}
}

void paintSkyScene (juce::Graphics& g, float t, juce::uint32 skinColour, SkyPictures& pictures)
{
    if (! g.clipRegionIntersects ({ 0, 0, 1320, 170 }))
        return;

    // Stars: the same positions every paint, each twinkling at its own speed.
    juce::Random stars (99);
    for (int i = 0; i < 60; ++i)
    {
        // Each star takes three draws in a fixed order: x, y, then speed. Adding, dropping or
        // reordering a draw would move the stars.
        const float x = 1320.0f * stars.nextFloat();
        const float y = 90.0f * stars.nextFloat();
        const float s = stars.nextFloat() + 0.5f;
        // Alpha swings between 0.15 and 0.5, and adding i keeps the stars from pulsing together.
        g.setColour (withAlphaFraction (juce::Colours::white, 0.15f + 0.35f * (0.5f + 0.5f * std::sin (s * t + (float) i))));
        // At 1.6 units a star is a pixel or two: a square reads the same as a disc and fills without a path.
        g.fillRect (juce::Rectangle<float> (x, y, 1.6f, 1.6f));
    }

    const float p = std::fmod (t, 7.0f);
    // The comet flies for the first 0.9 s of each period. At t = 14.45, p is 0.45 and the period
    // 2, so it is halfway along, 180 right and 35 down from its start, at full opacity. A negative
    // t leaves p negative or zero.
    if (p >= 0.0f && p < 0.9f)
    {
        if (! pictures.comet.isValid())
            pictures.comet = makeComet();
        const auto start = skyCometStart ((int) std::trunc (t / 7.0f));
        const float q = p / 0.9f;
        const float u = start.x + 360.0f * q, v = start.y + 70.0f * q;
        const float o = std::sin (juce::MathConstants<float>::pi * q);
        g.setOpacity (o);
        g.drawImageAt (pictures.comet, juce::roundToInt (u - 92.0f), juce::roundToInt (v - 20.0f));
        g.setOpacity (1.0f);
        g.setColour (withAlphaFraction (juce::Colours::white, o));
        g.fillEllipse (u - 1.8f, v - 1.8f, 3.6f, 3.6f);
    }

    const auto c = skySignCentre (t);
    const float cx = c.x, cy = c.y;
    const juce::Colour skin (skinColour);

    juce::Path string;
    string.startNewSubPath (660.0f, 70.0f);
    // The string ends 16 units below the sign's centre and is drawn before the rotation. At full
    // tilt the sign shifts about 2.5 units sideways there, which the 16-unit-wide block painted
    // last still hides.
    string.cubicTo (660.0f + 90.0f * std::sin (0.3f * t), 10.0f - 20.0f * std::sin (0.21f * t),
                    cx - 140.0f * std::cos (0.25f * t), cy + 86.0f + 25.0f * std::sin (0.33f * t), cx, cy + 16.0f);
    g.setColour (juce::Colour (0xff15171du));
    g.strokePath (string, juce::PathStrokeType (6.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (skin.withAlpha ((juce::uint8) 89));
    g.strokePath (string, juce::PathStrokeType (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // Restores the caller's transform on return; the rotation must not leak into later painting.
    const juce::Graphics::ScopedSaveState keep (g);
    g.addTransform (juce::AffineTransform::rotation (skySignTilt (t), cx, cy));
    if (! pictures.sign.isValid() || pictures.signColour != skinColour)
    {
        pictures.sign = makeSign();
        pictures.signColour = skinColour;
        ++pictures.signBuilds;
    }
    g.drawImage (pictures.sign, { cx - 92.0f, cy - 18.0f, 184.0f, 34.0f });
    // Runs from 0.2 to 1. The bar and lamp change every frame, so they are painted live over the
    // stored picture.
    const float pulse = 0.6f + 0.4f * std::sin (1.7f * t);
    g.setColour (withAlphaFraction (skin, 0.9f * pulse));
    g.fillRoundedRectangle ({ cx - 72.0f, cy - 2.5f, 144.0f, 3.0f }, 1.5f);
    g.setColour (withAlphaFraction (juce::Colour (0xff3fe0b0u), pulse));
    g.fillEllipse (cx + 74.0f, cy - 10.0f, 5.0f, 5.0f);
    g.setColour (juce::Colour (0xff15171du));
    g.fillRoundedRectangle ({ cx - 8.0f, cy + 12.0f, 16.0f, 8.0f }, 2.0f);
}
