/*
 * Paints the push buttons, their captions and the toggle switches in the colours the LookRecord
 * holds at the moment of painting. Property words on a button choose its painter, and a button
 * without a matching word becomes a keycap. Background and caption are separate passes that read
 * the same words, so a look that draws its own symbol must also be named in the caption pass, or
 * text lands on top of it. Glows, the sweeping band and the flash are worked out from the record's
 * clock, so nothing about an animation is stored here.
 */
#include "ui/look/QSLook.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/LookState.h"
#include "ui/look/QSLookPaint.h"
#include "ui/look/ThemeTables.h"
#include "ui/i18n/Translate.h"

#include <cmath>

using namespace qsLookPaint;

namespace
{
// A missing word reads as false, so a button only has to carry the words that apply to it.
bool flag (const juce::Component& c, const char* word)
{
    return (bool) c.getProperties().getWithDefault (word, false);
}

// A missing word reads as 0. Callers therefore treat 0 as "not set" and count real values from 1.
int number (const juce::Component& c, const char* word)
{
    return (int) c.getProperties().getWithDefault (word, 0);
}

// Halves the alpha the colour already has instead of setting a fixed one: 255 becomes 128, and a
// half-clear colour becomes quarter-clear.
juce::Colour halfAlpha (juce::Colour c)
{
    return c.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (c.getAlpha() / 2.0f)));
}

// Takes the full button size and keeps its own one-pixel margin, unlike the painters below that
// get a reduced size. The largest disc that fits is centred, and every part of the mark is a
// fraction of its diameter: a 40 x 24 button gives D = 22, x0 = 9 and y0 = 1.
void drawHelpToggle (juce::Graphics& g, float W, float H, bool on, bool hl, bool down, juce::Colour S)
{
    const auto iw = juce::jmax (W - 2.0f, 0.0f), ih = juce::jmax (H - 2.0f, 0.0f);
    const auto D = juce::jmin (iw, ih);
    const auto x0 = (iw - D) / 2.0f + 1.0f, y0 = (ih - D) / 2.0f + 1.0f;

    if (on)
    {
        g.setColour (alpha (S, 0.26f));
        g.fillEllipse (x0 - 2.5f, y0 - 2.5f, D + 5.0f, D + 5.0f);
    }

    g.setColour (alpha (juce::Colours::black, 0.5f));
    g.fillEllipse (x0, y0 + 1.3f, D, D);

    const auto top = (on ? S.darker (0.15f) : juce::Colour (0xff22262fu)).brighter (hl ? 0.2f : 0.0f);
    const auto bottom = on ? S.darker (0.8f) : juce::Colour (0xff0b0d12u);
    g.setGradientFill (juce::ColourGradient (top, 0.0f, y0, bottom, 0.0f, y0 + D, false));
    g.fillEllipse (x0, y0, D, D);

    g.setColour (alpha (juce::Colours::white, on ? 0.28f : 0.12f));
    g.fillEllipse (x0 + 0.22f * D, y0 + 0.1f * D, 0.56f * D, 0.28f * D);

    if (on)
    {
        g.setColour (S.brighter (0.6f));
        g.drawEllipse (x0 + 0.6f, y0 + 0.6f, D - 1.2f, D - 1.2f, 1.4f);
    }
    else
    {
        g.setColour (alpha (S, hl ? 0.85f : 0.45f));
        g.drawEllipse (x0 + 0.6f, y0 + 0.6f, D - 1.2f, D - 1.2f, 1.1f);
    }

    // Pressing moves only the mark, by 0.8 pixels; the disc stays where it is.
    const auto cx = x0 + D / 2.0f, cy = y0 + D / 2.0f + (down ? 0.8f : 0.0f);
    juce::Path mark;
    // Arc angles run clockwise from twelve o'clock, so this goes from the left over the top to
    // just past the right. The curve that follows continues from the arc's end to form the stem,
    // and the dot is filled separately after the stroke.
    mark.addCentredArc (cx, cy - 0.11f * D, 0.15f * D, 0.15f * D, 0.0f, -1.45f, 1.7f, true);
    mark.quadraticTo (cx + 0.01f * D, cy - 0.02f * D, cx, cy + 0.1f * D);

    g.setColour (on ? juce::Colours::white : juce::Colour (0xff8e95a6u).brighter (hl ? 0.35f : 0.0f));
    // The stroke follows the disc size but never gets thinner than 1.2 pixels, which takes over
    // below a diameter of about 11.
    g.strokePath (mark, roundStroke (juce::jmax (0.11f * D, 1.2f)));
    g.fillEllipse (cx - 0.075f * D, cy + 0.26f * D - 0.075f * D, 0.15f * D, 0.15f * D);
}

