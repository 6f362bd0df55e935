// Writes pictures of the PAD tab's stick preview for review:  xvfb-run -a pad_tab_gallery <folder> [language 0..7]
// stick-preview.png: the demonstration at five moments, then a connected pad asking for A, then live with the
// stick pushed up-right and clicked; each at 360 x 120, and the last row in a box only 18 pixels high.

#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/PluginProcessor.h"
#include "support/GalleryFiles.h"
#include "support/GalleryMain.h"
#include "ui/editor/QSMainView.h"
#include "ui/i18n/Translate.h"

#include <cstdio>

int main (int argc, char* argv[])
{
    testenv::Gallery gallery ("pad_tab_gallery <folder> [language 0..7]");
    gallery.privateHome = "glimmerknoll-pad-tab-gallery";
    return gallery.run (argc, argv, [] (const testenv::GalleryArgs& args)
    {
        const auto& folder = args.output;

        NewProjectAudioProcessor processor;
        QSMainView view (processor);
        currentLanguage = args.language;
        // One paint of the view, so the shell's body picture exists as it does in the running program.
        view.setBounds (0, 0, QSMainView::designWidth, QSMainView::designHeight);
        {
            juce::Image frame (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
            juce::Graphics fg (frame);
            view.paintEntireComponent (fg, true);
        }

        const int w = 360, h = 120, gap = 8;
        const double moments[] { 0.3, 1.2, 3.25, 3.75, 5.0 };
        juce::Image image (juce::Image::ARGB, 2 * w + 3 * gap, 4 * (h + gap) + 18 + gap, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff2b3040));

        auto cell = [&] (int i) { return juce::Rectangle<int> (gap + (i % 2) * (w + gap), gap + (i / 2) * (h + gap), w, h); };
        for (int i = 0; i < 5; ++i)
            view.paintStickPreviewAt (g, cell (i), moments[i]);

        view.lastPadState.connected = true;
        view.lastPadState.leftX = 0.7f;
        view.lastPadState.leftY = 0.7f;
        view.paintStickPreviewAt (g, cell (5), 0.0);
        view.stickPreviewLive = true;
        view.lastPadState.buttons = 0x40;
        view.paintStickPreviewAt (g, cell (6), 0.0);
        view.paintStickPreviewAt (g, { gap, 4 * (h + gap) + gap, w, 18 }, 0.0);

        return testenv::writePng (image, folder.getChildFile ("stick-preview.png"));
    });
}
