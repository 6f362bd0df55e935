/*
 * Checks how a line of button hints is split into glyphs and words, measured, placed, broken in
 * two and coloured. The measuring tests state widths as sums of glyphs, words and spaces, and the
 * drawing tests then hold the rendered ink against that measured width. Labels and symbols depend
 * on the global pad family, so tests that rely on it set it and restore it through a guard. Face
 * button letters are also checked alone, as paths and as filled shapes.
 */
#include <gtest/gtest.h>

#include "ui/look/Fonts.h"
#include "ui/look/HintLines.h"
#include "input/screens/ButtonNames.h"
#include "LookTestSupport.h"

namespace
{
struct FamilyGuard
{
    int family = padLabelFamily.load(), kind = padTouchpadLabelKind.load();
    ~FamilyGuard()
    {
        padLabelFamily = family;
        padTouchpadLabelKind = kind;
    }
};

// A width or height of 0 derives the picture from the box, plus 20 px on the right and 10 px
// below. The font comes straight from the typeface, so its height matches the one the tests pass
// to hintLineWidth, whatever the text factors are.
juce::Image hint (const juce::String& line, juce::Rectangle<float> box, juce::Justification justification,
                  juce::Colour colour, float fontSize = 20.0f, int width = 0, int height = 0)
{
    return looktest::render (width > 0 ? width : (int) box.getRight() + 20, height > 0 ? height : (int) box.getBottom() + 10,
                             [&] (juce::Graphics& g) {
        g.setFont (juce::Font (bodyTypeface (false)).withHeight (fontSize));
        drawHintLine (g, line, box, justification, colour);
    });
}

// Rows of the picture that hold ink, split into runs.
int inkRuns (const juce::Image& image)
{
    int runs = 0;
    bool inRun = false;

    for (int y = 0; y < image.getHeight(); ++y)
    {
        bool ink = false;
        for (int x = 0; x < image.getWidth() && ! ink; ++x)
            ink = image.getPixelAt (x, y).getAlpha() > 40;

        // Counts each change from a blank row to an inked one: blank, ink, ink, blank, ink gives
        // 2. That equals the number of text lines only for capitals, as a detached dot would add a
        // run of its own.
        if (ink && ! inRun)
            ++runs;
        inRun = ink;
    }

    return runs;
}
}

TEST (HintLines, GlyphKindsByToken)
{
    struct Row { const char* token; int kind; };
    // Kind 1 is a single face button letter, 2 another known button or pair, 0 a plain word.
    // Matching is exact: "a" in lower case, "AB" and the unknown "L4" are all words.
    const Row rows[] = { { "A", 1 }, { "B", 1 }, { "X", 1 }, { "Y", 1 }, { "a", 0 }, { "L1+R1", 2 }, { "L3+R3", 2 },
                         { "D-PAD", 2 }, { "TOUCHPAD", 2 }, { "OPTIONS", 2 }, { "SHARE", 2 }, { "R2", 2 },
                         { "L4", 0 }, { "", 0 }, { "PICK", 0 }, { "AB", 0 } };

    for (auto& row : rows)
        EXPECT_EQ (padGlyphKind (row.token), row.kind) << row.token;
}

TEST (HintLines, WidthCountsGlyphsWordsAndEverySpace)
{
    FamilyGuard guard;
    padLabelFamily = 0;
    const auto font = juce::Font (bodyTypeface (false)).withHeight (20.0f);
    const auto space = font.getStringWidthFloat (" ");

    EXPECT_NEAR (hintLineWidth (font, "A"), 21.6f, 1e-4f);
    EXPECT_GE (hintLineWidth (font, "L1"), 21.6f);
    // The space between glyph and word is counted at the full font size, so the parts add up
    // without extra padding.
    EXPECT_NEAR (hintLineWidth (font, "A LOAD"), 21.6f + space + font.getStringWidthFloat ("LOAD"), 1e-3f);
    // A run of three spaces is two empty tokens: three space widths.
    EXPECT_NEAR (hintLineWidth (font, "A   B"), 2 * 21.6f + 3 * space, 1e-3f);

    // Labels follow the pad family: Xbox names are measured in place of the generic ones.
    padLabelFamily = 2;
    // The label is set at 0.68 of the line's height, here 13.6 px, with 0.55 * 21.6 = 11.88 px of
    // padding. The result never falls below one circle of 21.6 px, which is 1.08 times the font
    // height.
    const auto small = font.withHeight (20.0f * 0.68f);
    EXPECT_NEAR (hintLineWidth (font, "OPTIONS"), juce::jmax (21.6f, small.getStringWidthFloat ("MENU") + 0.55f * 21.6f), 1e-3f);
}

