/*
 * Turns machine readings into choices about visual load. hardwareInfoFrom replaces unusable
 * readings and derives a tier; signatures made from the result tell tuneSettingsForHardware
 * whether the machine differs from the one last tuned for. framePacingFor turns the settings into
 * a tick source and period, and AutoQualityMeter then judges the measured ticks, keeping its state
 * between calls.
 */
#include "ui/editor/HardwareTier.h"

#include "settings/AppSettings.h"

#include <cmath>

int hardwareTierFor (const HardwareInfo& i) noexcept
{
    // All three minimums must hold. With 8 cores, 16 threads and 16384 MB the result is 1, because
    // 2 needs 17408 MB.
    if (i.cores >= 3 && i.threads >= 5 && i.memoryMB >= 9216)
        return i.threads >= 9 && i.memoryMB >= 17408 ? 2 : 1;
    return 0;
}

juce::String hardwareTierName (int tier)
{
    static const char* const names[] = { "LITE", "BALANCED", "HIGH" };
    return names[juce::jlimit (0, 2, tier)];
}

HardwareInfo hardwareInfoFrom (const qsPlatform::HardwareReadings& r)
{
    HardwareInfo i;
    i.threads = juce::jmax (1, r.threads);
    i.cores = juce::jmax (1, r.cores);
    // Zero is kept for the clock, and autoTierFor then skips its slow-clock test.
    i.cpuMHz = juce::jmax (0, r.cpuMHz);
    i.memoryMB = juce::jmax (0, r.memoryMB);
    i.refreshHz = r.refreshHz > 0.0 ? r.refreshHz : 60.0;
    i.displayScale = r.displayScale > 0.0 ? r.displayScale : 1.0;
    i.batteryPresent = r.batteryPresent;
    i.onBattery = r.onBattery;
    // Comes last because it reads the fields corrected above.
    i.tier = hardwareTierFor (i);
    return i;
}

HardwareInfo probeHardware()
{
    return hardwareInfoFrom (qsPlatform::readHardware (qsPlatform::hardwareSource()));
}

const HardwareInfo& processHardware()
{
    // Message thread only, like every caller.
    static int readFor = -1;
    static HardwareInfo info;
    // A new generation number means another source was installed. The reference handed out earlier
    // stays valid, but its contents change here.
    if (const int g = qsPlatform::hardwareSourceGeneration(); g != readFor)
    {
        info = probeHardware();
        readFor = g;
    }
    return info;
}

namespace
{
// Rounded, not truncated: a clock reading either side of a hundred must not flip the signature.
int hundredsOfMHz (int mhz) noexcept { return (int) std::lround (mhz / 100.0); }

juce::String machinePart (const HardwareInfo& i)
{
    return juce::String (i.threads) + "c" + juce::String (i.cores) + "p" + juce::String (hundredsOfMHz (i.cpuMHz))
           + "m" + juce::String (i.memoryMB / 1024) + "g";
}
}

juce::String hardwareSignature (const HardwareInfo& i)
{
    return machinePart (i) + juce::String ((int) std::lround (i.refreshHz)) + "hz";
}

// Leaves out the refresh rate, so a different display alone does not change this signature.
juce::String hardwareTierSignature (const HardwareInfo& i)
{
    return machinePart (i) + (i.batteryPresent ? "L" : "");
}

juce::String hardwareSummary (const HardwareInfo& i)
{
    return juce::String (i.threads) + " THREADS  /  " + juce::String ((int) std::lround (i.memoryMB / 1024.0))
           + " GB  /  " + juce::String ((int) std::lround (i.refreshHz)) + " HZ  ->  " + hardwareTierName (i.tier);
}

bool tuneSettingsForHardware (AppSettings& s, const HardwareInfo& info)
{
    const auto sig = hardwareSignature (info);
    // An unchanged signature leaves the user's later edits alone. The refresh rate is part of it,
    // so a display with another rate tunes again.
    if (sig == s.hwSig)
        return false;
    s.fpsMode3 = 2;
    const bool lite = info.tier <= 0;
    s.lowCpu = lite;
    s.skinMotion = ! lite;
    s.knobTrails = ! lite;
    s.fxDensity = lite ? 0 : (info.tier == 1 ? 1 : 2);
    s.hwSig = sig;
    return true;
}

