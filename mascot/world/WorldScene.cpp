// The world scene behind the world's gags: sky, neon city, room, rain, spotlight, crowd, confetti, likes and the
// feed, each a channel with its own level, painted into the world layer over the whole design frame.

#include "ui/editor/QSMainView.h"

#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"

#include <cmath>

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

juce::Colour tint (juce::uint32 argb, float alpha)
{
    // A second copy of the helper in WorldGags.cpp; each is private to its file, so a change to
    // one does not reach the other.
    return juce::Colour (argb).withMultipliedAlpha (juce::jlimit (0.0f, 1.0f, alpha));
}

// Unlike std::fmod, this stays in 0..1 for negative input too: -0.25 gives 0.75.
float fract (float x) { return x - std::floor (x); }

/** A flat quad centred on (x, y), len long and wide across, turned by angle. */
void addQuad (juce::Path& p, float x, float y, float len, float wide, float angle)
{
    const float c = std::cos (angle), s = std::sin (angle);
    // (ax, ay) is half the length along the angle and (bx, by) half the width at a right angle to
    // it. With angle 0, len 10 and wide 4 the corners lie 5 px left and right and 2 px above and
    // below the centre.
    const float ax = c * len * 0.5f, ay = s * len * 0.5f;
    const float bx = -s * wide * 0.5f, by = c * wide * 0.5f;
    p.addQuadrilateral (x - ax - bx, y - ay - by, x + ax - bx, y + ay - by, x + ax + bx, y + ay + by,
                        x - ax + bx, y - ay + by);
}

// The outline is built about the origin and reaches from -1 to 1 sideways, with the tip at y =
// 0.95 and the notch at -0.56. The scale a caller applies is therefore half the heart's width in
// pixels.
juce::Path unitHeart()
{
    juce::Path p;
    p.startNewSubPath (0.0f, 0.95f);
    p.cubicTo (-0.25f, 0.7f, -1.0f, 0.3f, -1.0f, -0.28f);
    p.cubicTo (-1.0f, -0.78f, -0.42f, -1.02f, 0.0f, -0.56f);
    p.cubicTo (0.42f, -1.02f, 1.0f, -0.78f, 1.0f, -0.28f);
    p.cubicTo (1.0f, 0.3f, 0.25f, 0.7f, 0.0f, 0.95f);
    p.closeSubPath();
    return p;
}

void fillHeart (juce::Graphics& g, const juce::Path& heart, float cx, float cy, float size)
{
    // Scaling comes first, about the origin; the other way round, the position would be scaled as
    // well.
    g.fillPath (heart, juce::AffineTransform::scale (size).translated (cx, cy));
}
} // namespace

