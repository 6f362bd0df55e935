/*
 * Draws the small shared pieces of the interface: soft dots, stars, grain, cursors, meter colours
 * and panel faces, along with the stepping of scroll values. Costly pictures are kept between
 * calls: a painter's native copy in its NativeImageCache, and the dot sprites and grain in
 * function statics built on first use. Dots are cached by RGB and kind only, and their alpha is
 * applied when they are drawn. The colour, path and panel functions keep no state, and several of
 * them build on starPath or the channel helpers.
 */
#include "ui/look/DrawingHelpers.h"
#include "engine/dsp/SeededRandom.h"
#include "ui/look/ShutdownHooks.h"
#include "ui/look/ThemeTables.h"

#include <array>
#include <cmath>
#include <deque>

//==============================================================================
const juce::Image& NativeImageCache::get (const juce::Image& newSource)
{
    if (! newSource.isValid())
    {
        copy = {};
        source = {};
        return copy;
    }

    // Comparing juce::Image objects checks whether they share the same pixel data, not whether the
    // pixels look alike. Holding source keeps that data alive, so a new picture cannot take over
    // its address and pass for the old one.
    if (copy.isValid() && source == newSource)
        return copy;

    source = newSource;
    copy = juce::NativeImageType().convert (newSource);
    return copy;
}

NativeImageCache::~NativeImageCache()
{
    copy = {};
    source = {};
}

//==============================================================================
namespace
{
struct SoftDotEntry
{
    juce::uint32 rgb;
    int kind;
    juce::Image picture;
};

// Upper limit of the cache. Lookup is a linear search, so this also bounds the cost of a miss.
constexpr size_t maxSoftDots = 48;

// The list registers its own clearing when it is first used, so the native images are released by
// the shutdown hook rather than by static destruction.
std::deque<SoftDotEntry>& softDots()
{
    static std::deque<SoftDotEntry> entries = [] {
        addShutdownHook ([] { softDots().clear(); });
        return std::deque<SoftDotEntry>();
    }();
    return entries;
}

/** The dot's alpha per pixel (row by row), -1 outside the disc; kind 1 falls off linearly, the others squared. */
const std::array<int, 64 * 64>& softDotAlphas (int kind)
{
    static const auto make = [] (bool linear)
    {
        std::array<int, 64 * 64> alphas {};

        for (int py = 0; py < 64; ++py)
        {
            for (int px = 0; px < 64; ++px)
            {
                // Measures from the pixel's centre to the middle of the sprite, scaled so that the
                // rim lies at 1. For pixel 32, dx is 0.5 / 32 = 0.0156; pixel (32, 32) gets d =
                // 0.022, which gives alpha 249 linear or 244 squared.
                const auto dx = ((float) px + 0.5f - 32.0f) / 32.0f;
                const auto dy = ((float) py + 0.5f - 32.0f) / 32.0f;
                const auto d = std::sqrt (dx * dx + dy * dy);
                auto& alpha = alphas[(size_t) (py * 64 + px)];

                if (d >= 1.0f)
                {
                    alpha = -1;
                    continue;
                }

                auto l = 1.0f - d;

                if (! linear)
                    l *= l;

                alpha = juce::jlimit (0, 255, juce::roundToInt (l * 255.0f));
            }
        }

        return alphas;
    };
    static const auto linear = make (true), squared = make (false);
    return kind == 1 ? linear : squared;
}

juce::Image renderSoftDot (juce::uint32 rgb, int kind)
{
    // From a shared alpha table and the colour's 256 premultiplied shades: the motion layers make new dot colours
    // every frame, so a new dot costs one pass of word stores.
    juce::Image sprite (juce::Image::ARGB, 64, 64, true, juce::NativeImageType());
    const juce::Image::BitmapData data (sprite, juce::Image::BitmapData::writeOnly);
    const auto r = (juce::uint8) (rgb >> 16), g = (juce::uint8) (rgb >> 8), b = (juce::uint8) rgb;
    std::array<juce::PixelARGB, 256> shades;
    // Premultiplies each alpha step once, so the pixel loop only has to look up and store.
    for (int a = 0; a < 256; ++a)
        shades[(size_t) a] = juce::Colour (r, g, b, (juce::uint8) a).getPixelARGB();
    const auto& alphas = softDotAlphas (kind);

    for (int py = 0; py < 64; ++py)
    {
        auto* line = reinterpret_cast<juce::PixelARGB*> (data.getLinePointer (py));
        for (int px = 0; px < 64; ++px)
            if (const auto alpha = alphas[(size_t) (py * 64 + px)]; alpha >= 0)
                line[px] = shades[(size_t) alpha];
    }

    return sprite;
}

std::vector<juce::Image>& grainTextures()
{
    static std::vector<juce::Image> textures = makeGrainTextures();
    return textures;
}
}

