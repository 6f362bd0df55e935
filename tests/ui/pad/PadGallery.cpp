// Writes review pictures of the controller view:  xvfb-run -a pad_gallery [output folder]  (default /tmp/pad_gallery)
// geometry.png      the outline with every control box, knob centre, pill, plate, speaker strip and well
// outline_shadow.png the relief light as built (transparent), outline_shadow_on_grey.png over a grey shell
// pad.png           the pad itself at 0.75 with a press, a hover, moved sticks and ripples
// finishes.png     the 21 classic shell finishes; finish_N.png some of them at full size
// flat_pad.png      the flat pad texture and its mask side by side; relief_mesh.png the mesh seen from the front
// rolled_seeds.png  40 rolled shells (30 ordinary over the patterns, 5 LEGENDARY, 5 DARK MATTER)
// pattern_kinds.png every pattern kind alone; rolled_<name>.png some rolled shells at full size
// surfaces.png, materials.png the surface finishes and materials alone; wear.png wear levels 0, 3, 6, 10
// With a second argument "rolled" only the rolled-shell pictures are written.
// live_*.png        the live layers with music playing (dark, white, rolled BEAST shell, Japanese), live_states.png crops
// caps.png          the 13 cap styles idle, hovered, active, tilted, pushed (cached) and tilted, pushed (vector)
// caps_zoom.png     skull, heart and spiral caps at 4x; closeup.png the stick close-up in three sizes

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/GalleryFiles.h"
#include "support/GalleryMain.h"
#include "skins/model/SkinModel.h"
#include "ui/i18n/Translate.h"
#include "ui/look/Fonts.h"
#include "ui/look/LookState.h"
#include "ui/look/ThemeTables.h"
#include "ui/pad/PadGeometry.h"
#include "ui/pad/QSPad.h"
#include "ui/pad/relief/FlatPadPicture.h"
#include "ui/pad/relief/ReliefMesh.h"
#include "ui/pad/shell/ShellLayers.h"
#include "ui/pad/shell/ShellPattern.h"
#include "skins/model/SkinColours.h"
#include "skins/model/SkinModel.h"
#include "skins/model/SkinNames.h"

#include <iostream>

namespace
{
using testenv::writePng;

// Draws one centred line in the body font. The box is rounded to whole pixels and the line limit
// is 1, so long text is squeezed or cut instead of wrapping. The colour and font stay set on g
// afterwards, so a caller that goes on drawing has to set its own colour again.
void label (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, juce::Colour colour, float size = 12.0f)
{
    g.setColour (colour);
    g.setFont (bodyFont (size, false));
    g.drawFittedText (text, box.toNearestInt(), juce::Justification::centred, 1);
}

// Drawn at one pixel per pad unit on a 1320 x 990 canvas, so a position read off the picture can
// be used directly as a pad coordinate. Later steps paint over earlier ones, which is why the
// filled shell and screen come before the thin outlines and numbers.
juce::Image geometryPicture()
{
    juce::Image image (juce::Image::ARGB, 1320, 990, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff101218));

    const auto& outline = controllerOutline();
    g.setColour (juce::Colour (0xff2a2f3a));
    g.fillPath (outline);
    g.setColour (juce::Colour (0xff8a93a8));
    g.strokePath (outline, juce::PathStrokeType (2.0f));

    g.setColour (juce::Colour (0xff07080b));
    g.fillRoundedRectangle (screenRect, 24.0f);
    label (g, "screenRect", screenRect, juce::Colour (0xff5a6070), 16.0f);

    // The second argument picks the wide strip (0) or the narrow one (1). The narrow strip goes on
    // top with the higher alpha, 0xaa against 0x66, so both shapes stay visible and an uneven
    // margin between them would show.
    for (int side = 0; side < 2; ++side)
    {
        g.setColour (juce::Colour (0x6637c8ff));
        g.fillPath (speakerStripPath (side, 0));
        g.setColour (juce::Colour (0xaa37c8ff));
        g.fillPath (speakerStripPath (side, 1));
    }

    // The yellow ring of radius stickTravel marks how far the cap centre can move along one axis.
    // The thin outer ring has radius 76, the circle that the diagonal plates touch with one
    // corner.
    for (int s = 0; s < 2; ++s)
    {
        const auto c = stickCentre (s);
        g.setColour (juce::Colour (0xff000000));
        g.fillEllipse (c.x - 60.0f, c.y - 60.0f, 120.0f, 120.0f);
        g.setColour (juce::Colour (0xffffd24a));
        g.drawEllipse (c.x - stickTravel, c.y - stickTravel, 2.0f * stickTravel, 2.0f * stickTravel, 1.5f);
        g.drawEllipse (c.x - 76.0f, c.y - 76.0f, 152.0f, 152.0f, 0.8f);
    }

    // The dots sit 68 units from the right stick's centre, just inside the 76 ring. Subtracting 4
    // from each coordinate centres the 8 unit dot on the sector point.
    for (int j = 0; j < 6; ++j)
    {
        const auto p = moodSectorPoint (j, 68.0f);
        g.setColour (juce::Colour (0xffff8fd1));
        g.fillEllipse (p.x - 4.0f, p.y - 4.0f, 8.0f, 8.0f);
    }

