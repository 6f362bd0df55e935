/*
 * Spreads the user's settings over the processor, the shared look, the pad and the widgets, and
 * answers questions about which layers are up. applySettings can run after any change: it compares
 * the new values with what is in use and drops the cached pad body or reruns applyThemeColour only
 * where something differs. coveringLayers lists the panels that cover the view, and raiseOverlays
 * uses that list to keep the thin layers beneath them. Screen messages, queued notes and click
 * sounds for the rest of the view are handled here too.
 */
#include "ui/editor/QSMainView.h"

#include "ui/editor/QSFrameKeys.h"
#include "input/PadEngine.h"
#include "mascot/StarBuddy.h"
#include "input/PulseState.h"
#include "input/RumbleOutput.h"
#include "skins/model/SkinColours.h"
#include "ui/screen/mainview/paint/EraColours.h"
#include "ui/i18n/Translate.h"
#include "ui/look/ThemeTables.h"

void QSMainView::applySettings()
{
    syncHapticsWithProcessor();
    if (! settings.glideOn)
        forgetGlideNeutral();  // the next use levels the pad anew
    padPulsesEnabled.store (settings.vibration);

    LookState::starzyHue = settings.starzyHue;
    LookState::starzySat = settings.starzySat;
    LookState::starzyHat = settings.starzyHat;

    auto& p = *processor;
    p.musicThruFx.store (settings.bgmThruFx);
    applyPacing();

    // Levels 0 and 1 allow animation; level 2 and above turn on performance mode. This must come
    // before the skin motion and effect checks further down, which read performanceMode.
    const int level = settings.getEffectiveQuality();
    settings.performanceMode = level > 1;
    lookRecord.animate = settings.animations && level < 2;
    updateTextScale();

    // The look every painter reads: bold text, contrast and the ink. Each change that shows in the cached body
    // drops it.
    LookState::visHue = settings.visHue;
    LookState::bgHue = settings.bgHue;
    LookState::boldText = settings.boldText;
    if (settings.highContrast != LookState::highContrast)
    {
        LookState::highContrast = settings.highContrast;
        pad.invalidateBodyCache();
    }
    // The ink for shell 18 depends on the seed, so it is worked out once per seed and kept. This
    // has to precede the shell change below, which reads rolledInk.lightSkin.
    if (settings.shell == 18 && (settings.skinSeed != rolledInk.seed || rolledInk.finish != settings.shell))
    {
        rolledInk.lightSkin = isLightSkin ((SkinSeed) settings.skinSeed);
        rolledInk.seed = settings.skinSeed;
        rolledInk.finish = 18;
        rolledInk.ink = rolledInk.lightSkin ? 0xff0e1014 : 0xfff4f6fa;
    }
    const auto ink = settings.shell == 18 ? rolledInk.ink : textColour (settings.textColour);
    bool themeDue = false;
    if (ink != inkColour())
    {
        // inkColour() returns a reference to the shared ink, so this assignment changes it for
        // every reader. The cached body was painted with the old ink and has to go as well.
        inkColour() = ink;
        pad.invalidateBodyCache();
        themeDue = true;
    }

    p.lowCpu.store (settings.lowCpu);
    // Every condition must allow it: the motion setting itself, animations, and neither
    // performance mode nor low CPU.
    pad.skinMotionEnabled = settings.skinMotion && settings.animations && ! settings.performanceMode && ! settings.lowCpu;

    p.gameVolume.store (settings.gameVolume2);
    p.glitchVolume.store (settings.glitchVolume2);
    p.musicVolume.store (settings.bgmVolume);
    p.musicThruFx.store (settings.bgmThruFx);

    // Effects already in flight are removed at once, so none are left on screen when animation is
    // switched off.
    if (! settings.animations || settings.performanceMode)
        fxOverlay.clear();

    if (settings.stickCap != LookState::stickCap)
    {
        LookState::stickCap = settings.stickCap;
        pad.repaint();
    }

    // The shell the user picked (SHELL, the B button, a preset, a profile, the settings file) is the one drawn.
    const int shell = juce::jlimit (0, 20, settings.shell);
    // Runs only when the shell or the seed really changes. Otherwise each unrelated setting change
    // would reset the wear, rumble the pad and rebuild the cached body.
    if (shell != lookRecord.finish || settings.skinSeed != activeSkinSeed)
    {
        settings.skinWear = 0.0f;
        skinWearFraction = 0.0f;
        // Takes the top two bits of the seed. The unsigned cast matters, since shifting a negative
        // int would carry the sign along: 0xC0000000 gives 3 this way. On shell 18, values 1 and 3
        // get the longer, stronger rumble.
        const auto top = (juce::uint32) settings.skinSeed >> 30;
        const bool rare = shell == 18 && (top == 1u || top == 3u);
        rumblePulse (rare ? 1.0f : 0.6f, rare ? 700 : 180);
        activeSkinSeed = settings.skinSeed;
        // The finish is stored before isBrightFinish is asked, so that the answer belongs to the
        // new shell.
        lookRecord.finish = shell;
        LookState::brightShell = shell == 18 ? rolledInk.lightSkin : lookRecord.isBrightFinish();
        pad.invalidateBodyCache();
        themeDue = true;
    }
    // The SYSTEM page's SHELL and AUTO VIEW buttons, and the tooltips.
    const auto shellText = juce::String ("SHELL: ") + shellFinishName (shell);
    if (pageButtons[shellButton].getButtonText() != shellText)
        pageButtons[shellButton].setButtonText (shellText);
    // The button only mirrors the setting here. Sending a notification would run its handler as if
    // the user had pressed it.
    soundButtons[autoViewButton].setToggleState (settings.autoCycle > 0, juce::dontSendNotification);

    static constexpr int dragExtents[3] { 400, 220, 120 };
    // The extent is the drag distance in pixels for a knob's full range, so a smaller number makes
    // a faster knob. A setting outside 0 to 2 is clamped to the nearest speed.
    const int extent = dragExtents[juce::jlimit (0, 2, settings.knobSpeed)];
    for (auto& knob : knobs)
    {
        knob.setMouseDragSensitivity (extent);
        knob.getProperties().set ("trails", settings.knobTrails);
    }
    for (auto& flip : flipSliders)
        flip.getProperties().set ("trails", settings.knobTrails);

    auto& tips = screenButtons[helpButton];
    if (tips.getToggleState() != settings.tipsOn)
        tips.setToggleState (settings.tipsOn, juce::dontSendNotification);
    // The tooltip window exists only while tips are on, and an existing one is kept, so repeated
    // calls do not recreate it.
    if (! settings.tipsOn)
        tooltipWindow.reset();
    else if (tooltipWindow == nullptr)
    {
        tooltipWindow = std::make_unique<juce::TooltipWindow> (this, 650);
        tooltipWindow->setLookAndFeel (&look);
    }

    // Left until the ink and the shell are both settled, so one pass covers either change.
    if (themeDue)
        applyThemeColour();
    // The applied style and colour are remembered so that the cursor is rebuilt only when one of
    // them differs.
    if (settings.cursorStyle != appliedCursorStyle || lookRecord.skinColour != appliedCursorColour)
    {
        appliedCursorStyle = settings.cursorStyle;
        appliedCursorColour = lookRecord.skinColour;
        applyCursorLook();
    }
    layoutShellLabels();
    repaint();
}

