#include "ui/editor/QSMainView.h"

#include "ui/editor/QSFrameKeys.h"

void QSMainView::applySettings()
{
}

void QSMainView::applyThemeColour()
{
}

void QSMainView::tuneForMachine()
{
}

void QSMainView::showPage (int page)
{
    // There is no page 1 to show: the FLIP page's number leads to SYSTEM.
    if (page == 1)
        page = 2;
    settings.page = page;
    pageTabs.currentPage = page;
    screenView.setVisible (page == 0 || playState.bigScreen);
    systemPage.setVisible (page == 2);
    mediaPage.setVisible (page == 3);
    flipPage.setVisible (false);
    updateScreenButtons();
}

void QSMainView::updateScreenButtons()
{
}

void QSMainView::raiseOverlays()
{
}

void QSMainView::updateStickLabels()
{
}

void QSMainView::ensureDefaultProfile()
{
}

void QSMainView::checkForUpdates (bool)
{
}

void QSMainView::setWindowControlsVisible (bool visible)
{
    sizeGrip.setVisible (visible);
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
