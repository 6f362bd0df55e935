// The legendary specials of rows 90..99: the dispatch, each special's seeded stream and its counted features
// through the recording context, and the legendary shells rendered for real.

#include <gtest/gtest.h>

#include "SkinTestSupport.h"
#include "skins/art/CreaturePrimitives.h"
#include "skins/art/PatternPainters.h"
#include "skins/art/legendary/LegendaryPainters.h"
#include "skins/creature/CreaturePainter.h"
#include "support/RecordingContext.h"
#include "support/SamePixels.h"

#include <cmath>
#include <cstring>
#include <functional>

using testsupport::RecordingContext;

namespace
{
using P = juce::Point<float>;

/** A skin of a table row whose row is a private copy the test may change. */
struct TestSkin
{
    CreatureSkin skin;
    Creature row;

    explicit TestSkin (int index, int variant = 0)
        : skin (makeCreatureSkin (0xC0000000u | ((std::uint32_t) variant << 8) | (std::uint32_t) index)), row (*skin.row)
    {
        skin.row = &row;
    }
};

RecordingContext record (const std::function<void (juce::Graphics&)>& paint)
{
    RecordingContext context;
    {
        juce::Graphics g (context);
        paint (g);
    }
    return context;
}

/** A body of 60 points, 40 wide, along y = 500. */
const BodyPath& testBody()
{
    static const BodyPath body = skintest::straightBody (60, 40);
    return body;
}

RecordingContext recordLegendary (const CreatureSkin& skin, int detail, const BodyPath& body = testBody())
{
    return record ([&] (juce::Graphics& g) { paintLegendary (g, skin, body, detail); });
}

bool sameLog (const RecordingContext& a, const RecordingContext& b)
{
    if (a.log.size() != b.log.size())
        return false;
    for (size_t i = 0; i < a.log.size(); ++i)
    {
        const auto &x = a.log[i], &y = b.log[i];
        if (x.kind != y.kind || x.subPaths != y.subPaths || x.depth != y.depth || x.bounds != y.bounds
            || x.fill.isColour() != y.fill.isColour() || (x.fill.isColour() && x.fill.colour != y.fill.colour))
            return false;
    }
    return true;
}

/** How many 48-bit steps lead from one state to the other (-1 past the limit). */
int stepsBetween (std::uint64_t from, std::uint64_t to)
{
    Random48 r (from);
    for (int k = 0; k <= 5000; ++k)
    {
        if (r.state == (to & Random48::stateMask))
            return k;
        r.next32();
    }
    return -1;
}

int drawsOf (int type, const CreatureSkin& skin, int detail)
{
    const auto seed = legendarySeed (skin.index, skin.variant, type);
    auto state = seed;
    record ([&] (juce::Graphics& g) { legendaryPainters[type - 1](g, skin, testBody(), detail, state); });
    return stepsBetween (seed, state);
}

int fillsWhere (const RecordingContext& log, const std::function<bool (const RecordingContext::Entry&)>& predicate)
{
    int n = 0;
    for (const auto& e : log.log)
        n += e.kind == RecordingContext::Kind::fillPath && predicate (e) ? 1 : 0;
    return n;
}

// The stored bytes over the first picture's area, whatever the size of the second.
const testenv::PixelMatch sameImage { testenv::SizeCheck::firstPictureOnly, testenv::PixelValue::storedBytes };

juce::Image renderShell (const CreatureSkin& skin, int detail)
{
    juce::Image image (juce::Image::ARGB, 330, 248, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (0.25f));
    paintCreature (g, skin, { 392, 80, 536, 296 }, detail);
    return image;
}
} // namespace

TEST (LegendaryDispatch, SeedsAndRowTypes)
{
    EXPECT_EQ (legendarySeed (90, 0, 1), 712711u);
    EXPECT_EQ (legendarySeed (99, 1, 10), 784122u);
    // The variant counts as unsigned: the top variant bits never turn the seed negative.
    EXPECT_EQ (legendarySeed (95, (std::int32_t) 0x3FFFFF, 6), 95u * 7919u + 0x3FFFFFull * 131u + 6u);

    for (int i = 0; i < creatureCount; ++i)
        EXPECT_EQ ((int) creatureTable[i].legendary, i >= 90 ? i - 89 : 0) << i;
}

