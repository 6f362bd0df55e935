/*
 * Paints the controller's screen in layers: a background, then either the load screen or the
 * analyser views with their message, recording dot and stray text line, then glitch bars, scan
 * lines, sheen and vignette. The big screen replaces the small rounded rectangle with the whole
 * controller outline and adds a pulsing glow and comets. Animation comes from a tick count, ages
 * and phases that the painting code reads but does not advance. Costly layers go through picture
 * caches whose keys must change when the picture does. The flip panel is separate and shares only
 * the text and colour helpers.
 */
#include "ui/editor/QSMainView.h"

#include "engine/dsp/SeededRandom.h"
#include "ui/editor/QSFlipTimeline.h"
#include "ui/screen/mainview/paint/EraColours.h"
#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/ThemeTables.h"
#include "ui/pad/PadGeometry.h"
#include "ui/screen/views/AnalyserPanels.h"

#include <cmath>

namespace
{
const juce::String glitchGlyphs { "#%&@!?/\\|<>*~" };

// The drawing code limits the index to 0 to 13 and the load is by plain subscript, so the array
// size and that limit have to change together.
const char* const weirdLines[14] {
    "did you save your progress?", "this quillstone belongs to someone else", "you have been here before",
    "the loading screen was the game", "do not turn off the power", "your save file misses you",
    "it's always 3am in the lobby", "nothing here is broken", "stars must burn", "insert disc 2",
    "the music kept playing after you left", "we kept your room how you left it", "press start to remember",
    "is this the same save as before?"
};

// The 48-bit generator seeded with the tick count, so the glitch patterns change every tick and repeat within one.
Random48 tickRandom (juce::int64 tickCount)
{
    // Two generators made in the same tick give the same sequence, so the decoding text and the
    // glitch bars start from the same draws without affecting each other.
    return Random48 ((std::uint64_t) tickCount);
}

// Each of red, green and blue becomes trunc(255 - (255 - v) x f).
juce::Colour brightened (juce::Colour c, float f)
{
    // With f at 0.5 a channel of 55 becomes 255 - 200 x 0.5 = 155, while 255 stays 255. An f from
    // 0 to 1 keeps the result within a byte, and a smaller f gives a lighter colour.
    auto up = [f] (juce::uint8 v) { return (juce::uint8) (255.0f - (255.0f - (float) v) * f); };
    return juce::Colour (up (c.getRed()), up (c.getGreen()), up (c.getBlue()), c.getAlpha());
}

float pixelScale (juce::Graphics& g)
{
    // The floor keeps the cached pictures from being sized for a scale of zero.
    return juce::jmax (0.25f, g.getInternalContext().getPhysicalPixelScaleFactor());
}

// Points along the controller outline, at least 4 units apart, for the comets; built once per process.
const std::vector<juce::Point<float>>& outlineTrailPoints()
{
    // A function static is initialised once even if several threads arrive together, and the
    // returned reference stays valid until the process ends.
    static const auto points = []
    {
        std::vector<juce::Point<float>> kept;
        juce::PathFlatteningIterator it (controllerOutline(), juce::AffineTransform(), 1.0f);
        while (it.next())
        {
            const juce::Point<float> p (it.x2, it.y2);
            // Only the ends of flattened segments are candidates, so a long straight edge adds
            // just its end point. Spacing is therefore uneven, and a comet that steps by index
            // moves faster along straight edges than round curves.
            if (kept.empty() || kept.back().getDistanceFrom (p) > 4.0f)
                kept.push_back (p);
        }
        return kept;
    }();
    return points;
}
} // namespace

juce::Point<float> QSMainView::performStickPos() const
{
    return pad.getStick (0);
}

juce::Rectangle<float> QSMainView::screenViewArea (juce::Rectangle<float> screen) noexcept
{
    // Leaves 9 units at each side, 27 above and 24 below, so a 400 by 300 screen at the origin
    // gives a 382 by 249 area at (9, 27). A screen smaller than the margins gives a zero size, not
    // a negative one.
    return { screen.getX() + 9.0f, screen.getY() + 27.0f, juce::jmax (screen.getWidth() - 18.0f, 0.0f),
             juce::jmax (screen.getHeight() - 51.0f, 0.0f) };
}

float QSMainView::screenSheenCentre (float time, float top, float height) noexcept
{
    // The centre runs from 40 units above the screen to 40 below it, and the band reaches only 30
    // either way, so the jump back happens out of sight. With a height of 200 the cycle is 280
    // units, or 7 units of time.
    return top + std::fmod (40.0f * time, height + 80.0f) - 40.0f;
}

