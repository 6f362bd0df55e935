#pragma once

#include <juce_graphics/juce_graphics.h>

#include "ui/collect/stickers/StickerId.h"

#include <functional>
#include <map>
#include <memory>
#include <set>

// Sticker artwork: the die-cut outline of every id, the 40 base designs and the remix and generated painters.
// A sticker is drawn around a centre at a size S; its backing fills the square of side 2.8 S, and callers clip
// to the outline (or paint their own white border first).

//==============================================================================
/** A value of the sticker painters that callers set around one paint. Every painter and caller runs on the
    message thread, so a write from anywhere else is a fault, caught by the assertion. */
template <typename Value>
class StickerPainterValue
{
public:
    constexpr explicit StickerPainterValue (Value initial) noexcept : value (initial) {}

    operator Value() const noexcept { return value; }

    StickerPainterValue& operator= (Value v) noexcept
    {
        checkThread();
        value = v;
        return *this;
    }

    StickerPainterValue& operator+= (Value v) noexcept
    {
        checkThread();
        value += v;
        return *this;
    }

    StickerPainterValue (const StickerPainterValue&) = delete;
    StickerPainterValue& operator= (const StickerPainterValue&) = delete;

private:
    static void checkThread() noexcept { jassert (juce::MessageManager::existsAndIsCurrentThread()); }

    Value value;
};

/** When its alpha byte is not 0 it replaces the backing colour of every design and the base colour of
    remix and generated stickers. Callers set it just before a paint and put it back to 0 right after. */
extern StickerPainterValue<juce::uint32> stickerTintOverride;

/** Skips the backing fill, so only the figure is drawn (callers that paint their own paper border, the
    outline tracer, and the remix and generated painters while they draw the design on their backing). */
extern StickerPainterValue<bool> stickerFigureOnly;

/** Animation seconds of the holo sheen; the main view's tick advances it. */
extern StickerPainterValue<float> stickerClock;

//==============================================================================
/** Draws any sticker at that centre and size: base designs here, remix and generated ids on their backing. */
void paintSticker (juce::Graphics& g, StickerId id, juce::Point<float> centre, float size);

/** The backing of a base design: the square of side 2.8 S in the colour (or the tint override), unless
    only the figure is wanted. */
void fillStickerBacking (juce::Graphics& g, juce::Point<float> centre, float size, juce::Colour colour);

/** One fitted line of a design's text, heightUnits tall and offsetUnits below the centre (a unit is S / 40),
    in the bold body face; condensed text is drawn at 0.9 width. */
void drawStickerText (juce::Graphics& g, juce::Point<float> centre, float size, const juce::String& text,
                      juce::Colour colour, float heightUnits, float offsetUnits, bool condensed);

/** A remix (ids 40..1039): the design in one of 25 looks on a patterned backing. */
void paintRemixSticker (juce::Graphics& g, StickerId id, juce::Point<float> centre, float size);

/** A generated sticker: colour, pattern, tilt, accent and finish from the id's hash. */
void paintGeneratedSticker (juce::Graphics& g, StickerId id, juce::Point<float> centre, float size);

/** The rainbow sheen of iridescent stickers over the square; it moves with stickerClock. */
void paintHoloSheen (juce::Graphics& g, juce::Point<float> centre, float size, StickerId id);

//==============================================================================
/** The die-cut outline of a sticker at that centre and size: a traced outline for base designs (a circle
    of radius S when the trace failed), a rounded rectangle for the text designs and their remixes, and one
    of the 22 die-cut shapes for other remixes and generated stickers. */
juce::Path stickerOutline (StickerId id, juce::Point<float> centre, float size);

/** The traced unit outline of a base design, or nothing (other ids, the text designs, a failed trace).
    Traced once per process; the path never changes and stays valid until the process ends. Scaled by S it
    matches the design painted at 0.9 S. */
const juce::Path* cachedStickerOutline (StickerId id);

/** Traces a base design's outline in unit coordinates (possibly empty); costly, and not cached. */
juce::Path traceStickerOutline (int design);

/** The outline traced from the figure of a 200 x 200 picture painted at centre (100, 100) and size 72: its
    alpha mask grown until it is one piece, holes filled, the edge followed and smoothed, in unit
    coordinates (p - 100) / 80. Empty for a figure under 60 pixels or one that stays in pieces. */
juce::Path traceFigureOutline (const juce::Image& picture);

/** Die-cut shape 0..21 around the centre at size R; the id matters only for the blob (shape 20). */
juce::Path dieCutShape (int shape, StickerId id, juce::Point<float> centre, float size);

/** The process-wide outline cache, kept apart so that a test can run its own with another tracer. */
class StickerOutlineCache
{
public:
    using Tracer = std::function<juce::Path (int design)>;

    explicit StickerOutlineCache (Tracer tracerToUse);

    /** The unit outline of a base design, traced on first request; nothing for ids outside 0..39, for the
        text designs 11..14 and for a design whose trace came out empty (remembered, never traced again). */
    const juce::Path* find (StickerId id);

    /** How many times the tracer ran. */
    int traceCount() const;

    /** The outline of any id as stickerOutline draws it, with this cache for the base designs. */
    juce::Path outline (StickerId id, juce::Point<float> centre, float size);

private:
    juce::CriticalSection lock;
    Tracer tracer;
    std::map<int, std::unique_ptr<const juce::Path>> paths;
    std::set<int> failed;
    int traces = 0;
};

StickerOutlineCache& stickerOutlineCache();
