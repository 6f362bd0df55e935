/*
 * Keeps the rumble side of the processor in step with the view. tickHaptics picks up what a
 * restored project brought along, through flags the processor holds, and refreshes the meters'
 * latency; updateRumbleAnalysis switches the analysis on or off.
 */
#include "ui/editor/QSMainView.h"

#include "input/HapticsSync.h"
#include "input/PadEngine.h"

void QSMainView::syncHapticsWithProcessor()
{
    HapticsSyncContext context { *processor, settings, QSPadEngine::getInstance(),
                                 [this] { overlay.repaint(); }, {} };
    syncHaptics (context);
}

void QSMainView::updateRumbleAnalysis()
{
    const auto& engine = QSPadEngine::getInstance();
    // The RUMBLE tab's meters show the analysis with or without a pad; the pad still rumbles only by its own switches.
    const bool wanted = rumbleAnalysisWanted (engine.isActiveClient (padClientId), engine.padRumbles(), settings)
                        || overlay.getRumbleMeters().isShowing();
    // Sets the switch only on a change.
    if (wanted != processor->rumbleAnalyser.isAnalysisWanted())
        processor->rumbleAnalyser.setAnalysisWanted (wanted);
}

void QSMainView::tickHaptics()
{
    auto& p = *processor;

    // The flag is only read here, so the sync repeats on each tick while it stays set.
    if (p.rumbleRestored.load())
        syncHapticsWithProcessor();

    // The exchange clears the flag, so one restore is handled once.
    if (p.padMapRestored.exchange (false))
    {
        const auto text = p.getPadMap();
        if (text.isNotEmpty() && text != settings.padMap)
        {
            settings.padMap = text;
            padButtonMap = PadButtonMap::fromString (text);
            settings.save();
            showScreenMessage ("CONTROLLER BINDS FROM THE PROJECT");
        }
    }

    if (tickState.tickCount % 30 == 0)
    {
        // Two blocks in milliseconds: 512 at 48000 gives about 21.3, while 64 gives 2.7 and is
        // raised to 3.
        const double rate = p.getSampleRate();
        const int block = p.getBlockSize();
        if (rate > 0.0 && block > 0)
            p.rumbleAnalyser.setDisplayLatencyMs ((float) juce::jlimit (3.0, 60.0, block * 2.0 / rate * 1000.0));
    }
}
