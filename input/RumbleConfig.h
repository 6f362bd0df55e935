#pragma once

#include <juce_core/juce_core.h>

/** Every user setting of music rumble; stored as text beginning "rv=1;" in settings.xml ("rumbleCfg") and in
    the project state ("rumble"). */
struct RumbleConfig
{
    bool on = true;
    float m = 0.8f;
    float level[5] { 1.0f, 0.8f, 0.8f, 0.5f, 0.3f };
    bool layerOn[5] { true, true, true, true, true };
    float w = 1.0f;
    float g = 0.2f;
    float r = 0.35f;
    int c = 1;
    bool ag = true;
    int src = 1;
    float off = 0.0f;
    bool tp = false;
    bool uh = false;
    bool sb = false;
    int md = 2;

    /** The text form: "rv=1;on=1;m=0.8;...;l4=0.3;o4=1;". */
    juce::String toString() const;

    /** Sets every known key of a text that begins "rv=", clamped to its range; any other text changes nothing. */
    void fromString (const juce::String& text);
};
