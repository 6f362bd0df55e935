#include <gtest/gtest.h>

#include "input/screens/QSKeyboard.h"

#include <vector>

namespace
{
/** A keyboard as the main view opens it, with every callback recorded. */
class KeyboardRig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kb.setSize (620, 262);
        kb.openProgress = 1.0f;
        kb.layoutKeys();
        kb.onSound = [this] (int note) { notes.push_back (note); };
        kb.onChange = [this] (const juce::String& t) { changes.add (t); };
        kb.onDone = [this] (const juce::String& t) { dones.add (t); };
        kb.onClose = [this] { ++closes; };
        kb.startBlink();
    }

    void forget()
    {
        notes.clear();
        changes.clear();
    }

    QSKeyboard kb;
    std::vector<int> notes;
    juce::StringArray changes, dones;
    int closes = 0;
};

const int spaceKey = 0, delKey = 1, clearKey = 2, doneKey = 3;
} // namespace

TEST_F (KeyboardRig, CursorMovesClampRowsAndWrapColumns)
{
    struct Case
    {
        const char* what;
        int row, col, dx, dy, wantRow, wantCol;
    };
    const Case cases[] {
        { "left from Q wraps to P", 1, 0, -1, 0, 1, 9 },
        { "right from P wraps to Q", 1, 9, 1, 0, 1, 0 },
        { "up from the top row stays", 0, 5, 0, -1, 0, 5 },
        { "down from column 9 of the last character row lands on DONE", 3, 9, 0, 1, 4, 3 },
        { "down from column 1 lands on DEL", 3, 1, 0, 1, 4, 1 },
        { "right from DONE wraps to SPACE", 4, 3, 1, 0, 4, 0 },
        { "left from SPACE wraps to DONE", 4, 0, -1, 0, 4, 3 },
        { "down from the command row stays", 4, 2, 0, 1, 4, 2 },
        { "up from CLEAR keeps its column", 4, 2, 0, -1, 3, 2 },
        { "a diagonal clamps the row first, then wraps the column", 3, 9, 1, 1, 4, 0 },
    };
    for (const auto& c : cases)
    {
        kb.cursorRow = c.row;
        kb.cursorCol = c.col;
        notes.clear();
        kb.moveCursor (c.dx, c.dy);
        EXPECT_EQ (kb.cursorRow, c.wantRow) << c.what;
        EXPECT_EQ (kb.cursorCol, c.wantCol) << c.what;
        EXPECT_EQ (notes, std::vector<int> { 84 }) << c.what;
    }
}

TEST_F (KeyboardRig, KeysTypeUpToTheLimitAndTheCommandsDeleteClearAndFinish)
{
    kb.pressKey (1, 0);
    kb.pressKey (3, 9);
    kb.pressKey (4, spaceKey);
    EXPECT_EQ (kb.text, "Q& ");
    EXPECT_EQ (changes, juce::StringArray ({ "Q", "Q&", "Q& " }));
    EXPECT_EQ (notes, (std::vector<int> { 79, 79, 79 }));

    // Full: a further key is refused and changes nothing; DEL and CLEAR work as usual.
    kb.text = juce::String::repeatedString ("A", 40);
    forget();
    kb.pressKey (0, 0);
    EXPECT_EQ (kb.text.length(), 40);
    EXPECT_EQ (notes, std::vector<int> { 48 });
    EXPECT_TRUE (changes.isEmpty());
    kb.pressKey (4, delKey);
    EXPECT_EQ (kb.text.length(), 39);
    kb.pressKey (4, clearKey);
    EXPECT_EQ (kb.text, "");
    EXPECT_EQ (notes, (std::vector<int> { 48, 60, 55 }));
    EXPECT_EQ (changes.size(), 2);

    // On an empty text CLEAR and DEL do nothing at all.
    forget();
    kb.blinkTime = 0.7f;
    kb.pressKey (4, clearKey);
    kb.pressKey (4, delKey);
    EXPECT_TRUE (notes.empty());
    EXPECT_TRUE (changes.isEmpty());
    EXPECT_FLOAT_EQ (kb.blinkTime, 0.7f) << "no change, no caret restart";

    // Places outside the rows are no keys.
    kb.pressKey (5, 0);
    kb.pressKey (4, 4);
    kb.pressKey (0, -1);
    EXPECT_TRUE (notes.empty());

    kb.text = "OK";
    kb.pressKey (4, doneKey);
    EXPECT_EQ (dones, juce::StringArray ("OK"));
    EXPECT_EQ (closes, 1);
    EXPECT_FALSE (kb.isBlinking()) << "DONE stops the timer";
}

