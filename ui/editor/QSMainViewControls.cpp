/*
 * Prepares the main view's knobs, switches and buttons and keeps their texts in step with the
 * current state. The setup methods style one control at a time and tie most of them to a parameter
 * through an attachment, which the view owns beside the control. labelControls gives the buttons
 * their first texts, tooltips and drawing properties, while the refresh and update methods
 * overwrite some of those texts with live values, so they have to run after it. States are put on
 * the buttons without notification, so showing a value does not set off a click handler.
 */
#include "ui/editor/QSMainView.h"

#include "engine/ParameterIds.h"
#include "engine/Parameters.h"
#include "online/OnlineSettings.h"

namespace
{
/** The drag and double-click behaviour every knob shares; sensitivity is in pixels for the full range. */
void setUpRotary (juce::Slider& knob, int textWidth, int sensitivity, double doubleClickValue)
{
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // The false keeps a held key from switching the drag into velocity mode, so the pixel
    // sensitivity set below applies with or without modifiers.
    knob.setVelocityModeParameters (1.0, 1, 0.0, false,
                                    (juce::ModifierKeys::Flags) (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier));
    // A width of 0 means no text box. Widths under 81 get a box 18 high and wider ones 26, so the
    // flip sliders with 70 have the low box and the main knobs with 96 the high one. Both boxes
    // are read-only.
    if (textWidth > 0)
        knob.setTextBoxStyle (juce::Slider::TextBoxBelow, true, textWidth, textWidth < 81 ? 18 : 26);
    else
        knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    knob.setMouseDragSensitivity (sensitivity);
    // Clicking a knob must not take the keyboard away from the view, which handles the keys.
    knob.setWantsKeyboardFocus (false);
    // The last argument lets a single click with Alt held do the same as a double-click.
    knob.setDoubleClickReturnValue (true, doubleClickValue, juce::ModifierKeys::altModifier);
}

/** The parameter's default in the knob's own units. */
double defaultValueOf (juce::AudioProcessorValueTreeState& params, const juce::String& id)
{
    // getDefaultValue gives a position from 0 to 1, which is converted to the parameter's range.
    // The limit keeps rounding from leaving that span, and an unknown id gives 0.
    if (auto* p = params.getParameter (id))
        return p->convertFrom0to1 (juce::jlimit (0.0f, 1.0f, p->getDefaultValue()));
    return 0.0;
}
}

// The index runs from 0 to 7 and picks the knob, its parameter id and its tip alike, so the three
// lists must keep the same order.
void QSMainView::setupKnob (int index)
{
    static const char* const tips[8] {
        "RATE - sample rate reduction. 48k is clean, under 11k it's a handheld through a wall. Drag up/down, double-click resets.",
        "BITS - bit depth 16 down to 4. Grainier steps and a hiss that only plays while your sound does.",
        "CRUNCH - console codec smear. Transients warble instead of snapping.",
        "TONE - the CRT speaker. A resonant low-pass: 6-9k is 'playing on the TV'.",
        "SPU VERB - a tiny grainy room built into a sound chip. 40-60% = menu music.",
        "MEMORY - wobble + haze + fade. You remember it more than you hear it.",
        "DISC READ - a disc struggling in time: muffled misreads, dropouts, a skip gap at the end of the bar when it's turned "
        "right up. On the grid, never on the downbeat, the same every time round. Never loops.",
        "MIX - dry / wet for the eight knobs. The sticks have their own MIX knobs.",
    };
    auto& knob = knobs[(size_t) index];
    auto& params = processor->parameters;
    setUpRotary (knob, 96, 220, defaultValueOf (params, paramIds[index]));
    knob.setTooltip (tips[index]);
    // Created before the range is adjusted below: the attachment puts the parameter's own range on
    // the knob, and an interval of 0 set earlier would be overwritten.
    knobAttachments[(size_t) index] = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
        params, paramIds[index], knob);
    // A stepped parameter still turns smoothly: the attachment rounds what it sends.
    if (auto* ranged = params.getParameter (paramIds[index]); ranged != nullptr && ranged->getNormalisableRange().interval > 0.0f)
        knob.setRange (knob.getMinimum(), knob.getMaximum(), 0.0);
}

