/*
 * Tests how the look paints knobs, sliders, buttons, tiles, tooltips and labels, by calling its
 * painters directly on off-screen images and comparing pixels. Hardly any colours are spelled out:
 * a test paints a control twice, changes one thing, and states whether the picture must stay equal
 * or differ. Inputs reach the look by two ways, the shared record (time, level, finish, skin
 * colour, animation) and named properties on the component. Painting also writes properties back,
 * such as a knob's last position and its kept pictures, so the number and order of paints is part
 * of several tests.
 */
#include <gtest/gtest.h>

#include "ui/look/Fonts.h"
#include "ui/look/LookState.h"
#include "ui/look/QSLook.h"
#include "ui/look/ThemeTables.h"
#include "ui/i18n/Translate.h"
#include "LookTestSupport.h"

#include <cmath>

namespace
{
// Gives each test a fresh record and look, plus helpers that paint one layer of a control onto a
// transparent image. Because the ground is transparent, counting visible pixels tells whether a
// painter drew anything.
struct LookFixture : ::testing::Test
{
    LookRecord record;
    // The look holds the address of the record, so the record must be declared above it. Tests
    // change the record between paints and the next paint sees the new values.
    QSLook look { &record };

    void SetUp() override
    {
        // A fixed time keeps pictures repeatable, and the press flash test sets its times relative
        // to it.
        record.time = 1.3f;
        record.level = 0.4f;
        record.finish = 1;
    }

    // Calls the knob painter without giving the slider this look. A paint is not free of side
    // effects: it stores the last position, the ghost and sometimes a pulse on the slider, so a
    // second call starts from what the first one left.
    juce::Image knob (juce::Slider& slider)
    {
        return looktest::render (slider.getWidth(), slider.getHeight(), [&] (juce::Graphics& g) {
            look.drawRotarySlider (g, 0, 0, slider.getWidth(), slider.getHeight(), (float) slider.valueToProportionOfLength (slider.getValue()),
                                   slider.getRotaryParameters().startAngleRadians, slider.getRotaryParameters().endAngleRadians, slider);
        });
    }

    std::unique_ptr<juce::Slider> makeKnob (double value)
    {
        auto slider = std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
        // With a range of 0 to 1 the value equals the proportion along the arc, so the tests can
        // use one number for both.
        slider->setRange (0.0, 1.0);
        slider->setValue (value, juce::dontSendNotification);
        slider->setSize (110, 110);
        return slider;
    }

    // Paints the face alone, so a test on it cannot be satisfied by a change in the caption.
    juce::Image background (juce::Button& button, bool hl = false, bool down = false)
    {
        return looktest::render (button.getWidth(), button.getHeight(), [&] (juce::Graphics& g) {
            look.drawButtonBackground (g, button, juce::Colour (0xffff9fd6u), hl, down);
        });
    }

    // Paints the caption alone; its ink bounds then measure where the text stands.
    juce::Image caption (juce::TextButton& button, bool down = false)
    {
        return looktest::render (button.getWidth(), button.getHeight(), [&] (juce::Graphics& g) {
            look.drawButtonText (g, button, false, down);
        });
    }

    // Puts the caption over the face, passing the same highlight and press flags to both layers.
    juce::Image wholeButton (juce::Button& button, bool hl = false, bool down = false)
    {
        return looktest::render (button.getWidth(), button.getHeight(), [&] (juce::Graphics& g) {
            look.drawButtonBackground (g, button, juce::Colour (0xffff9fd6u), hl, down);
            if (auto* text = dynamic_cast<juce::TextButton*> (&button))
                look.drawButtonText (g, *text, hl, down);
        });
    }
};

// A property that was never set reads as 0 here, so tests that care about absence ask contains()
// instead.
double prop (juce::Component& c, const char* word)
{
    return (double) c.getProperties()[word];
}

// Renders twice and checks that both pictures are equal and show something.
void expectDeterministicPicture (const std::function<juce::Image()>& paint, const char* what, int minPixels = 50)
{
    // The second paint meets whatever the first one stored on the component, so this also shows
    // that stored state does not alter an unchanged control. The pixel count guards against two
    // equal but empty pictures.
    const auto first = paint();
    const auto second = paint();
    EXPECT_TRUE (looktest::samePixels (first, second)) << what;
    EXPECT_GT (looktest::visiblePixels (first), minPixels) << what;
}
}

//==============================================================================
TEST_F (LookFixture, KnobStatesDrawDeterministicPictures)
{
    struct State { const char* name; bool off; int notches; };
    const State states[] = { { "live", false, 0 }, { "off", true, 0 }, { "notched", false, 8 } };
    std::vector<juce::Image> pictures;

    for (auto& state : states)
    {
        // A new slider for each state, since a reused one would bring along the properties of the
        // state before.
        auto slider = makeKnob (0.35);
        slider->getProperties().set ("off", state.off);
        slider->getProperties().set ("notches", state.notches);
        expectDeterministicPicture ([&] { return knob (*slider); }, state.name, 2000);
        pictures.push_back (knob (*slider));
    }

    // Being repeatable is not enough: "off" and "notched" must each be told apart from the live
    // knob at the same value.
    EXPECT_FALSE (looktest::samePixels (pictures[0], pictures[1]));
    EXPECT_FALSE (looktest::samePixels (pictures[0], pictures[2]));

    // The value arc follows the value.
    auto other = makeKnob (0.9);
    EXPECT_FALSE (looktest::samePixels (knob (*other), pictures[0]));
}

