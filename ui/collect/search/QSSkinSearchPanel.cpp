/*
 * Lets the user pick tag words and browse the skins that match them. The words come from a
 * filterable tag cloud or the text field and become chips; a change to the chips starts a new
 * engine run, whose results are read through snapshots and shown in pages. Pad, mouse and keys
 * lead to the same few methods, with focus 0 for the cloud and 1 for the results. The timer loads
 * small pictures a few at a time, and onApply receives the chosen skin.
 */
#include "ui/collect/search/QSSkinSearchPanel.h"

#include "ui/collect/search/SkinTags.h"
#include "ui/i18n/Translate.h"
#include "ui/look/Fonts.h"

#include <cmath>

namespace
{
// The cloud starts 118 below the inner top, so it ends at 368, which leaves 44 above the results
// at 412.
constexpr float tagCloudVisibleHeight = 250.0f;

// The queue's text form of a skin, such as "18:-5"; loadPictures() splits it at the first colon
// and reads both numbers back, sign included.
juce::String pictureKey (int finish, int value) { return juce::String (finish) + ":" + juce::String (value); }
}

QSSkinSearchPanel::QSSkinSearchPanel (const LookRecord* record) : lookRecord (record)
{
    textField.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff0b0e16u));
    textField.setColour (juce::TextEditor::outlineColourId, juce::Colours::white.withAlpha ((juce::uint8) 0x33));
    textField.setColour (juce::TextEditor::focusedOutlineColourId,
                         juce::Colour (lookRecord != nullptr ? lookRecord->skinColour : accentColour));
    textField.setColour (juce::TextEditor::textColourId, juce::Colours::white);
    textField.setMultiLine (false);
    textField.setReturnKeyStartsNewLine (false);
    textField.addListener (this);
    refreshFieldLook();
    addAndMakeVisible (textField);
    setWantsKeyboardFocus (true);
}

QSSkinSearchPanel::~QSSkinSearchPanel()
{
    textField.removeListener (this);
    pictureQueue.clear();
    pictureCache.clear();
    tagItems.clear();
    chips.clear();
    engine.stopThread (2000);
}

void QSSkinSearchPanel::refreshFieldLook()
{
    // The prompt and the typed text may need the CJK face; the field is re-dressed when it shows and as it changes.
    const auto prompt = ::translate ("type a tag: black, glossy, glow, camo, hot pink...");
    textField.setTextToShowWhenEmpty (prompt, juce::Colours::white.withAlpha ((juce::uint8) 0x59));
    // The font is chosen for the typed text and the prompt together, so one face serves whichever
    // of them shows.
    const auto font = fontForText (bodyFont (14.0f, true), textField.getText() + prompt);
    textField.setFont (font);
    // setFont() only affects text added later, so the text already in the field is changed
    // separately.
    textField.applyFontToAllText (font);
}

void QSSkinSearchPanel::sound (int note)
{
    if (onSound != nullptr && ! quietLayout)
        onSound (note);
}

void QSSkinSearchPanel::layOutQuietly()
{
    // Rebuilding the cloud can move the cursor through moveInTags(), which plays a note; the flag
    // mutes it and is restored on return.
    const juce::ScopedValueSetter<bool> quiet (quietLayout, true);
    rebuildTagCloud();
}

const char* QSSkinSearchPanel::categoryName (int category)
{
    static const char* const names[] = { "COLOR", "ACCENT", "FINISH", "PATTERN", "STYLE", "RARITY", "GLOW" };
    return names[juce::jlimit (0, 6, category)];
}

//==============================================================================
QSSkinSearchPanel::Inner QSSkinSearchPanel::innerOf (juce::Rectangle<float> box) const
{
    return { box.getX() + 22.0f, box.getY() + 22.0f, juce::jmax (box.getWidth() - 44.0f, 0.0f),
             juce::jmax (box.getHeight() - 44.0f, 0.0f) };
}

juce::Rectangle<float> QSSkinSearchPanel::panelBox() const
{
    // A 1920 x 1080 view gives the full 1040 x 860 box at (440, 110); an 800 x 600 view gives 760
    // x 560 at (20, 20). In a tiny view the size stops at zero instead of going negative.
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto bw = juce::jmax (0.0f, juce::jmin (w - 40.0f, 1040.0f));
    const auto bh = juce::jmax (0.0f, juce::jmin (h - 40.0f, 860.0f));
    return { (w - bw) / 2.0f, (h - bh) / 2.0f, bw, bh };
}

