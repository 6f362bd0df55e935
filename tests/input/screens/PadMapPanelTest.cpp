/*
 * Drives the button map panel through its own entry points, with no window, and checks what it
 * does to the pad map, the key map and the settings file. The panel works on the same two maps as
 * the test, so a test can put a binding in place, send a code, key or press, and read the result
 * straight from the map. Saving is checked apart from that, by loading the settings from disk
 * again. Page 0 shows the controller buttons and page 1 the keyboard slots; selectedRow counts
 * within the shown page.
 */
#include <gtest/gtest.h>

#include "input/screens/PadMapPanel.h"
#include "settings/DataFolder.h"

namespace
{
class PadMapPanelRig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A settings file left by an earlier test would let onDisk() report bindings that this
        // panel never saved.
        settingsFile().deleteFile();
        panel = std::make_unique<PadMapPanel> (settings, padMap, keyMap);
        panel->setBounds (0, 0, 1320, 990);
        panel->onChange = [this] { ++changes; };
        panel->onClose = [this] { ++closes; };
        panel->setVisible (true);
    }

    /** Row of a button bit on the CONTROLLER page. */
    static int rowOf (int bit) { return bit < 11 ? bit : bit - 1; }
    // Loads afresh on each call, so a comparison sees what was written to the file and not the
    // maps in memory.
    static AppSettings onDisk() { return AppSettings::createAndLoad(); }

    // Sends one press straight to mouseDown, without a release. The point is in the panel's own
    // coordinates, the ones rowBounds(), tabBounds() and resetBounds() return; left and right
    // differ only in the modifier flags.
    void click (juce::Point<float> p, bool right = false)
    {
        const auto when = juce::Time::getCurrentTime();
        const juce::ModifierKeys mods (right ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier);
        panel->mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, mods, 0.0f, 0.0f, 0.0f,
                                            0.0f, 0.0f, panel.get(), panel.get(), when, p, when, 1, false));
    }

    // The settings and maps are declared before the panel that uses them, so they are destroyed
    // after it.
    AppSettings settings;
    PadButtonMap padMap;
    KeyboardMap keyMap;
    std::unique_ptr<PadMapPanel> panel;
    int changes = 0, closes = 0;
};
}

TEST_F (PadMapPanelRig, SteppingSkipsTheOldVibeAndTheAnalogMixesOffTheTriggers)
{
    struct Row { int bit; int from; int direction; int to; };
    const Row rows[] = {
        { 9, 22, 1, 27 },   // R1: SAVE CARDS -> FOCUS MODE past 23..26
        { 17, 22, 1, 24 },  // R2 may hold the analog mixes
        { 16, 26, 1, 27 },
        { 12, 0, -1, 37 },  // backward from NOTHING wraps
        { 12, 37, 1, 0 },
        { 16, 24, -1, 22 }, // 23 is skipped on the triggers too
        { 8, 27, -1, 22 },
    };
    for (const auto& row : rows)
    {
        panel->setPage (0);
        // Bit 11 has no row, so rowOf moves the bits above it up by one: bit 12 is row 11 and bit
        // 17 is row 16.
        panel->selectedRow = rowOf (row.bit);
        padMap.actions[(size_t) row.bit] = row.from;
        panel->stepBinding (row.direction);
        EXPECT_EQ (padMap.actions[(size_t) row.bit], row.to) << row.bit << " from " << row.from;
        EXPECT_EQ (onDisk().padMap, padMap.toString()) << "saved after each step";
    }
    // One onChange call for each of the seven steps above.
    EXPECT_EQ (changes, 7);

    // Two buttons may share an action: nothing is swapped or cleared.
    padMap.actions[17] = PadActions::eraUp;
    // One step forward from eraDown is eraUp, the action that bit 17 already holds.
    padMap.actions[8] = PadActions::eraDown;
    panel->selectedRow = rowOf (8);
    panel->stepBinding (1);
    EXPECT_EQ (padMap.actions[8], PadActions::eraUp);
    EXPECT_EQ (padMap.actions[17], PadActions::eraUp);
}

