#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/FileOps.h"
#include "settings/AppSettings.h"
#include "support/FakeClock.h"
#include "ui/look/LookState.h"
#include "ui/look/QSLook.h"
#include "ui/overlay/HelpOverlay.h"

namespace overlaytest
{
/** Holds the plug-in wrapper type (standalone program or VST3) for as long as it lives, as the overlay and the
    settings read it. */
class WrapperType
{
public:
    explicit WrapperType (bool standalone);
    ~WrapperType();

private:
    juce::AudioProcessor::WrapperType previous;
};

/** A window that holds the real settings overlay over a real AppSettings in the test's data folder (which starts
    empty), with the look kit, a fake clock and every callback of the overlay recorded in `calls` as one line each
    ("playCue 76", "openBinds 2"). Presses go through the window like a user's; delayed checks wait in `pending` until
    the fake clock reaches them. Message thread only. */
class OverlayHost : public juce::Component
{
public:
    /** An overlay of the standalone program or of the plug-in, 1320 x 990 unless told. The data folder is emptied
        first unless keepFile (then the settings.xml the test wrote is read). */
    explicit OverlayHost (bool standalone, bool keepFile = false, int width = 1320, int height = 990);
    ~OverlayHost() override;

    WrapperType wrapperType;
    FakeClock clock;
    AppSettings settings;
    LookRecord look;
    QSLook lookAndFeel { &look };
    std::unique_ptr<HelpOverlay> overlay;

    /** One line per callback call, oldest first. */
    juce::StringArray calls;
    /** What the providers hand out. */
    juce::Image snapshot, skinPicture;

    struct Pending
    {
        double dueMs;
        std::function<void()> check;
    };
    std::vector<Pending> pending;

    /** When settings.xml was written (fake ms), counted as the file changes from one tick to the next. */
    std::vector<double> writeTimes;

    /** Moves the clock by ms in steps of at most stepMs, ticking the overlay after each step and running the delayed
        checks that fall due. */
    void advance (double ms, double stepMs = 16.0);

    /** Opens the settings page on a tab and lets the fade finish. */
    void openSettings (int tab);

    /** A left (or, with rightButton, right) press and release at the centre of a visible control, through the window.
        Its row is scrolled into view first. */
    void click (juce::Component& control, bool rightButton = false);
    /** The same at a point of the overlay. */
    void clickAt (juce::Point<float> onOverlay, bool rightButton = false);
    /** Ends the settings page companion's visit, so that a click on the page's top strip cannot land on STARZY
        (he takes the clicks on his body). */
    void keepStarzyAway();
    /** A press at one point of a control, dragged to another and released, in the control's own coordinates. */
    void drag (juce::Component& control, juce::Point<float> from, juce::Point<float> to);

    /** Wheel notches (negative: toward the user, scrolling down) at a point of the overlay, through the window. */
    void wheel (juce::Point<float> onOverlay, float deltaY, bool smooth = false);
    /** A key press as the window gets it: to the component with the keyboard focus, then up its parents. */
    bool key (const juce::KeyPress& press);

    /** Scrolls the list until the control's row lies fully inside it. */
    void bringIntoView (juce::Component& control);

    /** settings.xml as it is on disk now. */
    std::unique_ptr<juce::XmlElement> savedFile() const;
    /** One attribute of settings.xml (a field of rumbleCfg when key is "rumbleCfg.<field>"); empty when missing. */
    juce::String saved (const juce::String& key) const;

    /** The rows of the catalogue, with their indices within their tab. */
    const std::vector<SettingsRow>& rows() const { return overlay->rows; }

    /** Adds a write time when settings.xml changed since the last look (the ticks and clicks look by themselves). */
    void noteWrites();

private:
    juce::int64 eventTime = 0;
    qsPlatform::FileStamp lastStamp;
    void send (juce::Point<float> onOverlay, juce::ModifierKeys mods);
};
}
