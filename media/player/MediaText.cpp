/*
 * Draws and measures texts that are not UI words, and draws the play mark. Drawing and measuring
 * both take their face from fontForText, so a width from textWidthAsIs fits what drawTextAsIs puts
 * on screen before any shrinking. bodyFaceLacksPlayMark gives the value that suits the asPath
 * argument of drawPlayMark.
 */
#include "media/player/MediaText.h"

#include "ui/look/Fonts.h"

void drawTextAsIs (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box,
                   juce::Justification justification, float minimumScale)
{
    const auto area = box.toNearestInt();

    // Tested after rounding: a box 0.4 px high becomes 0 and nothing is drawn, which also keeps
    // the height limit below from setting a font height of 0.
    if (text.isEmpty() || area.getWidth() <= 0 || area.getHeight() <= 0)
        return;

    const auto callerFont = g.getCurrentFont();
    auto font = fontForText (callerFont, text);

    if (font.getHeight() > (float) area.getHeight())
        font.setHeight ((float) area.getHeight());

    g.setFont (font);
    g.drawFittedText (text, area, justification, 1, minimumScale);
    g.setFont (callerFont);
}

float textWidthAsIs (const juce::Font& font, const juce::String& text)
{
    return fontForText (font, text).getStringWidthFloat (text);
}

namespace
{
const juce::String& playMarkText()
{
    static const juce::String mark = juce::String::charToString ((juce::juce_wchar) 0x25b6);
    return mark;
}
}

bool bodyFaceLacksPlayMark()
{
    // The embedded faces are a Latin subset; Fonts knows their coverage (JUCE's own lookup would answer from a
    // system fallback face that the body text is never drawn with).
    static const bool lacks = textNeedsCjkTypeface (playMarkText());
    return lacks;
}

float drawPlayMark (juce::Graphics& g, const juce::Font& font, juce::Rectangle<float> box, bool asPath)
{
    const float h = font.getHeight();
    // At a font height of 20 the mark is 12.6 wide and the path triangle 14 high; the width of a
    // space is added in both forms.
    const float markWidth = 0.7f * h * 0.9f;
    const float width = markWidth + font.getStringWidthFloat (" ");
    const float cy = box.getCentreY();

    if (asPath)
    {
        const float th = 0.7f * h;
        juce::Path triangle;
        triangle.addTriangle (box.getX(), cy - th / 2.0f, box.getX(), cy + th / 2.0f, box.getX() + markWidth, cy);
        g.fillPath (triangle);
    }
    else
    {
        const auto saved = g.getCurrentFont();
        g.setFont (font);
        g.drawText (playMarkText(), juce::Rectangle<float> (box.getX(), box.getY(), markWidth, box.getHeight()),
                    juce::Justification::centred, false);
        g.setFont (saved);
    }

    return width;
}
