#include "platform/Opener.h"

#include <mutex>

#if JUCE_WINDOWS
 #include "platform/WindowsHeaders.h"
 #include <shellapi.h>
#else
 #include <unistd.h>
#endif

namespace qsPlatform
{
namespace
{
std::mutex handlerLock;
std::function<bool (const juce::File&)> revealHandler;
std::function<bool (const juce::StringArray&)> startHandler;

#if JUCE_WINDOWS
// One argument as the C runtime splits a command line: quotes around it, a quote escaped with a backslash, and
// the backslashes before a quote (or the closing one) doubled. Each argument stays exactly one argument.
juce::String quotedArgument (const juce::String& argument)
{
    if (argument.isNotEmpty() && ! argument.containsAnyOf (" \t\n\v\""))
        return argument;

    juce::String out ("\"");
    int backslashes = 0;

    for (auto p = argument.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;

        if (c == '\\')
        {
            ++backslashes;
            continue;
        }

        out << juce::String::repeatedString ("\\", c == '"' ? backslashes * 2 + 1 : backslashes);
        backslashes = 0;
        out << juce::String::charToString (c);
    }

    out << juce::String::repeatedString ("\\", backslashes * 2) << "\"";
    return out;
}

// The shell opens a folder or a settings page as an object of its own: nothing is parsed as a command.
bool openWithShell (const juce::String& target)
{
    const auto result = ShellExecuteW (nullptr, L"open", target.toWideCharPointer(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR> (result) > 32;
}
#else
bool isExecutableFile (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) && juce::File (path).existsAsFile() && ::access (path.toRawUTF8(), X_OK) == 0;
}
#endif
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

   #if JUCE_WINDOWS
    juce::StringArray quoted;
    for (const auto& argument : arguments)
        quoted.add (quotedArgument (argument));

    // CreateProcessW may write into the command line it is given.
    std::wstring commandLine (quoted.joinIntoString (" ").toWideCharPointer());
    STARTUPINFOW startup {};
    startup.cb = sizeof (startup);
    PROCESS_INFORMATION process;
    ZeroMemory (&process, sizeof (process));

    if (! CreateProcessW (nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT, nullptr,
                          nullptr, &startup, &process))
        return false;

    // Only handles the call gave are closed: under Wine a Linux program starts without a process handle, and the
    // thread handle's field then holds no handle of ours.
    if (process.hProcess != nullptr)
    {
        CloseHandle (process.hProcess);

        if (process.hThread != nullptr)
            CloseHandle (process.hThread);
    }
    return true;
   #else
    // The process object is dropped at once; JUCE's child keeps running and is not killed on destruction.
    juce::ChildProcess process;
    return process.start (arguments, 0);
   #endif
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

   #if JUCE_WINDOWS
    return openWithShell (folder.getFullPathName());
   #else
    return startDetached (juce::StringArray { "xdg-open", folder.getFullPathName() });
   #endif
}

bool opensInstallers()
{
   #if JUCE_WINDOWS
    return true;
   #else
    return false;
   #endif
}

bool openInstaller (const juce::File& installer)
{
    if (! installer.existsAsFile())
        return false;

   #if JUCE_WINDOWS
    {
        const std::lock_guard<std::mutex> hold (handlerLock);

        if (startHandler != nullptr)
            return startHandler (juce::StringArray { installer.getFullPathName() });
    }
    return openWithShell (installer.getFullPathName());
   #else
    return revealInFileManager (installer.getParentDirectory());
   #endif
}

void setRevealHandlerForTests (std::function<bool (const juce::File&)> handler)
{
    const std::lock_guard<std::mutex> hold (handlerLock);
    revealHandler = std::move (handler);
}

const std::vector<juce::StringArray>& bluetoothSettingsCommands()
{
   #if JUCE_WINDOWS
    static const std::vector<juce::StringArray> commands { { "ms-settings:bluetooth" } };
   #else
    static const std::vector<juce::StringArray> commands {
        { "/usr/bin/gnome-control-center", "bluetooth" },
        { "/usr/bin/blueman-manager" },
        { "/usr/bin/systemsettings", "kcm_bluetooth" },
    };
   #endif
    return commands;
}

bool openBluetoothSettings()
{
    bool faked = false;
    {
        const std::lock_guard<std::mutex> hold (handlerLock);
        faked = startHandler != nullptr;
    }

   #if JUCE_WINDOWS
    // A settings page is a shell address, not a program.
    for (const auto& command : bluetoothSettingsCommands())
        if (faked ? startDetached (command) : openWithShell (command[0]))
            return true;
   #else
    for (const auto& command : bluetoothSettingsCommands())
        if ((faked || isExecutableFile (command[0])) && startDetached (command))
            return true;
   #endif

    return false;
}

void setStartHandlerForTests (std::function<bool (const juce::StringArray&)> handler)
{
    const std::lock_guard<std::mutex> hold (handlerLock);
    startHandler = std::move (handler);
}
}
