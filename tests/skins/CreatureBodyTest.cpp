// Creature body detail counted through a recording graphics context: limbs and tails by family, suckers, the
// scale covering, the markings, the body surfaces and the skin tile cache.

#include <gtest/gtest.h>

#include "skins/art/CreaturePrimitives.h"
#include "skins/art/ScalePrimitives.h"
#include "skins/creature/Appendages.h"
#include "skins/creature/BodyRibbon.h"
#include "skins/creature/BodySurface.h"
#include "skins/creature/CreaturePainter.h"
#include "skins/creature/Markings.h"
#include "skins/creature/ScaleCovering.h"
#include "skins/creature/SkinTile.h"
#include "skins/creature/Tails.h"
#include "skins/SkinTestSupport.h"
#include "support/RecordingContext.h"

#include <map>
#include <set>
#include <thread>

using testsupport::RecordingContext;

namespace
{
const juce::Rectangle<float> touchpad (392, 80, 536, 296);
const juce::Colour black (0xff000000), white (0xffffffff);

std::uint32_t beast (int index, std::uint32_t variant = 0) { return 0xC0000000u | (variant << 8) | (std::uint32_t) index; }

using skintest::firstRow;

int firstOfFamily (int family) { return firstRow ([&] (const Creature& c) { return c.family == family; }); }

using skintest::straightBody;

/** A recording paint of one skin; optionally on a hand-made body, with a family and a row of its own. */
struct Fixture
{
    RecordingContext context;
    juce::Graphics g { context };
    CreatureSkin skin;
    Creature row;
    CreaturePaint paint;

    Fixture (int index, int detail) : skin (makeCreatureSkin (beast (index))), row (creatureTable[index]),
                                      paint (makeCreaturePaint (g, skin, touchpad, detail))
    {
        paint.row = &row;
    }

    void onBody (const BodyPath& body, int family)
    {
        paint.ribbon = &body;
        paint.count = body.size();
        paint.family = family;
        row.family = (std::uint8_t) family;
        paint.screenArea = {};
    }

    int fills (juce::Colour c) const { return context.fillsInColour (c); }
    juce::Colour body (float t) const { return rampColour (skin.bodyRamp, t); }
    juce::Colour accent (float t) const { return rampColour (skin.accentRamp, t); }

    /** Log positions of path fills in a colour, in order. */
    std::vector<int> positions (juce::Colour c) const
    {
        std::vector<int> at;
        for (size_t i = 0; i < context.log.size(); ++i)
            if (context.log[i].kind == RecordingContext::Kind::fillPath && context.log[i].fill.isColour()
                && context.log[i].fill.colour == c)
                at.push_back ((int) i);
        return at;
    }
};
} // namespace

TEST (CreatureLimbs, RearAndFrontPassesByFamily)
{
    struct Case { int family; bool appendages, rearTail, frontTail; };
    const Case cases[] = { { 1, true, true, false }, { 2, true, true, false }, { 3, true, false, true },
                           { 4, true, false, true }, { 5, true, true, false } };
    for (const auto& c : cases)
        for (int detail : { 1, 2 })
        {
            const int index = firstOfFamily (c.family);
            ASSERT_GE (index, 0);
            Fixture limbs (index, detail), rear (index, detail), front (index, detail);
            paintAppendages (limbs.paint);
            paintTail (rear.paint, true);
            paintTail (front.paint, false);
            EXPECT_EQ (limbs.context.drawCount() > 0, c.appendages) << c.family;
            EXPECT_EQ (rear.context.drawCount() > 0, c.rearTail) << c.family;
            EXPECT_EQ (front.context.drawCount() > 0, c.frontTail) << c.family;
            EXPECT_TRUE (limbs.context.balanced() && rear.context.balanced() && front.context.balanced());
        }

    // Serpents: legs only for the pattern bytes 0 and 9; the glowing tip in the front pass.
    for (int pattern = 0; pattern < 10; ++pattern)
    {
        Fixture f (firstOfFamily (0), 2);
        f.row.pattern = (std::uint8_t) pattern;
        paintAppendages (f.paint);
        EXPECT_EQ (f.context.drawCount() > 0, pattern == 0 || pattern == 9) << pattern;
    }
    Fixture serpentRear (firstOfFamily (0), 2), serpentFront (firstOfFamily (0), 2);
    paintTail (serpentRear.paint, true);
    paintTail (serpentFront.paint, false);
    EXPECT_EQ (serpentRear.context.drawCount(), 0);
    EXPECT_EQ (serpentFront.context.gradientFills(), 3);
}

