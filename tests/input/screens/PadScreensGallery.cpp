// Writes pictures of the pad-driven screens for review:  xvfb-run -a pad_screens_gallery <folder> [language 0..7]
// profiles.png: the profiles panel with three profiles (the second active, the cursor on the NEW card);
// profiles-full.png: eight profiles (no NEW card); avatars.png: the twenty pictures at 62 and at 28 pixels;
// padmap-controller.png (R1 changed, held) and padmap-keyboard.png (one row capturing);
// controls.png (the reference card scrolled to COMBOS), controls-end.png (the last section);
// presets.png (DRUMS, a preset loaded, pad hints), presets-more.png (MORE, mouse hints).

#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/FactoryPresets.h"
#include "input/screens/ControlsScreen.h"
#include "input/screens/PadMapPanel.h"
#include "input/screens/QSPresetScreen.h"
#include "input/screens/ProfileAvatar.h"
#include "input/screens/ProfilePanel.h"
#include "support/GalleryFiles.h"
#include "support/GalleryMain.h"
#include "ui/i18n/Translate.h"

#include <cstdio>

// Declared by hand, with no shared header, so the signature has to match the definition or the
// link fails.
bool writeKeyboardPictures (const juce::File& folder);   // KeyboardGallery.cpp

namespace
{
// Draws the component into an image of its own size without a window. The opaque fill stands in
// for what lies behind, so translucent parts show against something.
juce::Image render (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff3a4a66));
    c.paintEntireComponent (g, true);
    return image;
}

// Replaces the profile list with the first count names. The count must not go above 8, the length
// of the names array.
void addProfiles (AppSettings& s, int count)
{
    const char* names[] = { "PLAYER 1", "MIA", "THE LONGEST NAME", "ZOE", "KAI", "BEN", "LUCA", "NOA" };
    s.profiles.clear();
    for (int i = 0; i < count; ++i)
    {
        ControllerProfile p;
        p.name = names[i];
        // 7 and 20 share no factor, so the icons differ: 0, 7, 14, 1, 8, 15, 2, 9.
        p.icon = (i * 7) % 20;
        s.profiles.push_back (p);
    }
}
}

int main (int argc, char* argv[])
{
    testenv::Gallery gallery ("pad_screens_gallery <folder> [language 0..7]");
    gallery.privateHome = "glimmerknoll-pad-screens-gallery";
    return gallery.run (argc, argv, [] (const testenv::GalleryArgs& args)
    {
        // Collected with &=, which still evaluates its right side after a failure, so one picture
        // that can't be written does not hold back the rest.
        bool ok = true;
        const auto& folder = args.output;
        // Set before any screen is built, so text made in a constructor is in the chosen language
        // too.
        currentLanguage = args.language;

        AppSettings settings;
        {
            addProfiles (settings, 3);
            settings.activeProfile = 1;
            ProfilePanel panel (settings);
            panel.setBounds (0, 0, 1320, 990);
            panel.setVisible (true);
            // Two steps from the active profile, index 1, pass index 2 and reach the NEW card
            // behind the three profiles.
            panel.handlePadInput (3);
            panel.handlePadInput (3);
            ok &= testenv::writePng (render (panel), folder.getChildFile ("profiles.png"));

            addProfiles (settings, 8);
            settings.activeProfile = 7;
            // JUCE ignores setVisible (true) on a component that is already visible, so the panel
            // is hidden first to make it open again on the new list.
            panel.setVisible (false);
            panel.setVisible (true);
            ok &= testenv::writePng (render (panel), folder.getChildFile ("profiles-full.png"));
        }

        {
            PadButtonMap padMap;
            KeyboardMap keyMap;
            padMap.actions[9] = 33;
            keyMap.setKeyCode (4, 'Q');
            PadMapPanel panel (settings, padMap, keyMap);
            panel.setBounds (0, 0, 1320, 990);
            panel.open (0);
            panel.selectedRow = 4;
            // One bit for each button: 1 << 9 shows the button of bit 9, whose action was changed
            // above, as held.
            panel.heldMask = 1 << 9;
            ok &= testenv::writePng (render (panel), folder.getChildFile ("padmap-controller.png"));
            panel.setPage (1);
            // The row is chosen after the page, since it counts within the shown page; code 4 then
            // starts the capture on it.
            panel.selectedRow = 5;
            panel.handlePadInput (4);
            ok &= testenv::writePng (render (panel), folder.getChildFile ("padmap-keyboard.png"));
        }

        {
            // The screen is given this record's address, so the record is declared first and
            // outlives it.
            LookRecord record;
            record.skinColour = 0xffe0508a;
            ControlsScreen screen (&record);
            screen.setBounds (0, 0, 1320, 990);
            screen.setVisible (true);
            screen.handlePadInput (3);
            for (int i = 0; i < 3; ++i)
                screen.handlePadInput (1);
            // No timer runs while the pictures are made, so the scrolling is moved on by hand: 40
            // steps of 0.05 make 2 seconds, enough to come to rest.
            for (int i = 0; i < 40; ++i)
                screen.animate (0.05f);
            ok &= testenv::writePng (render (screen), folder.getChildFile ("controls.png"));
            for (int i = 0; i < 6; ++i)
                screen.handlePadInput (3);
            for (int i = 0; i < 3; ++i)
                screen.handlePadInput (1);
            for (int i = 0; i < 40; ++i)
                screen.animate (0.05f);
            ok &= testenv::writePng (render (screen), folder.getChildFile ("controls-end.png"));
        }

        {
            QSPresetScreen screen;
            screen.accent = 0xffe0508a;
            screen.padMode = true;
            screen.currentPresetIndex = [] { return 3; };
            screen.setBounds (0, 0, 512, 272);
            screen.selectPreset (3);
            // Moves the cursor one row below the loaded preset, so the picture shows both kinds of
            // highlight.
            screen.handlePadInput (1);
            // Has to follow selectPreset, which sets the time back to 0; at 0 the list would still
            // be drawn 14 px low.
            screen.time = 1.0f;
            screen.setVisible (true);
            ok &= testenv::writePng (render (screen), folder.getChildFile ("presets.png"));
            // Pad input switches the pad hints on, so this is cleared after the last
            // handlePadInput call.
            screen.padMode = false;
            screen.page = QSPresetScreen::morePage;
            screen.selected = 1;
            ok &= testenv::writePng (render (screen), folder.getChildFile ("presets-more.png"));
        }

        // 728 by 232 pixels: ten columns of 72, two large rows, then two small rows that start at
        // y 160 and leave 8 pixels below.
        juce::Image sheet (juce::Image::ARGB, 10 * 72 + 8, 2 * 72 + 2 * 36 + 16, true);
        {
            juce::Graphics g (sheet);
            g.fillAll (juce::Colour (0xff141824));
            for (int k = 0; k < 20; ++k)
            {
                // k % 10 is the column and k / 10 the row: picture 13 lands at x 224, y 80.
                drawProfileAvatar (g, { 8.0f + 72.0f * (float) (k % 10), 8.0f + 72.0f * (float) (k / 10), 62.0f, 62.0f }, k);
                drawProfileAvatar (g, { 8.0f + 72.0f * (float) (k % 10), 160.0f + 36.0f * (float) (k / 10), 28.0f, 28.0f }, k);
            }
        }
        ok &= testenv::writePng (sheet, folder.getChildFile ("avatars.png"));
        ok &= writeKeyboardPictures (folder);
        return ok;
    });
}
