#include "mascot/StarzyHats.h"

#include <array>
#include <cmath>

namespace
{
const char* const hatNames[18] = {
    "NO HAT", "COZY BEANIE", "ROYAL CROWN", "FRESH SNAPBACK", "DAPPER TOP HAT", "MYSTIC WIZARD HAT", "WILD PARTY HAT",
    "LOUD HEADPHONES", "HOLY HALO", "DUSTY COWBOY HAT", "LAZY BUCKET HAT", "SPICY CHEF HAT", "FEARLESS VIKING HELMET",
    "SNEAKY PIRATE HAT", "ARTSY BERET", "GOOFY PROPELLER CAP", "CHEEKY DEVIL HORNS", "NUISANT BONNET" };

const juce::Colour gold (0xffffe27a);

/** One hat's drawing: the anchor (X, Y), scale s, width factor k and time T of the call. */
struct HatPainter
{
    juce::Graphics& g;
    float X, Y, s, k, T;

    /** The white rim light along the outline of the shape just filled. */
    void highlight (const juce::Path& shape) const
    {
        g.setColour (juce::Colour (0x59ffffff));
        g.strokePath (shape, juce::PathStrokeType (juce::jmax (0.045f * s, 0.7f), juce::PathStrokeType::mitered));
    }

    void fill (const juce::Path& p, juce::uint32 argb) const
    {
        g.setColour (juce::Colour (argb));
        g.fillPath (p);
    }

