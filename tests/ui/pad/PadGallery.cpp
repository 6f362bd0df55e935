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

#include <juce_gui_basics/juce_gui_basics.h>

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
bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    const auto ok = out.openedOk() && png.writeImageToStream (image, out);
    std::cout << (ok ? "wrote " : "FAILED ") << file.getFullPathName() << std::endl;
    return ok;
}

void label (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, juce::Colour colour, float size = 12.0f)
{
    g.setColour (colour);
    g.setFont (bodyFont (size, false));
    g.drawFittedText (text, box.toNearestInt(), juce::Justification::centred, 1);
}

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

    for (int side = 0; side < 2; ++side)
    {
        g.setColour (juce::Colour (0x6637c8ff));
        g.fillPath (speakerStripPath (side, 0));
        g.setColour (juce::Colour (0xaa37c8ff));
        g.fillPath (speakerStripPath (side, 1));
    }

    for (int s = 0; s < 2; ++s)
    {
        const auto c = stickCentre (s);
        g.setColour (juce::Colour (0xff000000));
        g.fillEllipse (c.x - 60.0f, c.y - 60.0f, 120.0f, 120.0f);
        g.setColour (juce::Colour (0xffffd24a));
        g.drawEllipse (c.x - stickTravel, c.y - stickTravel, 2.0f * stickTravel, 2.0f * stickTravel, 1.5f);
        g.drawEllipse (c.x - 76.0f, c.y - 76.0f, 152.0f, 152.0f, 0.8f);
    }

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

    LookRecord look;
    QSPad pad (&look);
    pad.showWindowButtons = true;

    for (int i = 0; i < QSPad::numControls; ++i)
    {
        const auto r = pad.controlRects[(size_t) i];

        if (r.isEmpty())
            continue;

        const auto colour = i == 18 ? juce::Colour (0xff606060) : juce::Colour (QSPad::rippleColour (i));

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

juce::Image padPicture (float scale)
{
    LookRecord look;
    look.animate = false;
    QSPad pad (&look);
    pad.setBounds (0, 0, 1320, 990);
    pad.showWindowButtons = true;
    pad.setStick (0, 0.6f, 0.5f);
    pad.setStick (1, 0.0f, -1.0f);
    pad.pressRipple (5);
    pad.pressRipple (16);
    pad.tick (0.05f);
    pad.mouseMove (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 215.0f, 200.0f }, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                     &pad, &pad, juce::Time(), { 215.0f, 200.0f }, juce::Time(), 1, false));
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
    g.addTransform (juce::AffineTransform::scale (scale));
    pad.paintEntireComponent (g, false);
    return image;
}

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
        const auto& a = mesh->vertices[(size_t) t.a];

        // Seen from the front: no back shell and no box undersides.
        if (t.kind == qs3d::FaceKind::back || a.nz < -0.5f)
            continue;

        const auto& b = mesh->vertices[(size_t) t.b];
        const auto& c = mesh->vertices[(size_t) t.c];
        juce::Path tri;
        tri.addTriangle (a.x + mesh->centreX, a.y + mesh->centreY, b.x + mesh->centreX, b.y + mesh->centreY,
                         c.x + mesh->centreX, c.y + mesh->centreY);
        const auto light = juce::jlimit (0.0f, 1.0f, 0.35f + 0.65f * (a.nz * 0.7f - a.ny * 0.5f - a.nx * 0.3f));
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
    return pad.renderSkinPicture (finish, 0, scale, false);
}

