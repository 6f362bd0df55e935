/*
 * Turns the companion's current state (position, step, act, pose, mood, heat, frost) into pixels
 * and into the rectangles that must be repainted. placeBubble works out the bubble's rectangle,
 * opacity and text width, and both drawBubble and coveredArea read those results, so it has to run
 * before repaintDirty and paint. paint layers the trail, the figure and the bubble in that order.
 * drawFigure works in unscaled units under one transform anchored at the floor and passes its
 * centre point to the limb, body, arm and emote helpers, while the trail and bubble are drawn in
 * plain component coordinates. Motion comes from clock, the shared beat and per-act timers, so
 * painting mostly samples state, while the easing of the bubble moves on with each placeBubble
 * call that gets that far.
 */
#include "mascot/StarBuddy.h"

#include "mascot/BuddyBubble.h"
#include "mascot/StarBuddyProps.h"
#include "mascot/StarzyDrawing.h"
#include "ui/editor/TempoTracker.h"
#include "ui/look/FitText.h"
#include "ui/look/LookState.h"
#include "ui/look/Fonts.h"

#include <cmath>

// The companion's own speech bubble, the repaint of the area he covers, and his figure: the comet trail, embers,
// glow, skateboard, limbs, the star body with its face, hat, frost and headphones, the rap arms, emotes and notes.
// Props and acts are in StarBuddyProps.cpp.

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
constexpr juce::uint32 eyeInk = 0xff2a1405;

// floor, not truncation, keeps the phase rising for negative beats: -0.25 gives 0.75. The
// subtraction is done in double so that a large beat count does not lose its fraction before the
// narrowing to float.
float frac (double v) { return (float) (v - std::floor (v)); }

juce::Colour bodyColour()
{
    // Adding 1 before fmod wraps a slightly negative hue instead of passing it on: -0.1 becomes
    // 0.9, and 1.25 becomes 0.25.
    return juce::Colour::fromHSV (std::fmod (LookState::starzyHue + 1.0f, 1.0f), juce::jlimit (0.0f, 1.0f, LookState::starzySat), 1.0f, 1.0f);
}

// Angles are JUCE's: radians, clockwise from twelve o'clock. So -1.9 to 1.9 passes over the top
// (headband, happy eyes), and 1.9 to 4.4 passes through the bottom (smiles, the chain).
juce::Path ellipticArc (float cx, float cy, float rx, float ry, float from, float to)
{
    juce::Path p;
    p.addCentredArc (cx, cy, rx, ry, 0.0f, from, to, true);
    return p;
}

void strokeLine (juce::Graphics& g, float x1, float y1, float x2, float y2, float thickness)
{
    g.drawLine (x1, y1, x2, y2, thickness);
}

// The callers pass the whole line rather than the typed part, so the font cannot change halfway
// through typing and the measured width matches what is laid out.
juce::Font bubbleFont (const juce::String& text)
{
    return fontForText (bodyFont (18.0f, true), text);
}
} // namespace

//==============================================================================
// The bubble.

juce::TextLayout HelpOverlay::StarBuddy::layoutBubbleText (const juce::String& shownText, float width, float alpha) const
{
    // The untyped rest is laid out too, unseen, so that no word jumps to the next line while the line types;
    // Japanese breaks between its wide characters.
    return layOutSpeech (shownText, shownLine, bubbleFont (shownLine), juce::Colour (0xfff1f3f8).withMultipliedAlpha (alpha), width);
}

