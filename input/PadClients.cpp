/*
 * Decides which registered client owns the pad. A client takes it by starting to want it or by
 * claiming it; when the owner leaves or stops wanting it, the client with the highest focus number
 * among those that want it follows. Nothing here locks, so the caller must.
 */
#include "input/PadClients.h"

#include <algorithm>

int PadClients::add()
{
    const int id = ++counter;
    ids.push_back (id);

    if (activeId == -1)
        activeId = id;

    return id;
}

void PadClients::remove (int id)
{
    ids.erase (std::remove (ids.begin(), ids.end(), id), ids.end());
    wants.erase (id);
    focusOrder.erase (id);

    if (activeId == id)
    {
        const int next = pickNext (id);
        activeId = next != -1 ? next : (ids.empty() ? -1 : ids.front());
    }
}

bool PadClients::setWants (int id, bool shouldWant)
{
    const auto found = wants.find (id);
    const bool wasWanting = found != wants.end() && found->second;
    wants[id] = shouldWant;

    const int before = activeId;

    if (shouldWant && ! wasWanting)
    {
        focusOrder[id] = ++focusCounter;
        activeId = id;
    }
    else if (! shouldWant && wasWanting && activeId == id)
    {
        const int next = pickNext (id);
        // With no other client wanting the pad, the owner keeps it and the result is false.
        if (next != -1)
            activeId = next;
    }

    return activeId != before;
}

bool PadClients::claim (int id, bool fromClick)
{
    // This claim returns true even for the present owner and leaves the focus order as it was.
    if (! fromClick)
    {
        activeId = id;
        return true;
    }

    if (activeId == id)
        return false;

    activeId = id;
    focusOrder[id] = ++focusCounter;
    return true;
}

int PadClients::pickNext (int excludedId) const
{
    int best = -1;
    unsigned bestOrder = 0;

    for (const int id : ids)
    {
        if (id == excludedId)
            continue;

        const auto w = wants.find (id);
        if (w == wants.end() || ! w->second)
            continue;

        const auto f = focusOrder.find (id);
        const unsigned order = f != focusOrder.end() ? f->second : 0u;

        // Focus numbers only grow, so with 2 and 5 the client holding 5 wins.
        if (best == -1 || order > bestOrder)
        {
            best = id;
            bestOrder = order;
        }
    }

    return best;
}

bool PadClients::contains (int id) const
{
    return std::find (ids.begin(), ids.end(), id) != ids.end();
}
