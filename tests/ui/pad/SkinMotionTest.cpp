/*
 * Steps the pad's particle motion in small fixed time steps and checks particle state, reported
 * repaint areas and drawn pixels. A tick takes the look and a gate flag, moves or refills the
 * particles and adds areas to a list; paint then draws the current state. Many tests use startedIn
 * to force a mode under a matching key, so that the tick does not restart it; others let a reset
 * choose the mode from the finish and the global activeSkinSeed. Random numbers come from a seeded
 * generator, which makes whole runs repeatable. Repaint tests compare half-size pictures from
 * before and after a tick with the areas that tick reported.
 */
#include <gtest/gtest.h>

#include "skins/model/SkinColours.h"
#include "ui/pad/PadGeometry.h"
#include "ui/pad/QSPad.h"
#include "ui/pad/motion/SkinMotion.h"

#include <cstring>

namespace
{
constexpr float frame = 1.0f / 60.0f;

/** Keeps activeSkinSeed as it was. */
struct SeedGuard
{
    // The seed is copied when the guard is created, so the guard has to stand before the first
    // change. Its destructor also runs when a failed ASSERT leaves the test early.
    std::int32_t saved = activeSkinSeed;
    ~SeedGuard() { activeSkinSeed = saved; }
};

// Has to give the same key as the motion computes for itself, otherwise the first tick would take
// the look for a new skin and reset a forced motion. The sum is unsigned so that a large seed
// wraps with defined behaviour; finish 1 with seed 0 gives 7919.
std::int32_t keyOf (const LookRecord& look)
{
    return (std::int32_t) ((std::uint32_t) look.finish * 7919u + (std::uint32_t) activeSkinSeed);
}

/** A motion already started for the look, forced into a mode. */
SkinMotion startedIn (int mode, const LookRecord& look)
{
    SkinMotion m;
    // The flag and the key belong together: with both set, the tick sees a motion that is already
    // running for this skin and leaves the mode, colours and anchors below as they are. The
    // particle list is still empty and fills on the first tick.
    m.started = true;
    m.reseedKey = keyOf (look);
    m.mode = mode;
    m.colours = { 0xff3d7bff, 0xffff4d5e, 0xff3fe0b0, 0xffffd24a };
    m.generator.seed (77 + mode);
    m.anchors = { juce::Point<float> { 200, 600 }, { 660, 700 }, { 1100, 600 } };
    return m;
}

/** What the motion paints over the shell, at half the design size. */
juce::Image halfScalePicture (const SkinMotion& m)
{
    // Half of 1320 x 990, so image pixel (x, y) covers the pad square from (2x, 2y) to (2x + 2, 2y
    // + 2). The image starts transparent, so whatever has alpha was drawn by the motion.
    juce::Image image (juce::Image::ARGB, 660, 495, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (0.5f));
    m.paint (g);
    return image;
}

// Ticks with the gate open until the time is used up. Passing exactly one frame as the duration
// gives one tick, because the second comparison is no longer smaller.
void run (SkinMotion& m, const LookRecord& look, float seconds, juce::RectangleList<int>* lastDirty = nullptr)
{
    for (float t = 0.0f; t < seconds; t += frame)
    {
        juce::RectangleList<int> dirty;
        m.tick (frame, look, true, dirty);
        if (lastDirty != nullptr)
            *lastDirty = dirty;
    }
}

// Compares the raw bytes, so even a last-bit difference in a float counts. Empty lists are settled
// first, because data() may be null for them.
bool sameParticles (const std::vector<MotionParticle>& a, const std::vector<MotionParticle>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp (a.data(), b.data(), a.size() * sizeof (MotionParticle)) == 0);
}
} // namespace

TEST (SkinMotion, GeneratorStream)
{
    MotionRandom r;
    r.seed (4242);
    MotionRandom again;
    again.seed (4242);

    for (int i = 0; i < 1000; ++i)
    {
        const auto f = r.real();
        ASSERT_GE (f, 0.0f);
        ASSERT_LE (f, 0.9999999f);
        ASSERT_EQ (f, again.real());
    }

    // A negative seed (a rolled shell's seed × 31 + finish) works through the 48-bit reduction.
    r.seed ((std::int64_t) -142543 * 31 + 18);
    // 5000 draws over five values give 1000 expected for each. The tolerance of 150 is over five
    // standard deviations (about 28), and the fixed seed makes the outcome the same on each run.
    int counts[5] {};
    for (int i = 0; i < 5000; ++i)
        ++counts[r.below (5)];
    for (auto c : counts)
        EXPECT_NEAR (c, 1000, 150);
}