// The order of the layers matters, since each is painted over the last. The clip set near the top
// stays in force to the end, so the glow and comets of the big screen are cut to the outline as
// well.
void QSMainView::drawScreen (juce::Graphics& g, juce::Rectangle<float> area)
{
    const float x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    const bool big = playState.bigScreen;
    const auto skin = juce::Colour (lookRecord.skinColour);
    const auto [topArgb, bottomArgb] = backgroundColours (settings.visBg);
    const juce::Colour top (topArgb), bottom (bottomArgb);
    const auto tickCount = tickState.tickCount;

    juce::Graphics::ScopedSaveState whole (g);
    visuals.waterfall.reach = {};

    if (big)
    {
        // The backdrop cut to the outline is one picture, drawn again only when its colours or size change, not a
        // gradient through the outline's coverage every frame.
        auto key = mixKey (layerKeySeed, true);
        key = mixKey (key, (unsigned int) topArgb);
        key = mixKey (key, (unsigned int) bottomArgb);
        // Sizes enter the key as whole thousandths of a unit, so 1320 becomes 1320000 and tiny
        // float differences do not force a new picture.
        key = mixKey (key, (int) std::lround (w * 1000.0f));
        key = mixKey (key, (int) std::lround (h * 1000.0f));
        bigBackdropCache.draw (g, area, key, pixelScale (g), [=] (juce::Graphics& lg)
        {
            lg.reduceClipRegion (controllerOutline());
            lg.setGradientFill (juce::ColourGradient (top, 0.0f, y, bottom, 0.0f, y + h, false));
            lg.fillRect (area);
        });
        // The clip inside the cached picture shapes only the backdrop; this one cuts everything
        // painted after it.
        g.reduceClipRegion (controllerOutline());
        // The views overhang the frame; the WATERFALL's plot need not reach past the outline.
        if (const auto device = softwareDeviceTransform (g))
            visuals.waterfall.reach = controllerOutline().getBounds().transformedBy (*device).getSmallestIntegerContainer();
    }
    else
    {
        g.reduceClipRegion (area.toNearestInt());
        auto key = layerKeySeed;
        key = mixKey (key, (unsigned int) topArgb);
        key = mixKey (key, (unsigned int) bottomArgb);
        key = mixKey (key, (int) std::lround (w * 1000.0f));
        key = mixKey (key, (int) std::lround (h * 1000.0f));
        screenBackdropCache.draw (g, area, key, pixelScale (g), [=] (juce::Graphics& lg)
        {
            juce::Path p;
            p.addRoundedRectangle (area, 18.0f);
            lg.setGradientFill (juce::ColourGradient (top, 0.0f, y, bottom, 0.0f, y + h, false));
            lg.fillPath (p);
        });
    }

    const bool loadScreen = processor->loadScreenOn.load();
    if (loadScreen)
    {
        // The load screen takes the place of the views, message, recording dot and stray line.
        // Glitch bars, scan lines, sheen and vignette still go over it.
        paintLoadScreen (g, { x + 4.0f, y + 4.0f, juce::jmax (w - 8.0f, 0.0f), juce::jmax (h - 8.0f, 0.0f) });
    }
    else
    {
        // The big view is centred on (660, 495) and spills past the outline, so the shift and tilt
        // below do not pull its edges into sight while the stick stays within -1 to 1.
        const auto v = big ? juce::Rectangle<float> (-60.0f, -30.0f, 1440.0f, 1050.0f)
                           : screenViewArea (area);
        {
            juce::Graphics::ScopedSaveState viewState (g);
            const auto stick = performStickPos();
            // A stick within 0.01 of its centre leaves the picture unzoomed and level.
            if (big && std::hypot (stick.x, stick.y) > 0.01f)
            {
                const float cx = v.getCentreX(), cy = v.getCentreY();
                // Scaling by 1.06 and taking away 0.06 of the centre zooms about that centre. The
                // stick adds a shift of up to 2.5 percent of the size, so x at 1 moves the 1440
                // wide view 36 units to the right; y is negated, so a positive value moves it up.
                const juce::AffineTransform zoomAndShift (1.06f, 0.0f, v.getWidth() * stick.x * 0.025f - cx * 0.06f,
                                                          0.0f, 1.06f, -v.getHeight() * stick.y * 0.025f - cy * 0.06f);
                // The tilt comes after the shift and turns about the unshifted centre, by 0.025
                // radians at full stick. Swapping the two would turn the shift as well.
                g.addTransform (zoomAndShift.followedBy (juce::AffineTransform::rotation (stick.x * 0.025f, cx, cy)));
            }

            if (settings.quadView)
            {
                const auto r = big ? juce::Rectangle<float> (52.8f, 70.0f, 1214.4f, 613.8f) : v;
                const float cw = (r.getWidth() - 4.0f) / 2.0f, ch = (r.getHeight() - 4.0f) / 2.0f;
                for (int i = 0; i < 4; ++i)
                {
                    // Bit 0 of i picks the column and bit 1 the row, giving top left, top right,
                    // bottom left, bottom right. On the big screen each cell is 605.2 by 304.9,
                    // and cell 3 starts at (662, 378.9).
                    const juce::Rectangle<float> cell (r.getX() + (float) (i & 1) * (cw + 4.0f),
                                                       r.getY() + (float) (i >> 1) * (ch + 4.0f), cw, ch);
                    {
                        // The cell's clip is rounded to whole units and must be gone before the
                        // corners and dividing lines are painted, or it could shave their edges.
                        juce::Graphics::ScopedSaveState cellState (g);
                        g.reduceClipRegion (cell.toNearestInt());
                        g.setColour (juce::Colours::black);
                        g.fillRect (cell);
                        paintView (visuals, g, cell, fourUpView (i), analyser, screenFeed, settings.visPalette, skin, false);
                    }
                    if (! big)
                        paintViewCorners (g, cell, 6.0f, area);
                }
                // The uint8 cast selects the alpha overload that runs from 0 to 255; a float
                // argument is read as 0 to 1. Both lines run down the middle of the 4 unit gaps.
                g.setColour (skin.withAlpha ((juce::uint8) 89));
                g.drawLine (r.getCentreX(), r.getY(), r.getCentreX(), r.getBottom(), 1.0f);
                g.drawLine (r.getX(), r.getCentreY(), r.getRight(), r.getCentreY(), 1.0f);
            }
            else
            {
                {
                    juce::Graphics::ScopedSaveState single (g);
                    if (! big)
                        g.reduceClipRegion (v.toNearestInt());
                    visuals.paintCurrentView (g, v, analyser, screenFeed, settings.visPalette, skin);
                }
                if (! big)
                    paintViewCorners (g, v, 8.0f, area);
            }
        }

        // The limit applies only to the views just painted, so it is cleared again before anything
        // else uses the waterfall.
        visuals.waterfall.reach = {};

        // The message is kept in English and translated here, so a language switch changes the line on screen.
        if (screenMessageLife > 0 && ! screenPreview && ! big)
        {
            // Full strength until 20 remain, then a straight fade: a life of 10 gives 0.5.
            const float a = juce::jmin ((float) screenMessageLife / 20.0f, 1.0f);
            const auto font = bodyFont (12.0f, true);
            const auto shown = ::translate (screenMessage);
            // The box is measured on the translated text, in the font chosen for it, with 10 units
            // to spare at each side.
            const float bw = fontForText (font, shown).getStringWidthFloat (shown) + 20.0f;
            const float bx = x + w / 2.0f - bw / 2.0f;
            // With four views the message sits on the crossing of the dividing lines; otherwise it
            // hangs just below the top edge.
            const float by = settings.quadView ? v.getCentreY() - 9.0f : y + 34.0f;
            const juce::Rectangle<float> box (bx, by, bw, 18.0f);
            g.setColour (juce::Colours::black.withAlpha (a * 0.5f));
            g.fillRoundedRectangle (box, 4.0f);
            g.setColour (juce::Colours::white.withAlpha (a));
            g.setFont (font);
            drawFitText (g, screenMessage, box.toNearestInt(), juce::Justification::centred);
        }

        // The dot blinks with 20 ticks on and 20 off: ticks 0 to 19 show it and 20 to 39 hide it.
        if (processor->isRecording() && (tickCount / 20) % 2 == 0)
        {
            g.setColour (juce::Colour (0xffff3d5au));
            if (big)
                g.fillEllipse (900.0f, 100.0f, 9.0f, 9.0f);
            else
                g.fillEllipse (x + w - 20.0f, y + 36.0f, 9.0f, 9.0f);
        }

        // A negative index means there is no line to show, and a live message takes precedence
        // over the line.
        if (weirdLine.index >= 0 && screenMessageLife == 0 && ! screenPreview && ! big)
        {
            const float age = weirdLine.age;
            // Fades in over the first 0.4 and out over the last 0.6 before 3.6, so ages 0.2 and
            // 3.3 both give 0.5. Past 3.6 the limit holds it at 0.
            const float fade = juce::jlimit (0.0f, 1.0f, juce::jmin ((3.6f - age) / 0.6f, 1.0f) * juce::jmin (age / 0.4f, 1.0f));
            // The line decodes out of glyphs in the language it is read in.
            auto text = ::translate (weirdLine.text.isNotEmpty() ? weirdLine.text
                                                                 : juce::String (weirdLines[juce::jlimit (0, 13, weirdLine.index)]));
            if (age < 0.45f)
            {
                auto s = tickRandom (tickCount);
                for (int i = 0; i < text.length(); ++i)
                {
                    const float u = s.nextFloat();
                    // The chance of a glyph falls from certain at age 0 to none at 0.45; at 0.09
                    // it is 80 percent. Spaces are kept so that the word shapes show, and swapping
                    // one character for one keeps the loop's length right.
                    if (u > age / 0.45f && text[i] != ' ')
                    {
                        const auto glyph = glitchGlyphs[s.nextInt (glitchGlyphs.length())];
                        text = text.substring (0, i) + juce::String::charToString (glyph) + text.substring (i + 1);
                    }
                }
            }
            auto font = bodyFont (10.5f, false);
            // The extra spacing has to be set before measuring, or the line would be wider than
            // the box made for it.
            font.setExtraKerningFactor (font.getExtraKerningFactor() + 0.25f);
            const float tw = fontForText (font, text).getStringWidthFloat (text) + 8.0f;
            // The inner jmax keeps the upper limit from falling below the lower one when the text
            // is wider than the screen; the line then starts 10 units from the left edge.
            const float lx = juce::jlimit (x + 10.0f, juce::jmax (x + w - tw - 10.0f, x + 10.0f), x + w * weirdLine.position.x);
            const float ly = y + h * weirdLine.position.y;
            g.setColour (juce::Colours::white.withAlpha (fade * 0.4f));
            g.setFont (font);
            drawFitText (g, text, juce::Rectangle<float> (lx, ly, tw, 14.0f).toNearestInt(), juce::Justification::centredLeft);
        }
    }

    if (screenGlitch > 0.0f)
    {
        auto s = tickRandom (tickCount);
        const auto& colours = eraColours (juce::jmax (processor->currentEra.load(), 0));
        for (int bar = 0; bar < 9; ++bar)
        {
            // The draws run in a fixed order: position, height, colour, sideways offset. Adding or
            // moving one changes every bar after it. Heights run from 2 to 12 and offsets up to 20
            // units either way.
            const float by = y + h * s.nextFloat();
            const float bh = s.nextFloat() * 10.0f + 2.0f;
            const auto colour = colours.isEmpty() ? skin : colours[s.nextInt (colours.size())];
            const float bx = x + (s.nextFloat() - 0.5f) * 40.0f;
            // A glitch of 0.35 gives half opacity, and 0.7 or more gives solid bars.
            g.setColour (colour.withAlpha (juce::jlimit (0.0f, 1.0f, screenGlitch * 0.5f / 0.35f)));
            g.fillRect (juce::Rectangle<float> (bx, by, w, bh));
        }
    }

    // Scan lines are cheap row fills; the vignette's radial gradient is one cached picture per size.
    const auto scanColour = juce::Colours::black.withAlpha (juce::jlimit (0.0f, 1.0f, settings.scanlines));
    const auto paintScanlines = [=] (juce::Graphics& sg)
    {
        sg.setColour (scanColour);
        // Rows step by 3 units, and each is cut down to a whole unit so that it does not smear
        // over two: from 10.5 they fall at 10, 13 and 16.
        for (float yy = y; yy < y + h; yy += 3.0f)
            sg.fillRect (juce::Rectangle<float> (x, std::trunc (yy), w, 1.0f));
    };
    const auto sizeKey = mixKey (mixKey (layerKeySeed, (int) std::lround (w * 1000.0f)), (int) std::lround (h * 1000.0f));
    const auto paintVignette = [=] (juce::Graphics& lg)
    {
        // The gradient is radial and reaches half black at the distance of the top left corner, so
        // the other three corners match it.
        lg.setGradientFill (juce::ColourGradient (juce::Colours::transparentBlack, x + w / 2.0f, y + h / 2.0f,
                                                  juce::Colours::black.withAlpha ((juce::uint8) 128), x, y, true));
        lg.fillRect (area);
    };
    const auto paintSheen = [&]
    {
        if (! lookRecord.animate)
            return;
        const float y0 = screenSheenCentre (lookRecord.time, y, h);
        // Both ends are clear and only the middle has any white, 9 out of 255, so the band has no
        // visible edge.
        juce::ColourGradient sheen (juce::Colours::white.withAlpha (0.0f), 0.0f, y0 - 30.0f,
                                    juce::Colours::white.withAlpha (0.0f), 0.0f, y0 + 30.0f, false);
        sheen.addColour (0.5, juce::Colours::white.withAlpha ((juce::uint8) 9));
        g.setGradientFill (sheen);
        g.fillRect (juce::Rectangle<float> (x, y0 - 30.0f, w, 60.0f));
    };

    if (big)
    {
        // The big screen's hundreds of scan lines and its vignette, each over the whole outline, go down as one
        // picture the outline then cuts; the faint sheen goes under it rather than between the two.
        paintSheen();
        // The scan lines are baked into this picture, so their colour with its alpha is part of
        // the key. The small screen draws them live and needs only the size in its key.
        bigScanlineCache.draw (g, area, mixKey (sizeKey, scanColour.getARGB()), pixelScale (g), [=] (juce::Graphics& lg)
        {
            paintScanlines (lg);
            paintVignette (lg);
        });
    }
    else
    {
        paintScanlines (g);
        paintSheen();
        screenVignetteCache.draw (g, area, sizeKey, pixelScale (g), paintVignette);
    }

    if (big)
    {
        const float L = analyser.loudness(), Bs = analyser.bassLevel();
        const auto& outline = controllerOutline();
        const auto rim = brightened (skin, 0.7142857f).withAlpha (juce::jlimit (0.0f, 1.0f, 0.5f + 0.4f * L));
        // When the glow object returns false, the block below strokes the same glow and rim
        // directly, from the same widths, colours and strengths.
        if (! bigGlow.draw (g, outline, skin, 0.05f + 0.12f * L, 6.0f + 10.0f * Bs, rim))
        {
            // Widest and faintest first. With no sound the widths are 24, 18, 12 and 6 and the
            // alphas 0.0125 to 0.05, and the overlap builds up towards the outline.
            for (int n = 4; n >= 1; --n)
            {
                g.setColour (skin.withAlpha (juce::jlimit (0.0f, 1.0f, (0.05f + 0.12f * L) / (float) n)));
                g.strokePath (outline, juce::PathStrokeType ((6.0f + 10.0f * Bs) * (float) n, juce::PathStrokeType::mitered,
                                                             juce::PathStrokeType::butt));
            }
            g.setColour (rim);
            g.strokePath (outline, juce::PathStrokeType (2.0f));
        }

        const auto& points = outlineTrailPoints();
        if (! points.empty())
        {
            const int N = (int) points.size();
            const auto cometColour = brightened (skin, 0.625f);
            for (int j = 0; j < 6; ++j)
            {
                const float head = std::fmod ((float) j / 6.0f + outlineTrailPhase, 1.0f);
                // Six heads are spread evenly round the outline. Adding four laps leaves the point
                // unchanged but gives the tail room to count down: with 300 points and phase 0,
                // comet 3 starts at 1350, which is point 150.
                int idx = 4 * N + (int) ((float) N * head);
                const auto base = (j % 2 == 1) ? juce::Colours::white : cometColour;
                for (int d = 0; d < 26; ++d)
                {
                    // Runs from 1 at the head to 1/26 at the last dot and scales both size and
                    // opacity, so the tail thins out behind the direction of travel.
                    const float f = 1.0f - (float) d / 26.0f;
                    const float s = 1.0f + (2.0f + 6.0f * Bs) * f;
                    g.setColour (base.withAlpha (juce::jlimit (0.0f, 1.0f, (0.35f + 0.6f * L) * f)));
                    // The double remainder gives a valid index even if idx goes negative, as it
                    // can with very few points.
                    const auto p = points[(size_t) (((idx % N) + N) % N)];
                    g.fillEllipse (p.x - s, p.y - s, 2.0f * s, 2.0f * s);
                    --idx;
                }
            }
        }
    }
}

