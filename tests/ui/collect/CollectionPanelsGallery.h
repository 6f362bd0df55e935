#pragma once

#include <juce_core/juce_core.h>

class QSMainView;

/** Writes the view's challenges panel (none, some and all done, a reaction, scrolled), its button-set locker (empty,
    some, full, DELETE armed, the toast after a deletion, scrolled to the end) and sheets of the star dust meter as
    challenges-*.png, buttons-*.png and meter-*.png into the folder. False when a picture failed. */
bool writeCollectionPanelPictures (QSMainView& view, const juce::File& folder, const juce::String& suffix);
