/*
 * Paints the fixed parts of the controller picture in one pass over a 1320 x 990 frame, back to
 * front, so each layer covers part of the one before. QSPad::paintShell sets the order and passes
 * the shell colour to helpers that each draw one part: shoulder buttons, inset wells, stick
 * plates, speaker strips and wordmark. Depth is faked throughout with shifted copies of a path,
 * dark ones below and thin light ones beside an edge. The helpers leave their own colour or
 * gradient set in the graphics context, so each next step sets its own before drawing. The finish
 * art and the wear are painted by other functions, clipped to the body outline.
 */
#include "ui/pad/QSPad.h"

#include "skins/model/SkinModel.h"
#include "ui/look/DrawingHelpers.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/Logo.h"
#include "ui/look/ShutdownHooks.h"
#include "ui/look/ThemeTables.h"
#include "ui/pad/PadGeometry.h"
#include "ui/pad/shell/ShellLayers.h"

#include <cmath>

// The body of the drawn controller: everything that does not move. The controller view keeps the result
// in its body picture, so this runs only when the finish, the skin or the scale changes.

namespace
{
const juce::Colour white { 0xffffffff }, black { 0xff000000 };
const juce::Colour transparentWhite { 0x00ffffff };

// Near-black on a bright shell, near-white otherwise. The shared LookState flag is read at each
// call, so it must be right before the painting starts.
juce::Colour captionColour()
{
    return juce::Colour (LookState::brightShell ? 0xff0e1014u : 0xfff4f6fau);
}

// Builds the shadow picture on first use and returns the same one afterwards. The shutdown hook
// empties it; a later call would find it invalid and build it again.
const juce::Image& outlineShadowCache()
{
    static juce::Image picture;

    if (! picture.isValid())
    {
        // The initialiser of this static runs once, so a rebuild of the picture does not add a
        // second hook.
        static const bool hooked = [] { addShutdownHook ([] { picture = {}; }); return true; }();
        juce::ignoreUnused (hooked);
        picture = outlineShadow();
    }

    return picture;
}

// Shifts the path through the transform, so the caller's path stays unchanged and can be drawn at
// many offsets without copies.
void fillMoved (juce::Graphics& g, const juce::Path& p, float dx, float dy)
{
    g.fillPath (p, juce::AffineTransform::translation (dx, dy));
}

void strokeMoved (juce::Graphics& g, const juce::Path& p, float width, float dx, float dy)
{
    g.strokePath (p, juce::PathStrokeType (width), juce::AffineTransform::translation (dx, dy));
}

juce::ColourGradient linear (juce::Colour a, float x1, float y1, juce::Colour b, float x2, float y2)
{
    return juce::ColourGradient (a, x1, y1, b, x2, y2, false);
}

// Draws one button from the bottom layer up: soft shadow, stacked side wall, lit face, gloss,
// outline and caption. The wall and shadow reach below r, by up to 12 px, so r describes the face
// alone.
void paintShoulderButton (juce::Graphics& g, juce::Colour c, juce::Rectangle<float> r, bool trigger, const juce::String& text)
{
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    juce::Path b;

    // A trigger has square lower corners and shoulders that curve in over 22 px on each side, so w
    // must exceed 44 for the top edge to run left to right. The other buttons are plain rounded
    // rectangles.
    if (trigger)
    {
        b.startNewSubPath (x, y + h);
        b.lineTo (x, y + 14.0f);
        b.quadraticTo (x + 2.0f, y + 1.0f, x + 22.0f, y);
        b.lineTo (x + w - 22.0f, y);
        b.quadraticTo (x + w - 2.0f, y + 1.0f, x + w, y + 14.0f);
        b.lineTo (x + w, y + h);
        b.closeSubPath();
    }
    else
    {
        b.addRoundedRectangle (r, 0.42f * h);
    }

    g.setColour (black.withAlpha (0.08f));
    // Four faint copies at offsets 12, 10, 8 and 6 px. Where all overlap, the darkness adds up to
    // 1 - 0.92^4, about 0.28, and it thins out towards the lower edge.
    for (int i = 4; i >= 1; --i)
        fillMoved (g, b, 0.0f, 2.0f * (float) i + 4.0f);

    const int n = trigger ? 10 : 8;
    // Runs from the lowest copy to the highest, so each copy leaves just a 1 px rim of the one
    // below visible. For a trigger the darkening goes from 1.0 at the bottom to 0.595 just under
    // the face; the reverse order would hide the steps.
    for (int i = n; i >= 1; --i)
    {
        g.setColour (c.darker (0.55f + 0.45f * (float) i / (float) n));
        fillMoved (g, b, 0.0f, (float) i);
    }

    auto face = linear (c.brighter (trigger ? 0.32f : 0.42f), 0.0f, y, c.darker (0.35f), 0.0f, y + h);
    face.addColour (0.35, c.brighter (0.12f));
    g.setGradientFill (face);
    g.fillPath (b);

    // Darkens both ends to make the face look rounded: 0.35 black at each edge, gone after 12 % of
    // the width and back from 88 %.
    auto side = linear (black.withAlpha (0.35f), x, 0.0f, black.withAlpha (0.35f), x + w, 0.0f);
    side.addColour (0.12, juce::Colours::transparentBlack);
    side.addColour (0.88, juce::Colours::transparentBlack);
    g.setGradientFill (side);
    g.fillPath (b);

    {
        // The clip keeps gloss and grooves inside the button shape. It ends with this block,
        // because the outline below must show on both sides of the edge.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (b);
        g.setGradientFill (linear (white.withAlpha (0.22f), 0.0f, y + 2.0f, transparentWhite, 0.0f, y + 2.0f + 0.38f * h));
        g.fillRoundedRectangle (x + 0.06f * w, y + 2.0f, 0.88f * w, 0.38f * h, 0.19f * h);

        if (trigger)
        {
            for (int i = 0; i < 4; ++i)
            {
                const auto yi = y + 13.0f + 4.0f * (float) i;
                g.setColour (black.withAlpha (0.22f));
                g.drawLine (x + 34.0f, yi, x + w - 34.0f, yi, 1.2f);
                g.setColour (white.withAlpha (0.07f));
                g.drawLine (x + 34.0f, yi + 1.2f, x + w - 34.0f, yi + 1.2f, 1.0f);
            }
        }
    }

    g.setColour (black.withAlpha (0.75f));
    g.strokePath (b, juce::PathStrokeType (1.5f));
    g.setColour (white.withAlpha (0.16f));
    strokeMoved (g, b, 1.0f, 0.0f, 1.0f);

    g.setFont (displayFont (trigger ? 17.0f : 16.0f));
    // Shortening the box from below lifts the centred caption by half of d: 5 px on a trigger, 1.5
    // px on the others. The jmax keeps the height from going negative on a very low button.
    const auto d = trigger ? 10.0f : 3.0f;
    const auto box = juce::Rectangle<float> (x, y, w, juce::jmax (h - d, 0.0f));
    g.setColour (black.withAlpha (0.6f));
    drawFitText (g, text, box.withY (y + 1.0f), juce::Justification::centred);
    g.setColour (captionColour());
    drawFitText (g, text, box, juce::Justification::centred);
}

// The radial shade starts 0.3 r above the centre and has a radius of 1.3 r, so it fades to nothing
// exactly at the bottom rim but is still visible at the top. With r = 104 it starts 31.2 px up and
// reaches 135.2 px, which makes the well look lit from above.
void paintInsetWell (juce::Graphics& g, juce::Colour c, juce::Point<float> centre, float r, float depth)
{
    const auto cx = centre.x, cy = centre.y;
    g.setGradientFill (juce::ColourGradient (black.withAlpha (depth), cx, cy - 0.3f * r, c.darker (0.3f).withAlpha (0.0f), cx, cy + r, true));
    g.fillEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r);
    g.setColour (black.withAlpha (0.5f));
    g.drawEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r, 1.2f);
    g.setColour (white.withAlpha (0.05f));
    // This ring is 1.5 px smaller in radius and sits 1 px lower than the dark rim, so it nearly
    // touches it at the bottom, where a recess would catch light.
    g.drawEllipse (cx - r + 1.5f, cy - r + 2.5f, 2.0f * r - 3.0f, 2.0f * r - 3.0f, 1.0f);
}

