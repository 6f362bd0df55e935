/*
 * Drives the button-set locker through its slots, pads, keys, mouse, wheel and timer, and checks
 * what it shows, plays, saves and calls back. Slot 0 is the live set, stored as an empty string;
 * saved sets follow from slot 1 without repeats, and cells beyond them are empty. Each test opens
 * the panel on a chosen list, which also clears the recorded notes, previews and closes, and then
 * reads the panel's state, the shared settings or the file. Time passes where a test calls the
 * timer callback or sets an age itself.
 */
#include <gtest/gtest.h>

#include "settings/DataFolder.h"
#include "support/RecordingContext.h"
#include "ui/collect/buttons/QSButtonsPanel.h"
#include "ui/screen/ScreenMouse.h"

#include <map>

// The button-set locker on its own at 1320 x 990, over settings saved in the test's data folder, with every
// callback recorded.

namespace
{
using testsupport::RecordingContext;

// The panel works on this settings object directly, so a test sees a wear or a delete in it at
// once. settings is declared before panel because the panel is built from it.
struct Locker : ::testing::Test
{
    AppSettings settings;
    QSButtonsPanel panel { settings };
    std::vector<int> notes;
    juce::StringArray previews;
    int closes = 0, livePictures = 0;
    std::map<juce::String, juce::Image> thumbnails;   ///< what onSetPicture hands out; a missing set gets none
    juce::StringArray pictureAsks;

    void SetUp() override
    {
        panel.setBounds (0, 0, 1320, 990);
        panel.onSound = [this] (int note) { notes.push_back (note); };
        panel.onPreview = [this] (const juce::String& set) { previews.add (set); };
        panel.onClose = [this] { ++closes; };
        panel.onLivePicture = [this] { ++livePictures; return juce::Image (juce::Image::ARGB, 40, 20, true); };
        panel.onSetName = [] (const juce::String& set) { return "NAME " + set; };
        panel.onSetPicture = [this] (const juce::String& set)
        {
            pictureAsks.add (set);
            // An invalid image is how the panel learns that a thumbnail is not ready yet.
            const auto found = thumbnails.find (set);
            return found == thumbnails.end() ? juce::Image() : found->second;
        };
    }

    void open (const juce::StringArray& sets, const juce::String& worn = {})
    {
        settings.buttonStyles = sets;
        settings.buttonStyle = worn;
        // The settings must be filled before the refresh, which builds the slots and picks the
        // selection from them. The records are cleared after it, so whatever opening itself plays
        // or previews is not counted. pictureAsks and livePictures are left as they are.
        panel.refresh();
        notes.clear();
        previews.clear();
        closes = 0;
    }

    // Set i is named 18:(100 + i) and lands in slot i + 1, behind the live set, so slot 1 holds
    // 18:100.
    static juce::StringArray numbered (int n)
    {
        juce::StringArray sets;
        for (int i = 0; i < n; ++i)
            sets.add ("18:" + juce::String (100 + i));
        return sets;
    }

    void paint (RecordingContext& context)
    {
        juce::Graphics g (context);
        panel.paint (g);
    }

