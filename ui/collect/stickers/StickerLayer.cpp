/*
 * Keeps placedStickers in step with the skin and the custom list, and moves its entries through
 * peel and fall. layoutStickers rebuilds the vector when its inputs change; pullSticker then picks
 * one entry through peelIndex and sets a lift target, which tickStickers approaches by a spring.
 * peelSticker ends the pull: a high enough lift, or force, marks the entry as peeled, records that
 * in the matching list and starts the fall. From there tickStickers advances fallTime and fallPose
 * turns it into a position. peelIndex and the userIndex of an entry are plain indices, so they
 * hold only as long as the vector and list keep their order.
 */
#include "ui/pad/QSPad.h"

#include "skins/model/SkinColours.h"
#include "engine/dsp/SeededRandom.h"
#include "ui/collect/stickers/StickerId.h"
#include "ui/look/LookState.h"
#include "ui/pad/PadGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The sticker layer that the controller view hosts: the placed stickers built from the rolled skin and the
// customStickers list, their peel spring and the fall of a sticker that came off (its painters are in
// StickerLayerPaint.cpp).

namespace
{
// Lets layoutStickers notice an edited list without keeping a copy of it; a null list counts as 0.
std::int32_t listHash (const juce::StringArray* list)
{
    return list == nullptr ? 0 : (std::int32_t) list->joinIntoString (";").hashCode();
}

// Greedy placement: the slots are shuffled, then each sticker takes the first one that is large
// enough and not crowded, or is dropped when none fits. The draws come from one seeded sequence,
// so adding, removing or reordering a draw changes the layout of existing seeds.
void placeSkinStickers (QSPad& pad, std::int32_t seed)
{
    const auto ids = skinStickers ((SkinSeed) seed);
    // True for seeds from 2^30 = 1073741824 up; negative seeds are ruled out even if their bit 30
    // is set.
    const bool legendary = seed >= 0 && ((seed >> 30) & 1) != 0;
    auto random = Random48::seeded (seed, 53, 11);

    // A copy, so the shuffle leaves the pad's own slot order alone and the next layout starts from
    // the same order.
    auto slots = pad.stickerSlots;
    for (auto k = slots.size(); k >= 2; --k)
    {
        // Scales a 32-bit draw to 0..k-1 without a modulo: with k = 10, a draw of 2^31 gives 5.
        const auto j = (size_t) (((std::uint64_t) random.next32() * k) >> 32);
        std::swap (slots[k - 1], slots[j]);
    }

    std::vector<PlacedSticker> placed;
    for (size_t i = 0; i < ids.size(); ++i)
    {
        const auto e = ids[i];
        const float r = random.nextFloat();
        const float wanted = legendary ? 30.0f + 14.0f * r : 34.0f + 12.0f * r;
        const auto design = stickerDesign (e);
        // Designs 11 to 14 are the ones made of words, MAKE ART to NO PLAN B. They may fill only
        // 0.78 of the slot radius: a slot of 40 allows 31.2.
        const float f = (design >= 11 && design <= 14) ? 0.78f : 1.0f;
        for (const auto& slot : slots)
        {
            const float h = std::min (wanted, f * slot.radius);
            if (h < 20.0f)
                continue;
            const bool crowded = std::any_of (placed.begin(), placed.end(), [&] (const PlacedSticker& o)
            {
                const float d = juce::Point<float> (o.x, o.y).getDistanceFrom ({ slot.x, slot.y });
                // Sizes are half-widths, so o.size + h is the distance at which two stickers
                // touch. Two of size 40 need 57.6 between centres on a legendary skin, which lets
                // them overlap, and 88 otherwise. A slot already taken has distance 0 and so is
                // refused here as well.
                return legendary ? d < 0.72f * (o.size + h) : d < o.size + h + 8.0f;
            });
            if (crowded)
                continue;
            PlacedSticker s;
            s.id = e;
            // The index into ids, not into placed, so a dropped sticker does not renumber the
            // later ones and the peeled list's seed:index keys keep their meaning.
            s.skinIndex = (std::int32_t) i;
            s.userIndex = -1;
            s.x = slot.x;
            s.y = slot.y;
            s.size = h;
            s.rotation = (random.nextFloat() - 0.5f) * 0.6f;
            // A peeled sticker is still placed and keeps its slot, so the others stay where they
            // were.
            s.peeledOff = pad.peeledList != nullptr
                          && pad.peeledList->contains (juce::String (seed) + ":" + juce::String ((int) i));
            placed.push_back (s);
            break;
        }
    }
    pad.placedStickers.insert (pad.placedStickers.end(), placed.begin(), placed.end());
}

} // namespace

