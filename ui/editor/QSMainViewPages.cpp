/*
 * Switches the page shown under the SCREEN area and lays out the buttons in its corner. showPage
 * maps the requested number, starts a sliding picture of the old page, then updates the settings,
 * the tabs and the visibility of the pages. It finishes with updateScreenButtons, which reads the
 * page and big-screen state just stored, so that state has to be set before the call.
 */
#include "ui/editor/QSMainView.h"

// The page under the SCREEN area (SCREEN 0, SYSTEM 2, MEDIA 3) and the buttons in the SCREEN's corner.

int QSMainView::mappedPage (int page) noexcept
{
    // There is no page 1 to show: the FLIP page's number leads to SYSTEM.
    if (page <= 0)
        return 0;
    // Results are limited to 0, 2 and 3: -4 gives 0, 1 gives 2 and 7 gives 3.
    if (page == 1)
        return 2;
    return juce::jmin (page, 3);
}

void QSMainView::showPage (int page)
{
    page = mappedPage (page);

    // The page being left slides away as a picture.
    if (page != settings.page && settings.animations && ! settings.performanceMode && showingNow() && ! playState.bigScreen)
    {
        // settings.page still holds the old page here, so the picture and the slide direction must
        // be worked out before it is overwritten below.
        juce::Component& old = settings.page == 2 ? static_cast<juce::Component&> (systemPage)
                             : settings.page == 3 ? static_cast<juce::Component&> (mediaPage)
                                                  : static_cast<juce::Component&> (screenView);
        if (old.isVisible() && ! old.getLocalBounds().isEmpty())
            pageSnapshot = old.createComponentSnapshot (old.getLocalBounds(), true, 1.0f);
        pageFx.setBounds (old.getBounds());
        pageFx.direction = page > settings.page ? 1 : -1;
        pageFx.progress = 0.0f;
        pageFx.setVisible (true);
        pageFx.toFront (false);
        raiseOverlays();
    }

    if (playState.bigScreen && page != 0)
    {
        // Only page 0 can be shown big, so the flag is cleared before resized() runs the layout
        // again.
        playState.bigScreen = false;
        resized();
    }
    settings.page = page;
    pageTabs.currentPage = page;
    screenView.setVisible (page == 0 || playState.bigScreen);
    systemPage.setVisible (page == 2);
    mediaPage.setVisible (page == 3);
    flipPage.setVisible (false);
    updateScreenButtons();
    pageTabs.repaint();
}

void QSMainView::updateScreenButtons()
{
    const auto area = screenArea();
    const int R = juce::roundToInt (area.getRight()), T = juce::roundToInt (area.getY());
    const bool big = playState.bigScreen;
    const bool page0 = settings.page == 0;

    auto& full = screenButtons[fullScreenButton];
    full.setBounds (big ? juce::Rectangle<int> (570, 84, 180, 38) : juce::Rectangle<int> (R - 62, T + 3, 56, 20));
    const juce::String fullText = big ? "EXIT FULL SCREEN" : "FULL";
    if (full.getButtonText() != fullText)
    {
        full.setButtonText (fullText);
        full.repaint();
    }
    full.setVisible (true);

    auto& fourUp = screenButtons[fourUpButton];
    fourUp.setBounds (R - 118, T + 3, 52, 20);
    fourUp.setVisible (! big && page0);

    auto& shuffle = screenButtons[shuffleButton];
    shuffle.setBounds (R - 190, T + 3, 68, 20);
    shuffle.setVisible (! big && page0 && settings.quadView);

    // These offsets are chosen from the visibility set just above, so the order matters. They put
    // the 22-pixel help button 4 pixels left of its leftmost visible neighbour: with shuffle
    // starting at R - 190, help spans R - 216 to R - 194.
    const int w = shuffle.isVisible() ? 216 : (fourUp.isVisible() ? 144 : 88);
    auto& help = screenButtons[helpButton];
    help.setBounds (R - w, T + 2, 22, 22);
    help.setVisible (! big);
    screenTitleRoom = shuffle.isVisible() ? 222 : (fourUp.isVisible() ? 150 : 96);
    pageTabs.rightMargin = (float) screenTitleRoom;
}