juce::Rectangle<float> QSSkinSearchPanel::tagCloudArea() const
{
    const auto in = innerOf (panelBox());
    return { in.x, in.y + 118.0f, in.width, tagCloudVisibleHeight };
}

juce::Rectangle<float> QSSkinSearchPanel::resultsArea() const
{
    const auto in = innerOf (panelBox());
    // The 58 kept free at the bottom hold the page bar. A box 860 high has 816 inside, which
    // leaves 346 for the results.
    const auto gh = juce::jmax (juce::jmax (in.height - 412.0f, 0.0f) - 58.0f, 0.0f);
    return { in.x, in.y + 412.0f, in.width, gh };
}

juce::Rectangle<float> QSSkinSearchPanel::resultCellBounds (int resultIndex) const
{
    const auto in = innerOf (panelBox());
    const auto gh = resultsArea().getHeight();
    // Six columns have five gaps of 10 and three rows have two. In the full-size box a cell is
    // (996 - 50) / 6 = 157.7 wide; its height is the smaller of (346 - 20) / 3 = 108.7 and 157.7 *
    // 0.82 = 129.3, so the rows always fit the area.
    const auto cw = juce::jmax (0.0f, (in.width - 50.0f) / 6.0f);
    const auto ch = juce::jmax (0.0f, juce::jmin ((gh - 20.0f) / 3.0f, cw * 0.82f));
    // Results are numbered across all pages; k is the place on the current page, so index 8 on the
    // first page is row 1, column 2.
    const auto k = juce::jmax (0, resultIndex - page * resultsPerPage);
    const auto column = (float) (k % 6), row = (float) (k / 6);
    return { in.x + column * (cw + 10.0f), in.y + 412.0f + row * (ch + 10.0f), cw, ch };
}

juce::Rectangle<float> QSSkinSearchPanel::pageBarArea() const
{
    const auto results = resultsArea();
    return { results.getX(), results.getBottom() + 4.0f, results.getWidth(), 26.0f };
}

juce::Rectangle<float> QSSkinSearchPanel::leftArrowBounds() const
{
    const auto bar = pageBarArea();
    return { bar.getCentreX() - 110.0f, bar.getY(), 34.0f, bar.getHeight() };
}

juce::Rectangle<float> QSSkinSearchPanel::rightArrowBounds() const
{
    const auto bar = pageBarArea();
    return { bar.getCentreX() + 76.0f, bar.getY(), 34.0f, bar.getHeight() };
}

void QSSkinSearchPanel::resized()
{
    const auto in = innerOf (panelBox());
    textField.setBounds (juce::Rectangle<float> (in.x, in.y + 40.0f, in.width, 32.0f).toNearestInt());
    // The cloud's rows follow the width; the owner resizes the hidden panel with the view, so only a shown one
    // is laid out here (the rest happens when it shows).
    if (isVisible())
        layOutQuietly();
}

void QSSkinSearchPanel::visibilityChanged()
{
    if (! isVisible())
        return;
    refreshFieldLook();
    layOutQuietly();
}

//==============================================================================
void QSSkinSearchPanel::restartSearch()
{
    TagBits query;
    for (auto chip : chips)
        query.set (chip);
    // The engine empties its list and falls back to its first wanted count, so the cursor, page
    // and scroll of the old list are reset with it.
    engine.startSearch (query, juce::Colour (accentColour));
    resultCursor = 0;
    page = 0;
    resultsScroll = 0.0f;
}

void QSSkinSearchPanel::close()
{
    // The search thread and the timer are stopped before the owner is told, so onClose runs with
    // the panel idle and hidden. The chips are kept.
    engine.stopThread (1000);
    stopTimer();
    setVisible (false);
    if (onClose != nullptr)
        onClose();
}

