/*
 * Turns controller snapshots into a live picture, with two separate readings of the state. The
 * timer tick feeds the histories (stick trails, touch trail, button glows) and asks for a repaint.
 * Painting takes its own fresh snapshot into raw, shaped and deadZone, lays out two bands, and
 * hands boxes to the part painters, which combine that snapshot with the histories. The fade
 * speeds and trail lengths therefore count ticks, not paints, and extra repaints don't age them.
 */
#include "ui/overlay/QSPadReadings.h"

#include "input/screens/ButtonNames.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"

#include <cmath>

namespace
{
using Rect = juce::Rectangle<float>;

const juce::Colour white (0xffffffff), well (0xff05070c), cellBase (0xff141824), touchPink (0xffff7ad9);

/** Two decimals with a point, whatever the locale. */
juce::String twoDecimals (float v) { return juce::String (v, 2); }

// Draws nothing in a box without area, so the painters can pass sizes clamped to 0 unchecked. It
// leaves its font and colour set in g, so a shape drawn afterwards must set its own colour.
void text (juce::Graphics& g, const juce::String& english, Rect box, float size, juce::Colour colour, juce::Justification j)
{
    if (box.getWidth() <= 0.0f || box.getHeight() <= 0.0f)
        return;
    g.setFont (bodyFont (size, true));
    g.setColour (colour);
    drawFitText (g, english, box, j);
}

void strokeSegment (juce::Graphics& g, juce::Point<float> a, juce::Point<float> b, juce::Colour colour, float thickness)
{
    g.setColour (colour);
    g.drawLine ({ a, b }, thickness);
}
}

// The order is the grid order, four to a row, and paintButtons walks exactly 16 entries. An entry
// must hold a single bit, because that bit's number is also its index into buttonGlow: 0x1000 is
// bit 12.
const std::array<QSPadReadings::ButtonCell, 16> QSPadReadings::padButtonCells { {
    { "UP", 0x1 }, { "DOWN", 0x2 }, { "LEFT", 0x4 }, { "RIGHT", 0x8 },
    { "A", 0x1000 }, { "B", 0x2000 }, { "X", 0x4000 }, { "Y", 0x8000 },
    { "L1", 0x100 }, { "R1", 0x200 }, { "L3", 0x40 }, { "R3", 0x80 },
    { "SHARE", 0x20 }, { "OPTIONS", 0x10 }, { "HOME", 0x400 }, { "TOUCH", 0x40000 },
} };

QSPadReadings::QSPadReadings()
{
    // Clicks pass through to whatever lies behind, for this component and its children alike.
    setInterceptsMouseClicks (false, false);
    // One more than the 40 kept, because a tick appends before it trims; the vector then never has
    // to grow while ticking. The touch trail's 37 follows the same rule for 36.
    for (auto& trail : stickTrails)
        trail.reserve (41);
    touchTrail.reserve (37);
}

QSPadReadings::~QSPadReadings()
{
    // Ends the ticks before the trails and sources they use are destroyed.
    stopTimer();
}

// Hiding stops the ticks but clears nothing, so trails and glows carry on from their old contents
// when the component is shown again.
void QSPadReadings::visibilityChanged()
{
    if (isVisible())
        startTimer (16);
    else
        stopTimer();
}

