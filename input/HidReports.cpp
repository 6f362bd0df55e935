/*
 * Decodes the input reports of the Sony pads and builds the output and feature reports sent back
 * to them. The parser picks the byte offsets by report id and model, then turns raw integers into
 * g and 0..1 values. The builders fill zeroed buffers, and Bluetooth rumble reports end with a
 * checksum made by the CRC functions here. No state is kept between calls.
 */
#include "input/HidReports.h"

#include <algorithm>

namespace sonyPad
{
bool isDualSense (uint16_t productId) noexcept
{
    return productId == 0x0CE6 || productId == 0x0DF2;
}

bool isKnownPad (uint16_t productId) noexcept
{
    // DualShock 4 (first and second model, wireless adapter), DualSense, DualSense Edge
    return productId == 0x05C4 || productId == 0x09CC || productId == 0x0BA0 || isDualSense (productId);
}
}

namespace
{
    int16_t readInt16 (const uint8_t* p) noexcept
    {
        // Low byte first: the bytes 0x00 0x20 give 0x2000 = 8192, which the parser's division
        // turns into 1.0 g.
        return (int16_t) (uint16_t) (p[0] | (p[1] << 8));
    }

    float clampUnit (float v) noexcept { return std::clamp (v, 0.0f, 1.0f); }
}

bool parseSonyInputReport (const uint8_t* bytes, int n, bool bluetooth, bool dualSense, SonyReading& out) noexcept
{
    if (bytes == nullptr || n < 1)
        return false;

    int accelAt = 0, touchAt = 0;

    switch (bytes[0])
    {
        case 0x01:
            if (n < 64 || bluetooth)
                return false;
            accelAt = dualSense ? 22 : 19;
            touchAt = dualSense ? 33 : 35;
            break;

        case 0x11:
            if (n < 78)
                return false;
            accelAt = 21;
            touchAt = 37;
            break;

        case 0x31:
            if (n < 78)
                return false;
            accelAt = 23;
            touchAt = 34;
            break;

        default:
            return false;
    }

    out.accelX = readInt16 (bytes + accelAt) / 8192.0f;
    out.accelY = readInt16 (bytes + accelAt + 2) / 8192.0f;
    out.accelZ = readInt16 (bytes + accelAt + 4) / 8192.0f;

    const uint8_t* t = bytes + touchAt;
    // The top bit is set while no finger is down, hence the test for zero.
    out.touchDown = (t[0] & 0x80) == 0;
    // X and Y are 12 bits each and share t[2]: its low half tops X, its high half starts Y. With
    // t[1] = 0xC0 and t[2] = 0x03, X is 192 + 768 = 960, so 0.5.
    out.touchX = clampUnit ((float) (t[1] + 256 * (t[2] & 0x0F)) / 1920.0f);
    out.touchY = clampUnit ((float) ((t[2] >> 4) + 16 * t[3]) / (dualSense ? 1080.0f : 943.0f));
    return true;
}

uint32_t crc32Update (uint32_t crc, const uint8_t* bytes, size_t n) noexcept
{
    // Inverting on entry undoes the inversion of the previous return, so calls chain over split
    // data; start with 0.
    crc = ~crc;
    for (size_t i = 0; i < n; ++i)
    {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

uint32_t sonyBluetoothCrc (const uint8_t* bytes0to73) noexcept
{
    const uint8_t seed = 0xA2;
    return crc32Update (crc32Update (0, &seed, 1), bytes0to73, 74);
}

std::vector<uint8_t> sonyRumbleReport (float level, bool bluetooth, bool dualSense, int outputReportLength)
{
    const auto amp = (uint8_t) std::clamp ((int) (level * 255.0f), 0, 255);

    if (! bluetooth)
    {
        if (dualSense)
        {
            std::vector<uint8_t> r (48, 0);
            r[0] = 0x02; r[1] = 0x03; r[3] = amp; r[4] = amp;
            return r;
        }

        std::vector<uint8_t> r (32, 0);
        r[0] = 0x05; r[1] = 0x01; r[4] = amp; r[5] = amp;
        return r;
    }

    // At least 78 bytes, so the checksum at 74..77 fits even when the reported length is 0.
    std::vector<uint8_t> r ((size_t) std::max (outputReportLength, 78), 0);
    if (dualSense)
    {
        r[0] = 0x31; r[1] = 0x02; r[2] = 0x03; r[4] = amp; r[5] = amp;
    }
    else
    {
        r[0] = 0x11; r[1] = 0xC0; r[3] = 0x01; r[6] = amp; r[7] = amp;
    }

    // Taken after all fields are set, because it covers bytes 0..73; stored low byte first.
    const auto crc = sonyBluetoothCrc (r.data());
    for (int i = 0; i < 4; ++i)
        r[(size_t) (74 + i)] = (uint8_t) (crc >> (8 * i));

    return r;
}

std::vector<uint8_t> sonyFeatureRequest (bool dualSense, int featureReportLength)
{
    std::vector<uint8_t> r ((size_t) std::max (featureReportLength, 64), 0);
    r[0] = dualSense ? 0x05 : 0x02;
    return r;
}
