/*
 * Paints the player from its current state: the library first, clipped so that it seems to rise
 * from behind the bar, then the bar over it. paint refreshes the stored layout, and the bar's
 * drawing takes its positions from there, so what is drawn matches what the pointer code hits.
 * Playback state, position and length are read from the processor on each pass, and hover effects
 * come from the pointer fields the mouse handlers keep. Movement comes from the clocks coverClock
 * and runClock and from the look's wave; nothing here advances them.
 */
#include "media/player/MusicPlayer.h"

#include "engine/PluginProcessor.h"
#include "media/player/MediaText.h"
#include "engine/dsp/SeededRandom.h"
#include "ui/look/DrawingHelpers.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/ThemeTables.h"

#include <cmath>

namespace
{
const juce::Colour white (0xffffffffu);
const juce::Colour black (0xff000000u);
}

// Apart from the heads, which sit on the box's bottom edge, everything is measured from the width.
// The box should therefore be about square: much taller than 1.2 times its width, and the stems no
// longer reach the heads.
void drawNoteGlyph (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour colour)
{
    const float b = box.getWidth(), x = box.getX(), y = box.getY(), h = box.getHeight();
    juce::Path p;
    p.addEllipse (x, y + h - 0.32f * b, 0.38f * b, 0.3f * b);
    p.addEllipse (x + 0.55f * b, y + h - 0.42f * b, 0.38f * b, 0.3f * b);
    p.addRectangle (x + 0.3f * b, y + 0.08f * b, 0.08f * b, 0.8f * b);
    p.addRectangle (x + 0.85f * b, y, 0.08f * b, 0.75f * b);
    p.addRectangle (x + 0.3f * b, y, 0.63f * b, 0.14f * b);
    g.setColour (colour);
    g.fillPath (p);
}

int MusicPlayer::coverSeed (const MusicEntry& entry)
{
    // A file's cover follows its title, not its path, so two files with the same title get the
    // same cover.
    return entry.isRadio ? entry.songIndex : entry.title.hashCode();
}

//==============================================================================
void MusicPlayer::paint (juce::Graphics& g)
{
    updateLayout();

    if (libraryAmount > 0.01f)
    {
        juce::Graphics::ScopedSaveState state (g);
        // Cuts off everything from 6 px above the bar downwards, so the part of the library still
        // below that edge stays hidden instead of showing through the translucent bar.
        g.reduceClipRegion (0, 0, getWidth(), juce::jmax (0, juce::roundToInt (layout.barTop - 6.0f)));

        if (libraryAmount < 0.995f)
        {
            // The layer fades the finished panel as one picture, so overlapping shapes do not show
            // through each other. An amount of 0.5 gives an opacity of 0.7, and full opacity comes
            // at about 0.71. Once the panel is practically open the layer is skipped.
            g.beginTransparencyLayer (juce::jlimit (0.0f, 1.0f, 1.4f * libraryAmount));
            paintLibrary (g);
            g.endTransparencyLayer();
        }
        else
        {
            paintLibrary (g);
        }
    }

    if (barAmount > 0.01f)
        paintBar (g);
}

void MusicPlayer::drawPanelBackdrop (juce::Graphics& g, juce::Rectangle<float> box, float corner)
{
    // The saved state undoes the rounded clip on return, so the glow and the outline that paintBar
    // adds afterwards are not cut by it.
    juce::Graphics::ScopedSaveState state (g);
    juce::Path shape;
    shape.addRoundedRectangle (box, corner);
    g.reduceClipRegion (shape);

    // The finish colour goes on at about 55 % opacity, and the black over it deepens from 35 % at
    // the top to 62 % at the bottom, so the view underneath still shines through.
    g.setColour (juce::Colour (shellFinishColour (look->finish)).withAlpha ((juce::uint8) 0x8c));
    g.fillRect (box);
    g.setGradientFill (juce::ColourGradient (black.withAlpha ((juce::uint8) 0x59), box.getX(), box.getY(),
                                             black.withAlpha ((juce::uint8) 0x9e), box.getX(), box.getBottom(), false));
    g.fillRect (box);
    g.setColour (white.withAlpha ((juce::uint8) 0x1f));
    // The highlight stops one corner radius short of each side, where the rounded edge begins to
    // curve away.
    g.drawLine (box.getX() + corner, box.getY() + 1.0f, box.getRight() - corner, box.getY() + 1.0f, 1.0f);
}

