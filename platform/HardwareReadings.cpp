/*
 * Gathers processor counts, clock, memory, display and power state into one record. The facts come
 * through a HardwareSource, so the same parsing of /proc and /sys text serves the live machine and
 * any installed substitute; on Windows the built-in source is recognised by its type and answered
 * by system calls instead. hardwareSource picks the installed source or a default built on first
 * use, and readHardware turns it into plain numbers. Unreadable facts do not fail the reading:
 * counts fall back to at least 1, and the other fields keep a default or become 0.
 */
#include "platform/HardwareReadings.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#if JUCE_WINDOWS
 #include "platform/WindowsHeaders.h"
#endif

namespace qsPlatform
{
namespace
{
/** The value after the colon of a "key : value" line of /proc files. */
juce::String valueOf (const juce::String& line)
{
    // Only the first colon splits, so the value may contain more of them; a line without one gives
    // an empty text.
    return line.fromFirstOccurrenceOf (":", false, false).trim();
}

bool isKey (const juce::String& line, const char* key)
{
    // Keys are padded before the colon, hence the trim. The whole key must match, so "cpu" does
    // not find "cpu MHz".
    return line.upToFirstOccurrenceOf (":", false, false).trim() == key;
}

/** A positive finite number from a text, or 0. */
double positive (const juce::String& text)
{
    const auto t = text.trim();
    // Demanding a leading digit turns "-5" and "unknown" into 0. A unit after the number does no
    // harm: "16315412 kB" reads as 16315412.
    if (t.isEmpty() || ! (t[0] >= '0' && t[0] <= '9'))
        return 0.0;
    const double v = t.getDoubleValue();
    return std::isfinite (v) && v > 0.0 ? v : 0.0;
}

/** The count of CPUs in a list such as "0-3,6,8-11". */
int countCpuList (const juce::String& list)
{
    // For "0-3,6,8-11" the parts add 4, 1 and 4, giving 9.
    int count = 0;
    for (auto part : juce::StringArray::fromTokens (list.trim(), ",", ""))
    {
        part = part.trim();
        if (part.isEmpty())
            continue;
        const int a = part.upToFirstOccurrenceOf ("-", false, false).getIntValue();
        const int b = part.contains ("-") ? part.fromFirstOccurrenceOf ("-", false, false).getIntValue() : a;
        // Both ends belong to the range, hence the + 1. A reversed range, or one whose ends lie
        // 65536 or more apart, adds nothing.
        if (b >= a && a >= 0 && b - a < 65536)
            count += b - a + 1;
    }
    return count;
}

/** Base frequency, then the maximum, both in kHz from cpufreq; then the model name's "@ 3.60GHz"; then the
    "cpu MHz" line. The nominal value keeps one machine on one signature whatever its clock scaling does. */
int clockMHz (const HardwareSource& src, const juce::StringArray& cpuinfo)
{
    // The order is the preference: the first file with a positive number wins. 3600000 kHz gives
    // 3600, and the cap keeps the rounded value within an int.
    for (const char* file : { "base_frequency", "cpuinfo_max_freq" })
        if (const double khz = positive (src.readText (juce::String ("/sys/devices/system/cpu/cpu0/cpufreq/") + file)); khz > 0.0)
            return (int) std::lround (juce::jmin (khz / 1000.0, 1.0e6));

    for (const auto& line : cpuinfo)
        if (isKey (line, "model name"))
        {
            // The text after the last "@" counts, so a name ending in "CPU @ 3.60GHz" gives 3600.
            const auto name = valueOf (line);
            if (name.containsIgnoreCase ("GHz") && name.contains ("@"))
                if (const double ghz = positive (name.fromLastOccurrenceOf ("@", false, false)); ghz > 0.0 && ghz < 1000.0)
                    return (int) std::lround (ghz * 1000.0);
            // Only the first processor's name is consulted; without a usable clock in it the
            // search moves on to "cpu MHz".
            break;
        }

    for (const auto& line : cpuinfo)
        if (isKey (line, "cpu MHz"))
            if (const double mhz = positive (valueOf (line)); mhz > 0.0)
                return (int) std::lround (juce::jmin (mhz, 1.0e6));
    // 0 stands for a clock that no place revealed.
    return 0;
}

#if JUCE_WINDOWS
/** Logical processors and physical cores as the system counts them. */
void countProcessors (int& threads, int& cores)
{
    DWORD length = 0;
    // Called without a buffer, this fails on purpose and stores the number of bytes needed in
    // length.
    GetLogicalProcessorInformationEx (RelationProcessorCore, nullptr, &length);
    std::vector<char> buffer (length);

    if (length == 0 || ! GetLogicalProcessorInformationEx (RelationProcessorCore,
                                                           reinterpret_cast<SYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX*> (buffer.data()),
                                                           &length))
    {
        // This simpler call knows nothing of physical cores, so cores is set equal to threads.
        SYSTEM_INFO info {};
        GetNativeSystemInfo (&info);
        threads = cores = (int) info.dwNumberOfProcessors;
        return;
    }

    threads = cores = 0;
    // Entries differ in size, so each step uses the entry's own Size rather than sizeof.
    for (DWORD offset = 0; offset < length;)
    {
        const auto* entry = reinterpret_cast<const SYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX*> (buffer.data() + offset);
        // A size of 0 would leave offset where it is and loop forever.
        if (entry->Size == 0)
            break;
        if (entry->Relationship == RelationProcessorCore)
        {
            // There is one entry per physical core, and its masks carry one bit for each logical
            // processor on it.
            ++cores;
            // mask &= mask - 1 clears the lowest set bit: 1100 becomes 1000, then 0, which counts
            // two threads.
            for (WORD g = 0; g < entry->Processor.GroupCount; ++g)
                for (auto mask = entry->Processor.GroupMask[g].Mask; mask != 0; mask &= mask - 1)
                    ++threads;
        }
        offset += entry->Size;
    }
}

/** The nominal clock the system recorded at start-up. */
int nominalMHz()
{
    DWORD mhz = 0;
    DWORD size = sizeof (mhz);
    // The type flag makes a value that is not a DWORD an error, so mhz is used only when it was
    // really filled.
    if (RegGetValueW (HKEY_LOCAL_MACHINE, L"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", L"~MHz",
                      RRF_RT_REG_DWORD, nullptr, &mhz, &size) != ERROR_SUCCESS)
        return 0;
    return (int) juce::jmin<DWORD> (mhz, 1000000);
}

PowerStatus systemPowerStatus()
{
    PowerStatus p;
    SYSTEM_POWER_STATUS status {};
    if (! GetSystemPowerStatus (&status) || status.BatteryFlag == 255)
        return p;  // 255: the system cannot tell
    p.known = true;
    // Bit 128 means that the machine has no battery.
    p.batteryPresent = (status.BatteryFlag & 128) == 0;
    // Only 0 means mains power is off; an unknown line status (255) counts as not on battery.
    p.onBattery = p.batteryPresent && status.ACLineStatus == 0;
    return p;
}

/** Processors, clock, memory and power of the live machine. */
void readSystem (HardwareReadings& r)
{
    countProcessors (r.threads, r.cores);
    r.cpuMHz = nominalMHz();

    MEMORYSTATUSEX memory {};
    // The call fails unless the structure's size is filled in first.
    memory.dwLength = sizeof (memory);
    // The shift converts bytes to MiB and drops the fraction, then 1 is added in every case:
    // exactly 16 GiB gives 16385.
    if (GlobalMemoryStatusEx (&memory) && memory.ullTotalPhys > 0)
        r.memoryMB = (int) juce::jmin<juce::uint64> ((memory.ullTotalPhys >> 20) + 1, (juce::uint64) std::numeric_limits<int>::max());

    const auto power = systemPowerStatus();
    r.powerKnown = power.known;
    r.batteryPresent = power.batteryPresent;
    r.onBattery = power.onBattery;
}
#endif

// The live machine as a source. A missing file reads as empty text and a missing folder as an
// empty list, so callers need no separate error path.
class SystemHardware final : public HardwareSource
{
public:
    juce::String readText (const juce::String& path) const override
    {
        const juce::File f (path);
        return f.existsAsFile() ? f.loadFileAsString() : juce::String();
    }

