#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The pure rules behind the view's grain and scan-line layer, its pop-ins and the keyboard's placement.
namespace viewfx
{
/** Grain tile t (0..3), 160 x 160: sparse white and black specks from a fixed seed; built once per process
    (again after the shutdown hooks ran). */
const juce::Image& grainTile (int t);
/** Whether the tiles are built (the shutdown hook empties them). */
bool grainTilesBuilt();
/** The tile offset (0..159 each) for a grain frame: the same frame always gives the same offset. */
juce::Point<int> grainOffset (int grainFrame);
/** Scan-line darkness: min (0.35 s, 0.22) over the controller, min (0.45 s, 0.3) over the settings panel. */
float scanlineAlpha (float scanlines, bool overlayArea);
/** Grain opacity: clamp (4 x amount, 0, 0.6). */
float grainOpacity (float grainAmount);
/** The nine parts of the 1320 x 990 frame that lie outside the controller body. */
const std::array<juce::Rectangle<int>, 9>& outsideAreas();
/** Whether a repaint region reaches outside the body, so the outline clip is needed. */
bool touchesOutside (juce::Rectangle<int> clip);
/** What a new grain frame repaints: bands of a few rows that hold the controller's outline (as the layer clips
    to it), so that the room around and between the grips is not painted again with every frame. Built once
    from the outline in the 1320 x 990 frame. */
const juce::RectangleList<int>& grainRepaintArea();

/** The pop-in's eased progress: 0 to 1 with a small overshoot. */
float popInEase (float p);
/** The pop-in's transform of a component with bounds b in its parent at eased progress e: it grows out of the
    SCREEN frame (392, 80, 536, 296); a component without size is scaled about its centre. */
juce::AffineTransform popInTransform (juce::Rectangle<int> b, float e);

/** Where the floating keyboard goes next to the main window r on a display's user area d: below when it
    fits, else above, else at the window's top + 12; always inside d horizontally as far as it fits. */
juce::Point<int> floatingKeyboardPosition (juce::Rectangle<int> window, juce::Rectangle<int> display,
                                          juce::Point<int> size);
/** The keyboard inside the view: 620 x 262 at x 350, its bottom at 972, or 10 above the top of the big music
    player (playerTop >= 0 while it is open and more than half faded in). */
juce::Rectangle<int> inViewKeyboardBounds (int playerTop);
}
