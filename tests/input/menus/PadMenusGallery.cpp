// Pictures of the pad menus for review:  xvfb-run -a pad_menus_gallery <folder> [language 0..7]
// toggle-menu.png (a knob off, a status line), toggle-menu-hold.png (the A hold on a knob), zone-left.png (the pill
// picked), zone-right.png (a hold arc), lock-screen.png, lock-system.png (the SYSTEM focus frame), stick-tags.png
// (stick-well rings and both tags, the left one flashing) and stuck-hint.png (the card).

#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/PluginProcessor.h"
#include "support/GalleryFiles.h"
#include "support/GalleryMain.h"
#include "ui/editor/QSMainView.h"
#include "ui/i18n/Translate.h"

#include <cstdio>

namespace
{
using testenv::renderComponent;
}

// One main view runs on a made-up clock and is posed for each picture in turn, by calling its
// methods and setting its state directly. Poses carry over from one picture to the next, so the
// blocks clear holds, messages and zones as they go; keep to that order when adding a picture.
int main (int argc, char* argv[])
{
    testenv::Gallery gallery ("pad_menus_gallery <folder> [language 0..7]");
    gallery.privateHome = "glimmerknoll-pad-menus-gallery";
    return gallery.run (argc, argv, [] (const testenv::GalleryArgs& args)
    {
        bool ok = true;
        // The first-run language picker would cover every picture.
        QSMainView::languagePickerDecided() = true;
        const int language = args.language;
        const auto& folder = args.output;

        NewProjectAudioProcessor processor;
        QSMainView view (processor);
        view.setBounds (0, 0, QSMainView::designWidth, QSMainView::designHeight);
        currentLanguage = language;
        view.showingNow = [] { return true; };
        // The time view.clock gives moves only when tickTimes adds 16 ms per tick, so 70 ticks are
        // 1120 ms however long the drawing takes.
        double now = 1000.0;
        view.clock = [&now] { return now; };
        view.settings.gamepad = true;
        view.settings.buttonHints = true;
        view.lookRecord.animate = false;
        view.lookRecord.time = 0.3f;
        view.padReading = [] { PadState pad; pad.connected = true; pad.source = 3; return pad; };
        auto tickTimes = [&] (int n)
        {
            for (int i = 0; i < n; ++i)
            {
                now += 16.0;
                view.tick();
            }
        };
        // The picture is written before ok is looked at, so one failed file does not stop the
        // later ones but still makes the result false.
        auto shoot = [&] (const char* name) { ok = testenv::writePng (renderComponent (view), folder.getChildFile (name)) && ok; };
        tickTimes (70);
        if (view.bootScreen != nullptr)
            view.bootScreen->setVisible (false);
        view.bootScreen.reset();
        view.toastTime = 0.0f;
        tickTimes (2);

        view.openToggleMenu();
        view.toggleMenuSelect (5);
        view.powerButtons[2].setToggleState (false, juce::sendNotificationSync);
        view.toggleMenuShowValue();
        tickTimes (2);
        shoot ("toggle-menu.png");
        view.toggleMenuSelect (1);
        view.padMenu.holdA.press();
        // One step of 1.2 s is short of the 2 s at which the hold fires, so the bar stands a
        // little past half. No tick follows before the picture.
        view.padMenu.holdA.frame (true, 1.2f);
        view.padMenu.status.clear();
        view.repaint();
        shoot ("toggle-menu-hold.png");
        // Cleared rather than released: a released frame before the hold has fired counts as a
        // confirm.
        view.padMenu.holdA.clear();
        view.closeToggleMenu();
        tickTimes (2);

        view.enterZones (0);
        view.padMenu.zonePicked[0] = 10;
        view.screenMessage.clear();
        tickTimes (2);
        shoot ("zone-left.png");

        // From the left zone, one step back in the ring is the right zone (0 to 2).
        view.cycleKnobZone (-1);
        view.padMenu.zoneHoldA.press();
        view.padMenu.zoneHoldA.frame (true, 1.3f);
        view.screenMessage.clear();
        tickTimes (2);
        shoot ("zone-right.png");
        view.padMenu.zoneHoldA.clear();
        view.leaveZones (true);

        view.showPage (0);
        view.enterZones (1);
        view.screenMessage.clear();
        tickTimes (2);
        shoot ("lock-screen.png");
        // 9 turns the page from SCREEN to SYSTEM, then 3 (right) and 1 (down) move the focus among
        // its buttons.
        view.handleTouchpadLockInput (9);
        view.handleTouchpadLockInput (3);
        view.handleTouchpadLockInput (1);
        view.screenMessage.clear();
        tickTimes (2);
        shoot ("lock-system.png");
        view.leaveZones (true);
        view.showPage (0);
        tickTimes (20);

        view.runPadAction (PadActions::lockLeftStick);
        view.screenMessage.clear();
        view.stickTagFlash[0] = 1.2f;
        tickTimes (2);
        // Set again after the ticks so the tag is drawn at this level, whatever they took off.
        view.stickTagFlash[0] = 1.2f;
        shoot ("stick-tags.png");
        view.stuckHintTime = 2.0f;
        view.stuckHintStick = 0;
        // This start is on JUCE's millisecond counter, not on now, and lies one second back.
        view.stuckHintStart = juce::Time::getMillisecondCounterHiRes() - 1000.0;
        view.repaint();
        shoot ("stuck-hint.png");
        return ok;
    });
}
