/*
 * Drives a live settings overlay inside a desktop window on fake time and keeps a text record of
 * what it asks of its surroundings. Construction fixes the wrapper type, loads the settings and
 * sets the process-wide look before the overlay is built and wired. Input goes through the
 * window's peer in overlay coordinates, while time moves only in advance(), which ticks the
 * overlay, runs due checks and looks for a changed settings file. Reads of saved values parse that
 * file afresh, so they show what reached the disk and not what the settings object holds.
 */
#include "support/OverlayHost.h"
#include "support/WindowFocus.h"

#include "mascot/StarBuddy.h"
#include "settings/DataFolder.h"
#include "ui/i18n/Translate.h"

namespace overlaytest
{
// The old type is copied in the initialiser list, before the body overwrites the global. Nested
// objects must therefore end in reverse order of creation, or an older value is put back too
// early.
WrapperType::WrapperType (bool standalone) : previous (juce::PluginHostType::jucePlugInClientCurrentWrapperType)
{
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = standalone ? juce::AudioProcessor::wrapperType_Standalone
                                                                          : juce::AudioProcessor::wrapperType_VST3;
}

WrapperType::~WrapperType()
{
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = previous;
}

namespace
{
// Runs from the constructor's initialiser list, after wrapperType has been set, because the
// members are declared in that order. The folder has to be emptied before createAndLoad(), or
// values left by an earlier test would be read.
AppSettings loadSettings (bool keepFile)
{
    if (! keepFile)
        dataFolder().deleteRecursively (false);
    return AppSettings::createAndLoad();
}
}

OverlayHost::OverlayHost (bool standalone, bool keepFile, int width, int height)
    : wrapperType (standalone), settings (loadSettings (keepFile))
{
    // The language is shared by the whole process too, so it is set before the overlay exists.
    currentLanguage = 0;
    // The process-wide look as a main view sets it from these settings in a full-size window (other tests may
    // have left another text size or weight behind).
    LookState::textScale = settings.textSize <= 0 ? 1.2f : (settings.textSize == 1 ? 1.45f : 1.7f);
    LookState::textBoost = 1.0f;
    LookState::boldText = settings.boldText;
    LookState::highContrast = settings.highContrast;
    setLookAndFeel (&lookAndFeel);
    setSize (width, height);

    overlay = std::make_unique<HelpOverlay> (look, settings);
    auto& o = *overlay;
    o.clock = clock.fn();
    // Due times are absolute: a check asked for at 100 ms with a delay of 250 is stored as 350.
    // Storing is all that happens here; the check runs inside advance().
    o.callLater = [this] (int ms, std::function<void()> check) { pending.push_back ({ clock.now.load() + ms, std::move (check) }); };

    o.onSettingsChanged = [this] { calls.add ("onSettingsChanged"); };
    // The state is read when the callback fires, so the line shows whether the overlay counted as
    // open at that moment.
    o.onOpenChanged = [this] { calls.add ("onOpenChanged " + juce::String (overlay->isOpen() ? "open" : "closed")); };
    o.onChallengeEvent = [this] (int counter, int amount) { calls.add ("onChallengeEvent " + juce::String (counter) + " " + juce::String (amount)); };
    o.onOpenChallenges = [this] { calls.add ("onOpenChallenges"); };
    o.snapshotProvider = [this] { calls.add ("snapshotProvider"); return snapshot; };
    o.playCue = [this] (int note) { calls.add ("playCue " + juce::String (note)); };
    // The code is written as its character, so code 65 with flags 0 gives "playVoiceBlip A 0".
    o.playVoiceBlip = [this] (int code, int flags) { calls.add ("playVoiceBlip " + juce::String::charToString ((juce::juce_wchar) code) + " " + juce::String (flags)); };
    o.onBuddyBeat = [this] { calls.add ("onBuddyBeat"); };
    o.musicForBuddy = [this] { calls.add ("musicForBuddy"); return false; };
    o.requestRumble = [this] (float strength, int ms) { calls.add ("requestRumble " + juce::String (strength) + " " + juce::String (ms)); };
    o.queueCue = [this] (float delay, int note) { calls.add ("queueCue " + juce::String (delay) + " " + juce::String (note)); };
    // Both reply functions are dropped, so a test sees the request but no typed text ever comes
    // back.
    o.showKeyboard = [this] (juce::String title, juce::String text, std::function<void (juce::String)>, std::function<void (juce::String)>)
    { calls.add ("showKeyboard " + title + " " + text); };
    o.openBinds = [this] (int which) { calls.add ("openBinds " + juce::String (which)); };
    o.startTourCallback = [this] { calls.add ("startTourCallback"); };
    o.openProfiles = [this] { calls.add ("openProfiles"); };
    o.onLanguageChanged = [this] { calls.add ("onLanguageChanged " + juce::String (currentLanguage.load())); };
    o.renderSkinPicture = [this] (int finish, int seed) { calls.add ("renderSkinPicture " + juce::String (finish) + " " + juce::String (seed)); return skinPicture; };
    o.isCurrentLook = [this] (int finish, int seed) { calls.add ("isCurrentLook " + juce::String (finish) + " " + juce::String (seed)); return false; };
    o.renderCustomSkinPicture = [this] (int finish, int seed, const juce::Image&)
    { calls.add ("renderCustomSkinPicture " + juce::String (finish) + " " + juce::String (seed)); return skinPicture; };
    o.reliefSpec = [this] { calls.add ("reliefSpec"); return qs3d::Spec(); };
    o.onDeleteProgress = [this] { calls.add ("onDeleteProgress"); };
    o.paintScreenInto = [this] (juce::Graphics&, juce::Rectangle<float>) { calls.add ("paintScreenInto"); };
    o.paintControllerInto = [this] (juce::Graphics&, juce::Rectangle<float>) { calls.add ("paintControllerInto"); };
    o.stepScreenView = [this] (int delta) { calls.add ("stepScreenView " + juce::String (delta)); };
    // This name, the index 0 and the total 16 below are fixed and agree with each other.
    // stepScreenView only records its delta, so stepping does not change them.
    o.screenViewName = [this] { calls.add ("screenViewName"); return juce::String ("01 / 16   SCOPE"); };
    o.currentScreenView = [this] { calls.add ("currentScreenView"); return 0; };
    o.screenViewTotal = [this] { calls.add ("screenViewTotal"); return 16; };

    addAndMakeVisible (o);
    o.setBounds (getLocalBounds());
    // Creates the native peer. Without one, wheel(), key() and send() have nothing to deliver to.
    addToDesktop (0);
    setVisible (true);
    // Taken last, so that a file already there, or written during construction, is the baseline
    // and not counted as a write.
    lastStamp = qsPlatform::fileStamp (settingsFile());
}

OverlayHost::~OverlayHost()
{
    // The peer goes first, so no window event can reach a half-destroyed overlay. The overlay goes
    // next, while calls and pending still exist: they are declared after it and would otherwise
    // die before the callbacks that use them. The look is detached before its member is destroyed,
    // as JUCE requires.
    removeFromDesktop();
    overlay.reset();
    setLookAndFeel (nullptr);
}

void OverlayHost::advance (double ms, double stepMs)
{
    while (ms > 0.0)
    {
        // The last step takes the remainder: 50 ms in steps of 16 runs as 16, 16, 16 and 2. stepMs
        // must be positive, since ms shrinks by the step and the loop would otherwise not end.
        const double step = juce::jmin (stepMs, ms);
        clock.advance (step);
        overlay->tick ((float) (step / 1000.0));
        ms -= step;

        // Due checks are moved out before any runs, because a check may call callLater and grow
        // pending, which would invalidate the iterator. A check added that way waits for a later
        // step, even with no delay. Checks due in the same step run in the order they were added,
        // not by due time.
        std::vector<Pending> due;
        for (auto it = pending.begin(); it != pending.end();)
        {
            if (it->dueMs <= clock.now.load())
            {
                due.push_back (std::move (*it));
                it = pending.erase (it);
            }
            else
            {
                ++it;
            }
        }
        for (auto& p : due)
            p.check();
        // Looking once per step gives a write the time of the step's end, and several writes
        // within one step count as one.
        noteWrites();
    }
}

void OverlayHost::noteWrites()
{
    const auto stamp = qsPlatform::fileStamp (settingsFile());
    // A missing file adds no time, but its stamp still becomes the new baseline.
    if (stamp.exists && stamp != lastStamp)
        writeTimes.push_back (clock.now.load());
    lastStamp = stamp;
}

void OverlayHost::wheel (juce::Point<float> onOverlay, float deltaY, bool smooth)
{
    eventTime += 1000;
    juce::MouseWheelDetails details;
    details.deltaX = 0.0f;
    details.deltaY = deltaY;
    details.isReversed = false;
    details.isSmooth = smooth;
    details.isInertial = false;
    if (auto* peer = getPeer())
        peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, getLocalPoint (overlay.get(), onOverlay),
                                eventTime, details);
}