// Expects w and h already reduced by 3, so the 1.5 offset leaves the same margin on all sides. A
// corner radius of half the height makes the ends half circles.
void drawPill (juce::Graphics& g, float w, float h, bool on, bool hl, juce::Colour S)
{
    const juce::Rectangle<float> bounds (1.5f, 1.5f, w, h);
    g.setColour (alpha (juce::Colours::black, 0.5f));
    g.fillRoundedRectangle (bounds.withY (3.0f), h / 2.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff20242eu).brighter (hl ? 0.25f : 0.0f), 0.0f, 1.5f,
                                             juce::Colour (0xff0b0d12u), 0.0f, 1.5f + h, false));
    g.fillRoundedRectangle (bounds, h / 2.0f);

    if (on)
    {
        g.setColour (S);
        g.drawRoundedRectangle (bounds, h / 2.0f, 1.6f);
    }
    else
    {
        g.setColour (alpha (S, hl ? 0.8f : 0.45f));
        g.drawRoundedRectangle (bounds, h / 2.0f, 1.1f);
    }
}

// Also expects the size reduced by 3. Layers go from glow to disc to symbol, each covering part of
// the one before.
void drawPowerSwitch (juce::Graphics& g, float w, float h, bool on, bool hl, juce::Colour S, const LookRecord& record)
{
    const auto D = juce::jmin (w, h);
    const auto x0 = (w - D) / 2.0f + 1.5f, y0 = (h - D) / 2.0f + 1.5f;
    const auto cx = x0 + D / 2.0f, cy = y0 + D / 2.0f;

    if (on)
    {
        g.setColour (alpha (S, 0.2f + 0.15f * record.wave (0.5f, 0.01f * x0)));
        g.fillEllipse (x0 - 2.0f, y0 - 2.0f, D + 4.0f, D + 4.0f);
    }

    g.setColour (on ? S.darker (0.3f) : juce::Colour (0xff060709u));
    g.fillEllipse (x0, y0, D, D);

    g.setColour (on ? S.brighter (0.6f) : alpha (juce::Colour (0xff7a8194u), hl ? 0.9f : 0.5f));
    juce::Path symbol;
    // The ring leaves a gap of 0.6 radians on either side of twelve o'clock, and the upright line
    // drawn next passes through that gap.
    symbol.addCentredArc (cx, cy, 0.28f * D, 0.28f * D, 0.0f, 0.6f, juce::MathConstants<float>::twoPi - 0.6f, true);
    g.strokePath (symbol, plainStroke (1.3f));
    g.drawLine (cx, cy - 0.28f * D - 1.0f, cx, cy, 1.3f);
}

