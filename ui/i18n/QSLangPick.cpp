#include "ui/i18n/QSLangPick.h"

#include "ui/i18n/TranslationTable.h"
#include "ui/look/Fonts.h"

#include <cmath>

namespace
{
/** An alpha factor as the colour's alpha byte. */
juce::Colour withAlphaFactor (juce::Colour colour, float a)
{
    const int byte = a <= 0.0f ? 0 : a >= 1.0f ? 255 : juce::roundToInt (a * 255.0f);
    return colour.withAlpha ((juce::uint8) byte);
}

juce::Colour towardWhite (juce::Colour c)
{
    auto lift = [] (juce::uint8 v) { return (juce::uint8) juce::roundToInt (255.0f - (255.0f - (float) v) * 0.71428573f); };
    return juce::Colour (lift (c.getRed()), lift (c.getGreen()), lift (c.getBlue()), c.getAlpha());
}

/** Centred on one line: shrunk to the box's width when wider (not below 6 px), then drawn with the framework's
    fitted text. Japanese and Korean go through the look kit's typeface switch. */
void drawCentred (juce::Graphics& g, const juce::String& text, juce::Font font, juce::Rectangle<float> box, juce::Colour colour)
{
    font = fontForText (font, text);
    const float width = font.getStringWidthFloat (text);

    if (width > box.getWidth() && width > 0.0f)
        font.setHeight (juce::jlimit (0.1f, 10000.0f, juce::jmax (6.0f, font.getHeight() * box.getWidth() / width)));

    g.setColour (colour);
    g.setFont (font);
    g.drawFittedText (text, box.toNearestInt(), juce::Justification::centred, 1, 0.9f);
}

const char* const subtitle = "ELIGE TU IDIOMA  \xc2\xb7  ESCOLHA SEU IDIOMA  \xc2\xb7  CHOISIS TA LANGUE  \xc2\xb7  W\xc3\x84HLE DEINE SPRACHE  \xc2\xb7  "
                             "SCEGLI LA LINGUA  \xc2\xb7  \xe8\xa8\x80\xe8\xaa\x9e\xe3\x82\x92\xe9\x81\xb8\xe3\x82\x93\xe3\x81\xa7\xe3\x81\xad  \xc2\xb7  "
                             "\xec\x96\xb8\xec\x96\xb4\xeb\xa5\xbc \xec\x84\xa0\xed\x83\x9d\xed\x95\x98\xec\x84\xb8\xec\x9a\x94";

const char* const keyFooter = "\xe2\x86\x90 \xe2\x86\x91 \xe2\x86\x92 \xe2\x86\x93   +   ENTER     /     CLICK";
}

QSLangPick::QSLangPick()
{
    setWantsKeyboardFocus (true);
    setVisible (false);
}

QSLangPick::~QSLangPick()
{
    stopTimer();
}

QSLangPick::Layout QSLangPick::layout() const
{
    const float w = (float) getWidth(), h = (float) getHeight();
    Layout l;
    const float pw = juce::jmin (860.0f, w - 40.0f);
    const float ph = juce::jmin (430.0f, h - 40.0f);
    l.panel = { w / 2.0f - pw / 2.0f, h / 2.0f - ph / 2.0f, pw, ph };
    l.x0 = l.panel.getX() + 28.0f;
    l.y0 = l.panel.getY() + 28.0f;
    l.contentWidth = juce::jmax (pw - 56.0f, 0.0f);
    l.cellWidth = (l.contentWidth - 42.0f) / 4.0f;
    l.columnPitch = l.cellWidth + 14.0f;
    l.gridTop = l.y0 + 110.0f;
    l.cellHeight = (juce::jmax (juce::jmax (juce::jmax (ph - 56.0f, 0.0f) - 110.0f, 0.0f) - 46.0f, 0.0f) - 14.0f) / 2.0f;
    l.rowPitch = l.cellHeight + 14.0f;
    return l;
}

juce::Rectangle<float> QSLangPick::cellBounds (int index) const
{
    const auto l = layout();
    return { l.x0 + (float) (index % 4) * l.columnPitch, l.gridTop + (float) (index / 4) * l.rowPitch, l.cellWidth, l.cellHeight };
}

int QSLangPick::cellAt (juce::Point<float> p) const
{
    for (int i = 0; i < translationLanguageCount; ++i)
    {
        const auto c = cellBounds (i);

        if (c.getX() <= p.x && p.x < c.getRight() && c.getY() <= p.y && p.y < c.getBottom())
            return i;
    }

    return -1;
}

void QSLangPick::navigate (int direction)
{
    if (chosen >= 0)
        return;

    const int row = cursor / 4;
    const int column = cursor % 4;

    switch (direction)
    {
        case 0:
        case 1:  cursor = (1 - row) * 4 + column; break;
        case 2:  cursor = row * 4 + (column + 3) % 4; break;
        case 3:  cursor = row * 4 + (column + 1) % 4; break;
        case 4:  choose (cursor); return;
        default: break;   // moves nothing
    }

    if (onSound)
        onSound (86);

    repaint();
}

