#include "ui/screen/mainview/paint/PaintRules.h"

#include <algorithm>
#include <cmath>

#include "ui/i18n/Translate.h"
#include "ui/look/Fonts.h"
#include "ui/look/HintLines.h"

bool isLightSkinMix (juce::Colour base, const std::array<juce::Colour, 4>& colours)
{
    auto channel = [&] (auto get)
    {
        float sum = 0.0f;
        for (const auto& c : colours)
            sum += (float) get (c) / 255.0f;
        const float v = 0.25f * (2.0f * (float) get (base) / 255.0f + 0.5f * sum);
        // The mix is an 8-bit colour before its brightness is taken.
        return (float) juce::roundToInt (juce::jlimit (0.0f, 1.0f, v) * 255.0f) / 255.0f;
    };
    const float r = channel ([] (juce::Colour c) { return c.getRed(); });
    const float g = channel ([] (juce::Colour c) { return c.getGreen(); });
    const float b = channel ([] (juce::Colour c) { return c.getBlue(); });
    return std::sqrt (0.241f * r * r + 0.691f * g * g + 0.068f * b * b) > 0.5f;
}

std::uint8_t alphaByte (float v) noexcept
{
    if (! (v > 0.0f))
        return 0;
    if (v >= 1.0f)
        return 255;
    return (std::uint8_t) juce::roundToInt (255.0f * v);
}

juce::Colour withAlphaFraction (juce::Colour c, float v) noexcept
{
    return c.withAlpha (alphaByte (v));
}

float stickMixStrength (float reveal) noexcept
{
    return juce::jlimit (0.0f, 1.0f, 3.0f * reveal);
}

juce::String stickMixPillText (double value)
{
    return "MIX " + juce::String (juce::roundToInt (value * 100.0)) + "%";
}

float toastStrength (float life) noexcept
{
    return juce::jlimit (0.0f, 1.0f, std::min ((3.5f - life) * 4.0f, life));
}

juce::Rectangle<float> toastCardFor (float a, float b) noexcept
{
    const float g = std::max (a, b) + 88.0f;
    const float w = g < 380.0f ? 380.0f : std::min (g, 496.0f);
    const float h = a + 88.0f > 496.0f ? 76.0f : 56.0f;
    return { 660.0f - w / 2.0f, 234.0f - h / 2.0f, w, h };
}

juce::Rectangle<float> statusStripBounds() noexcept
{
    return { 490.0f, 724.0f, 340.0f, 26.0f };
}

juce::String inputModeName (int mode)
{
    static const char* const names[7] = { "STICKS", "TOUCHPAD LOCK", "TOGGLE MENU", "", "MENU", "LEFT KNOBS", "RIGHT KNOBS" };
    return names[juce::jlimit (0, 6, mode)];
}

juce::Colour inputModeAccent (int mode, juce::uint32 skinColour)
{
    static const juce::uint32 accents[7] = { 0, 0xff3fe0b0, 0xffffc670, 0xffff6b8a, 0xff9aa1b4, 0xff7ad7ff, 0xff7ad7ff };
    mode = juce::jlimit (0, 6, mode);
    if (mode == 0)
        return lightenedBy (juce::Colour (skinColour), 0.7692308f);
    return juce::Colour (accents[mode]);
}

juce::Rectangle<float> inputModeBadgeBounds (int mode)
{
    const auto text = ::translate (inputModeName (mode));
    const auto font = fontForText (bodyFont (8.5f, true), text);
    const float width = std::min (font.getStringWidthFloat (text) + 32.0f, 170.0f);
    return { 14.0f, 12.0f, width, 20.0f };
}

juce::Rectangle<float> legendCellBounds (int n) noexcept
{
    return { 364.0f + 308.0f * (float) (n % 2), 237.0f + 38.0f * (float) (n / 2), 284.0f, 32.0f };
}

const std::array<LegendRow, 18>& legendRows()
{
    static const std::array<LegendRow, 18> rows { {
        { 0, "D-PAD UP", "" }, { 1, "D-PAD DOWN", "" }, { 2, "D-PAD LEFT", "" }, { 3, "D-PAD RIGHT", "" },
        { 4, "OPTIONS / START", "  (HOLD: CONTROLS)" }, { 6, "LEFT STICK CLICK", "" }, { 7, "RIGHT STICK CLICK", "" },
        { 8, "L1", "" }, { 9, "R1", "" }, { 10, "HOME", "  (HOLD: CLEAN A/B)" }, { 12, "A (BOTTOM)", "" },
        { 13, "B (RIGHT)", "  (HOLD: NEXT SKIN)" }, { 14, "X (LEFT)", "" }, { 15, "Y (TOP)", "  (HOLD: AUTO VIEW)" },
        { 16, "L2 TRIGGER", "" }, { 17, "R2 TRIGGER", "" }, { 18, "TOUCHPAD CLICK", "" },
        { -1, "L3 + R3", "" },
    } };
    return rows;
}

juce::String translateHintLines (const juce::String& text)
{
    juce::String result;
    for (const auto& line : juce::StringArray::fromLines (text))
    {
        const auto trimmed = line.trim();
        if (trimmed.isEmpty())
            continue;
        if (result.isNotEmpty())
            result << "\n";
        result << translateHintLine (trimmed.toUpperCase());
    }
    return result;
}

namespace
{
// Splits at every run of three spaces; pieces trimmed, empty ones dropped.
juce::StringArray splitAtGroups (const juce::String& line)
{
    juce::StringArray parts;
    auto rest = line;
    for (;;)
    {
        const int at = rest.indexOf ("   ");
        const auto part = (at < 0 ? rest : rest.substring (0, at)).trim();
        if (part.isNotEmpty())
            parts.add (part);
        if (at < 0)
            break;
        rest = rest.substring (at + 3);
    }
    return parts;
}
}

