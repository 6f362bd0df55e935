#pragma once

#include <deque>
#include <vector>

#include "input/platform/HidTransport.h"

/** A scripted HID transport: devices to find, reads to hand out, what was written and asked. */
struct FakeHidScript
{
    std::vector<HidDeviceInfo> devices;
    bool readWriteOpens = true;                      // false: only a read-only open succeeds
    std::deque<std::vector<uint8_t>> reports;        // each read hands out one; an empty entry is a failed read
    std::vector<std::vector<uint8_t>> written, featureRequests;
    int opens = 0, closes = 0, reads = 0;
};

class FakeHidTransport final : public HidTransport
{
public:
    explicit FakeHidTransport (FakeHidScript& s) : script (s) {}

    std::vector<HidDeviceInfo> enumerate() override { return script.devices; }

    bool open (const HidDeviceInfo&, bool readWrite) override
    {
        if (readWrite && ! script.readWriteOpens)
            return false;
        ++script.opens;
        return true;
    }

    int read (uint8_t* buffer, int maxBytes, int) override
    {
        ++script.reads;
        if (script.reports.empty())
        {
            juce::Thread::sleep (1);   // a time-out, shortened
            return 0;
        }

        auto report = std::move (script.reports.front());
        script.reports.pop_front();
        if (report.empty())
            return -1;

        const int n = std::min ((int) report.size(), maxBytes);
        std::copy (report.begin(), report.begin() + n, buffer);
        return n;
    }

    bool write (const uint8_t* bytes, int n, int) override
    {
        script.written.emplace_back (bytes, bytes + n);
        return true;
    }

    bool getFeature (uint8_t* buffer, int n) override
    {
        script.featureRequests.emplace_back (buffer, buffer + n);
        return true;
    }

    void close() override { ++script.closes; }

private:
    FakeHidScript& script;
};
