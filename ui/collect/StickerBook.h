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

    void close()
    {
        setVisible (false);
        previewIndex = -1;
    }
    /** The book is open at a page (the stand-in: whenever it shows). */
    bool isOpen() const { return isVisible(); }
    /** A sticker preview pops up next to the book. */
    bool hasPreview() const { return previewIndex >= 0; }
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

    // The preview the book shows: the index of the previewed cell (-1 none), the locked index, whether a game pad
    // drives the book, and the stickers of the open page by cell index.
    int previewIndex = -1;
    int lockedPreview = -1;
    bool padDriven = false;
    std::vector<std::int32_t> pageStickers;

    /** The StickerId in a cell of the open page, 0x80000000 when none. */
    std::int32_t stickerAt (int index) const
    {
        return index >= 0 && index < (int) pageStickers.size() ? pageStickers[(size_t) index] : (std::int32_t) 0x80000000;
    }
    /** A cell of the page in the book's own coordinates: six columns of 76 x 76 below a 56-unit title. */
    juce::Rectangle<float> cellBounds (int index) const
    {
        if (index < 0)
            return {};
        return { 24.0f + 80.0f * (float) (index % 6), 56.0f + 80.0f * (float) (index / 6), 76.0f, 76.0f };
    }
    /** The previewed cell in the parent's coordinates. */
    juce::Rectangle<float> previewCellBounds() const
    {
        return previewIndex < 0 ? juce::Rectangle<float>() : cellBounds (previewIndex) + getPosition().toFloat();
    }

private:
    AppSettings& settings;
    const LookRecord* lookRecord;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StickerBook)
};
