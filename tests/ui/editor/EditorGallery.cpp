// Writes pictures of the editor for review:  xvfb-run -a editor_gallery <folder> [language 0..7]
// first-frame.png: the editor as it opens (924 x 693) after one tick; design-frame.png: the main view at
// 1320 x 990; parked-card.png: the card of a parked editor at 396 x 297 and 924 x 693.
// The play screen's look layers at a fixed time with animations paused: play-no-pad.png (sky with its comet,
// controller prompt, red-rimmed toast), play-pad.png (input badge, touchpad hint with a balloon, green toast, MIX
// pill), play-filter.png (FILTER banner), legend.png and legend-contrast.png (the BUTTON LEGEND, L3 + R3 held).
// window-screen.png, window-system.png and window-motion.png: the editor at 924 x 693 painted as its window paints
// it, on the SCREEN and SYSTEM pages (the tab strip above the SCREEN) and with the flame track running round the
// controller's outline; window-big-screen.png, window-big-4up.png and window-4up.png: the big screen, the 4-UP big
// screen and the 4-UP screen with a still band history. glide.png and glide-dial.png: the GYRO GLIDE dial at +2.5 steps and +35 % tone.

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/GalleryFiles.h"
#include "support/GalleryMain.h"
#include "engine/PluginProcessor.h"
#include "settings/AppSettings.h"
#include "settings/SettingsFileTroubles.h"
#include "ui/editor/PluginEditor.h"
#include "ui/editor/QSMainView.h"
#include "ui/i18n/Translate.h"
#include "ui/look/WindowRenderer.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace
{
using testenv::writePng;

using testenv::renderComponent;
}

