/*
 * Supplies the pad code with a clock, environment variables, the folder of the loaded module and a
 * Bluetooth check for pads. The check looks at the text of the path first, then maps a hidraw or
 * event node to its sysfs file and reads the bus type there.
 */
#include "input/platform/PadPlatform.h"
#include "input/platform/FineTimer.h"

#include <dlfcn.h>

namespace qsPlatform
{
double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

FineTimer::FineTimer() {}
FineTimer::~FineTimer() {}

juce::String getEnv (const char* name)
{
    return juce::SystemStats::getEnvironmentVariable (name, {});
}

juce::File moduleFolder()
{
    Dl_info info {};

    // dladdr finds the file that contains this function, so a plug-in gets its own folder and not
    // the host's. The name can be relative for a main program; then the executable's folder is
    // used.
    if (dladdr (reinterpret_cast<const void*> (&moduleFolder), &info) != 0 && info.dli_fname != nullptr)
    {
        const juce::String path (juce::CharPointer_UTF8 (info.dli_fname));

        if (juce::File::isAbsolutePath (path))
            return juce::File (path).getParentDirectory();
    }

    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory();
}

namespace
{
    juce::String readSmallFile (const juce::File& f)
    {
        // sysfs files are small; read a bounded amount so a strange root cannot make us read much
        juce::FileInputStream in (f);
        if (! in.openedOk())
            return {};

        char text[4096] {};
        // One byte stays free, so at most 4095 are read and the text keeps its closing zero.
        const auto n = in.read (text, (int) sizeof (text) - 1);
        return n > 0 ? juce::String (juce::CharPointer_UTF8 (text), (size_t) n) : juce::String();
    }

    /** The node name after "/dev/" and the prefix, when it is prefix followed only by digits. */
    juce::String deviceNode (const juce::String& path, const juce::String& prefix)
    {
        const juce::String lead = "/dev/" + prefix;
        if (! path.startsWith (lead))
            return {};

        // "/dev/hidraw3" with the prefix "hidraw" gives "hidraw3"; "/dev/hidraw" and
        // "/dev/hidraw3/x" give an empty string, so no extra path parts reach the sysfs lookup.
        const auto number = path.substring (lead.length());
        if (number.isEmpty() || ! number.containsOnly ("0123456789"))
            return {};

        return prefix + number;
    }
}

bool isBluetoothPadPath (const juce::String& sdlPath, const juce::File& sysfsRoot)
{
    if (sdlPath.containsIgnoreCase ("00001124") || sdlPath.containsIgnoreCase ("bth"))
        return true;

    const auto hidraw = deviceNode (sdlPath, "hidraw");
    if (hidraw.isNotEmpty())
    {
        const auto uevent = readSmallFile (sysfsRoot.getChildFile ("class/hidraw").getChildFile (hidraw)
                                             .getChildFile ("device/uevent"));
        for (auto& line : juce::StringArray::fromLines (uevent))
            if (line.trim().startsWithIgnoreCase ("HID_ID=0005:"))
                return true;

        return false;
    }

    const auto event = deviceNode (sdlPath, "input/event");
    if (event.isNotEmpty())
    {
        // "input/event12" is cut to "event12", the name of its folder under class/input.
        const auto bus = readSmallFile (sysfsRoot.getChildFile ("class/input").getChildFile (event.fromFirstOccurrenceOf ("/", false, false))
                                          .getChildFile ("device/id/bustype")).trim();
        return bus == "0005";
    }

    return false;
}
}
