#pragma once

/** Every user setting of music rumble, with its defaults (MODE FULL MIX). The text form and its parser come with
    the rumble settings code. */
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
};
