// SCOPE, SPECTRUM, SPECTROGRAM, STEREO FIELD, WAVE RING, WATERFALL, TUNNEL and PIXEL WALL.

#include "ui/screen/views/ViewContext.h"
#include "ui/screen/views/StrokeKit.h"

#include "ui/look/LayerCache.h"

#include <cstring>
#include "ui/screen/views/AnalyserPanels.h"
#include "ui/look/DrawingHelpers.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"

#include <algorithm>
#include <cmath>

namespace screenviews
{
namespace
{
// Turns the current audio analysis into eight animated pictures, each painted back to front, so
// the order of the drawing calls decides what covers what. The painters take the bounds, steering,
// levels and palette from the ViewContext and keep no state of their own. What must outlive a
// frame sits in the context's visuals: the cached scope grid, the remembered waterfall outlines,
// the band history and the running phase. The waterfall painter and the area function at the end
// share one horizon formula and star size, so the two agree.
constexpr float twoPi = juce::MathConstants<float>::twoPi;

// A NaN would pass through the clamp in paintScopeTrace and reach the path, so non-finite samples
// become 0 here. The caller must already have wrapped the index into the ring.
inline float ringValue (const float* ring, int index) noexcept
{
    const float v = ring[index];
    return std::isfinite (v) ? v : 0.0f;
}

// Draws one ring buffer from its oldest sample at the left edge to its newest at the right. A
// length of 0 or 1 is turned away first, because the code below takes remainders by n and divides
// by n - 1.
void paintScopeTrace (ViewContext& v, const float* ring, juce::Rectangle<float> box, juce::Colour c, bool fill)
{
    const int n = v.feed.length;

    if (ring == nullptr || n <= 1)
        return;

    const float bx = box.getX(), by = box.getY(), bw = box.getWidth(), bh = box.getHeight();
    // Scales by the feed's peak, which must be above zero. With sy at 0, a sample equal to the
    // peak gives 0.85 and so sits 0.85 x 0.45 = 0.38 of the box height from the middle; steering
    // upwards raises that until the clamp holds it at 0.45.
    const float gain = 0.85f / v.visuals.feedPeak * (v.sy + 1.0f);
    // The write position is taken as the oldest sample. The second remainder brings a negative
    // index into range: with n = 512, -1 becomes 511.
    const int start = ((v.feed.writeIndex % n) + n) % n;
    juce::Path path;
    // A JUCE path stores three floats for each line point, a marker and two coordinates, so this
    // avoids regrowing inside the loop.
    path.preallocateSpace (3 * n + 8);
    juce::Point<float> newest;

    for (int i = 0; i < n; ++i)
    {
        const float value = juce::jlimit (-1.0f, 1.0f, gain * ringValue (ring, (start + i) % n));
        newest = { bx + (float) i * bw / (float) (n - 1), by + bh * 0.5f - bh * value * 0.45f };

        if (i == 0)
            path.startNewSubPath (newest);
        else
            path.lineTo (newest);
    }

    if (fill)
    {
        // The fill works on a copy, since closing the original would make the strokes below draw
        // the edges back to the start too. It closes along the middle line, so the colour lies
        // between the trace and its zero level.
        juce::Path closed (path);
        closed.lineTo (bx + bw, by + bh * 0.5f);
        closed.lineTo (bx, by + bh * 0.5f);
        closed.closeSubPath();
        juce::ColourGradient gradient (c.withAlpha ((juce::uint8) 0x38), 0.0f, by, c.withAlpha ((juce::uint8) 0x38), 0.0f, by + bh, false);
        gradient.addColour (0.5, c.withAlpha ((juce::uint8) 0x05));
        v.g.setGradientFill (gradient);
        v.g.fillPath (closed);
    }

    // The glow is built from the widest, faintest stroke to the thin white core. Another order
    // would wash out the bright line.
    v.g.setColour (c.withAlpha ((juce::uint8) 0x1f));
    v.g.strokePath (path, plainStroke (9.0f));
    v.g.setColour (c.withAlpha ((juce::uint8) 0x47));
    v.g.strokePath (path, plainStroke (4.0f));
    v.g.setColour (c);
    v.g.strokePath (path, plainStroke (1.5f));
    v.g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xd9));
    v.g.strokePath (path, plainStroke (0.6f));

