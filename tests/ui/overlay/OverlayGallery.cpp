// Writes pictures of the settings overlay for review:  xvfb-run -a overlay_gallery <folder> [language 0..7]
// meters.png: the RIGHT NOW meters at their row size with fixed levels, then squeezed to 300 x 60, 160 x 40, 60 x 30.
// wheel.png: the colour wheel at its row size plain, with the pad's hint, while aiming, then squeezed.
// settings-<tab>.png: the standalone program's settings page on each tab (PAD included); settings-plugin-screen.png
// the plug-in's SCREEN tab; settings-save-failed.png the footer after a failed save, with the pairing notice on its
// button; settings-feel-pad.png FEEL scrolled to BINDS as the pad drives it (focus ring on KEYBOARD, a found row's
// flash); settings-look-roll.png LOOK scrolled to the rolled skin's dice, settings-look-hats.png to the colour wheel
// and the hats just stepped; search-results.png the results
// of "rumble" with the third picked; search-none.png NO MATCHES; guide-first.png and guide-knobs.png the guide's
// frame on its first page and on THE 8 KNOBS; locker.png the locker's stand-in.

#include <juce_gui_basics/juce_gui_basics.h>

#include "skins/locker/SkinLocker.h"
#include "support/GalleryFiles.h"
#include "support/OverlayHost.h"
#include "support/PrivateHome.h"
#include "support/WindowManagerAtoms.h"
#include "ui/i18n/Translate.h"
#include "ui/look/QSLook.h"

#include <cstdio>

namespace
{
juce::Image sheet (const std::vector<std::pair<juce::Component*, juce::Point<int>>>& parts, int w, int h, QSLook& look)
{
    juce::Image image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff121620));
    for (const auto& [c, at] : parts)
    {
        c->setLookAndFeel (&look);
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (at);
        c->paintEntireComponent (g, false);
        c->setLookAndFeel (nullptr);
    }
    return image;
}
}