void QSLangPick::choose (int index)
{
    chosen = index;
    cursor = index;
    chosenTime = 0.0f;

    if (onSound)
        onSound (79);

    if (onSound)
        onSound (86);

    repaint();
}

bool QSLangPick::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();

    if (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown())
        return true;

    const int code = key.getKeyCode();

    if (code == juce::KeyPress::upKey)
        navigate (0);
    else if (code == juce::KeyPress::downKey)
        navigate (1);
    else if ((code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey) && chosen < 0)
        navigate (code == juce::KeyPress::leftKey ? 2 : 3);
    else if ((code == juce::KeyPress::returnKey || code == juce::KeyPress::spaceKey) && chosen < 0)
        choose (cursor);

    return true;   // nothing reaches the main view while the picker has focus
}

void QSLangPick::mouseMove (const juce::MouseEvent& e)
{
    const int cell = cellAt (e.position);

    if (cell == hover)
        return;

    hover = cell;

    if (cell >= 0)
        cursor = cell;

    repaint();
}

void QSLangPick::mouseExit (const juce::MouseEvent&)
{
    hover = -1;
    repaint();
}

void QSLangPick::mouseDown (const juce::MouseEvent& e)
{
    if (chosen >= 0)
        return;

    const int cell = cellAt (e.position);

    if (cell >= 0)
        choose (cell);
}

void QSLangPick::timerCallback()
{
    fade = juce::jmin (fade + 1.0f / 9.0f, 1.0f);
    pulseTime += 1.0f / 30.0f;

    if (chosen >= 0)
    {
        chosenTime += 1.0f / 30.0f;

        if (chosenTime >= 0.35f)
        {
            stopTimer();
            setVisible (false);

            if (onChosen)
                onChosen (chosen);

            return;
        }
    }

    repaint();
}

void QSLangPick::paint (juce::Graphics& g)
{
    const float f = juce::jlimit (0.0f, 1.0f, fade);
    const float c = f * f * (3.0f - 2.0f * f);
    const float slide = (1.0f - c) * 24.0f;
    const auto l = layout();
    const auto accentColour = juce::Colour (accent);
    const auto white = juce::Colours::white;

    g.setColour (withAlphaFactor (juce::Colours::black, 0.86f * c));
    g.fillAll();

    const auto panel = l.panel.translated (0.0f, slide);
    g.setColour (withAlphaFactor (juce::Colour (0xff0b0e18), c));
    g.fillRoundedRectangle (panel, 22.0f);
    g.setColour (withAlphaFactor (accentColour, 0.85f * c));
    g.drawRoundedRectangle (panel.reduced (1.0f), 22.0f, 2.0f);

    const float x0 = l.x0, y0 = l.y0 + slide;
    drawCentred (g, "CHOOSE YOUR LANGUAGE", bodyFont (26.0f, true), { x0, y0 + 6.0f, l.contentWidth, 44.0f }, withAlphaFactor (white, c));
    drawCentred (g, juce::String::fromUTF8 (subtitle), bodyFont (12.5f, false), { x0, y0 + 54.0f, l.contentWidth, 24.0f }, withAlphaFactor (white, 0.55f * c));

    for (int i = 0; i < translationLanguageCount; ++i)
    {
        const auto cell = cellBounds (i).translated (0.0f, slide);
        const bool isCursor = i == cursor;
        const float w = i == chosen ? 1.0f : isCursor ? 0.6f + 0.25f * std::sin (6.0f * pulseTime) : 0.0f;

        g.setColour (withAlphaFactor (isCursor ? accentColour.withMultipliedBrightness (0.55f) : juce::Colour (0xff161b2a), c));
        g.fillRoundedRectangle (cell, 14.0f);

        if (w > 0.0f)
        {
            g.setColour (withAlphaFactor (accentColour, 0.35f * w * c));
            g.drawRoundedRectangle (cell.expanded (3.0f), 16.0f, 5.0f);
            g.setColour (withAlphaFactor (towardWhite (accentColour), w * c));
            g.drawRoundedRectangle (cell, 14.0f, 2.2f);
        }
        else
        {
            g.setColour (withAlphaFactor (white, 0.12f * c));
            g.drawRoundedRectangle (cell, 14.0f, 1.2f);
        }

        drawCentred (g, languageName (i), bodyFont (22.0f, true), cell.reduced (10.0f, 0.0f),
                     withAlphaFactor (white, isCursor ? c : 0.8f * c));
    }

    drawCentred (g, padHints ? juce::String ("D-PAD   +   A") : juce::String::fromUTF8 (keyFooter), bodyFont (12.0f, true),
                 { x0, y0 + l.panel.getHeight() - 68.0f, l.contentWidth, 24.0f }, withAlphaFactor (white, 0.45f * c));
}
