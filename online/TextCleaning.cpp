#include "online/ServiceClient.h"

namespace
{
bool isDroppedCodePoint (juce::juce_wchar c) noexcept
{
    return (c <= 0x08) || c == 0x0b || c == 0x0c || (c >= 0x0e && c <= 0x1f) || (c >= 0x7f && c <= 0x9f)
        || (c >= 0x200b && c <= 0x200f) || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069)
        || c == 0xfeff;
}

bool isLineBreak (juce::juce_wchar c) noexcept
{
    return c == '\r' || c == '\n' || c == 0x2028 || c == 0x2029;
}

// Strict RFC 3629 decoding; false for any malformed, overlong, surrogate or out-of-range sequence.
bool decodeStrictUtf8 (const std::vector<juce::uint8>& bytes, juce::String& out)
{
    juce::String result;
    result.preallocateBytes (bytes.size() + 1);
    size_t i = 0;

    while (i < bytes.size())
    {
        const auto b0 = bytes[i];
        juce::juce_wchar c = 0;
        int extra = 0;
        juce::uint8 lo = 0x80, hi = 0xbf;

        if (b0 < 0x80) { result += (juce::juce_wchar) b0; ++i; continue; }
        if (b0 >= 0xc2 && b0 <= 0xdf) { extra = 1; c = b0 & 0x1f; }
        else if (b0 >= 0xe0 && b0 <= 0xef)
        {
            extra = 2; c = b0 & 0x0f;
            if (b0 == 0xe0) lo = 0xa0;
            if (b0 == 0xed) hi = 0x9f;
        }
        else if (b0 >= 0xf0 && b0 <= 0xf4)
        {
            extra = 3; c = b0 & 0x07;
            if (b0 == 0xf0) lo = 0x90;
            if (b0 == 0xf4) hi = 0x8f;
        }
        else
            return false;

        if (i + (size_t) extra >= bytes.size())
            return false;

        for (int k = 1; k <= extra; ++k)
        {
            const auto b = bytes[i + (size_t) k];
            const auto low = k == 1 ? lo : (juce::uint8) 0x80;
            const auto high = k == 1 ? hi : (juce::uint8) 0xbf;

            if (b < low || b > high)
                return false;

            c = (c << 6) | (b & 0x3f);
        }

        result += c;
        i += (size_t) extra + 1;
    }

    out = result;
    return true;
}
}

juce::String cleanMessageText (const juce::String& text, bool keepLineBreaks)
{
    juce::String out;
    out.preallocateBytes (text.getNumBytesAsUTF8() + 1);
    int breaksInRow = 0;
    juce::juce_wchar previous = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        const auto before = previous;
        previous = c;

        if (c == '\n' && before == '\r')
            continue;

        if (isDroppedCodePoint (c))
            continue;

        if (c == '\t')
        {
            out += ' ';
            breaksInRow = 0;
            continue;
        }

        if (isLineBreak (c))
        {
            if (! keepLineBreaks)
            {
                out += ' ';
                breaksInRow = 0;
            }
            else if (breaksInRow < 2)
            {
                out += '\n';
                ++breaksInRow;
            }

            continue;
        }

        out += c;
        breaksInRow = 0;
    }

    return out.trim();
}

juce::String repairDoubleEncodedUtf8 (const juce::String& text)
{
    std::vector<juce::uint8> bytes;
    bytes.reserve ((size_t) text.length());
    bool anyHigh = false;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (c >= 256)
            return text;

        anyHigh = anyHigh || c >= 128;
        bytes.push_back ((juce::uint8) c);
    }

    if (! anyHigh)
        return text;

    juce::String decoded;
    return decodeStrictUtf8 (bytes, decoded) ? decoded : text;
}
