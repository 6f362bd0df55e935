/*
 * Paints one dense scene, and after it the real plugin editor, once through JUCE's software
 * renderer and once through WindowRenderer, then counts the pixels that differ. paintThrough is a
 * template on the context type, so both sides get the same picture, clip and transform from one
 * code path. It also copies out WindowRenderer's counters, because equal pixels alone would not
 * show that the shortcuts ran. A separate test holds the FastBlend row functions against
 * juce::PixelARGB::blend, pixel by pixel. The random clips, pictures and pixel rows come from
 * generators with fixed seeds.
 */
#include <gtest/gtest.h>

#include "engine/PluginProcessor.h"
#include "engine/dsp/CpuFeatures.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/PluginEditor.h"
#include "ui/editor/QSMainView.h"
#include "ui/look/FastBlend.h"
#include "ui/look/Fonts.h"
#include "ui/look/WindowRenderer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <random>

// The window renderer must draw exactly what the framework's software renderer draws: it only narrows clips and
// lays unscaled pictures down faster. Every case paints the same scene through both and compares every pixel.
namespace
{
// Walks the size of a, so b must be at least as large. The count covers the whole picture, while
// first, when given, receives the position and both colours of one difference only.
int differingPixels (const juce::Image& a, const juce::Image& b, juce::String* first = nullptr)
{
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (da.getPixelColour (x, y) != db.getPixelColour (x, y))
            {
                // The post-increment makes this true only for the first difference in row order.
                // The count goes on for the later ones without adding to the text.
                if (count++ == 0 && first != nullptr)
                    *first << x << "," << y << ": " << da.getPixelColour (x, y).toDisplayString (true) << " vs "
                           << db.getPixelColour (x, y).toDisplayString (true);
            }
    return count;
}

// A clip like a window's list of changed areas: scattered cells, some touching, some at the edges.
juce::RectangleList<int> scatteredAreas (int w, int h, unsigned seed)
{
    // The seed alone decides the areas for a given size, so both renderers can be handed the same
    // list and a failing case can be run again.
    std::mt19937 random (seed);
    juce::RectangleList<int> areas;
    for (int i = 0; i < 18; ++i)
    {
        // Cells are 8 to 97 pixels wide and 6 to 75 high.
        const int cw = 8 + (int) (random() % 90), ch = 6 + (int) (random() % 70);
        // Positions start at -20, so some cells can hang over the left and top edges.
        // RectangleList::add cuts away what earlier cells already cover, so the list holds no
        // overlaps.
        areas.add ({ (int) (random() % (unsigned) w) - 20, (int) (random() % (unsigned) h) - 20, cw, ch });
    }
    // Cuts overhanging cells at the canvas edge, because the list is handed to the renderers as
    // their clip and must stay inside the image.
    areas.clipTo (juce::Rectangle<int> (0, 0, w, h));
    return areas;
}

// Makes a random test picture. A height of 0 means square; sparse leaves about seven in eight
// pixels transparent, and opaque forces alpha to 255. The software image type keeps the pixels in
// plain memory, which both renderers read alike.
juce::Image sprite (int size, bool sparse, bool opaque, unsigned seed, int height = 0)
{
    height = height > 0 ? height : size;
    juce::Image image (juce::Image::ARGB, size, height, true, juce::SoftwareImageType());
    std::mt19937 random (seed);
    juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < size; ++x)
        {
            // Skipped pixels keep the transparent black that the image was cleared to when it was
            // made, so the clear flag above is needed for sparse pictures.
            if (sparse && random() % 8 != 0)
                continue;
            const auto alpha = opaque ? (juce::uint8) 255 : (juce::uint8) (random() % 256);
            data.setPixelColour (x, y, juce::Colour ((juce::uint8) (random() % 256), (juce::uint8) (random() % 256),
                                                     (juce::uint8) (random() % 256), alpha));
        }
    return image;
}

// The pictures are built once with the scene and paint is const, so each run draws from the same
// source pixels and a difference can come only from the renderer.
struct Scene
{
    juce::Image sparse = sprite (40, true, false, 1), opaque = sprite (33, false, true, 2), soft = sprite (64, false, false, 3);
    juce::Image tiny = sprite (3, false, false, 4), thin = sprite (1, false, false, 5, 12);

