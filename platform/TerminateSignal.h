#pragma once

namespace qsPlatform
{
/** Standalone program only, on the message thread: from now on a request to end the program from outside (on
    Linux SIGTERM: a session manager, `kill`, a system shutdown) asks it to quit the way closing its window does, so
    that its state and settings are saved and its audio device is closed before it leaves with status 0. Installs
    itself once; later calls do nothing. */
void quitOnTerminateSignal();
}
