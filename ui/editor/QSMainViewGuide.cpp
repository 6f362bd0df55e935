/*
 * Takes the view from the choice of a language into the guided tour and back to normal use.
 * openLanguagePicker resets and shows the picker, languageChosen stores the choice and starts the
 * tour, and tourFinished leaves the filter layer and hands the keyboard focus back. In between,
 * tourTarget brings the page a step points at into view. The tourMovedPage flag records that a
 * step went to page 2, so that a later step or the end of the tour can return to page 0.
 */
#include "ui/editor/QSMainView.h"

#include "engine/FactoryPresets.h"
#include "input/PulseState.h"
#include "input/RumbleOutput.h"
#include "mascot/StarBuddy.h"
#include "ui/i18n/Translate.h"
#include "ui/pad/PadGeometry.h"

// The guided tour, the mascot's bubble, the language picker and the main view's side of the language change.

void QSMainView::giveFocusBack()
{
    if (isShowing())
        grabKeyboardFocus();
    if (onWindowShapeChanged)
        onWindowShapeChanged();
}

void QSMainView::openLanguagePicker()
{
    langPick.accent = lookRecord.skinColour;
    langPick.padHints = padState.connected;
    langPick.setBounds (getLocalBounds());
    // The limit keeps the cursor on one of the eight languages, the same range languageChanged
    // uses for its name table.
    langPick.cursor = juce::jlimit (0, 7, currentLanguage.load());
    langPick.chosen = -1;
    langPick.hover = -1;
    langPick.fade = 0.0f;
    langPick.setVisible (true);
    langPick.toFront (false);
    langPick.startTimer (33);
    langPick.repaint();
    raiseOverlays();
    if (isShowing())
        langPick.grabKeyboardFocus();
    if (onWindowShapeChanged)
        onWindowShapeChanged();
}

void QSMainView::startTour (bool loadDemo)
{
    bubble.setVisible (false);
    tour.setBounds (getLocalBounds());
    tour.stepIndex = 0;
    tour.setVisible (true);
    // The tour may take the focus only while the view is on screen; otherwise it is just raised.
    tour.toFront (isShowing());
    tour.showStep();
    if (isShowing())
        tour.grabKeyboardFocus();

    // The demo sound would replace a project's sound, so only the standalone program loads it.
    if (! loadDemo || ! standalone)
        return;
    const auto& presets = factoryPresets();
    for (size_t i = 0; i < presets.size(); ++i)
        if (juce::String (presets[i].name) == "SAVE SCREEN")
        {
            if (processor->applyPreset ((int) i, true))
                processor->updateHostDisplay (juce::AudioProcessor::ChangeDetails().withProgramChanged (true));
            break;
        }
    // Caps the music at half volume without raising a quieter setting: 0.8 becomes 0.5, while 0.3
    // stays 0.3.
    settings.bgmVolume = juce::jmin (settings.bgmVolume, 0.5f);
    processor->musicVolume.store (settings.bgmVolume);
    if (settings.glideOn)
    {
        settings.glideOn = false;
        forgetGlideNeutral();
        settings.save();
        processor->glideSettings.enabled.store (false);
        syncHapticsWithProcessor();
        updateGyroGlideButton();
    }

    // The demo song, through the effect for this run only: the setting keeps the user's choice.
    if (processor->isMediaPlaying())
        return;
    for (int i = 0; i < (int) player.entries.size(); ++i)
    {
        const auto& entry = player.entries[(size_t) i];
        // Title and radio flag must both match, so another kind of entry with the same title is
        // passed over.
        if (entry.isRadio && entry.title == "SAVE ROOM")
        {
            processor->musicThruFx.store (true);
            player.playEntry (i);
            break;
        }
    }
}

juce::Rectangle<int> QSMainView::tourTargetBounds (const juce::String& name)
{
    // Rounds outward, so a zone from 10.4 to 20.2 gives 10 to 21 and no edge is cut off.
    return zoneNamed (collectShellZones(), name).getSmallestIntegerContainer();
}

void QSMainView::tourTarget (const juce::String& name)
{
    if (name != "momentsPad")
        leaveFilterLayer();

    if (! name.startsWith ("sys:"))
    {
        // Other plain targets leave the user's page alone unless an earlier step moved it.
        if ((name == "touchpad" || name == "dpad" || tourMovedPage) && settings.page != 0)
        {
            showPage (0);
            tourMovedPage = false;
        }
        return;
    }

    if (playState.zoneMode >= 0)
        leaveZones (false);
    if (settings.page != 2)
        showPage (2);
    // Set even if page 2 was already showing, so the next plain target goes to page 0 in either
    // case.
    tourMovedPage = true;

    // An unknown "sys:" name leaves this null, which scrolls the page to its top.
    juce::Component* target = nullptr;
    if (name == "sys:vibe")           target = &soundButtons[vibeButton];
    else if (name == "sys:stardust")  target = &starDustMeter;
    else if (name == "sys:roll")      target = &resetGameButtons[rollSkinButton];
    else if (name == "sys:era")       target = &eraButtons[0];
    else if (name == "sys:locker")    target = &collectionButtons[skinLockerButton];
    else if (name == "sys:stickers")  target = &collectionButtons[stickerBookButton];
    else if (name == "sys:buttons")   target = &collectionButtons[buttonsButton];

    // Adding the scroll offset turns the on-screen position into one within the page's content, so
    // the result doesn't depend on the current scroll. With y 200 and offset 100 the target lies
    // at 300, and the 14 pixel margin gives 286.
    float a = target != nullptr ? (float) target->getY() + systemPage.scrollOffset - 14.0f : 0.0f;
    // A row right under its section's heading brings the heading into view with it, clear of the tab strip.
    if (target != nullptr)
        for (const int sectionTop : systemSectionTops)
        {
            // For that target at 300 and a section top at 270 the gap is 30, so the scroll drops
            // from 286 to 262, 8 pixels above the heading.
            const float above = (float) target->getY() + systemPage.scrollOffset - (float) sectionTop;
            if (above >= 0.0f && above < 40.0f)
                a = juce::jmin (a, (float) sectionTop - 8.0f);
        }
    // Keeps the scroll within the content: 900 high on a page of 700 allows at most 200, and
    // content shorter than the page allows only 0.
    if (a < 0.0f)
        systemPage.scrollTarget = 0.0f;
    else
        systemPage.scrollTarget = juce::jmin (a, juce::jmax (0.0f, systemPage.contentHeight - (float) systemPage.getHeight()));
}

