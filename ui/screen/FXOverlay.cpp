/*
 * Keeps short-lived sparks, ripples, streaks and a flash, and draws them with film grain over the
 * view. The emit calls add entries, tick ages and removes them, and paint reads them without
 * changing them. Repaints are limited to coveredArea, so its boxes must enclose whatever paint
 * draws for each kind of effect. frameCount, advanced by tick, picks the flash bars and the
 * animated grain.
 */
#include "ui/screen/FXOverlay.h"

#include <cmath>

namespace
{
// In the default rounding mode ties go to the even number: 2.5 gives 2 and 3.5 gives 4.
int roundHalfEven (float v) { return (int) std::nearbyint (v); }

juce::Colour withAlpha (juce::uint32 argb, float alpha)
{
    return juce::Colour (argb).withAlpha (juce::jlimit (0.0f, 1.0f, alpha));
}

// An empty list returns 0 because nextInt needs a positive bound. Paint replaces the alpha, so
// such entries are drawn black.
juce::uint32 pick (juce::Random& r, const std::vector<juce::uint32>& colours)
{
    if (colours.empty())
        return 0;
    return colours[(size_t) r.nextInt ((int) colours.size())];
}
} // namespace

FXOverlay::FXOverlay (const LookRecord* record, AppSettings& s) : lookRecord (record), settings (s)
{
    setInterceptsMouseClicks (false, false);
}

float FXOverlay::density() const noexcept
{
    return settings.fxDensity == 0 ? 0.4f : (settings.fxDensity == 2 ? 1.8f : 1.0f);
}

// Strength sets both the ripple's duration and the spark count: strength 1 gives 8 sparks at
// normal density, 3 at low and 14 at high. It must be above 0, since paint divides by the
// duration.
void FXOverlay::emitSparks (juce::Point<float> p, juce::uint32 colour, float strength)
{
    if (! emitting())
        return;
    juce::Random r;
    ripples.push_back ({ p.x, p.y, 0.0f, strength * 0.45f, colour });
    const int n = roundHalfEven (strength * 8.0f * density());
    for (int i = 0; i < n; ++i)
    {
        const float angle = r.nextFloat() * juce::MathConstants<float>::twoPi;
        const float speed = r.nextFloat() * 160.0f + 60.0f;
        const float vx = std::cos (angle) * speed;
        // y grows downwards, so the -40 gives the sparks a slight lift before gravity pulls them
        // back.
        const float vy = std::sin (angle) * speed - 40.0f;
        const float life = r.nextFloat() * 0.35f + 0.25f;
        const float size = 2.0f + 2.0f * (float) r.nextInt (2);
        const auto c = r.nextBool() ? colour : 0xffffffffu;
        particles.push_back ({ p.x, p.y, vx, vy, 0.0f, life, size, c });
    }
}

