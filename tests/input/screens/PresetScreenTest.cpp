/*
 * Drives the preset screen by pad codes, keys, mouse and wheel, and checks the page, the selected
 * row, the scroll position and the callbacks that result. The fixture's callbacks write into plain
 * members, so a test can tell which presets were loaded and which notes were played, in order.
 * Pages 0 to 7 list the factory presets by category and page 8 is MORE, with VIBE and INIT. Layout
 * depends on the screen's time and size, so tests that read its rectangles set both and call
 * resized() first where it matters. Time moves only when a test sets it or calls timerCallback().
 */
#include <gtest/gtest.h>

#include "engine/FactoryPresets.h"
#include "input/screens/QSPresetScreen.h"
#include "ui/i18n/Translate.h"

#include <vector>

namespace
{
class PresetScreenRig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        screen = std::make_unique<QSPresetScreen>();
        // Mouse points are relative to the screen itself, so this position within a parent does
        // not enter into them.
        screen->setBounds (404, 92, 512, 272);
        screen->onLoadPreset = [this] (int index) { loads.push_back (index); };
        screen->onVibe = [this] { ++vibes; };
        screen->onInit = [this] { ++inits; };
        screen->onClose = [this] { ++closes; };
        screen->currentPresetIndex = [this] { return current; };
        screen->onSound = [this] (int note) { notes.push_back (note); };
        screen->setVisible (true);
        // Started by hand so that the closing tests can see it stopped. No message loop runs here,
        // so it does not tick by itself.
        screen->startTimer (16);
    }
    // The language is a global; a test that changes it would otherwise pass it on to the next one.
    void TearDown() override { currentLanguage = 0; }

    // The click count is handed over as given, so a double click is one event with a count of 2.
    juce::MouseEvent event (juce::Point<float> p, int clicks = 1) const
    {
        const auto when = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p,
                                 juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 0.0f, 0.0f, 0.0f, 0.0f,
                                 0.0f, screen.get(), screen.get(), when, p, when, clicks, false);
    }
    // Rows sit 30 px apart and are 27 px tall, so 13 px below a row's top is about its middle. At
    // scroll 0, row 3 is hit 103 px below the top of the list.
    juce::Point<float> pointOnRow (int i) const
    {
        return { screen->listRect.getCentreX(), screen->listRect.getY() + 30.0f * (float) i - screen->shownScroll + 13.0f };
    }
    // Returns the notes played since the last call and empties the list, so each check sees only
    // what its own step caused.
    std::vector<int> take()
    {
        auto n = notes;
        notes.clear();
        return n;
    }

    std::unique_ptr<QSPresetScreen> screen;
    std::vector<int> loads, notes;
    // A current of -1 stands for no loaded preset.
    int vibes = 0, inits = 0, closes = 0, current = -1;
};
}

TEST_F (PresetScreenRig, CategoriesPagesAndLabels)
{
    const juce::StringArray order { "START", "DRUMS", "808s", "VOCALS", "MELODY", "FULL MIX", "BEAT TAPE", "MENU MUSIC" };
    EXPECT_EQ (presetCategoryNames(), order);
    // Comparing addresses shows that the function returns a reference and not a fresh copy.
    EXPECT_EQ (&presetCategoryNames(), &presetCategoryNames()) << "one list for the process";

    // Every factory preset lands on exactly one page, in table order.
    const size_t sizes[] { 1, 5, 4, 5, 5, 3, 4, 3 };
    std::vector<int> seen;
    for (int page = 0; page < 8; ++page)
    {
        screen->page = page;
        const auto rows = screen->rowsForCurrentType();
        EXPECT_EQ (rows.size(), sizes[page]) << order[page];
        EXPECT_TRUE (std::is_sorted (rows.begin(), rows.end()));
        for (int r : rows)
            EXPECT_EQ (juce::String (factoryPresets()[(size_t) r].category), order[page]);
        seen.insert (seen.end(), rows.begin(), rows.end());
    }
    EXPECT_EQ (seen.size(), factoryPresets().size());
    screen->page = 8;
    // The two rows of MORE have negative numbers, so they can't be mistaken for an index into the
    // preset table.
    EXPECT_EQ (screen->rowsForCurrentType(), (std::vector<int> { -2, -3 }));

    screen->page = 2;
    EXPECT_EQ (screen->pageLabel(), "808s   3 / 9") << "upper-cased, 808S reads as a word";
    screen->page = 8;
    EXPECT_EQ (screen->pageLabel(), "MORE   9 / 9");
    currentLanguage = 6;
    screen->page = 1;
    EXPECT_EQ (screen->pageLabel(), ::translate ("DRUMS") + "   2 / 9");
    EXPECT_NE (screen->pageLabel(), "DRUMS   2 / 9") << "the category is translated";
}