    for (auto& [text, rect] : stickPlateLayout())
    {
        g.setColour (juce::Colour (0xff3a4050));
        g.fillRoundedRectangle (rect, 5.0f);
        label (g, text, rect, juce::Colours::white, 11.0f);
    }

    for (int k = 0; k < 8; ++k)
    {
        const auto c = knobCentre (k);
        g.setColour (juce::Colour (0xff3fe0b0));
        g.drawEllipse (c.x - 33.0f, c.y - 33.0f, 66.0f, 66.0f, 2.0f);
        label (g, "knob " + juce::String (k), { c.x - 30.0f, c.y - 8.0f, 60.0f, 16.0f }, juce::Colour (0xff3fe0b0), 11.0f);
    }

    // The pad is given the address of this record, so the record is declared first and therefore
    // destroyed last. The same order is kept wherever a pad is built below.
    LookRecord look;
    QSPad pad (&look);
    pad.showWindowButtons = true;

    for (int i = 0; i < QSPad::numControls; ++i)
    {
        const auto r = pad.controlRects[(size_t) i];

        // A control whose rectangle is empty has no place on the pad, so neither a box nor a
        // number is drawn for it.
        if (r.isEmpty())
            continue;

        // Boxes take the colour of the control's own ripple, so a box here can be matched with a
        // ripple in pad.png. Control 18 is the exception and gets a fixed grey.
        const auto colour = i == 18 ? juce::Colour (0xff606060) : juce::Colour (QSPad::rippleColour (i));

        // These two controls are also drawn as stars. The fill is partly transparent and comes
        // before the box and number, which would otherwise be covered. The star follows the
        // smaller side of r, so in a wide box it leaves room left and right.
        if (i == 8 || i == 9)
        {
            g.setColour (colour.withAlpha (0.6f));
            g.fillPath (starPathInRect (r, 0.5f));
        }

        g.setColour (colour);
        g.drawRect (r, 1.5f);
        label (g, juce::String (i), r.reduced (2.0f), colour, 12.0f);
    }

    for (auto right : { false, true })
    {
        g.setColour (juce::Colour (0xffffd24a));
        g.drawRect (mediaPillRect (right), 1.0f);
    }

    g.setColour (juce::Colours::white);
    g.setFont (wordmarkFont());
    g.drawText ("GLIMMERKNOLL", juce::Rectangle<float> (560.0f, 627.0f, 200.0f, 32.0f), juce::Justification::centred);
    return image;
}

// The pad keeps its full 1320 x 990 bounds and the drawing is shrunk by a transform, so sticks,
// hover point and overlay are given in pad units whatever the scale is. At 0.5 the image is 660 x
// 495.
juce::Image padPicture (float scale)
{
    LookRecord look;
    look.animate = false;
    QSPad pad (&look);
    pad.setBounds (0, 0, 1320, 990);
    pad.showWindowButtons = true;
    // Stick y points up, so the left cap moves right and up while the right one, at y = -1, moves
    // straight down.
    pad.setStick (0, 0.6f, 0.5f);
    pad.setStick (1, 0.0f, -1.0f);
    pad.pressRipple (5);
    pad.pressRipple (16);
    // Time is advanced after the two presses, so that their ripples have already begun to spread
    // when the pad is painted.
    pad.tick (0.05f);
    // The hover is a made-up mouse event handed straight to the pad, because no real pointer moves
    // here. Its position is relative to the pad, and the empty modifiers mean that no button is
    // down.
    pad.mouseMove (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 215.0f, 200.0f }, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                     &pad, &pad, juce::Time(), { 215.0f, 200.0f }, juce::Time(), 1, false));
    // The overlay callback fills plain discs at the eight knob centres, with the same radius of 33
    // as the rings in geometry.png, to show how much of the shell the knobs take up.
    pad.paintOverlay = [] (juce::Graphics& g)
    {
        for (int k = 0; k < 8; ++k)
        {
            const auto c = knobCentre (k);
            g.setColour (juce::Colour (0xff2a2d36));
            g.fillEllipse (c.x - 33.0f, c.y - 33.0f, 66.0f, 66.0f);
        }
    };

    juce::Image image (juce::Image::ARGB, juce::roundToInt (1320.0f * scale), juce::roundToInt (990.0f * scale), true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff0b0c10));
    // Added after the background fill and before the pad paints, so the pad can draw in its own
    // units and still land in the smaller image.
    g.addTransform (juce::AffineTransform::scale (scale));
    pad.paintEntireComponent (g, false);
    return image;
}