// Call it once per animation tick: bubbleSize and bubblePos move a fixed share of the way to their
// targets on each call, whatever time has passed. While bubblePlaced is false, size, side and
// position are taken at once instead of eased. The early returns leave bubblePlaced alone, so a
// bubble that comes back without a reset eases on from where it was.
void HelpOverlay::StarBuddy::placeBubble()
{
    // Cleared before any early return, because an empty rectangle is how drawBubble and
    // coveredArea learn that there is no bubble.
    bubbleRect = {};
    bubbleAlpha = 0.0f;
    if (bubbleHold <= 0.0f || shownLine.isEmpty())
        return;

    const float s = scale, W = (float) getWidth(), H = (float) getHeight();
    const float X = x + shakeX;
    // The body's middle stands 22 units above the floor, raised by lift and moved by bob and
    // shake. drawBubble and coveredArea repeat this sum, so change all three together.
    const float bodyY = groundY() + (-22.0f - lift + bob + shakeY) * s;

    // Fades out as he walks off either side.
    const float edge = worldAct == 20 ? 1.0f : juce::jlimit (0.0f, 1.0f, juce::jmin (W + 20.0f - X, X + 20.0f) / 110.0f);
    // A cubic ease-out: quick at first, then settling. With bubblePop at 0.5 it is already 1 -
    // 0.125 = 0.875.
    const float pop = 1.0f - std::pow (1.0f - bubblePop, 3.0f);
    // Stays at 1 until bubbleHold falls below 0.4, then drops in a straight line: 0.2 left gives
    // 0.5.
    const float ending = juce::jmin (2.5f * bubbleHold, 1.0f);
    const float alpha = pop * ending * edge;
    if (alpha <= 0.01f)
        return;

    // Limits beyond plus or minus 100000 stand for no limit. A real maxX puts the bubble on his
    // left and a real minX on his right, so that it stays out of the side he may not enter.
    const bool rightBound = maxX < 100000.0f, leftBound = minX > -100000.0f;
    // The widest the bubble may plan for: half the component, at most 470 px. With a limit on one
    // side it also shrinks to the room beside him, but not below 160 px. For example, X = 300 at
    // scale 1 with maxX set leaves 300 - 30 - 8 = 262 px.
    float budget = juce::jmin (W / 2.0f, 470.0f);
    if (rightBound)
        budget = juce::jmin (budget, juce::jmax (X - 30.0f * s - 8.0f, 160.0f));
    else if (leftBound)
        budget = juce::jmin (budget, juce::jmax (W - X - 30.0f * s - 8.0f, 160.0f));

    // The 28 px are the side padding that drawBubble takes off again, and the 4 px are slack so
    // that rounding does not wrap a line that just fits. A 300 px line within a 470 px budget gets
    // 304 px of text and a box 338 px wide.
    const float tw = juce::jmax (1.0f, juce::jmin (bubbleFont (shownLine).getStringWidthFloat (shownLine) + 4.0f, budget - 28.0f));
    // Measuring needs a full text layout, so the height is kept until the line changes or the
    // width moves by more than half a pixel.
    if (shownLine != bubbleLayoutText || std::abs (tw - bubbleLayoutWidth) > 0.5f)
    {
        bubbleLayoutText = shownLine;
        bubbleLayoutWidth = tw;
        bubbleTextHeight = layoutBubbleText (shownLine, tw, 1.0f).getHeight();
    }

    const float targetW = tw + 34.0f;
    // The cap of H - 4 matches the 2 px kept free at the top and bottom when the bubble is placed
    // below. The floor of 1 keeps the size positive in a tiny component.
    const float targetH = juce::jmax (1.0f, juce::jmin (bubbleTextHeight + 24.0f, H - 4.0f));
    if (! bubblePlaced || bubbleSize.x <= 0.0f)
        bubbleSize = { targetW, targetH };
    else
        bubbleSize += (juce::Point<float> (targetW, targetH) - bubbleSize) * 0.3f;

    // He keeps his side until the other one has 120 px more room.
    if (! bubblePlaced)
        bubbleOnLeft = X > W - X;
    else if (bubbleOnLeft && W - X > X + 120.0f)
        bubbleOnLeft = false;
    else if (! bubbleOnLeft && X > W - X + 120.0f)
        bubbleOnLeft = true;

    // The side offsets use the eased size, not the target, so the edge facing him keeps its
    // distance while the box is still growing.
    const float width = bubbleSize.x, height = bubbleSize.y;
    float left;
    if (rightBound)
    {
        // A limit overrides the side chosen above and is stored, so when the limit goes away the
        // choice carries on from this side.
        bubbleOnLeft = true;
        left = X - 30.0f * s - width;
    }
    else if (leftBound)
    {
        bubbleOnLeft = false;
        left = X + 30.0f * s;
    }
    else
    {
        left = bubbleOnLeft ? X - 30.0f * s - width : X + 30.0f * s;
    }
    // Kept inside the component just while he is in it; once he has walked past an edge, the
    // bubble is allowed to leave with him. The inner jmax keeps the upper limit from falling below
    // the lower one when the bubble is wider than the component.
    if (X > 0.0f && X < W)
        left = juce::jlimit (4.0f, juce::jmax (W - width - 4.0f, 4.0f), left);
    // Centred 10 px above his body, with a slow 2.5 px float so that it does not look pinned.
    float top = juce::jlimit (2.0f, juce::jmax (H - height - 2.0f, 2.0f),
                                    bodyY - height / 2.0f - 10.0f + 2.5f * std::sin (2.1f * clock));

    // Never over what the user is typing in or dragging: his other side first, then above or below it.
    if (const auto busy = busyControlArea().expanded (6.0f); ! busy.isEmpty())
    {
        // Tests the full eased size, before the pop scaling below. The fallbacks run in order: the
        // other side at the same height, then above the control, then below it. If none of them
        // fits, the first position stands.
        const auto clear = [&] (float l, float t) { return ! juce::Rectangle<float> (l, t, width, height).intersects (busy); };
        if (! clear (left, top))
        {
            float otherLeft = bubbleOnLeft ? X + 30.0f * s : X - 30.0f * s - width;
            otherLeft = juce::jlimit (4.0f, juce::jmax (W - width - 4.0f, 4.0f), otherLeft);
            if (clear (otherLeft, top))
            {
                left = otherLeft;
                // The swap is remembered, so the next call starts from the side that was free.
                // With minX or maxX set it is overwritten there and the search simply runs again.
                bubbleOnLeft = ! bubbleOnLeft;
            }
            else if (busy.getY() - height - 2.0f >= 2.0f)
            {
                // Taken when the bubble would still sit at least 2 px from the top. With the
                // control at y = 120 and a bubble 80 px high, top becomes 120 - 80 - 2 = 38; left
                // is kept.
                top = busy.getY() - height - 2.0f;
            }
            else if (busy.getBottom() + 2.0f + height <= H - 2.0f)
            {
                top = busy.getBottom() + 2.0f;
            }
        }
    }

    const juce::Point<float> target (left, top);
    // The first placement jumps straight to the target, which makes the easing below add nothing.
    // Otherwise the bubble would slide in from a stale position.
    if (! bubblePlaced)
    {
        bubblePos = target;
        bubblePlaced = true;
    }
    // Covers 18% of the remaining distance per call: from 100 px away it moves 18 px, then about
    // 14.8 px.
    bubblePos += (target - bubblePos) * 0.18f;

    // The pop swells by up to 12% halfway through, and fading out shrinks the box to 85%. At rest
    // all three factors are 1. With bubblePop at 0.5 and no fade, k is 1.12 * 0.9825, about 1.10.
    const float k = (1.0f + 0.12f * std::sin (pi * juce::jlimit (0.0f, 1.0f, bubblePop))) * (0.86f + 0.14f * pop) * (0.85f + 0.15f * ending);
    const juce::Rectangle<float> eased (bubblePos.x, bubblePos.y, width, height);
    // Scaling goes into bubbleRect alone, around its centre. bubblePos and bubbleSize stay
    // unscaled, so the pop does not feed back into the easing.
    bubbleRect = eased.withSizeKeepingCentre (width * k, height * k);
    bubbleAlpha = alpha;
    // Deliberately the unscaled text width: lines would break differently from frame to frame if
    // the text followed the popping box.
    bubbleTextWidth = tw;
}

