/*
 * Covers the HID path of Sony pads in three layers: the plain functions that parse and build
 * reports, the QSHidTouch reader stepped by hand over a fake transport, and the process-wide
 * reader that is shared by reference counting. A FakeHidScript supplies devices and input reports
 * and records what the reader writes, so tests change it between steps and look at it afterwards.
 * The pulse level and the transport factory are global to the process, so tests that touch them
 * have to put them back.
 */
#include <gtest/gtest.h>

#include "input/HidTouch.h"
#include "input/PulseState.h"
#include "support/FakeClock.h"
#include "support/FakeHidTransport.h"
#include "support/WaitUntil.h"

namespace
{
    std::vector<uint8_t> usbDualSenseReport()
    {
        std::vector<uint8_t> r (64, 0);
        r[0] = 0x01;
        r[22] = 0x00; r[23] = 0x20;          // accel x = 8192 -> 1 g
        r[24] = 0x00; r[25] = 0xE0;          // accel y = -8192 -> -1 g
        r[26] = 0x00; r[27] = 0x10;          // accel z = 4096 -> 0.5 g
        // Byte 33 has bit 7 clear, so a finger is down. The next three bytes pack two 12-bit
        // values: x is 0x80 plus the low half of 0x27 on top, 0x780 = 1920; y is the high half of
        // 0x27 below 0x43, 0x432 = 1074.
        r[33] = 0x05; r[34] = 0x80; r[35] = 0x27; r[36] = 0x43;
        return r;
    }

    // The bus type stays 0 by default, so the reader has to tell the link from the input length:
    // 64 bytes for USB, 547 for Bluetooth.
    HidDeviceInfo device (uint16_t product, int inputLen, int busType = 0)
    {
        HidDeviceInfo d;
        d.path = "/dev/hidraw0";
        d.vendorId = 0x054C;
        d.productId = product;
        d.busType = busType;
        d.inputLen = inputLen;
        d.outputLen = inputLen == 64 ? 48 : 78;
        d.featureLen = 41;
        return d;
    }

    // The pulse is process-wide: no pulse from an earlier test in the same process, none left for the next.
    struct PulseReset
    {
        PulseReset() { clear(); }
        ~PulseReset() { clear(); }
        static void clear() { xinputPulseLevel.store (0.0f); xinputPulseUntil.store (0.0); }
    };
}

TEST (HidReports, InputReportTable)
{
    SonyReading r;
    const auto usb = usbDualSenseReport();
    ASSERT_TRUE (parseSonyInputReport (usb.data(), (int) usb.size(), false, true, r));
    EXPECT_TRUE (r.touchDown);
    EXPECT_FLOAT_EQ (r.touchX, 1.0f);                         // 0x780 / 1920
    EXPECT_NEAR (r.touchY, 1074.0f / 1080.0f, 1.0e-6f);       // 0x432 / 1080 = 0.994
    EXPECT_FLOAT_EQ (r.accelX, 1.0f);
    EXPECT_FLOAT_EQ (r.accelY, -1.0f);
    EXPECT_FLOAT_EQ (r.accelZ, 0.5f);

    // bit 7 of the touch byte: no finger, the position is still read
    auto lifted = usb;
    // This is the earlier 0x05 with bit 7 added.
    lifted[33] = 0x85;
    ASSERT_TRUE (parseSonyInputReport (lifted.data(), 64, false, true, r));
    EXPECT_FALSE (r.touchDown);
    EXPECT_FLOAT_EQ (r.touchX, 1.0f);

    // the older model reads its touch at byte 35 and divides y by 943
    std::vector<uint8_t> ds4 (64, 0);
    ds4[0] = 0x01;
    ds4[19] = 0x00; ds4[20] = 0x40;                           // 16384 -> 2 g
    // Same packing at other offsets: x is 0x3C0 = 960 and y is 0x1D0 = 464.
    ds4[35] = 0x00; ds4[36] = 0xC0; ds4[37] = 0x03; ds4[38] = 0x1D;
    ASSERT_TRUE (parseSonyInputReport (ds4.data(), 64, false, false, r));
    EXPECT_FLOAT_EQ (r.accelX, 2.0f);
    EXPECT_FLOAT_EQ (r.touchX, 960.0f / 1920.0f);
    EXPECT_FLOAT_EQ (r.touchY, 464.0f / 943.0f);

    // Bluetooth reports: 0x11 (older) touch at 37, 0x31 (newer) touch at 34
    std::vector<uint8_t> bt (78, 0);
    bt[0] = 0x11;
    // Over Bluetooth the older layout sits two bytes later than over USB: motion moves from 19 to
    // 21, touch from 35 to 37.
    bt[21] = 0x00; bt[22] = 0x20;
    bt[37] = 0x80;
    ASSERT_TRUE (parseSonyInputReport (bt.data(), 78, true, false, r));
    EXPECT_FLOAT_EQ (r.accelX, 1.0f);
    EXPECT_FALSE (r.touchDown);
    bt[0] = 0x31;
    // The newer layout moves by one byte only, motion from 22 to 23 and touch from 33 to 34. The
    // old values at 21 and 22 are still in the buffer, so a reader using the older offset would
    // get 1 g instead of -2 g.
    bt[23] = 0x00; bt[24] = 0xC0;
    bt[34] = 0x7F;
    ASSERT_TRUE (parseSonyInputReport (bt.data(), 78, true, true, r));
    EXPECT_FLOAT_EQ (r.accelX, -2.0f);
    EXPECT_TRUE (r.touchDown);

    // refused: short reports, the USB report over Bluetooth, unknown ids
    EXPECT_FALSE (parseSonyInputReport (usb.data(), 63, false, true, r));
    EXPECT_FALSE (parseSonyInputReport (usb.data(), 64, true, true, r));
    EXPECT_FALSE (parseSonyInputReport (bt.data(), 77, true, true, r));
    bt[0] = 0x12;
    EXPECT_FALSE (parseSonyInputReport (bt.data(), 78, true, true, r));
    EXPECT_FALSE (parseSonyInputReport (nullptr, 0, false, true, r));
}

