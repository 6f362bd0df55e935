#include "mascot/StarBuddy.h"

#include "mascot/BuddyBubble.h"
#include "mascot/StarzyDrawing.h"
#include "ui/look/Fonts.h"

#include <cmath>

// The companion's own speech bubble, the repaint of the area he covers, and his figure: for now a round body with
// eyes that show where he looks and how he turns, his skateboard, headphones, prop, embers and notes.

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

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

void HelpOverlay::StarBuddy::placeBubble()
{
    bubbleRect = {};
    bubbleAlpha = 0.0f;
    if (bubbleHold <= 0.0f || shownLine.isEmpty())
        return;

    const float s = scale, W = (float) getWidth(), H = (float) getHeight();
    const float X = x + shakeX;
    const float bodyY = groundY() + (-22.0f - lift + bob + shakeY) * s;

    // Fades out as he walks off either side.
    const float edge = worldAct == 20 ? 1.0f : juce::jlimit (0.0f, 1.0f, juce::jmin (W + 20.0f - X, X + 20.0f) / 110.0f);
    const float pop = 1.0f - std::pow (1.0f - bubblePop, 3.0f);
    const float ending = juce::jmin (2.5f * bubbleHold, 1.0f);
    const float alpha = pop * ending * edge;
    if (alpha <= 0.01f)
        return;

    const bool rightBound = maxX < 100000.0f, leftBound = minX > -100000.0f;
    float budget = juce::jmin (W / 2.0f, 470.0f);
    if (rightBound)
        budget = juce::jmin (budget, juce::jmax (X - 30.0f * s - 8.0f, 160.0f));
    else if (leftBound)
        budget = juce::jmin (budget, juce::jmax (W - X - 30.0f * s - 8.0f, 160.0f));

    const float tw = juce::jmax (1.0f, juce::jmin (bubbleFont (shownLine).getStringWidthFloat (shownLine) + 4.0f, budget - 28.0f));
    if (shownLine != bubbleLayoutText || std::abs (tw - bubbleLayoutWidth) > 0.5f)
    {
        bubbleLayoutText = shownLine;
        bubbleLayoutWidth = tw;
        bubbleTextHeight = layoutBubbleText (shownLine, tw, 1.0f).getHeight();
    }

    const float targetW = tw + 34.0f;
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

    const float width = bubbleSize.x, height = bubbleSize.y;
    float left;
    if (rightBound)
    {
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
    if (X > 0.0f && X < W)
        left = juce::jlimit (4.0f, juce::jmax (W - width - 4.0f, 4.0f), left);
    const float top = juce::jlimit (2.0f, juce::jmax (H - height - 2.0f, 2.0f),
                                    bodyY - height / 2.0f - 10.0f + 2.5f * std::sin (2.1f * clock));

    const juce::Point<float> target (left, top);
    if (! bubblePlaced)
    {
        bubblePos = target;
        bubblePlaced = true;
    }
    bubblePos += (target - bubblePos) * 0.18f;

    const float k = (1.0f + 0.12f * std::sin (pi * juce::jlimit (0.0f, 1.0f, bubblePop))) * (0.86f + 0.14f * pop) * (0.85f + 0.15f * ending);
    const juce::Rectangle<float> eased (bubblePos.x, bubblePos.y, width, height);
    bubbleRect = eased.withSizeKeepingCentre (width * k, height * k);
    bubbleAlpha = alpha;
    bubbleTextWidth = tw;
}

void HelpOverlay::StarBuddy::drawBubble (juce::Graphics& g)
{
    const auto r = bubbleRect;
    const float a = bubbleAlpha;
    if (r.getWidth() <= 0.0f || r.getHeight() <= 0.0f || a <= 0.01f || shownLine.isEmpty())
        return;

    const float X = x + shakeX;
    const float bodyY = groundY() + (-22.0f - lift + bob + shakeY) * scale;
    const float c = juce::jmin (r.getHeight() / 2.0f, 14.0f);
    juce::Path body;
    body.addRoundedRectangle (r, c);

    // The tail points at him from the side he is on.
    const float ty = juce::jlimit (r.getY() + c, r.getBottom() - c, bodyY);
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
        g.reduceClipRegion (body);
        g.setGradientFill (juce::ColourGradient (glow.withAlpha (0.22f * a), 0.0f, r.getY(),
                                                 glow.withAlpha (0.0f), 0.0f, r.getY() + 0.7f * r.getHeight(), false));
        g.fillRect (r);
    }

    g.setColour (glow.withAlpha (0.55f * a));
    {
        juce::Graphics::ScopedSaveState state (g);
        g.excludeClipRegion (juce::Rectangle<float> (x0 - 4.0f, ty - 7.0f, 8.0f, 14.0f).toNearestInt());
        g.strokePath (body, juce::PathStrokeType (1.2f));
    }
    g.strokePath (tail, juce::PathStrokeType (1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    const auto typed = speech.text.substring (0, (int) std::floor (speech.shown));
    const auto layout = layoutBubbleText (typed, bubbleTextWidth, a);
    layout.draw (g, { r.getX() + 14.0f, r.getY() + 9.0f, juce::jmax (r.getWidth() - 28.0f, 0.0f), juce::jmax (r.getHeight() - 18.0f, 0.0f) });
}

//==============================================================================
// Repainting and the figure.

juce::Rectangle<float> HelpOverlay::StarBuddy::coveredArea() const
{
    if (! visiting)
        return {};
    const auto centre = bodyCentre();
    const float s = scale, floor = groundY();
    // Figure units are scaled about the point on the ground under him.
    const auto toPixels = [&] (float fx, float fy) { return juce::Point<float> (centre.x + s * (fx - centre.x), floor + s * (fy - floor)); };

    juce::Rectangle<float> area (centre.x - 40.0f * s, centre.y - 44.0f * s, 80.0f * s, 70.0f * s);
    area = area.getUnion ({ centre.x - 30.0f * s, floor - 8.0f * s, 60.0f * s, 12.0f * s });
    const auto add = [&area] (juce::Point<float> p, float radius) { area = area.getUnion (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (p)); };
    for (const auto& e : embers)
        add (toPixels (e.x, e.y), (e.size + 2.0f) * s);
    for (const auto& n : notes)
        add (toPixels (n.x, n.y), 12.0f * s);
    if (propOut)
        add (toPixels (propX, propY), 16.0f * s);
    for (const auto& p : trail)
        add ({ p.x, p.y }, 24.0f * s);
    if (! bubbleRect.isEmpty())
        area = area.getUnion (bubbleRect.expanded (6.0f, 8.0f));
    return area;
}

void HelpOverlay::StarBuddy::repaintDirty()
{
    const auto now = coveredArea().getSmallestIntegerContainer().getIntersection (getLocalBounds());
    const auto both = lastDirty.isEmpty() ? now : (now.isEmpty() ? lastDirty : lastDirty.getUnion (now));
    if (! both.isEmpty())
        repaint (both);
    lastDirty = now;
}

void HelpOverlay::StarBuddy::paint (juce::Graphics& g)
{
    if (! visiting || hidden || steps.empty())
        return;

    const auto centre = bodyCentre();
    const float s = scale, floor = groundY();
    const auto glow = starzyGlowColour();

    for (const auto& p : trail)
    {
        const float k = 1.0f - p.age / 0.55f;
        g.setColour (glow.withAlpha (0.22f * k));
        g.fillEllipse (juce::Rectangle<float> (14.0f * s * k, 14.0f * s * k).withCentre ({ p.x, p.y }));
    }

    {
        juce::Graphics::ScopedSaveState state (g);
        g.addTransform (juce::AffineTransform::scale (s, s, centre.x, floor));
        const float bx = centre.x, by = anchorY();

        for (const auto& e : embers)
        {
            g.setColour (starzyFlameColour (e.life).withAlpha (juce::jlimit (0.0f, 1.0f, e.life)));
            g.fillEllipse (juce::Rectangle<float> (e.size, e.size).withCentre ({ e.x, e.y }));
        }

        if (onSkateboard)
        {
            g.setColour (juce::Colour (0xffd8563c));
            g.fillRoundedRectangle (bx - 20.0f, by + 19.0f, 40.0f, 5.0f, 2.5f);
            g.setColour (juce::Colours::white.withAlpha (0.85f));
            g.fillEllipse (bx - 15.0f, by + 23.0f, 5.0f, 5.0f);
            g.fillEllipse (bx + 10.0f, by + 23.0f, 5.0f, 5.0f);
        }

        {
            juce::Graphics::ScopedSaveState turned (g);
            g.addTransform (juce::AffineTransform::rotation (tilt, bx, by));
            const juce::Rectangle<float> round (bx - 18.0f, by - 18.0f, 36.0f, 36.0f);
            g.setGradientFill (juce::ColourGradient (starzyLightColour(), bx - 6.0f, by - 12.0f, glow, bx + 8.0f, by + 16.0f, false));
            g.fillEllipse (round);
            if (frost > 0.0f)
            {
                g.setColour (juce::Colour (0xffbfe6ff).withAlpha (0.6f * frost));
                g.fillEllipse (round);
            }
            g.setColour (starzyOutlineColour());
            g.drawEllipse (round, 2.0f);
            // Eyes toward where he looks: flips and spins read from them.
            g.setColour (juce::Colour (0xff1a1320));
            const float look = 5.0f * facing + peekLook;
            g.fillEllipse (bx + look - 7.0f, by - 7.0f, 4.5f, 7.0f);
            g.fillEllipse (bx + look + 2.5f, by - 7.0f, 4.5f, 7.0f);
            if (speech.text.isNotEmpty() && ! speech.isDone())
                g.fillEllipse (bx + look - 3.0f, by + 4.0f, 6.0f, 4.0f + 2.0f * std::abs (std::sin (18.0f * clock)));
            else
                g.drawLine (bx + look - 4.0f, by + 6.0f, bx + look + 4.0f, by + 6.0f, 1.6f);
            if (headphonesOn)
            {
                juce::Path band;
                band.addCentredArc (bx, by, 20.0f, 20.0f, 0.0f, -1.7f, 1.7f, true);
                g.setColour (juce::Colour (0xff30343f));
                g.strokePath (band, juce::PathStrokeType (3.0f));
                g.fillRoundedRectangle (bx - 23.0f, by - 6.0f, 7.0f, 12.0f, 2.5f);
                g.fillRoundedRectangle (bx + 16.0f, by - 6.0f, 7.0f, 12.0f, 2.5f);
            }
        }

        if (propOut)
        {
            juce::Graphics::ScopedSaveState spun (g);
            g.addTransform (juce::AffineTransform::rotation (propSpin, propX, propY));
            static const juce::uint32 propColours[10] { 0xffc0c0c0, 0xffd0d6e0, 0xff3c3f4a, 0xff7a8a3a, 0xff5577cc,
                                                        0xff9a66cc, 0xff2c2c2c, 0xffcc4444, 0xff444c66, 0xffe07a2a };
            g.setColour (juce::Colour (propColours[juce::jlimit (0, 9, theme)]));
            if (theme == 1 || theme == 9)
                g.fillEllipse (propX - 7.0f, propY - 7.0f, 14.0f, 14.0f);
            else
                g.fillRoundedRectangle (propX - 8.0f, propY - 6.0f, 16.0f, 12.0f, 2.5f);
            g.setColour (juce::Colours::white.withAlpha (0.6f));
            g.drawLine (propX - 4.0f, propY, propX + 4.0f, propY, 1.2f);
        }

        for (const auto& n : notes)
        {
            g.setColour (glow.withAlpha (juce::jlimit (0.0f, 1.0f, n.life)));
            g.fillEllipse (n.x - 3.5f, n.y - 2.5f, 7.0f, 5.0f);
            g.drawLine (n.x + 3.0f, n.y, n.x + 3.0f, n.y - 11.0f, 1.4f);
            g.drawLine (n.x + 3.0f, n.y - 11.0f, n.x + 7.0f, n.y - 8.0f, 1.4f);
        }
    }

    drawBubble (g);
}
