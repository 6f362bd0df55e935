/*
 * Checks where the main knobs sit and how they are nudged away from other zones on the shell. The
 * plain tests call the bounds functions and nudgeKnobOffsets on offsets of their own, with
 * NudgeCase playing the view's part by rebuilding the zone list and counting calls. The ViewKnobs
 * tests use a real QSMainView, whose layout shares the process-wide knobOffsets, so their fixture
 * clears that array before and after each test. The last test drags knobs with made-up mouse
 * events and follows the value to the parameter.
 */
#include <gtest/gtest.h>

#include "engine/Parameters.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/screen/mainview/KnobLayout.h"
#include "ui/editor/QSMainView.h"
#include "ui/pad/PadGeometry.h"

namespace
{
// The position in this list is the knob index, and zone names are built from it, such as
// "knob:RATE" for knob 0.
const juce::StringArray names { "RATE", "BITS", "CRUNCH", "TONE", "SPU VERB", "MEMORY", "DISC READ", "MIX" };

// Offsets outlive a view, so without this a knob moved in one test would still be moved in the
// next.
struct OffsetsReset
{
    OffsetsReset() { knobOffsets.fill ({}); }
    ~OffsetsReset() { knobOffsets.fill ({}); }
};

float length (juce::Point<float> p) { return std::hypot (p.x, p.y); }

TEST (KnobLayout, BoundsOfEveryKnobSwitchAndMixKnob)
{
    struct Row { int k; float ox, oy; juce::Rectangle<int> knob, power; };
    const Row rows[] {
        { 0, 0, 0, { 68, 418, 108, 114 }, { 66, 397, 15, 15 } },
        { 1, 0, 0, { 184, 418, 108, 114 }, { 182, 397, 15, 15 } },
        { 2, 0, 0, { 68, 608, 108, 114 }, { 66, 587, 15, 15 } },
        { 3, 0, 0, { 184, 608, 108, 114 }, { 182, 587, 15, 15 } },
        { 4, 0, 0, { 1028, 418, 108, 114 }, { 1026, 397, 15, 15 } },
        { 5, 0, 0, { 1144, 418, 108, 114 }, { 1142, 397, 15, 15 } },
        { 6, 0, 0, { 1028, 608, 108, 114 }, { 1026, 587, 15, 15 } },
        { 7, 0, 0, { 1144, 608, 108, 114 }, { 1142, 587, 15, 15 } },
        // Halves round to even: 122.5 -> 122, 471.5 -> 472.
        { 0, 0.5f, 1.5f, { 68, 420, 108, 114 }, { 66, 399, 15, 15 } },
        { 5, -2.4f, 2.6f, { 1142, 421, 108, 114 }, { 1140, 400, 15, 15 } },
    };
    for (const auto& r : rows)
    {
        // For knob 5 the centre (1198, 470) plus (-2.4, 2.6) is (1195.6, 472.6), rounded to (1196,
        // 473). The box starts 54 left of that and 52 above it, at (1142, 421), and the power
        // switch another 2 left and 21 up.
        EXPECT_EQ (mainKnobBounds (r.k, { r.ox, r.oy }), r.knob) << "knob " << r.k << " offset " << r.ox << "," << r.oy;
        EXPECT_EQ (knobPowerBounds (r.k, { r.ox, r.oy }), r.power) << "knob " << r.k;
    }
    // These two take no offset. Their centres, 345 and 975, mirror each other across the 1320-wide
    // view.
    EXPECT_EQ (stickMixKnobBounds (0), juce::Rectangle<int> (320, 380, 50, 50));
    EXPECT_EQ (stickMixKnobBounds (1), juce::Rectangle<int> (950, 380, 50, 50));
}

// A knob zone that follows the offset and a fixed obstacle; the list is rebuilt each pass as the view does.
struct NudgeCase
{
    std::array<juce::Point<float>, 8> offsets {};
    std::vector<ShellZone> fixed;
    int relayouts = 0, builds = 0;

