// The EQ, compressor and limiter controls of the SYSTEM page.
#include "ui/editor/QSMainView.h"

#include "engine/ParameterIds.h"
#include "ui/i18n/Translate.h"

namespace
{
struct CompMode
{
    const char* name;
    const char* tooltip;
};
// The row order is the value of the compMode parameter: button j writes j, and refreshEqPage
// lights button j for that value.
constexpr CompMode compModeTable[4] {
    { "GLUE", "GLUE - 2:1, slow attack: the whole mix sits together." },
    { "PUNCH", "PUNCH - 4:1, the hits snap through, quick release." },
    { "SMASH", "SMASH - 10:1, parallel: loud, pumping lofi, the drums still breathe." },
    { "TAPE", "TAPE - soft 3:1 that lets go slowly, plus tape saturation." } };
}

// Returns the value in the parameter's own units, not 0 to 1. An unknown id reads as 0, which the
// switches treat as off.
float QSMainView::eqPageValue (const juce::String& id) const
{
    if (auto* v = processor->parameters.getRawParameterValue (id))
        return v->load();
    return 0.0f;
}

// Takes the value in the parameter's own units and normalises it, because the host side works in 0
// to 1. An unknown id is ignored.
void QSMainView::writeEqPageParameter (const juce::String& id, float v)
{
    if (auto* p = processor->parameters.getParameter (id))
        setValueAsGesture (*p, p->convertTo0to1 (v));
}

void QSMainView::toggleEqPageParameter (const juce::String& id)
{
    writeEqPageParameter (id, eqPageValue (id) > 0.5f ? 0.0f : 1.0f);
}

// Builds one slider bound to whatever parameter id() names at the moment of each event. Nothing
// caches the id, which lets the three band sliders serve all six bands as the selection moves.
void QSMainView::setupEqPageSlider (QSWheelSlider& slider, double min, double max, double mid,
                                    std::function<juce::String (double)> readout, std::function<juce::String()> id)
{
    slider.setSliderStyle (juce::Slider::LinearBar);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 0, 0);
    slider.setRange (min, max, 0.0);
    // The skew puts mid at the centre of the travel. For 20 to 20000 with mid 1000, the proportion
    // is 980 / 19980 = 0.049 and the skew about 0.23, since 0.049 to that power is 0.5. Passing
    // mid equal to min keeps the slider linear, and also avoids log (0).
    if (mid > min)
        slider.setSkewFactor (std::log (0.5) / std::log ((mid - min) / (max - min)));
    slider.textFromValueFunction = std::move (readout);
    slider.setColour (juce::Slider::trackColourId, juce::Colour (lookRecord.skinColour).withAlpha ((juce::uint8) 0x73));
    slider.setWantsKeyboardFocus (false);
    auto& tree = processor->parameters;
    // The gesture opens and closes with the drag, so the host sees one edit instead of one for
    // each value. That is why onValueChange sets the parameter directly and doesn't go through
    // writeEqPageParameter.
    slider.onDragStart = [&tree, id]
    {
        if (auto* p = tree.getParameter (id()))
            p->beginChangeGesture();
    };
    slider.onDragEnd = [&tree, id]
    {
        if (auto* p = tree.getParameter (id()))
            p->endChangeGesture();
    };
    slider.onValueChange = [this, &slider, &tree, id]
    {
        const auto parameterId = id();
        if (auto* p = tree.getParameter (parameterId))
            p->setValueNotifyingHost (p->convertTo0to1 ((float) slider.getValue()));
        // Moving a slider whose id starts with "eq" also switches the EQ on, so the edit can be
        // heard. refreshEqPage sets sliders without notification, otherwise merely showing the
        // values would trigger this.
        if (parameterId.startsWith ("eq") && ! (eqPageValue (qsParamId::eqOn) > 0.5f))
            writeEqPageParameter (qsParamId::eqOn, 1.0f);
        eqView.repaint();
    };
    slider.updateText();
    addShown (slider, &systemPage);
}

