#include "mascot/StarzyDrawing.h"

#include "ui/look/LookState.h"

void drawStarzyMood (juce::Graphics& g, juce::Rectangle<float> area, int, float, bool, int)
{
    const float size = juce::jmin (area.getWidth(), area.getHeight()) * 0.7f;
    if (! (size > 0.0f))
        return;
    g.setColour (juce::Colour::fromHSV (LookState::starzyHue, LookState::starzySat, 1.0f, 1.0f));
    g.fillEllipse (juce::Rectangle<float> (size, size).withCentre (area.getCentre()));
}
