/*
 * Works out where the locker's cards, buttons and pages lie, in which order the skins are listed,
 * and how the middle card moves. Rectangles are computed from the panel's current size on each
 * call, so a resize needs no update here. The carousel position is a running number that may pass
 * either end of the list, and wrapIndex brings it back to an entry. updatePose advances the motion
 * by one time step, switching between a short greeting and an endless idle sway by the sign of
 * poseBlend, and currentPose reads that state without changing it.
 */
#include "skins/locker/SkinLocker.h"

#include <algorithm>
#include <cmath>

#include "skins/locker/SkinRef.h"
#include "skins/model/SkinModel.h"

// The locker's saved entries, the geometry of its carousel, grid and header, the sort orders and the hero card's
// pose.

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
constexpr float twoPi = juce::MathConstants<float>::twoPi;

// Nearest integer, halves away from zero.
int nearest (float v)
{
    return (int) std::lround (v);
}

float smooth (float s)
{
    return s * s * (3.0f - 2.0f * s);
}

/** h = h x 31 + code point over the text, in 32 bits. */
std::uint32_t textHash (const juce::String& text)
{
    std::uint32_t h = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        h = h * 31u + (std::uint32_t) p.getAndAdvance();
    return h;
}

// One width per sort mode, in the order of the modes 0 to 3.
constexpr std::array<int, 4> sortButtonWidths { 118, 90, 170, 90 };
} // namespace

// A higher rank is rarer. Finish 20 tops the scale with 12, finish 18 is ranked by its tier, and
// other finishes share 0.
int rarityRank (const juce::String& skinRef)
{
    int finish = 0, value = 0;
    parseSkinString (skinRef, finish, value);
    if (finish == 20)
        return 12;
    if (finish != 18)
        return 0;
    // Tiers are not numbered by rarity, hence the table: tier 6 ranks 11, while tier 7 ranks only
    // 6, below tier 4 with 7.
    static constexpr std::array<int, 10> byTier { 2, 3, 4, 5, 7, 10, 11, 6, 8, 9 };
    return byTier[(size_t) juce::jlimit (0, 9, (int) skinTier (value))];
}

// Rarest first. Equal ranks give false both ways round, as the sort's strict ordering demands.
bool rarityRankBefore (const juce::StringArray& locker, int a, int b)
{
    return rarityRank (locker[a]) > rarityRank (locker[b]);
}

//==============================================================================
// Entries.

int HelpOverlay::SkinLocker::wrapIndex (int index) const
{
    const auto n = (juce::int64) juce::jmax (1, owner->settings->locker.size());
    // The second modulo lifts negative indexes: with 5 entries, -1 % 5 is -1, plus 5 is 4. An
    // empty locker counts as one entry and gives 0.
    return (int) ((((juce::int64) index % n) + n) % n);
}

juce::String HelpOverlay::SkinLocker::lockerRefAt (int index) const
{
    const auto& entries = owner->settings->locker;
    return entries.isEmpty() ? juce::String() : entries[wrapIndex (index)];
}

int HelpOverlay::SkinLocker::currentEntry() const
{
    return wrapIndex (nearest (carouselPos));
}

//==============================================================================
// Geometry.

juce::Rectangle<float> HelpOverlay::SkinLocker::carouselCardBounds (float x) const
{
    // x is the distance from the middle in cards, negative to the left. For a 1000 x 600 panel the
    // middle card is min (324, 380) = 324 wide and 243 high.
    const auto W = (float) getWidth(), H = (float) getHeight();
    const float m = juce::jmin (0.54f * H, 0.38f * W);
    const float c = std::abs (x);
    // Both branches give 0.58 m at one card's distance, so the size doesn't jump there. The
    // shrinking stops at 0.4 m, reached 2.5 cards out.
    const float w = c <= 1.0f ? m * (1.0f - 0.42f * c) : m * juce::jmax (0.4f, 0.58f - 0.12f * (c - 1.0f));
    const float h = 0.75f * w;
    // Smaller cards have their centres a little lower, by 18 % of the height they lost.
    const float top = (0.75f * m - h) * 0.18f + 0.455f * H - h * 0.5f;
    const float step1 = 0.79f * m + 34.0f, step2 = 0.52f * m + 24.0f;
    const float d = c <= 1.0f ? step1 * c : step1 + step2 * (c - 1.0f);
    const float centre = W * 0.5f + (x < 0.0f ? -d : d);
    return { centre - w * 0.5f, top, w, h };
}

