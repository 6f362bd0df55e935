// The pad menus' rules as tables: toggle-menu cells and moves, knob-zone moves, the touchpad lock's page ring and
// SYSTEM focus, the FILTER levels at 120 BPM, the published pad labels and the stick hints.

#include "input/screens/FilterMoments.h"
#include "input/menus/KnobZonesModel.h"
#include "input/menus/PadNavigation.h"
#include "input/screens/StickHints.h"
#include "input/menus/ToggleMenuModel.h"
#include "input/menus/TouchpadLockModel.h"
#include "ui/screen/mainview/KnobLayout.h"
#include "ui/pad/PadGeometry.h"

#include <gtest/gtest.h>

namespace
{
const juce::Rectangle<float> menu (410.0f, 122.0f, 500.0f, 238.0f);

// Where the zone items sit on the drawn controller: knob dials, the MIX knobs, the ALL FX pill.
juce::Rectangle<float> zoneBounds (int id)
{
    if (id == KnobZonesModel::pillId)
        return mediaPillRect (false).expanded (4.0f);
    if (id >= 8)
    {
        const auto b = stickMixKnobBounds (id - 8).toFloat();
        return b.withSizeKeepingCentre (b.getWidth() + 8.0f, b.getWidth() + 8.0f);
    }
    const auto b = mainKnobBounds (id, {}).toFloat();
    const float side = std::min (b.getWidth(), b.getHeight() - 26.0f) + 8.0f;
    return juce::Rectangle<float> (side, side).withCentre ({ b.getCentreX(), b.getY() + (b.getHeight() - 26.0f) / 2.0f });
}
}

TEST (PadNavigation, PicksAheadAndNeverFourPixelsOrSideways)
{
    const std::vector<NavCandidate> c { { 0, { 0, 0, 10, 10 } }, { 1, { 4, 0, 10, 10 } }, { 2, { 30, 0, 10, 10 } },
                                        { 3, { 10, 40, 10, 10 } }, { 4, { 30, 3, 10, 10 } } };
    EXPECT_EQ (pickItemInDirection (0, 1, 0, c), 2);   // 1 is exactly 4 ahead; 2 beats 4 (same ahead, less side)
    EXPECT_EQ (pickItemInDirection (0, 0, 1, c), 3);
    EXPECT_EQ (pickItemInDirection (0, -1, 0, c), -1);
    EXPECT_EQ (pickItemInDirection (0, 0, 0, c), -1);
    EXPECT_EQ (pickItemInDirection (9, 1, 0, c), -1);  // unknown start
}

TEST (ToggleMenuModel, CellLayoutOfTheStandardMenu)
{
    const auto area = ToggleMenuModel::cellArea (menu);
    EXPECT_EQ (area, juce::Rectangle<float> (420.0f, 146.0f, 480.0f, 189.0f));
    const float xs[8] { 420, 519, 420, 519, 708, 807, 708, 807 };
    const float ys[8] { 186, 186, 263.5f, 263.5f, 186, 186, 263.5f, 263.5f };
    for (int i = 0; i < 8; ++i)
    {
        const auto c = ToggleMenuModel::cellBounds (i, area);
        EXPECT_FLOAT_EQ (c.getX(), xs[i]) << i;
        EXPECT_FLOAT_EQ (c.getY(), ys[i]) << i;
        EXPECT_FLOAT_EQ (c.getWidth(), 93.0f);
        EXPECT_FLOAT_EQ (c.getHeight(), 71.5f);
    }
    EXPECT_NEAR (ToggleMenuModel::cellBounds (8, area).getX(), 554.34f, 0.01f);
    EXPECT_NEAR (ToggleMenuModel::cellBounds (8, area).getWidth(), 102.66f, 0.01f);
    EXPECT_FLOAT_EQ (ToggleMenuModel::cellBounds (9, area).getX(), 663.0f);
    EXPECT_EQ (ToggleMenuModel::cellBounds (-3, area), ToggleMenuModel::cellBounds (0, area));
    EXPECT_EQ (ToggleMenuModel::cellBounds (12, area), ToggleMenuModel::cellBounds (9, area));
    EXPECT_EQ (ToggleMenuModel::cellAt ({ 600.0f, 160.0f }, area), 8);
    EXPECT_EQ (ToggleMenuModel::cellAt ({ 415.0f, 130.0f }, area), -1);
}

