#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** Process-wide caches register a hook here, once, on their first use; the hooks run (in registration order)
    each time the last processor instance of the process goes away, so an idle host holds no pictures.
    Entries are never removed; a cache builds itself again on demand. */
void addShutdownHook (std::function<void()> hook);

/** Runs every registered hook in registration order, skipping empty ones. Called by the processor's destructor
    when the live-instance count falls from 1 to 0. */
void runShutdownHooks();

/** Number of registered hooks (for diagnostics and tests). */
int numShutdownHooks();

/** Section timing is a built-in profiling aid that is switched off for good here. */
bool perfTraceEnabled();

/** Measures one section (indices 0..40) from construction to stop(); does nothing while timing is off. */
class PerfTrace
{
public:
    explicit PerfTrace (int sectionIndex) noexcept;
    void stop() noexcept;

    int section;
    juce::int64 startCounter; // 0 when timing is off
};

/** Ends a measurement started elsewhere; returns the section's new total in ms, or 0 when timing is off or
    startCounter is 0. */
double perfTraceEnd (int sectionIndex, juce::int64 startCounter) noexcept;