void QSPadReadings::timerCallback()
{
    if (stateSource)
    {
        // One snapshot serves the whole tick, so trails and glows agree with each other.
        const PadState s = stateSource();
        const juce::Point<float> sticks[] { { s.leftX, s.leftY }, { s.rightX, s.rightY } };
        for (int i = 0; i < 2; ++i)
        {
            auto& trail = stickTrails[(size_t) i];
            trail.push_back (sticks[i]);
            if (trail.size() > 40)
                trail.erase (trail.begin());
        }
        // A held button jumps to full glow and a released one loses 14 % per tick. After 8 ticks
        // it is just under 0.3, where the label dims, and after 26 ticks under 0.02, where the
        // glow is no longer drawn: about 0.4 s at 16 ms.
        for (int b = 0; b < 32; ++b)
            buttonGlow[(size_t) b] = (s.buttons & (1u << b)) != 0 ? 1.0f : buttonGlow[(size_t) b] * 0.86f;
        if (s.touchDown)
        {
            touchTrail.emplace_back (s.touchX, s.touchY);
            if (touchTrail.size() > 36)
                touchTrail.erase (touchTrail.begin());
        }
        else
        {
            // With the finger up, the path is eaten from its oldest end, three points a tick, so a
            // full trail of 36 is gone in 12 ticks. The min keeps the range valid when fewer than
            // three are left. A touch that returns sooner continues the remaining path.
            touchTrail.erase (touchTrail.begin(), touchTrail.begin() + (std::ptrdiff_t) std::min<size_t> (3, touchTrail.size()));
        }
        // Same bit and decay as buttonGlow[18], so the flash on the touchpad and the TOUCH cell
        // fade together.
        touchClickGlow = (s.buttons & 0x40000u) != 0 ? 1.0f : touchClickGlow * 0.86f;
    }
    // Repaints even without a state source, since painting reads the other sources itself.
    repaint();
}

juce::String QSPadReadings::stickLabel (int stick, juce::Point<float> u)
{
    // The distance from the centre, capped at 1 because a corner lies outside the unit circle: (1,
    // 1) has length 1.41 but reads 100 %, while (0.3, 0.4) reads 50 %.
    const int percent = juce::roundToInt (std::min (std::sqrt (u.x * u.x + u.y * u.y), 1.0f) * 100.0f);
    return juce::String (stick == 0 ? "LEFT" : "RIGHT") + "  X " + twoDecimals (u.x) + "  Y " + twoDecimals (u.y) + "  "
         + juce::String (percent) + "%";
}

// Judges only the net move from the oldest point to the newest, so a stroke that returns to its
// start gives no label.
juce::String QSPadReadings::swipeLabel (const std::vector<juce::Point<float>>& trail)
{
    if (trail.size() < 5)
        return {};
    const float dx = trail.back().x - trail.front().x, dy = trail.back().y - trail.front().y;
    // Either axis passing its limit is enough, and the longer axis then picks the direction. With
    // dx 0.18 and dy -0.19 the horizontal limit is passed, yet the answer is "SWIPE UP". A tie
    // counts as vertical.
    if (! (std::abs (dx) > 0.15f || std::abs (dy) > 0.2f))
        return {};
    if (std::abs (dx) > std::abs (dy))
        return dx > 0.0f ? "SWIPE >" : "< SWIPE";
    return dy > 0.0f ? "SWIPE DOWN" : "SWIPE UP";
}

juce::String QSPadReadings::touchCellLabel (int family, int touchpadKind)
{
    // Getting "TOUCHPAD" back unchanged is taken to mean that there is no special name, and the
    // shorter generic text is used instead.
    const auto named = buttonLabelForFamily ("TOUCHPAD", family, touchpadKind);
    return named != "TOUCHPAD" ? named : localizeButtonNames ("TOUCH");
}