TEST (ToggleMenuModel, StepsFromEveryKindOfCell)
{
    struct Row { int from, dx, dy, to; };
    const Row rows[] {
        { 0, 0, -1, -1 },  // RATE up: nothing, the bump
        { 1, 0, -1, 8 },   // BITS up: PERFORM MIX
        { 8, 0, 1, 1 },    // PERFORM MIX down: BITS
        { 9, 0, 1, 4 },    // MOOD MIX down: SPU VERB
        { 8, 1, 0, 9 },    // across the pills
        { 9, -1, 0, 8 },
        { 8, 0, -1, -1 },
        { 9, -1, -1, 8 },  // up-left from MOOD MIX: the search finds PERFORM MIX
        { 4, 0, -1, 9 },
        { 0, 1, 0, 1 },
        { 0, 0, 1, 2 },
        { 2, 1, 0, 3 },
        { 3, 1, 0, 6 },    // the lower row crosses the gap
        { 1, 1, 0, 8 },    // the pill's centre is nearer than SPU VERB's from BITS
        { 5, 1, 0, -1 },
        { 7, 0, 1, -1 },
    };
    const auto area = ToggleMenuModel::cellArea (menu);
    for (const auto& r : rows)
        EXPECT_EQ (ToggleMenuModel::move (r.from, r.dx, r.dy, area), r.to) << r.from << " " << r.dx << "," << r.dy;

    // The grid alone, as used when the search finds nothing.
    EXPECT_EQ (ToggleMenuModel::fallbackMove (1, 1, 0), 4);
    EXPECT_EQ (ToggleMenuModel::fallbackMove (6, 0, -1), 4);
    EXPECT_EQ (ToggleMenuModel::fallbackMove (5, 1, 1), -1);
    EXPECT_EQ (ToggleMenuModel::fallbackMove (8, -1, 0), 1);
    EXPECT_EQ (ToggleMenuModel::fallbackMove (9, 1, -1), 4);
}

TEST (ToggleMenuModel, HoldAConfirmsOrSwitchesOnce)
{
    using H = ToggleMenuModel::HoldA;
    struct Row { float heldFor; H::Event whileHeld, onRelease; };
    const Row rows[] { { 1.875f, H::none, H::confirm }, { 2.0f, H::toggle, H::none }, { 3.0f, H::toggle, H::none },
                       { 0.0f, H::none, H::confirm } };
    for (const auto& r : rows)
    {
        H h;
        h.press();
        int toggles = 0;
        const int frames = (int) std::lround (r.heldFor / 0.125f);
        for (int f = 0; f < frames; ++f)
            toggles += h.frame (true, 0.125f) == H::toggle ? 1 : 0;
        EXPECT_EQ (toggles, r.whileHeld == H::toggle ? 1 : 0) << r.heldFor;
        EXPECT_EQ (h.frame (false, 0.05f), r.onRelease) << r.heldFor;
        EXPECT_EQ (h.frame (false, 0.05f), H::none);
    }

    H h;
    EXPECT_EQ (h.frame (false, 0.1f), H::none);   // a release without a press
    h.press();
    h.frame (true, 0.25f);
    EXPECT_LT (h.progress(), 0.0f);
    for (int f = 0; f < 7; ++f)
        h.frame (true, 0.125f);
    EXPECT_NEAR (h.progress(), 0.5f, 1e-6f);
    for (int f = 0; f < 7; ++f)
        h.frame (true, 0.125f);
    EXPECT_TRUE (h.fired);
    EXPECT_LT (h.progress(), 0.0f);   // fired: the bar goes
}

TEST (ToggleMenuModel, WheelStepsEveryTwelveHundredths)
{
    ToggleMenuModel::Wheel w;
    EXPECT_EQ (w.add (0.05f), 0);
    EXPECT_EQ (w.add (0.05f), 0);
    EXPECT_EQ (w.add (0.05f), 1);
    EXPECT_EQ (w.add (-0.5f), -3);
    EXPECT_NEAR (w.total, -0.11f, 1e-5f);
}

