/*
 * Moves runners along the points of a ribbon and turns their progress into particles. setUpTrack
 * comes first: it picks the outline or creature track, derives scale and breath style, and starts
 * two runners. On each step the matching step function launches runners, sheds particles behind
 * them, and opens a timed burst when a runner reaches the last point. stepTrackParticle then bends
 * the motion of one particle, and trackParticleBounds gives the area it covers. All of them share
 * the particles list and the random generator, and the meaning of a particle's fields depends on
 * its kind.
 */
#include "ui/pad/motion/SkinMotion.h"

#include "ui/pad/PadGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Mode 10: runners along a MotionTrack that shed sparks from the body's edge and end in a burst at the mouth.

namespace
{
// Particles per second for each runner, indexed by track style. Multiplied by dt it becomes a
// chance per step: style 2 at dt 0.02 gives 16 * 0.02 = 0.32.
constexpr float emissionRate[8] = { 10, 9, 16, 8, 7, 10, 8, 8 };
// Breath particles per second while a burst lasts, indexed by breathStyle.
constexpr float burstRate[4] = { 36, 24, 30, 22 };

// The floor avoids division by zero, so a vector shorter than it comes back shorter than one unit,
// and (0, 0) stays (0, 0). The fallback serves only a length that is not finite.
juce::Point<float> unitOr (juce::Point<float> v, float floor, juce::Point<float> fallback = { 1.0f, 0.0f })
{
    const auto len = v.getDistanceFromOrigin();

    if (! std::isfinite (len))
        return fallback;

    return v / std::max (len, floor);
}

// h is half the side, so the square reaches h from the centre in each direction.
juce::Rectangle<float> square (juce::Point<float> c, float h)
{
    return { c.x - h, c.y - h, 2.0f * h, 2.0f * h };
}

void addArea (juce::RectangleList<int>& dirty, juce::Rectangle<float> r)
{
    // Rounds outwards, so partly covered pixels at the rim are repainted too.
    const auto i = r.getSmallestIntegerContainer();

    if (! i.isEmpty())
        dirty.add (i);
}
} // namespace

// Returning 0 without a ribbon is what protects the code below: its index checks against this
// count then fail before track.ribbon is dereferenced.
int SkinMotion::trackPointCount() const noexcept
{
    return track.ribbon != nullptr ? track.ribbon->size() : 0;
}

// Styles 0, 2 and 6 have a fixed breath; the others take the track's own kind, clamped so that it
// can index burstRate. Style 5 with kind 7 gives 3.
int SkinMotion::breathStyleFor (int trackStyle, int breathKind) noexcept
{
    switch (trackStyle)
    {
        case 0: return 0;
        case 2: return 2;
        case 6: return 3;
        default: return juce::jlimit (0, 3, breathKind);
    }
}

void SkinMotion::setUpTrack (const LookRecord& look)
{
    outlineTrack = look.finish == 20;
    track = outlineTrack ? outlineMotionTrack() : creatureMotionTrack ((std::uint32_t) activeSkinSeed);

    // Relative to the outline's own size; the new track's scale, so repeated resets do not compound.
    trackScale = juce::jlimit (0.6f, 1.6f, track.scale / std::max (outlineMotionTrack().scale, 0.1f));

    if (! outlineTrack)
    {
        breathStyle = breathStyleFor (track.style, track.kind);
        buildCreatureSprites();
    }

    // The first new runner comes after 1.5 seconds, later ones after 3 to 5. Clearing the burst
    // values keeps a burst of the previous track from carrying over.
    runnerTimer = 1.5f;
    burstTimer = 0.0f;
    burstLevel = 0.0f;

    // Two runners start part of the way along, so there is motion at once. With 200 points they
    // begin at 60 and 136.
    const auto n = (float) trackPointCount();
    spawnTrackRunner (0.3f * n);
    spawnTrackRunner (0.68f * n);
}

