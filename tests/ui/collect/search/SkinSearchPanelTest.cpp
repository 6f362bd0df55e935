#include <gtest/gtest.h>

#include "SearchTestSupport.h"
#include "support/MessagePump.h"
#include "support/SettleWindows.h"

#include <memory>

// The skin search panel driven as a user drives it: typing, Return, pad codes, mouse and wheel; paging, focus,
// applying, pictures, closing and being destroyed while it searches.

namespace
{
using namespace searchtest;

int word (const char* w) { return tagDictionary().indexOf (w); }

struct SearchPanelUse : ::testing::Test
{
    LookRecord look;
    std::unique_ptr<QSSkinSearchPanel> panel = std::make_unique<QSSkinSearchPanel> (&look);
    std::vector<int> sounds;
    std::vector<std::pair<int, int>> applied, pictureCalls;
    int closes = 0;

    void SetUp() override
    {
        panel->setBounds (0, 0, 1320, 990);
        panel->onSound = [this] (int n) { sounds.push_back (n); };
        panel->onApply = [this] (int f, int v) { applied.emplace_back (f, v); };
        panel->onClose = [this] { ++closes; };
        openPanel (*panel);
        panel->stopTimer();   // ticks are driven by hand
    }

    void TearDown() override { panel.reset(); }

    void click (juce::Point<float> p, int clicks = 1)
    {
        const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), p, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                  panel.get(), panel.get(), juce::Time::getCurrentTime(), p, juce::Time::getCurrentTime(),
                                  clicks, false);
        panel->mouseDown (e);
    }

    void wheel (juce::Point<float> p, float deltaY)
    {
        const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), p, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                  panel.get(), panel.get(), juce::Time::getCurrentTime(), p, juce::Time::getCurrentTime(),
                                  0, false);
        juce::MouseWheelDetails d {};
        d.deltaY = deltaY;
        panel->mouseWheelMove (e, d);
    }

    void paintOnce()
    {
        juce::Image image (juce::Image::ARGB, 1320, 990, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        panel->paintEntireComponent (g, false);
    }

    /** Types into the field and presses Return there; the field reports both as messages. */
    void typeAndReturn (const juce::String& text)
    {
        panel->textField.setText (text, true);
        panel->textField.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        testenv::pumpMessages (30);
    }

    /** The item index of a word in the tag cloud, or -1. */
    int itemOf (int number) const
    {
        for (size_t i = 0; i < panel->tagItems.size(); ++i)
            if (! panel->tagItems[i].isHeader && panel->tagItems[i].index == number)
                return (int) i;
        return -1;
    }

    juce::Point<float> itemCentre (int item) const
    {
        const auto& it = panel->tagItems[(size_t) item];
        const auto cloud = panel->tagCloudArea();
        return { cloud.getX() + it.x + it.width / 2.0f, cloud.getY() - panel->tagScroll + it.y + it.height / 2.0f };
    }

    void searchFor (std::initializer_list<const char*> words)
    {
        panel->chips.clear();
        for (auto* w : words)
            panel->chips.add (word (w));
        panel->restartSearch();
    }

    int resultCount() const { return (int) panel->engine.getSnapshot().results.size(); }
    int lastSound() const { return sounds.empty() ? -1 : sounds.back(); }
};
} // namespace

TEST_F (SearchPanelUse, OpeningStartsASearchAndTheClock)
{
    // Shown, the cloud is laid out without a sound, the cursor on a word.
    EXPECT_TRUE (panel->isVisible());
    EXPECT_EQ (panel->tagItems.size(), 253u + 7u);
    EXPECT_FALSE (panel->tagItems[(size_t) panel->tagCursor].isHeader);
    EXPECT_TRUE (sounds.empty());
    EXPECT_EQ (panel->engine.getGeneration(), 1);
    EXPECT_EQ (panel->textField.getBounds(), juce::Rectangle<int> (162, 127, 996, 32));
    EXPECT_EQ (panel->tagCloudArea(), juce::Rectangle<float> (162, 205, 996, 250));
    EXPECT_EQ (panel->leftArrowBounds(), juce::Rectangle<float> (550, 849, 34, 26));
    for (int i = 0; i < 3; ++i)
        panel->timerCallback();
    EXPECT_NEAR (panel->clock, 0.1f, 1.0e-5f);
    ASSERT_TRUE (waitUntilWaiting (panel->engine));
    EXPECT_EQ (resultCount(), 122);
}

