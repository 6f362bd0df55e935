/*
 * Draws the colour row and turns mouse presses into hue and saturation. A press on the disc goes
 * through pickAt, which reports to onPick; the picked colour isn't stored here, so the marker
 * moves once getHue and getSat return the new values. While the component is visible a timer
 * advances animTime and repaints, and paint uses that clock for the mascot and the pulses. Hit
 * testing and painting share discDiameter and defaultButtonArea, so a change there moves both.
 */
#include "mascot/StarzyWheel.h"

#include <cmath>

#include "mascot/StarzyDrawing.h"
#include "ui/i18n/Translate.h"
#include "ui/look/Fonts.h"
#include "ui/look/LookState.h"

namespace
{
constexpr float twoPi = juce::MathConstants<float>::twoPi;

// The translated text on one line in the box, squeezed down to minScale, in a font that has its glyphs.
void drawFitted (juce::Graphics& g, const juce::Font& font, const juce::String& english, juce::Rectangle<float> box,
                 juce::Justification justification, float minScale)
{
    // Translated first, because the font is chosen for the glyphs of the text that is really
    // shown.
    const auto text = ::translate (english);
    g.setFont (fontForText (font, text));
    g.drawFittedText (text, box.toNearestInt(), justification, 1, minScale);
}
}

StarzyWheel::StarzyWheel()
{
    // Entering or leaving the component repaints it, so the hover tint of DEFAULT needn't wait for
    // a timer tick.
    setRepaintsOnMouseActivity (true);
}

StarzyWheel::~StarzyWheel()
{
    stopTimer();
}

float StarzyWheel::discDiameter() const noexcept
{
    // Leaves 2 px above and below, up to 96: a height of 60 gives 56, a height under 4 gives 0.
    return juce::jmax (0.0f, juce::jmin (96.0f, (float) getHeight() - 4.0f));
}

juce::Point<float> StarzyWheel::discCentre() const noexcept
{
    const float d = discDiameter();
    // The 4 px left margin is repeated as a literal in paint; change both or picks drift from the
    // picture.
    return { 4.0f + d / 2.0f, ((float) getHeight() - d) / 2.0f + d / 2.0f };
}

juce::Rectangle<float> StarzyWheel::defaultButtonArea() const noexcept
{
    // Ends 6 px short of the right edge, centred vertically.
    return { (float) getWidth() - 86.0f, (float) getHeight() / 2.0f - 14.0f, 80.0f, 28.0f };
}

void StarzyWheel::visibilityChanged()
{
    if (isVisible())
        startTimer (33);
    else
        stopTimer();
}

void StarzyWheel::timerCallback()
{
    // Adds a nominal thirtieth of a second per tick, not measured time, so late ticks slow the
    // animation instead of making it jump.
    animTime += 1.0f / 30.0f;
    repaint();
}

void StarzyWheel::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.position;
    const auto b = defaultButtonArea();

    // Tested before the disc. Returning here leaves picking false, so a drag that starts on
    // DEFAULT doesn't change the colour.
    if (p.x >= b.getX() && p.x < b.getRight() && p.y >= b.getY() && p.y < b.getBottom())
    {
        if (onPick)
            onPick (defaultHue, defaultSat);
        return;
    }
    pickAt (p);
}

void StarzyWheel::mouseDrag (const juce::MouseEvent& e)
{
    if (picking)
        pickAt (e.position);
}

void StarzyWheel::mouseUp (const juce::MouseEvent&)
{
    picking = false;
}

