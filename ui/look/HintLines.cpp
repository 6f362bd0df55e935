/*
 * Draws text lines in which controller button names appear as glyphs, and large face-button
 * letters. A line is split at spaces, padGlyphKind classes each token, and hintLineWidth and
 * drawHintTokens walk the tokens with the same widths, so alignment and shrinking rest on the
 * width really drawn. drawHintLine sits above them: it translates, raises the opacity and picks
 * one or two lines. The font comes from the graphics context, so it must be set before either draw
 * call. The letter functions at the end work separately, on glyph outlines.
 */
#include "ui/look/HintLines.h"
#include "ui/look/Fonts.h"
#include "input/screens/ButtonNames.h"
#include "ui/i18n/Translate.h"

#include <cmath>

namespace
{
constexpr float faceFactor = 1.08f;
constexpr float smallFactor = 0.68f;

// Clamps before the cast, since a value outside 0..255 would not fit the byte; 0.55 gives 140.
juce::uint8 alphaByte (float a) noexcept
{
    if (a <= 0.0f)
        return 0;
    if (a >= 1.0f)
        return 255;
    return (juce::uint8) juce::roundToInt (a * 255.0f);
}

// A run of spaces yields empty tokens, which keep its width: "A  B" becomes "A", "", "B", and the
// two joins add two spaces. The loop runs one step past the end to flush the last token.
juce::StringArray splitOnSingleSpaces (const juce::String& line)
{
    juce::StringArray tokens;
    int start = 0;

    for (int i = 0; i <= line.length(); ++i)
    {
        if (i == line.length() || line[i] == ' ')
        {
            tokens.add (line.substring (start, i));
            start = i + 1;
        }
    }

    return tokens;
}

juce::String labelFor (const juce::String& token)
{
    return buttonLabelForFamily (token, padLabelFamily.load(), padTouchpadLabelKind.load());
}

juce::Font withHeight (juce::Font font, float height)
{
    font.setHeight (height);
    return font;
}

// Words and labels are measured by the font's string width, the same advance that drawHintTokens
// uses, so a right-justified line ends exactly at the box's edge.
float textWidth (const juce::Font& font, const juce::String& text)
{
    return fontForText (font, text).getStringWidthFloat (text);
}

// The last colour stands for "Y" and for whatever else is passed, so callers check for kind 1
// first.
juce::Colour faceColour (const juce::String& token)
{
    if (token == "A") return juce::Colour (0xff7aa8ffu);
    if (token == "B") return juce::Colour (0xffff5f6du);
    if (token == "X") return juce::Colour (0xffff8fd1u);
    return juce::Colour (0xff3fe0b0u);
}

void drawFaceSymbol (juce::Graphics& g, const juce::String& token, juce::Rectangle<float> r, juce::Colour colour)
{
    const auto rh = r.getHeight();
    // The margin is 27 % of the height on each side, so a 20 px circle leaves 9.2 px for the
    // symbol.
    const auto inset = r.reduced (0.27f * rh);
    juce::Path symbol;

    if (token == "A")
    {
        symbol.startNewSubPath (inset.getTopLeft());
        symbol.lineTo (inset.getBottomRight());
        symbol.startNewSubPath (inset.getTopRight());
        symbol.lineTo (inset.getBottomLeft());
    }
    else if (token == "B")
    {
        symbol.addEllipse (inset);
    }
    else if (token == "X")
    {
        symbol.addRectangle (inset.reduced (0.06f * inset.getWidth()));
    }
    else
    {
        const auto bottom = inset.getBottom() - 0.08f * inset.getHeight();
        symbol.startNewSubPath (inset.getCentreX(), inset.getY());
        symbol.lineTo (inset.getRight(), bottom);
        symbol.lineTo (inset.getX(), bottom);
        symbol.closeSubPath();
    }

    g.setColour (colour);
    g.strokePath (symbol, juce::PathStrokeType (juce::jmax (1.0f, 0.1f * rh), juce::PathStrokeType::mitered,
                                                juce::PathStrokeType::rounded));
}

// Caps the height at 72 % of the box, 14.4 px in a 20 px box; smaller fonts pass unchanged.
juce::Font limitedFont (const juce::Font& contextFont, float boxHeight)
{
    auto font = contextFont;

    if (font.getHeight() > 0.72f * boxHeight)
        font.setHeight (0.72f * boxHeight);

    return font;
}
}

