/*
 * Turns the odds statistics into the strings, rectangles and item numbers that painting and hit
 * testing share. oddsLayout places the table and cards for a width, and oddsRowColumns divides one
 * row box. oddsItemAt rebuilds the same layout and adds the scroll back, so a point finds what is
 * laid out under it. The rules card's height depends on text wrapping, which countWrappedLines
 * estimates and rulesLineCounts caches between calls. Fixed heights and paddings here have to
 * agree with those the paint functions use.
 */
#include "skins/locker/OddsPage.h"

#include <cmath>
#include <numeric>

#include "ui/i18n/Translate.h"
#include "ui/look/Fonts.h"
#include "ui/look/LookState.h"

juce::String formatBasisPoints (int value)
{
    const int v = juce::jlimit (0, 10000, value);
    return juce::String (v / 100) + "." + juce::String (v % 100).paddedLeft ('0', 2) + "%";
}

juce::String formatOddsFraction (int weight)
{
    if (weight <= 0)
        return "-";
    const int w = juce::jmin (weight, 10000);
    const int common = std::gcd (w, 10000);
    return juce::String (w / common) + " IN " + juce::String (10000 / common);
}

// With a limit of 10, a counter of 9 leaves 1 roll, and counters of 10 or 12 leave 1 as well,
// because the clamped difference of 0 is raised to 1. A limit below 1 counts as 1.
int guaranteeRollsLeft (int counter, int limit, bool oneRollLater)
{
    const int H = juce::jmax (limit, 1);
    return juce::jmax (H - juce::jlimit (0, H, counter), 1) + (oneRollLater ? 1 : 0);
}

// Both sides are compared without the extra roll, because this result decides whether that roll is
// added. Counters of 7 of 10 and 47 of 50 both leave 3, so the creature card then shows 4.
bool creatureGuaranteeWaits (const OddsStats& stats)
{
    return guaranteeRollsLeft (stats.pityBeast, stats.pityBeastLimit, false) == guaranteeRollsLeft (stats.pityTop, stats.pityTopLimit, false);
}

juce::String guaranteeStatusText (int rollsLeft)
{
    return rollsLeft > 1 ? "GUARANTEED WITHIN " + juce::String (rollsLeft) + " ROLLS" : juce::String ("NEXT ROLL IS GUARANTEED");
}

float oddsScale()
{
    return juce::jlimit (0.85f, 1.4f, LookState::textScale * LookState::textBoost / 1.45f);
}

float oddsHeaderHeight()
{
    return 26.0f * oddsScale();
}

OddsLayout oddsLayout (float width, const OddsStats& stats)
{
    OddsLayout l;
    const float s = oddsScale();
    l.scale = s;
    // The 10 px left free at the right keep the content clear of the scrollbar painted at the
    // page's edge.
    l.contentWidth = juce::jmax (width - 10.0f, 160.0f);
    const float cw = l.contentWidth;
    // The table has to stay wide enough for its scaled text. A width of 1000 gives floor (974 x
    // 0.57) = 555: enough at scale 1, where 488 is needed, but not at scale 1.4, where 602.4 is
    // needed, so the cards go below the table.
    const float twoColumnTable = std::floor ((cw - 16.0f) * 0.57f);
    l.twoColumns = width > 980.0f && twoColumnTable >= 286.0f * s + 202.0f;
    l.tableWidth = l.twoColumns ? twoColumnTable : cw;
    l.titleBox = { 0.0f, 0.0f, l.tableWidth, 26.0f * s };
    l.headerBox = { 0.0f, 26.0f * s, l.tableWidth, 18.0f * s };
    l.rowTop = 46.0f * s;
    l.rowHeight = 46.0f * s;
    l.rowGap = 6.0f * s;
    l.rowCount = (int) stats.rows.size();

    // These heights are the sums of what the cards stack, padding included. Guarantee: 24 + 20 +
    // 16 + 4 + 28 + 6 + 10 + 8 + 18 = 134. Collection: 24 + 20 + 4 + 24 + 6 + 10 + 8 + 18 = 114. A
    // line added to a card needs its height added here.
    const float g = 10.0f * s, guarantee = 134.0f * s, collection = 114.0f * s;
    const float rowsBottom = l.rowCount > 0 ? l.rowBox (l.rowCount - 1).getBottom() : l.rowTop;

    if (l.twoColumns)
    {
        const float x = l.tableWidth + 16.0f, w = cw - x;
        l.cards[0] = { x, 0.0f, w, guarantee };
        l.cards[1] = { x, guarantee + g, w, guarantee };
        l.cards[2] = { x, 2.0f * (guarantee + g), w, collection };
        l.cards[3] = { x, l.cards[2].getBottom() + g, w, rulesCardHeight (w, s) };
    }
    else
    {
        const float y0 = rowsBottom + 14.0f * s;
        float below;
        if (cw >= 620.0f)
        {
            const float left = std::floor ((cw - g) * 0.5f);
            l.cards[0] = { 0.0f, y0, left, guarantee };
            l.cards[1] = { left + g, y0, cw - left - g, guarantee };
            below = y0 + guarantee;
        }
        else
        {
            l.cards[0] = { 0.0f, y0, cw, guarantee };
            l.cards[1] = { 0.0f, y0 + guarantee + g, cw, guarantee };
            below = l.cards[1].getBottom();
        }
        l.cards[2] = { 0.0f, below + g, cw, collection };
        l.cards[3] = { 0.0f, l.cards[2].getBottom() + g, cw, rulesCardHeight (cw, s) };
    }

    float bottom = juce::jmax (rowsBottom, l.headerBox.getBottom());
    for (const auto& card : l.cards)
        bottom = juce::jmax (bottom, card.getBottom());
    l.totalHeight = bottom + 4.0f;
    return l;
}