TEST (HidReports, OutputReportsAndCheckValue)
{
    const uint8_t check[] = "123456789";
    EXPECT_EQ (crc32Update (0, check, 9), 0xCBF43926u);         // the standard check value

    // 0.5 * 255 is 127.5 and is cut to 127. The requested length of 64 still gives a report of 48
    // bytes.
    const auto usbNew = sonyRumbleReport (0.5f, false, true, 64);
    ASSERT_EQ (usbNew.size(), 48u);
    EXPECT_EQ (usbNew[0], 0x02); EXPECT_EQ (usbNew[1], 0x03); EXPECT_EQ (usbNew[3], 127); EXPECT_EQ (usbNew[4], 127);

    // A level above 1 is limited, so 1.5 gives 255 and does not wrap around.
    const auto usbOld = sonyRumbleReport (1.5f, false, false, 32);
    ASSERT_EQ (usbOld.size(), 32u);
    EXPECT_EQ (usbOld[0], 0x05); EXPECT_EQ (usbOld[1], 0x01); EXPECT_EQ (usbOld[4], 255); EXPECT_EQ (usbOld[5], 255);

    for (const bool dualSense : { true, false })
    {
        // The requested 10 bytes are raised to 78, since the check value has to fit at the end.
        // 0.2 * 255 is 51.
        const auto bt = sonyRumbleReport (0.2f, true, dualSense, 10);
        ASSERT_EQ (bt.size(), 78u);
        EXPECT_EQ (bt[0], dualSense ? 0x31 : 0x11);
        EXPECT_EQ (bt[dualSense ? 4 : 6], 51);
        EXPECT_EQ (bt[dualSense ? 5 : 7], 51);

        // the check value: CRC-32 of 0xA2 and bytes 0..73, little-endian in 74..77
        std::vector<uint8_t> prefixed { 0xA2 };
        prefixed.insert (prefixed.end(), bt.begin(), bt.begin() + 74);
        const auto crc = crc32Update (0, prefixed.data(), prefixed.size());
        EXPECT_EQ (sonyBluetoothCrc (bt.data()), crc);
        // The top byte is cast before the shift, because a value of 0x80 or more moved by 24 bits
        // would run into the sign of an int.
        EXPECT_EQ (bt[74] | (bt[75] << 8) | (bt[76] << 16) | ((uint32_t) bt[77] << 24), crc);
    }
    // A longer request is kept, so 78 is a minimum and not a fixed size.
    EXPECT_EQ (sonyRumbleReport (0.0f, true, true, 547).size(), 547u);

    // Feature requests have a minimum as well: 41 becomes 64, while 100 stays.
    const auto featureNew = sonyFeatureRequest (true, 41);
    EXPECT_EQ (featureNew.size(), 64u);
    EXPECT_EQ (featureNew[0], 0x05);
    EXPECT_EQ (sonyFeatureRequest (false, 100)[0], 0x02);
    EXPECT_EQ (sonyFeatureRequest (false, 100).size(), 100u);

    EXPECT_TRUE (sonyPad::isDualSense (0x0CE6));
    EXPECT_TRUE (sonyPad::isDualSense (0x0DF2));
    EXPECT_FALSE (sonyPad::isDualSense (0x09CC));
    for (uint16_t known : { 0x05C4, 0x09CC, 0x0BA0, 0x0CE6, 0x0DF2 })
        EXPECT_TRUE (sonyPad::isKnownPad (known));
    EXPECT_FALSE (sonyPad::isKnownPad (0x0268));               // an older Sony pad, never written to
}

