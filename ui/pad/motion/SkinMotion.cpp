/*
 * Animates particles over the pad's shell, plus a sheen band that crosses it from time to time.
 * Each tick ages and moves the particles, replaces expired ones and adds their old and new places
 * to the dirty list; paint then draws from the same clocks and particle state. The mode chosen in
 * reset decides how a particle is spawned, stepped, bounded and painted, so those four switches
 * must agree on what fields such as vx, vy and aux hold. Coordinates are design units in a 1320 by
 * 990 space, and reset reseeds the generator.
 */
#include "ui/pad/motion/SkinMotion.h"

#include "engine/dsp/SeededRandom.h"
#include "skins/model/SkinColours.h"
#include "ui/look/DrawingHelpers.h"
#include "ui/pad/PadGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr float designWidth = 1320.0f, designHeight = 990.0f;

// The SCREEN's display area inside the pad (the main view's screen area).
const juce::Rectangle<float> displayArea { 404.0f, 92.0f, 512.0f, 272.0f };

// h is half the side, so the square is centred on (x, y).
juce::Rectangle<float> square (float x, float y, float h)
{
    return { x - h, y - h, 2.0f * h, 2.0f * h };
}

/** The smallest integer rectangle around r, saturated to the int range. */
juce::Rectangle<int> enclosing (juce::Rectangle<float> r)
{
    // Clamping happens in double because both int limits are exact there, while a float would
    // round the upper one up to 2147483648. Converting an out-of-range value straight to int would
    // be undefined behaviour.
    const auto sat = [] (double v)
    {
        return (int) juce::jlimit ((double) std::numeric_limits<int>::min(), (double) std::numeric_limits<int>::max(), v);
    };
    const auto l = sat (std::floor ((double) r.getX())), t = sat (std::floor ((double) r.getY()));
    const auto rt = sat (std::ceil ((double) r.getRight())), b = sat (std::ceil ((double) r.getBottom()));
    return juce::Rectangle<int>::leftTopRightBottom (l, t, rt, b);
}

void addArea (juce::RectangleList<int>& dirty, juce::Rectangle<float> r)
{
    const auto i = enclosing (r);

    if (! i.isEmpty())
        dirty.add (i);
}

// Replaces the alpha already in argb rather than multiplying it.
juce::uint32 withAlpha (juce::uint32 argb, float a)
{
    return juce::Colour (argb).withAlpha (juce::jlimit (0.0f, 1.0f, a)).getARGB();
}

/** Where the sticks' speaker strips are: no ambient particle shows near them. */
juce::Rectangle<float> stripKeepOut (int side)
{
    return speakerStripPath (side, 0).getBounds().expanded (12.0f);
}

const juce::Image& outlineMask()
{
    static const juce::Image mask = []
    {
        juce::Image image (juce::Image::SingleChannel, 330, 247, true);
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.fillPath (controllerOutline(), juce::AffineTransform::scale (0.25f));
        return image;
    }();
    return mask;
}
} // namespace

//==============================================================================
std::uint32_t MotionRandom::next() noexcept
{
    state = Random48::step (state);
    return (std::uint32_t) (state >> 16);
}

// The factor is 2^-32. Converting a value close to 2^32 to float can round it up to 2^32 and give
// exactly 1, so the cap keeps the result below 1.
float MotionRandom::real() noexcept
{
    return std::min ((float) next() * 2.3283064365386963e-10f, 0.9999999f);
}

// Takes the high half of a 64-bit product instead of a modulo, giving 0 to n - 1. With n = 3 and a
// raw value of 0x80000000 the product is 1.5 * 2^32, so the result is 1. A zero or negative n
// gives 0.
int MotionRandom::below (int n) noexcept
{
    return (int) (((std::uint64_t) next() * (std::uint64_t) std::max (n, 0)) >> 32);
}

bool MotionRandom::coin() noexcept
{
    return (next() & (1u << 30)) != 0;
}

//==============================================================================
int SkinMotion::targetCount() const noexcept
{
    switch (mode)
    {
        case 1: return 70;
        case 4: return 14;
        case 5: return 40;
        case 6: return 6;
        case 7: return 55;
        case 8: return 90;
        case 10: return 0;
        default: return 36;
    }
}