juce::Rectangle<float> HelpOverlay::SkinLocker::heroButtonBounds (int i, int n) const
{
    n = juce::jmax (1, n);
    const auto r = carouselCardBounds (0.0f);
    // The row is 500 wide with gaps of 10, whatever n is: three buttons get 160 each, four get
    // 117.5.
    const float bw = (500.0f - 10.0f * (float) (n - 1)) / (float) n;
    return { r.getCentreX() - 250.0f + (bw + 10.0f) * (float) i, r.getBottom() + 108.0f, bw, 34.0f };
}

bool HelpOverlay::SkinLocker::showsHeroButtons() const
{
    return (! owner->settings->locker.isEmpty() || unsavedRoll.isNotEmpty()) && settleTime > 0.35f && ! dragging
           && revealTime < 0.0f;
}

juce::Rectangle<float> HelpOverlay::SkinLocker::gridCardBounds (int i) const
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    // Never a negative size, however small the locker.
    const float cw = juce::jmax (0.0f, (juce::jmax (0.0f, W - 40.0f) - 48.0f) / 5.0f);
    // Two rows fit the height left under the header and above the hint, unless the cards would
    // then be taller than 1.25 times their width. A 1000 x 600 panel gives 219, under the cap of
    // 228.
    const float ch = juce::jmax (0.0f, juce::jmin ((juce::jmax (0.0f, juce::jmax (0.0f, H - 112.0f) - 38.0f) - 12.0f) * 0.5f, 1.25f * cw));
    // Five cards to a row: i = 7 is the third card of the second row. Scrolling moves the cards
    // up.
    return { (float) (i % 5) * (cw + 12.0f) + 20.0f, (float) (i / 5) * (ch + 12.0f) + 112.0f - gridScroll, cw, ch };
}

juce::Rectangle<float> HelpOverlay::SkinLocker::sortButtonBounds (int index) const
{
    index = juce::jlimit (0, 3, index);
    float x = 22.0f;
    // Adds up the buttons to the left: index 2 starts at 22 + 126 + 98 = 246.
    for (int i = 0; i < index; ++i)
        x += (float) sortButtonWidths[(size_t) i] + 8.0f;
    return { x, 76.0f, (float) sortButtonWidths[(size_t) index], 26.0f };
}

juce::Rectangle<float> HelpOverlay::SkinLocker::closeButtonBounds() const
{
    return { (float) getWidth() - 44.0f, 8.0f, 32.0f, 32.0f };
}

juce::Rectangle<float> HelpOverlay::SkinLocker::ratesButtonBounds() const
{
    return { (float) getWidth() - 374.0f, 12.0f, 104.0f, 28.0f };
}

juce::Rectangle<float> HelpOverlay::SkinLocker::oddsPageBounds() const
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    return { 22.0f, 76.0f, juce::jmax (0.0f, W - 44.0f), juce::jmax (0.0f, juce::jmax (0.0f, H - 76.0f) - 10.0f) };
}

bool HelpOverlay::SkinLocker::showsOddsSelection() const
{
    return owner->padDriven || oddsCursorShown;
}

bool HelpOverlay::SkinLocker::isPlainGrid() const
{
    return gridMode && ! oddsOpen && replaceCandidate.isEmpty();
}

//==============================================================================
// Sort orders.