TEST_F (KeyboardRig, TheLimitCountsCodePoints)
{
    // Two-byte and four-byte UTF-8 characters count one each.
    kb.maxLength = 4;
    kb.text = juce::String (juce::CharPointer_UTF8 ("\xc3\xa9\xc3\xa9\xf0\x9f\x98\x80"));
    ASSERT_EQ (kb.text.length(), 3);
    kb.pressKey (1, 0);
    kb.pressKey (1, 1);
    EXPECT_EQ (kb.text, juce::String (juce::CharPointer_UTF8 ("\xc3\xa9\xc3\xa9\xf0\x9f\x98\x80Q")));
    EXPECT_EQ (notes, (std::vector<int> { 79, 48 }));

    // DEL removes whole code points: the Q, then the four-byte one.
    kb.pressKey (4, delKey);
    kb.pressKey (4, delKey);
    EXPECT_EQ (kb.text, juce::String (juce::CharPointer_UTF8 ("\xc3\xa9\xc3\xa9")));

    // A starting text past the limit is kept whole; typing waits until it is shorter than the limit.
    kb.maxLength = 40;
    kb.text = juce::String::repeatedString ("B", 70);
    forget();
    kb.typeText ("C");
    EXPECT_EQ (kb.text.length(), 70);
    for (int i = 0; i < 30; ++i)
        kb.pressKey (4, delKey);
    kb.typeText ("C");
    EXPECT_EQ (kb.text.length(), 40) << "40 is not shorter than 40";
    kb.pressKey (4, delKey);
    kb.typeText ("C");
    EXPECT_EQ (kb.text.length(), 40);
    EXPECT_TRUE (kb.text.endsWith ("C"));
    EXPECT_EQ (notes.front(), 48);
    EXPECT_EQ (notes.back(), 79);
}

TEST_F (KeyboardRig, PhysicalKeys)
{
    using KP = juce::KeyPress;
    const juce::ModifierKeys none, shift (juce::ModifierKeys::shiftModifier);

    EXPECT_TRUE (kb.keyPressed (KP ('a', none, 'a')));
    EXPECT_TRUE (kb.keyPressed (KP ('7', shift, '&')));
    EXPECT_EQ (kb.text, "A&") << "upper-cased; shifted characters type as well";

    // An accented letter is not typed: the parent sees the key.
    EXPECT_FALSE (kb.keyPressed (KP (0xe9, none, (juce::juce_wchar) 0xe9)));
    EXPECT_FALSE (kb.keyPressed (KP (KP::F5Key, none, 0)));
    EXPECT_EQ (kb.text, "A&");

    forget();
    EXPECT_TRUE (kb.keyPressed (KP (KP::backspaceKey, none, 0)));
    EXPECT_EQ (kb.text, "A");
    EXPECT_EQ (changes, juce::StringArray ("A"));
    EXPECT_TRUE (notes.empty()) << "Backspace deletes without a sound";

    // The arrows walk the key cursor.
    EXPECT_TRUE (kb.keyPressed (KP (KP::downKey, none, 0)));
    EXPECT_TRUE (kb.keyPressed (KP (KP::leftKey, none, 0)));
    EXPECT_EQ (kb.cursorRow, 2);
    EXPECT_EQ (kb.cursorCol, 9);

    // Shift + Escape is no Escape.
    EXPECT_FALSE (kb.keyPressed (KP (KP::escapeKey, shift, 0)));
    EXPECT_EQ (closes, 0);

    EXPECT_TRUE (kb.keyPressed (KP (KP::escapeKey, none, 0)));
    EXPECT_EQ (closes, 1);
    EXPECT_TRUE (dones.isEmpty()) << "Escape closes without DONE";
    EXPECT_FALSE (kb.isBlinking());

    kb.startBlink();
    EXPECT_TRUE (kb.keyPressed (KP (KP::returnKey, none, 0)));
    EXPECT_EQ (dones, juce::StringArray ("A"));
    EXPECT_EQ (closes, 2);
}

