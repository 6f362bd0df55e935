#include <gtest/gtest.h>

#include "input/screens/ButtonNames.h"
#include "input/screens/ControlsScreen.h"

#include <vector>

namespace
{
class ControlsScreenRig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        screen = std::make_unique<ControlsScreen> (&record);
        screen->setBounds (0, 0, 1320, 990);
        screen->onSound = [this] (int note) { notes.push_back (note); };
        screen->onClose = [this] { ++closes; };
        screen->setVisible (true);
    }

    juce::MouseEvent event (juce::Point<float> p, int clicks = 1) const
    {
        const auto when = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p,
                                 juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 0.0f, 0.0f, 0.0f, 0.0f,
                                 0.0f, screen.get(), screen.get(), when, p, when, clicks, false);
    }

    /** A point in the middle of a flat row's line at the current shown scroll. */
    juce::Point<float> pointOnRow (int row) const
    {
        const auto list = screen->listArea();
        return { list.getCentreX(), list.getY() - screen->shownScroll + screen->rowTop (row) + 13.0f };
    }

    LookRecord record;
    std::unique_ptr<ControlsScreen> screen;
    std::vector<int> notes;
    int closes = 0;
};
}

TEST_F (ControlsScreenRig, SevenSectionsOfFixedRowsAndTheirGeometry)
{
    const auto& sections = screen->getSections();
    const char* titles[] { "MODES", "COMBOS", "FILTER", "TOGGLE MENU", "KNOB ZONES", "TOUCHPAD LOCK", "MENUS + LISTS" };
    const int sizes[] { 4, 12, 3, 6, 8, 6, 5 };
    ASSERT_EQ (sections.size(), 7u);
    for (size_t s = 0; s < 7; ++s)
    {
        EXPECT_EQ (sections[s].title, titles[s]);
        EXPECT_EQ ((int) sections[s].rows.size(), sizes[s]) << titles[s];
    }
    EXPECT_EQ (screen->rowCount(), 44);
    // Double spaces stay: the texts are translation keys.
    EXPECT_EQ (sections[1].rows[6].key, "HOLD A  2 s");
    EXPECT_EQ (sections[4].rows[1].description, "its pill: ALL FX (left)  /  VIBE (right)");
    EXPECT_EQ (sections[6].rows[4].description, "scrolls every menu and list");

    // Key texts take the names of the pad in use: a Nintendo pad reads L / R and ZL / ZR.
    struct Restore { ~Restore() { padLabelFamily = 0; } } restore;
    padLabelFamily = 3;
    EXPECT_EQ (ControlsScreen::keyLabel (sections[1].rows[2].key), "L / R");
    EXPECT_EQ (ControlsScreen::keyLabel (sections[1].rows[3].key), "ZL / ZR");
    padLabelFamily = 1;
    EXPECT_EQ (ControlsScreen::keyLabel (sections[1].rows[3].key), "L2 / R2");

    // Row tops: (s + 1) x 24 + s x 6 + i x 26.
    EXPECT_EQ (screen->rowTop (0), 24.0f);
    EXPECT_EQ (screen->rowTop (3), 24.0f + 78.0f);
    EXPECT_EQ (screen->rowTop (4), 48.0f + 6.0f + 104.0f);
    EXPECT_EQ (screen->rowTop (43), 168.0f + 36.0f + 43.0f * 26.0f);
    EXPECT_EQ (screen->contentHeight(), 44.0f * 26.0f + 7.0f * 30.0f);

    // The card is capped at 740 x 620 and centred; the list and the close button sit inside it.
    EXPECT_EQ (screen->cardBounds(), juce::Rectangle<float> (290.0f, 185.0f, 740.0f, 620.0f));
    EXPECT_EQ (screen->listArea(), juce::Rectangle<float> (316.0f, 277.0f, 688.0f, 482.0f));
    EXPECT_EQ (screen->closeButtonBounds(), juce::Rectangle<float> (980.0f, 205.0f, 30.0f, 30.0f));
    EXPECT_EQ (screen->maxScroll(), 1354.0f - 482.0f);

    // A smaller window shrinks the card and scrolls further.
    screen->setBounds (0, 0, 500, 300);
    EXPECT_EQ (screen->cardBounds(), juce::Rectangle<float> (20.0f, 20.0f, 460.0f, 260.0f));
    EXPECT_EQ (screen->maxScroll(), 1354.0f - 122.0f);
}