// Fills world.scenery with all shapes and random values that do not change from frame to frame, so
// the painters only move, tint and fill them. Starting from an empty WorldScenery makes a second
// call rebuild rather than add to what is there.
void QSMainView::buildWorldScenery()
{
    auto& s = world.scenery;
    s = WorldScenery {};
    // The fixed seed gives the same scenery on each build. All parts share this one sequence, so
    // adding, removing or moving a call to r() changes everything built after it. Keep two draws
    // out of one expression unless a conditional orders them, since C++ leaves the order of
    // operands open.
    juce::Random random (31337);
    const auto r = [&random] { return random.nextFloat(); };

    s.stars.reserve (110);
    for (int i = 0; i < 110; ++i)
    {
        WorldScenery::Star star;
        star.x = r() * 1320.0f;
        star.y = 8.0f + r() * 594.0f;
        // A plain star has a radius of 0.7 to 1.7 and each ninth one 1.33 to 3.23. Only the latter
        // can pass the 1.9 above which paintSky adds a cross of light.
        star.radius = (0.7f + r()) * (i % 9 == 0 ? 1.9f : 1.0f);
        star.twinkle = 0.6f + 2.4f * r();
        s.stars.push_back (star);
    }

    // The far city: plain blocks, some with a stepped top or an antenna, and a sparse grid of small windows.
    for (float x = -90.0f; x < 1410.0f;)
    {
        // Both skylines run from -90 to at least 1410, wider than the 1320 frame, because
        // paintNeonCity shifts them sideways and their ends must not come into view. The loop ends
        // because each width is at least 46.
        const float width = 46.0f + 64.0f * r();
        const float top = 690.0f - 190.0f * r();
        const float style = r();
        s.farSkyline.addRectangle (x, top, width, 990.0f - top);
        if (style < 0.3f)
            s.farSkyline.addRectangle (x + 0.25f * width, top - 24.0f, 0.45f * width, 24.0f);
        else if (style < 0.5f)
            s.farSkyline.addRectangle (x + width / 2.0f - 2.0f, top - 44.0f, 4.0f, 44.0f);
        // Each cell of an 11 x 15 px grid has a 20 % chance of a window. The inner limit keeps
        // windows 4 px off the right wall.
        for (float wy = top + 14.0f; wy < 960.0f; wy += 15.0f)
            for (float wx = x + 5.0f; wx + 4.0f <= x + width - 4.0f; wx += 11.0f)
                if (r() < 0.2f)
                    s.farWindows.addRectangle (wx, wy, 4.0f, 5.0f);
        x += width;
    }

    // The near city: one outline along every roof (and down into the gaps), water tanks, windows in three sets and
    // a neon sign on every third building.
    s.nearSkyline.startNewSubPath (-90.0f, 1000.0f);
    // The water tanks are collected apart and added after the outline is closed. A rectangle added
    // in between would start a new subpath and break the running roof line.
    juce::Path towers;
    float x = -90.0f;
    for (int b = 0; x < 1410.0f; ++b)
    {
        const float width = 70.0f + 80.0f * r();
        const float top = 820.0f - 210.0f * r();
        // Four buildings in ten, on average, are followed by a gap of 6 to 20 px. With a gap of 0
        // the next lineTo steps straight to the neighbour's roof height.
        const float gap = r() < 0.4f ? 6.0f + 14.0f * r() : 0.0f;
        s.nearSkyline.lineTo (x, top);
        s.nearSkyline.lineTo (x + width, top);
        if (gap > 0.0f)
        {
            // The outline drops to y = 1000, below the 990 frame, so the neon stroke shows the
            // walls of a gap but not the line along its bottom.
            s.nearSkyline.lineTo (x + width, 1000.0f);
            s.nearSkyline.lineTo (x + width + gap, 1000.0f);
        }
        if (r() < 0.35f)
        {
            // The 24 px tank has its centre between 30 % and 60 % of the roof's width. It floats 8
            // px above the roof on two legs of that height.
            const float tx = x + width * (0.3f + 0.3f * r()) - 12.0f;
            towers.addRectangle (tx, top - 28.0f, 24.0f, 20.0f);
            towers.addRectangle (tx + 4.0f, top - 8.0f, 2.5f, 8.0f);
            towers.addRectangle (tx + 17.5f, top - 8.0f, 2.5f, 8.0f);
        }
        for (float wy = top + 20.0f; wy + 9.0f < 990.0f; wy += 19.0f)
            for (float wx = x + 10.0f; wx + 7.0f <= x + width - 6.0f; wx += 15.0f)
                if (r() < 0.36f)
                {
                    // The second draw happens only when the first misses, so the sets get about
                    // 60, 20 and 20 % of the windows. Each set is a path of its own because
                    // paintNeonCity gives it its own colour and flicker.
                    const int set = r() < 0.6f ? 0 : (r() < 0.5f ? 1 : 2);
                    s.windowSets[(size_t) set].addRectangle (wx, wy, 7.0f, 9.0f);
                }
        // Buildings 1, 4, 7 and so on carry a sign, centred on their width. The order in this list
        // later decides a sign's colour and whether it can flicker.
        if (b % 3 == 1)
            s.signs.push_back ({ x + width / 2.0f - 37.0f, top + 33.0f, 74.0f, 26.0f });
        x += width + gap;
    }
    // Closes the outline along y = 1000, out of view.
    s.nearSkyline.lineTo (x, 1000.0f);
    s.nearSkyline.closeSubPath();
    s.nearSkyline.addPath (towers);

    // The room: sofa with its pillow, desk with two monitors, and a potted plant.
    s.sofaParts[0].addRoundedRectangle (122.0f, 712.0f, 376.0f, 112.0f, 24.0f);
    s.sofaParts[1].addRoundedRectangle (112.0f, 806.0f, 396.0f, 62.0f, 16.0f);
    s.sofaParts[2].addRoundedRectangle (92.0f, 768.0f, 66.0f, 120.0f, 22.0f);
    s.sofaParts[2].addRoundedRectangle (462.0f, 768.0f, 66.0f, 120.0f, 22.0f);
    for (const auto& part : s.sofaParts)
        s.sofa.addPath (part);
    s.desk.addRectangle (770.0f, 768.0f, 420.0f, 16.0f);
    s.desk.addRectangle (788.0f, 784.0f, 14.0f, 112.0f);
    s.desk.addRectangle (1158.0f, 784.0f, 14.0f, 112.0f);
    s.desk.addRoundedRectangle (1040.0f, 784.0f, 112.0f, 64.0f, 3.0f);
    for (const float mx : { 800.0f, 990.0f })
    {
        // The lit screens are not stored here: paintRoom draws them with fixed numbers, 7 px
        // inside these frames. A monitor moved here has to be moved there as well.
        s.monitors.addRoundedRectangle (mx, 640.0f, 176.0f, 110.0f, 6.0f);
        s.monitors.addRectangle (mx + 82.0f, 750.0f, 12.0f, 12.0f);
        s.monitors.addRoundedRectangle (mx + 60.0f, 761.0f, 56.0f, 7.0f, 2.5f);
    }
    s.plantPot.startNewSubPath (604.0f, 844.0f);
    s.plantPot.lineTo (664.0f, 844.0f);
    s.plantPot.lineTo (656.0f, 904.0f);
    s.plantPot.lineTo (612.0f, 904.0f);
    s.plantPot.closeSubPath();
    s.plantPot.addRoundedRectangle (600.0f, 834.0f, 68.0f, 12.0f, 3.0f);
    for (int i = 0; i < 9; ++i)
    {
        // Nine leaves fan out from -1.15 to 1.15 radians. The upright middle one is 92 px long and
        // the outer ones about 62.
        const float angle = -1.15f + 2.3f * (float) i / 8.0f;
        const float length = 92.0f - 26.0f * std::abs (angle);
        juce::Path leaf;
        leaf.startNewSubPath (0.0f, 0.0f);
        leaf.cubicTo (-13.0f, -0.35f * length, -9.0f, -0.8f * length, 0.0f, -length);
        leaf.cubicTo (9.0f, -0.8f * length, 13.0f, -0.35f * length, 0.0f, 0.0f);
        leaf.closeSubPath();
        // A leaf is drawn pointing up from the origin, turned there and only then moved to the
        // pot, so all of them spread from the same point.
        s.plantLeaves.addPath (leaf, juce::AffineTransform::rotation (angle).translated (634.0f, 832.0f));
    }
    s.starPillow.addStar ({ 196.0f, 778.0f }, 5, 13.0f, 30.0f, 0.2f);
    s.starPillow = s.starPillow.createPathWithRoundedCorners (4.0f);

    // The crowd: a back row of 17 and a front row of 12 silhouettes.
    for (int row = 0; row < 2; ++row)
    {
        // The back row is stored first, so the front row is painted over it.
        const int count = row == 0 ? 17 : 12;
        for (int j = 0; j < count; ++j)
        {
            WorldScenery::CrowdMember m;
            m.row = row;
            m.scale = row == 0 ? 0.78f + 0.14f * r() : 1.02f + 0.2f * r();
            const float sc = m.scale;
            // Figures are spread evenly over 1360 px and then moved by up to 15 px either way. In
            // the back row they stand 80 px apart, with centres from 20 to 1300 before the shift.
            m.x = ((float) j + 0.5f) * 1360.0f / (float) count - 20.0f + (r() - 0.5f) * 30.0f;
            const float h = 14.0f * r() + 150.0f * sc;
            // m.y is the top of the head. For equal height a front figure stands 38 px lower than
            // a back one.
            m.y = row == 0 ? 990.0f - h - 28.0f : 990.0f - h + 10.0f;
            m.phase = r();
            const float k = r();
            // The draw splits the crowd into about 30 % kind 1, 15 % kind 3, 17 % kind 2 and 38 %
            // kind 0. paintCrowd raises a phone for kinds 1 and 3 and shows the other two as plain
            // silhouettes.
            m.kind = k < 0.3f ? 1 : (k < 0.45f ? 3 : (k < 0.62f ? 2 : 0));
            m.shape.addEllipse (m.x - 21.0f * sc, m.y, 42.0f * sc, 46.0f * sc);
            m.shape.addRectangle (m.x - 9.0f * sc, m.y + 38.0f * sc, 18.0f * sc, 16.0f * sc);
            // The torso is as tall as the whole figure and starts below the head, so it ends below
            // the frame's lower edge. The shape holds absolute positions, and the painter only
            // adds the vertical movement.
            m.shape.addRoundedRectangle (m.x - 48.0f * sc, m.y + 50.0f * sc, 96.0f * sc, h, 30.0f * sc);
            s.crowd.push_back (std::move (m));
        }
    }

    s.rainStreaks.reserve (240);
    for (int i = 0; i < 240; ++i)
    {
        WorldScenery::RainStreak streak;
        // x0 and y0 are shares from 0 to 1 that paintRain stretches over its own wrap lengths;
        // they are not pixels.
        streak.x0 = r();
        streak.y0 = r();
        streak.length = 18.0f + 22.0f * r();
        streak.speed = 0.8f + 0.5f * r();
        s.rainStreaks.push_back (streak);
    }

    s.confettiPieces.reserve (160);
    for (int i = 0; i < 160; ++i)
    {
        WorldScenery::ConfettiPiece piece;
        // With y pointing down, -pi / 2 is straight up, and the pieces leave within one radian
        // either side of it.
        const float angle = (r() - 0.5f) * 2.0f - pi / 2.0f;
        const float speed = 800.0f + 1100.0f * r();
        piece.vx = std::cos (angle) * speed;
        piece.vy = std::sin (angle) * speed;
        piece.size = 10.0f + 7.0f * r();
        piece.spin = 3.0f + 7.0f * r();
        // About half of the pieces turn the other way.
        if (r() < 0.5f)
            piece.spin = -piece.spin;
        s.confettiPieces.push_back (piece);
    }

    s.heartShape = unitHeart();
    // Set last, as paintWorldScene takes it to mean that every shape above is ready.
    world.sceneryBuilt = true;
}
// One painter per scene channel: v is the channel's level, t the scene time (the clock times 1.6) and now the
// clock itself.
namespace
{
/** The night sky. */
void paintSky (juce::Graphics& g, const WorldScenery& s, float v, float t, float now)
{
    g.setGradientFill (juce::ColourGradient (tint (0xff1c1446, 0.62f * v), 0.0f, 0.0f,
                                             tint (0xff050820, 0.84f * v), 0.0f, 990.0f, false));
    g.fillRect (0.0f, 0.0f, 1320.0f, 990.0f);
    for (size_t i = 0; i < s.stars.size(); ++i)
    {
        const auto& star = s.stars[i];
        // Brightness swings between 0.3 and 1. The offset of 1.7 per index keeps neighbours in the
        // list from twinkling together.
        const float b = (std::sin (t * star.twinkle + (float) i * 1.7f) * 0.5f + 0.5f) * 0.7f + 0.3f;
        g.setColour (tint (i % 7 == 0 ? 0xffcfe4ff : 0xfffff8e8, b * v));
        g.fillEllipse (star.x - star.radius, star.y - star.radius, 2.0f * star.radius, 2.0f * star.radius);
        if (star.radius > 1.9f)
        {
            const float arm = 3.2f * star.radius;
            g.setColour (tint (0xffffffff, 0.45f * v * b));
            g.drawLine (star.x - arm, star.y, star.x + arm, star.y, 0.8f);
            g.drawLine (star.x, star.y - arm, star.x, star.y + arm, 0.8f);
        }
    }
    // A shooting star crosses for 0.8 s in each 6.5 s of the plain clock, first at now = 4.5. p is
    // the share of its flight.
    if (const float p = std::fmod (now + 2.0f, 6.5f) / 0.8f; p < 1.0f)
    {
        // The tail starts 0.35 of the flight late, so the streak first grows and then keeps its
        // length. At p = 0.5 the tip is at (490, 135) and the tail, with q = 0.15, at (357, 82.5).
        const float q = juce::jmax (p - 0.35f, 0.0f);
        const juce::Point<float> tail (300.0f + 380.0f * q, 60.0f + 150.0f * q), tip (300.0f + 380.0f * p, 60.0f + 150.0f * p);
        // At the start tip and tail coincide, which leaves the gradient without a direction, so
        // such a short streak is left out.
        if (tip.getDistanceFrom (tail) > 0.5f)
        {
            g.setGradientFill (juce::ColourGradient (tint (0xffffffff, (1.0f - 0.6f * p) * v * 0.9f), tip,
                                                     juce::Colours::transparentWhite, tail, false));
            g.drawLine ({ tail, tip }, 2.2f);
        }
    }
    // The gradient's radius of 180 equals half the ellipse's width, so the halo reaches zero just
    // at its edge. The end colour keeps the same RGB with alpha 0 so that the fade does not
    // darken.
    g.setGradientFill (juce::ColourGradient (tint (0xfffff2c4, 0.3f * v), 1145.0f, 160.0f,
                                             juce::Colour (0x00fff2c4), 1325.0f, 160.0f, true));
    g.fillEllipse (965.0f, -20.0f, 360.0f, 360.0f);
    g.setGradientFill (juce::ColourGradient (tint (0xfffffbea, v), 1126.6f, 141.6f, tint (0xffe6d49c, v), 1177.2f, 196.8f, false));
    g.fillEllipse (1099.0f, 114.0f, 92.0f, 92.0f);
    g.setColour (tint (0xffcdb97e, 0.5f * v));
    g.fillEllipse (1125.0f, 148.0f, 17.0f, 14.0f);
    g.fillEllipse (1151.0f, 168.0f, 22.0f, 18.0f);
    g.fillEllipse (1157.0f, 134.0f, 10.0f, 8.0f);
    g.fillEllipse (1121.0f, 178.0f, 9.0f, 8.0f);
    g.setColour (tint (0xffffffff, 0.55f * v));
    g.drawEllipse (1099.0f, 114.0f, 92.0f, 92.0f, 1.5f);
}

/** The neon city, its two skylines drifting with the mascot's place. */
void paintNeonCity (juce::Graphics& g, const WorldScenery& s, float v, float t, float headX)
{
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x001a0b36), 0.0f, 297.0f, tint (0xff1a0b36, 0.95f * v), 0.0f, 673.2f, false));
    g.fillRect (0.0f, 297.0f, 1320.0f, 693.0f);
    g.setGradientFill (juce::ColourGradient (tint (0xffff3fa8, 0.38f * v), 660.0f, 831.6f, juce::Colour (0x00ff3fa8), 1386.0f, 831.6f, true));
    g.fillRect (0.0f, 297.0f, 1320.0f, 693.0f);

    // Both skylines move against the mascot, the near one more, which gives depth. With headX =
    // 1000 the far city shifts by -8.5 px, plus a slow sway of up to 6, and the near one by -20.4
    // px.
    const auto far = juce::AffineTransform::translation (std::sin (0.11f * t) * 6.0f - (headX - 660.0f) * 0.025f, 0.0f);
    const auto near = juce::AffineTransform::translation (-(headX - 660.0f) * 0.06f, 0.0f);
    g.setColour (tint (0xff2b1a5a, v));
    g.fillPath (s.farSkyline, far);
    g.setColour (tint (0xffb38cff, 0.28f * v));
    g.fillPath (s.farWindows, far);
    g.setColour (tint (0xff120a26, v));
    g.fillPath (s.nearSkyline, near);
    g.setColour (tint (0xffff5fd2, 0.5f * v));
    g.strokePath (s.nearSkyline, juce::PathStrokeType (1.6f), near);
    static constexpr juce::uint32 windowColours[3] { 0xff5fe9ff, 0xffff6fd8, 0xffffd27a };
    for (size_t set = 0; set < 3; ++set)
    {
        // The three window sets pulse between 56 and 100 % at different speeds, so the city does
        // not blink as one.
        const float flicker = 0.78f + 0.22f * std::sin (((float) set + 1.3f) * t);
        g.setColour (tint (windowColours[set], flicker * v));
        g.fillPath (s.windowSets[set], near);
    }
    // The same shift as in near, as a plain number because the signs are rectangles. If the two
    // differ, the signs slide off their buildings.
    const float shift = -(headX - 660.0f) * 0.06f;
    for (size_t i = 0; i < s.signs.size(); ++i)
    {
        const auto box = s.signs[i].translated (shift, 0.0f);
        const juce::uint32 colour = i % 2 == 0 ? 0xffff4fd8 : 0xff5fe9ff;
        float a = v;
        // Signs 1, 4, 7 and so on stutter for 0.18 out of every 3.7 units of scene time, dropping
        // to a quarter of their light 20 times per unit. Adding i sets them off at different
        // moments.
        if (i % 3 == 1 && std::fmod ((float) i + t, 3.7f) < 0.18f && fract (20.0f * t) < 0.5f)
            a = 0.25f * v;
        g.setColour (tint (colour, 0.16f * a));
        g.fillRoundedRectangle (box.expanded (9.0f, 8.0f), 8.0f);
        // The sign's dark plate uses v, not a, so it stays solid while the light around it
        // stutters.
        g.setColour (tint (0xff0a0614, v));
        g.fillRoundedRectangle (box, 4.0f);
        g.setColour (tint (colour, a));
        g.drawRoundedRectangle (box.reduced (1.5f), 4.0f, 2.0f);
        // A neon scribble standing for the sign's word.
        juce::Path word;
        const float y0 = box.getCentreY();
        word.startNewSubPath (box.getX() + 12.0f, y0);
        // Ten steps of 5 px after a 12 px margin leave 12 px on the right of the 74 px sign.
        // Including i in the parity flips the zigzag from one sign to the next.
        for (int k = 1; k <= 10; ++k)
            word.lineTo (box.getX() + 12.0f + 5.0f * (float) k, y0 + ((k + (int) i) % 2 == 0 ? -4.0f : 4.0f));
        g.setColour (tint (colour, 0.85f * a));
        g.strokePath (word, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    g.setGradientFill (juce::ColourGradient (tint (0xff5fe9ff, 0.25f * v), 0.0f, 952.0f, juce::Colour (0x005fe9ff), 0.0f, 981.0f, false));
    g.fillRect (0.0f, 952.0f, 1320.0f, 29.0f);
    g.setColour (tint (0xff5fe9ff, v));
    g.fillRect (0.0f, 979.2f, 1320.0f, 1.6f);
}

/** The room. */
void paintRoom (juce::Graphics& g, const WorldScenery& s, float v, float t)
{
    // The room is opaque and full of overlapping shapes, so it is faded as a whole in a layer;
    // fading each shape would let the wall show through the sofa. At nearly full level the layer
    // is skipped, and the stored flag pairs begin with end.
    const bool layered = v < 0.995f;
    if (layered)
        g.beginTransparencyLayer (v);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff241940), 0.0f, 0.0f, juce::Colour (0xff3b2864), 0.0f, 852.0f, false));
    g.fillRect (0.0f, 0.0f, 1320.0f, 852.0f);
    g.setColour (juce::Colour (0x0cffffff));
    for (float sx = 33.0f; sx < 1320.0f; sx += 66.0f)
        g.fillRect (sx, 134.0f, 2.0f, 718.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff1a1230), 0.0f, 852.0f, juce::Colour (0xff0e0a1c), 0.0f, 990.0f, false));
    g.fillRect (0.0f, 852.0f, 1320.0f, 138.0f);
    g.setColour (juce::Colour (0xff4b3577));
    g.fillRect (0.0f, 850.0f, 1320.0f, 4.0f);

    // A high window of dark glass with a breathing light strip above it.
    const float breathe = 0.8f + 0.1f * std::sin (0.35f * t);
    g.setColour (juce::Colour (0xffffe6c8).withMultipliedBrightness (breathe).withAlpha (breathe));
    g.fillRect (0.0f, 0.0f, 1320.0f, 12.0f);
    const juce::Rectangle<float> glass (40.0f, 24.0f, 1240.0f, 104.0f);
    g.setColour (juce::Colour (0xff1c1330));
    g.fillRect (glass);
    g.setColour (juce::Colour (0x22ffffff));
    // Bars every 155 px split the 1240 px glass into eight panes. The limit of 10 px before the
    // right edge leaves out an eighth bar, which would land on the frame.
    for (float bx = glass.getX() + 155.0f; bx < glass.getRight() - 10.0f; bx += 155.0f)
        g.fillRect (bx - 2.0f, glass.getY(), 4.0f, glass.getHeight());
    g.fillRect (glass.getX(), glass.getCentreY() - 1.5f, glass.getWidth(), 3.0f);
    g.setColour (juce::Colour (0xff4b3577));
    g.drawRect (glass, 4.0f);

    // Poster with the gold star, and the framed gold record.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffff4fa3), 196.0f, 410.0f, juce::Colour (0xff6b3cff), 346.0f, 616.0f, false));
    g.fillRect (196.0f, 410.0f, 150.0f, 206.0f);
    g.setColour (juce::Colour (0x33000000));
    g.drawRect (196.0f, 410.0f, 150.0f, 206.0f, 2.0f);
    juce::Path star;
    star.addStar ({ 271.0f, 519.0f }, 5, 21.0f, 48.0f, 0.0f);
    g.setColour (juce::Colour (0xffffd24a));
    g.fillPath (star);
    g.setColour (juce::Colour (0xff3a1450));
    g.strokePath (star, juce::PathStrokeType (2.0f));
    g.fillEllipse (260.0f, 510.0f, 6.0f, 9.0f);
    g.fillEllipse (276.0f, 510.0f, 6.0f, 9.0f);
    g.setColour (juce::Colour (0xffd9a93a));
    g.fillRect (560.0f, 450.0f, 110.0f, 132.0f);
    g.setColour (juce::Colour (0xfff2ecd8));
    g.fillRect (568.0f, 458.0f, 94.0f, 116.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xfffff0a8), 590.0f, 480.0f, juce::Colour (0xffb98220), 640.0f, 550.0f, false));
    g.fillEllipse (580.0f, 481.0f, 70.0f, 70.0f);
    g.setColour (juce::Colour (0xff8a5a10));
    g.drawEllipse (580.0f, 481.0f, 70.0f, 70.0f, 1.6f);
    g.drawEllipse (596.0f, 497.0f, 38.0f, 38.0f, 0.8f);
    g.setColour (juce::Colour (0xff15121f));
    g.fillEllipse (610.0f, 511.0f, 10.0f, 10.0f);

    // Floor: the dark oval, the rug and the sofa's shadow.
    g.setColour (juce::Colour (0xff5b2a7a));
    g.fillEllipse (300.0f, 894.0f, 720.0f, 56.0f);
    g.setColour (juce::Colour (0xff8a4fb0));
    g.fillRoundedRectangle (346.0f, 930.0f, 628.0f, 56.0f, 10.0f);
    g.setColour (juce::Colour (0x33ffffff));
    g.drawRoundedRectangle (356.0f, 938.0f, 608.0f, 40.0f, 7.0f, 1.5f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x66000000), 310.0f, 888.0f, juce::Colour (0x00000000), 560.0f, 888.0f, true));
    g.fillEllipse (70.0f, 870.0f, 480.0f, 36.0f);

    // The sofa and its star pillow.
    static constexpr juce::uint32 sofaTop[3] { 0xff36c8b9, 0xff45e0d0, 0xff36c8b9 };
    static constexpr juce::uint32 sofaBottom[3] { 0xff156159, 0xff1b7d74, 0xff156159 };
    for (size_t part = 0; part < 3; ++part)
    {
        // The gradient spans each part's own height, so back, seat and arms each run from light to
        // dark.
        const auto box = s.sofaParts[part].getBounds();
        g.setGradientFill (juce::ColourGradient (juce::Colour (sofaTop[part]), 0.0f, box.getY(),
                                                 juce::Colour (sofaBottom[part]), 0.0f, box.getBottom(), false));
        g.fillPath (s.sofaParts[part]);
        g.setColour (juce::Colour (0xff0f0a1c));
        g.strokePath (s.sofaParts[part], juce::PathStrokeType (2.5f));
    }
    g.setColour (juce::Colour (0x550f0a1c));
    g.drawLine (310.0f, 722.0f, 310.0f, 806.0f, 2.0f);
    g.drawLine (310.0f, 812.0f, 310.0f, 862.0f, 2.0f);
    g.setColour (juce::Colour (0xffffc94a));
    g.fillPath (s.starPillow);
    g.setColour (juce::Colour (0xff6a3a00));
    g.strokePath (s.starPillow, juce::PathStrokeType (2.0f));

    // The desk with its monitors, keyboard and mouse.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x665fe9ff), 983.0f, 690.0f, juce::Colour (0x005fe9ff), 1203.0f, 690.0f, true));
    g.fillEllipse (763.0f, 560.0f, 440.0f, 260.0f);
    g.setColour (juce::Colour (0xff3b2a20));
    g.fillPath (s.desk);
    g.setColour (juce::Colour (0xff7a5a44));
    g.fillRect (770.0f, 768.0f, 420.0f, 3.0f);
    g.drawRect (1040.0f, 784.0f, 112.0f, 64.0f, 1.5f);
    g.fillRoundedRectangle (1082.0f, 812.0f, 28.0f, 5.0f, 2.0f);
    g.setColour (juce::Colour (0xff121419));
    g.fillPath (s.monitors);
    g.setColour (juce::Colour (0xff2c303c));
    g.strokePath (s.monitors, juce::PathStrokeType (2.0f));
    // These are the screens of the two monitors built in buildWorldScenery, at their x of 800 and
    // 990 plus 7.
    for (const float sx : { 807.0f, 997.0f })
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0f1a33), sx, 647.0f, juce::Colour (0xff1d0f33), sx, 743.0f, false));
        g.fillRect (sx, 647.0f, 162.0f, 96.0f);
    }
    {
        juce::Graphics::ScopedSaveState keep (g);
        // Blocks on the left screen can run past its edge and are cut off here. Lane 1, clip 3
        // starts 150 px in and is 30 px wide, on a screen of 162 px. The enclosing braces end this
        // clip before the right screen is drawn.
        g.reduceClipRegion (807, 647, 162, 96);
        static constexpr juce::uint32 lanes[4] { 0xff5fe9ff, 0xffff6fd8, 0xff7dff8a, 0xffffd24a };
        for (int lane = 0; lane < 4; ++lane)
        {
            g.setColour (juce::Colour (lanes[lane]).withAlpha (0.85f));
            const float ly = 655.0f + 21.0f * (float) lane;
            for (int clip = 0; clip < 4; ++clip)
            {
                // The remainders scatter blocks without random numbers, so the pattern stays the
                // same in each frame and only the white line moves.
                const float cx = 807.0f + 4.0f + (float) ((clip * 43 + lane * 17) % 150);
                g.fillRoundedRectangle (cx, ly, 18.0f + (float) ((lane * 11 + clip * 7) % 20), 14.0f, 3.0f);
            }
        }
        g.setColour (juce::Colours::white);
        // The line covers 38 px per unit of scene time and starts again at the left after 162 px.
        g.fillRect (807.0f + std::fmod (38.0f * t, 162.0f), 647.0f, 1.5f, 96.0f);
    }
    for (int i = 0; i < 14; ++i)
    {
        // The product of two sines makes the 14 bars move unevenly. Heights stay between 14.4 and
        // 72 px, which fits the 96 px screen above the base line at 739.
        const float height = (std::abs (std::sin ((float) i * 1.3f + 1.7f * t) * std::sin ((float) i * 0.7f + 3.1f * t)) * 0.8f + 0.2f) * 72.0f;
        g.setColour (juce::Colour (0xff5fe9ff).interpolatedWith (juce::Colour (0xffff6fd8), (float) i / 13.0f));
        g.fillRect (1001.0f + 11.2f * (float) i, 739.0f - height, 8.0f, height);
    }
    g.setColour (juce::Colour (0xff2a2d38));
    g.fillRoundedRectangle (930.0f, 757.0f, 110.0f, 10.0f, 2.0f);
    g.setColour (juce::Colour (0xff4a4f5e));
    for (int k = 0; k < 12; ++k)
        g.fillRect (934.0f + 8.6f * (float) k, 759.5f, 6.0f, 2.2f);
    for (int k = 0; k < 11; ++k)
        g.fillRect (938.0f + 8.6f * (float) k, 763.0f, 6.0f, 2.2f);
    g.setColour (juce::Colour (0xff2a2d38));
    g.fillEllipse (1055.0f, 758.0f, 13.0f, 9.0f);

    // The plant.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff22804a), 634.0f, 832.0f, juce::Colour (0xff3fbf6a), 634.0f, 740.0f, false));
    g.fillPath (s.plantLeaves);
    g.setColour (juce::Colour (0xff0f2a18));
    g.strokePath (s.plantLeaves, juce::PathStrokeType (1.4f));
    g.setColour (juce::Colour (0xffc8643a));
    g.fillPath (s.plantPot);
    g.setColour (juce::Colour (0xff6a2e14));
    g.strokePath (s.plantPot, juce::PathStrokeType (1.4f));
    if (layered)
        g.endTransparencyLayer();
}

