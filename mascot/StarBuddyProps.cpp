/*
 * Paints small vector pictures with juce::Graphics from coordinates and time alone, so the same
 * field values give the same frame and nothing here writes back to the companion. Free painters
 * for a star outline, microphone, drumstick, banknote, shoe, arm and hand are combined by the
 * StarBuddy methods below them. One method draws a numbered prop at a position and angle, with
 * extra motion while it is held. Another draws a numbered act in two passes chosen by its front
 * flag, so that the body can be painted between them. A third tints or decorates the body itself,
 * within or over its outline. Looping motion comes from clock, actTime and the shared beat through
 * sines and remainders.
 */
#include "mascot/StarBuddy.h"

#include "mascot/StarBuddyProps.h"
#include "mascot/StarzyDrawing.h"
#include "ui/editor/TempoTracker.h"
#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"

#include <array>
#include <cmath>

// What the companion carries on a visit (the nine theme props) and what he holds, sits on or wears during the
// world layer's acts, in figure units round the body centre; the floor is the component height - 12.

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

// Position within the current cycle, counted upwards for negative input too: -0.25 gives 0.75,
// where fmod would give -0.25. The subtraction is done in double and narrowed last, so a large
// beat position keeps its fine phase. Narrowing can round a value just under 1 up to exactly 1.0f.
float frac (double v) { return (float) (v - std::floor (v)); }

// The alpha multiplies the one already inside c. The callers here pass opaque 0xff colours, so it
// ends up as the final opacity.
juce::Colour argb (juce::uint32 c, float alpha = 1.0f) { return juce::Colour (c).withMultipliedAlpha (alpha); }

/** Each channel moves towards white: 255 - (255 - c) / (1 + amount). */
juce::Colour brighten (juce::Colour c, float amount)
{
    // With amount 1 a channel of 155 becomes 255 - 100 / 2 = 205, and with amount 0 it stays put.
    // The amount must stay above -1, where the divisor reaches zero.
    const auto ch = [amount] (juce::uint8 v) { return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (255.0f - (255.0f - (float) v) / (1.0f + amount))); };
    return juce::Colour (ch (c.getRed()), ch (c.getGreen()), ch (c.getBlue()), c.getAlpha());
}

// Angles are radians clockwise from twelve o'clock, so a point lies at cx + rx * sin, cy - ry *
// cos. Code that places dots on such an arc has to use the same form, as the chain in
// drawActBodyOverlay does.
juce::Path arc (float cx, float cy, float rx, float ry, float from, float to)
{
    juce::Path p;
    // The last argument starts a new sub-path at the first arc point; without it the stroke would
    // gain a straight line leading in from the path's origin.
    p.addCentredArc (cx, cy, rx, ry, 0.0f, from, to, true);
    return p;
}

// Leaves its colour and font set on g, so a caller that goes on painting has to choose its own
// colour again.
void fitText (juce::Graphics& g, const juce::String& text, float size, juce::Colour colour, juce::Rectangle<float> box,
              juce::Justification j = juce::Justification::centred)
{
    g.setColour (colour);
    g.setFont (bodyFont (size, true));
    drawFitTextPlain (g, text, roundBoxToEven (box), j);
}

// Eases from 0 to 1 with no speed at either end: 0.25 gives 0.156, 0.5 gives 0.5. The clamp makes
// values outside the range rest at the end points.
float smooth (float u)
{
    u = juce::jlimit (0.0f, 1.0f, u);
    return u * u * (3.0f - 2.0f * u);
}
} // namespace

//==============================================================================
// Shared painters.

juce::Path starzyStarPath (juce::Point<float> centre, int points, float inner, float outer, float angle)
{
    // Angle 0 puts the first tip straight up and positive values turn it clockwise. The outline is
    // returned unpainted so a caller can fill and stroke the same shape.
    juce::Path p;
    p.addStar (centre, points, inner, outer, angle);
    return p;
}

// The point p lies inside the head, half a unit below its centre, and is the pivot too. The handle
// runs from p.y + 2 to p.y + 14, so changing the angle swings the handle while the head stays
// roughly in place.
void drawMic (juce::Graphics& g, juce::Point<float> p, float angle, float a)
{
    // The saved state undoes the rotation on return, so the caller's later drawing is not turned
    // as well.
    juce::Graphics::ScopedSaveState state (g);
    g.addTransform (juce::AffineTransform::rotation (angle, p.x, p.y));
    g.setColour (argb (0xff15171d, a));
    g.fillRoundedRectangle (p.x - 1.7f, p.y + 2.0f, 3.4f, 12.0f, 1.6f);
    g.setColour (argb (0xff3a3f4c, a));
    g.fillRect (p.x - 2.2f, p.y + 2.0f, 4.4f, 1.6f);
    // The head reaches down to p.y + 3.2 and is painted after the handle, which starts at p.y + 2.
    // That overlap hides the join.
    const juce::Rectangle<float> head (p.x - 3.6f, p.y - 4.2f, 7.2f, 7.4f);
    g.setGradientFill (juce::ColourGradient (argb (0xffeef1f6, a), p.x - 2.0f, p.y - 3.0f, argb (0xff7d8494, a), p.x + 3.0f, p.y + 3.0f, false));
    g.fillEllipse (head);
    g.setColour (argb (0xff4a505e, 0.8f * a));
    // Three lines each way, at offsets -1.8, 0 and 1.8, make the mesh. The outline is drawn after
    // them and tidies their ends.
    for (int k = -1; k <= 1; ++k)
    {
        const float o = 1.8f * (float) k;
        g.drawLine (p.x - 3.0f, p.y + o, p.x + 3.0f, p.y + o, 0.5f);
        g.drawLine (p.x + o, p.y - 3.4f, p.x + o, p.y + 2.8f, 0.5f);
    }
    g.setColour (argb (0xff15171d, a));
    g.drawEllipse (head, 0.8f);
}

// At angle 0 the bone points to the right of p and the meat sits mostly to its left. eaten runs
// from 0 for whole to 1 for bare bone.
void drawDrumstick (juce::Graphics& g, juce::Point<float> p, float angle, float eaten)
{
    juce::Graphics::ScopedSaveState state (g);
    g.addTransform (juce::AffineTransform::rotation (angle, p.x, p.y));
    const juce::Rectangle<float> bone (p.x + 1.0f, p.y - 1.1f, 7.5f, 2.2f);
    g.setColour (juce::Colour (0xfff3e6c8));
    g.fillRoundedRectangle (bone, 1.1f);
    g.fillEllipse (p.x + 7.0f, p.y - 2.4f, 2.6f, 2.6f);
    g.fillEllipse (p.x + 7.0f, p.y - 0.2f, 2.6f, 2.6f);
    g.setColour (juce::Colour (0xff6b5a44));
    g.drawRect (bone, 0.4f);
    // The bone is already painted, so leaving here shows it bare. The threshold sits just below 1
    // so that a float slightly short of 1 counts as finished.
    if (eaten >= 0.999f)
        return;
    // Meat shrinks to half size at most before the bare-bone case takes over: eaten 0.5 gives k =
    // 0.75 and a box 7.5 by 5.4. Offsets scale with k as well, so it shrinks towards p and stays
    // on the bone.
    const float k = 1.0f - 0.5f * juce::jlimit (0.0f, 1.0f, eaten);
    const juce::Rectangle<float> box (p.x - 7.0f * k, p.y - 3.6f * k, 10.0f * k, 7.2f * k);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffff8a3a), box.getTopLeft(), juce::Colour (0xffa8340f), box.getBottomRight(), false));
    g.fillEllipse (box);
    g.setColour (juce::Colour (0xff4a1a08));
    g.drawEllipse (box, 0.7f);
    g.setColour (juce::Colour (0x73ffffff));
    g.fillEllipse (box.getX() + 0.2f * box.getWidth(), box.getY() + 0.18f * box.getHeight(), 0.35f * box.getWidth(), 0.22f * box.getHeight());
    // The pale bite sits on the end opposite the bone and is painted last, over the meat's
    // outline. The 5% threshold keeps it off a whole drumstick.
    if (eaten > 0.05f)
    {
        g.setColour (juce::Colour (0xfff7d9a8));
        g.fillEllipse (box.getX() - 1.2f, box.getY() + box.getHeight() / 2.0f - 1.6f, 3.0f, 3.2f);
    }
}

