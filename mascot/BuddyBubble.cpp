/*
 * Shows one spoken line at a time in a bubble that types, waits, fades and hides itself. show()
 * starts a line or queues it, tick() drives the typing and the countdown, and paint() derives the
 * fade from age and hold. The bubble is sized from the whole line rather than the typed part, so
 * it keeps its size while typing. The free function layOutSpeech does the line breaking.
 */
#include "mascot/BuddyBubble.h"

#include "mascot/SaidLines.h"
#include "mascot/StarzyDrawing.h"
#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"

BuddyBubble::BuddyBubble (AppSettings& s) : settings (s)
{
    setVisible (false);
    typewriter.onChar = [this] (juce::juce_wchar c)
    {
        if (onChar)
            onChar (c, mood);
    };
}

void BuddyBubble::show (const juce::String& line, int newMood)
{
    // There is one queue slot: a further line arriving while typing replaces the one waiting. The
    // current line is sped up to at least 1.8 so the queued one comes sooner.
    if (isVisible() && isTyping())
    {
        queuedLine = line;
        queuedMood = newMood;
        typewriter.speed = juce::jmax (typewriter.speed, 1.8f);
        return;
    }
    // Kept untranslated, so that retranslate() can start from the source text again.
    lastLine = line;
    typewriter.setText (translateTip (line));
    mood = newMood;
    hold = 9.0f;
    age = 0.0f;
    if (pauseFirst && pauseFirst())
        typewriter.pause = 0.3f;

    rememberSaid (line);

    // The text wraps to the component's width, so a width has to exist before the height is
    // measured.
    if (getWidth() <= 0)
        setSize (470, getHeight());
    placeAt (heightForText());
    setVisible (true);
    toFront (false);
}

int BuddyBubble::heightForText() const
{
    // The 34 leaves room around the text, and 86 is the least height: a text 40 high still gets
    // 86, one 100 high gets 134.
    return juce::jmax ((int) std::lround (layoutText (typewriter.text, 1.0f).getHeight()) + 34, 86);
}

void BuddyBubble::retranslate()
{
    if (lastLine.isEmpty())
        return;
    typewriter.setText (translateTip (lastLine));
    // The line is shown whole instead of being typed again; age, hold and visibility stay as they
    // were.
    typewriter.finish();
    placeAt (heightForText());
    repaint();
}

void BuddyBubble::tick (float dt)
{
    if (! isVisible())
        return;
    age += dt;
    typewriter.advance (dt);
    // The countdown runs only once typing is over, so a long line gets its full 9 seconds too.
    if (! isTyping())
    {
        hold -= dt;
        // hold starts at 9, so below 8.2 means 0.8 s after the typing ended. The slot is emptied
        // before show() runs, otherwise the same line would be started again later.
        if (queuedLine.isNotEmpty() && hold < 8.2f)
        {
            const auto line = queuedLine;
            queuedLine.clear();
            show (line, queuedMood);
            return;
        }
    }
    if (hold <= 0.0f)
        setVisible (false);
    repaint();
}

void BuddyBubble::placeAt (int height)
{
    const int w = getWidth();
    // The top limit is applied first and the bottom limit last, so the bottom wins. With anchorY
    // 100, height 120 and topLimit 60, y is 60; a bottomLimit of 150 then pulls it up to 30.
    int y = juce::jmax (anchorY - height / 2, topLimit);
    if (y + height > bottomLimit)
        y = juce::jmax (bottomLimit - height, 0);
    setBounds (anchorX - w / 2, y, w, height);
}

