#pragma once

#include <juce_core/juce_core.h>

#include "platform/HardwareReadings.h"

struct AppSettings;

/** The machine as the editor sees it for its visual load. */
struct HardwareInfo
{
    int threads = 1;
    int cores = 1;
    int cpuMHz = 0;
    int memoryMB = 0;
    double refreshHz = 60.0;
    double displayScale = 1.0;
    int tier = 1;
    bool batteryPresent = false;
    bool onBattery = false;
};

/** 0 LITE, 1 BALANCED, 2 HIGH from cores, threads and memory. */
int hardwareTierFor (const HardwareInfo& info) noexcept;
/** "LITE", "BALANCED" or "HIGH" for a tier clamped to 0..2. */
juce::String hardwareTierName (int tier);

HardwareInfo hardwareInfoFrom (const qsPlatform::HardwareReadings& readings);
/** The machine read now through the installed source, with its tier. */
HardwareInfo probeHardware();
/** The same, read once per process (and again after another source is installed). */
const HardwareInfo& processHardware();

/** The stored hwSig, e.g. "16c8p36m32g144hz"; the clock counts in rounded hundreds of MHz. */
juce::String hardwareSignature (const HardwareInfo& info);
/** The stored autoSig, e.g. "16c8p36m32gL" (L: a battery is present). */
juce::String hardwareTierSignature (const HardwareInfo& info);
/** "16 THREADS  /  32 GB  /  144 HZ  ->  HIGH". */
juce::String hardwareSummary (const HardwareInfo& info);

/** Tunes the five visual settings for the machine when its signature differs from hwSig; true when it did. */
bool tuneSettingsForHardware (AppSettings& settings, const HardwareInfo& info);
/** Probes (into out), then tunes as above. */
bool tuneForHardware (AppSettings& settings, HardwareInfo& out);

/** AUTO's starting level and the oversampling cap for a machine. */
struct AutoTier
{
    int autoLevel = 0;
    int autoOsCap = 2;
};
AutoTier autoTierFor (const HardwareInfo& info, bool onBatteryNow) noexcept;

/** How the view's tick runs: on the display's vertical blank, or a timer with this period. */
struct FramePacing
{
    bool vblank = false;
    int periodMs = 16;
    bool operator== (const FramePacing& o) const noexcept { return vblank == o.vblank && periodMs == o.periodMs; }
};
/** The frames-per-second choices of fpsMode3: 0 follows the display, 1000 is unlimited. */
int frameRateChoice (int fpsMode3) noexcept;
FramePacing framePacingFor (bool standalone, int fpsMode3, bool lowCpu, int quality2, int autoLevel) noexcept;

/** Watches the tick intervals and the audio load under AUTO quality. */
struct AutoQualityMeter
{
    double heavySeconds = 0.0;
    double holdoffSeconds = 0.0;
    double elapsedSeconds = 0.0;
    double averageFrameMs = 0.0;  ///< 0: no sample yet
    bool skipNext = true;

    /** One tick's sample; true when the level should step down now. */
    bool sample (double frameMs, double periodMs, double dspLoad, bool introRunning) noexcept;
    void restart() noexcept { heavySeconds = holdoffSeconds = elapsedSeconds = 0.0; }
};
