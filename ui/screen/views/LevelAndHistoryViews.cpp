// WARP, WAVEFORM, METERS, TOWERS, PHOSPHOR, SOUNDOGRAPH and MOSAIC.

#include "ui/screen/views/ViewContext.h"
#include "ui/look/DrawingHelpers.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/LayerCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace screenviews
{
// Paints four drifting clouds, a core that grows with the loudness and the stars as streaks, then
// lays the onset flash over all of them.
void paintWarp (ViewContext& v)
{
    auto& g = v.g;
    const float M = 0.5f * std::max (v.w, v.h);

    for (int k = 0; k < 4; ++k)
    {
        // Odd and even clouds circle in opposite directions, each starting about a quarter turn
        // after the one before.
        const float direction = (k % 2 == 1) ? 1.0f : -1.0f;
        const float a = 0.05f * v.t * direction + 1.57f * (float) k;
        const float nx = v.cx + 0.45f * M * std::cos (a), ny = v.cy + 0.3f * M * std::sin (a);
        const float r = (0.5f + 0.1f * (float) k) * M;

        // An empty view makes M zero, which leaves nothing to draw and no length for the gradient.
        if (r <= 0.0f)
            continue;

        juce::ColourGradient nebula (v.P (0.35f + 0.15f * (float) k, 0.08f + 0.08f * v.loud), nx, ny,
                                     v.P (0.3f, 0.0f), nx + r, ny, true);
        g.setGradientFill (nebula);
        g.fillEllipse (nx - r, ny - r, 2.0f * r, 2.0f * r);
    }

    // The radius runs from 30 at silence to 120 at loudness 1 and does not follow the view's size.
    const float rc = 3.0f * (10.0f + 30.0f * v.loud);
    juce::ColourGradient core (white (0.35f + 0.4f * v.loud), v.cx, v.cy, v.P (0.8f, 0.0f), v.cx + rc, v.cy, true);
    g.setGradientFill (core);
    g.fillEllipse (v.cx - rc, v.cy - rc, 2.0f * rc, 2.0f * rc);

    const float reach = 0.35f * M;

    for (const auto& s : v.visuals.stars)
    {
        // The position is divided by the depth, so the floor of 0.02 keeps a very near star from a
        // division by zero.
        const float z = std::max (s.z, 0.02f);
        // The tail is the same star at a greater depth, hence nearer the centre. At z = 0.5 it
        // lies at 0.54 in silence and at 0.66 with loudness 1, so loud music draws longer streaks.
        const float z2 = z + (0.02f + 0.06f * v.loud) / z;
        const float px = (s.x + 0.3f * v.sx) / z * reach + v.cx, py = (s.y + 0.3f * v.sy) / z * reach + v.cy;
        const float qx = (s.x + 0.3f * v.sx) / z2 * reach + v.cx, qy = (s.y + 0.3f * v.sy) / z2 * reach + v.cy;
        // Near stars are stronger and thicker: z = 0.2 gives alpha 1 and width 2, z = 1 gives
        // alpha 0.2 and the least width of 0.8.
        g.setColour (v.P (1.0f - z, juce::jlimit (0.1f, 1.0f, 1.2f - z)));
        g.drawLine (qx, qy, px, py, std::max (2.5f * (1.0f - z), 0.8f));
    }

    if (v.visuals.onsetFlash > 0.05f)
    {
        g.setColour (v.P (0.9f, 0.25f * v.visuals.onsetFlash));
        g.fillRect (v.x, v.y, v.w, v.h);
    }
}

namespace
{
/** WAVEFORM's envelopes filled and the peak one stroked as paths, where they cannot be drawn by column. */
void strokeEnvelopePaths (ViewContext& v, const WaveformEnvelopes& e)
{
    // Walks the upper edge from the oldest column at the left to the newest, then the lower edge
    // back, so one closed shape holds both halves. That makes 2 (n + 1) points, each taking a
    // marker and two coordinates in the path.
    const auto envelope = [&e] (const float* level)
    {
        juce::Path path;
        path.preallocateSpace (6 * (e.n + 1) + 8);
        for (int k = e.n; k >= 0; --k)
        {
            const juce::Point<float> p (e.right - (float) k * e.step, e.mid - level[k]);
            if (k == e.n)
                path.startNewSubPath (p);
            else
                path.lineTo (p);
        }
        for (int k = 0; k <= e.n; ++k)
            path.lineTo (e.right - (float) k * e.step, e.mid + level[k]);
        path.closeSubPath();
        return path;
    };
    // Kept in a variable because it is filled here and stroked last, on top of the rms shape.
    const auto peakPath = envelope (e.peak);
    v.g.setGradientFill (e.peakFill);
    v.g.fillPath (peakPath);
    v.g.setGradientFill (e.rmsFill);
    v.g.fillPath (envelope (e.rms));
    v.g.setColour (e.strokeColour);
    v.g.strokePath (peakPath, plainStroke (e.strokeWidth));
}
} // namespace

// The newest column stands at xr, 90% across the view, and k counts columns back in time to the
// left. Levels are gathered first and then drawn by column if possible, otherwise as paths.
void paintWaveform (ViewContext& v)
{
    auto& g = v.g;
    const auto& an = v.analyser;
    const float xr = v.x + 0.9f * v.w;
    const float W = 0.9f * v.w;
    // About one column per 1.25 units: a W of 900 gives 720. The inner clamp bounds the value
    // before the cast, since converting a float too large for an int is undefined.
    const int n = juce::jlimit (60, 2047, (int) juce::jlimit (0.0f, 4096.0f, W / 1.25f));
    const float cw = W / (float) n;
    const float midY = v.cy;
    const float amp = 0.46f * v.h * juce::jlimit (0.4f, 1.6f, 1.0f + 0.6f * v.sy);

    g.setColour (v.P (0.35f, 0.1f));
    g.fillRect (v.x, v.y, W, v.h);

    for (int k = 0; k <= n; ++k)
    {
        // Grid lines belong to absolute column numbers, so they scroll along with the waveform.
        // Every 60th column gets a line and every 240th a stronger one; a negative number lies
        // before the first column and gets none.
        const std::int64_t col = an.columnCount - 1 - k;

        if (col >= 0 && col % 60 == 0)
        {
            g.setColour (v.P (0.6f, col % 240 == 0 ? 0.22f : 0.08f));
            g.fillRect (xr - (float) k * cw, v.y, 1.0f, v.h);
        }
    }

    g.setColour (v.P (0.6f, 0.1f));
    g.fillRect (v.x, midY - amp * 0.5f, v.w, 1.0f);
    g.fillRect (v.x, midY + amp * 0.5f, v.w, 1.0f);

    // Ring slot of the column k steps back from the newest, which sits just before columnIndex.
    // The remainder of a negative number is negative in C++, so the size is added and the
    // remainder taken again: index 0 with k = 0 gives the last slot.
    auto slot = [&] (int k) { return (size_t) (((an.columnIndex - 1 - k) % ScreenAnalyser::columnSlots + ScreenAnalyser::columnSlots) % ScreenAnalyser::columnSlots); };
    juce::ColourGradient peakFill (v.P (0.45f), 0.0f, midY - amp, v.P (0.45f), 0.0f, midY + amp, false);
    peakFill.addColour (0.5, v.P (0.85f));
    juce::ColourGradient rmsFill (v.P (0.7f), 0.0f, midY - 0.6f * amp, v.P (0.7f), 0.0f, midY + 0.6f * amp, false);
    rmsFill.addColour (0.5, v.P (1.0f));

    auto& scratch = v.visuals.waveformScratch;
    // One more than n because the loops run to n inclusive. The vectors live in the visuals, so
    // later paints reuse their storage.
    scratch.peakLevels.resize ((size_t) n + 1);
    scratch.rmsLevels.resize ((size_t) n + 1);
    for (int k = 0; k <= n; ++k)
    {
        // Limited to 1 before scaling, so a high gain flattens the peaks at amp instead of letting
        // them leave the band.
        scratch.peakLevels[(size_t) k] = std::min (an.columnPeak[slot (k)] * an.scopeGain, 1.0f) * amp;
        scratch.rmsLevels[(size_t) k] = std::min (an.columnRms[slot (k)] * an.scopeGain, 1.0f) * amp;
    }
    // Holds bare pointers into the scratch vectors, which must not be resized until the envelopes
    // are drawn.
    WaveformEnvelopes envelopes { n, xr, cw, midY, amp, scratch.peakLevels.data(), scratch.rmsLevels.data(),
                                  peakFill, rmsFill, v.P (0.95f, 0.55f), 1.0f };
    // A false result means the columns could not be plotted directly, and the slower paths draw
    // the same envelopes.
    if (! plotWaveformEnvelopes (v, envelopes))
        strokeEnvelopePaths (v, envelopes);

    g.setColour (white (0.35f));
    g.fillRect (v.x, midY - 0.5f, W, 1.0f);

    juce::ColourGradient now (v.P (0.9f, 0.0f), xr - 0.08f * v.w, v.y, v.P (0.9f, 0.28f + 0.3f * an.onset), xr, v.y, false);
    g.setGradientFill (now);
    g.fillRect (xr - 0.08f * v.w, v.y, 0.08f * v.w, v.h);

    g.setColour (v.P (0.6f, 0.2f));
    g.fillRect (xr, midY - 0.5f, v.right - xr, 1.0f);

    g.setColour (white (0.9f));
    g.fillRect (xr - 1.0f, v.y, 2.0f, v.h);

    // One marker above and one below the waveform; s mirrors the offsets so that both point
    // inwards.
    for (float s : { -1.0f, 1.0f })
    {
        const float apexY = midY + s * (amp + 8.0f);
        juce::Path triangle;
        triangle.addTriangle (xr, apexY, xr - 5.0f, apexY + 6.0f * s, xr + 5.0f, apexY + 6.0f * s);
        g.fillPath (triangle);
    }

    const int newestSlot = ((an.columnIndex - 1) % ScreenAnalyser::columnSlots + ScreenAnalyser::columnSlots) % ScreenAnalyser::columnSlots;
    // The same scaling as the envelope's newest column, so the two dots sit on its edges.
    const float e = std::min (an.columnPeak[(size_t) newestSlot] * an.scopeGain, 1.0f) * amp;
    g.setColour (v.P (1.0f));
    g.fillEllipse (xr - 3.0f, midY - e - 3.0f, 6.0f, 6.0f);
    g.fillEllipse (xr - 3.0f, midY + e - 3.0f, 6.0f, 6.0f);
}

namespace
{
// Maps -60..0 dB onto 0..1: a value of 0.5 is about -6 dB and gives 0.9. Zero or less takes the
// -80 dB floor, which ends at 0 after the clamp.
float meterLevel (float value) noexcept
{
    const float db = value > 0.0f ? std::max (20.0f * std::log10 (value), -80.0f) : -80.0f;
    return juce::jlimit (0.0f, 1.0f, (db + 60.0f) / 60.0f);
}

// The segments show the rms and the white line the peak, both on meterLevel's scale.
void paintMeterColumn (ViewContext& v, juce::Rectangle<float> box, float rms, float peak, const juce::String& label)
{
    auto& g = v.g;
    const float mx = box.getX(), my = box.getY(), mw = box.getWidth(), mh = box.getHeight();
    const float bottom = box.getBottom();

    g.setColour (juce::Colour (0xff0b0e16u));
    g.fillRect (box);

    const float top = bottom - meterLevel (rms) * mh;

    // The height is the divisor in the ramp position below, so a column without height skips its
    // segments.
    if (mh > 0.0f)
    {
        // Counts up from the bottom in steps of 4, so the gaps stay in place while the level
        // moves.
        for (float yy = bottom - 3.0f; yy > top; yy -= 4.0f)
        {
            g.setColour (juce::Colour (levelRampColour ((bottom - yy) / mh, v.accent.getARGB())));
            g.fillRect (mx + 2.0f, yy, mw - 4.0f, 3.0f);
        }
    }

    g.setColour (juce::Colours::white);
    g.fillRect (mx, bottom - meterLevel (peak) * mh - 1.0f, mw, 2.0f);

    if (v.fullSize)
    {
        // The text goes down to -80.0 dB, although the line already rests at the bottom from -60
        // dB.
        const float db = peak > 0.0f ? std::max (20.0f * std::log10 (peak), -80.0f) : -80.0f;
        g.setFont (bodyFont (9.0f, true));
        g.setColour (juce::Colours::white);
        drawFitText (g, label + " " + juce::String (db, 1) + " dB",
                     juce::Rectangle<float> (mx - 20.0f, my - 14.0f, mw + 40.0f, 12.0f), juce::Justification::centred);
    }
}
} // namespace

void paintMeters (ViewContext& v)
{
    auto& g = v.g;
    const auto& an = v.analyser;
    const float ax = v.x + 16.0f, ay = v.y + 14.0f;
    // A view smaller than its margins would give negative sizes, so they stop at 0.
    const float aw = std::max (v.w - 32.0f, 0.0f), ah = std::max (v.h - 28.0f, 0.0f);
    const float top = ay + (v.fullSize ? 14.0f : 6.0f);
    const float span = std::max (ay + ah - top, 0.0f);
    // The foot takes no more than the span, which keeps the meter height from going negative. A
    // full size view 228 high leaves a span of 186, a foot of 26 and meters of 160.
    const float foot = std::min (span, v.fullSize ? 26.0f : 12.0f);
    const float meterH = span - foot;
    const float mw = std::max (std::min (0.18f * aw, 60.0f), 0.0f);
    // The two columns stand 10 to either side of the middle, so 20 lies between them.
    const juce::Rectangle<float> left (ax + aw * 0.5f - mw - 10.0f, top, mw, meterH);
    const juce::Rectangle<float> right (ax + aw * 0.5f + 10.0f, top, mw, meterH);

    if (v.fullSize)
    {
        g.setFont (bodyFont (8.0f, false));
        g.setColour (white (0.35f));

        for (int d = 0; d >= -60; d -= 6)
        {
            // Uses the same 60 dB range as meterLevel, so the ticks match the columns: -30 dB sits
            // at half height. Changing one range means changing the other.
            const float yy = top + meterH - (float) (d + 60) / 60.0f * meterH;
            g.fillRect (left.getX() - 26.0f, std::floor (yy), 22.0f, 1.0f);
            drawFitText (g, juce::String (d), juce::Rectangle<float> (left.getX() - 58.0f, yy - 6.0f, 30.0f, 12.0f),
                         juce::Justification::centredRight);
        }
    }

    paintMeterColumn (v, left, an.rmsHoldL, an.peakL, "L");
    paintMeterColumn (v, right, an.rmsHoldR, an.peakR, "R");

    const float footTop = top + meterH;
    const juce::Rectangle<float> bar (ax + 0.15f * aw, footTop + 0.25f * foot, 0.7f * aw, 0.5f * foot);
    g.setColour (juce::Colour (0xff0b0e16u));
    g.fillRect (bar);

    // A correlation that is not finite would pass through the clamp into the coordinates, so it is
    // shown as 0, in the middle.
    const float c = std::isfinite (an.correlation) ? juce::jlimit (-1.0f, 1.0f, an.correlation) : 0.0f;
    const float bc = bar.getCentreX();
    const float pos = bc + c * bar.getWidth() * 0.5f;
    g.setColour (c < 0.0f ? juce::Colour (0xffff3d5au) : v.P (0.8f));
    // The fill starts at whichever end lies further left, since a rectangle needs a positive
    // width. The extra 2 keeps it visible at zero.
    g.fillRect (std::min (bc, pos), bar.getY(), std::abs (pos - bc) + 2.0f, bar.getHeight());
    g.setColour (juce::Colours::white);
    g.fillRect (pos - 1.0f, bar.getY() - 2.0f, 2.0f, bar.getHeight() + 4.0f);

    if (v.fullSize)
    {
        g.setFont (bodyFont (8.5f, true));
        drawFitText (g, "-1", juce::Rectangle<float> (bar.getX() - 34.0f, bar.getY(), 30.0f, bar.getHeight()),
                     juce::Justification::centredRight);
        drawFitText (g, "+1  PHASE", juce::Rectangle<float> (bar.getRight() + 4.0f, bar.getY(), 80.0f, bar.getHeight()),
                     juce::Justification::centredLeft);
    }
}

// Draws a floor grid and twelve towers of stacked blocks, one for each coarse band, seen from
// above at a slant.
void paintTowers (ViewContext& v)
{
    auto& g = v.g;
    const float gy = v.bottom - 10.0f;
    const float cell = v.w / 12.0f;
    const float s = std::min (0.7f * cell, 26.0f);
    const float half = s * 0.5f;

    g.setColour (v.P (0.5f, 0.12f));

    // Each line starts at 0.6 and ends at 1.6 cells per step from the centre, so the fan widens
    // towards the viewer.
    for (int k = -8; k <= 8; ++k)
        g.drawLine (v.cx + 0.6f * (float) k * cell, gy - 30.0f, v.cx + 1.6f * (float) k * cell, v.bottom, 0.8f);

    for (float yy = gy - 30.0f; yy < v.bottom; yy += 8.0f)
        g.fillRect (v.x, yy, v.w, 1.0f);

    // Block size divides the height below, so a view without width stops here.
    if (s <= 0.0f)
        return;

    for (int c = 0; c < 12; ++c)
    {
        // Blocks are 0.55 s high. With v.h = 330, s = 20 and a band of 0.5 this is 150 / 11, cut
        // to 13 whole blocks. The clamp comes before the cast and also bounds the work.
        const int nb = (int) juce::jlimit (0.0f, 4096.0f, v.visuals.coarseBands[(size_t) c] * (v.h - 30.0f) / (0.55f * s));
        // Towers shift sideways in proportion to their distance from column 6, which itself stays
        // put.
        const float x0 = v.x + (float) c * cell + (cell - s) * 0.5f + (float) (c - 6) * v.sx * 1.8f;

        for (int b = 0; b < nb; ++b)
        {
            // Goes from the floor up, so each block paints over the top of the one beneath it.
            const float yb = gy - 0.55f * s * (float) b;
            const auto colour = v.P ((float) b / 14.0f);

            juce::Path topFace, leftFace, rightFace;
            // The three faces share their corners, so no gap opens between them: a diamond on top
            // with the left and right sides hanging from its front edges.
            topFace.addQuadrilateral (x0, yb - half, x0 + half, yb - 1.5f * half, x0 + s, yb - half, x0 + half, yb - 0.5f * half);
            leftFace.addQuadrilateral (x0, yb - half, x0 + half, yb - 0.5f * half, x0 + half, yb + 0.5f * half, x0, yb);
            rightFace.addQuadrilateral (x0 + half, yb - 0.5f * half, x0 + s, yb - half, x0 + s, yb, x0 + half, yb + 0.5f * half);

            g.setColour (lightened (colour, 2.0f / 3.0f));
            g.fillPath (topFace);
            g.setColour (colour);
            g.fillPath (leftFace);
            // The right side keeps the alpha and takes 62.5% of each channel, which puts it in
            // shade beside the left one.
            g.setColour (juce::Colour ((juce::uint8) (colour.getRed() * 0.625f), (juce::uint8) (colour.getGreen() * 0.625f),
                                       (juce::uint8) (colour.getBlue() * 0.625f), colour.getAlpha()));
            g.fillPath (rightFace);

            g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x59));
            g.strokePath (leftFace, plainStroke (0.6f));
            g.strokePath (rightFace, plainStroke (0.6f));

            // Only the topmost block shows its whole upper face, so it alone gets the bright edge
            // and the glow.
            if (b == nb - 1)
            {
                g.setColour (white (0.6f));
                g.strokePath (topFace, plainStroke (1.0f));
                g.setColour (withAlphaOf (colour, 0.25f));
                g.fillEllipse (x0 - 0.2f * s, yb - 2.2f * half, 1.4f * s, 1.6f * half);
            }
        }
    }
}

