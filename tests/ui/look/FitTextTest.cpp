/*
 * Draws short texts into offscreen pictures and compares them with a reference drawn through
 * juce::Graphics::drawFittedText. The two drawing helpers take the same font, box and text, so
 * unequal pixels mean that the fitting chose another height or squeeze than expected. The last
 * tests read single pixels instead, to tell a halo from its text and to find the lean of a letter.
 * The halo cases change LookState globals, which a guard object puts back.
 */
#include <gtest/gtest.h>

#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/LookState.h"
#include "LookTestSupport.h"

namespace
{
// Copies the LookState globals when built and writes them back at the end of its scope, so a test
// must declare it before its first change to them. The destructor also runs when a failed ASSERT
// returns early, which keeps the state out of later tests.
struct HaloGuard
{
    bool bright = LookState::brightShell, contrast = LookState::highContrast, bold = LookState::boldText;
    std::int32_t badge = LookState::darkBadge;
    ~HaloGuard()
    {
        LookState::brightShell = bright;
        LookState::highContrast = contrast;
        LookState::boldText = bold;
        LookState::darkBadge = badge;
    }
};

const juce::String sample ("SIGNAL PATH");

juce::Image fitted (const juce::Font& font, juce::Rectangle<int> box, bool plain, const juce::String& text = sample)
{
    return looktest::render (box.getRight() + 4, box.getBottom() + 4, [&] (juce::Graphics& g) {
        g.setFont (font);
        g.setColour (juce::Colours::white);
        if (plain)
            drawFitTextPlain (g, text, box, juce::Justification::centred);
        else
            drawFitText (g, text, box, juce::Justification::centred);
    });
}

// The reference for fitted: one line, squeezed to 0.7 of its natural width at most. Picture size,
// colour and justification must stay the same in both helpers, or samePixels compares unlike
// pictures.
juce::Image direct (const juce::Font& font, juce::Rectangle<int> box, const juce::String& text = sample)
{
    return looktest::render (box.getRight() + 4, box.getBottom() + 4, [&] (juce::Graphics& g) {
        g.setFont (font);
        g.setColour (juce::Colours::white);
        g.drawFittedText (text, box, juce::Justification::centred, 1, 0.7f);
    });
}
}

TEST (FitText, NothingForEmptyBoxesOrText)
{
    // Sizes below 0 are raised to 0 first, so the last box arrives as 0 by 10 and its picture
    // still gets a valid size of 9 by 19 pixels.
    for (auto box : { juce::Rectangle<int> (5, 5, 0, 20), juce::Rectangle<int> (5, 5, 40, 0), juce::Rectangle<int> (5, 5, -3, 10) })
        EXPECT_EQ (looktest::visiblePixels (fitted (bodyFont (12.0f, true), box.withSize (juce::jmax (box.getWidth(), 0), juce::jmax (box.getHeight(), 0)), false)), 0);

    EXPECT_EQ (looktest::visiblePixels (fitted (bodyFont (12.0f, true), { 0, 0, 100, 20 }, false, {})), 0);
    EXPECT_EQ (looktest::visiblePixels (fitted (displayFont (12.0f), { 0, 0, 100, 20 }, true, {})), 0);
}

TEST (FitText, LeavesTheContextFontAndColourAsFound)
{
    for (auto font : { bodyFont (40.0f, false), displayFont (30.0f) })
    {
        juce::Image image (juce::Image::ARGB, 60, 30, true);
        juce::Graphics g (image);
        g.setFont (font);
        g.setColour (juce::Colour (0xff123456u));
        drawFitText (g, "A LONG TEXT THAT MUST SHRINK", juce::Rectangle<int> (0, 0, 60, 30), juce::Justification::centred);
        drawFitTextPlain (g, "A LONG TEXT THAT MUST SHRINK", juce::Rectangle<int> (0, 0, 60, 30), juce::Justification::centred);
        EXPECT_EQ (g.getCurrentFont(), font);
        // juce::Graphics has no getter for its colour, so one pixel filled with it shows what the
        // helpers left behind. The colour is opaque and therefore replaces any text ink there.
        g.fillRect (0, 0, 1, 1);
        EXPECT_EQ (image.getPixelAt (0, 0).getARGB(), 0xff123456u);
    }
}

TEST (FitText, FontTallerThanTheBoxTakesTheBoxHeight)
{
    const auto font = bodyFont (40.0f, false);
    const juce::Rectangle<int> box (2, 2, 400, 20);
    EXPECT_TRUE (looktest::samePixels (fitted (font, box, false), direct (font.withHeight (20.0f), box)));
}

TEST (FitText, SqueezesFirstThenShrinksDownToItsFloor)
{
    // Built from the typeface rather than with bodyFont, so the LookState text factors leave the
    // height at 6 px. The boxes are 12 px tall, so only their width can force a change.
    juce::Font font (bodyTypeface (false));
    font.setHeight (6.0f);
    const auto tw = font.getStringWidthFloat (sample);

    // 0.7 x width still fits: the height stays, the text is squeezed.
    const auto squeezeBox = juce::Rectangle<int> (2, 2, (int) std::ceil (0.8f * tw), 12);
    EXPECT_TRUE (looktest::samePixels (fitted (font, squeezeBox, false), direct (font, squeezeBox)));

    // Far too wide: the height shrinks to fit, not below 5 px (4 px for the plain form).
    for (auto share : { 0.6f, 0.45f, 0.3f })
    {
        // The cut to whole pixels can only lower the result. The height 6 * share / 0.7 is at most
        // 5.14 for 0.6, 3.86 for 0.45 and 2.57 for 0.3, so the last two shares end on the floors
        // of 5 and 4.
        const auto width = (int) (share * tw);
        const juce::Rectangle<int> box (2, 2, width, 12);
        const auto shrunk = 6.0f * (float) width / (0.7f * tw);
        EXPECT_TRUE (looktest::samePixels (fitted (font, box, false), direct (font.withHeight (juce::jmax (5.0f, shrunk)), box))) << share;
        EXPECT_TRUE (looktest::samePixels (fitted (font, box, true), direct (font.withHeight (juce::jmax (4.0f, shrunk)), box))) << share;
    }
}