// A value out of range gives the fallback and is not clamped: a size of 200 with limits 8 and 160
// becomes the fallback 30. The character test rejects words such as nan and inf, and the finite
// test catches numbers too large for a float, such as 1e99.
float parseBoundedFloat (const juce::String& text, float min, float max, float fallback)
{
    const auto t = text.trim();
    if (t.isEmpty() || ! t.containsOnly ("0123456789.-+eE"))
        return fallback;
    const auto v = (float) t.getDoubleValue();
    if (! std::isfinite (v) || v < min || v > max)
        return fallback;
    return v;
}

// The pose has two parts that meet at slideDuration: an eased slide to fallExit with a small hop,
// then a free fall that shrinks and fades. Both give the exit point, scale 1, phase 2.2 and the
// same angle at the join, so a constant changed in one part must be changed in the other or the
// sticker jumps.
FallPose fallPose (const PlacedSticker& s)
{
    FallPose p;
    const float t = s.fallTime, d = s.slideDuration;
    if (t < d)
    {
        const float c = juce::jlimit (0.0f, 1.0f, d > 0.0f ? t / d : 1.0f);
        // Rises from 0 to 1 and back over the slide, so halfway the sticker is 26 units higher and
        // 1.16 times as large.
        const float e = std::sin (juce::MathConstants<float>::pi * c);
        const float k = c * c * (3.0f - 2.0f * c);
        p.x = s.fallStart.x + (s.fallExit.x - s.fallStart.x) * k;
        p.y = s.fallStart.y + (s.fallExit.y - s.fallStart.y) * k - 26.0f * e;
        p.scale = 1.0f + 0.16f * e;
        p.angle = s.rotation + 0.6f * s.spin * c;
        p.phase = 2.2f * c;
        p.alpha = 1.0f;
        return p;
    }
    // Time since the exit. At a = 1 the scale is 1 / 1.75 = 0.57 and alpha about 0.61; alpha
    // reaches 0 at 3.2, the point where tickStickers ends the fall.
    const float a = t - d;
    p.x = s.fallExit.x + 240.0f * a * s.fallDir.x;
    p.y = s.fallExit.y + 240.0f * a * s.fallDir.y + 410.0f * a * a;
    p.scale = 1.0f / (1.0f + 0.75f * a);
    p.angle = s.rotation + (0.6f + 0.5f * a) * s.spin;
    p.phase = 2.2f + 1.3f * a;
    p.alpha = std::pow (juce::jlimit (0.0f, 1.0f, 1.0f - a / 3.2f), 1.3f);
    return p;
}

juce::Rectangle<float> stickerBounds (const PlacedSticker& s)
{
    const auto p = fallPose (s);
    // Margin around the sticker that grows with its scale: size 40 at scale 1 gives 32, so a
    // square with sides of 144.
    const float m = s.size * p.scale * 0.6f + 8.0f;
    const float side = std::max (0.0f, 2.0f * s.size + 2.0f * m);
    return { p.x - s.size - m, p.y - s.size - m, side, side };
}

juce::Rectangle<float> stickerRepaintArea (const PlacedSticker& s)
{
    if (s.fallTime >= 0.0f)
        return stickerBounds (s);
    const float h = 1.5f * s.size + 12.0f;
    return { s.x - h, s.y - h, 2.0f * h, 2.0f * h };
}

