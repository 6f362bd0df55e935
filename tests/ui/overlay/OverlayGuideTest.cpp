/*
 * Checks guide text layout, scrolling, page geometry, sub-item stepping and figure painting by
 * driving a hosted overlay and reading its fields back. Each test builds its own OverlayHost, so
 * page, scroll, clock and cached pictures start afresh, but within one test the steps build on the
 * state left by earlier ones. Results are judged in three ways: through overlay fields that layout
 * and painting fill in, through painted pixels, and through logs of drawing operations or host
 * calls. The language is the exception to this isolation: it is global, so tests that change it do
 * so through a scope object that puts it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>

#include "support/OverlayHost.h"
#include "support/RecordingContext.h"
#include "support/SamePixels.h"
#include "ui/i18n/Translate.h"
#include "ui/overlay/GuideFigures.h"

// The guide: its markup text, pages, sub-items and figures, on the real overlay.

namespace
{
using Blocks = std::vector<HelpOverlay::BodyBlock>;

// Switches the global language for the lifetime of the object. The destructor restores the old
// value even when a fatal assertion leaves the test early, so later tests do not inherit the
// language.
struct LanguageScope
{
    // The old value is stored in the initialiser list, before the body overwrites the global.
    explicit LanguageScope (int language) : previous (currentLanguage.load()) { currentLanguage = language; }
    ~LanguageScope() { currentLanguage = previous; }
    int previous;
};

// Paints one figure on a fresh, cleared image. Clearing matters because pictures are compared byte
// by byte, so areas the figure leaves untouched must match too. The default box fills the 600 x
// 250 image exactly.
juce::Image paintFigure (HelpOverlay& o, int kind, int subItem, juce::Rectangle<float> box = { 0, 0, 600, 250 })
{
    // The software image type keeps the pixels in ordinary memory instead of a platform-specific
    // image, which suits a byte comparison.
    juce::Image image (juce::Image::ARGB, 600, 250, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    drawGuideFigure (o, g, box, kind, subItem);
    return image;
}

// The stored bytes over the first picture's area, whatever the size of the second.
const testenv::PixelMatch samePixels { testenv::SizeCheck::firstPictureOnly, testenv::PixelValue::storedBytes };

// One markup text with the block kinds it must yield, in order. In the cases below, 0 stands for a
// paragraph, 1 for a heading and 2 for a line with two columns.
struct MarkupCase
{
    const char* name;
    const char* text;
    std::vector<int> kinds;
    float firstY;   // y of the first block; -1 for none
};
} // namespace

TEST (OverlayGuide, MarkupLaysOutItsBlocks)
{
    overlaytest::OverlayHost host (true);
    auto& o = *host.overlay;
    // The blank-line case shows two rules at once: 3 x 8 px gives 24, and the heading adds no gap
    // of its own because no block precedes it. The control-character literal is split after \x01
    // because b is a hex digit and would otherwise become part of the escape.
    const MarkupCase cases[] {
        { "paragraph", "Put it on a beat.", { 0 }, 0.0f },
        { "heading first: no gap above it", "# QUICK START\nText", { 1, 0 }, 0.0f },
        { "three blank lines add 24 px", "\n\n\n# HEAD", { 1 }, 24.0f },
        { "two columns", "1\tTurn a knob.", { 2 }, 0.0f },
        { "a tabs-only line", "\t", { 2 }, 0.0f },
        { "leading blanks make a paragraph", "  # not a heading", { 0 }, 0.0f },
        { "a heading keeps its tab", "# A\tB", { 1 }, 0.0f },
        { "control characters", "a\x01" "b\x07\tc\x1b", { 2 }, 0.0f },
        { "empty", "", {}, -1.0f },
    };
    for (const auto& c : cases)
    {
        Blocks blocks;
        // The return value is the height of the whole body; the blocks arrive through the last
        // argument, with y measured from the body's top.
        const float total = o.layoutGuideBody (juce::String::fromUTF8 (c.text), 600.0f, blocks);
        std::vector<int> kinds;
        for (const auto& b : blocks)
            kinds.push_back (b.kind);
        EXPECT_EQ (kinds, c.kinds) << c.name;
        if (blocks.empty())
        {
            EXPECT_EQ (total, 0.0f) << c.name;
            continue;
        }
        // Exact comparison is fine for the first y, as it is a sum of small whole numbers; the
        // total includes measured text heights and gets a float tolerance.
        EXPECT_EQ (blocks.front().y, c.firstY) << c.name;
        EXPECT_FLOAT_EQ (total, blocks.back().y + blocks.back().height) << c.name;
    }

    // A heading after a block sits 12 px lower; a blank line adds 8; every block follows the last.
    Blocks blocks;
    // The blank line yields no block of its own, only 8 px of space, so four source lines give
    // three blocks.
    o.layoutGuideBody ("One\n\n# Two\nThree\tfour", 600.0f, blocks);
    ASSERT_EQ (blocks.size(), 3u);
    EXPECT_FLOAT_EQ (blocks[1].y, blocks[0].height + 8.0f + 12.0f);
    EXPECT_FLOAT_EQ (blocks[2].y, blocks[1].y + blocks[1].height);
    // A two-column row is as tall as its taller half plus 5 px, and a heading is its text plus 6
    // px. This is why a row with two empty halves still measures 5 px.
    EXPECT_FLOAT_EQ (blocks[2].height, juce::jmax (blocks[2].main.getHeight(), blocks[2].second.getHeight()) + 5.0f);
    EXPECT_FLOAT_EQ (blocks[1].height, blocks[1].main.getHeight() + 6.0f);

    o.layoutGuideBody ("\t", 600.0f, blocks);
    ASSERT_EQ (blocks.size(), 1u);
    EXPECT_EQ (blocks[0].height, 5.0f) << "two empty halves";

    // The key column: the widest key + 6, shared by all lines, never beyond 38 % of the width.
    o.layoutGuideBody ("1\ta\nDouble-click\tb", 600.0f, blocks);
    const float narrowKey = o.keyColumnWidth;
    // Laying out the long key alone must give the same width as laying it out beside the short key
    // "1". The column width is recomputed by each layout call, so the earlier value has to be
    // saved first.
    o.layoutGuideBody ("Double-click\tb", 600.0f, blocks);
    EXPECT_EQ (o.keyColumnWidth, narrowKey) << "the widest key sets it";
    EXPECT_GT (narrowKey, 6.0f);
    EXPECT_LT (narrowKey, 0.38f * 600.0f);
    o.layoutGuideBody ("A very long key that runs on and on and on\tb", 200.0f, blocks);
    // The cap here is 0.38 x 200 = 76 px, and the long key has to wrap to fit it.
    EXPECT_FLOAT_EQ (o.keyColumnWidth, 0.38f * 200.0f);
    EXPECT_LE (blocks[0].main.getWidth(), 0.38f * 200.0f + 0.5f) << "the key wraps inside its column";
    EXPECT_GT (blocks[0].main.getNumLines(), 1);
    o.layoutGuideBody ("# A heading that holds a tab\tx\n1\tx", 600.0f, blocks);
    EXPECT_GT (o.keyColumnWidth, narrowKey) << "a heading with a tab still counts for the key column";
}

// Draws the same six lines in boxes of different heights. An overflow of 1 px is ignored, but one
// of 2 px gives the full 2 px of scroll, not just the part above the tolerance.
TEST (OverlayGuide, BodyScrollsOnlyWhenItOverflowsByMoreThanOnePixel)
{
    overlaytest::OverlayHost host (true);
    auto& o = *host.overlay;
    const juce::String text ("Line\nLine\nLine\nLine\nLine\nLine");
    Blocks blocks;
    // The measured height is taken at the same 400 px width as the boxes below; another width
    // could wrap the text differently and spoil the expected overflow.
    const float total = o.layoutGuideBody (text, 400.0f, blocks);

    juce::Image image (juce::Image::ARGB, 600, 400, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    struct Case
    {
        float boxHeight;
        float maxScroll;
    };
    for (const auto& c : { Case { total - 1.0f, 0.0f }, Case { total - 2.0f, 2.0f }, Case { total + 50.0f, 0.0f } })
    {
        // Both the current and the target position start far past the end, so the clamp inside
        // drawGuideBody is what brings them back.
        o.bodyScroll = o.bodyScrollTarget = 500.0f;
        o.drawGuideBody (g, text, { 30.0f, 10.0f, 400.0f, c.boxHeight }, 12.0f);
        EXPECT_FLOAT_EQ (o.bodyMaxScroll, c.maxScroll) << c.boxHeight;
        EXPECT_EQ (o.bodyScroll, o.bodyMaxScroll) << "clamped";
        EXPECT_EQ (o.bodyScrollTarget, o.bodyMaxScroll);
        // The box is passed with its slide offset of 12 px already added, and the stored viewport
        // has it taken off again: 30 - 12 = 18.
        EXPECT_EQ (o.bodyViewport, juce::Rectangle<float> (18.0f, 10.0f, 400.0f, c.boxHeight)) << "unshifted by the slide";
    }

    // An empty body and a zero box draw nothing and do not scroll.
    testsupport::RecordingContext rec;
    juce::Graphics rg (rec);
    o.drawGuideBody (rg, {}, { 0, 0, 400, 100 }, 0.0f);
    o.drawGuideBody (rg, text, { 0, 0, 0, 0 }, 0.0f);
    EXPECT_EQ (rec.drawCount(), 0);
    EXPECT_EQ (o.bodyMaxScroll, 0.0f);
}

// Page indices count from 0 while the header counts from 1, so index 16 reads PAGE 17. Index 17
// holds the settings page, which stands outside that numbering.
TEST (OverlayGuide, PagesHeaderAndLayout)
{
    overlaytest::OverlayHost host (true);
    auto& o = *host.overlay;
    ASSERT_EQ (o.guidePages.size(), 19u);
    EXPECT_TRUE (o.guidePages[8].body.endsWith ("\n")) << "ERAS + PRESETS ends on a blank line";
    EXPECT_EQ (o.guidePages[15].figure, 36);
    EXPECT_EQ (o.guidePages[16].figure, 36);

    // Every body line, tip and subtitle is a row of the translation table, looked up whole. The FILTER page and
    // the two lines that point at it have no rows in the table yet: they show in English.
    const juce::StringArray untranslated { "M\tthe FILTER layer (see FILTER)", "L1 + R1 together\tthe FILTER layer (see FILTER)" };
    for (int p = 0; p <= 17; ++p)
    {
        if (p == 16)
            continue;
        // Index 16 is skipped above as it has no rows in the table. For index 17 the body lines
        // and subtitle are looked up, but not the tip.
        const auto& entry = o.guidePages[(size_t) p];
        juce::StringArray lines;
        // Splitting at line breaks leaves tabs and heading marks in place, so each lookup key is
        // the raw markup line. Editing such a line in the guide therefore also needs its table row
        // changed.
        lines.addLines (entry.body);
        for (const auto& line : lines)
            if (line.isNotEmpty() && ! untranslated.contains (line))
                EXPECT_TRUE (hasTranslation (line)) << p << ": " << line;
        if (p != 17)
            EXPECT_TRUE (hasTranslation (entry.tip)) << p << ": " << entry.tip;
        EXPECT_TRUE (hasTranslation (entry.subtitle)) << p;
    }

    struct Case
    {
        int page;
        const char* header;
    };
    for (const auto& c : { Case { 0, "GUIDE  -  PAGE 01 / 17" }, Case { 16, "GUIDE  -  PAGE 17 / 17" }, Case { 17, "SETTINGS" } })
    {
        o.openPage (c.page);
        EXPECT_EQ (o.frameHeader(), c.header);
    }
    EXPECT_EQ (o.currentGuidePage().subtitle, "make it yours");

    // A page without sub-items: no caption panel, the body 428 px below the content's top.
    const juce::Rectangle<float> content (48.0f, 40.0f, 1224.0f, 914.0f);
    o.openPage (0);
    auto l = o.guidePageLayout (content);
    EXPECT_EQ (l.figureBox, juce::Rectangle<float> (48.0f, 194.0f, 1224.0f, 250.0f));
    EXPECT_TRUE (l.captionBox.isEmpty());
    EXPECT_EQ (l.bodyBox.getY(), 468.0f);
    const float oneLineTip = l.tipBox.getHeight();
    EXPECT_GE (oneLineTip, 58.0f);
    EXPECT_EQ (l.tipBox.getBottom(), content.getBottom() - 44.0f);
    EXPECT_EQ (l.bodyBox.getBottom(), l.tipBox.getY() - 14.0f);

    // With sub-items the caption panel comes first; a short content box keeps a 40 px body.
    o.openPage (2);
    // The caption starts 10 px under the figure, at 444 + 10 = 454, and pushes the body down by
    // its own height plus 16 px.
    l = o.guidePageLayout (content);
    EXPECT_EQ (l.captionBox.getY(), 454.0f);
    EXPECT_GE (l.captionBox.getHeight(), 79.0f);
    EXPECT_EQ (l.bodyBox.getY(), l.captionBox.getBottom() + 16.0f);
    // With a height of 500 the box ends at 540 and the tip at 496, above where the body would
    // start (at least 454 + 79 + 16 = 549). The remaining height would be negative, hence the
    // floor of 40.
    EXPECT_EQ (o.guidePageLayout (content.withHeight (500.0f)).bodyBox.getHeight(), 40.0f);

    // A page number outside the list: no sub-items, an empty tip.
    o.page = 40;
    EXPECT_EQ (o.subItemCount(), 0);
    EXPECT_EQ (o.guidePageLayout (content).tipBox.getHeight(), 58.0f) << "an empty tip";
    EXPECT_EQ (o.captionFor (3), (std::pair<juce::String, juce::String> {}));
}

// Steps through sub-items by real clicks on the caption panel, then through the screen callbacks,
// which take over both the count and the current position when they are bound.
TEST (OverlayGuide, SubItemsStepAndWrapWithTheirCues)
{
    overlaytest::OverlayHost host (true);
    auto& o = *host.overlay;
    o.openPage (2);   // THE 8 KNOBS
    host.advance (500.0);
    ASSERT_EQ (o.subItemCount(), 8);

    const juce::Rectangle<float> content (48.0f, 40.0f, 1224.0f, 914.0f);
    const auto caption = o.guidePageLayout (content).captionBox;
    // The click points lie 60 px in from either end of the caption panel, at half its height. They
    // are derived from the layout, so they move along with the panel.
    const juce::Point<float> back (caption.getX() + 60.0f, caption.getCentreY()), next (caption.getRight() - 60.0f, caption.getCentreY());

    // Starting on the last knob makes one click test the wrap forwards, and the next one the wrap
    // backwards. The call log is cleared first so that it holds just the cues of these two clicks:
    // 76 for next, 72 for back.
    o.subItemIndex = 7;
    host.calls.clear();
    host.clickAt (next);
    EXPECT_EQ (o.selectedSubItem(), 0) << "past the 8th knob back to the first";
    host.clickAt (back);
    EXPECT_EQ (o.selectedSubItem(), 7);
    EXPECT_EQ (host.calls.joinIntoString ("|"), "playCue 76|playCue 72");
    // No time has passed since the click, so the transition still stands at its start; the
    // direction is that of the last step, backwards.
    EXPECT_EQ (o.subItemProgress, 0.0f);
    EXPECT_EQ (o.subItemDirection, -1);
    EXPECT_EQ (o.captionFor (o.selectedSubItem()).first, "MIX");
    EXPECT_EQ (o.captionFor (99).first, "MIX") << "clamped";
    EXPECT_EQ (o.captionFor (-5).first, "RATE");

    // THE SCREEN: without the screen's callbacks, 16 views that wrap on their own.
    o.screenViewTotal = nullptr;
    o.currentScreenView = nullptr;
    o.stepScreenView = nullptr;
    o.paintScreenInto = nullptr;
    o.openPage (7);
    host.advance (500.0);
    EXPECT_EQ (o.subItemCount(), 16);
    // Going to 15 also shows that the index was back at 0: it was 7 on the knobs page, and from
    // there one step back would have given 6.
    o.stepSubItem (-1);
    EXPECT_EQ (o.selectedSubItem(), 15);
    EXPECT_EQ (o.captionFor (0).second, "Grey = what goes in, color = what comes out.");

    // With them, BACK / NEXT step the real SCREEN and the caption reads it back.
    int view = 3, steps = 0;
    o.screenViewTotal = [] { return 16; };
    o.currentScreenView = [&] { return view; };
    // Adding 16 before the remainder keeps the result from going negative: from view 0 a step of
    // -1 gives 15 % 16 = 15.
    o.stepScreenView = [&] (int d)
    {
        ++steps;
        view = (view + d + 16) % 16;
    };
    o.stepSubItem (1);
    EXPECT_EQ (steps, 1);
    EXPECT_EQ (o.selectedSubItem(), 4);
    // The view is changed behind the overlay's back. Clamping gives 15, whereas wrapping would
    // have given 40 % 16 = 8.
    view = 40;
    EXPECT_EQ (o.selectedSubItem(), 15) << "a view past the end is clamped";

    // The live SCREEN takes the figure's place, centred in the figure box.
    juce::Rectangle<float> preview;
    o.paintScreenInto = [&] (juce::Graphics&, juce::Rectangle<float> box) { preview = box; };
    juce::Image image (juce::Image::ARGB, o.getWidth(), o.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    o.paintEntireComponent (g, false);
    EXPECT_NEAR (preview.getWidth(), 432.94116f, 1.0e-3f);
    EXPECT_NEAR (preview.getHeight(), 230.0f, 1.0e-3f);
    // The centre is that of the figure box from the page layout: 194 + 250 / 2 = 319 down and 48 +
    // 1224 / 2 = 660 across. The height of 230 leaves 10 px above and below.
    EXPECT_NEAR (preview.getCentreY(), 319.0f, 1.0e-3f);
    EXPECT_NEAR (preview.getCentreX(), 660.0f, 1.0e-3f);

    // Pages without sub-items ignore the step.
    o.openPage (0);
    // An empty log after the step means that not even a cue was played.
    host.calls.clear();
    o.stepSubItem (1);
    EXPECT_TRUE (host.calls.isEmpty());
}

// Compares pictures of in-range and out-of-range sub-items to prove the clamping. Two pictures can
// only be compared if they are painted at the same clock, so the time is fixed first.
TEST (OverlayGuide, FiguresPaintEveryKindAndClampTheirSubItems)
{
    overlaytest::OverlayHost host (true);
    auto& o = *host.overlay;
    host.look.time = 3.3f;

    // Nothing is asserted here: the loop passes if painting survives kinds and sub-items beyond
    // both ends of their ranges.
    for (int kind = -1; kind <= 40; ++kind)
        for (int sub : { -3, 0, 9 })
            paintFigure (o, kind, sub);

    // Kind 30 picks a knob by sub-item and paints the same picture as that knob's own kind, which
    // is 2 for the first knob. Sub-item 9 clamps to 7, and 2 + 7 = 9.
    EXPECT_TRUE (samePixels (paintFigure (o, 30, 9), paintFigure (o, 9, 0))) << "knob 9 clamps to MIX";
    EXPECT_TRUE (samePixels (paintFigure (o, 30, -3), paintFigure (o, 2, 0))) << "knob -3 clamps to RATE";
    EXPECT_TRUE (samePixels (paintFigure (o, 32, 17), paintFigure (o, 32, 5))) << "the moods clamp to TAPE";
    // The unequal pairs guard the equal ones: if figures painted nothing, or ignored their
    // sub-item, the equality checks would still pass.
    EXPECT_FALSE (samePixels (paintFigure (o, 32, 3), paintFigure (o, 32, 5)));
    // Each entry holds a kind, a sub-item out of range and the one it must fall back to. Kind 15
    // accepts 0 to 12, and kind 33 accepts 0 to 2.
    for (auto [kind, outside, inside] : { std::tuple { 15, -3, 0 }, { 15, 20, 12 }, { 33, -3, 0 }, { 33, 9, 2 } })
        EXPECT_TRUE (samePixels (paintFigure (o, kind, outside), paintFigure (o, kind, inside))) << kind << " clamps " << outside;
    EXPECT_FALSE (samePixels (paintFigure (o, 15, 0), paintFigure (o, 15, 7))) << "each button has its own callout";
    EXPECT_TRUE (samePixels (paintFigure (o, 11, 0), paintFigure (o, 40, 0))) << "no figure: only the background";
    EXPECT_FALSE (samePixels (paintFigure (o, 11, 0), paintFigure (o, 1, 0)));

    // A zero-size box draws nothing, from the figures and from the mock-ups.
    testsupport::RecordingContext rec;
    juce::Graphics g (rec);
    drawGuideFigure (o, g, {}, 0, 0);
    drawControllerMockup (o, g, { 10, 10, 0, 0 }, 15, 1.0f, {}, {}, true);
    drawScreenMockup (o, g, { 10, 10, 0, 0 }, 0, 1.0f, 1);
    EXPECT_EQ (rec.drawCount(), 0);

    // Every tab and demo of the SCREEN mock-up, at several clocks.
    juce::Image image (juce::Image::ARGB, 540, 300, true, juce::SoftwareImageType());
    juce::Graphics ig (image);
    for (int tab = -1; tab <= 3; ++tab)
        for (float t : { 0.0f, 3.8f / 0.45f, 7.1f, 40.0f })
            drawScreenMockup (o, ig, { 2, 2, 536, 296 }, tab, t, 1);
}

// The steps form one sequence and cannot be reordered. A paint asks for at most one missing
// picture, taking the first empty slot: the user's shell and seed first, then two fixed rolls.
// Changing the shell or the seed empties the three slots before that search.
TEST (OverlayGuide, SkinsFigureRendersOnePicturePerPaintUntilTheShellChanges)
{
    overlaytest::OverlayHost host (true);
    auto& o = *host.overlay;
    host.settings.shell = 4;
    host.settings.skinSeed = 77;
    host.skinPicture = juce::Image (juce::Image::ARGB, 792, 594, true);
    host.skinPicture.clear (host.skinPicture.getBounds(), juce::Colours::orange);
    // The log is cleared before each paint, so the returned copy holds the calls of that paint
    // alone.
    auto paintSkins = [&] { host.calls.clear(); paintFigure (o, 35, 0); return host.calls; };

    // The change to make before the paint, the call the paint must log, and the number of valid
    // pictures kept afterwards, which includes those from earlier steps.
    struct Step { const char* name; std::function<void()> before; const char* call; int pictures; };
    const Step steps[] {
        { "the user's own skin first", [] {}, "renderSkinPicture 4 77", 1 },
        { "then the first roll", [] {}, "renderSkinPicture 18 90210", 2 },
        { "then the second", [] {}, "renderSkinPicture 18 4242", 3 },
        { "all three kept", [] {}, "", 3 },
        { "a shell change clears them", [&] { host.settings.shell = 5; }, "renderSkinPicture 5 77", 1 },
        { "an empty picture leaves its slot empty", [&] { host.skinPicture = {}; }, "renderSkinPicture 18 90210", 1 },
        { "and it is asked again", [] {}, "renderSkinPicture 18 90210", 1 },
        { "a seed change clears them too", [&] { host.settings.skinSeed = 78; }, "renderSkinPicture 5 78", 0 },
        { "unbound: nothing asked, nothing drawn", [&] { o.renderSkinPicture = nullptr; }, "", 0 },
    };
    for (const auto& step : steps)
    {
        step.before();
        const auto calls = paintSkins();
        EXPECT_EQ (calls.joinIntoString ("; "), step.call) << step.name;
        // An empty picture occupies a slot without counting as valid, which is why the count stays
        // at 1 while the same roll is requested twice.
        int pictures = 0;
        for (const auto& picture : o.skinPreviews)
            pictures += picture.isValid() ? 1 : 0;
        EXPECT_EQ (pictures, step.pictures) << step.name;
    }
    EXPECT_EQ (o.skinPreviews[0].getBounds(), juce::Rectangle<int> (0, 0, 0, 0));
    // The first slot is still empty, so one paint fills it. The picture is scaled down in
    // proportion: 792 x 594 at a width of 360 gives a height of 594 x 360 / 792 = 270.
    host.skinPicture = juce::Image (juce::Image::ARGB, 792, 594, true);
    o.renderSkinPicture = [&host] (int, int) { return host.skinPicture; };
    paintFigure (o, 35, 0);
    EXPECT_EQ (o.skinPreviews[0].getBounds(), juce::Rectangle<int> (0, 0, 360, 270)) << "kept at a width of 360";
}

// Paints the keyboard at two heights and finds its keys in the drawing log by their fill colour.
// If that colour changes, no key matches and the bounds checks are skipped, so the final count is
// what makes the test fail.
TEST (OverlayGuide, KeyboardFigureKeepsItsKeysAboveItsCaption)
{
    overlaytest::OverlayHost host (true);
    for (float height : { 250.0f, 400.0f })
    {
        testsupport::RecordingContext rec;
        juce::Graphics g (rec);
        host.look.time = 1.0f;
        drawGuideFigure (*host.overlay, g, { 0.0f, 0.0f, 1224.0f, height }, 34, 0);
        int keys = 0;
        for (const auto& e : rec.log)
            if (e.kind == testsupport::RecordingContext::Kind::fillPath && e.fill.colour == juce::Colour (0xff141824))
            {
                ++keys;
                // The lowest 28 px are kept for the caption, with half a pixel of tolerance: at a
                // height of 250 the keys must end by 222.5.
                EXPECT_LE (e.bounds.getBottom(), height - 28.0f + 0.5f) << height;
                EXPECT_GE (e.bounds.getY(), 0.0f) << height;
            }
        EXPECT_EQ (keys, 20) << "every key but the lit one";
    }
}

// Checks the helper functions behind the figures as plain numbers, without painting or a host.
TEST (OverlayGuide, FigureGeometryAndReadouts)
{
    const FigureFrame exact ({ 0.0f, 0.0f, 1320.0f, 970.0f });
    EXPECT_EQ (exact.scale, 1.0f);
    EXPECT_EQ (exact.originX, 0.0f);
    EXPECT_EQ (exact.originY, -16.0f);
    // The width alone would allow a scale of 2 (2640 / 1320), but the height allows only 1, so the
    // smaller one wins. Half the spare width, (2640 - 1320) / 2 = 660, goes on the left.
    const FigureFrame wide ({ 100.0f, 0.0f, 2640.0f, 970.0f });
    EXPECT_EQ (wide.scale, 1.0f) << "the height decides";
    EXPECT_EQ (wide.originX, 100.0f + 660.0f) << "centred";
    // Mapping scales by 1 and then adds the origin: 10 + 760 = 770 and 20 - 16 = 4.
    EXPECT_EQ (wide.mapRect ({ 10.0f, 20.0f, 30.0f, 40.0f }), juce::Rectangle<float> (770.0f, 4.0f, 30.0f, 40.0f));

    EXPECT_EQ (figureHighlightRects (7).size(), 2u);
    EXPECT_EQ (figureHighlightRects (15).size(), 8u);
    EXPECT_TRUE (figureHighlightRects (0).empty());
    EXPECT_TRUE (figureHighlightRects (19).empty());
    // Control numbers are one more than the button index, which is clamped to 0..12: -1 becomes 0
    // and gives 1, 40 becomes 12 and gives 13.
    EXPECT_EQ (buttonControlNumber (-1), 1);
    EXPECT_EQ (buttonControlNumber (5), 6);
    EXPECT_EQ (buttonControlNumber (40), 13);

    struct Kilo
    {
        float hertz;
        const char* text;
    };
    // The number of decimals varies: whole thousands show ".0" at 9000 but none at 11000 or 30000,
    // while 22050 keeps both of its decimals.
    for (const auto& k : { Kilo { 9000.0f, "9.0k" }, Kilo { 22050.0f, "22.05k" }, Kilo { 30000.0f, "30k" },
                           Kilo { 6500.0f, "6.5k" }, Kilo { 11000.0f, "11k" }, Kilo { 0.0f, "0.0k" } })
        EXPECT_EQ (formatKilo (k.hertz), k.text) << k.hertz;

    // The moods figure's readouts (RATE, BITS, CRUNCH, TONE, SPU VERB, MEMORY).
    struct Mood
    {
        int mood;
        std::vector<const char*> texts;
    };
    for (const auto& m : { Mood { 3, { "9.0k", "5-bit", "60%", "5.0k", "60%", "80%" } }, Mood { 1, { "22.05k", "12-bit", "35%", "11k", "50%", "20%" } },
                           Mood { 0, { "30k", "14-bit", "5%", "7.0k", "85%", "75%" } } })
        for (int r = 0; r < 6; ++r)
            EXPECT_EQ (figureMoodReadout (m.mood, r), m.texts[(size_t) r]) << m.mood << " row " << r;
    // The depth of the rate is logarithmic: 48000 would give 0 and 48000 / 12 = 4000 would give 1.
    // The 9000 of mood 3 comes to about 0.67.
    EXPECT_NEAR (figureMoodDepth (3, 0), std::log (48000.0 / 9000.0) / std::log (12.0), 1.0e-5);
    EXPECT_NEAR (figureMoodDepth (0, 1), 1.0 / 6.0, 1.0e-6);
    EXPECT_EQ (figureMoodReadout (9, 2), figureMoodReadout (5, 2)) << "clamped";
}

namespace
{
/** Whether any pixel in the box is light (a lit button label). */
bool hasLightInk (const juce::Image& image, juce::Rectangle<int> box)
{
    for (int y = box.getY(); y < box.getBottom(); ++y)
        for (int x = box.getX(); x < box.getRight(); ++x)
            if (image.getPixelAt (x, y).getPerceivedBrightness() > 0.7f)
                return true;
    return false;
}
} // namespace