// For a runner, x is a position in ribbon points rather than pixels, vx is points per second, and
// size is the length of the tail behind x.
void SkinMotion::spawnTrackRunner (float position)
{
    MotionParticle p;
    p.kind = 20;
    p.x = p.prevX = position;
    p.vx = 44.0f + 10.0f * generator.real();
    p.size = 26.0f + 12.0f * generator.real();
    p.phase = 6.28f * generator.real();
    // Lasts until the whole tail and 10 more points have passed the end. With 200 points, position
    // -30, size 30 and vx 50 that is (200 + 30 + 10 + 30) / 50 = 5.4 seconds.
    p.life = ((float) trackPointCount() + p.size + 10.0f - position) / p.vx;
    particles.push_back (p);
}

void SkinMotion::spawnOutlineSpark (juce::Point<float> at)
{
    MotionParticle p;
    p.kind = 21;
    p.x = p.prevX = at.x;
    p.y = p.prevY = at.y;
    p.vx = (generator.real() - 0.5f) * 20.0f;
    // Negative y is up, so sparks rise at 35 to 80 pixels per second.
    p.vy = -(35.0f + 45.0f * generator.real());
    p.life = 0.8f + 1.2f * generator.real();
    p.size = 1.4f + 1.6f * generator.real();
    p.phase = 6.28f * generator.real();
    p.colour = juce::Colour::fromHSV (0.03f + 0.08f * generator.real(), 0.9f, 1.0f, 1.0f).getARGB();
    particles.push_back (p);
}

void SkinMotion::spawnOutlineBreath()
{
    MotionParticle p;
    p.kind = 22;
    p.x = p.prevX = track.anchorB.x;
    p.y = p.prevY = track.anchorB.y;
    const auto forward = 150.0f + 110.0f * generator.real();
    const auto side = (generator.real() - 0.5f) * 70.0f;
    const auto d = track.direction;
    // Adds the forward speed along d to the sideways speed along its perpendicular (-d.y, d.x).
    // For d = (1, 0) this is simply vx = forward, vy = side.
    p.vx = forward * d.x - side * d.y;
    p.vy = forward * d.y + side * d.x;
    p.life = 0.45f + 0.4f * generator.real();
    p.size = 5.0f + 4.0f * generator.real();
    p.phase = 6.28f * generator.real();
    particles.push_back (p);
}

