/*
 * Checks which typeface, height and spacing the font factories hand out, and that the chosen face
 * really holds the letters of a text. Glyphs are compared as vector outlines, so a letter can be
 * told from the shape a face draws for characters it lacks. The factories read the LookState text
 * factors when they are called, so the tests set those first and a guard restores them. The last
 * test works on rendered pixels and looks for the gap under the dot of an "i" across window sizes.
 */
#include <gtest/gtest.h>

#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/LookState.h"
#include "LookTestSupport.h"

namespace
{
struct TextFactorGuard
{
    float scale = LookState::textScale, boost = LookState::textBoost;
    bool bold = LookState::boldText;
    ~TextFactorGuard()
    {
        LookState::textScale = scale;
        LookState::textBoost = boost;
        LookState::boldText = bold;
    }
};

// Lays the character out with its baseline at the origin and returns its contour. Two results are
// comparable only at the same font height, since juce::Path compares the exact points. A character
// without ink, such as a space, gives an empty path.
juce::Path glyphOutline (const juce::Font& font, juce::juce_wchar c)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, juce::String::charToString (c), 0.0f, 0.0f);
    juce::Path path;
    glyphs.createPath (path);
    return path;
}

// No character may occur twice within either text, because JapaneseAndKoreanDrawRealGlyphsNotBoxes
// expects a different outline for each one it meets.
const juce::String japanese = juce::String::fromUTF8 ("言語を選んでね");
const juce::String korean = juce::String::fromUTF8 ("언어를 선택하세요");
}

TEST (Fonts, EmbeddedFacesLoadFromTheirWoffFiles)
{
    // Null stops the test here, as the lines below call methods through these pointers.
    ASSERT_NE (displayTypeface(), nullptr);
    ASSERT_NE (bodyTypeface (false), nullptr);
    ASSERT_NE (bodyTypeface (true), nullptr);
    EXPECT_TRUE (displayTypeface()->getName().startsWith ("Michroma")); // Windows names a face by its full name
    EXPECT_TRUE (bodyTypeface (false)->getName().startsWith ("Titillium Web"));
    EXPECT_TRUE (bodyTypeface (true)->getName().startsWith ("Titillium Web"));
    EXPECT_NE (bodyTypeface (false), bodyTypeface (true));
    EXPECT_EQ (displayTypeface(), displayTypeface()); // made once

    // Real outlines: letters differ from each other and from the face's missing-glyph shape.
    for (auto face : { displayTypeface(), bodyTypeface (false), bodyTypeface (true) })
    {
        const juce::Font font (face);
        const auto a = glyphOutline (font.withHeight (40.0f), 'A');
        const auto b = glyphOutline (font.withHeight (40.0f), 'B');
        // 0xe000 lies in Unicode's private use area, where no standard letter lives, so its
        // outline serves as the face's missing-glyph shape.
        const auto missing = glyphOutline (font.withHeight (40.0f), 0xe000);
        EXPECT_FALSE (a.isEmpty());
        EXPECT_FALSE (a == b);
        EXPECT_FALSE (a == missing);
        EXPECT_FALSE (glyphOutline (font.withHeight (40.0f), 0xfc) == missing); // ü, the Latin range is covered
        EXPECT_FALSE (glyphOutline (font.withHeight (40.0f), 0xfc) == glyphOutline (font.withHeight (40.0f), 'u'));
    }

    // The two body weights are different drawings of the same letter.
    EXPECT_FALSE (glyphOutline (juce::Font (bodyTypeface (false)).withHeight (40.0f), 'K')
                  == glyphOutline (juce::Font (bodyTypeface (true)).withHeight (40.0f), 'K'));
}

