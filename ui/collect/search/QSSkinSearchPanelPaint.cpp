/*
 * Draws the skin search panel: a dimmed backdrop, a box that grows in as the panel opens, the
 * filter chips, the tag cloud, one page of results and the page bar. paint takes a single engine
 * snapshot, from which the result cells, the searching state, the messages and the tags line all
 * follow. The tag cloud and the result cells go through a LayerCache each, under a key mixed from
 * what they show, while parts that move with the clock are drawn directly. Painting also writes
 * state: chipBounds, the scroll detents and, through cachedPicture, the picture queue.
 */
#include "ui/collect/search/QSSkinSearchPanel.h"

#include "skins/model/SkinNames.h"
#include "ui/collect/search/BlockedSearchWords.h"
#include "ui/collect/search/SkinTags.h"
#include "ui/i18n/Translate.h"
#include "ui/look/DrawingHelpers.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/HintLines.h"
#include "ui/look/ThemeTables.h"

#include <cmath>

namespace
{
juce::Colour white (float alpha) { return juce::Colours::white.withAlpha (alpha); }

/** A text that is already in the UI language, fitted on one line like drawFitTextPlain but not translated again. */
void drawTranslatedFit (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box,
                        juce::Justification justification)
{
    const auto area = roundBoxToEven (box);
    if (text.isEmpty() || area.isEmpty())
        return;
    // The font is changed below, so the caller's font is kept and put back at the end; callers can
    // go on drawing without setting it again.
    const auto callerFont = g.getCurrentFont();
    auto font = fontForText (callerFont, text);
    // The height is capped before the text is measured, because the width used below depends on
    // it.
    if (font.getHeight() > (float) area.getHeight())
        font.setHeight ((float) area.getHeight());
    const auto width = font.getStringWidthFloat (text);
    // drawFittedText may squeeze the text to 0.7 of its width, so the font shrinks only when even
    // that is too wide. For a 10 high font, a text 200 wide and a box 70 wide, 0.7 * 200 = 140 is
    // too much and the height becomes 10 * 70 / 140 = 5. The height stops at 4, below which the
    // text is cut instead.
    if (0.7f * width > (float) area.getWidth() && width > 0.0f)
        font.setHeight (juce::jmax (4.0f, font.getHeight() * (float) area.getWidth() / (0.7f * width)));
    g.setFont (font);
    g.drawFittedText (text, area, justification, 1, 0.7f);
    g.setFont (callerFont);
}
} // namespace

void QSSkinSearchPanel::paintPageArrow (juce::Graphics& g, juce::Rectangle<float> box, bool pointsLeft, bool enabled)
{
    // A disabled arrow never lights up. The position is read at paint time, so the hover look
    // changes only when something repaints the panel.
    const bool hover = enabled && isMouseOver (true) && box.contains (getMouseXYRelative().toFloat());
    g.setColour (white (hover ? 0.22f : (enabled ? 0.1f : 0.03f)));
    g.fillRoundedRectangle (box, 8.0f);

    const auto cx = box.getCentreX(), cy = box.getCentreY();
    juce::Path arrow;
    if (pointsLeft)
        arrow.addTriangle (cx + 5.0f, cy - 7.0f, cx + 5.0f, cy + 7.0f, cx - 6.0f, cy);
    else
        arrow.addTriangle (cx - 5.0f, cy - 7.0f, cx - 5.0f, cy + 7.0f, cx + 6.0f, cy);
    g.setColour (white (enabled ? 0.9f : 0.2f));
    g.fillPath (arrow);
}

