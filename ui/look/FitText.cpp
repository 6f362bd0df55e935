#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/LookState.h"
#include "ui/i18n/Translate.h"

#include <cmath>

namespace
{
constexpr float minSqueeze = 0.7f;

bool isDisplayFont (const juce::Font& font)
{
    return font.getTypefacePtr() == displayTypeface();
}

// Fits the font to the box; returns the font to draw with (the CJK face when the text needs it).
juce::Font fitFont (const juce::Font& callerFont, const juce::String& text, float available, int boxHeight, float floor)
{
    auto font = fontForText (callerFont, text);

    if (font.getHeight() > (float) boxHeight)
        font.setHeight ((float) boxHeight);

    const auto tw = font.getStringWidthFloat (text);

    if (minSqueeze * tw > available && tw > 0.0f)
        font.setHeight (juce::jmax (floor, font.getHeight() * available / (minSqueeze * tw)));

    return font;
}

void drawDisplayText (juce::Graphics& g, const juce::Font& font, const juce::String& text,
                      juce::Rectangle<int> box, float available, juce::Justification justification)
{
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (font, text, (float) box.getX() + 1.5f, (float) box.getY(), available, (float) box.getHeight(),
                          justification, 1, minSqueeze);
    juce::Path path;
    glyphs.createPath (path);

    if (path.isEmpty())
        return;

    // Lean the top to the right around the text's vertical centre.
    const auto cy = path.getBounds().getCentreY();
    path.applyTransform (juce::AffineTransform (1.0f, -0.14f, 0.14f * cy, 0.0f, 1.0f, 0.0f));

    const auto onBrightShell = LookState::darkBadge == 0 && LookState::brightShell;
    const auto halo = onBrightShell ? juce::Colour (0xffffffffu).withAlpha ((juce::uint8) (LookState::highContrast ? 255 : 204))
                                    : juce::Colour (0xff000000u).withAlpha ((juce::uint8) (LookState::highContrast ? 255 : 191));
    const auto height = font.getHeight();

    {
        juce::Graphics::ScopedSaveState state (g);
        g.setColour (halo);
        g.strokePath (path, juce::PathStrokeType (juce::jmax (1.6f, height * (LookState::highContrast ? 0.22f : 0.16f)),
                                                  juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    g.fillPath (path);

    if (LookState::boldText || LookState::highContrast)
        g.strokePath (path, juce::PathStrokeType (juce::jmax (0.5f, height * 0.045f),
                                                  juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void drawFitted (juce::Graphics& g, const juce::String& english, juce::Rectangle<int> box,
                 juce::Justification justification, bool plain)
{
    if (box.getWidth() <= 0 || box.getHeight() <= 0 || english.isEmpty())
        return;

    const auto text = ::translate (english);

    if (text.isEmpty())
        return;

    const auto callerFont = g.getCurrentFont();
    const auto display = ! plain && isDisplayFont (callerFont);
    const auto available = (float) box.getWidth() - (display ? 3.0f : 0.0f);
    const auto font = fitFont (callerFont, text, available, box.getHeight(), plain ? 4.0f : 5.0f);

    if (display)
    {
        drawDisplayText (g, font, text, box, available, justification);
        return;
    }

    g.setFont (font);
    g.drawFittedText (text, box, justification, 1, minSqueeze);
    g.setFont (callerFont);
}
}

juce::Rectangle<int> roundBoxToEven (juce::Rectangle<float> box)
{
    auto even = [] (float v) { return (int) std::nearbyint (v); };
    return { even (box.getX()), even (box.getY()), even (box.getWidth()), even (box.getHeight()) };
}

void drawFitText (juce::Graphics& g, const juce::String& english, juce::Rectangle<int> box, juce::Justification justification)
{
    drawFitted (g, english, box, justification, false);
}

void drawFitText (juce::Graphics& g, const juce::String& english, juce::Rectangle<float> box, juce::Justification justification)
{
    drawFitted (g, english, roundBoxToEven (box), justification, false);
}

void drawFitTextPlain (juce::Graphics& g, const juce::String& english, juce::Rectangle<int> box, juce::Justification justification)
{
    drawFitted (g, english, box, justification, true);
}

void drawFitTextPlain (juce::Graphics& g, const juce::String& english, juce::Rectangle<float> box, juce::Justification justification)
{
    drawFitted (g, english, roundBoxToEven (box), justification, true);
}
