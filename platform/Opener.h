#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace qsPlatform
{
/** Starts a program with exactly these arguments (the first names the program), never through a shell, and lets it
    run on its own. False when it could not be started. */
bool startDetached (const juce::StringArray& arguments);

/** Shows a folder in the user's file manager ("xdg-open" with the folder as its one argument). False when the
    opener could not be started. */
bool revealInFileManager (const juce::File& folder);

/** Tests replace the opener: the handler gets the folder and its result is returned. An empty handler restores the
    real opener. */
void setRevealHandlerForTests (std::function<bool (const juce::File&)> handler);
}
