/*
 * Leads the user through tourSteps() as an overlay that dims the view, leaves a hole round the
 * step's target and types the step's line in a panel. step() moves stepIndex and showStep() resets
 * the per-step state and reports the target; skipping or stepping past the end leads to finish().
 * panelBounds() and buttonBounds() serve both drawing and clicks, so the two agree. paint() also
 * stores the heights of the text and its window, so scrolling works with the values of the last
 * paint.
 */
#include "mascot/BuddyTour.h"

#include "mascot/BuddyBubble.h"
#include "mascot/StarzyDrawing.h"

#include "ui/i18n/Translate.h"
#include "ui/look/DrawingHelpers.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"

namespace
{
// Also the colour that the text fades into at the edges of its window, so the two have to match.
constexpr juce::uint32 panelColour = 0xff181b24;

juce::Colour accentColour (bool highContrast)
{
    return juce::Colour (highContrast ? 0xffffe600 : 0xffffb347);
}
} // namespace

BuddyTour::BuddyTour (AppSettings& s) : settings (s)
{
    setWantsKeyboardFocus (true);
    setVisible (false);
    typewriter.onChar = [this] (juce::juce_wchar c)
    {
        if (onChar)
            onChar (c, currentStep().mood);
    };
}

const TourStep& BuddyTour::currentStep() const
{
    const auto& steps = tourSteps();
    // Clamped because stepIndex equals the number of steps once the tour has run past its end; the
    // list must hold at least one step.
    return steps[(size_t) juce::jlimit (0, (int) steps.size() - 1, stepIndex)];
}

juce::String BuddyTour::targetName() const
{
    // Unlike currentStep(), this gives an empty name past the end, so a finished tour has no
    // target.
    if (! juce::isPositiveAndBelow (stepIndex, (int) tourSteps().size()))
        return {};
    return currentStep().target;
}

int BuddyTour::targetStickIndex() const
{
    const auto name = targetName();
    return name == "stickWell0" ? 0 : name == "stickWell1" ? 1 : -1;
}

bool BuddyTour::targetIsControl() const
{
    const auto name = targetName();
    return targetStickIndex() >= 0 || name == "dpad" || name == "momentsPad" || name.startsWith ("knob:");
}

void BuddyTour::noteMomentsPadUsed()
{
    // Use of the pad counts only while its step is on screen, and only the first time.
    if (! isVisible() || ! isAtMomentsPad() || actionDone)
        return;
    actionDone = true;
    repaint();
}

juce::String BuddyTour::stepText() const
{
    return translateTip (currentStep().text);
}

void BuddyTour::showStep()
{
    // The text has to be set first, as the measuring below reads it back from the typewriter.
    typewriter.setText (stepText());
    {
        // Measured as paint lays it out, so that the panel can grow to show every line at large text sizes.
        const float D = 15.0f * tourScale();
        const int picture = currentStep().action;
        // These widths must match those in paint(), or the measured height would belong to other
        // line breaks. A big picture leaves 656 - 192 = 464 for the text, a small one 536, and
        // none the full 656.
        const float boxWidth = picture == 11 || picture == 12 ? 176.0f : 104.0f;
        const float M = 656.0f - (picture > 0 ? boxWidth + 16.0f : 0.0f);
        const auto& whole = typewriter.text;
        stepTextHeight = layOutSpeech (whole, whole, fontForText (bodyFont (D, true), whole), juce::Colours::white,
                                       M - 10.0f, 0.18f * D).getHeight();
    }
    // Each step starts at the top of its text and follows the typing until the user scrolls.
    scrollOffset = shownScroll = 0.0f;
    userScrolled = false;
    actionDone = colourDone = viewDone = false;
    const int picture = currentStep().action;
    // Picture 12 alone arms the pulses; any other step sets them back to 0, so leaving it early
    // cancels the remaining ones.
    rumblePulsesLeft = picture == 12 ? 6 : 0;
    rumbleTimer = 0.3f;
    // The picture of the view is taken afresh on entering the step, and fittedSnapshot is emptied
    // with it so that it doesn't outlast the old one.
    if ((picture == 11 || picture == 12) && takeSnapshot)
    {
        snapshot = takeSnapshot();
        fittedSnapshot = {};
    }
    if (onTarget)
        onTarget (targetName());
    repaint();
}