// c is the centre and the pivot. The size of flip, used as a cosine, narrows the note as if it
// were turning, and its sign picks the lighter or the darker face.
void drawBill (juce::Graphics& g, juce::Point<float> c, float w, float h, float angle, float flip, float a)
{
    juce::Graphics::ScopedSaveState state (g);
    // Squeezing comes before rotating, so the note narrows along its own width whatever its angle.
    // The floor of 0.12 keeps a sliver visible edge-on and avoids a zero scale, which has no
    // inverse: a 12-wide note never gets thinner than 1.44.
    g.addTransform (juce::AffineTransform::scale (juce::jmax (std::abs (flip), 0.12f), 1.0f, c.x, c.y)
                        .followedBy (juce::AffineTransform::rotation (angle, c.x, c.y)));
    const juce::Rectangle<float> note (c.x - w / 2.0f, c.y - h / 2.0f, w, h);
    g.setColour (argb (flip >= 0.0f ? 0xff5ccf72 : 0xff43a85a, a));
    g.fillRect (note);
    g.setColour (argb (0xff1f5c2e, a));
    g.drawRect (note, 0.6f);
    // Based on the shorter side, so the inner frame suits both upright and flat notes: 7 by 13
    // gives an inset of 0.98, 12 by 6 gives 0.84.
    const float inset = 0.14f * juce::jmin (w, h);
    g.setColour (argb (0xffc8f5c8, 0.7f * a));
    g.drawRect (note.getX() + inset, note.getY() + inset, juce::jmax (0.0f, w - 2.0f * inset), juce::jmax (0.0f, h - 2.0f * inset), 0.4f);
    const float d = 0.5f * juce::jmin (w, h);
    g.setColour (argb (0xff2f8a45, a));
    g.fillEllipse (c.x - d / 2.0f, c.y - d / 2.0f, d, d);
}

// x is the left edge, not the middle. The shoe is 7.5 wide, so a caller that wants it centred on a
// foot subtracts 3.75. It reaches from y - 2.5 to y + 1.5.
void drawShoe (juce::Graphics& g, float x, float y)
{
    g.setColour (juce::Colour (0xffe8404f));
    g.fillRoundedRectangle (x, y - 2.5f, 7.5f, 4.0f, 2.0f);
    g.setColour (juce::Colour (0xccffffff));
    g.fillRect (x + 0.5f, y + 0.5f, 6.5f, 1.0f);
}

// One straight segment. A bent arm takes two calls that share the elbow point, and a hand painted
// afterwards covers the open end.
void drawActArm (juce::Graphics& g, juce::Point<float> from, juce::Point<float> to)
{
    g.setColour (starzyLimbColour());
    g.drawLine ({ from, to }, 2.2f);
}

void drawActHand (juce::Graphics& g, juce::Point<float> p)
{
    g.setColour (starzyLimbColour());
    g.fillEllipse (juce::Rectangle<float> (5.2f, 5.2f).withCentre (p));
}

//==============================================================================
// Theme props.