// Every mode refills to its own target, and its particles keep the mode's character as they move.
TEST (SkinMotion, ModesTargetsAndMotion)
{
    // Pairs a mode with the number of particles it keeps alive. Mode 10 has target 0 because its
    // track particles are not refilled to a count.
    struct Mode
    {
        int mode, target;
    };

    const Mode modes[] = { { 0, 36 }, { 1, 70 }, { 2, 36 }, { 3, 36 }, { 4, 14 }, { 5, 40 }, { 6, 6 }, { 7, 55 }, { 8, 90 }, { 9, 36 }, { 10, 0 } };
    LookRecord look;
    look.finish = 1;

    for (const auto& m : modes)
    {
        SCOPED_TRACE (m.mode);
        auto motion = startedIn (m.mode, look);
        EXPECT_EQ (motion.targetCount(), m.target);

        // Four seconds of frames, long enough for particles to expire and be replaced.
        for (int f = 0; f < 240; ++f)
        {
            juce::RectangleList<int> dirty;
            motion.tick (frame, look, true, dirty);
            if (m.mode == 10)
            {
                for (const auto& p : motion.particles)
                    ASSERT_GE (p.kind, 20) << "only track particles in mode 10";
                continue;
            }

            // Exact on the first frame too: the tick fills an empty list at once and replaces
            // expired particles before it returns.
            ASSERT_EQ ((int) motion.particles.size(), m.target) << "frame " << f;

            for (const auto& p : motion.particles)
            {
                ASSERT_LT (p.age, p.life);
                ASSERT_TRUE (std::isfinite (p.x) && std::isfinite (p.y));

                switch (m.mode)
                {
                    case 1:
                        // This kind has a fixed life and speed; only the horizontal direction
                        // differs between particles.
                        if (p.kind == 1)
                        {
                            ASSERT_FLOAT_EQ (p.life, 0.7f);
                            ASSERT_FLOAT_EQ (std::abs (p.vx), 380.0f);
                            ASSERT_FLOAT_EQ (p.vy, 120.0f);
                        }
                        break;
                    case 2: ASSERT_LT (p.vy, -24.0f) << "embers rise"; break;
                    case 4: ASSERT_TRUE (p.vx == 0.0f || p.vy == 0.0f) << "pulses move along right angles"; break;
                    case 6: ASSERT_TRUE (p.size >= 28.0f && p.size <= 58.0f) << p.size; break;
                    case 7: ASSERT_EQ (p.colour, 0xffffffffu); ASSERT_GT (p.vy, 0.0f) << "snow falls"; break;
                    case 8:
                        if (p.kind == 2)
                        {
                            // For these particles vx and vy are not speeds: vx holds the index of
                            // the anchor and vy the horizontal radius, with the vertical radius at
                            // 0.6 of it. A vy of 100 means an ellipse reaching 100 sideways and 60
                            // up and down, and dividing by the radii turns it into a unit circle.
                            const auto& a = motion.anchors[(size_t) p.vx];
                            const auto dx = (p.x - a.x) / p.vy, dy = (p.y - a.y) / (0.6f * p.vy);
                            ASSERT_NEAR (dx * dx + dy * dy, 1.0f, 1.0e-3f) << "orbiters stay on their ellipse";
                        }
                        break;
                    // The second colour is the fourth one set in startedIn.
                    case 9: ASSERT_TRUE (p.colour == 0xff0c0c0eu || p.colour == 0xffffd24au); break;
                    default: break;
                }
            }
        }
    }
}

TEST (SkinMotion, SameSkinAndFramesGiveTheSameStream)
{
    const SeedGuard guard;
    LookRecord look;
    look.finish = 7;
    activeSkinSeed = 12345;

    // Every third step is 0.05 s instead of 1/60 s, so uneven frame times are covered too. The
    // pattern depends on the frame number alone, so two motions get identical steps.
    const auto sequence = [&] (SkinMotion& m)
    {
        juce::RectangleList<int> dirty;
        for (int f = 0; f < 200; ++f)
            m.tick (f % 3 == 0 ? 0.05f : frame, look, true, dirty);
    };

    SkinMotion a, b;
    sequence (a);
    sequence (b);
    ASSERT_EQ (a.particles.size(), 36u);
    EXPECT_TRUE (sameParticles (a.particles, b.particles));
    EXPECT_EQ (a.anchors, b.anchors);

    // The reset seeds from the skin, so a restart replays the same first particles.
    juce::RectangleList<int> dirty;
    SkinMotion fresh;
    fresh.tick (frame, look, true, dirty);
    a.reset (look, dirty);
    // The fresh motion has been ticked once, so its clock minus one frame is the time it had
    // before that tick. Setting it here makes both motions compute their first frame for the same
    // time.
    a.motionClock = fresh.motionClock - frame;
    a.tick (frame, look, true, dirty);
    EXPECT_TRUE (sameParticles (a.particles, fresh.particles));

    // After a reset the ages are spread, not synchronised.
    int young = 0;
    for (const auto& p : fresh.particles)
        young += p.age < 0.1f ? 1 : 0;
    // Newborn particles would have an age of at most one frame and would all count as young; fewer
    // than six may.
    EXPECT_LT (young, 6);

    activeSkinSeed = 12346;
    SkinMotion other;
    sequence (other);
    EXPECT_FALSE (sameParticles (a.particles, other.particles));
}

TEST (SkinMotion, GateDropsParticlesAndFreezesClocks)
{
    LookRecord look;
    look.finish = 2;
    SkinMotion m;
    run (m, look, 0.5f);
    ASSERT_EQ (m.particles.size(), 36u);
    // Kept to show further down that reopening the gate does not reseed.
    const auto key = m.reseedKey;

    juce::RectangleList<int> dirty;
    // The third argument closes the gate. The particles are dropped at once, and the whole pad is
    // repainted a single time to wipe what they had drawn.
    m.tick (frame, look, false, dirty);
    EXPECT_TRUE (m.particles.empty());
    EXPECT_TRUE (dirty.containsRectangle ({ 0, 0, 1320, 990 })) << "one whole-pad repaint";

    const auto clock = m.motionClock, sweep = m.sweepClock;
    const auto frames = m.frameCounter;

    // Further closed ticks must cost nothing: no areas, no clock movement and no frame count, so
    // the motion later resumes where it stopped.
    for (int i = 0; i < 30; ++i)
    {
        juce::RectangleList<int> later;
        m.tick (frame, look, false, later);
        EXPECT_TRUE (later.isEmpty());
    }

    EXPECT_EQ (m.motionClock, clock);
    EXPECT_EQ (m.sweepClock, sweep);
    EXPECT_EQ (m.frameCounter, frames);

    // Reopening refills in one frame with newborn particles and no restart.
    juce::RectangleList<int> reopened;
    m.tick (frame, look, true, reopened);
    EXPECT_EQ (m.particles.size(), 36u);
    EXPECT_EQ (m.reseedKey, key);
    // Age zero sets a reopened gate apart from a reset, which spreads the ages of its first
    // particles.
    for (const auto& p : m.particles)
        EXPECT_EQ (p.age, 0.0f);
    EXPECT_FALSE (reopened.containsRectangle ({ 0, 0, 1320, 990 }));
}