// Rejection sampling: draws points between minY and the bottom until one lies inside the outline
// and outside the display area plus an 18-unit margin (404 - 18 = 386, 916 + 18 = 934). After 30
// misses it settles for a fixed point. Each attempt takes two values from the generator, y before
// x, so changing the order or the limit changes every later value for the same seed.
juce::Point<float> SkinMotion::randomShellPoint (float minY)
{
    const auto& outline = controllerOutline();

    for (int attempt = 0; attempt < 30; ++attempt)
    {
        const auto y = minY + (designHeight - minY) * generator.real();
        const auto x = designWidth * generator.real();

        if (outline.contains (x, y, 1.0f) && (x < 386.0f || y < 74.0f || x >= 934.0f || y >= 382.0f))
            return { x, y };
    }

    return { 660.0f, 693.0f };
}

// The order matters: spawnParticle reads the mode, the colours, the generator and, in mode 8, the
// anchors, so all of them are set before the first spawn. The motion and sweep clocks are left
// running.
void SkinMotion::reset (const LookRecord& look, juce::RectangleList<int>& dirty)
{
    particles.clear();
    mode = skinMotionMode (look.finish, activeSkinSeed);

    if (look.finish == 18)
    {
        const auto c = skinColours (activeSkinSeed);
        for (size_t i = 0; i < 4; ++i)
            colours[i] = c[i].getARGB();
    }
    else
    {
        // Four hues spaced 0.08 of a turn apart: the skin colour itself, then 0.08, 0.16 and 0.24
        // further round.
        for (size_t i = 0; i < 4; ++i)
            colours[i] = juce::Colour (look.skinColour).withRotatedHue (0.08f * (float) i).getARGB();
    }

    // The same seed and finish give the same sequence. The product is formed in 64 bits so that a
    // large seed cannot overflow an int.
    generator.seed ((std::int64_t) activeSkinSeed * 31 + look.finish);

    for (auto& a : anchors)
        a = randomShellPoint (140.0f);

    for (int i = 0, n = targetCount(); i < n; ++i)
    {
        spawnParticle();
        // Random starting ages spread the first generation over its lifetimes; starting at zero,
        // the particles would all fade in together.
        particles.back().age = generator.real() * particles.back().life;
    }

    if (mode == 10)
        setUpTrack (look);

    dirty.add ({ 0, 0, (int) designWidth, (int) designHeight });
}