TEST (FitText, FloatBoxesRoundHalvesToEven)
{
    // 10.5 goes down to 10 but 3.5 goes up to 4; rounding halves up would turn the 10.5 into 11
    // and the 2.5 below into 3. Other values go to the nearest whole number, such as 20.4 to 20.
    EXPECT_EQ (roundBoxToEven ({ 10.5f, 3.5f, 99.5f, 20.4f }), juce::Rectangle<int> (10, 4, 100, 20));
    EXPECT_EQ (roundBoxToEven ({ 11.5f, 2.5f, 0.5f, 1.6f }), juce::Rectangle<int> (12, 2, 0, 2));

    const auto font = bodyFont (14.0f, true);
    auto viaFloat = looktest::render (140, 40, [&] (juce::Graphics& g) {
        g.setFont (font);
        g.setColour (juce::Colours::white);
        drawFitText (g, sample, juce::Rectangle<float> (10.5f, 3.5f, 99.5f, 20.4f), juce::Justification::centredLeft);
    });
    EXPECT_TRUE (looktest::samePixels (viaFloat, looktest::render (140, 40, [&] (juce::Graphics& g) {
        g.setFont (font);
        g.setColour (juce::Colours::white);
        drawFitText (g, sample, juce::Rectangle<int> (10, 4, 100, 20), juce::Justification::centredLeft);
    })));
}

TEST (FitText, DisplayTextHaloFollowsTheShell)
{
    HaloGuard guard;

    // Returns the highest alpha of halo pixels: pure white or pure black ones around the blue text.
    auto haloAlpha = [] (bool whiteHalo)
    {
        auto image = looktest::render (220, 50, [] (juce::Graphics& g) {
            g.setFont (displayFont (24.0f));
            g.setColour (juce::Colour (0xff0000ffu));
            drawFitText (g, "HALO", juce::Rectangle<int> (10, 5, 200, 40), juce::Justification::centred);
        });
        int best = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto p = image.getPixelAt (x, y);
                // The text is pure blue, so high red and green can only come from a white halo,
                // and low blue only from a black one. A clear pixel also reads as black, but its
                // alpha of 0 leaves the maximum unchanged.
                const auto isHalo = whiteHalo ? (p.getRed() > 240 && p.getGreen() > 240) : (p.getRed() == 0 && p.getGreen() == 0 && p.getBlue() < 10);
                if (isHalo)
                    best = juce::jmax (best, (int) p.getAlpha());
            }
        return best;
    };

    LookState::highContrast = false;
    LookState::darkBadge = 0;
    LookState::brightShell = true;
    EXPECT_NEAR (haloAlpha (true), 204, 2); // premultiplied blending rounds

    // A dark badge outranks the bright shell: the white halo has to vanish, not just gain a black
    // one beside it.
    LookState::darkBadge = 1;
    EXPECT_EQ (haloAlpha (true), 0);
    EXPECT_NEAR (haloAlpha (false), 191, 2);

    LookState::darkBadge = 0;
    LookState::brightShell = false;
    EXPECT_NEAR (haloAlpha (false), 191, 2);

    LookState::highContrast = true;
    EXPECT_EQ (haloAlpha (false), 255);
    LookState::brightShell = true;
    EXPECT_EQ (haloAlpha (true), 255);
}

TEST (FitText, DisplayTextIsSlantedAndBodyTextIsNot)
{
    // A tall "I": the display treatment leans its top to the right.
    auto columnOfInk = [] (const juce::Image& image, int y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getBlue() > 200 && image.getPixelAt (x, y).getAlpha() > 200)
                return x;
        return -1;
    };

    auto draw = [] (const juce::Font& font)
    {
        return looktest::render (100, 80, [&] (juce::Graphics& g) {
            g.setFont (font);
            g.setColour (juce::Colour (0xff0000ffu));
            drawFitText (g, "I", juce::Rectangle<int> (0, 0, 100, 80), juce::Justification::centred);
        });
    };

    const auto display = draw (displayFont (60.0f));
    const auto body = draw (bodyFont (50.0f, true));
    const auto displayBounds = looktest::inkBounds (display);
    const auto bodyBounds = looktest::inkBounds (body);
    // The rows lie 10 px inside the ink, away from the rounded ends of the bounds. The margin of 3
    // px keeps edge smoothing from passing as a slant; the upright stem must start in the same
    // column in both rows.
    EXPECT_GT (columnOfInk (display, displayBounds.getY() + 10), columnOfInk (display, displayBounds.getBottom() - 10) + 3);
    EXPECT_EQ (columnOfInk (body, bodyBounds.getY() + 10), columnOfInk (body, bodyBounds.getBottom() - 10));
}
