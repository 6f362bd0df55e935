#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

namespace qsPlatform
{
/** Starts a program with exactly these arguments (the first names the program), never through a shell, and lets it
    run on its own. False when it could not be started. */
bool startDetached (const juce::StringArray& arguments);

/** Shows a folder in the user's file manager ("xdg-open" with the folder as its one argument). False when the
    opener could not be started. */
bool revealInFileManager (const juce::File& folder);

/** Hands a checked installer to the user. On Windows the shell opens the file (the installer then asks before it
    installs anything); elsewhere the installer is not for this system and only its folder is shown. Callers pass
    only a file whose checksum they verified. False when nothing could be started. */
bool openInstaller (const juce::File& installer);

/** Whether openInstaller opens the installer itself rather than its folder. */
bool opensInstallers();

/** Tests replace the opener: the handler gets the folder and its result is returned. An empty handler restores the
    real opener. */
void setRevealHandlerForTests (std::function<bool (const juce::File&)> handler);

/** The argument lists that may open the system's Bluetooth settings, in the order they are tried. */
const std::vector<juce::StringArray>& bluetoothSettingsCommands();

/** Starts the first program of bluetoothSettingsCommands() that exists as an executable, with its argument list.
    False when none could be started: the user pairs the controller in the system's own settings. */
bool openBluetoothSettings();

/** Tests replace the starting of programs: the handler gets each argument list that would be started (standing in
    for both finding the program and starting it) and its result counts as the start's. An empty handler restores
    the real start. */
void setStartHandlerForTests (std::function<bool (const juce::StringArray&)> handler);
}
