/*
 * Reports use of the program with a small JSON ping on timer ticks. A tick of Beat calls
 * sendPing(), which checks the address and the user's setting, claims the in-flight flag, builds
 * the body on the calling thread and posts it from a background job. Messages in the reply go back
 * to the message thread for delivery. Once claimed, the flag has to be released by the job or by
 * the failed launch, or no later ping could start.
 */
#include "online/Pulse.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

#include "online/MessageInbox.h"
#include "online/ServiceClient.h"
#include "platform/BackgroundJob.h"
#include "platform/SystemInfo.h"

namespace
{
constexpr int defaultFirstIntervalMs = 20000;
constexpr int defaultPeriodMs = 30000;
constexpr int pingTimeoutMs = 5000;

// One ping at most is in flight in the process: a slow server must not pile up threads.
std::atomic<bool> pingRunning { false };

int configuredIntervalMs()
{
    const int seconds = qsOnline::currentConfig().pingIntervalSeconds;
    // 0 stands for "not configured". The one-day limit also keeps the product within an int: 45
    // gives 45000, while 100000 gives 0 and so the default.
    return seconds > 0 && seconds <= 86400 ? seconds * 1000 : 0;
}

juce::String hostWord()
{
    return juce::PluginHostType::getPluginLoadedAs() == juce::AudioProcessor::wrapperType_Standalone
             ? "standalone" : "plugin";
}
}

namespace qsPulse
{
void Beat::timerCallback()
{
    if (! pingInFlight())
        sendPing (open);

    // Cleared even when the ping was skipped, so only the first tick after it is set can report an
    // opening.
    open = false;
    // Arming the timer anew on each tick picks up a changed interval.
    startTimer (periodMs());
}

int firstIntervalMs()
{
    const int configured = configuredIntervalMs();
    return configured > 0 ? configured : defaultFirstIntervalMs;
}

int periodMs()
{
    const int configured = configuredIntervalMs();
    return configured > 0 ? configured : defaultPeriodMs;
}

bool pingInFlight()
{
    return pingRunning.load();
}
}

juce::String buildPingBody (const juce::String& id, const juce::String& version, const juce::String& os,
                            const juce::String& host, bool open, bool chat)
{
    auto* object = new juce::DynamicObject();
    // Properties are written in the order they are set, so these calls fix the member order. The
    // juce::var below takes ownership of the object.
    object->setProperty ("id", id);
    object->setProperty ("v", version);
    object->setProperty ("os", os);
    object->setProperty ("host", host);
    object->setProperty ("open", open);

    if (chat)
        object->setProperty ("chat", 1);

    return toSingleLineJson (juce::var (object));
}

void sendPing (bool open)
{
    const auto config = qsOnline::currentConfig();
    const auto base = qsOnline::acceptedServiceBase (config.serviceBase);

    // Tested before statsId() runs, so no id file is made while statistics are off.
    if (base.isEmpty() || ! readBoolSetting ("shareStats"))
        return;

    bool expected = false;

    // The exchange tests and claims the flag in one step, so two callers cannot both start a ping.
    if (! pingRunning.compare_exchange_strong (expected, true))
        return;

    const bool chat = readBoolSetting ("allowMessages");
    const auto body = buildPingBody (statsId(), appVersion(), qsPlatform::osWord(), hostWord(), open, chat);
    const auto url = base + "/v1/ping";

    const bool launched = qsPlatform::runInBackground ([config, url, body, chat]
    {
        const auto reply = requestJson (config, url, body, pingTimeoutMs);

        // chat is the value that went out with this ping, so a setting changed meanwhile does not
        // affect how its reply is handled.
        if (reply.ok && chat)
        {
            auto messages = parseMessages (reply.body);

            if (! messages.empty())
                juce::MessageManager::callAsync ([messages = std::move (messages)]() mutable
                                                 { deliverPingMessages (std::move (messages)); });
        }

        pingRunning.store (false);
    });

    if (! launched)
        pingRunning.store (false);
}