int main (int argc, char* argv[])
{
    testenv::Gallery gallery ("editor_gallery <folder> [language 0..7]");
    gallery.privateHome = "glimmerknoll-editor-gallery";
    return gallery.run (argc, argv, [] (const testenv::GalleryArgs& args)
    {
        bool ok = true;
        // The first-run language picker would cover every picture.
        QSMainView::languagePickerDecided() = true;
        // Loading the settings picks the language; the one asked for is set after each view is built.
        const int language = args.language;
        const auto& folder = args.output;

        // A third argument starts from a settings file above the size limit instead: "too-big" (it is kept aside)
        // or "stuck" (it cannot be moved). <mode>.png: the main view once the intro has gone.
        if (args.words.size() > 1)
        {
            const juce::String mode (args.words[1]);
            settingstest::writeTooBigSettings();
            std::optional<settingstest::FrozenFolder> frozen;
            if (mode == "stuck")
                frozen.emplace (dataFolder());
            NewProjectAudioProcessor processor;
            {
                NewProjectAudioProcessorEditor editor (processor);
                auto& view = editor.getView();
                currentLanguage = language;
                view.showingNow = [] { return true; };
                double now = 1000.0;
                view.clock = [&now] { return now; };
                for (int i = 0; i < 200; ++i)
                {
                    now += 16.0;
                    view.tick();
                }
                ok = writePng (renderComponent (view), folder.getChildFile (mode + ".png")) && ok;
            }
            frozen.reset();
            return ok;
        }

        NewProjectAudioProcessor processor;
        {
            NewProjectAudioProcessorEditor editor (processor);
            currentLanguage = language;
            editor.getView().tick();
            ok = writePng (renderComponent (editor), folder.getChildFile ("first-frame.png")) && ok;
            ok = writePng (renderComponent (editor.getView()), folder.getChildFile ("design-frame.png")) && ok;
        }

        {
            QSMainView view (processor);
            view.setBounds (0, 0, QSMainView::designWidth, QSMainView::designHeight);
            currentLanguage = language;
            view.showingNow = [] { return true; };
            double now = 1000.0;
            view.clock = [&now] { return now; };
            view.settings.animations = true;
            view.lookRecord.animate = false;
            view.lookRecord.time = 42.5f; // a comet is on its way and the sign hangs clear of the shoulders
            auto tickTimes = [&] (int n)
            {
                for (int i = 0; i < n; ++i)
                {
                    now += 16.0;
                    view.tick();
                }
            };
            auto shoot = [&] (const char* name) { ok = writePng (renderComponent (view), folder.getChildFile (name)) && ok; };

            view.toastText = "CONTROLLER DISCONNECTED";
            view.toastTime = 2.5f;
            tickTimes (3);
            shoot ("play-no-pad.png");

            view.padReading = [] { PadState pad; pad.connected = true; return pad; };
            view.padState.connected = true;
            view.toastText = "CONTROLLER CONNECTED  -  HAVE FUN WITH THE STICKS AND THE KNOBS ON YOUR PAD";
            view.stickMixKnobs[0].setValue (0.37, juce::dontSendNotification);
            tickTimes (40);
            view.hoveredHintChip = 1;
            shoot ("play-pad.png");
            view.hoveredHintChip = -1;

            view.toastTime = 0.0f;
            view.overlayState.filterLayerOn = true;
            tickTimes (40);
            shoot ("play-filter.png");
            view.overlayState.filterLayerOn = false;

            // BACK held brings up the legend; the cells of the other held buttons light (set after the ticks, so the
            // frame does not route them as presses).
            view.padReading = [] { PadState pad; pad.connected = true; pad.buttons = PadButton::back; return pad; };
            tickTimes (40);
            view.padState.buttons = PadButton::back | PadButton::leftStick | PadButton::rightStick | PadButton::south;
            shoot ("legend.png");
            view.settings.highContrast = true;
            view.repaint();
            shoot ("legend-contrast.png");
            view.settings.highContrast = false;

            // GYRO GLIDE on with the audio bending half up and the tone at -0.35 (+35 %): the dial under the
            // controller, whole and three times larger.
            view.padReading = [] { PadState pad; pad.connected = true; return pad; };
            view.settings.glideOn = true;
            view.settings.glideRange = 1;
            processor.glideDisplay.store (0.5f);
            processor.tiltDisplay.store (-0.35f);
            tickTimes (40);
            shoot ("glide.png");
            {
                const auto box = QSMainView::glideOverlayBounds().expanded (20.0f).getSmallestIntegerContainer();
                const auto whole = renderComponent (view);
                const auto crop = whole.getClippedImage (box).rescaled (box.getWidth() * 3, box.getHeight() * 3);
                ok = writePng (crop, folder.getChildFile ("glide-dial.png")) && ok;
            }
            view.settings.glideOn = false;
        }

        {
            {
                // In the editor, not parked in a window of its own, and past the first start.
                AppSettings s;
                s.keepWindowOpen2 = false;
                s.tourDone = true;
                s.save();
            }
            NewProjectAudioProcessorEditor editor (processor);
            auto& view = editor.getView();
            currentLanguage = language;
            view.bootScreen.reset();
            view.showingNow = [] { return true; };
            double now = 1000.0;
            view.clock = [&now] { return now; };
            auto tickTimes = [&] (int n)
            {
                for (int i = 0; i < n; ++i)
                {
                    now += 1000.0 / 60.0;
                    view.tick();
                }
            };
            auto shoot = [&] (const char* name)
            {
                juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());
                {
                    const auto context = makeWindowContext (image, {}, juce::RectangleList<int> (image.getBounds()));
                    juce::Graphics g (*context);
                    editor.paintEntireComponent (g, true);
                }
                ok = writePng (image, folder.getChildFile (name)) && ok;
            };
            tickTimes (200);
            shoot ("window-screen.png");
            view.showPage (2);
            tickTimes (30);
            shoot ("window-system.png");
            view.showPage (0);
            view.settings.quality2 = 0;
            view.settings.skinMotion = true;
            view.applySettings();
            view.lookRecord.finish = 20;
            tickTimes (400);
            shoot ("window-motion.png");
            view.settings.skinMotion = false;
            view.applySettings();
            view.lookRecord.finish = 1;

            // The big screen, the 4-UP screen and the 4-UP big screen with a still, made-up band history (hills
            // that lean as they age) and a moderate level, so the WATERFALL has rows to draw and the outline glows.
            auto stillMusic = [&view]
            {
                auto& history = view.visuals.bandHistory;
                for (size_t row = 0; row < history.size(); ++row)
                    for (size_t band = 0; band < history[row].size(); ++band)
                    {
                        const float b = (float) band, r = (float) row;
                        history[row][band] = juce::jlimit (0.0f, 1.0f, 0.35f + 0.3f * std::sin (b * 0.21f + r * 0.4f)
                                                                           + 0.25f * std::sin (b * 0.057f - r * 0.13f));
                    }
                view.analyser.loudnessValue = 0.55f;
                view.analyser.bassValue = 0.4f;
                view.repaint();
            };
            view.toggleBigScreen();
            tickTimes (30);
            stillMusic();
            shoot ("window-big-screen.png");
            view.settings.quadView = true;
            stillMusic();
            shoot ("window-big-4up.png");
            view.toggleBigScreen();
            tickTimes (30);
            stillMusic();
            shoot ("window-4up.png");
            view.settings.quadView = false;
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
        return ok;
    });
}
