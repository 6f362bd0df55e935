// The framework's own display connection is used, so the sync covers its requests.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "support/MessagePump.h"
#include "support/SettleWindows.h"

#if JUCE_LINUX
 #include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

namespace testenv
{
namespace
{
bool deliverPostedMessages()
{
    int delivered = 0;
    while (delivered < 10000 && dispatchOneMessage())
        ++delivered;
    return delivered > 0;
}
}

void settleWindowSystem()
{
#if JUCE_LINUX
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    ::Display* x = system != nullptr ? system->getDisplay() : nullptr;
    // Handling an event can ask the server for more (a resize answered by a configure event): go round until a
    // round brings nothing.
    for (int round = 0; round < 100; ++round)
    {
        int pending = 0;
        if (x != nullptr)
        {
            const juce::XWindowSystemUtilities::ScopedXLock lock;
            XSync (x, False);  // the server has answered every request so far; its events wait in the queue
            pending = XPending (x);
        }
        // The events were read off the connection by the sync, so its socket wakes no one: hand them over here.
        if (pending > 0)
            juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (ConnectionNumber (x));
        const bool delivered = deliverPostedMessages();
        if (pending == 0 && ! delivered)
            return;
    }
#else
    deliverPostedMessages();
#endif
}
}
