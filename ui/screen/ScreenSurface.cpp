/*
 * Turns mouse input into callbacks and paints three components: the drawing surface, the strip of
 * page tabs and a scrolling page box. ScreenView sorts a press into a click or a steering drag
 * through its dragged flag. PageTabs takes its tab boxes from one method for both clicks and
 * drawing, and paints through a keyed picture. In PageBox the wheel and drags set scrollTarget,
 * whereas the thumb is placed from scrollOffset.
 */
#include "ui/screen/PageBox.h"
#include "ui/screen/PageTabs.h"
#include "ui/screen/ScreenView.h"

#include "input/screens/ButtonNames.h"
#include "ui/i18n/Translate.h"
#include "ui/look/DrawingHelpers.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"

#include <cmath>

namespace
{
juce::Colour skinOf (const LookRecord* record)
{
    return juce::Colour (record != nullptr ? record->skinColour : 0xff3d7bffu);
}

// Each RGB channel 255 - (255 - c) / 1.4.
juce::Colour brighterBy40 (juce::Colour c)
{
    auto up = [] (juce::uint8 v) { return (juce::uint8) (255.0f - (255.0f - (float) v) / 1.4f); };
    return juce::Colour (up (c.getRed()), up (c.getGreen()), up (c.getBlue()), c.getAlpha());
}

// Rounded before the comparison with 5 px: (3, 3) is 4.24 and stays a click, (3, 4) is 5 and
// steers.
int roundedDistance (const juce::MouseEvent& e)
{
    const auto offset = e.getOffsetFromDragStart();
    return juce::roundToInt (std::hypot ((double) offset.x, (double) offset.y));
}
} // namespace

//==============================================================================
ScreenView::~ScreenView() = default;

void ScreenView::mouseDown (const juce::MouseEvent&)
{
    dragged = false;
}

void ScreenView::mouseDrag (const juce::MouseEvent& e)
{
    // Coming back within 5 px of the press sends nothing and leaves dragged set, so the last
    // steering value holds and the release still counts as a drag.
    if (roundedDistance (e) < 5)
        return;
    dragged = true;
    const auto offset = e.getOffsetFromDragStart();
    // The y offset is negated because screen y grows downwards; 60 px right and 45 px up give
    // (0.5, 0.5).
    if (onSteer)
        onSteer (juce::jlimit (-1.0f, 1.0f, (float) offset.x / 120.0f), juce::jlimit (-1.0f, 1.0f, (float) -offset.y / 90.0f));
}

void ScreenView::mouseUp (const juce::MouseEvent& e)
{
    if (dragged)
    {
        // Without this the receiver would be left with the last steering value after the release.
        if (onSteer)
            onSteer (0.0f, 0.0f);
        return;
    }
    // The second press of a double click is not a second click.
    if (e.getNumberOfClicks() < 2 && onClick)
        onClick (e);
}

// Comes after the onClick of the first press, so a double click delivers both callbacks.
void ScreenView::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (onDoubleClick)
        onDoubleClick (e);
}

void ScreenView::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (onWheel)
        onWheel (wheel.deltaY);
}

bool ScreenView::hitTest (int x, int y)
{
    // The last argument is the tolerance for flattening curves, not a margin around the path.
    return hitPath.isEmpty() || hitPath.contains ((float) x, (float) y, 1.0f);
}

void ScreenView::paint (juce::Graphics& g)
{
    if (! onPaint)
        return;
    // Times onPaint alone. With no painter set, both lastPaintMs and paints keep their old values.
    const double start = juce::Time::getMillisecondCounterHiRes();
    onPaint (g, getLocalBounds().toFloat());
    lastPaintMs = juce::Time::getMillisecondCounterHiRes() - start;
    ++paints;
}

//==============================================================================
PageTabs::PageTabs (const LookRecord* record) : lookRecord (record)
{
    // The hover highlight is worked out in paint, so mouse activity must trigger a repaint.
    setRepaintsOnMouseActivity (true);
}

PageTabs::~PageTabs() = default;

// Shoulder hints push the tabs right by 28 px to make room for the L1 pill at 6 to 30.
// paintStrip's fixed x positions for the R1 pill and the badge depend on this layout.
juce::Rectangle<float> PageTabs::tabBox (int tab, float height) const noexcept
{
    return { (float) tab * tabPitch + (shoulderHints ? 34.0f : 6.0f), 3.0f, tabWidth, height - 6.0f };
}