TEST (LegendaryDispatch, EachTypeCallsItsPainterWithTheSeededState)
{
    // Row 0's shell carrying each type in turn: the dispatcher must pick that painter and seed it as the row says.
    for (int type = 1; type <= 10; ++type)
    {
        TestSkin s (0, 3);
        s.row.legendary = (std::uint8_t) type;
        const auto viaDispatch = recordLegendary (s.skin, 2);
        auto state = legendarySeed (s.skin.index, s.skin.variant, type);
        const auto direct = record ([&] (juce::Graphics& g) {
            juce::Graphics::ScopedSaveState saved (g);
            legendaryPainters[type - 1](g, s.skin, testBody(), 2, state);
        });
        EXPECT_GT (viaDispatch.drawCount(), 10) << type;
        EXPECT_TRUE (sameLog (viaDispatch, direct)) << type;
        EXPECT_TRUE (viaDispatch.balanced()) << type;
        EXPECT_TRUE (viaDispatch.currentTransform().isIdentity()) << type;
    }
}

TEST (LegendaryDispatch, DrawsNothingWithoutATypeOrABodyLongEnough)
{
    TestSkin s (92);
    EXPECT_GT (recordLegendary (s.skin, 1).drawCount(), 0);

    struct Case { const char* what; int type; bool nullRow; int points; };
    const Case cases[] = { { "type 0", 0, false, 60 }, { "type 11", 11, false, 60 }, { "no row", 3, true, 60 },
                           { "15 points", 3, false, 15 } };
    for (const auto& c : cases)
    {
        TestSkin t (92);
        t.row.legendary = (std::uint8_t) c.type;
        if (c.nullRow)
            t.skin.row = nullptr;
        const auto body = skintest::straightBody (c.points, 40);
        const auto log = recordLegendary (t.skin, 2, body);
        EXPECT_EQ (log.log.size(), 0u) << c.what; // not even a saved state
    }
    EXPECT_GT (recordLegendary (s.skin, 2, skintest::straightBody (16, 40)).drawCount(), 0);
}

TEST (LegendaryStreams, DrawCountsFollowTheOrderOfEachSpecial)
{
    // On the 60-point body 40 wide. MAKO: notch 1, 2 x 4 denticles x 2, 3 per scar group, 2 per spike.
    // HANA: 2 per petal (12 at detail 1; 16 + 16 at detail 2), 3 per blossom, 4 or 5 per drifting petal.
    // ORO: none. NYX: 5 per star, 3 per sparkle, 2 per nebula, 13 for the constellation, 2 per mote (pattern 8).
    // NAGA: the lures only. SOL: 2 per flank flame (10 / 16), tail 1 / 2 each, head 2 / 4 each, embers 3 each.
    // QUETZAL: 2 per plume, 1 per crest feather (6 / 11), 2 per streak. KUMONRYU: fins 3, streamers 2 each,
    // blobs 3 / 4 each, puffs 4 (+ 12 + 6 at detail 2) each.
    struct Case { int type, row, low, high; };
    const Case cases[] = { { 1, 90, 16, 49 },      { 2, 91, 61, 166 },     { 4, 93, 0, 0 },
                           { 5, 94, 258, 956 },    { 6, 95, 0, 10 },       { 8, 97, 39, 190 },
                           { 9, 98, 10, 29 },      { 10, 99, 51, 261 } };
    for (const auto& c : cases)
    {
        const TestSkin s (c.row);
        EXPECT_EQ (drawsOf (c.type, s.skin, 1), c.low) << c.type;
        EXPECT_EQ (drawsOf (c.type, s.skin, 2), c.high) << c.type;
    }
}

TEST (LegendaryStreams, SameSkinSamePictureOtherVariantOtherPlacement)
{
    for (int type = 1; type <= 10; ++type)
        for (int detail : { 1, 2 })
        {
            const TestSkin a (89 + type, 0), again (89 + type, 0), other (89 + type, 5);
            const auto first = recordLegendary (a.skin, detail);
            EXPECT_TRUE (sameLog (first, recordLegendary (again.skin, detail))) << type;
            // ORO draws nothing at random, nor NAGA at detail 1.
            const bool fixed = type == 4 || (type == 6 && detail == 1);
            EXPECT_EQ (sameLog (first, recordLegendary (other.skin, detail)), fixed) << type << " detail " << detail;
        }
}

