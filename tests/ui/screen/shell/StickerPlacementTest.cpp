/*
 * Checks where a sticker may sit on the controller shell and how it is stored as colon-separated
 * text. The first three tests call the size, record, parsing and spot functions directly with
 * hand-made shapes and zones. The ShellDrops tests take zones from a real view and the outline
 * from controllerOutline, then go from the fit search, through a drop into a string list, to the
 * view's own drag and drop callbacks and the saved settings. Those tests look for an open spot
 * first, so they do not depend on fixed coordinates.
 */
#include <gtest/gtest.h>

#include "ui/screen/shell/StickerPlacement.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"
#include "ui/pad/PadGeometry.h"

namespace
{
juce::Path square (float x, float y, float w, float h)
{
    juce::Path p;
    p.addRectangle (x, y, w, h);
    return p;
}

TEST (StickerPlacement, SizeByHashRecordsAndOffsets)
{
    struct Row { StickerId id; float size; };
    // Equal ids must give equal sizes on every run, so the results are pinned, including one for
    // the negative id -1.
    for (const auto& r : { Row { 0, 24 }, Row { 1, 50 }, Row { 2, 50 }, Row { 7, 38 }, Row { 40, 24 }, Row { 1000, 38 }, Row { -1, 24 } })
        EXPECT_EQ (stickerSizeFor (r.id), r.size) << "id " << r.id;

    // Position and size are written with one decimal and rotation with three; the id has none.
    EXPECT_EQ (stickerRecord (7, 512.5f, 233.0f, -0.118f, 38.0f), "7:512.5:233.0:-0.118:38.0");

    const auto& offsets = stickerFitOffsets();
    EXPECT_EQ (offsets.size(), 1048u);
    // The nearest offset is 6 away and the list is sorted, so the drop point itself is not in it.
    EXPECT_FLOAT_EQ (offsets.front().getDistanceFromOrigin(), 6.0f);
    for (size_t i = 1; i < offsets.size(); ++i)
        ASSERT_LE (offsets[i - 1].getDistanceFromOrigin(), offsets[i].getDistanceFromOrigin()) << i;
}

TEST (StickerPlacement, StoredEntriesAreReadOrSkipped)
{
    const auto good = parseStickerEntry ("7:512.5:233.0:-0.118:38.0");
    ASSERT_TRUE (good.has_value());
    EXPECT_EQ (good->id, 7);
    EXPECT_FLOAT_EQ (good->x, 512.5f);
    EXPECT_FLOAT_EQ (good->rotation, -0.118f);
    // 4294967295 is 2^32 - 1, whose 32 bits read as a signed number are -1.
    EXPECT_EQ (parseStickerEntry ("4294967295:10.0:20.0:0.000:24.0")->id, -1) << "ids read unsigned";

    // Covers wrong field counts, values that are not finite or overflow a float, ids that are not
    // whole or exceed 32 bits, numbers out of range, an empty field and trailing text.
    for (const char* bad : { "x", "", "7:1:2:3", "7:1:2:3:30:9", "7:nan:200:0:30", "7:inf:200:0:30", "7:1e40:200:0:30",
                             "abc:100:200:0:30", "7.5:100:200:0:30", "7:-5:200:0:30", "7:100:2000:0:30",
                             "7:100:200:9:30", "7:100:200:0:99", "7:100:200:0:0", "99999999999:100:200:0:30",
                             "7::200:0:30", "7:100:200:0:30x" })
        EXPECT_FALSE (parseStickerEntry (bad).has_value()) << '"' << bad << '"';
}

TEST (StickerPlacement, SpotTestRefusesBandRingAndBlockingZones)
{
    const OutlinePolygon box (square (0, 0, 1320, 990));
    // The ring lies 4 outside the size: 30 - 28 = 2 is still inside the box, while 26 - 28 = -2 is
    // above its top edge.
    EXPECT_TRUE (stickerSpotClear ({ 500, 30 }, 24, {}, box));
    EXPECT_FALSE (stickerSpotClear ({ 500, 26 }, 24, {}, box)) << "every sample inside, the ring at 28 is not";
    EXPECT_FALSE (stickerSpotClear ({ 660, 700 }, 24, {}, box)) << "lower-centre band";
    EXPECT_FALSE (stickerSpotClear ({ 290, 700 }, 24, {}, box)) << "the band grown by the size";
    // The band starts at x = 300; grown by 24 it starts at 276, so 290 is refused and 270 is
    // clear.
    EXPECT_TRUE (stickerSpotClear ({ 270, 700 }, 24, {}, box));

    // A sliver over the d-pad (tolerant) is fine, the same over a stick well (blocking) is not.
    const ShellZone dpad { "dpad", { 500, 300, 200, 200 } }, well { "stickWell0", { 500, 300, 200, 200 } };
    const juce::Point<float> edge (600.0f - 102.0f - 24.0f + 1.0f, 400.0f);
    EXPECT_TRUE (stickerSpotClear (edge, 24, { dpad }, box));
    EXPECT_FALSE (stickerSpotClear (edge, 24, { well }, box));
    EXPECT_FALSE (stickerSpotClear ({ 600, 400 }, 24, { dpad }, box)) << "more than 10 % over the d-pad";
    EXPECT_TRUE (stickerSpotClear ({ 600, 400 }, 24, { { "plugPrompt", { 500, 300, 200, 200 } } }, box)) << "ignored zone";
}

struct ShellDrops : ::testing::Test
{
    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSMainView> view;
    std::vector<ShellZone> zones;
    std::unique_ptr<OutlinePolygon> outline;

