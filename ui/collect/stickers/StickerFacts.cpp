/*
 * Derives the preview card's tier and words from the id alone, so nothing is stored and the same
 * id gives the same answer each time. All but the size word split the unsigned id at 40 and 1040,
 * the same limits as in StickerId.cpp, and read the decoded looks for ids above them.
 */
#include "ui/collect/stickers/StickerFacts.h"

#include <cmath>

const char* const stickerTierNames[stickerTierCount] = { "COMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY" };
const juce::uint32 stickerTierColours[stickerTierCount] = { 0xff9aa1b4, 0xff5aa13a, 0xff2f8fe8, 0xffa545e0, 0xffffd24a };

namespace
{
constexpr std::uint32_t firstRemix = 40u, firstGenerated = 1040u;
constexpr int finishTiers[8] = { 0, 0, 3, 2, 3, 4, 2, 0 };
}

int stickerRarity (StickerId id) noexcept
{
    const auto u = (std::uint32_t) id;
    if (u < firstRemix)
        return 2;
    if (u < firstGenerated)
        return isIridescentSticker (id) ? 3 : 1;
    int tier = finishTiers[juce::jlimit (0, 7, decodeSticker (id).finish)];
    // The odd multiplier permutes the 32-bit values and 0x08000000 is 2^32 / 32, hence one in 32.
    // Tier 4 is left out so the result stays inside the five-entry tables.
    if (tier < 4 && u * 0x85EBCA77u < 0x08000000u)
        ++tier;
    return tier;
}

juce::String stickerColoursWord (StickerId id)
{
    const auto u = (std::uint32_t) id;
    if (u < firstRemix)
        return "ITS OWN INK";
    if (u < firstGenerated)
        return stickerLookWords[juce::jlimit (0, 24, stickerVariant (id))];
    const auto looks = decodeSticker (id);
    const auto hue = juce::jlimit (0, 16, (int) std::floor (std::fmod (looks.hue, 1.0f) * 17.0f));
    return juce::String (stickerToneWords[juce::jlimit (0, 11, looks.tone)]) + " " + stickerColourWords[hue];
}

juce::String stickerFinishWord (StickerId id)
{
    const auto u = (std::uint32_t) id;
    if (u < firstRemix)
        return "ORIGINAL";
    if (u < firstGenerated)
        return isIridescentSticker (id) ? "IRIDESCENT" : "REMIX";
    return stickerFinishWords[juce::jlimit (0, 7, decodeSticker (id).finish)];
}

juce::String stickerSizeWord (StickerId id)
{
    static const char* const words[4] = { "SMALL", "MEDIUM", "LARGE", "XL" };
    // Bits 13 and 14 of the wrapped product pick the word, for base designs too: id 0 gives SMALL,
    // id 1 gives XL.
    return words[(((std::uint32_t) id * 0x9E3779B1u) >> 13) & 3u];
}
