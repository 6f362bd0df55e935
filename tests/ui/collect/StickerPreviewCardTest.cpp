/*
 * Checks how a sticker's id turns into words, a size and a rarity tier, and how the preview card
 * over the sticker book is placed and painted. The first test needs nothing but ids. The card
 * tests build a whole view over freshly written settings, set the book's position, preview index
 * and lock index directly, then read the card's bounds or the pixels of a rendered image. The
 * view's timers are stopped, so no tick changes that state between two renders.
 */
#include <gtest/gtest.h>

#include "ui/screen/shell/StickerPlacement.h"
#include "ui/collect/stickers/StickerFacts.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"

namespace
{
/** The first generated id from start on whose looks have this finish and whose one-in-32 bump is as asked. */
StickerId generatedWith (int finish, bool bumped, std::uint32_t start = 5000u)
{
    // There is no upper bound: the loop ends only when an id matches. The product wraps at 32
    // bits, and being below 0x08000000 means its top five bits are zero, hence one in 32.
    for (auto u = start;; ++u)
        if (decodeSticker ((StickerId) u).finish == finish && ((u * 0x85EBCA77u) < 0x08000000u) == bumped)
            return (StickerId) u;
}

TEST (StickerFacts, RarityAndWordsByKind)
{
    struct Row { StickerId id; const char* colours; const char* finish; int tier; };
    // A null word or a negative tier skips that check. The bump lifts GLOSS from 0 to 1 but leaves
    // IRIDESCENT at 4, so it cannot pass the top tier.
    const Row rows[] = {
        { 5, "ITS OWN INK", "ORIGINAL", 2 },
        { 40 + 25 * 3 + 5, "HOLO", "IRIDESCENT", 3 },
        { 40 + 25 * 3 + 4, "MIDNIGHT", "REMIX", 1 },
        { 40 + 25 * 39 + 24, "LUCKY", "REMIX", 1 },
        { generatedWith (5, false), nullptr, "IRIDESCENT", 4 },
        { generatedWith (5, true), nullptr, "IRIDESCENT", 4 },
        { generatedWith (0, false), nullptr, "GLOSS", 0 },
        { generatedWith (0, true), nullptr, "GLOSS", 1 },
        { generatedWith (3, false), nullptr, "GLITTER", 2 },
        { -7, nullptr, nullptr, -1 },
    };
    for (const auto& row : rows)
    {
        const auto tag = juce::String (row.id);
        if (row.colours != nullptr)
            EXPECT_EQ (stickerColoursWord (row.id), row.colours) << tag;
        if (row.finish != nullptr)
            EXPECT_EQ (stickerFinishWord (row.id), row.finish) << tag;
        if (row.tier >= 0)
            EXPECT_EQ (stickerRarity (row.id), row.tier) << tag;
        // Checked for every row, so even the negative id -7 must give a tier that can index the
        // tier tables.
        EXPECT_GE (stickerRarity (row.id), 0);
        EXPECT_LT (stickerRarity (row.id), stickerTierCount);
    }

    // A generated sticker's colours are its tone and hue words.
    const auto g = generatedWith (0, false);
    const auto looks = decodeSticker (g);
    // Hue 0.5 gives 8.5 and so word 8; hue 1.0 would give 17 and is held to 16.
    EXPECT_EQ (stickerColoursWord (g), juce::String (stickerToneWords[looks.tone]) + " "
                                           + stickerColourWords[juce::jlimit (0, 16, (int) (looks.hue * 17.0f))]);

    // The size word names the size the sticker gets on the shell.
    const std::map<float, juce::String> words { { 24.0f, "SMALL" }, { 30.0f, "MEDIUM" }, { 38.0f, "LARGE" }, { 50.0f, "XL" } };
    // The sizes are exact float keys, so a size outside the four makes at() throw and fails the
    // test.
    for (StickerId id : { 0, 1, 7, 99, 1040, 123456, -5 })
        EXPECT_EQ (stickerSizeWord (id), words.at (stickerSizeFor (id))) << id;
}

struct PreviewCard : ::testing::Test
{
    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSMainView> view;