TEST (SkinMotion, PadGateFollowsItsSwitches)
{
    LookRecord look;
    look.finish = 1;
    QSPad pad (&look);
    pad.setBounds (0, 0, 1320, 990);

    for (int i = 0; i < 3; ++i)
        pad.tick (frame);
    EXPECT_EQ (pad.skinMotion.particles.size(), 36u);

    struct Switch
    {
        const char* name;
        std::function<void (bool)> set;
    };

    // The lambdas take "off" and translate it to the sense of their flag: two flags close the gate
    // when false, the other two when true.
    const Switch switches[] = {
        { "skin motion off", [&] (bool off) { pad.skinMotionEnabled = ! off; } },
        { "animations off", [&] (bool off) { look.animate = ! off; } },
        { "settings overlay", [&] (bool off) { pad.coveredByOverlay = off; } },
        { "still picture", [&] (bool off) { pad.stillPicture = off; } },
    };

    // A switch is put back before the next is tried, so exactly one closes the gate at a time. A
    // single tick has to be enough in both directions.
    for (const auto& s : switches)
    {
        s.set (true);
        pad.tick (frame);
        EXPECT_TRUE (pad.skinMotion.particles.empty()) << s.name;
        s.set (false);
        pad.tick (frame);
        EXPECT_EQ (pad.skinMotion.particles.size(), 36u) << s.name;
    }
}

// The pad repaints its drifting particles on every second frame, over the places of both frames, so that what is
// drawn then matches painting every frame; the sweep repaints at every frame.
TEST (SkinMotion, PadRepaintsParticlesEverySecondFrameAndTheSweepEveryFrame)
{
    // Records what the pad asks to repaint: JUCE passes a component's repaint areas to its cached
    // image. Returning true lets the normal repaint go on as well.
    struct Areas : juce::CachedComponentImage
    {
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { list.add ({ 0, 0, 1320, 990 }); return true; }
        bool invalidate (const juce::Rectangle<int>& r) override { list.add (r); return true; }
        void releaseResources() override {}
        juce::RectangleList<int> list;
    };
    LookRecord look;
    look.finish = 1;
    look.animate = false;   // the pad's own light bar and glints stay still: only the motion repaints
    QSPad pad (&look);
    pad.setBounds (0, 0, 1320, 990);
    pad.setVisible (true);
    for (int i = 0; i < 3; ++i)
        pad.tick (frame);
    // Both flags are gate switches, so the gate opens only here and the particles appear with the
    // first tick of the loop below.
    pad.skinMotionEnabled = true;
    look.animate = true;
    // The sweep runs at clock values above zero, so -100 keeps it away for the 40 frames that
    // follow.
    pad.skinMotion.sweepClock = -100.0f;
    // The component takes ownership of the object, which is why there is no delete. Setting the
    // image to null at the end destroys it, and the pointer must not be used after that.
    auto* areas = new Areas();
    pad.setCachedComponentImage (areas);

    // Every place of a shown particle in the odd frames must be inside the next even frame's repaint.
    const auto k0 = speakerStripPath (0, 0).getBounds().expanded (12.0f);
    const auto k1 = speakerStripPath (1, 0).getBounds().expanded (12.0f);
    std::vector<juce::Rectangle<float>> skipped;
    int repaintedFrames = 0;
    for (int f = 0; f < 40; ++f)
    {
        areas->list.clear();
        pad.tick (frame);
        std::vector<juce::Rectangle<float>> places;
        for (const auto& p : pad.skinMotion.particles)
            if (pad.skinMotion.ambientShows (p, k0, k1))
                places.push_back (pad.skinMotion.particleBounds (p));
        // No recorded area means the pad skipped this frame. The places are kept until the next
        // repaint, which has to cover them.
        if (areas->list.isEmpty())
        {
            skipped.insert (skipped.end(), places.begin(), places.end());
            continue;
        }
        ++repaintedFrames;
        // The places are rounded outwards to whole units and cut to the pad, since a component
        // repaints nothing outside its own bounds.
        for (const auto& r : skipped)
            EXPECT_TRUE (areas->list.containsRectangle (r.getSmallestIntegerContainer().getIntersection ({ 0, 0, 1320, 990 })))
                << "a place of the skipped frame is repainted";
        skipped.clear();
    }
    // Half of 40 frames is 20, and two more are allowed for the start.
    EXPECT_LE (repaintedFrames, 22) << "about every second frame";

    // Puts the clock inside a sweep. Ten frames add about 0.17 s, so the sweep is still running
    // when the loop ends.
    pad.skinMotion.sweepClock = 0.2f;
    for (int f = 0; f < 10; ++f)
    {
        areas->list.clear();
        pad.tick (frame);
        EXPECT_FALSE (areas->list.isEmpty()) << "the sweep repaints at every frame";
    }
    pad.setCachedComponentImage (nullptr);
}

