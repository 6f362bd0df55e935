/*
 * Checks how the editor turns a display area or a requested size into a scale, and what it shares
 * with the rest of the program while open. The scale cases call the static functions directly; the
 * shell cases build a real processor and editor, once as plug-in and once as standalone. Settings
 * go to disk before a view is built, because the view loads them then. The pad engine, the detent
 * callback and the frame keys outlive a single view, so the closing cases look at them after the
 * view is gone.
 */
#include <gtest/gtest.h>

#include "input/PadEngine.h"
#include "ui/editor/PluginEditor.h"
#include "ui/editor/QSFrameKeys.h"
#include "ui/look/DrawingHelpers.h"
#include "support/MessagePump.h"
#include "ui/editor/EditorTestSupport.h"

namespace
{
using Editor = NewProjectAudioProcessorEditor;

// Height decides the first two rows, with 80 pixels kept free: (1040 - 80) / 990 = 0.969697 and
// (728 - 80) / 990 = 0.654545. The first scale is the fit scale capped at 0.7, so a missing
// display gives 1.5 and 0.7.
TEST (EditorScale, FitScaleFollowsTheUserArea)
{
    struct Row
    {
        std::optional<juce::Rectangle<int>> area;
        float fit, first;
    };
    const Row rows[] {
        { juce::Rectangle<int> (0, 0, 1920, 1040), 0.969697f, 0.7f },
        { juce::Rectangle<int> (0, 0, 1024, 728), 0.654545f, 0.654545f },
        { std::nullopt, 1.5f, 0.7f },
        { juce::Rectangle<int> (0, 0, 200, 150), 0.3f, 0.3f },     // never below 0.3
        { juce::Rectangle<int> (0, 0, 3840, 2160), 1.5f, 0.7f },   // never above 1.5
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.area ? row.area->toString() : juce::String ("no display"));
        EXPECT_NEAR (Editor::fitScaleForArea (row.area), row.fit, 1.0e-5f);
        EXPECT_NEAR (Editor::firstScaleForArea (row.area), row.first, 1.0e-5f);
    }
    // Margins of a window of its own, as fitScale measures them.
    EXPECT_NEAR (Editor::fitScaleForArea (juce::Rectangle<int> (0, 0, 1320, 990), 0, 0), 1.0f, 1.0e-6f);
}

// The parameter is true for the standalone wrapper and false for the plug-in. Editors are locals
// of the test bodies, so they are destroyed before the processor the fixture holds.
class EditorShell : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        // The embedded editor: a plug-in that keeps its own window parks the view (the window tests cover that).
        editortest::writeSettings ([] (AppSettings& s) { s.keepWindowOpen2 = false; });
        processor = editortest::makeProcessor (GetParam());
    }

    std::unique_ptr<NewProjectAudioProcessor> processor;
};

// The sizes are the 1320 x 990 design times a scale: 0.7 gives 924 x 693, 0.3 gives 396 x 297 and
// 1.5 gives 1980 x 1485.
TEST_P (EditorShell, OpensAt924By693WithFourToThreeLimits)
{
    std::unique_ptr<juce::AudioProcessorEditor> made (processor->createEditorIfNeeded());
    auto* editor = dynamic_cast<Editor*> (made.get());
    ASSERT_NE (editor, nullptr) << "the real editor, not the generic one";
    EXPECT_EQ (editor->isStandalone(), GetParam());

    // The display under test is larger than the frame at 0.7, so the first scale is 0.7.
    EXPECT_EQ (editor->getWidth(), 924);
    EXPECT_EQ (editor->getHeight(), 693);
    EXPECT_NEAR (editor->getWantedScale(), 0.7f, 1.0e-6f);
    auto& view = editor->getView();
    EXPECT_EQ (view.getWidth(), 1320);
    EXPECT_EQ (view.getHeight(), 990);
    EXPECT_NEAR (view.getTransform().mat00, 0.7f, 1.0e-6f);
    EXPECT_NEAR (view.settings.zoom2, 0.7f, 1.0e-6f);

    auto* limits = editor->getConstrainer();
    ASSERT_NE (limits, nullptr);
    EXPECT_EQ (limits->getMinimumWidth(), 396);
    EXPECT_EQ (limits->getMinimumHeight(), 297);
    EXPECT_EQ (limits->getMaximumWidth(), 1980);
    EXPECT_EQ (limits->getMaximumHeight(), 1485);
    EXPECT_DOUBLE_EQ (limits->getFixedAspectRatio(), 1.3333333333333333);
    EXPECT_TRUE (editor->isResizable());

    // zoom2 follows the width; widths beyond the range hold the scale at its ends.
    for (auto [width, zoom] : { std::pair { 1320, 1.0f }, { 660, 0.5f }, { 300, 0.3f }, { 2000, 1.5f } })
    {
        // 660 / 1320 gives 0.5, while 300 / 1320 = 0.227 is held at 0.3 and 2000 / 1320 = 1.515 at
        // 1.5.
        editor->setBounds (0, 0, width, width * 3 / 4);
        EXPECT_NEAR (view.settings.zoom2, zoom, 1.0e-6f) << width;
        EXPECT_NEAR (view.getTransform().mat00, zoom, 1.0e-6f) << width;
    }

    // The view asks for a scale (size grip, keys): the editor takes it, limited to 0.3..1.5.
    view.onZoomRequest (0.8f);
    EXPECT_EQ (editor->getWidth(), 1056);
    EXPECT_EQ (editor->getHeight(), 792);
    view.onZoomRequest (5.0f);
    EXPECT_LE (editor->getWidth(), 1980);

    // createEditorIfNeeded made this the processor's active editor, so the processor must forget
    // it before the unique_ptr deletes it. Editors constructed directly in the other tests are not
    // registered that way.
    processor->editorBeingDeleted (editor);
}

