/*
 * Rewrites the generic button names in a UI text as the names of the pad in use.
 * localizeButtonNames cuts the text into words at its separators and passes each through
 * buttonLabelForFamily, which hands back what it does not know, so ordinary prose comes out
 * unchanged.
 */
#include "input/screens/ButtonNames.h"

std::atomic<int> padLabelFamily { 0 };
std::atomic<int> padTouchpadLabelKind { 0 };

juce::String buttonLabelForFamily (const juce::String& name, int family, int touchpadKind)
{
    if (name == "TOUCHPAD")
    {
        if (family == 0 || touchpadKind == 0)
            return name;
        if (touchpadKind == 2)
            return "M";
        if (touchpadKind == 1)
            return family == 3 ? "CAPTURE" : "SHARE";
        // Kind 3 borrows the SHARE label, so the call recurses once: VIEW for family 2, "-" for
        // family 3.
        return buttonLabelForFamily ("SHARE", family, touchpadKind);
    }

    struct Row { const char* generic; const char* xbox; const char* nintendo; };
    static const Row rows[] = {
        { "L1", "LB", "L" },           { "R1", "RB", "R" },        { "L2", "LT", "ZL" },  { "R2", "RT", "ZR" },
        { "L3", "LS", "LS" },          { "R3", "RS", "RS" },       { "L3+R3", "LS+RS", "LS+RS" },
        { "L1+R1", "LB+RB", "L+R" },   { "OPTIONS", "MENU", "+" }, { "SHARE", "VIEW", "-" }
    };

    // Families 0, 1 and 5 keep the generic names.
    if (family != 2 && family != 3 && family != 4)
        return name;

    for (auto& row : rows)
        if (name == row.generic)
            return family == 3 ? row.nintendo : row.xbox;

    return name;
}

juce::String localizeButtonNames (const juce::String& text)
{
    // Loaded once, so every word of one text is named for the same pad.
    const int family = padLabelFamily.load();
    const int kind = padTouchpadLabelKind.load();
    if (family == 0)
        return text;

    juce::String result, word;
    result.preallocateBytes (text.getNumBytesAsUTF8() + 8);

    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c == ' ' || c == '(' || c == ')' || c == ',' || c == '.' || c == '/' || c == ':')
        {
            result << buttonLabelForFamily (word, family, kind);
            result << juce::String::charToString (c);
            word.clear();
        }
        else
        {
            word << juce::String::charToString (c);
        }
    }

    // The last word has no separator after it, so it is renamed here.
    return result + buttonLabelForFamily (word, family, kind);
}