TEST_F (SearchPanelUse, ReturnMakesAChipOfEveryPieceAndRestartsOnce)
{
    struct Row { juce::String text; std::vector<const char*> chips; };
    const Row rows[] = {
        { "black, glossy + glow", { "black", "glossy", "glow" } },
        { "glo", { "glossy" } },
        { "red,red+RED", { "red" } },
        { "sticker + ark", { "stickers", "dark grey" } },
        { " ,+ ,, ", {} },
        { juce::String::repeatedString ("x", 10000), {} },
        { juce::String ("\x01red\x02"), {} },
        { juce::String::fromUTF8 ("\xe8\xb5\xa4, hot pink"), { "hot pink" } },
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.text.substring (0, 30));
        panel->chips.clear();
        sounds.clear();
        const auto generation = panel->engine.getGeneration();
        panel->page = 2;
        typeAndReturn (r.text);

        std::vector<int> expected;
        for (auto* w : r.chips)
            expected.push_back (word (w));
        EXPECT_EQ (std::vector<int> (panel->chips.begin(), panel->chips.end()), expected);
        EXPECT_EQ (panel->engine.getGeneration(), generation + 1);
        EXPECT_TRUE (panel->textField.isEmpty());
        EXPECT_EQ (panel->page, 0);
        EXPECT_EQ (lastSound(), 88);
    }
}

TEST_F (SearchPanelUse, TypingFiltersTheTagCloudOnly)
{
    const auto generation = panel->engine.getGeneration();
    const auto all = panel->tagItems.size();
    EXPECT_EQ (all, 253u + 7u);
    panel->tagScroll = 120.0f;
    panel->textField.setText ("glo", true);
    testenv::pumpMessages (30);

    ASSERT_EQ (panel->tagItems.size(), 4u);
    EXPECT_TRUE (panel->tagItems[0].isHeader);
    EXPECT_EQ (panel->tagItems[0].index, 2);
    EXPECT_EQ (panel->tagItems[1].index, word ("glossy"));
    EXPECT_TRUE (panel->tagItems[2].isHeader);
    EXPECT_EQ (panel->tagItems[2].index, 6);
    EXPECT_EQ (panel->tagItems[3].index, word ("glow"));
    EXPECT_EQ (panel->tagScroll, 0.0f);
    EXPECT_FALSE (panel->tagItems[(size_t) panel->tagCursor].isHeader);
    EXPECT_EQ (panel->engine.getGeneration(), generation);

    panel->textField.setText ("zzzz", true);
    testenv::pumpMessages (30);
    EXPECT_TRUE (panel->tagItems.empty());
    EXPECT_EQ (panel->tagCursor, 0);
    panel->handlePadInput (3);    // nothing to move to
    panel->handlePadInput (4);    // nothing to toggle
    EXPECT_TRUE (panel->chips.isEmpty());
}

