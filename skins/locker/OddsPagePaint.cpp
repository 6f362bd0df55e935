/*
 * Paints the drop-rates page from the geometry in oddsLayout and oddsRowColumns. paintOddsPage
 * clamps the scroll, clips to the area above the footer and hands each visible row and card its
 * own eased progress, which scales opacity and drives the slide and the growth of the bars. The
 * scrollbar and the footer hint follow outside that clip. Cards consume a shrinking inner
 * rectangle line by line, so the order of the takeLine and gap calls is the vertical layout. The
 * detent marker in paintOddsPage is kept from one paint to the next, so painting is not free of
 * side effects.
 */
#include "skins/locker/OddsPage.h"

#include <cmath>

#include "ui/i18n/Translate.h"
#include "ui/look/DrawingHelpers.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/HintLines.h"
#include "ui/look/LookState.h"

namespace
{
// The clamp keeps the alpha in the 0 to 1 range that juce::Colour expects. High contrast swaps in
// a lighter grey.
juce::Colour secondaryText (float alpha)
{
    return juce::Colour (LookState::highContrast ? 0xffd8dde8u : 0xff8a91a2u).withAlpha (juce::jlimit (0.0f, 1.0f, alpha));
}

// Scales the alpha the colour already has, where withAlpha would replace it: a colour at 0.5 with
// a factor of 0.4 ends at 0.2. Used where a translucent tier or accent colour should stay
// translucent.
juce::Colour withAlphaTimes (juce::Colour c, float factor)
{
    return c.withMultipliedAlpha (juce::jlimit (0.0f, 1.0f, factor));
}

void text (juce::Graphics& g, const juce::String& english, juce::Rectangle<float> box, const juce::Font& font,
           juce::Colour colour, juce::Justification justification)
{
    // Lines that takeLine cut to nothing in a card that is too short end here, as do colours still
    // fully transparent at the start of the appearance.
    if (box.getWidth() < 1.0f || box.getHeight() < 1.0f || colour.getAlpha() == 0)
        return;
    g.setFont (font);
    g.setColour (colour);
    drawFitText (g, english, box, justification);
}

/** Takes the next line of a card's stack: at most height, cut to what remains. */
juce::Rectangle<float> takeLine (juce::Rectangle<float>& inner, float height)
{
    return inner.removeFromTop (juce::jmin (height, inner.getHeight()));
}

// Consumes space like takeLine but discards it. Once the inner rectangle is used up, further calls
// take 0 px, so nothing is placed below the card's padding.
void gap (juce::Rectangle<float>& inner, float height)
{
    inner.removeFromTop (juce::jmin (height, inner.getHeight()));
}

// The caller has already worked progress into length where the bar should grow; here progress only
// fades the colours. The gradient is taken by value because its opacity is changed. Callers span
// it over the full bar, so a short fill shows just the colours of its left end.
void paintBar (juce::Graphics& g, juce::Rectangle<float> bar, float length, juce::ColourGradient fill, float progress)
{
    const float corner = bar.getHeight() * 0.5f;
    g.setColour (juce::Colours::white.withAlpha (0.07f * progress));
    g.fillRoundedRectangle (bar, corner);
    if (length <= 0.0f)
        return;
    fill.multiplyOpacity (progress);
    g.setGradientFill (fill);
    g.fillRoundedRectangle (bar.withWidth (juce::jmin (length, bar.getWidth())), corner);
}
} // namespace

void paintOddsCardFrame (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour c, bool selected, bool lit, float p)
{
    // The tint fades out at 60 percent of the height, leaving the lower part of the card to the
    // background. withAlpha replaces the alpha of c, so the frame looks equally strong for a
    // translucent colour.
    juce::ColourGradient fill (c.withAlpha ((lit ? 0.26f : 0.14f) * p), box.getX(), box.getY(),
                               c.withAlpha (0.0f), box.getX(), box.getY() + 0.6f * box.getHeight(), false);
    g.setGradientFill (fill);
    g.fillRoundedRectangle (box, 12.0f);

    if (selected)
    {
        g.setColour (juce::Colours::white.withAlpha (p));
        // The outline is centred on its path, so the box is reduced by half the stroke width, 1 px
        // here and 0.5 px for the thin border, to keep it inside the box.
        g.drawRoundedRectangle (box.reduced (1.0f), 12.0f, 2.0f);
    }
    else
    {
        g.setColour (c.withAlpha ((lit || LookState::highContrast ? 0.8f : 0.35f) * p));
        g.drawRoundedRectangle (box.reduced (0.5f), 12.0f, 1.0f);
    }
}

