/*
 * Renames generic button words for the connected pad. localizeButtonNames cuts a text at spaces
 * and some punctuation and passes the words through buttonLabelForFamily, which looks them up in a
 * small table; the two atomics choose the naming.
 */
#include "input/ButtonNames.h"

std::atomic<int> padLabelFamily { 0 };
std::atomic<int> padTouchpadLabelKind { 0 };

juce::String buttonLabelForFamily (const juce::String& token, int family, int touchpadKind)
{
    if (token == "TOUCHPAD")
    {
        if (family == 0 || touchpadKind == 0)
            return token;
        if (touchpadKind == 2)
            return "M";
        if (touchpadKind == 1)
            return family == 3 ? "CAPTURE" : "SHARE";
        // With no touchpad substitute, the label is that of SHARE: VIEW for family 2, - for family
        // 3. The recursion ends there, as SHARE skips this branch.
        return buttonLabelForFamily ("SHARE", family, touchpadKind);
    }

    struct Row { const char* generic; const char* xbox; const char* nintendo; };
    static const Row rows[] = {
        { "L1", "LB", "L" },           { "R1", "RB", "R" },       { "L2", "LT", "ZL" },  { "R2", "RT", "ZR" },
        { "L3", "LS", "LS" },          { "R3", "RS", "RS" },      { "L3+R3", "LS+RS", "LS+RS" },
        { "L1+R1", "LB+RB", "L+R" },   { "OPTIONS", "MENU", "+" }, { "SHARE", "VIEW", "-" }
    };

    if (family != 2 && family != 3 && family != 4)
        return token;

    for (auto& row : rows)
        if (token == row.generic)
            return family == 3 ? row.nintendo : row.xbox;

    return token;
}

juce::String localizeButtonNames (const juce::String& text)
{
    // Read once, so the whole text uses the same family even if the pad changes meanwhile.
    const int family = padLabelFamily.load(), kind = padTouchpadLabelKind.load();
    if (family == 0)
        return text;
    juce::String out, word;
    auto flush = [&]
    {
        if (word.isNotEmpty())
            out << buttonLabelForFamily (word, family, kind);
        word.clear();
    };
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        // A plus sign does not split words, so L1+R1 arrives whole and needs its own table row.
        if (c == ' ' || c == '/' || c == '(' || c == ')' || c == ',' || c == ':')
        {
            flush();
            out << juce::String::charToString (c);
        }
        else
            word << juce::String::charToString (c);
    }
    // Writes the last word when no separator follows it.
    flush();
    return out;
}
