// Writes pictures of the settings overlay for review:  xvfb-run -a overlay_gallery <folder> [language 0..7]
// meters.png: the RIGHT NOW meters at their row size with fixed levels, then squeezed to 300 x 60, 160 x 40, 60 x 30.
// wheel.png: the colour wheel at its row size plain, with the pad's hint, while aiming, then squeezed.
// settings-<tab>.png: the standalone program's settings page on each tab (PAD included); settings-plugin-screen.png
// the plug-in's SCREEN tab; settings-save-failed.png the footer after a failed save, with the pairing notice on its
// button; settings-feel-pad.png FEEL scrolled to BINDS as the pad drives it (focus ring on KEYBOARD, a found row's
// flash); settings-look-roll.png LOOK scrolled to the rolled skin's dice, settings-look-hats.png to the colour wheel
// and the hats just stepped; search-results.png the results
// of "rumble" with the third picked; search-none.png NO MATCHES; guide-01.png ... guide-17.png the guide's pages,
// guide-knobs-tone.png THE 8 KNOBS on TONE, guide-eras-end.png a long body scrolled to its end; figures-*.png the
// figures (every knob, every mood, the other sound figures, frame sequences of two animated ones); mockup-*.png
// the controller and SCREEN pictures; locker.png the open locker; figures-looks.png the figures of the controls,
// the screen and the looks, figures-buttons.png every button of the BUTTONS figure, figures-touchpad.png its three
// tabs, figures-looks-frames.png frames of the tooltip and media player figures; settings-pad-live*.png the PAD tab
// fed by a made-up controller (sticks, swipe, motion, then the finger lifted), settings-pad-none.png without one;
// devpanel.png the developer panel with sample items (plain, driven by the pad with a Confirm armed, scrolled).

#include <juce_gui_basics/juce_gui_basics.h>

#include "skins/locker/SkinLocker.h"
#include "support/GalleryFiles.h"
#include "support/GalleryMain.h"
#include "support/OverlayHost.h"
#include "support/WindowManagerAtoms.h"
#include "ui/i18n/Translate.h"
#include "ui/look/QSLook.h"
#include "ui/overlay/DevPanel.h"
#include "ui/overlay/GuideFigures.h"

