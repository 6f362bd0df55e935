#include <gtest/gtest.h>

#include "skins/model/SkinColours.h"
#include "skins/model/SkinModel.h"
#include "engine/dsp/SeededRandom.h"
#include "support/RecordingContext.h"
#include "ui/look/LookState.h"
#include "ui/pad/QSPad.h"
#include "ui/pad/shell/ShellLayers.h"
#include "ui/pad/shell/ShellPattern.h"
#include "ui/pad/shell/ShellPatternKinds.h"

#include <climits>
#include <functional>

using testsupport::RecordingContext;
using Kind = RecordingContext::Kind;

namespace
{
const ShellPalette testPalette { juce::Colour (0xff1c2a48), juce::Colour (0xffe0503a), juce::Colour (0xff3ad0a0), juce::Colour (0xfff0d060) };

/** What one pattern call asks of a context, and where it leaves the generator. */
struct PatternRun
{
    std::vector<RecordingContext::Entry> log;
    int nextDraw = 0;
};

PatternRun recordPattern (int kind, float strength, juce::int64 seed = 4711, const ShellPalette& palette = testPalette)
{
    RecordingContext context;
    juce::Graphics g (context);
    juce::Random rng (seed);
    ShellPatternContext pattern (rng, g, palette);
    paintShellPattern (pattern, kind, strength);
    return { context.log, rng.nextInt() };
}

bool sameEntries (const PatternRun& a, const PatternRun& b)
{
    if (a.log.size() != b.log.size() || a.nextDraw != b.nextDraw)
        return false;
    for (size_t i = 0; i < a.log.size(); ++i)
        if (a.log[i].kind != b.log[i].kind || a.log[i].bounds != b.log[i].bounds || a.log[i].fill.colour != b.log[i].fill.colour)
            return false;
    return true;
}

int drawsOf (const std::vector<RecordingContext::Entry>& log)
{
    int n = 0;
    for (auto& e : log)
        n += (e.kind == Kind::fillPath || e.kind == Kind::fillRect || e.kind == Kind::drawLine || e.kind == Kind::drawImage) ? 1 : 0;
    return n;
}

std::uint64_t pixelHash (const juce::Image& image)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    std::uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < data.height; ++y)
    {
        const auto* row = data.getLinePointer (y);
        for (int x = 0; x < data.width * data.pixelStride; ++x)
            h = (h ^ row[x]) * 1099511628211ull;
    }
    return h;
}

/** The first seed from start whose decoded look passes the test. */
SkinSeed findSeed (SkinSeed start, const std::function<bool (SkinSeed)>& wanted)
{
    for (SkinSeed s = start;; ++s)
        if (wanted (s))
            return s;
}
} // namespace

// Every kind without a drawing of its own paints exactly the rings, with the same draws.
TEST (ShellPattern, UnnamedKindsPaintTheRings)
{
    const auto rings = recordPattern (5, 0.55f);
    ASSERT_GT (rings.log.size(), 24u);

    std::vector<int> kinds { -1, -1000, 50, 99, INT_MIN, INT_MAX };
    for (int k = 27; k <= 39; ++k)
        kinds.push_back (k);
    for (const auto kind : kinds)
        EXPECT_TRUE (sameEntries (rings, recordPattern (kind, 0.55f))) << "kind " << kind;
}

