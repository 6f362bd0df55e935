#include <gtest/gtest.h>

#include "support/FixedHardware.h"
#include "support/MessagePump.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"
#include "ui/screen/mainview/ViewEffects.h"
#include "ui/look/ShutdownHooks.h"
#include "ui/pad/PadGeometry.h"

TEST (GrainLayer, TilesOffsetsAndStrengths)
{
    for (int t = 0; t < 4; ++t)
    {
        const auto& tile = viewfx::grainTile (t);
        ASSERT_EQ (tile.getWidth(), 160);
        // Clear pixels are skipped and the red channel splits the others into white and black. The
        // shares below are of 160 x 160 = 25600 pixels.
        int white = 0, black = 0;
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 160; ++x)
            {
                const auto c = tile.getPixelAt (x, y);
                if (c.getAlpha() == 0)
                    continue;
                // 0.54 x 255 is 137.7, so 139 leaves a little room for rounding.
                ASSERT_LE (c.getAlpha(), 139) << "at most (0.06) x 9 = 0.54";
                (c.getRed() > 128 ? white : black) += 1;
            }
        // About 6 % of the pixels each way (a few fall below one 8-bit step).
        EXPECT_NEAR (white / 25600.0, 0.06, 0.01) << "tile " << t;
        EXPECT_NEAR (black / 25600.0, 0.06, 0.01) << "tile " << t;
    }

    // The same frame always gives the same offset; offsets stay inside the tile and move between frames.
    std::set<std::pair<int, int>> seen;
    for (int f = 0; f < 40; ++f)
    {
        const auto a = viewfx::grainOffset (f), b = viewfx::grainOffset (f);
        EXPECT_EQ (a, b);
        EXPECT_TRUE (a.x >= 0 && a.x < 160 && a.y >= 0 && a.y < 160);
        seen.insert ({ a.x, a.y });
    }
    // Two frames may land on the same offset by chance, so 40 frames need only give more than 30
    // different ones.
    EXPECT_GT (seen.size(), 30u);

    // Strength does not fall to nothing with the setting: the rows fit 0.13 + 0.09 x scan on the
    // controller and 0.15 + 0.15 x scan on the overlay, so half the setting still gives 0.175 and
    // 0.225.
    struct Row { float scan; bool overlay; float want; };
    for (const Row r : { Row { 1.0f, false, 0.22f }, { 1.0f, true, 0.3f }, { 0.5f, false, 0.175f }, { 0.5f, true, 0.225f } })
        EXPECT_FLOAT_EQ (viewfx::scanlineAlpha (r.scan, r.overlay), r.want);
    // Opacity grows from 0.4 at 0.1 to 0.6 at 0.2 and is capped there, so 0.9 draws no stronger.
    EXPECT_FLOAT_EQ (viewfx::grainOpacity (0.1f), 0.4f);
    EXPECT_FLOAT_EQ (viewfx::grainOpacity (0.2f), 0.6f);
    EXPECT_FLOAT_EQ (viewfx::grainOpacity (0.9f), 0.6f);

    EXPECT_TRUE (viewfx::touchesOutside ({ 0, 0, 10, 10 }));
    EXPECT_FALSE (viewfx::touchesOutside ({ 500, 300, 100, 100 })) << "a small repaint inside the body skips the path";
}

TEST (GrainLayer, ShutdownEmptiesTheTilesAndTheyComeBack)
{
    // The colour is copied out here, so the comparison below does not depend on the old tile after
    // the hooks have emptied it.
    const auto before = viewfx::grainTile (2).getPixelAt (17, 33);
    runShutdownHooks();
    EXPECT_FALSE (viewfx::grainTilesBuilt());
    EXPECT_EQ (viewfx::grainTile (2).getPixelAt (17, 33), before) << "rebuilt the same";
}

