/*
 * Checks the drop-rates page from its number texts and layout to hit-testing, rules text,
 * staggered appearance and painting. The tests call the page's functions directly, with sample
 * stats and no window. Layout, hit-test and paint are given the same stats and widths, so boxes
 * from oddsLayout serve as the points to hit and the regions to look for paint in. The text
 * factors and the language are global: a test that depends on them sets them before laying out and
 * restores them afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "skins/locker/OddsPage.h"
#include "skins/model/SkinRoll.h"
#include "support/LockerSamples.h"
#include "ui/i18n/Translate.h"
#include "ui/look/LookState.h"

namespace
{
/** Sets the text factors for a scale s (textScale x textBoost / 1.45) and puts them back afterwards. */
struct TextScale
{
    explicit TextScale (float s) : scale (LookState::textScale), boost (LookState::textBoost)
    {
        // With the boost at 1 the factors reduce to s: 1.4 sets 2.03, and 2.03 / 1.45 is 1.4
        // again.
        LookState::textScale = 1.45f * s;
        LookState::textBoost = 1.0f;
    }
    // Restoring in the destructor also covers a failed ASSERT, which leaves the test function
    // early.
    ~TextScale()
    {
        LookState::textScale = scale;
        LookState::textBoost = boost;
    }
    float scale, boost;
};

/** Opaque pixels of a region of a picture. */
int paintedPixels (const juce::Image& image, juce::Rectangle<int> area)
{
    // Samples every second pixel on both axes and counts any alpha above 0, so a result of 200
    // stands for about 800 touched pixels. Clipping to the image means a box that hangs over the
    // edge counts only its part inside.
    int n = 0;
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); y += 2)
        for (int x = area.getX(); x < area.getRight(); x += 2)
            n += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
    return n;
}
} // namespace

TEST (OddsPage, NumbersReadExactly)
{
    struct Case
    {
        int weight;
        const char* percent;
        const char* odds;
    };
    // Weights are parts of 10000 and the fraction is reduced: 265 and 10000 share 5, which gives
    // 53 in 2000, while 7 shares nothing and stays over 10000. Below 0 reads as 0, above 10000 as
    // 10000, and a zero weight has a dash for its odds.
    const Case cases[] = {
        { -5, "0.00%", "-" },       { 0, "0.00%", "-" },        { 7, "0.07%", "7 IN 10000" },
        { 25, "0.25%", "1 IN 400" }, { 265, "2.65%", "53 IN 2000" }, { 3000, "30.00%", "3 IN 10" },
        { 10, "0.10%", "1 IN 1000" }, { 10000, "100.00%", "1 IN 1" }, { 12345, "100.00%", "1 IN 1" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.weight);
        EXPECT_EQ (formatBasisPoints (c.weight), c.percent);
        EXPECT_EQ (formatOddsFraction (c.weight), c.odds);
    }

    // The page's rows carry the roll's own weights: MYTHIC 53 IN 2000, DARK MATTER 1 IN 1000, all 100.00%.
    const auto stats = lockersample::oddsStats();
    // The rows must share out the whole 10000 between them, or the percentages shown would not add
    // up.
    int total = 0;
    for (const auto& row : stats.rows)
    {
        total += row.weight;
        if (row.name == "MYTHIC")
            EXPECT_EQ (formatOddsFraction (row.weight), "53 IN 2000");
        if (row.name == "DARK MATTER")
            EXPECT_EQ (formatOddsFraction (row.weight), "1 IN 1000");
    }
    EXPECT_EQ (formatBasisPoints (total), "100.00%");
}

