/*
 * Drives a RollReveal by hand with fixed time steps and checks its state, its counts and what it
 * paints. Most tests take a reveal from started(), which has already called begin, then call
 * update with the same card until the phase they want. The phase runs from 1 (charge) through 2
 * (hold), 3 (burst) and 4 (a 0.25 s tail) back to 0, which is idle. Painting is checked through a
 * context that logs draw calls, or through the pixels of a software image. No real clock is read,
 * so a run depends only on the request and the steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "skins/locker/RollReveal.h"
#include "support/LockerSamples.h"
#include "support/RecordingContext.h"

namespace
{
// The card is centred across the panel (355 + 490 / 2 = 600) and has the 4:3 shape of the 392 x
// 294 sample pictures.
const juce::Rectangle<float> panel { 0.0f, 0.0f, 1200.0f, 700.0f };
const juce::Rectangle<float> card { 355.0f, 150.0f, 490.0f, 367.5f };

/** Updates in steps of dt until the reveal is idle; the seconds it took. */
double runToEnd (RollReveal& reveal, float dt, std::vector<int>* phases = nullptr, std::vector<int>* beats = nullptr)
{
    double elapsed = 0.0;
    // The step limit ends the loop if a reveal never becomes idle. At 0.001 s a step it allows 100
    // s, far above the longest show tested.
    for (int i = 0; i < 100000 && ! reveal.isIdle(); ++i)
    {
        reveal.update (dt, card);
        // This adds the dt that was passed in, not the time the reveal counted. For steps above
        // 0.1 s, which update shortens, the sum is longer than the show.
        elapsed += dt;
        // Only changes are stored, and they are read after the update, so the closing 0 is in the
        // list. A phase that began and ended within one step would not be.
        if (phases != nullptr && (phases->empty() || phases->back() != reveal.phase))
            phases->push_back (reveal.phase);
        if (beats != nullptr && reveal.beatEvent != 0)
            beats->push_back (reveal.beatEvent);
        // The event is cleared here by the reader, so one beat is not recorded again after the
        // next step.
        reveal.beatEvent = 0;
    }
    return elapsed;
}

/** Runs the charge and hold through into the burst until every emitter channel is spent. */
void runUntilEmitted (RollReveal& reveal)
{
    // Up to 1000 steps of 0.01 s give the reveal 10 s to get there; an idle reveal ends the loop
    // early.
    for (int i = 0; i < 1000 && ! reveal.isIdle(); ++i)
    {
        reveal.update (0.01f, card);
        if (reveal.phase >= 3 && reveal.burstTime > 0.31f)
            return;
    }
}

// Only the first particleCount entries are live, so the rest of the array is left out of the
// count.
int countKind (const RollReveal& reveal, int kind)
{
    int n = 0;
    for (int i = 0; i < reveal.particleCount; ++i)
        n += reveal.particles[(size_t) i].kind == kind ? 1 : 0;
    return n;
}

// The reveal comes back begun but not yet updated, so a test can read what begin alone has set up.
std::unique_ptr<RollReveal> started (const RevealRequest& request)
{
    auto reveal = std::make_unique<RollReveal>();
    reveal->begin (request, card);
    return reveal;
}
} // namespace

// Row 0 has phases of 1.14 s in all, so with the tail it should end near 1.39 s; row 7 has 3.40 s
// and ends near 3.65 s.
TEST (RollReveal, EveryPresetPlaysItsPhasesForItsLength)
{
    for (int row = 0; row < 12; ++row)
    {
        SCOPED_TRACE (row);
        const auto preset = revealPreset (row, false);
        auto reveal = started (lockersample::request (row));
        std::vector<int> phases;
        const double length = runToEnd (*reveal, 0.001f, &phases);
        const double expected = preset.chargeTime + preset.holdTime + preset.burstTime + 0.25;
        EXPECT_GE (length, expected - 0.0005);
        // The upper margin is four steps of 0.001 s, one for each timed phase that may end up to a
        // step late. The lower margin only absorbs rounding in the sums.
        EXPECT_LE (length, expected + 0.004);
        EXPECT_EQ (phases, (std::vector<int> { 1, 2, 3, 4, 0 }));
        EXPECT_EQ (reveal->particleCount, 0);
    }
    EXPECT_NEAR (revealPreset (0, false).chargeTime + revealPreset (0, false).holdTime + revealPreset (0, false).burstTime, 1.14f, 1e-5f);
    EXPECT_NEAR (revealPreset (7, false).chargeTime + revealPreset (7, false).holdTime + revealPreset (7, false).burstTime, 3.40f, 1e-5f);
}