void QSPadReadings::paint (juce::Graphics& g)
{
    // Stored in members because paintStick reads them from there; they must be filled before any
    // part is painted.
    raw = stateSource ? stateSource() : PadState();
    shaped = shapedStateSource ? shapedStateSource() : PadState();
    deadZone = deadZoneSource ? deadZoneSource() : 0.16f;

    const float W = (float) getWidth(), H = (float) getHeight();
    const Rect panel (4.0f, 4.0f, juce::jmax (W - 8.0f, 0.0f), juce::jmax (H - 8.0f, 0.0f));
    g.setColour (juce::Colour (0xff0a0d14));
    g.fillRoundedRectangle (panel, 12.0f);
    g.setColour (accentColour.withAlpha (0.35f));
    g.drawRoundedRectangle (panel, 12.0f, 1.0f);

    if (! raw.connected)
    {
        text (g, "PLUG IN A CONTROLLER (USB OR BLUETOOTH) TO SEE IT LIVE", panel, 16.0f, white.withAlpha (0.7f),
              juce::Justification::centred);
        return;
    }

    // Every size is clamped at 0 so a widget smaller than the layout draws what fits.
    const float IW = juce::jmax (W - 40.0f, 0.0f), IH = juce::jmax (H - 32.0f, 0.0f);
    const float th = juce::jmin (IH, 18.0f);
    text (g, titleSource ? titleSource() : juce::String(), { 20.0f, 16.0f, IW, th }, 11.0f, accentColour.brighter (0.5f),
          juce::Justification::centredLeft);
    // R is the height still free. Each band and gap is subtracted from it in turn, and gaps are
    // cut to what is left, so it doesn't go below 0. At 640 x 400 the title takes 18 and the gap 6
    // of 368, leaving 344.
    float R = IH - th;
    const float g1 = juce::jmin (R, 6.0f);
    R -= g1;
    const float y0 = 16.0f + th + g1, SB = 0.62f * R;
    // The side of a stick's square, limited by width or height. The 138 is the 110 of triggers and
    // gaps plus 14 at either end, where the trigger captions stick out; the 26 leaves room for the
    // stick caption. At 640 x 400 it is min (231, 187.28) = 187.28.
    const float S = juce::jmax (0.0f, juce::jmin ((IW - 138.0f) / 2.0f, SB - 26.0f));
    // Centres the group of width 2S + 110: trigger 34, stick, stick, trigger 34, with three gaps
    // of 14. The offsets 48, 62 and 76 below add up from these, so they must change together.
    const float x0 = 20.0f + IW / 2.0f - (2.0f * S + 110.0f) / 2.0f;
    paintTrigger (g, { x0, y0, 34.0f, S }, "L2", raw.leftTrigger);
    paintStick (g, { x0 + 48.0f, y0, S, S }, 0);
    paintStick (g, { x0 + 62.0f + S, y0, S, S }, 1);
    paintTrigger (g, { x0 + 76.0f + 2.0f * S, y0, 34.0f, S }, "R2", raw.rightTrigger);

    R -= SB;
    const float g2 = juce::jmin (R, 10.0f);
    // The lower band takes the remaining height: at 640 x 400 it starts at 263.28 and is 120.72
    // high, ending 16 above the bottom edge.
    const float y1 = y0 + SB + g2, LH = juce::jmax (0.0f, R - g2);
    const float BW = 0.52f * IW;
    // Widths are shared out as the heights were. For an inner width of 600 the buttons get 312,
    // the touchpad 150.7 and the motion bars 109.3, with gaps of 14.
    float rest = IW - BW;
    const float ga = juce::jmin (rest, 14.0f);
    rest -= ga;
    const float TW = 0.55f * rest;
    rest -= TW;
    const float gb = juce::jmin (rest, 14.0f);
    paintButtons (g, { 20.0f, y1, BW, LH }, raw.buttons);
    paintTouchpad (g, { 20.0f + BW + ga, y1, TW, LH }, raw);
    paintMotion (g, { 20.0f + BW + ga + TW + gb, y1, juce::jmax (0.0f, rest - gb), LH }, raw);
}