// Creates one particle at ribbon point i, which the caller must have checked against the ribbon's
// size. Each style chooses speed, life, size and the edge offset k, and the shared code at the end
// turns k into a position.
void SkinMotion::emitCreatureParticle (int i)
{
    const auto& body = *track.ribbon;
    const auto n = body.size();
    const auto P = body.points[(size_t) i], N = body.normals[(size_t) i];
    const auto W = body.widths[(size_t) i];
    auto& r = generator;

    MotionParticle p;
    p.kind = 21;
    p.phase = 6.28f * r.real();
    // Launch direction: against the normal, tilted upwards by 0.45.
    const auto u = unitOr ({ -N.x, -N.y - 0.45f }, 0.001f);
    // Direction along the body, taken from the two neighbouring points. The clamped indices make
    // it one-sided at either end, and a single point falls back to (1, 0).
    const auto t = n < 2 ? juce::Point<float> (1.0f, 0.0f)
                         : unitOr (body.points[(size_t) std::min (i + 1, n - 1)] - body.points[(size_t) std::max (i - 1, 0)], 0.0001f);
    // Offset along the normal in half widths; negative values lie on the side opposite the normal.
    // With W = 20 and k = -1.2 the particle starts 12 pixels out on that side.
    float k = -1.0f;

    switch (juce::jlimit (0, 7, track.style))
    {
        case 0:
            k = -(1.0f + 0.6f * r.real());
            p.vx = (r.real() - 0.5f) * 20.0f;
            p.vy = -(35.0f + 45.0f * r.real());
            p.life = 0.8f + 1.2f * r.real();
            p.size = 1.4f + 1.6f * r.real();
            break;
        case 1:
            k = -(1.0f + 0.5f * r.real());
            p.vx = (r.real() - 0.5f) * 16.0f + 14.0f * u.x;
            p.vy = 14.0f * u.y - 8.0f - 10.0f * r.real();
            p.life = 1.3f + 1.1f * r.real();
            p.size = 1.8f + 1.4f * r.real();
            break;
        case 2:
        {
            k = -1.05f;
            const auto speed = 130.0f + 110.0f * r.real();
            const auto side = (r.real() - 0.5f) * 170.0f;
            p.vx = speed * u.x + side * t.x;
            p.vy = speed * u.y + side * t.y;
            p.life = 0.22f + 0.25f * r.real();
            p.size = 1.8f + 0.8f * r.real();
            break;
        }
        case 3:
            if (r.real() < 0.6f)
            {
                k = -0.95f;
                p.vx = 18.0f * u.x;
                p.vy = 18.0f * u.y - 10.0f;
                p.life = 1.4f + r.real();
                p.size = 2.6f + 2.6f * r.real();
            }
            else
            {
                p.kind = 23;
                k = 0.9f;
                p.vy = 8.0f;
                p.life = 0.9f + 0.4f * r.real();
                p.size = 2.0f + 1.2f * r.real();
            }
            break;
        case 4:
            if (r.real() < 0.6f)
            {
                k = -0.9f;
                p.vx = 16.0f * u.x;
                p.vy = 16.0f * u.y - 6.0f;
                p.life = 1.4f + 0.9f * r.real();
                p.size = 3.5f + 2.5f * r.real();
            }
            else
            {
                // Kind 24 circles a fixed centre, so its fields change meaning: vx and vy hold the
                // centre, spare the radius and aux the angular speed. It returns early because its
                // start lies on that ellipse and not at the edge offset k.
                p.kind = 24;
                p.vx = P.x;
                p.vy = P.y;
                const auto rho = (0.75f + 0.4f * r.real()) * W;
                p.spare = rho;
                // The sign is drawn in its own statement because C++ leaves the evaluation order
                // of two factors open; inside the product, the order of the two draws could vary.
                const auto sigma = r.signedCoin();
                p.aux = (1.8f + 1.6f * r.real()) * sigma;
                p.life = 2.0f + 1.2f * r.real();
                p.size = 1.3f + 0.9f * r.real();
                p.x = p.prevX = P.x + rho * std::cos (p.phase);
                p.y = p.prevY = P.y + 0.6f * rho * std::sin (p.phase);
                particles.push_back (p);
                return;
            }
            break;
        case 5:
            if (r.real() < 0.55f)
            {
                // Ranges from -0.9 to 0.5, so these appear across the body instead of only at its
                // edge.
                k = 1.4f * r.real() - 0.9f;
                p.life = 0.35f + 0.3f * r.real();
                p.size = 2.2f + 1.2f * r.real();
            }
            else
            {
                p.kind = 23;
                k = -1.1f;
                p.vx = (r.real() - 0.5f) * 12.0f;
                p.vy = 8.0f + 10.0f * r.real();
                p.life = 1.6f + r.real();
                p.size = 1.2f + 0.8f * r.real();
            }
            break;
        case 6:
        {
            k = -1.0f;
            const auto speed = 28.0f + 30.0f * r.real();
            // Ranges from -12 to 28, so the drift mostly follows the direction of the ribbon.
            const auto side = (r.real() - 0.3f) * 40.0f;
            p.vx = speed * u.x + side * t.x;
            p.vy = speed * u.y + side * t.y;
            p.life = 1.5f + r.real();
            p.size = 3.0f + 1.6f * r.real();
            const auto sigma = r.signedCoin();
            p.aux = (2.0f + 3.0f * r.real()) * sigma;
            break;
        }
        default:
            // Colours alternate in bands of three points: 0 to 2 take the second colour, 3 to 5
            // the first.
            p.colour = (i / 3) % 2 == 1 ? 0xff39f0ffu : 0xffff3ad8u;

            if (r.real() < 0.5f)
            {
                p.kind = 25;
                k = -0.9f;
                p.size = 0.55f * W;
                p.life = 0.55f + 0.3f * r.real();
            }
            else
            {
                k = -1.0f;
                p.size = 1.8f;
                const auto sigma = r.signedCoin();
                const auto speed = (90.0f + 70.0f * r.real()) * sigma;
                p.vx = speed * t.x + 20.0f * u.x;
                p.vy = speed * t.y + 20.0f * u.y;
                p.life = 0.35f + 0.25f * r.real();
            }
            break;
    }

    const auto at = P + N * (0.5f * W * k);
    p.x = p.prevX = at.x;
    p.y = p.prevY = at.y;
    particles.push_back (p);
}

