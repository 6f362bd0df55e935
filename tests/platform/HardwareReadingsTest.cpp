/*
 * Feeds made-up /proc and /sys texts through FakeHardware into readHardware and readPowerStatus
 * and compares the parsed values with tables. Each row gets its own FakeHardware, so nothing
 * carries over between rows. Only the last test reads the live machine, and it swaps the process's
 * hardware source to do so.
 */
#include <gtest/gtest.h>

#include "platform/HardwareReadings.h"
#include "support/FixedHardware.h"

using testenv::cpuinfoText;
using testenv::FakeHardware;

TEST (HardwareReadings, CpuClockAndMemoryFromProcAndSys)
{
    struct Row
    {
        const char* what;
        juce::String cpuinfo, meminfo, baseKHz, maxKHz, online;
        int threads, cores, mhz, memoryMB;
    };
    // The first rows drop one clock source at a time to show the order of preference: 3600000 kHz
    // as base wins over the 4800000 maximum and the 800 MHz in cpuinfo. Memory is expected as kB /
    // 1024 + 1, so 33554432 gives 32769. The online list 0-3,6,8-11 counts 4 + 1 + 4 = 9 threads,
    // and without core ids the cores equal the threads.
    const Row rows[] = {
        { "base frequency first", cpuinfoText (8, 2, "800.000"), "MemTotal: 33554432 kB\n", "3600000\n", "4800000\n", "",
          16, 8, 3600, 32769 },
        { "then the maximum", cpuinfoText (4, 1, "800.000"), "MemTotal: 8388608 kB\n", "", "2400000", "", 4, 4, 2400, 8193 },
        { "then the model name", cpuinfoText (2, 2, "1200.000", "Some CPU @ 3.60GHz"), "", "", "", "", 4, 2, 3600, 0 },
        { "then cpu MHz, rounded", cpuinfoText (2, 1, "3599.600"), "", "", "", "", 2, 2, 3600, 0 },
        { "no core ids: one core per thread", "processor : 0\nprocessor : 1\ncpu MHz : 2000\n", "", "", "", "", 2, 2,
          2000, 0 },
        { "threads from the online list", "", "", "", "", "0-3,6,8-11\n", 9, 9, 0, 0 },
        { "garbled text gives the defaults", "processor\nnonsense\ncpu MHz : -5\n", "MemTotal: lots kB", "abc", "-1",
          "x-y", 1, 1, 0, 0 },
        { "nothing readable", "", "", "", "", "", 1, 1, 0, 0 },
    };
    for (const auto& row : rows)
    {
        // Adds the row's name to a failure message, as all rows share the same checks.
        SCOPED_TRACE (row.what);
        FakeHardware hw;
        hw.files["/proc/cpuinfo"] = row.cpuinfo;
        hw.files["/proc/meminfo"] = row.meminfo;
        hw.files["/sys/devices/system/cpu/cpu0/cpufreq/base_frequency"] = row.baseKHz;
        hw.files["/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"] = row.maxKHz;
        hw.files["/sys/devices/system/cpu/online"] = row.online;
        const auto r = qsPlatform::readHardware (hw);
        EXPECT_EQ (r.threads, row.threads);
        EXPECT_EQ (r.cores, row.cores);
        EXPECT_EQ (r.cpuMHz, row.mhz);
        EXPECT_EQ (r.memoryMB, row.memoryMB);
        EXPECT_EQ (r.refreshHz, 60.0) << "no refresh rate reported";
        EXPECT_EQ (r.displayScale, 1.0);
    }
}

TEST (HardwareReadings, DisplayValuesOnlyWhenSensible)
{
    struct Row { double hz, scale, wantHz, wantScale; };
    // Zero, negative and NaN values fall back to 60 Hz and scale 1. NaN needs its own row because
    // every ordered comparison with it is false, so a plain "hz <= 0" test would let it through.
    for (const Row row : { Row { 144.0, 2.0, 144.0, 2.0 }, Row { 0.0, 0.0, 60.0, 1.0 },
                           Row { std::nan (""), -1.0, 60.0, 1.0 } })
    {
        FakeHardware hw;
        hw.refresh = row.hz;
        hw.scale = row.scale;
        const auto r = qsPlatform::readHardware (hw);
        EXPECT_EQ (r.refreshHz, row.wantHz);
        EXPECT_EQ (r.displayScale, row.wantScale);
    }
}