    // After the loop, newest still holds the last point, so the dot sits at the right-hand end of
    // the trace.
    v.g.setColour (c.withAlpha ((juce::uint8) 0x59));
    v.g.fillEllipse (newest.x - 6.0f, newest.y - 6.0f, 12.0f, 12.0f);
    v.g.setColour (juce::Colours::white);
    v.g.fillEllipse (newest.x - 2.5f, newest.y - 2.5f, 5.0f, 5.0f);
}
} // namespace

// Steps of 32 and 25 are four fine steps of 8 and 6.25, so each coarse line lands on a fine one
// and must be painted after it. Flooring puts the lines on whole units: rows from 0 fall at 0, 6,
// 12, 18 and 25.
void paintScopeGrid (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour fine, juce::Colour coarse, juce::Colour centre)
{
    const float x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
    const float right = x + w, bottom = y + h;
    g.setColour (fine);

    for (float xx = x; xx < right; xx += 8.0f)
        g.fillRect (std::floor (xx), y, 1.0f, h);

    for (float yy = y; yy < bottom; yy += 6.25f)
        g.fillRect (x, std::floor (yy), w, 1.0f);

    g.setColour (coarse);

    for (float xx = x; xx < right; xx += 32.0f)
        g.fillRect (std::floor (xx), y, 1.0f, h);

    for (float yy = y; yy < bottom; yy += 25.0f)
        g.fillRect (x, std::floor (yy), w, 1.0f);

    g.setColour (centre);
    g.fillRect (x, y + h * 0.5f - 0.5f, w, 1.0f);
}

// The dry feed gets the upper half, in grey, and the wet feed the lower half, in colour and
// filled. Each trace box leaves 8 units free above and below: a height of 200 gives 100 - 16 = 84.
// Below a height of 32 the boxes have no height.
void paintScope (ViewContext& v)
{
    auto& g = v.g;
    const juce::Rectangle<float> bounds (v.x, v.y, v.w, v.h);
    const auto fine = v.P (0.5f, 0.035f), coarse = v.P (0.5f, 0.09f), centre = v.P (0.6f).withAlpha ((juce::uint8) 0x2e);

    // The grid's hundreds of faint lines stand still: they are one picture per size and colour, laid down at once
    // rather than filled one by one through the clip (the big screen's outline cuts every one of them).
    auto key = mixKey (mixKey (mixKey (layerKeySeed, fine.getARGB()), coarse.getARGB()), centre.getARGB());
    // Position counts as well as size, because the lines are floored in absolute coordinates and a
    // shift by a fraction can change their spacing. Anything more that paintScopeGrid comes to
    // depend on has to be mixed in here too.
    for (const float f : { v.x, v.y, v.w, v.h })
        key = mixKey (key, f);
    v.visuals.scopeGrid.draw (g, bounds, key, g.getInternalContext().getPhysicalPixelScaleFactor(),
                              [=] (juce::Graphics& lg) { paintScopeGrid (lg, bounds, fine, coarse, centre); });

    const float traceH = std::max (v.h * 0.5f - 16.0f, 0.0f);
    paintScopeTrace (v, v.feed.dry, { v.x, v.y + 8.0f, v.w, traceH }, juce::Colour (0xffb8b8b8u), false);
    paintScopeTrace (v, v.feed.wet, { v.x, v.cy + 8.0f, v.w, traceH }, v.P (0.85f), true);
}

