#include <gtest/gtest.h>

#include "support/SamePixels.h"
#include "tests/ui/screen/ScreenScenes.h"
#include "ui/screen/views/AnalyserPanels.h"
#include "ui/screen/views/ViewContext.h"

#include <climits>
#include <cmath>

using namespace screenscenes;

namespace
{
constexpr int W = (int) fullW, H = (int) fullH;

int brightness (juce::Colour c) { return std::max ({ (int) c.getRed(), (int) c.getGreen(), (int) c.getBlue() }); }

/** Pixels brighter than the threshold inside the area. */
int litPixels (const juce::Image& image, juce::Rectangle<int> area, int threshold = 40)
{
    int count = 0;
    area = area.getIntersection (image.getBounds());

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += brightness (image.getPixelAt (x, y)) > threshold ? 1 : 0;

    return count;
}

// Over the first picture's area, whatever the size of the second.
const testenv::PixelMatch samePixels { testenv::SizeCheck::firstPictureOnly };

// SPECTRUM's geometry for a view of height h.
float spectrumBase (float h) { return 12.0f + 0.82f * (h - 24.0f); }
} // namespace

TEST (ScreenViews, SilentSpectrumLightsNoSegments)
{
    Scene scene;
    scene.tick (silence(), 10);
    const auto image = renderView (scene, 1, W, H, true);
    const int base = (int) spectrumBase ((float) H);

    // The outline rests 3 px above the base with its 6 px halo: nothing is lit higher than that.
    EXPECT_EQ (litPixels (image, { 0, 0, W, base - 7 }), 0);
    EXPECT_GT (litPixels (image, { 0, base - 3, W, 2 }), 0);   // peak ticks and outline at the floor
}

TEST (ScreenViews, SpectrumPeakTicksFallAfterTheSound)
{
    Scene scene;
    scene.tick (chordWithDrums(), 60);
    scene.tick (silence(), 30);   // bands have fallen far below their peaks by now
    const float before = scene.analyser->bandPeaks[40];
    scene.tick (silence(), 5);
    EXPECT_NEAR (before - scene.analyser->bandPeaks[40], 0.05f, 1e-4f);
}

TEST (ScreenViews, SpectrumOfAThousandHertzPeaksAtBand52)
{
    Scene scene;
    scene.tick (sine (1000.0, 0.1f), 30);
    const auto image = renderView (scene, 1, W, H, true);
    const float barW = (float) W / 96.0f;
    int tallest = -1, tallestTop = H;

    for (int i = 0; i < 96; ++i)
    {
        const int x = (int) (((float) i + 0.5f) * barW);

        for (int y = 12; y < (int) spectrumBase ((float) H) - 4; ++y)
        {
            // a segment: bright and not the white peak tick
            const auto c = image.getPixelAt (x, y);
            if (brightness (c) > 60 && ! (c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200))
            {
                if (y < tallestTop) { tallestTop = y; tallest = i; }
                break;
            }
        }
    }

    EXPECT_NEAR (tallest, 52, 1);
}

TEST (ScreenViews, SpectrogramShowsTheToneInRow57)
{
    Scene scene;
    scene.tick (sine (1000.0, 0.1f), 100);
    const auto image = renderView (scene, 2, W, H, true);
    const int x = W - 60;   // left of the now-glow, inside the tone's columns
    int bestY = 0, best = -1;

    for (int y = 0; y < H; ++y)
    {
        const int b = (int) (image.getPixelAt (x, y).getPerceivedBrightness() * 1000.0f);
        if (b > best) { best = b; bestY = y; }
    }

    EXPECT_NEAR ((float) bestY * 128.0f / (float) H, 57.0f, 1.5f);
}

