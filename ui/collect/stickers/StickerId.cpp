/*
 * Turns a sticker id into its design, look, name and base colour, and reads ids back from text.
 * Ids are compared as unsigned, so a negative id lands in the generated range. Base and remix ids
 * are resolved by plain arithmetic on the id, while generated ones go through stickerHash and
 * decodeSticker, whose digits index the word tables here. The tables' order is therefore part of
 * what an id means.
 */
#include "ui/collect/stickers/StickerId.h"

#include <algorithm>
#include <cmath>
#include <limits>

// A base id is the index here, and remix ids count through this table in blocks of 25, so moving
// an entry changes what existing ids show.
const char* const stickerDesignNames[40] = {
    "X SKULL", "BEETLE", "BAT", "SPIDER", "STAR EYE", "SPIRAL TREE", "UFO", "CASH STACK", "CROSSHAIR", "PEPPERMINT",
    "SPIKY STAR", "MAKE ART", "STAY WEIRD", "STARS MUST BURN", "NO PLAN B", "REC", "BALLOON", "SPEAKER", "JESTER",
    "BIG GRIN", "BAND-AID", "MUSIC NOTE", "CASSETTE", "HEADPHONES", "VINYL", "MICROPHONE", "GAMEPAD", "PIXEL HEART",
    "ARCADE STICK", "GAME CART", "CHRISTMAS TREE", "SNOWFLAKE", "GIFT", "CANDY CANE", "PUMPKIN", "HEART", "BOLT",
    "FLAME", "SMILEY", "PIZZA" };

const char* const stickerLookWords[25] = {
    "NEON", "CHROME", "GLITCH", "PASTEL", "MIDNIGHT", "HOLO", "RETRO", "VAPOR", "GOLD", "TOXIC", "COSMIC", "CANDY",
    "GHOST", "LAVA", "ARCTIC", "8-BIT", "SUNSET", "INK", "TURBO", "DREAM", "CRT", "ACID", "VELVET", "STATIC", "LUCKY" };

const char* const stickerColourWords[17] = { "RED", "ORANGE", "GOLD", "YELLOW", "LIME", "GREEN", "MINT", "TEAL", "CYAN",
                                             "SKY", "BLUE", "INDIGO", "VIOLET", "PURPLE", "MAGENTA", "PINK", "ROSE" };

const char* const stickerToneWords[12] = { "NEON", "PASTEL", "DEEP", "BRIGHT", "DUSTY", "DARK", "CANDY", "FADED",
                                           "ELECTRIC", "SOFT", "BOLD", "MIDNIGHT" };

const float stickerToneLevels[12][2] = { { 0.95f, 1.0f }, { 0.35f, 0.98f }, { 0.85f, 0.45f }, { 0.8f, 0.95f },
                                         { 0.35f, 0.65f }, { 0.7f, 0.25f }, { 0.55f, 1.0f }, { 0.25f, 0.8f },
                                         { 1.0f, 0.9f }, { 0.25f, 0.92f }, { 0.9f, 0.75f }, { 0.6f, 0.18f } };

const char* const stickerFinishWords[8] = { "GLOSS", "MATTE", "HOLO", "GLITTER", "CHROME", "IRIDESCENT", "FOIL", "PAPER" };

namespace
{
constexpr std::uint32_t firstRemix = 40u, firstGenerated = 1040u;
// Bit n marks look n of stickerLookWords as iridescent. The set bits are 1, 5, 7, 10, 19 and 23:
// CHROME, HOLO, VAPOR, COSMIC, DREAM and STATIC.
constexpr std::uint32_t iridescentLooks = 0x8804a2u;
}