void paintOddsRow (juce::Graphics& g, juce::Rectangle<float> box, const OddsRow& row, bool selected, float p,
                   int largestWeight, float s, juce::Colour accent)
{
    const auto tier = row.colour;
    // Rare means at most 50 per 10,000, or 0.50%. A weight of 0 is left out, so a tier that cannot
    // be rolled gets neither the halo nor the coloured border.
    const bool rare = row.weight >= 1 && row.weight <= 50;
    const auto columns = oddsRowColumns (box, s);

    // Background, stripe, border
    g.setColour (juce::Colour (LookState::highContrast ? 0xff161b29u : 0xff10141fu).withAlpha (p));
    g.fillRoundedRectangle (box, 9.0f);
    g.setColour (withAlphaTimes (tier, 0.9f * p));
    g.fillRoundedRectangle ({ box.getX(), box.getY() + 8.0f, 4.0f, juce::jmax (0.0f, box.getHeight() - 16.0f) }, 2.0f);

    if (selected)
    {
        // Laid over the background and the stripe, so the selection tints both; the icon and the
        // text come later and keep their colours.
        g.setColour (accent.withAlpha (0.1f * p));
        g.fillRoundedRectangle (box, 9.0f);
        g.setColour (juce::Colours::white.withAlpha (p));
        g.drawRoundedRectangle (box.reduced (1.0f), 9.0f, 2.0f);
    }
    else
    {
        g.setColour (rare ? tier.withAlpha (0.4f * p)
                          : juce::Colours::white.withAlpha ((LookState::highContrast ? 0.3f : 0.1f) * p));
        g.drawRoundedRectangle (box.reduced (0.5f), 9.0f, 1.0f);
    }

    // Halo and icon
    const auto icon = columns.icon;
    if (rare)
    {
        // The 14 px icon grows to a 24 px circle from x + 11 to x + 35, still clear of the name
        // column at x + 42.
        const auto halo = icon.expanded (5.0f);
        g.setColour (tier.withAlpha (0.22f * p));
        g.fillEllipse (halo);
        g.setColour (tier.withAlpha (0.55f * p));
        g.drawEllipse (halo, 1.0f);
    }

    juce::Path shape;
    if (row.creature)
    {
        // The diamond's half diagonal is 0.62 x 14 = 8.68 px, so its tips reach 1.68 px beyond the
        // icon box. A diamond inside the box would look smaller than the rounded square of the
        // other tiers.
        const float half = 0.62f * icon.getWidth();
        const auto c = icon.getCentre();
        shape.addQuadrilateral (c.x, c.y - half, c.x + half, c.y, c.x, c.y + half, c.x - half, c.y);
    }
    else
    {
        shape.addRoundedRectangle (icon, 4.0f);
    }
    // withAlpha below would discard the tier's own alpha, so it is multiplied into p first.
    const float iconAlpha = tier.getFloatAlpha() * p;
    g.setGradientFill (juce::ColourGradient (tier.brighter (0.45f).withAlpha (iconAlpha), icon.getX(), icon.getY(),
                                             tier.darker (0.35f).withAlpha (iconAlpha), icon.getRight(), icon.getBottom(), false));
    g.fillPath (shape);
    g.setColour (juce::Colours::black.withAlpha (0.45f * p));
    g.strokePath (shape, juce::PathStrokeType (1.0f));

    // Name and kinds
    text (g, row.name, columns.name, bodyFont (13.0f, true), juce::Colours::white.withAlpha (p), juce::Justification::centredLeft);
    const auto kinds = row.kinds < 0 ? juce::String ("MILLIONS")
                                     : juce::String (row.kinds) + (row.creature ? " CREATURES" : " SKINS");
    text (g, kinds, columns.kindsLine, bodyFont (9.0f, true), secondaryText (p), juce::Justification::centredLeft);

    // Bar
    if (columns.showsBar)
    {
        const auto bar = columns.bar;
        g.setColour (juce::Colours::white.withAlpha (0.07f * p));
        g.fillRoundedRectangle (bar, 4.0f);
        // Scaled against the largest weight in the table, not against 10,000, so the most common
        // tier fills its bar. With a 48 px bar and a largest weight of 3000, a weight of 1500
        // gives 24 px; a weight of 50 gives 0.8 px and is raised to 3 px to stay visible. The
        // whole length grows with p, and the corner radius shrinks with it so that a short bar
        // keeps its shape.
        const float length = juce::jmax ((float) row.weight * bar.getWidth() / (float) juce::jmax (1, largestWeight), 3.0f) * p;
        g.setColour (withAlphaTimes (tier, p));
        g.fillRoundedRectangle (bar.withWidth (juce::jmin (length, bar.getWidth())), juce::jmin (length * 0.5f, 4.0f));
    }

    // Percentage
    const auto percent = columns.percentBox;
    g.setColour (juce::Colour (0xff05080fu).withAlpha (p));
    g.fillRoundedRectangle (percent, 5.0f);
    g.setColour (accent.withAlpha ((LookState::highContrast ? 0.8f : 0.4f) * p));
    g.drawRoundedRectangle (percent.reduced (0.5f), 5.0f, 1.0f);
    text (g, formatBasisPoints (row.weight), percent.reduced (4.0f, 2.0f), bodyFont (12.0f, true),
          withAlphaTimes (tier.brighter (0.35f), p), juce::Justification::centred);

    // Odds
    text (g, formatOddsFraction (row.weight), columns.odds, bodyFont (10.5f, true), juce::Colours::white.withAlpha (0.82f * p),
          juce::Justification::centred);

    // Yours
    const bool complete = row.creature && row.total > 0 && row.found >= row.total;
    const auto yours = row.creature ? juce::String (row.found) + " / " + juce::String (row.total) + " FOUND"
                                    : juce::String (row.found) + " SAVED";
    const auto yoursColour = complete ? juce::Colour (0xff3fe0b0u).withAlpha (p)
                           : row.found > 0 ? juce::Colours::white.withAlpha (0.9f * p)
                                           : secondaryText (p);
    text (g, yours, columns.yours, bodyFont (10.0f, true), yoursColour, juce::Justification::centredRight);
}

