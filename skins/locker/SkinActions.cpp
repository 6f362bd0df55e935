#include "skins/locker/SkinLocker.h"

#include <limits>
#include <memory>

#include "skins/locker/SkinRef.h"
#include "skins/model/SkinColours.h"
#include "skins/model/SkinRoll.h"
#include "ui/collect/challenges/Challenges.h"

// The overlay's skin operations: the roll clock and the roll itself, the CONTROLLER SKIN row (stepping the worn
// finish, the dice of the rolled skin), saving the worn skin, handing a roll's extras over, and opening the locker.

juce::String formatMinutesSeconds (juce::int64 ms)
{
    // Any part of a second counts as a whole one, so a wait never reads 0:00 before it is over.
    ms = juce::jlimit<juce::int64> (0, std::numeric_limits<juce::int64>::max() - 999, ms);
    const auto seconds = (ms + 999) / 1000;
    return juce::String (seconds / 60) + ":" + juce::String (seconds % 60).paddedLeft ('0', 2);
}

//==============================================================================
// The roll clock and the roll.

juce::int64 HelpOverlay::msUntilNextRoll()
{
    const auto now = wallClock();
    // A clock set back leaves the last roll in the future: from now on it counts from now, so the wait shown and
    // the wait kept agree and neither is ever longer than 30 minutes. Saved with the next ordinary save.
    if (settings->lastRoll > now)
    {
        settings->lastRoll = now;
        settingsChanged();
    }
    if (settings->lastRoll <= now - rollIntervalMs)
        return 0;
    return settings->lastRoll + rollIntervalMs - now;
}

juce::int32 HelpOverlay::rollSkin()
{
    lastRollGuaranteed = false;
    // Another instance may have rolled on the same file meanwhile.
    settings->reloadSharedRollState();

    if (msUntilNextRoll() == 0)
    {
        settings->lastRoll = wallClock();
    }
    else if (settings->freeRolls <= 0)
    {
        return -1;
    }
    else
    {
        // A free roll leaves the clock alone; spending one makes room for a reward held back by a full bank.
        --settings->freeRolls;
        grantSatisfiedFreeRolls (*settings);
    }
    settingsChanged();
    if (onChallengeEvent)
        onChallengeEvent (9, 1);

    const auto seed = rollSkinSeed (settings->pityBeast, settings->pityTop, settings->beastsFound, lastRollGuaranteed);

    // The spent roll and the new pity state go to disk before anything is shown, so two instances cannot spend
    // the same clock and a crash mid-reveal loses nothing.
    settingsChanged();
    saveNow();
    return seed;
}

void HelpOverlay::updateRollRowText()
{
    const auto wait = msUntilNextRoll();
    const auto text = wait < 1 || settings->freeRolls > 0 ? juce::String ("ROLL A NEW ONE")
                                                          : "NEXT ROLL IN " + formatMinutesSeconds (wait);
    if (rollRowButton.getButtonText() != text)
        rollRowButton.setButtonText (text);
}

//==============================================================================
// The CONTROLLER SKIN row.

bool HelpOverlay::isFinishOwned (int finish) const
{
    if (finish == settings->shell)
        return true;
    for (const auto& entry : settings->locker)
    {
        int entryFinish = 0, value = 0;
        parseSkinString (entry, entryFinish, value);
        if (entryFinish == finish)
            return true;
    }
    return false;
}

void HelpOverlay::stepControllerSkin (int direction)
{
    const int current = shownFinish >= 0 ? shownFinish : settings->shell;
    int next = (int) ((((juce::int64) direction + current) % 21 + 21) % 21);
    if (next == 20 && ! isFinishOwned (20))
        next = direction < 0 ? 19 : 0;
    shownFinish = next;
    settings->shell = next;
    selectRowOf (direction > 0 ? &skinNextButton : &skinPrevButton);
    playStepCue (direction > 0);
}

void HelpOverlay::playStepCue (bool forward)
{
    // A step up sounds a third higher than a step down.
    if (playCue)
    {
        const int lift = forward ? 4 : 0;
        playCue (72 + lift);
        playCue (79 + lift);
    }
}