void BuddyTour::step (int delta)
{
    // A forward step first speeds up or completes the typing and moves on only when hurry() has
    // nothing left to do. Going back doesn't wait for that.
    if (delta > 0 && typewriter.hurry())
    {
        repaint();
        return;
    }
    // There is a floor at the first step but no cap at the end: reaching the number of steps is
    // what finishes the tour.
    stepIndex = juce::jmax (0, stepIndex + delta);
    if (stepIndex < (int) tourSteps().size())
        showStep();
    else
        finish();
}

void BuddyTour::skip()
{
    finish();
}

void BuddyTour::finish()
{
    setVisible (false);
    // Skipping counts as done too. The setting is saved before onFinished runs, so the callback
    // already finds it stored.
    settings.tourDone = true;
    settings.save();
    if (onFinished)
        onFinished();
}

void BuddyTour::scrollText (float delta)
{
    userScrolled = true;
    scrollOffset = juce::jlimit (0.0f, maxScroll(), scrollOffset + delta);
    // Coming within 1 unit of the end hands control back to scrollAlong(), which then follows the
    // text again.
    userScrolled = scrollOffset < contentHeight - visibleHeight - 1.0f;
    repaint();
}

void BuddyTour::scrollAlong (float dt)
{
    // Eases towards the end of the text by a share of the distance left. A step of 0.016 covers
    // about 13 %, and the cap at 1 keeps a long frame from overshooting.
    if (! userScrolled)
        scrollOffset += (maxScroll() - scrollOffset) * juce::jmin (8.0f * dt, 1.0f);
    scrollOffset = juce::jlimit (0.0f, maxScroll(), scrollOffset);
    // scrollOffset is the goal, while paint() draws from shownScroll, which trails it.
    followWithDetents (shownScroll, scrollOffset, 36.0f);
}

float BuddyTour::tourScale() const
{
    return settings.textSize == 0 ? 1.0f : settings.textSize == 1 ? 1.15f : 1.35f;
}

juce::Rectangle<float> BuddyTour::targetRect() const
{
    const auto name = targetName();
    // An empty rectangle stands for no target; callers test for it before they draw a ring or
    // place the panel by it.
    if (name.isEmpty() || ! targetBounds)
        return {};
    return targetBounds (name);
}

juce::Rectangle<float> BuddyTour::panelBounds() const
{
    const auto r = targetRect();
    // Tall enough for the whole line (up to 420), growing upwards in the lower place so it stays in the view.
    const float base = juce::jmin (tourScale(), 1.15f) * 276.0f;
    // The parts mirror paint(): 18 + 1.3 * D above the text, 84 below it for the prompt and
    // buttons, and 6 spare. At scale 1 a text 150 high wants 277.5 and gets it, one 60 high gets
    // the base of 276, and one 400 high stops at 420 and scrolls.
    const float wanted = stepTextHeight + 18.0f + 1.3f * 15.0f * tourScale() + 84.0f + 6.0f;
    const float height = juce::jlimit (base, juce::jmax (base, 420.0f), wanted);
    // The panel keeps away from its target: at the top when the target's centre lies below 420,
    // otherwise in the lower place, which also serves steps without a target.
    float y = ! r.isEmpty() && r.getCentreY() > 420.0f ? 90.0f : 600.0f;
    // The lower place moves up when the view is short, but not above 90: in a view 700 high, a
    // panel of 276 starts at 414.
    if (y > 90.0f && getHeight() > 0)
        y = juce::jmax (90.0f, juce::jmin (y, (float) getHeight() - 10.0f - height));
    return { (float) getWidth() * 0.5f - 430.0f, y, 860.0f, height };
}

juce::Rectangle<float> BuddyTour::buttonBounds (int which) const
{
    const auto p = panelBounds();
    const float y = p.getBottom() - 42.0f;
    // The last step has a longer label, so NEXT grows to the left from its fixed right edge and
    // BACK moves along with it.
    const bool last = stepIndex >= (int) tourSteps().size() - 1;
    const float nextWidth = last ? 124.0f : 104.0f;
    const float nextX = p.getRight() - 12.0f - nextWidth;
    switch (which)
    {
        case 0:  return { nextX - 8.0f - 104.0f, y, 104.0f, 30.0f };
        case 1:  return { nextX, y, nextWidth, 30.0f };
        default: return { p.getX() + 186.0f, y, 140.4f, 30.0f };
    }
}

