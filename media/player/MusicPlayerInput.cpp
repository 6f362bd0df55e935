/*
 * Turns the component's size and its two open amounts into rectangles, and turns mouse input on
 * those rectangles into transport calls, settings changes and scrolling. A press records what it
 * grabbed in dragMode; mouseDrag and mouseUp act on that value, and the release resets it. List
 * presses are decided only on release, because until then they may still become a scroll. List
 * geometry is computed afresh from the open amounts, while bar hits use the stored layout, so the
 * press, drag and release handlers refresh it first. Scrolling by drag or wheel writes
 * scrollTarget and scrollVelocity, not scrollShown, which is the offset that hit testing reads.
 */
#include "media/player/MusicPlayer.h"

#include "engine/PluginProcessor.h"
#include "platform/Opener.h"
#include "ui/i18n/Translate.h"

#include <cmath>

// Fractions are dropped and minutes run on past the hour: 65.9 gives "1:05" and 3725 gives
// "62:05". A positive time below one second gives "0:00", unlike zero itself.
juce::String formatPlayTime (double seconds)
{
    if (! std::isfinite (seconds) || seconds <= 0.0)
        return "--:--";

    // Truncated to whole seconds; a billion seconds is far past any file's length and keeps the cast defined.
    const auto whole = (juce::int64) juce::jmin (seconds, 1.0e9);
    return juce::String (whole / 60) + ":" + juce::String (whole % 60).paddedLeft ('0', 2);
}

//==============================================================================
MusicPlayer::Layout MusicPlayer::computeLayout() const
{
    Layout l;
    const auto W = (float) getWidth(), H = (float) getHeight();

    // With barAmount 0 the bar's top lies on the component's bottom edge, so the bar is just out
    // of view; at 1 it stands 84 px higher. The other rectangles hang off barTop and slide along
    // with it.
    l.barTop = H - barHeight * barAmount;
    l.bar = { 0.0f, l.barTop, W, barHeight };

    const float open = juce::jlimit (0.0f, 1.0f, libraryAmount);
    // Cubic ease-out: an amount of 0.5 gives 1 - 0.125 = 0.875, so the panel has already risen
    // 171.5 of its 196 px. At 0 its top is 6 px above the bar, where paint clips it away entirely.
    const float ease = 1.0f - (1.0f - open) * (1.0f - open) * (1.0f - open);
    l.library = { 80.0f, l.barTop - 6.0f - libraryHeight * ease, W - 160.0f, libraryHeight };

    l.m = l.barTop + 30.0f;
    l.v = juce::jlimit (54.0f, 90.0f, 0.09f * W);
    // Centres the transport unless that would run it into the volume group. At W = 800, v is 72
    // and cx is min(404, 400) = 400; at W = 700, v is 63 and cx is 313 instead of 350, which keeps
    // the repeat button 18 px left of the speaker and the pill.
    l.cx = juce::jmin (W - 324.0f - l.v, W / 2.0f);

    const auto icon = [&] (float x) { return juce::Rectangle<float> (x, l.m - 13.0f, 26.0f, 26.0f); };
    l.hide = icon (W - 46.0f);
    l.libraryButton = icon (W - 77.0f);
    l.addSongs = icon (W - 108.0f);
    l.addFolder = icon (W - 139.0f);
    l.downloads = icon (W - 170.0f);
    l.volume = { W - 184.0f - l.v, l.m - 2.5f, l.v, 5.0f };
    // The pill starts 22 px left of the volume bar, under the speaker drawn there, and ends level
    // with the bar's right end.
    l.thruFx = { W - 206.0f - l.v, l.m + 12.0f, l.v + 22.0f, 18.0f };
    l.play = { l.cx - 18.0f, l.m - 18.0f, 36.0f, 36.0f };
    l.previous = { l.cx - 60.0f, l.m - 12.0f, 24.0f, 24.0f };
    l.next = { l.cx + 36.0f, l.m - 12.0f, 24.0f, 24.0f };
    l.shuffleButton = { l.cx - 100.0f, l.m - 11.0f, 22.0f, 22.0f };
    l.repeat = { l.cx + 78.0f, l.m - 11.0f, 22.0f, 22.0f };
    // The 60 px minimum keeps the width above zero, which dragStep divides by.
    l.seek = { 136.0f, l.barTop + 64.0f, juce::jmax (60.0f, W - 400.0f - l.v), 5.0f };
    return l;
}