void QSSkinSearchPanel::rebuildTagCloud()
{
    const auto& dictionary = tagDictionary();
    const auto filter = textField.getText().trim();
    // With an empty filter every word is allowed; otherwise only the words matchQueryWord()
    // returns are, and a filter without a match leaves an empty cloud.
    std::vector<bool> allowed ((size_t) dictionary.size(), filter.isEmpty());
    if (filter.isNotEmpty())
        for (auto n : matchQueryWord (filter))
            allowed[(size_t) n] = true;

    tagItems.clear();
    const auto width = innerOf (panelBox()).width;
    const auto font = bodyFont (9.5f, true);
    float y = 0.0f;

    for (int category = 0; category <= 6; ++category)
    {
        bool any = false;
        for (int n = 0; n < dictionary.size() && ! any; ++n)
            any = allowed[(size_t) n] && dictionary.categories[(size_t) n] == category;
        if (! any)
            continue;

        // For a header the index is the category number, not a word number, so code that reads an
        // index as a word must check isHeader first.
        tagItems.push_back ({ category, true, 0.0f, y, width, 16.0f });
        y += 18.0f;
        float x = 0.0f;

        for (int n = 0; n < dictionary.size(); ++n)
        {
            if (! allowed[(size_t) n] || dictionary.categories[(size_t) n] != category)
                continue;
            const auto label = dictionary.words[n].toUpperCase();
            const auto itemWidth = font.getStringWidthFloat (label) + 22.0f;
            // Wraps before an item that would cross the right edge: at width 996, an item 60 wide
            // at x 950 would end at 1010, so it goes to x 0 one row (26) lower.
            if (width < x + itemWidth)
            {
                x = 0.0f;
                y += 26.0f;
            }
            tagItems.push_back ({ n, false, x, y, itemWidth, 22.0f });
            x += itemWidth + 6.0f;
        }
        y += 30.0f;
    }

    tagCloudHeight = y;
    ++layoutCount;
    // The list may have shrunk, so the cursor is pulled back into it before it is used as an
    // index; an empty list gives 0.
    tagCursor = juce::jlimit (0, juce::jmax ((int) tagItems.size() - 1, 0), tagCursor);
    if (! tagItems.empty() && tagItems[(size_t) tagCursor].isHeader)
        moveInTags (1, 0);
    // A short row can lie wholly left of its header's centre, where the move above finds nothing: the cursor
    // would stay on the header and the pad could not reach the words. The header's first word takes it then.
    for (int i = tagCursor; i < (int) tagItems.size() && tagItems[(size_t) tagCursor].isHeader; ++i)
        if (! tagItems[(size_t) i].isHeader)
            tagCursor = i;
    // The lower limit wins when the cloud is shorter than its window. A cloud 400 high can scroll
    // by 150.
    tagScroll = juce::jlimit (0.0f, juce::jmax (tagCloudHeight - tagCloudVisibleHeight, 0.0f), tagScroll);
}

void QSSkinSearchPanel::moveInTags (int dx, int dy)
{
    if (tagItems.empty())
        return;

    const auto& from = tagItems[(size_t) juce::jlimit (0, (int) tagItems.size() - 1, tagCursor)];
    const auto cx = from.x + from.width / 2.0f, cy = from.y + from.height / 2.0f;
    float bestScore = 1.0e9f;
    int best = -1;

    for (int i = 0; i < (int) tagItems.size(); ++i)
    {
        const auto& item = tagItems[(size_t) i];
        if (i == tagCursor || item.isHeader)
            continue;
        const auto ex = item.x + item.width / 2.0f - cx, ey = item.y + item.height / 2.0f - cy;
        // Splits the way between the two centres into a part along the pressed direction and a
        // part sideways to it. Candidates must lie ahead, within a cone that widens with distance.
        const auto along = ex * (float) dx + ey * (float) dy;
        const auto across = std::abs (ex * (float) dy - ey * (float) dx);
        if (! (along > 2.0f && across <= along * 3.0f + 20.0f))
            continue;
        // Sideways distance costs 2.5 times as much. Moving down, a word 26 below and 30 to the
        // right scores 30 * 2.5 + 26 = 101, while one 52 straight below scores 52 and wins.
        const auto score = across * 2.5f + along;
        if (score < bestScore)
        {
            bestScore = score;
            best = i;
        }
    }

    if (best >= 0)
    {
        tagCursor = best;
        sound (84);
        const auto& item = tagItems[(size_t) best];
        // Scrolls just far enough to show the word, with 6 to spare below. Upwards it leaves 22,
        // enough to bring in the header that starts 18 above a category's first row.
        if (item.y + item.height - tagScroll > tagCloudVisibleHeight)
            tagScroll = item.y + item.height - tagCloudVisibleHeight + 6.0f;
        if (item.y - tagScroll < 0.0f)
            tagScroll = juce::jmax (item.y - 22.0f, 0.0f);
    }
    else if (dy > 0)
    {
        // Only a downward move with no word below leaves the cloud; in the other directions the
        // cursor stays where it is.
        focus = 1;
        sound (76);
    }
}

