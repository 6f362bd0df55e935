#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "ui/look/LookState.h"

class NewProjectAudioProcessor;

/** The recording chip across the bottom of the SCREEN: the running time while the output records, then the saved
    WAV, which a drag of 6 px or more hands to the desktop as a file and a shorter press shows in its folder. */
class DragChip : public juce::Component, public juce::SettableTooltipClient
{
public:
    DragChip (NewProjectAudioProcessor& p, const LookRecord* record);
    ~DragChip() override;

    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    /** The recording exists as a file on disk now (checked on every call). */
    bool isFileReady() const;
    /** The main line the chip shows (English), from the recorder and the file. */
    juce::String statusText() const;
    /** Whether the REC dot is lit at the chip's tick count. */
    bool isDotLit() const noexcept { return (tickCount / 15) % 2 == 0; }

    juce::String filePath;   ///< the last saved recording; written by the view
    int tickCount = 0;
    NewProjectAudioProcessor* processor;
    const LookRecord* lookRecord;
    bool dragging = false;

    /** Starts the desktop file drag; tests replace it. The callback ends the drag. */
    std::function<void (const juce::StringArray& files, std::function<void()> done)> startFileDrag;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DragChip)
};