void QSPad::layoutStickers()
{
    const auto seed = activeSkinSeed;
    const auto finish = look != nullptr ? look->finish : 0;
    const auto hash = listHash (customList);
    // Seed, finish and list hash together are the key of the current layout. Without this return
    // each call would rebuild the stickers and lose their lift and fall state.
    if (seed == layoutSeed && finish == layoutFinish && hash == layoutListHash)
        return;
    layoutSeed = layoutSkinSeed = seed;
    layoutFinish = finish;
    layoutListHash = hash;
    placedStickers.clear();
    // The old index would point into the rebuilt vector at some other sticker.
    peelIndex = -1;
    // The user stickers follow the skin stickers even when placing those fails part way.
    const juce::ScopeGuard appendUserStickers { [this] { parseUserStickers(); } };
    if (finish == 18 && ! stickerSlots.empty())
        placeSkinStickers (*this, seed);
}

std::vector<juce::Path> QSPad::controlKeepOutShapes() const
{
    return controlKeepOutShapes (controlRects, isControlActive (18));
}

// Outlines in pad coordinates: 18 shapes, or 19 with control 18. They come grouped by kind and
// carry no control number, so a caller cannot tell from the position alone which control a shape
// belongs to.
std::vector<juce::Path> QSPad::controlKeepOutShapes (const std::array<juce::Rectangle<float>, numControls>& controlRects,
                                                     bool control18Active)
{
    std::vector<juce::Path> shapes;
    for (int c : { 0, 1, 2, 3, 10, 11, 12, 13, 17, 19, 20 })
    {
        juce::Path p;
        p.addRoundedRectangle (controlRects[(size_t) c], 8.0f);
        shapes.push_back (std::move (p));
    }
    for (int c : { 8, 9 })
    {
        const auto& r = controlRects[(size_t) c];
        const float radius = 0.5f * std::min (r.getWidth(), r.getHeight());
        // The star reaches a full radius up but only about 0.81 of it down, so its centre is moved
        // down a little.
        const juce::Point<float> centre (r.getCentreX(), r.getCentreY() + 0.06f * radius);
        juce::Path star;
        for (int k = 0; k < 10; ++k)
        {
            // Ten corners 36 degrees apart, starting straight up. Even k are tips and odd k
            // notches: k = 5 points straight down at 0.48 of the radius.
            const float a = (float) k * juce::MathConstants<float>::pi / 5.0f - juce::MathConstants<float>::halfPi;
            const float d = (k % 2 == 0) ? radius : 0.48f * radius;
            const juce::Point<float> q (centre.x + d * std::cos (a), centre.y + d * std::sin (a));
            if (k == 0)
                star.startNewSubPath (q);
            else
                star.lineTo (q);
        }
        star.closeSubPath();
        shapes.push_back (star.createPathWithRoundedCorners (0.12f * radius));
    }
    if (control18Active)
    {
        const auto& r = controlRects[18];
        juce::Path capsule;
        capsule.addRoundedRectangle (r, 0.5f * r.getHeight());
        shapes.push_back (std::move (capsule));
    }
    for (int c : { 6, 5, 7, 4, 14 })
    {
        juce::Path p;
        p.addEllipse (controlRects[(size_t) c]);
        shapes.push_back (std::move (p));
    }
    return shapes;
}

// Reads entries of the form id:x:y:rotation:size and ignores further fields. An entry with a bad x
// or y is skipped, while a bad rotation becomes 0 and a bad size 30. The x that peelSticker writes
// over a peeled entry has a single field, so it is skipped too.
void QSPad::parseUserStickers()
{
    if (customList == nullptr)
        return;
    std::vector<juce::Rectangle<float>> boxes;
    for (const auto& shape : controlKeepOutShapes())
        boxes.push_back (shape.getBounds());
    const auto& list = *customList;
    for (int p = 0; p < list.size(); ++p)
    {
        juce::StringArray f;
        f.addTokens (list[p], ":", "");
        if (f.size() < 5)
            continue;
        PlacedSticker s;
        s.id = stickerIdFromText (f[0]);
        const float bad = std::numeric_limits<float>::quiet_NaN();
        s.x = parseBoundedFloat (f[1], 0.0f, 1320.0f, bad);
        s.y = parseBoundedFloat (f[2], 0.0f, 990.0f, bad);
        if (std::isnan (s.x) || std::isnan (s.y))
            continue;
        s.rotation = parseBoundedFloat (f[3], -7.0f, 7.0f, 0.0f);
        s.size = parseBoundedFloat (f[4], 8.0f, 160.0f, 30.0f);
        // The unrotated square is tested against the bounds of each shape, so a sticker near a
        // star or round control can be flagged without touching its outline. It is placed all the
        // same.
        const juce::Rectangle<float> square (s.x - s.size, s.y - s.size, 2.0f * s.size, 2.0f * s.size);
        for (const auto& b : boxes)
            if (b.getWidth() > 0.0f && b.getHeight() > 0.0f && square.intersects (b))
                s.overControl = true;
        s.skinIndex = 0;
        // The position in the list with skipped entries counted, as peelSticker writes back to
        // this index.
        s.userIndex = p;
        placedStickers.push_back (s);
    }
}