TEST_F (KeyboardRig, KeyAtFollowsTheLayoutWithRightAndBottomEdgesExclusive)
{
    // 620 x 262 open: keys from x 18, 8 below the title box (y 56), to 6 above the hint line (y 224).
    ASSERT_EQ (kb.keyArea, juce::Rectangle<float> (18.0f, 56.0f, 584.0f, 168.0f));
    // Rows 29.6 high with 5 between; character keys 53.9 wide with 5 between.
    struct Case
    {
        float x, y;
        int row, col;
    };
    const Case cases[] {
        { 18.0f, 56.0f, 0, 0 },       // the first key's top left corner
        { 17.9f, 60.0f, -1, -1 },     // left of it
        { 18.0f, 55.9f, -1, -1 },     // above it
        { 71.8f, 85.5f, 0, 0 },       // just inside its right and bottom edges
        { 71.95f, 60.0f, -1, -1 },    // its right edge belongs to the gap
        { 18.0f, 85.7f, -1, -1 },     // its bottom edge too
        { 76.95f, 60.0f, 0, 1 },      // the next key starts after 5
        { 18.0f, 90.7f, 1, 0 },       // "Q"
        { 601.9f, 189.3f, 3, 9 },     // "&", the last character key
        { 245.5f, 223.9f, 4, 0 },     // SPACE's bottom right
        { 245.7f, 210.0f, -1, -1 },   // the gap after SPACE (569 x 0.4 = 227.6 wide)
        { 250.7f, 210.0f, 4, 1 },     // DEL
        { 601.9f, 223.9f, 4, 3 },     // DONE's bottom right
        { 602.0f, 210.0f, -1, -1 },
        { 300.0f, 224.1f, -1, -1 },   // below the last row
        { 300.0f, 240.0f, -1, -1 },   // the hint line
    };
    for (const auto& c : cases)
        EXPECT_EQ (kb.keyAt ({ c.x, c.y }), juce::Point<int> (c.row, c.col)) << c.x << ", " << c.y;

    // While opening the keys sit 14 lower at first.
    kb.openProgress = 0.0f;
    kb.layoutKeys();
    EXPECT_EQ (kb.keyArea.getY(), 70.0f);
    EXPECT_EQ (kb.keyAt ({ 18.0f, 56.0f }), juce::Point<int> (-1, -1));
}

TEST_F (KeyboardRig, MouseDownMovesTheCursorAndPresses)
{
    juce::Component parent;
    parent.setSize (700, 300);
    parent.addAndMakeVisible (kb);
    kb.setTopLeftPosition (10, 10);
    const auto at = [&] (float x, float y)
    {
        const auto when = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { x, y }, {}, 0.0f, 0.0f, 0.0f,
                                 0.0f, 0.0f, &kb, &kb, when, { x, y }, when, 1, false);
    };

    kb.mouseMove (at (100.0f, 100.0f));   // "W"
    EXPECT_EQ (kb.hoverRow, 1);
    EXPECT_EQ (kb.hoverCol, 1);
    kb.mouseDown (at (100.0f, 100.0f));
    EXPECT_EQ (kb.text, "W");
    EXPECT_EQ (kb.cursorRow, 1);
    EXPECT_EQ (kb.cursorCol, 1);
    kb.mouseDown (at (300.0f, 30.0f));    // the field: no key
    EXPECT_EQ (kb.text, "W");
    kb.mouseExit (at (-5.0f, -5.0f));
    EXPECT_EQ (kb.hoverRow, -1);
    parent.removeChildComponent (&kb);
}

TEST (KeyboardText, LongTextsShowTheirLast57CodePoints)
{
    const auto sixty = juce::String::repeatedString ("X", 59) + "Y";
    EXPECT_EQ (QSKeyboard::displayText (sixty), sixty);
    const auto long61 = "Z" + sixty;
    EXPECT_EQ (QSKeyboard::displayText (long61), "..." + long61.substring (4));
    EXPECT_EQ (QSKeyboard::displayText (long61).length(), 60);
    // Counted in code points, so a multi-byte text is cut on a character, never inside one.
    const juce::String e (juce::CharPointer_UTF8 ("\xc3\xa9"));
    const auto accented = juce::String::repeatedString (e, 70);
    EXPECT_EQ (QSKeyboard::displayText (accented), "..." + juce::String::repeatedString (e, 57));
}

TEST_F (KeyboardRig, TheTimerBlinksAndOpensAndThePanelFadesIn)
{
    kb.openProgress = 0.0f;
    juce::Image closed (juce::Image::ARGB, 620, 262, true);
    {
        juce::Graphics g (closed);
        kb.paintEntireComponent (g, false);
    }
    const juce::Image::BitmapData bits (closed, juce::Image::BitmapData::readOnly);
    bool empty = true;
    for (int y = 0; y < 262 && empty; y += 3)
        for (int x = 0; x < 620 && empty; x += 3)
            empty = bits.getPixelColour (x, y).getAlpha() == 0;
    EXPECT_TRUE (empty) << "nothing shows before the opening starts";

    // Six timer steps open it fully; the caret phase advances 1/30 s per step.
    for (int i = 0; i < 6; ++i)
        kb.timerCallback();
    EXPECT_FLOAT_EQ (kb.openProgress, 1.0f);
    EXPECT_NEAR (kb.blinkTime, 0.2f, 1e-5f);
    kb.typeText ("A");
    EXPECT_EQ (kb.blinkTime, 0.0f) << "every change restarts the caret";

    juce::Image open (juce::Image::ARGB, 620, 262, true);
    {
        juce::Graphics g (open);
        kb.paintEntireComponent (g, false);
    }
    // The cursor key ("Q" at row 1) is filled in the accent colour, the others are not.
    const auto cursor = open.getPixelAt (22, 105), other = open.getPixelAt (81, 105);
    EXPECT_GT (cursor.getBlue(), cursor.getRed() + 60);
    EXPECT_LT (std::abs ((int) other.getBlue() - (int) other.getRed()), 30);
}
