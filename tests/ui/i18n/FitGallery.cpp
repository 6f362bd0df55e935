// Writes pictures of translated texts in their boxes for review:
//   xvfb-run -a fit_gallery <folder> [language 0..7] [English message ...]
// screen-messages.png: the SCREEN with the six widest messages of the language, one above the other;
// chosen.png: the SCREEN with each English message given after the language, as the language shows it;
// tour.png: the tour panel at its first step and at the step with the longest line of the language.

#include <juce_gui_basics/juce_gui_basics.h>

#include "mascot/BuddyTour.h"
#include "mascot/TourSteps.h"
#include "support/GalleryFiles.h"
#include "support/GalleryMain.h"
#include "ui/screen/mainview/ScreenRig.h"
#include "ui/i18n/Translate.h"
#include "ui/i18n/gen/TranslationFiles.h"
#include "ui/look/Fonts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
using testenv::writePng;

juce::Image stacked (const std::vector<juce::Image>& pictures, int gap)
{
    int w = 0, h = 0;
    for (const auto& p : pictures)
    {
        w = std::max (w, p.getWidth());
        h += p.getHeight() + gap;
    }
    juce::Image out (juce::Image::ARGB, std::max (1, w), std::max (1, h), true, juce::SoftwareImageType());
    juce::Graphics g (out);
    g.fillAll (juce::Colour (0xff202020));
    int y = 0;
    for (const auto& p : pictures)
    {
        g.drawImageAt (p, 0, y);
        y += p.getHeight() + gap;
    }
    return out;
}
} // namespace

int main (int argc, char* argv[])
{
    testenv::Gallery gallery ("fit_gallery <folder> [language 0..7]");
    gallery.privateHome = "glimmerknoll-fit-gallery";
    return gallery.run (argc, argv, [] (const testenv::GalleryArgs& args)
    {
        bool ok = true;
        const int language = args.language;
        const auto& folder = args.output;

        screenrig::Rig rig ([] (AppSettings& s) { s.bootIntro = false; s.tourDone = true; });
        currentLanguage = language;
        LookState::textScale = 1.45f;
        LookState::textBoost = 1.0f;
        auto& view = *rig.view;
        rig.tick (150);

        // The widest upper-case messages of the message blocks, as this language shows them.
        const auto data = i18nfiles::loadDataSet (GLIMMERKNOLL_I18N_DATA_DIR);
        std::vector<std::pair<float, juce::String>> widths;
        const auto font = bodyFont (12.0f, true);
        for (const auto& block : data.blocks)
            if (block.info.name.rfind ("messages-", 0) == 0)
                for (const auto& key : block.keys)
                {
                    const auto e = juce::String::fromUTF8 (key.c_str());
                    if (e.isEmpty() || e != e.toUpperCase() || e.containsAnyOf ("\n\t") || e.contains ("   "))
                        continue;
                    const auto shown = ::translate (e);
                    const auto w = fontForText (font, shown).getStringWidthFloat (shown);
                    if (fontForText (font, e).getStringWidthFloat (e) <= 492.0f)
                        widths.emplace_back (w, e);
                }
        std::sort (widths.begin(), widths.end(), [] (auto& a, auto& b) { return a.first > b.first; });
        std::vector<juce::Image> shots;
        for (size_t i = 0; i < std::min<size_t> (6, widths.size()); ++i)
        {
            view.showScreenMessage (widths[i].second);
            rig.tick (2);
            shots.push_back (rig.screenPicture().getClippedImage ({ 0, 0, 512 + 40, 90 }));
        }
        ok = writePng (stacked (shots, 4), folder.getChildFile ("screen-messages.png")) && ok;
        if (args.words.size() > 1)
        {
            std::vector<juce::Image> chosen;
            for (int i = 1; i < args.words.size(); ++i)
            {
                view.showScreenMessage (args.words[i]);
                rig.tick (2);
                chosen.push_back (rig.screenPicture().getClippedImage ({ 0, 0, 512 + 40, 90 }));
            }
            ok = writePng (stacked (chosen, 4), folder.getChildFile ("chosen.png")) && ok;
        }

        // The tour panel at the default text size in the default window: its first step and the step whose line
        // takes the most room.
        LookState::textScale = 1.45f;
        LookState::textBoost = std::pow (1.0f / (924.0f / (float) QSMainView::designWidth), 0.47f);
        BuddyTour tour (view.settings);
        tour.setSize (QSMainView::designWidth, QSMainView::designHeight);
        int longest = 0;
        float most = 0.0f;
        for (int i = 0; i < (int) tourSteps().size(); ++i)
        {
            const auto text = translateTip (tourSteps()[(size_t) i].text);
            const auto w = fontForText (bodyFont (17.0f, true), text).getStringWidthFloat (text);
            if (w > most)
            {
                most = w;
                longest = i;
            }
        }
        std::vector<juce::Image> panels;
        for (const int step : { 0, longest })
        {
            tour.stepIndex = step;
            tour.showStep();
            tour.finishText();
            juce::Image image (juce::Image::ARGB, tour.getWidth(), tour.getHeight(), true, juce::SoftwareImageType());
            {
                juce::Graphics g (image);
                g.fillAll (juce::Colour (0xff2a2f3a));
                tour.paintEntireComponent (g, true);
            }
            panels.push_back (image.getClippedImage (tour.panelBounds().toNearestInt().expanded (4)));
        }
        ok = writePng (stacked (panels, 6), folder.getChildFile ("tour.png")) && ok;
        view.settings.tourDone = true;
        return ok;
    });
}
