#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

/** The software renderer that the editor's windows paint through. A window repaints the list of areas that
    changed, and the framework sizes the coverage table of every path fill and resampled picture to the bounds
    of that whole list, then cuts it to the list. Here such tables span only what the shape can reach, so a small
    shape costs what it covers; and pictures copied unscaled are laid down several pixels at a time with the
    framework's arithmetic. The pixels drawn are the same, bit for bit. */
class WindowRenderer : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    WindowRenderer (const juce::Image& target, juce::Point<int> origin, const juce::RectangleList<int>& clip);

    void fillPath (const juce::Path&, const juce::AffineTransform&) override;
    void fillRect (const juce::Rectangle<int>&, bool replaceContents) override;
    using juce::LowLevelGraphicsSoftwareRenderer::fillRect;
    void fillRectList (const juce::RectangleList<float>&) override;
    void drawImage (const juce::Image&, const juce::AffineTransform&) override;

    /** How many fills took the narrow tables, how many pictures the fast copy laid down and how many were
        resampled by the fast code (for tests). */
    int narrowedFills = 0, fastBlits = 0, fastResamples = 0, fastFills = 0;

private:
    using EdgeTableClip = juce::RenderingHelpers::ClipRegions<juce::RenderingHelpers::SoftwareRendererSavedState>::EdgeTableRegion;
    std::vector<std::uint32_t> spanScratch;
    std::vector<std::pair<int, int>> runScratch;

    /** The fill is one colour onto ARGB pixels, which the fast solid fill takes. */
    bool solidFill() const;
    /** Cuts the shape to the clip and fills it with the current colour. */
    void fillSolid (EdgeTableClip& shape);

    /** Draws a resampled picture within a clip list, its coverage tables spanning only what it reaches; false
        when the framework's own path must draw it. */
    bool drawResampled (const juce::Image& image, const juce::AffineTransform& t);

    /** Lays a picture that lands on the pixel grid over the target with the fast blend; false when the
        framework's own path must draw it (a resampled or non-ARGB picture). */
    bool blitUnscaled (const juce::Image& image, const juce::AffineTransform& t);
};

/** The context a window of the editor paints with (what the framework's peer asks the look for). */
std::unique_ptr<juce::LowLevelGraphicsContext> makeWindowContext (const juce::Image& target, juce::Point<int> origin,
                                                                  const juce::RectangleList<int>& clip);

/** The framework's standard look with the window renderer; the editor's own window looks derive from it. */
class WindowLook : public juce::LookAndFeel_V4
{
public:
    std::unique_ptr<juce::LowLevelGraphicsContext> createGraphicsContext (const juce::Image& target,
                                                                          juce::Point<int> origin,
                                                                          const juce::RectangleList<int>& clip) override;
};

/** Makes the window renderer the default of this module: a host's plug-in window is a framework component
    without a look of ours. Message thread; safe to call again. */
void useWindowRendererByDefault();
