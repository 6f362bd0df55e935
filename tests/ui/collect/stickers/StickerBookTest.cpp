#include <gtest/gtest.h>

#include "support/RecordingContext.h"
#include "ui/collect/stickers/StickerBook.h"

#include <limits>

namespace
{
/** The book at its place in a 1320 x 990 parent, with every callback recorded. */
struct Book : ::testing::Test
{
    AppSettings settings;
    LookRecord look;
    juce::Component parent;
    StickerBook book { settings, &look };

    std::vector<StickerId> stuck;
    std::vector<std::pair<StickerId, juce::Point<float>>> drops, moves;
    int cancels = 0, peelModes = 0, cursorChanges = 0;

    void SetUp() override
    {
        parent.setBounds (0, 0, 1320, 990);
        parent.addChildComponent (book);
        book.setBounds (300, 684, 720, 292);
        book.onStick = [this] (StickerId id) { stuck.push_back (id); };
        book.onDrop = [this] (StickerId id, juce::Point<float> p) { drops.push_back ({ id, p }); };
        book.onDragMove = [this] (StickerId id, juce::Point<float> p) { moves.push_back ({ id, p }); };
        book.onDragCancel = [this] { ++cancels; };
        book.onPeelMode = [this] { ++peelModes; };
        book.onCursorChanged = [this] { ++cursorChanges; };
    }

    juce::MouseEvent mouse (juce::Point<float> p, juce::Point<float> down = { -1.0f, -1.0f })
    {
        if (down.x < 0.0f)
            down = p;
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, juce::ModifierKeys::leftButtonModifier,
                                 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &book, &book, juce::Time::getCurrentTime(), down,
                                 juce::Time::getCurrentTime(), 1, p != down);
    }

    juce::Point<float> centreOf (int index) const { return book.cellBounds (index).getCentre(); }

    /** Opens the book as the main view does and slides it all the way up. */
    void openUp()
    {
        book.setVisible (true);
        book.open = true;
        while (book.tickSlide (1.0f / 60.0f))
            ;
    }
};

TEST_F (Book, OwnedStickersAreReadOnceEachInStoredOrder)
{
    EXPECT_EQ (book.ownedStickers(), (std::vector<StickerId> { 10, 13, 20, 21, 35 })) << "the default list";
    for (int i = 5; i < StickerBook::cellsPerPage; ++i)
        EXPECT_EQ (book.stickerAt (i), StickerBook::noSticker) << i;

    const juce::String digits25 = "1234567890123456789012345";
    struct Row { juce::StringArray stored; std::vector<StickerId> shown; };
    const Row rows[] = {
        { { "7", "7", " 12 ", "x1", "-", "3" }, { 7, 12, 0, 3 } },
        { { "12-3", "", "  ", "+5", "1 2", "40" }, { 12, 40 } },
        { { digits25, "-" + digits25, "--5", "2147483648" },
          { std::numeric_limits<StickerId>::max(), std::numeric_limits<StickerId>::min(), 0 } },
        { {}, {} },
    };
    for (const auto& row : rows)
    {
        settings.stickersOwned = row.stored;
        EXPECT_EQ (book.ownedStickers(), row.shown) << row.stored.joinIntoString (";");
    }

    // At most a thousand, the first ones, however long the list.
    settings.stickersOwned.clear();
    for (int i = 0; i < 1500; ++i)
        settings.stickersOwned.add (juce::String (5000 + i));
    settings.stickersOwned.insert (10, "5003"); // a repeat does not take a cell
    const auto owned = book.ownedStickers();
    ASSERT_EQ (owned.size(), 1000u);
    EXPECT_EQ (book.stickerAt (999), 5999);
    EXPECT_EQ (book.stickerAt (1000), StickerBook::noSticker);
    EXPECT_EQ (book.stickerAt (-1), StickerBook::noSticker);
}

