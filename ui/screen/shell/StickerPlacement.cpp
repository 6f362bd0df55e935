/*
 * Decides where a dropped sticker lands and turns it into a text record and back. A drop gets its
 * size from the id, tries the drop point and then ever farther offsets, and is appended to the
 * list only when a spot passes both the shell test and the distance test against placed stickers.
 * Reading a record back checks each field, because the text comes from a stored setting.
 */
#include "ui/screen/shell/StickerPlacement.h"

#include <algorithm>
#include <cmath>

namespace
{
// An ignored zone never matters, a tolerant one may be covered a little, and a blocking one not at
// all.
enum class Kind { ignored, tolerant, blocking };

// Blocking is the default, so a zone with a new name keeps stickers away until it is listed here.
Kind kindOf (const juce::String& n)
{
    if (n == "plugPrompt" || n == "sizeGrip")
        return Kind::ignored;
    if (n.startsWith ("btn") || n.startsWith ("shoulder") || n == "home" || n == "dpad" || n == "face" || n == "mediaPill")
        return Kind::tolerant;
    return Kind::blocking;
}

// Wider than isCircleZone: knobs and mix knobs count as circles here, while zonesOverlap treats
// them as rectangles.
bool isRound (const juce::String& n)
{
    return n.startsWith ("stickWell") || n.startsWith ("btnFace") || n.startsWith ("knob:") || n.startsWith ("mixKnob")
           || n == "dpad" || n == "face" || n == "home";
}

bool hits (const ShellZone& z, bool round, juce::Point<float> q)
{
    if (round)
        return q.getDistanceFrom (z.bounds.getCentre()) < z.bounds.getWidth() * 0.5f + 2.0f;
    const auto g = z.bounds.expanded (2.0f);
    return q.x >= g.getX() && q.y >= g.getY() && q.x < g.getRight() && q.y < g.getBottom();
}

bool ringOnShell (juce::Point<float> p, float radius, const OutlinePolygon& outline)
{
    for (int k = 0; k < 16; ++k)
    {
        const double a = juce::MathConstants<double>::twoPi * k / 16.0;
        if (! outline.contains ({ p.x + radius * (float) std::cos (a), p.y + radius * (float) std::sin (a) }))
            return false;
    }
    return true;
}
} // namespace

// The multiplication wraps in 32 bits and two of its bits choose the size, so an id gets the same
// size each time: id 0 gives 24 and id 1 gives 50.
float stickerSizeFor (StickerId id) noexcept
{
    const auto h = (std::uint32_t) id * 0x9E3779B1u;
    return stickerSizes[(h >> 13) & 3u];
}

// Runs the cheap tests on the centre first, then samples the disc against nearby zones, and checks
// the ring last.
bool stickerSpotClear (juce::Point<float> p, float r, const std::vector<ShellZone>& zones, const OutlinePolygon& outline)
{
    if (! outline.contains (p))
        return false;
    // The band x 300..1020, y 684..976 grows by r on each side, so testing the centre alone keeps
    // the whole sticker out of it.
    if (juce::Rectangle<float> (300.0f - r, 684.0f - r, 720.0f + 2.0f * r, 292.0f + 2.0f * r).contains (p))
        return false;

    // Reaches 3 past the sticker, more than the margin of 2 in hits, so no zone that a sample
    // could hit is left out.
    const juce::Rectangle<float> box (p.x - r - 3.0f, p.y - r - 3.0f, 2.0f * r + 6.0f, 2.0f * r + 6.0f);
    struct Candidate { const ShellZone* zone; bool round; bool tolerant; };
    std::vector<Candidate> candidates;
    for (const auto& z : zones)
    {
        const auto kind = kindOf (z.name);
        if (kind == Kind::ignored || z.bounds.getWidth() <= 0.0f || z.bounds.getHeight() <= 0.0f || ! box.intersects (z.bounds))
            continue;
        candidates.push_back ({ &z, isRound (z.name), kind == Kind::tolerant });
    }

    // Radius 24 samples every 4.8 units and radius 50 every 10. The floor of 3 also keeps the step
    // above zero, without which a zero radius would never leave the loops.
    const float s = std::max (r / 5.0f, 3.0f);
    int samples = 0, tolerated = 0;
    for (float dy = -r; dy <= r; dy += s)
        for (float dx = -r; dx <= r; dx += s)
        {
            if (dx * dx + dy * dy > r * r)
                continue;
            ++samples;
            const juce::Point<float> q (p.x + dx, p.y + dy);
            for (const auto& c : candidates)
                if (hits (*c.zone, c.round, q))
                {
                    if (! c.tolerant)
                        return false;
                    ++tolerated;
                    // A sample ends at the first zone it hits in list order, so tolerant zones
                    // lying on top of each other count it once.
                    break;
                }
        }
    // Of 80 samples 8 may lie on tolerant zones, but not 9.
    if (samples == 0 || (float) tolerated > 0.1f * (float) samples)
        return false;
    return ringOnShell (p, r + 4.0f, outline);
}

