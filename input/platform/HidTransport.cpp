#include "input/platform/HidTransport.h"

namespace qsPlatform
{
namespace
{
    /** Linux: no raw-HID backend; SDL2 reads the Sony pads' touchpad and motion through its HIDAPI driver. */
    class NullHidTransport final : public HidTransport
    {
    public:
        std::vector<HidDeviceInfo> enumerate() override { return {}; }
        bool open (const HidDeviceInfo&, bool) override { return false; }
        int read (uint8_t*, int, int) override { return -1; }
        bool write (const uint8_t*, int, int) override { return false; }
        bool getFeature (uint8_t*, int) override { return false; }
        void close() override {}
    };
}

std::unique_ptr<HidTransport> makeDefaultHidTransport()
{
    return std::make_unique<NullHidTransport>();
}
}
