#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** A drawn body: centreline samples every 6 units from the tail tip (index 0) to the head end, a unit normal
    and a full width per point. The creature bodies, the controller outline and the signature body all use it. */
struct BodyPath
{
    std::vector<juce::Point<float>> points, normals;
    std::vector<float> widths;

    int size() const noexcept { return (int) points.size(); }

    /** points[k] + normals[k] * side * width / 2 with k clamped to the body; side -1..1 runs across it. */
    juce::Point<float> edgePoint (int index, float side) const noexcept;

    /** The full width at an index clamped to the body (0 for an empty body). */
    float widthAt (int index) const noexcept;

    /** (count - 1) * fraction truncated and clamped to the body. */
    int indexAt (float fraction) const noexcept;

    /** Unit central-difference tangent, (1, 0) below two points; at the head end it points toward the head. */
    juce::Point<float> tangentAt (int index) const noexcept;

    /** Closed outline: the pointed tail tip, the minus edge to the head end, the plus edge back. */
    juce::Path outline() const;
};

/** Unit normals (-d.y, d.x) / max(|d|, 0.0001) of the central differences of a centreline. */
std::vector<juce::Point<float>> centralNormals (const std::vector<juce::Point<float>>& points);

/** The fixed body coiled around the controller rim (565 points), built once on first use. */
const BodyPath& signatureBodyPath();

/** Builds the signature body from its 28 control points; signatureBodyPath keeps the one copy. */
BodyPath buildSignatureBodyPath();

/** Index of the signature body point nearest p; the first of equal distances wins. */
int nearestSignatureBodyIndex (juce::Point<float> p);

/** The head frame of the signature body: origin at its last point, x along the end tangent, y along the end
    normal, 40 units across the body end. */
juce::AffineTransform signatureHeadTransform();

/** Diffuse light of a tube seen across its width (side -1..1) at a body normal; the specular light goes to
    specularOut. Both lights come from the upper left. */
float tubeLight (float side, juce::Point<float> normal, float& specularOut) noexcept;

/** Closed band along the points, its width running linearly by point index from startWidth to endWidth;
    empty below two points. */
juce::Path ribbonPath (const std::vector<juce::Point<float>>& points, float startWidth, float endWidth);

/** segments + 1 points of the cubic Bezier p0 c1 c2 p3, exactly p0 first and p3 last. */
std::vector<juce::Point<float>> sampleCubic (juce::Point<float> p0, juce::Point<float> c1, juce::Point<float> c2,
                                             juce::Point<float> p3, int segments);
