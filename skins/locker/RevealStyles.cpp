/*
 * Gives a reveal its style-dependent look: colour slots 8 to 11 and the starting state of each
 * burst particle. begin() calls setStyleColours once slots 0 to 3 are filled, since some styles
 * derive their colours from them. During the burst spawn() takes a type number, hands it to
 * spawnStyle or spawnGeneric, and in reduced mode passes the new particle through reduceParticle.
 * The recipes share one seeded random stream and the counters bubbleCount, rippleCount and
 * alternation, so adding, removing or reordering a draw changes everything that follows it in the
 * same show.
 */
#include "skins/locker/RollReveal.h"

#include <cmath>

// The burst's character: the four style colours (slots 8..11) and the particle recipe of every style and of the
// five generic spark types. Each recipe draws its random values in the order its quantities are listed; a
// style particle first draws the value its probability tests read.

namespace
{
constexpr float twoPi = juce::MathConstants<float>::twoPi;
constexpr float halfPi = juce::MathConstants<float>::halfPi;

// Scales each channel's distance to 255 by k and cuts off the fraction: 1 leaves the colour as it
// is, 0 gives white. With k = 0.6666667 a channel of 100 becomes 255 - 103.3, cut to 151. Alpha is
// kept.
juce::Colour lighten (juce::Colour c, float k)
{
    auto channel = [k] (juce::uint8 v) { return (juce::uint8) (int) (255.0f - (255.0f - (float) v) * k); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}

// Bits of RevealParticle::flags. moveParticles tests the motion bits as plain hex numbers, so a
// value changed here must be changed there too. There zigzag wins over gravity, and gravity over
// both kinds of drag, while lift, sink and wobble are added on top of whichever applies.
enum Flags : std::uint8_t
{
    zigzag = 0x02, lift = 0x04, sink = 0x08, gravity = 0x10, wobble = 0x20, strongDrag = 0x40, twinkle = 0x80
};
} // namespace

void RollReveal::setStyleColours()
{
    // Indexed by derivedStyle. The empty rows belong to styles whose colours are computed from the
    // skin below; a row has to stay in place even when empty, or the later styles would shift.
    static const juce::uint32 fixed[18][4] = {
        {}, {}, { 0xFFFF3D14, 0xFFFF6A1A, 0xFFFF9A2A, 0xFFFFC85A }, {}, {}, {}, {},
        { 0xFFFFFFFF, 0xFFE6F2FF, 0xFFCFE9FF, 0xFFF4F8FF },
        { 0xFFCFE9FF, 0xFFD9C2FF, 0xFFB07AFF, 0xFF6FF0FF },
        { 0xFF0C0C0E, 0xFFFFD24A, 0xFF1C1A22, 0xFFFFF0B0 },
        { 0xFFE8261A, 0xFFFF8A1E, 0xFFFFF0B0, 0xFFFF5A14 },
        { 0xFF9FE8FF, 0xFFE6F8FF, 0xFF5AB8FF, 0xFFFFFFFF },
        { 0xFF7DF9FF, 0xFFBFE6FF, 0xFFFFFFFF, 0xFF9A8CFF },
        { 0xFF7DFF5A, 0xFFB8FF3A, 0xFF2FD06A, 0xFFE8FFB0 },
        { 0xFF120A1E, 0xFFB07AFF, 0xFF6FF0FF, 0xFF3A1F66 },
        { 0xFFFFD24A, 0xFFFFF0B0, 0xFFE8A820, 0xFFFFFFFF },
        { 0xFFFF7AB8, 0xFFFFC2DD, 0xFFFF4F8A, 0xFFFFF0F5 },
        { 0xFFFF2FD0, 0xFF2FF0FF, 0xFFFFFFFF, 0xFFB05AFF },
    };

    // The clamp matches the 18 rows above and the same clamp in spawnStyle, so colours and recipe
    // are picked by the same number.
    const int s = juce::jlimit (0, 17, derivedStyle);
    if (s == 1)
    {
        slots[8] = juce::Colour (0xFFFFFFFF);
        slots[9] = lighten (slots[0], 0.6666667f);
        slots[10] = lighten (slots[1], 0.6666667f);
        slots[11] = juce::Colour (0xFFCFE9FF);
    }
    else if (s == 0 || (s >= 3 && s <= 6))
    {
        for (int i = 0; i < 4; ++i)
        {
            const auto c = slots[(size_t) i];
            // Saturation is raised before lightening, because moving the channels towards white
            // washes the colour out again. A grey has saturation 0 and stays grey. The factor
            // 0.7407407 lifts a channel of 0 to 66.
            const auto richer = c.withSaturation (juce::jmin (1.0f, c.getSaturation() * 1.2f));
            slots[(size_t) (8 + i)] = lighten (richer, 0.7407407f);
        }
    }
    else
    {
        for (int i = 0; i < 4; ++i)
            slots[(size_t) (8 + i)] = juce::Colour (fixed[s][i]);
    }
}

// Starts a particle on a flattened ellipse round the centre, 6% of the width out, flying on in the
// same direction. lo and hi are in widths per second before preset.speed. With W = 490, a preset
// speed of 1.2 and a drawn 0.5, it leaves at 294 pixels per second sideways but at 0.78 of that,
// about 229, straight up or down.
void RollReveal::centreBurst (RevealParticle& p, float lo, float hi)
{
    const float theta = twoPi * r();
    const float dx = std::cos (theta), dy = 0.78f * std::sin (theta);
    p.x = centreX + dx * 0.06f * W;
    p.y = centreY + dy * 0.06f * W;
    const float speed = randomRange (lo, hi) * preset.speed * W;
    p.vx = dx * speed;
    p.vy = dy * speed;
    // moveParticles uses the angle as the phase of the wobble, so particles born together do not
    // sway in step.
    p.angle = twoPi * r();
}

void RollReveal::spawn (int type)
{
    // spawnStyle and spawnGeneric use the result of newParticle() without testing it for null, so
    // a full pool must be turned away here. updateBurst has already counted the particle as spent,
    // so it is dropped and not tried again.
    if (particleCount >= poolSize)
        return;

    // Types 1 to 3 become the variants 0 to 2 of the style recipe.
    if (type >= 1 && type <= 3)
        spawnStyle (type - 1);
    else if (type >= 4 && type <= 8)
        spawnGeneric (type);
    else
        return;

    // newParticle() appends, and each recipe makes exactly one particle, so the last entry is the
    // one just made.
    if (reduced)
        reduceParticle (particles[(size_t) (particleCount - 1)]);
}

// Swaps the kinds 2, 4, 5 and 10 for plain kind 1 particles and leaves the others as they were
// built. The recipe has run in full by then, so its draws and its counter increments still happen.
void RollReveal::reduceParticle (RevealParticle& p)
{
    if (p.kind == 2 || p.kind == 4 || p.kind == 10)
    {
        p.kind = 1;
        // Sizes of the replaced kinds differ widely, so they are brought into one range: 28 * S
        // comes down to 6 * S and 1.4 * S goes up to 2.5 * S. Clearing zigzag hands the particle
        // to the drag branch of moveParticles.
        p.size = juce::jlimit (2.5f * S, 6.0f * S, p.size);
        p.flags = (std::uint8_t) (p.flags & ~zigzag);
    }
    else if (p.kind == 5)
    {
        // A kind 5 particle has no velocity and a size measured in widths. It needs a fresh
        // direction and a small size to work as kind 1; its colour and life are kept.
        centreBurst (p, 0.2f, 0.5f);
        p.kind = 1;
        p.size = 4.0f * S;
    }
}

void RollReveal::spawnGeneric (int type)
{
    // One row per generic spark type (4..8): the burst's speed range and the lift against it (in widths), the
    // kind and flags, the colour slot, and the ranges of size, spin (none when both are 0) and life.
    struct GenericSpark
    {
        float speedLo, speedHi, lift;
        std::uint8_t kind, flags;
        // A function, not a number, because most rows draw their colour and must do so after
        // centreBurst has made its draws. Only lambdas without captures convert to this pointer,
        // hence the reveal is passed in.
        int (*colourSlot) (RollReveal&);
        float sizeLo, sizeHi, spinLo, spinHi, lifeLo, lifeHi;
    };
    // colourOf (0, 7) reaches slots 0 to 6. The last row draws a second time only if the first
    // draw misses: slot 4 has a chance of 0.2, slots 5 and 6 have 0.4 each.
    static constexpr GenericSpark sparks[] = {
        { 0.8f, 1.5f, 0.0f, 2, 0, [] (RollReveal& v) { return v.r() < 0.5f ? 5 : 6; },
          1.4f, 2.4f, 0.0f, 0.0f, 0.35f, 0.7f },
        { 0.35f, 0.8f, 0.45f, 3, gravity, [] (RollReveal& v) { return v.colourOf (0, 7); },
          2.5f, 4.5f, 6.0f, 14.0f, 1.6f, 2.6f },
        { 0.4f, 0.95f, 0.55f, 3, gravity, [] (RollReveal& v) { return v.r() < 1.0f / 3.0f ? 6 : 5; },
          3.5f, 6.0f, 5.0f, 12.0f, 1.8f, 2.8f },
        { 0.3f, 0.6f, 0.2f, 7, sink, [] (RollReveal&) { return 12; },
          5.0f, 9.0f, 0.0f, 0.0f, 1.2f, 2.2f },
        { 0.9f, 1.6f, 0.0f, 2, 0, [] (RollReveal& v) { return v.r() < 0.2f ? 4 : (v.r() < 0.5f ? 5 : 6); },
          1.2f, 2.0f, 0.0f, 0.0f, 0.3f, 0.6f },
    };
    // spawn() lets through 4 to 8 only, so the fallback row is the one for type 8.
    const auto& spark = sparks[type >= 4 && type <= 7 ? type - 4 : 4];

    auto& p = *newParticle();
    centreBurst (p, spark.speedLo, spark.speedHi);
    // y grows downwards, so subtracting sends the spark up. The lift is not scaled by
    // preset.speed.
    if (spark.lift != 0.0f)
        p.vy -= spark.lift * W;
    p.kind = spark.kind;
    p.flags = spark.flags;
    p.colourSlot = (std::uint8_t) spark.colourSlot (*this);
    p.size = randomRange (spark.sizeLo, spark.sizeHi) * S;
    // Rows without spin skip both draws. moveParticles turns b into rotation only for kinds 3 and
    // 11.
    if (spark.spinHi > 0.0f)
        p.b = randomSigned (spark.spinLo, spark.spinHi);
    p.life = randomLife (spark.lifeLo, spark.lifeHi);
}

// Sets up a particle in polar form: a is the radius, angle the position on the orbit, b the
// turning rate in radians per second and vx the outward speed. moveParticles recomputes x and y
// from these with the same 0.6 flattening, so the two formulas must stay alike.
void RollReveal::spawnOrbiter (RevealParticle& p, int variant)
{
    p.kind = 8;
    p.flags = 0;
    p.angle = twoPi * r();
    p.a = (0.04f + 0.1f * r()) * W;
    p.vx = (0.35f + 0.55f * r()) * W * (variant == 1 ? 1.3f : 1.0f);
    // A negative swirl turns the orbits the other way, matching the charge; zero counts as
    // positive. One orbiter in five runs against the common direction.
    const float turn = preset.swirl < 0.0f ? -1.0f : 1.0f;
    const float speed = 1.4f + 1.8f * r();
    p.b = speed * turn * (r() < 0.8f ? 1.0f : -1.0f);
    // Style 14 keeps to the two lighter colours of its table row.
    p.colourSlot = (std::uint8_t) (derivedStyle == 14 ? (r() < 0.5f ? 9 : 10) : colourOf (8, 4));
    p.size = randomRange (2.0f, 4.5f) * S;
    p.life = randomLife (1.2f, 2.4f);
    p.x = centreX + std::cos (p.angle) * p.a;
    p.y = centreY + std::sin (p.angle) * p.a * 0.6f;
}

// Builds one particle for derivedStyle. v is 0 for the main channel, 1 and 2 for the extra ones.
// Fields a and b change meaning with the kind and flags: time of the next turn, unit direction,
// spin or orbit data.
void RollReveal::spawnStyle (int v)
{
    auto& p = *newParticle();
    const float d = r();

    auto colour811 = [this] { return (std::uint8_t) colourOf (8, 4); };
    auto either = [this] (int first, int second) { return (std::uint8_t) (r() < 0.5f ? first : second); };
    auto whiteOrStyle = [this] { return (std::uint8_t) (r() < 0.5f ? 4 : colourOf (8, 4)); };
    // Keeps the larger velocity component, a fifth faster, and drops the other: (300, 200) becomes
    // (360, 0). The zigzag step swaps vx and vy, which gives right-angled turns only when one of
    // them is 0.
    auto snapToAxis = [] (RevealParticle& q)
    {
        if (std::abs (q.vx) >= std::abs (q.vy)) { q.vx *= 1.2f; q.vy = 0.0f; }
        else                                    { q.vy *= 1.2f; q.vx = 0.0f; }
    };
    // Places a standing kind 5 particle at the centre, its size measured in widths. moveParticles
    // merely ages it, so no velocity is set; the caller adds colour and life.
    auto ripple = [this, &p] (float lo, float hi)
    {
        ++rippleCount;
        p.kind = 5;
        p.x = centreX;
        p.y = centreY;
        p.size = randomRange (lo, hi) * W;
    };

    switch (juce::jlimit (0, 17, derivedStyle))
    {
        case 0:
            centreBurst (p, 0.25f, 0.6f);
            p.kind = 1; p.flags = wobble; p.colourSlot = colour811();
            p.size = randomRange (2.5f, 6.0f) * S; p.life = randomLife (0.9f, 1.8f);
            break;

        case 1:
            // About 6 particles in 100 take the other branch and become fast, short-lived streaks.
            if (d >= 0.06f)
            {
                centreBurst (p, 0.35f, 0.9f);
                p.kind = 9; p.flags = strongDrag; p.colourSlot = whiteOrStyle();
                p.size = randomRange (2.5f, 6.0f) * S; p.life = randomLife (1.0f, 2.2f);
            }
            else
            {
                centreBurst (p, 0.35f, 0.9f);
                // Raises the drawn 0.35 to 0.9 widths per second to 0.77 to 1.98, before
                // preset.speed.
                p.vx *= 2.2f; p.vy *= 2.2f;
                p.kind = 2; p.colourSlot = 4; p.flags = 0;
                p.size = 1.6f * S; p.life = randomLife (0.3f, 0.5f);
            }
            break;

        case 2:
            centreBurst (p, 0.3f, 0.7f);
            p.kind = 1; p.flags = twinkle | wobble | lift; p.colourSlot = colour811();
            p.size = randomRange (3.0f, 6.5f) * S; p.life = randomLife (0.9f, 1.8f);
            break;

        case 3:
            centreBurst (p, 0.2f, 0.5f);
            p.flags = wobble | lift; p.colourSlot = colour811(); p.life = randomLife (1.0f, 2.0f);
            // moveParticles does not lower bubbleCount when a particle dies, so 40 limits how many
            // are made in one reveal, not how many are alive. Both branches draw one size, so
            // reaching the limit does not shift the random stream.
            if (bubbleCount < 40)
            {
                ++bubbleCount;
                p.kind = 4; p.size = randomRange (4.0f, 11.0f) * S;
            }
            else
            {
                p.kind = 1; p.size = randomRange (3.0f, 5.0f) * S;
            }
            break;

        case 4:
        {
            // Starts anywhere in a box of 0.3 by 0.24 widths and moves along one axis from the
            // outset, so the zigzag turns are right-angled without snapToAxis.
            p.x = centreX + (0.3f * r() - 0.15f) * W;
            p.y = centreY + (0.24f * r() - 0.12f) * W;
            float speed = (0.5f + 0.45f * r()) * preset.speed * W;
            if (r() < 0.5f)
                speed = -speed;
            if (r() < 0.5f) { p.vx = speed; p.vy = 0.0f; }
            else            { p.vy = speed; p.vx = 0.0f; }
            // For a zigzag particle a is the age of its next turn, here first at 0.1 to 0.25 s.
            p.kind = 2; p.flags = zigzag; p.a = 0.1f + 0.15f * r();
            p.colourSlot = (std::uint8_t) (r() < 1.0f / 3.0f ? 4 : colourOf (8, 4));
            p.size = 2.0f * S; p.life = randomLife (0.5f, 1.0f);
            break;
        }

        case 5:
            centreBurst (p, 0.35f, 0.8f);
            // The upward kick meets the gravity of 1.06 widths per second squared: by itself it
            // would peak after 0.45 / 1.06, about 0.42 s.
            p.vy -= 0.45f * W;
            p.kind = 3; p.flags = gravity;
            p.colourSlot = (std::uint8_t) (r() < 0.2f ? 4 : colourOf (8, 4));
            p.size = randomRange (2.5f, 4.5f) * S; p.b = randomSigned (6.0f, 14.0f); p.life = randomLife (1.4f, 2.4f);
            break;

        case 6:
            // One particle in five is a ripple until six have been made; from then on they all
            // take the other branch. d is already drawn, so the order of the two tests does not
            // affect the stream.
            if (rippleCount < 6 && d < 0.2f)
            {
                ripple (0.35f, 0.75f);
                p.colourSlot = colour811(); p.life = randomLife (0.9f, 1.4f);
            }
            else
            {
                centreBurst (p, 0.2f, 0.5f);
                p.kind = 1; p.flags = wobble; p.colourSlot = colour811();
                p.size = randomRange (2.5f, 5.0f) * S; p.life = randomLife (0.8f, 1.6f);
            }
            break;

        case 7:
            centreBurst (p, 0.2f, 0.55f);
            p.kind = 1; p.flags = wobble | sink; p.colourSlot = whiteOrStyle();
            p.size = randomRange (2.5f, 5.5f) * S; p.life = randomLife (1.4f, 2.6f);
            break;

        case 8:
            spawnOrbiter (p, v);
            break;

        case 9:
            // Splits 40 to 60 between plain particles in slot 9 and sinking kind 7 ones in slot 8.
            if (d >= 0.6f)
            {
                centreBurst (p, 0.3f, 0.65f);
                p.kind = 1; p.colourSlot = 9; p.flags = strongDrag;
                p.size = randomRange (2.5f, 4.5f) * S; p.life = randomLife (0.9f, 1.8f);
            }
            else
            {
                centreBurst (p, 0.3f, 0.65f);
                p.vy -= 0.15f * W;
                p.kind = 7; p.flags = sink; p.colourSlot = 8;
                p.size = randomRange (4.0f, 9.0f) * S; p.life = randomLife (1.2f, 2.2f);
            }
            break;

        case 10:
            if (v == 1)
            {
                p.x = centreX + (0.1f * r() - 0.05f) * W;
                p.y = centreY;
                // Straight up is -halfPi, so this is a cone of 0.55 radians, about 31 degrees, to
                // either side of it.
                const float angle = (1.1f * r() - 0.55f) - halfPi;
                const float speed = (0.9f + 0.6f * r()) * preset.speed * W;
                p.vx = std::cos (angle) * speed;
                p.vy = std::sin (angle) * speed;
                // centreBurst is not used here, so the wobble phase has to be drawn separately.
                p.kind = 6; p.flags = wobble | lift; p.angle = twoPi * r();
                p.size = randomRange (11.0f, 16.0f) * S; p.life = randomLife (0.45f, 0.8f);
            }
            else if (v == 2 || d < 0.3f)
            {
                centreBurst (p, 0.3f, 0.7f);
                p.kind = 1; p.flags = twinkle | wobble | lift; p.colourSlot = (std::uint8_t) colourOf (9, 3);
                p.size = randomRange (2.5f, 5.0f) * S; p.life = randomLife (0.8f, 1.6f);
            }
            else
            {
                // The rest of variant 0, about 70 in 100, appears spread over the picture and
                // rises at 0.2 to 0.5 widths per second, whatever the preset speed.
                p.x = centreX + randomRange (-0.3f, 0.3f) * W;
                p.y = centreY + randomRange (-0.2f, 0.25f) * W;
                p.vx = randomRange (-0.1f, 0.1f) * W;
                p.vy = -(0.2f + 0.3f * r()) * W;
                p.kind = 6; p.flags = wobble | lift; p.angle = twoPi * r();
                p.size = randomRange (8.0f, 14.0f) * S; p.life = randomLife (0.4f, 0.8f);
            }
            break;

        case 11:
            if (v == 2 || (v == 0 && d < 0.35f))
            {
                centreBurst (p, 0.55f, 1.1f);
                // Halves the shared speed range, so these leave at 0.275 to 0.55 widths per second
                // before preset.speed.
                p.vx *= 0.5f; p.vy *= 0.5f;
                p.kind = 1; p.flags = wobble | sink; p.colourSlot = either (9, 11);
                p.size = randomRange (2.5f, 5.0f) * S; p.life = randomLife (1.0f, 2.0f);
            }
            else
            {
                const bool big = v == 1;
                centreBurst (p, big ? 0.9f : 0.55f, big ? 1.5f : 1.1f);
                p.kind = 10;
                // a and b keep the flight direction as a unit vector: (300, 400) gives 0.6 and
                // 0.8. The lower bound prevents a division by zero.
                const float length = juce::jmax (std::hypot (p.vx, p.vy), 0.001f);
                p.a = p.vx / length;
                p.b = p.vy / length;
                p.colourSlot = either (8, 10);
                p.size = big ? randomRange (16.0f, 28.0f) * S : randomRange (8.0f, 18.0f) * S;
                p.life = randomLife (0.6f, 1.2f);
            }
            break;

        case 12:
            if (v == 2)
            {
                centreBurst (p, 0.7f, 1.3f);
                p.kind = 1; p.flags = twinkle; p.colourSlot = colour811();
                p.size = randomRange (2.0f, 4.0f) * S; p.life = randomLife (0.3f, 0.7f);
            }
            else
            {
                centreBurst (p, v == 1 ? 1.0f : 0.7f, v == 1 ? 1.8f : 1.3f);
                p.kind = 2;
                // Slot 10 gets a third outright plus a quarter of the rest, which makes half of
                // these particles.
                p.colourSlot = (std::uint8_t) (r() < 1.0f / 3.0f ? 10 : colourOf (8, 4));
                p.size = randomRange (1.3f, 2.4f) * S; p.life = randomLife (0.3f, 0.7f);
                if (v == 1)
                {
                    p.flags = zigzag; p.a = 0.06f + 0.08f * r();
                    snapToAxis (p);
                }
            }
            break;

        case 13:
        {
            const float hi = v == 1 ? 0.9f : 0.6f;
            // In variant 0 this gives 45% kind 4, 35% kind 7 and 20% kind 1. Once 40 of kind 4
            // exist, their share falls to the next branch, which then takes 80%; variant 1 then
            // splits the same way.
            if (v != 2 && bubbleCount < 40 && (v == 1 || d < 0.45f))
            {
                ++bubbleCount;
                centreBurst (p, 0.25f, hi);
                p.kind = 4; p.flags = wobble | lift; p.colourSlot = colour811();
                p.size = randomRange (4.0f, 10.0f) * S; p.life = randomLife (1.0f, 1.9f);
            }
            else if (v == 2 || d < 0.8f)
            {
                centreBurst (p, 0.25f, hi);
                p.vy -= 0.3f * W;
                p.kind = 7; p.flags = gravity; p.colourSlot = (std::uint8_t) colourOf (8, 3);
                p.size = randomRange (3.0f, 6.0f) * S; p.life = randomLife (0.9f, 1.6f);
            }
            else
            {
                centreBurst (p, 0.25f, hi);
                p.kind = 1; p.flags = wobble; p.colourSlot = colour811();
                p.size = randomRange (3.0f, 5.0f) * S; p.life = randomLife (0.8f, 1.5f);
            }
            break;
        }

        case 14:
            // Variant 1 always orbits, and spawnOrbiter sends it outwards 1.3 times as fast;
            // variant 0 orbits in 60% of cases.
            if (v == 1 || (v == 0 && d < 0.6f))
            {
                spawnOrbiter (p, v);
            }
            else if (v == 0)
            {
                centreBurst (p, 0.15f, 0.4f);
                p.kind = 12; p.colourSlot = 8; p.flags = wobble | lift;
                p.size = randomRange (10.0f, 16.0f) * S; p.life = randomLife (1.0f, 2.0f);
            }
            else
            {
                centreBurst (p, 0.3f, 0.7f);
                p.kind = 1; p.flags = strongDrag; p.colourSlot = either (9, 10);
                p.size = randomRange (2.5f, 4.5f) * S; p.life = randomLife (0.8f, 1.6f);
            }
            break;

        case 15:
            if (v == 1)
            {
                centreBurst (p, 0.4f, 0.9f);
                p.vy -= 0.55f * W;
                p.kind = 3; p.flags = gravity; p.colourSlot = (std::uint8_t) colourOf (8, 3);
                p.size = randomRange (3.0f, 5.5f) * S; p.b = randomSigned (6.0f, 14.0f); p.life = randomLife (1.6f, 2.6f);
            }
            else if (v == 2 || d >= 0.5f)
            {
                centreBurst (p, 0.3f, 0.8f);
                p.kind = 1; p.flags = wobble | sink; p.colourSlot = either (8, 10);
                p.size = randomRange (2.0f, 4.0f) * S; p.life = randomLife (1.0f, 2.0f);
            }
            else
            {
                centreBurst (p, 0.3f, 0.8f);
                p.kind = 9; p.flags = strongDrag; p.colourSlot = either (8, 11);
                p.size = randomRange (3.0f, 6.0f) * S; p.life = randomLife (1.0f, 2.0f);
            }
            break;

        case 16:
            if (v == 2)
            {
                centreBurst (p, 0.3f, 0.7f);
                p.kind = 1; p.colourSlot = 11; p.flags = strongDrag;
                p.size = randomRange (2.0f, 3.5f) * S; p.life = randomLife (1.0f, 2.0f);
            }
            else
            {
                centreBurst (p, v == 1 ? 0.5f : 0.3f, v == 1 ? 1.1f : 0.7f);
                p.vy -= 0.2f * W;
                // The spin in b also advances the angle that the wobble reads as its phase, so the
                // sway of these particles runs at a rate that depends on their spin.
                p.kind = 11; p.flags = wobble | sink; p.colourSlot = colour811();
                p.size = randomRange (3.5f, 6.5f) * S; p.b = randomSigned (3.0f, 7.0f); p.life = randomLife (1.4f, 2.4f);
            }
            break;

        default: // 17
            // The two colours strictly alternate over the particles of all variants, without a
            // random draw. This stands ahead of the branches so that each particle counts once.
            p.colourSlot = (std::uint8_t) (alternation % 2 == 0 ? 8 : 9);
            ++alternation;
            if (v == 2)
            {
                centreBurst (p, 0.3f, 0.7f);
                p.kind = 1; p.flags = wobble;
                p.size = randomRange (2.5f, 5.0f) * S; p.life = randomLife (0.8f, 1.6f);
            }
            else if (v == 0 && rippleCount < 6 && d < 0.18f)
            {
                // The ripple keeps the colour chosen above. After six of them variant 0 makes
                // streaks instead.
                ripple (0.35f, 0.8f);
                p.life = randomLife (0.7f, 1.2f);
            }
            else
            {
                centreBurst (p, v == 1 ? 1.0f : 0.7f, v == 1 ? 1.7f : 1.2f);
                p.kind = 2;
                p.size = randomRange (1.6f, 2.6f) * S; p.life = randomLife (0.35f, 0.7f);
                if (v == 1)
                {
                    p.flags = zigzag; p.a = 0.08f + 0.08f * r();
                    snapToAxis (p);
                }
            }
            break;
    }
}