TEST (CreatureLimbs, LegsFinsWingsAndJointedLegsByDetail)
{
    const auto body = straightBody (120, 40.0f);

    // Beasts: the far legs (tone 0.72) come before the near ones; paws and toes at both levels, claws at full.
    Fixture beastLow (firstOfFamily (3), 1);
    beastLow.onBody (body, 3);
    paintAppendages (beastLow.paint);
    const auto far = beastLow.positions (beastLow.body (0.4f * 0.72f)), near = beastLow.positions (beastLow.body (0.4f));
    ASSERT_EQ (far.size(), 4u); // two legs and two paws
    ASSERT_EQ (near.size(), 4u);
    EXPECT_LT (far.back(), near.front());
    EXPECT_EQ (beastLow.context.gradientFills(), 0);
    EXPECT_EQ (beastLow.fills (beastLow.paint.outlineInk), 4); // the paw outlines only
    Fixture beastFull (firstOfFamily (3), 2);
    beastFull.onBody (body, 3);
    paintAppendages (beastFull.paint);
    EXPECT_EQ (beastFull.fills (rampColour (beastFull.skin.bellyRamp, 0.3f)), 16); // four claws a paw

    // Serpent talons only at full detail.
    for (int detail : { 1, 2 })
    {
        Fixture f (firstOfFamily (0), detail);
        f.onBody (body, 0);
        f.row.pattern = 0;
        paintLeg (f.paint, 60, 1.0f, false);
        EXPECT_EQ (f.context.gradientFills(), detail == 2 ? 2 + 4 + 0 : 0); // leg, talons, thigh
        EXPECT_EQ (f.context.count (RecordingContext::Kind::fillPath), detail == 2 ? 1 + 2 + 4 * 2 + 2 : 3);
    }

    // Fins: rear fins darker first; ray alpha follows the tone (71 at 0.7, 102 at 1.0).
    Fixture fish (firstOfFamily (1), 2);
    fish.onBody (body, 1);
    paintAppendages (fish.paint);
    const auto rays = [&] (juce::uint8 a) { return fish.fills (rampColour (fish.skin.bellyRamp, 0.7f).withAlpha (a)); };
    EXPECT_EQ (rays (71), 7);
    EXPECT_EQ (rays (102), 7);
    EXPECT_LT (fish.positions (rampColour (fish.skin.bellyRamp, 0.7f).withAlpha ((juce::uint8) 71)).back(),
               fish.positions (rampColour (fish.skin.bellyRamp, 0.7f).withAlpha ((juce::uint8) 102)).front());
    Fixture fishLow (firstOfFamily (1), 1);
    fishLow.onBody (body, 1);
    paintFin (fishLow.paint, 60, 30.0f, 1.0f, true);
    EXPECT_EQ (fishLow.context.count (RecordingContext::Kind::fillPath), 3); // shadow, fill, outline

    // Wings: 18 feathers; shafts at full detail with alpha 89 (front) and 54 (rear).
    for (bool isFront : { false, true })
        for (int detail : { 1, 2 })
        {
            Fixture f (firstOfFamily (2), detail);
            f.onBody (body, 2);
            paintWing (f.paint, 100, isFront);
            EXPECT_EQ (f.fills (black.withAlpha ((juce::uint8) 0x59)), 18);
            EXPECT_EQ (f.fills (rampColour (f.skin.bellyRamp, 0.85f).withAlpha ((juce::uint8) (isFront ? 89 : 54))),
                       detail == 2 ? 18 : 0);
        }

    // Jointed legs: three pairs, two segments each; highlights at full detail only.
    for (int detail : { 1, 2 })
    {
        Fixture f (firstOfFamily (4), detail);
        f.onBody (body, 4);
        paintAppendages (f.paint);
        EXPECT_EQ (f.fills (f.paint.outlineInk), 12);
        EXPECT_EQ (f.fills (white.withAlpha ((juce::uint8) 0x4C)), detail == 2 ? 6 : 0);
    }
}