void BuddyTour::repaintFrame()
{
    // The margins cover what is drawn outside the rectangles: the outline sticks out up to 1.5,
    // and the ring, 10 out and 3 thick, reaches 11.5 of the 14.
    repaint (panelBounds().expanded (3.0f).getSmallestIntegerContainer());
    const auto r = targetRect();
    if (! r.isEmpty())
        repaint (r.expanded (14.0f).getSmallestIntegerContainer());
}

juce::String BuddyTour::counterText() const
{
    return juce::String (stepIndex + 1) + " / " + juce::String ((int) tourSteps().size());
}

juce::String BuddyTour::bottomLine (bool& isPrompt) const
{
    isPrompt = false;
    // The user is asked to try a control only after the line has been typed; until then the bottom
    // line explains the keys.
    if (targetIsControl() && ! isTyping())
    {
        // Checked before the individual controls, so the praise replaces the request as soon as
        // the action is done.
        if (actionDone)
        {
            isPrompt = true;
            return isAtDpad() ? "NICE!! looking good. (A / NEXT when you're ready)"
                              : "NICE!! hear that? that's you. (A / NEXT when you're ready)";
        }
        // The moments-pad step's own line says what to press; it gets its praise only once the pad was used.
        if (! isAtMomentsPad())
        {
            isPrompt = true;
            const int stick = targetStickIndex();
            if (stick == 0)
                return "YOUR TURN: move the LEFT stick - drag it with the mouse or push it on your controller";
            if (stick == 1)
                return "YOUR TURN: move the RIGHT stick - drag it with the mouse or push it on your controller";
            if (isAtDpad())
                return colourDone ? "nice color!! now LEFT / RIGHT for a new view"
                     : viewDone   ? "cool view!! now UP / DOWN for a new color"
                                  : "YOUR TURN: UP / DOWN = a new color, LEFT / RIGHT = a new view - try both!";
            // By elimination this is a "knob:" target: the sticks, the dpad and the moments pad
            // have been dealt with above.
            return "YOUR TURN: twist a knob - drag it up or down";
        }
    }
    return isTyping() ? "A / ENTER = hurry him up (again = skip the line)"
                      : "A / ENTER = next    LEFT = back    B / ESC = skip tour";
}

//==============================================================================

void BuddyTour::mouseDown (const juce::MouseEvent& e)
{
    // BACK and SKIP lie inside the panel, so they are tested before the panel as a whole, where a
    // click means forward. On the first step BACK isn't drawn, and a click in its place counts as
    // one on the panel. Clicks outside the panel do nothing.
    const auto p = panelBounds();
    if (stepIndex > 0 && buttonBounds (0).contains (e.position))
        step (-1);
    else if (buttonBounds (2).contains (e.position))
        skip();
    else if (buttonBounds (1).contains (e.position) || p.contains (e.position))
        step (1);
}

void BuddyTour::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Wheel up gives a positive deltaY and moves towards the start of the text: 0.5 scrolls by
    // -30.
    scrollText (-60.0f * wheel.deltaY);
}

bool BuddyTour::hitTest (int x, int y)
{
    // On steps about a control, the area round it lets the mouse through to the components behind,
    // so the user can work the real control. On other steps the overlay takes the clicks itself.
    if (! targetIsControl())
        return true;
    const auto r = targetRect();
    const juce::Rectangle<float> through (r.getX() - 14.0f, r.getY() - 14.0f, juce::jmax (r.getWidth() + 28.0f, 0.0f),
                                          juce::jmax (r.getHeight() + 28.0f, 0.0f));
    return ! through.contains ((float) x, (float) y);
}

bool BuddyTour::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    const bool plain = ! (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown());
    const int code = key.getKeyCode();
    const bool arrow = code == juce::KeyPress::leftKey || code == juce::KeyPress::upKey
                    || code == juce::KeyPress::rightKey || code == juce::KeyPress::downKey;
    // The order of the branches decides who gets a key. Escape comes first, so it can leave any
    // step. On the dpad step the arrows go to the control before they could scroll or change the
    // step, which leaves Enter, Space, Tab and Backspace for moving about.
    if (code == juce::KeyPress::escapeKey && plain)
        skip();
    else if (isAtMomentsPad() && (code == 'M' || code == 'm' || key.getTextCharacter() == 'm'
                                  || key.getTextCharacter() == 'M') && onMomentsKey)
        onMomentsKey();
    else if (isAtDpad() && onDpad && arrow)
        onDpad (code == juce::KeyPress::upKey ? 0 : code == juce::KeyPress::downKey ? 1
                : code == juce::KeyPress::leftKey ? 2 : 3);
    else if (plain && (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey))
    {
        scrollOffset = juce::jlimit (0.0f, maxScroll(), scrollOffset + (code == juce::KeyPress::upKey ? -30.0f : 30.0f));
        // Marks the position as the user's, so scrollAlong() stops pulling the text towards its
        // end.
        userScrolled = true;
        repaint();
    }
    else if (plain && (code == juce::KeyPress::leftKey || code == juce::KeyPress::backspaceKey))
        step (-1);
    else if (plain && (code == juce::KeyPress::rightKey || code == juce::KeyPress::returnKey
                       || code == juce::KeyPress::spaceKey || code == juce::KeyPress::tabKey))
        step (1);
    // Unused keys are reported as handled too, so they don't travel on to parent components and
    // trigger something behind the tour.
    return true;
}