void paintSpectrum (ViewContext& v)
{
    auto& g = v.g;
    const auto& bands = v.analyser.bands;
    const auto& peaks = v.analyser.bandPeaks;

    // At a height of 24 or less ah is 0, and so is maxH. Bars then have no height and the segment
    // loop doesn't run, which keeps its division by maxH from being reached.
    const float ax = v.x, ay = v.y + 12.0f, aw = v.w, ah = std::max (v.h - 24.0f, 0.0f);
    const float barW = aw / 96.0f;
    const float base = ay + 0.82f * ah, maxH = 0.8f * ah;
    // The gap is 30% of a bar's pitch but at most 2 units: a pitch of 5 gives a gap of 1.5, a
    // pitch of 10 gives 2.
    const float gap = std::min (0.3f * barW, 2.0f);
    const float width = barW - gap;

    for (int i = 0; i < 96; ++i)
    {
        const float xi = ax + (float) i * barW + gap * 0.5f;
        const float hi = maxH * bands[(size_t) i];

        // Segments are 4 high on a pitch of 5 and appear only when they fit whole: a bar height of
        // 20 shows four, with tops at 4, 9, 14 and 19 above the base. Colour follows the height,
        // so segments level with each other match across the bands.
        for (float yy = base - 4.0f; yy >= base - hi; yy -= 5.0f)
        {
            g.setColour (v.P ((base - yy) / maxH));
            g.fillRect (xi, yy, width, 4.0f);
        }

        g.setColour (white (0.9f));
        g.fillRect (xi, base - maxH * peaks[(size_t) i] - 2.0f, width, 1.5f);

        // The mirror image is a quarter of the bar's height, cut to the room left under the base
        // line. That room can be zero or negative in a low view, hence the test.
        const float reflection = std::min (v.bottom - base - 2.0f, 0.25f * hi);

        if (reflection > 0.0f)
        {
            g.setColour (v.P (0.6f, 0.18f));
            g.fillRect (xi, base + 2.0f, width, reflection);
        }
    }

    g.setColour (v.P (0.5f, 0.06f));

    for (int j = 0; j <= 8; ++j)
        g.fillRect (ax + (float) j * aw / 8.0f, ay, 1.0f, base - ay);

    juce::ColourGradient floor (v.P (0.8f, 0.0f), ax, base, v.P (0.8f, 0.0f), ax + aw, base, false);
    floor.addColour (0.5, v.P (0.9f, 0.45f + 0.4f * v.loud));
    g.setGradientFill (floor);
    g.fillRect (ax, base + 0.5f, aw, 1.5f);

    juce::Path outline;
    juce::Point<float> previous;

    for (int i = 0; i < 96; ++i)
    {
        const juce::Point<float> p ((float (i) + 0.5f) * barW + ax, base - maxH * bands[(size_t) i] - 3.0f);

        // Each band point serves as the control point and the curve ends halfway to the next,
        // which joins the pieces without corners. The line therefore passes near the band tops
        // rather than through them, and stops midway between bands 94 and 95.
        if (i == 0)
            outline.startNewSubPath (p);
        else
            outline.quadraticTo (previous, (previous + p) * 0.5f);

        previous = p;
    }

    g.setColour (v.P (0.95f, 0.18f));
    strokeSmoothOpenPath (g, outline, 6.0f);
    g.setColour (white (0.75f));
    strokeSmoothOpenPath (g, outline, 1.2f);
}

// The dividers and the glow go over the finished picture. The glow fills the last 40 units at the
// right edge, and its strength goes from 0.35 to 0.7 as the onset rises from 0 to 1.
void paintSpectrogram (ViewContext& v)
{
    auto& g = v.g;
    drawSpectrogramPicture (v.analyser, g, { v.x, v.y, v.w, v.h });

    g.setColour (withAlphaOf (juce::Colours::black, 0.25f));

    for (int j = 1; j <= 7; ++j)
        g.fillRect (v.x, v.y + (float) j * v.h / 8.0f, v.w, 1.0f);

    juce::ColourGradient glow (v.P (0.9f, 0.0f), v.right - 40.0f, v.y,
                               v.P (0.95f, 0.35f + 0.35f * v.analyser.onset), v.right, v.y, false);
    g.setGradientFill (glow);
    g.fillRect (v.right - 40.0f, v.y, 40.0f, v.h);

    g.setColour (white (0.8f));
    g.fillRect (v.right - 2.0f, v.y, 1.5f, v.h);
}

