/*
 * Breaks text into lines itself and hands juce::TextLayout the finished lines with its own
 * wrapping switched off. A paragraph is cut into unbreakable pieces, which are packed into lines
 * by measured width and joined with line feeds. The fitting function repeats that layout with
 * smaller fonts until the block fits, while drawing takes a finished layout and measures nothing.
 * Between calls only a count of layouts and two constant mark strings are kept.
 */
#include "ui/overlay/WrappedText.h"

#include <atomic>
#include <cmath>

#include "ui/look/Fonts.h"

namespace
{
// Goes up at the start of each layoutWrappedText call, so empty text counts too, while text that
// fitTextToWidth settles by measuring alone does not.
std::atomic<juce::int64> layoutsMade { 0 };

bool isSpace (juce::juce_wchar c) noexcept
{
    return c == ' ' || c == '\t' || c == '\r';
}

// Chinese and Japanese script, their punctuation and the full-width forms: written without spaces, so a line may
// break between any two of their characters. Hangul is written with spaces and wraps like Latin words.
bool breaksBetweenCharacters (juce::juce_wchar c) noexcept
{
    return (c >= 0x2e80 && c <= 0x2fff) || (c >= 0x3000 && c <= 0x33ff) || (c >= 0x3400 && c <= 0x4dbf)
           || (c >= 0x4e00 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff) || (c >= 0xff00 && c <= 0xffef);
}

bool mayNotStartLine (juce::juce_wchar c) noexcept
{
    static const juce::String marks = juce::String::fromUTF8 (
        ")]}.,!?:;\xe3\x80\x81\xe3\x80\x82\xef\xbc\x8c\xef\xbc\x8e\xe3\x83\xbb\xef\xbc\x9a\xef\xbc\x9b\xef\xbc\x9f\xef\xbc\x81"
        "\xe3\x83\xbc\xef\xbc\x89\xef\xbc\xbd\xef\xbd\x9d\xe3\x80\x8d\xe3\x80\x8f\xe3\x80\x91\xe3\x80\x95\xe3\x80\x89\xe3\x80\x8b"
        "\xe3\x81\x81\xe3\x81\x83\xe3\x81\x85\xe3\x81\x87\xe3\x81\x89\xe3\x81\xa3\xe3\x82\x83\xe3\x82\x85\xe3\x82\x87"
        "\xe3\x82\xa1\xe3\x82\xa3\xe3\x82\xa5\xe3\x82\xa7\xe3\x82\xa9\xe3\x83\x83\xe3\x83\xa3\xe3\x83\xa5\xe3\x83\xa7\xe3\x80\x85");
    return marks.containsChar (c);
}

bool mayNotEndLine (juce::juce_wchar c) noexcept
{
    static const juce::String marks = juce::String::fromUTF8 (
        "([{\xef\xbc\x88\xef\xbc\xbb\xef\xbd\x9b\xe3\x80\x8c\xe3\x80\x8e\xe3\x80\x90\xe3\x80\x94\xe3\x80\x88\xe3\x80\x8a");
    return marks.containsChar (c);
}

/** A piece that stays on one line, with the spaces that follow it. */
struct Piece
{
    juce::String word, gap;
};

// Closes a piece when a new character follows a gap or an allowed script break. For example "ab
// cd" gives "ab" with a gap of two spaces, then "cd" with no gap. Leading spaces make a piece with
// an empty word.
std::vector<Piece> piecesOf (const juce::String& paragraph)
{
    std::vector<Piece> pieces;
    Piece current;
    juce::juce_wchar previous = 0;
    for (auto p = paragraph.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (isSpace (c))
        {
            current.gap += c;
            previous = 0;
            continue;
        }
        // At least one of the two neighbours must be in a script that breaks anywhere, so two
        // Latin letters never part here, however long the word.
        const bool breakHere = previous != 0 && (breaksBetweenCharacters (previous) || breaksBetweenCharacters (c))
                               && ! mayNotStartLine (c) && ! mayNotEndLine (previous);
        if (current.gap.isNotEmpty() || breakHere)
        {
            if (current.word.isNotEmpty() || current.gap.isNotEmpty())
                pieces.push_back (current);
            current = {};
        }
        current.word += c;
        previous = c;
    }
    if (current.word.isNotEmpty() || current.gap.isNotEmpty())
        pieces.push_back (current);
    return pieces;
}

/** The paragraph broken into lines no wider than the width; a word wider than the width alone is split between
    its characters. */
void breakParagraph (const juce::String& paragraph, const juce::Font& font, float width, juce::StringArray& lines)
{
    // The gap after a word is held back until the next word is known to fit, so spaces at a break
    // or at the start of a paragraph are dropped and do not count towards the width.
    juce::String line, pendingGap;
    const auto fits = [&] (const juce::String& s) { return font.getStringWidthFloat (s) <= width; };

    const auto startWith = [&] (const juce::String& word)
    {
        line = {};
        for (auto p = word.getCharPointer(); ! p.isEmpty();)
        {
            const auto c = p.getAndAdvance();
            const auto longer = line + juce::String::charToString (c);
            // A line takes at least one character even if that character is wider than the width;
            // otherwise an empty line would be added in front of it.
            if (line.isNotEmpty() && ! fits (longer))
            {
                lines.add (line);
                line = juce::String::charToString (c);
            }
            else
            {
                line = longer;
            }
        }
    };

    for (const auto& piece : piecesOf (paragraph))
    {
        if (piece.word.isEmpty())
        {
            pendingGap += piece.gap;
            continue;
        }
        if (line.isEmpty())
            startWith (piece.word);
        else if (fits (line + pendingGap + piece.word))
            line += pendingGap + piece.word;
        else
        {
            lines.add (line);
            startWith (piece.word);
        }
        pendingGap = piece.gap;
    }
    // Added even when empty, so a blank paragraph keeps its blank line.
    lines.add (line);
}
} // namespace