// Builds a mesh from a small hand-made spec, then paints its triangles flat in list order. There
// is no depth sorting, so where two triangles overlap the later one covers the earlier.
juce::Image meshPicture()
{
    qs3d::Spec spec;
    for (int s = 0; s < 2; ++s)
        spec.bumps.push_back ({ { stickCentre (s).x - 38.0f, stickCentre (s).y - 38.0f, 76.0f, 76.0f }, true, 30.0f, 0.55f, 0 });
    spec.bumps.push_back ({ { 330, 121, 34, 34 }, false, 6.0f, 0.8f, 5 });
    spec.bumps.push_back ({ { 190, 172, 50, 62 }, false, 9.0f, 0.7f, 0 });
    spec.blocks.push_back ({ { 168, 20, 280, 44 }, 2.0f, -48.0f });

    const auto mesh = qs3d::buildReliefMesh (spec);
    juce::Image image (juce::Image::ARGB, 1320, 990, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff101218));

    for (auto& t : mesh->triangles)
    {
        // Corner a speaks for the whole triangle: its normal decides whether the face is skipped
        // and how bright it is. Each triangle therefore gets one flat tone, which keeps the single
        // faces readable.
        const auto& a = mesh->vertices[(size_t) t.a];

        // Seen from the front: no back shell and no box undersides.
        if (t.kind == qs3d::FaceKind::back || a.nz < -0.5f)
            continue;

        const auto& b = mesh->vertices[(size_t) t.b];
        const auto& c = mesh->vertices[(size_t) t.c];
        juce::Path tri;
        // Vertices are stored relative to the mesh centre. Adding centreX and centreY brings them
        // back to pad units, which are pixels here.
        tri.addTriangle (a.x + mesh->centreX, a.y + mesh->centreY, b.x + mesh->centreX, b.y + mesh->centreY,
                         c.x + mesh->centreX, c.y + mesh->centreY);
        // Simple light from the upper left front over a base of 0.35. A face towards the viewer
        // (nz = 1) gets 0.35 + 0.65 * 0.7 = 0.805, one facing up (ny = -1) gets 0.675, and one
        // facing down only 0.025. The limit keeps sums outside 0..1 from reaching the brightness.
        const auto light = juce::jlimit (0.0f, 1.0f, 0.35f + 0.65f * (a.nz * 0.7f - a.ny * 0.5f - a.nx * 0.3f));
        // Colours separate the face kinds: blue for the front, orange for tops, green for what is
        // left once the back has been skipped above.
        const auto base = t.kind == qs3d::FaceKind::front ? juce::Colour (0xff5a6a90)
                        : t.kind == qs3d::FaceKind::top  ? juce::Colour (0xffe0a040)
                                                         : juce::Colour (0xff40c0a0);
        g.setColour (base.withMultipliedBrightness (light));
        g.fillPath (tri);
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.strokePath (tri, juce::PathStrokeType (0.5f));
    }

    return image;
}
/** Every classic finish at 0.4 on one sheet, named, plus one finish at full size. */
juce::Image shellPicture (QSPad& pad, int finish, float scale)
{
    // Seed 0 goes with whichever finish is asked for. The sheets of rolled shells call
    // renderSkinPicture with finish 18 and a seed of their own instead.
    return pad.renderSkinPicture (finish, 0, scale, false);
}

juce::Image finishSheet()
{
    LookRecord look;
    QSPad pad (&look);
    // A cell is one picture at 0.4, 528 x 396, plus a 24 pixel caption strip. Five columns and
    // five rows give 25 cells for 21 finishes, so the last four stay empty.
    const int cols = 5, w = 528, h = 396 + 24;
    juce::Image sheet (juce::Image::ARGB, cols * w, 5 * h, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff202228));

    for (int f = 0; f <= 20; ++f)
    {
        // Finish 7 lands in column 2, row 1, so x = 1056 and y = 420. Its picture starts at y =
        // 444, below the caption.
        const auto x = (f % cols) * w, y = (f / cols) * h;
        g.drawImageAt (shellPicture (pad, f, 0.4f), x, y + 24);
        label (g, juce::String (f) + "  " + shellFinishName (f), { (float) x, (float) y, (float) w, 24.0f }, juce::Colours::white, 14.0f);
    }

    return sheet;
}
// Counts up from start and returns the first ordinary, non-classic seed that decodes to the wanted
// pattern. The same start gives the same shell again as long as the decoding stays the same. The
// search has no upper limit, so the pattern must be one that ordinary seeds can roll.
SkinSeed seedWith (SkinSeed start, int pattern)
{
    for (auto s = start;; ++s)
        if (skinClassOf (s) == SkinClass::ordinary && ! classicSeeds().contains (s) && decodeSkin (s).pattern == pattern)
            return s;
}

