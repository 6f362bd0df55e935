// Creature skins, body ribbons, motion tracks and the core creature painters, counted through a recording
// graphics context.

#include <gtest/gtest.h>

#include "skins/art/PatternPainters.h"
#include "skins/creature/Backdrop.h"
#include "skins/creature/BodyFamilies.h"
#include "skins/creature/BodyRibbon.h"
#include "skins/creature/CreaturePainter.h"
#include "skins/creature/MotionTrack.h"
#include "skins/creature/OutlineAndRims.h"
#include "skins/creature/SpikeRows.h"
#include "skins/SkinTestSupport.h"
#include "support/RecordingContext.h"

using testsupport::RecordingContext;

namespace
{
// Spans x 392 to 928 and y 80 to 376. The painters do not test against this rectangle itself but
// against the screen area that makeCreaturePaint derives from it, which is 12 units smaller on
// each side.
const juce::Rectangle<float> touchpad (392, 80, 536, 296);

using skintest::firstRow;

// Packs a creature code: both top bits set, the variant from bit 8 up, the mirror flag in bit 7
// and the index in the low seven bits. The index must stay below 128 or it runs into the mirror
// flag, and the variant must fit 22 bits or it spills into the top two. Index 27 with variant 0x7A
// gives 0xC0007A1B.
std::uint32_t beast (int index, bool mirrored = false, std::uint32_t variant = 0)
{
    return 0xC0000000u | (variant << 8) | (mirrored ? 0x80u : 0u) | (std::uint32_t) index;
}

// Starts from a copy of row 0, so its pattern, marking and colours carry over and the shared table
// stays unchanged. The four given values are narrowed to bytes, so they have to lie in 0 to 255.
Creature rowWith (int shape, int style, int size, int family = 0)
{
    Creature row = creatureTable[0];
    row.shape = (std::uint8_t) shape;
    row.style = (std::uint8_t) style;
    row.size = (std::uint8_t) size;
    row.family = (std::uint8_t) family;
    return row;
}

/** Points a paint context at a hand-made body. */
void paintOnBody (CreaturePaint& paint, const BodyPath& body)
{
    // Only the address is kept, so the body must outlive the paint. The count has to change
    // together with the ribbon, since the old one belongs to the skin's own, much longer body. The
    // skin, row and screen area stay as makeCreaturePaint set them.
    paint.ribbon = &body;
    paint.count = body.size();
}

using skintest::straightBody;
} // namespace

TEST (CreatureSkinColours, DecodedFromTheCode)
{
    // The seeds of the skin model's decode table.
    const auto ember = makeCreatureSkin (0xC0000000u);
    EXPECT_EQ (ember.index, 0);
    EXPECT_EQ (ember.row, &creatureTable[0]);
    // The low byte 0x7F has bit 7 clear, so the skin is not mirrored, and its seven index bits
    // read 127. The bits from 8 up give the variant 0x7A.
    const auto crow = makeCreatureSkin (0xC0007A7Fu);
    EXPECT_EQ (crow.index, 27); // low bits 127 fold onto row 27
    EXPECT_EQ (crow.variant, 0x7A);
    EXPECT_EQ (crow.mirrored, 0);

    // Seven bits can hold 128 values for 100 rows. The 28 values left over wrap round by
    // subtracting 100, so 100 gives row 0 and 127 gives row 27.
    for (std::uint32_t low = 100; low < 128; ++low)
        EXPECT_EQ (makeCreatureSkin (0xC0000000u | low).index, (int) low - 100);

    for (int index : { 0, 27, 45, 90, 99 })
    {
        const auto code = beast (index, false, 0x12345);
        // The mask clears the two top bits, and the OR sets bit 7. Neither may influence a colour,
        // so all three skins are compared entry by entry below.
        const auto a = makeCreatureSkin (code), classBitsOff = makeCreatureSkin (code & 0x3FFFFFFFu),
                   mirrored = makeCreatureSkin (code | 0x80u);
        EXPECT_EQ (mirrored.mirrored, 1);
        EXPECT_EQ (a.variant, 0x12345);
        for (int i = 0; i < 18; ++i)
        {
            EXPECT_EQ (a.colour (i), classBitsOff.colour (i)) << index << " colour " << i;
            EXPECT_EQ (a.colour (i), mirrored.colour (i)) << index << " colour " << i;
            EXPECT_TRUE (a.colour (i).isOpaque()) << index << " colour " << i;
        }

        const auto& row = creatureTable[index];
        const juce::Colour c0 (row.colours[0]), c5 (row.colours[5]);
        // The ramps hang together: entry 1 is the lifted first colour of the row, and entry 0 is
        // derived from entry 1 rather than from the row. A change to the lift therefore moves
        // both.
        EXPECT_EQ (a.bodyRamp[1], liftBrightness (c0, 0.16f));
        EXPECT_EQ (a.glow[1], c5);
        EXPECT_EQ (a.glow[2], c5.interpolatedWith (juce::Colours::white, 0.62f));
        EXPECT_EQ (a.accentRamp[1], juce::Colour (row.colours[3]));
        EXPECT_EQ (a.accentRamp[3], juce::Colour (row.colours[4]));
        const auto l1 = liftBrightness (juce::Colour (row.colours[1]), 0.46f);
        EXPECT_EQ (a.bodyRamp[0], a.bodyRamp[1].interpolatedWith (juce::Colours::black, 0.55f));
        EXPECT_EQ (a.accentRamp[0], juce::Colour (row.colours[3]).interpolatedWith (juce::Colours::black, 0.5f));
        if (row.style == 0)
        {
            // No tint: the neutral belly is only pulled toward the body's second colour.
            const juce::Colour neutral (0xFFB89A70u);
            // Takes hue and saturation from the body's second colour but keeps the brightness of
            // the neutral tone, so the pull changes the tint of the belly and hardly its
            // lightness.
            const auto toward = juce::Colour::fromHSV (l1.getHue(), l1.getSaturation(), neutral.getBrightness(), 1.0f);
            // Pattern 9 pulls the belly 30 percent of the way instead of 12.
            const auto expected = neutral.interpolatedWith (toward, row.pattern == 9 ? 0.3f : 0.12f);
            // One step of tolerance per channel absorbs rounding, because the expected colour is
            // rebuilt here through HSV and 8-bit channels.
            EXPECT_NEAR (a.bellyRamp[2].getRed(), expected.getRed(), 1) << row.name;
            EXPECT_NEAR (a.bellyRamp[2].getGreen(), expected.getGreen(), 1) << row.name;
            EXPECT_NEAR (a.bellyRamp[2].getBlue(), expected.getBlue(), 1) << row.name;
        }
        // The body ramp runs dark to light.
        EXPECT_LT (a.bodyRamp[0].getBrightness(), a.bodyRamp[4].getBrightness() + 1e-6f);
    }
}

