/*
 * Paints one animated help figure per call. drawGuideFigure lays down a grid and rising specks,
 * picks a painter by figure number and finishes with a passing sheen. The painters share one
 * Figure bundle, and those that show the product also get the HelpOverlay to hand on to the
 * controller and SCREEN mock-ups. Controller positions are in units of a 1320 by 970 drawing and
 * reach the page through FigureFrame, so callouts must use the same box as the mock-up they point
 * at. Motion is computed from the clock alone; only the skin pictures are kept between paints, in
 * the overlay.
 */
#include "ui/overlay/GuideFigures.h"

#include "ui/editor/GuideWave.h"
#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/HintLines.h"
#include "ui/look/ThemeTables.h"
#include "ui/overlay/HelpOverlay.h"
#include "skins/model/SkinNames.h"
#include "ui/pad/PadGeometry.h"

#include <array>
#include <cmath>
#include <functional>
#include <sstream>

// The guide's figures and the two mock-ups they embed (the controller and its SCREEN). Every figure is drawn from
// scratch on each paint out of the clock t and the skin colour; the figure box's clip (set by the page) bounds them.

namespace
{
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;

const juce::Colour dim (0xff3a4152), light (0xffc9cfdb), white (0xffffffff), red (0xffff5f6d), green (0xff3fe0b0);
const juce::Colour panelFill (0xff0b0e16), dark (0xff10131b), knobFace (0xff15171d), stickWell (0xff050608);
constexpr float pi = juce::MathConstants<float>::pi;

// In the controller's own units, not pixels: it has to go through FigureFrame before anything is
// drawn with it. Its centre is x = 404 + 256 = 660, the middle of the 1320 wide drawing.
const Rect screenArea (404.0f, 92.0f, 512.0f, 272.0f);

// Uses floor rather than fmod so that negative input also lands in the 0 to 1 range: frac (-0.25)
// is 0.75. The drifting specks need this, since their sine term can pull the sum below zero.
float frac (float x) { return x - std::floor (x); }

/** What every painter of one figure paint shares. */
struct Figure
{
    // A reference to the caller's graphics context, so a Figure is good only for the paint that
    // built it.
    juce::Graphics& g;
    // B is the whole figure box and X the same box moved in by 24 at the sides and 22 at top and
    // bottom. Content goes in X; B is for what may reach the edge, such as mock-ups and bottom
    // captions.
    Rect B, X;
    float t;
    juce::Colour skin;
    // A slow swing between 0 and 1, computed once from t. The knob figures use it as the knob's
    // position, so wave, label and slider in one figure agree.
    float pulse;
};

// Places text by its centre instead of by a box: the box is 440 by 18 around (cx, cy), so cx = 300
// starts it at x = 80. Rounding to whole pixels keeps text from shimmering when the centre moves.
// The default 36 is JUCE's horizontallyCentred (4) plus verticallyCentred (32).
void drawFigureCaption (juce::Graphics& g, const juce::String& text, float cx, float cy, juce::Colour colour, float size,
                        int justification = 36)
{
    g.setColour (colour);
    g.setFont (bodyFont (size, true));
    drawFitText (g, text, juce::Rectangle<int> ((int) std::round (cx - 220.0f), (int) std::round (cy - 9.0f), 440, 18),
                 juce::Justification (justification));
}

// Samples f at 241 evenly spaced points with x from 0 to 1 and joins them with lines. f must hold
// a callable, since an empty std::function throws when called.
void plotFigureCurve (juce::Graphics& g, Rect box, juce::Colour colour, const std::function<float (float)>& f, float thickness)
{
    juce::Path path;
    for (int i = 0; i <= 240; ++i)
    {
        const float x = (float) i / 240.0f;
        // A value of 1 rises 0.42 of the box height above the middle. The limit of 1.2 stops a
        // wild value at 0.504 of the height, just past the box edge. Subtracting makes positive
        // values go up, because y grows downward.
        const Point p (box.getX() + box.getWidth() * x,
                       box.getCentreY() - box.getHeight() * juce::jlimit (-1.2f, 1.2f, f (x)) * 0.42f);
        if (i == 0)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
    }
    // A line three times as wide goes underneath as a glow. withAlpha replaces the alpha instead
    // of scaling it, so the glow keeps 0x40 even when the caller passes a faded colour. The cast
    // selects the 0 to 255 overload; a plain int would be ambiguous between that and the float
    // one.
    g.setColour (colour.withAlpha ((juce::uint8) 0x40));
    g.strokePath (path, juce::PathStrokeType (3.0f * thickness));
    g.setColour (colour);
    g.strokePath (path, juce::PathStrokeType (thickness));
}

// Draws a labelled box, lit or unlit. The text size follows the box height up to 11: a box 20 high
// asks for 8.4, and one 46 high is held at 11.
void drawFigureChip (juce::Graphics& g, juce::Colour skin, Rect box, const juce::String& text, bool active)
{
    g.setColour (active ? skin.withAlpha ((juce::uint8) 0x4c) : juce::Colour (0xff141824));
    g.fillRoundedRectangle (box, 5.0f);
    g.setColour (active ? skin : dim);
    g.drawRoundedRectangle (box, 5.0f, 1.0f);
    // Translated before the font is chosen, because fontForText picks by the string that will
    // really be shown. The same shown string must then be drawn.
    const auto shown = ::translate (text);
    g.setFont (fontForText (bodyFont (juce::jmin (0.42f * box.getHeight(), 11.0f), true), shown));
    g.setColour (active ? white : light);
    g.drawFittedText (shown, Rect (box.getX() + 3.0f, box.getY(), juce::jmax (0.0f, box.getWidth() - 6.0f), box.getHeight()).toNearestInt(),
                      juce::Justification::centred, 2, 0.6f);
}

// Draws a knob with its value arc, pointer dot and optional caption below. v runs from 0 to 1 and
// is not limited here, so a value outside that range would draw the arc past its track.
void drawFigureKnob (const Figure& fig, Point c, float r, float v, const juce::String& label)
{
    auto& g = fig.g;
    // JUCE measures arc angles clockwise from twelve o'clock. The travel starts at 225 degrees,
    // lower left, and covers 270 degrees, so v = 0.5 gives 360 degrees, straight up, and v = 1
    // ends at the lower right.
    const float a = 5.0f * pi / 4.0f + v * 3.0f * pi / 2.0f;
    juce::Path track, value;
    track.addCentredArc (c.x, c.y, r, r, 0.0f, 5.0f * pi / 4.0f, 11.0f * pi / 4.0f, true);
    value.addCentredArc (c.x, c.y, r, r, 0.0f, 5.0f * pi / 4.0f, a, true);
    g.setColour (dim);
    g.strokePath (track, juce::PathStrokeType (3.0f));
    g.setColour (fig.skin);
    g.strokePath (value, juce::PathStrokeType (3.0f));
    g.setColour (juce::Colour (0xff2a2a2a));
    g.fillEllipse (Rect (1.2f * r, 1.2f * r).withCentre (c));
    g.setColour (fig.skin.brighter (0.4f));
    // With angles taken clockwise from the top, x follows the sine and y the negative cosine. The
    // dot therefore sits on the same angle as the end of the value arc.
    g.fillEllipse (Rect (5.0f, 5.0f).withCentre ({ c.x + 0.42f * r * std::sin (a), c.y - 0.42f * r * std::cos (a) }));
    if (label.isNotEmpty())
        drawFigureCaption (g, label, c.x, c.y + r + 14.0f, light, 10.0f);
}

void drawFigureArrow (juce::Graphics& g, Point from, Point to, juce::Colour colour)
{
    juce::Path arrow;
    // The numbers are the shaft thickness, the head width and the head length, in that order. The
    // tip lands exactly on the second point, so callers stop a few pixels short of the box they
    // aim at.
    arrow.addArrow ({ from, to }, 1.5f, 8.0f, 7.0f);
    g.setColour (colour);
    g.fillPath (arrow);
}

void drawNumberBadge (const Figure& fig, int n, Point c)
{
    const Rect box (c.x - 10.0f, c.y - 10.0f, 20.0f, 20.0f);
    fig.g.setColour (fig.skin);
    fig.g.fillEllipse (box);
    fig.g.setColour (white);
    fig.g.setFont (bodyFont (11.0f, true));
    fig.g.drawText (juce::String (n), box, juce::Justification::centred, false);
}

Rect figureColumnRect (Rect box, float w, int i)
{
    // Column i of width w, with 10 left free on each side, which puts neighbouring panels 20
    // apart. The limits keep a box that is too narrow at zero width instead of a negative one.
    return { box.getX() + 10.0f + (float) i * w, box.getY(), juce::jmax (0.0f, w - 20.0f), juce::jmax (0.0f, box.getHeight()) };
}

/** A stick cap of radius r at p with its shading. */
void drawCap (juce::Graphics& g, Point p, float r, Point lightAt, Point shadeAt, juce::Colour outline, float outlineWidth)
{
    // A radial fill: it starts at p + lightAt and has fully reached the dark colour at the
    // distance of p + shadeAt. Moving the start up and left of the centre is what makes the cap
    // look domed. A transparent outline colour leaves the rim undrawn.
    g.setGradientFill ({ juce::Colour (0xff6a6f7c), p + lightAt, juce::Colour (0xff1c1e24), p + shadeAt, true });
    g.fillEllipse (Rect (2.0f * r, 2.0f * r).withCentre (p));
    g.setColour (outline);
    g.drawEllipse (Rect (2.0f * r, 2.0f * r).withCentre (p), outlineWidth);
}

//==============================================================================
// Figure 0: quick start on the controller, four numbered steps.

void quickStart (HelpOverlay& o, const Figure& fig)
{
    auto& g = fig.g;
    const float t = fig.t;
    const auto C = fig.B.reduced (20.0f, 14.0f);
    // Each step lasts two units of t, so t = 5 gives floor (2.5) % 4 = 2, the left stick. This
    // relies on t not being negative, because % would then give a negative array index. The other
    // figures that cycle through tables rely on the same thing.
    const int step = (int) std::floor (0.5f * t) % 4;
    // Goes from 0 up to 1 and back once per unit of t, so a stick is pushed twice during its step
    // and starts and ends each step centred.
    const float s = std::sin (pi * frac (t));
    Point left, right;
    if (step == 1)
        right = { 0.0f, s };
    else if (step == 2)
        left = { 0.7f * s, 0.7f * s };
    // Control numbers as figureHighlightRects knows them, in step order: the eight knobs, the
    // right stick, the left stick, the screen.
    static constexpr int controls[] = { 15, 17, 16, 14 };
    drawControllerMockup (o, g, C, controls[step], t, left, right, true);

    // Built from the same box C that went to the mock-up. With any other box the badges would
    // drift off the controls they number.
    const FigureFrame F (C);
    // The offsets mix two kinds of length: the part times F.scale clears the control at whatever
    // size it is drawn, and the fixed 14 makes room for the badge, which stays 20 pixels wide.
    const std::array<Point, 4> markers {
        F.mapPoint (knobCentre (0)) + Point (0.0f, -46.0f * F.scale - 14.0f),
        F.mapPoint (850.0f, 525.0f) + Point (60.0f * F.scale + 14.0f, -60.0f * F.scale),
        F.mapPoint (470.0f, 525.0f) + Point (-60.0f * F.scale - 14.0f, -60.0f * F.scale),
        F.mapPoint (screenArea.getX() + 18.0f, screenArea.getBottom() - 16.0f),
    };
    for (int i = 0; i < 4; ++i)
    {
        auto m = markers[(size_t) i];
        if (i == step)
        {
            // abs makes the badge bounce upward only, by up to 3 pixels. The halo and ring below
            // are centred on the moved point, so they bounce along.
            m.y -= 3.0f * std::abs (std::sin (5.0f * t));
            g.setColour (fig.skin.withAlpha (0.35f));
            g.fillEllipse (Rect (30.0f, 30.0f).withCentre (m));
            // The ring grows from 24 to 56 pixels across while its alpha falls from 0.6 to 0, then
            // starts again. It is invisible at the moment it jumps back.
            const float w = frac (1.4f * t), d = 24.0f + 32.0f * w;
            g.setColour (fig.skin.withAlpha (0.6f * (1.0f - w)));
            g.drawEllipse (Rect (d, d).withCentre (m), 2.0f);
        }
        drawNumberBadge (fig, i + 1, m);
    }

    static const char* const steps[] = { "TURN A KNOB", "PUSH THE RIGHT STICK", "PUSH THE LEFT STICK", "SAVE IT (S)" };
    g.setFont (bodyFont (11.0f, true));
    for (int i = 0; i < 4; ++i)
    {
        g.setColour (i == step ? fig.skin.brighter (0.4f) : dim.brighter (0.5f));
        // The step list takes the strip between the figure's left edge and the controller. On a
        // narrow page it keeps at least 60 pixels, even if it then runs over the mock-up.
        drawFitText (g, juce::String (i + 1) + "  " + ::translate (steps[i]),
                     Rect (fig.B.getX() + 18.0f, fig.B.getY() + 16.0f + 26.0f * (float) i, juce::jmax (60.0f, F.originX - fig.B.getX() - 10.0f), 22.0f),
                     juce::Justification::centredLeft);
    }
}

//==============================================================================
// Figure 1: the signal chain.

void signalChain (const Figure& fig)
{
    auto& g = fig.g;
    const auto X = fig.X;
    static const char* const names[] = { "IN", "RATE", "BITS", "CRUNCH", "TONE", "MEMORY", "SPU VERB", "DISC READ", "MIX", "OUT" };
    // Ten chips with nine gaps of 14 take the full width, hence 126: for an X 826 wide each chip
    // is 70 and they start 84 apart.
    const float w = (X.getWidth() - 126.0f) / 10.0f, y0 = X.getCentreY() - 17.0f;
    const auto chip = [&] (int i) { return Rect (X.getX() + (float) i * (w + 14.0f), y0, w, 46.0f); };
    for (int i = 0; i < 9; ++i)
        drawFigureArrow (g, { chip (i).getRight() + 1.0f, y0 + 23.0f }, { chip (i + 1).getX() - 1.0f, y0 + 23.0f }, dim);
    // Counts 0 to 11 while there are only ten chips. At 10 and 11 nothing is lit, which gives a
    // pause of one unit of t before the signal starts again; t = 3 gives 6, SPU VERB.
    const int active = (int) std::floor (std::fmod (2.0f * fig.t, 12.0f));
    for (int i = 0; i < 10; ++i)
        drawFigureChip (g, fig.skin, chip (i), names[i], i == active);
    if (active < 10)
    {
        g.setColour (white);
        g.fillEllipse (Rect (8.0f, 8.0f).withCentre ({ chip (active).getCentreX(), chip (active).getBottom() + 10.0f }));
    }

    // The two side paths hang off the ends of the chain: music joins above the first chip, lined
    // up with its left edge, and the recorder taps off below the last, lined up with its right
    // edge.
    const Rect music (chip (0).getX(), X.getY(), 1.6f * w, 30.0f);
    drawFigureChip (g, fig.skin, music, "MUSIC (THRU FX)", false);
    drawFigureArrow (g, { chip (0).getCentreX(), music.getBottom() + 2.0f }, { chip (0).getCentreX(), y0 - 2.0f }, dim);
    const Rect recorder (chip (9).getRight() - 1.4f * w, X.getBottom() - 30.0f, 1.4f * w, 30.0f);
    drawFigureChip (g, fig.skin, recorder, "RECORDER", false);
    drawFigureArrow (g, { chip (9).getCentreX(), y0 + 48.0f }, { chip (9).getCentreX(), recorder.getY() - 2.0f }, dim);

    // The bracket covers chips 1 to 6, RATE to SPU VERB. These are positions in names, so a
    // reordered chain needs new indices here.
    const float x1 = chip (1).getX(), x6 = chip (6).getRight(), by = y0 - 10.0f;
    g.setColour (fig.skin.withAlpha (0.55f));
    g.drawLine (x1, by, x6, by, 1.2f);
    g.drawLine (x1, by, x1, by + 6.0f, 1.2f);
    g.drawLine (x6, by, x6, by + 6.0f, 1.2f);
    g.setColour (fig.skin.brighter (0.3f));
    g.setFont (bodyFont (11.0f, true));
    drawFitText (g, "THE STICKS PUSH THESE", Rect (x1, y0 - 34.0f, x6 - x1, 20.0f), juce::Justification::centred);
}

//==============================================================================
// Figures 2 to 9: what each knob does to a wave.

void cleanAndEffect (const Figure& fig, Rect box, GuideWaveKind clean, GuideWaveKind effect, GuideWaveParams q)
{
    // The dim untouched wave goes first and the effect on top. Both get the same parameters, so
    // the two curves stay in phase and their difference is the effect alone.
    plotFigureCurve (fig.g, box, dim, guideWave (clean, q), 1.6f);
    plotFigureCurve (fig.g, box, fig.skin, guideWave (effect, q), 2.0f);
}

// Shows the held wave above and a bar spectrum below, both driven by pulse so that steps, label
// and fold point move together.
void rateFigure (const Figure& fig)
{
    auto& g = fig.g;
    const auto X = fig.X;
    const float pulse = fig.pulse;
    const auto curves = X.withHeight (X.getHeight() / 2.0f);
    GuideWaveParams q;
    q.phase = fig.t;
    // Between 6 and 46 steps, while the label runs from 4k to 48k. In the middle, at pulse 0.5,
    // there are 26 steps and the label reads 26k.
    q.steps = (int) std::floor (40.0f * pulse + 6.0f);
    cleanAndEffect (fig, curves, GuideWaveKind::rateClean, GuideWaveKind::rateHeld, q);
    drawFigureCaption (g, "RATE " + juce::String (juce::roundToInt (44.0f * pulse + 4.0f)) + "k", X.getCentreX(), curves.getBottom() + 4.0f, fig.skin, 11.0f);

    const auto bars = X.withTrimmedTop (X.getHeight() * 0.66f);
    for (int i = 0; i < 40; ++i)
    {
        const float f = (float) i / 40.0f;
        // Bars to the right of pulse count as folded: red and jittering between 0.2 and 0.8 of the
        // strip. The rest slope down smoothly. At pulse 0.5 bars 0 to 20 are plain and 21 to 39
        // red, so the red part shrinks as the rate rises.
        const bool folded = f > pulse;
        const float fraction = folded ? std::abs (std::sin (1.7f * (float) i + 3.0f * fig.t)) * 0.6f + 0.2f : 0.6f * (1.0f - f);
        g.setColour (folded ? red : fig.skin);
        g.fillRect (Rect (bars.getX() + bars.getWidth() * f, bars.getBottom() - bars.getHeight() * fraction,
                          bars.getWidth() / 40.0f - 2.0f, bars.getHeight() * fraction));
    }
    drawFigureCaption (g, "the highs fold back as a metallic shimmer", bars.getCentreX(), bars.getY() - 4.0f, red, 10.0f);
}

void bitsFigure (const Figure& fig)
{
    auto& g = fig.g;
    const auto X = fig.X;
    // b swings between 4 and 8 bits and L is the number of levels on each side of zero. At pulse
    // 0.5, b is 6 and L is 32, so the caption says 6.0-BIT with 64 steps. Between whole bits L is
    // fractional and is rounded down only for drawing and text.
    const float b = 4.0f * fig.pulse + 4.0f, L = std::pow (2.0f, b - 1.0f);
    GuideWaveParams q;
    q.levels = L;
    cleanAndEffect (fig, X, GuideWaveKind::bitsClean, GuideWaveKind::bitsStepped, q);

    // Seeded from the clock in twentieths, so the specks change 20 times per unit of t however
    // often the figure is painted. Two paints within the same twentieth show the same specks.
    juce::Random random ((juce::int64) std::floor (20.0f * fig.t));
    g.setColour (white.withAlpha (0.25f));
    for (int i = 0; i < 60; ++i)
    {
        const float r1 = random.nextFloat(), r2 = random.nextFloat();
        g.fillRect (Rect (X.getX() + r2 * X.getWidth(), X.getCentreY() + 20.0f * (r1 - 0.5f), 1.5f, 1.5f));
    }
    g.setColour (fig.skin.withAlpha (0.12f));
    const int n = (int) std::floor (L);
    for (int j = -n; j <= n; ++j)
    {
        // Uses the same 0.42 of the height as plotFigureCurve, so the line for level j / L lies
        // where the curve draws the value j / L. The two factors have to change together.
        const float y = std::round (X.getCentreY() - X.getHeight() * ((float) j / L) * 0.42f);
        g.fillRect (Rect (X.getX(), y, X.getWidth(), 1.0f));
    }
    drawFigureCaption (g, juce::String (b, 1) + "-BIT  =  " + juce::String ((int) std::floor (2.0f * L)) + " STEPS",
                       X.getCentreX(), X.getY() + 4.0f, fig.skin, 11.0f);
}

void crunchFigure (const Figure& fig)
{
    auto& g = fig.g;
    const auto X = fig.X;
    const float v = fig.pulse;
    GuideWaveParams q;
    q.drive = v;
    // The wave gives up 24 pixels at the top for the caption and 34 at the bottom for the drive
    // bar and its two labels.
    cleanAndEffect (fig, X.withTrimmedTop (24.0f).withTrimmedBottom (34.0f), GuideWaveKind::crunchClean, GuideWaveKind::crunchDriven, q);

    const Rect bar (X.getX() + 80.0f, X.getBottom() - 14.0f, X.getWidth() - 160.0f, 6.0f);
    g.setColour (dim);
    g.fillRoundedRectangle (bar, 3.0f);
    g.setColour (fig.skin);
    g.fillRoundedRectangle (bar.withWidth (v * bar.getWidth()), 3.0f);
    g.setColour (white);
    g.fillEllipse (Rect (12.0f, 12.0f).withCentre ({ bar.getX() + v * bar.getWidth(), bar.getCentreY() }));
    // Lights the label for the half of the bar the handle is in. Exactly 0.5 counts as the right
    // half, CONSOLE GRIT.
    const bool warm = v < 0.5f;
    drawFigureCaption (g, "WARM DRIVE", bar.getX() + 0.25f * bar.getWidth(), bar.getY() - 12.0f, warm ? fig.skin.brighter (0.3f) : light, 10.0f);
    drawFigureCaption (g, "CONSOLE GRIT", bar.getX() + 0.75f * bar.getWidth(), bar.getY() - 12.0f, warm ? light : fig.skin.brighter (0.3f), 10.0f);
    drawFigureCaption (g, "CRUNCH " + juce::String (juce::roundToInt (100.0f * v)) + "%", X.getCentreX(), X.getY() + 6.0f, white, 11.0f);
}

// Draws a low-pass response whose cutoff c sweeps from 0.2 to 0.9 of the width. Curve, marker line
// and caption all come from c.
void toneFigure (const Figure& fig)
{
    auto& g = fig.g;
    const auto X = fig.X;
    const float c = 0.2f + 0.7f * fig.pulse;
    juce::Path curve;
    for (int i = 0; i <= 200; ++i)
    {
        const float f = (float) i / 200.0f;
        const float d = 22.0f * (f - c);
        // A narrow bump of 0.25 centred on the cutoff, plus a straight fall of 3.2 per unit of
        // width to its right. Left of the cutoff and away from the bump v is about 0 and the curve
        // runs level.
        const float v = 0.25f * std::exp (-d * d) - (f > c ? 3.2f * (f - c) : 0.0f);
        // v = 0 sits 35 percent down the box and the bump's peak of 0.25 lifts that to 25 percent.
        // Half a width past the cutoff v is about -1.6, which puts the curve at 99 percent, so the
        // limit below soon takes over.
        float y = X.getY() + X.getHeight() * (0.35f - 0.4f * v);
        if (i > 0)
            y = juce::jmin (y, X.getBottom());
        const Point p (X.getX() + X.getWidth() * f, y);
        if (i == 0)
            curve.startNewSubPath (p);
        else
            curve.lineTo (p);
    }
    // Closed on a copy: stroking the closed shape would also draw the box's sides and bottom, so
    // curve itself has to stay open for the line.
    auto area = curve;
    area.lineTo (X.getBottomRight());
    area.lineTo (X.getBottomLeft());
    area.closeSubPath();
    g.setGradientFill ({ fig.skin.withAlpha (0.35f), 0.0f, X.getY(), fig.skin.withAlpha (0.0f), 0.0f, X.getBottom(), false });
    g.fillPath (area);
    g.setColour (fig.skin);
    g.strokePath (curve, juce::PathStrokeType (2.0f));
    const float x = X.getX() + X.getWidth() * c;
    g.setColour (white.withAlpha (0.6f));
    g.drawLine (x, X.getY(), x, X.getBottom(), 1.0f);
    // Turns the position into a label between 4.8k at c = 0.2 and 18.1k at 0.9; c = 0.5 reads
    // 10.5k.
    drawFigureCaption (g, "CUTOFF " + juce::String (19.0f * c + 1.0f, 1) + "k", x, X.getY() + 6.0f, white, 11.0f);
    drawFigureCaption (g, "LOW", X.getX() + 20.0f, X.getBottom() - 6.0f, dim, 10.0f);
    drawFigureCaption (g, "HIGH", X.getRight() - 20.0f, X.getBottom() - 6.0f, dim, 10.0f);
}

// Draws one loud bar followed by a decaying tail, uncovered from left to right as the sweep
// advances and then started again.
void verbFigure (const Figure& fig)
{
    auto& g = fig.g;
    const auto X = fig.X;
    const float sweep = frac (0.7f * fig.t) + 0.02f, w = X.getWidth() / 80.0f;
    // The loop stops at the sweep position, so bars to its right are simply not drawn yet. The
    // added 0.02 lets the first bars pass straight away.
    for (int i = 0; i < 80 && (float) i / 80.0f <= sweep; ++i)
    {
        const float f = (float) i / 80.0f;
        float level = 0.0f;
        juce::Colour colour = white;
        if (i == 2)
            level = 1.0f;
        else if (i >= 5)
        {
            // Rounds the decaying level to eighths, so the tail falls in visible steps. For bar 5
            // the product before rounding is about 7.06, which gives 7/8. Late in the tail it
            // rounds to 0 and the bar is skipped.
            level = std::round (8.0f * std::exp (-5.0f * (f - 0.05f)) * (0.5f + 0.5f * std::abs (std::sin (2.1f * (float) i)))) / 8.0f;
            colour = fig.skin.withAlpha (0.4f + 0.6f * (1.0f - f));
        }
        if (level <= 0.0f)
            continue;
        g.setColour (colour);
        // Stacks blocks 4 high with a gap of 1 from the bottom up to 0.8 of the height times the
        // level, so the dry hit at level 1 is the tallest.
        for (float top = X.getBottom() - 4.0f; top > X.getBottom() - 0.8f * X.getHeight() * level; top -= 5.0f)
            g.fillRect (Rect (X.getX() + (float) i * w, top, w - 1.5f, 4.0f));
    }
    drawFigureCaption (g, "DRY HIT", X.getX() + 2.5f * w, X.getY() + 20.0f, white, 10.0f);
    drawFigureCaption (g, "a soft room with a little chip grain", X.getCentreX() + 40.0f, X.getY() + 20.0f, fig.skin, 10.0f);
}

void memoryFigure (const Figure& fig)
{
    auto& g = fig.g;
    const auto X = fig.X;
    GuideWaveParams q;
    q.time = fig.t;
    plotFigureCurve (g, X, fig.skin, guideWave (GuideWaveKind::memory, q), 2.0f);
    // Clear in the middle and nearly black at the corners. It covers B, not X, so that the margin
    // darkens too, and it goes over the wave but under the captions, which stay readable.
    g.setGradientFill ({ juce::Colour (0x0005070c), X.getCentre(), juce::Colour (0xff05070c).withAlpha (0.85f), X.getTopLeft(), true });
    g.fillRect (fig.B);
    drawFigureCaption (g, "wobble", X.getX() + 70.0f, X.getY() + 10.0f, light, 11.0f);
    drawFigureCaption (g, "haze", X.getCentreX(), X.getY() + 10.0f, light, 11.0f);
    drawFigureCaption (g, "fade", X.getRight() - 70.0f, X.getY() + 10.0f, light, 11.0f);
    drawFigureCaption (g, "you remember it more than you hear it", X.getCentreX(), X.getBottom() - 6.0f, fig.skin.withAlpha (0.7f), 10.0f);
}

void discReadFigure (const Figure& fig)
{
    auto& g = fig.g;
    const auto X = fig.X;
    const float w = X.getWidth() / 16.0f;
    // The frame moves on four cells per unit of t and needs four units for all sixteen.
    const int playing = (int) std::floor (4.0f * fig.t) % 16;
    for (int i = 0; i < 16; ++i)
    {
        const Rect cell (X.getX() + (float) i * w, X.getY() + 30.0f, w - 3.0f, X.getHeight() - 60.0f);
        // Picks cells 3, 8 and 13 by the first test and 5 and 12 by the second: an uneven but
        // fixed pattern, the same on each paint.
        const bool muffled = i % 5 == 3 || i % 7 == 5;
        g.setColour (muffled ? red.withAlpha ((juce::uint8) 0x33) : dark);
        g.fillRect (cell);
        const float m = muffled ? 0.35f : 1.0f;
        juce::Path wave;
        for (int j = 0; j <= 20; ++j)
        {
            const float f = (float) j / 20.0f;
            // Adding i carries the sine across cells: the end of one cell and the start of the
            // next use the same angle. Only the height changes, to 0.35 of normal in a muffled
            // cell.
            const Point p (cell.getX() + cell.getWidth() * f, cell.getCentreY() - cell.getHeight() * 0.35f * m * std::sin (3.1f * (f + (float) i)));
            if (j == 0)
                wave.startNewSubPath (p);
            else
                wave.lineTo (p);
        }
        g.setColour (fig.skin);
        g.strokePath (wave, juce::PathStrokeType (1.5f));
        if (i == playing)
        {
            g.setColour (white);
            g.drawRect (cell, 1.5f);
        }
    }
    // 3.5 cell widths is the middle of cell 3, the first muffled one; the caption has to move if
    // the pattern changes.
    drawFigureCaption (g, "MUFFLED", X.getX() + 3.5f * w, X.getBottom() - 16.0f, red, 10.0f);
    drawFigureCaption (g, "each 16th note can go muffled - it follows your tempo", X.getCentreX(), X.getBottom() - 2.0f, light, 10.0f);
}

void mixFigure (const Figure& fig)
{
    auto& g = fig.g;
    const auto X = fig.X;
    // m stops at 0.8, so neither curve vanishes: the dry one fades from 1 to 0.2 while the wet one
    // rises from 0.2 to 1. Slider and percentage use pulse itself and cover the full range.
    const float pulse = fig.pulse, m = 0.8f * pulse;
    const auto curves = X.withHeight (0.7f * X.getHeight());
    plotFigureCurve (g, curves, light.withAlpha (1.0f - m), guideWave (GuideWaveKind::mixDry, {}), 1.6f);
    plotFigureCurve (g, curves, fig.skin.withAlpha (juce::jmin (1.0f, m + 0.2f)), guideWave (GuideWaveKind::mixWet, {}), 2.0f);
    const Rect slider (X.getX() + 60.0f, X.getBottom() - 30.0f, X.getWidth() - 120.0f, 6.0f);
    g.setColour (dim);
    g.fillRoundedRectangle (slider, 3.0f);
    g.setColour (fig.skin);
    g.fillRoundedRectangle (slider.withWidth (pulse * slider.getWidth()), 3.0f);
    g.setColour (white);
    g.fillEllipse (Rect (14.0f, 14.0f).withCentre ({ slider.getX() + pulse * slider.getWidth(), slider.getCentreY() }));
    drawFigureCaption (g, "DRY", slider.getX() - 30.0f, slider.getCentreY(), light, 11.0f);
    drawFigureCaption (g, "WET", slider.getRight() + 30.0f, slider.getCentreY(), fig.skin, 11.0f);
    drawFigureCaption (g, juce::String (juce::roundToInt (100.0f * pulse)) + "%", slider.getX() + slider.getWidth() * pulse, slider.getY() - 16.0f, white, 11.0f);
}

//==============================================================================
// Figure 10: the era cards.

void erasFigure (const Figure& fig)
{
    auto& g = fig.g;
    const auto X = fig.X;
    const float t = fig.t;
    static const char* const names[] = { "8-BIT POCKET", "32-BIT DISC", "128-BIT DISC", "CART 64" };
    static const char* const lines[] = { "8k / 6-bit / dark", "22k / 12-bit / verb", "32k / 14-bit / haze", "16k / 10-bit / crunch" };
    // Four colours per card. names, lines and palettes are all read with the same i and have to
    // stay in the same order.
    static const juce::uint32 palettes[4][4] = {
        { 0xff0f380f, 0xff306230, 0xff8bac0f, 0xff9bbc0f },
        { 0xffc0c0c0, 0xff7a7a7a, 0xff3d7bff, 0xffff5f6d },
        { 0xff0b1a3a, 0xff1e3fbf, 0xff3d7bff, 0xff9fc1ff },
        { 0xffe4312b, 0xff0a9d58, 0xff0f5fcd, 0xfff4c61b },
    };
    const int active = (int) std::floor (0.5f * t) % 4;
    const float w = (X.getWidth() - 36.0f) / 4.0f;
    for (int i = 0; i < 4; ++i)
    {
        const bool on = i == active;
        // Each card floats 3 pixels up and down, 1.1 radians behind its left neighbour, and the
        // active one stands 4 pixels higher. Everything on the card is placed from the moved
        // rectangle, so it all floats along.
        auto card = Rect (X.getX() + (float) i * (w + 12.0f), X.getY() + 20.0f, w, X.getHeight() - 40.0f)
                        .translated (0.0f, 3.0f * std::sin (2.2f * t + 1.1f * (float) i) - (on ? 4.0f : 0.0f));
        if (on)
        {
            g.setColour (fig.skin.withAlpha (0.12f + 0.1f * std::sin (5.0f * t)));
            g.fillRoundedRectangle (card.expanded (6.0f), 12.0f);
            // Left set for the fill after the branches; the glow around the card has already been
            // drawn with the colour before it.
            g.setColour (fig.skin.withAlpha (0.2f));
        }
        else
        {
            g.setColour (dark);
        }
        g.fillRoundedRectangle (card, 8.0f);
        g.setColour (on ? fig.skin : dim);
        g.drawRoundedRectangle (card, 8.0f, on ? 2.0f : 1.0f);

        const float sw = (card.getWidth() - 24.0f) / 4.0f;
        for (int p = 0; p < 4; ++p)
        {
            // The swatches of the active card hop one after the other, each 0.9 radians behind the
            // last. jmax drops the lower half of the sine, so they rest between hops instead of
            // sinking.
            const float hop = on ? 4.0f * juce::jmax (0.0f, std::sin (6.0f * t - 0.9f * (float) p)) : 0.0f;
            g.setColour (juce::Colour (palettes[i][p]));
            g.fillRect (Rect (card.getX() + 12.0f + sw * (float) p, card.getY() + 16.0f - hop, sw - 3.0f, 40.0f));
        }
        if (on)
        {
            // Sparks take their place from a seed that changes 30 times per unit of t. They spread
            // over 1.2 times the card's width and 1.1 times its height, so some fall just outside
            // it. The texts are drawn afterwards and stay on top.
            juce::Random random ((juce::int64) std::floor (30.0f * t));
            for (int k = 0; k < 40; ++k)
            {
                g.setColour (juce::Colour (palettes[i][random.nextInt (4)]));
                const float r = random.nextFloat(), r2 = random.nextFloat();
                g.fillRect (Rect (card.getCentreX() + 1.2f * card.getWidth() * (r - 0.5f), card.getCentreY() + 1.1f * card.getHeight() * (r2 - 0.5f), 4.0f, 4.0f));
            }
        }
        const float ny = card.getY() + 0.58f * card.getHeight();
        drawFigureCaption (g, names[i], card.getCentreX(), ny, on ? white : light, 11.0f);
        drawFigureCaption (g, lines[i], card.getCentreX(), ny + 24.0f, dim.brighter (0.6f), 9.5f);
    }
}

//==============================================================================
// Figure 16: the left stick's four corners.

void leftStickFigure (const Figure& fig)
{
    auto& g = fig.g;
    const auto X = fig.X;
    const float t = fig.t;
    const Point S (X.getX() + 200.0f, X.getCentreY() + 8.0f);
    g.setColour (stickWell);
    g.fillEllipse (Rect (124.0f, 124.0f).withCentre (S));

    const float p = std::fmod (0.45f * t, 4.0f);
    // One corner takes a whole number of p, and p wraps at 4, so d stays a valid index into names
    // for a t that is not negative.
    const int d = (int) std::floor (p);
    const float f = frac (p);
    // The push eases out to 1 over the first 65 percent of a corner's turn, drops back in a
    // straight line over the next 12 percent and rests at 0 after that. At f = 0.71 it is 1 - 0.06
    // / 0.12 = 0.5.
    const float push = f < 0.65f ? std::sin (f / 0.65f * pi / 2.0f) : juce::jmax (0.0f, 1.0f - (f - 0.65f) / 0.12f);
    static const char* const names[] = { "CRUSH", "VERB", "WOBBLE", "FILTER" };
    // The four diagonals, starting at 45 degrees and going anticlockwise; y is negated because it
    // grows downward. CRUSH is upper right, VERB upper left, WOBBLE lower left and FILTER lower
    // right.
    const auto unit = [] (int k)
    {
        const float a = (0.5f * (float) k + 0.25f) * pi;
        return Point (std::cos (a), -std::sin (a));
    };
    for (int k = 0; k < 4; ++k)
    {
        const auto u = unit (k);
        const bool on = k == d && push > 0.05f;
        g.setColour (on ? fig.skin : dim);
        g.drawLine ({ S + u * 64.0f, S + u * 74.0f }, 2.0f);
        // Shifting the chip by half its size, 46 by 12, away from the centre puts its nearest
        // corner on the point 76 out along the diagonal, just past the tick that ends at 74.
        const auto chip = Rect (92.0f, 24.0f).withCentre (S + u * 76.0f + Point (u.x > 0.0f ? 46.0f : -46.0f, u.y > 0.0f ? 12.0f : -12.0f));
        g.setColour (on ? fig.skin.withAlpha (0.3f) : knobFace);
        g.fillRoundedRectangle (chip, 5.0f);
        g.setColour (on ? fig.skin : dim);
        g.drawRoundedRectangle (chip, 5.0f, 1.0f);
        g.setColour (on ? white : light);
        g.setFont (bodyFont (11.0f, true));
        drawFitText (g, names[k], chip.reduced (4.0f, 1.0f), juce::Justification::centred);
    }
    // The cap moves up to 31 from the centre. With its radius of 36 it then reaches 5 pixels over
    // the edge of the well, whose radius is 62.
    drawCap (g, S + unit (d) * (31.0f * push), 36.0f, { -10.0f, -12.0f }, { 12.0f, 16.0f }, fig.skin, 1.5f);

    const Rect sw (S.x - 150.0f, X.getBottom() - 22.0f, 124.0f, 22.0f);
    g.setColour (juce::Colour (0xff0b0c10));
    g.fillRoundedRectangle (sw, 11.0f);
    // The switch is a still picture with the SPRING half lit; it does not follow the user's
    // setting.
    const auto leftHalf = sw.withWidth (sw.getWidth() / 2.0f);
    g.setColour (fig.skin.withAlpha (0.7f));
    g.fillRoundedRectangle (leftHalf.reduced (1.0f), 10.0f);
    g.setFont (bodyFont (9.0f, true));
    g.setColour (white);
    drawFitText (g, "SPRING", leftHalf.reduced (3.0f, 1.0f), juce::Justification::centred);
    g.setColour (light);
    drawFitText (g, "STUCK", leftHalf.translated (leftHalf.getWidth(), 0.0f).reduced (3.0f, 1.0f), juce::Justification::centred);

    const Rect G (X.getX() + 470.0f, X.getY() + 36.0f, X.getWidth() - 480.0f, X.getHeight() - 60.0f);
    // Uses the same 0.05 threshold as the chips, so title and lit chip change together. The
    // explicit juce::String gives both branches of the conditional one type.
    drawFigureCaption (g, push > 0.05f ? juce::String (names[d]) + " " + juce::String (juce::roundToInt (100.0f * push)) + "%" : juce::String ("PERFORM"),
                       G.getCentreX(), X.getY() + 10.0f, white, 12.0f);
    GuideWaveParams q;
    q.corner = d;
    q.amount = push;
    q.phase = t;
    cleanAndEffect (fig, G, GuideWaveKind::stickClean, GuideWaveKind::stickCorner, q);
    drawFigureCaption (g, "let go on SPRING = back to the middle", G.getCentreX(), X.getBottom() - 6.0f, fig.skin.withAlpha (0.8f), 10.0f);
}

//==============================================================================
// Figure 31: MIX, a stick's own MIX and FX ON / OFF.

void mixPanelsFigure (const Figure& fig)
{
    auto& g = fig.g;
    const auto X = fig.X;
    const float t = fig.t, third = X.getWidth() / 3.0f;
    for (int i = 0; i < 3; ++i)
    {
        g.setColour (panelFill);
        g.fillRoundedRectangle (figureColumnRect (X, third, i), 8.0f);
    }

    {
        const auto panel = figureColumnRect (X, third, 0);
        // One value drives the knob, the percentage and the strength of both curves. At m = 0.5
        // both are at alpha 0.6; at the ends one is full and the other still faintly visible at
        // 0.2.
        const float m = 0.5f + 0.5f * std::sin (1.6f * t);
        const Point K (panel.getCentreX(), panel.getY() + 78.0f);
        drawFigureKnob (fig, K, 34.0f, m, {});
        g.setColour (juce::Colour (0xff3d7bff));
        g.fillEllipse (Rect (9.0f, 9.0f).withCentre ({ K.x - 50.0f, K.y - 52.0f }));
        drawFigureCaption (g, "MIX  " + juce::String (juce::roundToInt (100.0f * m)) + "%", K.x, K.y + 50.0f, white, 12.0f);
        // The 92 taken off the height is the 66 already used above plus 26 at the bottom, which
        // keeps the curves clear of the caption.
        const Rect curves (panel.getX() + 16.0f, K.y + 66.0f, panel.getWidth() - 32.0f, panel.getBottom() - K.y - 92.0f);
        GuideWaveParams q;
        q.phase = 3.0f * t;
        plotFigureCurve (g, curves, light.withAlpha (1.0f - 0.8f * m), guideWave (GuideWaveKind::movingClean, q), 1.6f);
        plotFigureCurve (g, curves, fig.skin.withAlpha (0.8f * m + 0.2f), guideWave (GuideWaveKind::movingWet, q), 2.0f);
        drawFigureCaption (g, "clean  <  >  the 8 knobs", panel.getCentreX(), panel.getBottom() - 12.0f, light, 10.0f);
    }
    {
        const auto panel = figureColumnRect (X, third, 1);
        const Point S (panel.getCentreX() + 20.0f, panel.getCentreY() + 20.0f);
        g.setColour (stickWell);
        g.fillEllipse (Rect (88.0f, 88.0f).withCentre (S));
        // The cap circles at a fixed 12 from the centre while the small knob moves at a different
        // speed, so the two read as independent controls.
        drawCap (g, S + Point (std::cos (1.2f * t), std::sin (1.2f * t)) * 12.0f, 26.0f, { -8.0f, -10.0f }, { 10.0f, 14.0f },
                 juce::Colours::transparentBlack, 0.0f);
        const Point M (S.x - 70.0f, S.y - 62.0f);
        const float v = 0.5f + 0.5f * std::sin (0.6f * t + 1.0f);
        drawFigureKnob (fig, M, 16.0f, v, {});
        drawFigureCaption (g, "MIX", M.x, M.y - 28.0f, white, 10.0f);
        drawFigureCaption (g, juce::String (juce::roundToInt (100.0f * v)) + "%", M.x, M.y + 28.0f, fig.skin.brighter (0.3f), 10.0f);
        drawFigureCaption (g, "each stick has its own MIX", panel.getCentreX(), panel.getBottom() - 12.0f, light, 10.0f);
    }
    {
        const auto panel = figureColumnRect (X, third, 2);
        // One on and off round takes 2.5 units of t, with the effects on for the first 55 percent.
        // Lamp, text and wave all depend on this one flag.
        const bool off = frac (0.4f * t) >= 0.55f;
        const auto pill = Rect (120.0f, 32.0f).withCentre ({ panel.getCentreX(), panel.getY() + 60.0f });
        g.setColour (juce::Colour (0xff0b0c10));
        g.fillRoundedRectangle (pill, 16.0f);
        const auto lamp = off ? red : green;
        g.setColour (lamp);
        g.drawRoundedRectangle (pill, 16.0f, 1.5f);
        g.fillEllipse (pill.getX() + 12.0f, pill.getCentreY() - 5.0f, 10.0f, 10.0f);
        g.setColour (white);
        g.setFont (bodyFont (11.0f, true));
        drawFitText (g, off ? "FX OFF" : "FX ON", pill.withTrimmedLeft (22.0f), juce::Justification::centred);
        // Starts 20 below the pill and, with 54 taken off, ends 34 above the panel's bottom, over
        // the caption line.
        const Rect curve (panel.getX() + 16.0f, pill.getBottom() + 20.0f, panel.getWidth() - 32.0f, panel.getBottom() - pill.getBottom() - 54.0f);
        GuideWaveParams q;
        q.phase = 3.0f * t;
        if (off)
            plotFigureCurve (g, curve, light, guideWave (GuideWaveKind::movingClean, q), 1.6f);
        else
            plotFigureCurve (g, curve, fig.skin, guideWave (GuideWaveKind::movingStepped, q), 2.0f);
        drawFigureCaption (g, "all on / off (Q, or click the left stick)", panel.getCentreX(), panel.getBottom() - 12.0f, light, 10.0f);
    }
}

//==============================================================================
// Figure 32: the right stick's six moods.

struct Mood
{
    // rate and tone are in hertz, bits is a bit count and the other three run from 0 to 1.
    // figureMoodDepth and figureMoodReadout convert them for display and number the rows in this
    // field order.
    float rate, bits, crunch, tone, verb, memory;
};

// Each row belongs to the name at the same index in moodNames and to the direction at the same
// index in moodsFigure.
const Mood moods[6] = {
    { 30000.0f, 14.0f, 0.05f, 7000.0f, 0.85f, 0.75f },
    { 22050.0f, 12.0f, 0.35f, 11000.0f, 0.5f, 0.2f },
    { 16000.0f, 10.0f, 0.45f, 6500.0f, 0.35f, 0.15f },
    { 9000.0f, 5.0f, 0.6f, 5000.0f, 0.6f, 0.8f },
    { 8000.0f, 6.0f, 0.2f, 4500.0f, 0.05f, 0.1f },
    { 32000.0f, 13.0f, 0.2f, 8500.0f, 0.25f, 0.8f },
};

const char* const moodNames[] = { "DREAM", "DISC", "CART", "CORRUPT", "8-BIT", "TAPE" };

// Pushes the stick towards the chosen mood and shows the six settings it sets as bars. subItem is
// limited to 0 to 5, so a selection left over from a longer list still finds a mood.
void moodsFigure (const Figure& fig, int subItem)
{
    auto& g = fig.g;
    const auto X = fig.X;
    const float t = fig.t;
    const int sel = juce::jlimit (0, 5, subItem);
    // Swings between 0.1 and 1, so the stick is at no point fully at rest and the bars do not
    // empty.
    const float amount = 0.55f + 0.45f * std::sin (1.1f * t);
    const Point S (X.getX() + 190.0f, X.getCentreY() + 4.0f);
    g.setColour (stickWell);
    g.fillEllipse (Rect (116.0f, 116.0f).withCentre (S));
    const auto unit = [] (int k)
    {
        // The first mood points straight up and each next one is 60 degrees further clockwise,
        // which puts index 3, CORRUPT, straight down.
        const float a = juce::degreesToRadians (90.0f - 60.0f * (float) k);
        return Point (std::cos (a), -std::sin (a));
    };
    for (int k = 0; k < 6; ++k)
    {
        const auto u = unit (k);
        const bool on = k == sel;
        g.setColour (on ? fig.skin : dim);
        g.drawLine ({ S + u * 60.0f, S + u * 70.0f }, 2.0f);
        // The chip's half width and half height, weighted by the direction, are added to a base of
        // 80 so that flat chips at the sides clear the ring too. Straight up gives 91; at 30
        // degrees above the horizontal it is about 123.6.
        const auto chip = Rect (88.0f, 22.0f).withCentre (S + u * (44.0f * std::abs (u.x) + 11.0f * std::abs (u.y) + 80.0f));
        g.setColour (on ? fig.skin.withAlpha (0.22f + 0.18f * (0.5f + 0.5f * std::sin (4.0f * t))) : knobFace);
        g.fillRoundedRectangle (chip, 5.0f);
        g.setColour (on ? fig.skin : dim);
        g.drawRoundedRectangle (chip, 5.0f, 1.0f);
        g.setColour (on ? white : light);
        g.setFont (bodyFont (11.0f, true));
        drawFitText (g, moodNames[k], chip.reduced (4.0f, 1.0f), juce::Justification::centred);
    }
    // The small unequal sines add a tremble of up to 1.8 pixels on each axis, as if a hand held
    // the stick.
    drawCap (g, S + unit (sel) * (34.8f * amount) + Point (std::sin (7.0f * t), std::cos (5.3f * t)) * 1.8f, 34.0f,
             { -10.0f, -12.0f }, { 12.0f, 16.0f }, fig.skin, 1.5f);

    const Rect Q (X.getX() + 440.0f, X.getY() + 30.0f, X.getWidth() - 450.0f, X.getHeight() - 40.0f);
    drawFigureCaption (g, ::translate (moodNames[sel]) + "  " + juce::String (juce::roundToInt (100.0f * amount)) + "%", Q.getCentreX(), X.getY() + 8.0f, white, 12.0f);
    static const char* const labels[] = { "RATE", "BITS", "CRUNCH", "TONE", "SPU VERB", "MEMORY" };
    const float rowH = Q.getHeight() / 6.0f;
    for (int r = 0; r < 6; ++r)
    {
        const auto row = Rect (Q.getX(), Q.getY() + rowH * (float) r, Q.getWidth(), rowH).reduced (0.0f, 5.0f);
        g.setFont (bodyFont (11.0f, true));
        g.setColour (light);
        drawFitText (g, labels[r], row.withWidth (100.0f), juce::Justification::centredLeft);
        // Leaves 110 for the label on the left and 80 for the reading on the right; 190 is their
        // sum, so the last call changes only the height.
        const auto track = row.withTrimmedLeft (110.0f).withTrimmedRight (80.0f)
                               .withSizeKeepingCentre (juce::jmax (0.0f, row.getWidth() - 190.0f), 8.0f);
        g.setColour (dim);
        g.fillRoundedRectangle (track, 4.0f);
        const float depth = figureMoodDepth (sel, r);
        g.setColour (fig.skin);
        // The bar is the mood's depth scaled by the current push, with a flicker of 4 percent. The
        // lower limit keeps a sliver visible for a setting near zero, and the upper one keeps the
        // flicker inside the track.
        g.fillRoundedRectangle (track.withWidth (track.getWidth() * juce::jlimit (0.02f, 1.0f, amount * depth * (1.0f + 0.04f * std::sin (1.3f * (float) r + 9.0f * t)))), 4.0f);
        g.setColour (white);
        // Shows the mood at full push; unlike the bar it does not move with amount.
        drawFitText (g, figureMoodReadout (sel, r), row.withTrimmedLeft (juce::jmax (0.0f, row.getWidth() - 72.0f)), juce::Justification::centredRight);
    }
}

//==============================================================================
// The SCREEN mock-up's text.

void drawMockupText (juce::Graphics& g, float s, const juce::String& text, Rect box, juce::Colour colour, float size, int justification, bool bold)
{
    auto font = bodyFont (size, bold);
    // Replaces the height bodyFont came with, so the text follows the size of the picture: size 10
    // at a scale of 0.5 becomes 6. Without this the mock-up's labels would outgrow it when it is
    // drawn small. The lower limit avoids a zero height.
    font.setHeight (size * juce::jlimit (0.1f, 10000.0f, s) * 1.2f);
    const auto shown = ::translate (text);
    g.setFont (fontForText (font, shown));
    g.setColour (colour);
    g.drawFittedText (shown, box.toNearestInt(), juce::Justification (justification), 1, 0.7f);
}
//==============================================================================
// Figures of the controls, the screen and the looks.

Rect screenPictureIn (Rect B, float height)
{
    // Keeps the SCREEN's 536 to 296 proportions. drawScreenMockup takes its scale from the width
    // alone, so a box of another shape would crop or stretch its contents' layout.
    return Rect (height * 536.0f / 296.0f, height).withCentre (B.getCentre());
}

void drawKeyCap (juce::Graphics& g, juce::Colour skin, Rect box, const juce::String& letter)
{
    g.setColour (juce::Colour (0xff1c2130));
    g.fillRoundedRectangle (box, 6.0f);
    g.setColour (skin);
    g.drawRoundedRectangle (box, 6.0f, 1.2f);
    g.setColour (white);
    g.setFont (bodyFont (15.0f, true));
    drawFitText (g, letter, box, juce::Justification::centred);
}

void drawBoldText (juce::Graphics& g, const juce::String& text, Rect box, float size, juce::Colour colour,
                   juce::Justification j = juce::Justification::centred)
{
    g.setColour (colour);
    g.setFont (bodyFont (size, true));
    drawFitText (g, text, box, j);
}

/** The arrow pointer with its tip at p, through the given offsets. */
void drawPointer (juce::Graphics& g, Point p, std::initializer_list<Point> offsets)
{
    juce::Path arrow;
    arrow.startNewSubPath (p);
    for (auto o : offsets)
        arrow.lineTo (p + o);
    arrow.closeSubPath();
    g.setColour (white);
    g.fillPath (arrow);
    // The dark outline comes last so that the white arrow stays visible over light areas.
    g.setColour (juce::Colours::black);
    g.strokePath (arrow, juce::PathStrokeType (1.0f));
}

void saveCardsFigure (HelpOverlay& o, const Figure& fig)
{
    auto& g = fig.g;
    const auto B = fig.B, X = fig.X;
    const auto screen = screenPictureIn (B, B.getHeight() - 20.0f);
    // Tab 0 with demo 1 brings up the save slot picker over the SCREEN page.
    drawScreenMockup (o, g, screen, 0, fig.t, 1);

    // The side panels use what is left beside the centred screen, with 16 on either side. On a
    // narrow page the width stops at 0.
    const Rect left (B.getX() + 16.0f, X.getY() + 30.0f, juce::jmax (0.0f, screen.getX() - B.getX() - 32.0f), 100.0f);
    g.setColour (panelFill);
    g.fillRoundedRectangle (left, 8.0f);
    drawKeyCap (g, fig.skin, Rect (44.0f, 44.0f).withCentre ({ left.getCentreX(), left.getY() + 36.0f }), "S");
    drawFigureCaption (g, "or the card icon", left.getCentreX(), left.getBottom() - 14.0f, light, 10.0f);

    const Rect right (screen.getRight() + 16.0f, X.getY() + 30.0f, juce::jmax (0.0f, B.getRight() - screen.getRight() - 32.0f), 100.0f);
    g.setColour (panelFill);
    g.fillRoundedRectangle (right, 8.0f);
    const int lit = (int) std::floor (1.5f * fig.t) % 2;
    for (int k = 0; k < 2; ++k)
    {
        const Rect row (right.getX() + 12.0f, right.getY() + 14.0f + 30.0f * (float) k, juce::jmax (0.0f, right.getWidth() - 24.0f), 24.0f);
        g.setColour (k == lit ? fig.skin.withAlpha (0.35f) : juce::Colour (0xff1c2130));
        g.fillRoundedRectangle (row, 6.0f);
        drawBoldText (g, k == 0 ? "SLOT DOWN" : "SLOT UP", row, 11.0f, white);
    }
    drawFigureCaption (g, "load a card (put them on a button in BINDS)", right.getCentreX(), right.getBottom() - 14.0f, light, 10.0f);
}

void visualizersFigure (const Figure& fig)
{
    auto& g = fig.g;
    const auto X = fig.X;
    const float t = fig.t;
    // The three pictures take 34, 34 and 27 percent of the width with small gaps between them.
    const Rect A = X.withWidth (0.34f * X.getWidth());
    const Rect V = X.withTrimmedLeft (0.36f * X.getWidth()).withWidth (0.34f * X.getWidth());
    const Rect W = X.withTrimmedLeft (0.73f * X.getWidth());

    g.setColour (fig.skin);
    const float p = A.getWidth() / 24.0f;
    for (int i = 0; i < 24; ++i)
    {
        // Bars reach 0.2 to 0.9 of the height at the left. The slope over i / 30 lowers the
        // highest possible value to about 0.36 at bar 23.
        const float h = std::abs (std::sin (0.7f * (float) i + 3.0f * t)) * 0.7f * (1.0f - (float) i / 30.0f) + 0.2f;
        for (float top = A.getBottom() - 4.0f; top > A.getBottom() - A.getHeight() * h; top -= 5.0f)
            g.fillRect (A.getX() + (float) i * p, top, p - 2.0f, 4.0f);
    }

    for (int c = 0; c < 40; ++c)
        for (int r = 0; r < 24; ++r)
        {
            // The sine is damped by row before 0.5 is added, so the pattern is strongest at the
            // bottom and settles to an even middle tone towards the top. Because t is subtracted,
            // the waves travel to the right.
            const float v = 0.5f + 0.5f * std::sin (0.4f * (float) c - 2.0f * t + 0.3f * (float) r) * std::exp (-0.08f * (float) r);
            g.setColour (juce::Colour (0xff2a0a5e).interpolatedWith (fig.skin, v).withAlpha (0.4f + 0.6f * v));
            // Row 0 is the bottom one, hence r + 1 to find the top edge of a cell.
            g.fillRect (V.getX() + V.getWidth() * (float) c / 40.0f, V.getBottom() - V.getHeight() * (float) (r + 1) / 24.0f,
                        V.getWidth() / 40.0f, V.getHeight() / 24.0f);
        }

    const auto O = W.getCentre();
    const float R = 0.4f * juce::jmin (W.getWidth(), W.getHeight());
    g.setColour (fig.skin.withAlpha (0.2f));
    g.drawEllipse (Rect (2.0f * R, 2.0f * R).withCentre (O), 1.0f);
    g.setColour (fig.skin.withAlpha (0.7f));
    for (int i = 0; i < 200; ++i)
    {
        // The dots follow one closed-looking figure made of three sines and move along it with t.
        // Neither axis goes further than 0.8 of R from the centre.
        const float a = 0.13f * (float) i + t;
        g.fillRect (O.x + 0.8f * R * std::cos (0.21f * a) * std::sin (1.3f * a), O.y + 0.8f * R * std::cos (1.7f * a), 1.5f, 1.5f);
    }

    drawFigureCaption (g, "SPECTRUM", A.getCentreX(), A.getY() + 6.0f, light, 10.0f);
    drawFigureCaption (g, "SPECTROGRAM", V.getCentreX(), V.getY() + 6.0f, light, 10.0f);
    drawFigureCaption (g, "STEREO FIELD", W.getCentreX(), W.getY() + 6.0f, light, 10.0f);
}

// Points at one control on the mock-up and ties it to a name box beside the controller. The
// sub-item selects control 1 to 13, and the same number drives the mock-up's highlight and the
// callout.
void buttonsFigure (HelpOverlay& o, const Figure& fig, int subItem)
{
    auto& g = fig.g;
    const auto B = fig.B;
    const float t = fig.t;
    const int sub = juce::jlimit (0, 12, subItem);
    const int control = buttonControlNumber (sub);
    const Rect C = B.reduced (20.0f, 12.0f);
    // Only the media pill, control 12, blinks: lit for one unit of t and unlit for the next. With
    // all other controls the lamp stays lit.
    const bool pillLit = control != 12 || std::fmod (t, 2.0f) < 1.0f;
    drawControllerMockup (o, g, C, control, t, {}, {}, pillLit);

    const auto rects = figureHighlightRects (control);
    // front() below needs at least one rectangle.
    if (rects.empty())
        return;
    const FigureFrame F (C);
    // A control with two parts, such as the pair under number 7, gets its line from the first
    // rectangle, the left one. The mock-up still highlights both.
    const auto r = F.mapRect (rects.front());
    Rect box;
    Point A, E;
    // The name box goes on the side of the page the control is on, so the line does not cross the
    // controller. On the left it ends 30 before the drawing; on the right it starts 30 after it.
    if (r.getCentreX() < B.getCentreX())
    {
        box = { B.getX() + 20.0f, r.getCentreY() - 16.0f, juce::jmax (0.0f, F.originX - B.getX() - 50.0f), 32.0f };
        A = { r.getX() - 4.0f, r.getCentreY() };
    }
    else
    {
        const float x = F.mapPoint (1320.0f, 0.0f).x + 30.0f;
        box = { x, r.getCentreY() - 16.0f, juce::jmax (0.0f, B.getRight() - x - 50.0f), 32.0f };
        A = { r.getRight() + 4.0f, r.getCentreY() };
    }
    // Keeps the box inside the figure for controls near the top or bottom. The inner jmax makes
    // sure the upper limit is not below the lower one, as jlimit requires.
    box.setY (juce::jlimit (B.getY() + 10.0f, juce::jmax (B.getY() + 10.0f, B.getBottom() - 42.0f), box.getY()));
    // Has to come after the limit above, or the line would end where the box was before it moved.
    E = r.getCentreX() < B.getCentreX() ? Point (box.getRight(), box.getCentreY()) : Point (box.getX(), box.getCentreY());

    g.setColour (fig.skin.withAlpha (0.8f));
    g.drawLine ({ A, E }, 1.4f);
    g.fillEllipse (Rect (6.0f, 6.0f).withCentre (A));

    const float c = frac (1.2f * t);
    // Starts 4 outside the control's longer half side and spreads by another 22 while the alpha
    // below falls to 0.
    const float radius = juce::jmax (r.getWidth(), r.getHeight()) / 2.0f + 4.0f + 22.0f * c;
    g.setColour (fig.skin.withAlpha (0.7f * (1.0f - c)));
    g.drawEllipse (Rect (2.0f * radius, 2.0f * radius).withCentre (r.getCentre()), 2.0f);

    g.setColour (white.withAlpha (0.85f));
    // A dot runs along the line from the control to the name, over and over.
    g.fillEllipse (Rect (5.0f, 5.0f).withCentre (A + (E - A) * frac (0.9f * t)));

    g.setColour (fig.skin.withAlpha (0.22f));
    g.fillRoundedRectangle (box, 8.0f);
    g.setColour (fig.skin);
    g.drawRoundedRectangle (box, 8.0f, 1.2f);
    const auto name = o.translatedCaption (sub).first;
    g.setColour (white);
    g.setFont (fontForText (bodyFont (11.0f, true), name));
    drawFitTextPlain (g, name, box.reduced (8.0f, 3.0f), juce::Justification::centred);
}

void recordFigure (const Figure& fig)
{
    auto& g = fig.g;
    const auto X = fig.X;
    const float t = fig.t;
    // One round of the animation takes two units of t.
    const float phase = frac (0.5f * t);

    const Rect D (X.getX() + 20.0f, X.getCentreY() - 30.0f, 120.0f, 60.0f);
    g.setColour (dark);
    g.fillRoundedRectangle (D, 8.0f);
    g.setColour (juce::Colour (0xffff3d5a).withAlpha (juce::jlimit (0.0f, 1.0f, 0.5f + 0.5f * std::sin (6.0f * t))));
    g.fillEllipse (D.getX() + 14.0f, D.getCentreY() - 7.0f, 14.0f, 14.0f);
    drawFigureCaption (g, "REC", D.getCentreX() + 12.0f, D.getCentreY(), white, 11.0f);
    drawFigureCaption (g, "X or R", D.getCentreX(), D.getY() - 14.0f, light, 10.0f);
    drawFigureCaption (g, "up to 60 sec", D.getCentreX(), D.getBottom() + 14.0f, dim.brighter (0.6f), 10.0f);

    drawFigureArrow (g, { D.getRight() + 8.0f, D.getCentreY() }, { X.getCentreX() - 60.0f, D.getCentreY() }, dim);

    auto chip = Rect (X.getCentreX() - 50.0f, X.getCentreY() - 40.0f, 100.0f, 80.0f);
    if (phase > 0.3f)
        chip = chip.translated (190.0f * phase, 0.0f);
    g.setColour (juce::Colour (0xff1c2233));
    g.fillRoundedRectangle (chip, 6.0f);
    g.setColour (fig.skin);
    g.drawRoundedRectangle (chip, 6.0f, 1.2f);
    // A sine of about 6.4 cycles under a falling exponential, to look like a short recorded hit.
    // It does not change with t; only the chip moves.
    plotFigureCurve (g, chip.reduced (8.0f, 16.0f), fig.skin, [] (float x) { return std::exp (-2.0f * x) * std::sin (40.0f * x); }, 1.6f);
    drawFigureCaption (g, ".WAV", chip.getCentreX(), chip.getBottom() - 10.0f, white, 10.0f);

    const Rect daw (X.getRight() - 170.0f, X.getY() + 20.0f, 150.0f, juce::jmax (0.0f, X.getHeight() - 40.0f));
    g.setColour (dark);
    g.fillRoundedRectangle (daw, 8.0f);
    g.setColour (dim);
    for (int m = 0; m < 4; ++m)
    {
        const float y = daw.getY() + 36.0f + 40.0f * (float) m;
        g.drawLine (daw.getX() + 8.0f, y, daw.getRight() - 8.0f, y, 1.0f);
    }
    drawFigureCaption (g, "YOUR DAW", daw.getCentreX(), daw.getY() + 16.0f, light, 10.0f);
    drawFigureCaption (g, "drag the chip", X.getCentreX() + 80.0f, X.getBottom() - 8.0f, fig.skin, 10.0f);
}

void mediaPlayerFigure (HelpOverlay& o, const Figure& fig)
{
    auto& g = fig.g;
    const auto B = fig.B;
    const float t = fig.t;
    auto screen = screenPictureIn (B, B.getHeight() - 20.0f);
    // Moves the centred screen to the left edge, which frees the right side for the file's start
    // point and the list of ways.
    screen.setX (B.getX() + 24.0f);
    drawScreenMockup (o, g, screen, 2, t, 1);

    // Has to match the rate drawScreenMockup uses for its DROP TO ADD frame. The file arrives at
    // phase 0.45, just when that frame comes up, and is gone at 0.8, when the frame goes.
    const float phase = frac (0.4f * t);
    // Fast at first and slow at the end: at phase 0.225, half the travel time, the file has
    // covered 1 - 0.5 cubed = 0.875 of the way. After 0.45 the limit holds it in place.
    const float e = 1.0f - std::pow (1.0f - juce::jlimit (0.0f, 1.0f, phase / 0.45f), 3.0f);
    const Point S (B.getRight() - 120.0f, B.getY() + 70.0f), T (screen.getCentreX() + 60.0f, screen.getCentreY());
    const Point P = S + (T - S) * e;

    const Rect panel (screen.getRight() + 30.0f, B.getY() + 130.0f, juce::jmax (0.0f, B.getRight() - screen.getRight() - 50.0f), 120.0f);
    const char* const ways[] { "MEDIA pill", "SHARE", "F1", "BIG PLAYER" };
    const int lit = (int) std::floor (0.8f * t) % 4;
    for (int i = 0; i < 4; ++i)
    {
        // i % 2 picks the column and i / 2 the row, an integer division that has to happen before
        // the cast to float.
        const Rect cell = Rect (panel.getX() + panel.getWidth() / 2.0f * (float) (i % 2), panel.getY() + 56.0f * (float) (i / 2),
                                panel.getWidth() / 2.0f, 56.0f).reduced (6.0f);
        g.setColour (i == lit ? fig.skin.withAlpha (0.3f) : panelFill);
        g.fillRoundedRectangle (cell, 8.0f);
        g.setColour (i == lit ? fig.skin : dim);
        g.drawRoundedRectangle (cell, 8.0f, 1.0f);
        drawBoldText (g, ways[i], cell.reduced (6.0f, 2.0f), 11.0f, white);
    }
    drawFigureCaption (g, "open the player", panel.getCentreX(), panel.getY() - 14.0f, light, 10.0f);

    if (phase < 0.8f)
    {
        const auto file = Rect (54.0f, 66.0f).withCentre (P);
        g.setColour (juce::Colour (0xffdfe3ec));
        g.fillRoundedRectangle (file, 4.0f);
        const auto band = file.withTrimmedTop (file.getHeight() - 18.0f);
        g.setColour (fig.skin);
        g.fillRect (band.reduced (4.0f, 3.0f));
        drawBoldText (g, ".WAV", band, 9.0f, juce::Colours::black);
        drawPointer (g, P + Point (14.0f, 10.0f), { { 0.0f, 22.0f }, { 5.0f, 17.0f }, { 10.0f, 26.0f }, { 13.0f, 24.0f }, { 8.0f, 15.0f }, { 15.0f, 15.0f } });
    }
}

void touchpadPagesFigure (HelpOverlay& o, const Figure& fig, int subItem)
{
    auto& g = fig.g;
    const auto B = fig.B, X = fig.X;
    const int tab = juce::jlimit (0, 2, subItem);
    auto screen = Rect (X.getHeight() * 536.0f / 296.0f + 20.0f, X.getHeight() + 20.0f).withCentre (B.getCentre());
    screen.setX (B.getX() + 40.0f);
    // demo 0 leaves out the save and drop scenes, so only the page for the chosen tab is seen.
    drawScreenMockup (o, g, screen, tab, fig.t, 0);

    const Rect L (screen.getRight() + 30.0f, X.getY() + 20.0f, juce::jmax (0.0f, B.getRight() - screen.getRight() - 50.0f),
                  juce::jmax (0.0f, X.getHeight() - 40.0f));
    const char* const badges[] { "TAB", "FX", "123" };
    const char* const texts[] { "click the tabs", "L1 / R1 (touchpad lock)", "keys 1  2  3" };
    for (int i = 0; i < 3; ++i)
    {
        const auto row = Rect (L.getX(), L.getY() + L.getHeight() * (float) i / 3.0f, L.getWidth(), L.getHeight() / 3.0f).reduced (0.0f, 8.0f);
        g.setColour (panelFill);
        g.fillRoundedRectangle (row, 8.0f);
        const Rect disc (row.getX() + 12.0f, row.getCentreY() - 16.0f, 32.0f, 32.0f);
        g.setColour (fig.skin.withAlpha (0.25f));
        g.fillEllipse (disc);
        drawBoldText (g, badges[i], disc, 11.0f, fig.skin.brighter (0.3f));
        drawBoldText (g, texts[i], row.withTrimmedLeft (56.0f), 11.0f, light, juce::Justification::centredLeft);
    }
}

struct FigureKey
{
    const char* label;
    // In key units of 40 pixels, so a width of 1.2 is drawn 44 wide after the gap of 4.
    float column, row, width;
    // Index into figureKeyCaptions. Keys with the same group light up together and share one
    // caption.
    int group;
};

const FigureKey figureKeyTable[] {
    { "ESC", 0.0f, 0, 1.2f, 0 }, { "F1", 1.5f, 0, 1, 1 }, { "1", 1, 1, 1, 2 }, { "2", 2, 1, 1, 2 }, { "3", 3, 1, 1, 2 },
    { "-", 10, 1, 1, 3 }, { "+", 11, 1, 1, 3 }, { "Q", 1.5f, 2, 1, 4 }, { "R", 4.5f, 2, 1, 5 }, { "T", 5.5f, 2, 1, 6 },
    { "[", 11.5f, 2, 1, 7 }, { "]", 12.5f, 2, 1, 7 }, { "S", 2.8f, 3, 1, 8 }, { "ENTER", 12.8f, 3, 1.9f, 9 },
    { ",", 9.2f, 4, 1, 10 }, { ".", 10.2f, 4, 1, 10 }, { "SPACE", 4.2f, 5, 4.6f, 11 }, { "<", 11.2f, 5, 1, 12 },
    { "v", 12.2f, 5, 1, 13 }, { ">", 13.2f, 5, 1, 12 }, { "^", 12.2f, 4, 1, 13 },
};

const char* const figureKeyCaptions[14] {
    "leave full screen / cancel", "the media player", "SCREEN / SYSTEM / MEDIA page", "text size", "every effect on / off",
    "record / stop", "auto view", "previous / next ERA", "save to a quillstone", "settings", "previous / next preset",
    "full screen", "change the view", "change the colors",
};

void keyboardFigure (const Figure& fig)
{
    auto& g = fig.g;
    const auto B = fig.B;
    const float t = fig.t;
    const int group = (int) std::floor (0.7f * t) % 14;
    const auto kb = Rect (600.0f, 240.0f).withCentre ({ B.getCentreX(), B.getY() + 136.0f });
    // In a box too low for the keyboard and its caption, the keys shrink to end above the caption instead of
    // running under it and out of the box.
    {
        juce::Graphics::ScopedSaveState state (g);
        const float room = B.getBottom() - 28.0f - (B.getY() + 8.0f);
        // Taken when the box is under 284 high: the keyboard ends 256 below its top and the
        // caption needs the last 28. A box without any room left skips the transform, since a
        // scale of zero or less makes no sense.
        if (kb.getBottom() > B.getBottom() - 28.0f && room > 0.0f)
        {
            const float k = room / kb.getHeight();
            // Moves the keyboard's top to 8 below the box's top first and then scales about that
            // point, so the top stays put and the keys shrink upward and inward. A box 156 high
            // leaves 120, giving k = 0.5.
            g.addTransform (juce::AffineTransform::translation (0.0f, B.getY() + 8.0f - kb.getY()).scaled (k, k, B.getCentreX(), B.getY() + 8.0f));
        }
        for (const auto& key : figureKeyTable)
        {
            const bool current = key.group == group;
            auto r = Rect (kb.getX() + 40.0f * key.column, kb.getY() + 40.0f * key.row, 40.0f * key.width - 4.0f, 36.0f);
            if (current)
            {
                // Only the positive half of the sine counts, so the key dips by up to 2 pixels and
                // comes back without rising above its row.
                r = r.translated (0.0f, 2.0f * juce::jmax (0.0f, std::sin (8.0f * t)));
                const float f = frac (1.5f * t);
                g.setColour (fig.skin.withAlpha (0.5f * (1.0f - f)));
                g.drawRoundedRectangle (r.expanded (14.0f * f), 6.0f + 4.0f * f, 1.5f);
                g.setColour (fig.skin.withAlpha (0.45f));
                g.fillRoundedRectangle (r, 5.0f);
                g.setColour (fig.skin.brighter (0.3f));
                g.drawRoundedRectangle (r, 5.0f, 1.6f);
            }
            else
            {
                // A faint shimmer that lags by column and so runs across the idle keys from left
                // to right.
                g.setColour (fig.skin.withAlpha (juce::jmax (0.0f, 0.05f * (0.5f + 0.5f * std::sin (2.0f * t - 0.5f * key.column)))));
                g.fillRoundedRectangle (r.expanded (2.0f), 6.0f);
                g.setColour (juce::Colour (0xff141824));
                g.fillRoundedRectangle (r, 5.0f);
                g.setColour (dim);
                g.drawRoundedRectangle (r, 5.0f, 1.0f);
            }
            g.setColour (current ? white : light);
            g.setFont (bodyFont (11.0f, true));
            drawFitTextPlain (g, key.label, r.reduced (3.0f), juce::Justification::centred);
        }
    }
    // Outside the saved state above, so the caption keeps its size and place when the keys are
    // shrunk.
    drawFigureCaption (g, figureKeyCaptions[group], B.getCentreX(), B.getBottom() - 16.0f, fig.skin.brighter (0.4f), 12.0f);
}

void skinsFigure (HelpOverlay& o, const Figure& fig)
{
    auto& g = fig.g;
    const auto B = fig.B;
    const float t = fig.t;

    // One picture per paint at most: rendering a controller is expensive.
    const juce::String key = juce::String (o.settings->shell) + ":" + juce::String (o.settings->skinSeed);
    // The key joins the shell and the seed. When either changes, all three pictures are dropped
    // and then rendered again over the next paints.
    if (key != o.skinPreviewKey)
    {
        for (auto& picture : o.skinPreviews)
            picture = {};
        o.skinPreviewKey = key;
    }
    if (o.renderSkinPicture)
        for (int i = 0; i < 3; ++i)
            if (! o.skinPreviews[(size_t) i].isValid())
            {
                const auto made = i == 0 ? o.renderSkinPicture (o.settings->shell, o.settings->skinSeed)
                                         : o.renderSkinPicture (18, i == 1 ? 90210 : 4242);
                if (made.isValid() && made.getWidth() > 0)
                    o.skinPreviews[(size_t) i] = made.rescaled (360, juce::roundToInt (360.0f * (float) made.getHeight() / (float) made.getWidth()),
                                                               juce::Graphics::highResamplingQuality);
                break;
            }

    // The largest 4 to 3 card that fits both ways: 70 of the height is kept for captions and
    // movement, and 96 of the width for gaps and margins. A box 696 wide and high enough gives
    // cards of 200 by 150.
    const float w = juce::jmax (0.0f, juce::jmin ((B.getHeight() - 70.0f) * 4.0f / 3.0f, (B.getWidth() - 96.0f) / 3.0f));
    const float h = 0.75f * w;
    const float x0 = B.getCentreX() - (3.0f * w + 36.0f) / 2.0f;
    const int active = (int) std::floor (0.6f * t) % 3;
    for (int i = 0; i < 3; ++i)
    {
        const Rect card (x0 + (float) i * (w + 18.0f), B.getY() + 14.0f + 4.0f * std::sin (1.8f * t + 2.1f * (float) i), w, h);
        const bool on = i == active;
        g.setColour (on ? fig.skin.withAlpha (0.14f) : panelFill);
        g.fillRoundedRectangle (card, 8.0f);
        const auto& picture = o.skinPreviews[(size_t) i];
        if (picture.isValid())
        {
            auto place = juce::RectanglePlacement (juce::RectanglePlacement::centred)
                             .getTransformToFit (picture.getBounds().toFloat(), card.reduced (6.0f));
            // Rotation and scaling are added after the fit and turn about the card's centre, so
            // the picture rocks in place instead of sliding away.
            place = place.rotated (0.025f * std::sin (1.3f * t + (float) i), card.getCentreX(), card.getCentreY());
            if (on)
            {
                const float s = 1.0f + 0.03f * std::sin (3.0f * t);
                place = place.scaled (s, s, card.getCentreX(), card.getCentreY());
            }
            g.drawImageTransformed (picture, place);
        }
        if (on)
        {
            {
                juce::Graphics::ScopedSaveState state (g);
                // Keeps the sheen on this card; the saved state restores the wider clip before the
                // outline is drawn.
                g.reduceClipRegion (card.toNearestInt());
                // Runs from 60 before the card to 60 behind it. The band is about 40 to either
                // side of s, so it enters and leaves out of sight.
                const float s = card.getX() - 60.0f + frac (0.8f * t) * (card.getWidth() + 120.0f);
                juce::ColourGradient sheen (white.withAlpha (0.0f), s - 40.0f, card.getY(), white.withAlpha (0.0f), s + 40.0f, card.getY() + 40.0f, false);
                sheen.addColour (0.5, white.withAlpha (0.14f));
                g.setGradientFill (sheen);
                g.fillRect (card);
            }
            g.setColour (fig.skin);
            g.drawRoundedRectangle (card, 8.0f, 1.6f);
        }
        else
        {
            const auto& outline = controllerOutline();
            const auto fit = juce::RectanglePlacement (juce::RectanglePlacement::centred)
                                 .getTransformToFit (outline.getBounds(), card.reduced (10.0f));
            g.setColour (juce::Colour (0xff1c2130));
            g.fillPath (outline, fit);
            g.setColour (dim);
            g.drawRoundedRectangle (card, 8.0f, 1.0f);
        }
        drawFigureCaption (g, i == 0 ? "YOUR SKIN" : "RANDOM ROLL", card.getCentreX(), card.getBottom() + 12.0f, i == 0 ? white : light, 10.0f);
    }
    drawFigureCaption (g, juce::String ("2,569,320,000+ COMBOS") + "     STICKS: " + stickShapeName ((int) std::floor (1.2f * t) % 13),
                       B.getCentreX(), B.getBottom() - 16.0f, fig.skin.brighter (0.4f), 11.0f);
}

void padConnectedFigure (HelpOverlay& o, const Figure& fig)
{
    auto& g = fig.g;
    const auto X = fig.X;
    const float t = fig.t;
    const Point O (X.getX() + 30.0f, X.getCentreY() - 55.0f);
    // Positions on the small pad are given in its own pixels, about 300 by 150, measured from O.
    auto at = [O] (float x, float y) { return O + Point (x, y); };

    juce::Path pad;
    pad.startNewSubPath (at (30, 21));
    pad.lineTo (at (270, 21));
    // Each row holds two control points and an end point, and starts where the row before ended.
    // The last row returns to the first point, (30, 21), so the outline closes without an extra
    // edge.
    const float curves[][6] { { 300, 22.5f, 300, 67.5f, 297, 93 }, { 294, 135, 279, 150, 255, 148.5f }, { 234, 147, 225, 132, 216, 120 },
                              { 198, 105, 102, 105, 84, 120 }, { 75, 132, 66, 147, 45, 148.5f }, { 21, 150, 6, 135, 3, 93 },
                              { 0, 67.5f, 0, 22.5f, 30, 21 } };
    for (const auto& c : curves)
        pad.cubicTo (at (c[0], c[1]), at (c[2], c[3]), at (c[4], c[5]));
    pad.closeSubPath();
    g.setColour (juce::Colour (0xff1b1c21));
    g.fillPath (pad);
    g.setColour (dim);
    g.strokePath (pad, juce::PathStrokeType (1.0f));

    const auto dpad = at (57, 54);
    g.setColour (juce::Colour (0xff2c2d33));
    g.fillRect (Rect (dpad.x - 7.0f, dpad.y - 22.0f, 14.0f, 44.0f));
    g.fillRect (Rect (dpad.x - 22.0f, dpad.y - 7.0f, 44.0f, 14.0f));

    // Y, B, A, X around the face-button centre; the letters' own indices are A 0, B 1, X 2, Y 3.
    const Point offsets[] { { 0, -18 }, { 18, 0 }, { 0, 18 }, { -18, 0 } };
    const juce::Colour colours[] { green, red, juce::Colour (0xff7aa8ff), juce::Colour (0xffff8fd1) };
    const int letters[] { 3, 1, 0, 2 };
    // Also picks the highlighted control on the drawn monitor through 3 + lit: controls 3 to 6 are
    // the face buttons at the top, right, bottom and left, the same order as offsets.
    const int lit = (int) std::floor (1.2f * t) % 4;
    for (int i = 0; i < 4; ++i)
    {
        const auto c = at (243, 54) + offsets[i];
        const auto disc = Rect (18.0f, 18.0f).withCentre (c);
        g.setColour (i == lit ? colours[i].withAlpha (0.5f) : juce::Colour (0xff2a2b31));
        g.fillEllipse (disc);
        g.setColour (colours[i]);
        g.drawEllipse (disc, 1.0f);
        drawFaceButtonLetter (g, letters[i], Rect (12.0f, 12.0f).withCentre (c), colours[i], 0.2f, juce::Colours::transparentBlack);
    }

    // The same two sines feed sticks below. There y is negated because the mock-up takes up as
    // positive, so the pad's caps and the sticks on the monitor move in the same direction.
    const Point capOffset (6.0f * std::sin (1.3f * t), 6.0f * std::cos (1.7f * t));
    for (const auto c : { at (103.5f, 105), at (196.5f, 105) })
    {
        g.setColour (juce::Colour (0xff0d0e11));
        g.fillEllipse (Rect (32.0f, 32.0f).withCentre (c));
        const auto cap = Rect (22.0f, 22.0f).withCentre (c + capOffset);
        g.setColour (juce::Colour (0xff2a2b30));
        g.fillEllipse (cap);
        g.setColour (fig.skin);
        g.drawEllipse (cap, 1.2f);
    }
    g.setColour (juce::Colour (0xff2a2b30));
    g.fillRoundedRectangle (O.x + 24.0f, O.y + 12.0f, 66.0f, 12.0f, 4.0f);
    g.fillRoundedRectangle (O.x + 210.0f, O.y + 12.0f, 66.0f, 12.0f, 4.0f);

    const Rect M (X.getRight() - 360.0f, X.getY() + 4.0f, 340.0f, 196.0f);
    g.setColour (juce::Colour (0xff1a1d25));
    g.fillRoundedRectangle (M, 10.0f);
    g.setColour (dim);
    g.drawRoundedRectangle (M, 10.0f, 1.0f);
    g.setColour (juce::Colour (0xff1a1d25));
    g.fillRoundedRectangle (M.getX() - 20.0f, M.getBottom() + 4.0f, M.getWidth() + 40.0f, 14.0f, 6.0f);
    const auto screen = M.reduced (10.0f).withTrimmedBottom (20.0f);
    g.setColour (juce::Colour (0xff05070c));
    g.fillRoundedRectangle (screen, 6.0f);
    const Point sticks (std::sin (1.3f * t), -std::cos (1.7f * t));
    drawControllerMockup (o, g, screen.reduced (6.0f), 3 + lit, t, sticks, sticks, true);
    drawBoldText (g, "CONTROLLER CONNECTED", M.withTrimmedTop (M.getHeight() - 24.0f), 9.0f, green);

    // The cable leaves the pad at its middle, 150 from O, and ends at the monitor's left edge.
    const Point S (X.getX() + 180.0f, O.y + 19.0f), E (M.getX() - 2.0f, M.getCentreY() + 30.0f);
    juce::Path cable;
    cable.startNewSubPath (S);
    cable.cubicTo ({ S.x, S.y - 60.0f }, { E.x - 120.0f, E.y }, E);
    g.setColour (juce::Colour (0xff2c2f38));
    g.strokePath (cable, juce::PathStrokeType (3.0f));
    const float length = cable.getLength();
    g.setColour (fig.skin.withAlpha (0.9f));
    // Four dots a quarter of the length apart travel from the pad to the monitor. frac brings each
    // one back to the start, so their spacing stays the same.
    for (int k = 0; k < 4; ++k)
        g.fillEllipse (Rect (6.0f, 6.0f).withCentre (cable.getPointAlongPath (length * frac (0.25f * (float) k + 0.6f * t))));
}

void helpAndTipsFigure (HelpOverlay& o, const Figure& fig)
{
    auto& g = fig.g;
    const auto X = fig.X;
    const float t = fig.t;
    const Point K (X.getX() + 110.0f, X.getCentreY() + 20.0f);
    drawFigureKnob (fig, K, 30.0f, 0.35f + 0.2f * std::sin (0.7f * t), "RATE");

    const float phase = frac (0.35f * t);
    // The pointer covers the way in the first 30 percent of a round, slowing down as it arrives,
    // and then rests on the knob.
    const float e = 1.0f - std::pow (1.0f - juce::jlimit (0.0f, 1.0f, phase / 0.3f), 3.0f);
    // Goes from 230 right and 90 below the knob to 8 and 6 beside its centre as e runs from 0 to
    // 1.
    const Point P = K + Point (230.0f, 90.0f) + (Point (8.0f, 6.0f) - Point (230.0f, 90.0f)) * e;

    // The tip opens a little after the pointer has arrived, fades in until phase 0.46 and closes
    // at 0.95, before the next round starts.
    if (phase > 0.38f && phase < 0.95f)
    {
        const float a = juce::jmin (1.0f, (phase - 0.38f) / 0.08f);
        const Rect box (K.x + 40.0f, K.y - 96.0f, 300.0f, 64.0f);
        g.setColour (juce::Colour (0xff141824).withAlpha (a));
        g.fillRoundedRectangle (box, 6.0f);
        g.setColour (fig.skin.withAlpha (a));
        g.drawRoundedRectangle (box, 6.0f, 1.0f);
        auto font = bodyFont (13.0f, false);
        font.setHeight (13.0f);
        const auto text = translateTip ("RATE - sample rate reduction. 48k is clean, under 11k it's a handheld through a wall.");
        guideTextLayout (text, font, juce::Colour (0xffdfe3ec).withAlpha (a), box.getWidth() - 16.0f, 9).draw (g, box.reduced (8.0f, 7.0f));
    }
    drawPointer (g, P, { { 0.0f, 22.0f }, { 5.0f, 17.0f }, { 10.0f, 26.0f }, { 13.0f, 24.0f }, { 8.0f, 15.0f }, { 15.0f, 15.0f } });

    const Rect H (X.getX() + 520.0f, X.getY() + 20.0f, juce::jmax (0.0f, X.getWidth() - 530.0f), juce::jmax (0.0f, X.getHeight() - 40.0f));
    const char* const names[] { "NORMAL", "LARGE", "HUGE" };
    for (int i = 0; i < 3; ++i)
    {
        const auto column = Rect (H.getX() + H.getWidth() * (float) i / 3.0f, H.getY(), H.getWidth() / 3.0f, H.getHeight()).reduced (6.0f, 0.0f);
        const bool current = i == o.settings->textSize;
        g.setColour (current ? fig.skin.withAlpha (0.2f) : panelFill);
        g.fillRoundedRectangle (column, 8.0f);
        g.setColour (current ? fig.skin : dim);
        g.drawRoundedRectangle (column, 8.0f, current ? 1.6f : 1.0f);
        auto big = bodyFont (26.0f, true);
        // Each column shows its own size, not the current one: setHeight replaces the height the
        // font came with by 26 times that size's factor.
        big.setHeight (26.0f * textSizeFactor (i));
        g.setFont (big);
        g.setColour (white);
        drawFitTextPlain (g, "Aa", column.withTrimmedBottom (40.0f), juce::Justification::centred);
        drawFigureCaption (g, names[i], column.getCentreX(), column.getBottom() - 22.0f, current ? fig.skin.brighter (0.4f) : light, 10.0f);
    }
    drawFigureCaption (g, "+ / - keys change it anywhere", H.getCentreX(), X.getBottom() + 8.0f, light, 10.0f);
}
} // namespace

