/*
 * Draws the star-shaped mascot from plain shapes, back to front: a particle flame, a glow, the
 * star body, a face, optional sparkles, a hat and a small mood mark. starzyPlacement turns an
 * area, mood and time into centre, radius, squash and flame size, and starzyBodyPath builds the
 * outline from that, so anything else drawn from the same placement lines up with him. The code
 * here keeps nothing between frames; motion is worked out from the time passed in. Colours and the
 * hat come from the shared LookState, read afresh at each call.
 */
#include "mascot/StarzyDrawing.h"

#include "ui/look/DrawingHelpers.h"
#include "ui/look/PaintKit.h"
#include "ui/look/FitText.h"
#include "ui/look/LookState.h"

#include <cmath>

namespace
{
const juce::Colour ink (0xff2a1405);
const juce::Colour heartRed (0xffff3d6e);
const juce::Colour tonguePink (0xffff5f7a);
// Alpha 0x66 is 40 percent, so the body colour shows through the cheeks.
const juce::Colour blush (0x66ff4a6a);
const juce::Colour sparkleYellow (0xffffe98a);

/** The remainder of x by m, never negative. */
float positiveRemainder (float x, float m)
{
    // fmod keeps the sign of x, so a negative result is lifted by m: x = -0.3 with m = 1 gives
    // -0.3, then 0.7. m must be positive.
    const float r = std::fmod (x, m);
    return r < 0.0f ? r + m : r;
}

/** A tint of his own hue turned by an offset (wrapped into 0..1). */
juce::Colour tint (float hueOffset, float saturation, float brightness)
{
    // The added 1 keeps the sum positive for negative offsets: hue 0.01 with offset -0.06 becomes
    // 0.95. Saturation is limited here, but brightness is passed on as given.
    const float hue = std::fmod (LookState::starzyHue + hueOffset + 1.0f, 1.0f);
    return juce::Colour::fromHSV (hue, juce::jlimit (0.0f, 1.0f, saturation), brightness, 1.0f);
}

float sat() { return LookState::starzySat; }

void strokeRound (juce::Graphics& g, const juce::Path& p, float width)
{
    g.strokePath (p, paintkit::roundStroke (width));
}

void strokeMitred (juce::Graphics& g, const juce::Path& p, float width)
{
    g.strokePath (p, paintkit::plainStroke (width));
}

void fillStar (juce::Graphics& g, float x, float y, int points, float inner, float outer, float angle)
{
    juce::Path p;
    p.addStar ({ x, y }, points, inner, outer, angle);
    g.fillPath (p);
}

// One frame's face, filled by a brace list in drawStarzyMood, so the order of the fields matters.
// R is the body radius, ey the height of the eye line and u the unit for eye sizes, 0.085 of R.
// With R = 100, u is 8.5 and an ordinary eye is 17 wide and 20.4 tall.
struct Face
{
    float cx, cy, R, t;
    // mood arrives unchecked, while a flair outside 1 to 3 has already been turned into 0.
    int mood, flair;
    // blink is true for the first 0.12 of every 3.7 units of time, but not in moods 4 and 5, whose
    // eyes are drawn closed anyway.
    bool talking, blink;
    float ey, u;

    // Numbers outside 1 to 7 share one face, so 0, -3 and 12 look alike instead of failing.
    bool plainMood() const { return mood < 1 || mood > 7; }

    void eyes (juce::Graphics& g) const
    {
        // Flairs 1 and 3 replace the eyes whatever the mood; flair 2 keeps the mood's eyes and
        // gets its sparkles later.
        for (int side = 0; side < 2; ++side)
        {
            const float ex = cx + (side == 0 ? -0.2f : 0.2f) * R;
            if (flair == 1)
                heartEye (g, ex);
            else if (flair == 3)
                smugEye (g, ex, side == 0);
            else
                moodEye (g, ex, side == 0);
        }
    }

