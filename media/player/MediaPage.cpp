/*
 * Shows the player's entries as a scrolling list and turns clicks, wheel steps, buttons and
 * dropped files into calls on the player. Selection moves go through scrollToSelection, which sets
 * scrollTarget and starts the timer; the timer eases scrollShown towards it and stops itself once
 * scroll and flash have settled. Hit testing and painting both work from scrollShown, so a click
 * lands on the row as drawn. The entry count and the current index are read from the player at
 * each use, so a kept selection is checked against the list again.
 */
#include "media/player/MediaPage.h"

#include "engine/PluginProcessor.h"
#include "media/player/MediaText.h"
#include "ui/look/DrawingHelpers.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/LookState.h"

#include <cmath>

namespace
{
// Where the page's detent ticks stand; one anchor for every page of the process.
float& pageDetentAnchor()
{
    static float anchor = 0.0f;
    return anchor;
}

// The buttons end at y = 6 + 28 = 34, which leaves 8 px above the list.
constexpr float listTop = 42.0f;
}

MediaPage::MediaPage (NewProjectAudioProcessor* p, LookRecord* record, MusicPlayer* musicPlayer)
    : processor (p), look (record), player (musicPlayer)
{
    // Checked in debug builds only; the other methods use the three pointers without testing them,
    // so they must stay valid as long as the page does.
    jassert (processor != nullptr && look != nullptr && player != nullptr);
    setWantsKeyboardFocus (false);

    for (auto* b : { &addButton, &previousButton, &playButton, &nextButton, &bigButton })
    {
        b->setWantsKeyboardFocus (false);
        addAndMakeVisible (*b);
    }

    addButton.setTooltip ("ADD FILES - songs or whole folders (wav, mp3, aiff, flac, ogg). You can also drag files straight onto this page.");
    bigButton.setTooltip ("BIG PLAYER - the full music player.");

    addButton.onClick = [this] { player->chooseFilesToImport(); };
    previousButton.onClick = [this]
    {
        // The player moves first; its new currentIndex is then read back, so the selection follows
        // whatever entry it chose.
        player->previousEntry();
        selectedRow = player->currentIndex;
        scrollToSelection();
    };
    playButton.onClick = [this]
    {
        player->togglePlayPause();
        repaint();
    };
    nextButton.onClick = [this]
    {
        player->nextEntry (false);
        selectedRow = player->currentIndex;
        scrollToSelection();
    };
    bigButton.onClick = [this]
    {
        // Both flags get the same value, so the bar and the library open and close together.
        const bool open = ! player->isBigOpen();
        player->barOpen = player->libraryOpen = open;
    };
}

MediaPage::~MediaPage()
{
    stopTimer();
}

//==============================================================================
float MediaPage::rowHeight() const
{
    // Grows with the font so that a taller face still fits: a height of 18 gives the minimum of
    // 34, a height of 20 gives 36.
    return juce::jmax (34.0f, bodyFont (13.0f, true).getHeight() + 16.0f);
}

float MediaPage::footerHeight() const
{
    return juce::jmax (22.0f, bodyFont (9.5f, true).getHeight() + 10.0f);
}

juce::Rectangle<float> MediaPage::listArea() const
{
    // With a height of 400 and a footer of 22 the list is 334 high and ends at 376, 2 px above the
    // hint line. The 12 px left free on the right hold the scroll bar.
    return { 6.0f, listTop, juce::jmax (0.0f, (float) getWidth() - 18.0f),
             juce::jmax (0.0f, (float) getHeight() - 40.0f - footerHeight() - 4.0f) };
}

float MediaPage::maxScroll() const
{
    // 0 while all rows fit; 20 rows of 34 in a height of 334 give 680 - 334 = 346.
    return juce::jmax (0.0f, rowHeight() * (float) entryCount() - listArea().getHeight());
}

int MediaPage::rowAt (juce::Point<float> point) const
{
    const auto list = listArea();

    // Rows cut off by the list's edges reach under the buttons and the hint line; a point there
    // must not hit them.
    if (! list.contains (point))
        return -1;

    const float rh = rowHeight();

    for (int i = 0; i < entryCount(); ++i)
    {
        // The same position as in paint but without its 2 px inset, so the gaps between the
        // painted boxes belong to a row too.
        const float top = listTop + (float) i * rh - scrollShown;
        if (point.y >= top && point.y < top + rh)
            return i;
    }

    return -1;
}

