/*
 * Draws the card with vector shapes, from the state that the input handlers and the timer leave
 * behind; nothing here changes that state. paint lays down the frame, applies the slide-in offset
 * and calls the painter of the current page. The poll and the thanks page share one painter, which
 * draws three option columns, each with its own small animated picture. Movement is computed from
 * time and pageTime, so a repaint at the same clock values gives the same image. Positions are
 * offsets from cardBounds and must agree with the hit tests and with resized.
 */
#include "online/FeedbackCard.h"

#include <cmath>

#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/HintLines.h"

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

juce::Colour white (int alpha)
{
    return juce::Colours::white.withAlpha ((juce::uint8) alpha);
}

// Takes the alpha as 0 to 1, rounded and clamped, so animated values slightly outside the range
// cannot wrap around in the 8-bit cast: 0.24 becomes 61.
juce::Colour withAlphaFraction (juce::Colour c, float a)
{
    return c.withAlpha ((juce::uint8) juce::jlimit (0, 255, (int) std::nearbyint (a * 255.0f)));
}

/** Sets the font for a text to draw (a CJK face when the text needs one) and draws it fitted and translated. */
void fitText (juce::Graphics& g, const juce::Font& font, const juce::String& english, juce::Rectangle<float> box,
              juce::Justification just)
{
    // The face is chosen from the translated text, because that is what appears, while drawFitText
    // is given the English and looks up the translation itself.
    g.setFont (fontForText (font, ::translate (english)));
    drawFitText (g, english, box, just);
}

// For text that is already translated or is built from numbers; passing it through fitText would
// look it up a second time. Text that does not fit is cut without an ellipsis.
void plainText (juce::Graphics& g, const juce::Font& font, const juce::String& text, juce::Rectangle<float> box,
                juce::Justification just)
{
    g.setFont (fontForText (font, text));
    g.drawText (text, box, just, false);
}

// Measures with the same font substitution that plainText and fitText use, so positions worked out
// from the width match what is drawn.
float textWidth (const juce::Font& font, const juce::String& text)
{
    return fontForText (font, text).getStringWidthFloat (text);
}

// These three tables are indexed by page, so their order follows the page numbers 0, 1 and 2.
const char* const pageTitles[] = { "HOW'S GLIMMERKNOLL SO FAR?", "WHAT SHOULD WE BUILD NEXT?", "THANK YOU" };
const char* const pageSubtitles[] = { "tap a star - it takes 5 seconds",
                                      "pick one - the bars are the live vote from every GLIMMERKNOLL",
                                      "your vote is in - the bars are the live count" };
const char* const padHints[] = { "LEFT / RIGHT STARS   A NEXT   B LATER",
                                 "LEFT / RIGHT PICK   A CHOOSE   X TYPE A NOTE   Y SEND   B BACK", "A CLOSE" };
}

// Walks ten points in steps of 36 degrees, starting at the top, with even points on the outer
// radius and odd ones on the inner. The radius comes from the box width alone; the height just
// sets the centre. A 78 px box with ratio 0.42 gives radii of 39 and about 16.4 px and a downward
// shift of about 2.3 px.
juce::Path cardStarPath (juce::Rectangle<float> box, float innerRatio)
{
    const float R = box.getWidth() / 2.0f;
    const float centreX = box.getX() + R, centreY = box.getY() + box.getHeight() / 2.0f;
    juce::Path path;

    for (int k = 0; k < 10; ++k)
    {
        const float a = (float) k * pi / 5.0f - pi / 2.0f;
        const float r = (k % 2 == 0) ? R : innerRatio * R;
        const juce::Point<float> p (centreX + r * std::cos (a), centreY + r * std::sin (a) + 0.06f * R);

        if (k == 0)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
    }

    path.closeSubPath();
    return path;
}

