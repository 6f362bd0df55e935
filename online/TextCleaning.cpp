/*
 * Turns service data into text that can be shown. decodeServiceBytes() makes well-formed UTF-8
 * from raw bytes, repairDoubleEncodedUtf8() undoes a second encoding, and cleanMessageText() drops
 * invisible characters and settles the line breaks. Decoding and repair share
 * validSequenceLength(), so both go by the same idea of valid UTF-8: the first replaces what fails
 * it, the second gives up and returns its input.
 */
#include "online/ServiceClient.h"

namespace
{
// Tab (0x09), LF (0x0a) and CR (0x0d) are left out of the ranges because cleanMessageText() turns
// them into spaces or breaks itself.
bool isDroppedCodePoint (juce::juce_wchar c) noexcept
{
    return (c <= 0x08) || c == 0x0b || c == 0x0c || (c >= 0x0e && c <= 0x1f) || (c >= 0x7f && c <= 0x9f)
        || (c >= 0x200b && c <= 0x200f) || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069)
        || c == 0xfeff
        || (c >= 0xd800 && c <= 0xdfff);   // a lone surrogate from a JSON escape is no character at all
}

bool isLineBreak (juce::juce_wchar c) noexcept
{
    return c == '\r' || c == '\n' || c == 0x2028 || c == 0x2029;
}

// The length of the well-formed UTF-8 sequence at bytes[i] (RFC 3629: no overlong forms, no surrogates, nothing
// above U+10FFFF), or 0 when none starts there.
size_t validSequenceLength (const juce::uint8* bytes, size_t i, size_t size) noexcept
{
    const auto b0 = bytes[i];

    if (b0 < 0x80)
        return 1;

    size_t extra = 0;
    // The range of the second byte, the only one that depends on the first: 0xe0 needs at least
    // 0xa0 and 0xf0 at least 0x90 to exclude overlong forms, 0xed allows at most 0x9f to exclude
    // surrogates, and 0xf4 at most 0x8f to stay within U+10FFFF.
    juce::uint8 lo = 0x80, hi = 0xbf;

    if (b0 >= 0xc2 && b0 <= 0xdf) extra = 1;
    else if (b0 >= 0xe0 && b0 <= 0xef) { extra = 2; lo = b0 == 0xe0 ? 0xa0 : 0x80; hi = b0 == 0xed ? 0x9f : 0xbf; }
    else if (b0 >= 0xf0 && b0 <= 0xf4) { extra = 3; lo = b0 == 0xf0 ? 0x90 : 0x80; hi = b0 == 0xf4 ? 0x8f : 0xbf; }
    else return 0;

    // i + extra is the index of the last byte: a three-byte sequence at i = 1 needs index 3, so a
    // size of 3 is too short.
    if (i + extra >= size)
        return 0;

    for (size_t k = 1; k <= extra; ++k)
    {
        const auto b = bytes[i + k];

        if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xbf))
            return 0;
    }

    return extra + 1;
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

        // CR LF counts as one break, taken at the CR. With breaks kept, three CR LF pairs in a row
        // come out as two LF.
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

// Takes each character below 256 as one byte and decodes the bytes again. U+00C3 U+00A9 gives c3
// a9, which reads as U+00E9. A correct U+00E9 gives a lone e9, which is no valid sequence, so that
// text comes back unchanged.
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

    // Pure ASCII reads the same after any number of encodings.
    if (! anyHigh)
        return text;

    for (size_t i = 0; i < bytes.size();)
    {
        const auto length = validSequenceLength (bytes.data(), i, bytes.size());

        if (length == 0)
            return text;

        i += length;
    }

    return juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes.data()), (int) bytes.size());
}

juce::String decodeServiceBytes (const void* data, size_t size)
{
    const auto* bytes = static_cast<const juce::uint8*> (data);
    juce::MemoryOutputStream clean (size + 16);

    // The bytes 61 00 ff 62 give "a", U+FFFD and "b". A sequence cut off at the end, such as e2
    // 82, gives two U+FFFD.
    for (size_t i = 0; i < size;)
    {
        if (bytes[i] == 0)
        {
            ++i;
            continue;
        }

        if (const auto length = validSequenceLength (bytes, i, size))
        {
            clean.write (bytes + i, length);
            i += length;
        }
        else
        {
            clean.write ("\xef\xbf\xbd", 3);   // U+FFFD for each byte that starts no valid sequence
            ++i;
        }
    }

    return juce::String::fromUTF8 (static_cast<const char*> (clean.getData()), (int) clean.getDataSize());
}
