/*
 * Paints menu tiles and small era pictures from vector shapes. A tile is built back to front:
 * shadow, card, skin tint and outline, then one of four icons picked by the button's "tile"
 * property, then a title and subtitle to its right. The tile icons follow a square of side s,
 * while the era pictures have fixed pixel sizes around the centre of their box. The code here
 * keeps nothing between calls, so each repaint reads the button's size, state and properties
 * afresh.
 */
#include "ui/look/QSLook.h"
#include "ui/look/DrawingHelpers.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/LookState.h"
#include "ui/look/QSLookPaint.h"

#include <cmath>

using namespace qsLookPaint;

namespace
{
void drawLockerIcon (juce::Graphics& g, float L, float T, float s, juce::Colour I)
{
    const auto bw = 0.62f * s, bx = L + (s - bw) / 2.0f;
    const juce::Rectangle<float> box (bx, T, bw, s);
    g.setColour (alpha (I, 0.18f));
    g.fillRoundedRectangle (box, 3.0f);
    g.setColour (I);
    g.drawRoundedRectangle (box, 3.0f, 1.8f);

    // The bars start at 0.14, 0.23 and 0.32 of s. At s = 40 that is 5.6, 9.2 and 12.8 below T, so
    // bars 1.8 thick leave gaps of 1.8.
    for (int i = 0; i < 3; ++i)
        g.fillRoundedRectangle (bx + 0.22f * bw, T + (0.14f + 0.09f * (float) i) * s, 0.56f * bw, 1.8f, 0.9f);

    g.fillRoundedRectangle (bx + 0.74f * bw, T + s / 2.0f - 0.06f * s, 2.4f, 0.14f * s, 1.2f);
}

void drawStickerBookIcon (juce::Graphics& g, float L, float T, float s, juce::Colour I)
{
    // One closed outline runs from the top of the spine around the left page, along the bottom and
    // back over the right page. Each curve goes only halfway to its control point: the top edges
    // start at 0.2 s, aim at 0.08 s and peak at 0.14 s.
    juce::Path book;
    book.startNewSubPath (L + s / 2.0f, T + 0.2f * s);
    book.quadraticTo (L + 0.25f * s, T + 0.08f * s, L, T + 0.2f * s);
    book.lineTo (L, T + 0.92f * s);
    book.quadraticTo (L + 0.25f * s, T + 0.8f * s, L + s / 2.0f, T + 0.92f * s);
    book.quadraticTo (L + 0.75f * s, T + 0.8f * s, L + s, T + 0.92f * s);
    book.lineTo (L + s, T + 0.2f * s);
    book.quadraticTo (L + 0.75f * s, T + 0.08f * s, L + s / 2.0f, T + 0.2f * s);
    book.closeSubPath();

    g.setColour (alpha (I, 0.18f));
    g.fillPath (book);
    g.setColour (I);
    g.strokePath (book, plainStroke (1.8f));
    // The outline touches the spine only at its two ends, so the fold between the pages needs its
    // own line.
    g.drawLine (L + s / 2.0f, T + 0.2f * s, L + s / 2.0f, T + 0.92f * s, 1.4f);

    juce::Path star;
    // With its centre at 0.76 s and an outer radius of 0.19 s the star spans at most 0.57 s to
    // 0.95 s across, which keeps it on the right page, clear of the fold at 0.5 s.
    star.addStar ({ L + 0.76f * s, T + 0.44f * s }, 5, 0.08f * s, 0.19f * s, 0.2f);
    g.setColour (juce::Colour (0xffffc670u));
    g.fillPath (star);
}

void drawButtonStylesIcon (juce::Graphics& g, float L, float s, float cy, juce::Colour I)
{
    // Everything here is measured in u, the thickness of a cross bar. At s = 40, u is 6.4: the
    // flat bar runs from L + 8.4 to L + 27.6 and the upright one from L + 14.8 to L + 21.2, so
    // both are centred on L + 18.
    const auto u = 0.16f * s;
    g.setColour (I);
    g.fillRoundedRectangle (L + 0.05f * s + u, cy - 0.5f * u, 3.0f * u, u, 1.5f);
    g.fillRoundedRectangle (L + 0.05f * s + 2.0f * u, cy - 1.5f * u, u, 3.0f * u, 1.5f);

    const auto dx = L + s - 0.22f * s;
    // Offsets are in units of u from the centre of the group, in the order top, right, bottom,
    // left. The colours are fixed and do not follow the skin.
    const struct { float ox, oy; juce::uint32 colour; } dots[] = {
        { 0.0f, -1.2f, 0xff3fe0b0 }, { 1.2f, 0.0f, 0xffff5f6d }, { 0.0f, 1.2f, 0xff7ab8ff }, { -1.2f, 0.0f, 0xffff9ad8 } };

    for (auto& dot : dots)
    {
        g.setColour (juce::Colour (dot.colour));
        const auto x = dx + dot.ox * u, y = cy + dot.oy * u;
        g.fillEllipse (x - 0.55f * u, y - 0.55f * u, 1.1f * u, 1.1f * u);
    }
}

void drawResetIcon (juce::Graphics& g, float s, float cx, float cy, juce::Colour I)
{
    g.setColour (alphaByte (I, 46));
    fillCircle (g, cx, cy, 0.2f * s);
    g.setColour (I);
    strokeCircle (g, cx, cy, 0.2f * s, 1.8f);
    g.drawLine (cx, cy, cx, cy - 0.16f * s, 2.0f);

    const auto r = 0.42f * s;
    // Path arcs measure angles clockwise from twelve o'clock. The arc runs from 0.9 rad to 0.35
    // rad short of a full turn, leaving a gap of 1.25 rad, about 72 degrees, around the top for
    // the arrow head.
    const auto a1 = juce::MathConstants<float>::twoPi - 0.35f;
    juce::Path arc;
    arc.addCentredArc (cx, cy, r, r, 0.0f, 0.9f, a1, true);
    g.strokePath (arc, roundStroke (2.2f));

    // Sine for x and minus cosine for y match the arc's angle convention, so this is exactly where
    // the arc ends. With s = 40, r is 16.8 and the end lies about 5.8 left of and 15.8 above the
    // centre. The head's offsets from it are fixed pixels, so a changed end angle needs new
    // offsets too.
    const auto ex = cx + r * std::sin (a1), ey = cy - r * std::cos (a1);
    juce::Path head;
    head.addTriangle (ex - 5.0f, ey - 3.5f, ex + 4.0f, ey - 5.5f, ex + 1.0f, ey + 4.0f);
    g.fillPath (head);
}
}

