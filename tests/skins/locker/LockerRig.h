#pragma once

#include "skins/locker/SkinLocker.h"
#include "skins/model/SkinRoll.h"
#include "support/OverlayHost.h"

// The skin locker as the overlay hosts it, for its model and flow tests.
namespace lockertest
{
constexpr juce::int64 wallStart = 1700000000000;

/** A rolled skin's SkinRef of a tier, from a fixed generator state. */
inline juce::String refOfTier (int tier, std::uint64_t state = 7)
{
    Random48 random (state);
    return "18:" + juce::String (makeSeedForTier (tier, random));
}

/** How many of the locker's own particles are of a kind (0 glow, 1 streak, 2 confetti). */
inline int sparksOfKind (const HelpOverlay::SkinLocker& locker, int kind)
{
    int n = 0;
    for (const auto& p : locker.sparks)
        n += p.kind == kind ? 1 : 0;
    return n;
}

/** The real overlay in its harness (a 1228 x 768 window, so the locker opened from the main view is 1200 x 700),
    its wall clock at `wall`, the locker open over the settings page. */
struct Rig
{
    explicit Rig (juce::StringArray entries = {}, bool keepFile = false) : host (true, keepFile, 1228, 768)
    {
        host.overlay->wallClock = [this] { return wall; };
        if (! keepFile)
            host.settings.locker = std::move (entries);
        host.overlay->openLockerWithMessage ({});
        host.advance (500.0);
        host.calls.clear();
    }

    HelpOverlay& overlay() { return *host.overlay; }
    HelpOverlay::SkinLocker& locker() { return *host.overlay->skinLocker; }
    AppSettings& settings() { return host.settings; }

    int callsOf (const juce::String& line) const
    {
        int n = 0;
        for (const auto& c : host.calls)
            n += c == line ? 1 : 0;
        return n;
    }

    /** The notes played through playCue, in order. */
    std::vector<int> notes() const
    {
        std::vector<int> out;
        for (const auto& c : host.calls)
            if (c.startsWith ("playCue "))
                out.push_back (c.fromFirstOccurrenceOf (" ", false, false).getIntValue());
        return out;
    }

    juce::int64 wall = wallStart;
    overlaytest::OverlayHost host;
};
} // namespace lockertest
