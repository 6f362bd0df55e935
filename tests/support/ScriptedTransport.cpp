/*
 * Answers HTTP requests from memory, with one mutex guarding the script, the record and the
 * counters. A request is recorded on arrival, may wait at the gate, then gets its answer from the
 * responder or the script and is counted as finished. Tests steer it from other threads while
 * requests wait.
 */
#include "support/ScriptedTransport.h"

namespace testhttps
{
void ScriptedTransport::script (std::vector<Step> newSteps)
{
    std::lock_guard<std::mutex> guard (lock);
    // Starts again at the first step. A responder that is set stays and still goes before the
    // script.
    steps = std::move (newSteps);
    next = 0;
}

void ScriptedTransport::respondWith (std::function<Step (const qsOnline::HttpRequest&)> newResponder)
{
    std::lock_guard<std::mutex> guard (lock);
    // An empty function hands the choice back to the script.
    responder = std::move (newResponder);
}

void ScriptedTransport::releaseOne()
{
    {
        std::lock_guard<std::mutex> guard (lock);
        ++passes;
    }
    // Wakes every waiter, since each checks its own ticket and a single wake-up could go to the
    // wrong one.
    released.notify_all();
}

void ScriptedTransport::hold()
{
    std::lock_guard<std::mutex> guard (lock);
    held = true;
}

void ScriptedTransport::release()
{
    {
        std::lock_guard<std::mutex> guard (lock);
        held = false;
    }
    released.notify_all();
}

qsOnline::HttpResponse ScriptedTransport::perform (const qsOnline::HttpRequest& request)
{
    std::unique_lock<std::mutex> guard (lock);
    // Recorded before the wait, so callCount() already includes requests that are held.
    recorded.push_back (request);
    const int ticket = arrivals++;
    // Waiting gives up the lock, so the other methods stay usable meanwhile.
    released.wait (guard, [this, ticket] { return ! held || ticket < passes; });

    qsOnline::HttpResponse response;

    if (responder != nullptr || ! steps.empty())
    {
        // With two steps, successive requests get steps 0, 1, 1, 1. The responder runs under the
        // lock and must not call back into this object, or it would deadlock.
        const auto step = responder != nullptr ? responder (request) : steps[juce::jmin (next, steps.size() - 1)];
        ++next;

        if (step.opened)
        {
            response.opened = true;
            response.status = step.status;
            const auto bytes = step.body.toRawUTF8();
            // The body is cut at the request's limit but announced in full: 10 bytes with a limit
            // of 4 give 4 bytes and an announced length of 10.
            const auto size = juce::jmin ((juce::int64) step.body.getNumBytesAsUTF8(), request.maxBytes);
            response.body.append (bytes, (size_t) size);
            response.announcedLength = (juce::int64) step.body.getNumBytesAsUTF8();
        }
    }

    // Unopened answers count as well, so callCount() minus finishedCount() is the number still in
    // progress.
    ++finished;
    return response;
}

std::vector<qsOnline::HttpRequest> ScriptedTransport::calls() const
{
    std::lock_guard<std::mutex> guard (lock);
    // Returns a copy, which stays valid while other threads add requests.
    return recorded;
}

int ScriptedTransport::callCount() const
{
    std::lock_guard<std::mutex> guard (lock);
    return (int) recorded.size();
}

int ScriptedTransport::finishedCount() const
{
    std::lock_guard<std::mutex> guard (lock);
    return finished;
}

qsOnline::OnlineConfig ScriptedTransport::configFor (std::shared_ptr<ScriptedTransport> transport)
{
    qsOnline::OnlineConfig c;
    // The .invalid domain is reserved and never resolves, so a request that bypassed the fake
    // would reach no host.
    c.serviceBase = "https://service.invalid";
    c.webHost = "service.invalid";
    c.pingIntervalSeconds = 1;
    c.transport = std::move (transport);
    return c;
}

juce::String bodyText (const qsOnline::HttpRequest& request)
{
    // The size is passed because the body's bytes need not end in a zero.
    return juce::String::fromUTF8 (static_cast<const char*> (request.body.getData()), (int) request.body.getSize());
}
}
