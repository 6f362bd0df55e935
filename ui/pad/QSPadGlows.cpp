/*
 * Draws from the pad's current state: the sound level, beat flash, speaker glow, rumble and press
 * levels are read here and not changed. Positions are fixed pad units, with the light bar, home
 * ring and home cap centred on x 660, while the meters and arcs take theirs from the speaker strip
 * outlines. ledRows builds the meter dots once per side, paintSpeakerGlow lights them row by row,
 * and paintSpeakerGlows keeps the result in one layer per side until its key changes. rippleTint
 * supplies the colour shared by the level dots and the rumble arcs.
 */
#include "ui/pad/QSPad.h"

#include "ui/look/Logo.h"
#include "ui/look/ShutdownHooks.h"
#include "ui/look/ThemeTables.h"
#include "ui/pad/PadGeometry.h"
#include "ui/pad/PadPaintKit.h"

#include <cmath>
#include <vector>

// The layers that follow the sound: light bar and its sweep, the home ring and button, the level dots,
// the speaker LED meters and the rumble arcs beside the grips; and the two window buttons.

using namespace padpaint;

namespace
{
/** The 64 x 4 white streak of the light bar sweep, built once and dropped by the shutdown hooks. */
const juce::Image& streakPicture()
{
    static juce::Image streak;

    if (! streak.isValid())
    {
        // Kept apart from the image's validity: the hook empties the streak, and a later call may
        // build it again, but the hook must not be added twice.
        static bool hooked = false;

        if (! hooked)
        {
            hooked = true;
            addShutdownHook ([] { streak = {}; });
        }

        juce::Image soft (juce::Image::ARGB, 64, 4, true, juce::SoftwareImageType());

        // Alpha is a triangle over the pixel centres: column 0 gets 1/64, columns 31 and 32 get
        // 63/64, column 63 gets 1/64 again, so the streak has no hard ends when stretched.
        for (int j = 0; j < 64; ++j)
            for (int row = 0; row < 4; ++row)
                soft.setPixelAt (j, row, alpha (juce::Colours::white, 1.0f - std::abs (2.0f * ((float) j + 0.5f) / 64.0f - 1.0f)));

        streak = juce::NativeImageType().convert (soft);
    }

    return streak;
}

// Fractional part, in 0 to 1 for negative input too: frac (-0.25) is 0.75.
float frac (float v) { return v - std::floor (v); }

/** The LED dots of one speaker strip, one glow path and one core path per row, top row first. The
    dots sit every 11 units in a row (odd rows moved by 5.5), rows 9.5 apart from 6 below the strip's
    top. No two glow dots touch (11 units apart in a row, 10.98 to the next row), so one path per row
    paints what a fill per dot would; dots that cannot reach the narrow strip they are clipped to are
    left out, as they would draw nothing. Built once per side. */
struct LedRows
{
    std::vector<juce::Path> glows, cores;
};

const LedRows& ledRows (int side)
{
    // The returned reference stays valid for the life of the program. Later changes to the strip
    // shape would not reach rows that are already built.
    static LedRows rows[2];
    auto& r = rows[side & 1];

    if (! r.glows.empty())
        return r;

    const auto bounds = speakerStripPath (side, 0).getBounds();
    const auto sx = bounds.getX(), sy = bounds.getY(), sw = bounds.getWidth(), sh = bounds.getHeight();
    // At least one row, even for a very short strip, so glows is not empty after the first build
    // and the early return above works. A strip 200 high gives (200 - 10) / 9.5 = 20 rows.
    const auto n = juce::jmax (1, (int) ((sh - 10.0f) / 9.5f));

    // Where the narrow strip covers anything, at two pixels per unit.
    const auto maskArea = bounds.expanded (12.0f);
    juce::Image mask (juce::Image::SingleChannel, (int) std::ceil (maskArea.getWidth() * 2.0f), (int) std::ceil (maskArea.getHeight() * 2.0f), true,
                      juce::SoftwareImageType());
    {
        juce::Graphics mg (mask);
        mg.setColour (juce::Colours::white);
        // Moves the strip to the mask's origin first and doubles it afterwards; reaches() maps its
        // coordinates in the same order.
        mg.fillPath (speakerStripPath (side, 1), juce::AffineTransform::translation (-maskArea.getX(), -maskArea.getY()).scaled (2.0f));
    }

    const auto reaches = [&] (float x, float y)
    {
        // Glow radius plus 2 units of slack. The test covers a square around the dot, so it may
        // keep a dot that just misses the strip but does not drop one that touches it.
        const auto reach = 4.6f + 2.0f;
        // The limits are cut to the mask so that getPixelAt stays inside the image. A dot wholly
        // off the mask gives an empty loop and counts as not reaching.
        const auto x0 = juce::jmax (0, (int) std::floor ((x - reach - maskArea.getX()) * 2.0f));
        const auto x1 = juce::jmin (mask.getWidth() - 1, (int) std::ceil ((x + reach - maskArea.getX()) * 2.0f));
        const auto y0 = juce::jmax (0, (int) std::floor ((y - reach - maskArea.getY()) * 2.0f));
        const auto y1 = juce::jmin (mask.getHeight() - 1, (int) std::ceil ((y + reach - maskArea.getY()) * 2.0f));

        for (int py = y0; py <= y1; ++py)
            for (int px = x0; px <= x1; ++px)
                if (mask.getPixelAt (px, py).getAlpha() != 0)
                    return true;

        return false;
    };

    // Sized up front so that a row whose dots are all left out still holds an empty path, and the
    // index stays equal to the row number paintSpeakerGlow counts with.
    r.glows.resize ((size_t) n);
    r.cores.resize ((size_t) n);

    for (int i = 0; i < n; ++i)
    {
        const auto y = sy + 6.0f + 9.5f * (float) i;

        for (auto x = sx + 4.0f + ((i & 1) != 0 ? 5.5f : 0.0f); x < sx + sw - 2.0f; x += 11.0f)
        {
            if (! reaches (x, y))
                continue;

            r.glows[(size_t) i].addEllipse (x - 4.6f, y - 4.6f, 9.2f, 9.2f);
            r.cores[(size_t) i].addEllipse (x - 1.84f, y - 1.84f, 3.68f, 3.68f);
        }
    }

    return r;
}
} // namespace

