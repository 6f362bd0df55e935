#include "ui/look/LayerCache.h"

#include "ui/i18n/Translate.h"
#include "ui/look/LookState.h"

#include <cmath>
#include <cstring>

namespace
{
// The software context keeps its transform in its state stack, which it does not show; a class derived from it
// may name the member, and the pointer to it reads any such context.
struct SoftwareContextView : juce::LowLevelGraphicsSoftwareRenderer
{
    static juce::AffineTransform transformOf (juce::LowLevelGraphicsSoftwareRenderer& context)
    {
        auto& states = context.*(&SoftwareContextView::stack);
        return states->transform.getTransform();
    }
};
}

std::uint64_t textLookKey()
{
    auto key = layerKeySeed;
    key = mixKey (key, juce::roundToInt (LookState::textScale * LookState::textBoost * 1000.0f));
    key = mixKey (key, currentLanguage.load());
    key = mixKey (key, LookState::boldText);
    key = mixKey (key, LookState::highContrast);
    key = mixKey (key, (int) LookState::darkBadge);
    key = mixKey (key, LookState::brightShell);
    return key;
}

std::optional<juce::AffineTransform> softwareDeviceTransform (juce::Graphics& g)
{
    if (auto* software = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext()))
        return SoftwareContextView::transformOf (*software);
    return std::nullopt;
}

void LayerCache::draw (juce::Graphics& g, juce::Rectangle<float> area, std::uint64_t contentKey, float paintScale,
                       const std::function<void (juce::Graphics&)>& painter)
{
    const auto s = juce::jmax (paintScale, 0.25f);

    // The fraction of a device pixel by which the caller's origin sits off the grid (a view scaled by 0.7 puts
    // its children there). Rendering the picture shifted by it lets it be copied unscaled; else it would be
    // resampled and come out softer than drawing in place.
    int fx = 0, fy = 0;
    bool onGrid = false;
    if (const auto t = softwareDeviceTransform (g))
    {
        const bool scaledOnly = std::abs (t->mat01) < 1.0e-6f && std::abs (t->mat10) < 1.0e-6f
                                && std::abs (t->mat00 - s) < 0.0005f && std::abs (t->mat11 - s) < 0.0005f;
        if (scaledOnly && std::isfinite (t->mat02) && std::isfinite (t->mat12))
        {
            fx = (int) std::lround ((t->mat02 - std::floor (t->mat02)) * 256.0) & 255;
            fy = (int) std::lround ((t->mat12 - std::floor (t->mat12)) * 256.0) & 255;
            onGrid = true;
        }
    }
    const auto ox = (float) fx / 256.0f, oy = (float) fy / 256.0f;

    const auto px0 = (int) std::floor (s * area.getX() + ox);
    const auto py0 = (int) std::floor (s * area.getY() + oy);
    const auto px1 = (int) std::ceil (s * area.getRight() + ox);
    const auto py1 = (int) std::ceil (s * area.getBottom() + oy);
    const auto w = juce::jmax (1, px1 - px0);
    const auto h = juce::jmax (1, py1 - py0);

    const auto stale = ! picture.isValid() || contentKey != key
                       || picture.getWidth() != w || picture.getHeight() != h
                       || px0 != originX || py0 != originY || fx != subPixelX || fy != subPixelY
                       || std::abs (s - scale) > 0.0005f;

    if (stale)
    {
        key = contentKey;
        originX = px0;
        originY = py0;
        subPixelX = fx;
        subPixelY = fy;
        scale = s;

        if (scratch.isValid() && scratch.getWidth() == w && scratch.getHeight() == h)
            scratch.clear (scratch.getBounds());
        else
            scratch = juce::Image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());

        {
            juce::Graphics sg (scratch);
            sg.addTransform (juce::AffineTransform::scale (s).translated (ox - (float) px0, oy - (float) py0));

            if (painter)
                painter (sg);
        }

        if (picture.isValid() && picture.getWidth() == w && picture.getHeight() == h)
            storePixels (scratch);
        else
            picture = juce::NativeImageType().convert (scratch);

        ++renderCount;
    }

    g.setOpacity (1.0f);

    // The software renderer copies a picture unscaled only when it lands up to 1/8 pixel past a whole pixel;
    // aiming 1/32 past keeps rounding errors from tipping it just short of one, where it would be resampled.
    const auto nudge = onGrid ? 8.0f / 256.0f : 0.0f;
    if (! g.isClipEmpty())
        g.drawImage (picture, juce::Rectangle<float> (((float) originX - ox + nudge) / s, ((float) originY - oy + nudge) / s,
                                                      (float) w / s, (float) h / s),
                     juce::RectanglePlacement::stretchToFit);
}

void LayerCache::storePixels (const juce::Image& rendered)
{
    if (! picture.isValid() || ! rendered.isValid())
        return;

    const auto width = juce::jmin (picture.getWidth(), rendered.getWidth());
    const auto height = juce::jmin (picture.getHeight(), rendered.getHeight());

    if (width <= 0 || height <= 0)
        return;

    juce::Image::BitmapData to (picture, 0, 0, width, height, juce::Image::BitmapData::writeOnly);
    const juce::Image::BitmapData from (rendered, 0, 0, width, height);

    // Rows can differ in layout when the formats differ; copy only what both hold.
    const auto bytes = (size_t) (width * juce::jmin (to.pixelStride, from.pixelStride));

    for (int y = 0; y < height; ++y)
        std::memcpy (to.getLinePointer (y), from.getLinePointer (y), bytes);
}

void LayerCacheSet::draw (juce::Graphics& g, juce::Rectangle<float> area, std::uint64_t contentKey, float paintScale,
                          const std::function<void (juce::Graphics&)>& painter)
{
    size_t chosen = 0;
    bool found = false;
    for (size_t i = 0; i < slots.size() && ! found; ++i)
        if (slots[i].picture.isValid() && slots[i].key == contentKey)
        {
            chosen = i;
            found = true;
        }
    if (! found)
        for (size_t i = 1; i < slots.size(); ++i)
            if (lastUse[i] < lastUse[chosen])
                chosen = i;
    lastUse[chosen] = ++uses;
    slots[chosen].draw (g, area, contentKey, paintScale, painter);
}

int LayerCacheSet::renderCount() const noexcept
{
    int n = 0;
    for (const auto& s : slots)
        n += s.renderCount;
    return n;
}
