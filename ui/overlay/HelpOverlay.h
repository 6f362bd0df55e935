#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "settings/AppSettings.h"
#include "ui/look/LookState.h"

/** Stand-in for the settings overlay and guide until its issue lands: always closed, it paints nothing and lets
    clicks through. */
class HelpOverlay : public juce::Component
{
public:
    std::function<void (int event)> onChallengeEvent;
    std::function<void()> onOpenChallenges;
    /** The language row set currentLanguage. */
    std::function<void()> onLanguageChanged;
    /** A picture of the controller in a finish and skin seed, for the skin pages. */
    std::function<juce::Image (int finish, int skinSeed)> renderSkinPicture;
    std::function<void()> onSettingsChanged, onOpenChanged;
    std::function<void (int note)> playCue;
    std::function<void (float delaySeconds, int note)> queueCue;
    std::function<void (float strength, int ms)> requestRumble;
    std::function<void (int code, int flags)> playVoiceBlip;
    std::function<bool()> musicForBuddy;
    std::function<void (juce::String title, juce::String text, std::function<void (juce::String)> onEdit,
                        std::function<void (juce::String)> onClose)> showKeyboard;
    /** 0 CONTROLLER map, 1 KEYBOARD map, 2 the controls screen. */
    std::function<void (int which)> openBinds;
    std::function<void()> startTourCallback, openProfiles;
    std::function<void (int delta)> stepScreenView;
    std::function<juce::String()> screenViewName;
    std::function<int()> currentScreenView, screenViewTotal;

    HelpOverlay (const LookRecord* record, AppSettings& s) : lookRecord (record), settings (s)
    {
        setInterceptsMouseClicks (false, false);
    }

    bool isOpen() const { return false; }
    bool isFullyShown() const { return false; }
    bool holdsPadFocus() const { return false; }
    bool isLockerShowing() const { return lockerShowing; }
    void openPage (int) {}
    void closeOverlay() {}
    void refreshRows() {}
    void refreshAndRepaint() { repaint(); }
    /** Opens the skin locker with a message (empty for none). */
    void openLockerWithMessage (const juce::String&) {}
    /** Advances the overlay's slides and its mascot; the stand-in has nothing to move. */
    void tick (float) {}
    /** The roaming STARZY is out on the main view. */
    bool isStarBuddyOnView() const { return starBuddyOnView; }
    void setStarBuddyOnView (juce::Component*, bool on) { starBuddyOnView = on; }

    /** The skin locker covers the play screen; the stand-in never opens it by itself. */
    bool lockerShowing = false;

    /** The finish is worn now or kept in the locker. */
    bool isFinishOwned (int finish) const
    {
        if (finish == settings.shell)
            return true;
        for (const auto& entry : settings.locker)
        {
            const auto number = entry.upToFirstOccurrenceOf (":", false, false).trim();
            if (number.isNotEmpty() && number.containsOnly ("0123456789") && number.getIntValue() == finish)
                return true;
        }
        return false;
    }

    /** The finish the CONTROLLER SKIN row shows while stepping; -1 reads the worn one from the settings. */
    int shownFinish = -1;

    /** The build's date and time, shown on the guide's last page. */
    juce::String buildStamp;

private:
    const LookRecord* lookRecord;
    AppSettings& settings;
    bool starBuddyOnView = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HelpOverlay)
};