// Horizontal steering moves the whole figure and vertical steering changes its radius: a 400 x 200
// view gives 84 at rest and 126 at sy = 1. Both recent-sample buffers must hold at least 1024
// values.
void paintStereoField (ViewContext& v)
{
    auto& g = v.g;
    const float ox = v.cx + 0.2f * v.w * v.sx, oy = v.cy;
    const float R = 0.42f * std::min (v.w, v.h) * (1.0f + 0.5f * v.sy);

    g.setColour (v.P (0.5f, 0.2f));
    g.drawEllipse (ox - R, oy - R, 2.0f * R, 2.0f * R, 1.0f);
    g.drawLine (ox - R, oy, ox + R, oy, 0.7f);
    g.drawLine (ox, oy - R, ox, oy + R, 0.7f);
    g.drawLine (ox - 0.7f * R, oy - 0.7f * R, ox + 0.7f * R, oy + 0.7f * R, 0.5f);
    g.drawLine (ox - 0.7f * R, oy + 0.7f * R, ox + 0.7f * R, oy - 0.7f * R, 0.5f);

    for (float f : { 0.25f, 0.5f, 0.75f })
        g.drawEllipse (ox - f * R, oy - f * R, 2.0f * f * R, 2.0f * f * R, 0.5f);

    const float a0 = 1.6f * v.t;

    if (R > 0.0f)
    {
        // Ten wedges of 0.06 radians make a tail of 0.6 behind the needle, fading from 0.1 to
        // 0.01.
        for (int k = 0; k < 10; ++k)
        {
            juce::Path wedge;
            wedge.addPieSegment (ox - R, oy - R, 2.0f * R, 2.0f * R, a0 - 0.06f * (float) (k + 1), a0 - 0.06f * (float) k, 0.0f);
            g.setColour (v.P (0.8f, (1.0f - (float) k / 10.0f) * 0.1f));
            g.fillPath (wedge);
        }
    }

    g.setColour (v.P (0.95f, 0.5f));
    // JUCE measures pie angles clockwise from the top, so x takes the sine and y the negative
    // cosine. The usual pairing would part the needle from its tail.
    g.drawLine (ox, oy, ox + R * std::sin (a0), oy - R * std::cos (a0), 1.0f);

    const auto& L = v.analyser.recentL;
    const auto& Rr = v.analyser.recentR;
    // Sum and difference turn the stereo pair by 45 degrees: equal channels fall on the vertical
    // axis, opposite ones on the horizontal. Each axis is clamped by itself, so loud samples stay
    // in the square around the circle but can leave the circle.
    auto mapped = [&] (int i) {
        const float m = (L[(size_t) i] + Rr[(size_t) i]) * 0.7071f * v.gain;
        const float s = (L[(size_t) i] - Rr[(size_t) i]) * 0.7071f * v.gain;
        return juce::Point<float> (ox + juce::jlimit (-1.0f, 1.0f, s) * R, oy - juce::jlimit (-1.0f, 1.0f, m) * R);
    };

    g.setColour (v.P (0.9f, 0.06f));

    // These 100 soft discs lie under the sharp points, so they have to come first.
    for (int i = 824; i <= 1022; i += 2)
    {
        const auto p = mapped (i);
        g.fillEllipse (p.x - 5.0f, p.y - 5.0f, 10.0f, 10.0f);
    }

    // Of the 1024 samples the last 800 are plotted, with opacity rising from 0.2 to about 0.9
    // along the buffer; entry 624 gets 0.55.
    for (int i = 224; i < 1024; ++i)
    {
        const float f = (float) (i - 224) / 800.0f * 0.7f;
        const auto p = mapped (i);
        g.setColour (v.P (0.3f + f, f + 0.2f));
        g.fillRect (p.x, p.y, 1.8f, 1.8f);
    }

    g.setFont (bodyFont (8.5f, true));
    g.setColour (v.P (0.8f));
    drawFitText (g, "L", juce::Rectangle<float> (ox - 0.8f * R - 10.0f, oy - 0.8f * R - 10.0f, 20.0f, 12.0f), juce::Justification::centred);
    drawFitText (g, "R", juce::Rectangle<float> (ox + 0.8f * R - 10.0f, oy - 0.8f * R - 10.0f, 20.0f, 12.0f), juce::Justification::centred);
}