void QSMainView::applyThemeColour()
{
    // Knob values read on the shell: dark on a bright shell, light on a dark one, else the ink.
    const bool brightFinish = lookRecord.isBrightFinish();
    const juce::Colour valueText (brightFinish ? (LookState::brightShell ? 0xff0e1014u : 0xfff4f6fau) : inkColour());
    const auto highlight = juce::Colour (lookRecord.skinColour).withAlpha ((juce::uint8) 0x66);
    // Gives the sliders' text boxes the same clear background and outline; only the text colour
    // varies. Flip sliders use the plain ink, while both sets of knobs use the colour chosen for
    // the shell.
    const auto colourBox = [&] (juce::Slider& s, juce::Colour text)
    {
        s.setColour (juce::Slider::textBoxTextColourId, text);
        s.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
        s.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colours::transparentBlack);
        s.setColour (juce::Slider::textBoxHighlightColourId, highlight);
    };
    for (auto& knob : knobs)
        colourBox (knob, valueText);
    for (auto& knob : stickMixKnobs)
        colourBox (knob, valueText);
    for (auto& flip : flipSliders)
        colourBox (flip, juce::Colour (inkColour()));

    look.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff0b0d14));
    look.setColour (juce::PopupMenu::textColourId, juce::Colour (0xffdfe3ec));
    look.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (lookRecord.skinColour).withAlpha ((juce::uint8) 0x80));
    look.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colours::white);

    pad.invalidateBodyCache();
    if (settings.cursorStyle > 1)
        applyCursorLook();   // the drawn pointers wear the skin colour
    repaint();
}

