#include "input/platform/FallbackBackends.h"

#ifndef NOMINMAX
 #define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
 #define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <xinput.h>

// Windows: XInput for Xbox-style pads, bound at run time so that a system without any XInput DLL still runs.
namespace qsPlatform
{
namespace
{
    using GetStateCall = DWORD (WINAPI*) (DWORD, XINPUT_STATE*);
    using SetStateCall = DWORD (WINAPI*) (DWORD, XINPUT_VIBRATION*);

    class WindowsXInput final : public XInputBackend
    {
    public:
        explicit WindowsXInput (juce::StringArray names) : libraryNames (std::move (names)) {}

        bool getState (int user, XInputRaw& raw) override
        {
            bind();
            if (getStateCall == nullptr || user < 0 || user > 3)
                return false;

            XINPUT_STATE state {};
            if (getStateCall ((DWORD) user, &state) != ERROR_SUCCESS)
                return false;

            raw.buttons = state.Gamepad.wButtons;
            raw.leftTrigger = state.Gamepad.bLeftTrigger;
            raw.rightTrigger = state.Gamepad.bRightTrigger;
            raw.leftX = state.Gamepad.sThumbLX;
            raw.leftY = state.Gamepad.sThumbLY;
            raw.rightX = state.Gamepad.sThumbRX;
            raw.rightY = state.Gamepad.sThumbRY;
            return true;
        }

        bool setState (int user, uint16_t leftMotor, uint16_t rightMotor) override
        {
            bind();
            if (setStateCall == nullptr || user < 0 || user > 3)
                return false;

            XINPUT_VIBRATION vibration { leftMotor, rightMotor };
            return setStateCall ((DWORD) user, &vibration) == ERROR_SUCCESS;
        }

    private:
        // Once, at first use: each entry point from the first DLL in the list that exports it. Only the system
        // folder is searched, never the program's or the current folder, where a planted DLL could sit.
        void bind()
        {
            if (bound)
                return;
            bound = true;

            for (const auto& name : libraryNames)
            {
                const HMODULE library = LoadLibraryExW (name.toWideCharPointer(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
                if (library == nullptr)
                    continue;

                bool used = false;
                if (getStateCall == nullptr)
                    if (const auto call = GetProcAddress (library, "XInputGetState"))
                        getStateCall = reinterpret_cast<GetStateCall> (reinterpret_cast<void*> (call)), used = true;
                if (setStateCall == nullptr)
                    if (const auto call = GetProcAddress (library, "XInputSetState"))
                        setStateCall = reinterpret_cast<SetStateCall> (reinterpret_cast<void*> (call)), used = true;

                // A DLL whose entry points are in use stays loaded for the life of the process.
                if (! used)
                    FreeLibrary (library);
            }
        }

        const juce::StringArray libraryNames;
        bool bound = false;
        GetStateCall getStateCall = nullptr;
        SetStateCall setStateCall = nullptr;
    };

    class NoDirectInput final : public DirectInputBackend
    {
    public:
        bool readFirstPad (DIJoyRaw&) override { return false; }
        void release() override {}
    };
}

const juce::StringArray& xinputLibraryNames()
{
    static const juce::StringArray names { "xinput1_4.dll", "xinput1_3.dll", "xinput9_1_0.dll" };
    return names;
}

std::unique_ptr<XInputBackend> makeXInputBackendFrom (const juce::StringArray& libraryNames)
{
    return std::make_unique<WindowsXInput> (libraryNames);
}

std::unique_ptr<XInputBackend> makeXInputBackend() { return makeXInputBackendFrom (xinputLibraryNames()); }
std::unique_ptr<DirectInputBackend> makeDirectInputBackend() { return std::make_unique<NoDirectInput>(); }
}