// The colour shown is the button's own background colour, not the skin's. The disc sits 3 pixels
// inside the fitted circle, so the halo of a selected swatch shows as a ring around it: for w = h
// = 25 the disc is 19 wide and the halo 27.
void drawSwatch (juce::Graphics& g, float w, float h, bool on, juce::Colour B, const LookRecord& record)
{
    const auto D = juce::jmin (w, h);
    const auto x0 = (w - D) / 2.0f + 1.5f, y0 = (h - D) / 2.0f + 1.5f;

    if (on)
    {
        g.setColour (alpha (B, 0.25f + 0.2f * record.wave (0.6f, 0.0f)));
        g.fillEllipse (x0 - 1.0f, y0 - 1.0f, D + 2.0f, D + 2.0f);
    }

    const juce::Rectangle<float> disc (x0 + 3.0f, y0 + 3.0f, D - 6.0f, D - 6.0f);
    g.setColour (B);
    g.fillEllipse (disc);

    if (on)
    {
        g.setColour (juce::Colour (inkColour()));
        g.drawEllipse (disc, 1.6f);
    }
    else
    {
        g.setColour (alpha (juce::Colours::black, 0.4f));
        g.drawEllipse (disc, 1.0f);
    }
}
}

//==============================================================================
void QSLook::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                   bool hl, bool down)
{
    // Such a button paints nothing at all, and drawButtonText skips it as well.
    if (flag (button, "hitOnly"))
        return;

    if (number (button, "tile") >= 1)
    {
        drawMenuTile (g, button, hl, down);
        return;
    }

    const auto W = (float) button.getWidth(), H = (float) button.getHeight();
    const auto w = juce::jmax (W - 3.0f, 0.0f), h = juce::jmax (H - 3.0f, 0.0f);
    const auto on = button.getToggleState();
    const auto S = juce::Colour (record->skinColour);

    // The first matching word wins, so a button carrying several of them gets the earliest look in
    // this order. The help toggle takes the full size because it subtracts its own margin.
    if (flag (button, "tipsIcon"))  { drawHelpToggle (g, W, H, on, hl, down, S); return; }
    if (flag (button, "pill"))      { drawPill (g, w, h, on, hl, S); return; }
    if (flag (button, "power"))     { drawPowerSwitch (g, w, h, on, hl, S, *record); return; }
    if (flag (button, "swatch"))    { drawSwatch (g, w, h, on, backgroundColour, *record); return; }

    // Keycap
    const auto pressed = down || on;
    // flashT is a moment on the record's clock. Without it the age is the clock plus 10, which is
    // past the 0.35 limit of the flash for any clock value from zero up.
    const auto age = record->time - (float) (double) button.getProperties().getWithDefault ("flashT", -10.0);
    const auto depth = h > 22.0f ? 3.0f : 2.0f;
    // The key stands on a base that shows "depth" pixels below the face. At button height 30, h is
    // 27 and depth 3, so the face covers 1.5 to 25.5; held down it covers 4 to 28, half a pixel
    // short of the base's lower edge. Only "down" moves it: a key that is merely on keeps its
    // height and changes colour.
    const juce::Rectangle<float> face (1.5f, 1.5f + (down ? depth - 0.5f : 0.0f), w, juce::jmax (h - depth, 0.0f));
    const auto fy = face.getY(), fh = face.getHeight();
    const auto B = juce::Colour (shellFinishColour (record->finish)).brighter (0.18f);

    // A pressed key is darker at the top than at the bottom, the reverse of a raised one, which
    // makes it look hollow.
    auto top = pressed ? B.darker (0.45f) : B.brighter (hl ? 0.25f : 0.12f);
    auto bottom = pressed ? B.darker (0.15f) : B.darker (0.35f);

    // Must come before the base is painted: the base colours are derived from "bottom" and keep
    // its alpha, so the sides of a disabled key fade together with its face.
    if (! button.isEnabled())
    {
        top = halfAlpha (top);
        bottom = halfAlpha (bottom);
    }

    if (! down)
    {
        g.setColour (alpha (juce::Colours::black, 0.22f));
        g.fillRoundedRectangle (1.5f, 4.0f, w, h, 7.0f);
        g.setColour (alpha (juce::Colours::black, 0.4f));
        g.fillRoundedRectangle (1.5f, 2.5f, w, h, 6.0f);
        // The base is the face shape moved down by depth. It is painted first, and the face then
        // covers all but its lowest strip.
        g.setGradientFill (juce::ColourGradient (bottom.darker (0.55f), 0.0f, 1.5f + h - depth - 2.0f,
                                                 bottom.darker (0.9f), 0.0f, 1.5f + h, false));
        g.fillRoundedRectangle (face.translated (0.0f, depth), 6.0f);
    }
    else
    {
        g.setColour (alpha (juce::Colours::black, 0.35f));
        g.fillRoundedRectangle (1.5f, 1.5f, w, h, 6.0f);
    }

    g.setGradientFill (juce::ColourGradient (top, 0.0f, fy, bottom, 0.0f, fy + fh, false));
    g.fillRoundedRectangle (face, 6.0f);

    // Each branch ends by setting the colour of the thin top edge, which the drawLine after the
    // branches uses. A setColour added in between would change that edge.
    if (! pressed)
    {
        g.setGradientFill (juce::ColourGradient (alpha (juce::Colours::white, 0.1f), 0.0f, fy,
                                                 juce::Colours::white.withAlpha ((juce::uint8) 0), 0.0f, fy + 0.5f * fh, false));
        g.fillRoundedRectangle (1.5f, fy, w, juce::jmax (0.55f * fh, 0.0f), 6.0f);
        g.setColour (alpha (juce::Colours::white, 0.16f));
    }
    else
    {
        g.setGradientFill (juce::ColourGradient (alpha (juce::Colours::black, 0.45f), 0.0f, fy,
                                                 juce::Colours::transparentBlack, 0.0f, fy + 6.0f, false));
        g.fillRoundedRectangle (1.5f, fy, w, juce::jmax (juce::jmin (fh, 8.0f), 0.0f), 6.0f);
        g.setColour (alpha (juce::Colours::white, 0.03f));
    }

    g.drawLine (7.5f, fy + 1.0f, 1.5f + w - 6.0f, fy + 1.0f, 1.0f);

    if (on)
    {
        g.setColour (alpha (S, 0.18f + 0.15f * record->wave (0.5f, 0.0f)));
        g.drawRoundedRectangle (0.5f, fy - 1.0f, w + 2.0f, fh + 2.0f, 6.0f, 4.0f);
        g.setColour (S);
        g.drawRoundedRectangle (face, 6.0f, 1.5f);

        if (record->animate)
        {
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (snapped (face));
            // The centre of the band runs from 40 pixels left of the face to 40 pixels right of
            // it. As the band reaches 25 to each side, it starts and ends out of sight and the
            // jump back is not seen. For w = 97 one pass is 177 pixels, just under two seconds at
            // 90 pixels per second.
            const auto sx = std::fmod (record->time * 90.0f, w + 80.0f) + 1.5f - 40.0f;
            juce::ColourGradient band (juce::Colours::white.withAlpha ((juce::uint8) 0), sx - 25.0f, 0.0f,
                                       juce::Colours::white.withAlpha ((juce::uint8) 0), sx + 25.0f, 0.0f, false);
            band.addColour (0.5, alpha (S, 0.18f));
            g.setGradientFill (band);
            g.fillRect (face);
        }
    }
    else if (hl)
    {
        g.setColour (alpha (S, 0.25f + 0.2f * record->wave (1.2f, 0.0f)));
        g.drawRoundedRectangle (face, 6.0f, 1.3f);
    }
    else
    {
        g.setColour (alpha (juce::Colours::black, 0.6f));
        g.drawRoundedRectangle (face, 6.0f, 1.0f);
    }

    // The flash lasts 0.35 s from flashT; the lower bound rejects a flashT still ahead of the
    // clock. Halfway, at age 0.175, t and k are both 0.5: the white fill has alpha 0.175 and is
    // inset by 0.15 of the face height, while the ring stands 2.5 pixels outside the face and is
    // 1.5 thick.
    if (age >= 0.0f && age < 0.35f && record->animate)
    {
        const auto t = age / 0.35f, k = 1.0f - t;
        const auto shrink = 0.3f * t * fh;
        g.setColour (alpha (juce::Colours::white, 0.35f * k));
        g.fillRoundedRectangle (face.reduced (shrink), 6.0f);
        g.setColour (alpha (S, 0.8f * k));
        g.drawRoundedRectangle (face.expanded (5.0f * t), 6.0f + 3.0f * t, 2.0f * k + 0.5f);
    }
}

