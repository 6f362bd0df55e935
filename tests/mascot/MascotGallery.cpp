// Writes pictures of STARZY for review:  xvfb-run -a mascot_gallery <folder> [language 0..7]
// moods.png: the 8 moods (columns) in the 4 flairs (rows), still, then talking, in his default colours;
// moods-grey.png the same at saturation 0, moods-blue.png at another hue; hats.png: STARZY in each of the 18 hats
// with its name, and each hat fitted into a box beside him; hats-big.png the hats large on dark and light grounds;
// settings-hats.png the STARZY'S HATS row on the settings page just stepped to a locked hat and his reaction;
// card-screen.png, card-controller.png, card-snapshot.png the preview card under a changed row in its three kinds.

#include <juce_gui_basics/juce_gui_basics.h>

#include "mascot/StarBuddy.h"
#include "mascot/StarzyDrawing.h"
#include "mascot/StarzyHats.h"
#include "support/GalleryFiles.h"
#include "support/GalleryMain.h"
#include "support/OverlayHost.h"
#include "support/WindowManagerAtoms.h"
#include "ui/i18n/Translate.h"
#include "ui/look/Fonts.h"
#include "ui/look/LookState.h"

#include <cstdio>

namespace
{
const char* moodNames[8] { "0 HAPPY", "1 STARRY", "2 THINKING", "3 SURPRISED", "4 PLEASED", "5 SLEEPY", "6 EXCITED", "7 CONFUSED" };
const char* flairNames[4] { "PLAIN", "HEART EYES", "SPARKLES", "SMUG" };

juce::Image moodSheet (float hue, float sat)
{
    LookState::starzyHue = hue;
    LookState::starzySat = sat;
    const int cell = 130, left = 110, top = 30;
    juce::Image image (juce::Image::ARGB, left + 8 * cell + 10, top + 8 * cell + 40, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff121620));
    g.setColour (juce::Colours::white.withAlpha (0.7f));
    g.setFont (bodyFont (13.0f, true));
    for (int mood = 0; mood < 8; ++mood)
        g.drawText (moodNames[mood], left + mood * cell, 6, cell, 20, juce::Justification::centred);
    for (int row = 0; row < 8; ++row)
    {
        const int flair = row % 4;
        const bool talking = row >= 4;
        const int y = top + row * cell + (talking ? 30 : 0);
        g.setColour (juce::Colours::white.withAlpha (0.7f));
        g.drawFittedText (juce::String (flairNames[flair]) + (talking ? "\nTALKING" : ""), 6, y, left - 10, cell,
                          juce::Justification::centredLeft, 2);
        for (int mood = 0; mood < 8; ++mood)
            drawStarzyMood (g, juce::Rectangle<float> ((float) (left + mood * cell), (float) y, (float) cell, (float) cell).reduced (8.0f),
                            mood, 0.55f + 0.37f * (float) mood, talking, flair);
    }
    return image;
}

juce::Image hatSheet()
{
    const int cellW = 230, cellH = 190, columns = 6;
    juce::Image image (juce::Image::ARGB, columns * cellW + 20, 3 * cellH + 20, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff121620));
    const int worn = LookState::starzyHat;
    for (int hat = 0; hat < 18; ++hat)
    {
        const float x = 10.0f + (float) ((hat % columns) * cellW), y = 10.0f + (float) ((hat / columns) * cellH);
        g.setColour (juce::Colour (0xff1b2030));
        g.fillRoundedRectangle (x + 4.0f, y + 4.0f, (float) cellW - 8.0f, (float) cellH - 8.0f, 10.0f);
        LookState::starzyHat = hat;
        drawStarzyMood (g, { x + 10.0f, y + 30.0f, 130.0f, 130.0f }, 0, 0.3f, false, 0);
        // The fitted hat, as the hats row shows it, in a box outlined so its fit can be judged.
        const juce::Rectangle<float> box (x + 150.0f, y + 60.0f, 70.0f, 50.0f);
        g.setColour (juce::Colours::white.withAlpha (0.25f));
        g.drawRect (box, 1.0f);
        drawStarzyHatFitted (g, box, hat, 0.0f);
        g.setColour (juce::Colours::white);
        g.setFont (bodyFont (13.0f, true));
        const auto name = translate (starzyHatName (hat));
        g.setFont (fontForText (bodyFont (13.0f, true), name));
        g.drawFittedText (juce::String (hat) + "  " + name, juce::Rectangle<float> (x + 12.0f, y + 8.0f, (float) cellW - 24.0f, 22.0f).toNearestInt(),
                          juce::Justification::centredLeft, 1);
    }
    LookState::starzyHat = worn;
    return image;
}

