// The language picker driven by keys, the mouse and its timer, and drawn into an image.

#include <gtest/gtest.h>

#include "ui/i18n/QSLangPick.h"
#include "ui/i18n/TranslationTable.h"

namespace
{
// Each test gets a fresh picker. The helpers stand in for the owner, the keyboard, the mouse and
// the timer by calling the picker's methods and setting its fields directly, so no window or
// waiting is needed.
class LanguagePicker : public ::testing::Test
{
protected:
    QSLangPick picker;
    // The notes and the chosen indices in the order they were reported. open() empties only the
    // sounds, so chosenCalls keeps what a test collected before it reopened the picker.
    std::vector<int> sounds, chosenCalls;

    void SetUp() override
    {
        picker.onSound = [this] (int note) { sounds.push_back (note); };
        picker.onChosen = [this] (int index) { chosenCalls.push_back (index); };
        open (0);
    }

    /** What the owner does when it opens the picker. */
    void open (int language)
    {
        picker.setBounds (0, 0, 1320, 990);
        // Out-of-range languages end at the nearest cell, as the grid has indices 0 to 7.
        picker.cursor = juce::jlimit (0, 7, language);
        picker.fade = 0.0f;
        picker.hover = -1;
        // -1 means no choice yet. Without this reset a reopened picker would still ignore keys and
        // clicks, as it does after a choice.
        picker.chosen = -1;
        picker.setVisible (true);
        // The tests step the picker through ticks(), but the timer has to run here, or the later
        // check that closing stops it would prove nothing.
        picker.startTimer (33);
        sounds.clear();
    }

    bool press (int keyCode, juce::ModifierKeys mods = {})
    {
        return picker.keyPressed (juce::KeyPress (keyCode, mods, 0));
    }

    // An event at a position in the picker's own coordinates, with no buttons or modifier keys
    // set, one click and no drag.
    juce::MouseEvent mouseAt (float x, float y)
    {
        const juce::Point<float> p (x, y);
        return { juce::Desktop::getInstance().getMainMouseSource(), p, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                 &picker, &picker, juce::Time::getCurrentTime(), p, juce::Time::getCurrentTime(), 1, false };
    }

    juce::Point<float> centreOf (int cell) const { return picker.cellBounds (cell).getCentre(); }

    // Calls the timer's callback directly, so a test advances by an exact number of steps whatever
    // the real time.
    void ticks (int n)
    {
        for (int i = 0; i < n; ++i)
            picker.timerCallback();
    }

    juce::Image render()
    {
        // The image starts cleared, so a pixel the picker leaves undrawn has alpha 0. The fade
        // tests rely on this when they read alpha.
        juce::Image image (juce::Image::ARGB, picker.getWidth(), picker.getHeight(), true);
        juce::Graphics g (image);
        picker.paintEntireComponent (g, false);
        return image;
    }

    // Counts the pixels with all three channels above the level. Whitish text passes, while a
    // saturated fill fails on its weakest channel.
    static int brightPixels (const juce::Image& image, juce::Rectangle<int> area, int level = 170)
    {
        int n = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (const auto c = image.getPixelAt (x, y); c.getRed() > level && c.getGreen() > level && c.getBlue() > level)
                    ++n;

        return n;
    }

    // Compares red, green and blue only; a difference in alpha goes unnoticed.
    static bool near (juce::Colour a, juce::Colour b, int tolerance = 3)
    {
        return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
            && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
    }
};
}

TEST_F (LanguagePicker, LayoutAtTheDesignSize)
{
    // Columns are 204.5 apart (190.5 wide plus a gap of 14) and rows 116 apart (102 high plus 14),
    // so four columns span 804.
    EXPECT_EQ (picker.cellBounds (0), juce::Rectangle<float> (258.0f, 418.0f, 190.5f, 102.0f));
    EXPECT_FLOAT_EQ (picker.cellBounds (1).getX(), 462.5f);
    EXPECT_FLOAT_EQ (picker.cellBounds (2).getX(), 667.0f);
    EXPECT_FLOAT_EQ (picker.cellBounds (3).getX(), 871.5f);
    EXPECT_FLOAT_EQ (picker.cellBounds (7).getY(), 534.0f);

    // Left and top edges belong to a cell, right and bottom edges do not: cell 0 ends at x 448.5
    // and y 520, so 448.4 hits it and 448.5 misses.
    const std::pair<juce::Point<float>, int> points[] = {
        { { 258.0f, 418.0f }, 0 }, { { 448.4f, 519.9f }, 0 }, { { 448.5f, 450.0f }, -1 }, { { 300.0f, 520.0f }, -1 },
        { { 500.0f, 540.0f }, 5 }, { { 1000.0f, 600.0f }, 7 }, { { 10.0f, 10.0f }, -1 }, { { 700.0f, 636.0f }, -1 },
    };

    for (auto& [p, cell] : points)
        EXPECT_EQ (picker.cellAt (p), cell) << p.toString();
}

