#include "platform/BackgroundJob.h"

#include <system_error>
#include <thread>

namespace qsPlatform
{
// juce::Thread::launch in JUCE 7.0.5 releases its start lock after the new thread may already have deleted itself,
// which a short job (a request that fails at once) turns into a use after free; a detached std::thread has no such
// lock.
bool runInBackground (std::function<void()> job)
{
    if (! job)
        return false;

    try
    {
        std::thread (std::move (job)).detach();
        return true;
    }
    catch (const std::system_error&)
    {
        return false;
    }
}
}