// The reference stays valid until its entry is dropped. Adding or removing at the ends of a deque
// does not move the other entries, but a later miss may evict this one, so use it at once rather
// than keep it.
const juce::Image& softDotSprite (juce::uint32 argb, int kind)
{
    auto& entries = softDots();
    // Alpha is left out of the key, so a fading dot reuses one sprite at every strength.
    const auto rgb = argb & 0xffffffu;

    for (auto& entry : entries)
        if (entry.rgb == rgb && entry.kind == kind)
            return entry.picture;

    // Evicts by age of creation, not by last use; a hit does not move an entry back.
    if (entries.size() >= maxSoftDots)
        entries.pop_front();

    entries.push_back ({ rgb, kind, renderSoftDot (rgb, kind) });
    return entries.back().picture;
}

void drawSoftDot (juce::Graphics& g, float x, float y, float radius, juce::uint32 argb, int kind)
{
    const auto a = (float) (argb >> 24) / 255.0f;

    // One alpha step is 1 / 255 = 0.0039, so the first test skips only fully transparent colours.
    if (a <= 0.002f || radius <= 0.1f)
        return;

    g.setOpacity (a);
    g.drawImage (softDotSprite (argb, kind), juce::Rectangle<float> (x - radius, y - radius, 2.0f * radius, 2.0f * radius),
                 juce::RectanglePlacement::stretchToFit);
    // The opacity belongs to the graphics context and would otherwise carry over to the caller's
    // next drawing. It is set to full, not to its earlier value.
    g.setOpacity (1.0f);
}

//==============================================================================
std::function<void (int)>& detentCallback()
{
    static std::function<void (int)> callback;
    return callback;
}

// The step must be greater than zero, as it is the divisor of fmod.
void followWithDetents (float& shown, float target, float step)
{
    const auto diff = target - shown;

    if (std::abs (diff) > 900.0f)
    {
        shown = target;
        return;
    }

    if (std::abs (diff) < step)
        return;

    // Leaves the remainder for later: from 0 toward 50 with step 20, the remainder is 10 and shown
    // becomes 40. fmod keeps the sign of diff, so moving down works the same way. Two steps were
    // covered here, yet the callback runs once.
    shown = target - std::fmod (diff, step);

    if (auto& callback = detentCallback())
        callback (diff > 0.0f ? 1 : -1);
}

//==============================================================================
namespace
{
// Straight per-channel linear interpolation (alpha included), exact at both ends.
juce::uint32 lerpArgb (juce::uint32 a, juce::uint32 b, float p)
{
    // With p held in 0..1, each rounded channel stays between its two ends and cannot spill into
    // its neighbour's bits.
    p = juce::jlimit (0.0f, 1.0f, p);
    juce::uint32 result = 0;

    for (int shift = 0; shift < 32; shift += 8)
    {
        // For example, a channel going from 100 to 200 at p = 0.25 becomes 125.
        const auto ca = (float) ((a >> shift) & 0xffu), cb = (float) ((b >> shift) & 0xffu);
        result |= (juce::uint32) juce::roundToInt (ca + (cb - ca) * p) << shift;
    }

    return result;
}
}

juce::uint32 levelRampColour (float level, juce::uint32 base)
{
    const auto t = juce::jlimit (0.0f, 1.0f, level);
    const juce::Colour baseColour (base);
    const juce::Colour dark (scaleChannels (base, 0.5714286f));
    const juce::Colour light (liftChannels (base, 0.6451613f));

    // Hue is a fraction of a full turn, so this goes back by about 32 degrees. A negative result
    // wraps round: 0.05 becomes -0.04 and then 0.96.
    auto hue = baseColour.getHue() - 0.09f;
    if (hue < 0.0f)
        hue += 1.0f;

    const auto shifted = juce::Colour::fromHSV (hue, baseColour.getSaturation(), baseColour.getBrightness(), baseColour.getFloatAlpha())
                             .withMultipliedSaturation (1.2f);
    const juce::Colour hot (liftChannels (shifted.getARGB(), 0.6896551f));

    if (t < 0.55f) return lerpArgb (dark.getARGB(), base, t / 0.55f);
    if (t < 0.78f) return lerpArgb (base, light.getARGB(), (t - 0.55f) / 0.23f);
    if (t < 0.92f) return lerpArgb (light.getARGB(), hot.getARGB(), (t - 0.78f) / 0.14f);
    // The explicit 1 makes a full level exactly white, whatever rounding the float division
    // brings.
    return lerpArgb (hot.getARGB(), 0xffffffffu, t >= 1.0f ? 1.0f : (t - 0.92f) / 0.08f);
}

