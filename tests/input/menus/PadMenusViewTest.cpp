// The pad menus and the FILTER layer inside a real main view: the toggle menu's items and messages, the knob zones,
// the touchpad lock's pages and SYSTEM focus, and the FILTER levels written to real parameters with their gestures.

#include <gtest/gtest.h>

#include "engine/ParameterIds.h"
#include "ui/editor/EditorTestSupport.h"
#include "input/screens/ButtonNames.h"
#include "mascot/StarBuddy.h"
#include "support/SamePixels.h"
#include "ui/editor/QSMainView.h"

#include <map>

namespace
{
/** Stands for the processor's filter stage: the three FILTER parameters, with their host gestures counted. */
struct FilterHost : juce::AudioProcessor, juce::AudioProcessorListener
{
    // The order of adding fixes the indices the counters use: 0 layer, 1 water, 2 load. The
    // processor owns the parameters once they are added, so the raw pointers are not deleted here.
    // It also listens to itself, which is how writes and gestures reach the maps below.
    FilterHost()
    {
        addParameter (layer = new juce::AudioParameterBool ({ qsParamId::moLayer, 1 }, "Filter Layer", false));
        addParameter (water = new juce::AudioParameterFloat ({ qsParamId::moWater, 1 }, "Filter Low-Pass", 0.0f, 1.0f, 0.0f));
        addParameter (load = new juce::AudioParameterFloat ({ qsParamId::moLoad, 1 }, "Filter High-Pass", 0.0f, 1.0f, 0.0f));
        addListener (this);
    }
    ~FilterHost() override { removeListener (this); }

    // Answers the view's parameter lookup by id, with null for any id but the three. The casts
    // give the list one element type.
    juce::RangedAudioParameter* find (const juce::String& id)
    {
        for (auto* p : { (juce::RangedAudioParameter*) layer, (juce::RangedAudioParameter*) water, (juce::RangedAudioParameter*) load })
            if (p->paramID == id)
                return p;
        return nullptr;
    }