// Appends one particle. The place, phase and palette colour are drawn before the mode's own
// values, and all come from the shared generator, so an added or moved draw shifts everything
// after it. The previous position starts equal to the current one, so no streak is drawn from the
// origin.
void SkinMotion::spawnParticle()
{
    MotionParticle p;
    const auto at = randomShellPoint (70.0f);
    p.x = p.prevX = at.x;
    p.y = p.prevY = at.y;
    p.phase = 6.28f * generator.real();

    auto colour = juce::Colour (colours[(size_t) generator.below (4)]).withMultipliedSaturation (1.2f).brighter (0.35f);
    auto& r = generator;
    float j = 0.0f;
    bool ownSize = false;

    switch (mode)
    {
        case 1:
        {
            const auto shooting = r.real() < 0.03f;
            p.kind = shooting ? 1 : 0;
            p.life = 2.5f + 4.0f * r.real();
            j = 1.2f + 2.2f * r.real();
            colour = r.coin() ? juce::Colour (0xffffffff) : colour.brighter (0.5f);

            if (shooting)
            {
                p.vx = r.coin() ? 380.0f : -380.0f;
                p.vy = 120.0f;
                p.life = 0.7f;
            }
            break;
        }
        case 2:
            p.vy = -(25.0f + 40.0f * r.real());
            p.vx = (r.real() - 0.5f) * 14.0f;
            p.life = 2.0f + 2.5f * r.real();
            j = 1.8f + 2.6f * r.real();
            colour = juce::Colour::fromHSV (0.02f + 0.09f * r.real(), 0.9f, 1.0f, 1.0f);
            break;
        case 3:
            p.vy = -(14.0f + 24.0f * r.real());
            p.life = 3.0f + 4.0f * r.real();
            j = 3.0f + 7.0f * r.real();
            break;
        case 4:
        {
            // Only one of vx and vy is set and the other stays as constructed, so the particle
            // travels along one axis. aux holds the age at which stepParticle makes the next turn.
            const auto horizontal = r.coin();
            const auto sign = r.signedCoin();
            const auto speed = (90.0f + 90.0f * r.real()) * sign;
            (horizontal ? p.vx : p.vy) = speed;
            p.life = 1.2f + 1.4f * r.real();
            colour = colour.brighter (0.6f);
            p.aux = 0.25f + 0.4f * r.real();
            j = 2.2f;
            break;
        }
        case 5:
            p.vy = 18.0f + 26.0f * r.real();
            p.vx = (r.real() - 0.5f) * 20.0f;
            // Here aux is the rate at which phase changes, which paintAmbient uses to turn and
            // flatten the piece.
            p.aux = (r.real() - 0.5f) * 8.0f;
            p.life = 4.0f + 4.0f * r.real();
            j = 3.0f + 3.0f * r.real();
            break;
        case 6:
            p.life = 2.2f + 1.5f * r.real();
            // This size is the radius the ring reaches at the end of its life, used as drawn. j
            // stays 0 in this mode, so the common 1.7 * j below would wipe it out, hence ownSize.
            p.size = 28.0f + 30.0f * r.real();
            ownSize = true;
            break;
        case 7:
            colour = juce::Colour (0xffffffff);
            p.vy = 14.0f + 22.0f * r.real();
            p.life = 5.0f + 5.0f * r.real();
            j = 1.4f + 2.4f * r.real();
            break;
        case 8:
            if (r.real() < 0.4f)
            {
                p.life = 3.0f + 4.0f * r.real();
                j = 1.0f + 1.8f * r.real();
                colour = juce::Colour (r.coin() ? 0xffcfe9ffu : 0xffd9c2ffu);
            }
            else
            {
                // Kind 2 circles an anchor and reuses the velocity fields: vx holds the anchor
                // index, vy the horizontal orbit radius and aux the signed angular speed. They
                // must not be integrated as a velocity.
                p.kind = 2;
                const auto a = r.below (3);
                p.vx = (float) a;
                const auto radius = 24.0f + 90.0f * r.real();
                p.vy = radius;
                p.phase = 6.28f * r.real();
                const auto sigma = r.signedCoin();
                // Dividing by the radius keeps aux times radius between 36 and 92 units per second
                // whatever the orbit, so wide orbits turn more slowly. At radius 80 the factor 40
                // / radius is 0.5.
                p.aux = (0.9f + 1.4f * r.real()) * 40.0f / radius * sigma;
                p.life = 4.0f + 5.0f * r.real();
                j = 1.4f + 1.6f * r.real();
                colour = juce::Colour (r.real() < 0.5f ? 0xffb07affu : 0xff6ff0ffu);
                const auto& anchor = anchors[(size_t) a];
                p.x = p.prevX = anchor.x + radius * std::cos (p.phase);
                p.y = p.prevY = anchor.y + 0.6f * radius * std::sin (p.phase);
            }
            break;
        case 9:
        {
            const auto fleck = r.real() < 0.5f;
            p.kind = fleck ? 0 : 3;
            p.life = 2.5f + 3.5f * r.real();

            if (fleck)
            {
                j = 2.5f + 4.0f * r.real();
                p.vy = 8.0f + 10.0f * r.real();
                colour = juce::Colour (0xff0c0c0e);
            }
            else
            {
                j = 2.0f + 2.0f * r.real();
                p.vy = 0.0f;
                colour = juce::Colour (0xffffd24a);
            }
            break;
        }
        default:
            p.vx = (r.real() - 0.5f) * 16.0f;
            p.vy = (r.real() - 0.5f) * 12.0f - 4.0f;
            p.life = 4.0f + 5.0f * r.real();
            j = 1.6f + 2.6f * r.real();
            break;
    }

    if (! ownSize)
        p.size = 1.7f * j;

    p.colour = colour.getARGB();
    particles.push_back (p);
}

