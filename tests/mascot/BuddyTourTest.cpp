#include <gtest/gtest.h>

#include "mascot/BuddyTour.h"
#include "settings/DataFolder.h"

// The guided tour on its own, with a fake clock (the test advances it) and a fake target table in the main view's
// 1320 x 990 frame; its settings go to the test's data folder.

namespace
{
struct Tour : ::testing::Test
{
    void SetUp() override
    {
        dataFolder().deleteRecursively (false);
        tour = std::make_unique<BuddyTour> (settings);
        tour->setBounds (0, 0, 1320, 990);
        tour->targetBounds = [] (const juce::String& name) -> juce::Rectangle<float>
        {
            if (name == "dpad")       return { 111.0f, 146.0f, 208.0f, 208.0f };
            if (name == "stickWell0") return { 410.0f, 465.0f, 120.0f, 120.0f };
            if (name == "momentsPad") return { 500.0f, 300.0f, 300.0f, 80.0f };
            return {};   // the knob, "home" and the SYSTEM items are not on this fake controller
        };
        tour->onFinished = [this] { ++finished; };
        tour->setVisible (true);
        tour->showStep();
    }

    void goTo (int index)
    {
        tour->stepIndex = index;
        tour->showStep();
        tour->finishText();
    }

    /** Paints once, as a frame would, so the text window's heights are known. */
    void paintOnce()
    {
        juce::Image image (juce::Image::ARGB, 1320, 990, true);
        juce::Graphics g (image);
        tour->paint (g);
    }

    void press (int code, juce::ModifierKeys mods = {}) { tour->keyPressed (juce::KeyPress (code, mods, 0)); }

    void click (juce::Point<float> at)
    {
        const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), at, {}, 1.0f, 0.0f, 0.0f, 0.0f,
                                  0.0f, tour.get(), tour.get(), juce::Time(), at, juce::Time(), 1, false);
        tour->mouseDown (e);
    }

    static AppSettings saved()
    {
        AppSettings s;
        s.load();
        return s;
    }

    AppSettings settings;
    std::unique_ptr<BuddyTour> tour;
    int finished = 0;
};
} // namespace

TEST_F (Tour, KeysWalkElevenStepsWithAOneBasedCounterAndFinish)
{
    ASSERT_EQ (tourSteps().size(), 11u);
    for (int i = 0; i < 11; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (tour->stepIndex, i);
        EXPECT_EQ (tour->counterText(), juce::String (i + 1) + " / 11");
        // Forward while typing: faster, then all of it, then the next step.
        ASSERT_TRUE (tour->isTyping());
        press (juce::KeyPress::returnKey);
        EXPECT_EQ (tour->stepIndex, i);
        EXPECT_TRUE (tour->isTyping()) << "the first press only hurries";
        press (juce::KeyPress::spaceKey);
        EXPECT_FALSE (tour->isTyping());
        EXPECT_EQ (tour->stepIndex, i);
        EXPECT_EQ (finished, 0);
        if (i < 10)
        {
            EXPECT_EQ (tour->buttonBounds (1).getWidth(), 104.0f);
            press (juce::KeyPress::tabKey);
        }
    }

    // The last NEXT reads "LET'S GO!", is 124 wide and ends the tour; the end is stored.
    EXPECT_EQ (tour->buttonBounds (1), juce::Rectangle<float> (1320.0f / 2.0f + 430.0f - 12.0f - 124.0f,
                                                               tour->panelBounds().getBottom() - 42.0f, 124.0f, 30.0f));
    EXPECT_FALSE (saved().tourDone);
    click (tour->buttonBounds (1).getCentre());
    EXPECT_EQ (finished, 1);
    EXPECT_FALSE (tour->isVisible());
    EXPECT_TRUE (settings.tourDone);
    EXPECT_TRUE (saved().tourDone);

    // BACK on the first step stays there and shows it again; a step past the table ends the tour.
    tour->setVisible (true);
    goTo (0);
    press (juce::KeyPress::leftKey);
    EXPECT_EQ (tour->stepIndex, 0);
    EXPECT_TRUE (tour->isTyping()) << "shown again";
    goTo (5);
    press (juce::KeyPress::backspaceKey);
    EXPECT_EQ (tour->stepIndex, 4);
    press (juce::KeyPress::leftKey, juce::ModifierKeys::shiftModifier);
    EXPECT_EQ (tour->stepIndex, 4) << "only a plain LEFT goes back";
    tour->stepIndex = 40;
    EXPECT_TRUE (tour->targetName().isEmpty());
    EXPECT_EQ (&tour->currentStep(), &tourSteps().back());
    tour->finishText();
    tour->step (1);
    EXPECT_EQ (finished, 2);
}