TEST_F (LookFixture, KnobRemembersPositionPulseAndGhost)
{
    auto slider = makeKnob (0.4);
    // The first paint has no earlier position to compare with, so it takes the value for both the
    // last position and the ghost.
    knob (*slider);
    EXPECT_NEAR (prop (*slider, "lp"), 0.4, 1e-6);
    EXPECT_NEAR (prop (*slider, "ghost"), 0.4, 1e-6);
    EXPECT_FALSE (slider->getProperties().contains ("pulse")) << "no pulse on the first paint";

    slider->setValue (0.4003, juce::dontSendNotification); // below the threshold
    knob (*slider);
    EXPECT_FALSE (slider->getProperties().contains ("pulse"));

    slider->setValue (0.8, juce::dontSendNotification);
    knob (*slider);
    EXPECT_EQ (prop (*slider, "pulse"), 1.0);
    // The expected value starts from 0.4003 and not from 0.4, so the small move must have put the
    // ghost on the value at once. Eased by 30 %, it would have stood at 0.40009 and now give
    // 0.52006 in place of 0.52021, outside the tolerance.
    EXPECT_NEAR (prop (*slider, "ghost"), 0.4003 + (0.8 - 0.4003) * 0.3, 1e-5);
    knob (*slider);
    // Two paints leave 0.7 * 0.7 = 0.49 of the gap open, hence 0.51 of it closed.
    EXPECT_NEAR (prop (*slider, "ghost"), 0.4003 + (0.8 - 0.4003) * 0.51, 1e-5) << "30 % of the gap per paint";

    // Off: the pulse still follows moves, the ghost stays where it was.
    slider->getProperties().set ("off", true);
    // Cleared by hand, so that a pulse of 1 after the next paint can only come from that paint.
    slider->getProperties().set ("pulse", 0.0);
    const auto ghost = prop (*slider, "ghost");
    slider->setValue (0.1, juce::dontSendNotification);
    knob (*slider);
    EXPECT_EQ (prop (*slider, "pulse"), 1.0);
    // Compared exactly, because a ghost that is left alone keeps its very value.
    EXPECT_EQ (prop (*slider, "ghost"), ghost);
}

TEST_F (LookFixture, TrailOnlyWhileAnimatingAndAllowed)
{
    // The last position equals the value, so no pulse can arise. What may differ from a settled
    // knob is only the trail from 0.3 up to 0.8.
    auto withGhost = [&] (bool animate, bool trails)
    {
        record.animate = animate;
        auto slider = makeKnob (0.8);
        slider->getProperties().set ("lp", 0.8);
        slider->getProperties().set ("ghost", 0.3);
        slider->getProperties().set ("trails", trails);
        return knob (*slider);
    };
    // A knob on its first paint has its ghost on its value and therefore no trail; it serves as
    // the picture without one.
    auto settled = [&] (bool animate)
    {
        record.animate = animate;
        auto slider = makeKnob (0.8);
        return knob (*slider);
    };

    EXPECT_FALSE (looktest::samePixels (withGhost (true, true), settled (true)));
    // Each comparison uses the same animate setting on both sides, so other effects of animation
    // cannot decide the result.
    EXPECT_TRUE (looktest::samePixels (withGhost (true, false), settled (true)));
    EXPECT_TRUE (looktest::samePixels (withGhost (false, true), settled (false)));
}

TEST_F (LookFixture, ActiveNotchIsTheNearestDot)
{
    // A blue skin makes the active dot recognisable by its colour as well as its brightness.
    record.skinColour = 0xff3d7bff;
    auto slider = makeKnob (3.0 / 7.0);
    slider->getProperties().set ("notches", 8);
    const auto picture = knob (*slider);
    const auto params = slider->getRotaryParameters();
    // For a 110 pixel knob r is 51 and the centre 55, and the dots lie 3.5 outside that radius, at
    // 54.5 from the centre.
    const auto r = (110.0f - 8.0f) / 2.0f, c = 55.0f;

    auto dotCentre = [&] (int i)
    {
        // Angles start at the top and run clockwise, so x takes the sine and y the negative
        // cosine. Eight dots divide the sweep into seven equal steps, and the final 0.5 turns a
        // position into the index of the pixel covering it.
        const auto a = params.startAngleRadians + (params.endAngleRadians - params.startAngleRadians) * (float) i / 7.0f;
        return picture.getPixelAt (juce::roundToInt (c + (r + 3.5f) * std::sin (a) - 0.5f), juce::roundToInt (c - (r + 3.5f) * std::cos (a) - 0.5f));
    };

    // Dot 3 belongs to the value 3/7. Dots 0 and 6 stand for the inactive ones on either side.
    EXPECT_GT (dotCentre (3).getBrightness(), dotCentre (0).getBrightness());
    EXPECT_GT (dotCentre (3).getBrightness(), dotCentre (6).getBrightness());
    EXPECT_GT (dotCentre (3).getBlue(), dotCentre (3).getRed());
}

