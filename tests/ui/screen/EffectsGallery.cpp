// Writes pictures of the boot intro and the effect overlay for review:
//   xvfb-run -a effects_gallery <folder> [language 0..7]
// boot.png: the intro at 0.05 to 2.7 s; burst.png: a burst with sparks from 0 to 1 s over a dark view;
// grain.png: the main view with strong scan lines and grain (they stay on the controller).

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/GalleryFiles.h"
#include "support/GalleryMain.h"
#include "engine/PluginProcessor.h"
#include "settings/AppSettings.h"
#include "ui/editor/QSMainView.h"
#include "ui/i18n/Translate.h"
#include "ui/screen/BootScreen.h"
#include "ui/screen/FXOverlay.h"

#include <cstdio>

namespace
{
using testenv::writePng;

void label (juce::Graphics& g, const juce::String& text, int x, int y)
{
    g.setColour (juce::Colours::yellow);
    g.setFont (14.0f);
    g.drawText (text, x + 4, y + 2, 200, 16, juce::Justification::centredLeft);
}
} // namespace

int main (int argc, char* argv[])
{
    testenv::Gallery gallery ("effects_gallery <folder> [language 0..7]");
    gallery.privateHome = "glimmerknoll-effects-gallery";
    return gallery.run (argc, argv, [] (const testenv::GalleryArgs& args)
    {
        bool ok = true;
        // The first-run language picker would cover every picture.
        QSMainView::languagePickerDecided() = true;
        currentLanguage = args.language;
        const auto& folder = args.output;
        LookRecord look;

        // The intro as the SCREEN shows it, 512 x 272, in a 3 x 3 sheet.
        const float times[] = { 0.05f, 0.25f, 0.45f, 0.8f, 1.1f, 1.6f, 2.2f, 2.575f, 2.7f };
        const int bw = 512, bh = 272;
        juce::Image sheet (juce::Image::ARGB, bw * 3, bh * 3, true, juce::SoftwareImageType());
        {
            juce::Graphics g (sheet);
            g.fillAll (juce::Colour (0xff808080));
            for (int i = 0; i < 9; ++i)
            {
                BootScreen boot (&look);
                boot.setBounds (0, 0, bw, bh);
                boot.skipTo (times[i]);
                const int x = (i % 3) * bw, y = (i / 3) * bh;
                {
                    juce::Graphics::ScopedSaveState keep (g);
                    g.setOrigin (x, y);
                    g.reduceClipRegion (0, 0, bw, bh);
                    boot.paintEntireComponent (g, false);
                }
                label (g, juce::String (times[i], 3) + " s", x, y);
            }
        }
        ok = writePng (sheet, folder.getChildFile ("boot.png")) && ok;

        // A burst of 70 around a button with a press spark, at six moments.
        AppSettings settings;
        settings.grain = true;
        settings.grainAmount = 0.05f;
        const int fw = 660, fh = 495;
        const float steps[] = { 0.0f, 0.03f, 0.1f, 0.25f, 0.5f, 1.0f };
        juce::Image fxSheet (juce::Image::ARGB, fw * 3, fh * 2, true, juce::SoftwareImageType());
        {
            juce::Graphics g (fxSheet);
            FXOverlay fx (&look, settings);
            fx.setBounds (0, 0, fw, fh);
            fx.emitBurst (juce::Rectangle<float> (270, 220, 120, 40), look.skinColour, 0xffffffffu, 70);
            fx.emitSparks ({ 150, 150 }, look.skinColour, 1.0f);
            float at = 0.0f;
            for (int i = 0; i < 6; ++i)
            {
                while (at + 0.001f < steps[i])
                {
                    fx.tick (1.0f / 60.0f);
                    at += 1.0f / 60.0f;
                }
                const int x = (i % 3) * fw, y = (i / 3) * fh;
                juce::Graphics::ScopedSaveState keep (g);
                g.setOrigin (x, y);
                g.reduceClipRegion (0, 0, fw, fh);
                g.fillAll (juce::Colour (0xff1a1d24));
                g.setColour (juce::Colour (0xff3a3f4a));
                g.fillRoundedRectangle (270, 220, 120, 40, 6);
                fx.paintEntireComponent (g, false);
                label (g, juce::String (at, 2) + " s  particles " + juce::String ((int) fx.getParticles().size()), 0, 0);
            }
        }
        ok = writePng (fxSheet, folder.getChildFile ("burst.png")) && ok;

        {
            auto s = AppSettings::createAndLoad();
            s.bootIntro = false;
            s.scanlines = 2.0f;
            s.grain = true;
            s.grainAmount = 0.15f;
            s.save();
            NewProjectAudioProcessor processor;
            QSMainView view (processor);
            view.showingNow = [] { return true; };
            currentLanguage = args.language;
            view.tick();
            juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true, juce::SoftwareImageType());
            juce::Graphics g (image);
            g.fillAll (juce::Colour (0xff5a8f3a));  // a bright room, so texture on it would show
            view.paintEntireComponent (g, true);
            ok = writePng (image, folder.getChildFile ("grain.png")) && ok;
            // The body's edge, three times enlarged: the texture must end at the outline.
            const auto edge = image.getClippedImage ({ 20, 80, 240, 200 }).rescaled (720, 600, juce::Graphics::lowResamplingQuality);
            ok = writePng (edge, folder.getChildFile ("grain-edge.png")) && ok;
        }
        return ok;
    });
}
