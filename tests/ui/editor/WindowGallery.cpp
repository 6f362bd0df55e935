// Screenshots of the program's window in each window mode and of the plug-in's pop-out window, for review:
//   xvfb-run -a -s "-screen 0 1600x1200x24" window_gallery <folder>
// The desktop gets a check pattern so that the shaped window's outline shows.

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/GalleryFiles.h"
#include "support/GalleryMain.h"
#include "engine/PluginProcessor.h"
#include "support/MessagePump.h"
#include "support/TestXWindows.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/PluginEditor.h"
// Last: it brings the X headers, whose macros clash with the framework's names.
#include "support/WindowManagerAtoms.h"

#include <cstdio>
#include <memory>

namespace
{
// Pumps messages for 400 ms so that pending window changes are carried out and painted, then saves
// the whole screen, not just the window. False when the capture is empty or the file can't be
// written.
bool shoot (testenv::TestX& x, const juce::File& folder, const char* name)
{
    testenv::pumpMessages (400);
    int w = 0, h = 0;
    const auto pixels = x.captureScreen (w, h);
    if (pixels.empty())
        return false;
    // The image needn't be cleared, as the loops set every pixel. The capture is row by row, and
    // the OR makes each pixel opaque.
    juce::Image image (juce::Image::RGB, w, h, false, juce::SoftwareImageType());
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px)
            image.setPixelAt (px, py, juce::Colour ((juce::uint32) (0xff000000u | pixels[(size_t) (py * w + px)])));
    return testenv::writePng (image, folder.getChildFile (juce::String (name) + ".png"));
}

using editortest::makeProcessor;
}

int main (int argc, char* argv[])
{
    testenv::Gallery gallery ("window_gallery <folder>");
    gallery.privateHome = "glimmerknoll-window-gallery";
    gallery.beforeStart = testenv::internWindowManagerAtoms;
    return gallery.run (argc, argv, [] (const testenv::GalleryArgs& args)
    {
        bool ok = true;
        const auto& folder = args.output;
        testenv::TestX x;
        if (! x.ok())
        {
            std::fprintf (stderr, "no X server\n");
            return false;
        }
        x.paintDesktop();

        {
            // The processor is declared before the editor that refers to it, so it is destroyed
            // after it.
            auto processor = makeProcessor (true);
            NewProjectAudioProcessorEditor editor (*processor);
            juce::DocumentWindow window ("GLIMMERKNOLL", juce::Colours::black,
                                         juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton);
            window.setContentNonOwned (&editor, true);
            window.setTopLeftPosition (60, 40);
            window.setVisible (true);
            auto& view = editor.getView();
            // Both settings are written before the callback, which is told nothing about what
            // changed. Mode 0 is normal, 1 borderless and 2 full screen; the shaped flag is
            // separate and also cuts the window in mode 0, as picture 07 shows.
            auto mode = [&] (int m, bool shaped)
            {
                view.settings.windowMode = m;
                view.settings.shapedWindow2 = shaped;
                view.onWindowModeChanged();
            };
            // The shot stands before "&& ok" so that it is still taken after an earlier one has
            // failed.
            ok = shoot (x, folder, "01-normal") && ok;
            mode (1, false);
            ok = shoot (x, folder, "02-borderless") && ok;
            mode (1, true);
            ok = shoot (x, folder, "03-shaped") && ok;
            // Zone mode 0 turns the knob zones on and -1 turns them off; the window's outline
            // follows at the callback.
            view.playState.zoneMode = 0;
            view.onWindowShapeChanged();
            ok = shoot (x, folder, "04-shaped-knob-zones") && ok;
            // The zones go off before the overlay opens, so picture 05 shows the panel alone; one
            // callback covers both changes.
            view.playState.zoneMode = -1;
            view.playState.settingsOverlayOpen = true;
            view.onWindowShapeChanged();
            ok = shoot (x, folder, "05-shaped-panel-open") && ok;
            view.playState.settingsOverlayOpen = false;
            view.onWindowShapeChanged();
            // The shaped flag stays set through full screen, so leaving it leads straight back to
            // the shaped window.
            mode (2, true);
            ok = shoot (x, folder, "06-full-screen") && ok;
            mode (0, true);
            ok = shoot (x, folder, "07-shaped-again") && ok;
            mode (0, false);
            ok = shoot (x, folder, "08-normal-again") && ok;
            // Numbered 11 although it is taken before 09 and 10, which need the plug-in set up
            // below.
            view.showKeyboard ("SEARCH", "LO-FI", {}, {});
            ok = shoot (x, folder, "11-standalone-keyboard") && ok;
            view.closeKeyboard();
            // Lets go of the editor without deleting it: it is a local variable, set as non-owned
            // content.
            window.clearContentComponent();
        }

        {
            auto processor = makeProcessor (false);
            const auto host = x.makeWindow (20, 20, 1100, 800, "Test DAW");
            NewProjectAudioProcessorEditor editor (*processor);
            // The native handle makes the editor a child of the plain X window that plays the DAW.
            editor.addToDesktop (0, (void*) host);
            editor.setTopLeftPosition (40, 40);
            editor.setVisible (true);
            // The pop-out window opens from the message loop, not within setVisible, so it gets
            // time to appear; the pointer below is still checked.
            testenv::pumpMessages (600);
            if (auto* pop = editor.getPopWindow())
                pop->setTopLeftPosition (560, 300);
            ok = shoot (x, folder, "09-plugin-popped-out") && ok;
            // Asked for again, because the shot in between pumped messages that may have closed
            // the window. The pumping in the next shot gives the view time to return.
            if (auto* pop = editor.getPopWindow())
                pop->closeButtonPressed();
            ok = shoot (x, folder, "10-plugin-back-in-host") && ok;
            // The editor leaves the host's window while that window's connection, x, is still
            // alive.
            editor.removeFromDesktop();
        }
        return ok;
    });
}
