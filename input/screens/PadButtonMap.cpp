/*
 * Turns the button and key choices into settings text and back, and answers lookups on them. Each
 * map starts from its defaults table and fromString overwrites just the entries the text names, so
 * a missing or out-of-range entry leaves the default in place. KeyboardMap holds stored key
 * numbers throughout; the conversion to and from JUCE's codes happens in indexOfKey, keyCodeFor
 * and setKeyCode.
 */
#include "input/screens/PadButtonMap.h"

#include <cmath>

#include "input/platform/KeyBridge.h"

namespace
{
// Indexed by button bit, with PadActions codes as values: bit 16 starts as 11 (ERA DOWN), and bit
// 11, which has no button, as 0.
constexpr int32_t defaultActions[PadButtonMap::entries] { 1, 2, 3, 4, 17, 16, 20, 21, 28, 29, 15, 0, 7, 6, 8, 5, 11, 12, 27 };

constexpr int32_t defaultKeys[KeyboardMap::slots] { 65574, 65576, 65573, 65575, 32, 8, 82, 84, 91, 93, 13, 65648, 81,
                                                    75, 76, 83, 49, 50, 51, 44, 46, 61, 45, 9, 65649, 65658, 86, 66, 77 };

// The position is the action code, so the order must follow PadActions; a list that is too short
// would still compile and leave null pointers at its end.
const char* const actionNames[PadActions::count] {
    "NOTHING", "COLORS UP", "COLORS DOWN", "PREVIOUS VIEW", "NEXT VIEW", "LIVE VIEW", "BACK", "FULL SCREEN",
    "RECORD", "AUTO VIEW", "NEXT SKIN", "ERA DOWN", "ERA UP", "SLOT DOWN", "SLOT UP", "ALL FX ON / OFF",
    "MEDIA PLAYER", "SETTINGS", "PLAY / PAUSE SONG", "STICKER BOOK", "LOCK LEFT STICK", "LOCK RIGHT STICK",
    "SAVE CARDS", "VIBE (ROLL A SOUND)", "PERFORM MIX (ANALOG)", "MOOD MIX (ANALOG)", "KNOB MIX (ANALOG)",
    "FOCUS MODE", "ZONE LEFT (KNOBS / STICKS)", "ZONE RIGHT (KNOBS / STICKS)", "VIBE (ROLL A SOUND)",
    "PRESET DOWN", "PRESET UP", "FILTER LAYER", "FILTER: LOW-PASS (TAP)", "FILTER: LOW-PASS (HOLD)",
    "FILTER: HIGH-PASS (HOLD)", "FILTER: HIGH-PASS (TAP)"
};

const char* const slotNames[KeyboardMap::slots] {
    "D-PAD UP", "D-PAD DOWN", "D-PAD LEFT", "D-PAD RIGHT", "A (BOTTOM)", "B (RIGHT)", "X (LEFT)", "Y (TOP)", "L1",
    "R1", "OPTIONS / START", "SHARE", "ALL FX ON / OFF", "STICKER BOOK", "SKIN LOCKER", "SAVE CARDS", "SCREEN PAGE",
    "SYSTEM PAGE", "MEDIA PAGE", "PRESET BACK", "PRESET NEXT", "TEXT BIGGER", "TEXT SMALLER", "FOCUS MODE",
    "SETTINGS", "FULL SCREEN", "VIBE (ROLL A SOUND)", "CLEAN A/B", "FILTER LAYER"
};

// White space, an optional sign, then decimal digits up to the first other character; no digits gives 0.
// Values past the int range saturate instead of overflowing.
int readInteger (const juce::String& text)
{
    auto p = text.getCharPointer();
    while (p.isWhitespace())
        ++p;

    bool negative = false;
    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        ++p;
    }

    long long value = 0;
    while (*p >= '0' && *p <= '9')
    {
        // The cap of 2^40 lies above the int range, so the final limit still saturates, while ten
        // times it plus a digit fits in 64 bits however many digits follow.
        value = juce::jmin (value * 10 + (long long) (*p - '0'), (long long) 1 << 40);
        ++p;
    }

    value = negative ? -value : value;
    return (int) juce::jlimit ((long long) INT32_MIN, (long long) INT32_MAX, value);
}

int foldLetter (int code) noexcept { return code >= 'a' && code <= 'z' ? code - 32 : code; }
}

juce::String padActionName (int code)
{
    return code >= 0 && code < PadActions::count ? juce::String (actionNames[code]) : juce::String();
}

//==============================================================================
void PadButtonMap::setDefaults()
{
    for (int i = 0; i < entries; ++i)
        actions[(size_t) i] = defaultActions[i];
}