TEST (CreatureSkinColours, GlowAndBellyRulesByStyle)
{
    for (int index = 0; index < creatureCount; ++index)
    {
        const auto skin = makeCreatureSkin (beast (index));
        const auto& row = creatureTable[index];
        const juce::Colour c5 (row.colours[5]);
        if (c5.getSaturation() < 0.05f || c5.getBrightness() < 0.05f)
            continue; // hue is not measurable
        // Only styles 0 and 5 turn the darkest glow colour back by 0.03 of the hue circle; for the
        // other styles it keeps the hue of the row's colour.
        const float expectedShift = (row.style == 0 || row.style == 5) ? -0.03f : 0.0f;
        auto shift = skin.glow[0].getHue() - c5.getHue();
        // Hue is circular, so a plain difference can be off by a whole turn. With hues 0.98 and
        // 0.01 the difference is 0.97, it rounds to 1, and the result is the true shift of -0.03.
        shift -= std::round (shift); // wrap to -0.5..0.5
        EXPECT_NEAR (shift, expectedShift, 0.012f) << row.name;
        EXPECT_NEAR (skin.glow[0].getBrightness(), std::min (1.0f, c5.getBrightness() * 0.8f), 0.01f) << row.name;
    }

    // Style 4 darkens the belly ramp from 0.55 to 0.87 of its brightness.
    const int style4 = firstRow ([] (const Creature& c) { return c.style == 4 && c.pattern != 9; });
    // Stops here if no row matches, since beast would cast a negative index to unsigned and set
    // the mirror, variant and class bits with it.
    ASSERT_GE (style4, 0);
    const auto voidSkin = makeCreatureSkin (beast (style4));
    const auto plain = juce::Colour (0xFFFFF8E8u);
    // Both checks are upper limits with 0.02 of slack. The light end has brightness 1, so its
    // limit is 0.89; the dark end has 36/255, about 0.141, so its limit is about 0.098.
    EXPECT_LT (voidSkin.bellyRamp[4].getBrightness(), 0.87f * plain.getBrightness() + 0.02f);
    EXPECT_LT (voidSkin.bellyRamp[0].getBrightness(), 0.55f * juce::Colour (0xFF24160Eu).getBrightness() + 0.02f);
}

TEST (CreatureBody, WidthsByShapeAndStyle)
{
    // Shapes 3 and 5 come out at 44 for both sizes tried, 78 and 34, although these lie far apart.
    EXPECT_EQ (bodyWidth (rowWith (3, 1, 78)), 44);
    EXPECT_EQ (bodyWidth (rowWith (5, 0, 34)), 44);
    EXPECT_EQ (bodyWidth (rowWith (0, 0, 78)), 60);
    // Here the size is scaled by 1.25, so 78 would give 97.5, and the result is held down to 72.
    // For shape 1 below the cap is lower, at 66.
    EXPECT_EQ (bodyWidth (rowWith (2, 1, 78)), 72);
    EXPECT_EQ (bodyWidth (rowWith (0, 1, 34)), 56); // 42.5 rounds to 42, then the floor
    // 50 x 1.25 is 62.5, and the half goes down to 62, not up to 63.
    EXPECT_EQ (bodyWidth (rowWith (1, 2, 50)), 62);
    EXPECT_EQ (bodyWidth (rowWith (1, 2, 53)), 66); // 66.25 under the cap of 66
}

