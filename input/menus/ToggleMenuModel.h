#pragma once

#include <juce_graphics/juce_graphics.h>

/** The TOGGLE MENU's pure rules: where its ten cells sit, where a step goes, the A hold and the wheel.
    Items 0..7 are the main knobs (left grip 0..3, right grip 4..7), 8 PERFORM MIX, 9 MOOD MIX. */
namespace ToggleMenuModel
{
    constexpr int itemCount = 10;

    /** The cell area inside the menu rectangle: 18 px for the title row, 19 for the footer. */
    juce::Rectangle<float> cellArea (juce::Rectangle<float> menu) noexcept;
    /** A cell in a cell area; item clamped to 0..9. */
    juce::Rectangle<float> cellBounds (int item, juce::Rectangle<float> area) noexcept;
    /** The step from item when the spatial search found nothing: the pills' own moves, then the 2 x 4 grid;
        -1 for none. */
    int fallbackMove (int item, int dx, int dy) noexcept;
    /** One whole step: the spatial search over the cells, then the fallback; -1 for none. */
    int move (int item, int dx, int dy, juce::Rectangle<float> area);
    /** The first cell under a point, or -1. */
    int cellAt (juce::Point<float> p, juce::Rectangle<float> area) noexcept;

    /** Holding A: tapped (let go before 2 s) confirms, held 2 s switches once. */
    struct HoldA
    {
        enum Event { none, confirm, toggle };
        static constexpr float fireTime = 2.0f;

        bool held = false, fired = false;
        float time = 0.0f;

        void press() noexcept { held = true; fired = false; time = 0.0f; }
        void clear() noexcept { held = false; fired = false; time = 0.0f; }
        /** One frame with A down or up; returns what the frame does. */
        Event frame (bool down, float dt) noexcept;
        /** The drawn progress 0..1, or -1 while nothing is drawn (the first 0.25 s, after firing, when up). */
        float progress() const noexcept;
    };

    /** The mouse wheel: the steps (each +1 or -1 item) that the accumulated delta gives, 0.12 per step. */
    struct Wheel
    {
        float total = 0.0f;
        int add (float delta) noexcept;
    };
}