TEST (KnobZonesModel, RingAndNames)
{
    struct Row { int mode, dir, to; };
    const Row rows[] { { -1, 1, 2 }, { -1, -1, 0 }, { 0, 1, -1 }, { 0, -1, 2 }, { 2, 1, 0 }, { 2, -1, -1 } };
    for (const auto& r : rows)
        EXPECT_EQ (KnobZonesModel::cycle (r.mode, r.dir), r.to) << r.mode << " " << r.dir;
    EXPECT_STREQ (KnobZonesModel::zoneName (2), "ZONE: RIGHT KNOBS");
    EXPECT_EQ (KnobZonesModel::zoneItems (0), (std::vector<int> { 0, 1, 2, 3, 8, 10 }));
}

TEST (KnobZonesModel, MovesWithPillAndCrossing)
{
    using S = KnobZonesModel::Step;
    struct Row { int mode, from, dx, dy; S::Kind kind; int toMode, to; };
    const Row rows[] {
        { 0, 2, 0, 1, S::pick, 0, 10 },    // CRUNCH down: the ALL FX pill
        { 0, 3, 0, 1, S::pick, 0, 10 },    // TONE down: the pill
        { 0, 0, 1, 0, S::pick, 0, 1 },
        { 0, 1, 1, 0, S::pick, 0, 8 },
        { 0, 10, 1, 0, S::cross, 2, 6 },   // nothing further right: over to the right grip
        { 0, 0, -1, 0, S::bump, 0, -1 },
        { 0, 0, 0, -1, S::bump, 0, -1 },
        { 2, 6, 0, 1, S::bump, 2, -1 },    // the right zone has no pill
        { 2, 7, 0, 1, S::bump, 2, -1 },
        { 2, 4, -1, 0, S::pick, 2, 9 },
        { 2, 9, -1, 0, S::cross, 0, 8 },
        { 1, 0, 1, 0, S::bump, 1, -1 },    // not a knob zone
    };
    for (const auto& r : rows)
    {
        const auto s = KnobZonesModel::move (r.mode, r.from, r.dx, r.dy, zoneBounds);
        EXPECT_EQ (s.kind, r.kind) << r.mode << ":" << r.from << " " << r.dx << "," << r.dy;
        EXPECT_EQ (s.mode, r.toMode) << r.mode << ":" << r.from;
        if (r.kind != S::bump)
            EXPECT_EQ (s.item, r.to) << r.mode << ":" << r.from;
    }

    // Up from the pill goes to TONE when the search finds nothing above (the pill alone under a knob row).
    const auto flat = [] (int id) { return id == 10 ? juce::Rectangle<float> (0, 100, 50, 20)
                                                    : juce::Rectangle<float> ((float) id * 200.0f + 400.0f, 0, 50, 50); };
    const auto s = KnobZonesModel::move (0, 10, 0, -1, flat);
    EXPECT_EQ (s.kind, S::pick);
    EXPECT_EQ (s.item, 3);
}

TEST (TouchpadLockModel, PageRing)
{
    int page = 0;
    const int expected[] { 2, 3, 0 };
    for (int want : expected)
    {
        page = TouchpadLockModel::stepPage (page, 1);
        EXPECT_EQ (page, want);
    }
    EXPECT_EQ (TouchpadLockModel::stepPage (0, -1), 3);
    EXPECT_EQ (TouchpadLockModel::stepPage (7, 1), 2);   // unknown pages count as SCREEN
    EXPECT_STREQ (TouchpadLockModel::pageName (3), "MEDIA");
    EXPECT_STREQ (TouchpadLockModel::pageName (1), "SCREEN");
}