void FeedbackCard::paint (juce::Graphics& g)
{
    const auto c = cardBounds();
    g.fillAll (juce::Colours::black.withAlpha ((juce::uint8) 0x94));
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x73));
    g.fillRoundedRectangle (c.translated (0.0f, 6.0f), 20.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xfc1a1f2e), c.getX(), c.getY(), juce::Colour (0xfc0c0f17),
                                             c.getX(), c.getBottom(), false));
    g.fillRoundedRectangle (c, 20.0f);
    g.setColour (juce::Colour (accent).withAlpha ((juce::uint8) 0xa6));
    g.drawRoundedRectangle (c, 20.0f, 1.6f);

    // Cubic ease-out over the first quarter second of a page. The content starts 26 px to the
    // right; at 0.125 s A is 1 - 0.5^3 = 0.875 and 3.25 px are left.
    const float A = 1.0f - std::pow (1.0f - juce::jmin (4.0f * pageTime, 1.0f), 3.0f);
    // The frame is painted before this transform and stays still. The saved state lasts to the end
    // of the method, so the hint line slides along with the page, while the child buttons and the
    // editor are painted separately and do not.
    juce::Graphics::ScopedSaveState state (g);
    g.addTransform (juce::AffineTransform::translation ((1.0f - A) * 26.0f, 0.0f));

    if (page == 0)
        paintStarsPage (g);
    else
        paintPollPage (g, page == 2);

    if (showPadHints)
    {
        g.setFont (bodyFont (11.0f, true));
        // The line ends 70 px above the card's lower edge, 8 px above the button row that resized
        // places at 62 px.
        drawHintLine (g, padHints[juce::jlimit (0, 2, page)],
                      { c.getX() + 28.0f, c.getBottom() - 96.0f, c.getWidth() - 56.0f, 26.0f },
                      juce::Justification::centred, white (0xcc));
    }
}

void FeedbackCard::paintStarsPage (juce::Graphics& g)
{
    const auto c = cardBounds();
    const float left = c.getX() + 28.0f, width = c.getWidth() - 56.0f;

    g.setColour (juce::Colours::white);
    fitText (g, displayFont (21.0f), pageTitles[0], { left, c.getY() + 54.0f, width, 34.0f }, juce::Justification::centred);
    g.setColour (white (0x99));
    fitText (g, bodyFont (13.0f, true), pageSubtitles[0], { left, c.getY() + 94.0f, width, 22.0f },
             juce::Justification::centred);

    // A hovered star previews its rating over the chosen one, for the lit stars and the label
    // alike.
    const int shown = hoverStar > 0 ? hoverStar : stars;
    const float mx = c.getX() + c.getWidth() / 2.0f;

    for (int i = 0; i < 5; ++i)
    {
        // Same origin and 98 px pitch as starAt, which adds 8 px around each box; move them
        // together or clicks will miss the drawn stars.
        const juce::Rectangle<float> home (mx - 235.0f + 98.0f * (float) i, c.getY() + 178.0f, 78.0f, 78.0f);
        const bool lit = i < shown;
        // Lit stars pulse by 6 %, and the 0.7 step per star turns the pulse into a wave along the
        // row. With the hover factor the largest size is 78 x 1.06 x 1.12, about 92.6 px, still
        // within the 94 px hit box.
        float s = lit ? 1.0f + 0.06f * std::sin (0.7f * (float) i + 4.0f * time) : 1.0f;

        if (i + 1 == hoverStar)
            s *= 1.12f;

        const float size = 78.0f * s;
        const auto box = home.withSizeKeepingCentre (size, size);
        const auto star = cardStarPath (box, 0.42f);

        if (lit)
        {
            // The glow is three strokes of 24, 18 and 12 px laid over one another. They come
            // before the fill, which covers their inner half and leaves the part outside the
            // outline.
            for (int n = 3; n >= 1; --n)
            {
                g.setColour (withAlphaFraction (juce::Colour (0xffffb347), 0.08f * (float) n));
                g.strokePath (star, juce::PathStrokeType (6.0f * (float) n + 6.0f, juce::PathStrokeType::curved,
                                                          juce::PathStrokeType::rounded));
            }

            g.setGradientFill (juce::ColourGradient (juce::Colour (0xffffe27a), box.getCentreX(), box.getY(),
                                                     juce::Colour (0xffff9a1f), box.getCentreX(), box.getBottom(), false));
            g.fillPath (star);
            // A smaller star a little up and left of the box centre serves as the highlight; its
            // size derives from the animated size, so it pulses with the star.
            const float hr = 0.2f * size;
            g.setColour (white (0x8c));
            g.fillPath (cardStarPath ({ box.getX() + 0.44f * size - hr, box.getY() + 0.42f * size - hr, 2.0f * hr, 2.0f * hr },
                                      0.5f));
            g.setColour (juce::Colour (0xffb4590a));
            g.strokePath (star, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved));
        }
        else
        {
            g.setColour (white (0x0f));
            g.fillPath (star);
            g.setColour (white (0x59));
            g.strokePath (star, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved));
        }

        // The sparks depend on stars and not on shown, so a mere hover preview does not get them.
        if (i < stars)
        {
            g.setColour (white (0xbf));

            for (int j = 0; j < 3; ++j)
            {
                // Three sparks about a third of a turn apart circle clockwise, once in about 3.9
                // seconds. Their distance of 0.62 of the size lies outside the tips at 0.5, and
                // the star index shifts the phase so neighbours do not move in step.
                const float a = 1.6f * time + 2.1f * (float) j + (float) i;
                const float d = 0.62f * size;
                const float r = 1.2f * (3.0f + 2.0f * std::sin ((float) j + 6.0f * time));
                const juce::Point<float> p (box.getCentreX() + d * std::sin (a), box.getCentreY() - d * std::cos (a));
                g.fillPath (cardStarPath ({ p.x - r, p.y - r, 2.0f * r, 2.0f * r }, 0.3f));
            }
        }
    }

    const juce::Rectangle<float> labelBox (left, c.getY() + 290.0f, width, 28.0f);

    if (shown == 0)
    {
        g.setColour (white (0x4c));
        fitText (g, displayFont (16.0f), "PICK 1 TO 5", labelBox, juce::Justification::centred);
    }
    else
    {
        g.setColour (juce::Colour (0xffffc46b));
        fitText (g, displayFont (16.0f), starLabel (juce::jmin (shown, 5)), labelBox, juce::Justification::centred);
    }

    g.setColour (white (0x73));
    fitText (g, bodyFont (12.0f, true), "then one quick question about what's next",
             { left, c.getY() + 336.0f, width, 20.0f }, juce::Justification::centred);
}