    void heartEye (juce::Graphics& g, float ex) const
    {
        // The pulse runs from 1 to 1.16 and beats twice per sine cycle, because abs folds the
        // negative half upwards.
        const float p = 1.0f + 0.16f * std::abs (std::sin (6.0f * t));
        const float c = 1.7f * u * p, d = ey + 0.3f * u;
        juce::Path heart;
        // The outline starts at the lower tip, goes up round the left lobe to the notch, then down
        // the right lobe.
        heart.startNewSubPath (ex, d + 0.38f * c);
        heart.cubicTo (ex - 1.1f * c, d - 0.35f * c, ex - 0.45f * c, d - 1.05f * c, ex, d - 0.42f * c);
        heart.cubicTo (ex + 0.45f * c, d - 1.05f * c, ex + 1.1f * c, d - 0.35f * c, ex, d + 0.38f * c);
        heart.closeSubPath();
        g.setColour (heartRed);
        g.fillPath (heart);
        g.setColour (juce::Colour (0xccffffff));
        g.fillEllipse (ex - 0.5f * c, d - 0.6f * c, 0.3f * c, 0.22f * c);
    }

    void smugEye (juce::Graphics& g, float ex, bool left) const
    {
        // q slides only the white highlight, up to 0.45 u either way, so the eye seems to glance
        // aside while its outline stays put.
        const float q = 0.45f * u * std::sin (1.6f * t);
        {
            // Only the lower part of the eye shows under the lid.
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (juce::roundToInt (ex - 2.0f * u), juce::roundToInt (ey - 0.15f * u),
                                juce::roundToInt (4.0f * u), juce::roundToInt (3.0f * u));
            g.setColour (ink);
            g.fillEllipse (ex - u, ey - 1.2f * u, 2.0f * u, 2.4f * u);
            g.setColour (juce::Colours::white);
            g.fillEllipse (ex + q + 0.1f * u, ey + 0.05f * u, 0.6f * u, 0.6f * u);
        }
        // The lid is drawn after the clip is restored, since the clip begins at the lid's own
        // height and would cut off its upper half.
        g.setColour (ink);
        g.drawLine (ex - 1.3f * u, ey - 0.15f * u, ex + 1.3f * u, ey - 0.15f * u, juce::jmax (0.045f * R, 1.5f));
        const float brow = juce::jmax (0.05f * R, 1.5f);
        // The left brow sits about 0.9 u higher on average than the right one, which gives the
        // raised-brow look.
        if (left)
            g.drawLine (ex - 1.2f * u, ey - 2.1f * u, ex + 1.2f * u, ey - 2.9f * u, brow);
        else
            g.drawLine (ex - 1.2f * u, ey - 2.0f * u, ex + 1.2f * u, ey - 1.2f * u, brow);
    }

    void roundEye (juce::Graphics& g, float ex) const
    {
        g.setColour (ink);
        g.fillEllipse (ex - u, ey - 1.2f * u, 2.0f * u, 2.4f * u);
    }