// Starts particles at random points on the rectangle's four sides and throws them away from its
// centre. Density scales the particles only; the 14 streaks and the flash come with each burst.
void FXOverlay::emitBurst (juce::Rectangle<float> rect, const std::vector<juce::uint32>& colours, int count)
{
    if (! emitting())
        return;
    juce::Random r;
    const auto c = rect.getCentre();
    const int n = roundHalfEven ((float) count * density());
    for (int i = 0; i < n; ++i)
    {
        const int side = r.nextInt (4);
        const float t = r.nextFloat();
        juce::Point<float> p;
        switch (side)
        {
            case 0: p = { rect.getX() + t * rect.getWidth(), rect.getY() }; break;
            case 1: p = { rect.getX() + t * rect.getWidth(), rect.getBottom() }; break;
            case 2: p = { rect.getX(), rect.getY() + t * rect.getHeight() }; break;
            default: p = { rect.getRight(), rect.getY() + t * rect.getHeight() }; break;
        }
        const auto d = p - c;
        // The minimum of 1 keeps the direction finite when a point falls on the centre, as in an
        // empty rectangle.
        const float dist = juce::jmax (std::hypot (d.x, d.y), 1.0f);
        const float speed = r.nextFloat() * 380.0f + 80.0f;
        const float size = 2.0f + 2.0f * (float) r.nextInt (3);
        const float vx = (r.nextFloat() - 0.5f) * 90.0f + d.x / dist * speed;
        const float vy = d.y / dist * speed - r.nextFloat() * 160.0f;
        const float life = r.nextFloat() * 0.8f + 0.5f;
        const auto colour = pick (r, colours);
        particles.push_back ({ p.x, p.y, vx, vy, 0.0f, life, size, colour });
    }
    for (int i = 0; i < 14; ++i)
    {
        const float length = r.nextFloat() * 260.0f + 40.0f;
        const float x = (r.nextFloat() - 0.5f) * 300.0f + (c.x - length / 2.0f);
        const float y = (r.nextFloat() - 0.5f) * 180.0f + c.y;
        const float thickness = (float) (r.nextInt (4) + 1);
        const float sway = (r.nextFloat() - 0.5f) * 30.0f;
        const float life = r.nextFloat() * 0.25f + 0.12f;
        const auto colour = pick (r, colours);
        streaks.push_back ({ x, y, length, thickness, sway, life, colour });
    }
    // tick takes off 4 per second, so the flash lasts a quarter of a second.
    flash = 1.0f;
}

void FXOverlay::clear()
{
    // Measured before the lists are emptied, as afterwards there would be no area left to repaint.
    const auto before = coveredArea();
    particles.clear();
    ripples.clear();
    streaks.clear();
    flash = 0.0f;
    if (! before.isEmpty())
        repaint (before.getSmallestIntegerContainer());
}

juce::Rectangle<float> FXOverlay::coveredArea() const
{
    // The flash bars span the full width at random heights, so the whole view counts as covered.
    if (flash > 0.0f)
        return getLocalBounds().toFloat();
    juce::Rectangle<float> area;
    auto add = [&area] (juce::Rectangle<float> r)
    {
        if (r.getWidth() > 0.0f && r.getHeight() > 0.0f)
            area = area.isEmpty() ? r : area.getUnion (r);
    };
    // A ripple grows to a radius of 44, so 48 to each side also holds its line width.
    for (const auto& rp : ripples)
        add ({ rp.x - 48.0f, rp.y - 48.0f, 96.0f, 96.0f });
    for (const auto& s : streaks)
    {
        const float sway = std::abs (s.sway);
        add ({ s.x - sway - 2.0f, s.y - 2.0f, s.length + 2.0f * sway + 4.0f, s.thickness + 4.0f });
    }
    // The 4 px margin takes in the shift of up to 1 px when paint snaps particles to its grid.
    for (const auto& p : particles)
        add ({ p.x - 4.0f, p.y - 4.0f, p.size + 8.0f, p.size + 8.0f });
    return area;
}

void FXOverlay::tick (float dt)
{
    // The area is taken before and after the step, and the union is repainted: the old part wipes
    // the last picture, the new part shows the next.
    const auto before = coveredArea();
    for (auto& p : particles)
    {
        p.age += dt;
        p.x += p.vx * dt;
        p.y += p.vy * dt;
        p.vx *= 0.985f;
        p.vy += 420.0f * dt;
    }
    // Removal at age >= life also keeps paint's fade, 1 - age / life, above zero.
    particles.erase (std::remove_if (particles.begin(), particles.end(), [] (const Particle& p) { return p.age >= p.life; }),
                     particles.end());
    for (auto& s : streaks)
        s.life -= dt;
    streaks.erase (std::remove_if (streaks.begin(), streaks.end(), [] (const Streak& s) { return s.life <= 0.0f; }),
                   streaks.end());
    flash = juce::jmax (0.0f, flash - 4.0f * dt);
    for (auto& rp : ripples)
        rp.age += dt;
    ripples.erase (std::remove_if (ripples.begin(), ripples.end(), [] (const Ripple& r) { return r.age >= r.duration; }),
                   ripples.end());
    ++frameCount;

    const auto after = coveredArea();
    const auto both = before.isEmpty() ? after : (after.isEmpty() ? before : before.getUnion (after));
    if (! both.isEmpty())
        repaint (both.getSmallestIntegerContainer());
}

