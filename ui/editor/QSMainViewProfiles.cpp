#include "ui/editor/QSMainView.h"

#include "skins/model/SkinRoll.h"

// Stand-ins for the controller-profile operations until the pad screens land with their own versions: they keep
// the profile list and the active look in step, nothing more.

void QSMainView::storeActiveProfile()
{
    const int a = settings.activeProfile;
    if (! juce::isPositiveAndBelow (a, (int) settings.profiles.size()))
        return;
    auto& p = settings.profiles[(size_t) a];
    p.shell = settings.shell;
    p.seed = settings.skinSeed;
    p.cap = settings.stickCap;
    p.stickers = settings.customStickers;
}

void QSMainView::switchProfile (int index)
{
    if (! juce::isPositiveAndBelow (index, (int) settings.profiles.size()))
        return;
    if (index != settings.activeProfile)
        storeActiveProfile();
    settings.activeProfile = index;
    const auto& p = settings.profiles[(size_t) index];
    settings.shell = p.shell;
    settings.skinSeed = p.seed;
    settings.stickCap = p.cap;
    settings.customStickers = p.stickers;
    settings.save();
    applySettings();
    repaint();
    showScreenMessage ("PROFILE: " + p.name);
}

void QSMainView::addProfile()
{
    storeActiveProfile();
    const int n = (int) settings.profiles.size();
    ControllerProfile p;
    p.name = "PLAYER " + juce::String (n + 1);
    p.icon = n % 20;
    p.shell = 18;
    p.seed = makeSeedForTier (0, skinSystemRandom());
    p.cap = -1;
    settings.profiles.push_back (std::move (p));
    switchProfile (n);
}

void QSMainView::deleteActiveProfile()
{
    const int count = (int) settings.profiles.size();
    if (count <= 1)
        return;
    // A hand-edited active index outside the list removes the last profile rather than nothing.
    const int old = juce::jlimit (0, count - 1, settings.activeProfile);
    settings.profiles.erase (settings.profiles.begin() + old);
    settings.activeProfile = juce::jmin (old, count - 2);
    switchProfile (settings.activeProfile);
}
