#include "mascot/StarzyDrawing.h"

#include "ui/look/LookState.h"

void drawStarzyMood (juce::Graphics& g, juce::Rectangle<float> area, int, float time, bool, int)
{
    const float size = juce::jmin (area.getWidth(), area.getHeight()) * 0.7f;
    if (! (size > 0.0f))
        return;
    g.setColour (juce::Colour::fromHSV (LookState::starzyHue, LookState::starzySat, 1.0f, 1.0f));
    const auto body = juce::Rectangle<float> (size, size).withCentre (area.getCentre());
    g.fillEllipse (body);
    drawStarzyHat (g, { body.getCentreX(), body.getY() }, 0.5f * size, LookState::starzyHat, time, 0.53f);
}

void drawStarzyHat (juce::Graphics& g, juce::Point<float> anchor, float scale, int hat, float, float widthFactor)
{
    if (hat < 1 || hat > 17 || ! (scale > 0.0f))
        return;
    const float w = 0.8f * scale * widthFactor / 0.42f, h = 0.8f * scale;
    g.setColour (juce::Colour::fromHSV ((float) hat / 17.0f, 0.75f, 0.95f, 1.0f));
    g.fillEllipse (anchor.x - 0.5f * w, anchor.y - 0.5f * scale, w, h);
}

juce::Rectangle<float> starzyHatBounds (int hat)
{
    return juce::jlimit (0, 17, hat) == 0 ? juce::Rectangle<float>() : juce::Rectangle<float> (-0.4f, -0.5f, 0.8f, 0.8f);
}