TEST (CreatureBody, EveryRowEndsInANeck)
{
    for (int index = 0; index < creatureCount; ++index)
        for (bool mirrored : { false, true })
        {
            const auto skin = makeCreatureSkin (beast (index, mirrored));
            // The ribbon comes from a cache, so asking twice must return the same address. The
            // motion track test compares addresses too and depends on this.
            const auto* ribbon = bodyRibbon (skin);
            ASSERT_NE (ribbon, nullptr);
            EXPECT_EQ (bodyRibbon (skin), ribbon); // cached
            const int n = ribbon->size();
            EXPECT_GE (n, 300) << index;
            EXPECT_LE (n, 570) << index;
            const float last = ribbon->widths.back();
            // Shape 2 has a fixed neck of 44. For the other shapes the width at the head end is
            // forced into 46 to 52, whatever the body width.
            if (skin.row->shape == 2)
                EXPECT_NEAR (last, 44.0f, 1e-3f) << index;
            else
            {
                EXPECT_GE (last, 46.0f - 1e-3f) << index;
                EXPECT_LE (last, 52.0f + 1e-3f) << index;
            }
            // An edge point lies half a width along the normal from the spine, so a normal that is
            // not of unit length would make the body too wide or too narrow there.
            for (int i = 0; i < n; ++i)
                ASSERT_NEAR (ribbon->normals[(size_t) i].getDistanceFromOrigin(), 1.0f, 1e-3f) << index << " " << i;

            // The head frame: origin at the head end, 40 units across the neck.
            const auto frame = headFrame (*ribbon);
            EXPECT_NEAR (juce::Point<float> (0, 0).transformedBy (frame).getDistanceFrom (ribbon->points.back()), 0, 1e-3f);
            // Local y 20 has to land on the body's edge, so the frame scales by the neck width
            // over 40. A neck of 52 gives a scale of 1.3, and 20 local units become the half width
            // of 26.
            EXPECT_NEAR (juce::Point<float> (0, 20).transformedBy (frame).getDistanceFrom (ribbon->edgePoint (n - 1, 1)), 0, 1e-3f);
        }
}

TEST (CreatureBody, SpineTablesMirrorAndFlip)
{
    // Shape 1 unmirrored is shape 0 mirrored, normals included.
    const auto a = buildBodyRibbon (1, false, 0, 60), b = buildBodyRibbon (0, true, 0, 60);
    // The loop indexes both ribbons with one counter, so unequal sizes must end the test first.
    ASSERT_EQ (a.size(), b.size());
    for (int i = 0; i < a.size(); ++i)
    {
        EXPECT_EQ (a.points[(size_t) i], b.points[(size_t) i]);
        EXPECT_EQ (a.normals[(size_t) i], b.normals[(size_t) i]);
    }

    struct Case
    {
        int shape;
        bool mirrored, flip;
    };
    // Shapes 0 and 2 flip only when mirrored, shapes 1 and 3 only when not. Shape 9 lies past the
    // shapes 0 to 5 and must still yield a definite answer.
    for (const auto c : { Case { 0, false, false }, Case { 0, true, true }, Case { 1, false, true }, Case { 1, true, false },
                          Case { 2, false, false }, Case { 2, true, true }, Case { 3, false, true }, Case { 3, true, false },
                          Case { 4, false, true }, Case { 5, true, false }, Case { 9, false, true } })
    {
        std::vector<juce::Point<float>> points;
        // Starts as the opposite of the expected value, so a call that leaves the output untouched
        // fails the check.
        bool flip = ! c.flip;
        bodyControlPoints (c.shape, c.mirrored, points, flip);
        EXPECT_EQ (flip, c.flip) << c.shape << " " << c.mirrored;
    }

    // The family width profiles, with every body narrowed to the neck at the head end.
    EXPECT_NEAR (bodyWidthAt (0, 0.0f, 0, 60), 5.0f * 0.97f, 1e-4f);
    EXPECT_NEAR (bodyWidthAt (0, 0.5f, 0, 60), 60.0f * (0.97f + 0.03f * std::sin (11.5f)), 1e-3f);
    EXPECT_NEAR (bodyWidthAt (5, 0.0f, 0, 50), 15.0f, 1e-4f);
    EXPECT_NEAR (bodyWidthAt (1, 0.55f, 0, 50), 50.0f, 1e-3f);
    // The neck limit works both ways: a body of 44 is widened to 46 at the head end, and one of 72
    // is narrowed to 52.
    EXPECT_NEAR (bodyWidthAt (3, 1.0f, 0, 44), 46.0f, 1e-3f);
    EXPECT_NEAR (bodyWidthAt (2, 1.0f, 0, 72), 52.0f, 1e-3f);
    // Close to the tail tip a narrow body would taper to almost nothing, so the width never drops
    // below 3 here.
    EXPECT_GE (bodyWidthAt (3, 0.01f, 0, 20), 3.0f);
}