// Index 0 is the left stick's mix and 1 the right stick's, the same numbering stickMixChanged
// uses.
void QSMainView::setupStickMixKnob (int index)
{
    auto& knob = stickMixKnobs[(size_t) index];
    // No text box, 200 pixels for the full range, and a double-click value of 1.0, which is given
    // directly instead of being read from the parameter.
    setUpRotary (knob, 0, 200, 1.0);
    knob.getProperties().set ("trails", false);
    knob.setTooltip (index == 0 ? "PERFORM MIX - how much the left stick's FX (CRUSH / VERB / WOBBLE / FILTER) comes through."
                                : "MOOD MIX - how much the right stick's moods come through.");
    stickMixAttachments[(size_t) index] = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
        processor->parameters, index == 0 ? qsParamId::perfMix : qsParamId::moodMix, knob);
    // Hooked up after the attachment, which sends the parameter's current value to the knob when
    // it is created. Set earlier, the handler would flash the stick at start-up.
    knob.onValueChange = [this, index] { stickMixChanged (index); };
}

// The index runs from 0 to 6 and ties slider, tip and parameter id together. The range comes with
// the attachment at the end.
void QSMainView::setupFlipSlider (int index)
{
    static const char* const tips[7] {
        "PITCH - how often the last slice replays shifted by the semitones below. Notched: OFF, 4 BARS, 2 BARS, 1 BAR, 1/2, 1/4, 1/8, 1/16.",
        "REVERSE - how often the last slice plays backwards.",
        "CHOP - how often it jumps back and replays an earlier slice (how far back is set below).",
        "TAPE STOP - how often the last slice grinds to a halt (how long it takes is set below).",
        "STUTTER - how often the last slice machine-guns (repeats set below).",
        "HALFTIME - how often the last slice plays at half speed, an octave down.",
        "GATE - how often the slice gets chopped into rhythmic pulses (pulse rate set below).",
    };
    auto& slider = flipSliders[(size_t) index];
    auto& params = processor->parameters;
    setUpRotary (slider, 70, 220, defaultValueOf (params, flipIds[index]));
    // Eight notches for the eight positions the first tip lists, from OFF to 1/16.
    slider.getProperties().set ("notches", 8);
    // Replaces the 220 that setUpRotary has just set, so it has to come after that call. Eight
    // evenly spaced positions have seven steps between them, which makes about 25 pixels per step.
    slider.setMouseDragSensitivity (176);
    slider.setTooltip (tips[index]);
    flipAttachments[(size_t) index] = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
        params, flipIds[index], slider);
}

// The index picks the button and the id its parameter; the caller has to pair the two correctly,
// as nothing here checks it.
void QSMainView::setupPowerSwitch (int index, const juce::String& parameterId)
{
    auto& button = powerButtons[(size_t) index];
    // The attachment sends the button's toggle state when it is clicked. Without self-toggling a
    // click would send the old state again and the switch would not move.
    button.setClickingTogglesState (true);
    button.getProperties().set ("power", true);
    // MIX gets a text of its own, because switching it off bypasses the effects as a whole instead
    // of one knob.
    button.setTooltip (parameterId == qsParamId::mixOn ? "POWER - MIX off = bypass, you hear the clean signal."
                                               : "POWER - switch this off without losing where it's set.");
    powerAttachments[(size_t) index] = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        processor->parameters, parameterId, button);
}