// Kinds whose number of shapes is fixed draw exactly that many, whatever the seed.
TEST (ShellPattern, FixedShapeCountsPerKind)
{
    struct Row { int kind; int draws; };
    const Row rows[] = {
        { 2, 18 },          // BLOBS
        { 3, 14 },          // WAVES
        { 4, 140 },         // CONFETTI
        { 6, 3 * 90 * 9 },  // DIGI CAMO
        { 7, 3 * 26 },      // WOODLAND
        { 9, 70 },          // SPLINTER
        { 15, 90 * 2 },     // CIRCUIT: trace and end pad
        { 16, 5 * 13 },     // TOPO
        { 17, 26 * 2 },     // MARBLE
        { 18, 16 * 2 },     // LIGHTNING
        { 19, 220 },        // STARFIELD
        { 22, 90 * 3 },     // BUBBLES
    };
    for (const auto& row : rows)
        for (const juce::int64 seed : { 1, 977, -52345 })
            EXPECT_EQ (drawsOf (recordPattern (row.kind, 0.55f, seed).log), row.draws) << "kind " << row.kind << " seed " << seed;

    // Every named kind draws something and leaves every saved state restored.
    for (int kind = 0; kind <= 49; ++kind)
    {
        if (kind > 26 && kind < 40)
            continue;
        RecordingContext context;
        juce::Graphics g (context);
        juce::Random rng (31);
        ShellPatternContext pattern (rng, g, testPalette);
        paintShellPattern (pattern, kind, 0.55f);
        EXPECT_GT (context.drawCount(), 10) << "kind " << kind;
        EXPECT_TRUE (context.balanced()) << "kind " << kind;
    }
}

// At strength 0 nothing shows, yet every draw is still taken, so an overlay after it looks the same.
TEST (ShellPattern, StrengthZeroShowsNothingButTakesItsDraws)
{
    for (int kind = 0; kind <= 24; ++kind)
    {
        juce::Image image (juce::Image::ARGB, 330, 248, false);
        image.clear (image.getBounds(), juce::Colour (0xff808080));
        const auto before = pixelHash (image);
        juce::Random rng (99);
        {
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (0.25f));
            ShellPatternContext pattern (rng, g, testPalette);
            paintShellPattern (pattern, kind, 0.0f);
        }
        EXPECT_EQ (pixelHash (image), before) << "kind " << kind;
        EXPECT_EQ (rng.nextInt(), recordPattern (kind, 0.55f, 99).nextDraw) << "kind " << kind;
    }
}

// Opacities above 1 saturate: POLKA's 1.4a studs turn opaque from a strength of 1 / 1.4.
TEST (ShellPattern, OpacitiesAboveOneAreClamped)
{
    const auto studAlpha = [] (float strength) {
        for (auto& e : recordPattern (1, strength).log)
            if (e.kind == Kind::fillPath && e.fill.isGradient())
                return (int) e.fill.gradient->getColour (0).getAlpha();
        return -1;
    };
    EXPECT_EQ (studAlpha (0.70f), 250);
    EXPECT_EQ (studAlpha (0.72f), 255);
    EXPECT_EQ (studAlpha (3.0f), 255);

    // DRAGON scales at 1.5a, CIRCUIT at min (1, 1.5a), FLAMES at 2.2a: no kind hands a colour an alpha outside 0..1.
    for (const auto kind : { 8, 11, 12, 13, 15, 23, 24 })
        EXPECT_GT (drawsOf (recordPattern (kind, 2.0f).log), 0);
}

TEST (ShellPattern, ContrastInk)
{
    const juce::Colour tone (0xff3080c0);
    const auto onBlack = contrastInk (juce::Colours::black, tone, 0.5f);
    EXPECT_GE (onBlack.getBrightness(), 0.749f);
    EXPECT_NEAR (onBlack.getSaturation(), 0.6f * tone.getSaturation(), 0.02f);
    EXPECT_EQ (onBlack.getAlpha(), 128);

    const auto onWhite = contrastInk (juce::Colours::white, tone, 2.2f);
    EXPECT_EQ (onWhite.getRed(), (juce::uint8) (0x30 * 0.4761905f));
    EXPECT_EQ (onWhite.getGreen(), (juce::uint8) (0x80 * 0.4761905f));
    EXPECT_EQ (onWhite.getBlue(), (juce::uint8) (0xc0 * 0.4761905f));
    EXPECT_EQ (onWhite.getAlpha(), 255);
    EXPECT_EQ (contrastInk (juce::Colours::white, tone, -1.0f).getAlpha(), 0);
}

