/*
 * Feeds presses, drags and wheel moves straight into the player's mouse handlers, then reads the
 * player, the settings and the processor to see what changed. Cases that need a panel fully shown
 * call open first, because hit areas follow how far the panels have opened. Points come from the
 * player's own layout or from rowCentre, and click joins a press to its release. Built-in songs
 * fill the indices below radioCount and imported files follow, so one list index tells which kind
 * of row is hit.
 */
#include "media/player/MusicPlayerTestSupport.h"

#include "platform/Opener.h"
#include "support/MessagePump.h"
#include "ui/look/DrawingHelpers.h"

#include <cmath>
#include <limits>

using playertest::mouse;
using playertest::PlayerFixture;

namespace
{
class MusicPlayerInput : public PlayerFixture
{
protected:
    // Runs 200 ticks of 0.05 s, ten seconds of animation without waiting, so the panels have
    // settled before a test takes a position from them. The paint comes after the ticks, when the
    // header stands in its final place.
    void open (bool library)
    {
        player.barOpen = true;
        player.libraryOpen = library;
        for (int i = 0; i < 200; ++i)
            player.tick (0.05f);
        paintOnce();
    }

    /** One paint, which places the library header's buttons. */
    void paintOnce()
    {
        juce::Image image (juce::Image::ARGB, player.getWidth(), player.getHeight(), true, juce::SoftwareImageType());
        juce::Graphics g (image);
        player.paintEntireComponent (g, true);
    }

    /** The centre of the entry's row in the library as it stands. */
    juce::Point<float> rowCentre (int index)
    {
        // rowTop counts from the top of the scrolled content, so the scroll is taken off to get a
        // point in the player. With no scroll, a row whose rowTop is 26 has its centre 26 + 19 =
        // 45 pixels below the top of the list.
        const auto list = player.listArea();
        return { list.getCentreX(), list.getY() - player.clampedScroll() + player.rowTop (index) + 19.0f };
    }

    // Presses and releases at one point with no drag between them, so the player sees a tap and
    // not a scroll. Both events carry the same modifiers.
    void click (juce::Point<float> p, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        player.mouseDown (mouse (player, p, mods));
        player.mouseUp (mouse (player, p, mods));
    }
};
}

TEST (PlayTime, Texts)
{
    // Zero, negative and non-finite times give dashes. Fractions are cut, not rounded, so 59.9
    // stays 0:59. Huge values are held at 1000000000 seconds: 16666666 minutes make 999999960, and
    // 40 seconds remain.
    const std::pair<double, const char*> rows[] {
        { 0.0, "--:--" }, { -1.0, "--:--" }, { std::numeric_limits<double>::quiet_NaN(), "--:--" },
        { std::numeric_limits<double>::infinity(), "--:--" }, { 59.9, "0:59" }, { 7.0, "0:07" }, { 185.0, "3:05" },
        { 760.0, "12:40" }, { 1.0e300, "16666666:40" },
    };
    for (const auto& [seconds, text] : rows)
        EXPECT_EQ (formatPlayTime (seconds), text) << seconds;
}

TEST_F (MusicPlayerInput, APressMustMoveSixPixelsToScroll)
{
    open (true);
    const int row = 1;

    // Five pixels still count as a tap, six as a scroll. The scroll then covers the whole distance
    // and not just the part past the threshold: a finger moved up by 6 leaves scrollTarget at 6.
    for (const auto& [distance, plays] : { std::pair<float, bool> { 5.0f, true }, { 6.0f, false } })
    {
        SCOPED_TRACE (distance);
        // The first pass plays row 1, so its state is put back; otherwise currentIndex would still
        // be 1 when the second pass expects -1.
        processor.setMediaPlaying (false);
        player.currentIndex = -1;
        player.scrollShown = player.scrollTarget = 0.0f;
        const auto down = rowCentre (row);
        const auto moved = down.translated (0.0f, -distance);

        player.mouseDown (mouse (player, down));
        player.mouseDrag (mouse (player, moved, down));
        player.mouseUp (mouse (player, moved, down));

        EXPECT_EQ (player.currentIndex, plays ? row : -1);
        EXPECT_EQ (player.scrollTarget, plays ? 0.0f : distance);
        EXPECT_EQ (player.dragMode, 0);
    }
}

