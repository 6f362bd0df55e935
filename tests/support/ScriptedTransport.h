#pragma once

#include <juce_core/juce_core.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "online/OnlineSettings.h"

namespace testhttps
{
/** A fake of the online services' transport: records every request and gives scripted answers in turn (the last
    one repeats; with none, nothing opens). While held, requests wait until released. Any thread. */
class ScriptedTransport : public qsOnline::HttpTransport
{
public:
    struct Step
    {
        bool opened = true;
        int status = 200;
        juce::String body;
    };

    void script (std::vector<Step> steps);

    /** Answers chosen from the request (used in place of the script when set). */
    void respondWith (std::function<Step (const qsOnline::HttpRequest&)> responder);

    void hold();
    void release();

    /** While held, lets the oldest waiting request (in arrival order) go on. */
    void releaseOne();

    qsOnline::HttpResponse perform (const qsOnline::HttpRequest& request) override;

    std::vector<qsOnline::HttpRequest> calls() const;
    int callCount() const;
    int finishedCount() const;

    /** A record that sends everything to this fake under a plausible https base. */
    static qsOnline::OnlineConfig configFor (std::shared_ptr<ScriptedTransport> transport);

private:
    mutable std::mutex lock;
    std::condition_variable released;
    std::vector<Step> steps;
    std::function<Step (const qsOnline::HttpRequest&)> responder;
    int arrivals = 0, passes = 0;
    std::vector<qsOnline::HttpRequest> recorded;
    size_t next = 0;
    int finished = 0;
    bool held = false;
};

/** The body of a request as text. */
juce::String bodyText (const qsOnline::HttpRequest& request);
}