OddsRowColumns oddsRowColumns (juce::Rectangle<float> row, float s)
{
    OddsRowColumns c;
    const float x = row.getX(), y = row.getY(), w = row.getWidth(), h = row.getHeight();
    c.icon = { x + 16.0f, y + h * 0.5f - 7.0f, 14.0f, 14.0f };

    const float k = juce::jlimit (0.6f, 1.0f, w / 560.0f) * s;
    const float yoursW = 112.0f * k, oddsW = 96.0f * k, percentW = 78.0f * k;
    c.yours = { x + w - 12.0f - yoursW, y, yoursW, h };
    c.odds = { c.yours.getX() - 8.0f - oddsW, y, oddsW, h };
    c.percentBox = { c.odds.getX() - 8.0f - percentW, y + h * 0.5f - 12.0f * s, percentW, 24.0f * s };

    const float nameX = x + 42.0f;
    const float budget = juce::jlimit (110.0f, 230.0f, 0.27f * w);
    // The columns are placed from the right, and the name gets what is left after reserving 48 px
    // for the bar. For w = 560 at scale 1 the percentage box starts at 246, so available is 234 -
    // 42 - 12 - 48 = 132 and the bar spans 186 to 234. In narrower rows the name stops shrinking
    // at 110 and the bar gives way.
    const float available = juce::jmin ((c.percentBox.getX() - 12.0f) - nameX - 12.0f - 48.0f, budget);
    const float nameW = juce::jmax (juce::jmax (available, 110.0f), 40.0f);
    c.name = { nameX, y + 4.0f * s, nameW, 22.0f * s };
    c.kindsLine = { nameX, y + 26.0f * s, nameW, 16.0f * s };

    const float barLeft = nameX + nameW + 12.0f, barRight = c.percentBox.getX() - 12.0f;
    c.showsBar = barRight - barLeft >= 36.0f;
    c.bar = { barLeft, y + h * 0.5f - 4.0f, juce::jmax (0.0f, barRight - barLeft), 8.0f };
    return c;
}

float appearProgress (float t, int k, int n)
{
    if (t >= 1.0f)
        return 1.0f;
    // Starts are staggered by c, and the last item ends exactly at t = 1. For n = 11, c is 0.045
    // and d is 0.55, so item 10 runs from 0.45 to 1.
    const float c = n >= 2 ? juce::jmin (0.45f / (float) (n - 1), 0.045f) : 0.0f;
    const float d = juce::jmax (1.0f - (float) juce::jmax (n - 1, 0) * c, 0.1f);
    const float x = juce::jlimit (0.0f, 1.0f, (t - (float) k * c) / d);
    return 1.0f - (1.0f - x) * (1.0f - x) * (1.0f - x);
}

int oddsItemCount (const OddsLayout& l)
{
    return l.twoColumns ? juce::jmax (l.rowCount, 4) + 1 : l.rowCount + 5;
}

int oddsCardItem (const OddsLayout& l, int card)
{
    return l.twoColumns ? card + 1 : l.rowCount + card + 1;
}