// Draws what placeBubble left behind and decides no placement itself. The order matters: shadow
// and fill, sheen, tail fill, glow, outlines, then text on top. Every colour is multiplied by the
// bubble's alpha so that the whole thing fades as one.
void HelpOverlay::StarBuddy::drawBubble (juce::Graphics& g)
{
    const auto r = bubbleRect;
    const float a = bubbleAlpha;
    if (r.getWidth() <= 0.0f || r.getHeight() <= 0.0f || a <= 0.01f || shownLine.isEmpty())
        return;

    const float X = x + shakeX;
    const float bodyY = groundY() + (-22.0f - lift + bob + shakeY) * scale;
    // Capping the radius at half the height also keeps the tail's vertical limits below in the
    // right order: a box 20 px high gets a radius of 10, and both limits meet at its middle.
    const float c = juce::jmin (r.getHeight() / 2.0f, 14.0f);
    juce::Path body;
    body.addRoundedRectangle (r, c);

    // The tail points at him from the side he is on.
    const float ty = juce::jlimit (r.getY() + c, r.getBottom() - c, bodyY);
    // The tail stops this far from his middle so that it does not stab into the star. It reaches
    // at most 16 px out of the box, and its root starts 2 px inside the edge so that no gap shows.
    const float d = 20.0f * scale;
    float x0, gx;
    if (X > r.getCentreX())
    {
        x0 = r.getRight() - 2.0f;
        gx = juce::jmin (r.getRight() + 16.0f, X - d);
    }
    else
    {
        x0 = r.getX() + 2.0f;
        gx = juce::jmax (r.getX() - 16.0f, X + d);
    }
    juce::Path tail;
    tail.startNewSubPath (x0, ty - 8.0f);
    tail.quadraticTo ((x0 + gx) / 2.0f, ty - 2.0f, gx, ty + 4.0f);
    tail.quadraticTo ((x0 + gx) / 2.0f, ty + 4.0f, x0, ty + 8.0f);
    // The fill needs a closed shape, but the stroked tail stays open at its root, or a line would
    // cut across between tail and bubble.
    auto tailFill = tail;
    tailFill.closeSubPath();

    const auto bodyColour = juce::Colour (0xff0d1017).withAlpha (0.58f * a);
    g.setColour (juce::Colours::black.withAlpha (0.16f * a));
    g.fillPath (body, juce::AffineTransform::translation (0.0f, 3.0f));
    g.setColour (bodyColour);
    g.fillPath (body);

    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.1f * a), 0.0f, r.getY(),
                                             juce::Colours::white.withAlpha (0.0f), 0.0f, r.getY() + r.getHeight() / 2.0f, false));
    g.fillRoundedRectangle (r.getX() + 1.5f, r.getY() + 1.0f, juce::jmax (r.getWidth() - 3.0f, 0.0f),
                            juce::jmax (r.getHeight() / 2.0f - 2.0f, 0.0f), juce::jmax (c - 1.5f, 2.0f));

    {
        // Where the tail overlaps the body it is not darkened twice.
        juce::Graphics::ScopedSaveState state (g);
        g.excludeClipRegion (r.toNearestInt());
        g.setColour (bodyColour);
        g.fillPath (tailFill);
    }

    const auto glow = starzyGlowColour();
    {
        juce::Graphics::ScopedSaveState state (g);
        // Clipping to the rounded body keeps the square fill from showing at the corners.
        g.reduceClipRegion (body);
        g.setGradientFill (juce::ColourGradient (glow.withAlpha (0.22f * a), 0.0f, r.getY(),
                                                 glow.withAlpha (0.0f), 0.0f, r.getY() + 0.7f * r.getHeight(), false));
        g.fillRect (r);
    }

    g.setColour (glow.withAlpha (0.55f * a));
    {
        juce::Graphics::ScopedSaveState state (g);
        // Leaves a gap in the body's outline where the tail joins, so that the two outlines read
        // as one shape.
        g.excludeClipRegion (juce::Rectangle<float> (x0 - 4.0f, ty - 7.0f, 8.0f, 14.0f).toNearestInt());
        g.strokePath (body, juce::PathStrokeType (1.2f));
    }
    g.strokePath (tail, juce::PathStrokeType (1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    const auto typed = speech.shownText();
    const float fontHeight = bubbleFont (shownLine).getHeight();
    // Laying out text is costly and the bubble repaints while it moves, so the layout is rebuilt
    // just when one of its inputs differs. Alpha counts because it is baked into the text colours,
    // and the font height stands in for a change of font.
    if (typed != typedLayoutText || shownLine != typedLayoutLine || bubbleTextWidth != typedLayoutWidth
        || a != typedLayoutAlpha || fontHeight != typedLayoutFontHeight)
    {
        typedLayout = layoutBubbleText (typed, bubbleTextWidth, a);
        typedLayoutText = typed;
        typedLayoutLine = shownLine;
        typedLayoutWidth = bubbleTextWidth;
        typedLayoutAlpha = a;
        typedLayoutFontHeight = fontHeight;
    }
    typedLayout.draw (g, { r.getX() + 14.0f, r.getY() + 9.0f, juce::jmax (r.getWidth() - 28.0f, 0.0f), juce::jmax (r.getHeight() - 18.0f, 0.0f) });
}

//==============================================================================
// Repainting.

juce::Rectangle<float> HelpOverlay::StarBuddy::coveredArea() const
{
    // The area must hold everything the figure and bubble paint, since what falls outside is
    // neither refreshed nor wiped. Widen it when a hat, prop or effect reaches further out.
    const float s = scale, floor = groundY();
    const float left = x + shakeX - 62.0f * s;
    const float top = floor + (-22.0f - lift + bob + shakeY - 90.0f) * s;
    // The base box is 124 units wide and runs from 90 units above his body's middle to 8 px below
    // the floor. At scale 1, standing still, that is 112 px above the floor and 120 px high.
    juce::Rectangle<float> area (left, top, 124.0f * s, juce::jmax (0.0f, floor + 8.0f - top));
    for (const auto& p : trail)
        area = area.getUnion (juce::Rectangle<float> (44.0f, 44.0f).withCentre ({ p.x, p.y }));
    for (const auto& n : notes)
        area = area.getUnion ({ n.x - 14.0f, n.y - 16.0f, 28.0f, 30.0f });
    // A margin on all sides for the parts that stick out: 36 units left and right, 12 px above and
    // below.
    area = { area.getX() - 36.0f * s, area.getY() - 12.0f, juce::jmax (0.0f, area.getWidth() + 72.0f * s), juce::jmax (0.0f, area.getHeight() + 24.0f) };
    // Without this test an empty bubbleRect would be expanded to a small box at the origin, and
    // the union would stretch the area to the component's top left corner.
    if (bubbleRect.getWidth() > 0.0f && bubbleRect.getHeight() > 0.0f)
        area = area.getUnion (bubbleRect.expanded (6.0f, 8.0f));
    return area;
}

// Call after the state and the bubble have moved. It repaints the previous area together with the
// new one, so his old place is wiped in the same pass that draws him at the new one.
void HelpOverlay::StarBuddy::repaintDirty()
{
    // Rounds outwards so that edge pixels he covers in part are included, then crops to the
    // component.
    const auto now = coveredArea().getSmallestIntegerContainer().getIntersection (getLocalBounds());
    const bool empty = now.getWidth() < 1 || now.getHeight() < 1;
    if (empty)
    {
        // He has just left view: his last area is repainted once to wipe it, then forgotten, so
        // later calls cost nothing.
        if (! lastDirty.isEmpty())
            repaint (lastDirty);
        lastDirty = {};
        return;
    }
    repaint (lastDirty.isEmpty() ? now : lastDirty.getUnion (now));
    lastDirty = now;
}

//==============================================================================
// The figure.

void HelpOverlay::StarBuddy::paint (juce::Graphics& g)
{
    // The test for empty steps is needed by drawFigure, which computes steps.size() - 1 as an
    // unsigned index.
    if (! visiting || hidden || steps.empty())
        return;
    drawTrail (g);
    drawFigure (g);
    drawBubble (g);
}

void HelpOverlay::StarBuddy::drawTrail (juce::Graphics& g)
{
    if (trail.size() < 2)
        return;
    const auto glow = starzyGlowColour(), pale = starzyLightColour();
    for (size_t i = 1; i < trail.size(); ++i)
    {
        const auto& a = trail[i - 1];
        const auto& b = trail[i];
        const float fresh = 1.0f - juce::jlimit (0.0f, 1.0f, b.age / 0.55f);
        const float w = (14.0f * fresh + 4.0f) * scale * 0.6f;
        const juce::Line<float> seg (a.x, a.y, b.x, b.y);
        g.setColour (glow.withAlpha (0.12f * fresh));
        g.drawLine (seg, 2.2f * w);
        g.setColour (glow.withAlpha (0.45f * fresh));
        g.drawLine (seg, w);
        g.setColour (pale.withAlpha (0.7f * fresh * fresh));
        g.drawLine (seg, 0.3f * w);
        // Every fourth point carries a white spark. Multiplying the index into the phase makes
        // neighbouring sparks wander out of step.
        if (i % 4 == 0)
        {
            const float fi = (float) i;
            const float sx = b.x + std::sin (3.0f * clock + 12.9898f * fi) * 0.8f * w;
            const float sy = b.y + std::cos (2.0f * clock + 78.233f * fi) * 0.8f * w;
            g.setColour (juce::Colours::white.withAlpha (0.8f * fresh));
            g.fillEllipse (sx - 1.2f, sy - 1.2f, 2.4f, 2.4f);
        }
    }
}

void HelpOverlay::StarBuddy::drawFigure (juce::Graphics& g)
{
    // A stepIndex past the end keeps showing the last step instead of reading outside the list.
    const auto& step = steps[juce::jmin (stepIndex, steps.size() - 1)];
    const int kind = step.kind;
    const bool airborne = dragging || flying;
    // Reduced to 0 unless the step is of kind 16, he is on the ground and worldAct is 12 to 20.
    // The helpers can therefore treat act != 0 as an act being played now.
    const int act = (kind == 16 && ! airborne && worldAct >= 12 && worldAct <= 20) ? worldAct : 0;
    const float floor = groundY();
    const juce::Point<float> centre (x + shakeX, anchorY());

    juce::Graphics::ScopedSaveState scaled (g);
    // Scaling around his x and the floor keeps the feet on the floor at any size: at scale 2, a
    // point 22 above the floor lands 44 above it. Everything below is drawn in unscaled units, and
    // the saved state ends the transform before the bubble is drawn.
    g.addTransform (juce::AffineTransform::scale (scale, scale, centre.x, floor));

    const float h = juce::jlimit (0.0f, 1.0f, heat);
    for (const auto& e : embers)
    {
        // Remaining life picks both the flame colour and the opacity, and heat pulls that colour
        // towards red.
        auto c = starzyFlameColour (e.life).interpolatedWith (juce::Colour (0xffff2a14), h);
        g.setColour (c.withAlpha (0.8f * juce::jlimit (0.0f, 1.0f, e.life)));
        g.fillEllipse (juce::Rectangle<float> (e.size, e.size).withCentre ({ e.x, e.y }));
    }

    {
        const auto glow = starzyGlowColour();
        // The gradient reaches zero at 38, the radius of the circle it fills, so the glow has no
        // visible rim.
        g.setGradientFill (juce::ColourGradient (glow.withAlpha (0.55f), centre.x, centre.y, glow.withAlpha (0.0f), centre.x + 38.0f, centre.y, true));
        g.fillEllipse (centre.x - 38.0f, centre.y - 38.0f, 76.0f, 76.0f);
    }

    if (onSkateboard)
    {
        const float sy = floor - lift + 2.0f;
        g.setColour (juce::Colour (0xff3a2a1c));
        g.fillRoundedRectangle (centre.x - 22.0f, sy - 5.0f, 44.0f, 5.0f, 2.5f);
        g.setColour (juce::Colour (0xffe8e2d0));
        g.fillEllipse (centre.x - 16.0f, sy, 6.0f, 6.0f);
        g.fillEllipse (centre.x + 10.0f, sy, 6.0f, 6.0f);
    }

    // Act props are drawn in two passes: this one lies behind limbs and body, the later one with
    // true lies in front.
    if (act != 0)
        drawActProps (g, centre, act, false);

    {
        // The limbs tilt along just for emotes 8 and 9. The saved state ends that rotation here
        // because drawBody applies tilt itself and would otherwise turn twice.
        juce::Graphics::ScopedSaveState limbs (g);
        if (kind == 11 && (emote == 8 || emote == 9) && ! airborne)
            g.addTransform (juce::AffineTransform::rotation (tilt, centre.x, centre.y));
        drawLimbs (g, centre, kind, airborne, act);
    }

    drawBody (g, centre, kind, airborne, act);

    if (kind == 17 && ! airborne)
        drawRapArms (g, centre);
    if (act != 0)
        drawActProps (g, centre, act, true);
    if (kind == 11)
        drawEmote (g, centre);

    if (propOut && theme != 0)
    {
        if (kind == 14 && theme == 7)
        {
            // Set down on the floor, the boombox is still: drawn as not acting.
            const bool acting = propHeld;
            // Painting must not change whether the prop is held, so the flag is cleared for this
            // one call and put back straight after.
            propHeld = false;
            drawThemeProp (g, 7, { centre.x + 30.0f * facing, floor - 8.0f }, 0.0f);
            propHeld = acting;
        }
        else
            drawThemeProp (g, theme, { propX, propY }, propSpin);
    }

    for (const auto& n : notes)
    {
        g.setColour (juce::Colour (0xff7df9ff).withAlpha (juce::jlimit (0.0f, 1.0f, n.life)));
        g.fillEllipse (n.x - 3.0f, n.y - 2.0f, 5.0f, 4.0f);
        g.drawLine (n.x + 2.0f, n.y, n.x + 2.0f, n.y - 9.0f, 1.2f);
    }
}

void HelpOverlay::StarBuddy::drawLimbs (juce::Graphics& g, juce::Point<float> c, int kind, bool airborne, int act)
{
    const auto limb = starzyLimbColour();
    const float floor = groundY();
    // Legs are left out on the skateboard, in steps of kind 14 and in acts 12, 14, 19 and 20.
    const bool legs = ! onSkateboard && kind != 14 && act != 12 && act != 14 && act != 19 && act != 20;
    if (legs)
    {
        float e, K;
        if (airborne)
        {
            // In the air the feet kick fast and hang 24 units below his middle. On the ground
            // their height comes from the floor and lift instead, so they stay planted whatever
            // c.y does.
            e = 6.0f * std::sin (30.0f * clock);
            K = c.y + 24.0f;
        }
        else
        {
            const bool walks = kind == 0 || kind == 5 || kind == 18 || (kind == 12 && danceMove == 2);
            // A swing of 5 units for the walking kinds and 1 unit for the rest. The two legs take
            // it with opposite signs, so they cross like scissors.
            e = 5.0f * std::sin (12.0f * clock) * (walks ? 1.0f : 0.2f);
            K = floor - lift;
        }
        g.setColour (limb);
        g.drawLine (c.x - 5.0f, c.y + 12.0f, c.x - 6.0f + e, K, 2.5f);
        g.drawLine (c.x + 5.0f, c.y + 12.0f, c.x + 6.0f - e, K, 2.5f);
        g.setColour (juce::Colour (0xffe8404f));
        g.fillRoundedRectangle (c.x - 10.0f + e, K - 2.5f, 7.5f, 4.0f, 2.0f);
        g.fillRoundedRectangle (c.x + 3.0f - e, K - 2.5f, 7.5f, 4.0f, 2.0f);
        g.setColour (juce::Colours::white.withAlpha (0.8f));
        g.fillRect (c.x - 9.5f + e, K + 0.5f, 6.5f, 1.0f);
        g.fillRect (c.x + 3.5f - e, K + 0.5f, 6.5f, 1.0f);
    }

    // drawRapArms supplies the arms for kind 17 on the ground, and of the acts just 16 keeps the
    // plain arms.
    if ((kind == 17 && ! airborne) || (act != 0 && act != 16))
        return;
    float f;
    // One full swing per beat when dancing to a valid beat, otherwise a free-running one. One hand
    // adds f and the other subtracts it, so they rise in turn.
    if (kind == 12 && sharedBeatValid && ! airborne)
        f = 8.0f * std::sin (2.0f * pi * frac (sharedBeatPosition));
    else if (! airborne)
        f = 4.0f * std::sin (12.0f * clock);
    else
        f = 9.0f * std::sin (26.0f * clock);
    g.setColour (limb);
    g.drawLine (c.x - 13.0f, c.y + 1.0f, c.x - 20.0f, c.y + 7.0f - f, 2.2f);
    g.drawLine (c.x + 13.0f, c.y + 1.0f, c.x + 20.0f, c.y + 7.0f + f, 2.2f);
    g.fillEllipse (c.x - 22.5f, c.y + 4.5f - f, 5.0f, 5.0f);
    g.fillEllipse (c.x + 17.5f, c.y + 4.5f + f, 5.0f, 5.0f);
}

// Later squash rules replace earlier ones: slow breathing, then the step's kind, then the act. The
// transform set here carries everything that follows, including face, hat, frost, headphones and
// the act's overlay, so they all move with the star.
void HelpOverlay::StarBuddy::drawBody (juce::Graphics& g, juce::Point<float> c, int kind, bool airborne, int act)
{
    juce::Graphics::ScopedSaveState state (g);

    float squash = 0.025f * std::sin (2.4f * clock);
    if (kind == 12 && sharedBeatValid && ! airborne)
    {
        const float p = frac (sharedBeatPosition);
        // Lands on the beat and springs back: at p = 0 it is 0.12, so he is 12% wider and 12%
        // lower; at p = 0.5 it is about -0.036, a slight stretch.
        squash = 0.12f * std::pow (1.0f - p, 5.0f) - 0.04f * std::sin (pi * p);
    }
    else if (kind == 0 || kind == 3 || kind == 5 || kind == 12 || kind == 18)
        squash = 0.07f * std::sin (24.0f * clock);
    if (act == 16)
    {
        // Without a shared beat he bounces to his own pulse, 1.5 times per unit of actTime.
        const float p = sharedBeatValid ? frac (sharedBeatPosition) : frac (1.5 * actTime);
        squash = 0.11f * std::pow (1.0f - p, 4.0f) - 0.03f * std::sin (pi * p);
    }
    else if (act == 14)
        squash = 0.035f * std::sin (1.8f * actTime);
    else if (act == 19 && actTime > 0.44f && actTime < 0.7f)
        squash = 0.12f * std::sin (pi * (actTime - 0.44f) / 0.26f);

    // Squashing around a point 18 units below the middle keeps his lower tips down while the top
    // moves. The tilt follows the squash, so he is flattened along his own axis and not the
    // screen's.
    g.addTransform (juce::AffineTransform::scale (1.0f + squash, 1.0f - squash, c.x, c.y + 18.0f)
                        .followedBy (juce::AffineTransform::rotation (tilt, c.x, c.y)));

    juce::Path star;
    star.addStar (c, 5, 9.5f, 21.0f, 0.0f);
    star = star.createPathWithRoundedCorners (2.5f);

    if (shake > 0.45f)
    {
        // The red and cyan copies shift by a fresh random amount on each paint, from 2 up to 5.5
        // units at shake 1. They go under the star, so just their edges show.
        const float d = 2.0f + 3.5f * shake * random.nextFloat();
        g.setColour (juce::Colour (0xffff2050).withAlpha (0.5f));
        g.fillPath (star, juce::AffineTransform::translation (-d, 0.0f));
        g.setColour (juce::Colour (0xff20f0ff).withAlpha (0.5f));
        g.fillPath (star, juce::AffineTransform::translation (d, 0.0f));
    }

    g.setGradientFill (juce::ColourGradient (starzyLightColour(), c.x - 6.0f, c.y - 10.0f, bodyColour(), c.x + 10.0f, c.y + 16.0f, false));
    g.fillPath (star);
    if (heat > 0.01f)
    {
        g.setColour (juce::Colour (0xffff1a1a).withAlpha (0.6f * juce::jmin (heat, 1.0f)));
        g.fillPath (star);
    }
    {
        juce::Graphics::ScopedSaveState clip (g);
        // Clipped to the star, the 3.2 wide stroke shows its inner half alone, which makes a lit
        // rim on the upper left; the dark gradient then shades the lower right.
        g.reduceClipRegion (star);
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.45f), c.x - 12.0f, c.y - 16.0f,
                                                 juce::Colours::white.withAlpha (0.0f), c.x + 4.0f, c.y + 2.0f, false));
        g.strokePath (star, juce::PathStrokeType (3.2f));
        g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.0f), c.x - 2.0f, c.y - 2.0f,
                                                 juce::Colours::black.withAlpha (0.3f), c.x + 12.0f, c.y + 18.0f, false));
        g.fillPath (star);
    }
    g.setColour (starzyOutlineColour());
    g.strokePath (star, juce::PathStrokeType (1.6f));
    g.setColour (juce::Colours::white.withAlpha (0.55f));
    g.fillEllipse (c.x - 9.0f, c.y - 10.0f, 5.0f, 3.2f);
    g.setColour (juce::Colours::white.withAlpha (juce::jlimit (0.0f, 1.0f, 0.7f + 0.3f * std::sin (6.0f * clock))));
    g.fillPath (starzyStarPath ({ c.x, c.y - 19.0f }, 4, 0.6f, 2.6f, 3.0f * clock));

    // Moves the eyes, mouth and cheeks sideways so that he looks where he is going. In act 20
    // peekLook steers his gaze instead.
    const float dx = worldAct == 20 && act == 20 ? peekLook : 2.5f * facing;
    drawFace (g, c, dx);

    // Over the face.
    if (heat > 0.6f)
        for (int side = -1; side <= 1; side += 2)
            for (int n = 0; n < 3; ++n)
            {
                // Three puffs per side, a third of a cycle apart, with the right side half a cycle
                // ahead. As q goes from 0 to 1 a puff drifts out from 15 to 29 units, rises 16,
                // grows from 3 to 10 and fades away.
                const float q = std::fmod ((float) n / 3.0f + 2.2f * clock + (side > 0 ? 0.5f : 0.0f), 1.0f);
                const float d = 3.0f + 7.0f * q;
                g.setColour (juce::Colours::white.withAlpha (juce::jlimit (0.0f, 1.0f, 0.7f * (1.0f - q) * heat)));
                g.fillEllipse (juce::Rectangle<float> (d, d).withCentre ({ c.x + (15.0f + 14.0f * q) * (float) side, c.y - 10.0f - 16.0f * q }));
            }

    // Hat 7 gives way while the headphones are on.
    if (LookState::starzyHat > 0 && ! (LookState::starzyHat == 7 && headphonesOn))
        drawStarzyHat (g, { c.x, c.y - 20.4f }, 21.0f, LookState::starzyHat, clock, 0.42f);

    // Painted after the face and hat so that the ice lies over them; the headphones come later and
    // stay clear of it.
    if (frost > 0.0f)
    {
        const float fr = juce::jmin (frost, 1.0f);
        g.setColour (juce::Colour (0xffbfeaff).withAlpha (0.5f * fr));
        g.fillPath (star);
        g.setColour (juce::Colours::white.withAlpha (0.8f * fr));
        g.strokePath (star, juce::PathStrokeType (1.4f));
        g.setColour (juce::Colours::white.withAlpha (0.9f * fr));
        g.drawLine (c.x - 11.0f, c.y - 6.0f, c.x - 6.0f, c.y - 11.0f, 1.2f);
        g.drawLine (c.x + 7.0f, c.y + 9.0f, c.x + 11.0f, c.y + 5.0f, 1.0f);
    }

    if (headphonesOn)
    {
        g.setColour (juce::Colour (0xff20242e));
        g.strokePath (ellipticArc (c.x, c.y - 4.0f, 13.0f, 13.0f, -1.9f, 1.9f), juce::PathStrokeType (2.2f));
        g.fillRoundedRectangle (c.x - 15.0f, c.y - 6.0f, 5.0f, 8.0f, 2.0f);
        g.fillRoundedRectangle (c.x + 10.0f, c.y - 6.0f, 5.0f, 8.0f, 2.0f);
    }

    if (act != 0)
        drawActBodyOverlay (g, c, star, act);
}