TEST_F (Tour, SkipByButtonAndEscapeButNotByEscapeWithAModifier)
{
    struct Row { const char* how; int expectFinished; };
    for (const auto& row : { Row { "shift+escape", 0 }, Row { "ctrl+escape", 0 }, Row { "escape", 1 }, Row { "button", 1 } })
    {
        SCOPED_TRACE (row.how);
        settings.tourDone = false;
        finished = 0;
        tour->setVisible (true);
        goTo (3);
        const juce::String how (row.how);
        if (how == "button")
            click (tour->buttonBounds (2).getCentre());
        else
            press (juce::KeyPress::escapeKey, how.startsWith ("shift") ? juce::ModifierKeys::shiftModifier
                                            : how.startsWith ("ctrl") ? juce::ModifierKeys::ctrlModifier
                                                                      : juce::ModifierKeys());
        EXPECT_EQ (finished, row.expectFinished);
        EXPECT_EQ (settings.tourDone, row.expectFinished == 1);
        EXPECT_EQ (tour->isVisible(), row.expectFinished == 0);
        EXPECT_EQ (tour->stepIndex, 3);
    }
}

TEST_F (Tour, ClicksOnThePanel)
{
    // BACK is not there on the first step: a click on its place moves forward like the panel.
    goTo (0);
    const auto backPlace = tour->buttonBounds (0).getCentre();
    click (backPlace);
    EXPECT_EQ (tour->stepIndex, 1);
    tour->finishText();
    click (tour->buttonBounds (0).getCentre());
    EXPECT_EQ (tour->stepIndex, 0);
    tour->finishText();
    click (tour->panelBounds().getTopLeft() + juce::Point<float> (300.0f, 40.0f));
    EXPECT_EQ (tour->stepIndex, 1);
    tour->finishText();
    click ({ 5.0f, 5.0f });
    EXPECT_EQ (tour->stepIndex, 1) << "outside the panel nothing";
}

TEST_F (Tour, PanelPlaceAndSizeFollowTargetAndTextSize)
{
    struct Row { int step; int textSize; float y, height; };
    for (const auto& row : { Row { 0, 0, 600.0f, 276.0f },    // no target
                             Row { 1, 1, 600.0f, 317.4f },    // the D-pad is in the upper half
                             Row { 2, 2, 90.0f, 317.4f },     // the stick's centre is below 420: the panel goes up
                             Row { 4, 0, 600.0f, 276.0f } })  // an unknown target: no hole, at the bottom
    {
        SCOPED_TRACE (row.step);
        settings.textSize = row.textSize;
        goTo (row.step);
        const auto p = tour->panelBounds();
        EXPECT_EQ (p.getX(), 230.0f);
        EXPECT_EQ (p.getWidth(), 860.0f);
        EXPECT_EQ (p.getY(), row.y);
        EXPECT_NEAR (p.getHeight(), row.height, 1.0e-3f);
    }
    settings.textSize = 2;
    EXPECT_FLOAT_EQ (tour->tourScale(), 1.35f) << "the fonts grow further than the panel";
    goTo (4);
    EXPECT_TRUE (tour->targetRect().isEmpty());
    EXPECT_TRUE (tour->hitTest (470, 520)) << "no hole for an unknown target";
}