TEST (HidTouchReader, UsbDualSenseReadsTouchMotionAndSendsPulses)
{
    PulseReset reset;
    FakeHidScript script;
    HidDeviceInfo mouse;                                        // another vendor: skipped
    mouse.vendorId = 0x046D;
    script.devices = { mouse, device (0x0CE6, 64) };
    script.reports.push_back (usbDualSenseReport());
    FakeClock clock;

    QSHidTouch reader (std::make_unique<FakeHidTransport> (script), clock.fn());
    EXPECT_EQ (reader.getThreadName(), "GLIMMERKNOLL touchpad");
    // One step both opens the device and takes a report. The return value is the wait in ms before
    // the next step; 0 means go on at once.
    EXPECT_EQ (reader.step(), 0);
    EXPECT_TRUE (reader.isDeviceOpen());
    EXPECT_EQ (reader.connection(), 1);
    EXPECT_TRUE (script.featureRequests.empty());              // USB pads send full reports anyway
    EXPECT_TRUE (reader.touchDown.load());
    EXPECT_FLOAT_EQ (reader.touchX.load(), 1.0f);
    EXPECT_FLOAT_EQ (reader.accelX.load(), 1.0f);
    EXPECT_TRUE (script.written.empty());

    xinputPulseLevel.store (0.6f);
    xinputPulseUntil.store (clock.now + 100.0);
    reader.step();
    ASSERT_EQ (script.written.size(), 1u);
    EXPECT_EQ (script.written[0].size(), 48u);
    // 0.6 * 255 = 153.
    EXPECT_EQ (script.written[0][3], 153);
    reader.step();
    EXPECT_EQ (script.written.size(), 1u);                      // the same level is not sent again
    // The clock now stands exactly at the end time, which already counts as over. One report with
    // level 0 must follow, or the motors would keep running.
    clock.advance (100.0);
    reader.step();
    ASSERT_EQ (script.written.size(), 2u);
    EXPECT_EQ (script.written[1][3], 0);

    // a failed read closes the device and clears touch and the link; the next step reopens
    script.reports.push_back ({});
    // The empty report pushed above plays the failed read.
    EXPECT_EQ (reader.step(), QSHidTouch::failureWaitMs);
    EXPECT_FALSE (reader.isDeviceOpen());
    EXPECT_FALSE (reader.touchDown.load());
    EXPECT_EQ (reader.connection(), 0);
    EXPECT_EQ (reader.step(), 0);
    EXPECT_TRUE (reader.isDeviceOpen());
}

TEST (HidTouchReader, BluetoothPadIsAskedForFullReports)
{
    FakeHidScript script;
    script.devices = { device (0x09CC, 547) };
    FakeClock clock;
    QSHidTouch reader (std::make_unique<FakeHidTransport> (script), clock.fn());

    reader.step();
    EXPECT_EQ (reader.connection(), 2);
    ASSERT_EQ (script.featureRequests.size(), 1u);
    EXPECT_EQ (script.featureRequests[0][0], 0x02);

    std::vector<uint8_t> reduced (10, 0);
    reduced[0] = 0x01;
    // With the first request at T, the reports arrive at T + 1001, 2002, 3003, 4004 and 5005.
    // Those at 2002 and 4004 are more than 2000 ms after the last request, which makes three in
    // all.
    for (int i = 0; i < 5; ++i)
    {
        script.reports.push_back (reduced);
        clock.advance (1001.0);
        reader.step();
    }
    // every report 0x01 more than 2000 ms after the last request asks again
    EXPECT_EQ (script.featureRequests.size(), 3u);
}

