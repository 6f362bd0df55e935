#include "input/platform/PadPlatform.h"

#include <windows.h>

namespace qsPlatform
{
double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

juce::String getEnv (const char* name)
{
    return juce::SystemStats::getEnvironmentVariable (name, {});
}

juce::File moduleFolder()
{
    HMODULE module = nullptr;

    if (GetModuleHandleExW (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR> (&moduleFolder), &module))
    {
        wchar_t path[32768] {};
        const auto length = GetModuleFileNameW (module, path, (DWORD) std::size (path));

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
