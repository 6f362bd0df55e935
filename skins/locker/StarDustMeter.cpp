/*
 * Draws a progress pill whose fill, star and shine are worked out afresh in each paint from the
 * callbacks and phase. A timer that runs only while the component is visible advances phase and
 * asks for the repaints. paint stores the fill rectangle in bar before it draws the texts, because
 * paintSplitText switches colour at that edge.
 */
#include "skins/locker/StarDustMeter.h"

#include "ui/look/DrawingHelpers.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"

#include <cmath>

StarDustMeter::StarDustMeter()
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setRepaintsOnMouseActivity (true);
}

StarDustMeter::~StarDustMeter() = default;

void StarDustMeter::mouseUp (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    // JUCE sends the release to the component where the press began, so the position can lie
    // outside. Dragging off the pill before letting go therefore cancels the click.
    if (onClick && p.x >= 0 && p.y >= 0 && p.x < getWidth() && p.y < getHeight())
        onClick();
}

void StarDustMeter::visibilityChanged()
{
    // At 100 ms per tick and 0.1 per tick, phase runs at about one unit per second.
    if (isVisible())
        startTimer (100);
    else
        stopTimer();
}

void StarDustMeter::timerCallback()
{
    phase += 0.1f;
    // The component can be visible inside a hidden parent. The phase then moves on, but no repaint
    // is requested.
    if (isShowing())
        repaint();
}

float StarDustMeter::shownPercent() const
{
    if (! percent)
        return 0.0f;
    const auto value = percent();
    // NaN needs its own test: it is not below 0, and std::min would hand it on to the int
    // conversion in dustText.
    if (std::isnan (value) || value < 0.0f)
        return 0.0f;
    return std::min (value, 100.0f);
}

juce::String StarDustMeter::dustText() const
{
    // Rounded down, so 99.9 still reads 99% and 100% appears only when the bar is full.
    return "STAR DUST  " + juce::String ((int) std::floor (shownPercent())) + "%";
}

juce::String StarDustMeter::freeRollText (int rolls)
{
    if (rolls >= 5)
        return "5 / 5 FREE ROLLS - USE ONE (ROLL BELOW)";
    if (rolls >= 1)
        return juce::String (rolls) + (rolls > 1 ? " FREE ROLLS" : " FREE ROLL") + " READY  -  100% = ONE MORE";
    return "100% = A FREE SPIN";
}

void StarDustMeter::paint (juce::Graphics& g)
{
    const float p = shownPercent();
    const int n = freeRolls ? freeRolls() : 0;
    const bool hover = isMouseOver (false);

    const float w = std::max ((float) getWidth() - 2.0f, 0.0f), h = std::max ((float) getHeight() - 2.0f, 0.0f);
    const juce::Rectangle<float> pill (1.0f, 1.0f, w, h);
    const float corner = h / 2.0f;
    g.setColour (juce::Colour (0xff0b0e17));
    g.fillRoundedRectangle (pill, corner);
    g.setColour (juce::Colour (0x14ffe89a));
    g.fillRoundedRectangle (pill, corner);

    // Never shorter than its height: a dot at 0 %.
    const float b = std::max (h - 6.0f, 0.0f);
    // With w 300 and h 30 the track is 294 wide and b is 24. At 50 % the fill is 147, while at 5 %
    // the computed 14.7 is raised to 24.
    const float f = std::max (std::max (w - 6.0f, 0.0f) * p / 100.0f, b);
    bar = { 4.0f, 4.0f, f, b };
    g.setGradientFill (juce::ColourGradient::horizontal (juce::Colour (0xffffe89a), 1.0f, juce::Colour (0xffb07aff), w + 1.0f));
    g.fillRoundedRectangle (bar, b / 2.0f);

    // One pass over the fill takes a little over three seconds. The highlight is 44 pixels wide
    // and transparent at both ends, and filling the bar shape keeps it inside.
    const float shine = 4.0f + f * std::fmod (0.3f * phase, 1.0f);
    juce::ColourGradient sweep (juce::Colours::white.withAlpha (0.0f), shine - 22.0f, 0.0f,
                                juce::Colours::white.withAlpha (0.0f), shine + 22.0f, 0.0f, false);
    sweep.addColour (0.5, juce::Colours::white.withAlpha ((juce::uint8) 0x66));
    g.setGradientFill (sweep);
    g.fillRoundedRectangle (bar, b / 2.0f);

    g.setColour (juce::Colour (0xffffe89a).withAlpha (hover ? 0.95f : 0.7f));
    g.drawRoundedRectangle (pill, corner, hover ? 2.2f : 1.6f);

    const auto star = starPath (0.62f * h + 1.0f, 0.5f * h + 1.0f, 0.34f * h, 0.15f * h, 0.5f * phase);
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x80));
    g.fillPath (star, juce::AffineTransform::translation (1.0f, 1.0f));
    g.setColour (juce::Colour (0xfffff4c4));
    g.fillPath (star);

    const float left = 1.25f * h + 1.0f;
    const float room = std::max (std::max (w + 1.0f - left, 0.0f) - 14.0f, 0.0f);
    g.setFont (bodyFont (std::min (0.42f * h, 15.0f), true));
    paintSplitText (g, dustText(), { left, 1.0f, 170.0f, h },
                    juce::Justification::centredLeft, juce::Colours::white);
    g.setFont (bodyFont (std::min (0.32f * h, 11.5f), true));
    paintSplitText (g, freeRollText (n), { left + 176.0f, 1.0f, std::max (room - 176.0f, 0.0f), h },
                    juce::Justification::centredRight, juce::Colours::white);
}

// Draws the text twice in the same rounded area under complementary clips, so the letters line up
// where the colour changes at the end of the bar.
void StarDustMeter::paintSplitText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box,
                                    juce::Justification justification, juce::Colour colour)
{
    const auto area = roundBoxToEven (box);
    const auto barArea = roundBoxToEven (bar);
    {
        // This state has to be restored before the second pass. Otherwise the bar would still be
        // excluded and the dark text would have no area left.
        juce::Graphics::ScopedSaveState save (g);
        g.excludeClipRegion (barArea);
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0xa6));
        drawFitText (g, text, area.translated (1, 1), justification);
        g.setColour (colour);
        drawFitText (g, text, area, justification);
    }
    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (barArea);
    g.setColour (juce::Colour (0xff1c1030));
    drawFitText (g, text, area, justification);
}
