#include <gtest/gtest.h>

#include "engine/FactoryPresets.h"
#include "engine/ParameterIds.h"
#include "input/PadState.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"

#include <vector>

// The controls screen and the preset browser inside the real main view, driven by a scripted pad and by keys.
namespace
{
struct PadScreensView : ::testing::Test
{
    void SetUp() override
    {
        editortest::writeSettings ([] (AppSettings& s) { s.gamepad = true; });
        processor = editortest::makeProcessor (false);
        view = std::make_unique<QSMainView> (*processor);
        view->clock = [this] { return nowMs; };
        reading.connected = true;
        reading.source = 3;
        view->padReading = [this] { return reading; };
        frame();
        sounds();
    }

    /** One controller frame of 16 ms with the scripted pad. */
    void frame()
    {
        nowMs += 16.0;
        view->tickState.dt = 0.016f;
        view->handleControllerFrame();
    }

    /** Holds the buttons for one frame, then lets go for one. */
    void press (juce::uint32 buttons)
    {
        reading.buttons = buttons;
        frame();
        reading.buttons = 0;
        frame();
    }

    /** The UI notes the view queued on the processor since the last call. */
    std::vector<int> sounds()
    {
        std::vector<int> notes;
        auto& q = processor->uiSoundQueue;
        const auto scope = q.read (q.getNumReady());
        for (int i = 0; i < scope.blockSize1; ++i)
            notes.push_back (processor->uiSoundEvents[(size_t) (scope.startIndex1 + i)].note);
        for (int i = 0; i < scope.blockSize2; ++i)
            notes.push_back (processor->uiSoundEvents[(size_t) (scope.startIndex2 + i)].note);
        return notes;
    }

    float param (const char* id) const
    {
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (processor->parameters.getParameter (id));
        return p->convertFrom0to1 (p->getValue());
    }

    double nowMs = 100000.0;
    PadState reading;
    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSMainView> view;
};
} // namespace

TEST_F (PadScreensView, PresetBrowserOpensOnTheLoadedPresetAndLoadsFromThePad)
{
    using namespace PadButton;
    auto& screen = view->presetScreen;
    view->loadFactoryPreset (17);   // MELODY, third row
    view->lookRecord.skinColour = 0xff22cc88;
    view->openPresetScreen();
    ASSERT_TRUE (screen.isVisible());
    EXPECT_EQ (screen.getBounds(), juce::Rectangle<int> (404, 92, 512, 272));
    EXPECT_EQ (screen.page, 4);
    EXPECT_EQ (screen.selected, 2);
    EXPECT_EQ (screen.accent, 0xff22cc88u);
    EXPECT_TRUE (screen.padMode) << "a pad is connected";
    EXPECT_TRUE (screen.isTimerRunning());
    EXPECT_EQ (screen.getTimerInterval(), 16);
    sounds();

    // Right, down, A: DRUMS' second preset loads, the browser stays open.
    press (dpadRight);
    press (dpadDown);
    press (south);
    EXPECT_EQ (screen.page, 5);
    EXPECT_EQ (processor->currentPreset.load(), 21) << "FULL MIX, second row";
    press (leftShoulder);
    press (leftShoulder);
    press (leftShoulder);
    press (leftShoulder);
    EXPECT_EQ (screen.page, 1);
    press (dpadDown);
    press (south);
    EXPECT_EQ (processor->currentPreset.load(), 2);
    EXPECT_TRUE (screen.isVisible());
    const auto notes = sounds();
    EXPECT_EQ (std::count (notes.begin(), notes.end(), 91), 2) << "A sounded twice";
    EXPECT_EQ (std::count (notes.begin(), notes.end(), 77), 4) << "four pages back";

    // The left stick steps pages: back to START, then back to MORE.
    reading.leftX = -1.0f;
    frame();
    reading.leftX = 0.0f;
    frame();
    press (leftShoulder);
    EXPECT_EQ (screen.page, 8);

    // VIBE rolls a sound.
    view->screenMessage = {};
    press (south);
    EXPECT_TRUE (view->screenMessage.startsWith ("VIBE: ")) << view->screenMessage;

    // INIT puts every parameter back.
    processor->setParameterValue (qsParamId::rate, 12345.0f);
    press (dpadDown);
    press (south);
    EXPECT_EQ (view->screenMessage, "INIT");
    auto* rate = processor->parameters.getParameter (qsParamId::rate);
    EXPECT_FLOAT_EQ (rate->getValue(), rate->getDefaultValue());

    // B closes it with note 60; the view's own B action does not run after it.
    sounds();
    press (east);
    EXPECT_FALSE (screen.isVisible());
    EXPECT_FALSE (screen.isTimerRunning());
    EXPECT_EQ (sounds(), std::vector<int> { 60 });

    // Opening again starts on the loaded preset; keys reach the browser while it has the focus.
    view->loadFactoryPreset (9);    // 808s, last row
    view->openPresetScreen();
    EXPECT_EQ (screen.page, 2);
    EXPECT_EQ (screen.selected, 3);
    screen.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    EXPECT_EQ (screen.selected, 3);
    screen.keyPressed (juce::KeyPress (juce::KeyPress::upKey));
    screen.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (processor->currentPreset.load(), 8);

    // Backing out closes it like B.
    view->backOut();
    EXPECT_FALSE (screen.isVisible());
    EXPECT_FALSE (screen.isTimerRunning());
}