void QSPadReadings::paintStick (juce::Graphics& g, Rect box, int stick)
{
    const float x = box.getX(), y = box.getY(), w = box.getWidth(), h = box.getHeight();
    if (w <= 0.0f || h <= 0.0f)
        return;
    const juce::Point<float> c (x + w / 2.0f, y + h / 2.0f);
    const float r = juce::jmax (0.0f, w / 2.0f - 4.0f);
    const juce::Point<float> u = stick == 0 ? juce::Point<float> (raw.leftX, raw.leftY) : juce::Point<float> (raw.rightX, raw.rightY);
    const juce::Point<float> q = stick == 0 ? juce::Point<float> (shaped.leftX, shaped.leftY)
                                            : juce::Point<float> (shaped.rightX, shaped.rightY);
    const bool pressed = (raw.buttons & (stick == 0 ? 0x40u : 0x80u)) != 0;
    // Maps -1..1 to the face. Y is subtracted because stick up is positive while screen
    // coordinates grow downwards.
    auto map = [c, r] (juce::Point<float> v) { return juce::Point<float> (c.x + v.x * r, c.y - v.y * r); };

    const Rect face (x + 2.0f, y + 2.0f, juce::jmax (w - 4.0f, 0.0f), juce::jmax (h - 4.0f, 0.0f));
    g.setColour (well);
    g.fillEllipse (face);
    g.setColour (pressed ? accentColour : white.withAlpha (0.25f));
    g.drawEllipse (face, pressed ? 3.0f : 1.4f);

    // The cast selects the 0..255 overload, so this is 18 of 255; a plain int would be ambiguous
    // between that and the float one.
    g.setColour (white.withAlpha ((juce::uint8) 0x12));
    g.drawLine (c.x - r, c.y, c.x + r, c.y, 1.0f);
    g.drawLine (c.x, c.y - r, c.x, c.y + r, 1.0f);
    for (float k : { 0.25f, 0.5f, 0.75f })
        g.drawEllipse (Rect (2.0f * k * r, 2.0f * k * r).withCentre (c), 0.8f);

    // The ring uses the same scale as the dots, so a raw position inside it is inside the dead
    // zone. The upper limit keeps it within the face, and at zero there is no ring to draw.
    const float dz = juce::jlimit (0.0f, 0.9f, deadZone);
    if (dz > 0.0f)
    {
        juce::Path ring, dashed;
        ring.addEllipse (Rect (2.0f * dz * r, 2.0f * dz * r).withCentre (c));
        const float dashes[] { 4.0f, 3.0f };
        juce::PathStrokeType (1.2f).createDashedStroke (dashed, ring, dashes, 2);
        g.setColour (juce::Colour (0xffffc670).withAlpha (0.55f));
        g.fillPath (dashed);
    }

    const auto& trail = stickTrails[(size_t) stick];
    const size_t n = trail.size();
    for (size_t i = 1; i < n; ++i)
    {
        // Age runs from near 0 at the oldest segment to just under 1 at the newest, so the path
        // grows stronger and thicker towards the stick. With 40 points the last segment has t =
        // 0.975 and is 2.45 px wide.
        const float t = (float) i / (float) n;
        strokeSegment (g, map (trail[i - 1]), map (trail[i]), accentColour.withAlpha (0.5f * t), 0.5f + 2.0f * t);
    }

    // The hollow ring is the raw position and the filled dot the shaped one; the gap between them
    // shows what the shaping changes.
    g.setColour (white.withAlpha (0.8f));
    g.drawEllipse (Rect (14.0f, 14.0f).withCentre (map (u)), 1.6f);
    g.setColour (accentColour.brighter (0.4f));
    g.fillEllipse (Rect (10.0f, 10.0f).withCentre (map (q)));

    text (g, stickLabel (stick, u), { x - 30.0f, y + h + 4.0f, w + 60.0f, 16.0f }, 10.5f, white.withAlpha (0.85f),
          juce::Justification::centred);
}

void QSPadReadings::paintTrigger (juce::Graphics& g, Rect box, const char* name, float value)
{
    const float x = box.getX(), y = box.getY(), w = box.getWidth(), h = box.getHeight();
    const float v = juce::jlimit (0.0f, 1.0f, value);
    const Rect track (x + 6.0f, y, juce::jmax (w - 12.0f, 0.0f), juce::jmax (h - 20.0f, 0.0f));
    if (! track.isEmpty())
    {
        g.setColour (well);
        g.fillRoundedRectangle (track, 6.0f);
        g.setColour (white.withAlpha (0.25f));
        g.drawRoundedRectangle (track, 6.0f, 1.0f);
        // Fills from the bottom up: at 0.25 the level begins three quarters down the track.
        const Rect level (track.getX(), track.getY() + (1.0f - v) * track.getHeight(), track.getWidth(), v * track.getHeight());
        if (! level.isEmpty())
        {
            // The gradient spans the track, not the level, so a given height keeps its colour
            // while the trigger moves.
            g.setGradientFill (juce::ColourGradient (accentColour.brighter (0.5f), 0.0f, track.getY(), accentColour.darker (0.3f), 0.0f,
                                                     track.getBottom(), false));
            g.fillRoundedRectangle (level, 6.0f);
        }
    }
    text (g, juce::String (name) + " " + juce::String (juce::roundToInt (v * 100.0f)) + "%", { x - 14.0f, y + h - 16.0f, w + 28.0f, 14.0f },
          10.0f, white, juce::Justification::centred);
}

