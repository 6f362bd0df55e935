// The world's gags over the whole view: red alarm, cracked SCREEN, clipping meters, the fake advert, deleting
// dialog and fatal error, the giant STARZY with his caption, the virus scene and the white flash. Harmless
// drawings only: every name and number they show is a fixed text or comes from the event's clock.

#include "mascot/world/WorldGags.h"

#include "mascot/StarzyDrawing.h"
#include "ui/editor/QSMainView.h"
#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"

#include <cmath>

namespace worldgags
{
// The clock is first turned into a share q of 5.2 s, and q picks one of three stretches. Up to q =
// 0.45 (2.34 s) the bar runs to 0.4725, then it is held at 0.47 until q = 0.6 (3.12 s), and the
// last stretch covers the remaining 0.53. At 4.16 s q is 0.8, which gives 0.47 + 0.53 * 0.5 =
// 0.735. A negative d gives 0.
float deletingProgress (float d) noexcept
{
    const float q = juce::jlimit (0.0f, 1.0f, d / 5.2f);
    if (q < 0.45f)
        return 1.05f * q;
    if (q < 0.6f)
        return 0.47f;
    return juce::jmin (1.0f, 0.47f + 0.53f * (q - 0.6f) / 0.4f);
}

// Clamping before the scaling keeps the text within 0% and 100% whatever is passed in. Both ends
// of the stall, 0.4725 and 0.47, read "47%".
juce::String deletingPercent (float progress)
{
    // The small lift keeps a value a float step under a half (73.49999 at 4.16 s) from rounding down.
    return juce::String (juce::roundToInt (juce::jlimit (0.0f, 1.0f, progress) * 100.0f + 1.0e-3f)) + "%";
}

juce::String deletingName (float progress)
{
    // The factor 6.99 instead of 7 keeps a full bar on index 6. The stall at 0.47 gives floor
    // (3.29) = 3, so "vocals_DO_NOT_DELETE" stays up during it, and the last name appears from
    // about 0.86. A change in the number of names needs the array size, the factor and the clamp
    // changed together.
    static const char* const names[7] { "beat_idea_42", "FINAL_final_v7_REAL", "that one song ur mom liked",
                                        "vocals_DO_NOT_DELETE", "untitled project (37)", "the good 808", "ALL OF IT" };
    return names[juce::jlimit (0, 6, (int) std::floor (6.99f * progress))];
}

juce::String advertBadge (float a)
{
    // One step per whole second: at a = 3.4 this is 11 - 3 = 8, shown as "0:08" thanks to the
    // padding. From a = 10 on it rests at 1.
    const int left = juce::jmax (11 - (int) std::floor (juce::jmax (a, 0.0f)), 1);
    return "AD  0:" + juce::String (left).paddedLeft ('0', 2);
}

juce::String advertSkip (float a)
{
    // Before the jump at 8 s a step lasts 1 / 0.6 = 1.67 s, so 4 shows from 1.67 s and 1 from 6.67
    // s. The lower limit of 1 holds the text there until the jump.
    if (a >= 8.0f)
        return "SKIP AD IN 99";
    return "SKIP AD IN " + juce::String (juce::jmax (5 - (int) std::floor (0.6f * juce::jmax (a, 0.0f)), 1));
}

juce::String clippingLevel (float t)
{
    // The absolute sine swings between 0 and 1 about once a second, which moves the level between
    // 6 and 9 with one decimal.
    return "+" + juce::String (std::abs (std::sin (3.1f * t)) * 3.0f + 6.0f, 1) + " dB";
}

int crashDumpCount (float t) noexcept
{
    // The clock is clamped before the multiplication, so the conversion to int stays in range for
    // a very long event and a negative clock gives 0. The limit of 99 is reached after about 2.7
    // s.
    return juce::jmin ((int) std::floor (37.0f * juce::jlimit (0.0f, 10.0f, t)), 99);
}

juce::Rectangle<float> giantStarzyBox (float s, float t) noexcept
{
    // Opacity also sets the size: at s = 0 the square has 60 % of the side it has at s = 1, so the
    // mascot grows while fading in. With s = 1 the side goes from 459.2 at t = 0 to 560 at t = 9.
    // The centre stays at (660, 435.6).
    const float e = (0.4f * s + 0.6f) * 560.0f * (0.82f + 0.18f * juce::jlimit (0.0f, 1.0f, t / 9.0f));
    return { 660.0f - e / 2.0f, 435.6f - e / 2.0f, e, e };
}
} // namespace worldgags