// Ends the current pull. Above a lift of 0.8, or with force, the sticker comes off; otherwise its
// present lift becomes the target, so one let go at 0.5 stays curled at 0.5.
void QSPad::peelSticker (bool force)
{
    if (peelIndex < 0 || peelIndex >= (int) placedStickers.size())
    {
        peelIndex = -1;
        return;
    }
    auto& s = placedStickers[(size_t) peelIndex];
    const float x = s.lift;
    if (x > 0.8f || force)
    {
        s.peeledOff = true;
        s.liftTarget = x;
        startStickerFall (s);
        if (s.userIndex >= 0 && customList != nullptr)
        {
            // The entry is overwritten and not removed, which keeps the userIndex of the other
            // stickers valid.
            if (s.userIndex < customList->size())
                customList->set (s.userIndex, "x");
            // Takes over the hash of the edited list, so layoutStickers sees no change and does
            // not clear the sticker that has just begun to fall.
            layoutListHash = listHash (customList);
        }
        else if (s.userIndex < 0 && peeledList != nullptr)
        {
            // The seed of the layout the sticker came from: layoutSeed may already be -1 for the next one.
            peeledList->add (juce::String (layoutSkinSeed) + ":" + juce::String (s.skinIndex));
        }
        // Called once the lists and the fall are set up, and s is not used afterwards.
        if (onStickerPeeled)
            onStickerPeeled (s.id, s.userIndex >= 0);
    }
    else
    {
        s.liftTarget = x;
    }
    peelIndex = -1;
}

// Sets only the direction and the target; the lift itself follows in tickStickers. A bad index or
// a sticker already peeled leaves the current pull as it was.
void QSPad::pullSticker (std::int32_t index, juce::Point<float> pull, float target)
{
    if (index < 0 || index >= (std::int32_t) placedStickers.size())
        return;
    auto& s = placedStickers[(size_t) index];
    if (s.peeledOff)
        return;
    peelIndex = index;
    s.grabbedAtCentre = false;
    const float d = pull.getDistanceFromOrigin();
    if (d > 0.01f)
    {
        // Unit vector against the pull: a pull of (30, 40) gives (-0.6, -0.8).
        const auto n = -pull / d;
        if (s.lift < 0.03f)
        {
            s.peelDir = n;
        }
        else
        {
            // Once the sticker is lifted the direction turns by a 12 percent blend per call, so
            // the curl does not snap round. An exact reversal gives 0.76 of the old vector, which
            // scales back to the old direction.
            const auto m = s.peelDir + (n - s.peelDir) * 0.12f;
            const float l = m.getDistanceFromOrigin();
            if (l > 0.01f)
                s.peelDir = m / l;
        }
        s.grabDir = s.peelDir;
    }
    s.liftTarget = juce::jlimit (0.0f, 1.0f, target);
    repaint();
}

