#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace qsPlatform
{
/** Where the machine readings come from: the live system, or fixed text in tests. */
class HardwareSource
{
public:
    virtual ~HardwareSource() = default;
    /** The whole text of a file such as /proc/cpuinfo; empty when it cannot be read. */
    virtual juce::String readText (const juce::String& path) const = 0;
    /** The names of the entries of a folder; empty when it is missing. */
    virtual juce::StringArray listFolder (const juce::String& path) const = 0;
    /** The main display's refresh rate in Hz, 0 when it reports none. */
    virtual double displayRefreshHz() const = 0;
    /** The main display's scale factor. */
    virtual double displayScale() const = 0;
};

/** The machine as read: the defaults stand where a reading failed. */
struct HardwareReadings
{
    int threads = 1;
    int cores = 1;
    int cpuMHz = 0;      ///< nominal clock, rounded; 0 when unknown
    int memoryMB = 0;    ///< (total bytes >> 20) + 1
    double refreshHz = 60.0;
    double displayScale = 1.0;
    bool powerKnown = false;   ///< the power-supply folder could be read
    bool batteryPresent = false;
    bool onBattery = false;
};

/** The power-supply state alone (cheap; read whenever it is needed). */
struct PowerStatus
{
    bool known = false;
    bool batteryPresent = false;
    bool onBattery = false;
};

HardwareReadings readHardware (const HardwareSource& source);
PowerStatus readPowerStatus (const HardwareSource& source);

/** The source in use: the live system unless a test installed another. */
const HardwareSource& hardwareSource();
/** Installs a source for the whole process; nullptr goes back to the live system. */
void setHardwareSource (std::shared_ptr<HardwareSource> source);
/** Counts the sources installed so far, so that readings cached for one are not used for the next. */
int hardwareSourceGeneration();

/** The main display's refresh rate as the X server's RandR extension reports it; 0 without one. */
double primaryDisplayRefreshHz();
}