TEST_F (SearchPanelUse, TagCloudLayout)
{
    // Categories in order, each header followed by its words in rows that fit the width.
    const auto width = panel->tagCloudArea().getWidth();
    int header = -1;
    for (const auto& item : panel->tagItems)
    {
        if (item.isHeader)
        {
            EXPECT_GT (item.index, header);
            header = item.index;
            continue;
        }
        EXPECT_EQ (tagDictionary().categories[(size_t) item.index], header);
        EXPECT_LE (item.x + item.width, width);
        EXPECT_EQ (item.height, 22.0f);
    }
    EXPECT_GT (panel->tagCloudHeight, 250.0f);

    // A box narrower than a label (laid out anew as it resizes): every such word gets a row of its own, the first
    // one below an empty row.
    panel->setBounds (0, 0, 170, 600);
    const auto narrow = panel->tagCloudArea().getWidth();
    ASSERT_EQ (narrow, 86.0f);
    const QSSkinSearchPanel::TagCloudItem* previous = nullptr;
    for (const auto& item : panel->tagItems)
    {
        if (! item.isHeader && item.width > narrow)
        {
            EXPECT_EQ (item.x, 0.0f);
            if (previous != nullptr && previous->isHeader)
                EXPECT_EQ (item.y, previous->y + 18.0f + 26.0f);
        }
        previous = &item;
    }
    EXPECT_GE (panel->tagScroll, 0.0f);
}

TEST_F (SearchPanelUse, FocusMovesBetweenTheCloudAndTheResults)
{
    ASSERT_TRUE (waitUntilWaiting (panel->engine));

    // Right from the first word moves along its row.
    const auto first = panel->tagCursor;
    panel->handlePadInput (3);
    EXPECT_NE (panel->tagCursor, first);
    EXPECT_EQ (lastSound(), 84);

    // Down from the lowest word: the results take the focus.
    panel->tagCursor = (int) panel->tagItems.size() - 1;
    panel->handlePadInput (1);
    EXPECT_EQ (panel->focus, 1);
    EXPECT_EQ (lastSound(), 76);

    // In the results: right, down, then up twice leaves the top row of page 0 for the cloud.
    panel->handlePadInput (3);
    EXPECT_EQ (panel->resultCursor, 1);
    panel->handlePadInput (1);
    EXPECT_EQ (panel->resultCursor, 7);
    EXPECT_EQ (lastSound(), 84);
    panel->handlePadInput (0);
    EXPECT_EQ (panel->focus, 1);
    panel->handlePadInput (0);
    EXPECT_EQ (panel->focus, 0);
    EXPECT_EQ (lastSound(), 76);

    // L1 / R1 switch either way.
    panel->handlePadInput (7);
    EXPECT_EQ (panel->focus, 1);
    panel->handlePadInput (7);
    EXPECT_EQ (panel->focus, 0);
    EXPECT_EQ (lastSound(), 76);

    // Moving down off the third row turns the page and keeps the column; up off the top row comes back.
    panel->focus = 1;
    panel->resultCursor = 14;
    panel->handlePadInput (1);
    EXPECT_EQ (panel->page, 1);
    EXPECT_EQ (panel->resultCursor, 20);
    EXPECT_EQ (lastSound(), 81);
    panel->handlePadInput (0);
    EXPECT_EQ (panel->page, 0);
    EXPECT_EQ (panel->resultCursor, 14);
    EXPECT_EQ (lastSound(), 77);
}

TEST_F (SearchPanelUse, PagingWhileSearchingAndPastTheEnd)
{
    // Back on page 0 does nothing at all.
    sounds.clear();
    panel->turnPage (-1);
    EXPECT_EQ (panel->page, 0);
    EXPECT_TRUE (sounds.empty());

    // Only the 16 classic finishes without glow carry both words, which the search knows only after sampling
    // every skin. Until then forward turns are allowed, also past the last result.
    searchFor ({ "classic", "no glow" });
    panel->handlePadInput (9);
    panel->handlePadInput (9);
    EXPECT_EQ (panel->page, 2);
    EXPECT_EQ (lastSound(), 81);
    EXPECT_EQ (panel->engine.getWantedCount(), 72);
    ASSERT_TRUE (waitUntilDone (panel->engine));
    ASSERT_EQ (resultCount(), 16);

    sounds.clear();
    panel->handlePadInput (9);
    EXPECT_EQ (panel->page, 2);
    panel->handlePadInput (8);
    panel->handlePadInput (8);
    EXPECT_EQ (panel->page, 0);
    panel->handlePadInput (9);
    EXPECT_EQ (panel->page, 0);
    EXPECT_EQ (sounds, (std::vector<int> { 55, 77, 77, 55 }));

    // Down from the bottom row of the last page: refused, and the cursor goes to the top row's column.
    panel->focus = 1;
    panel->resultCursor = 14;
    panel->handlePadInput (1);
    EXPECT_EQ (panel->page, 0);
    EXPECT_EQ (panel->resultCursor, 2);
    EXPECT_EQ (lastSound(), 55);
    // Down where the row below is short lands on the last result.
    panel->resultCursor = 9;
    panel->handlePadInput (1);
    EXPECT_EQ (panel->resultCursor, 15);
}