TEST (CreatureBody, InsideShellAndClearIndex)
{
    // The shell is symmetric about x = 660, so a point and its mirror at 1320 - x get the same
    // answer. That is why 30 and 1290 both fail at y = 90 below.
    EXPECT_TRUE (insideShell ({ 660, 500 }));  // folded onto itself
    EXPECT_TRUE (insideShell ({ 660, 76 }));
    EXPECT_TRUE (insideShell ({ 660, 968 }) == false); // below the grips' inner edge
    EXPECT_TRUE (insideShell ({ 100, 968 }));
    EXPECT_FALSE (insideShell ({ 100, 969 }));
    EXPECT_FALSE (insideShell ({ 19, 500 }));
    EXPECT_FALSE (insideShell ({ 30, 90 }));   // the rounded upper corner
    EXPECT_FALSE (insideShell ({ 1290, 90 })); // the same on the right
    // The lower edge depends on x: at y = 700 a point at x = 300 is still in a grip, while one at
    // x = 500 is already below the middle part.
    EXPECT_TRUE (insideShell ({ 300, 700 }));
    EXPECT_FALSE (insideShell ({ 500, 700 }));

    RecordingContext context;
    juce::Graphics g (context);
    const auto skin = makeCreatureSkin (beast (firstRow ([] (const Creature& c) { return c.family == 1; })));
    const auto paint = makeCreaturePaint (g, skin, touchpad, 2);
    // The two whole numbers are the points needed before and after the index. With 3 on each side
    // the result can be no less than 3 and no more than count - 4, or the span would leave the
    // ribbon.
    const int i = findClearIndex (paint, 0.86f, 3, 3, 0.0f);
    ASSERT_GE (i, 3);
    ASSERT_LE (i, paint.count - 4);
    EXPECT_TRUE (insideShell (paint.ribbon->points[(size_t) i]));
    EXPECT_FALSE (touchpad.expanded (8).contains (paint.ribbon->points[(size_t) i]));
    // A span that runs off the body everywhere returns the start index.
    EXPECT_EQ (findClearIndex (paint, 1.0f, paint.count, 0, 0.0f), paint.count - 1);
    EXPECT_EQ (findClearIndex (paint, 0.0f, 0, paint.count, 0.0f), 0);
    // The search also walks back from the head end until the span fits.
    const int nearHead = findClearIndex (paint, 1.0f, 0, 5, 0.0f);
    // Five points must follow the index and the last one is count - 1, so count - 6 is the highest
    // that fits. The next check limits the walk back to a fifth of the ribbon.
    EXPECT_LE (nearHead, paint.count - 6);
    EXPECT_GE (nearHead, paint.count - 1 - (int) (0.2f * (float) paint.count));
}

TEST (MotionTracks, OutlineAndCreatureTracks)
{
    const auto outline = outlineMotionTrack();
    const auto& body = signatureBodyPath();
    // The track points at the shared signature path and holds no copy, so the comparison is by
    // address.
    EXPECT_EQ (outline.ribbon, &body);
    EXPECT_TRUE (outline.hasRibbon);
    EXPECT_NEAR (outline.scale, body.widths.back() / 40.0f, 1e-6f);
    EXPECT_NEAR (outline.direction.getDistanceFromOrigin(), 1.0f, 1e-4f);
    EXPECT_EQ (outline.colours[0].getARGB(), 0xFFE8261Au);
    EXPECT_EQ (outline.colours[2].getARGB(), 0xFFFFF0B0u);
    // The anchors lie 62 and 132 head units ahead of the outline's end.
    const auto end = body.points.back();
    // The dot product with the unit direction measures only the distance ahead of the neck and
    // ignores any sideways offset. Head units are scaled by the neck width over 40, so a neck of
    // 50 turns 62 units into 77.5.
    EXPECT_NEAR ((outline.anchorA - end).getDotProduct (outline.direction), 62.0f * outline.scale, 1e-2f);
    EXPECT_NEAR ((outline.anchorB - end).getDotProduct (outline.direction), 132.0f * outline.scale, 1e-2f);

    for (int index = 0; index < creatureCount; ++index)
    {
        const auto code = beast (index, false, 77);
        const auto track = creatureMotionTrack (code);
        const auto& row = creatureTable[index];
        ASSERT_NE (track.ribbon, nullptr);
        EXPECT_EQ (track.ribbon, bodyRibbon (makeCreatureSkin (code)));
        EXPECT_TRUE (track.hasRibbon);
        EXPECT_EQ (track.style, row.style);
        // Patterns above 9 share the last anchor entry, so the index is limited before the table
        // is read.
        EXPECT_EQ (track.kind, patternAnchors[std::min<int> (row.pattern, 9)].kind);
        EXPECT_NEAR (track.direction.getDistanceFromOrigin(), 1.0f, 1e-4f);
        EXPECT_NEAR (track.scale, track.ribbon->widths.back() / 40.0f, 1e-6f);
        EXPECT_EQ (track.colours[1], makeCreatureSkin (code).glow[1]);

        // Bit 7 mirrors the track: same colours and look, anchors across the shell (spine tables A mirror exactly).
        const auto mirrored = creatureMotionTrack (code | 0x80u);
        EXPECT_EQ (mirrored.kind, track.kind);
        EXPECT_EQ (mirrored.colours[0], track.colours[0]);
        // Only shapes 0 and 1 are exact mirror images of each other, so the anchors are compared
        // across the centre line for these alone.
        if (row.shape <= 1)
        {
            EXPECT_NEAR (mirrored.anchorA.x, 1320.0f - track.anchorA.x, 0.05f) << row.name;
            EXPECT_NEAR (mirrored.anchorA.y, track.anchorA.y, 0.05f) << row.name;
            EXPECT_NEAR (mirrored.anchorB.x, 1320.0f - track.anchorB.x, 0.05f) << row.name;
        }
    }
    EXPECT_EQ (patternAnchors[6].kind, 3);
    EXPECT_EQ (patternAnchors[8].kind, 1);
}