    void moodEye (juce::Graphics& g, float ex, bool left) const
    {
        // Plain moods land in the default case. Only that case and the left eye of mood 2 react to
        // blink; the other eyes keep their shape through it.
        switch (plainMood() ? 0 : mood)
        {
            case 1:
            case 6:
                g.setColour (ink);
                fillStar (g, ex, ey, 4, 0.5f * u, 1.8f * u, 0.3f * std::sin (4.0f * t));
                g.setColour (juce::Colours::white);
                g.fillEllipse (ex - 0.25f * u, ey - 0.8f * u, 0.5f * u, 0.5f * u);
                break;
            case 2:
                g.setColour (ink);
                if (left)
                {
                    // Open or shut, the ellipse is centred on ey, so the eye closes in place. The
                    // right eye is a slanted line, a lasting wink.
                    const float top = blink ? ey - 0.2f * u : ey - 1.2f * u, height = blink ? 0.4f * u : 2.4f * u;
                    g.fillEllipse (ex - u, top, 2.0f * u, height);
                }
                else
                {
                    g.drawLine (ex - 1.2f * u, ey, ex + 1.2f * u, ey - 0.4f * u, juce::jmax (0.045f * R, 1.5f));
                }
                break;
            case 3:
                g.setColour (ink);
                g.fillEllipse (ex - 1.3f * u, ey - 1.6f * u, 2.6f * u, 3.2f * u);
                g.setColour (juce::Colours::white);
                g.fillEllipse (ex - 0.3f * u, ey - 1.1f * u, 0.9f * u, 0.9f * u);
                break;
            case 4:
            {
                juce::Path arc;
                // Arc angles run clockwise from the top, so -1.9 to 1.9 passes over the top and
                // ends a little below the sides: an eye closed in a smile.
                arc.addCentredArc (ex, ey + 0.6f * u, 1.3f * u, 1.1f * u, 0.0f, -1.9f, 1.9f, true);
                g.setColour (ink);
                strokeRound (g, arc, juce::jmax (0.045f * R, 1.5f));
                break;
            }
            case 5:
                g.setColour (ink);
                g.drawLine (ex - u, ey, ex + u, ey, juce::jmax (0.04f * R, 1.5f));
                break;
            case 7:
                if (left)
                {
                    roundEye (g, ex);
                }
                else
                {
                    juce::Path spiral;
                    // The radius grows by 0.08 u a point to 2.4 u, while the angle reaches 15
                    // radians, about 2.4 turns.
                    for (int j = 0; j <= 30; ++j)
                    {
                        const float r = 0.08f * u * (float) j, a = 0.5f * (float) j;
                        const juce::Point<float> p (ex + r * std::cos (a), ey + r * std::sin (a));
                        if (j == 0)
                            spiral.startNewSubPath (p);
                        else
                            spiral.lineTo (p);
                    }
                    g.setColour (ink);
                    strokeMitred (g, spiral, juce::jmax (0.03f * R, 1.2f));
                }
                break;
            default:
                if (blink)
                {
                    g.setColour (ink);
                    g.drawLine (ex - u, ey, ex + u, ey, 2.0f);
                }
                else
                {
                    roundEye (g, ex);
                    g.setColour (juce::Colours::white);
                    g.fillEllipse (ex - 0.2f * u, ey - 0.9f * u, 0.7f * u, 0.7f * u);
                }
                break;
        }
    }

    void cheeks (juce::Graphics& g) const
    {
        g.setColour (blush);
        g.fillEllipse (cx - 0.42f * R, ey + 1.6f * u, 2.2f * u, 1.2f * u);
        // Taking off the ellipse's own width mirrors the first cheek: both outer edges lie 0.42 R
        // from the middle.
        g.fillEllipse (cx + 0.42f * R - 2.2f * u, ey + 1.6f * u, 2.2f * u, 1.2f * u);
    }

