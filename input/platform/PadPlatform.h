#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** A clock in milliseconds of the high-resolution (monotonic) clock; tests hand in a fake one. */
using ClockMs = std::function<double()>;

namespace qsPlatform
{
/** Milliseconds of the monotonic high-resolution clock: the one clock of the pad and rumble code. */
double nowMs();

/** An environment variable, empty when unset. */
juce::String getEnv (const char* name);

/** The folder of the file that holds this code: the plug-in's shared object, or the program file. */
juce::File moduleFolder();

/** Whether the device path SDL reports for a pad names a Bluetooth link: the path itself says so ("00001124",
    "bth"), or sysfs gives bus type 0005 for its hidraw or event node. sysfsRoot is "/sys" outside tests. */
bool isBluetoothPadPath (const juce::String& sdlPath, const juce::File& sysfsRoot);
}
