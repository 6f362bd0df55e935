#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "ui/look/LookState.h"

/** The SCREEN / SYSTEM / MEDIA tab strip. Stand-in: it keeps its state and draws nothing yet. */
class PageTabs : public juce::Component
{
public:
    explicit PageTabs (const LookRecord* record) : lookRecord (record) {}

    int currentPage = 0;
    std::function<void (int page)> onPageChosen;
    juce::String badgeText;
    float rightMargin = 70.0f;
    bool shoulderHints = false;
    const LookRecord* lookRecord;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PageTabs)
};
