// Writes review pictures of the relief renderer and the skin motion:  xvfb-run -a motion_gallery [output folder]
// (default /tmp/motion_gallery)
// relief_rows.png    the locker's relief cards and a live hero view, over a dark card, with their names
// relief_turn.png    one skin turning through a full circle (yaw steps of 30 degrees)
// motion_mode_N.png  four frames of each ambient motion mode over the pad (the last during the sheen sweep)
// motion_outline_track.png, motion_creature_style_N.png  the runners of the signature finish and of BEAST shells

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/GalleryFiles.h"
#include "support/GalleryMain.h"
#include "skins/creature/MotionTrack.h"
#include "skins/model/SkinColours.h"
#include "ui/look/Fonts.h"
#include "ui/look/LookState.h"
#include "ui/pad/PadGeometry.h"
#include "ui/pad/QSPad.h"
#include "ui/pad/relief/FlatPadPicture.h"
#include "ui/pad/relief/ReliefMesh.h"
#include "ui/pad/relief/ReliefRenderer.h"

#include <iostream>

namespace
{
using testenv::writePng;

void label (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box)
{
    g.setColour (juce::Colours::white);
    g.setFont (bodyFont (13.0f, false));
    g.drawFittedText (text, box, juce::Justification::centred, 1);
}

// Fills all eight stripe slots, offsets -0.35 to 1.05, whatever the stripe count, so a row can ask
// for any number up to eight without leaving a slot unset. Rim and sheen share one colour and
// differ only in strength.
qs3d::View view (float yaw, float pitch, float rim, float sheen, float time, int stripes, float stripeWidth)
{
    qs3d::View v;
    v.yaw = yaw;
    v.pitch = pitch;
    v.rimColour = v.sheenColour = 0xff7df9ff;
    v.rimStrength = rim;
    v.sheenStrength = sheen;
    v.time = time;
    v.stripeCount = stripes;
    v.stripeWidth = stripeWidth;

    for (int i = 0; i < 8; ++i)
    {
        v.stripeOffset[(size_t) i] = -0.35f + 0.2f * (float) i;
        v.stripeSlope[(size_t) i] = 0.3f;
    }

    return v;
}

// Builds a small set of raised parts for the pictures. The stick bumps are 76 units wide and
// placed by their corner, hence the 38 taken from each centre; the two blocks mirror each other
// about x 660, the middle of the frame.
std::shared_ptr<qs3d::Mesh> padMesh()
{
    qs3d::Spec spec;
    for (int s = 0; s < 2; ++s)
        spec.bumps.push_back ({ { stickCentre (s).x - 38.0f, stickCentre (s).y - 38.0f, 76.0f, 76.0f }, true, 30.0f, 0.55f, 0 });
    spec.bumps.push_back ({ { 330, 121, 34, 34 }, false, 6.0f, 0.8f, 5 });
    spec.blocks.push_back ({ { 168, 20, 280, 44 }, 2.0f, -48.0f });
    spec.blocks.push_back ({ { 872, 20, 280, 44 }, 2.0f, -48.0f });
    return qs3d::buildReliefMesh (spec);
}

// Draws the named views into a grid of 3 by 2 cells. The six rows fill it exactly, so another row
// needs a taller sheet or it is drawn below the bottom edge and lost.
juce::Image reliefRows (const qs3d::Mesh& mesh, const FlatPadPicture& texture)
{
    struct Row
    {
        const char* name;
        qs3d::View v;
        int w, h, quality;
    };

    // Each picture is 300 x 225, the same 4:3 shape as the 1320 x 990 pad. The band width of 9 /
    // 300 equals the 0.03 of the other rows, so only the stripe count sets the bands apart.
    const Row rows[] = {
        { "side card, lit from the left", view (0.5f, 0.2f, 0.3f, 0.25f, 0, 0, 0.03f), 300, 225, 2 },
        { "side card, lit from the right", view (-0.5f, 0.2f, 0.3f, 0.25f, 0, 0, 0.03f), 300, 225, 2 },
        { "grid card", view (0.42f, 0.24f, 0.25f, 0, 0, 0, 0.03f), 300, 225, 2 },
        { "live hero, bands", view (0.25f, 0.12f, 0.45f, 0.7f, 1.2f, 7, 9.0f / 300.0f), 300, 225, 3 },
        { "live hero, shimmer", view (-0.2f, 0.1f, 0.45f, 0.7f, 1.2f, 0, 0.03f), 300, 225, 3 },
        { "front, no light extras", view (0, 0, 0, 0, 0, 0, 0.03f), 300, 225, 2 },
    };

    const int cols = 3, cw = 320, ch = 265;
    juce::Image sheet (juce::Image::ARGB, cols * cw, 2 * ch, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff15171d));
    // One scratch object serves all the pictures of the sheet in turn.
    qs3d::Scratch scratch;

