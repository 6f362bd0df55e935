#include "ui/look/WindowRenderer.h"

#include "ui/look/FastBlend.h"
#include "ui/look/FastResample.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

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
        source = reinterpret_cast<const std::uint32_t*> (src.getLinePointer (y - yOffset));
    }

    void handleEdgeTablePixel (int x, int level) const noexcept
    {
        line[x] = fastblend::overScaled (line[x], source[x - xOffset], ((std::uint32_t) level * extraAlpha) >> 8);
    }

    void handleEdgeTablePixelFull (int x) const noexcept
    {
        line[x] = fastblend::overScaled (line[x], source[x - xOffset], extraAlpha);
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
            fastblend::overRowScaled (line + x, source + (x - xOffset), width, alpha);
        else
            fastblend::overRow (line + x, source + (x - xOffset), width);
    }

    const juce::Image::BitmapData& dest;
    const juce::Image::BitmapData& src;
    const std::uint32_t extraAlpha;
    const int xOffset, yOffset;
    std::uint32_t* line = nullptr;
    const std::uint32_t* source = nullptr;
};

/** The framework's solid colour fill of ARGB pixels: the same per-call arithmetic, its runs done by the fast code. */
struct FastSolidFill
{
    FastSolidFill (const juce::Image::BitmapData& d, juce::PixelARGB c, bool replacing) noexcept
        : dest (d), colour (c), replace (replacing)
    {
    }

    void setEdgeTableYPos (int y) noexcept { line = reinterpret_cast<std::uint32_t*> (dest.getLinePointer (y)); }

    void handleEdgeTablePixel (int x, int level) const noexcept
    {
        line[x] = replace ? colour.getNativeARGB() : fastblend::overScaled (line[x], colour.getNativeARGB(), (std::uint32_t) level);
    }

    void handleEdgeTablePixelFull (int x) const noexcept
    {
        line[x] = replace ? colour.getNativeARGB() : fastblend::over (line[x], colour.getNativeARGB());
    }

    void handleEdgeTableLine (int x, int width, int level) const noexcept
    {
        auto p = colour;
        p.multiplyAlpha (level);
        run (line + x, width, p);
    }

    void handleEdgeTableLineFull (int x, int width) const noexcept { run (line + x, width, colour); }

    void handleEdgeTableRectangle (int x, int y, int width, int height, int level) noexcept
    {
        auto p = colour;
        p.multiplyAlpha (level);
        for (int i = 0; i < height; ++i)
        {
            setEdgeTableYPos (y + i);
            run (line + x, width, p);
        }
    }

    void handleEdgeTableRectangleFull (int x, int y, int width, int height) noexcept
    {
        handleEdgeTableRectangle (x, y, width, height, 255);
    }

private:
    void run (std::uint32_t* to, int width, juce::PixelARGB p) const noexcept
    {
        if (replace || p.getAlpha() >= 0xff)
            std::fill (to, to + width, p.getNativeARGB());
        else
            fastblend::overColourRow (to, p.getNativeARGB(), width);
    }

    const juce::Image::BitmapData& dest;
    const juce::PixelARGB colour;
    const bool replace;
    std::uint32_t* line = nullptr;
};

/** The framework's resampled picture fill (premultiplied ARGB onto ARGB, not tiled): the same samples, coverage
    and opacity per call, with the samples and the rows done by the fast code. */
struct FastResampledFill
{
    FastResampledFill (const juce::Image::BitmapData& d, const juce::Image::BitmapData& s, const juce::AffineTransform& t,
                       int alpha, bool smooth, std::vector<std::uint32_t>& scratch) noexcept
        : dest (d), rows (s, t, smooth), extraAlpha ((std::uint32_t) alpha + 1), span (scratch)
    {
    }

    void setEdgeTableYPos (int y) noexcept
    {
        currentY = y;
        line = reinterpret_cast<std::uint32_t*> (dest.getLinePointer (y));
    }

    void handleEdgeTablePixel (int x, int level) noexcept
    {
        std::uint32_t p;
        rows.generate (&p, x, currentY, 1);
        line[x] = fastblend::overScaled (line[x], p, ((std::uint32_t) level * extraAlpha) >> 8);
    }

    void handleEdgeTablePixelFull (int x) noexcept
    {
        std::uint32_t p;
        rows.generate (&p, x, currentY, 1);
        line[x] = fastblend::overScaled (line[x], p, extraAlpha);
    }

