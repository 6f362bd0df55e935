/*
 * Drives the save picker with hand-made mouse presses and checks what it reports, plays and writes
 * to disk. A press goes straight into the overlay's mouseDown, and the overlay answers through
 * callbacks that the fixture records in lists for the tests to compare. Time passes only when a
 * test calls the overlay's tick, so the confirmation can be stepped exactly. The slot files are
 * real and outlive a test, so the fixture clears them before and after each one.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "engine/PluginProcessor.h"
#include "engine/SaveSlots.h"
#include "settings/DataFolder.h"
#include "support/SlotFiles.h"
#include "ui/screen/ScreenMouse.h"
#include "ui/screen/ScreenOverlay.h"

#include <tuple>
#include <vector>

using screenmouse::at;

namespace
{
using testenv::clearSlotFiles;

using Sound = std::tuple<int, float, float>;

// The picker over a SCREEN of the design size, on a real processor and real slot files.
struct Picker : ::testing::Test
{
    // Declared before the overlay, which is constructed with both of them, so they outlive it.
    NewProjectAudioProcessor processor;
    LookRecord look;
    std::unique_ptr<ScreenOverlay> overlay;
    // The arguments of each onSound call in the order they came; the first is the note number,
    // which notes() picks out.
    std::vector<Sound> sounds;
    // Slot and overwrite flag of each successful save: false for an empty slot, true when a save
    // was already there.
    std::vector<std::pair<int, bool>> saved;
    std::vector<int> failed;

    // Files left by an earlier run would turn a fresh save into an overwrite, so they go before
    // the overlay is made. The bounds matter too: the tests' coordinates are meant for 512 x 272.
    void SetUp() override
    {
        clearSlotFiles();
        overlay = std::make_unique<ScreenOverlay> (processor, &look);
        overlay->setBounds (0, 0, 512, 272);
        overlay->onSound = [this] (int n, float l, float d) { sounds.emplace_back (n, l, d); };
        overlay->onSaved = [this] (int s, bool o) { saved.emplace_back (s, o); };
        overlay->onSaveFailed = [this] (int s) { failed.push_back (s); };
    }

    void TearDown() override
    {
        overlay.reset();
        clearSlotFiles();
    }

    std::vector<int> notes() const
    {
        std::vector<int> n;
        for (const auto& s : sounds)
            n.push_back (std::get<0> (s));
        return n;
    }

    // Calls the handler directly and skips hitTest, so a press also arrives where JUCE would have
    // passed the click on to the component below.
    void press (juce::Point<float> p) { overlay->mouseDown (at (*overlay, p)); }
    // Opens the picker through its save tab and drops the opening chime, so a test sees only the
    // sounds of its own actions. A failed ASSERT leaves this helper but not the test that called
    // it.
    void open()
    {
        press ({ 20.0f, 250.0f });
        ASSERT_TRUE (overlay->isPickerOpen());
        sounds.clear();
    }
    void pressCard (int slot) { press (overlay->cellBounds (slot).getCentre()); }
};
} // namespace

TEST_F (Picker, CellsAre84By82InTwoRowsOfFour)
{
    // Cards repeat every 96 px both ways, which leaves gaps of 12 px across and 14 px down. Slot 5
    // is column 1, row 1, at (166, 160).
    for (int i = 0; i < numSaveSlots; ++i)
        EXPECT_EQ (overlay->cellBounds (i), juce::Rectangle<float> (70.0f + 96.0f * (float) (i % 4), 64.0f + 96.0f * (float) (i / 4), 84.0f, 82.0f)) << i;

    struct Row { float x, y; int slot; };
    // A card owns its left and top edges but not its right and bottom ones: card 0 covers x from
    // 70 up to 154, so 153.9 hits it and 154.0 gives -1, the value for no card.
    for (const Row row : { Row { 70.0f, 64.0f, 0 }, Row { 153.9f, 145.9f, 0 }, Row { 154.0f, 100.0f, -1 }, Row { 69.9f, 64.0f, -1 },
                           Row { 166.0f, 64.0f, 1 }, Row { 100.0f, 146.0f, -1 }, Row { 100.0f, 160.0f, 4 },
                           Row { 441.9f, 241.9f, 7 }, Row { 442.0f, 200.0f, -1 }, Row { 300.0f, 30.0f, -1 } })
        EXPECT_EQ (overlay->slotAt ({ row.x, row.y }), row.slot) << row.x << ", " << row.y;
}

TEST_F (Picker, SaveTabOpensWithAChimeAndOnlyItTakesClicksWhileClosed)
{
    EXPECT_FALSE (overlay->hitTest (200, 100)) << "the SCREEN below gets the click";
    EXPECT_TRUE (overlay->hitTest (10, 250));
    EXPECT_FALSE (overlay->hitTest (36, 250));

    press ({ 200.0f, 100.0f });
    EXPECT_FALSE (overlay->isPickerOpen());

    // Both ways in are checked: hitTest refuses the click, and the handler refuses a press that
    // reaches it anyway.
    overlay->showSaveButton = false;
    EXPECT_FALSE (overlay->hitTest (10, 250));
    press ({ 10.0f, 250.0f });
    EXPECT_FALSE (overlay->isPickerOpen()) << "no tab, no picker";

    overlay->showSaveButton = true;
    press ({ 10.0f, 250.0f });
    ASSERT_TRUE (overlay->isPickerOpen());
    EXPECT_EQ (sounds, (std::vector<Sound> { { 72, 0.35f, 0.0f }, { 76, 0.35f, 0.05f }, { 80, 0.35f, 0.1f } }));
    EXPECT_TRUE (overlay->hitTest (200, 100)) << "the open picker takes every click";
}

TEST_F (Picker, FreshSaveThenOverwriteThenCloseAfterTheConfirmation)
{
    open();
    // Slots count from 0 in the code and from 1 in file names and titles, so card 0 writes
    // slot1.qsl.
    pressCard (0);
    ASSERT_TRUE (slotFile (0).existsAsFile()) << "slot1.qsl written";
    EXPECT_EQ (slotFile (0).getFileName(), "slot1.qsl");
    EXPECT_EQ (overlay->titleText(), "SAVED  -  SLOT 1");
    EXPECT_EQ (notes(), (std::vector<int> { 72, 76, 79, 84 }));
    EXPECT_EQ (saved, (std::vector<std::pair<int, bool>> { { 0, false } }));

    sounds.clear();
    pressCard (3);
    press ({ 5.0f, 5.0f });
    EXPECT_TRUE (sounds.empty()) << "clicks during the confirmation do nothing";
    EXPECT_FALSE (slotFile (3).existsAsFile());

    // The ticks add up to 1.05 s, still open, and then 1.15 s, closed, on either side of the 1.1 s
    // limit.
    overlay->tick (1.0f);
    overlay->tick (0.05f);
    EXPECT_TRUE (overlay->isPickerOpen());
    overlay->tick (0.1f);
    EXPECT_FALSE (overlay->isPickerOpen()) << "closed 1.1 s after the save";
    EXPECT_EQ (overlay->pickedSlot, -1);

    open();
    // The noise goes through the processor's queue and not through onSound. The count is taken
    // after open(), so only the press on the card can raise it.
    const int noisesBefore = processor.uiSoundQueue.getNumReady();
    pressCard (0);
    EXPECT_EQ (overlay->titleText(), "OVERWRITTEN  -  SLOT 1");
    EXPECT_EQ (notes(), (std::vector<int> { 84, 79, 74, 69, 91 }));
    EXPECT_FLOAT_EQ (std::get<2> (sounds.back()), 0.3f);
    EXPECT_GT (processor.uiSoundQueue.getNumReady(), noisesBefore) << "the overwrite noise";
    EXPECT_EQ (saved.back(), std::make_pair (0, true));
}

TEST_F (Picker, ClickOutsideTheCardsCancelsWithNote60AndSavesNothing)
{
    // The points lie in the gap between cards 0 and 1, above the cards and below them. Each round
    // can open the picker again because the cancel before it closed it.
    for (const auto p : { juce::Point<float> (160.0f, 100.0f), juce::Point<float> (300.0f, 20.0f), juce::Point<float> (300.0f, 260.0f) })
    {
        open();
        press (p);
        EXPECT_FALSE (overlay->isPickerOpen()) << p.toString();
        EXPECT_EQ (notes(), std::vector<int> { 60 });
    }
    for (int slot = 0; slot < numSaveSlots; ++slot)
        EXPECT_FALSE (processor.isSlotUsed (slot));
    EXPECT_TRUE (saved.empty());
}

TEST_F (Picker, FailedSaveKeepsThePickerOpenAndTellsTheView)
{
    // A folder where slot 3's file belongs: no writer can replace it, whoever runs the test.
    ASSERT_TRUE (slotFile (2).createDirectory());
    open();
    pressCard (2);
    EXPECT_TRUE (overlay->isPickerOpen());
    EXPECT_EQ (overlay->pickedSlot, -1);
    EXPECT_EQ (overlay->titleText(), "PICK A SAVE SLOT");
    EXPECT_TRUE (sounds.empty());
    EXPECT_TRUE (saved.empty());
    EXPECT_EQ (failed, std::vector<int> { 2 });
    EXPECT_TRUE (slotFile (2).isDirectory()) << "the old slot is left as it was";

    // There is no open() here: after a failure the same picker must still take a press, unlike
    // during a confirmation.
    pressCard (5);
    EXPECT_TRUE (slotFile (5).existsAsFile()) << "another try works";
}

TEST_F (Picker, HoverPlaysNote88OncePerNewCard)
{
    open();
    auto move = [this] (juce::Point<float> p) { overlay->mouseMove (at (*overlay, p)); };
    move (overlay->cellBounds (1).getCentre());
    move (overlay->cellBounds (1).getCentre() + juce::Point<float> (5.0f, 5.0f));
    move ({ 160.0f, 100.0f });
    move (overlay->cellBounds (6).getCentre());
    // Four moves give two notes: entering card 1 and entering card 6. Moving within card 1 and
    // crossing the gap stay silent.
    EXPECT_EQ (notes(), (std::vector<int> { 88, 88 }));
    EXPECT_EQ (overlay->hoverSlot, 6);
}