// False can also mean that the window has no peer, not just that the press went unused.
bool OverlayHost::key (const juce::KeyPress& press)
{
    auto* peer = getPeer();
    return peer != nullptr && testenv::pressInWindow (*peer, press);
}

void OverlayHost::openSettings (int tab)
{
    overlay->openPage (17);
    overlay->showTab (tab);
    // With the default step this is 32 ticks: 31 of 16 ms and one of 4. Delayed checks falling due
    // in that half second run as well.
    advance (500.0);
}

void OverlayHost::bringIntoView (juce::Component& control)
{
    auto& o = *overlay;
    const int row = o.rowOf (&control);
    // A control outside the rows is left where it is, so click() and drag() work on it too.
    if (row < 0)
        return;
    if (o.tab != o.rows[(size_t) row].tab)
        o.showTab (o.rows[(size_t) row].tab);
    const auto tabRows = o.rowsOfTab (o.tab);
    // Turns the catalogue index into a position within the tab: row 13 in a tab holding rows 12,
    // 13 and 14 becomes 1.
    const int index = (int) (std::find (tabRows.begin(), tabRows.end(), row) - tabRows.begin());
    o.ensureRowVisible (index);
    // Jumps to the target and moves the content at once. Callers work out the control's position
    // straight afterwards, without a tick in between that could finish a scroll.
    o.scroll = o.scrollTarget;
    o.listContent.setTopLeftPosition (0, -juce::roundToInt (o.scroll));
}

