#pragma once

namespace qsPlatform
{
/** While any plug-in instance holds it: the framework's own message thread of a Linux plug-in, which serves the
    plug-in's messages until a host's run loop takes them over (an editor attached to the host), waits in poll for
    its next message instead of looking every millisecond. The thread runs again as the framework wrote it while
    the host serves the messages, and rests again within a second after that ends. Elsewhere (the standalone
    program, a host's own loop, other systems) nothing changes. Counted; the processor's constructor and destructor
    (message thread). */
void holdRestingMessageThread();
void releaseRestingMessageThread();
}
