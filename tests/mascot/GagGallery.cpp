// Writes pictures of the virus gag's art for review:  gag_gallery <folder>
// creature.png: the creature in its four poses at size 150 (pose 2 facing right, then left), at three moments each;
// creature-sizes.png: sizes 30, 60, 150 and 300 on one floor line, and tilted; creature-close.png: the head at
// size 600; can.png: the trash can shut, half open, open and tilted; pointer.png: the pointer at scales 1, 2 and 4,
// plain and grabbing, on dark and light grounds. The art carries no text, so it has no language.

#include <juce_gui_basics/juce_gui_basics.h>

#include "mascot/GagArt.h"
#include "support/GalleryFiles.h"
#include "support/GalleryMain.h"

#include <cstdio>

namespace
{
const juce::Colour ground (0xff1a1f2b);

void floorLine (juce::Graphics& g, float y, float width)
{
    g.setColour (juce::Colours::white.withAlpha (0.18f));
    g.drawHorizontalLine ((int) y, 0.0f, width);
}

juce::Image creatureSheet()
{
    const int cellW = 260, cellH = 230;
    const float times[3] { 0.0f, 0.37f, 1.21f };
    juce::Image image (juce::Image::ARGB, cellW * 5, cellH * 3, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (ground);
    for (int row = 0; row < 3; ++row)
    {
        const float y = (float) (row * cellH + 205);
        floorLine (g, y, (float) image.getWidth());
        for (int column = 0; column < 5; ++column)
        {
            const int pose = column < 4 ? column : 2;
            const float facing = column == 4 ? -1.0f : 1.0f;
            drawVirusCreature (g, { (float) (column * cellW + cellW / 2), y }, 150.0f, times[row], pose, facing, 0.0f);
        }
    }
    return image;
}

juce::Image sizesSheet()
{
    juce::Image image (juce::Image::ARGB, 1100, 420, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (ground);
    floorLine (g, 390.0f, 1100.0f);
    const float sizes[4] { 30.0f, 60.0f, 150.0f, 300.0f };
    const float xs[4] { 60.0f, 150.0f, 310.0f, 560.0f };
    for (int i = 0; i < 4; ++i)
        drawVirusCreature (g, { xs[i], 390.0f }, sizes[i], 0.2f, 0, 1.0f, 0.0f);
    drawVirusCreature (g, { 820.0f, 390.0f }, 150.0f, 0.5f, 1, 1.0f, 0.35f);
    drawVirusCreature (g, { 1000.0f, 390.0f }, 150.0f, 0.9f, 3, 1.0f, -0.5f);
    return image;
}

juce::Image closeUp()
{
    juce::Image image (juce::Image::ARGB, 760, 760, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (ground);
    // The head of a size-600 creature, between scan lines and glitch blinks.
    drawVirusCreature (g, { 380.0f, 840.0f }, 600.0f, 0.45f, 0, 1.0f, 0.0f);
    return image;
}

juce::Image canSheet()
{
    juce::Image image (juce::Image::ARGB, 760, 260, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (ground);
    floorLine (g, 220.0f, 760.0f);
    const float lids[3] { 0.0f, 0.5f, 1.0f };
    for (int i = 0; i < 3; ++i)
        drawTrashCan (g, { 40.0f + 180.0f * (float) i, 90.0f, 100.0f, 130.0f }, lids[i], 0.0f);
    drawTrashCan (g, { 580.0f, 90.0f, 100.0f, 130.0f }, 0.8f, -0.3f);
    return image;
}

juce::Image pointerSheet()
{
    juce::Image image (juce::Image::ARGB, 620, 260, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (ground);
    g.setColour (juce::Colour (0xffdfe4ee));
    g.fillRect (0, 130, 620, 130);
    const float scales[3] { 1.0f, 2.0f, 4.0f };
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 3; ++i)
            for (int grab = 0; grab < 2; ++grab)
                drawArrowCursor (g, { 30.0f + 200.0f * (float) i + 90.0f * (float) grab, 20.0f + 130.0f * (float) row },
                                 scales[i], grab == 1);
    return image;
}
} // namespace

int main (int argc, char* argv[])
{
    testenv::Gallery gallery ("gag_gallery <folder>");
    return gallery.run (argc, argv, [] (const testenv::GalleryArgs& args)
    {
        bool ok = true;
        const auto& folder = args.output;
        ok &= testenv::writePng (creatureSheet(), folder.getChildFile ("creature.png"));
        ok &= testenv::writePng (sizesSheet(), folder.getChildFile ("creature-sizes.png"));
        ok &= testenv::writePng (closeUp(), folder.getChildFile ("creature-close.png"));
        ok &= testenv::writePng (canSheet(), folder.getChildFile ("can.png"));
        ok &= testenv::writePng (pointerSheet(), folder.getChildFile ("pointer.png"));
        return ok;
    });
}
