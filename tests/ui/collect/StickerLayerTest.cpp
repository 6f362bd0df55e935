/*
 * Exercises the sticker layer from stored text to painted pixels. Most tests fill the string lists
 * the pad points to, call layoutStickers and read the result from placedStickers; pulls, peels and
 * ticks then act on those same records. Setting layoutSeed to -1 forces the next layout to
 * rebuild, which the tests do when they change inputs under an unchanged seed. The later fixtures
 * add skin stickers drawn from a seed, and a full main view whose settings are written and read
 * back. The skin seed and the knob offsets live outside the fixtures, so these put them back after
 * a test.
 */
#include <gtest/gtest.h>

#include "ui/collect/StickerPlacement.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"
#include "skins/model/SkinColours.h"
#include "ui/look/LookState.h"
#include "ui/pad/PadGeometry.h"

#include <limits>

namespace
{
// The pad holds plain pointers to the look and the two lists, so a test edits the fixture's
// members directly and the pad sees the change at its next layout.
struct PadWithStickers : ::testing::Test
{
    LookRecord look;
    std::unique_ptr<QSPad> pad;
    juce::StringArray custom, peeled;
    // One pair per callback: the sticker's id, and true when it came from the user's list.
    std::vector<std::pair<std::int32_t, bool>> peelCalls;

