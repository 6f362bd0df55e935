#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <vector>

#include "input/HapticAnalyzer.h"
#include "input/PadState.h"

/** Stand-in for the process-wide game-pad engine until the game-pad issue lands: it keeps the client list and the
    sources the clients hand it, and reads no pad (no thread, nothing connected). */
class QSPadEngine
{
public:
    static QSPadEngine& getInstance()
    {
        static QSPadEngine engine;
        return engine;
    }

    /** A new client id; the first client becomes the active one. */
    int registerPadClient()
    {
        const juce::ScopedLock sl (lock);
        const int id = nextId++;
        clients.push_back ({ id, nullptr, nullptr, 0 });
        if (activeClient.load() < 0)
            activeClient.store (id);
        return id;
    }

    void unregisterPadClient (int id)
    {
        const juce::ScopedLock sl (lock);
        for (auto it = clients.begin(); it != clients.end(); ++it)
            if (it->id == id)
            {
                clients.erase (it);
                break;
            }
        if (activeClient.load() == id)
            activeClient.store (clients.empty() ? -1 : clients.front().id);
    }

    void setHapticSource (int id, qsHaptic::Analyzer* source)
    {
        const juce::ScopedLock sl (lock);
        for (auto& c : clients)
            if (c.id == id)
                c.haptics = source;
    }

    void setStickSink (int id, PadStickState* sink)
    {
        const juce::ScopedLock sl (lock);
        for (auto& c : clients)
            if (c.id == id)
                c.sticks = sink;
    }

    int getNumClients() const
    {
        const juce::ScopedLock sl (lock);
        return static_cast<int> (clients.size());
    }

    bool isActiveClient (int id) const noexcept { return activeClient.load() == id; }
    /** The id of the owning client, -1 when nobody owns the pad. */
    int getActiveClient() const noexcept { return activeClient.load(); }

    /** A click hands the pad to the clicked view at once: it becomes the active client (the press counters start
        again when it was not active) and the newest in the focus order. */
    void claimPad (int id)
    {
        const juce::ScopedLock sl (lock);
        if (activeClient.exchange (id) != id)
            for (auto& count : pressCounts)
                count.store (0);
        const int order = ++focusCounter;
        for (auto& c : clients)
            if (c.id == id)
                c.focusOrder = order;
    }

    std::atomic<std::uint8_t> pressCounts[19] {};
    int focusCounter = 0;

private:
    std::atomic<int> activeClient { -1 };
    QSPadEngine() = default;

    struct Client
    {
        int id;
        qsHaptic::Analyzer* haptics;
        PadStickState* sticks;
        int focusOrder = 0;
    };

    juce::CriticalSection lock;
    std::vector<Client> clients;
    int nextId = 1;
};
