/*
 * Gives callers XInput and DirectInput backends that report no device: reads and rumble calls fail
 * at once, the raw output stays untouched, and the list of library names is empty and ignored.
 */
#include "input/platform/FallbackBackends.h"

namespace qsPlatform
{
namespace
{
    class NoXInput final : public XInputBackend
    {
    public:
        bool getState (int, XInputRaw&) override { return false; }
        bool setState (int, uint16_t, uint16_t) override { return false; }
    };

    class NoDirectInput final : public DirectInputBackend
    {
    public:
        bool readFirstPad (DIJoyRaw&) override { return false; }
        void release() override {}
    };
}

std::unique_ptr<XInputBackend> makeXInputBackend() { return std::make_unique<NoXInput>(); }

const juce::StringArray& xinputLibraryNames()
{
    // Static because the function returns a reference that must outlive the call.
    static const juce::StringArray none;
    return none;
}

std::unique_ptr<XInputBackend> makeXInputBackendFrom (const juce::StringArray&) { return std::make_unique<NoXInput>(); }
std::unique_ptr<DirectInputBackend> makeDirectInputBackend() { return std::make_unique<NoDirectInput>(); }
}
