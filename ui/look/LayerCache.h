#pragma once

#include <juce_graphics/juce_graphics.h>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

/** The seed of every layer content key. */
inline constexpr std::uint64_t layerKeySeed = 1469598103934665603ull;

/** One step of a layer content key: key = (key ^ (v + 0x9E3779B97F4A7C15)) * 0x100000001B3.
    Signed inputs are sign-extended, colours and flags zero-extended; fractions are rounded by the caller. */
inline std::uint64_t mixKey (std::uint64_t key, long long signedValue) noexcept
{
    return (key ^ ((std::uint64_t) signedValue + 0x9E3779B97F4A7C15ull)) * 0x100000001B3ull;
}

inline std::uint64_t mixKey (std::uint64_t key, long signedValue) noexcept         { return mixKey (key, (long long) signedValue); }
inline std::uint64_t mixKey (std::uint64_t key, int signedValue) noexcept          { return mixKey (key, (long long) signedValue); }
inline std::uint64_t mixKey (std::uint64_t key, unsigned int colourOrFlag) noexcept { return mixKey (key, (long long) colourOrFlag); }
inline std::uint64_t mixKey (std::uint64_t key, bool flag) noexcept                { return mixKey (key, (long long) (flag ? 1 : 0)); }

/** A figure that must match to the last bit, keyed by its bits (zero-extended). */
inline std::uint64_t mixKey (std::uint64_t key, float exactValue) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &exactValue, sizeof (bits));
    return mixKey (key, (long long) bits);
}

/** The part of a layer key that changes how text is drawn: text size, language, bold and high-contrast text, and
    the badge and shell brightness that pick the text's halo. */
std::uint64_t textLookKey();

/** One cached picture of a drawn layer: redrawn only when its content key, pixel size, pixel origin or
    scale changes, otherwise copied. Message thread only. */
struct LayerCache
{
    juce::Image picture;           ///< the display picture (native image type); what is drawn
    juce::Image scratch;           ///< the software picture the layer is rendered into
    std::uint64_t key = layerKeySeed;
    int originX = 0, originY = 0;  ///< pixel position of the picture's top left at the scale
    int subPixelX = 0, subPixelY = 0;  ///< the drawing's offset within a device pixel, in 1/256 pixel
    int renderCount = 0;
    float scale = 0.0f;

    /** Draws the layer covering area (frame units) at scale pixels per unit (at least 0.25), rendering
        it through the painter (which draws in frame units) first when key, size, origin or scale changed.
        Where the caller's device offset is known (a software context scaled by the same scale), the picture
        is rendered on the device's pixel grid and copied unscaled, so it matches drawing in place. */
    void draw (juce::Graphics& g, juce::Rectangle<float> area, std::uint64_t contentKey, float paintScale,
               const std::function<void (juce::Graphics&)>& painter);

    /** Copies the rendered picture's pixels into the existing display picture, row by row, over the
        smaller of the two widths and heights. Nothing else of the slot changes. */
    void storePixels (const juce::Image& rendered);
};

/** Several pictures of one layer, for the content keys drawn most recently: a layer whose content moves among a few
    values (a meter's level) is rendered once per value, not at every change. Message thread only. */
struct LayerCacheSet
{
    explicit LayerCacheSet (int size = 12) : slots ((size_t) juce::jmax (1, size)), lastUse (slots.size(), 0) {}

    /** As LayerCache::draw, with the picture of the same content key when one is kept (else the least recently
        used picture is rendered again). */
    void draw (juce::Graphics& g, juce::Rectangle<float> area, std::uint64_t contentKey, float paintScale,
               const std::function<void (juce::Graphics&)>& painter);

    /** Pictures rendered so far, over all slots. */
    int renderCount() const noexcept;

    std::vector<LayerCache> slots;
    std::vector<std::uint64_t> lastUse;
    std::uint64_t uses = 0;
};

/** The user-to-device transform of a software-rendered context, or nothing for other contexts. */
std::optional<juce::AffineTransform> softwareDeviceTransform (juce::Graphics& g);
