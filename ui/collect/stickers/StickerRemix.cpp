/*
 * Paints remix and generated stickers in layers, each over the last: a 2.8 s square of backing, a
 * pattern, the base design, an accent and a finish. paintRemixSticker works out its choices from
 * the id by arithmetic, while paintGeneratedSticker reads them from decodeSticker; both use the
 * same helpers and hand the figure to paintSticker through turnedDesign. No clip is set here, so
 * the layers run out past the sticker's nominal size s on all sides. The globals
 * stickerTintOverride, stickerFigureOnly and stickerClock also steer the result. The order of the
 * random draws is part of each sticker's look, so moving a draw changes existing stickers.
 */
#include "ui/collect/stickers/StickerArt.h"

#include "engine/dsp/SeededRandom.h"
#include "ui/look/Fonts.h"

#include <cmath>

// Remix and generated stickers: a base design turned and shrunk on a coloured, patterned backing, with an
// accent and a finish on top. Everything but the holo sheen is a pure function of the id through seeded draws.

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

// One row per look: hue, saturation and brightness. The look number also chooses gradient, pattern
// and accent, so moving a row recolours existing remixes.
const float lookLevels[25][3] = {
    { 0.83f, 0.9f, 0.95f }, { 0.6f, 0.1f, 0.8f },   { 0.5f, 0.8f, 0.85f },  { 0.92f, 0.35f, 0.97f }, { 0.66f, 0.7f, 0.3f },
    { 0.75f, 0.45f, 0.95f }, { 0.08f, 0.65f, 0.85f }, { 0.85f, 0.55f, 0.9f }, { 0.12f, 0.8f, 0.9f },   { 0.28f, 0.9f, 0.85f },
    { 0.72f, 0.75f, 0.35f }, { 0.95f, 0.55f, 0.97f }, { 0.55f, 0.15f, 0.92f }, { 0.02f, 0.9f, 0.85f },  { 0.52f, 0.35f, 0.97f },
    { 0.33f, 0.7f, 0.75f },  { 0.05f, 0.75f, 0.95f }, { 0.62f, 0.2f, 0.15f },  { 0.0f, 0.9f, 0.9f },    { 0.8f, 0.4f, 0.95f },
    { 0.4f, 0.6f, 0.45f },   { 0.2f, 0.95f, 0.9f },   { 0.88f, 0.65f, 0.45f }, { 0.58f, 0.25f, 0.7f },  { 0.3f, 0.7f, 0.8f } };

// Remixes draw from the first ten words and generated stickers from all twelve, so the order
// matters to both.
const char* const badgeWords[12] = { "MF", "LO-FI", "808", "BPM", "4-BIT", "HYPE", "REC", "LOOP", "SPU", "CRUNCH", "GK", "VIBE" };

/** A draw sequence started from a 64-bit seed value. */
Random48 sequence (std::int64_t seed)
{
    return Random48 ((std::uint64_t) seed);
}

juce::Rectangle<float> square (juce::Point<float> c, float s)
{
    return juce::Rectangle<float> (2.8f * s, 2.8f * s).withCentre (c);
}

float wrapUnit (float v)
{
    // Floor makes negative values wrap too: -0.2 becomes 0.8 and 1.25 becomes 0.25.
    return v - std::floor (v);
}

juce::Colour contrasting (juce::Colour colour, float amount)
{
    const float r = colour.getFloatRed(), g = colour.getFloatGreen(), b = colour.getFloatBlue();
    // Weighted brightness, in which green counts most. Pure red gives 0.49 and is overlaid with
    // white; pure green gives 0.83 and is overlaid with black.
    const float brightness = std::sqrt (0.241f * r * r + 0.691f * g * g + 0.068f * b * b);
    return colour.overlaidWith ((brightness >= 0.5f ? juce::Colours::black : juce::Colours::white).withAlpha (amount));
}

juce::Colour scaledChannels (juce::Colour c, float keep, bool lighten)
{
    const auto channel = [&] (juce::uint8 v)
    {
        // Scales the distance to white or to black. A channel of 100 with keep 2/3 becomes 255 -
        // 155 * 2/3 = 152 when lightened and 67 when darkened.
        const float f = lighten ? 255.0f - (255.0f - (float) v) * keep : (float) v * keep;
        return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (f));
    };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}