TEST_P (EditorShell, ClosingTheEditorGivesBackThePadAndKeepsTheProcessor)
{
    auto& engine = QSPadEngine::getInstance();
    // The engine is shared by the whole process, so the counts are compared with this starting
    // value and not with zero.
    const int clientsBefore = engine.getNumClients();
    int id = -1;
    {
        Editor editor (*processor);
        id = editor.getView().padClientId;
        EXPECT_GE (id, 0);
        EXPECT_EQ (engine.getNumClients(), clientsBefore + 1);
        // A non-zero phase is planted here so that the zero read after closing proves a reset.
        processor->stickState.leftPhase.store (2);
    }
    EXPECT_FALSE (engine.isActiveClient (id));
    EXPECT_EQ (engine.getNumClients(), clientsBefore);
    EXPECT_EQ (processor->stickState.leftPhase.load(), 0) << "the pad values the view fed are zeroed";
    EXPECT_FALSE (detentCallback()) << "no knob calls into the closed view";

    // The processor goes on working and opens a new editor.
    processor->prepareToPlay (44100.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    // A new AudioBuffer does not clear its samples, so silence has to be written before the block
    // is processed.
    buffer.clear();
    juce::MidiBuffer midi;
    processor->processBlock (buffer, midi);
    Editor again (*processor);
    EXPECT_EQ (again.getWidth(), 924);
    processor->releaseResources();
}

TEST_P (EditorShell, AHostResizingTheNewEditorIsPutBack)
{
    Editor editor (*processor);
    editor.setSize (1200, 900); // before the first message is delivered, as some hosts do
    EXPECT_EQ (editor.getWidth(), 1200);
    // Putting the size back waits for a delivered message, which is why the width is still 1200
    // before the pump and 924 after it.
    testenv::pumpMessages (50);
    EXPECT_EQ (editor.getWidth(), 924);
    EXPECT_EQ (editor.getHeight(), 693);

    // Later resizes are the user's and stay.
    editor.setSize (1200, 900);
    testenv::pumpMessages (50);
    EXPECT_EQ (editor.getWidth(), 1200);
    EXPECT_NEAR (editor.getView().settings.zoom2, 1200.0f / 1320.0f, 1.0e-6f);
}

INSTANTIATE_TEST_SUITE_P (PluginAndStandalone, EditorShell, ::testing::Bool(),
                          [] (const auto& info) { return info.param ? "Standalone" : "Plugin"; });

TEST (EditorShell, ASecondViewKeepsItsDetentWhenTheFirstCloses)
{
    // A plain TEST does not run the fixture's SetUp, so the settings are written here.
    editortest::writeSettings ([] (AppSettings&) {});
    auto first = editortest::makeProcessor (false), second = editortest::makeProcessor (false);
    auto a = std::make_unique<QSMainView> (*first);
    QSMainView b (*second);
    // The older view closes while the newer one lives, so its destructor must leave a callback it
    // no longer owns in place.
    a.reset();
    EXPECT_TRUE (detentCallback()) << "the view opened last holds the slot";
}

TEST (FrameKeys, ForwardsOnlyWindowKeysToALiveView)
{
    editortest::writeSettings ([] (AppSettings&) {});
    auto processor = editortest::makeProcessor (true);
    juce::Component frame, inner;
    auto& keys = frameKeys();
    {
        QSMainView view (*processor);
        frame.addAndMakeVisible (view);
        view.addAndMakeVisible (inner);
        // The view is already a child of the frame at this point, which lets it find the frame
        // that the next check expects.
        view.attachFrameKeys();
        EXPECT_EQ (keys.frame.getComponent(), &frame);
        EXPECT_EQ (keys.view.getComponent(), &view);
        EXPECT_FALSE (keys.keyPressed (juce::KeyPress ('a'), &inner)) << "a key that began inside the view";
    }
    EXPECT_EQ (keys.view.getComponent(), nullptr) << "the closing view takes its listener back";
    // The frame outlives the view here, so a key can still arrive with no view left; it must be
    // reported as unhandled.
    EXPECT_FALSE (keys.keyPressed (juce::KeyPress ('a'), &frame));
}
}