void MusicPlayer::drawPanelGlow (juce::Graphics& g, juce::Rectangle<float> box, float corner)
{
    const juce::Colour skin (look->skinColour);

    // Six outlines step inwards from 1.5 to 11.5 px while their opacity falls from 0.1 to about
    // 0.017. They are 2.2 px wide at a spacing of 2 px, so they overlap slightly and read as one
    // soft band. For a corner of 14 the radius shrinks to 4.
    for (int i = 0; i < 6; ++i)
    {
        g.setColour (skin.withAlpha (0.1f * (1.0f - (float) i / 6.0f)));
        g.drawRoundedRectangle (box.reduced (1.5f + 2.0f * (float) i), juce::jmax (2.0f, corner - 2.0f * (float) i), 2.2f);
    }
}

void MusicPlayer::paintCoverArt (juce::Graphics& g, juce::Rectangle<float> box, int seed, bool isRadio, bool animate)
{
    // The seed arithmetic wraps in 32 bits, as a signed 32-bit computation would.
    const auto mixed = (std::int32_t) ((std::uint32_t) seed * 7919u + 13u);
    // The generator is seeded anew on each call, so an entry keeps the same cover through every
    // repaint. Seed 0 is mixed to 13 and seed 1 to 7932.
    auto random = Random48::seeded (mixed, 0x5DEECE66Dull, 11ull);
    const auto next = [&random] { return random.nextFloat(); };

    // The order of the draws is part of the picture: two hues first, then four values for each
    // bubble. Adding, dropping or swapping a draw changes the covers. Keeping each draw in its own
    // statement also fixes the order, which function arguments would not.
    const float h1 = next();
    const float h2 = next();
    const auto a = juce::Colour::fromHSV (h1, 0.6f, 0.9f, 1.0f);
    const auto b = juce::Colour::fromHSV (h2, 0.7f, 0.25f, 1.0f);

    juce::Graphics::ScopedSaveState state (g);
    juce::Path shape;
    shape.addRoundedRectangle (box, 4.0f);
    g.reduceClipRegion (shape);

    g.setGradientFill (juce::ColourGradient (a, box.getX(), box.getY(), b, box.getRight(), box.getBottom(), false));
    g.fillRect (box);

    const float w = box.getWidth();

    if (isRadio)
    {
        // The board covers the lower three of eight rows, dark where row plus column is even:
        // columns 1, 3, 5 and 7 in row 5, then 0, 2, 4 and 6 in row 6. Cells are sized from the
        // width alone, so the box must be square for the board to end at its bottom edge.
        const float cell = w / 8.0f;
        g.setColour (black.withAlpha ((juce::uint8) 0x59));
        for (int row = 5; row < 8; ++row)
            for (int column = 0; column < 8; ++column)
                if ((row + column) % 2 == 0)
                    g.fillRect (box.getX() + (float) column * cell, box.getY() + (float) row * cell, cell, cell);

        // A still cover passes time 0, which holds the star in one fixed pose.
        drawFlameStar (g, { box.getCentreX(), box.getY() + 0.38f * box.getHeight() }, 0.16f * w,
                       animate ? coverClock : 0.0f, look->skinColour);
    }
    else
    {
        for (int i = 0; i < 6; ++i)
        {
            const float opacity = 0.08f + 0.12f * next();
            const float diameter = (0.2f + 0.6f * next()) * w;
            const float cy = box.getY() + next() * box.getHeight();
            // The centres fall anywhere in the box, so bubbles may reach past its edges; the
            // rounded clip set above trims them.
            const float cx = box.getX() + next() * w;
            g.setColour (white.withAlpha (opacity));
            g.fillEllipse (cx - diameter / 2.0f, cy - diameter / 2.0f, diameter, diameter);
        }

        drawNoteGlyph (g, box.reduced (0.28f * w), white.withAlpha ((juce::uint8) 0xcc));
    }

    g.setColour (black.withAlpha ((juce::uint8) 0x33));
    // A 1 px line at 20 % black on every second pixel row gives both kinds of cover the same
    // scanline texture.
    for (float y = box.getY(); y < box.getBottom(); y += 2.0f)
        g.fillRect (box.getX(), y, w, 1.0f);
}