TEST (HidTouchReader, OtherSonyDevicesAndReadOnlyOpensGetNoReports)
{
    PulseReset reset;
    FakeClock clock;
    xinputPulseLevel.store (0.8f);
    // The pulse stays active throughout, so an empty list of writes can only come from the kind of
    // device or the way it was opened.
    xinputPulseUntil.store (clock.now + 1.0e6);

    FakeHidScript unknown;
    unknown.devices = { device (0x0268, 64) };
    QSHidTouch a (std::make_unique<FakeHidTransport> (unknown), clock.fn());
    a.step();
    EXPECT_TRUE (a.isDeviceOpen());
    EXPECT_TRUE (unknown.written.empty());

    FakeHidScript readOnly;
    readOnly.devices = { device (0x0CE6, 64) };
    // Opening for writing fails and only the read-only way is left: touch still works, but no
    // rumble can be sent.
    readOnly.readWriteOpens = false;
    QSHidTouch b (std::make_unique<FakeHidTransport> (readOnly), clock.fn());
    b.step();
    EXPECT_TRUE (b.isDeviceOpen());
    EXPECT_TRUE (readOnly.written.empty());

    FakeHidScript nothing;
    QSHidTouch c (std::make_unique<FakeHidTransport> (nothing), clock.fn());
    EXPECT_EQ (c.step(), QSHidTouch::reopenWaitMs);
    EXPECT_EQ (c.connection(), 0);
}

TEST (HidTouchReader, ReferenceCountingAndMerge)
{
    FakeHidScript script;
    script.devices = { device (0x0CE6, 64) };
    script.reports.push_back (usbDualSenseReport());
    FakeClock clock;
    // Must come before the first acquire, which creates the reader with this transport and clock.
    setHidTransportFactoryForTests ([&script] { return std::make_unique<FakeHidTransport> (script); }, clock.fn());

    EXPECT_EQ (hidTouchConnection(), 0);
    PadState untouched;
    mergeTouchpadReport (untouched);                           // no reader: nothing changes
    EXPECT_EQ (untouched, PadState {});

    acquireHidTouch();
    acquireHidTouch();
    EXPECT_EQ (hidTouchReferenceCount(), 2);
    EXPECT_TRUE (hidTouchRunning());
    // Two holders and one release: the reader has to live on for the other.
    releaseHidTouch();
    EXPECT_TRUE (hidTouchRunning());

    // wait for the reader thread to take its one report
    PadState merged;
    testenv::waitUntil ([&]
    {
        // Each try starts from an empty state, because a merge keeps a touch that is already
        // there.
        merged = {};
        mergeTouchpadReport (merged);
        return merged.touchDown;
    });
    EXPECT_EQ (hidTouchConnection(), 1);
    EXPECT_TRUE (merged.touchDown);
    EXPECT_FLOAT_EQ (merged.touchX, 1.0f);
    EXPECT_TRUE (merged.motionValid);
    EXPECT_FLOAT_EQ (merged.accelX, 1.0f);

    // a state with its own touch keeps it; motion older than 500 ms is copied but not valid
    PadState own;
    own.touchDown = true;
    own.touchX = 0.25f;
    // The script held a single report, so nothing refreshes the motion, and at exactly 500 ms it
    // is no longer valid.
    clock.advance (500.0);
    mergeTouchpadReport (own);
    EXPECT_FLOAT_EQ (own.touchX, 0.25f);
    EXPECT_FALSE (own.motionValid);
    EXPECT_FLOAT_EQ (own.accelX, 1.0f);

    releaseHidTouch();
    EXPECT_FALSE (hidTouchRunning());
    EXPECT_EQ (hidTouchConnection(), 0);
    // This is the third release for two acquires; the count must stay at 0, or the next acquire
    // would not start a reader.
    releaseHidTouch();
    EXPECT_EQ (hidTouchReferenceCount(), 0);

    // Linux's own transport finds nothing: the reader runs and reports no link
    setHidTransportFactoryForTests ({}, {});
    // By now the earlier reader is stopped, so nothing uses this test's script and clock any more,
    // and the new one runs without them.
    acquireHidTouch();
    EXPECT_EQ (hidTouchConnection(), 0);
    PadState none;
    mergeTouchpadReport (none);
    EXPECT_FALSE (none.touchDown);
    EXPECT_FALSE (none.motionValid);
    releaseHidTouch();
    EXPECT_EQ (hidTouchReferenceCount(), 0);
}