TEST (OddsPage, ColumnsAndCardsFollowTheWidth)
{
    const auto stats = lockersample::oddsStats();
    struct Case
    {
        float scale, width;
        bool twoColumns, guaranteesSideBySide;
    };
    // The pairs sit on either side of each switch: 981 against 980 at scale 1, 1084 against 1083
    // at scale 1.4. The switch width grows more slowly than the text, since 980 x 1.4 would be
    // 1372. In one column the two guarantee cards share a line at 630 and are stacked at 619.
    const Case cases[] = {
        { 1.0f, 981.0f, true, false },  { 1.0f, 980.0f, false, true }, { 1.0f, 630.0f, false, true },
        { 1.0f, 619.0f, false, false }, { 1.4f, 1084.0f, true, false }, { 1.4f, 1083.0f, false, true },
        { 0.85f, 30000.0f, true, false }, { 1.0f, 0.0f, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.scale) + " " + juce::String (c.width));
        TextScale scale (c.scale);
        const auto l = oddsLayout (c.width, stats);
        EXPECT_FLOAT_EQ (l.scale, c.scale);
        EXPECT_EQ (l.twoColumns, c.twoColumns);
        EXPECT_EQ (l.rowCount, 10);
        // The first row starts at 46 and each next one 52 lower, all scaled: row 3 is at 202 for
        // scale 1 and at 282.8 for 1.4.
        EXPECT_FLOAT_EQ (l.rowBox (3).getY(), (46.0f + 3.0f * 52.0f) * c.scale);
        // Equal tops mean the first two cards share a line. The flag is about the one-column page,
        // so it is false whenever there are two columns.
        EXPECT_EQ (l.cards[0].getY() == l.cards[1].getY() && ! c.twoColumns, c.guaranteesSideBySide);

        // Nothing overlaps, and the page is as tall as its lowest item.
        float bottom = l.rowBox (9).getBottom();
        for (int a = 0; a < 4; ++a)
        {
            bottom = juce::jmax (bottom, l.cards[(size_t) a].getBottom());
            EXPECT_LE (l.cards[(size_t) a].getRight(), l.contentWidth + 0.01f);
            for (int b = a + 1; b < 4; ++b)
                EXPECT_FALSE (l.cards[(size_t) a].intersects (l.cards[(size_t) b])) << a << " " << b;
            for (int r = 0; r < 10; ++r)
                EXPECT_FALSE (l.cards[(size_t) a].intersects (l.rowBox (r))) << a << " row " << r;
        }
        // The 4 px below the lowest item are not scaled, and the lowest item may be a row or a
        // card.
        EXPECT_FLOAT_EQ (l.totalHeight, bottom + 4.0f);
        // In two columns the cards are numbered alongside the rows, so the count is 11 and card 2
        // is number 3; in one column they follow the ten rows and card 2 is 13. The hit-test
        // numbers differ: there a card is 10 plus its index, so card 2 is 12.
        EXPECT_EQ (oddsItemCount (l), c.twoColumns ? 11 : 15);
        EXPECT_EQ (oddsCardItem (l, 2), c.twoColumns ? 3 : 13);
    }
}

TEST (OddsPage, GuaranteesCountTheRollsLeft)
{
    struct Case
    {
        int pityBeast, pityTop;
        int creatureLeft, topLeft;
        const char* creatureStatus;
        const char* topStatus;
    };
    // Rolls left is the limit minus the count, kept between 1 and the limit: 50 - 40 is 10, 9999
    // gives 1 and -7 gives 50. In the first row both guarantees fall due on the next roll; the top
    // one takes it, so the creature one waits and shows 2. With the top count at 40 there is no
    // clash and the same 9 shows 1.
    const Case cases[] = {
        { 9, 49, 2, 1, "GUARANTEED WITHIN 2 ROLLS", "NEXT ROLL IS GUARANTEED" },
        { 0, 0, 10, 50, "GUARANTEED WITHIN 10 ROLLS", "GUARANTEED WITHIN 50 ROLLS" },
        { 9, 40, 1, 10, "NEXT ROLL IS GUARANTEED", "GUARANTEED WITHIN 10 ROLLS" },
        { 9999, -7, 1, 50, "NEXT ROLL IS GUARANTEED", "GUARANTEED WITHIN 50 ROLLS" }, // an edited file
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.pityBeast) + " / " + juce::String (c.pityTop));
        const auto stats = lockersample::oddsStats (c.pityBeast, c.pityTop);
        const int creature = guaranteeRollsLeft (c.pityBeast, 10, creatureGuaranteeWaits (stats));
        const int top = guaranteeRollsLeft (c.pityTop, 50, false);
        EXPECT_EQ (creature, c.creatureLeft);
        EXPECT_EQ (top, c.topLeft);
        EXPECT_EQ (guaranteeStatusText (creature), c.creatureStatus);
        EXPECT_EQ (guaranteeStatusText (top), c.topStatus);
    }
    EXPECT_EQ (guaranteeRollsLeft (3, 0, false), 1) << "a limit of 0 counts as 1";
}

