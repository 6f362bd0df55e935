#pragma once

#include <functional>

namespace qsPlatform
{
/** Runs a job on a thread of its own that nobody waits for (a network request, a download). False when no thread
    could be started; the job is then dropped unrun. The job owns everything it uses: it may outlive its caller. */
bool runInBackground (std::function<void()> job);
}
