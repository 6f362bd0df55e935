/*
 * Pins how a sticker id turns into a name, a design, a variant and a look. Ids 0 to 39 are the
 * designs themselves, 40 to 1039 are their remixes in blocks of 25, and other ids, negative ones
 * included, are generated from a hash. Stored ids depend on this mapping, so a changed expectation
 * here means that existing stickers would look different.
 */
#include <gtest/gtest.h>

#include "ui/collect/stickers/StickerId.h"

// A remix splits as (id - 40) / 25 for the design and the remainder for the variant: 40 + 25 * 5 +
// 23 gives design 5, variant 23. Variant -1 marks a plain design and -2 a generated sticker.
TEST (StickerId, NamesDesignsAndVariants)
{
    struct Row { std::int64_t id; const char* name; int design; int variant; bool iridescent; };
    const Row rows[] = {
        { 0, "X SKULL", 0, -1, false }, { 39, "PIZZA", 39, -1, false }, { 40, "NEON X SKULL", 0, 0, false },
        { 41, "CHROME X SKULL", 0, 1, true }, { 64, "LUCKY X SKULL", 0, 24, false }, { 65, "NEON BEETLE", 1, 0, false },
        { 1039, "LUCKY PIZZA", 39, 24, false }, { 40 + 25 * 5 + 23, "STATIC SPIRAL TREE", 5, 23, true },
        { 1040, "PAPER PASTEL INDIGO SPEAKER", 17, -2, false }, { 1041, "FOIL DUSTY MINT SMILEY", 38, -2, false },
        { -1, "IRIDESCENT MIDNIGHT MINT GAMEPAD", 26, -2, true },
    };

    for (const auto& row : rows)
    {
        const auto id = (StickerId) row.id;
        SCOPED_TRACE (row.id);
        EXPECT_EQ (stickerName (id), row.name);
        EXPECT_EQ (stickerDesign (id), row.design);
        EXPECT_EQ (stickerVariant (id), row.variant);
        EXPECT_EQ (isIridescentSticker (id), row.iridescent);
    }

    for (int look = 0; look < 25; ++look)
        EXPECT_EQ (isIridescentSticker (40 + look), look == 1 || look == 5 || look == 7 || look == 10 || look == 19 || look == 23) << look;

    // Samples the full 32-bit range in steps of 1037389, roughly 4140 ids. The counter has 64 bits
    // because a 32-bit one would wrap before reaching the limit and loop forever.
    for (std::uint64_t u = 0; u < (1ull << 32); u += 7919 * 131)
    {
        // The upper half of the range becomes negative ids here, which the last check needs.
        const auto id = (StickerId) (std::uint32_t) u;
        ASSERT_TRUE (stickerDesign (id) >= 0 && stickerDesign (id) <= 39);
        ASSERT_TRUE (stickerName (id).isNotEmpty());
        if (id < 0)
            ASSERT_EQ (stickerVariant (id), -2);
    }
}

TEST (StickerId, GeneratedLooksComeFromTheHash)
{
    EXPECT_EQ (stickerHash (1040), 2878425297u);

    // hue91 is the hue as a whole number of 91 steps, so 60 stands for 60 / 91, about 0.659.
    struct Row { StickerId id; int design, cut, tone, pattern, accent, finish, tilt, hue91; };
    const Row rows[] = { { 1040, 17, 18, 1, 8, 1, 7, 5, 60 }, { 1041, 38, 16, 4, 6, 1, 6, 2, 35 } };

    for (const auto& row : rows)
    {
        const auto looks = decodeSticker (row.id);
        EXPECT_EQ (looks.design, row.design);
        EXPECT_EQ (looks.cutShape, row.cut);
        EXPECT_EQ (looks.tone, row.tone);
        EXPECT_EQ (looks.pattern, row.pattern);
        EXPECT_EQ (looks.accent, row.accent);
        EXPECT_EQ (looks.finish, row.finish);
        EXPECT_EQ (looks.tilt, row.tilt);
        EXPECT_FLOAT_EQ (looks.hue, (float) row.hue91 / 91.0f);
    }

    const auto minusOne = decodeSticker (-1);
    EXPECT_EQ (minusOne.design, 26);
    EXPECT_EQ (minusOne.tone, 11);
    EXPECT_EQ (minusOne.finish, 5);
    EXPECT_FLOAT_EQ (minusOne.hue, 36.0f / 91.0f);

    // PASTEL: saturation 0.35, brightness 0.98, at hue 60/91.
    const auto colour = stickerBaseColour (1040);
    EXPECT_NEAR (colour.getSaturation(), 0.35f, 0.01f);
    EXPECT_NEAR (colour.getBrightness(), 0.98f, 0.01f);
    EXPECT_NEAR (colour.getHue(), 60.0f / 91.0f, 0.01f);
    EXPECT_TRUE (colour.isOpaque());
}
