#pragma once

namespace qsPlatform
{
/** Puts a handler for the terminal's interrupt (SIGINT) in front of the one already installed (the framework's,
    in the standalone program), which it still calls. The framework looks at its flag only between runs of its
    message queue, and a message thread that is busy with frames may not reach that point; the program's own
    frame asks here instead. Does nothing when no handler was installed, the signal is ignored or the watch is
    in place already. Message thread. */
void watchInterrupts();

/** True once for each time an interrupt arrived since the watch began (the flag is cleared by asking). */
bool takeInterrupt() noexcept;
}