// The counts are read straight after begin. They show that intensity scales particles but not
// rings, and that a reduced reveal has one ring, no ring sparks and an empty third emitter.
TEST (RollReveal, ReducedAndIntensityScaleTheCounts)
{
    struct Case
    {
        int row;
        bool reduced;
        float intensity;
        int pictureParticles, ringSparks, main, second, third, rings;
    };
    // Intensity is limited at both ends. Row 11 gives 36 picture particles at 0.05, which counts
    // as 0.1, and 360 at 1.7, exactly ten times as many, so 1.7 counts as 1.
    const Case cases[] = {
        { 3, true, 1.0f, 80, 0, 40, 16, 0, 1 },   // reduced EPIC
        { 11, false, 0.05f, 36, 15, 20, 9, 6, 4 }, // intensity clamped to 0.1
        { 11, false, 1.7f, 360, 150, 200, 90, 60, 4 },
        { 0, true, 1.0f, 32, 0, 12, 0, 0, 1 },
        { 7, true, 0.1f, 14, 0, 8, 5, 0, 1 },      // round (144 x 0.1) = 14, round (84 x 0.1) = 8, round (52 x 0.1) = 5
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.row) + (c.reduced ? " reduced " : " full ") + juce::String (c.intensity));
        auto reveal = started (lockersample::request (c.row, 0, -1, c.reduced, c.intensity));
        // The total is the picture particles plus the ring sparks: the emitters already know their
        // initial counts but have not added a particle yet.
        EXPECT_EQ (reveal->particleCount, c.pictureParticles + c.ringSparks);
        EXPECT_EQ (countKind (*reveal, 0), c.pictureParticles);
        EXPECT_EQ (countKind (*reveal, 1), c.ringSparks);
        EXPECT_EQ (reveal->emitters[0].initial, c.main);
        EXPECT_EQ (reveal->emitters[1].initial, c.second);
        EXPECT_EQ (reveal->emitters[2].initial, c.third);
        EXPECT_EQ (reveal->ringCount, c.rings);
    }

    const auto epic = revealPreset (3, true);
    EXPECT_FLOAT_EQ (epic.chargeTime, 0.3f);
    EXPECT_FLOAT_EQ (epic.holdTime, 0.08f);
    EXPECT_FLOAT_EQ (epic.burstTime, 0.9f);
    // Dim and shake are compared with exactly 0, because a reduced reveal has them off, not merely
    // weaker.
    EXPECT_EQ (epic.dim, 0.0f);
    EXPECT_EQ (epic.shake, 0.0f);
    EXPECT_FLOAT_EQ (revealPreset (-4, false).burstTime, revealPreset (0, false).burstTime) << "rows are clamped";
    EXPECT_FLOAT_EQ (revealPreset (40, false).burstTime, revealPreset (11, false).burstTime);
}

TEST (RollReveal, SkipDuringTheChargeBurstsFromWhereItWas)
{
    // Row 11 charges for 0.55 s; the level is p^2.4, so 0.4 comes at p = 0.4^(1/2.4).
    auto reveal = started (lockersample::request (11));
    const float at = 0.55f * std::pow (0.4f, 1.0f / 2.4f);
    // The time is about 0.683 x 0.55 = 0.375 s. It is split into five steps of about 0.075 s
    // because update counts at most 0.1 s per call; one long step would stop far short of level
    // 0.4.
    for (int i = 0; i < 5; ++i)
        reveal->update (at / 5.0f, card);
    ASSERT_EQ (reveal->phase, 1);
    ASSERT_NEAR (reveal->chargeLevel, 0.4f, 1e-4f);
    EXPECT_NEAR (reveal->pictureScale(), 0.648f, 1e-4f);

    // A burst during the charge goes straight to phase 3 without the hold. It keeps the level and
    // the picture scale of that moment, so the flash is 0.4 strong and the picture carries on from
    // 0.648 instead of jumping.
    reveal->burst();
    EXPECT_EQ (reveal->phase, 3);
    EXPECT_EQ (reveal->beatEvent, 4);
    EXPECT_NEAR (reveal->burstFlash, 0.4f, 1e-4f);
    EXPECT_NEAR (reveal->burstPictureScale, 0.648f, 1e-4f);

    // The dim behind the picture starts at 0.4 x dim (0.8): a white panel darkens to 1 - 0.32.
    juce::Image image (juce::Image::ARGB, 1200, 700, true, juce::SoftwareImageType());
    {
        // The inner scope destroys the Graphics before the pixel is read. The pixel at (10, 10)
        // lies far outside the card, so it shows the dim alone: 255 x 0.68 = 173.4.
        juce::Graphics g (image);
        g.fillAll (juce::Colours::white);
        reveal->paintBehind (g, panel, card);
    }
    EXPECT_NEAR (image.getPixelAt (10, 10).getRed(), 255.0f * (1.0f - 0.32f), 1.5f);

    reveal->burst();
    EXPECT_EQ (reveal->phase, 3) << "a second skip changes nothing";
    reveal->reset();
    reveal->burst();
    EXPECT_EQ (reveal->phase, 0) << "nothing to skip while idle";
}

