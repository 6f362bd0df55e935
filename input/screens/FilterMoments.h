#pragma once

#include <array>

/** The FILTER layer's pure rules: from a trigger or a held button to a filter level, and which level changes
    are sent. Side / moment 0 is L2 and the low-pass filter, 1 is R2 and the high-pass filter. */
namespace FilterMoments
{
    /** What one side keeps between frames. */
    struct Side
    {
        bool sent = false;          ///< the last level sent was above 0
        float holdTime = 0.0f;      ///< seconds the input has stayed above 0.5
        bool analog = false;        ///< the trigger once reported a value strictly between 0.06 and 0.94
    };

    /** One frame of one side. triggerRoute: the layer takes the triggers (value = the trigger 0..1); otherwise
        value is 1 while a button bound to the side's hold action is down. Returns the level to send, or -1 when
        nothing is sent this frame. */
    float frameLevel (Side& side, int which, bool triggerRoute, float value, float dt, double tempo) noexcept;

    /** The level a digital input held for holdTime seconds gives (a ramp for the low-pass, three steps for the
        high-pass over one bar of 240 / max (tempo, 40) s). */
    float heldLevel (int which, float holdTime, double tempo) noexcept;

    /** Whether a new level must be written, given the stored one: a change of 0.004 or more, or exactly 0 after a
        level above 0. */
    bool levelChanges (float stored, float level) noexcept;

    /** The family and touchpad kind to publish for a pad: source 0 none, 1 XInput, 2 DirectInput, 3 SDL. */
    struct PadLabels { int family = 0, kind = 0; };
    PadLabels padLabelsFor (bool connected, int source, int engineFamily, bool hasTouchpad, bool unmappedSeen,
                            bool miscSeen) noexcept;
}