TEST (CreatureBackdrop, CountsByDetailAndSameForEveryVariant)
{
    const int index = 5;
    auto record = [&] (std::uint32_t variant, int detail)
    {
        // The context lives on the heap because the log is read after the lambda returns, when the
        // Graphics that drew into it is gone.
        auto context = std::make_unique<RecordingContext>();
        juce::Graphics g (*context);
        // Odd variants are also mirrored. Both variants compared below are odd, so the backdrop is
        // shown to ignore the mirror flag as well as the variant.
        const auto skin = makeCreatureSkin (beast (index, variant % 2 == 1, variant));
        auto paint = makeCreaturePaint (g, skin, touchpad, detail);
        paintCreatureBackdrop (paint);
        return context;
    };

    const auto full = record (0, 2), low = record (0, 1);
    const auto glyphShadow = juce::Colour (0x800E0A0Cu);
    EXPECT_EQ (full->count (RecordingContext::Kind::fillRect), 1);
    EXPECT_EQ (full->gradientFills(), 12);
    EXPECT_EQ (full->fillsInColour (glyphShadow), 9);
    // Two fills for each of the nine glyphs are 18; with the 12 and the 160 others that makes 190
    // path fills.
    EXPECT_EQ (full->count (RecordingContext::Kind::fillPath), 12 + 9 * 2 + 160);
    EXPECT_EQ (low->count (RecordingContext::Kind::fillRect), 1);
    EXPECT_EQ (low->count (RecordingContext::Kind::fillPath), 24);
    EXPECT_TRUE (full->balanced());

    for (std::uint32_t variant : { 1u, 0x3FFFFFu })
    {
        // Only the number of log entries and their bounds are compared, not their colours. The
        // sizes must match first, since the loop indexes both logs.
        const auto other = record (variant, 2);
        ASSERT_EQ (other->log.size(), full->log.size());
        for (size_t i = 0; i < full->log.size(); ++i)
            ASSERT_EQ (other->log[i].bounds, full->log[i].bounds) << i;
    }

    // Every glyph kind makes a shape near its place, and unknown kinds draw the curls.
    for (int kind = 0; kind <= 9; ++kind)
    {
        // A new generator with the same seed for each kind keeps a shape independent of how many
        // numbers the kinds before it drew.
        Random48 random (99);
        const auto glyph = styleGlyph (kind, 500, 400, 24, random);
        EXPECT_FALSE (glyph.isEmpty()) << kind;
        EXPECT_TRUE (juce::Rectangle<float> (400, 300, 200, 200).contains (glyph.getBounds())) << kind;
    }
    // Two generators with equal seeds are needed, because a shared one would have moved on after
    // the first glyph and the fallback could not be compared with kind 5.
    Random48 r1 (3), r2 (3);
    EXPECT_EQ (styleGlyph (9, 0, 0, 10, r1).getBounds(), styleGlyph (5, 0, 0, 10, r2).getBounds());
}