TEST_F (ControlsScreenRig, PadCodesMoveTheSelectionAndItsScroll)
{
    struct Step { int code; int selected; float target; };
    const float greatest = screen->maxScroll();
    const Step steps[] {
        { 0, 0, 0.0f },                     // up on row 0 stays
        { 1, 1, 0.0f },
        { 2, 0, 0.0f },                     // second row -> first row of its section
        { 2, 0, 0.0f },                     // first row of the first section stays
        { 3, 4, 158.0f - 24.0f },           // COMBOS' header at the top
        { 1, 5, 158.0f - 24.0f },
        { 2, 4, 158.0f - 24.0f },
        { 2, 0, 0.0f },                     // the previous section's first row
        { 3, 4, 134.0f },
        { 3, 16, 24.0f * 3 + 12.0f + 16.0f * 26.0f - 24.0f },
        { 3, 19, 24.0f * 4 + 18.0f + 19.0f * 26.0f - 24.0f },
        { 3, 25, 24.0f * 5 + 24.0f + 25.0f * 26.0f - 24.0f },
        { 3, 33, greatest },                // clamped to the greatest scroll
        { 3, 39, greatest },
        { 1, 40, greatest },
        { 3, 40, greatest },                // no next section: the selection stays
        { 9, 40, greatest },                // an unknown code only sounds
    };
    for (const auto& step : steps)
    {
        notes.clear();
        screen->handlePadInput (step.code);
        EXPECT_EQ (screen->selected, step.selected) << "code " << step.code;
        EXPECT_FLOAT_EQ (screen->targetScroll, step.target) << "code " << step.code << " to " << step.selected;
        EXPECT_EQ (notes, std::vector<int> { 84 }) << "code " << step.code;
    }

    // Stepping down keeps the selected row inside the 482 px list; stepping back up shows its section header.
    screen->selected = 0;
    screen->targetScroll = 0.0f;
    for (int i = 0; i < 18; ++i)
        screen->handlePadInput (1);
    EXPECT_EQ (screen->selected, 18);
    EXPECT_FLOAT_EQ (screen->targetScroll, screen->rowTop (18) + 26.0f - 482.0f);
    for (int i = 0; i < 43; ++i)
        screen->handlePadInput (1);
    EXPECT_EQ (screen->selected, 43);
    EXPECT_FLOAT_EQ (screen->targetScroll, screen->rowTop (43) + 26.0f - 482.0f);
    screen->selected = 26;
    screen->targetScroll = screen->rowTop (26);
    screen->handlePadInput (0);
    EXPECT_FLOAT_EQ (screen->targetScroll, screen->rowTop (25) - 24.0f) << "row 25 opens KNOB ZONES";
    EXPECT_EQ (closes, 0);
}

TEST_F (ControlsScreenRig, ClosingFadesOutOnceAndReopeningKeepsTheSelection)
{
    for (int i = 0; i < 10; ++i)
        screen->animate (0.05f);
    EXPECT_FLOAT_EQ (screen->fade, 1.0f) << "fades in at 6 a second";
    screen->handlePadInput (1);
    screen->targetScroll = 100.0f;
    screen->animate (0.05f);
    EXPECT_FLOAT_EQ (screen->shownScroll, 0.7f * 100.0f) << "the shown scroll follows by min(14 dt, 1)";
    screen->animate (0.1f);
    EXPECT_FLOAT_EQ (screen->shownScroll, 100.0f);

    notes.clear();
    screen->handlePadInput (5);
    EXPECT_TRUE (screen->isClosing());
    EXPECT_EQ (notes, std::vector<int> { 67 });
    EXPECT_EQ (closes, 1);
    screen->close();
    screen->handlePadInput (5);
    EXPECT_EQ (notes, std::vector<int> { 67 }) << "a second close while fading plays nothing";
    EXPECT_EQ (closes, 1);

    screen->animate (0.1f);
    EXPECT_NEAR (screen->fade, 0.3f, 1.0e-5f);
    EXPECT_TRUE (screen->isVisible());

    // Reopened during the fade-out (the main view clears closing): selection and scroll stay, it fades back in.
    screen->closing = false;
    screen->animate (0.05f);
    EXPECT_NEAR (screen->fade, 0.6f, 1.0e-5f);
    EXPECT_EQ (screen->selected, 1);
    EXPECT_FLOAT_EQ (screen->targetScroll, 100.0f);

    screen->close();
    screen->animate (0.2f);
    EXPECT_FALSE (screen->isVisible()) << "hidden when the fade reaches 0";
    EXPECT_FALSE (screen->isClosing());
    EXPECT_EQ (screen->fade, 0.0f);
    screen->close();
    EXPECT_EQ (closes, 2) << "a hidden screen does not close again";
    screen->animate (0.5f);
    EXPECT_EQ (screen->fade, 0.0f) << "a hidden screen does not animate";
}