TEST_F (SearchPanelUse, NoPageAtOrPastNineHundred)
{
    // Every skin matches no chips: the engine fills pages as they are asked for and stops for good at 900.
    ASSERT_TRUE (waitUntilWaiting (panel->engine));
    for (int p = 0; p < 49; ++p)
        panel->handlePadInput (9);
    EXPECT_EQ (panel->page, 49);
    EXPECT_EQ (panel->engine.getWantedCount(), 900);
    sounds.clear();
    panel->handlePadInput (9);
    EXPECT_EQ (panel->page, 49);
    EXPECT_EQ (sounds, std::vector<int> { 55 });
    EXPECT_FALSE (panel->engine.getSnapshot().done);
    ASSERT_TRUE (waitFor (panel->engine, [] (const SkinSearchSnapshot& s) { return s.results.size() == 900u; }));
}

TEST_F (SearchPanelUse, ApplyingAResult)
{
    ASSERT_TRUE (waitUntilWaiting (panel->engine));
    const auto results = panel->engine.getSnapshot().results;

    // One click picks, a double click wears; A wears the picked one too.
    click (panel->resultCellBounds (2).getCentre());
    EXPECT_EQ (panel->focus, 1);
    EXPECT_EQ (panel->resultCursor, 2);
    EXPECT_TRUE (applied.empty());
    click (panel->resultCellBounds (7).getCentre(), 2);
    ASSERT_EQ (applied.size(), 1u);
    EXPECT_EQ (applied[0], std::make_pair (results[7].finish, results[7].value));
    EXPECT_EQ (lastSound(), 91);
    panel->resultCursor = 21;
    panel->handlePadInput (4);
    ASSERT_EQ (applied.size(), 2u);
    EXPECT_EQ (applied[1], std::make_pair (18, results[21].value));
    EXPECT_TRUE (panel->isVisible());

    // A cursor past the results applies nothing; neither does an unbound callback.
    panel->resultCursor = 500;
    panel->applyResult();
    panel->onApply = nullptr;
    panel->resultCursor = 0;
    panel->applyResult();
    EXPECT_EQ (applied.size(), 2u);
}