    void mouth (juce::Graphics& g) const
    {
        const float w = 0.2f * R, my = cy + w;
        // o is how far speech opens the mouth. It swings between 0.5 and 1 while talking and is 0
        // otherwise, so a talking mouth does not shut between beats.
        const float o = talking ? 0.5f + 0.5f * std::abs (std::sin (18.0f * t)) : 0.0f;
        g.setColour (ink);

        // The smirk stands in for the mood's mouth, hence the early return.
        if (flair == 3)
        {
            juce::Path smirk;
            smirk.startNewSubPath (cx - 0.8f * w, my - 0.05f * w);
            smirk.quadraticTo (cx + 0.2f * w, my + (0.35f + 0.2f * o) * w, cx + 0.95f * w, my - 0.4f * w);
            strokeRound (g, smirk, juce::jmax (0.05f * R, 1.6f));
            g.setColour (juce::Colours::white);
            g.fillRect (juce::Rectangle<float> (cx + 0.35f * w, my + 0.02f * w, 0.18f * w, 0.16f * w));
            return;
        }

        // Moods 1 and 6 have an open mouth even in silence; the smiling moods open theirs only to
        // talk. Moods 2, 5 and 7 do not use o, so their mouths stay still during speech.
        const bool smiley = plainMood() || mood == 0 || mood == 4;
        if (mood == 1 || mood == 6 || (smiley && talking))
        {
            juce::Path open;
            // From 1.9 to 4.38 the arc passes through the bottom at about 3.14, evenly on both
            // sides, so it hangs as a smile. Closing the path adds the straight upper lip. Its
            // height radius is 0.8 w in silence and up to 1.1 w in speech.
            open.addCentredArc (cx, my - 0.2f * w, 1.1f * w, (0.8f + 0.3f * o) * w, 0.0f, 1.9f, 4.38f, true);
            open.closeSubPath();
            g.fillPath (open);
            g.setColour (tonguePink);
            g.fillEllipse (cx - 0.35f * w, my + 0.1f * w, 0.7f * w, 0.35f * w);
        }
        else if (smiley)
        {
            juce::Path smile;
            smile.addCentredArc (cx, my - 0.2f * w, 0.9f * w, 0.55f * w, 0.0f, 1.9f, 4.38f, true);
            strokeRound (g, smile, juce::jmax (0.045f * R, 1.5f));
        }
        else if (mood == 2)
        {
            g.drawLine (cx - 0.2f * w, my + 0.1f * w, cx + 0.8f * w, my - 0.05f * w, juce::jmax (0.04f * R, 1.5f));
        }
        else if (mood == 3)
        {
            g.fillEllipse (cx - 0.45f * w, my - 0.2f * w, 0.9f * w, (0.9f + 0.3f * o) * w);
        }
        else if (mood == 5)
        {
            g.fillEllipse (cx - 0.25f * w, my, 0.5f * w, 0.35f * w);
        }
        else if (mood == 7)
        {
            juce::Path zigzag;
            zigzag.startNewSubPath (cx - w, my);
            // Six strokes of w / 3 cover the width from cx - w to cx + w, odd points above the
            // middle line and even points below it.
            for (int j = 1; j <= 6; ++j)
                zigzag.lineTo (cx - w + (float) j * w / 3.0f, my + ((j & 1) != 0 ? -0.15f : 0.15f) * w);
            strokeMitred (g, zigzag, juce::jmax (0.04f * R, 1.5f));
        }
    }

    void sparkles (juce::Graphics& g) const
    {
        for (int j = 0; j < 4; ++j)
        {
            const float fj = (float) j;
            // twinkle runs from 0 to 1, shifted per sparkle so they do not flash together. At 0 a
            // sparkle still has alpha 0.35 and an outer radius of 0.08 R, so none vanishes fully.
            const float twinkle = 0.5f + 0.5f * std::sin (1.7f * fj + 3.2f * t);
            // 1.57 is about a quarter turn, which spreads the four evenly round an ellipse, and
            // the term in t makes the whole ring drift.
            const float a = 1.57f * fj + 0.5f + 0.4f * t;
            g.setColour (sparkleYellow.withAlpha (0.35f + 0.65f * twinkle));
            fillStar (g, cx + 1.05f * R * std::cos (a), cy - 0.15f * R + 0.85f * R * std::sin (a), 4, 0.035f * R,
                      (0.08f + 0.1f * twinkle) * R, 0.25f * (1.7f * fj + 3.2f * t));
        }
    }