//==============================================================================
void MediaPage::moveSelection (int step)
{
    const int count = entryCount();

    if (count == 0)
        return;

    // With nothing selected, the step counts from the current entry: current 3 and step 1 select
    // row 4. At either end the clamp holds the selection in place, without wrapping round.
    const int base = selectedRow >= 0 ? selectedRow : player->currentIndex;
    selectedRow = juce::jlimit (0, count - 1, base + step);
    selectionFlash = 1.0f;
    scrollToSelection();
}

void MediaPage::playSelected()
{
    // The upper bound is tested against the list as it is now, not as it was when the row was
    // selected.
    if (selectedRow >= 0 && selectedRow < entryCount())
    {
        if (selectedRow == player->currentIndex)
            player->pressPlayPause();
        else
            player->playEntry (selectedRow);
    }
    repaint();
}

void MediaPage::jumpSection (int direction)
{
    const int count = entryCount();

    if (count == 0)
        return;

    const int base = selectedRow >= 0 ? selectedRow : juce::jmax (0, player->currentIndex);
    int target;

    if (direction <= 0)
    {
        // From any row past the first file the jump lands on the first file; from the first file
        // or a song it lands on row 0.
        target = base < MusicPlayer::radioCount + 1 ? 0 : MusicPlayer::radioCount;
    }
    else
    {
        // Nothing to do when the selection is already among the files, or when there are no files
        // and the target row would not exist.
        if (base > MusicPlayer::radioCount - 1 || count < MusicPlayer::radioCount + 1)
            return;
        target = MusicPlayer::radioCount;
    }

    selectedRow = target;
    selectionFlash = 1.0f;
    scrollToSelection();
}

// Scrolls by the least amount that brings the whole row into view. With rows of 34 and a list
// height of 334, row 12 spans 408 to 442 and moves the target from 0 to 108; going back to row 2
// then moves it to 68. It works on scrollTarget rather than scrollShown, so quick steps build on
// where the list is heading.
void MediaPage::scrollToSelection()
{
    const float rh = rowHeight();
    const float top = (float) juce::jmax (selectedRow, 0) * rh;
    const float height = listArea().getHeight();

    if (scrollTarget > top)
        scrollTarget = top;
    if (top + rh > height + scrollTarget)
        scrollTarget = top + rh - height;

    scrollTarget = juce::jlimit (0.0f, maxScroll(), scrollTarget);
    startTimer (16);
    repaint();
}

void MediaPage::clampScroll (bool snap)
{
    // The range shrinks when the list gets taller or loses entries, so an old target can lie past
    // the new end.
    scrollTarget = juce::jlimit (0.0f, maxScroll(), scrollTarget);
    if (snap)
        scrollShown = scrollTarget;
}

void MediaPage::timerCallback()
{
    // Each tick covers a quarter of what is left: a distance of 100 becomes 75, then 56.25. The
    // flash falls from 1 to below 0.02 in 38 ticks, about 0.6 s.
    scrollShown += (scrollTarget - scrollShown) * 0.25f;
    selectionFlash *= 0.9f;

    // The easing only approaches its target, so the last 0.3 px are closed in one step. One timer
    // drives both the scroll and the flash, so it may stop only when both are done.
    if (std::abs (scrollTarget - scrollShown) < 0.3f && selectionFlash < 0.02f)
    {
        scrollShown = scrollTarget;
        selectionFlash = 0.0f;
        stopTimer();
    }
    repaint();
}

//==============================================================================
void MediaPage::resized()
{
    const int W = getWidth();
    addButton.setBounds (8, 6, 112, 28);
    previousButton.setBounds (128, 6, 40, 28);
    playButton.setBounds (172, 6, 70, 28);
    nextButton.setBounds (246, 6, 40, 28);
    bigButton.setBounds (W - 112, 6, 104, 28);
    // The list height has just changed; snapping avoids a frame scrolled past the end.
    clampScroll (true);
}

void MediaPage::visibilityChanged()
{
    if (! isVisible())
        return;

    selectedRow = player->currentIndex;
    scrollToSelection();
    // Overrides the easing that scrollToSelection has just started, so the page appears already
    // scrolled to the current entry.
    scrollShown = scrollTarget;
}

void MediaPage::mouseUp (const juce::MouseEvent& e)
{
    const int row = rowAt (e.position);

    if (row < 0)
        return;

    // The release alone decides, with any button; there is no double click.
    selectedRow = row;
    // The list is not scrolled here, so a row that is partly cut off stays under the pointer.
    if (row == player->currentIndex)
        player->pressPlayPause();
    else
        player->playEntry (row);
    repaint();
}

void MediaPage::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Purely horizontal wheel movement is ignored.
    if (std::abs (wheel.deltaY) < 0.0001f)
        return;

    // The wheel moves the selection, one row per event whatever the size of the delta, and the
    // list follows it.
    moveSelection (wheel.deltaY < 0.0f ? 1 : -1);
}

