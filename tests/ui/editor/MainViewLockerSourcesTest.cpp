/*
 * Calls the functions that the view installs on its overlay and checks their results: a yes or no,
 * a composed picture and a list of shapes. The first two work on state shared with the live view,
 * such as the look record and the active skin seed, so the tests also check that this state is
 * unchanged afterwards.
 */
#include <gtest/gtest.h>

#include "support/GalleryFiles.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"
#include "ui/look/LookState.h"
#include "ui/pad/PadGeometry.h"

// What the main view hands the skin locker for its card pictures: the current-look check, the controller composed
// over a body picture, and the relief description of the controller body.

namespace
{
// Shell 3 and seed 4321 are the look the tests expect to find again after a render. The view is
// told that it is showing, as no window exists here.
struct ViewLockerSources : ::testing::Test
{
    void SetUp() override
    {
        editortest::writeSettings ([] (AppSettings& s)
        {
            s.bootIntro = false;
            s.tourDone = true;
            s.shell = 3;
            s.skinSeed = 4321;
        });
        processor = editortest::makeProcessor (false);
        view = std::make_unique<QSMainView> (*processor);
        view->showingNow = [] { return true; };
    }

    void TearDown() override
    {
        view.reset();
        // The knob offsets are global and outlive the view, so they are cleared for the next test.
        knobOffsets = {};
    }

    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSMainView> view;
};
} // namespace

TEST_F (ViewLockerSources, TheCurrentLookIsTheBodyTheControllerShows)
{
    auto& o = view->overlay;
    // Calling an empty std::function throws, so the test stops here if one of them is not set.
    ASSERT_TRUE (o.isCurrentLook && o.renderCustomSkinPicture && o.reliefSpec);
    testenv::renderComponent (view->pad); // the pad builds its body picture as it paints

    const int finish = view->lookRecord.finish;
    const auto seed = activeSkinSeed;
    EXPECT_TRUE (o.isCurrentLook (finish, seed));
    // Picks a finish that is sure to differ from the current one: 5, or 6 if it is 5 already.
    EXPECT_FALSE (o.isCurrentLook (finish == 5 ? 6 : 5, seed));
    EXPECT_FALSE (o.isCurrentLook (18, seed + 1));
    EXPECT_EQ (view->lookRecord.finish, finish) << "restored after the check";
    EXPECT_EQ (activeSkinSeed, seed);
}

TEST_F (ViewLockerSources, ASkinIsComposedOverTheBodyPictureItIsGiven)
{
    auto& o = view->overlay;
    juce::Image body (juce::Image::ARGB, 660, 495, false, juce::SoftwareImageType());
    // Magenta serves as a marker that is easy to tell from the painted shell.
    body.clear (body.getBounds(), juce::Colour (0xffff00ff));
    const bool bright = LookState::brightShell;

    const auto composed = o.renderCustomSkinPicture (5, 0, body);
    // The result has its own size, 1.2 times the 660 by 495 body, so the body has to be scaled.
    ASSERT_EQ (composed.getBounds(), juce::Rectangle<int> (0, 0, 792, 594));
    int magenta = 0;
    for (const auto& design : { juce::Point<int> (200, 760), juce::Point<int> (1120, 760), juce::Point<int> (660, 880) })
    {
        // Design coordinates shrink by 0.6: (200, 760) is read at (120, 456), the same pixel that
        // the plain picture is checked at below.
        const auto c = composed.getPixelAt (design.x * 6 / 10, design.y * 6 / 10);
        magenta += (c.getRed() > 180 && c.getGreen() < 90 && c.getBlue() > 180) ? 1 : 0;
    }
    EXPECT_GE (magenta, 2) << "the body is the picture given";
    EXPECT_FALSE (view->pad.overrideBody.isValid()) << "the override lasts only for the render";
    EXPECT_EQ (LookState::brightShell, bright);
    EXPECT_EQ (view->lookRecord.finish, 3);
    EXPECT_EQ (activeSkinSeed, 4321);

    const auto plain = o.renderCustomSkinPicture (5, 0, {});
    const auto c = plain.getPixelAt (120, 456);
    EXPECT_FALSE (c.getRed() > 180 && c.getGreen() < 90 && c.getBlue() > 180) << "without a body, the shell is painted";
}

TEST_F (ViewLockerSources, TheReliefFollowsTheControlsAndKnobs)
{
    knobOffsets[2] = { 10.0f, -4.0f };
    const auto spec = view->overlay.reliefSpec();
    ASSERT_EQ (spec.bumps.size(), 26u) << "2 wells, 8 knobs, 2 discs, 5 round buttons, 4 d-pad, 2 stars, 3 pills";
    ASSERT_EQ (spec.blocks.size(), 4u);

    EXPECT_EQ (spec.bumps[0].area, juce::Rectangle<float> (432.0f, 487.0f, 76.0f, 76.0f));
    // The knobs follow the 2 wells, so knob k is at index 2 + k. The offset (10, -4) is already
    // part of this centre.
    EXPECT_EQ (spec.bumps[2 + 2].area.getCentre(), juce::Point<float> (132.0f, 656.0f)) << "knob 2 with its offset";
    int stars = 0, discs = 0;
    for (const auto& b : spec.bumps)
    {
        stars += b.points == 5 ? 1 : 0;
        discs += b.disc ? 1 : 0;
    }
    EXPECT_EQ (stars, 2);
    // 17 is the sum of the wells, knobs, discs and round buttons: 2 + 8 + 2 + 5.
    EXPECT_EQ (discs, 17);
    const auto& rects = view->pad.controlRects;
    // withHeight keeps the top edge, so the block reaches 10 further down than the control.
    EXPECT_EQ (spec.blocks[0].area, rects[11].withHeight (rects[11].getHeight() + 10.0f));
    EXPECT_FLOAT_EQ (spec.blocks[2].top, 30.0f);
    EXPECT_FLOAT_EQ (spec.blocks[2].bottom, -38.0f);
    EXPECT_FALSE (qs3d::buildReliefMesh (spec)->triangles.empty());
}
