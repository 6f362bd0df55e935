/*
 * Draws three pill-shaped controls of the pad: indices 19 and 20 as two-position sliders and 17 as
 * a button with a lamp. paintLabels is the entry point and visits them in turn, skipping those
 * outside the clip. A resting pill goes through its entry in controlLayers with a key from
 * pillKey, while a pressed pill, or one in still mode, is painted straight onto the target. The
 * painters read geometry, press level and hover from the pad, so whatever changes a resting pill's
 * look has to be part of that key.
 */
#include "ui/pad/QSPad.h"

#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/ThemeTables.h"
#include "ui/pad/PadPaintKit.h"

#include <cmath>

// The switch pills of the controller: the two stick-mode sliders under the sticks and the effect pill.

using namespace padpaint;

namespace
{
juce::Rectangle<int> wholeBox (float x, float y, float w, float h)
{
    return { (int) std::lround (x), (int) std::lround (y), (int) std::lround (w), (int) std::lround (h) };
}

void paintPadPill (QSPad& pad, juce::Graphics& g, int i, const juce::String& text, bool lit, juce::uint32 accentArgb)
{
    const auto r = pad.controlRects[(size_t) i];
    const auto p = pad.getPressLevel (i);
    const auto x = r.getX(), w = r.getWidth(), h = r.getHeight();
    // A press lowers the face while the edge under it closes up. At p = 1 the face sits 1.5 units
    // down and the edge 2.5 units down, so 1 unit of edge shows instead of 4.
    const auto y = r.getY() + 1.5f * p;
    const auto corner = h / 2.0f;
    const juce::Colour base (pad.buttonBaseColour());
    const juce::Colour accent (accentArgb);
    const auto& look = pad.getLook();

    g.setColour (juce::Colour (0xb2000000));
    g.fillRoundedRectangle (x + 1.0f, y + 6.0f, w, h, corner);
    g.setColour (base.darker (0.75f));
    g.fillRoundedRectangle (x, y + 4.0f - 3.0f * p, w, h, corner);
    g.setGradientFill (juce::ColourGradient (base.brighter (0.2f), 0.0f, y, base.darker (0.4f), 0.0f, y + h, false));
    g.fillRoundedRectangle (x, y, w, h, corner);
    g.setColour (pad.getHoverControl() == i ? juce::Colour (look.skinColour) : juce::Colours::black);
    g.drawRoundedRectangle (x, y, w, h, corner, 1.0f);

    const auto lx = x + 11.0f, ly = y + corner;

    if (lit)
    {
        g.setColour (accent.withAlpha ((juce::uint8) 0x59));
        g.fillEllipse (lx - 6.0f, ly - 6.0f, 12.0f, 12.0f);
        g.setColour (accent);
    }
    else
    {
        g.setColour (juce::Colour (0xff3a3d46));
    }

    g.fillEllipse (lx - 3.0f, ly - 3.0f, 6.0f, 6.0f);

    g.setFont (bodyFont (11.5f, true));
    const auto bright = isBrightFinish (look.finish);
    g.setColour (juce::Colour (bright ? (lit ? 0xff15171c : 0xff5a5f6a) : (lit ? 0xffe4e8f2 : 0xff8a90a0)));
    // The text box starts 18 units in to clear the lamp, and its width is held at zero for a pill
    // narrower than that.
    drawFitText (g, text, wholeBox (x + 18.0f, y, juce::jmax (w - 18.0f, 0.0f), h), juce::Justification::centred);
}

void paintStickModePill (QSPad& pad, juce::Graphics& g, int i, bool stuck)
{
    const auto r = pad.controlRects[(size_t) i];
    const auto p = pad.getPressLevel (i);
    const auto x = r.getX(), w = r.getWidth(), h = r.getHeight();
    const auto y = r.getY() + 1.5f * p;
    const auto corner = h / 2.0f;
    const auto& look = pad.getLook();
    const juce::Colour finish (shellFinishColour (look.finish));
    const juce::Colour skin (look.skinColour);

    g.setColour (juce::Colour (0xb2000000));
    g.fillRoundedRectangle (x + 1.0f, y + 5.0f, w, h, corner);
    g.setGradientFill (juce::ColourGradient (finish.darker (0.55f), 0.0f, y, finish.darker (0.8f), 0.0f, y + h, false));
    g.fillRoundedRectangle (x, y, w, h, corner);

    // A 2 unit margin surrounds two equal halves. With w = 100 each half is 48 wide, so the thumb
    // spans 2 to 50 when not stuck and 50 to 98 when stuck.
    const auto hw = juce::jmax ((w - 4.0f) / 2.0f, 0.0f), th = juce::jmax (h - 4.0f, 0.0f);
    g.setColour (skin.withAlpha ((juce::uint8) 0xd9));
    g.fillRoundedRectangle (x + 2.0f + (stuck ? hw : 0.0f), y + 2.0f, hw, th, th / 2.0f);

    g.setColour (pad.getHoverControl() == i ? skin : juce::Colours::black);
    g.drawRoundedRectangle (x, y, w, h, corner, 1.0f);

    g.setFont (bodyFont (11.5f, true));
    // The label off the thumb lies on the groove, so its shade is chosen from the groove's own
    // upper colour: dark text on a light groove, pale text otherwise.
    const juce::Colour dim (perceived (finish.darker (0.55f)) > 0.45f ? 0xff2c313c : 0xffa4aab8);
    g.setColour (stuck ? dim : juce::Colours::white);
    drawFitText (g, "SPRING", wholeBox (x + 2.0f, y + 2.0f, hw, th), juce::Justification::centred);
    g.setColour (stuck ? juce::Colours::white : dim);
    drawFitText (g, "STUCK", wholeBox (x + 2.0f + hw, y + 2.0f, hw, th), juce::Justification::centred);
}

void paintEffectPill (QSPad& pad, juce::Graphics& g)
{
    paintPadPill (pad, g, 17, pad.fxOn ? "FX ON" : "FX OFF", pad.fxOn, 0xff3fe0b0);
}
} // namespace