TEST_F (LanguagePicker, ArrowKeysMoveAndWrapInsideTheGrid)
{
    // Left and right wrap within the row, so 0 goes to 3 and not to 7. With two rows, up and down
    // both lead to the other one: 1 goes to 5 either way.
    struct Step { int from, key, to; };
    const Step steps[] = {
        { 0, juce::KeyPress::leftKey, 3 }, { 3, juce::KeyPress::rightKey, 0 }, { 1, juce::KeyPress::upKey, 5 },
        { 1, juce::KeyPress::downKey, 5 }, { 5, juce::KeyPress::upKey, 1 }, { 6, juce::KeyPress::downKey, 2 },
        { 4, juce::KeyPress::leftKey, 7 }, { 7, juce::KeyPress::rightKey, 4 }, { 6, juce::KeyPress::rightKey, 7 },
    };

    for (auto& s : steps)
    {
        picker.cursor = s.from;
        sounds.clear();
        EXPECT_TRUE (press (s.key));
        EXPECT_EQ (picker.cursor, s.to) << "from " << s.from;
        EXPECT_EQ (sounds, std::vector<int> { 86 });
    }

    // Keys with Shift, Ctrl or Alt and keys the picker does not use change nothing, and are consumed too.
    picker.cursor = 1;
    sounds.clear();
    EXPECT_TRUE (press (juce::KeyPress::upKey, juce::ModifierKeys::shiftModifier));
    EXPECT_TRUE (press (juce::KeyPress::leftKey, juce::ModifierKeys::ctrlModifier));
    EXPECT_TRUE (press (juce::KeyPress::returnKey, juce::ModifierKeys::altModifier));
    EXPECT_TRUE (press ('q'));
    EXPECT_EQ (picker.cursor, 1);
    EXPECT_EQ (picker.chosen, -1);
    EXPECT_TRUE (sounds.empty());
}

TEST_F (LanguagePicker, ReturnChoosesAndThenNothingMoves)
{
    picker.cursor = 6;
    EXPECT_TRUE (press (juce::KeyPress::returnKey));
    EXPECT_EQ (picker.chosen, 6);
    // A choice plays 79 and then 86, a plain move only 86.
    EXPECT_EQ (sounds, (std::vector<int> { 79, 86 }));

    sounds.clear();

    for (int key : { (int) juce::KeyPress::upKey, (int) juce::KeyPress::leftKey, (int) juce::KeyPress::rightKey,
                     (int) juce::KeyPress::returnKey, (int) juce::KeyPress::spaceKey })
        EXPECT_TRUE (press (key));

    picker.navigate (4);
    // The click lands on cell 1, not on the chosen 6, so a choice that was replaced would show.
    picker.mouseDown (mouseAt (centreOf (1).x, centreOf (1).y));

    EXPECT_EQ (picker.chosen, 6);
    EXPECT_EQ (picker.cursor, 6);
    EXPECT_TRUE (sounds.empty());
}

TEST_F (LanguagePicker, SpaceAndThePadChooseTheCursorCell)
{
    picker.cursor = 2;
    EXPECT_TRUE (press (juce::KeyPress::spaceKey));
    EXPECT_EQ (picker.chosen, 2);

    open (4);
    // One of these moves goes along the row and the other between the rows, so 4 ends at 1 in
    // either order. Code 4 then chooses.
    picker.navigate (3);
    picker.navigate (0);
    picker.navigate (4);
    EXPECT_EQ (picker.chosen, 1);
    EXPECT_EQ (sounds, (std::vector<int> { 86, 86, 79, 86 }));
}