TEST (OddsPage, PointsFindTheirItem)
{
    TextScale scale (1.0f);
    const auto stats = lockersample::oddsStats();
    const juce::Rectangle<float> page (22.0f, 76.0f, 1156.0f, 614.0f);
    const auto l = oddsLayout (page.getWidth(), stats);
    ASSERT_TRUE (l.twoColumns);
    // The footer takes 26 px of the page height, so that much less is left to scroll the content
    // in. The range is negative when everything fits.
    const float range = l.totalHeight - (page.getHeight() - 26.0f);

    // Turns a layout box into a point on the page: the page's corner is added and the scroll, held
    // within the range, is taken off. dy moves the point away from the item's centre.
    auto at = [&] (juce::Rectangle<float> item, float scroll, float dy = 0.0f)
    { return page.getPosition() + item.getCentre() + juce::Point<float> (0.0f, dy - juce::jlimit (0.0f, juce::jmax (range, 0.0f), scroll)); };

    EXPECT_EQ (oddsItemAt (page, stats, 0.0f, at (l.rowBox (0), 0.0f)), 0);
    EXPECT_EQ (oddsItemAt (page, stats, 0.0f, at (l.rowBox (4), 0.0f)), 4);
    EXPECT_EQ (oddsItemAt (page, stats, 0.0f, at (l.cards[1], 0.0f)), 11);
    // Half a row plus half a gap below the centre of row 4 is the middle of the gap before row 5.
    EXPECT_EQ (oddsItemAt (page, stats, 0.0f, at (l.rowBox (4), 0.0f, 0.5f * (l.rowHeight + l.rowGap))), -1) << "between rows";
    EXPECT_EQ (oddsItemAt (page, stats, 0.0f, { page.getCentreX(), page.getBottom() - 5.0f }), -1) << "the footer";
    EXPECT_EQ (oddsItemAt (page, stats, 0.0f, { page.getX() - 3.0f, page.getY() + 100.0f }), -1) << "outside";
    EXPECT_EQ (oddsItemAt (page, stats, 0.0f, at (l.titleBox, 0.0f)), -1) << "the title is no item";

    // A scroll outside the range counts as its nearest end.
    for (const float scroll : { -50.0f, std::numeric_limits<float>::quiet_NaN() })
        EXPECT_EQ (oddsItemAt (page, stats, scroll, at (l.rowBox (0), 0.0f)), 0) << scroll;
    if (range > 0.0f)
        EXPECT_EQ (oddsItemAt (page, stats, 1.0e6f, at (l.cards[3], 1.0e6f)), 13);

    // One column, scrolled: the cards follow the rows.
    const juce::Rectangle<float> narrow (0.0f, 0.0f, 600.0f, 500.0f);
    const auto n = oddsLayout (narrow.getWidth(), stats);
    // Brings card 2 to 10 px below the top, or stops at the end of the range if that comes first,
    // so the scroll passed in is one the page would not alter.
    const float scroll = juce::jmin (n.cards[2].getY() - 10.0f, n.totalHeight - (narrow.getHeight() - 26.0f));
    EXPECT_EQ (oddsItemAt (narrow, stats, scroll, n.cards[2].getCentre() - juce::Point<float> (0.0f, scroll)), 12);
}