void QSSkinSearchPanel::moveInResults (int dx, int dy)
{
    const auto n = (int) engine.getSnapshot().results.size();
    const auto s = page * resultsPerPage;

    if (n == 0)
    {
        if (dy < 0)
            focus = 0;
        return;
    }

    const auto target = resultCursor + dy * 6 + dx;
    // Taken before a page turn, because turnPage() puts the cursor on the first cell. The second
    // modulo keeps the column in 0..5 even for a cursor before the page start.
    const auto column = ((resultCursor - s) % 6 + 6) % 6;

    if (target < s)
    {
        if (page == 0)
        {
            if (dy < 0)
            {
                focus = 0;
                sound (76);
            }
            return;
        }
        turnPage (-1);
        // Enters the previous page in its third row, two rows of six down: column 4 lands on the
        // page start plus 16, or on the last result if there are fewer.
        resultCursor = juce::jmin (column + page * resultsPerPage + 12, n - 1);
        return;
    }

    if (target >= s + resultsPerPage)
    {
        turnPage (1);
        resultCursor = juce::jmin (column + page * resultsPerPage, juce::jmax (n - 1, 0));
        return;
    }

    // A step below a short last row goes to the last result: with 8 results on the first page,
    // down from 4 aims at 10 and lands on 7. No note sounds if the cursor stays put.
    const auto moved = juce::jmin (target, juce::jmax (s, juce::jmin (n - 1, s + resultsPerPage - 1)));
    if (moved != resultCursor)
    {
        resultCursor = moved;
        sound (84);
    }
}

void QSSkinSearchPanel::turnPage (int delta)
{
    const auto snapshot = engine.getSnapshot();
    const auto n = (int) snapshot.results.size();

    if (delta < 0 && page == 0)
        return;

    // While the engine still runs, a page that has no results yet may be opened, since they can
    // still arrive; once it is done, such a page is refused.
    const auto nextStart = (page + 1) * resultsPerPage;
    // The engine stops for good at its last result, so pages past it are refused even while it still runs.
    if (delta > 0 && ((snapshot.done && nextStart >= n) || nextStart >= QSSkinSearchEngine::maxResults))
    {
        sound (55);
        return;
    }

    page = juce::jmax (page + delta, 0);
    // Asks for enough results to fill this page and the next one, so the search works one page
    // ahead of the reader.
    engine.requestMore (juce::jmin ((page + 2) * resultsPerPage, QSSkinSearchEngine::maxResults));
    resultCursor = page * resultsPerPage;
    focus = 1;
    sound (delta > 0 ? 81 : 77);
    repaint();
}

void QSSkinSearchPanel::toggleTag (int itemIndex)
{
    // A header's index is a category, and taking it for a word would toggle an unrelated tag.
    if (itemIndex < 0 || itemIndex >= (int) tagItems.size() || tagItems[(size_t) itemIndex].isHeader)
        return;

    const auto word = tagItems[(size_t) itemIndex].index;
    if (chips.contains (word))
    {
        chips.removeFirstMatchingValue (word);
        sound (62);
    }
    else
    {
        chips.add (word);
        sound (88);
    }
    restartSearch();
}

void QSSkinSearchPanel::applyResult()
{
    const auto snapshot = engine.getSnapshot();
    if (resultCursor < 0 || resultCursor >= (int) snapshot.results.size())
        return;
    // The run only appends to its list, so within one search an index still names the same skin in
    // this newer snapshot.
    const auto result = snapshot.results[(size_t) resultCursor];
    sound (91);
    if (onApply != nullptr)
        onApply (result.finish, result.value);
}