const std::vector<int>& HelpOverlay::SkinLocker::sortedOrder()
{
    // The result is a reference to the cache, which a later call may rewrite, so callers shouldn't
    // hold on to it across a change of the locker or the sort mode.
    const auto& entries = owner->settings->locker;
    const auto& history = owner->settings->equipHistory;
    const int mode = juce::jlimit (0, 3, owner->settings->lockerSort);
    const auto n = (size_t) entries.size();

    // Unsigned, so the hash wraps as intended.
    std::uint64_t key = (std::uint64_t) mode * 1000003u + n + 1u;
    for (const auto& entry : entries)
        key = key * 31u + textHash (entry);
    // The history only affects mode 2, so equipping a skin doesn't force a new sort in the other
    // modes.
    if (mode == 2)
        for (const auto& entry : history)
            key = key * 37u + textHash (entry);

    if (key == sortedOrderKey && sortedOrderCache.size() == n)
        return sortedOrderCache;

    sortedOrderKey = key;
    sortedOrderCache.resize (n);
    // Starts in saved order, which is already the answer for mode 0 and the tie-break for the
    // stable sorts below.
    for (size_t i = 0; i < n; ++i)
        sortedOrderCache[i] = (int) i;

    if (mode == 1)
    {
        std::stable_sort (sortedOrderCache.begin(), sortedOrderCache.end(),
                          [&entries] (int a, int b) { return rarityRankBefore (entries, a, b); });
    }
    else if (mode == 2)
    {
        std::vector<int> worn (n);
        for (size_t i = 0; i < n; ++i)
        {
            const int at = history.indexOf (entries[(int) i]);
            // Entries missing from the history go behind the worn ones and keep their saved order
            // among themselves.
            worn[i] = at < 0 ? 100000 : at;
        }
        std::stable_sort (sortedOrderCache.begin(), sortedOrderCache.end(),
                          [&worn] (int a, int b) { return worn[(size_t) a] < worn[(size_t) b]; });
    }
    else if (mode == 3)
    {
        std::reverse (sortedOrderCache.begin(), sortedOrderCache.end());
    }
    return sortedOrderCache;
}

void HelpOverlay::SkinLocker::setSortMode (int mode)
{
    // Clamped before it is stored, and stored before the settings are reported as changed.
    owner->settings->lockerSort = juce::jlimit (0, 3, mode);
    owner->settingsChanged();
    gridScroll = 0.0f;
    gridTime = 0.0f;
    if (owner->playCue)
        owner->playCue (81);
}

//==============================================================================
// The hero pose.

HeroPose HelpOverlay::SkinLocker::idlePose() const
{
    const float a = idleTime;
    // Fades the swaying in over the first 1.4, so a new style starts from rest.
    const float e = smooth (juce::jlimit (0.0f, 1.0f, a / 1.4f));
    HeroPose p;
    switch (idleStyle)
    {
        case 1:
            p.yaw = 0.28f * a;
            p.pitch = 0.2f + 0.07f * e * std::sin (1.05f * a);
            p.roll = 0.05f * e * std::sin (0.7f * a);
            p.lift = -16.0f * e * std::sin (1.05f * a);
            break;
        case 2:
            p.yaw = 0.5f * e * std::sin (0.9f * a);
            p.pitch = 0.2f + 0.05f * e * std::sin (0.9f * a);
            p.roll = 0.13f * e * std::sin (1.8f * a);
            p.lift = 6.0f * e * std::sin (1.8f * a + 1.5f) - 6.0f * e;
            break;
        case 3:
            p.yaw = 0.85f * e * std::sin (0.55f * a);
            p.pitch = 0.2f + 0.1f * e * std::sin (1.1f * a);
            p.lift = 8.0f * e * std::sin (1.1f * a);
            break;
        case 4:
            p.yaw = 0.9f * a;
            p.roll = 0.08f * e * std::sin (a);
            p.lift = -10.0f * e * (0.6f + 0.4f * std::sin (2.0f * a));
            break;
        default:
            // The sine never outruns the steady turn: the speed swings between 0.308 and 0.792, so
            // the card doesn't turn back.
            p.yaw = 0.55f * a - 0.22f * std::sin (1.1f * a);
            p.lift = 5.0f * e * std::sin (1.3f * a);
            break;
    }
    return p;
}

