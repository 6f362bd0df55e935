/*
 * Keeps a process-wide, locked list of callbacks and runs them on request; running does not empty
 * the list, so the same hooks run again next time. Separately, it sums elapsed time per section,
 * where a start counter of 0 marks a measurement that is not running.
 */
#include "ui/look/ShutdownHooks.h"

#include <array>
#include <vector>

namespace
{
struct HookList
{
    juce::CriticalSection lock;
    std::vector<std::function<void()>> hooks;
};

// Built on the first call, so code that registers during static initialisation still finds a ready
// list.
HookList& hookList()
{
    static HookList list;
    return list;
}

// The built-in timing switch; empty, so section timing stays off.
constexpr const char* timingSwitch = "";

constexpr int numSections = 41;

struct SectionStats
{
    std::array<double, numSections> totalMs {};
    std::array<int, numSections> count {};
    std::array<double, numSections> longestMs {};
};

SectionStats& sectionStats()
{
    static SectionStats stats;
    return stats;
}

// Returns the section's running total in milliseconds, not the time just measured: a total of 5
// and a new 2 give 7. A call that is turned away returns 0 and changes nothing.
double addMeasurement (int section, juce::int64 start) noexcept
{
    if (! perfTraceEnabled() || start == 0 || section < 0 || section >= numSections)
        return 0.0;
    const auto now = juce::Time::getHighResolutionTicks();
    const double elapsed = juce::Time::highResolutionTicksToSeconds (now - start) * 1000.0;
    auto& stats = sectionStats();
    stats.totalMs[(size_t) section] += elapsed;
    stats.count[(size_t) section] += 1;
    stats.longestMs[(size_t) section] = juce::jmax (stats.longestMs[(size_t) section], elapsed);
    return stats.totalMs[(size_t) section];
}
}

void addShutdownHook (std::function<void()> hook)
{
    auto& list = hookList();
    const juce::ScopedLock sl (list.lock);
    list.hooks.push_back (std::move (hook));
}

void runShutdownHooks()
{
    // Copied first, so a hook that touches a cache (which may register again) never runs under the list's lock.
    std::vector<std::function<void()>> hooks;
    {
        auto& list = hookList();
        const juce::ScopedLock sl (list.lock);
        hooks = list.hooks;
    }
    for (auto& hook : hooks)
        if (hook)
            hook();
}

int numShutdownHooks()
{
    auto& list = hookList();
    const juce::ScopedLock sl (list.lock);
    return static_cast<int> (list.hooks.size());
}

bool perfTraceEnabled()
{
    // Evaluated once, on the first call, and fixed for the rest of the process.
    static const bool enabled = juce::String (timingSwitch).isNotEmpty();
    return enabled;
}

PerfTrace::PerfTrace (int sectionIndex) noexcept
    : section (sectionIndex), startCounter (perfTraceEnabled() ? juce::Time::getHighResolutionTicks() : 0)
{
}

void PerfTrace::stop() noexcept
{
    addMeasurement (section, startCounter);
    // Clearing the start makes a second stop() add nothing.
    startCounter = 0;
}

double perfTraceEnd (int sectionIndex, juce::int64 startCounter) noexcept
{
    return addMeasurement (sectionIndex, startCounter);
}
