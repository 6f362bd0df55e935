#pragma once

#include <juce_core/juce_core.h>

class QSMainView;

/** Writes the view's skin search panel in its states (no chips, chips with results and the tags line, nothing
    found, past the end, a blocked word typed) as search-*.png into the folder. False when a picture failed. */
bool writeSkinSearchPictures (QSMainView& view, const juce::File& folder, const juce::String& suffix);