TEST (LegendaryFeatures, CountedAtBothDetails)
{
    const TestSkin mako (90), oro (93), sol (97), quetzal (98);
    const auto glowLight = [] (const CreatureSkin& s) { return s.colour (17); };

    // SOL: 21 crown rays in one path whatever the detail; flat flames only at detail 1 (10 flank, 3 tail, 8 head).
    for (int detail : { 1, 2 })
    {
        const auto log = recordLegendary (sol.skin, detail);
        const auto rayColour = glowLight (sol.skin).withAlpha ((juce::uint8) 140);
        EXPECT_EQ (fillsWhere (log, [&] (const auto& e) { return e.fill.isColour() && e.fill.colour == rayColour && e.subPaths == 21; }), 1);
        EXPECT_EQ (log.fillsInColour (sol.skin.colour (16).withAlpha ((juce::uint8) 217)), detail == 1 ? 21 : 0);
    }

    // MAKO: denticles at detail 2 only; 3 or 6 scar groups of three slashes.
    const auto scar = rampColour (mako.skin.accentRamp, 1.0f).interpolatedWith (rampColour (mako.skin.bellyRamp, 0.9f), 0.4f).withAlpha (0.8f);
    EXPECT_EQ (recordLegendary (mako.skin, 1).fillsInColour (glowLight (mako.skin).withAlpha (0.85f)), 0);
    EXPECT_EQ (recordLegendary (mako.skin, 2).fillsInColour (glowLight (mako.skin).withAlpha (0.85f)), 8);
    EXPECT_EQ (recordLegendary (mako.skin, 1).fillsInColour (scar), 9);
    EXPECT_EQ (recordLegendary (mako.skin, 2).fillsInColour (scar), 18);

    // QUETZAL at detail 1: one row of flat feathers, one per 7 points from 10 % to 90 %.
    EXPECT_EQ (recordLegendary (quetzal.skin, 1).fillsInColour (rampColour (quetzal.skin.bodyRamp, 0.8f)), 7);

    // ORO: the crown gem's highlight is the only white at 0.85 at detail 1.
    EXPECT_EQ (recordLegendary (oro.skin, 1).fillsInColour (juce::Colours::white.withAlpha (0.85f)), 1);
}

TEST (LegendaryFeatures, HeadExtrasBelongToTheirHeads)
{
    // MAKO's gill slits give way to pattern 5's own; ORO's crown gem needs pattern 7; NYX's ring pattern 8; NOVA's
    // head traces pattern 0.
    struct Case { int row; int ownPattern, otherPattern; std::function<int (const RecordingContext&, const CreatureSkin&)> count; int own, other; };
    const Case cases[] = {
        { 90, 5, 0, [] (const RecordingContext& log, const CreatureSkin& s) { return log.fillsInColour (rampColour (s.bodyRamp, 1.0f).withAlpha (0.3f)); }, 0, 5 },
        { 93, 7, 9, [] (const RecordingContext& log, const CreatureSkin& s) { return log.fillsInColour (s.colour (15).darker (0.3f)); }, 1, 0 },
        { 94, 8, 0, [] (const RecordingContext& log, const CreatureSkin& s) {
              return fillsWhere (log, [&] (const auto& e) { return e.fill.isColour() && e.fill.colour == s.colour (17).withAlpha (0.7f) && e.bounds.getWidth() > 20; });
          }, 1, 0 },
        { 96, 0, 8, [] (const RecordingContext& log, const CreatureSkin& s) { return log.fillsInColour (s.colour (16).withRotatedHue (0.5f)); }, 3, 2 },
    };
    for (const auto& c : cases)
    {
        TestSkin s (c.row);
        EXPECT_EQ ((int) s.row.pattern, c.ownPattern) << c.row; // the table's choice
        EXPECT_EQ (c.count (recordLegendary (s.skin, 1), s.skin), c.own) << c.row;
        s.row.pattern = (std::uint8_t) c.otherPattern;
        EXPECT_EQ (c.count (recordLegendary (s.skin, 1), s.skin), c.other) << c.row;
    }
}

TEST (LegendaryFeatures, NightStarsSparklesAndCloudColours)
{
    // NYX with a head other than 8 (no motes): small star dots in white, glow or glowLight at 0.7 and above.
    TestSkin nyx (94);
    nyx.row.pattern = 0;
    const auto isStar = [&nyx] (const RecordingContext::Entry& e) {
        if (! e.fill.isColour() || e.bounds.getWidth() > 4.0f || e.fill.colour.getAlpha() < 178)
            return false;
        const auto rgb = e.fill.colour.withAlpha ((juce::uint8) 255);
        return rgb == juce::Colours::white || rgb == nyx.skin.colour (16) || rgb == nyx.skin.colour (17);
    };
    // Sparkles: two diamonds in one white path (a star may share their alpha, never their two sub-paths).
    const auto isSparkle = [] (const RecordingContext::Entry& e) {
        return e.fill.isColour() && e.fill.colour == juce::Colours::white.withAlpha (0.95f) && e.subPaths == 2;
    };
    EXPECT_EQ (fillsWhere (recordLegendary (nyx.skin, 1), isStar), 45);
    EXPECT_EQ (fillsWhere (recordLegendary (nyx.skin, 2), isStar), 170 + 6); // and the constellation's six
    EXPECT_EQ (fillsWhere (recordLegendary (nyx.skin, 1), isSparkle), 3);
    EXPECT_EQ (fillsWhere (recordLegendary (nyx.skin, 2), isSparkle), 7);

    // KUMONRYU's blobs in drawing order: mist, ink, ink, mist, ...
    const TestSkin kumo (99);
    const auto mist = kumo.skin.colour (4).interpolatedWith (kumo.skin.colour (9), 0.5f).withAlpha ((juce::uint8) 217);
    const auto ink = creatureInkColour (kumo.skin).withAlpha ((juce::uint8) 217);
    for (int detail : { 1, 2 })
    {
        std::vector<bool> isMist;
        for (const auto& e : recordLegendary (kumo.skin, detail).log)
            if (e.kind == RecordingContext::Kind::fillPath && e.fill.isColour() && (e.fill.colour == mist || e.fill.colour == ink))
                isMist.push_back (e.fill.colour == mist);
        ASSERT_EQ (isMist.size(), detail == 2 ? 30u : 12u);
        for (size_t i = 0; i < isMist.size(); ++i)
            EXPECT_EQ (isMist[i], i % 3 == 0) << i;
    }
}