juce::Colour tinted (juce::Colour base)
{
    const juce::Colour tint (stickerTintOverride);
    // A fully transparent override means none is set. Any other replaces the base, and the pattern
    // and dot colours derived from it follow.
    return tint.getAlpha() != 0 ? tint : base;
}

//==============================================================================
// Backing patterns over the square, in the colour already set.

void stripes (juce::Graphics& g, juce::Point<float> c, float s)
{
    // Rising diagonals 0.3 s apart. Those at the ends run past the square, so its corners are
    // striped too.
    for (int i = -6; i <= 6; ++i)
    {
        const float k = 0.3f * s * (float) i;
        g.drawLine ({ c.x + k - 1.4f * s, c.y + 1.4f * s, c.x + k + 1.4f * s, c.y - 1.4f * s }, 0.08f * s);
    }
}

void dots (juce::Graphics& g, juce::Point<float> c, float s)
{
    for (int i = -4; i <= 4; ++i)
        for (int j = -4; j <= 4; ++j)
            g.fillEllipse (c.x + 0.32f * s * (float) i - 0.05f * s, c.y + 0.32f * s * (float) j - 0.05f * s, 0.1f * s, 0.1f * s);
}

void sunburst (juce::Graphics& g, juce::Point<float> c, float s)
{
    juce::Path p;
    for (int k = 0; k < 16; k += 2)
    {
        // Each wedge spans a sixteenth of a turn, 0.3926991 radians, and k skips every second one,
        // so eight wedges alternate with eight equal gaps. The radius of 2 s is just past the
        // square's corners at 1.98 s.
        const float a = (float) k * 2.0f * pi / 16.0f, b = a + 0.3926991f;
        p.addTriangle (c, { c.x + 2.0f * s * std::cos (a), c.y + 2.0f * s * std::sin (a) },
                       { c.x + 2.0f * s * std::cos (b), c.y + 2.0f * s * std::sin (b) });
    }
    g.fillPath (p);
}

void checker (juce::Graphics& g, juce::Point<float> c, float s)
{
    const float cell = 0.35f * s;
    // Eight cells of 0.35 s from -1.4 s to 1.4 s fill the square exactly.
    for (int i = -4; i <= 3; ++i)
        for (int j = -4; j <= 3; ++j)
            if (((i + j) & 1) != 0)
                g.fillRect (c.x + cell * (float) i, c.y + cell * (float) j, cell, cell);
}

void rings (juce::Graphics& g, juce::Point<float> c, float s)
{
    for (int k = 1; k <= 4; ++k)
    {
        const float r = 0.25f * s * (float) k;
        g.drawEllipse (c.x - r, c.y - r, 2.0f * r, 2.0f * r, 0.05f * s);
    }
}

void grid (juce::Graphics& g, juce::Point<float> c, float s)
{
    for (int i = -5; i <= 5; ++i)
    {
        const float k = 0.28f * s * (float) i;
        g.drawLine ({ c.x + k, c.y - 1.4f * s, c.x + k, c.y + 1.4f * s }, 0.03f * s);
        g.drawLine ({ c.x - 1.4f * s, c.y + k, c.x + 1.4f * s, c.y + k }, 0.03f * s);
    }
}

void waves (juce::Graphics& g, juce::Point<float> c, float s)
{
    for (int i = -4; i <= 4; ++i)
    {
        juce::Path p;
        // The 24 steps of 0.12 s cover 2.88 s, a little more than the square's width, so the line
        // does not stop short on the right.
        for (int j = 0; j <= 24; ++j)
        {
            const juce::Point<float> q (c.x - 1.4f * s + 0.12f * s * (float) j,
                                        c.y + 0.3f * s * (float) i + 0.06f * s * std::sin (0.8f * (float) j));
            if (j == 0)
                p.startNewSubPath (q);
            else
                p.lineTo (q);
        }
        g.strokePath (p, juce::PathStrokeType (0.04f * s));
    }
}