TEST_F (Book, CellsLieOnTheGridOfTheBooksSize)
{
    struct Row { int w, h, index; juce::Rectangle<float> cell; };
    const Row rows[] = {
        { 720, 292, 0, { 10.0f, 40.0f, 64.6f, 52.0f } },
        { 720, 292, 11, { 80.6f, 98.0f, 64.6f, 52.0f } },
        { 720, 292, 79, { 645.4f, 214.0f, 64.6f, 52.0f } }, // page 2, last cell: the same place as 39
        { 520, 600, 0, { 10.0f, 40.0f, 44.6f, 44.6f } },    // a tall book keeps its cells no taller than wide
    };
    for (const auto& row : rows)
    {
        book.setSize (row.w, row.h);
        const auto c = book.cellBounds (row.index);
        EXPECT_NEAR (c.getX(), row.cell.getX(), 1.0e-3f) << row.index;
        EXPECT_NEAR (c.getY(), row.cell.getY(), 1.0e-3f) << row.index;
        EXPECT_NEAR (c.getWidth(), row.cell.getWidth(), 1.0e-3f) << row.index;
        EXPECT_NEAR (c.getHeight(), row.cell.getHeight(), 1.0e-3f) << row.index;
    }
    book.setSize (720, 292);
    EXPECT_TRUE (book.previewCellBounds().isEmpty());
    book.previewIndex = 1;
    EXPECT_EQ (book.previewCellBounds(), book.cellBounds (1) + juce::Point<float> (300.0f, 684.0f));
}

TEST_F (Book, TheCursorRunsThroughTheWholeBook)
{
    struct Row { int from, dx, dy, to, page; };
    const Row rows[] = {
        { 0, -1, 0, 999, 24 },  // left from the first cell: the last cell of page 25
        { 999, 1, 0, 0, 0 },
        { 9, 1, 0, 10, 0 },     // right off a row: the next row
        { 35, 0, 1, 45, 1 },    // down off a page: the next page
        { 5, 0, -1, 995, 24 },
    };
    for (const auto& row : rows)
    {
        book.cursor = row.from;
        book.lockIndex = 3;
        const int changes = cursorChanges;
        book.moveCursor (row.dx, row.dy);
        EXPECT_EQ (book.cursor, row.to) << row.from;
        EXPECT_EQ (book.previewIndex, row.to) << row.from;
        EXPECT_EQ (book.page, row.page) << row.from;
        EXPECT_EQ (book.lockIndex, -1) << "moving unlocks";
        EXPECT_TRUE (book.cursorShown);
        EXPECT_EQ (cursorChanges, changes + 1);
    }

    // L1 / R1 go to the page's first cell; the wheel and the arrows only show another page.
    book.cursor = book.previewIndex = 45;
    book.page = 1;
    book.lockIndex = 45;
    book.turnPage (1);
    EXPECT_EQ (book.page, 2);
    EXPECT_EQ (book.cursor, 80);
    EXPECT_EQ (book.previewIndex, 80);
    EXPECT_EQ (book.lockIndex, 45) << "a page turn keeps the lock";
    book.turnPage (-3);
    EXPECT_EQ (book.page, 24);
    EXPECT_EQ (book.cursor, 960);

    book.cursor = book.previewIndex = 45;
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = -0.2f;
    book.mouseWheelMove (mouse ({ 400.0f, 150.0f }), wheel);
    EXPECT_EQ (book.page, 0) << "from page 25 on to page 1";
    wheel.deltaY = 0.2f;
    book.mouseWheelMove (mouse ({ 400.0f, 150.0f }), wheel);
    EXPECT_EQ (book.page, 24);
    wheel.deltaY = 0.0f;
    book.mouseWheelMove (mouse ({ 400.0f, 150.0f }), wheel);
    EXPECT_EQ (book.page, 24);
    book.mouseDown (mouse ({ 720.0f - 60.0f, 20.0f })); // the next-page arrow
    EXPECT_EQ (book.page, 0);
    book.mouseDown (mouse ({ 720.0f - 180.0f, 20.0f })); // the previous-page arrow
    EXPECT_EQ (book.page, 24);
    EXPECT_EQ (book.cursor, 45);
    EXPECT_EQ (book.previewIndex, 45);
}

