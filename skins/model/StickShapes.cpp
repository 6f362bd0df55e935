/*
 * Builds a cap outline by drawing in a unit space, where the cap has radius 1 and y grows
 * downwards, and scaling each figure to the wanted centre and radius. The small lambdas do that
 * mapping and append to one shared path, which a switch on the shape number fills. Holes come from
 * the even-odd fill rule instead of separate colours, so a caller has to fill the returned path
 * with the winding rule stored in it.
 */
#include "skins/model/StickShapes.h"

#include <cmath>

juce::Path stickShapePath (int shape, juce::Point<float> centre, float r)
{
    juce::Path p;
    const auto cx = centre.x, cy = centre.y;
    // With centre (50, 50) and r = 20, the unit point (0, -0.9) lands on (50, 32), above the
    // centre.
    auto at = [&] (float x, float y) { return juce::Point<float> (cx + x * r, cy + y * r); };
    auto move = [&] (float x, float y) { p.startNewSubPath (at (x, y)); };
    auto line = [&] (float x, float y) { p.lineTo (at (x, y)); };
    auto cubic = [&] (float x1, float y1, float x2, float y2, float x3, float y3) { p.cubicTo (at (x1, y1), at (x2, y2), at (x3, y3)); };
    auto quad = [&] (float x1, float y1, float x2, float y2) { p.quadraticTo (at (x1, y1), at (x2, y2)); };
    // Here x and y are the top left corner of the bounding box, not the middle: -0.72 with width
    // 1.44 is centred, since -0.72 + 0.72 = 0.
    auto ellipse = [&] (float x, float y, float w, float h) { p.addEllipse (cx + x * r, cy + y * r, w * r, h * r); };
    // The rule belongs to the whole path, so it also governs figures added before this call. Under
    // it a point inside two figures is empty and a point inside three is filled.
    auto evenOdd = [&] { p.setUsingNonZeroWinding (false); };

    switch (shape)
    {
        case 1: // HEART
            move (0.0f, 0.78f);
            cubic (-1.05f, 0.05f, -0.75f, -0.85f, 0.0f, -0.32f);
            cubic (0.75f, -0.85f, 1.05f, 0.05f, 0.0f, 0.78f);
            p.closeSubPath();
            break;

        case 2: // SKULL
            ellipse (-0.72f, -0.82f, 1.44f, 1.3f);
            p.addRoundedRectangle (cx - 0.42f * r, cy + 0.2f * r, 0.84f * r, 0.55f * r, 0.12f * r);
            evenOdd();
            // The eye sockets lie within the head ellipse alone and end above the jaw, so they
            // count twice and become holes.
            ellipse (-0.5f, -0.35f, 0.38f, 0.42f);
            ellipse (0.12f, -0.35f, 0.38f, 0.42f);
            move (0.0f, 0.1f);
            line (-0.1f, 0.28f);
            line (0.1f, 0.28f);
            p.closeSubPath();
            for (int i = -1; i <= 1; ++i)
                p.addRectangle (cx + ((float) i * 0.2f - 0.03f) * r, cy + 0.45f * r, 0.06f * r, 0.3f * r);
            break;

        case 3: // STAR
            p.addStar (centre, 5, 0.4f * r, 0.95f * r, 0.0f);
            break;

        case 4: // FLAME
            move (0.0f, -0.95f);
            cubic (0.35f, -0.4f, 0.85f, -0.1f, 0.55f, 0.55f);
            cubic (0.4f, 0.9f, -0.4f, 0.9f, -0.55f, 0.55f);
            cubic (-0.75f, 0.1f, -0.35f, -0.1f, -0.15f, -0.35f);
            cubic (-0.05f, -0.1f, 0.1f, -0.2f, 0.0f, -0.95f);
            p.closeSubPath();
            break;

        case 5: // DIAMOND, with its open girdle line
            move (0.0f, -0.9f);
            line (0.7f, -0.2f);
            line (0.0f, 0.9f);
            line (-0.7f, -0.2f);
            p.closeSubPath();
            // A separate two-point figure encloses no area: it changes nothing in a fill and shows
            // only when the path is stroked.
            move (-0.7f, -0.2f);
            line (0.7f, -0.2f);
            break;

        case 6: // SMILEY
            ellipse (-0.85f, -0.85f, 1.7f, 1.7f);
            evenOdd();
            ellipse (-0.4f, -0.4f, 0.22f, 0.3f);
            ellipse (0.18f, -0.4f, 0.22f, 0.3f);
            // JUCE measures arc angles clockwise from the top, so these limits are pi minus and
            // plus about 1.194, a span centred on the lowest point. The outer edge of the mouth
            // runs from right to left.
            p.addCentredArc (cx, cy + 0.05f * r, 0.5f * r, 0.45f * r, 0.0f, 1.9477875f, 4.3353982f, true);
            // The inner edge runs back from left to right and, with the last argument false,
            // continues the same figure. Closing it gives one band, 0.15 r thick at the bottom
            // (0.5 against 0.35), which even-odd turns into a hole.
            p.addCentredArc (cx, cy + 0.05f * r, 0.36f * r, 0.3f * r, 0.0f, 4.3353982f, 1.9477875f, false);
            p.closeSubPath();
            break;

        case 7: // X
            for (float angle : { juce::MathConstants<float>::pi / 4.0f, -juce::MathConstants<float>::pi / 4.0f })
            {
                juce::Path bar;
                bar.addRoundedRectangle (cx - 0.95f * r, cy - 0.18f * r, 1.9f * r, 0.36f * r, 0.12f * r, 0.12f * r);
                // The bars cross at the centre. The path keeps its default non-zero winding, so
                // the crossing stays filled; even-odd would cut it out.
                p.addPath (bar, juce::AffineTransform::rotation (angle, cx, cy));
            }
            break;

        case 8: // CROWN
            move (-0.85f, 0.55f);
            line (-0.85f, -0.45f);
            line (-0.42f, 0.05f);
            line (0.0f, -0.75f);
            line (0.42f, 0.05f);
            line (0.85f, -0.45f);
            line (0.85f, 0.55f);
            p.closeSubPath();
            break;

        case 9: // SPIRAL
        {
            juce::Path spiral;

            for (int j = 0; j <= 80; ++j)
            {
                const float t = (float) j / 80.0f;
                const float angle = t * juce::MathConstants<float>::twoPi * 2.6f;
                // The distance grows by 0.85 over 2.6 turns, about 0.33 per turn. That is more
                // than the stroke width of 0.2, so neighbouring turns keep a gap.
                const float distance = 0.08f + 0.85f * t;
                const auto point = at (std::cos (angle) * distance, std::sin (angle) * distance);

                if (j == 0)
                    spiral.startNewSubPath (point);
                else
                    spiral.lineTo (point);
            }

            // The centre line is open and has no useful fill, so its stroke outline becomes the
            // result and can be filled like the other shapes.
            juce::PathStrokeType (0.2f * r, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
                .createStrokedPath (p, spiral);
            break;
        }

        case 10: // BOLT
            move (0.2f, -0.95f);
            line (-0.55f, 0.1f);
            line (-0.02f, 0.1f);
            line (-0.25f, 0.95f);
            line (0.55f, -0.15f);
            line (0.02f, -0.15f);
            p.closeSubPath();
            break;

        case 11: // EYE: the iris is a hole, the pupil filled again inside it
            move (-0.95f, 0.0f);
            // A quadratic curve reaches half its control height here, so the lids peak at 0.4,
            // which leaves room for the iris of radius 0.33.
            quad (0.0f, -0.8f, 0.95f, 0.0f);
            quad (0.0f, 0.8f, -0.95f, 0.0f);
            p.closeSubPath();
            evenOdd();
            ellipse (-0.33f, -0.33f, 0.66f, 0.66f);
            ellipse (-0.14f, -0.14f, 0.28f, 0.28f);
            break;

        case 12: // 7-STAR
        {
            juce::Path star;
            star.addStar (centre, 7, 0.5f * r, 0.98f * r, 0.0f);
            p = star.createPathWithRoundedCorners (0.06f * r);
            break;
        }

        default:
            break;
    }

    return p;
}
