// The virus pop-up: the fake VARER.EXE comes in with glitches and a warning, talks, fights STARZY, is dragged into
// the trash by a giant pointer and POOFs away, and a notice reports it deleted. A drawing only: the name is a fixed
// text and nothing is looked for, stopped or touched.

#include "mascot/world/WorldGags.h"

#include "mascot/GagArt.h"
#include "ui/editor/QSMainView.h"
#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"

#include <cmath>

namespace worldgags
{
// Paints one frame of the gag from the phase, clocks and positions held in world, none of which it
// changes. The worldgags functions turn phase and clock into plain numbers (lid angle, burst
// progress, size, bubble box, opacity), and paintVirusScene feeds those to the drawing calls.
// Their time limits interlock: in phase 4 the virus shrinks from 1.8, vanishes at 2.2 and the lid
// starts to close at 2.3; in phase 5 the burst runs from 0.75 to 1.3. Changing one limit means
// checking its neighbours.
float trashLid (int phase, float clock) noexcept
{
    if (phase != 4)
        return 0.0f;
    const float shut = clock < 2.3f ? 1.0f : juce::jmax (1.0f - 4.0f * (clock - 2.3f), 0.0f);
    return juce::jlimit (0.0f, 1.0f, clock / 0.4f) * shut;
}

// Stays 0 until clock 0.75, then rises in a straight line over 0.55. The caller draws the burst
// strictly between 0 and 1, so both ends mean no burst.
float trashPop (int phase, float clock) noexcept
{
    if (phase != 5)
        return 0.0f;
    // 1.3 s lands a float step short of 1, which would leave an invisible POOF drawn.
    const float pop = (clock - 0.75f) / 0.55f;
    return pop > 0.9999f ? 1.0f : juce::jlimit (0.0f, 1.0f, pop);
}

bool virusShown (int phase, float clock) noexcept
{
    return phase >= 1 && phase <= 4 && (phase < 4 || clock <= 2.2f);
}

// The shrink hits its floor of 0.2 at clock 2.2, the last moment virusShown allows, so the virus
// goes from 150 to 30 and then disappears.
float virusSize (int phase, float clock) noexcept
{
    if (phase == 4 && clock > 1.8f)
        return 150.0f * juce::jmax (1.0f - 2.0f * (clock - 1.8f), 0.2f);
    return 150.0f;
}

// Takes the text width and returns the box above the head. Text over 350 is set on two lines,
// hence a little over half its width plus padding: 400 gives 268. The box's lower edge ends 10 or
// 11 above the top of the virus, and x is held between 8 and 1312 - b, inside a scene 1320 wide.
juce::Rectangle<float> virusBubble (float w, juce::Point<float> feet, float size) noexcept
{
    const bool wide = w > 350.0f;
    const float b = wide ? juce::jmin (0.55f * w + 48.0f, 390.0f) : w + 36.0f;
    const float height = wide ? 76.0f : 50.0f;
    const float gap = wide ? 48.0f : 36.0f;
    const float x = juce::jmax (8.0f, juce::jmin (feet.x - b / 2.0f, 1312.0f - b));
    return { x, feet.y - size - gap - height / 2.0f, b, height };
}

// Full by c = 0.25 and held until about 2.67, where 3 * (3 - c) drops below 1; it is zero at both
// 0 and 3.
float virusNoticeOpacity (float c) noexcept
{
    return juce::jlimit (0.0f, 1.0f, juce::jmin (3.0f * (3.0f - c), 4.0f * c));
}
} // namespace worldgags