// A mono signal has no side part: every sample dot lies on the vertical axis.
TEST (ScreenViews, StereoFieldOfMonoStaysOnTheVerticalAxis)
{
    Scene silent, mono;
    silent.tick (silence(), 30);
    mono.tick (noise (0.4f), 30);
    mono.visuals->time = silent.visuals->time;   // the same radar sweep
    const auto quiet = renderView (silent, 3, W, H, true);
    const auto loud = renderView (mono, 3, W, H, true);
    int changed = 0, offAxis = 0;

    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (quiet.getPixelAt (x, y) != loud.getPixelAt (x, y))
            {
                ++changed;
                offAxis += std::abs ((float) x + 0.5f - (float) W * 0.5f) > 6.5f ? 1 : 0;
            }

    EXPECT_GT (changed, 50);
    EXPECT_EQ (offAxis, 0);

    // The panel painter keeps the same rule.
    juce::Image panel (juce::Image::ARGB, 120, 120, true, juce::SoftwareImageType());
    juce::Graphics g (panel);
    g.fillAll (juce::Colours::black);
    paintStereoPanel (*mono.analyser, g, { 0, 0, 120, 120 }, juce::Colours::white);
    EXPECT_EQ (litPixels (panel, { 0, 0, 57, 120 }, 120), 0);
    EXPECT_EQ (litPixels (panel, { 63, 0, 57, 120 }, 120), 0);
    EXPECT_GT (litPixels (panel, { 57, 0, 6, 120 }, 120), 0);
}

// Only the single-view METERS carries the dB scale, the read-outs and the phase labels.
TEST (ScreenViews, MetersInAQuarterDrawNoText)
{
    Scene scene;
    scene.tick (chordWithDrums(), 60);

    struct Case { int w, h; bool fullSize; bool textExpected; };
    const Case cases[] = { { (int) quarterW, (int) quarterH, false, false }, { W, H, false, false }, { W, H, true, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + " full " + juce::String ((int) c.fullSize));
        const auto image = renderView (scene, 10, c.w, c.h, c.fullSize);

        // Everything drawn without text lies inside the two meters and the phase bar with its marker.
        const float ax = 16.0f, aw = (float) c.w - 32.0f, ay = 14.0f, ah = (float) c.h - 28.0f;
        const float top = ay + (c.fullSize ? 14.0f : 6.0f), span = ay + ah - top, foot = std::min (span, c.fullSize ? 26.0f : 12.0f);
        const float mw = std::min (0.18f * aw, 60.0f);
        juce::RectangleList<float> allowed;
        allowed.add (juce::Rectangle<float> (ax + aw * 0.5f - mw - 10.0f, top, mw, span - foot).expanded (1.0f));
        allowed.add (juce::Rectangle<float> (ax + aw * 0.5f + 10.0f, top, mw, span - foot).expanded (1.0f));
        allowed.add ({ ax + 0.15f * aw - 2.0f, top + span - foot + 0.25f * foot - 2.0f, 0.7f * aw + 4.0f, 0.5f * foot + 4.0f });
        int outside = 0;

        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                if (brightness (image.getPixelAt (x, y)) > 30 && ! allowed.containsPoint ({ x + 0.5f, y + 0.5f }))
                    ++outside;

        if (c.textExpected)
            EXPECT_GT (outside, 100);
        else
            EXPECT_EQ (outside, 0);
    }
}

TEST (ScreenViews, ScopeWithoutRingsShowsOnlyItsGrid)
{
    Scene scene;
    scene.tick (chordWithDrums(), 20);
    ScreenFeed unset;
    auto shortFeed = scene.rings->feed();
    shortFeed.length = 1;

    const auto grid = renderView (scene, 0, W, H, true, 2, juce::Colour (0xff3d7bffu), &unset);
    EXPECT_TRUE (samePixels (grid, renderView (scene, 0, W, H, true, 2, juce::Colour (0xff3d7bffu), &shortFeed)));
    EXPECT_FALSE (samePixels (grid, renderView (scene, 0, W, H, true)));
    EXPECT_EQ (litPixels (grid, { 0, 0, W, H }, 120), 0);   // faint grid lines only, no trace cores
}

