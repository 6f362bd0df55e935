#pragma once

#include "mascot/world/WorldState.h"

#include <initializer_list>
#include <utility>
#include <vector>

// Catalogue entries for the world's tests. The product's catalogue is empty; each fixture fills it for the life of
// one object and leaves it empty again, so no test sees another's events.

namespace worldfix
{
/** Puts the entries into the world catalogue; gives the empty catalogue back when it goes. */
class ScopedCatalogue
{
public:
    explicit ScopedCatalogue (std::vector<WorldEvent> entries)
    {
        auto& catalogue = worldCatalogue();
        catalogue = std::move (entries);
    }
    ~ScopedCatalogue() { worldCatalogue().clear(); }

    ScopedCatalogue (const ScopedCatalogue&) = delete;
    ScopedCatalogue& operator= (const ScopedCatalogue&) = delete;
};

inline WorldMove move (float at, std::uint32_t flags, float value = 0.0f, int act = 0, const char* line = "",
                       int emote = 0)
{
    WorldMove m;
    m.at = at;
    m.flags = flags;
    m.value = value;
    m.act = act;
    m.line = line;
    m.emote = emote;
    return m;
}

inline WorldEvent event (const char* title, float duration, std::vector<WorldMove> moves, int category = 0)
{
    WorldEvent e;
    e.title = title;
    e.description = "";
    e.duration = duration;
    e.moves = std::move (moves);
    e.category = category;
    return e;
}

/** 1: STARZY says a line with a braced word at once, the view dims and the pad rumbles at 0.5 s, and all of it is
    reset at 3 s; the event lasts 4 s. */
struct SayDimRumble : ScopedCatalogue
{
    SayDimRumble()
        : ScopedCatalogue ({ event ("say, dim and rumble", 4.0f,
                                    { move (0.0f, 0, 0.0f, 1, "hello {kitten}", 3),
                                      move (0.5f, fxDim, 0.6f),
                                      move (0.5f, fxRumble, 0.5f),
                                      move (3.0f, fxReset) }) })
    {
    }
};

/** The flags in the order the world applies them. */
inline const std::vector<std::uint32_t>& everyFlag()
{
    static const std::vector<std::uint32_t> flags { fxShake, fxRedAlarm, fxNoise, fxCrack, fxCrash, fxCaption,
                                                    fxRumble, fxDim, fxDelete, fxFlash, fxClip, fxAd, fxReset,
                                                    fxVarer, fxSky, fxRain, fxConfetti, fxSpotlight, fxCrowd,
                                                    fxLikes, fxFeed, fxNeonCity, fxRoom };
    return flags;
}

/** 2: every flag once, lowest bit first, one move each 0.3 s apart, value 0.8 (the virus at phase 1); the caption
    and feed moves carry a line. */
struct EveryFlag : ScopedCatalogue
{
    static std::vector<WorldMove> moves()
    {
        std::vector<WorldMove> list;
        float at = 0.3f;
        for (auto f : everyFlag())
        {
            const char* line = (f == fxCaption || f == fxFeed) ? "{big} news" : "";
            list.push_back (move (at, f, f == fxVarer ? 1.0f : 0.8f, 0, line));
            at += 0.3f;
        }
        return list;
    }
    EveryFlag() : ScopedCatalogue ({ event ("every flag", 0.3f * (float) everyFlag().size() + 1.0f, moves()) }) {}
};

/** 3: acts 0..20, one a second from 0 s, with the emote 5 and no lines. */
struct EveryAct : ScopedCatalogue
{
    static std::vector<WorldMove> moves()
    {
        std::vector<WorldMove> list;
        for (int act = 0; act <= 20; ++act)
            list.push_back (move ((float) act, 0, 0.0f, act, act == 0 ? "ready" : "", 5));
        return list;
    }
    EveryAct() : ScopedCatalogue ({ event ("every act", 22.0f, moves()) }) {}
};

/** 4: the virus pop-up through its five phases (in at 0, arms up at 1.5 s, fight at 2.5 s, carried off at 5 s,
    deleted at 8 s), with the creature's line at 0.5 s; 12 s long. */
struct VirusPhases : ScopedCatalogue
{
    VirusPhases()
        : ScopedCatalogue ({ event ("virus", 12.0f,
                                    { move (0.0f, fxVarer, 1.0f),
                                      move (0.5f, 0, 0.0f, 100, "i am in ur {files}"),
                                      move (1.5f, fxVarer, 2.0f),
                                      move (2.5f, fxVarer, 2.6f),
                                      move (5.0f, fxVarer, 4.0f),
                                      move (8.0f, fxVarer, 5.0f) }) })
    {
    }
};

/** 5: two short entries of category 2 for chained mode, the second with a line at 0. */
struct TwoChained : ScopedCatalogue
{
    TwoChained()
        : ScopedCatalogue ({ event ("first", 1.0f, { move (0.0f, fxRedAlarm, 0.7f) }, 2),
                             event ("second", 1.0f, { move (0.0f, fxSky, 0.5f, 0, "again") }, 2) })
    {
    }
};

/** 6: the giant STARZY with a caption at 0, the fatal error at 1 s, the deleting dialog at 2 s and the advert at
    3 s; 16 s long. */
struct CaptionCrashDeleteAd : ScopedCatalogue
{
    CaptionCrashDeleteAd()
        : ScopedCatalogue ({ event ("gags", 16.0f,
                                    { move (0.0f, fxCaption, 0.0f, 0, "{hello} there"),
                                      move (1.0f, fxCrash),
                                      move (2.0f, fxDelete),
                                      move (3.0f, fxAd) }) })
    {
    }
};
} // namespace worldfix