TEST_F (MusicPlayerInput, ARightClickOpensTheMenuOnlyOnAFile)
{
    // The last click below starts a file, and TearDown can stop a file promptly only while audio
    // blocks are running.
    runAudio();
    importQuietly ({ wav ("A.wav") });
    open (true);
    // The last song and the first file both in view.
    player.scrollShown = player.scrollTarget = player.rowTop (MusicPlayer::radioCount - 1) - 10.0f;
    paintOnce();

    // On a song the press is an ordinary press: no menu, and the release plays it.
    const int song = MusicPlayer::radioCount - 1;
    click (rowCentre (song), juce::ModifierKeys::rightButtonModifier);
    // dismissAllActiveMenus returns whether a menu was open, so one call both asks the question
    // and clears the screen for the next step.
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
    EXPECT_EQ (player.currentIndex, song);

    // On a file the menu opens and the release plays nothing.
    click (rowCentre (MusicPlayer::radioCount), juce::ModifierKeys::rightButtonModifier);
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    EXPECT_EQ (player.currentIndex, song);
    testenv::pumpMessages (30);   // the dismissed menu goes

    // A control-click is no right click.
    click (rowCentre (MusicPlayer::radioCount), juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
    // JUCE counts a control-click as a popup click on macOS. Here it has to play the file like a
    // plain press, so currentIndex moves on from the song.
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
    EXPECT_EQ (player.currentIndex, MusicPlayer::radioCount);
}

TEST_F (MusicPlayerInput, ShowInFolderOpensTheFilesFolderWithoutAShell)
{
    runAudio();
#ifdef _WIN32
    const auto path = wav ("it's $(touch x) & %PATH%/`song`.wav"); // Windows names hold no quotes
#else
    // The slash splits the text into a folder and a file name, both with characters that a shell
    // would expand. The folder must reach the reveal handler letter for letter.
    const auto path = wav ("it's \"$(touch x)\"/`song`.wav");
#endif
    importQuietly ({ path });
    juce::Array<juce::File> revealed;
    qsPlatform::setRevealHandlerForTests ([&revealed] (const juce::File& f) { revealed.add (f); return true; });

    // The first argument is the menu's result: 0 means dismissed, 1 plays the file, 2 shows its
    // folder. Only the 2 may reach the handler, hence the single revealed entry expected below.
    player.fileMenuChosen (2, MusicPlayer::radioCount, path);
    player.fileMenuChosen (0, MusicPlayer::radioCount, path);
    // The handler refers to the local array, so it is removed before the ASSERT, which leaves the
    // test at once when it fails.
    qsPlatform::setRevealHandlerForTests ({});

    ASSERT_EQ (revealed.size(), 1);
    EXPECT_EQ (revealed[0], juce::File (path).getParentDirectory());
    EXPECT_EQ (settings.tracks, juce::StringArray (path)) << "dismissing the menu changes nothing";

    player.fileMenuChosen (1, MusicPlayer::radioCount, path);
    EXPECT_EQ (player.currentIndex, MusicPlayer::radioCount);
}

TEST_F (MusicPlayerInput, TheWheelScrollsTheLibraryAndStopsAFling)
{
    open (true);
    const auto at = player.listArea().getCentre();
    struct Row { float delta; bool smooth; float moved; };
    // A plain wheel moves 420 pixels per unit of delta and a smooth one 252, so -0.1 gives 42 and
    // 25.2. The last row would scroll up by 84 from the top and is held at 0.
    for (const auto& row : { Row { -0.1f, false, 42.0f }, Row { -0.1f, true, 25.2f }, Row { 0.2f, false, 0.0f } })
    {
        player.scrollTarget = 0.0f;
        // Stands for a fling still under way. The wheel must set it to 0, or the list would drift
        // on from where the wheel put it.
        player.scrollVelocity = 900.0f;
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = row.delta;
        wheel.isSmooth = row.smooth;
        player.mouseWheelMove (mouse (player, at), wheel);
        EXPECT_NEAR (player.scrollTarget, row.moved, 0.001f) << row.delta << " smooth " << row.smooth;
        EXPECT_EQ (player.scrollVelocity, 0.0f);
    }
}

TEST_F (MusicPlayerInput, BarControlsActOnAPress)
{
    open (false);
    const auto& l = player.layout;

    // Each check is a lambda with a type of its own; std::function lets them share one array.
    struct Row
    {
        const char* what;
        juce::Point<float> at;
        std::function<bool()> changed;
    };
    // The order matters, as each row starts from the state the row above left. Shuffle is off
    // again before "next" expects entry 1 after entry 0, and "hide" closes the library opened
    // earlier. The saves are running totals, so a further save by an earlier control would break
    // the counts of 1 and 2.
    const Row rows[] {
        { "shuffle on", l.shuffleButton.getCentre(), [&] { return player.shuffle; } },
        { "shuffle off", l.shuffleButton.getCentre(), [&] { return ! player.shuffle; } },
        { "repeat: all to one", l.repeat.getCentre(), [&] { return player.repeatMode == 2; } },
        { "repeat: one to off", l.repeat.getCentre(), [&] { return player.repeatMode == 0; } },
        { "library", l.libraryButton.getCentre(), [&] { return player.libraryOpen; } },
        { "play", l.play.getCentre(), [&] { return processor.isMediaPlaying() && player.currentIndex == 0; } },
        { "next", l.next.getCentre(), [&] { return player.currentIndex == 1; } },
        { "previous", l.previous.getCentre(), [&] { return player.currentIndex == 0; } },
        { "THRU FX", l.thruFx.getCentre(), [&] { return ! settings.bgmThruFx && ! processor.musicThruFx.load() && saves == 1
                                                        && lastMessage() == "MUSIC BYPASSES THE FX"; } },
        { "volume", { l.volume.getX() + 0.25f * l.volume.getWidth(), l.volume.getCentreY() + 5.0f },
          [&] { return std::abs (settings.bgmVolume - 0.25f) < 0.01f && std::abs (processor.musicVolume.load() - 0.25f) < 0.01f
                       && saves == 2; } },
        { "hide", l.hide.getCentre(), [&] { return ! player.barOpen && ! player.libraryOpen; } },
    };

    for (const auto& row : rows)
    {
        click (row.at);
        EXPECT_TRUE (row.changed()) << row.what;
    }
}

TEST_F (MusicPlayerInput, TheSeekBarMovesOnlyWhatPlays)
{
    open (false);
    const auto& seek = player.layout.seek;
    const juce::Point<float> half (seek.getX() + 0.5f * seek.getWidth(), seek.getCentreY());

    // With no entry started there is no position to move, so the same point is pressed once before
    // and once after playEntry.
    click (half);
    EXPECT_EQ (processor.getMediaPositionSeconds(), 0.0) << "nothing started: the drag changes nothing";

    player.playEntry (2);
    click (half);
    EXPECT_NEAR (processor.getMediaPositionSeconds(), 0.5 * processor.getMediaLengthSeconds(), 0.5);
}

TEST_F (MusicPlayerInput, ClosedPanelsLetEverythingThrough)
{
    EXPECT_TRUE (player.getShape().isEmpty());
    EXPECT_FALSE (player.hitTest (360, 250));

    // Half open is not open enough for a press.
    player.barOpen = true;
    // Set by hand without a tick, so the layout is computed on the spot for this amount. The point
    // is right on the button, and the press fails only because the bar is not open enough.
    player.barAmount = 0.4f;
    click (player.computeLayout().shuffleButton.getCentre());
    EXPECT_FALSE (player.shuffle);

    open (false);
    // Both points share the middle x. The lower one lies on the bar, the upper one where the
    // library would be.
    EXPECT_TRUE (player.hitTest (360, 250));
    EXPECT_FALSE (player.hitTest (360, 100)) << "the library is closed";
    EXPECT_FALSE (player.getShape().isEmpty());

    // The library ignores presses until it is more than half shown.
    player.libraryOpen = true;
    player.libraryAmount = 0.45f;
    // The tick is given no time, so the press meets a library that is still less than half shown.
    player.tick (0.0f);
    click (player.listArea().getCentre());
    EXPECT_EQ (player.currentIndex, -1);
}

TEST_F (MusicPlayerInput, ScrollingMakesDetentTicksAndJumpsSilently)
{
    std::vector<int> ticks;
    auto& callback = detentCallback();
    // The callback is shared beyond this test and the lambda refers to a local vector, so the old
    // one is kept here and put back at the end.
    const auto saved = callback;
    callback = [&ticks] (int direction) { ticks.push_back (direction); };
    open (true);
    ticks.clear();

    struct Row { float jump; size_t ticks; };
    // A move of 100 pixels ticks once in either direction, while 1000 in one step counts as a jump
    // and stays silent. Shown and target scroll are set alike, so the tick has no glide of its own
    // to add.
    for (const auto& row : { Row { 100.0f, 1 }, Row { -100.0f, 1 }, Row { 1000.0f, 0 } })
    {
        ticks.clear();
        player.scrollShown = juce::jlimit (0.0f, player.maxScroll(), player.scrollShown + row.jump);
        player.scrollTarget = player.scrollShown;
        player.tick (0.016f);
        EXPECT_EQ (ticks.size(), row.ticks) << row.jump;
    }
    callback = saved;
}
