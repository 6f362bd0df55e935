#include "platform/Opener.h"

#include <mutex>

#include <unistd.h>

namespace qsPlatform
{
namespace
{
std::mutex handlerLock;
std::function<bool (const juce::File&)> revealHandler;
std::function<bool (const juce::StringArray&)> startHandler;

bool isExecutableFile (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) && juce::File (path).existsAsFile() && ::access (path.toRawUTF8(), X_OK) == 0;
}
}

bool startDetached (const juce::StringArray& arguments)
{
    if (arguments.isEmpty())
        return false;

    std::function<bool (const juce::StringArray&)> fake;
    {
        const std::lock_guard<std::mutex> hold (handlerLock);
        fake = startHandler;
    }
    if (fake != nullptr)
        return fake (arguments);

    // The process object is dropped at once; JUCE's child keeps running and is not killed on destruction.
    juce::ChildProcess process;
    return process.start (arguments, 0);
}

bool revealInFileManager (const juce::File& folder)
{
    {
        const std::lock_guard<std::mutex> hold (handlerLock);

        if (revealHandler != nullptr)
            return revealHandler (folder);
    }

    if (! folder.isDirectory())
        return false;

    return startDetached (juce::StringArray { "xdg-open", folder.getFullPathName() });
}

void setRevealHandlerForTests (std::function<bool (const juce::File&)> handler)
{
    const std::lock_guard<std::mutex> hold (handlerLock);
    revealHandler = std::move (handler);
}

const std::vector<juce::StringArray>& bluetoothSettingsCommands()
{
    static const std::vector<juce::StringArray> commands {
        { "/usr/bin/gnome-control-center", "bluetooth" },
        { "/usr/bin/blueman-manager" },
        { "/usr/bin/systemsettings", "kcm_bluetooth" },
    };
    return commands;
}

bool openBluetoothSettings()
{
    bool faked = false;
    {
        const std::lock_guard<std::mutex> hold (handlerLock);
        faked = startHandler != nullptr;
    }

    for (const auto& command : bluetoothSettingsCommands())
        if ((faked || isExecutableFile (command[0])) && startDetached (command))
            return true;

    return false;
}

void setStartHandlerForTests (std::function<bool (const juce::StringArray&)> handler)
{
    const std::lock_guard<std::mutex> hold (handlerLock);
    startHandler = std::move (handler);
}
}