// Adds the mode's own sway or turn, then moves by velocity. Cases that return early have set the
// position themselves. tick has already saved the previous position and advanced the age.
void SkinMotion::stepParticle (MotionParticle& p, float dt)
{
    const auto t = motionClock;

    if (mode == 10 && stepTrackParticle (p, dt))
        return;

    switch (mode)
    {
        case 2: p.vx += std::sin (3.0f * t + p.phase) * 20.0f * dt; break;
        case 3: p.x += std::sin (2.2f * t + p.phase) * 10.0f * dt; break;
        case 4:
            // Swapping the components makes a right-angle turn and keeps the motion on one axis;
            // the coin then decides whether the direction is reversed. aux moves on by 0.25 to
            // 0.65 s from the old turning age.
            if (p.age > p.aux)
            {
                p.aux += 0.25f + 0.4f * generator.real();
                std::swap (p.vx, p.vy);

                if (generator.coin())
                {
                    p.vx = -p.vx;
                    p.vy = -p.vy;
                }
            }
            break;
        case 5:
            p.phase += p.aux * dt;
            p.x += std::sin (1.5f * t + 0.2f * p.phase) * 8.0f * dt;
            break;
        case 7: p.x += std::sin (1.2f * t + p.phase) * 12.0f * dt; break;
        case 8:
            if (p.kind == 2)
            {
                p.phase += p.aux * dt;
                const auto& a = anchors[(size_t) juce::jlimit (0, 2, (int) p.vx)];
                p.x = a.x + p.vy * std::cos (p.phase);
                p.y = a.y + 0.6f * p.vy * std::sin (p.phase);
                // Returns before the velocity step, since vx and vy are an index and a radius
                // here.
                return;
            }
            break;
        default: break;
    }

    p.x += p.vx * dt;
    p.y += p.vy * dt;
}

// Must cover everything paint draws for the particle, because tick repaints only this area and
// paintAmbient clips to it with a small margin. The 3.5 factor leaves room around the soft dot,
// whose radius is 3.2 times the size; a mode 6 ring never grows past its size plus half a stroke.
juce::Rectangle<float> SkinMotion::particleBounds (const MotionParticle& p) const
{
    if (mode == 10 && (p.kind == 20 || ! outlineTrack))
        return trackParticleBounds (p);

    const auto h = mode == 6 ? p.size + 4.0f : p.size * 3.5f + 6.0f;
    auto b = square (p.x, p.y, h);

    // Takes in the tail, which paintAmbient draws back to 0.3 s of travel behind the particle.
    if (mode == 4)
        b = b.getUnion ({ p.x - 0.3f * p.vx - h, p.y - 0.3f * p.vy - h, 2.0f * h + 1.0f, 2.0f * h + 1.0f });

    // The orbit trail reaches back 0.5 radian, so its far end is at most half the radius away. At
    // radius 100 the margin is 50 + 8 units.
    if (p.kind == 2)
        b = b.expanded (0.5f * p.vy + 8.0f);

    if (mode == 4 || p.kind == 1 || p.kind == 2)
        b = b.getUnion (square (p.prevX, p.prevY, h)).expanded (std::abs (p.vx) * 0.12f + 2.0f, std::abs (p.vy) * 0.12f + 2.0f);

    return b;
}

// Merges rect into each cell it touches of an 8 by 8 grid over the design, which bounds the number
// of repaint rectangles however many particles there are. The factors are 8 / 1320 and 8 / 990. A
// rectangle from x = 150 to 180 gives 0.9 and 1.09, so it touches columns 0 and 1, and each keeps
// the whole rectangle rather than its share. Places outside the design fall into the edge cells.
void SkinMotion::addToGrid (Grid& grid, juce::Rectangle<float> rect)
{
    const auto cell = [] (float v, float k) { return (int) juce::jlimit (0.0f, 7.0f, std::trunc (v * k)); };
    const auto c0 = cell (rect.getX(), 0.006060606f), c1 = cell (rect.getRight(), 0.006060606f);
    const auto r0 = cell (rect.getY(), 0.008080808f), r1 = cell (rect.getBottom(), 0.008080808f);

    for (int row = r0; row <= r1; ++row)
    {
        for (int col = c0; col <= c1; ++col)
        {
            auto& c = grid[(size_t) (row * 8 + col)];
            c = c.isEmpty() ? rect : c.getUnion (rect);
        }
    }
}

