#include "platform/Interrupt.h"

#include "platform/WindowsHeaders.h"

#include <atomic>

// Windows: Ctrl+C, Ctrl+Break, the console's close button and the end of the session all reach the handler on a
// thread of their own; the program's frame asks for the flag as it does for the terminal's interrupt elsewhere.
namespace
{
std::atomic<bool> interrupted { false };
std::atomic<bool> watching { false };

BOOL WINAPI onConsoleEvent (DWORD event)
{
    interrupted.store (true, std::memory_order_relaxed);

    switch (event)
    {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            return TRUE;

        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            // Windows ends the process as soon as this returns: the wait gives the program its own orderly quit
            // (settings saved, devices closed) inside the few seconds the system allows.
            Sleep (4500);
            return TRUE;

        default:
            return FALSE;
    }
}
}

namespace qsPlatform
{
void watchInterrupts()
{
    if (watching.exchange (true))
        return;

    if (! SetConsoleCtrlHandler (onConsoleEvent, TRUE))
        watching.store (false);
}

bool takeInterrupt() noexcept
{
    return interrupted.exchange (false, std::memory_order_relaxed);
}
}