    juce::StringArray listFolder (const juce::String& path) const override
    {
        juce::StringArray names;
        const juce::File folder (path);
        if (folder.isDirectory())
            for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*",
                                                                      juce::File::findFilesAndDirectories))
                names.add (entry.getFile().getFileName());
        // Directory order is not fixed; sorting gives the same list on every call.
        names.sort (true);
        return names;
    }

    double displayRefreshHz() const override { return primaryDisplayRefreshHz(); }

    double displayScale() const override
    {
        // Without a message manager no GUI is running, so the Desktop is left alone and the scale
        // is taken as 1.
        if (juce::MessageManager::getInstanceWithoutCreating() == nullptr)
            return 1.0;
        if (const auto* d = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
            return d->scale > 0.0 ? d->scale : 1.0;
        return 1.0;
    }
};

std::shared_ptr<HardwareSource>& installed()
{
    // Built on the first call, so it does not depend on the order in which static objects of
    // different files are initialised.
    static std::shared_ptr<HardwareSource> source;
    return source;
}
}

PowerStatus readPowerStatus (const HardwareSource& src)
{
    PowerStatus p;
   #if JUCE_WINDOWS
    // The live machine answers from the system's own call; a source of fixed text (tests) from its files.
    if (dynamic_cast<const SystemHardware*> (&src) != nullptr)
        return systemPowerStatus();
   #endif
    const juce::String folder ("/sys/class/power_supply/");
    const auto names = src.listFolder (folder);
    // A source that cannot list the folder but has text for AC/online still counts as known; the
    // loop then sees no supplies and reports no battery.
    if (names.isEmpty() && src.readText (folder + "AC/online").isEmpty())
        return p;  // no folder: the state cannot be read
    p.known = true;
    // Collected over all supplies and combined after the loop, because the mains entry may be
    // listed before or after the battery.
    bool mainsOffline = false, discharging = false;
    for (const auto& name : names)
    {
        // A supply's name is one folder entry: nothing may lead outside the folder.
        if (name.isEmpty() || name.containsAnyOf ("/\\") || name == "." || name == "..")
            continue;
        const auto base = folder + name + "/";
        const auto type = src.readText (base + "type").trim();
        if (type.equalsIgnoreCase ("Battery"))
        {
            const auto present = src.readText (base + "present").trim();
            // Only an explicit "0" rules a battery out; a supply without this file counts as
            // present.
            if (present == "0")
                continue;
            p.batteryPresent = true;
            if (src.readText (base + "status").trim().equalsIgnoreCase ("Discharging"))
                discharging = true;
        }
        else if (type.equalsIgnoreCase ("Mains"))
        {
            if (src.readText (base + "online").trim() == "0")
                mainsOffline = true;
        }
    }
    // Either sign is enough: a discharging battery counts even while the mains report online.
    // Without a battery, offline mains change nothing.
    p.onBattery = p.batteryPresent && (discharging || mainsOffline);
    return p;
}