TEST_F (LookFixture, LinearSliders)
{
    juce::Slider hue (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    hue.setRange (0.0, 1.0);
    hue.setSize (260, 40);
    hue.getProperties().set ("hue", true);

    // Position and value are passed separately, which lets a test make them disagree and see which
    // one the painter uses. The look is a parameter so that JUCE's own can be painted in the same
    // way.
    auto linear = [&] (juce::Slider& s, float pos, juce::Slider::SliderStyle style, juce::LookAndFeel& lf)
    {
        return looktest::render (s.getWidth(), s.getHeight(), [&] (juce::Graphics& g) {
            lf.drawLinearSlider (g, 0, 0, s.getWidth(), s.getHeight(), pos, 0.0f, (float) s.getWidth(), style, s);
        });
    };

    hue.setValue (0.25, juce::dontSendNotification);
    const auto quarter = linear (hue, 10.0f, juce::Slider::LinearHorizontal, look);
    // Positions 10 and 200 with the same value give the same picture, so the hue bar ignores the
    // position it is handed.
    EXPECT_TRUE (looktest::samePixels (quarter, linear (hue, 200.0f, juce::Slider::LinearHorizontal, look))) << "the thumb follows the value";
    hue.setValue (0.75, juce::dontSendNotification);
    EXPECT_FALSE (looktest::samePixels (quarter, linear (hue, 10.0f, juce::Slider::LinearHorizontal, look)));
    expectDeterministicPicture ([&] { return linear (hue, 10.0f, juce::Slider::LinearHorizontal, look); }, "hue bar", 3000);

    juce::Slider bar (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    bar.setSize (260, 40);
    expectDeterministicPicture ([&] { return linear (bar, 120.0f, juce::Slider::LinearHorizontal, look); }, "bar", 1000);
    // The plain bar works the other way round: its value stays the same here and only the position
    // changes.
    EXPECT_FALSE (looktest::samePixels (linear (bar, 120.0f, juce::Slider::LinearHorizontal, look),
                                        linear (bar, 60.0f, juce::Slider::LinearHorizontal, look)));

    // JUCE's own look is the reference for vertical sliders, which must come out identical pixel
    // by pixel.
    juce::LookAndFeel_V4 plain;
    EXPECT_TRUE (looktest::samePixels (linear (bar, 20.0f, juce::Slider::LinearVertical, look),
                                       linear (bar, 20.0f, juce::Slider::LinearVertical, plain)));
}

//==============================================================================
TEST_F (LookFixture, EveryButtonKindDrawsDeterministically)
{
    // A null word stands for the plain keycap, which needs no property. On and off versions are
    // listed next to each other because neighbours are compared below.
    struct Kind { const char* name; const char* word; juce::var value; bool on; };
    const Kind kinds[] = { { "keycap", nullptr, {}, false }, { "keycap on", nullptr, {}, true }, { "pill", "pill", true, false },
                           { "pill on", "pill", true, true }, { "power", "power", true, false }, { "power on", "power", true, true },
                           { "swatch", "swatch", true, false }, { "swatch on", "swatch", true, true }, { "help", "tipsIcon", true, false },
                           { "help on", "tipsIcon", true, true }, { "era icon", "eraIcon", 3, false }, { "tile", "tile", 1, false } };
    std::vector<juce::Image> pictures;

    for (auto& kind : kinds)
    {
        juce::TextButton button ("SAVE");
        // Tiles need room for an icon and two lines, so they are 300 x 70; the other kinds are 120
        // x 36.
        button.setSize (kind.word != nullptr && juce::String (kind.word) == "tile" ? 300 : 120, kind.word != nullptr && juce::String (kind.word) == "tile" ? 70 : 36);
        button.setToggleState (kind.on, juce::dontSendNotification);
        if (kind.word != nullptr)
            button.getProperties().set (kind.word, kind.value);

        // Idle, highlighted and pressed, each checked on the same button, so its properties carry
        // over from one to the next.
        for (auto [hl, down] : { std::pair { false, false }, { true, false }, { false, true } })
            expectDeterministicPicture ([&] { return wholeButton (button, hl, down); }, kind.name, 100);

        pictures.push_back (wholeButton (button));
    }

    // Only neighbours in the table are compared, and only at equal width, so the wider tile at the
    // end is left out. The order of the table therefore decides which kinds are told apart.
    for (size_t i = 1; i < pictures.size(); ++i)
        if (pictures[i].getWidth() == pictures[i - 1].getWidth())
            EXPECT_FALSE (looktest::samePixels (pictures[i], pictures[i - 1])) << kinds[i].name;
}

TEST_F (LookFixture, HitTargetsDrawNothingWhateverElseTheySay)
{
    juce::TextButton button ("HIDDEN");
    button.setSize (120, 36);
    // This one property has to win over all the others, since such a button only marks a clickable
    // area over something drawn elsewhere.
    button.getProperties().set ("hitOnly", true);

    for (auto* word : { "tile", "pill", "power", "tipsIcon" })
    {
        // The words add up on the same button, so the last round has all four set and must still
        // be blank. A tile takes a number for its kind, the others a flag.
        button.getProperties().set (word, juce::String (word) == "tile" ? juce::var (2) : juce::var (true));
        button.setToggleState (true, juce::dontSendNotification);
        EXPECT_EQ (looktest::visiblePixels (wholeButton (button, true, true)), 0) << word;
    }
}

TEST_F (LookFixture, RoundKindsShowNoCaption)
{
    // Only the caption painter runs, so zero visible pixels means that it skipped these kinds, not
    // that the text was hidden behind a face.
    for (auto* word : { "power", "swatch", "tipsIcon", "hitOnly" })
    {
        juce::TextButton button ("CAPTION");
        button.setSize (60, 60);
        button.getProperties().set (word, true);
        EXPECT_EQ (looktest::visiblePixels (caption (button)), 0) << word;
    }

    juce::TextButton tile ("CAPTION");
    tile.setSize (300, 70);
    tile.getProperties().set ("tile", 3);
    EXPECT_EQ (looktest::visiblePixels (caption (tile)), 0);
}

TEST_F (LookFixture, DisabledKeycapFadesFaceAndCaption)
{
    juce::TextButton button ("SAVE");
    button.setSize (120, 36);
    const auto enabledText = looktest::maxAlpha (caption (button));
    const auto enabledFace = background (button);

    button.setEnabled (false);
    // Opacity drops to 0.4 of the enabled caption, for example from 255 to 102. One step either
    // way is allowed for rounding.
    EXPECT_NEAR (looktest::maxAlpha (caption (button)), juce::roundToInt (enabledText * 0.4f), 1);
    EXPECT_FALSE (looktest::samePixels (background (button), enabledFace));

    // A disabled pill looks like an enabled one.
    juce::TextButton pill ("PILL");
    pill.setSize (120, 30);
    pill.getProperties().set ("pill", true);
    const auto enabledPill = background (pill);
    pill.setEnabled (false);
    // The background painter treats a pill differently from a keycap here, so a fade added for
    // disabled buttons in general would break this.
    EXPECT_TRUE (looktest::samePixels (background (pill), enabledPill));
}

TEST_F (LookFixture, PressFlashLastsAThirdOfASecondWhileAnimating)
{
    juce::TextButton button ("GO");
    button.setSize (120, 36);
    const auto plain = background (button);

    // flashT holds the moment of the press on the same clock as the record's time, so this button
    // was pressed 0.1 s ago.
    button.getProperties().set ("flashT", record.time - 0.1);
    EXPECT_FALSE (looktest::samePixels (background (button), plain));

    // 0.36 s is just past a third of a second, and an ended flash must leave no trace at all.
    button.getProperties().set ("flashT", record.time - 0.36);
    EXPECT_TRUE (looktest::samePixels (background (button), plain));

    button.getProperties().set ("flashT", record.time - 0.1);
    // Without animation even a recent press shows nothing. Both pictures are painted with animate
    // off, as the one painted first in this test had it on.
    record.animate = false;
    const auto still = background (button);
    button.getProperties().remove ("flashT");
    EXPECT_TRUE (looktest::samePixels (still, background (button)));
}

TEST_F (LookFixture, CaptionColourAndPlacement)
{
    juce::TextButton button ("INK");
    button.setSize (120, 36);
    // juce::var has no unsigned type, so the colour is stored as an int with the same bits and is
    // negative here.
    button.getProperties().set ("ink", (int) 0xffff0000);
    const auto red = caption (button);
    int reds = 0;
    for (int y = 0; y < red.getHeight(); ++y)
        for (int x = 0; x < red.getWidth(); ++x)
            if (const auto p = red.getPixelAt (x, y); p.getAlpha() > 200 && p.getRed() > 200 && p.getGreen() < 40)
                ++reds;
    // The limits accept only nearly solid red; the half transparent edges of the letters do not
    // count.
    EXPECT_GT (reds, 20);

    // Pressing moves a keycap's caption down by 2 px, a pill's by 1 px.
    const auto up = looktest::inkBounds (caption (button)), pressed = looktest::inkBounds (caption (button, true));
    EXPECT_EQ (pressed.getY() - up.getY(), 2);
    // The same button becomes a pill from here on, so both of its pictures are painted afresh.
    button.getProperties().set ("pill", true);
    EXPECT_EQ (looktest::inkBounds (caption (button, true)).getY() - looktest::inkBounds (caption (button)).getY(), 1);
}

TEST_F (LookFixture, ToggleSwitch)
{
    juce::ToggleButton toggle ("TRAILS");
    toggle.setSize (260, 32);
    // The toggle is captured by reference, so the same lambda paints whatever state it has at the
    // time.
    auto paint = [&] { return looktest::render (260, 32, [&] (juce::Graphics& g) { look.drawToggleButton (g, toggle, false, false); }); };

    expectDeterministicPicture (paint, "toggle off", 500);
    const auto off = paint();
    toggle.setToggleState (true, juce::dontSendNotification);
    expectDeterministicPicture (paint, "toggle on", 500);
    EXPECT_FALSE (looktest::samePixels (off, paint()));

    // Narrower than 62 px: the track sits in the middle and there is no room for the caption.
    juce::ToggleButton narrow ("CAPTION");
    narrow.setSize (56, 32);
    const auto small = looktest::render (56, 32, [&] (juce::Graphics& g) { look.drawToggleButton (g, narrow, false, false); });
    const auto bounds = looktest::inkBounds (small);
    EXPECT_EQ (bounds.getX(), 1); // the track's outline at x = 2 blends into pixel 1
    EXPECT_LE (bounds.getRight(), 56);
    // Ink from column 1 to column 54 leaves one empty column on each side of the 56, which shows
    // the track in the middle.
    EXPECT_EQ (bounds.getWidth(), 54);
}

//==============================================================================
TEST_F (LookFixture, TilesDrawTheirIcons)
{
    // A void sub leaves the property unset, which lets a missing second line be compared with an
    // empty one.
    auto tile = [&] (juce::var kind, juce::var sub)
    {
        juce::TextButton button ("STICKER BOOK");
        button.setSize (300, 70);
        button.getProperties().set ("tile", kind);
        if (! sub.isVoid())
            button.getProperties().set ("sub", sub);
        return wholeButton (button);
    };

    expectDeterministicPicture ([&] { return tile (1, "your saved skins, in 3D"); }, "locker", 3000);
    // Kinds 5 and 17 have no icon of their own and fall back to that of kind 2.
    EXPECT_TRUE (looktest::samePixels (tile (2, {}), tile (5, {})));
    EXPECT_TRUE (looktest::samePixels (tile (2, {}), tile (17, {})));
    EXPECT_FALSE (looktest::samePixels (tile (2, {}), tile (1, {})));
    EXPECT_FALSE (looktest::samePixels (tile (3, {}), tile (4, {})));
    EXPECT_TRUE (looktest::samePixels (tile (2, {}), tile (2, ""))) << "a missing second line draws nothing";
    EXPECT_FALSE (looktest::samePixels (tile (2, {}), tile (2, "peel them off, stick them on")));
}

TEST (EraIcons, SecretEraForAnyOtherIndexAndFixedSize)
{
    // The icon is always placed in a square image with space around the box, so ink outside the
    // box would be seen and not cut off.
    auto icon = [] (int era, juce::Rectangle<float> box, int size = 80)
    {
        return looktest::render (size, size, [&] (juce::Graphics& g) { drawEraIcon (g, box, era, juce::Colours::white); });
    };
    // Its centre is 27 + 13 = 40 and 30 + 10 = 40, the middle of the 80 pixel image.
    const juce::Rectangle<float> box (27.0f, 30.0f, 26.0f, 20.0f);

    std::vector<juce::Image> icons;
    for (int era = 0; era < 8; ++era)
    {
        icons.push_back (icon (era, box));
        EXPECT_GT (looktest::visiblePixels (icons.back()), 40) << era;
        // Compares each icon with all earlier ones, which over the eight eras makes 28 pairs.
        for (int other = 0; other < era; ++other)
            EXPECT_FALSE (looktest::samePixels (icons[(size_t) era], icons[(size_t) other])) << era << " vs " << other;
    }

    // Covers an index below the range, the first one above it and one far outside; all three draw
    // era 7.
    for (int era : { -1, 8, 99 })
        EXPECT_TRUE (looktest::samePixels (icon (era, box), icons[7])) << era;

    // Only the centre follows the box.
    for (int era = 0; era < 8; ++era)
        EXPECT_TRUE (looktest::samePixels (icon (era, box.withSizeKeepingCentre (60.0f, 50.0f)), icons[(size_t) era])) << era;
}

//==============================================================================
TEST (Tooltips, SplitIntoTitleAndBody)
{
    // Each row pins one rule. A head becomes the title only if it is upper case, contains a
    // letter, is short enough and has text after its separator. Otherwise the whole text, trimmed,
    // is the body and the title stays empty.
    struct Row { const char* text; const char* title; const char* body; };
    // Both " - " and ": " separate, and the first one found counts. The body gets a capital first
    // letter, as in "console" to "Console". The long head has 29 characters and is refused, and
    // "ONLY TITLE - " is not split because nothing follows.
    const Row rows[] = {
        { "TOOLTIPS - hover help is on. Tap the ? again to turn it off.", "TOOLTIPS", "Hover help is on. Tap the ? again to turn it off." },
        { "VIBE: rolls a new sound", "VIBE", "Rolls a new sound" },
        { "Tooltips - lower case head stays whole", "", "Tooltips - lower case head stays whole" },
        { "123 - no letters in the head", "", "123 - no letters in the head" },
        { " - starts with the separator", "", "- starts with the separator" },
        { "A VERY LONG HEAD THAT GOES ON - past twenty six", "", "A VERY LONG HEAD THAT GOES ON - past twenty six" },
        { "MIX: A - the earlier separator wins", "MIX", "A - the earlier separator wins" },
        { "ERA 3 - console", "ERA 3", "Console" },
        { "ONLY TITLE - ", "", "ONLY TITLE -" },
        { "", "", "" },
        { "  plain text  ", "", "Plain text" } };

    for (auto& row : rows)
    {
        juce::String title, body;
        splitTooltip (row.text, title, body);
        EXPECT_EQ (title, juce::String (row.title)) << row.text;
        EXPECT_EQ (body, juce::String (row.body)) << row.text;
    }
}

TEST_F (LookFixture, TooltipLayoutIsCachedPerTextSizeAndLanguage)
{
    const juce::String tip ("TOOLTIPS - hover help is on. Tap the ? again to turn it off.");
    // The checks below count from here, so they do not depend on how many layouts were made
    // before.
    const auto start = look.getTooltipLayoutCount();

    look.layoutTooltip (tip);
    look.layoutTooltip (tip);
    // Two calls with the same text may cost only one layout.
    EXPECT_EQ (look.getTooltipLayoutCount(), start + 1);

    const auto language = currentLanguage.load();
    // The language is global to the program, so the old value is kept and put back; otherwise
    // later tests would run in language 3.
    currentLanguage = 3;
    look.layoutTooltip (tip);
    EXPECT_EQ (look.getTooltipLayoutCount(), start + 2);
    currentLanguage = language;
    look.layoutTooltip (tip);
    // Returning to the first language costs a layout again, so the earlier one was not kept beside
    // the new one.
    EXPECT_EQ (look.getTooltipLayoutCount(), start + 3);

    // Copies the number and not the reference, because the next call lays the tooltip out anew.
    const auto oneX = look.layoutTooltip (tip).width;
    look.scale = 0.5f; // half zoom: k = 2
    const auto& big = look.layoutTooltip (tip);
    EXPECT_EQ (look.getTooltipLayoutCount(), start + 4);
    // The card grows as the view shrinks, and rounding in the text widths calls for some
    // tolerance.
    EXPECT_NEAR (big.width / oneX, 2.0f, 0.1f);

    // Both scales must give one width, so a tiny view cannot blow the card up without limit.
    look.scale = 0.1f; // below 0.3 counts as 0.3
    const auto clamped = look.layoutTooltip (tip).width;
    look.scale = 0.3f;
    EXPECT_EQ (look.layoutTooltip (tip).width, clamped);
}

TEST_F (LookFixture, TooltipBodyIsBalanced)
{
    const auto& one = look.layoutTooltip ("SHORT - one line");
    EXPECT_EQ (one.body.getNumLines(), 1);
    EXPECT_EQ (one.title, juce::String ("SHORT"));
    EXPECT_GT (one.titleHeight, 0.0f);

    // This text has no separator, so all of it is body, and it is long enough to need two lines.
    const juce::String two ("The knob turns the reverb up and down, from a small room to a long hall that rings on");
    const auto& layout = look.layoutTooltip (two);
    ASSERT_EQ (layout.body.getNumLines(), 2);
    const auto first = layout.body.getLine (0).getLineBoundsX().getLength();
    const auto second = layout.body.getLine (1).getLineBoundsX().getLength();
    // The lines may differ by up to 35 % of the longer one: 200 and 131 would pass, 200 and 129
    // would not. Plain wrapping could fill the first line and leave a single word on the second.
    EXPECT_LT (std::abs (first - second), 0.35f * juce::jmax (first, second)) << "even lines";
    EXPECT_EQ (layout.titleHeight, 0.0f);

    const auto& empty = look.layoutTooltip ({});
    // With neither title nor body, what remains is the space the card adds around its text.
    EXPECT_EQ (empty.height, 28.0f) << "an empty body has no height";
    EXPECT_EQ (empty.width, 35.0f);
}

TEST_F (LookFixture, TooltipOpensAwayFromThePointerInsideTheParent)
{
    const juce::String tip ("VIBE - rolls a whole new sound from the era you are in");
    const juce::Rectangle<int> parent (0, 0, 1000, 800);
    const auto& layout = look.layoutTooltip (tip);
    // The sizes are cut to whole pixels as the bounds are, so the rectangles below can be compared
    // exactly.
    const auto w = (int) layout.width, h = (int) layout.height;

    const auto topLeft = look.getTooltipBounds (tip, { 100, 100 }, parent);
    // With the pointer in the upper left part the card opens to the right and below, 14 across and
    // 4 down.
    EXPECT_EQ (topLeft, juce::Rectangle<int> (100 + 14, 100 + 4, w, h));

    const auto bottomRight = look.getTooltipBounds (tip, { 900, 700 }, parent);
    // In the lower right part it opens to the left and above. Its right edge then ends 7 before
    // the pointer and its bottom edge 4 above it.
    EXPECT_EQ (bottomRight, juce::Rectangle<int> (900 - 7 - w, 700 - 4 - h, w, h));

    // Two points close to the edges and one just past the middle, where the side to open on
    // changes. The card must stay inside the parent for each.
    for (auto pos : { juce::Point<int> (995, 5), juce::Point<int> (2, 799), juce::Point<int> (505, 401) })
        EXPECT_TRUE (parent.contains (look.getTooltipBounds (tip, pos, parent))) << pos.toString();
}

TEST_F (LookFixture, TooltipAndMenuPictures)
{
    const juce::String tip ("TOOLTIPS - hover help is on. Tap the ? again to turn it off.");
    const auto& layout = look.layoutTooltip (tip);
    const int w = (int) layout.width, h = (int) layout.height;
    // Asking for more than half of the area shows that the card itself is painted and not just its
    // text.
    expectDeterministicPicture ([&] {
        return looktest::render (w, h, [&] (juce::Graphics& g) { look.drawTooltip (g, tip, w, h); });
    }, "tooltip", w * h / 2);

    const auto menu = looktest::render (120, 80, [&] (juce::Graphics& g) { look.drawPopupMenuBackground (g, 120, 80); });
    expectDeterministicPicture ([&] {
        return looktest::render (120, 80, [&] (juce::Graphics& g) { look.drawPopupMenuBackground (g, 120, 80); });
    }, "menu", 9000);
    // The middle shows the plain fill, while the pixel at the left edge must differ, as that is
    // where the border runs.
    EXPECT_EQ (menu.getPixelAt (60, 40).getARGB(), 0xff0b0d12u);
    EXPECT_NE (menu.getPixelAt (0, 40).getARGB(), 0xff0b0d12u);
}

TEST_F (LookFixture, ValueChipUnderKnobsDefaultLabelElsewhere)
{
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow);
    // Unlike the knobs from makeKnob, this slider needs the look itself, because JUCE asks the
    // look to create the label for the text box.
    slider.setLookAndFeel (&look);
    slider.setRange (0.0, 1.0);
    slider.setValue (0.62);
    slider.setSize (110, 140);
    // The text box is the slider's first child. The cast fails if that ever changes, and the
    // assertion stops the test before the pointer is used.
    auto* label = dynamic_cast<juce::Label*> (slider.getChildComponent (0));
    ASSERT_NE (label, nullptr);

    auto chip = [&] { return looktest::render (label->getWidth(), label->getHeight(), [&] (juce::Graphics& g) { look.drawLabel (g, *label); }); };
    expectDeterministicPicture (chip, "value chip", 200); // the grain never moves

    // The same size and nearly the same text but no slider as parent, so the look must draw it as
    // an ordinary label.
    juce::Label plain ("plain", "0.62");
    plain.setSize (label->getWidth(), label->getHeight());
    const auto asPlain = looktest::render (plain.getWidth(), plain.getHeight(), [&] (juce::Graphics& g) { look.drawLabel (g, plain); });
    EXPECT_FALSE (looktest::samePixels (asPlain, chip()));
    // The look belongs to the fixture; the slider lets go of it before both are destroyed.
    slider.setLookAndFeel (nullptr);

    juce::Label tall ("tall", "X");
    tall.setSize (100, 10);
    // The font must fit a label only 10 pixels high. The small extra allows for float rounding.
    EXPECT_LE (look.getLabelFont (tall).getHeight(), 9.5f + 1e-4f);
}

// The value chip is drawn from a picture kept with its label: after a change of text, skin colour, size or drawing
// scale, a chip drawn before shows exactly what a chip drawn for the first time shows.
TEST_F (LookFixture, ValueChipPictureFollowsTextColourSizeAndScale)
{
    // One change and the scale to paint at afterwards. The change is applied to two labels, and
    // where only the scale matters it does nothing.
    struct Case
    {
        const char* what;
        std::function<void (juce::Label&)> change;
        float scale;
    };
    const Case cases[] = {
        { "text", [] (juce::Label& l) { l.setText ("0.81", juce::dontSendNotification); }, 1.0f },
        { "skin colour", [this] (juce::Label&) { record.skinColour = 0xff39ff6au; }, 1.0f },
        { "size", [] (juce::Label& l) { l.setSize (l.getWidth() - 20, l.getHeight()); }, 1.0f },
        { "scale", [] (juce::Label&) {}, 0.7f },
    };

    for (const auto& c : cases)
    {
        // The skin colour case changes the shared record, so each round starts again from the
        // default colour.
        record.skinColour = LookRecord().skinColour;
        // Two equal sliders with the same history: "kept" holds on to its picture, while "twin"
        // loses it before the last paint and shows what a new drawing looks like.
        juce::Slider kept (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow);
        juce::Slider twin (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow);
        for (auto* s : { &kept, &twin })
        {
            s->setLookAndFeel (&look);
            s->setRange (0.0, 1.0);
            s->setValue (0.62);
            s->setSize (110, 140);
        }
        auto& keptLabel = *dynamic_cast<juce::Label*> (kept.getChildComponent (0));
        auto& twinLabel = *dynamic_cast<juce::Label*> (twin.getChildComponent (0));
        const auto draw = [this] (juce::Label& l, float scale)
        {
            return looktest::render (120, 40, [&] (juce::Graphics& g) {
                // Over a ground, off the pixel grid, as chips of a view scaled by 0.7 are.
                g.fillAll (juce::Colour (0xff2a3140u));
                // A shift by 3.3 and 2.6 puts the chip between pixels, where a picture kept for
                // another position or scale would show in the blended edges.
                g.addTransform (juce::AffineTransform::scale (scale).translated (3.3f, 2.6f));
                look.drawLabel (g, l);
            });
        };
        const auto before = draw (keptLabel, 1.0f);
        draw (twinLabel, 1.0f);
        // Painting again without a change must match the first picture, whether it was drawn or
        // taken from the kept one.
        EXPECT_TRUE (looktest::samePixels (before, draw (keptLabel, 1.0f))) << c.what << ": the kept picture is the same";

        c.change (keptLabel);
        c.change (twinLabel);
        // Removing this property discards the stored picture, so the twin has to be drawn from its
        // current text, colour and size.
        twinLabel.getProperties().remove ("chipPicture");
        const auto after = draw (keptLabel, c.scale);
        const auto fresh = draw (twinLabel, c.scale);

        // Needed for the next check to mean something: if the change were invisible, a stale
        // picture would pass as well.
        EXPECT_FALSE (looktest::samePixels (before, after)) << c.what << ": the change shows";
        EXPECT_TRUE (looktest::samePixels (after, fresh)) << c.what << ": no stale picture";
        kept.setLookAndFeel (nullptr);
        twin.setLookAndFeel (nullptr);
    }
}

TEST_F (LookFixture, PlainLabelsSwitchToTheCjkFace)
{
    juce::Label label ("name", juce::String::fromUTF8 ("한국어"));
    label.setSize (120, 30);
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    // Korean text must select the CJK typeface, in the weight given by the global bold setting.
    EXPECT_EQ (look.getLabelFont (label).getTypefacePtr(), cjkTypeface (LookState::boldText));

    const auto drawn = looktest::render (120, 30, [&] (juce::Graphics& g) { look.drawLabel (g, label); });
    // The reference has the same text, colour, bounds and justification and differs in its font,
    // so unequal pictures mean that the label did not use the body face.
    const auto withBodyFace = looktest::render (120, 30, [&] (juce::Graphics& g) {
        g.setFont (bodyFont (14.0f, false));
        g.setColour (juce::Colours::white);
        g.drawFittedText (label.getText(), label.getLocalBounds(), label.getJustificationType(), 1, 1.0f);
    });
    // Counts only pixels at least half opaque, so that a faint smear does not pass for letters.
    EXPECT_GT (looktest::visiblePixels (drawn, 128), 60);
    EXPECT_FALSE (looktest::samePixels (drawn, withBodyFace));
}

// The knob keeps pictures of its track and its body: after a change of value, finish, size or drawing scale
// a knob drawn before shows exactly what a knob drawn for the first time shows.
TEST_F (LookFixture, KnobPicturesFollowValueFinishSizeAndScale)
{
    // Works like the table for the value chip, but on sliders. The finish is changed through the
    // shared record and not on the slider.
    struct Case
    {
        const char* what;
        std::function<void (juce::Slider&)> change;
        float scale;
    };
    const Case cases[] = {
        { "value", [] (juce::Slider& s) { s.setValue (0.8, juce::dontSendNotification); }, 1.0f },
        { "finish", [this] (juce::Slider&) { record.finish = 7; }, 1.0f },
        { "size", [] (juce::Slider& s) { s.setSize (84, 84); }, 1.0f },
        { "scale", [] (juce::Slider&) {}, 0.7f },
    };

    for (const auto& c : cases)
    {
        // The finish case leaves 7 in the record, so every round sets it back to 1.
        record.finish = 1;
        auto kept = makeKnob (0.25);
        auto twin = makeKnob (0.25);
        const auto draw = [this] (juce::Slider& s, float scale)
        {
            return looktest::render (120, 120, [&] (juce::Graphics& g) {
                // Off the pixel grid, as knobs of a view scaled by 0.7 are.
                g.addTransform (juce::AffineTransform::scale (scale).translated (3.3f, 2.6f));
                look.drawRotarySlider (g, 0, 0, s.getWidth(), s.getHeight(), (float) s.valueToProportionOfLength (s.getValue()),
                                       s.getRotaryParameters().startAngleRadians, s.getRotaryParameters().endAngleRadians, s);
            });
        };
        const auto before = draw (*kept, 1.0f);
        // The twin has to be painted once too. Painting stores the last position and the ghost,
        // and without them the value case would show a pulse on the kept knob but not on the twin.
        draw (*twin, 1.0f);

        c.change (*kept);
        c.change (*twin);
        // Only the pictures go; the stored position and ghost stay, so both knobs enter the final
        // paint with the same past.
        twin->getProperties().remove ("knobPictures");
        const auto after = draw (*kept, c.scale);
        const auto fresh = draw (*twin, c.scale);

        // Shows that the change is visible at all, without which equal pictures in the next check
        // would prove nothing.
        EXPECT_FALSE (looktest::samePixels (before, after)) << c.what << ": the change shows";
        EXPECT_TRUE (looktest::samePixels (after, fresh)) << c.what << ": no stale picture";
    }
}
