#pragma once

#include <juce_core/juce_core.h>

/** The "/v1/feedback" body on one line: id, v, os, stars 1..5, vote -1..2 and the note sanitized. */
juce::String buildFeedbackBody (const juce::String& id, const juce::String& version, const juce::String& os, int stars,
                                int vote, const juce::String& note);

/** Set once any main view of the process has offered the feedback card; never cleared. Message thread. */
bool& feedbackAskedThisRun();