void paintWaveRing (ViewContext& v)
{
    auto& g = v.g;
    const float ox = v.cx + 40.0f * v.sx, oy = v.cy + 20.0f * v.sy;
    const float r0 = 0.28f * std::min (v.w, v.h);

    for (int k = 2; k >= 0; --k)
    {
        // Each ring reads its own 256 samples: 256 to 511 for the outer one, 512 to 767 for the
        // middle and 768 to 1023 for the inner, which is drawn last.
        const int first = 256 * (3 - k);
        const float direction = (k % 2 == 1) ? -1.0f : 1.0f;
        const float rotation = (1.5f * v.sx + 0.3f) * v.t * direction;
        juce::Path ring;
        ring.preallocateSpace (3 * 257 + 4);

        // The extra step at 256 wraps to the first sample one full turn on, which brings the line
        // back to its start without closing the path.
        for (int i = 0; i <= 256; ++i)
        {
            const float angle = rotation + (float) i / 256.0f * twoPi;
            const float sample = v.analyser.recentL[(size_t) (first + (i % 256))];
            const float radius = (1.0f + 0.35f * (float) k) * r0 + juce::jlimit (-1.0f, 1.0f, v.gain * sample) * 0.55f * r0;
            const juce::Point<float> p (ox + radius * std::cos (angle), oy + radius * std::sin (angle));

            if (i == 0)
                ring.startNewSubPath (p);
            else
                ring.lineTo (p);
        }

        const auto c = v.P (0.9f - 0.3f * (float) k);
        g.setColour (withAlphaOf (c, 0.25f / (float) (k + 1)));
        g.strokePath (ring, plainStroke (5.0f));
        g.setColour (withAlphaOf (c, 1.0f / (float) (k + 1)));
        g.strokePath (ring, plainStroke (1.4f));
    }

    // The spokes start at 1.95 r0, outside the outer ring's resting radius of 1.7 r0, and reach
    // 2.5 r0 for a band at 1.
    for (int i = 0; i < 96; ++i)
    {
        const float b = v.analyser.bands[(size_t) i];
        const float angle = (float) i / 96.0f * twoPi - 0.2f * v.t;
        const float inner = 1.95f * r0, outer = inner + 0.55f * r0 * b;
        g.setColour (v.P (0.3f + 0.7f * b, 0.25f + 0.6f * b));
        g.drawLine (ox + inner * std::cos (angle), oy + inner * std::sin (angle),
                    ox + outer * std::cos (angle), oy + outer * std::sin (angle), 2.2f);
    }

    // Fourteen steps of 0.449 come to 6.286, about one full turn, so the dots start evenly spread
    // and drift apart through their different speeds. Each drags four smaller, fainter copies 0.05
    // radians apart.
    for (int j = 0; j < 14; ++j)
    {
        const float orbit = (1.2f + 0.06f * (float) (j % 5)) * r0;
        const float phi = (0.5f + 0.15f * (float) (j % 4) + v.loud) * v.t + 0.449f * (float) j;

        for (int b = 0; b < 5; ++b)
        {
            const float a = phi - 0.05f * (float) b;
            const float d = 2.4f - 0.4f * (float) b;
            const float px = ox + orbit * std::cos (a), py = oy + orbit * std::sin (a);
            g.setColour (v.P (0.95f, (1.0f - (float) b / 5.0f) * 0.6f));
            g.fillEllipse (px - d * 0.5f, py - d * 0.5f, d, d);
        }
    }

    drawFlameStar (g, { ox, oy }, (0.22f + 0.5f * v.loud) * r0, v.t, v.P (0.7f).getARGB());
}

