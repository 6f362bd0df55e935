#pragma once

#include "ui/collect/search/QSSkinSearchEngine.h"
#include "ui/collect/search/QSSkinSearchPanel.h"
#include "ui/collect/search/SkinTags.h"

#include <chrono>
#include <functional>
#include <thread>

namespace searchtest
{
inline TagBits queryOf (std::initializer_list<const char*> words)
{
    TagBits q;
    for (auto* w : words)
        q.set (tagDictionary().indexOf (w));
    return q;
}

/** Words that no skin has together: only creatures are "creature", and no creature is "plastic". */
inline TagBits impossibleQuery() { return queryOf ({ "creature", "plastic" }); }

/** Polls the engine until the snapshot passes the test; false when it has not after the limit. Generous: a
    sanitizer build runs the search ten times slower. */
inline bool waitFor (const QSSkinSearchEngine& engine, const std::function<bool (const SkinSearchSnapshot&)>& test,
                     double seconds = 120.0)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double> (seconds);
    while (std::chrono::steady_clock::now() < end)
    {
        if (test (engine.getSnapshot()))
            return true;
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
    return test (engine.getSnapshot());
}

inline bool waitUntilWaiting (const QSSkinSearchEngine& engine)
{
    return waitFor (engine, [] (const SkinSearchSnapshot& s) { return s.waitingForMore; });
}

inline bool waitUntilDone (const QSSkinSearchEngine& engine)
{
    return waitFor (engine, [] (const SkinSearchSnapshot& s) { return s.done; });
}

/** What opening the panel does, as an owner would: shown on top of its siblings, its 30 Hz timer, the opening animation from the start,
    a search for its chips and the keyboard in the text field. */
inline void openPanel (QSSkinSearchPanel& panel)
{
    panel.setVisible (true);
    panel.toFront (false);
    panel.startTimerHz (30);
    panel.clock = 0.0f;
    panel.restartSearch();
    if (panel.isShowing())
        panel.textField.grabKeyboardFocus();
}
} // namespace searchtest
