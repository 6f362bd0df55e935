#include "ui/editor/QSMainView.h"

#include "ui/editor/QSFrameKeys.h"
#include "input/PadEngine.h"
#include "input/PulseState.h"
#include "ui/i18n/Translate.h"
#include "ui/look/ThemeTables.h"

void QSMainView::applySettings()
{
    syncHapticsWithProcessor();
    padPulsesEnabled.store (settings.vibration);

    auto& p = *processor;
    p.musicThruFx.store (settings.bgmThruFx);
    applyPacing();

    const int level = settings.getEffectiveQuality();
    settings.performanceMode = level > 1;
    lookRecord.animate = settings.animations && level < 2;
    updateTextScale();

    p.lowCpu.store (settings.lowCpu);
    pad.skinMotionEnabled = settings.skinMotion && settings.animations && ! settings.performanceMode && ! settings.lowCpu;

    p.gameVolume.store (settings.gameVolume2);
    p.glitchVolume.store (settings.glitchVolume2);
    p.musicVolume.store (settings.bgmVolume);
    p.musicThruFx.store (settings.bgmThruFx);

    // The SYSTEM page's SHELL and AUTO VIEW buttons, and the tooltips.
    const auto shellText = juce::String ("SHELL: ") + shellFinishName (juce::jlimit (0, 20, settings.shell));
    if (pageButtons[shellButton].getButtonText() != shellText)
        pageButtons[shellButton].setButtonText (shellText);
    soundButtons[autoViewButton].setToggleState (settings.autoCycle > 0, juce::dontSendNotification);
    auto& tips = screenButtons[helpButton];
    if (tips.getToggleState() != settings.tipsOn)
        tips.setToggleState (settings.tipsOn, juce::dontSendNotification);
    if (! settings.tipsOn)
        tooltipWindow.reset();
    else if (tooltipWindow == nullptr)
    {
        tooltipWindow = std::make_unique<juce::TooltipWindow> (this, 650);
        tooltipWindow->setLookAndFeel (&look);
    }
    repaint();
}

void QSMainView::applyThemeColour()
{
}

void QSMainView::raiseOverlays()
{
    // Bottom to top; hidden or absent layers are skipped.
    std::vector<juce::Component*> layers;
    for (juce::Component* c : std::initializer_list<juce::Component*> {
             &peelLayer, &devOverlays[1], &devOverlays[0],
             devPanel.getParentComponent() == this ? &devPanel : nullptr, &devButton, &bubble })
        if (c != nullptr && c->isVisible() && c->getParentComponent() == this)
            layers.push_back (c);
    if (layers.empty())
        return;

    int top = -1;
    for (int i = getNumChildComponents(); --i >= 0;)
        if (! getChildComponent (i)->isAlwaysOnTop())
        {
            top = i;
            break;
        }
    bool inOrder = true;
    for (size_t k = 0; k < layers.size(); ++k)
        if (getIndexOfChildComponent (layers[layers.size() - 1 - k]) != top - (int) k)
            inOrder = false;
    if (inOrder)
        return;
    for (auto* c : layers)
        c->toFront (false);
}

void QSMainView::showScreenMessage (const juce::String& englishText)
{
    screenMessage = englishText;
    screenMessageLife = screenMessageTicks;
    if (devPanel.isOpen())
    {
        devPanel.message = englishText;
        devPanel.messageTime = 4.0f;
        devPanel.repaint();
    }
}

juce::String QSMainView::screenMessageShown() const
{
    return screenMessageLife > 0 ? ::translate (screenMessage) : juce::String();
}

float QSMainView::screenMessageAlpha() const noexcept
{
    return juce::jmin ((float) screenMessageLife / 20.0f, 1.0f);
}

void QSMainView::queueUiNote (float delay, int note, float gain, float variant)
{
    queuedUiNotes.push_back ({ delay, note, gain, variant });
}

void QSMainView::playerMessage (const juce::String& text)
{
    showScreenMessage (text);
}

void QSMainView::bootChime()
{
    processor->playStartupChime();
}

void QSMainView::viewClicked (const juce::MouseEvent& e)
{
    auto& engine = QSPadEngine::getInstance();
    if (engine.getNumClients() > 1)
        engine.claimPad (padClientId, true);

    auto* clicked = e.eventComponent;
    if (! settings.uiClicks || clicked == nullptr)
        return;
    bool inPanel = false;
    for (const juce::Component* c : std::initializer_list<const juce::Component*> {
             &overlay, &profilePanel, &padMapPanel, &devPanel, &systemPage, &mediaPage, &flipPage, &controlsScreen,
             &skinSearchPanel, &stickerBook, &pageTabs })
        if (c->isVisible() && (clicked == c || c->isParentOf (clicked)))
        {
            inPanel = true;
            break;
        }
    if (! inPanel)
        return;

    const double now = clock();
    if (now - lastClickSoundMs < 45.0)
        return;
    lastClickSoundMs = now;
    if (dynamic_cast<juce::Button*> (clicked) != nullptr)
        processor->playUiNote (91, 0.14f, 0.12f);
    else
        processor->playUiNote (86, 0.09f, 0.12f);
}

void QSMainView::updateStickLabels()
{
}

void QSMainView::setWindowControlsVisible (bool visible)
{
    sizeGrip.setVisible (visible);
    pad.showWindowButtons = visible;
    pad.repaint();
}

bool QSMainView::isAnyPanelOpen() const
{
    if (playState.settingsOverlayOpen)
        return true;
    for (const juce::Component* c : std::initializer_list<const juce::Component*> { &tour, &padMapPanel, &profilePanel,
                                      &updateCard, &controlsScreen, &skinSearchPanel, &challengesPanel, &buttonsPanel,
                                      &presetScreen, &langPick, &chatCard, &feedbackCard })
        if (c->isVisible())
            return true;
    return false;
}

void QSMainView::updateOverlayLayerVisibility()
{
}

int QSMainView::fourUpView (int quarter) const
{
    quarter = juce::jlimit (0, 3, quarter);
    std::array<int, 4> chosen { -1, -1, -1, -1 };
    auto usedBefore = [&chosen] (int i, int view)
    {
        for (int j = 0; j < i; ++j)
            if (chosen[(size_t) j] == view)
                return true;
        return false;
    };
    for (int i = 0; i <= quarter; ++i)
    {
        const int wanted = settings.quadViews[(size_t) i];
        if (wanted >= 0 && wanted < screenViewCount && ! usedBefore (i, wanted))
        {
            chosen[(size_t) i] = wanted;
            continue;
        }
        int lowest = 0;
        while (lowest < screenViewCount - 1 && usedBefore (i, lowest))
            ++lowest;
        chosen[(size_t) i] = lowest;
    }
    return chosen[(size_t) quarter];
}

bool QSMainView::ownsFrameKeys() const
{
    return frameKeys().view.getComponent() == this;
}
