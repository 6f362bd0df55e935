/*
 * Pays out challenge rewards and the star dust that buys free rolls. Each finished challenge gets
 * a toast, a short run of notes, a rumble and a burst over the SCREEN; the batch then pays its
 * dust in one addStarDust call. That call comes after the challenge toasts, so a free spin's toast
 * replaces theirs.
 */
#include "input/RumbleOutput.h"
#include "mascot/StarzyHats.h"
#include "ui/collect/challenges/Challenges.h"
#include "ui/editor/QSMainView.h"

namespace
{
/** The SCREEN with its frame, where rewards burst. */
const juce::Rectangle<float> screenFrame (392.0f, 80.0f, 536.0f, 296.0f);
}

void QSMainView::recordChallengeEvent (int counter, int amount)
{
    const auto done = addChallengeProgress (settings, counter, amount);
    for (const auto index : done)
    {
        const auto& row = challengeAt (index);
        const juce::String reward = row.rewardHat < 0 ? juce::String ("FREE ROLL EARNED")
                                                      : "HAT UNLOCKED: " + juce::String (starzyHatName (row.rewardHat));
        toastText = "CHALLENGE DONE: " + juce::String (row.title) + "  -  " + reward;
        toastTime = 4.0f;
        showScreenMessage (toastText);
        for (int i = 0; i < 4; ++i)
            queueUiNote (0.07f * (float) i, 72 + 5 * i, 0.5f, 0.25f);
        rumblePulse (0.6f, 220);
        fxOverlay.emitBurst (screenFrame, { lookRecord.skinColour, 0xffffd24au, 0xffffffffu }, 80);
    }
    if (! done.empty())
        addStarDust (25 * (int) done.size());
    // Counter 8 is saved even when it finishes nothing; progress on the other counters waits for a
    // later save.
    if (! done.empty() || counter == 8)
        settings.save();
    if (challengesPanel.isVisible())
        challengesPanel.repaint();
}

// Turns each 100 dust into a roll while the bank has room: 90 + 25 gives one roll and leaves 15.
// With a full bank the same 115 is cut to 100, which the next call converts once a roll has been
// spent.
void QSMainView::addStarDust (int amount)
{
    settings.starDust += amount;
    bool earned = false;
    while (settings.starDust >= 100 && settings.freeRolls < freeRollBankLimit)
    {
        settings.starDust -= 100;
        ++settings.freeRolls;
        earned = true;
    }
    if (settings.freeRolls >= freeRollBankLimit)
        settings.starDust = std::min (settings.starDust, 100);
    if (earned)
    {
        toastText = "FREE SPIN UNLOCKED!  GO TO THE SKIN LOCKER TO ROLL NOW";
        toastTime = 5.0f;
        showScreenMessage (toastText);
        for (int i = 0; i < 5; ++i)
            queueUiNote (0.08f * (float) i, 76 + 4 * i, 0.5f, 0.25f);
        rumblePulse (0.7f, 300);
        fxOverlay.emitBurst (screenFrame, { 0xffffe89au, 0xffb07affu, 0xffffffffu }, 120);
    }
    settings.save();
    if (challengesPanel.isVisible())
        challengesPanel.repaint();
}