    bool run()
    {
        return nudgeKnobOffsets (
            offsets, names,
            [this] {
                // Reads the offsets afresh on each call; a list kept from an earlier pass would
                // not show the knob's last move.
                ++builds;
                std::vector<ShellZone> zones;
                for (int k = 0; k < 8; ++k)
                {
                    zones.push_back ({ "knob:" + names[k], mainKnobBounds (k, offsets[(size_t) k]).toFloat() });
                    zones.push_back ({ "power:" + names[k], knobPowerBounds (k, offsets[(size_t) k]).toFloat() });
                }
                // Fixed zones go last, so a knob comes before an obstacle in the list order.
                zones.insert (zones.end(), fixed.begin(), fixed.end());
                return zones;
            },
            [this] { ++relayouts; });
    }
};

TEST (KnobNudge, NoCollisionLeavesOffsetsZero)
{
    NudgeCase c;
    EXPECT_FALSE (c.run());
    for (const auto& o : c.offsets)
        EXPECT_EQ (o, juce::Point<float>());
    EXPECT_EQ (c.relayouts, 0);
    // One look at the zones is enough when nothing collides.
    EXPECT_EQ (c.builds, 1);
}

TEST (KnobNudge, PushesAwayInStepsUntilClearOrAtTheLimit)
{
    // An obstacle just left of knob 0 (centre 122, 470): the knob moves right 3 at a time until clear.
    NudgeCase clear;
    // Its right edge is 40 + 32 = 72 and its centre is level with the knob's at 470, so the push
    // is purely sideways.
    clear.fixed.push_back ({ "plate:X", { 40.0f, 460.0f, 32.0f, 20.0f } });
    EXPECT_TRUE (clear.run());
    // The knob's left edge grown by the margin (cx - 56) must reach 72: cx >= 128, two steps of 3.
    EXPECT_NEAR (clear.offsets[0].x, 6.0f, 1.0e-4f);
    EXPECT_NEAR (clear.offsets[0].y, 0.0f, 1.0e-4f);
    EXPECT_EQ (clear.relayouts, 2);
    // Two builds each find a collision and lead to a move; the third finds none and ends the loop.
    EXPECT_EQ (clear.builds, 3);

    // An obstacle knobs 0 and 2 can never escape: each stops short of 40, the loop ends, the others stay.
    NudgeCase stuck;
    // Knob 0 would need its centre at 196, which is 74 to the right, and the obstacle spans the
    // full height, so the limit of 40 stops it first.
    stuck.fixed.push_back ({ "speaker0", { 0.0f, 0.0f, 140.0f, 990.0f } });
    stuck.run();
    for (int k : { 0, 2 })
    {
        EXPECT_LE (length (stuck.offsets[(size_t) k]), knobNudgeLimit) << "knob " << k;
        // With steps of 3 and a limit of 40, a stuck knob ends more than 37 from its place: it
        // gives up only when one more step would go too far.
        EXPECT_GT (length (stuck.offsets[(size_t) k]), knobNudgeLimit - knobNudgeStep) << "knob " << k;
    }
    EXPECT_LE (stuck.builds, knobNudgePasses);
    for (int k : { 1, 3, 4, 5, 6, 7 })
        EXPECT_EQ (stuck.offsets[(size_t) k], juce::Point<float>()) << "knob " << k;
}

TEST (KnobNudge, ObstacleOnTheCentreGoesStraightDown)
{
    NudgeCase c;
    // With both centres equal there is no direction to push in, so the knob takes the fixed one,
    // downwards.
    c.fixed.push_back ({ "grille", { 1188.0f, 650.0f, 20.0f, 20.0f } }); // centred on knob 7 (1198, 660)
    c.run();
    EXPECT_NEAR (c.offsets[7].x, 0.0f, 1.0e-4f);
    EXPECT_NEAR (c.offsets[7].y, 39.0f, 1.0e-3f) << "13 steps down, a 14th would pass 40";
}

TEST (KnobNudge, OwnZonesNeverMoveAKnobAndTheFirstListedKnobMoves)
{
    // Knob 0's own name zone lying on it: no move.
    NudgeCase own;
    // Spans y 395 to 425 and so overlaps the knob's box, which starts at 418. It is ignored
    // because it carries the same knob's name.
    own.fixed.push_back ({ "name:RATE", { 84.0f, 395.0f, 40.0f, 30.0f } });
    EXPECT_FALSE (own.run());
    EXPECT_EQ (own.offsets[0], juce::Point<float>());

    // Knob 1 pushed onto knob 0: the pair is (knob:RATE, knob:BITS), so RATE, listed first, moves away (left).
    NudgeCase two;
    // Knob 1's box now starts at 154 while knob 0's ends at 176, or 178 with the margin of 2.
    // Clearing it takes 24, eight steps of 3.
    two.offsets[1] = { -30.0f, 0.0f };
    EXPECT_TRUE (two.run());
    EXPECT_NEAR (two.offsets[0].x, -24.0f, 0.5f);
    EXPECT_EQ (two.offsets[1], juce::Point<float> (-30.0f, 0.0f));
}

TEST (KnobNudge, UnknownKnobNamesAndNonKnobPairsAreSkipped)
{
    NudgeCase c;
    c.fixed.push_back ({ "knob:NOPE", { 640.0f, 594.0f, 10.0f, 10.0f } }); // no such knob
    c.fixed.push_back ({ "grille", { 640.0f, 594.0f, 40.0f, 30.0f } });
    c.fixed.push_back ({ "wordmark", { 600.0f, 600.0f, 100.0f, 30.0f } }); // overlaps the grille: nobody to move
    EXPECT_FALSE (c.run());
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ (c.offsets[(size_t) k], juce::Point<float>()) << "knob " << k;
}

struct ViewKnobs : ::testing::Test
{
    // Declared first, so it clears the offsets before a view exists and again after the view and
    // processor are gone.
    OffsetsReset reset;
    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSMainView> view;