void QSSkinSearchPanel::removeChipAt (int index)
{
    chips.remove (index);
    restartSearch();
    rebuildTagCloud();
}

//==============================================================================
void QSSkinSearchPanel::handlePadInput (int code)
{
    // Read once, so a direction or confirm acts on the side that had the focus when the code
    // arrived.
    const bool tags = focus == 0;
    switch (code)
    {
        case 0: tags ? moveInTags (0, -1) : moveInResults (0, -1); break;
        case 1: tags ? moveInTags (0, 1) : moveInResults (0, 1); break;
        case 2: tags ? moveInTags (-1, 0) : moveInResults (-1, 0); break;
        case 3: tags ? moveInTags (1, 0) : moveInResults (1, 0); break;
        case 4: tags ? toggleTag (tagCursor) : applyResult(); break;
        case 5:
            // Back removes the newest chip first and closes the panel only when none is left.
            if (chips.isEmpty())
            {
                close();
                break;
            }
            sound (60);
            removeChipAt (chips.size() - 1);
            break;
        case 6:
            if (chips.isEmpty())
                break;
            chips.clear();
            sound (55);
            restartSearch();
            rebuildTagCloud();
            break;
        case 7:
            focus = focus == 0 ? 1 : 0;
            sound (76);
            break;
        case 8: turnPage (-1); break;
        case 9: turnPage (1); break;
        default: break;
    }
    repaint();
}

void QSSkinSearchPanel::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.position;

    if (! panelBox().contains (p))
    {
        close();
        return;
    }

    // The chips and their drawn boxes are separate lists that can differ in length, so the loop
    // stops at the shorter one.
    for (int i = 0; i < juce::jmin (chips.size(), (int) chipBounds.size()); ++i)
        if (chipBounds[(size_t) i].contains (p))
        {
            removeChipAt (i);
            repaint();
            return;
        }

    const auto cloud = tagCloudArea();
    // Checked before the words, because a word scrolled out of the window still has a box that
    // could lie over the field or the results.
    if (cloud.contains (p))
        for (int i = 0; i < (int) tagItems.size(); ++i)
        {
            const auto& item = tagItems[(size_t) i];
            const juce::Rectangle<float> shown (cloud.getX() + item.x, cloud.getY() - tagScroll + item.y, item.width,
                                                item.height);
            if (! item.isHeader && shown.contains (p))
            {
                focus = 0;
                tagCursor = i;
                toggleTag (i);
                repaint();
                return;
            }
        }

    if (leftArrowBounds().contains (p) || rightArrowBounds().contains (p))
    {
        turnPage (leftArrowBounds().contains (p) ? -1 : 1);
        return;
    }

    const auto n = (int) engine.getSnapshot().results.size();
    const auto s = page * resultsPerPage;
    for (int i = s; i < juce::jmin (n, s + resultsPerPage); ++i)
        if (resultCellBounds (i).contains (p))
        {
            focus = 1;
            resultCursor = i;
            // The first click selects the cell; a further click in quick succession applies it.
            if (e.getNumberOfClicks() > 1)
                applyResult();
            repaint();
            return;
        }
}

void QSSkinSearchPanel::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const auto d = wheel.deltaY;
    if (tagCloudArea().contains (e.position))
    {
        tagScroll = juce::jlimit (0.0f, juce::jmax (tagCloudHeight - tagCloudVisibleHeight, 0.0f),
                                  tagScroll - d * 200.0f);
    }
    else
    {
        // Small wheel steps add up until they pass 0.6. Three steps of -0.25 give 0.25, 0.5 and
        // 0.75; the third turns one page and the sum starts again at zero.
        wheelAccumulator -= d;
        if (wheelAccumulator > 0.6f)
        {
            wheelAccumulator = 0.0f;
            turnPage (1);
        }
        else if (wheelAccumulator < -0.6f)
        {
            wheelAccumulator = 0.0f;
            turnPage (-1);
        }
    }
    repaint();
}

