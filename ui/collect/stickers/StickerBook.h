#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "settings/AppSettings.h"
#include "ui/collect/stickers/PlacedSticker.h"
#include "ui/collect/stickers/StickerId.h"
#include "ui/look/LookState.h"

#include <functional>
#include <vector>

/** The album of owned stickers: 25 pages of 40 cells, in the order they were won. A sticker can be previewed,
    stuck on the controller at once, or dragged onto it; the book slides up from below while open. It reads
    stickersOwned in place on every paint and hit test and writes nothing. Message thread only. */
class StickerBook : public juce::Component
{
public:
    static constexpr int pageCount = 25;
    static constexpr int cellsPerPage = 40;
    static constexpr int capacity = pageCount * cellsPerPage;
    /** What stickerAt gives for an empty cell. */
    static constexpr StickerId noSticker = (StickerId) 0x80000000;

    /** Starts hidden and closed; the look's skin colour tints the book. */
    StickerBook (AppSettings& settings, const LookRecord* look);

    std::function<void (StickerId sticker, juce::Point<float> position)> onDragMove;
    std::function<void (StickerId sticker, juce::Point<float> position)> onDrop;
    std::function<void()> onDragCancel;
    std::function<void (StickerId sticker)> onStick;
    std::function<void()> onPeelMode;
    /** The cursor, the preview or the lock changed, or the book closed. */
    std::function<void()> onCursorChanged;

    float slide = 0.0f;       ///< how far the book is up, 0..1
    bool open = false;        ///< the book is meant to be up
    int cursor = 0;           ///< book index 0..999 of the pad and key cursor
    int page = 0;             ///< page shown, 0..24
    bool cursorShown = false; ///< the pad or the keys were used last
    StickerId dragId = 0;
    bool dragging = false;

    int previewIndex = -1; ///< book index whose sticker is previewed, -1 none
    int lockIndex = -1;    ///< book index whose preview is locked, -1 none

    /** The owned stickers in stored order: entries of digits and minus signs only, each once, at most 1000. */
    std::vector<StickerId> ownedStickers() const;
    /** The sticker at a book index, noSticker past the owned ones. */
    StickerId stickerAt (int index) const;
    /** The cell of a book index as if it were on the shown page, in book coordinates. */
    juce::Rectangle<float> cellBounds (int index) const;
    /** The previewed sticker, noSticker when none. */
    StickerId previewSticker() const;
    /** The previewed cell in the parent's coordinates (without the slide), empty when none. */
    juce::Rectangle<float> previewCellBounds() const;

    void moveCursor (int dx, int dy);
    /** Turns by pages and puts the cursor on the page's first cell. */
    void turnPage (int delta);
    /** Shows a page; cursor, preview and lock stay. */
    void setPage (int p);
    void toggleLockPreview();
    void stickSelected();
    /** Slides the book down; it hides itself once down. A drag in progress is cancelled. */
    void close();
    /** Moves the slide toward open or closed; true while it moved. */
    bool tickSlide (float seconds);

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

private:
    /** The sticker cell of the shown page under a point, -1 when none holds a sticker. */
    int stickerCellAt (juce::Point<float> p, const std::vector<StickerId>& owned) const;
    void changed();
    void applySlide();
    void paintCell (juce::Graphics&, int index, StickerId id, bool filled);

    AppSettings& settings;
    const LookRecord* look;
    StickerPictureCache pictures; ///< the cells' stickers, as last painted
    juce::Point<float> mouse { -1.0f, -1.0f }; ///< where the mouse is over the book, (-1, -1) when away

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StickerBook)
};
