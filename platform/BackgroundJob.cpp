#include "platform/BackgroundJob.h"

#include <memory>

#ifdef _WIN32
 #include "platform/WindowsHeaders.h"
 #include <process.h>
#else
 #include <system_error>
 #include <thread>
#endif

namespace qsPlatform
{
// juce::Thread::launch in JUCE 7.0.5 releases its start lock after the new thread may already have deleted itself,
// which a short job (a request that fails at once) turns into a use after free; a thread of our own has no such
// lock.
#ifdef _WIN32
namespace
{
unsigned __stdcall runJob (void* raw)
{
    const std::unique_ptr<std::function<void()>> job (static_cast<std::function<void()>*> (raw));
    (*job)();
    return 0;
}
}

// A plain Windows thread whose handle is closed at once: MinGW's thread library can refuse to detach a running
// std::thread ("Invalid argument"), and the joinable thread left behind ends the program.
bool runInBackground (std::function<void()> job)
{
    if (! job)
        return false;

    auto owned = std::make_unique<std::function<void()>> (std::move (job));
    const auto handle = _beginthreadex (nullptr, 0, runJob, owned.get(), 0, nullptr);

    if (handle == 0)
        return false;

    owned.release();
    CloseHandle (reinterpret_cast<HANDLE> (handle));
    return true;
}
#else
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
#endif
}