void paintGuaranteeCard (juce::Graphics& g, juce::Rectangle<float> box, const juce::String& title,
                         const juce::String& subtitle, int counter, int limit, juce::Colour c, bool selected,
                         float p, float s, bool oneRollLater)
{
    // The same clamping as in guaranteeRollsLeft, so the count and the status line agree: a
    // counter of 12 with a limit of 10 shows 10 / 10 and leaves 1 roll.
    const int H = juce::jmax (limit, 1);
    const int m = juce::jlimit (0, H, counter);
    const int left = guaranteeRollsLeft (counter, limit, oneRollLater);
    // The card lights up only when the next roll is its own. If both guarantees are due, the
    // creature card gets left = 2 and stays unlit despite its full bar.
    paintOddsCardFrame (g, box, c, selected, left == 1, p);

    auto inner = box.reduced (14.0f, 12.0f * s);
    if (inner.isEmpty())
        return;

    // The badge at the right end of the title line, the title before it
    auto titleLine = takeLine (inner, 20.0f * s);
    const auto badgeFont = bodyFont (8.5f, true);
    const auto badgeWord = ::translate ("GUARANTEE");
    // The width is measured on the translated word in the font fontForText picks for it. The 18 px
    // cover the 4 px inset on both sides and some air, and the 45 percent cap leaves room for the
    // title when a translation is long.
    const float badgeWidth = juce::jmin (fontForText (badgeFont, badgeWord).getStringWidthFloat (badgeWord) + 18.0f,
                                         0.45f * inner.getWidth());
    const auto badge = juce::Rectangle<float> (titleLine.getRight() - badgeWidth, titleLine.getCentreY() - 8.0f * s,
                                               badgeWidth, 16.0f * s);
    g.setColour (c.withAlpha (0.18f * p));
    g.fillRoundedRectangle (badge, 8.0f * s);
    text (g, "GUARANTEE", badge.reduced (4.0f, 1.0f), badgeFont, withAlphaTimes (c, p), juce::Justification::centred);
    // The title waits until the eased progress passes 0.5. The curve is fast at the start, so that
    // is about a fifth of the item's own time.
    if (p > 0.5f)
        text (g, title, titleLine.withWidth (juce::jmax (0.0f, titleLine.getWidth() - badgeWidth - 8.0f)), displayFont (11.0f),
              withAlphaTimes (c, p), juce::Justification::centredLeft);

    text (g, subtitle, takeLine (inner, 16.0f * s), bodyFont (9.0f, true), secondaryText (p), juce::Justification::centredLeft);
    gap (inner, 4.0f * s);
    text (g, juce::String (m) + " / " + juce::String (H) + " ROLLS", takeLine (inner, 28.0f * s), bodyFont (17.0f, true),
          juce::Colours::white.withAlpha (p), juce::Justification::centredLeft);

    // Progress bar with its ticks
    gap (inner, 6.0f * s);
    const auto bar = takeLine (inner, 10.0f * s);
    if (! bar.isEmpty())
    {
        const float fraction = (float) m / (float) H * p;
        const auto from = juce::Colour::fromFloatRGBA (c.getFloatRed() * 0.8f, c.getFloatGreen() * 0.8f, c.getFloatBlue() * 0.8f, c.getFloatAlpha());
        const auto to = c.brighter (left > 1 ? 0.15f : 0.55f);
        // Any progress above 0 gets at least a round cap as wide as the bar is high, while a
        // counter of 0 leaves the track empty. p is already part of fraction, so the fill grows as
        // the card appears.
        const float length = fraction > 0.0f ? juce::jmax (bar.getWidth() * fraction, bar.getHeight()) : 0.0f;
        paintBar (g, bar, length, juce::ColourGradient (from, bar.getX(), 0.0f, to, bar.getRight(), 0.0f, false), p);

        // One tick per roll for limits up to 20, one per ten rolls for larger multiples of 10,
        // none otherwise: a limit of 10 gets 9 ticks, 50 gets 4 and 25 gets none. The ticks are
        // painted over the fill, so they cut it into segments.
        const int step = H <= 20 ? 1 : (H % 10 == 0 ? 10 : 0);
        if (step > 0)
        {
            g.setColour (juce::Colour (0xff0f1320u).withAlpha (p));
            for (int i = step; i < H; i += step)
                g.fillRect (bar.getX() + (float) i * bar.getWidth() / (float) H - 1.0f, bar.getY(), 2.0f, bar.getHeight());
        }
    }

    // Status
    gap (inner, 8.0f * s);
    const auto status = takeLine (inner, 18.0f * s);
    if (left > 1)
        text (g, guaranteeStatusText (left), status, bodyFont (10.0f, true), juce::Colours::white.withAlpha (0.72f * p),
              juce::Justification::centredLeft);
    else
        text (g, guaranteeStatusText (left), status, bodyFont (10.5f, true), withAlphaTimes (c.brighter (0.3f), p),
              juce::Justification::centredLeft);
}