void QSMainView::setupEqPage()
{
    // Selecting or editing a band in the curve must also reload the three band sliders, which show
    // only the selected band.
    eqView.onBandSelected = [this] (int) { refreshEqPage(); };
    eqView.onEdited = [this] { refreshEqPage(); };
    addShown (eqView, &systemPage);
    addShown (compMeter, &systemPage);

    auto& eqSwitch = eqSectionButtons[eqOnButton];
    eqSwitch.setButtonText ("EQ: ON");
    eqSwitch.setTooltip ("EQ - 6 bands, last before the output. Drag a dot = frequency + gain, SHIFT + mouse wheel = width "
                         "(plain wheel scrolls the page), double-click = flat. Controller: A on a band number, then the d-pad.");
    eqSwitch.onClick = [this]
    {
        toggleEqPageParameter (qsParamId::eqOn);
        refreshEqPage();
        eqView.repaint();
    };
    auto& reset = eqSectionButtons[resetEqButton];
    reset.setButtonText ("RESET EQ");
    reset.setTooltip ("RESET EQ - every band back to flat.");
    reset.onClick = [this]
    {
        for (int b = 0; b < 6; ++b)
            resetEqBand (processor->parameters, b);
        refreshEqPage();
        eqView.repaint();
        showScreenMessage ("EQ: FLAT");
    };
    for (int i = 0; i < 6; ++i)
    {
        auto& b = eqBandButtons[(size_t) i];
        b.setButtonText (juce::String (i + 1));
        b.setColour (juce::TextButton::textColourOffId, eqBandColour (i));
        b.setColour (juce::TextButton::textColourOnId, eqBandColour (i));
        b.setTooltip ("EQ BAND " + juce::String (i + 1) + (i == 0 ? " - LOW SHELF" : (i == 5 ? " - HIGH SHELF" : " - BELL"))
                      + ". Controller: A = edit it with the d-pad (X / Y = width).");
        b.onClick = [this, i] { eqView.selectBand (i); };
        addShown (b, &systemPage);
    }
    auto& comp = eqSectionButtons[compOnButton];
    comp.setButtonText ("COMP: OFF");
    comp.setTooltip ("COMP - a compressor after the EQ. Pick a mode, turn AMOUNT. Controller: A on the lit mode = AMOUNT with the d-pad.");
    comp.onClick = [this]
    {
        toggleEqPageParameter (qsParamId::compOn);
        refreshEqPage();
    };
    for (int j = 0; j < 4; ++j)
    {
        auto& b = compModeButtons[(size_t) j];
        b.setButtonText (compModeTable[j].name);
        b.setTooltip (compModeTable[j].tooltip);
        b.onClick = [this, j]
        {
            // The mode is written before the switch, so a compressor that was off comes on already
            // in the chosen mode.
            writeEqPageParameter (qsParamId::compMode, (float) j);
            writeEqPageParameter (qsParamId::compOn, 1.0f);
            refreshEqPage();
        };
        addShown (b, &systemPage);
    }
    auto& limiter = eqSectionButtons[limiterOnButton];
    limiter.setButtonText ("LIMITER: OFF");
    limiter.setTooltip ("LIMITER - nothing gets past the CEILING, no matter how hard the EQ / COMP / FX push. No delay added. "
                        "Controller: A on it when it's on = CEILING with the d-pad.");
    limiter.onClick = [this]
    {
        toggleEqPageParameter (qsParamId::limOn);
        refreshEqPage();
    };
    for (auto& b : eqSectionButtons)
        addShown (b, &systemPage);
    for (auto* b : { &eqSectionButtons[0], &eqSectionButtons[1], &eqSectionButtons[2], &eqSectionButtons[3] })
        b->setWantsKeyboardFocus (false);
    for (auto& b : eqBandButtons)
        b.setWantsKeyboardFocus (false);
    for (auto& b : compModeButtons)
        b.setWantsKeyboardFocus (false);

    // Returns a function that reads selectedBand each time it is called. Building the id here once
    // would tie the sliders to the band selected during setup.
    auto band = [this] (const char* suffix) { return [this, suffix] { return eqParamId (eqView.selectedBand, suffix); }; };
    setupEqPageSlider (eqBandSliders[0], 20.0, 20000.0, 1000.0,
                       [] (double v) { return ::translate ("FREQ") + "  " + formatEqFrequency (v) + " Hz"; }, band ("f"));
    setupEqPageSlider (eqBandSliders[1], -18.0, 18.0, 0.0,
                       [] (double v) { return ::translate ("GAIN") + "  " + (v > 0.0 ? "+" : "") + juce::String (v, 1) + " dB"; },
                       band ("g"));
    setupEqPageSlider (eqBandSliders[2], 0.3, 8.0, 1.5,
                       [] (double v) { return ::translate ("WIDTH") + "  Q " + juce::String (v, 2); }, band ("q"));
    setupEqPageSlider (compAmountSlider, 0.0, 1.0, 0.0,
                       [] (double v) { return ::translate ("AMOUNT") + "  " + juce::String (juce::roundToInt (v * 100.0)) + "%"; },
                       [] { return juce::String (qsParamId::compAmt); });
    // mid equals min here, so the ceiling stays linear in dB.
    setupEqPageSlider (limiterCeilingSlider, -12.0, 0.0, -12.0,
                       [] (double v) { return ::translate ("CEILING") + "  " + juce::String (v, 1) + " dB"; },
                       [] { return juce::String (qsParamId::limCeil); });

    auto& p = *processor;
    // These are pointers into the processor's own ring buffers and write position, not copies, so
    // the processor has to outlive their use by eqView.
    eqView.scopeLeft = p.analysisRingL.data();
    eqView.scopeRight = p.analysisRingR.data();
    eqView.scopeSize = NewProjectAudioProcessor::analysisRingSize;
    eqView.scopeWritePos = &p.analysisWritePos;
    refreshEqPage();
}

