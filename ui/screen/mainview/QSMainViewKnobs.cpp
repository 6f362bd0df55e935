/*
 * Places the eight main knobs, their power buttons and the two stick mix knobs, and pushes main
 * knobs off whatever they overlap. A knob's place is its fixed base point plus an entry in
 * knobOffsets, and layout and collision zones both read that sum. nudgeKnobsClear drives the loop:
 * collectShellZones lists named rectangles, nudgeKnobOffsets shifts the offsets of colliding
 * knobs, and layoutMainKnobs moves the components before the next pass measures again.
 */
#include "ui/screen/mainview/KnobLayout.h"
#include "ui/editor/QSMainView.h"
#include "ui/look/Fonts.h"
#include "ui/pad/PadGeometry.h"

#include <cmath>

namespace
{
const juce::Point<float> stickMixCentres[2] { { 345.0f, 405.0f }, { 975.0f, 405.0f } };

// Round-to-nearest, halves to even (the default floating-point rounding mode).
juce::Point<int> roundedCentre (int k, juce::Point<float> offset)
{
    const auto c = knobBasePoint (k) + offset;
    return { (int) std::nearbyint (c.x), (int) std::nearbyint (c.y) };
}
} // namespace

// Bit 0 of k picks the column, bit 1 the row, and 4 or more the right-hand side. For k = 6 that is
// the lower row at y 660 and x = padFrameWidth - 238. Values outside 0 to 7 are clamped to the
// nearest knob.
juce::Point<float> knobBasePoint (int k)
{
    k = juce::jlimit (0, 7, k);
    const float y = (k & 2) == 0 ? 470.0f : 660.0f;
    const float left = (k & 1) == 0 ? 122.0f : 238.0f;
    const float right = (k & 1) == 0 ? padFrameWidth - 238.0f : padFrameWidth - 122.0f;
    return { k < 4 ? left : right, y };
}

// The box isn't centred on the knob: it reaches 52 above the centre and 62 below. Knob 0 with no
// offset has its centre at (122, 470) and its box at (68, 418).
juce::Rectangle<int> mainKnobBounds (int k, juce::Point<float> offset)
{
    const auto c = roundedCentre (k, offset);
    return { c.x - 54, c.y - 52, 108, 114 };
}

// Uses the same rounded centre as mainKnobBounds, so button and knob can't drift a pixel apart
// under a fractional offset. The button ends 58 above the centre, 6 clear of the knob's box.
juce::Rectangle<int> knobPowerBounds (int k, juce::Point<float> offset)
{
    const auto c = roundedCentre (k, offset);
    return { c.x - 56, c.y - 73, 15, 15 };
}

juce::Rectangle<int> stickMixKnobBounds (int k)
{
    const auto c = stickMixCentres[k == 0 ? 0 : 1].toInt();
    return { c.x - 25, c.y - 25, 50, 50 };
}

// Works in small steps, up to knobNudgePasses rounds, and stops early when nothing collides or
// nothing could move. True means some offset changed, not that the collisions are gone. zones must
// be callable; relayout may be empty.
bool nudgeKnobOffsets (std::array<juce::Point<float>, 8>& offsets, const juce::StringArray& names,
                       const std::function<std::vector<ShellZone>()>& zones, const std::function<void()>& relayout)
{
    bool movedAny = false;
    for (int pass = 0; pass < knobNudgePasses; ++pass)
    {
        // The rectangles stay those of the pass's start, even for a knob that moves twice in it.
        const auto list = zones();
        const auto pairs = findZoneCollisions (list);
        if (pairs.empty())
            break;

        bool moved = false;
        for (const auto& [i, k] : pairs)
        {
            const auto keyI = knobZoneKey (list[(size_t) i].name);
            const auto keyK = knobZoneKey (list[(size_t) k].name);
            // Neither zone belongs to a knob, so there is nothing here that may move.
            if (keyI.isEmpty() && keyK.isEmpty())
                continue;
            // When two knobs collide, the first of the pair moves and the second counts as the
            // obstacle.
            const auto& key = keyI.isNotEmpty() ? keyI : keyK;
            const auto& obstacle = keyI.isNotEmpty() ? list[(size_t) k] : list[(size_t) i];

            // A name that isn't in the list gives -1 and is skipped; a position past the eighth is
            // held at 7 to stay inside offsets.
            const int knob = juce::jmin (names.indexOf (key), 7);
            if (knob < 0)
                continue;

            auto& offset = offsets[(size_t) knob];
            const auto d = knobBasePoint (knob) + offset - obstacle.bounds.getCentre();
            const float length = std::hypot (d.x, d.y);
            // Straight away from the obstacle's centre: a knob 30 below it has d = (0, 30) and
            // moves down by one step. With the centres nearly on top of each other the direction
            // would be undefined, so down is used.
            const auto direction = length > 0.5f ? d / length : juce::Point<float> (0.0f, 1.0f);
            const auto next = offset + direction * knobNudgeStep;
            // The limit is on the total distance from the base point. A step that would pass it is
            // refused whole, not shortened.
            if (std::hypot (next.x, next.y) > knobNudgeLimit)
                continue;
            offset = next;
            moved = true;
        }
        if (! moved)
            break;
        movedAny = true;
        if (relayout)
            relayout();
    }
    return movedAny;
}

// Must follow a change to knobOffsets, or the components stay at their old places. The stick mix
// knobs have no offset and stay fixed.
void QSMainView::layoutMainKnobs()
{
    for (int k = 0; k < 8; ++k)
    {
        knobs[(size_t) k].setBounds (mainKnobBounds (k, knobOffsets[(size_t) k]));
        powerButtons[(size_t) k].setBounds (knobPowerBounds (k, knobOffsets[(size_t) k]));
    }
    for (int k = 0; k < 2; ++k)
        stickMixKnobs[(size_t) k].setBounds (stickMixKnobBounds (k));
}

