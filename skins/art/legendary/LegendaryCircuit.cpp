// NOVA: lanes of glowing circuit traces that start and end in pads, a row of flank teeth on a spine line and,
// on the horned head, traces from the head back to the neck.

#include "skins/art/legendary/LegendaryKit.h"

using namespace legendary;

void paintLegendaryCircuit (juce::Graphics& g, const CreatureSkin& skin, const BodyPath& body, int detail,
                            std::uint64_t& state)
{
    Special (g, skin, body, detail, state).paintCircuit();
}

void Special::paintCircuit()
{
    const auto complement = complementOf (glow);
    // Pad radius is 5% of the width at mid-body, but at least 1.5 so the pads stay visible on thin
    // bodies.
    const float r = std::max (0.05f * B.W (n / 2), 1.5f);

    // Layers a wide translucent halo, the line itself and a thin bright core. A width of 1.3 gives
    // 4.55, 1.3 and about 0.46; at low detail only the middle stroke is drawn.
    const auto strokeTrace = [this] (const juce::Path& path, juce::Colour colour, float width) {
        const auto style = [] (float w) {
            return juce::PathStrokeType (w, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded);
        };
        if (high)
        {
            g.setColour (colour.withAlpha ((juce::uint8) 64));
            g.strokePath (path, style (3.5f * width));
        }
        g.setColour (colour);
        g.strokePath (path, style (width));
        if (high)
        {
            g.setColour (colour.brighter (0.8f).withAlpha ((juce::uint8) 230));
            g.strokePath (path, style (0.35f * width));
        }
    };

    // Trace lanes.
    const float starts[3] = { -0.55f, 0.0f, 0.5f };
    for (int k = 0; k < (high ? 3 : 2); ++k)
    {
        const auto colour = k == 1 ? complement : glow;
        juce::Path T, pads, holes;
        // o is the lane's current sideways position as a share of the half width, and target is
        // where it is heading. Both carry over from one trace to the next in the lane.
        float o = starts[k], target = o;
        bool tracing = false;
        int c = 0;
        for (int i = body.indexAt (0.05f); i < body.indexAt (0.95f); i += 2)
        {
            const float h = 0.5f * B.W (i);
            // Captures by reference, so each call uses the current o; the point after a lane shift
            // is therefore already the shifted one.
            const auto x = [&] { return B.pt (i) + B.nrm (i) * (h * o); };
            if (! tracing)
            {
                if (draw.uniform() < 0.35f)
                {
                    T.startNewSubPath (x());
                    pads.addEllipse (x().x - r, x().y - r, 2 * r, 2 * r);
                    holes.addEllipse (x().x - 0.45f * r, x().y - 0.45f * r, 0.9f * r, 0.9f * r);
                    tracing = true;
                    // Counts the steps left before the closing pad, at least 6, so no trace is
                    // closed right after it starts.
                    c = 6 + draw.below (14);
                }
                continue;
            }
            // A new target is drawn only once the last shift is finished. The short-circuit also
            // skips the random draw during a shift, so this test must keep its order.
            if (std::abs (target - o) < 0.01f && draw.uniform() < 0.12f)
                target = juce::jlimit (-0.85f, 0.85f, o + (draw.uniform() >= 0.5f ? 0.35f : -0.35f));
            // Limits the sideways move to about 12 units per step. With h = 40 the limit is 0.3,
            // so a shift of 0.35 takes two steps, 0.3 and then 0.05. The inner max avoids dividing
            // by zero.
            const float s = juce::jlimit (0.1f, 0.5f, 12.0f / std::max (h, 1.0f));
            o += juce::jlimit (-s, s, target - o);
            T.lineTo (x());
            if (--c < 1)
            {
                pads.addEllipse (x().x - r, x().y - r, 2 * r, 2 * r);
                holes.addEllipse (x().x - 0.45f * r, x().y - 0.45f * r, 0.9f * r, 0.9f * r);
                tracing = false;
            }
        }
        // The pads follow the trace to cover its line ends, and the holes follow the pads to turn
        // them into rings.
        strokeTrace (T, colour, 1.3f);
        fill (g, pads, colour);
        if (high)
            fill (g, holes, ink);
    }

    // Flank teeth on a spine line.
    juce::Path Z, S;
    bool first = true;
    for (int i = indexOf (0.08f, n); i < n - 4; i += pointStep (high ? 0.34f : 0.6f, B.W (i)))
    {
        const float w = B.W (i);
        // The base centre q lies at 92% of the half width, so each tooth grows from just inside
        // the edge. With w = 20, q is 9.2 from the centre line and the tip 15.2, leaning back by
        // 2.
        const auto t = B.T (i), q = B.pt (i) - B.nrm (i) * (0.92f * 0.5f * w);
        Z.startNewSubPath (q + t * (0.14f * w));
        Z.lineTo (q - B.nrm (i) * (0.3f * w) - t * (0.1f * w));
        Z.lineTo (q - t * (0.14f * w));
        Z.closeSubPath();
        // The first base opens the spine and later ones extend it, which links all the teeth with
        // one line.
        first ? S.startNewSubPath (q) : S.lineTo (q);
        first = false;
    }
    fill (g, Z, ramp (skin, 0, 0.25f));
    if (high)
        fill (g, Z, glow.withAlpha ((juce::uint8) 89));
    stroke (g, Z, 0.8f, glow.withAlpha ((juce::uint8) 230));
    strokeTrace (S, glow, 1.6f);

    // Head traces along the horned head's horns.
    if (skin.row == nullptr || skin.row->pattern != 0)
        return;
    // The curves below are in head coordinates, which headFrame maps onto the body. The scoped
    // state removes that transform on return, so later painting is not displaced.
    juce::Graphics::ScopedSaveState headState (g);
    g.addTransform (headFrame (body));
    juce::Path traces;
    const P curves[4][4] = { { { 34, -22 }, { 22, -48 }, { -4, -60 }, { -44, -56 } },
                             { { 44, -22 }, { 33, -46 }, { 8, -56 }, { -28, -54 } },
                             { { 58, -28 }, { 56, -40 }, { 48, -46 }, { 38, -49 } },
                             { { 134, -19 }, { 138, -27 }, { 144, -32 }, { 151, -36 } } };
    for (const auto& cv : curves)
    {
        const auto pts = sampleCubic (cv[0], cv[1], cv[2], cv[3], 16);
        // Starting a new sub-path per curve keeps the four separate, although one strokeTrace call
        // paints them together.
        traces.startNewSubPath (pts.front());
        for (size_t k = 1; k < pts.size(); ++k)
            traces.lineTo (pts[k]);
    }
    strokeTrace (traces, complement, 2.0f);
}