// Copies parameter state into the controls and writes no parameter. Everything is set with
// dontSendNotification, so it can be called after any change without setting off the click and
// slider handlers.
void QSMainView::refreshEqPage()
{
    const bool eqOn = eqPageValue (qsParamId::eqOn) > 0.5f;
    const bool compOn = eqPageValue (qsParamId::compOn) > 0.5f;
    // Rounded and clamped to the four table rows, so 1.6 selects 2 and anything above 3 selects 3.
    const int mode = juce::jlimit (0, 3, juce::roundToInt (eqPageValue (qsParamId::compMode)));
    const bool limOn = eqPageValue (qsParamId::limOn) > 0.5f;
    auto setSwitch = [] (juce::Button& b, const juce::String& text, bool on)
    {
        if (b.getButtonText() != text)
            b.setButtonText (text);
        b.setToggleState (on, juce::dontSendNotification);
    };
    setSwitch (eqSectionButtons[eqOnButton], eqOn ? "EQ: ON" : "EQ: OFF", eqOn);
    setSwitch (eqSectionButtons[compOnButton], compOn ? "COMP: ON" : "COMP: OFF", compOn);
    setSwitch (eqSectionButtons[limiterOnButton], limOn ? "LIMITER: ON" : "LIMITER: OFF", limOn);
    for (int i = 0; i < 6; ++i)
        eqBandButtons[(size_t) i].setToggleState (i == eqView.selectedBand, juce::dontSendNotification);
    // No mode is lit while the compressor is off, even though the mode value is kept.
    for (int j = 0; j < 4; ++j)
        compModeButtons[(size_t) j].setToggleState (compOn && mode == j, juce::dontSendNotification);

    // Entry i here belongs to entry i of the sliders array below; keep both in the same order.
    const juce::String ids[5] { eqParamId (eqView.selectedBand, "f"), eqParamId (eqView.selectedBand, "g"),
                                eqParamId (eqView.selectedBand, "q"), qsParamId::compAmt, qsParamId::limCeil };
    QSWheelSlider* sliders[5] { &eqBandSliders[0], &eqBandSliders[1], &eqBandSliders[2], &compAmountSlider, &limiterCeilingSlider };
    for (int i = 0; i < 5; ++i)
    {
        auto& s = *sliders[i];
        // A slider held by the mouse is left alone, so a refresh can't pull it away from the
        // user's drag.
        if (processor->parameters.getParameter (ids[i]) == nullptr || s.isMouseButtonDown())
            continue;
        const double v = eqPageValue (ids[i]);
        // The tolerance ignores float to double rounding: 3.00005 against 3.0 leaves the slider as
        // it is.
        if (std::abs (s.getValue() - v) > 1e-4)
            s.setValue (v, juce::dontSendNotification);
    }
    eqView.curveColour = lookRecord.skinColour;
    const double rate = processor->getSampleRate();
    // The processor reports 0 until a sample rate has been set, so the curve uses 48000 until
    // then.
    eqView.sampleRate = rate > 0.0 ? rate : 48000.0;
}

// Handles controller input while a control is being edited. eqEditTarget is 0 to 5 for a band, 6
// for the compressor amount, 7 for the limiter ceiling, and negative for none. False hands the
// input back to the caller; during an edit the result is always true, even for inputs the target
// has no use for.
bool QSMainView::handleEqPadInput (int input)
{
    if (eqEditTarget < 0)
        return false;
    if (input == 4 || input == 5)
    {
        eqEditTarget = -1;
        showScreenMessage ("EQ: DONE");
        processor->playUiNote (79, 0.12f, 0.25f);
        return true;
    }
    // The single-value targets have one axis, so 0 and 3 both raise the value and 1 and 2 both
    // lower it. Bands use the four inputs separately.
    const bool up = input == 0 || input == 3, down = input == 1 || input == 2;
    if (eqEditTarget == 7)
    {
        // Each press moves 0.1 dB and is clamped to the slider's range: from -0.05, a step up
        // gives 0.05 and is written as 0.
        if (up || down)
            writeEqPageParameter (qsParamId::limCeil, juce::jlimit (-12.0f, 0.0f, eqPageValue (qsParamId::limCeil) + (up ? 0.1f : -0.1f)));
    }
    else if (eqEditTarget == 6)
    {
        // Steps of 0.05 cross the whole 0 to 1 range in 20 presses.
        if (up || down)
            writeEqPageParameter (qsParamId::compAmt, juce::jlimit (0.0f, 1.0f, eqPageValue (qsParamId::compAmt) + (up ? 0.05f : -0.05f)));
    }
    else if (eqEditTarget <= 5)
    {
        // The edited band is selected first, because the calls below act on the selected band, and
        // so do the sliders refreshed at the end.
        eqView.selectedBand = eqEditTarget;
        switch (input)
        {
            case 0: eqView.moveSelectedBand (0.0, 1.0); break;
            case 1: eqView.moveSelectedBand (0.0, -1.0); break;
            case 2: eqView.moveSelectedBand (-1.0, 0.0); break;
            case 3: eqView.moveSelectedBand (1.0, 0.0); break;
            case 6: eqView.scaleSelectedWidth (1); break;
            case 7: eqView.scaleSelectedWidth (-1); break;
            default: break;
        }
    }
    refreshEqPage();
    return true;
}