void zigzag (juce::Graphics& g, juce::Point<float> c, float s)
{
    for (int i = -4; i <= 4; ++i)
    {
        juce::Path p;
        for (int j = 0; j <= 12; ++j)
        {
            const float y = c.y + 0.32f * s * (float) i + ((j & 1) != 0 ? 0.08f : -0.08f) * s;
            const juce::Point<float> q (c.x - 1.4f * s + 0.24f * s * (float) j, y);
            if (j == 0)
                p.startNewSubPath (q);
            else
                p.lineTo (q);
        }
        g.strokePath (p, juce::PathStrokeType (0.04f * s));
    }
}

void confetti (juce::Graphics& g, StickerId id, juce::Point<float> c, float s)
{
    auto random = sequence ((std::int64_t) id);
    for (int k = 0; k < 26; ++k)
    {
        // Hue, then y, then x for each piece. The colour set by the caller is replaced, as each
        // piece has its own.
        const float hue = random.nextFloat();
        const float y = c.y + (random.nextFloat() - 0.5f) * 2.4f * s;
        const float x = c.x + (random.nextFloat() - 0.5f) * 2.4f * s;
        g.setColour (juce::Colour::fromHSV (hue, 0.8f, 1.0f, 1.0f).withAlpha ((juce::uint8) 140));
        g.fillRect (x, y, 0.12f * s, 0.05f * s);
    }
}

//==============================================================================
/** The base design turned by t and shrunk to 0.74 about the centre, drawn without its backing. */
void turnedDesign (juce::Graphics& g, int design, juce::Point<float> c, float s, float t)
{
    juce::Graphics::ScopedSaveState keep (g);
    // Turn and shrink are both about c, so the design stays centred. The saved state keeps the
    // transform from reaching the accents drawn afterwards.
    g.addTransform (juce::AffineTransform::rotation (t, c.x, c.y).scaled (0.74f, 0.74f, c.x, c.y));
    // The earlier value is put back instead of false, as the caller may itself be painting the
    // figure alone.
    const bool before = stickerFigureOnly;
    stickerFigureOnly = true;
    paintSticker (g, (StickerId) design, c, s);
    stickerFigureOnly = before;
}

void ringAccent (juce::Graphics& g, juce::Point<float> c, float s)
{
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xd9));
    g.drawEllipse (c.x - 0.86f * s, c.y - 0.86f * s, 1.72f * s, 1.72f * s, 0.05f * s);
}

void sparkleAccent (juce::Graphics& g, juce::Point<float> c, float s, Random48& random)
{
    g.setColour (juce::Colours::white);
    for (int k = 0; k < 3; ++k)
    {
        // Declarations in one statement run left to right, so a is drawn before b. As two
        // arguments of one call their order would be open. The caller's sequence is passed by
        // reference and moves on by six draws.
        const float a = random.nextFloat(), b = random.nextFloat();
        juce::Path star;
        star.addStar ({ c.x + (a - 0.5f) * 1.4f * s, c.y + (b - 0.5f) * 1.4f * s }, 4, 0.03f * s, 0.13f * s, 0.0f);
        g.fillPath (star);
    }
}

void labelAccent (juce::Graphics& g, juce::Point<float> c, float s, const char* word)
{
    const juce::Rectangle<float> label (c.x - 0.5f * s, c.y + 0.45f * s, s, 0.3f * s);
    g.setColour (juce::Colour (0xff0c0c0eu));
    g.fillRoundedRectangle (label, 0.08f * s);
    juce::Font font (bodyTypeface (true));
    font.setHeight (0.22f * s);
    g.setFont (font);
    g.setColour (juce::Colours::white);
    // One line at most, squeezed to no less than 0.6 of its width, so longer words still fit the
    // label.
    g.drawFittedText (word, label.toNearestInt(), juce::Justification::centred, 1, 0.6f);
}

void dotAccent (juce::Graphics& g, juce::Point<float> c, float s, juce::Colour base)
{
    // At full amount contrasting gives plain black or white; the alpha then makes the dot 80
    // percent opaque.
    g.setColour (contrasting (base, 1.0f).withAlpha ((juce::uint8) 0xcc));
    g.fillEllipse (c.x + 0.42f * s, c.y - 0.78f * s, 0.34f * s, 0.34f * s);
}

