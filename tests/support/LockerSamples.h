#pragma once

#include <juce_graphics/juce_graphics.h>

#include "skins/locker/OddsPage.h"
#include "skins/locker/RollReveal.h"
#include "skins/model/SkinModel.h"
#include "skins/model/SkinRoll.h"

// Sample data of the skin locker for its tests, gallery and benchmarks.
namespace lockersample
{
/** The drop-rates page as a user sees it: the ten tiers with the shipped weights, a few finds and saves. */
inline OddsStats oddsStats (int pityBeast = 4, int pityTop = 17)
{
    OddsStats stats;
    for (const int tier : { 6, 5, 9, 8, 4, 7, 3, 2, 1, 0 })
    {
        OddsRow row;
        row.name = rarityName (tier);
        row.colour = rarityColour (tier);
        row.weight = rollWeights[(size_t) tier];
        row.creature = tier >= 7;
        row.kinds = tier == 7 ? 60 : tier == 8 ? 30 : tier == 9 ? 10 : -1;
        row.total = row.creature ? row.kinds : 0;
        row.found = tier == 7 ? 12 : tier == 8 ? 30 : tier == 9 ? 1 : (tier < 3 ? 2 : 0);
        stats.rows.push_back (row);
    }
    stats.pityBeast = pityBeast;
    stats.pityTop = pityTop;
    stats.creaturesFound = 43;
    return stats;
}

/** A skin picture: a rounded shell in four colour bands on a transparent ground. */
inline juce::Image skinPicture (int width, int height, const std::array<juce::Colour, 4>& colours)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, width), juce::jmax (1, height), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    const auto r = image.getBounds().toFloat().reduced (0.06f * (float) width, 0.1f * (float) height);
    juce::Path shell;
    shell.addRoundedRectangle (r, 0.25f * r.getHeight());
    g.reduceClipRegion (shell);
    for (int i = 0; i < 4; ++i)
    {
        g.setColour (colours[(size_t) i]);
        g.fillRect (r.withWidth (r.getWidth() / 4.0f).translated ((float) i * r.getWidth() / 4.0f, 0.0f));
    }
    return image;
}

/** The request the locker makes for a preset row, effect style and creature style, with four skin colours. */
inline RevealRequest request (int row, int effectStyle = 0, int creatureStyle = -1, bool reduced = false,
                              float intensity = 1.0f, juce::Image picture = {})
{
    static const std::array<juce::Colour, 4> colours { juce::Colour (0xff3d7bff), juce::Colour (0xffff5fa8),
                                                       juce::Colour (0xff35d39a), juce::Colour (0xffffd24a) };
    RevealRequest r;
    r.presetRow = row;
    r.effectStyle = effectStyle;
    r.creatureStyle = creatureStyle;
    r.reduced = reduced;
    r.intensity = intensity;
    r.picture = std::move (picture);
    const int tier = row == 0 ? 0 : row <= 5 ? row - 1 : row == 6 ? 5 : row == 7 ? 6 : row <= 10 ? row - 1 : 5;
    fillRevealColours (r, colours.data(), row == 11 ? juce::Colour (0xffe8282e) : rarityColour (tier));
    return r;
}
} // namespace lockersample