void QSSkinSearchPanel::paint (juce::Graphics& g)
{
    const juce::Colour accent (accentColour);
    // Both scroll positions are summed into one value, so scrolling either area moves the same
    // detents.
    followWithDetents (detentShown, resultsScroll + tagScroll, 36.0f);

    // The opening takes a quarter of a second and slows towards its end. At clock 0.125, t is 0.5
    // and ease is 1 - 0.125 = 0.875, which makes the box scale 0.94 + 0.0525 = 0.9925. From 0.25
    // on, ease stays at 1.
    const auto t = 1.0f - juce::jmin (clock * 4.0f, 1.0f);
    const auto ease = 1.0f - t * t * t;

    g.fillAll (juce::Colours::black.withAlpha (0.6f * ease));

    const auto layoutBox = panelBox();
    const auto scale = 0.94f + 0.06f * ease;
    const auto box = layoutBox.withSizeKeepingCentre (layoutBox.getWidth() * scale, layoutBox.getHeight() * scale);
    g.setColour (juce::Colour (0xf2080a12u));
    g.fillRoundedRectangle (box, 16.0f);
    g.setColour (accent.withAlpha (0.6f));
    g.drawRoundedRectangle (box.withSizeKeepingCentre (juce::jmax (box.getWidth() - 1.0f, 0.0f),
                                                       juce::jmax (box.getHeight() - 1.0f, 0.0f)),
                            16.0f, 1.4f);

    // Title, hint, legend, filters, chips and tags line follow the painted box; everything else the layout.
    const auto in = innerOf (box);
    // Two inner areas are kept because the tag cloud, the result cells and the page bar sit at
    // their final places from the first frame, while the texts around them grow with the box. Once
    // ease reaches 1 both areas are the same.
    const auto layout = innerOf (layoutBox);

    g.setFont (displayFont (16.0f));
    g.setColour (accent.brighter (0.4f));
    drawFitText (g, "SKIN SEARCH", juce::Rectangle<float> (in.x, in.y, in.width, 30.0f), juce::Justification::centredLeft);

    const auto hint = blockedSearchHint (textField.getText());
    if (hint.isNotEmpty())
    {
        g.setFont (bodyFont (10.5f, true));
        g.setColour (juce::Colour (0xffffb347u));
        drawTranslatedFit (g, hint, { in.x, in.y + 78.0f, in.width, 18.0f }, juce::Justification::centredLeft);
    }

    g.setFont (bodyFont (10.5f, true));
    drawHintLine (g, "D-PAD MOVE   A ADD / APPLY   B REMOVE   Y CLEAR ALL   L1 / R1 CHIPS <> RESULTS   ESC CLOSE",
                  { in.x + 220.0f, in.y, juce::jmax (in.width - 220.0f, 0.0f), 30.0f },
                  juce::Justification::centredRight, white (0.55f));

    g.setFont (bodyFont (10.0f, true));
    g.setColour (white (0.5f));
    drawFitText (g, chips.isEmpty() ? "NO FILTERS - EVERY SKIN" : "FILTERS:",
                 juce::Rectangle<float> (in.x, in.y + 80.0f, 130.0f, 28.0f), juce::Justification::centredLeft);

    {
        const auto& words = tagDictionary().words;
        const auto chipFont = bodyFont (10.0f, true);
        float x = in.x + 80.0f;
        const float y = in.y + 82.0f;
        for (int i = 0; i < chips.size(); ++i)
        {
            // A chip number outside the dictionary gives an empty label but still a chip, so that
            // the entries of chipBounds keep the same index as those of chips.
            const auto label = juce::isPositiveAndBelow (chips[i], words.size()) ? words[chips[i]].toUpperCase()
                                                                                  : juce::String();
            const auto shown = ::translate (label);
            // The shown text is measured after translation, since its length differs by language.
            // Of the 34 extra pixels, 20 are side margins and 14 are left for the "  x" at the
            // end.
            const auto width = fontForText (chipFont, shown).getStringWidthFloat (shown) + 34.0f;
            const juce::Rectangle<float> chip (x, y, width, 24.0f);
            g.setColour (accent.withAlpha (0.35f));
            g.fillRoundedRectangle (chip, 12.0f);
            g.setColour (accent.brighter (0.3f));
            g.drawRoundedRectangle (chip, 12.0f, 1.0f);
            g.setFont (chipFont);
            g.setColour (juce::Colours::white);
            drawTranslatedFit (g, shown + "  x", { x + 10.0f, y, juce::jmax (width - 20.0f, 0.0f), 24.0f },
                               juce::Justification::centred);
            // The list is never shortened here: after a chip is removed, the entries from
            // chips.size() on still hold old rectangles. An index into it counts only while it is
            // below chips.size().
            if ((int) chipBounds.size() <= i)
                chipBounds.resize ((size_t) i + 1);
            chipBounds[(size_t) i] = chip;
            x += width + 6.0f;
        }
    }

    const auto cloud = tagCloudArea();
    {
        // The key has to cover whatever paintTagCloud reads, or a stale picture stays on screen.
        // The scroll counts in steps of 1/64 pixel, so 1.5 becomes 96, and the cursor counts only
        // while the cloud has the focus, since it is not drawn otherwise.
        auto key = mixKey (mixKey (mixKey (textLookKey(), layoutCount), juce::roundToInt (tagScroll * 64.0f)),
                           focus == 0 ? tagCursor : -1);
        for (auto chip : chips)
            key = mixKey (key, chip);
        cloudLayer.draw (g, cloud, mixKey (key, chips.size()), g.getInternalContext().getPhysicalPixelScaleFactor(),
                         [this, cloud] (juce::Graphics& lg) { paintTagCloud (lg, cloud); });
    }

    // Taken once, so that the counts, cells and messages below agree with each other even if the
    // search finds more during this paint.
    const auto snapshot = engine.getSnapshot();
    const auto n = (int) snapshot.results.size();
    const auto s = page * resultsPerPage;
    // The page shows results s up to but not including m. On a page past the end m is below s, for
    // example s = 36 and m = 30, and the loops from s to m simply do not run.
    const auto m = juce::jmin (s + resultsPerPage, n);
    // Searching is shown only while this page still has empty places; a full page counts as ready
    // although the engine may go on.
    const bool searching = ! snapshot.done && ! snapshot.waitingForMore && n < s + resultsPerPage;
    const auto results = resultsArea();

    {
        const juce::Rectangle<float> header (in.x, layout.y + 376.0f, in.width, 28.0f);
        g.setFont (bodyFont (12.0f, true));
        g.setColour (juce::Colours::white);
        drawFitText (g, "RESULTS  -  PAGE " + juce::String (page + 1), header, juce::Justification::centredLeft);
        if (searching)
        {
            // Cycles through one to three dots, three steps a second: at clock 1.5 the floor of
            // 4.5 is 4, 4 % 3 is 1, and two dots are drawn.
            const auto dots = (int) std::floor (clock * 3.0f) % 3 + 1;
            g.setColour (accent.brighter (0.4f));
            // The word is translated alone and the dots are added afterwards, so that the lookup
            // sees the same text whatever the number of dots.
            drawTranslatedFit (g, ::translate ("SEARCHING") + juce::String::repeatedString (".", dots), header,
                               juce::Justification::centredRight);
        }
    }

    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (results.getSmallestIntegerContainer());

        auto key = mixKey (mixKey (mixKey (mixKey (textLookKey(), page), pictureCount), focus == 1 ? resultCursor : -1),
                           m - s);
        // The finish and value of each shown result are mixed in, because a new search can give
        // the same page and count with other skins.
        for (int i = s; i < m; ++i)
            key = mixKey (mixKey (key, snapshot.results[(size_t) i].finish), snapshot.results[(size_t) i].value);
        key = mixKey (mixKey (key, juce::roundToInt (results.getWidth())), juce::roundToInt (results.getHeight()));
        // The lambda holds the snapshot by reference, so it may run only during this call and must
        // not be stored.
        cellsLayer.draw (g, results, key, g.getInternalContext().getPhysicalPixelScaleFactor(),
                         [this, &snapshot, s, m] (juce::Graphics& lg) { paintResultCells (lg, snapshot, s, m); });
        // Pictures still missing are asked for on every paint, also while the cells come from their picture.
        for (int i = s; i < m; ++i)
            cachedPicture (snapshot.results[(size_t) i].finish, snapshot.results[(size_t) i].value);

        // The empty places pulse with the clock and are therefore drawn outside the cached layer,
        // which would otherwise be redrawn on every tick. Their alpha swings between 0 and 0.06,
        // and adding i to the phase makes the pulse run from cell to cell.
        if (searching)
            for (int i = m; i <= s + resultsPerPage - 1; ++i)
            {
                const auto cell = resultCellBounds (i);
                if (cell.isEmpty() || ! cell.intersects (results))
                    continue;
                g.setColour (white (juce::jlimit (0.0f, 1.0f, 0.03f + 0.03f * std::sin (clock * 5.0f + (float) i))));
                g.fillRoundedRectangle (cell, 10.0f);
            }

        g.setFont (bodyFont (13.0f, true));
        g.setColour (white (0.6f));
        // No result at all and a page past the last result are different cases; the first is
        // tested first because s >= n holds for it too.
        if (snapshot.done && n == 0)
            drawFitText (g, "NOTHING HAS ALL OF THOSE - TAKE A FILTER OFF (B)", results, juce::Justification::centred);
        else if (snapshot.done && s >= n)
            drawFitText (g, "THAT'S EVERY ONE - GO BACK A PAGE (L2)", results, juce::Justification::centred);
    }

    {
        const auto bar = pageBarArea();
        paintPageArrow (g, leftArrowBounds(), true, page > 0);
        // The right arrow goes dim only when the search is done and this page reaches the last
        // result, such as page 1 with 36 results (18 + 18 >= 36). Before that more may come, so
        // paging stays open.
        paintPageArrow (g, rightArrowBounds(), false, ! (snapshot.done && s + resultsPerPage >= n));
        g.setFont (bodyFont (12.0f, true));
        g.setColour (juce::Colours::white);
        drawFitText (g, "PAGE " + juce::String (page + 1), bar.withSizeKeepingCentre (160.0f, bar.getHeight()),
                     juce::Justification::centred);
        g.setFont (bodyFont (10.5f, true));
        const auto hintX = bar.getCentreX() + 140.0f;
        // The cast selects JUCE's byte version of withAlpha, where 0xcc means 204 of 255, or 0.8;
        // the float version takes 0 to 1.
        drawHintLine (g, "L2 / R2 PAGES", { hintX, bar.getY(), juce::jmax (bar.getRight() - hintX, 0.0f), bar.getHeight() },
                      juce::Justification::centredRight, juce::Colours::white.withAlpha ((juce::uint8) 0xcc));
    }

    // The cursor is an absolute index and can point past the results found so far, so it is
    // checked before use.
    if (focus == 1 && juce::isPositiveAndBelow (resultCursor, n))
    {
        const auto result = snapshot.results[(size_t) resultCursor];
        // The words are collected as text here, which the last argument asks for. The accent
        // colour affects the tags only for finishes other than 18.
        const auto tags = buildSkinTags (result.finish, result.value, accent, true);
        g.setFont (bodyFont (9.0f, true));
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xb2));
        drawFitText (g, ("TAGS: " + tags.words.joinIntoString ("  -  ")).toUpperCase(),
                     juce::Rectangle<float> (in.x, in.y + in.height - 20.0f, in.width, 18.0f),
                     juce::Justification::centredLeft);
    }
}