namespace
{
/** Bilinear sample of ARGB pixels p00 p10 / p01 p11 at 1/256 steps (fx, fy), as the framework's resampler mixes
    them: each channel (sum of weight x value + 0x8000) >> 16. */
inline std::uint32_t mixFour (std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11,
                              std::uint32_t fx, std::uint32_t fy) noexcept
{
    // Most of a faded trace is empty.
    if ((p00 | p10 | p01 | p11) == 0)
        return 0;
    // The four weights add up to 65536. A channel of 255 in all four pixels gives 255 x 65536 +
    // 0x8000, which fits 32 bits and shifts back to exactly 255, so no channel spills into the
    // next.
    const std::uint32_t w00 = (256 - fx) * (256 - fy), w10 = fx * (256 - fy), w11 = fx * fy, w01 = (256 - fx) * fy;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const std::uint32_t c = 0x8000u + w00 * ((p00 >> shift) & 255u) + w10 * ((p10 >> shift) & 255u)
                                + w01 * ((p01 >> shift) & 255u) + w11 * ((p11 >> shift) & 255u);
        out |= (c >> 16) << shift;
    }
    return out;
}

/** Premultiplied ARGB pixel p scaled by coverage level (0..255) as the framework blends a partly covered pixel. */
inline std::uint32_t scaledBy (std::uint32_t p, std::uint32_t level) noexcept
{
    // The added 1 makes level 255 a factor of 256, which leaves the pixel unchanged. Level 127
    // gives 128, so a channel of 200 becomes 100.
    const std::uint32_t f = level + 1;
    // Works on two channels at once. Each has 16 bits of room and 255 x 256 fits in them, so
    // neither disturbs the other.
    const std::uint32_t rb = (((p & 0x00ff00ffu) * f) >> 8) & 0x00ff00ffu;
    const std::uint32_t ag = ((((p >> 8) & 0x00ff00ffu) * f) >> 8) & 0x00ff00ffu;
    return rb | (ag << 8);
}