TEST (CreatureTails, SuckersFollowTheTentacleWidth)
{
    // Suckers run while the local half-width stays at least 1.6: root width 20 gives all 13, 5 gives 7
    // (j = 2..14), and under 3.33 (as the tail tentacle's max (W0, 3) often is) none.
    const auto body = straightBody (60, 30.0f);
    struct Case { float rootWidth; int suckers; };
    for (const auto& c : { Case { 20.0f, 13 }, Case { 5.0f, 7 }, Case { 3.4f, 1 }, Case { 3.0f, 0 } })
        for (int detail : { 1, 2 })
        {
            Fixture f (firstOfFamily (5), detail);
            f.onBody (body, 5);
            paintTentacle (f.paint, { 400, 500 }, { 1, 0 }, 120.0f, c.rootWidth, -1.0f);
            EXPECT_EQ (f.fills (f.accent (0.08f)), detail == 2 ? c.suckers : 0) << c.rootWidth;
        }

    // The tentacled family: three head tentacles in the rear pass and the tail tentacle.
    Fixture f (firstOfFamily (5), 1);
    f.onBody (body, 5);
    paintAppendages (f.paint);
    paintTail (f.paint, true);
    EXPECT_EQ (f.fills (f.body (0.45f)), 4);
}

TEST (CreatureScales, CoveringCountsByFamily)
{
    // A straight body of 10 points, 20 wide: rings every 4 units (8 rings) for families 0, 1 and 3, every 4.8
    // (7 rings) for family 2; plates of 3 points; spots and two rows of suckers for family 5.
    struct Case { int family; float width; juce::Colour marker; int count; };
    const Case cases[] = {
        { 0, 20.0f, black.withAlpha ((juce::uint8) 0x80), 8 * 5 },
        { 1, 20.0f, black.withAlpha ((juce::uint8) 0x6B), 8 * 6 },
        { 2, 20.0f, black.withAlpha ((juce::uint8) 0x6B), 7 * 4 },
        { 3, 20.0f, black.withAlpha ((juce::uint8) 0x5C), 8 * 6 },
        { 0, 7.0f, black.withAlpha ((juce::uint8) 0x80), 0 },        // under the minimum width of 8
        { 3, 7.0f, black.withAlpha ((juce::uint8) 0x5C), 8 * 6 },    // family 3 needs only 6
        { 4, 20.0f, black.withAlpha ((juce::uint8) 0x52), 3 },       // plates
        { 4, 20.0f, black.withAlpha ((juce::uint8) 0x66), 3 * 2 },   // two knobs a plate
        { 5, 20.0f, white.withAlpha ((juce::uint8) 0x4C), 6 + 5 },   // sucker glints
    };
    for (const auto& c : cases)
    {
        const auto body = straightBody (10, c.width);
        Fixture f (firstOfFamily (c.family), 2);
        f.onBody (body, c.family);
        f.paint.fullWidth = 20.0f;
        paintScales (f.paint);
        EXPECT_EQ (f.fills (c.marker), c.count) << c.family << " " << c.width;

        // Under the SCREEN nothing is drawn.
        Fixture hidden (firstOfFamily (c.family), 2);
        hidden.onBody (body, c.family);
        hidden.paint.fullWidth = 20.0f;
        hidden.paint.screenArea = { 0, 0, 1320, 990 };
        paintScales (hidden.paint);
        EXPECT_EQ (hidden.context.drawCount(), 0) << c.family;
    }

    // Short ribbons get no rings; the covering repeats exactly on every paint.
    const auto shortBody = straightBody (5, 20.0f);
    Fixture tiny (firstOfFamily (0), 2);
    tiny.onBody (shortBody, 0);
    paintScales (tiny.paint);
    EXPECT_EQ (tiny.context.drawCount(), 0);
    auto colours = [] (int index) {
        Fixture f (index, 2);
        paintScales (f.paint);
        std::vector<juce::uint32> out;
        for (const auto& e : f.context.log)
            if (e.fill.isGradient())
                out.push_back (e.fill.gradient->getColourAtPosition (0.5).getARGB());
        return out;
    };
    for (int index : { 0, 31, 46 })
    {
        const auto once = colours (index);
        EXPECT_FALSE (once.empty());
        EXPECT_EQ (once, colours (index));
    }
}

