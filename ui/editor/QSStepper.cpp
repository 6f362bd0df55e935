/*
 * Turns clicks, drags and wheel movement into whole steps of one parameter and shows the value as
 * text. Input handlers call step, which writes through the parameter attachment; the attachment's
 * callback, parameterChanged, then updates lastValue and the text, so gestures and changes from
 * elsewhere share one display path. paint also stores the arrow and display rectangles that the
 * mouse handlers test, so hit areas are those of the last paint. tick must be called regularly, or
 * the slide and flashes stay where they started.
 */
#include "ui/editor/QSStepper.h"

#include "engine/ParameterIds.h"
#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/ThemeTables.h"

#include <cmath>

namespace
{
struct StepperText
{
    const char* id;
    const char* label;
    const char* tooltip;
};

const StepperText stepperTexts[] {
    { qsParamId::fsemi, "SEMITONES", "PITCH amount in semitones. Arrows, scroll, or drag the display. +12 = an octave up, -12 = down, +7 = a fifth." },
    { qsParamId::fchopd, "JUMP BACK", "How many slices back a CHOP jumps." },
    { qsParamId::fstopl, "STOP TIME", "How much of the slice the tape stop takes to halt." },
    { qsParamId::fstutc, "REPEATS", "How many times a STUTTER retriggers inside the slice." },
    { qsParamId::fgated, "PULSE", "How fast the GATE chops." },
    { qsParamId::fgrid, "SLICE", "The slice size every flip works on: 1/4, 1/8, 1/16 or 1/32." },
    { qsParamId::ffeel, "FEEL", "STRICT = flips land exactly on schedule. LOOSE = some get skipped. CHAOS = same amount, random places." },
};

// Each channel c becomes trunc(255 - (255 - c) / f).
juce::Colour brighter (juce::Colour c, float f)
{
    // With f of at least 1 the result stays within 0 to 255 and 255 is unchanged: at f = 1.5, 0
    // becomes 85 and 61 becomes 125.
    auto up = [f] (juce::uint8 v) { return (juce::uint8) (255.0f - (255.0f - (float) v) / f); };
    return juce::Colour (up (c.getRed()), up (c.getGreen()), up (c.getBlue()), c.getAlpha());
}

void drawValue (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box)
{
    // Translation comes first because both the font choice and the fitting depend on the text
    // actually drawn.
    const auto shown = ::translate (text);
    g.setFont (fontForText (g.getCurrentFont(), shown));
    g.drawFittedText (shown, box.toNearestInt(), juce::Justification::centred, 1, 0.55f);
}
} // namespace

// The record is held as a plain pointer and read again at each paint, so it must outlive the
// stepper; null selects fallback colours and turns the slide off.
QSStepper::QSStepper (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, const LookRecord* record)
    : paramId (parameterId), lookRecord (record), parameter (state.getParameter (parameterId))
{
    // An id that matches no row leaves the label empty, and paint then gives the label strip's
    // height to the display.
    for (const auto& t : stepperTexts)
        if (paramId == t.id)
        {
            label = t.label;
            setTooltip (t.tooltip);
        }
    // paintArrow looks at the mouse position only while painting, so the hover outline needs these
    // repaints.
    setRepaintsOnMouseActivity (true);
    if (parameter != nullptr)
    {
        attachment = std::make_unique<juce::ParameterAttachment> (*parameter, [this] (float v) { parameterChanged (v); }, nullptr);
        // Fills lastValue and valueText from the current value. valueText is still empty at this
        // point, so the first text appears without a slide.
        attachment->sendInitialUpdate();
    }
}

// The attachment is declared after the fields its callback writes, so it is destroyed before them.
QSStepper::~QSStepper() = default;

void QSStepper::parameterChanged (float value)
{
    const auto& range = parameter->getNormalisableRange();
    // The value arrives in real units while getText takes 0 to 1, hence the conversion; snapping
    // first makes the text show a legal value.
    const auto text = parameter->getText (range.convertTo0to1 (range.snapToLegalValue (value)), 24).substring (0, 24);
    if (valueText.isNotEmpty() && valueText != text && lookRecord != nullptr && lookRecord->animate)
    {
        previousText = valueText;
        // The sign gives the direction: a rising value starts at 1 and moves both texts upwards, a
        // falling one starts at -1 and moves them down.
        slide = value > lastValue ? 1.0f : -1.0f;
    }
    lastValue = value;
    valueText = text;
    repaint();
}