juce::Image rolledSheet()
{
    LookRecord look;
    QSPad pad (&look);
    std::vector<SkinSeed> seeds;
    // These 30 patterns plus the two groups of five below fill the 8 x 5 sheet exactly. Adding a
    // pattern needs another row in the sheet height. Each number must also be reachable by an
    // ordinary seed, or seedWith keeps searching.
    const int patterns[] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 40, 41, 43, 45, 46 };
    for (auto p : patterns)
        seeds.push_back (seedWith (1000, p));
    // The LEGENDARY shells of the sheet. The steps are small beside the base, so the top bits stay
    // as they are and the lower ones vary; the first seed is 0x40000000 + 7919 = 0x40001EEF.
    for (int k = 0; k < 5; ++k)
        seeds.push_back ((SkinSeed) (0x40000000 + 7919 * (k + 1)));
    // The DARK MATTER shells. The sum is formed in unsigned arithmetic because 0x80000000 is one
    // more than the largest 32-bit int, and is cast to SkinSeed at the end.
    for (int k = 0; k < 5; ++k)
        seeds.push_back ((SkinSeed) (0x80000000u + 104729u * (unsigned) (k + 1)));

    // A pad at 0.25 is 330 x 247.5, rounded up to 248, with 20 pixels for the name. Seed 10 falls
    // in column 2 of row 1, at x = 660, y = 268.
    const int cols = 8, w = 330, h = 248 + 20;
    juce::Image sheet (juce::Image::ARGB, cols * w, 5 * h, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff202228));
    for (size_t i = 0; i < seeds.size(); ++i)
    {
        const auto x = (int) (i % cols) * w, y = (int) (i / cols) * h;
        g.drawImageAt (pad.renderSkinPicture (18, seeds[i], 0.25f, false), x, y + 20);
        label (g, skinName (seeds[i]), { (float) x, (float) y, (float) w, 20.0f }, juce::Colours::white, 12.0f);
    }
    return sheet;
}

// Shows each pattern without the shell around it, filling the pad's whole rectangle on one fixed
// palette, so the cells differ by pattern and not by colour. The kinds are 0..26, 40..49 and 33,
// which makes 38 pictures in 7 x 6 cells.
juce::Image kindSheet()
{
    const ShellPalette palette { juce::Colour (0xff1c2a48), juce::Colour (0xffe0503a), juce::Colour (0xff3ad0a0), juce::Colour (0xfff0d060) };
    std::vector<int> kinds;
    for (int k = 0; k <= 26; ++k)
        kinds.push_back (k);
    for (int k = 40; k <= 49; ++k)
        kinds.push_back (k);
    kinds.push_back (33);

    const int cols = 7, w = 330, h = 248 + 20;
    juce::Image sheet (juce::Image::ARGB, cols * w, 6 * h, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff202228));
    for (size_t i = 0; i < kinds.size(); ++i)
    {
        const auto x = (int) (i % cols) * w, y = (int) (i / cols) * h;
        {
            // Clip and transform belong to this cell. They are undone at the end of the block, so
            // the caption below is placed in sheet pixels again.
            juce::Graphics::ScopedSaveState state (g);
            // The clip has to come before the transform because it is given in sheet pixels. It
            // also stops patterns that reach past the pad from running into the next cell.
            g.reduceClipRegion (x, y + 20, w, 248);
            g.addTransform (juce::AffineTransform::scale (0.25f).translated ((float) x, (float) y + 20.0f));
            g.setColour (palette[0]);
            g.fillRect (0, 0, 1320, 990);
            // Each cell has its own generator, seeded from the kind, so adding or removing a kind
            // does not change how the others look.
            juce::Random rng (1000 + kinds[i]);
            ShellPatternContext context (rng, g, palette);
            paintShellPattern (context, kinds[i], 0.6f);
        }
        label (g, juce::String (kinds[i]) + "  " + (kinds[i] == 33 ? "33 (rings)" : patternName (kinds[i])), { (float) x, (float) y, (float) w, 20.0f },
               juce::Colours::white, 12.0f);
    }
    return sheet;
}

// One routine for two sheets. Materials and surface finishes are both numbered from 1, hence i + 1
// in the calls and captions. The 12 materials fill the 4 x 3 cells, while the 9 finishes leave
// three empty.
juce::Image layerSheet (bool materials)
{
    const ShellPalette palette { juce::Colour (0xff8a3050), juce::Colour (0xff3070c0), juce::Colour (0xffe0b040), juce::Colour (0xff40c080) };
    const int count = materials ? 12 : 9, cols = 4, w = 330, h = 248 + 20;
    juce::Image sheet (juce::Image::ARGB, cols * w, 3 * h, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff202228));
    for (int i = 0; i < count; ++i)
    {
        const auto x = (i % cols) * w, y = (i / cols) * h;
        {
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (x, y + 20, w, 248);
            g.addTransform (juce::AffineTransform::scale (0.25f).translated ((float) x, (float) y + 20.0f));
            g.setColour (palette[0]);
            g.fillPath (controllerOutline());
            // Cuts the cell's clip down further to the shell, so a layer cannot paint outside the
            // outline. The path is taken in pad units because the transform is already in place.
            // The base colour goes on first, since the layer is judged by what it does to it.
            g.reduceClipRegion (controllerOutline());
            if (materials)
                paintSkinMaterial (g, i + 1, palette, 2024);
            else
                paintSurfaceFinish (g, i + 1, palette, 2024);
        }
        label (g, juce::String (i + 1) + "  " + (materials ? materialName (i + 1) : finishName (i + 1)), { (float) x, (float) y, (float) w, 20.0f },
               juce::Colours::white, 12.0f);
    }
    return sheet;
}