//==============================================================================

FigureFrame::FigureFrame (Rect box)
    : scale (juce::jmin (box.getWidth() / 1320.0f, box.getHeight() / 970.0f)),
      originX (box.getX() + box.getWidth() / 2.0f - 660.0f * scale),
      originY (box.getY() + box.getHeight() / 2.0f - 485.0f * scale - 16.0f * scale)
{
}

// Returns the areas of control n in the controller's units: several for paired controls and the
// knobs, none for an unknown number. The mock-up both draws buttons and highlights them from these
// values, so changing one moves both. The sticks and lamps of 16, 17 and 18 are drawn from centres
// written out in drawControllerMockup, which must be kept in step.
std::vector<Rect> figureHighlightRects (int n)
{
    switch (n)
    {
        case 1: return { { 137.0f, 225.0f, 156.0f, 50.0f } };
        case 2: return { { 190.0f, 172.0f, 50.0f, 156.0f } };
        case 3: return { { 1074.0f, 149.0f, 62.0f, 62.0f } };
        case 4: return { { 1144.0f, 219.0f, 62.0f, 62.0f } };
        case 5: return { { 1074.0f, 289.0f, 62.0f, 62.0f } };
        case 6: return { { 1004.0f, 219.0f, 62.0f, 62.0f } };
        case 7: return { { 140.0f, 44.0f, 330.0f, 30.0f }, { 850.0f, 44.0f, 330.0f, 30.0f } };
        case 8: return { { 168.0f, 20.0f, 280.0f, 34.0f }, { 872.0f, 20.0f, 280.0f, 34.0f } };
        case 9: return { { 330.0f, 121.0f, 34.0f, 34.0f } };
        case 10: return { { 956.0f, 121.0f, 34.0f, 34.0f } };
        case 11: return { { 630.0f, 518.0f, 60.0f, 60.0f } };
        case 12: return { mediaPillRect (false) };
        case 13: return { { 408.0f, 636.0f, 124.0f, 24.0f }, { 788.0f, 636.0f, 124.0f, 24.0f } };
        case 14: return { screenRect };
        case 15:
        {
            std::vector<Rect> knobs;
            for (int k = 0; k < 8; ++k)
                knobs.push_back (Rect (84.0f, 84.0f).withCentre (knobCentre (k)));
            return knobs;
        }
        case 16: return { { 410.0f, 465.0f, 120.0f, 120.0f } };
        case 17: return { { 790.0f, 465.0f, 120.0f, 120.0f } };
        case 18: return { { 321.0f, 381.0f, 48.0f, 48.0f }, { 951.0f, 381.0f, 48.0f, 48.0f } };
        default: return {};
    }
}