std::vector<juce::Component*> QSMainView::coveringLayers()
{
    // What covers the whole view while it is up (the panels and cards, the open settings page, the on-screen keyboard
    // inside the view and the intro), bottom to top as they stand. The settings page stays a child while closed,
    // so it counts only while open; the version label, painted over every child, still sits over its top bar.
    std::vector<juce::Component*> covers;
    // JUCE keeps children from back to front, so walking up the indices gives the bottom-to-top
    // order that raiseOverlays relies on. Always-on-top children are left out because they sit
    // above the normal ones anyway.
    for (int i = 0; i < getNumChildComponents(); ++i)
    {
        auto* c = getChildComponent (i);
        if (! c->isVisible() || c->isAlwaysOnTop())
            continue;
        if (c == &overlay)
        {
            if (overlay.isOpen())
                covers.push_back (c);
            continue;
        }
        for (const juce::Component* panel : std::initializer_list<const juce::Component*> {
                 &tour, &padMapPanel, &profilePanel, &updateCard, &controlsScreen, &skinSearchPanel, &challengesPanel,
                 &langPick, &chatCard, &feedbackCard, &keyboard, bootScreen.get() })
            if (c == panel)
            {
                // A null bootScreen in the list does no harm: it is only compared with the child
                // and never matches.
                covers.push_back (c);
                break;
            }
    }
    return covers;
}

bool QSMainView::isViewCovered() const
{
    // A narrower test than coveringLayers: the settings page, the on-screen keyboard and the intro
    // do not count. The parent check ignores panels that are visible but placed elsewhere.
    for (const juce::Component* c : std::initializer_list<const juce::Component*> {
             &tour, &padMapPanel, &profilePanel, &updateCard, &controlsScreen, &skinSearchPanel, &challengesPanel,
             &langPick, &chatCard, &feedbackCard })
        if (c->isVisible() && c->getParentComponent() == this)
            return true;
    return false;
}