TEST_F (PadScreensView, ControlsScreenFromF1ScrollsByPadAndKeysAndFadesOut)
{
    using namespace PadButton;
    auto& screen = view->controlsScreen;
    EXPECT_TRUE (view->keyPressed (juce::KeyPress (juce::KeyPress::F1Key)));
    ASSERT_TRUE (screen.isVisible());
    EXPECT_EQ (screen.getBounds(), view->getLocalBounds());
    EXPECT_EQ (sounds(), std::vector<int> { 79 });

    // Keys: down, down, right; the pad: down, then left twice.
    EXPECT_TRUE (view->keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_TRUE (view->keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_EQ (screen.selected, 2);
    EXPECT_TRUE (view->keyPressed (juce::KeyPress (juce::KeyPress::rightKey)));
    EXPECT_EQ (screen.selected, 4);
    press (dpadDown);
    EXPECT_EQ (screen.selected, 5);
    press (dpadLeft);
    EXPECT_EQ (screen.selected, 4);
    press (dpadRight);
    press (dpadRight);
    EXPECT_EQ (screen.selected, 19);
    EXPECT_GT (screen.targetScroll, 0.0f);
    EXPECT_EQ (sounds(), std::vector<int> (7, 84));
    for (int i = 0; i < 20; ++i)
        screen.animate (0.016f);   // as the view's ticks do
    EXPECT_EQ (screen.fade, 1.0f);

    // A held d-pad down repeats after 0.16 s.
    reading.buttons = dpadDown;
    for (int i = 0; i < 20; ++i)
        frame();
    reading.buttons = 0;
    frame();
    EXPECT_GT (screen.selected, 21);

    // Closing with B: note 67, then the fade runs down over the view's ticks and hides it.
    sounds();
    press (east);
    EXPECT_TRUE (screen.isClosing());
    EXPECT_EQ (sounds(), std::vector<int> { 67 });

    // F1 during the fade reopens it where it was.
    const int kept = screen.selected;
    for (int i = 0; i < 3; ++i)
        screen.animate (0.016f);
    EXPECT_TRUE (view->keyPressed (juce::KeyPress (juce::KeyPress::F1Key)));
    EXPECT_FALSE (screen.isClosing());
    EXPECT_EQ (screen.selected, kept);
    EXPECT_TRUE (view->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (screen.isClosing());
    for (int i = 0; i < 30; ++i)
        screen.animate (0.016f);
    EXPECT_FALSE (screen.isVisible());

    // Opened again from hidden, it starts at the top.
    view->openControlsScreen();
    EXPECT_EQ (screen.selected, 0);
    EXPECT_EQ (screen.targetScroll, 0.0f);
    press (start);
    EXPECT_TRUE (screen.isClosing()) << "START closes it too";
}
