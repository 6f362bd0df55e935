#include "ui/editor/QSMainView.h"

#include "ui/editor/QSFrameKeys.h"
#include "ui/editor/platform/QSWindow.h"
#include "input/PadEngine.h"
#include "mascot/StarBuddy.h"

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

int QSMainView::timerRateForQuality (int quality) noexcept
{
    return quality <= 0 ? 60 : (quality == 1 ? 30 : 20);
}

void QSMainView::timerCallback()
{
    tick();
}

bool QSMainView::showsOnScreen()
{
    for (const juce::Component* c = this; c != nullptr; c = c->getParentComponent())
    {
        if (! c->isVisible())
            return false;
        if (c->getParentComponent() != nullptr)
            continue;
        auto* peer = c->getPeer();
        if (peer == nullptr)
            return false;
        const double now = juce::Time::getMillisecondCounterHiRes();
        auto& m = minimisedCheck;
        if (m.peer != peer || now - m.checkedMs >= 100.0 || now < m.checkedMs)
        {
            m.peer = peer;
            m.checkedMs = now;
            m.minimised = peer->isMinimised();
        }
        return ! m.minimised;
    }
    return false;
}

bool QSMainView::isTickLate (double nowMs, double lastMs, double periodMs) noexcept
{
    return nowMs - lastMs > juce::jmax (2.5 * periodMs, 40.0);
}

void QSMainView::stallGuard()
{
    if (isTickLate (clock(), lastTickMs, (double) getTimerInterval()))
        timerCallback();
}

// Windows' peer passes repaints on to the window only when the display reports a vertical blank; where that never
// comes (Wine) the window keeps its first frame. After a few ticks without a paint the view hands the held
// repaints on itself, each tick until the window paints by itself again; with none held that does nothing.
void QSMainView::keepPaintsFlowing()
{
    constexpr int quietTicksAllowed = 3;
    auto& w = paintWatch;

    if (w.paints != w.seen)
    {
        w.seen = w.paints;
        w.quietTicks = 0;
        return;
    }
    if (++w.quietTicks < quietTicksAllowed)
        return;

    // Painting now reads the window's messages, and one of them may close the view.
    const juce::Component::SafePointer<QSMainView> alive (this);
    qsWin::flushHeldRepaints (*this);
    if (alive != nullptr)
        w.seen = w.paints;  // its own paints do not count as the window's
}

void QSMainView::tick()
{
    // A close request or a click that a round trip read off the X connection is handled now, not whenever the
    // next event arrives.
    const juce::Component::SafePointer<QSMainView> alive (this);
    qsWin::dispatchQueuedEvents();
    if (alive == nullptr)
        return;

    if (standalone)
    {
        // The framework notices an interrupt, and the wake-up a terminate request writes, only between runs of
        // its message queue; with frames slower than their period the queue never runs dry, so the frame passes
        // both on.
        if (takeInterrupt() && onQuitRequest)
            onQuitRequest();
        if (onTerminateRequest && takeTerminateRequest())
            onTerminateRequest();
        // On the way out no frame is made: without new repaints the queue drains and the quit goes through.
        if (quitPending())
            return;
    }

    const double now = clock();
    const double interval = lastTickMs > 0.0 ? now - lastTickMs : 0.0;
    tickState.dt = static_cast<float> (juce::jlimit (0.0, 0.05, (now - lastTickMs) / 1000.0));
    lastTickMs = now;
    const float dt = tickState.dt;

    const bool showing = showingNow();
    if (showing != wasShowing)
    {
        wasShowing = showing;
        QSPadEngine::getInstance().setPadClientWantsPad (padClientId, showing);
    }
    autoQualityTick (interval, showing);
    updateRumbleAnalysis();
    if (! showing)
    {
        // The pad frame runs while hidden too: a pad pulled out or handed over is noticed at once.
        handleControllerFrame();
        return;
    }

    ++tickState.tickCount;
    const auto tickCount = tickState.tickCount;
    keepPaintsFlowing();
    if (alive == nullptr)
        return;

    if (standalone && tickCount % 6 == 0)
    {
        attachFrameKeys();
        keepKeyboardFocus();
    }
    tickUpdates();
    tickFeedbackAsk (dt);
    tickCommonSteps (dt);

    if (overlay.isLockerShowing())
    {
        tickLocker (dt);
        return;
    }

    // The play tick.
    tickPlayStart (dt);
    // The prompts and hints read the pad snapshot this frame writes.
    handleControllerFrame();
    tickPaintLayers (dt);
    tickStickerLayer (dt);
    controlsScreen.animate (dt);
    tickHints (dt);
    if (! overlay.isOpen())
        tickWorld (dt);
    tickStickDemo (dt);
    tickSkinWear (dt);

    if (lookRecord.animate)
        lookRecord.time += dt;
    lookRecord.level = juce::jlimit (0.0f, 1.0f, processor->outputLevel.load() * 2.5f);

    tickHaptics();
    tickBootScreen (dt);
    playQueuedUiNotes (dt);
    tickScreen (dt);
    tickAutoView (dt);
    tickLightBar (dt);
    tickProjectHandOver();
    tickStickDisplay();
    tickFrameStats (dt);

    // The text scale follows a live resize once it has settled.
    if (tickState.scaleChanged && now - tickState.scaleChangedMs >= 220.0)
    {
        tickState.scaleChanged = false;
        tickState.padResizing = false;
        updateTextScale();
        repaint();
    }

    feedPad (dt);
    tickStages();
    tickEraAndMotion();
    tickButtonStates (dt);
    tickPanels (dt);
    finishTick (dt);
}

