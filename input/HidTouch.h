#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <memory>

#include "input/HidReports.h"
#include "input/PadState.h"
#include "input/platform/HidTransport.h"
#include "input/platform/PadPlatform.h"

/** Reads a Sony pad over raw HID for its touchpad and accelerometer and sends it rumble pulses, on the thread
    "GLIMMERKNOLL touchpad". One instance per process, counted by the main views whose setting "gamepad" is on. */
class QSHidTouch : public juce::Thread
{
public:
    QSHidTouch (std::unique_ptr<HidTransport> transport, ClockMs clock);
    ~QSHidTouch() override;

    /** One turn of the thread loop; returns how long the loop waits before the next (0: at once). */
    int step();
    bool openDevice();
    bool isDeviceOpen() const noexcept { return deviceOpen; }

    std::atomic<bool> touchDown { false };
    std::atomic<float> touchX { 0.0f }, touchY { 0.0f };
    std::atomic<float> accelX { 0.0f }, accelY { 0.0f }, accelZ { 0.0f };
    std::atomic<double> lastReportTime { -1.0e12 };

    /** 0 none, 1 USB, 2 Bluetooth. */
    int connection() const noexcept { return connectionKind.load(); }

    static constexpr int readTimeoutMs = 250, reopenWaitMs = 2000, failureWaitMs = 500, featureIntervalMs = 2000;

private:
    void run() override;
    void closeDevice();
    void handleReport (const uint8_t* bytes, int n);
    void requestFeature();
    void sendPulse();

    std::unique_ptr<HidTransport> transport;
    ClockMs clock;
    HidDeviceInfo device;
    bool deviceOpen = false, writable = false, bluetooth = false, dualSense = false;
    double lastFeatureTime = 0.0;
    float lastRumbleLevel = 0.0f;
    std::atomic<int> connectionKind { 0 };
    uint8_t buffer[1024] {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSHidTouch)
};

/** Message thread: counts the views that want the reader; the first starts it, the last deletes it. */
void acquireHidTouch();
void releaseHidTouch();

/** The link of the reader's device: 0 none (or no reader), 1 USB, 2 Bluetooth. */
int hidTouchConnection();

/** Fills touch (when the state has none) and motion (when not valid) from the reader; nothing without one. */
void mergeTouchpadReport (PadState&);

/** The number of views holding the reader, and whether its thread runs (for the pad readings and tests). */
int hidTouchReferenceCount();
bool hidTouchRunning();

/** Tests build the reader with their own transport and clock (null: the platform's and qsPlatform::nowMs). */
void setHidTransportFactoryForTests (std::function<std::unique_ptr<HidTransport>()> factory, ClockMs clock = {});
