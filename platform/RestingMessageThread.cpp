#include "platform/RestingMessageThread.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>

#if JUCE_LINUX
 #include <poll.h>
 #include <sys/eventfd.h>
 #include <unistd.h>

 #include <cstdint>
 #include <vector>

namespace juce
{
// The framework's own step of its message loop, and the descriptors its loop watches (its internal declarations,
// as its own source has them).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);

struct LinuxEventLoopInternal
{
    struct Listener
    {
        virtual ~Listener() = default;
        virtual void fdCallbacksChanged() = 0;
    };

    static void registerLinuxEventLoopListener (Listener&);
    static void deregisterLinuxEventLoopListener (Listener&);
    static void invokeEventLoopCallbackForFd (int);
    static std::vector<int> getRegisteredFds();
};
}

namespace
{
// The name the framework gives the thread that serves a plug-in's messages until a host's loop does.
const char* const pluginMessageThreadName = "JUCE Plugin Message Thread";

// A descriptor that the framework starts to watch meanwhile is watched from the next wake at the latest.
constexpr int longestWaitMs = 250;

// Set while the framework's thread waits here; read by the timer on whichever thread serves the messages.
std::atomic<bool> resting { false };

bool onPluginMessageThread()
{
    auto* thread = juce::Thread::getCurrentThread();
    return thread != nullptr && thread->getThreadName() == pluginMessageThreadName
        && juce::MessageManager::existsAndIsCurrentThread();
}

/** Wakes the wait when the thread is told to stop: a host's loop takes the messages over, or the module closes. */
struct StopWaker : juce::Thread::Listener
{
    StopWaker() : fd (eventfd (0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
    ~StopWaker() override
    {
        if (fd >= 0)
            close (fd);
    }

    void exitSignalSent() override
    {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = write (fd, &one, sizeof (one));
    }

    const int fd;
};

// Serves the messages as the framework's thread does (one step of its loop at a time), but between them waits in
// poll on the loop's descriptors, where the framework's thread sleeps a millisecond and looks again. Runs inside a
// message of that thread and returns when the thread is told to stop, before the framework's loop sees it.
void restUntilStopped()
{
    if (resting || ! onPluginMessageThread())
        return;

    auto* thread = juce::Thread::getCurrentThread();
    StopWaker waker;
    if (waker.fd < 0)
        return;

    resting = true;
    thread->addListener (&waker);
    std::vector<pollfd> watched;
    while (! thread->threadShouldExit())
    {
        if (juce::dispatchNextMessageOnSystemQueue (true))
            continue;

        watched.clear();
        for (const int fd : juce::LinuxEventLoopInternal::getRegisteredFds())
            watched.push_back ({ fd, POLLIN, 0 });
        watched.push_back ({ waker.fd, POLLIN, 0 });
        poll (watched.data(), static_cast<nfds_t> (watched.size()), longestWaitMs);
    }
    thread->removeListener (&waker);
    resting = false;
}

/** Starts the rest, and starts it again after a host's loop gave the messages back to the framework's thread. */
class RestAgain : public juce::Timer
{
public:
    RestAgain()
    {
        juce::MessageManager::callAsync (restUntilStopped);
        startTimer (1000);
    }
    ~RestAgain() override { stopTimer(); }

    void timerCallback() override
    {
        if (! resting && onPluginMessageThread())
            juce::MessageManager::callAsync (restUntilStopped);
    }
};
#else
namespace
{
// Elsewhere the framework's message thread has no polling loop to replace.
class RestAgain
{
};
#endif

int holders = 0;
std::unique_ptr<RestAgain> restAgain;
}

namespace qsPlatform
{
void holdRestingMessageThread()
{
    if (++holders == 1)
        restAgain = std::make_unique<RestAgain>();
}

void releaseRestingMessageThread()
{
    if (--holders <= 0)
    {
        holders = 0;
        restAgain.reset();
    }
}
}
