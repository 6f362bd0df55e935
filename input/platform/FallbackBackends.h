#pragma once

#include <memory>

#include <juce_core/juce_core.h>

#include "input/FallbackReaders.h"

namespace qsPlatform
{
/** The platform's XInput and DirectInput; on Linux neither exists and both answer "no device". */
std::unique_ptr<XInputBackend> makeXInputBackend();

/** The XInput DLL names in the order they are tried, each entry point taken from the first that exports it. */
const juce::StringArray& xinputLibraryNames();

/** XInput from the given DLLs, loaded from the system folder on first use; no pad when none exports the calls. */
std::unique_ptr<XInputBackend> makeXInputBackendFrom (const juce::StringArray& libraryNames);
std::unique_ptr<DirectInputBackend> makeDirectInputBackend();
}