TEST (PopInAndKeyboard, PoseAndPlacementRules)
{
    EXPECT_FLOAT_EQ (viewfx::popInEase (0.0f), 0.0f);
    EXPECT_FLOAT_EQ (viewfx::popInEase (1.0f), 1.0f);
    EXPECT_GT (viewfx::popInEase (0.8f), 1.0f) << "a small overshoot";

    // The start pose is squeezed differently on each axis: 536 / 700 is about 0.77 across and 296
    // / 500 about 0.59 down. The centre moves from (650, 450) to (660, 228), so the card comes
    // from above its final place.
    const juce::Rectangle<int> card (300, 200, 700, 500);
    const auto start = card.toFloat().transformedBy (viewfx::popInTransform (card, 0.0f));
    EXPECT_NEAR (start.getX(), 392.0f, 1e-3f);
    EXPECT_NEAR (start.getY(), 80.0f, 1e-3f);
    EXPECT_NEAR (start.getWidth(), 536.0f, 1e-3f);
    EXPECT_NEAR (start.getHeight(), 296.0f, 1e-3f);
    // Either an exact identity or a transform that leaves the card's rectangle unchanged counts as
    // the end pose.
    EXPECT_TRUE (viewfx::popInTransform (card, 1.0f).isIdentity() ||
                 card.toFloat().transformedBy (viewfx::popInTransform (card, 1.0f)) == card.toFloat());
    // A card without width or height offers no size to work a ratio from; it starts at a plain
    // 0.92.
    const auto dot = viewfx::popInTransform ({ 100, 100, 0, 0 }, 0.0f);
    EXPECT_FLOAT_EQ (dot.mat00, 0.92f);

    const juce::Rectangle<int> display (0, 0, 1920, 1080);
    const juce::Point<int> size (620, 262);
    struct Row { const char* what; juce::Rectangle<int> window; juce::Point<int> want; };
    // The keyboard is centred on the window: 500 + 924 / 2 - 620 / 2 = 652. Below means bottom + 6
    // = 706, which fits as 706 + 262 = 968 is within 1080. Otherwise it goes above, 500 - 6 - 262
    // = 232, and if that would be negative, to top + 12. Last, x is held between 0 and 1920 - 620
    // = 1300.
    const Row rows[] = {
        { "below the window", { 500, 100, 924, 600 }, { 652, 706 } },
        { "above when the window is near the bottom", { 500, 500, 924, 560 }, { 652, 232 } },
        { "the window's top + 12 without room above", { 500, 100, 924, 900 }, { 652, 112 } },
        { "kept on the display at the left", { -400, 100, 600, 400 }, { 0, 506 } },
        { "kept on the display at the right", { 1700, 100, 600, 400 }, { 1300, 506 } },
    };
    for (const auto& r : rows)
        EXPECT_EQ (viewfx::floatingKeyboardPosition (r.window, display, size), r.want) << r.what;

    // The argument is the player's top edge, with -1 for no player to avoid. Centred in 1320, x is
    // (1320 - 620) / 2 = 350. A player at 600 gives 600 - 10 - 262 = 328; one at 100 would give
    // -172, which is raised to 60.
    EXPECT_EQ (viewfx::inViewKeyboardBounds (-1), juce::Rectangle<int> (350, 710, 620, 262));
    EXPECT_EQ (viewfx::inViewKeyboardBounds (600), juce::Rectangle<int> (350, 328, 620, 262)) << "10 above the player";
    EXPECT_EQ (viewfx::inViewKeyboardBounds (100), juce::Rectangle<int> (350, 60, 620, 262)) << "never above 60";
}

namespace
{
struct LayerFixture : ::testing::Test
{
    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSMainView> view;

    template <typename Change>
    void make (Change&& change)
    {
        // The settings have to be written before the processor and view are built. The test's own
        // change runs last, so it can override the two defaults set here.
        editortest::writeSettings ([&change] (AppSettings& s)
        {
            s.hwSig = testenv::balancedSignature();
            s.bootIntro = false;
            change (s);
        });
        processor = editortest::makeProcessor (false);
        view = std::make_unique<QSMainView> (*processor);
        // The view is never put in a window here, so it has to be told that it is showing.
        view->showingNow = [] { return true; };
    }