/** The share of pixel [i, i + 1) inside [from, to]. */
inline float shareOf (int i, float from, float to) noexcept
{
    // With from = 3.25, pixel 3 gets 0.75. A pixel wholly outside gives a negative length, which
    // the clamp turns into 0.
    return juce::jlimit (0.0f, 1.0f, std::min (to, (float) i + 1.0f) - std::max (from, (float) i));
}
} // namespace

// Resamples the visible part of source into picture at device resolution, then copies that pixel
// for pixel. False means nothing was drawn and the caller must draw the image itself; true also
// covers the case where no part is visible. The picture and columns belong to the caller and are
// only storage kept for the next call, so their old contents do not matter.
bool drawStretchedPicture (juce::Graphics& g, const juce::Image& source, juce::Rectangle<float> box,
                           juce::Image& picture, std::vector<int>& columns)
{
    const auto device = softwareDeviceTransform (g);
    if (! device)
        return false;
    const auto m = *device;
    // The loops below map rows and columns separately, which holds only for a positive scale with
    // a shift. Rotated, skewed or mirrored contexts are left to the caller.
    if (! (m.mat00 > 0.0f && m.mat11 > 0.0f) || m.mat01 != 0.0f || m.mat10 != 0.0f)
        return false;
    // The pixels are read as whole 32-bit ARGB values, so another format cannot be handled here.
    if (! source.isValid() || source.getFormat() != juce::Image::ARGB)
        return false;

    const auto onDevice = box.transformedBy (m);
    if (! onDevice.isFinite() || onDevice.isEmpty())
        return false;
    // The clip limits the work: a large box of which little shows costs only the pixels that show.
    const auto shown = g.getClipBounds().toFloat().transformedBy (m).getSmallestIntegerContainer();
    const auto area = onDevice.getSmallestIntegerContainer().getIntersection (shown);
    if (area.isEmpty())
        return true;

    // Made anew only when the size changes. It is not cleared, because the loops write every pixel
    // of it.
    if (picture.getWidth() != area.getWidth() || picture.getHeight() != area.getHeight())
        picture = juce::Image (juce::Image::ARGB, area.getWidth(), area.getHeight(), false, juce::SoftwareImageType());

    const int sw = source.getWidth(), sh = source.getHeight();
    const int maxX = sw - 1, maxY = sh - 1;
    // Device pixel centre to picture position in 1/256 steps, less half a pixel, as the framework maps them.
    const float toSourceX = (float) sw / onDevice.getWidth(), toSourceY = (float) sh / onDevice.getHeight();
    // Pixel centres lie half a pixel in, hence the 128. At double size the first device pixel
    // reads position 0.25, which gives 64 - 128 = -64, a point before the first centre.
    const auto hiRes = [] (float at) { return (int) (at * 256.0f) - 128; };
    // The horizontal mapping is the same in every row, so it is worked out once per column.
    columns.resize ((size_t) area.getWidth());
    for (int i = 0; i < area.getWidth(); ++i)
        columns[(size_t) i] = hiRes (((float) (area.getX() + i) + 0.5f - onDevice.getX()) * toSourceX);

    const juce::Image::BitmapData from (source, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData to (picture, juce::Image::BitmapData::writeOnly);
    // The rows are indexed as 32-bit values, so pixels of another size would be read at wrong
    // places.
    if (from.pixelStride != 4 || to.pixelStride != 4)
        return false;
    const auto pixelAt = [&from] (int x, int y)
    {
        return reinterpret_cast<const std::uint32_t*> (from.getLinePointer (y))[x];
    };

    for (int r = 0; r < area.getHeight(); ++r)
    {
        const int py = area.getY() + r;
        const int hy = hiRes (((float) py + 0.5f - onDevice.getY()) * toSourceY);
        // The shift rounds down and the mask keeps the rest, also below zero: -64 becomes pixel -1
        // with fraction 192.
        const int ly = hy >> 8;
        const auto fy = (std::uint32_t) (hy & 255);
        const float rowShare = shareOf (py, onDevice.getY(), onDevice.getBottom());
        auto* out = reinterpret_cast<std::uint32_t*> (to.getLinePointer (r));
        // Mixing needs this line and the next one, so the last line does not count as inside.
        const bool rowInside = ly >= 0 && ly < maxY;
        const auto* line0 = reinterpret_cast<const std::uint32_t*> (from.getLinePointer (juce::jlimit (0, maxY, ly)));
        // Outside the picture there is no next line to read, so the clamped edge line stands in
        // for both.
        const auto* line1 = rowInside ? reinterpret_cast<const std::uint32_t*> (from.getLinePointer (ly + 1)) : line0;

        for (int i = 0; i < area.getWidth(); ++i)
        {
            const int hx = columns[(size_t) i];
            const int lx = hx >> 8;
            const auto fx = (std::uint32_t) (hx & 255);
            const bool columnInside = lx >= 0 && lx < maxX;
            std::uint32_t p;
            if (columnInside && rowInside)
                p = mixFour (line0[lx], line0[lx + 1], line1[lx], line1[lx + 1], fx, fy);
            else if (columnInside)
                p = mixFour (line0[lx], line0[lx + 1], line0[lx], line0[lx + 1], fx, 0);
            else if (rowInside)
            {
                // Left or right of the picture the nearest edge column is repeated and only the
                // rows are mixed.
                const int cx = lx < 0 ? 0 : maxX;
                p = mixFour (line0[cx], line0[cx], line1[cx], line1[cx], 0, fy);
            }
            else
                p = pixelAt (juce::jlimit (0, maxX, lx), juce::jlimit (0, maxY, ly));

            // The picture's own edges fall inside device pixels: those take their share.
            const int px = area.getX() + i;
            // Only pixels that may contain an edge of the box pay for the coverage sums; the rest
            // keep full strength.
            if (rowShare < 1.0f || px < (int) onDevice.getX() + 1 || px + 1 > (int) onDevice.getRight())
            {
                const float share = rowShare * shareOf (px, onDevice.getX(), onDevice.getRight());
                // Rounds the share to 0..255: 0.75 becomes 191. A full 255 skips the scaling.
                const auto level = (std::uint32_t) (share * 255.0f + 0.5f);
                p = level >= 255u ? p : scaledBy (p, level);
            }
            out[i] = p;
        }
    }

    // Copied unscaled: a 32nd of a pixel past the grid keeps rounding from tipping it into a resample.
    const juce::Graphics::ScopedSaveState keep (g);
    // Cancels the context's own scale so that one pixel of the picture lands on one device pixel.
    // The saved state above puts the transform back on return.
    g.addTransform (m.inverted());
    g.setOpacity (1.0f);
    constexpr float nudge = 8.0f / 256.0f;
    g.drawImageTransformed (picture, juce::AffineTransform::translation ((float) area.getX() + nudge,
                                                                          (float) area.getY() + nudge));
    return true;
}

// Draws the rings, axes and glow in a centred square, then the trace picture over them.
void paintPhosphor (ViewContext& v)
{
    auto& g = v.g;
    const float S = std::min (v.w, v.h);
    const float sqX = v.cx - S * 0.5f + 30.0f * v.sx, sqY = v.cy - S * 0.5f;
    const float mx = sqX + S * 0.5f, my = sqY + S * 0.5f;

    g.setColour (v.P (0.6f, 0.08f));

    for (float d : { 0.2f, 0.4f, 0.6f, 0.8f })
        g.drawEllipse (mx - d * S * 0.5f, my - d * S * 0.5f, d * S, d * S, 0.7f);

    g.drawLine (sqX, my, sqX + S, my, 0.6f);
    g.drawLine (mx, sqY, mx, sqY + S, 0.6f);

    if (S > 0.0f)
    {
        juce::ColourGradient glow (v.P (0.8f, 0.12f + 0.2f * v.loud), mx, my, v.P (0.8f, 0.0f), mx + 0.4f * S, my, true);
        g.setGradientFill (glow);
        g.fillEllipse (mx - 0.4f * S, my - 0.4f * S, 0.8f * S, 0.8f * S);
    }

    // Painting also writes to the visuals: the trace colour is stored here even when there is no
    // picture to show yet.
    v.visuals.traceColour = v.P (0.85f);

    // The order of the tests matters: drawing happens inside the last one, and only if it reports
    // false does the plain image drawing below take over. Its two buffers stay in the visuals so
    // that the next paint can reuse them.
    if (v.visuals.tracePicture.isValid() && S > 0.0f
        && ! drawStretchedPicture (g, v.visuals.tracePicture, { sqX, sqY, S, S }, v.visuals.traceOnDevice, v.visuals.traceColumns))
    {
        g.setOpacity (1.0f);
        g.drawImage (v.visuals.tracePicture, { sqX, sqY, S, S }, juce::RectanglePlacement::stretchToFit);
    }
}

// Shows 220 loudness values as bars mirrored about the middle, with one line along their upper
// ends.
void paintSoundograph (ViewContext& v)
{
    auto& g = v.g;
    const auto& an = v.analyser;
    const float cw = v.w / 220.0f;
    // On a narrow view the bars keep a width of 1 and may overlap instead of vanishing.
    const float barW = std::max (cw - 0.5f, 1.0f);
    const float midY = v.cy;
    juce::Path top;
    top.preallocateSpace (3 * 220 + 4);

    for (int i = 0; i < 220; ++i)
    {
        // Reads forward from historyIndex and wraps at the end of the ring, so bars further right
        // come later in the ring's order.
        const float raw = an.loudnessHistory[(size_t) ((an.historyIndex + i) % ScreenAnalyser::historySize)];
        const float value = juce::jlimit (0.0f, 1.0f, raw * (1.0f + 0.5f * v.sy));
        const float hh = 0.48f * v.h * value;
        // Strength grows from 0.3 at the left to almost 1 at the right.
        const float age = 0.3f + 0.7f * (float) i / 220.0f;
        const float bx = v.x + (float) i * cw;

        juce::ColourGradient fill (v.P (value * 0.5f, 0.6f * age), 0.0f, midY + hh, v.P (value * 0.5f, 0.6f * age), 0.0f, midY - hh, false);
        fill.addColour (0.5, v.P (value, age));
        g.setGradientFill (fill);
        // The extra 1 leaves a thin line where the value is 0.
        g.fillRect (bx, midY - hh, barW, 2.0f * hh + 1.0f);

        if (i == 0)
            top.startNewSubPath (bx, midY - hh - 2.0f);
        else
            top.lineTo (bx, midY - hh - 2.0f);
    }

    g.setColour (white (0.55f));
    g.strokePath (top, plainStroke (1.0f));
    g.setColour (v.P (0.9f, 0.18f));
    // The same path again, wide and faint, to give the thin line a soft glow.
    g.strokePath (top, plainStroke (5.0f));

    g.setColour (v.P (0.9f, 0.12f));
    g.fillRect (v.x, midY - 0.5f, v.w, 1.0f);
}

void paintMosaic (ViewContext& v)
{
    // View numbers as paintView takes them, in reading order. An entry that led back to this
    // function would nest without end.
    static constexpr int tiles[6] = { 5, 9, 3, 1, 15, 6 };
    const float tw = v.w / 3.0f, th = v.h / 2.0f;

    // The remainder picks the column and the whole division the row: tile 4 lands in the middle of
    // the lower row.
    for (int i = 0; i < 6; ++i)
        paintView (v.visuals, v.g, { v.x + (float) (i % 3) * tw, v.y + (float) (i / 3) * th, tw, th }, tiles[i],
                   v.analyser, v.feed, v.palette, v.accent, false);
}
} // namespace screenviews