// Shown particles repaint where they were and where they are; one that shows nothing (behind the SCREEN, off the
// shell, by a speaker strip) repaints nothing, and every pixel that changes from one frame to the next lies in the
// tick's repaint areas.
TEST (SkinMotion, RepaintsCoverOldAndNewPlacesOfShownParticlesOnly)
{
    LookRecord look;
    look.animate = true;
    const auto k0 = speakerStripPath (0, 0).getBounds().expanded (12.0f);
    const auto k1 = speakerStripPath (1, 0).getBounds().expanded (12.0f);

    int hidden = 0;
    for (int mode : { 0, 1, 4, 6, 8 })
    {
        SCOPED_TRACE (mode);
        auto m = startedIn (mode, look);
        m.sweepClock = -100.0f;  // keep the sweep out of this check
        run (m, look, 0.5f);
        const auto paintAt = [&m] { return halfScalePicture (m); };

        auto picture = paintAt();
        for (int f = 0; f < 30; ++f)
        {
            // Copied before the tick, because the tick moves particles in place and replaces
            // expired ones, and their old places must still be wiped.
            const auto before = m.particles;
            juce::RectangleList<int> dirty;
            m.tick (frame, look, true, dirty);

            // The particle areas are merged into at most 64 grid cells, with room for three more
            // rectangles. A repaint of the whole pad would satisfy the coverage checks below
            // without proving anything, so it is ruled out.
            EXPECT_LE (dirty.getNumRectangles(), 64 + 3);
            EXPECT_FALSE (dirty.containsRectangle ({ 0, 0, 1320, 990 }));

            const auto covered = [&] (juce::Rectangle<float> r)
            {
                // Rounded outwards, so that a partly covered unit at the edge has to be repainted
                // too.
                auto i = r.getSmallestIntegerContainer();
                return dirty.containsRectangle (i);
            };
            for (const auto& p : before)
                if (m.ambientShows (p, k0, k1))
                    ASSERT_TRUE (covered (m.particleBounds (p))) << "old place of a particle at " << p.x << ", " << p.y;
            for (const auto& p : m.particles)
            {
                if (m.ambientShows (p, k0, k1))
                    ASSERT_TRUE (covered (m.particleBounds (p))) << "new place of a particle at " << p.x << ", " << p.y;
                else
                    ++hidden;
            }

            const auto after = paintAt();
            // This checks the pixels themselves, independent of particleBounds: a drawing that
            // reached beyond its declared bounds would be caught here even though the checks above
            // pass.
            for (int y = 0; y < after.getHeight(); ++y)
                for (int x = 0; x < after.getWidth(); ++x)
                    if (after.getPixelAt (x, y) != picture.getPixelAt (x, y))
                        ASSERT_TRUE (dirty.intersectsRectangle (juce::Rectangle<int> (2 * x, 2 * y, 2, 2)))
                            << "frame " << f << ": pixel " << 2 * x << ", " << 2 * y << " changed outside the repaint";
            picture = after;
        }
    }
    // Counted over the five modes together; without a hidden particle the distinction made by
    // ambientShows would not have been tried.
    EXPECT_GT (hidden, 0) << "some particles go where nothing shows";
}

// Particles placed where nothing shows add no repaint area, however they move.
TEST (SkinMotion, HiddenParticlesRepaintNothing)
{
    LookRecord look;
    look.animate = true;
    auto m = startedIn (0, look);
    m.sweepClock = -100.0f;
    const auto k0 = speakerStripPath (0, 0).getBounds().expanded (12.0f);
    const auto k1 = speakerStripPath (1, 0).getBounds().expanded (12.0f);

    // The first place lies on the display, and the strip's centre is computed so that it follows
    // the geometry.
    struct Place { float x, y; const char* where; };
    for (const Place& at : { Place { 660.0f, 230.0f, "behind the SCREEN" }, Place { 30.0f, 960.0f, "off the shell" },
                             Place { k0.getCentreX(), k0.getCentreY(), "on a speaker strip" } })
    {
        SCOPED_TRACE (at.where);
        MotionParticle p;
        // The previous position is set as well, because a tick repaints the old place along with
        // the new one.
        p.x = p.prevX = at.x;
        p.y = p.prevY = at.y;
        // At one unit per second the particle moves 1/60 unit in the tick and stays hidden. The
        // long life keeps it from expiring, as its replacement could appear in a visible place.
        p.vx = 1.0f;
        p.life = 1000.0f;
        p.size = 2.0f;
        p.colour = 0xffffffff;
        ASSERT_FALSE (m.ambientShows (p, k0, k1));
        // The list is filled to the target, so the tick has no reason to add particles elsewhere
        // that would report areas of their own.
        m.particles.assign ((size_t) m.targetCount(), p);
        juce::RectangleList<int> dirty;
        m.tick (frame, look, true, dirty);
        EXPECT_TRUE (dirty.isEmpty()) << dirty.getBounds().toString();
    }
}

