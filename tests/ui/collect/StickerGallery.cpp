// Writes pictures of stickers on the shell:  xvfb-run -a sticker_gallery <folder> [language 0..7]
// stickers.png: the main view with several stuck stickers, one half peeled and one sliding off;
// peel-mode.png: peel mode with a sticker selected and grabbed; preview-card.png: the sticker book's preview card,
// unlocked and locked; toast.png: a challenge toast; controller-picture.png: the still picture at scale 0.6;
// search-*.png: the skin search panel in its states.

#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/PluginProcessor.h"
#include "support/GalleryFiles.h"
#include "search/SearchPanelGallery.h"
#include "support/PrivateHome.h"
#include "ui/collect/StickerPlacement.h"
#include "ui/editor/QSMainView.h"
#include "ui/i18n/Translate.h"
#include "ui/pad/PadGeometry.h"

#include <cstdio>

namespace
{
using testenv::writePng;

juce::Image snapshot (QSMainView& view)
{
    juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    view.paintEntireComponent (g, true);
    return image;
}

/** Sticks a few stickers where the open-spot scan finds room. */
void stickSome (QSMainView& view)
{
    view.findOpenShellSpots();
    const std::int32_t ids[] = { 7, 23, 1234567, 47, 35, 2000000001, 140, 31 };
    const juce::Point<float> places[] = { { 150, 120 }, { 1160, 420 }, { 560, 470 }, { 760, 470 },
                                          { 140, 620 }, { 1180, 640 }, { 380, 300 }, { 940, 300 } };
    for (size_t i = 0; i < std::size (ids); ++i)
        view.dropSticker (ids[i], places[i]);
    view.pad.layoutStickers();
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: sticker_gallery <folder> [language 0..7]\n");
        return 2;
    }
    const auto home = testenv::usePrivateHome ("glimmerknoll-sticker-gallery");
    bool ok = true;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
        folder.createDirectory();
        const int language = argc > 2 ? juce::String (argv[2]).getIntValue() : 0;
        const juce::String suffix = language == 0 ? juce::String() : "-" + juce::String (language);
        NewProjectAudioProcessor processor;
        {
            QSMainView view (processor);
            currentLanguage = language;
            view.setBounds (0, 0, QSMainView::designWidth, QSMainView::designHeight);
            view.resized();
            stickSome (view);
            for (const auto& e : view.settings.customStickers)
                std::printf ("entry %s\n", e.toRawUTF8());

            auto& placed = view.pad.placedStickers;
            if (placed.size() >= 3)
            {
                view.pad.pullSticker (1, { -1.0f, 0.6f }, 0.4f);
                placed[1].lift = 0.4f;
                view.pad.peelSticker (false);
                view.pad.pullSticker (2, { 0.3f, 1.0f }, 1.0f);
                view.pad.peelSticker (true);
                placed[2].fallTime = placed[2].slideDuration * 0.45f;
            }
            ok = writePng (snapshot (view), folder.getChildFile ("stickers" + suffix + ".png")) && ok;

            // Peel mode with the leftmost sticker grabbed and pulled half way.
            for (auto& st : placed)
                if (st.fallTime >= 0.0f)
                    st.fallTime = -1.0f;
            view.enterPeelMode();
            view.peelModeInput (0x0008, 0.0f, 0.0f, 0.016f); // one to the right
            ok = writePng (snapshot (view), folder.getChildFile ("peel-pick" + suffix + ".png")) && ok;
            view.peelModeInput (0x1000, 0.0f, 0.0f, 0.016f);
            view.peelModeInput (0, 0.5f, 0.45f, 0.016f);
            if (view.peelSelection >= 0)
                placed[(size_t) view.peelSelection].lift = placed[(size_t) view.peelSelection].liftTarget;
            ok = writePng (snapshot (view), folder.getChildFile ("peel-mode" + suffix + ".png")) && ok;
            view.exitPeelMode (false);

            // A challenge toast, shown after its first half second.
            view.settings.chStats[0] = 4;
            view.recordChallengeEvent (0, 1);
            view.toastTime = 3.0f;
            view.screenMessageLife = 0;
            view.peelLayer.setBounds (view.getLocalBounds());
            view.peelLayer.setVisible (true);
            ok = writePng (snapshot (view), folder.getChildFile ("toast" + suffix + ".png")) && ok;
            view.addStarDust (100);
            view.toastTime = 3.0f;
            ok = writePng (snapshot (view), folder.getChildFile ("toast-spin" + suffix + ".png")) && ok;
            view.toastTime = 0.0f;
            view.peelLayer.setVisible (false);

            // The preview card over the book: a hologram that follows the cursor, then locked.
            auto& book = view.stickerBook;
            book.pageStickers = { 3, 40 + 25 * 3 + 5, 1234567, 2000000001, 23, 47 };
            book.setBounds (180, 470, 520, 300);
            book.setVisible (true);
            const std::int32_t shown[] = { 1, 2, 3 };
            for (const auto index : shown)
            {
                book.previewIndex = index;
                book.lockedPreview = -1;
                book.padDriven = index == 2;
                ok = writePng (snapshot (view), folder.getChildFile ("preview-card-" + juce::String (index) + suffix + ".png")) && ok;
            }
            book.lockedPreview = book.previewIndex = 1;
            ok = writePng (snapshot (view), folder.getChildFile ("preview-card-locked" + suffix + ".png")) && ok;
            // The controller picture leaves the book and its card out.
            ok = writePng (view.renderControllerImage (0.6f), folder.getChildFile ("controller-picture" + suffix + ".png")) && ok;
            book.setVisible (false);
            ok = writeSkinSearchPictures (view, folder, suffix) && ok;
        }
    }
    return ok ? 0 : 1;
}
