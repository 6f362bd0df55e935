/*
 * Holds two painters that cover the whole shell and take their randomness from the shared
 * generator in drawing order. The first lays grained paper, a loose grid of icons and small
 * fillers; its closed shapes go through one inking helper, so they share the same hatching and
 * contour. The second builds a dark sky in layers: soft glows, clouds with a lit rim, broken rings
 * around black cores, and stars. In both, later shapes cover earlier ones, so the order of the
 * loops matters.
 */
#include "ui/pad/shell/ShellPatternKinds.h"

#include <cmath>

// Kind 25, the sheet of inked icons of every LEGENDARY shell, and kind 26, the night sky of every DARK MATTER
// shell. Both bring their own colours and ignore the strength.

namespace shellpattern
{
namespace
{
using Pt = juce::Point<float>;

const juce::Colour ink (0xff111013), red (0xffc8262c), green (0xff2f8f6e), yellow (0xfff2bd3a), blue (0xff2458a6),
    paper (0xfffbf8f0), steel (0xff3a3f4a), ice (0xff7fd3ff);

// Inks one closed shape in three passes: flat fill, slanted hatching on the lower right part, and
// the contour on top to cover the ragged ends of the hatching.
struct Inker
{
    juce::Graphics& g;

    void operator() (const juce::Path& path, juce::Colour fill) const
    {
        g.setColour (fill);
        g.fillPath (path);
        {
            juce::Graphics::ScopedSaveState state (g);
            // The hatch lines cross the whole bounding box, and the clip keeps them inside the
            // shape. It is dropped before the contour, which would otherwise lose the outer half
            // of its stroke.
            g.reduceClipRegion (path);
            const auto box = path.getBounds();
            const auto x0 = box.getX(), y0 = box.getY(), w = box.getWidth(), h = box.getHeight();
            g.setColour (ink.withAlpha ((juce::uint8) 0x47));
            // Lines slant at 45 degrees and s counts along the top edge, so w + h sweeps the whole
            // box. Only those past 55 percent are drawn: a 20 by 20 box gives s = 25, 30 and 35.
            for (auto s = 0.0f; s < w + h; s += 5.0f)
                if (s > 0.55f * (w + h))
                    g.drawLine (x0 + s, y0, x0 + s - h, y0 + h, 1.0f);
        }
        g.setColour (ink);
        g.strokePath (path, roundStroke (2.6f));
    }
};

juce::Path ellipse (float x, float y, float w, float h)
{
    juce::Path p;
    p.addEllipse (x, y, w, h);
    return p;
}

juce::Path rounded (float x, float y, float w, float h, float corner)
{
    juce::Path p;
    p.addRoundedRectangle (x, y, w, h, corner);
    return p;
}

// Icons are built around (x, y) with u as their unit of length, so all shapes scale together;
// stroke widths do not. Numbers 0 to 8 have a case, and anything else draws the cut stone.
void drawIcon (juce::Graphics& g, const Inker& inked, int icon, float x, float y, float u)
{
    switch (icon)
    {
        case 0:
        {
            for (const auto h : { -1.0f, 1.0f })
            {
                // The sign of z mirrors the leaf, so one set of points serves both sides. The
                // bloom comes later and covers the place where the leaves meet.
                const auto z = h * u;
                juce::Path leaf;
                leaf.startNewSubPath (x, y + 0.5f * u);
                leaf.quadraticTo (x + 1.3f * z, y + 0.3f * u, x + 1.1f * z, y + 1.1f * u);
                leaf.quadraticTo (x + 0.5f * z, y + 0.9f * u, x, y + 0.5f * u);
                leaf.closeSubPath();
                inked (leaf, green);
            }
            inked (ellipse (x - 0.8f * u, y - 0.7f * u, 1.6f * u, 1.4f * u), red);
            g.setColour (ink);
            for (int j = 0; j < 3; ++j)
            {
                juce::Path petal;
                // Three arcs of 2.8 radians grow outwards, each starting one radian further round,
                // so their openings do not line up.
                petal.addCentredArc (x, y, u * (0.25f + 0.17f * (float) j), u * (0.2f + 0.15f * (float) j), 0.0f, (float) j + 3.6f,
                                     (float) j + 6.4f, true);
                g.strokePath (petal, juce::PathStrokeType (1.8f));
            }
            break;
        }
        case 1:
        {
            inked (polygon ({ { x - 0.18f * u, y - 0.2f * u }, { x + 0.18f * u, y - 0.2f * u }, { x, y - 1.6f * u } }), paper);
            g.setColour (ink.withAlpha (0.6f));
            g.drawLine (x, y - 0.25f * u, x, y - 1.45f * u, 1.0f);
            // Parts overlap on purpose in this order: the guard covers the foot of the blade, the
            // grip starts under the guard's lower edge, and the knob closes the grip.
            inked (rounded (x - 0.55f * u, y - 0.28f * u, 1.1f * u, 0.2f * u, 0.08f * u), yellow);
            inked (rounded (x - 0.12f * u, y - 0.1f * u, 0.24f * u, 0.7f * u, 0.08f * u), red);
            inked (ellipse (x - 0.17f * u, y + 0.58f * u, 0.34f * u, 0.34f * u), yellow);
            break;
        }
        case 2:
        {
            // Both wings share one path, so the hatching is measured over their common box and
            // falls mainly on the right wing. The body then covers the point where they meet.
            juce::Path wings;
            wings.startNewSubPath (x - 1.3f * u, y - 0.4f * u);
            wings.quadraticTo (x - 0.4f * u, y - 0.6f * u, x, y);
            wings.quadraticTo (x - 0.5f * u, y + 0.1f * u, x - 1.3f * u, y - 0.4f * u);
            wings.startNewSubPath (x + 1.3f * u, y - 0.7f * u);
            wings.quadraticTo (x + 0.5f * u, y - 0.5f * u, x, y);
            wings.quadraticTo (x + 0.6f * u, y - 0.1f * u, x + 1.3f * u, y - 0.7f * u);
            inked (wings, blue);
            inked (ellipse (x - 0.45f * u, y - 0.25f * u, 0.9f * u, 0.55f * u), blue);
            inked (ellipse (x - 0.3f * u, y + 0.02f * u, 0.6f * u, 0.25f * u), red);
            inked (polygon ({ { x + 0.4f * u, y + 0.1f * u }, { x + u, y + 0.5f * u }, { x + 0.7f * u, y + 0.05f * u } }), blue);
            break;
        }
        case 3:
        {
            juce::Path heart;
            heart.startNewSubPath (x, y + 0.9f * u);
            heart.cubicTo (x - 1.4f * u, y, x - 0.9f * u, y - 1.1f * u, x, y - 0.4f * u);
            heart.cubicTo (x + 0.9f * u, y - 1.1f * u, x + 1.4f * u, y, x, y + 0.9f * u);
            heart.closeSubPath();
            inked (heart, red);
            juce::Path banner;
            banner.startNewSubPath (x - 1.2f * u, y - 0.2f * u);
            banner.quadraticTo (x, y + 0.15f * u, x + 1.2f * u, y - 0.2f * u);
            banner.lineTo (x + 1.2f * u, y + 0.2f * u);
            banner.quadraticTo (x, y + 0.55f * u, x - 1.2f * u, y + 0.2f * u);
            banner.closeSubPath();
            inked (banner, yellow);
            break;
        }
        case 4:
        {
            auto anchor = rounded (x - 0.1f * u, y - u, 0.2f * u, 1.8f * u, 0.08f * u);
            anchor.addRoundedRectangle (x - 0.55f * u, y - 0.75f * u, 1.1f * u, 0.16f * u, 0.08f * u);
            juce::Path arc, widened;
            arc.addCentredArc (x, y + 0.2f * u, 0.8f * u, 0.6f * u, 0.0f, 1.9f, 4.4f, true);
            // An arc is only a line, so it is turned into a filled outline first. It can then join
            // the shaft and crossbar, and all three are filled and hatched as one shape.
            roundStroke (0.18f * u).createStrokedPath (widened, arc);
            anchor.addPath (widened);
            inked (anchor, steel);
            g.setColour (ink);
            g.drawEllipse (x - 0.2f * u, y - 1.35f * u, 0.4f * u, 0.4f * u, 2.6f);
            break;
        }
        case 5:
        {
            juce::Path star;
            star.addStar ({ x, y }, 5, 0.42f * u, u, 0.0f);
            inked (star, red);
            g.setColour (ink);
            for (int j = 0; j < 5; ++j)
            {
                // Tips are 1.2566 radians apart, a fifth of a turn. Taking off 1.5708 moves the
                // first from the right to the top, where the star path starts too. Adding 0.6283,
                // a tenth of a turn, gives the notch beside the tip, so one half of each ray is
                // darkened.
                const auto v = 1.2566f * (float) j - 1.5708f;
                g.fillPath (polygon ({ { x, y }, { x + u * std::cos (v), y + u * std::sin (v) },
                                       { x + 0.42f * u * std::cos (v + 0.6283f), y + 0.42f * u * std::sin (v + 0.6283f) } }));
            }
            // The dark halves were painted over the contour, so it is stroked a second time.
            g.strokePath (star, roundStroke (2.6f));
            break;
        }
        case 6:
        {
            auto skull = ellipse (x - 0.7f * u, y - 0.8f * u, 1.4f * u, 1.2f * u);
            skull.addRoundedRectangle (x - 0.4f * u, y + 0.2f * u, 0.8f * u, 0.5f * u, 0.1f * u);
            inked (skull, paper);
            g.setColour (ink);
            g.fillEllipse (x - 0.45f * u, y - 0.35f * u, 0.35f * u, 0.38f * u);
            g.fillEllipse (x + 0.1f * u, y - 0.35f * u, 0.35f * u, 0.38f * u);
            g.fillPath (polygon ({ { x, y + 0.05f * u }, { x - 0.1f * u, y + 0.22f * u }, { x + 0.1f * u, y + 0.22f * u } }));
            for (int j = -1; j <= 1; ++j)
                g.drawLine (x + 0.17f * u * (float) j, y + 0.35f * u, x + 0.17f * u * (float) j, y + 0.68f * u, 1.4f);
            break;
        }
        case 7:
        {
            g.setColour (ink);
            // Twelve rays, 30 degrees apart, go down first. The two level ones begin at 0.95 u,
            // just inside the corners of the eye at u, and the eye's fill covers their starts.
            for (int j = 0; j < 12; ++j)
            {
                const auto a = 0.5236f * (float) j;
                g.drawLine (x + 0.95f * u * std::cos (a), y + 0.6f * u * std::sin (a), x + 1.35f * u * std::cos (a), y + 0.9f * u * std::sin (a), 1.6f);
            }
            juce::Path eye;
            eye.startNewSubPath (x - u, y);
            eye.quadraticTo (x, y - 0.75f * u, x + u, y);
            eye.quadraticTo (x, y + 0.75f * u, x - u, y);
            eye.closeSubPath();
            inked (eye, paper);
            inked (ellipse (x - 0.33f * u, y - 0.33f * u, 0.66f * u, 0.66f * u), blue);
            g.setColour (ink);
            g.fillEllipse (x - 0.13f * u, y - 0.13f * u, 0.26f * u, 0.26f * u);
            break;
        }
        case 8:
            inked (polygon ({ { x + 0.2f * u, y - 1.1f * u }, { x - 0.55f * u, y + 0.1f * u }, { x - 0.02f * u, y + 0.1f * u },
                              { x - 0.3f * u, y + 1.1f * u }, { x + 0.6f * u, y - 0.2f * u }, { x + 0.05f * u, y - 0.2f * u } }),
                   yellow);
            break;
        default:
        {
            inked (polygon ({ { x - 0.8f * u, y - 0.3f * u }, { x - 0.45f * u, y - 0.75f * u }, { x + 0.45f * u, y - 0.75f * u },
                              { x + 0.8f * u, y - 0.3f * u }, { x, y + 0.95f * u } }),
                   ice);
            g.setColour (ink);
            // The first line marks the widest level of the stone, and the other two run from it to
            // the bottom tip as facets.
            g.drawLine (x - 0.8f * u, y - 0.3f * u, x + 0.8f * u, y - 0.3f * u, 1.4f);
            g.drawLine (x - 0.25f * u, y - 0.3f * u, x, y + 0.95f * u, 1.2f);
            g.drawLine (x + 0.25f * u, y - 0.3f * u, x, y + 0.95f * u, 1.2f);
            g.setColour (white.withAlpha (0.8f));
            g.fillEllipse (x - 0.4f * u, y - 0.6f * u, 0.18f * u, 0.12f * u);
            break;
        }
    }
}
} // namespace

void paintInkFlash (ShellPatternContext& c)
{
    auto& g = c.g;
    auto& rng = c.rng;
    // The gradient is radial: lightest at (660, 470) and darkest from the distance of the top left
    // corner outwards.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xfff6f0e0), 660.0f, 470.0f, juce::Colour (0xffd9ccad), 0.0f, 0.0f, true));
    g.fillRect (0.0f, 0.0f, 1320.0f, 990.0f);

    const juce::Colour grain (0xff8a7550);
    for (int i = 0; i < 900; ++i)
    {
        g.setColour (at (grain, 0.05f + 0.07f * rng.nextFloat()));
        // Here y is drawn before x, unlike in the loops below. Swapping the two would move all the
        // specks for the same generator state.
        const auto y = 990.0f * rng.nextFloat();
        const auto x = 1320.0f * rng.nextFloat();
        g.fillRect (x, y, 1.2f, 1.2f);
    }

    const Inker inked { g };
    for (int r = 0; r < 7; ++r)
        for (int col = 0; col < 9; ++col)
        {
            // Columns are 148 apart and rows 128, with odd rows shifted by 60. The jitter is up to
            // 25 sideways and 20 up or down, so centres run from 45 to 1339 and the last column
            // can be cut by the edge.
            const auto x = 148.0f * (float) col + 70.0f + 60.0f * (float) (r % 2) + (rng.nextFloat() - 0.5f) * 50.0f;
            const auto y = 128.0f * (float) r + 120.0f + (rng.nextFloat() - 0.5f) * 40.0f;
            // The unit runs from 26 to 42. Wide icons reach about 1.35 units to each side, so two
            // large neighbours can overlap, and the later one lies on top.
            const auto u = 26.0f + 16.0f * rng.nextFloat();
            // The saved state limits the tilt, at most 0.3 radians either way, to this one icon.
            // Without it the turns would add up across the grid.
            juce::Graphics::ScopedSaveState state (g);
            g.addTransform (juce::AffineTransform::rotation ((rng.nextFloat() - 0.5f) * 0.6f, x, y));
            drawIcon (g, inked, rng.nextInt (10), x, y, u);
        }

    g.setColour (ink.withAlpha (0.75f));
    for (int i = 0; i < 140; ++i)
    {
        const auto x = 1320.0f * rng.nextFloat();
        const auto y = 80.0f + 880.0f * rng.nextFloat();
        // Every fourth filler is a small star, so 140 passes give 35 stars and 105 dots. They are
        // placed without regard to the icons and may land on them.
        if (i % 4 == 0)
        {
            juce::Path star;
            star.addStar ({ x, y }, 4, 1.2f, 5.0f, 0.0f);
            g.fillPath (star);
        }
        else
        {
            g.fillEllipse (x - 1.3f, y - 1.3f, 2.6f, 2.6f);
        }
    }
}

void paintDarkMatterCamo (ShellPatternContext& c)
{
    auto& g = c.g;
    auto& rng = c.rng;
    g.setColour (juce::Colour (0xff07060d));
    g.fillRect (0.0f, 0.0f, 1320.0f, 990.0f);

    for (int k = 0; k < 7; ++k)
    {
        const auto x = 1320.0f * rng.nextFloat();
        const auto y = 990.0f * rng.nextFloat();
        const auto r = 160.0f + 260.0f * rng.nextFloat();
        // The glows alternate, starting with blue: four blue and three violet.
        const juce::Colour colour (k % 2 == 1 ? 0xff5a1fb8 : 0xff1f4fb8);
        // The colour fades to nothing exactly at the radius of the circle filled next, so no rim
        // shows and overlapping glows blend.
        g.setGradientFill (juce::ColourGradient (colour.withAlpha (0.16f), x, y, colour.withAlpha (0.0f), x + r, y, true));
        g.fillEllipse (x - r, y - r, 2.0f * r, 2.0f * r);
    }

    // The clouds come in three complete layers of 22, one per fill colour, so the last colour
    // covers the other two.
    for (const auto fill : { juce::Colour (0xff1a0f33), juce::Colour (0xff261a4c), juce::Colour (0xff0d1e34) })
        for (int k = 0; k < 22; ++k)
        {
            const auto x = 1320.0f * rng.nextFloat();
            const auto y = 990.0f * rng.nextFloat();
            const auto h = 36.0f + 64.0f * rng.nextFloat();
            juce::Path cloud;
            for (int lobe = 0; lobe < 5; ++lobe)
            {
                // Each of the five lobes sits up to 0.7 h from the centre. Heights and vertical
                // distances are scaled by 0.8, which keeps the cloud flatter than it is wide.
                const auto angle = 6.2832f * rng.nextFloat();
                const auto distance = 0.7f * h * rng.nextFloat();
                const auto rho = h * (0.45f + 0.5f * rng.nextFloat());
                cloud.addEllipse (x + std::cos (angle) * distance - rho, y + 0.8f * std::sin (angle) * distance - 0.8f * rho, 2.0f * rho, 1.6f * rho);
            }
            g.setColour (juce::Colour (0xff8a4dff).withAlpha (0.32f));
            // The stroke must come before the fill. The fill then hides the lobes' lines inside
            // the cloud and the inner half of the stroke, leaving a rim about 1.5 wide around the
            // outside.
            g.strokePath (cloud, juce::PathStrokeType (3.0f));
            g.setColour (fill);
            g.fillPath (cloud);
        }

    for (int k = 0; k < 5; ++k)
    {
        const auto x = 1320.0f * rng.nextFloat();
        const auto y = 80.0f + 830.0f * rng.nextFloat();
        const auto big = 30.0f + 60.0f * rng.nextFloat();
        for (int j = 0; j < 3; ++j)
        {
            const auto start = 6.2832f * rng.nextFloat();
            const auto rho = big + 6.0f * (float) j;
            // An arc spans 1.6 to 2.6 radians, so a ring stays open. Radii grow by 6 from arc to
            // arc while the opacity falls: 0.35, 0.27, 0.19.
            const auto end = start + 1.6f + rng.nextFloat();
            juce::Path ring;
            ring.addCentredArc (x, y, rho, 0.62f * rho, 0.2f * start, start, end, true);
            g.setColour (juce::Colour (j == 1 ? 0xff3ce8ff : 0xffb07aff).withAlpha (0.35f - 0.08f * (float) j));
            g.strokePath (ring, juce::PathStrokeType (1.4f));
        }
        g.setColour (black);
        // The core reaches 0.28 of the base radius sideways and 0.2 up and down, well inside the
        // flattened arcs, which come no closer than 0.62.
        g.fillEllipse (x - 0.28f * big, y - 0.2f * big, 0.56f * big, 0.4f * big);
    }

    for (int k = 0; k < 520; ++k)
    {
        const auto x = 1320.0f * rng.nextFloat();
        const auto y = 990.0f * rng.nextFloat();
        // One random number sets colour, size and opacity together, so brighter stars are also
        // larger. At 0.5 a star is white, 1.7 across, with an opacity of 0.55; above 0.6 it turns
        // violet and above 0.85 pale blue.
        const auto m = rng.nextFloat();
        const juce::Colour colour (m > 0.85f ? 0xffbfefff : m > 0.6f ? 0xffd9c2ff : 0xffffffff);
        const auto d = 0.8f + 1.8f * m;
        g.setColour (at (colour, 0.25f + 0.6f * m));
        g.fillEllipse (x - 0.5f * d, y - 0.5f * d, d, d);
        // Only the top 3 percent get a cross of light, about 16 of the 520 stars. They are the
        // largest ones, and all of them pale blue.
        if (m > 0.97f)
        {
            g.setColour (colour.withAlpha (0.6f));
            g.drawLine (x - 7.0f, y, x + 7.0f, y, 0.8f);
            g.drawLine (x, y - 7.0f, x, y + 7.0f, 0.8f);
        }
    }
}
} // namespace shellpattern