void MediaPage::mouseEnter (const juce::MouseEvent& e)
{
    pointer = e.position;
    pointerInside = true;
    repaint();
}

void MediaPage::mouseMove (const juce::MouseEvent& e)
{
    pointer = e.position;
    pointerInside = true;
    repaint();
}

void MediaPage::mouseExit (const juce::MouseEvent&)
{
    pointerInside = false;
    repaint();
}

void MediaPage::fileDragEnter (const juce::StringArray&, int, int)
{
    dropHover = true;
    repaint();
}

void MediaPage::fileDragExit (const juce::StringArray&)
{
    dropHover = false;
    repaint();
}

void MediaPage::filesDropped (const juce::StringArray& files, int, int)
{
    // A drop ends the drag without a fileDragExit call, so the wash has to be cleared here as
    // well.
    dropHover = false;

    if (! files.isEmpty())
        player->importAudioFiles (files, true);
    repaint();
}

//==============================================================================
void MediaPage::paint (juce::Graphics& g)
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    const juce::Colour skin (look->skinColour);
    const juce::Colour white (0xffffffffu);
    const int count = entryCount();
    // Read once per frame, so the button's text and the play mark in the row agree. JUCE repaints
    // a button only when its text really changes, so setting it during paint starts no repaint
    // loop.
    const bool playing = processor->isMediaPlaying();
    const int current = player->currentIndex;

    // Detents follow the list as it scrolls.
    followWithDetents (pageDetentAnchor(), scrollShown, 36.0f);

    // Background.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0a0d17u), 0.0f, 0.0f, juce::Colour (0xff05060bu), 0.0f, H, false));
    g.fillAll();

    // The play button follows the transport.
    playButton.setButtonText (playing ? "PAUSE" : "PLAY");
    // Pulls the selection back when the list has become shorter; an empty list gives -1, which
    // means nothing is selected.
    selectedRow = juce::jmin (selectedRow, count - 1);

    // Rows.
    const auto list = listArea();
    const float rh = rowHeight();
    {
        juce::Graphics::ScopedSaveState state (g);
        // Without the clip, rows cut by the list's edges would paint over the hint line and the
        // strip below the buttons.
        g.reduceClipRegion (list.getSmallestIntegerContainer());

        // Only rows in view are drawn. Scrolled by 100 with rows of 34 and a height of 334, first
        // is 2 and last is 2 + 9 + 2 = 13, so rows 2 to 12 are drawn; the extra 2 cover the cut
        // rows at both ends.
        const int first = juce::jmax (0, (int) std::floor (scrollShown / rh));
        const int last = juce::jmin (count, first + (int) std::floor (list.getHeight() / rh) + 2);
        const float boxWidth = juce::jmax (0.0f, list.getWidth() - 4.0f);
        // Width of the subtitle column: 128 in a box of 400, and capped at 150 in a box of 600.
        const float P = juce::jmin (0.32f * boxWidth, 150.0f);
        const auto titleFont = bodyFont (13.0f, true);
        const bool markAsPath = bodyFaceLacksPlayMark();

        for (int i = first; i < last; ++i)
        {
            const auto& e = player->entries[(size_t) i];
            const float y = listTop + (float) i * rh - scrollShown + 2.0f;
            const juce::Rectangle<float> box (8.0f, y, boxWidth, juce::jmax (0.0f, rh - 4.0f));
            const bool isCurrent = i == current;

            // The current entry keeps its tint under the pointer. Other rows need pointerInside as
            // well, because the last position is kept after the pointer leaves.
            if (isCurrent)
                g.setColour (skin.withAlpha ((juce::uint8) 0x42));
            else
                g.setColour (white.withAlpha (pointerInside && pointer.x >= 8.0f && box.contains (pointer) ? 0.07f : 0.035f));
            g.fillRoundedRectangle (box, 7.0f);

            if (i == selectedRow)
            {
                // Full strength right after a move, settling at 0.55.
                g.setColour (white.withAlpha (0.55f + 0.45f * selectionFlash));
                g.drawRoundedRectangle (box, 7.0f, 1.6f);
            }

            if (i == MusicPlayer::radioCount)
            {
                g.setColour (white.withAlpha (0.14f));
                // Runs exactly on the border between the last song's row and the first file's, as
                // y includes the 2 px inset.
                g.drawLine (12.0f, y - 2.0f, list.getWidth(), y - 2.0f, 1.0f);
            }

            const juce::Rectangle<float> badge (16.0f, box.getCentreY() - 8.0f, 44.0f, 16.0f);
            const auto badgeColour = e.isRadio ? skin : juce::Colour (0xff3fe0b0u);
            g.setColour (badgeColour.withAlpha ((juce::uint8) 0x38));
            g.fillRoundedRectangle (badge, 4.0f);
            g.setColour (e.isRadio ? skin.brighter (0.5f) : badgeColour);
            g.setFont (bodyFont (8.5f, true));
            drawFitText (g, e.isRadio ? "RADIO" : "FILE", badge, juce::Justification::centred);

            // Title and subtitle meet without overlapping: in a box of 400 the title spans 70 to
            // 270 and the subtitle starts at 400 + 8 - 128 - 10 = 270.
            auto titleBox = juce::Rectangle<float> (70.0f, y, box.getWidth() - 52.0f - P - 20.0f, box.getHeight());
            g.setColour (isCurrent ? white : juce::Colour (0xffdfe3ecu));
            g.setFont (titleFont);
            if (isCurrent && playing)
            {
                const auto mark = drawPlayMark (g, fontForText (titleFont, e.title), titleBox, markAsPath);
                // The title gives up the width taken by the mark, so its text starts after it.
                titleBox.removeFromLeft (mark);
            }
            drawTextAsIs (g, e.title, titleBox, juce::Justification::centredLeft);

            g.setColour (juce::Colour (0xff9aa3b8u));
            g.setFont (bodyFont (10.0f, LookState::boldText));
            drawTextAsIs (g, e.subtitle, { box.getWidth() + 8.0f - P - 10.0f, y, P, box.getHeight() },
                          juce::Justification::centredRight);
        }

        // Edge fades.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0a0d17u), 0.0f, list.getY(),
                                                 juce::Colour (0x000a0d17u), 0.0f, list.getY() + 10.0f, false));
        g.fillRect (list.withHeight (10.0f));
        // The clear end of the gradient has the same RGB as the solid end, so only the opacity
        // changes along the fade.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0x0005060bu), 0.0f, list.getBottom() - 10.0f,
                                                 juce::Colour (0xff05060bu), 0.0f, list.getBottom(), false));
        g.fillRect (list.withTrimmedTop (juce::jmax (0.0f, list.getHeight() - 10.0f)));
    }

    // Scroll bar.
    const float content = rh * (float) count;
    // Besides hiding a bar that has nothing to scroll, this keeps the divisor content - lh above
    // 1.
    if (content - list.getHeight() > 1.0f)
    {
        const float lh = list.getHeight();
        g.setColour (white.withAlpha ((juce::uint8) 0x12));
        g.fillRoundedRectangle (list.getRight() + 1.0f, list.getY() + 2.0f, 4.0f, lh - 4.0f, 2.0f);
        // For a content of 680 and a height of 334 the thumb is about 162 long; at the full scroll
        // of 346 it is shifted by 330 - 162 = 168 and ends level with the track. The minimum of 18
        // keeps it visible in long lists.
        const float thumb = juce::jmax (18.0f, lh * (lh - 4.0f) / content);
        const float ty = list.getY() + 2.0f + scrollShown / (content - lh) * (lh - 4.0f - thumb);
        g.setColour (skin.brighter (0.3f));
        g.fillRoundedRectangle (list.getRight() + 1.0f, ty, 4.0f, thumb, 2.0f);
    }

    // Hint line.
    const float f = juce::jmin (H, footerHeight());
    g.setColour (skin.brighter (0.4f).withAlpha ((juce::uint8) 0xd9));
    g.setFont (bodyFont (9.5f, true));
    // While the list holds no files beyond the built-in songs, the hint invites a drop.
    drawFitText (g, count <= MusicPlayer::radioCount ? "DROP AUDIO FILES HERE  -  UP / DOWN TO BROWSE  -  ENTER PLAY / PAUSE"
                                                     : "UP / DOWN OR SCROLL TO BROWSE  -  ENTER OR CLICK PLAY / PAUSE",
                 juce::Rectangle<float> (0.0f, H - f, W, f), juce::Justification::centred);
}

// JUCE calls this after the child components have painted; anything drawn in paint would lie
// beneath them.
void MediaPage::paintOverChildren (juce::Graphics& g)
{
    // The drop wash covers the buttons too.
    if (dropHover)
    {
        const juce::Colour skin (look->skinColour);
        const juce::Colour white (0xffffffffu);
        g.setColour (skin.withAlpha (0.2f));
        g.fillAll();
        g.setColour (skin);
        g.drawRect (getLocalBounds().toFloat(), 2.0f);
        g.setColour (white);
        g.setFont (bodyFont (16.0f, true));
        drawFitText (g, "DROP TO ADD", getLocalBounds(), juce::Justification::centred);
    }
}