PadButtonMap PadButtonMap::fromString (const juce::String& text)
{
    PadButtonMap map;
    // Text without a ver= entry counts as version 1 and gets every migration below.
    int version = 1;

    for (const auto& token : juce::StringArray::fromTokens (text, ";", ""))
    {
        if (token.startsWith ("ver="))
        {
            version = readInteger (token.fromFirstOccurrenceOf ("=", false, false));
            continue;
        }

        // Without this test a bare "5" would read as bit 5 with an empty code, which is 0, and
        // unbind the button.
        if (! token.containsChar (':'))
            continue;

        const int bit = readInteger (token.upToFirstOccurrenceOf (":", false, false));
        const int code = readInteger (token.fromFirstOccurrenceOf (":", false, false));
        if (bit >= 0 && bit < entries && code >= 0 && code < PadActions::count)
            map.actions[(size_t) bit] = code;
    }

    if (text.isNotEmpty())
    {
        auto& a = map.actions;
        // The migrations run oldest first and build on each other: version 1 text with 10:15
        // becomes 30 here and 15 again in the last step. They wait for the loop to end, so the
        // place of ver= in the text does not matter.
        if (version < 2)
        {
            if (a[8] == 11) a[8] = 28;
            if (a[9] == 12) a[9] = 29;
            if (a[10] == 15) a[10] = 30;
        }
        if (version < 3)
        {
            if (a[16] == 13) a[16] = 11;
            if (a[17] == 14) a[17] = 12;
        }
        if (version < 4 && (a[10] == 0 || a[10] == 23 || a[10] == 30))
            a[10] = 15;
    }

    // Entry 18 passes the range check above, so a stored 18:5 is accepted there and overruled
    // here.
    map.actions[18] = PadActions::focusMode;
    return map;
}

juce::String PadButtonMap::toString() const
{
    // The version must lead to no migration on reload; otherwise a chosen 0 on bit 10 would turn
    // into 15.
    juce::String s ("ver=4;");
    for (int bit = 0; bit < 18; ++bit)
        s << bit << ":" << (int) actions[(size_t) bit] << ";";
    return s;
}

//==============================================================================
void KeyboardMap::setDefaults()
{
    for (int i = 0; i < slots; ++i)
        keys[(size_t) i] = defaultKeys[i];
}

KeyboardMap KeyboardMap::fromString (const juce::String& text)
{
    KeyboardMap map;

    for (const auto& token : juce::StringArray::fromTokens (text, ";", ""))
    {
        if (! token.containsChar (':'))
            continue;

        const int slot = readInteger (token.upToFirstOccurrenceOf (":", false, false));
        if (slot >= 0 && slot < slots)
            map.keys[(size_t) slot] = readInteger (token.fromFirstOccurrenceOf (":", false, false));
    }

    return map;
}

juce::String KeyboardMap::toString() const
{
    juce::String s;
    // Cleared slots are written as 0 too; if they were left out, fromString would give them their
    // default key again.
    for (int slot = 0; slot < slots; ++slot)
        s << slot << ":" << (int) keys[(size_t) slot] << ";";
    return s;
}

int KeyboardMap::indexOfKey (int platformKeyCode) const noexcept
{
    const int wanted = foldLetter (qsKeys::toStoredKeyCode (platformKeyCode));

    for (int slot = 0; slot < slots; ++slot)
    {
        const int key = keys[(size_t) slot];
        // Empty slots are skipped so that a code converting to 0 cannot match them, and both sides
        // are folded because stored text may hold a lower-case letter.
        if (key != 0 && foldLetter (key) == wanted)
            return slot;
    }
    return -1;
}

int KeyboardMap::keyCodeFor (int slot) const noexcept
{
    if (slot < 0 || slot >= slots || keys[(size_t) slot] == 0)
        return 0;
    return qsKeys::fromStoredKeyCode (keys[(size_t) slot]);
}

void KeyboardMap::setKeyCode (int slot, int platformKeyCode) noexcept
{
    if (slot >= 0 && slot < slots)
        keys[(size_t) slot] = platformKeyCode == 0 ? 0 : qsKeys::toStoredKeyCode (platformKeyCode);
}

juce::String KeyboardMap::slotName (int slot)
{
    return slot >= 0 && slot < slots ? juce::String (slotNames[slot]) : juce::String();
}

//==============================================================================
float applyStickDeadZone (float value, float deadZone) noexcept
{
    const float a = std::abs (value);
    if (deadZone > a)
        return 0.0f;

    // Rescaling what lies beyond the zone avoids a jump at its edge: with a zone of 0.2, -0.2
    // gives 0 and -0.6 gives -(0.4 / 0.8) = -0.5.
    const float r = juce::jmin ((a - deadZone) / (1.0f - deadZone), 1.0f);
    return value < 0.0f ? -r : r;
}