TEST (RollReveal, EachChargeBeatReachesTheLockerOnce)
{
    struct Case
    {
        float dt;
        std::vector<int> beats;
    };
    // With 0.1 s steps over a 0.3 s charge, one step crosses 0.5 and 0.75: only the higher beat is left to read.
    const Case cases[] = { { 0.001f, { 1, 2, 3, 4 } }, { 0.1f, { 1, 3, 4 } }, { 0.5f, { 1, 3, 4 } } };
    // The 0.5 s step gives the same beats as 0.1 s because update shortens it to 0.1 s.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.dt);
        auto reveal = started (lockersample::request (0));
        std::vector<int> beats;
        runToEnd (*reveal, c.dt, nullptr, &beats);
        EXPECT_EQ (beats, c.beats);
        // All three low bits are set even where beat 2 was overwritten before it could be read, so
        // a missed beat counts as done and does not come later. The burst's beat 4 has no bit
        // here.
        EXPECT_EQ (reveal->beatMask, 7);
    }
    EXPECT_EQ (revealBeatSound (0, 1), 72);
    EXPECT_EQ (revealBeatSound (2, 3), 32);
    EXPECT_EQ (revealBeatSound (7, 9), 32) << "clamped";
}

// A picture needs at least 32 pixels on both sides and some opaque pixels to be sampled. Otherwise
// the picture particles are spread over an ellipse inside the card.
TEST (RollReveal, PicturesTooSmallOrEmptyFallBackToTheEllipse)
{
    const std::array<juce::Colour, 4> colours { juce::Colour (0xff3d7bff), juce::Colour (0xffff5fa8),
                                                juce::Colour (0xff35d39a), juce::Colour (0xffffd24a) };
    struct Case
    {
        // The name does more than label a failure: the loop below compares it with "32 x 32" and
        // "green" to choose its expectations, so those two must be renamed in both places.
        const char* name;
        juce::Image picture;
        bool sampled;
    };
    juce::Image clear (juce::Image::ARGB, 64, 64, true);
    // The last argument leaves the pixels unset, so the clear that follows has to fill the whole
    // image. Its green is 5, 3 and 2 steps per channel from the colour at index 2 above.
    juce::Image green (juce::Image::ARGB, 200, 200, false);
    green.clear (green.getBounds(), juce::Colour (0xff30d098));
    const Case cases[] = {
        { "none", {}, false },
        { "7 x 7", lockersample::skinPicture (7, 7, colours), false },
        { "31 x 200", lockersample::skinPicture (31, 200, colours), false },
        { "200 x 31", lockersample::skinPicture (200, 31, colours), false },
        { "transparent", clear, false },
        { "32 x 32", lockersample::skinPicture (32, 32, colours), true },
        { "green", green, true },
        { "392 x 294", lockersample::skinPicture (392, 294, colours), true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto reveal = started (lockersample::request (5, 0, -1, false, 1.0f, c.picture));
        // A 32 x 32 picture is read every 4 pixels: 64 grid points, fewer opaque ones, one particle each.
        const int expected = juce::String (c.name) == "32 x 32" ? juce::jmin (64, countKind (*reveal, 0)) : 300;
        // For the 32 x 32 picture, expected is the count itself up to 64, so this line only checks
        // that there are no more than 64. The next one makes sure there are more than 30.
        ASSERT_EQ (countKind (*reveal, 0), expected);
        ASSERT_GT (expected, 30);
        int onEllipse = 0;
        for (int i = 0; i < reveal->particleCount; ++i)
        {
            const auto& p = reveal->particles[(size_t) i];
            if (p.kind != 0)
                continue;
            // r is 1 on an ellipse around the card's centre with half axes 0.46 x 490 = 225.4 and
            // 0.46 x 367.5 = 169.05. Fallback particles lie between 0.55 and 1, with 0.001 allowed
            // for rounding.
            const float r = std::hypot (p.a / (card.getWidth() * 0.46f), p.b / (card.getHeight() * 0.46f));
            onEllipse += (r >= 0.549f && r <= 1.001f) ? 1 : 0;
            EXPECT_LE (std::abs (p.a), card.getWidth() * 0.5f);
            EXPECT_LE (std::abs (p.b), card.getHeight() * 0.5f);
            EXPECT_GE (p.age, 0.55f);
            EXPECT_LE (p.age, 1.0f);
            if (juce::String (c.name) == "green")
                EXPECT_EQ (p.colourSlot, 2) << "the nearest skin colour";
        }
        // Sampled particles can fall inside the ellipse band by chance, so the test asks only that
        // fewer than 90 % do, which is 270 of 300. In the fallback all 300 must.
        if (c.sampled)
            EXPECT_LT (onEllipse, expected * 9 / 10) << "placed where the picture is";
        else
            EXPECT_EQ (onEllipse, 300);
    }
}

TEST (RollReveal, TheSameSkinGivesTheSameShow)
{
    const std::array<juce::Colour, 4> colours { juce::Colour (0xff3d7bff), juce::Colour (0xffff5fa8),
                                                juce::Colour (0xff35d39a), juce::Colour (0xffffd24a) };
    const auto picture = lockersample::skinPicture (392, 294, colours);
    // Each call builds a new RollReveal, so nothing carries over between shows, and returns five
    // floats for each live particle.
    auto snapshot = [&picture] (int style, juce::uint32 firstColour)
    {
        auto request = lockersample::request (6, style, -1, false, 1.0f, picture);
        request.skinColours[0] = juce::Colour (firstColour);
        RollReveal reveal;
        reveal.begin (request, card);
        // Running past the emission puts the emitters' particles into the comparison, not only
        // those that begin placed.
        runUntilEmitted (reveal);
        std::vector<float> values;
        for (int i = 0; i < reveal.particleCount; ++i)
        {
            const auto& p = reveal.particles[(size_t) i];
            values.insert (values.end(), { p.x, p.y, p.size, (float) p.kind, (float) p.colourSlot });
        }
        return values;
    };

    const auto first = snapshot (9, 0xff3d7bff);
    // More than 500 floats means more than 100 particles, so two empty or nearly empty shows
    // cannot pass as equal.
    ASSERT_GT (first.size(), 500u);
    // The floats are compared exactly. A source of chance that does not depend on the request
    // would break this line, while the next two show that a blue channel one step lower or another
    // style is enough to change the show.
    EXPECT_EQ (first, snapshot (9, 0xff3d7bff));
    EXPECT_NE (first, snapshot (9, 0xff3d7bfe)) << "another skin colour, another show";
    EXPECT_NE (first, snapshot (5, 0xff3d7bff)) << "another style, another show";
}

TEST (RollReveal, BubblesRipplesAndOrbitersKeepTheirRules)
{
    struct Case
    {
        const char* name;
        // A creature style of 1 or more takes the place of the effect style and counts from 10:
        // creature 3 is style 13 and creature 7 is style 17. With -1 the effect style applies.
        int row, effectStyle, creatureStyle;
    };
    const Case cases[] = {
        { "style 3 bubbles", 5, 3, -1 }, { "style 13 bubbles", 9, 0, 3 },
        { "style 6 ripples", 5, 6, -1 }, { "style 17 ripples", 10, 0, 7 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto reveal = started (lockersample::request (c.row, c.effectStyle, c.creatureStyle));
        for (int i = 0; i < 200 && reveal->phase < 3; ++i)
            reveal->update (0.01f, card);
        // 40 steps of 0.01 s reach 0.4 s into the burst, past the 0.31 s after which the emitters
        // are spent, so the limits are tested against the full number of particles.
        for (int i = 0; i < 40; ++i)
            reveal->update (0.01f, card);
        const int bubbles = reveal->bubbleCount, ripples = reveal->rippleCount;
        if (juce::String (c.name).contains ("bubbles"))
        {
            EXPECT_EQ (bubbles, 40) << "the 41st bubble becomes a plain glow";
            EXPECT_LE (countKind (*reveal, 4), 40);
        }
        else
        {
            EXPECT_LE (ripples, 6);
            // The lower limit keeps a show without ripples from passing the upper ones.
            EXPECT_GE (ripples, 1);
            EXPECT_LE (countKind (*reveal, 5), 6);
        }
    }
}

TEST (RollReveal, DarkMatterOrbitsTheOtherWayAndCollapses)
{
    // For kind 8 the sign of b is the direction of turning, and negative is against the clock.
    // Effect style 8 is requested for both rows, so only the row differs.
    auto spinOf = [] (int row)
    {
        auto reveal = started (lockersample::request (row, 8));
        runUntilEmitted (*reveal);
        int positive = 0, negative = 0;
        for (int i = 0; i < reveal->particleCount; ++i)
            if (const auto& p = reveal->particles[(size_t) i]; p.kind == 8)
                (p.b > 0.0f ? positive : negative) += 1;
        return std::make_pair (positive, negative);
    };

    // The comparison is strict, so a run without orbiters fails as well: 0 is not greater than 3 x
    // 0.
    const auto dark = spinOf (7), bright = spinOf (5);
    EXPECT_GT (dark.second, 3 * dark.first) << "most DARK MATTER orbiters turn against the clock";
    EXPECT_GT (bright.first, 3 * bright.second);

    // In the last 38 % of their lives the DARK MATTER orbiters fall into the centre.
    auto reveal = started (lockersample::request (7, 8));
    runUntilEmitted (*reveal);
    for (int step = 0; step < 300 && ! reveal->isIdle(); ++step)
    {
        for (int i = 0; i < reveal->particleCount; ++i)
        {
            const auto& p = reveal->particles[(size_t) i];
            // The last 38 % begin at 0.62 of the life, and the extra 0.02 s leaves two steps for
            // the fall to start. With a life of 1 s the check applies from 0.64 s. For these
            // particles vx must not be above 0, which would lead outwards.
            if (p.kind == 8 && p.age > 0.62f * p.life + 0.02f)
                EXPECT_LE (p.vx, 0.0f);
        }
        reveal->update (0.01f, card);
    }
}

TEST (RollReveal, ReducedRevealsNeverStreak)
{
    for (int style = 0; style < 18; ++style)
    {
        SCOPED_TRACE (style);
        // Each style from 0 to 17 needs a request that leads to it. Styles 0 to 9 use row 6 with
        // that effect, style 10 comes from row 11 alone, and the others use row 9 with a creature:
        // style 14 is creature 4.
        const int row = style >= 10 ? (style == 10 ? 11 : 9) : 6;
        const int effect = style < 10 ? style : 0;
        const int creature = style > 10 ? style - 10 : -1;
        auto reveal = started (lockersample::request (row, effect, creature, true));
        EXPECT_EQ (reveal->derivedStyle, style);
        EXPECT_EQ (reveal->boltCount, 0);
        EXPECT_FALSE (reveal->darkArcs);
        for (int i = 0; i < 400 && ! reveal->isIdle(); ++i)
        {
            reveal->update (0.01f, card);
            // The kinds are counted after every step, since a particle could appear and die
            // between two wider checks. ASSERT leaves the test at the first one found.
            for (const int kind : { 2, 4, 5, 10 })
                ASSERT_EQ (countKind (*reveal, kind), 0) << "kind " << kind;
        }
    }

    // A full reveal does get bolts, so the zeros above come from the reduced flag. The division is
    // in whole numbers: 245 / 70 = 3, and 3 + 2 = 5.
    auto full = started (lockersample::request (9, 0, 2));
    EXPECT_EQ (full->derivedStyle, 12);
    EXPECT_EQ (full->boltCount, 5) << "(175 + 70) / 70 + 2";
}

TEST (RollReveal, GlowsAndBatchesDrawAsTheirSizesSay)
{
    auto reveal = started (lockersample::request (5));
    struct Case
    {
        float size;
        int images, squares;
        float imageWidth;
    };
    // Up to size 5 a glow is two batched squares; above that it is one image. The image is 16 wide
    // up to size 11 and 32 wide at 11.5, so both limits are tested from each side.
    const Case cases[] = { { 5.0f, 0, 2, 0.0f }, { 5.1f, 1, 0, 16.0f }, { 11.0f, 1, 0, 16.0f }, { 11.5f, 1, 0, 32.0f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.size);
        testsupport::RecordingContext context;
        juce::Graphics g (context);
        reveal->drawGlow (g, 3, 100.0f, 100.0f, c.size, 0.8f);
        // Squares are only collected until the flush, so without this call the first case would
        // find no fillRect in the log.
        reveal->flushSquares (g);
        EXPECT_EQ (context.count (testsupport::RecordingContext::Kind::drawImage), c.images);
        EXPECT_EQ (context.count (testsupport::RecordingContext::Kind::fillRect), c.squares);
        for (const auto& e : context.log)
            if (e.kind == testsupport::RecordingContext::Kind::drawImage)
            {
                EXPECT_FLOAT_EQ (e.bounds.getWidth(), c.imageWidth);
                EXPECT_FLOAT_EQ (e.bounds.getCentreX(), 100.0f);
            }
    }

    struct Alpha
    {
        float alpha;
        int fills;
        int level;
    };
    // Alpha is rounded to eighths, and level 0 draws nothing: 0.06 x 8 = 0.48 gives 0, while 0.07
    // x 8 = 0.56 gives 1. Values outside 0 to 1 are limited first, so 1.4 gives level 8.
    for (const auto& a : { Alpha { 0.06f, 0, 0 }, Alpha { 0.07f, 1, 1 }, Alpha { 1.4f, 1, 8 }, Alpha { -1.0f, 0, 0 } })
    {
        SCOPED_TRACE (a.alpha);
        testsupport::RecordingContext context;
        juce::Graphics g (context);
        reveal->batchSquare (40, a.alpha, { 10.0f, 10.0f, 4.0f, 4.0f });
        // An empty rectangle must add no fill; the counts above cover only the square before it.
        reveal->batchSquare (2, a.alpha, {});
        reveal->flushSquares (g);
        ASSERT_EQ (context.count (testsupport::RecordingContext::Kind::fillRect), a.fills);
        if (a.fills > 0)
        {
            // The expected alpha takes the same path from float to 8 bits as a colour does, so
            // rounding cannot make the two differ.
            EXPECT_EQ (context.log.back().fill.colour.getAlpha(), juce::Colour().withAlpha ((float) a.level / 8.0f).getAlpha());
            EXPECT_EQ (context.log.back().fill.colour.withAlpha ((juce::uint8) 255), reveal->slots[12]) << "slot clamped to 12";
        }
    }

    // A sprite is a soft disc: opaque at its centre, clear at its corners, whitened only for bright colours.
    const auto sprite = RollReveal::makeGlowSprite (juce::Colour (0xff2050ff), 32, 0.5f);
    EXPECT_GT (sprite.getPixelAt (16, 16).getAlpha(), 200);
    EXPECT_EQ (sprite.getPixelAt (0, 0).getAlpha(), 0);
}

TEST (RollReveal, TheFlashIsGoneAfterAQuarterSecond)
{
    auto reveal = started (lockersample::request (6)); // LEGENDARY: flash 0.9
    while (reveal->phase < 3)
        reveal->update (0.01f, card);

    // The flash is recognised by its rectangle, the panel grown by 24 on each side. Other fills
    // are passed over, and 0 means that no such fill was painted.
    const auto flashFill = [&reveal] () -> float
    {
        testsupport::RecordingContext context { { 0, 0, 1200, 700 } };
        juce::Graphics g (context);
        reveal->paintFront (g, panel, card);
        EXPECT_TRUE (context.balanced());
        for (const auto& e : context.log)
            if (e.kind == testsupport::RecordingContext::Kind::fillRect && e.bounds == panel.expanded (24.0f))
                return e.fill.colour.getFloatAlpha();
        return 0.0f;
    };

    EXPECT_NEAR (flashFill(), 0.9f * std::pow (1.0f - 4.0f * reveal->burstTime, 2.0f), 0.01f);
    // The flash stays above 0.8 only for about the first 0.014 s of the burst. The loop above must
    // therefore use short steps; at 0.01 s into the burst the value is 0.9 x 0.96 x 0.96 = 0.83.
    EXPECT_GT (flashFill(), 0.8f);
    while (reveal->burstTime < 0.25f)
        reveal->update (0.01f, card);
    EXPECT_EQ (flashFill(), 0.0f);
}

TEST (RollReveal, ShakeAndPictureFollowThePhases)
{
    auto reveal = started (lockersample::request (7));
    EXPECT_EQ (reveal->shakeOffset(), juce::Point<int>()) << "no shake while charging";
    EXPECT_FLOAT_EQ (reveal->pictureScale(), 1.0f);
    while (reveal->phase == 1)
        reveal->update (0.005f, card);
    // The picture is gone once the charge ends and stays hidden in the hold, with both scale and
    // alpha at exactly 0.
    EXPECT_EQ (reveal->pictureScale(), 0.0f);
    EXPECT_EQ (reveal->pictureAlpha(), 0.0f);
    while (reveal->phase == 2)
        reveal->update (0.005f, card);

    int largest = 0;
    float widest = 0.0f;
    // The values are read before each update, so the first frame of the burst counts too. Steps of
    // 0.005 s are fine enough to meet the 1.06 peak within the tolerance.
    while (reveal->phase == 3)
    {
        const auto shake = reveal->shakeOffset();
        largest = juce::jmax (largest, std::abs (shake.x), std::abs (shake.y));
        widest = juce::jmax (widest, reveal->pictureScale());
        reveal->update (0.005f, card);
    }
    EXPECT_LE (largest, 6);
    EXPECT_GE (largest, 3);
    EXPECT_NEAR (widest, 1.06f, 0.005f) << "the picture pops past its size";
    EXPECT_FLOAT_EQ (reveal->pictureScale(), 1.0f);
    EXPECT_EQ (reveal->shakeOffset(), juce::Point<int>()) << "still from 0.3 s on";

    // Frames that are too long or nonsense count as 0.1 s or nothing.
    auto other = started (lockersample::request (0));
    other->update (-1.0f, card);
    EXPECT_EQ (other->phaseTime, 0.0f);
    other->update (std::numeric_limits<float>::quiet_NaN(), card);
    EXPECT_EQ (other->phaseTime, 0.0f);
    // One step of 0.1 s stays inside row 0's 0.3 s charge, so phaseTime still shows what was
    // counted and has not started again in another phase.
    other->update (5.0f, card);
    EXPECT_FLOAT_EQ (other->phaseTime, 0.1f);
}

TEST (RollReveal, EveryPhasePaintsWithinThePanelAndRestoresTheContext)
{
    const std::array<juce::Colour, 4> colours { juce::Colour (0xff3d7bff), juce::Colour (0xffff5fa8),
                                                juce::Colour (0xff35d39a), juce::Colour (0xffffd24a) };
    for (int row = 0; row < 12; ++row)
    {
        SCOPED_TRACE (row);
        // The rows also vary the style: row 5 uses effect 5, row 11 wraps round to effect 0, and
        // rows 8 to 10 add creatures 4 to 6.
        auto reveal = started (lockersample::request (row, row % 11, row >= 8 && row <= 10 ? row - 4 : -1, false, 1.0f,
                                                      lockersample::skinPicture (392, 294, colours)));
        int painted = 0;
        while (! reveal->isIdle())
        {
            // Each frame gets its own context, so a save without its restore is caught in the
            // frame that made it.
            testsupport::RecordingContext context { { 0, 0, 1200, 700 } };
            juce::Graphics g (context);
            reveal->paintBehind (g, panel, card);
            reveal->paintFront (g, panel, card);
            EXPECT_TRUE (context.balanced());
            painted += context.drawCount();
            reveal->update (0.02f, card);
        }
        EXPECT_GT (painted, 1000);

        testsupport::RecordingContext idle;
        juce::Graphics g (idle);
        reveal->paintBehind (g, panel, card);
        reveal->paintFront (g, panel, card);
        EXPECT_EQ (idle.drawCount(), 0) << "an idle reveal draws nothing";
    }
}
