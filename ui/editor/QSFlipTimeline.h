#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/look/LookState.h"

class NewProjectAudioProcessor;

/** The FLIP page's timeline of the current group. Until the timeline is built it draws nothing. */
class QSFlipTimeline : public juce::Component
{
public:
    QSFlipTimeline (NewProjectAudioProcessor& p, const LookRecord* record) : processor (p), lookRecord (record) {}

private:
    NewProjectAudioProcessor& processor;
    const LookRecord* lookRecord;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSFlipTimeline)
};