void StarzyWheel::pickAt (juce::Point<float> point)
{
    const float r = discDiameter() / 2.0f;
    const auto delta = point - discCentre();
    const float rho = std::hypot (delta.x, delta.y);

    // The margin limits only the first press: with a radius of 48 it must land within 54 of the
    // centre. Once picking is set, a drag may go any distance.
    if (! picking && rho > r + 6.0f)
        return;

    picking = true;
    // atan2 gives -0.5 to 0.5 of a turn; adding 1 and taking the remainder makes it 0 to 1.
    // Straight up is -0.25, which becomes 0.75.
    const float hue = std::fmod (std::atan2 (delta.y, delta.x) / twoPi + 1.0f, 1.0f);
    // Points beyond the rim count as full saturation; a disc of no size gives 0 instead of a
    // division by zero.
    const float sat = r > 0.0f ? juce::jlimit (0.0f, 1.0f, rho / r) : 0.0f;
    if (onPick)
        onPick (hue, sat);
}

void StarzyWheel::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const float d = discDiameter(), r = d / 2.0f, t = (h - d) / 2.0f;

    // The disc picture at the display's pixel size, with a one-pixel soft rim.
    const int n = juce::roundToInt (d * juce::jmax (g.getInternalContext().getPhysicalPixelScaleFactor(), 1.0f));
    // An image not yet built has width 0, so this covers the first build as well as a changed size
    // or display scale: a disc of 96 at scale 1.5 needs 144 pixels.
    if (n > 4 && wheelImage.getWidth() != n)
    {
        // Cleared on creation, since the loop skips the corners outside the circle and they must
        // stay transparent.
        wheelImage = juce::Image (juce::Image::ARGB, n, n, true, juce::SoftwareImageType());
        ++discBuilds;
        const float half = (float) n / 2.0f;
        juce::Image::BitmapData pixels (wheelImage, juce::Image::BitmapData::writeOnly);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
            {
                // Measured from the pixel's middle, so the disc is symmetrical about its centre.
                const float dx = (float) i + 0.5f - half, dy = (float) j + 0.5f - half;
                const float rho = std::hypot (dx, dy);
                if (rho > half)
                    continue;
                // The same formula as in pickAt, so the colour seen under the pointer is the hue
                // that gets picked.
                const float hue = std::fmod (std::atan2 (dy, dx) / twoPi + 1.0f, 1.0f);
                // Opaque up to one pixel from the rim, then fading: a quarter pixel inside gives
                // an alpha of 64.
                const auto alpha = (juce::uint8) juce::roundToInt (255.0f * juce::jlimit (0.0f, 1.0f, half - rho));
                pixels.setPixelColour (i, j, juce::Colour::fromHSV (hue, juce::jmin (rho / half, 1.0f), 1.0f, 1.0f).withAlpha (alpha));
            }
    }

    if (d > 0.0f)
    {
        // Shadow, disc, rim.
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 115));
        g.fillEllipse (4.0f, t + 2.0f, d, d);
        if (wheelImage.isValid())
        {
            // Images are drawn with the current opacity, which the shadow's translucent colour has
            // just lowered.
            g.setOpacity (1.0f);
            g.drawImage (wheelImage, { 4.0f, t, d, d });
        }
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 89));
        g.drawEllipse (4.0f, t, d, d, 1.2f);

        // The marker of the current colour.
        if (getHue && getSat)
        {
            // The reverse of pickAt: hue 0.25 and saturation 0.5 put the marker straight below the
            // centre, half a radius away.
            const float a = twoPi * getHue(), q = r * getSat();
            const float mx = 4.0f + r + q * std::cos (a), my = t + r + q * std::sin (a);
            if (std::isfinite (mx) && std::isfinite (my))
            {
                const juce::Rectangle<float> ring (mx - 7.0f, my - 7.0f, 14.0f, 14.0f);
                g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 153));
                g.drawEllipse (ring, 2.5f);
                g.setColour (juce::Colours::white);
                g.drawEllipse (ring, 1.6f);
                g.setColour (juce::Colour::fromHSV (LookState::starzyHue, LookState::starzySat, 1.0f, 1.0f));
                g.fillEllipse (mx - 4.5f, my - 4.5f, 9.0f, 9.0f);
            }
        }
    }

    // The mascot in his colour, when there is room.
    const float pw = juce::jmin (w - (d + 4.0f) - 110.0f, 110.0f);
    // With a disc of 96, a row 400 wide gives him the full 110, one of 250 gives 40, and one of
    // 240 leaves him out.
    if (pw > 30.0f)
        drawStarzyMood (g, { d + 18.0f, 0.0f, pw, h }, 0, animTime, false, 0);

    // The hint pill while the pad picks the row.
    if (aiming || hintShown)
    {
        const float px = w - 204.0f, py = h / 2.0f - 46.0f;
        // Swings between 0.1 and 1.0, so the alphas and the badge's press built on it stay within
        // 0 to 1.
        const float k = 0.55f + 0.45f * std::sin (5.0f * animTime);
        const juce::Rectangle<float> pill (px, py, 198.0f, 26.0f);
        const juce::Colour mint (0xff3fe0b0);

        g.setColour (juce::Colour (0xf00b0e17));
        g.fillRoundedRectangle (pill, 13.0f);
        if (aiming)
        {
            g.setColour (mint.withAlpha (0.6f + 0.4f * k));
            g.drawRoundedRectangle (pill, 13.0f, 1.8f);
        }
        else
        {
            g.setColour (juce::Colours::white.withAlpha (0.4f));
            g.drawRoundedRectangle (pill, 13.0f, 1.0f);
        }
        drawStickBadge (g, { px + 5.0f, py + 1.0f, 24.0f, 24.0f }, aiming ? mint : juce::Colours::white, aiming ? 0.0f : k);
        g.setColour (juce::Colours::white);
        drawFitted (g, bodyFont (10.0f, true), aiming ? "AIM THE RIGHT STICK - R3 / A DONE" : "CLICK R3 TO PICK A COLOR",
                    { px + 34.0f, py, 158.0f, 26.0f }, juce::Justification::centredLeft, 0.75f);

        if (aiming && d > 0.0f)
        {
            g.setColour (mint.withAlpha (0.35f + 0.35f * k));
            g.drawEllipse (1.0f, t - 3.0f, d + 6.0f, d + 6.0f, 2.2f);
        }
    }

    // DEFAULT.
    const auto button = defaultButtonArea();
    g.setColour (juce::Colours::white.withAlpha (isMouseOver() && button.contains (getMouseXYRelative().toFloat()) ? 0.16f : 0.07f));
    g.fillRoundedRectangle (button, 14.0f);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 89));
    g.drawRoundedRectangle (button, 14.0f, 1.0f);
    g.setColour (juce::Colours::white);
    drawFitted (g, bodyFont (11.0f, true), "DEFAULT", button, juce::Justification::centred, 0.8f);
}