TEST_F (Tour, PressesCloseToAControlTargetPassThrough)
{
    struct Row { int step; int x, y; bool tourTakes; };
    for (const auto& row : { Row { 2, 470, 520, false },     // on the stick
                             Row { 2, 397, 520, false },     // 13 px left of it
                             Row { 2, 470, 598, false },     // 13 px below
                             Row { 2, 395, 520, true },      // 15 px off
                             Row { 2, 20, 20, true },        // elsewhere on the dimmed layer
                             Row { 1, 200, 250, false },     // the D-pad
                             Row { 9, 650, 340, false },     // the moments pad
                             Row { 0, 470, 520, true },      // no target: the tour takes everything
                             Row { 3, 470, 520, true } })    // "home" is no control
    {
        SCOPED_TRACE (juce::String (row.step) + ": " + juce::String (row.x) + ", " + juce::String (row.y));
        goTo (row.step);
        EXPECT_EQ (tour->hitTest (row.x, row.y), row.tourTakes);
    }
}

TEST_F (Tour, BottomLinePromptsAndPraise)
{
    struct Row { int step; bool typing, done, colour, view; const char* line; bool prompt; };
    const char* keys = "A / ENTER = next    LEFT = back    B / ESC = skip tour";
    for (const auto& row : {
             Row { 0, true, false, false, false, "A / ENTER = hurry him up (again = skip the line)", false },
             Row { 0, false, false, false, false, keys, false },
             Row { 2, true, false, false, false, "A / ENTER = hurry him up (again = skip the line)", false },
             Row { 2, false, false, false, false, "YOUR TURN: move the LEFT stick - drag it with the mouse or push it on your controller", true },
             Row { 2, false, true, false, false, "NICE!! hear that? that's you. (A / NEXT when you're ready)", true },
             Row { 1, false, false, false, false, "YOUR TURN: UP / DOWN = a new color, LEFT / RIGHT = a new view - try both!", true },
             Row { 1, false, false, true, false, "nice color!! now LEFT / RIGHT for a new view", true },
             Row { 1, false, false, false, true, "cool view!! now UP / DOWN for a new color", true },
             Row { 1, false, true, true, true, "NICE!! looking good. (A / NEXT when you're ready)", true },
             Row { 4, false, false, false, false, "YOUR TURN: twist a knob - drag it up or down", true },
             Row { 9, false, false, false, false, keys, false },   // the FILTER step's line says what to press
             Row { 9, false, true, false, false, "NICE!! hear that? that's you. (A / NEXT when you're ready)", true },
             Row { 3, false, false, false, false, keys, false } })
    {
        SCOPED_TRACE (juce::String (row.step) + " " + row.line);
        tour->stepIndex = row.step;
        tour->showStep();
        if (! row.typing)
            tour->finishText();
        tour->actionDone = row.done;
        tour->colourDone = row.colour;
        tour->viewDone = row.view;
        bool prompt = false;
        EXPECT_EQ (tour->bottomLine (prompt), row.line);
        EXPECT_EQ (prompt, row.prompt);
    }
}

TEST_F (Tour, MomentsPadUseCountsOnlyOnItsStepWhileShown)
{
    goTo (8);
    tour->noteMomentsPadUsed();
    EXPECT_FALSE (tour->actionDone) << "another step";
    goTo (9);
    tour->setVisible (false);
    tour->noteMomentsPadUsed();
    EXPECT_FALSE (tour->actionDone) << "hidden";
    tour->setVisible (true);
    tour->noteMomentsPadUsed();
    EXPECT_TRUE (tour->actionDone);
    goTo (9);
    EXPECT_FALSE (tour->actionDone) << "showing a step starts it fresh";
}