int PageTabs::tabAt (juce::Point<float> p) const noexcept
{
    for (int i = 0; i < numTabs; ++i)
        if (tabBox (i, (float) getHeight()).contains (p))
            return i;
    return -1;
}

void PageTabs::mouseDown (const juce::MouseEvent& e)
{
    const int tab = tabAt (e.position);
    // A tab index is not a page number: pageNumbers translates it, and currentPage holds the page
    // number.
    if (tab >= 0 && onPageChosen)
        onPageChosen (pageNumbers[tab]);
}

void PageTabs::paint (juce::Graphics& g)
{
    const int hovered = isMouseOver (true) ? tabAt (getMouseXYRelative().toFloat()) : -1;

    // The key takes in the values that paintStrip's result depends on, and picture.draw gets it
    // together with the pixel scale. A new input to paintStrip has to be mixed in here as well, or
    // a change in it would not alter the key.
    auto key = mixKey (textLookKey(), skinOf (lookRecord).getARGB());
    key = mixKey (mixKey (mixKey (key, getWidth()), getHeight()), currentPage);
    key = mixKey (mixKey (key, hovered), shoulderHints);
    key = mixKey (mixKey (key, padLabelFamily.load()), padTouchpadLabelKind.load());
    key = mixKey (mixKey (key, (long long) badgeText.hashCode64()), juce::roundToInt (rightMargin * 16.0f));
    picture.draw (g, getLocalBounds().toFloat(), key, g.getInternalContext().getPhysicalPixelScaleFactor(),
                  [this, hovered] (juce::Graphics& pg) { paintStrip (pg, hovered); });
}

void PageTabs::paintStrip (juce::Graphics& g, int hovered)
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    const auto skin = skinOf (lookRecord);

    // Page 0 gets a see-through gradient, so what lies behind shows; the others get a solid ground
    // and a line at the bottom edge.
    if (currentPage == 0)
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xbf000000u), 0.0f, 0.0f,
                                                 juce::Colour (0x00000000u), 0.0f, H, false));
        g.fillRect (getLocalBounds());
    }
    else
    {
        g.fillAll (juce::Colour (0xff070911u));
        g.setColour (skin.withAlpha (0.25f));
        const float line = juce::jmin (H, 1.0f);
        g.fillRect (juce::Rectangle<float> (0.0f, H - line, W, line));
    }

    static const char* const labels[numTabs] { "SCREEN", "SYSTEM", "MEDIA" };
    for (int i = 0; i < numTabs; ++i)
    {
        const auto box = tabBox (i, H);
        const float corner = (H - 6.0f) * 0.5f;
        const bool active = pageNumbers[i] == currentPage;
        if (active)
        {
            g.setColour (skin.withAlpha ((juce::uint8) 0x47));
            g.fillRoundedRectangle (box, corner);
            g.setColour (skin.withAlpha ((juce::uint8) 0xe6));
            g.drawRoundedRectangle (box, corner, 1.0f);
        }
        else if (i == hovered)
        {
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x14));
            g.fillRoundedRectangle (box, corner);
        }
        g.setFont (displayFont (8.5f));
        g.setColour (active ? juce::Colours::white : juce::Colour (0xff9aa1b4u));
        // Large text shrinks to stay clear of the pill's round ends.
        drawFitText (g, labels[i], box.reduced (corner * 0.6f, 1.0f).toNearestInt(), juce::Justification::centred);
    }

    if (shoulderHints)
    {
        for (const auto& [x, token] : { std::pair<float, const char*> { 6.0f, "L1" }, { 274.0f, "R1" } })
        {
            const juce::Rectangle<float> box (x, 5.0f, 24.0f, H - 10.0f);
            g.setColour (skin.withAlpha ((juce::uint8) 0x38));
            g.fillRoundedRectangle (box, 5.0f);
            g.setColour (brighterBy40 (skin));
            g.drawRoundedRectangle (box.reduced (0.5f), 5.0f, 1.0f);
            g.setColour (juce::Colours::white);
            g.setFont (bodyFont (9.5f, true));
            drawFitText (g, buttonLabelForFamily (token, padLabelFamily.load(), padTouchpadLabelKind.load()),
                         box.toNearestInt(), juce::Justification::centred);
        }
    }

    if (badgeText.isNotEmpty())
    {
        const auto font = bodyFont (10.5f, true);
        const auto shown = ::translate (badgeText);
        const float bw = fontForText (font, shown).getStringWidthFloat (shown) + 16.0f;
        const float left = shoulderHints ? 310.0f : 254.0f, right = W - rightMargin;
        // A badge that does not fit is left out. At 400 px with a right margin of 8 and shoulder
        // hints there are 82 px, enough for 66 px of text.
        if (right - left >= bw)
        {
            const juce::Rectangle<float> pill (right - bw, 4.0f, bw, H - 8.0f);
            const float corner = (H - 8.0f) * 0.5f;
            g.setColour (skin.withAlpha ((juce::uint8) 0x38));
            g.fillRoundedRectangle (pill, corner);
            g.setColour (brighterBy40 (skin));
            g.drawRoundedRectangle (pill, corner, 1.0f);
            g.setColour (juce::Colours::white);
            g.setFont (font);
            drawFitText (g, badgeText, pill.toNearestInt(), juce::Justification::centred);
        }
    }
}