    // The view was built on a reference to the processor, so it has to go first.
    void TearDown() override { view.reset(); }

    juce::Image layer()
    {
        // The picture starts fully transparent and only the texture is painted, so alpha above 0
        // means texture at that pixel.
        juce::Image img (juce::Image::ARGB, 1320, 990, true, juce::SoftwareImageType());
        juce::Graphics g (img);
        view->paintGrainAndScanlines (g);
        return img;
    }
};
} // namespace

TEST_F (LayerFixture, ScanLinesStayOnTheControllerAndOffThePanels)
{
    // Grain is off, so every alpha value read in this test comes from the scan lines.
    make ([] (AppSettings& s) { s.scanlines = 1.0f; s.grain = false; });
    view->tick();
    EXPECT_TRUE (view->devOverlays[1].isVisible()) << "shown while it has something to draw";

    auto img = layer();
    const juce::Point<int> inside (660, 501);  // row 501 = 3 x 167
    ASSERT_TRUE (controllerOutline().contains (inside.toFloat()));
    // 0.22 x 255 is 56.1.
    EXPECT_NEAR (img.getPixelAt (inside.x, inside.y).getAlpha(), 56, 1) << "0.22 of black";
    EXPECT_EQ (img.getPixelAt (inside.x, inside.y + 1).getAlpha(), 0) << "two clear rows";
    // Row 3 is a multiple of three as well, so it is the outline, not the line spacing, that keeps
    // this pixel clear.
    EXPECT_EQ (img.getPixelAt (3, 3).getAlpha(), 0) << "never on the room around the controller";

    // The slide is set by hand instead of ticking it up. The bounds reach from (600, 450) to (800,
    // 650) and so cover the probed pixel.
    view->stickerBook.slide = 1.0f; // all the way up
    view->stickerBook.setBounds (600, 450, 200, 200);
    view->stickerBook.setVisible (true);
    img = layer();
    EXPECT_EQ (img.getPixelAt (inside.x, inside.y).getAlpha(), 0) << "an open sticker book stays clear";

    view->settings.scanlines = 0.0f;
    // The book is hidden again so that the clear pixel below is due to the setting and not to the
    // book.
    view->stickerBook.setVisible (false);
    EXPECT_EQ (layer().getPixelAt (inside.x, inside.y).getAlpha(), 0);
    // Drawing follows the setting at once, but the overlay component is only shown or hidden by a
    // tick.
    view->tick();
    EXPECT_FALSE (view->devOverlays[1].isVisible());
}