    void paint (juce::Graphics& g) const
    {
        g.fillAll (juce::Colour (0xff20242c));
        // The second colour has alpha 0x40, so the gradient also blends with the background and
        // does not just replace it.
        juce::ColourGradient gradient (juce::Colour (0xff3d7bff), 10.0f, 10.0f, juce::Colour (0x4000ffaa), 300.0f, 200.0f, false);
        g.setGradientFill (gradient);
        g.fillRoundedRectangle ({ 12.0f, 14.0f, 290.0f, 170.0f }, 18.0f);

        // Opacity climbs from 0.35 to 0.93, and (i * 7) % 23 scatters the heights. The last two
        // shapes start at x 323.4 and 334.7, beyond the 320 pixel canvas when no transform is set,
        // which exercises shapes outside the clip.
        for (int i = 0; i < 30; ++i)
        {
            const float x = 7.0f + 11.3f * (float) i, y = 20.0f + 6.1f * (float) ((i * 7) % 23);
            g.setColour (juce::Colour::fromHSV ((float) i / 30.0f, 0.7f, 0.9f, 0.35f + 0.02f * (float) i));
            g.fillEllipse (x, y, 4.0f + (float) (i % 5), 3.0f + (float) (i % 7));
            g.drawLine (x, y, x + 30.0f, y + 9.5f, 1.3f);
        }

        // Rectangles: whole pixels, a faded list of thin rows (the scan lines' kind) and an opaque one.
        g.setColour (juce::Colour (0x6040c0ff));
        g.fillRect (juce::Rectangle<int> (30, 100, 120, 40));
        juce::RectangleList<float> rows;
        // Gives 76 rows, from y 3 to y 228, each one pixel high with two free pixels below.
        // addWithoutMerging appends them as they are and skips the overlap search, which is sound
        // here because they never touch.
        for (int y = 3; y < 230; y += 3)
            rows.addWithoutMerging ({ 5.0f, (float) y, 300.0f, 1.0f });
        g.setColour (juce::Colours::black.withAlpha (0.09f));
        g.fillRectList (rows);
        g.setColour (juce::Colour (0xff102030));
        g.fillRect (juce::Rectangle<int> (240, 190, 60, 30));

        juce::Path star;
        star.addStar ({ 160.0f, 120.0f }, 7, 20.0f, 55.0f, 0.3f);
        g.setColour (juce::Colour (0xccffd24a));
        g.fillPath (star);
        g.setColour (juce::Colours::white.withAlpha (0.6f));
        g.strokePath (star, juce::PathStrokeType (2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

        g.setFont (bodyFont (17.0f, true));
        g.setColour (juce::Colours::white);
        g.drawText ("GLIMMERKNOLL 1234", 20, 150, 260, 30, juce::Justification::centred);

        // Pictures: resampled, on the grid, a little off it, faded, opaque, and partly off the canvas.
        for (int i = 0; i < 12; ++i)
        {
            // Opacity runs from 0.05 to 0.93 while the 64 pixel picture shrinks to between 9 and
            // 34.3 pixels, so fading and downscaling are combined at twelve different ratios.
            g.setOpacity (0.05f + 0.08f * (float) i);
            g.drawImage (soft, { 5.0f + 26.0f * (float) i, 185.0f, 9.0f + (float) i * 2.3f, 9.0f + (float) i * 2.3f },
                         juce::RectanglePlacement::stretchToFit);
        }
        // The opacities include 254/255, one step below full, and the positions include a negative
        // x, a negative y, offsets of 0.03 and 0.02, and a plain fraction of 0.4.
        for (const auto& [opacity, x, y] : { std::tuple<float, float, float> { 1.0f, 200.0f, 10.0f }, { 0.05f, 230.0f, 40.0f },
                                              { 0.5f, -13.0f, 70.0f }, { 254.0f / 255.0f, 270.0f, 150.0f },
                                              { 0.3f, 40.0f, -9.0f }, { 1.0f, 100.03f, 60.02f }, { 0.7f, 120.4f, 90.0f } })
        {
            g.setOpacity (opacity);
            // The cast drops the fraction, so the sparse picture lands on whole pixels before the
            // scene's transform, whereas the opaque one below keeps it. At x 100.03 the first goes
            // to 100 and the second to 115.03.
            g.drawImageAt (sparse, (int) x, (int) y);
            g.drawImageTransformed (opaque, juce::AffineTransform::translation (x + 15.0f, y + 25.0f));
        }
        // Opacity stays in the graphics state, so without this the pictures below would be drawn
        // at the 0.7 of the last entry.
        g.setOpacity (1.0f);

        // Tiny pictures blown up (every sample near an edge or a corner), one a single pixel wide, and the
        // nearest-pixel quality.
        g.drawImage (tiny, { 150.0f, 150.0f, 61.3f, 37.7f }, juce::RectanglePlacement::stretchToFit);
        g.drawImage (thin, { 215.0f, 120.0f, 9.0f, 70.0f }, juce::RectanglePlacement::stretchToFit);
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        g.drawImage (soft, { 80.0f, 120.0f, 47.0f, 33.0f }, juce::RectanglePlacement::stretchToFit);
        // Medium is JUCE's default quality. Putting it back keeps the low setting from reaching
        // the pictures drawn further down.
        g.setImageResamplingQuality (juce::Graphics::mediumResamplingQuality);

        // Within a path-shaped clip (an edge table) and a transparency layer.
        {
            // Restores the clip, colour and opacity at the end of the block, so the transparency
            // layer after it is not cut to the ellipse.
            juce::Graphics::ScopedSaveState keep (g);
            juce::Path blob;
            blob.addEllipse (60.0f, 40.0f, 170.0f, 120.0f);
            g.reduceClipRegion (blob);
            g.setOpacity (0.4f);
            g.drawImageAt (sparse, 70, 50);
            g.drawImageAt (opaque, 150, 100);
            g.setOpacity (1.0f);
            g.setColour (juce::Colour (0x80ff2a6d));
            g.fillEllipse (100.0f, 60.0f, 40.0f, 30.0f);
            g.fillRect (juce::Rectangle<int> (50, 90, 200, 12));
            g.setColour (juce::Colours::black.withAlpha (0.2f));
            g.fillRectList (rows);
        }
        // The layer is drawn apart and then laid down as one at 0.6, so the picture and the
        // ellipse that overlap in it fade together.
        g.beginTransparencyLayer (0.6f);
        g.drawImageAt (opaque, 250, 100);
        g.setColour (juce::Colours::cyan);
        g.fillEllipse (240.0f, 90.0f, 30.0f, 30.0f);
        g.endTransparencyLayer();
    }
};

// The image and the counters of one run. The counters stay 0 for JUCE's renderer, which has none
// to copy.
struct Painted
{
    juce::Image image;
    int narrowed = 0, fast = 0, resampled = 0, fills = 0;
};

// The context gets the clip when it is made, before any transform, so the areas stay in image
// pixels while only the scene is scaled or rotated.
template <typename Context>
Painted paintThrough (const Scene& scene, const juce::RectangleList<int>& areas, const juce::AffineTransform& transform)
{
    Painted result;
    result.image = juce::Image (juce::Image::ARGB, 320, 240, true, juce::SoftwareImageType());
    Context context (result.image, {}, areas);
    {
        // The Graphics object only refers to the context, which outlives this scope, so the
        // counters can still be read after painting has ended.
        juce::Graphics g (context);
        g.addTransform (transform);
        scene.paint (g);
    }
    // This has to be decided at compile time, because the JUCE renderer lacks these members and an
    // ordinary if would not compile for it.
    if constexpr (std::is_same_v<Context, WindowRenderer>)
    {
        result.narrowed = context.narrowedFills;
        result.fast = context.fastBlits;
        result.resampled = context.fastResamples;
        result.fills = context.fastFills;
    }
    return result;
}
} // namespace

TEST (WindowRenderer, PaintsExactlyWhatTheFrameworksRendererPaints)
{
    const Scene scene;
    struct Case
    {
        const char* name;
        juce::RectangleList<int> clip;
        juce::AffineTransform transform;
    };
    // The clip lists stay on the canvas while the transforms move the scene across them. Scaling
    // by 0.7 with a shift of 3.35 puts x 10 at 10.35, off the pixel grid; scaling by 1.5 with a
    // shift of -20 spreads x 0 to 320 over -20 to 460, past both edges.
    const Case cases[] {
        { "whole canvas", juce::RectangleList<int> ({ 0, 0, 320, 240 }), {} },
        { "scattered areas", scatteredAreas (320, 240, 7), {} },
        { "other scattered areas", scatteredAreas (320, 240, 99), {} },
        { "scaled 0.7 off the grid", scatteredAreas (320, 240, 5), juce::AffineTransform::scale (0.7f).translated (3.35f, 1.9f) },
        { "scaled up", scatteredAreas (320, 240, 11), juce::AffineTransform::scale (1.5f).translated (-20.0f, -10.0f) },
        { "rotated", scatteredAreas (320, 240, 13), juce::AffineTransform::rotation (0.2f, 160.0f, 120.0f) },
    };

    int narrowed = 0, fast = 0, resampled = 0, fills = 0;
    for (const auto& c : cases)
    {
        const auto framework = paintThrough<juce::LowLevelGraphicsSoftwareRenderer> (scene, c.clip, c.transform);
        const auto ours = paintThrough<WindowRenderer> (scene, c.clip, c.transform);
        juce::String first;
        // The message is streamed only after the comparison has run, so first already holds the
        // differing position when it is printed.
        EXPECT_EQ (differingPixels (framework.image, ours.image, &first), 0) << c.name << ", first at " << first;
        narrowed += ours.narrowed;
        fast += ours.fast;
        resampled += ours.resampled;
        fills += ours.fills;
    }
    // The sums run over the six cases together, so no single case has to use each path. The limits
    // are there so that a renderer which never leaves the ordinary path cannot pass on equal
    // pixels alone.
    EXPECT_GT (narrowed, 50) << "the scattered clips were narrowed";
    EXPECT_GT (fast, 20) << "pictures on the grid took the fast copy";
    EXPECT_GT (resampled, 20) << "scaled pictures took the fast resampling";
    EXPECT_GT (fills, 100) << "colour fills took the fast fill";
}

TEST (FastBlend, RowsGiveThePixelBlendForEveryInputAndOpacity)
{
    std::mt19937 random (42);
    // Whole words at random (not only premultiplied ones), runs of empty and opaque pixels, odd lengths.
    std::vector<juce::uint32> src (1031), dest (1031);
    for (size_t i = 0; i < src.size(); ++i)
    {
        // The kind changes after 37 pixels: 0 to 36 are empty, 37 to 73 opaque, 74 to 147 fully
        // random, then the pattern repeats. As 37 is odd, the borders fall at varying places
        // inside a group of eight pixels.
        const auto kind = (i / 37) % 4;
        src[i] = kind == 0 ? 0u : kind == 1 ? (random() | 0xff000000u) : (juce::uint32) random();
        dest[i] = (juce::uint32) random();
    }

    // The expected result, taken from JUCE's own pixel type. A negative extra stands for the blend
    // without extra alpha. The words are copied with memcpy because reading a uint32 through a
    // PixelARGB pointer would break the aliasing rules.
    const auto reference = [] (juce::uint32 d, juce::uint32 s, int extra)
    {
        juce::PixelARGB pd, ps;
        std::memcpy (&pd, &d, 4);
        std::memcpy (&ps, &s, 4);
        if (extra < 0)
            pd.blend (ps);
        else
            pd.blend (ps, (juce::uint32) extra);
        juce::uint32 out;
        std::memcpy (&out, &pd, 4);
        return out;
    };

    // The baseline code and, where the processor has it, the AVX2 code.
    const bool wideAllowed = cpu::avx2();
    for (const bool wide : { false, true })
    {
        SCOPED_TRACE (wide ? "AVX2" : "baseline");
        cpu::allowAvx2 (wide);

        // Covers an empty, an opaque and two part-transparent colours plus a random one. The
        // generator moves on, so the two passes get different random colours.
        for (const auto colour : { 0u, 0xff102030u, 0x80402010u, 0x17171717u, (juce::uint32) random() })
        {
            auto out = dest;
            // Starting one pixel in shifts the row by four bytes against the buffer's start, so
            // code that needs wider alignment would show up.
            fastblend::overColourRow (out.data() + 1, colour, (int) out.size() - 1);
            for (size_t i = 1; i < out.size(); ++i)
                ASSERT_EQ (out[i], reference (dest[i], colour, -1)) << "colour " << colour << ", pixel " << i;
        }

        // Runs through the plain blend and the extra alphas 0 to 256 with both ends included. The
        // offsets leave 1031, 1030 and 1028 pixels, which are 7, 6 and 4 more than a multiple of
        // eight, so the leftover pixels after the last full AVX2 register are compared too.
        for (int extra = -1; extra <= 256; ++extra)
            for (const int offset : { 0, 1, 3 })
            {
                // The rows are blended in place, so each run needs a fresh copy of the
                // destination.
                auto out = dest;
                const auto count = (int) src.size() - offset;
                if (extra < 0)
                    fastblend::overRow (out.data() + offset, src.data() + offset, count);
                else
                    fastblend::overRowScaled (out.data() + offset, src.data() + offset, count, (juce::uint32) extra);
                for (size_t i = (size_t) offset; i < src.size(); ++i)
                    ASSERT_EQ (out[i], reference (dest[i], src[i], extra)) << "extra alpha " << extra << ", pixel " << i;
            }
    }
    cpu::allowAvx2 (wideAllowed);
}

// The real editor, ticked with its skin moving and painted area by area as its window does, through both.
TEST (WindowRenderer, TheEditorPaintsTheSameThroughIt)
{
    // Written before the processor and the editor are made, so that whatever they load while being
    // constructed already has these values.
    editortest::writeSettings ([] (AppSettings& s) { s.bootIntro = false; s.quality2 = 0; s.keepWindowOpen2 = false; });
    auto processor = editortest::makeProcessor (false);
    NewProjectAudioProcessorEditor editor (*processor);
    auto& view = editor.getView();
    double now = 1000.0;
    // The view's time comes from this variable alone. The 90 ticks move it from 1000 to 2500 ms,
    // and it then stands still while both renderers paint, so nothing drawn from this clock can
    // differ between the two pictures.
    view.clock = [&now] { return now; };
    view.showingNow = [] { return true; };
    view.lookRecord.finish = 20;
    for (int i = 0; i < 90; ++i, now += 1000.0 / 60.0)
        view.tick();

    const auto areas = scatteredAreas (editor.getWidth(), editor.getHeight(), 3);
    juce::Image framework (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());
    juce::Image ours (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());
    {
        juce::LowLevelGraphicsSoftwareRenderer context (framework, {}, areas);
        juce::Graphics g (context);
        editor.paintEntireComponent (g, true);
    }
    {
        WindowRenderer context (ours, {}, areas);
        juce::Graphics g (context);
        editor.paintEntireComponent (g, true);
        // Asks only that one of the two shortcuts was used at all, as the editor's content is not
        // fixed the way the scene's is.
        EXPECT_GT (context.narrowedFills + context.fastBlits, 0);
    }
    juce::String first;
    EXPECT_EQ (differingPixels (framework, ours, &first), 0) << "first at " << first;
}

TEST (WindowRenderer, IsTheDefaultLooksWindowContext)
{
    // Has to run before the context is asked for, since the test looks at what the default look
    // and feel hands out. The cast gives null for a context of another type.
    useWindowRendererByDefault();
    juce::Image image (juce::Image::ARGB, 8, 8, true);
    auto context = juce::LookAndFeel::getDefaultLookAndFeel().createGraphicsContext (image, {}, juce::Rectangle<int> (8, 8));
    EXPECT_NE (dynamic_cast<WindowRenderer*> (context.get()), nullptr);
}
