#include "ui/editor/QSMainView.h"

#include "input/PadEngine.h"

// What the drawn controller shows of the sound: the view writes the pad's inputs from the processor's
// published values (atomics only, read on the message thread) and then ticks the pad.

void QSMainView::feedPad (float dt)
{
    auto& p = *processor;
    const auto out = p.outputLevel.load();

    // The pad's level is the look record's audio level (the tick set it from the same reading).
    pad.level = lookRecord.level;

    // The speaker meters: -36 dB and below empty, -9 dB and above full.
    pad.glowOverride = juce::jlimit (0.0f, 1.0f, juce::jmap (juce::Decibels::gainToDecibels (out, -100.0f), -36.0f, -9.0f, 0.0f, 1.0f));

    const auto fx = p.isFxAllOn();
    const auto flips = p.isFlipAllOn();

    if (fx != pad.fxOn)
    {
        pad.fxOn = fx;
        pad.repaintControl (17);
        pad.repaintControl (14);
    }

    pad.flipsOn = flips;
    pad.vibeFlash = juce::jmax (0.0f, pad.vibeFlash - dt);

    auto& engine = QSPadEngine::getInstance();
    const auto motors = engine.isActiveClient (padClientId) && engine.isPadOpen();
    pad.rumbleTarget[0] = motors ? engine.getLowMotorLevel() : 0.0f;
    pad.rumbleTarget[1] = motors ? engine.getHighMotorLevel() : 0.0f;

    pad.coveredByOverlay = overlay.isFullyShown();
    pad.tick (dt);
}
