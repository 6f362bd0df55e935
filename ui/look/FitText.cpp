/*
 * Translates a text, fits it on one line in its box and draws it. The height is first limited to
 * the box and then reduced if squeezing the glyphs to minSqueeze would not be enough. Text in the
 * display face becomes slanted paths with a halo, which are kept per thread between paints; other
 * text, and plain text in whatever face, goes through the normal text drawing. The look settings
 * that shape the paths are part of the cache key, so a new setting that alters them must join it.
 */
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/LookState.h"
#include "ui/i18n/Translate.h"

#include <cmath>
#include <vector>

namespace
{
constexpr float minSqueeze = 0.7f;

// Compares face objects, not names; displayTypeface() returns the same object on each call.
bool isDisplayFont (const juce::Font& font)
{
    return font.getTypefacePtr() == displayTypeface();
}

// Fits the font to the box; returns the font to draw with (the CJK face when the text needs it).
juce::Font fitFont (const juce::Font& callerFont, const juce::String& text, float available, int boxHeight, float floor)
{
    // The face is chosen before measuring, since the replacement has widths of its own.
    auto font = fontForText (callerFont, text);

    if (font.getHeight() > (float) boxHeight)
        font.setHeight ((float) boxHeight);

    const auto tw = font.getStringWidthFloat (text);

    // Squeezing takes up the first 30 percent, the height the rest. At height 20, a text 200 wide
    // in 100 available gets 20 * 100 / 140 = 14.3, is then about 143 wide, and fits at 0.7. The
    // floor wins even if the text stays too wide.
    if (minSqueeze * tw > available && tw > 0.0f)
        font.setHeight (juce::jmax (floor, font.getHeight() * available / (minSqueeze * tw)));

    return font;
}

/** The slanted outline of a display text and its strokes, kept because laying out and stroking the glyphs costs
    far more than filling them, and the same texts are painted frame after frame. */
struct DisplayTextPaths
{
    juce::Font font;
    juce::String text;
    juce::Rectangle<int> box;
    float available = 0.0f;
    int justification = 0;
    float pixelScale = 1.0f;
    bool highContrast = false, bold = false;

