/*
 * Adds sparks to one shared list, ages them by elapsed seconds and paints them by kind: 2 as
 * tumbling rectangles, 1 as streaks, anything else as round sprites. burstParticles fills the list
 * on request and updateParticles adds to it while a reveal runs, both stopping at sparkLimit.
 * updateParticles also runs the ring's timer and drops sparks whose life is over, which the fades
 * in paintOverChildren rely on. Painting leaves the sparks as they are and only fills the sprite
 * cache. The strip is laid out from both ends inward, and the roll chips take what is left between
 * them.
 */
#include "skins/locker/SkinLocker.h"

#include <cmath>

#include "skins/model/SkinRandom.h"
#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"

// The locker's own particles (glow dots, streaks, confetti), the ring of the last announcement and the LAST ROLLS
// strip, all drawn over the locker's children.

namespace
{
constexpr float twoPi = juce::MathConstants<float>::twoPi;

// Takes an opacity from 0 to 1 to a byte, rounded: 0.5 gives 127.5 and so 128. Values outside the
// range are clamped, so a fade that overshoots cannot wrap round.
juce::uint8 alphaByte (float a)
{
    return (juce::uint8) juce::jlimit (0, 255, (int) std::lround (255.0f * a));
}

// The given opacity replaces the alpha byte of argb; it is not multiplied with it.
juce::Colour withAlpha (juce::uint32 argb, float a)
{
    return juce::Colour (argb).withAlpha (alphaByte (a));
}

/** Each of red, green and blue moved toward white: 255 - (255 - c) x keep, truncated. */
juce::Colour towardWhiteBy (juce::Colour c, float keep)
{
    // A channel of 55 with keep 0.7692308 gives 255 - 200 x 0.7692308 = 101. Keep 1 leaves the
    // colour as it is and 0 gives white; alpha is carried over untouched.
    const auto ch = [keep] (juce::uint8 v) { return (juce::uint8) (255.0f - (255.0f - (float) v) * keep); };
    return juce::Colour (ch (c.getRed()), ch (c.getGreen()), ch (c.getBlue()), c.getAlpha());
}

/** The spin sparks' generator: one per thread, seeded once from a fresh random seed. */
Random48& spinSparkRandom()
{
    thread_local Random48 random ((std::uint64_t) juce::Random().nextInt64());
    return random;
}
} // namespace

//==============================================================================
// Particles.

void HelpOverlay::SkinLocker::burstParticles (int count, juce::Colour colour, float speed, float size, int kind)
{
    // Sparks start on a circle of 0.18 card widths round the centre card and fly outward along the
    // same angle. At the limit the burst is cut short; older sparks are not pushed out for it.
    const auto hero = carouselCardBounds (0.0f);
    const float cx = hero.getCentreX(), cy = hero.getCentreY(), w = hero.getWidth();
    auto& random = skinSystemRandom();
    for (int i = 0; i < count && sparks.size() < sparkLimit; ++i)
    {
        Spark p;
        const float a = random.nextFloat() * twoPi;
        // Between 35 % and 100 % of the asked speed, so the burst spreads out instead of moving as
        // one ring.
        const float sp = (0.35f + 0.65f * random.nextFloat()) * speed;
        p.x = cx + std::cos (a) * 0.18f * w;
        p.y = cy + std::sin (a) * 0.18f * w;
        p.vx = std::cos (a) * sp;
        // The vertical speed is flattened to 0.7. Confetti also gets 220 units a second upward,
        // which the gravity in updateParticles then turns into a fall.
        p.vy = 0.7f * std::sin (a) * sp - (kind == 2 ? 220.0f : 0.0f);
        // Seconds: 2.2 to 2.8 for confetti, 0.7 to 1.3 for the rest.
        p.life = 0.6f * random.nextFloat() + (kind == 2 ? 2.2f : 0.7f);
        p.size = (0.6f + 0.8f * random.nextFloat()) * size;
        if (kind == 2)
        {
            p.colour = juce::Colour::fromHSV (random.nextFloat(), 0.7f, 1.0f, 1.0f).getARGB();
            // A single random bit decides, so about half of the confetti takes this fixed colour
            // in place of its random hue.
            if ((random.next32() & (1u << 30)) != 0)
                p.colour = 0xffffd24a;
        }
        else
        {
            // Four tints of the asked colour: k = 0 keeps it, k = 3 keeps 1 / 1.6 = 0.625 of the
            // distance to white. The small number of tints also lets the glow dots share cached
            // sprites.
            const int k = random.nextInt (4);
            p.colour = towardWhiteBy (colour, 1.0f / (1.0f + 0.2f * (float) k)).getARGB();
        }
        p.spin = (random.nextFloat() - 0.5f) * 14.0f;
        p.kind = kind;
        sparks.push_back (p);
    }
}

