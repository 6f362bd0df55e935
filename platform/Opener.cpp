#include "platform/Opener.h"

#include <mutex>

namespace qsPlatform
{
namespace
{
std::mutex handlerLock;
std::function<bool (const juce::File&)> revealHandler;
}

bool startDetached (const juce::StringArray& arguments)
{
    if (arguments.isEmpty())
        return false;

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
}