TEST_F (PresetScreenRig, PadCodesPickPagesAndLoad)
{
    struct Step { int code; int page; int selected; std::vector<int> notes; };
    // The steps run in sequence, each from where the last one ended. The notes tell the moves
    // apart: 81 for a page forward, 77 for a page back, 86 for a row, 91 for a load. A move that
    // can't be made is silent.
    const Step steps[] {
        { 0, 0, 0, {} },            // up on the first row: nothing
        { 1, 0, 0, {} },            // START has one row: down does nothing either
        { 2, 8, 0, { 77 } },        // from page 0 back to MORE
        { 1, 8, 1, { 86 } },
        { 1, 8, 1, {} },            // the last row
        { 7, 0, 0, { 81 } },        // R1: MORE -> START, selection back to 0
        { 3, 1, 0, { 81 } },
        { 1, 1, 1, { 86 } },
        { 1, 1, 2, { 86 } },
        { 0, 1, 1, { 86 } },
        { 4, 1, 1, { 91 } },        // loads DRUMS' second row and stays open
        { 6, 0, 0, { 77 } },        // L1
        { 8, 0, 0, {} },            // codes above 7 change nothing
        { -1, 0, 0, {} },
    };
    for (const auto& step : steps)
    {
        // Cleared before each step to show that handlePadInput sets it for any code in the table,
        // even 8 and -1, which do nothing else.
        screen->padMode = false;
        screen->handlePadInput (step.code);
        EXPECT_EQ (screen->page, step.page) << "code " << step.code;
        EXPECT_EQ (screen->selected, step.selected) << "code " << step.code;
        EXPECT_EQ (take(), step.notes) << "code " << step.code;
        EXPECT_TRUE (screen->padMode);
        EXPECT_TRUE (screen->isVisible());
    }
    // START holds preset 0 alone, so DRUMS begins at preset 1 and its second row is preset 2.
    EXPECT_EQ (loads, std::vector<int> { 2 });

    // MORE: VIBE and INIT call their own callbacks, never a preset load.
    screen->page = 8;
    screen->selected = 0;
    screen->handlePadInput (4);
    screen->handlePadInput (1);
    screen->handlePadInput (4);
    EXPECT_EQ (vibes, 1);
    EXPECT_EQ (inits, 1);
    EXPECT_EQ (loads.size(), 1u);
    EXPECT_EQ (take(), (std::vector<int> { 91, 86, 91 }));

    // A selection past the page's rows loads nothing and plays nothing.
    screen->page = 0;
    // START has a single row, so 3 can only come from setting the field directly; loadSelected has
    // to check the range itself.
    screen->selected = 3;
    screen->loadSelected();
    EXPECT_TRUE (notes.empty());
    EXPECT_EQ (loads.size(), 1u);

    // B: note 60, closed, the timer stops.
    screen->handlePadInput (5);
    EXPECT_EQ (take(), std::vector<int> { 60 });
    EXPECT_FALSE (screen->isVisible());
    EXPECT_FALSE (screen->isTimerRunning());
    EXPECT_EQ (closes, 1);
}

TEST_F (PresetScreenRig, KeysAreConsumedAndOnlyPlainOnesAct)
{
    using K = juce::KeyPress;
    struct Row { K key; int page; int selected; std::vector<int> notes; };
    // Also in sequence. Any modifier turns a known key into one that does nothing, and left from
    // page 0 wraps to MORE, where Return runs VIBE.
    const Row rows[] {
        { K (K::rightKey), 1, 0, { 81 } },
        { K (K::downKey), 1, 1, { 86 } },
        { K (K::downKey, juce::ModifierKeys::shiftModifier, 0), 1, 1, {} },
        { K (K::rightKey, juce::ModifierKeys::ctrlModifier, 0), 1, 1, {} },
        { K ('a'), 1, 1, {} },
        { K (K::upKey), 1, 0, { 86 } },
        { K (K::leftKey), 0, 0, { 77 } },
        { K (K::leftKey), 8, 0, { 77 } },
        { K (K::returnKey), 8, 0, { 91 } },
    };
    for (const auto& row : rows)
    {
        screen->padMode = false;
        // True even for keys that do nothing here: JUCE then passes them on to no other component.
        EXPECT_TRUE (screen->keyPressed (row.key)) << row.key.getTextDescription();
        EXPECT_EQ (screen->page, row.page) << row.key.getTextDescription();
        EXPECT_EQ (screen->selected, row.selected) << row.key.getTextDescription();
        EXPECT_EQ (take(), row.notes) << row.key.getTextDescription();
    }
    EXPECT_EQ (vibes, 1);
    EXPECT_TRUE (screen->keyPressed (K (K::escapeKey, juce::ModifierKeys::altModifier, 0)));
    EXPECT_TRUE (screen->isVisible()) << "Alt+Escape is eaten, not acted on";
    EXPECT_TRUE (screen->keyPressed (K (K::escapeKey)));
    EXPECT_FALSE (screen->isVisible());
    EXPECT_EQ (take(), std::vector<int> { 60 });
    EXPECT_EQ (closes, 1);
}

