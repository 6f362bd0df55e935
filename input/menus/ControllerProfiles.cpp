#include "input/menus/ControllerProfiles.h"

#include "skins/model/SkinRoll.h"

namespace profiles
{
int validActive (const AppSettings& s) noexcept
{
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
    return kept.trim().substring (0, nameLength).trimEnd().toUpperCase();
}

bool appendNewProfile (AppSettings& s, SkinRandom& generator)
{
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
    s.activeProfile = juce::jmin (active, (int) s.profiles.size() - 1);
    return true;
}

bool stepActiveIcon (AppSettings& s, int delta)
{
    const int a = validActive (s);
    if (a < 0)
        return false;
    auto& icon = s.profiles[(size_t) a].icon;
    icon = ((juce::jlimit (0, pictureCount - 1, icon) + delta) % pictureCount + pictureCount) % pictureCount;
    return true;
}
}
