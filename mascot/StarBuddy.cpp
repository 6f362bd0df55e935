#include "mascot/StarBuddy.h"

HelpOverlay::StarBuddy::StarBuddy (HelpOverlay& o) : owner (&o)
{
    setInterceptsMouseClicks (false, false);
}

void HelpOverlay::StarBuddy::startVisit()
{
    visiting = true;
    steps.assign (1, VisitStep { 0, 5.0f, 0.0f, false });
    stepIndex = 0;
    beginStep();
}

void HelpOverlay::StarBuddy::beginStep()
{
    stepTime = 0.0f;
}

void HelpOverlay::StarBuddy::update (float dt)
{
    if (! visiting || stepIndex >= steps.size())
        return;
    stepTime += dt;
    if (stepTime < steps[stepIndex].duration || (roaming && stepIndex + 1 >= steps.size()))
        return;
    if (++stepIndex < steps.size())
        beginStep();
    else
        visiting = false;
}

void HelpOverlay::StarBuddy::say (const juce::String& line, int pose)
{
    saidLog.emplace_back (line, pose);
}