// Makes square-cornered views look rounded by painting background-coloured pieces over their
// corners. Call it after the view is painted; r is the view and area the whole screen, whose
// gradient the pieces must match.
void QSMainView::paintViewCorners (juce::Graphics& g, juce::Rectangle<float> r, float radius, juce::Rectangle<float> area)
{
    const int rad = juce::jmax (juce::roundToInt (radius), 1);
    const float scale = pixelScale (g);
    const auto [topArgb, bottomArgb] = backgroundColours (settings.visBg);
    const juce::Colour top (topArgb), bottom (bottomArgb);

    for (int i = 0; i < 4; ++i)
    {
        const float cx = r.getX() + ((i == 1 || i == 3) ? r.getWidth() - (float) rad : 0.0f);
        const float cy = r.getY() + ((i == 2 || i == 3) ? r.getHeight() - (float) rad : 0.0f);
        // Each piece has one flat colour, taken from the gradient at its middle. With a screen 300
        // high from 0, a radius of 8 and cy at 27, that is 31/300, or about 0.10 of the way down.
        const float t = juce::jlimit (0.0f, 1.0f, ((float) rad / 2.0f + cy - area.getY()) / juce::jmax (area.getHeight(), 1.0f));
        const auto colour = top.interpolatedWith (bottom, t).getARGB();

        const ViewCorner* found = nullptr;
        for (const auto& entry : viewCornerCache)
            if (entry.radius == rad && entry.corner == i && entry.colour == colour && std::abs (entry.scale - scale) < 0.001f)
                found = &entry;

        if (found == nullptr)
        {
            // Entries go in at the back, so the first is the oldest. Dropping it here keeps the
            // cache within maxViewCorners.
            if ((int) viewCornerCache.size() > maxViewCorners - 1)
                viewCornerCache.erase (viewCornerCache.begin());
            // The picture is made in device pixels: radius 8 at scale 1.5 gives 12. The transform
            // below uses the rounded size, so the shape still fills the picture exactly.
            const int p = juce::jmax (juce::roundToInt ((float) rad * scale), 1);
            juce::Image picture (juce::Image::ARGB, p, p, true, juce::SoftwareImageType());
            {
                // The inner scope ends this context before the picture is converted, so that its
                // drawing is finished by then.
                juce::Graphics pg (picture);
                pg.addTransform (juce::AffineTransform::scale ((float) p / (float) rad));
                const float fr = (float) rad;
                const juce::Point<float> centre = i == 0 ? juce::Point<float> (fr, fr)
                                                  : i == 1 ? juce::Point<float> (0.0f, fr)
                                                  : i == 2 ? juce::Point<float> (fr, 0.0f)
                                                           : juce::Point<float> (0.0f, 0.0f);
                juce::Path mask;
                mask.addRectangle (0.0f, 0.0f, fr, fr);
                mask.addEllipse (centre.x - fr, centre.y - fr, 2.0f * fr, 2.0f * fr);
                // With the even-odd rule the part of the square inside the circle counts twice and
                // stays empty, leaving only the outer corner filled. The rest of the circle falls
                // outside the picture.
                mask.setUsingNonZeroWinding (false);
                pg.setColour (juce::Colour (colour));
                pg.fillPath (mask);
            }
            viewCornerCache.push_back ({ rad, i, colour, scale, juce::NativeImageType().convert (picture) });
            // The pointer is taken after push_back, which may move the entries, and is used before
            // the next corner can add another.
            found = &viewCornerCache.back();
        }

        if (! g.getClipBounds().isEmpty())
        {
            // drawImage uses the opacity of the current colour, which the view painting may have
            // left low.
            g.setOpacity (1.0f);
            g.drawImage (found->picture, juce::Rectangle<float> (cx, cy, (float) rad, (float) rad), juce::RectanglePlacement::stretchToFit);
        }
    }
}

