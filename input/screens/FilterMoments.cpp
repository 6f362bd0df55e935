/*
 * Turns a trigger or held button into a filter level, frame by frame, with Side carrying the state
 * between calls, and picks the label codes for a pad.
 */
#include "input/screens/FilterMoments.h"

#include <algorithm>
#include <cmath>

namespace FilterMoments
{
float heldLevel (int which, float holdTime, double tempo) noexcept
{
    // Four beats in seconds: 2 s at 120 BPM.
    const auto bar = (float) (240.0 / std::max (tempo, 40.0));
    // Ramps from 0.15 to full after 0.85 bar; the other kind steps 0.2, 0.6, 1.
    if (which == 0)
        return std::min (holdTime / bar + 0.15f, 1.0f);
    if (holdTime < 0.33f * bar)
        return 0.2f;
    return holdTime < 0.66f * bar ? 0.6f : 1.0f;
}

float frameLevel (Side& s, int which, bool triggerRoute, float value, float dt, double tempo) noexcept
{
    // Values in between prove a real analogue trigger; the mark then stays set here.
    if (triggerRoute && value > 0.06f && value < 0.94f)
        s.analog = true;

    s.holdTime = value > 0.5f ? s.holdTime + dt : 0.0f;

    float level = 0.0f;
    if (triggerRoute && s.analog)
        level = value < 0.04f ? 0.0f : std::min (value, 1.0f);
    else if (value > 0.5f)
        level = heldLevel (which, s.holdTime, tempo);

    // -1 means nothing to send. The first zero after a positive level still goes out, once.
    if (level <= 0.0f && ! s.sent)
        return -1.0f;
    s.sent = level > 0.0f;
    return level;
}

bool levelChanges (float stored, float level) noexcept
{
    if (std::abs (level - stored) >= 0.004f)
        return true;
    // Lets a tiny last step to zero through.
    return level == 0.0f && stored > 0.0f;
}

PadLabels padLabelsFor (bool connected, int source, int engineFamily, bool hasTouchpad, bool unmappedSeen,
                        bool miscSeen) noexcept
{
    if (! connected)
        return { 0, 0 };
    switch (source)
    {
        case 1: return { 2, 3 };
        case 2: return { 1, 0 };
        case 3: return { engineFamily, hasTouchpad ? 0 : (unmappedSeen ? 2 : (miscSeen ? 1 : 3)) };
        default: return { 0, 0 };
    }
}
}