void HelpOverlay::SkinLocker::updateParticles (float dt)
{
    // The share of speed kept over dt seconds. After one second 4 % is left however many frames
    // that took, since the powers of the single steps multiply up to the same value.
    const float damping = std::pow (0.04f, dt);
    for (auto& p : sparks)
    {
        p.age += dt;
        if (p.kind == 2)
        {
            p.vx *= 0.99f;
            p.vy += 520.0f * dt;
        }
        else
        {
            p.vx *= damping;
            p.vy *= damping;
        }
        p.x += p.vx * dt;
        p.y += p.vy * dt;
    }
    // Removing a spark as soon as its age reaches its life keeps 1 - age / life above zero for the
    // painting. New sparks are added below this point, so they are first painted at age 0.
    sparks.erase (std::remove_if (sparks.begin(), sparks.end(), [] (const Spark& p) { return p.age >= p.life; }),
                  sparks.end());

    if (ringTime >= 0.0f)
    {
        // A negative ringTime means that no ring is shown; zero or more is its age in seconds.
        ringTime += dt;
        if (ringTime > ringLength)
            ringTime = -1.0f;
    }

    if (revealTime >= 0.0f)
    {
        // Sparks thrown off along an ellipse around the spinning card, as many as its speed gives.
        const auto hero = carouselCardBounds (0.0f);
        const float t = revealTime / revealLength;
        // The speed falls with the square of the time left. At the start c is 22.5 and 5 sparks
        // are thrown per call, halfway c is 6 and gives 1, and after about 60 % of the reveal c is
        // below 4 and gives none.
        const float c = 22.0f * (1.0f - t) * (1.0f - t) + 0.5f;
        const int n = juce::jmin (6, (int) (c / 4.0f));
        auto& random = spinSparkRandom();
        for (int i = 0; i < n && sparks.size() < sparkLimit; ++i)
        {
            const float a = random.nextFloat() * twoPi;
            const float s = std::sin (a), k = std::cos (a);
            Spark p;
            p.x = hero.getCentreX() + k * 0.42f * hero.getWidth();
            p.y = hero.getCentreY() + s * 0.3f * hero.getHeight();
            // The direction is the tangent of the ellipse, not outward, so the sparks seem to be
            // flung off by the spin. At the start they move at 28 x 22.5 = 630 units a second
            // sideways.
            p.vx = -s * 28.0f * c;
            p.vy = k * 0.6f * 28.0f * c;
            p.life = 0.35f;
            p.size = 1.6f;
            p.spin = 0.0f;
            p.colour = 0xe67df9ff;
            p.kind = 1;
            sparks.push_back (p);
        }
    }
}

// Returns the cached dot for this colour and size, drawing it on first use. The reference is good
// only until a later call empties the cache, so use it before asking for another sprite.
const juce::Image& HelpOverlay::SkinLocker::glowSprite (juce::Graphics& g, juce::uint32 colour, int size)
{
    const auto key = std::make_pair (colour, size);
    if (auto it = glowSprites.find (key); it != glowSprites.end())
        return it->second;
    // The cache is emptied as a whole, not entry by entry, which keeps it at 401 sprites at most.
    if (glowSprites.size() > 400)
        glowSprites.clear();

    juce::ignoreUnused (g);
    const juce::NativeImageType type;
    juce::Image image (juce::Image::ARGB, size, size, true, type);
    {
        juce::Graphics ig (image);
        const float s = (float) size;
        const auto rgb = juce::Colour (colour);
        // A radial fade from half opacity in the middle to nothing at the edge, with a solid white
        // core a sixth as wide drawn over it.
        ig.setGradientFill (juce::ColourGradient (rgb.withAlpha ((juce::uint8) 0x80), s * 0.5f, s * 0.5f,
                                                  rgb.withAlpha ((juce::uint8) 0), s, s * 0.5f, true));
        ig.fillEllipse (0.0f, 0.0f, s, s);
        ig.setColour (juce::Colours::white);
        ig.fillEllipse (s * 0.5f - s / 12.0f, s * 0.5f - s / 12.0f, s / 6.0f, s / 6.0f);
    }
    return glowSprites.emplace (key, std::move (image)).first->second;
}