std::uint32_t stickerHash (StickerId id) noexcept
{
    // Unsigned arithmetic makes the multiplications wrap. Each step can be undone, so two
    // different ids never share a hash.
    auto x = static_cast<std::uint32_t> (id);
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

StickerLooks decodeSticker (StickerId id) noexcept
{
    const auto h = stickerHash (id);
    StickerLooks looks;
    // Each divisor is the product of the digit sizes before it (40, 40 * 22 = 880, 880 * 12 =
    // 10560 and so on), so resizing one digit shifts all later ones. A hash of 1000000 gives
    // design 0, cutShape 8, tone 8, pattern 4, accent 1, finish 1, tilt 0 and hue 0.
    looks.design = (int) (h % 40u);
    looks.cutShape = (int) ((h / 40u) % 22u);
    looks.tone = (int) ((h / 880u) % 12u);
    looks.pattern = (int) ((h / 10560u) % 10u);
    looks.accent = (int) ((h / 105600u) % 8u);
    looks.finish = (int) ((h / 844800u) % 8u);
    looks.tilt = (int) ((h / 6758400u) % 7u);
    looks.hue = (float) (h / 47308800u) / 91.0f;
    return looks;
}

int stickerDesign (StickerId id) noexcept
{
    const auto u = static_cast<std::uint32_t> (id);

    if (u < firstRemix)
        return (int) u;

    // Remix ids hold 25 looks for each design in turn: id 67 is 27 past the start, so design 1 and
    // look 2, GLITCH BEETLE.
    if (u < firstGenerated)
        return (int) ((u - firstRemix) / 25u);

    return decodeSticker (id).design;
}

int stickerVariant (StickerId id) noexcept
{
    const auto u = static_cast<std::uint32_t> (id);

    if (u < firstRemix)
        return -1;

    return u < firstGenerated ? (int) ((u - firstRemix) % 25u) : -2;
}

juce::String stickerName (StickerId id)
{
    const auto u = static_cast<std::uint32_t> (id);

    if (u < firstRemix)
        return stickerDesignNames[u];

    if (u < firstGenerated)
        return juce::String (stickerLookWords[(u - firstRemix) % 25u]) + " " + stickerDesignNames[(u - firstRemix) / 25u];

    const auto looks = decodeSticker (id);
    // The hue is cut into 17 equal bands as in stickerColoursWord, and the two must agree or name
    // and card would differ. The top hue 90/91 gives 16.8, so band 16, ROSE.
    const auto colour = juce::jlimit (0, 16, (int) (std::fmod (looks.hue, 1.0f) * 17.0f));
    return juce::String (stickerFinishWords[juce::jlimit (0, 7, looks.finish)]) + " "
         + stickerToneWords[juce::jlimit (0, 11, looks.tone)] + " " + stickerColourWords[colour] + " "
         + stickerDesignNames[juce::jlimit (0, 39, looks.design)];
}

bool isIridescentSticker (StickerId id) noexcept
{
    const auto u = static_cast<std::uint32_t> (id);

    if (u < firstRemix)
        return false;

    if (u < firstGenerated)
    {
        const auto look = (u - firstRemix) % 25u;
        return look < 24u && ((iridescentLooks >> look) & 1u) != 0;
    }

    const auto finish = decodeSticker (id).finish;
    return finish == 2 || finish == 5;
}

juce::Colour stickerBaseColour (StickerId id)
{
    const auto looks = decodeSticker (id);
    const auto* levels = stickerToneLevels[juce::jlimit (0, 11, looks.tone)];
    return juce::Colour::fromHSV (looks.hue, levels[0], levels[1], 1.0f);
}

StickerId stickerIdFromText (const juce::String& text)
{
    auto p = text.getCharPointer();
    while (p.isWhitespace())
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
    {
        negative = *p == '-';
        ++p;
    }
    std::int64_t value = 0;
    // One above the largest 32-bit value, so that -2147483648 can still be reached. Capping after
    // each digit keeps long digit strings from overflowing the 64-bit value; 2147483648 without a
    // minus sign comes out as 2147483647.
    constexpr std::int64_t limit = (std::int64_t) std::numeric_limits<std::int32_t>::max() + 1;
    for (; p.isDigit(); ++p)
        value = std::min (value * 10 + (std::int64_t) (*p - '0'), limit);
    if (negative)
        return (StickerId) std::max (-value, (std::int64_t) std::numeric_limits<std::int32_t>::min());
    return (StickerId) std::min (value, (std::int64_t) std::numeric_limits<std::int32_t>::max());
}