// Advances the animation by dt seconds and adds what must be repainted to dirty. Old places are
// gathered before anything moves and new ones after removal and refill, so vanished, moved and
// fresh particles are all covered.
void SkinMotion::tick (float dt, const LookRecord& look, bool gateOpen, juce::RectangleList<int>& dirty)
{
    // Gate: stopped motion holds no particles and its clocks stand still.
    if (! gateOpen)
    {
        if (! particles.empty())
        {
            particles.clear();
            dirty.add ({ 0, 0, (int) designWidth, (int) designHeight });
        }
        return;
    }

    // A new finish or seed restarts the motion.
    const auto key = (std::int32_t) ((std::uint32_t) look.finish * 7919u + (std::uint32_t) activeSkinSeed);

    if (! started || key != reseedKey)
    {
        started = true;
        reseedKey = key;
        reset (look, dirty);
    }

    ++frameCounter;
    motionClock += dt;

    // Old places. A particle that shows nothing (behind the SCREEN, off the shell, by a stick) changes no pixel
    // there, so its place is not repainted.
    const auto k0 = stripKeepOut (0), k1 = stripKeepOut (1);
    const auto addShown = [&] (const MotionParticle& p)
    {
        if (mode == 10 || ambientShows (p, k0, k1))
            addToGrid (dirtyGrid, particleBounds (p));
    };
    dirtyGrid.fill ({});
    // This pass has to run before prevX and prevY are overwritten: for streaks, particleBounds
    // reads them to find what was painted last time.
    for (const auto& p : particles)
        addShown (p);

    for (auto& p : particles)
    {
        p.prevX = p.x;
        p.prevY = p.y;
        p.age += dt;
        stepParticle (p, dt);
    }

    if (mode == 10)
        outlineTrack ? stepOutlineTrack (dt, dirty) : stepCreatureTrack (dt, dirty);

    // 7, 8.
    particles.erase (std::remove_if (particles.begin(), particles.end(), [] (const MotionParticle& p) { return p.age >= p.life; }),
                     particles.end());

    while ((int) particles.size() < targetCount())
        spawnParticle();

    // 9, 10. New places, then one repaint per touched cell.
    for (const auto& p : particles)
        addShown (p);

    for (const auto& cell : dirtyGrid)
        if (cell.getWidth() > 0.0f && cell.getHeight() > 0.0f)
            addArea (dirty, cell);

    // The arcs around the anchors turn with the clock, so their boxes repaint on each tick. The
    // largest arc has radii 60 and 36 and fits the 140 by 100 box with its stroke.
    if (mode == 8)
        for (const auto& a : anchors)
            addArea (dirty, { a.x - 70.0f, a.y - 50.0f, 140.0f, 100.0f });

    // The sheen sweep, every 11.01 s.
    sweepClock += dt;

    if (sweepClock > 11.0f)
        sweepClock = -0.01f;

    // The band's gradient runs across x and is not turned with it, so the sheen only shows in the 140-unit
    // column about its centre: that column repaints where it is now and where it was last painted.
    const auto column = [] (float centre) { return juce::Rectangle<float> (centre - 72.0f, 0.0f, 144.0f, designHeight); };

    if (sweepClock >= 0.0f && sweepClock <= 1.6f)
    {
        // The centre runs from -300 to 1620 in 1.6 s, so the band enters and leaves outside the
        // design; at 0.8 s it is at 660, the middle. paintSweep uses the same formula, and the two
        // must stay equal.
        const auto centre = sweepClock / 1.6f * 1920.0f - 300.0f;
        addArea (dirty, sweepPainted ? column (centre).getUnion (column (sweepPaintedAt)) : column (centre));
        sweepPainted = true;
        sweepPaintedAt = centre;
    }
    else if (sweepPainted)
    {
        addArea (dirty, column (sweepPaintedAt));
        sweepPainted = false;
    }
}

