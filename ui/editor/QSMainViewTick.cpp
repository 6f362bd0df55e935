#include "ui/editor/QSMainView.h"

#include "ui/editor/QSFrameKeys.h"

int QSMainView::timerRateForQuality (int quality) noexcept
{
    return quality <= 0 ? 60 : (quality == 1 ? 30 : 20);
}

void QSMainView::timerCallback()
{
    tick();
}

void QSMainView::stallGuard()
{
    const double period = getTimerInterval() > 0 ? getTimerInterval() : 16.0;
    if (juce::Time::getMillisecondCounterHiRes() - lastTickMs > juce::jmax (40.0, 2.5 * period))
        tick();
}

void QSMainView::tick()
{
    const double now = juce::Time::getMillisecondCounterHiRes();
    tickState.dt = static_cast<float> (juce::jlimit (0.0, 0.1, (now - lastTickMs) / 1000.0));
    lastTickMs = now;
    ++tickState.tickCount;

    if (standalone && tickState.tickCount % 6 == 0)
        attachFrameKeys();

    // The text scale follows a live resize once it has settled.
    if (tickState.scaleChanged && now - tickState.scaleChangedMs >= 220.0)
    {
        tickState.scaleChanged = false;
        tickState.padResizing = false;
        updateTextScale();
        repaint();
    }

    // The processor remembers the intro while it runs, so a reopened plug-in editor does not play it again.
    if (bootScreen != nullptr)
    {
        processor->bootIntroShown.store (true);
        if (bootScreen->isFinished())
        {
            removeChildComponent (bootScreen.get());
            bootScreen.reset();
        }
    }

    if (lookRecord.animate)
        lookRecord.time += tickState.dt;
}

void QSMainView::updateVBlank()
{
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
    tickState.scaleChangedMs = juce::Time::getMillisecondCounterHiRes();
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
