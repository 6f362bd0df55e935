/*
 * Paints knobs and sliders in the finish and accent colours of a LookRecord, which is read afresh
 * on each paint. What a knob must remember between paints (last position, pulse, trailing ghost
 * position and cached pictures) lives in the slider's own property set, so one look can serve many
 * sliders. A knob is built from back to front: cached track, notches, trail, value arc, cached
 * body, then rim and pointer. The cached layers hold what changes rarely, while whatever follows
 * the music, the pulse or the mouse is drawn live over or between them.
 */
#include "ui/look/QSLook.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/LayerCache.h"
#include "ui/look/LookState.h"
#include "ui/look/QSLookPaint.h"
#include "ui/look/ThemeTables.h"

#include <cmath>
#include <cstring>

using namespace qsLookPaint;

namespace
{
const juce::Colour steel (0xff7a8194u);

// Angles are in radians, clockwise from twelve o'clock. Sorting the two ends lets callers pass
// them in either order, which the trail needs because the knob can turn both ways.
juce::Path arcPath (float cx, float cy, float radius, float a0, float a1)
{
    juce::Path arc;
    arc.addCentredArc (cx, cy, radius, radius, 0.0f, juce::jmin (a0, a1), juce::jmax (a0, a1), true);
    return arc;
}

// Uses the same angle convention as arcPath: angle 0 lies straight above the centre and pi/2 to
// its right, hence sine for x and minus cosine for y.
juce::Point<float> onAngle (float cx, float cy, float distance, float angle)
{
    return { cx + distance * std::sin (angle), cy - distance * std::cos (angle) };
}

/** A knob's cached pictures, kept in its own property set so that they go with it. */
struct KnobPictures : juce::ReferenceCountedObject
{
    LayerCache track, body;
    // The value arc's two outlines, stroked once per arc: the arc's colour moves with the music on every frame,
    // its shape only with the value.
    std::uint64_t arcKey = 0;
    juce::Path arcGlow, arcCore;
};

// Finds the slider's pictures or creates them on first use. The var in the property set holds the
// reference that keeps the object alive, so the returned reference is good only while that
// property stays in place.
KnobPictures& knobPictures (juce::Slider& slider)
{
    auto& props = slider.getProperties();
    if (auto* kept = dynamic_cast<KnobPictures*> (props["knobPictures"].getObject()))
        return *kept;
    auto* made = new KnobPictures();
    props.set ("knobPictures", juce::var (made));
    return *made;
}

// Rounds each value to 1/4096 of a unit before mixing, so 10.5 enters as 43008 and tiny float
// noise does not force a redraw.
std::uint64_t knobGeometryKey (float cx, float cy, float r)
{
    auto key = layerKeySeed;
    for (auto v : { cx, cy, r })
        key = mixKey (key, (long long) std::llround ((double) v * 4096.0));
    return key;
}

// Neutral record for a look built without one (tools and tests).
const LookRecord& fallbackRecord()
{
    static const LookRecord record;
    return record;
}
}

// Only the pointer is kept, so a record passed in must outlive this look.
QSLook::QSLook (const LookRecord* lookRecord)
    : record (lookRecord != nullptr ? lookRecord : &fallbackRecord())
{
}

QSLook::~QSLook() = default;

juce::MouseCursor QSLook::getMouseCursorFor (juce::Component& component)
{
    const auto own = juce::LookAndFeel_V4::getMouseCursorFor (component);
    // Only the normal arrow is replaced; a component that asks for another cursor keeps it.
    return own == juce::MouseCursor::NormalCursor ? plainPointer : own;
}

