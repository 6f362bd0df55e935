/*
 * Unpacks a creature code into a table row, a mirror flag and a variant, then derives 18 colours
 * from the row's six. The first three colours feed the body ramp, the next two the accents and the
 * last the glow. The belly ramp starts from fixed tones, tinted by style and pulled toward the
 * second body colour.
 */
#include "skins/creature/CreatureSkin.h"

#include <algorithm>

// Out-of-range numbers are clamped, not rejected: 12 reads bellyRamp[2], while 40 reads glow[2],
// the same as 17.
juce::Colour CreatureSkin::colour (int i) const noexcept
{
    i = juce::jlimit (0, 17, i);
    if (i < 5)
        return bodyRamp[i];
    if (i < 10)
        return accentRamp[i - 5];
    if (i < 15)
        return bellyRamp[i - 10];
    return glow[i - 15];
}

juce::Colour liftBrightness (juce::Colour c, float floor)
{
    const auto p = c.getPerceivedBrightness();
    if (p >= floor)
        return c;
    // Perceived brightness scales with HSV brightness when hue and saturation stay fixed, so
    // multiplying by floor / p reaches the floor unless the cap of 1 stops it, as it can for a
    // deep blue. The 0.02 guards the division; pure black has brightness 0 and stays black.
    return juce::Colour::fromHSV (c.getHue(), c.getSaturation(),
                                  std::min (1.0f, c.getBrightness() * floor / std::max (p, 0.02f)), c.getFloatAlpha());
}

namespace
{
const juce::Colour white (0xffffffff), black (0xff000000);

juce::Colour withHueSaturationBrightness (juce::Colour hueSource, float brightness, float alpha)
{
    return juce::Colour::fromHSV (hueSource.getHue(), hueSource.getSaturation(), brightness, alpha);
}

struct BellyTint
{
    float amount;
    std::uint32_t colour;
};

constexpr BellyTint bellyTints[8] = { { 0.0f, 0xFFF0D8B0 },  { 0.5f, 0xFFCFE8FF },  { 0.4f, 0xFFC8D4E8 },
                                      { 0.35f, 0xFFD0E8A0 }, { 0.45f, 0xFF8A70C0 }, { 0.55f, 0xFFFFD060 },
                                      { 0.4f, 0xFFF8D0E0 },  { 0.35f, 0xFFD8D0FF } };

constexpr std::uint32_t bellyBase[5] = { 0xFF24160E, 0xFF6A4A30, 0xFFB89A70, 0xFFEADBB8, 0xFFFFF8E8 };
} // namespace

CreatureSkin makeCreatureSkin (std::uint32_t code)
{
    CreatureSkin skin;
    skin.code = (std::int32_t) code;
    // Seven bits hold 0 to 127, so 100 to 127 wrap onto rows 0 to 27. Code 0x1E5 has low bits 101,
    // giving index 1, mirrored 1 and variant 1.
    skin.index = (std::int32_t) ((code & 0x7Fu) % 100u);
    skin.mirrored = (std::uint8_t) ((code >> 7) & 1u);
    skin.variant = (std::int32_t) ((code >> 8) & 0x3FFFFFu);
    skin.row = &creatureAt (skin.index);
    const auto& row = *skin.row;

    juce::Colour c[6];
    for (int i = 0; i < 6; ++i)
        c[i] = juce::Colour (row.colours[i]).withAlpha ((juce::uint8) 0xff);

    const auto l0 = liftBrightness (c[0], 0.16f);
    const auto l1 = liftBrightness (c[1], 0.46f);
    const auto l2 = liftBrightness (c[2], 0.72f);
    const auto s1 = juce::Colour::fromHSV (l1.getHue(), std::min (1.0f, l1.getSaturation() * 1.25f),
                                           l1.getBrightness(), l1.getFloatAlpha());

    skin.bodyRamp[0] = l0.interpolatedWith (black, 0.55f);
    skin.bodyRamp[1] = l0;
    skin.bodyRamp[2] = s1;
    skin.bodyRamp[3] = l2;
    skin.bodyRamp[4] = l2.interpolatedWith (white, 0.55f);

    skin.accentRamp[0] = c[3].interpolatedWith (black, 0.5f);
    skin.accentRamp[1] = c[3];
    skin.accentRamp[2] = c[3].interpolatedWith (c[4], 0.55f);
    skin.accentRamp[3] = c[4];
    skin.accentRamp[4] = c[4].interpolatedWith (white, 0.45f);

    const int style = std::min<int> (row.style, 7);
    const auto& tint = bellyTints[style];
    const float pull = row.pattern == 9 ? 0.3f : 0.12f;
    for (int i = 0; i < 5; ++i)
    {
        const juce::Colour base (bellyBase[i]);
        const float b = base.getBrightness();
        auto w = base;
        if (tint.amount > 0.0f)
            w = w.interpolatedWith (withHueSaturationBrightness (juce::Colour (tint.colour), b, 1.0f), tint.amount);
        // Style 4 darkens before the pull below, by 0.55 at the dark end up to 0.87 at the light
        // end; the pull still mixes in the undarkened brightness b.
        if (style == 4)
            w = w.withBrightness (std::min (1.0f, (0.55f + 0.08f * (float) i) * w.getBrightness()));
        skin.bellyRamp[i] = w.interpolatedWith (withHueSaturationBrightness (l1, b, l1.getFloatAlpha()), pull);
    }

    auto deep = c[5];
    if (style == 0 || style == 5)
        {
        // Hue is a circle from 0 to 1, so a shift below zero wraps: 0.01 becomes 0.98.
        auto hue = deep.getHue() - 0.03f;
        deep = deep.withHue (hue < 0.0f ? hue + 1.0f : hue);
    }
    deep = deep.withSaturation (std::min (1.0f, deep.getSaturation() * 1.2f));
    deep = deep.withBrightness (std::min (1.0f, deep.getBrightness() * 0.8f));
    skin.glow[0] = deep;
    skin.glow[1] = c[5];
    skin.glow[2] = c[5].interpolatedWith (white, 0.62f);
    return skin;
}