TEST_F (SearchPanelUse, MouseOnTagsChipsArrowsAndOutside)
{
    // A word toggles a chip (and restarts); the chip's own rectangle, once painted, takes it off again.
    const auto glossy = itemOf (word ("glossy"));
    ASSERT_GE (glossy, 0);
    panel->tagScroll = juce::jmax (0.0f, panel->tagItems[(size_t) glossy].y - 100.0f);
    const auto generation = panel->engine.getGeneration();
    click (itemCentre (glossy));
    EXPECT_EQ (std::vector<int> (panel->chips.begin(), panel->chips.end()), std::vector<int> { word ("glossy") });
    EXPECT_EQ (panel->tagCursor, glossy);
    EXPECT_EQ (lastSound(), 88);
    EXPECT_EQ (panel->engine.getGeneration(), generation + 1);
    click (itemCentre (glossy));
    EXPECT_TRUE (panel->chips.isEmpty());
    EXPECT_EQ (lastSound(), 62);

    panel->chips.add (word ("red"));
    panel->chips.add (word ("matte"));
    paintOnce();
    ASSERT_EQ (panel->chipBounds.size(), 2u);
    click (panel->chipBounds[0].getCentre());
    EXPECT_EQ (std::vector<int> (panel->chips.begin(), panel->chips.end()), std::vector<int> { word ("matte") });

    // Headers do not react; the arrows turn pages whatever they show.
    panel->tagScroll = 0.0f;
    click (itemCentre (0));
    EXPECT_EQ (panel->chips.size(), 1);
    ASSERT_TRUE (waitUntilWaiting (panel->engine));
    click (panel->rightArrowBounds().getCentre());
    EXPECT_EQ (panel->page, 1);
    click (panel->leftArrowBounds().getCentre());
    EXPECT_EQ (panel->page, 0);

    // The wheel scrolls the cloud over it and turns pages elsewhere.
    wheel (panel->tagCloudArea().getCentre(), -0.5f);
    EXPECT_EQ (panel->tagScroll, juce::jmin (100.0f, panel->tagCloudHeight - 250.0f));
    wheel (panel->tagCloudArea().getCentre(), 5.0f);
    EXPECT_EQ (panel->tagScroll, 0.0f);
    wheel ({ 660.0f, 700.0f }, -0.4f);
    EXPECT_EQ (panel->page, 0);
    wheel ({ 660.0f, 700.0f }, -0.4f);
    EXPECT_EQ (panel->page, 1);

    // Outside the box: closed, the engine's thread stopped, the owner told.
    click ({ 20.0f, 20.0f });
    EXPECT_FALSE (panel->isVisible());
    EXPECT_FALSE (panel->engine.isThreadRunning());
    EXPECT_EQ (closes, 1);
    EXPECT_EQ (panel->chips.size(), 1);
}

TEST_F (SearchPanelUse, PadRemovesClearsAndCloses)
{
    panel->chips.addArray ({ word ("red"), word ("glow"), word ("camo") });
    const auto generation = panel->engine.getGeneration();
    panel->handlePadInput (5);
    EXPECT_EQ (panel->chips.size(), 2);
    EXPECT_EQ (lastSound(), 60);
    panel->handlePadInput (6);
    EXPECT_TRUE (panel->chips.isEmpty());
    EXPECT_EQ (lastSound(), 55);
    EXPECT_EQ (panel->engine.getGeneration(), generation + 2);
    sounds.clear();
    panel->handlePadInput (6);
    EXPECT_TRUE (sounds.empty());
    EXPECT_EQ (closes, 0);
    panel->handlePadInput (5);
    EXPECT_EQ (closes, 1);
    EXPECT_FALSE (panel->isVisible());
    for (int unknown : { -1, 10, 99 })
        panel->handlePadInput (unknown);
}