void QSStepper::step (int n)
{
    if (n == 0 || parameter == nullptr)
        return;
    const auto& range = parameter->getNormalisableRange();
    // A continuous range has interval 0 and moves by 1 instead.
    const float size = range.interval > 0.0f ? range.interval : 1.0f;
    float wanted = lastValue + (float) n * size;
    wanted = wanted < range.start ? range.start : juce::jmin (wanted, range.end);
    // At an end of the range nothing happens at all: no flash, no host gesture and no onStep.
    if (wanted == lastValue)
        return;
    (n > 0 ? flashUp : flashDown) = 1.0f;
    attachment->setValueAsCompleteGesture (wanted);
    // The callback gets the requested n, even when the clamp shortened the move.
    if (onStep)
        onStep (n);
}

void QSStepper::tick (float dt)
{
    if (slide != 0.0f)
    {
        // A full slide lasts a sixth of a second, and the limit at zero stops a long dt from
        // reversing it. The flashes below last a quarter of a second.
        slide = slide > 0.0f ? juce::jmax (0.0f, slide - 6.0f * dt) : juce::jmin (0.0f, slide + 6.0f * dt);
        repaint();
    }
    if (flashUp > 0.0f || flashDown > 0.0f)
    {
        flashUp = juce::jmax (0.0f, flashUp - 4.0f * dt);
        flashDown = juce::jmax (0.0f, flashDown - 4.0f * dt);
        repaint();
    }
}

void QSStepper::mouseDown (const juce::MouseEvent& e)
{
    dragSteps = 0.0f;
    if (upArrowArea.expanded (2.0f).contains (e.position))
        step (1);
    else if (downArrowArea.expanded (2.0f).contains (e.position))
        step (-1);
}

void QSStepper::mouseDrag (const juce::MouseEvent& e)
{
    // The press position decides, so a drag that began on the display keeps working after the
    // pointer leaves it.
    if (! displayArea.contains (e.mouseDownPosition))
        return;
    // Counts from the press point, not the last event, so no pixels are lost: 30 px up gives 2
    // steps, and returning to 10 px gives 0, which sends step (-2).
    const float steps = std::trunc ((float) -juce::roundToInt (e.position.y - e.mouseDownPosition.y) / 14.0f);
    if (steps != dragSteps)
    {
        step ((int) (steps - dragSteps));
        dragSteps = steps;
    }
}

void QSStepper::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (parameter == nullptr || ! displayArea.contains (e.position))
        return;
    const auto& range = parameter->getNormalisableRange();
    // The default is stored as 0 to 1, but the attachment expects real units.
    const float real = range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, parameter->getDefaultValue())));
    attachment->setValueAsCompleteGesture (real);
}

void QSStepper::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Small deltas add up: three of 0.05 make one step. The remainder is dropped after a step, so
    // a single delta of 0.3 also gives just one.
    wheelAccumulator += wheel.deltaY;
    if (wheelAccumulator > 0.12f)
    {
        step (1);
        wheelAccumulator = 0.0f;
    }
    if (wheelAccumulator < -0.12f)
    {
        step (-1);
        wheelAccumulator = 0.0f;
    }
}

