/*
 * Checks what the main view paints, from plain colour, geometry and fade rules up to whole
 * screens, by drawing into blank images and reading the pixels back. Tests set view state directly
 * or advance a fake clock with tick(), call a paint method, then measure the ink with inkBounds or
 * probe single pixels. Cache tests instead compare renderCount before and after a change, so they
 * notice both a missing redraw and a needless one. Text scale, contrast, shell brightness,
 * language and knob offsets are globals, so tests that change them hold a LookGuard, either
 * directly or through PaintFixture.
 */
#include <gtest/gtest.h>

#include "input/screens/ButtonNames.h"
#include "skins/model/SkinColours.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"
#include "ui/screen/mainview/paint/EraColours.h"
#include "ui/screen/mainview/paint/PaintRules.h"
#include "ui/screen/mainview/paint/SkyScene.h"
#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/HintLines.h"
#include "ui/look/LookState.h"
#include "ui/look/ThemeTables.h"
#include "ui/pad/PadGeometry.h"

namespace
{
// The image starts fully transparent, so whatever ink is found later came from the paint call
// under test. The software image type keeps the pixels in ordinary memory, where they can be read
// back.
juce::Image blank (int w = QSMainView::designWidth, int h = QSMainView::designHeight)
{
    return juce::Image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
}

// The smallest rectangle holding every pixel with some ink (or, when bright, with near-white ink); empty when none.
juce::Rectangle<int> inkBounds (const juce::Image& image, bool bright = false)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    // The bounds start inside out, so the first inked pixel sets all four, and x1 still at -1
    // after the loops means that no pixel matched.
    int x0 = image.getWidth(), y0 = image.getHeight(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (const auto p = data.getPixelColour (x, y); bright ? p.getAlpha() > 140 && p.getBrightness() > 0.5f : p.getAlpha() > 8)
            {
                x0 = std::min (x0, x); y0 = std::min (y0, y);
                x1 = std::max (x1, x); y1 = std::max (y1, y);
            }
    // x1 and y1 are the last inked pixels themselves, hence the + 1: ink in column 3 alone gives x
    // 3 and width 1.
    return x1 < 0 ? juce::Rectangle<int>() : juce::Rectangle<int> (x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

// Look values every test starts from and gets back.
struct LookGuard
{
    // The values are captured when the guard is built, so it has to exist before a test changes
    // any of them.
    float scale = LookState::textScale, boost = LookState::textBoost;
    bool bright = LookState::brightShell, contrast = LookState::highContrast;
    int language = currentLanguage.load();
    ~LookGuard()
    {
        LookState::textScale = scale;
        LookState::textBoost = boost;
        LookState::brightShell = bright;
        LookState::highContrast = contrast;
        currentLanguage = language;
        // Unlike the values above, the offsets are not saved: they go back to zero whatever they
        // were before.
        knobOffsets = {};
    }
};

// Builds a standalone view at its design size, so one image pixel equals one design unit and the
// coordinates in the tests can be used as they are. make() may be called several times in a test;
// each call replaces both the processor and the view.
struct PaintFixture : ::testing::Test
{
    // Declared first, so it is built before any view can change the look globals and destroyed
    // last, after the view and the processor are gone.
    LookGuard guard;
    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSMainView> view;
    double nowMs = 100000.0;

    template <typename Change>
    void make (Change&& change)
    {
        // The view holds on to its processor, so it has to be destroyed before make() replaces
        // that processor.
        view.reset();
        editortest::writeSettings (change);
        processor = editortest::makeProcessor (true);
        view = std::make_unique<QSMainView> (*processor);
        view->setBounds (0, 0, QSMainView::designWidth, QSMainView::designHeight);
        view->clock = [this] { return nowMs; };
        view->showingNow = [] { return true; };
        view->lastTickMs = nowMs;
    }
    void make() { make ([] (AppSettings&) {}); }

    // Each step is 16 ms of fake time: tick (60) is 0.96 s and tick (100) is 1.6 s.
    void tick (int n = 1)
    {
        for (int i = 0; i < n; ++i)
        {
            nowMs += 16.0;
            view->tick();
        }
    }

    // A snapshot of the render counters. Tests compare two of them, so they don't depend on how
    // often a label was drawn earlier.
    std::array<int, 10> knobRenders() const
    {
        std::array<int, 10> counts {};
        for (size_t i = 0; i < 10; ++i)
            counts[i] = view->knobLabelCaches[i].renderCount;
        return counts;
    }

    // The clip imitates a partial repaint. The image is thrown away, because callers look at the
    // render counters and not at the pixels.
    void paintKnobs (juce::Rectangle<int> clip = { 0, 0, 1320, 990 })
    {
        auto image = blank();
        juce::Graphics g (image);
        g.reduceClipRegion (clip);
        view->paintKnobLayer (g);
    }

    void TearDown() override { view.reset(); }
};
} // namespace

//==============================================================================
// Colour rules.

TEST (EraColours, OutOfRangeErasClampToTheFirstAndLastRows)
{
    // first and last are the colours at index 0 and 3 of the row. Eras 8 and 1000 must give the
    // same pair as era 7, and era -1 the same as era 0.
    struct Row { int era; juce::uint32 first, last; };
    for (const Row row : { Row { -1, 0xffc0c0c0, 0xffff5f6d }, Row { 0, 0xffc0c0c0, 0xffff5f6d },
                           Row { 6, 0xff0f380f, 0xff9bbc0f }, Row { 7, 0xffff2bd6, 0xfff4f4f4 },
                           Row { 8, 0xffff2bd6, 0xfff4f4f4 }, Row { 1000, 0xffff2bd6, 0xfff4f4f4 } })
    {
        const auto& colours = eraColours (row.era);
        ASSERT_EQ (colours.size(), 4) << "era " << row.era;
        EXPECT_EQ (colours[0].getARGB(), row.first) << "era " << row.era;
        EXPECT_EQ (colours[3].getARGB(), row.last) << "era " << row.era;
    }
    // Compares addresses, not colours: a copy built for each call would pass the checks above but
    // fail here.
    EXPECT_EQ (&eraColours (-5), &eraColours (0)) << "one table, built once";
}

TEST (SkinBrightness, GreyEdgeSitsBetween0x7fAnd0x80)
{
    auto grey = [] (juce::uint8 v) { return juce::Colour (v, v, v); };
    // The same grey in all four places makes their mean equal to that grey, so the byte sums below
    // can be done by hand.
    auto all = [&] (juce::uint8 v) { return std::array<juce::Colour, 4> { grey (v), grey (v), grey (v), grey (v) }; };
    EXPECT_TRUE (isLightSkinMix (grey (0x80), all (0x80))) << "128/255 is just above half";
    EXPECT_FALSE (isLightSkinMix (grey (0x7f), all (0x7f)));
    EXPECT_TRUE (isLightSkinMix (juce::Colours::white, all (0x00))) << "half the base is white";
    EXPECT_TRUE (isLightSkinMix (juce::Colours::black, all (0xff))) << "the four colours weigh half: exactly 0.5 rounds to 128";
    // (0 + 254) / 2 is exactly 127, one step under the edge, while 255 in the line above gives
    // 127.5 and rounds up to 128.
    EXPECT_FALSE (isLightSkinMix (juce::Colours::black, all (0xfe)));
    // A mix that lands on 127.5 is rounded to 128 before the test, so it counts as light.
    EXPECT_TRUE (isLightSkinMix (grey (0x7f), { grey (0x80), grey (0x80), grey (0x80), grey (0x80) }));
}

TEST_F (PaintFixture, RolledSkinShellTakesItsBrightnessFromTheSkin)
{
    int light = -1, dark = -1;
    for (int seed = 1; seed < 4000 && (light < 0 || dark < 0); ++seed)
    {
        // The reference picks the slot that this seed would fill, and a slot keeps its first seed.
        // The search ends once both kinds are found, or fails the asserts below after seed 3999.
        auto& found = isLightSkin (seed) ? light : dark;
        if (found < 0)
            found = seed;
    }
    ASSERT_GE (light, 0);
    ASSERT_GE (dark, 0);
    for (const int seed : { light, dark })
    {
        // Finish 18 is the one whose look comes from skinSeed, so the same finish must give a
        // bright shell for one seed and a dark one for the other.
        make ([seed] (AppSettings& s) { s.shell = 18; s.skinSeed = seed; });
        EXPECT_EQ (LookState::brightShell, isLightSkin (seed)) << "seed " << seed;
    }
    // Runs after a rolled skin has set the global, so a value left over from that skin would show
    // up here if it disagrees with finish 0.
    make ([] (AppSettings& s) { s.shell = 0; });
    EXPECT_EQ (LookState::brightShell, isBrightFinish (0)) << "other finishes keep their own rule";
}

TEST (AccentColours, PicksAndFallBacks)
{
    const juce::Colour skin (0xff3d7bffu);
    EXPECT_EQ (pickAccent (juce::Colour (0xffe0e0e0u), {}, skin).getARGB(), 0xfff2f6ffu) << "bright grey";
    EXPECT_EQ (pickAccent (juce::Colour (0xff303030u), {}, skin).getARGB(), skin.getARGB()) << "dark grey";

    const auto vivid = pickAccent (juce::Colour (0xff303030u), { juce::Colour (0xff808080u), juce::Colour (0xff20a040u) }, skin);
    EXPECT_NEAR (vivid.getHue(), juce::Colour (0xff20a040u).getHue(), 0.01f) << "the most vivid candidate wins";
    // The winning green has a brightness of only 160 / 255, about 0.63, so the result also shows
    // that a dark accent is lifted.
    EXPECT_GE (vivid.getBrightness(), 0.79f);

    juce::Array<juce::Colour> list;
    // Traced through: 0.30 is added, 0.33 is too close to it, 0.60 has a saturation of 0.1 and
    // counts as grey, 0.99 is added, and 0.02 lies 0.03 from 0.99 once the hue circle wraps. Two
    // colours remain.
    addDistinctColour (list, juce::Colour::fromHSV (0.30f, 0.8f, 0.8f, 1.0f));
    addDistinctColour (list, juce::Colour::fromHSV (0.33f, 0.8f, 0.8f, 1.0f));
    addDistinctColour (list, juce::Colour::fromHSV (0.60f, 0.1f, 0.8f, 1.0f));
    addDistinctColour (list, juce::Colour::fromHSV (0.99f, 0.8f, 0.8f, 1.0f));
    addDistinctColour (list, juce::Colour::fromHSV (0.02f, 0.8f, 0.8f, 1.0f));
    EXPECT_EQ (list.size(), 2) << "close hues count once (also across 0/1), greys never";

    // With a single colour the three levels are all derived from it. Its brightness of 0.6 is
    // raised for low, and the hue for high becomes 0.30 - 0.08 = 0.22.
    const auto single = levelColoursFor ({ juce::Colour::fromHSV (0.3f, 0.8f, 0.6f, 1.0f) }, skin);
    const juce::Colour low (single.low), mid (single.mid), high (single.high);
    EXPECT_GE (low.getBrightness(), 0.71f);
    EXPECT_GT (mid.getRed() + mid.getGreen() + mid.getBlue(), low.getRed() + low.getGreen() + low.getBlue()) << "mid is a tint";
    EXPECT_NEAR (high.getHue(), 0.22f, 0.02f) << "high shifts the hue down by 0.08 below 0.5";
}

TEST_F (PaintFixture, AccentCacheRecomputesOnlyWhenItsKeyChanges)
{
    make();
    struct Row { int finish; juce::uint32 accent; };
    // These finishes have fixed accents. Each row also changes the cache key, so an accent kept
    // from the row before would fail the next one.
    for (const Row row : { Row { 13, 0xffff7a2a }, Row { 14, 0xff3dff7a }, Row { 19, 0xff39ff6a }, Row { 20, 0xffff3a1a } })
    {
        view->lookRecord.finish = row.finish;
        EXPECT_EQ (view->accentColour(), row.accent) << "finish " << row.finish;
    }
    view->lookRecord.finish = 0;
    const auto first = view->accentColour();
    view->accentCache.accent = 0x12345678;  // a stale value shows whether the cache recomputed
    EXPECT_EQ (view->accentColour(), 0x12345678u) << "same key, cached value";
    view->lookRecord.skinColour = 0xffff0000;
    EXPECT_NE (view->accentColour(), 0x12345678u) << "a new skin colour recomputes";
    (void) first;

    // Finish 18 takes its accent from the active skin seed, so the seed is part of what the cached
    // accent depends on.
    view->lookRecord.finish = 18;
    activeSkinSeed = (std::int32_t) 0xc0000005u;  // a beast seed: row 5 of the creature table
    EXPECT_EQ (view->accentColour(), creatureAt (5).colours[5]);
    // LookGuard does not cover this global, so the test puts it back by hand for the tests that
    // follow.
    activeSkinSeed = view->settings.skinSeed;
}

//==============================================================================
// Geometry.

TEST (PaintGeometry, ToastCardSizesAndCentre)
{
    struct Row { float title, line, w, h; };
    // The wider of title and line gets 88 units of margin: 350 gives 438 and 390 gives 478. The
    // width stays between 380 and 496. A title of 408 just fits (408 + 88 = 496); at 409 the width
    // can't grow, so the card becomes 76 high instead of 56.
    for (const Row row : { Row { 100, 100, 380, 56 }, Row { 350, 0, 438, 56 }, Row { 200, 390, 478, 56 },
                           Row { 408, 0, 496, 56 }, Row { 409, 0, 496, 76 }, Row { 900, 900, 496, 76 } })
    {
        const auto r = toastCardFor (row.title, row.line);
        EXPECT_EQ (r.getWidth(), row.w) << row.title << " / " << row.line;
        EXPECT_EQ (r.getHeight(), row.h) << row.title << " / " << row.line;
        EXPECT_EQ (r.getCentre(), juce::Point<float> (660.0f, 234.0f));
    }
}

TEST (PaintGeometry, StripLegendCellsAndBadge)
{
    EXPECT_EQ (statusStripBounds(), juce::Rectangle<float> (490, 724, 340, 26));
    EXPECT_EQ (legendCellBounds (0), juce::Rectangle<float> (364, 237, 284, 32));
    EXPECT_EQ (legendCellBounds (1), juce::Rectangle<float> (672, 237, 284, 32));
    // Cells run left to right, then down, so cell 17 is the right one in the ninth row. Its bottom
    // at 573 means a row step of 38: 237 + 8 * 38 + 32.
    EXPECT_EQ (legendCellBounds (17).getBottom(), 573.0f) << "eighteen cells fill nine rows";
    EXPECT_EQ (legendRows().size(), 18u);

    // This test has no fixture, so it needs a guard of its own before it enlarges the text.
    LookGuard guard;
    LookState::textScale = 1.7f;
    LookState::textBoost = 1.4f;
    for (int language = 0; language < 8; ++language)
    {
        currentLanguage = language;
        // Goes past both ends of the modes 0 to 6 that have names, since a badge without a valid
        // mode must still get a sane rectangle.
        for (int mode = -2; mode < 9; ++mode)
        {
            const auto r = inputModeBadgeBounds (mode);
            EXPECT_EQ (r.getPosition(), juce::Point<float> (14, 12));
            EXPECT_EQ (r.getHeight(), 20.0f);
            EXPECT_LE (r.getWidth(), 170.0f) << "language " << language << " mode " << mode;
            EXPECT_GE (r.getWidth(), 32.0f);
        }
    }
}

TEST_F (PaintFixture, LegendInkStaysInItsPanelAndLightsHeldButtons)
{
    make();
    // Paints the whole legend and returns the fill brightness of cell n. Each call also repeats
    // the check that no ink leaves the panel, so that holds for the lit states too.
    auto cellBrightness = [&] (int n)
    {
        auto image = blank();
        {
            // The inner scope ends the Graphics before the image is read.
            juce::Graphics g (image);
            view->paintButtonLegend (g);
        }
        EXPECT_TRUE (juce::Rectangle<int> (339, 184, 642, 442).contains (inkBounds (image))) << "the 2-unit rim straddles the edge";
        // The cell's right end holds no text: its fill alone.
        const auto c = legendCellBounds (n);
        return image.getPixelAt ((int) c.getRight() - 4, (int) c.getCentreY()).getBrightness();
    };
    const float idle = cellBrightness (17);
    // Cell 17 stands for both stick clicks together, so one held button must leave its brightness
    // unchanged.
    view->padState.buttons = PadButton::leftStick;
    EXPECT_FLOAT_EQ (cellBrightness (17), idle) << "one stick click does not light L3 + R3";
    view->padState.buttons = PadButton::leftStick | PadButton::rightStick;
    // With both buttons held, the combined cell and the two single cells light up at once: one
    // press can light several rows.
    EXPECT_GT (cellBrightness (17), idle + 0.05f);
    EXPECT_GT (cellBrightness (5), idle + 0.05f) << "LEFT STICK CLICK lit too";
    EXPECT_GT (cellBrightness (6), idle + 0.05f);

    // Taken after the lit paints, so the repeat below differs in nothing from the paint before it
    // and the counter has no reason to move.
    const int renders = view->legendCache.renderCount;
    cellBrightness (17);
    EXPECT_EQ (view->legendCache.renderCount, renders) << "the same legend is not laid out again";

    view->settings.highContrast = true;
    auto image = blank();
    {
        juce::Graphics g (image);
        view->paintButtonLegend (g);
    }
    // x 360 lies inside the panel but left of the first cell at 364, so this pixel is bare panel
    // fill. x 340 below lies on the rim, which starts at 339.
    EXPECT_EQ (image.getPixelAt (360, 400).getARGB(), 0xff000000u) << "a black panel in high contrast";
    const auto rim = image.getPixelAt (340, 400);
    EXPECT_GT (rim.getRed(), 200);
    EXPECT_LT (rim.getBlue(), 80) << "a yellow rim";
}

TEST_F (PaintFixture, BadgeModesFollowPadZonesAndPanels)
{
    make();
    EXPECT_EQ (view->inputModeBadge(), -1) << "no pad";
    view->padState.connected = true;
    struct Row { int zone; bool menu, dev; int mode; };
    // The rows also fix the priority: an open toggle menu gives 2 although zone 0 alone gives 5,
    // and a visible dev panel gives 3 although the menu is open as well.
    for (const Row row : { Row { -1, false, false, 0 }, Row { 0, false, false, 5 }, Row { 1, false, false, 1 },
                           Row { 2, false, false, 6 }, Row { 0, true, false, 2 }, Row { 1, true, true, 3 } })
    {
        view->playState.zoneMode = row.zone;
        view->playState.toggleMenuOpen = row.menu;
        view->devPanel.setVisible (row.dev);
        EXPECT_EQ (view->inputModeBadge(), row.mode) << "zone " << row.zone << " menu " << row.menu << " dev " << row.dev;
    }
    view->devPanel.setVisible (false);
    view->playState.toggleMenuOpen = false;
    view->playState.zoneMode = -1;
    view->stickerBook.setVisible (true);
    EXPECT_EQ (view->inputModeBadge(), 4) << "MENU while the book is open";
    view->stickerBook.setVisible (false);
    // The pad is still connected here, so the setting alone must be enough to hide the badge.
    view->settings.gamepad = false;
    EXPECT_EQ (view->inputModeBadge(), -1) << "the gamepad setting off hides it";
}

//==============================================================================
// Fades and texts.

TEST (PaintFades, StickMixPillAndToastStrength)
{
    struct Mix { float reveal, h; };
    // The strength is three times the reveal, capped at 1: 0.2 gives 0.6, and 0.34 is already past
    // the cap at 1.02.
    for (const Mix row : { Mix { 1.2f, 1.0f }, Mix { 0.5f, 1.0f }, Mix { 0.34f, 1.0f }, Mix { 0.2f, 0.6f }, Mix { 0.0f, 0.0f } })
        EXPECT_NEAR (stickMixStrength (row.reveal), row.h, 1.0e-6f) << "reveal " << row.reveal;
    for (const auto& [value, text] : { std::pair<double, const char*> { 0.0, "MIX 0%" }, { 1.0, "MIX 100%" },
                                       { 0.5, "MIX 50%" }, { 0.374, "MIX 37%" } })
        EXPECT_EQ (stickMixPillText (value), juce::String (text));

    struct Toast { float life, strength; };
    // A toast fades in over a quarter second once 3.5 s remain: at 3.4 that is (3.5 - 3.4) * 4 =
    // 0.4. It fades out over its last second, where the strength equals the remaining life.
    for (const Toast row : { Toast { 5.0f, 0.0f }, Toast { 3.5f, 0.0f }, Toast { 3.4f, 0.4f }, Toast { 3.25f, 1.0f },
                             Toast { 3.0f, 1.0f }, Toast { 0.5f, 0.5f }, Toast { 0.0f, 0.0f } })
        EXPECT_NEAR (toastStrength (row.life), row.strength, 1.0e-5f) << "life " << row.life;
    EXPECT_EQ (alphaByte (-1.0f), 0);
    // 0.5 * 255 is 127.5, which rounds up to 128; values outside 0 to 1 are clamped before they
    // become a byte.
    EXPECT_EQ (alphaByte (0.5f), 128);
    EXPECT_EQ (alphaByte (2.0f), 255);
}

TEST_F (PaintFixture, ToastCardFadesInRisingAndNamesTheLegendOnlyWithAPad)
{
    make();
    view->toastText = "CONTROLLER CONNECTED";
    // toastTime is read at paint time and no tick runs in this test, so the life stays at the
    // value set by hand.
    auto paint = [&]
    {
        auto image = blank();
        juce::Graphics g (image);
        view->paintToastCard (g);
        return image;
    };
    view->toastTime = 4.0f;
    EXPECT_TRUE (inkBounds (paint()).isEmpty()) << "a long-lived toast waits until 3.5 s remain";

    view->toastTime = 2.0f;
    // At 2.0 s the strength is 1, so this is the card at its resting place. The two checks below
    // compare ink and card both ways, which catches a card drawn too small as well as one drawn
    // too large.
    const auto full = inkBounds (paint());
    EXPECT_TRUE (full.expanded (2).contains (view->toastCardBounds().getSmallestIntegerContainer()));
    EXPECT_TRUE (view->toastCardBounds().expanded (2.0f).contains (full.toFloat()));

    view->toastTime = 0.5f;
    EXPECT_NEAR ((float) inkBounds (paint()).getY(), (float) full.getY() - 10.0f, 1.5f) << "half strength: 10 units up";

    view->toastTime = 2.0f;
    // Probes the middle of the top edge as measured at full strength, where the rim is drawn and
    // no text can interfere.
    const auto rimOf = [&] { const auto image = paint(); return image.getPixelAt (full.getCentreX(), full.getY()); };
    const auto red = rimOf();
    view->padState.connected = true;
    const auto green = rimOf();
    EXPECT_GT (red.getRed(), red.getGreen()) << "no pad: red rim";
    EXPECT_GT (green.getGreen(), green.getRed()) << "a pad: green rim";

    // The legend line shows only with a pad: ink in the card's lower text band.
    auto bandInk = [&]
    {
        const auto image = paint();
        const auto card = view->toastCardBounds();
        // A strip 7 units high inside the card, kept clear of both side edges. Asking for bright
        // ink makes the dark card fill not count, so only light text can match.
        return inkBounds (image.getClippedImage ({ (int) card.getX() + 60, (int) card.getBottom() - 14,
                                                   (int) card.getWidth() - 80, 7 }), true);
    };
    EXPECT_FALSE (bandInk().isEmpty());
    // The card is measured again for each paint, because its width depends on the line that has
    // just disappeared.
    view->padState.connected = false;
    EXPECT_TRUE (bandInk().isEmpty());
}

TEST (HintPanelLines, TranslateAndWrap)
{
    LookGuard guard;
    currentLanguage = 0;
    // Runs of spaces shrink to one, or to three between groups, and both kinds of line end are
    // accepted.
    EXPECT_EQ (translateHintLines ("  a   b \r\n\n   \nc\n"), juce::String ("A   B\nC")) << "blank lines dropped, upper case";
    EXPECT_EQ (translateHintLines (""), juce::String());

    auto font = bodyFont (9.5f, true);
    const float h = font.getHeight();
    const juce::String fits = "FILTER   L2 LOW-PASS   -   BACK";
    EXPECT_EQ (wrapHintLines (fits, font, 472.0f), juce::StringArray (fits)) << "a fitting line keeps its groups and dashes";
    EXPECT_EQ (font.getHeight(), h);

    // The limit is exactly the width of the first group, so the whole line can't fit even after
    // the font has shrunk and must break between the groups.
    const float w = hintLineWidth (font, "AAAA BBBB");
    auto small = bodyFont (9.5f, true);
    const auto cut = wrapHintLines ("AAAA BBBB   -   CCCC DDDD", small, w);
    // wrapHintLines changes the font it is given: the caller must draw with the shrunken font, not
    // with the size it asked for. That is why each case here starts with a fresh one.
    EXPECT_GE (small.getHeight(), h * 0.92f - 0.01f) << "the font shrinks no further than 92 %";
    EXPECT_LT (small.getHeight(), h);
    EXPECT_EQ (cut, juce::StringArray ({ "AAAA BBBB", "CCCC DDDD" })) << "groups first, lone dashes dropped";

    auto tiny = bodyFont (9.5f, true);
    // There is no group gap to break at. The limit holds the longest word but no two words
    // together, so each word ends up on its own line.
    const auto words = wrapHintLines ("WORDONE WORDTWO WORDTHREE", tiny, hintLineWidth (tiny, "WORDTHREE"));
    EXPECT_EQ (words.size(), 3) << "then single spaces";

    auto one = bodyFont (9.5f, true);
    // The word is neither cut nor dropped, so a caller can get a line wider than the limit it
    // passed.
    EXPECT_EQ (wrapHintLines ("SUPERCALIFRAGILISTIC", one, 10.0f).size(), 1) << "a word too wide keeps a line of its own";
}

TEST_F (PaintFixture, TouchpadHintChipsCoverTheirGroupsAndTheBubbleRises)
{
    make ([] (AppSettings& s) { s.page = 0; });
    currentLanguage = 0;
    // Replaces the real pad input. tick() takes its pad state from here, so a padState set by hand
    // would not last through the ticks below.
    view->padReading = [] { PadState pad; pad.connected = true; return pad; };
    // 60 ticks are needed for the view to look for a pad at all, and the same 0.96 s lets the
    // panel level rise to nearly 1.
    tick (60);
    ASSERT_TRUE (view->padState.connected) << "the frame shows the pad it reads";
    ASSERT_TRUE (view->overlayState.touchpadHintOn);
    EXPECT_GT (view->drawState.screenPanelLevel, 0.99f);

    const auto rects = view->hintChipRects();
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_TRUE (view->hintChips[i].isVisible()) << "chip " << i;
        EXPECT_EQ (view->hintChips[i].getBounds(), rects[i].toNearestInt());
        EXPECT_GT (rects[i].getWidth(), 8.0f);
        if (i > 0)
            EXPECT_GT (rects[i].getX(), rects[i - 1].getRight() - 9.0f) << "groups in order";
    }
    EXPECT_NEAR (rects[0].getX() + rects[2].getRight(), 1320.0f, 2.0f) << "the line is centred on 660";
    // The bubble has to end 4 units above the chips, so its text can't cover them.
    EXPECT_EQ (view->bubble.bottomLimit, juce::roundToInt (view->hintChipTop()) - 4);

    // The chip is marked as hovered before the pad goes away. Hiding the chips must clear that
    // mark too, or the callout would keep pointing at a chip that is gone.
    view->hoveredHintChip = 1;
    view->padReading = [] { return PadState {}; };
    tick();
    EXPECT_FALSE (view->overlayState.touchpadHintOn);
    EXPECT_FALSE (view->hintChips[1].isVisible());
    EXPECT_EQ (view->hoveredHintChip, -1);
    EXPECT_EQ (view->bubble.bottomLimit, 1048576);
}

TEST_F (PaintFixture, CalloutStaysInsideTheScreen)
{
    make();
    // The chip sits at the far left, x 405 to 465. A balloon centred on it and wider than 50 units
    // would cross x 410, so this forces it to be pushed right. No tick runs that could move the
    // chip again.
    view->hintChips[0].setBounds (405, 330, 60, 20);
    view->hintChips[0].setVisible (true);
    view->hoveredHintChip = 0;
    auto image = blank();
    {
        juce::Graphics g (image);
        view->paintHintCallout (g);
    }
    const auto ink = inkBounds (image);
    ASSERT_FALSE (ink.isEmpty());
    EXPECT_GE (ink.getX(), 404) << "the balloon stays right of x 410 (the chip outline may sit left of it)";
    EXPECT_LE (ink.getBottom(), 352);
    EXPECT_GE (ink.getY(), 98);
}

//==============================================================================
// Caches.

TEST_F (PaintFixture, KnobLabelsRenderOncePerKey)
{
    make();
    currentLanguage = 0;
    paintKnobs();
    // The view is new, so the counters started at zero and one paint must bring each of the ten
    // slots to exactly 1.
    const auto once = knobRenders();
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ (once[i], 1) << "slot " << i;
    paintKnobs();
    EXPECT_EQ (knobRenders(), once) << "same key, no redraw";

    struct Change { const char* what; std::function<void()> apply; };
    // The changes add up: the text size round still runs in language 4, and so on. Each round
    // therefore takes its own snapshot first.
    for (const auto& change : { Change { "language", [] { currentLanguage = 4; } },
                                Change { "text size", [] { LookState::textScale = 1.7f; } },
                                Change { "bright shell", [] { LookState::brightShell = ! LookState::brightShell; } } })
    {
        const auto before = knobRenders();
        change.apply();
        // Painted twice on purpose: a count of + 1 then proves that the change forced a redraw and
        // that the new picture was kept.
        paintKnobs();
        paintKnobs();
        for (size_t i = 0; i < 10; ++i)
            EXPECT_EQ (knobRenders()[i], before[i] + 1) << change.what << ", slot " << i;
    }

    const auto before = knobRenders();
    // The offset belongs to one knob's key, so the other nine labels must still come from their
    // caches.
    knobOffsets[2] = { 20.0f, -10.0f };
    paintKnobs();
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ (knobRenders()[i], before[i] + (i == 2 ? 1 : 0)) << "moving knob 2 redraws only its label, slot " << i;

    const auto c = knobCentre (0);
    // The language change makes all ten labels stale, but the clip below covers just the label
    // above knob 0. The other nine stay stale until a repaint reaches them.
    currentLanguage = 2;
    const auto corner = knobRenders();
    paintKnobs (juce::Rectangle<float> (c.x - 43, c.y - 80, 102, 28).getSmallestIntegerContainer());
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ (knobRenders()[i], corner[i] + (i == 0 ? 1 : 0)) << "a partial repaint touches its labels only, slot " << i;
}

TEST_F (PaintFixture, MixLabelAndPillCrossFade)
{
    make();
    // Set without a notification, and no tick runs, so the reveal values written below by hand are
    // the only thing that shows the pill.
    view->stickMixKnobs[0].setValue (0.5, juce::dontSendNotification);
    auto inkIn = [&] (juce::Rectangle<int> r)
    {
        auto image = blank();
        {
            juce::Graphics g (image);
            view->paintKnobLayer (g);
        }
        return inkBounds (image.getClippedImage (r));
    };
    const juce::Rectangle<int> pillOnly (345 - 44, 405 - 49, 6, 20);  // the pill's left end, outside the label box
    const juce::Rectangle<int> label (345 - 40, 405 - 44, 80, 16);

    view->overlayState.stickMixReveal = { 0.0f, 0.0f };
    EXPECT_TRUE (inkIn (pillOnly).isEmpty()) << "at rest: no pill";
    EXPECT_FALSE (inkIn (label).isEmpty()) << "at rest: the MIX label";
    const int labelRenders = view->knobLabelCaches[8].renderCount;

    // A reveal of 0.5 is past a third, so the strength h is 1 and the pill has fully replaced the
    // label.
    view->overlayState.stickMixReveal = { 0.5f, 0.0f };
    EXPECT_FALSE (inkIn (pillOnly).isEmpty()) << "revealed: the pill";
    EXPECT_EQ (view->knobLabelCaches[8].renderCount, labelRenders) << "h = 1 draws no label";

    // A reveal of 0.2 gives h = 0.6, so the label is partly faded. How far it has faded is part of
    // its cache key.
    view->overlayState.stickMixReveal = { 0.2f, 0.0f };
    inkIn (label);
    EXPECT_EQ (view->knobLabelCaches[8].renderCount, labelRenders + 1) << "the faded label is a new picture";
}

TEST_F (PaintFixture, TickRevealsMixValueOnChangeAndLetsItFade)
{
    make();
    // The first tick records the current value. Without it, the change below could not be told
    // apart from the value at start-up.
    tick();
    EXPECT_EQ (view->overlayState.stickMixReveal[1], 0.0f);
    // Picks a value that surely differs from the present one. It is set without a notification, so
    // it must be the tick that finds the change by comparing values.
    view->stickMixKnobs[1].setValue (view->stickMixKnobs[1].getValue() > 0.5 ? 0.2 : 0.8, juce::dontSendNotification);
    tick();
    EXPECT_FLOAT_EQ (view->overlayState.stickMixReveal[1], 1.2f);
    // 100 ticks take 1.6 s, longer than the 1.2 s the reveal lasts, so it has to stop at exactly 0
    // and not run below.
    tick (100);
    EXPECT_EQ (view->overlayState.stickMixReveal[1], 0.0f);
}

TEST_F (PaintFixture, ScreenPanelCacheRedrawsOnlyWhenItsKeyChanges)
{
    make();
    currentLanguage = 0;
    // Set by hand because no tick runs here that would fade the panel in.
    view->drawState.screenPanelLevel = 1.0f;
    auto paint = [&] (juce::Rectangle<int> clip = { 0, 0, 1320, 990 })
    {
        auto image = blank();
        juce::Graphics g (image);
        g.reduceClipRegion (clip);
        view->paintScreenPanelCached (g, "FILTER   L2 LOW-PASS   R2 HIGH-PASS   L1+R1 BACK", 0xff7df9ff);
        return image;
    };
    const auto image = paint();
    const int first = view->screenPanelCache.renderCount;
    paint();
    EXPECT_EQ (view->screenPanelCache.renderCount, first);
    paint ({ 0, 600, 1320, 390 });
    EXPECT_EQ (view->screenPanelCache.renderCount, first) << "a repaint outside the SCREEN skips it";

    const auto ink = inkBounds (image);
    EXPECT_EQ (ink.getX(), 410);
    EXPECT_EQ (ink.getRight(), 910);
    EXPECT_EQ (ink.getBottom(), 360) << "rests 4 units above the SCREEN's bottom";

    // Language, contrast, text size and panel level each belong to the key. As with the knob
    // labels, painting twice shows one redraw and then a hit.
    for (const auto& change : { std::function<void()> { [] { currentLanguage = 4; } },
                                std::function<void()> { [this] { view->settings.highContrast = true; } },
                                std::function<void()> { [this] { view->settings.textSize = 2; } },
                                std::function<void()> { [this] { view->drawState.screenPanelLevel = 0.5f; } } })
    {
        const int before = view->screenPanelCache.renderCount;
        change();
        paint();
        paint();
        EXPECT_EQ (view->screenPanelCache.renderCount, before + 1);
    }
}

TEST (SkyScene, SignRebuildsPerColourAndTheBandBelowIsLeftAlone)
{
    // Shared by all the paints below, because the sign and the comet pictures are kept in it
    // between frames. That makes the order of the calls matter.
    SkyPictures pictures;
    auto paint = [&] (float t, juce::uint32 colour, juce::Rectangle<int> clip = { 0, 0, 1320, 990 })
    {
        auto image = blank();
        juce::Graphics g (image);
        g.reduceClipRegion (clip);
        paintSkyScene (g, t, colour, pictures);
        return image;
    };
    paint (1.0f, 0xff3d7bff);
    paint (2.0f, 0xff3d7bff);
    EXPECT_EQ (pictures.signBuilds, 1);
    paint (6.9f, 0xffff0000);
    EXPECT_EQ (pictures.signBuilds, 2);
    // The paints so far were at 1.0, 2.0 and 6.9 s, none of them in a shooting-star window, so the
    // comet picture has not been built. It is made on first need, at 7.3 s.
    EXPECT_FALSE (pictures.comet.isValid()) << "no shooting star after 0.9 s of a period";
    paint (7.3f, 0xffff0000);
    EXPECT_TRUE (pictures.comet.isValid());

    // The clip starts at y 170, where the sky ends, so nothing at all may be drawn.
    EXPECT_TRUE (inkBounds (paint (3.0f, 0xff3d7bff, { 0, 170, 1320, 820 })).isEmpty());
    const auto ink = inkBounds (paint (0.0f, 0xff3d7bff));
    EXPECT_LE (ink.getBottom(), 170);
    EXPECT_EQ (skySignCentre (0.0f).x, 660.0f);
    EXPECT_NE (skyCometStart (1), skyCometStart (2)) << "each period starts elsewhere";
    // The start depends on the period number alone, so the star does not jump between two frames
    // of the same period.
    EXPECT_EQ (skyCometStart (3), skyCometStart (3));
}

//==============================================================================
// The whole view.

TEST_F (PaintFixture, PlayScreenPaintsPromptVersionAndBadge)
{
    make();
    tick (2);
    EXPECT_TRUE (view->overlayState.plugPromptOn) << "gamepad on, no pad";
    // The same click opens and closes the player, so the second call below undoes this one.
    view->mediaClicked();
    tick();
    EXPECT_FALSE (view->overlayState.plugPromptOn) << "the open music player covers the prompt's strip";
    view->mediaClicked();
    tick();
    ASSERT_TRUE (view->overlayState.plugPromptOn) << "back once the player is closed";
    auto shot = [&]
    {
        auto image = blank();
        juce::Graphics g (image);
        // Draws the child components as well, unlike view->paint, so this is the screen as the
        // user sees it.
        view->paintEntireComponent (g, true);
        return image;
    };
    auto image = shot();
    EXPECT_FALSE (inkBounds (image.getClippedImage ({ 1130, view->devButton.getBottom() + 2, 178, 14 })).isEmpty()) << "version";
    const auto promptBox = image.getPixelAt (495, 737);
    EXPECT_LT (promptBox.getBrightness(), 0.2f);
    // Painting raises this counter, and the tick at the end turns it into frames per second.
    const int paints = view->drawState.paintCount;
    EXPECT_GT (paints, 0);

    view->padReading = [] { PadState pad; pad.connected = true; return pad; };
    tick (60); // with no pad the frame looks for one every 60th frame
    EXPECT_FALSE (view->overlayState.plugPromptOn);
    EXPECT_EQ (view->drawState.inputModeBadge, 0);
    image = shot();
    // The badge starts at (14, 12) and is 20 high, so y 22 is its middle and the dot sits 12 units
    // in from its left end.
    const auto dot = image.getPixelAt (26, 22);
    EXPECT_GT (dot.getBrightness(), 0.6f) << "the badge's dot";

    // Once a second has passed, the tick works out the rate from the paints counted so far and
    // starts again from 0.
    nowMs += 1000.0;
    tick();
    EXPECT_GT (view->overlayState.framesPerSecond, 0.0f);
    EXPECT_EQ (view->drawState.paintCount, 0);
}

TEST_F (PaintFixture, SeeThroughShapedWindowSkipsBackdropAndSky)
{
    make ([] (AppSettings& s) { s.shapedWindow2 = true; s.windowMode = 0; s.animations = true; });
    ASSERT_TRUE (view->shapedWindowOn());
    auto ground = [&]
    {
        auto image = blank();
        juce::Graphics g (image);
        // Calls the view's own paint without its children, so a transparent pixel really means
        // that neither backdrop nor sky was drawn.
        view->paint (g);
        return image;
    };
    EXPECT_EQ (ground().getPixelAt (5, 5).getAlpha(), 0) << "nothing behind the controller";
    EXPECT_GT (ground().getPixelAt (660, 600).getAlpha(), 0) << "the underside under the controller";
    // A panel needs an opaque ground behind it, so the far corner, well away from the controller,
    // must now be filled.
    view->playState.settingsOverlayOpen = true;
    EXPECT_EQ (ground().getPixelAt (1319, 989).getARGB(), 0xff040508u) << "an open panel brings the fill back";
    view->settings.windowMode = 2;
    view->playState.settingsOverlayOpen = false;
    EXPECT_FALSE (view->shapedWindowOn()) << "full screen has no shape";
}

//==============================================================================
// Every language fits its boxes at the largest text and the smallest window.

TEST (PaintFit, LongestTranslationsStayInTheirBoxes)
{
    LookGuard guard;
    LookState::textScale = 1.7f;  // text size 2
    LookState::textBoost = 1.4f;  // the smallest window

    // font is a function and not a ready font, so that it is made inside the loop under the
    // language and text scale in force at that moment. plain chooses between the two drawing
    // functions.
    struct Label { juce::String text; juce::Rectangle<int> box; std::function<juce::Font()> font; bool plain; };
    std::vector<Label> labels;
    const juce::StringArray knobs { "RATE", "BITS", "CRUNCH", "TONE", "SPU VERB", "MEMORY", "DISC READ", "MIX" };
    for (const auto& k : knobs)
        labels.push_back ({ k, { 40, 40, 92, 18 }, [] { return displayFont (10.5f); }, false });
    labels.push_back ({ "MIX", { 40, 40, 80, 16 }, [] { return displayFont (10.0f); }, false });
    labels.push_back ({ "PLUG IN A CONTROLLER FOR THE FULL EXPERIENCE", { 40, 40, 298, 26 }, [] { return bodyFont (11.0f, true); }, false });
    labels.push_back ({ "GLIMMERKNOLL  v3.08", { 40, 40, 178, 14 }, [] { return bodyFont (8.5f, true); }, false });
    labels.push_back ({ "BUTTON LEGEND", { 40, 40, 640, 36 }, [] { return bodyFont (16.0f, true); }, true });
    labels.push_back ({ "sticks: PERFORM (left) + MOOD (right)   -   change any of this in SETTINGS > FEEL > BINDS",
                        { 40, 40, 608, 26 }, [] { return bodyFont (10.0f, false); }, true });
    for (const auto& row : legendRows())
        labels.push_back ({ row.name, { 40, 40, 276, 16 }, [] { return bodyFont (13.5f, true); }, true });
    // Goes through the pad action names by code, because these names are translated too and share
    // the width of a legend cell.
    for (int code = 0; code < 38; ++code)
        labels.push_back ({ padActionName (code), { 40, 40, 276, 17 }, [] { return bodyFont (12.5f, false); }, true });

    for (int language = 0; language < 8; ++language)
    {
        currentLanguage = language;
        for (const auto& label : labels)
        {
            // The box starts at 40, 40 and the image is larger on the other two sides as well, so
            // text that runs out of its box leaves ink that can be measured and is not simply cut
            // off.
            auto image = blank (label.box.getRight() + 80, label.box.getBottom() + 40);
            {
                juce::Graphics g (image);
                g.setFont (label.font());
                g.setColour (juce::Colours::white);
                if (label.plain)
                    drawFitTextPlain (g, label.text, label.box, juce::Justification::centredLeft);
                else
                    drawFitText (g, label.text, label.box, juce::Justification::centredLeft);
            }
            const auto ink = inkBounds (image);
            EXPECT_FALSE (ink.isEmpty()) << label.text;
            // Glyph edges may spill over by a pixel or so, hence the margin of 2.
            EXPECT_TRUE (label.box.expanded (2).contains (ink))
                << "language " << language << ": \"" << label.text << "\" inks " << ink.toString() << " in "
                << label.box.toString();
        }
        for (int mode = 0; mode < 7; ++mode)
        {
            const auto r = inputModeBadgeBounds (mode);
            // The text starts 21 units in, after the dot, and ends 8 before the right edge. At the
            // smallest badge width of 32 that leaves 3 units; max keeps the width from going
            // negative.
            const juce::Rectangle<int> box = juce::Rectangle<float> (r.getX() + 21, r.getY(), std::max (r.getWidth() - 29, 0.0f), r.getHeight()).toNearestInt();
            auto image = blank (300, 60);
            {
                juce::Graphics g (image);
                g.setFont (bodyFont (8.5f, true));
                g.setColour (juce::Colours::white);
                drawFitText (g, inputModeName (mode), box, juce::Justification::centredLeft);
            }
            const auto ink = inkBounds (image);
            // No ink is accepted here, because a very narrow badge may have no room for its name.
            EXPECT_TRUE (ink.isEmpty() || box.expanded (2).contains (ink)) << "language " << language << " badge " << mode;
        }
    }
}

TEST_F (PaintFixture, QuietStickPlayOffersTheMediaPlayerOnceEveryNinetySeconds)
{
    make();
    // Wiggles the stick for the given time. The count is cut to whole ticks: 3.5 s becomes 218
    // ticks or 3.488 s, and 1.0 s becomes 62 ticks or 0.992 s.
    auto play = [&] (double seconds)
    {
        for (int i = 0; i < (int) (seconds * 1000.0 / 16.0); ++i)
        {
            // The sign flips on each tick, so the stick keeps moving and is not just held to one
            // side.
            view->pad.setStick (0, (i % 2) ? 0.5f : -0.5f, 0.0f);
            tick();
        }
    };
    processor->mediaPlaying.store (true);
    play (5.0);
    EXPECT_EQ (view->overlayState.mediaPromptTime, 0.0f) << "music is playing";

    processor->mediaPlaying.store (false);
    // The 5 s played over the music do not count, or the prompt would already be up here.
    play (3.5);
    EXPECT_EQ (view->overlayState.mediaPromptTime, 0.0f) << "not yet four seconds";
    play (1.0);
    // About 4.48 s of quiet play have passed, so the prompt began roughly half a second ago and
    // has about 4.5 of its 5 s left.
    EXPECT_GT (view->overlayState.mediaPromptTime, 4.0f);
    EXPECT_GT (view->drawState.screenPanelLevel, 0.0f) << "the prompt's panel fades in";

    play (6.0);
    EXPECT_EQ (view->overlayState.mediaPromptTime, 0.0f) << "it runs five seconds";
    play (10.0);
    EXPECT_EQ (view->overlayState.mediaPromptTime, 0.0f) << "no second prompt within 90 s";
    // One jump of the clock gets past the 90 s pause without thousands of ticks. The prompt then
    // needs its four seconds of play again.
    nowMs += 90000.0;
    play (5.0);
    EXPECT_GT (view->overlayState.mediaPromptTime, 0.0f);
}

TEST_F (PaintFixture, OutlineGlowAndDragRingsDrawWhereAsked)
{
    make();
    auto glow = [&] (float strength)
    {
        auto image = blank();
        juce::Graphics g (image);
        view->paintOutlineGlow (g, strength);
        return inkBounds (image);
    };
    EXPECT_TRUE (glow (0.0f).isEmpty()) << "strength 0: strokes of alpha 0";
    // Reduced by 2 units, so a soft outer edge that is too faint to count as ink does not fail the
    // check.
    EXPECT_TRUE (glow (1.0f).contains (controllerOutline().getBounds().getSmallestIntegerContainer().reduced (2)));

    auto overlayRed = [&] (juce::Point<int> at)
    {
        auto image = blank();
        {
            juce::Graphics g (image);
            view->paintOverlayLayers (g);
        }
        const auto p = image.getPixelAt (at.x, at.y);
        // Strong red with little green tells the no sign apart from light or neutral drawing at
        // the same spot.
        return p.getRed() > 200 && p.getGreen() < 120;
    };
    // A reference to the live state, so the edits below are seen by the next paint.
    auto& d = view->overlayState.stickerDrag;
    d.active = true;
    d.pointer = { 300.0f, 700.0f };
    // The two points are 500 units apart, so ink drawn at one can't be mistaken for the other.
    d.fitPoint = { 800.0f, 700.0f };
    d.fits = false;
    EXPECT_TRUE (overlayRed ({ 300, 700 })) << "the no sign's bar crosses the pointer";
    EXPECT_FALSE (overlayRed ({ 800 - 34, 700 })) << "not at the last fitting spot";
    // With a fitting spot the no sign has to vanish, although the pointer has not moved.
    d.fits = true;
    EXPECT_FALSE (overlayRed ({ 300, 700 }));
}