    void SetUp() override
    {
        pad = std::make_unique<QSPad> (&look);
        // At this size an entry's coordinates run from 0 to 1320 and 0 to 990, and a sticker at
        // 300:500 also lands on pixel (300, 500) of an image of the same size.
        pad->setBounds (0, 0, 1320, 990);
        pad->customList = &custom;
        pad->peeledList = &peeled;
        pad->onStickerPeeled = [this] (std::int32_t id, bool user) { peelCalls.push_back ({ id, user }); };
    }
};

TEST_F (PadWithStickers, StoredEntriesBecomeStickersOrAreSkipped)
{
    // The numbers are compared for shown rows, so skipped rows carry zeros as filler.
    struct Row { const char* entry; bool shown; float x, rotation, size; };
    // Five fields are needed and further ones are ignored. A bad position drops the entry, with
    // the limits themselves allowed: 1320 passes, 1320.5 does not. A bad rotation or size does not
    // drop it but falls back, so 9 and 500 become 0 and 30.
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
    // Counts placed stickers while i counts stored rows. The first four rows are skipped, so
    // placedStickers[0] has to report userIndex 4; a layout that renumbered its stickers would
    // peel the wrong entry later.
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
    // Catches surplus stickers, which the loop above would not notice.
    EXPECT_EQ (next, pad->placedStickers.size());

    // Nothing changed: the layout keeps its records (and their peel state).
    pad->placedStickers[0].lift = 0.5f;
    // The 0.5 acts as a marker: a rebuild creates fresh records with lift 0, so it survives only
    // if the records were kept.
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
    // Setting lift directly avoids running the spring, which would only come near the threshold.
    pad->placedStickers[0].lift = 0.8f;
    pad->peelSticker (false);
    EXPECT_FALSE (pad->placedStickers[0].peeledOff);
    // Letting go below the threshold does not send the sticker back to flat: the target of the
    // pull stays in force.
    EXPECT_FLOAT_EQ (pad->placedStickers[0].liftTarget, 0.8f);
    EXPECT_EQ (pad->peelIndex, -1);

    pad->pullSticker (0, { 1.0f, 0.0f }, 1.0f);
    // Just above the limit. With the 0.8 case before it, this pins the comparison as strictly
    // greater.
    pad->placedStickers[0].lift = 0.81f;
    pad->placedStickers[1].lift = 0.3f; // another sticker's state survives the peel
    pad->peelSticker (false);
    EXPECT_TRUE (pad->placedStickers[0].peeledOff);
    EXPECT_EQ (custom[0], "x") << "the entry becomes a hole; the other entries keep their places";
    EXPECT_EQ (custom.size(), 3);
    ASSERT_EQ (peelCalls.size(), 1u);
    EXPECT_EQ (peelCalls[0], std::make_pair (7, true));
    // The peel has itself changed the stored list to start with "x". If the layout took that for
    // an outside edit it would rebuild, reset the 0.3 and lose the record of the sticker that is
    // still falling.
    pad->layoutStickers();
    EXPECT_FLOAT_EQ (pad->placedStickers[1].lift, 0.3f) << "a peel does not rebuild the layout";
    EXPECT_EQ (pad->peelResidues.size(), 1u);

    // A forced peel takes a flat sticker off; its fall ends after the slide and 3.2 s.
    pad->pullSticker (2, {}, 0.0f);
    pad->peelSticker (true);
    // A reference into the vector, good only until a layout rebuilds it; the checks after the
    // ticks index the vector again.
    auto& s = pad->placedStickers[2];
    ASSERT_TRUE (s.peeledOff);
    // Fall time counts up from 0 and becomes -1 once the fall is over.
    EXPECT_EQ (s.fallTime, 0.0f);
    EXPECT_FALSE (controllerOutline().contains (s.fallExit, 1.0f)) << "it slides just past the edge";
    const float total = s.slideDuration + 3.2f;
    float t = 0.0f;
    // The 0.01 margin absorbs the rounding of many added steps. The loop stops with between 0.01
    // and about 0.06 s left, so the fall is still running there and the following tick of 0.1 s is
    // sure to cross the end.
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
    // Index 7 is past the three records, so this must be refused before the vector is indexed.
    pad->pullSticker (7, { 1.0f, 0.0f }, 1.0f);
    EXPECT_EQ (pad->peelIndex, -1);
}

TEST_F (PadWithStickers, SpringFollowsTheTargetInSubSteps)
{
    custom = { "7:300.0:500.0:0.000:30.0" };
    pad->layoutStickers();
    pad->pullSticker (0, { 0.0f, 1.0f }, 0.6f);
    // 60 ticks of 0.05 s give the spring 3 s to settle. It has to land on the target with zero
    // velocity, since an endless tiny swing would keep asking for repaints.
    for (int i = 0; i < 60; ++i)
        pad->tickStickers (0.05f);
    EXPECT_FLOAT_EQ (pad->placedStickers[0].lift, 0.6f);
    EXPECT_FLOAT_EQ (pad->placedStickers[0].liftVelocity, 0.0f);
    EXPECT_FALSE (pad->tickStickers (0.016f)) << "a resting sticker costs no repaint";
}

TEST_F (PadWithStickers, StuckStickersArePainted)
{
    // Paints into a fresh cleared image on each call, so two results can be compared pixel by
    // pixel. The software image type keeps the pixels in ordinary memory on every platform.
    const auto render = [this]
    {
        juce::Image image (juce::Image::ARGB, 1320, 990, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        pad->paintEntireComponent (g, true);
        return image;
    };
    const auto bare = render();
    custom = { "7:300.0:500.0:0.000:38.0" };
    // No layoutStickers call comes between the edit and this render, so painting has to bring the
    // layout up to date itself.
    const auto stuck = render();
    EXPECT_NE (bare.getPixelAt (300, 500), stuck.getPixelAt (300, 500));
    // A point 600 units away from the sticker shows that the rest of the picture did not change.
    EXPECT_EQ (bare.getPixelAt (900, 500), stuck.getPixelAt (900, 500));
    pad->hideStickers = true;
    pad->repaint();
    EXPECT_EQ (render().getPixelAt (300, 500), bare.getPixelAt (300, 500));
}

TEST_F (PadWithStickers, BadStoredEntriesAreSkippedOneByOne)
{
    // Ten thousand digits overflow both an integer and a float, and would break a parser with a
    // fixed buffer.
    const juce::String longField = juce::String::repeatedString ("7", 10000);
    struct Row { juce::String entry; bool shown; std::int32_t id; float rotation, size; };
    // Ids clamp to the 32-bit range instead of wrapping: 2147483648 is one too many and gives the
    // maximum. Reading an id skips leading blanks, takes a sign and stops at the first other
    // character, so "  -42abc" is -42 and no digits at all give 0. A value of 1e39 is beyond
    // float: as a position it drops the entry, as a size it falls back to 30.
    const Row rows[] = {
        { "7:nan:200:0:24", false, 0, 0, 0 },
        { "7:100:inf:0:24", false, 0, 0, 0 },
        { "7:1e39:200:0:24", false, 0, 0, 0 },
        { "7:100:200:nan:1e39", true, 7, 0, 30 },
        { "7:100:200:-inf:" + longField, true, 7, 0, 30 },
        { longField + ":100:200:0.5:40", true, std::numeric_limits<std::int32_t>::max(), 0.5f, 40 },
        { "1234567890123456789012345:100:200:0:30", true, std::numeric_limits<std::int32_t>::max(), 0, 30 },
        { "-1234567890123456789012345:100:200:0:30", true, std::numeric_limits<std::int32_t>::min(), 0, 30 },
        { "2147483648:100:200:0:30", true, std::numeric_limits<std::int32_t>::max(), 0, 30 },
        { "-2147483648:100:200:0:30", true, std::numeric_limits<std::int32_t>::min(), 0, 30 },
        { "  -42abc:100:200:0:30", true, -42, 0, 30 },
        { "+8:100:200:0:30", true, 8, 0, 30 },
        { "abc:100:200:0:30", true, 0, 0, 30 },
        { ":100:200:0:30", true, 0, 0, 30 },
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
        // Cutting the text to 40 characters keeps the ten-thousand-digit rows out of the failure
        // output.
        ASSERT_LT (next, pad->placedStickers.size()) << row.entry.substring (0, 40);
        const auto& s = pad->placedStickers[next++];
        EXPECT_EQ (s.userIndex, i);
        EXPECT_EQ (s.id, row.id) << row.entry.substring (0, 40);
        EXPECT_FLOAT_EQ (s.rotation, row.rotation) << row.entry.substring (0, 40);
        EXPECT_FLOAT_EQ (s.size, row.size) << row.entry.substring (0, 40);
    }
    EXPECT_EQ (next, pad->placedStickers.size());

    // A hundred thousand entries, most of them broken, still lay out.
    custom.clearQuick();
    // Every tenth entry is valid, with x at most 1290 and so on the pad. That makes 10000
    // stickers, the last from index 99990. The "::::" entries do have five fields, but all are
    // empty and give no position.
    for (int i = 0; i < 100000; ++i)
        custom.add (i % 10 == 0 ? "3:" + juce::String (i % 1300) + ":400:0:20" : (i % 3 == 0 ? "x" : "::::"));
    pad->layoutSeed = -1;
    pad->layoutStickers();
    EXPECT_EQ (pad->placedStickers.size(), 10000u);
    EXPECT_EQ (pad->placedStickers.back().userIndex, 99990);
}

TEST_F (PadWithStickers, KeepOutShapesCoverTheControls)
{
    const auto shapes = pad->controlKeepOutShapes();
    ASSERT_EQ (shapes.size(), 18u);
    // The static form takes the rectangles and a flag; with the flag set it adds one shape to the
    // 18.
    EXPECT_EQ (QSPad::controlKeepOutShapes (pad->controlRects, true).size(), 19u) << "the capsule over control 18";

    // The star buttons are stars, not boxes: their rectangle's corners stay free.
    const auto& star = shapes[11];
    // Shapes and rectangles are numbered differently: shape 11 belongs to rectangle 8, and shape
    // 13 below to rectangle 6. A change to either order has to keep these pairs together.
    const auto& r = pad->controlRects[8];
    // The probe sits 3 % of the shorter side below the centre, for example 1.2 units in a 40 by 40
    // rectangle.
    EXPECT_TRUE (star.contains (r.getCentre() + juce::Point<float> (0.0f, 0.06f * 0.5f * std::min (r.getWidth(), r.getHeight()))));
    EXPECT_FALSE (star.contains (r.getTopLeft() + juce::Point<float> (1.0f, 1.0f)));
    EXPECT_LT (star.getBounds().getWidth(), r.getWidth() + 0.01f);
    // The face buttons are round.
    const auto& face = shapes[13];
    EXPECT_TRUE (face.contains (pad->controlRects[6].getCentre()));
    EXPECT_FALSE (face.contains (pad->controlRects[6].getTopLeft() + juce::Point<float> (1.0f, 1.0f)));

    // A user sticker over a control is marked; one in the open is not.
    const auto over = pad->controlRects[6].getCentre();
    custom = { stickerRecord (7, over.x, over.y, 0.0f, 20.0f), "7:660.0:800.0:0.000:20.0" };
    pad->layoutStickers();
    // Both stay in the layout: lying over a control sets a mark and does not remove the sticker.
    ASSERT_EQ (pad->placedStickers.size(), 2u);
    EXPECT_TRUE (pad->placedStickers[0].overControl);
    EXPECT_FALSE (pad->placedStickers[1].overControl);
}

/** The pad on a rolled skin, with a list of open spots. */
struct SkinStickers : PadWithStickers
{
    // The active seed is shared with code outside the fixture, so it is kept here and restored in
    // TearDown.
    std::int32_t savedSeed = 0;

    void SetUp() override
    {
        PadWithStickers::SetUp();
        savedSeed = activeSkinSeed;
        // Skin stickers appear with this finish; a test below switches to 3 and sees them go.
        look.finish = 18;
    }
    void TearDown() override { activeSkinSeed = savedSeed; }

    // Returns a reference to the pad's own vector, which the next call overwrites. A test that
    // compares two runs has to copy the first result.
    const std::vector<PlacedSticker>& layOut (std::int32_t seed, std::vector<StickerSlot> slots)
    {
        activeSkinSeed = seed;
        pad->stickerSlots = std::move (slots);
        // Spots or the peeled list may differ while the seed is the same, so the rebuild is
        // forced.
        pad->layoutSeed = -1;
        pad->layoutStickers();
        return pad->placedStickers;
    }

    /** Open spots on a grid of the given pitch over the middle of the shell. */
    static std::vector<StickerSlot> grid (float pitch, float radius)
    {
        // Both ends are included: a pitch of 40 gives 11 rows of 19, or 209 spots.
        std::vector<StickerSlot> slots;
        for (float y = 300.0f; y <= 700.0f; y += pitch)
            for (float x = 300.0f; x <= 1020.0f; x += pitch)
                slots.push_back ({ x, y, radius });
        return slots;
    }

    /** The first ordinary or legendary seed from start whose stickers pass the test. */
    static std::int32_t firstSeed (std::int32_t start, const std::function<bool (const std::vector<std::int32_t>&)>& test)
    {
        // Searching by property spares the tests fixed seeds that a change to the sticker draw
        // would spoil. After 20000 tries it records a failure and returns start, so the caller
        // carries on with a seed that may not fit.
        for (std::int32_t seed = start; seed < start + 20000; ++seed)
            if (test (skinStickers ((SkinSeed) seed)))
                return seed;
        ADD_FAILURE() << "no seed found";
        return start;
    }
};

TEST_F (SkinStickers, PlacementsRepeatForTheSameSeedAndSpots)
{
    // Pinned when the layer still had its own generator: the shared one draws the same numbers.
    const std::int32_t seed = 1278;
    const auto& placed = layOut (seed, grid (40.0f, 48.0f));
    struct Pin { std::int32_t id, skinIndex; float x, y, size, rotation; };
    // Positions are grid points, such as 460 = 300 + 4 * 40, and the 37.44 is 0.78 * 48.
    const Pin pins[] = {
        { -893185471, 0, 460.0f, 460.0f, 39.0021324f, -0.0591353066f },
        { 12, 1, 780.0f, 580.0f, 37.4399986f, -0.0722349286f }, // STAY WEIRD: 0.78 of the spot
        { 61596341, 2, 980.0f, 500.0f, 35.0054359f, 0.0418370254f },
        { 53, 3, 940.0f, 380.0f, 35.0373268f, 0.0203267112f },
    };
    ASSERT_EQ (placed.size(), std::size (pins));
    for (size_t i = 0; i < std::size (pins); ++i)
    {
        EXPECT_EQ (placed[i].id, pins[i].id) << i;
        EXPECT_EQ (placed[i].skinIndex, pins[i].skinIndex) << i;
        // An index of -1 marks a sticker that does not come from the user's list.
        EXPECT_EQ (placed[i].userIndex, -1) << i;
        EXPECT_FLOAT_EQ (placed[i].x, pins[i].x) << i;
        EXPECT_FLOAT_EQ (placed[i].y, pins[i].y) << i;
        EXPECT_FLOAT_EQ (placed[i].size, pins[i].size) << i;
        EXPECT_FLOAT_EQ (placed[i].rotation, pins[i].rotation) << i;
    }

    // A copy, because placed refers to the vector that the next layOut rewrites.
    const auto first = placed;
    const auto again = layOut (seed, grid (40.0f, 48.0f));
    ASSERT_EQ (again.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_TRUE (again[i].x == first[i].x && again[i].y == first[i].y && again[i].rotation == first[i].rotation);
    // With a pitch of 44 the grid steps from 432 to 476, so the first sticker cannot stay at 460.
    const auto moved = layOut (seed, grid (44.0f, 48.0f));
    ASSERT_FALSE (moved.empty());
    EXPECT_FALSE (moved[0].x == first[0].x && moved[0].y == first[0].y) << "other spots move them";

    // Another finish drops the skin stickers and keeps the user's.
    custom = { "7:300.0:500.0:0.000:30.0" };
    look.finish = 3;
    // layoutSeed is left alone here: the layout has to notice the new finish by itself.
    pad->layoutStickers();
    ASSERT_EQ (pad->placedStickers.size(), 1u);
    EXPECT_EQ (pad->placedStickers[0].userIndex, 0);
}

TEST_F (SkinStickers, PeeledStickersStayInTheListMarkedOff)
{
    // Three or more stickers give the peeled one, at index 1, a neighbour on either side.
    const auto seed = firstSeed (1, [] (const std::vector<std::int32_t>& ids) { return ids.size() >= 3; });
    const auto before = layOut (seed, grid (40.0f, 48.0f));
    ASSERT_GE (before.size(), 3u);
    // A peeled skin sticker is stored as seed:skinIndex. The second entry names a different seed
    // and must have no effect here.
    peeled = { juce::String (seed) + ":" + juce::String (before[1].skinIndex), "99:0" };
    const auto& after = layOut (seed, grid (40.0f, 48.0f));
    ASSERT_EQ (after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
    {
        EXPECT_EQ (after[i].peeledOff, i == 1) << i;
        // Dropping the peeled record, or leaving it out of the draw, could shift the placement of
        // those after it.
        EXPECT_EQ (after[i].x, before[i].x) << "the others keep their places";
    }
}

TEST_F (SkinStickers, SpacingAndSizeRules)
{
    // Smallest ratio of distance to the two sizes plus slack; 1 or more means that no pair is
    // closer than that sum. Sizes 30 and 34 with slack 8 at a distance of 72 give exactly 1. Fewer
    // than two stickers give 1e9, which would pass any lower bound, hence the count checks before
    // its use.
    const auto closest = [] (const std::vector<PlacedSticker>& placed, float slack)
    {
        float worst = 1.0e9f;
        for (size_t i = 0; i < placed.size(); ++i)
            for (size_t j = i + 1; j < placed.size(); ++j)
            {
                const float d = juce::Point<float> (placed[i].x, placed[i].y).getDistanceFrom ({ placed[j].x, placed[j].y });
                worst = std::min (worst, d / (placed[i].size + placed[j].size + slack));
            }
        return worst;
    };
    // Asks for five designs though three placed ones are enough below, since a design may find no
    // spot.
    const auto many = [] (const std::vector<std::int32_t>& ids) { return ids.size() >= 5; };

    const auto legendary = firstSeed (0x40000000, many);
    // A pitch of 8 offers 4641 spots, so the spacing rule decides the distances and not a lack of
    // places.
    const auto& packed = layOut (legendary, grid (8.0f, 48.0f));
    ASSERT_GE (packed.size(), 3u);
    // Legendary skins may overlap down to 0.72 of the summed sizes: two stickers of 36 can be
    // 51.84 apart. The small allowance is for rounding.
    EXPECT_GE (closest (packed, 0.0f), 0.72f - 1.0e-4f);
    EXPECT_LT (closest (packed, 8.0f), 1.0f) << "closer than an ordinary skin packs them";
    for (const auto& s : packed)
        EXPECT_TRUE (s.size >= 30.0f && s.size < 44.0f) << s.size;

    const auto ordinary = firstSeed (1, many);
    const auto& spaced = layOut (ordinary, grid (8.0f, 48.0f));
    ASSERT_GE (spaced.size(), 3u);
    // Ordinary skins keep the full sum plus 8, so two stickers of 36 are at least 80 apart.
    EXPECT_GE (closest (spaced, 8.0f), 1.0f - 1.0e-4f);

    // Text designs take at most 0.78 of a spot; spots that give less than 20 take nothing.
    const auto withText = firstSeed (1, [] (const std::vector<std::int32_t>& ids)
    {
        return std::any_of (ids.begin(), ids.end(), [] (std::int32_t id) { const int d = stickerDesign (id); return d >= 11 && d <= 14; });
    });
    // The pitch of 120 exceeds 40 + 40 + 8, so neighbouring spots do not block each other and size
    // alone is tested.
    for (const auto& s : layOut (withText, grid (120.0f, 40.0f)))
    {
        const int d = stickerDesign (s.id);
        if (d >= 11 && d <= 14)
            EXPECT_FLOAT_EQ (s.size, 31.2f);
        else
            EXPECT_LE (s.size, 40.0f);
    }
    EXPECT_TRUE (layOut (withText, grid (120.0f, 19.0f)).empty());
}

// Uses the whole main view, because the refit needs its control zones and its stored settings.
struct ShellRefit : ::testing::Test
{
    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSMainView> view;

    // The order matters: offsets are zeroed first so the controls sit at their standard places,
    // and the settings are written before the processor and view that read them are built.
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
        // The view goes before the processor it was built on, and before the offsets are changed
        // under it.
        view.reset();
        knobOffsets.fill ({});
    }
};

TEST_F (ShellRefit, TheScanFillsTheSpotsAndRefitsStoredStickers)
{
    // This first view has no stickers and serves to learn the geometry, from which the stored
    // entries for the second one are made.
    start ({});
    const auto zones = view->collectShellZones();
    const OutlinePolygon outline (controllerOutline());
    const auto spots = scanOpenShellSpots (outline, zones);
    // A radius of 48 leaves ample room for the sticker of size 38 placed there.
    const auto open = std::find_if (spots.begin(), spots.end(), [] (const ShellSpot& s) { return s.radius >= 48.0f; });
    ASSERT_NE (open, spots.end());
    const auto knob = zoneNamed (zones, "knob:RATE").getCentre();

    // start replaces the processor first, so the old view must be gone by then.
    view.reset();
    // One entry per outcome: one that fits, a hole, one on a knob, one too large for its
    // surroundings, and one with too few fields.
    start ({ stickerRecord (7, open->x, open->y, 0.1f, 38.0f), "x", stickerRecord (9, knob.x, knob.y, -0.2f, 30.0f),
             stickerRecord (11, 660.0f, 228.0f, 0.0f, 50.0f), "3:1:2" });
    view->findOpenShellSpots();

    EXPECT_EQ (view->pad.stickerSlots.size(), spots.size());
    const auto& list = view->settings.customStickers;
    // Five entries become three: the refit removes the hole and the sticker without a place,
    // whereas a peel leaves its hole in the list.
    ASSERT_EQ (list.size(), 3) << list.joinIntoString (";");
    EXPECT_EQ (list[0], stickerRecord (7, open->x, open->y, 0.1f, 38.0f)) << "a sticker that fits stays";
    const auto moved = parseStickerEntry (list[1]);
    ASSERT_TRUE (moved.has_value());
    EXPECT_EQ (moved->id, 9);
    EXPECT_FLOAT_EQ (moved->rotation, -0.2f);
    EXPECT_TRUE (stickerSpotClear ({ moved->x, moved->y }, 30.0f, zones, outline)) << "moved off the knob";
    // The new place has to be near the old one, not just any open spot.
    EXPECT_LT (juce::Point<float> (moved->x, moved->y).getDistanceFrom (knob), 120.0f);
    EXPECT_EQ (list[2], "3:1:2") << "short entries are left alone; the SCREEN sticker had nowhere to go";

    // A second settings object loads from storage, which shows that the refit was saved and not
    // only changed in memory.
    AppSettings reread;
    reread.load();
    EXPECT_EQ (reread.customStickers, list);

    // The tick scans again once the nudging emptied the spots.
    view->pad.stickerSlots.clear();
    view->tickStickerLayer (0.016f);
    EXPECT_EQ (view->pad.stickerSlots.size(), spots.size());
}

// Follows a peel from the pad through to the main view's settings and their stored copy. The
// fixture installs no callback of its own, so the view's wiring is what gets tested.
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