// Finishes the buttons whose handlers take the toggle state as the new value, such as 4-UP, AUTO
// VIEW and CLEAN A/B. If one were missing from the list, its handler would read the state from
// before the click.
void QSMainView::setupEqSection()
{
    // Every button exists and is attached by now: give the toggles their click behaviour and first states.
    for (juce::Button* b : std::initializer_list<juce::Button*> { &screenButtons[fourUpButton], &soundButtons[autoViewButton],
                                                                  &soundButtons[cleanAbButton], &soundButtons[autoGainButton],
                                                                  &accuracyButton, &motionSyncButtons[0], &motionSyncButtons[1],
                                                                  &systemButtons[shapedWindowButton] })
        b->setClickingTogglesState (true);
    // These three states come from the saved settings. Without notification, no handler runs, so
    // nothing is saved again and no message appears while the view is being built.
    screenButtons[fourUpButton].setToggleState (settings.quadView, juce::dontSendNotification);
    soundButtons[autoViewButton].setToggleState (settings.autoCycle > 0, juce::dontSendNotification);
    systemButtons[shapedWindowButton].setToggleState (settings.shapedWindow2, juce::dontSendNotification);
    for (size_t i = 0; i < lightBarSwatches.size(); ++i)
    {
        lightBarSwatches[i].setClickingTogglesState (true);
        // JUCE switches off the other buttons with the same group id under one parent when one
        // goes on, so at most one swatch is lit.
        lightBarSwatches[i].setRadioGroupId (1001);
        // The first swatch is the blue one, the same choice that resetUi returns to.
        lightBarSwatches[i].setToggleState (i == 0, juce::dontSendNotification);
    }
    // The labels go by position and must follow the order of MotionLoopButton. "2 BARS" is a first
    // text, which the call below replaces with the parameter's own value.
    static const char* const motionLabels[5] { "REC LEFT", "REC RIGHT", "REC DUAL", "2 BARS", "CLEAR" };
    for (size_t i = 0; i < motionLoopButtons.size(); ++i)
        motionLoopButtons[i].setButtonText (motionLabels[i]);
    updateMotionBarButtons();
}

// Brings the OVERSAMPLE, ALIAS and CLEAN A/B buttons into line with the processor.
// stepChoiceParameter calls it after each step, and it also suits changes that came from
// elsewhere, since it reads the state afresh.
void QSMainView::refreshChoiceButtons()
{
    // Gives the index and name of the current choice, or -1 and an empty name if the id is unknown
    // or is not a choice. The index is checked against the list before the name is read.
    auto choiceOf = [this] (const char* id) -> std::pair<int, juce::String>
    {
        if (auto* c = dynamic_cast<juce::AudioParameterChoice*> (processor->parameters.getParameter (id)))
            return { c->getIndex(), juce::isPositiveAndBelow (c->getIndex(), c->choices.size()) ? c->choices[c->getIndex()] : juce::String() };
        return { -1, {} };
    };
    const auto os = choiceOf (qsParamId::os);
    const auto alias = choiceOf (qsParamId::alias);
    // Leaves a button alone when its text already matches, so repeated calls cause no extra work.
    auto setText = [] (juce::Button& b, const juce::String& text)
    {
        if (b.getButtonText() != text)
            b.setButtonText (text);
    };
    setText (soundButtons[oversampleButton], "OVERSAMPLE: " + os.second);
    setText (soundButtons[aliasButton], "ALIAS: " + alias.second);
    // OVERSAMPLE is lit for any choice after the first.
    soundButtons[oversampleButton].setToggleState (os.first > 0, juce::dontSendNotification);
    // Choice 1 is the classic sound, so ALIAS is dim there and lit for choices 0 and 2.
    soundButtons[aliasButton].setToggleState (alias.first != 1, juce::dontSendNotification);
    // The processor's flag wins over the button, which covers changes that did not come from a
    // click on it.
    const bool cleanAb = processor->cleanAbOn.load();
    if (soundButtons[cleanAbButton].getToggleState() != cleanAb)
        soundButtons[cleanAbButton].setToggleState (cleanAb, juce::dontSendNotification);
}