    for (int i = 0; i < (int) std::size (rows); ++i)
    {
        const auto x = (i % cols) * cw, y = (i / cols) * ch;
        g.setColour (juce::Colour (0xff262a34));
        g.fillRoundedRectangle ((float) x + 6, (float) y + 6, (float) cw - 12, (float) ch - 12, 10.0f);
        const auto& r = rows[i];
        // A 300 wide picture in a 320 wide cell leaves 10 pixels on either side.
        g.drawImageAt (qs3d::renderReliefPicture (scratch, mesh, texture, r.w, r.h, r.v, r.quality), x + 10, y + 10);
        label (g, r.name, { x, y + ch - 32, cw, 24 });
    }

    return sheet;
}

// Renders 12 views in two rows of six. Each step is a twelfth of a turn, so the fourth picture, i
// = 3, stands at 90 degrees.
juce::Image reliefTurn (const qs3d::Mesh& mesh, const FlatPadPicture& texture)
{
    const int n = 12, cw = 220, ch = 170;
    juce::Image sheet (juce::Image::ARGB, 6 * cw, 2 * ch, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff15171d));
    qs3d::Scratch scratch;

    for (int i = 0; i < n; ++i)
    {
        const auto yaw = juce::MathConstants<float>::twoPi * (float) i / (float) n;
        // The index also serves as the time, so the light may differ between steps as well as the
        // angle.
        const auto image = qs3d::renderReliefPicture (scratch, mesh, texture, cw - 10, ch - 10, view (yaw, 0.18f, 0.35f, 0.4f, (float) i, 0, 0.03f), 2);
        g.drawImageAt (image, (i % 6) * cw + 5, (i / 6) * ch + 5);
    }

    return sheet;
}
/** Four frames of one motion mode on the pad at half size: after 1, 1.5 and 2.5 s, and in the sweep at 4.6 s. */
juce::Image motionFrames (int mode, int finish = 1, std::int32_t seed = 0)
{
    LookRecord look;
    look.finish = finish;
    look.skinColour = 0xff3d7bff;
    // The seed is a global that the pad's motion depends on. It is set before the pad is made and
    // put back before returning, so one picture cannot change the next; an early return in between
    // would leave it changed.
    const auto savedSeed = activeSkinSeed;
    activeSkinSeed = seed;
    QSPad pad (&look);
    pad.setBounds (0, 0, 1320, 990);
    pad.tick (1.0f / 60.0f);

    // A mode of -1 keeps the motion that the finish and seed lead to. Otherwise the mode is
    // replaced after the first tick, and particles from that tick are dropped so none of another
    // mode stay in the picture.
    if (mode >= 0)
    {
        pad.skinMotion.mode = mode;
        pad.skinMotion.particles.clear();
    }

    juce::Image sheet (juce::Image::ARGB, 2 * 660, 2 * 495, true);
    juce::Graphics g (sheet);
    float clock = 0.0f;
    int index = 0;

    // The times must rise, as the clock only runs forward. Without a forced mode the last frame is
    // taken later, at 7.5 s.
    for (float at : { 1.0f, 1.5f, 2.5f, mode >= 0 ? 4.6f : 7.5f })
    {
        // The clock carries on from the frame before, so going from 1 to 1.5 s takes about 30
        // ticks. Small fixed steps let the motion develop as it would live.
        for (; clock < at; clock += 1.0f / 60.0f)
            pad.tick (1.0f / 60.0f);

        // Restores the transform and clip at the end of each round; without it the scaling and
        // shifts would pile up from frame to frame.
        juce::Graphics::ScopedSaveState save (g);
        // Scales first and then shifts, so the shift is in sheet pixels: frame 3 begins at (660,
        // 495).
        g.addTransform (juce::AffineTransform::scale (0.5f).translated ((float) (index % 2) * 660.0f, (float) (index / 2) * 495.0f));
        // Given in pad units, because the transform is already set. It keeps whatever is drawn
        // past the pad's bounds out of the neighbouring frames.
        g.reduceClipRegion (0, 0, 1320, 990);
        pad.paintEntireComponent (g, false);
        ++index;
    }

    activeSkinSeed = savedSeed;
    return sheet;
}
} // namespace

