/*
 * Draws an on-screen keyboard and edits one line of text with it, from clicks, a moving key cursor
 * or typed characters. Every edit ends in textChanged, which reports the text through onChange;
 * finish hands it to onDone and then calls onClose, while cancel calls onClose alone. A timer
 * drives the opening slide and fade and the caret's blink. Since the panel moves while it opens,
 * keyArea is recomputed on each tick, resize and paint, and keyAt tests clicks and hover against
 * it with the same keyBounds that paint uses.
 */
#include "input/screens/QSKeyboard.h"

#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/HintLines.h"
#include "ui/look/LookState.h"

#include <cmath>

namespace
{
// Shares of the command row left to right, adding up to 1. The order is that of the cases in
// pressKey and the labels in paint: space, delete, clear, done.
constexpr float commandWidths[4] { 0.4f, 0.2f, 0.2f, 0.2f };
constexpr int longText = 60;      // longer texts show as "..." and their end
constexpr int shownTail = 57;
constexpr float gap = 5.0f;

// Sounds handed to onSound.
constexpr int noteMove = 84, noteTyped = 79, noteRefused = 48, noteDeleted = 60, noteCleared = 55;

juce::Colour first() { return juce::Colour (LookState::themeLight); }
juce::Colour second() { return juce::Colour (LookState::themeDark); }

/** Each colour channel moved towards white: c becomes 255 - (255 - c) x keep, alpha kept. */
juce::Colour lightened (juce::uint32 argb, float keep)
{
    // For example, a channel of 100 with keep 0.714 becomes 255 - 155 x 0.714 = 144.
    const juce::Colour c (argb);
    const auto channel = [keep] (juce::uint8 v) { return (juce::uint8) juce::roundToInt (255.0f - (255.0f - (float) v) * keep); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}

struct Layout
{
    juce::Rectangle<float> panel, title, field, hint, keys;
};

Layout layoutFor (float w, float h, float top)
{
    // The keys get whatever height the title row and the hint line leave. At 620 x 262 with top 4,
    // the title ends at y 48 and the hint starts at 230, so the keys run from 56 to 224, 168 high
    // and 584 wide. The jmax calls keep sizes from going negative in a small component.
    Layout l;
    l.panel = { 4.0f, top, w - 8.0f, h - 8.0f };
    l.title = { 18.0f, top + 10.0f, juce::jmin (w - 36.0f, 84.0f), juce::jmin (h - 28.0f, 34.0f) };
    l.field = { l.title.getRight(), l.title.getY() + 2.0f, juce::jmax (0.0f, w - 18.0f - l.title.getRight()),
                juce::jmax (0.0f, l.title.getHeight() - 4.0f) };
    const auto inner = l.panel.reduced (14.0f, 10.0f);
    l.hint = inner.withTop (inner.getBottom() - 18.0f);
    const float keysTop = l.title.getBottom() + 8.0f;
    l.keys = { 18.0f, keysTop, w - 36.0f, juce::jmax (0.0f, l.hint.getY() - 6.0f - keysTop) };
    return l;
}
} // namespace

QSKeyboard::QSKeyboard()
{
    // The panel is translucent with rounded corners, so what lies behind must be painted first.
    setOpaque (false);
    setWantsKeyboardFocus (true);
    // Setting the size runs resized, so keyArea is filled before the first paint or click.
    setSize (620, 262);
}

const juce::StringArray& QSKeyboard::keyRows()
{
    static const juce::StringArray rows { "1234567890", "QWERTYUIOP", "ASDFGHJKL-", "ZXCVBNM'.&" };
    return rows;
}

int QSKeyboard::rowLength (int row)
{
    // A row that does not exist has length 0, which lets loops and range tests reject it without a
    // check of their own.
    if (row == commandRow)
        return 4;
    return row >= 0 && row < keyRows().size() ? keyRows()[row].length() : 0;
}

//==============================================================================
// Keys and text.

void QSKeyboard::moveCursor (int dx, int dy)
{
    if (dy != 0)
    {
        // Up and down stop at the first and last row. The column is cut to the new row's length:
        // from column 9 down to the command row it becomes 3, and it stays 3 on the way back up.
        cursorRow = juce::jlimit (0, commandRow, cursorRow + dy);
        cursorCol = juce::jlimit (0, rowLength (cursorRow) - 1, cursorCol);
    }
    if (dx != 0)
    {
        const int n = rowLength (cursorRow);
        // Left and right wrap round within the row. Left from column 0 of ten keys gives (-1 + 10)
        // % 10 = 9; the added n is needed because the remainder of -1 is negative.
        cursorCol = ((cursorCol + dx) % n + n) % n;
    }
    sound (noteMove);
    repaint();
}

void QSKeyboard::pressKey (int row, int column)
{
    // This also turns away unknown rows, whose length is 0, so the lookup in keyRows below stays
    // in range.
    if (column < 0 || column >= rowLength (row))
        return;
    if (row < commandRow)
    {
        typeText (juce::String::charToString (keyRows()[row][column]));
        return;
    }
    switch (column)
    {
        case 0: typeText (" "); break;
        case 1: deleteLast (true); break;
        case 2:
            // Clearing an empty text makes no sound and reports no change.
            if (text.isNotEmpty())
            {
                text.clear();
                textChanged();
                sound (noteCleared);
            }
            break;
        default: finish(); break;
    }
}

void QSKeyboard::typeText (const juce::String& typed)
{
    // At maxLength the text stays as it is, and only the refusal sounds. The room is tested before
    // adding, and the callers here pass one character at a time, so the text ends at maxLength at
    // most.
    if (text.length() < maxLength)
    {
        text += typed;
        textChanged();
        sound (noteTyped);
    }
    else
        sound (noteRefused);
}

bool QSKeyboard::deleteLast (bool withSound)
{
    // With nothing to delete there is no onChange call and no sound; the result tells the caller
    // whether a character went.
    if (text.isEmpty())
        return false;
    text = text.dropLastCharacters (1);
    textChanged();
    if (withSound)
        sound (noteDeleted);
    return true;
}

void QSKeyboard::textChanged()
{
    // Restarts the blink in its visible part, so the caret can be seen while typing.
    blinkTime = 0.0f;
    if (onChange)
        onChange (text);
    repaint();
}

void QSKeyboard::finish()
{
    // Copies: the callbacks may open the keyboard again and replace them.
    const auto typed = text;
    if (auto done = onDone)
        done (typed);
    stopTimer();
    if (auto close = onClose)
        close();
}

void QSKeyboard::cancel()
{
    // onDone is not called, but the text is not put back either: edits already reported through
    // onChange stand.
    stopTimer();
    if (auto close = onClose)
        close();
}

void QSKeyboard::sound (int note) const
{
    if (onSound)
        onSound (note);
}

juce::String QSKeyboard::displayText (const juce::String& t)
{
    // The dots and the tail make 60 characters together. A text of 61 loses its first 4 and shows
    // "..." and the last 57; one of 60 is shown whole. Only the display is shortened, not the
    // stored text.
    const int n = t.length();
    return n <= longText ? t : "..." + t.substring (n - shownTail);
}

//==============================================================================
// Layout and hit test.

float QSKeyboard::eased() const
{
    // Fast at first, then slowing: half of the progress gives 1 - 0.5^3 = 0.875.
    const float p = juce::jlimit (0.0f, 1.0f, openProgress);
    return 1.0f - std::pow (1.0f - p, 3.0f);
}

float QSKeyboard::panelTop() const
{
    // The panel rises from y 18 to its resting place at 4 as it opens; at half progress it is at 4
    // + 14 x 0.125 = 5.75.
    return 4.0f + 14.0f * (1.0f - eased());
}

void QSKeyboard::layoutKeys()
{
    keyArea = layoutFor ((float) getWidth(), (float) getHeight(), panelTop()).keys;
}

void QSKeyboard::resized()
{
    layoutKeys();
}

juce::Rectangle<float> QSKeyboard::keyBounds (juce::Rectangle<float> area, int row, int column)
{
    if (column < 0 || column >= rowLength (row))
        return {};
    // Five rows with four gaps between them. In an area 168 high a row is (168 - 20) / 5 = 29.6,
    // and the next one starts 34.6 further down.
    const float rowHeight = (area.getHeight() - 4.0f * gap) / 5.0f;
    const float y = area.getY() + (float) row * (rowHeight + gap);
    if (row < commandRow)
    {
        const float w = (area.getWidth() - 9.0f * gap) / 10.0f;
        return { area.getX() + (float) column * (w + gap), y, w, rowHeight };
    }
    // The three gaps are taken off before the shares apply, so the row ends flush with the letters
    // above. With a width of 584 the total is 569: the first key is 227.6 wide, and the second
    // starts 232.6 from the left edge.
    const float total = area.getWidth() - 3.0f * gap;
    float x = area.getX();
    for (int k = 0; k < column; ++k)
        x += total * commandWidths[k] + gap;
    return { x, y, total * commandWidths[column], rowHeight };
}

juce::Point<int> QSKeyboard::keyAt (juce::Point<float> p) const
{
    // The result carries the row in x and the column in y. A point in a gap between keys matches
    // none and gives -1 for both.
    for (int row = 0; row <= commandRow; ++row)
        for (int column = 0; column < rowLength (row); ++column)
        {
            const auto r = keyBounds (keyArea, row, column);
            // Right and bottom edges belong to the next key or to nothing.
            if (p.x >= r.getX() && p.x < r.getRight() && p.y >= r.getY() && p.y < r.getBottom())
                return { row, column };
        }
    return { -1, -1 };
}

//==============================================================================
// Timer, mouse and keys.

void QSKeyboard::timerCallback()
{
    // Counts on 30 ticks a second: blinkTime is then in seconds, and the opening takes about six
    // ticks, a fifth of a second.
    blinkTime += 1.0f / 30.0f;
    openProgress = juce::jmin (1.0f, openProgress + 1.0f / 6.0f);
    // The keys move with the sliding panel, so clicks during the opening need the new area.
    layoutKeys();
    repaint();
}

void QSKeyboard::setHover (juce::Point<int> key)
{
    // Mouse moves within one key cause no repaint.
    if (key.x == hoverRow && key.y == hoverCol)
        return;
    hoverRow = key.x;
    hoverCol = key.y;
    repaint();
}

void QSKeyboard::mouseMove (const juce::MouseEvent& e)
{
    setHover (keyAt (e.position));
}

void QSKeyboard::mouseExit (const juce::MouseEvent&)
{
    setHover ({ -1, -1 });
}

void QSKeyboard::mouseDown (const juce::MouseEvent& e)
{
    grabKeyboardFocus();
    const auto key = keyAt (e.position);
    if (key.x < 0)
        return;
    // The cursor jumps to the clicked key, so the arrows go on from there. It is set before
    // pressKey because the DONE key runs the owner's callbacks, and nothing here may overwrite
    // what they change.
    cursorRow = key.x;
    cursorCol = key.y;
    repaint();
    pressKey (key.x, key.y);
}

bool QSKeyboard::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    // Shift, Ctrl and Alt turn off the special keys below, but Shift does not hinder typing, which
    // looks at the resulting character.
    const bool plain = ! mods.isShiftDown() && ! mods.isCtrlDown() && ! mods.isAltDown();
    const int code = key.getKeyCode();

