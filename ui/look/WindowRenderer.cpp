#include "ui/look/WindowRenderer.h"

#include "ui/look/FastBlend.h"

#include <cmath>
#include <optional>

namespace
{
using SavedState = juce::RenderingHelpers::SoftwareRendererSavedState;
using RectangleListClip = juce::RenderingHelpers::ClipRegions<SavedState>::RectangleListRegion;
using EdgeTableClip = juce::RenderingHelpers::ClipRegions<SavedState>::EdgeTableRegion;

/** The framework's unscaled picture fill (premultiplied ARGB onto ARGB, not tiled) with the same coverage and
    opacity arithmetic per call, its rows done by the fast blend. */
struct FastImageFill
{
    FastImageFill (const juce::Image::BitmapData& d, const juce::Image::BitmapData& s, int alpha, int x, int y) noexcept
        : dest (d), src (s), extraAlpha ((std::uint32_t) alpha + 1), xOffset (x), yOffset (y)
    {
    }

    void setEdgeTableYPos (int y) noexcept
    {
        line = reinterpret_cast<std::uint32_t*> (dest.getLinePointer (y));
        source = reinterpret_cast<const std::uint32_t*> (src.getLinePointer (y - yOffset)) - xOffset;
    }

    void handleEdgeTablePixel (int x, int level) const noexcept
    {
        line[x] = fastblend::overScaled (line[x], source[x], ((std::uint32_t) level * extraAlpha) >> 8);
    }

    void handleEdgeTablePixelFull (int x) const noexcept
    {
        line[x] = fastblend::overScaled (line[x], source[x], extraAlpha);
    }

    void handleEdgeTableLine (int x, int width, int level) const noexcept
    {
        row (x, width, ((std::uint32_t) level * extraAlpha) >> 8);
    }

    void handleEdgeTableLineFull (int x, int width) const noexcept
    {
        row (x, width, extraAlpha);
    }

    void handleEdgeTableRectangle (int x, int y, int width, int height, int level) noexcept
    {
        for (int i = 0; i < height; ++i)
        {
            setEdgeTableYPos (y + i);
            handleEdgeTableLine (x, width, level);
        }
    }

    void handleEdgeTableRectangleFull (int x, int y, int width, int height) noexcept
    {
        for (int i = 0; i < height; ++i)
        {
            setEdgeTableYPos (y + i);
            handleEdgeTableLineFull (x, width);
        }
    }

private:
    // As the framework's fill: at 0xfe and above a run is laid over unscaled.
    void row (int x, int width, std::uint32_t alpha) const noexcept
    {
        if (alpha < 0xfe)
            fastblend::overRowScaled (line + x, source + x, width, alpha);
        else
            fastblend::overRow (line + x, source + x, width);
    }

    const juce::Image::BitmapData& dest;
    const juce::Image::BitmapData& src;
    const std::uint32_t extraAlpha;
    const int xOffset, yOffset;
    std::uint32_t* line = nullptr;
    const std::uint32_t* source = nullptr;
};

bool isFinite (juce::Rectangle<float> r) noexcept
{
    return std::isfinite (r.getX()) && std::isfinite (r.getY()) && std::isfinite (r.getWidth())
           && std::isfinite (r.getHeight()) && std::abs (r.getX()) < 1.0e7f && std::abs (r.getY()) < 1.0e7f
           && r.getWidth() < 1.0e7f && r.getHeight() < 1.0e7f;
}

/** The part of the clip's bounds that a shape with these device bounds can reach, with a pixel to spare. The
    framework sizes a shape's coverage table to the whole clip bounds; a table sized to this instead holds the
    same coverage, because the shape has no edges beyond it and the clip's own edges stay where they are. */
std::optional<juce::Rectangle<int>> reach (juce::Rectangle<float> device, juce::Rectangle<int> clipBounds) noexcept
{
    if (! isFinite (device))
        return std::nullopt;
    const auto container = device.getSmallestIntegerContainer();
    if (! container.intersects (clipBounds))
        return juce::Rectangle<int>();
    const auto area = clipBounds.getIntersection (container.expanded (1));
    if (area == clipBounds)
        return std::nullopt;
    return area;
}
} // namespace

WindowRenderer::WindowRenderer (const juce::Image& target, juce::Point<int> origin, const juce::RectangleList<int>& clip)
    : juce::LowLevelGraphicsSoftwareRenderer (target, origin, clip)
{
}