    void mark (juce::Graphics& g) const
    {
        g.setColour (juce::Colours::white);
        g.setFont (juce::Font (juce::jmax (0.35f * R, 10.0f), juce::Font::bold));
        const auto box = [] (float x, float y, float w, float h)
        {
            return juce::Rectangle<int> (juce::roundToInt (x), juce::roundToInt (y), juce::roundToInt (w), juce::roundToInt (h));
        };
        // Moods 1 and 3 and the plain ones carry no mark. Places are fractions of R from the
        // middle, so the marks follow his size and bobbing.
        switch (mood)
        {
            case 2:
                // Three dots climb up to the right. Each one's brightness lags the one before by a
                // radian, so the wave runs outwards.
                for (int j = 0; j < 3; ++j)
                {
                    const float fj = (float) j;
                    g.setColour (juce::Colours::white.withAlpha (juce::jlimit (0.0f, 1.0f, 0.5f + 0.5f * std::sin (4.0f * t - fj))));
                    g.fillEllipse (cx + (0.6f + 0.2f * fj) * R, cy - (0.8f + 0.18f * fj) * R, 0.1f * R, 0.1f * R);
                }
                break;
            case 4:
                fillStar (g, cx - 0.9f * R, cy - 0.8f * R, 4, 0.04f * R, 0.16f * R, t);
                break;
            case 5:
            {
                // The letters rise 8 pixels per unit of time, then jump back: t = 1.25 gives 10,
                // which wraps to 2. The rise does not scale with R.
                const float z = positiveRemainder (8.0f * t, 8.0f);
                drawFitTextPlain (g, "z z", box (cx + 0.5f * R, cy - 1.2f * R - z, R, 0.4f * R), juce::Justification::topLeft);
                break;
            }
            case 6:
                drawFitTextPlain (g, "!!", box (cx + 0.6f * R, cy - 1.1f * R + 2.0f * std::sin (12.0f * t), 0.6f * R, 0.5f * R),
                                  juce::Justification::centred);
                break;
            case 7:
                drawFitTextPlain (g, "?", box (cx + 0.6f * R, cy - 1.1f * R, 0.5f * R, 0.5f * R), juce::Justification::centred);
                break;
            default:
                break;
        }
    }
};
} // namespace

StarzyPlacement starzyPlacement (juce::Rectangle<float> area, int mood, float time, bool talking)
{
    // The shorter side sets the size, so he fits in a long area. For 200 by 100, m is 100, the
    // radius 40, and the centre lies 4 below the middle, bobbing by 1.5, or by 3 in mood 6. An
    // empty area gives radius 0, which drawStarzyMood refuses to draw.
    const float m = juce::jmin (area.getWidth(), area.getHeight());
    const bool excited = mood == 6;
    const float amplitude = excited ? 0.03f : 0.015f, frequency = excited ? 9.0f : 2.2f;
    StarzyPlacement p;
    p.radius = 0.4f * m;
    p.centre = { area.getCentreX(), area.getCentreY() + 0.04f * m + amplitude * m * std::sin (frequency * time) };
    p.flameScale = excited ? 1.35f : (mood == 5 ? 0.7f : 1.0f);
    p.squash = talking ? 1.0f + 0.04f * std::sin (30.0f * time) : 1.0f;
    return p;
}

juce::Path starzyBodyPath (const StarzyPlacement& p, bool roundedCorners)
{
    juce::Path star;
    // Angle 0 points one tip straight up, where the hat is placed.
    star.addStar (p.centre, 5, 0.52f * p.radius, p.radius, 0.0f);
    if (roundedCorners)
        star = star.createPathWithRoundedCorners (0.12f * p.radius);
    // Width is divided by the factor that multiplies height, so the area stays the same: a squash
    // of 1.04 makes him 4 percent taller and about 3.8 percent narrower. squash must not be zero.
    // Scaling about the centre leaves the middle of the face in place.
    star.applyTransform (juce::AffineTransform::scale (1.0f / p.squash, p.squash, p.centre.x, p.centre.y));
    return star;
}

juce::Colour starzyLightColour() { return tint (0.04f, 0.28f * sat(), 1.0f); }
// The 0.05 keeps a trace of hue even at saturation 0, and the lower brightness sets the edge off
// from the body.
juce::Colour starzyOutlineColour() { return tint (-0.02f, juce::jmin (1.05f * sat() + 0.05f, 1.0f), 0.82f); }
juce::Colour starzyLimbColour() { return tint (0.05f, 0.62f * sat(), 1.0f); }
juce::Colour starzyGlowColour() { return tint (0.01f, 0.75f * sat(), 1.0f); }

