#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "settings/AppSettings.h"

/** Stand-in for the controller profiles panel until its issue lands: a hidden child that paints nothing and lets clicks
    through. */
class ProfilePanel : public juce::Component
{
public:
    std::function<void (int index)> onSelect;
    std::function<void()> onNew;
    std::function<void (int index)> onDelete;
    std::function<void()> onClose;
    /** The name box's text changed (every keystroke). */
    std::function<void (const juce::String& text)> onNameChanged;

    explicit ProfilePanel (AppSettings& s) : settings (s)
    {
        setInterceptsMouseClicks (false, false);
    }

private:
    AppSettings& settings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProfilePanel)
};
