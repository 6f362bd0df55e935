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
        stopTimer();
        if (vblankAttachment == nullptr)
            vblankAttachment = std::make_unique<juce::VBlankAttachment> (this, [this] { timerCallback(); });
        return;
    }
    vblankAttachment.reset();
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
    if (autoMeter.sample (frameMs, (double) getTimerInterval(), load, bootScreen != nullptr))
        stepDownAutoQuality();
}

void QSMainView::stepDownAutoQuality()
{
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
    if (settings.quality2 == 3)
        applyHardwareTier();
    updateVBlank();
}
