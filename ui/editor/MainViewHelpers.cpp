/*
 * Small components that serve the main view: some pass mouse and visibility events on through
 * callbacks, others paint a fade, a dimming layer or a resize grip. The callbacks are tested
 * before use, so a component with none set stays harmlessly idle. The size grip keeps the zoom and
 * pointer position from the press and works out the whole drag from them.
 */
#include "ui/editor/MainViewHelpers.h"

#include "ui/editor/QSMainView.h"

void MouseCatcher::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (onWheel)
        onWheel (wheel.deltaY);
}

void MouseCatcher::mouseDown (const juce::MouseEvent& e)
{
    if (onClick)
        onClick (e.position + getPosition().toFloat(), e.mods.isRightButtonDown());
}

void QSMainView::PageFx::paint (juce::Graphics& g)
{
    if (! view.pageSnapshot.isValid() || progress >= 1.0f)
        return;
    // A cubic ease-out: at progress 0.5, e is 0.875, so the old page has slid about 31 percent of
    // the width and is down to 12.5 percent opacity.
    const float e = 1.0f - std::pow (1.0f - progress, 3.0f);
    const float c = 1.0f - e;
    g.fillAll (juce::Colour (LookState::themeDark).withAlpha (c * 0.55f));
    if (g.getClipBounds().isEmpty())
        return;
    g.setOpacity (c);
    const int shift = juce::roundToIntAccurate (static_cast<double> (direction) * -e * getWidth() * 0.35);
    g.drawImageAt (view.pageSnapshot, shift, 0);
    g.setOpacity (1.0f);
}

void QSMainView::DimLayer::paint (juce::Graphics& g)
{
    const auto alpha = static_cast<juce::uint8> (juce::roundToInt (juce::jlimit (0.0f, 1.0f, amount) * 255.0f));
    g.fillAll (juce::Colour (LookState::themeDark).withAlpha (alpha));
}

QSMainView::HintChip::HintChip()
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void QSMainView::HintChip::mouseEnter (const juce::MouseEvent&)
{
    if (onHover)
        onHover (true);
}

void QSMainView::HintChip::mouseExit (const juce::MouseEvent&)
{
    if (onHover)
        onHover (false);
}

void QSMainView::HintChip::mouseUp (const juce::MouseEvent& e)
{
    // A release outside the chip cancels the click.
    if (onClick && getLocalBounds().contains (e.getPosition()))
        onClick();
}

QSMainView::SizeGrip::SizeGrip()
{
    setMouseCursor (juce::MouseCursor::BottomRightCornerResizeCursor);
    setRepaintsOnMouseActivity (true);
}

void QSMainView::SizeGrip::mouseEnter (const juce::MouseEvent&)
{
    repaint();
}

void QSMainView::SizeGrip::mouseExit (const juce::MouseEvent&)
{
    repaint();
}

float QSMainView::SizeGrip::zoomForDrag (float start, float dx, float dy)
{
    // Averages the two relative movements: from 1.0, dragging 132 right and 99 down gives 1.1.
    return juce::jlimit (0.3f, 1.5f, (dy / 990.0f + dx / 1320.0f) * 0.5f + start);
}

void QSMainView::SizeGrip::mouseDown (const juce::MouseEvent& e)
{
    startZoom = getZoom ? getZoom() : 1.0f;
    // Screen coordinates, because zooming can move the grip under the pointer and make local ones
    // shift.
    pressPosition = e.getScreenPosition().toFloat();
}

void QSMainView::SizeGrip::mouseDrag (const juce::MouseEvent& e)
{
    const auto p = e.getScreenPosition().toFloat();
    // Measured from the press, not the last event, so rounding and clamping do not add up over a
    // drag.
    const float zoom = zoomForDrag (startZoom, p.x - pressPosition.x, p.y - pressPosition.y);
    if (onZoom)
        onZoom (zoom);
}

void QSMainView::SizeGrip::paint (juce::Graphics& g)
{
    const bool active = isMouseOverOrDragging();
    g.setColour (juce::Colour (LookState::themeLight).withAlpha (active ? 0.8f : 0.35f));
    const float a = (float) juce::jmax (getWidth() - 6, 0), b = (float) juce::jmax (getHeight() - 6, 0);
    for (int i = 1; i <= 3; ++i)
    {
        // Three diagonals spaced by size: a 20 pixel wide grip has a = 14 and offsets of 4, 8 and
        // 12.
        const float k = (float) i * a / 3.5f;
        g.drawLine (a + 3.0f - k, b + 3.0f, a + 3.0f, b + 3.0f - k, 2.0f);
    }
}

void QSMainView::PressFX::mouseMove (const juce::MouseEvent&)
{
    view.checkPadCursor();
}

void QSMainView::ShowWatcher::componentVisibilityChanged (juce::Component& c)
{
    if (c.isVisible() && onShown)
        onShown (c);
}