namespace
{
constexpr juce::uint32 bannerFill = 0xff1a0a33, green = 0xff5dff8a, violet = 0xffb07aff;

juce::Colour tint (juce::uint32 argb, float alpha)
{
    return juce::Colour (argb).withMultipliedAlpha (juce::jlimit (0.0f, 1.0f, alpha));
}

void paintPoof (juce::Graphics& g, juce::Point<float> foot, float pop)
{
    // f fades in a straight line while e eases out, so pieces fly fast and then slow: at pop 0.5,
    // f is 0.5 but e is already 0.75.
    const float f = 1.0f - pop, e = 1.0f - f * f;
    const juce::Point<float> c (foot.x, foot.y - 65.0f);
    // The fixed seed gives each piece the same random values on every repaint, so it travels
    // smoothly instead of jumping. Adding or reordering a nextFloat call changes all later pieces.
    juce::Random random (4242);
    for (int i = 0; i < 14; ++i)
    {
        // Puffs sit about 0.45 radians apart and the jitter stays below 0.4, so neighbours never
        // swap places and the ring has no big holes.
        const float a = juce::MathConstants<float>::twoPi * (float) i / 14.0f + 0.4f * random.nextFloat();
        const float r = e * (20.0f + 70.0f * random.nextFloat());
        const float q = (0.5f + 0.8f * e) * (26.0f + 26.0f * random.nextFloat());
        const juce::Point<float> centre (c.x + r * std::cos (a), c.y + 0.7f * r * std::sin (a) - 30.0f * e);
        g.setGradientFill (juce::ColourGradient (tint (0xffe9e4f5, 0.8f * f), centre, juce::Colour (0x00b9aee0),
                                                 centre.translated (q, 0.0f), true));
        g.fillEllipse (juce::Rectangle<float> (2.0f * q, 2.0f * q).withCentre (centre));
    }
    for (int j = 0; j < 18; ++j)
    {
        const float a = juce::MathConstants<float>::twoPi * random.nextFloat();
        const float r = e * (40.0f + 110.0f * random.nextFloat());
        const juce::Point<float> centre (c.x + r * std::cos (a), c.y + r * std::sin (a) - 20.0f * e);
        // Of the 18 sparks, 6 are grey scraps; the rest are stars, green for odd j and white for
        // even.
        if (j % 3 == 0)
        {
            g.setColour (tint (0xff8a97ae, f));
            g.fillRect (juce::Rectangle<float> (6.0f, 4.0f).withCentre (centre));
            continue;
        }
        juce::Path star;
        star.addStar (centre, 4, 1.5f, 5.0f + 3.0f * random.nextFloat(), 3.0f * pop);
        g.setColour (tint (j % 2 == 1 ? green : 0xffffffff, f));
        g.fillPath (star);
    }
    g.setFont (bodyFont (34.0f + 16.0f * e, true));
    g.setColour (tint (0xff000000, 0.5f * f));
    drawFitText (g, "POOF", juce::Rectangle<float> (foot.x + 3.0f - 120.0f, c.y + 3.0f - 70.0f * e - 35.0f, 240.0f, 70.0f), juce::Justification::centred);
    g.setColour (tint (0xffffffff, f));
    drawFitText (g, "POOF", juce::Rectangle<float> (foot.x - 120.0f, c.y - 70.0f * e - 35.0f, 240.0f, 70.0f), juce::Justification::centred);
}
} // namespace

