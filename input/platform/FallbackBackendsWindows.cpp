/*
 * Reads game controllers through two Windows APIs and hands back raw state in the program's own
 * structs. The XInput side looks up its functions on the first getState or setState and then calls
 * through the kept pointers. The DirectInput side opens what it lacks during a read: library,
 * interface, first attached controller, data format, range, acquire. A read that fails twice drops
 * the device, so the next one starts from the enumeration. A failed read leaves the caller's raw
 * struct as it was.
 */
#include "input/platform/FallbackBackends.h"

#include "platform/WindowsHeaders.h"
#include <xinput.h>

#include <cstring>

// Must stand before dinput.h, which chooses its declarations by this version; the same value goes
// to the create call.
#define DIRECTINPUT_VERSION 0x0800
#include <dinput.h>

// Windows: XInput for Xbox-style pads and DirectInput 8 for other game controllers, both bound at run time so that
// a system without either DLL still runs.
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
            // XInput has four user slots, 0 to 3; any other index fails without a call.
            if (getStateCall == nullptr || user < 0 || user > 3)
                return false;

            XINPUT_STATE state {};
            if (getStateCall ((DWORD) user, &state) != ERROR_SUCCESS)
                return false;

            // Copied only after success, so raw keeps its old values when the pad is absent.
            // Nothing is scaled: triggers run from 0 to 255, sticks from -32768 to 32767.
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
            // Set before the search, so a system without the DLLs is not searched again on every
            // poll.
            bound = true;

            for (const auto& name : libraryNames)
            {
                const HMODULE library = LoadLibraryExW (name.toWideCharPointer(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
                if (library == nullptr)
                    continue;

                // Each pointer is filled on its own, so the two calls may come from different
                // DLLs. Once both are set, later DLLs in the list leave this false and are freed
                // again.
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

    // readFirstPad copies the state bytewise, so the sizes must agree. The check does not cover
    // the order of the fields.
    static_assert (sizeof (DIJOYSTATE2) == sizeof (DIJoyRaw), "the extended joystick state");

    using CreateCall = HRESULT (WINAPI*) (HINSTANCE, DWORD, REFIID, LPVOID*, LPUNKNOWN);

    // Looks the module up by the address of this very function, so in a plug-in it gives the
    // plug-in's own DLL and not the host program. The reference count stays unchanged, so the
    // handle must not be freed.
    HINSTANCE thisModule()
    {
        HMODULE module = nullptr;
        GetModuleHandleExW (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR> (&thisModule), &module);
        return module;
    }

    // Message thread only, as every fallback reader.
    class WindowsDirectInput final : public DirectInputBackend
    {
    public:
        ~WindowsDirectInput() override { release(); }

        bool readFirstPad (DIJoyRaw& raw) override
        {
            if (device == nullptr && ! openFirstDevice())
                return false;

            DIJOYSTATE2 state {};
            device->Poll();
            // A device that is lost or not yet acquired fails the first try; it is acquired and
            // asked once more before it counts as gone.
            if (FAILED (device->GetDeviceState (sizeof (state), &state)))
            {
                device->Acquire();
                if (FAILED (device->GetDeviceState (sizeof (state), &state)))
                {
                    closeDevice();  // unplugged: the next read enumerates again
                    return false;
                }
            }

            std::memcpy (&raw, &state, sizeof (raw));
            return true;
        }

        // Releases the device before the interface that made it. Both pointers are null
        // afterwards, so a second release does nothing and a later read opens everything again;
        // the DLL itself stays loaded.
        void release() override
        {
            closeDevice();
            if (input != nullptr)
                input->Release();
            input = nullptr;
        }

    private:
        bool createInterface()
        {
            if (input != nullptr)
                return true;

            if (library == nullptr)
                library = LoadLibraryExW (L"dinput8.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
            if (library == nullptr)
                return false;

            const auto create = reinterpret_cast<CreateCall> (reinterpret_cast<void*> (GetProcAddress (library, "DirectInput8Create")));
            void* created = nullptr;

            if (create == nullptr || FAILED (create (thisModule(), DIRECTINPUT_VERSION, IID_IDirectInput8W, &created, nullptr)))
                return false;

            input = static_cast<IDirectInput8W*> (created);
            return true;
        }

        // Called by EnumDevices for each controller. It stops at the first one that opens, whose
        // pointer is then in device, and goes on past one that does not.
        static BOOL CALLBACK takeFirst (LPCDIDEVICEINSTANCEW instance, LPVOID context)
        {
            auto& self = *static_cast<WindowsDirectInput*> (context);
            return SUCCEEDED (self.input->CreateDevice (instance->guidInstance, &self.device, nullptr)) ? DIENUM_STOP
                                                                                                        : DIENUM_CONTINUE;
        }

        bool openFirstDevice()
        {
            if (! createInterface())
                return false;

            device = nullptr;
            // EnumDevices also succeeds when it finds nothing, so the null check is what detects
            // that no controller is attached.
            if (FAILED (input->EnumDevices (DI8DEVCLASS_GAMECTRL, takeFirst, this, DIEDFL_ATTACHEDONLY)) || device == nullptr)
            {
                device = nullptr;
                return false;
            }

            DIPROPRANGE range {};
            range.diph.dwSize = sizeof (range);
            range.diph.dwHeaderSize = sizeof (range.diph);
            range.diph.dwHow = DIPH_DEVICE;
            range.lMin = -32768;
            range.lMax = 32767;

            // Format and range come before Acquire: DirectInput needs a format to acquire and
            // refuses a new range while the device is acquired.
            if (FAILED (device->SetDataFormat (&c_dfDIJoystick2)))
            {
                closeDevice();
                return false;
            }

            device->SetProperty (DIPROP_RANGE, &range.diph);
            device->Acquire();
            return true;
        }

        void closeDevice()
        {
            if (device == nullptr)
                return;
            device->Unacquire();
            device->Release();
            device = nullptr;
        }

        HMODULE library = nullptr;
        IDirectInput8W* input = nullptr;
        IDirectInputDevice8W* device = nullptr;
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
std::unique_ptr<DirectInputBackend> makeDirectInputBackend() { return std::make_unique<WindowsDirectInput>(); }
}