juce::TextLayout layOutSpeech (const juce::String& shown, const juce::String& whole, const juce::Font& font,
                               juce::Colour colour, float width, float lineSpacing)
{
    juce::AttributedString s;
    s.setLineSpacing (lineSpacing);
    s.setJustification (juce::Justification::left);
    s.setWordWrap (juce::AttributedString::byWord);
    // The layout breaks lines only between runs and at spaces, and Japanese has few spaces: every wide character
    // goes in as a run of its own, so a line may break after it. Neighbouring runs of one font and colour are
    // merged, so every other run is a shade off white that no eye can tell apart. Korean puts spaces between its
    // words, so its letters stay together and break at the spaces as Latin text does.
    const bool wide = textNeedsCjkTypeface (whole);
    // Captured by reference, so the alternation carries on from one piece to the next; starting
    // afresh for each piece would give neighbours the same shade and let them merge.
    bool odd = false;
    const auto add = [&s, &font, wide, &odd] (const juce::String& t, juce::Colour c)
    {
        if (! wide)
        {
            s.append (t, font, c);
            return;
        }
        // One step of red is enough to make the colours differ: 255 becomes 254, and 0 becomes 1
        // because it can't go lower.
        const auto shade = juce::Colour ((juce::uint8) (c.getRed() > 0 ? c.getRed() - 1 : 1), c.getGreen(), c.getBlue(), c.getAlpha());
        const auto put = [&] (const juce::String& piece)
        {
            s.append (piece, font, odd ? shade : c);
            odd = ! odd;
        };
        // Closing marks never start a line: they stay with the character before them.
        const auto closing = [] (juce::juce_wchar c)
        {
            return juce::String (juce::CharPointer_UTF8 ("\xe3\x80\x81\xe3\x80\x82\xef\xbc\x8c\xef\xbc\x8e\xef\xbc\x81\xef\xbc\x9f"
                                                         "\xef\xbc\x89\xe3\x80\x8d\xe3\x80\x8f\xe3\x80\x91\xe3\x83\xbc\xe2\x80\xa6"
                                                         ",.!?)"))
                .containsChar (c);
        };
        juce::String run;
        for (int i = 0; i < t.length(); ++i)
        {
            const auto ch = t[i];
            const bool hangul = (ch >= 0x1100 && ch <= 0x11ff) || (ch >= 0x3130 && ch <= 0x318f)
                             || (ch >= 0xa960 && ch <= 0xa97f) || (ch >= 0xac00 && ch <= 0xd7ff);
            if (ch >= 0x2e80 && ! hangul)
            {
                // The narrow text collected so far goes in before the wide character, which keeps
                // the order of the text.
                if (run.isNotEmpty())
                    put (run);
                run.clear();
                auto piece = juce::String::charToString (ch);
                // This loop advances i itself, so the marks it takes are not added a second time.
                while (i + 1 < t.length() && closing (t[i + 1]))
                    piece += juce::String::charToString (t[++i]);
                put (piece);
            }
            else
                run += juce::String::charToString (ch);
        }
        if (run.isNotEmpty())
            put (run);
    };
    add (shown, colour);
    // The rest is cut off by length, so shown has to be a prefix of whole.
    if (shown.length() < whole.length())
        add (whole.substring (shown.length()), colour.withAlpha ((juce::uint8) 0));
    juce::TextLayout layout;
    // The height is practically unlimited, so no line is dropped here; callers clip or size to the
    // result.
    layout.createLayout (s, juce::jmax (1.0f, width), 1.0e7f);
    return layout;
}

juce::TextLayout BuddyBubble::layoutText (const juce::String& text, float alpha) const
{
    const float size = settings.textSize == 0 ? 14.5f : settings.textSize == 1 ? 16.5f : 19.0f;
    const auto& whole = typewriter.text;
    // The font is chosen from the whole line, so it can't switch midway when the first wide
    // character is typed. At a width of 470 the text wraps at 366, just inside the 370 that
    // paint() gives it.
    return layOutSpeech (text, whole, fontForText (bodyFont (size, true), whole),
                         juce::Colours::white.withAlpha (alpha), (float) juce::jmax (1, getWidth() - 80 - 24));
}

void BuddyBubble::paint (juce::Graphics& g)
{
    const float W = (float) juce::jmax (getWidth() - 4, 0), H = (float) juce::jmax (getHeight() - 4, 0);
    // Fades in over the first quarter second and out over the last second of hold: age 0.1 gives
    // 0.4, and hold 0.5 gives 0.5.
    const float a = juce::jlimit (0.0f, 1.0f, juce::jmin (hold, age * 4.0f));
    const juce::Rectangle<float> body (2.0f, 2.0f, W, H);
    // The panel's colours carry the fade themselves, because they are drawn outside the
    // transparency layer used further down.
    g.setColour (settings.highContrast ? juce::Colours::black.withAlpha (0.92f * a) : juce::Colour (0xff10131b).withAlpha (0.6f * a));
    g.fillRoundedRectangle (body, 14.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffffb347).withAlpha (0.1f * a), 0.0f, 2.0f,
                                             juce::Colour (0x00ffb347), 0.0f, 2.0f + H * 0.5f, false));
    g.fillRoundedRectangle (body, 14.0f);
    g.setColour (juce::Colour (settings.highContrast ? 0xffffe600 : 0xffffb347).withAlpha (0.55f * a));
    g.drawRoundedRectangle (body, 14.0f, 1.3f);

    if (a <= 0.0f)
        return;
    // The face, the line and the hint fade with the panel: drawn into a layer only while it is not fully there.
    const bool fading = a < 0.999f;
    if (fading)
        g.beginTransparencyLayer (a);
    const float c = juce::jmin (W, 80.0f);
    drawStarzyMood (g, { 2.0f + (c - 74.0f) * 0.5f, 2.0f + (H - 74.0f) * 0.5f, 74.0f, 74.0f }, mood, age, isTyping(), 0);
    layoutText (typewriter.shownText(), 1.0f)
        .draw (g, { c + 10.0f, 10.0f, juce::jmax (W - c - 16.0f, 0.0f), juce::jmax (juce::jmax (H - 16.0f, 0.0f) - 10.0f, 0.0f) });
    const float hintH = juce::jmin (H, 13.0f);
    g.setColour (juce::Colours::white.withAlpha (0.4f));
    g.setFont (bodyFont (8.5f, false));
    drawFitTextPlain (g, "click to hide", juce::Rectangle<float> (c + 10.0f, H + 2.0f - hintH, juce::jmax (W - c - 16.0f, 0.0f), hintH),
                      juce::Justification::centredRight);
    if (fading)
        g.endTransparencyLayer();
}

void BuddyBubble::mouseDown (const juce::MouseEvent&)
{
    // A click hurries the typing, the next finishes it, one more hides the bubble.
    if (! typewriter.hurry())
        setVisible (false);
}