// Serves page 1 and, with thanks set, page 2. The columns and the live badge are common to both;
// the title, the line below the columns and the note's status and counter differ.
void FeedbackCard::paintPollPage (juce::Graphics& g, bool thanks)
{
    const auto c = cardBounds();
    const float left = c.getX() + 28.0f, width = c.getWidth() - 56.0f;
    const int p = thanks ? 2 : 1;

    g.setColour (juce::Colours::white);
    // The title and subtitle give up 210 px on the right, where the live badge stands.
    fitText (g, displayFont (20.0f), pageTitles[p], { left, c.getY() + 26.0f, width - 210.0f, 32.0f },
             juce::Justification::centredLeft);

    if (thanks)
    {
        // The translated title is measured so the star follows it in each language. The star's
        // size swings between 23 and 29 px, and half the difference from 26 is added to its
        // position to keep its centre in place.
        const float tw = textWidth (displayFont (20.0f), ::translate ("THANK YOU"));
        const float s = 26.0f + 3.0f * std::sin (5.0f * time);
        g.setColour (juce::Colour (0xffffc46b));
        g.fillPath (cardStarPath ({ left + tw + 12.0f + (26.0f - s) / 2.0f, c.getY() + 29.0f + (26.0f - s) / 2.0f, s, s }, 0.42f));
    }

    g.setColour (white (0x99));
    fitText (g, bodyFont (12.5f, true), pageSubtitles[p], { left, c.getY() + 62.0f, width - 210.0f, 22.0f },
             juce::Justification::centredLeft);

    // The live badge.
    const auto t1 = ::translate ("LIVE");
    const auto t2 = counts.hasCounts ? ::translateArgs ("%1 VOTES", juce::String (counts.total)) : ::translate ("connecting...");
    const float w1 = textWidth (bodyFont (12.0f, true), t1), w2 = textWidth (bodyFont (11.0f, true), t2);
    // Right-aligned by adding up the parts: 20 px for the dot, the first text, a 12 px gap, the
    // second text. Widths of 30 and 60 px make 122 px, so the second text starts at x0 + 62 and
    // ends at the right margin. The badge therefore grows to the left as the vote count gets
    // longer.
    const float x0 = left + width - (w1 + 32.0f + w2), y0 = c.getY() + 30.0f;
    // The dot's alpha swings between 0.35 and 1, so it dims but does not vanish.
    g.setColour (withAlphaFraction (juce::Colour (0xffff4d5e), 0.35f + 0.65f * (0.5f + 0.5f * std::sin (5.0f * time))));
    g.fillEllipse (x0 + 4.0f, y0 + 7.0f, 10.0f, 10.0f);
    g.setColour (white (0xe6));
    plainText (g, bodyFont (12.0f, true), t1, { x0 + 20.0f, y0, juce::jmax (0.0f, w1 + 2.0f), 24.0f },
               juce::Justification::centredLeft);
    g.setColour (white (0x8c));
    plainText (g, bodyFont (11.0f, true), t2, { x0 + w1 + 32.0f, y0, w2, 24.0f }, juce::Justification::centredLeft);

    for (int i = 0; i < 3; ++i)
        paintPollBar (g, i, thanks);

    const juce::Rectangle<float> line (left, c.getY() + 380.0f, width, 22.0f);

    // beforePermille is -1 when there was no vote or no counts to compare with; such a send falls
    // through to the general thanks below. The figures were fixed when the answer came, so later
    // live counts move the bars but not this text.
    if (sentOk && beforePermille >= 0 && vote >= 0)
    {
        const auto text = ::translateArgs ("your vote moved %1: %2", ::translate (options[(size_t) vote].label),
                                           formatPermille (beforePermille) + " -> " + formatPermille (afterPermille));
        g.setColour (juce::Colour (accent).brighter (0.4f));
        plainText (g, bodyFont (12.5f, true), text, line, juce::Justification::centred);
        return;
    }

    if (thanks)
    {
        g.setColour (white (0xa6));
        fitText (g, bodyFont (12.5f, true), "thanks for the note - it goes straight to the people making GLIMMERKNOLL",
                 line, juce::Justification::centred);
        return;
    }

    const auto r = noteRowBounds();
    // f is the editor's width as resized sets it, so the status starts at its left edge and the
    // counter ends at its right edge.
    const float f = r.getWidth() - 128.0f, e = r.getBottom() + 6.0f;

    if (status.isNotEmpty())
    {
        g.setColour (statusIsProblem ? juce::Colour (0xffff6b6b) : white (0xb2));
        // Leaves the last 70 px to the counter. status holds English text, which fitText
        // translates at paint time.
        fitText (g, bodyFont (11.0f, true), status, { r.getX(), e, juce::jmax (0.0f, f - 70.0f), 18.0f },
                 juce::Justification::centredLeft);
    }

    const int n = noteEditor.getTotalNumChars();
    // The counter brightens from 121 characters on, as a notice before the limit of 140.
    g.setColour (white (n > 120 ? 0xd9 : 0x66));
    const float cwid = juce::jmin (f, 70.0f);
    plainText (g, bodyFont (11.0f, true), juce::String (n) + " / " + juce::String (140),
               { r.getX() + f - cwid, e, cwid, 18.0f }, juce::Justification::centredRight);
}

