#include "online/Pulse.h"

namespace qsPulse
{
void Beat::timerCallback()
{
    sendPing (open);
    open = false;
    startTimer (30000);
}
}

// Stand-in until the online services land: no network, nothing is sent.
void sendPing (bool) {}