// A pale or grey light bar colour (saturation below 0.3) on a bright finish gives way to the skin
// colour; otherwise the bar colour is used as it is.
juce::uint32 QSPad::rippleTint() const
{
    const juce::Colour bar (lightBarColour);

    if (isBrightFinish (look->finish) && bar.getSaturation() < 0.3f)
        return look->skinColour;

    return lightBarColour;
}

//==============================================================================
void QSPad::paintLightBar (juce::Graphics& g)
{
    const auto lv = juce::jlimit (0.0f, 1.0f, level);
    const auto t = animTime;
    const juce::Colour a (lightBarColour);

    // Breathes between 0.35 and 0.75 when animated and rests at 0.7 otherwise. The sound adds up
    // to 0.8 on top, and f is capped at 1, so a still look is at full brightness from level 0.375.
    const auto base = look->animate ? 0.55f + 0.2f * std::sin (1.6f * t) : 0.7f;
    const auto f = juce::jlimit (0.25f, 1.0f, 0.8f * lv + base);
    // Half-width of the lit part. In silence h is 0.55 and the side stops sit at 0.3075 and
    // 0.6925; from level 0.625 h is 1 and they reach 0.15 and 0.85. They stay inside the
    // transparent end stops.
    const auto h = 0.55f + 0.45f * juce::jlimit (0.0f, 1.0f, 1.6f * lv);

    juce::ColourGradient bar (transparent (a), 430.0f, 0.0f, transparent (a), 890.0f, 0.0f, false);
    bar.addColour (0.5 - 0.35 * h, alpha (a, 0.6f * f));
    bar.addColour (0.5, alpha (a.brighter (0.4f), f));
    bar.addColour (0.5 + 0.35 * h, alpha (a, 0.6f * f));
    g.setGradientFill (bar);
    g.fillRoundedRectangle (430.0f, 73.0f, 460.0f, 6.0f, 3.0f);

    const auto fl = beatFlash;

    if (fl > 0.02f)
    {
        // The flash starts as a narrow bright core and widens as it fades.
        const auto w = ((1.0f - fl) * 0.8f + 0.2f) * 460.0f;
        g.setColour (alpha (a.brighter (1.2f), 0.8f * fl));
        g.fillRoundedRectangle (430.0f + (460.0f - w) / 2.0f, 73.0f, w, 6.0f, 3.0f);
    }

    // Halo strength from flash and level together, 0.43 at most.
    const auto e = 0.25f * fl + 0.18f * f;
    g.setGradientFill (juce::ColourGradient (alpha (a, e), 660.0f, 76.0f, transparent (a), 660.0f, 92.0f, true));
    g.fillRect (400.0f, 61.0f, 520.0f, 30.0f);
}