// Rebuilds the two sync labels, the two rate labels and the loop length together, so a caller need
// not know which of them changed.
void QSMainView::updateMotionBarButtons()
{
    auto& params = processor->parameters;
    // Asks the parameter for its own wording, so the buttons show the text a host would. An
    // unknown id gives an empty string.
    auto valueText = [&params] (const char* id)
    {
        if (auto* p = params.getParameter (id))
            return p->getCurrentValueAsText();
        return juce::String();
    };
    // Both id lists are in bar order, MEMORY first and DISC second, like the sync and rate
    // buttons.
    static const char* const divIds[2] { qsParamId::memDiv, qsParamId::discDiv };
    static const char* const hzIds[2] { qsParamId::memHz, qsParamId::discHz };
    for (int bar = 0; bar < 2; ++bar)
    {
        // The sync button's own state decides which rate is shown, so it must have flipped before
        // this runs; motionSyncClicked relies on that.
        const bool sync = motionSyncButtons[(size_t) bar].getToggleState();
        motionSyncButtons[(size_t) bar].setButtonText (juce::String (bar == 0 ? "MEMORY " : "DISC ") + (sync ? "SYNC" : "FREE"));
        // Synced bars show the text of their note division. Free ones show the rate in hertz with
        // two decimals, so 0.5 reads "0.50 HZ". If the parameter is missing, the text stays empty.
        juce::String rate;
        if (sync)
            rate = valueText (divIds[bar]);
        else if (auto* hz = params.getRawParameterValue (hzIds[bar]))
            rate = juce::String (hz->load(), 2) + " HZ";
        motionRateButtons[(size_t) bar].setButtonText (rate);
    }
    // Replaces the first text "2 BARS" with the length now chosen; the LOOP LENGTH click calls
    // this method again after stepping it.
    motionLoopButtons[loopBarsButton].setButtonText (valueText (qsParamId::motionBars));
}

namespace
{
// Shared by the four switches below: a name with ": ON" or ": OFF" and a matching lit state.
// Setting the state without notification means that displaying it cannot trigger the switch.
void showSwitch (juce::Button& b, const char* name, bool on)
{
    const auto text = juce::String (name) + (on ? ": ON" : ": OFF");
    if (b.getButtonText() != text)
        b.setButtonText (text);
    b.setToggleState (on, juce::dontSendNotification);
}
}

void QSMainView::refreshStarzyToggle()
{
    // The overlay is asked for this state, whereas the three switches below read theirs from the
    // settings.
    showSwitch (resetGameButtons[starzyButton], "STARZY", overlay.isStarBuddyOnView());
}

void QSMainView::updateGyroGlideButton()
{
    showSwitch (resetGameButtons[gyroGlideButton], "GYRO GLIDE", settings.glideOn);
}

void QSMainView::refreshUsageStatsToggle()
{
    showSwitch (onlineButtons[usageStatsButton], "USAGE STATS", settings.shareStats);
}

void QSMainView::refreshAllowMessagesToggle()
{
    showSwitch (onlineButtons[allowMessagesButton], "ALLOW MESSAGES", settings.allowMessages);
}

void QSMainView::setPadTooltips()
{
    // The texts go by position, counted from 0. The two empty entries at 15 and 16 hold their
    // places so that ALL FX stays at 17 and MINIMISE at 22. Removing one would shift each text
    // after it to the wrong control.
    pad.tooltips = {
        "UP - next color palette for the screen",
        "DOWN - previous color palette",
        "LEFT - previous screen view",
        "RIGHT - next screen view",
        "Y - auto-cycle the views on / off",
        "B - next controller shell",
        "A - the screen fills the whole controller (double-click the screen or ESC to go back)",
        "X - record / stop recording (drag the chip into your DAW)",
        "SHARE - open / close the media player",
        "OPTIONS - open / close SETTINGS",
        "L1 - previous ERA (on a controller: LEFT KNOBS <- STICKS)",
        "L2 - previous ERA",
        "R1 - next ERA (on a controller: STICKS -> RIGHT KNOBS)",
        "R2 - next ERA",
        "FX ON / OFF - the middle button switches every effect on or off (a quick fade, never a click). Lit = FX on, dim = bypassed.",
        {},
        {},
        "ALL FX - kill every effect at once, click again to bring them all back",
        "VIBE - one press, a new sound that works. Safe ranges only, same loudness every time.",
        "LEFT STICK - STUCK stays where you leave it, SPRING snaps back to the centre",
        "RIGHT STICK - STUCK stays on the mood you pick, SPRING = only while you hold it",
        "POWER - turn it off (close)",
        "MINIMISE - hide the window",
    };
}