TEST (HintLines, LabelsOfThePadFamily)
{
    struct Row { const char* token; int family; int kind; const char* label; };
    // Family and kind are passed as arguments, so no guard is needed. In a pair both halves are
    // translated, as in "LB+RB"; the unlisted family 5 and the lower-case "l1" come back
    // unchanged. For the touchpad the kind matters too, within a family that renames it.
    const Row rows[] = { { "L1", 0, 0, "L1" }, { "TOUCHPAD", 0, 2, "TOUCHPAD" }, { "TOUCHPAD", 1, 0, "TOUCHPAD" },
                         { "L1", 2, 0, "LB" }, { "L2", 3, 0, "ZL" }, { "OPTIONS", 3, 0, "+" }, { "TOUCHPAD", 2, 3, "VIEW" },
                         { "TOUCHPAD", 3, 1, "CAPTURE" }, { "TOUCHPAD", 4, 2, "M" }, { "L1+R1", 4, 0, "LB+RB" },
                         { "L1", 1, 0, "L1" }, { "L1", 5, 0, "L1" }, { "l1", 2, 0, "l1" } };

    for (auto& row : rows)
        EXPECT_EQ (buttonLabelForFamily (row.token, row.family, row.kind), juce::String (row.label)) << row.token << " " << row.family;
}

TEST (HintLines, ColourIsDrawnMoreOpaque)
{
    auto maxWordAlpha = [] (float alpha)
    {
        return looktest::maxAlpha (hint ("LOAD", { 0.0f, 0.0f, 200.0f, 40.0f }, juce::Justification::left,
                                         juce::Colours::white.withAlpha (alpha)));
    };

    // An alpha of 0.5 is stored as 128, and 128 * 1.55 = 198.4 rounds to 198. For 0.7 the product
    // passes 255 and is held there.
    EXPECT_NEAR (maxWordAlpha (0.5f), juce::roundToInt (128.0f / 255.0f * 1.55f * 255.0f), 1);
    EXPECT_EQ (maxWordAlpha (0.7f), 255);
}

TEST (HintLines, JustificationUsesTheMeasuredWidth)
{
    FamilyGuard guard;
    padLabelFamily = 0;
    const juce::String line ("A LOAD   B CLOSE");
    const juce::Rectangle<float> box (10.0f, 10.0f, 380.0f, 40.0f);
    const auto width = hintLineWidth (juce::Font (bodyTypeface (false)).withHeight (20.0f), line);

    const auto left = looktest::inkBounds (hint (line, box, juce::Justification::left, juce::Colours::white));
    const auto right = looktest::inkBounds (hint (line, box, juce::Justification::right, juce::Colours::white));
    const auto centre = looktest::inkBounds (hint (line, box, juce::Justification::centred, juce::Colours::white));

    EXPECT_NEAR (left.getX(), 10, 1);
    EXPECT_NEAR (right.getRight(), 390, 3); // the last word's side bearing
    // The line begins with a glyph, whose circle starts right at the measured edge, so the left
    // end of the ink is a tighter check than the right. For the centred case 200 is the middle of
    // the box, 10 + 380 / 2.
    EXPECT_NEAR (right.getX(), 390 - width, 1.5);
    EXPECT_NEAR (centre.getX(), 200 - width / 2, 1.5);
}

