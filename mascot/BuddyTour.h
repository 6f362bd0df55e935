#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "mascot/TourSteps.h"
#include "mascot/Typewriter.h"
#include "settings/AppSettings.h"

/** Stand-in for the guided tour until its issue lands: it walks the eleven steps with a dark layer, a lit hole
    around the step's target and a plain panel with STARZY, the typed line and BACK / NEXT / SKIP TOUR. The step
    pictures and the pad routing come with the real tour. Message thread only. */
class BuddyTour : public juce::Component
{
public:
    std::function<juce::Rectangle<int> (const juce::String& name)> targetBounds;
    std::function<void (const juce::String& name)> onTarget;
    std::function<void (juce::juce_wchar code, int mood)> onChar;
    std::function<void (float strength, int milliseconds)> onRumble;
    std::function<juce::Image()> takeSnapshot;
    std::function<void()> onMomentsKey;
    std::function<void (int direction)> onDpad;
    std::function<void()> onFinished;

    explicit BuddyTour (AppSettings& s);

    int stepIndex = 0;
    float clock = 0.0f;            ///< seconds, advanced by the owner
    int rumblePulsesLeft = 0;
    float rumbleTimer = 0.3f;
    juce::Image snapshot;          ///< the last picture of the controller
    bool actionDone = false, colourDone = false, viewDone = false;

    const TourStep& currentStep() const;
    juce::String targetName() const;
    /** The current step's line, translated. */
    juce::String stepText() const;
    void showStep();
    /** Forward (delta > 0) hurries a line still typing; past the last step the tour finishes. */
    void step (int delta);
    void skip();

    /** Types the line on by dt seconds, voicing its letters through onChar. */
    void advanceText (float dt) { typewriter.advance (dt); }
    bool isTyping() const { return ! typewriter.isDone(); }
    /** Shows the whole line at once (a language change re-types it so). */
    void finishText() { typewriter.finish(); }
    /** The step's line translated again and shown whole (after a language change). */
    void retranslate() { typewriter.setText (stepText()); finishText(); }

    /** The step's line being typed. */
    Typewriter typewriter;
    juce::Rectangle<float> panelBounds() const;
    juce::Rectangle<float> buttonBounds (int which) const;   ///< 0 BACK, 1 NEXT, 2 SKIP TOUR

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;

private:
    void finish();

    AppSettings& settings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BuddyTour)
};
