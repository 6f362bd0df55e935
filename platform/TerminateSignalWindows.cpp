#include "platform/TerminateSignal.h"

#include <juce_events/juce_events.h>

// Windows: the framework's own window handling answers the session's end; there is no signal to watch.
namespace qsPlatform
{
void quitOnTerminateSignal() {}

bool takeTerminateRequest() noexcept { return false; }

void answerTerminateRequest()
{
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}
}