juce::Colour fromLevels (float hue, float saturation, float brightness)
{
    return juce::Colour::fromHSV (hue, saturation, brightness, 1.0f);
}
} // namespace

void paintRemixSticker (juce::Graphics& g, StickerId id, juce::Point<float> c, float s)
{
    const auto u = (std::uint32_t) id;
    // Each design owns 25 ids in a row: id 567 gives 527, so design 21 and look 2. The last, 1039,
    // gives design 39 and look 24. The clamp keeps the design valid for ids outside that range.
    const int look = (int) ((u - 40u) % 25u), design = juce::jlimit (0, 39, (int) ((u - 40u) / 25u));
    // One sequence serves the whole sticker: the hue shift first, then the turn, then whatever the
    // accent needs.
    auto random = sequence (7919 * (std::int64_t) id + 17);
    const float* levels = lookLevels[look];
    const float r1 = random.nextFloat();
    // The hue moves by up to 0.04 either way. Adding 1 before fmod keeps it positive: a level of 0
    // with r1 at 0 gives 0.96.
    const auto base = tinted (fromLevels (wrapUnit (std::fmod ((r1 - 0.5f) * 0.08f + levels[0] + 1.0f, 1.0f)), levels[1], levels[2]));
    const auto area = square (c, s);

    juce::Graphics::ScopedSaveState keep (g);
    if (look == 1)
        g.setGradientFill ({ scaledChannels (base, 2.0f / 3.0f, true), c.x, c.y - s, scaledChannels (base, 2.0f / 3.0f, false),
                             c.x, c.y + s, false });
    else if (look == 5)
    {
        // These holo colours are fixed and ignore the base, which still decides the pattern and
        // dot colours.
        juce::ColourGradient holo (juce::Colour (0xffb3f0ffu), c.x - s, c.y - s, juce::Colour (0xffffb3f0u), c.x + s, c.y + s, false);
        holo.addColour (0.5, juce::Colour (0xfffff6b3u));
        g.setGradientFill (holo);
    }
    else
        g.setColour (base);
    g.fillRect (area);

    // These looks get a pattern in the opposite hue at 75 percent; the others get a faint darker
    // or lighter shade of the base at 20 percent.
    const bool bright = look == 3 || look == 6 || look == 11 || look == 15 || look == 21;
    if (bright)
        g.setColour (juce::Colour::fromHSV (wrapUnit (base.getHue() + 0.5f), std::min (base.getSaturation() + 0.2f, 1.0f),
                                            base.getBrightness(), 1.0f)
                         .withAlpha ((juce::uint8) 0xbf));
    else
        g.setColour (contrasting (base, 0.5f).withAlpha ((juce::uint8) 0x33));
    switch ((design + look) % 5)
    {
        case 0: stripes (g, c, s); break;
        case 1: dots (g, c, s); break;
        case 2: sunburst (g, c, s); break;
        case 3: checker (g, c, s); break;
        default: rings (g, c, s); break;
    }

    // Drawn after the hue and before any accent draw. The turn comes to at most 0.3 radians either
    // way, about 17 degrees.
    const float r2 = random.nextFloat();
    turnedDesign (g, design, c, s, (r2 - 0.5f) * 0.6f);

    // look / 5 is a whole-number division, so five looks in a row share an accent. Design 21 with
    // look 12 gives 23 % 5 = 3, the label; a result of 0 adds nothing.
    switch ((design + look / 5) % 5)
    {
        case 1: ringAccent (g, c, s); break;
        case 2: sparkleAccent (g, c, s, random); break;
        case 3: labelAccent (g, c, s, badgeWords[random.nextInt (10)]); break;
        case 4: dotAccent (g, c, s, base); break;
        default: break;
    }

    if (isIridescentSticker (id))
        paintHoloSheen (g, c, s, id);
}