TEST (CreatureBackdrop, BodyShadowAndEdgeGlows)
{
    const auto skin = makeCreatureSkin (beast (3));
    const auto black29 = juce::Colours::black.withAlpha ((juce::uint8) 0x29);
    {
        RecordingContext context;
        juce::Graphics g (context);
        auto paint = makeCreaturePaint (g, skin, touchpad, 1);
        paintBodyShadow (paint, bodyOutline (*paint.ribbon, 2));
        EXPECT_EQ (context.drawCount(), 1);
        EXPECT_EQ (context.fillsInColour (juce::Colours::black.withAlpha ((juce::uint8) 0x4C)), 1);
    }
    {
        // A body of 8 points: no edge glows, all three shadow fills.
        const auto body = straightBody (8, 30);
        RecordingContext context;
        juce::Graphics g (context);
        auto paint = makeCreaturePaint (g, skin, touchpad, 2);
        paintOnBody (paint, body);
        paintBodyShadow (paint, bodyOutline (body, 1));
        // The last index is 7 and the first glow sits at 8, so nothing but the shadow fills is
        // left.
        EXPECT_EQ (context.drawCount(), 3);
        EXPECT_EQ (context.fillsInColour (black29), 3);
    }
    {
        // 30 points: glows at 8, 15, 22 and 29, less those whose centre is on the screen.
        const auto body = straightBody (30, 30);
        for (const bool coverAll : { false, true })
        {
            RecordingContext context;
            juce::Graphics g (context);
            auto paint = makeCreaturePaint (g, skin, coverAll ? juce::Rectangle<float> (0, 0, 1320, 990) : touchpad, 2);
            paintOnBody (paint, body);
            paintBodyShadow (paint, bodyOutline (body, 1));
            // A glow is dropped when its centre is on the screen, but the three shadow fills are
            // drawn either way.
            EXPECT_EQ (context.gradientFills(), coverAll ? 0 : 4);
            EXPECT_EQ (context.fillsInColour (black29), 3);
        }
    }
}

TEST (SpikeRows, MembersCountAndOutline)
{
    const auto skin = makeCreatureSkin (beast (0));
    const SpikeTurn turn { { 40, 0 }, 0.5f };
    using Row = void (*) (juce::Graphics&, const CreatureSkin&, const SpikeTurn&, float, float, float, int, float, float,
                          int, float, int, float);
    struct Case
    {
        // The ten painters share one signature so that a single loop can run them; the unturned
        // ones are handed the turn too.
        Row row;
        const char* name;
        int spikes;
    };
    // The call below asks for 5 spikes. Rows 2 and 5 give exactly five sub-paths, while the others
    // add their own: three for turned0, row0 and row1, four for turned1 and two for both forms of
    // row 9.
    const Case cases[] = { { spikeRowTurned0, "turned0", 8 }, { spikeRow0, "row0", 8 },      { spikeRowTurned1, "turned1", 9 },
                           { spikeRow1, "row1", 8 },          { spikeRowTurned2, "turned2", 5 }, { spikeRow2, "row2", 5 },
                           { spikeRowTurned5, "turned5", 5 }, { spikeRow5, "row5", 5 },      { spikeRowTurned9, "turned9", 7 },
                           { spikeRow9, "row9", 7 } };
    // The casts cut off the fraction, so a channel of 100 gives 55.56 and then 55. The log is
    // searched for this exact colour, so rounding instead would find nothing.
    const auto outline = juce::Colour ((juce::uint8) (skin.bodyRamp[0].getRed() * 0.5555556f),
                                       (juce::uint8) (skin.bodyRamp[0].getGreen() * 0.5555556f),
                                       (juce::uint8) (skin.bodyRamp[0].getBlue() * 0.5555556f), (juce::uint8) 0x73);
    for (const auto& c : cases)
        for (int detail : { 1, 2 })
        {
            RecordingContext context;
            juce::Graphics g (context);
            c.row (g, skin, turn, 10, 70, 5, 5, 8, 1, 2, 14, detail, 0.9f);
            ASSERT_GE (context.log.size(), 1u) << c.name;
            EXPECT_EQ (context.log[0].subPaths, c.spikes) << c.name;
            EXPECT_TRUE (context.log[0].fill.isGradient()) << c.name;
            // Low detail draws only the gradient fill and full detail adds the outline, so the
            // number of draws equals the detail level.
            EXPECT_EQ (context.drawCount(), detail) << c.name;
            EXPECT_EQ (context.fillsInColour (outline), detail - 1) << c.name;
            EXPECT_TRUE (context.balanced());
        }

    // No spikes for a count of 0; the heights depend only on the index and x0.
    RecordingContext empty;
    juce::Graphics g (empty);
    spikeRow2 (g, skin, turn, 10, 70, 5, 0, 8, 1, -1, 8, 2, 1);
    EXPECT_EQ (empty.drawCount(), 0);
    EXPECT_EQ (spikeHeightHash (3, 12.5f), spikeHeightHash (3, 12.5f));
    EXPECT_NE (spikeHeightHash (3, 12.5f), spikeHeightHash (4, 12.5f));

    // Unturned spikes grow toward +y by baseHeight x unit (at most 1.2 x), the enlarged one by bigHeight.
    RecordingContext plain;
    juce::Graphics gp (plain);
    // Four spikes stand on y = 0, and the one at index 3 is enlarged to 30. It reaches furthest
    // and so decides the bottom of the bounds; the bases start 1.5 behind the line, which gives
    // the top.
    spikeRow2 (gp, skin, turn, 0, 80, 0, 4, 10, 1, 3, 30, 1, 1);
    EXPECT_NEAR (plain.log[0].bounds.getBottom(), 30.0f, 3.0f);
    EXPECT_NEAR (plain.log[0].bounds.getY(), -1.5f, 1e-3f);
    RecordingContext ordinary;
    juce::Graphics go (ordinary);
    // Index -1 matches no spike, so none is enlarged. With a base height of 10, the tallest then
    // ends between 7 and 12 units above the line.
    spikeRow2 (go, skin, turn, 0, 80, 0, 4, 10, -1, -1, 10, 1, 1); // unit -1 grows them toward -y
    EXPECT_LE (ordinary.log[0].bounds.getY(), -7.0f);
    EXPECT_GE (ordinary.log[0].bounds.getY(), -12.0f);
}