void SkinMotion::emitCreatureBreath()
{
    auto& r = generator;
    MotionParticle p;
    p.kind = 22;
    p.x = p.prevX = track.anchorB.x;
    p.y = p.prevY = track.anchorB.y;
    p.phase = 6.28f * r.real();
    // These values stand for style 0; the other styles overwrite them below. The draws still
    // advance the generator, so moving them into a case would change the random sequence for
    // styles 1 to 3.
    auto forward = 150.0f + 110.0f * r.real();
    auto side = (r.real() - 0.5f) * 70.0f;
    p.life = 0.45f + 0.4f * r.real();
    p.size = (5.0f + 4.0f * r.real()) * trackScale;

    switch (breathStyle)
    {
        case 1:
            forward = 90.0f + 70.0f * r.real();
            side = (r.real() - 0.5f) * 90.0f;
            p.life = 0.7f + 0.4f * r.real();
            p.size = (7.0f + 4.0f * r.real()) * trackScale;
            break;
        case 2:
            forward = 320.0f + 120.0f * r.real();
            side = (r.real() - 0.5f) * 60.0f;
            p.life = 0.16f + 0.14f * r.real();
            p.size = 3.0f * trackScale;
            break;
        case 3:
        {
            forward = 120.0f + 80.0f * r.real();
            side = (r.real() - 0.5f) * 110.0f;
            p.life = 0.8f + 0.4f * r.real();
            p.size = (3.2f + 1.4f * r.real()) * trackScale;
            const auto sigma = r.signedCoin();
            p.aux = (3.0f + 4.0f * r.real()) * sigma;
            break;
        }
        default: break;
    }

    const auto d = track.direction;
    p.vx = forward * d.x - side * d.y;
    p.vy = forward * d.y + side * d.x;
    particles.push_back (p);
}

void SkinMotion::stepOutlineTrack (float dt, juce::RectangleList<int>& dirty)
{
    const auto n = trackPointCount();

    runnerTimer -= dt;
    if (runnerTimer <= 0.0f)
    {
        runnerTimer = 3.0f + 2.0f * generator.real();
        // Starting 30 points before the ribbon lets the runner slide in. Indices below zero shed
        // nothing.
        spawnTrackRunner (-30.0f);
    }

    // Positions are gathered here and spawned after the loop, so particles does not grow while it
    // is being walked.
    std::vector<juce::Point<float>> sparks;

    for (size_t k = 0; k < particles.size(); ++k)
    {
        const auto runner = particles[k];

        if (runner.kind != 20)
            continue;

        // True only in the step that crosses the last point, provided prevX holds the previous x.
        // With 200 points, moving from 198.4 to 199.2 starts the burst, and the following step no
        // longer matches.
        if (runner.prevX < (float) (n - 1) && (float) (n - 1) <= runner.x)
            burstTimer = 1.3f;

        if (generator.real() < 10.0f * dt)
        {
            const auto i = (int) (runner.x - generator.real() * runner.size);

            if (i >= 0 && i < n && ! screenRect.contains (track.ribbon->points[(size_t) i]))
            {
                const auto& body = *track.ribbon;
                const auto o = generator.real();
                sparks.push_back (body.points[(size_t) i] + body.normals[(size_t) i] * (-(1.0f + 0.6f * o) * 0.5f * body.widths[(size_t) i]));
            }
        }
    }

    for (auto q : sparks)
        spawnOutlineSpark (q);

    if (burstTimer > 0.0f)
    {
        burstTimer -= dt;
        if (36.0f * dt > generator.real())
            spawnOutlineBreath();
    }

    // Closes a share of the gap to 1 or 0, a tenth of it at dt 0.02. The cap of 1 stops a long
    // step from overshooting.
    burstLevel += ((burstTimer > 0.0f ? 1.0f : 0.0f) - burstLevel) * std::min (5.0f * dt, 1.0f);

    addArea (dirty, square (track.anchorA, 24.0f));
    addArea (dirty, square (track.anchorB, 40.0f));
}