void QSSkinSearchPanel::paintTagCloud (juce::Graphics& g, juce::Rectangle<float> cloud)
{
    const juce::Colour accent (accentColour);
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (cloud.getSmallestIntegerContainer());
    g.setFont (bodyFont (9.5f, true));
    const auto& dictionary = tagDictionary();
    for (int i = 0; i < (int) tagItems.size(); ++i)
    {
        const auto& item = tagItems[(size_t) i];
        // Items are stored relative to the unscrolled cloud. With the cloud at y 100, a scroll of
        // 250 and an item at 300, the item is drawn at 150.
        const juce::Rectangle<float> r (cloud.getX() + item.x, cloud.getY() - tagScroll + item.y, item.width,
                                        item.height);
        if (r.isEmpty() || ! r.intersects (cloud))
            continue;

        // A header's index is a category number, not a word number, so it has to leave the loop
        // before the chip test and the dictionary lookup.
        if (item.isHeader)
        {
            g.setColour (accent.brighter (0.2f).withAlpha (0.8f));
            drawFitText (g, categoryName (item.index), r, juce::Justification::centredLeft);
            continue;
        }

        const bool selected = chips.contains (item.index);
        // tagCursor counts positions in tagItems, headers included, while chips hold word numbers;
        // hence i here and item.index above.
        const bool focused = focus == 0 && tagCursor == i;
        const auto radius = item.height / 2.0f;
        g.setColour (selected ? accent.withAlpha (0.45f) : white (0.06f));
        g.fillRoundedRectangle (r, radius);
        if (focused)
            g.setColour (juce::Colours::white);
        else
            g.setColour (selected ? accent.brighter (0.3f) : white (0.15f));
        g.drawRoundedRectangle (r, radius, focused ? 2.0f : 1.0f);
        g.setColour (white (selected || focused ? 1.0f : 0.75f));
        drawFitText (g, dictionary.words[item.index].toUpperCase(),
                     juce::Rectangle<float> (r.getX() + 8.0f, r.getY(), r.getWidth() - 16.0f, r.getHeight()),
                     juce::Justification::centred);
    }
}