// Turns a sub-item counted from 0 into a control counted from 1 and holds it to 1 to 13: 0 gives
// 1, 12 gives 13, and 20 also gives 13. The result is a number figureHighlightRects has an entry
// for.
int buttonControlNumber (int i)
{
    return i < 0 ? 1 : juce::jmin (i, 12) + 1;
}

// Below 10000 there is one fixed decimal, so 7000 reads 7.0k. From 10000 on the stream drops
// trailing zeros: 22050 reads 22.05k and 30000 reads 30k.
juce::String formatKilo (float hertz)
{
    const float q = hertz / 1000.0f;
    if (hertz < 10000.0f)
        return juce::String (q, 1) + "k";
    std::ostringstream out;
    out << q;
    return juce::String (out.str()) + "k";
}

// Returns how far a mood turns a setting away from clean, about 0 for untouched and 1 for the
// strongest. Both indices are limited to the table, and the rows have the order of the Mood
// fields.
float figureMoodDepth (int mood, int row)
{
    const auto& m = moods[juce::jlimit (0, 5, mood)];
    switch (juce::jlimit (0, 5, row))
    {
        // On a log scale, so equal ratios give equal steps: 48000 gives 0 and 4000 gives 1. For
        // 8000 it is log 6 / log 12, about 0.72.
        case 0: return (std::log (48000.0f) - std::log (m.rate)) / (std::log (48000.0f) - std::log (4000.0f));
        // 16 bits give 0 and 4 bits give 1, so CART's 10 bits give 0.5.
        case 1: return (16.0f - m.bits) / 12.0f;
        case 2: return m.crunch;
        // The same idea between 20000 and 1000: a tone of 5000 gives log 4 / log 20, about 0.46.
        case 3: return (std::log (20000.0f) - std::log (m.tone)) / (std::log (20000.0f) - std::log (1000.0f));
        case 4: return m.verb;
        default: return m.memory;
    }
}

