// Writes pictures of the SCREEN inside the main view for review:
//   xvfb-run -a screen_painter_gallery <folder> [language 0..7]
// Real music goes through the processor; each picture is one state of the SCREEN with its tabs, picker and chip.

#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/ParameterIds.h"
#include "support/GalleryFiles.h"
#include "support/GalleryMain.h"
#include "ui/screen/mainview/ScreenRig.h"
#include "ui/i18n/Translate.h"
#include "ui/screen/ScreenMouse.h"

#include <cstdio>

namespace
{
using testenv::writePng;

// Enlarges or shrinks a finished picture; a 512 by 272 crop at factor 2 becomes 1024 by 544.
juce::Image scaled (const juce::Image& image, float factor)
{
    return image.rescaled (juce::roundToInt (image.getWidth() * factor), juce::roundToInt (image.getHeight() * factor),
                           juce::Graphics::highResamplingQuality);
}
} // namespace

// Runs one rig through a fixed chain of states. Each section starts from what the one before left
// behind, so temporary values are put back before the next pictures, and moving a section can
// change later ones.
int main (int argc, char* argv[])
{
    testenv::Gallery gallery ("screen_painter_gallery <folder> [language 0..7]");
    gallery.privateHome = "glimmerknoll-screen-gallery";
    return gallery.run (argc, argv, [] (const testenv::GalleryArgs& args)
    {
        bool ok = true;
        const int language = args.language;
        const auto& folder = args.output;
        // The write stands before "&& ok", so a failed picture does not stop the later ones from
        // being written, yet the failure stays in the result.
        auto save = [&] (const juce::Image& image, const char* name) { ok = writePng (scaled (image, 2.0f), folder.getChildFile (name)) && ok; };

        screenrig::Rig rig;
        currentLanguage = language;
        auto& view = *rig.view;
        // Sixty ticks are one second, so the music has run for 2.5 s before the first picture.
        rig.tick (150);
        save (rig.screenPicture(), "live.png");

        // Six ticks catch the change of view on its way; the 60 after the picture let it finish.
        view.visuals.setView (8);
        rig.tick (6);
        save (rig.screenPicture(), "view-change.png");
        rig.tick (60);

        view.showScreenMessage ("AUTO GAIN ON - LOUDNESS MATCHED");
        rig.tick (2);
        save (rig.screenPicture(), "message.png");
        // With the two ticks before it, this puts the message at 107 ticks, about 1.8 s old.
        rig.tick (105);
        save (rig.screenPicture(), "message-fading.png");
        rig.tick (20);

        view.settings.quadView = true;
        rig.tick (30);
        save (rig.screenPicture(), "four-up.png");
        view.showScreenMessage ("4-UP: ON");
        rig.tick (2);
        save (rig.screenPicture(), "four-up-message.png");
        view.settings.quadView = false;
        // Takes the message down at once, since the mood line is drawn only while no message is
        // up.
        view.screenMessageLife = 0;

        view.weirdLine.index = 3;
        view.weirdLine.text = "this sounds like morning light";
        view.weirdLine.position = { 0.2f, 0.55f };
        // Age picks the look: at 0.15 s the line still shows glyphs, at 1.5 s it is past that
        // stage. Both are painted without a tick, so the age stays as set.
        view.weirdLine.age = 0.15f;
        save (rig.painted(), "mood-line-decoding.png");
        view.weirdLine.age = 1.5f;
        save (rig.painted(), "mood-line.png");
        // An index of -1 means no line, which keeps it out of the pictures that follow.
        view.weirdLine.index = -1;

        rig.processor->currentEra.store (6);
        view.screenGlitch = 0.8f;
        save (rig.painted(), "glitch-bars.png");
        view.screenGlitch = 0.0f;

        view.toggleRecording();
        view.screenMessageLife = 0;
        // The ticks also feed the recorder; stopping before a block has arrived would leave no
        // take for the chip to offer.
        rig.tick (95);
        save (rig.screenPicture(), "chip-recording.png");
        view.toggleRecording();
        // Starting and stopping each post a message, so it has to be cleared again here.
        view.screenMessageLife = 0;
        rig.tick (3);
        save (rig.screenPicture(), "chip-ready.png");

        auto& overlay = view.screenOverlay;
        // This point opens the picker; the move after it puts the pointer over cell 5.
        overlay.mouseDown (screenmouse::at (overlay, { 20.0f, 250.0f }));
        overlay.mouseMove (screenmouse::at (overlay, overlay.cellBounds (5).getCentre()));
        rig.tick (30);
        save (rig.screenPicture(), "picker-open.png");
        overlay.mouseDown (screenmouse::at (overlay, overlay.cellBounds (1).getCentre()));
        rig.tick (8);
        save (rig.screenPicture(), "picker-saved.png");
        // Lets the picker close by itself, so that the next press opens it again.
        rig.tick (70);
        overlay.mouseDown (screenmouse::at (overlay, { 20.0f, 250.0f }));
        rig.tick (20);
        // The same cell as before, whose profile now exists, so this save overwrites it.
        overlay.mouseDown (screenmouse::at (overlay, overlay.cellBounds (1).getCentre()));
        rig.tick (6);
        save (rig.screenPicture(), "picker-overwritten.png");
        rig.tick (70);

        view.screenMessageLife = 0;
        overlay.profileNumber = 3;
        // Toast and tags are set directly and pictured after a single tick, before they have run
        // down.
        overlay.profileToastTime = 1.2f;
        overlay.tagTexts = { "PERFORM  X 0.42  Y -0.10", "MOOD  CENTRE" };
        overlay.tagLevels = { 1.0f, 0.6f };
        rig.tick (1);
        save (rig.screenPicture(), "toast-and-tags.png");
        overlay.profileToastTime = 0.0f;
        overlay.tagLevels = { 0.0f, 0.0f };

        rig.processor->loadScreenOn.store (true);
        save (rig.painted(), "load-screen.png");
        rig.processor->loadScreenOn.store (false);

        view.showPage (2);
        view.playState.zoneMode = 1;
        rig.tick (2);
        save (rig.picture ({ 404, 92, 512, 26 }), "tabs-system.png");
        view.playState.zoneMode = -1;
        view.showPage (0);
        rig.tick (2);
        save (rig.picture ({ 404, 92, 512, 26 }), "tabs-screen.png");

        // The FLIP page, which only an embedding shows: headers, steppers, the timeline and its schedule.
        rig.processor->setParameterValue (qsParamId::flipAll, 1.0f);
        rig.processor->setParameterValue (qsParamId::fpitch, 5.0f);
        rig.processor->setParameterValue (qsParamId::fchop, 4.0f);
        rig.processor->setParameterValue (qsParamId::fgate, 0.0f);
        view.flipPage.setVisible (true);
        // The false keeps keyboard focus where it is.
        view.flipPage.toFront (false);
        rig.tick (3);
        save (rig.picture ({ 404, 92, 512, 272 }), "flip-page.png");
        view.flipPage.setVisible (false);

        view.playState.bigScreen = true;
        // The flag alone does not lay the view out again; resized does.
        view.resized();
        rig.tick (30);
        ok = writePng (scaled (rig.picture ({ 0, 0, 1320, 990 }), 0.75f), folder.getChildFile ("big-screen.png")) && ok;
        view.settings.quadView = true;
        rig.tick (10);
        ok = writePng (scaled (rig.picture ({ 0, 0, 1320, 990 }), 0.75f), folder.getChildFile ("big-screen-four-up.png")) && ok;
        return ok;
    });
}
