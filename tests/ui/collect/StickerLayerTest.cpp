#include <gtest/gtest.h>

#include "ui/collect/StickerPlacement.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"
#include "ui/pad/PadGeometry.h"

namespace
{
struct PadWithStickers : ::testing::Test
{
    LookRecord look;
    std::unique_ptr<QSPad> pad;
    juce::StringArray custom, peeled;
    std::vector<std::pair<std::int32_t, bool>> peelCalls;

    void SetUp() override
    {
        pad = std::make_unique<QSPad> (&look);
        pad->setBounds (0, 0, 1320, 990);
        pad->customList = &custom;
        pad->peeledList = &peeled;
        pad->onStickerPeeled = [this] (std::int32_t id, bool user) { peelCalls.push_back ({ id, user }); };
    }
};

TEST_F (PadWithStickers, StoredEntriesBecomeStickersOrAreSkipped)
{
    struct Row { const char* entry; bool shown; float x, rotation, size; };
    const Row rows[] = {
        { "x", false, 0, 0, 0 },
        { "", false, 0, 0, 0 },
        { "7:100:200", false, 0, 0, 0 },
        { "7:100:200:0.1", false, 0, 0, 0 },
        { "7:100.0:200.0:0.100:38.0:extra", true, 100, 0.1f, 38 },
        { "7:1320:990:0:30", true, 1320, 0, 30 },
        { "7:1320.5:200:0:30", false, 0, 0, 0 },
        { "7:abc:200:0:30", false, 0, 0, 0 },
        { "7:100:-1:0:30", false, 0, 0, 0 },
        { "7: 100 :200:0:30", true, 100, 0, 30 },
        { "7:100:200:9:500", true, 100, 0, 30 },
        { "7:1e3:200:0:24", true, 1000, 0, 24 },
        { "7:nan:200:0:24", false, 0, 0, 0 },
    };
    for (const auto& row : rows)
        custom.add (row.entry);

    pad->layoutStickers();
    size_t next = 0;
    for (int i = 0; i < (int) std::size (rows); ++i)
    {
        const auto& row = rows[i];
        if (! row.shown)
            continue;
        ASSERT_LT (next, pad->placedStickers.size()) << row.entry;
        const auto& s = pad->placedStickers[next++];
        EXPECT_EQ (s.userIndex, i) << row.entry << ": the slot is the entry's place in the stored list";
        EXPECT_FLOAT_EQ (s.x, row.x) << row.entry;
        EXPECT_FLOAT_EQ (s.rotation, row.rotation) << row.entry;
        EXPECT_FLOAT_EQ (s.size, row.size) << row.entry;
    }
    EXPECT_EQ (next, pad->placedStickers.size());

    // Nothing changed: the layout keeps its records (and their peel state).
    pad->placedStickers[0].lift = 0.5f;
    pad->layoutStickers();
    EXPECT_FLOAT_EQ (pad->placedStickers[0].lift, 0.5f);
    pad->layoutSeed = -1;
    pad->layoutStickers();
    EXPECT_FLOAT_EQ (pad->placedStickers[0].lift, 0.0f) << "the owner forces a rebuild";
}

TEST_F (PadWithStickers, PeelEndsComeOffAboveFourFifthsOrWhenForced)
{
    custom = { "7:300.0:500.0:0.000:30.0", "9:900.0:500.0:0.000:30.0", "11:600.0:400.0:0.000:24.0" };
    pad->layoutStickers();
    ASSERT_EQ (pad->placedStickers.size(), 3u);

    // Lifted to 0.8 exactly and let go: it stays lifted.
    pad->pullSticker (0, { 1.0f, 0.0f }, 0.8f);
    EXPECT_EQ (pad->peelIndex, 0);
    EXPECT_FLOAT_EQ (pad->placedStickers[0].peelDir.x, -1.0f) << "it lifts from the edge opposite the pull";
    pad->placedStickers[0].lift = 0.8f;
    pad->peelSticker (false);
    EXPECT_FALSE (pad->placedStickers[0].peeledOff);
    EXPECT_FLOAT_EQ (pad->placedStickers[0].liftTarget, 0.8f);
    EXPECT_EQ (pad->peelIndex, -1);

    pad->pullSticker (0, { 1.0f, 0.0f }, 1.0f);
    pad->placedStickers[0].lift = 0.81f;
    pad->placedStickers[1].lift = 0.3f; // another sticker's state survives the peel
    pad->peelSticker (false);
    EXPECT_TRUE (pad->placedStickers[0].peeledOff);
    EXPECT_EQ (custom[0], "x") << "the entry becomes a hole; the other entries keep their places";
    EXPECT_EQ (custom.size(), 3);
    ASSERT_EQ (peelCalls.size(), 1u);
    EXPECT_EQ (peelCalls[0], std::make_pair (7, true));
    pad->layoutStickers();
    EXPECT_FLOAT_EQ (pad->placedStickers[1].lift, 0.3f) << "a peel does not rebuild the layout";
    EXPECT_EQ (pad->peelResidues.size(), 1u);

    // A forced peel takes a flat sticker off; its fall ends after the slide and 3.2 s.
    pad->pullSticker (2, {}, 0.0f);
    pad->peelSticker (true);
    auto& s = pad->placedStickers[2];
    ASSERT_TRUE (s.peeledOff);
    EXPECT_EQ (s.fallTime, 0.0f);
    EXPECT_FALSE (controllerOutline().contains (s.fallExit, 1.0f)) << "it slides just past the edge";
    const float total = s.slideDuration + 3.2f;
    float t = 0.0f;
    while (t + 0.05f < total - 0.01f)
    {
        EXPECT_TRUE (pad->tickStickers (0.05f));
        t += 0.05f;
    }
    EXPECT_GE (pad->placedStickers[2].fallTime, 0.0f);
    pad->tickStickers (0.1f);
    EXPECT_EQ (pad->placedStickers[2].fallTime, -1.0f);

    // Pulls on a peeled sticker or outside the list are ignored.
    pad->pullSticker (2, { 1.0f, 0.0f }, 1.0f);
    pad->pullSticker (7, { 1.0f, 0.0f }, 1.0f);
    EXPECT_EQ (pad->peelIndex, -1);
}

TEST_F (PadWithStickers, SpringFollowsTheTargetInSubSteps)
{
    custom = { "7:300.0:500.0:0.000:30.0" };
    pad->layoutStickers();
    pad->pullSticker (0, { 0.0f, 1.0f }, 0.6f);
    for (int i = 0; i < 60; ++i)
        pad->tickStickers (0.05f);
    EXPECT_FLOAT_EQ (pad->placedStickers[0].lift, 0.6f);
    EXPECT_FLOAT_EQ (pad->placedStickers[0].liftVelocity, 0.0f);
    EXPECT_FALSE (pad->tickStickers (0.016f)) << "a resting sticker costs no repaint";
}

TEST_F (PadWithStickers, StuckStickersArePainted)
{
    const auto render = [this]
    {
        juce::Image image (juce::Image::ARGB, 1320, 990, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        pad->paintEntireComponent (g, true);
        return image;
    };
    const auto bare = render();
    custom = { "7:300.0:500.0:0.000:38.0" };
    const auto stuck = render();
    EXPECT_NE (bare.getPixelAt (300, 500), stuck.getPixelAt (300, 500));
    EXPECT_EQ (bare.getPixelAt (900, 500), stuck.getPixelAt (900, 500));
    pad->hideStickers = true;
    pad->repaint();
    EXPECT_EQ (render().getPixelAt (300, 500), bare.getPixelAt (300, 500));
}

struct ShellRefit : ::testing::Test
{
    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSMainView> view;

    void start (juce::StringArray stored)
    {
        knobOffsets.fill ({});
        editortest::writeSettings ([&] (AppSettings& s) { s.customStickers = stored; });
        processor = editortest::makeProcessor (true);
        view = std::make_unique<QSMainView> (*processor);
        view->setBounds (0, 0, QSMainView::designWidth, QSMainView::designHeight);
    }
    void TearDown() override
    {
        view.reset();
        knobOffsets.fill ({});
    }
};

TEST_F (ShellRefit, TheScanFillsTheSpotsAndRefitsStoredStickers)
{
    start ({});
    const auto zones = view->collectShellZones();
    const OutlinePolygon outline (controllerOutline());
    const auto spots = scanOpenShellSpots (outline, zones);
    const auto open = std::find_if (spots.begin(), spots.end(), [] (const ShellSpot& s) { return s.radius >= 48.0f; });
    ASSERT_NE (open, spots.end());
    const auto knob = zoneNamed (zones, "knob:RATE").getCentre();

    view.reset();
    start ({ stickerRecord (7, open->x, open->y, 0.1f, 38.0f), "x", stickerRecord (9, knob.x, knob.y, -0.2f, 30.0f),
             stickerRecord (11, 660.0f, 228.0f, 0.0f, 50.0f), "3:1:2" });
    view->findOpenShellSpots();

    EXPECT_EQ (view->pad.stickerSlots.size(), spots.size());
    const auto& list = view->settings.customStickers;
    ASSERT_EQ (list.size(), 3) << list.joinIntoString (";");
    EXPECT_EQ (list[0], stickerRecord (7, open->x, open->y, 0.1f, 38.0f)) << "a sticker that fits stays";
    const auto moved = parseStickerEntry (list[1]);
    ASSERT_TRUE (moved.has_value());
    EXPECT_EQ (moved->id, 9);
    EXPECT_FLOAT_EQ (moved->rotation, -0.2f);
    EXPECT_TRUE (stickerSpotClear ({ moved->x, moved->y }, 30.0f, zones, outline)) << "moved off the knob";
    EXPECT_LT (juce::Point<float> (moved->x, moved->y).getDistanceFrom (knob), 120.0f);
    EXPECT_EQ (list[2], "3:1:2") << "short entries are left alone; the SCREEN sticker had nowhere to go";

    AppSettings reread;
    reread.load();
    EXPECT_EQ (reread.customStickers, list);

    // The tick scans again once the nudging emptied the spots.
    view->pad.stickerSlots.clear();
    view->tickStickerLayer (0.016f);
    EXPECT_EQ (view->pad.stickerSlots.size(), spots.size());
}

TEST_F (ShellRefit, PeelingAStuckStickerSavesItsHoleAndCountsForTheChallenge)
{
    start ({ "7:300.0:500.0:0.000:30.0" });
    view->pad.layoutStickers();
    ASSERT_EQ (view->pad.placedStickers.size(), 1u);
    view->pad.pullSticker (0, { 1.0f, 0.0f }, 1.0f);
    view->pad.peelSticker (true);
    EXPECT_EQ (view->settings.chStats[4], 1);
    AppSettings reread;
    reread.load();
    EXPECT_EQ (reread.customStickers, juce::StringArray ("x"));
    EXPECT_EQ (reread.chStats[4], 1);
}
} // namespace