//==============================================================================
void QSLook::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool down)
{
    // These looks carry a symbol or nothing, so they get no caption. Pills are absent from the
    // list because they do show their text.
    if (flag (button, "swatch") || flag (button, "power") || flag (button, "tipsIcon") || flag (button, "hitOnly")
        || number (button, "tile") >= 1)
        return;

    const auto W = (float) button.getWidth(), H = (float) button.getHeight();
    const auto& props = button.getProperties();
    const auto pill = flag (button, "pill");

    auto font = bodyFont (juce::jmin (0.42f * H, 14.0f), true);

    if (font.getHeight() > 0.72f * H)
        font.setHeight (0.72f * H);

    // Applied after the height cap, so a height given by the button is used as it is, even on a
    // low button.
    if (props.contains ("fontH"))
        font.setHeight ((float) (double) props["fontH"]);

    auto colour = button.getToggleState() ? juce::Colour (record->skinColour).brighter (0.3f)
                                          : (::isBrightFinish (record->finish) ? juce::Colour (0xff1c1f26u)
                                                                               : juce::Colour (inkColour()));

    // A light skin's pressed keycap stays light: its selected text keeps the skin's hue, dark enough to read.
    if (button.getToggleState() && ! pill)
    {
        // Repeats the pressed top colour of the keycap in drawButtonBackground. The two must
        // change together, or the brightness test judges a colour that is not on screen.
        const auto cap = juce::Colour (shellFinishColour (record->finish)).brighter (0.18f).darker (0.45f);
        if (cap.getPerceivedBrightness() > 0.5f)
            colour = juce::Colour (record->skinColour).withBrightness (juce::jmin (juce::Colour (record->skinColour).getBrightness(), 0.32f));
    }

    // Overrides every colour chosen above. Going through a 64-bit integer keeps all 32 ARGB bits,
    // since an opaque colour is too large for a positive 32-bit int.
    if (props.contains ("ink"))
        colour = juce::Colour ((juce::uint32) (juce::int64) props["ink"]);

    // Comes last so that a colour given through "ink" is dimmed too.
    if (! button.isEnabled())
        colour = colour.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (colour.getAlpha() * 0.4f)));

    auto bx = 4.0f;
    auto bw = juce::jmax (W - 8.0f, 0.0f);
    const auto by = down ? (pill ? 1.0f : 2.0f) : 0.0f;
    // The caption is centred on the key's face, not on the whole button. The limit of 25 matches
    // the h > 22 test that picks a depth of 3 in the background, so 3 or 2 pixels are left out
    // here as well.
    const auto bh = pill ? H : (H > 25.0f ? juce::jmax (H - 3.0f, 0.0f) : juce::jmax (H - 2.0f, 0.0f));

    // The word holds the era index plus one, because 0 means no icon. On a button 120 wide the
    // icon starts at x = 6 and the caption gets 34 to 108: a slot of 30 goes on the left and 8 on
    // the right. The jmin calls keep the width from going negative on narrow buttons.
    if (const auto era = number (button, "eraIcon"); era > 0)
    {
        const auto slot = juce::jmin (bw, 30.0f);
        const auto iconHeight = juce::jmin (bh, 20.0f);
        drawEraIcon (g, { (slot - 26.0f) / 2.0f + 4.0f, (bh - iconHeight) / 2.0f + by, 26.0f, iconHeight }, era - 1, colour);
        bx += slot;
        bw -= slot;
        bw -= juce::jmin (bw, 8.0f);
    }

    // Translation comes before the font choice, because the font has to suit the text that is
    // really drawn.
    const auto text = ::translate (button.getButtonText());
    g.setFont (fontForText (font, text));
    g.setColour (colour);
    g.drawFittedText (text, juce::Rectangle<float> (bx, by, bw, bh).toNearestInt(), juce::Justification::centred, 1, 0.7f);
}