void drawStickBadge (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, float press)
{
    // Works in the largest centred square, so the cap stays round in an oblong area.
    const float m = juce::jmin (area.getWidth(), area.getHeight());
    const float left = area.getX() + (area.getWidth() - m) / 2.0f + 1.0f;
    // Press 0 sets the cap 1 px above the square's top and press 1 sets it 0.5 px below; label and
    // chevron are placed from this and move along.
    const float top = area.getY() + (area.getHeight() - m) / 2.0f + 1.5f * press - 2.0f + 1.0f;
    const float f = juce::jmax (m - 2.0f, 0.0f);

    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 128));
    g.fillEllipse (left, top + 1.5f, f, f);
    g.setColour (juce::Colour (0xff1c2130));
    g.fillEllipse (left, top, f, f);
    g.setColour (colour);
    g.drawEllipse (left, top, f, f, 1.4f);
    drawFitted (g, bodyFont (0.36f * m, true), "R3", juce::Rectangle<float> (left, top, f, f), juce::Justification::centred, 0.8f);

    juce::Path chevron;
    chevron.startNewSubPath (left + f / 2.0f - 3.0f, top + f + 1.5f);
    chevron.lineTo (left + f / 2.0f, top + f + 4.0f);
    chevron.lineTo (left + f / 2.0f + 3.0f, top + f + 1.5f);
    g.strokePath (chevron, juce::PathStrokeType (1.3f));
}