// The grid lookup finds exactly what checking every accepted point finds: same points, order and draws.
TEST (ShellPattern, ScatterGridMatchesPlainForm)
{
    struct Row { int count; float distance, yLow, yHigh; };
    const Row rows[] = {
        { 6, 300.0f, 60.0f, 990.0f },    // the rings: fewer than asked
        { 924, 19.5f, 60.0f, 990.0f },   // a dense cheetah
        { 90, 72.0f, 30.0f, 1000.0f },
        { 200, 0.0f, 60.0f, 990.0f },    // no distance: every candidate stays
        { 50, -10.0f, 0.0f, 100.0f },
        { 400, 40.0f, 990.0f, 60.0f },   // a reversed range
        { 2000, 0.01f, 0.0f, 990.0f },   // a tiny distance on a bounded grid
        { 100, 5000.0f, 60.0f, 990.0f }, // one point only
        { 300, 26.0f, 500.0f, 500.0f },  // a single line
        { 0, 20.0f, 0.0f, 990.0f },
    };
    for (const auto& row : rows)
        for (const juce::int64 seed : { 1, 42, -7, 1234567 })
        {
            juce::Random a (seed), b (seed);
            const auto grid = ScatterPoints (a) (row.count, row.distance, row.yLow, row.yHigh);
            const auto plain = ScatterPoints (b).plain (row.count, row.distance, row.yLow, row.yHigh);
            EXPECT_EQ (grid, plain) << row.count << " / " << row.distance << " seed " << seed;
            EXPECT_EQ (a.nextInt(), b.nextInt());
            EXPECT_LE ((int) grid.size(), std::max (0, row.count));
        }

    juce::Random r (5), untouched (5);
    EXPECT_TRUE (ScatterPoints (r) (0, 10.0f, 0.0f, 1.0f).empty());
    EXPECT_EQ (r.nextInt(), untouched.nextInt());
    juce::Random few (5);
    EXPECT_LT (ScatterPoints (few) (100, 900.0f, 60.0f, 990.0f).size(), 6u);
}

TEST (ShellPattern, AnimalPrintVariantRule)
{
    // Below 10 the print's own colours (0 unchanged), from 10 on the palette with the first two exchanged.
    const auto cheetah = shellpattern::animalPrintColours (40, 0, testPalette);
    EXPECT_EQ (cheetah[0], juce::Colour (0xffd9a44a));
    EXPECT_EQ (cheetah[2], juce::Colour (0xff1d140c));
    EXPECT_NE (shellpattern::animalPrintColours (40, 3, testPalette)[0], cheetah[0]);
    for (const auto v : { 10, 15, 19 })
    {
        const auto p = shellpattern::animalPrintColours (44, v, testPalette);
        EXPECT_EQ (p[0], testPalette[1]);
        EXPECT_EQ (p[1], testPalette[0]);
        EXPECT_EQ (p[2], testPalette[2]);
        EXPECT_EQ (p[3], testPalette[3]);
    }
    EXPECT_FLOAT_EQ (shellpattern::animalPrintSize (0), 0.75f);
    EXPECT_FLOAT_EQ (shellpattern::animalPrintSize (9), 1.2f);
    EXPECT_FLOAT_EQ (shellpattern::animalPrintSize (14), 0.95f);

    // The painter reads the variant of activeSkinSeed: the ground is the variant's C0 at 0.92.
    const auto saved = activeSkinSeed;
    for (const auto wantHigh : { false, true })
    {
        activeSkinSeed = findSeed (100, [&] (SkinSeed s) { return (animalPrintVariant (s) >= 10) == wantHigh; });
        const auto v = animalPrintVariant (activeSkinSeed);
        for (int kind = 40; kind <= 49; ++kind)
        {
            const auto run = recordPattern (kind, 0.55f);
            ASSERT_FALSE (run.log.empty());
            const auto ground = shellpattern::animalPrintColours (kind, v, testPalette)[0].withAlpha (0.92f);
            EXPECT_EQ (run.log.front().kind, Kind::fillRect);
            EXPECT_EQ (run.log.front().fill.colour, ground) << "kind " << kind << " variant " << v;
            if (kind == 41) // GIRAFFE hides the ground under an opaque cover
                EXPECT_EQ (run.log[1].fill.colour, shellpattern::animalPrintColours (kind, v, testPalette)[3]);
        }
        // The strength changes nothing.
        EXPECT_TRUE (sameEntries (recordPattern (45, 0.2f), recordPattern (45, 0.9f)));
    }
    activeSkinSeed = saved;
}

