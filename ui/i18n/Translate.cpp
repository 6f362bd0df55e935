#include "ui/i18n/Translate.h"

std::atomic<int> currentLanguage { 0 };

juce::String translate (const juce::String& english)
{
    return english;
}

juce::String translateArgs (const juce::String& english, const juce::String& arg1, const juce::String& arg2)
{
    return ::translate (english).replace ("%1", arg1).replace ("%2", arg2);
}

bool hasTranslation (const juce::String&)
{
    return false;
}