// Creature version of stepOutlineTrack, with limits on live particles. The counts are taken before
// anything is spawned, so the checks below must add what this step creates.
void SkinMotion::stepCreatureTrack (float dt, juce::RectangleList<int>& dirty)
{
    const auto n = trackPointCount();
    int runners = 0, bursts = 0, others = 0;

    for (const auto& p : particles)
        (p.kind == 20 ? runners : p.kind == 22 ? bursts : others) += 1;

    runnerTimer -= dt;
    if (runnerTimer <= 0.0f)
    {
        // With two or more runners alive, the launch is put off and tried again half a second
        // later.
        if (runners > 1)
            runnerTimer = 0.5f;
        else
        {
            runnerTimer = 3.0f + 2.0f * generator.real();
            spawnTrackRunner (-30.0f);
        }
    }

    const auto rate = emissionRate[juce::jlimit (0, 7, track.style)];
    int collected[4] {};
    int count = 0;

    for (size_t k = 0; k < particles.size(); ++k)
    {
        const auto runner = particles[k];

        if (runner.kind != 20)
            continue;

        if (runner.prevX < (float) (n - 1) && (float) (n - 1) <= runner.x)
            burstTimer = 1.3f;

        // At most four points are collected in one step, which is the size of the array.
        if (generator.real() < rate * dt && count < 4)
        {
            const auto i = (int) (runner.x - generator.real() * runner.size);

            if (i >= 0 && i < n && ! screenRect.contains (track.ribbon->points[(size_t) i]))
                collected[count++] = i;
        }
    }

    // Keeps particles other than runners and breath below 40 in total: with 38 alive, only two of
    // the collected points are used.
    for (int c = 0; c < count && others + c < 40; ++c)
        emitCreatureParticle (collected[c]);

    if (burstTimer > 0.0f)
    {
        burstTimer -= dt;

        // Adds at most one breath particle per step, and none once 30 are alive.
        if (bursts < 30 && dt * burstRate[juce::jlimit (0, 3, breathStyle)] > generator.real())
            emitCreatureBreath();
    }

    burstLevel += ((burstTimer > 0.0f ? 1.0f : 0.0f) - burstLevel) * std::min (5.0f * dt, 1.0f);

    const auto s = trackScale;
    addArea (dirty, square (track.anchorA, 24.0f * s));
    addArea (dirty, square (track.anchorB, 40.0f * s));
}

