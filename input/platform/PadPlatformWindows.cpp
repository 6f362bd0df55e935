/*
 * Supplies the clock, environment variables, module folder and Bluetooth check on Windows, and
 * raises the timer resolution through winmm. Every FineTimer uses the same pair of looked-up calls
 * and matches a successful begin with an end.
 */
#include "input/platform/PadPlatform.h"
#include "input/platform/FineTimer.h"

#include <windows.h>
#include <mmsystem.h>

namespace qsPlatform
{
double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

namespace
{
    using PeriodCall = UINT (WINAPI*) (UINT);

    // winmm's entry points by name, once: a system without them only waits more coarsely.
    struct TimerCalls
    {
        PeriodCall begin = nullptr, end = nullptr;

        TimerCalls()
        {
            if (const HMODULE winmm = LoadLibraryExW (L"winmm.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32))
            {
                begin = reinterpret_cast<PeriodCall> (reinterpret_cast<void*> (GetProcAddress (winmm, "timeBeginPeriod")));
                end = reinterpret_cast<PeriodCall> (reinterpret_cast<void*> (GetProcAddress (winmm, "timeEndPeriod")));
            }
        }
    };

    const TimerCalls& timerCalls()
    {
        // Filled when the first FineTimer is made; winmm is not freed here, so the pointers stay
        // usable.
        static const TimerCalls calls;
        return calls;
    }
}

FineTimer::FineTimer()
{
    const auto& calls = timerCalls();
    // Both calls must exist before begin runs, since a period raised without an end call could not
    // be given back. The destructor passes the same 1 ms, as timeEndPeriod requires.
    active = calls.begin != nullptr && calls.end != nullptr && calls.begin (1) == TIMERR_NOERROR;
}

FineTimer::~FineTimer()
{
    if (active)
        timerCalls().end (1);
}

juce::String getEnv (const char* name)
{
    return juce::SystemStats::getEnvironmentVariable (name, {});
}

juce::File moduleFolder()
{
    HMODULE module = nullptr;

    // Asks by the address of this function, so a plug-in gets its own DLL and not the host
    // program.
    if (GetModuleHandleExW (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR> (&moduleFolder), &module))
    {
        wchar_t path[32768] {};
        const auto length = GetModuleFileNameW (module, path, (DWORD) std::size (path));

        // A path that does not fit returns the full buffer size, so that length is rejected and
        // the executable's folder is used.
        if (length > 0 && length < std::size (path))
            return juce::File (juce::String (path, (size_t) length)).getParentDirectory();
    }

    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory();
}

bool isBluetoothPadPath (const juce::String& sdlPath, const juce::File&)
{
    // Windows names the Bluetooth HID service or the Bluetooth bus in the device path; there is no sysfs.
    return sdlPath.containsIgnoreCase ("00001124") || sdlPath.containsIgnoreCase ("bth");
}
}