void QSMainView::raiseOverlays()
{
    // Bottom to top; hidden or absent layers are skipped. Whatever covers the whole view stays above them, so the
    // layers dim under a panel, a card or the intro as the rest of the view does.
    std::vector<juce::Component*> layers;
    // Entries may be null, when there is no roaming buddy or the developer panel lives outside
    // this view, so null is tested before anything else.
    for (juce::Component* c : std::initializer_list<juce::Component*> {
             static_cast<juce::Component*> (overlay.roamingBuddy.get()), &peelLayer, &devOverlays[1], &devOverlays[0],
             devPanel.getParentComponent() == this ? &devPanel : nullptr, &devButton, &bubble })
        if (c != nullptr && c->isVisible() && c->getParentComponent() == this)
            layers.push_back (c);
    const auto covers = coveringLayers();
    if (layers.empty())
        return;
    std::vector<juce::Component*> wanted (layers);
    wanted.insert (wanted.end(), covers.begin(), covers.end());
    // The grain and scan lines lie on the settings page while it shows: just above the overlay.
    if (grainOnSettingsPage())
        if (const auto at = std::find (wanted.begin(), wanted.end(), &devOverlays[1]); at != wanted.end())
        {
            // The grain layer is taken out of its usual place and put back directly after the
            // settings page, which keeps it below any cover standing higher than the page.
            wanted.erase (at);
            if (const auto page = std::find (wanted.begin(), wanted.end(), &overlay); page != wanted.end())
                wanted.insert (page + 1, &devOverlays[1]);
            else
                wanted.push_back (&devOverlays[1]);
        }

    // Finds the highest child that is not always on top. With ten children of which only the last
    // is always on top, this is index 8, and three wanted layers must sit at 8, 7 and 6, counted
    // from the last.
    int top = -1;
    for (int i = getNumChildComponents(); --i >= 0;)
        if (! getChildComponent (i)->isAlwaysOnTop())
        {
            top = i;
            break;
        }
    bool inOrder = true;
    for (size_t k = 0; k < wanted.size(); ++k)
        if (getIndexOfChildComponent (wanted[wanted.size() - 1 - k]) != top - (int) k)
            inOrder = false;
    // Leaving the order alone when it is already right avoids needless reordering and repainting
    // on repeated calls.
    if (inOrder)
        return;
    // Each call moves a layer above the ones before it, so going from bottom to top ends with the
    // last entry in front. Passing false leaves the keyboard focus where it is.
    for (auto* c : wanted)
        c->toFront (false);
}

void QSMainView::showScreenMessage (const juce::String& englishText)
{
    // The English text is what is kept. screenMessageShown translates it at each call, so a
    // message still showing follows a change of language.
    screenMessage = englishText;
    screenMessageLife = screenMessageTicks;
    if (devPanel.isOpen())
    {
        devPanel.setToast (::translate (englishText));
    }
}

juce::String QSMainView::screenMessageShown() const
{
    return screenMessageLife > 0 ? ::translate (screenMessage) : juce::String();
}

float QSMainView::screenMessageAlpha() const noexcept
{
    // Fully opaque until 20 ticks of life remain, then fading in proportion: 10 left gives 0.5.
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
    // Claiming the pad matters only when several clients share the engine. It comes before the
    // sound checks, so a click claims the pad even with click sounds off.
    auto& engine = QSPadEngine::getInstance();
    if (engine.getNumClients() > 1)
        engine.claimPad (padClientId, true);

    auto* clicked = e.eventComponent;
    if (! settings.uiClicks || clicked == nullptr)
        return;
    bool inPanel = false;
    // Only clicks on one of these panels or on something nested inside it make a sound; the rest
    // of the view stays quiet.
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
    // Same spacing as the knob ticks but with its own time stamp, so a tick does not mute a click.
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
    // Wider than isViewCovered: the settings overlay, the buttons panel and the preset screen
    // count too, and panels count wherever they are parented.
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
    // Quarters are settled in order, so each answer depends only on the settings up to that
    // quarter. A choice that is out of range or already taken becomes the lowest view no earlier
    // quarter uses. With four or more views, the settings 2, 2, -1, 0 give 2, 0, 1, 3: the last
    // quarter finds 0 taken.
    for (int i = 0; i <= quarter; ++i)
    {
        const int wanted = settings.quadViews[(size_t) i];
        if (wanted >= 0 && wanted < screenViewCount && ! usedBefore (i, wanted))
        {
            chosen[(size_t) i] = wanted;
            continue;
        }
        int lowest = 0;
        // Stops at the last view even if it is taken, so the result stays a valid index when there
        // are too few views.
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