TEST_F (PadMapPanelRig, PadCodesAndKeysDriveRowsPagesAndCapture)
{
    struct Row { int code; int page; int row; bool capturing; };
    // The rows run in sequence, each from the state the previous one left. Codes 0 and 1 wrap
    // within the list (up from row 0 gives 16 on page 0 and 28 on page 1), 6 and 7 wrap between
    // the two pages, 4 starts a capture, which the page change by 7 ends, and 9 changes nothing.
    const Row rows[] = {
        { 0, 0, 16, false }, { 1, 0, 0, false }, { 1, 0, 1, false }, { 6, 1, 0, false }, { 0, 1, 28, false },
        { 1, 1, 0, false }, { 4, 1, 0, true }, { 7, 0, 0, false }, { 9, 0, 0, false },
    };
    for (const auto& row : rows)
    {
        panel->handlePadInput (row.code);
        EXPECT_EQ (panel->page, row.page) << row.code;
        EXPECT_EQ (panel->selectedRow, row.row) << row.code;
        EXPECT_EQ (panel->capturing, row.capturing) << row.code;
    }
    // Pressing Y finds its row without changing anything.
    const auto before = padMap;
    panel->findButton (15);
    EXPECT_EQ (panel->selectedRow, rowOf (15));
    EXPECT_EQ (padMap, before);

    EXPECT_TRUE (panel->keyPressed (juce::KeyPress (juce::KeyPress::rightKey)));
    EXPECT_NE (padMap.actions[15], before.actions[15]);
    EXPECT_TRUE (panel->keyPressed (juce::KeyPress (juce::KeyPress::tabKey)));
    EXPECT_EQ (panel->page, 1);
    EXPECT_TRUE (panel->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_TRUE (panel->capturing);
    // The first Escape belongs to the capture; only a second one, with no capture running, closes
    // the panel and calls onClose.
    EXPECT_TRUE (panel->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (panel->capturing) << "Escape ends the capture";
    EXPECT_TRUE (panel->isVisible()) << "without closing";
    EXPECT_TRUE (panel->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (panel->isVisible());
    EXPECT_EQ (closes, 1);
}

TEST_F (PadMapPanelRig, CapturedKeysAreUpperCaseUniqueAndCancelKeepsTheOldOne)
{
    panel->setPage (1);
    // The slot that holds R before the capture; if none does, slot 6 is given it, so there is an
    // old owner to lose the key.
    const int slotR = [this]
    {
        for (int s = 0; s < KeyboardMap::slots; ++s)
            if (keyMap.keyCodeFor (s) == 'R')
                return s;
        keyMap.setKeyCode (6, 'R');
        return 6;
    }();
    panel->selectedRow = 12;
    // Code 3 opens a capture on this page just as code 4 does: the r that follows is bound to slot
    // 12.
    panel->handlePadInput (3);
    panel->keyPressed (juce::KeyPress ('r'));
    EXPECT_EQ (keyMap.keyCodeFor (12), 'R');
    EXPECT_EQ (keyMap.keyCodeFor (slotR), 0) << "the key left its old slot";
    EXPECT_EQ (PadMapPanel::keyChipText (keyMap.keyCodeFor (slotR)), "-");
    EXPECT_EQ (onDisk().keyMap, keyMap.toString());

    panel->selectedRow = 3;
    const int old = keyMap.keyCodeFor (3);
    for (const auto& cancel : { juce::KeyPress (juce::KeyPress::escapeKey),
                                juce::KeyPress (juce::KeyPress::F12Key, juce::ModifierKeys::ctrlModifier, 0) })
    {
        // A cancelled capture is over, so the second key needs a new one.
        panel->handlePadInput (4);
        ASSERT_TRUE (panel->capturing);
        panel->keyPressed (cancel);
        EXPECT_FALSE (panel->capturing);
        EXPECT_EQ (keyMap.keyCodeFor (3), old);
    }
    panel->handlePadInput (4);
    panel->keyPressed (juce::KeyPress ('q', juce::ModifierKeys::shiftModifier, 'Q'));
    EXPECT_EQ (keyMap.keyCodeFor (3), 'Q') << "lower case folds; modifiers are not stored";

    EXPECT_EQ (PadMapPanel::keyChipText (13), "ENTER");
    EXPECT_EQ (PadMapPanel::keyChipText (' '), "SPACE");
    EXPECT_EQ (PadMapPanel::keyChipText (juce::KeyPress::upKey), "UP ARROW");
}

TEST_F (PadMapPanelRig, ResetRestoresOnlyTheShownPageAndTheMouseWorksTheCard)
{
    // Both maps are moved off their defaults, so a reset that touched the hidden page's map would
    // show.
    padMap.actions[12] = 33;
    keyMap.setKeyCode (0, 'Z');
    panel->setPage (1);
    click (panel->resetBounds().getCentre());
    EXPECT_EQ (keyMap, KeyboardMap());
    EXPECT_EQ (padMap.actions[12], 33) << "the pad map is untouched";
    EXPECT_EQ (onDisk().keyMap, KeyboardMap().toString());

    click (panel->tabBounds (0).getCentre());
    EXPECT_EQ (panel->page, 0);
    // A right press selects the row and steps its binding in one go, here from 33 to 32.
    click (panel->rowBounds (rowOf (12)).getCentre(), true);
    EXPECT_EQ (panel->selectedRow, rowOf (12));
    EXPECT_EQ (padMap.actions[12], 32) << "a right click steps back";
    click (panel->resetBounds().getCentre());
    EXPECT_EQ (padMap, PadButtonMap());

    click ({ 5.0f, 5.0f });
    EXPECT_FALSE (panel->isVisible());
    EXPECT_EQ (closes, 1);
}

TEST_F (PadMapPanelRig, EveryRowLiesInsideTheCardAboveItsButtons)
{
    for (int page : { 0, 1 })
    {
        panel->setPage (page);
        // The last row is measured on both pages because their lengths differ: 17 rows on page 0,
        // 29 on page 1.
        const auto last = panel->rowBounds (panel->rowCount() - 1);
        EXPECT_LT (last.getBottom(), panel->resetBounds().getY()) << page;
        EXPECT_TRUE (panel->card().contains (last)) << page;
    }
}
