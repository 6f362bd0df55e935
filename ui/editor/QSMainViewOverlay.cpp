#include "ui/editor/QSMainView.h"

#include "input/RumbleOutput.h"
#include "ui/editor/ButtonPictureCache.h"
#include "ui/pad/pictures/SkinPictures.h"

// The main view's side of the settings overlay: every effect the overlay has outside itself comes through here.

void QSMainView::bindOverlayCallbacks()
{
    overlay.onLanguageChanged = [this] { languageChanged(); };
    overlay.renderSkinPicture = nullptr;  // the skin renderer binds it when it lands
    overlay.onSettingsChanged = [this] { applySettings(); };
    overlay.onOpenChanged = [this]
    {
        if (overlay.isOpen())
        {
            popIn (overlay);
            bubble.setVisible (false);
        }
        repaint();
        if (onWindowShapeChanged)
            onWindowShapeChanged();
    };
    overlay.playCue = [this] (int note)
    {
        processor->playUiNote (note, 0.35f, 0.5f);
        queueUiNote (0.06f, note + 7, 0.3f, 0.5f);
    };
    overlay.queueCue = [this] (float delay, int note) { queueUiNote (delay, note, 0.35f, 0.5f); };
    overlay.requestRumble = [] (float strength, int ms) { rumblePulse (strength, ms); };
    overlay.playVoiceBlip = [this] (int code, int flags) { playStarzyBlip ((juce::juce_wchar) code, flags); };
    overlay.musicForBuddy = [this] { return mascotMaySpeak(); };
    overlay.showKeyboard = [this] (juce::String title, juce::String text, std::function<void (juce::String)> onEdit,
                                   std::function<void (juce::String)> onClose)
    {
        showKeyboard (title, text,
                      [onEdit] (const juce::String& t) { if (onEdit) onEdit (t); },
                      [onClose] (const juce::String& t) { if (onClose) onClose (t); });
    };
    overlay.openBinds = [this] (int which)
    {
        overlay.closeOverlay();
        if (which == 2)
            openControlsScreen();
        else
        {
            padMapPanel.setVisible (true);
            padMapPanel.toFront (isShowing());
            padMapPanel.repaint();
        }
        if (onWindowShapeChanged)
            onWindowShapeChanged();
    };
    overlay.startTourCallback = [this]
    {
        overlay.closeOverlay();
        startTour (false);
        if (onWindowShapeChanged)
            onWindowShapeChanged();
    };
    overlay.openProfiles = [this]
    {
        overlay.closeOverlay();
        storeActiveProfile();
        profilePanel.setBounds (getLocalBounds());
        profilePanel.setVisible (true);
        profilePanel.toFront (isShowing());
        profilePanel.repaint();
        if (onWindowShapeChanged)
            onWindowShapeChanged();
    };
    overlay.stepScreenView = [this] (int delta)
    {
        const int next = ((visuals.currentView() + delta) % screenViewCount + screenViewCount) % screenViewCount;
        if (next != visuals.currentView())
            visuals.setView (next);
        settings.lastView = next;
    };
    overlay.screenViewName = [this] { return screenViewLabel(); };
    overlay.currentScreenView = [this] { return visuals.currentView(); };
    overlay.screenViewTotal = [] { return screenViewCount; };

    buttonsPanel.pictureFor = [this] (const juce::String& skinRef)
    {
        const auto ref = parseSkinRef (skinRef);
        return ButtonPictureCache::shared().pictureFor (skinRef, clock(), [this, ref]
        {
            return pad.renderSkinPicture (ref.first, ref.second, 0.22f, true);
        });
    };
}

juce::String QSMainView::screenViewLabel() const
{
    const int view = juce::jlimit (0, screenViewCount - 1, visuals.currentView());
    return juce::String (view + 1).paddedLeft ('0', 2) + " / " + juce::String (screenViewCount) + "   " + screenViewNames[view];
}

bool QSMainView::mascotMaySpeak()
{
    const bool audible = overlayState.worldEventIndex >= 0 || settings.buddyVoice > 0.001f;
    return audible && processor->cooldownPassed (6.0);
}