TEST (Fonts, FactoriesScaleWithTheTextFactor)
{
    TextFactorGuard guard;
    // The two factors multiply: 1.45 * 1.2 = 1.74, so a display font of 10 becomes 17.4.
    LookState::textScale = 1.45f;
    LookState::textBoost = 1.2f;
    LookState::boldText = true;

    // 10 * 1.12 * 1.74: bodyFont enlarges by 1.12 where the plain form uses 1.1, and it alone adds
    // kerning and a horizontal stretch.
    EXPECT_NEAR (bodyFont (10.0f, false).getHeight(), 19.488f, 1e-3f);
    EXPECT_NEAR (bodyFontPlain (10.0f, false).getHeight(), 10.0f * 1.1f * 1.74f, 1e-3f);
    EXPECT_NEAR (displayFont (10.0f).getHeight(), 17.4f, 1e-3f);
    // The capped form stops at a factor of 1.25 instead of following 1.74. With the factor 1.2 set
    // at the end of the test it lies under the cap, and 10 becomes 12.
    EXPECT_NEAR (displayFontCapped (10.0f).getHeight(), 12.5f, 1e-4f);

    EXPECT_NEAR (bodyFont (10.0f, false).getExtraKerningFactor(), 0.03f, 1e-6f);
    EXPECT_NEAR (bodyFont (10.0f, false).getHorizontalScale(), 1.06f, 1e-6f);
    EXPECT_NEAR (bodyFontPlain (10.0f, false).getExtraKerningFactor(), 0.0f, 1e-6f);
    EXPECT_NEAR (bodyFontPlain (10.0f, false).getHorizontalScale(), 1.0f, 1e-6f);
    EXPECT_NEAR (displayFont (10.0f).getExtraKerningFactor(), 0.06f, 1e-6f);

    // With boldText on, even a request for the lighter weight gets the bold face; with it off, the
    // argument decides. The display font keeps its single face.
    EXPECT_EQ (bodyFont (12.0f, false).getTypefacePtr(), bodyTypeface (true));
    LookState::boldText = false;
    EXPECT_EQ (bodyFont (12.0f, false).getTypefacePtr(), bodyTypeface (false));
    EXPECT_EQ (bodyFont (12.0f, true).getTypefacePtr(), bodyTypeface (true));
    EXPECT_EQ (displayFont (12.0f).getTypefacePtr(), displayTypeface());

    LookState::textScale = 1.2f;
    LookState::textBoost = 1.0f;
    EXPECT_NEAR (displayFontCapped (10.0f).getHeight(), 12.0f, 1e-4f);
}

TEST (Fonts, CjkSwitchOnlyForTextsTheEmbeddedFacesLack)
{
    EXPECT_FALSE (textNeedsCjkTypeface ("PLAY THE VIBE"));
    EXPECT_FALSE (textNeedsCjkTypeface (juce::String::fromUTF8 ("ÉLIGE TU IDIOMA · WÄHLE DEINE SPRACHE €")));
    EXPECT_FALSE (textNeedsCjkTypeface ({}));
    EXPECT_TRUE (textNeedsCjkTypeface (japanese));
    EXPECT_TRUE (textNeedsCjkTypeface (korean));
    // Latin digits and a space in the text do not prevent the switch; one character the embedded
    // faces lack is enough. The arrows below show that this is not limited to East Asian scripts.
    EXPECT_TRUE (textNeedsCjkTypeface (juce::String::fromUTF8 ("クリーチャー 12体")));
    EXPECT_TRUE (textNeedsCjkTypeface (juce::String::fromUTF8 ("← ↑ → ↓")));

    ASSERT_NE (cjkTypeface (false), nullptr) << "Noto Sans CJK (fonts-noto-cjk) is not installed";
    ASSERT_NE (cjkTypeface (true), nullptr);

    const auto latin = bodyFont (20.0f, true);
    EXPECT_EQ (fontForText (latin, "HELLO").getTypefacePtr(), latin.getTypefacePtr());

    // The switch replaces the typeface and nothing else: the weight follows the face passed in,
    // and height, kerning and horizontal scale carry over.
    const auto bold = fontForText (latin, korean);
    EXPECT_EQ (bold.getTypefacePtr(), cjkTypeface (true));
    EXPECT_FLOAT_EQ (bold.getHeight(), latin.getHeight());
    EXPECT_FLOAT_EQ (bold.getExtraKerningFactor(), latin.getExtraKerningFactor());
    EXPECT_FLOAT_EQ (bold.getHorizontalScale(), latin.getHorizontalScale());

    // Taken from the typeface directly, because bodyFont would return the bold face whenever
    // LookState::boldText is on.
    juce::Font semiBold (bodyTypeface (false));
    EXPECT_EQ (fontForText (semiBold, japanese).getTypefacePtr(), cjkTypeface (false));
}

