// Writes the SCREEN's views for review:  screen_gallery <output folder> [palette] [language 0..7]
// Each of the 16 views at full size (494 x 221) and at 4-UP quarter size, fed three seconds of a chord with
// drums, plus contact sheets of both sizes, the 13 palette strips, the analyser panels and a few edge states.

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/GalleryMain.h"
#include "tests/ui/screen/ScreenScenes.h"
#include "ui/screen/views/AnalyserPanels.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/i18n/Translate.h"

using namespace screenscenes;

namespace
{
// Replaces the file with the image as a PNG; writePictures sends each of its pictures through
// here.
void writePng (const juce::Image& image, const juce::File& file)
{
    // A juce::FileOutputStream opened on an existing file starts writing at its end, so without
    // the delete a second run would leave the old picture's bytes in front of the new ones.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}

// The text box is 14 px high, which fits inside the 16 px label strip that contactSheet keeps
// above each picture.
void caption (juce::Graphics& g, const juce::String& text, int x, int y, int w)
{
    g.setFont (bodyFont (10.0f, true));
    g.setColour (juce::Colour (0xff8e95a6u));
    drawFitText (g, text, juce::Rectangle<int> (x, y, w, 14), juce::Justification::centredLeft);
}

// Paints the views in rows of four, each below its caption. The sheet's height is fixed at four
// rows, so a seventeenth view would land below the picture. At quarter size (245 x 108) the sheet
// is 4 * 255 + 10 = 1030 wide and 4 * 134 + 10 = 546 high.
juce::Image contactSheet (Scene& scene, int w, int h, bool fullSize, int palette)
{
    const int pad = 10, label = 16;
    juce::Image sheet (juce::Image::ARGB, 4 * (w + pad) + pad, 4 * (h + pad + label) + pad, true, juce::SoftwareImageType());
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff1a1d24u));

    for (int i = 0; i < screenViewCount; ++i)
    {
        // View 5 at quarter size goes to column 1, row 1: x = 10 + 255 = 265, y = 10 + 134 = 144,
        // with its picture 16 px lower at 160.
        const int x = pad + (i % 4) * (w + pad), y = pad + (i / 4) * (h + pad + label);
        caption (g, juce::String (i) + " " + screenViewNames[i], x, y, w);
        g.drawImageAt (renderView (scene, i, w, h, fullSize, palette), x, y + label);
    }

    return sheet;
}

// Draws each palette as 512 one-pixel columns. The time is handed in so that the strips show the
// colours of the same moment as the scene's pictures.
juce::Image paletteStrips (float time)
{
    const int w = 512, rowH = 22, pad = 8;
    juce::Image image (juce::Image::ARGB, w + 120, 13 * (rowH + pad) + pad, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff1a1d24u));

    for (int id = 0; id <= 12; ++id)
    {
        const int y = pad + id * (rowH + pad);
        caption (g, "palette " + juce::String (id), 8, y + 4, 100);

        for (int x = 0; x < w; ++x)
        {
            // Dividing by w - 1 makes the last column exactly 1.0, so both ends of the palette are
            // seen.
            g.setColour (viewPalette (id, (float) x / (float) (w - 1), juce::Colour (0xff3d7bffu), time));
            g.fillRect (110 + x, y, 1, rowH);
        }
    }

    return image;
}

// Paints the analyser panels side by side from the scene's current state, without stepping it.
juce::Image panels (Scene& scene)
{
    juce::Image image (juce::Image::ARGB, 860, 200, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff0b0e16u));
    const juce::Colour c (0xff3d7bffu);
    auto& an = *scene.analyser;

    paintSpectrumPanel (an, g, { 10, 20, 240, 150 }, c);
    drawSpectrogramPicture (an, g, { 260, 20, 200, 150 });
    paintStereoPanel (an, g, { 470, 20, 150, 150 }, c);
    paintWaveRingPanel (an, g, { 630, 20, 150, 150 }, c, scene.visuals->time);
    // The left meter shows the held level times four; the right one gets a constant 1.0, which
    // lights the whole meter as a reference.
    paintVuPanel (g, { 795, 20, 20, 140 }, an.rmsHoldL * 4.0f, "VU L", c);
    paintVuPanel (g, { 825, 20, 20, 140 }, 1.0f, "0 dB", c);
    return image;
}
} // namespace

