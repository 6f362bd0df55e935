#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

class HelpOverlay;

// The guide's text blocks and its animated figures. Figures are pure functions of the look record's clock and skin
// colour (read through the overlay) and of their arguments; they keep nothing between paints. Message thread only.

/** One wrapped block in one font and colour with 3 px between lines, shrunk to its content (its first line starts
    at x 0); an empty text gives an empty layout. Justification 9 is left + top, 12 centred + top. */
juce::TextLayout guideTextLayout (const juce::String& text, const juce::Font& font, juce::Colour colour, float maxWidth,
                                  int justification);

/** The controller pictures' design space of 1320 x 970 fitted into a box, 16 units above centre. */
struct FigureFrame
{
    explicit FigureFrame (juce::Rectangle<float> box);
    juce::Point<float> mapPoint (float x, float y) const { return { originX + scale * x, originY + scale * y }; }
    juce::Point<float> mapPoint (juce::Point<float> p) const { return mapPoint (p.x, p.y); }
    juce::Rectangle<float> mapRect (juce::Rectangle<float> r) const
    {
        return { originX + scale * r.getX(), originY + scale * r.getY(), r.getWidth() * scale, r.getHeight() * scale };
    }

    float scale = 0.0f, originX = 0.0f, originY = 0.0f;
};

/** The design rectangles of controller element 1..18 (the figures' control numbers); empty for any other number. */
std::vector<juce::Rectangle<float>> figureHighlightRects (int controlNumber);

/** The control number the BUTTONS figure points at for sub-item i. */
int buttonControlNumber (int i);

/** Hertz as kilohertz text: one decimal below 10 kHz ("9.0k"), else up to six significant digits ("22.05k", "30k"). */
juce::String formatKilo (float hertz);

/** The value text of row 0..5 (RATE, BITS, CRUNCH, TONE, SPU VERB, MEMORY) of mood 0..5 in the moods figure. */
juce::String figureMoodReadout (int mood, int row);
/** How deep row 0..5 of mood 0..5 reaches, 0..1, before the stick's amount scales it. */
float figureMoodDepth (int mood, int row);

/** The figure of a kind into the box: background, the figure, the sweep. Kind 30 picks its knob by sub-item. */
void drawGuideFigure (HelpOverlay& overlay, juce::Graphics& g, juce::Rectangle<float> box, int figureKind, int subItem);

/** The drawn controller in the box with control number controlNumber pulsing (0 none); sticks x right, y up. */
void drawControllerMockup (HelpOverlay& overlay, juce::Graphics& g, juce::Rectangle<float> box, int controlNumber,
                           float time, juce::Point<float> leftStick, juce::Point<float> rightStick, bool pillLit);

/** The SCREEN in the box on tab 0 SCREEN, 1 SYSTEM or any other MEDIA; demo 1 adds the tab's demonstration. */
void drawScreenMockup (HelpOverlay& overlay, juce::Graphics& g, juce::Rectangle<float> box, int tab, float time, int demo);