TEST_F (Book, StickingAndPeelModeFromTheCursor)
{
    book.cursor = 2;
    book.stickSelected();
    book.cursor = 5; // an empty cell
    book.stickSelected();
    EXPECT_EQ (stuck, (std::vector<StickerId> { 20 }));

    book.mouseDown (mouse ({ 360.0f, 20.0f })); // "X  PEEL"
    EXPECT_EQ (peelModes, 1);
    book.setVisible (true);
    book.open = true;
    book.previewIndex = book.lockIndex = 2;
    book.mouseDown (mouse ({ 720.0f - 23.0f, 20.0f })); // the close cross
    EXPECT_FALSE (book.open);
    EXPECT_EQ (book.previewIndex, -1);
    EXPECT_EQ (book.lockIndex, -1);
}

TEST_F (Book, ThePreviewFollowsTheMouseAndALockKeepsIt)
{
    book.mouseMove (mouse (centreOf (1)));
    EXPECT_EQ (book.previewIndex, 1);
    EXPECT_EQ (book.previewSticker(), 13);
    EXPECT_FALSE (book.cursorShown);
    book.mouseExit (mouse ({ -5.0f, -5.0f }));
    EXPECT_EQ (book.previewIndex, -1) << "an unlocked preview goes with the mouse";

    // A click locks; leaving the book keeps a locked preview.
    book.mouseDown (mouse (centreOf (3)));
    EXPECT_EQ (book.lockIndex, 3);
    EXPECT_EQ (book.cursor, 3);
    book.mouseUp (mouse (centreOf (3)));
    book.mouseExit (mouse ({ -5.0f, -5.0f }));
    EXPECT_EQ (book.previewIndex, 3);
    EXPECT_EQ (book.lockIndex, 3);
    // Another cell moves the preview and drops the lock; an empty cell previews nothing.
    book.mouseMove (mouse (centreOf (4)));
    EXPECT_EQ (book.previewIndex, 4);
    EXPECT_EQ (book.lockIndex, -1);
    book.mouseMove (mouse (centreOf (20)));
    EXPECT_EQ (book.previewIndex, -1);
    EXPECT_EQ (book.previewSticker(), StickerBook::noSticker);

    // Y locks the cursor's cell and unlocks it again; moving the cursor unlocks too.
    book.cursor = 2;
    book.toggleLockPreview();
    EXPECT_EQ (book.lockIndex, 2);
    book.toggleLockPreview();
    EXPECT_EQ (book.lockIndex, -1);
    book.toggleLockPreview();
    book.moveCursor (1, 0);
    EXPECT_EQ (book.lockIndex, -1);

    // A press on an empty cell starts nothing.
    book.mouseDown (mouse (centreOf (20)));
    EXPECT_FALSE (book.dragging);
}

TEST_F (Book, ADragDropsOutsideTheBookAndCancelsOverIt)
{
    struct Row { juce::Point<float> release; bool dropped; };
    // In book coordinates: over the book cancels, above it (on the controller) drops.
    const Row rows[] = { { { 300.0f, 150.0f }, false }, { { 0.0f, 0.0f }, false }, { { 300.0f, -300.0f }, true },
                         { { 719.9f, 291.9f }, false }, { { 720.0f, 100.0f }, true } };
    openUp();
    for (const auto& row : rows)
    {
        drops.clear();
        cancels = 0;
        const auto from = centreOf (2);
        book.mouseDown (mouse (from));
        ASSERT_TRUE (book.dragging);
        EXPECT_EQ (book.dragId, 20);
        book.mouseDrag (mouse (row.release, from));
        ASSERT_FALSE (moves.empty());
        EXPECT_EQ (moves.back().second, row.release + juce::Point<float> (300.0f, 684.0f)) << "in the parent's coordinates";
        book.mouseUp (mouse (row.release, from));
        EXPECT_FALSE (book.dragging);
        EXPECT_EQ (drops.size(), row.dropped ? 1u : 0u) << row.release.toString();
        EXPECT_EQ (cancels, row.dropped ? 0 : 1) << row.release.toString();
        if (row.dropped)
            EXPECT_EQ (drops[0], std::make_pair ((StickerId) 20, row.release + juce::Point<float> (300.0f, 684.0f)));
        EXPECT_EQ (book.lockIndex, 2) << "the preview stays locked on the dragged sticker";
    }

    // Without onDrop, or without a parent, a release anywhere cancels; a release without a drag does nothing.
    book.onDrop = nullptr;
    book.mouseDown (mouse (centreOf (2)));
    book.mouseUp (mouse ({ 300.0f, -300.0f }, centreOf (2)));
    EXPECT_EQ (cancels, 1);
    book.mouseUp (mouse ({ 300.0f, -300.0f }));
    EXPECT_EQ (cancels, 1);
    parent.removeChildComponent (&book);
    book.onDrop = [this] (StickerId id, juce::Point<float> p) { drops.push_back ({ id, p }); };
    drops.clear();
    book.mouseDown (mouse (centreOf (2)));
    book.mouseUp (mouse ({ 300.0f, -300.0f }, centreOf (2)));
    EXPECT_TRUE (drops.empty());
    EXPECT_EQ (cancels, 2);
}

