/*
 * Splits a skin text at its first colon and sends both halves through one number reader. Malformed
 * text ends as 0 or a clamped number instead of an error.
 */
#include "skins/locker/SkinRef.h"

#include <cstdint>
#include <limits>

int readSkinRefNumber (const juce::String& text)
{
    auto p = text.getCharPointer();
    while (! p.isEmpty() && juce::CharacterFunctions::isWhitespace (*p))
        ++p;

    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = (p.getAndAdvance() == '-');

    // Accumulated in 64 bits and held just past the int32 range, so a hand-edited "18:99999999999" cannot overflow.
    std::int64_t value = 0;
    while (! p.isEmpty() && *p >= '0' && *p <= '9')
    {
        value = value * 10 + (std::int64_t) (p.getAndAdvance() - '0');
        // The limit is one above the int maximum so that -2147483648 still reads exactly. A
        // positive 99999999999 is held at 2147483648 and the final clamp makes it 2147483647.
        if (value > (std::int64_t) std::numeric_limits<int>::max() + 1)
            value = (std::int64_t) std::numeric_limits<int>::max() + 1;
    }

    value = negative ? -value : value;
    return (int) juce::jlimit<std::int64_t> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value);
}

void parseSkinString (const juce::String& skinRef, int& finish, int& value)
{
    const auto colon = skinRef.indexOfChar (':');
    if (colon < 0)
    {
        finish = readSkinRefNumber (skinRef);
        value = 0;
        return;
    }
    finish = readSkinRefNumber (skinRef.substring (0, colon));
    value = readSkinRefNumber (skinRef.substring (colon + 1));
}
