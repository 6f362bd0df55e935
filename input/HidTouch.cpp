/*
 * Runs a background reader that opens a Sony pad through a HID transport, publishes touch and
 * acceleration as atomics and writes rumble pulses back. Each step opens a device if needed, reads
 * one report and sends any change of pulse; the returned wait paces the retries. One shared
 * instance sits behind a mutex with a reference count: the first acquire starts it and the last
 * release ends it. Other code gets the readings by merging them into a pad state.
 */
#include "input/HidTouch.h"

#include <cmath>
#include <mutex>

#include "input/PulseState.h"

namespace
{
    struct HidTouchGlobals
    {
        std::mutex mutex;
        std::unique_ptr<QSHidTouch> instance;
        int count = 0;
        std::function<std::unique_ptr<HidTransport>()> factory;
        ClockMs clock;
    };

    HidTouchGlobals& hidGlobals()
    {
        static HidTouchGlobals g;
        return g;
    }
}

QSHidTouch::QSHidTouch (std::unique_ptr<HidTransport> t, ClockMs c)
    : juce::Thread ("GLIMMERKNOLL touchpad"),
      transport (t != nullptr ? std::move (t) : qsPlatform::makeDefaultHidTransport()),
      clock (c ? std::move (c) : ClockMs ([] { return qsPlatform::nowMs(); }))
{
}

QSHidTouch::~QSHidTouch()
{
    // The exit flag is raised before the cancel and the notify, so a loop woken by either sees it
    // and ends. The device is closed after the thread has been stopped, since the thread uses the
    // same plain fields.
    signalThreadShouldExit();
    transport->cancel();
    notify();
    stopThread (2000);
    closeDevice();
    touchDown.store (false);
    connectionKind.store (0);
}

bool QSHidTouch::openDevice()
{
    for (auto& candidate : transport->enumerate())
    {
        if (candidate.vendorId != sonyPad::vendorId)
            continue;

        // Read and write access is tried first. A device that opens for reading only still
        // delivers touch and motion, but sendPulse writes nothing to it.
        const bool readWrite = transport->open (candidate, true);
        if (! readWrite && ! transport->open (candidate, false))
            continue;

        device = candidate;
        writable = readWrite;
        deviceOpen = true;
        break;
    }

    if (! deviceOpen)
        return false;

    dualSense = sonyPad::isDualSense (device.productId);
    // the bus type where the platform gives it, else the report length as on Windows
    bluetooth = device.busType != 0 ? device.busType == 5 : ! (device.inputLen == 0 || device.inputLen == 64);
    connectionKind.store (bluetooth ? 2 : 1);

    if (bluetooth)
        requestFeature();

    return true;
}

void QSHidTouch::closeDevice()
{
    if (deviceOpen)
        transport->close();

    deviceOpen = false;
    writable = false;
}

void QSHidTouch::requestFeature()
{
    // Noted before the request goes out; handleReport measures its pause of 2000 ms between
    // repeated requests from here.
    lastFeatureTime = clock();
    auto request = sonyFeatureRequest (dualSense, device.featureLen);
    transport->getFeature (request.data(), (int) request.size());
}

void QSHidTouch::handleReport (const uint8_t* bytes, int n)
{
    // The first byte may be read without a length check because step calls this with n above 0.
    if (bluetooth && bytes[0] == 0x01)
    {
        // the reduced report: ask again for the full ones
        if (clock() - lastFeatureTime > featureIntervalMs)
            requestFeature();
        return;
    }

    // Parsed into a local, so a rejected report leaves the published values and their time
    // untouched.
    SonyReading reading;
    if (! parseSonyInputReport (bytes, n, bluetooth, dualSense, reading))
        return;

    accelX.store (reading.accelX);
    accelY.store (reading.accelY);
    accelZ.store (reading.accelZ);
    lastReportTime.store (clock());
    touchX.store (reading.touchX);
    touchY.store (reading.touchY);
    // Stored after the coordinates: mergeTouchpadReport loads touchDown first, so when it sees a
    // new touch it also gets coordinates at least that new.
    touchDown.store (reading.touchDown);
}