// Gallery::run calls this with the parsed arguments. One scene is fed once and then only painted,
// so the views, sheets, strips and panels all show the same moment, until the transition picture
// steps it further.
static bool writePictures (const testenv::GalleryArgs& args)
{
    const auto& folder = args.output;
    // A missing word gives palette 2, but a word that does not start with a number gives 0,
    // because getIntValue returns 0 for it.
    const int palette = args.words.isEmpty() ? 2 : args.words[0].getIntValue();
    // Set before anything is painted, so that all the pictures are made in one language.
    currentLanguage = args.language;

    Scene scene;
    scene.tick (chordWithDrums(), 180);

    for (int i = 0; i < screenViewCount; ++i)
    {
        // The two-digit index keeps the files in view order when sorted by name: 09 comes before
        // 10.
        const auto name = juce::String (i).paddedLeft ('0', 2) + "_" + juce::String (screenViewNames[i]).replace (" ", "_").toLowerCase();
        writePng (renderView (scene, i, (int) fullW, (int) fullH, true, palette), folder.getChildFile (name + "_full.png"));
        writePng (renderView (scene, i, (int) quarterW, (int) quarterH, false, palette), folder.getChildFile (name + "_quarter.png"));
    }

    writePng (contactSheet (scene, (int) fullW, (int) fullH, true, palette), folder.getChildFile ("sheet_full.png"));
    writePng (contactSheet (scene, (int) quarterW, (int) quarterH, false, palette), folder.getChildFile ("sheet_quarter.png"));
    writePng (paletteStrips (scene.visuals->time), folder.getChildFile ("palettes.png"));
    writePng (panels (scene), folder.getChildFile ("panels.png"));

    // The view change transition a tenth of a second in, and SPECTRUM in every palette.
    {
        juce::Image image (juce::Image::ARGB, (int) fullW, (int) fullH, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        // Six ticks of 1/60 s stop inside the change. paintCurrentView is needed here, because
        // paintView draws a view without the transition.
        scene.visuals->setView (1);
        scene.tick (chordWithDrums(), 6);
        scene.visuals->paintCurrentView (g, { 0, 0, fullW, fullH }, *scene.analyser, scene.rings->feed(), palette,
                                         juce::Colour (0xff3d7bffu));
        writePng (image, folder.getChildFile ("transition.png"));
    }

    {
        const int w = 247, h = 110;
        // Thirteen palettes in four columns take four rows; palette 12 stands alone in the last
        // one.
        juce::Image sheet (juce::Image::ARGB, 4 * (w + 6), 4 * (h + 6), true, juce::SoftwareImageType());
        juce::Graphics g (sheet);
        g.fillAll (juce::Colour (0xff1a1d24u));

        for (int id = 0; id <= 12; ++id)
            g.drawImageAt (renderView (scene, 1, w, h, false, id), (id % 4) * (w + 6), (id / 4) * (h + 6));

        writePng (sheet, folder.getChildFile ("spectrum_palettes.png"));
    }

    // Edge states: silence after sound, and a 1 kHz sine.
    {
        // Each edge state gets a new Scene, so no levels or history carry over from the pictures
        // before. One second of sound and then two of silence show what is left after the music,
        // which a scene that never heard any would not.
        Scene quiet;
        quiet.tick (chordWithDrums(), 60);
        quiet.tick (silence(), 120);
        writePng (contactSheet (quiet, (int) quarterW, (int) quarterH, false, palette), folder.getChildFile ("sheet_silence.png"));

        Scene tone;
        tone.tick (sine (1000.0, 0.1f), 60);
        writePng (contactSheet (tone, (int) quarterW, (int) quarterH, false, palette), folder.getChildFile ("sheet_sine.png"));
    }

    std::printf ("wrote %s\n", folder.getFullPathName().toRawUTF8());
    return true;
}

int main (int argc, char* argv[])
{
    testenv::Gallery gallery ("screen_gallery <output folder> [palette 0..12] [language 0..7]");
    // Words after the folder count from 0: writePictures reads the palette from word 0, and the
    // language is word 1.
    gallery.languageWord = 1;
    return gallery.run (argc, argv, writePictures);
}