TEST (HardwareReadings, PowerSupplies)
{
    struct Supply { juce::String name, type, status, online, present; };
    struct Row
    {
        const char* what;
        bool folder;
        std::vector<Supply> supplies;
        bool known, present, onBattery;
    };
    // Unplugged mains mean running on battery even when the battery reports Full. An empty present
    // text still counts as a battery, while 0 marks an empty bay. In the last row the files do
    // exist at the odd paths, so a reader that failed to skip those names would report a
    // discharging battery.
    const Row rows[] = {
        { "no power-supply folder: cannot read", false, {}, false, false, false },
        { "desktop on mains", true, { { "AC", "Mains", "", "1", "" } }, true, false, false },
        { "a folder without batteries", true, {}, true, false, false },
        { "laptop discharging", true, { { "AC", "Mains", "", "0", "" }, { "BAT0", "Battery", "Discharging", "", "1" } },
          true, true, true },
        { "laptop charging", true, { { "AC", "Mains", "", "1", "" }, { "BAT0", "Battery", "Charging", "", "1" } },
          true, true, false },
        { "full battery, mains unplugged", true, { { "ADP1", "Mains", "", "0", "" }, { "BAT1", "Battery", "Full", "", "" } },
          true, true, true },
        { "an empty battery bay", true, { { "BAT0", "Battery", "Unknown", "", "0" } }, true, false, false },
        { "names leading outside the folder are skipped", true,
          { { "../../../tmp/x", "Battery", "Discharging", "", "1" }, { "..", "Battery", "Discharging", "", "1" } },
          true, false, false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        FakeHardware hw;
        const juce::String base ("/sys/class/power_supply/");
        // Without this entry the power state must come back as unknown, which differs from a known
        // state with no battery.
        if (row.folder)
        {
            hw.folders[base] = {};
            // The folder then lists one name with no files behind it, which must not count as a
            // battery.
            if (row.supplies.empty())
                hw.folders[base] = juce::StringArray { "hidpp_battery_0_gone" };
        }
        for (const auto& s : row.supplies)
        {
            // A row with folder set to false must have no supplies, since this would write to the
            // folder's list.
            hw.folders[base].add (s.name);
            const auto at = base + s.name + "/";
            // The type text ends in a line break, as kernel files do, so the reader has to trim it
            // before comparing.
            hw.files[at + "type"] = s.type + "\n";
            hw.files[at + "status"] = s.status;
            hw.files[at + "online"] = s.online;
            hw.files[at + "present"] = s.present;
        }
        const auto p = qsPlatform::readPowerStatus (hw);
        EXPECT_EQ (p.known, row.known);
        EXPECT_EQ (p.batteryPresent, row.present);
        EXPECT_EQ (p.onBattery, row.onBattery);
        // The full reading must agree with the power reading on both battery answers.
        const auto r = qsPlatform::readHardware (hw);
        EXPECT_EQ (r.batteryPresent, row.present);
        EXPECT_EQ (r.onBattery, row.onBattery);
    }
}

TEST (HardwareReadings, TheLiveSystemGivesSaneValues)
{
    // Whatever the machine, the readings stay in their ranges and never below the defaults.
    qsPlatform::setHardwareSource (nullptr);
    const auto r = qsPlatform::readHardware (qsPlatform::hardwareSource());
    // The fixed machine goes in before the checks, so tests that run later do not depend on the
    // live one.
    qsPlatform::setHardwareSource (testenv::balancedMachine());
    EXPECT_GE (r.threads, 1);
    EXPECT_GE (r.cores, 1);
    EXPECT_LE (r.cores, r.threads);
    // Zero is allowed here: it is the reading when no source gives a clock.
    EXPECT_GE (r.cpuMHz, 0);
    EXPECT_GT (r.memoryMB, 0) << "/proc/meminfo exists on Linux";
    EXPECT_GT (r.refreshHz, 0.0);
}