    // Counts notifications, not changes of value, so a repeated write of the same value shows up
    // too. An index not touched yet reads as 0, since the map makes the entry on first use.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { ++writes[index]; }
    void audioProcessorChanged (juce::AudioProcessor*, const juce::AudioProcessorListener::ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { ++begins[index]; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { ++ends[index]; }

    const juce::String getName() const override { return "filter"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    juce::AudioParameterBool* layer = nullptr;
    juce::AudioParameterFloat *water = nullptr, *load = nullptr;
    std::map<int, int> writes, begins, ends;
};

// The processor and the view are real, but time and the FILTER parameters come from the fixture:
// the view's lookups go to host. Members are destroyed in reverse order, so view must stay last;
// its lambdas use nowMs and host through this.
struct PadMenusView : ::testing::Test
{
    // The settings are written first, so they are in place when the processor and the view are
    // made.
    void SetUp() override
    {
        editortest::writeSettings ([] (AppSettings& s) { s.gamepad = true; s.buttonHints = true; });
        processor = editortest::makeProcessor (false);
        view = std::make_unique<QSMainView> (*processor);
        view->clock = [this] { return nowMs; };
        view->filter.parameter = [this] (const juce::String& id) { return host.find (id); };
        view->padState = connected();
    }

    static PadState connected()
    {
        PadState s;
        s.connected = true;
        s.source = 3;
        return s;
    }

    // Moves the clock and the controller frame by the same time: dt is in seconds and the clock in
    // milliseconds, so the default 0.05 adds 50.
    void frame (const PadState& s, float dt = 0.05f)
    {
        nowMs += dt * 1000.0;
        view->runControllerFrame (s, {}, dt);
    }

    double nowMs = 100000.0;
    FilterHost host;
    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSMainView> view;
};
} // namespace

TEST_F (PadMenusView, ToggleMenuConfirmsSwitchesAndCloses)
{
    auto& v = *view;
    v.openToggleMenu();
    ASSERT_TRUE (v.playState.toggleMenuOpen);
    EXPECT_TRUE (v.mouseCatcher.isVisible());
    EXPECT_EQ (v.mouseCatcher.getBounds(), QSMainView::toggleMenuBounds());

    v.toggleMenuSelect (0);
    v.toggleMenuShowValue();
    EXPECT_TRUE (v.padMenu.status.startsWith ("RATE SET TO ")) << v.padMenu.status;
    EXPECT_FLOAT_EQ (v.padMenu.flash, 1.0f);

    // The knob's starting state is read, not assumed, so the checks hold whether the switch goes
    // on or off.
    const bool wasOn = v.knobOn (0);
    v.toggleMenuTogglePicked();
    EXPECT_NE (v.knobOn (0), wasOn);
    EXPECT_EQ (v.padMenu.status, wasOn ? "RATE OFF" : "RATE ON");

    // Item 8 is a pill with no power state: the switch must answer with a message and leave its
    // value alone.
    v.toggleMenuSelect (8);
    const auto mixBefore = v.stickMixKnobs[0].getValue();
    v.toggleMenuTogglePicked();
    EXPECT_EQ (v.padMenu.status, "PERFORM MIX HAS NO ON / OFF");
    EXPECT_EQ (v.stickMixKnobs[0].getValue(), mixBefore);

    // A right click on another knob's cell picks and switches it; the wheel walks one item per 0.12.
    const bool bitsOn = v.knobOn (1);
    v.toggleMenuClicked (v.toggleMenuCellBounds (1).getCentre(), true);
    EXPECT_EQ (v.padMenu.picked, 1);
    EXPECT_NE (v.knobOn (1), bitsOn);
    // Three turns of 0.05 make 0.15, which passes 0.12 once; a negative turn walks forward, from 1
    // to 2.
    for (int i = 0; i < 3; ++i)
        v.toggleMenuWheel (-0.05f);
    EXPECT_EQ (v.padMenu.picked, 2);

    v.toggleMenuMove (0, -1);   // CRUNCH up: RATE
    EXPECT_EQ (v.padMenu.picked, 0);

    // Unplugged: the next tick closes it.
    v.padState = {};
    // The clock is not moved and no controller frame is run: this call alone has to see the empty
    // pad state and close the menu.
    v.toggleMenuTick (0.05f);
    EXPECT_FALSE (v.playState.toggleMenuOpen);
    EXPECT_FALSE (v.mouseCatcher.isVisible());
    EXPECT_EQ (v.screenMessage, "BACK TO THE STICKS");
    EXPECT_EQ (v.padMenu.picked, 0) << "the pick survives closing";
}

TEST_F (PadMenusView, KnobZonesRingTuneAndPill)
{
    auto& v = *view;
    v.cycleKnobZone (1);
    EXPECT_EQ (v.playState.zoneMode, 2);
    EXPECT_EQ (v.screenMessage, "ZONE: RIGHT KNOBS  -  SPU VERB");
    EXPECT_FLOAT_EQ (v.padMenu.flashLevel, 1.0f);

    // The mouse moved the knob: the stick goes on from the knob's own value.
    v.knobs[4].setValue (v.knobs[4].proportionOfLengthToValue (0.8), juce::sendNotificationSync);
    v.zoneTune (0.05f);
    // 0.8 set by hand plus 0.05 from the stick gives 0.85, measured along the knob's travel and
    // not in its own units.
    EXPECT_NEAR (v.knobs[4].valueToProportionOfLength (v.knobs[4].getValue()), 0.85, 1e-4);

    v.knobs[4].setValue (v.knobs[4].proportionOfLengthToValue (0.3), juce::sendNotificationSync);
    v.resetPickedKnobToDefault();
    EXPECT_EQ (v.knobs[4].getValue(), v.knobs[4].getDoubleClickReturnValue());
    EXPECT_EQ (v.screenMessage, "SPU VERB: BACK TO DEFAULT");

    v.cycleKnobZone (1);   // right -> left
    EXPECT_EQ (v.playState.zoneMode, 0);
    // Picked directly, with no message, so the text from entering the zone has to be still there
    // after X.
    v.padMenu.zonePicked[0] = 10;
    v.resetPickedKnobToDefault();   // X on the pill does nothing
    EXPECT_EQ (v.screenMessage, "ZONE: LEFT KNOBS  -  BITS");
    v.zoneTogglePicked();
    EXPECT_TRUE (v.screenMessage == "ALL FX (ON) HAS NO ON / OFF" || v.screenMessage == "ALL FX (OFF) HAS NO ON / OFF") << v.screenMessage;

    // Crossing from the pill to the right grip: no message, the frame flashes at 0.4.
    v.zoneMove (1, 0);
    EXPECT_EQ (v.playState.zoneMode, 2);
    EXPECT_FLOAT_EQ (v.padMenu.flashLevel, 0.4f);

    // L1 while the toggle menu is open does nothing; the menu leaves the zone.
    v.openToggleMenu();
    EXPECT_EQ (v.playState.zoneMode, -1);
    EXPECT_EQ (v.screenMessage, "ZONE: STICKS");
    v.cycleKnobZone (-1);
    EXPECT_EQ (v.playState.zoneMode, -1);
}

TEST_F (PadMenusView, TouchpadLockPagesAndSystemFocus)
{
    auto& v = *view;
    // The pages are counted from SCREEN, so the test starts there: 0, 2, 3 and back to 0. Page 1
    // is not in the ring.
    v.showPage (0);
    v.enterZones (1);
    ASSERT_EQ (v.playState.zoneMode, 1);
    EXPECT_EQ (v.screenMessage, "TOUCHPAD LOCK");

    // True means the lock took the input; once the zone is left, the last check of the test gets
    // false.
    EXPECT_TRUE (v.handleTouchpadLockInput (5));
    EXPECT_EQ (v.playState.zoneMode, 1) << "B only bumps";

    const char* const names[] { "MENU: SYSTEM", "MENU: MEDIA", "MENU: SCREEN" };
    const int pages[] { 2, 3, 0 };
    for (int i = 0; i < 3; ++i)
    {
        // Put away from 0 before each turn, so the 0 checked below can only come from the page
        // change.
        v.padMenu.systemFocus = 3;
        v.handleTouchpadLockInput (9);
        EXPECT_EQ (v.settings.page, pages[i]);
        EXPECT_EQ (v.screenMessage, names[i]);
        EXPECT_EQ (v.padMenu.systemFocus, 0);
    }

    v.handleTouchpadLockInput (8);   // L1: back to MEDIA, then SYSTEM
    v.handleTouchpadLockInput (8);
    ASSERT_EQ (v.settings.page, 2);
    v.resized();
    const auto list = v.systemFocusList();
    ASSERT_GE (list.size(), 4u);
    for (size_t i = 1; i < list.size(); ++i)
    {
        const auto a = list[i - 1]->getBounds(), b = list[i]->getBounds();
        // Buttons in one row may differ by a few pixels, so a later one may sit up to 6 px higher;
        // 7 or more would make it an earlier row.
        EXPECT_TRUE (b.getY() > a.getY() - 7) << "reading order " << i;
    }
    v.handleTouchpadLockInput (3);
    EXPECT_NE (v.padMenu.systemFocus, 0);
    v.handleTouchpadLockInput (2);
    EXPECT_EQ (v.padMenu.systemFocus, 0);
    v.handleTouchpadLockInput (0);   // up from the first button: nothing
    EXPECT_EQ (v.padMenu.systemFocus, 0);

    // The limiter button: off, A clicks it; on, A edits its ceiling.
    auto& limiter = v.eqSectionButtons[QSMainView::limiterOnButton];
    // The focus is an index into the list, so the button's place is looked up by address. If it is
    // not listed, the focus stays where it was.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == &limiter)
            v.padMenu.systemFocus = (int) i;
    if (limiter.getToggleState())
        limiter.triggerClick();
    if (! limiter.getToggleState() && limiter.isShowing())
    {
        v.handleTouchpadLockInput (4);
        EXPECT_TRUE (limiter.getToggleState());
        v.handleTouchpadLockInput (4);
        EXPECT_EQ (v.eqEditTarget, 7);
        EXPECT_EQ (v.screenMessage, "LIMITER CEILING: EDITING");
    }

    v.leaveZones (false);
    EXPECT_EQ (v.screenMessage, "BACK TO PLAY");
    EXPECT_FALSE (v.handleTouchpadLockInput (4));
}

TEST_F (PadMenusView, FilterLayerDrivesItsParametersWithGestures)
{
    auto& v = *view;
    // Sets the bar that a digital hold is measured against: four beats at 120 BPM take 2 s.
    processor->beatTempo.store (120.0);

    v.setFilterLayer (true);
    EXPECT_TRUE (v.filterLayerOn);
    EXPECT_EQ (host.layer->get(), true);
    EXPECT_EQ (host.begins[0], 1);
    EXPECT_EQ (host.ends[0], 1);
    EXPECT_EQ (v.screenMessage, "FILTER  -  L2 LOW-PASS  -  R2 HIGH-PASS");

    // A digital L2 held for one second at 120 BPM (a 2 s bar): 1 / 2 + 0.15. R2 the same time: the middle step.
    auto held = connected();
    // A trigger seen only at 0 or 1 counts as a button and ramps with time; a value in between
    // would drive the level directly and the time held would not matter.
    held.leftTrigger = 1.0f;
    held.rightTrigger = 1.0f;
    // 20 frames of 0.05 s are 1 s, half a bar. The high-pass climbs in steps of 0.2, 0.6 and 1.0,
    // and half a bar falls in the second.
    for (int f = 0; f < 20; ++f)
        frame (held);
    EXPECT_NEAR (host.water->get(), 0.65f, 1e-3f);
    EXPECT_NEAR (host.load->get(), 0.6f, 1e-3f);
    EXPECT_EQ (host.begins[1], 1) << "one gesture for the whole press";
    EXPECT_EQ (host.ends[1], 0);
    EXPECT_EQ (processor->stickState.triggerRole[0].load(), 0);

    // The release frame writes the 0 and ends the gesture begun by the press; the frame after it
    // must find nothing to do.
    frame (connected());
    EXPECT_EQ (host.water->get(), 0.0f);
    EXPECT_EQ (host.ends[1], 1);
    const int writesAfterRelease = host.writes[1];
    frame (connected());
    EXPECT_EQ (host.writes[1], writesAfterRelease) << "a release sends one 0 and nothing more";

    // Taps: on at 0.75 with its announcement, then off.
    v.startMoment (1);
    EXPECT_NEAR (host.water->get(), 0.75f, 1e-6f);
    EXPECT_EQ (v.screenMessage, "LOW-PASS");
    v.showScreenMessage ("X");
    v.startMoment (1);
    EXPECT_EQ (host.water->get(), 0.0f);
    EXPECT_EQ (v.screenMessage, "X") << "turning off says nothing";

    // The host switches the layer off: the view follows without writing the parameter back.
    const int layerWrites = host.writes[0];
    host.layer->setValueNotifyingHost (0.0f);
    // The host's own change already counts as one write, so the baseline for the view is taken
    // after it.
    const int hostWrite = host.writes[0];
    EXPECT_EQ (hostWrite, layerWrites + 1);
    v.tickLayersAndMoments (0.016f);
    EXPECT_FALSE (v.filterLayerOn);
    EXPECT_EQ (v.screenMessage, "FX LAYER");
    EXPECT_EQ (host.writes[0], hostWrite);
    EXPECT_EQ (v.layerButton.getButtonText(), "LAYER: FX");

    // Off the layer, the triggers are not the filters'.
    frame (held);
    EXPECT_EQ (host.water->get(), 0.0f);
}

// The conditions are broken one at a time and put back before the next, so a false answer points
// to one cause.
TEST_F (PadMenusView, StickTagsNeedTheSticksAndTheFxLayer)
{
    auto& v = *view;
    v.padState = connected();
    EXPECT_TRUE (v.canShowStuckHint());
    EXPECT_EQ (v.buttonForStickToggle (0), 6);
    v.setFilterLayer (true);
    EXPECT_FALSE (v.canShowStuckHint()) << "the FILTER layer hides the tags";
    v.setFilterLayer (false);
    v.settings.buttonHints = false;
    EXPECT_FALSE (v.canShowStuckHint());
    v.settings.buttonHints = true;
    v.enterZones (0);
    EXPECT_FALSE (v.canShowStuckHint()) << "not in the plain sticks mode";
    v.leaveZones (true);

    // The pad labels follow the pad: an XInput pad reads as Xbox without a touchpad.
    auto x = connected();
    x.source = 1;
    v.padState = x;
    v.tickLayersAndMoments (0.0f);
    EXPECT_EQ (padLabelFamily.load(), 2);
    EXPECT_EQ (padTouchpadLabelKind.load(), 3);
    v.padState = {};
    v.tickLayersAndMoments (0.0f);
    // The labels live outside the view, so unplugging must put the family back to 0 or the last
    // pad's names would stay.
    EXPECT_EQ (padLabelFamily.load(), 0);
}

TEST_F (PadMenusView, LeavingTheLayerWhileL2IsHeldClosesTheFilter)
{
    auto& v = *view;
    v.setFilterLayer (true);
    auto held = connected();
    held.leftTrigger = 1.0f;
    for (int f = 0; f < 10; ++f)
        frame (held);
    ASSERT_GT (host.water->get(), 0.0f);
    // No frame with L2 let go follows, so this call itself has to write the 0, end the gesture and
    // clear the hold time. Otherwise the filter would stay open after the triggers have stopped
    // driving it.
    v.setFilterLayer (false);
    EXPECT_EQ (host.water->get(), 0.0f);
    EXPECT_EQ (v.filter.sides[0].holdTime, 0.0f);
    EXPECT_EQ (host.begins[1], host.ends[1]) << "the filter's gesture is closed";
    EXPECT_EQ (host.layer->get(), false);
}

TEST_F (PadMenusView, TheFilterTipComesOnceAfterTwentyFiveSeconds)
{
    auto& v = *view;
    v.settings.tourDone = true;
    v.settings.momentsTip = false;
    // 24 steps of 1 s stay short of 25 s; the next 1.5 s makes 25.5 and passes it.
    for (int i = 0; i < 24; ++i)
        v.tickLayersAndMoments (1.0f);
    EXPECT_FALSE (v.settings.momentsTip);
    v.tickLayersAndMoments (1.5f);
    EXPECT_TRUE (v.settings.momentsTip);
    EXPECT_EQ (v.screenMessage, "NEW: FILTER  -  L1 + R1 OR M");
    v.showScreenMessage ("X");
    // 30 s more would pass the limit again, so this shows that the tip does not come back once
    // momentsTip is set.
    v.tickLayersAndMoments (30.0f);
    EXPECT_EQ (v.screenMessage, "X");
}

TEST_F (PadMenusView, FilterLinesGoToTheStarzyOnScreenWithACooldown)
{
    auto& v = *view;
    v.announceMoment (1);
    EXPECT_EQ (v.filter.mascotLineCooldown, 0.0f) << "no STARZY on screen: nothing said, no cooldown";

    v.overlay.setStarBuddyOnView (&v, true);
    ASSERT_NE (v.overlay.roamingBuddy, nullptr);
    // A reference into the buddy himself, so it holds only as long as roamingBuddy does. The log
    // is cleared to drop whatever he may have said on arriving.
    auto& said = v.overlay.roamingBuddy->saidLog;
    said.clear();
    // Either of a filter's two lines may come, so the test looks for the spoken text in the list.
    const juce::StringArray lowPass { "close it down... now let it breathe", "that's the club-through-the-wall filter" };
    const juce::StringArray highPass { "thin it out, then drop it back in", "build-up mode. let go for the drop" };
    v.announceMoment (1);
    ASSERT_EQ (said.size(), 1u);
    EXPECT_TRUE (lowPass.contains (said[0].first)) << said[0].first;
    EXPECT_EQ (said[0].second, 2);
    EXPECT_EQ (v.filter.mascotLineCooldown, 12.0f);
    v.announceMoment (2);
    EXPECT_EQ (said.size(), 1u) << "the cooldown holds the next line back";
    // Exactly the cooldown's 12 s, which uses it up and lets the high-pass line through.
    v.tickLayersAndMoments (12.0f);
    v.announceMoment (2);
    ASSERT_EQ (said.size(), 2u);
    EXPECT_TRUE (highPass.contains (said[1].first)) << said[1].first;
    EXPECT_EQ (said[1].second, 3);

    // Without this, the 12 s from the last line would keep him quiet and hide whether the setting
    // works.
    v.filter.mascotLineCooldown = 0.0f;
    v.settings.starBuddy = false;
    v.announceMoment (1);
    EXPECT_EQ (said.size(), 2u) << "STARZY lines switched off";

    // The one-time FILTER tip goes to him instead of the SCREEN.
    v.settings.starBuddy = true;
    v.settings.tourDone = true;
    v.settings.momentsTip = false;
    v.showScreenMessage ("X");
    v.tickLayersAndMoments (26.0f);
    EXPECT_TRUE (v.settings.momentsTip);
    ASSERT_EQ (said.size(), 3u);
    EXPECT_EQ (said[2].first, "new: the FILTER layer! press L1 + R1 (LB + RB) or M, then squeeze L2 or R2.");
    EXPECT_EQ (said[2].second, 3);
    EXPECT_EQ (v.screenMessage, "X");

    // A line he will not show (chat box off, or held in the hand) leaves the tip to the SCREEN and starts no cooldown.
    struct Unheard
    {
        const char* why;
        bool chat, held;
    };
    // Each row blocks him in one way only: the first has the chat box off and him not held, the
    // second has him held with the chat box on.
    for (const auto& row : { Unheard { "chat box off", false, false }, Unheard { "held", true, true } })
    {
        SCOPED_TRACE (row.why);
        v.settings.starzyChat = row.chat;
        v.overlay.roamingBuddy->dragging = row.held;
        v.filter.mascotLineCooldown = 0.0f;
        v.announceMoment (1);
        EXPECT_EQ (v.filter.mascotLineCooldown, 0.0f);
        v.settings.momentsTip = false;
        // The wait starts over in each round, so the 26 s step below passes the 25 s limit afresh
        // and not on time left from before.
        v.filter.tipTime = 0.0f;
        v.showScreenMessage ("X");
        v.tickLayersAndMoments (26.0f);
        EXPECT_TRUE (v.settings.momentsTip);
        EXPECT_EQ (v.screenMessage, "NEW: FILTER  -  L1 + R1 OR M");
    }
    v.overlay.roamingBuddy->dragging = false;
    v.settings.starzyChat = true;
    v.overlay.setStarBuddyOnView (&v, false);
}

TEST_F (PadMenusView, TheStuckCardNeedsAButtonThatUnsticks)
{
    auto& v = *view;
    v.setBounds (0, 0, QSMainView::designWidth, QSMainView::designHeight);
    // Without animation, two drawings of the same state can match pixel for pixel, which the
    // comparisons below rely on.
    v.lookRecord.animate = false;
    if (v.bootScreen != nullptr)
        v.bootScreen->setVisible (false);
    v.bootScreen.reset();
    const auto card = v.stuckHintBounds().getSmallestIntegerContainer();
    const auto shot = [&]
    {
        juce::Image image (juce::Image::ARGB, card.getWidth(), card.getHeight(), true, juce::SoftwareImageType());
        juce::Graphics g (image);
        // The origin moves first, so the card's corner lands on the image's 0, 0 and the clip can
        // be given in the view's own coordinates. Clipping before the move would keep the wrong
        // area.
        g.setOrigin (-card.getPosition());
        g.reduceClipRegion (card);
        v.paintEntireComponent (g, true);
        return image;
    };
    const testenv::PixelMatch same { testenv::SizeCheck::firstPictureOnly };

    // The baseline without a card: the next shot must differ from it and the last one must equal
    // it.
    const auto none = shot();
    v.stuckHintTime = 2.0f;
    v.stuckHintStick = 0;
    v.stuckHintStart = juce::Time::getMillisecondCounterHiRes() - 1000.0;
    EXPECT_FALSE (same (shot(), none)) << "the card shows";

    v.padButtonMap.actions[6] = PadActions::nothing;   // nothing unsticks the left stick any more
    EXPECT_EQ (v.buttonForStickToggle (0), -1);
    EXPECT_TRUE (same (shot(), none)) << "no card without a button to name";
    v.tickStickHints (0.5f);
    // 2.0 less the 0.5 s step. Hiding the card does not pause its time, so it would not come back
    // with a full 2 s if a button were mapped again.
    EXPECT_FLOAT_EQ (v.stuckHintTime, 1.5f) << "its time still runs";
}