juce::Rectangle<float> MusicPlayer::listArea() const
{
    const auto library = libraryArea();
    // The height comes to 112 px. maxScroll subtracts the same expression, so the two must change
    // together or the last rows will not scroll fully into view.
    return { library.getX() + 12.0f, library.getY() + 58.0f, juce::jmax (0.0f, library.getWidth() - 24.0f),
             libraryHeight - 52.0f - 20.0f - 12.0f };
}

float MusicPlayer::maxScroll() const
{
    int rows = 0, headers = 0;
    countVisible (rows, headers);
    // With only the 56 built-in songs showing: 56 * 38 + 26 + 30 - 112 = 2072. The 30 px are spare
    // room below the last row; a list shorter than the area gives 0.
    return juce::jmax (0.0f, rowHeight * (float) rows + headerHeight * (float) headers + 30.0f
                                 - (libraryHeight - 52.0f - 20.0f - 12.0f));
}

float MusicPlayer::clampedScroll() const
{
    // The shown offset can lie beyond the end once a search or a removal shortens the list, so it
    // is limited on reading.
    return juce::jlimit (0.0f, maxScroll(), scrollShown);
}

int MusicPlayer::rowAt (juce::Point<float> point) const
{
    const auto list = listArea();

    if (! list.contains (point))
        return -1;

    // Walks down the content the way it is stacked: a 26 px header before the first matching entry
    // of a section, then 38 px for each match. Unscrolled, a point 10 px into the list is on a
    // header and one at 30 px is on the first row. A section without matches takes no space.
    float y = list.getY() - clampedScroll();
    bool radioHeader = false, fileHeader = false;

    for (int i = 0; i < (int) entries.size(); ++i)
    {
        if (! matchesSearch (i))
            continue;

        auto& header = i < radioCount ? radioHeader : fileHeader;
        if (! header)
        {
            header = true;
            y += headerHeight;
        }

        if (point.y < y)
            return -1;   // on a header
        if (point.y < y + rowHeight)
            return i;

        y += rowHeight;
    }

    return -1;
}

MusicPlayer::BarControl MusicPlayer::barControlAt (juce::Point<float> p) const
{
    // Reads the stored layout, so updateLayout must have run since the size or the open amounts
    // last changed.
    const auto& l = layout;

    if (! l.bar.contains (p))
        return noControl;

    const std::pair<const juce::Rectangle<float>*, BarControl> order[] {
        { &l.play, playControl }, { &l.next, nextControl }, { &l.previous, previousControl },
        { &l.shuffleButton, shuffleControl }, { &l.repeat, repeatControl }, { &l.libraryButton, libraryControl },
        { &l.addSongs, addSongsControl }, { &l.addFolder, addFolderControl }, { &l.downloads, downloadsControl },
        { &l.hide, hideControl }, { &l.thruFx, thruFxControl }
    };

    for (const auto& [box, control] : order)
        if (box->contains (p))
            return control;

    if (l.seek.expanded (0.0f, 8.0f).contains (p))
        return seekControl;
    if (l.volume.expanded (0.0f, 6.0f).contains (p))
        return volumeControl;

    return noControl;
}