//==============================================================================
float PageBox::lastDetentOffset = 0.0f;

PageBox::~PageBox() = default;

void PageBox::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    const auto h = (float) getHeight();
    if (contentHeight <= h)
        return;
    scrollTarget = juce::jlimit (0.0f, contentHeight - h, scrollTarget - wheel.deltaY * 140.0f);
}

juce::Rectangle<float> PageBox::scrollTrack() const
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    // An overflow of 1 px or less shows no bar; the empty track also tells scrollThumb and
    // mouseDown that there is none.
    if (contentHeight <= H + 1.0f)
        return {};
    return { W - 9.0f, 6.0f, 5.0f, H - 12.0f };
}

juce::Rectangle<float> PageBox::scrollThumb() const
{
    const auto track = scrollTrack();
    if (track.isEmpty())
        return {};
    const auto H = (float) getHeight(), t = track.getHeight();
    // Proportional to the visible share, but at least 28 px. With 300 px showing 900, the track is
    // 288 and the thumb 96; at offset 300 of 600 it has moved 96 of its free 192 px. The track
    // check above keeps the divisor over 1.
    const float th = juce::jmax (t * H / contentHeight, 28.0f);
    return { track.getX(), (t - th) * (scrollOffset / (contentHeight - H)) + 6.0f, 5.0f, th };
}

void PageBox::mouseDown (const juce::MouseEvent& e)
{
    // mouseDrag adds the whole distance since the press to this value, so clamping at an end loses
    // nothing when the pointer comes back.
    dragStartTarget = scrollTarget;
    // The thin bar is hard to hit: its whole margin right of the rows counts.
    const auto track = scrollTrack();
    draggingBar = ! track.isEmpty() && e.position.x >= track.getX() - 8.0f;
}

void PageBox::mouseDrag (const juce::MouseEvent& e)
{
    const auto h = (float) getHeight();
    if (contentHeight <= h)
        return;
    const auto range = contentHeight - h;
    const auto dy = (float) e.getDistanceFromDragStartY();
    float target = dragStartTarget - dy;
    if (draggingBar)
    {
        // The thumb follows the pointer: its free travel spans the whole scroll range.
        const auto travel = juce::jmax (1.0f, scrollTrack().getHeight() - scrollThumb().getHeight());
        // With 300 px showing 900, one pixel of drag is 600 / 192 = 3.125 px of content. The lower
        // limit of 1 on travel avoids dividing by zero when the thumb fills the track.
        target = dragStartTarget + dy * range / travel;
    }
    scrollTarget = juce::jlimit (0.0f, range, target);
}

void PageBox::paint (juce::Graphics& g)
{
    followWithDetents (lastDetentOffset, scrollOffset, 36.0f);

    const auto W = (float) getWidth(), H = (float) getHeight();
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0a0d17u), 0.0f, 0.0f, juce::Colour (0xff05060bu), 0.0f, H, false));
    g.fillRect (getLocalBounds());
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x05));
    for (float y = 0.0f; y < H; y += 3.0f)
        g.fillRect (juce::Rectangle<float> (0.0f, y, W, 1.0f));

    if (onPaint)
        onPaint (g);
}
