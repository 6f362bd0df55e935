#pragma once

#include "skins/art/BodyPath.h"
#include "skins/creature/CreatureSkin.h"

#include <vector>

struct CreaturePaint;

/** Full body width of a row: 1.25 x size, at least 56, capped by the spine shape (44, 72 or 66; 60 for fire). */
int bodyWidth (const Creature& row) noexcept;

/** The control points of a spine shape 0..5 (mirrored when the table says so) and whether the normals flip. */
void bodyControlPoints (int shape, bool mirrored, std::vector<juce::Point<float>>& points, bool& flip);

/** Width of a body family at t (0 tail tip .. 1 head end) of point k, for a body W wide. */
float bodyWidthAt (int family, float t, int k, float W) noexcept;

float easeOutQuad (float t) noexcept;

/** Samples the spine, resamples it every 6 units and lays the family's widths along it. */
BodyPath buildBodyRibbon (int shape, bool mirrored, int family, float W);

/** The cached body of a skin (built on first use, kept for the life of the process); never null. */
const BodyPath* bodyRibbon (const CreatureSkin& skin);

/** Origin at the head end, x forward along the spine, y along the end normal, one unit = last width / 40;
    the identity below two points. */
juce::AffineTransform headFrame (const BodyPath& ribbon) noexcept;

/** Closed body outline through every step-th point: pointed tail tip, square head end. */
juce::Path bodyOutline (const BodyPath& ribbon, int step);

/** Whether a design-frame point lies on the controller shell. */
bool insideShell (juce::Point<float> p) noexcept;

/** A body index near fraction whose span back..forward stays on the shell and off the touchpad. */
int findClearIndex (const CreaturePaint& paint, float fraction, int back, int forward, float offset);
