#pragma once

#include <juce_graphics/juce_graphics.h>

#include "engine/dsp/SeededRandom.h"
#include "ui/collect/stickers/StickerArt.h"

#include <cstdint>
#include <functional>
#include <vector>

class QSPad;

/** The shading of the shell under a sticker: its unit normal, its light factor (1 on a flat surface) and half
    the change of the light factor one size to either side along x and y. */
struct StickerLighting
{
    float nx = 0.0f, ny = 0.0f, nz = 1.0f;
    float light = 1.0f;
    float gradX = 0.0f, gradY = 0.0f;
};

/** One sticker on the controller shell, a plain value record (centre and size in design units). */
struct PlacedSticker
{
    std::int32_t id = 0;
    std::int32_t skinIndex = 0;
    std::int32_t userIndex = -1;               ///< -1 for a skin sticker
    float x = 0.0f, y = 0.0f;
    float size = 30.0f;
    float rotation = 0.0f;
    float lift = 0.0f;                         ///< peel progress as shown, 0..1
    float liftTarget = 0.0f;
    float liftVelocity = 0.0f;
    bool overControl = false;
    juce::Point<float> peelDir { 0.7f, -0.7f };
    bool peeledOff = false;
    float fallTime = -1.0f;                    ///< below 0 while not falling
    bool grabbedAtCentre = false;              ///< the first drag chooses the peel direction
    juce::Point<float> grabDir { 0.7f, -0.7f };
    bool lightingValid = false;                ///< lighting holds values for the present centre and size
    StickerLighting lighting;
    juce::Point<float> fallStart, fallExit;
    juce::Point<float> fallDir { 0.0f, 1.0f };
    float slideDuration = 0.5f;
    float spin = 1.0f;
};

/** A copy of a sticker at the moment it came off, with the seconds since then. */
struct PeelResidue
{
    PlacedSticker sticker;
    float age = 0.0f;
};

/** An open spot of the shell where a skin sticker may sit. */
struct StickerSlot
{
    float x = 0.0f, y = 0.0f, radius = 0.0f;
};

/** Where a falling sticker is drawn at one moment; it shows its face while cos (phase) >= 0. */
struct FallPose
{
    float x = 0.0f, y = 0.0f, scale = 1.0f, angle = 0.0f, phase = 0.0f, alpha = 1.0f;
};

/** The pose of a falling sticker at its fallTime: a slide to just past the edge, then a throw that fades in 3.2 s. */
FallPose fallPose (const PlacedSticker& s);

/** The square that holds a falling sticker drawn at its pose, with its shadow. */
juce::Rectangle<float> stickerBounds (const PlacedSticker& s);

/** The area a sticker repaints: stickerBounds while falling, else the square of half-side 1.5 size + 12. */
juce::Rectangle<float> stickerRepaintArea (const PlacedSticker& s);

/** The trimmed text as a number within min..max when it is one (digits, ".-+eE" only), else the fallback. */
float parseBoundedFloat (const juce::String& text, float min, float max, float fallback);

//==============================================================================
// The lit drawing of stickers on the shell, in the pad's 1320 x 990 design frame.

/** The unit normal of the shell surface. */
struct ShellNormal
{
    float nx = 0.0f, ny = 0.0f, nz = 1.0f;
};

/** The height of the shell surface: 0 outside the controller outline, rising over the first 90 units from its
    edge and sagging slightly away from the middle. */
float shellHeight (float x, float y);

/** The normal of shellHeight from central differences 5 units to either side. */
ShellNormal shellNormal (float x, float y);

/** The shading of the shell under a sticker of that size at that centre; costly (about twenty outline
    searches), so a placed sticker keeps it in its lighting. */
StickerLighting stickerLighting (juce::Point<float> centre, float size);

/** The overlay for a light factor v at opacity alpha: black below 1 (at most 0.35), white above (at most 0.3). */
juce::Colour stickerShade (float v, float alpha);

/** The squash of a sticker on a slope: a scale of 1 - k along the slope about the centre, k = 1 - max (nz, 0.72),
    so the steep rim foreshortens it down to 0.72; the identity on flat shell. */
juce::AffineTransform stickerSlopeSquash (const StickerLighting& lighting, juce::Point<float> centre);