// The corner radius k is half the height, which makes the plate a capsule. The font is not set
// here; the caller must set it first.
void paintStickPlate (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> r)
{
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight(), k = h / 2.0f;
    g.setColour (black.withAlpha (0.4f));
    g.fillRoundedRectangle (x + 1.5f, y + 3.0f, w, h, k);
    g.setGradientFill (linear (juce::Colour (0xff23262e), 0.0f, y, juce::Colour (0xff0a0b0e), 0.0f, y + h));
    g.fillRoundedRectangle (r, k);
    g.setColour (white.withAlpha (0.14f));
    g.drawLine (x + k, y + 1.2f, x + w - k, y + 1.2f, 1.0f);
    g.setColour (black.withAlpha (0.9f));
    g.drawRoundedRectangle (r, k, 1.0f);

    // Lives until the function returns, so it covers the caption drawn below and no later plate or
    // label.
    const LookState::ScopedDarkBadge onBadge (1);
    g.setColour (juce::Colour (0xfff4f6fa));
    drawFitText (g, text, juce::Rectangle<float> (x + 5.0f, y + 2.0f, juce::jmax (w - 10.0f, 0.0f), juce::jmax (h - 4.0f, 0.0f)),
                 juce::Justification::centred);
}

// Path 0 of a side is the visible strip; path 1 serves only as the clip for the holes.
void paintSpeakerStrip (juce::Graphics& g, int side, juce::Colour c)
{
    const auto& a = speakerStripPath (side, 0);
    const auto bounds = a.getBounds();
    const auto bx = bounds.getX(), by = bounds.getY(), bw = bounds.getWidth(), bh = bounds.getHeight();

    // Alpha is forced to full, so the body art cannot show through the strip whatever alpha the
    // shell colour has.
    g.setColour (c.darker (0.7f).withAlpha ((juce::uint8) 255));
    g.fillPath (a);
    g.setGradientFill (linear (black.withAlpha (0.45f), 0.0f, by, c.darker (0.4f).withAlpha (0.25f), 0.0f, by + bh));
    g.fillPath (a);
    g.setColour (black.withAlpha (0.55f));
    g.strokePath (a, juce::PathStrokeType (1.3f));
    g.setColour (white.withAlpha (0.1f));
    strokeMoved (g, a, 1.0f, 0.0f, 1.5f);

    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (speakerStripPath (side, 1));

    for (int j = 0;; ++j)
    {
        // Rows are 9.5 px apart and stop 4 px before the lower edge. With bh = 40 they lie at 6,
        // 15.5, 25 and 34.5; the next, 44, is past 36 and ends the loop. An empty strip stops at
        // the first row.
        const auto y = by + 6.0f + 9.5f * (float) j;
        if (y >= by + bh - 4.0f)
            break;

        // Odd rows start 5.5 px further right, half the 11 px step, which staggers the holes.
        for (auto x = bx + 4.0f + 5.5f * (float) (j % 2); x < bx + bw - 2.0f; x += 11.0f)
        {
            // The light spot is 1 px lower and goes first, so the dark hole leaves just a thin
            // crescent of it at the bottom.
            g.setColour (white.withAlpha (0.07f));
            g.fillEllipse (x - 2.3f, y - 1.3f, 4.6f, 4.6f);
            g.setColour (black.withAlpha (0.85f));
            g.fillEllipse (x - 2.3f, y - 2.3f, 4.6f, 4.6f);
        }
    }
}

