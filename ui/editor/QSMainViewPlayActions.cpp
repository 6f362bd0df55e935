/*
 * Carries out the actions for views, colours, effects, sticks and save slots, and builds the stick
 * readouts. An action typically changes the processor or the settings first, then gives feedback
 * through messages, bursts, rumble or a repaint of the affected control. Several actions also
 * report progress to the tour or the challenges. Bursts are placed in this view's coordinates, so
 * positions taken from child components are shifted by their parent's position first.
 */
#include "ui/editor/QSMainView.h"

#include "engine/ParameterIds.h"
#include "engine/Parameters.h"
#include "engine/SaveSlots.h"
#include "input/RumbleOutput.h"
#include "ui/screen/mainview/paint/EraColours.h"
#include "ui/i18n/Translate.h"

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

// The actions that clicks on the drawn controller, keys and pad buttons share.

namespace
{
// For example, 0.125 gives 12% and 0.375 gives 38%.
juce::String percentText (float fraction)
{
    // Halves go to the even neighbour, as the SCREEN's other readouts do.
    return juce::String ((int) std::nearbyint (fraction * 100.0f)) + "%";
}

std::vector<juce::uint32> coloursOf (const juce::Array<juce::Colour>& colours)
{
    std::vector<juce::uint32> out;
    for (auto c : colours)
        out.push_back (c.getARGB());
    return out;
}
}

juce::Rectangle<float> QSMainView::padControlArea (int control) const
{
    // An unknown control number gives an empty rectangle instead of reading past the array.
    if (! juce::isPositiveAndBelow (control, QSPad::numControls))
        return {};
    return pad.controlRects[(size_t) control] + pad.getPosition().toFloat();
}

void QSMainView::setScreenView (int view, bool fromUser)
{
    // C++ keeps the sign in a remainder, so the count is added and the remainder taken again: -1
    // becomes the last view.
    view = ((view % screenViewCount) + screenViewCount) % screenViewCount;
    if (fromUser && tour.isVisible() && tour.isAtDpad())
    {
        tour.viewDone = true;
        // The tour step needs both a view change and a colour change, in either order. Each
        // handler marks its own half and completes the action only if the other half, set here or
        // in stepPalette, is already done.
        tour.actionDone = tour.colourDone;
        tour.repaint();
    }
    if (view != visuals.currentView())
        visuals.setView (view);
    settings.lastView = view;
    autoViewTimer = 0.0f;
    if (fromUser)
        recordChallengeEvent (2, 1);
}

void QSMainView::stepPalette (int delta)
{
    if (tour.isVisible() && tour.isAtDpad())
    {
        tour.colourDone = true;
        tour.actionDone = tour.viewDone;
        tour.repaint();
    }
    // Wraps both ways over 0 to 12: stepping by -1 from 0 gives 12, and by 1 from 12 gives 0.
    settings.visPalette = ((settings.visPalette + delta) % 13 + 13) % 13;
    settings.save();
}

void QSMainView::toggleBigScreen()
{
    playState.bigScreen = ! playState.bigScreen;
    // The flag is already set at this point, so showPage skips the sliding picture, and going to
    // page 0 doesn't switch the big screen off again.
    if (playState.bigScreen && settings.page != 0)
        showPage (0);
    resized();
    screenView.setTooltip (playState.bigScreen ? juce::String()
                                               : ::translate ("THE SCREEN - click = next view, right-click = previous, drag = steer, scroll = colors."));
    updateOverlayLayerVisibility();
    if (! playState.bigScreen)
        showScreenMessage ("BACK TO THE CONTROLLER");
}

void QSMainView::toggleBoolParameter (const juce::String& parameterId, const juce::String& label)
{
    rumblePulse (0.55f, 130);
    auto* p = processor->parameters.getParameter (parameterId);
    if (p == nullptr)
        return;

    // The parameter's value runs from 0 to 1. Below one half counts as off and is switched to 1;
    // one half or more goes to 0.
    const bool on = p->getValue() < 0.5f;
    setValueAsGesture (*p, on ? 1.0f : 0.0f);
    showScreenMessage (::translateArgs (on ? "%1 ON" : "%1 OFF", ::translate (label)));

    const bool allFx = parameterId == qsParamId::fxAll;
    if (allFx)
        recordChallengeEvent (0, 1);
    fxOverlay.emitBurst (padControlArea (allFx ? 17 : 18), on ? 0xff3fe0b0 : 0xffff5f6d, 0xffffffff, 50);
    if (allFx)
    {
        allFxShown = on;
        pad.repaintControl (14);
        pad.repaintControl (17);
    }
}

void QSMainView::rollVibe()
{
    const auto name = processor->rollVibe();
    recordChallengeEvent (6, 1);
    pad.vibeFlash = 1.2f;
    pad.repaintControl (18);
    fxOverlay.emitBurst (padControlArea (18).expanded (8.0f), { 0xffffc670, lookRecord.skinColour, 0xffffffff }, 60);
    showScreenMessage ("VIBE: " + name);
    rumblePulse (0.35f, 90);
    markFeatureUsed (0x800);
}