#include <array>
#include <functional>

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
    testenv::Gallery gallery ("overlay_gallery <folder> [language 0..7]");
    gallery.privateHome = "glimmerknoll-overlay-gallery";
    gallery.beforeStart = testenv::internWindowManagerAtoms;
    return gallery.run (argc, argv, [] (const testenv::GalleryArgs& args)
    {
        bool ok = true;
        const auto& folder = args.output;
        const int language = juce::jlimit (0, 7, args.language);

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

            // The 17 guide pages, the live SCREEN as a test pattern on THE SCREEN.
            o.paintScreenInto = [] (juce::Graphics& g, juce::Rectangle<float> box)
            {
                g.setGradientFill ({ juce::Colour (0xff203a80), box.getTopLeft(), juce::Colour (0xff802040), box.getBottomRight(), false });
                g.fillRect (box);
                g.setColour (juce::Colours::white);
                g.drawText ("LIVE SCREEN", box, juce::Justification::centred);
            };
            for (int p = 0; p < 17; ++p)
            {
                o.openPage (p);
                host.advance (600.0);
                host.look.time = 2.3f + 0.7f * (float) p;
                shot (("guide-" + juce::String (p + 1).paddedLeft ('0', 2) + ".png").toRawUTF8());
            }
            // THE 8 KNOBS on its 4th knob, and ERAS + PRESETS scrolled to the end of its body.
            o.openPage (2);
            o.subItemIndex = 3;
            host.advance (600.0);
            shot ("guide-knobs-tone.png");
            o.openPage (8);
            host.advance (600.0);
            { auto image = testenv::renderComponent (host); }
            o.bodyScroll = o.bodyScrollTarget = o.bodyMaxScroll;
            shot ("guide-eras-end.png");

            // Figure sheets: every knob, every mood, a frame sequence of the left stick and the quick start, and
            // the two mock-ups on every tab and highlight.
            const auto figureSheet = [&] (const char* name, int count, const std::function<void (juce::Graphics&, juce::Rectangle<float>, int)>& draw)
            {
                juce::Image image (juce::Image::ARGB, 2 * 620 + 20, ((count + 1) / 2) * 270 + 20, true, juce::SoftwareImageType());
                juce::Graphics g (image);
                g.fillAll (juce::Colour (0xff0c0e14));
                for (int i = 0; i < count; ++i)
                {
                    const juce::Rectangle<float> box (20.0f + 620.0f * (float) (i % 2), 20.0f + 270.0f * (float) (i / 2), 600.0f, 250.0f);
                    g.setColour (juce::Colour (0xff05070c));
                    g.fillRoundedRectangle (box, 10.0f);
                    juce::Graphics::ScopedSaveState state (g);
                    g.reduceClipRegion (box.toNearestInt());
                    draw (g, box, i);
                }
                ok &= testenv::writePng (image, folder.getChildFile (name));
            };
            host.look.time = 4.4f;
            figureSheet ("figures-knobs.png", 8, [&] (juce::Graphics& g, juce::Rectangle<float> b, int i) { drawGuideFigure (o, g, b, 30, i); });
            figureSheet ("figures-moods.png", 6, [&] (juce::Graphics& g, juce::Rectangle<float> b, int i) { drawGuideFigure (o, g, b, 32, i); });
            figureSheet ("figures-sound.png", 6, [&] (juce::Graphics& g, juce::Rectangle<float> b, int i)
                         { drawGuideFigure (o, g, b, std::array<int, 6> { 0, 1, 10, 16, 31, 11 }[(size_t) i], 0); });
            figureSheet ("figures-leftstick-frames.png", 8, [&] (juce::Graphics& g, juce::Rectangle<float> b, int i)
                         {
                             host.look.time = 0.6f + 0.55f * (float) i;
                             drawGuideFigure (o, g, b, 16, 0);
                         });
            figureSheet ("figures-quickstart-frames.png", 4, [&] (juce::Graphics& g, juce::Rectangle<float> b, int i)
                         {
                             host.look.time = 0.5f + 2.0f * (float) i;
                             drawGuideFigure (o, g, b, 0, 0);
                         });
            host.look.time = 1.2f;
            figureSheet ("mockup-controller.png", 6, [&] (juce::Graphics& g, juce::Rectangle<float> b, int i)
                         {
                             static constexpr int controls[] = { 0, 7, 13, 15, 12, 4 };
                             drawControllerMockup (o, g, b, controls[i], 1.2f, { 0.7f, 0.7f }, { -0.5f, 0.2f }, i % 2 == 0);
                         });
            figureSheet ("mockup-screen.png", 6, [&] (juce::Graphics& g, juce::Rectangle<float> b, int i)
                         {
                             const float t = i == 1 ? 3.8f / 0.45f : i == 5 ? 1.5f : 4.0f;
                             drawScreenMockup (o, g, b.withSizeKeepingCentre (536.0f * 0.8f, 296.0f * 0.8f), i / 2, t, i % 2);
                         });

            // The figures of the controls, the screen and the looks, at the page's own figure width.
            const auto wideSheet = [&] (const juce::String& name, int count, const std::function<void (juce::Graphics&, juce::Rectangle<float>, int)>& draw)
            {
                juce::Image image (juce::Image::ARGB, 1264, count * 270 + 20, true, juce::SoftwareImageType());
                juce::Graphics g (image);
                g.fillAll (juce::Colour (0xff0c0e14));
                for (int i = 0; i < count; ++i)
                {
                    const juce::Rectangle<float> box (20.0f, 20.0f + 270.0f * (float) i, 1224.0f, 250.0f);
                    g.setColour (juce::Colour (0xff05070c));
                    g.fillRoundedRectangle (box, 10.0f);
                    juce::Graphics::ScopedSaveState state (g);
                    g.reduceClipRegion (box.toNearestInt());
                    draw (g, box, i);
                }
                ok &= testenv::writePng (image, folder.getChildFile (name));
            };
            host.skinPicture = juce::Image (juce::Image::ARGB, 792, 594, true, juce::SoftwareImageType());
            {
                juce::Graphics pg (host.skinPicture);
                drawControllerMockup (o, pg, { 0.0f, 0.0f, 792.0f, 594.0f }, 0, 1.0f, {}, {}, true);
            }
            host.settings.textSize = 1;
            const int looks[] { 13, 14, 17, 18, 34, 35, 36, 37 };
            for (int pass = 0; pass < 3; ++pass)   // the SKINS cards fill in one picture per paint
                wideSheet ("figures-looks.png", 8, [&] (juce::Graphics& g, juce::Rectangle<float> b, int i)
                           {
                               host.look.time = 2.3f + 0.9f * (float) i;
                               drawGuideFigure (o, g, b, looks[i], 0);
                           });
            for (int page = 0; page < (int) o.guidePages.size(); ++page)
                if (o.guidePages[(size_t) page].figure == 15)
                    o.openPage (page);   // the callouts name the BUTTONS page's captions
            wideSheet ("figures-buttons.png", 13, [&] (juce::Graphics& g, juce::Rectangle<float> b, int i)
                       {
                           host.look.time = 0.4f + 0.37f * (float) i;
                           drawGuideFigure (o, g, b, 15, i);
                       });
            wideSheet ("figures-touchpad.png", 3, [&] (juce::Graphics& g, juce::Rectangle<float> b, int i) { drawGuideFigure (o, g, b, 33, i); });
            wideSheet ("figures-looks-frames.png", 6, [&] (juce::Graphics& g, juce::Rectangle<float> b, int i)
                       {
                           host.look.time = 0.5f + 1.1f * (float) i;
                           drawGuideFigure (o, g, b, i < 3 ? 37 : 18, 0);
                       });

            // The PAD tab fed by a made-up controller: sticks circling, a finger swiping right, the pad tilted.
            host.openSettings (5);
            auto& readings = o.getPadReadings();
            PadState raw;
            int frameNo = 0;
            readings.stateSource = [&raw] { return raw; };
            readings.shapedStateSource = [&raw]
            {
                auto p = raw;
                for (float* axis : { &p.leftX, &p.leftY, &p.rightX, &p.rightY })
                    *axis = std::abs (*axis) < 0.16f ? 0.0f : *axis;
                return p;
            };
            readings.deadZoneSource = [] { return 0.16f; };
            readings.titleSource = [] { return juce::String ("WIRELESS CONTROLLER  -  USB  -  READ 250 TIMES A SECOND, IT SENDS 60"); };
            auto feed = [&] (int ticks, bool touch, juce::uint32 buttons)
            {
                for (int i = 0; i < ticks; ++i, ++frameNo)
                {
                    const float a = 0.11f * (float) frameNo;
                    raw.connected = true;
                    raw.leftX = 0.9f * std::cos (a);
                    raw.leftY = 0.9f * std::sin (a);
                    raw.rightX = 0.1f * std::sin (3.0f * a);
                    raw.rightY = 0.6f * std::cos (0.5f * a);
                    raw.leftTrigger = 0.5f + 0.5f * std::sin (a);
                    raw.rightTrigger = 0.3f;
                    raw.buttons = buttons;
                    raw.touchDown = touch;
                    raw.touchX = 0.15f + 0.02f * (float) (frameNo % 36);
                    raw.touchY = 0.45f + 0.1f * std::sin (a);
                    raw.motionValid = true;
                    raw.accelX = 0.45f;
                    raw.accelY = -0.9f;
                    raw.accelZ = 0.2f;
                    readings.timerCallback();
                }
            };
            feed (30, true, PadButton::south | PadButton::leftShoulder | PadButton::leftStick);
            feed (4, true, 0);
            shot ("settings-pad-live.png");
            feed (12, false, PadButton::touchpad);
            shot ("settings-pad-live-lifted.png");
            raw = {};
            readings.stateSource = nullptr;
            readings.shapedStateSource = nullptr;
            readings.titleSource = nullptr;
            shot ("settings-pad-none.png");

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
        // The developer panel with sample items of every kind.
        {
            currentLanguage = language;
            juce::Component parent;
            parent.setSize (1320, 990);
            bool grid = true;
            int speed = 1, mode = 2;
            std::array<std::unique_ptr<DevPanel>, 3> panels;
            for (int n = 0; n < 3; ++n)
            {
                auto& p = panels[(size_t) n];
                p = std::make_unique<DevPanel>();
                parent.addChildComponent (*p);
                p->setBounds (716, 52, 590, 924);
                p->sections = { "LOOK", "SOUND", "A VERY LONG SECTION NAME THAT NEEDS TWO LINES", "EMPTY" };
                auto add = [&p] (const char* section, const char* label, const char* hint, int kind)
                {
                    DevPanel::Item item;
                    item.section = section;
                    item.label = label;
                    item.hint = hint;
                    item.kind = kind;
                    item.onRun = [] {};
                    p->items.push_back (item);
                    return p->items.size() - 1;
                };
                add ("LOOK", "REBUILD THE SHELL", "", DevItemKind::Run);
                const auto g = add ("LOOK", "GRID", "draws the layout grid over the view", DevItemKind::Toggle);
                p->items[g].isOn = [&grid] { return grid; };
                const auto c = add ("LOOK", "FRAME RATE", "", DevItemKind::Choice);
                p->items[c].options = [] { return juce::StringArray { "30", "60", "120" }; };
                p->items[c].choiceIndex = [&speed] { return speed; };
                p->items[c].setChoice = [&speed] (int v) { speed = v; };
                add ("LOOK", "FORGET EVERY SKIN", "a label long enough to wrap onto a second line of its own", DevItemKind::Confirm);
                const auto m = add ("LOOK", "SKIN", "", DevItemKind::Menu);
                p->items[m].options = [] { return juce::StringArray { "AUTO", "SMOKE", "RANDOM ROLL" }; };
                p->items[m].choiceIndex = [&mode] { return mode; };
                p->items[m].onRun = nullptr;
                p->items[m].liveText = [] { return juce::String ("3 LEFT"); };
                for (int i = 0; i < 8; ++i)
                    add ("LOOK", "FILLER ROW", "", DevItemKind::Run);
                add ("SOUND", "PLAY A NOTE", "", DevItemKind::Run);
                p->setVisible (true);
                for (int t = 0; t < 20; ++t)
                    p->tick (0.016f);
            }
            for (int code : { 1, 1, 1, 4 })
                panels[1]->handlePadInput (code);
            for (int t = 0; t < 5; ++t)
                panels[1]->tick (0.016f);
            for (int i = 0; i < 12; ++i)
                panels[2]->handlePadInput (1);
            for (int t = 0; t < 60; ++t)
                panels[2]->tick (0.016f);
            juce::Image image (juce::Image::ARGB, 3 * 610 + 10, 944, true, juce::SoftwareImageType());
            juce::Graphics g (image);
            g.fillAll (juce::Colour (0xff2a3040));
            for (int n = 0; n < 3; ++n)
            {
                juce::Graphics::ScopedSaveState state (g);
                g.setOrigin ({ 10 + 610 * n, 10 });
                panels[(size_t) n]->paint (g);
            }
            ok &= testenv::writePng (image, folder.getChildFile ("devpanel.png"));
        }
        return ok;
    });
}