// Lays out a title strip, a block of analyser panels in three columns and a loop progress bar.
// Sizes come from what is left after each part, held at zero or more, so a small r shrinks the
// panels instead of giving negative sizes.
void QSMainView::paintLoadScreen (juce::Graphics& g, juce::Rectangle<float> r)
{
    static const char* const loadScreenLines[6] {
        "do not remove the quillstone", "reading the part of the song you froze", "the loop is the whole world right now",
        "checking quillstone in slot 1", "tip: tap LOAD SCREEN right before the drop", "you can't skip this cutscene"
    };
    const float X = r.getX(), Y = r.getY(), W = r.getWidth(), H = r.getHeight();
    const auto skin = juce::Colour (lookRecord.skinColour);
    const auto tickCount = tickState.tickCount;
    auto fit = [&g] (const juce::String& text, float x, float y, float w, float h, juce::Justification j)
    {
        drawFitText (g, text, juce::Rectangle<float> (x, y, w, h), j);
    };
    // Leaves the label's font and colour set on g, so whatever is drawn after a frame has to set
    // its own.
    auto frame = [&] (juce::Rectangle<float> box, const char* label)
    {
        g.setColour (juce::Colour (0xff070a12u));
        g.fillRect (box);
        g.setColour (skin.withAlpha ((juce::uint8) 76));
        g.drawRect (box, 1.0f);
        g.setFont (bodyFont (8.5f, true));
        g.setColour (skin.withAlpha ((juce::uint8) 217));
        fit (label, box.getX() + 5.0f, box.getY() + 3.0f, juce::jmax (box.getWidth() - 10.0f, 0.0f), 10.0f,
             juce::Justification::centredLeft);
    };
    auto pos = [] (float v) { return juce::jmax (v, 0.0f); };

    const float t = juce::jmin (H, 20.0f);
    const float Y1 = Y + t, H1 = H - t;
    g.setFont (bodyFont (13.0f, true));
    g.setColour (juce::Colours::white);
    // The title is translated here so that the dots stay outside the text table.
    fit (::translate ("NOW LOADING") + juce::String::repeatedString (".", (int) ((tickCount / 16) % 4)), X + 6.0f, Y,
         pos (W - 12.0f), t, juce::Justification::centredLeft);
    g.setFont (bodyFont (9.5f, false));
    g.setColour (brightened (skin, 0.7692308f));
    // The line changes every 200 ticks, and the remainder must match the number of entries in the
    // table.
    fit (loadScreenLines[(tickCount / 200) % 6], X + 6.0f, Y, pos (W - 12.0f), t, juce::Justification::centredRight);

    const float b = juce::jmin (H1, 30.0f), bottomY = Y1 + H1 - b;
    // With a height of 300 the title takes 20 and the bar 30, which leaves 244 for the panel block
    // and 240 for the panels.
    const float mainH = pos (H1 - b - 6.0f), ph = pos (mainH - 4.0f), py = Y1 + 5.0f;
    // The columns take 44, 33.6 and 22.4 percent of the width: 220, 168 and 112 at a width of 500.
    // Each panel then loses 2 units at either side.
    const float Wp = pos (W), c1 = 0.44f * Wp, rem = Wp - c1, c3 = 0.4f * rem;
    const float w1 = pos (c1 - 4.0f);
    const float x2 = X + c1 + 2.0f, w2 = pos (rem - c3 - 4.0f);
    const float x3 = X + c1 + rem - c3 + 2.0f, w3 = pos (c3 - 4.0f);

    frame ({ X + 2.0f, py, w1, ph }, "SPECTROGRAM");
    drawSpectrogramPicture (analyser, g, { X + 3.0f, py + 14.0f, pos (w1 - 2.0f), pos (pos (ph - 2.0f) - 13.0f) });

    const float sh = 0.58f * ph;
    frame ({ x2, py, w2, sh }, "SPECTRUM");
    paintSpectrumPanel (analyser, g, { x2 + 4.0f, py + 14.0f, pos (w2 - 8.0f), pos (pos (sh - 8.0f) - 10.0f) }, skin);

    // The gap is limited to what remains, so the lower panel's height cannot go negative.
    const float gap = juce::jmin (ph - sh, 4.0f), sy = py + sh + gap, sg = ph - sh - gap;
    frame ({ x2, sy, w2, sg }, "SOUNDOGRAPH");
    {
        const float x0 = x2 + 4.0f, top = sy + 12.0f, iw = pos (w2 - 8.0f), ih = pos (pos (sg - 8.0f) - 8.0f);
        const float cy = top + ih / 2.0f, cw = iw / 220.0f, barW = juce::jmax (cw - 0.5f, 1.0f);
        for (int i = 0; i < ScreenAnalyser::historySize; ++i)
        {
            // Reads the history as a ring from historyIndex with wrap-around, and the bars grow
            // more opaque from left to right.
            const float v = analyser.loudnessHistory[(size_t) ((analyser.historyIndex + i) % ScreenAnalyser::historySize)];
            // A value of 1 fills 96 percent of the height, and the extra unit below keeps a thin
            // line visible at zero.
            const float half = ih * v * 0.48f;
            g.setColour (skin.withAlpha (0.25f + 0.75f * (float) i / 220.0f));
            g.fillRect (juce::Rectangle<float> (x0 + (float) i * cw, cy - half, barW, 2.0f * half + 1.0f));
        }
    }

    // The meters take up to 34 units from the right of the third column, and the two panels below
    // share the rest.
    const float vw = juce::jmin (w3, 34.0f), vx = x3 + w3 - vw;
    frame ({ vx, py, vw, ph }, "VU");
    {
        const float iw = pos (vw - 8.0f), half = iw / 2.0f, mh = pos (pos (pos (ph - 8.0f) - 12.0f) - 14.0f);
        paintVuPanel (g, { vx + 7.0f, py + 16.0f, pos (half - 6.0f), mh }, analyser.rmsHoldL, "L", skin);
        paintVuPanel (g, { vx + 4.0f + half + 3.0f, py + 16.0f, pos (iw - half - 6.0f), mh }, analyser.rmsHoldR, "R", skin);
    }

    const float ws = w3 - vw, wsp = ws - juce::jmin (ws, 4.0f);
    frame ({ x3, py, wsp, ph / 2.0f }, "STEREO FIELD");
    paintStereoPanel (analyser, g, { x3 + 4.0f, py + 12.0f, pos (wsp - 8.0f), pos (pos (ph / 2.0f - 8.0f) - 8.0f) }, skin);

    const float rest = ph - ph / 2.0f, ringGap = juce::jmin (rest, 4.0f), wy = py + ph / 2.0f + ringGap, wh = rest - ringGap;
    frame ({ x3, wy, wsp, wh }, "WAVE RING");
    paintWaveRingPanel (analyser, g, { x3 + 4.0f, wy + 12.0f, pos (wsp - 8.0f), pos (pos (wh - 8.0f) - 8.0f) }, skin, lookRecord.time);

    // Read once so that the lit cells and the percentage agree within a frame.
    const float phase = processor->holdProgress.load();
    const float by = bottomY + 8.0f, bh = pos (b - 16.0f), sw = pos (W - 12.0f) / 32.0f;
    for (int i = 0; i < 32; ++i)
    {
        // Cell i lights once the progress passes i/32, so 0.5 lights 16 cells and 0 lights none.
        g.setColour (phase > (float) i / 32.0f ? skin : skin.withAlpha ((juce::uint8) 31));
        g.fillRect (juce::Rectangle<float> (X + 7.0f + (float) i * sw, by, sw - 2.0f, bh));
    }
    g.setFont (bodyFont (9.0f, true));
    g.setColour (juce::Colours::white);
    fit ("LOOP " + juce::String (juce::roundToInt (phase * 100.0f)) + "%", X + 6.0f, by, pos (W - 12.0f), bh,
         juce::Justification::centred);
}