TEST_F (PresetScreenRig, MouseArrowsRowsDoubleClickAndClose)
{
    screen->resized();
    EXPECT_EQ (screen->listRect, juce::Rectangle<float> (10.0f, 36.0f + 14.0f, 492.0f, 208.0f))
        << "at time 0 the list lies 14 px lower";
    // From time 1 the opening slide is over. The rectangles change only when the layout runs
    // again, so resized() follows the new time.
    screen->time = 1.0f;
    screen->resized();
    EXPECT_EQ (screen->listRect, juce::Rectangle<float> (10.0f, 36.0f, 492.0f, 208.0f));
    EXPECT_EQ (screen->closeRect, juce::Rectangle<float> (476.0f, 5.0f, 24.0f, 24.0f));

    screen->padMode = true;
    // A press switches the pad hints off, the reverse of what a pad code does.
    screen->mouseDown (event (screen->nextRect.getCentre()));
    EXPECT_EQ (screen->page, 1);
    EXPECT_FALSE (screen->padMode);
    // Back twice from page 1: to 0, then around to 8. The two presses on next below return to
    // DRUMS, and their notes are dropped.
    screen->mouseDown (event (screen->previousRect.getCentre()));
    screen->mouseDown (event (screen->previousRect.getCentre()));
    EXPECT_EQ (screen->page, 8);
    EXPECT_EQ (take(), (std::vector<int> { 81, 77, 77 }));
    screen->mouseDown (event (screen->nextRect.getCentre()));
    screen->mouseDown (event (screen->nextRect.getCentre()));
    take();

    // A double click on an unselected row only selects it; the next double click loads it.
    screen->mouseDown (event (pointOnRow (3), 2));
    EXPECT_EQ (screen->selected, 3);
    EXPECT_TRUE (loads.empty());
    EXPECT_EQ (take(), std::vector<int> { 86 });
    screen->mouseDown (event (pointOnRow (3), 1));
    EXPECT_TRUE (loads.empty()) << "one click on the selected row does not load";
    // The first of these presses only selected, so this is the load: row 3 of DRUMS is preset 1 +
    // 3 = 4.
    screen->mouseDown (event (pointOnRow (3), 2));
    EXPECT_EQ (loads, std::vector<int> { 4 });
    EXPECT_EQ (take(), (std::vector<int> { 86, 91 }));

    // Rows are 27 px tall on a 30 px pitch: the gap between two rows hits nothing; so does a press past the last row.
    screen->mouseDown (event ({ 200.0f, screen->listRect.getY() + 28.5f }));
    screen->mouseDown (event (pointOnRow (5)));
    EXPECT_EQ (screen->selected, 3);
    EXPECT_TRUE (notes.empty());

    // The close button closes without a note.
    screen->mouseDown (event (screen->closeRect.getCentre()));
    EXPECT_FALSE (screen->isVisible());
    EXPECT_FALSE (screen->isTimerRunning());
    EXPECT_TRUE (notes.empty());
    EXPECT_EQ (closes, 1);
}

TEST_F (PresetScreenRig, WheelStepsRowsAndTheListScrollsToTheSelection)
{
    screen->page = 1;
    juce::MouseWheelDetails wheel {};
    // Wheel movement adds up, and a step is taken for each 0.12: 0.3 holds two and leaves 0.06.
    // The last turn below brings the sum to -0.14, one step up.
    wheel.deltaY = -0.3f;   // two steps down, 0.06 kept
    screen->mouseWheelMove (event ({ 200, 100 }), wheel);
    // The wheel counts as pad-style input here, unlike a press.
    EXPECT_EQ (screen->selected, 2);
    EXPECT_TRUE (screen->padMode);
    wheel.deltaY = 0.1f;    // 0.06 - 0.1 = -0.04: not yet a step
    screen->mouseWheelMove (event ({ 200, 100 }), wheel);
    EXPECT_EQ (screen->selected, 2);
    wheel.deltaY = 0.1f;
    screen->mouseWheelMove (event ({ 200, 100 }), wheel);
    EXPECT_EQ (screen->selected, 1);
    EXPECT_EQ (take(), (std::vector<int> { 86, 86, 86 }));

    // A short screen: a 56 px list holds fewer than two rows.
    screen->setSize (512, 120);
    screen->time = 1.0f;
    screen->resized();
    screen->selected = 0;
    screen->targetScroll = 0.0f;
    for (int i = 0; i < 4; ++i)
        screen->handlePadInput (1);
    // Scrolling goes just far enough: row 4 ends at 150, and 150 - 56 = 94 puts its lower edge at
    // the bottom of the list. Going up, row 3 starts at 90, above 94, so the scroll moves to 90.
    EXPECT_FLOAT_EQ (screen->targetScroll, 4 * 30.0f + 30.0f - 56.0f);
    screen->handlePadInput (0);
    EXPECT_FLOAT_EQ (screen->targetScroll, 3 * 30.0f) << "up brings the row's top in";
    for (int i = 0; i < 3; ++i)
        screen->handlePadInput (0);
    EXPECT_EQ (screen->targetScroll, 0.0f);

    // The timer: 1/60 s a tick, a quarter of the way, snapped within 0.3 px.
    screen->targetScroll = 64.0f;
    screen->shownScroll = 0.0f;
    screen->time = 0.0f;
    screen->timerCallback();
    EXPECT_FLOAT_EQ (screen->shownScroll, 16.0f);
    EXPECT_FLOAT_EQ (screen->time, 1.0f / 60.0f);
    // The distance shrinks to three quarters on each tick, so 64 px is below 0.3 after 19 ticks
    // and 40 are plenty. Without the snap the exact comparison below could fail.
    for (int i = 0; i < 40; ++i)
        screen->timerCallback();
    EXPECT_EQ (screen->shownScroll, 64.0f);
}

