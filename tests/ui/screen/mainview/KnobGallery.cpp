// Writes pictures of the main knobs on the shell:  xvfb-run -a knob_gallery <folder> [language 0..7]
// knobs.png: the main view at 1320 x 990 with its knobs where the nudging put them; knob-zones.png: the same with
// the shell zones outlined (knob zones orange, circles cyan, the rest grey) and the open sticker spots in green.

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/GalleryFiles.h"
#include "support/GalleryMain.h"
#include "engine/PluginProcessor.h"
#include "ui/screen/shell/OpenShellSpots.h"
#include "ui/editor/QSMainView.h"
#include "ui/i18n/Translate.h"
#include "ui/pad/PadGeometry.h"

#include <cstdio>

namespace
{
using testenv::writePng;
}

// The lambda does the work for the parsed folder and language and returns whether both pictures
// were written; what run makes of that becomes the exit code.
int main (int argc, char* argv[])
{
    testenv::Gallery gallery ("knob_gallery <folder> [language 0..7]");
    gallery.privateHome = "glimmerknoll-knob-gallery";
    return gallery.run (argc, argv, [] (const testenv::GalleryArgs& args)
    {
        bool ok = true;
        const auto& folder = args.output;
        // Lives outside the inner block so that the view, which refers to it, is destroyed first.
        NewProjectAudioProcessor processor;
        {
            QSMainView view (processor);
            currentLanguage = args.language;
            view.setBounds (0, 0, QSMainView::designWidth, QSMainView::designHeight);
            view.resized();

            juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true, juce::SoftwareImageType());
            {
                juce::Graphics g (image);
                view.paintEntireComponent (g, true);
            }
            // The write stands before && ok, so the second picture is still attempted when the
            // first one fails.
            ok = writePng (image, folder.getChildFile ("knobs.png")) && ok;

            const auto zones = view.collectShellZones();
            {
                // Draws over the same image, which is why knobs.png has to be written before this
                // point.
                juce::Graphics g (image);
                for (const auto& z : zones)
                {
                    const bool knob = knobZoneKey (z.name).isNotEmpty();
                    // The knob test comes first for the colour, while the shape depends on
                    // isCircleZone alone, so a round knob zone becomes an orange circle.
                    g.setColour (knob ? juce::Colours::orange : isCircleZone (z.name) ? juce::Colours::cyan : juce::Colours::lightgrey);
                    if (isCircleZone (z.name))
                        g.drawEllipse (z.bounds.withSizeKeepingCentre (z.bounds.getWidth(), z.bounds.getWidth()), 1.5f);
                    else
                        g.drawRect (z.bounds, 1.5f);
                }
                g.setColour (juce::Colours::lime.withAlpha (0.7f));
                for (const auto& s : scanOpenShellSpots (OutlinePolygon (controllerOutline()), zones))
                    g.drawEllipse (s.x - s.radius, s.y - s.radius, 2 * s.radius, 2 * s.radius, 1.0f);
                g.setColour (juce::Colours::red);
                // Collisions come as index pairs into zones. They are only printed and do not
                // change the result.
                for (const auto& [i, k] : findZoneCollisions (zones))
                    std::printf ("collision: %s / %s\n", zones[(size_t) i].name.toRawUTF8(), zones[(size_t) k].name.toRawUTF8());
            }
            for (int k = 0; k < 8; ++k)
                std::printf ("knob %d offset %.2f %.2f\n", k, knobOffsets[(size_t) k].x, knobOffsets[(size_t) k].y);
            ok = writePng (image, folder.getChildFile ("knob-zones.png")) && ok;
        }
        return ok;
    });
}
