#pragma once

#include <juce_graphics/juce_graphics.h>
#include <vector>

/** The touchpad lock's pure rules: the page ring and the SYSTEM page's focus (reading order, spatial moves,
    scrolling). Pages are the setting's values 0 SCREEN, 2 SYSTEM, 3 MEDIA; any other value counts as SCREEN. */
namespace TouchpadLockModel
{
    /** The page after an L1 (-1) or R1 (+1) step around SCREEN, SYSTEM, MEDIA. */
    int stepPage (int page, int direction) noexcept;
    /** "SCREEN", "SYSTEM" or "MEDIA". */
    const char* pageName (int page) noexcept;

    /** Indexes of the rectangles in reading order: tops within 7 px form a row, read left to right. */
    std::vector<int> readingOrder (const std::vector<juce::Rectangle<int>>& buttons);
    /** The focus after a move (0 up, 1 down, 2 left, 3 right) from focus over buttons already in reading order;
        -1 when nothing changes (an empty list, or up / down with nothing there). Left and right wrap. */
    int focusMove (const std::vector<juce::Rectangle<int>>& buttons, int focus, int direction);
    /** The page's scroll offset that shows a button of content top and bottom in a view of visibleHeight. */
    int scrollToShow (int offset, int top, int bottom, int visibleHeight, int contentHeight) noexcept;
}