void FXOverlay::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();

    if (flash > 0.0f)
    {
        // Seeded with the frame count, so a second paint within the same tick shows the same bars.
        juce::Random bars ((juce::int64) frameCount);
        for (int i = 0; i < 10; ++i)
        {
            const float y = bars.nextFloat() * h;
            g.setColour (withAlpha (i % 2 == 0 ? 0xff05d9e8 : 0xffff2a6d, flash * 0.25f));
            const float barHeight = (float) (bars.nextInt (3) + 1);
            g.fillRect (0.0f, y, w, barHeight);
        }
    }

    for (const auto& rp : ripples)
    {
        const float t = rp.age / rp.duration;
        g.setColour (withAlpha (rp.colour, (1.0f - t) * 0.7f));
        const float radius = t * 38.0f + 6.0f;
        g.drawEllipse (rp.x - radius, rp.y - radius, 2.0f * radius, 2.0f * radius, (1.0f - t) * 2.0f + 0.5f);
    }

    for (const auto& s : streaks)
    {
        // The remaining life is the flicker clock, in sixtieths of a second: 0.21 gives 12, bright
        // and shifted by +sway; 0.19 gives 11, dim and shifted by -sway.
        const bool odd = ((int) (s.life * 60.0f)) % 2 != 0;
        g.setColour (withAlpha (s.colour, odd ? 0.35f : 0.85f));
        g.fillRect (s.x + (odd ? -s.sway : s.sway), s.y, s.length, s.thickness);
    }

    for (const auto& p : particles)
    {
        g.setColour (withAlpha (p.colour, 1.0f - p.age / p.life));
        // Positions snap to a 2 px grid for a blocky look: x = 101 is drawn at 102.
        g.fillRect (std::round (p.x / 2.0f) * 2.0f, std::round (p.y / 2.0f) * 2.0f, p.size, p.size);
    }

    if (settings.grain && ! settings.performanceMode && settings.grainAmount > 0.0f)
    {
        // Tiled in screen pixels: a resampled tile fill over the whole view costs tens of milliseconds.
        const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        // The transform stays on g, so anything drawn after the grain would also be measured in
        // screen pixels.
        if (scale > 0.0f && std::abs (scale - 1.0f) > 1.0e-3f)
            g.addTransform (juce::AffineTransform::scale (1.0f / scale));
        // Animated grain changes every second tick and cycles through four cache slots; otherwise
        // it stays on frame 0.
        const int f = lookRecord != nullptr && lookRecord->animate ? frameCount / 2 : 0;
        const auto& picture = grainCaches[(size_t) (f & 3)].get (grainTexture (f));
        // At least 1, since size is both the divisor and the loop step below.
        const int size = juce::jmax (1, picture.getWidth());
        const int ax = (f * 37) % 192, ay = (f * 71) % 192;
        // Read after the transform, so the clip is in the same units as the tiles.
        const auto clip = g.getClipBounds();
        // The tiles blitted one by one: the same picture as a tiled fill, several times cheaper.
        g.setOpacity (juce::jlimit (0.0f, 1.0f, settings.grainAmount));
        // Finds the last tile start at or before the clip edge. With size 128, edge 0 and anchor
        // 37, floor gives -1 and the start is -91; truncating would give 37 and leave a bare
        // strip.
        auto firstAt = [size] (int from, int anchor) { return anchor + (int) std::floor ((from - anchor) / (double) size) * size; };
        for (int y = firstAt (clip.getY(), ay); y < clip.getBottom(); y += size)
            for (int x = firstAt (clip.getX(), ax); x < clip.getRight(); x += size)
                g.drawImageAt (picture, x, y);
        g.setOpacity (1.0f);
    }
}