TEST (SkinMotion, GridCells)
{
    struct Case
    {
        juce::Rectangle<float> rect;
        std::vector<int> cells;
    };

    // The pad is divided into 8 x 8 cells of 165 x 123.75 units, numbered row by row. The second
    // rectangle crosses x = 165 and y = 123.75 and so touches cells 0, 1, 8 and 9. Rectangles
    // outside the pad go to the nearest edge cell: the one at -50 to cell 0, the one from (1300,
    // 980) to cell 63. In the last case 1000 / 165 gives column 6 and 400 / 123.75 gives row 3.
    const Case cases[] = {
        { { 10, 10, 20, 20 }, { 0 } },
        { { 160, 120, 10, 10 }, { 0, 1, 8, 9 } },
        { { -50, -50, 20, 20 }, { 0 } },
        { { 1300, 980, 500, 500 }, { 63 } },
        { { 1000, 400, 10, 10 }, { 3 * 8 + 6 } },
    };

    for (const auto& c : cases)
    {
        SkinMotion::Grid grid {};
        SkinMotion::addToGrid (grid, c.rect);

        for (int i = 0; i < 64; ++i)
        {
            const auto wanted = std::find (c.cells.begin(), c.cells.end(), i) != c.cells.end();
            EXPECT_EQ (! grid[(size_t) i].isEmpty(), wanted) << "cell " << i << " for " << c.rect.toString();
            if (wanted)
                EXPECT_EQ (grid[(size_t) i], c.rect) << "a rectangle is kept whole, not cut to its cell";
        }
    }

    // Two rectangles in one cell are joined into their common bounds: x runs from 10 to 105 and y
    // from 10 to 65, hence 95 x 55.
    SkinMotion::Grid grid {};
    SkinMotion::addToGrid (grid, { 10, 10, 5, 5 });
    SkinMotion::addToGrid (grid, { 100, 60, 5, 5 });
    EXPECT_EQ (grid[0], juce::Rectangle<float> (10, 10, 95, 55));
}

TEST (SkinMotion, SweepEveryElevenSeconds)
{
    LookRecord look;
    auto m = startedIn (6, look);

    std::vector<float> starts;
    bool wasSweeping = false;

    for (int f = 0; f < 60 * 30; ++f)
    {
        juce::RectangleList<int> dirty;
        // Mode 6 particles do not reach both edges, so only the sweep's full-height column makes
        // the joint bounds run from 0 to 990.
        m.tick (frame, look, true, dirty);
        // The sweep's column runs from the top to the bottom (cut into pieces where particles' squares lie).
        const bool sweeping = dirty.getBounds().getY() == 0 && dirty.getBounds().getBottom() == 990;
        // Only the change from no sweep to sweep is noted, so a sweep lasting many frames gives
        // one start time.
        if (sweeping && ! wasSweeping)
            starts.push_back (m.motionClock);
        wasSweeping = sweeping;
    }

    // Starts at about 4, 15 and 26 seconds fit into the 30 seconds run; a fourth would come at
    // about 37. The tolerance of 0.03 s is just under two frames.
    ASSERT_EQ (starts.size(), 3u);
    EXPECT_NEAR (starts[0], 4.0f, 0.03f);
    EXPECT_NEAR (starts[1] - starts[0], 11.01f, 0.03f);
    EXPECT_NEAR (starts[2] - starts[1], 11.01f, 0.03f);
}

// The sheen repaints a narrow column where it is and where it was: every pixel that changes from one frame to the
// next lies in that tick's repaint areas, through the whole sweep and the frame after it (which wipes the last band).
TEST (SkinMotion, SweepRepaintsWhatChanges)
{
    LookRecord look;
    auto m = startedIn (6, look);
    m.particles.clear();
    // Three frames before zero, so the loop also sees the step from no sweep to the first band.
    m.sweepClock = -0.05f;
    const auto paintAt = [&m] { return halfScalePicture (m); };

    auto before = paintAt();
    int changedFrames = 0;
    // 110 frames take the clock from -0.05 to about 1.78.
    for (int f = 0; f < 110; ++f)
    {
        juce::RectangleList<int> dirty;
        // The tick refills the list by itself, so it is cleared twice: before the tick, so that no
        // old places are reported, and after it, so that the picture shows the sheen alone.
        m.particles.clear();
        m.tick (frame, look, true, dirty);
        m.particles.clear();
        const auto after = paintAt();
        int changed = 0, outside = 0;
        for (int y = 0; y < after.getHeight(); ++y)
            for (int x = 0; x < after.getWidth(); ++x)
                if (after.getPixelAt (x, y) != before.getPixelAt (x, y))
                {
                    ++changed;
                    outside += dirty.intersectsRectangle (juce::Rectangle<int> (2 * x, 2 * y, 2, 2)) ? 0 : 1;
                }
        changedFrames += changed > 0 ? 1 : 0;
        ASSERT_EQ (outside, 0) << "frame " << f << " at sweep clock " << m.sweepClock;
        if (m.sweepClock > 0.1f && m.sweepClock < 1.5f)
        {
            // The column runs from the top to the bottom; the particles' squares never reach either.
            juce::Rectangle<int> column;
            // Particle squares split the column into pieces. Joining those that touch the top or
            // the bottom gives its full height and width while leaving the squares out.
            for (const auto& r : dirty)
                if (r.getY() == 0 || r.getBottom() == 990)
                    column = column.isEmpty() ? r : column.getUnion (r);
            EXPECT_EQ (column.getHeight(), 990);
            EXPECT_LE (column.getWidth(), 170) << "the repaint column is as narrow as the band";
        }
        before = after;
    }
    // Makes sure that a sweep was really drawn; a picture that did not change would pass the other
    // checks.
    EXPECT_GT (changedFrames, 60);
}