// The text beside each bar, using the same row order as figureMoodDepth. The two switches have to
// change together, or a bar would stand next to another setting's value.
juce::String figureMoodReadout (int mood, int row)
{
    const auto& m = moods[juce::jlimit (0, 5, mood)];
    switch (juce::jlimit (0, 5, row))
    {
        case 0: return formatKilo (m.rate);
        case 1: return juce::String ((int) m.bits) + "-bit";
        case 2: return juce::String (juce::roundToInt (100.0f * m.crunch)) + "%";
        case 3: return formatKilo (m.tone);
        case 4: return juce::String (juce::roundToInt (100.0f * m.verb)) + "%";
        default: return juce::String (juce::roundToInt (100.0f * m.memory)) + "%";
    }
}

// Paints background, figure and sheen in that order. subItem only matters to the figures that step
// through items, and each of them limits it to its own range. overlay.look has to be set, because
// clock and skin colour are read from it.
void drawGuideFigure (HelpOverlay& overlay, juce::Graphics& g, Rect B, int kind, int subItem)
{
    if (B.isEmpty())
        return;
    const float t = overlay.look->time;
    const juce::Colour skin (overlay.look->skinColour);
    if (kind == 30)
        kind = 2 + juce::jlimit (0, 7, subItem);

    // Grid lines every 24, rounded to whole pixels so that they stay thin and sharp when the box
    // starts at a fraction.
    g.setColour (skin.withAlpha (0.06f));
    for (float x = B.getX(); x < B.getRight(); x += 24.0f)
        g.fillRect (Rect (std::round (x), B.getY(), 1.0f, B.getHeight()));
    for (float y = B.getY(); y < B.getBottom(); y += 24.0f)
        g.fillRect (Rect (B.getX(), std::round (y), B.getWidth(), 1.0f));

    for (int i = 0; i < 12; ++i)
    {
        const int k = i % 3;
        const float size = (float) k + 2.0f;
        // Bigger specks also rise faster: the three sizes 2, 3 and 4 move at 0.1, 0.13 and 0.16 of
        // the height per unit of t. The 0.137 per speck spreads their starts.
        const float rise = frac ((0.1f + 0.03f * (float) k) * t + 0.137f * (float) i);
        const float sway = frac (0.05f * std::sin (0.7f * t + (float) i) + 0.618f * (float) i);
        // The sine is 0 at both ends of the climb, so a speck fades out at the top and in at the
        // bottom and its jump back does not show.
        g.setColour (skin.withAlpha (juce::jmax (0.0f, 0.35f * std::sin (pi * rise))));
        g.fillEllipse (Rect (size, size).withCentre ({ B.getX() + B.getWidth() * sway, B.getBottom() - B.getHeight() * rise }));
    }

    const Figure fig { g, B, B.reduced (24.0f, 22.0f), t, skin, 0.5f + 0.5f * std::sin (0.9f * t) };
    switch (kind)
    {
        case 0: quickStart (overlay, fig); break;
        case 1: signalChain (fig); break;
        case 2: rateFigure (fig); break;
        case 3: bitsFigure (fig); break;
        case 4: crunchFigure (fig); break;
        case 5: toneFigure (fig); break;
        case 6: verbFigure (fig); break;
        case 7: memoryFigure (fig); break;
        case 8: discReadFigure (fig); break;
        case 9: mixFigure (fig); break;
        case 10: erasFigure (fig); break;
        case 13: saveCardsFigure (overlay, fig); break;
        case 14: visualizersFigure (fig); break;
        case 15: buttonsFigure (overlay, fig, subItem); break;
        case 16: leftStickFigure (fig); break;
        case 17: recordFigure (fig); break;
        case 18: mediaPlayerFigure (overlay, fig); break;
        case 31: mixPanelsFigure (fig); break;
        case 32: moodsFigure (fig, subItem); break;
        case 33: touchpadPagesFigure (overlay, fig, subItem); break;
        case 34: keyboardFigure (fig); break;
        case 35: skinsFigure (overlay, fig); break;
        case 36: padConnectedFigure (overlay, fig); break;
        case 37: helpAndTipsFigure (overlay, fig); break;
        // A number without a painter, such as the -1 of the settings page, still gets the grid,
        // the specks and the sheen.
        default: break;
    }

    const float s = frac (0.28f * t);
    // The sheen crosses during the first 40 percent of its round and is absent for the rest.
    // Dividing by 0.4 makes its centre go from 160 left of the box to 160 right of it in that
    // time.
    if (s < 0.4f)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (B.toNearestInt());
        const float x = B.getX() - 160.0f + (B.getWidth() + 320.0f) * s / 0.4f;
        juce::ColourGradient band (white.withAlpha (0.0f), x - 90.0f, B.getY(), white.withAlpha (0.0f), x + 90.0f, B.getY() + 60.0f, false);
        band.addColour (0.5, white.withAlpha (0.06f));
        g.setGradientFill (band);
        g.fillRect (B);
    }
}