TEST_F (Tour, KeysOnTheDpadAndMomentsSteps)
{
    std::vector<int> directions;
    int moments = 0;
    tour->onDpad = [&] (int d) { directions.push_back (d); };
    tour->onMomentsKey = [&] { ++moments; };

    goTo (1);
    for (int code : { juce::KeyPress::upKey, juce::KeyPress::downKey, juce::KeyPress::leftKey, juce::KeyPress::rightKey })
        press (code, juce::ModifierKeys::shiftModifier);   // any modifiers
    EXPECT_EQ (directions, (std::vector<int> { 0, 1, 2, 3 }));
    EXPECT_EQ (tour->stepIndex, 1) << "the arrows stay on the step";
    press ('m');
    EXPECT_EQ (moments, 0);

    goTo (9);
    press ('M', juce::ModifierKeys::ctrlModifier);
    press ('m');
    EXPECT_EQ (moments, 2);
    EXPECT_EQ (tour->stepIndex, 9);
    press (juce::KeyPress::rightKey);
    EXPECT_EQ (tour->stepIndex, 10);
    EXPECT_EQ (directions.size(), 4u);
}

TEST_F (Tour, ScrollingByHandAndAlongTheTyping)
{
    settings.textSize = 2;
    goTo (9);   // the big picture leaves the narrowest window; a long translation overflows it
    tour->typewriter.setText (juce::String::repeatedString ("a line that runs on and on ", 30));
    tour->finishText();
    paintOnce();
    ASSERT_GT (tour->contentHeight, tour->visibleHeight + 100.0f) << "the line must overflow its window";
    const float bottom = tour->contentHeight - tour->visibleHeight;

    // The drawn scroll follows in 36 px detents, in the frame step and never in paint.
    tour->scrollAlong (1.0f);
    EXPECT_FLOAT_EQ (tour->scrollOffset, bottom);
    EXPECT_NEAR (bottom - tour->shownScroll, std::fmod (bottom, 36.0f), 1.0e-3f);
    const float shown = tour->shownScroll;
    paintOnce();
    EXPECT_EQ (tour->shownScroll, shown);

    // The keys scroll and keep the hand scroll even at the bottom; the wheel to the bottom hands it back.
    press (juce::KeyPress::upKey);
    EXPECT_FLOAT_EQ (tour->scrollOffset, juce::jmax (0.0f, bottom - 30.0f));
    EXPECT_TRUE (tour->userScrolled);
    press (juce::KeyPress::downKey);
    press (juce::KeyPress::downKey);
    EXPECT_FLOAT_EQ (tour->scrollOffset, bottom);
    EXPECT_TRUE (tour->userScrolled);
    tour->scrollAlong (0.1f);
    EXPECT_FLOAT_EQ (tour->scrollOffset, bottom);

    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 2.0f;   // up, 120 px, past the top
    tour->mouseWheelMove ({ juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                            tour.get(), tour.get(), juce::Time(), {}, juce::Time(), 1, false }, wheel);
    EXPECT_FLOAT_EQ (tour->scrollOffset, juce::jmax (0.0f, bottom - 120.0f));
    EXPECT_TRUE (tour->userScrolled);
    tour->scrollAlong (0.1f);
    EXPECT_FLOAT_EQ (tour->scrollOffset, juce::jmax (0.0f, bottom - 120.0f)) << "no automatic scroll by hand";
    tour->scrollText (1000.0f);
    EXPECT_FLOAT_EQ (tour->scrollOffset, bottom);
    EXPECT_FALSE (tour->userScrolled) << "the bottom hands back";
    tour->scrollText (-5000.0f);
    EXPECT_FLOAT_EQ (tour->scrollOffset, 0.0f);

    // While the line types, the window follows it down by 8 x dt of the way each frame.
    tour->scrollText (0.0f);
    tour->scrollOffset = 0.0f;
    tour->userScrolled = false;
    tour->scrollAlong (0.05f);
    EXPECT_NEAR (tour->scrollOffset, 0.4f * bottom, 1.0e-3f);

    goTo (9);
    EXPECT_EQ (tour->scrollOffset, 0.0f);
    EXPECT_EQ (tour->shownScroll, 0.0f);
    EXPECT_FALSE (tour->userScrolled);
}