namespace
{
juce::Colour tint (juce::uint32 argb, float alpha)
{
    // The factor multiplies the alpha already in argb, so callers pass 0xff colours and get
    // exactly the given opacity. The clamp lets them pass products that leave 0..1.
    return juce::Colour (argb).withMultipliedAlpha (juce::jlimit (0.0f, 1.0f, alpha));
}

void fitText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, juce::Justification j)
{
    // Colour and font are not parameters: callers set both on g beforehand.
    drawFitText (g, text, box, j);
}

// Draws the prepared crack geometry in WorldState from the bottom up: dark dent, colour rings,
// dead pixels, shards, outlines, branches, crater and glare. c scales every alpha, so the whole
// crack fades together without a transparency layer.
void paintCrack (juce::Graphics& g, const WorldState& w, float c, float t)
{
    const auto screen = QSMainView::screenArea();
    juce::Graphics::ScopedSaveState keep (g);
    juce::Path clip;
    clip.addRoundedRectangle (screen, 14.0f);
    // The dent, rings and branches may reach beyond the screen area, and this clip cuts them off
    // at its rounded edge. ScopedSaveState above restores the old clip on return.
    g.reduceClipRegion (clip);
    const auto p = w.crackImpact;
    // The product of two sines at different speeds looks irregular, and the sum stays between 0.7
    // and 1. Being a function of t, it gives the same picture for the same clock.
    const float flicker = 0.85f + 0.15f * std::sin (37.0f * t) * std::sin (11.0f * t);

    g.setGradientFill (juce::ColourGradient (tint (0xff000000, 0.92f * c), p, juce::Colour (0x00000000), p + juce::Point<float> (120.0f, 30.0f), true));
    g.fillEllipse (juce::Rectangle<float> (250.0f, 180.0f).withCentre (p + juce::Point<float> (10.0f, 8.0f)));

    for (int i = 0; i < 7; ++i)
    {
        // The rings grow from 147 x 105 to 235 x 168. Their hues are a seventh of the wheel apart
        // and go round it once in 20 s.
        const float d = 70.0f + 7.0f * (float) i;
        g.setColour (juce::Colour::fromHSV (std::fmod ((float) i / 7.0f + 0.05f * t, 1.0f), 0.8f, 1.0f, 0.1f * c));
        g.drawEllipse (juce::Rectangle<float> (2.1f * d, 1.5f * d).withCentre (p + juce::Point<float> (8.0f, 6.0f)), 5.0f);
    }

    for (size_t i = 0; i < w.crackBlocks.size(); ++i)
    {
        // Each third block is a flickering white one, the others are steady black.
        g.setColour (i % 3 == 0 ? tint (0xffffffff, 0.55f * flicker * c) : tint (0xff000000, 0.8f * c));
        g.fillRect (w.crackBlocks[i]);
    }
    for (const auto& column : w.crackColumns)
    {
        g.setColour (tint (column.colour, 0.75f * c * flicker));
        g.fillRect (column.x, 92.0f, 2.0f, 272.0f);
        g.setColour (tint (column.colour, 0.18f * c));
        // The glow is 8 px wide and starts 3 px to the left, which centres it on the 2 px line.
        g.fillRect (column.x - 3.0f, 92.0f, 8.0f, 272.0f);
    }
    for (const auto& shard : w.crackShards)
    {
        // The sign of shade picks light or dark and its size the strength. A shade of 0 takes the
        // black side with alpha 0 and leaves no mark.
        g.setColour (shard.shade > 0.0f ? tint (0xffffffff, shard.shade * 0.1f * c) : tint (0xff000000, -shard.shade * 0.22f * c));
        g.fillPath (shard.shape);
    }

    const juce::PathStrokeType mitred (1.6f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    g.setColour (tint (0xff000000, 0.55f * c));
    // The dark copy, shifted down and right, has to come before the white stroke so that it shows
    // beside it as a shadow.
    g.strokePath (w.crackOutline, mitred, juce::AffineTransform::translation (0.6f, 0.9f));
    g.setColour (tint (0xffffffff, 0.6f * c));
    g.strokePath (w.crackOutline, juce::PathStrokeType (0.7f));
    g.setColour (tint (0xffffffff, 0.5f * c));
    g.strokePath (w.crackPath, juce::PathStrokeType (0.6f));

    for (const auto& line : w.crackBranches)
    {
        const auto n = line.size();
        // A single point has no segment to draw.
        if (n < 2)
            continue;
        for (size_t j = 1; j < n; ++j)
        {
            const auto a = line[j - 1], b = line[j];
            // r grows along the branch but stays below 1, so the tip keeps some width. With 4
            // points r is 0.25, 0.5 and 0.75, and the widths are 2.9, 2.1 and 1.3.
            const float r = (float) j / (float) n, s = 1.0f - r;
            const float width = 3.2f * s + 0.5f;
            const juce::Line<float> seg (a, b);
            g.setColour (tint (0xff000000, 0.65f * c));
            // Each segment is a stack: a wide dark shadow, a cyan fringe to the left, a pink one
            // to the right and the white core last. Both fringes fade with s towards the tip.
            g.drawLine ({ a.translated (0.8f, 1.1f), b.translated (0.8f, 1.1f) }, width + 1.2f);
            g.setColour (tint (0xff7ff6ff, 0.22f * c * s));
            g.drawLine ({ a.translated (-1.0f, 0.0f), b.translated (-1.0f, 0.0f) }, 0.6f * width);
            g.setColour (tint (0xffff7ad9, 0.18f * c * s));
            g.drawLine ({ a.translated (1.0f, 0.0f), b.translated (1.0f, 0.0f) }, 0.5f * width);
            g.setColour (tint (0xffffffff, (0.95f - 0.4f * r) * c));
            g.drawLine (seg, juce::jmax (0.45f * width, 0.5f));
        }
    }

    g.setColour (tint (0xffffffff, 0.75f * c));
    g.fillPath (w.crackCrater);
    g.setColour (tint (0xff000000, 0.6f * c));
    g.strokePath (w.crackCrater, juce::PathStrokeType (0.6f));
    g.setColour (tint (0xffffffff, 0.35f * c));
    g.fillEllipse (juce::Rectangle<float> (26.0f, 26.0f).withCentre (p));

    g.setColour (tint (0xffffffff, 0.8f * c * flicker));
    for (const auto& dot : w.crackDust)
        g.fillEllipse (dot.x - 1.1f, dot.y - 1.1f, 2.2f, 2.2f);

    // Both ends are fully transparent white and only the middle has alpha, so filling the whole
    // screen area leaves just a diagonal band.
    juce::ColourGradient glare (juce::Colour (0x00ffffff), 532.0f, 92.0f, juce::Colour (0x00ffffff), 692.0f, 202.0f, false);
    glare.addColour (0.5, tint (0xffffffff, 0.07f * c));
    g.setGradientFill (glare);
    g.fillRect (screen);
}

void paintClipping (juce::Graphics& g, float t)
{
    // Six blinks a second, lit for 60 % of each. The flag drives both the top cells and the
    // banner, which keeps them in step.
    const bool blink = std::fmod (6.0f * t, 1.0f) < 0.6f;
    for (const float x : { 14.0f, 1282.0f })
        for (int j = 0; j < 24; ++j)
        {
            // Cells count from the bottom: 0 to 13 green, 14 to 18 amber, 19 to 23 red. Only cells
            // 20 and up dim with the blink, so the lowest red one stays lit.
            const juce::uint32 colour = j <= 13 ? 0xff3fe06a : (j <= 18 ? 0xffffc23a : 0xffff2030);
            g.setColour (tint (colour, j >= 20 && ! blink ? 0.3f : 0.95f));
            // A step of 33.75 with a height of 30.75 leaves 3 px between cells, and the 24 steps
            // span y = 900 up to 90.
            g.fillRect (x, 900.0f - (float) (j + 1) * 33.75f, 24.0f, 30.75f);
        }
    if (! blink)
        return;
    g.setColour (tint (0xff000000, 0.4f));
    g.fillRoundedRectangle (410.0f, 8.0f, 500.0f, 80.0f, 14.0f);
    g.setColour (juce::Colour (0xffff1030));
    g.fillRoundedRectangle (410.0f, 4.0f, 500.0f, 80.0f, 14.0f);
    g.setColour (juce::Colours::white);
    g.setFont (bodyFont (52.0f, true));
    fitText (g, "CLIPPING", { 410.0f, 4.0f, 380.0f, 80.0f }, juce::Justification::centred);
    g.setFont (bodyFont (22.0f, true));
    fitText (g, worldgags::clippingLevel (t), { 790.0f, 4.0f, 120.0f, 80.0f }, juce::Justification::centred);
}

// Two clocks come in: a, the advert's own, drives the badge and skip texts, while t moves the
// sparkles.
void paintAdvert (juce::Graphics& g, float a, float t)
{
    g.setColour (juce::Colours::black);
    g.fillRect (0.0f, 0.0f, 1320.0f, 64.0f);
    const juce::Rectangle<float> card (364.0f, 62.0f, 592.0f, 332.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2a0f5c), card.getTopLeft(), juce::Colour (0xff0d4f8a), card.getBottomRight(), false));
    g.fillRoundedRectangle (card, 18.0f);
    g.setColour (juce::Colour (0xffffd24a));
    g.drawRoundedRectangle (card, 18.0f, 3.0f);
    g.setColour (tint (0xffffffff, 0.8f));
    for (int i = 0; i < 14; ++i)
    {
        const float h = 0.9f * (float) i + 1.3f * t;
        juce::Path sparkle;
        // Cosine and sine at different rates trace a looping path about the card's centre (660,
        // 228). It reaches 248.6 px sideways and 126.2 px up or down, which keeps the sparkles
        // inside the card.
        sparkle.addStar ({ 660.0f + 592.0f * 0.42f * std::cos (h), 228.0f + 332.0f * 0.38f * std::sin (1.3f * h) }, 4, 1.5f,
                         6.0f + 3.0f * std::sin ((float) i + 5.0f * t), 0.0f);
        g.fillPath (sparkle);
    }
    g.setColour (juce::Colour (0xffffd24a));
    g.setFont (bodyFont (70.0f, true));
    fitText (g, "STAR DUST", { 364.0f, 62.0f, 592.0f, 215.8f }, juce::Justification::centred);
    g.setColour (juce::Colours::white);
    g.setFont (bodyFont (22.0f, true));
    fitText (g, "NOW WITH 40% MORE SPARKLE", { 364.0f, 267.84f, 592.0f, 66.4f }, juce::Justification::centred);

    g.setColour (juce::Colour (0xffffd24a));
    g.fillRoundedRectangle (18.0f, 16.0f, 150.0f, 32.0f, 6.0f);
    g.setColour (juce::Colours::black);
    g.setFont (bodyFont (16.0f, true));
    fitText (g, worldgags::advertBadge (a), { 18.0f, 16.0f, 150.0f, 32.0f }, juce::Justification::centred);

    const juce::Rectangle<float> skip (1070.0f, 800.0f, 220.0f, 50.0f);
    g.setColour (tint (0xff000000, 0.7f));
    g.fillRect (skip);
    g.setColour (tint (0xffffffff, 0.5f));
    g.drawRect (skip, 1.5f);
    g.setColour (tint (0xffffffff, 0.8f));
    g.setFont (bodyFont (18.0f, true));
    fitText (g, worldgags::advertSkip (a), skip, juce::Justification::centred);
}