TEST (ShellPattern, DragonLegsAndPearl)
{
    EXPECT_EQ (shellpattern::dragonLegSamples[0], (int) (0.42f * 260.0f));
    EXPECT_EQ (shellpattern::dragonLegSamples[2], (int) (0.74f * 260.0f));

    struct Row { juce::Point<float> neck, pearl; };
    const Row rows[] = { { { 1090, 500 }, { 1250, 390 } }, { { 900, 150 }, { 1070, 90 } }, { { 1000, 1100 }, { 1170, 900 } },
                         { { 700, 560 }, { 870, 450 } } };
    for (auto& row : rows)
        EXPECT_EQ (shellpattern::dragonPearlCentre (row.neck), row.pearl);

    // Four legs of three ivory claws each, and the pearl inside the frame, for any seed.
    for (const juce::int64 seed : { 1, 2, 3, 77, 1000, -5 })
    {
        RecordingContext context;
        juce::Graphics g (context);
        juce::Random rng (seed);
        ShellPatternContext pattern (rng, g, testPalette);
        paintShellPattern (pattern, 24, 0.6f); // from 0.56 on the dragon is opaque
        EXPECT_EQ (context.fillsInColour (juce::Colour (0xfff5ecd6)), 12);
        EXPECT_TRUE (context.balanced());
        int pearls = 0;
        for (auto& e : context.log)
            if (e.kind == Kind::fillPath && e.fill.isGradient() && std::abs (e.bounds.getWidth() - 42.0f) < 0.5f
                && std::abs (e.bounds.getHeight() - 42.0f) < 0.5f)
            {
                ++pearls;
                EXPECT_LE (e.bounds.getCentreX(), 1250.5f);
                EXPECT_GE (e.bounds.getCentreY(), 89.5f);
                EXPECT_LE (e.bounds.getCentreY(), 900.5f);
            }
        EXPECT_EQ (pearls, 1) << "seed " << seed;
    }
}

TEST (ShellPattern, InkFlashAndDarkMatterSheets)
{
    // 63 icons, each turned in its own saved state; 140 sparkles in ink at 0.75. The strength is ignored.
    const auto ink = recordPattern (25, 0.55f);
    int turns = 0;
    for (auto& e : ink.log)
        turns += e.kind == Kind::transform ? 1 : 0;
    EXPECT_EQ (turns, 63);
    int sparkles = 0;
    for (auto& e : ink.log)
        sparkles += (e.kind == Kind::fillPath && e.fill.isColour() && e.fill.colour == juce::Colour (0xff111013).withAlpha (0.75f)) ? 1 : 0;
    EXPECT_EQ (sparkles, 140);
    EXPECT_TRUE (sameEntries (ink, recordPattern (25, 0.0f)));

    // Sky, 7 glows, 66 clouds stroked and filled, 5 black holes of 3 rings and a core, 520 stars and their crosses.
    const auto sky = recordPattern (26, 0.3f);
    EXPECT_EQ (sky.log.front().fill.colour, juce::Colour (0xff07060d));
    int cores = 0;
    for (auto& e : sky.log)
        cores += (e.kind == Kind::fillPath && e.fill.isColour() && e.fill.colour == juce::Colour (0xff000000)) ? 1 : 0;
    EXPECT_EQ (cores, 5);
    EXPECT_GE (drawsOf (sky.log), 1 + 7 + 132 + 20 + 520);
    EXPECT_TRUE (sameEntries (sky, recordPattern (26, 1.0f)));
    EXPECT_FALSE (sameEntries (sky, recordPattern (26, 0.3f, 4712)));
}