TEST_F (SearchPanelUse, KeysAndEscape)
{
    // Without the field focused: Escape closes, other keys go to the parent.
    EXPECT_FALSE (panel->keyPressed (juce::KeyPress ('a')));
    EXPECT_FALSE (panel->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_EQ (closes, 0);
    EXPECT_TRUE (panel->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (closes, 1);

    // On the desktop with the field focused, every key is the field's; its Escape hands the keys to the panel.
    panel->setVisible (true);
    panel->addToDesktop (0);
    testenv::settleWindowSystem();
    for (int attempt = 0; attempt < 50 && ! panel->textField.hasKeyboardFocus (true); ++attempt)
    {
        panel->textField.grabKeyboardFocus();
        testenv::pumpMessages (20);
        testenv::settleWindowSystem();
    }
    if (! panel->textField.hasKeyboardFocus (true))
        GTEST_SKIP() << "no keyboard focus on this display";
    EXPECT_TRUE (panel->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (panel->keyPressed (juce::KeyPress ('q')));
    EXPECT_EQ (closes, 1);
    panel->textField.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    testenv::pumpMessages (50);
    testenv::settleWindowSystem();
    EXPECT_FALSE (panel->textField.hasKeyboardFocus (true));
    EXPECT_TRUE (panel->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (closes, 2);
    panel->removeFromDesktop();
}

TEST_F (SearchPanelUse, PicturesLoadAFewATickAtAThird)
{
    panel->onPicture = [this] (int finish, int value)
    {
        pictureCalls.emplace_back (finish, value);
        if (finish == 5)
            return juce::Image();
        return juce::Image (juce::Image::ARGB, 90, 61, true);
    };
    ASSERT_TRUE (waitUntilWaiting (panel->engine));

    panel->timerCallback();
    EXPECT_LE (pictureCalls.size(), 3u);
    EXPECT_LE (panel->pictureQueue.size(), 12);
    for (int tick = 0; tick < 40; ++tick)
        panel->timerCallback();

    // The page shown and the next one, each asked for once, kept at a third of their size.
    EXPECT_EQ (pictureCalls.size(), 36u);
    ASSERT_EQ (panel->pictureCache.size(), 36u);
    const auto results = panel->engine.getSnapshot().results;
    for (int i = 0; i < 36; ++i)
    {
        const auto& picture = panel->pictureCache[{ results[(size_t) i].finish, results[(size_t) i].value }];
        if (results[(size_t) i].finish == 5)
            EXPECT_FALSE (picture.isValid());
        else
            EXPECT_EQ (picture.getBounds(), juce::Rectangle<int> (0, 0, 30, 20));
    }
    EXPECT_FALSE (panel->cachedPicture (5, 0).isValid());
    EXPECT_TRUE (panel->pictureQueue.isEmpty());
    EXPECT_TRUE (panel->cachedPicture (0, 0).isValid());

    // An unknown result is queued once; a garbled key reads as zeros.
    EXPECT_FALSE (panel->cachedPicture (18, -77).isValid());
    EXPECT_FALSE (panel->cachedPicture (18, -77).isValid());
    EXPECT_EQ (panel->pictureQueue, juce::StringArray ("18:-77"));
    panel->pictureCache.clear();
    panel->pictureQueue.clear();
    panel->pictureQueue.add ("x:y");
    pictureCalls.clear();
    panel->timerCallback();
    ASSERT_FALSE (pictureCalls.empty());
    EXPECT_EQ (pictureCalls[0], std::make_pair (0, 0));

    // Past 400 entries the cache starts again from nothing.
    for (int i = 0; i < 400; ++i)
        panel->pictureCache[{ 18, 100000 + i }] = juce::Image();
    panel->pictureQueue.add ("18:1");
    panel->timerCallback();
    EXPECT_LT (panel->pictureCache.size(), 10u);

    // Without a picture callback nothing is asked for.
    panel->onPicture = nullptr;
    panel->pictureQueue.add ("3:0");
    panel->timerCallback();
    EXPECT_EQ (panel->pictureQueue.size(), 1);
}

TEST (SkinSearchPanelLife, DestroyedWhileSearching)
{
    for (int phase = 0; phase < 3; ++phase)
    {
        SCOPED_TRACE (phase);
        LookRecord look;
        auto panel = std::make_unique<QSSkinSearchPanel> (&look);
        panel->setBounds (0, 0, 924, 693);
        if (phase > 0)
            panel->chips.addArray ({ tagDictionary().indexOf ("creature"), tagDictionary().indexOf ("plastic") });
        openPanel (*panel);
        if (phase == 1)
            ASSERT_TRUE (waitFor (panel->engine, [&panel] (const SkinSearchSnapshot&) { return panel->engine.getSampleCount() > 20000; }));
        if (phase == 2)
            panel->handlePadInput (9);
        // The search stops when asked (how soon is the engine's own test, by samples): the panel never waits for a
        // run to end, nor for the 2 s after which it would kill the thread. The bound leaves a busy machine room.
        const auto start = juce::Time::getMillisecondCounterHiRes();
        panel.reset();
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 1000.0);
    }
}
