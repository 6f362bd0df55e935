#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>
#include <vector>

#include "mascot/Typewriter.h"
#include "ui/overlay/HelpOverlay.h"

/** One step of a companion visit: kind 0..21, seconds (999 for a step that ends itself), its parameter, and whether
    it was inserted rather than planned. */
struct VisitStep
{
    int kind = 0;
    float duration = 0.0f;
    float param = 0.0f;
    bool inserted = false;
};

/** STARZY as the overlay's walking, talking companion. Stand-in until the companion is built: a visit is one idle
    step that ends after a few seconds (never while roaming); a said line is recorded and shown for 3.8 s after it
    is typed, beside STARZY right of the page title, in the pose's face; no click is taken. */
class HelpOverlay::StarBuddy : public juce::Component
{
public:
    explicit StarBuddy (HelpOverlay& owner);

    /** A visit runs. */
    bool visiting = false;
    /** The visit never ends by itself. */
    bool roaming = false;
    float scale = 1.35f;
    std::vector<VisitStep> steps;
    size_t stepIndex = 0;
    float stepTime = 0.0f;
    float x = 0.0f;
    bool pressed = false, dragging = false, flying = false;
    float vx = 0.0f, vy = 0.0f;

    /** What say was asked to say, with its pose, oldest first. */
    std::vector<std::pair<juce::String, int>> saidLog;

    void startVisit();
    void beginStep();
    void update (float dt);
    void say (const juce::String& line, int pose);
    void paint (juce::Graphics&) override;

    /** The said line, translated, being typed; how long it still shows once typed; the pose it was said in. */
    Typewriter speech;
    juce::String shownLine;
    float bubbleHold = 0.0f;
    int pose = 0;
    float animTime = 0.0f;

    HelpOverlay* owner;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StarBuddy)
};
