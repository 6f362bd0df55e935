/*
 * Finds HID devices and exchanges reports with one of them at a time. enumerate lists the
 * interfaces that are present and opens each briefly to learn its ids and report sizes; open takes
 * such an entry and makes the handle and the two events that later calls use. read and write both
 * run through transfer, which starts a request, waits up to the time-out and does not return while
 * the request is still pending. cancel makes a transfer fail from another thread, and close can be
 * repeated.
 */
#include "input/platform/HidTransport.h"

#include "platform/WindowsHeaders.h"
#include <setupapi.h>
extern "C"
{
#include <hidsdi.h>
#include <hidpi.h>
}

#include <atomic>

// Windows: HID devices from the device set-up calls, their ids and report sizes from the HID library, reports
// read and written with overlapped I/O so that a read can time out and be ended from another thread.
namespace qsPlatform
{
namespace
{
    // Returns the codes of HidDeviceInfo::busType. Bluetooth is tested first, so a path that holds
    // both "bth" and "vid_" gives 5, not 3; a path with none of the marks gives 0.
    int busTypeOf (const juce::String& path)
    {
        // The Bluetooth HID service's id or the Bluetooth enumerator in the interface path; else USB when it
        // says so.
        if (path.containsIgnoreCase ("00001124-0000-1000-8000-00805f9b34fb") || path.containsIgnoreCase ("bth"))
            return 5;
        return path.containsIgnoreCase ("usb") || path.containsIgnoreCase ("vid_") ? 3 : 0;
    }