// Gives the buttons fixed wording only. Texts that carry a state, such as "INPUT: MUTED" or "GYRO
// GLIDE: OFF", are starting values; running this again later would cover the live ones until the
// matching refresh method is called.
void QSMainView::labelControls()
{
    using B = juce::TextButton;
    // An empty label leaves the button's text as it is, which the rate and A/B buttons use. The
    // tooltip is always written, so an empty one clears it, as with CLEAR and SYSTEM UPDATE.
    auto set = [] (B& b, const juce::String& label, const juce::String& tooltip)
    {
        if (label.isNotEmpty())
            b.setButtonText (label);
        b.setTooltip (tooltip);
    };

    // The SCREEN's corner and the play screen.
    set (screenButtons[fullScreenButton], "FULL", "FULL SCREEN - the visualizer fills the whole controller. Press again or ESC to go back.");
    set (screenButtons[fourUpButton], "4-UP", "4-UP: four visualizers on one screen. SHUFFLE picks four new ones in a random order.");
    set (screenButtons[shuffleButton], "SHUFFLE", "SHUFFLE - pick four new visualizers, in a random order.");
    set (screenButtons[helpButton], "?", "TOOLTIPS - hover help is on. Tap the ? again to turn it off.");
    // Named properties such as this one, "pill", "tile" or "eraIcon" are plain values stored on
    // the component for drawing code to look up by name. A misspelt name raises no error and
    // simply is not found.
    screenButtons[helpButton].getProperties().set ("tipsIcon", true);
    // Shown from the setting and without notification; a click sent from here would reach the
    // handler that inverts the setting.
    screenButtons[helpButton].setToggleState (settings.tipsOn, juce::dontSendNotification);
    screenView.setTooltip ("THE SCREEN - click = next view, right-click = previous, drag = steer, scroll = colors.");
    set (mediaButton, "MEDIA", "MEDIA - open / hide the media player.");
    mediaButton.getProperties().set ("pill", true);
    // The colour is stored as a 64-bit number because 0xffe8ecf4 is larger than a signed 32-bit
    // integer can hold and would come out negative.
    mediaButton.getProperties().set ("ink", (juce::int64) 0xffe8ecf4);
    set (takeControlButton, "TAKE CONTROL",
         "Several GLIMMERKNOLLs are open - only one listens to the controller. Click = this one takes it.");
    takeControlButton.getProperties().set ("pill", true);

    // Eras and motion.
    static const char* const eraTips[7] {
        "MF1 - 24k / 12-bit, soft rounded top, the grainy chip verb, real hiss.",
        "MF2 - 32k / 14-bit, smooth and dark, a deep stereo hall.",
        "MF3 - 44.1k / 16-bit, forward and bright, a plate.",
        "MF4 - 48k, glossy highs, a big shimmering hall.",
        "MF5 - pristine hi-fi, deep lows + open air, a long wide tail.",
        "MF PORTABLE - 16k / 10-bit, a nasal little speaker, a tiny boxy room.",
        "MF POCKET - 22k / 12-bit, a brighter little speaker, a tight chip verb.",
    };
    // Seven buttons in the order of eraNames. The eighth era has a button of its own and is
    // labelled after the loop.
    for (int i = 0; i < 7; ++i)
    {
        set (eraButtons[(size_t) i], eraNames[i], eraTips[i]);
        // Icon numbers start at 1, so era 0 has icon 1 and era 6 has icon 7, which leaves 8 for
        // the corrupted one.
        eraButtons[(size_t) i].getProperties().set ("eraIcon", i + 1);
    }
    set (corruptedButton, "CORRUPTED", "MEMORY CORRUPTED - the secret era. You found it.");
    corruptedButton.getProperties().set ("eraIcon", 8);
    set (accuracyButton, "ACCURACY MODE", "ACCURACY MODE - the hardware-accurate version of the era: MF1 gets 4-tap gaussian "
                                          "playback, 4-bit ADPCM in 28-sample blocks and the chip verb. Saved with presets.");
    // The two sync buttons keep their text here, since updateMotionBarButtons writes it together
    // with SYNC or FREE.
    set (motionSyncButtons[0], {}, "MEMORY: sync the tape wobble to the song's tempo (off = free, in Hz).");
    set (motionSyncButtons[1], {}, "DISC READ: sync the misreads to the song's tempo (off = free, in Hz).");
    for (auto& b : motionRateButtons)
        set (b, {}, "RATE - click for the next rate, right-click for the previous one.");
    set (motionLoopButtons[recLeftButton], "REC LEFT", "REC LEFT - move the LEFT stick for one loop (synced to the song) and it "
                                                       "plays your moves back. Grab the stick to take over.");
    set (motionLoopButtons[recRightButton], "REC RIGHT", "REC RIGHT - the same for the RIGHT (mood) stick. Record the left, "
                                                         "then the right: both loop together.");
    set (motionLoopButtons[recDualButton], "REC DUAL", "REC DUAL - both sticks at once, one loop.");
    set (motionLoopButtons[loopBarsButton], "2 BARS", "LOOP LENGTH - how long the motion loop is.");
    set (motionLoopButtons[clearLoopButton], "CLEAR", {});

    // Sound, screen and page buttons.
    set (pageButtons[nextViewButton], "NEXT VIEW", "NEXT VIEW - the next screen view (16 of them).");
    set (pageButtons[shellButton], "SHELL", "SHELL - the controller's finish. Click for the next one.");
    set (pageButtons[musicButton], "MUSIC", "MUSIC - the media player: GLIMMERKNOLL RADIO + your own library.");
    set (pageButtons[manualButton], "MANUAL", "MANUAL - illustrated pages on everything, plus settings.");
    set (pageButtons[settingsButton], "SETTINGS", "SETTINGS - text size, window size, shell, screen, volumes, knob speed, all in one place.");
    // The 30 is plain text and does not follow factoryPresets(). The same goes for the 16 views
    // and the 8 slots named in other tips, so a change in those numbers means editing the wording
    // too.
    set (pageButtons[presetsButton], "PRESETS", "PRESETS - 30 factory presets named by use: DRUMS, 808s, VOCALS, MELODY, FULL MIX, "
                                                "BEAT TAPE, MENU MUSIC. Each brings its ERA, sticks and a skin.");
    // The same five colours in the same order as in swatchClicked; the two lists have to be
    // changed together.
    static const juce::uint32 swatchColours[5] { 0xff3d7bff, 0xffff3d5a, 0xff3dff8b, 0xffa45bff, 0xffff9a3d };
    for (size_t i = 0; i < lightBarSwatches.size(); ++i)
    {
        auto& b = lightBarSwatches[i];
        set (b, {}, "LIGHT BAR - pick its color.");
        b.getProperties().set ("swatch", true);
        // On and off colours are equal, so a swatch shows its own colour whether or not it is
        // picked.
        b.setColour (B::buttonColourId, juce::Colour (swatchColours[i]));
        b.setColour (B::buttonOnColourId, juce::Colour (swatchColours[i]));
    }
    set (soundButtons[loadScreenButton], "LOAD SCREEN", "LOAD SCREEN - freeze the last half-beat and loop it. The screen turns "
                                                        "into a full analysis of what you froze.");
    set (soundButtons[autoViewButton], "AUTO VIEW", "AUTO VIEW - the screen cycles through its views on its own.");
    set (soundButtons[rndFxButton], "RND FX", "RND FX - roll the 8 FX sticks (MIX never goes under 40%) and switch them all on.");
    set (soundButtons[rndFlipButton], "RND FLIP", "RND FLIP - roll the whole FLIP section: rates, semitones, slice, repeats.");
    set (soundButtons[rndAllButton], "RND ALL", "RND ALL - roll everything at once.");
    set (soundButtons[vibeButton], "VIBE", "VIBE - one press, a new sound that works: knobs, ERA, a touch of MOOD. Safe ranges "
                                           "only, never harsh, always the same loudness.");
    set (soundButtons[cleanAbButton], "CLEAN A/B", "CLEAN A/B - hear your input with no FX, at the SAME loudness as the processed "
                                                   "sound, so you judge the sound, not the volume. On a controller: hold HOME.");
    // The choice named in this label and the next is a first text. refreshChoiceButtons puts the
    // current choice after the same "OVERSAMPLE: " and "ALIAS: ", so a change of wording has to be
    // made in both places.
    set (soundButtons[oversampleButton], "OVERSAMPLE: OFF", "OVERSAMPLE - runs RATE / BITS / CRUNCH at 2x or 4x inside, so the "
                                                            "crunch stays in tune (fewer fake whistles). Costs more CPU. Click = next, right-click = back.");
    set (soundButtons[aliasButton], "ALIAS: CLASSIC", "ALIAS - DIRTY: raw, gritty, every mirror tone left in. CLASSIC: the "
                                                      "GLIMMERKNOLL sound. CLEAN: proper filters + dither - clean lofi. Click = next, right-click = back.");
    set (soundButtons[autoGainButton], "AUTO GAIN", "AUTO GAIN - the output always matches your input's loudness, so a setting "
                                                    "never sounds better just because it's louder.");
    set (layerButton, "LAYER: FX", "LAYER - flip the controller to the FILTER: squeeze L2 to close the beat down (low-pass), R2 to "
                                   "thin it out (high-pass). L1 + R1 or M does it too.");
    for (auto& b : landButtons)
        set (b, {}, "WHEN IT LANDS - INSTANT, on the NEXT BEAT or on the NEXT BAR (your song's tempo; 120 BPM on its own).");
    set (resetGameButtons[resetKnobsButton], "RESET KNOBS", "RESET KNOBS - every knob, panel, stick and power switch back to "
                                                            "default. Your slots are untouched.");
    // RESET KNOBS is drawn as a tile like the three collection buttons below, and takes number 4
    // after their 1 to 3.
    resetGameButtons[resetKnobsButton].getProperties().set ("tile", 4);
    resetGameButtons[resetKnobsButton].getProperties().set ("sub", "every knob, stick + switch back to the start (your slots stay)");
    set (resetGameButtons[resetUiButton], "RESET UI", "RESET UI - something look stuck? This resets the screen, sticks, overlays "
                                                      "and colors. Your sound is untouched.");

    // Collection, game, system and online.
    struct Tile { CollectionButton which; const char* label; int tile; const char* sub; const char* tooltip; };
    // Each entry names its button by enum value, so the order of this list is free and need not
    // match CollectionButton.
    for (const auto& t : { Tile { skinLockerButton, "SKIN LOCKER", 1, "your saved skins, in 3D", "SKIN LOCKER - your saved skins, in 3D." },
                           Tile { stickerBookButton, "STICKER BOOK", 2, "peel them off, stick them on",
                                  "STICKER BOOK - all your stickers. Drag them onto the controller." },
                           Tile { buttonsButton, "BUTTONS", 3, "pick the buttons you wear",
                                  "BUTTONS - every button style you own (every skin you roll adds its buttons). Pick one - it previews live." } })
    {
        auto& b = collectionButtons[(size_t) t.which];
        set (b, t.label, t.tooltip);
        b.getProperties().set ("tile", t.tile);
        b.getProperties().set ("sub", t.sub);
    }
    set (collectionButtons[saveSkinButton], "SAVE SKIN", "SAVE SKIN - keep the skin you're wearing in your SKIN LOCKER.");
    set (resetGameButtons[rollSkinButton], "ROLL A NEW SKIN", "ROLL A NEW SKIN - the SKIN LOCKER's roll screen. STAR DUST earns you free rolls.");
    set (collectionButtons[dropRatesButton], "DROP RATES", "DROP RATES - every rarity's odds per roll, and how many rolls until a "
                                                           "CREATURE or a LEGENDARY-or-better is guaranteed. Honest numbers, nothing hidden.");
    set (resetGameButtons[gyroGlideButton], "GYRO GLIDE: OFF", "GYRO GLIDE - tilt the controller and the melody glides: right = up, "
                                                               "left = down. Level it = back in tune.");
    set (resetGameButtons[starzyButton], "STARZY: OFF", "STARZY - let him out: he lives on the whole window. Grab him, throw him, "
                                                        "he dances to your songs.");
    set (systemButtons[audioSetupButton], "AUDIO SETUP", "AUDIO SETUP - pick your audio interface, inputs and outputs.");
    // Starts as muted in words only; the handler reads the processor's flag and writes the label
    // after each click.
    set (systemButtons[inputButton], "INPUT: MUTED", "INPUT - hear your input through GLIMMERKNOLL. Muted by default so a mic "
                                                     "can't feed back into your speakers, so use headphones.");
    set (systemButtons[shapedWindowButton], "SHAPED WINDOW", "SHAPED WINDOW - the app window becomes the controller itself: no "
                                                             "frame, drag it by the shell, the round buttons top-right close / minimise it (Windows).");
    // The tooltip names the configured host as acceptedWebHost returns it, in lower case, so the
    // text follows the configuration instead of holding a fixed name.
    const auto host = qsOnline::acceptedWebHost (qsOnline::currentConfig().webHost).toLowerCase();
    set (onlineButtons[checkUpdatesButton], "CHECK FOR UPDATES", "CHECK FOR UPDATES - asks " + host + " if there's a newer "
                                                                 "GLIMMERKNOLL. Your settings, skins + saves stay when you update.");
    // The first part is made a juce::String because two plain literals cannot be joined with +.
    set (onlineButtons[usageStatsButton], "USAGE STATS: ON", juce::String ("USAGE STATS - an anonymous check-in while it's open: a "
                                                                           "random number, the version") + " and your OS. No name, email, audio or files. OFF = nothing is sent.");
    set (onlineButtons[allowMessagesButton], "ALLOW MESSAGES: ON", "ALLOW MESSAGES - GLIMMERKNOLL can send you a message here, and "
                                                                   "you can write back. Off = never asked for, never shown.");
    set (onlineButtons[systemUpdateButton], "SYSTEM UPDATE", {});
    // The update button has colours of its own, blue with white text, set on the component so they
    // apply to this button alone.
    onlineButtons[systemUpdateButton].setColour (B::buttonColourId, juce::Colour (0xff3d7bffu));
    onlineButtons[systemUpdateButton].setColour (B::textColourOffId, juce::Colours::white);

    // Controls the pad actions, the keys and the screens use without a parent.
    set (presetPrevButton, "<", "PREVIOUS PRESET");
    set (presetNextButton, ">", "NEXT PRESET");
    // Both sides share one tip, and the empty label leaves their texts untouched.
    for (auto* b : { &abButtonA, &abButtonB })
        set (*b, {}, "A / B - two sounds at once. Tweak one, flip to the other, hear which is better.");
    set (copyButton, "COPY", "COPY - copy the side you're on to the other side.");
    memoryBay.setTooltip ("SAVE SLOTS - 8 slots on your drive, shared by every session. Pick one, then SAVE / LOAD / CLEAR.");
    set (saveSlotButton, "SAVE", "SAVE - everything (knobs, sticks, FLIP, key, scale) into the selected slot.");
    set (loadSlotButton, "LOAD", "LOAD - bring back the selected slot.");
    set (clearSlotButton, "CLEAR", "CLEAR - erase the selected slot.");
    dragChip.setTooltip ("RECORDING - your last take. Drag it straight into your DAW, click to open the folder.");
}