// Strokes a line as Graphics::strokePath does, taking the outline from the memo when the line, the stroke and the
// device scale are those it was made for.
void strokeRemembered (juce::Graphics& g, const juce::Path& line, std::uint64_t lineKey, float width,
                       ScreenVisuals::StrokeMemo& memo)
{
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // Colour is left out of the key because only the shape is kept; the fill takes whatever colour
    // the caller has set. A memo holds one outline, so strokes that should all be remembered need
    // a memo each.
    const auto key = mixKey (mixKey (lineKey, width), scale);
    // The emptiness test makes sure that a memo without an outline is built even if its key
    // happens to match.
    if (memo.key != key || memo.stroke.isEmpty())
    {
        juce::Path stroke;
        plainStroke (width).createStrokedPath (stroke, line, {}, scale);
        memo.stroke = std::move (stroke);
        memo.key = key;
    }
    g.fillPath (memo.stroke);
}

namespace
{
// Steering upwards raises the horizon: with a height of 100 it lies 18 below the top at rest, 6 at
// a steer of 1 and 30 at -1.
float waterfallHorizon (float y, float h, float steerY) noexcept
{
    return y + (0.18f - 0.12f * steerY) * h;
}

constexpr float waterfallStarSize = 1.6f;
} // namespace

// Sky and horizon glow come first, since the rows must cover them. When plotWaterfallRows returns
// true the path version is skipped, so anything added after that call would be missing in that
// case.
void paintWaterfall (ViewContext& v)
{
    auto& g = v.g;
    const float yH = waterfallHorizon (v.y, v.h, v.sy);

    // The fixed seed puts the stars in the same places each frame. Each star takes exactly three
    // numbers; taking more or fewer would move all the stars after it.
    juce::Random sky (77);

    for (int j = 0; j < 40; ++j)
    {
        const float r1 = sky.nextFloat(), r2 = sky.nextFloat(), r3 = sky.nextFloat();
        const float twinkle = 0.5f + 0.5f * std::sin ((1.0f + 3.0f * r3) * v.t + (float) j);
        g.setColour (white (0.35f * (0.3f + 0.7f * twinkle)));
        // Stars reach 20 units below the horizon, a figure waterfallSkyArea repeats and which has
        // to change with it.
        g.fillEllipse (v.x + r1 * v.w, v.y + r2 * (yH - v.y + 20.0f), waterfallStarSize, waterfallStarSize);
    }

    juce::ColourGradient horizon (v.P (0.7f, 0.0f), 0.0f, yH - 30.0f, v.P (0.7f, 0.0f), 0.0f, yH + 30.0f, false);
    horizon.addColour (0.5, v.P (0.8f, 0.18f + 0.25f * v.loud));
    g.setGradientFill (horizon);
    g.fillRect (v.x, yH - 30.0f, v.w, 60.0f);

    if (plotWaterfallRows (v, yH))
        return;

    const auto& history = v.visuals.bandHistory;
    const int newest = v.visuals.historyIndex - 1;
    constexpr int rows = ScreenVisuals::historyRows;
    juce::Path row;
    row.preallocateSpace (3 * 100 + 8);
    // Every row owns two memos, 2a for its glow and 2a + 1 for its line. They persist between
    // frames, so a row whose points, width and scale haven't changed skips the stroking work.
    auto& memos = v.visuals.strokeMemos;
    if (memos.size() < (size_t) (2 * rows))
        memos.resize ((size_t) (2 * rows));

    // Runs from the oldest row to the newest, so each nearer body hides what lies behind it.
    for (int a = rows - 1; a >= 0; --a)
    {
        // Adding rows before the second remainder keeps the slot valid below zero: at a history
        // index of 0 the newest row is the last slot.
        const auto& values = history[(size_t) (((newest - a) % rows + rows) % rows)];
        // q is the depth, 0 at the front. At a = 17 it is 0.5: the row shrinks to 0.625 of its
        // size and, as d is squared, its base lies only a quarter of the way down from the
        // horizon, which crowds the far rows together.
        const float q = (float) a / 34.0f;
        const float scale = 1.0f - 0.75f * q;
        const float d = 1.0f - q;
        const float base = yH + (v.bottom - 8.0f - yH) * d * d;
        const float W = 1.3f * v.w * scale;
        // The steering shift grows with q, so the front row stays put while the far ones swing
        // sideways.
        const float left = v.cx - W * 0.5f + q * 0.35f * v.sx * v.w * 0.5f;

        row.clear();
        auto rowKey = layerKeySeed;

        for (int i = 0; i < 96; ++i)
        {
            const juce::Point<float> p (left + (float) i * W / 95.0f, base - values[(size_t) i] * 0.5f * v.h * scale);
            // The key mixes the exact bits of each coordinate, so the slightest move of a point
            // gives different input. The copy relies on a point being two 4-byte floats.
            std::uint32_t xy[2];
            std::memcpy (xy, &p, 8);
            rowKey = mixKey (mixKey (rowKey, xy[0]), xy[1]);

            if (i == 0)
                row.startNewSubPath (p);
            else
                row.lineTo (p);
        }

        // The opaque body hides the rows behind it. It is a copy because the strokes below need
        // the open line.
        juce::Path body (row);
        body.lineTo (left + W, base + 2.0f);
        body.lineTo (left, base + 2.0f);
        body.closeSubPath();
        g.setColour (juce::Colour (0xff04060cu));
        g.fillPath (body);

        if (a < 6)
        {
            g.setColour (v.P (d, (1.0f - (float) a / 6.0f) * 0.18f));
            strokeRemembered (g, row, rowKey, 6.0f, memos[(size_t) (2 * a)]);
        }

        g.setColour (v.P (d, 1.0f - 0.85f * q));
        strokeRemembered (g, row, rowKey, a == 0 ? 1.8f : 1.0f, memos[(size_t) (2 * a + 1)]);
    }
}

