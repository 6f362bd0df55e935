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

    /** The build's date and time, shown on the guide's last page. */
    juce::String buildStamp;

private:
    const LookRecord* lookRecord;
    AppSettings& settings;
    bool starBuddyOnView = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HelpOverlay)
};