void HelpOverlay::StarBuddy::drawThemeProp (juce::Graphics& g, int t, juce::Point<float> position, float angle)
{
    // Numbers outside 1 to 9 draw nothing, and return before any state is saved.
    if (t < 1 || t > 9)
        return;
    // A held prop gets the animated version. One that is not held is drawn still, since the clock
    // is read only where acting is true or where its result is then discarded.
    const bool acting = propHeld;
    const float T = clock;
    juce::Graphics::ScopedSaveState state (g);
    // This shake must come before x, y and the pivot are taken from position, so that the picture
    // and its centre of rotation move together by at most 0.9 units.
    if (t == 8 && acting)
        position.x += 0.9f * std::sin (70.0f * T);
    const float x = position.x, y = position.y;
    g.addTransform (juce::AffineTransform::rotation (angle, x, y));

    switch (t)
    {
        case 1:
        {
            // The two middle colours are added before the gradient is handed to g, because
            // setGradientFill takes a copy and would miss later changes.
            juce::ColourGradient disc (juce::Colour (0xffe8f4ff), x - 9.0f, y - 9.0f, juce::Colour (0xffb9c6ff), x + 9.0f, y + 9.0f, false);
            disc.addColour (0.35, juce::Colour (0xffffb3f0));
            disc.addColour (0.6, juce::Colour (0xffb3ffe0));
            g.setGradientFill (disc);
            g.fillEllipse (x - 10.0f, y - 10.0f, 20.0f, 20.0f);
            juce::Path wedge;
            // The last argument is the inner radius as a share of the outer: 0.42 * 9 = 3.8, which
            // leaves the hub of radius 2.5 clear of the highlight.
            wedge.addPieSegment (x - 9.0f, y - 9.0f, 18.0f, 18.0f, 0.2f, 1.9f, 0.42f);
            g.setColour (juce::Colour (0xe6ffffff));
            g.fillPath (wedge);
            g.setColour (juce::Colour (0xcc20242e));
            g.drawLine (x + 3.0f, y - 6.5f, x + 7.0f, y - 1.5f, 0.9f);
            juce::Path wedge2;
            wedge2.addPieSegment (x - 9.5f, y - 9.5f, 19.0f, 19.0f, 3.5f, 3.9f, 0.35f);
            g.setColour (juce::Colour (0xbfffffff));
            g.fillPath (wedge2);
            g.setColour (juce::Colour (0xff20242e));
            g.fillEllipse (x - 2.5f, y - 2.5f, 5.0f, 5.0f);
            g.setColour (juce::Colour (0xccffffff));
            g.drawEllipse (x - 10.0f, y - 10.0f, 20.0f, 20.0f, 0.8f);
            // The two arcs start 3.1 radians apart, about half a turn, and at radius 13 they clear
            // the disc's rim at 10. Nothing in this case reads the clock, so any turning has to
            // come from the angle argument.
            if (acting)
            {
                g.setColour (juce::Colour (0x73ffffff));
                g.strokePath (arc (x, y, 13.0f, 13.0f, 0.3f, 1.4f), juce::PathStrokeType (1.2f));
                g.strokePath (arc (x, y, 13.0f, 13.0f, 3.4f, 4.5f), juce::PathStrokeType (1.2f));
                g.setColour (juce::Colour (0xffb9c6ff));
                g.drawLine (x, y + 2.0f, x, y + 16.0f, 1.6f);
            }
            break;
        }
        case 2:
            g.setColour (juce::Colour (0xfff2f3f5));
            g.fillRoundedRectangle (x - 6.0f, y - 10.0f, 12.0f, 20.0f, 3.0f);
            g.setColour (juce::Colour (0xff3b82f6));
            g.fillRect (x - 4.0f, y - 8.0f, 8.0f, 6.0f);
            if (acting)
            {
                g.setColour (juce::Colour (0xffbfe0ff));
                // The bar fills over four clock units and then starts again: at T = 1 it is 2
                // units wide, at T = 3 it is 6.
                g.fillRect (x - 4.0f, y - 4.0f, 8.0f * frac (0.25 * T), 1.5f);
                g.fillRect (x - 3.0f + std::fmod (6.0f * T, 6.0f), y - 7.0f, 1.5f, 2.0f);
            }
            g.setColour (juce::Colour (0xffb8bcc6));
            g.drawEllipse (x - 3.5f, y + 1.0f, 7.0f, 7.0f, 1.4f);
            break;
        case 3:
        {
            g.setColour (juce::Colour (0xffc9c7c0));
            g.fillRoundedRectangle (x - 8.0f, y - 11.0f, 16.0f, 22.0f, 3.0f);
            g.setColour (juce::Colour (0xff8fae4a));
            g.fillRect (x - 5.5f, y - 8.0f, 11.0f, 8.0f);
            // Stays 0 unless the prop is held, and brighten with 0 returns the colour unchanged,
            // so one drawing path serves both cases.
            float flash = 0.0f;
            if (acting)
            {
                g.setColour (juce::Colour (0xff304a14));
                g.fillRect (x - 5.5f + std::fmod (7.0f * T, 11.0f), y - 2.5f, 1.5f, 1.5f);
                // The absolute sine makes the block hop: it leaves its base line by up to 3 units
                // and lands on it without dipping below.
                g.fillRect (x - 3.5f, y - 3.0f - 3.0f * std::abs (std::sin (7.0f * T)), 2.0f, 2.0f);
                // Lights both buttons for the first quarter of each 0.4 cycle. With 0.8 a red
                // channel of 138 rises to 190.
                if (std::fmod (T, 0.4f) < 0.1f)
                    flash = 0.8f;
            }
            g.setColour (brighten (juce::Colour (0xff8a1f4f), flash));
            g.fillEllipse (x + 2.0f, y + 3.0f, 3.5f, 3.5f);
            g.fillEllipse (x - 1.0f, y + 5.0f, 3.5f, 3.5f);
            break;
        }
        case 4:
            g.setColour (juce::Colour (0xff2b2f3a));
            g.fillRoundedRectangle (x - 6.0f, y - 8.0f, 12.0f, 16.0f, 1.5f);
            g.setColour (juce::Colour (0xff4f7cff));
            g.fillRect (x - 4.0f, y - 5.0f, 8.0f, 3.0f);
            if (acting)
            {
                // The picture follows the progress of the step, not the clock, so the caption and
                // the lamp change together once 62% has passed.
                const bool saved = stepProgress > 0.62f;
                juce::String caption ("SAVED");
                if (saved)
                    g.setColour (juce::Colour (0xff3fe0b0));
                else
                {
                    g.setColour (juce::Colour (0xffff5f6d).withAlpha (std::fmod (T, 0.3f) < 0.15f ? 1.0f : 0.25f));
                    // Shows one to three dots in turn: at T = 0.5 the remainder is 1.5, floor
                    // gives 1, and two dots are taken. The dots are joined on after translate, so
                    // the text looked up is the same in each frame.
                    caption = translate ("SAVING") + juce::String ("...").substring (0, (int) std::floor (std::fmod (3.0f * T, 3.0f)) + 1);
                }
                g.fillEllipse (x + 2.0f, y + 3.0f, 2.5f, 2.5f);
                fitText (g, caption, 8.0f, juce::Colours::white.withAlpha (0.95f), { x - 30.0f, y - 22.0f, 60.0f, 11.0f });
            }
            break;
        case 5:
            // When not held it is one compact block 12 units tall. When held it is two halves that
            // span 23, so the two states are drawn separately and this one leaves early.
            if (! acting)
            {
                g.setColour (juce::Colour (0xffb0b6c2));
                g.fillRoundedRectangle (x - 5.0f, y - 6.0f, 10.0f, 12.0f, 2.0f);
                g.setColour (juce::Colour (0xff3a3f4a));
                g.fillRect (x - 2.5f, y - 3.5f, 5.0f, 3.0f);
                break;
            }
            g.setColour (juce::Colour (0xffb0b6c2));
            g.fillRoundedRectangle (x - 5.0f, y - 12.0f, 10.0f, 11.0f, 2.0f);
            g.fillRoundedRectangle (x - 5.0f, y, 10.0f, 11.0f, 2.0f);
            // The brightening swings between 0 and 0.6, so the screen pulses without getting
            // darker than its base colour.
            g.setColour (brighten (juce::Colour (0xff7df9ff), 0.3f + 0.3f * std::sin (12.0f * T)));
            g.fillRect (x - 3.5f, y - 10.0f, 7.0f, 6.0f);
            g.setColour (juce::Colour (0xff5a606c));
            // Three columns by two rows from one index: i = 4 gives column 1, row 1, which is x -
            // 0.9, y + 5.1.
            for (int i = 0; i < 6; ++i)
                g.fillRect (x - 3.5f + 2.6f * (float) (i % 3), y + 2.5f + 2.6f * (float) (i / 3), 1.6f, 1.6f);
            if (phoneBlipsLeft >= 1)
            {
                g.setColour (juce::Colour (0x99ffffff));
                for (int k = 1; k <= 2; ++k)
                {
                    // The growth of 4 equals the spacing between the two rings. They run from 11
                    // to 15 and from 15 to 19, so when the remainder wraps the inner ring ends
                    // where the outer one begins and the waves seem to flow on.
                    const float r = 4.0f * (float) k + 7.0f + std::fmod (12.0f * T, 4.0f);
                    g.strokePath (arc (x, y - 6.0f, r, r, -0.6f, 0.6f), juce::PathStrokeType (1.1f));
                }
            }
            break;
        case 6:
            g.setColour (juce::Colour (0xff15161a));
            g.fillRoundedRectangle (x - 12.0f, y - 7.0f, 24.0f, 14.0f, 1.5f);
            g.setColour (juce::Colour (0xffe8e2d0));
            g.fillRect (x - 8.0f, y - 5.0f, 16.0f, 4.0f);
            for (float rx : { x - 5.5f, x + 5.5f })
            {
                g.setColour (juce::Colour (0xff3a3c44));
                g.fillEllipse (rx - 2.5f, y + 2.5f - 2.5f, 5.0f, 5.0f);
                if (acting)
                {
                    g.setColour (juce::Colour (0xffcfd3dc));
                    for (int j = 0; j < 3; ++j)
                    {
                        // 2.094 is a third of a turn, which spaces the three spokes evenly. With y
                        // pointing down, the minus sign turns them anticlockwise.
                        const float a = 2.094f * (float) j - 12.0f * T;
                        g.drawLine (rx, y + 2.5f, rx + 2.3f * std::cos (a), y + 2.5f + 2.3f * std::sin (a), 0.8f);
                    }
                }
            }
            if (acting && std::fmod (T, 0.6f) < 0.4f)
                fitText (g, "<< REW", 8.0f, juce::Colour (0xf2ffffff), { x - 24.0f, y - 20.0f, 48.0f, 11.0f });
            break;
        case 7:
        {
            // A kick that jumps to 1 twice per clock unit and dies away quickly: a tenth of the
            // way through it is about 0.5, halfway about 0.03. When not held it is 0, which leaves
            // the cones at radius 5 instead of up to 6.1.
            const float beat = acting ? std::exp (-7.0f * frac (2.0 * T)) : 0.0f;
            g.setColour (juce::Colour (0xff2c2f38));
            g.fillRoundedRectangle (x - 15.0f, y - 8.0f, 30.0f, 16.0f, 3.0f);
            const float w = 5.0f * (1.0f + 0.22f * beat);
            for (float sx : { x - 8.0f, x + 8.0f })
            {
                g.setColour (juce::Colour (0xff9aa1b2));
                g.fillEllipse (sx - w, y - w, 2.0f * w, 2.0f * w);
                g.setColour (juce::Colour (0xff15161a));
                g.fillEllipse (sx - 2.0f, y - 2.0f, 4.0f, 4.0f);
                // The decay passes 0.3 about 17% into the beat, so the ring is a brief flash
                // around the cone.
                if (acting && beat > 0.3f)
                {
                    g.setColour (juce::Colours::white.withAlpha (0.4f * beat));
                    g.drawEllipse (sx - w - 3.0f, y - w - 3.0f, 2.0f * (w + 3.0f), 2.0f * (w + 3.0f), 1.0f);
                }
            }
            g.setColour (juce::Colour (0xff9aa1b2));
            g.drawLine (x - 10.0f, y - 8.0f, x - 6.0f, y - 13.0f, 1.5f);
            g.drawLine (x + 10.0f, y - 8.0f, x + 6.0f, y - 13.0f, 1.5f);
            g.drawLine (x - 6.0f, y - 13.0f, x + 6.0f, y - 13.0f, 1.5f);
            break;
        }
        case 8:
        {
            g.setColour (juce::Colour (0xff2b2e36));
            g.fillRoundedRectangle (x - 12.0f, y - 5.0f, 24.0f, 10.0f, 5.0f);
            g.fillEllipse (x - 13.0f, y - 3.0f, 9.0f, 11.0f);
            g.fillEllipse (x + 4.0f, y - 3.0f, 9.0f, 11.0f);
            // Four steps over two thirds of a clock unit: 0 and 2 light one button each, 1 pushes
            // the pad down, 3 is a rest. The value -1 matches no step, so nothing reacts when the
            // prop is not held.
            const int b = acting ? (int) std::floor (std::fmod (6.0f * T, 4.0f)) : -1;
            g.setColour (brighten (juce::Colour (0xff7df9ff), b == 0 ? 0.9f : 0.0f));
            g.fillEllipse (x + 5.0f, y - 3.0f, 3.0f, 3.0f);
            g.setColour (brighten (juce::Colour (0xffff7ad9), b == 2 ? 0.9f : 0.0f));
            g.fillEllipse (x + 8.0f, y - 1.0f, 3.0f, 3.0f);
            if (acting)
            {
                g.setColour (juce::Colour (0xff9aa1b2));
                g.fillRect (x - 9.5f, y - 1.5f + (b == 1 ? 1.0f : 0.0f), 4.0f, 1.3f);
            }
            break;
        }
        case 9:
        {
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xffff9a3c), x - 4.0f, y - 5.0f, juce::Colour (0xffc4561a), x + 6.0f, y + 7.0f, true));
            g.fillEllipse (x - 8.0f, y - 8.0f, 16.0f, 16.0f);
            g.setColour (juce::Colour (0xd93a1a08));
            g.drawEllipse (x - 8.0f, y - 8.0f, 16.0f, 16.0f, 0.9f);
            g.drawLine (x - 8.0f, y, x + 8.0f, y, 0.9f);
            g.drawLine (x, y - 8.0f, x, y + 8.0f, 0.9f);
            // The two seams are mirror images. Their centres lie outside the ball at x - 9 and x +
            // 9, and the angles select the side facing inwards, so the curves come closest to the
            // middle at x - 3 and x + 3.
            g.strokePath (arc (x - 9.0f, y, 6.0f, 7.0f, 0.7f, 2.45f), juce::PathStrokeType (0.9f));
            g.strokePath (arc (x + 9.0f, y, 6.0f, 7.0f, -2.45f, -0.7f), juce::PathStrokeType (0.9f));
            break;
        }
        default:
            break;
    }
}