const std::vector<juce::Point<float>>& stickerFitOffsets()
{
    static const auto offsets = [] {
        std::vector<juce::Point<float>> list;
        // Both axes run over multiples of 6, and 12100 is 110 squared.
        for (int dx = -108; dx <= 108; dx += 6)
            for (int dy = -108; dy <= 108; dy += 6)
                if ((dx != 0 || dy != 0) && dx * dx + dy * dy <= 12100)
                    list.push_back ({ (float) dx, (float) dy });
        // Offsets of equal length keep the order they were made in, so the first one tried is (-6,
        // 0), then (0, -6). A plain sort could settle such ties differently.
        std::stable_sort (list.begin(), list.end(), [] (auto a, auto b) {
            return a.x * a.x + a.y * a.y < b.x * b.x + b.y * b.y;
        });
        return list;
    }();
    return offsets;
}

// Stickers may overlap a little: two of size 50 need 80 units between their centres, not 100.
bool clearOfPlacedStickers (juce::Point<float> q, float size, const std::vector<PlacedSticker>& placed, int ignoredSlot)
{
    for (const auto& s : placed)
        if (! s.peeledOff && s.fallTime < 0.0f && s.userIndex != ignoredSlot
            && q.getDistanceFrom ({ s.x, s.y }) < (size + s.size) * 0.8f)
            return false;
    return true;
}

std::optional<juce::Point<float>> fitSticker (juce::Point<float> p, float size, const std::vector<ShellZone>& zones,
                                              const OutlinePolygon& outline, const std::vector<PlacedSticker>& placed,
                                              int ignoredSlot)
{
    if (stickerSpotClear (p, size, zones, outline) && clearOfPlacedStickers (p, size, placed, ignoredSlot))
        return p;
    for (const auto& o : stickerFitOffsets())
    {
        const auto q = p + o;
        // The offsets come shortest first, so the first hit is the nearest free spot. The distance
        // test goes first because it is far cheaper than sampling the disc.
        if (clearOfPlacedStickers (q, size, placed, ignoredSlot) && stickerSpotClear (q, size, zones, outline))
            return q;
    }
    return std::nullopt;
}

juce::String stickerRecord (StickerId id, float x, float y, float rotation, float size)
{
    return juce::String (id) + ":" + juce::String (x, 1) + ":" + juce::String (y, 1) + ":" + juce::String (rotation, 3)
           + ":" + juce::String (size, 1);
}

std::optional<StickerEntry> parseStickerEntry (const juce::String& entry)
{
    const auto fields = juce::StringArray::fromTokens (entry, ":", "");
    if (fields.size() != 5)
        return std::nullopt;
    // The number readers stop quietly at the first odd character, so the characters are checked
    // beforehand.
    for (const auto& f : fields)
        if (f.trim().isEmpty() || ! f.trim().containsOnly ("-+.0123456789eE"))
            return std::nullopt;

    // The id must be a whole number that fits 32 bits (read unsigned, as the sticker layer does).
    const auto idText = fields[0].trim();
    if (! idText.containsOnly ("-0123456789"))
        return std::nullopt;
    const auto id = idText.getLargeIntValue();
    // Accepts both the signed and the unsigned spelling of an id: -1 and 4294967295 become the
    // same one.
    if (id < -2147483648LL || id > 4294967295LL)
        return std::nullopt;

    StickerEntry e;
    e.id = (StickerId) (std::uint32_t) (std::int64_t) id;
    e.x = fields[1].getFloatValue();
    e.y = fields[2].getFloatValue();
    e.rotation = fields[3].getFloatValue();
    e.size = fields[4].getFloatValue();
    // Text such as "1e99" passes the character test but overflows a float. This also has to
    // precede the range test, since comparisons with a NaN are false and would let it through.
    if (! std::isfinite (e.x) || ! std::isfinite (e.y) || ! std::isfinite (e.rotation) || ! std::isfinite (e.size))
        return std::nullopt;
    // Any size from 24 to 50 is accepted, not just the four in the table.
    if (e.x < 0.0f || e.x > 1320.0f || e.y < 0.0f || e.y > 990.0f || std::abs (e.rotation) > juce::MathConstants<float>::pi
        || e.size < stickerSizes[0] || e.size > stickerSizes[3])
        return std::nullopt;
    return e;
}

StickerDropResult dropStickerInto (juce::StringArray& customStickers, StickerId id, juce::Point<float> p,
                                   const std::vector<ShellZone>& zones, const OutlinePolygon& outline,
                                   const std::vector<PlacedSticker>& placed, float rotationU)
{
    const float size = stickerSizeFor (id);
    const auto spot = fitSticker (p, size, zones, outline, placed, -2);
    // The list is still untouched here. The message depends on whether the drop point itself was
    // on the shell.
    if (! spot)
        return { false, outline.contains (p) ? "TOO BIG FOR THAT SPOT - TRY MORE OPEN SHELL" : "DROP IT ON THE CONTROLLER" };

    // Removing the holes moves later records down, so positions in the list taken before the drop
    // no longer hold.
    customStickers.removeString ("x");
    // Maps 0..1 to a tilt from -0.25 up to just below 0.25 radians, with 0.5 standing upright;
    // this stays well within the limit of pi that parseStickerEntry sets.
    const float rotation = (juce::jlimit (0.0f, 0.9999999f, rotationU) - 0.5f) * 0.5f;
    customStickers.add (stickerRecord (id, spot->x, spot->y, rotation, size));
    return { true, "STUCK IT ON: " + stickerName (id) };
}
