#pragma once

#include "ui/look/PaintKit.h"
#include "ui/pad/shell/ShellPattern.h"

// Shared by the pattern painters' files.

namespace shellpattern
{
/** c with its alpha replaced by x clamped to 0..1 (the framework asserts on values outside). */
inline juce::Colour at (juce::Colour c, float x) noexcept
{
    return c.withAlpha (juce::jlimit (0.0f, 1.0f, x));
}

inline const juce::Colour white { 0xffffffff }, black { 0xff000000 };

using paintkit::polygon;
using paintkit::roundStroke;

/** Restricts drawing to a horizontal band that holds every pixel a row of marks can touch. The software
    renderer sizes each fill's edge table by the clip, so thousands of small marks fill far faster inside a
    band than inside the whole frame; the picture is the same. */
inline void clipToBand (juce::Graphics& g, float top, float bottom)
{
    g.reduceClipRegion (juce::Rectangle<float> (-200.0f, top, 2000.0f, bottom - top).getSmallestIntegerContainer());
}

void paintChineseDragon (ShellPatternContext& context, float strength);

/** The body samples the dragon's legs grow from: fractions 0.42, 0.5, 0.74 and 0.8 of 260. */
inline constexpr int dragonLegSamples[4] = { 109, 130, 192, 208 };
/** Where the pearl sits ahead of the neck, held inside the frame. */
juce::Point<float> dragonPearlCentre (juce::Point<float> neck);
void paintInkFlash (ShellPatternContext& context);
void paintDarkMatterCamo (ShellPatternContext& context);
void paintAnimalPrint (ShellPatternContext& context, int kind);

using PrintColours = ShellPalette;
/** The ground and mark colours of a print: its own colours shifted by variant 0..9, or from 10 on the
    skin's palette with the first two colours exchanged. */
PrintColours animalPrintColours (int kind, int variant, const ShellPalette& palette);
/** The size factor of a print variant: 0.75, 0.80 ... 1.20. */
float animalPrintSize (int variant);
} // namespace shellpattern