// The upper row shows classic finish 0 and the lower row a rolled shell with pattern 3, each at
// four wear levels from left to right. A cell is a pad at 0.5, 660 x 495, plus a 20 pixel caption.
juce::Image wearSheet()
{
    LookRecord look;
    QSPad pad (&look);
    const int levels[] = { 0, 3, 6, 10 };
    const int w = 660, h = 495 + 20;
    juce::Image sheet (juce::Image::ARGB, 4 * w, 2 * h, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff202228));
    const auto saved = skinWearFraction;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 4; ++i)
        {
            // Wear is a shared setting and not an argument, so it must be set before the shell is
            // rendered. Level 3 becomes 0.3 and level 10 becomes 1.
            skinWearFraction = (float) levels[i] / 10.0f;
            const auto picture = row == 0 ? pad.renderSkinPicture (0, 0, 0.5f, false) : pad.renderSkinPicture (18, seedWith (1000, 3), 0.5f, false);
            g.drawImageAt (picture, i * w, row * h + 20);
            label (g, "wear level " + juce::String (levels[i]), { (float) (i * w), (float) (row * h), (float) w, 20.0f }, juce::Colours::white, 13.0f);
        }
    // Put back so that shells rendered after this sheet have the wear they had before.
    skinWearFraction = saved;
    return sheet;
}

bool writeRolledPictures (const juce::File& folder)
{
    // With &= the right-hand side always runs, so one file that cannot be written does not stop
    // the next ones. The result still turns false.
    bool ok = true;
    ok &= writePng (rolledSheet(), folder.getChildFile ("rolled_seeds.png"));
    ok &= writePng (kindSheet(), folder.getChildFile ("pattern_kinds.png"));
    ok &= writePng (layerSheet (false), folder.getChildFile ("surfaces.png"));
    ok &= writePng (layerSheet (true), folder.getChildFile ("materials.png"));
    ok &= writePng (wearSheet(), folder.getChildFile ("wear.png"));

    LookRecord look;
    QSPad pad (&look);
    // The first part of each pair becomes the file name, as in rolled_dragon.png. The three
    // patterns go through seedWith, while the other two use fixed seeds.
    const std::pair<const char*, SkinSeed> full[] = { { "plain", seedWith (1000, 13) }, { "dragon", seedWith (1000, 24) },
                                                      { "ink_flash", (SkinSeed) 0x40001234 }, { "dark_matter", (SkinSeed) 0x80001234 },
                                                      { "cheetah", seedWith (1000, 40) } };
    for (auto& [name, seed] : full)
        ok &= writePng (pad.renderSkinPicture (18, seed, 0.75f, false), folder.getChildFile (juce::String ("rolled_") + name + ".png"));

    const auto saved = skinWearFraction;
    skinWearFraction = 1.0f;
    // The same shell as in the lower row of wear.png at level 10, but larger, so scratches can be
    // compared closely with the small version.
    ok &= writePng (pad.renderSkinPicture (18, seedWith (1000, 3), 0.75f, false), folder.getChildFile ("rolled_worn.png"));
    skinWearFraction = saved;
    return ok;
}

// Makes the event that padPicture writes out by hand: no buttons, a single click count, and p
// relative to the pad. It is passed to mouseMove directly, so the pad needs no window and no real
// pointer.
juce::MouseEvent hoverEvent (QSPad& pad, juce::Point<float> p)
{
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &pad, &pad, juce::Time(), p, juce::Time(), 1, false);
}

/** The pad as it looks with music playing: level, meters, a beat flash, rumble, shine and a press. */
void playMusic (QSPad& pad, LookRecord& look)
{
    // The pad was built with this record's address, so changes made here still reach it before it
    // is painted.
    look.animate = true;
    look.time = 0.2f;
    pad.setBounds (0, 0, 1320, 990);
    pad.level = 0.62f;
    pad.rumbleTarget[0] = 0.8f;
    pad.rumbleTarget[1] = 0.35f;
    pad.beatRunning = true;
    pad.beatPhase = 0.1f;

    // Forty steps of 1/60 make two thirds of a second, which gives moving values time to travel
    // towards the targets set above. A single large step would not show the same course.
    for (int i = 0; i < 40; ++i)
        pad.tick (1.0f / 60.0f);

    // Set after the loop so that those forty steps cannot alter it. In livePicture one short tick
    // of 0.02 still follows before the picture is taken.
    pad.beatFlash = 0.55f;
    pad.setStick (1, -0.5f, 0.8f);
}

juce::Image renderPad (QSPad& pad, float scale, juce::Rectangle<float> crop = { 0.0f, 0.0f, 1320.0f, 990.0f })
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt (crop.getWidth() * scale), juce::roundToInt (crop.getHeight() * scale), true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff0b0c10));
    // The crop's corner is moved to the origin first and then everything is scaled; the other way
    // round the shift would be in pixels. With a crop at (380, 430) and scale 4, pad point (470,
    // 525) lands at (360, 380).
    g.addTransform (juce::AffineTransform::translation (-crop.getX(), -crop.getY()).scaled (scale));
    pad.paintEntireComponent (g, false);
    return image;
}

