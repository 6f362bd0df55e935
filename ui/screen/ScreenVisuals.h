#pragma once

/** What the main view's tick hands the SCREEN visuals each tick. Stand-in until the analyser lands. */
struct ScreenFeed
{
    float level = 0.0f;
};

/** Stand-in for the animation state of the SCREEN views until the views land: it only keeps the current view. */
struct ScreenVisuals
{
    static constexpr int viewCount = 16;

    int currentView = 5;

    /** Shows a view, clamped to 0 .. viewCount - 1. */
    void setView (int view) { currentView = view < 0 ? 0 : (view >= viewCount ? viewCount - 1 : view); }
};
