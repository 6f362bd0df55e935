#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

// The locker's drop-rates page: the exact odds per roll, the two guarantees, the creature collection and the
// rules of the roll. Geometry, number format, appear timing and hit test here; painting in OddsPagePaint.cpp.
// Message thread only.

/** One tier's row of the table. */
struct OddsRow
{
    juce::String name;
    juce::Colour colour;
    int weight = 0;     ///< per 10,000
    int kinds = -1;     ///< distinct skins of the tier; -1 too many to count
    int found = 0;      ///< creature rows: creatures found; other rows: skins of the tier saved in the locker
    int total = 0;      ///< creature rows: the kinds; other rows 0
    bool creature = false;
};

/** What the page shows; the locker fills it from the settings and its saved skins. */
struct OddsStats
{
    /** One per tier, in display order: DARK MATTER, LEGENDARY, BEAST LEGENDARY, BEAST EPIC, MYTHIC, BEAST,
        EXOTIC, EPIC, RARE, UNCOMMON. */
    std::vector<OddsRow> rows;
    int pityBeast = 0, pityBeastLimit = 10;
    int pityTop = 0, pityTopLimit = 50;
    int creaturesFound = 0, creaturesTotal = 100;
    /** A game pad drives the page (the footer names pad buttons). */
    bool padMode = false;
};

/** The page geometry for one width, in page pixels from the content's top left. */
struct OddsLayout
{
    float scale = 1.0f;
    float contentWidth = 0.0f;
    bool twoColumns = false;
    float tableWidth = 0.0f;
    juce::Rectangle<float> titleBox, headerBox;
    float rowTop = 0.0f, rowHeight = 0.0f, rowGap = 0.0f;
    int rowCount = 0;
    /** 0 creature guarantee, 1 top guarantee, 2 collection, 3 rules. */
    std::array<juce::Rectangle<float>, 4> cards {};
    float totalHeight = 0.0f;

    juce::Rectangle<float> rowBox (int i) const
    {
        return { 0.0f, rowTop + (float) i * (rowHeight + rowGap), tableWidth, rowHeight };
    }
};

/** Columns of a row box: icon, name and kinds lines, bar, percentage box, odds and yours columns. */
struct OddsRowColumns
{
    juce::Rectangle<float> icon, name, kindsLine, bar, percentBox, odds, yours;
    bool showsBar = false;
};

/** "30.00%": the value per 10,000 clamped to 0..10000, with two decimals. */
juce::String formatBasisPoints (int value);

/** The odds of a weight per 10,000 as a reduced fraction ("53 IN 2000"); "-" for a weight of 0 or less. */
juce::String formatOddsFraction (int weight);

/** Rolls until a guarantee of a limit takes effect at a counter (clamped to 0..limit): at least 1, and one more
    when it waits a roll behind the other guarantee. */
int guaranteeRollsLeft (int counter, int limit, bool oneRollLater);
/** Both guarantees fall on the same roll: the top one is served first, the creature one a roll later. */
bool creatureGuaranteeWaits (const OddsStats& stats);
/** The last line of a guarantee card: "GUARANTEED WITHIN n ROLLS", or "NEXT ROLL IS GUARANTEED" at 1. */
juce::String guaranteeStatusText (int rollsLeft);

/** The page's scale: textScale x textBoost / 1.45, clamped to 0.85..1.4. */
float oddsScale();
/** The strip at the page's bottom kept for the footer hint: 26 x the scale. */
float oddsHeaderHeight();

OddsLayout oddsLayout (float width, const OddsStats& stats);
OddsRowColumns oddsRowColumns (juce::Rectangle<float> row, float scale);

/** The eased appear curve 0..1 of item k of n at the page's appear time t. */
float appearProgress (float t, int k, int n);
/** How many items the page staggers: one more than the larger of the rows and 4 with two columns, rows + 5 with one. */
int oddsItemCount (const OddsLayout& layout);
/** Item numbers for appearProgress: the title is 0, row i is i + 1, card j follows the rows (one column) or
    sits beside them (two columns). */
int oddsCardItem (const OddsLayout& layout, int card);

/** Lines (1..4) the text takes when wrapped at spaces in the font and width. */
int countWrappedLines (const juce::Font& font, const juce::String& text, float width);

/** The six paragraphs of the rules card, in English. */
const juce::StringArray& oddsRulesParagraphs();
/** The bold body font of the rules text. */
juce::Font rulesFont();
float rulesLineHeight();
/** Line counts of the six paragraphs (translated) at a width; kept for the last language, font and width. */
std::array<int, 6> rulesLineCounts (float width);
float rulesCardHeight (float width, float scale);

/** The row (0..rows-1) or card (rows..rows+3) under a point of the page box at a scroll; -1 for none, for the
    footer strip and for the gaps. */
int oddsItemAt (juce::Rectangle<float> page, const OddsStats& stats, float scroll, juce::Point<float> point);

/** Paints the page into the box at appear time t (0..1, above 1 counts as 1), with the requested scroll, the
    selected item (-1 none) and the accent colour. */
void paintOddsPage (juce::Graphics& g, juce::Rectangle<float> page, const OddsStats& stats, float appear,
                    float scroll, int selected, juce::Colour accent);

void paintOddsRow (juce::Graphics& g, juce::Rectangle<float> box, const OddsRow& row, bool selected, float progress,
                   int largestWeight, float scale, juce::Colour accent);
void paintOddsCardFrame (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour colour, bool selected, bool lit,
                         float progress);
void paintGuaranteeCard (juce::Graphics& g, juce::Rectangle<float> box, const juce::String& title,
                         const juce::String& subtitle, int counter, int limit, juce::Colour colour, bool selected,
                         float progress, float scale, bool oneRollLater);
void paintCollectionCard (juce::Graphics& g, juce::Rectangle<float> box, const OddsStats& stats, bool selected,
                          float progress, float scale);
void paintRulesCard (juce::Graphics& g, juce::Rectangle<float> box, bool selected, float progress, float scale,
                     juce::Colour accent);