TEST (SkinMotion, ResetsOnSkinChangesOnly)
{
    const SeedGuard guard;
    LookRecord look;
    look.finish = 4;
    activeSkinSeed = 99;
    SkinMotion m;
    // The first tick of a new motion resets it and takes the mode and colours from the current
    // look.
    run (m, look, 0.2f);
    EXPECT_EQ (m.mode, skinMotionMode (4, 99));
    EXPECT_EQ (m.colours[0], look.skinColour);
    // The second colour is the accent turned by 0.08 of the colour circle, about 29 degrees.
    EXPECT_EQ (m.colours[1], juce::Colour (look.skinColour).withRotatedHue (0.08f).getARGB());
    const auto oldColours = m.colours;

    // The key is made of finish and seed only, so a new accent colour waits until the next reset.
    look.skinColour = 0xffff0000;
    run (m, look, 0.2f);
    EXPECT_EQ (m.colours, oldColours) << "a colour change alone keeps the motion";

    // A new finish moves the key by 7919. That triggers the reset, which also picks up the red set
    // above.
    look.finish = 5;
    run (m, look, frame);
    EXPECT_EQ (m.colours[0], 0xffff0000u);

    // A rolled shell whose key equals the start value still starts: 18 × 7919 − 142543 = −1.
    look.finish = 18;
    activeSkinSeed = -142543;
    ASSERT_EQ (keyOf (look), -1);
    // The key alone cannot show that this motion is new, so the separate started flag has to force
    // the reset. Without it the mode and colours would keep their initial values.
    SkinMotion collision;
    juce::RectangleList<int> dirty;
    collision.tick (frame, look, true, dirty);
    EXPECT_EQ (collision.mode, skinMotionMode (18, activeSkinSeed));
    EXPECT_NE (collision.colours[0], 0u);
    // On this finish the third colour comes from the seed's own palette and not from the accent.
    EXPECT_EQ (collision.colours[2], skinColours (activeSkinSeed)[2].getARGB());
}

TEST (SkinMotion, ShellPointsAvoidTheScreen)
{
    SkinMotion m;
    m.generator.seed (5);
    const auto& outline = controllerOutline();

    for (int i = 0; i < 500; ++i)
    {
        // The argument is the smallest y a point may have, as checked at the end of the loop.
        const auto p = m.randomShellPoint (70.0f);
        // This one fixed point is exempt; the rules below are checked on the other results.
        if (p == juce::Point<float> (660, 693))
            continue;
        EXPECT_TRUE (outline.contains (p, 1.0f));
        // The points keep 6 units of distance from the SCREEN and do not merely stay outside it.
        EXPECT_FALSE (screenRect.expanded (6.0f).contains (p)) << p.toString();
        EXPECT_GE (p.y, 70.0f);
    }
}

// Drawn particles stay on the shell, off the display and off the grilles.
TEST (SkinMotion, DrawingStaysOnTheShell)
{
    LookRecord look;

    for (int mode : { 0, 2, 3, 4, 5, 6, 7, 8, 9 })
    {
        SCOPED_TRACE (mode);
        auto m = startedIn (mode, look);
        m.sweepClock = -100.0f;
        run (m, look, 2.0f);

        juce::Image image (juce::Image::ARGB, 660, 495, true);
        {
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (0.5f));
            m.paint (g);
        }

        int drawn = 0, offShell = 0, onDisplay = 0;
        // The areas are shrunk before the check, so soft edges at the border do not count. For the
        // display this leaves x from 444 to 876 and y from 132 to 324.
        const auto display = juce::Rectangle<float> (404, 92, 512, 272).reduced (40.0f);
        const auto grille = speakerStripPath (0, 0).getBounds().reduced (4.0f);

        for (int y = 0; y < image.getHeight(); ++y)
        {
            for (int x = 0; x < image.getWidth(); ++x)
            {
                // Almost transparent pixels are ignored, so the faint fringe of a soft shape
                // cannot fail the test.
                if (image.getPixelAt (x, y).getAlpha() < 8)
                    continue;
                // The centre of the 2 x 2 units a pixel covers: pixel (100, 50) stands for point
                // (201, 101).
                const juce::Point<float> p { 2.0f * x + 1.0f, 2.0f * y + 1.0f };
                ++drawn;
                offShell += controllerOutline().contains (p, 4.0f) ? 0 : 1;
                onDisplay += display.contains (p) || grille.contains (p) ? 1 : 0;
            }
        }

        // An empty picture would pass both checks below, so some pixels must have been drawn.
        EXPECT_GT (drawn, 30);
        if (mode != 8)  // the orbit arcs around the dark centres are not held to the shell
            EXPECT_EQ (offShell, 0);
        EXPECT_EQ (onDisplay, 0);
    }
}

// Each particle paints inside its own repaint square: the window repaints only those squares, and the layer cuts
// every particle to its square (a few units wider) before drawing, so a drawing that outgrew it would leave
// trails and lose its edges. Checked one particle at a time against the same frame without it.
TEST (SkinMotion, EachParticleDrawsInsideItsSquare)
{
    LookRecord look;

    for (int mode = 0; mode <= 9; ++mode)
    {
        SCOPED_TRACE (mode);
        auto m = startedIn (mode, look);
        m.sweepClock = -100.0f;
        run (m, look, 1.5f);
        // A copy, because the picture function below overwrites the motion's own list.
        const auto all = m.particles;

        // Paints the frame with exactly the particles given. Nothing ticks in between, so two
        // pictures differ only through their particle lists.
        const auto picture = [&m] (const std::vector<MotionParticle>& particles)
        {
            m.particles = particles;
            juce::Image image (juce::Image::ARGB, 660, 495, true);
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (0.5f));
            m.paint (g);
            return image;
        };

        // A particle on the display draws nothing, but keeps the layer (mode 8's orbit arcs) painting.
        MotionParticle hidden = all.front();
        // Both the current and the previous position are moved onto the display, so neither end of
        // the particle's path can show.
        hidden.x = hidden.prevX = 660.0f;
        hidden.y = hidden.prevY = 228.0f;
        const auto without = picture ({ hidden });
        int checked = 0;

        // Takes samples across the list instead of testing everything: 90 particles give a step of
        // 11 and nine samples, while six particles give a step of 1 and are all tested.
        for (size_t i = 0; i < all.size(); i += std::max<size_t> (1, all.size() / 8))
        {
            const auto with = picture ({ hidden, all[i] });
            // The square is halved to image pixels and rounded outwards, with one more pixel
            // allowed for smoothed edges.
            const auto square = (m.particleBounds (all[i]) * 0.5f).getSmallestIntegerContainer().expanded (1);
            int outside = 0, inside = 0;

            for (int y = 0; y < with.getHeight(); ++y)
                for (int x = 0; x < with.getWidth(); ++x)
                    if (with.getPixelAt (x, y) != without.getPixelAt (x, y))
                        (square.contains (x, y) ? inside : outside) += 1;

            EXPECT_EQ (outside, 0) << "particle " << i << " at " << all[i].x << ", " << all[i].y;
            // A sampled particle in a hidden place changes no pixel and proves nothing, so only
            // those that drew are counted, and at least one per mode is required.
            checked += inside > 0 ? 1 : 0;
        }

        EXPECT_GT (checked, 0);
    }
}

