#pragma once

#include <map>
#include <vector>

/** Which main view owns the pad: the clients in registration order, which of them want the pad and their focus
    order. Plain data; the pad engine calls it with its lock held. Each operation that hands the pad to another
    owner in a way that must drop presses meant for the old one returns true. */
class PadClients
{
public:
    /** A new id (ids start at 1); it owns the pad when nobody does. */
    int add();

    /** Removes id; when it owned the pad the next owner is the most recently focused client that wants the pad,
        else the first remaining one, else nobody (-1). */
    void remove (int id);

    /** Returns true when the owner changed. */
    bool setWants (int id, bool wants);

    /** Returns true when the press counters must be emptied. */
    bool claim (int id, bool fromClick);

    /** Among the clients other than excludedId that want the pad, the one focused last; -1 when none. */
    int pickNext (int excludedId) const;

    int active() const noexcept { return activeId; }
    int size() const noexcept { return (int) ids.size(); }
    bool contains (int id) const;
    const std::vector<int>& list() const noexcept { return ids; }

private:
    std::vector<int> ids;
    std::map<int, bool> wants;
    std::map<int, unsigned> focusOrder;
    int counter = 0;
    unsigned focusCounter = 0;
    int activeId = -1;
};