bool tuneForHardware (AppSettings& s, HardwareInfo& out)
{
    out = probeHardware();
    return tuneSettingsForHardware (s, out);
}

// Works on a score. 8 cores, 16 threads and 32 GB without a battery score 3 and return { 0, 2 };
// the same machine with a battery, running on it at 1500 MHz, drops from 2 to 0 and returns { 2, 0
// }.
AutoTier autoTierFor (const HardwareInfo& i, bool onBatteryNow) noexcept
{
    const int gb = i.memoryMB / 1024;
    int g = 0;
    if (i.cores >= 3 && i.threads >= 5 && gb >= 9)
        g = i.threads >= 9 && gb >= 17 ? 2 : 1;
    int h = i.batteryPresent ? g : g + 1;
    if (onBatteryNow)
        --h;
    if (i.cpuMHz >= 1 && i.cpuMHz <= 1599)
        --h;
    if (h <= 0) return { 2, 0 };
    if (h == 1) return { 1, 1 };
    if (h == 2) return { 0, 1 };
    return { 0, 2 };
}

int frameRateChoice (int fpsMode3) noexcept
{
    static constexpr int rates[] = { 0, 30, 60, 120, 144, 165, 240, 1000 };
    return rates[juce::jlimit (0, 7, fpsMode3)];
}

FramePacing framePacingFor (bool standalone, int fpsMode3, bool lowCpu, int quality2, int autoLevel) noexcept
{
    int rate = frameRateChoice (fpsMode3);
    if (lowCpu)
        rate = 30;
    else
    {
        // A quality2 of 3 hands the choice to autoLevel. From level 1 up, the rates other than
        // 1000 end at 30, with 0 counted as 60 first.
        const int q = juce::jmin (2, quality2 == 3 ? autoLevel : quality2);
        if (q >= 1 && rate != 1000)
            rate = juce::jmin (rate == 0 ? 60 : rate, 30);
    }
    if (! standalone)
    {
        if (rate == 0)
            return { false, 16 };
        rate = juce::jmin (rate, 60);
    }
    if (rate == 0)
        return { true, 0 };
    // Whole milliseconds, rounded down: 60 gives 16 and 144 gives 6.
    return { false, rate == 1000 ? 1 : juce::jmax (1, 1000 / rate) };
}

bool AutoQualityMeter::sample (double frameMs, double periodMs, double dspLoad, bool introRunning) noexcept
{
    // The negated comparison also rejects NaN, which would otherwise stay in the running average.
    if (introRunning || skipNext || ! (frameMs > 0.0))
    {
        skipNext = false;
        return false;
    }
    const double expected = juce::jmax (16.666666666666668, periodMs);
    const double clipped = juce::jmin (frameMs, 1000.0);
    averageFrameMs = averageFrameMs <= 0.0 ? clipped : 0.9 * averageFrameMs + 0.1 * clipped;
    const double load = std::isfinite (dspLoad) ? juce::jlimit (0.0, 1.0, dspLoad) : 0.0;
    // The cap keeps one long stall from filling the four heavy seconds by itself.
    const double dt = juce::jlimit (0.0, 0.5, frameMs / 1000.0);
    elapsedSeconds += dt;
    if (holdoffSeconds > 0.0)
        holdoffSeconds -= dt;
    if (elapsedSeconds < 6.0 || holdoffSeconds > 0.0)
    {
        heavySeconds = 0.0;
        return false;
    }
    // At 60 Hz the limit is 30 ms.
    const double limit = juce::jmax (expected + 12.0, expected * 1.8);
    // Good time drains twice as fast as heavy time builds, so one good second cancels two heavy
    // ones.
    if (averageFrameMs > limit || load > 0.6)
        heavySeconds += dt;
    else
        heavySeconds = juce::jmax (heavySeconds - 2.0 * dt, 0.0);
    if (heavySeconds < 4.0)
        return false;
    heavySeconds = 0.0;
    // Gives the lower level eight seconds to show its effect before heavy time counts again.
    holdoffSeconds = 8.0;
    return true;
}