std::uint64_t QSPad::pillKey (int control, bool flag) const
{
    // A value that the pill painters start to read must be mixed in here too, or a stale layer
    // could be reused. Press level is left out because pressed pills bypass the layer.
    auto key = mixKey (layerKeySeed, buttonBaseColour());
    key = mixKey (key, look->skinColour);
    key = mixKey (key, shellFinishColour (look->finish));
    key = mixKey (key, isBrightFinish (look->finish));
    key = mixKey (key, (int) std::lround (LookState::textScale * LookState::textBoost * 1000.0f));
    key = mixKey (key, currentLanguage.load());
    key = mixKey (key, LookState::boldText);
    key = mixKey (key, LookState::highContrast);
    key = mixKey (key, (int) LookState::darkBadge);
    key = mixKey (key, control);
    key = mixKey (key, flag);
    return mixKey (key, hoverControl == control);
}

void QSPad::paintLabels (juce::Graphics& g)
{
    for (int i : { 19, 20, 17 })
    {
        // The 10 unit margin leaves room for the drop shadow, which reaches 6 units below the pill
        // and 1 to its right.
        const auto area = controlRects[(size_t) i].expanded (10.0f);

        if (! g.clipRegionIntersects (area.getSmallestIntegerContainer()))
            continue;

        // The test for 17 comes first because stickStuck is indexed from 19: pill 19 reads entry 0
        // and pill 20 reads entry 1.
        const auto flag = i == 17 ? fxOn : stickStuck[i - 19];
        const auto painter = [this, i, flag] (juce::Graphics& lg)
        {
            if (i == 17)
                paintEffectPill (*this, lg);
            else
                paintStickModePill (*this, lg, i, flag);
        };

        if (pressLevel[(size_t) i] != 0.0f || stillMode)
            painter (g);
        else
            controlLayers[(size_t) i].draw (g, area, pillKey (i, flag), paintScale, painter);
    }
}