//==============================================================================
void MusicPlayer::mouseDown (const juce::MouseEvent& e)
{
    updateLayout();
    const auto p = e.position;
    pointer = p;
    pointerInside = true;

    // The bar takes a press before the library does, and neither reacts until it is more than half
    // open.
    if (barAmount > 0.5f && layout.bar.contains (p))
    {
        const auto& l = layout;

        if (l.play.contains (p))                 pressPlayPause();
        else if (l.next.contains (p))            nextEntry (false);
        else if (l.previous.contains (p))        previousEntry();
        else if (l.shuffleButton.contains (p))   shuffle = ! shuffle;
        else if (l.repeat.contains (p))          repeatMode = (repeatMode + 1) % 3;
        else if (l.libraryButton.contains (p))   libraryOpen = ! libraryOpen;
        else if (l.addSongs.contains (p))        chooseFilesToImport();
        else if (l.addFolder.contains (p))       chooseFolderToImport();
        else if (l.downloads.contains (p))       chooseFromDownloads();
        else if (l.hide.contains (p))            barOpen = libraryOpen = false;
        else if (l.thruFx.contains (p))
        {
            settings->bgmThruFx = ! settings->bgmThruFx;
            processor->musicThruFx.store (settings->bgmThruFx);
            if (onSettingsChanged)
                onSettingsChanged();
            message (settings->bgmThruFx ? "MUSIC RUNS THROUGH THE FX" : "MUSIC BYPASSES THE FX");
        }
        else if (l.seek.expanded (0.0f, 6.0f).contains (p))
        {
            dragMode = 1;
            // Applying the press at once makes a plain click on the bar seek, without any drag.
            dragStep (e);
        }
        else if (l.volume.expanded (0.0f, 6.0f).contains (p))
        {
            dragMode = 2;
            dragStep (e);
        }
        repaint();
        return;
    }

    if (libraryAmount > 0.5f && layout.library.contains (p))
    {
        // The header's buttons scroll with the list: only where they show can they be hit.
        const bool inList = listArea().contains (p);

        if (radioTab.contains (p))
            jumpToSection (0);
        else if (filesTab.contains (p))
            jumpToSection (1);
        else if (searchBox.contains (p))
        {
            if (onSearchRequested)
                onSearchRequested();
        }
        else if (inList && pickButton.contains (p))
        {
            // Leaving pick mode drops the picks. Switching either way disarms a pending removal
            // confirmation.
            if (pickMode)
                pickedPaths.clear();
            pickMode = ! pickMode;
            removeConfirmAt = 0.0;
            repaint();
        }
        else if (inList && removeButton.contains (p))
            removePicked();
        else if (inList && clearAllButton.contains (p))
            clearAllImported();
        else
        {
            const int row = rowAt (p);

            if (e.mods.isRightButtonDown() && row >= 0 && ! entries[(size_t) row].isRadio)
            {
                openFileMenu (e, row);
                // Returning before dragMode is set means the release of this press neither plays
                // nor picks the row.
                return;
            }

            dragMode = 3;
            pressedRow = row;
            dragStarted = false;
            scrollVelocity = 0.0f;
            // Starting from the shown offset stops a running glide under the pointer, and
            // grabScroll becomes the origin for the whole drag.
            scrollTarget = grabScroll = scrollShown;
            lastDragY = p.y;
            lastDragTimeMs = now();
        }
    }
}

void MusicPlayer::dragStep (const juce::MouseEvent& e)
{
    const auto& l = layout;

    if (dragMode == 1)
    {
        if (currentIndex < 0)
            return;
        const float fraction = juce::jlimit (0.0f, 1.0f, (e.position.x - l.seek.getX()) / l.seek.getWidth());
        // The one second minimum leaves a small range when no length is known. For a 180 s song, a
        // press a quarter of the way along seeks to 45 s.
        processor->seekMedia (juce::jmax (1.0, processor->getMediaLengthSeconds()) * fraction);
    }
    else if (dragMode == 2)
    {
        const float value = juce::jlimit (0.0f, 1.0f, (e.position.x - l.volume.getX()) / l.volume.getWidth());
        settings->bgmVolume = value;
        // The processor gets the new volume on every step, but saving waits for mouseUp, so one
        // drag saves once.
        processor->musicVolume.store (value);
    }
    repaint();
}

void MusicPlayer::mouseDrag (const juce::MouseEvent& e)
{
    updateLayout();
    pointer = e.position;

    if (dragMode == 1 || dragMode == 2)
    {
        dragStep (e);
        return;
    }

    if (dragMode != 3)
        return;

    if (! dragStarted)
    {
        // Below 6 px of travel, rounded, the press still counts as a click, so a slightly shaky
        // hand can play or pick a row.
        if (juce::roundToInt (e.position.getDistanceFrom (e.mouseDownPosition)) < 6)
            return;
        dragStarted = true;
    }

    scrollTarget = juce::jlimit (0.0f, maxScroll(), grabScroll - (float) juce::roundToInt (e.position.y - e.mouseDownPosition.y));

    const double t = now();
    const double dtMs = juce::jmax (1.0, t - lastDragTimeMs);
    // Smoothed speed, negated because moving the pointer down lowers the offset. Moving 10 px down
    // in 20 ms is 500 px/s, so a velocity of 0 becomes -200, then -320 after an equal step. The 1
    // ms minimum above prevents division by zero.
    scrollVelocity = 0.6f * scrollVelocity - 0.4f * (float) ((e.position.y - lastDragY) / (dtMs / 1000.0));
    lastDragY = e.position.y;
    lastDragTimeMs = t;
}