bool QSSkinSearchPanel::keyPressed (const juce::KeyPress& key)
{
    // While the user types, keys the field leaves unused end here and do not travel on to the
    // parent components.
    if (textField.hasKeyboardFocus (true))
        return true;

    const auto mods = key.getModifiers();
    if (key.getKeyCode() == juce::KeyPress::escapeKey && ! mods.isShiftDown() && ! mods.isCtrlDown()
        && ! mods.isAltDown())
    {
        close();
        return true;
    }
    return false;
}

void QSSkinSearchPanel::textEditorTextChanged (juce::TextEditor&)
{
    // The filter produces a different item list, so the old cursor and scroll position have no
    // meaning in it.
    tagCursor = 0;
    tagScroll = 0.0f;
    refreshFieldLook();
    rebuildTagCloud();
    repaint();
}

void QSSkinSearchPanel::textEditorReturnKeyPressed (juce::TextEditor&)
{
    // Splits at commas and plus signs but not at spaces, so "hot pink + glossy" gives two pieces
    // and "hot pink" stays whole. Each piece adds its first matching word, and a piece without a
    // match is dropped.
    const auto pieces = juce::StringArray::fromTokens (textField.getText(), ",+", "");
    for (const auto& piece : pieces)
    {
        const auto words = matchQueryWord (piece);
        if (! words.empty())
            chips.addIfNotAlreadyThere (words.front());
    }
    textField.clear();
    // The filter is empty again, so the cloud goes back to showing all words.
    rebuildTagCloud();
    restartSearch();
    sound (88);
    repaint();
}

void QSSkinSearchPanel::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    // With the focus back on the panel, the next Escape reaches keyPressed() and closes it.
    grabKeyboardFocus();
}

//==============================================================================
juce::Image QSSkinSearchPanel::cachedPicture (int finish, int value)
{
    const auto found = pictureCache.find ({ finish, value });
    if (found != pictureCache.end())
        return found->second;
    // A miss returns a null image at once and queues the skin; a later call finds the picture
    // after loadPictures() has fetched it.
    pictureQueue.addIfNotAlreadyThere (pictureKey (finish, value));
    return {};
}

void QSSkinSearchPanel::loadPictures()
{
    // Refilled only when empty and by up to 12 entries, from the current page and the one after
    // it, so few old requests are left to work off after a page turn.
    if (pictureQueue.isEmpty() && onPicture != nullptr)
    {
        const auto snapshot = engine.getSnapshot();
        const auto start = page * resultsPerPage;
        const auto end = juce::jmin (start + 2 * resultsPerPage, (int) snapshot.results.size());
        for (int i = start; i < end && pictureQueue.size() < 12; ++i)
            cachedPicture (snapshot.results[(size_t) i].finish, snapshot.results[(size_t) i].value);
    }

    const auto began = juce::Time::getMillisecondCounterHiRes();
    for (int loaded = 0; loaded < 3; ++loaded)
    {
        // The time is checked before each picture: after two that took 9 and 8 ms the third waits
        // for the next tick. One slow picture can still run past 14 ms.
        if (pictureQueue.isEmpty() || onPicture == nullptr || juce::Time::getMillisecondCounterHiRes() - began >= 14.0)
            break;
        const auto key = pictureQueue[0];
        pictureQueue.remove (0);
        const auto finish = key.upToFirstOccurrenceOf (":", false, false).getIntValue();
        const auto value = key.fromFirstOccurrenceOf (":", false, false).getIntValue();
        auto image = onPicture (finish, value);
        if (image.isValid())
            image = image.rescaled (juce::jmax (image.getWidth() / 3, 1), juce::jmax (image.getHeight() / 3, 1),
                                    juce::Graphics::mediumResamplingQuality);
        // An invalid image is stored too, so a skin that yields no picture is not requested again
        // on each lookup.
        pictureCache[{ finish, value }] = image;
        // Past 400 entries the whole cache is dropped, and pictures still needed are queued again
        // when they are next looked up.
        if (pictureCache.size() > 400)
            pictureCache.clear();
        ++pictureCount;
    }
}

void QSSkinSearchPanel::timerCallback()
{
    clock += 1.0f / 30.0f;
    // Loading comes before the repaint, so pictures fetched in this tick can appear in it.
    loadPictures();
    repaint();
}