// Paints the labels behind the flip controls at fixed positions; only the rule and the texts at
// the right follow the page width.
void QSMainView::paintFlipPanel (juce::Graphics& g)
{
    const float W = (float) flipPage.getWidth();
    for (int i = 0; i < 7; ++i)
    {
        // Columns are 73 units apart, so the seventh starts at 440.
        const float b = 73.0f * (float) i + 2.0f;
        const auto colour = juce::Colour (flipColours[i]).withAlpha ((juce::uint8) 230);
        g.setFont (displayFont (8.0f));
        g.setColour (juce::Colour (0xffb4bacbu));
        drawFitText (g, flipNames[i], juce::Rectangle<float> (b + 18.0f, 5.0f, 53.0f, 14.0f), juce::Justification::centredLeft);
        g.setColour (colour);
        g.fillRect (juce::Rectangle<float> (b + 18.0f, 19.0f, 47.0f, 1.5f));
        // Chosen by column number, so these notes have to move if the order of the flip tables
        // changes.
        const char* note = i == 1 ? "SLICE BACKWARDS" : i == 5 ? "HALF SPEED -12" : nullptr;
        if (note != nullptr)
        {
            g.setColour (juce::Colour (0xff05080fu).withAlpha ((juce::uint8) 230));
            g.fillRoundedRectangle (b + 3.0f, 107.0f, 67.0f, 27.0f, 4.0f);
            const auto text = ::translate (note);
            g.setFont (fontForText (bodyFont (8.5f, true), text));
            g.setColour (colour);
            g.drawFittedText (text, juce::Rectangle<int> ((int) (b + 6.0f), 107, 61, 27), juce::Justification::centred, 2, 0.7f);
        }
    }
    if (W > 12.0f)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 15));
        g.fillRect (juce::Rectangle<float> (6.0f, 140.0f, W - 12.0f, 1.0f));
    }

    // Read once so that the colour and the words cannot disagree.
    const bool allOn = processor->isFlipAllOn();
    g.setFont (bodyFont (11.5f, true));
    g.setColour (juce::Colour (allOn ? 0xff3fe0b0u : 0xffff5f6du));
    drawFitText (g, allOn ? "ALL FLIPS: ON" : "ALL FLIPS: OFF  (R3 / FLIPS button)",
                 juce::Rectangle<float> (188.0f, 146.0f, W - 196.0f, 18.0f), juce::Justification::centredLeft);

    // The text starts at 188 and keeps 8 units free at the right, so a page of 196 or less has no
    // room for it.
    if (W - 196.0f > 0.0f)
    {
        const auto explanation = ::translateTip ("each knob clicks into a rate - a flip lands on the LAST slice of its interval, like a fill");
        g.setFont (fontForText (bodyFont (10.0f, LookState::boldText), explanation));
        g.setColour (juce::Colour (0xff8a91a4u));
        g.drawFittedText (explanation, juce::Rectangle<int> (188, 164, (int) (W - 196.0f), 24), juce::Justification::topLeft, 2, 0.6f);
    }

    g.setFont (displayFont (8.0f));
    g.setColour (juce::Colour (0xff8a91a4u));
    drawFitText (g, "TIMELINE  -  THE NEXT 16 SLICES", juce::Rectangle<float> (8.0f, 190.0f, 300.0f, 12.0f), juce::Justification::centredLeft);
}