// The eyes come from the first branch that matches, so their order is a ranking: worldMood beats
// pose, and poses 4 and 1 stand before the blink and so never blink. The mouth is chosen
// separately from pose and speech, which lets a mood's eyes go with a talking mouth.
void HelpOverlay::StarBuddy::drawFace (juce::Graphics& g, juce::Point<float> c, float dx)
{
    const auto ink = juce::Colour (eyeInk);
    const int face = pose;
    // The eyes close for 0.11 out of every 3.3 units of clock.
    const bool blink = std::fmod (clock + 0.7f, 3.3f) < 0.11f;
    g.setColour (ink);

    if (worldMood != 0)
        drawEyeStyle (g, c, dx);
    else if (face == 4)
    {
        g.drawLine (c.x - 6.0f + dx, c.y - 2.0f, c.x - 2.0f + dx, c.y - 2.0f, 1.8f);
        g.drawLine (c.x + 2.0f + dx, c.y - 2.0f, c.x + 6.0f + dx, c.y - 2.0f, 1.8f);
    }
    else if (face == 1)
    {
        for (float ex : { -4.0f, 4.0f })
            g.strokePath (ellipticArc (c.x + ex + dx, c.y - 1.0f, 2.5f, 2.0f, -2.2f, 2.2f), juce::PathStrokeType (1.6f));
    }
    else if (blink)
    {
        g.drawLine (c.x - 6.0f + dx, c.y - 2.0f, c.x - 3.0f + dx, c.y - 2.0f, 1.6f);
        g.drawLine (c.x + 3.0f + dx, c.y - 2.0f, c.x + 6.0f + dx, c.y - 2.0f, 1.6f);
    }
    else if (face == 3)
    {
        g.fillEllipse (c.x - 6.0f + dx, c.y - 4.0f, 3.0f, 5.0f);
        g.fillEllipse (c.x + 3.0f + dx, c.y - 4.0f, 3.0f, 5.0f);
    }
    else if (face == 6)
    {
        const float k = 2.4f * (1.0f + 0.15f * std::sin (9.0f * clock));
        g.setColour (juce::Colour (0xffff2e5b));
        for (float ex : { -4.5f, 4.5f })
        {
            const float hx = c.x + ex + dx, o = c.y - 2.0f;
            juce::Path heart;
            heart.startNewSubPath (hx, o + 1.1f * k);
            heart.cubicTo (hx - 2.0f * k, o - 0.2f * k, hx - 0.9f * k, o - 1.6f * k, hx, o - 0.5f * k);
            heart.cubicTo (hx + 0.9f * k, o - 1.6f * k, hx + 2.0f * k, o - 0.2f * k, hx, o + 1.1f * k);
            heart.closeSubPath();
            g.fillPath (heart);
        }
    }
    else if (face == 7)
    {
        for (int side = -1; side <= 1; side += 2)
        {
            const float ex = c.x + 4.5f * (float) side + dx;
            g.setColour (juce::Colour (0xffffd24a));
            // Multiplying the angle by side makes the two stars spin in opposite directions.
            g.fillPath (starzyStarPath ({ ex, c.y - 2.0f }, 5, 1.3f, 3.2f, 3.0f * clock * (float) side));
            g.setColour (juce::Colours::white.withAlpha (0.8f));
            g.fillEllipse (ex - 0.6f - 0.6f, c.y - 3.4f - 0.6f, 1.2f, 1.2f);
        }
    }
    else if (face == 8)
    {
        for (int side = -1; side <= 1; side += 2)
        {
            const float ex = c.x + 4.5f * (float) side + dx, ey = c.y - 2.0f;
            juce::Path spiral;
            for (int i = 0; i <= 20; ++i)
            {
                // Twenty-one points wind outwards from radius 0.2 to 3.0 over 11 radians, about
                // one and three quarter turns. side turns the two spirals in opposite directions
                // over time.
                const float a = 8.0f * clock * (float) side + 0.55f * (float) i, r = 0.2f + 0.14f * (float) i;
                const juce::Point<float> p (ex + r * std::cos (a), ey + r * std::sin (a));
                if (i == 0)
                    spiral.startNewSubPath (p);
                else
                    spiral.lineTo (p);
            }
            g.strokePath (spiral, juce::PathStrokeType (1.0f));
        }
        g.setColour (juce::Colours::white.withAlpha (0.55f));
        for (int i = 0; i < 3; ++i)
        {
            // Three arcs of 1.1 radians start about a third of a turn apart and circle his head
            // together.
            const float from = 2.09f * (float) i + 4.0f * clock;
            g.strokePath (ellipticArc (c.x, c.y - 4.0f, 27.0f, 13.0f, from, from + 1.1f),
                          juce::PathStrokeType (1.3f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }
    }
    else if (face == 9)
    {
        g.setColour (juce::Colour (0xff101014));
        g.fillRoundedRectangle (c.x - 8.5f + dx, c.y - 5.0f, 7.5f, 4.5f, 1.5f);
        g.fillRoundedRectangle (c.x + 1.0f + dx, c.y - 5.0f, 7.5f, 4.5f, 1.5f);
        g.drawLine (c.x - 1.0f + dx, c.y - 3.5f, c.x + 1.0f + dx, c.y - 3.5f, 1.2f);
        g.setColour (juce::Colours::white.withAlpha (0.6f));
        g.drawLine (c.x - 7.0f + dx, c.y - 4.0f, c.x - 5.0f + dx, c.y - 2.0f, 0.8f);
        g.setColour (juce::Colour (0xffffd24a));
        // The chain and its pendant leave out dx on purpose of position: they hang on the body
        // while the glasses follow his gaze. The arc's lowest point, c.y + 14, meets the pendant's
        // middle.
        g.strokePath (ellipticArc (c.x, c.y + 9.0f, 9.0f, 5.0f, 1.9f, 4.4f), juce::PathStrokeType (1.8f));
        g.fillEllipse (c.x - 2.2f, c.y + 12.0f, 4.4f, 4.4f);
        g.setColour (juce::Colours::white.withAlpha (0.9f));
        for (int j = 0; j < 4; ++j)
        {
            const float a = 1.57f * (float) j + 1.3f * clock;
            const float b = 1.2f + 1.2f * (0.5f + 0.5f * std::sin (7.0f * clock + (float) j));
            g.fillPath (starzyStarPath ({ c.x + 26.0f * std::cos (a), c.y + 22.0f * std::sin (a) }, 4, 0.3f * b, 2.0f * b, 0.0f));
        }
    }
    else
    {
        g.fillEllipse (c.x - 6.0f + dx, c.y - 4.0f, 3.0f, 4.0f);
        g.fillEllipse (c.x + 3.0f + dx, c.y - 4.0f, 3.0f, 4.0f);
        if (face == 5)
            g.drawLine (c.x + 2.0f + dx, c.y - 6.0f, c.x + 6.5f + dx, c.y - 7.0f, 1.4f);
    }

    // The mouth.
    g.setColour (ink);
    // He talks in pose 10, or while a line is on show and still typing; the mouth stops as soon as
    // the line is complete. Talking takes precedence over the pose's own mouth.
    const bool talking = face == 10 || (bubbleHold > 0.0f && speech.text.isNotEmpty() && ! speech.isDone());
    if (talking)
    {
        // The mouth opens between 1.2 and 4.7 units and grows downwards from a fixed upper edge.
        const float mh = 1.2f + 3.5f * (0.5f + 0.5f * std::sin (22.0f * clock));
        g.fillEllipse (c.x - 2.5f + dx, c.y + 2.5f, 5.0f, mh);
        if (face == 9)
        {
            g.setColour (juce::Colour (0xffffd24a));
            g.fillRect (c.x - 1.8f + dx, c.y + 2.6f, 3.6f, 1.0f);
        }
    }
    else if (face == 3 || face == 8)
        g.fillEllipse (c.x - 2.0f + dx, c.y + 3.0f, 4.0f, 4.5f);
    else if (face == 1 || face == 6 || face == 7 || face == 9)
    {
        auto grin = ellipticArc (c.x + dx, c.y + 2.5f, 4.5f, 4.0f, 1.9f, 4.4f);
        // Closing the arc joins its ends with a straight line and turns the smile into a half-moon
        // that can be filled.
        grin.closeSubPath();
        g.fillPath (grin);
        if (face == 9)
        {
            g.setColour (juce::Colour (0xffffd24a));
            g.fillRect (c.x - 1.5f + dx, c.y + 2.8f, 3.0f, 1.2f);
        }
    }
    else
        g.strokePath (ellipticArc (c.x + dx, c.y + 2.5f, 3.5f, 2.5f, 1.9f, 4.4f), juce::PathStrokeType (1.5f));

    g.setColour (juce::Colour (0x66ff4a6a));
    g.fillEllipse (c.x - 9.0f + dx, c.y + 1.0f, 4.0f, 2.5f);
    g.fillEllipse (c.x + 5.0f + dx, c.y + 1.0f, 4.0f, 2.5f);
}

// Each brow drops from c.y - 8 outside to c.y - 5.2 inside, which gives the scowl. The callers
// draw the eyes first so that the brows lie over them.
void HelpOverlay::StarBuddy::drawAngryBrows (juce::Graphics& g, juce::Point<float> c, float dx)
{
    g.setColour (juce::Colour (eyeInk));
    g.drawLine (c.x - 8.5f + dx, c.y - 8.0f, c.x - 2.0f + dx, c.y - 5.2f, 1.9f);
    g.drawLine (c.x + 8.5f + dx, c.y - 8.0f, c.x + 2.0f + dx, c.y - 5.2f, 1.9f);
}

// Replaces the eyes alone. drawFace draws none of its own once worldMood is non-zero, so a new
// mood needs a case here or the face stays without eyes.
void HelpOverlay::StarBuddy::drawEyeStyle (juce::Graphics& g, juce::Point<float> c, float dx)
{
    const auto ink = juce::Colour (eyeInk);
    g.setColour (ink);
    switch (worldMood)
    {
        case 1:
            g.fillEllipse (c.x - 6.2f + dx, c.y - 3.4f, 3.4f, 2.4f);
            g.fillEllipse (c.x + 2.8f + dx, c.y - 3.4f, 3.4f, 2.4f);
            drawAngryBrows (g, c, dx);
            break;
        case 2:
        {
            // Two unrelated speeds make the pupil tremble without a visible loop. The small eye
            // takes the same values swapped, so the two do not move together.
            const float jx = 0.9f * std::sin (47.0f * clock), jy = 0.9f * std::cos (53.0f * clock);
            g.setColour (juce::Colours::white);
            g.fillEllipse (c.x - 9.0f + dx, c.y - 7.5f, 7.5f, 7.5f);
            g.setColour (ink);
            g.drawEllipse (c.x - 9.0f + dx, c.y - 7.5f, 7.5f, 7.5f, 0.8f);
            g.fillEllipse (c.x - 6.4f + dx + jx, c.y - 4.9f + jy, 2.6f, 2.6f);
            g.fillEllipse (c.x + 3.4f + dx + jy, c.y - 3.2f + 0.5f * jx, 2.0f, 2.0f);
            break;
        }
        case 3:
            for (float ex : { -8.2f, 1.8f })
            {
                g.setColour (juce::Colours::white);
                g.fillEllipse (c.x + ex + dx, c.y - 6.8f, 6.4f, 6.4f);
                g.setColour (ink);
                g.drawEllipse (c.x + ex + dx, c.y - 6.8f, 6.4f, 6.4f, 0.7f);
            }
            // The loop leaves ink as the colour, which these small pupils rely on.
            g.fillEllipse (c.x - 5.6f + dx, c.y - 4.2f, 1.3f, 1.3f);
            g.fillEllipse (c.x + 4.4f + dx, c.y - 4.2f, 1.3f, 1.3f);
            break;
        case 4:
            for (int side = -1; side <= 1; side += 2)
            {
                const float s = (float) side, ex = c.x + 4.5f * s + dx;
                g.setColour (ink);
                g.strokePath (ellipticArc (ex, c.y - 1.5f, 2.6f, 2.0f, -1.3f, 1.3f), juce::PathStrokeType (1.5f));
                g.setColour (juce::Colour (0xe67fd4ff));
                g.fillRoundedRectangle (ex - 0.8f, c.y - 1.0f, 1.6f, 9.0f, 0.8f);
                for (int j = 0; j < 2; ++j)
                {
                    // Two drops per side, half a cycle apart, with the right side a quarter cycle
                    // ahead. Each falls 16 units and drifts 2 outwards before it starts again.
                    const float q = std::fmod (0.5f * (float) j + 1.8f * clock + (side > 0 ? 0.25f : 0.0f), 1.0f);
                    g.fillEllipse (c.x + (4.5f + 2.0f * q) * s + dx - 1.2f, c.y + 7.0f + 16.0f * q, 2.4f, 3.0f);
                }
            }
            break;
        case 5:
            g.setColour (juce::Colour (0xffff2020).withAlpha (0.45f + 0.2f * std::sin (9.0f * clock)));
            g.fillEllipse (c.x - 9.5f + dx, c.y - 6.5f, 8.5f, 6.5f);
            g.fillEllipse (c.x + 1.0f + dx, c.y - 6.5f, 8.5f, 6.5f);
            g.setColour (juce::Colour (0xffff3b30));
            g.fillEllipse (c.x - 6.8f + dx, c.y - 4.3f, 3.8f, 2.0f);
            g.fillEllipse (c.x + 3.0f + dx, c.y - 4.3f, 3.8f, 2.0f);
            drawAngryBrows (g, c, dx);
            break;
        default:
            break;
    }
}

// Every x offset is multiplied by facing, so the arm with the mic is on the side he looks to. A
// negative rapOutroTime means he is still rapping; from 0 upwards it is the time since he let go
// of the mic.
void HelpOverlay::StarBuddy::drawRapArms (juce::Graphics& g, juce::Point<float> c)
{
    const float f = facing, floor = groundY();
    const float p = frac (rapBeats);
    const auto limb = starzyLimbColour();
    if (rapOutroTime < 0.0f)
    {
        g.setColour (limb);
        g.drawLine (c.x + 13.0f * f, c.y + 1.0f, c.x + 22.0f * f, c.y + 8.0f, 2.2f);
        g.drawLine (c.x + 22.0f * f, c.y + 8.0f, c.x + 14.5f * f, c.y + 8.0f, 2.2f);
        const juce::Point<float> mic (c.x + 12.0f * f, c.y + 1.0f);
        drawMic (g, mic, -0.35f * f, 1.0f);
        g.setColour (limb);
        // Drawn after the mic so that the hand closes over its grip.
        g.fillEllipse (juce::Rectangle<float> (5.6f, 5.6f).withCentre ({ c.x + 14.5f * f, c.y + 8.0f }));
        // Adding 4 before the second remainder keeps negative beats in range: beat -1 gives 3, not
        // -1. The first beat of each four lifts the free hand higher.
        const bool first = ((int) std::floor (rapBeats) % 4 + 4) % 4 == 0;
        // The hand is highest on the beat and dips 9 units halfway to the next: on a first beat it
        // goes from c.y - 10 to c.y - 1 and back.
        const juce::Point<float> hand (c.x - 23.0f * f, c.y - (first ? 10.0f : 4.0f) + 9.0f * std::abs (std::sin (pi * p)));
        g.drawLine (c.x - 13.0f * f, c.y + 1.0f, hand.x, hand.y, 2.2f);
        g.fillEllipse (juce::Rectangle<float> (5.0f, 5.0f).withCentre (hand));
        if (speech.text.isNotEmpty() && ! speech.isDone())
            for (int i = 0; i < 2; ++i)
            {
                // Two rings widen from radius 5 to 7 and from 9 to 11, then start again, while the
                // line is typing. The arc's angles are mirrored by hand below because an ellipse
                // cannot be flipped by f.
                const float r = 2.0f * frac (6.0 * clock) + 4.0f * (float) i + 5.0f;
                g.setColour (juce::Colour (0xff7df9ff).withAlpha (0.55f - 0.2f * (float) i));
                g.strokePath (f > 0 ? ellipticArc (mic.x, mic.y, r, r, 0.5f, 2.6f) : ellipticArc (mic.x, mic.y, r, r, -2.6f, -0.5f),
                              juce::PathStrokeType (1.1f));
            }
        return;
    }

    const float t = rapOutroTime;
    g.setColour (limb);
    g.drawLine (c.x + 13.0f * f, c.y + 1.0f, c.x + 24.0f * f, c.y - 6.0f, 2.2f);
    g.fillEllipse (juce::Rectangle<float> (5.2f, 5.2f).withCentre ({ c.x + 24.0f * f, c.y - 6.0f }));
    g.drawLine (c.x - 13.0f * f, c.y + 1.0f, c.x - 20.0f * f, c.y + 7.0f, 2.2f);
    g.fillEllipse (juce::Rectangle<float> (5.0f, 5.0f).withCentre ({ c.x - 20.0f * f, c.y + 7.0f }));
    // k runs from 0 to 1 over the 0.34 of the fall and is squared below, so the mic speeds up as
    // it drops: at t = 0.17 it has covered a quarter of the way.
    const float k = juce::jmin (t / 0.34f, 1.0f), ground = floor - 3.0f;
    // After landing it bounces once, with a height that dies away: at t = 0.49 the arc peaks at 6
    // * 0.55 = 3.3 units, and by about 0.64 it lies still.
    const float m = t <= 0.34f ? c.y + (ground - c.y) * k * k
                               : ground - 6.0f * std::abs (std::sin (pi * juce::jmin ((t - 0.34f) / 0.3f, 1.0f))) * juce::jmax (1.0f - 3.0f * (t - 0.34f), 0.0f);
    // While falling the mic turns from 0.35 to 1.55 radians. The last argument goes from 1 at t =
    // 1.1 to 0 at t = 1.5.
    drawMic (g, { c.x + 26.0f * f, m - 6.0f }, -(0.35f + 1.2f * k) * f, juce::jlimit (0.0f, 1.0f, (1.5f - t) / 0.4f));
    if (t > 0.34f && t < 0.8f)
    {
        // A ring spreads from the landing point and fades. Its size grows by twice what its corner
        // moves back, so it stays centred.
        const float q = (t - 0.34f) / 0.46f;
        g.setColour (juce::Colours::white.withAlpha (0.5f * (1.0f - q)));
        g.drawEllipse (c.x + 26.0f * f - 6.0f - 10.0f * q, ground - 2.0f - 2.0f * q, 12.0f + 20.0f * q, 4.0f + 4.0f * q, 1.0f);
    }
}

void HelpOverlay::StarBuddy::drawEmote (juce::Graphics& g, juce::Point<float> c)
{
    const float f = facing;
    g.setColour (starzyLimbColour());
    // Values with no case add nothing here; 8 and 9 show through the tilted limbs in drawFigure
    // instead.
    switch (emote)
    {
        case 0:
            g.drawLine (c.x + 12.0f * f, c.y, c.x + 20.0f * f, c.y - 12.0f + 4.0f * std::sin (16.0f * clock), 2.5f);
            break;
        case 1:
            // Both arms point to the same side whatever facing is, since these offsets do not use
            // f.
            g.drawLine (c.x - 12.0f, c.y - 2.0f, c.x - 24.0f, c.y - 10.0f, 2.5f);
            g.drawLine (c.x + 12.0f, c.y - 2.0f, c.x + 4.0f, c.y - 10.0f, 2.5f);
            break;
        case 2:
            g.setColour (juce::Colours::white);
            g.setFont (bodyFont (9.0f, true));
            drawFitTextPlain (g, "HA HA", juce::Rectangle<float> (c.x - 20.0f, c.y - 44.0f + 2.0f * std::sin (20.0f * clock), 40.0f, 14.0f), juce::Justification::centred);
            break;
        case 3:
        {
            g.setColour (juce::Colour (0xffff4a6a));
            g.fillEllipse (c.x - 6.0f, c.y - 40.0f, 7.0f, 7.0f);
            g.fillEllipse (c.x - 1.0f, c.y - 40.0f, 7.0f, 7.0f);
            juce::Path tri;
            tri.addTriangle (c.x - 6.0f, c.y - 36.0f, c.x + 6.0f, c.y - 36.0f, c.x + 0.5f, c.y - 29.0f);
            g.fillPath (tri);
            break;
        }
        case 5:
            g.setColour (juce::Colours::white.withAlpha (0.8f));
            g.setFont (bodyFont (9.0f, true));
            // The text climbs 10 units per unit of clock, then drops back to its start.
            drawFitTextPlain (g, "z z z", juce::Rectangle<float> (c.x + 8.0f, c.y - 40.0f - std::fmod (10.0f * clock, 10.0f), 40.0f, 14.0f), juce::Justification::centredLeft);
            break;
        default:
            break;
    }
}

// Gives one box around the focused control and whatever is being dragged, in this component's
// coordinates, or an empty one when nothing counts. placeBubble keeps the bubble off it.
juce::Rectangle<float> HelpOverlay::StarBuddy::busyControlArea() const
{
    juce::Rectangle<float> area;
    const auto* top = getTopLevelComponent();
    // Anything covering a quarter of this component or more is ignored: dodging a whole panel that
    // happens to hold the focus would leave the bubble nowhere to go.
    const float most = 0.25f * (float) getWidth() * (float) getHeight();
    const auto add = [&] (juce::Component* c)
    {
        // Leaves out this component with its parents and children, hidden controls, and controls
        // in other windows, whose place has no meaning here.
        if (c == nullptr || c == this || c->isParentOf (this) || isParentOf (c) || ! c->isShowing()
            || c->getTopLevelComponent() != top)
            return;
        const auto box = getLocalArea (c, c->getLocalBounds()).toFloat();
        if (box.getWidth() * box.getHeight() < most)
            area = area.isEmpty() ? box : area.getUnion (box);
    };
    add (juce::Component::getCurrentlyFocusedComponent());
    for (auto& source : juce::Desktop::getInstance().getMouseSources())
        if (source.isDragging())
            add (source.getComponentUnderMouse());
    return area.getIntersection (getLocalBounds().toFloat());
}