    juce::Path glyphs, halo, outline;
};

// The returned reference points into the vector, so it holds only until the next call on this
// thread, which may add or erase entries.
const DisplayTextPaths& displayTextPaths (const juce::Font& font, const juce::String& text, juce::Rectangle<int> box,
                                          float available, juce::Justification justification, float pixelScale)
{
    // Painting runs on one thread; each thread that paints keeps its own few texts.
    thread_local std::vector<DisplayTextPaths> cache;
    const auto bold = LookState::boldText || LookState::highContrast;

    for (const auto& entry : cache)
        if (entry.text == text && entry.box == box && entry.available == available
            && entry.justification == justification.getFlags() && entry.pixelScale == pixelScale
            && entry.highContrast == LookState::highContrast && entry.bold == bold
            && entry.font == font && entry.font.getTypefacePtr() == font.getTypefacePtr())
            return entry;

    // Drops the 32 entries added first, not those least used, as a hit does not reorder the list.
    // 64 remain before the new one is added.
    if (cache.size() >= 96)
        cache.erase (cache.begin(), cache.begin() + 32);

    auto& entry = cache.emplace_back();
    entry.font = font;
    entry.text = text;
    entry.box = box;
    entry.available = available;
    entry.justification = justification.getFlags();
    entry.pixelScale = pixelScale;
    entry.highContrast = LookState::highContrast;
    entry.bold = bold;

    juce::GlyphArrangement arrangement;
    // The 1.5 px on the left matches the 3 px drawFitted takes off the width, leaving a margin on
    // both sides for the slant and halo.
    arrangement.addFittedText (font, text, (float) box.getX() + 1.5f, (float) box.getY(), available, (float) box.getHeight(),
                               justification, 1, minSqueeze);
    arrangement.createPath (entry.glyphs);

    // The entry stays cached even when empty, so a text without outlines is not laid out again on
    // each paint.
    if (entry.glyphs.isEmpty())
        return entry;

    // Lean the top to the right around the text's vertical centre.
    const auto cy = entry.glyphs.getBounds().getCentreY();
    // Subtracts 0.14 * (y - cy) from x: a point 10 px above the centre moves 1.4 px right, one 10
    // px below moves as far left.
    entry.glyphs.applyTransform (juce::AffineTransform (1.0f, -0.14f, 0.14f * cy, 0.0f, 1.0f, 0.0f));

    const auto height = font.getHeight();
    // Half of the stroke falls outside the letters: at height 20 it is 3.2 wide and shows 1.6 px
    // around them. The pixel scale refines the curves for dense screens.
    juce::PathStrokeType (juce::jmax (1.6f, height * (LookState::highContrast ? 0.22f : 0.16f)), juce::PathStrokeType::curved,
                          juce::PathStrokeType::rounded)
        .createStrokedPath (entry.halo, entry.glyphs, {}, pixelScale);

    if (bold)
        juce::PathStrokeType (juce::jmax (0.5f, height * 0.045f), juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
            .createStrokedPath (entry.outline, entry.glyphs, {}, pixelScale);

    return entry;
}

void drawDisplayText (juce::Graphics& g, const juce::Font& font, const juce::String& text,
                      juce::Rectangle<int> box, float available, juce::Justification justification)
{
    const auto& paths = displayTextPaths (font, text, box, available, justification,
                                          g.getInternalContext().getPhysicalPixelScaleFactor());

    if (paths.glyphs.isEmpty())
        return;

    // The halo colour is chosen at each paint, so it needs no place in the cache key.
    const auto onBrightShell = LookState::darkBadge == 0 && LookState::brightShell;
    const auto halo = onBrightShell ? juce::Colour (0xffffffffu).withAlpha ((juce::uint8) (LookState::highContrast ? 255 : 204))
                                    : juce::Colour (0xff000000u).withAlpha ((juce::uint8) (LookState::highContrast ? 255 : 191));

    {
        // The halo goes down first or it would cover the letters, and the saved state brings back
        // the caller's colour for them.
        juce::Graphics::ScopedSaveState state (g);
        g.setColour (halo);
        g.fillPath (paths.halo);
    }

    g.fillPath (paths.glyphs);

    if (paths.bold)
        g.fillPath (paths.outline);
}

void drawFitted (juce::Graphics& g, const juce::String& english, juce::Rectangle<int> box,
                 juce::Justification justification, bool plain)
{
    if (box.getWidth() <= 0 || box.getHeight() <= 0 || english.isEmpty())
        return;

    const auto text = ::translate (english);

    if (text.isEmpty())
        return;

    const auto callerFont = g.getCurrentFont();
    // Decided on the caller's font, before fitFont may swap in the CJK face, so such a text still
    // gets the slant and halo.
    const auto display = ! plain && isDisplayFont (callerFont);
    const auto available = (float) box.getWidth() - (display ? 3.0f : 0.0f);
    const auto font = fitFont (callerFont, text, available, box.getHeight(), plain ? 4.0f : 5.0f);

    if (display)
    {
        drawDisplayText (g, font, text, box, available, justification);
        return;
    }

    g.setFont (font);
    g.drawFittedText (text, box, justification, 1, minSqueeze);
    // Setting the font changes the context, so it is put back; the display branch above never sets
    // one.
    g.setFont (callerFont);
}
}

juce::Rectangle<int> roundBoxToEven (juce::Rectangle<float> box)
{
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4. The size is rounded apart from
    // the position, so x 10.4 and width 20.4 end at 30, although 30.8 alone would round to 31.
    auto even = [] (float v) { return (int) std::nearbyint (v); };
    return { even (box.getX()), even (box.getY()), even (box.getWidth()), even (box.getHeight()) };
}

void drawFitText (juce::Graphics& g, const juce::String& english, juce::Rectangle<int> box, juce::Justification justification)
{
    drawFitted (g, english, box, justification, false);
}

void drawFitText (juce::Graphics& g, const juce::String& english, juce::Rectangle<float> box, juce::Justification justification)
{
    drawFitted (g, english, roundBoxToEven (box), justification, false);
}

void drawFitTextPlain (juce::Graphics& g, const juce::String& english, juce::Rectangle<int> box, juce::Justification justification)
{
    drawFitted (g, english, box, justification, true);
}

void drawFitTextPlain (juce::Graphics& g, const juce::String& english, juce::Rectangle<float> box, juce::Justification justification)
{
    drawFitted (g, english, roundBoxToEven (box), justification, true);
}