void QSPadReadings::paintButtons (juce::Graphics& g, Rect box, juce::uint32 mask)
{
    const float x = box.getX(), y = box.getY();
    // Four columns have three gaps of 6, hence 18, and the rows likewise. A width of 312 gives
    // cells 73.5 wide; heights stop at 30 so a tall box doesn't stretch them.
    const float cw = juce::jmax (0.0f, (box.getWidth() - 18.0f) / 4.0f);
    const float chh = juce::jmax (0.0f, juce::jmin ((box.getHeight() - 18.0f) / 4.0f, 30.0f));
    if (cw <= 0.0f || chh <= 0.0f)
        return;
    const int family = padLabelFamily.load(), touchKind = padTouchpadLabelKind.load();
    for (int i = 0; i < 16; ++i)
    {
        const auto& cell = padButtonCells[(size_t) i];
        const Rect r (x + (float) (i % 4) * (cw + 6.0f), y + (float) (i / 4) * (chh + 6.0f), cw, chh);
        const bool held = (mask & cell.bit) != 0;
        const int bitNumber = juce::findHighestSetBit (cell.bit);
        // A button held in this paint's snapshot lights up fully at once, without waiting for the
        // next tick to raise its stored glow.
        const float glow = held ? 1.0f : buttonGlow[(size_t) bitNumber];

        g.setColour (cellBase);
        g.fillRoundedRectangle (r, 6.0f);
        if (glow > 0.02f)
        {
            g.setColour (accentColour.withAlpha (0.3f * glow));
            // The halo reaches 3 px out, half the gap, so halos of neighbouring cells meet without
            // overlapping.
            g.fillRoundedRectangle (r.expanded (3.0f), 8.0f);
            g.setColour (accentColour.withAlpha (glow));
            g.fillRoundedRectangle (r, 6.0f);
        }
        if (held)
        {
            g.setColour (white);
            g.drawRoundedRectangle (r, 6.0f, 2.0f);
        }
        else
        {
            g.setColour (glow > 0.02f ? accentColour.brighter (0.6f) : white.withAlpha (0.15f));
            g.drawRoundedRectangle (r, 6.0f, 1.0f);
        }
        const auto label = cell.bit == 0x40000u ? touchCellLabel (family, touchKind) : localizeButtonNames (cell.label);
        text (g, label, r, 10.0f, glow > 0.3f ? white : juce::Colour (0xff8a91a2), juce::Justification::centred);
    }
}

void QSPadReadings::paintTouchpad (juce::Graphics& g, Rect box, const PadState& s)
{
    const float x = box.getX(), y = box.getY(), w = box.getWidth(), h = box.getHeight();
    const float fh = juce::jmax (h - 18.0f, 0.0f);
    // The largest 2.1 : 1 rectangle that fits above the caption, centred in the space. A box 150.7
    // wide with 102.72 free is limited by its width and gives a pad 71.8 high.
    const float PH = juce::jmax (0.0f, juce::jmin (w / 2.1f, fh)), PW = juce::jmax (0.0f, juce::jmin (2.1f * fh, w));
    const Rect P (x + (w - PW) / 2.0f, y + (fh - PH) / 2.0f, PW, PH);
    // Unlike the sticks, Y isn't flipped: touch positions already grow downwards from the top-left
    // corner.
    auto map = [P] (juce::Point<float> v) { return juce::Point<float> (P.getX() + v.x * P.getWidth(), P.getY() + v.y * P.getHeight()); };

    if (! P.isEmpty())
    {
        g.setColour (well);
        g.fillRoundedRectangle (P, 8.0f);
        if (touchClickGlow > 0.02f)
        {
            g.setColour (touchPink.withAlpha (0.35f * touchClickGlow));
            g.fillRoundedRectangle (P, 8.0f);
        }
        g.setColour (s.touchDown || touchClickGlow > 0.02f ? touchPink : white.withAlpha (0.25f));
        g.drawRoundedRectangle (P, 8.0f, s.touchDown ? 2.0f : 1.0f);

        const size_t n = touchTrail.size();
        for (size_t i = 1; n >= 2 && i < n; ++i)
        {
            const float t = (float) i / (float) n;
            // Two strokes per segment: a wide faint pink one, with a thin white core over it. Both
            // widen towards the newest point, to nearly 10 and 3 px.
            strokeSegment (g, map (touchTrail[i - 1]), map (touchTrail[i]), touchPink.withAlpha (0.25f * t), 1.0f + 9.0f * t);
            strokeSegment (g, map (touchTrail[i - 1]), map (touchTrail[i]), white.withAlpha (0.8f * t), 0.5f + 2.5f * t);
        }
        // Works on the fading trail too, so the label can outlast the finger until the remaining
        // points no longer make a swipe.
        if (const auto swipe = swipeLabel (touchTrail); swipe.isNotEmpty())
            text (g, swipe, { P.getX() + 6.0f, P.getY() + 4.0f, juce::jmax (PW - 12.0f, 0.0f), juce::jmax (PH - 8.0f, 0.0f) }, 10.0f,
                  touchPink, juce::Justification::topRight);
        if (s.touchDown)
        {
            const auto at = map ({ s.touchX, s.touchY });
            g.setColour (touchPink.withAlpha ((juce::uint8) 0x4c));
            g.fillEllipse (Rect (28.0f, 28.0f).withCentre (at));
            g.setColour (touchPink);
            g.fillEllipse (Rect (12.0f, 12.0f).withCentre (at));
        }
    }
    const juce::String caption = s.touchDown ? "TOUCHPAD  " + juce::String (juce::roundToInt (s.touchX * 100.0f)) + ", "
                                                   + juce::String (juce::roundToInt (s.touchY * 100.0f))
                                             : juce::String ("TOUCHPAD");
    text (g, caption, { x, P.getY() + PH + 3.0f, w, 14.0f }, 10.0f, white.withAlpha (0.7f), juce::Justification::centred);
}

