#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "ui/look/LookState.h"

/** A page under the tab strip (FLIP, SYSTEM) that paints its content through onPaint. Stand-in: no scrolling yet. */
class PageBox : public juce::Component
{
public:
    explicit PageBox (const LookRecord* record) : lookRecord (record) {}

    std::function<void (juce::Graphics&)> onPaint;
    float scrollOffset = 0.0f;
    float scrollTarget = 0.0f;
    float contentHeight = 0.0f;
    const LookRecord* lookRecord;

    void paint (juce::Graphics& g) override
    {
        if (onPaint)
            onPaint (g);
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PageBox)
};
