/*
 * Translates key codes between JUCE's numbers on this platform and the fixed numbers kept in
 * stored key maps. Both directions search one shared table of pairs, built once; a code that is
 * not in it, such as a letter, comes back unchanged.
 */
#include "input/platform/KeyBridge.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>
#include <vector>

namespace
{
// Flag carried by every stored number in the table: 0x25 for the left arrow becomes 0x10025, which
// is 65573.
constexpr int storedExtended = 0x10000;

// Pairs (JUCE key here, Windows virtual-key code), built from JUCE's named keys at first use.
const std::vector<std::pair<int, int>>& bridgeTable()
{
    static const std::vector<std::pair<int, int>> table = []
    {
        using K = juce::KeyPress;
        std::vector<std::pair<int, int>> t {
            { K::pageUpKey, 0x21 }, { K::pageDownKey, 0x22 }, { K::endKey, 0x23 }, { K::homeKey, 0x24 },
            { K::leftKey, 0x25 },   { K::upKey, 0x26 },       { K::rightKey, 0x27 }, { K::downKey, 0x28 },
            { K::insertKey, 0x2D }, { K::deleteKey, 0x2E },
        };

        const int functionKeys[] { K::F1Key, K::F2Key, K::F3Key, K::F4Key, K::F5Key, K::F6Key, K::F7Key, K::F8Key,
                                   K::F9Key, K::F10Key, K::F11Key, K::F12Key, K::F13Key, K::F14Key, K::F15Key,
                                   K::F16Key, K::F17Key, K::F18Key, K::F19Key, K::F20Key, K::F21Key, K::F22Key,
                                   K::F23Key, K::F24Key };
        // The codes are consecutive, so the array must stay in order: F1 gets 0x70, stored as
        // 65648, and F24 gets 0x87, stored as 65671.
        for (int i = 0; i < 24; ++i)
            t.emplace_back (functionKeys[i], 0x70 + i);

        const int numberPad[] { K::numberPad0, K::numberPad1, K::numberPad2, K::numberPad3, K::numberPad4,
                                K::numberPad5, K::numberPad6, K::numberPad7, K::numberPad8, K::numberPad9 };
        for (int i = 0; i < 10; ++i)
            t.emplace_back (numberPad[i], 0x60 + i);

        // Runs after all three groups are in, so that each entry gets the flag.
        for (auto& entry : t)
            entry.second |= storedExtended;
        return t;
    }();
    return table;
}
}

namespace qsKeys
{
int toStoredKeyCode (int platformKeyCode) noexcept
{
    for (const auto& [platform, stored] : bridgeTable())
        if (platform == platformKeyCode)
            return stored;
    return platformKeyCode;
}

int fromStoredKeyCode (int storedKeyCode) noexcept
{
    for (const auto& [platform, stored] : bridgeTable())
        if (stored == storedKeyCode)
            return platform;
    return storedKeyCode;
}
}