// Paints the whole pad with music for one finish, skin seed and language. Seed and language are
// globals, so they are set before the pad is built and changed back after it has been painted.
juce::Image livePicture (int finish, std::int32_t seed, int language, bool fxOn)
{
    LookRecord look;
    look.finish = finish;
    const auto oldSeed = activeSkinSeed;
    activeSkinSeed = seed;
    currentLanguage = language;
    QSPad pad (&look);
    pad.showWindowButtons = true;
    pad.fxOn = fxOn;
    playMusic (pad, look);
    pad.pressRipple (6);
    pad.pressRipple (8);
    pad.tick (0.02f);
    // This is the point that stateSheet uses for hovering the power button, so the live pictures
    // show that button lit as well.
    pad.mouseMove (hoverEvent (pad, { 1202.0f, 128.0f }));
    // The picture has to be taken here, while the chosen language and seed are still in force.
    auto image = renderPad (pad, 0.75f);
    currentLanguage = 0;
    activeSkinSeed = oldSeed;
    return image;
}

/** Crops of single states, each labelled. */
juce::Image stateSheet()
{
    // One cell of the sheet: a caption, the part of the pad to show in pad units, and a function
    // that puts a newly made pad into the wanted state.
    struct State { const char* name; juce::Rectangle<float> crop; std::function<void (QSPad&, LookRecord&)> set; };
    const auto dpad = juce::Rectangle<float> (120, 150, 200, 200), face = juce::Rectangle<float> (990, 135, 230, 230);
    const auto centre = juce::Rectangle<float> (560, 480, 200, 220), bar = juce::Rectangle<float> (400, 40, 520, 70);
    const auto pills = juce::Rectangle<float> (390, 620, 540, 80), grip = juce::Rectangle<float> (60, 700, 360, 260);
    const auto window = juce::Rectangle<float> (1130, 95, 110, 66), shoulder = juce::Rectangle<float> (120, 10, 370, 80);

    // Each function starts from a resting pad with animation off and changes only what its caption
    // names. States that need time to build up, such as the grip meter, run their own ticks.
    const std::vector<State> states {
        { "d-pad idle", dpad, [] (QSPad&, LookRecord&) {} },
        { "d-pad hover up", dpad, [] (QSPad& p, LookRecord&) { p.mouseMove (hoverEvent (p, { 215, 190 })); } },
        { "d-pad pressed right", dpad, [] (QSPad& p, LookRecord&) { p.pressRipple (3); } },
        { "d-pad shine", dpad, [] (QSPad&, LookRecord& l) { l.animate = true; l.time = 0.25f; } },
        { "face idle", face, [] (QSPad&, LookRecord&) {} },
        { "face hover Y", face, [] (QSPad& p, LookRecord&) { p.mouseMove (hoverEvent (p, { 1105, 180 })); } },
        { "face pressed B", face, [] (QSPad& p, LookRecord&) { p.pressRipple (5); } },
        { "white shell face", face, [] (QSPad&, LookRecord& l) { l.finish = 6; } },
        { "centre fx on", centre, [] (QSPad& p, LookRecord&) { p.level = 0.5f; } },
        { "centre fx off", centre, [] (QSPad& p, LookRecord&) { p.fxOn = false; } },
        { "centre hover", centre, [] (QSPad& p, LookRecord&) { p.mouseMove (hoverEvent (p, { 660, 548 })); } },
        { "light bar flash", bar, [] (QSPad& p, LookRecord&) { p.level = 0.7f; p.beatFlash = 0.8f; } },
        { "pills", pills, [] (QSPad&, LookRecord&) {} },
        { "pills right stuck hover 19", pills, [] (QSPad& p, LookRecord&) { p.stickStuck[1] = false; p.stickStuck[0] = true; p.mouseMove (hoverEvent (p, { 470, 648 })); } },
        { "pills white shell fx off", pills, [] (QSPad& p, LookRecord& l) { l.finish = 6; p.fxOn = false; } },
        { "grip meter and rumble", grip, [] (QSPad& p, LookRecord&) { p.level = 1.0f; p.rumbleTarget[0] = 1.0f; for (int i = 0; i < 30; ++i) p.tick (1.0f / 60.0f); } },
        { "window buttons hover power", window, [] (QSPad& p, LookRecord&) { p.mouseMove (hoverEvent (p, { 1202, 128 })); } },
        { "window buttons hover min", window, [] (QSPad& p, LookRecord&) { p.mouseMove (hoverEvent (p, { 1166, 128 })); } },
        { "shoulder hover L1, L2 held", shoulder, [] (QSPad& p, LookRecord&) { p.heldMask = 1u << 11; for (int i = 0; i < 10; ++i) p.tick (1.0f / 60.0f); p.mouseMove (hoverEvent (p, { 300, 62 })); } },
        { "BEAST skin printed caps", dpad, [] (QSPad&, LookRecord& l) { l.finish = 18; activeSkinSeed = (std::int32_t) 0xC0000105u; } },
        { "preview without picture", face, [] (QSPad& p, LookRecord&) { p.skinPreviewOn = true; p.skinPreviewTint = 0xffd0a040; } },
    };

    const int cols = 4, cw = 560, ch = 330;
    // Rounds up to whole rows: 21 states in 4 columns give (21 + 3) / 4 = 6, so the sheet grows by
    // itself when states are added.
    const auto rows = ((int) states.size() + cols - 1) / cols;
    juce::Image sheet (juce::Image::ARGB, cols * cw, rows * ch, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff202228));

    for (size_t k = 0; k < states.size(); ++k)
    {
        LookRecord look;
        look.animate = false;
        // Saved before the state's function runs, because the BEAST state overwrites the global
        // seed. It is restored only after the crop has been painted.
        const auto oldSeed = activeSkinSeed;
        QSPad pad (&look);
        pad.setBounds (0, 0, 1320, 990);
        pad.showWindowButtons = true;
        states[k].set (pad, look);

        // A press or other movement needs a little time before it can be seen. A pad at rest is
        // left untouched and painted just as the function set it.
        if (pad.isAnimatingControls())
            pad.tick (0.03f);

        const auto crop = states[k].crop;
        // The largest scale at which the crop fits in the cell, less 10 pixels of side margin and
        // 30 for caption and lower edge. A 200 x 200 crop gets min(2.75, 1.5) = 1.5 and becomes
        // 300 x 300. The 370 x 80 shoulder crop is limited by its width, at about 1.49.
        const auto scale = juce::jmin ((float) (cw - 10) / crop.getWidth(), (float) (ch - 30) / crop.getHeight());
        const auto x = (int) (k % cols) * cw, y = (int) (k / cols) * ch;
        g.drawImageAt (renderPad (pad, scale, crop), x + 5, y + 25);
        label (g, states[k].name, { (float) x, (float) y, (float) cw, 24.0f }, juce::Colours::white, 14.0f);
        activeSkinSeed = oldSeed;
    }

    return sheet;
}