//==============================================================================

void drawControllerMockup (HelpOverlay& overlay, juce::Graphics& g, Rect box, int controlNumber, float time,
                           Point leftStick, Point rightStick, bool pillLit)
{
    // FigureFrame takes the smaller of the two scales that fit 1320 by 970 into the box, centres
    // the drawing and lifts it by 16 units. A box of 660 by 485 gives a scale of 0.5, with the
    // origin at the box's left edge and 8 above its top.
    const FigureFrame F (box);
    const float d = F.scale;
    if (d <= 0.0f)
        return;
    const juce::Colour skin (overlay.look->skinColour);
    juce::Colour shell (shellFinishColour (overlay.look->finish));
    // A very dark shell is lightened so that its shape still stands out from the near-black
    // panels. The button colour is derived after this step and goes the other way from the shell:
    // darker on a bright one, brighter otherwise.
    if (perceivedBrightness (shell.getARGB()) < 0.16f)
        shell = shell.brighter (0.16f);
    const auto button = perceivedBrightness (shell.getARGB()) > 0.55f ? shell.darker (0.45f) : shell.brighter (0.35f);
    const auto fillRects = [&] (int control, juce::Colour colour, float corner)
    {
        g.setColour (colour);
        for (const auto& r : figureHighlightRects (control))
            g.fillRoundedRectangle (F.mapRect (r), corner * d);
    };
    const auto disc = [&] (Point centre, float radius) { return Rect (2.0f * radius * d, 2.0f * radius * d).withCentre (F.mapPoint (centre)); };

    // Both shoulder pairs go down before the body, so the body covers whatever part of them it
    // overlaps.
    fillRects (8, shell.darker (0.35f), 10.0f);
    fillRects (7, shell.darker (0.1f), 10.0f);

    // auto makes a copy, which matters because applyTransform changes the path in place and the
    // outline is shared. Scaling must come before the move: the origin is already in pixels.
    auto body = controllerOutline();
    body.applyTransform (juce::AffineTransform::scale (d).translated (F.originX, F.originY));
    const auto bounds = body.getBounds();
    g.setGradientFill ({ shell.brighter (0.08f), 0.0f, bounds.getY(), shell.darker (0.45f), 0.0f, bounds.getBottom(), false });
    g.fillPath (body);
    g.setColour (skin.withAlpha (0.35f));
    g.strokePath (body, juce::PathStrokeType (1.2f));

    g.setColour (juce::Colour (0xff05070c));
    g.fillRoundedRectangle (F.mapRect (screenRect), 12.0f * d);
    const auto screen = F.mapRect (screenArea);
    g.setColour (juce::Colour (0xff080b13));
    g.fillRoundedRectangle (screen, 9.0f * d);
    g.setColour (skin.withAlpha (0.8f));
    const float pitch = screen.getWidth() / 22.0f, base = screen.getBottom() - 6.0f * d;
    for (int i = 0; i < 22; ++i)
    {
        // Bars stand on a common base and reach at most 0.45 of the screen's height, at the left
        // end, where the slope is still 1.
        const float h = screen.getHeight() * 0.6f * ((1.0f - (float) i / 30.0f) * std::abs (std::sin (0.55f * (float) i + 2.6f * time)) * 0.6f + 0.15f);
        g.fillRect (Rect (screen.getX() + (float) i * pitch + 1.0f, base - h, juce::jmax (1.0f, pitch - 2.0f), h));
    }

    fillRects (2, button, 8.0f);
    fillRects (1, button, 8.0f);

    static constexpr int faceControls[] = { 3, 4, 5, 6 };
    static constexpr int letters[] = { 3, 1, 0, 2 };   // Y, B, A, X in the letter painter's order A, B, X, Y
    static const juce::uint32 letterColours[] = { 0xff3fe0b0, 0xffff5f6d, 0xff7aa8ff, 0xffff8fd1 };
    for (int i = 0; i < 4; ++i)
    {
        const auto r = F.mapRect (figureHighlightRects (faceControls[i]).front());
        g.setColour (button);
        g.fillEllipse (r);
        drawFaceButtonLetter (g, letters[i], r.reduced (0.26f * r.getWidth()), juce::Colour (letterColours[i]), 0.3f, juce::Colours::transparentBlack);
    }
    fillRects (9, button, 8.0f);
    fillRects (10, button, 8.0f);

    for (int k = 0; k < 8; ++k)
    {
        const auto c = F.mapPoint (knobCentre (k));
        g.setColour (knobFace);
        g.fillEllipse (Rect (68.0f * d, 68.0f * d).withCentre (c));
        // Each knob swings between 0.1 and 0.8, one radian apart from the next, over the same 270
        // degree travel as drawFigureKnob.
        const float value = 0.45f + 0.35f * std::sin ((float) k + 0.9f * time);
        juce::Path arc;
        arc.addCentredArc (c.x, c.y, 34.0f * d, 34.0f * d, 0.0f, 5.0f * pi / 4.0f, 5.0f * pi / 4.0f + value * 3.0f * pi / 2.0f, true);
        g.setColour (skin);
        // The minimum widths here and below keep lines visible when the controller is drawn very
        // small, as on the monitor of the gamepad figure.
        g.strokePath (arc, juce::PathStrokeType (juce::jmax (1.2f, 5.0f * d)));
    }
    for (const auto c : { Point (345.0f, 405.0f), Point (975.0f, 405.0f) })
    {
        g.setColour (knobFace);
        g.fillEllipse (disc (c, 18.0f));
        g.setColour (skin);
        g.drawEllipse (disc (c, 18.0f), juce::jmax (1.0f, 3.0f * d));
    }
    for (const auto& [centre, value] : { std::pair (Point (470.0f, 525.0f), leftStick), std::pair (Point (850.0f, 525.0f), rightStick) })
    {
        g.setColour (stickWell);
        g.fillEllipse (disc (centre, 60.0f));
        // Stick values run from -1 to 1 with up as positive, so y is negated. Full travel is 27.3
        // units: at a scale of 0.5, a value of 1 moves the cap 13.65 pixels. Values are not
        // limited here.
        const auto cap = F.mapPoint (centre) + Point (value.x * 27.3f * d, -value.y * 27.3f * d);
        const float r = 36.0f * d;
        g.setGradientFill ({ shell.brighter (0.6f), cap + Point (-0.4f, -0.5f) * r, shell.darker (0.5f), cap + Point (0.5f, 0.7f) * r, true });
        g.fillEllipse (Rect (2.0f * r, 2.0f * r).withCentre (cap));
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.drawEllipse (Rect (2.0f * r, 2.0f * r).withCentre (cap), 1.0f);
    }

    const auto home = F.mapRect (figureHighlightRects (11).front());
    g.setColour (juce::Colour (0xff101218));
    g.fillEllipse (home);
    g.setColour (skin.brighter (0.3f));
    g.drawEllipse (home, juce::jmax (1.0f, 2.0f * d));

    for (const auto& r : figureHighlightRects (13))
    {
        const auto s = F.mapRect (r);
        g.setColour (juce::Colour (0xff0b0c10));
        g.fillRoundedRectangle (s, s.getHeight() / 2.0f);
        g.setColour (skin.withAlpha ((juce::uint8) 0xb2));
        g.fillRoundedRectangle ({ s.getX() + 1.0f, s.getY() + 1.0f, s.getWidth() / 2.0f - 2.0f, s.getHeight() - 2.0f }, s.getHeight() / 2.0f);
    }

    // The same rectangle that control 12 highlights, so pill and highlight cannot part.
    const auto pill = F.mapRect (mediaPillRect (false));
    g.setColour (juce::Colour (0xff0b0c10));
    g.fillRoundedRectangle (pill, pill.getHeight() / 2.0f);
    g.setColour (pillLit ? green : red);
    g.fillEllipse (Rect (0.36f * pill.getHeight(), 0.36f * pill.getHeight()).withCentre ({ pill.getX() + pill.getHeight() / 2.0f, pill.getCentreY() }));

    // 0 means no highlight. It comes last, so it lies over the finished controller.
    if (controlNumber != 0)
    {
        const float pulse = 0.5f + 0.5f * std::sin (5.0f * time), grow = 4.0f + 3.0f * pulse;
        for (const auto& r : figureHighlightRects (controlNumber))
        {
            // Grows by 4 to 7 pixels whatever the scale, so the pulse stays visible on a small
            // mock-up. A corner of half the shorter side turns square areas into circles and long
            // ones into pills.
            const auto e = F.mapRect (r).expanded (grow);
            const float corner = juce::jmin (e.getWidth(), e.getHeight()) / 2.0f;
            g.setColour (skin.withAlpha (0.18f + 0.12f * pulse));
            g.fillRoundedRectangle (e, corner);
            g.setColour (skin.brighter (0.4f));
            g.drawRoundedRectangle (e, corner, 2.0f);
        }
    }
}

