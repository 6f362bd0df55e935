#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>

// The pure rules behind the main view's painters: geometry, fades, colour picks and hint-line fitting.
// Kept apart from the painters so each rule can be checked without a view.

/** The brightness test of a rolled skin from its base and four colours: half the base plus an eighth of each
    skin colour, rounded to 8 bits per channel, light when its perceived brightness is above 0.5. */
bool isLightSkinMix (juce::Colour base, const std::array<juce::Colour, 4>& colours);

/** An alpha byte for a fraction: 0 at or below 0, 255 at or above 1, else round (255 v). */
std::uint8_t alphaByte (float v) noexcept;

/** A colour with its alpha replaced by alphaByte (v). */
juce::Colour withAlphaFraction (juce::Colour c, float v) noexcept;

/** How far a stick MIX pill has taken over from its label: clamp (3 x reveal, 0, 1). */
float stickMixStrength (float reveal) noexcept;

/** "MIX n%" for a MIX value 0..1. */
juce::String stickMixPillText (double value);

/** The toast card's strength for its remaining life: clamp (min ((3.5 - life) x 4, life), 0, 1). */
float toastStrength (float life) noexcept;

/** The toast card for a title width a and a legend-line width b (both already measured). */
juce::Rectangle<float> toastCardFor (float titleWidth, float legendLineWidth) noexcept;

/** The strip below the controller's centre that holds the controller prompt. */
juce::Rectangle<float> statusStripBounds() noexcept;

/** The English name of an input-mode badge, mode clamped to 0..6 (mode 3, the developer panel, has none). */
juce::String inputModeName (int mode);

/** The badge accent of a mode (0 takes the skin colour, lightened). */
juce::Colour inputModeAccent (int mode, juce::uint32 skinColour);

/** The badge rectangle for a mode: (14, 12, min (text width + 32, 170), 20), the text translated. */
juce::Rectangle<float> inputModeBadgeBounds (int mode);

/** Cell n of the button legend: two columns of 284 x 32 cells at a 308 x 38 pitch from (364, 237). */
juce::Rectangle<float> legendCellBounds (int n) noexcept;

/** One row of the button legend: the button bit that lights it (-1 for the L3 + R3 row), its name and suffix. */
struct LegendRow
{
    int bit;
    const char* name;
    const char* suffix;
};
const std::array<LegendRow, 18>& legendRows();

/** The display form of a multi-line hint: each non-blank line trimmed, upper-cased and translated. */
juce::String translateHintLines (const juce::String& text);

/** The lines to draw for a hint text in a width: the font shrinks to as little as 92 % first, then lines break
    at three-space groups (dropping lone "-"), then at single spaces. */
juce::StringArray wrapHintLines (const juce::String& text, juce::Font& font, float width);

/** The colour brightened to at least 0.72 and its saturation raised by 10 % + 0.05. */
juce::Colour vividColour (juce::Colour c);

/** Appends c when it is saturated (>= 0.2) and bright (>= 0.15) enough and its hue is at least 0.045 from every
    colour already there. */
void addDistinctColour (juce::Array<juce::Colour>& list, juce::Colour c);

/** The accent picked from a finish colour and any further candidates (the skin colours of a rolled skin);
    the skin colour stands in when nothing is vivid enough and the finish is not bright. */
juce::Colour pickAccent (juce::Colour finishColour, const juce::Array<juce::Colour>& moreCandidates,
                         juce::Colour skinColour);

/** The three level colours of the controller's ramp. */
struct LevelColours
{
    juce::uint32 low = 0xff3fe0b0, mid = 0xffffd24a, high = 0xffff4d5e;
};

/** The level colours for a distinct-colour list (empty lists use the fallback base). */
LevelColours levelColoursFor (juce::Array<juce::Colour> list, juce::Colour fallbackBase);

/** Each of red, green and blue replaced by 255 - (255 - c) x f, truncated; alpha kept. */
juce::Colour lightenedBy (juce::Colour c, float f) noexcept;

/** Each of red, green and blue times f, truncated; alpha kept. */
juce::Colour scaledBy (juce::Colour c, float f) noexcept;