void HelpOverlay::SkinLocker::paintOverChildren (juce::Graphics& g)
{
    // Stays in force until the end of the paint, so the strip's text is drawn under it too.
    const LookState::ScopedDarkBadge onDarkPanel (1);
    g.reduceClipRegion (3, 3, juce::jmax (0, getWidth() - 6), juce::jmax (0, getHeight() - 6));
    paintRollStrip (g);

    if (ringTime >= 0.0f)
    {
        const auto hero = carouselCardBounds (0.0f);
        const float cx = hero.getCentreX(), cy = hero.getCentreY();
        // Runs from 1 down to 0 over the ring's life. The cube below makes the ring open fast and
        // then slow down: its half width starts at 0.3 card widths, is already 0.91 halfway and
        // ends at 1.0, each times ringStrength.
        const float a = 1.0f - ringTime / juce::jmax (1.0e-4f, ringLength);
        const float u = ((1.0f - a * a * a) * 0.7f + 0.3f) * hero.getWidth() * ringStrength;
        const float v = 0.32f * u;
        g.setColour (ringColour.withAlpha (alphaByte (0.8f * a)));
        // A flat ellipse below the card's middle, whose line thins from 3.6 to 0.6, with a fainter
        // full circle round the card's centre added after it.
        g.drawEllipse (cx - u, cy + 0.36f * hero.getHeight() - v, 2.0f * u, 2.0f * v, 3.0f * a + 0.6f);
        g.setColour (ringColour.withAlpha (alphaByte (0.25f * a)));
        g.drawEllipse (cx - 0.8f * u, cy - 0.8f * u, 1.6f * u, 1.6f * u, 2.0f);
    }

    const auto clip = g.getClipBounds();
    for (const auto& p : sparks)
    {
        const float f = 1.0f - p.age / p.life;
        if (p.kind == 2)
        {
            const float phase = p.spin * p.age;
            juce::Graphics::ScopedSaveState state (g);
            // The squash has to come before the rotation to act along the piece's own short side.
            // It varies between 0.3 and 1.0, so a piece seems to flip over but never vanishes
            // edge-on.
            g.addTransform (juce::AffineTransform::scale (1.0f, std::abs (std::cos (phase)) * 0.7f + 0.3f)
                                .rotated (phase * 0.5f)
                                .translated (p.x, p.y));
            g.setColour (withAlpha (p.colour, f));
            g.fillRect (-p.size, -p.size * 0.5f, 2.0f * p.size, p.size);
        }
        else if (p.kind == 1)
        {
            // Here the colour's own alpha counts: 0xe6 is 230, so a fresh spin spark is painted at
            // 230 x 0.9 = 207.
            const int alpha = juce::jmin (255, (int) std::lround ((float) (p.colour >> 24) * 0.9f * f));
            g.setColour (juce::Colour (p.colour).withAlpha ((juce::uint8) juce::jmax (0, alpha)));
            // The tail reaches back over 0.03 seconds of movement at the present speed, so it
            // shortens as the streak slows down.
            g.drawLine (p.x, p.y, p.x - 0.03f * p.vx, p.y - 0.03f * p.vy, p.size);
        }
        else
        {
            // Always an even number of pixels, at least 2; a size of 2 gives 12. Rounding brings
            // nearby sizes together, so fewer different sprites are needed.
            const int S = juce::jmax (2, 2 * (int) std::lround (3.0f * p.size));
            const int x = (int) std::lround (p.x - (float) S * 0.5f), y = (int) std::lround (p.y - (float) S * 0.5f);
            // Tested before the lookup, so that dots outside the clip do not fill the sprite
            // cache.
            if (! clip.intersects (juce::Rectangle<int> (x, y, S, S)))
                continue;
            const auto& picture = glowSprite (g, p.colour, S);
            if (! picture.isValid())
                continue;
            g.setOpacity (0.9f * f);
            g.drawImageAt (picture, x, y);
        }
    }
    // The last dot may have left a low opacity in the context.
    g.setOpacity (1.0f);
}

//==============================================================================
// LAST ROLLS.