void paintTunnel (ViewContext& v)
{
    auto& g = v.g;
    const float ox = v.cx + 0.3f * v.w * v.sx, oy = v.cy + 0.3f * v.h * v.sy;
    const float Rmax = 0.75f * std::max (v.w, v.h);
    const float ph = v.visuals.phase;

    for (int j = 0; j < 16; ++j)
    {
        // Squaring z spaces the rings as if seen in depth: z = 0.5 gives a quarter of Rmax and
        // reads band 47. The clamp keeps the band index valid at both ends.
        const float z = fractionOf ((float) j / 16.0f + 0.25f * ph);
        const float rr = z * z * Rmax;
        const float b = v.analyser.bands[(size_t) juce::jlimit (0, 95, (int) (95.0f * z))];
        const int n = 6 + 2 * (j % 3);
        juce::Path ring;

        for (int k = 0; k <= n; ++k)
        {
            const float angle = (float) k / (float) n * twoPi + 0.4f * ph + 0.2f * (float) j;
            const float radius = rr * (1.0f + 0.6f * b * std::sin (2.0f * (float) k + 3.0f * v.t));
            const juce::Point<float> p (ox + 1.25f * radius * std::cos (angle), oy + 0.8f * radius * std::sin (angle));

            if (k == 0)
                ring.startNewSubPath (p);
            else
                ring.lineTo (p);
        }

        const auto c = v.P (0.3f + 0.7f * b);
        g.setColour (withAlphaOf (c, 0.035f * z));
        g.fillPath (ring);
        // Opacity never drops under 0.05, so rings near the centre stay faintly visible, and it is
        // full from about z = 0.71.
        g.setColour (withAlphaOf (c, juce::jlimit (0.05f, 1.0f, 1.4f * z)));
        g.strokePath (ring, plainStroke (2.5f * b * z + 0.8f));
    }

    for (int i = 0; i < 28; ++i)
    {
        // 28 steps of 0.2244 make one full turn; the sine term shifts each streak by up to 0.2
        // radians to break the even spacing.
        const float a = 0.2244f * (float) i + 0.2f * std::sin (3.1f * (float) i);
        const float z = fractionOf ((0.6f + 0.05f * (float) (i % 7)) * ph + 0.137f * (float) i);
        // Loudness stretches the streaks: at z = 0.5 and loud = 1 the outer end is at 0.78, and
        // the cap stops it at Rmax.
        const float z2 = std::min (z + 0.08f + 0.2f * v.loud, 1.0f);
        const float r1 = z * z * Rmax, r2 = z2 * z2 * Rmax;
        g.setColour (v.P (0.9f, 0.35f * z));
        g.drawLine (ox + 1.25f * r1 * std::cos (a), oy + 0.8f * r1 * std::sin (a),
                    ox + 1.25f * r2 * std::cos (a), oy + 0.8f * r2 * std::sin (a), 0.6f + 1.4f * z);
    }

    drawFlameStar (g, { ox, oy }, 5.0f + 10.0f * v.loud, v.t, v.P (0.8f).getARGB());
}

