#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <vector>

/** One HID device as the enumeration sees it. */
struct HidDeviceInfo
{
    juce::String path;
    uint16_t vendorId = 0, productId = 0;
    int busType = 0;                      // 3 USB, 5 Bluetooth, 0 not known
    int inputLen = 0, outputLen = 0, featureLen = 0;
};

/** The device calls of the raw-HID reader. */
class HidTransport
{
public:
    virtual ~HidTransport() = default;
    virtual std::vector<HidDeviceInfo> enumerate() = 0;
    virtual bool open (const HidDeviceInfo&, bool readWrite) = 0;
    /** Bytes read, 0 on time-out, -1 on failure. */
    virtual int read (uint8_t* buffer, int maxBytes, int timeoutMs) = 0;
    virtual bool write (const uint8_t* bytes, int n, int timeoutMs) = 0;
    virtual bool getFeature (uint8_t* buffer, int n) = 0;
    virtual void close() = 0;
    /** Ends a read that is under way (called from another thread when the reader stops). */
    virtual void cancel() {}
};

namespace qsPlatform
{
/** The platform's transport. On Linux it finds no device: SDL2's game-controller API delivers touchpad and motion
    there (through SDL's HIDAPI driver, given access to /dev/hidraw*). */
std::unique_ptr<HidTransport> makeDefaultHidTransport();
}