void QSPadReadings::paintMotion (juce::Graphics& g, Rect box, const PadState& s)
{
    const float x = box.getX(), y = box.getY(), w = box.getWidth(), h = box.getHeight();
    const float th = juce::jmax (0.0f, juce::jmin (h, 16.0f));
    text (g, s.motionValid ? "MOTION (TILT, G)" : "NO MOTION SENSOR", { x, y, w, th }, 10.0f, white.withAlpha (0.7f),
          juce::Justification::centredLeft);
    if (! s.motionValid)
        return;
    float R = juce::jmax (0.0f, h - th), rowY = y + th;
    const float values[] { s.accelX, s.accelY, s.accelZ };
    const char* names[] { "X", "Y", "Z" };
    for (int k = 0; k < 3; ++k)
    {
        // Shares the height left among the rows left, at most 24 each. With 60 free the rows get
        // 60/3, 40/2 and 20/1, which is 20 each.
        const float rh = juce::jmin (R / (float) (3 - k), 24.0f);
        const float lw = juce::jmin (w, 16.0f);
        text (g, names[k], { x, rowY, lw, rh }, 10.0f, white.withAlpha (0.8f), juce::Justification::centredLeft);
        const float bx = x + lw, bw = juce::jmax (w - lw, 0.0f), by = rowY + 0.3f * rh, bh = 0.4f * rh;
        if (bw > 0.0f && bh > 0.0f)
        {
            g.setColour (cellBase);
            g.fillRoundedRectangle (bx, by, bw, bh, 3.0f);
            // Full deflection is 1.5 g. A reading of 1 g gives 0.67, so the bar covers two thirds
            // of its half; anything beyond 1.5 stays at the end.
            const float v = juce::jlimit (-1.0f, 1.0f, values[k] / 1.5f);
            const float cx = bx + bw / 2.0f;
            g.setColour (juce::Colour (0xff3fe0b0));
            if (v >= 0.0f)
                g.fillRect (cx, by, v * bw / 2.0f, bh);
            else
                g.fillRect (cx + v * bw / 2.0f, by, -v * bw / 2.0f, bh);
            g.setColour (white.withAlpha ((juce::uint8) 0x4c));
            // Drawn after the bar so that the zero mark stays visible, and cut to a whole pixel to
            // keep the line sharp.
            g.fillRect ((float) (int) cx, by, 1.0f, bh);
        }
        rowY += rh;
        R -= rh;
    }
}
