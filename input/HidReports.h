#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The raw-HID wire data of the Sony pads (DualShock 4 and DualSense, over USB and Bluetooth): pure and portable.

namespace sonyPad
{
constexpr uint16_t vendorId = 0x054C;

/** The newer model (DualSense, DualSense Edge). */
bool isDualSense (uint16_t productId) noexcept;

/** A pad product this system writes reports to (other devices of the vendor get nothing). */
bool isKnownPad (uint16_t productId) noexcept;
}

/** What one input report says. */
struct SonyReading
{
    float accelX = 0.0f, accelY = 0.0f, accelZ = 0.0f;   // in g
    bool touchDown = false;
    float touchX = 0.0f, touchY = 0.0f;                  // 0..1
};

/** Parses report 0x01 (USB), 0x11 (Bluetooth, older model) or 0x31 (Bluetooth, newer model); false for any
    other report or one that is too short. */
bool parseSonyInputReport (const uint8_t* bytes, int n, bool bluetooth, bool dualSense, SonyReading& out) noexcept;

/** The rumble output report for a level 0..1 (Bluetooth reports carry the check value). */
std::vector<uint8_t> sonyRumbleReport (float level, bool bluetooth, bool dualSense, int outputReportLength);

/** The feature request that makes a Bluetooth pad send full reports. */
std::vector<uint8_t> sonyFeatureRequest (bool dualSense, int featureReportLength);

/** CRC-32 (as zlib's) of the byte 0xA2 followed by bytes 0..73 of a Bluetooth output report. */
uint32_t sonyBluetoothCrc (const uint8_t* bytes0to73) noexcept;

/** Plain CRC-32 (reflected 0xEDB88320, initial and final inversion) continued from crc. */
uint32_t crc32Update (uint32_t crc, const uint8_t* bytes, size_t n) noexcept;