void paintGeneratedSticker (juce::Graphics& g, StickerId id, juce::Point<float> c, float s)
{
    const auto looks = decodeSticker (id);
    const auto base = tinted (stickerBaseColour (id));
    const auto area = square (c, s);
    juce::Graphics::ScopedSaveState keep (g);

    // When just the figure is wanted, the backing and its pattern are left out; the accent and
    // finish below are still drawn.
    if (! stickerFigureOnly)
    {
        if (looks.finish == 4)
            g.setGradientFill ({ scaledChannels (base, 0.625f, true), c.x, c.y - s, scaledChannels (base, 0.625f, false),
                                 c.x, c.y + s, false });
        else
            g.setColour (base);
        g.fillRect (area);

        // Set before the switch because the pattern helpers, apart from confetti, draw in the
        // current colour.
        g.setColour (contrasting (base, 0.55f).withAlpha ((juce::uint8) 0x47));
        switch (looks.pattern)
        {
            case 1: stripes (g, c, s); break;
            case 2: dots (g, c, s); break;
            case 3: sunburst (g, c, s); break;
            case 4: checker (g, c, s); break;
            case 5: rings (g, c, s); break;
            case 6: grid (g, c, s); break;
            case 7: waves (g, c, s); break;
            case 8: zigzag (g, c, s); break;
            case 9: confetti (g, id, c, s); break;
            default: break;
        }
    }

    // A tilt of 3 is upright and each step is 0.12 radians, so 0 turns the design by -0.36.
    turnedDesign (g, looks.design, c, s, (float) (looks.tilt - 3) * 0.12f);

    switch (looks.accent)
    {
        case 1: ringAccent (g, c, s); break;
        case 2:
        {
            auto random = sequence (7919 * (std::int64_t) id + 3);
            sparkleAccent (g, c, s, random);
            break;
        }
        case 3:
        {
            auto random = sequence (7919 * (std::int64_t) id + 3);
            labelAccent (g, c, s, badgeWords[random.nextInt (12)]);
            break;
        }
        case 4: dotAccent (g, c, s, base); break;
        case 5:
        {
            juce::Path star;
            star.addStar ({ c.x - 0.62f * s, c.y - 0.62f * s }, 8, 0.1f * s, 0.2f * s, 0.0f);
            g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x8c));
            g.fillPath (star);
            break;
        }
        case 6:
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x80));
            for (int k = 0; k < 3; ++k)
            {
                const float y = c.y + (0.55f + 0.1f * (float) k) * s;
                g.drawLine ({ c.x - 0.9f * s, y, c.x + 0.9f * s, y }, 0.03f * s);
            }
            break;
        case 7:
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xe6));
            g.drawRoundedRectangle (c.x - 0.82f * s, c.y - 0.82f * s, 1.64f * s, 1.64f * s, 0.2f * s, 0.04f * s);
            break;
        default: break;
    }

    switch (looks.finish)
    {
        case 0:
            // A glossy spot: the gradient's centre is exactly 1 s from c, as 0.6 and 0.8 are the
            // sides of a 3-4-5 triangle, so the shine fades out at the sticker's middle.
            g.setGradientFill ({ juce::Colours::white.withAlpha ((juce::uint8) 0x47), c.x - 0.6f * s, c.y - 0.8f * s,
                                 juce::Colours::white.withAlpha ((juce::uint8) 0), c.x, c.y, true });
            g.fillRect (area);
            break;
        case 2:
        {
            // The remix holo colours again, but a third opaque, because here they lie over the
            // finished design.
            juce::ColourGradient holo (juce::Colour (0x55b3f0ffu), c.x - s, c.y - s, juce::Colour (0x55ffb3f0u), c.x + s, c.y + s, false);
            holo.addColour (0.5, juce::Colour (0x55fff6b3u));
            g.setGradientFill (holo);
            g.fillRect (area);
            paintHoloSheen (g, c, s, id);
            break;
        }
        case 3:
        {
            auto random = sequence (31 * (std::int64_t) id);
            for (int k = 0; k < 40; ++k)
            {
                // Glitter specks from 0.35 to 0.95 opaque. The alpha is drawn before the position.
                const float alpha = random.nextFloat() * 0.6f + 0.35f;
                const float x = c.x + (random.nextFloat() - 0.5f) * 2.0f * s;
                const float y = c.y + (random.nextFloat() - 0.5f) * 2.0f * s;
                g.setColour (juce::Colours::white.withAlpha (alpha));
                g.fillEllipse (x, y, 0.05f * s, 0.05f * s);
            }
            break;
        }
        case 4:
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x40));
            g.fillRect (c.x - 1.4f * s, c.y - 0.15f * s, 2.8f * s, 0.12f * s);
            break;
        case 5:
            paintHoloSheen (g, c, s, id);
            break;
        case 6:
            for (int i = -3; i <= 3; ++i)
            {
                // transformedBy gives the upright box around the turned strip, about 1.52 s wide,
                // so neighbouring boxes overlap and their light alphas build up.
                const auto strip = juce::Rectangle<float> (c.x + 0.4f * s * (float) i, c.y - 1.4f * s, 0.2f * s, 2.8f * s)
                                       .transformedBy (juce::AffineTransform::rotation (0.5f, c.x, c.y));
                g.setColour (juce::Colours::white.withAlpha ((i & 1) != 0 ? 0.12f : 0.08f));
                g.fillRect (strip);
            }
            break;
        case 7:
        {
            g.setColour (juce::Colour (0x2ef3ecd9u));
            g.fillRect (area);
            auto random = sequence (13 * (std::int64_t) id);
            // The size of one device pixel in drawing units, 0.5 at a scale of 2, so the grain
            // stays equally fine at any zoom. The lower bound prevents a division by zero.
            const float pixel = 1.0f / std::max (g.getInternalContext().getPhysicalPixelScaleFactor(), 0.0001f);
            g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x0d));
            for (int k = 0; k < 60; ++k)
            {
                const float y = c.y + (random.nextFloat() - 0.5f) * 2.4f * s;
                const float x = c.x + (random.nextFloat() - 0.5f) * 2.4f * s;
                g.fillRect (x, y, pixel, pixel);
            }
            break;
        }
        default: break;
    }
}