int padGlyphKind (const juce::String& token)
{
    // The match is exact and case-sensitive, so a word consisting of a lone capital "A" is also
    // drawn as a button.
    if (token == "A" || token == "B" || token == "X" || token == "Y")
        return 1;

    static const char* const others[] = { "L1", "R1", "L2", "R2", "L3", "R3", "D-PAD", "L3+R3",
                                          "L1+R1", "TOUCHPAD", "OPTIONS", "SHARE" };
    for (auto* other : others)
        if (token == other)
            return 2;

    return 0;
}

float hintLineWidth (const juce::Font& font, const juce::String& line)
{
    const auto face = font.getHeight() * faceFactor;
    const auto space = font.getStringWidthFloat (" ");
    const auto small = withHeight (font, font.getHeight() * smallFactor);
    const auto tokens = splitOnSingleSpaces (line);
    float width = 0.0f;

    for (int i = 0; i < tokens.size(); ++i)
    {
        const auto& token = tokens[i];

        switch (padGlyphKind (token))
        {
            case 1:  width += face; break;
            // The padding leaves room for the round ends, and a short label still gets a full
            // circle. With face 21.6, an 18 px label gives 29.88 px, while an 8 px label would
            // give 19.88 and is raised to 21.6.
            case 2:  width += juce::jmax (face, textWidth (small, labelFor (token)) + 0.55f * face); break;
            default: width += textWidth (font, token); break;
        }

        if (i < tokens.size() - 1)
            width += space;
    }

    return width;
}