// While the settings page shows, the texture lies on its panel (inset 24 and 20), stronger than on the controller,
// and above the overlay; a guide page, or the page still fading in, shows none. The open music player stays clear.
TEST_F (LayerFixture, TheTextureCoversTheSettingsPageAndLeavesTheOpenPlayerClear)
{
    make ([] (AppSettings& s) { s.scanlines = 1.0f; s.grain = true; s.grainAmount = 0.2f; s.animations = true; });
    view->setSize (1320, 990);
    view->tick();
    // Counts the rows of a box that carry texture, reading just its centre column: x = 660 for the
    // wide box, x = 50 for the corner one.
    const auto texturedRows = [this] (juce::Rectangle<int> box)
    {
        const auto img = layer();
        int rows = 0;
        for (int y = box.getY(); y < box.getBottom(); ++y)
            rows += img.getPixelAt (box.getCentreX(), y).getAlpha() > 0 ? 1 : 0;
        return rows;
    };

    // The player's place where the controller's body reaches into it.
    const auto player = view->player.getBoundsInParent();
    // Samples every second pixel each way and ignores those outside the outline, which would be
    // clear whatever the player does.
    const auto texturedInPlayer = [this, player]
    {
        const auto img = layer();
        int textured = 0;
        for (int y = player.getY(); y < player.getBottom(); y += 2)
            for (int x = player.getX(); x < player.getRight(); x += 2)
                if (controllerOutline().contains ((float) x, (float) y))
                    textured += img.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
        return textured;
    };
    EXPECT_GT (texturedInPlayer(), 100) << "the closed player's place is the controller";
    view->player.barOpen = true;
    view->player.barAmount = 1.0f;
    EXPECT_EQ (texturedInPlayer(), 0) << "the open player stays clear";
    // barOpen is still true here, so the flag alone does not clear the place; the amount matters
    // too, and 0.005 counts as closed.
    view->player.barAmount = 0.005f;
    EXPECT_GT (texturedInPlayer(), 100) << "still closing, all but gone";
    view->player.barOpen = false;
    view->player.barAmount = 0.0f;

    view->overlay.openPage (17);
    // The fade is set by hand, without ticks, to probe both sides of the halfway point.
    view->overlay.fade = 0.4f;
    const auto corner = juce::Rectangle<int> (30, 26, 40, 60);   // inside the inset, outside the controller
    EXPECT_EQ (texturedRows ({ 0, 200, 1320, 600 }), 0) << "fading in below half: nothing anywhere";
    view->overlay.fade = 1.0f;
    const auto area = view->settingsGrainArea();
    // The inset applies on both sides, hence 2 x 24 = 48 off the width and 2 x 20 = 40 off the
    // height.
    EXPECT_EQ (area, juce::Rectangle<int> (24, 20, view->overlay.getWidth() - 48, view->overlay.getHeight() - 40));
    auto img = layer();
    EXPECT_GT (texturedRows (corner), 0) << "the whole panel, the room around the controller too";
    EXPECT_EQ (img.getPixelAt (10, 500).getAlpha(), 0) << "not outside the inset";
    // 0.3 x 255 is 76.5. The tolerance is wider than for scan lines alone because a grain speck
    // may fall on this pixel.
    EXPECT_NEAR (img.getPixelAt (660, 501).getAlpha(), 77, 12) << "scan lines at 0.3 of black there, grain on top";
    // The order of the children is checked after a tick with the page open. A higher child index
    // is painted later, so on top.
    view->tick();
    EXPECT_GT (view->getIndexOfChildComponent (&view->devOverlays[1]), view->getIndexOfChildComponent (&view->overlay))
        << "above the overlay";

    view->overlay.setPage (3);
    EXPECT_EQ (texturedRows ({ 0, 200, 1320, 600 }), 0) << "a guide page shows none";
}

TEST_F (LayerFixture, GrainMovesAtAboutTwelveFramesASecond)
{
    make ([] (AppSettings& s) { s.scanlines = 0.0f; s.grain = true; s.grainAmount = 0.1f; s.animations = true; });
    double now = 1000.0;
    view->clock = [&now] { return now; };
    // The last tick time moves together with the clock; otherwise the first tick would see a huge
    // step between the two.
    view->lastTickMs = now;
    const int start = view->grainFrame;
    for (int i = 0; i < 60; ++i)  // one second at 60 a second
    {
        now += 1000.0 / 60.0;
        view->tick();
    }
    // Sixty ticks for 12 frames is one frame in five ticks; the tolerance covers where the first
    // and last frame fall.
    EXPECT_NEAR (view->grainFrame - start, 12, 1);

    // No tick runs between the two pictures, so both show the same grain frame.
    const auto a = layer();
    const auto b = layer();
    int drawn = 0, same = 0;
    for (int y = 400; y < 600; ++y)
        for (int x = 500; x < 800; ++x)
        {
            drawn += a.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
            same += a.getPixelAt (x, y) == b.getPixelAt (x, y) ? 1 : 0;
        }
    // The box holds 300 x 200 = 60000 pixels. About 12 % of a tile is painted, some 7200 here, so
    // 3000 is a loose lower limit that still rules out an empty picture.
    EXPECT_GT (drawn, 3000);
    EXPECT_EQ (same, 60000) << "the same frame draws the same grain";
}