void QSPad::paintLightBarSweep (juce::Graphics& g)
{
    if (! look->animate)
        return;

    const auto lv = juce::jlimit (0.0f, 1.0f, level);
    const auto t = animTime;
    // Same brightness formula as the animated case in paintLightBar, so streak and bar breathe in
    // step.
    const auto l = juce::jlimit (0.25f, 1.0f, 0.8f * lv + 0.55f + 0.2f * std::sin (1.6f * t));
    // Crosses the bar 0.25 times per unit of animTime in silence and 1.15 times at full level,
    // wrapping from the right end to the left.
    const auto x = 430.0f + 460.0f * frac ((0.9f * lv + 0.25f) * t);

    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (juce::Rectangle<float> (430.0f, 73.0f, 460.0f, 6.0f).getSmallestIntegerContainer());
    g.setOpacity (0.35f * l);
    // The streak is 110.4 wide and centred on x, so near either end part of it hangs over the bar;
    // the clip above cuts that off.
    g.drawImage (streakPicture(), { x - 55.2f, 73.0f, 110.4f, 6.0f }, juce::RectanglePlacement::stretchToFit);
    g.setOpacity (1.0f);
}

void QSPad::paintHomeRing (juce::Graphics& g)
{
    const auto lv = juce::jlimit (0.0f, 1.0f, level);
    const auto p = pressLevel[14];
    juce::Colour colour (0xff5a5f6a);
    float ringAlpha;

    if (fxOn)
    {
        colour = juce::Colour (look->skinColour);
        // With a beat running the pulse is 1 on the beat and decays to about 0.11 halfway through
        // it. Without one it is a slow sine between 0 and 1.
        const auto pulse = beatRunning ? std::exp (-4.5f * beatPhase) : 0.5f + 0.5f * std::sin (1.6f * look->time);
        // Weights the pulse by loudness: 0.45 to 1 with a beat, full from level 0.5, and 0.25 to
        // 0.75 without. The product v therefore stays within 0 to 1.
        const auto amount = beatRunning ? 0.45f + 0.55f * juce::jmin (2.0f * lv, 1.0f) : 0.25f + 0.5f * lv;
        const auto v = pulse * amount;
        drawSoftDot (g, 660.0f, 548.0f, 36.0f + 14.0f * v, alpha (colour, 0.68f * v + 0.12f).getARGB(), 1);
        ringAlpha = juce::jmin (1.0f, 0.25f * lv + 0.45f + 0.45f * v + 0.2f * p);
    }
    else
    {
        // With effects off the ring is grey and reacts to the press alone, not to sound or beat.
        ringAlpha = 0.35f + 0.3f * p;
    }

    g.setColour (alpha (colour, ringAlpha));
    g.drawEllipse (628.0f, 516.0f, 64.0f, 64.0f, 2.0f);
}