void paintPixelWall (ViewContext& v)
{
    auto& g = v.g;
    const float cw = v.w / 32.0f, ch = v.h / 12.0f;

    for (int c = 0; c < 32; ++c)
    {
        // Each column shows every third band, up to 93 for column 31; the bands between are not
        // drawn.
        const int index = juce::jlimit (0, 95, 3 * c);
        // The level is rounded while the peak is cut down to a row index: a band at 0.5 lights
        // rows 0 to 5, and a peak at 0.5 marks row 6, just above. A peak of 1 would give 12, hence
        // the clamp to 11.
        const int lit = (int) (12.0f * juce::jlimit (0.0f, 1.0f, v.analyser.bands[(size_t) index]) + 0.5f);
        const int pk = juce::jlimit (0, 11, (int) (12.0f * juce::jlimit (0.0f, 1.0f, v.analyser.bandPeaks[(size_t) index])));

        for (int r = 0; r < 12; ++r)
        {
            const float cellX = v.x + (float) c * cw, cellY = v.bottom - (float) (r + 1) * ch;
            const juce::Rectangle<float> lamp (cellX + 1.5f, cellY + 1.5f, cw - 3.0f, ch - 3.0f);

            if (r < lit)
            {
                const auto colour = v.P ((float) r / 12.0f);
                g.setColour (colour);
                g.fillRoundedRectangle (lamp, 1.5f);
                g.setColour (withAlphaOf (colour, 0.18f));
                g.fillRoundedRectangle ({ cellX, cellY, cw, ch }, 2.5f);

                if (r == lit - 1)
                {
                    g.setColour (white (0.35f));
                    g.fillRect (lamp.getX(), lamp.getY(), lamp.getWidth(), 1.5f);
                }
            }
            else
            {
                g.setColour (v.P (0.2f, 0.12f));
                g.fillRoundedRectangle (lamp, 1.5f);
            }

            // The marker shows only above the lit lamps. With band and peak both at 0 it rests on
            // the bottom row.
            if (r == pk && pk >= lit)
            {
                g.setColour (white (0.75f));
                g.drawRoundedRectangle (lamp, 1.5f, 1.0f);
            }
        }
    }

    juce::ColourGradient gloss (white (0.07f), 0.0f, v.y, white (0.0f), 0.0f, v.cy, false);
    g.setGradientFill (gloss);
    g.fillRect (v.x, v.y, v.w, v.h * 0.5f);
}
} // namespace screenviews

// Gives the area the waterfall's stars can touch. Stars are placed by their top-left corner, so
// their size is added on the right and at the bottom: from y = 0, a height of 200 and a steer of 0
// give 36 + 20 + 1.6 = 57.6. The raw steering value goes through ViewContext::steer before it is
// used.
juce::Rectangle<float> waterfallSkyArea (juce::Rectangle<float> bounds, float steerY) noexcept
{
    const float yH = screenviews::waterfallHorizon (bounds.getY(), bounds.getHeight(), screenviews::ViewContext::steer (steerY));
    return { bounds.getX(), bounds.getY(), bounds.getWidth() + screenviews::waterfallStarSize,
             yH + 20.0f + screenviews::waterfallStarSize - bounds.getY() };
}
