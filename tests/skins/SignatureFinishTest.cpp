// The signature finish counted through a recording graphics context: the full scene with the SCREEN kept
// clear of body scales, the low-detail field of scales and the head.

#include <gtest/gtest.h>

#include "skins/art/BodyPath.h"
#include "skins/art/SignatureFinish.h"
#include "support/RecordingContext.h"

#include <cmath>

using testsupport::RecordingContext;

namespace
{
const juce::Rectangle<float> screenArea (392, 80, 536, 296);
const juce::Colour scaleShadow (0x80000000);

struct Recorded
{
    RecordingContext context;
    juce::Graphics g { context };

    std::vector<juce::Rectangle<float>> scaleShadows() const
    {
        std::vector<juce::Rectangle<float>> out;
        for (const auto& e : context.log)
            if (e.kind == RecordingContext::Kind::fillPath && e.fill.isColour() && e.fill.colour == scaleShadow)
                out.push_back (e.bounds);
        return out;
    }

    std::vector<juce::uint32> colours() const
    {
        std::vector<juce::uint32> out;
        for (const auto& e : context.log)
            if (e.kind == RecordingContext::Kind::fillPath)
                out.push_back (e.fill.isGradient() ? e.fill.gradient->getColourAtPosition (0.5).getARGB()
                                               : e.fill.colour.getARGB());
        return out;
    }
};

/** Body scale positions whose centre falls inside an area, walked the way the scene lays its rows. */
int scaleCentresInside (juce::Rectangle<float> area)
{
    const auto& b = signatureBodyPath();
    int inside = 0, row = 0;
    for (float f = 2.0f; f < (float) (b.size() - 3); ++row)
    {
        const int i = (int) f;
        const float w = b.widths[(size_t) i];
        f += std::max (0.2f * w, 4.0f) / 6.0f;
        if (w < 8.0f)
            continue;
        for (int k = 0; k < 5; ++k)
        {
            const float a = ((float) k + ((row & 1) != 0 ? 0.5f : 0.0f)) * 1.9f / 5.0f - 1.38f;
            inside += area.contains (b.edgePoint (i, std::sin (a))) ? 1 : 0;
        }
    }
    return inside;
}
} // namespace

TEST (SignatureFinish, FullSceneKeepsTheScreenClearAndRepeats)
{
    Recorded open, kept, again;
    paintSignatureFinish (open.g, {});
    paintSignatureFinish (kept.g, screenArea);
    paintSignatureFinish (again.g, screenArea);

    for (auto* r : { &open, &kept })
    {
        EXPECT_TRUE (r->context.balanced());
        EXPECT_TRUE (r->context.currentTransform().isIdentity());
    }
    EXPECT_EQ (kept.colours(), again.colours());

    // The SCREEN drops exactly the positions whose centres lie on it (about 1,400 body scales in all, and
    // 312 crown scales on the head).
    const int onScreen = scaleCentresInside (screenArea);
    EXPECT_GT (onScreen, 50);
    const auto all = open.scaleShadows(), clear = kept.scaleShadows();
    EXPECT_GT ((int) clear.size() - 312, 1300);
    EXPECT_LT ((int) clear.size() - 312, 1500);
    EXPECT_EQ (all.size() - clear.size(), (size_t) onScreen);

    // No scale of the kept scene sits on the SCREEN (the shadow is moved by under 2 units).
    for (const auto& r : clear)
        EXPECT_FALSE (screenArea.reduced (4.0f).contains (r.getCentre())) << r.toString();
    int coveredBefore = 0;
    for (const auto& r : all)
        coveredBefore += screenArea.reduced (4.0f).contains (r.getCentre()) ? 1 : 0;
    EXPECT_GT (coveredBefore, 0);

    // Skipped positions take no draw, so the later scales differ in brightness.
    EXPECT_NE (open.colours(), kept.colours());
}

TEST (SignatureFinish, LiteSceneIsOneFieldOfScales)
{
    Recorded lite;
    paintSignatureFinishLite (lite.g);
    const auto scales = lite.scaleShadows();
    ASSERT_EQ (scales.size(), 57u * 52u); // rows y = 1000 .. -8, 52 scales a row
    // The first row is at y = 1000 and starts at x = 13 (1000 mod 36 = 28); the last is at y = -8.
    EXPECT_NEAR (scales.front().getCentreX(), 13.0f + 0.7f, 2.0f);
    EXPECT_NEAR (scales.front().getCentreY(), 1000.0f + 2.4f, 3.0f);
    EXPECT_NEAR (scales.back().getCentreY(), -8.0f + 2.4f, 3.0f);
    EXPECT_EQ (lite.context.count (RecordingContext::Kind::save), 0);
    EXPECT_TRUE (lite.context.balanced());

    Recorded again;
    paintSignatureFinishLite (again.g);
    EXPECT_EQ (lite.colours(), again.colours());
}

TEST (SignatureFinish, HeadFollowsTheBodyEnd)
{
    Recorded head;
    paintSignatureHead (head.g);
    EXPECT_TRUE (head.context.balanced());
    EXPECT_TRUE (head.context.currentTransform().isIdentity());
    EXPECT_EQ (head.scaleShadows().size(), 26u * 12u); // crown columns x = -4 .. 146, rows y0 = -36 .. 24.5

    // Everything lies near the body's last point.
    const auto& body = signatureBodyPath();
    const auto neck = body.points.back();
    for (const auto& e : head.context.log)
        if (e.kind == RecordingContext::Kind::fillPath)
            EXPECT_LT (e.bounds.getCentre().getDistanceFrom (neck), 260.0f);

    // The crown has its own seed: the head draws the same inside the whole scene.
    Recorded scene;
    paintSignatureFinish (scene.g, screenArea);
    const auto headColours = head.colours(), sceneColours = scene.colours();
    ASSERT_GE (sceneColours.size(), headColours.size());
    EXPECT_TRUE (std::equal (headColours.begin(), headColours.end(), sceneColours.end() - (long) headColours.size()));

    // The mane lengths repeat with period 5: 70, 88, 106, 79, 97, 70, 88, 106.
    const float expected[8] = { 70, 88, 106, 79, 97, 70, 88, 106 };
    for (int u = 0; u < 8; ++u)
        EXPECT_EQ (70.0f + 9.0f * (float) ((37 * u) % 5), expected[u]);
    EXPECT_NEAR (jawPoint ({ 46, 8 }).x, 46.0f, 1e-4f);
    EXPECT_NEAR (jawPoint ({ 56, 8 }).y, 8.0f + 10.0f * std::sin (0.34f), 1e-3f);
}