TEST (LegendaryFeatures, PetalIsSymmetricWithItsNotchAtEightyEightPercent)
{
    const auto petal = notchedPetalPath ({ 10, 20 }, { 3, 4 }, 50, 20);
    const P u (0.6f, 0.8f), v (-0.8f, 0.6f);
    std::vector<P> pts;
    for (juce::Path::Iterator it (petal); it.next();)
        if (it.elementType == juce::Path::Iterator::cubicTo)
            pts.push_back ({ it.x3, it.y3 });
        else if (it.elementType != juce::Path::Iterator::closePath)
            pts.push_back ({ it.x1, it.y1 });
    // start, tip + 0.14 W v, notch, tip - 0.14 W v, back at the start.
    ASSERT_EQ (pts.size(), 5u);
    const auto local = [&] (P p) { return P ((p - P (10, 20)).getDotProduct (u), (p - P (10, 20)).getDotProduct (v)); };
    EXPECT_NEAR (local (pts[2]).x, 44.0f, 1e-3f);
    EXPECT_NEAR (local (pts[2]).y, 0.0f, 1e-3f);
    EXPECT_NEAR (local (pts[1]).x, local (pts[3]).x, 1e-3f);
    EXPECT_NEAR (local (pts[1]).y, -local (pts[3]).y, 1e-3f);
    EXPECT_NEAR (local (pts[1]).y, 2.8f, 1e-3f);
    const auto b = petal.getBounds();
    EXPECT_TRUE (b.expanded (0.01f).contains (P (10, 20)));
}

TEST (LegendaryShells, RowsNinetyToNinetyNineRepaintTheSamePictureAndShowTheirSpecial)
{
    for (int i = 90; i < 100; ++i)
        for (int detail : { 1, 2 })
        {
            const auto skin = makeCreatureSkin (0xC0000000u | (std::uint32_t) i);
            const auto picture = renderShell (skin, detail);
            EXPECT_TRUE (sameImage (picture, renderShell (skin, detail))) << i;

            TestSkin plain (i);
            plain.row.legendary = 0;
            EXPECT_FALSE (sameImage (picture, renderShell (plain.skin, detail))) << i;
        }
}

TEST (LegendaryFeatures, LightningBranchesAtEveryTwelfthVertexAndAtMostFiveAtLowDetail)
{
    // The bolt's draws come first and are the same at both details, so both details find the same anchors.
    // Each branch is one stroked sub-path at detail 1 and three (start, fork, rest) at detail 2; the first bright
    // core stroke of the special is the branch path's. Vertices 13, 25, 37 and 49 of the 60 always branch.
    const auto branchStrokes = [] (const CreatureSkin& skin, int detail) {
        const auto core = skin.colour (17).brighter (0.5f);
        for (const auto& e : recordLegendary (skin, detail).log)
            if (e.kind == RecordingContext::Kind::fillPath && e.fill.isColour() && e.fill.colour == core)
                return e.subPaths;
        return -1;
    };
    bool moreThanFive = false;
    for (int variant = 0; variant < 12; ++variant)
    {
        const TestSkin volt (92, variant);
        const int low = branchStrokes (volt.skin, 1), high = branchStrokes (volt.skin, 2);
        ASSERT_EQ (high % 3, 0) << variant;
        EXPECT_GE (high / 3, 4) << variant;
        EXPECT_EQ (low, std::min (5, high / 3)) << variant;
        moreThanFive = moreThanFive || high / 3 > 5;
    }
    EXPECT_TRUE (moreThanFive);
}