void OverlayHost::send (juce::Point<float> onOverlay, juce::ModifierKeys mods)
{
    // Far apart in time, so that two presses never make a double click.
    eventTime += 1000;
    // Code that asks JUCE for the current modifiers, and not the event, must see the same buttons.
    juce::ModifierKeys::currentModifiers = mods;
    if (auto* peer = getPeer())
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, getLocalPoint (overlay.get(), onOverlay), mods,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, eventTime);
}

// The peer tells move, press and release apart by the change in button state. The first event
// brings the pointer there with no button down, and the last leaves none down for the next call.
void OverlayHost::clickAt (juce::Point<float> onOverlay, bool rightButton)
{
    const juce::ModifierKeys none, pressed (rightButton ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier);
    send (onOverlay, none);
    send (onOverlay, pressed);
    send (onOverlay, none);
}

void OverlayHost::keepStarzyAway()
{
    if (overlay->buddy != nullptr)
        overlay->buddy->visiting = false;
}

void OverlayHost::click (juce::Component& control, bool rightButton)
{
    bringIntoView (control);
    // The point is computed after the scroll; taken earlier, it could miss the control.
    clickAt (overlay->getLocalPoint (&control, control.getLocalBounds().getCentre()).toFloat(), rightButton);
    // A write made directly by the click is stamped with the present fake time, without waiting
    // for advance().
    noteWrites();
}

void OverlayHost::drag (juce::Component& control, juce::Point<float> from, juce::Point<float> to)
{
    bringIntoView (control);
    const juce::ModifierKeys none, pressed (juce::ModifierKeys::leftButtonModifier);
    // Both ends are converted once, before the press, so the path stays fixed even if the control
    // moves during the drag.
    const auto a = overlay->getLocalPoint (&control, from), b = overlay->getLocalPoint (&control, to);
    send (a, none);
    send (a, pressed);
    // Eight even moves with the button down: from x = 0 to 80 they land on 10, 20 and so on to 80.
    // The release then happens at the end point already reached.
    for (int i = 1; i <= 8; ++i)
        send (a + (b - a) * ((float) i / 8.0f), pressed);
    send (b, none);
}

std::unique_ptr<juce::XmlElement> OverlayHost::savedFile() const
{
    // Null when the file is missing or is not well-formed XML.
    return juce::parseXML (settingsFile());
}

juce::String OverlayHost::saved (const juce::String& key) const
{
    const auto xml = savedFile();
    if (xml == nullptr)
        return {};
    if (! key.startsWith ("rumbleCfg."))
        return xml->getStringAttribute (key);

    // The "=" keeps a name from matching a longer one: for "rumbleCfg.a", the text "ab=1;a=2"
    // gives "2". The first match wins.
    const auto field = key.fromFirstOccurrenceOf (".", false, false) + "=";
    for (const auto& part : juce::StringArray::fromTokens (xml->getStringAttribute ("rumbleCfg"), ";", ""))
        if (part.startsWith (field))
            return part.fromFirstOccurrenceOf ("=", false, false);
    return {};
}
}