int countWrappedLines (const juce::Font& callerFont, const juce::String& text, float width)
{
    const auto font = fontForText (callerFont, text);
    const float limit = juce::jmax (width, 20.0f);
    // Text up to a ninth too wide still counts as one line, because the rules card lets
    // drawFittedText squeeze it to 0.9 of its width.
    if (limit >= 0.9f * font.getStringWidthFloat (text))
        return 1;

    const float length = limit * 0.97f;
    const float space = font.getStringWidthFloat (" ");
    int lines = 1;
    float w = 0.0f;
    for (const auto& word : juce::StringArray::fromTokens (text, " ", {}))
    {
        if (word.isEmpty())
            continue;
        const float g = font.getStringWidthFloat (word);
        w = w == 0.0f ? g : w + space + g;
        if (w > length)
        {
            if (g <= length)
            {
                ++lines;
                w = g;
            }
            else
            {
                // A word wider than a line is broken across lines: with w = 250 and length = 100,
                // two lines are added and 50 px carry over to the next word.
                const float whole = std::floor (w / length);
                lines += (int) whole;
                w -= whole * length;
            }
        }
        if (lines >= 4)
            break;
    }
    return juce::jlimit (1, 4, lines);
}

const juce::StringArray& oddsRulesParagraphs()
{
    // "SKIN SEARCH ROLLS DON'T COUNT." belongs to the list but is not shown: there is no skin search roll.
    static const juce::StringArray paragraphs {
        "ODDS ARE PER ROLL. EVERY ROLL IS A FRESH SPIN - NO STREAKS, NO LUCKY HOURS.",
        "A GUARANTEE SITS ON TOP OF THE ODDS AND TAKES THE PLACE OF A NORMAL ROLL.",
        "A GUARANTEED ROLL PICKS AMONG ITS TIERS IN THE SAME PROPORTIONS AS THIS TABLE.",
        "THE GUARANTEES COUNT EVERY REAL ROLL ON THIS COMPUTER, FREE ROLLS TOO.",
        "NO PURCHASES. ROLLS COME FROM TIME, STAR DUST AND CHALLENGES.",
        "EVERY NUMBER HERE IS EXACT.",
    };
    return paragraphs;
}

juce::Font rulesFont()
{
    return bodyFont (10.0f, true);
}

float rulesLineHeight()
{
    return rulesFont().getHeight() * 1.2f;
}

std::array<int, 6> rulesLineCounts (float width)
{
    struct Cache
    {
        int language = -1;
        float fontHeight = -1.0f, width = -1.0f;
        std::array<int, 6> counts {};
    };
    static Cache cache;

    const auto font = rulesFont();
    const int language = currentLanguage.load();
    // Measuring every paragraph is costly for a repaint, so it is repeated only when one of the
    // three keys changes.
    if (cache.language != language || cache.fontHeight != font.getHeight() || cache.width != width)
    {
        cache.language = language;
        cache.fontHeight = font.getHeight();
        cache.width = width;
        const auto& paragraphs = oddsRulesParagraphs();
        for (int i = 0; i < 6; ++i)
            cache.counts[(size_t) i] = countWrappedLines (font, ::translate (paragraphs[i]), width);
    }
    return cache.counts;
}

float rulesCardHeight (float width, float s)
{
    // The 42 px are 14 px padding on both sides plus the 14 px bullet indent. paintRulesCard
    // subtracts the same amount, so both get equal line counts and the text fits the height.
    const auto counts = rulesLineCounts (width - 42.0f);
    const float h = rulesLineHeight();
    float total = 48.0f * s;
    for (const auto count : counts)
        total += (float) count * h + 4.0f * s;
    return total;
}

int oddsItemAt (juce::Rectangle<float> page, const OddsStats& stats, float scroll, juce::Point<float> point)
{
    const float s = oddsScale();
    const auto visible = page.withTrimmedBottom (26.0f * s);
    if (! visible.contains (point))
        return -1;

    const auto layout = oddsLayout (page.getWidth(), stats);
    const float range = juce::jmax (layout.totalHeight - visible.getHeight(), 0.0f);
    // Clamped just as in paintOddsPage; a different range would shift hits against the picture
    // near the end of the scroll.
    const float effective = std::isfinite (scroll) ? juce::jlimit (0.0f, range, scroll) : 0.0f;
    const auto local = point - page.getPosition() + juce::Point<float> (0.0f, effective);

    for (int i = 0; i < layout.rowCount; ++i)
        if (layout.rowBox (i).contains (local))
            return i;
    for (int j = 0; j < 4; ++j)
        if (layout.cards[(size_t) j].contains (local))
            return layout.rowCount + j;
    return -1;
}