// 15 is FERRO, and so is every index outside the list.
TEST (ScreenViews, IndicesOutsideTheListPaintFerro)
{
    Scene scene;
    scene.tick (chordWithDrums(), 60);
    const auto ferro = renderView (scene, 15, W, H, true);

    for (int index : { 16, 20, -1, INT_MIN, INT_MAX })
        EXPECT_TRUE (samePixels (ferro, renderView (scene, index, W, H, true))) << index;

    EXPECT_FALSE (samePixels (ferro, renderView (scene, 14, W, H, true)));
}

// Every view at every size draws the same picture for the same state, stays inside its rectangle and
// shows something of the music; broken input and degenerate sizes only give a calm picture.
TEST (ScreenViews, EveryViewDrawsInsideItsRectangleAtBothSizes)
{
    Scene scene;
    scene.tick (chordWithDrums(), 120);

    for (int view = 0; view < screenViewCount; ++view)
    {
        SCOPED_TRACE (screenViewNames[view]);

        for (bool full : { true, false })
        {
            const int w = full ? W : (int) quarterW, h = full ? H : (int) quarterH;
            juce::Image image (juce::Image::ARGB, w + 40, h + 40, true, juce::SoftwareImageType());
            {
                juce::Graphics g (image);
                paintView (*scene.visuals, g, { 20.0f, 20.0f, (float) w, (float) h }, view, *scene.analyser,
                           scene.rings->feed(), 2, juce::Colour (0xff3d7bffu), full);
            }

            int outside = 0;

            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                    if (! juce::Rectangle<int> (20, 20, w, h).contains (x, y) && image.getPixelAt (x, y).getAlpha() != 0)
                        ++outside;

            EXPECT_EQ (outside, 0);
            EXPECT_GT (litPixels (image, { 20, 20, w, h }), w * h / 200);
        }

        EXPECT_TRUE (samePixels (renderView (scene, view, W, H, true), renderView (scene, view, W, H, true)));
    }

    // Rate 0, non-finite samples and steering, and rectangles down to nothing.
    Scene broken;
    broken.rate = 0.0;
    broken.rings->write (chordWithDrums(), 48000.0, 8192);
    broken.rings->left[3] = std::nanf ("");
    broken.rings->right.fill (std::numeric_limits<float>::infinity());
    broken.rings->dry.fill (std::nanf (""));
    broken.update();
    broken.visuals->advance (*broken.analyser, 1.0f / 60.0f, broken.rings->feed (std::nanf (""), 9.0f), true);
    auto feed = broken.rings->feed (std::nanf (""), -7.0f);

    for (int view = 0; view < screenViewCount; ++view)
        for (auto size : { juce::Point<int> (W, H), juce::Point<int> (1, 1), juce::Point<int> (7, 3) })
        {
            juce::Image image (juce::Image::ARGB, std::max (size.x, 1), std::max (size.y, 1), true, juce::SoftwareImageType());
            juce::Graphics g (image);
            paintView (*broken.visuals, g, { 0.0f, 0.0f, (float) size.x, (float) size.y }, view, *broken.analyser, feed, 0,
                       juce::Colour (0xff3d7bffu), true);
            paintView (*broken.visuals, g, { 0.0f, 0.0f, 0.0f, 0.0f }, view, *broken.analyser, feed, 0,
                       juce::Colour (0xff3d7bffu), true);
        }
}