juce::Image bigHats()
{
    const int cell = 150;
    juce::Image image (juce::Image::ARGB, 9 * cell, 4 * cell, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.setColour (juce::Colour (0xff0b0d12));
    g.fillRect (0, 0, 9 * cell, 2 * cell);
    g.setColour (juce::Colour (0xffd9dce4));
    g.fillRect (0, 2 * cell, 9 * cell, 2 * cell);
    for (int ground = 0; ground < 2; ++ground)
        for (int hat = 1; hat <= 17; ++hat)
        {
            const int i = hat - 1;
            const float x = (float) ((i % 9) * cell), y = (float) ((i / 9) * cell + ground * 2 * cell);
            drawStarzyHatFitted (g, juce::Rectangle<float> (x, y, (float) cell, (float) cell).reduced (14.0f), hat, 0.0f);
        }
    return image;
}
} // namespace

int main (int argc, char* argv[])
{
    testenv::Gallery gallery ("mascot_gallery <folder> [language 0..7]");
    gallery.privateHome = "glimmerknoll-mascot-gallery";
    gallery.beforeStart = testenv::internWindowManagerAtoms;
    return gallery.run (argc, argv, [] (const testenv::GalleryArgs& args)
    {
        bool ok = true;
        const auto& folder = args.output;
        const int language = juce::jlimit (0, 7, args.language);
        currentLanguage = language;

        ok &= testenv::writePng (moodSheet (0.078f, 0.88f), folder.getChildFile ("moods.png"));
        ok &= testenv::writePng (moodSheet (0.078f, 0.0f), folder.getChildFile ("moods-grey.png"));
        ok &= testenv::writePng (moodSheet (0.58f, 0.7f), folder.getChildFile ("moods-blue.png"));
        LookState::starzyHue = 0.078f;
        LookState::starzySat = 0.88f;
        ok &= testenv::writePng (hatSheet(), folder.getChildFile ("hats.png"));
        ok &= testenv::writePng (bigHats(), folder.getChildFile ("hats-big.png"));

        overlaytest::OverlayHost host (true);
        currentLanguage = language;
        host.overlay->refreshRows();
        auto& o = *host.overlay;
        const auto shot = [&] (const char* name) { ok &= testenv::writePng (testenv::renderComponent (host), folder.getChildFile (name)); };

        // The hats row stepped onto a locked hat, and STARZY's line about it.
        host.openSettings (0);
        host.settings.starzyHat = 3;
        o.scroll = o.scrollTarget = 1380.0f;
        o.layoutSettingsPage();
        host.click (o.hatNextButton);
        // He walks in to say it.
        host.advance (3600.0);
        shot ("settings-hats.png");

        // The preview card in its three kinds: a test pattern stands for the live screen and the controller.
        const auto pattern = [] (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c, const char* label)
        {
            g.setGradientFill (juce::ColourGradient (c, r.getTopLeft(), c.darker (0.8f), r.getBottomRight(), false));
            g.fillRect (r);
            g.setColour (juce::Colours::white);
            for (int i = 1; i < 8; ++i)
                g.drawVerticalLine (juce::roundToInt (r.getX() + r.getWidth() * (float) i / 8.0f), r.getY(), r.getBottom());
            g.setFont (bodyFont (juce::jmax (10.0f, r.getHeight() * 0.12f), true));
            g.drawText (label, r, juce::Justification::centred);
        };
        o.paintScreenInto = [&] (juce::Graphics& g, juce::Rectangle<float> r) { pattern (g, r, juce::Colour (0xff2f6fe0), "SCREEN"); };
        o.paintControllerInto = [&] (juce::Graphics& g, juce::Rectangle<float> r) { pattern (g, r, juce::Colour (0xffe8404f), "CONTROLLER"); };
        host.snapshot = juce::Image (juce::Image::ARGB, 1320, 990, true);
        {
            juce::Graphics g (host.snapshot);
            pattern (g, { 0.0f, 0.0f, 1320.0f, 990.0f }, juce::Colour (0xff3fc070), "SNAPSHOT");
        }
        struct Card
        {
            int tab;
            juce::Component* control;
            const char* file;
        };
        for (const auto& card : { Card { 1, &o.backgroundButtons[1], "card-screen.png" }, Card { 0, &o.stickButtons[1], "card-controller.png" },
                                  Card { 0, &o.skinNextButton, "card-snapshot.png" } })
        {
            host.openSettings (card.tab);
            host.advance (300.0);
            host.click (*card.control);
            host.advance (500.0);
            shot (card.file);
        }
        // Half open, as it unrolls.
        host.clickAt ({ 420.0f, 100.0f });
        host.advance (300.0);
        host.click (o.skinPrevButton);
        host.advance (60.0);
        shot ("card-opening.png");
        return ok;
    });
}