TEST_F (PresetScreenRig, OpeningSelectsTheLoadedPresetsPageAndRow)
{
    struct Row { int preset; int page; int selected; };
    // The row is the preset's index less the presets on the earlier pages: 17 - (1 + 5 + 4 + 5) =
    // 2 on page 4. -1, 30 (one past the last) and 9999 fall back to the first row of START.
    const Row rows[] { { 17, 4, 2 }, { 0, 0, 0 }, { 29, 7, 2 }, { 9, 2, 3 }, { -1, 0, 0 }, { 30, 0, 0 }, { 9999, 0, 0 } };
    for (const auto& row : rows)
    {
        // Page, row and time start off wrong on purpose, so a value that selectPreset failed to
        // set would show.
        screen->page = 5;
        screen->selected = 2;
        screen->time = 3.0f;
        screen->selectPreset (row.preset);
        EXPECT_EQ (screen->page, row.page) << row.preset;
        EXPECT_EQ (screen->selected, row.selected) << row.preset;
        EXPECT_EQ (screen->time, 0.0f);
        EXPECT_EQ (screen->shownScroll, screen->targetScroll) << "no scroll animation on opening";
    }

    // On a short screen the opening scroll already shows the row, snapped.
    screen->setSize (512, 100);
    // Preset 19 is the fifth row of its page and ends at 150; the list is 100 - 64 = 36 px tall.
    screen->selectPreset (19);
    EXPECT_EQ (screen->selected, 4);
    EXPECT_FLOAT_EQ (screen->targetScroll, 150.0f - 36.0f);
    EXPECT_EQ (screen->shownScroll, screen->targetScroll);
}

TEST_F (PresetScreenRig, PaintsTheLoadedRowInTheAccent)
{
    screen->accent = 0xffff2020;
    screen->time = 1.0f;
    screen->page = 1;
    // Row 0 is selected, so the selection's own fill stays off rows 1 and 2, which are compared
    // below.
    screen->selected = 0;
    current = 2;   // the second DRUMS row
    // Cleared to transparent, which the corner check at the end relies on.
    juce::Image image (juce::Image::ARGB, 512, 272, true);
    {
        juce::Graphics g (image);
        screen->paint (g);
    }
    // Right of the name, left of the LOADED tag: only the row's fill shows there.
    const auto loadedRow = image.getPixelAt (380, (int) screen->listRect.getY() + 30 + 3);
    const auto plainRow = image.getPixelAt (380, (int) screen->listRect.getY() + 60 + 3);
    // Over a nearly grey background, the accent at 0x47 of 255 adds about (255 - 32) * 0.28 = 62
    // more red than blue, well above the margin of 20.
    EXPECT_GT (loadedRow.getRed(), loadedRow.getBlue() + 20) << "accent at 0x47";
    EXPECT_LT (std::abs ((int) plainRow.getRed() - (int) plainRow.getBlue()), 20);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "rounded corners stay clear";

    // At these sizes the 64 px taken off for the list can leave nothing or less, and the scroll
    // must still not go below 0. The image keeps its own size, since a 0 by 0 one could not be
    // drawn on.
    for (auto size : { juce::Point<int> (0, 0), juce::Point<int> (40, 20), juce::Point<int> (150, 70) })
    {
        screen->setSize (size.x, size.y);
        juce::Image small (juce::Image::ARGB, 160, 80, true);
        juce::Graphics g (small);
        screen->paint (g);
        screen->handlePadInput (1);
        EXPECT_GE (screen->targetScroll, 0.0f);
    }
}