TEST (ScreenViews, TransitionGlitchesFadeWithTheChange)
{
    Scene scene;
    scene.tick (silence(), 5);
    auto paint = [&] {
        juce::Image image (juce::Image::ARGB, W, H, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        scene.visuals->paintCurrentView (g, { 0, 0, fullW, fullH }, *scene.analyser, scene.rings->feed(), 2, juce::Colour (0xff3d7bffu));
        return image;
    };

    const auto settled = paint();
    EXPECT_TRUE (samePixels (settled, renderView (scene, 5, W, H, true)));

    scene.visuals->setView (0);
    scene.visuals->setView (5);
    EXPECT_FALSE (samePixels (settled, paint()));

    scene.tick (silence(), 25);   // more than 0.4 s
    EXPECT_TRUE (samePixels (paint(), renderView (scene, 5, W, H, true)));
}

TEST (AnalyserPanels, VuLightsSixteenSegmentsAtFullScaleAndNoneAtMinus60)
{
    struct Case { float level; int lit; };
    const Case cases[] = { { 1.0f, 16 }, { 0.001f, 0 }, { 0.0f, 0 }, { 0.0005f, 0 }, { 0.1f, 11 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.level);
        juce::Image image (juce::Image::ARGB, 20, 180, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        paintVuPanel (g, { 0, 0, 20, 160 }, c.level, "VU", juce::Colour (0xff3dff7bu));
        int lit = 0;

        for (int i = 0; i < 16; ++i)
            lit += image.getPixelAt (10, 160 - i * 10 - 5).getAlpha() == 0xff ? 1 : 0;

        EXPECT_EQ (lit, c.lit);
    }
}

TEST (AnalyserPanels, SilentSpectrumPanelHasOnlyItsPeakTicks)
{
    Scene scene;
    scene.tick (silence(), 3);
    juce::Image image (juce::Image::ARGB, 300, 100, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    paintSpectrumPanel (*scene.analyser, g, { 0, 0, 300, 100 }, juce::Colour (0xff3d7bffu));
    EXPECT_EQ (litPixels (image, { 0, 0, 300, 77 }, 0), 0);
    EXPECT_GT (litPixels (image, { 0, 77, 300, 3 }, 0), 0);   // the ticks sit 2 px above the base at 80
    EXPECT_EQ (litPixels (image, { 0, 80, 300, 20 }, 0), 0);
}

// The phase bar grows from its centre towards the correlation: red for negative, the palette for positive,
// and a 2 px sliver at the centre for none.
TEST (ScreenViews, MetersPhaseBarFollowsTheCorrelation)
{
    Scene scene;
    scene.tick (silence(), 2);
    const float aw = fullW - 32.0f, top = 14.0f + 14.0f, span = 14.0f + (fullH - 28.0f) - top, foot = 26.0f;
    const float barX = 16.0f + 0.15f * aw, barW = 0.7f * aw, barY = top + span - foot + 0.25f * foot;
    const int rowY = (int) (barY + 0.25f * foot);   // the middle of the bar
    const float centre = barX + barW * 0.5f;

    struct Case { float correlation; float from, to; bool red; };
    const Case cases[] = { { 0.0f, centre, centre + 2.0f, false }, { 0.5f, centre, centre + 0.25f * barW, false },
                           { -1.0f, barX, centre, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.correlation);
        scene.analyser->correlation = c.correlation;
        const auto image = renderView (scene, 10, W, H, true);
        const auto inside = image.getPixelAt ((int) ((c.from + c.to) * 0.5f), rowY);
        const auto palette = viewPalette (2, 0.8f, juce::Colour (0xff3d7bffu), scene.visuals->time);

        if (c.red)
            EXPECT_EQ (inside.getARGB(), 0xffff3d5au);
        else if (c.correlation != 0.0f)
            EXPECT_EQ (inside.getARGB(), palette.getARGB());

        // Beyond the far end the bar's own dark fill shows again.
        const int beyond = c.correlation < 0.0f ? (int) barX - 6 : (int) c.to + 6;
        if (c.correlation >= 0.0f)
            EXPECT_EQ (image.getPixelAt (beyond, rowY).getARGB(), 0xff0b0e16u);
    }
}

// WATERFALL keeps its rows' stroked outlines while the rows stand still: a second paint of the same rows (silence)
// takes them from the memos, a paint of moving rows (music) strokes them again; either way it draws what a
// painter with no memos draws, at the view's size and at a 4-UP quarter's.
TEST (ScreenViews, WaterfallRowsKeptWhileTheyStandStillDrawTheSame)
{
    for (const bool music : { false, true })
    {
        SCOPED_TRACE (music ? "music" : "silence");
        Scene scene;
        scene.visuals->setView (5);
        scene.tick (music ? chordWithDrums() : silence(), 120);
        scene.visuals->transition = 0.0f;
        for (const auto size : { juce::Point<int> (W, H), juce::Point<int> ((int) quarterW, (int) quarterH) })
        {
            renderView (scene, 5, size.x, size.y, true);
            const auto kept = renderView (scene, 5, size.x, size.y, true);
            const auto key = scene.visuals->waterfall.key;
            scene.visuals->waterfall.key = 0;   // the plot is made again
            const auto fresh = renderView (scene, 5, size.x, size.y, true);
            EXPECT_TRUE (samePixels (kept, fresh));
            EXPECT_EQ (key, scene.visuals->waterfall.key) << "made from the same rows";
        }
        renderView (scene, 5, W, H, true);
        const auto before = scene.visuals->waterfall.key;
        scene.tick (music ? chordWithDrums() : silence(), 1);
        scene.visuals->transition = 0.0f;
        renderView (scene, 5, W, H, true);
        EXPECT_EQ (scene.visuals->waterfall.key == before, ! music) << "the rows move only with music";
    }
}

// SCOPE's grid, laid down as one picture, is what drawing its lines one by one gives, but for the rounding of the
// blends where lines cross: at the sizes of a quarter, the single view and the big screen, on and off the pixel grid, and cut by a
// clip as the big screen's outline cuts it.
TEST (ScreenViews, ScopeGridPictureMatchesItsLinesDrawnOneByOne)
{
    struct Case { float scale, x, y, w, h; };
    const Case cases[] = { { 1.0f, 0.0f, 0.0f, quarterW, quarterH }, { 1.0f, 9.0f, 27.0f, fullW, fullH },
                           { 0.7f, 52.8f, 70.0f, 605.2f, 304.9f }, { 1.5f, 3.3f, 1.7f, fullW, fullH } };
    Scene scene;   // no rings: the SCOPE shows its grid and centre line only
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.scale) + " " + juce::String (c.w));
        const juce::Rectangle<float> bounds (c.x, c.y, c.w, c.h);
        const int W = (int) std::ceil ((c.x + c.w) * c.scale) + 2, H = (int) std::ceil ((c.y + c.h) * c.scale) + 2;
        const auto draw = [&] (bool cached)
        {
            juce::Image image (juce::Image::ARGB, W, H, true, juce::SoftwareImageType());
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (c.scale));
            g.fillAll (juce::Colour (0xff0a0c12u));
            juce::Path cut;
            cut.addEllipse (bounds.reduced (c.w * 0.05f, 0.0f));
            g.reduceClipRegion (cut);
            if (cached)
                paintView (*scene.visuals, g, bounds, 0, *scene.analyser, ScreenFeed(), 2, juce::Colour (0xff3d7bffu), false);
            else
            {
                const screenviews::ViewContext v (*scene.visuals, g, bounds, *scene.analyser, ScreenFeed(), 2,
                                                  juce::Colour (0xff3d7bffu), false);
                g.reduceClipRegion (bounds.toNearestInt());
                screenviews::paintScopeGrid (g, bounds, v.P (0.5f, 0.035f), v.P (0.5f, 0.09f),
                                             v.P (0.6f).withAlpha ((juce::uint8) 0x2e));
            }
            return image;
        };
        const auto lines = draw (false), picture = draw (true);
        int largest = 0, beyondTwo = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
            {
                const auto p = lines.getPixelAt (x, y), q = picture.getPixelAt (x, y);
                const int e = std::max ({ std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                          std::abs (p.getBlue() - q.getBlue()) });
                largest = std::max (largest, e);
                beyondTwo += e > 2 ? 1 : 0;
            }
        EXPECT_LE (largest, 8) << "where lines cross, or at the clip's edge";
        EXPECT_LT (beyondTwo, W * H / 100);
        EXPECT_EQ (scene.visuals->scopeGrid.renderCount, (int) (&c - cases) + 1) << "one picture per size";
    }
}