void FeedbackCard::paintPollBar (juce::Graphics& g, int i, bool thanks)
{
    const auto c = cardBounds();
    const float bw = (c.getWidth() - 56.0f - 32.0f) / 3.0f;
    // The same column rectangle as in choiceAt, including the 262 px height, so the clickable area
    // is the painted one.
    const float bx = c.getX() + 28.0f + (float) i * (bw + 16.0f), by = c.getY() + 108.0f;
    const auto& option = options[(size_t) i];
    const juce::Colour col (option.colour);
    // On the thanks page the choice is settled, so a highlight is not shown there.
    const bool voted = i == vote, lit = ! thanks && i == highlight;

    if (voted)
        for (int n = 3; n >= 1; --n)
        {
            // Each ring grows by 2.5, 5 or 7.5 px per side, and its corner radius grows by the
            // same amount, which keeps the rings parallel to the column's edge.
            const float k = 2.5f * (float) n;
            g.setColour (withAlphaFraction (col, 0.1f * (float) n));
            g.drawRoundedRectangle (bx - k, by - k, bw + 2.0f * k, 262.0f + 2.0f * k, 16.0f + k, 3.0f);
        }

    g.setGradientFill (juce::ColourGradient (col.withAlpha ((juce::uint8) (voted ? 0x42 : (lit ? 0x2e : 0x1a))), bx, by,
                                             juce::Colour (0xff0d1018), bx, by + 262.0f, false));
    g.fillRoundedRectangle (bx, by, bw, 262.0f, 14.0f);

    if (voted)
    {
        g.setColour (col);
        g.drawRoundedRectangle (bx + 0.5f, by + 0.5f, juce::jmax (0.0f, bw - 1.0f), 261.0f, 14.0f, 2.2f);
    }
    else
    {
        g.setColour (white (lit ? 0x73 : 0x29));
        g.drawRoundedRectangle (bx + 0.5f, by + 0.5f, juce::jmax (0.0f, bw - 1.0f), 261.0f, 14.0f, 1.2f);
    }

    const juce::Rectangle<float> panel (bx + 12.0f, by + 12.0f, juce::jmax (0.0f, bw - 24.0f), 118.0f);
    {
        juce::Graphics::ScopedSaveState state (g);
        // The clip keeps the animated pictures from spilling into the label and the bar; the saved
        // state lifts it again at the end of this block.
        g.reduceClipRegion (panel.toNearestInt());
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x59));
        g.fillRoundedRectangle (panel, 10.0f);

        if (i == 0)
            paintChopPicture (g, panel, col);
        else if (i == 1)
            paintGamePicture (g, panel, col);
        else
            paintHubPicture (g, panel, col);
    }

    g.setColour (juce::Colours::white);
    fitText (g, displayFont (12.5f), option.label, { bx + 12.0f, by + 140.0f, bw - 24.0f, 20.0f },
             juce::Justification::centredLeft);
    const auto description = ::translate (option.description);
    g.setColour (white (0xa6));
    g.setFont (fontForText (bodyFontPlain (12.5f, false), description));
    // Allows two lines and squeezes the text to no less than 85 % of its width, for translations
    // longer than the English.
    g.drawFittedText (description, juce::Rectangle<float> (bx + 12.0f, by + 162.0f, bw - 24.0f, 34.0f).toNearestInt(),
                      juce::Justification::topLeft, 2, 0.85f);

    g.setColour (white (0x14));
    g.fillRoundedRectangle (bx + 12.0f, by + 216.0f, bw - 24.0f, 12.0f, 6.0f);
    // The clamp also covers the -1 of a bar without a value yet, which then draws as an empty
    // track.
    const float U = juce::jlimit (0.0f, 100.0f, shownPercent[(size_t) i]);

    if (U > 0.3f)
    {
        // With a 237.3 px column the track is 213.3 px, so 50 percent gives 106.7 px. The fill is
        // kept at 12 px or more, because its 6 px corner radius needs that width for round ends.
        const float X = U * (bw - 24.0f) / 100.0f;
        // The gradient spans the whole track and not just the fill, so a short bar shows the
        // brighter end of it.
        g.setGradientFill (juce::ColourGradient (col.brighter (0.3f), bx + 12.0f, 0.0f, col, bx + bw - 12.0f, 0.0f, false));
        g.fillRoundedRectangle (bx + 12.0f, by + 216.0f, juce::jmax (12.0f, X), 12.0f, 6.0f);
        // The glint runs at 60 px per second and starts over at the end of the fill, with 40 px
        // between the columns so they are not in step. The lower bound of 1 keeps fmod from
        // dividing by zero.
        const float p = std::fmod (40.0f * (float) i + 60.0f * time, juce::jmax (X, 1.0f));
        g.setColour (withAlphaFraction (juce::Colours::white, 0.25f + 0.15f * std::sin (3.0f * time + (float) i)));
        g.fillRoundedRectangle (bx + 12.0f + p - 7.0f, by + 218.0f, 14.0f, 8.0f, 3.0f);
    }

    g.setColour (juce::Colours::white);
    // Shows the eased value, so the number counts along with the bar instead of jumping to the
    // target.
    plainText (g, displayFont (15.0f), juce::String ((int) std::nearbyint (U)) + "%", { bx + 12.0f, by + 234.0f, 80.0f, 22.0f },
               juce::Justification::centredLeft);

    if (! voted)
        return;

    if (sentOk)
    {
        const auto tag = ::translate ("YOUR VOTE +1");
        // The pill is right-aligned and stops short of the first 70 px of the row, which are left
        // for the percentage; a long translation is cut inside it.
        const float pw = juce::jmin (textWidth (bodyFont (10.5f, true), tag) + 22.0f, bw - 24.0f - 70.0f);
        const juce::Rectangle<float> pill (bx + 12.0f + bw - 24.0f - pw, by + 234.0f, pw, 22.0f);
        g.setColour (col);
        g.fillRoundedRectangle (pill, 11.0f);
        g.setColour (juce::Colours::black);
        plainText (g, bodyFont (10.5f, true), tag, { pill.getX() + 6.0f, by + 234.0f, juce::jmax (0.0f, pw - 12.0f), 22.0f },
                   juce::Justification::centred);
    }
    else
    {
        g.setColour (col.brighter (0.4f));
        fitText (g, bodyFont (10.5f, true), "PICKED", { bx + 12.0f + bw - 24.0f - 92.0f, by + 234.0f, 92.0f, 22.0f },
                 juce::Justification::centredRight);
    }
}

