/*
 * Offers the factory presets through a popup menu and a browser screen, and opens the sticker book
 * and the controls screen. Both preset routes end in the same processor actions: load by index,
 * roll a new sound or reset. The opening methods first clear conflicting layers, then show and
 * raise their panel, and report the new window shape last. A final method steps the rate of the
 * two motion bars, by note division or by frequency.
 */
#include "ui/editor/QSMainView.h"

#include "engine/FactoryPresets.h"
#include "engine/ParameterIds.h"
#include "input/screens/QSPresetScreen.h"
#include "ui/i18n/Translate.h"

// The preset menu and browser, the browser's callbacks, and the view's ways into its panels.

void QSMainView::showPresetMenu()
{
    const int current = processor->currentPreset.load();
    const auto& presets = factoryPresets();

    juce::PopupMenu menu;
    menu.setLookAndFeel (&look);
    for (const auto& category : presetCategoryNames())
    {
        juce::PopupMenu sub;
        bool holdsCurrent = false;
        for (size_t i = 0; i < presets.size(); ++i)
        {
            // Matching uses the untranslated category names; translation applies only to the text
            // shown, so the grouping does not depend on the language.
            if (category != presets[i].category)
                continue;
            const bool isCurrent = (int) i == current;
            holdsCurrent = holdsCurrent || isCurrent;
            // Item ids are the preset index plus one, because JUCE reports 0 when a menu is
            // dismissed. presetMenuResult takes the one off again: preset 0 has id 1.
            sub.addItem ((int) i + 1, ::translate (presets[i].name), true, isCurrent);
        }
        // Categories stay in their place even when empty, greyed out.
        const bool empty = sub.getNumItems() == 0;
        menu.addSubMenu (::translate (category), sub, ! empty, nullptr, holdsCurrent);
    }
    menu.addSeparator();
    menu.addItem (1001, ::translate ("VIBE - ROLL A NEW SOUND"));
    menu.addItem (1000, ::translate ("INIT - EVERYTHING BACK TO DEFAULT"));

    // The menu answers later, when the view may already be gone. The safe pointer turns null in
    // that case and the choice is dropped.
    juce::Component::SafePointer<QSMainView> safe (this);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&presetDisplay).withMinimumWidth (presetDisplay.getWidth()),
                        [safe] (int id)
                        {
                            if (safe != nullptr)
                                safe->presetMenuResult (id);
                        });
}

void QSMainView::presetMenuResult (int id)
{
    if (id == 0)
        return;
    // The two fixed ids are tested before the preset range, so they would hide presets with those
    // ids. The list has to stay below 1000 entries for each preset to remain reachable.
    if (id == 1000)
    {
        processor->resetAllParameters();
        showScreenMessage ("INIT");
    }
    else if (id == 1001)
    {
        rollVibe();
    }
    else if (juce::isPositiveAndBelow (id - 1, (int) factoryPresets().size()))
    {
        loadFactoryPreset (id - 1);
    }
}

void QSMainView::openPresetScreen()
{
    if (playState.bigScreen)
        toggleBigScreen();
    if (playState.zoneMode == 1)
    {
        // The touchpad lock steps aside silently and comes back once the screen is clear again.
        playState.zoneMode = -1;
        updateOverlayLayerVisibility();
        repaint();
        if (onWindowShapeChanged)
            onWindowShapeChanged();
        // Set only when the lock was on, so that closing the screen does not switch on a lock the
        // user never had.
        reenterTouchpadLock = true;
    }
    presetScreen.accent = lookRecord.skinColour;
    presetScreen.padMode = prevPadState.connected;
    presetScreen.setBounds (screenArea().toNearestInt());
    // The browser starts on the preset reported by its callback, or on -1 when no callback is set.
    presetScreen.selectPreset (presetScreen.currentPresetIndex ? presetScreen.currentPresetIndex() : -1);
    presetScreen.setVisible (true);
    presetScreen.toFront (false);
    if (presetScreen.isShowing())
        presetScreen.grabKeyboardFocus();
    presetScreen.startTimer (16);
    // toFront has just put the browser above its siblings, so the thin overlay layers must be
    // lifted over it again.
    raiseOverlays();
    if (onWindowShapeChanged)
        onWindowShapeChanged();
}

//==============================================================================
// The preset browser's callbacks.