    bool describe (const juce::String& path, HidDeviceInfo& info)
    {
        // Asking for no access opens even a pad that another program holds, enough for its ids and sizes.
        const HANDLE device = CreateFileW (path.toWideCharPointer(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           OPEN_EXISTING, 0, nullptr);
        if (device == INVALID_HANDLE_VALUE)
            return false;

        HIDD_ATTRIBUTES attributes {};
        attributes.Size = sizeof (attributes);
        PHIDP_PREPARSED_DATA preparsed = nullptr;
        HIDP_CAPS caps {};
        // The order matters, as the caps are read from the preparsed data. The outcome is kept in
        // a flag so that data and handle are freed on failure too; info is written only when all
        // three calls worked.
        const bool ok = HidD_GetAttributes (device, &attributes) && HidD_GetPreparsedData (device, &preparsed)
                        && HidP_GetCaps (preparsed, &caps) == HIDP_STATUS_SUCCESS;
        if (preparsed != nullptr)
            HidD_FreePreparsedData (preparsed);
        CloseHandle (device);

        if (! ok)
            return false;

        info.path = path;
        info.vendorId = attributes.VendorID;
        info.productId = attributes.ProductID;
        info.busType = busTypeOf (path);
        info.inputLen = caps.InputReportByteLength;
        info.outputLen = caps.OutputReportByteLength;
        info.featureLen = caps.FeatureReportByteLength;
        return true;
    }

    class WindowsHidTransport final : public HidTransport
    {
    public:
        ~WindowsHidTransport() override { close(); }

        std::vector<HidDeviceInfo> enumerate() override
        {
            std::vector<HidDeviceInfo> found;
            GUID hidClass {};
            HidD_GetHidGuid (&hidClass);
            const HDEVINFO set = SetupDiGetClassDevsW (&hidClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
            if (set == INVALID_HANDLE_VALUE)
                return found;

            SP_DEVICE_INTERFACE_DATA entry {};
            entry.cbSize = sizeof (entry);
            for (DWORD index = 0; SetupDiEnumDeviceInterfaces (set, nullptr, &hidClass, index, &entry); ++index)
            {
                DWORD size = 0;
                // The path has no fixed length: this call has no buffer and only reports the bytes
                // needed, the second one fills the block.
                SetupDiGetDeviceInterfaceDetailW (set, &entry, nullptr, 0, &size, nullptr);
                if (size < sizeof (SP_DEVICE_INTERFACE_DETAIL_DATA_W))
                    continue;

                juce::HeapBlock<char> block (size, true);
                auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*> (block.get());
                // The size of the fixed struct, not of the block; the call fails with any other
                // value.
                detail->cbSize = sizeof (SP_DEVICE_INTERFACE_DETAIL_DATA_W);
                if (! SetupDiGetDeviceInterfaceDetailW (set, &entry, detail, size, nullptr, nullptr))
                    continue;

                HidDeviceInfo info;
                if (describe (juce::String (detail->DevicePath), info))
                    found.push_back (info);
            }

            SetupDiDestroyDeviceInfoList (set);
            return found;
        }

        bool open (const HidDeviceInfo& info, bool readWrite) override
        {
            // Frees a former device and its events first, so open can be called again without a
            // close.
            close();
            // The overlapped flag belongs with transfer, which passes an OVERLAPPED to each
            // request.
            device = CreateFileW (info.path.toWideCharPointer(), GENERIC_READ | (readWrite ? GENERIC_WRITE : 0),
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
            if (device == INVALID_HANDLE_VALUE)
                return false;
            // Manual-reset events, unset at first. Each direction has its own, so a finished write
            // cannot wake a waiting read.
            readEvent = CreateEventW (nullptr, TRUE, FALSE, nullptr);
            writeEvent = CreateEventW (nullptr, TRUE, FALSE, nullptr);
            if (readEvent == nullptr || writeEvent == nullptr)
            {
                close();
                return false;
            }
            return true;
        }

        int read (uint8_t* buffer, int maxBytes, int timeoutMs) override
        {
            DWORD got = 0;
            const int result = transfer (readEvent, timeoutMs, got, [&] (OVERLAPPED& o)
                                         { return ReadFile (device, buffer, (DWORD) maxBytes, nullptr, &o); });
            // Success becomes the byte count; 0 for a time-out and -1 for a failure pass through.
            return result > 0 ? (int) got : result;
        }

        bool write (const uint8_t* bytes, int n, int timeoutMs) override
        {
            // A write that sends fewer than n bytes counts as failed, as does one that times out.
            DWORD sent = 0;
            return transfer (writeEvent, timeoutMs, sent, [&] (OVERLAPPED& o)
                             { return WriteFile (device, bytes, (DWORD) n, nullptr, &o); }) > 0
                   && (int) sent == n;
        }

        bool getFeature (uint8_t* buffer, int n) override
        {
            // Waits for the device without a time-out. HidD_GetFeature expects the report id in
            // buffer[0].
            return device != INVALID_HANDLE_VALUE && HidD_GetFeature (device, buffer, (ULONG) n);
        }

        void close() override
        {
            if (device != INVALID_HANDLE_VALUE)
                CloseHandle (device);
            device = INVALID_HANDLE_VALUE;
            for (auto* event : { &readEvent, &writeEvent })
            {
                if (*event != nullptr)
                    CloseHandle (*event);
                *event = nullptr;
            }
        }

        void cancel() override
        {
            // From another thread: the read under way ends at once with an error.
            cancelled.store (true);
            if (device != INVALID_HANDLE_VALUE)
                CancelIoEx (device, nullptr);
        }

    private:
        /** 1 done, 0 timed out (the request is cancelled and waited for), -1 failed. */
        template <typename Start>
        int transfer (HANDLE event, int timeoutMs, DWORD& bytes, Start&& start)
        {
            // The flag catches a cancel that came between transfers, when CancelIoEx had nothing
            // to end. exchange clears it, so it fails one transfer and not all later ones.
            if (device == INVALID_HANDLE_VALUE || cancelled.exchange (false))
                return -1;

            OVERLAPPED o {};
            o.hEvent = event;
            ResetEvent (event);
            // A false result with ERROR_IO_PENDING is the normal start of an overlapped request,
            // not an error.
            if (! start (o) && GetLastError() != ERROR_IO_PENDING)
                return -1;

            // Negative time-outs become 0, because -1 cast to DWORD would be INFINITE.
            if (WaitForSingleObject (event, (DWORD) juce::jmax (0, timeoutMs)) != WAIT_OBJECT_0)
            {
                // The buffer must stay untouched once this returns: wait for the cancelled request to finish.
                CancelIoEx (device, &o);
                // The request may have completed just before the cancel; then it counts as done
                // and its bytes are kept.
                const bool finished = GetOverlappedResult (device, &o, &bytes, TRUE);
                return finished ? 1 : 0;
            }

            return GetOverlappedResult (device, &o, &bytes, FALSE) ? 1 : -1;
        }

        HANDLE device = INVALID_HANDLE_VALUE;
        HANDLE readEvent = nullptr, writeEvent = nullptr;
        std::atomic<bool> cancelled { false };
    };
}

std::unique_ptr<HidTransport> makeDefaultHidTransport()
{
    return std::make_unique<WindowsHidTransport>();
}
}
