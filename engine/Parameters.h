#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

/** The on/off parameter type: reports exactly 1 when the stored value is at least 0.5, else exactly 0, so a host
    that writes an in-between value reads back one of the two states the engine acts on. */
class QSBoolParam : public juce::AudioParameterBool
{
public:
    using juce::AudioParameterBool::AudioParameterBool;

private:
    float getValue() const override;
};

/** The 86 parameters in host order (which is also their order in the state tree). */
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

/** Sets a parameter to a normalised value (0..1) as one whole change gesture, so that a host records one edit. */
void setValueAsGesture (juce::AudioProcessorParameter& parameter, float normalisedValue);

/** The id of a knob's or flip's on/off twin: the id followed by "_on". */
juce::String onParamId (const juce::String& id);

// Process-wide lists, built when the module loads and never changed; an entry's index is the value others store.
extern const juce::StringArray paramIds;           // the eight main knobs in knob order
extern const juce::StringArray flipIds;            // the seven flips, flip index 0..6
extern const juce::StringArray flipPeriodLabels;   // choices of the seven flip periods
extern const juce::StringArray moodNames;          // MOODS stick directions in direction order
extern const juce::StringArray eraNames;           // era index 0..7 ("era" value minus 1)
extern const juce::StringArray syncDivisionLabels; // choices of "mem_div" and "disc_div"
extern const juce::StringArray oversamplingLabels; // choices of "os"
extern const juce::StringArray antiAliasLabels;    // choices of "alias"
extern const juce::StringArray noteNames;          // rootNote 0..11
extern const juce::StringArray scaleNames;         // scaleIndex 0..9
extern const std::vector<std::vector<int>> scaleIntervals; // semitones above the root, per scale

/** The offsets of a scale; the caller clamps the index to 0..scaleCount() - 1. */
const std::vector<int>& scaleIntervalsOf (int scaleIndex);
int scaleCount();
