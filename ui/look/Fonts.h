#pragma once

#include <juce_graphics/juce_graphics.h>

// The program's typefaces and the font factories every painter asks for a font.
// Sizes are in pixels; the text factor is LookState::textScale x LookState::textBoost.

/** The display face (Michroma), embedded in the program; created once per process. */
juce::Typeface::Ptr displayTypeface();

/** The body face (Titillium Web): Bold when bold is true, else SemiBold; embedded, created once. */
juce::Typeface::Ptr bodyTypeface (bool bold);

/** The standard UI font: body face (bold when asked or LookState::boldText), height size x 1.12 x text factor,
    kerning 0.03, horizontal scale 1.06. */
juce::Font bodyFont (float size, bool bold);

/** The body face at size x 1.1 x text factor, no kerning, horizontal scale 1. */
juce::Font bodyFontPlain (float size, bool bold);

/** The display face at size x text factor, kerning 0.06. */
juce::Font displayFont (float size);

/** As displayFont, with the text factor capped at 1.25. */
juce::Font displayFontCapped (float size);

/** True when the text holds characters that the embedded faces do not cover (Japanese, Korean and
    Chinese script, full-width forms, arrows and other symbols outside their Latin range). */
bool textNeedsCjkTypeface (const juce::String& text);

/** Noto Sans CJK (its Japanese face, which also holds Hangul) from the system's fonts, loaded on first
    use; falls back to the regular weight when no bold file is there; null when the font is not installed. */
juce::Typeface::Ptr cjkTypeface (bool bold);

/** The font to draw this text in: the font itself, or, when the text needs characters that the embedded
    faces lack and Noto Sans CJK is installed, the same height, kerning and scale on Noto Sans CJK (bold for
    the bold body face). JUCE 7 has no glyph fallback, so every drawing of such texts must go through this. */
juce::Font fontForText (const juce::Font& font, const juce::String& text);
