/*
 * Drives the main view's animation tick, lowers AUTO quality when frames run heavy, and throws
 * sparks on presses and knob drags. The shared state is settings: applyPacing first lets
 * applyHardwareTier choose an AUTO level, then updateVBlank turns that level into a vblank or
 * timer source for timerCallback. autoQualityTick passes frame times to autoMeter, and a true
 * result moves autoLevel one step and saves it.
 */
#include "ui/editor/QSMainView.h"

#include "ui/editor/HardwareTier.h"

// Frame pacing, AUTO quality and the machine tuning of the main view.

void QSMainView::tuneForMachine()
{
    HardwareInfo info;
    if (! tuneForHardware (settings, info))
        return;
    settings.save();
    toastText = "TUNED FOR THIS PC: " + hardwareSummary (info);
    toastTime = 4.5f;
}

void QSMainView::updateVBlank()
{
    const auto pacing = framePacingFor (standalone, settings.fpsMode3, settings.lowCpu, settings.quality2,
                                        settings.autoLevel);
    if (pacing.vblank)
    {
        // Both sources call timerCallback, so one is stopped before the other starts; with both
        // alive the view would tick twice as often.
        stopTimer();
        if (vblankAttachment == nullptr)
            vblankAttachment = std::make_unique<juce::VBlankAttachment> (this, [this] { timerCallback(); });
        return;
    }
    vblankAttachment.reset();
    // Calling startTimer on a running timer restarts its countdown, so it is called only when the
    // timer is stopped or the period changed.
    if (! isTimerRunning() || getTimerInterval() != pacing.periodMs)
        startTimer (pacing.periodMs);
}

void QSMainView::autoQualityTick (double frameMs, bool showing)
{
    if (! showing)
        autoMeter.skipNext = true;
    else
        autoQualityStep (frameMs);
}

void QSMainView::autoQualityStep (double frameMs)
{
    if (settings.quality2 != 3)
        return;
    const double load = processor != nullptr ? processor->getDspLoad() : 0.0;
    // Under vblank pacing the timer is stopped, so the interval passed here is 0.
    if (autoMeter.sample (frameMs, (double) getTimerInterval(), load, bootScreen != nullptr))
        stepDownAutoQuality();
}

void QSMainView::stepDownAutoQuality()
{
    // Level 2 is the floor: steps go 0 to 1 to 2 and stop there.
    if (settings.autoLevel >= 2)
        return;
    settings.autoLevel += 1;
    applySettings();
    showScreenMessage (settings.autoLevel == 1 ? "AUTO QUALITY: BALANCED - IT WAS RUNNING HEAVY"
                                               : "AUTO QUALITY: PERFORMANCE - IT WAS RUNNING HEAVY");
    settings.save();
    overlay.refreshAndRepaint();
}

void QSMainView::applyHardwareTier()
{
    const auto& info = processHardware();
    const auto sig = hardwareTierSignature (info);
    // An unchanged signature keeps the saved level, including steps already taken by
    // stepDownAutoQuality.
    if (settings.autoSig == sig)
        return;
    const auto power = qsPlatform::readPowerStatus (qsPlatform::hardwareSource());
    const auto tier = autoTierFor (info, power.known ? power.onBattery : info.onBattery);
    settings.autoLevel = tier.autoLevel;
    settings.autoOsCap = tier.autoOsCap;
    settings.autoSig = sig;
    autoMeter.restart();
    settings.save();
}

void QSMainView::applyPacing()
{
    // Must come before updateVBlank, which reads autoLevel to choose the pacing.
    if (settings.quality2 == 3)
        applyHardwareTier();
    updateVBlank();
    if (! settings.animations || settings.getEffectiveQuality() > 1)
        fxOverlay.clear();
}

void QSMainView::tickEffects (float dt)
{
    fxOverlay.tick (dt);
}

//==============================================================================
// Press and knob sparks.

void QSMainView::PressFX::mouseDown (const juce::MouseEvent& e)
{
    auto* pressed = e.eventComponent;
    if (pressed == nullptr || pressed == &view.overlay || view.overlay.isParentOf (pressed)
        || dynamic_cast<juce::ToggleButton*> (pressed) != nullptr)
        return;
    // The flash time is stamped before the next test, so buttons inside screenView still flash
    // though they throw no sparks.
    if (dynamic_cast<juce::Button*> (pressed) != nullptr)
        pressed->getProperties().set ("flashT", view.lookRecord.time);
    if (pressed == &view.pad || pressed == &view.screenView || view.screenView.isParentOf (pressed))
        return;
    const bool slider = dynamic_cast<juce::Slider*> (pressed) != nullptr;
    view.fxOverlay.emitSparks (e.getEventRelativeTo (&view).position, view.lookRecord.skinColour, slider ? 0.6f : 1.0f);
}

void QSMainView::PressFX::mouseDrag (const juce::MouseEvent& e)
{
    auto* slider = dynamic_cast<juce::Slider*> (e.eventComponent);
    if (slider == nullptr || ! view.settings.knobTrails || view.lookRecord.time - lastKnobSpark < 0.05f)
        return;
    lastKnobSpark = view.lookRecord.time;
    auto area = slider->getBounds().withTrimmedBottom (18).toFloat();
    // getBounds is relative to the slider's parent, so the parent's position is added to reach
    // view coordinates.
    if (auto* parent = slider->getParentComponent(); parent != nullptr && parent != &view)
        area += parent->getPosition().toFloat();
    // Angle 0 points straight up and grows clockwise. A 60 by 60 area gives r = 26, so a quarter
    // turn puts the sparks 26 pixels right of the centre.
    const float r = juce::jmin (area.getHeight(), area.getWidth()) * 0.5f - 4.0f;
    const auto rotary = slider->getRotaryParameters();
    const float t = rotary.startAngleRadians
                    + (rotary.endAngleRadians - rotary.startAngleRadians)
                          * (float) slider->valueToProportionOfLength (slider->getValue());
    const auto c = area.getCentre();
    view.fxOverlay.emitSparks ({ c.x + std::sin (t) * r, c.y - std::cos (t) * r }, view.lookRecord.skinColour, 0.35f);
}
