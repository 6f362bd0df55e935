#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "settings/AppSettings.h"
#include "ui/look/LookState.h"

/** Stand-in for the sticker book until its issue lands: a hidden child that paints nothing and lets clicks
    through. */
class StickerBook : public juce::Component
{
public:
    std::function<void (std::int32_t sticker, juce::Point<float> point)> onDragMove;
    std::function<void()> onDrop;
    std::function<void()> onDragCancel;
    std::function<void (std::int32_t sticker)> onStick;
    std::function<void()> onPeelMode;
    std::function<void()> onCursorChanged;

    StickerBook (AppSettings& s, const LookRecord* record) : settings (s), lookRecord (record)
    {
        setInterceptsMouseClicks (false, false);
    }

    /** The X button's action of the open page. */
    std::function<void()> onX;

    void close() { setVisible (false); }
    /** The book is open at a page (the stand-in: whenever it shows). */
    bool isOpen() const { return isVisible(); }
    /** A sticker preview pops up next to the book; the stand-in shows none. */
    bool hasPreview() const { return false; }
    /** Advances the book's slide in or out; the stand-in does not slide. */
    void tickSlide (float) {}
    /** The stand-in has no pages: it keeps the cursor, the preview lock and the page number only. */
    void moveCursor (int dx, int dy) { cursor += juce::Point<int> (dx, dy); }
    void stickSelected() {}
    void toggleLockPreview() { previewLocked = ! previewLocked; }
    void turnPage (int delta) { page += delta; }

    juce::Point<int> cursor;
    bool previewLocked = false;
    int page = 0;

private:
    AppSettings& settings;
    const LookRecord* lookRecord;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StickerBook)
};