void MusicPlayer::mouseUp (const juce::MouseEvent& e)
{
    updateLayout();

    if (dragMode == 2)
    {
        if (onSettingsChanged)
            onSettingsChanged();
    }
    else if (dragMode == 3)
    {
        if (dragStarted)
        {
            scrollVelocity = juce::jlimit (-4000.0f, 4000.0f, scrollVelocity);
        }
        else if (pressedRow >= 0 && rowAt (e.position) == pressedRow)
        {
            // In pick mode only imported files can be picked; a click on a built-in song still
            // plays it.
            if (pickMode && ! entries[(size_t) pressedRow].isRadio)
                togglePick (pressedRow);
            else
                playEntry (pressedRow);
        }
    }

    pressedRow = -1;
    dragStarted = false;
    dragMode = 0;
    repaint();
}

void MusicPlayer::mouseMove (const juce::MouseEvent& e)
{
    pointer = e.position;
    pointerInside = true;
    hoveredRow = libraryAmount > 0.5f ? rowAt (e.position) : -1;
}

void MusicPlayer::mouseExit (const juce::MouseEvent&)
{
    pointerInside = false;
    hoveredRow = -1;
}

void MusicPlayer::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (libraryAmount > 0.5f && libraryArea().contains (e.position))
    {
        scrollVelocity = 0.0f;
        // Steps build on the target rather than the shown offset, so quick notches add up. A
        // deltaY of 0.1 moves 42 px, or 25.2 px on a smooth device.
        scrollTarget = juce::jlimit (0.0f, maxScroll(), scrollTarget - wheel.deltaY * 420.0f * (wheel.isSmooth ? 0.6f : 1.0f));
        return;
    }

    juce::Component::mouseWheelMove (e, wheel);
}

juce::Path MusicPlayer::getShape() const
{
    const auto l = computeLayout();
    juce::Path path;
    // The library overlaps the bar while it slides; non-zero winding keeps that overlap part of
    // the shape instead of cutting a hole.
    path.setUsingNonZeroWinding (true);

    if (barAmount > 0.01f)
        path.addRoundedRectangle (4.0f, l.barTop + 3.0f, juce::jmax (0.0f, (float) getWidth() - 8.0f), 78.0f, 14.0f);

    if (libraryAmount > 0.01f && l.library.getHeight() > 1.0f)
        path.addRoundedRectangle (l.library.getX() + 0.7f, l.library.getY() + 0.7f,
                                  juce::jmax (0.0f, l.library.getWidth() - 1.4f),
                                  juce::jmax (0.0f, l.library.getHeight() - 1.4f), 12.0f);
    return path;
}

//==============================================================================
// The file menu of an imported song.

void MusicPlayer::openFileMenu (const juce::MouseEvent& e, int row)
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&getLookAndFeel());
    menu.addItem (1, ::translate ("Play"));
    menu.addItem (2, ::translate ("Show in folder"));
    menu.addItem (3, ::translate ("Remove from library"));

    const auto at = e.getScreenPosition();
    // The menu answers later, when the player may be gone, so the callback holds a safe pointer
    // and its own copy of the path.
    juce::Component::SafePointer<MusicPlayer> safe (this);
    const auto path = entries[(size_t) row].path;
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea ({ at.x, at.y, 1, 1 }),
                        [safe, row, path] (int result)
                        {
                            if (auto* player = safe.getComponent())
                                player->fileMenuChosen (result, row, path);
                        });
}

void MusicPlayer::fileMenuChosen (int result, int row, const juce::String& path)
{
    switch (result)
    {
        case 1:
            playEntry (row);
            break;
        case 2:
            qsPlatform::revealInFileManager (juce::File (path).getParentDirectory());
            break;
        case 3:
        {
            // The one playing is known by its path: the list may have changed since the menu opened.
            const bool removesCurrent = isCurrentPath (path);
            settings->tracks.removeString (path);
            if (removesCurrent)
            {
                stopPlayback();
                clearCurrent();
            }
            if (onSettingsChanged)
                onSettingsChanged();
            // The rows are built from the track list, so this must follow the removal above.
            rebuildSongList();
            break;
        }
        default:
            break;
    }
}
