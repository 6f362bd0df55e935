/*
 * Drives one QSStepper by calling its mouse, wheel, step and tick methods directly and reads back
 * the value, text and animation state. The fixture builds the stepper on a live parameter and
 * paints it once, because the arrow and display areas that the mouse helpers aim at are known only
 * after a paint. Time moves only through tick(), so flashes and slides can be checked to exact
 * amounts.
 */
#include <gtest/gtest.h>

#include "engine/ParameterIds.h"
#include "engine/PluginProcessor.h"
#include "ui/editor/QSStepper.h"
#include "ui/screen/ScreenMouse.h"

using screenmouse::event;

namespace
{
// A stepper on a real parameter, laid out and painted once so that its areas are known.
struct Stepper : ::testing::Test
{
    NewProjectAudioProcessor processor;
    LookRecord look;
    std::unique_ptr<QSStepper> stepper;

    void make (const char* id)
    {
        // The stepper keeps the pointer to look, so a test may change look.animate afterwards and
        // the next step follows it.
        stepper = std::make_unique<QSStepper> (processor.parameters, id, &look);
        stepper->setBounds (0, 0, 66, 40);
        juce::Image image (juce::Image::ARGB, 66, 40, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        stepper->paint (g);
    }

    float value() const { return stepper->lastValue; }
    juce::Point<float> display() const { return stepper->displayArea.getCentre(); }
    void wheel (float dy)
    {
        juce::MouseWheelDetails w {};
        w.deltaY = dy;
        stepper->mouseWheelMove (screenmouse::at (*stepper, display()), w);
    }
    void dragTo (float dy)
    {
        // The offset counts from the press point at the display's centre, not from the previous
        // drag call.
        stepper->mouseDrag (event (*stepper, display() + juce::Point<float> (0.0f, dy), display()));
    }
};
} // namespace

TEST_F (Stepper, ArrowsWheelAndDragStepOneIntervalEach)
{
    make (qsParamId::fsemi);
    EXPECT_EQ (stepper->label, "SEMITONES");
    EXPECT_EQ (value(), 12.0f);
    EXPECT_TRUE (stepper->valueText.isNotEmpty());

    stepper->mouseDown (screenmouse::at (*stepper, stepper->upArrowArea.getCentre()));
    EXPECT_EQ (value(), 13.0f);
    EXPECT_EQ (stepper->flashUp, 1.0f);
    EXPECT_EQ (stepper->slide, 1.0f) << "the new text rises in";
    stepper->mouseDown (screenmouse::at (*stepper, stepper->downArrowArea.getCentre()));
    EXPECT_EQ (value(), 12.0f);

    wheel (0.1f);
    EXPECT_EQ (value(), 12.0f);
    wheel (0.1f);
    EXPECT_EQ (value(), 13.0f) << "0.2 of wheel is one step";
    // The step clears the accumulator instead of keeping a remainder, so the next turn starts from
    // nothing; -0.13 is then enough for a step by itself, while 0.1 was not.
    EXPECT_EQ (stepper->wheelAccumulator, 0.0f);
    wheel (-0.13f);
    EXPECT_EQ (value(), 12.0f);

    stepper->mouseDown (screenmouse::at (*stepper, display()));
    EXPECT_EQ (value(), 12.0f) << "a press on the display steps nothing";
    struct Row { float dy, expected; };
    // One step per full 14 pixels, up being positive, counted from the 12 at the press: -13 gives
    // none, -43 gives three, 28 gives minus two.
    for (const Row row : { Row { -13.0f, 12.0f }, Row { -14.0f, 13.0f }, Row { -43.0f, 15.0f }, Row { 0.0f, 12.0f }, Row { 28.0f, 10.0f } })
    {
        dragTo (row.dy);
        EXPECT_EQ (value(), row.expected) << row.dy;
    }

    stepper->mouseDoubleClick (screenmouse::at (*stepper, stepper->upArrowArea.getCentre()));
    EXPECT_EQ (value(), 10.0f) << "the arrows never reset";
    stepper->mouseDoubleClick (screenmouse::at (*stepper, display()));
    EXPECT_EQ (value(), 12.0f) << "the display restores the default";
}

TEST_F (Stepper, ChoicesStopAtTheirEndsWithoutAFlash)
{
    make (qsParamId::ffeel);
    int steps = 0;
    stepper->onStep = [&steps] (int) { ++steps; };
    EXPECT_EQ (stepper->valueText, "STRICT");
    stepper->step (-1);
    EXPECT_EQ (stepper->flashDown, 0.0f) << "already at the start";
    EXPECT_EQ (steps, 0);
    stepper->step (1);
    EXPECT_EQ (stepper->valueText, "LOOSE");
    // Five steps from LOOSE stop at the last choice and still call onStep once, so the count ends
    // at 2.
    stepper->step (5);
    EXPECT_EQ (stepper->valueText, "CHAOS");
    const float flash = stepper->flashUp;
    stepper->tick (0.1f);
    EXPECT_NEAR (stepper->flashUp, flash - 0.4f, 1e-5f);
    stepper->step (1);
    EXPECT_EQ (steps, 2);
}

TEST_F (Stepper, WithAnimationsOffTheTextChangesWithoutSliding)
{
    look.animate = false;
    make (qsParamId::fchopd);
    stepper->step (1);
    EXPECT_EQ (stepper->slide, 0.0f);
    EXPECT_EQ (stepper->flashUp, 1.0f) << "the flash still runs";

    look.animate = true;
    stepper->step (-1);
    EXPECT_EQ (stepper->slide, -1.0f);
    // The slide moves towards 0 at 6 per second: -1 + 0.1 * 6 = -0.4.
    stepper->tick (0.1f);
    EXPECT_NEAR (stepper->slide, -0.4f, 1e-5f);
    stepper->tick (1.0f);
    EXPECT_EQ (stepper->slide, 0.0f) << "never passes 0";
}