TEST (TouchpadLockModel, SystemFocusReadingOrderMovesAndScroll)
{
    // Two rows; the second button of row 0 sits 5 px lower but still reads in that row.
    const std::vector<juce::Rectangle<int>> given { { 200, 45, 80, 20 }, { 10, 10, 80, 20 }, { 110, 15, 80, 20 },
                                                    { 10, 45, 80, 20 }, { 110, 80, 80, 20 } };
    const auto order = TouchpadLockModel::readingOrder (given);
    EXPECT_EQ (order, (std::vector<int> { 1, 2, 3, 0, 4 }));

    std::vector<juce::Rectangle<int>> b;
    for (int i : order)
        b.push_back (given[(size_t) i]);
    struct Row { int from, dir, to; };
    const Row rows[] {
        { 0, 3, 1 },                  // right along the first row (5 px apart still counts as level)
        { 1, 3, 2 },                  // nothing level to the right: wraps to the next in the list
        { 2, 3, 3 }, { 3, 2, 2 },
        { 2, 2, 1 },                  // left from the first of a row wraps to the last of the row before
        { 0, 2, 4 },                  // and from the first button to the last
        { 0, 1, 2 }, { 1, 1, 3 },     // down: 4 |dy| + |dx|
        { 0, 0, -1 }, { 4, 1, -1 },   // up and down with nothing there: no move
        { 4, 0, 3 },
    };
    for (const auto& r : rows)
        EXPECT_EQ (TouchpadLockModel::focusMove (b, r.from, r.dir), r.to) << r.from << " " << r.dir;
    EXPECT_EQ (TouchpadLockModel::focusMove ({}, 0, 3), -1);

    EXPECT_EQ (TouchpadLockModel::scrollToShow (100, 4, 24, 200, 600), 74);
    EXPECT_EQ (TouchpadLockModel::scrollToShow (10, 2, 22, 200, 600), 0);
    EXPECT_EQ (TouchpadLockModel::scrollToShow (100, 150, 170, 200, 600), 126);
    EXPECT_EQ (TouchpadLockModel::scrollToShow (380, 150, 190, 200, 600), 400);
    EXPECT_EQ (TouchpadLockModel::scrollToShow (100, 50, 70, 200, 600), 100);
}

TEST (FilterMoments, LevelsAt120Bpm)
{
    // Digital input held from t = 0 (the bar is 2 s); frames of 0.05 s.
    struct Row { float heldFor; float lowPass, highPass; };
    const Row rows[] { { 0.05f, 0.175f, 0.2f }, { 0.6f, 0.45f, 0.2f }, { 1.0f, 0.65f, 0.6f }, { 1.3f, 0.8f, 0.6f },
                       { 1.35f, 0.825f, 1.0f }, { 1.7f, 1.0f, 1.0f }, { 4.0f, 1.0f, 1.0f } };
    for (const auto& r : rows)
    {
        FilterMoments::Side low, high;
        float l = -1.0f, h = -1.0f;
        const int frames = (int) std::lround (r.heldFor / 0.05f);
        for (int f = 0; f < frames; ++f)
        {
            l = FilterMoments::frameLevel (low, 0, false, 1.0f, 0.05f, 120.0);
            h = FilterMoments::frameLevel (high, 1, false, 1.0f, 0.05f, 120.0);
        }
        EXPECT_NEAR (l, r.lowPass, 1e-4f) << r.heldFor;
        EXPECT_NEAR (h, r.highPass, 1e-4f) << r.heldFor;
        // Let go: one 0, then nothing more; the hold time starts again.
        EXPECT_EQ (FilterMoments::frameLevel (low, 0, false, 0.0f, 0.05f, 120.0), 0.0f);
        EXPECT_EQ (FilterMoments::frameLevel (low, 0, false, 0.0f, 0.05f, 120.0), -1.0f);
        EXPECT_EQ (low.holdTime, 0.0f);
    }
    EXPECT_NEAR (FilterMoments::heldLevel (0, 3.0f, 20.0), 0.65f, 1e-5f);   // 20 BPM counts as 40: a 6 s bar
    EXPECT_NEAR (FilterMoments::heldLevel (1, 1.9f, 20.0), 0.2f, 1e-5f);
}

TEST (FilterMoments, AnalogTriggerDrivesTheLevelDirectly)
{
    FilterMoments::Side s;
    EXPECT_EQ (FilterMoments::frameLevel (s, 0, true, 0.0f, 0.02f, 120.0), -1.0f);
    EXPECT_NEAR (FilterMoments::frameLevel (s, 0, true, 0.5f, 0.02f, 120.0), 0.5f, 1e-6f);
    EXPECT_TRUE (s.analog);
    EXPECT_NEAR (FilterMoments::frameLevel (s, 0, true, 1.0f, 0.02f, 120.0), 1.0f, 1e-6f);
    EXPECT_EQ (FilterMoments::frameLevel (s, 0, true, 0.03f, 0.02f, 120.0), 0.0f);   // below 0.04: closed
    EXPECT_EQ (FilterMoments::frameLevel (s, 0, true, 0.03f, 0.02f, 120.0), -1.0f);
    // A trigger that only reports 0 and 1 ramps like a button.
    FilterMoments::Side d;
    EXPECT_NEAR (FilterMoments::frameLevel (d, 0, true, 1.0f, 0.5f, 120.0), 0.4f, 1e-6f);
    EXPECT_FALSE (d.analog);

    EXPECT_FALSE (FilterMoments::levelChanges (0.5f, 0.503f));
    EXPECT_TRUE (FilterMoments::levelChanges (0.5f, 0.504f));
    EXPECT_TRUE (FilterMoments::levelChanges (0.003f, 0.0f));
    EXPECT_FALSE (FilterMoments::levelChanges (0.0f, 0.0f));
}