//==============================================================================
// World acts.

void HelpOverlay::StarBuddy::drawActProps (juce::Graphics& g, juce::Point<float> c, int act, bool front)
{
    // Acts outside 12 to 20 have nothing to draw here in either pass.
    if (act < 12 || act > 20)
        return;
    // facing multiplies horizontal offsets and its sign is tested as well, so the geometry counts
    // on it being 1 or -1.
    const float f = facing, floor = groundY(), T = clock, A = actTime;
    // Follows the shared beat when there is one and otherwise runs at 1.5 beats per unit of
    // actTime. It stays in double until the fraction is taken.
    const double Z = sharedBeatValid ? sharedBeatPosition : 1.5 * (double) A;
    const float p = frac (Z);
    // Beat number 0 to 3 within a group of four. Adding 4 before the second remainder handles
    // positions before zero: Z = -0.5 has floor -1, which becomes 3 instead of a negative number.
    const int n = (int) (((long long) std::floor (Z) % 4 + 4) % 4);
    const juce::Point<float> frontShoulder (c.x + 13.0f * f, c.y + 1.0f), backShoulder (c.x - 13.0f * f, c.y + 1.0f);
    juce::Graphics::ScopedSaveState state (g);

    // Of all the acts only 14 and 19 put something behind the body. The others leave this pass
    // without painting.
    if (! front)
    {
        if (act == 14)
        {
            // Left edge of a shape 28 wide whose middle lies 21 units behind the body. Only the 21
            // takes the facing sign; the 14 is half the width, so the shape is mirrored correctly
            // on both sides.
            const float v = c.x - 21.0f * f - 14.0f;
            g.setColour (juce::Colour (0x40000000));
            g.fillEllipse (v, floor - 4.0f, 28.0f, 7.0f);
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xfff6f4ff), 0.0f, floor - 12.0f, juce::Colour (0xffc3c7ea), 0.0f, floor, false));
            g.fillRoundedRectangle (v, floor - 12.0f, 28.0f, 12.0f, 5.5f);
            g.setColour (juce::Colour (0xff6d7398));
            g.drawRoundedRectangle (v, floor - 12.0f, 28.0f, 12.0f, 5.5f, 1.0f);
            g.setColour (juce::Colour (0xff9aa0c8));
            g.drawLine (v + 4.0f, floor - 5.0f, v + 24.0f, floor - 5.0f, 0.6f);
        }
        else if (act == 19)
        {
            // Turns the rest of this pass with the fallen body, so legs, shoes and arms keep their
            // places relative to it. The front pass does not turn g, because its dust belongs on
            // the level floor.
            g.addTransform (juce::AffineTransform::rotation (tilt, c.x, c.y));
            // Legs are still until the fall is done, then kick by up to 3 units, and by about 1
            // once actTime reaches 2.5. One foot adds k and the other subtracts it, so they move
            // in opposite directions.
            const float k = fallDone ? 3.0f * std::sin (13.0f * T) * (A < 2.5f ? 1.0f : 0.35f) : 0.0f;
            const juce::Point<float> foot1 (c.x - 15.0f * f + k, c.y + 21.0f), foot2 (c.x - 5.0f * f - k, c.y + 26.0f);
            g.setColour (starzyLimbColour());
            g.drawLine (c.x - 5.0f, c.y + 12.0f, foot1.x, foot1.y, 2.5f);
            g.drawLine (c.x + 5.0f, c.y + 12.0f, foot2.x, foot2.y, 2.5f);
            drawShoe (g, foot1.x - 3.75f, foot1.y);
            drawShoe (g, foot2.x - 3.75f, foot2.y);
            g.setColour (starzyLimbColour());
            g.drawLine (c.x - 13.0f * f, c.y + 1.0f, c.x - 7.0f * f, c.y - 23.0f, 2.2f);
            g.drawLine (c.x + 13.0f * f, c.y + 1.0f, c.x + 15.0f * f, c.y - 19.0f, 2.2f);
            g.fillEllipse (juce::Rectangle<float> (5.0f, 5.0f).withCentre ({ c.x - 7.0f * f, c.y - 23.0f }));
            g.fillEllipse (juce::Rectangle<float> (5.0f, 5.0f).withCentre ({ c.x + 15.0f * f, c.y - 19.0f }));
        }
        return;
    }

    switch (act)
    {
        case 12:
        {
            // The hand points are kept because arms and hands are painted at different times: arms
            // before the lid, which covers part of them, and hands after it, so they rest on top.
            std::array<juce::Point<float>, 2> hands;
            for (int i = 0; i < 2; ++i)
            {
                const float s = i == 0 ? -1.0f : 1.0f;
                // The phase differs by 2.6 radians between the hands, so they do not tap in
                // unison. The absolute sine lifts them by up to 2.6 units from floor - 16.
                hands[(size_t) i] = { c.x + 8.0f * s, floor - 16.0f - 2.6f * std::abs (std::sin (19.0f * T + 1.3f * s)) };
                drawActArm (g, { c.x + 13.0f * s, c.y + 1.0f }, hands[(size_t) i]);
            }
            drawShoe (g, c.x - 27.0f, floor - 1.0f);
            drawShoe (g, c.x + 19.5f, floor - 1.0f);
            // The product of two sines at unrelated speeds gives an uneven flicker between 0.7 and
            // 1. drawActBodyOverlay repeats this formula on the same clock; change both, or the
            // light on the body drifts from the glow here.
            const float flicker = 0.85f + 0.15f * std::sin (23.0f * T) * std::sin (7.0f * T);
            const juce::Colour code (0xff6dffc8);
            // The glow fades out at 30 units, the ellipse's half width, so there is no visible
            // edge at the left and right. It is painted before the lid, which then covers its
            // lower middle.
            g.setGradientFill (juce::ColourGradient (code.withAlpha (0.38f * flicker), c.x, floor - 17.5f, code.withAlpha (0.0f), c.x + 30.0f, floor - 17.5f, true));
            g.fillEllipse (c.x - 30.0f, floor - 39.5f, 60.0f, 34.0f);
            const juce::Rectangle<float> lid (c.x - 17.0f, floor - 17.5f, 34.0f, 15.5f);
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff4a5062), 0.0f, lid.getY(), juce::Colour (0xff23262f), 0.0f, lid.getBottom(), false));
            g.fillRoundedRectangle (lid, 3.0f);
            g.setColour (juce::Colour (0xff111318));
            g.drawRoundedRectangle (lid, 3.0f, 1.1f);
            g.setColour (juce::Colour (0x47ffffff));
            g.drawLine (c.x - 14.0f, floor - 16.5f, c.x + 14.0f, floor - 16.5f, 0.8f);
            g.setColour (starzyGlowColour().withAlpha (0.35f));
            g.fillEllipse (c.x - 6.0f, floor - 15.25f, 12.0f, 12.0f);
            g.setColour (starzyLightColour());
            g.fillPath (starzyStarPath ({ c.x, floor - 9.25f }, 5, 1.8f, 4.2f, 0.0f));
            for (const auto& h : hands)
                drawActHand (g, h);
            g.setColour (juce::Colour (0xff9aa1b2));
            g.fillRoundedRectangle (c.x - 21.0f, floor - 3.0f, 42.0f, 3.2f, 1.5f);
            g.setColour (juce::Colour (0xff3a3f4c));
            g.drawRoundedRectangle (c.x - 21.0f, floor - 3.0f, 42.0f, 3.2f, 1.5f, 0.6f);
            static const char* glyphs[] { "</>", "{ }", "01", "=>", "( )", ";" };
            for (int j = 0; j < 5; ++j)
            {
                // Five symbols a fifth of a trip apart. With A = 2 and j = 3, u is 1.7: the symbol
                // is 70% up its path, at floor - 49.5.
                const double u = 0.55 * (double) A + 0.2 * (double) j;
                const float q = frac (u);
                const float gx = c.x + 15.0f * std::sin (2.7f * (float) j + 1.0f) + 3.0f * std::sin (5.0f * q + (float) j);
                const float gy = floor - 21.5f - 40.0f * q;
                // The whole part of u moves to the next symbol when a trip restarts, at the moment
                // the fade is at zero, so the swap is not seen. In the example above that is (3 +
                // 1) % 6 = 4. The index relies on actTime being zero or more.
                const int entry = (int) (((long long) j + (long long) std::floor (u)) % 6);
                // The limit matters at the end of a trip: q can round to 1, where the sine of the
                // float pi falls just below zero, and withAlpha expects 0 to 1.
                fitText (g, glyphs[entry], 7.5f, code.withAlpha (juce::jlimit (0.0f, 1.0f, 0.95f * std::sin (pi * q))), { gx - 14.0f, gy - 5.0f, 28.0f, 10.0f });
            }
            break;
        }
        case 13:
        {
            // The elbow is further out than the hand, so the arm folds back towards the body. The
            // tilt of the microphone fits the hand: 7 units down the handle, 0.35 radians shifts
            // it 2.4 sideways, close to the hand's offset of 2.5 across and 7 down from mic.
            const juce::Point<float> elbow (c.x + 22.0f * f, c.y + 8.0f), hand (c.x + 14.5f * f, c.y + 8.0f), mic (c.x + 12.0f * f, c.y + 1.0f);
            drawActArm (g, frontShoulder, elbow);
            drawActArm (g, elbow, hand);
            drawMic (g, mic, -0.35f * f, 1.0f);
            drawActHand (g, hand);
            // The free hand is highest exactly on the beat and drops 9 units by the middle of it.
            // The first beat of four is accented: it starts 10 above the centre instead of 4.
            const juce::Point<float> free (c.x - 23.0f * f, c.y - (n == 0 ? 10.0f : 4.0f) + 9.0f * std::abs (std::sin (pi * p)));
            drawActArm (g, backShoulder, free);
            drawActHand (g, free);
            for (int i = 0; i < 2; ++i)
            {
                // Both rings widen by 2.5 during a beat while fading. Halfway through, the radii
                // are 6.25 and 10.25 with opacities of 0.42 and about 0.27.
                const float r = 5.0f + 4.0f * (float) i + 2.5f * p;
                g.setColour (juce::Colour (0xff7df9ff).withAlpha (juce::jlimit (0.0f, 1.0f, (0.6f - 0.22f * (float) i) * (1.0f - 0.6f * p))));
                // Facing left needs the angles negated and swapped, so that the arc still runs
                // from the smaller to the larger one, now on the left side.
                g.strokePath (f > 0 ? arc (mic.x, mic.y, r, r, 0.5f, 2.6f) : arc (mic.x, mic.y, r, r, -2.6f, -0.5f), juce::PathStrokeType (1.1f));
            }
            break;
        }
        case 14:
        {
            // Near edge, top and far end of the cover. Each horizontal step in the outline carries
            // f, so one path serves both directions.
            const float a = c.x + 9.0f * f, b = c.y - 6.0f, e = c.x + 48.0f * f;
            juce::Path bag;
            bag.startNewSubPath (a, floor + 0.5f);
            bag.lineTo (a, b + 5.0f);
            bag.quadraticTo (a, b, a + 6.0f * f, b);
            bag.cubicTo (a + 18.0f * f, b, a + 22.0f * f, b + 7.0f, e - 8.0f * f, floor - 6.0f);
            bag.quadraticTo (e, floor - 4.0f, e, floor + 0.5f);
            bag.closeSubPath();
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff6f7bff), 0.0f, b, juce::Colour (0xff3b3fb0), 0.0f, floor, false));
            g.fillPath (bag);
            {
                // The clip keeps stripes and border inside the curved outline. Its scope closes
                // before the outline is stroked; otherwise the outer half of that line would be
                // cut away.
                juce::Graphics::ScopedSaveState clip (g);
                g.reduceClipRegion (bag);
                g.setColour (juce::Colour (0xff9fa8ff).withAlpha (0.6f));
                for (int k = 1; k <= 2; ++k)
                {
                    const float qx = a + (float) k * (e - a) / 3.0f;
                    g.drawLine (qx, b - 6.0f, qx, floor, 1.4f);
                }
                g.setColour (juce::Colour (0xffe6e8ff));
                // fillRect needs a positive width, so facing left the strip starts 4 units before
                // the edge. In both directions it then lies on the inner side of a.
                g.fillRect (f > 0 ? a : a - 4.0f, b - 8.0f, 4.0f, floor - b + 10.0f);
            }
            g.setColour (juce::Colour (0xff1f2160));
            g.strokePath (bag, juce::PathStrokeType (1.1f));

            // The radius breathes between 1.8 and 5. Subtracting it from the centre height pins
            // the bottom at c.y - 3, so the bubble grows upwards from a fixed point.
            const float r = 1.8f + 3.2f * (0.5f + 0.5f * std::sin (1.8f * A));
            const float cx = c.x + 5.0f * f, cy = c.y - 3.0f - r;
            g.setColour (juce::Colour (0xffbfefff).withAlpha (0.35f));
            g.fillEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r);
            g.setColour (juce::Colour (0xb2ffffff));
            g.drawEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r, 0.6f);
            g.fillEllipse (cx - 0.5f * r, cy - 0.6f * r, 0.5f * r, 0.4f * r);

            for (int i = 0; i < 3; ++i)
            {
                // Three letters a third of a cycle apart rise, grow from 9 to 21 and fade in and
                // out. At A = 0 the second has q = 0.33, size 13 and height c.y - 34.
                const float q = frac (0.42 * (double) A + (double) i / 3.0);
                const float s = 9.0f + 12.0f * q;
                const float zx = c.x - (12.0f + 10.0f * q) * f + 3.0f * std::sin (7.0f * q + (float) i), zy = c.y - 18.0f - 48.0f * q;
                const float w = std::sin (pi * q);
                // A dark copy shifted by 0.8 goes down first, so the white letter above it stands
                // out on light backgrounds.
                fitText (g, "Z", s, juce::Colour (0xff1a1f4a).withAlpha (juce::jlimit (0.0f, 1.0f, 0.6f * w)), { zx - s + 0.8f, zy - 0.6f * s + 0.8f, 2.0f * s, 1.2f * s });
                fitText (g, "Z", s, juce::Colours::white.withAlpha (juce::jlimit (0.0f, 1.0f, w)), { zx - s, zy - 0.6f * s, 2.0f * s, 1.2f * s });
            }
            break;
        }
        case 15:
        {
            // Middle of the plate. The back arm is painted before the plate and its hand after the
            // food, so the hand appears to grip the rim from outside.
            const float B = c.x - 17.0f * f;
            const juce::Point<float> rim (c.x - 15.0f * f, c.y + 11.0f);
            drawActArm (g, backShoulder, rim);
            g.setColour (juce::Colours::black.withAlpha (0.18f));
            g.fillEllipse (B - 14.0f, c.y + 11.0f, 28.0f, 6.0f);
            g.setColour (juce::Colour (0xfffbfbff));
            g.fillEllipse (B - 14.0f, c.y + 8.0f, 28.0f, 8.0f);
            g.setColour (juce::Colour (0xffd3d7ea));
            g.drawEllipse (B - 10.0f, c.y + 9.6f, 20.0f, 4.8f, 0.7f);
            g.setColour (juce::Colour (0xff5b6070));
            g.drawEllipse (B - 14.0f, c.y + 8.0f, 28.0f, 8.0f, 0.8f);
            drawDrumstick (g, { B - 6.0f, c.y + 9.0f }, 0.3f, 0.0f);
            drawDrumstick (g, { B + 3.0f, c.y + 8.5f }, 2.6f, 0.0f);
            drawDrumstick (g, { B - 1.0f, c.y + 6.0f }, -0.4f, 0.0f);
            drawActHand (g, rim);

            // Phase of one bite, 1.5 units of actTime long: up to 0.28 the food travels from plate
            // to mouth, up to 0.82 it is eaten, and then the bone goes back.
            const float F = std::fmod (A, 1.5f) / 1.5f;
            const juce::Point<float> M (c.x + 8.0f * f, c.y + 3.0f), Q (B + 4.0f * f, c.y + 6.0f);
            juce::Point<float> pos;
            float eaten;
            if (F < 0.28f)
            {
                pos = Q + (M - Q) * smooth (F / 0.28f);
                eaten = 0.0f;
            }
            else if (F < 0.82f)
            {
                // The wobble starts from a sine of zero, so it joins the end of the lift without a
                // jump.
                pos = { M.x, M.y + 1.2f * std::sin (46.0f * (F - 0.28f)) };
                // Spreads the eating over the 0.54 of the phase spent at the mouth: at F = 0.55 it
                // is 0.5, and drawDrumstick shows the meat at three quarters of its size.
                eaten = (F - 0.28f) / 0.54f;
            }
            else
            {
                pos = M + (Q - M) * smooth ((F - 0.82f) / 0.18f);
                eaten = 1.0f;
            }
            const juce::Point<float> hand (pos.x + 6.0f * f, pos.y);
            drawActArm (g, frontShoulder, hand);
            // Facing left turns the drumstick by half a circle. That keeps the bone pointing away
            // from the body, under the hand 6 units out, and the bitten end towards the mouth.
            drawDrumstick (g, pos, f > 0 ? 0.0f : pi, eaten);
            drawActHand (g, hand);
            if (F > 0.3f && F < 0.95f)
                for (int i = 0; i < 6; ++i)
                {
                    // Six crumbs spread evenly over the fall. Squaring q below makes them speed up
                    // like falling things: halfway in time they have covered a quarter of the
                    // drop.
                    const float q = frac ((double) i / 6.0 + 1.6 * (double) A);
                    g.setColour (juce::Colour (i % 2 == 1 ? 0xffc9772e : 0xffe8a24a).withAlpha (1.0f - q));
                    const float cx = c.x + (6.0f + 2.0f * (float) (i % 3)) * f + 3.0f * std::sin (2.1f * (float) i);
                    const float cy = c.y + 6.0f + q * q * (floor - c.y - 6.0f);
                    g.fillRect (cx - 0.8f, cy - 0.8f, 1.7f, 1.7f);
                }
            // The smear appears shortly before the first drumstick is finished, at 0.82 * 1.5 =
            // 1.23, and stays for the rest of the act.
            if (A >= 1.2f)
            {
                g.setColour (juce::Colour (0xffe2551e).withAlpha (0.75f));
                g.fillEllipse (c.x - 8.0f * f - 1.6f, c.y + 2.2f, 3.2f, 2.2f);
            }
            break;
        }
        case 16:
            // Marks show for the first 30% of a beat and fade from 0.75: at p = 0.15 the opacity
            // is 0.375. Below, each side gets a slanted line and a flat one, mirrored by s.
            if (p < 0.3f)
            {
                g.setColour (juce::Colours::white.withAlpha (0.75f * (1.0f - p / 0.3f)));
                for (int side = -1; side <= 1; side += 2)
                    for (int j = 0; j < 2; ++j)
                    {
                        const float s = (float) side;
                        const juce::Point<float> from (c.x + (26.0f + 4.0f * (float) j) * s, c.y - 10.0f + 7.0f * (float) j);
                        g.drawLine (from.x, from.y, from.x + 5.0f * s, from.y - 3.0f + 3.0f * (float) j, 1.3f);
                    }
            }
            break;
        case 17:
        {
            const juce::Point<float> elbow (c.x - 23.0f * f, c.y + 4.0f), held (c.x - 15.0f * f, c.y - 4.0f);
            drawActArm (g, backShoulder, elbow);
            drawActArm (g, elbow, held);
            drawActHand (g, held);
            // The deck is 54 wide and centred on the body, so it is not mirrored. The record, its
            // arm and the playing hand take the facing sign and change sides on top of it.
            const float L = c.x - 27.0f;
            g.setColour (juce::Colours::black.withAlpha (0.25f));
            g.fillEllipse (L - 2.0f, floor - 3.0f, 58.0f, 6.0f);
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff3e4352), 0.0f, floor - 11.0f, juce::Colour (0xff1a1d25), 0.0f, floor, false));
            g.fillRoundedRectangle (L, floor - 11.0f, 54.0f, 11.0f, 3.0f);
            g.setColour (juce::Colour (0xff626a7e));
            g.fillRoundedRectangle (L + 1.0f, floor - 10.5f, 52.0f, 2.2f, 1.0f);
            g.setColour (juce::Colour (0xff0d0f14));
            g.drawRoundedRectangle (L, floor - 11.0f, 54.0f, 11.0f, 3.0f, 1.0f);
            static const juce::uint32 pads[] { 0xff7df9ff, 0xffff5fd2, 0xff5dff8a, 0xffffd24a };
            for (int i = 0; i < 4; ++i)
            {
                // The lamp whose index equals the beat number is lit, so the row counts along with
                // the four beats.
                g.setColour (juce::Colour (pads[i]).withAlpha (i == n ? 1.0f : 0.25f));
                g.fillEllipse (juce::Rectangle<float> (2.6f, 2.6f).withCentre ({ L + 6.0f + 5.0f * (float) i, floor - 5.0f }));
            }
            g.setColour (juce::Colour (0xff0d0f14));
            g.fillRoundedRectangle (L + 38.0f, floor - 5.0f, 11.0f, 2.0f, 1.0f);
            g.setColour (juce::Colour (0xffd8dde8));
            // The knob's left edge swings between L + 39 and L + 45. With its width of 3 it stays
            // within the slot from L + 38 to L + 49.
            g.fillRoundedRectangle (L + 42.0f + 3.0f * std::sin (2.0f * T), floor - 6.5f, 3.0f, 5.0f, 1.0f);
            const juce::Point<float> D (c.x + 6.0f * f, floor - 12.0f);
            g.setColour (juce::Colour (0xff0e0f13));
            g.fillEllipse (D.x - 15.0f, D.y - 4.0f, 30.0f, 8.0f);
            g.setColour (juce::Colour (0xff2c303a));
            g.drawEllipse (D.x - 11.0f, D.y - 2.9f, 22.0f, 5.8f, 0.5f);
            g.drawEllipse (D.x - 7.5f, D.y - 2.0f, 15.0f, 4.0f, 0.5f);
            g.setColour (juce::Colour (0xffff4fa3));
            g.fillEllipse (D.x - 4.5f, D.y - 1.3f, 9.0f, 2.6f);
            // A steady turn plus a wobble in the rhythm of the hand. The turning speed is 6.5 +
            // 15.4 * cos(11T), which drops below zero for part of each stroke, so the record
            // visibly runs backwards. The hand below uses the same sin(11T); keep the two
            // frequencies equal.
            const float E = 1.4f * std::sin (11.0f * T) + 6.5f * T;
            g.setColour (juce::Colours::white.withAlpha (0.9f));
            // The spot runs on an ellipse 10 by 2.6, flattened much like the grooves, so it seems
            // to lie on the record's surface.
            g.fillEllipse (D.x - 1.0f + 10.0f * std::cos (E), D.y - 0.8f + 2.6f * std::sin (E), 2.0f, 1.6f);
            g.setColour (juce::Colours::white.withAlpha (0.25f));
            g.drawLine (D.x - 13.0f * std::cos (E / 2.0f), D.y - 1.0f, D.x - 6.0f * std::cos (E / 2.0f), D.y - 2.0f, 0.8f);
            g.setColour (juce::Colour (0xffc7ccd8));
            g.fillEllipse (juce::Rectangle<float> (4.0f, 4.0f).withCentre ({ D.x + 19.0f * f, D.y }));
            g.drawLine (D.x + 19.0f * f, D.y, D.x + 8.0f * f, D.y - 1.5f, 1.1f);
            const juce::Point<float> h (D.x + 6.0f * std::sin (11.0f * T), D.y - 1.5f);
            drawActArm (g, frontShoulder, h);
            drawActHand (g, h);
            // The cosine follows the speed of the hand, whose position is the sine. The marks
            // therefore show in the fast middle of a stroke and vanish where it reverses.
            if (std::abs (std::cos (11.0f * T)) > 0.55f)
            {
                g.setColour (juce::Colours::white.withAlpha (0.7f));
                for (int j = 0; j < 2; ++j)
                {
                    const juce::Point<float> z0 (h.x + (8.0f + 4.0f * (float) j) * f, D.y - 7.5f - 3.0f * (float) j);
                    g.drawLine (z0.x, z0.y, z0.x + 2.0f, z0.y - 2.0f, 0.9f);
                    g.drawLine (z0.x + 2.0f, z0.y - 2.0f, z0.x + 4.0f, z0.y, 0.9f);
                }
            }
            break;
        }
        case 18:
        {
            const juce::Point<float> elbow (c.x - 22.0f * f, c.y + 3.0f), back (c.x - 15.0f * f, c.y + 11.0f), H (c.x + 23.0f * f, c.y - 6.0f);
            drawActArm (g, backShoulder, elbow);
            drawActArm (g, elbow, back);
            drawActHand (g, back);
            drawActArm (g, frontShoulder, H);
            const float w = 0.12f * std::sin (9.0f * T) - 0.25f * f;
            for (int i = 0; i < 4; ++i)
            {
                // Fans four notes from -0.45 to 0.45 radians around a swaying lean. Each centre
                // lies 7 units from H along its own direction and a note is 13 tall, so the lower
                // ends meet just above the hand, which is painted over them.
                const float a = 0.3f * ((float) i - 1.5f) * f + w;
                drawBill (g, { H.x + 7.0f * std::sin (a), H.y - 7.0f * std::cos (a) }, 7.0f, 13.0f, a, 1.0f, 1.0f);
            }
            drawActHand (g, H);
            const float top = c.y - 14.0f;
            for (int i = 0; i < 9; ++i)
            {
                // Notes start 0.26 apart, and one whose turn has not come is skipped. Nine starts
                // take up 2.34 of the 2.4-unit cycle, so the stream has no marked gap when it
                // repeats. With A = 1, note 2 has t0 = 0.48 and q = 0.2.
                const float t0 = A - 0.26f * (float) i;
                if (t0 < 0.0f)
                    continue;
                const float q = frac ((double) t0 / 2.4);
                // The height adds a quick toss of 10 units, complete at a quarter of the cycle, to
                // a steady descent. The extra 10 in the descent cancels the toss, so a note starts
                // at top and ends at floor - 3.
                const juce::Point<float> pos (H.x + (9.0f * (float) (i % 3) + 6.0f) * f * q + 9.0f * std::sin (8.0f * q + (float) i),
                                              top - 10.0f * std::sin (0.5f * pi * juce::jmin (4.0f * q, 1.0f)) + (floor - 3.0f - top + 10.0f) * q);
                // The cosine turns the note over several times on its way down. Over the last 15%
                // it fades, for example to 0.4 at q = 0.94, so the restart at the top does not
                // look like a jump.
                drawBill (g, pos, 12.0f, 6.0f, 0.7f * std::sin (5.0f * q + (float) i), std::cos (16.0f * q + (float) i),
                          q > 0.85f ? (1.0f - q) / 0.15f : 1.0f);
            }
            break;
        }
        case 19:
            if (fallDone)
            {
                // Dust lives from 0.44 to 0.99 of actTime, with u running from 0 to 1. Halfway,
                // the clouds are centred 23 units out, are 15 wide and have an opacity of 0.25.
                if (A >= 0.44f && (A - 0.44f) / 0.55f < 1.0f)
                {
                    const float u = (A - 0.44f) / 0.55f;
                    g.setColour (juce::Colours::white.withAlpha (0.5f * (1.0f - u)));
                    for (int side = -1; side <= 1; side += 2)
                        g.fillEllipse (c.x + (14.0f + 18.0f * u) * (float) side - (5.0f + 5.0f * u), floor - 4.0f - 4.0f * u, 10.0f + 10.0f * u, 5.0f + 3.0f * u);
                }
                // Rotates the head point with the body, then lifts it straight up on the screen.
                // With a tilt of a quarter turn clockwise the head lies at c.x + 16, c.y, and the
                // stars circle 14 units above that, not beside it.
                auto head = juce::Point<float> (c.x, c.y - 16.0f).transformedBy (juce::AffineTransform::rotation (tilt, c.x, c.y));
                head.y -= 14.0f;
                for (int i = 0; i < 3; ++i)
                {
                    // The stars follow a flat ellipse a third of a turn apart. d ranges from 0.5
                    // to 1 and is largest at the lowest point of the path, so the stars there look
                    // nearer: bigger and more opaque.
                    const float a = 2.094f * (float) i + 4.5f * A, d = 0.75f + 0.25f * std::sin (a);
                    const auto star = starzyStarPath ({ head.x + 17.0f * std::cos (a), head.y + 5.0f * std::sin (a) }, 5, 1.6f * d, 3.9f * d, 3.0f * T);
                    g.setColour (juce::Colour (0xffffd24a).withAlpha (juce::jlimit (0.0f, 1.0f, 0.6f + 0.4f * d)));
                    g.fillPath (star);
                    g.setColour (juce::Colour (0xff8a5a00).withAlpha (juce::jlimit (0.0f, 1.0f, 0.8f * d)));
                    g.strokePath (star, juce::PathStrokeType (0.6f));
                }
            }
            break;
        case 20:
        {
            g.setColour (starzyLimbColour());
            if (peekSide != 0)
            {
                const float X = peekSide < 0 ? 0.0f : (float) getWidth();
                // Dividing by scale places the hands on the real edge of the component when g is
                // enlarged by that factor around c. With c.x = 40, edge 0 and scale 2 the distance
                // becomes -20, and drawing enlarges it back to -40. The next term moves 2.5 units
                // inwards and 2.6 is half the hand's width. scale must not be zero.
                const float hx = c.x + (X - c.x) / scale - 2.5f * (float) peekSide - 2.6f;
                g.fillEllipse (hx, c.y - 13.0f, 5.2f, 6.0f);
                g.fillEllipse (hx, c.y + 7.0f, 5.2f, 6.0f);
            }
            else
            {
                g.fillEllipse (c.x - 15.0f - 3.2f, floor + 2.5f, 6.4f, 5.0f);
                g.fillEllipse (c.x + 15.0f - 3.2f, floor + 2.5f, 6.4f, 5.0f);
            }
            break;
        }
        default:
            break;
    }
}