void QSPad::startStickerFall (PlacedSticker& s)
{
    // Copied before the fall fields are set, so the mark stays at the place the sticker came from.
    PeelResidue mark { s, 0.0f };
    mark.sticker.fallTime = -1.0f;
    mark.sticker.lightingValid = false;
    peelResidues.push_back (mark);

    const auto len = s.peelDir.getDistanceFromOrigin();
    const juce::Point<float> u = len > 0.01f ? -s.peelDir / len : juce::Point<float> (0.0f, 1.0f);
    const auto& outline = controllerOutline();
    const juce::Point<float> centre (s.x, s.y);
    float h = 0.0f;
    // Walks from the centre in steps of 4 until it leaves the controller outline; 1600 bounds the
    // loop if it never does.
    while (h < 1600.0f && outline.contains (centre + u * h, 1.0f))
        h += 4.0f;
    s.fallTime = 0.0f;
    s.fallStart = centre;
    s.fallDir = u;
    s.fallExit = centre + u * (0.6f * s.size + h);
    // Longer ways take longer: size 40 and h = 400 give an exit 424 away and 440 / 1100 + 0.32 =
    // 0.72.
    s.slideDuration = (s.size + h) / 1100.0f + 0.32f;

    // The spin depends on the skin index, the whole-unit x and the id only, in 32-bit wrap-around.
    const auto wholeX = std::isfinite (s.x) ? (std::int64_t) juce::jlimit (-2.0e9f, 2.0e9f, s.x) : 0;
    const auto start = (std::int32_t) (std::uint32_t) ((std::uint64_t) ((std::int64_t) s.skinIndex * 31 + wholeX + s.id));
    auto random = Random48::seeded (start, 1, 0);
    const float sign = random.nextFloat() < 0.5f ? -1.0f : 1.0f;
    // Between 0.8 and 2.2 either way; the sign uses the first draw and the amount the second.
    s.spin = (random.nextFloat() * 1.4f + 0.8f) * sign;
}

// Advances falls, lift springs and residues by dt and returns true when it asked for a repaint.
// Falls and residues collect a dirty area, while a moving lift repaints everything.
bool QSPad::tickStickers (float dt)
{
    juce::Rectangle<float> area;
    const auto add = [&area] (juce::Rectangle<float> r)
    {
        if (! r.isEmpty())
            area = area.isEmpty() ? r : area.getUnion (r);
    };
    bool moved = false;
    for (auto& s : placedStickers)
    {
        if (s.fallTime >= 0.0f)
        {
            // The area before the step is added as well as the one after it, or the old picture
            // would stay on screen.
            add (stickerBounds (s));
            s.fallTime += dt;
            if (s.fallTime >= s.slideDuration + 3.2f)
                s.fallTime = -1.0f;
            else
                add (stickerBounds (s));
        }
        else if (std::abs (s.liftTarget - s.lift) > 0.002f || std::abs (s.liftVelocity) > 0.01f)
        {
            const float k = s.lift > s.liftTarget ? 140.0f : 70.0f;
            // Critical damping for stiffness k, so the lift settles without swinging; going down
            // is stiffer than going up.
            const float c = 2.0f * std::sqrt (k);
            // Splits the step into parts of at most 0.008 to keep the stiff spring stable: a dt of
            // 0.02 becomes 3 parts.
            const int n = std::max (1, (int) std::ceil (dt / 0.008f));
            const float h = dt / (float) n;
            for (int i = 0; i < n; ++i)
            {
                s.liftVelocity += ((s.liftTarget - s.lift) * k - s.liftVelocity * c) * h;
                s.lift = juce::jlimit (0.0f, 1.0f, s.lift + s.liftVelocity * h);
            }
            if (std::abs (s.liftTarget - s.lift) <= 0.002f && std::abs (s.liftVelocity) <= 0.01f)
            {
                // Snaps to the target so that the test above fails on the next tick and the
                // repaints stop.
                s.lift = s.liftTarget;
                s.liftVelocity = 0.0f;
            }
            moved = true;
        }
    }
    for (auto& r : peelResidues)
    {
        const float before = r.age;
        r.age += dt;
        // A residue asks for no repaint up to age 5. After that its area is added on each tick,
        // including the one that erases it below, so its last picture is cleared.
        if (before > 5.0f || r.age > 5.0f)
        {
            const auto& c = r.sticker;
            add ({ c.x - 1.5f * c.size, c.y - 1.5f * c.size, 3.0f * c.size, 3.0f * c.size });
        }
    }
    peelResidues.erase (std::remove_if (peelResidues.begin(), peelResidues.end(),
                                        [] (const PeelResidue& r) { return r.age > 15.1f; }),
                        peelResidues.end());
    if (moved)
    {
        repaint();
        return true;
    }
    if (! area.isEmpty())
    {
        repaint (area.getSmallestIntegerContainer());
        return true;
    }
    return false;
}
