/*
 * Finds the pad button that locks a stick and works out the names, rectangles and font size for
 * drawing the hints and tags. The functions share no state, and button bits used as table indices
 * are clamped to 0..18.
 */
#include "input/screens/StickHints.h"

namespace StickHints
{
int buttonForStickToggle (const PadButtonMap& map, int stick) noexcept
{
    const int action = stick == 0 ? PadActions::lockLeftStick : PadActions::lockRightStick;
    const int own = stick == 0 ? 6 : 7;
    // The stick's own click wins even when a lower bit carries the same action: with bits 3 and 6
    // both on lockLeftStick, stick 0 gets 6.
    if (map.actionFor (own) == action)
        return own;
    for (int bit = 0; bit <= 17; ++bit)
        if (map.actionFor (bit) == action)
            return bit;
    return -1;
}

const char* genericButtonName (int bit) noexcept
{
    static const char* const names[19] { "UP", "DOWN", "LEFT", "RIGHT", "OPTIONS", "SHARE", "L3", "R3", "L1", "R1",
                                         "HOME", "-", "A", "B", "X", "Y", "L2", "R2", "TOUCHPAD" };
    return names[juce::jlimit (0, 18, bit)];
}

juce::Rectangle<float> stuckHintBounds (juce::Rectangle<float> screen) noexcept
{
    const float w = std::min (400.0f, screen.getWidth() - 40.0f);
    return { screen.getCentreX() - w / 2.0f, screen.getCentreY() - 82.0f, w, 100.0f };
}

juce::Rectangle<float> stickTagBounds (bool right, juce::Rectangle<float> well) noexcept
{
    const float y = well.getCentreY() - 10.0f;
    return right ? juce::Rectangle<float> (well.getRight() + 8.0f, y, 118.0f, 20.0f)
                 : juce::Rectangle<float> (well.getX() - 8.0f - 118.0f, y, 118.0f, 20.0f);
}

TagFit fitTag (float nameWidth, float wordWidth) noexcept
{
    const float needed = nameWidth + 16.0f + wordWidth + 8.0f;
    TagFit fit;
    // Widths of 100 and 40 need 164, so the font shrinks to 10 * 118 / 164 = 7.2. Past about 168
    // the floor of 7 takes over, while the width stays capped at 118.
    if (needed > 118.0f)
        fit.fontHeight = std::max (7.0f, 10.0f * 118.0f / needed);
    fit.width = std::min (needed, 118.0f);
    return fit;
}
}

int shellButtonForPadBit (int bit) noexcept
{
    static constexpr int table[19] { 0, 1, 2, 3, 9, 8, 15, 16, 10, 12, 14, -2, 6, 5, 7, 4, 11, 13, -1 };
    return table[juce::jlimit (0, 18, bit)];
}
