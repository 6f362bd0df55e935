/*
 * Renders the controller of a QSMainView through renderControllerImage and checks the image size,
 * a transparent corner and an opaque shell pixel. It then shows panels and a toast over the view
 * and expects the same pixels again, and finally empties the sticker list and expects the
 * sticker's pixel to change. The fixture starts the view with one custom sticker and stopped
 * timers, so that successive renders can be compared.
 */
#include <gtest/gtest.h>

#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"

namespace
{
struct ControllerPicture : ::testing::Test
{
    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSMainView> view;

    void SetUp() override
    {
        // Written before the processor and view are built, because the test relies on the view
        // starting with this sticker.
        editortest::writeSettings ([] (AppSettings& s)
        {
            s.bootIntro = false;
            s.customStickers = { "7:150.0:126.0:-0.247:38.0" };
        });
        processor = editortest::makeProcessor (true);
        view = std::make_unique<QSMainView> (*processor);
        view->setBounds (0, 0, QSMainView::designWidth, QSMainView::designHeight);
        // A timer tick between two renders could change the view and upset the pixel comparison.
        view->stopTimer();
        view->guardTimer.stopTimer();
    }
    void TearDown() override { view.reset(); }
};

TEST_F (ControllerPicture, SizesGroundAndWhatFloatsOverItIsLeftOut)
{
    const auto small = view->renderControllerImage (0.3f);
    EXPECT_EQ (small.getWidth(), 396);
    EXPECT_EQ (small.getHeight(), 297);
    const auto picture = view->renderControllerImage (0.6f);
    ASSERT_EQ (picture.getWidth(), 792);
    ASSERT_EQ (picture.getHeight(), 594);
    EXPECT_FALSE (view->pad.stillPicture) << "the pad's still flag is only set while painting";

    EXPECT_EQ (picture.getPixelAt (2, 2).getAlpha(), 0) << "transparent outside the controller and its glow";
    EXPECT_EQ (picture.getPixelAt (200, 300).getAlpha(), 255) << "the shell is opaque";
    const auto sticker = picture.getPixelAt (90, 76);
    // Empties the sticker list for good, so it is called last, after the covered picture has been
    // compared.
    const auto bare = [&]
    {
        view->settings.customStickers.clear();
        return view->renderControllerImage (0.6f).getPixelAt (90, 76);
    };

    // Panels and the sticker book over the controller do not show in the picture.
    view->stickerBook.setBounds (100, 100, 900, 600);
    view->stickerBook.setVisible (true);
    view->peelLayer.setBounds (view->getLocalBounds());
    view->peelLayer.setVisible (true);
    view->toastText = "CHALLENGE DONE: WARM UP";
    view->toastTime = 3.0f;
    const auto covered = view->renderControllerImage (0.6f);
    // At scale 0.6 these are (660, 267), (333, 500) and (150, 127) in the view, all three under
    // the sticker book's 900 by 600 area at (100, 100).
    for (const auto& p : { juce::Point<int> (396, 160), juce::Point<int> (200, 300), juce::Point<int> (90, 76) })
        EXPECT_EQ (covered.getPixelAt (p.x, p.y), picture.getPixelAt (p.x, p.y)) << p.toString();

    EXPECT_NE (bare(), sticker) << "stuck stickers are part of the controller";
}
} // namespace