/** Every cap style in every state: the cached pictures, then two vector columns. */
juce::Image capSheet (int firstStyle, int lastStyle, float scale, std::vector<int> columns)
{
    // Indexed by the numbers in columns, so those must lie in 0..6. The order also ties in with
    // the tests on c below; a new state has to be added in both places.
    const char* names[] = { "idle", "hovered", "active", "tilted", "pushed", "tilted vector", "pushed vector" };
    // Centred on the left stick at (470, 525), so the resting cap sits in the middle of its cell.
    const auto crop = juce::Rectangle<float> (380, 430, 180, 190);
    const auto cw = juce::roundToInt (crop.getWidth() * scale), ch = juce::roundToInt (crop.getHeight() * scale) + 22;
    const auto rows = lastStyle - firstStyle + 1;
    juce::Image sheet (juce::Image::ARGB, (int) columns.size() * cw + 110, rows * ch + 24, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff202228));
    const auto oldCap = LookState::stickCap;

    for (int row = 0; row < rows; ++row)
    {
        const auto style = firstStyle + row;
        // The cap style is a global setting, chosen before the row's pad is built and painted.
        LookState::stickCap = style;
        LookRecord look;
        look.animate = false;
        look.finish = 0;
        QSPad pad (&look);
        pad.setBounds (0, 0, 1320, 990);
        label (g, juce::String (style), { 0.0f, (float) (24 + row * ch), 100.0f, (float) ch }, juce::Colours::white, 18.0f);

        for (size_t col = 0; col < columns.size(); ++col)
        {
            const auto c = columns[col];
            // One pad serves the whole row, so click, stick and hover are cleared before every
            // column. Without that, the tilt of column 3 would carry over into column 4.
            pad.stickClick[0] = 0.0f;
            // Columns 0 to 4 show the cached pictures and 5 and 6 the vector drawing, so a tilted
            // or pushed cap can be compared between the two.
            pad.stillPicture = c >= 5;
            pad.resetStick (0);
            // A point far from the stick's crop, which ends the hover left over from an earlier
            // column.
            pad.mouseMove (hoverEvent (pad, { 20, 960 }));

            if (c == 1)
                pad.mouseMove (hoverEvent (pad, leftStickCentre));
            // Enough of a push to count as active, yet hardly visible as tilt: with a travel of 21
            // units the cap moves about 1 unit.
            if (c == 2)
                pad.setStick (0, 0.05f, 0.0f);
            if (c == 3 || c == 5)
                pad.setStick (0, 0.75f, 0.6f);
            // The push is written directly at full depth. No tick runs before the painting, so it
            // cannot spring back.
            if (c == 4 || c == 6)
                pad.stickClick[0] = 1.0f;

            // The 110 pixels on the left hold the style number and the 24 at the top hold the
            // state names.
            const auto x = 110 + (int) col * cw, y = 24 + row * ch;
            g.drawImageAt (renderPad (pad, scale, crop), x, y);

            if (row == 0)
                label (g, names[c], { (float) x, 0.0f, (float) cw, 22.0f }, juce::Colours::white, 13.0f);
        }
    }

    LookState::stickCap = oldCap;
    return sheet;
}