// Needs record to point at a skin, since its colour tints the card, outline and icon. The "tile"
// and "sub" properties are optional: without them the tile gets the sticker book icon and an empty
// subtitle.
void QSLook::drawMenuTile (juce::Graphics& g, juce::Button& button, bool hl, bool down)
{
    const auto W = (float) button.getWidth(), H = (float) button.getHeight();
    // The card is inset by 1.5 on each side to leave room for the outline; the clamp keeps a
    // button under 3 pixels from giving a negative size.
    const auto w = juce::jmax (W - 3.0f, 0.0f), h = juce::jmax (H - 3.0f, 0.0f);
    const juce::Rectangle<float> card (1.5f, 1.5f, w, h);
    // A toggled button looks the same as one held down, and this state wins over hovering when the
    // outline is chosen.
    const auto pressed = button.getToggleState() || down;
    const auto S = juce::Colour (record->skinColour);
    const auto kind = (int) button.getProperties().getWithDefault ("tile", 0);

    // The shadow is the same card moved 2 pixels down. The card drawn over it is opaque, so only
    // the lower rim stays visible.
    g.setColour (alphaByte (juce::Colours::black, 115));
    g.fillRoundedRectangle (card.withY (3.5f), 10.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff1c2233u).brighter (hl ? 0.15f : 0.0f), 0.0f, 1.5f,
                                             juce::Colour (0xff0b0d14u), 0.0f, 1.5f + h, false));
    g.fillRoundedRectangle (card, 10.0f);
    // The tint lies over the card's own gradient and fades out at 60 percent of the width, so the
    // right side keeps the plain card colours.
    g.setGradientFill (juce::ColourGradient (alpha (S, hl ? 0.28f : 0.16f), 1.5f, 0.0f,
                                             S.withAlpha ((juce::uint8) 0), 1.5f + 0.6f * w, 0.0f, false));
    g.fillRoundedRectangle (card, 10.0f);
    g.setColour (alpha (S, pressed ? 1.0f : hl ? 0.8f : 0.5f));
    g.drawRoundedRectangle (card, 10.0f, pressed ? 2.0f : 1.2f);

    // The icon is at most 40 and leaves 8 pixels above and below. A button 59 high gives h = 56, s
    // = 40 and T = 9.5, centred on the card. When h is 16 or less, s is not positive and the icon
    // is skipped, but the texts are still laid out.
    const auto s = juce::jmin (40.0f, h - 16.0f);
    const auto L = 15.5f, T = h / 2.0f + 1.5f - s / 2.0f;
    const auto I = S.brighter (0.5f);
    const auto cx = L + s / 2.0f, cy = T + s / 2.0f;

    if (s > 0.0f)
    {
        if (kind == 4)      drawResetIcon (g, s, cx, cy, I);
        else if (kind == 3) drawButtonStylesIcon (g, L, s, cy, I);
        else if (kind == 1) drawLockerIcon (g, L, T, s, I);
        else                drawStickerBookIcon (g, L, T, s, I);
    }

    // The text starts 16 pixels right of the icon's square and ends 4 before the card's edge. For
    // a button 203 wide with s = 40, tx is 71.5 and tw is 126, ending at 197.5 with the card's
    // edge at 201.5.
    const auto tx = s + 27.5f + 4.0f;
    const auto tw = juce::jmax (juce::jmax (w + 1.5f - (s + 27.5f), 0.0f) - 8.0f, 0.0f);
    // The height inside 6 pixel margins is split between the texts: the title sits at the bottom
    // of the upper 58 percent and the subtitle at the top of the lower 40 percent, so they stay
    // close together at the dividing line.
    const auto H2 = juce::jmax (h - 12.0f, 0.0f);

    g.setFont (displayFont (juce::jmin (0.22f * h, 13.0f)));
    g.setColour (juce::Colours::white);
    drawFitText (g, button.getButtonText(), snapped ({ tx, 7.5f, tw, juce::jmax (0.58f * H2, 0.0f) }),
                 juce::Justification::bottomLeft);

    g.setFont (bodyFont (9.0f, true));
    g.setColour (juce::Colour (0xff9aa3b8u));
    drawFitText (g, button.getProperties().getWithDefault ("sub", juce::String()).toString(),
                 snapped ({ tx, 7.5f + 0.6f * H2, tw, 0.4f * H2 }), juce::Justification::topLeft);
}

