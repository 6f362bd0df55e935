/*
 * Drives the MEDIA page's song list with a player and processor from the fixture, and checks the
 * play mark drawn beside titles. The tests act through the mouse, the wheel, the buttons or direct
 * calls, then read the outcome from the page, the player and the processor. Page rows and player
 * entries share one numbering: songs come first, and files start at MusicPlayer::radioCount.
 * Selecting a row and playing it are separate steps, so several tests set selectedRow by hand
 * first.
 */
#include "media/player/MusicPlayerTestSupport.h"

#include "media/player/MediaPage.h"
#include "media/player/MediaText.h"

using playertest::mouse;
using playertest::PlayerFixture;

namespace
{
class MediaPageRows : public PlayerFixture
{
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        page.setBounds (0, 0, 512, 246);
    }

    /** A point inside the entry's row as the page stands. */
    juce::Point<float> rowPoint (int index) const
    {
        // The list starts at y 42, and the added half row aims at the middle of the entry.
        // Unscrolled, entry 3 is hit 3.5 row heights below 42; scrolling moves the point up by the
        // same amount.
        return { 200.0f, 42.0f + ((float) index + 0.5f) * page.rowHeight() - page.scrollShown };
    }

    juce::MouseWheelDetails wheel (float deltaY) const
    {
        // The empty braces zero the other fields, so the event carries vertical movement alone.
        juce::MouseWheelDetails w {};
        w.deltaY = deltaY;
        return w;
    }

    // As a member of the derived class the page is built after the fixture's processor, look and
    // player and destroyed before them, so its pointers stay valid for its whole life.
    MediaPage page { &processor, &look, &player };
};
}

TEST_F (MediaPageRows, SelectionMovesOneRowAtATime)
{
    page.moveSelection (-1);
    EXPECT_EQ (page.selectedRow, 0) << "nothing selected, nothing playing: the first song";

    // Three steps from row 0 end on row 3, and one step back gives the 2 expected below. A delta
    // of 0.0002 counts and 0.00005 does not, so the cut-off lies between them.
    for (const float delta : { -0.0001f * 2.0f, -0.3f, -9.0f })
    {
        const int before = page.selectedRow;
        page.mouseWheelMove (mouse (page, rowPoint (0)), wheel (delta));
        EXPECT_EQ (page.selectedRow, before + 1) << "towards the user, one row whatever the size: " << delta;
    }
    page.mouseWheelMove (mouse (page, rowPoint (0)), wheel (1.0f));
    EXPECT_EQ (page.selectedRow, 2);
    page.mouseWheelMove (mouse (page, rowPoint (0)), wheel (0.00005f));
    EXPECT_EQ (page.selectedRow, 2) << "too small to count";

    page.moveSelection (1000);
    EXPECT_EQ (page.selectedRow, MusicPlayer::radioCount - 1) << "clamped to the list";
    EXPECT_FLOAT_EQ (page.scrollTarget, page.maxScroll());

    page.selectedRow = -1;
    player.playEntry (20);
    page.moveSelection (1);
    EXPECT_EQ (page.selectedRow, 21) << "from the playing entry";
}

TEST_F (MediaPageRows, SectionJumps)
{
    struct Row
    {
        const char* what;
        bool files;
        int from;        // selectedRow; -1 uses the playing entry, here none
        int direction;
        int to;
    };
    const Row rows[] {
        { "no files: right does nothing", false, 10, 1, 10 },
        { "no files: left goes to the top", false, 10, -1, 0 },
        { "right from a song to the first file", true, 10, 1, MusicPlayer::radioCount },
        { "right from inside the files does nothing", true, MusicPlayer::radioCount + 1, 1, MusicPlayer::radioCount + 1 },
        { "left from inside the files: the first file", true, MusicPlayer::radioCount + 1, -1, MusicPlayer::radioCount },
        { "left from the first file: the first song", true, MusicPlayer::radioCount, -1, 0 },
        { "nothing selected counts as entry 0", true, -1, 1, MusicPlayer::radioCount },
    };

    const auto files = juce::StringArray { wav ("a.wav"), wav ("b.wav") };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        // The list is rebuilt for each case, as it would otherwise keep the entries of the case
        // before. The selection is set after that, so each case starts from its own row.
        settings.tracks = row.files ? files : juce::StringArray();
        player.rebuildSongList();
        page.selectedRow = row.from;
        page.jumpSection (row.direction);
        EXPECT_EQ (page.selectedRow, row.to);
    }
}

