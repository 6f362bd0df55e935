// Writes pictures of the feedback card for review:  xvfb-run -a feedback_card_gallery <output.png> [language 0..7]
// Six states in a 3 x 2 sheet: stars, stars with a hover preview and pad hints, the poll with a vote and a note,
// sending, a failed send, and the thanks page with the vote's move.

#include <juce_gui_basics/juce_gui_basics.h>

#include "online/FeedbackCard.h"
#include "ui/i18n/Translate.h"
#include "ui/look/LookState.h"
#include "ui/look/QSLook.h"

#include "CardGalleryRig.h"
#include "support/GalleryFiles.h"
#include "support/GalleryMain.h"

namespace
{
juce::Image renderCard (FeedbackCard& card)
{
    for (int i = 0; i < 40; ++i)
        card.timerCallback();

    return cardgallery::renderOverView (card, false).getClippedImage ({ 240, 177, 840, 636 });
}

PollCounts live (int a, int b, int c)
{
    PollCounts counts;
    counts.counts[0] = a;
    counts.counts[1] = b;
    counts.counts[2] = c;
    counts.total = a + b + c;
    counts.hasCounts = true;
    return counts;
}
}

static bool writePictures (const testenv::GalleryArgs& args)
{
    currentLanguage = args.language;

    const bool japanese = currentLanguage.load() == 6;
    LookRecord record;
    QSLook look (&record);
    const juce::String note = japanese ? juce::String::fromUTF8 ("テープの揺れをもっと！") : juce::String ("more tape wobble please");

    std::array<FeedbackCard, 6> cards;

    for (auto& card : cards)
    {
        card.setLookAndFeel (&look);
        card.setBounds (0, 0, 1320, 990);
        card.open (0xff3d7bff, false);
    }

    cards[0].handlePadInput (3);                       // four stars
    cards[1].stars = 2;
    cards[1].hoverStar = 4;
    cards[1].showPadHints = true;
    cards[1].updateButtons();

    for (size_t i = 2; i < 6; ++i)
    {
        cards[i].stars = 5;
        cards[i].setPage (1);
        cards[i].setLiveCounts (live (1204, 2311, 987));
        cards[i].handlePadInput (4);                   // the middle option
        cards[i].noteEditor.setText (note);
    }

    cards[2].highlight = 2;
    cards[3].send();
    cards[4].send();
    PollReply failed;
    failed.message = "no internet? it'll ask again later";
    cards[4].handleSendResult (failed);
    cards[5].send();
    PollReply ok;
    ok.ok = true;
    ok.counts = live (1204, 2312, 987);
    cards[5].handleSendResult (ok);

    const int w = 840, h = 636;
    juce::Image sheet (juce::Image::ARGB, w * 3, h * 2, true, juce::SoftwareImageType());
    {
        juce::Graphics g (sheet);

        for (size_t i = 0; i < cards.size(); ++i)
            g.drawImageAt (renderCard (cards[i]), w * (int) (i % 3), h * (int) (i / 3));
    }

    for (auto& card : cards)
        card.setLookAndFeel (nullptr);

    return testenv::writePng (sheet, args.output);
}

int main (int argc, char* argv[])
{
    testenv::Gallery gallery ("feedback_card_gallery <output.png> [language 0..7]");
    gallery.outputIsFile = true;
    return gallery.run (argc, argv, writePictures);
}