TEST (CreatureMarkings, CountsPerKindAndDetail)
{
    // The table's marking kinds.
    int kinds[6] = {};
    for (int i = 0; i < creatureCount; ++i)
        ++kinds[juce::jmin<int> (creatureTable[i].marking, 5)];
    EXPECT_EQ (kinds[0], 32);
    EXPECT_EQ (kinds[1], 16);
    EXPECT_EQ (kinds[2], 22);
    EXPECT_EQ (kinds[3], 12);
    EXPECT_EQ (kinds[4], 18);

    // A straight body of 40 points, 20 wide.
    const auto body = straightBody (40, 20.0f);
    struct Case { int marking, family, detail; juce::uint8 alpha; int marks, outlines; };
    const Case cases[] = {
        { 1, 0, 2, 0x9E, 7, 7 },   { 1, 0, 1, 0x9E, 7, 0 },     // bands
        { 2, 0, 2, 0x99, 16, 16 }, { 2, 0, 1, 0x99, 11, 0 },    // spots, 1.5 times apart at low detail
        { 2, 3, 2, 0xB3, 16, 0 },                               // ringed spots of family 3 (a stroke)
        { 3, 0, 2, 0xA8, 13, 0 },  { 3, 0, 1, 0xA8, 13, 0 },    // chevrons
        { 4, 0, 2, 0x94, 8, 8 },   { 4, 0, 1, 0x94, 8, 0 },     // diamonds
        { 0, 0, 2, 0x9E, 0, 0 },   { 5, 0, 2, 0x9E, 0, 0 },     // none
    };
    for (const auto& c : cases)
    {
        Fixture f (0, c.detail);
        f.onBody (body, c.family);
        f.row.marking = (std::uint8_t) c.marking;
        paintMarkings (f.paint);
        const auto K = f.skin.bodyRamp[0].interpolatedWith (black, 0.45f);
        EXPECT_EQ (f.fills (K.withAlpha (c.alpha)), c.marks) << c.marking << " " << c.detail;
        int outlines = 0;
        const auto edge = f.skin.bodyRamp[4];
        for (auto c : { edge.withAlpha ((juce::uint8) 0x38), edge.withAlpha (0.18f), edge.withAlpha (0.3f) })
            outlines += f.fills (c);
        EXPECT_EQ (outlines, c.outlines) << c.marking << " " << c.detail;
        if (c.marking < 1 || c.marking > 4)
            EXPECT_EQ (f.context.drawCount(), 0);

        Fixture hidden (0, c.detail);
        hidden.onBody (body, c.family);
        hidden.row.marking = (std::uint8_t) c.marking;
        hidden.paint.screenArea = { 0, 0, 1320, 990 };
        paintMarkings (hidden.paint);
        EXPECT_EQ (hidden.context.drawCount(), 0);
    }
}