    void SetUp() override
    {
        // Settings go to disk before the processor and view are built.
        editortest::writeSettings ([] (AppSettings& s) { s.bootIntro = false; });
        processor = editortest::makeProcessor (true);
        view = std::make_unique<QSMainView> (*processor);
        view->setBounds (0, 0, QSMainView::designWidth, QSMainView::designHeight);
        view->stopTimer();
        view->guardTimer.stopTimer();
        auto& book = view->stickerBook;
        // Twelve stickers, so 0 to 11 are valid indices; index 1 is id 120, the tier 3 row of the
        // test above.
        view->settings.stickersOwned = { "3", juce::String (40 + 25 * 3 + 5), "1234567", "9", "10", "11", "12", "13", "14",
                                         "15", "16", "17" };
        book.setBounds (180, 420, 520, 320);
        book.setVisible (true);
    }
    // The view refers to the processor, so it goes first.
    void TearDown() override { view.reset(); }

    juce::Image render()
    {
        // Cleared to transparent, so alpha 0 later means that nothing was painted there.
        juce::Image image (juce::Image::ARGB, 1320, 990, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        view->paintStickerPreviewCard (g);
        return image;
    }
};

TEST_F (PreviewCard, StaysOnTheViewForEveryCellAndBookPlace)
{
    auto& book = view->stickerBook;
    for (const auto& place : { juce::Point<int> (0, 0), juce::Point<int> (-200, 100), juce::Point<int> (1100, 700), juce::Point<int> (180, 420) })
        for (int index : { -1, 0, 5, 11 })
        {
            book.setTopLeftPosition (place);
            book.previewIndex = index;
            const auto card = view->stickerPopupBounds();
            EXPECT_GE (card.getX(), 8.0f);
            // 1320 less the card's 340 and a margin of 8 is 972.
            EXPECT_LE (card.getX(), 972.0f);
            EXPECT_GE (card.getY(), 8.0f);
            EXPECT_EQ (card.getWidth(), 340.0f);
            EXPECT_EQ (card.getHeight(), 176.0f);
        }
    // Cells of a 520-wide book are 44.6 wide with 6 between them, from x 10.
    book.setTopLeftPosition (180, 420);
    book.previewIndex = 0;
    EXPECT_FLOAT_EQ (view->stickerPopupBounds().getX(), 180.0f + 10.0f + 22.3f - 170.0f);
    // 420 less the card's 176 and a gap of 10 is 234.
    EXPECT_FLOAT_EQ (view->stickerPopupBounds().getY(), 234.0f);
    book.setTopLeftPosition (-100, 100);
    // Unclamped this would be x -237.7 and y -86, so both edges stop at the margin of 8.
    EXPECT_EQ (view->stickerPopupBounds(), juce::Rectangle<float> (8.0f, 8.0f, 340.0f, 176.0f));
    book.setTopLeftPosition (180, 420);
    book.previewIndex = 5;
    EXPECT_FLOAT_EQ (view->stickerPopupBounds().getX(), 180.0f + 10.0f + 5.0f * 50.6f + 22.3f - 170.0f);
}

TEST_F (PreviewCard, LockingMakesItSolidWithTheTierBorder)
{
    auto& book = view->stickerBook;
    book.previewIndex = 1; // an EPIC remix
    const auto card = view->stickerPopupBounds().toNearestInt();
    const auto holo = render();
    book.lockIndex = 1;
    const auto solid = render();

    // The border's top edge, away from the corners.
    const auto edge = [&] (const juce::Image& im) { return im.getPixelAt (card.getCentreX() + 60, card.getY()); };
    const juce::Colour epic (stickerTierColours[3]);
    EXPECT_NEAR (edge (solid).getRed(), epic.getRed(), 60);
    EXPECT_NEAR (edge (solid).getBlue(), epic.getBlue(), 60);
    EXPECT_GT (edge (holo).getGreen(), edge (holo).getRed()) << "the hologram's border is cyan";

    // The hologram draws a beam down from its card; the solid card does not.
    const auto below = juce::Point<int> (card.getX() + 75, card.getBottom() + 2);
    // Two pixels under the card, outside its own fill and border.
    EXPECT_GT (holo.getPixelAt (below.x, below.y).getAlpha(), 0);
    EXPECT_EQ (solid.getPixelAt (below.x, below.y).getAlpha(), 0);

    // No preview, no card.
    book.previewIndex = -1;
    const auto none = render();
    // lockIndex is still 1 here, so a lock without a preview draws no card.
    EXPECT_EQ (none.getPixelAt (card.getCentreX(), card.getCentreY()).getAlpha(), 0);
}
} // namespace