void paintDeleting (juce::Graphics& g, float d)
{
    const juce::Rectangle<float> dialog (420.0f, 126.0f, 480.0f, 204.0f);
    g.setColour (tint (0xff000000, 0.5f));
    g.fillRoundedRectangle (dialog.translated (0.0f, 4.0f), 12.0f);
    g.setColour (juce::Colour (0xff161a24));
    g.fillRoundedRectangle (dialog, 12.0f);
    g.setColour (juce::Colour (0xffff4d5e));
    g.drawRoundedRectangle (dialog, 12.0f, 2.0f);
    g.setColour (juce::Colours::white);
    g.setFont (bodyFont (21.0f, true));
    fitText (g, "DELETING ALL YOUR PROJECTS...", { 434.0f, 138.0f, 452.0f, 50.0f }, juce::Justification::centred);

    // Bar, percentage and name all use this one value, so they cannot disagree within a frame.
    const float p = worldgags::deletingProgress (d);
    const juce::Rectangle<float> track (444.0f, 204.0f, 432.0f, 24.0f);
    g.setColour (juce::Colour (0xff0b0e15));
    g.fillRoundedRectangle (track, 6.0f);
    if (p > 0.0f)
    {
        g.setColour (juce::Colour (0xffff4d5e));
        g.fillRoundedRectangle (track.withWidth (juce::jmax (432.0f * p, 0.0f)), 6.0f);
    }
    g.setColour (juce::Colours::white);
    g.setFont (bodyFont (15.0f, true));
    fitText (g, worldgags::deletingPercent (p), track, juce::Justification::centred);
    g.setColour (juce::Colour (0xff9aa1b2));
    g.setFont (bodyFont (13.0f, false));
    fitText (g, "deleting: " + worldgags::deletingName (p), { 444.0f, 238.0f, 432.0f, 20.0f }, juce::Justification::centredLeft);
    g.setColour (juce::Colour (0xff5a6070));
    fitText (g, "CANCEL (disabled)", { 444.0f, 262.0f, 432.0f, 20.0f }, juce::Justification::centredRight);
}

