/*
 * Keeps controller looks as profiles and copies them to and from the live look in settings. The
 * live shell, seed, cap and stickers are the working copy: storeActiveProfile writes them into the
 * active profile, and switchProfile loads another profile over them. Storing therefore has to come
 * before activeProfile moves, or unsaved changes of the old look are lost. The remaining methods
 * pick four random screen views and answer whether the play view is showing and whether a mouse
 * event hits a pad control.
 */
#include "ui/editor/QSMainView.h"

#include "input/menus/ControllerProfiles.h"
#include "skins/model/SkinRandom.h"
#include "ui/pad/PadGeometry.h"
#include "ui/screen/ScreenVisuals.h"

// Controller profiles, the 4-UP shuffle and the play-screen queries.

void QSMainView::storeActiveProfile()
{
    // Copies in memory only, leaving the profile's name and icon alone; writing to disk is left to
    // the caller, as switchProfile does with its save.
    const int a = profiles::validActive (settings);
    if (a < 0)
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
    // Re-opening the active profile drops changes since its last store: its stored look wins.
    if (index != settings.activeProfile)
        storeActiveProfile();

    // Moved only after the store above, which writes into whichever profile this index names.
    settings.activeProfile = index;
    const auto& p = settings.profiles[(size_t) index];
    settings.shell = p.shell;
    settings.skinSeed = p.seed;
    settings.stickCap = p.cap;
    settings.customStickers = p.stickers;
    pad.layoutSeed = -1;

    settings.save();
    applySettings();
    repaint();

    showScreenMessage ("PROFILE: " + p.name);
    if (processor != nullptr)
        processor->playUiNote (76, 0.3f, 0.5f);
    queueUiNote (0.08f, 83, 0.3f, 0.5f);
}

// The first profile takes over the live look, so a player without profiles keeps the current
// appearance. It does nothing once a profile exists.
void QSMainView::ensureDefaultProfile()
{
    if (! settings.profiles.empty())
        return;
    ControllerProfile p;
    p.name = "PLAYER 1";
    p.icon = 0;
    p.shell = settings.shell;
    p.seed = settings.skinSeed;
    p.cap = settings.stickCap;
    p.stickers = settings.customStickers;
    settings.profiles.push_back (std::move (p));
    settings.activeProfile = 0;
    settings.save();
}

void QSMainView::addProfile()
{
    if ((int) settings.profiles.size() >= profiles::maxProfiles)
        return;
    // Stored before the append, so the current look is kept even if activeProfile has moved by the
    // time switchProfile compares it with the new index.
    storeActiveProfile();
    profiles::appendNewProfile (settings, skinSystemRandom());
    // Relies on the new profile being the last entry.
    switchProfile ((int) settings.profiles.size() - 1);
}

void QSMainView::deleteActiveProfile()
{
    // The neighbour becomes active before the switch, so the deleted look is never stored into it.
    if (profiles::removeActiveProfile (settings))
        switchProfile (settings.activeProfile);
}

void QSMainView::renameActiveProfile (const juce::String& typed)
{
    const int a = profiles::validActive (settings);
    if (a < 0)
        return;
    // Cleaned before the comparison, so input that comes down to the current name, or to nothing,
    // causes no save.
    const auto name = profiles::cleanName (typed);
    if (name.isEmpty() || name == settings.profiles[(size_t) a].name)
        return;
    settings.profiles[(size_t) a].name = name;
    settings.save();
    profilePanel.repaint();
}

void QSMainView::shuffleQuadViews()
{
    std::array<int, screenViewCount> order {};
    for (int i = 0; i < screenViewCount; ++i)
        order[(size_t) i] = i;
    auto& random = skinSystemRandom();
    // A Fisher-Yates shuffle: nextInt (k + 1) can return k itself, so an entry may stay in place.
    // The first four entries are then four different views, which needs screenViewCount to be at
    // least 4.
    for (int k = screenViewCount - 1; k >= 1; --k)
        std::swap (order[(size_t) k], order[(size_t) random.nextInt (k + 1)]);
    for (int i = 0; i < 4; ++i)
        settings.quadViews[(size_t) i] = order[(size_t) i];
    settings.save();
    showScreenMessage ("4-UP: " + juce::String (screenViewNames[fourUpView (0)]) + " + 3 MORE");
    screenGlitch = 0.3f;
}

bool QSMainView::isPlayViewActive() const
{
    return inputModeBadge() == 0 && ! playState.bigScreen;
}

bool QSMainView::hitsPadControl (const juce::MouseEvent& e) const
{
    // Only events from components inside this view can hit; a click on the view's own background
    // does not.
    if (e.eventComponent == nullptr || e.eventComponent == this || ! isParentOf (e.eventComponent))
        return false;
    // The view works in the 1320 x 990 design frame; the editor scales it as a whole.
    const auto p = getLocalPoint (e.eventComponent, e.position);
    for (const auto& centre : { leftStickCentre, rightStickCentre })
        if (p.getDistanceFrom (centre) < 78.0f)
            return true;
    auto inside = [&] (const juce::Component& c)
    {
        // Knob bounds grow by 6 units on each side, so a near miss still counts as a hit.
        return c.getBounds().toFloat().expanded (6.0f).contains (p);
    };
    for (const auto& k : knobs)
        if (inside (k))
            return true;
    for (const auto& k : stickMixKnobs)
        if (inside (k))
            return true;
    return false;
}