void QSPad::paintHomeButton (juce::Graphics& g)
{
    const auto p = pressLevel[14];
    const auto dy = 1.5f * p;

    // The dark disc below does not take dy, so the cap sinks towards it by up to 1.5 units when
    // pressed. Cap, logo and slash share dy and must move together.
    g.setColour (juce::Colour (0xff040405));
    g.fillEllipse (632.0f, 525.0f, 56.0f, 56.0f);

    const juce::Rectangle<float> cap (632.0f, 520.0f + dy, 56.0f, 56.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff3a3e4a), 648.8f, 531.2f, juce::Colour (0xff08090c), 674.0f, 576.0f, true));
    g.fillEllipse (cap);

    g.setColour (hoverControl == 14 ? (fxOn ? juce::Colour (look->skinColour) : juce::Colour (0xff5a5f6a)) : juce::Colours::black);
    g.drawEllipse (cap, 1.2f);

    drawLogo (g, { 638.0f, 535.0f + dy, 44.0f, 26.0f }, fxOn ? 1.0f : 0.28f);

    if (! fxOn)
    {
        g.setColour (juce::Colour (0xccff5f6d));
        g.drawLine (644.6f, 563.4f + dy, 675.4f, 532.6f + dy, 2.0f);
    }
}

void QSPad::paintLevelDots (juce::Graphics& g)
{
    const auto raw = 1.4f * level;
    const auto a = juce::jmin (raw, 1.0f);

    if (raw < 0.0f || a < 0.01f)
        return;

    // Half-way cases round to the even column count.
    const auto n = (int) std::nearbyint (5.0f * a);

    if (n <= 0)
        return;

    const juce::Colour c (rippleTint());
    const auto s0 = c.darker (0.75f), s1 = c, s2 = c.brighter (0.55f);
    auto hue = c.getHue() - 0.09f;
    // Wraps the shifted hue back into 0 to 1: 0.05 - 0.09 = -0.04 becomes 0.96.
    hue -= std::floor (hue);
    const auto s3 = juce::Colour (hue, juce::jmin (1.0f, c.getSaturation() * 1.2f), c.getBrightness(), c.getFloatAlpha()).brighter (0.45f);
    const auto s4 = juce::Colours::white;

    for (int k = 0; k < n; ++k)
    {
        // The colour belongs to the column, not to the level, so columns keep their colour as
        // others appear. Column 0 is the dark s0, column 3 (u = 0.75) lies 0.87 of the way from s1
        // to s2, and column 4 is white.
        const auto u = juce::jlimit (0.0f, 1.0f, 0.25f * (float) k);
        const auto colour = u < 0.55f ? s0.interpolatedWith (s1, u / 0.55f)
                          : u < 0.78f ? s1.interpolatedWith (s2, (u - 0.55f) / 0.23f)
                          : u < 0.92f ? s2.interpolatedWith (s3, (u - 0.78f) / 0.14f)
                                      : s3.interpolatedWith (s4, (u - 0.92f) / 0.08f);
        g.setColour (colour.withAlpha ((juce::uint8) 0xd9));

        for (int r = 0; r < 4; ++r)
            g.fillEllipse (644.0f + 7.8f * (float) k + 3.9f * (float) (r & 1), 598.0f + 6.5f * (float) r, 3.2f, 3.2f);
    }
}