TEST_F (LayerFixture, PopInsGrowFadeAndEnd)
{
    make ([] (AppSettings& s) { s.animations = true; s.quality2 = 0; });
    juce::Component card;
    card.setBounds (300, 200, 700, 500);
    view->addChildComponent (card);
    view->popIn (card);
    view->popIn (card);
    ASSERT_EQ (view->popIns.size(), 1u) << "a second call restarts the same record";
    EXPECT_EQ (card.getAlpha(), 0.0f);

    // 0.12 of 0.3 s is 0.4 of the way: the fade is complete while the movement is not.
    view->tickPopIns (0.12f);
    EXPECT_EQ (card.getAlpha(), 1.0f) << "opaque after 0.4 of the 0.3 s";
    EXPECT_FALSE (card.getTransform().isIdentity());
    // 0.12 + 0.2 = 0.32 s is past the 0.3 s, so the record ends and must leave no transform
    // behind.
    view->tickPopIns (0.2f);
    EXPECT_TRUE (card.getTransform().isIdentity());
    EXPECT_TRUE (view->popIns.empty());

    {
        // The card dies at the end of this block while its record is still in the list; the next
        // tick has to notice that without touching it.
        juce::Component gone;
        view->popIn (gone);
    }
    view->tickPopIns (0.01f);
    EXPECT_TRUE (view->popIns.empty()) << "a deleted card is dropped";

    view->settings.animations = false;
    juce::Component plain;
    view->popIn (plain);
    EXPECT_TRUE (view->popIns.empty());
    EXPECT_EQ (plain.getAlpha(), 1.0f) << "opens at once without animations";
    // The view does not own the card, which is a local, so it is taken out before it is destroyed.
    view->removeChildComponent (&card);
}

TEST_F (LayerFixture, KeyboardInsideTheView)
{
    make ([] (AppSettings&) {});
    // The same place as inViewKeyboardBounds (-1) gives.
    view->placeKeyboard();
    EXPECT_EQ (view->keyboard.getBounds(), juce::Rectangle<int> (350, 710, 620, 262));
}

TEST_F (LayerFixture, KeyboardWiringAndPlaceInThePlugIn)
{
    make ([] (AppSettings&) {});
    juce::StringArray changes, dones;
    view->showKeyboard ("SEARCH", "", [&changes] (const juce::String& t) { changes.add (t); },
                        [&dones] (const juce::String& t) { dones.add (t); });
    auto& kb = view->keyboard;
    EXPECT_EQ (kb.getParentComponent(), view.get()) << "the plug-in keeps it inside the view";
    EXPECT_EQ (kb.getBounds(), juce::Rectangle<int> (350, 710, 620, 262));
    EXPECT_TRUE (kb.isVisible());
    EXPECT_TRUE (kb.isBlinking());
    EXPECT_EQ (kb.maxLength, 40);
    EXPECT_EQ (kb.placeholder, "type to search...");
    EXPECT_EQ (kb.accent, view->lookRecord.skinColour);

    // The callbacks are called directly, as the keyboard would on typing. onDone reports its text
    // as a change first, which is why "ab" is listed twice.
    kb.onChange ("a");
    kb.onChange ("ab");
    kb.onDone ("ab");
    EXPECT_EQ (changes, juce::StringArray ({ "a", "ab", "ab" })) << "done follows a final change with the same text";
    EXPECT_TRUE (dones.isEmpty()) << "done is posted, after the current event";
    // Lets the posted call run; before this, the done handler must not have been entered.
    testenv::pumpMessages (50);
    EXPECT_EQ (dones, juce::StringArray ("ab"));

    kb.onClose();
    testenv::pumpMessages (50);
    EXPECT_FALSE (kb.isVisible());
    EXPECT_FALSE (kb.isBlinking());
}

