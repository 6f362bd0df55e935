/*
 * Drives the chip with made-up mouse events and checks what it shows and what it hands out. A
 * press that barely moves asks for the recording's folder, while a longer one starts a file drag,
 * and recorders catch both requests so that the desktop stays out of it. A drag lasts until its
 * stored callback is called, so the tests decide when it ends.
 */
#include <gtest/gtest.h>

#include "engine/PluginProcessor.h"
#include "platform/Opener.h"
#include "ui/screen/DragChip.h"
#include "ui/screen/ScreenMouse.h"

#include <vector>

namespace
{
// The chip at its place on a real processor, with the desktop drag and the file manager replaced by recorders.
struct Chip : ::testing::Test
{
    NewProjectAudioProcessor processor;
    LookRecord look;
    std::unique_ptr<DragChip> chip;
    juce::File parent;
    juce::File folder;
    juce::File take;
    std::vector<juce::StringArray> drags;
    // Completion callback of the latest drag; calling it plays the drop.
    std::function<void()> finishDrag;
    std::vector<juce::File> reveals;

    void SetUp() override
    {
        // A folder whose name a shell would act on: the opener must get it as one argument.
        parent = juce::File::createTempFile ("chip");
        // createTempFile only picks an unused name, so the folder itself has to be made here.
        ASSERT_TRUE (parent.createDirectory());
#ifdef _WIN32
        folder = parent.getChildFile ("rec 'take'; $(touch x) & %PATH% 'a'"); // Windows names hold no quotes
#else
        folder = parent.getChildFile ("rec \"take\"; $(touch x) 'a'");
#endif
        ASSERT_TRUE (folder.createDirectory());
        take = folder.getChildFile ("GLIMMERKNOLL recording.wav");
        // Not a playable recording: the tests only need a file that exists at this path.
        ASSERT_TRUE (take.replaceWithText ("RIFF"));

        chip = std::make_unique<DragChip> (processor, &look);
        chip->setBounds (0, 0, 458, 26);
        chip->startFileDrag = [this] (const juce::StringArray& files, std::function<void()> done)
        {
            drags.push_back (files);
            finishDrag = std::move (done);
        };
        qsPlatform::setRevealHandlerForTests ([this] (const juce::File& f) { reveals.push_back (f); return true; });
    }

    void TearDown() override
    {
        // The handler is set outside the fixture but captures it, so it must be cleared before the
        // fixture is destroyed.
        qsPlatform::setRevealHandlerForTests ({});
        chip.reset();
        parent.deleteRecursively();
    }

    /** A press at (100, 13) moved by (dx, dy) and released there. */
    void gesture (float dx, float dy)
    {
        const juce::Point<float> down (100.0f, 13.0f), to (100.0f + dx, 13.0f + dy);
        // Without movement only the release is sent, which makes a plain click.
        if (dx != 0.0f || dy != 0.0f)
            chip->mouseDrag (screenmouse::event (*chip, to, down));
        chip->mouseUp (screenmouse::event (*chip, to, down));
    }
};
} // namespace

TEST_F (Chip, TextFollowsTheRecorderAndTheFileOnDisk)
{
    EXPECT_EQ (chip->statusText(), "X = RECORD THE OUTPUT");
    chip->filePath = take.getFullPathName();
    EXPECT_EQ (chip->statusText(), "DRAG ME INTO YOUR DAW  >");
    chip->filePath = folder.getFullPathName();
    EXPECT_EQ (chip->statusText(), "X = RECORD THE OUTPUT") << "a folder is no recording";
    chip->filePath = "GLIMMERKNOLL recording.wav";
    EXPECT_EQ (chip->statusText(), "X = RECORD THE OUTPUT") << "a relative path is no recording";

    chip->filePath = take.getFullPathName();
    // The path stays set, so the text has to depend on the disk and not on the path alone.
    ASSERT_TRUE (take.deleteFile());
    EXPECT_EQ (chip->statusText(), "X = RECORD THE OUTPUT") << "deleted behind the program's back";

    processor.prepareToPlay (48000.0, 512);
    processor.startRecording();
    // The position counts samples: 72000 at 48000 per second is 1.5 seconds. It is set by hand
    // because no audio is processed here.
    processor.recordPosition.store (72000);
    EXPECT_EQ (chip->statusText(), "REC  1.5s   (X TO STOP)");
    processor.releaseResources();
}

TEST_F (Chip, RecDotBlinksEvery15Ticks)
{
    // The dot is lit while tick / 15 is even: 14 gives 0, 29 gives 1, 30 gives 2 and 45 gives 3.
    for (const auto [tick, lit] : { std::pair { 0, true }, { 14, true }, { 15, false }, { 29, false }, { 30, true }, { 45, false } })
    {
        chip->tickCount = tick;
        EXPECT_EQ (chip->isDotLit(), lit) << tick;
    }
}

TEST_F (Chip, FivePixelsRevealTheFolderSixStartOneDrag)
{
    chip->filePath = take.getFullPathName();

    // The straight-line distance counts: 3 and 4 make 5, still a click, though their sum of 7
    // would be past the limit.
    gesture (3.0f, 4.0f);   // 5 px
    ASSERT_EQ (reveals.size(), 1u);
    EXPECT_EQ (reveals[0], folder) << "the folder arrives whole, quotes, ; and $(...) included";
    EXPECT_TRUE (drags.empty());

    gesture (6.0f, 0.0f);
    ASSERT_EQ (drags.size(), 1u);
    EXPECT_EQ (drags[0], juce::StringArray (take.getFullPathName()));
    EXPECT_EQ (reveals.size(), 1u) << "a drag never opens the folder";
    EXPECT_TRUE (chip->dragging);

    gesture (40.0f, 0.0f);
    gesture (0.0f, 0.0f);
    EXPECT_EQ (drags.size(), 1u) << "one drag at a time";
    EXPECT_EQ (reveals.size(), 1u) << "and no click while it runs";

    finishDrag();
    EXPECT_FALSE (chip->dragging);
    gesture (0.0f, 8.0f);
    EXPECT_EQ (drags.size(), 2u) << "after the drop the chip drags again";
}

TEST_F (Chip, MissingFileNeitherDragsNorReveals)
{
    for (const auto& path : { juce::String(), take.getFullPathName() })
    {
        chip->filePath = path;
        // The first round pairs an empty path with the deletion; the second has a full path whose
        // file is already gone.
        take.deleteFile();
        gesture (0.0f, 0.0f);
        gesture (20.0f, 0.0f);
    }
    EXPECT_TRUE (drags.empty());
    EXPECT_TRUE (reveals.empty());
}