void WindowRenderer::fillPath (const juce::Path& path, const juce::AffineTransform& t)
{
    auto& state = *stack;
    if (state.clip == nullptr)
        return;
    const auto total = state.transform.getTransformWith (t);
    const auto area = reach (path.getBoundsTransformed (total), state.clip->getClipBounds());
    if (! area)
    {
        state.fillPath (path, t);
        return;
    }
    if (area->isEmpty())
        return;
    // What the framework's fill does, with the coverage table sized to the shape's reach.
    state.fillShape (*new EdgeTableClip (*area, path, total), false);
    ++narrowedFills;
}

bool WindowRenderer::blitUnscaled (const juce::Image& image, const juce::AffineTransform& t)
{
    auto& state = *stack;
    if (state.clip == nullptr || state.fillType.colour.isTransparent())
        return true;
    if (image.getFormat() != juce::Image::ARGB || state.image.getFormat() != juce::Image::ARGB)
        return false;

    // The framework's own test for a picture it copies rather than resamples, and where it puts it.
    const auto total = state.transform.getTransformWith (t);
    if (! SavedState::isOnlyTranslationAllowingError (total, 0.002f))
        return false;
    auto tx = (int) (total.getTranslationX() * 256.0f);
    auto ty = (int) (total.getTranslationY() * 256.0f);
    if (! (state.interpolationQuality == juce::Graphics::lowResamplingQuality || ((tx | ty) & 224) == 0))
        return false;
    tx = ((tx + 128) >> 8);
    ty = ((ty + 128) >> 8);

    const auto area = juce::Rectangle<int> (tx, ty, image.getWidth(), image.getHeight()).getIntersection (state.getMaximumBounds());
    if (area.isEmpty())
        return true;
    const auto alpha = state.fillType.colour.getAlpha();
    auto covered = state.clip->applyClipTo (*new EdgeTableClip (area));
    if (covered == nullptr)
        return true;

    juce::Image::BitmapData destData (state.image, juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData srcData (image, juce::Image::BitmapData::readOnly);
    auto* table = dynamic_cast<EdgeTableClip*> (covered.get());
    if (table == nullptr || destData.pixelStride != 4 || srcData.pixelStride != 4)
    {
        covered->renderImageUntransformed (state, image, alpha, tx, ty, false);
        return true;
    }
    FastImageFill fill (destData, srcData, alpha, tx, ty);
    table->edgeTable.iterate (fill);
    ++fastBlits;
    return true;
}

void WindowRenderer::drawImage (const juce::Image& image, const juce::AffineTransform& t)
{
    if (blitUnscaled (image, t) || drawResampled (image, t))
        return;
    stack->drawImage (image, t);
}

bool WindowRenderer::drawResampled (const juce::Image& image, const juce::AffineTransform& t)
{
    auto& state = *stack;
    auto* list = dynamic_cast<RectangleListClip*> (state.clip.get());
    if (list == nullptr || state.fillType.colour.isTransparent())
        return false;
    const auto total = state.transform.getTransformWith (t);
    if (total.isSingularity())
        return false;
    const auto area = reach (image.getBounds().toFloat().transformedBy (total), list->getClipBounds());
    if (! area)
        return false;
    if (area->isEmpty())
        return true;

    // The framework makes the clip list into a coverage table, cuts it to the picture's outline drawn into a
    // table of the clip's bounds, and fills that: here both tables only span the picture's reach.
    juce::RectangleList<int> within (list->clip);
    within.clipTo (*area);
    if (within.isEmpty())
        return true;
    juce::Path outline;
    outline.addRectangle (image.getBounds());
    juce::EdgeTable coverage (within);
    coverage.clipToEdgeTable (juce::EdgeTable (*area, outline, total));
    if (coverage.isEmpty())
        return true;
    juce::RenderingHelpers::ClipRegions<SavedState>::Base::Ptr region (new EdgeTableClip (coverage));
    region->renderImageTransformed (state, image, state.fillType.colour.getAlpha(), total, state.interpolationQuality, false);
    ++narrowedFills;
    return true;
}

std::unique_ptr<juce::LowLevelGraphicsContext> makeWindowContext (const juce::Image& target, juce::Point<int> origin,
                                                                  const juce::RectangleList<int>& clip)
{
    return std::make_unique<WindowRenderer> (target, origin, clip);
}

std::unique_ptr<juce::LowLevelGraphicsContext> WindowLook::createGraphicsContext (const juce::Image& target,
                                                                                  juce::Point<int> origin,
                                                                                  const juce::RectangleList<int>& clip)
{
    return makeWindowContext (target, origin, clip);
}

void useWindowRendererByDefault()
{
    // Lives as long as the module; the framework's desktop keeps only a weak reference to it.
    static WindowLook look;
    if (&juce::LookAndFeel::getDefaultLookAndFeel() != &look)
        juce::LookAndFeel::setDefaultLookAndFeel (&look);
}