    void handleEdgeTableLine (int x, int width, int level) noexcept
    {
        if (span.size() < (size_t) width)
            span.resize ((size_t) width);
        rows.generate (span.data(), x, currentY, width);
        const auto alpha = ((std::uint32_t) level * extraAlpha) >> 8;
        if (alpha < 0xfe)
            fastblend::overRowScaled (line + x, span.data(), width, alpha);
        else
            fastblend::overRow (line + x, span.data(), width);
    }

    void handleEdgeTableLineFull (int x, int width) noexcept { handleEdgeTableLine (x, width, 255); }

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
        handleEdgeTableRectangle (x, y, width, height, 255);
    }

private:
    const juce::Image::BitmapData& dest;
    fastblend::ResampledRows rows;
    const std::uint32_t extraAlpha;
    std::vector<std::uint32_t>& span;
    int currentY = 0;
    std::uint32_t* line = nullptr;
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
/** The part of a clip list's rectangles that a shape with these device bounds can reach: their bounds where they
    meet it, a pixel wider to the right. A table sized to this holds the framework's coverage over every pixel of
    the list the shape can touch. The framework's table clamps edges beyond its right side into its last column:
    here that column lies right of the rectangles, where the list clips it away. */
std::optional<juce::Rectangle<int>> reachInList (juce::Rectangle<float> device, const juce::RectangleList<int>& list,
                                                 juce::Rectangle<int> clipBounds) noexcept
{
    if (! isFinite (device))
        return std::nullopt;
    const auto container = device.getSmallestIntegerContainer().expanded (1);
    juce::Rectangle<int> met;
    for (const auto& r : list)
        if (const auto part = r.getIntersection (container); ! part.isEmpty())
            met = met.isEmpty() ? part : met.getUnion (part);
    if (met.isEmpty())
        return juce::Rectangle<int>();
    return met.withRight (met.getRight() + 1).getIntersection (clipBounds).getIntersection (container);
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
    const auto bounds = path.getBoundsTransformed (total);
    const auto clipBounds = state.clip->getClipBounds();
    if (! isFinite (bounds))
    {
        state.fillPath (path, t);
        return;
    }
    if (! bounds.getSmallestIntegerContainer().intersects (clipBounds))
        return;
    // What the framework's fill does, with the coverage table sized to the shape's reach, within a clip list only
    // over the list's rectangles that the shape meets.
    auto area = reach (bounds, clipBounds);
    if (auto* list = dynamic_cast<RectangleListClip*> (state.clip.get()))
        if (const auto met = reachInList (bounds, list->clip, clipBounds))
        {
            if (met->isEmpty())
                return;
            area = met;
        }
    if (area)
        ++narrowedFills;
    const auto tableArea = area ? *area : clipBounds;
    if (solidFill())
        fillSolid (*new EdgeTableClip (tableArea, path, total));
    else
        state.fillShape (*new EdgeTableClip (tableArea, path, total), false);
}

bool WindowRenderer::solidFill() const
{
    const auto& state = *stack;
    return state.fillType.isColour() && state.image.getFormat() == juce::Image::ARGB;
}

void WindowRenderer::fillSolid (EdgeTableClip& shape)
{
    // The framework's shape fill for a colour: the shape cut to the clip, then filled.
    auto& state = *stack;
    const juce::RenderingHelpers::ClipRegions<SavedState>::Base::Ptr held (&shape);
    const auto covered = state.clip->applyClipTo (held);
    if (covered == nullptr)
        return;
    const auto colour = state.fillType.colour.getPixelARGB();
    auto* table = dynamic_cast<EdgeTableClip*> (covered.get());
    juce::Image::BitmapData destData (state.image, juce::Image::BitmapData::readWrite);
    if (table == nullptr || destData.pixelStride != 4)
    {
        covered->fillAllWithColour (state, colour, false);
        return;
    }
    FastSolidFill fill (destData, colour, false);
    table->edgeTable.iterate (fill);
    ++fastFills;
}

void WindowRenderer::fillRect (const juce::Rectangle<int>& r, bool replace)
{
    auto& state = *stack;
    if (state.clip == nullptr)
        return;
    if (! solidFill() || state.transform.isRotated)
    {
        state.fillRect (r, replace);
        return;
    }
    const auto target = state.transform.isOnlyTranslated ? state.transform.translated (r) : state.transform.transformed (r);
    const auto colour = state.fillType.colour.getPixelARGB();
    juce::Image::BitmapData destData (state.image, juce::Image::BitmapData::readWrite);
    if (destData.pixelStride != 4)
    {
        state.fillRect (r, replace);
        return;
    }
    FastSolidFill fill (destData, colour, replace);
    if (auto* list = dynamic_cast<RectangleListClip*> (state.clip.get()))
    {
        for (const auto& i : list->clip)
            if (const auto part = i.getIntersection (target); ! part.isEmpty())
                fill.handleEdgeTableRectangleFull (part.getX(), part.getY(), part.getWidth(), part.getHeight());
    }
    else if (auto* table = dynamic_cast<EdgeTableClip*> (state.clip.get()))
    {
        const auto clipped = table->edgeTable.getMaximumBounds().getIntersection (target);
        if (clipped.isEmpty())
            return;
        juce::EdgeTable covered (clipped);
        covered.clipToEdgeTable (table->edgeTable);
        covered.iterate (fill);
    }
    else
    {
        state.fillRect (r, replace);
        return;
    }
    ++fastFills;
}

