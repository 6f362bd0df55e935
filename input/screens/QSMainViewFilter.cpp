// The FILTER layer: L2 closes a low-pass and R2 opens a high-pass filter over the output through "mo_water" and
// "mo_load", switched with "mo_layer". The view turns triggers and held buttons into levels, announces a filter
// that starts, follows the parameter when the host moves it, and publishes the pad's button family.

#include "ui/editor/QSMainView.h"

#include "engine/ParameterIds.h"
#include "input/screens/ButtonNames.h"
#include "input/PadEngine.h"
#include "input/RumbleOutput.h"
#include "mascot/StarBuddy.h"

// Takes the parameter from the filter.parameter hook when one is set, else from the processor. The
// result can be null, so callers test it before use.
juce::RangedAudioParameter* QSMainView::filterParameter (const juce::String& id) const
{
    if (filter.parameter)
        return filter.parameter (id);
    return processor->parameters.getParameter (id);
}

// Direct calls write the layer parameter here. tickLayersAndMoments passes fromParameter because
// the parameter already holds the new value, so it is not written back. A call that changes
// nothing returns at once.
void QSMainView::setFilterLayer (bool on, bool fromParameter)
{
    if (on == filterLayerOn)
        return;
    // The flag and the parameter must both hold the new state before tickLayersAndMoments is
    // called below. That call compares them again, and a parameter still at the old value would
    // switch the layer straight back.
    filterLayerOn = on;
    overlayState.filterLayerOn = on;
    if (tour.isVisible())
        filter.layerChangedInTour = true;

    if (! fromParameter)
        if (auto* p = filterParameter (qsParamId::moLayer))
            setValueAsGesture (*p, on ? 1.0f : 0.0f);

    // Once the flag is false the triggers no longer feed the filters, so both levels are set to
    // zero here.
    if (! on)
    {
        setMomentLevel (0, 0.0f);
        setMomentLevel (1, 0.0f);
        for (auto& s : filter.sides)
        {
            s.sent = false;
            s.holdTime = 0.0f;
        }
    }
    if (! fromParameter)
        rumblePulse (0.3f, 70);

    showScreenMessage (on ? "FILTER  -  L2 LOW-PASS  -  R2 HIGH-PASS" : "FX LAYER");
    // A step of 0 leaves the timers where they are, while the layer button gets its new text at
    // once.
    tickLayersAndMoments (0.0f);
    repaint();
}

// Undoes a layer left on by the tour. setFilterLayer and startMoment set the layerChangedInTour
// mark while the tour shows; without the mark nothing happens, and with the layer already off only
// the mark is cleared.
void QSMainView::leaveFilterLayer()
{
    if (! filter.layerChangedInTour)
        return;
    filter.layerChangedInTour = false;
    if (! filterLayerOn)
        return;
    filterLayerOn = false;
    overlayState.filterLayerOn = false;
    if (tour.isVisible())
        filter.layerChangedInTour = true;
    if (auto* p = filterParameter (qsParamId::moLayer))
        setValueAsGesture (*p, 0.0f);
    setMomentLevel (0, 0.0f);
    setMomentLevel (1, 0.0f);
    for (auto& s : filter.sides)
    {
        s.sent = false;
        s.holdTime = 0.0f;
    }
    rumblePulse (0.3f, 70);
    showScreenMessage ("FX LAYER");
    tickLayersAndMoments (0.0f);
    repaint();
}

// The argument counts from 1 (1 low-pass, 2 high-pass), while the arrays and setMomentLevel count
// from 0.
void QSMainView::startMoment (int which)
{
    if (tour.isVisible())
        filter.layerChangedInTour = true;
    if (which != 1 && which != 2)
        return;
    const int m = which - 1;
    filter.sides[(size_t) m].sent = false;
    auto* p = filterParameter (m == 0 ? qsParamId::moWater : qsParamId::moLoad);
    const float current = p != nullptr ? p->getValue() : filter.momentLevel[(size_t) m];
    // A tap turns a sounding filter off and a silent one on.
    setMomentLevel (m, current > 0.0f ? 0.0f : 0.75f);
}

// Keeps one host gesture for a whole squeeze: it begins at the first level above zero, stays open
// through later changes and ends at zero. Levels 0.4, 0.9 and 0 reach the host as three values in
// one gesture.
void QSMainView::setMomentLevel (int moment, float level)
{
    moment = juce::jlimit (0, 1, moment);
    level = juce::jlimit (0.0f, 1.0f, level);
    const auto m = (size_t) moment;
    const float stored = filter.momentLevel[m];
    if (! FilterMoments::levelChanges (stored, level))
        return;

    if (auto* p = filterParameter (moment == 0 ? qsParamId::moWater : qsParamId::moLoad))
    {
        if (level > 0.0f && ! filter.gestureOpen[m])
        {
            p->beginChangeGesture();
            filter.gestureOpen[m] = true;
        }
        // Sits between the two gesture tests so that the first and the last value both fall inside
        // the gesture.
        p->setValueNotifyingHost (level);
        if (level <= 0.0f && filter.gestureOpen[m])
        {
            p->endChangeGesture();
            filter.gestureOpen[m] = false;
        }
    }

    // The local stored still has the level from before the call, so only a step from silence to
    // sound is announced, not each change of a held trigger.
    filter.momentLevel[m] = level;
    if (stored <= 0.0f && level > 0.0f)
        announceMoment (moment + 1);
}