/** The start of the seeded draws of a sticker's peel drawing (its wobble, fibres and glue). */
std::int32_t stickerPeelSeed (const PlacedSticker& s);

/** The paper fibres left on the shell where a sticker came up: trunc (5 J) little star flecks (seven draws
    each) around the centre of a sticker of size S, in the fibre colour at opacity alpha. */
void paintStickerFibres (juce::Graphics& g, Random48& random, float j, juce::Point<float> centre, float size,
                         float alpha);

/** Pictures of flat, opaque stickers at the pixel scale they were painted at, so that a repaint draws one
    picture instead of building the shadow, paper, art and shading again. A picture is found by everything its
    look depends on; stickers with an animated sheen are never kept. Message thread only. */
class StickerPictureCache
{
public:
    struct Key
    {
        StickerId id = 0;
        float x = 0.0f, y = 0.0f, size = 0.0f, rotation = 0.0f;
        StickerLighting lighting;
        juce::uint32 tint = 0;
        float scale = 1.0f;
        bool operator== (const Key&) const noexcept;
    };

    /** Draws the kept picture of the key (its scale set from the context), first painting it with paint, in
        the frame's units, over the rectangle that area () gives when it is missing; inForce is the transform
        added since the frame's. False, with nothing drawn, at a pixel scale that is not kept. */
    template <typename Area, typename Paint>
    bool draw (juce::Graphics& g, Key key, Area&& area, Paint&& paint, const juce::AffineTransform& inForce = {})
    {
        const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        if (! (scale > 0.05f && scale < 8.0f))
            return false;
        key.scale = scale;
        juce::Point<float> origin;
        const auto* picture = find (key, origin);
        if (picture == nullptr)
        {
            picture = make (key, area(), origin, [&paint] (juce::Graphics& pg) { paint (pg); });
            if (picture == nullptr)
                return false;
        }
        g.drawImageTransformed (*picture, juce::AffineTransform::scale (1.0f / scale).translated (origin)
                                              .followedBy (inForce.inverted()));
        return true;
    }

    /** The picture and where its top-left corner lies in the frame, or nothing. */
    const juce::Image* find (const Key& key, juce::Point<float>& origin);
    void store (const Key& key, const juce::Image& picture, juce::Point<float> origin);
    void clear() { entries.clear(); }
    size_t size() const noexcept { return entries.size(); }

    static constexpr size_t capacity = 96;

private:
    /** Paints a new picture over the box, starting on a whole pixel so that it lies on the grid it was drawn
        for, and keeps it. */
    const juce::Image* make (const Key& key, juce::Rectangle<float> box, juce::Point<float>& origin,
                             const std::function<void (juce::Graphics&)>& paint);

    struct Entry
    {
        Key key;
        juce::Image picture;
        juce::Point<float> origin;
        std::uint32_t lastUse = 0;
    };
    std::vector<Entry> entries;
    std::uint32_t clock = 0;
};

/** Whether the pad keeps a picture of this sticker lying flat: not while a picture of the pad is being made,
    not for a sheen that moves, not when there are more stickers than the cache holds (they would push each
    other's pictures out on every paint). */
bool keepsStickerPicture (const QSPad& pad, const PlacedSticker& s);

/** What the picture of a sticker lying flat depends on (its scale is the context's). */
StickerPictureCache::Key stickerPictureKey (const QSPad& pad, const PlacedSticker& s);

/** The area of a sticker lying flat, with its shadow, in the pad's frame. */
juce::Rectangle<float> stickerPictureArea (const PlacedSticker& s);

/** A sticker lying on the shell at opacity alpha: flat (shadow, white die-cut, art, shade, shine, bevel) below
    a lift of 0.01, else peeled back along its peelDir. Fills the sticker's lighting on first use. The pad gives
    the finish (a rolled skin tints its own stickers to match). */
void paintPlacedSticker (QSPad& pad, juce::Graphics& g, PlacedSticker& s, float alpha);

/** A sticker in the air at its fall pose: its face while cos (phase) >= 0, else its paper back; nothing once
    its opacity is 0.003 or less. */
void paintTumblingSticker (QSPad& pad, juce::Graphics& g, const PlacedSticker& s);