// Counts of every surface finish and material, fixed by their loops.
TEST (ShellLayers, PrimitiveCountsPerFinishAndMaterial)
{
    const auto count = [] (const std::function<void (juce::Graphics&)>& paint) {
        RecordingContext context;
        juce::Graphics g (context);
        paint (g);
        return context.drawCount();
    };
    struct Row { int value; int draws; };
    const Row finishes[] = { { 0, 0 }, { 1, 124 * 165 }, { 2, 1400 }, { 3, 9000 }, { 4, 16001 }, { 5, 1 }, { 6, 160 },
                             { 7, 1 + 65 }, { 9, 300 }, { 10, 0 }, { -1, 0 } };
    for (auto& row : finishes)
        EXPECT_EQ (count ([&] (juce::Graphics& g) { paintSurfaceFinish (g, row.value, testPalette, 12345); }), row.draws) << "finish " << row.value;

    // Seams are two fills (shadow and dashes).
    const Row materials[] = { { 0, 0 }, { 1, 1 + 578 + 12 + 2 }, { 2, 1240 + 90 }, { 3, 9000 + 1 + 2 }, { 4, 2600 }, { 5, 1 },
                              { 6, 260 }, { 7, 90 + 30 }, { 8, 32 }, { 9, 79 * 110 * 3 + 2 }, { 10, 220 + 165 + 2 }, { 11, 80 },
                              { 12, 9001 }, { 13, 0 }, { -4, 0 } };
    for (auto& row : materials)
        EXPECT_EQ (count ([&] (juce::Graphics& g) { paintSkinMaterial (g, row.value, testPalette, 12345); }), row.draws) << "material " << row.value;

    // RUBBER rows alternate their start between 7 and 0.
    RecordingContext rubber;
    {
        juce::Graphics g (rubber);
        paintSurfaceFinish (g, 8, testPalette, 1);
    }
    const auto firstInRow = [&] (float y) {
        for (auto& e : rubber.log)
            if (e.kind == Kind::fillPath && std::abs (e.bounds.getY() - y) < 0.01f)
                return e.bounds.getX();
        return -1.0f;
    };
    EXPECT_NEAR (firstInRow (70.0f), 7.0f, 0.01f);
    EXPECT_NEAR (firstInRow (84.0f), 0.0f, 0.01f);
    EXPECT_NEAR (firstInRow (98.0f), 7.0f, 0.01f);
    EXPECT_TRUE (rubber.balanced());
}

TEST (ShellLayers, ScratchMarks)
{
    // A seed whose first draw is 0 draws no groups; others draw at most 6 groups of at most 8 strokes, twice each.
    const auto none = findSeed (1, [] (SkinSeed s) { return Random48::seeded (s, 97, 13).nextInt (7) == 0; });
    const auto some = findSeed (1, [] (SkinSeed s) { return Random48::seeded (s, 97, 13).nextInt (7) == 6; });
    for (const auto [seed, empty] : { std::pair<SkinSeed, bool> { none, true }, { some, false } })
    {
        RecordingContext context;
        {
            juce::Graphics g (context);
            paintScratchMarks (g, seed);
        }
        EXPECT_TRUE (context.balanced());
        if (empty)
            EXPECT_EQ (context.drawCount(), 0);
        else
        {
            EXPECT_GE (context.drawCount(), 6 * 2);
            EXPECT_LE (context.drawCount(), 6 * 8 * 2);
            EXPECT_EQ (context.drawCount() % 2, 0);
        }
    }
}