void drawHintTokens (juce::Graphics& g, const juce::String& line, juce::Rectangle<float> box,
                     juce::Justification justification, juce::Colour colour)
{
    if (box.getWidth() <= 0.0f || box.getHeight() <= 0.0f || line.isEmpty())
        return;

    auto font = limitedFont (g.getCurrentFont(), box.getHeight());
    auto total = hintLineWidth (font, line);

    if (box.getWidth() < total && total > 0.0f)
    {
        // Width follows height, so one proportional step is enough: 14 px text 140 px wide in a
        // 100 px box becomes 10 px. The 6 px floor wins over fitting, so a very long line can
        // still overrun the box.
        font.setHeight (juce::jmax (6.0f, font.getHeight() * box.getWidth() / total));
        total = hintLineWidth (font, line);
    }

    const auto face = font.getHeight() * faceFactor;
    const auto space = font.getStringWidthFloat (" ");
    const auto cy = box.getCentreY();
    const auto small = withHeight (font, font.getHeight() * smallFactor);
    const auto a = colour.getFloatAlpha();

    // Centred is the default when neither the left nor the right flag is set.
    float x = box.getX() + box.getWidth() / 2.0f - total / 2.0f;

    if (justification.testFlags (juce::Justification::left))
        x = box.getX();
    else if (justification.testFlags (juce::Justification::right))
        x = box.getRight() - total;

    const auto tokens = splitOnSingleSpaces (line);

    for (int i = 0; i < tokens.size(); ++i)
    {
        const auto& token = tokens[i];
        const auto kind = padGlyphKind (token);

        if (kind != 0)
        {
            const auto label = labelFor (token);
            const auto labelFont = fontForText (small, label);
            const auto gh = face;
            const auto gw = kind == 1 ? face : juce::jmax (face, labelFont.getStringWidthFloat (label) + 0.55f * face);
            const auto glyphColour = kind == 1 ? faceColour (token).withAlpha (alphaByte (a)) : colour;
            // The half-pixel inset leaves room for the outline, which is stroked centred on this
            // edge.
            const juce::Rectangle<float> r (x + 0.5f, cy - gh / 2.0f + 0.5f, juce::jmax (0.0f, gw - 1.0f), juce::jmax (0.0f, gh - 1.0f));
            // Half the height as radius turns the square face glyph into a circle and a wider one
            // into a pill.
            const auto corner = r.getHeight() / 2.0f;

            // A dark base goes under the tint so the white label stands out on bright backgrounds
            // too. At full opacity the base has alpha 140 and the tint 71.
            g.setColour (juce::Colours::black.withAlpha (alphaByte (0.55f * a)));
            g.fillRoundedRectangle (r, corner);
            g.setColour (glyphColour.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (0.28f * glyphColour.getAlpha()))));
            g.fillRoundedRectangle (r, corner);
            g.setColour (glyphColour);
            g.drawRoundedRectangle (r, corner, juce::jmax (1.0f, gh * 0.07f));

            const auto white = juce::Colours::white.withAlpha (alphaByte (a));

            // Only face buttons in family 1 become drawn shapes; other tokens show their label as
            // text.
            if (kind == 1 && padLabelFamily.load() == 1)
            {
                drawFaceSymbol (g, token, r, white);
            }
            else
            {
                g.setFont (labelFont);
                g.setColour (white);
                g.drawText (label, r.withY (r.getY() + 0.5f), juce::Justification::centred, false);
            }

            // This advance must stay equal to the one hintLineWidth adds, or right-aligned and
            // centred lines drift.
            x += gw;
        }
        else
        {
            const auto wordFont = fontForText (font, token);
            const auto width = wordFont.getStringWidthFloat (token);
            g.setFont (wordFont);
            g.setColour (colour);
            // The 2 px of slack keep rounding from cutting off the last character; x advances by
            // the true width, so spacing is unaffected.
            g.drawText (token, juce::Rectangle<float> (x, box.getY(), width + 2.0f, box.getHeight()),
                        juce::Justification::centredLeft, false);
            x += width;
        }

        if (i < tokens.size() - 1)
            x += space;
    }

    // The loop leaves a label or word font in the context. What is restored is the limited,
    // perhaps shrunk font, not the caller's, so callers drawing more text set theirs again.
    g.setFont (font);
}