TEST (HintLines, LongLinesBreakAtTheirWidestGapOnlyWhenItPays)
{
    FamilyGuard guard;
    padLabelFamily = 0;
    // The three spaces after LOAD form the widest gap, which is where the break belongs. All
    // letters are capitals, as inkRuns requires.
    const juce::String line ("UP / DOWN PICK A LOAD   L1 / R1 TYPE B CLOSE X DELETE");

    // Tall box: two lines give a far larger text than one squeezed line.
    EXPECT_EQ (inkRuns (hint (line, { 0.0f, 0.0f, 260.0f, 60.0f }, juce::Justification::left, juce::Colours::white, 20.0f, 300, 70)), 2);

    // Flat box: two lines would not be 12 % larger, so the line stays whole.
    EXPECT_EQ (inkRuns (hint (line, { 0.0f, 0.0f, 260.0f, 18.0f }, juce::Justification::left, juce::Colours::white, 20.0f, 300, 30)), 1);

    // A line that fits stays on one line.
    EXPECT_EQ (inkRuns (hint ("A LOAD   B CLOSE", { 0.0f, 0.0f, 400.0f, 60.0f }, juce::Justification::left, juce::Colours::white, 20.0f, 420, 70)), 1);
}

TEST (HintLines, PlayStationPadsShowSymbolsOthersLetters)
{
    FamilyGuard guard;
    const juce::Rectangle<float> box (0.0f, 0.0f, 60.0f, 40.0f);

    padLabelFamily = 1;
    const auto symbol = hint ("A", box, juce::Justification::left, juce::Colours::white);
    padLabelFamily = 2;
    const auto letter = hint ("A", box, juce::Justification::left, juce::Colours::white);
    padLabelFamily = 0;
    const auto none = hint ("A", box, juce::Justification::left, juce::Colours::white);

    EXPECT_FALSE (looktest::samePixels (symbol, letter));
    EXPECT_TRUE (looktest::samePixels (letter, none));

    // The circle is tinted with the face colour of "A" (blue) and its rim is blue.
    const auto bounds = looktest::inkBounds (letter);
    // One pixel in from the left end of the ink, at half its height, is where the circle's rim
    // stands upright.
    const auto rim = letter.getPixelAt (bounds.getX() + 1, bounds.getCentreY());
    EXPECT_GT (rim.getBlue(), rim.getRed());
}

TEST (HintLines, FaceLettersClampTheirIndex)
{
    const juce::Rectangle<float> box (0.0f, 0.0f, 40.0f, 40.0f);
    EXPECT_TRUE (faceButtonLetterPath (-1, box) == faceButtonLetterPath (0, box));
    EXPECT_TRUE (faceButtonLetterPath (7, box) == faceButtonLetterPath (3, box));
    EXPECT_FALSE (faceButtonLetterPath (1, box) == faceButtonLetterPath (2, box));

    // The box is neither square nor at the origin, so a letter centred on the wrong axis or
    // without the offset would miss (30, 35).
    const auto centre = faceButtonLetterPath (2, { 10.0f, 20.0f, 40.0f, 30.0f }).getBounds().getCentre();
    EXPECT_NEAR (centre.x, 30.0f, 0.01f);
    EXPECT_NEAR (centre.y, 35.0f, 0.01f);

    // A transparent outline and no glow: only the filled letter shows.
    const auto plain = looktest::render (40, 40, [&] (juce::Graphics& g) {
        drawFaceButtonLetter (g, 0, box, juce::Colours::white, 0.0f, juce::Colours::transparentBlack);
    });
    const auto filled = looktest::render (40, 40, [&] (juce::Graphics& g) {
        g.setColour (juce::Colours::white);
        g.fillPath (faceButtonLetterPath (0, box));
    });
    EXPECT_TRUE (looktest::samePixels (plain, filled));

    const auto outlined = looktest::render (40, 40, [&] (juce::Graphics& g) {
        drawFaceButtonLetter (g, 0, box, juce::Colours::white, 1.0f, juce::Colours::black);
    });
    // The black outline reaches beyond the filled letter, so more pixels are covered even though
    // the letter itself is the same.
    EXPECT_GT (looktest::visiblePixels (outlined), looktest::visiblePixels (filled));
}