void paintWordmark (juce::Graphics& g, juce::Colour accent)
{
    const juce::String text ("GLIMMERKNOLL");
    const auto font = wordmarkFont();
    const auto t = font.getStringWidthFloat (text);
    const auto p = t + 54.0f;
    // Centres logo and text together on x = 660. With t = 200, p is 254 and l is 533: the logo
    // takes 533 to 573, the text box 581 to 787, and the middle is 660 again. A change to the logo
    // width or the gap must also change the 54.
    const auto l = 660.0f - p / 2.0f;

    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (font, text, l + 48.0f, 628.0f, t + 6.0f, 30.0f, juce::Justification::centredLeft, 1, 1.0f);

    g.setColour (black.withAlpha (0.5f));
    g.fillRoundedRectangle (l - 10.0f, 627.0f, p + 18.0f, 32.0f, 10.0f);
    g.setColour (white.withAlpha (0.08f));
    g.drawRoundedRectangle (l - 10.0f, 628.2f, p + 18.0f, 32.0f, 10.0f, 1.0f);
    g.setColour (accent.withAlpha (0.55f));
    g.drawRoundedRectangle (l - 10.0f, 627.0f, p + 18.0f, 32.0f, 10.0f, 1.3f);

    g.setGradientFill (juce::ColourGradient (accent.withAlpha (0.45f), l + 20.0f, 643.0f, accent.withAlpha (0.0f), l + 42.0f, 643.0f, true));
    g.fillEllipse (l - 2.0f, 626.0f, 44.0f, 34.0f);

    drawLogo (g, juce::Rectangle<float> (l, 628.0f, 40.0f, 30.0f), 1.0f);

    // The text becomes a path so that it can be stroked. The 3 px black stroke goes under the fill
    // and leaves about 1.5 px of border around the letters.
    juce::Path outline;
    glyphs.createPath (outline);
    g.setColour (black.withAlpha (0.9f));
    g.strokePath (outline, juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    fillMoved (g, outline, 0.0f, 2.0f);

    g.setGradientFill (linear (white, 0.0f, 632.0f, juce::Colour (0xffc7cde0), 0.0f, 656.0f));
    g.fillPath (outline);
    g.strokePath (outline, juce::PathStrokeType (0.8f));
}
} // namespace