    std::unique_ptr<QSMainView> makeView()
    {
        auto v = std::make_unique<QSMainView> (*processor);
        v->setBounds (0, 0, QSMainView::designWidth, QSMainView::designHeight);
        // getComponentAt finds nothing in a component that is not visible, and the tests below
        // depend on it.
        v->setVisible (true);
        return v;
    }
    void SetUp() override
    {
        editortest::writeSettings ([] (AppSettings&) {});
        processor = editortest::makeProcessor (true);
        view = makeView();
    }
    void TearDown() override { view.reset(); }
};

TEST_F (ViewKnobs, KnobsAreLaidOutAtTheirOffsetsAndUnderTheMouse)
{
    for (int k = 0; k < 8; ++k)
    {
        const auto o = knobOffsets[(size_t) k];
        EXPECT_LE (length (o), knobNudgeLimit) << "knob " << k;
        EXPECT_EQ (view->knobs[(size_t) k].getBounds(), mainKnobBounds (k, o)) << "knob " << k;
        EXPECT_EQ (view->powerButtons[(size_t) k].getBounds(), knobPowerBounds (k, o)) << "knob " << k;
        const auto centre = view->knobs[(size_t) k].getBounds().getCentre();
        // Returns the topmost component at the point, so a sibling lying over the knob would show
        // up here.
        EXPECT_EQ (view->getComponentAt (centre), &view->knobs[(size_t) k]) << "knob " << k << " is hidden under something";
    }
    for (int k = 0; k < 2; ++k)
    {
        EXPECT_EQ (view->stickMixKnobs[(size_t) k].getBounds(), stickMixKnobBounds (k));
        EXPECT_EQ (view->getComponentAt (stickMixKnobBounds (k).getCentre()), &view->stickMixKnobs[(size_t) k]);
    }
}

TEST_F (ViewKnobs, OffsetsLiveOnAcrossResizesAndViews)
{
    // Whatever the nudging settled on is kept, and a second view in the process lays the knobs out the same way.
    const auto settled = knobOffsets;
    // Half the design size, so both calls change the size and force a new layout.
    view->setBounds (0, 0, 660, 495);
    view->setBounds (0, 0, QSMainView::designWidth, QSMainView::designHeight);
    EXPECT_EQ (knobOffsets, settled);

    knobOffsets[3] = { 6.0f, -3.0f }; // a knob another view moved
    // The first view is still alive here, and both lay out from the same knobOffsets.
    auto second = makeView();
    EXPECT_EQ (second->knobs[3].getBounds(), mainKnobBounds (3, { 6.0f, -3.0f }));
    EXPECT_EQ (knobOffsets[3], juce::Point<float> (6.0f, -3.0f)) << "offsets never shrink back";
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ (second->knobs[(size_t) k].getBounds(), mainKnobBounds (k, knobOffsets[(size_t) k])) << "knob " << k;
}

struct GestureCounter : juce::AudioProcessorListener
{
    int begins = 0, ends = 0;
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++begins; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++ends; }
};

// Builds an event to hand straight to the component, with no window or real mouse. Both positions
// are in the component's own coordinates, and down stays at the press point for the whole drag.
juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> p, juce::Point<float> down, bool dragged)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, juce::ModifierKeys::leftButtonModifier,
                             0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, down, now, 1, dragged);
}

TEST_F (ViewKnobs, DraggingAKnobTurnsItsParameterWithBalancedGestures)
{
    for (int k : { 0, 7 })
    {
        auto& knob = view->knobs[(size_t) k];
        auto* param = processor->parameters.getParameter (paramIds[k]);
        ASSERT_NE (param, nullptr);
        // Starting at the minimum leaves room to turn up, and the synchronous notification lets
        // the parameter follow before paramBefore is read.
        knob.setValue (knob.getMinimum(), juce::sendNotificationSync);
        const double before = knob.getValue();
        const float paramBefore = param->getValue();

        GestureCounter gestures;
        // Added after setValue so that only the drag's gestures are counted, and removed before
        // the counter goes out of scope.
        processor->addListener (&gestures);
        const auto centre = knob.getLocalBounds().getCentre().toFloat();
        knob.mouseDown (mouseAt (knob, centre, centre, false));
        // Moves up 10 pixels at a time, 80 in all; y grows downwards, hence the minus.
        for (int step = 1; step <= 8; ++step)
            knob.mouseDrag (mouseAt (knob, centre.translated (0.0f, -10.0f * (float) step), centre, true));
        const auto end = centre.translated (0.0f, -80.0f);
        // Releases where the last drag event ended, so letting go adds no movement.
        knob.mouseUp (mouseAt (knob, end, centre, true));
        processor->removeListener (&gestures);

        EXPECT_GT (knob.getValue(), before) << "knob " << k << " did not turn";
        EXPECT_GT (param->getValue(), paramBefore) << "knob " << k << " did not reach its parameter";
        // The eight drag events must fall inside a single gesture, because a host groups
        // automation by these begin and end pairs.
        EXPECT_EQ (gestures.begins, 1) << "knob " << k;
        EXPECT_EQ (gestures.ends, 1) << "knob " << k;
    }
}
} // namespace