void QSMainView::nudgeKnobsClear()
{
    if (nudgeKnobOffsets (knobOffsets, knobNames, [this] { return collectShellZones(); }, [this] { layoutMainKnobs(); }))
    {
        // Sticker slots were laid out around the old knob places.
        pad.stickerSlots.clear();
        pad.repaint();
    }
}

// Builds the list afresh on each call, so it reflects the current offsets, the shown page and the
// tour. Names matter as well as rectangles: nudgeKnobOffsets uses them to tell which zones belong
// to a knob and which of the eight it is.
std::vector<ShellZone> QSMainView::collectShellZones()
{
    std::vector<ShellZone> zones;
    zones.reserve (80);
    const auto add = [&zones] (juce::String name, juce::Rectangle<float> r) { zones.push_back ({ std::move (name), r }); };
    const auto control = [this] (int n) { return pad.controlRects[(size_t) n]; };

    add ("touchpad", screenRect);
    add ("sys:page", screenRect);
    if (systemPage.isShowing())
    {
        // Each SYSTEM row as far as it shows inside the page.
        const auto page = getLocalArea (&systemPage, systemPage.getLocalBounds()).toFloat();
        const auto clipped = [this, page] (juce::Component& c)
        {
            const auto r = getLocalArea (&c, c.getLocalBounds()).toFloat().getIntersection (page);
            return r.getWidth() < 0.0f || r.getHeight() < 0.0f ? juce::Rectangle<float>() : r;
        };
        // An empty rectangle gives way to the other one, so a button clipped out of the page
        // doesn't stretch the united zone.
        const auto unite = [] (juce::Rectangle<float> a, juce::Rectangle<float> b)
        {
            if (a.isEmpty())
                return b.isEmpty() ? a : b;
            return b.isEmpty() ? a : a.getUnion (b);
        };
        add ("sys:vibe", clipped (soundButtons[vibeButton]));
        add ("sys:stardust", clipped (starDustMeter));
        add ("sys:roll", clipped (resetGameButtons[rollSkinButton]));
        add ("sys:rates", clipped (collectionButtons[dropRatesButton]));
        add ("sys:era", unite (unite (unite (clipped (eraButtons[0]), clipped (eraButtons[3])), clipped (eraButtons[4])),
                               clipped (corruptedButton)));
        add ("sys:locker", clipped (collectionButtons[skinLockerButton]));
        add ("sys:stickers", clipped (collectionButtons[stickerBookButton]));
        add ("sys:buttons", clipped (collectionButtons[buttonsButton]));
    }
    add ("stickWell0", { 410.0f, 465.0f, 120.0f, 120.0f });
    add ("stickWell1", { 790.0f, 465.0f, 120.0f, 120.0f });
    add ("home", control (14).expanded (6.0f));
    add ("dpad", { 111.0f, 146.0f, 208.0f, 208.0f });
    add ("face", { 993.0f, 138.0f, 224.0f, 224.0f });
    for (int n : { 8, 9, 19, 20, 17 })
        add ("btn" + juce::String (n), control (n));
    for (const auto& [text, rect] : stickPlateLayout())
        add ("plate:" + text, rect);

    // The width follows the font and stays centred on x = 660: text 300 wide gives a zone 354 wide
    // starting at 483.
    const float wordmarkWidth = wordmarkFont().getStringWidthFloat ("GLIMMERKNOLL") + 54.0f;
    add ("wordmark", { 660.0f - wordmarkWidth * 0.5f, 628.0f, wordmarkWidth, 30.0f });
    add ("grille", { 640.0f, 594.0f, 40.0f, 30.0f });
    for (int side = 0; side < 2; ++side)
        add ("speaker" + juce::String (side), speakerStripPath (side, 0).getBounds().expanded (3.0f));
    for (int n : { 6, 5, 7, 4 })
        add ("btnFace" + juce::String (n), control (n));
    for (int n : { 0, 1, 2, 3 })
        add ("btnDpad" + juce::String (n), control (n));
    for (int n : { 10, 12, 11, 13 })
        add ("shoulder" + juce::String (n), control (n));
    add ("mediaPill", mediaPillRect (true));
    // Control 11 is listed among the shoulders already; during the tour it gets this second,
    // larger zone.
    if (tour.isVisible())
        add ("momentsPad", control (11).expanded (8.0f));
    add ("plugPrompt", { 490.0f, 724.0f, 340.0f, 26.0f });
    add ("sizeGrip", sizeGripBounds().toFloat());

    const auto nameFont = displayFont (10.5f);
    for (int k = 0; k < 8; ++k)
    {
        // With fewer than eight names the remaining knobs still get zones, under an empty name.
        const auto name = k < knobNames.size() ? knobNames[k] : juce::String();
        const auto c = knobCentre (k);
        // A long name is counted as 92 wide at most.
        const float w = juce::jlimit (0.0f, 92.0f, nameFont.getStringWidthFloat (name));
        add ("knob:" + name, mainKnobBounds (k, knobOffsets[(size_t) k]).toFloat());
        add ("name:" + name, { c.x - 38.0f, c.y - 75.0f, w, 18.0f });
        add ("power:" + name, knobPowerBounds (k, knobOffsets[(size_t) k]).toFloat());
    }
    for (int k = 0; k < 2; ++k)
    {
        const auto c = stickMixCentres[k].toInt();
        add ("mixKnob" + juce::String (k), stickMixKnobBounds (k).toFloat());
        add ("mixLabel" + juce::String (k), juce::Rectangle<int> (c.x - 44, c.y - 51, 88, 27).toFloat());
    }
    return zones;
}
