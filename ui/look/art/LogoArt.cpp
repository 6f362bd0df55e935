// Draws the program's logo and writes it as the PNG that the program embeds (ui/look/art/logo.png):
//   look_logo_art <output.png>
// The monogram "GK" is built from glossy blue cubes inside a tilted orbit ring with a sparkle star.

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

namespace
{
// These bounds leave room for the ring as well as the letters. The ellipse alone spans up to 504
// pixels across before its tilt and its 13 pixel stroke.
constexpr int width = 560, height = 302;
// Cubes repeat every 25 pixels and show a 23 pixel face. The 8 pixel depth exceeds the 2 pixel
// gap, so a cube's side runs 6 pixels into the next cell, which is why drawLetter depends on its
// drawing order.
constexpr float cell = 25.0f, gap = 2.0f, depth = 8.0f;

// Each row has five characters and there are seven rows, the counts that drawLetter's loops
// assume. A '#' places a cube and anything else leaves the cell empty.
const char* const letterG[7] = { ".####", "#....", "#....", "#..##", "#...#", "#...#", ".###." };
const char* const letterK[7] = { "#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#" };

// The point x, y is the top left corner of the front face. The top and side lean up and to the
// right by the depth, so a cube at 0, 0 covers 0 to 31 across and -8 to 23 down.
void drawCube (juce::Graphics& g, float x, float y)
{
    const auto s = cell - gap;
    const juce::Colour light (0xffb9d6ffu), mid (0xff4d8dffu), deep (0xff1c46c8u), dark (0xff0f2a80u);

    juce::Path top;
    top.startNewSubPath (x, y);
    top.lineTo (x + depth, y - depth);
    top.lineTo (x + s + depth, y - depth);
    top.lineTo (x + s, y);
    top.closeSubPath();
    g.setGradientFill (juce::ColourGradient (light, x, y - depth, mid.brighter (0.3f), x + s, y, false));
    g.fillPath (top);

    juce::Path side;
    side.startNewSubPath (x + s, y);
    side.lineTo (x + s + depth, y - depth);
    side.lineTo (x + s + depth, y + s - depth);
    side.lineTo (x + s, y + s);
    side.closeSubPath();
    g.setGradientFill (juce::ColourGradient (deep, x + s, y, dark, x + s + depth, y + s, false));
    g.fillPath (side);

    const juce::Rectangle<float> face (x, y, s, s);
    g.setGradientFill (juce::ColourGradient (mid.brighter (0.2f), x, y, deep, x + s * 0.6f, y + s, false));
    g.fillRect (face);

    // Gloss: a soft white sheen across the upper left of the face.
    juce::Path gloss;
    gloss.startNewSubPath (x + 1.5f, y + 1.5f);
    gloss.lineTo (x + s - 1.5f, y + 1.5f);
    // The control point lies a little above the straight line between the two ends, so the lower
    // edge of the sheen bows towards the corner.
    gloss.quadraticTo (x + s * 0.45f, y + s * 0.3f, x + 1.5f, y + s * 0.62f);
    gloss.closeSubPath();
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.55f), x, y,
                                             juce::Colours::white.withAlpha (0.0f), x + s * 0.4f, y + s * 0.55f, false));
    g.fillPath (gloss);

    g.setColour (juce::Colour (0xff0a1c5cu).withAlpha (0.8f));
    g.drawRect (face, 1.0f);
    g.setColour (juce::Colours::white.withAlpha (0.5f));
    g.drawLine (x + 0.5f, y + 0.5f, x + s + depth - 0.5f, y - depth + 0.5f, 0.6f);
}

void drawLetter (juce::Graphics& g, const char* const* rows, float left, float top)
{
    // Bottom rows first and left to right, so nearer faces cover the sides and tops behind them.
    for (int row = 6; row >= 0; --row)
        for (int col = 0; col < 5; ++col)
            if (rows[row][col] == '#')
                drawCube (g, left + (float) col * cell, top + (float) row * cell);
}