juce::StringArray wrapHintLines (const juce::String& text, juce::Font& font, float width)
{
    juce::StringArray lines;
    for (const auto& l : juce::StringArray::fromLines (text))
        if (l.trim().isNotEmpty())
            lines.add (l.trim());

    float widest = 0.0f;
    for (const auto& l : lines)
        widest = std::max (widest, hintLineWidth (font, l));
    if (widest > width && widest > 0.0f)
    {
        const float h = font.getHeight();
        const float newHeight = juce::jlimit (0.1f, 10000.0f, std::max (h * width * 0.97f / widest, h * 0.92f));
        if (newHeight != h)
            font.setHeight (newHeight);
    }

    auto fits = [&] (const juce::String& s) { return hintLineWidth (font, s) <= width + 2.0f; };
    juce::StringArray out;
    for (const auto& line : lines)
    {
        if (fits (line))
        {
            out.add (line);
            continue;
        }
        juce::String current;
        for (const auto& segment : splitAtGroups (line))
        {
            if (segment == "-")
                continue;
            const auto candidate = current.isEmpty() ? segment : current + "   " + segment;
            if (fits (candidate))
            {
                current = candidate;
                continue;
            }
            if (current.isNotEmpty())
            {
                out.add (current);
                current.clear();
            }
            if (fits (segment))
            {
                current = segment;
                continue;
            }
            for (const auto& word : juce::StringArray::fromTokens (segment, " ", ""))
            {
                if (word.isEmpty())
                    continue;
                if (current.isEmpty())
                {
                    current = word;
                    continue;
                }
                const auto joined = current + " " + word;
                if (fits (joined))
                    current = joined;
                else
                {
                    out.add (current);
                    current = word;
                }
            }
        }
        if (current.isNotEmpty())
            out.add (current);
    }
    return out;
}

juce::Colour vividColour (juce::Colour c)
{
    const auto bright = c.withBrightness (std::max (c.getBrightness(), 0.72f));
    return bright.withSaturation (std::min (c.getSaturation() * 1.1f + 0.05f, 1.0f));
}

namespace
{
float hueDistance (float a, float b) noexcept
{
    const float d = std::abs (a - b);
    return std::min (d, 1.0f - d);
}
}

void addDistinctColour (juce::Array<juce::Colour>& list, juce::Colour c)
{
    if (c.getSaturation() < 0.2f || c.getBrightness() < 0.15f)
        return;
    for (const auto& other : list)
        if (hueDistance (other.getHue(), c.getHue()) < 0.045f)
            return;
    list.add (c);
}

juce::Colour pickAccent (juce::Colour finishColour, const juce::Array<juce::Colour>& moreCandidates, juce::Colour skinColour)
{
    juce::Array<juce::Colour> candidates { finishColour };
    candidates.addArray (moreCandidates);
    auto score = [] (juce::Colour c) { return (c.getBrightness() + 0.35f) * c.getSaturation(); };
    auto winner = candidates.getFirst();
    for (const auto& c : candidates)
        if (score (c) > score (winner))
            winner = c;
    if (winner.getSaturation() > 0.22f && winner.getBrightness() > 0.12f)
        return juce::Colour::fromHSV (winner.getHue(), std::min (winner.getSaturation() * 1.15f + 0.05f, 1.0f),
                                      std::max (winner.getBrightness(), 0.8f), winner.getFloatAlpha());
    return finishColour.getBrightness() > 0.6f ? juce::Colour (0xfff2f6ffu) : skinColour;
}

LevelColours levelColoursFor (juce::Array<juce::Colour> list, juce::Colour fallbackBase)
{
    std::stable_sort (list.begin(), list.end(), [] (juce::Colour a, juce::Colour b)
                      { return hueDistance (a.getHue(), 0.02f) > hueDistance (b.getHue(), 0.02f); });
    LevelColours out;
    const int n = list.size();
    if (n >= 3)
    {
        out.low = vividColour (list[0]).getARGB();
        out.mid = vividColour (list[n / 2]).getARGB();
        out.high = vividColour (list[n - 1]).getARGB();
    }
    else if (n == 2)
    {
        const auto low = vividColour (list[0]), high = vividColour (list[1]);
        out.low = low.getARGB();
        out.high = high.getARGB();
        out.mid = lightenedBy (low.interpolatedWith (high, 0.5f), 0.8f).getARGB();
    }
    else
    {
        const auto v = vividColour (n == 1 ? list[0] : fallbackBase);
        out.low = v.getARGB();
        out.mid = lightenedBy (v, 0.6896551f).getARGB();
        float hue = v.getHue() + (v.getHue() > 0.5f ? 0.08f : -0.08f);
        hue -= std::floor (hue);
        out.high = lightenedBy (juce::Colour::fromHSV (hue, v.getSaturation(), v.getBrightness(), v.getFloatAlpha()),
                                0.58823526f).getARGB();
    }
    return out;
}

juce::Colour lightenedBy (juce::Colour c, float f) noexcept
{
    auto ch = [f] (juce::uint8 v) { return (juce::uint8) (255.0f - (255.0f - (float) v) * f); };
    return juce::Colour (ch (c.getRed()), ch (c.getGreen()), ch (c.getBlue()), c.getAlpha());
}

juce::Colour scaledBy (juce::Colour c, float f) noexcept
{
    auto ch = [f] (juce::uint8 v) { return (juce::uint8) ((float) v * f); };
    return juce::Colour (ch (c.getRed()), ch (c.getGreen()), ch (c.getBlue()), c.getAlpha());
}
