/*
 * Turns the rumble settings into one line of key=value pieces and back, and loads the preset
 * levels. Writing sends the floats through formatFloat6; reading splits the text at semicolons and
 * hands the value of a known key to readFloat, readInt or readFlag, which share parseNumber. A
 * field whose key is absent keeps its present value, so a caller who wants defaults for the gaps
 * must start from a fresh RumbleConfig.
 */
#include "input/RumbleConfig.h"

#include <charconv>
#include <cmath>
#include <string>

namespace qsText
{
juce::String formatFloat6 (double value)
{
    char buffer[48];
    // to_chars writes no terminating zero, so the length comes from result.ptr. Six significant
    // digits with sign and exponent fit easily in 48 characters.
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer), value, std::chars_format::general, 6);
    return juce::String (buffer, (size_t) (result.ptr - buffer));
}

double parseNumber (juce::StringRef text, bool& ok, bool& finite)
{
    const std::string s = juce::String (text).toStdString();
    const char* p = s.data();
    const char* end = s.data() + s.size();

    // from_chars accepts neither leading white space nor a plus sign, so both are stepped over
    // first.
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n'))
        ++p;
    if (p < end && *p == '+')
        ++p;

    double value = 0.0;
    const auto result = std::from_chars (p, end, value, std::chars_format::general);
    // An overflowing number counts as a number that is not finite. That lets the readers tell
    // "1e999", which gives the default, from "abc", which gives 0.
    ok = result.ec == std::errc() || result.ec == std::errc::result_out_of_range;
    finite = result.ec == std::errc() && std::isfinite (value);
    return ok && finite ? value : 0.0;
}
}

namespace
{
const RumbleConfig defaults;

// Values that are no number read as 0; non-finite ones give the default.
float readFloat (const juce::String& text, float lo, float hi, float fallback)
{
    bool ok = false, finite = false;
    const double v = qsText::parseNumber (text, ok, finite);
    if (ok && ! finite)
        return fallback;
    return juce::jlimit (lo, hi, (float) v);
}

// The integer part; a fraction is cut off, as an integer reader stops at the point.
int readInt (const juce::String& text, int lo, int hi, int fallback)
{
    bool ok = false, finite = false;
    const double v = qsText::parseNumber (text, ok, finite);
    if (ok && ! finite)
        return fallback;
    // The clamp is done in double, before the cast, because a value such as 1e12 does not fit an
    // int. "2.9" gives 2.
    return (int) juce::jlimit ((double) lo, (double) hi, std::trunc (v));
}

bool readFlag (const juce::String& text, bool fallback)
{
    bool ok = false, finite = false;
    const double v = qsText::parseNumber (text, ok, finite);
    if (ok && ! finite)
        return fallback;
    // The fraction is cut off first, so "0.9" reads as false, while "1" and "-1" read as true.
    return std::trunc (v) != 0.0;
}

struct ModePreset { float level[5]; };
// Rows are indexed by md and columns by layer, in the order of RumbleConfig::level.
constexpr ModePreset modePresets[4] = {
    { { 1.0f, 0.0f, 0.9f, 0.6f, 0.0f } },    // DRUMS
    { { 1.0f, 1.0f, 0.5f, 0.2f, 0.15f } },   // BASS HEAVY
    { { 1.0f, 0.8f, 0.8f, 0.5f, 0.3f } },    // FULL MIX
    { { 0.6f, 0.4f, 0.4f, 0.25f, 0.1f } },   // SUBTLE
};
}

juce::String RumbleConfig::toString() const
{
    using qsText::formatFloat6;
    juce::String s ("rv=1;");
    s << "on=" << (on ? 1 : 0) << ";m=" << formatFloat6 (m) << ";w=" << formatFloat6 (w) << ";g=" << formatFloat6 (g)
      << ";r=" << formatFloat6 (r) << ";c=" << c << ";ag=" << (ag ? 1 : 0) << ";src=" << src
      << ";off=" << formatFloat6 (off) << ";tp=" << (tp ? 1 : 0) << ";uh=" << (uh ? 1 : 0) << ";sb=" << (sb ? 1 : 0)
      << ";md=" << md << ";";

    for (int i = 0; i < 5; ++i)
        s << "l" << i << "=" << formatFloat6 (level[i]) << ";o" << i << "=" << (layerOn[i] ? 1 : 0) << ";";

    return s;
}

void RumbleConfig::fromString (const juce::String& text)
{
    if (! text.startsWith ("rv="))
        return;

    // The piece after the last semicolon and unknown keys, "rv" among them, match no branch and
    // are skipped. When a key is repeated, the later value wins.
    for (const auto& piece : juce::StringArray::fromTokens (text, ";", ""))
    {
        const auto key = piece.upToFirstOccurrenceOf ("=", false, false);
        const auto value = piece.fromFirstOccurrenceOf ("=", false, false);

        if (key == "on")        on = readFlag (value, defaults.on);
        else if (key == "ag")   ag = readFlag (value, defaults.ag);
        else if (key == "tp")   tp = readFlag (value, defaults.tp);
        else if (key == "uh")   uh = readFlag (value, defaults.uh);
        else if (key == "sb")   sb = readFlag (value, defaults.sb);
        else if (key == "m")    m = readFloat (value, 0.0f, 1.0f, defaults.m);
        else if (key == "w")    w = readFloat (value, 0.0f, 1.0f, defaults.w);
        else if (key == "g")    g = readFloat (value, 0.0f, 1.0f, defaults.g);
        else if (key == "r")    r = readFloat (value, 0.0f, 1.0f, defaults.r);
        else if (key == "c")    c = readInt (value, 0, 2, defaults.c);
        else if (key == "src")  src = readInt (value, 0, 2, defaults.src);
        else if (key == "md")   md = readInt (value, 0, 3, defaults.md);
        else if (key == "off")  off = readFloat (value, -50.0f, 50.0f, defaults.off);
        else if (key.length() == 2 && (key[0] == 'l' || key[0] == 'o') && key[1] >= '0' && key[1] <= '4')
        {
            // The test above admits only the digits 0 to 4, so i stays inside both arrays.
            const int i = (int) (key[1] - '0');

            if (key[0] == 'l')
                level[i] = readFloat (value, 0.0f, 1.0f, defaults.level[i]);
            else
                layerOn[i] = readFlag (value, defaults.layerOn[i]);
        }
    }
}

void RumbleConfig::applyMode (int mode)
{
    md = juce::jlimit (0, 3, mode);
    for (int i = 0; i < 5; ++i)
    {
        level[i] = modePresets[md].level[i];
        // A layer with level 0 is switched off: DRUMS turns off layers 1 and 4, the other modes
        // leave all five on.
        layerOn[i] = level[i] > 0.0f;
    }
    m = md == 3 ? 0.55f : 0.8f;
}

float RumbleConfig::offsetForTimingSlider (float slider) noexcept
{
    // 0.5 gives 0 and 0.25 gives -25; the ends give -50 and 50, the limits fromString clamps to.
    return (float) std::round ((slider - 0.5f) * 100.0f);
}

bool RumbleConfig::operator== (const RumbleConfig& o) const noexcept
{
    for (int i = 0; i < 5; ++i)
        if (level[i] != o.level[i] || layerOn[i] != o.layerOn[i])
            return false;

    return on == o.on && m == o.m && w == o.w && g == o.g && r == o.r && c == o.c && ag == o.ag && src == o.src
           && off == o.off && tp == o.tp && uh == o.uh && sb == o.sb && md == o.md;
}