// Samples the ellipse around the origin, tilts it there and only then moves it to the centre,
// since rotating after the move would swing the ring away. The path stays open for stroking.
juce::Path ringHalf (juce::Point<float> centre, float rx, float ry, float tilt, bool front)
{
    juce::Path ring;
    // Y grows downwards, so angles from 0 to pi give the lower half, which passes in front of the
    // letters. Each half stops short of its full turn: the front at 0.93 pi and the back at 1.86
    // pi, which leaves a gap at both ends of the ring.
    const auto from = front ? 0.0f : juce::MathConstants<float>::pi;
    const auto to = front ? juce::MathConstants<float>::pi * 0.93f : juce::MathConstants<float>::twoPi * 0.93f;
    const int steps = 120;

    for (int i = 0; i <= steps; ++i)
    {
        const auto a = from + (to - from) * (float) i / (float) steps;
        const juce::Point<float> p (rx * std::cos (a), ry * std::sin (a));
        const auto rotated = p.rotatedAboutOrigin (tilt) + centre;

        if (i == 0)
            ring.startNewSubPath (rotated);
        else
            ring.lineTo (rotated);
    }

    return ring;
}

// Three strokes of one path, from wide and translucent to thin and pale, read as a lit tube. The
// order matters because each narrower stroke lies on top of the last.
void strokeRing (juce::Graphics& g, const juce::Path& ring)
{
    g.setColour (juce::Colour (0xff1f4fd8u).withAlpha (0.55f));
    g.strokePath (ring, juce::PathStrokeType (13.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (juce::Colour (0xff4d8dffu));
    g.strokePath (ring, juce::PathStrokeType (7.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (juce::Colour (0xffcfe2ffu).withAlpha (0.85f));
    g.strokePath (ring, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void drawSparkle (juce::Graphics& g, juce::Point<float> c, float r)
{
    juce::Path star;
    for (int i = 0; i < 8; ++i)
    {
        const auto a = (float) i * juce::MathConstants<float>::pi / 4.0f;
        // Even corners reach the full radius and odd ones 22 percent of it, which gives four
        // points. Corner 0 has angle 0 and so points straight up.
        const auto radius = (i % 2 == 0) ? r : r * 0.22f;
        const juce::Point<float> p (c.x + radius * std::sin (a), c.y - radius * std::cos (a));
        if (i == 0) star.startNewSubPath (p); else star.lineTo (p);
    }
    star.closeSubPath();

    // The glow ends in the same blue with zero alpha, so it fades out without a change of hue
    // exactly at the edge of the ellipse filled below.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xaa7fb0ffu), c.x, c.y, juce::Colour (0x007fb0ffu), c.x + r * 1.3f, c.y, true));
    g.fillEllipse (c.x - r * 1.3f, c.y - r * 1.3f, r * 2.6f, r * 2.6f);
    g.setColour (juce::Colour (0xffe8f1ffu));
    g.fillPath (star);
}
}

int main (int argc, char* argv[])
{
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: look_logo_art <output.png>\n");
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    // The image starts cleared to transparent, so the area around the artwork stays see-through in
    // the PNG.
    juce::Image logo (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (logo);

    const juce::Point<float> centre (280.0f, 160.0f);
    const auto tilt = -0.2f;
    // The back half goes down before the letters and the front half after them, so the ring
    // appears to pass around the monogram.
    strokeRing (g, ringHalf (centre, 252.0f, 74.0f, tilt, false));

    // Two letters of five cells and one empty column make 11 cells, or 275 pixels. The left edge
    // is then 280 - 137.5 = 142.5, and the second letter starts six cells on, at 292.5.
    const auto lettersWidth = 11.0f * cell;
    const auto left = (float) width / 2.0f - lettersWidth / 2.0f;
    const auto top = 160.0f - 3.5f * cell + 4.0f;
    drawLetter (g, letterG, left, top);
    drawLetter (g, letterK, left + 6.0f * cell, top);

    strokeRing (g, ringHalf (centre, 252.0f, 74.0f, tilt, true));

    // Repeats the calculation of ringHalf for the last point of the back half, so that the star
    // sits on the ring's open end. The radii, the 0.93 and the tilt must change together with
    // those calls.
    const auto end = juce::Point<float> (252.0f * std::cos (juce::MathConstants<float>::twoPi * 0.93f),
                                         74.0f * std::sin (juce::MathConstants<float>::twoPi * 0.93f)).rotatedAboutOrigin (tilt) + centre;
    drawSparkle (g, end, 26.0f);

    const juce::File out (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    // FileOutputStream appends to a file that exists, so the old picture has to go first.
    out.deleteFile();
    juce::FileOutputStream stream (out);
    juce::PNGImageFormat png;

    if (! stream.openedOk() || ! png.writeImageToStream (logo, stream))
    {
        std::fprintf (stderr, "could not write %s\n", argv[1]);
        return 1;
    }

    return 0;
}