TEST (Fonts, JapaneseAndKoreanDrawRealGlyphsNotBoxes)
{
    ASSERT_NE (cjkTypeface (false), nullptr);

    for (auto& text : { japanese, korean })
    {
        const auto font = fontForText (juce::Font (bodyTypeface (false)).withHeight (40.0f), text);
        const auto missing = glyphOutline (font, 0xe000);
        // Each face has its own missing-glyph shape, so the CJK font and the embedded one need
        // separate references.
        const auto embeddedMissing = glyphOutline (juce::Font (bodyTypeface (false)).withHeight (40.0f), 0xe000);
        juce::Array<juce::Path> seen;

        // getAndAdvance moves the pointer by one whole character, not one byte, and does so before
        // the space is skipped, so the continue cannot loop forever.
        for (auto p = text.getCharPointer(); ! p.isEmpty();)
        {
            const auto c = p.getAndAdvance();

            if (c == ' ')
                continue;

            const auto outline = glyphOutline (font, c);
            EXPECT_FALSE (outline.isEmpty()) << (int) c;
            EXPECT_FALSE (outline == missing) << "missing-glyph box for " << (int) c;

            // Without the switch the embedded face would draw its missing-glyph shape.
            EXPECT_TRUE (glyphOutline (juce::Font (bodyTypeface (false)).withHeight (40.0f), c) == embeddedMissing) << (int) c;

            for (auto& other : seen)
                EXPECT_FALSE (outline == other) << "two characters share one outline";

            seen.add (outline);
        }
    }
}

TEST (Fonts, CjkTextThroughFitTextHasInk)
{
    ASSERT_NE (cjkTypeface (false), nullptr);

    for (auto& text : { japanese, korean })
    {
        auto drawn = looktest::render (300, 40, [&] (juce::Graphics& g) {
            g.setFont (bodyFont (16.0f, false));
            g.setColour (juce::Colours::white);
            drawFitText (g, text, juce::Rectangle<int> (0, 0, 300, 40), juce::Justification::centredLeft);
        });
        // The same font without the switch, so the embedded face draws its missing-glyph shapes.
        // Equal pictures would mean that drawFitText had not changed the face.
        auto boxes = looktest::render (300, 40, [&] (juce::Graphics& g) {
            g.setFont (bodyFont (16.0f, false));
            g.setColour (juce::Colours::white);
            g.drawText (text, 0, 0, 300, 40, juce::Justification::centredLeft);
        });

        EXPECT_GT (looktest::visiblePixels (drawn, 128), 150);
        EXPECT_FALSE (looktest::samePixels (drawn, boxes));
    }
}

TEST (Fonts, SwitchingTwiceKeepsTheCjkWeight)
{
    ASSERT_NE (cjkTypeface (true), nullptr);
    // The first result already carries a CJK face, so the second call has to recognise the weight
    // from that face and not only from the two body faces.
    const auto once = fontForText (bodyFont (14.0f, true), korean);
    EXPECT_EQ (fontForText (once, japanese).getTypefacePtr(), once.getTypefacePtr());
}

