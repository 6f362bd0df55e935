#pragma once

namespace testenv
{
/** Waits for the window system's answers to everything the process asked of it so far (sizes, focus, exposes) and
    delivers them, and the messages they post, until nothing more comes: what the windows then show no longer
    depends on how long the test waited. Message thread only. */
void settleWindowSystem();
}
