#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

#include "support/FakeClock.h"
#include "ui/editor/PluginEditor.h"

// A person at the program: the real editor of a real processor in a window on the test's X server, used only
// through the pointer and the keys, and read only by what shows: parameters, the saved settings file, the SCREEN's
// message and the colours the window paints. Points and areas are in the editor's 1320 x 990 design frame and land
// where a pointer would, through the window's current scale.
namespace journey
{
/** How a journey begins. */
struct Start
{
    bool standalone = true;   ///< the standalone program's window; else a host's plain window around the plug-in
    int width = 924;          ///< the editor's width in window pixels, 4:3; the test server (1600 x 1200) fits up to 1320
    /** A first start: no tour yet, the language picker comes up (it always opens before the settings below). */
    bool firstRun = false;
    /** Changes to a returning user's settings (intro seen, tour done, English), written before the editor opens. */
    std::function<void (AppSettings&)> settings;
};

class Journey
{
public:
    explicit Journey (Start start = {});
    ~Journey();
    Journey (const Journey&) = delete;
    Journey& operator= (const Journey&) = delete;

    NewProjectAudioProcessor& processor() { return *proc; }
    NewProjectAudioProcessorEditor& editor() { return *ed; }
    QSMainView& view() { return ed->getView(); }

    //==============================================================================
    // What the user does.

    void moveTo (juce::Point<float> at);
    void click (juce::Point<float> at, bool rightButton = false);
    void doubleClick (juce::Point<float> at);
    /** Press at from, move there in steps, release. */
    void drag (juce::Point<float> from, juce::Point<float> to, int steps = 10);
    /** Wheel notches at a point, as the X server sends them; positive scrolls down. */
    void wheel (juce::Point<float> at, int notches);
    /** A key as the focused window gets it. */
    void press (const juce::KeyPress& key);
    void press (int keyCode, juce::ModifierKeys mods = {});
    /** A click on the middle of a control (it must be on screen). */
    void click (juce::Component& c, bool rightButton = false);
    /** Wheels over a point, a notch at a time with a few frames between, down and then up, until the control can
        be clicked; false when it never can. */
    bool wheelUntilClickable (juce::Component& c, juce::Point<float> over);
    /** Lets frames pass: the fake clock moves one frame, the view ticks (the language picker too, which keeps a
        timer of its own elsewhere), then posted messages are delivered. */
    void wait (int frames = 1);
    void waitSeconds (double seconds) { wait (juce::roundToInt (seconds * 60.0)); }

    //==============================================================================
    // What the user sees.

    /** The parameter's value in its own units (a choice gives its index). */
    float parameter (const juce::String& id);
    /** An attribute of settings.xml as it is on disk now; empty when the file or the attribute is missing. */
    juce::String savedSetting (const juce::String& attribute) const;
    /** The SCREEN's message as drawn (translated); empty when none shows. */
    juce::String message() const;
    /** The window as it paints now, at its size in pixels: its whole component tree, as the window draws it. */
    juce::Image snapshot();
    /** A design area of a fresh snapshot, at the window's pixels. */
    juce::Image picture (juce::Rectangle<float> designArea);
    /** Writes a fresh snapshot to NAME.png in the folder that JOURNEY_PICTURES names, when it is set, so that a
        journey's pictures can be looked at. */
    void keepPicture (const juce::String& name);
    /** The mean colour (alpha ignored) of a design area in a fresh snapshot. */
    juce::Colour meanColour (juce::Rectangle<float> designArea);
    /** The spread of brightness (0..255) across a design area: text and edges give a wide one, a plain fill none. */
    int brightnessRange (juce::Rectangle<float> designArea);

    /** A component's box in the design frame. */
    juce::Rectangle<float> designBounds (juce::Component& c);
    /** The component that a click at the design point would reach. */
    juce::Component* componentAt (juce::Point<float> at);
    /** The control is visible, its middle lies inside every parent and a click there reaches it (or a child). */
    bool canBeClicked (juce::Component& c);
    /** The first button under the view whose English label starts with the text; null when none. */
    juce::Button* button (const juce::String& labelStart);

private:
    juce::ComponentPeer& peer();
    juce::Point<float> inPeer (juce::Point<float> design);
    void mouse (juce::Point<float> design, juce::ModifierKeys buttons);
    void deliverMessages();
    void stepLanguagePicker();

    std::unique_ptr<NewProjectAudioProcessor> proc;
    std::unique_ptr<NewProjectAudioProcessorEditor> ed;
    std::unique_ptr<juce::DocumentWindow> window;
    FakeClock clock;
    juce::int64 eventTime = 0;
    bool pickerByHand = false;
    int pickerFrames = 0;
};
}