void QSMainView::announceMoment (int kind)
{
    if (kind != 1 && kind != 2)
        return;
    showScreenMessage (kind == 1 ? "LOW-PASS" : "HIGH-PASS");
    if (kind == 1)
        rumblePulse (0.3f, 120);
    else
        rumblePulse (0.35f, 40);

    tour.noteMomentsPadUsed();

    // The cooldown and a visible tour hold back only the mascot's line; the message and the pulse
    // above come at every start.
    if (filter.mascotLineCooldown > 0.0f || tour.isVisible())
        return;
    static const char* const lines[2][2] {
        { "close it down... now let it breathe", "that's the club-through-the-wall filter" },
        { "thin it out, then drop it back in", "build-up mode. let go for the drop" },
    };
    const char* line = lines[kind - 1][juce::Random::getSystemRandom().nextInt (2)];
    // The cooldown starts only when the line was accepted, so a refused one can be tried at the
    // next start.
    if (sayBuddyLine (line, kind == 1 ? 2 : 3))
        filter.mascotLineCooldown = 12.0f;
}

// Prefers the roaming buddy while it is on view, then the other one if visible. False tells the
// caller that nothing was said, so it can show a message instead.
bool QSMainView::sayBuddyLine (const juce::String& line, int pose)
{
    if (! settings.starBuddy)
        return false;
    HelpOverlay::StarBuddy* speaker = nullptr;
    if (overlay.isStarBuddyOnView() && overlay.roamingBuddy != nullptr)
        speaker = overlay.roamingBuddy.get();
    else if (overlay.buddy != nullptr && overlay.buddy->isVisible())
        speaker = overlay.buddy.get();
    if (speaker == nullptr)
        return false;
    return speaker->say (line, pose);
}

// Finds one value a frame for each side. Routed triggers supply it and held buttons are ignored;
// otherwise one held button mapped to the side's hold action gives 1, and none gives 0. Returns
// whether the triggers were routed.
bool QSMainView::filterLevelsFromPad (const PadState& state, float dt)
{
    const bool route = filterLayerOn && playState.zoneMode == -1 && ! isAnyPanelOpen();
    // Read once, so both sides work with the same tempo in this frame.
    const double tempo = processor->beatTempo.load();
    for (int side = 0; side < 2; ++side)
    {
        float value = 0.0f;
        if (route)
            value = side == 0 ? state.leftTrigger : state.rightTrigger;
        else
        {
            const int hold = side == 0 ? PadActions::lowPassHold : PadActions::highPassHold;
            for (int bit = 0; bit < PadButton::count; ++bit)
                if ((state.buttons & (1u << bit)) != 0 && padButtonMap.actionFor (bit) == hold)
                    value = 1.0f;
        }
        // A negative result means no change, so the level set earlier stays.
        const float level = FilterMoments::frameLevel (filter.sides[(size_t) side], side, route, value, dt, tempo);
        if (level >= 0.0f)
            setMomentLevel (side, level);
    }
    if (route)
    {
        processor->stickState.triggerRole[0].store (0);
        processor->stickState.triggerRole[1].store (0);
    }
    return route;
}

void QSMainView::tickLayersAndMoments (float dt)
{
    // The pad's button family for every text that names a button.
    const auto& engine = QSPadEngine::getInstance();
    const auto labels = FilterMoments::padLabelsFor (padState.connected, padState.source, engine.getFamily(),
                                                     engine.hasTouchpad(), engine.unmappedButtonSeen(),
                                                     engine.miscButtonSeen());
    filter.padFamilyCopy = labels.family;
    overlayState.labelFamily = labels.family;
    padLabelFamily.exchange (labels.family);
    padTouchpadLabelKind.exchange (labels.kind);

    filter.mascotLineCooldown = std::max (0.0f, filter.mascotLineCooldown - dt);

    // The host or a loaded state moved the layer: follow it, with the message but without a pulse.
    if (auto* p = filterParameter (qsParamId::moLayer))
        if ((p->getValue() > 0.5f) != filterLayerOn)
            setFilterLayer (p->getValue() > 0.5f, true);

    // L2 / R2 ripple on the drawn controller while their filter sounds.
    filter.flashTimer -= dt;
    // The timer runs on below zero while both filters are silent, so one that starts after a pause
    // ripples at once.
    const bool low = filter.momentLevel[0] > 0.01f, high = filter.momentLevel[1] > 0.01f;
    if (filter.flashTimer <= 0.0f && (low || high))
    {
        filter.flashTimer = 0.25f;
        if (low)
            pad.pressRipple (11);
        if (high)
            pad.pressRipple (13);
    }

    // The layer button follows the layer.
    const juce::String text = filterLayerOn ? "LAYER: FILTER" : "LAYER: FX";
    // The comparison keeps the button untouched on ticks without a change, and
    // dontSendNotification keeps the update from reaching its listeners.
    if (layerButton.getButtonText() != text)
    {
        layerButton.setButtonText (text);
        layerButton.setToggleState (filterLayerOn, juce::dontSendNotification);
    }

    // The one-time tip for users who finished the tour before the layer existed.
    if (! settings.momentsTip && settings.tourDone && ! isAnyPanelOpen())
    {
        // The wait pauses while a panel is open and goes on afterwards from the same count.
        filter.tipTime += dt;
        if (filter.tipTime > 25.0f)
        {
            // Stored before the tip is given, so it is not repeated whichever way it is shown.
            settings.momentsTip = true;
            settings.save();
            if (! sayBuddyLine ("new: the FILTER layer! press L1 + R1 (LB + RB) or M, then squeeze L2 or R2.", 3))
                showScreenMessage ("NEW: FILTER  -  L1 + R1 OR M");
        }
    }
}