// Returns true only for kind 24, whose position is written here outright. Other kinds get changes
// to velocity, size or phase, or a small nudge of x, and return false.
bool SkinMotion::stepTrackParticle (MotionParticle& p, float dt)
{
    const auto T = motionClock;
    // Slows by a linear factor. The lower limit of 0 keeps a long step from reversing the motion:
    // rate 1.6 with dt 0.7 would otherwise give -0.12.
    const auto damp = [dt] (float rate) { return std::max (1.0f - rate * dt, 0.0f); };

    if (p.kind == 20)
        return false;

    if (outlineTrack)
    {
        if (p.kind == 21)
            p.vx += std::sin (3.0f * T + p.phase) * 30.0f * dt;
        else if (p.kind == 22)
        {
            p.size += 30.0f * dt;
            const auto k = damp (1.6f);
            p.vx *= k;
            p.vy = k * p.vy - 40.0f * dt;
        }
        return false;
    }

    if (p.kind == 22)
    {
        // Styles 0 and 1 drift upwards while they grow, and style 3 sinks. Style 2 has no case, so
        // it keeps its speed.
        switch (breathStyle)
        {
            case 0: { p.size += 30.0f * dt; const auto k = damp (1.6f); p.vx *= k; p.vy = k * p.vy - 40.0f * dt; break; }
            case 1: { p.size += 26.0f * dt; const auto k = damp (2.2f); p.vx *= k; p.vy = k * p.vy - 14.0f * dt; break; }
            case 3: { p.phase += p.aux * dt; const auto k = damp (1.5f); p.vx *= k; p.vy = k * p.vy + 30.0f * dt; break; }
            default: break;
        }
        return false;
    }

    if (p.kind == 24)
    {
        p.phase += p.aux * dt;
        // Must use the same ellipse, with 0.6 for the height, as emitCreatureParticle, or the
        // particle would jump on its first step.
        p.x = p.vx + p.spare * std::cos (p.phase);
        p.y = p.vy + 0.6f * p.spare * std::sin (p.phase);
        return true;
    }

    switch (juce::jlimit (0, 7, track.style))
    {
        case 0: p.vx += std::sin (3.0f * T + p.phase) * 30.0f * dt; break;
        case 1: p.vx += std::sin (1.7f * T + p.phase) * 10.0f * dt; break;
        case 3:
            // Kind 23 falls, gaining 240 pixels per second each second; the others sway sideways.
            if (p.kind == 23)
                p.vy += 240.0f * dt;
            else
                p.x += std::sin (2.4f * T + p.phase) * 9.0f * dt;
            break;
        case 4: { p.size += 4.0f * dt; const auto k = damp (0.8f); p.vx *= k; p.vy *= k; break; }
        case 5:
            if (p.kind == 23)
                p.x += std::sin (2.0f * T + p.phase) * 7.0f * dt;
            break;
        case 6:
        {
            p.phase += p.aux * dt;
            const auto k = damp (0.9f);
            p.vy = (p.vy + 24.0f * dt) * k;
            p.vx = (p.vx + std::sin (1.8f * T + 0.3f * p.phase) * 26.0f * dt) * k;
            break;
        }
        default: break;
    }

    return false;
}

// Covers the previous and the current position, so the old drawing is cleared as well as the new
// one shown.
juce::Rectangle<float> SkinMotion::trackParticleBounds (const MotionParticle& p) const
{
    if (p.kind == 20)
    {
        static constexpr float factors[5] = { 1.7f, 1.3f, 1.6f, 1.2f, 2.1f };
        const auto c = outlineTrack ? 1.7f : (track.style >= 0 && track.style <= 4 ? factors[track.style] : 1.05f);
        const auto n = trackPointCount();
        // Spans the points from the tail's end to the head, with two spare on each side. For prevX
        // 100, x 101 and size 30 that is 68 to 103. A runner still well before the ribbon gives hi
        // below lo, and so an empty rectangle.
        const auto lo = std::max ((int) (std::min (p.x, p.prevX) - p.size) - 2, 0);
        const auto hi = std::min ((int) std::max (p.x, p.prevX) + 2, n - 1);
        juce::Rectangle<float> b;

        for (int i = lo; i <= hi; i += 2)
        {
            const auto sq = square (track.ribbon->points[(size_t) i], c * track.ribbon->widths[(size_t) i] + 12.0f);
            b = b.isEmpty() ? sq : b.getUnion (sq);
        }

        return b;
    }

    float h = p.size * 3.5f + 6.0f;

    // Kind 25 needs only a small margin. Breath of style 2 is widened by its speed: 320 pixels per
    // second adds about 19 on each side.
    if (p.kind == 25)
        h = p.size + 6.0f;
    else if (p.kind == 21 && track.style == 5)
        h = p.size * 4.5f + 6.0f;
    else if (p.kind == 22 && breathStyle == 2)
        h += (std::abs (p.vx) + std::abs (p.vy)) * 0.06f;

    return square ({ p.x, p.y }, h).getUnion (square ({ p.prevX, p.prevY }, h));
}