juce::Image closeUpPicture()
{
    LookRecord look;
    QSPad pad (&look);
    pad.setBounds (0, 0, 1320, 990);
    // The returned image is dropped, as the call is made for what painting leaves behind in the
    // pad. It therefore has to come before the close-ups.
    renderPad (pad, 1.0f); // makes the body picture
    juce::Image image (juce::Image::ARGB, 1100, 420, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff1a1c22));
    // The three areas differ in size and shape as well as in state: a large square at rest, a wide
    // one with the stick tilted, and a small one pushed in. Fitting and drawing are thus checked
    // together.
    pad.paintSticksCloseUp (g, { 10, 10, 400, 400 }, 0.0f, 0.0f, 0.0f);
    pad.paintSticksCloseUp (g, { 420, 10, 500, 250 }, 0.7f, -0.4f, 0.0f);
    pad.paintSticksCloseUp (g, { 420, 270, 200, 140 }, 0.0f, 0.0f, 1.0f);
    pad.paintSticksCloseUp (g, { 930, 10, 160, 0 }, 0.0f, 0.0f, 0.0f); // zero height: nothing
    return image;
}
} // namespace

// The callback that the gallery runs with the parsed arguments. It keeps writing after a failed
// file and returns false if any write failed. The word rolled takes the short way out, before the
// slower full set.
static bool writePictures (const testenv::GalleryArgs& args)
{
    const auto& folder = args.output;
    if (args.words[0] == "rolled")
        return writeRolledPictures (folder);
    bool ok = true;

    ok &= writePng (geometryPicture(), folder.getChildFile ("geometry.png"));

    const auto shadow = outlineShadow();
    ok &= writePng (shadow, folder.getChildFile ("outline_shadow.png"));
    {
        juce::Image onGrey (juce::Image::ARGB, 660, 495, true);
        juce::Graphics g (onGrey);
        g.fillAll (juce::Colour (0xff101218));
        g.setColour (juce::Colour (0xff6a707c));
        // The shadow image is 660 x 495, half the pad's size, so the outline must be drawn at 0.5
        // for the relief to line up with its edge.
        g.fillPath (controllerOutline(), juce::AffineTransform::scale (0.5f));
        g.drawImageAt (shadow, 0, 0);
        ok &= writePng (onGrey, folder.getChildFile ("outline_shadow_on_grey.png"));
    }

    const auto pad = padPicture (0.75f);
    ok &= writePng (pad, folder.getChildFile ("pad.png"));

    {
        const auto skin = padPicture (0.5f);
        const auto flat = renderFlatPadPicture (skin, 0.5f * 1320.0f / 1320.0f);
        juce::Image both (juce::Image::ARGB, 1320, 495, true);
        juce::Graphics g (both);
        // On this grey-green ground transparent pixels can be told from black ones, in the picture
        // as well as in the mask.
        g.fillAll (juce::Colour (0xff303a30));
        g.drawImageAt (flat.picture, 0, 0);
        g.drawImageAt (flat.mask.convertedToFormat (juce::Image::ARGB), 660, 0);
        // A 50 pixel swatch of the average colour, laid over the lower right corner of the flat
        // picture, so the two can be compared by eye.
        g.setColour (flat.averageColour);
        g.fillRect (600, 435, 50, 50);
        ok &= writePng (both, folder.getChildFile ("flat_pad.png"));
    }

    ok &= writePng (meshPicture(), folder.getChildFile ("relief_mesh.png"));
    ok &= writePng (finishSheet(), folder.getChildFile ("finishes.png"));
    {
        LookRecord look;
        QSPad pad (&look);
        for (const auto f : { 0, 14, 17, 19 })
            ok &= writePng (shellPicture (pad, f, 1.0f), folder.getChildFile ("finish_" + juce::String (f) + ".png"));
    }
    ok &= writeRolledPictures (folder);

    ok &= writePng (livePicture (0, 1234, 0, true), folder.getChildFile ("live_dark.png"));
    ok &= writePng (livePicture (6, 1234, 0, true), folder.getChildFile ("live_white.png"));
    // The constant is larger than a signed 32-bit int can hold, so it is written unsigned and
    // cast. It is the same seed as in the BEAST cell of stateSheet.
    ok &= writePng (livePicture (18, (std::int32_t) 0xC0000105u, 0, true), folder.getChildFile ("live_beast.png"));
    ok &= writePng (livePicture (2, 1234, 6, false), folder.getChildFile ("live_japanese_fx_off.png"));
    ok &= writePng (stateSheet(), folder.getChildFile ("live_states.png"));
    ok &= writePng (capSheet (0, 12, 1.0f, { 0, 1, 2, 3, 4, 5, 6 }), folder.getChildFile ("caps.png"));
    {
        const auto old = LookState::stickCap;
        juce::Image zoom (juce::Image::ARGB, 3 * 720 + 40, 790, true);
        juce::Graphics g (zoom);
        int x = 0;

        for (auto style : { 2, 1, 9 })
        {
            g.drawImageAt (capSheet (style, style, 4.0f, { 2 }), x, 0);
            x += 740;
        }

        LookState::stickCap = old;
        ok &= writePng (zoom, folder.getChildFile ("caps_zoom.png"));
    }
    ok &= writePng (closeUpPicture(), folder.getChildFile ("closeup.png"));
    return ok;
}

int main (int argc, char* argv[])
{
    testenv::Gallery gallery ("pad_gallery [output folder] [rolled]");
    gallery.defaultOutput = "/tmp/pad_gallery";
    // The gallery deals with the arguments and the default folder, then calls writePictures. What
    // it returns is the exit code of the program.
    return gallery.run (argc, argv, writePictures);
}