/** Rain: streaks in three strengths, splashes on the ground line and its sheen. */
void paintRain (juce::Graphics& g, const WorldScenery& s, float v, float t)
{
    g.setColour (tint (0xff0a1426, 0.3f * v));
    g.fillRect (0.0f, 0.0f, 1320.0f, 990.0f);
    juce::Path streaks[3];
    for (size_t i = 0; i < s.rainStreaks.size(); ++i)
    {
        const auto& streak = s.rainStreaks[i];
        // Each drop falls at its own speed and wraps after 1070 px. The range of -40 to 1030 lets
        // it appear above the frame and vanish below the ground line.
        const float y = std::fmod (t * 950.0f * streak.speed + streak.y0 * 1070.0f, 1070.0f) - 40.0f;
        // x follows y at 0.22 px per pixel of fall, the same slope the streak itself is drawn
        // with, so a drop moves along its own line. The wrap of 1620, shifted by 150, reaches past
        // both sides of the frame.
        const float x = std::fmod (y * 0.22f + streak.x0 * 1620.0f, 1620.0f) - 150.0f;
        const float top = y - streak.length;
        // A streak that is wholly below the ground line has nothing left to show.
        if (top >= 978.0f)
            continue;
        const float bottom = juce::jmin (y, 978.0f);
        // The lower end is cut at the ground, and its x is moved back along the slope to match.
        // With y = 990 the end sits at 978 and 0.22 * 12 = 2.64 px to the left. Sorting the
        // streaks into three paths needs only three fills, at 50, 65 and 80 % strength.
        streaks[i % 3].addLineSegment ({ x - 0.22f * (y - top), top, x - 0.22f * (y - bottom), bottom }, 1.2f);
    }
    for (int k = 0; k < 3; ++k)
    {
        g.setColour (tint (0xffc4daff, ((float) k * 0.15f + 0.5f) * v));
        g.fillPath (streaks[k]);
    }
    for (int k = 0; k < 34; ++k)
    {
        // The whole part of run numbers the splash and the fraction is its age. A splash lasts 1 /
        // 1.9 = 0.53 units of scene time, and the step of 0.618 per k staggers the 34 of them.
        const float run = 0.618f * (float) k + 1.9f * t;
        const float p = fract (run);
        const float cycle = std::floor (run);
        // The place depends only on the cycle and k, so a splash stays put while it grows and the
        // next one turns up elsewhere, with no state kept.
        const float x = fract (0.6180339f * (73.0f * cycle + 151.0f * (float) k)) * 1320.0f;
        const float width = 4.0f + 24.0f * p;
        g.setColour (juce::Colour (0xffcfe0ff).withAlpha ((1.0f - p) * 0.7f * v));
        g.drawEllipse (x - width / 2.0f, 978.0f - width * 0.14f, width, width * 0.28f, 1.0f);
        // Two droplets fly apart along an arc that is 0 at both ends and 7 px high halfway.
        const float rise = 14.0f * p * (1.0f - p) * 2.0f;
        g.fillRect (x - 4.0f - 9.0f * p, 976.0f - rise, 2.0f, 2.0f);
        g.fillRect (x + 2.0f + 9.0f * p, 976.0f - rise, 2.0f, 2.0f);
    }
    g.setColour (juce::Colour (0xffa9c8ff).withAlpha (0.2f * v));
    g.fillRect (0.0f, 976.0f, 1320.0f, 3.0f);
}

