/*
 * Puts the mascot's companions under the control of a world event and answers the event's
 * questions about them. perform cancels any drag or flight, replaces the list of steps with one
 * chosen by the act number, then settles headphones, pose, facing and speech. isDoneForWorld tells
 * when that work has ended, and leaveWorldMode clears the look an event leaves behind. The two
 * HelpOverlay methods reach the roaming companion, and give an empty box or do nothing when he is
 * absent.
 */
#include "mascot/StarBuddy.h"

// What the mascot's world asks of the companions: an act of a world event, leaving the event's look behind, the
// roaming companion's head for aiming at him, and holding him still while an event speaks through others.

void HelpOverlay::StarBuddy::perform (int act, float duration, const juce::String& line, int emoteNumber)
{
    paused = false;
    pressed = dragging = flying = false;
    vx = vy = 0.0f;
    if (! visiting)
    {
        visiting = true;
        trail.clear();
        notes.clear();
        embers.clear();
        lift = tilt = bob = 0.0f;
        onSkateboard = false;
    }

    const float W = (float) getWidth();
    // Near or past an edge he is moved to between minX and maxX, except in act 20, which keeps him
    // there facing that edge.
    if (x < 50.0f || x > W - 50.0f)
    {
        if (act == 20)
            facing = x < W * 0.5f ? -1.0f : 1.0f;
        else
            x = juce::jlimit (minX, juce::jmax (minX, maxX), W * (0.3f + 0.4f * u()));
    }
    const int e = juce::jlimit (0, 10, emoteNumber);

    VisitStep step { 16, duration, (float) e, true };
    switch (act)
    {
        case 2: step.kind = 9; break;
        case 3: step.kind = 14; break;
        case 4: step.kind = 10; theme = 8; break;
        case 5: step.kind = 15; theme = 5; break;
        case 6: step = { 11, duration, 2.0f, true }; break;
        case 7: step = { 11, duration, 0.0f, true }; break;
        case 8: step = { 12, duration, (float) random.nextInt (5), true }; break;
        case 9: hidden = true; break;
        case 10: hidden = false; break;
        case 11: step = { 19, duration, x < W * 0.5f ? -1.0f : 1.0f, true }; break;
        default: break;
    }

    // Only acts 12 to 20 last as worldAct. Repeating one keeps its clock running: 14 after 14
    // leaves actTime alone, 14 after 3 restarts it.
    const int newAct = act >= 12 && act <= 20 ? act : 0;
    if (newAct != worldAct)
        actTime = 0.0f;
    worldAct = newAct;
    // The step's own start may reach for the headphones; the act decides.
    const bool phonesBefore = headphonesOn;
    steps.assign (1, step);
    stepIndex = 0;
    beginStep();
    if (act == 16 || act == 17)
        headphonesOn = true;
    else if (act == 1 || act == 3 || act == 4 || act == 6 || act == 9 || (act >= 12 && act <= 15) || act >= 18)
        headphonesOn = false;
    else
        headphonesOn = phonesBefore;

    // Pose and facing are set after beginStep, so they win over whatever the step's start chose.
    if (step.kind == 9 || step.kind == 10 || step.kind == 14 || step.kind == 16)
        pose = e;
    if (worldAct == 14)
        pose = 4;
    else if (worldAct == 18)
        pose = 9;
    else if (worldAct == 19 && fallDone)
        pose = 8;
    if (worldAct == 20)
    {
        if (x < 50.0f || x > W - 50.0f)
            facing = x < W * 0.5f ? -1.0f : 1.0f;
        else
            facing = x < 0.3f * W ? -1.0f : (x > 0.7f * W ? 1.0f : 0.0f);
    }

    // Among the acts only 10 ends hiding; until then a line passed in is dropped.
    if (hidden)
    {
        shownLine.clear();
        bubbleHold = 0.0f;
        repaint();
        return;
    }
    if (line.isEmpty())
    {
        repaintDirty();
        return;
    }
    if (! firstWorldLine)
    {
        // The event's first line takes the bubble whatever was typing.
        firstWorldLine = true;
        shownLine.clear();
        bubbleHold = 0.0f;
        speechQueue.clearQuick();
        speech.speed = 1.0f;
    }
    forceSpeakOnce = true;
    speak (line);
    repaintDirty();
}

void HelpOverlay::StarBuddy::leaveWorldMode()
{
    shakeX = shakeY = 0.0f;
    heat = shake = 0.0f;
    worldMood = 0;
    peekLook = 0.0f;
    hidden = false;
    firstWorldLine = false;
    worldAct = 0;
    worldProps.clear();
    repaintDirty();
}

bool HelpOverlay::StarBuddy::isDoneForWorld() const
{
    // Hidden counts as done at once, so an event need not wait for him.
    if (! visiting || hidden || steps.empty())
        return true;
    if (dragging || flying)
        return false;
    if (! speech.isDone())
        return false;
    for (size_t i = stepIndex; i < steps.size(); ++i)
        if (steps[i].inserted)
            return false;
    return true;
}

juce::Rectangle<float> HelpOverlay::roamingBuddyBox() const
{
    if (! roamingOn || roamingBuddy == nullptr || ! roamingBuddy->visiting)
        return {};
    const auto& b = *roamingBuddy;
    const float cx = (float) b.getX() + b.x + b.shakeX;
    // With the component's bottom at 400, scale 1 and no shake, lift or bob, cy is 400 - 12 - 22 =
    // 366. The box stays 60 wide at every scale.
    const float cy = (float) (b.getY() + b.getHeight()) - 12.0f + (b.shakeY - b.lift + b.bob - 22.0f) * b.scale;
    return { cx - 30.0f, cy - 30.0f, 60.0f, 60.0f };
}

void HelpOverlay::holdRoamingBuddy (float seconds)
{
    if (! roamingOn || roamingBuddy == nullptr)
        return;
    auto& b = *roamingBuddy;
    // perform leaves the bubble alone when the line is empty, so speech showing or waiting has to
    // be cleared here first.
    b.shownLine.clear();
    b.bubbleHold = 0.0f;
    b.speechQueue.clearQuick();
    b.pendingTalk.clear();
    b.pendingTip.clear();
    b.perform (0, seconds, {}, 2);
}
