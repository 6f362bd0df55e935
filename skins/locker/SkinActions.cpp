#include "skins/locker/SkinLocker.h"

#include <memory>

// The skin operations of the settings page: stepping the worn finish, the dice of the rolled skin, and opening the
// locker. The roll clock and the locker's own saving are stand-ins until the locker is built.

bool HelpOverlay::isFinishOwned (int finish) const
{
    if (finish == settings->shell)
        return true;
    for (const auto& entry : settings->locker)
    {
        const auto number = entry.upToFirstOccurrenceOf (":", false, false).trim();
        if (number.isNotEmpty() && number.containsOnly ("0123456789") && number.getIntValue() == finish)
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
    // The cue plays the note and the fifth above it.
    if (playCue)
        playCue (72 + (forward ? 4 : 0));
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
        safe->skinLocker->roll (false);
    });
}

void HelpOverlay::openLocker (const juce::String& message, int)
{
    if (skinLocker == nullptr)
    {
        skinLocker = std::make_unique<SkinLocker> (*this);
        addChildComponent (*skinLocker);
    }
    selectedRow = -1;
    skinLocker->toastText = message;
    skinLocker->toastTime = message.isNotEmpty() ? 2.2f : 0.0f;
    skinLocker->setBounds (48, 130, juce::jmax (0, getWidth() - 96), juce::jmax (0, getHeight() - 206));
    skinLocker->setVisible (true);
    skinLocker->toFront (false);
    if (skinLocker->isShowing())
        skinLocker->grabKeyboardFocus();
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

//==============================================================================
// Stand-ins until the roll clock and the locker's saving are built.

juce::int32 HelpOverlay::rollSkin()
{
    lastRollGuaranteed = false;
    return -1;
}

void HelpOverlay::updateRollRowText()
{
    if (rollRowButton.getButtonText() != "ROLL A NEW ONE")
        rollRowButton.setButtonText ("ROLL A NEW ONE");
}

juce::int64 HelpOverlay::msUntilNextRoll() const
{
    return 0;
}

void HelpOverlay::saveCurrentSkinToLocker()
{
    openLocker ({}, -1);
}

juce::String formatMinutesSeconds (juce::int64 ms)
{
    const auto seconds = (juce::jmax ((juce::int64) 0, ms) + 999) / 1000;
    return juce::String (seconds / 60) + ":" + juce::String (seconds % 60).paddedLeft ('0', 2);
}