TEST_F (Book, ClosingEndsADragAndSlidesBackFromWhereItIs)
{
    book.setVisible (true);
    book.open = true;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE (book.tickSlide (1.0f / 60.0f));
    const float halfway = book.slide;
    EXPECT_GT (halfway, 0.2f);
    EXPECT_LT (halfway, 0.8f);
    EXPECT_FLOAT_EQ (book.getTransform().getTranslationY(), (1.0f - halfway) * 292.0f);

    // A drag under way when the book closes is cancelled at once; its release then does nothing.
    book.mouseDown (mouse (centreOf (1)));
    ASSERT_TRUE (book.dragging);
    const int changes = cursorChanges;
    book.close();
    EXPECT_FALSE (book.dragging);
    EXPECT_EQ (cancels, 1);
    EXPECT_EQ (cursorChanges, changes + 1);
    book.mouseUp (mouse ({ 300.0f, -300.0f }, centreOf (1)));
    EXPECT_TRUE (drops.empty());
    EXPECT_EQ (cancels, 1);

    EXPECT_TRUE (book.tickSlide (1.0f / 60.0f));
    EXPECT_LT (book.slide, halfway) << "it turns back down";
    EXPECT_TRUE (book.isVisible());
    int ticks = 0;
    while (book.tickSlide (1.0f / 60.0f))
        ++ticks;
    EXPECT_LT (ticks, 90);
    EXPECT_EQ (book.slide, 0.0f);
    EXPECT_FALSE (book.isVisible()) << "down and hidden";

    // A frame of no time moves nothing; a whole second lands at once.
    book.setVisible (true);
    book.open = true;
    book.tickSlide (0.0f);
    EXPECT_EQ (book.slide, 0.0f);
    book.tickSlide (1.0f);
    EXPECT_EQ (book.slide, 1.0f);
    EXPECT_FALSE (book.tickSlide (1.0f / 60.0f));
    EXPECT_TRUE (book.getTransform().isIdentity() || book.getTransform().getTranslationY() == 0.0f);
}

TEST_F (Book, APageIsPaintedCellByCell)
{
    openUp();
    juce::Image image (juce::Image::ARGB, 720, 292, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        book.paint (g);
    }
    // A sticker cell shows white paper; an empty one only its dark fill and faint dashes.
    const auto cell = [&] (int index)
    {
        int bright = 0;
        const auto r = book.cellBounds (index).toNearestInt();
        for (int y = r.getY(); y < r.getBottom(); ++y)
            for (int x = r.getX(); x < r.getRight(); ++x)
                bright += image.getPixelAt (x, y).getBrightness() > 0.8f ? 1 : 0;
        return bright;
    };
    EXPECT_GT (cell (4), 50);
    EXPECT_EQ (cell (5), 0);
    EXPECT_EQ (cell (39), 0);

    // A repaint of one cell touches no other sticker.
    testsupport::RecordingContext one;
    {
        juce::Graphics g (one);
        g.reduceClipRegion (book.cellBounds (20).toNearestInt());
        book.paint (g);
    }
    testsupport::RecordingContext whole;
    {
        juce::Graphics g (whole);
        book.paint (g);
    }
    EXPECT_LT (one.drawCount(), whole.drawCount() / 2);
    EXPECT_TRUE (whole.balanced());
}
} // namespace