//==============================================================================
juce::Path starPath (float cx, float cy, float outerRadius, float innerRadius, float rotation)
{
    juce::Path path;

    for (int i = 0; i < 10; ++i)
    {
        const auto angle = (float) i * juce::MathConstants<float>::pi / 5.0f + rotation - juce::MathConstants<float>::halfPi;
        const auto radius = (i % 2 == 0) ? outerRadius : innerRadius;
        const juce::Point<float> point (cx + std::cos (angle) * radius, cy + std::sin (angle) * radius);

        if (i == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }

    path.closeSubPath();
    return path;
}

// Depends only on its arguments, so the caller animates it by passing a growing time. The whole
// star sways by at most 0.05 radians either way.
void drawFlameStar (juce::Graphics& g, juce::Point<float> centre, float size, float time, juce::uint32 argb)
{
    const auto rotation = 0.05f * std::sin (1.5f * time);
    const juce::Colour layerColours[5] = { juce::Colour (0xffffffffu).withAlpha (0.95f),
                                           juce::Colour (0xffffd27au).withAlpha (0.42f),
                                           juce::Colour (0xffff8a3du).withAlpha (0.34f),
                                           juce::Colour (0xffff3d5au).withAlpha (0.26f),
                                           juce::Colour (argb).withAlpha (0.18f) };

    // Runs from the largest layer to the smallest, so each lies on top of the one behind it and
    // the white outline comes last.
    for (int n = 4; n >= 0; --n)
    {
        const auto fn = (float) n;
        // The base size grows from 1 to 2.12 times size over the layers, and the sine scales it
        // between 0.70 and 1.0. Speed and phase change with n, so the layers do not flicker in
        // step.
        const auto radius = (0.28f * fn + 1.0f) * size * (0.15f * std::sin ((2.3f * fn + 9.0f) * time + fn) + 0.85f);
        // Each layer sits 8% of size higher than the one in front, up to 32% for the rearmost,
        // which draws the flame upwards.
        const auto star = starPath (centre.x, centre.y - fn * size * 0.08f, radius, 0.45f * radius, rotation);
        g.setColour (layerColours[n]);

        if (n > 0)
            g.fillPath (star);
        else
            g.strokePath (star, juce::PathStrokeType (juce::jmax (1.0f, 0.12f * size), juce::PathStrokeType::mitered,
                                                      juce::PathStrokeType::butt));
    }
}

//==============================================================================
std::vector<juce::Image> makeGrainTextures()
{
    // The fixed seed makes the grain repeatable. Changing the order of the draws below, or the
    // loop order, would change the pictures.
    Random48 random (99);
    std::vector<juce::Image> textures;

    for (int t = 0; t < 4; ++t)
    {
        // The image needs no clearing because every pixel is set below.
        juce::Image texture (juce::Image::ARGB, 192, 192, false, juce::SoftwareImageType());

        for (int y = 0; y < 192; ++y)
        {
            for (int x = 0; x < 192; ++x)
            {
                const auto grey = (juce::uint8) (random.next32() >> 24);
                const auto alpha = (juce::uint8) (random.next32() >> 24);
                texture.setPixelAt (x, y, juce::Colour (grey, grey, grey, alpha));
            }
        }

        textures.push_back (texture);
    }

    return textures;
}

const juce::Image& grainTexture (int frame)
{
    // The mask repeats the four pictures and gives a valid index for negative frames too: -1 gives
    // 3.
    return grainTextures()[(size_t) (frame & 3)];
}

//==============================================================================
juce::Image cursorImage (int style, juce::uint32 argb)
{
    if (style <= 1)
        return {};

    juce::Image picture (juce::Image::ARGB, 32, 32, true, juce::SoftwareImageType());
    juce::Graphics g (picture);
    const juce::Colour colour (argb);

    if (style == 2)
    {
        const auto star = starPath (16.0f, 16.0f, 11.0f, 4.8f, 0.0f);
        g.setColour (juce::Colour (0x99000000u));
        // Strokes are centred on the path, so this one reaches 1.5 pixels outwards. The fill and
        // the 1 pixel white line drawn over it leave about a pixel of dark rim, which keeps the
        // star visible on light backgrounds.
        g.strokePath (star, juce::PathStrokeType (3.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
        g.setColour (colour);
        g.fillPath (star);
        g.setColour (juce::Colours::white);
        g.strokePath (star, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
    else if (style == 3)
    {
        // X is the black outline, a dot is the coloured inside and a space stays transparent. The
        // 11 x 15 cells are drawn as 2 x 2 pixel squares, so the arrow takes up 22 x 30 of the 32
        // x 32 pixels.
        static const char* const rows[15] = {
            "X          ", "XX         ", "X.X        ", "X..X       ", "X...X      ",
            "X....X     ", "X.....X    ", "X......X   ", "X.......X  ", "X....XXXXX ",
            "X..X.X     ", "X.X  X.X   ", "XX   X.X   ", "X     X.X  ", "      XXX  " };
        const juce::Colour inside (liftChannels (argb, 0.7142857f));

        for (int row = 0; row < 15; ++row)
        {
            for (int cell = 0; cell < 11; ++cell)
            {
                const auto c = rows[row][cell];

                if (c == ' ')
                    continue;

                g.setColour (c == 'X' ? juce::Colours::black : inside);
                g.fillRect (cell * 2, row * 2, 2, 2);
            }
        }
    }
    else
    {
        // The three discs share the centre (16, 16), which makeCursor uses as the hot spot: a
        // faint halo, the solid colour and a white middle.
        g.setColour (colour.withAlpha ((juce::uint8) 0x4c));
        g.fillEllipse (6.0f, 6.0f, 20.0f, 20.0f);
        g.setColour (colour);
        g.fillEllipse (11.0f, 11.0f, 10.0f, 10.0f);
        g.setColour (juce::Colours::white);
        g.fillEllipse (14.0f, 14.0f, 4.0f, 4.0f);
    }

    return picture;
}

juce::MouseCursor makeCursor (int style, juce::uint32 argb)
{
    if (style <= 0)
        return juce::MouseCursor (juce::MouseCursor::NormalCursor);

    if (style == 1)
        return juce::MouseCursor (juce::MouseCursor::CrosshairCursor);

    // The arrow's tip is in the top left corner, while the star and the dot point with their
    // centre. These values must follow if the drawings in cursorImage move.
    const auto hotSpot = style == 3 ? 0 : 16;
    return juce::MouseCursor (cursorImage (style, argb), hotSpot, hotSpot);
}

//==============================================================================
void drawRaisedPanel (juce::Graphics& g, juce::Rectangle<float> box, float corner, juce::uint32 argb,
                      bool pressed, float depth)
{
    const auto x = box.getX(), y = box.getY(), w = box.getWidth(), h = box.getHeight();

    if (! pressed)
    {
        // Two offset copies of the shape imitate a soft edge without a blur: at depth 1 they lie
        // 2.5 and 1 pixels lower with 28% and 18% black. The clamp keeps the alpha in range for
        // large depths. Both must be drawn before the face, which covers most of them.
        g.setColour (juce::Colours::black.withAlpha (juce::jlimit (0.0f, 1.0f, 0.28f * depth)));
        g.fillRoundedRectangle (box.translated (0.0f, 2.5f * depth), corner);
        g.setColour (juce::Colours::black.withAlpha (juce::jlimit (0.0f, 1.0f, 0.18f * depth)));
        g.fillRoundedRectangle (box.translated (0.0f, depth), corner);
    }

    // A raised face runs from lighter at the top to darker at the bottom; a pressed one is turned
    // round, so the light seems to fall into it.
    const juce::Colour top (pressed ? scaleChannels (argb, 0.8f) : liftChannels (argb, 0.8474576f));
    const juce::Colour bottom (pressed ? liftChannels (argb, 0.952381f) : scaleChannels (argb, 0.7692308f));
    g.setGradientFill (juce::ColourGradient (top, 0.0f, y, bottom, 0.0f, y + h, false));
    g.fillRoundedRectangle (box, corner);

    if (! pressed)
    {
        g.setColour (juce::Colour (0x1affffffu));
        // The highlight leaves out the corner width at both ends, so it stays on the straight part
        // of the top edge.
        g.drawLine (x + corner, y + 0.8f, x + w - corner, y + 0.8f, 1.0f);
    }
    else
    {
        // The inner shadow fades out over 40% of the height, at most 10 pixels: a 20 pixel panel
        // gets 8, a 40 pixel one 10. The filled strip may reach further, but past the gradient's
        // end it is fully transparent.
        const auto shade = juce::jmin (0.4f * h, 10.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0x66000000u), 0.0f, y, juce::Colour (0x00000000u), 0.0f, y + shade, false));
        g.fillRoundedRectangle (juce::Rectangle<float> (x, y, w, juce::jmax (0.0f, juce::jmin (h, 12.0f))), corner);
    }
}