//==============================================================================
void QSLook::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                               float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    auto& props = slider.getProperties();
    const auto pos = sliderPos;
    // On the first paint the default is the current position, so a knob does not pulse merely for
    // appearing.
    const auto last = (float) (double) props.getWithDefault ("lp", pos);

    if (std::abs (pos - last) > 0.0005f)
        props.set ("pulse", 1.0);

    props.set ("lp", pos);

    const auto pulse = (float) (double) props.getWithDefault ("pulse", 0.0);
    const auto off = (bool) props.getWithDefault ("off", false);

    // Leaves a margin of 4 units on each side for ticks and glow; the clamp keeps the radius from
    // going negative in tiny bounds. At 68 x 68 the radius r is 30, the body 24 and the cap 17.4.
    const auto w = (float) juce::jmax (width - 8, 0), h = (float) juce::jmax (height - 8, 0);
    const auto r = juce::jmin (w, h) / 2.0f;
    const auto cx = (float) x + 4.0f + w / 2.0f, cy = (float) y + 4.0f + h / 2.0f;
    const auto start = rotaryStartAngle, end = rotaryEndAngle;
    const auto F = juce::Colour (shellFinishColour (record->finish));
    const auto S = juce::Colour (record->skinColour);

    // A switched-off knob gets a plain grey drawing and returns early: the ghost position and the
    // cached pictures stay untouched, while the last position above is already updated.
    if (off)
    {
        g.setColour (alpha (steel, 0.18f));
        g.strokePath (arcPath (cx, cy, r - 3.0f, start, end), roundStroke (3.0f));
        g.setColour (juce::Colour (0xff060709u));
        fillCircle (g, cx, cy, 0.8f * r);
        g.setColour (F.brighter (0.18f).darker (0.4f));
        fillCircle (g, cx, cy, 0.58f * r);

        const auto capBox = juce::Rectangle<float> (cx - 0.58f * r, cy - 0.58f * r, 1.16f * r, 1.16f * r);
        g.setColour (alpha (steel, 0.5f));
        g.setFont (bodyFont (juce::jmax (0.29f * r, 8.0f), true));
        drawFitText (g, "OFF", snapped (capBox), juce::Justification::centred);
        return;
    }

    const auto angle = start + pos * (end - start);
    const auto notches = (int) props.getWithDefault ("notches", 0);
    const auto old = (float) (double) props.getWithDefault ("ghost", pos);
    // The ghost closes 30% of the remaining gap on each paint, so a jump from 0 to 1 gives 0.3,
    // 0.51, 0.657 and so on. Its speed follows the repaint rate, not the clock, and the snap below
    // 0.002 lets it arrive.
    auto ghost = old + (pos - old) * 0.3f;

    if (std::abs (ghost - pos) < 0.002f)
        ghost = pos;

    props.set ("ghost", ghost);

    const auto trails = (bool) props.getWithDefault ("trails", true);
    const auto w0 = record->wave (0.35f, 0.013f * (float) x);

    // Track and ticks, and below the body and cap: pictures redrawn when the size, place, value or finish change.
    auto& pictures = knobPictures (slider);
    const auto pixels = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto geometry = mixKey (mixKey (knobGeometryKey (cx, cy, r), (long long) std::llround (start * 1.0e5f)),
                                  (long long) std::llround (end * 1.0e5f));
    // Whatever the drawing callback depends on must be part of the key, or a stale picture stays
    // on screen. The area reaches 6 units past r to take in the longest ticks, which end at r + 4.
    pictures.track.draw (g, { cx - r - 6.0f, cy - r - 6.0f, 2.0f * r + 12.0f, 2.0f * r + 12.0f }, geometry, pixels,
                         [&] (juce::Graphics& lg)
    {
        lg.setColour (alpha (steel, 0.25f));
        lg.strokePath (arcPath (cx, cy, r - 3.0f, start, end), roundStroke (3.0f));
        lg.setColour (alpha (steel, 0.35f));

        for (int i = 0; i <= 10; ++i)
        {
            const auto a = start + (end - start) * (float) i / 10.0f;
            // The two ends and the middle of the range get the longer ticks.
            const auto outer = (i == 0 || i == 5 || i == 10) ? r + 4.0f : r + 2.5f;
            lg.drawLine (juce::Line<float> (onAngle (cx, cy, r + 1.0f, a), onAngle (cx, cy, outer, a)), 1.0f);
        }
    });

    // At least two notches are needed, since span is a divisor. With 5 notches they sit 0.25 apart
    // and one lights up within 0.125 of the position, so 0.3 lights the notch at 0.25.
    if (notches > 1)
    {
        const auto span = (float) (notches - 1);

        for (int i = 0; i < notches; ++i)
        {
            const auto t = (float) i / span;
            const auto centre = onAngle (cx, cy, r + 3.5f, start + (end - start) * t);
            const auto active = std::abs (t - pos) < 0.5f / span;
            g.setColour (active ? S.brighter (0.4f + 0.5f * pulse) : alphaByte (steel, 140));
            fillCircle (g, centre.x, centre.y, (active ? 4.5f : 3.0f) / 2.0f);
        }
    }

    if (trails && record->animate && std::abs (old - pos) > 0.004f)
    {
        // The trail runs from the ghost's place before this paint's step to the current angle. Its
        // opacity grows with the gap, 0.3 for a gap of 0.05, and is capped at 0.7.
        g.setColour (alpha (juce::Colours::white, juce::jmin (6.0f * std::abs (old - pos), 0.7f)));
        g.strokePath (arcPath (cx, cy, r - 3.0f, start + old * (end - start), angle), roundStroke (6.0f));
    }

    // Value arc
    const auto glowWidth = 8.0f + 6.0f * pulse;
    // The key covers everything that shapes the outlines. The glow width is in it because it grows
    // with the pulse, and the pixel scale because it sets the accuracy of the stroked curves.
    // Colour is left out, as it is applied only when filling.
    auto arcKey = mixKey (mixKey (geometry, angle), glowWidth);
    arcKey = mixKey (mixKey (mixKey (mixKey (arcKey, cx), cy), r), pixels);
    // The empty check forces a build on the first paint, whatever the key happens to be.
    if (arcKey != pictures.arcKey || pictures.arcCore.isEmpty())
    {
        const auto valueArc = arcPath (cx, cy, r - 3.0f, start, angle);
        pictures.arcGlow.clear();
        pictures.arcCore.clear();
        roundStroke (glowWidth).createStrokedPath (pictures.arcGlow, valueArc, {}, pixels);
        roundStroke (3.0f).createStrokedPath (pictures.arcCore, valueArc, {}, pixels);
        pictures.arcKey = arcKey;
    }
    // At rest, with wave 0.5, no level and no pulse, the glow's alpha is 0.21.
    g.setColour (alpha (S, 0.16f + 0.1f * w0 + 0.5f * record->level + 0.45f * pulse));
    g.fillPath (pictures.arcGlow);
    g.setColour (S.brighter (0.6f * pulse));
    g.fillPath (pictures.arcCore);

    // Body
    const auto c = 0.58f * r;
    // The cap's centre sits 7% of r towards the pointer. The live rim and pointer below use the
    // same px and py, so they stay aligned with the cap inside the cached picture.
    const auto px = cx + 0.07f * r * std::sin (angle), py = cy - 0.07f * r * std::cos (angle);
    // The body uses the finish colour but not the accent, so only the finish joins the geometry
    // and angle here. An accent used inside the callback would have to be added to the key.
    const auto bodyKey = mixKey (mixKey (geometry, (long long) std::llround (angle * 1.0e5f)), (unsigned int) F.getARGB());
    pictures.body.draw (g, { cx - r - 2.0f, cy - r - 2.0f, 2.0f * r + 10.0f, 2.0f * r + 12.0f }, bodyKey, pixels,
                        [&] (juce::Graphics& lg)
    {
        const auto R = 0.8f * r;
        lg.setGradientFill (juce::ColourGradient (juce::Colour (0xff030405u), cx, cy - R,
                                                 juce::Colour (0xff060709u).brighter (0.15f), cx, cy + R, false));
        fillCircle (lg, cx, cy, R);
        lg.setColour (alphaByte (juce::Colours::black, 128));
        strokeCircle (lg, cx, cy, R, 1.5f);

        // Cap, leaning towards the pointer
        const auto wall = 0.3f * c;
        const auto B = F.brighter (0.18f);

        lg.setColour (alphaByte (juce::Colours::black, 140));
        fillCircle (lg, px + 3.0f, py + wall + 5.0f, c);

        // The stem joins a foot fixed under the knob's centre to the shifted cap, which makes the
        // lean visible.
        juce::Path stem;
        stem.addEllipse (cx - 0.55f * c, cy + wall - 0.55f * c, 1.1f * c, 1.1f * c);
        stem.addEllipse (px - 0.55f * c, py - 0.55f * c, 1.1f * c, 1.1f * c);
        juce::Path stemLine;
        stemLine.startNewSubPath (cx, cy + wall);
        stemLine.lineTo (px, py);
        juce::Path stemBar;
        juce::PathStrokeType (1.1f * c).createStrokedPath (stemBar, stemLine);
        stem.addPath (stemBar);
        // The discs and the bar overlap; with even-odd filling the overlaps could turn into holes.
        stem.setUsingNonZeroWinding (true);
        lg.setColour (B.darker (0.8f));
        lg.fillPath (stem);

        juce::Path wallPath;
        wallPath.addEllipse (px - c, py + wall - c, 2.0f * c, 2.0f * c);
        // The rectangle joins the lower disc to the cap's widest line. The cap face is painted
        // later and covers the upper part, leaving just the side showing.
        wallPath.addRectangle (px - c, py, 2.0f * c, wall);
        wallPath.setUsingNonZeroWinding (true);
        juce::ColourGradient wallFill (B.darker (0.2f), px - c, 0.0f, B.darker (0.85f), px + c, 0.0f, false);
        wallFill.addColour (0.3, B.brighter (0.15f));
        lg.setGradientFill (wallFill);
        lg.fillPath (wallPath);

        lg.setColour (alphaByte (juce::Colours::black, 89));

        for (int k = 1; k <= 15; ++k)
        {
            // Steps of 11.25 degrees from -78.75 to 78.75, with k = 8 pointing straight down. The
            // ribs keep to the front half because the cap face hides the back.
            const auto theta = (float) k * juce::MathConstants<float>::pi / 16.0f - juce::MathConstants<float>::halfPi;
            const auto lx = px + c * std::sin (theta), ly = py + c * std::cos (theta);
            lg.drawLine (lx, ly, lx, ly + wall, 1.0f);
        }

        // The face, the dark dish, the highlight and the rings are laid over one another in this
        // order, with the gradient centres shifted up and left so that the light seems to come
        // from there.
        lg.setGradientFill (juce::ColourGradient (B.brighter (0.35f), px - 0.55f * c, py - 0.75f * c,
                                                 B.darker (0.45f), px + 0.6f * c, py + 0.9f * c, true));
        fillCircle (lg, px, py, c);

        lg.setGradientFill (juce::ColourGradient (alphaByte (juce::Colours::black, 89), px - 0.2f * c, py - 0.3f * c,
                                                 juce::Colours::transparentBlack, px + 0.3f * c, py + 0.6f * c, true));
        fillCircle (lg, px, py, 0.8f * c);

        lg.setGradientFill (juce::ColourGradient (alphaByte (juce::Colours::white, 71), px - 0.45f * c, py - 0.55f * c,
                                                 juce::Colour (0x00ffffffu), px - 0.1f * c, py - 0.1f * c, true));
        lg.fillEllipse (px - 0.85f * c, py - 0.9f * c, 0.9f * c, 0.7f * c);

        lg.setColour (alphaByte (juce::Colours::black, 71));
        for (auto ring : { 0.78f, 0.56f, 0.34f })
            strokeCircle (lg, px, py, ring * c, 1.0f);
    });

    // The rim depends on the mouse and the running wave, so it is drawn live instead of going into
    // the body picture.
    if (slider.isMouseOverOrDragging())
    {
        g.setColour (alpha (S, 0.5f + 0.3f * w0));
        strokeCircle (g, px, py, c, 1.6f);
    }
    else
    {
        g.setColour (alphaByte (juce::Colours::white, 26));
        strokeCircle (g, px, py, c, 1.2f);
    }

    // The pointer dot stops shrinking at a radius of 2.5, which applies to knobs with r below
    // about 39. It sits at 78% of the cap's radius with a halo twice its size behind it.
    const auto d = juce::jmax (0.11f * c, 2.5f);
    const auto tip = onAngle (px, py, 0.78f * c, angle);
    g.setColour (alpha (S, 0.35f + 0.3f * pulse));
    fillCircle (g, tip.x, tip.y, 2.0f * d);
    g.setColour (S.brighter (0.4f));
    fillCircle (g, tip.x, tip.y, d);
}