void QSStepper::paint (juce::Graphics& g)
{
    const float W = (float) getWidth();
    float H = (float) getHeight(), top = 0.0f;
    const float dim = dimmed ? 0.35f : 1.0f;
    const auto accent = juce::Colour (lookRecord != nullptr ? lookRecord->skinColour : 0xff3d7bffu);

    if (label.isNotEmpty())
    {
        top = juce::jmin (H, 13.0f);
        H -= top;
        g.setFont (bodyFont (8.5f, true));
        g.setColour (juce::Colour (0xff7a8194u).withAlpha (dim));
        drawFitText (g, label, juce::Rectangle<float> (0.0f, 0.0f, W, top), juce::Justification::centred);
    }

    const float a = juce::jmin (W, 18.0f);
    // The arrow column takes up to 18 px on the right; a narrower component leaves the display no
    // width.
    displayArea = { 0.0f, top + 1.0f, juce::jmax (W - a, 0.0f), juce::jmax (H - 2.0f, 0.0f) };
    const float Wd = displayArea.getWidth(), Hd = displayArea.getHeight();
    g.setColour (juce::Colour (0xff05080fu));
    g.fillRoundedRectangle (displayArea, 4.0f);
    g.setColour (accent.withAlpha (0.35f * dim));
    g.drawRoundedRectangle (displayArea, 4.0f, 1.0f);

    {
        juce::Graphics::ScopedSaveState clip (g);
        // Clipping one pixel inside the frame hides the parts of the sliding texts that lie
        // outside the display.
        g.reduceClipRegion (juce::Rectangle<float> (1.0f, top + 2.0f, juce::jmax (Wd - 2.0f, 0.0f), juce::jmax (Hd - 2.0f, 0.0f)).toNearestInt());
        g.setFont (bodyFont (juce::jmin (0.52f * Hd, 13.0f), true));
        const auto ink = brighter (accent, 1.5f);
        if (slide != 0.0f)
        {
            g.setColour (ink.withAlpha (std::abs (slide) * dim * 0.6f));
            // The old text stays exactly one display height from the new one: at slide 0.5 the new
            // text is half a height low and the old one half a height high.
            drawValue (g, previousText, { 2.0f, top + 1.0f + slide * Hd - (slide > 0.0f ? Hd : -Hd), juce::jmax (Wd - 4.0f, 0.0f), Hd });
        }
        g.setColour (ink.withAlpha (dim));
        drawValue (g, valueText, { 2.0f, top + 1.0f + slide * Hd, juce::jmax (Wd - 4.0f, 0.0f), Hd });
        if (Wd > 0.0f)
        {
            g.setColour (juce::Colour (0x40000000u));
            for (float y = top + 1.0f; y < top + 1.0f + Hd; y += 2.0f)
                g.fillRect (juce::Rectangle<float> (0.0f, std::trunc (y), Wd, 1.0f));
        }
    }

    const float x = W - a + 2.0f, aw = juce::jmax (a - 4.0f, 0.0f), half = H / 2.0f;
    // With 30 px below the label, both arrows are 13 px high with a 2 px gap between them.
    upArrowArea = { x, top + 1.0f, aw, juce::jmax (half - 2.0f, 0.0f) };
    downArrowArea = { x, top + half + 1.0f, aw, juce::jmax (H - half - 2.0f, 0.0f) };
    paintArrow (g, upArrowArea, true, flashUp, dim);
    paintArrow (g, downArrowArea, false, flashDown, dim);
}

void QSStepper::paintArrow (juce::Graphics& g, juce::Rectangle<float> area, bool up, float flash, float dim)
{
    const auto accent = juce::Colour (lookRecord != nullptr ? lookRecord->skinColour : 0xff3d7bffu);
    const bool hovered = isMouseOver() && area.contains (getMouseXYRelative().toFloat());
    const auto finish = brighter (juce::Colour (shellFinishColour (lookRecord != nullptr ? lookRecord->finish : 0)), 1.18f);
    g.setColour (finish.interpolatedWith (accent, flash * 0.8f).withAlpha (dim));
    g.fillRoundedRectangle (area, 3.0f);
    g.setColour ((hovered ? accent : juce::Colours::black).withAlpha (dim));
    g.drawRoundedRectangle (area, 3.0f, 1.0f);

    const float s = 0.28f * juce::jmin (area.getWidth(), area.getHeight());
    const float cx = area.getCentreX(), cy = area.getCentreY(), d = up ? 1.0f : -1.0f;
    juce::Path tri;
    // The tip lies s from the centre and the base 0.7 s on the other side; d flips the shape for
    // the down arrow.
    tri.addTriangle (cx, cy - d * s, cx + s, cy + d * 0.7f * s, cx - s, cy + d * 0.7f * s);
    g.setColour ((flash > 0.0f ? juce::Colours::white : juce::Colour (inkColour())).withAlpha (dim));
    g.fillPath (tri);
}