void QSMainView::paintVirusScene (juce::Graphics& g)
{
    const auto& w = world;
    // This gate covers the whole scene, so the bin, the burst and the hit word also need
    // varerAlpha or varerToastClock above zero.
    if (w.varerAlpha <= 0.0f && w.varerToastClock <= 0.0f)
        return;
    const float t = w.worldClock;
    const int phase = w.varerPhase;
    const float clock = w.varerClock;
    auto& noise = juce::Random::getSystemRandom();

    const auto head = overlay.roamingBuddyBox();
    const float facing = ! head.isEmpty() ? (w.varerPos.x > head.getCentreX() ? -1.0f : 1.0f) : -w.varerSide;

    if (phase == 1 || phase == 3)
    {
        // Each try passes about 60% of the time, giving some 6 bars per repaint in phase 1 and 3
        // in phase 3. Unlike the burst, they are meant to differ on every repaint.
        for (int i = 0, tries = phase == 1 ? 10 : 5; i < tries; ++i)
        {
            if (noise.nextFloat() > 0.6f)
                continue;
            const float h = 4.0f + 18.0f * noise.nextFloat();
            const float width = 20.0f + 120.0f * noise.nextFloat();
            const float y = 0.8f * 990.0f * noise.nextFloat();
            const float x = 1320.0f * noise.nextFloat();
            const auto colour = noise.nextBool() ? violet : green;
            g.setColour (tint (colour, 0.25f + 0.4f * noise.nextFloat()));
            g.fillRect (x, y, width, h);
        }
    }

    if (phase == 1)
    {
        const juce::Rectangle<float> banner (400.0f, 18.0f, 520.0f, 44.0f);
        g.setColour (tint (bannerFill, 0.92f));
        g.fillRoundedRectangle (banner, 10.0f);
        g.setColour (juce::Colour (green));
        g.drawRoundedRectangle (banner, 10.0f, 2.0f);
        if (std::fmod (3.0f * t, 1.0f) < 0.75f)
        {
            g.setFont (bodyFont (18.0f, true));
            drawFitText (g, "UNKNOWN PROCESS: VARER.EXE IS RUNNING", banner, juce::Justification::centred);
        }
    }

    if (phase >= 4)
    {
        const auto foot = w.trashPos;
        const float lid = worldgags::trashLid (phase, clock);
        // The shake dies out at about 0.71, just before the burst starts at 0.75.
        const float tilt = phase == 5 ? 0.08f * std::sin (30.0f * clock) * juce::jmax (1.0f - 1.4f * clock, 0.0f) : 0.0f;
        const float pop = worldgags::trashPop (phase, clock);
        // The bin squashes and fades during the first 35% of the burst, then is dropped behind the
        // smoke. At pop 0.175, n is 0.5: opacity 0.7, width 1.175, height 0.775.
        if (pop < 0.35f)
        {
            const float n = pop / 0.35f;
            const bool layered = n > 0.0f;
            if (layered)
                g.beginTransparencyLayer (1.0f - 0.6f * n);
            {
                // Scaling about foot keeps the base on the ground. The inner block restores the
                // graphics state before the layer is closed, keeping the two properly nested.
                juce::Graphics::ScopedSaveState keep (g);
                g.addTransform (juce::AffineTransform::scale (1.0f + 0.35f * n, 1.0f - 0.45f * n, foot.x, foot.y));
                drawTrashCan (g, { foot.x - 55.0f, foot.y - 130.0f, 110.0f, 130.0f }, lid, tilt);
            }
            if (layered)
                g.endTransparencyLayer();
        }
        if (pop > 0.0f && pop < 1.0f)
            paintPoof (g, foot, pop);
    }

    const bool shown = worldgags::virusShown (phase, clock);
    const float size = worldgags::virusSize (phase, clock);
    if (shown)
    {
        const int pose = phase == 1 ? 0 : phase == 2 ? 1 : phase == 3 ? (w.varerHit > 0.3f ? 2 : 0) : 3;
        const float tilt = phase == 4 ? 0.35f * std::sin (9.0f * t) : 0.0f;
        // The thresholds below make this a switch: phases 1 and 3 get both the ghost and the torn
        // strips, phases 2 and 4 neither. In phase 1 it falls from 1 to 0.4 as varerAlpha rises to
        // 1.
        const float glitch = phase == 1 ? 1.0f - 0.6f * w.varerAlpha : phase == 3 ? 0.25f : 0.08f;
        const auto creature = [&] (float dx) { drawVirusCreature (g, w.varerPos.translated (dx, 0.0f), size, t, pose, facing, tilt); };
        float opacity = w.varerAlpha;
        if (phase == 1 && noise.nextFloat() < 0.2f)
            opacity *= 0.3f;
        // One layer around ghost, body and strips fades them as a single picture, without overlaps
        // showing through. The flicker above acts only while this layer is in use.
        const bool layered = w.varerAlpha < 0.995f;
        if (layered)
            g.beginTransparencyLayer (juce::jlimit (0.0f, 1.0f, opacity));
        if (glitch > 0.1f)
        {
            g.beginTransparencyLayer (0.45f);
            creature (-(4.0f + 10.0f * glitch * noise.nextFloat()));
            g.endTransparencyLayer();
        }
        creature (0.0f);
        if (glitch > 0.2f)
        {
            for (int i = 0; i < 3; ++i)
            {
                const float y0 = w.varerPos.y - size * noise.nextFloat();
                const int height = 4 + (int) std::floor (10.0f * noise.nextFloat());
                const float dx = (noise.nextFloat() - 0.5f) * 30.0f * glitch;
                // The clip must be restored on each pass, or the next strip would be cut down to
                // its overlap with this one.
                juce::Graphics::ScopedSaveState keep (g);
                g.reduceClipRegion (juce::Rectangle<float> (w.varerPos.x - size, y0, 2.0f * size, (float) height).toNearestInt());
                creature (dx);
            }
        }
        if (layered)
            g.endTransparencyLayer();
    }

    if (shown && w.varerSpeech.isNotEmpty() && t - w.varerSpeechStart < 3.2f)
    {
        const auto line = ::translate (w.varerSpeech);
        // Types 24 characters per unit of worldClock, so at most 76 appear within the 3.2 window.
        // A start time ahead of t counts as zero.
        const int typed = juce::jmin ((int) std::floor (24.0f * juce::jmax (t - w.varerSpeechStart, 0.0f)), line.length());
        const auto font = fontForText (bodyFont (21.0f, true), line);
        // Measured on the whole line, not the typed part, so the bubble keeps its size while the
        // text fills in.
        const float width = font.getStringWidthFloat (line);
        const auto bubble = worldgags::virusBubble (width, w.varerPos, size);
        g.setColour (tint (bannerFill, 0.9f));
        g.fillRoundedRectangle (bubble, 12.0f);
        g.setColour (juce::Colour (violet));
        g.drawRoundedRectangle (bubble, 12.0f, 2.0f);
        g.setColour (juce::Colour (green));
        const auto shownText = line.substring (0, typed);
        // Must match the 350 limit in virusBubble, which makes the box tall enough for two lines.
        if (width > 350.0f)
        {
            g.setFont (font);
            g.drawFittedText (shownText, bubble.reduced (14.0f, 6.0f).toNearestInt(), juce::Justification::centred, 2, 0.9f);
        }
        else
        {
            g.setFont (bodyFont (21.0f, true));
            drawFitText (g, shownText, bubble, juce::Justification::centred);
        }
    }

    if (w.hitWordClock > 0.0f && w.hitWord.isNotEmpty())
    {
        // As hitWordClock falls below 0.45 the word fades and grows: at 0.225, r is 0.5 and the
        // font size 50.
        const float r = juce::jmin (w.hitWordClock / 0.45f, 1.0f);
        const auto p = w.hitWordPos;
        g.setFont (bodyFont (40.0f + 20.0f * (1.0f - r), true));
        g.setColour (tint (0xff000000, 0.6f * r));
        drawFitText (g, w.hitWord, juce::Rectangle<float> (p.x + 3.0f - 110.0f, p.y + 3.0f - 35.0f, 220.0f, 70.0f), juce::Justification::centred);
        g.setColour (tint (0xffffe27a, r));
        drawFitText (g, w.hitWord, juce::Rectangle<float> (p.x - 110.0f, p.y - 35.0f, 220.0f, 70.0f), juce::Justification::centred);
    }

    if (phase == 4)
    {
        juce::Point<float> tip (w.varerPos.x, w.varerPos.y - 135.0f);
        const bool grabbing = clock >= 0.6f;
        if (! grabbing)
        {
            // Smoothstep, slow at both ends: u = 0.25 gives s of about 0.16. The glide ends above
            // varerCarryFrom; from 0.6 on, the tip follows varerPos, so the two should agree at
            // that moment to avoid a jump.
            const float u = juce::jmax (clock, 0.0f) / 0.6f, s = (3.0f - 2.0f * u) * u * u;
            const juce::Point<float> from (1240.0f, 80.0f), to (w.varerCarryFrom.x, w.varerCarryFrom.y - 135.0f);
            tip = from + (to - from) * s;
        }
        drawArrowCursor (g, tip, 1.6f, grabbing);
        if (grabbing)
        {
            const juce::Rectangle<float> tag (tip.x + 22.0f, tip.y + 26.0f, 86.0f, 26.0f);
            g.setColour (juce::Colour (0xfff2f4f8));
            g.fillRoundedRectangle (tag, 4.0f);
            g.setColour (juce::Colour (0xff3d4658));
            g.drawRoundedRectangle (tag, 4.0f, 1.2f);
            g.setColour (juce::Colour (0xff1a1f2c));
            g.setFont (bodyFont (13.0f, true));
            drawFitText (g, "TRASH", tag, juce::Justification::centred);
        }
    }

    if (const float c = w.varerToastClock; c > 0.0f && c < 3.0f)
    {
        const float v = worldgags::virusNoticeOpacity (c);
        // Slides down from 72 to 92 while fading in and back up while fading out; at c = 0.125, v
        // is 0.5 and y is 82.
        const float y = 92.0f - 20.0f * (1.0f - v);
        const juce::Rectangle<float> notice (450.0f, y, 420.0f, 56.0f);
        g.setColour (tint (0xff10131b, 0.92f * v));
        g.fillRoundedRectangle (notice, 12.0f);
        g.setColour (tint (0xff3fb36a, v));
        g.drawRoundedRectangle (notice, 12.0f, 2.0f);
        g.setColour (tint (0xffffffff, v));
        g.setFont (bodyFont (18.0f, true));
        drawFitText (g, "VARER.EXE WAS DELETED", juce::Rectangle<float> (450.0f, y, 420.0f, 36.0f), juce::Justification::centredBottom);
        g.setColour (tint (0xff9aa3b8, v));
        g.setFont (bodyFont (12.0f, false));
        drawFitText (g, "1 virus moved to the trash. forever.", juce::Rectangle<float> (450.0f, y + 32.0f, 420.0f, 24.0f), juce::Justification::centredTop);
    }
}