    void fillGradient (const juce::Path& p, juce::uint32 from, juce::Point<float> a, juce::uint32 to, juce::Point<float> b) const
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (from), a, juce::Colour (to), b, false));
        g.fillPath (p);
    }

    void roundRect (float x, float y, float w, float h, float corner, juce::uint32 argb) const
    {
        g.setColour (juce::Colour (argb));
        g.fillRoundedRectangle (x, y, w, h, corner);
    }

    void ellipse (float x, float y, float w, float h, juce::uint32 argb) const
    {
        g.setColour (juce::Colour (argb));
        g.fillEllipse (x, y, w, h);
    }

    void star (float x, float y, float inner, float outer, float angle) const
    {
        juce::Path p;
        p.addStar ({ x, y }, 5, inner, outer, angle);
        g.fillPath (p);
    }

    /** A dome from its two base corners, bulging to a control height above the anchor. */
    juce::Path dome (float halfWidth, float base, float controlY) const
    {
        juce::Path p;
        p.startNewSubPath (X - halfWidth, base);
        p.cubicTo (X - halfWidth, controlY, X + halfWidth, controlY, X + halfWidth, base);
        p.closeSubPath();
        return p;
    }

    void beanie() const
    {
        const float l = 0.6656f * s * k;
        juce::Path shape;
        shape.startNewSubPath (X - l, Y + 0.52f * s);
        shape.cubicTo (X - l, Y - 0.02f * s, X - 0.35f * l, Y - 0.2f * s, X, Y - 0.2f * s);
        shape.cubicTo (X + 0.35f * l, Y - 0.2f * s, X + l, Y - 0.02f * s, X + l, Y + 0.52f * s);
        shape.closeSubPath();
        fill (shape, 0xffe8404f);
        {
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (shape);
            g.setColour (juce::Colour (0xffb32a38));
            for (int i = -2; i <= 2; ++i)
                g.drawLine (X + 0.38f * (float) i * l, Y - 0.2f * s, X + 0.45f * (float) i * l, Y + 0.52f * s, juce::jmax (0.03f * s, 0.5f));
        }
        highlight (shape);
        roundRect (X - 1.08f * l, Y + 0.39f * s, 2.16f * l, 0.16f * s, 0.07f * s, 0xfff2efe6);
        ellipse (X - 0.1f * s, Y - 0.36f * s, 0.2f * s, 0.2f * s, 0xfff2efe6);
    }

    void crown() const
    {
        const float j = 0.6336f * s * k, b = Y + 0.48f * s, f = 0.36f * s;
        juce::Path shape;
        shape.startNewSubPath (X - j, b);
        shape.lineTo (X - 1.12f * j, b - f);
        shape.lineTo (X - 0.45f * j, b - 0.55f * f);
        shape.lineTo (X, b - 1.25f * f);
        shape.lineTo (X + 0.45f * j, b - 0.55f * f);
        shape.lineTo (X + 1.12f * j, b - f);
        shape.lineTo (X + j, b);
        shape.closeSubPath();
        fillGradient (shape, 0xffffe27a, { X, b - f }, 0xffd19a12, { X, b });
        g.setColour (juce::Colour (0xff8a5a00));
        g.strokePath (shape, juce::PathStrokeType (juce::jmax (0.045f * s, 0.7f)));
        ellipse (X - 0.06f * s, b - 0.45f * f, 0.12f * s, 0.12f * s, 0xffe8404f);
        g.setColour (juce::Colours::white.withAlpha (juce::jlimit (0.0f, 1.0f, 0.7f + 0.3f * std::sin (5.0f * T))));
        g.fillEllipse (X - 0.03f * s, b - 1.2f * f, 0.06f * s, 0.06f * s);
    }

    void snapback() const
    {
        const float c = 0.598f * s * k, b = Y + 0.46f * s;
        const auto shape = dome (c, b, Y - 0.2f * s);
        fill (shape, 0xff2f6fe0);
        roundRect (X + 0.55f * c, b - 0.1f * s, c + 0.28f * s, 0.12f * s, 0.05f * s, 0xff1c4aa8);
        ellipse (X - 0.05f * s, Y - 0.1f * s, 0.1f * s, 0.07f * s, 0xffffffff);
        highlight (shape);
    }

    void topHat() const
    {
        const float v = 0.44f * s * k, c = 0.55f * s * k, u = Y + 0.44f * s;
        roundRect (X - c, u - 0.62f * s, 2.0f * c, 0.62f * s, 0.04f * s, 0xff15161b);
        roundRect (X - v - 0.2f * s, u - 0.1f * s, 2.0f * (v + 0.2f * s), 0.13f * s, 0.06f * s, 0xff15161b);
        g.setColour (juce::Colour (0xffe8404f));
        g.fillRect (juce::Rectangle<float> (X - c, u - 0.24f * s, 2.0f * c, 0.1f * s));
        g.setColour (juce::Colours::white.withAlpha (0.2f));
        g.fillRect (juce::Rectangle<float> (X - 0.7f * c, u - 0.57f * s, 0.06f * s, 0.341f * s));
    }

    void wizard() const
    {
        const float w = 0.649f * s * k, b = Y + 0.55f * s, d = 0.06f * s * std::sin (2.0f * T);
        juce::Path cone;
        cone.startNewSubPath (X - w, b);
        cone.quadraticTo (X - 0.5f * w, Y - 0.3f * s, X + 0.18f * s + d, Y - 0.72f * s);
        cone.quadraticTo (X + 0.35f * w, Y - 0.25f * s, X + w, b);
        cone.closeSubPath();
        fill (cone, 0xff5b3bd6);
        highlight (cone);
        roundRect (X - w - 0.1f * s, b - 0.08f * s, 2.0f * (w + 0.1f * s), 0.12f * s, 0.06f * s, 0xff3a2396);
        g.setColour (gold);
        star (X - 0.25f * w, Y + 0.12f * s, 0.03f * s, 0.08f * s, T);
        star (X + 0.04f * s, Y - 0.3f * s, 0.03f * s, 0.08f * s, T);
    }

    void party() const
    {
        const float c = 0.5428f * s * k, b = Y + 0.46f * s;
        juce::Path cone;
        cone.addTriangle (X - c, b, X + c, b, X, Y - 0.5f * s);
        fill (cone, 0xff3fe0b0);
        {
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (cone);
            g.setColour (juce::Colour (0xffff5fa2));
            for (int i = 0; i < 4; ++i)
                g.fillRect (juce::Rectangle<float> (X - c, Y - 0.42f * s + 0.24f * (float) i * s, 2.0f * c, 0.09f * s));
        }
        highlight (cone);
        ellipse (X - 0.09f * s, Y - 0.62f * s, 0.18f * s, 0.18f * s, 0xffffe27a);
    }

    void headphones() const
    {
        const float j = 0.1f * s + 0.5f * s * k;
        juce::Path band;
        band.startNewSubPath (X - j, Y + 0.42f * s);
        band.cubicTo (X - j, Y - 0.3f * s, X + j, Y - 0.3f * s, X + j, Y + 0.42f * s);
        g.setColour (juce::Colour (0xff20242e));
        g.strokePath (band, juce::PathStrokeType (0.1f * s, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        g.setColour (juce::Colour (0xff7df9ff).withAlpha (0.8f));
        g.strokePath (band, juce::PathStrokeType (0.03f * s));
        for (const float side : { -1.0f, 1.0f })
        {
            const float left = X + side * j - 0.1f * s;
            roundRect (left, Y + 0.35f * s, 0.2f * s, 0.3f * s, 0.08f * s, 0xff20242e);
            ellipse (left + 0.06f * s, Y + 0.46f * s, 0.08f * s, 0.08f * s, 0xff7df9ff);
        }
    }

    void halo() const
    {
        const float r = 0.34f * s, h = Y - 0.28f * s + 0.05f * s * std::sin (2.5f * T);
        g.setColour (gold.withAlpha (0.35f));
        g.drawEllipse (X - r, h - 0.3f * r, 2.0f * r, 0.6f * r, 0.14f * s);
        g.setColour (juce::Colour (0xfffff6c0));
        g.drawEllipse (X - 0.92f * r, h - 0.26f * r, 1.84f * r, 0.52f * r, 0.06f * s);
    }

    void cowboy() const
    {
        const float c = 0.552f * s * k, b = Y + 0.46f * s, j = 0.6f * s;
        juce::Path crownShape;
        crownShape.startNewSubPath (X - c, b);
        crownShape.lineTo (X - 1.05f * c, b - 0.8f * j);
        crownShape.quadraticTo (X - 0.9f * c, b - 1.05f * j, X - 0.35f * c, b - 0.97f * j);
        crownShape.quadraticTo (X, b - 0.84f * j, X + 0.35f * c, b - 0.97f * j);
        crownShape.quadraticTo (X + 0.9f * c, b - 1.05f * j, X + 1.05f * c, b - 0.8f * j);
        crownShape.lineTo (X + c, b);
        crownShape.closeSubPath();
        fillGradient (crownShape, 0xffc07a3a, { X, b - j }, 0xff8a4f1e, { X, b });
        highlight (crownShape);
        g.setColour (juce::Colour (0xff4a2a10));
        g.fillRect (juce::Rectangle<float> (X - c, b - 0.15f * s, 2.0f * c, 0.08f * s));
        const float e = c + 0.46f * s;
        juce::Path brim;
        brim.startNewSubPath (X - e, b - 0.18f * s);
        brim.quadraticTo (X, b + 0.14f * s, X + e, b - 0.18f * s);
        brim.quadraticTo (X, b + 0.01f * s, X - e, b - 0.18f * s);
        brim.closeSubPath();
        fill (brim, 0xff9a5a26);
        highlight (brim);
    }

    void bucket() const
    {
        const float d = 0.575f * s * k, b = Y + 0.46f * s;
        const auto crownShape = dome (d, b, Y - 0.3f * s);
        fill (crownShape, 0xff86b060);
        highlight (crownShape);
        juce::Path brim;
        brim.startNewSubPath (X - d, b - 0.04f * s);
        brim.lineTo (X + d, b - 0.04f * s);
        brim.lineTo (X + d + 0.22f * s, b + 0.12f * s);
        brim.lineTo (X - d - 0.22f * s, b + 0.12f * s);
        brim.closeSubPath();
        fill (brim, 0xff628a40);
        g.setColour (juce::Colours::white.withAlpha (0.35f));
        g.drawLine (X - d - 0.12f * s, b + 0.05f * s, X + d + 0.12f * s, b + 0.05f * s, juce::jmax (0.02f * s, 0.5f));
        highlight (brim);
    }

    void chef() const
    {
        const float v = 0.528f * s * k, b = Y + 0.44f * s;
        juce::Path puffs;
        puffs.addEllipse (X - 0.7f * v - 0.2f * s, b - 0.56f * s, 0.4f * s, 0.4f * s);
        puffs.addEllipse (X - 0.26f * s, b - 0.76f * s, 0.52f * s, 0.52f * s);
        puffs.addEllipse (X + 0.7f * v - 0.2f * s, b - 0.56f * s, 0.4f * s, 0.4f * s);
        fill (puffs, 0xfff4f4f0);
        highlight (puffs);
        roundRect (X - v, b - 0.24f * s, 2.0f * v, 0.24f * s, 0.04f * s, 0xfff4f4f0);
        g.setColour (juce::Colour (0xffc9cbd2));
        const float top = b - 0.24f * s + 1.0f, bottom = b - 1.0f;
        if (bottom > top)
            for (int i = 1; i <= 3; ++i)
                g.drawVerticalLine (juce::roundToInt (X - v + 0.5f * (float) i * v), top, bottom);
        g.setColour (juce::Colours::white.withAlpha (0.35f));
        g.drawRoundedRectangle (X - v, b - 0.24f * s, 2.0f * v, 0.24f * s, 0.04f * s, juce::jmax (0.045f * s, 0.7f));
    }

    void viking() const
    {
        const float r = 0.625f * s * k, e = Y + 0.5f * s;
        for (const float side : { -1.0f, 1.0f })
        {
            juce::Path horn;
            horn.startNewSubPath (X + side * 0.8f * r, e - 0.1f * s);
            horn.quadraticTo (X + side * (r + 0.36f * s), e - 0.08f * s, X + side * (r + 0.3f * s), Y - 0.36f * s);
            horn.quadraticTo (X + side * (r + 0.14f * s), e - 0.2f * s, X + side * 0.8f * r, e - 0.3f * s);
            horn.closeSubPath();
            fill (horn, 0xfff0e6c8);
            highlight (horn);
        }
        const auto shape = dome (r, e, Y - 0.3f * s);
        fillGradient (shape, 0xffd7dbe2, { X - 0.4f * r, Y }, 0xff6f7683, { X + r, e });
        highlight (shape);
        g.setColour (juce::Colour (0xffa8702c));
        g.drawLine (X, Y - 0.1f * s, X, e - 0.08f * s, juce::jmax (0.06f * s, 0.8f));
        g.fillRoundedRectangle (X - 1.04f * r, e - 0.11f * s, 2.08f * r, 0.12f * s, 0.04f * s);
        for (int i = -2; i <= 2; ++i)
            ellipse (X + 0.4f * (float) i * r - 0.02f * s, e - 0.07f * s, 0.04f * s, 0.04f * s, 0xffffe2a0);
    }

    void pirate() const
    {
        const float d = 0.575f * s * k, n = 0.32f * s, b = Y + 0.46f * s;
        juce::Path shape;
        shape.startNewSubPath (X - d - n, b - 0.02f * s);
        shape.quadraticTo (X - 0.7f * d, b - 0.12f * s, X - 0.55f * d, Y - 0.14f * s);
        shape.quadraticTo (X, Y - 0.36f * s, X + 0.55f * d, Y - 0.14f * s);
        shape.quadraticTo (X + 0.7f * d, b - 0.12f * s, X + d + n, b - 0.02f * s);
        shape.quadraticTo (X, b + 0.08f * s, X - d - n, b - 0.02f * s);
        shape.closeSubPath();
        fill (shape, 0xff1a1b22);
        g.setColour (juce::Colour (0xffe0b44a));
        g.strokePath (shape, juce::PathStrokeType (juce::jmax (1.3f * juce::jmax (0.045f * s, 0.7f), 0.8f)));

        const float c = b - 0.24f * s, bone = juce::jmax (0.035f * s, 0.6f);
        g.setColour (juce::Colour (0xfff2efe6));
        g.drawLine (X - 0.1f * s, c + 0.14f * s, X + 0.1f * s, c + 0.02f * s, bone);
        g.drawLine (X - 0.1f * s, c + 0.02f * s, X + 0.1f * s, c + 0.14f * s, bone);
        g.fillEllipse (X - 0.07f * s, c - 0.03f * s, 0.14f * s, 0.12f * s);
        ellipse (X - 0.045f * s, c + 0.01f * s, 0.035f * s, 0.035f * s, 0xff1a1b22);
        ellipse (X + 0.01f * s, c + 0.01f * s, 0.035f * s, 0.035f * s, 0xff1a1b22);
    }

    void beret() const
    {
        const float v = 0.28f * s * k + 0.34f * s, j = Y + 0.28f * s;
        juce::Path shape;
        shape.addEllipse (X - v + 0.06f * s, j - 0.34f * s, 2.0f * v, 0.34f * s);
        shape.applyTransform (juce::AffineTransform::rotation (-0.2f, X, j - 0.17f * s));
        fill (shape, 0xffc0304a);
        highlight (shape);
        g.setColour (juce::Colour (0xff8e1c32));
        g.drawLine (X - 0.02f * s, Y - 0.03f * s, X + 0.02f * s, Y - 0.14f * s, juce::jmax (0.05f * s, 0.8f));
    }

    void propeller() const
    {
        const float d = 0.575f * s * k, b = Y + 0.46f * s;
        const auto shape = dome (d, b, Y - 0.3f * s);
        {
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (shape);
            const juce::uint32 stripes[] { 0xffe8404f, 0xffffd04a, 0xff2f6fe0, 0xff3fc070 };
            for (int i = 0; i < 4; ++i)
            {
                g.setColour (juce::Colour (stripes[i]));
                g.fillRect (juce::Rectangle<float> (X - d + 0.5f * (float) i * d, Y - 0.3f * s, 0.5f * d + 0.5f, 0.81f * s));
            }
        }
        highlight (shape);
        g.setColour (juce::Colour (0xff20242e));
        g.drawLine (X, Y - 0.1f * s, X, Y - 0.3f * s, juce::jmax (0.04f * s, 0.6f));
        const float p = (0.2f + 0.8f * std::abs (std::cos (16.0f * T))) * 0.36f * s;
        ellipse (X - p, Y - 0.35f * s, 2.0f * p, 0.08f * s, 0xffffd04a);
        ellipse (X - 0.04f * s, Y - 0.35f * s, 0.08f * s, 0.08f * s, 0xffe8404f);
    }

    void devilHorns() const
    {
        const float v = 0.44f * s * k, b = Y + 0.44f * s;
        for (const float side : { -1.0f, 1.0f })
        {
            juce::Path horn;
            horn.startNewSubPath (X + side * 0.5f * v, b);
            horn.quadraticTo (X + side * 0.8f * v, b - 0.22f * s, X + side * (v + 0.24f * s), Y);
            horn.quadraticTo (X + side * (v + 0.32f * s), b - 0.1f * s, X + side * 1.35f * v, b + 0.06f * s);
            horn.closeSubPath();
            fillGradient (horn, 0xffff5a5a, { X + side * v, b - 0.4f * s }, 0xff8e1020, { X + side * v, b });
            highlight (horn);
            g.setColour (juce::Colours::white.withAlpha (0.45f));
            g.fillEllipse (X + side * (v + 0.08f * s) - 0.02f * s, b - 0.26f * s, 0.04f * s, 0.07f * s);
        }
    }

    void bonnet() const
    {
        const float l = 0.754f * s * k, b = Y + 0.52f * s;
        juce::Path shape;
        shape.startNewSubPath (X - l, b);
        shape.cubicTo (X - 1.12f * l, Y - 0.2f * s, X + 1.12f * l, Y - 0.2f * s, X + l, b);
        shape.quadraticTo (X, b - 0.1f * s, X - l, b);
        shape.closeSubPath();
        fillGradient (shape, 0xff3a3a4a, { X - 0.4f * l, Y - 0.1f * s }, 0xff09090e, { X + l, b });
        {
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (shape);
            const float spots[6][2] { { -0.45f, 0.35f }, { 0.10f, 0.12f }, { 0.55f, 0.45f }, { -0.10f, 0.62f }, { 0.35f, 0.80f }, { -0.60f, 0.75f } };
            for (int i = 0; i < 6; ++i)
            {
                const float f = 0.6f + 0.4f * std::sin (1.7f * (float) i + 3.0f * T);
                g.setColour (juce::Colour ((i & 1) == 0 ? 0xffffffffu : 0xffffe27au));
                star (X + spots[i][0] * l, Y + spots[i][1] * 0.52f * s, 0.0252f * s * f, 0.06f * s * f, 0.0f);
            }
        }
        highlight (shape);

        const float ruffleLine = juce::jmax (0.5f * juce::jmax (0.045f * s, 0.7f), 0.5f), radius = 0.075f * s;
        for (int j = 0; j <= 6; ++j)
        {
            const float x = X - 1.05f * l + 2.1f * l * (float) j / 6.0f;
            const float y = b - 0.06f * s * std::sin (juce::MathConstants<float>::pi * (float) j / 6.0f);
            ellipse (x - radius, y - radius, 2.0f * radius, 2.0f * radius, 0xffd6d8e4);
            g.setColour (juce::Colour (0x33000000));
            g.drawEllipse (x - radius, y - radius, 2.0f * radius, 2.0f * radius, ruffleLine);
        }

        g.setColour (juce::Colour (0xff1c1c26));
        for (const float side : { -1.0f, 1.0f })
        {
            juce::Path tie;
            tie.startNewSubPath (X + side * 0.95f * l, b);
            tie.quadraticTo (X + side * 1.2f * l, b + 0.18f * s, X + side * 1.05f * l + 0.03f * s * std::sin (3.0f * T + side), b + 0.36f * s);
            g.strokePath (tie, juce::PathStrokeType (juce::jmax (0.045f * s, 0.8f), juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }
        const float P = X + l, Q = b + 0.02f * s;
        juce::Path bow;
        bow.addTriangle (P, Q, P - 0.12f * s, Q - 0.08f * s, P - 0.12f * s, Q + 0.08f * s);
        bow.addTriangle (P, Q, P + 0.12f * s, Q - 0.08f * s, P + 0.12f * s, Q + 0.08f * s);
        g.fillPath (bow);
        g.setColour (gold);
        star (P, Q, 0.022f * s, 0.055f * s, 0.0f);
    }
};

struct BoundsCache
{
    std::array<juce::Rectangle<float>, 18> bounds;
    std::array<bool, 18> measured {};
};

BoundsCache& boundsCache()
{
    static BoundsCache cache;
    return cache;
}

juce::Rectangle<float> measureHat (int hat)
{
    juce::Image image (juce::Image::ARGB, 400, 400, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        drawStarzyHat (g, { 200.0f, 260.0f }, 100.0f, hat, 0.0f, 0.42f);
    }
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    int minX = 400, minY = 400, maxX = -1, maxY = -1;
    for (int y = 0; y < 400; ++y)
    {
        const auto* line = pixels.getLinePointer (y);
        for (int x = 0; x < 400; ++x)
            if (reinterpret_cast<const juce::PixelARGB*> (line + x * pixels.pixelStride)->getAlpha() >= 21)
            {
                minX = juce::jmin (minX, x);
                maxX = juce::jmax (maxX, x);
                minY = juce::jmin (minY, y);
                maxY = juce::jmax (maxY, y);
            }
    }
    if (maxX < 0)
        return {};
    return { (float) (minX - 200) / 100.0f, (float) (minY - 260) / 100.0f, (float) (maxX - minX + 1) / 100.0f,
             (float) (maxY - minY + 1) / 100.0f };
}
} // namespace

const char* starzyHatName (int hat) noexcept
{
    return hatNames[juce::jlimit (0, 17, hat)];
}

void drawStarzyHat (juce::Graphics& g, juce::Point<float> anchor, float scale, int hat, float time, float widthFactor)
{
    if (hat < 1 || hat > 17 || ! (scale > 0.0f) || ! std::isfinite (scale) || ! anchor.isFinite())
        return;
    juce::Graphics::ScopedSaveState state (g);
    const HatPainter p { g, anchor.x, anchor.y, scale, widthFactor, time };
    switch (hat)
    {
        case 1: p.beanie(); break;
        case 2: p.crown(); break;
        case 3: p.snapback(); break;
        case 4: p.topHat(); break;
        case 5: p.wizard(); break;
        case 6: p.party(); break;
        case 7: p.headphones(); break;
        case 8: p.halo(); break;
        case 9: p.cowboy(); break;
        case 10: p.bucket(); break;
        case 11: p.chef(); break;
        case 12: p.viking(); break;
        case 13: p.pirate(); break;
        case 14: p.beret(); break;
        case 15: p.propeller(); break;
        case 16: p.devilHorns(); break;
        default: p.bonnet(); break;
    }
}

juce::Rectangle<float> starzyHatBounds (int hat)
{
    hat = juce::jlimit (0, 17, hat);
    auto& cache = boundsCache();
    if (! cache.measured[(size_t) hat])
    {
        cache.measured[(size_t) hat] = true;
        cache.bounds[(size_t) hat] = measureHat (hat);
    }
    return cache.bounds[(size_t) hat];
}

void drawStarzyHatFitted (juce::Graphics& g, juce::Rectangle<float> box, int hat, float time)
{
    const auto b = starzyHatBounds (hat);
    if (b.getWidth() <= 0.0f || b.getHeight() <= 0.0f)
        return;
    const float f = juce::jmin (box.getHeight() / b.getHeight(), box.getWidth() / b.getWidth());
    if (! (f > 0.0f))
        return;
    const juce::Point<float> anchor (box.getCentreX() - b.getCentreX() * f, box.getCentreY() - b.getCentreY() * f);
    drawStarzyHat (g, anchor, f, hat, time, 0.42f);
}