// A lowercase "i" keeps its dot at every label size of the editor, at the smallest, the default, the design and
// the largest window, in both weights and wherever it lands on the pixels: above the stem lies a nearly empty row,
// and above that the dot's ink.
TEST (Fonts, TheDotOfAnIStaysApartFromItsStemAtEveryLabelSize)
{
    TextFactorGuard guard;
    LookState::textScale = 1.2f;
    // The widths give window scales of 0.3, 0.7, 1 and 1.5. At the smallest, 1.2 * 1.4 * 0.3 is
    // about 0.5, so labels shrink to roughly half their nominal size before bodyFont's own
    // enlargement.
    struct Window
    {
        int width;
        float boost;
    };
    // The window scale is width / 1320; small windows boost the text as the main view does.
    const Window windows[] { { 396, 1.4f }, { 924, 1.1825f }, { 1320, 1.0f }, { 1980, 1.0f } };
    const float sizes[] { 7.5f, 8.0f, 8.5f, 9.0f, 9.5f, 10.0f, 10.5f, 11.0f, 11.5f, 12.0f, 12.5f, 13.0f, 14.0f, 15.0f,
                          16.0f, 17.0f, 22.0f };
    for (const auto& window : windows)
        for (bool bold : { false, true })
            for (float size : sizes)
                for (float offset : { 0.0f, 0.3f, 0.5f, 0.8f })
                {
                    // Must be set before bodyFont is called, since the font takes its height from
                    // the factor at that moment.
                    LookState::textBoost = window.boost;
                    const float scale = (float) window.width / 1320.0f;
                    const auto font = bodyFont (size, bold);
                    const int side = (int) std::ceil (font.getHeight() * scale) + 8;
                    juce::Image image (juce::Image::ARGB, side, side, true);
                    {
                        // The inner scope ends this context before the pixels are read.
                        juce::Graphics g (image);
                        g.addTransform (juce::AffineTransform::scale (scale));
                        g.setColour (juce::Colours::white);
                        g.setFont (font);
                        // The box is divided by the scale because the transform multiplies it
                        // again: at 0.3, an offset of 0.5 gives 2.5 / 0.3 = 8.33 units, which land
                        // at 2.5 px. So the offset is a true fraction of a pixel at every window
                        // size.
                        g.drawText ("i", juce::Rectangle<float> (2.0f + offset, 2.0f + offset, (float) side, (float) side) / scale,
                                    juce::Justification::topLeft);
                    }
                    // The most ink of each row, top to bottom.
                    std::vector<int> rows ((size_t) side, 0);
                    for (int y = 0; y < side; ++y)
                        for (int x = 0; x < side; ++x)
                            rows[(size_t) y] = juce::jmax (rows[(size_t) y], (int) image.getPixelAt (x, y).getAlpha());
                    const int peak = *std::max_element (rows.begin(), rows.end());
                    // Up from the bottom: the stem, then a gap, then the dot.
                    int y = side - 1;
                    while (y > 0 && rows[(size_t) y] == 0)
                        --y;
                    // Rows above a quarter of the peak count as stem. With a peak of 200 the climb
                    // passes rows over 50 and halts at the first one of 50 or less; y > 0 keeps
                    // the index valid in an empty picture.
                    while (y > 0 && rows[(size_t) y] * 4 > peak)
                        --y;
                    // A climb that runs through a merged stem and dot ends on the blank row above
                    // both. The gap is then 0 and passes, but the dot is 0 as well and fails its
                    // check, so the two are only meaningful together.
                    int gap = rows[(size_t) y], dot = 0;
                    for (int above = y - 1; above >= 0; --above)
                        dot = juce::jmax (dot, rows[(size_t) above]);
                    SCOPED_TRACE (juce::String (window.width) + " wide, " + juce::String (size) + (bold ? " bold" : "")
                                  + ", offset " + juce::String (offset) + ", " + juce::String (font.getHeight() * scale) + " px");
                    EXPECT_GT (peak, 60) << "the stem has ink";
                    EXPECT_LE (gap * 4, peak) << "a nearly empty row under the dot";
                    EXPECT_GT (dot * 2, peak) << "the dot's ink above it";
                }
}