//==============================================================================
void drawEraIcon (juce::Graphics& g, juce::Rectangle<float> box, int eraIndex, juce::Colour colour)
{
    const auto cx = box.getCentreX(), cy = box.getCentreY();
    const auto fill = alphaByte (colour, 56);

    // Both helpers leave the full colour set on g, and the details drawn after them rely on that.
    auto body = [&] (float x, float y, float w, float h, float corner)
    {
        g.setColour (fill);
        g.fillRoundedRectangle (x, y, w, h, corner);
        g.setColour (colour);
        g.drawRoundedRectangle (x, y, w, h, corner, 1.3f);
    };

    auto filledAndStroked = [&] (const juce::Path& p)
    {
        g.setColour (fill);
        g.fillPath (p);
        g.setColour (colour);
        g.strokePath (p, plainStroke (1.3f));
    };

    switch (eraIndex)
    {
        case 0:
            body (cx - 10.0f, cy - 5.0f, 20.0f, 11.0f, 1.5f);
            g.drawEllipse (cx - 4.5f, cy - 3.5f, 7.0f, 7.0f, 1.0f);
            g.fillRect (juce::Rectangle<float> (cx + 5.0f, cy + 2.0f, 2.5f, 1.6f));
            g.fillRect (juce::Rectangle<float> (cx - 8.0f, cy + 2.0f, 2.5f, 1.6f));
            break;

        case 1:
            body (cx - 11.0f, cy - 3.5f, 22.0f, 8.0f, 1.2f);
            // Truncating puts the 1 pixel rows on whole coordinates, so they are not smeared over
            // two: with cy = 20 the tops 18.5, 20.5 and 22.5 become 18, 20 and 22.
            for (int i = 0; i < 3; ++i)
                g.fillRect (juce::Rectangle<float> (cx - 8.0f, std::trunc (cy - 1.5f + 2.0f * (float) i), 11.0f, 1.0f));
            g.fillEllipse (cx + 6.0f, cy - 1.0f, 2.2f, 2.2f);
            break;

        case 2:
        {
            juce::Path arch;
            arch.startNewSubPath (cx - 10.0f, cy + 5.5f);
            arch.lineTo (cx - 10.0f, cy - 1.0f);
            arch.quadraticTo (cx, cy - 8.0f, cx + 10.0f, cy - 1.0f);
            arch.lineTo (cx + 10.0f, cy + 5.5f);
            arch.closeSubPath();
            filledAndStroked (arch);
            g.drawLine (cx - 7.0f, cy + 2.5f, cx + 7.0f, cy + 2.5f, 1.0f);
            break;
        }

        case 3:
            body (cx - 11.0f, cy - 4.0f, 22.0f, 9.0f, 2.0f);
            g.drawLine (cx - 7.0f, cy - 0.5f, cx + 4.0f, cy - 0.5f, 1.2f);
            break;

        case 4:
            body (cx - 5.0f, cy - 8.0f, 10.0f, 16.0f, 1.8f);
            g.drawLine (cx - 2.0f, cy - 5.0f, cx - 2.0f, cy + 5.0f, 1.0f);
            break;

        case 5:
            // A corner radius of half the height makes both ends fully round.
            body (cx - 12.0f, cy - 5.0f, 24.0f, 10.0f, 5.0f);
            g.setColour (alphaByte (colour, 153));
            g.fillRect (juce::Rectangle<float> (cx - 5.0f, cy - 3.0f, 10.0f, 6.0f));
            // The panel above was filled with a fainter colour, so the full one has to be set
            // again before the cross and dot.
            g.setColour (colour);
            g.fillRect (juce::Rectangle<float> (cx - 9.5f, cy - 0.6f, 3.0f, 1.2f));
            g.fillRect (juce::Rectangle<float> (cx - 8.6f, cy - 1.5f, 1.2f, 3.0f));
            g.fillEllipse (cx + 7.0f, cy - 2.0f, 2.0f, 2.0f);
            break;

        case 6:
            body (cx - 6.0f, cy - 8.0f, 12.0f, 16.0f, 2.0f);
            g.setColour (alphaByte (colour, 153));
            g.fillRect (juce::Rectangle<float> (cx - 4.0f, cy - 6.0f, 8.0f, 5.5f));
            g.setColour (colour);
            g.fillRect (juce::Rectangle<float> (cx - 3.5f, cy + 2.8f, 2.6f, 0.9f));
            g.fillRect (juce::Rectangle<float> (cx - 2.65f, cy + 1.95f, 0.9f, 2.6f));
            g.fillEllipse (cx + 1.5f, cy + 2.0f, 1.8f, 1.8f);
            break;

        // Takes every index outside 0..6, negative ones included.
        default:
        {
            juce::Path cartridge;
            cartridge.startNewSubPath (cx - 7.0f, cy - 8.0f);
            cartridge.lineTo (cx + 4.0f, cy - 8.0f);
            cartridge.lineTo (cx + 7.0f, cy - 5.0f);
            cartridge.lineTo (cx + 7.0f, cy + 8.0f);
            cartridge.lineTo (cx - 7.0f, cy + 8.0f);
            cartridge.closeSubPath();
            filledAndStroked (cartridge);

            // The crack stays an open path, so stroking it adds no line back to its start. It runs
            // from the top edge to the bottom one in a fixed colour, whatever colour was passed
            // in.
            juce::Path crack;
            crack.startNewSubPath (cx - 3.0f, cy - 8.0f);
            crack.lineTo (cx - 0.5f, cy - 3.0f);
            crack.lineTo (cx - 3.0f, cy + 1.0f);
            crack.lineTo (cx + 1.0f, cy + 8.0f);
            g.setColour (juce::Colour (0xffff5f6du));
            g.strokePath (crack, plainStroke (1.2f));
            break;
        }
    }
}
