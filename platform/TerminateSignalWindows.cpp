#include "platform/TerminateSignal.h"

// Windows: the framework's own window handling answers the session's end; there is no signal to watch.
namespace qsPlatform
{
void quitOnTerminateSignal() {}
}