void WindowRenderer::fillRectList (const juce::RectangleList<float>& list)
{
    auto& state = *stack;
    if (state.clip == nullptr)
        return;
    if (list.getNumRectangles() == 1 || ! solidFill() || state.transform.isRotated)
    {
        state.fillRectList (list);
        return;
    }
    if (state.transform.isIdentity())
    {
        fillSolid (*new EdgeTableClip (list));
        return;
    }
    juce::RectangleList<float> transformed (list);
    if (state.transform.isOnlyTranslated)
        transformed.offsetAll (state.transform.offset.toFloat());
    else
        transformed.transformAll (state.transform.getTransform());
    fillSolid (*new EdgeTableClip (transformed));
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

    // Within a clip list the picture's coverage is full wherever the list is, in runs that span the list's
    // rectangles joined side by side. The framework lays each run's first pixel over with the opacity (alpha + 1)
    // and the rest as pixels of full coverage, (255 x (alpha + 1)) >> 8, which at 0xfe and above is an unscaled
    // blend. The runs are taken straight from the list, with no coverage table.
    if (auto* list = dynamic_cast<RectangleListClip*> (state.clip.get()))
    {
        juce::Image::BitmapData destData (state.image, juce::Image::BitmapData::readWrite);
        const juce::Image::BitmapData srcData (image, juce::Image::BitmapData::readOnly);
        if (destData.pixelStride == 4 && srcData.pixelStride == 4)
        {
            const auto first = (std::uint32_t) alpha + 1;
            const auto rest = (255u * first) >> 8;
            auto& runs = runScratch;
            for (int y = area.getY(); y < area.getBottom(); ++y)
            {
                runs.clear();
                for (const auto& r : list->clip)
                    if (y >= r.getY() && y < r.getBottom())
                    {
                        const int x0 = std::max (r.getX(), area.getX()), x1 = std::min (r.getRight(), area.getRight());
                        if (x0 < x1)
                            runs.push_back ({ x0, x1 });
                    }
                std::sort (runs.begin(), runs.end());
                for (size_t i = 0; i < runs.size();)
                {
                    const int x0 = runs[i].first;
                    int x1 = runs[i].second;
                    for (++i; i < runs.size() && runs[i].first <= x1; ++i)
                        x1 = std::max (x1, runs[i].second);
                    auto* to = reinterpret_cast<std::uint32_t*> (destData.getPixelPointer (x0, y));
                    const auto* from = reinterpret_cast<const std::uint32_t*> (srcData.getPixelPointer (x0 - tx, y - ty));
                    to[0] = fastblend::overScaled (to[0], from[0], first);
                    if (rest >= 0xfe)
                        fastblend::overRow (to + 1, from + 1, x1 - x0 - 1);
                    else
                        fastblend::overRowScaled (to + 1, from + 1, x1 - x0 - 1, rest);
                }
            }
            ++fastBlits;
            return true;
        }
    }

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
    const auto alpha = state.fillType.colour.getAlpha();
    if (image.getFormat() == juce::Image::ARGB && state.image.getFormat() == juce::Image::ARGB)
    {
        juce::Image::BitmapData destData (state.image, juce::Image::BitmapData::readWrite);
        const juce::Image::BitmapData srcData (image, juce::Image::BitmapData::readOnly);
        if (destData.pixelStride == 4 && srcData.pixelStride == 4)
        {
            FastResampledFill fill (destData, srcData, total, alpha,
                                    state.interpolationQuality != juce::Graphics::lowResamplingQuality, spanScratch);
            coverage.iterate (fill);
            ++narrowedFills;
            ++fastResamples;
            return true;
        }
    }
    juce::RenderingHelpers::ClipRegions<SavedState>::Base::Ptr region (new EdgeTableClip (coverage));
    region->renderImageTransformed (state, image, alpha, total, state.interpolationQuality, false);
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