void QSSkinSearchPanel::paintResultCells (juce::Graphics& g, const SkinSearchSnapshot& snapshot, int s, int m)
{
    const auto results = resultsArea();
    for (int i = s; i < m; ++i)
    {
        const auto cell = resultCellBounds (i);
        if (cell.isEmpty() || ! cell.intersects (results))
            continue;
        const auto result = snapshot.results[(size_t) i];
        g.setColour (juce::Colour (0xff10141fu));
        g.fillRoundedRectangle (cell, 10.0f);

        // A miss queues the picture and returns a null one, which is drawn as dots until a changed
        // pictureCount gives the layer a new key.
        const auto picture = cachedPicture (result.finish, result.value);
        if (picture.isValid())
        {
            // Leaves 6 pixels around the picture and 18 for the name. A cell of 120 by 140 gives a
            // frame of 108 by 110, ending 6 pixels above the name box.
            const juce::Rectangle<float> frame (cell.getX() + 6.0f, cell.getY() + 6.0f,
                                                juce::jmax (cell.getWidth() - 12.0f, 0.0f),
                                                juce::jmax (juce::jmax (cell.getHeight() - 12.0f, 0.0f) - 18.0f, 0.0f));
            g.drawImageWithin (picture, juce::roundToInt (frame.getX()), juce::roundToInt (frame.getY()),
                               juce::roundToInt (frame.getWidth()), juce::roundToInt (frame.getHeight()),
                               juce::RectanglePlacement::centred);
        }
        else
        {
            g.setFont (bodyFont (13.0f, true));
            g.setColour (white (0.15f));
            g.drawText ("...", cell, juce::Justification::centred, false);
        }

        const auto th = juce::jmin (cell.getHeight(), 18.0f);
        const juce::Rectangle<float> nameBox (cell.getX() + 6.0f, cell.getBottom() - th,
                                              juce::jmax (cell.getWidth() - 12.0f, 0.0f), th);
        g.setFont (bodyFont (8.5f, true));
        g.setColour (white (0.85f));
        // For finish 18 the value is the seed of a rolled skin, and its name comes back already
        // translated, so it must not pass through the translating drawFitText as the fixed finish
        // names do.
        if (result.finish == 18)
            drawTranslatedFit (g, translateSkinName (skinName (result.value)), nameBox, juce::Justification::centred);
        else
            drawFitText (g, shellFinishName (result.finish), nameBox, juce::Justification::centred);

        const bool focused = focus == 1 && resultCursor == i;
        g.setColour (focused ? juce::Colours::white : white (0.12f));
        g.drawRoundedRectangle (cell, 10.0f, focused ? 2.4f : 1.0f);
    }
}
