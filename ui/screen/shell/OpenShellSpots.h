#pragma once

#include "ui/screen/shell/ShellZones.h"

#include <vector>

/** A place on the shell where a round sticker of this radius fits (design units). */
struct ShellSpot
{
    float x = 0.0f, y = 0.0f, radius = 0.0f;
    bool operator== (const ShellSpot& o) const { return x == o.x && y == o.y && radius == o.radius; }
};

/** The outline flattened once into a polygon, for the many containment tests of the scan. */
class OutlinePolygon
{
public:
    explicit OutlinePolygon (const juce::Path& outline, float tolerance = 1.0f);
    bool contains (juce::Point<float> p) const;

private:
    std::vector<juce::Point<float>> points;
    juce::Rectangle<float> box;
};

/** The largest radius, 12 up to 48 in steps of 2, whose ring of 16 points at radius + 8 lies inside the outline and
    whose square of side 2 r + 12 touches no zone; 0 when even 12 fails. */
float openSpotRadius (const OutlinePolygon& outline, const std::vector<ShellZone>& zones, float x, float y);

/** Every point of the 16-unit grid (x 20..1300, y 70..970) inside the outline with an open radius of at least 20,
    row by row; the single spot (-999, -999, 0) when there is none. */
std::vector<ShellSpot> scanOpenShellSpots (const OutlinePolygon& outline, const std::vector<ShellZone>& zones);
