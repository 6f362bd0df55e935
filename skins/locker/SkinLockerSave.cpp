/*
 * Carries out the player's changes to the saved skins and builds the figures of the drop-rates
 * page. Saving and deleting follow one pattern: change the list in the settings, report it through
 * settingsChanged, mark the statistics as stale and put the carousel on a card that exists.
 * Wearing a skin writes its two numbers to the settings and leaves the list as it is. showOdds
 * rebuilds the statistics when the page opens.
 */
#include "skins/locker/SkinLocker.h"

#include <bitset>

#include "skins/locker/SkinRef.h"
#include "skins/model/SkinModel.h"
#include "skins/model/SkinRoll.h"

// What changes what the user owns or wears from inside the locker: saving the unsaved roll, wearing, deleting,
// and the drop-rates page with the statistics it shows.

void HelpOverlay::SkinLocker::saveUnsavedRoll()
{
    if (unsavedRoll.isEmpty())
        return;

    auto& locker = owner->settings->locker;
    if (const int present = locker.indexOf (unsavedRoll); present >= 0)
    {
        // Never a second copy of a saved skin.
        carouselTarget = (float) present;
        unsavedRoll.clear();
        showMessage ("ALREADY IN YOUR LOCKER", 1.6f);
        return;
    }
    // With a full locker nothing is written yet. unsavedRoll stays set while a skin to replace is
    // being chosen.
    if (locker.size() >= lockerCapacity)
    {
        startReplace (unsavedRoll);
        return;
    }

    locker.add (unsavedRoll);
    owner->settingsChanged();
    statsDirty = true;
    carouselTarget = carouselPos = (float) (locker.size() - 1);
    centredIndex = locker.size() - 1;
    unsavedRoll.clear();
    showMessage ("SAVED TO YOUR LOCKER", 1.6f);
    if (owner->playCue)
        owner->playCue (79);
}

// Splits the reference into finish and value and stores them as the worn skin, then updates the
// history and plays the feedback.
void HelpOverlay::SkinLocker::equip (const juce::String& skinRef)
{
    reveal.reset();

    auto& s = *owner->settings;
    int finish = 0, value = 0;
    parseSkinString (skinRef, finish, value);
    s.shell = finish;
    s.skinSeed = value;

    // Removed before it is inserted, so a skin worn again moves to the front and is listed once.
    s.equipHistory.removeString (skinRef);
    s.equipHistory.insert (0, skinRef);
    // A loop and not a single removal, so a list that was already too long is also cut to the
    // limit.
    while (s.equipHistory.size() > equipHistoryLimit)
        s.equipHistory.remove (equipHistoryLimit);
    owner->settingsChanged();

    if (owner->playCue)
        for (const int note : { 72, 79, 84 })
            owner->playCue (note);

    showMessage ("EQUIPPED", 1.0f);
    closeTimer = 0.9f;

    burstParticles (70, juce::Colour (owner->look->skinColour), 600.0f, 3.0f, 0);
    ringTime = 0.0f;
    ringLength = 0.8f;
    ringColour = juce::Colours::white;
    ringStrength = 1.6f;
}

void HelpOverlay::SkinLocker::deleteAt (int index)
{
    auto& locker = owner->settings->locker;
    // The unsigned cast covers both ends in one test: -1 becomes a huge number and is refused like
    // an index past the end.
    if ((unsigned) index >= (unsigned) locker.size())
        return;

    locker.remove (index);
    owner->settingsChanged();
    statsDirty = true;
    if (owner->playCue)
        owner->playCue (60);
    showMessage ("DELETED", 1.2f);
    settleTime = 0.0f;
    // The next skin moves into the gap, so the index stays: deleting 1 of 5 keeps 1, deleting the
    // last one, 4, gives 3. The empty locker is handled apart because the clamp would get an upper
    // limit of -1.
    carouselPos = carouselTarget = locker.isEmpty() ? 0.0f : (float) juce::jlimit (0, locker.size() - 1, index);
}

void HelpOverlay::SkinLocker::showOdds (bool on)
{
    if (on == oddsOpen)
    {
        // Asking for the page while it is open only marks its figures as stale.
        if (on)
            statsDirty = true;
        return;
    }
    oddsOpen = on;
    if (on)
    {
        reveal.reset();
        // Remembered so that closing the page can bring the grid back.
        gridBeforeOdds = gridMode;
        gridMode = false;
        const auto& s = *owner->settings;
        oddsFade = s.animations && ! s.performanceMode ? 0.0f : 1.0f;
        oddsScroll = 0.0f;
        oddsCursor = 0;
        rebuildCollectionStats();
    }
    else
    {
        if (gridBeforeOdds)
        {
            gridMode = true;
            // Past the fade-in: in paintGrid, slot 25 gets 4 - 0.12 x 25 = 1, so the first 26
            // cards return at full strength.
            gridTime = 1.0f;
        }
        gridBeforeOdds = false;
    }
    if (owner->playCue)
        owner->playCue (on ? 79 : 74);
}

void HelpOverlay::SkinLocker::rebuildCollectionStats()
{
    ++collectionStatsVersion;
    statsDirty = false;
    const auto& s = *owner->settings;

    std::array<int, 10> saved {};
    for (const auto& entry : s.locker)
    {
        int finish = 0, value = 0;
        parseSkinString (entry, finish, value);
        // Other finishes have no tier and are not counted.
        if (finish == 18)
            ++saved[(size_t) juce::jlimit (0, 9, (int) skinTier (value))];
    }

    // A creature counts once however often the list names it.
    std::bitset<100> found;
    // Accepts digits only and numbers below 100, so a stray entry is passed over and cannot index
    // outside the set.
    for (const auto& entry : s.beastsFound)
        if (entry.isNotEmpty() && entry.containsOnly ("0123456789"))
            if (const int n = readSkinRefNumber (entry); n >= 0 && n < 100)
                found.set ((size_t) n);
    std::array<int, 3> groups {};
    for (size_t i = 0; i < found.size(); ++i)
        if (found[i])
            ++groups[i < 60 ? 0u : i < 90 ? 1u : 2u];

    auto& stats = collectionStats;
    stats.rows.clear();
    // This is the order of the rows on the page, not the numeric order of the tiers.
    for (const int tier : { darkMatterTier, legendaryTier, beastLegendaryTier, beastEpicTier, mythicTier, beastTier,
                            exoticTier, epicTier, rareTier, uncommonTier })
    {
        OddsRow row;
        row.name = rarityName (tier);
        row.colour = rarityColour (tier);
        row.weight = rollWeights[(size_t) tier];
        row.creature = tier >= beastTier;
        // Meaningful only for creature tiers, which must follow one another from beastTier to give
        // 0, 1 and 2. It is negative for the others, which never use it.
        const int group = tier - beastTier;
        // -1 stands for no fixed number of kinds; such rows count saved skins and get a total of
        // 0.
        row.kinds = tier == beastTier ? 60 : tier == beastEpicTier ? 30 : tier == beastLegendaryTier ? 10 : -1;
        row.found = row.creature ? groups[(size_t) group] : saved[(size_t) tier];
        row.total = row.creature ? row.kinds : 0;
        stats.rows.push_back (row);
    }
    stats.pityBeast = s.pityBeast;
    stats.pityBeastLimit = creaturePityLimit;
    stats.pityTop = s.pityTop;
    stats.pityTopLimit = topPityLimit;
    stats.creaturesFound = (int) found.count();
    stats.creaturesTotal = 100;
    stats.padMode = owner->padDriven;
}
