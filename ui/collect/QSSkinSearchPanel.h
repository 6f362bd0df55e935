#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/look/LookState.h"

/** Stand-in for the skin search panel until its issue lands: a hidden child that paints nothing and lets clicks
    through. */
class QSSkinSearchPanel : public juce::Component
{
public:
    explicit QSSkinSearchPanel (const LookRecord* record) : lookRecord (record)
    {
        setInterceptsMouseClicks (false, false);
    }

private:
    const LookRecord* lookRecord;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSSkinSearchPanel)
};