TEST_F (ControlsScreenRig, MouseSelectsRowsClosesOutsideAndWheelScrolls)
{
    screen->mouseMove (event (pointOnRow (6)));
    EXPECT_EQ (screen->selected, 6);
    EXPECT_TRUE (notes.empty()) << "hovering is silent";

    screen->mouseDown (event (pointOnRow (2)));
    EXPECT_EQ (screen->selected, 2);
    EXPECT_EQ (notes, std::vector<int> { 84 });

    // The row hit test follows the shown scroll.
    screen->shownScroll = 158.0f;
    screen->mouseDown (event (pointOnRow (9)));
    EXPECT_EQ (screen->selected, 9);
    // A press on the card between rows (a header) selects nothing new, still clicks.
    screen->mouseDown (event ({ screen->listArea().getCentreX(), screen->listArea().getY() - 158.0f + 158.0f - 12.0f }));
    EXPECT_EQ (screen->selected, 9);
    EXPECT_EQ (closes, 0);

    // Wheel: 300 px a notch, 0.6 of that for a smooth wheel, clamped.
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = -0.5f;
    screen->mouseWheelMove (event ({ 600, 500 }), wheel);
    EXPECT_FLOAT_EQ (screen->targetScroll, 150.0f);
    wheel.isSmooth = true;
    screen->mouseWheelMove (event ({ 600, 500 }), wheel);
    EXPECT_FLOAT_EQ (screen->targetScroll, 240.0f);
    wheel.deltaY = 5.0f;
    screen->mouseWheelMove (event ({ 600, 500 }), wheel);
    EXPECT_EQ (screen->targetScroll, 0.0f);
    wheel.deltaY = -50.0f;
    screen->mouseWheelMove (event ({ 600, 500 }), wheel);
    EXPECT_EQ (screen->targetScroll, screen->maxScroll());

    notes.clear();
    screen->mouseDown (event (screen->closeButtonBounds().getCentre()));
    EXPECT_EQ (closes, 1) << "the close button";
    EXPECT_EQ (notes, std::vector<int> { 67 });

    screen->closing = false;
    screen->mouseDown (event ({ 100.0f, 100.0f }));
    EXPECT_EQ (closes, 2) << "a press outside the card";
}

TEST_F (ControlsScreenRig, PaintsTheDimAndTheCardWithTheFade)
{
    const auto render = [this]
    {
        juce::Image image (juce::Image::ARGB, 1320, 990, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::white);
        screen->paintEntireComponent (g, true);
        return image;
    };
    screen->fade = 0.0f;
    auto start = render();
    EXPECT_EQ (start.getPixelAt (40, 40), juce::Colour (juce::Colours::white)) << "no dim before the fade";
    screen->fade = 1.0f;
    auto shown = render();
    EXPECT_LT (shown.getPixelAt (40, 40).getBrightness(), 0.5f) << "the dim at 0.55";
    const auto inside = shown.getPixelAt (298, 795);
    EXPECT_LT (inside.getBrightness(), 0.3f) << "the dark card";
    EXPECT_GT (inside.getBlue(), inside.getRed());

    // Very small windows paint without trouble.
    for (auto size : { juce::Point<int> (0, 0), juce::Point<int> (30, 20), juce::Point<int> (100, 60) })
    {
        screen->setSize (size.x, size.y);
        juce::Image image (juce::Image::ARGB, 120, 80, true);
        juce::Graphics g (image);
        screen->paint (g);
        screen->handlePadInput (1);
        EXPECT_GE (screen->targetScroll, 0.0f);
    }
}
