/*
 * Paints a badge in layers from back to front: a shadow, the face, the rim, a magnifying glass and
 * the label. The open state and the accent colour are only read here, so whoever changes them must
 * also ask for a repaint.
 */
#include "ui/overlay/DevButton.h"

#include "ui/look/Fonts.h"

DevButton::DevButton() : juce::Button ("DEV")
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void DevButton::paintButton (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    // Two pixels are kept back for the side margins, the shadow and the downward shift while
    // pressed. The clamp keeps a tiny button from giving negative sizes.
    const float w = (float) juce::jmax (0, getWidth() - 2), h = (float) juce::jmax (0, getHeight() - 2);
    const float oy = isDown ? 2.0f : 1.0f, gx = 17.0f, cy = oy + h / 2.0f;

    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 128));
    g.fillRoundedRectangle (1.0f, oy + 2.0f, w, h, 9.0f);

    juce::Colour top (0xff1a1f2c), bottom (0xff10131b);
    // The lit face takes precedence over the hover face; hovering a lit badge changes nothing.
    if (lit)
    {
        top = accent.withAlpha ((juce::uint8) 178);
        bottom = accent.darker (0.4f);
    }
    else if (isHighlighted)
    {
        top = juce::Colour (0xff2c3346);
        bottom = juce::Colour (0xff1c2231);
    }
    g.setGradientFill (juce::ColourGradient (top, 0.0f, oy, bottom, 0.0f, oy + h, false));
    g.fillRoundedRectangle (1.0f, oy, w, h, 9.0f);

    g.setColour (accent.withAlpha (isHighlighted || lit ? 1.0f : 0.7f));
    g.drawRoundedRectangle (1.0f, oy, w, h, 9.0f, 1.6f);

    juce::Path glass;
    glass.addEllipse (gx - 6.0f, cy - 9.0f, 9.0f, 9.0f);
    juce::Path handle;
    handle.startNewSubPath (gx - 1.5f, cy - 4.5f);
    handle.lineTo (gx + 6.0f, cy + 7.0f);
    // Turning the handle into an outline lets it join the lens in a single fill, so the
    // translucent white is not blended twice where they meet.
    juce::PathStrokeType (3.2f).createStrokedPath (handle, handle);
    glass.addPath (handle);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 230));
    g.fillPath (glass);
    g.setColour (lit ? accent.darker (0.4f) : juce::Colour (0xff1a1f2c));
    g.fillEllipse (gx - 3.5f, cy - 6.5f, 4.0f, 4.0f);

    g.setColour (juce::Colours::white);
    g.setFont (bodyFont (15.0f, true));
    // The text box starts right of the glass and ends at 27 + w - 26 = w + 1, the right edge of
    // the face.
    g.drawFittedText ("DEV", juce::Rectangle<float> (27.0f, oy, juce::jmax (0.0f, w - 26.0f), h).toNearestInt(),
                      juce::Justification::centred, 1, 0.8f);
}
