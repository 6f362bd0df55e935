// Writes pictures of the update card for review:  xvfb-run -a update_card_gallery <output.png> [language 0..7]
// Three states side by side: below the minimum version with LATER counting, an ordinary update with long notes,
// and the release-notes form.

#include <juce_gui_basics/juce_gui_basics.h>

#include "online/UpdateCard.h"
#include "ui/i18n/Translate.h"
#include "ui/look/LookState.h"
#include "ui/look/QSLook.h"

#include "CardGalleryRig.h"
#include "support/GalleryFiles.h"
#include "support/GalleryMain.h"

static bool writePictures (const testenv::GalleryArgs& args)
{
    currentLanguage = args.language;

    const bool japanese = currentLanguage.load() == 6;
    LookRecord record;
    QSLook look (&record);

    const juce::String shortNotes = japanese ? juce::String::fromUTF8 ("GLIMMERKNOLL 3.9 - テープの揺れが深くなりました。")
                                             : juce::String ("GLIMMERKNOLL 3.9 - deeper tape wobble and a fix for the stuck pad.");
    juce::String longNotes;

    for (int i = 0; i < 9; ++i)
        longNotes << (japanese ? juce::String::fromUTF8 ("新しいスキンと、より速い画面の描画。")
                               : juce::String ("new skins, a faster SCREEN and calmer knobs. "));

    UpdateCard counting, plain, whatsNew;

    for (auto* card : { &counting, &plain, &whatsNew })
    {
        card->setLookAndFeel (&look);
        card->setBounds (0, 0, 1320, 990);
    }

    counting.show (false, "3.9", shortNotes, 5);
    counting.timerCallback();
    plain.show (false, "3.10", longNotes.trim(), 0);
    whatsNew.show (true, "3.08", japanese ? juce::String::fromUTF8 ("夜のテーマが入りました。") : juce::String ("the night theme is in."), 0);

    // The card and a margin of the veil around it, side by side.
    const juce::Rectangle<int> around (340, 295, 640, 400);
    juce::Image sheet (juce::Image::ARGB, around.getWidth() * 3, around.getHeight(), true, juce::SoftwareImageType());
    {
        juce::Graphics g (sheet);
        int x = 0;

        for (auto* card : { &counting, &plain, &whatsNew })
        {
            g.drawImageAt (cardgallery::renderOverView (*card, true).getClippedImage (around), x, 0);
            x += around.getWidth();
        }
    }

    for (auto* card : { &counting, &plain, &whatsNew })
        card->setLookAndFeel (nullptr);

    return testenv::writePng (sheet, args.output);
}

int main (int argc, char* argv[])
{
    testenv::Gallery gallery ("update_card_gallery <output.png> [language 0..7]");
    gallery.outputIsFile = true;
    return gallery.run (argc, argv, writePictures);
}
