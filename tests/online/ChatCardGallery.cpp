// Writes pictures of the message card for review:  xvfb-run -a chat_card_gallery <output.png> [language 0..7]
// Two states side by side: a thread with a delivered reply and typed text, and a failed send over a long message.

#include <juce_gui_basics/juce_gui_basics.h>

#include "online/ChatCard.h"
#include "ui/i18n/Translate.h"
#include "ui/look/LookState.h"
#include "ui/look/QSLook.h"

#include "CardGalleryRig.h"
#include "support/GalleryFiles.h"
#include "support/GalleryMain.h"

// Builds two cards without a window, drives them through the calls a user and the service would
// make, and paints them into one sheet. The return value is whether the PNG was written.
static bool writePictures (const testenv::GalleryArgs& args)
{
    // Language 6 gets Japanese sample texts; the other values fall back to English ones.
    const bool japanese = args.language == 6;
    currentLanguage = args.language;

    LookRecord record;
    // Declared before the cards, so it is destroyed after them.
    QSLook look (&record);

    const juce::String hello = japanese ? juce::String::fromUTF8 ("こんにちは！新しいスキンが届きました。\n\n気に入ったら教えてね。")
                                        : juce::String ("hey! a new skin pack just landed.\n\ntell us what you think of it.");
    const juce::String second = japanese ? juce::String::fromUTF8 ("次のアップデートで何が欲しい？")
                                         : juce::String ("what should the next update bring?");
    const juce::String answer = japanese ? juce::String::fromUTF8 ("もっとテープの音を！") : juce::String ("more tape wobble please!");

    ChatCard first;
    first.setLookAndFeel (&look);
    first.setBounds (0, 0, 1320, 990);
    first.accent = juce::Colour (0xff3d7bff);
    first.showMessages ({ { "m-1", hello }, { "m-2", second } });
    first.replyBox.setText (answer);
    first.sendReply();
    // The card takes a result only with the sequence of its current send, so replySeq is read
    // after sendReply().
    first.handleReplyResult ({ true, {} }, first.replySeq);
    // Typed after the success, because a delivered reply empties the box.
    first.replyBox.setText (japanese ? juce::String::fromUTF8 ("それと夜のテーマ") : juce::String ("and a night theme"));

    ChatCard failed;
    failed.setLookAndFeel (&look);
    failed.setBounds (0, 0, 1320, 990);
    juce::String longText;

    for (int i = 0; i < 18; ++i)
        longText << (japanese ? juce::String::fromUTF8 ("長いお知らせの文章です。") : juce::String ("a long note from the maker. "));

    failed.showMessages ({ { "m-3", longText.trim() + "..." } });
    // 460 characters lie above the 450 where the counter turns bright and below the limit of 500.
    failed.replyBox.setText (juce::String::repeatedString (japanese ? juce::String::fromUTF8 ("あ") : juce::String ("w"), 460));
    failed.sendReply();
    // An empty message makes the card show its own failure text.
    failed.handleReplyResult ({ false, {} }, failed.replySeq);

    const auto a = cardgallery::renderOverView (first, true);
    const auto b = cardgallery::renderOverView (failed, true);
    juce::Image sheet (juce::Image::ARGB, 1320 * 2, 990, true, juce::SoftwareImageType());
    {
        // The inner scope ends the drawing before the sheet is written.
        juce::Graphics g (sheet);
        g.drawImageAt (a, 0, 0);
        g.drawImageAt (b, 1320, 0);
    }

    // A LookAndFeel must not be destroyed while a component still uses it, so both cards let go
    // first.
    first.setLookAndFeel (nullptr);
    failed.setLookAndFeel (nullptr);

    return testenv::writePng (sheet, args.output);
}

int main (int argc, char* argv[])
{
    testenv::Gallery gallery ("chat_card_gallery <output.png> [language 0..7]");
    gallery.outputIsFile = true;
    return gallery.run (argc, argv, writePictures);
}
