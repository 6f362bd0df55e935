#include <gtest/gtest.h>

#include "engine/FactoryPresets.h"
#include "engine/ParameterIds.h"
#include "engine/Parameters.h"
#include "journey/Journey.h"

// MIX jumps to 100 % when the user turns a knob while it stands at 0, and only then: a preset loaded by key, an
// A/B switch, a restored state and the host's automation move the other knobs with MIX at 0 as well, and none of
// them may write MIX.
namespace
{
using journey::Journey;

// Every value MIX takes while it is watched.
struct MixWatch : juce::AudioProcessorParameter::Listener
{
    explicit MixWatch (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~MixWatch() override { parameter.removeListener (this); }
    void parameterValueChanged (int, float value) override { values.push_back (value); }
    void parameterGestureChanged (int, bool) override {}

    juce::AudioProcessorParameter& parameter;
    std::vector<float> values;
};

juce::Point<float> middleOf (Journey& j, juce::Component& c)
{
    return j.designBounds (c).getCentre();
}

// The user drags a knob all the way down and to the left: to its lowest value.
void turnDown (Journey& j, juce::Slider& knob)
{
    const auto from = middleOf (j, knob);
    j.drag (from, from + juce::Point<float> (-300.0f, 300.0f), 20);
    j.wait (2);
}
}

TEST (MixJourney, OnlyTheUsersOwnKnobTurnLiftsMixFromZero)
{
    // Each step: what comes before it (giving the MIX that the step's source holds), then, after the user has
    // turned MIX down to 0, the step itself. Each runs in an editor of its own: the rescue comes once per editor.
    struct Step
    {
        const char* name;
        std::function<float (Journey&, juce::MemoryBlock&)> prepare;
        std::function<void (Journey&, const juce::MemoryBlock&)> act;
    };
    const auto& presets = factoryPresets();
    const Step steps[] {
        { "the host's automation moves RATE", [] (Journey&, juce::MemoryBlock&) { return 0.0f; },
          [] (Journey& j, const juce::MemoryBlock&)
          { setValueAsGesture (*j.processor().parameters.getParameter (qsParamId::rate), 0.2f); } },
        { "the next preset by key",
          [&presets] (Journey& j, juce::MemoryBlock&)
          { return presets[(size_t) (j.processor().currentPreset.load() + 1) % presets.size()].knobs[7]; },
          [] (Journey& j, const juce::MemoryBlock&) { j.press ('.'); } },
        // The sound the user comes back to: MIX 60 %, RATE 8 kHz.
        { "a state restored by the host",
          [] (Journey& j, juce::MemoryBlock& saved)
          {
              j.processor().setParameterValue (qsParamId::mix, 0.6f);
              j.processor().setParameterValue (qsParamId::rate, 8000.0f);
              j.processor().getStateInformation (saved);
              j.processor().setParameterValue (qsParamId::rate, 20000.0f);
              return 0.6f;
          },
          [] (Journey& j, const juce::MemoryBlock& saved)
          { j.processor().setStateInformation (saved.getData(), (int) saved.getSize()); } },
        // B starts as a copy of A; the next preset on B, then back to A.
        { "an A/B switch",
          [] (Journey& j, juce::MemoryBlock&)
          {
              j.view().abButtonB.triggerClick();
              j.wait (2);
              j.press ('.');
              j.wait (2);
              const float onB = j.parameter (qsParamId::mix);
              j.view().abButtonA.triggerClick();
              j.wait (2);
              return onB;
          },
          [] (Journey& j, const juce::MemoryBlock&) { j.view().abButtonB.triggerClick(); } },
    };

    for (bool standalone : { true, false })
        for (const auto& step : steps)
        {
            SCOPED_TRACE (juce::String (standalone ? "standalone: " : "plug-in: ") + step.name);
            journey::Start start;
            start.standalone = standalone;
            Journey j (start);
            auto& v = j.view();
            auto* mix = j.processor().parameters.getParameter (qsParamId::mix);
            ASSERT_NE (mix, nullptr);
            j.click ({ 660.0f, 800.0f }); // the controller takes the keys
            j.wait (5);

            juce::MemoryBlock saved;
            const float expected = step.prepare (j, saved);
            turnDown (j, v.knobs[7]);
            ASSERT_EQ (j.parameter (qsParamId::mix), 0.0f) << "the user's own turn down to 0";
            j.wait (5);

            {
                MixWatch watch (*mix);
                step.act (j, saved);
                j.wait (10);
                EXPECT_NEAR (j.parameter (qsParamId::mix), expected, 1.0e-4f);
                for (float value : watch.values)
                    EXPECT_NEAR (mix->convertFrom0to1 (value), expected, 1.0e-4f) << "MIX took no other value on the way";
                EXPECT_NE (j.message(), "MIX UP TO 100% SO YOU HEAR IT");
            }

            // The user turns RATE with MIX at 0: now MIX comes up.
            turnDown (j, v.knobs[7]);
            const auto rate = middleOf (j, v.knobs[0]);
            j.drag (rate, rate + juce::Point<float> (0.0f, -40.0f), 8);
            j.wait (2);
            EXPECT_EQ (j.parameter (qsParamId::mix), 1.0f);
            EXPECT_EQ (j.message(), "MIX UP TO 100% SO YOU HEAR IT");
        }
}