// Takes the first, second and last numbered pages, as the ends of the guide are where one of the
// two buttons leads nowhere and must stay dark.
TEST (OverlayGuide, PageButtonsLightOnlyWhereTheyLead)
{
    overlaytest::OverlayHost host (true);
    auto& o = *host.overlay;
    const int h = o.getHeight();
    // The back button's area is written out here, measured from the overlay's bottom edge, so it
    // has to be updated by hand if that button moves; the next button's area comes from the
    // overlay.
    const juce::Rectangle<int> prev (48, h - 70, 120, 32), next = o.nextButtonArea().toNearestInt();
    struct Case
    {
        int page;
        bool prevLit, nextLit;
    };
    for (const auto& c : { Case { 0, false, true }, Case { 1, true, true }, Case { 16, true, false } })
    {
        o.openPage (c.page);
        host.advance (600.0);
        const auto image = o.createComponentSnapshot (o.getLocalBounds());
        EXPECT_EQ (hasLightInk (image, prev), c.prevLit) << c.page;
        EXPECT_EQ (hasLightInk (image, next), c.nextLit) << c.page;
    }
}

TEST (OverlayGuide, CaptionHeightFollowsTheLanguage)
{
    overlaytest::OverlayHost host (true);
    auto& o = *host.overlay;
    o.openPage (12);   // THE BUTTONS: 13 descriptions, some of two lines in a narrow panel
    const float english = o.captionPanelHeight (520.0f);
    // The scope opens after the English measurement. The width stays the same, so a height cached
    // by width alone would come back unchanged and fail the comparison below.
    LanguageScope scope (6);
    const float japanese = o.captionPanelHeight (520.0f);
    EXPECT_NE (japanese, english) << "measured again in Japanese";
    EXPECT_EQ (o.captionPanelHeight (520.3f), japanese) << "within half a pixel the cached height serves";
}

// Paints each numbered page in both languages, mostly to show that painting gets through; the one
// image is reused because its pixels are not compared.
TEST (OverlayGuide, EveryPagePaintsInEnglishAndJapanese)
{
    overlaytest::OverlayHost host (true);
    auto& o = *host.overlay;
    juce::Image image (juce::Image::ARGB, o.getWidth(), o.getHeight(), true, juce::SoftwareImageType());
    for (int language : { 0, 6 })
    {
        // Declared inside the loop, so the language is restored before the next pass sets its own.
        LanguageScope scope (language);
        for (int p = 0; p <= 16; ++p)
        {
            o.openPage (p);
            host.advance (600.0);
            juce::Graphics g (image);
            o.paintEntireComponent (g, false);
            EXPECT_GT (o.bodyViewport.getHeight(), 0.0f) << p;
        }
        // The long page is opened and painted again because the scroll range read below is worked
        // out while the body is drawn, and would otherwise belong to the last page of the loop.
        o.openPage (8);
        host.advance (600.0);
        juce::Graphics g (image);
        o.paintEntireComponent (g, false);
        EXPECT_GT (o.bodyMaxScroll, 100.0f) << "ERAS + PRESETS is long: it scrolls";
    }
}
