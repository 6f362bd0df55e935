#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class NewProjectAudioProcessor;

/** The EQ curve view of the SYSTEM page. Until the EQ view is built it draws nothing. */
class QSEqView : public juce::Component
{
public:
    explicit QSEqView (NewProjectAudioProcessor& p) : processor (p) {}

private:
    NewProjectAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSEqView)
};

/** The compressor's gain-reduction meter. Until the meter is built it draws nothing. */
class QSCompMeter : public juce::Component
{
public:
    explicit QSCompMeter (NewProjectAudioProcessor& p) : processor (p) {}

private:
    NewProjectAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSCompMeter)
};