void QSPad::paintSpeakerGlows (juce::Graphics& g)
{
    // Below this the meters are not drawn at all; paintSpeakerGlow repeats the test for itself.
    if (speakerGlow < 0.01f)
        return;

    for (int side = 0; side < 2; ++side)
    {
        // The margin must hold the outline stroke, which spreads outside the strip; the layer
        // covers just this area.
        const auto area = speakerStripPath (side, 0).getBounds().expanded (8.0f);

        if (! g.clipRegionIntersects (area.getSmallestIntegerContainer()))
            continue;

        if (stillMode)
        {
            paintSpeakerGlow (g, side);
            continue;
        }

        // The key has to change with whatever alters the picture, or a stale layer is shown. The
        // glow is rounded to fortieths, so 0.50 and 0.51 both give 20 and reuse the layer.
        auto key = mixKey (layerKeySeed, side);
        key = mixKey (key, (int) std::lround (40.0f * speakerGlow));
        key = mixKey (key, meterLow);
        key = mixKey (key, meterMid);
        key = mixKey (key, meterHigh);
        key = mixKey (key, rippleTint());
        speakerLayers[(size_t) side].draw (g, area, key, paintScale, [this, side] (juce::Graphics& lg) { paintSpeakerGlow (lg, side); });
    }
}

void QSPad::paintSpeakerGlow (juce::Graphics& g, int side)
{
    const auto m = speakerGlow;

    if (m < 0.01f)
        return;

    const auto& strip = speakerStripPath (side, 0);
    const auto bounds = strip.getBounds();

    g.setColour (alpha (meterColour (m), 0.3f * m * m + 0.14f));
    g.strokePath (strip, plain (1.5f + 3.5f * m));

    // The white rim starts from zero alpha at 0.93, so it fades in without a jump, and reaches
    // 0.42 at full glow.
    if (m > 0.93f)
    {
        g.setColour (alpha (juce::Colours::white, 6.0f * (m - 0.93f)));
        g.strokePath (strip, plain (1.2f), juce::AffineTransform::scale (1.02f, 1.01f, bounds.getCentreX(), bounds.getCentreY()));
    }

    juce::Graphics::ScopedSaveState state (g);
    // Set after the outline strokes, which would otherwise be cut away. It must be the same shape
    // that ledRows masks with, since dots outside that shape were left out.
    g.reduceClipRegion (speakerStripPath (side, 1));

    const auto& rows = ledRows (side);
    const auto n = (int) rows.glows.size();
    // Number of lit rows with a fraction. With 20 rows and m = 0.52 it is 10.4: ranks 0 to 9 are
    // full and rank 10 is at 0.4.
    const auto lit = (float) n * m;

    for (int i = 0; i < n; ++i)
    {
        // The bottom row has rank 0 and lights first.
        const auto q = n - 1 - i;

        if (lit - (float) q < 0.0f)
            continue;

        const auto v = juce::jmin (1.0f, lit - (float) q);

        if (v <= 0.0f)
            continue;

        // Colour runs with rank from 0 at the bottom to 1 at the top; the jmax avoids dividing by
        // zero when there is one row.
        const juce::Colour row (meterColour ((float) q / (float) juce::jmax (n - 1, 1)));
        g.setColour (alpha (row, 0.25f * v));
        g.fillPath (rows.glows[(size_t) i]);
        g.setColour (alpha (row, 0.9f * v));
        g.fillPath (rows.cores[(size_t) i]);
    }
}

