#pragma once

/** Stand-in for the SCREEN's audio analysis until the analyser lands: it analyses nothing and holds silence. */
struct ScreenAnalyser
{
    float loudness = 0.0f;
};