//==============================================================================
void QSLook::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool hl, bool)
{
    const auto W = (float) button.getWidth(), H = (float) button.getHeight();
    const auto sw = juce::jmin (W, 62.0f);
    // The 52 x 26 switch is centred in a column of up to 62 pixels at the right edge. At W = 200
    // and H = 40 the column starts at 138 and the switch at x = 143, y = 7. At a width of 62 or
    // less the column takes everything and the caption box has no width.
    const auto sx = (W - sw) + (sw - 52.0f) / 2.0f, sy = (H - 26.0f) / 2.0f;
    const auto on = button.getToggleState();
    const auto S = juce::Colour (record->skinColour);

    g.setColour (alphaByte (juce::Colours::white, 18));
    g.fillRoundedRectangle (sx, sy + 1.0f, 52.0f, 26.0f, 13.0f);

    g.setGradientFill (on ? juce::ColourGradient (S.darker (0.35f), 0.0f, sy, alphaByte (S, 230), 0.0f, sy + 26.0f, false)
                          : juce::ColourGradient (juce::Colour (0xff040506u), 0.0f, sy, juce::Colour (0xff060709u), 0.0f, sy + 26.0f, false));
    g.fillRoundedRectangle (sx, sy, 52.0f, 26.0f, 13.0f);

    g.setGradientFill (juce::ColourGradient (alphaByte (juce::Colours::black, 115), 0.0f, sy,
                                             juce::Colours::transparentBlack, 0.0f, sy + 8.0f, false));
    g.fillRoundedRectangle (sx, sy, 52.0f, 10.0f, 13.0f);

    g.setColour (alphaByte (juce::Colours::black, 128));
    g.drawRoundedRectangle (sx, sy, 52.0f, 26.0f, 13.0f, 1.0f);

    // The knob is 22 wide and keeps 2 pixels from the end of the track in both states: off it
    // spans 2 to 24, on it spans 28 to 50 of 52.
    const auto kx = on ? sx + 28.0f : sx + 2.0f, ky = sy + 2.0f;
    g.setColour (alphaByte (juce::Colours::black, 115));
    g.fillEllipse (kx, ky + 1.8f, 22.0f, 22.0f);
    g.setGradientFill (juce::ColourGradient (on ? juce::Colours::white : juce::Colour (0xffb0b4c0u), kx + 6.0f, ky + 4.0f,
                                             on ? juce::Colour (0xffc9d2e6u) : juce::Colour (0xff656b7bu), kx + 22.0f, ky + 22.0f, true));
    g.fillEllipse (kx, ky, 22.0f, 22.0f);
    g.setColour (alphaByte (juce::Colours::white, on ? 230 : 115));
    g.fillEllipse (kx + 5.0f, ky + 3.5f, 7.0f, 4.5f);

    g.setFont (bodyFont (9.0f, true));
    g.setColour (on ? S.brighter (0.5f) : juce::Colour (0xff7a8194u));
    // The state word is right-aligned in a box that ends 8 pixels left of the track.
    drawFitText (g, on ? "ON" : "OFF", snapped ({ sx - 60.0f, sy, 52.0f, 26.0f }), juce::Justification::centredRight);

    g.setFont (bodyFont (12.0f, true));
    g.setColour (hl ? juce::Colour (inkColour()).brighter (0.2f) : juce::Colour (inkColour()));
    drawFitText (g, button.getButtonText(), juce::Rectangle<float> (0.0f, 0.0f, W - sw, H).toNearestInt(),
                 juce::Justification::centredLeft);
}
