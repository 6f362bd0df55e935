#pragma once

#include "platform/HardwareReadings.h"

#include <map>

namespace testenv
{
/** A machine made of file texts: every path not given reads as missing. */
class FakeHardware : public qsPlatform::HardwareSource
{
public:
    std::map<juce::String, juce::String> files;
    std::map<juce::String, juce::StringArray> folders;
    double refresh = 0.0;
    double scale = 1.0;

    juce::String readText (const juce::String& path) const override
    {
        const auto it = files.find (path);
        return it != files.end() ? it->second : juce::String();
    }
    juce::StringArray listFolder (const juce::String& path) const override
    {
        const auto it = folders.find (path);
        return it != folders.end() ? it->second : juce::StringArray();
    }
    double displayRefreshHz() const override { return refresh; }
    double displayScale() const override { return scale; }
};

/** /proc/cpuinfo text for a machine with this many sockets x cores x threads per core. */
inline juce::String cpuinfoText (int cores, int threadsPerCore, const juce::String& mhz, const juce::String& model = {})
{
    juce::String t;
    int n = 0;
    for (int c = 0; c < cores; ++c)
        for (int k = 0; k < threadsPerCore; ++k)
            t << "processor\t: " << n++ << "\nmodel name\t: " << model << "\ncpu MHz\t\t: " << mhz
              << "\nphysical id\t: 0\ncore id\t\t: " << c << "\n\n";
    return t;
}

/** The one machine behind every view in the tests: 4 cores, 8 threads, 3000 MHz, 16 GB, 60 Hz, no battery
    (tier BALANCED, whose tuning equals the settings' defaults). */
inline std::shared_ptr<FakeHardware> balancedMachine()
{
    auto m = std::make_shared<FakeHardware>();
    m->files["/proc/cpuinfo"] = cpuinfoText (4, 2, "3000.000");
    m->files["/proc/meminfo"] = "MemTotal:       16777216 kB\nMemFree:        1000 kB\n";
    m->folders["/sys/class/power_supply/"] = juce::StringArray { "AC" };
    m->files["/sys/class/power_supply/AC/type"] = "Mains\n";
    m->files["/sys/class/power_supply/AC/online"] = "1\n";
    m->refresh = 60.0;
    return m;
}

/** hwSig of that machine: settings carrying it are not tuned again. */
inline const char* balancedSignature() { return "8c4p30m16g60hz"; }
}