TEST_F (LanguagePicker, MouseHighlightsAndClicksChoose)
{
    picker.mouseMove (mouseAt (centreOf (6).x, centreOf (6).y));
    EXPECT_EQ (picker.hover, 6);
    EXPECT_EQ (picker.cursor, 6);

    // y 525 lies between the first row's bottom at 520 and the second row's top at 534. Leaving
    // the cells clears the hover but keeps the cursor, so the keys go on from the last cell
    // pointed at.
    picker.mouseMove (mouseAt (300.0f, 525.0f));   // the gap between the rows
    EXPECT_EQ (picker.hover, -1);
    EXPECT_EQ (picker.cursor, 6);

    picker.mouseMove (mouseAt (centreOf (3).x, centreOf (3).y));
    picker.mouseExit (mouseAt (5.0f, 5.0f));
    EXPECT_EQ (picker.hover, -1);
    EXPECT_EQ (picker.cursor, 3);

    picker.mouseDown (mouseAt (20.0f, 20.0f));     // outside every cell
    EXPECT_EQ (picker.chosen, -1);
    // Covers the mouse moves above as well: unlike the arrow keys, they move the cursor without a
    // sound.
    EXPECT_TRUE (sounds.empty());

    // The fade-in has not started: the slide does not move what can be clicked.
    ASSERT_EQ (picker.fade, 0.0f);
    // Cell 7 starts at y 534 and the click is at 536. If hit testing followed a slide of even 12
    // px, the cell would start at 546 and the click would miss it.
    picker.mouseDown (mouseAt (centreOf (7).x, picker.cellBounds (7).getY() + 2.0f));
    EXPECT_EQ (picker.chosen, 7);
    EXPECT_EQ (sounds, (std::vector<int> { 79, 86 }));

    // After the choice the mouse still moves the highlight, but a click changes nothing.
    picker.mouseMove (mouseAt (centreOf (0).x, centreOf (0).y));
    EXPECT_EQ (picker.cursor, 0);
    picker.mouseDown (mouseAt (centreOf (0).x, centreOf (0).y));
    // The choice is held apart from the cursor, which by now stands on 0.
    EXPECT_EQ (picker.chosen, 7);
}

TEST_F (LanguagePicker, FadesInThenClosesElevenTicksAfterTheChoice)
{
    ticks (8);
    EXPECT_LT (picker.fade, 1.0f);
    // The ninth tick completes the fade, about 297 ms at 33 ms a tick, and the value stops at 1.
    ticks (1);
    EXPECT_FLOAT_EQ (picker.fade, 1.0f);

    picker.choose (0);   // the language already active: the same sounds, the same closing
    EXPECT_EQ (sounds, (std::vector<int> { 79, 86 }));

    ticks (10);
    EXPECT_TRUE (picker.isVisible());
    EXPECT_TRUE (chosenCalls.empty());

    // The owner hears of the choice only on this closing tick, not when the choice is made, and
    // exactly once.
    ticks (1);
    EXPECT_FALSE (picker.isVisible());
    EXPECT_FALSE (picker.isTimerRunning());
    EXPECT_EQ (chosenCalls, std::vector<int> { 0 });

    // It opens again with a fresh state.
    open (5);
    ticks (9);
    EXPECT_TRUE (press (juce::KeyPress::rightKey));
    // The cursor would still be 5 if the earlier choice had survived the reopening.
    EXPECT_EQ (picker.cursor, 6);
}

TEST_F (LanguagePicker, UnboundCallbacksAreSkipped)
{
    // Calling an empty std::function throws, so the picker must test both: a move and a choice
    // reach onSound, the closing tick reaches onChosen.
    picker.onSound = nullptr;
    picker.onChosen = nullptr;
    picker.navigate (2);
    picker.choose (3);
    ticks (11);
    EXPECT_FALSE (picker.isVisible());
}