void QSHidTouch::sendPulse()
{
    // Past its deadline a pulse counts as level 0, and that change sends the report that stops the
    // motors. Changes of up to 0.01 are not sent.
    const float level = xinputPulseUntil.load() > clock() ? xinputPulseLevel.load() : 0.0f;
    if (std::abs (level - lastRumbleLevel) <= 0.01f)
        return;

    // rumble and feature reports go only to known pad products, never to any other device of the vendor
    if (writable && sonyPad::isKnownPad (device.productId))
    {
        const auto report = sonyRumbleReport (level, bluetooth, dualSense, device.outputLen);
        transport->write (report.data(), (int) report.size(), 50);
    }

    lastRumbleLevel = level;
}

int QSHidTouch::step()
{
    if (! deviceOpen && ! openDevice())
        return reopenWaitMs;

    // A result of 0 skips the parsing but still reaches sendPulse, so a pulse can start or end
    // while no input arrives.
    const int n = transport->read (buffer, (int) sizeof (buffer), readTimeoutMs);

    if (n < 0)
    {
        // A failed read drops the device and lifts the finger, so no touch stays held; the next
        // step after the wait tries to open again.
        closeDevice();
        touchDown.store (false);
        connectionKind.store (0);
        return failureWaitMs;
    }

    if (n > 0)
        handleReport (buffer, std::min (n, (int) sizeof (buffer)));

    sendPulse();
    return 0;
}

void QSHidTouch::run()
{
    while (! threadShouldExit())
    {
        const int waitMs = step();
        if (waitMs > 0)
            wait (waitMs);
    }
}

//==============================================================================
void acquireHidTouch()
{
    auto& g = hidGlobals();
    const std::lock_guard<std::mutex> guard (g.mutex);

    if (g.count++ == 0)
    {
        g.instance.reset();
        g.instance = std::make_unique<QSHidTouch> (g.factory ? g.factory() : qsPlatform::makeDefaultHidTransport(), g.clock);
        g.instance->startThread();
    }
}

void releaseHidTouch()
{
    std::unique_ptr<QSHidTouch> finished;
    {
        auto& g = hidGlobals();
        const std::lock_guard<std::mutex> guard (g.mutex);

        // A surplus release cannot push the count below zero: from 0 it falls to -1 and is set
        // back to 0, so the next acquire still starts a reader.
        if (g.count-- <= 1)
        {
            g.count = 0;
            finished = std::move (g.instance);
        }
    }
    // stopped outside the lock, so that readers of the connection never wait for the thread to end
    finished.reset();
}

int hidTouchConnection()
{
    auto& g = hidGlobals();
    const std::lock_guard<std::mutex> guard (g.mutex);
    return g.instance != nullptr ? g.instance->connection() : 0;
}

void mergeTouchpadReport (PadState& state)
{
    auto& g = hidGlobals();
    const std::lock_guard<std::mutex> guard (g.mutex);

    auto* reader = g.instance.get();
    if (reader == nullptr)
        return;

    if (! state.touchDown)
    {
        state.touchDown = reader->touchDown.load();
        state.touchX = reader->touchX.load();
        state.touchY = reader->touchY.load();
    }

    if (! state.motionValid)
    {
        const double now = g.clock ? g.clock() : qsPlatform::nowMs();
        // A report 200 ms old counts as valid motion, one 600 ms old does not. Before the first
        // report the time is -1.0e12, so motion stays invalid.
        state.motionValid = now - reader->lastReportTime.load() < 500.0;
        state.accelX = reader->accelX.load();
        state.accelY = reader->accelY.load();
        state.accelZ = reader->accelZ.load();
    }
}

int hidTouchReferenceCount()
{
    auto& g = hidGlobals();
    const std::lock_guard<std::mutex> guard (g.mutex);
    return g.count;
}

bool hidTouchRunning()
{
    auto& g = hidGlobals();
    const std::lock_guard<std::mutex> guard (g.mutex);
    return g.instance != nullptr && g.instance->isThreadRunning();
}

void setHidTransportFactoryForTests (std::function<std::unique_ptr<HidTransport>()> factory, ClockMs clock)
{
    auto& g = hidGlobals();
    const std::lock_guard<std::mutex> guard (g.mutex);
    g.factory = std::move (factory);
    g.clock = std::move (clock);
}