void paintCrash (juce::Graphics& g, float k, float t, float crashClock)
{
    // The overlay is painted into a layer and faded as one picture, as its overlapping parts would
    // otherwise show through each other. Near full opacity the layer is skipped. The flag is
    // stored so that begin and end stay paired.
    const bool layered = k < 0.995f;
    if (layered)
        g.beginTransparencyLayer (k);
    g.setColour (tint (0xff050608, 0.97f));
    g.fillRect (0.0f, 0.0f, 1320.0f, 990.0f);
    g.setColour (tint (0xffffffff, 0.025f));
    for (float y = 0.0f; y < 990.0f; y += 4.0f)
        g.fillRect (0.0f, y, 1320.0f, 1.5f);

    g.setColour (juce::Colour (0xffff2a3a));
    g.setFont (bodyFont (64.0f, true));
    fitText (g, "FATAL ERROR 808", { 110.0f, 190.0f, 900.0f, 80.0f }, juce::Justification::centredLeft);
    g.setColour (juce::Colours::white);
    g.setFont (bodyFont (26.0f, true));
    fitText (g, "GLIMMERKNOLL has stopped vibing.", { 110.0f, 290.0f, 1000.0f, 36.0f }, juce::Justification::centredLeft);
    g.setColour (juce::Colour (0xffb8c0d0));
    g.setFont (bodyFont (20.0f, false));
    // The counting line is translated without its number, which the table cannot hold.
    const juce::String lines[4] { "> too much sauce in the low end",
                                  ::translate ("> dumping your mixes to the trash...") + " " + juce::String (worldgags::crashDumpCount (t)) + "%",
                                  "> do not turn off your computer", "> press any button to cry" };
    for (int i = 0; i < 4; ++i)
        fitText (g, lines[i], { 110.0f, 350.0f + 38.0f * (float) i, 1000.0f, 30.0f }, juce::Justification::centredLeft);
    if (std::fmod (2.0f * t, 1.0f) < 0.5f)
    {
        g.setColour (juce::Colours::white);
        // The cursor sits where a fifth text line would be: the lines are 38 px apart from 350, so
        // that row is 502 to 532, and the block ends at 532.
        g.fillRect (110.0f, 508.0f, 16.0f, 24.0f);
    }
    drawStarzyMood (g, { 990.0f, 170.0f, 220.0f, 220.0f }, 7, t, false, 0);

    if (crashClock < 0.4f)
    {
        // The seed changes 60 times per second of the crash clock, so the bars jump from step to
        // step, yet a repaint within one step draws the same ones. Changing the order of the
        // random calls below changes the pattern.
        juce::Random random ((juce::int64) std::floor (60.0f * crashClock));
        for (int i = 0; i < 14; ++i)
        {
            const float y = 990.0f * random.nextFloat();
            const float h = 4.0f + 30.0f * random.nextFloat();
            const juce::uint32 colour = random.nextBool() ? 0xffff2bd6 : 0xff27f5ff;
            const float alpha = 0.25f + 0.5f * random.nextFloat();
            // A bar is as wide as the view and moves up to 100 px either way, so one end can leave
            // a gap at the edge.
            const float x = -100.0f + 200.0f * random.nextFloat();
            g.setColour (tint (colour, alpha));
            g.fillRect (x, y, 1320.0f, h);
        }
    }
    if (layered)
        g.endTransparencyLayer();
}