// Needs look, controlRects, screenRect and the stick centres to be set beforehand. The shoulder
// buttons come first so that the body overlaps them, and the screen, wells and labels come last so
// that the finish art cannot cover them.
void QSPad::paintShell (juce::Graphics& g)
{
    const auto c = juce::Colour (shellFinishColour (look->finish));
    const auto accent = juce::Colour (look->skinColour);
    const auto& o = controllerOutline();

    paintShoulderButton (g, c, controlRects[11], true, "L2");
    paintShoulderButton (g, c, controlRects[13], true, "R2");
    paintShoulderButton (g, c, controlRects[10], false, "L1");
    paintShoulderButton (g, c, controlRects[12], false, "R1");

    // Builds the body's 9 px thickness like the button walls, lowest and darkest copy first, from
    // 0.90 down to about 0.59 darkening.
    for (int n = 9; n >= 1; --n)
    {
        g.setColour (c.darker (0.55f + 0.35f * (float) n / 9.0f));
        fillMoved (g, o, 0.0f, (float) n);
    }

    g.setColour (black.withAlpha (0.8f));
    strokeMoved (g, o, 1.4f, 0.0f, 9.0f);
    g.setColour (white.withAlpha (0.06f));
    strokeMoved (g, o, 1.0f, 0.0f, 4.5f);

    g.setGradientFill (linear (c.brighter (0.22f), 0.0f, 70.0f, c.darker (0.55f), 0.0f, 870.0f));
    g.fillPath (o);

    {
        // Everything up to the end of this block stays inside the body outline. The state is
        // restored on the early return too.
        juce::Graphics::ScopedSaveState bodyClip (g);
        g.reduceClipRegion (o);

        const auto& grain = grainTexture (0);
        g.setOpacity (0.05f);
        // Steps of 192 give 7 columns and 6 rows, 42 draws, enough for the whole frame if the
        // texture is at least 192 px a side.
        for (int y = 0; y < 990; y += 192)
            for (int x = 0; x < 1320; x += 192)
                g.drawImageTransformed (grain, juce::AffineTransform::translation ((float) x, (float) y), false);
        // Image draws use the current opacity, so it is put back before the finish art runs;
        // otherwise the art could inherit 0.05.
        g.setOpacity (1.0f);

        ShellArtInputs art;
        art.finish = look->finish;
        art.skinColour = look->skinColour;
        art.seed = activeSkinSeed;
        art.lowDetail = lowDetail;
        art.stillPicture = stillPicture;
        paintShellFinishArt (g, art);

        // A low-detail picture ends here, with buttons, body and finish art but no outline,
        // screen, wells or labels.
        if (lowDetail)
            return;

        // Only finish 18 takes its material from the decoded seed; every other finish passes 0.
        paintShellWear (g, look->finish == 18 ? decodeSkin ((SkinSeed) activeSkinSeed).material : 0, c);

        g.setGradientFill (linear (white.withAlpha (0.06f), 0.0f, 72.0f, transparentWhite, 0.0f, 360.0f));
        g.fillRect (0.0f, 60.0f, 1320.0f, 320.0f);

        // Shades the two lower sides, mirrored about x = 660. The shade is full from y = 920 down
        // and gone at 560; the parts of the rectangles outside the body are clipped away.
        for (const auto x : { 170.0f, 1150.0f })
        {
            g.setGradientFill (linear (black.withAlpha (0.22f), x, 920.0f, juce::Colours::transparentBlack, x, 560.0f));
            g.fillRect (x - 200.0f, 560.0f, 400.0f, 430.0f);
        }

        g.setOpacity (look->finish == 1 ? 0.6f : 0.85f);
        g.drawImage (outlineShadowCache(), { 0.0f, 0.0f, padFrameWidth, padFrameHeight }, juce::RectanglePlacement::stretchToFit);
        g.setOpacity (1.0f);
    }

    // Drawn after the clip has ended, since inside it the outer half of the stroke would be cut
    // off.
    g.setColour (black.withAlpha (0.85f));
    g.strokePath (o, juce::PathStrokeType (2.2f));

    {
        juce::Graphics::ScopedSaveState state (g);
        // Keeps the light edge to the top 300 px, so the lower contour gets no highlight.
        g.reduceClipRegion (0, 0, 1320, 300);
        g.setColour (white.withAlpha (0.1f));
        strokeMoved (g, o, 1.2f, 0.0f, 1.5f);
    }

    g.setColour (accent.withAlpha (0.1f));
    strokeMoved (g, o, 1.0f, 0.0f, -0.5f);

    const auto s = screenRect;
    g.setColour (black.withAlpha (0.55f));
    // Grown by 4 px and moved down by 3, the shadow shows 1 px above the screen and 7 px below it.
    g.fillRoundedRectangle (s.expanded (4.0f).translated (0.0f, 3.0f), 26.0f);
    g.setGradientFill (linear (juce::Colour (0xff050608), 0.0f, 80.0f, juce::Colour (0xff111218), 0.0f, 376.0f));
    g.fillRoundedRectangle (s, 24.0f);
    g.setColour (white.withAlpha (0.08f));
    g.drawRoundedRectangle (s.expanded (1.5f), 25.0f, 1.2f);
    g.setColour (black);
    g.drawRoundedRectangle (s, 24.0f, 2.0f);

    paintInsetWell (g, c, { 215.0f, 250.0f }, 104.0f, 0.35f);
    paintInsetWell (g, c, { 1105.0f, 250.0f }, 112.0f, 0.35f);

    for (const auto centre : { leftStickCentre, rightStickCentre })
    {
        const auto cx = centre.x, cy = centre.y;
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff020203), cx, cy, juce::Colour (0xff0f1014), cx, cy - 60.0f, true));
        g.fillEllipse (cx - 60.0f, cy - 60.0f, 120.0f, 120.0f);
        g.setColour (white.withAlpha (0.07f));
        g.drawEllipse (cx - 60.0f, cy - 58.5f, 120.0f, 120.0f, 1.5f);
        g.setColour (black);
        g.drawEllipse (cx - 60.0f, cy - 60.0f, 120.0f, 120.0f, 1.5f);
    }

    // Angles run counter-clockwise from the right, hence the minus before the sine: 90 degrees
    // gives a mark straight above, from 62 to 74 px out, 2 px clear of the 60 px well. A wide
    // faint line under the narrow one makes the glow.
    const auto tick = [&g, accent] (juce::Point<float> centre, float degrees)
    {
        const auto a = juce::degreesToRadians (degrees);
        const juce::Line<float> line (centre.x + 62.0f * std::cos (a), centre.y - 62.0f * std::sin (a),
                                      centre.x + 74.0f * std::cos (a), centre.y - 74.0f * std::sin (a));
        g.setColour (accent.withAlpha (0.25f));
        g.drawLine (line, 8.0f);
        g.setColour (accent.brighter (0.2f));
        g.drawLine (line, 4.0f);
    };

    for (const auto a : { 45.0f, 135.0f, 225.0f, 315.0f })
        tick (leftStickCentre, a);
    // Six marks 60 degrees apart, starting at the top; -210 is the same direction as 150.
    for (const auto a : { 90.0f, 30.0f, -30.0f, -90.0f, -150.0f, -210.0f })
        tick (rightStickCentre, a);

    g.setFont (displayFont (9.5f));
    for (auto& [text, rect] : stickPlateLayout())
        paintStickPlate (g, text, rect);

    g.setColour (black.withAlpha (0.6f));
    g.fillEllipse (624.0f, 512.0f, 72.0f, 72.0f);
    g.setColour (white.withAlpha (0.06f));
    g.drawEllipse (624.0f, 513.0f, 72.0f, 72.0f, 1.0f);

    paintWordmark (g, accent);

    g.setColour (black.withAlpha (0.8f));
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 5; ++k)
            g.fillEllipse (644.0f + 7.8f * (float) k + 3.9f * (float) (r % 2), 598.0f + 6.5f * (float) r, 3.2f, 3.2f);

    paintSpeakerStrip (g, 0, c);
    paintSpeakerStrip (g, 1, c);

    g.setFont (displayFont (9.5f));
    g.setColour (captionColour());
    const auto share = controlRects[8], options = controlRects[9];
    // Both captions stand 4 px above their button, as the box starts 22 px up and is 18 px high.
    // SHARE ends at its button's right edge and OPTIONS starts at its button's left edge, so
    // longer text grows in opposite directions.
    drawFitText (g, "SHARE", juce::Rectangle<float> (share.getRight() - 150.0f, share.getY() - 22.0f, 150.0f, 18.0f),
                 juce::Justification::centredRight);
    drawFitText (g, "OPTIONS", juce::Rectangle<float> (options.getX(), options.getY() - 22.0f, 150.0f, 18.0f),
                 juce::Justification::centredLeft);
}