TEST (FilterMoments, PadLabelsPerFamily)
{
    struct Row { bool connected; int source, family; bool touch, unmapped, misc; int wantFamily, wantKind; };
    const Row rows[] {
        { false, 3, 1, true, false, false, 0, 0 },
        { true, 3, 1, true, false, false, 1, 0 },    // DualSense: a real touchpad
        { true, 3, 2, false, false, false, 2, 3 },   // Xbox pad: none
        { true, 3, 3, false, false, true, 3, 1 },    // Switch pad: the capture button
        { true, 3, 4, false, true, true, 4, 2 },     // GameSir: its extra button "M" wins over capture
        { true, 1, 0, false, false, false, 2, 3 },   // XInput
        { true, 2, 0, false, false, false, 1, 0 },   // DirectInput
    };
    for (const auto& r : rows)
    {
        const auto l = FilterMoments::padLabelsFor (r.connected, r.source, r.family, r.touch, r.unmapped, r.misc);
        EXPECT_EQ (l.family, r.wantFamily) << r.source << "/" << r.family;
        EXPECT_EQ (l.kind, r.wantKind) << r.source << "/" << r.family;
    }
}

TEST (StickHints, ToggleButtonsNamesAndShellControls)
{
    PadButtonMap map;
    EXPECT_EQ (StickHints::buttonForStickToggle (map, 0), 6);
    EXPECT_EQ (StickHints::buttonForStickToggle (map, 1), 7);
    map.actions[6] = PadActions::nothing;
    map.actions[15] = PadActions::lockLeftStick;
    map.actions[3] = PadActions::lockLeftStick;
    EXPECT_EQ (StickHints::buttonForStickToggle (map, 0), 3);   // the lowest bit
    map.actions[3] = map.actions[15] = PadActions::nothing;
    map.actions[18] = PadActions::lockLeftStick;               // the touchpad never counts
    EXPECT_EQ (StickHints::buttonForStickToggle (map, 0), -1);
    map.actions[6] = PadActions::lockLeftStick;
    map.actions[0] = PadActions::lockLeftStick;
    EXPECT_EQ (StickHints::buttonForStickToggle (map, 0), 6);   // the stick's own click first

    EXPECT_STREQ (StickHints::genericButtonName (6), "L3");
    EXPECT_STREQ (StickHints::genericButtonName (40), "TOUCHPAD");
    const int shell[19] { 0, 1, 2, 3, 9, 8, 15, 16, 10, 12, 14, -2, 6, 5, 7, 4, 11, 13, -1 };
    for (int b = 0; b < 19; ++b)
        EXPECT_EQ (shellButtonForPadBit (b), shell[b]) << b;
    EXPECT_EQ (shellButtonForPadBit (-5), 0);

    EXPECT_EQ (StickHints::stuckHintBounds ({ 404.0f, 92.0f, 512.0f, 272.0f }), juce::Rectangle<float> (460.0f, 146.0f, 400.0f, 100.0f));
    const juce::Rectangle<float> well (410.0f, 465.0f, 120.0f, 120.0f);
    EXPECT_EQ (StickHints::stickTagBounds (false, well), juce::Rectangle<float> (284.0f, 515.0f, 118.0f, 20.0f));
    EXPECT_EQ (StickHints::stickTagBounds (true, well), juce::Rectangle<float> (538.0f, 515.0f, 118.0f, 20.0f));

    EXPECT_FLOAT_EQ (StickHints::fitTag (20.0f, 40.0f).fontHeight, 10.0f);
    EXPECT_FLOAT_EQ (StickHints::fitTag (20.0f, 40.0f).width, 84.0f);
    EXPECT_NEAR (StickHints::fitTag (60.0f, 63.0f).fontHeight, 10.0f * 118.0f / 147.0f, 1e-4f);
    EXPECT_FLOAT_EQ (StickHints::fitTag (200.0f, 200.0f).fontHeight, 7.0f);
    EXPECT_FLOAT_EQ (StickHints::fitTag (200.0f, 200.0f).width, 118.0f);
}