void paintGiantStarzy (juce::Graphics& g, const WorldState& w, float s, float t)
{
    const auto box = worldgags::giantStarzyBox (s, t);
    const bool captioned = w.captionText.isNotEmpty();
    const bool layered = s < 0.995f;
    if (layered)
        g.beginTransparencyLayer (s);
    // A caption changes the mood number from 3 to 2, and the flag after t is true while characters
    // are still to be typed. The layer covers only the mascot; the caption below fades through its
    // own colours.
    drawStarzyMood (g, box, captioned ? 2 : 3, t, w.captionTyped < w.captionText.length(), 0);
    if (layered)
        g.endTransparencyLayer();
    if (! captioned)
        return;
    const auto shown = w.captionText.substring (0, juce::jmax (0, (int) w.captionTyped));
    if (shown.isEmpty())
        return;
    g.setFont (bodyFont (34.0f, true));
    // The caption hangs from the square's bottom edge and moves with its size: at s = 1 its top
    // goes from 675.2 at the start to 725.6 from 9 s.
    const float y = box.getY() + box.getHeight();
    g.setColour (tint (0xff000000, 0.8f * s));
    fitText (g, shown, { 62.0f, y + 13.0f, 1200.0f, 60.0f }, juce::Justification::centred);
    g.setColour (tint (0xffffffff, s));
    fitText (g, shown, { 60.0f, y + 10.0f, 1200.0f, 60.0f }, juce::Justification::centred);
}
} // namespace