void drawScreenMockup (HelpOverlay& overlay, juce::Graphics& g, Rect box, int tab, float time, int demo)
{
    // All sizes below are in units of a SCREEN 536 wide and multiplied by s. The scale comes from
    // the width; the height only has to be positive.
    const float s = box.getWidth() / 536.0f;
    if (s <= 0.0f || box.getHeight() <= 0.0f)
        return;
    const juce::Colour skin (overlay.look->skinColour);
    const auto text = [&] (const juce::String& t, Rect r, juce::Colour c, float size, int just, bool bold) { drawMockupText (g, s, t, r, c, size, just, bold); };
    const juce::Colour grey (0xff9aa1b4), faint (0xff6c7386), buttonFill (0xff1c2130), cardGrey (0xffb4bacb), black (0xff05070c);

    g.setColour (black);
    g.fillRoundedRectangle (box, 14.0f * s);
    g.setColour (skin.withAlpha (0.3f));
    g.drawRoundedRectangle (box, 14.0f * s, 1.2f * s);

    const auto inner = box.reduced (12.0f * s);
    g.setGradientFill ({ juce::Colour (0xff0a0d17), 0.0f, inner.getY(), juce::Colour (0xff05060b), 0.0f, inner.getBottom(), false });
    g.fillRoundedRectangle (inner, 8.0f * s);
    // Stays in force until the function returns, so everything below is kept inside the inner
    // panel. The frame around it had to be drawn before this.
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (inner.toNearestInt());

    // Positions in the screen's own units, scaled.
    const auto at = [&] (float x, float y, float w, float h) { return Rect (inner.getX() + x * s, inner.getY() + y * s, w * s, h * s); };
    static const char* const tabs[] = { "SCREEN", "SYSTEM", "MEDIA" };
    // Any tab other than 0 or 1 shows the MEDIA page, so current is a valid index into tabs.
    const int current = tab == 0 || tab == 1 ? tab : 2;
    for (int k = 0; k < 3; ++k)
    {
        const auto r = at (80.0f * (float) k + 6.0f, 3.0f, 76.0f, 20.0f);
        if (k == current)
        {
            g.setColour (skin.withAlpha (0.28f));
            g.fillRoundedRectangle (r, 10.0f * s);
            g.setColour (skin);
            g.drawRoundedRectangle (r, 10.0f * s, 1.0f * s);
        }
        text (tabs[k], r, k == current ? white : grey, 9.0f, 36, true);
    }
    const auto full = Rect (inner.getRight() - 62.0f * s, inner.getY() + 3.0f * s, 56.0f * s, 20.0f * s);
    g.setColour (buttonFill);
    g.fillRoundedRectangle (full, 4.0f * s);
    text ("FULL", full, white, 8.0f, 36, true);
    text ("06/16  WATERFALL", { full.getX() - 170.0f * s, full.getY(), 164.0f * s, 20.0f * s }, grey, 9.0f, 34, true);

    // The page area below the tab row: M is its top, Bm its bottom and N its height. At full size
    // the inner panel is 272 high and N is 246.
    const float M = inner.getY() + 26.0f * s, N = juce::jmax (0.0f, inner.getBottom() - M), Bm = M + N;
    if (current == 0)
    {
        const float c = inner.getWidth() / 32.0f;
        for (int j = 0; j < 32; ++j)
        {
            const float amplitude = N * ((1.0f - (float) j / 44.0f) * std::abs (std::sin (0.45f * (float) j + 2.4f * time)) * 0.7f + 0.12f) * 0.75f;
            // Stacks blocks 4 high every 6, starting 30 above the bottom, which leaves a free row
            // for the card icon and the view's description.
            for (float bottom = Bm - 30.0f * s; bottom > Bm - 30.0f * s - amplitude; bottom -= 6.0f * s)
            {
                // Blocks whiten with height, but only above 30 percent of the page; lower ones
                // keep the plain skin colour. The test avoids dividing by an empty page.
                const float toWhite = N > 0.0f ? juce::jlimit (0.0f, 1.0f, (Bm - bottom) / N - 0.3f) : 0.0f;
                g.setColour (skin.interpolatedWith (white, toWhite));
                g.fillRect (Rect (inner.getX() + (float) j * c + 1.0f, bottom - 4.0f * s, c - 2.0f, 4.0f * s));
            }
        }
        const Rect icon (inner.getX() + 8.0f * s, Bm - 26.0f * s, 18.0f * s, 22.0f * s);
        g.setColour (cardGrey);
        g.fillRoundedRectangle (icon, 2.0f * s);
        g.setColour (black);
        g.fillRect (Rect (icon.getX() + 4.0f * s, icon.getY() + 7.0f * s, 10.0f * s, 8.0f * s));
        text ("the spectrum scrolling into the distance", { icon.getRight() + 8.0f * s, Bm - 26.0f * s, 300.0f * s, 22.0f * s }, faint, 8.5f, 33, false);

        if (demo == 1)
        {
            g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0xc7));
            g.fillRect (inner);
            // Each slot gets a turn of 1 / 0.45, about 2.2 units of t, and counts as saved in the
            // last 28 percent of it.
            const float phase = 0.45f * time;
            const int n = (int) std::floor (phase) % 8;
            const bool saved = frac (phase) > 0.72f;
            text (saved ? "SAVED  -  SLOT " + juce::String (n + 1) : juce::String ("PICK A SAVE SLOT"), at (0.0f, 30.0f, inner.getWidth() / s, 22.0f),
                  saved ? green : white, 13.0f, 36, true);
            // Four slots of 78 with three gaps of 12 make 348. In a panel 512 wide the block
            // starts at 82, and slots follow every 90 across and every 92 down.
            const float blockW = 4.0f * 78.0f + 3.0f * 12.0f;
            const float x0 = (inner.getWidth() / s - blockW) / 2.0f;
            for (int i = 0; i < 8; ++i)
            {
                const auto slot = at (x0 + (float) (i % 4) * 90.0f, 62.0f + 92.0f * (float) (i / 4), 78.0f, 80.0f);
                // Slots before the current one have been filled, the current one fills when saved
                // turns true, and index 5 starts out filled so that the row is not all empty. With
                // n = 2, slots 1, 2 and 6 read SAVED.
                const bool filled = i < n || (i == n && saved) || i == 5;
                const bool here = i == n;
                g.setColour (here ? skin.withAlpha ((juce::uint8) 0x4c) : juce::Colour (0xff141824));
                g.fillRoundedRectangle (slot, 6.0f * s);
                g.setColour (here ? skin : juce::Colour (0xff3a4152));
                g.drawRoundedRectangle (slot, 6.0f * s, (here ? 2.0f : 1.0f) * s);
                const auto card = Rect (0.42f * slot.getWidth(), 0.42f * slot.getHeight()).withCentre (slot.getCentre()).translated (0.0f, -0.12f * slot.getHeight());
                g.setColour (filled ? cardGrey : juce::Colour (0xff2c3242));
                g.fillRoundedRectangle (card, 3.0f * s);
                g.setColour (black);
                g.fillRect (card.reduced (0.22f * card.getWidth(), 0.3f * card.getHeight()));
                text (juce::String (i + 1), { slot.getX() + 4.0f * s, slot.getY() + 3.0f * s, 16.0f * s, 14.0f * s }, white, 10.0f, 36, true);
                const float labelTop = slot.getY() + 0.66f * slot.getHeight();
                text (filled ? "SAVED" : "EMPTY", { slot.getX(), labelTop, slot.getWidth(), juce::jmax (0.0f, slot.getBottom() - labelTop - 4.0f * s) },
                      filled ? skin.brighter (0.4f) : faint, 9.0f, 36, true);
            }
            text ("a SAVED slot gets overwritten   -   click outside to cancel", { inner.getX(), Bm - 22.0f * s, inner.getWidth(), 16.0f * s }, grey, 8.5f, 36, false);
        }
    }
    else if (current == 1)
    {
        // The list's full height: six sections of 70. It has to match the sections table and the
        // step at the end of the loop, since both the scrolling and the thumb are worked out from
        // it.
        const float total = 420.0f * s, range = total - N;
        // Eases from 0 to the end and back. The 10 extra units leave some space under the last
        // section, and jmax stops the list from moving when it fits the page.
        const float scrolled = (0.5f - 0.5f * std::cos (0.35f * time)) * juce::jmax (0.0f, range + 10.0f * s);
        struct Section
        {
            const char* title;
            std::vector<const char*> buttons;
        };
        static const Section sections[] = {
            { "ERA", { "MF1", "MF2", "MF3", "MF4" } },
            { "SOUND", { "VIBE", "PRESETS", "CLEAN A/B", "RESET KNOBS" } },
            { "SCREEN", { "AUTO VIEW", "VIEW 6" } },
            { "LOOK", { "SHELL: JET BLACK" } },
            { "OPEN", { "SETTINGS", "MANUAL", "MUSIC", "RESET UI" } },
            { "APP", { "AUDIO SETUP", "INPUT", "SHAPED WINDOW" } },
        };
        static const juce::uint32 swatches[] = { 0xff3d7bff, 0xffff3d5a, 0xff3dff8b, 0xffa45bff, 0xffff9a3d };
        float y = M + 8.0f * s - scrolled;
        // The list scrolls under the tab row, not over it.
        juce::Graphics::ScopedSaveState listClip (g);
        g.reduceClipRegion (Rect (inner.getX(), M, inner.getWidth(), N).toNearestInt());
        for (const auto& section : sections)
        {
            // Found by title, and its row is cut off at 180 to leave space for the colour
            // swatches, which start at 190 and end at 374.
            const bool lookSection = juce::String (section.title) == "LOOK";
            g.setColour (skin.brighter (0.3f));
            g.fillEllipse (inner.getX() + 10.0f * s, y + 3.0f * s, 12.0f * s, 12.0f * s);
            text (section.title, { inner.getX() + 30.0f * s, y, 200.0f * s, 18.0f * s }, juce::Colour (0xffe6e9f0), 11.0f, 33, true);
            const float x0 = inner.getX() + 10.0f * s, x1 = lookSection ? inner.getX() + 180.0f * s : inner.getRight() - 22.0f * s;
            const int count = (int) section.buttons.size();
            // Shares the row among the buttons after taking off the gaps of 6. Four buttons in a
            // row from 10 to 490 get (480 - 18) / 4 = 115.5 each.
            const float bw = (x1 - x0 - 6.0f * s * (float) (count - 1)) / (float) count;
            for (int b = 0; b < count; ++b)
            {
                const Rect r (x0 + (float) b * (bw + 6.0f * s), y + 22.0f * s, bw, 34.0f * s);
                g.setColour (buttonFill);
                g.fillRoundedRectangle (r, 5.0f * s);
                g.setColour (white.withAlpha ((juce::uint8) 0x14));
                g.drawRoundedRectangle (r, 5.0f * s, 1.0f);
                text (section.buttons[(size_t) b], r.reduced (4.0f * s, 0.0f), white, 10.0f, 36, true);
            }
            if (lookSection)
                for (int l = 0; l < 5; ++l)
                {
                    g.setColour (juce::Colour (swatches[l]));
                    g.fillRoundedRectangle ({ inner.getX() + (190.0f + 38.0f * (float) l) * s, y + 24.0f * s, 32.0f * s, 30.0f * s }, 5.0f * s);
                }
            y += 70.0f * s;
        }
        // Thumb height is to the page as the page is to the list: 246 * 246 / 420 is about 144.
        // Its travel uses the same range plus 10 as scrolled, so it reaches the end exactly when
        // the list does.
        const float thumb = total > 0.0f ? N * N / total : 0.0f;
        g.setColour (skin.withAlpha ((juce::uint8) 0xd9));
        g.fillRoundedRectangle ({ inner.getRight() - 9.0f * s, M + 6.0f * s + (N - thumb - 12.0f * s) * scrolled / juce::jmax (1.0f, range + 10.0f * s),
                                  5.0f * s, thumb }, 2.5f * s);
    }
    else
    {
        struct Button
        {
            const char* text;
            float x, w;
        };
        static const Button buttons[] = { { "+ ADD FILES", 8.0f, 112.0f }, { "<<", 128.0f, 40.0f }, { "PLAY", 172.0f, 70.0f }, { ">>", 246.0f, 40.0f }, { "BIG PLAYER", 400.0f, 104.0f } };
        for (const auto& b : buttons)
        {
            const Rect r (inner.getX() + b.x * s, M + 6.0f * s, b.w * s, 28.0f * s);
            g.setColour (buttonFill);
            g.fillRoundedRectangle (r, 5.0f * s);
            text (b.text, r.reduced (3.0f * s, 0.0f), white, 10.0f, 36, true);
        }
        static const char* const names[] = { "SAVE ROOM", "BOOT FOG", "LOBBY 2003", "STARS MUST BURN", "my beat.wav", "vocal take 3.mp3" };
        static const char* const subtitles[] = { "lo-fi / 76 bpm", "ambient / 60 bpm", "bossa lounge / 92 bpm", "trap / 140 bpm", "", "" };
        const float T = M + 40.0f * s;
        // What remains after the button row above and the hint line below, shared by five rows. At
        // full size that is 180, or 36 for each row.
        const float H = juce::jmax (0.0f, juce::jmax (0.0f, juce::jmax (0.0f, Bm - T) - 22.0f * s) - 4.0f * s);
        const float h = H / 5.0f;
        const int selected = (int) std::floor (0.8f * time) % 6;
        // Six entries share five rows, so one step of scrolling is enough: 0 while entries 0 to 3
        // are selected, 1 for entries 4 and 5.
        const float scrolled = (float) juce::jlimit (0, 1, selected - 3);
        for (int l = 0; l < 6; ++l)
        {
            const Rect row (inner.getX() + 8.0f * s, T + 4.0f * s + ((float) l - scrolled) * h, inner.getWidth() - 16.0f * s, juce::jmax (0.0f, h - 4.0f * s));
            // Leaves out rows that do not fit completely: the last entry before scrolling and the
            // first one after it. The small allowances absorb rounding, so a row that just fits is
            // not lost.
            if (row.getY() < T + 1.0f || row.getBottom() > T + 2.0f + H + 1.0f)
                continue;
            const bool on = l == selected;
            g.setColour (on ? skin.withAlpha (0.26f) : white.withAlpha (0.035f));
            g.fillRoundedRectangle (row, 6.0f * s);
            if (on)
            {
                g.setColour (white.withAlpha (0.7f));
                g.drawRoundedRectangle (row, 6.0f * s, 1.4f);
            }
            const Rect chip (row.getX() + 8.0f * s, row.getCentreY() - 8.0f * s, 44.0f * s, 16.0f * s);
            // The first four entries are stations and the rest files, so names, subtitles and this
            // limit depend on the same order.
            const bool radio = l < 4;
            g.setColour (radio ? skin.withAlpha ((juce::uint8) 0x38) : juce::Colour (0x383fe0b0));
            g.fillRoundedRectangle (chip, 4.0f * s);
            text (radio ? "RADIO" : "FILE", chip, radio ? skin.brighter (0.5f) : green, 8.5f, 36, true);
            text (names[l], { chip.getRight() + 10.0f * s, row.getY(), 220.0f * s, row.getHeight() }, white, 13.0f, 33, true);
            if (subtitles[l][0] != 0)
                text (subtitles[l], { row.getRight() - 160.0f * s, row.getY(), 150.0f * s, row.getHeight() }, juce::Colour (0xff9aa3b8), 10.0f, 34, false);
        }
        text ("UP / DOWN OR SCROLL TO BROWSE  -  ENTER OR CLICK TO PLAY", { inner.getX(), Bm - 22.0f * s, inner.getWidth(), 22.0f * s }, skin.brighter (0.4f), 9.5f, 36, true);

        const float f = frac (0.4f * time);
        // Shown only for demo 1, and on the same clock as the file in mediaPlayerFigure: the frame
        // appears at 0.45, when the file has arrived, and goes at 0.8 together with it.
        if (demo == 1 && f > 0.45f && f < 0.8f)
        {
            const Rect area (inner.getX(), M, inner.getWidth(), N);
            g.setColour (skin.withAlpha (0.2f));
            g.fillRect (area);
            g.setColour (skin);
            g.drawRect (area, 2.0f);
            text ("DROP TO ADD", area, white, 16.0f, 36, true);
        }
    }
}