juce::Image finishSheet()
{
    LookRecord look;
    QSPad pad (&look);
    const int cols = 5, w = 528, h = 396 + 24;
    juce::Image sheet (juce::Image::ARGB, cols * w, 5 * h, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff202228));

    for (int f = 0; f <= 20; ++f)
    {
        const auto x = (f % cols) * w, y = (f / cols) * h;
        g.drawImageAt (shellPicture (pad, f, 0.4f), x, y + 24);
        label (g, juce::String (f) + "  " + shellFinishName (f), { (float) x, (float) y, (float) w, 24.0f }, juce::Colours::white, 14.0f);
    }

    return sheet;
}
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
    const int patterns[] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 40, 41, 43, 45, 46 };
    for (auto p : patterns)
        seeds.push_back (seedWith (1000, p));
    for (int k = 0; k < 5; ++k)
        seeds.push_back ((SkinSeed) (0x40000000 + 7919 * (k + 1)));
    for (int k = 0; k < 5; ++k)
        seeds.push_back ((SkinSeed) (0x80000000u + 104729u * (unsigned) (k + 1)));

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
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (x, y + 20, w, 248);
            g.addTransform (juce::AffineTransform::scale (0.25f).translated ((float) x, (float) y + 20.0f));
            g.setColour (palette[0]);
            g.fillRect (0, 0, 1320, 990);
            juce::Random rng (1000 + kinds[i]);
            ShellPatternContext context (rng, g, palette);
            paintShellPattern (context, kinds[i], 0.6f);
        }
        label (g, juce::String (kinds[i]) + "  " + (kinds[i] == 33 ? "33 (rings)" : patternName (kinds[i])), { (float) x, (float) y, (float) w, 20.0f },
               juce::Colours::white, 12.0f);
    }
    return sheet;
}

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
            skinWearFraction = (float) levels[i] / 10.0f;
            const auto picture = row == 0 ? pad.renderSkinPicture (0, 0, 0.5f, false) : pad.renderSkinPicture (18, seedWith (1000, 3), 0.5f, false);
            g.drawImageAt (picture, i * w, row * h + 20);
            label (g, "wear level " + juce::String (levels[i]), { (float) (i * w), (float) (row * h), (float) w, 20.0f }, juce::Colours::white, 13.0f);
        }
    skinWearFraction = saved;
    return sheet;
}

bool writeRolledPictures (const juce::File& folder)
{
    bool ok = true;
    ok &= writePng (rolledSheet(), folder.getChildFile ("rolled_seeds.png"));
    ok &= writePng (kindSheet(), folder.getChildFile ("pattern_kinds.png"));
    ok &= writePng (layerSheet (false), folder.getChildFile ("surfaces.png"));
    ok &= writePng (layerSheet (true), folder.getChildFile ("materials.png"));
    ok &= writePng (wearSheet(), folder.getChildFile ("wear.png"));

    LookRecord look;
    QSPad pad (&look);
    const std::pair<const char*, SkinSeed> full[] = { { "plain", seedWith (1000, 13) }, { "dragon", seedWith (1000, 24) },
                                                      { "ink_flash", (SkinSeed) 0x40001234 }, { "dark_matter", (SkinSeed) 0x80001234 },
                                                      { "cheetah", seedWith (1000, 40) } };
    for (auto& [name, seed] : full)
        ok &= writePng (pad.renderSkinPicture (18, seed, 0.75f, false), folder.getChildFile (juce::String ("rolled_") + name + ".png"));

    const auto saved = skinWearFraction;
    skinWearFraction = 1.0f;
    ok &= writePng (pad.renderSkinPicture (18, seedWith (1000, 3), 0.75f, false), folder.getChildFile ("rolled_worn.png"));
    skinWearFraction = saved;
    return ok;
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const juce::File folder (argc > 1 ? juce::String (argv[1]) : juce::String ("/tmp/pad_gallery"));
    folder.createDirectory();
    if (argc > 2 && juce::String (argv[2]) == "rolled")
        return writeRolledPictures (folder) ? 0 : 1;
    bool ok = true;

    ok &= writePng (geometryPicture(), folder.getChildFile ("geometry.png"));

    const auto shadow = outlineShadow();
    ok &= writePng (shadow, folder.getChildFile ("outline_shadow.png"));
    {
        juce::Image onGrey (juce::Image::ARGB, 660, 495, true);
        juce::Graphics g (onGrey);
        g.fillAll (juce::Colour (0xff101218));
        g.setColour (juce::Colour (0xff6a707c));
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
        g.fillAll (juce::Colour (0xff303a30));
        g.drawImageAt (flat.picture, 0, 0);
        g.drawImageAt (flat.mask.convertedToFormat (juce::Image::ARGB), 660, 0);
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
    return ok ? 0 : 1;
}