TEST (BodyFamilies, BackExtrasCountedByFamilyAndDetail)
{
    // Per family, what one feature leaves in the log at full detail.
    for (int family = 0; family <= 5; ++family)
    {
        const int index = firstRow ([family] (const Creature& c) { return c.family == family; });
        ASSERT_GE (index, 0) << family;
        const auto skin = makeCreatureSkin (beast (index));
        // Indexed by the detail level itself, so the results sit in slots 1 and 2.
        int draws[3] = {};
        for (int detail : { 1, 2 })
        {
            RecordingContext context;
            juce::Graphics g (context);
            auto paint = makeCreaturePaint (g, skin, touchpad, detail);
            switch (family)
            {
                case 0: paintCrestAndSpines (paint); break;
                case 1: paintDorsalFin (paint); break;
                case 2: paintFeatherRow (paint); break;
                case 3: paintFurTufts (paint); break;
                case 4: paintBackSpikes (paint); break;
                default: break; // family 5 grows nothing
            }
            draws[detail] = context.drawCount();
            EXPECT_TRUE (context.balanced());
        }
        if (family == 5)
        {
            EXPECT_EQ (draws[2], 0);
            continue;
        }
        // Low detail runs the same loops at half density with fewer passes per feature.
        EXPECT_GT (draws[1], 3) << family;
        EXPECT_LT (draws[1], draws[2]) << family;
    }
}

TEST (BodyFamilies, ScreenSkipsAndShortBodies)
{
    // Reaches 20 units past the shell because the screen area loses 12 on each side. What remains,
    // from -8 to 1328 across and -8 to 998 down, still covers the whole shell.
    const juce::Rectangle<float> everywhere (-20, -20, 1360, 1030);
    // One family 4 skin serves all the painters here, since each can be called directly whatever
    // the skin's family.
    const auto spikes = makeCreatureSkin (beast (firstRow ([] (const Creature& c) { return c.family == 4; })));
    {
        RecordingContext context;
        juce::Graphics g (context);
        auto paint = makeCreaturePaint (g, spikes, everywhere, 2);
        paintBackSpikes (paint);
        paintFurTufts (paint);
        paintFeatherRow (paint);
        EXPECT_EQ (context.drawCount(), 0);
    }
    {
        // With every anchor on the screen the crest and the fin membrane stay, spines and rays go.
        RecordingContext context;
        juce::Graphics g (context);
        auto paint = makeCreaturePaint (g, spikes, everywhere, 2);
        paintCrestAndSpines (paint);
        EXPECT_EQ (context.drawCount(), 2); // membrane fill and its stroke
        RecordingContext fin;
        juce::Graphics gf (fin);
        auto finPaint = makeCreaturePaint (gf, spikes, everywhere, 2);
        paintDorsalFin (finPaint);
        EXPECT_EQ (fin.drawCount(), 3); // fin fill, edge twice
    }
    {
        // Five points or fewer: no dorsal fin at all.
        const auto body = straightBody (5, 30);
        RecordingContext context;
        juce::Graphics g (context);
        auto paint = makeCreaturePaint (g, spikes, touchpad, 2);
        paintOnBody (paint, body);
        paintDorsalFin (paint);
        EXPECT_EQ (context.drawCount(), 0);
    }
    {
        // The back-spike counter advances for skipped spikes too: the heights of the others do not shift.
        auto heights = [&] (juce::Rectangle<float> pad)
        {
            RecordingContext context;
            juce::Graphics g (context);
            auto paint = makeCreaturePaint (g, spikes, pad, 1);
            paintBackSpikes (paint);
            // The bounds of each spike's shadow fill stand in for its place and height, so two
            // paints can be compared spike by spike.
            std::vector<juce::Rectangle<float>> shadows;
            for (const auto& e : context.log)
                if (e.fill.isColour() && e.fill.colour == juce::Colours::black.withAlpha ((juce::uint8) 0x4C))
                    shadows.push_back (e.bounds);
            return shadows;
        };
        // The empty pad leaves no screen area, so every spike is drawn; the touchpad hides some of
        // the same spikes.
        const auto all = heights ({ 0, 0, 0, 0 }), some = heights (touchpad);
        // Without at least one hidden spike the next check would hold even if the counter stood
        // still.
        ASSERT_GT (all.size(), some.size());
        // The bounds must match exactly. If skipped spikes did not advance the counter, later ones
        // would take other heights and their rectangles would not be found.
        for (const auto& b : some)
            EXPECT_NE (std::find (all.begin(), all.end(), b), all.end());
    }
}