    void SetUp() override
    {
        // knobOffsets lives outside the fixture, so it is cleared before and after each test to
        // keep values from leaking between them.
        knobOffsets.fill ({});
        editortest::writeSettings ([] (AppSettings&) {});
        processor = editortest::makeProcessor (true);
        view = std::make_unique<QSMainView> (*processor);
        view->setBounds (0, 0, QSMainView::designWidth, QSMainView::designHeight);
        zones = view->collectShellZones();
        outline = std::make_unique<OutlinePolygon> (controllerOutline());
    }
    void TearDown() override
    {
        // The view was built on the processor and must go first; the processor is destroyed later
        // with the fixture.
        view.reset();
        knobOffsets.fill ({});
    }
};

TEST_F (ShellDrops, DropMessagesAndTheStoredEntry)
{
    juce::StringArray list { "x", "3:100.0:300.0:0.000:30.0", "x" };
    const auto before = list;

    // A point off the controller and a point on it with no room nearby are refused with different
    // messages.
    auto r = dropStickerInto (list, 7, { 5, 5 }, zones, *outline, {}, 0.264f);
    EXPECT_FALSE (r.stuck);
    EXPECT_EQ (r.message, "DROP IT ON THE CONTROLLER");
    r = dropStickerInto (list, 7, { 660, 228 }, zones, *outline, {}, 0.264f); // the middle of the SCREEN
    EXPECT_FALSE (r.stuck);
    EXPECT_EQ (r.message, "TOO BIG FOR THAT SPOT - TRY MORE OPEN SHELL");
    EXPECT_EQ (list, before) << "a failed drop changes nothing";

    // A spot the open-spot scan found keeps its place exactly.
    const auto spots = scanOpenShellSpots (*outline, zones);
    const auto spot = std::find_if (spots.begin(), spots.end(), [] (const ShellSpot& s) { return s.radius >= 48.0f; });
    ASSERT_NE (spot, spots.end());
    r = dropStickerInto (list, 7, { spot->x, spot->y }, zones, *outline, {}, 0.264f);
    EXPECT_TRUE (r.stuck);
    EXPECT_EQ (r.message, "STUCK IT ON: " + stickerName (7));
    // Three entries went in; the successful drop removed both unreadable "x" entries and appended
    // the new one after the survivor.
    ASSERT_EQ (list.size(), 2) << list.joinIntoString (";");
    EXPECT_EQ (list[0], "3:100.0:300.0:0.000:30.0");
    // The last argument 0.264 becomes the rotation -0.118, which agrees with (0.264 - 0.5) * 0.5.
    EXPECT_EQ (list[1], stickerRecord (7, spot->x, spot->y, -0.118f, 38.0f));
    EXPECT_TRUE (list[1].endsWith (":-0.118:38.0")) << list[1];
}

TEST_F (ShellDrops, StickersKeepApartAndOutOfTheBand)
{
    const auto spots = scanOpenShellSpots (*outline, zones);
    const auto spot = std::find_if (spots.begin(), spots.end(), [] (const ShellSpot& s) { return s.radius >= 48.0f; });
    ASSERT_NE (spot, spots.end());

    PlacedSticker big;
    big.x = spot->x;
    big.y = spot->y;
    big.size = 50.0f;
    big.userIndex = 0;
    // No sticker here has the index -2, so the big one counts as an obstacle.
    const auto fit = fitSticker ({ spot->x, spot->y }, 30.0f, zones, *outline, { big }, -2);
    ASSERT_TRUE (fit.has_value());
    // 64 is 0.8 of the two sizes added together, 30 + 50 = 80, so a slight overlap is allowed.
    EXPECT_GE (fit->getDistanceFrom ({ big.x, big.y }), 64.0f);
    // The sticker being moved does not push itself away.
    EXPECT_EQ (fitSticker ({ spot->x, spot->y }, 30.0f, zones, *outline, { big }, 0), juce::Point<float> (spot->x, spot->y));

    // Points with no fit are skipped: the loops check where a fit lands, not that there is one.
    const juce::Rectangle<float> band (300, 684, 720, 292);
    for (float size : stickerSizes)
        for (float y = 600; y <= 960; y += 60)
            for (float x = 200; x <= 1120; x += 80)
                if (const auto q = fitSticker ({ x, y }, size, zones, *outline, {}, -2))
                {
                    EXPECT_FALSE (band.expanded (size).contains (*q)) << x << "," << y << " size " << size;
                    EXPECT_TRUE (outline->contains (*q));
                }
}
TEST_F (ShellDrops, TheBookDropsThroughTheViewAndTheEntryIsSaved)
{
    const auto spots = scanOpenShellSpots (*outline, zones);
    const auto spot = std::find_if (spots.begin(), spots.end(), [] (const ShellSpot& s) { return s.radius >= 48.0f; });
    ASSERT_NE (spot, spots.end());

    // Moving only updates the drag preview; the message and the stored list are checked after the
    // drop.
    view->stickerBook.onDragMove (7, { 5.0f, 5.0f });
    EXPECT_FALSE (view->overlayState.stickerDrag.fits);
    view->stickerBook.onDrop (7, { 5.0f, 5.0f });
    EXPECT_EQ (view->screenMessage, "DROP IT ON THE CONTROLLER");
    EXPECT_TRUE (view->settings.customStickers.isEmpty());

    view->stickerBook.onDragMove (7, { spot->x, spot->y });
    EXPECT_TRUE (view->overlayState.stickerDrag.fits);
    EXPECT_EQ (view->overlayState.stickerDrag.fitPoint, juce::Point<float> (spot->x, spot->y));
    view->stickerBook.onDrop (7, { spot->x, spot->y });
    EXPECT_FALSE (view->overlayState.stickerDrag.active);
    EXPECT_EQ (view->screenMessage, "STUCK IT ON: " + stickerName (7));
    ASSERT_EQ (view->settings.customStickers.size(), 1);

    // A separate settings object loads the entry again, which proves it was saved and not just
    // held by the view.
    AppSettings reread;
    reread.load();
    ASSERT_EQ (reread.customStickers.size(), 1);
    const auto entry = parseStickerEntry (reread.customStickers[0]);
    ASSERT_TRUE (entry.has_value()) << reread.customStickers[0];
    EXPECT_EQ (entry->id, 7);
    // The record keeps one decimal, so this holds only if the spot's x survives that rounding.
    EXPECT_FLOAT_EQ (entry->x, spot->x);
    EXPECT_FLOAT_EQ (entry->size, 38.0f);
    // The view picks the rotation itself, so only its limit of 0.25 can be checked, with a little
    // room for float error.
    EXPECT_LT (std::abs (entry->rotation), 0.2501f);
}
} // namespace
