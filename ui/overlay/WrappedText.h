#pragma once

#include <juce_graphics/juce_graphics.h>

// Wrapped and fitted text blocks of the settings list (row labels and help lines). Texts are already translated;
// each is drawn in the font fontForText picks for it, so Japanese and Korean show their glyphs.

/** What fitTextToWidth settled on: the font height, the height of the block and its number of lines. */
struct FittedText
{
    float fontHeight = 0.0f;
    float textHeight = 0.0f;
    int lines = 1;
};

/** The text word-wrapped at the width (at least 8 px) in the font and colour, top-left, no extra line spacing.
    Lines break at spaces, between the characters of Chinese and Japanese script (not before closing or after
    opening marks), at line breaks, and inside a word only when the word alone is wider than the width. Every line
    is moved left so that the block starts at x 0; the layout's size is that of its lines (0 x 0 when empty). */
juce::TextLayout layoutWrappedText (const juce::String& text, const juce::Font& font, juce::Colour colour, float width);

/** Shrinks the font (at most 14 steps of 8 %, never below minScale of its height) until the text fits the width
    on at most maxLines lines; a text that still needs more lines keeps the smallest font and takes them. The font
    is left at the height found. */
FittedText fitTextToWidth (const juce::String& text, juce::Font& font, float width, int maxLines, float minScale);

/** Draws a laid-out block with its top-left corner at the point, every run in the one colour. Lines outside the
    clip are skipped. */
void drawTextLayoutInColour (juce::Graphics& g, const juce::TextLayout& layout, juce::Point<float> topLeft, juce::Colour colour);

/** How many blocks layoutWrappedText has laid out in this process (the benchmarks show that scrolling makes none). */
juce::int64 wrappedTextLayoutCount() noexcept;