TEST (CreatureOutline, OutlineAndRimLines)
{
    const auto skin = makeCreatureSkin (beast (12));
    for (int detail : { 1, 2 })
    {
        RecordingContext context;
        juce::Graphics g (context);
        auto paint = makeCreaturePaint (g, skin, touchpad, detail);
        // The outline takes every point at full detail and every second one at low detail, yet the
        // number of draws stays at four.
        paintOutlineAndRims (paint, bodyOutline (*paint.ribbon, detail >= 2 ? 1 : 2));
        EXPECT_EQ (context.drawCount(), 4);
        EXPECT_EQ (context.fillsInColour (paint.outlineInk.withAlpha ((juce::uint8) 0xE6)), 1);
        EXPECT_EQ (context.fillsInColour (skin.glow[1].withAlpha ((juce::uint8) 0x33)), 1);
        EXPECT_EQ (context.fillsInColour (skin.glow[1].withAlpha ((juce::uint8) 0x99)), 1);
        // The brightest rim line is fainter at full detail, alpha 31 against 46.
        EXPECT_EQ (context.fillsInColour (skin.glow[2].withAlpha ((juce::uint8) (detail >= 2 ? 31 : 46))), 1);
    }
}

TEST (CreaturePainter, WholeShellRestoresTheContext)
{
    for (int index = 0; index < creatureCount; ++index)
        for (int detail : { 0, 1, 2, 3 })
        {
            RecordingContext context;
            juce::Graphics g (context);
            // Odd rows are painted mirrored, so both directions are covered without doubling the
            // run. Details 0 and 3 lie outside the two real levels and must be brought into range.
            paintCreature (g, makeCreatureSkin (beast (index, index % 2 == 1, 5)), touchpad, detail);
            ASSERT_TRUE (context.balanced()) << index << " detail " << detail;
            ASSERT_TRUE (context.currentTransform().isIdentity()) << index;
            // The head frame is set for the pattern painter inside a saved state.
            ASSERT_GE (context.count (RecordingContext::Kind::transform), 1) << index;
            ASSERT_GE (context.count (RecordingContext::Kind::save), 1) << index;
            ASSERT_GT (context.drawCount(), 24) << index;
        }

    // Detail 0 and below is low detail, 2 and above full.
    auto draws = [] (int detail)
    {
        RecordingContext context;
        juce::Graphics g (context);
        paintCreature (g, makeCreatureSkin (beast (7)), touchpad, detail);
        return context.drawCount();
    };
    EXPECT_EQ (draws (-1), draws (1));
    EXPECT_EQ (draws (5), draws (2));
    EXPECT_GT (draws (2), draws (1));

    // A narrow touchpad leaves no screen area.
    RecordingContext context;
    juce::Graphics g (context);
    const auto skin = makeCreatureSkin (beast (7));
    // Taking 12 from both sides of a width of 20 would give -4, so the area is held at zero width.
    EXPECT_EQ (makeCreaturePaint (g, skin, { 10, 10, 20, 20 }, 2).screenArea.getWidth(), 0.0f);
    // 392 + 12 = 404 and 80 + 12 = 92; the size loses 24 each way, 536 to 512 and 296 to 272.
    EXPECT_EQ (makeCreaturePaint (g, skin, touchpad, 2).screenArea, juce::Rectangle<float> (404, 92, 512, 272));
}

TEST (CreaturePainter, HeadAndLegendaryDispatchRestoreTheContext)
{
    const auto legend = makeCreatureSkin (beast (95));
    const auto ordinary = makeCreatureSkin (beast (3));
    // Fifteen points are far fewer than the 300 or more of a real ribbon, so the legendary painter
    // has to keep its indices inside a short body.
    const auto shortBody = straightBody (15, 30);
    for (const auto* skin : { &legend, &ordinary })
        for (const auto* body : { bodyRibbon (*skin), &shortBody })
            for (int pattern = 0; pattern <= 12; ++pattern)
            {
                RecordingContext context;
                juce::Graphics g (context);
                // The pattern painters draw in head units, so the frame that paintCreature would
                // set has to be added by hand.
                g.addTransform (headFrame (*body));
                paintCreaturePattern (pattern, g, *skin, 2);
                // Undoes the head frame with its inverse instead of a saved state, because the
                // legendary painter takes the ribbon in shell coordinates. The inverse exists
                // because the neck width is never zero here: a neck of 30 gives a scale of 0.75.
                g.addTransform (headFrame (*body).inverted());
                paintLegendary (g, *skin, *body, 2);
                EXPECT_TRUE (context.balanced());
                EXPECT_GT (context.drawCount(), 0);
            }
    // The painters are called through this table, so an empty entry would be a call through a null
    // pointer.
    for (const auto painter : creaturePatternPainters)
        EXPECT_NE (painter, nullptr);
}