void paintCollectionCard (juce::Graphics& g, juce::Rectangle<float> box, const OddsStats& stats, bool selected, float p, float s)
{
    juce::Array<juce::Colour> colours;
    int anyCreatureWeight = 0;
    // Walks the rows from the bottom up, so the colour of the last creature row comes first and
    // becomes the card colour. Three colours are collected at most, but the weight of every
    // creature row goes into the sum; negative weights count as 0.
    for (int i = (int) stats.rows.size() - 1; i >= 0; --i)
        if (stats.rows[(size_t) i].creature)
        {
            if (colours.size() < 3)
                colours.add (stats.rows[(size_t) i].colour);
            anyCreatureWeight += juce::jmax (0, stats.rows[(size_t) i].weight);
        }
    const auto cardColour = colours.isEmpty() ? juce::Colour (0xff35d39au) : colours.getFirst();

    const int H = juce::jmax (stats.creaturesTotal, 1);
    const int m = juce::jlimit (0, H, stats.creaturesFound);
    paintOddsCardFrame (g, box, cardColour, selected, m >= H, p);

    auto inner = box.reduced (14.0f, 12.0f * s);
    if (inner.isEmpty())
        return;

    const auto titleLine = takeLine (inner, 20.0f * s);
    if (p > 0.5f)
        text (g, "COLLECTION", titleLine, displayFont (11.0f), withAlphaTimes (cardColour, p), juce::Justification::centredLeft);
    gap (inner, 4.0f * s);
    text (g, juce::String (m) + " / " + juce::String (H) + " CREATURES FOUND", takeLine (inner, 24.0f * s),
          bodyFont (14.5f, true), juce::Colours::white.withAlpha (p), juce::Justification::centredLeft);

    gap (inner, 6.0f * s);
    const auto bar = takeLine (inner, 10.0f * s);
    if (! bar.isEmpty())
    {
        const auto first = colours.isEmpty() ? cardColour : colours.getFirst();
        const auto last = colours.isEmpty() ? cardColour : colours.getLast();
        // Two colours blend directly from end to end; a third needs its own stop in the middle,
        // since the constructor sets only the two ends.
        juce::ColourGradient fill (first, bar.getX(), 0.0f, last, bar.getRight(), 0.0f, false);
        if (colours.size() == 3)
            fill.addColour (0.5, colours[1]);
        paintBar (g, bar, juce::jmax (bar.getWidth() * (float) m / (float) H * p, bar.getHeight()), fill, p);
    }

    gap (inner, 8.0f * s);
    text (g, "ANY CREATURE: " + formatBasisPoints (anyCreatureWeight) + " PER ROLL", takeLine (inner, 18.0f * s),
          bodyFont (10.0f, true), secondaryText (p), juce::Justification::centredLeft);
}