void QSMainView::presetPicked (int index)
{
    loadFactoryPreset (index);
}

void QSMainView::presetVibe()
{
    rollVibe();
}

void QSMainView::presetInit()
{
    processor->resetAllParameters();
    showScreenMessage ("INIT");
}

int QSMainView::currentPresetIndex()
{
    return processor->currentPreset.load();
}

void QSMainView::presetSound (int note)
{
    processor->playUiNote (note, 0.12f, 0.25f);
}

void QSMainView::presetScreenClosed()
{
    // JUCE expects a component to be showing before it takes keyboard focus, hence the check.
    if (isShowing())
        grabKeyboardFocus();
    if (onWindowShapeChanged)
        onWindowShapeChanged();
}

//==============================================================================
// Navigation.

void QSMainView::openStickerBook()
{
    if (overlay.isOpen())
        overlay.closeOverlay();
    if (player.isOpen())
        player.barOpen = player.libraryOpen = false;
    // Calling this while the book is already open only raises it; the cursor, preview and drag
    // state are left as they are.
    if (! stickerBook.open)
    {
        // Each opening starts on the first cell of the page it was closed on.
        stickerBook.cursor = stickerBook.page * StickerBook::cellsPerPage;
        stickerBook.previewIndex = -1;
        stickerBook.cursorShown = stickerBook.dragging = false;
        if (stickerBook.onCursorChanged)
            stickerBook.onCursorChanged();
    }
    stickerBook.setVisible (true);
    stickerBook.open = true;
    stickerBook.toFront (false);
    stickerBook.repaint();
    if (onWindowShapeChanged)
        onWindowShapeChanged();
}

void QSMainView::openControlsScreen()
{
    if (overlay.isOpen())
        overlay.closeOverlay();
    if (playState.zoneMode != -1)
        leaveZones (false);
    // Clears a close that may be under way. Selection and scroll are reset only if the screen was
    // hidden, so reopening it while it is still visible keeps the user's place.
    controlsScreen.closing = false;
    if (! controlsScreen.isVisible())
        controlsScreen.selected = 0, controlsScreen.targetScroll = 0.0f;
    controlsScreen.setVisible (true);
    controlsScreen.toFront (false);
    if (controlsScreen.onSound)
        controlsScreen.onSound (79);
    controlsScreen.repaint();
    raiseOverlays();
    if (onWindowShapeChanged)
        onWindowShapeChanged();
}

void QSMainView::stepMotionDivision (int bar, int delta)
{
    if (! juce::isPositiveAndBelow (bar, 2))
        return;
    auto& params = processor->parameters;
    if (motionSyncButtons[(size_t) bar].getToggleState())
    {
        const char* id = bar == 0 ? qsParamId::memDiv : qsParamId::discDiv;
        // The choice has 13 entries and wraps both ways. delta % 13 is at least -12, so adding 13
        // keeps the sum positive: index 0 with delta -1 gives 12.
        if (auto* division = dynamic_cast<juce::AudioParameterChoice*> (params.getParameter (id)))
            processor->setParameterValue (id, (float) ((13 + division->getIndex() + delta % 13) % 13));
    }
    else
    {
        static const std::vector<float> steps[2] { { 0.1f, 0.25f, 0.5f, 1.0f, 2.0f, 4.0f, 8.0f },
                                                   { 1.0f, 2.0f, 4.0f, 6.0f, 8.0f, 12.0f, 16.0f, 24.0f } };
        const char* id = bar == 0 ? qsParamId::memHz : qsParamId::discHz;
        if (auto* hz = params.getRawParameterValue (id))
        {
            const auto& list = steps[bar];
            const int n = (int) list.size();
            const float v = hz->load();
            // The current rate may lie between list entries, so the step starts from the nearest
            // one. The strict comparison keeps the lower entry on a tie: on bar 0, 3.0 is equally
            // far from 2.0 and 4.0, counts as 2.0, and a step up gives 4.0.
            int nearest = 0;
            for (int i = 1; i < n; ++i)
                if (std::abs (list[(size_t) i] - v) < std::abs (list[(size_t) nearest] - v))
                    nearest = i;
            // Wraps at both ends, so on bar 1 a step up from 24 goes to 1.
            processor->setParameterValue (id, list[(size_t) (((nearest + delta) % n + n) % n)]);
        }
    }
    updateMotionBarButtons();
}
