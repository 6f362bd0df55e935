// Writes pictures of the editor for review:  xvfb-run -a editor_gallery <folder> [language 0..7]
// first-frame.png: the editor as it opens (924 x 693) after one tick; design-frame.png: the main view at
// 1320 x 990; parked-card.png: the card of a parked editor at 396 x 297 and 924 x 693.

#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/PluginProcessor.h"
#include "support/PrivateHome.h"
#include "ui/editor/PluginEditor.h"
#include "ui/i18n/Translate.h"

#include <cstdio>

namespace
{
bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    const bool ok = stream.openedOk() && png.writeImageToStream (image, stream);
    std::printf ("%s %s\n", ok ? "wrote" : "could not write", file.getFullPathName().toRawUTF8());
    return ok;
}

juce::Image render (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    c.paintEntireComponent (g, true);
    return image;
}
}

int main (int argc, char* argv[])
{
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: editor_gallery <folder> [language 0..7]\n");
        return 2;
    }
    const auto home = testenv::usePrivateHome ("glimmerknoll-editor-gallery");
    bool ok = true;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        // Loading the settings picks the language; the one asked for is set after each view is built.
        const int language = argc > 2 ? juce::String (argv[2]).getIntValue() : 0;
        const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
        folder.createDirectory();

        NewProjectAudioProcessor processor;
        {
            NewProjectAudioProcessorEditor editor (processor);
            currentLanguage = language;
            editor.getView().tick();
            ok = writePng (render (editor), folder.getChildFile ("first-frame.png")) && ok;
            ok = writePng (render (editor.getView()), folder.getChildFile ("design-frame.png")) && ok;
        }

        currentLanguage = language;
        juce::Image card (juce::Image::ARGB, 924, 297 + 8 + 693, true, juce::SoftwareImageType());
        {
            juce::Graphics g (card);
            {
                const juce::Graphics::ScopedSaveState keep (g);
                g.reduceClipRegion (0, 0, 396, 297);
                NewProjectAudioProcessorEditor::paintParkedCard (g, 396, 297);
            }
            g.setOrigin (0, 297 + 8);
            g.reduceClipRegion (0, 0, 924, 693);
            NewProjectAudioProcessorEditor::paintParkedCard (g, 924, 693);
        }
        ok = writePng (card, folder.getChildFile ("parked-card.png")) && ok;
    }
    home.deleteRecursively (false);
    return ok ? 0 : 1;
}