void FeedbackCard::paintChopPicture (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour col)
{
    const float x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    const float ww = juce::jmax (0.0f, w - 20.0f), wh = juce::jmax (0.0f, juce::jmax (0.0f, h - 24.0f) - 30.0f);
    const float top = y + 12.0f, mid = top + wh / 2.0f, slice = ww / 4.0f;
    // Steps through 0 to 3 twice a second and starts over after two seconds. The same index lights
    // the slice of the wave and the pad below it, which ties the two together.
    const int m = (int) std::fmod (2.0f * time, 4.0f);

    g.setColour (col.withAlpha ((juce::uint8) 0x2e));
    g.fillRect (x + 10.0f + slice * (float) m, top, slice, wh);

    juce::Path wave;
    for (int k = 0; k <= 120; ++k)
    {
        const float u = (float) k / 120.0f;
        // The envelope swells twice across the width and stays between 0.1 and 1. The two sine
        // weights add up to 1, so the wave keeps within 45 % of wh above and below the middle.
        const float env = 0.1f + 0.9f * std::pow (0.5f + 0.5f * std::sin (4.0f * pi * u), 1.5f);
        const juce::Point<float> p (x + 10.0f + ww * u,
                                    mid - (0.6f * std::sin (90.0f * u) + 0.4f * std::sin (37.0f * u + 1.0f)) * env * wh * 0.45f);
        if (k == 0)
            wave.startNewSubPath (p);
        else
            wave.lineTo (p);
    }
    g.setColour (white (0xd9));
    g.strokePath (wave, juce::PathStrokeType (1.4f));

    g.setColour (col);
    // Markers stand at the three inner boundaries alone; the outer edges of the wave get none.
    for (int k = 1; k < 4; ++k)
    {
        const float xk = x + 10.0f + slice * (float) k;
        g.drawLine (xk, top - 4.0f, xk, top + wh + 2.0f, 2.0f);
        juce::Path tri;
        tri.addTriangle (xk - 5.0f, top - 8.0f, xk + 5.0f, top - 8.0f, xk, top - 1.0f);
        g.fillPath (tri);
    }

    // Four pads and three 6 px gaps fill the width inside the 10 px margins: a 213.3 px panel
    // gives pads of about 43.8 px.
    const float pw = (w - 20.0f - 18.0f) / 4.0f;
    for (int k = 0; k < 4; ++k)
    {
        g.setColour (k == m ? col : white (0x1f));
        g.fillRoundedRectangle (x + 10.0f + (pw + 6.0f) * (float) k, y + h - 26.0f, juce::jmax (0.0f, pw), 16.0f, 4.0f);
    }
}

