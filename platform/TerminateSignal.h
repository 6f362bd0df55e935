#pragma once

namespace qsPlatform
{
/** Standalone program only, on the message thread: from now on a request to end the program from outside (on
    Linux SIGTERM: a session manager, `kill`, a system shutdown) asks it to quit the way closing its window does, so
    that its state and settings are saved and its audio device is closed before it leaves with status 0. Installs
    itself once; later calls do nothing. */
void quitOnTerminateSignal();

/** True once for each time a terminate request arrived since the last ask (the flag is cleared by asking). The
    message loop asks when it next runs through its file handles; with frames slower than their period the
    framework's queue may not let it get there for a long time, so the program's frame asks as well. */
bool takeTerminateRequest() noexcept;

/** What a terminate request does: the desktop's own quit request (the plug-in state is kept, open dialogs close,
    then the program quits). Message thread. */
void answerTerminateRequest();
}