HeroPose HelpOverlay::SkinLocker::currentPose() const
{
    // A negative poseBlend means no greeting is running. The idle turn then continues from
    // idleYaw.
    if (poseBlend < 0.0f)
    {
        auto p = idlePose();
        p.yaw += idleYaw;
        return p;
    }

    const float b = juce::jlimit (0.0f, 1.0f, poseBlend / 0.8f);
    const float e = 1.0f - std::pow (1.0f - b, 3.0f);
    // sin (h) is 0 at both ends of the greeting, so hops and lifts begin and end at nothing.
    const float h = pi * b;
    float pitch = 0.2f, roll = 0.0f, lift = 0.0f;
    switch (poseKind)
    {
        case 1: // hop
            pitch = 0.2f + 0.12f * std::sin (h);
            lift = -40.0f * std::sin (h) * (1.0f - 0.25f * b);
            break;
        case 2: // wiggle
            roll = 0.3f * (1.0f - b) * std::sin (3.0f * h);
            lift = -8.0f * std::sin (h);
            break;
        case 3: // roll over
            // Ends on a full turn, which looks the same as the roll of 0 that idling starts with.
            roll = twoPi * smooth (b);
            lift = -14.0f * std::sin (h);
            break;
        default:
            break;
    }
    HeroPose p;
    // The start pose fades out as the greeting's own motion is added. At b = 0 this is exactly
    // poseFrom, at b = 1 the yaw is poseToYaw.
    p.yaw = poseFromYaw + (poseToYaw - poseFromYaw) * e;
    p.pitch = (poseFrom.pitch - 0.2f) * (1.0f - e) + pitch;
    p.roll = poseFrom.roll * (1.0f - e) + roll;
    p.lift = poseFrom.lift * (1.0f - e) + lift;
    return p;
}

void HelpOverlay::SkinLocker::startIdleStyle (float yaw)
{
    int v = poseRandom.nextInt (5);
    // A repeated pick moves on to the next style, so the same one doesn't follow itself.
    if (v == idleStyle)
        v = (v + 1) % 5;
    idleStyle = v;
    idleYaw = yaw;
    idleTime = 0.0f;
}

void HelpOverlay::SkinLocker::settlePose()
{
    if (poseBlend < 0.0f)
        return;
    // The yaw must be read while poseBlend is still running; after the reset currentPose would
    // return the idle pose instead.
    idleYaw = currentPose().yaw;
    poseBlend = -1.0f;
    idleTime = 0.0f;
}

void HelpOverlay::SkinLocker::updatePose (float dt)
{
    idleTime += dt;
    const int target = nearest (carouselTarget);
    const bool held = dragging || revealTime >= 0.0f || gridMode;

    if (held)
    {
        if (poseBlend >= 0.0f)
        {
            idleYaw = currentPose().yaw;
            poseBlend = -1.0f;
            idleTime = 0.0f;
        }
        // Forgets the greeted entry, so the card is greeted again once it is let go.
        posedIndex = -99999;
    }
    else if (poseBlend >= 0.0f && target != posedIndex)
    {
        settlePose();
    }

    // A new entry that has nearly come to rest in the middle is greeted.
    if (! held && ! owner->settings->locker.isEmpty() && unsavedRoll.isEmpty() && target != posedIndex
        && std::abs (carouselTarget - carouselPos) < 0.14f)
    {
        posedIndex = target;
        if (owner->playCue)
        {
            owner->playCue (74);
            owner->playCue (81);
        }
        // Any running greeting was ended above, so this is the idle pose the card shows now.
        poseFrom = currentPose();
        int kind = poseRandom.nextInt (5);
        if (kind == poseKind)
            kind = (kind + 1) % 5;
        poseKind = kind;
        const float yaw = poseFrom.yaw;
        poseFromYaw = yaw;
        // Greetings end on a whole turn, facing front. From yaw 0, kind 4 needs at least 1.6 turns
        // and goes 2, kinds 0 and 1 need 0.6 and go 1, and kinds 2 and 3 take the nearest, 0.
        const float turns = kind == 4 ? std::ceil ((yaw + 3.2f * pi) / twoPi)
                          : kind <= 1 ? std::ceil ((yaw + 1.2f * pi) / twoPi)
                                      : (float) nearest (yaw / twoPi);
        poseToYaw = twoPi * turns;
        poseBlend = 0.0f;
    }

    if (poseBlend >= 0.0f)
    {
        poseBlend += dt;
        if (poseBlend >= 0.8f)
        {
            poseBlend = -1.0f;
            // Idling picks up at the yaw the greeting ended on, so the card doesn't jump.
            startIdleStyle (poseToYaw);
        }
    }
}
