#pragma once

/** What the main view's tick hands the SCREEN visuals each tick. Stand-in until the analyser lands. */
struct ScreenFeed
{
    float level = 0.0f;
};

/** Stand-in for the animation state of the SCREEN views until the views land: it only keeps the current view. */
class ScreenVisuals
{
public:
    /** Shows a view, clamped to 0..15. */
    void setView (int newView) noexcept { view = newView < 0 ? 0 : (newView > 15 ? 15 : newView); }
    int currentView() const noexcept { return view; }

private:
    int view = 5;
};