void QSMainView::makeOutputKeeper()
{
    auto* holder = juce::StandalonePluginHolder::getInstance();
    if (holder == nullptr)
        return;
    outputKeeper = std::make_unique<qsAudioKeep::Keeper> (holder->deviceManager, "app", 2);
    juce::Component::SafePointer<QSMainView> safe (this);
    outputKeeper->onOutputDropped = [safe] (const juce::String& name)
    {
        if (safe != nullptr)
            safe->showScreenMessage ("OUTPUT DROPPED: " + name.toUpperCase() + " - RECONNECTS WHEN IT'S BACK");
    };
    outputKeeper->onOutputBack = [safe] (const juce::String& name)
    {
        if (safe != nullptr)
            safe->showScreenMessage ("OUTPUT BACK: " + name.toUpperCase());
    };
}

void QSMainView::playQueuedUiNotes (float dt)
{
    if (queuedUiNotes.empty())
        return;
    for (auto& n : queuedUiNotes)
        n.delay -= dt;
    for (const auto& n : queuedUiNotes)
        if (n.delay <= 0.0f)
            processor->playUiNote (n.note, n.gain, n.variant);
    queuedUiNotes.erase (std::remove_if (queuedUiNotes.begin(), queuedUiNotes.end(),
                                         [] (const QueuedUiNote& n) { return n.delay <= 0.0f; }),
                         queuedUiNotes.end());
}

void QSMainView::runBeatClock (float dt)
{
    // Only a visiting mascot or audible sound needs a beat.
    const auto& roamer = overlay.roamingBuddy;
    const auto& own = overlay.buddy;
    const bool wanted = lookRecord.level >= 0.005f || (roamer != nullptr && roamer->visiting)
                        || (own != nullptr && own->isVisible() && own->visiting);
    if (! wanted)
    {
        sharedBeatValid = false;
        pad.beatRunning = false;
        return;
    }
    auto& p = *processor;
    tempoTracker.pushAudio (p.analysisRingL.data(), p.analysisRingR.data(), p.analysisWritePos.load(),
                            p.getSampleRate(), dt);
    TempoTracker::BeatSource in;
    in.source = p.beatSource.load();
    in.beats = p.beatPosition.load();
    in.bpm = p.beatTempo.load();
    in.stampMs = p.beatStamp.load() * 1000.0;
    in.nowMs = clock();
    in.outputLevel = p.outputLevel.load();
    tempoTracker.advanceBeat (in, dt);

    sharedBeatValid = tempoTracker.beatValid;
    sharedBeatPosition = tempoTracker.beatPosition;
    sharedBeatBpm = tempoTracker.beatBpm;
    pad.beatRunning = sharedBeatValid;
    pad.beatPhase = (float) (sharedBeatPosition - std::floor (sharedBeatPosition));
}

void QSMainView::attachFrameKeys()
{
    auto* top = getTopLevelComponent();
    auto& keys = frameKeys();
    if (top == this || top == keys.frame.getComponent())
        return;
    if (auto* old = keys.frame.getComponent())
        old->removeKeyListener (&keys);
    top->addKeyListener (&keys);
    keys.frame = top;
    keys.view = this;
}

void QSMainView::setUiScale (float scale)
{
    settings.zoom2 = scale;
    tickState.scaleChangedMs = clock();
    const bool onScreen = isVisible()
                          && ((getParentComponent() != nullptr && getParentComponent()->isShowing())
                              || (isOnDesktop() && getPeer() != nullptr && ! getPeer()->isMinimised()));
    if (onScreen)
    {
        tickState.scaleChanged = true;
        tickState.padResizing = true;
    }
    else
    {
        updateTextScale();
    }
}

void QSMainView::updateTextScale()
{
    tickState.drawScale = settings.zoom2;
    const float factor = settings.textSize <= 0 ? 1.2f : (settings.textSize == 1 ? 1.45f : 1.7f);
    const float boost = settings.zoom2 >= 1.0f
                            ? 1.0f
                            : juce::jlimit (1.0f, 1.4f, std::pow (1.0f / juce::jmax (settings.zoom2, 0.3f), 0.47f));
    if (std::abs (boost - LookState::textBoost) + std::abs (factor - LookState::textScale) < 0.001f)
        return;
    LookState::textBoost = boost;
    LookState::textScale = factor;
    pad.invalidateBodyCache();
    repaint();
}