TEST (OddsPage, WrappedLinesAndTheRulesCard)
{
    const auto font = rulesFont();
    const float wordWidth = font.getStringWidthFloat ("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    struct Case
    {
        juce::String text;
        float width;
        int lines;
    };
    // A long word is broken at 97% of the width: at 1 / 2.5 of its length that is 2.58 lines, so
    // 3. Widths come from the measured word, which keeps the case true for another font. The count
    // stops at 4 however narrow the column, and empty text still takes one line.
    const Case cases[] = {
        { "SHORT", 200.0f, 1 },
        { "ABCDEFGHIJKLMNOPQRSTUVWXYZ", wordWidth / 2.5f, 1 + (int) std::floor (wordWidth / (wordWidth / 2.5f * 0.97f)) },
        { "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 21.0f, 4 },
        { "ONE TWO THREE FOUR FIVE SIX SEVEN EIGHT NINE TEN", 1.0f, 4 },
        { "", 100.0f, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text + " at " + juce::String (c.width));
        EXPECT_EQ (countWrappedLines (font, c.text, c.width), c.lines);
    }

    for (const auto& paragraph : oddsRulesParagraphs())
        EXPECT_FALSE (paragraph.contains ("SKIN SEARCH")) << "that rule is not shown";
    EXPECT_EQ (oddsRulesParagraphs().size(), 6);

    for (const int language : { 0, 6 })
    {
        currentLanguage = language;
        const auto counts = rulesLineCounts (300.0f);
        // 48 px are fixed, and each paragraph adds its lines plus 4 px. A card 342 wide leaves 300
        // for text, which is why the counts above are taken at 300.
        float expected = 48.0f;
        for (const auto count : counts)
        {
            EXPECT_GE (count, 1);
            EXPECT_LE (count, 4);
            expected += (float) count * rulesLineHeight() + 4.0f;
        }
        EXPECT_FLOAT_EQ (rulesCardHeight (342.0f, 1.0f), expected) << language;
        EXPECT_GT (counts[0], 1) << "the first rule wraps at 300 px";
    }
    // The language has no guard object here, so it is put back by hand for the tests that run
    // next.
    currentLanguage = 0;
}

TEST (OddsPage, ItemsAppearInTurn)
{
    EXPECT_EQ (appearProgress (1.0f, 14, 15), 1.0f);
    EXPECT_EQ (appearProgress (5.0f, 0, 1), 1.0f);
    EXPECT_EQ (appearProgress (0.0f, 0, 15), 0.0f);
    // Half way gives 1 - 0.5 cubed, so an item moves fast at first and slows towards its place.
    EXPECT_FLOAT_EQ (appearProgress (0.5f, 0, 1), 0.875f) << "one item has no stagger";
    float previous = 2.0f;
    for (int k = 0; k < 15; ++k)
    {
        const float p = appearProgress (0.4f, k, 15);
        EXPECT_LE (p, previous) << "later items lag";
        previous = p;
    }
    EXPECT_GT (appearProgress (0.999f, 14, 15), 0.99f) << "the last item is in place as the page finishes";
    EXPECT_EQ (appearProgress (0.3f, 14, 15), 0.0f) << "and has not started early on";
}

TEST (OddsPage, PagesPaintInBothLayoutsAndLanguages)
{
    auto stats = lockersample::oddsStats (9, 49);
    stats.rows[2].found = 15; // more creatures than the tier has: an edited file
    stats.creaturesFound = 250;

    for (const int language : { 0, 6 })
        for (const float width : { 1180.0f, 700.0f })
        {
            SCOPED_TRACE (juce::String (language) + " " + juce::String (width));
            currentLanguage = language;
            TextScale scale (1.0f);
            juce::Image image (juce::Image::ARGB, (int) width, 720, true, juce::SoftwareImageType());
            {
                juce::Graphics g (image);
                paintOddsPage (g, image.getBounds().toFloat(), stats, 1.0f, 0.0f, 3, juce::Colour (0xff3d7bff));
            }
            // The page is painted at the image's origin with no scroll, so layout boxes are image
            // coordinates as they stand. Items reaching 690 or lower are passed over, because the
            // footer covers the end of the 720 px.
            const auto l = oddsLayout (width, stats);
            for (int r = 0; r < 10; ++r)
                if (l.rowBox (r).getBottom() < 690.0f)
                    EXPECT_GT (paintedPixels (image, l.rowBox (r).toNearestInt()), 200) << "row " << r;
            for (int j = 0; j < 4; ++j)
                if (l.cards[(size_t) j].getBottom() < 690.0f)
                    EXPECT_GT (paintedPixels (image, l.cards[(size_t) j].toNearestInt()), 100) << "card " << j;
        }
    currentLanguage = 0;

    // Too small, not yet appearing, or a page 30,000 px wide: nothing breaks.
    juce::Image image (juce::Image::ARGB, 400, 300, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    // A page 39 px wide and one that has barely begun to appear must both leave the image empty;
    // the zero count after them covers the two calls together.
    paintOddsPage (g, { 0, 0, 39, 300 }, stats, 1.0f, 0.0f, -1, juce::Colours::white);
    paintOddsPage (g, { 0, 0, 400, 300 }, stats, 0.001f, 0.0f, -1, juce::Colours::white);
    EXPECT_EQ (paintedPixels (image, image.getBounds()), 0);
    // The scroll and the hovered item 99 are far out of range, and the page starts left of the
    // image. The next call has empty stats, a progress above 1 and a negative scroll.
    paintOddsPage (g, { -100, 0, 30000, 300 }, stats, 0.5f, 1.0e9f, 99, juce::Colours::white);
    paintOddsPage (g, { 0, 0, 400, 300 }, OddsStats(), 2.0f, -1.0f, -1, juce::Colours::white);
    EXPECT_GT (paintedPixels (image, image.getBounds()), 0);
}
