#pragma once

#include <juce_graphics/juce_graphics.h>

// Texts of the music list that are not UI words (song titles, file and folder names, composed labels) are drawn as
// they are, never looked up in the translation table: a file called "PLAY.wav" keeps its name in every language.

/** Draws the text on one line in the current font and colour (the CJK face when the text needs it), shrunk to the
    box height and squeezed down to minimumScale before the framework shortens it. The font is left as found. */
void drawTextAsIs (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box,
                   juce::Justification justification, float minimumScale = 0.7f);

/** Width of the text in the font, measured in the face that drawTextAsIs would use. */
float textWidthAsIs (const juce::Font& font, const juce::String& text);

/** True when the body face has no glyph for the play mark "▶" (it is then drawn as a path). Checked once. */
bool bodyFaceLacksPlayMark();

/** Draws the play mark "▶" followed by a space at the box's left edge, vertically centred, in the current colour:
    the glyph when the face has one, else a filled triangle 0.7 of the text height tall. Returns the width the
    mark takes, which is the same in both forms. */
float drawPlayMark (juce::Graphics& g, const juce::Font& font, juce::Rectangle<float> box, bool asPath);