void HelpOverlay::paintDice (juce::Graphics& g, juce::Rectangle<float> box)
{
    juce::Graphics::ScopedSaveState state (g);
    const auto r = box.reduced (1.0f);
    const float corner = 0.2f * r.getWidth();
    g.setColour (juce::Colours::white);
    g.fillRoundedRectangle (r, corner);
    g.setColour (juce::Colour (look->skinColour));
    g.drawRoundedRectangle (r, corner, 1.2f);
    g.setColour (juce::Colour (0xff10131b));
    const float pip = 0.13f * r.getWidth();
    for (const auto& uv : { juce::Point<float> (0.5f, 0.5f), { 0.27f, 0.27f }, { 0.73f, 0.73f }, { 0.73f, 0.27f }, { 0.27f, 0.73f } })
        g.fillEllipse (r.getX() + uv.x * r.getWidth() - pip, r.getY() + uv.y * r.getHeight() - pip, 2.0f * pip, 2.0f * pip);
}

void HelpOverlay::rollFromSettingsRow()
{
    openLockerWithMessage ("ROLLING A NEW SKIN...");
    callLater (550, [safe = juce::Component::SafePointer<HelpOverlay> (this)]
    {
        if (safe == nullptr || safe->skinLocker == nullptr || ! safe->skinLocker->isVisible() || safe->skinLocker->revealTime >= 0.0f)
            return;
        safe->skinLocker->roll();
    });
}

void HelpOverlay::saveCurrentSkinToLocker()
{
    // Classic finishes carry the worn seed too, so the entry wears exactly what is worn now.
    const auto ref = juce::String (settings->shell) + ":" + juce::String (settings->skinSeed);
    if (settings->locker.contains (ref))
    {
        openLocker ("ALREADY IN YOUR LOCKER", -1);
        return;
    }
    if (settings->locker.size() >= SkinLocker::lockerCapacity)
    {
        openLocker ({}, -1);
        skinLocker->startReplace (ref);
        return;
    }
    settings->locker.add (ref);
    settingsChanged();
    if (playCue)
        playCue (79);
    if (onChallengeEvent)
        onChallengeEvent (7, 1);
    openLocker ("SAVED TO YOUR LOCKER", settings->locker.size() - 1);
}

juce::String HelpOverlay::claimSkinExtras (const juce::String& skinRef)
{
    int finish = 0, value = 0;
    parseSkinString (skinRef, finish, value);

    int newStickers = 0;
    if (finish == 18)
        for (const auto id : skinStickers (value))
            if (const auto text = juce::String (id); ! settings->stickersOwned.contains (text))
            {
                settings->stickersOwned.add (text);
                ++newStickers;
            }

    const bool inButtons = settings->buttonStyles.contains (skinRef);
    const bool room = settings->buttonStyles.size() < SkinLocker::buttonStyleLimit;
    if (! inButtons && room)
        settings->buttonStyles.add (skinRef);
    settingsChanged();

    juce::StringArray parts;
    if (newStickers > 0)
        parts.add ("+" + juce::String (newStickers) + (newStickers == 1 ? " STICKER" : " STICKERS"));
    if (! inButtons)
        parts.add (room ? "+ ITS BUTTONS" : "BUTTONS FULL (DELETE ONE IN BUTTONS)");
    return parts.joinIntoString ("  ");
}

//==============================================================================
// Opening the locker.

void HelpOverlay::openLocker (const juce::String& message, int index)
{
    if (skinLocker == nullptr)
    {
        skinLocker = std::make_unique<SkinLocker> (*this);
        addChildComponent (*skinLocker);
    }
    selectedRow = -1;

    auto& locker = *skinLocker;
    locker.reveal.reset();
    locker.oddsOpen = false;
    locker.openProgress = locker.settleTime = locker.closeTimer = 0.0f;
    locker.posedIndex = -99999;
    if (index >= 0)
        locker.carouselTarget = locker.carouselPos = (float) index;
    locker.toastText = message;
    locker.toastTime = message.isNotEmpty() ? 2.2f : 0.0f;

    locker.setBounds (48, 130, juce::jmax (0, getWidth() - 96), juce::jmax (0, getHeight() - 206));
    locker.setVisible (true);
    locker.toFront (false);
    if (locker.isShowing())
        locker.grabKeyboardFocus();
    if (playCue)
        playCue (76);
}

void HelpOverlay::openLockerWithMessage (const juce::String& message)
{
    shownFinish = -1;
    openPage (17);
    showTab (0);
    lockerOnly = true;
    openLocker (message, -1);
    skinLocker->setBounds (14, 54, juce::jmax (0, getWidth() - 28), juce::jmax (0, getHeight() - 68));
}