void QSMainView::eraBurst (int era)
{
    // Era 7 has its own button, so after this clamp eraButtons is indexed with 0 to 6 only.
    era = juce::jlimit (0, 7, era);
    juce::Rectangle<float> source;
    if (settings.page == 2 && systemPage.isVisible())
    {
        auto& button = era == 7 ? corruptedButton : eraButtons[(size_t) era];
        source = button.getBounds().toFloat() + systemPage.getPosition().toFloat();
    }
    else
    {
        source = era == 7 ? screenArea() : presetDisplay.getBounds().toFloat();
    }
    const auto colours = coloursOf (eraColours (era));
    fxOverlay.emitBurst (source, colours, era == 7 ? 260 : 180);
    fxOverlay.emitBurst (screenArea(), colours, 90);
    screenGlitch = era >= 4 ? 0.8f : 0.35f;
}

void QSMainView::toggleStickTag (int stick)
{
    if (! juce::isPositiveAndBelow (stick, 2))
        return;
    // This is a reference, so the assignment below changes the stored setting itself; the pad
    // keeps its own copy, which must be updated with it.
    auto& setting = stick == 0 ? settings.stickStuckL : settings.stickStuckR;
    const bool stuck = ! setting;
    setting = stuck;
    pad.stickStuck[(size_t) stick] = stuck;

    const auto at = pad.getStick (stick);
    // A stick released from its stuck state may be resting off centre, so it is sent back here.
    // One that is centred or already returning is left alone.
    if (! stuck && ! pad.getStickState (stick).returning && std::abs (at.x) + std::abs (at.y) > 0.001f)
        pad.startSpringBack (stick);

    settings.save();
    pad.repaintControl (19 + stick);
    showScreenMessage (juce::String (stick == 0 ? "LEFT" : "RIGHT") + " STICK: " + (stuck ? "STUCK" : "SPRING"));
}

void QSMainView::loadNextSavedSlot (int delta)
{
    rumblePulse (0.2f, 50);
    // With a step of 1 or -1 the search visits each slot once and tries the current one last, so a
    // single saved slot is simply loaded again.
    for (int i = 1; i <= numSaveSlots; ++i)
    {
        const int slot = ((currentSlot + i * delta) % numSaveSlots + numSaveSlots) % numSaveSlots;
        const auto file = slotFile (slot);
        if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
            continue;

        // The selection moves to the first slot that has a file even if loading fails, while the
        // flash and the profile toast need a successful load. The search ends here either way.
        currentSlot = memoryBay.selectedSlot = slot;
        if (processor->loadSlot (slot))
        {
            memoryBay.flashSlot (slot, 2);
            screenOverlay.profileNumber = slot + 1;
            screenOverlay.profileToastTime = 1.8f;
        }
        memoryBay.repaint();
        return;
    }
    showScreenMessage ("NO SAVED SLOTS YET - SAVE ONE FIRST");
}

void QSMainView::updateStickReadouts()
{
    const auto perform = pad.getStick (0);
    juce::StringArray items;
    // Opposite directions of one axis share a value with its sign flipped, so at most two of the
    // four effects are listed. With x at -0.5 and y at 0, only WOBBLE 50% appears.
    const std::pair<const char*, float> parts[4] { { "CRUSH", perform.x }, { "WOBBLE", -perform.x },
                                                   { "VERB", perform.y }, { "FILTER", -perform.y } };
    for (const auto& [name, value] : parts)
        if (value > 0.02f)
            items.add (::translate (name) + " " + percentText (value));
    performReadout = items.isEmpty() ? juce::String ("PERFORM") : items.joinIntoString ("  ");

    const auto mood = pad.getStick (1);
    // A diagonal push can be longer than 1, so the length is capped to keep the readout at 100% or
    // less.
    const float m = juce::jmin (std::hypot (mood.x, mood.y), 1.0f);
    if (m < 0.03f)
    {
        moodReadout = "MOODS";
        return;
    }
    const float angle = juce::radiansToDegrees (std::atan2 (mood.y, mood.x));
    std::array<float, 6> weights {};
    for (int i = 0; i < 6; ++i)
    {
        // The six moods sit 60 degrees apart, starting at 90 and going down to -210. The
        // difference is folded to the shorter way round: for an angle of 180, mood 4 at -150
        // differs by 330, which becomes 30 and gives a weight of 0.5.
        float d = std::fmod (std::abs (angle - (90.0f - 60.0f * (float) i)), 360.0f);
        if (d > 180.0f)
            d = 360.0f - d;
        weights[(size_t) i] = juce::jmax (0.0f, 1.0f - d / 60.0f);
    }
    int first = 0;
    for (int i = 1; i < 6; ++i)
        if (weights[(size_t) i] > weights[(size_t) first])
            first = i;
    int second = -1;
    for (int i = 0; i < 6; ++i)
        if (i != first && weights[(size_t) i] > 0.0f && (second < 0 || weights[(size_t) i] > weights[(size_t) second]))
            second = i;

    // One name is shown when the stick points almost straight at a mood. At 85 degrees mood 0
    // weighs about 0.92 and stands alone; at 70 it weighs 0.67 and mood 1 weighs 0.33, so both are
    // named. The percentage is how far the stick is pushed, not the blend.
    if (weights[(size_t) first] > 0.88f || second < 0)
        moodReadout = ::translate (moodNames[first]) + " " + percentText (m);
    else
        moodReadout = ::translate (moodNames[first]) + " / " + ::translate (moodNames[second]) + " " + percentText (m);
}

void QSMainView::showAudioSetup()
{
    // Only the standalone program has a device to set up; the button is hidden in a plug-in.
    if (! standalone)
        return;
    // The holder can be null, in which case nothing opens.
    if (auto* holder = juce::StandalonePluginHolder::getInstance())
        holder->showAudioSettingsDialog();
}