//==============================================================================
void QSLook::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                               float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider)
{
    const auto W = (float) width;
    const auto fx = (float) x;
    const auto S = juce::Colour (record->skinColour);

    // The hue test comes before the style test, so a slider marked this way gets the rainbow bar
    // whatever its style.
    if ((bool) slider.getProperties().getWithDefault ("hue", false))
    {
        const auto top = (float) y + (float) height / 2.0f - 8.0f;

        for (int i = 0; i < 60; ++i)
        {
            g.setColour (juce::Colour::fromHSV ((float) i / 60.0f, 0.85f, 1.0f, 1.0f));
            // Each strip is one unit wider than its share, so rounding leaves no gaps between
            // neighbours.
            g.fillRect (juce::Rectangle<float> (fx + W * (float) i / 60.0f, top, W / 60.0f + 1.0f, 16.0f));
        }

        g.setColour (alphaByte (juce::Colours::black, 128));
        g.drawRoundedRectangle (fx, top, W, 16.0f, 4.0f, 1.2f);

        // The marker is placed from the slider's value, not from sliderPos, and the same
        // proportion is its hue, so its colour matches the bar beneath it.
        const auto p = (float) slider.valueToProportionOfLength (slider.getValue());
        const auto tx = fx + W * p, ty = top + 8.0f;
        g.setColour (alphaByte (juce::Colours::black, 153));
        g.fillEllipse (tx - 13.0f, ty - 11.0f, 26.0f, 26.0f);
        g.setColour (juce::Colours::white);
        g.fillEllipse (tx - 12.0f, ty - 12.0f, 24.0f, 24.0f);
        g.setColour (juce::Colour::fromHSV (p, 0.85f, 1.0f, 1.0f));
        g.fillEllipse (tx - 8.5f, ty - 8.5f, 17.0f, 17.0f);
        return;
    }

    if (style != juce::Slider::LinearHorizontal)
    {
        juce::LookAndFeel_V4::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
        return;
    }

    // Centres the 7-unit groove vertically: with y 0 and height 30 it starts at 11.5, and the
    // 20-unit thumb below runs from 5 to 25.
    const auto top = (float) y + (float) height / 2.0f - 3.5f;
    // Drawn one unit lower than the groove, so only a thin light edge remains visible under it.
    g.setColour (alphaByte (juce::Colours::white, 18));
    g.fillRoundedRectangle (fx, top + 1.0f, W, 7.0f, 3.5f);
    g.setColour (juce::Colour (0xff040506u));
    g.fillRoundedRectangle (fx, top, W, 7.0f, 3.5f);
    g.setColour (alphaByte (juce::Colours::black, 140));
    g.fillRoundedRectangle (fx, top, W, 2.5f, 1.5f);

    const auto left = juce::jmin (sliderPos, fx);
    // The filled part runs from the left end to the thumb; a position left of the track gives
    // width 0 instead of a negative one.
    const auto fw = juce::jmax (sliderPos - fx, 0.0f);
    g.setColour (alphaByte (S, 64));
    g.fillRoundedRectangle (left, top - 3.0f, fw, 13.0f, 5.0f);
    g.setGradientFill (juce::ColourGradient (S.brighter (0.45f), 0.0f, top, S.darker (0.3f), 0.0f, top + 7.0f, false));
    g.fillRoundedRectangle (left, top, fw, 7.0f, 3.5f);

    // The thumb is centred on sliderPos, so at either end of the track half of its 12 units
    // reaches past that position. Shadow, grey lower edge, white face and accent mark follow from
    // back to front.
    const auto tx = sliderPos - 6.0f, ty = top + 3.5f - 10.0f;
    g.setColour (alphaByte (juce::Colours::black, 115));
    g.fillRoundedRectangle (tx + 0.8f, ty + 2.5f, 12.0f, 20.0f, 3.5f);
    g.setColour (juce::Colour (0xff9aa3b8u));
    g.fillRoundedRectangle (tx, ty + 1.2f, 12.0f, 20.0f, 3.5f);
    g.setGradientFill (juce::ColourGradient (juce::Colours::white, 0.0f, ty, juce::Colour (0xffcfd6e4u), 0.0f, ty + 20.0f, false));
    g.fillRoundedRectangle (tx, ty, 12.0f, 20.0f, 3.5f);
    g.setColour (alphaByte (S, 204));
    g.fillRoundedRectangle (tx + 5.0f, ty + 5.0f, 2.0f, 10.0f, 1.0f);
}