TEST (CreatureSurface, BothDetails)
{
    const auto body = straightBody (10, 20.0f);
    const auto outline = bodyOutline (body, 1);

    // Full detail, family 2: nine shading strips, eight belly strips and 28 feather scales, all in gradients,
    // inside one saved and clipped state.
    Fixture full (firstOfFamily (2), 2);
    full.onBody (body, 2);
    full.row.marking = 0;
    paintBodySurface (full.paint, outline);
    EXPECT_EQ (full.context.gradientFills(), 9 + 8 + 28);
    EXPECT_EQ (full.context.count (RecordingContext::Kind::save), 1);
    EXPECT_TRUE (full.context.balanced());

    // Under the SCREEN only the base fill is left.
    Fixture hidden (firstOfFamily (2), 2);
    hidden.onBody (body, 2);
    hidden.row.marking = 0;
    hidden.paint.screenArea = { 0, 0, 1320, 990 };
    paintBodySurface (hidden.paint, outline);
    EXPECT_EQ (hidden.context.drawCount(), 1);

    // Hard bellies add scute lines and the stroked belly line; family 1 the lateral dots.
    Fixture serpent (firstOfFamily (0), 2);
    serpent.onBody (body, 0);
    paintBellyBand (serpent.paint);
    EXPECT_EQ (serpent.fills (serpent.paint.outlineInk.withAlpha ((juce::uint8) 0xCC)), 1);
    EXPECT_EQ (serpent.fills (serpent.skin.accentRamp[4].withAlpha ((juce::uint8) 0x59)), 5); // d = 3..7
    const auto longBody = straightBody (20, 20.0f);
    Fixture fish (firstOfFamily (1), 2);
    fish.onBody (longBody, 1);
    paintBellyBand (fish.paint);
    EXPECT_EQ (fish.fills (fish.body (0.95f).withAlpha ((juce::uint8) 0x59)), 6); // j = 4, 6, .. 14

    // Low detail: one tiled fill, bands three points wide (the last shorter), ridge lines; no clip.
    for (int family : { 0, 2, 4 })
    {
        Fixture low (firstOfFamily (family), 1);
        low.onBody (body, family);
        low.row.marking = 0;
        low.paint.fullWidth = 20.0f; // plate step 3
        paintBodySurfaceLow (low.paint, outline);
        EXPECT_EQ (low.context.gradientFills(), 3) << family; // c = 0, 3, 6
        int tiled = 0;
        for (const auto& e : low.context.log)
            tiled += e.kind == RecordingContext::Kind::fillPath && e.fill.isTiledImage() ? 1 : 0;
        EXPECT_EQ (tiled, 1);
        EXPECT_EQ (low.context.count (RecordingContext::Kind::save), 0);
        const auto ridge = low.skin.accentRamp[0].interpolatedWith (low.skin.accentRamp[1], 0.2f).withAlpha ((juce::uint8) 0xB2);
        EXPECT_EQ (low.fills (ridge), family == 0 ? 2 : family == 4 ? 2 : 0) << family; // c = 3, 7 and 3, 6
    }
}

