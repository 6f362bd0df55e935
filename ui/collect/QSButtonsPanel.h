#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "settings/AppSettings.h"

/** Stand-in for the button styles panel until its issue lands: a hidden child that paints nothing and lets clicks
    through. */
class QSButtonsPanel : public juce::Component
{
public:
    /** A picture of a button style by its SkinRef text ("finish:value"); empty while it cannot be rendered yet. */
    std::function<juce::Image (const juce::String& skinRef)> pictureFor;

    explicit QSButtonsPanel (AppSettings& s) : settings (s)
    {
        setInterceptsMouseClicks (false, false);
    }

private:
    AppSettings& settings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSButtonsPanel)
};
