// Pictures of the music player and the MEDIA page for review:  xvfb-run -a media_gallery <folder> [language 0..7]
// bar-nothing.png, bar-radio.png (a song playing, the caption of a hovered icon), bar-file.png (a file playing, the
// seek thumb), bar-repeat-one.png (shuffle and repeat one, paused), library.png (the list with files, a selection
// and a hovered row), library-names.png (names in other scripts), library-search.png, library-no-match.png, library-no-files.png (scrolled to the end),
// library-pick.png (pick mode, one file picked, REMOVE armed as "SURE?"), media-page.png (the playing title with
// its mark), media-page-drop.png (a file dragged over it) and view.png (the whole view: MEDIA page and big player).

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/PluginProcessor.h"
#include "support/GalleryFiles.h"
#include "support/GalleryMain.h"
#include "ui/editor/QSMainView.h"
#include "ui/i18n/Translate.h"

#include <cmath>
#include <cstdio>

namespace
{
bool writeTone (const juce::File& file, double seconds)
{
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), 8000.0, 1, 16, {}, 0));
    if (writer == nullptr)
        return false;
    stream.release();
    juce::AudioBuffer<float> buffer (1, (int) (8000.0 * seconds));
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        buffer.setSample (0, i, 0.3f * (float) std::sin (i * 0.2));
    return writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
}

/** The component on the view's dark ground, so that its see-through parts read as they do in the program. */
juce::Image onGround (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff23262eu));
    c.paintEntireComponent (g, true);
    return image;
}

juce::MouseEvent moveTo (juce::Component& c, juce::Point<float> p)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &c, &c, now, p, now, 0, false);
}
}

int main (int argc, char* argv[])
{
    testenv::Gallery gallery ("media_gallery <folder> [language 0..7]");
    gallery.privateHome = "glimmerknoll-media-gallery";
    return gallery.run (argc, argv, [] (const testenv::GalleryArgs& args)
    {
        bool ok = true;
        QSMainView::languagePickerDecided() = true;
        const int language = args.language;
        const auto& folder = args.output;

        const auto music = args.home.getChildFile ("Music");
        const auto mixes = music.getChildFile ("Night Mixes");
        mixes.createDirectory();
        const char* names[] { "Kessa - Neon Harbour.wav", "Late Train.wav", "Moss Fader - Glass Hours.wav",
                              "Tape Loop 04.wav", "夜の散歩.wav" };
        double length = 95.0;
        for (auto* name : names)
        {
            ok = writeTone (mixes.getChildFile (juce::String::fromUTF8 (name)), length) && ok;
            length += 37.0;
        }

        NewProjectAudioProcessor processor;
        QSMainView view (processor);
        view.setBounds (0, 0, QSMainView::designWidth, QSMainView::designHeight);
        currentLanguage = language;
        view.showingNow = [] { return true; };
        double now = 1000.0;
        view.clock = [&now] { return now; };
        view.lookRecord.animate = false;
        view.lookRecord.time = 0.3f;
        auto& player = view.player;
        player.clock = [&now] { return now; };
        auto tickTimes = [&] (int n)
        {
            for (int i = 0; i < n; ++i)
            {
                now += 16.0;
                view.tick();
            }
        };
        auto shoot = [&] (juce::Component& c, const char* name)
        {
            ok = testenv::writePng (onGround (c), folder.getChildFile (name)) && ok;
        };
        tickTimes (70);
        view.bootScreen.reset();

        // The bar alone.
        player.barOpen = true;
        tickTimes (60);
        shoot (player, "bar-nothing.png");

        player.playEntry (7);
        processor.seekMedia (41.0);
        player.mouseMove (moveTo (player, player.layout.addFolder.getCentre()));
        tickTimes (2);
        shoot (player, "bar-radio.png");

        player.importAudioFiles (juce::StringArray (mixes.getFullPathName()), true);
        player.playEntry (MusicPlayer::radioCount);
        player.mouseMove (moveTo (player, player.layout.seek.getCentre()));
        tickTimes (2);
        shoot (player, "bar-file.png");

        player.shuffle = true;
        player.repeatMode = 2;
        player.togglePlayPause();
        player.mouseExit (moveTo (player, {}));
        tickTimes (2);
        shoot (player, "bar-repeat-one.png");
        player.togglePlayPause();

        // The library.
        player.shuffle = false;
        player.repeatMode = 1;
        player.libraryOpen = true;
        player.scrollTarget = 1000000.0f;
        tickTimes (80);
        player.moveSelection (1);
        tickTimes (30);
        player.mouseMove (moveTo (player, player.listArea().getCentre().translated (0.0f, 30.0f)));
        tickTimes (2);
        shoot (player, "library.png");
        player.moveSelection (2);
        tickTimes (30);
        shoot (player, "library-names.png");

        player.searchText = "night";
        player.selectedIndex = -1;
        player.scrollShown = player.scrollTarget = 0.0f;
        tickTimes (2);
        shoot (player, "library-search.png");

        player.searchText = "zzqx";
        tickTimes (2);
        shoot (player, "library-no-match.png");
        player.searchText = {};

        player.togglePick (MusicPlayer::radioCount + 1);
        player.removePicked();
        player.jumpToSection (1);
        tickTimes (40);
        shoot (player, "library-pick.png");
        player.pickMode = false;
        player.pickedPaths.clear();
        player.removeConfirmAt = 0.0;

        // The MEDIA page, with the big player under it.
        view.showPage (3);
        tickTimes (40);
        view.mediaPage.moveSelection (-2);
        // The page slides on its own timer, which this tool does not run.
        view.mediaPage.scrollShown = view.mediaPage.scrollTarget;
        tickTimes (2);
        shoot (view.mediaPage, "media-page.png");
        shoot (view, "view.png");

        view.mediaPage.fileDragEnter ({ "x.wav" }, 10, 10);
        shoot (view.mediaPage, "media-page-drop.png");
        view.mediaPage.fileDragExit ({});

        // Without files: the page invites a drop and the library shows its note at the end of the list.
        juce::StringArray all;
        for (size_t i = MusicPlayer::radioCount; i < player.entries.size(); ++i)
            all.add (player.entries[i].path);
        player.removePaths (all);
        player.scrollTarget = 1000000.0f;
        tickTimes (60);
        shoot (player, "library-no-files.png");
        shoot (view.mediaPage, "media-page-empty.png");
        return ok;
    });
}