void MusicPlayer::drawLevelBars (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour colour)
{
    const bool playing = processor->isMediaPlaying();
    const float t = runClock;
    g.setColour (colour);

    for (int i = 0; i < 4; ++i)
    {
        // The bars are a sine animation and do not measure the sound. Each has its own rate (5,
        // 6.7, 8.4 and 10.1) and phase, so they drift apart; the level stays between 0.25 and 1
        // while playing and rests at 0.2 otherwise.
        const float level = playing ? 0.25f + 0.75f * std::abs (std::sin ((1.7f * (float) i + 5.0f) * t + (float) i)) : 0.2f;
        const float height = box.getHeight() * level;
        // The 2 px gap comes off a quarter of the box, so the box must be wider than 8 px. The 14
        // px box used by paintBar gives bars of 1.5 px.
        g.fillRect (box.getX() + 1.0f + (float) i * box.getWidth() / 4.0f, box.getBottom() - height,
                    box.getWidth() / 4.0f - 2.0f, height);
    }
}

// The kind numbers are this method's own and differ from BarControl: kind 1 is the next icon,
// while nextControl is 2. Lines are drawn at once, and the shapes gathered in fill go on top at
// the end. An unknown kind draws nothing.
void MusicPlayer::drawBarIcon (juce::Graphics& g, juce::Rectangle<float> box, int kind, bool active)
{
    // A repaint of some other part of the bar skips the icon's path work.
    if (! g.getClipBounds().toFloat().intersects (box.expanded (4.0f)))
        return;

    const bool hover = pointerInside && box.contains (pointer);
    // Active wins over hover, so a switched-on icon keeps the skin colour under the pointer.
    const auto colour = active ? juce::Colour (look->skinColour) : hover ? white : juce::Colour (0xffb3b9c7u);
    // s is the icon's half size, and the shapes are built as multiples of it around the centre; a
    // 26 px box gives 8.32 px.
    const float cx = box.getCentreX(), cy = box.getCentreY(), s = 0.32f * box.getWidth();

    juce::Path fill;
    g.setColour (colour);

    const auto line = [&g] (float x1, float y1, float x2, float y2, float thickness)
    { g.drawLine (x1, y1, x2, y2, thickness); };
    const auto strokeRound = [&g] (const juce::Path& p, float thickness)
    { g.strokePath (p, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)); };

    switch (kind)
    {
        case 0:
            fill.addTriangle (cx + s, cy - s, cx + s, cy + s, cx - 0.4f * s, cy);
            fill.addRectangle (cx - s, cy - s, 0.35f * s, 2.0f * s);
            break;
        case 1:
            fill.addTriangle (cx - s, cy - s, cx - s, cy + s, cx + 0.4f * s, cy);
            fill.addRectangle (cx + 0.65f * s, cy - s, 0.35f * s, 2.0f * s);
            break;
        case 2:
            line (cx - s, cy - 0.6f * s, cx + s, cy + 0.6f * s, 1.6f);
            line (cx - s, cy + 0.6f * s, cx + s, cy - 0.6f * s, 1.6f);
            fill.addTriangle (cx + s, cy - 0.6f * s, cx + 0.4f * s, cy - s, cx + 0.6f * s, cy - 0.2f * s);
            break;
        case 3:
            g.drawRoundedRectangle (box.reduced (0.22f * box.getWidth(), 0.3f * box.getHeight()), 3.0f, 1.6f);
            fill.addTriangle (cx + 0.2f * s, cy - s, cx + 0.8f * s, cy - 0.62f * s, cx + 0.2f * s, cy - 0.24f * s);
            break;
        case 4:
            for (int i = 0; i < 3; ++i)
                fill.addRectangle (cx - s, cy - s + 0.8f * s * (float) i, 2.0f * s, 0.3f * s);
            break;
        case 5:
            fill.addRectangle (cx - s, cy - 0.15f * s, 2.0f * s, 0.3f * s);
            fill.addRectangle (cx - 0.15f * s, cy - s, 0.3f * s, 2.0f * s);
            break;
        case 6:
        {
            juce::Path chevron;
            chevron.startNewSubPath (cx - s, cy - 0.4f * s);
            chevron.lineTo (cx, cy + 0.5f * s);
            chevron.lineTo (cx + s, cy - 0.4f * s);
            g.strokePath (chevron, juce::PathStrokeType (2.0f));
            break;
        }
        case 7:
        {
            juce::Path folder;
            folder.startNewSubPath (cx - 1.1f * s, cy - 0.7f * s);
            folder.lineTo (cx - 0.35f * s, cy - 0.7f * s);
            folder.lineTo (cx - 0.1f * s, cy - 0.45f * s);
            folder.lineTo (cx + 1.1f * s, cy - 0.45f * s);
            folder.lineTo (cx + 1.1f * s, cy + 0.85f * s);
            folder.lineTo (cx - 1.1f * s, cy + 0.85f * s);
            folder.closeSubPath();
            strokeRound (folder, 1.6f);
            fill.addRectangle (cx - 0.45f * s, cy + 0.13f * s, 0.9f * s, 0.22f * s);
            fill.addRectangle (cx - 0.11f * s, cy - 0.21f * s, 0.22f * s, 0.9f * s);
            break;
        }
        case 8:
        {
            line (cx, cy - 1.05f * s, cx, cy + 0.3f * s, 1.8f);
            fill.addTriangle (cx - 0.55f * s, cy - 0.05f * s, cx + 0.55f * s, cy - 0.05f * s, cx, cy + 0.6f * s);
            juce::Path tray;
            tray.startNewSubPath (cx - 1.05f * s, cy + 0.35f * s);
            tray.lineTo (cx - 1.05f * s, cy + s);
            tray.lineTo (cx + 1.05f * s, cy + s);
            tray.lineTo (cx + 1.05f * s, cy + 0.35f * s);
            strokeRound (tray, 1.6f);
            break;
        }
        default:
            break;
    }

    if (! fill.isEmpty())
        g.fillPath (fill);
}