    // Reads the file into a new object, so a change that was made in memory but not written shows
    // up as a difference.
    static AppSettings saved()
    {
        AppSettings s;
        s.load();
        return s;
    }
};

TEST_F (Locker, ASetStoredTwiceShowsOnceAndIsDeletedWithAllItsCopies)
{
    open ({ "18:5", "3:0", "18:5", "18:6", "3:0" }, "18:6");
    // Five stored entries give three saved slots, each at the place of its first copy.
    EXPECT_EQ (panel.slots, (juce::StringArray { "", "18:5", "3:0", "18:6" }));
    EXPECT_EQ (panel.selection, 3) << "the worn set is selected";

    panel.selectSlot (1);
    // The first call only arms the deletion; the second one carries it out.
    panel.deleteSelected();
    EXPECT_TRUE (panel.deleteArmed);
    panel.deleteSelected();
    // Both copies of 18:5 are gone, while the two copies of 3:0 stay in the stored list even
    // though they share one slot.
    EXPECT_EQ (settings.buttonStyles, (juce::StringArray { "3:0", "18:6", "3:0" }));
    EXPECT_EQ (saved().buttonStyles, settings.buttonStyles);
    EXPECT_EQ (panel.slots, (juce::StringArray { "", "3:0", "18:6" }));
    EXPECT_EQ (panel.selection, 1) << "the cursor stays on its cell, which now holds the next set";
    // Selecting the slot previews 18:5, and the deletion previews 3:0, which moved up into slot 1.
    EXPECT_EQ (previews, (juce::StringArray { "18:5", "3:0" }));
    // 79 is the selection, 67 the arming and 48 the deletion.
    EXPECT_EQ (notes, (std::vector<int> { 79, 67, 48 }));
    EXPECT_EQ (panel.message, "DELETED  -  A SLOT IS FREE FOR NEW BUTTONS");
    EXPECT_FLOAT_EQ (panel.messageAge, 0.0f);
}

TEST_F (Locker, DeletingTheWornSetGoesBackToTheLiveSet)
{
    open ({ "18:5", "18:6" }, "18:6");
    // Opening on the worn set put the cursor on slot 2, so no selection is needed before deleting.
    panel.deleteSelected();
    panel.deleteSelected();
    EXPECT_TRUE (settings.buttonStyle.isEmpty());
    EXPECT_TRUE (settings.buttonStylesSeen);
    const auto file = saved();
    EXPECT_TRUE (file.buttonStyle.isEmpty());
    EXPECT_EQ (file.buttonStyles, juce::StringArray { "18:5" });
    EXPECT_EQ (panel.selection, 2) << "the last saved set deleted: the cursor waits on the empty cell";
    EXPECT_EQ (previews.strings.getLast(), "") << "the worn set, now the live one, is previewed";

    // Pad 5 puts back the set worn at opening. That was 18:6, which no longer exists, so the live
    // set has to come back instead.
    panel.handlePadInput (5);
    EXPECT_EQ (previews.strings.getLast(), "") << "putting back restores the live set";
    EXPECT_EQ (closes, 1);
}

TEST_F (Locker, TheArmLapsesOnAMoveAfterFourSecondsOrWithTheDeletion)
{
    // The tick counts assume 30 ticks a second: 117 are 3.9 s and 123 are 4.1 s, one on each side
    // of the four-second limit. Moving away and back lands on the same cell but must not bring the
    // arm back.
    const struct { const char* name; std::function<void (QSButtonsPanel&)> then; bool armed; } rows[] = {
        { "nothing", [] (QSButtonsPanel&) {}, true },
        { "3.9 s", [] (QSButtonsPanel& p) { for (int i = 0; i < 117; ++i) p.timerCallback(); }, true },
        { "4.1 s", [] (QSButtonsPanel& p) { for (int i = 0; i < 123; ++i) p.timerCallback(); }, false },
        { "a move", [] (QSButtonsPanel& p) { p.moveSelection (1); }, false },
        { "a move back onto it", [] (QSButtonsPanel& p) { p.moveSelection (1); p.moveSelection (-1); }, false },
        { "the deletion", [] (QSButtonsPanel& p) { p.deleteSelected(); }, false },
    };
    for (const auto& row : rows)
    {
        // Reopened for each row, since the deletion row shortens the list and other rows leave the
        // arm set. A leftover arm would turn the next deleteSelected into a real deletion.
        open (numbered (4));
        panel.selectSlot (2);
        panel.deleteSelected();
        ASSERT_TRUE (panel.deleteArmed);
        row.then (panel);
        EXPECT_EQ (panel.deleteArmed, row.armed) << row.name;
    }
    panel.stopTimer();
}

TEST_F (Locker, TheLiveSetAndEmptyCellsRefuseWearAndDelete)
{
    open (numbered (2));
    panel.deleteSelected();   // the live set
    EXPECT_FALSE (panel.deleteArmed);
    panel.selectSlot (7);     // an empty cell
    EXPECT_EQ (previews, juce::StringArray()) << "an empty cell leaves the last preview";
    panel.deleteSelected();
    panel.handlePadInput (4);
    // 55 is the refusal: once for deleting the live set, then, after the 79 of selecting cell 7,
    // once for deleting and once for wearing an empty cell.
    EXPECT_EQ (notes, (std::vector<int> { 55, 79, 55, 55 }));
    EXPECT_TRUE (panel.isVisible()) << "wearing an empty cell leaves the panel open";
    EXPECT_EQ (closes, 0);

    // A worn set that is no longer listed opens on the live set, and putting back still restores it.
    open (numbered (2), "18:999");
    EXPECT_EQ (panel.selection, 0);
    panel.handlePadInput (5);
    // The put-back uses the name worn at opening and not a slot, so it works for a set the list
    // lacks.
    EXPECT_EQ (previews, juce::StringArray { "18:999" });
    EXPECT_EQ (notes, std::vector<int> { 60 });
}

TEST_F (Locker, TwentySetsFillTheLockerAndMoreFromTheSeedingAllShow)
{
    // The count line, under the title, turns amber when the locker is full.
    const auto amberPixels = [this]
    {
        // Painted with openProgress at 1, so the count does not depend on how far the opening has
        // got.
        panel.openProgress = 1.0f;
        juce::Image image (juce::Image::ARGB, 1320, 990, true, juce::SoftwareImageType());
        {
            // The inner scope ends the Graphics before the pixels are read.
            juce::Graphics g (image);
            panel.paint (g);
        }
        int n = 0;
        for (int y = 207; y < 223; ++y)
            for (int x = 90; x < 600; ++x)
            {
                const auto c = image.getPixelAt (x, y);
                // Amber here means red above 224, green from 145 to 199 and blue below 112.
                n += c.getRed() > 0xe0 && c.getGreen() > 0x90 && c.getGreen() < 0xc8 && c.getBlue() < 0x70 ? 1 : 0;
            }
        return n;
    };
    open (numbered (20));
    // Twenty saved sets and the live one.
    EXPECT_EQ (panel.cellCount(), 21);
    EXPECT_GT (amberPixels(), 100);
    // One set fewer must leave no amber at all, which also shows that nothing else in that strip
    // passes the colour test.
    open (numbered (19));
    EXPECT_EQ (amberPixels(), 0);

    open (numbered (26));
    EXPECT_EQ (panel.cellCount(), 27);
    // Pad 3 steps one cell on. From cell 0 it takes 26 steps to the last cell, and the other 14
    // presses must change nothing.
    for (int i = 0; i < 40; ++i)
        panel.handlePadInput (3);
    EXPECT_EQ (panel.selection, 26);
    EXPECT_GT (panel.scroll, 0.0f);
    EXPECT_EQ (notes.size(), 26u) << "steps past the last cell make no sound";
    // The scroll follows the selection far enough to show the last cell whole, with a hundredth of
    // a pixel allowed for rounding.
    EXPECT_LE (panel.cellBounds (26).getBottom(), panel.listBounds.getBottom() + 0.01f);
}

TEST_F (Locker, KeysWithAModifierAreLeftToTheView)
{
    open (numbered (3));
    // The rows run in order on one panel, so each selection starts from the row before. Down and
    // up move by 2 because the grid has two columns: 1 to 3 and back to 1. An unconsumed key must
    // leave the selection alone.
    const struct { int code; juce::ModifierKeys mods; bool consumed; int selection; } rows[] = {
        { juce::KeyPress::rightKey, {}, true, 1 },
        { juce::KeyPress::downKey, {}, true, 3 },
        { juce::KeyPress::leftKey, juce::ModifierKeys::shiftModifier, false, 3 },
        { juce::KeyPress::upKey, {}, true, 1 },
        { 'q', {}, false, 1 },
        { juce::KeyPress::escapeKey, juce::ModifierKeys::altModifier, false, 1 },
        { juce::KeyPress::escapeKey, juce::ModifierKeys::ctrlModifier, false, 1 },
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ (panel.keyPressed (juce::KeyPress (row.code, row.mods, 0)), row.consumed) << row.code;
        EXPECT_EQ (panel.selection, row.selection) << row.code;
    }
    EXPECT_EQ (closes, 0);
    // Return wears slot 1, which is 18:100, saves it, plays 84 and closes.
    EXPECT_TRUE (panel.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (settings.buttonStyle, "18:100");
    EXPECT_EQ (saved().buttonStyle, "18:100");
    EXPECT_EQ (notes.back(), 84);
    EXPECT_EQ (closes, 1);
}

TEST_F (Locker, TheMouseSelectsWearsOnADoubleClickDeletesOnTheBadgeAndPutsBackOutside)
{
    open (numbered (3), "18:101");
    {
        RecordingContext context;
        paint (context);
    }
    const auto cell = [this] (int i) { return panel.cellBounds (i).getCentre(); };

    panel.mouseDown (screenmouse::at (panel, cell (0)));
    EXPECT_EQ (panel.selection, 0);
    EXPECT_EQ (previews, juce::StringArray { "" });
    // The last argument is the click count. The cell was selected by the press before, so this
    // second click wears it.
    panel.mouseDown (screenmouse::event (panel, cell (0), cell (0), 2));
    EXPECT_EQ (closes, 1) << "a double click on the selected live cell wears it";
    EXPECT_TRUE (settings.buttonStyle.isEmpty());
    EXPECT_EQ (notes, std::vector<int> { 79 }) << "and plays nothing of its own";

    open (numbered (3), "18:101");
    {
        RecordingContext context;
        paint (context);
    }
    // With an empty rectangle the next press would miss the badge, so the test stops here.
    ASSERT_FALSE (panel.deleteBadgeBounds.isEmpty());
    panel.mouseDown (screenmouse::at (panel, panel.deleteBadgeBounds.getCentre()));
    EXPECT_TRUE (panel.deleteArmed);
    // Three sets fill slots 1 to 3, so cell 5 is empty.
    panel.mouseDown (screenmouse::event (panel, cell (5), cell (5), 2));
    EXPECT_EQ (panel.selection, 5) << "a double click on an empty cell only selects it";
    EXPECT_EQ (closes, 0);

    panel.mouseDown (screenmouse::at (panel, { 30.0f, 30.0f }));
    EXPECT_EQ (closes, 1);
    EXPECT_EQ (previews.strings.getLast(), "18:101");
    // 67 is the arming on the badge and 79 the selection of cell 5. Pad 5 plays 60 for the same
    // put-back, but the mouse plays nothing.
    EXPECT_EQ (notes, (std::vector<int> { 67, 79 })) << "a press outside puts back without a note";
    EXPECT_EQ (settings.buttonStyle, "18:101");
}

TEST_F (Locker, TheWheelScrollsWithinTheGrid)
{
    open (numbered (20));
    const float largest = panel.maxScroll();
    // Three rows and the two gaps of 6 between them fill the list's height.
    const float ch = (panel.listBounds.getHeight() - 12.0f) / 3.0f;
    // 21 cells in two columns make 11 rows: ten with a gap below and a last one without. What
    // exceeds the list's height, and 4 more, can be scrolled.
    EXPECT_FLOAT_EQ (largest, 10.0f * (ch + 6.0f) + ch - panel.listBounds.getHeight() + 4.0f);
    juce::MouseWheelDetails w {};
    // One unit of wheel is 200 pixels, and a negative delta scrolls down: -0.5 goes to 100. The
    // rows build on each other, so the last starts at the largest scroll and 0.25 takes 50 off it.
    // The first and third ask for more than there is and are clamped.
    for (const auto& [delta, scroll] : { std::pair { 1.0f, 0.0f }, { -0.5f, 100.0f }, { -50.0f, largest }, { 0.25f, largest - 50.0f } })
    {
        w.deltaY = delta;
        panel.mouseWheelMove (screenmouse::at (panel, { 900.0f, 500.0f }), w);
        EXPECT_FLOAT_EQ (panel.scroll, scroll) << delta;
    }
}

TEST_F (Locker, TheLivePictureFollowsAChangeTwoTicksLaterAndEveryTwelveTicks)
{
    open (numbered (2));
    std::vector<int> fetchedAt;
    for (int tick = 1; tick <= 30; ++tick)
    {
        // The move comes before tick 16 is run, so that tick is the first after the change.
        if (tick == 16)
            panel.moveSelection (1);
        const int before = livePictures;
        panel.timerCallback();
        if (livePictures > before)
            fetchedAt.push_back (tick);
    }
    panel.stopTimer();
    // 2 and 17 are the second ticks after the opening and after the move. 13 and 26 are the
    // regular fetches, which still come although the move brought one in between.
    EXPECT_EQ (fetchedAt, (std::vector<int> { 2, 13, 17, 26 }));
    EXPECT_TRUE (panel.livePicture.isValid());
}

TEST_F (Locker, TheThumbnailWarmUpStopsAtTheFirstSetNotReady)
{
    open ({ "18:1", "18:2", "18:3" });
    thumbnails["18:1"] = juce::Image (juce::Image::ARGB, 20, 8, true);
    // Leaves only what the next single tick asks for.
    pictureAsks.clear();
    panel.timerCallback();
    // The tick goes through the sets in order. 18:2 comes back invalid, so 18:3 is not asked for;
    // once all are ready, one tick gets through all three.
    EXPECT_EQ (pictureAsks, (juce::StringArray { "18:1", "18:2" }));
    thumbnails["18:2"] = thumbnails["18:3"] = thumbnails["18:1"];
    pictureAsks.clear();
    panel.timerCallback();
    panel.stopTimer();
    EXPECT_EQ (pictureAsks, (juce::StringArray { "18:1", "18:2", "18:3" }));
}

TEST_F (Locker, CellsAreCachedOnceTheirThumbnailIsThereAndTheCacheIsEmptiedWhenFull)
{
    open ({ "18:1", "18:2", "18:3" });
    thumbnails["18:1"] = juce::Image (juce::Image::ARGB, 20, 8, true);
    {
        RecordingContext context;
        paint (context);
    }
    EXPECT_EQ (panel.cellPictures.size(), 2u);
    // A key is the set's name, a bar and the cell's size, so the live set's key begins with the
    // bar. The counts come before the lookup below because operator[] would add a missing key.
    EXPECT_EQ (panel.cellPictures.count ("|214x182"), 1u) << "the live set is cached at once";
    EXPECT_EQ (panel.cellPictures.count ("18:1|214x182"), 1u);
    EXPECT_EQ (panel.cellPictures.count ("18:2|214x182"), 0u) << "no thumbnail yet: drawn plain, not kept";
    // A juce Image shares its pixels when copied. Holding this copy keeps them alive, so equal
    // pixel data later proves that it is the same picture.
    const auto live = panel.cellPictures["|214x182"];
    // Cached at twice the cell's size: 214 x 182 becomes 428 x 364.
    EXPECT_EQ (live.getWidth(), 428);
    EXPECT_EQ (live.getHeight(), 364);

    thumbnails["18:2"] = thumbnails["18:1"];
    {
        RecordingContext context;
        paint (context);
    }
    EXPECT_EQ (panel.cellPictures.count ("18:2|214x182"), 1u) << "drawn again once its thumbnail came";
    EXPECT_TRUE (panel.cellPictures["|214x182"].getPixelData() == live.getPixelData()) << "a kept cell is not drawn again";

    // Fills the cache past its limit: 3 real cells and 58 extra keys make 61.
    for (int i = 0; i < 58; ++i)
        panel.cellPictures["x" + juce::String (i)] = live;
    ASSERT_EQ (panel.cellPictures.size(), 61u);
    thumbnails["18:3"] = thumbnails["18:1"];
    {
        RecordingContext context;
        paint (context);
    }
    // The live set, 18:1 and 18:2 were found in the cache before 18:3 needed a place, so this
    // paint does not put them back and only the new cell remains.
    EXPECT_EQ (panel.cellPictures.size(), 1u) << "61 held: emptied whole before the new one is kept";
    EXPECT_EQ (panel.cellPictures.count ("18:3|214x182"), 1u);
}

TEST_F (Locker, TheToastFadesInAndOutOverTwoPointSixSeconds)
{
    open (numbered (2));
    panel.message = "DELETED  -  A SLOT IS FREE FOR NEW BUTTONS";
    const juce::Colour outline (0xff3fb36a);
    // A rise of 6 a second fits the first rows: 0.05 x 6 is 0.3, and 0.2 x 6 is capped at 1. On
    // the way out 0.3 is left a tenth of a second before the end at 2.6.
    const struct { float age, alpha; } rows[] = { { 0.05f, 0.3f }, { 0.2f, 1.0f }, { 2.0f, 1.0f }, { 2.5f, 0.3f }, { 2.6f, 0.0f }, { 9.0f, 0.0f } };
    for (const auto& row : rows)
    {
        panel.messageAge = row.age;
        RecordingContext context;
        paint (context);
        // Stays 0 when no toast is drawn, which is what the last two rows expect.
        float strongest = 0.0f;
        for (const auto& e : context.log)
            if (e.kind == RecordingContext::Kind::fillPath && e.fill.isColour() && e.fill.colour.withAlpha (1.0f) == outline)
                strongest = std::max (strongest, e.fill.colour.getFloatAlpha());
        EXPECT_NEAR (strongest, row.alpha, 0.01f) << "age " << row.age;
    }
}

TEST_F (Locker, LightSetsGetBlackArrowsAndRims)
{
    // Grey turns light between 0x8c and 0x8d. Full green is light while full red and full blue are
    // not, so the channels are weighted and not simply averaged.
    const struct { juce::uint32 colour; bool light; } rows[] = {
        { 0xff8c8c8c, false }, { 0xff8d8d8d, true }, { 0xffff0000, false }, { 0xff00ff00, true }, { 0xff0000ff, false },
        { 0xffffffff, true }, { 0xff000000, false }, { 0xff8a90a0, true }, { 0xff555a66, false },
    };
    open ({ "18:1" });
    for (const auto& row : rows)
    {
        EXPECT_EQ (QSButtonsPanel::isLightColour (juce::Colour (row.colour)), row.light) << std::hex << row.colour;
        panel.onSetColour = [c = row.colour] (const juce::String&) { return juce::Colour (c); };
        RecordingContext context;
        juce::Graphics g (context);
        panel.paintButtonSet (g, { 0.0f, 0.0f, 214.0f, 182.0f }, 1, {});
        const auto rims = [&] (juce::Colour c) { return context.fillsInColour (c.withAlpha ((juce::uint8) 0xd9)); };
        // One rim for each of the set's eight buttons, all in the same colour.
        EXPECT_EQ (rims (juce::Colours::black), row.light ? 8 : 0) << std::hex << row.colour;
        EXPECT_EQ (rims (juce::Colours::white), row.light ? 0 : 8) << std::hex << row.colour;
    }
}

TEST_F (Locker, EachButtonShowsItsOwnSliceOfTheThumbnail)
{
    open ({ "18:1" });
    // A slice is half the thumbnail's width but at least 8: 17 gives 8, and 9 gives 8 instead of
    // 4. Each start leaves room for a whole slice, so 9 wide has nowhere to go but 0.
    const struct { int width; std::vector<int> starts; int sliceWidth; } rows[] = {
        { 100, { 0, 20, 40, 10, 30, 0, 20, 40 }, 50 },
        { 17, { 0, 2, 4, 6, 8, 2, 4, 6 }, 8 },
        { 9, { 0, 0, 0, 0, 0, 0, 0, 0 }, 8 },
    };
    for (const auto& row : rows)
    {
        // Each column of the thumbnail carries its x in its red channel.
        juce::Image thumbnail (juce::Image::ARGB, row.width, 30, true);
        for (int x = 0; x < row.width; ++x)
            for (int y = 0; y < 30; ++y)
                thumbnail.setPixelAt (x, y, juce::Colour ((juce::uint8) x, 0, 0));
        RecordingContext context;
        juce::Graphics g (context);
        panel.paintButtonSet (g, { 0.0f, 0.0f, 214.0f, 182.0f }, 1, thumbnail);
        std::vector<int> starts;
        for (const auto& e : context.log)
            if (e.kind == RecordingContext::Kind::drawImage)
            {
                // The first pixel's red is the column the slice was cut from. That works because
                // each width here is below 256.
                starts.push_back (e.image.getPixelAt (0, 0).getRed());
                EXPECT_EQ (e.image.getWidth(), std::min (row.sliceWidth, row.width - starts.back()));
            }
        EXPECT_EQ (starts, row.starts) << row.width << " wide";
    }
}

TEST_F (Locker, ATinyBoxDrawsOnlyTheAutoBadgeOfTheLiveSet)
{
    open ({ "18:1" });
    // The first box is too low for buttons and the second too narrow.
    for (const auto& box : { juce::Rectangle<float> (0, 0, 214, 36), juce::Rectangle<float> (0, 0, 20, 182) })
    {
        RecordingContext live, saved;
        {
            juce::Graphics g (live);
            panel.paintButtonSet (g, box, 0, {});
        }
        {
            juce::Graphics g (saved);
            panel.paintButtonSet (g, box, 1, {});
        }
        EXPECT_EQ (saved.drawCount(), 0);
        EXPECT_EQ (live.fillsInColour (juce::Colours::white.withAlpha ((juce::uint8) 0x1f)), 1) << "the AUTO badge";
        EXPECT_EQ (live.count (RecordingContext::Kind::fillPath), 1);
    }
}
} // namespace