void paintHoloSheen (juce::Graphics& g, juce::Point<float> c, float s, StickerId id)
{
    // The id gives each sticker its own phase, so neighbours do not shimmer in step. The clock
    // adds 0.25 a unit, which takes the hues once round in four units.
    const float turn = (float) (id % 97) * 0.13f + 0.25f * (float) stickerClock;
    const auto hue = [turn] (float offset) { return wrapUnit (turn + offset); };
    juce::ColourGradient rainbow (juce::Colour::fromHSV (hue (0.0f), 0.55f, 1.0f, 1.0f).withAlpha ((juce::uint8) 107), c.x - s, c.y - s,
                                  juce::Colour::fromHSV (hue (0.5f), 0.55f, 1.0f, 1.0f).withAlpha ((juce::uint8) 107), c.x + s, c.y + s,
                                  false);
    // Stops at 0.2, 0.4, 0.6 and 0.8 with hues 0.17 apart, slightly less opaque than the ends.
    for (int i = 1; i <= 4; ++i)
        rainbow.addColour ((double) i / 5.0, juce::Colour::fromHSV (hue (0.17f * (float) i), 0.6f, 1.0f, 1.0f).withAlpha ((juce::uint8) 97));
    g.setGradientFill (rainbow);
    g.fillRect (square (c, s));

    // Twice the turn moves the bright band across in two clock units, after which it jumps back to
    // the left. A turn of 0.3 puts it at c.x + 0.2 s.
    const float b = c.x - s + 2.0f * s * wrapUnit (2.0f * turn);
    juce::ColourGradient band (juce::Colours::white.withAlpha ((juce::uint8) 0), b - 0.3f * s, c.y - s,
                               juce::Colours::white.withAlpha ((juce::uint8) 0), b + 0.3f * s, c.y + s, false);
    // Clear at both ends and brightest halfway, so the band has no hard edge along its gradient.
    band.addColour (0.5, juce::Colours::white.withAlpha ((juce::uint8) 115));
    g.setGradientFill (band);
    g.fillRect (b - 0.3f * s, c.y - 1.4f * s, 0.6f * s, 2.8f * s);
}