// Belongs after the body has been painted, since both effects lie on its surface. Acts other than
// 12 and 18 add nothing.
void HelpOverlay::StarBuddy::drawActBodyOverlay (juce::Graphics& g, juce::Point<float> c, const juce::Path& star, int act)
{
    if (act == 12)
    {
        // The fill further down covers the whole bounding box, and this clip cuts it to the star.
        // The saved state lifts the clip again before returning.
        juce::Graphics::ScopedSaveState clip (g);
        g.reduceClipRegion (star);
        const float flicker = 0.85f + 0.15f * std::sin (23.0f * clock) * std::sin (7.0f * clock);
        const juce::Colour code (0xff6dffc8);
        // Light comes from below: strongest at c.y + 14 and gone at c.y - 10, matching the screen
        // glow that drawActProps paints in front.
        g.setGradientFill (juce::ColourGradient (code.withAlpha (0.5f * flicker), 0.0f, c.y + 14.0f, code.withAlpha (0.0f), 0.0f, c.y - 10.0f, false));
        g.fillRect (star.getBounds());
    }
    else if (act == 18)
    {
        // The angles lie evenly around pi, the bottom of the ellipse, so the chain hangs level and
        // is open at the top. A dark stroke 3 wide under a gold one 2 wide leaves a border of half
        // a unit on both sides.
        const auto chain = arc (c.x, c.y + 3.0f, 13.0f, 10.0f, 1.75f, 4.53f);
        g.setColour (juce::Colour (0xff8a5a00));
        g.strokePath (chain, juce::PathStrokeType (3.0f));
        g.setColour (juce::Colour (0xffffd24a));
        g.strokePath (chain, juce::PathStrokeType (2.0f));
        g.setColour (juce::Colour (0xfffff1a8));
        for (int i = 0; i < 9; ++i)
        {
            // Eight steps of 0.3475 make 2.78, exactly the length of the arc from 1.75 to 4.53, so
            // the first and last links sit on its ends. Changing the arc means changing this step
            // too.
            const float h = 1.75f + 0.3475f * (float) i;
            g.fillEllipse (juce::Rectangle<float> (2.0f, 2.0f).withCentre ({ c.x + 13.0f * std::sin (h), c.y + 3.0f - 10.0f * std::cos (h) }));
        }
        // The upper tip reaches c.y + 12.5, just above the chain's lowest point at c.y + 13, so
        // the medal looks attached.
        const auto medal = starzyStarPath ({ c.x, c.y + 17.5f }, 5, 2.2f, 5.0f, 0.0f);
        g.setColour (juce::Colour (0xffffc21a));
        g.fillPath (medal);
        g.setColour (juce::Colour (0xff8a5a00));
        g.strokePath (medal, juce::PathStrokeType (0.8f));
        g.setColour (juce::Colours::white.withAlpha (0.9f));
        // The outer radius swings between 0 and 2.8, which makes the four-pointed glint flare up
        // and disappear in turn.
        g.fillPath (starzyStarPath ({ c.x + 2.5f, c.y + 15.0f }, 4, 0.4f, 2.8f * (0.5f + 0.5f * std::sin (5.0f * clock)), 0.0f));
    }
}