int main (int argc, char* argv[])
{
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: overlay_gallery <folder> [language 0..7]\n");
        return 2;
    }
    const auto home = testenv::usePrivateHome ("glimmerknoll-overlay-gallery");
    testenv::internWindowManagerAtoms();
    bool ok = true;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
        folder.createDirectory();
        const int language = argc > 2 ? juce::jlimit (0, 7, juce::String (argv[2]).getIntValue()) : 0;

        LookRecord record;
        QSLook look (&record);

        // The meters, with levels that name each bar's place.
        {
            std::vector<std::unique_ptr<QSRumbleMeters>> meters;
            std::vector<std::pair<juce::Component*, juce::Point<int>>> parts;
            const juce::Point<int> sizes[] { { 808, 119 }, { 300, 60 }, { 160, 40 }, { 60, 30 } };
            int y = 10;
            for (const auto& size : sizes)
            {
                auto m = std::make_unique<QSRumbleMeters>();
                m->setSize (size.x, size.y);
                m->eventSource = []
                {
                    HapticEvent e;
                    e.kick = 1.0f; e.bass = 0.8f; e.snare = 0.55f; e.hats = 0.3f; e.mids = 0.1f;
                    return e;
                };
                m->leftMotorSource = [] { return 0.65f; };
                m->rightMotorSource = [] { return 0.35f; };
                parts.emplace_back (m.get(), juce::Point<int> (10, y));
                y += size.y + 10;
                meters.push_back (std::move (m));
            }
            currentLanguage = language;
            ok &= testenv::writePng (sheet (parts, 828, y, look), folder.getChildFile ("meters.png"));
        }

        // The colour wheel.
        {
            std::vector<std::unique_ptr<StarzyWheel>> wheels;
            std::vector<std::pair<juce::Component*, juce::Point<int>>> parts;
            struct Variant { int w, h; bool hint, aiming; };
            int y = 10;
            for (const auto& v : { Variant { 808, 119, false, false }, Variant { 808, 119, true, false }, Variant { 808, 119, false, true },
                                   Variant { 260, 60, false, false }, Variant { 120, 40, true, false } })
            {
                auto w = std::make_unique<StarzyWheel>();
                w->setSize (v.w, v.h);
                w->hintShown = v.hint;
                w->aiming = v.aiming;
                w->getHue = [] { return 0.6f; };
                w->getSat = [] { return 0.7f; };
                parts.emplace_back (w.get(), juce::Point<int> (10, y));
                y += v.h + 10;
                wheels.push_back (std::move (w));
            }
            LookState::starzyHue = 0.6f;
            LookState::starzySat = 0.7f;
            ok &= testenv::writePng (sheet (parts, 828, y, look), folder.getChildFile ("wheel.png"));
            LookState::starzyHue = 0.078f;
            LookState::starzySat = 0.88f;
        }

        // The settings page itself.
        const char* tabNames[] { "look", "screen", "sound", "feel", "rumble", "pad" };
        {
            overlaytest::OverlayHost host (true);
            currentLanguage = language;
            host.overlay->refreshRows();
            auto& o = *host.overlay;
            const auto shot = [&] (const char* name) { ok &= testenv::writePng (testenv::renderComponent (host), folder.getChildFile (name)); };
            for (int tab = 0; tab < 6; ++tab)
            {
                host.openSettings (tab);
                o.cursorRow = 1;
                ok &= testenv::writePng (testenv::renderComponent (host), folder.getChildFile ("settings-" + juce::String (tabNames[tab]) + ".png"));
            }

            // The pad on FEEL: BINDS under the cursor with KEYBOARD picked, GAMEPAD's flash from a search.
            host.openSettings (3);
            o.cursorRow = 6;
            o.ensureRowVisible (6);
            host.advance (600.0);
            o.handlePadButton (3);
            o.resultFlash = 2.0f;
            o.resultFlashRow = 5;
            o.resultFlashTab = 3;
            shot ("settings-feel-pad.png");
            o.resultFlash = 0.0f;

            // The rolled skin's dice and the hats row.
            host.settings.shell = 18;
            host.settings.starzyHat = 4;
            o.openPage (17);
            o.showTab (0);
            o.scroll = o.scrollTarget = 520.0f;
            o.layoutSettingsPage();
            o.cursorRow = 12;
            host.advance (100.0);
            shot ("settings-look-roll.png");
            host.settings.shell = 0;
            o.scroll = o.scrollTarget = 1380.0f;
            o.layoutSettingsPage();
            o.stepHat (1);
            host.advance (100.0);
            shot ("settings-look-hats.png");

            host.openSettings (0);
            o.runSearch ("rumble");
            o.selectedResult = 2;
            o.padDriven = true;
            host.advance (100.0);
            shot ("search-results.png");
            o.runSearch ("zzqx");
            o.padDriven = false;
            host.advance (100.0);
            shot ("search-none.png");
            o.clearSearch (false);

            o.openPage (0);
            host.advance (600.0);
            shot ("guide-first.png");
            o.openPage (2);
            host.advance (600.0);
            shot ("guide-knobs.png");

            host.openSettings (3);
            o.scroll = o.scrollTarget = 0.0f;   // up to the pairing button
            o.layoutSettingsPage();
            host.overlay->lastSaveFailed = true;
            host.overlay->pairButton.setButtonText ("PAIR IT IN YOUR SYSTEM SETTINGS");
            ok &= testenv::writePng (testenv::renderComponent (host), folder.getChildFile ("settings-save-failed.png"));
            host.overlay->lastSaveFailed = false;

            host.overlay->openLockerWithMessage ("ROLLING A NEW SKIN...");
            host.advance (100.0);
            ok &= testenv::writePng (testenv::renderComponent (host), folder.getChildFile ("locker.png"));
        }
        {
            overlaytest::OverlayHost plugin (false);
            currentLanguage = language;
            plugin.overlay->refreshRows();
            plugin.openSettings (1);
            ok &= testenv::writePng (testenv::renderComponent (plugin), folder.getChildFile ("settings-plugin-screen.png"));
        }
    }
    home.deleteRecursively();
    return ok ? 0 : 1;
}