// Writes all the picture sets in turn. The results are gathered with &=, which does not skip the
// call on its right, so one failed write still lets the other pictures be made and only turns the
// final result false.
static bool writePictures (const testenv::GalleryArgs& args)
{
    const auto& folder = args.output;
    bool ok = true;

    LookRecord look;
    QSPad pad (&look);
    const auto mesh = padMesh();

    for (int finish : { 4, 12 })
    {
        // The skin is drawn at half size, and the same 0.5 goes to the flat picture below; the two
        // must agree or the outline would not fit the skin.
        const auto skin = pad.renderSkinPicture (finish, 0, 0.5f, false);
        const auto texture = renderFlatPadPicture (skin, 0.5f);
        ok &= writePng (reliefRows (*mesh, texture), folder.getChildFile ("relief_rows_" + juce::String (finish) + ".png"));
        if (finish == 4)
            ok &= writePng (reliefTurn (*mesh, texture), folder.getChildFile ("relief_turn.png"));
    }

    // The sheets for modes 0 to 9 share the default finish and seed, so they differ only in the
    // forced mode.
    for (int mode = 0; mode <= 9; ++mode)
        ok &= writePng (motionFrames (mode), folder.getChildFile ("motion_mode_" + juce::String (mode) + ".png"));

    ok &= writePng (motionFrames (-1, 20, 0), folder.getChildFile ("motion_outline_track.png"));

    // One BEAST shell per creature track style.
    bool styleDone[8] {};
    // Tries 4000 seeds in a fixed order, so the same ones are picked on each run. The steps add at
    // most 3999 * 7919, about 31.7 million, which neither overflows 32 bits nor changes the top
    // two bits.
    for (std::uint32_t bits = 0xc0000000u + 17u, tries = 0; tries < 4000; bits += 7919u, ++tries)
    {
        const auto seed = (std::int32_t) bits;
        // Only seeds that give this finish motion mode 10 have a creature track to draw.
        if (skinMotionMode (18, seed) != 10)
            continue;
        // The limit keeps the style a valid index into the eight flags.
        const auto style = juce::jlimit (0, 7, creatureMotionTrack (bits).style);
        if (styleDone[style])
            continue;
        // The first seed found for a style draws its picture and later ones are passed over. A
        // style that no seed reaches gets no picture and does not count as a failure.
        styleDone[style] = true;
        ok &= writePng (motionFrames (-1, 18, seed), folder.getChildFile ("motion_creature_style_" + juce::String (style) + ".png"));
    }

    return ok;
}

int main (int argc, char* argv[])
{
    testenv::Gallery gallery ("motion_gallery [output folder]");
    gallery.defaultOutput = "/tmp/motion_gallery";
    // The gallery passes its arguments to writePictures, and what run returns becomes the exit
    // code.
    return gallery.run (argc, argv, writePictures);
}