//==============================================================================

void BuddyTour::paint (juce::Graphics& g)
{
    const bool hc = settings.highContrast;
    const auto a = accentColour (hc);
    const float scale = tourScale();
    const float D = 15.0f * scale;
    const auto p = panelBounds();
    const auto r = targetRect();
    const auto fade = juce::Colour (hc ? 0xff000000 : panelColour);

    // The dim layer with its hole, and the pulsing ring round the target.
    const juce::Rectangle<float> hole (r.getX() - 10.0f, r.getY() - 10.0f, r.getWidth() + 20.0f, r.getHeight() + 20.0f);
    {
        juce::Path dim;
        dim.addRectangle (getLocalBounds().toFloat());
        if (! r.isEmpty())
            dim.addRoundedRectangle (hole, 18.0f);
        // With the even-odd rule, the area covered by both shapes counts as outside, which cuts
        // the hole out of the dim layer.
        dim.setUsingNonZeroWinding (false);
        g.setColour (juce::Colours::black.withAlpha (hc ? 0.8f : 0.62f));
        g.fillPath (dim);
    }
    if (! r.isEmpty())
    {
        // The ring's strength swings between 0.2 and 1, so it never vanishes completely.
        g.setColour (a.withMultipliedAlpha (0.6f + 0.4f * std::sin (4.0f * clock)));
        g.drawRoundedRectangle (hole, 18.0f, 3.0f);
    }

    g.setColour (hc ? juce::Colours::black : juce::Colour (panelColour));
    g.fillRoundedRectangle (p, 18.0f);
    g.setColour (a.withAlpha (0.8f));
    g.drawRoundedRectangle (p, 18.0f, hc ? 3.0f : 2.0f);

    drawStarzyMood (g, { p.getX() + 10.0f, p.getY() + 10.0f, 170.0f, p.getHeight() - 20.0f }, currentStep().mood, clock,
                    isTyping(), 0);

    const auto title = bodyFont (0.85f * D, true);
    g.setFont (title);
    g.setColour (a);
    drawFitText (g, "STARZY", juce::Rectangle<float> (p.getX() + 186.0f, p.getY() + 12.0f, 200.0f, D),
                 juce::Justification::centredLeft);
    g.setColour (juce::Colours::white.withAlpha (hc ? 1.0f : 0.6f));
    g.setFont (title);
    g.drawText (counterText(),
                juce::Rectangle<float> (p.getRight() - 120.0f, p.getY() + 12.0f, 106.0f, D),
                juce::Justification::centredRight);

    const int picture = currentStep().action;
    float boxWidth = 0.0f;
    if (picture > 0)
    {
        const bool big = picture == 11 || picture == 12;
        boxWidth = big ? 176.0f : 104.0f;
        const float boxHeight = big ? 124.0f : 84.0f;
        drawTourFigure (*this, g, { p.getRight() - 14.0f - boxWidth, p.getY() + 14.0f + 1.3f * D, boxWidth, boxHeight },
                        picture, a);
    }

    // The typed line in its window; the untyped rest lays out unseen so the breaks stay put while it types.
    const float x = p.getX() + 186.0f, y = p.getY() + 18.0f + 1.3f * D;
    const float M = 656.0f - (picture > 0 ? boxWidth + 16.0f : 0.0f);
    // The 84 at the bottom is kept free for the prompt line and the buttons. A panel of 276 at
    // scale 1 leaves a window 154.5 high.
    const float windowHeight = p.getBottom() - 84.0f - y;
    const auto& whole = typewriter.text;
    const auto layout = layOutSpeech (typewriter.shownText(), whole, fontForText (bodyFont (D, true), whole),
                                      juce::Colours::white, M - 10.0f, 0.18f * D);
    // The untyped rest is part of the layout, so this is the height of the full line from the
    // first letter on.
    contentHeight = layout.getHeight();
    visibleHeight = windowHeight;
    {
        juce::Graphics::ScopedSaveState state (g);
        // The layout is 10 narrower than the window, which keeps the letters clear of the scroll
        // bar at the right edge.
        g.reduceClipRegion (juce::Rectangle<float> (x, y, M, windowHeight).getSmallestIntegerContainer());
        layout.draw (g, { x, y - shownScroll, M - 10.0f, juce::jmax (contentHeight, windowHeight) });
    }
    if (contentHeight > visibleHeight + 1.0f)
    {
        // Each edge fades only when text is hidden beyond it, so the fades also show which way
        // there is more to read.
        if (shownScroll > 1.0f)
        {
            g.setGradientFill (juce::ColourGradient (fade, x, y, fade.withAlpha (0.0f), x, y + 14.0f, false));
            g.fillRect (juce::Rectangle<float> (x, y, M, 14.0f));
        }
        if (shownScroll < contentHeight - visibleHeight - 1.0f)
        {
            const float bottom = y + windowHeight;
            g.setGradientFill (juce::ColourGradient (fade.withAlpha (0.0f), x, bottom - 14.0f, fade, x, bottom, false));
            g.fillRect (juce::Rectangle<float> (x, bottom - 14.0f, M, 14.0f));
        }
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 31));
        g.fillRoundedRectangle (x + M - 4.0f, y, 3.0f, windowHeight, 1.5f);
        // The thumb's share of the track equals the visible share of the text, but it is at least
        // 18 long. With 150 visible of 300 it is 75 long, and at a scroll of 75 it sits 37.5 down,
        // halfway along its free travel.
        const float length = juce::jmax (visibleHeight * visibleHeight / contentHeight, 18.0f);
        const float at = y + shownScroll / juce::jmax (contentHeight - visibleHeight, 1.0f) * (visibleHeight - length);
        g.setColour (a.withAlpha (0.8f));
        g.fillRoundedRectangle (x + M - 4.0f, at, 3.0f, length, 1.5f);
    }

    // BACK, NEXT and SKIP TOUR.
    const bool last = stepIndex >= (int) tourSteps().size() - 1;
    const auto buttonFont = bodyFont (12.0f * scale, true);
    const auto button = [&] (int which, const char* label, bool lit)
    {
        const auto b = buttonBounds (which);
        g.setColour (lit ? a : juce::Colours::white.withAlpha (hc ? 0.25f : 0.12f));
        g.fillRoundedRectangle (b, 8.0f);
        g.setColour (lit ? juce::Colours::black : juce::Colours::white);
        // The font is picked for the translated label, as that text may need a different typeface
        // from the English one.
        g.setFont (fontForText (buttonFont, ::translate (label)));
        drawFitText (g, label, b.reduced (4.0f), juce::Justification::centred);
    };
    button (1, last ? "LET'S GO!" : "NEXT", true);
    // Matches the test in mouseDown(), which ignores BACK on the first step.
    if (stepIndex > 0)
        button (0, "BACK", false);
    button (2, "SKIP TOUR", false);

    bool isPrompt = false;
    const auto line = bottomLine (isPrompt);
    if (isPrompt)
    {
        // An open request pulses between 0.4 and 1 of the accent colour; once the action is done
        // the line turns green and stays steady.
        g.setColour (actionDone ? juce::Colour (0xff3fe0b0) : a.withMultipliedAlpha (0.7f + 0.3f * std::sin (5.0f * clock)));
        g.setFont (fontForText (bodyFont (11.5f * scale, true), ::translate (line)));
        drawFitText (g, line, juce::Rectangle<float> (p.getX() + 186.0f, p.getBottom() - 72.0f, 660.0f, 18.0f),
                     juce::Justification::centredLeft);
    }
    else
    {
        g.setColour (juce::Colours::white.withAlpha (hc ? 0.9f : 0.5f));
        g.setFont (fontForText (bodyFont (10.0f * scale, false), ::translate (line)));
        drawFitText (g, line, juce::Rectangle<float> (p.getX() + 186.0f, p.getBottom() - 70.0f, 660.0f, 16.0f),
                     juce::Justification::centredLeft);
    }
}
