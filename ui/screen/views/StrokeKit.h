#pragma once

#include <juce_graphics/juce_graphics.h>
#include <vector>

// Smooth strokes of closed lines that carry many more points than their pixels show (the FERRO outline), built
// without the framework's stroker: its round joints step every 0.1 radians whatever the width, so a one-pixel
// line round a spike tip gets thirty points where four draw the same pixels.
namespace screenviews
{
/** The closed line through the points, leaving out every point that a straight run through its neighbours
    passes within the tolerance (units of the points). The first point is always kept. */
void simplifyClosedLine (const std::vector<juce::Point<float>>& points, float tolerance,
                         std::vector<juce::Point<float>>& kept);

/** The open line through the points, simplified as simplifyClosedLine does; the first and last points are kept. */
void simplifyOpenLine (const std::vector<juce::Point<float>>& points, float tolerance,
                       std::vector<juce::Point<float>>& kept);

/** The points of the path's curves and lines, flattened within the tolerance as the framework's stroker does, no
    point twice in a row. For a path of one sub-path. */
void flattenLine (const juce::Path& path, float tolerance, std::vector<juce::Point<float>>& points);

/** The outline of a smooth stroke (round joints) of the closed line through the points, for a non-zero winding
    fill: each side of the line offset by half the width, the outer side of every bend rounded with arcs whose
    chords stray from the circle by at most the tolerance (units of the points), and bends too slight for that
    joined straight. Consecutive points must differ. Replaces what `stroke` held and keeps its storage. */
void strokeClosedLine (const std::vector<juce::Point<float>>& points, float width, float tolerance, juce::Path& stroke);

/** The same for the open line through the points, with round ends. */
void strokeOpenLine (const std::vector<juce::Point<float>>& points, float width, float tolerance, juce::Path& stroke);

/** Graphics::strokePath with a smooth stroke, for a path of one open sub-path, built as above with the pixel
    tolerances of the graphics context. */
void strokeSmoothOpenPath (juce::Graphics& g, const juce::Path& path, float width);
} // namespace screenviews