TEST_F (LanguagePicker, DrawsTheGridWithEveryLanguageName)
{
    // A known accent lets the test work out the cursor cell's fill: at 55 % brightness it is about
    // (123, 35, 85), far from the plain cell's (22, 27, 42).
    picker.accent = 0xffe0409a;
    picker.cursor = 6;
    ticks (9);
    const auto image = render();

    // Dimmed view around the panel, the panel, the cells.
    EXPECT_NEAR (image.getPixelAt (10, 10).getAlpha(), 219, 2);
    EXPECT_TRUE (near (image.getPixelAt (240, 300), juce::Colour (0xff0b0e18)));
    // Near the lower left corner of cell 0, clear of the name in the middle.
    EXPECT_TRUE (near (image.getPixelAt (264, 512), juce::Colour (0xff161b2a)));
    const auto cursorFill = juce::Colour (0xffe0409a).withMultipliedBrightness (0.55f);
    const auto cell6 = picker.cellBounds (6).toNearestInt();
    EXPECT_TRUE (near (image.getPixelAt (cell6.getX() + 8, cell6.getBottom() - 8), cursorFill));
    EXPECT_FALSE (near (image.getPixelAt (cell6.getX() + 8, cell6.getBottom() - 8), juce::Colour (0xff161b2a), 20));

    // Every cell carries its name.
    for (int i = 0; i < 8; ++i)
        EXPECT_GT (brightPixels (image, picker.cellBounds (i).toNearestInt().reduced (10, 20)), 40) << languageName (i);

    // Title and footer.
    EXPECT_GT (brightPixels (image, { 258, 314, 804, 44 }), 100);

    const auto footerArea = juce::Rectangle<int> (258, 308 + 430 - 68, 804, 24);
    // White at 45 % over the panel colour gives channels of about 121 to 128, which the default
    // level of 170 would miss.
    const int keyFooter = brightPixels (image, footerArea, 70);   // drawn at 45 % white
    picker.padHints = true;
    const int padFooter = brightPixels (render(), footerArea, 70);
    EXPECT_GT (keyFooter, 0);
    EXPECT_GT (padFooter, 0);
    EXPECT_GT (keyFooter, padFooter);   // "D-PAD   +   A" is the shorter line
}

TEST_F (LanguagePicker, JapaneseAndKoreanNamesAreRealGlyphs)
{
    // Without the CJK typeface both names would come out as the same three empty boxes.
    picker.cursor = 0;
    ticks (9);
    const auto image = render();
    const auto a = picker.cellBounds (6).toNearestInt().reduced (10, 20);
    const auto b = picker.cellBounds (7).toNearestInt().reduced (10, 20);
    // Both cells must give the same rows for the comparison by offset. Widths may differ by a
    // pixel, as the cell edges lie on half pixels, hence the jmin below.
    ASSERT_EQ (a.getHeight(), b.getHeight());
    int differing = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < juce::jmin (a.getWidth(), b.getWidth()); ++x)
            if ((image.getPixelAt (a.getX() + x, a.getY() + y).getBrightness() > 0.5f) != (image.getPixelAt (b.getX() + x, b.getY() + y).getBrightness() > 0.5f))
                ++differing;

    EXPECT_GT (differing, 150);
}

TEST_F (LanguagePicker, FadeInSlidesThePanelUp)
{
    const auto invisible = render();   // fade 0: nothing shows yet

    // Samples a coarse grid of 27 by 33 points instead of every pixel.
    for (int y = 0; y < invisible.getHeight(); y += 37)
        for (int x = 0; x < invisible.getWidth(); x += 41)
            ASSERT_EQ (invisible.getPixelAt (x, y).getAlpha(), 0);

    picker.fade = 0.5f;   // C = 0.5, the panel 12 px lower than its place
    const auto half = render();
    // At half fade this point is still above the lowered panel, so only the dimming shows: 0.86 *
    // 0.5 * 255 is about 110. Ten pixels further down the panel has begun and alpha is higher.
    EXPECT_NEAR (half.getPixelAt (600, 287).getAlpha(), juce::roundToInt (0.86f * 0.5f * 255.0f), 2);
    EXPECT_GT (half.getPixelAt (600, 297).getAlpha(), 150);

    ticks (9);
    const auto full = render();
    // The same point now lies inside the panel, which shows that it has moved up.
    EXPECT_TRUE (near (full.getPixelAt (600, 287), juce::Colour (0xff0b0e18)));
}