void QSPad::paintGripRumble (juce::Graphics& g)
{
    const juce::Colour c (rippleTint());
    const auto bright = isBrightFinish (look->finish);

    for (int side = 0; side < 2; ++side)
    {
        const auto a = rumbleLevel[side];

        if (a < 0.01f)
            continue;

        const auto b = speakerStripPath (side, 0).getBounds();
        const auto ay = b.getCentreY();
        // A 96 x 180 box starting 2 units beside the strip, on its inner side, so the arcs cannot
        // paint over the strip they spread from.
        const auto area = (side == 0 ? juce::Rectangle<float> (b.getRight() + 2.0f, ay - 90.0f, 96.0f, 180.0f)
                                     : juce::Rectangle<float> (b.getX() - 98.0f, ay - 90.0f, 96.0f, 180.0f)).getSmallestIntegerContainer();

        if (! g.clipRegionIntersects (area))
            continue;

        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (area);

        const auto centreX = side == 0 ? b.getRight() : b.getX();
        // Arc angles count clockwise from twelve o'clock, so plus a quarter turn opens to the
        // right and minus a quarter turn to the left.
        const auto baseAngle = (side == 0 ? 1.0f : -1.0f) * juce::MathConstants<float>::halfPi;
        const auto speed = 2.5f * a + 1.2f;
        const auto glowWidth = 6.0f * a + 7.0f, shadeWidth = 1.6f * a + 4.4f, coreWidth = 1.6f * a + 1.8f;

        for (int j = 0; j < 3; ++j)
        {
            // Three waves a third of a cycle apart; each grows from radius 18 to 84 and then
            // starts over. Stronger rumble makes them run faster.
            const auto phase = frac (speed * rumbleTime + (float) j / 3.0f);
            const auto r = 66.0f * phase + 18.0f;
            // Fades in over the first 12 percent of the cycle and out over the whole of it, so the
            // restart at radius 18 is not seen as a pop. The rumble factor is full from about
            // 0.77.
            const auto strength = (1.0f - phase) * juce::jlimit (0.0f, 1.0f, 1.3f * a) * (phase < 0.12f ? phase / 0.12f : 1.0f);

            juce::Path arc;
            arc.addCentredArc (centreX, ay, 0.75f * r, r, 0.0f, baseAngle - 0.6f, baseAngle + 0.6f, true);

            g.setColour (alpha (c, 0.25f * strength));
            g.strokePath (arc, rounded (glowWidth));
            // At full strength this is 191 on a bright finish and 153 on others. The limits keep
            // the value valid for the cast to eight bits.
            const auto shade = juce::jmin (255L, std::lround ((bright ? 255.0f : 204.0f) * 0.75f * strength));
            g.setColour (juce::Colours::black.withAlpha ((juce::uint8) juce::jmax (0L, shade)));
            g.strokePath (arc, rounded (shadeWidth));
            g.setColour (alpha (c.brighter (0.4f), 0.95f * strength));
            // Drawn last, over glow and shade. The shade is 2.6 wider at any rumble, which leaves
            // a dark edge of 1.3 on both sides of the core.
            g.strokePath (arc, rounded (coreWidth));
        }
    }
}

//==============================================================================
void QSPad::paintWindowButtons (juce::Graphics& g)
{
    const juce::Colour finish (shellFinishColour (look->finish));

    // Indices into controlRects and pressLevel, the same two that controlAt ignores while
    // showWindowButtons is off.
    for (int i : { 22, 21 })
    {
        const auto r = controlRects[(size_t) i];
        const auto q = pressLevel[(size_t) i];
        const auto y = r.getY() + 1.5f * q;
        const auto gx = r.getCentreX(), gy = y + r.getHeight() / 2.0f;

        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 204));
        g.fillEllipse (r.getX() - 2.0f, y - 2.0f, juce::jmax (0.0f, r.getWidth() + 4.0f), juce::jmax (0.0f, r.getHeight() + 4.0f));

        g.setGradientFill (juce::ColourGradient (finish.brighter (0.3f), 0.0f, y, finish.darker (0.4f), 0.0f, y + r.getHeight(), false));
        g.fillEllipse (r.getX(), y, r.getWidth(), r.getHeight());

        const auto hovered = hoverControl == i;
        g.setColour (hovered ? (i == 21 ? juce::Colour (0xffff5f6d) : juce::Colour (look->skinColour)) : juce::Colour (0xff9aa0b0));

        if (i == 21)
        {
            juce::Path power;
            // From 0.6 to 2 pi - 0.6 radians, which leaves a gap at the top for the upright
            // stroke.
            power.addCentredArc (gx, gy, 7.0f, 7.0f, 0.0f, 0.6f, 5.683186f, true);
            g.strokePath (power, rounded (1.8f));
            g.drawLine (gx, gy - 9.0f, gx, gy - 2.0f, 1.8f);
        }
        else
        {
            g.drawLine (gx - 6.0f, gy + 3.0f, gx + 6.0f, gy + 3.0f, 2.0f);
        }
    }
}