//==============================================================================
bool SkinMotion::imageOpaqueAt (float x, float y)
{
    const auto& mask = outlineMask();

    if (! mask.isValid() || ! (x >= 0.0f) || ! (y >= 0.0f))
        return false;

    const auto mx = (int) std::trunc (x / 4.0f), my = (int) std::trunc (y / 4.0f);

    if (mx >= mask.getWidth() || my >= mask.getHeight())
        return false;

    return mask.getPixelAt (mx, my).getAlpha() > 200;
}

void SkinMotion::paint (juce::Graphics& g) const
{
    const auto sweeping = sweepClock >= 0.0f && sweepClock <= 1.6f;

    // Mode 10 goes on even without particles, since its own painting still has to run.
    if (particles.empty() && mode != 10 && ! sweeping)
        return;

    juce::Graphics::ScopedSaveState save (g);
    const auto k0 = stripKeepOut (0), k1 = stripKeepOut (1);
    outlineMask();
    const auto t = motionClock;

    if (mode == 8)
    {
        for (int j = 0; j < 3; ++j)
        {
            const auto a = anchors[(size_t) j];

            if (! g.clipRegionIntersects (enclosing ({ a.x - 70.0f, a.y - 50.0f, 140.0f, 100.0f })))
                continue;

            for (int w = 0; w < 2; ++w)
            {
                // Each anchor gets two arcs turning in opposite directions. Radii run from 34 to
                // 34 + 14 + 12 = 60; larger ones would need larger boxes both here and in tick.
                const auto radius = 34.0f + 14.0f * (float) w + 6.0f * (float) j;
                const auto a0 = (0.35f + 0.12f * (float) j) * t * (w == 0 ? 1.0f : -1.0f) + (float) j;
                juce::Path arc;
                arc.addCentredArc (a.x, a.y, radius, 0.6f * radius, 0.0f, a0, a0 + 2.0f, true);
                g.setColour (juce::Colour (w == 0 ? 0x8cb07affu : 0x8c6ff0ffu));
                g.strokePath (arc, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            }

            g.setOpacity (0.8f);
            g.drawImage (softDotSprite (0xff000000, 1), { a.x - 16.0f, a.y - 11.0f, 32.0f, 22.0f });
            g.setOpacity (1.0f);
        }
    }

    if (mode == 10)
        outlineTrack ? paintOutlineTrack (g, k0, k1) : paintMotionParticles (g, k0, k1);
    else
        for (const auto& p : particles)
            paintAmbient (g, p, k0, k1);

    if (sweeping)
        paintSweep (g);
}

// Both tick and paintAmbient ask this, so a hidden particle is neither repainted nor drawn; the
// two must keep sharing one test. The particle's centre and four points at distance b have to lie
// on the shell. b is capped at 30: size 5 probes 16 units out, size 12 would give 38.4 and uses
// 30.
bool SkinMotion::ambientShows (const MotionParticle& p, juce::Rectangle<float> k0, juce::Rectangle<float> k1) const
{
    const auto reach = mode == 6 ? p.size : 3.2f * p.size;
    const auto b = std::min (30.0f, reach);
    const juce::Point<float> at { p.x, p.y };

    if (displayArea.reduced (6.0f).contains (at) || k0.expanded (b).contains (at) || k1.expanded (b).contains (at))
        return false;

    return imageOpaqueAt (p.x, p.y) && imageOpaqueAt (p.x - b, p.y) && imageOpaqueAt (p.x + b, p.y)
           && imageOpaqueAt (p.x, p.y - b) && imageOpaqueAt (p.x, p.y + b);
}

void SkinMotion::paintAmbient (juce::Graphics& g, const MotionParticle& p, juce::Rectangle<float> k0, juce::Rectangle<float> k1) const
{
    if (! g.clipRegionIntersects (enclosing (particleBounds (p))) || ! ambientShows (p, k0, k1))
        return;

    // The window's region can hold dozens of rectangles, and every fill is cut against all of them;
    // cut down to the particle's own square first (it holds everything the particle draws).
    juce::Graphics::ScopedSaveState particleClip (g);
    g.reduceClipRegion (enclosing (particleBounds (p).expanded (4.0f)));

    const auto t = motionClock;
    const auto e = p.age / p.life;
    // Fades in over the first fifth of the life and out over the last quarter. At e = 0.1 the
    // factor is 0.5, at e = 0.5 it is 1 and at e = 0.9 it is 0.4.
    const auto fade = std::min ({ 4.0f * (1.0f - e), 5.0f * e, 1.0f });
    const auto colour = juce::Colour (p.colour);
    const auto circle = [&g] (float x, float y, float r, juce::Colour c)
    {
        g.setColour (c);
        g.fillEllipse (x - r, y - r, 2.0f * r, 2.0f * r);
    };

    if ((mode == 0 || mode == 1 || mode == 2 || mode == 4 || mode == 7 || mode == 8) && p.kind != 3)
        drawSoftDot (g, p.x, p.y, 3.2f * p.size, withAlpha (p.colour, 0.28f * fade), 0);

    const auto glint = [&]
    {
        if (p.kind == 2)
        {
            juce::Path trail;
            // The sign is opposite to the direction of rotation, so the ten steps of 0.05 radian
            // trail behind the particle.
            const auto step = p.aux >= 0.0f ? -0.05f : 0.05f;
            const auto& a = anchors[(size_t) juce::jlimit (0, 2, (int) p.vx)];

            for (int i = 0; i <= 10; ++i)
            {
                const auto ang = p.phase + (float) i * step;
                const juce::Point<float> q { a.x + p.vy * std::cos (ang), a.y + 0.6f * p.vy * std::sin (ang) };
                i == 0 ? trail.startNewSubPath (q) : trail.lineTo (q);
            }

            g.setColour (colour.withAlpha (juce::jlimit (0.0f, 1.0f, 0.45f * fade)));
            g.strokePath (trail, juce::PathStrokeType (p.size * 0.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }

        if (p.kind == 1 || p.kind == 2)
        {
            const auto c = colour.withAlpha (juce::jlimit (0.0f, 1.0f, 0.8f * fade));
            g.setColour (c);
            g.drawLine (p.prevX, p.prevY, p.x, p.y, p.size);
            circle (p.x, p.y, p.size, c);
            return;
        }

        // Twinkle between 0.35 and 1. Only near the peak, above 0.85, do larger particles also get
        // the thin cross.
        const auto c = (0.5f * std::sin (3.0f * t + p.phase) + 0.5f) * 0.65f + 0.35f;
        const auto alpha = c * fade * (p.kind == 3 ? 1.0f : 0.9f);
        const auto col = colour.withAlpha (juce::jlimit (0.0f, 1.0f, alpha));
        circle (p.x, p.y, 0.5f * p.size, col);

        if (c > 0.85f && p.size > 2.2f)
        {
            g.setColour (col);
            g.drawLine (p.x - 2.6f * p.size, p.y, p.x + 2.6f * p.size, p.y, 0.7f);
            g.drawLine (p.x, p.y - 2.6f * p.size, p.x, p.y + 2.6f * p.size, 0.7f);
        }
    };

    switch (mode)
    {
        case 1: case 8: case 9: glint(); break;
        case 2:
        {
            const auto k = juce::jlimit (0.0f, 1.0f, (0.4f * std::sin (17.0f * t + p.phase) + 0.6f) * fade);
            // Hue in steps of 1/200, so the embers share a few cached dot sprites instead of one per frame.
            const auto ember = colour.withHue (std::round ((colour.getHue() - 0.04f * e) * 200.0f) / 200.0f);
            drawSoftDot (g, p.x, p.y, 3.0f * p.size, ember.withAlpha (k).getARGB(), 0);
            circle (p.x, p.y, 0.5f * p.size, juce::Colour (0xfffff1a0).withAlpha (k));
            break;
        }
        case 3:
            g.setColour (colour.withAlpha (juce::jlimit (0.0f, 1.0f, 0.55f * fade)));
            g.drawEllipse (p.x - p.size, p.y - p.size, 2.0f * p.size, 2.0f * p.size, 1.2f);
            g.setColour (juce::Colours::white.withAlpha (juce::jlimit (0.0f, 1.0f, 0.6f * fade)));
            g.fillEllipse (p.x - 0.5f * p.size, p.y - 0.6f * p.size, 0.45f * p.size, 0.35f * p.size);
            break;
        case 4:
            g.setColour (colour.withAlpha (juce::jlimit (0.0f, 1.0f, 0.45f * fade)));
            g.drawLine (p.x - 0.3f * p.vx, p.y - 0.3f * p.vy, p.x, p.y, 2.4f);
            circle (p.x, p.y, p.size, colour.withAlpha (juce::jlimit (0.0f, 1.0f, fade)));
            break;
        case 5:
        {
            juce::Path piece;
            piece.addRectangle (-p.size, -0.5f * p.size, 2.0f * p.size, p.size);
            // The piece is built around the origin so that it is squashed and turned about its own
            // centre before being moved into place. The height factor swings between 0.3 and 1,
            // which looks like tumbling.
            piece.applyTransform (juce::AffineTransform::scale (1.0f, 0.7f * std::abs (std::cos (p.phase)) + 0.3f)
                                      .rotated (0.5f * p.phase)
                                      .translated (p.x, p.y));
            g.setColour (colour.withAlpha (juce::jlimit (0.0f, 1.0f, 0.85f * fade)));
            g.fillPath (piece);
            break;
        }
        case 6:
        {
            // The ring grows from nothing to the full size while its opacity falls with 1 - e, so
            // it needs no fade-in. With size 40 at e = 0.5 the radius is 20 and the alpha 0.25.
            const auto r = e * p.size;
            g.setColour (colour.withAlpha (juce::jlimit (0.0f, 1.0f, 0.5f * (1.0f - e))));
            g.drawEllipse (p.x - r, p.y - 0.7f * r, 2.0f * r, 1.4f * r, 1.6f);
            g.setColour (colour.withAlpha (juce::jlimit (0.0f, 1.0f, 0.25f * (1.0f - e))));
            g.drawEllipse (p.x - 0.6f * r, p.y - 0.42f * r, 1.2f * r, 0.84f * r, 1.0f);
            break;
        }
        case 7: circle (p.x, p.y, 0.5f * p.size, juce::Colours::white.withAlpha (juce::jlimit (0.0f, 1.0f, 0.8f * fade))); break;
        default: drawSoftDot (g, p.x, p.y, 2.5f * p.size, withAlpha (p.colour, 0.55f * fade), 0); break;
    }
}

// Draws the sheen as a tilted white band. It narrows the clip region, and the state saved in paint
// restores it.
void SkinMotion::paintSweep (juce::Graphics& g) const
{
    const auto e = sweepClock / 1.6f;
    const auto t = 1920.0f * e - 300.0f;

    juce::Path clip (controllerOutline());
    for (int side = 0; side < 2; ++side)
    {
        const auto& strip = speakerStripPath (side, 0);
        const auto c = strip.getBounds().getCentre();
        clip.addPath (strip, juce::AffineTransform::scale (1.08f, 1.05f, c.x, c.y));
    }
    // With the even-odd rule an area covered by both the outline and a strip counts twice and
    // drops out, so the slightly enlarged strips become holes in the clip.
    clip.setUsingNonZeroWinding (false);
    g.reduceClipRegion (clip);

    juce::Path band;
    // The band is longer than the design is high, so its ends stay outside after the tilt about
    // mid-height.
    band.addRectangle (t - 70.0f, -200.0f, 140.0f, 1390.0f);
    band.applyTransform (juce::AffineTransform::rotation (0.35f, t, 495.0f));

    juce::ColourGradient gradient (juce::Colours::white.withAlpha (0.0f), t - 70.0f, 0.0f, juce::Colours::white.withAlpha (0.0f), t + 70.0f, 0.0f, false);
    // The peak opacity follows half a sine wave: zero at both ends of the sweep and 10 percent
    // halfway.
    gradient.addColour (0.5, juce::Colours::white.withAlpha (juce::jlimit (0.0f, 1.0f, 0.1f * std::sin (juce::MathConstants<float>::pi * e))));
    g.setGradientFill (gradient);
    g.fillPath (band);
}
