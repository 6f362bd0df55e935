/*
 * Tells which named parts of the shell get in each other's way. The name of a zone decides both
 * its shape, circle or rectangle, and which other zones it may touch. The collision search drops
 * related pairs by name first and measures only the rest, so renaming a zone can change the result
 * without moving anything.
 */
#include "ui/screen/shell/ShellZones.h"

namespace
{
constexpr float zoneMargin = 2.0f;

// The decimal number at the end of a name, -1 when it ends in no digit.
int trailingNumber (const juce::String& name)
{
    int i = name.length();
    while (i > 0 && juce::CharacterFunctions::isDigit (name[i - 1]))
        --i;
    return i == name.length() ? -1 : name.substring (i).getIntValue();
}

// Makes the test independent of the order of a and b. With exactFirst the first name has to match
// in full, so "dpad" counts but a longer name that starts with it does not.
bool eitherWay (const juce::String& a, const juce::String& b, const char* first, const char* second, bool exactFirst)
{
    const auto is = [exactFirst] (const juce::String& n, const char* p) { return exactFirst ? n == p : n.startsWith (p); };
    return (is (a, first) && b.startsWith (second)) || (is (b, first) && a.startsWith (second));
}
} // namespace

bool isCircleZone (const juce::String& name)
{
    return name.startsWith ("stickWell") || name.startsWith ("btnFace") || name == "dpad" || name == "face" || name == "home";
}

juce::String zoneSuffix (const juce::String& name)
{
    const int colon = name.indexOfChar (':');
    return colon < 0 ? juce::String() : name.substring (colon + 1);
}

juce::String knobZoneKey (const juce::String& name)
{
    if (name.startsWith ("knob:") || name.startsWith ("name:") || name.startsWith ("power:"))
        return zoneSuffix (name);
    return {};
}

bool zonesRelated (const juce::String& a, const juce::String& b)
{
    // Any two prefixes will do: "knob:gain" and "power:gain" are related. An empty suffix must not
    // count, or all names without a colon would be related to each other.
    if (const auto s = zoneSuffix (a); s.isNotEmpty() && s == zoneSuffix (b))
        return true;
    // The numbers must agree, so "mixKnob2" goes with "mixLabel2" but not with "mixLabel3". Two
    // names without a number both give -1 and match.
    if (eitherWay (a, b, "mixKnob", "mixLabel", false) && trailingNumber (a) == trailingNumber (b))
        return true;
    if (eitherWay (a, b, "dpad", "btnDpad", true) || eitherWay (a, b, "face", "btnFace", true))
        return true;
    return (a.startsWith ("btnDpad") && b.startsWith ("btnDpad")) || (a.startsWith ("shoulder") && b.startsWith ("shoulder"));
}

bool zonesOverlap (const ShellZone& a, const ShellZone& b)
{
    const bool circleA = isCircleZone (a.name), circleB = isCircleZone (b.name);
    if (! circleA && ! circleB)
    {
        // Only one side is grown, so the margin counts once. Zones with a gap of 1.9 overlap; with
        // a gap of exactly 2 they don't, because the comparisons are strict.
        const auto g = a.bounds.expanded (zoneMargin);
        const auto& r = b.bounds;
        if (g.getWidth() <= 0.0f || g.getHeight() <= 0.0f || r.getWidth() <= 0.0f || r.getHeight() <= 0.0f)
            return false;
        return g.getX() < r.getRight() && r.getX() < g.getRight() && g.getY() < r.getBottom() && r.getY() < g.getBottom();
    }
    if (circleA && circleB)
        return a.bounds.getCentre().getDistanceFrom (b.bounds.getCentre())
               < a.bounds.getWidth() * 0.5f + b.bounds.getWidth() * 0.5f + zoneMargin;

    const auto& circle = circleA ? a.bounds : b.bounds;
    const auto& rect = circleA ? b.bounds : a.bounds;
    const auto c = circle.getCentre();
    const float r = circle.getWidth() * 0.5f;
    // The point of the rectangle closest to the circle's centre, or the centre itself when it lies
    // inside. The jmax keeps the upper limit from falling below the lower one, as jlimit requires.
    const juce::Point<float> nearest (juce::jlimit (rect.getX(), juce::jmax (rect.getX(), rect.getRight()), c.x),
                                      juce::jlimit (rect.getY(), juce::jmax (rect.getY(), rect.getBottom()), c.y));
    const float dx = c.x - nearest.x, dy = c.y - nearest.y;
    // Compares squares and so needs no root. With radius 10 and a distance of 11, 144 > 121 is an
    // overlap.
    return (r + zoneMargin) * (r + zoneMargin) > dx * dx + dy * dy;
}

// Tests each pair once. The numbers are positions in the given list and lose their meaning when it
// is reordered.
std::vector<std::pair<int, int>> findZoneCollisions (const std::vector<ShellZone>& zones)
{
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < (int) zones.size(); ++i)
        for (int k = i + 1; k < (int) zones.size(); ++k)
            if (! zonesRelated (zones[(size_t) i].name, zones[(size_t) k].name) && zonesOverlap (zones[(size_t) i], zones[(size_t) k]))
                pairs.emplace_back (i, k);
    return pairs;
}

juce::Rectangle<float> zoneNamed (const std::vector<ShellZone>& zones, const juce::String& name)
{
    for (const auto& z : zones)
        if (z.name == name)
            return z.bounds;
    return {};
}