/** The spotlight on the mascot. */
void paintSpotlight (juce::Graphics& g, WorldScenery& s, float v, float t, float spotX)
{
    // A negative spotX means no target, and the light then falls on the middle of the view.
    const float spot = spotX >= 0.0f ? spotX : 660.0f;
    // The lamp end moves only 45 % as far from the centre as the pool, which tilts the beam. With
    // spot at 1000 the upper end is centred on 813.
    const float topX = 660.0f + (spot - 660.0f) * 0.45f;
    const float half = 120.0f + 8.0f * std::sin (1.3f * t);
    auto& beam = s.spotlight;
    // The beam path lives in the scenery and is reused, so the last frame's shape has to be
    // emptied first.
    beam.clear();
    beam.startNewSubPath (topX - 26.0f, -40.0f);
    beam.lineTo (topX + 26.0f, -40.0f);
    beam.lineTo (spot + half, 984.0f);
    beam.lineTo (spot - half, 984.0f);
    beam.closeSubPath();
    juce::Path dark;
    dark.addRectangle (0.0f, 0.0f, 1320.0f, 990.0f);
    dark.addPath (beam);
    // With the even-odd rule the area covered by both rectangle and beam counts twice and stays
    // unfilled. The dark layer thus has a hole in the shape of the beam.
    dark.setUsingNonZeroWinding (false);
    g.setColour (tint (0xff000000, 0.62f * v));
    g.fillPath (dark);
    g.setGradientFill (juce::ColourGradient (tint (0xfffff0c8, 0.36f * v), 0.0f, -40.0f, tint (0xfffff0c8, 0.1f * v), 0.0f, 984.0f, false));
    g.fillPath (beam);
    g.setGradientFill (juce::ColourGradient (tint (0xfffff4d6, 0.55f * v), spot, 980.0f, juce::Colour (0x00fff4d6), spot + 1.1f * half, 980.0f, true));
    g.fillEllipse (spot - 1.1f * half, 962.0f, 2.2f * half, 34.0f);
    for (int i = 0; i < 18; ++i)
    {
        // f is a mote's place along the beam, kept within 0.12 to 0.96. The motes drift down at
        // three speeds and start over at the top.
        const float f = fract ((float) (i % 3 + 1) * t * 0.025f + (float) i * 0.37f) * 0.84f + 0.12f;
        const float centre = topX + (spot - topX) * f;
        // Centre and half width are taken at the mote's own depth, and the swing uses 80 % of that
        // width, so the dust stays inside the slanted, widening beam.
        const float halfThere = 26.0f + (half - 26.0f) * f;
        const float x = centre + std::sin (12.9f * (float) i + 0.45f * t) * 0.8f * halfThere;
        const float y = f * 1024.0f - 40.0f;
        g.setColour (tint (0xffffffff, (std::sin (2.0f * t + (float) i) * 0.5f + 0.5f) * 0.45f * v));
        g.fillRect (x - 1.2f, y - 1.2f, 2.4f, 2.4f);
    }
}