void QSMainView::paintWorldGags (juce::Graphics& g)
{
    const auto& w = world;
    const float crash = overlayState.crashAmount;
    // The clipping meters, advert and deleting dialog are not tested here, so without another
    // effect they show only while worldEventIndex is 0 or more. The two varer values keep the call
    // to paintVirusScene alive.
    if (overlayState.worldEventIndex < 0 && w.redAlarm <= 0.0f && w.worldLayerAmount <= 0.0f && w.bigStarzy <= 0.0f
        && w.crackAmount <= 0.0f && w.whiteFlash <= 0.0f && crash <= 0.0f && w.varerAlpha <= 0.0f && w.varerToastClock <= 0.0f)
        return;
    const float t = w.worldClock;

    if (const float v = w.redAlarm; v > 0.0f)
    {
        // The wash pulses between 12 % and 24 % opacity, scaled by v.
        g.setColour (tint (0xffff0a1e, ((std::sin (9.0f * t) * 0.5f + 0.5f) * 0.12f + 0.12f) * v));
        g.fillRect (0.0f, 0.0f, 1320.0f, 990.0f);
        // The vignette is a smooth ramp, so a quarter-size picture stretched over the view looks the same and costs
        // a fraction of a radial fill over the whole frame.
        auto& vignette = world.alarmVignette;
        if (vignette.isNull())
        {
            // Built once and kept in world, at full alarm strength. The level is applied through
            // setOpacity below, so the picture need not be rebuilt when v changes.
            vignette = juce::Image (juce::Image::ARGB, 330, 248, true, juce::SoftwareImageType());
            juce::Graphics v0 (vignette);
            v0.addTransform (juce::AffineTransform::scale (330.0f / 1320.0f, 248.0f / 990.0f));
            // The radius runs from the centre to the corner (0, 0), so the corners get the full 60
            // % red and the middle stays clear.
            v0.setGradientFill (juce::ColourGradient (juce::Colour (0x00000000), 660.0f, 495.0f, tint (0xffa0000c, 0.6f), 0.0f, 0.0f, true));
            v0.fillRect (0.0f, 0.0f, 1320.0f, 990.0f);
        }
        juce::Graphics::ScopedSaveState keep (g);
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        g.setOpacity (juce::jmin (v, 1.0f));
        g.drawImage (vignette, { 0.0f, 0.0f, 1320.0f, 990.0f });
    }
    // The level alone is not enough: with an empty crackPath nothing of the crack is drawn.
    if (w.crackAmount > 0.0f && ! w.crackPath.isEmpty())
        paintCrack (g, w, juce::jmin (w.crackAmount, 1.0f), t);
    if (w.clipAmount > 0.0f)
        paintClipping (g, t);
    // For this clock and the delete clock a negative value means off and 0 is the first frame. The
    // amounts count as off at 0.
    if (w.adClock >= 0.0f)
        paintAdvert (g, w.adClock, t);
    if (w.deleteClock >= 0.0f)
        paintDeleting (g, w.deleteClock);
    if (crash > 0.0f)
        paintCrash (g, juce::jmin (crash, 1.0f), t, w.crashClock);
    if (w.bigStarzy > 0.0f)
        paintGiantStarzy (g, w, juce::jmin (w.bigStarzy, 1.0f), t);
    paintVirusScene (g);
    if (w.whiteFlash > 0.0f)
    {
        // Painted last so that the flash covers every gag, at 90 % at most for a level of 1.
        g.setColour (tint (0xffffffff, 0.9f * w.whiteFlash));
        g.fillRect (0.0f, 0.0f, 1320.0f, 990.0f);
    }
}