juce::TextLayout layoutWrappedText (const juce::String& text, const juce::Font& font, juce::Colour colour, float width)
{
    ++layoutsMade;
    // One font for both measuring and layout, so the breaks found here match the drawn widths.
    const auto f = fontForText (font, text);
    const float w = juce::jmax (8.0f, width);

    juce::StringArray lines;
    if (text.isNotEmpty())
        for (const auto& paragraph : juce::StringArray::fromLines (text))
            breakParagraph (paragraph, f, w, lines);

    juce::AttributedString attributed;
    attributed.setJustification (juce::Justification::topLeft);
    // With wrapping on, the layout could break the lines a second time at places of its own.
    attributed.setWordWrap (juce::AttributedString::none);
    attributed.setLineSpacing (0.0f);
    attributed.append (lines.joinIntoString ("\n"), f, colour);

    juce::TextLayout layout;
    if (lines.isEmpty())
        return layout;
    layout.createLayout (attributed, w);

    float left = std::numeric_limits<float>::max();
    for (int i = 0; i < layout.getNumLines(); ++i)
        left = juce::jmin (left, layout.getLine (i).getLineBoundsX().getStart());
    if (layout.getNumLines() > 0 && left != 0.0f)
        for (int i = 0; i < layout.getNumLines(); ++i)
            layout.getLine (i).lineOrigin.x -= left;
    layout.recalculateSize();
    return layout;
}

FittedText fitTextToWidth (const juce::String& text, juce::Font& font, float width, int maxLines, float minScale)
{
    const float h0 = font.getHeight();
    FittedText result;
    for (int shrinks = 0;; ++shrinks)
    {
        result.fontHeight = font.getHeight();
        // A single line that fits is settled by measuring alone. Text with a line feed goes
        // through the layout, as its lines have to be counted.
        if (fontForText (font, text).getStringWidthFloat (text) <= width && ! text.containsChar ('\n'))
        {
            result.textHeight = font.getHeight();
            result.lines = 1;
            return result;
        }

        const auto layout = layoutWrappedText (text, font, juce::Colours::white, width);
        result.lines = juce::jmax (1, layout.getNumLines());
        result.textHeight = juce::jmax (layout.getHeight(), font.getHeight());
        if (result.lines <= maxLines && layout.getWidth() <= width + 0.5f)
            return result;
        if (font.getHeight() <= minScale * h0 + 0.01f || shrinks >= 14)
            return result;
        // With a height of 20 and minScale 0.9 the heights tried are 20, 18.4 and 18, where the
        // check above stops. With a minScale below about 0.31 the 14 steps run out before the
        // floor is reached.
        font.setHeight (juce::jlimit (0.1f, 10000.0f, juce::jmax (0.92f * font.getHeight(), minScale * h0)));
    }
}

void drawTextLayoutInColour (juce::Graphics& g, const juce::TextLayout& layout, juce::Point<float> topLeft, juce::Colour colour)
{
    auto& context = g.getInternalContext();
    context.saveState();
    const auto clip = context.getClipBounds();
    // The clip moved into the layout's own coordinates: with topLeft.y at 100, a clip from 150 to
    // 200 becomes 50 to 100.
    const float clipTop = (float) clip.getY() - topLeft.y, clipBottom = (float) clip.getBottom() - topLeft.y;

    for (const auto& line : layout)
    {
        const auto rangeY = line.getLineBoundsY();
        if (rangeY.getEnd() < clipTop)
            continue;
        // Lines run from top to bottom, so none after this one can reach the clip.
        if (rangeY.getStart() > clipBottom)
            break;
        const auto origin = topLeft + line.lineOrigin;
        for (const auto* run : line.runs)
        {
            context.setFont (run->font);
            context.setFill (colour);
            for (const auto& glyph : run->glyphs)
                context.drawGlyph (glyph.glyphCode, juce::AffineTransform::translation (origin.x + glyph.anchor.x, origin.y + glyph.anchor.y));
        }
    }
    context.restoreState();
}

juce::int64 wrappedTextLayoutCount() noexcept
{
    return layoutsMade.load();
}