HardwareReadings readHardware (const HardwareSource& src)
{
    HardwareReadings r;
   #if JUCE_WINDOWS
    if (dynamic_cast<const SystemHardware*> (&src) != nullptr)
    {
        readSystem (r);
        r.threads = juce::jmax (1, r.threads);
        // threads must be settled first, as it is the upper limit for cores.
        r.cores = juce::jlimit (1, r.threads, r.cores);
        if (const double hz = src.displayRefreshHz(); std::isfinite (hz) && hz > 0.0)
            r.refreshHz = hz;
        if (const double s = src.displayScale(); std::isfinite (s) && s > 0.0)
            r.displayScale = s;
        return r;
    }
   #endif

    const auto cpuinfo = juce::StringArray::fromLines (src.readText ("/proc/cpuinfo"));

    int processors = 0;
    // Core ids repeat from one package to the next, so the pair identifies a core: two packages
    // with ids 0 to 3 give 8 entries, and threads sharing a core fold into one.
    std::set<std::pair<int, int>> physicalCores;
    int physical = -1;
    for (const auto& line : cpuinfo)
    {
        if (isKey (line, "processor"))
        {
            ++processors;
            // Each "processor" line opens a new block; the reset keeps a block without a "physical
            // id" from inheriting the previous one. Within a block that id must come before "core
            // id".
            physical = -1;
        }
        else if (isKey (line, "physical id"))
            physical = valueOf (line).getIntValue();
        else if (isKey (line, "core id"))
            physicalCores.insert ({ physical, valueOf (line).getIntValue() });
    }
    // Used when cpuinfo has no "processor" lines.
    if (processors == 0)
        processors = countCpuList (src.readText ("/sys/devices/system/cpu/online"));
    r.threads = juce::jmax (1, processors);
    // Without any "core id" lines each thread counts as a core. Otherwise 8 threads over 4
    // distinct pairs give 4.
    r.cores = physicalCores.empty() ? r.threads : juce::jlimit (1, r.threads, (int) physicalCores.size());

    r.cpuMHz = clockMHz (src, cpuinfo);

    for (const auto& line : juce::StringArray::fromLines (src.readText ("/proc/meminfo")))
        if (isKey (line, "MemTotal"))
        {
            // Capped while still a double, so that the cast and the later multiplication by 1024
            // both fit in 64 bits.
            const auto kb = (juce::int64) juce::jmin (positive (valueOf (line)), 1.0e15);
            // 16315412 kB is 15933 whole MiB, stored as 15934.
            if (kb > 0)
                r.memoryMB = (int) juce::jmin<juce::int64> (((kb * 1024) >> 20) + 1, std::numeric_limits<int>::max());
            break;
        }

    // A rate that is zero, negative or not finite leaves the record's default in place.
    if (const double hz = src.displayRefreshHz(); std::isfinite (hz) && hz > 0.0)
        r.refreshHz = hz;
    if (const double s = src.displayScale(); std::isfinite (s) && s > 0.0)
        r.displayScale = s;

    const auto power = readPowerStatus (src);
    r.powerKnown = power.known;
    r.batteryPresent = power.batteryPresent;
    r.onBattery = power.onBattery;
    return r;
}

const HardwareSource& hardwareSource()
{
    // The caller gets a reference without a share in ownership, so it must not be kept across a
    // setHardwareSource call, which may destroy the object.
    if (auto& s = installed())
        return *s;
    static SystemHardware system;
    return system;
}

namespace
{
std::atomic<int> generation { 0 };
}

void setHardwareSource (std::shared_ptr<HardwareSource> source)
{
    // A null source brings back the built-in one, since hardwareSource tests the pointer on each
    // call.
    installed() = std::move (source);
    // Raised on every call, even when the same source is installed again.
    ++generation;
}

int hardwareSourceGeneration()
{
    // A number that differs from a remembered one means the source was set in between.
    return generation.load();
}
}