void drawHintLine (juce::Graphics& g, const juce::String& english, juce::Rectangle<float> box,
                   juce::Justification justification, juce::Colour colour)
{
    if (box.getWidth() <= 0.0f || box.getHeight() <= 0.0f || english.isEmpty())
        return;

    const auto text = ::translateHintLine (english);
    // Alpha 0.5 becomes 0.775, and from about 0.65 upwards the text is fully opaque.
    const auto opaque = colour.withAlpha (juce::jmin (1.0f, colour.getFloatAlpha() * 1.55f));
    const auto font = limitedFont (g.getCurrentFont(), box.getHeight());
    const auto height = font.getHeight();
    const auto total = hintLineWidth (font, text);

    if (total > box.getWidth() && total > 0.0f)
    {
        // The height that one line would have to shrink to: 14 px text 280 px wide in a 200 px box
        // gives 10 px.
        const auto single = box.getWidth() * height / total;
        const auto length = text.length();
        int bestStart = -1, bestEnd = -1;
        float bestCost = 0.0f;

        for (int i = 1; i < length - 1; ++i)
        {
            // Stops only at the first space of a run, so each gap is tried once.
            if (text[i] != ' ' || text[i - 1] == ' ')
                continue;

            int j = i;
            while (j < length && text[j] == ' ')
                ++j;

            // A single space lies between words of one phrase, so breaking there costs four font
            // heights. At 14 px it beats a wider gap only if its wider half is at least 56 px
            // narrower.
            const auto penalty = (j - i < 2) ? 4.0f * height : 0.0f;
            // The wider half sets the font size for both lines, so it alone is the cost.
            const auto cost = juce::jmax (hintLineWidth (font, text.substring (0, i).trim()),
                                          hintLineWidth (font, text.substring (j).trim())) + penalty;

            if (bestStart < 0 || cost < bestCost)
            {
                bestStart = i;
                bestEnd = j;
                bestCost = cost;
            }
        }

        if (bestStart >= 0)
        {
            const auto first = text.substring (0, bestStart).trim();
            const auto second = text.substring (bestEnd).trim();
            const auto widest = juce::jmax (hintLineWidth (font, first), hintLineWidth (font, second));
            const auto fitted = widest > 0.0f ? box.getWidth() * height / widest : height;
            // 36 % of the whole box is 72 % of a half, the same cap limitedFont applies, so
            // drawHintTokens does not reduce the height again. The text also never grows past its
            // one-line font.
            const auto twoLineHeight = juce::jmin (fitted, 0.36f * box.getHeight(), height);

            // With a one-line height of 10 px the halves need more than 11.2 px. A 40 px box
            // allows up to 14.4 px and may break; a 25 px box allows only 9 px and stays on one
            // line.
            if (twoLineHeight > 1.12f * single)
            {
                const auto half = box.getHeight() / 2.0f;
                g.setFont (withHeight (font, twoLineHeight));
                drawHintTokens (g, first, box.withHeight (half), justification, opaque);
                // Set again because drawHintTokens may have changed the context's font, and both
                // halves must start from the same height.
                g.setFont (withHeight (font, twoLineHeight));
                drawHintTokens (g, second, box.withTrimmedTop (half), justification, opaque);
                g.setFont (font);
                return;
            }
        }
    }

    g.setFont (font);
    drawHintTokens (g, text, box, justification, opaque);
}

juce::Path faceButtonLetterPath (int index, juce::Rectangle<float> box)
{
    static const char* const letters[] = { "A", "B", "X", "Y" };
    juce::Font font (bodyTypeface (true));
    font.setHeight (box.getHeight() * 1.05f);

    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (font, letters[juce::jlimit (0, 3, index)], box.getX(), box.getY(), box.getWidth(), box.getHeight(),
                          juce::Justification::centred, 1, 1.0f);
    juce::Path path;
    glyphs.createPath (path);

    // Centres the letter by its visible outline, not by the font's ascent and descent: if the
    // outline's centre is 3 px above the box's, it moves down 3 px. An empty path has no centre to
    // use.
    if (! path.isEmpty())
    {
        const auto centre = path.getBounds().getCentre();
        path.applyTransform (juce::AffineTransform::translation (box.getCentreX() - centre.x, box.getCentreY() - centre.y));
    }

    return path;
}

void drawFaceButtonLetter (juce::Graphics& g, int index, juce::Rectangle<float> box, juce::Colour colour,
                           float glow, juce::Colour outlineColour)
{
    const auto path = faceButtonLetterPath (index, box);
    const auto h = box.getHeight();
    // Strokes are centred on the outline and the final fill covers their inner half, so half the
    // thickness shows.
    auto stroke = [&] (juce::Colour c, float thickness)
    {
        g.setColour (c);
        g.strokePath (path, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    };

    if (outlineColour.getAlpha() == 0)
    {
        stroke (colour.withAlpha (juce::jlimit (0.0f, 1.0f, glow)), juce::jmax (1.5f, 0.14f * h));
    }
    else
    {
        // The wider glow goes first so that it shows beyond the outline: at height 50 it is 18 px
        // thick against 10, reaching 9 px out against 5. The minimums, 3 and 2 px, keep that order
        // in small boxes.
        stroke (colour.withAlpha (juce::jlimit (0.0f, 1.0f, 0.6f * glow)), juce::jmax (3.0f, 0.36f * h));
        stroke (outlineColour, juce::jmax (2.0f, 0.2f * h));
    }

    g.setColour (colour);
    g.fillPath (path);
}
