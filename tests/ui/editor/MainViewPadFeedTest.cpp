#include <gtest/gtest.h>

#include "engine/ParameterIds.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"

#include <cmath>

namespace
{
/** Plays blocks of a 220 Hz tone (or silence) through the processor, as the host's audio thread would. */
void play (NewProjectAudioProcessor& p, int blocks, float amplitude, double& phase)
{
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;

    for (int b = 0; b < blocks; ++b)
    {
        for (int i = 0; i < 512; ++i)
        {
            const auto v = amplitude * (float) std::sin (phase);
            phase += juce::MathConstants<double>::twoPi * 220.0 / 48000.0;
            buffer.setSample (0, i, v);
            buffer.setSample (1, i, v);
        }

        p.processBlock (buffer, midi);
    }
}
} // namespace

TEST (MainViewPadFeed, MetersFollowThePublishedLevelAndTheEffectSwitch)
{
    editortest::writeSettings ([] (AppSettings&) {});
    auto processor = editortest::makeProcessor (false);
    processor->prepareToPlay (48000.0, 512);
    QSMainView view (*processor);
    double nowMs = 100000.0, phase = 0.0;
    view.clock = [&nowMs] { return nowMs; };
    view.lastTickMs = nowMs;
    view.showingNow = [] { return true; };

    const auto tickFor = [&] (int ticks)
    {
        for (int i = 0; i < ticks; ++i)
        {
            nowMs += 16.0;
            view.tick();
        }
    };

    // Music: the pad reads what the processor published, mapped onto its meters, and its glow rises.
    for (int i = 0; i < 30; ++i)
    {
        play (*processor, 2, 0.5f, phase);
        tickFor (1);
    }

    const auto out = processor->outputLevel.load();
    ASSERT_GT (out, 0.01f);
    EXPECT_FLOAT_EQ (view.pad.level, juce::jlimit (0.0f, 1.0f, 2.5f * out));
    EXPECT_FLOAT_EQ (view.pad.glowOverride,
                     juce::jlimit (0.0f, 1.0f, juce::jmap (juce::Decibels::gainToDecibels (out, -100.0f), -36.0f, -9.0f, 0.0f, 1.0f)));
    EXPECT_GT (view.pad.speakerGlow, 0.2f);
    EXPECT_GT (view.pad.animTime, 0.4f) << "the view ticks its pad";

    // Silence: the published level decays and the meters run down to nothing.
    for (int i = 0; i < 120; ++i)
    {
        play (*processor, 2, 0.0f, phase);
        tickFor (1);
    }

    EXPECT_LT (view.pad.speakerGlow, 0.01f);
    EXPECT_LT (view.pad.level, 0.01f);

    // The effect switch of the processor reaches the pad's home button and pill, both ways.
    auto* fxAll = processor->parameters.getParameter (qsParamId::fxAll);
    ASSERT_NE (fxAll, nullptr);

    for (auto on : { false, true })
    {
        fxAll->setValueNotifyingHost (on ? 1.0f : 0.0f);
        tickFor (1);
        EXPECT_EQ (processor->isFxAllOn(), on);
        EXPECT_EQ (view.pad.fxOn, on);
    }
}

TEST (MainViewPadFeed, ThePadTicksOncePerViewTick)
{
    editortest::writeSettings ([] (AppSettings&) {});
    auto processor = editortest::makeProcessor (false);
    QSMainView view (*processor);
    double nowMs = 100000.0;
    view.clock = [&nowMs] { return nowMs; };
    view.lastTickMs = nowMs;
    view.showingNow = [] { return true; };

    // Its clock, its animations and the skin motion follow the frame time, not twice the frame time.
    const auto before = view.pad.animTime;
    for (int i = 0; i < 30; ++i)
    {
        nowMs += 16.0;
        view.tick();
    }
    EXPECT_NEAR (view.pad.animTime - before, 30 * 0.016f, 1.0e-4f);
}
