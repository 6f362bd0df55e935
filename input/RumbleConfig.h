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

    /** The text form: "rv=1;on=1;m=0.8;...;l4=0.3;o4=1;". Never depends on the host's number locale. */
    juce::String toString() const;

    /** Sets every known key of a text that begins "rv=", clamped to its range; any other text changes nothing.
        A value that is no number reads as 0; a non-finite or overflowing number gives the field its default. */
    void fromString (const juce::String& text);

    /** Loads the levels, switches and strength of MODE md (0 DRUMS, 1 BASS HEAVY, 2 FULL MIX, 3 SUBTLE). */
    void applyMode (int mode);

    /** The TIMING slider (0..1) as the offset in ms: round ((slider - 0.5) x 100). */
    static float offsetForTimingSlider (float slider) noexcept;

    bool operator== (const RumbleConfig&) const noexcept;
    bool operator!= (const RumbleConfig& o) const noexcept { return ! operator== (o); }
};

namespace qsText
{
/** The general form with at most 6 significant digits and no trailing zeros, in the C locale ("0.8", "1"). */
juce::String formatFloat6 (double value);
/** Reads a leading number (after white space and an optional sign); ok is false when there is none. */
double parseNumber (juce::StringRef text, bool& ok, bool& finite);
}