namespace
{
// Steps through candidate seeds until finish 18 yields mode 10, skipping as many hits as asked: 0
// returns the first match and 3 the fourth. The mode is tested first in the condition, so skip
// goes down on hits alone. The search has no other way to end than a match.
SkinSeed beastSeed (int skip)
{
    for (std::uint32_t bits = 0xc0000000u + 17u;; bits += 7919u)
        if (skinMotionMode (18, (SkinSeed) bits) == 10 && skip-- == 0)
            return (SkinSeed) bits;
}
} // namespace

TEST (SkinMotionTracks, SetUpAndRunners)
{
    const SeedGuard guard;

    struct Case
    {
        const char* name;
        int finish;
        SkinSeed seed;
        bool outline;
    };

    // The first two rows show that finish 20 uses the outline track whichever kind of seed is set;
    // the others take a track from the seed.
    const Case cases[] = {
        { "signature finish", 20, 12345, true },
        { "signature finish, beast seed", 20, beastSeed (0), true },
        { "beast shell", 18, beastSeed (0), false },
        { "another beast", 18, beastSeed (3), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LookRecord look;
        look.finish = c.finish;
        activeSkinSeed = c.seed;

        SkinMotion m;
        juce::RectangleList<int> dirty;
        m.reset (look, dirty);
        ASSERT_EQ (m.mode, 10);
        EXPECT_EQ (m.outlineTrack, c.outline);
        ASSERT_NE (m.track.ribbon, nullptr);
        const auto n = (float) m.trackPointCount();
        ASSERT_GT (n, 10.0f);

        // A reset places two runners. Their x is a position along the track, counted in points,
        // not a pad coordinate: with n = 100 they start at 30 and 68.
        ASSERT_EQ (m.particles.size(), 2u);
        EXPECT_FLOAT_EQ (m.particles[0].x, 0.3f * n);
        EXPECT_FLOAT_EQ (m.particles[1].x, 0.68f * n);
        for (const auto& r : m.particles)
        {
            EXPECT_EQ (r.kind, 20);
            // The tail is r.size points behind the head, so the head has to reach n + size + 10.
            // With n = 100, size 20, a start at 30 and 50 points a second, that takes (130 - 30) /
            // 50 = 2 seconds.
            EXPECT_NEAR (r.life, (n + r.size + 10.0f - r.x) / r.vx, 1.0e-4f) << "lives until its tail is 10 points past the end";
        }

        // The track scale follows the new track and does not grow from reset to reset.
        const auto scale = m.trackScale;
        // The scale is the track's own relative to the outline track, held between 0.6 and 1.6;
        // twice the outline's scale gives 1.6. The lower bound of 0.1 keeps the divisor away from
        // zero.
        EXPECT_FLOAT_EQ (scale, juce::jlimit (0.6f, 1.6f, m.track.scale / std::max (outlineMotionTrack().scale, 0.1f)));
        m.reset (look, dirty);
        m.reset (look, dirty);
        EXPECT_EQ (m.trackScale, scale);

        // Run: the caps hold, new runners start 30 points before the track, and a head crossing bursts from the mouth.
        int maxRunners = 0, maxBursts = 0, maxOthers = 0;
        bool newRunner = false, burst = false;

        // Forty seconds let runners leave the track and new ones follow.
        for (int f = 0; f < 60 * 40; ++f)
        {
            juce::RectangleList<int> frameDirty;
            m.tick (frame, look, true, frameDirty);
            int runners = 0, bursts = 0, others = 0;

            for (size_t i = 0; i < m.particles.size(); ++i)
            {
                const auto& p = m.particles[i];
                (p.kind == 20 ? runners : p.kind == 22 ? bursts : others) += 1;
                ASSERT_TRUE (std::isfinite (p.x) && std::isfinite (p.y));
                // A new runner is first seen after it has moved for one frame: at 60 points a
                // second it stands at -29, not at -30. The factor 1.01 allows for rounding in the
                // age.
                if (p.kind == 20 && p.age <= frame * 1.01f)
                    newRunner |= std::abs (p.x - (-30.0f + p.vx * frame)) < 1.0e-3f;
                // A burst particle of age zero has not moved yet, so its place can be compared
                // exactly with the anchor.
                if (p.kind == 22 && p.age == 0.0f)
                    burst |= p.x == m.track.anchorB.x && p.y == m.track.anchorB.y;
            }

            maxRunners = std::max (maxRunners, runners);
            maxBursts = std::max (maxBursts, bursts);
            maxOthers = std::max (maxOthers, others);
        }

        EXPECT_TRUE (newRunner);
        EXPECT_GT (maxOthers, 0) << "runners shed particles";
        EXPECT_GT (maxBursts, 0) << "bursts at the head";
        EXPECT_TRUE (burst) << "burst particles start at the mouth";
        // The caps are checked on creature tracks only.
        if (! c.outline)
        {
            EXPECT_LE (maxRunners, 2);
            EXPECT_LE (maxOthers, 40);
            EXPECT_LE (maxBursts, 31);
        }
    }
}

TEST (SkinMotionTracks, SameStreamAndStyleColours)
{
    const SeedGuard guard;
    LookRecord look;
    look.finish = 18;
    activeSkinSeed = beastSeed (1);

    SkinMotion a, b;
    run (a, look, 12.0f);
    run (b, look, 12.0f);
    EXPECT_TRUE (sameParticles (a.particles, b.particles));
    EXPECT_FALSE (a.outlineTrack);

    // Style 7 colours by body position: cyan where point index ÷ 3 is odd, magenta where even.
    a.track.style = 7;
    // The loop below uses point indices up to 8, so the track has to be longer than that.
    const auto n = a.trackPointCount();
    ASSERT_GT (n, 8);
    // Integer division gives 1 for points 3 and 4, which is odd and cyan, and 2 for points 6 and
    // 8, which is even and magenta. The colour changes every three points.
    for (int i : { 3, 4, 6, 8 })
    {
        a.particles.clear();
        a.emitCreatureParticle (i);
        ASSERT_EQ (a.particles.size(), 1u);
        EXPECT_EQ (a.particles[0].colour, (i / 3) % 2 == 1 ? 0xff39f0ffu : 0xffff3ad8u) << i;
    }

    EXPECT_EQ (SkinMotion::breathStyleFor (0, 3), 0);
    EXPECT_EQ (SkinMotion::breathStyleFor (2, 0), 2);
    EXPECT_EQ (SkinMotion::breathStyleFor (6, 0), 3);
    EXPECT_EQ (SkinMotion::breathStyleFor (1, 9), 3);
}

TEST (SkinMotionTracks, RunnerRepaintsFollowTheBody)
{
    const SeedGuard guard;
    LookRecord look;
    look.finish = 20;
    SkinMotion m;
    run (m, look, 1.0f);

    for (const auto& p : m.particles)
    {
        // Only runners with the head on the track are checked, because the position is used as an
        // index into the ribbon's points. Heads close to the start are left out too.
        if (p.kind != 20 || p.x < 5.0f || p.x >= (float) m.trackPointCount())
            continue;
        const auto b = m.particleBounds (p);
        EXPECT_TRUE (b.contains (m.track.ribbon->points[(size_t) p.x])) << "the head point";
        // The tail position is held at the first point while part of the body has not yet entered
        // the track.
        EXPECT_TRUE (b.contains (m.track.ribbon->points[(size_t) std::max (0.0f, p.x - p.size)])) << "the tail point";
    }
}

// The runners are drawn: flames on the outline track, sprites and eye glows on a creature track.
TEST (SkinMotionTracks, TracksDraw)
{
    const SeedGuard guard;

    for (int finish : { 20, 18 })
    {
        SCOPED_TRACE (finish);
        LookRecord look;
        look.finish = finish;
        activeSkinSeed = finish == 18 ? beastSeed (2) : 0;
        SkinMotion m;
        run (m, look, 3.0f);
        // Set after the run, so that the sheen adds no pixels to the count below.
        m.sweepClock = -100.0f;

        if (finish == 18)
        {
            for (int s : { SkinMotion::glowA, SkinMotion::glowB, SkinMotion::glowC, SkinMotion::darkGlow, SkinMotion::drop })
                EXPECT_TRUE (m.sprites[(size_t) s].isValid()) << s;
            EXPECT_EQ (m.sprites[SkinMotion::glowA].getWidth(), 64);

            // Style sprites exist exactly for the styles that draw with them.
            for (int style = 0; style < 8; ++style)
            {
                // The styles are tried in turn on the same motion, so a rebuild must also drop
                // sprites of the style before: style 2 follows 1 and has to end up without either
                // sprite.
                m.track.style = style;
                m.buildCreatureSprites();
                const auto wanted = style == 1 || style == 3 || style == 4 || style == 5 || style == 6;
                EXPECT_EQ (m.sprites[SkinMotion::style1].isValid(), wanted) << style;
                EXPECT_EQ (m.sprites[SkinMotion::style2].isValid(), style == 1 || style == 3) << style;
            }
            // Restores the style that belongs to the seed and rebuilds its sprites, so the picture
            // below shows the track as it really is.
            m.track.style = creatureMotionTrack ((std::uint32_t) activeSkinSeed).style;
            m.buildCreatureSprites();
        }

        juce::Image image (juce::Image::ARGB, 660, 495, true);
        {
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (0.5f));
            m.paint (g);
        }

        int drawn = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                drawn += image.getPixelAt (x, y).getAlpha() > 8 ? 1 : 0;
        // The outline track has to cover far more pixels than a creature track.
        EXPECT_GT (drawn, finish == 20 ? 200 : 20);
    }

    // A glow sprite fades from its centre to nothing at its rim.
    const auto glow = SkinMotion::makeGlowSprite (juce::Colours::orange, 2.0f, 1.0f);
    // The centre is at (32, 32). The corner is about 45 pixels away, beyond the rim at 32, and
    // (32, 2) is 30 pixels away, where the glow has almost gone.
    EXPECT_GT (glow.getPixelAt (32, 32).getAlpha(), 240);
    EXPECT_EQ (glow.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_LT (glow.getPixelAt (32, 2).getAlpha(), 10);
}