//==============================================================================
void MusicPlayer::paintBar (juce::Graphics& g)
{
    const auto& l = layout;
    const auto W = (float) getWidth();
    const juce::Colour skin (look->skinColour);
    const bool playing = processor->isMediaPlaying();
    // Without a valid index entry stays null, and each later use of it checks for that before
    // drawing the placeholder instead.
    const bool hasCurrent = currentIndex >= 0 && currentIndex < (int) entries.size();
    const MusicEntry* entry = hasCurrent ? &entries[(size_t) currentIndex] : nullptr;

    // Shape.
    const juce::Rectangle<float> box (4.0f, l.barTop + 3.0f, juce::jmax (0.0f, W - 8.0f), 78.0f);
    drawPanelBackdrop (g, box, 14.0f);
    drawPanelGlow (g, box, 14.0f);
    g.setColour (skin.withAlpha (0.75f));
    g.drawRoundedRectangle (box.reduced (0.6f), 14.0f, 1.4f);

    // Cover.
    const juce::Rectangle<float> cover (18.0f, l.barTop + 12.0f, 58.0f, 58.0f);
    if (entry != nullptr)
    {
        paintCoverArt (g, cover, coverSeed (*entry), entry->isRadio, playing);
    }
    else
    {
        g.setColour (juce::Colour (0xff060709u));
        g.fillRoundedRectangle (cover, 4.0f);
        drawNoteGlyph (g, { 36.0f, l.barTop + 30.0f, 22.0f, 22.0f }, juce::Colour (0xff7a8194u));
    }

    // Title and subtitle.
    const float textWidth = l.shuffleButton.getX() - 96.0f;
    g.setColour (white);
    g.setFont (bodyFont (13.0f, true));
    if (entry != nullptr)
        drawTextAsIs (g, entry->title, { 88.0f, l.barTop + 12.0f, textWidth, 18.0f }, juce::Justification::centredLeft);
    else
        drawFitText (g, "NOTHING PLAYING", juce::Rectangle<float> (88.0f, l.barTop + 12.0f, textWidth, 18.0f),
                     juce::Justification::centredLeft);

    g.setColour (juce::Colour (0xffc2c8d4u));
    g.setFont (bodyFontPlain (12.0f, false));
    if (entry != nullptr)
        drawTextAsIs (g, entry->subtitle, { 88.0f, l.barTop + 32.0f, textWidth, 16.0f }, juce::Justification::centredLeft);
    else
        drawFitText (g, "pick something from the list", juce::Rectangle<float> (88.0f, l.barTop + 32.0f, textWidth, 16.0f),
                     juce::Justification::centredLeft);

    // Level bars over the cover's corner.
    if (entry != nullptr)
        drawLevelBars (g, { 58.0f, l.barTop + 56.0f, 14.0f, 10.0f }, skin);

    // Transport icons.
    drawBarIcon (g, l.previous, 0, false);
    drawBarIcon (g, l.next, 1, false);
    drawBarIcon (g, l.shuffleButton, 2, shuffle);
    drawBarIcon (g, l.repeat, 3, repeatMode != 0);
    if (repeatMode == 2)
    {
        g.setColour (skin);
        g.setFont (bodyFont (8.0f, true));
        // The offsets put the digit's centre 9 px right of and 8 px above the icon's centre, at
        // its upper right corner. Whole-pixel positions keep the small digit from shifting between
        // pixels.
        g.drawText ("1", juce::Rectangle<float> ((float) juce::roundToInt (l.repeat.getX() + 9.0f),
                                                 (float) juce::roundToInt (l.repeat.getY() - 8.0f), 22.0f, 22.0f),
                    juce::Justification::centred, false);
    }

    // Right-hand icons.
    drawBarIcon (g, l.libraryButton, 4, libraryOpen);
    drawBarIcon (g, l.addSongs, 5, false);
    drawBarIcon (g, l.addFolder, 7, false);
    drawBarIcon (g, l.downloads, 8, false);
    drawBarIcon (g, l.hide, 6, false);

    // Hover caption.
    if (pointerInside)
    {
        const std::pair<const juce::Rectangle<float>*, const char*> captions[] {
            { &l.addSongs, "ADD SONGS" }, { &l.addFolder, "ADD A FOLDER" }, { &l.downloads, "FROM DOWNLOADS" },
            { &l.libraryButton, "LIBRARY" }, { &l.hide, "HIDE" }
        };
        for (const auto& [area, caption] : captions)
            if (area->contains (pointer))
            {
                g.setColour (white.withAlpha (0.85f));
                g.setFont (bodyFont (9.0f, true));
                // One shared place below the icon row, ending level with the hide icon's right
                // edge, so the caption does not jump as the pointer moves from icon to icon.
                drawFitText (g, caption, juce::Rectangle<float> (l.downloads.getX() - 10.0f, l.hide.getY() + 28.0f, 160.0f, 13.0f),
                             juce::Justification::centred);
                break;
            }
    }

    // Play button.
    if (playing)
    {
        // The halo swells with the look's wave. It is painted before the 18 px disc, so only the
        // part outside the disc shows.
        const float r = 18.0f + 6.0f * look->wave (0.8f, 0.0f);
        g.setColour (skin.withAlpha (0.15f));
        g.fillEllipse (l.cx - r, l.m - r, 2.0f * r, 2.0f * r);
    }
    g.setColour (pointerInside && l.play.contains (pointer) ? white : juce::Colour (0xffeef1f6u));
    g.fillEllipse (l.play);
    g.setColour (juce::Colour (0xff07080cu));
    if (playing)
    {
        g.fillRect (l.cx - 6.0f, l.m - 7.0f, 4.0f, 14.0f);
        g.fillRect (l.cx + 2.0f, l.m - 7.0f, 4.0f, 14.0f);
    }
    else
    {
        juce::Path triangle;
        // The triangle reaches 4.5 px left but 8 px right, which puts its centre of mass about a
        // third of a pixel from the disc's centre, so it looks centred.
        triangle.addTriangle (l.cx - 4.5f, l.m - 8.0f, l.cx - 4.5f, l.m + 8.0f, l.cx + 8.0f, l.m);
        g.fillPath (triangle);
    }

    // Seek bar.
    const double length = processor->getMediaLengthSeconds();
    const double position = entry != nullptr ? processor->getMediaPositionSeconds() : 0.0;
    // A length of 0 gives an empty bar instead of a division by zero. At 45 s of 180 s the
    // fraction is 0.25; positions beyond the end stay at 1.
    const float fraction = length > 0.0 ? (float) juce::jlimit (0.0, 1.0, position / length) : 0.0f;
    const auto& seek = l.seek;
    g.setColour (juce::Colour (0xff2a2f3bu));
    g.fillRoundedRectangle (seek, 2.5f);
    g.setColour (skin);
    g.fillRoundedRectangle (seek.withWidth (juce::jmax (0.0f, fraction * seek.getWidth())), 2.5f);
    // While a seek drag runs the knob stays visible even when the pointer has left the bar's hover
    // area.
    if (dragMode == 1 || (pointerInside && seek.expanded (0.0f, 8.0f).contains (pointer)))
    {
        g.setColour (white);
        g.fillEllipse (seek.getX() + fraction * seek.getWidth() - 6.0f, seek.getY() + 2.5f - 6.0f, 12.0f, 12.0f);
    }

    // Times.
    g.setColour (juce::Colour (0xff9aa1b2u));
    g.setFont (bodyFont (10.0f, false));
    // Position 0 prints as "--:--", the same as having nothing loaded, because formatPlayTime
    // treats zero as no time.
    g.drawText (formatPlayTime (position), juce::Rectangle<float> (seek.getX() - 52.0f, seek.getY() - 4.5f, 46.0f, 14.0f),
                juce::Justification::centredRight, false);
    // Built-in songs show a fixed text here, while the filled part of the bar still follows the
    // length the processor reports.
    g.drawText (entry != nullptr && entry->isRadio ? juce::String ("3:00") : formatPlayTime (length),
                juce::Rectangle<float> (seek.getRight() + 6.0f, seek.getY() - 4.5f, 46.0f, 14.0f),
                juce::Justification::centredLeft, false);

    // Volume.
    const auto& volume = l.volume;
    const float c = volume.getY() + 2.5f;
    g.setColour (juce::Colour (0xffb3b9c7u));
    // The speaker is a 4 by 6 px block and a cone opening from 6 to 14 px. It ends 12 px before
    // the volume bar, within the 22 px that computeLayout leaves for it.
    g.fillRect (volume.getX() - 22.0f, c - 3.0f, 4.0f, 6.0f);
    juce::Path speaker;
    speaker.startNewSubPath (volume.getX() - 18.0f, c - 3.0f);
    speaker.lineTo (volume.getX() - 12.0f, c - 7.0f);
    speaker.lineTo (volume.getX() - 12.0f, c + 7.0f);
    speaker.lineTo (volume.getX() - 18.0f, c + 3.0f);
    speaker.closeSubPath();
    g.fillPath (speaker);
    g.setColour (juce::Colour (0xff2a2f3bu));
    g.fillRoundedRectangle (volume, 2.5f);
    g.setColour (white);
    // The fill reads the setting, which dragStep writes on every step, so it follows the pointer
    // during a drag.
    g.fillRoundedRectangle (volume.withWidth (juce::jmax (0.0f, settings->bgmVolume * volume.getWidth())), 2.5f);

    // THRU FX pill.
    const bool thru = settings->bgmThruFx;
    const auto outline = thru ? skin : juce::Colour (0xff5b6272u);
    g.setColour (thru ? skin.withAlpha (0.25f) : juce::Colour (0xff1a1e27u));
    // A radius of 9 is half the pill's 18 px height, which makes its ends full half circles.
    g.fillRoundedRectangle (l.thruFx, 9.0f);
    g.setColour (outline);
    g.drawRoundedRectangle (l.thruFx, 9.0f, 1.0f);
    g.setFont (bodyFont (9.5f, true));
    drawFitText (g, thru ? "THRU FX: ON" : "THRU FX: OFF", l.thruFx, juce::Justification::centred);
}