TEST_F (LayerFixture, AGrainFrameRepaintsTheBodyAndNotTheRoomAroundIt)
{
    // Everything the layer draws lies in what a grain frame repaints, which leaves out a good part of the
    // controller's bounding box (the room between and around the grips).
    make ([] (AppSettings& s) { s.scanlines = 0.5f; s.grain = true; s.grainAmount = 0.1f; s.animations = true; });
    const auto bounds = controllerOutline().getBounds().getSmallestIntegerContainer();
    const auto& area = viewfx::grainRepaintArea();
    double repainted = 0.0;
    for (const auto& r : area)
        repainted += (double) r.getWidth() * r.getHeight();
    // At least 15 % of the bounding box has to be spared, or the bands would gain little over
    // repainting the whole box.
    EXPECT_LT (repainted, 0.85 * bounds.getWidth() * bounds.getHeight());
    EXPECT_LT (area.getNumRectangles(), 200) << "a handful of bands, not a rectangle per row";

    const auto drawn = layer();
    int inside = 0, outside = 0;
    for (int y = 0; y < drawn.getHeight(); ++y)
        for (int x = 0; x < drawn.getWidth(); ++x)
            if (drawn.getPixelAt (x, y).getAlpha() > 0)
                (area.containsPoint ({ x, y }) ? inside : outside) += 1;
    // Guards the next check, which an empty layer would pass as well.
    EXPECT_GT (inside, 100000);
    // A painted pixel outside the area would keep its old grain when the frame changes, because
    // nothing repaints it.
    EXPECT_EQ (outside, 0);
}

TEST_F (LayerFixture, TheStillSettingsCardHidesTheControllerUnderItAndChangesNoPixel)
{
    // The stand-in under the open card makes the framework skip the controller there: the view looks the same
    // with and without it, it appears only once the card stands still, and it is gone as soon as the card fades.
    make ([] (AppSettings& s) { s.scanlines = 0.5f; s.grain = true; s.grainAmount = 0.1f; s.animations = true; });
    view->setSize (1320, 990);
    double now = 1000.0;
    view->clock = [&now] { return now; };
    view->lastTickMs = now;
    const auto ticks = [&] (int n)
    {
        for (int i = 0; i < n; ++i)
        {
            now += 1000.0 / 60.0;
            view->tick();
        }
    };
    // Paints the whole view with its children, not only the texture, onto an opaque picture, so
    // final colours are compared.
    const auto render = [this]
    {
        juce::Image img (juce::Image::RGB, 1320, 990, true, juce::SoftwareImageType());
        juce::Graphics g (img);
        view->paintEntireComponent (g, true);
        return img;
    };
    // Being a child and being visible are both needed; hiding it or taking it out each counts as
    // gone.
    const auto standsIn = [this] { return view->cardOccluder.getParentComponent() == view.get() && view->cardOccluder.isVisible(); };
    ticks (30);
    // Taken after half a second of ticks, as the baseline for the last check of the test.
    const int children = view->getNumChildComponents();
    EXPECT_FALSE (standsIn());

    view->overlay.openPage (17);
    ticks (1);
    EXPECT_FALSE (standsIn()) << "fading in, the controller shows through the card";
    // One second of ticks is enough for the card to finish fading in.
    ticks (60);
    ASSERT_TRUE (standsIn());
    // It must lie behind the card: in front, it would cover the page itself.
    EXPECT_LT (view->getIndexOfChildComponent (&view->cardOccluder), view->getIndexOfChildComponent (&view->overlay));
    // JUCE leaves out what lies wholly behind an opaque component, so the saving depends on this
    // flag.
    EXPECT_TRUE (view->cardOccluder.isOpaque());

    // The same frame with and without the stand-in: not one pixel differs.
    const auto with = render();
    view->cardOccluder.setVisible (false);
    const auto without = render();
    view->cardOccluder.setVisible (true);
    int differing = 0;
    for (int y = 0; y < 990; ++y)
        for (int x = 0; x < 1320; ++x)
            differing += with.getPixelAt (x, y) != without.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (differing, 0);

    view->overlay.closeOverlay();
    ticks (1);
    EXPECT_LT (view->overlay.fade, 1.0f);
    EXPECT_FALSE (standsIn()) << "the fading card shows the controller again";
    ticks (60);
    EXPECT_EQ (view->getNumChildComponents(), children) << "the view's children as they were";
}