void QSMainView::mascotChar (juce::juce_wchar code, int mood)
{
    playStarzyBlip (code, mood);
}

void QSMainView::tourRumble (float strength, int milliseconds)
{
    // The tour's own rumble is felt even with vibration off; the switch goes back at once.
    const bool was = padPulsesEnabled.exchange (true);
    rumblePulse (strength, milliseconds);
    // Puts back the value read before the pulse, so vibration that was already on stays on.
    padPulsesEnabled.store (was);
}

juce::Image QSMainView::tourSnapshot()
{
    // The drawn controller only: the tour covers the view while it asks.
    const auto outline = controllerOutline().getBounds();
    // The top is fixed at 10, so the height is the outline's bottom less 10, which keeps the lower
    // edge in place: a bottom of 400 gives a height of 390.
    const auto area = juce::Rectangle<float> (outline.getX(), 10.0f, outline.getWidth(), juce::jmax (0.0f, outline.getBottom() - 10.0f))
                          .getSmallestIntegerContainer()
                          .getIntersection (pad.getLocalBounds());
    if (area.isEmpty())
        return {};
    // Drawn at 0.3 scale, so an area of 1000 by 600 becomes an image of 300 by 180.
    return pad.createComponentSnapshot (area, true, 0.3f);
}

void QSMainView::tourMomentsKey()
{
    setFilterLayer (! filterLayerOn, false);
}

void QSMainView::tourDpad (int direction)
{
    // Directions 0 and 1 step the palette; 2 and the rest step the screen view. Going back adds
    // the view count less one to avoid a negative index, so setScreenView has to wrap the sum:
    // with 6 views, 3 + 5 = 8 stands for view 2.
    if (direction == 0 || direction == 1)
        stepPalette (direction == 0 ? 1 : -1);
    else
        setScreenView (visuals.currentView() + (direction == 2 ? screenViewCount - 1 : 1), true);
}

void QSMainView::tourFinished()
{
    leaveFilterLayer();
    settings.momentsTip = true;
    settings.save();
    if (tourMovedPage && settings.page != 0)
    {
        showPage (0);
        tourMovedPage = false;
    }
    showScreenMessage ("TOUR DONE - HAVE FUN!");
    giveFocusBack();
}

void QSMainView::languageChosen (int language)
{
    settings.language = language;
    // Both copies of the language must be set before the rows and the callback below, which would
    // otherwise work with the old one.
    currentLanguage = language;
    settings.save();
    overlay.refreshRows();
    if (overlay.onLanguageChanged)
        overlay.onLanguageChanged();
    if (isShowing())
        grabKeyboardFocus();
    startTour (true);
    if (onWindowShapeChanged)
        onWindowShapeChanged();
}

void QSMainView::languageSound (int note)
{
    processor->playUiNote (note, 0.12f, 0.25f);
}

void QSMainView::languageChanged()
{
    // The order must match the language numbers. The split in the French name ends the hex escape,
    // which would otherwise take the A as another digit.
    static const char* const names[8] { "ENGLISH", "ESPA\xc3\x91OL", "PORTUGU\xc3\x8aS", "FRAN\xc3\x87" "AIS", "DEUTSCH", "ITALIANO",
                                        "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", "\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4" };
    showScreenMessage (juce::String::fromUTF8 (names[juce::jlimit (0, 7, currentLanguage.load())]));
    if (bubble.isVisible())
        bubble.retranslate();
    // The SYSTEM page's sliders keep their caption text until their value moves.
    for (auto* slider : { &eqBandSliders[0], &eqBandSliders[1], &eqBandSliders[2], &compAmountSlider, &limiterCeilingSlider })
        slider->updateText();
    for (auto* buddy : { overlay.buddy.get(), overlay.roamingBuddy.get() })
        if (buddy != nullptr)
            buddy->retranslate();
    if (tour.isVisible())
    {
        tour.retranslate();
        tour.repaint();
    }
    setPadTooltips();
    layoutSettingsPage();
    updateScreenButtons();
    repaint();
    mediaPage.repaint();
}
