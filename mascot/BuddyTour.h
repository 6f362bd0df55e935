#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "mascot/TourSteps.h"
#include "mascot/Typewriter.h"
#include "settings/AppSettings.h"

/** The guided tour STARZY leads over the main view: eleven typed steps, a dark layer with a lit hole around the
    step's target, a panel with his face, the line, a picture, the counter and BACK / NEXT / SKIP TOUR. On a control
    step the mouse reaches the control through the hole. The owner advances the clock, the typing, the rumble and
    the scrolling every frame. Message thread only. */
class BuddyTour : public juce::Component
{
public:
    std::function<juce::Rectangle<float> (const juce::String& name)> targetBounds;
    std::function<void (juce::juce_wchar code, int mood)> onChar;
    std::function<void()> onFinished;
    std::function<void (float strength, int milliseconds)> onRumble;
    std::function<juce::Image()> takeSnapshot;
    juce::Image snapshot;          ///< the last picture of the controller
    int stepIndex = 0;
    float clock = 0.0f;            ///< seconds, advanced by the owner
    int rumblePulsesLeft = 0;
    float rumbleTimer = 0.3f;
    Typewriter typewriter;         ///< the step's line being typed
    std::function<void()> onMomentsKey;
    bool actionDone = false, colourDone = false, viewDone = false;
    std::function<void (const juce::String& name)> onTarget;
    std::function<void (int direction)> onDpad;   ///< 0 up, 1 down, 2 left, 3 right
    float scrollOffset = 0.0f;     ///< how far the line is scrolled up
    float contentHeight = 0.0f;    ///< written by paint
    float stepTextHeight = 0.0f;   ///< the whole line of the current step as laid out, measured when it shows
    float visibleHeight = 1.0f;    ///< written by paint
    bool userScrolled = false;
    float shownScroll = 0.0f;      ///< the drawn scroll, following scrollOffset in detents once per frame
    /** The snapshot scaled once to its picture box, so a frame only places it. */
    mutable juce::Image fittedSnapshot;

    explicit BuddyTour (AppSettings& s);

    const TourStep& currentStep() const;
    juce::String targetName() const;
    int targetStickIndex() const;
    bool isAtDpad() const { return targetName() == "dpad"; }
    bool isAtMomentsPad() const { return targetName() == "momentsPad"; }
    bool targetIsControl() const;
    void noteMomentsPadUsed();
    /** The current step's line, translated. */
    juce::String stepText() const;
    void showStep();
    /** Forward (delta > 0) hurries a line still typing; past the last step the tour finishes. */
    void step (int delta);
    void skip();
    /** A scroll by hand; reaching the bottom hands the scrolling back to the automatic one. */
    void scrollText (float delta);
    float tourScale() const;
    juce::Rectangle<float> targetRect() const;
    juce::Rectangle<float> panelBounds() const;
    juce::Rectangle<float> buttonBounds (int which) const;   ///< 0 BACK, 1 NEXT, 2 SKIP TOUR

    /** Types the line on by dt seconds, voicing its letters through onChar. */
    void advanceText (float dt) { typewriter.advance (dt); }
    bool isTyping() const { return ! typewriter.isDone(); }
    /** Shows the whole line at once (a language change re-types it so). */
    void finishText() { typewriter.finish(); }
    /** The step's line translated again and shown whole (after a language change). */
    void retranslate() { typewriter.setText (stepText()); finishText(); }
    /** The frame's scrolling: follows the typing unless scrolled by hand, clamps, and steps the drawn scroll. */
    void scrollAlong (float dt);
    /** A frame's repaint: only the panel and the target's ring move; the dim layer stays as it was. */
    void repaintFrame();
    /** "4 / 11" on the fourth step. */
    juce::String counterText() const;
    /** The line under the text, or empty: the prompt of a control step, its praise, or the key hint. */
    juce::String bottomLine (bool& isPrompt) const;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;

private:
    void finish();
    float maxScroll() const { return juce::jmax (contentHeight - visibleHeight, 0.0f); }

    AppSettings& settings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BuddyTour)
};

/** Draws a tour step's picture (1 star, 3 stick, 5 D-pad, 7 home, 8 knob, 9 era, 10 die, 11 and 12 controller,
    14 star) into the box. */
void drawTourFigure (const BuddyTour& tour, juce::Graphics& g, juce::Rectangle<float> box, int picture, juce::Colour accent);

/** A rounded key with a light-to-dark face and a thin dark edge. */
void drawTourKey (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour colour, float corner);