void FeedbackCard::paintGamePicture (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour col)
{
    const float x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    // The 34 px taken from the right make room for the arcs and the rising note beside the screen.
    const juce::Rectangle<float> screen (x + 14.0f, y + 10.0f, juce::jmax (0.0f, juce::jmax (0.0f, w - 28.0f) - 34.0f),
                                         juce::jmax (0.0f, h - 20.0f));
    g.setColour (juce::Colour (0xff10182a));
    g.fillRoundedRectangle (screen, 8.0f);
    g.setColour (white (0x59));
    g.drawRoundedRectangle (screen, 8.0f, 1.4f);

    const auto inner = screen.reduced (8.0f);
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (inner.toNearestInt());
        g.setColour (juce::Colour (0xff2b5bb5));
        g.fillRect (inner);
        const float stripTop = inner.getBottom() - 14.0f;
        g.setColour (juce::Colour (0xff3fbf5a));
        g.fillRect (inner.getX(), stripTop, inner.getWidth(), 14.0f);
        // The offset wraps at 30 px, exactly the pitch of the ground tiles, so the restart cannot
        // be seen. The loop begins s px left of the edge, and the clip cuts off the part of the
        // first tile that sticks out.
        const float s = std::fmod (40.0f * time, 30.0f);
        g.setColour (juce::Colour (0xff2e9445));
        for (float tx = inner.getX() - s; tx < inner.getRight(); tx += 30.0f)
            g.fillRect (tx, stripTop, 14.0f, 14.0f);

        // The absolute value turns the sine into a row of hops: the runner touches the strip at
        // each zero and rises by up to 22 px.
        const float jump = std::abs (std::sin (3.0f * time)) * 22.0f;
        const juce::Rectangle<float> runner (inner.getX() + 0.32f * inner.getWidth(), stripTop - 14.0f - jump, 12.0f, 14.0f);
        g.setColour (juce::Colour (0xffffd34d));
        g.fillRoundedRectangle (runner, 3.0f);
        g.setColour (juce::Colours::black);
        g.fillRect (runner.getX() + 7.0f, runner.getY() + 4.0f, 2.0f, 2.0f);
        g.setColour (juce::Colour (0xffffe27a));
        g.fillEllipse (inner.getRight() - 30.0f - s, stripTop - 34.0f, 8.0f, 8.0f);
    }

    const juce::Point<float> centre (screen.getRight() + 4.0f, screen.getCentreY());
    for (int k = 0; k < 3; ++k)
    {
        // Uses the same 3 * time as the runner, so the arcs are widest, by 4 px, when it lands and
        // shrink as it rises.
        const float r = 8.0f + 9.0f * (float) k + 4.0f * (1.0f - std::abs (std::sin (3.0f * time)));
        juce::Path arc;
        // JUCE measures these angles clockwise from the top, so 0.5 to pi - 0.5 opens to the
        // right, away from the screen.
        arc.addCentredArc (centre.x, centre.y, r, r, 0.0f, 0.5f, pi - 0.5f, true);
        g.setColour (withAlphaFraction (col, 0.8f - 0.2f * (float) k));
        g.strokePath (arc, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    // The note climbs 20 px in a second and then starts again from below.
    const float ny = screen.getY() + 18.0f - std::fmod (20.0f * time, 20.0f);
    g.setColour (white (0xe6));
    g.fillEllipse (screen.getRight() + 14.0f, ny + 10.0f, 7.0f, 5.0f);
    g.drawLine (screen.getRight() + 20.5f, ny + 12.0f, screen.getRight() + 20.5f, ny, 1.4f);
}

void FeedbackCard::paintHubPicture (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour col)
{
    const float x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    // The floor is a diamond with half-width c and half-height d, a bit under half of c, which
    // reads as a square seen from above at a slant. The 14 px shift down leaves space for the
    // figures and the bubble.
    const float c = 0.46f * w, d = 0.48f * c;
    const juce::Point<float> centre (x + w / 2.0f, y + h / 2.0f + 14.0f);
    const juce::Point<float> topP (centre.x, centre.y - d), rightP (centre.x + c, centre.y), bottomP (centre.x, centre.y + d),
                             leftP (centre.x - c, centre.y);
    juce::Path floor;
    floor.addQuadrilateral (topP.x, topP.y, rightP.x, rightP.y, bottomP.x, bottomP.y, leftP.x, leftP.y);
    g.setGradientFill (juce::ColourGradient (col.withAlpha ((juce::uint8) 0x73), topP.x, topP.y, juce::Colour (0xff1a1430),
                                             bottomP.x, bottomP.y, false));
    g.fillPath (floor);

    g.setColour (white (0x1f));
    // Each line joins points at the same fraction of two opposite edges, so it runs parallel to
    // the other two. 0 and 1 are left out because the outline already draws those edges.
    for (float q : { 0.25f, 0.5f, 0.75f })
    {
        g.drawLine ({ leftP + (topP - leftP) * q, bottomP + (rightP - bottomP) * q }, 1.0f);
        g.drawLine ({ leftP + (bottomP - leftP) * q, topP + (rightP - topP) * q }, 1.0f);
    }
    g.setColour (col.brighter (0.3f));
    g.strokePath (floor, juce::PathStrokeType (1.4f));

    const juce::Point<float> corner (centre.x - 7.0f, centre.y - 22.0f);
    g.setColour (juce::Colour (0xff20242e));
    g.fillRoundedRectangle (corner.x, corner.y, 14.0f, 20.0f, 3.0f);
    const float v = 0.5f + 0.5f * std::sin (6.0f * time);
    const float dia = 2.0f * v + 6.0f;
    g.setColour (col.brighter (0.5f));
    g.drawEllipse (corner.x + 7.0f - dia / 2.0f, corner.y + 12.0f - dia / 2.0f, dia, dia, 1.4f);

    // Points on the floor where the figures stand. The third lies nearest to the viewer and is
    // drawn last, so it would cover the others where they overlap.
    const juce::Point<float> feet[] = { { centre.x - 0.55f * c, centre.y + 2.0f }, { centre.x + 0.5f * c, centre.y - 4.0f },
                                        { centre.x + 0.05f * c, centre.y + 0.55f * d } };
    const juce::uint32 colours[] = { 0xffffb36b, 0xff8fd0ff, 0xffff7ab6 };

    for (int j = 0; j < 3; ++j)
    {
        const auto f = feet[j];
        // Bobs body and head by up to 2 px, with a different phase for each figure. The shadow
        // leaves b out and stays on the floor.
        const float b = 2.0f * std::sin (1.3f * (float) j + 6.0f * time);
        const juce::Colour pc (colours[j]);
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x59));
        g.fillEllipse (f.x - 8.0f, f.y + 1.0f, 16.0f, 5.0f);
        g.setColour (pc.brighter (0.4f));
        g.fillRoundedRectangle (f.x - 6.0f, f.y + b - 16.0f, 12.0f, 16.0f, 5.0f);
        g.setColour (pc);
        g.fillEllipse (f.x - 6.0f, f.y + b - 28.0f, 12.0f, 12.0f);
    }

    const auto second = feet[1];
    // Placed from the second figure's foot without its bobbing, so the bubble keeps still. The
    // tail's tip ends 30 px above the foot, just where the head's top arrives at its highest.
    const juce::Point<float> bubble (second.x - 17.0f, second.y - 53.0f);
    g.setColour (white (0xe6));
    g.fillRoundedRectangle (bubble.x, bubble.y, 34.0f, 18.0f, 8.0f);
    juce::Path tail;
    tail.addTriangle (bubble.x + 13.0f, bubble.y + 17.0f, bubble.x + 21.0f, bubble.y + 17.0f, bubble.x + 17.0f, bubble.y + 23.0f);
    g.fillPath (tail);
    // Raises one dot after the other, a third of a second each, as a typing sign.
    const int raised = (int) std::fmod (3.0f * time, 3.0f);
    g.setColour (juce::Colour (0xff20242e));
    for (int k = 0; k < 3; ++k)
        g.fillEllipse (bubble.x + 8.0f + 7.0f * (float) k, bubble.y + 7.0f - (k == raised ? 1.5f : 0.0f), 4.0f, 4.0f);
}