TEST (CreatureTileCache, KeysEvictionAndSharing)
{
    // Five key fields from the row; the 100 rows give 100 keys; a skin without a row uses the clamped index.
    std::set<std::vector<std::uint32_t>> keys;
    for (int i = 0; i < creatureCount; ++i)
    {
        const auto k = creatureTileKey (makeCreatureSkin (beast (i)));
        const auto& row = creatureTable[i];
        EXPECT_EQ (k.familyStyle, (std::uint32_t) row.family | ((std::uint32_t) row.style << 8));
        EXPECT_EQ (k.colour0, row.colours[0]);
        EXPECT_EQ (k.colour1, row.colours[1]);
        EXPECT_EQ (k.colour2, row.colours[2]);
        EXPECT_EQ (k.colour5, row.colours[5]);
        keys.insert ({ k.familyStyle, k.colour0, k.colour1, k.colour2, k.colour5 });
    }
    EXPECT_EQ (keys.size(), 100u);
    auto rowless = makeCreatureSkin (beast (99));
    rowless.row = nullptr;
    rowless.index = 150;
    EXPECT_TRUE (creatureTileKey (rowless) == creatureTileKey (makeCreatureSkin (beast (99))));

    clearCreatureTileCache();
    const auto first = cachedCreatureTile (makeCreatureSkin (beast (0)));
    EXPECT_EQ (first.getWidth(), 128);
    EXPECT_EQ (first.getHeight(), 128);
    EXPECT_EQ (first.getFormat(), juce::Image::ARGB);
    // Same key, other variant: the same tile object.
    EXPECT_EQ (cachedCreatureTile (makeCreatureSkin (beast (0, 77))).getPixelData(), first.getPixelData());

    // Least recently used goes past 24; a hit moves to the front.
    for (int i = 1; i < 25; ++i)
        cachedCreatureTile (makeCreatureSkin (beast (i)));
    auto now = creatureTileCacheKeys();
    ASSERT_EQ (now.size(), 24u);
    EXPECT_TRUE (now.front() == creatureTileKey (makeCreatureSkin (beast (24))));
    EXPECT_TRUE (now.back() == creatureTileKey (makeCreatureSkin (beast (1))));
    EXPECT_EQ (first.getPixelAt (5, 5).getAlpha(), 255); // an evicted tile stays usable

    const auto again = cachedCreatureTile (makeCreatureSkin (beast (1)));
    now = creatureTileCacheKeys();
    EXPECT_TRUE (now.front() == creatureTileKey (makeCreatureSkin (beast (1))));
    EXPECT_TRUE (now.back() == creatureTileKey (makeCreatureSkin (beast (2))));
    EXPECT_EQ (cachedCreatureTile (makeCreatureSkin (beast (1))).getPixelData(), again.getPixelData());
    cachedCreatureTile (makeCreatureSkin (beast (60)));
    now = creatureTileCacheKeys();
    EXPECT_EQ (now.size(), 24u);
    EXPECT_TRUE (now.back() == creatureTileKey (makeCreatureSkin (beast (3))));

    // An evicted tile is rendered anew.
    EXPECT_NE (cachedCreatureTile (makeCreatureSkin (beast (0))).getPixelData(), first.getPixelData());
    clearCreatureTileCache();
    EXPECT_TRUE (creatureTileCacheKeys().empty());
}

TEST (CreatureTileCache, TwoThreadsShareOneTile)
{
    for (int round = 0; round < 4; ++round)
    {
        clearCreatureTileCache();
        const auto skin = makeCreatureSkin (beast (40 + round));
        juce::Image a, b;
        std::thread other ([&] { a = cachedCreatureTile (skin); });
        b = cachedCreatureTile (skin);
        other.join();
        EXPECT_EQ (a.getPixelData(), b.getPixelData());
        EXPECT_EQ (creatureTileCacheKeys().size(), 1u);
    }
    clearCreatureTileCache();
}

TEST (CreatureTiles, EveryFamilyFillsTheTileAndWraps)
{
    for (int family = 0; family <= 5; ++family)
    {
        const auto tile = renderCreatureTile (makeCreatureSkin (beast (firstOfFamily (family))));
        std::set<juce::uint32> seen;
        for (int y = 0; y < 128; y += 4)
            for (int x = 0; x < 128; x += 4)
            {
                EXPECT_EQ (tile.getPixelAt (x, y).getAlpha(), 255);
                seen.insert (tile.getPixelAt (x, y).getARGB());
            }
        EXPECT_GT (seen.size(), 8u) << family;
        // Opposite edges meet: the rows across the seam are alike on average.
        int seam = 0, inside = 0;
        for (int x = 0; x < 128; ++x)
        {
            auto diff = [&] (int y0, int y1) {
                const auto p = tile.getPixelAt (x, y0), q = tile.getPixelAt (x, y1);
                return std::abs (p.getRed() - q.getRed()) + std::abs (p.getGreen() - q.getGreen()) + std::abs (p.getBlue() - q.getBlue());
            };
            seam += diff (127, 0);
            inside += diff (63, 64);
        }
        EXPECT_LT (seam, inside * 3 + 128 * 30) << family;
    }
}
