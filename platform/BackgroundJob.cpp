#include "platform/BackgroundJob.h"

#include <future>
#include <memory>
#include <system_error>
#include <thread>

namespace qsPlatform
{
// juce::Thread::launch in JUCE 7.0.5 releases its start lock after the new thread may already have deleted itself,
// which a short job (a request that fails at once) turns into a use after free; a detached std::thread has no such
// lock.
//
// The new thread waits until it is detached before it runs the job: MinGW's thread library can refuse to detach a
// thread that has already ended, and a std::thread left joinable when that throws ends the program.
bool runInBackground (std::function<void()> job)
{
    if (! job)
        return false;

    auto go = std::make_shared<std::promise<bool>>();
    auto allowed = go->get_future();

    try
    {
        std::thread worker ([allowed = std::move (allowed), job = std::move (job)]() mutable
        {
            if (allowed.get())
                job();
        });

        try
        {
            worker.detach();
        }
        catch (const std::system_error&)
        {
            go->set_value (false);
            worker.join();
            return false;
        }
    }
    catch (const std::system_error&)
    {
        return false;
    }

    go->set_value (true);
    return true;
}
}
