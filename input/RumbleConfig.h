#pragma once

#include <juce_core/juce_core.h>

/** Every user setting of music rumble, with its defaults (MODE FULL MIX); stored as text beginning "rv=1;" in
    settings.xml ("rumbleCfg") and in the project state ("rumble"). */
struct RumbleConfig
{
    bool on = true;
    float m = 0.8f;                                         // strength
    float level[5] { 1.0f, 0.8f, 0.8f, 0.5f, 0.3f };        // kick, bass, snare, hats, mids
    bool layerOn[5] { true, true, true, true, true };
    float w = 1.0f;                                         // stereo width
    float g = 0.2f;                                         // noise gate
    float r = 0.35f;                                        // release
    int c = 1;                                              // loudness curve 0..2
    bool ag = true;                                         // auto gain
    int src = 1;                                            // 0 before the effect, 1 after it, 2 side-chain
    float off = 0.0f;                                       // timing offset in ms, -50..50
    bool tp = false, uh = false, sb = false;
    int md = 2;                                             // mode 0..3

    /** The text form: "rv=1;on=1;m=0.8;...;l4=0.3;o4=1;". */
    juce::String toString() const;

    /** Sets every known key of a text that begins "rv=", clamped to its range; any other text changes nothing. */
    void fromString (const juce::String& text);
};