void HelpOverlay::SkinLocker::paintRollStrip (juce::Graphics& g)
{
    // left and right close in on each other as the parts are placed, and each width is limited to
    // the gap between them, so a narrow panel gives empty parts, not negative ones. At W = 800
    // they start at 40 and 760; the title moves left to 138, the clock moves right to 564 and the
    // star dust, with its gaps, to 326.
    const auto W = (float) getWidth(), H = (float) getHeight();
    if (gridMode || oddsOpen || H < 420.0f)
        return;

    const auto hero = carouselCardBounds (0.0f);
    // At least 40 units above the bottom edge, which leaves 14 below the 26 high row.
    const float y = juce::jmin (hero.getBottom() + 168.0f, H - 40.0f);
    float left = 40.0f, right = 40.0f + juce::jmax (0.0f, W - 80.0f);
    const auto& s = *owner->settings;
    const auto skin = juce::Colour (owner->look->skinColour);
    g.setFont (bodyFont (9.5f, true));

    const float titleWidth = juce::jmin (right - left, 84.0f);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x73));
    drawFitText (g, "LAST ROLLS", juce::Rectangle<float> (left, y, titleWidth, 26.0f), juce::Justification::centredLeft);
    left = juce::jmin (right, left + titleWidth + 14.0f);

    // The roll clock, from the right end.
    {
        const float wc = juce::jmin (juce::jmax (0.0f, right - left), 196.0f);
        const float x = right - wc;
        const auto wait = owner->msUntilNextRoll();
        // With half of the interval still to wait this is 0.5. No wait left gives a full bar,
        // which then changes from the skin's colour to green.
        const float progress = wait <= 0 ? 1.0f : juce::jlimit (0.0f, 1.0f, 1.0f - (float) wait / (float) rollIntervalMs);
        const juce::Rectangle<float> bar (x + 92.0f, y + 9.0f, juce::jmax (0.0f, wc - 92.0f), 8.0f);
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x14));
        g.fillRoundedRectangle (bar, 4.0f);
        g.setColour (progress >= 1.0f ? juce::Colour (0xff3fe0b0) : skin);
        g.fillRoundedRectangle (bar.withWidth (bar.getWidth() * progress), 4.0f);
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x8c));
        g.setFont (bodyFont (9.5f, true));
        drawFitText (g, rollClockText (wait),
                     juce::Rectangle<float> (x, y, 84.0f, 26.0f), juce::Justification::centredLeft);
        right = x;
    }

    // Star dust.
    {
        right = juce::jmax (left, right - 18.0f);
        const float ws = juce::jmin (juce::jmax (0.0f, right - left), 206.0f);
        const float x = right - ws;
        // Only the bar is clamped; the text beside it shows the number as it is stored.
        const float progress = juce::jlimit (0.0f, 1.0f, (float) s.starDust / 100.0f);
        const juce::Rectangle<float> bar (x + 112.0f, y + 9.0f, juce::jmax (0.0f, ws - 112.0f), 8.0f);
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x14));
        g.fillRoundedRectangle (bar, 4.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffffe89a), bar.getX(), 0.0f, juce::Colour (0xffb07aff),
                                                 bar.getRight(), 0.0f, false));
        g.fillRoundedRectangle (bar.withWidth (bar.getWidth() * progress), 4.0f);
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x8c));
        drawFitTextPlain (g, "STAR DUST " + juce::String (s.starDust) + "%", juce::Rectangle<float> (x, y, 106.0f, 26.0f),
                          juce::Justification::centredLeft);
        right = x;
    }

    right = juce::jmax (left, right - 14.0f);
    // The counter takes room only when there are free rolls. In the 800 wide example it moves
    // right from 326 to 228, leaving 90 units for the chips.
    if (s.freeRolls > 0)
    {
        const float wf = juce::jmin (juce::jmax (0.0f, right - left), 84.0f);
        g.setColour (juce::Colour (0xff3fe0b0));
        drawFitTextPlain (g, juce::String (s.freeRolls) + " / " + "5" + " FREE",
                          juce::Rectangle<float> (right - wf, y, wf, 26.0f), juce::Justification::centredRight);
        right = juce::jmax (left, right - wf - 14.0f);
    }

    if (recentRolls.empty())
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x4c));
        drawFitText (g, "roll a skin and it shows up here", juce::Rectangle<float> (left, y, right - left, 26.0f),
                     juce::Justification::centredLeft);
        return;
    }

    const auto chipFont = bodyFont (9.0f, true);
    float x = left;
    for (const auto& entry : recentRolls)
    {
        const auto text = ::translate (entry.label);
        const float w = measureText (chipFont, text, 3) + 20.0f;
        // Stops at the first chip that does not fit, even if a later one would, so the row shows
        // the list's beginning without gaps. From 138 to 228, a 50 wide chip ends at 188 and a
        // second one would end at 244, so it is left out.
        if (x + w > right)
            break;
        const juce::Rectangle<float> chip (x, y + 4.0f, w, 18.0f);
        g.setColour (entry.colour.withAlpha ((juce::uint8) 0x47));
        g.fillRoundedRectangle (chip, 9.0f);
        g.setColour (towardWhiteBy (entry.colour, 0.7692308f));
        g.drawRoundedRectangle (chip, 9.0f, 1.0f);
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xe6));
        g.setFont (chipFont);
        drawFitText (g, entry.label, chip, juce::Justification::centred);
        x += w + 6.0f;
    }
}