void paintRulesCard (juce::Graphics& g, juce::Rectangle<float> box, bool selected, float p, float s, juce::Colour a)
{
    g.setColour (juce::Colour (0xff05080fu).withAlpha (p));
    g.fillRoundedRectangle (box, 12.0f);
    if (selected)
    {
        g.setColour (juce::Colours::white.withAlpha (p));
        g.drawRoundedRectangle (box.reduced (1.0f), 12.0f, 2.0f);
    }
    else
    {
        g.setColour (a.withAlpha ((LookState::highContrast ? 0.8f : 0.4f) * p));
        g.drawRoundedRectangle (box.reduced (0.5f), 12.0f, 1.0f);
    }

    auto inner = box.reduced (14.0f, 12.0f * s);
    if (inner.isEmpty())
        return;

    const auto titleLine = takeLine (inner, 20.0f * s);
    if (p > 0.5f)
        text (g, "HOW THE ODDS WORK", titleLine, displayFont (10.0f), withAlphaTimes (a.brighter (0.4f), p),
              juce::Justification::centredLeft);
    gap (inner, 4.0f * s);

    // Has to be the width rulesCardHeight measures with. Other line counts would make the
    // paragraphs overrun the card or leave a hole at its end.
    const auto counts = rulesLineCounts (box.getWidth() - 42.0f);
    const float lineHeight = rulesLineHeight();
    const auto& paragraphs = oddsRulesParagraphs();
    const auto font = rulesFont();
    // counts holds six entries, so the paragraph list cannot grow without that array growing too.
    // The loop stops early when the card has no room left.
    for (int i = 0; i < paragraphs.size() && ! inner.isEmpty(); ++i)
    {
        const int lines = counts[(size_t) i];
        const auto paragraph = takeLine (inner, (float) lines * lineHeight);
        gap (inner, 4.0f * s);
        // The last paragraph is set apart by a brighter accent colour, so the order of the list
        // matters.
        const bool last = i == paragraphs.size() - 1;
        const auto mark = last ? a.brighter (0.5f) : a;

        g.setColour (mark.withAlpha (0.85f * p));
        g.fillEllipse (paragraph.getX() + 1.0f, paragraph.getY() + 0.5f * lineHeight - 2.5f, 5.0f, 5.0f);

        const auto translated = ::translate (paragraphs[i]);
        // The same font choice as in countWrappedLines, so the line count passed below belongs to
        // the glyphs drawn. The 0.9 squeeze limit likewise matches the tolerance used there.
        g.setFont (fontForText (font, translated));
        g.setColour (last ? mark.withAlpha (p) : juce::Colours::white.withAlpha (0.8f * p));
        g.drawFittedText (translated, paragraph.withTrimmedLeft (14.0f).getSmallestIntegerContainer(),
                          juce::Justification::topLeft, lines, 0.9f);
    }
}