/** The crowd: two rows bobbing, some with a phone up. */
void paintCrowd (juce::Graphics& g, const WorldScenery& s, float v, float t, float now)
{
    const bool layered = v < 0.995f;
    if (layered)
        g.beginTransparencyLayer (v);
    // While fading in, the crowd also rises: it stands 70 px low near level 0 and in place at
    // level 1.
    const float rise = (1.0f - v) * 70.0f;
    const double beat = (double) now * 1.6;
    for (const auto& m : s.crowd)
    {
        const float sc = m.scale;
        const float amp = m.row == 0 ? 5.0f : 8.0f;
        // The absolute sine gives one bounce per unit of beat, that is 1.6 per second of the
        // clock, always upwards. The stored phase delays a figure by up to half a bounce.
        const float bob = (float) std::abs (std::sin ((0.5 * m.phase + beat) * juce::MathConstants<double>::pi)) * amp * sc;
        const float dy = rise - bob;
        const auto body = juce::Colour (m.row == 0 ? 0xff24173fu : 0xff0b0717u);
        const auto rim = juce::Colour (m.row == 0 ? 0x61ff5fd2u : 0x527df9ffu);
        const auto place = juce::AffineTransform::translation (0.0f, dy);
        if (m.kind == 1 || m.kind == 3)
        {
            // Kind 1 raises the arm on the right of the figure, kind 3 the one on the left.
            const float d = m.kind == 1 ? 1.0f : -1.0f;
            const float sway = std::sin (2.3f * t + 6.0f * m.phase) * 5.0f * sc;
            const juce::Point<float> shoulder (m.x + 30.0f * sc * d, m.y + 66.0f * sc + dy);
            const juce::Point<float> hand (m.x + 42.0f * sc * d + sway, m.y - 34.0f * sc + dy);
            juce::Path arm;
            arm.startNewSubPath (shoulder);
            arm.lineTo (hand);
            g.setColour (rim);
            // A stroke 3.6 px wider in the rim colour goes below the arm and leaves a 1.8 px edge
            // on either side.
            g.strokePath (arm, juce::PathStrokeType (13.0f * sc + 3.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            g.setColour (body);
            g.strokePath (arm, juce::PathStrokeType (13.0f * sc, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            const juce::Rectangle<float> phone (hand.x - 7.5f * sc, hand.y - 26.0f * sc, 15.0f * sc, 26.0f * sc);
            // The phone's light cuts out for 0.1 in about every 6.1 units of scene time, at a
            // moment set by the figure's phase; then only the dark case is drawn.
            if (std::fmod (0.7f * t + 3.0f * m.phase, 4.3f) >= 0.07f)
            {
                juce::ColourGradient glow (juce::Colour (0xd9bfe6ff), phone.getCentre(), juce::Colour (0x00bfe6ff),
                                           phone.getCentre().translated (70.0f * sc, 0.0f), true);
                // The extra stop makes the light fall off quickly near the phone and then fade
                // slowly to the edge.
                glow.addColour (0.22, juce::Colour (0x40bfe6ff));
                g.setGradientFill (glow);
                g.fillEllipse (phone.withSizeKeepingCentre (140.0f * sc, 140.0f * sc));
                g.setColour (juce::Colour (0xff1a1c24));
                g.fillRoundedRectangle (phone, 3.0f * sc);
                g.setColour (juce::Colour (0xffbfe6ff));
                g.fillRoundedRectangle (phone.reduced (2.0f * sc), 2.0f * sc);
            }
            else
            {
                g.setColour (juce::Colour (0xff1a1c24));
                g.fillRoundedRectangle (phone, 3.0f * sc);
            }
        }
        g.setColour (rim);
        // The rim is the same silhouette 2.5 px higher, and the body then covers all but its upper
        // edge. Both come after the arm so that they hide its shoulder end.
        g.fillPath (m.shape, juce::AffineTransform::translation (0.0f, dy - 2.5f));
        g.setColour (body);
        g.fillPath (m.shape, place);
    }
    if (layered)
        g.endTransparencyLayer();
}

/** Confetti: the burst from the mascot, then a rain of pieces from the top. */
void paintConfetti (juce::Graphics& g, WorldScenery& s, float v, float t, float c, juce::Point<float> origin)
{
    // The six paths are kept between frames, so they are emptied before this frame's pieces go in.
    for (auto& p : s.confettiPaths)
        p.clear();
    // Positions come straight from the clock, with no step-by-step motion. e is the share of the
    // starting speed left after drag: at c = 1 it is 0.074, and a piece with vx = 1000 has gone (1
    // - 0.074) / 2.6 * 1000 = 356 px sideways.
    const float e = std::exp (-2.6f * c);
    // The steady speed at which pieces end up falling once drag has used up their launch speed.
    constexpr float fall = 146.15385f;
    for (size_t n = 0; n < s.confettiPieces.size(); ++n)
    {
        const auto& piece = s.confettiPieces[n];
        const float i = (float) n;
        float x, y, angle, flutter;
        // The first 120 pieces are the burst and the remaining 40 the later rain.
        if (n < 120)
        {
            // The sideways flutter grows in over the first second, so at c = 0 all pieces sit
            // exactly on the origin.
            x = origin.x + piece.vx * (1.0f - e) / 2.6f + juce::jmin (c, 1.0f) * std::sin (i + 3.0f * c) * 12.0f;
            y = origin.y + fall * c + (piece.vy - fall) * (1.0f - e) / 2.6f;
            // Three floor heights, 978, 975 and 972, keep the fallen pieces from lying in one
            // line. A landed piece gets a fixed angle and width.
            const float floorY = 978.0f - (float) (n % 3) * 3.0f;
            if (y >= floorY)
            {
                y = floorY;
                angle = piece.spin * 0.02f;
                flutter = 0.45f;
            }
            else
            {
                angle = c * piece.spin;
                flutter = std::abs (std::cos (1.3f * c * piece.spin + i));
            }
        }
        else
        {
            // The rain waits until the burst has been under way for 0.8 s.
            if (c <= 0.8f)
                continue;
            const float slide = juce::jmin ((c - 0.8f) / 1.5f, 1.0f);
            // Until slide reaches 1, at c = 2.3, the pieces are held up to 1050 px higher. They
            // come in from above the frame instead of popping up in mid-air.
            y = std::fmod (((float) (n % 5) * 12.0f + 95.0f) * t + i * 97.3f, 1030.0f) - 20.0f - (1.0f - slide) * 1050.0f;
            // Multiples of 0.618 with the whole part dropped spread the pieces evenly across the
            // width without random numbers.
            x = fract (i * 0.618f) * 1320.0f + std::sin (i + 1.1f * t) * 18.0f;
            angle = 0.35f * t * piece.spin + i;
            flutter = std::abs (std::cos (0.5f * t * piece.spin + i));
        }
        // flutter narrows the piece as if it were turning in depth, and the floor of 0.12 keeps it
        // from vanishing edge-on. A piece of size 10 is between 0.72 and 6 px wide. The remainder
        // of n picks the colour.
        addQuad (s.confettiPaths[n % 6], x, y, piece.size, 0.6f * piece.size * juce::jmax (flutter, 0.12f), angle);
    }
    static constexpr juce::uint32 colours[6] { 0xffff4fa3, 0xff5fe9ff, 0xffffd24a, 0xff7dff8a, 0xffb07aff, 0xffff8a3a };
    for (size_t k = 0; k < 6; ++k)
    {
        g.setColour (tint (colours[k], v));
        g.fillPath (s.confettiPaths[k]);
    }
}

/** Likes floating up from the mascot. */
void paintLikes (juce::Graphics& g, const WorldScenery& s, float v, float now, const std::array<LikePopup, 20>& likes)
{
    for (size_t slot = 0; slot < likes.size(); ++slot)
    {
        const auto& like = likes[slot];
        // born is compared with now, so it must be a time on the scene clock, not on t. A like
        // born later than now, or older than 2.4 s, is not drawn.
        const float a = now - like.born;
        if (a < 0.0f || a > 2.4f)
            continue;
        // The like pops in: up to 1.25 times its size in 0.16 s, then back to 1 at 0.3 s.
        const float scale = a < 0.16f ? 1.25f * a / 0.16f : (a < 0.3f ? 1.25f - 0.25f * (a - 0.16f) / 0.14f : 1.0f);
        const float u = a / 2.4f;
        // Full strength for the first 60 % of its life (1.44 s), then an even fade. At a = 1.92 u
        // is 0.8 and half the opacity is left.
        const float alpha = (u < 0.6f ? 1.0f : (1.0f - u) / 0.4f) * v;
        if (alpha <= 0.0f || scale <= 0.0f)
            continue;
        // Even slots drift left and odd ones right at 26 px/s, so likes born at one point
        // separate.
        const float drift = (slot % 2 == 0 ? -26.0f : 26.0f) * a;
        const float x = like.x + std::sin (3.2f * a + (float) slot) * 22.0f + drift;
        // The climb is fast at first and slows towards 190 px: halfway through its life a like is
        // already about 127 px up.
        const float y = like.y - (1.0f - std::pow (1.0f - u, 1.6f)) * 190.0f;
        const float size = 11.0f * scale;
        // Kind 3 is the "+1" badge and 4 the round button with a heart; 0 to 2 are plain hearts in
        // three colours. The clamp sends an out-of-range kind to the nearest end.
        switch (juce::jlimit (0, 4, (int) like.kind))
        {
            case 3:
            {
                const auto badge = juce::Rectangle<float> (48.0f * scale, 28.0f * scale).withCentre ({ x, y });
                g.setColour (tint (0xff000000, 0.3f * alpha));
                g.fillRoundedRectangle (badge.translated (2.5f, 1.5f), 9.0f * scale);
                g.setColour (tint (0xffff3d7f, alpha));
                g.fillRoundedRectangle (badge, 9.0f * scale);
                g.setColour (tint (0xffffffff, alpha));
                g.drawRoundedRectangle (badge, 9.0f * scale, 1.5f);
                g.setFont (bodyFont (17.0f * scale, true));
                drawFitTextPlain (g, "+1", badge, juce::Justification::centred);
                break;
            }
            case 4:
            {
                g.setColour (tint (0xffffffff, 0.25f * alpha));
                g.fillEllipse (juce::Rectangle<float> (44.0f * scale, 44.0f * scale).withCentre ({ x, y }));
                g.setColour (tint (0xffff3d7f, alpha));
                g.fillEllipse (juce::Rectangle<float> (36.0f * scale, 36.0f * scale).withCentre ({ x, y }));
                g.setColour (tint (0xffffffff, alpha));
                fillHeart (g, s.heartShape, x, y + 0.5f, 8.0f * scale);
                break;
            }
            default:
            {
                static constexpr juce::uint32 hearts[3] { 0xffff3d7f, 0xffff2e5b, 0xffff6fd8 };
                g.setColour (tint (0xff000000, 0.3f * alpha));
                fillHeart (g, s.heartShape, x + 2.5f, y + 1.5f, size);
                g.setColour (tint (hearts[juce::jlimit (0, 2, (int) like.kind)], alpha));
                fillHeart (g, s.heartShape, x, y, size);
                g.setColour (tint (0xffffffff, alpha));
                g.strokePath (s.heartShape, juce::PathStrokeType (1.6f), juce::AffineTransform::scale (size).translated (x, y));
                g.setColour (tint (0xffffffff, 0.75f * alpha));
                g.fillEllipse (x - 0.62f * size, y - 0.55f * size, 0.32f * size, 0.24f * size);
                break;
            }
        }
    }
}

/** The feed of notification cards. */
void paintFeed (juce::Graphics& g, const WorldScenery& s, float v, const std::array<FeedRow, 4>& rows, float fade)
{
    static constexpr juce::uint32 avatarTop[4] { 0xffffc23a, 0xffff4fa3, 0xff5fe9ff, 0xffb07aff };
    static constexpr juce::uint32 avatarBottom[4] { 0xffff6a1f, 0xffc2185b, 0xff2b7bff, 0xff5b2ad1 };
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const auto& row = rows[i];
        // A negative age marks a row that is not showing.
        if (row.age < 0.0f)
            continue;
        // A card fades in over 0.2 s. The fourth row is also multiplied by fade, so it can fade
        // out without touching the other three.
        float o = v * juce::jmin (row.age * 5.0f, 1.0f);
        if (i == 3)
            o *= fade;
        if (o <= 0.01f)
            continue;
        const juce::Rectangle<float> card (380.0f, row.y, 560.0f, 80.0f);
        g.setColour (tint (0xff000000, 0.35f * o));
        g.fillRoundedRectangle (card.translated (0.0f, 5.0f), 14.0f);
        g.setColour (juce::Colour (0xff20232d).withAlpha (o));
        g.fillRoundedRectangle (card, 14.0f);
        g.setColour (tint (0xffffffff, 0.14f * o));
        g.drawRoundedRectangle (card.reduced (0.5f), 14.0f, 1.0f);
        // This one index picks both the gradient and the icon; the clamp keeps it inside the
        // four-entry tables.
        const int a = juce::jlimit (0, 3, (int) row.avatar);
        const juce::Rectangle<float> avatar (395.0f, row.y + 15.0f, 50.0f, 50.0f);
        g.setGradientFill (juce::ColourGradient (tint (avatarTop[a], o), avatar.getX(), avatar.getY(),
                                                 tint (avatarBottom[a], o), avatar.getRight(), avatar.getBottom(), false));
        g.fillRoundedRectangle (avatar, 12.0f);
        g.setColour (tint (0xffffffff, o));
        const auto c = avatar.getCentre();
        juce::Path icon;
        if (a == 0)
            icon.addStar (c, 5, 7.5f, 17.0f, 0.0f);
        else if (a == 1)
            icon.addPath (s.heartShape, juce::AffineTransform::scale (14.0f).translated (c.x, c.y + 1.0f));
        else if (a == 2)
        {
            icon.addRoundedRectangle (c.x - 15.0f, c.y - 12.0f, 30.0f, 20.0f, 6.0f);
            icon.addTriangle (c.x - 8.0f, c.y + 6.0f, c.x - 1.0f, c.y + 6.0f, c.x - 10.0f, c.y + 14.0f);
        }
        else
        {
            icon.addEllipse (c.x - 13.0f, c.y - 14.0f, 14.0f, 14.0f);
            // Angles run clockwise from the top, so this segment is the upper half of a disc:
            // shoulders under the round head. The two bars added next cross to form a plus sign.
            icon.addPieSegment (c.x - 20.0f, c.y + 1.0f, 28.0f, 28.0f, -juce::MathConstants<float>::halfPi,
                                juce::MathConstants<float>::halfPi, 0.0f);
            icon.addRectangle (c.x + 8.0f, c.y - 10.0f, 4.0f, 14.0f);
            icon.addRectangle (c.x + 3.0f, c.y - 5.0f, 14.0f, 4.0f);
        }
        g.fillPath (icon);
        g.setColour (tint (0xffffffff, o));
        g.setFont (bodyFont (18.0f, true));
        if (row.name.isNotEmpty())
            drawFitTextPlain (g, row.name, juce::Rectangle<float> (457.0f, row.y + 25.0f, 467.0f, 22.0f), juce::Justification::centredLeft);
        g.setColour (juce::Colour (0xffc3c9d8).withAlpha (o));
        g.setFont (bodyFont (15.5f, false));
        if (row.text.isNotEmpty())
            drawFitTextPlain (g, row.text, juce::Rectangle<float> (457.0f, row.y + 49.0f, 467.0f, 20.0f), juce::Justification::centredLeft);
    }
}
} // namespace

// Painters that move shapes read the scene clock, the levels and the cached scenery; only the
// spotlight and confetti write to the scenery, which is why s is not const.
void QSMainView::paintWorldScene (juce::Graphics& g)
{
    // The scenery is built on the first paint that needs it, and later paints reuse it.
    if (! world.sceneryBuilt)
        buildWorldScenery();
    const auto& w = world;
    auto& s = world.scenery;
    const float now = w.sceneClock;
    const float t = now * 1.6f;
    // Levels are limited to 0..1 here, so the painters can use v directly as an opacity.
    const auto level = [&w] (int c) { return juce::jlimit (0.0f, 1.0f, w.sceneLevel[(size_t) c]); };
    const auto head = overlay.roamingBuddyBox();
    // With no mascot box on show the middle of the view is used, which gives the skylines no shift
    // from the mascot.
    const float headX = head.isEmpty() ? 660.0f : head.getCentreX();

    // Each channel while it shows; later ones cover earlier ones.
    if (const float v = level (sceneSky); v > 0.0f)
        paintSky (g, s, v, t, now);
    if (const float v = level (sceneNeonCity); v > 0.0f)
        paintNeonCity (g, s, v, t, headX);
    if (const float v = level (sceneRoom); v > 0.0f)
        paintRoom (g, s, v, t);
    if (const float v = level (sceneRain); v > 0.0f)
        paintRain (g, s, v, t);
    if (const float v = level (sceneSpotlight); v > 0.0f)
        paintSpotlight (g, s, v, t, w.spotX);
    if (const float v = level (sceneCrowd); v > 0.0f)
        paintCrowd (g, s, v, t, now);
    // Confetti also needs a running clock: a negative confettiClock means that no burst has
    // started.
    if (const float v = level (sceneConfetti); v > 0.0f && w.confettiClock >= 0.0f)
        paintConfetti (g, s, v, t, w.confettiClock, w.confettiOrigin);
    if (const float v = level (sceneLikes); v > 0.0f)
        paintLikes (g, s, v, now, drawState.likePopups);
    if (const float v = level (sceneFeed); v > 0.0f)
        paintFeed (g, s, v, drawState.feedRows, w.feedFade);
}