TEST_F (MediaPageRows, ClicksPlayPauseAndResume)
{
    page.resized();
    page.mouseUp (mouse (page, rowPoint (3)));
    EXPECT_EQ (player.currentIndex, 3);
    EXPECT_TRUE (processor.isMediaPlaying());
    EXPECT_EQ (page.selectedRow, 3);

    page.mouseUp (mouse (page, rowPoint (3), juce::ModifierKeys::rightButtonModifier));
    EXPECT_FALSE (processor.isMediaPlaying()) << "the playing row pauses, with any button";
    EXPECT_EQ (lastMessage(), "PAUSED");
    page.mouseUp (mouse (page, rowPoint (3)));
    EXPECT_TRUE (processor.isMediaPlaying()) << "and resumes";
    EXPECT_EQ (lastMessage(), "PLAYING: " + player.entries[3].title.toUpperCase());

    // A y of 10 is above the list, which starts at 42.
    page.mouseUp (mouse (page, { 200.0f, 10.0f }));
    EXPECT_EQ (player.currentIndex, 3) << "outside the list nothing happens";

    page.selectedRow = 5;
    // Row 5 is not the playing one, so the first call starts it; the second finds it playing and
    // pauses it.
    page.playSelected();
    EXPECT_EQ (player.currentIndex, 5);
    page.playSelected();
    EXPECT_FALSE (processor.isMediaPlaying());
}

TEST_F (MediaPageRows, ButtonsAndShowingThePage)
{
    page.resized();
    player.playEntry (30);

    page.nextButton.onClick();
    EXPECT_EQ (player.currentIndex, 31);
    EXPECT_EQ (page.selectedRow, 31);

    page.bigButton.onClick();
    EXPECT_TRUE (player.isBigOpen());
    page.bigButton.onClick();
    EXPECT_FALSE (player.barOpen);
    EXPECT_FALSE (player.libraryOpen);

    // Showing the page puts the list on the playing entry at once.
    page.setVisible (false);
    // The page is hidden and moved away from the playing entry, so its return has something to
    // correct. JUCE reports a visibility change only when the value differs, which is why it is
    // hidden first.
    page.selectedRow = 2;
    page.scrollShown = page.scrollTarget = 0.0f;
    page.setVisible (true);
    EXPECT_EQ (page.selectedRow, 31);
    EXPECT_GT (page.scrollTarget, 0.0f);
    EXPECT_EQ (page.scrollShown, page.scrollTarget) << "no slide on arrival";
}

TEST_F (MediaPageRows, DroppedFilesGoToTheImport)
{
    const auto words = textFile ("notes.txt");
    page.fileDragEnter ({ words }, 5, 5);
    EXPECT_TRUE (page.dropHover);
    page.filesDropped ({ words }, 5, 5);
    EXPECT_FALSE (page.dropHover);
    EXPECT_EQ (lastMessage(), "NOT ADDED: NOT AN AUDIO FILE") << "the import says why";

    textFile ("fake.wav");
    // One file is named directly and the rest come through the folder, so the skipped file in the
    // message has to be one found inside it.
    page.filesDropped ({ wav ("one.wav"), folder.getFullPathName() }, 5, 5);
    EXPECT_EQ (lastMessage(), "ADDED 1 FILES  (1 SKIPPED - NOT AUDIO)") << "files and folders alike";
}

TEST (PlayMark, TakesTheSameWidthAsGlyphAndAsPath)
{
    const auto font = juce::Font (20.0f);
    juce::Image image (juce::Image::ARGB, 60, 30, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    // The last argument chooses between the drawn triangle and the font's glyph. Both have to
    // report the same width, or what follows the mark would shift with the font.
    const float asPath = drawPlayMark (g, font, { 2.0f, 0.0f, 50.0f, 30.0f }, true);
    const float asGlyph = drawPlayMark (g, font, { 2.0f, 0.0f, 50.0f, 30.0f }, false);
    EXPECT_FLOAT_EQ (asPath, asGlyph);
    EXPECT_GT (asPath, 0.6f * font.getHeight());
    // The point is 4 px in from the left edge of the area and halfway down, where a mere outline
    // would leave the pixel mostly clear.
    EXPECT_GT (image.getPixelAt (6, 15).getAlpha(), 200) << "the triangle is filled";
    EXPECT_TRUE (bodyFaceLacksPlayMark()) << "the embedded Latin face has no such glyph";
}