TEST (ShellWear, CountsPerLevelAndShell)
{
    struct Shell { const char* name; juce::Colour colour; int material; };
    const Shell shells[] = { { "dark", juce::Colour (0xff202630), 0 }, { "white", juce::Colour (0xfff4f4f4), 5 },
                             { "fabric", juce::Colour (0xff2b4a7a), 1 } };
    struct Row { int level, scratches, arcs, chips; };
    const Row rows[] = { { 1, 13, 0, 7 }, { 3, 23, 0, 16 }, { 4, 28, 16, 20 }, { 7, 43, 28, 33 }, { 10, 58, 40, 47 } };

    for (auto& shell : shells)
        for (auto& row : rows)
        {
            RecordingContext context;
            ShellWearCounts counts;
            {
                juce::Graphics g (context);
                counts = paintShellWear (g, shell.material, shell.colour, row.level, 4321);
            }
            EXPECT_EQ (counts.scratches, row.scratches);
            EXPECT_EQ (counts.arcScuffs, row.arcs);
            EXPECT_EQ (counts.chips, row.chips);
            EXPECT_TRUE (context.balanced());

            const auto w = (float) row.level / 10.0f;
            const auto bright = shell.colour.getPerceivedBrightness() > 0.62f;
            // Arc scuffs are the only strokes in the scratch colour at 0.05 W.
            if (bright)
                EXPECT_EQ (context.fillsInColour (shell.colour.darker (0.55f).withAlpha (0.05f * w)), row.arcs) << shell.name;
            // Hard chips fill in K at 235, soft ones in black at 140.
            const auto soft = shell.material == 1;
            const auto chipFill = soft ? juce::Colour (0xff000000).withAlpha ((juce::uint8) 140)
                                : bright ? juce::Colour (0xff3c3d42).withAlpha ((juce::uint8) 235) : juce::Colour();
            if (soft || bright)
                EXPECT_EQ (context.fillsInColour (chipFill), row.chips) << shell.name << " level " << row.level;
            if (bright)
            {
                int greyEdges = 0;
                for (auto& e : context.log)
                    greyEdges += (e.kind == Kind::fillPath && e.fill.isColour() && e.fill.colour.withAlpha ((juce::uint8) 255) == juce::Colour (0xff6b6a66)) ? 1 : 0;
                EXPECT_GT (greyEdges, 10) << "white edges wear grey";
            }
        }

    RecordingContext nothing;
    {
        juce::Graphics g (nothing);
        paintShellWear (g, 0, juce::Colours::white, 0, 4321);
    }
    EXPECT_TRUE (nothing.log.empty());
    EXPECT_FALSE (outlineSamplePoints().empty());
    EXPECT_EQ (&outlineSamplePoints(), &outlineSamplePoints());
}

// Rolled shells of every class, worn, paint the same pixels every time, also after other skins were painted.
TEST (ShellArt, EverySeedClassPaintsDeterministically)
{
    const auto ordinary = [] (SkinSeed s) { return skinClassOf (s) == SkinClass::ordinary; };
    const SkinSeed seeds[] = {
        findSeed (1, [&] (SkinSeed s) { return ordinary (s) && decodeSkin (s).pattern < 24; }),
        findSeed (1, [&] (SkinSeed s) { return ordinary (s) && decodeSkin (s).pattern == 24; }),
        findSeed (1, [&] (SkinSeed s) { return ordinary (s) && decodeSkin (s).pattern >= 40; }),
        findSeed (1, [&] (SkinSeed s) { return ordinary (s) && decodeSkin (s).material == 12; }),
        findSeed (0x40000001, [] (SkinSeed s) { return skinClassOf (s) == SkinClass::legendary; }),
        (SkinSeed) 0x80001234,
    };
    EXPECT_EQ (decodeSkin (seeds[4]).pattern, 25);
    EXPECT_EQ (decodeSkin (seeds[5]).pattern, 26);

    LookRecord look;
    QSPad pad (&look);
    const auto savedWear = skinWearFraction;
    skinWearFraction = 0.6f;
    std::vector<std::uint64_t> first;
    for (auto s : seeds)
        first.push_back (pixelHash (pad.renderSkinPicture (18, s, 0.5f, false)));
    for (size_t i = std::size (seeds); i-- > 0;)
        EXPECT_EQ (pixelHash (pad.renderSkinPicture (18, seeds[i], 0.5f, false)), first[i]) << "seed " << seeds[i];
    for (size_t i = 1; i < first.size(); ++i)
        EXPECT_NE (first[i], first[0]);
    skinWearFraction = savedWear;
}