juce::Colour starzyFlameColour (float heat)
{
    // heat is 1 for a new particle and falls to 0. The flame goes from a pale tint through a
    // strong one to a slightly darker one with its hue turned the other way.
    if (heat > 0.66f)
        return tint (0.07f, 0.38f * sat(), 1.0f);
    if (heat > 0.33f)
        return tint (0.02f, 0.8f * sat(), 1.0f);
    return tint (-0.06f, juce::jmin (sat() + 0.05f, 1.0f), 0.95f);
}

void drawStarzyMood (juce::Graphics& g, juce::Rectangle<float> area, int mood, float time, bool talking, int flair)
{
    // k also serves the hat: squash moves the tip to k * R above the centre, and the tip's
    // width-to-height ratio changes by 1 / (k * k).
    const auto place = starzyPlacement (area, mood, time, talking);
    const float R = place.radius, cx = place.centre.x, cy = place.centre.y, k = place.squash, e = place.flameScale;
    // Written as a negated test so that a radius that is not a number is refused along with zero
    // and negative ones. cy contains the bobbing, so checking it also catches a time that is not
    // finite.
    if (! (R > 0.0f) || ! std::isfinite (R) || ! std::isfinite (cy))
        return;
    juce::Graphics::ScopedSaveState state (g);

    // The flame, particles born just above his middle that rise, shrink and fade.
    for (int i = 0; i < 26; ++i)
    {
        // r is a fixed scatter value between -1 and 1 made from the index, which gives each
        // particle its own speed and place without stored state. v is its age from 0 to 1, after
        // which it is born again. Particle 0 has r = 0 and speed 0.8, so at time 2 its v is 1.6
        // wrapped to 0.6 and its heat 0.4.
        const float fi = (float) i, r = std::sin (12.9898f * fi);
        const float v = positiveRemainder ((0.3f * r + 0.8f) * time + 0.137f * fi, 1.0f), heat = 1.0f - v;
        const float x = cx + 0.7f * R * std::sin (2.6f * r) + 0.08f * R * std::sin (3.0f * time + 12.9898f * fi);
        // With e at 1 a particle climbs from 0.2 R to 1.25 R above the middle; a larger e makes
        // the flame taller and its particles bigger.
        const float y = cy - 0.2f * R - 1.05f * R * e * v;
        const float d = 0.34f * R * heat * e;
        g.setColour (starzyFlameColour (heat).withAlpha (0.55f * heat));
        g.fillEllipse (x - 0.5f * d, y - 0.5f * d, d, d);
    }

    // Glow, body, gloss.
    drawSoftDot (g, cx, cy, 1.6f * R, starzyGlowColour().withAlpha (0.5f).getARGB(), 1);
    // One path serves both fill and outline, so the edge follows the squash exactly.
    const auto body = starzyBodyPath (place, true);
    g.setGradientFill (juce::ColourGradient (starzyLightColour(), cx - 0.3f * R, cy - 0.5f * R,
                                             tint (0.0f, sat(), 1.0f), cx + 0.4f * R, cy + 0.8f * R, false));
    g.fillPath (body);
    g.setColour (starzyOutlineColour());
    strokeMitred (g, body, juce::jmax (0.05f * R, 1.5f));
    g.setColour (juce::Colours::white.withAlpha (0.55f));
    g.fillEllipse (cx - 0.42f * R, cy - 0.5f * R, 0.22f * R, 0.14f * R);

    // The face (not squashed).
    Face face { cx, cy, R, time, mood, flair < 1 || flair > 3 ? 0 : flair, talking,
                positiveRemainder (time, 3.7f) < 0.12f && mood != 4 && mood != 5, cy - 0.06f * R, 0.085f * R };
    face.eyes (g);
    face.cheeks (g);
    face.mouth (g);
    if (face.flair == 2)
        face.sparkles (g);

    // The hat on his top point, then the mark over it.
    if (LookState::starzyHat > 0)
        drawStarzyHat (g, { cx, cy - k * R }, R, LookState::starzyHat, time, 0.53f / (k * k));
    // The mark depends on mood alone, so it appears with every flair.
    face.mark (g);
}
