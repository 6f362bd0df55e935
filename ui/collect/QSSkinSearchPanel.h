#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/look/LookState.h"

/** Stand-in for the skin search panel until its issue lands: a hidden child that paints nothing and lets clicks
    through. */
class QSSkinSearchPanel : public juce::Component
{
public:
    std::function<juce::Image (int finish, int seed)> onPicture;
    std::function<void (int finish, int seed)> onApply;
    std::function<void (int note)> onSound;
    std::function<void()> onClose;

    explicit QSSkinSearchPanel (const LookRecord* record) : lookRecord (record)
    {
        setInterceptsMouseClicks (false, false);
    }

private:
    const LookRecord* lookRecord;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSSkinSearchPanel)
};