void paintOddsPage (juce::Graphics& g, juce::Rectangle<float> box, const OddsStats& stats, float appear, float scrollRequest,
                    int selected, juce::Colour accent)
{
    // The negated comparison also turns away a NaN appear time, which appear <= 0.001f would let
    // through.
    if (box.getWidth() < 40.0f || box.getHeight() < 40.0f || ! (appear > 0.001f))
        return;
    const float t = juce::jmin (appear, 1.0f);

    juce::Graphics::ScopedSaveState state (g);
    const auto layout = oddsLayout (box.getWidth(), stats);
    const float s = layout.scale;
    const float footer = 26.0f * s;
    const float visibleHeight = juce::jmax (0.0f, box.getHeight() - footer);
    // The content height that does not fit above the footer. The result is 0 when everything fits,
    // which pins the scroll to the top and hides the scrollbar.
    const float range = juce::jmax (layout.totalHeight - visibleHeight, 0.0f);
    const float target = std::isfinite (scrollRequest) ? juce::jlimit (0.0f, range, scrollRequest) : 0.0f;

    // Once the page has appeared, scrolling clicks a detent every 36 px it travels.
    static float detentMarker = 0.0f;
    // During the appearance the marker is set straight to the target, so a page opened at some
    // scroll starts without a distance to catch up on. The content itself is placed at the target,
    // not at the marker.
    if (t < 1.0f)
        detentMarker = target;
    else
        followWithDetents (detentMarker, target, 36.0f);
    const float scroll = target;

    const int n = oddsItemCount (layout);
    const auto visible = box.withHeight (visibleHeight);
    // The reverse of the mapping in oddsItemAt. With the box at y = 50 and a scroll of 30, a row
    // at content y 98 is painted at 118.
    const auto origin = box.getPosition() - juce::Point<float> (0.0f, scroll);
    auto onPage = [&origin] (juce::Rectangle<float> r) { return r + origin; };

    {
        juce::Graphics::ScopedSaveState clip (g);
        // Keeps scrolled content off the footer strip. The clip has to end before the footer hint
        // is drawn, or the hint would be cut away.
        g.reduceClipRegion (visible.getSmallestIntegerContainer());

        // Title
        const float p0 = appearProgress (t, 0, n);
        // The title drops in from 8 px above its place; the column headers share its opacity but
        // do not move.
        const auto title = onPage (layout.titleBox).translated (0.0f, -(1.0f - p0) * 8.0f);
        if (title.intersects (visible))
        {
            const auto left = title.withWidth (title.getWidth() * 0.7f);
            text (g, "DROP RATES  -  ODDS PER ROLL", left, bodyFont (12.0f, true), withAlphaTimes (accent.brighter (0.35f), p0),
                  juce::Justification::centredLeft);
            // Summed from the rows instead of being assumed. formatBasisPoints clamps, so a sum
            // above 10,000 still reads 100.00%.
            int total = 0;
            for (const auto& row : stats.rows)
                total += juce::jmax (0, row.weight);
            const auto right = title.withTrimmedLeft (title.getWidth() * 0.7f).withTrimmedRight (12.0f);
            text (g, "TOTAL " + formatBasisPoints (total), right, bodyFont (10.0f, true), secondaryText (p0),
                  juce::Justification::centredRight);

            juce::ColourGradient underline (accent.withAlpha (0.55f * p0), title.getX(), 0.0f, accent.withAlpha (0.0f),
                                            title.getRight(), 0.0f, false);
            g.setGradientFill (underline);
            g.fillRect (title.getX(), title.getBottom() - 3.0f, title.getWidth(), 1.0f);
        }

        // Column headers
        const auto header = onPage (layout.headerBox);
        if (header.intersects (visible))
        {
            // The columns come from a box as wide and as far left as the rows, so the headings
            // line up with the cells below. Its height affects only vertical positions, which
            // atHeader replaces.
            const auto columns = oddsRowColumns ({ header.getX(), header.getY(), layout.tableWidth, layout.rowHeight }, s);
            auto atHeader = [&header] (juce::Rectangle<float> column)
            { return juce::Rectangle<float> (column.getX(), header.getY(), column.getWidth(), header.getHeight()); };
            const auto font = bodyFont (9.0f, true);
            const auto colour = secondaryText (p0);
            text (g, "RARITY", atHeader (columns.name), font, colour, juce::Justification::centredLeft);
            // With a bar the heading may spread 60 px to the left over it. Without one the name
            // column is next to the box, so the heading stays inside.
            if (columns.showsBar)
                text (g, "PER ROLL", atHeader (columns.percentBox.withLeft (columns.percentBox.getX() - 60.0f)), font, colour,
                      juce::Justification::centredRight);
            else
                text (g, "PER ROLL", atHeader (columns.percentBox), font, colour, juce::Justification::centred);
            text (g, "ODDS", atHeader (columns.odds), font, colour, juce::Justification::centred);
            text (g, "YOURS", atHeader (columns.yours), font, colour, juce::Justification::centredRight);
        }

        // Rows
        int largest = 1;
        // Includes rows scrolled out of view, so bar lengths do not change while scrolling.
        // Starting at 1 keeps the division in paintOddsRow valid when all weights are 0.
        for (const auto& row : stats.rows)
            largest = juce::jmax (largest, row.weight);
        for (int i = 0; i < layout.rowCount; ++i)
        {
            const float p = appearProgress (t, i + 1, n);
            // Items whose turn has not come are skipped. The others slide in from the right and
            // reach their place at p = 1; oddsItemAt tests against these final places.
            if (p <= 0.0f)
                continue;
            const auto row = onPage (layout.rowBox (i)).translated ((1.0f - p) * 24.0f, 0.0f);
            if (row.intersects (visible))
                paintOddsRow (g, row, stats.rows[(size_t) i], selected == i, p, largest, s, accent);
        }

        // Cards
        const bool creatureLater = creatureGuaranteeWaits (stats);
        for (int j = 0; j < 4; ++j)
        {
            const float p = appearProgress (t, oddsCardItem (layout, j), n);
            if (p <= 0.0f)
                continue;
            const auto card = onPage (layout.cards[(size_t) j]).translated ((1.0f - p) * 32.0f, 0.0f);
            if (! card.intersects (visible))
                continue;
            // Selection numbers follow oddsItemAt, rows first and then the cards. They differ from
            // the appear numbers, where the title takes 0 and cards can share a number with a row.
            const bool isSelected = selected == layout.rowCount + j;
            if (j == 0)
                paintGuaranteeCard (g, card, "NEXT CREATURE", "BEAST, BEAST EPIC OR BEAST LEGENDARY", stats.pityBeast,
                                    stats.pityBeastLimit, juce::Colour (0xff35d39au), isSelected, p, s, creatureLater);
            else if (j == 1)
                paintGuaranteeCard (g, card, "LEGENDARY OR BETTER", "LEGENDARY, DARK MATTER OR BEAST LEGENDARY", stats.pityTop,
                                    stats.pityTopLimit, juce::Colour (0xffffd24au), isSelected, p, s, false);
            else if (j == 2)
                paintCollectionCard (g, card, stats, isSelected, p, s);
            else
                paintRulesCard (g, card, isSelected, p, s, accent);
        }
    }

    // The same cubic ease as in appearProgress, but over the whole appear time without a stagger:
    // t = 0.5 gives 0.875.
    const float e = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);

    // Scrollbar
    if (range > 1.0f)
    {
        const float trackHeight = juce::jmax (visibleHeight - 8.0f, 8.0f);
        const juce::Rectangle<float> track (box.getRight() - 4.0f, box.getY() + 4.0f, 3.0f, trackHeight);
        g.setColour (juce::Colours::white.withAlpha (0.06f * e));
        g.fillRoundedRectangle (track, 1.5f);
        // The thumb takes the visible share of the track, but at least 24 px. With 400 px visible
        // of 800, the track is 392 and the thumb 196; a scroll of 200 in a range of 400 puts it 98
        // px down. The range check above also keeps the division by range valid.
        const float thumb = juce::jmin (trackHeight, juce::jmax (trackHeight * visibleHeight / layout.totalHeight, 24.0f));
        const float y = track.getY() + (trackHeight - thumb) * (scroll / range);
        g.setColour (accent.withAlpha (0.75f * e));
        g.fillRoundedRectangle (track.withY (y).withHeight (thumb), 1.5f);
    }

    // Footer hint
    g.setFont (bodyFont (10.5f, true));
    drawHintLine (g, stats.padMode ? "D-PAD scroll  -  Y roll  -  B back" : "scroll for more  -  ROLL NEW up top  -  ESC back",
                  box.withTop (box.getBottom() - footer), juce::Justification::centred, secondaryText (e));
}
