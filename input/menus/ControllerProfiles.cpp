/*
 * Keeps the rules for editing the controller profile list: capitalising and cleaning names,
 * adding, removing and stepping pictures. The functions work directly on the AppSettings they are
 * given, and the bool results tell whether anything was done. The name functions build on
 * capitalOf, a fixed table of code point ranges.
 */
#include "input/menus/ControllerProfiles.h"

#include "skins/model/SkinRoll.h"

namespace
{
// The capital of a letter, whatever the C library's locale: Latin with its accents, Greek, Cyrillic and the
// full-width letters. Letters without a single capital (the sharp s) and every other character stay as they are.
juce::juce_wchar capitalOf (juce::juce_wchar c) noexcept
{
    // In these ranges capital and small letters alternate, starting with a capital at first, so an
    // odd distance marks a small letter. For 0x101 the distance is 1 and the capital is 0x100.
    const auto oddPairs = [c] (juce::juce_wchar first, juce::juce_wchar last)
    {
        return c >= first && c <= last && ((c - first) % 2) == 1;
    };

    if (c >= 'a' && c <= 'z')                      return c - 32;
    if (c < 0x80)                                  return c;
    if (c == 0xb5)                                 return 0x39c;   // micro sign: capital mu
    // 0xf7 is the division sign, which sits among the accented letters but has no case.
    if (c >= 0xe0 && c <= 0xfe && c != 0xf7)       return c - 32;
    if (c == 0xff)                                 return 0x178;
    if (oddPairs (0x100, 0x137) || oddPairs (0x14a, 0x177)) return c - 1;
    if (oddPairs (0x139, 0x148) || oddPairs (0x179, 0x17e)) return c - 1;
    if (c == 0x17f)                                return 'S';
    if (oddPairs (0x1e00, 0x1e95) || oddPairs (0x1ea0, 0x1eff)) return c - 1;
    if (c == 0x3ac)                                return 0x386;
    if (c >= 0x3ad && c <= 0x3af)                  return c - 37;
    // The final sigma shares its capital with the ordinary sigma, so it cannot use the fixed
    // distance of the next line.
    if (c == 0x3c2)                                return 0x3a3;
    if (c >= 0x3b1 && c <= 0x3cb)                  return c - 32;
    if (c == 0x3cc)                                return 0x38c;
    if (c == 0x3cd || c == 0x3ce)                  return c - 63;
    if (c >= 0x430 && c <= 0x44f)                  return c - 32;
    if (c >= 0x450 && c <= 0x45f)                  return c - 80;
    if (oddPairs (0x460, 0x481) || oddPairs (0x48a, 0x4bf)) return c - 1;
    if (oddPairs (0x4d0, 0x52f))                   return c - 1;
    if (c >= 0xff41 && c <= 0xff5a)                return c - 32;
    return c;
}
}

namespace profiles
{
juce::String upperCaseLetters (const juce::String& text)
{
    juce::String upper;
    upper.preallocateBytes (text.getNumBytesAsUTF8());
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        upper += juce::String::charToString (capitalOf (*p));
    return upper;
}

int validActive (const AppSettings& s) noexcept
{
    // An empty list also gives -1, whatever activeProfile holds.
    return juce::isPositiveAndBelow (s.activeProfile, (int) s.profiles.size()) ? s.activeProfile : -1;
}

juce::String cleanName (const juce::String& typed)
{
    juce::String kept;
    for (auto p = typed.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        // C0 and C1 controls, DEL and the line and paragraph separators would break the one-line card and the file.
        if (c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x2028 || c == 0x2029)
            continue;
        kept += juce::String::charToString (c);
    }
    // Trimming first keeps outer spaces from using up the 16 characters. The second trim is needed
    // because the cut can fall right after a space: 15 letters, a space and more text end up as
    // the 15 letters.
    return upperCaseLetters (kept.trim().substring (0, nameLength).trimEnd());
}

bool appendNewProfile (AppSettings& s, Random48& generator)
{
    // The count is taken before the append, so the third profile is "PLAYER 3" with picture 2. The
    // number follows the list's size, not the names in use.
    const int count = (int) s.profiles.size();
    if (count >= maxProfiles)
        return false;
    ControllerProfile p;
    p.name = "PLAYER " + juce::String (count + 1);
    p.icon = count % pictureCount;
    p.shell = newProfileShell;
    p.seed = (int) makeSeedForTier (0, generator);
    p.cap = -1;
    s.profiles.push_back (std::move (p));
    return true;
}

bool removeActiveProfile (AppSettings& s)
{
    if ((int) s.profiles.size() < 2)
        return false;
    // A hand-edited index is clamped first, as loading the settings does.
    const int active = juce::jlimit (0, (int) s.profiles.size() - 1, s.activeProfile);
    s.profiles.erase (s.profiles.begin() + active);
    // With three profiles and the last one active, index 2 becomes 1. Removing the first keeps
    // index 0, which now names the profile that moved up.
    s.activeProfile = juce::jmin (active, (int) s.profiles.size() - 1);
    return true;
}

bool stepActiveIcon (AppSettings& s, int delta)
{
    const int a = validActive (s);
    if (a < 0)
        return false;
    auto& icon = s.profiles[(size_t) a].icon;
    // The stored picture is clamped before stepping. The second modulo is needed because C++
    // remainders can be negative: from 0 with delta -1, -1 + 20 gives 19.
    icon = ((juce::jlimit (0, pictureCount - 1, icon) + delta) % pictureCount + pictureCount) % pictureCount;
    return true;
}
}