    if (plain && code == juce::KeyPress::escapeKey)
    {
        cancel();
        return true;
    }
    if (plain && code == juce::KeyPress::returnKey)
    {
        finish();
        return true;
    }
    if (plain && code == juce::KeyPress::backspaceKey)
    {
        // The result is ignored: Backspace is used up even with an empty text, so it does not
        // reach the components behind.
        deleteLast (false);
        return true;
    }
    // The arrows walk the key cursor, so they never reach the play screen under the keyboard.
    if (plain && (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey
                  || code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey))
    {
        moveCursor (code == juce::KeyPress::leftKey ? -1 : (code == juce::KeyPress::rightKey ? 1 : 0),
                    code == juce::KeyPress::upKey ? -1 : (code == juce::KeyPress::downKey ? 1 : 0));
        return true;
    }
    const auto c = key.getTextCharacter();
    // Printable ASCII only, letters made capital like the keys shown. Characters without a key of
    // their own, such as "!", are accepted too. Anything else returns false and is passed on.
    if (c >= 32 && c <= 126)
    {
        typeText (juce::String::charToString (juce::CharacterFunctions::toUpperCase (c)));
        return true;
    }
    return false;
}

//==============================================================================
// Painting.

void QSKeyboard::paint (juce::Graphics& g)
{
    const float e = eased();
    if (e <= 0.0f)
        return;
    const auto l = layoutFor ((float) getWidth(), (float) getHeight(), panelTop());
    // Stored again so that clicks are tested against what was last drawn.
    keyArea = l.keys;

    // The layer fades the finished panel as one picture; with separate alphas the overlapping
    // shapes would show through each other. The same flag decides on endTransparencyLayer below,
    // as the two calls must pair up.
    const bool layered = e < 1.0f;
    if (layered)
        g.beginTransparencyLayer (e);

    g.setColour (juce::Colour (0xb80b0d14));
    g.fillRoundedRectangle (l.panel, 16.0f);
    g.setColour (juce::Colour (accent).withAlpha ((juce::uint8) 0x8c));
    g.drawRoundedRectangle (l.panel, 16.0f, 1.3f);

    g.setFont (bodyFont (10.0f, true));
    g.setColour (lightened (accent, 0.714f));
    drawFitText (g, title, l.title, juce::Justification::centredLeft);

    // The field with the text (or the placeholder) and the caret.
    g.setColour (second().withAlpha ((juce::uint8) 0x73));
    g.fillRoundedRectangle (l.field, 8.0f);
    g.setColour (first().withAlpha ((juce::uint8) 0x26));
    g.drawRoundedRectangle (l.field, 8.0f, 1.0f);
    {
        const auto textBox = l.field.reduced (12.0f, 0.0f);
        // Only the placeholder is translated; the typed text is shown as it is.
        const auto shown = text.isEmpty() ? ::translate (placeholder) : displayText (text);
        auto font = fontForText (bodyFont (15.0f, true), shown);
        // A wide text is squeezed (down to a half) and then shows its end, where the typing happens.
        float width = font.getStringWidthFloat (shown);
        if (width > textBox.getWidth() && width > 0.0f)
        {
            // In a box 476 wide, a text of 600 is scaled by 0.793 and just fits. One of 1200 stops
            // at a half, about 600 wide, and is then aligned to the right edge so that its
            // beginning is clipped. The width is measured again because the caret and the
            // alignment depend on it.
            const float squeeze = juce::jmax (0.5f, textBox.getWidth() / width);
            font.setHorizontalScale (font.getHorizontalScale() * squeeze);
            width = font.getStringWidthFloat (shown);
        }
        {
            juce::Graphics::ScopedSaveState clip (g);
            g.reduceClipRegion (textBox.toNearestInt());
            g.setFont (font);
            g.setColour (text.isEmpty() ? first().withAlpha ((juce::uint8) 0x4c) : first());
            const float x = width > textBox.getWidth() ? textBox.getRight() - width : textBox.getX();
            // The y given here is the baseline, so half of ascent minus descent is added to centre
            // the line: with 12 and 4 it lies 4 below the middle.
            g.drawSingleLineText (shown, juce::roundToInt (x),
                                  juce::roundToInt (textBox.getCentreY() + (font.getAscent() - font.getDescent()) * 0.5f));
        }
        // Visible for the first 0.55 of every second.
        if (std::fmod (blinkTime, 1.0f) < 0.55f)
        {
            // The placeholder does not count as typed, so the caret stands at the start of an
            // empty field. With a long text it is held inside the right edge.
            const float typedWidth = text.isEmpty() ? 0.0f : juce::jmin (width, textBox.getWidth());
            const float caretX = juce::jmin (textBox.getX() + typedWidth + 2.0f, l.field.getRight() - 6.0f);
            g.setColour (lightened (accent, 0.667f));
            g.fillRect (juce::Rectangle<float> (caretX, l.field.getCentreY() - 9.0f, 2.0f, 18.0f));
        }
    }

    g.setFont (bodyFont (9.5f, true));
    drawHintLine (g, padMode ? "D-PAD MOVE   A TYPE   B DELETE   X SPACE   Y DONE"
                             : "CLICK THE KEYS OR JUST TYPE   ENTER = DONE   ESC = CLOSE",
                  l.hint, juce::Justification::centred, first().withAlpha ((juce::uint8) 0x8c));

    static const char* const commands[4] { "SPACE", "DEL", "CLEAR", "DONE" };
    for (int row = 0; row <= commandRow; ++row)
        for (int column = 0; column < rowLength (row); ++column)
        {
            const auto r = keyBounds (l.keys, row, column);
            // When mouse and cursor are on the same key, the cursor's look wins.
            const bool cursor = row == cursorRow && column == cursorCol;
            const bool hover = row == hoverRow && column == hoverCol;
            if (cursor)
            {
                g.setColour (juce::Colour (accent).withAlpha ((juce::uint8) 217));
                g.fillRoundedRectangle (r, 6.0f);
                g.setColour (first().withAlpha ((juce::uint8) 230));
                g.drawRoundedRectangle (r.expanded (1.0f), 7.0f, 1.5f);
            }
            else
            {
                g.setColour (first().withAlpha (hover ? 0.16f : 0.08f));
                g.fillRoundedRectangle (r, 6.0f);
            }
            g.setColour (first().withAlpha ((juce::uint8) (cursor ? 255 : 217)));
            if (row < commandRow)
            {
                g.setFont (bodyFont (14.0f, true));
                g.drawText (juce::String::charToString (keyRows()[row][column]), r, juce::Justification::centred, false);
            }
            else
            {
                g.setFont (bodyFont (10.5f, true));
                // The command names read as the hint words do ("SPACE" has no row of its own).
                drawFitText (g, translateHintLine (commands[column]), r.reduced (4.0f, 0.0f),
                             juce::Justification::centred);
            }
        }

    if (layered)
        g.endTransparencyLayer();
}
