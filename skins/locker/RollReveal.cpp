/*
 * Runs one reveal from start to end: phase 1 pulls particles into the centre, phase 2 holds them
 * there, phases 3 and 4 are the burst, and 0 is idle. begin() builds the state from a request,
 * after which update() must be called with the elapsed time and the current rectangle; burst()
 * jumps ahead to the explosion. The particle pool serves both halves, but a, b, age, vx and vy
 * mean something else while charging, and startBurst converts them. Lengths are taken from W, H
 * and S, which update() refreshes before moving anything.
 */
#include "skins/locker/RollReveal.h"
#include "ui/look/PaintKit.h"

#include <cmath>
#include <limits>

// The preset table, the state machine, the charge particles and the burst physics. The recipes of the burst
// particles are in RevealStyles.cpp, the drawing in RevealPaint.cpp.
//
// Random draws: one Random48 per reveal, seeded from the skin, drawn in the order in which each quantity is
// listed (sampling first, then per particle its offset x and y, size and delay; for sparks their angle, radius,
// colour, size and delay; in the burst the direction where one is needed, then the speed and the life).

namespace
{
constexpr float twoPi = juce::MathConstants<float>::twoPi;

// The row number also has meaning outside the table: begin() picks emitter types, dark arcs and
// ring colours by it, so rows cannot be reordered on their own. The values are matched to fields
// by position.
const RevealPreset presetTable[12] = {
    // particles, sparks, main, second, third, rings, charge, hold, burst, swirl, dim, speed, flash, shake,
    // rumble, ms, tinted, burst sound, dark, beat sounds
    { 80, 0, 30, 0, 0, 1, 0.3f, 0.04f, 0.8f, 0.0f, 0.2f, 0.9f, 0.3f, 0.0f, 0.4f, 220, false, false, false, 0 },
    { 90, 0, 40, 0, 0, 1, 0.3f, 0.04f, 0.8f, 0.0f, 0.25f, 0.9f, 0.35f, 0.0f, 0.45f, 260, false, false, false, 0 },
    { 140, 30, 70, 20, 0, 1, 0.34f, 0.06f, 1.0f, 0.3f, 0.35f, 1.0f, 0.45f, 0.0f, 0.55f, 370, false, false, false, 0 },
    { 200, 60, 100, 40, 0, 2, 0.38f, 0.08f, 1.2f, 0.6f, 0.45f, 1.1f, 0.55f, 2.0f, 0.65f, 480, false, false, false, 0 },
    { 250, 80, 130, 60, 60, 2, 0.42f, 0.1f, 1.4f, 0.9f, 0.55f, 1.2f, 0.65f, 3.0f, 0.75f, 590, false, true, false, 1 },
    { 300, 110, 160, 70, 90, 3, 0.46f, 0.12f, 1.6f, 1.2f, 0.65f, 1.3f, 0.75f, 4.0f, 0.85f, 700, false, true, false, 1 },
    { 340, 140, 180, 160, 40, 4, 0.52f, 0.16f, 2.2f, 1.5f, 0.75f, 1.4f, 0.9f, 6.0f, 0.95f, 810, true, true, false, 2 },
    { 360, 170, 210, 130, 0, 4, 0.58f, 0.22f, 2.6f, -2.4f, 0.9f, 1.3f, 0.8f, 6.0f, 1.0f, 920, true, true, true, 2 },
    { 270, 95, 150, 50, 40, 2, 0.44f, 0.11f, 1.5f, 1.0f, 0.6f, 1.25f, 0.7f, 3.5f, 0.8f, 650, false, true, false, 1 },
    { 310, 120, 175, 70, 60, 3, 0.48f, 0.14f, 1.9f, 1.25f, 0.7f, 1.35f, 0.8f, 5.0f, 0.9f, 760, false, true, false, 1 },
    { 330, 135, 180, 90, 60, 4, 0.52f, 0.16f, 2.1f, 1.3f, 0.75f, 1.4f, 0.85f, 5.5f, 0.95f, 800, true, true, false, 2 },
    { 360, 150, 200, 90, 60, 4, 0.55f, 0.18f, 2.4f, 1.4f, 0.8f, 1.4f, 0.9f, 6.0f, 1.0f, 880, true, true, false, 2 },
};

// Nearest integer, halves to the even neighbour.
int roundEven (float v)
{
    // nearbyint follows the current rounding mode, which by default turns 2.5 into 2 and 3.5 into
    // 4.
    return (int) std::nearbyint (v);
}

// Keeps 40% of a count: 80 becomes 32. A count of 1 would round to 0 and is held at 1, while 0
// stays 0 so that an unused channel stays unused.
int thinned (int count)
{
    return count > 0 ? juce::jmax (1, roundEven ((float) count * 0.4f)) : 0;
}

// Each channel moved towards 255: the integer part of 255 - (255 - c) * k.
juce::Colour lightenBy (juce::Colour c, float k)
{
    auto channel = [k] (juce::uint8 v) { return (juce::uint8) (int) (255.0f - (255.0f - (float) v) * k); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}

// Eases from 0 to 1 with no slope at either end. x must lie within 0 to 1; a value of 2 would give
// -4.
float smoothStep (float x)
{
    return x * x * (3.0f - 2.0f * x);
}

using paintkit::clamp01;
} // namespace

// Works on a copy, so the table itself never changes. Reduced mode thins the particles, removes
// sparks, dimming and shake, and fixes the charge at 0.3 s whatever the row; row 7's burst goes
// from 2.6 to 1.95 s.
RevealPreset revealPreset (int row, bool reduced)
{
    auto p = presetTable[juce::jlimit (0, 11, row)];
    p.flash = juce::jmin (p.flash, 0.9f);

    if (reduced)
    {
        p.pictureParticles = thinned (p.pictureParticles);
        p.burstMain = thinned (p.burstMain);
        p.burstSecond = thinned (p.burstSecond);
        p.burstThird = thinned (p.burstThird);
        p.ringSparks = 0;
        p.rings = juce::jmin (p.rings, 1);
        p.chargeTime = 0.3f;
        p.holdTime = juce::jmin (p.holdTime, 0.08f);
        p.burstTime *= 0.75f;
        p.dim = 0.0f;
        p.shake = 0.0f;
    }
    return p;
}

// beat counts from 1, as beatEvent does, and beatSounds picks the row: 1 and beat 2 give 52.
// Values outside the table are moved to its nearest entry.
int revealBeatSound (int beatSounds, int beat)
{
    static const int table[3][3] = { { 72, 64, 56 }, { 60, 52, 44 }, { 48, 40, 32 } };
    return table[juce::jlimit (0, 2, beatSounds)][juce::jlimit (1, 3, beat) - 1];
}

// Without four skin colours it makes them from the rarity colour, turning the hue by 0.08 at each
// step. Colours are made opaque because setColourSlots reads alpha 0 as not given.
// request.presetRow must be set before the call, since it decides whether the accent is tinted.
void fillRevealColours (RevealRequest& request, const juce::Colour* four, juce::Colour rarityColour)
{
    const auto rarity = rarityColour.withAlpha ((juce::uint8) 255);
    for (int i = 0; i < 4; ++i)
        request.skinColours[(size_t) i] = four != nullptr ? four[i].withAlpha ((juce::uint8) 255)
                                                          : rarity.withRotatedHue (0.08f * (float) i);
    request.white = juce::Colour (0xffffffff);
    request.rarity = rarity;
    request.lightRarity = lightenBy (rarity, 0.625f);
    request.accent = revealPreset (request.presetRow, false).tinted ? lightenBy (rarity, 0.8f) : juce::Colour (0xffffffff);
}

// Mixes the bits so that neighbouring inputs give unrelated outputs. Each step can be undone, so
// two inputs never share a result; 0 maps to 0. The multiplications rely on unsigned wrap-around.
std::uint32_t revealHash32 (std::uint32_t x) noexcept
{
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

//==============================================================================
RollReveal::RollReveal() : random ((std::uint64_t) juce::Random().nextInt64())
{
}

// Advances the same generator as colourOf and the bolt seeds, so the order of calls across all of
// them decides the show.
float RollReveal::r()
{
    return random.nextFloat();
}

float RollReveal::randomRange (float lo, float hi)
{
    return lo + r() * (hi - lo);
}

// Draws the size first and the sign second, so a range of 6 to 14 gives 6 to 14 or -14 to -6 and
// nothing in between.
float RollReveal::randomSigned (float lo, float hi)
{
    const auto v = randomRange (lo, hi);
    return r() < 0.5f ? -v : v;
}

// Cuts a life short so that the particle is gone 0.02 s before the burst ends. With
// preset.burstTime 0.8 and 0.2 s elapsed the cap is 0.83 s; near the end it stays at 0.12 s. The
// range is drawn even when the cap wins, so the stream does not depend on timing here.
float RollReveal::randomLife (float lo, float hi)
{
    const auto cap = juce::jmax (preset.burstTime + 0.25f - burstTime - 0.02f, 0.12f);
    return juce::jmin (cap, randomRange (lo, hi));
}

// The last slot is first + count - 1: colourOf (8, 4) gives 8 to 11.
int RollReveal::colourOf (int first, int count)
{
    return first + random.nextInt (count);
}

// Stops the show at once: phase 0 makes update() return early. Fields not cleared here, such as
// beatMask and the emitters, are set again by begin().
void RollReveal::reset()
{
    particleCount = 0;
    phase = 0;
    phaseTime = 0.0f;
    burstTime = 0.0f;
    chargeLevel = 0.0f;
    beatEvent = 0;
    picture = {};
}

// The lower bound of 1 keeps the divisions by W away from zero for an empty rectangle. S is 1 at a
// width of 490 and stops at 0.6 below 294 and at 1.8 above 882.
void RollReveal::setGeometry (juce::Rectangle<float> rect)
{
    W = juce::jmax (rect.getWidth(), 1.0f);
    H = juce::jmax (rect.getHeight(), 1.0f);
    centreX = rect.getX() + rect.getWidth() * 0.5f;
    centreY = rect.getY() + rect.getHeight() * 0.5f;
    S = juce::jlimit (0.6f, 1.8f, W / 490.0f);
}

// Starts a show from scratch, even while another is running. The particles of the charge are made
// here; those of the burst come later from the emitters.
void RollReveal::begin (const RevealRequest& request, juce::Rectangle<float> rect)
{
    presetRow = juce::jlimit (0, 11, request.presetRow);
    intensity = request.intensity;
    reduced = request.reduced;
    style = juce::jlimit (0, 10, request.effectStyle);
    // A value of 8 or more becomes -1, which derivedStyle below treats as no creature.
    creatureStyle = request.creatureStyle < 8 ? request.creatureStyle : -1;
    picture = request.picture;
    preset = revealPreset (presetRow, reduced);

    phase = 1;
    phaseTime = burstTime = totalTime = 0.0f;
    updateCount = 0;
    chargeLevel = 0.0f;
    burstFlash = 1.0f;
    burstPictureScale = 0.12f;
    burstPictureAlpha = 0.0f;
    particleCount = 0;
    beatEvent = beatMask = 0;
    bubbleCount = rippleCount = alternation = 0;
    emitters = {};
    for (int i = 0; i < (int) bolts.size(); ++i)
        bolts[(size_t) i] = { 0.0f, 0.0f, -0.06f * (float) i, 0.0f, 0u };

    // The same skin with the same settings gives the same show.
    auto colourBits = [&request] (int i) { return (std::uint64_t) request.skinColours[(size_t) i].getARGB(); };
    // The cast through a signed type turns -1 into all ones, so adding 1 wraps to 0 and a skin
    // without a creature adds nothing to the seed.
    const auto creature = (std::uint64_t) (std::int64_t) creatureStyle;
    std::uint64_t seed = (creature + 1u) * 4061u + (std::uint64_t) presetRow * 31000093u + colourBits (0)
                       + (std::uint64_t) style * 245489u;
    // Multiplying by 31 between the colours makes their order count, so the same four colours in
    // another order give another seed. Overflow simply wraps.
    seed = ((seed * 31u + colourBits (1)) * 31u + colourBits (2)) * 31u + colourBits (3);
    random = Random48 (seed & Random48::stateMask);

    // A creature style wins over the rest: 3 gives 13. Without one, row 11 uses 10 and other rows
    // the requested effect style.
    derivedStyle = (creatureStyle >= 0 && creatureStyle <= 7) ? creatureStyle + 10 : (presetRow == 11 ? 10 : style);
    darkArcs = ! reduced && (derivedStyle == 8 || presetRow == 7);
    // Whole-number division: row 0 gives 30 / 70 + 2 = 2 bolts, row 6 gives 340 / 70 + 2 = 6.
    boltCount = (derivedStyle == 12 && ! reduced)
                    ? juce::jlimit (2, 6, (preset.burstMain + preset.burstSecond) / 70 + 2)
                    : 0;

    // The order matters: the colour slots read preset.tinted, the style colours read slots 0 to 3,
    // and the spawning further down needs both the slots and the geometry.
    setColourSlots (request);
    setStyleColours();
    buildSprites();
    setGeometry (rect);

    // Emitter channels.
    const auto k = juce::jlimit (0.1f, 1.0f, intensity);
    // Intensity thins the counts, but a channel that has particles keeps at least one: 30 at 0.5
    // gives 15.
    auto scaled = [k] (int n) { return n > 0 ? juce::jmax (1, roundEven ((float) n * k)) : 0; };
    // Type 0 leaves a channel off. Rows 0 and 1 use the main channel alone, rows 2 to 7 add
    // generic sparks, and rows from 8 up use variants 1 and 2 of the style recipe.
    int second = 0, third = 0;
    if (presetRow == 2 || presetRow == 3)      { second = 4; }
    else if (presetRow == 4 || presetRow == 5) { second = 4; third = 5; }
    else if (presetRow == 6)                   { second = 6; third = 7; }
    else if (presetRow == 7)                   { second = 8; }
    else if (presetRow >= 8)                   { second = 2; third = 3; }

    const int types[3] = { 1, second, third };
    const int counts[3] = { preset.burstMain, preset.burstSecond, preset.burstThird };
    for (int c = 0; c < 3; ++c)
    {
        auto& e = emitters[(size_t) c];
        e.type = types[c];
        e.initial = e.remaining = types[c] != 0 ? scaled (counts[c]) : 0;
        e.accumulator = 0.0f;
    }

    // Shock rings.
    ringCount = juce::jmin (preset.rings, 4);
    for (int i = 0; i < ringCount; ++i)
    {
        auto& ring = rings[(size_t) i];
        // Later rings live longer and grow larger. With four rings the first gets life 0.95 and
        // size 1.3, the last 1.1 and 1.66.
        ring.life = (float) ringCount * 0.1f + 0.55f + 0.05f * (float) i;
        ring.size = (float) ringCount * 0.1f + 0.9f + 0.12f * (float) i;
        ring.colour = (i % 2 == 0) ? slots[5] : (presetRow == 11 ? slots[9] : slots[6]);
    }

    glowColour = juce::Colour (0xffffffff).interpolatedWith (slots[5], preset.tinted ? 0.45f : 0.3f);

    // Both calls draw from the seeded stream, so swapping them would change the show. The picture
    // is needed only for this sampling, and the reference to it is dropped afterwards.
    spawnPictureParticles (picture, scaled (preset.pictureParticles));
    spawnRingSparks (scaled (preset.ringSparks));
    picture = {};
}

// Fills slots 0 to 7 and 12, taking alpha 0 as not given. The rarity colour is settled first
// because the fallbacks for the skin colours, the light tone and a tinted accent are derived from
// it.
void RollReveal::setColourSlots (const RevealRequest& request)
{
    const auto rarity = request.rarity.getAlpha() == 0 ? juce::Colour (0xffffffff) : request.rarity.withAlpha ((juce::uint8) 255);
    for (int i = 0; i < 4; ++i)
    {
        const auto c = request.skinColours[(size_t) i];
        slots[(size_t) i] = c.getAlpha() == 0 ? rarity.withRotatedHue (0.08f * (float) i) : c.withAlpha ((juce::uint8) 255);
    }
    slots[4] = request.white.getAlpha() == 0 ? juce::Colour (0xffffffff) : request.white;
    slots[5] = rarity;
    slots[6] = request.lightRarity.getAlpha() == 0 ? lightenBy (rarity, 0.625f) : request.lightRarity;
    slots[7] = request.accent.getAlpha() != 0 ? request.accent : (preset.tinted ? rarity : juce::Colour (0xffffffff));
    slots[12] = juce::Colour (0xff0c0c0e);
}

//==============================================================================
// Charge particles.

RevealParticle* RollReveal::newParticle()
{
    if (particleCount >= poolSize)
        return nullptr;
    auto& p = particles[(size_t) particleCount++];
    // Entries are reused after a particle dies or a new show begins, so the old contents must be
    // wiped; recipes leave some fields unset.
    p = RevealParticle();
    return &p;
}

void RollReveal::spawnPictureParticles (const juce::Image& source, int n)
{
    if (n <= 0)
        return;
    // The sampling below writes into the pool directly, past newParticle(), so n has to fit the
    // free space beforehand.
    n = juce::jmin (n, poolSize - particleCount);
    if (n <= 0)
        return;

    const int first = particleCount;
    int taken = 0;

    if (source.isValid() && source.getWidth() >= 32 && source.getHeight() >= 32)
    {
        const int pw = source.getWidth(), ph = source.getHeight();
        // The grid step is a 24th of the shorter side within 4 to 16 pixels: a 200 by 280 picture
        // is read at every 8th pixel.
        const int d = juce::jlimit (4, 16, juce::jmin (pw, ph) / 24);
        const juce::Image::BitmapData pixels (source, juce::Image::BitmapData::readOnly);

        // Reservoir sampling over the opaque grid pixels: the n particles are a uniform sample of all of them.
        // The chosen pixel waits in x and y until its particle is made.
        int candidates = 0;
        for (int py = d / 2; py < ph; py += d)
            for (int px = d / 2; px < pw; px += d)
            {
                if (pixels.getPixelColour (px, py).getAlpha() <= 200)
                    continue;
                ++candidates;
                if (candidates <= n)
                {
                    auto& p = particles[(size_t) (first + candidates - 1)];
                    p = RevealParticle();
                    p.x = (float) px;
                    p.y = (float) py;
                }
                else if (const int j = random.nextInt (candidates); j < n)
                {
                    // Candidate number k gets here with a chance of n / k: for 80 particles the
                    // 200th replaces one with a chance of 0.4.
                    particles[(size_t) (first + j)].x = (float) px;
                    particles[(size_t) (first + j)].y = (float) py;
                }
            }
        // With fewer opaque grid pixels than n there are fewer particles; the gap is not filled.
        taken = juce::jmin (candidates, n);

        for (int i = 0; i < taken; ++i)
        {
            auto& p = particles[(size_t) (first + i)];
            // The pixel position must be read out before p is reset further down.
            const int px = (int) p.x, py = (int) p.y;
            const auto colour = pixels.getPixelColour (px, py);

            // Picks the skin slot nearest in squared RGB distance; on a tie the lower slot stays.
            // The largest distance, 3 * 255 * 255, fits an int easily.
            int best = 0;
            int bestDistance = std::numeric_limits<int>::max();
            for (int s = 0; s < 4; ++s)
            {
                const auto& c = slots[(size_t) s];
                const int dr = (int) colour.getRed() - (int) c.getRed();
                const int dg = (int) colour.getGreen() - (int) c.getGreen();
                const int db = (int) colour.getBlue() - (int) c.getBlue();
                const int distance = dr * dr + dg * dg + db * db;
                if (distance < bestDistance)
                {
                    bestDistance = distance;
                    best = s;
                }
            }

            const auto fd = (float) d;
            // Shifts the point by up to 0.4 of a grid step to hide the grid, then maps the picture
            // onto 92% of the rectangle. Without the shift, pixel 150 of 200 at W = 490 lands 50 *
            // 490 * 0.92 / 200 = 112.7 to the right of the centre.
            const float ox = ((float) px + (0.8f * r() - 0.4f) * fd - (float) pw * 0.5f) * W * 0.92f / (float) pw;
            const float oy = ((float) py + (0.8f * r() - 0.4f) * fd - (float) ph * 0.5f) * H * 0.92f / (float) ph;
            p = RevealParticle();
            p.kind = 0;
            p.colourSlot = (std::uint8_t) best;
            p.a = ox;
            p.b = oy;
            p.size = (1.8f + 1.2f * r()) * S;
            // While charging, age is the share of the charge at which the particle reaches the
            // centre. One starting in the middle arrives at 0.55 to 0.65, one half a width out or
            // farther at 0.9 to 1.
            p.age = juce::jmin (1.0f, 0.55f + 0.35f * juce::jmin (1.0f, std::hypot (ox, oy) / (W * 0.5f)) + 0.1f * r());
            p.x = centreX + ox;
            p.y = centreY + oy;
        }
        // The count is raised only now, when the entries are complete.
        particleCount = first + taken;
    }

    // A single sampled particle is enough to skip the fallback.
    if (taken > 0)
        return;

    // No usable picture: an ellipse of particles.
    for (int i = 0; i < n; ++i)
    {
        auto* p = newParticle();
        if (p == nullptr)
            return;
        const float theta = twoPi * r();
        // g places the particle between 0.55 and 1 of the ellipse's radius and also delays its
        // arrival, so outer ones come in last, as with a sampled picture.
        const float g = 0.55f + 0.45f * r();
        p->kind = 0;
        p->a = std::cos (theta) * g * W * 0.46f;
        p->b = std::sin (theta) * g * H * 0.46f;
        p->colourSlot = (std::uint8_t) colourOf (0, 4);
        p->size = (1.8f + 1.2f * r()) * S;
        p->age = juce::jmin (1.0f, 0.55f + 0.35f * g + 0.1f * r());
        p->x = centreX + p->a;
        p->y = centreY + p->b;
    }
}

void RollReveal::spawnRingSparks (int n)
{
    for (int i = 0; i < n; ++i)
    {
        auto* p = newParticle();
        if (p == nullptr)
            return;
        const float theta = twoPi * r();
        // Sparks start 0.65 to 0.85 widths from the centre, farther out than the picture particles
        // of a typical rectangle, and arrive in the last quarter of the charge.
        const float radius = (1.3f + 0.4f * r()) * W * 0.5f;
        p->kind = 1;
        p->a = std::cos (theta) * radius;
        p->b = std::sin (theta) * radius * 0.8f;
        p->colourSlot = (std::uint8_t) (r() < 0.2f ? 4 : colourOf (0, 4));
        p->size = (2.5f + 2.5f * r()) * S;
        p->age = 0.75f + 0.25f * r();
        p->x = centreX + p->a;
        p->y = centreY + p->b;
    }
}

// Places each particle from its stored offset a, b instead of moving it on from its last position,
// so the result depends on p, the charge level and the centre, not on the number of updates.
void RollReveal::pullIn (float p)
{
    const float phi = preset.swirl * chargeLevel;
    const float cs = std::cos (phi), sn = std::sin (phi);
    const float pictureFade = juce::jmin (1.0f, 10.0f * p);

    for (int i = 0; i < particleCount; ++i)
    {
        auto& q = particles[(size_t) i];
        // g runs from 0 to 1 by the particle's own arrival time. With age 0.6 and p 0.3 it is 0.5,
        // and e is 0.5 to the power 2.4, about 0.19: a slow start and a rush at the end.
        const float g = juce::jmin (1.0f, p / juce::jmax (q.age, 0.05f));
        const float e = std::pow (g, 2.4f);
        const float rx = q.a * cs - q.b * sn, ry = q.a * sn + q.b * cs;
        q.x = centreX + rx * (1.0f - e);
        q.y = centreY + ry * (1.0f - e);
        // While charging, vx holds the pull progress and vy a fade value, not velocities.
        // startBurst overwrites both.
        q.vx = e;
        const float f = q.kind == 0 ? pictureFade : 0.9f * juce::jmin (1.0f, 4.0f * g);
        // Over the last fifth of the way the fade value drops to 15% of what it was.
        q.vy = f * (1.0f - 0.85f * smoothStep (clamp01 ((e - 0.8f) / 0.2f)));
    }
}

//==============================================================================
void RollReveal::update (float dt, juce::Rectangle<float> rect)
{
    if (phase == 0)
        return;

    // A NaN or infinite step counts as 0, and a long pause moves the show on by 0.1 s at most.
    dt = std::isfinite (dt) ? juce::jlimit (0.0f, 0.1f, dt) : 0.0f;
    setGeometry (rect);
    totalTime += dt;
    ++updateCount;

    if (phase == 1)
    {
        phaseTime += dt;
        const float p = clamp01 (phaseTime / juce::jmax (preset.chargeTime, 0.01f));
        // The level lags behind time, so the thresholds 0.25, 0.5 and 0.75 fall at about 56%, 75%
        // and 89% of the charge and the beats come faster and faster.
        chargeLevel = std::pow (p, 2.4f);

        static constexpr float thresholds[3] = { 0.25f, 0.5f, 0.75f };
        for (int b = 0; b < 3; ++b)
            if (chargeLevel >= thresholds[b] && (beatMask & (1 << b)) == 0)
            {
                // The mask lets each beat fire once. If one update passes several thresholds,
                // beatEvent ends up with the last of them.
                beatMask |= 1 << b;
                if (beatEvent != 4)
                    beatEvent = b + 1;
            }

        pullIn (p);
        if (phaseTime >= preset.chargeTime)
        {
            phase = 2;
            // Time beyond the charge is not carried into the hold, which therefore lasts its full
            // length.
            phaseTime = 0.0f;
            chargeLevel = 1.0f;
            pullIn (1.0f);
        }
        return;
    }

    if (phase == 2)
    {
        phaseTime += dt;
        // Repeated during the hold because the rectangle may have moved; with p = 1 each particle
        // sits on the current centre.
        pullIn (1.0f);
        if (phaseTime >= preset.holdTime)
            startBurst (false);
        return;
    }

    updateBurst (dt);
}

void RollReveal::burst()
{
    // Does nothing when idle or already bursting, so a repeated call cannot restart the burst.
    if (phase == 1 || phase == 2)
        startBurst (phase == 1);
}

void RollReveal::startBurst (bool fromCharge)
{
    // These three values must be taken before phase and chargeLevel change, since pictureScale()
    // and pictureAlpha() answer by phase. A burst out of the charge gets a weaker flash and
    // continues from the picture's present size; out of the hold it starts at 0.12 and invisible.
    burstFlash = fromCharge ? chargeLevel : 1.0f;
    burstPictureScale = juce::jmax (pictureScale(), 0.12f);
    burstPictureAlpha = pictureAlpha();

    phase = 3;
    phaseTime = 0.0f;
    burstTime = 0.0f;
    chargeLevel = 1.0f;
    beatEvent = 4;

    for (int i = 0; i < particleCount; ++i)
    {
        auto& p = particles[(size_t) i];
        float dx = p.x - centreX, dy = p.y - centreY;
        float length = std::hypot (dx, dy);
        // After a full charge the particles lie on the centre and have no direction of their own.
        // They get a random one, normalised after the flattening, and count as 0.2 widths out.
        if (length < 1.0f)
        {
            const float theta = twoPi * r();
            dx = std::cos (theta);
            dy = 0.78f * std::sin (theta);
            const float unit = std::hypot (dx, dy);
            dx /= unit;
            dy /= unit;
            length = 0.2f * W;
        }
        else
        {
            dx /= length;
            dy /= length;
        }
        // The factor 3 nearly cancels plain drag, which decays at ln 20, about 3.0 per second, so
        // the bracket is roughly the distance a particle would cover if it lived long enough. At W
        // = 490, speed 1 and length 98 that is about 122 to 250 pixels.
        const float speed = ((0.04f + 0.18f * r()) * W * preset.speed + (1.05f + 0.4f * r()) * length) * 3.0f;
        p.vx = dx * speed;
        p.vy = dy * speed;
        // From here on age and life are seconds lived and seconds allowed.
        p.age = 0.0f;
        p.life = juce::jmin (juce::jmax (preset.burstTime + 0.25f - burstTime - 0.02f, 0.12f), 0.6f + 0.6f * r());
    }
}

void RollReveal::updateBurst (float dt)
{
    burstTime += dt;
    // 0.25 s is also when pictureScale() reaches its final 1, so the change to phase 4 causes no
    // jump.
    if (phase == 3 && burstTime >= 0.25f)
        phase = 4;
    if (burstTime >= preset.burstTime + 0.25f)
    {
        phase = 0;
        phaseTime = burstTime = 0.0f;
        chargeLevel = 0.0f;
        beatEvent = 0;
        particleCount = 0;
        picture = {};
        return;
    }

    // Each channel spends its particles evenly over the first 0.3 s.
    for (auto& e : emitters)
    {
        if (e.remaining <= 0)
            continue;
        // The fraction carries over between updates: 30 particles at 60 updates per second add
        // 1.67 each time, giving one now and sometimes two. At 0.3 s the remainder is released in
        // one go, so rounding loses none.
        e.accumulator += (float) e.initial * dt / 0.3f;
        if (burstTime >= 0.3f)
            e.accumulator = (float) e.remaining;
        while (e.accumulator >= 1.0f && e.remaining >= 1)
        {
            --e.remaining;
            e.accumulator -= 1.0f;
            spawn (e.type);
        }
    }

    // The last moment at which a bolt may strike again: 0.65 s for a burst of 0.8 s, and never
    // later than 1.25 s. Bolts already running are left to finish.
    const float refire = juce::jmin (0.5f * preset.burstTime, 1.0f) + 0.25f;
    for (int i = 0; i < boltCount; ++i)
    {
        auto& bolt = bolts[(size_t) i];
        bolt.timer += dt;
        if (bolt.timer >= bolt.life && burstTime < refire)
        {
            bolt.angle = twoPi * r();
            bolt.length = (0.3f + 0.4f * r()) * W;
            bolt.timer = 0.0f;
            bolt.life = 0.16f + 0.2f * r();
            bolt.seed = random.next32();
        }
    }

    moveParticles (dt);
}

void RollReveal::moveParticles (float dt)
{
    // Each base is the share of speed left after one second. Raising it to dt makes the result
    // independent of the step: two halves of 0.05 multiply back to 0.05.
    const float drag = std::pow (0.05f, dt), strongDrag = std::pow (0.004f, dt);
    const float gravityDrag = std::pow (0.55f, dt), orbitDrag = std::pow (0.25f, dt);

    for (int i = 0; i < particleCount;)
    {
        auto& p = particles[(size_t) i];
        p.age += dt;
        if (p.age >= p.life)
        {
            // The last particle fills the gap and i stays put, so the moved one is handled in this
            // same pass. The order in the pool is therefore not kept.
            p = particles[(size_t) (particleCount - 1)];
            --particleCount;
            continue;
        }
        ++i;

        if (p.kind == 5)
            continue;

        if (p.kind == 8)
        {
            p.angle += p.b * dt;
            // With a dark preset an orbiter falls inwards for the last 38% of its life, at a speed
            // proportional to its radius, so it slows as it nears the centre. Otherwise its
            // outward speed loses three quarters each second.
            p.vx = (preset.dark && p.age > 0.62f * p.life) ? -2.2f * p.a : p.vx * orbitDrag;
            p.a = juce::jmax (0.0f, p.a + p.vx * dt);
            p.x = centreX + std::cos (p.angle) * p.a;
            p.y = centreY + std::sin (p.angle) * p.a * 0.6f;
            continue;
        }

        if ((p.flags & 0x02) != 0)
        {
            if (p.age >= p.a)
            {
                // Turns an axis-bound particle by a right angle, (300, 0) to (0, 300), and
                // reverses it half the time. No drag applies in this branch; a moves on to the age
                // of the next turn.
                std::swap (p.vx, p.vy);
                p.a += 0.1f + 0.18f * r();
                if (r() < 0.5f)
                {
                    p.vx = -p.vx;
                    p.vy = -p.vy;
                }
            }
        }
        else if ((p.flags & 0x10) != 0)
        {
            // Only the sideways speed is damped here; the fall keeps gaining speed.
            p.vx *= gravityDrag;
            p.vy += 1.06f * W * dt;
        }
        else
        {
            const float f = (p.flags & 0x40) != 0 ? strongDrag : drag;
            p.vx *= f;
            p.vy *= f;
        }

        // y grows downwards, so lift is negative. Against plain drag, lift settles at about 0.2
        // widths per second and sink at about 0.08.
        if ((p.flags & 0x04) != 0)
            p.vy -= 0.6f * W * dt;
        if ((p.flags & 0x08) != 0)
            p.vy += 0.25f * W * dt;
        if ((p.flags & 0x20) != 0)
            p.vx += std::sin (3.0f * totalTime + p.angle) * 0.08f * W * dt;

        p.x += p.vx * dt;
        p.y += p.vy * dt;

        if (p.kind == 3 || p.kind == 11)
            p.angle += p.b * dt;
    }
}

//==============================================================================
float RollReveal::pictureScale() const
{
    // The charge shrinks the picture from 1 to 0.12. The burst grows it from the saved scale to
    // 1.06 within 0.175 s and eases it back to 1 by 0.25 s; starting at 0.12, it is at 0.825
    // halfway through the growth.
    switch (phase)
    {
        case 1: return 1.0f - 0.88f * chargeLevel;
        case 2: return 0.0f;
        case 3:
        {
            const float a = clamp01 (4.0f * burstTime);
            if (a >= 0.7f)
            {
                const float c = (a - 0.7f) / 0.3f;
                return 1.06f - 0.06f * smoothStep (c);
            }
            const float u = 1.0f - a / 0.7f;
            return (1.0f - u * u) * (1.06f - burstPictureScale) + burstPictureScale;
        }
        default: return 1.0f;
    }
}

float RollReveal::pictureAlpha() const
{
    switch (phase)
    {
        // Fully visible up to a charge level of 0.55 and gone at 0.85.
        case 1: return clamp01 ((0.85f - chargeLevel) / 0.3f);
        case 2: return 0.0f;
        case 3: return burstPictureAlpha + (1.0f - burstPictureAlpha) * clamp01 (burstTime / 0.06f);
        default: return 1.0f;
    }
}

juce::Point<int> RollReveal::shakeOffset() const
{
    if (preset.shake == 0.0f || phase == 0 || phase == 1)
        return {};

    // The hold builds up to a quarter of the preset's shake. The burst starts at full strength and
    // dies away with the square of the time left: 6 pixels have become 1.5 after 0.15 s and
    // nothing at 0.3 s.
    float c = 0.0f;
    if (phase == 2)
        c = preset.shake * 0.25f * clamp01 (phaseTime / juce::jmax (preset.holdTime, 0.01f));
    else if (burstTime < 0.3f)
        c = preset.shake * juce::square (1.0f - burstTime / 0.3f);

    // The two axes swing at different rates, so the path is not a plain circle. Rounding gives
    // whole pixels, so a swing under half a pixel does not show.
    return { (int) std::round (std::sin (83.0f * totalTime) * c), (int) std::round (std::cos (71.0f * totalTime) * c) };
}
