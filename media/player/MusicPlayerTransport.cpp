/*
 * Decides which entry plays and moves the bar, the library and its scrolling one step further on
 * each tick. Buttons and the end of a song both lead to playEntry, which makes an entry current
 * once its source has been selected or loaded; a currentIndex below 0 means nothing was started.
 * tick eases the slides, calls nextEntry when the media has finished and then repaints as little
 * as it can, by comparing visualStateKey with the key of the last wide repaint.
 */
#include "media/player/MusicPlayer.h"

#include "engine/PluginProcessor.h"
#include "ui/look/DrawingHelpers.h"

#include <cmath>

namespace
{
// Where the library's detent ticks stand; one anchor for every player of the process.
float& libraryDetentAnchor()
{
    static float anchor = 0.0f;
    return anchor;
}

int randomEntry (int count)
{
    // nextInt needs a positive bound, so an empty list yields 0, which playEntry then refuses.
    juce::Random random;   // seeded from the clock, as a shuffle should be
    return random.nextInt (juce::jmax (1, count));
}
}

bool MusicPlayer::playEntry (int index)
{
    if (index < 0 || index >= (int) entries.size())
        return false;

    const auto& entry = entries[(size_t) index];

    if (entry.isRadio)
    {
        processor->selectSong (entry.songIndex);
    }
    else if (! processor->loadMediaFile (juce::File (entry.path)))
    {
        message ("CAN'T READ THAT FILE");
        // Leaving before setCurrent keeps the old currentIndex, so an unreadable file never
        // becomes the current entry.
        return false;
    }

    setCurrent (index);
    coverClock = 0.0f;
    message ("NOW PLAYING: " + entry.title.toUpperCase());
    repaint();
    return true;
}

void MusicPlayer::togglePlayPause()
{
    if (currentIndex >= 0)
    {
        processor->setMediaPlaying (! processor->isMediaPlaying());
        repaint();
        return;
    }

    playEntry (shuffle ? randomEntry ((int) entries.size()) : 0);
}

void MusicPlayer::pressPlayPause()
{
    // Read before the toggle, which flips the state the message depends on. If the toggle could
    // not start anything, currentIndex stays below 0 and the error message is not followed by a
    // second one.
    const bool wasPlaying = currentIndex >= 0 && processor->isMediaPlaying();
    togglePlayPause();

    if (currentIndex >= 0 && currentIndex < (int) entries.size())
        message (wasPlaying ? juce::String ("PAUSED")
                            : "PLAYING: " + entries[(size_t) currentIndex].title.toUpperCase());
    repaint();
}

void MusicPlayer::nextEntry (bool automatic)
{
    const int count = (int) entries.size();

    if (count == 0)
        return;

    bool started = true;

    if (automatic && repeatMode == 2 && currentIndex >= 0)
    {
        started = playEntry (currentIndex);
    }
    else if (shuffle && count > 1)
    {
        // Draws until the index differs from the current one. The loop can end only because count
        // is above 1; with a single entry it would draw 0 forever.
        int index = currentIndex;
        while (index == currentIndex)
            index = randomEntry (count);
        started = playEntry (index);
    }
    else if (automatic && repeatMode == 0 && currentIndex == count - 1)
    {
        stopPlayback();
    }
    else
    {
        // A skip by the user wraps even in repeatMode 0: of five entries, index 4 leads to 0. An
        // index of -1 also leads to 0.
        started = playEntry ((currentIndex + 1) % count);
    }

    // An unreadable file at a song's end stops the music instead of being tried again on every frame; the user's
    // next play, skip or pick tries again.
    if (automatic && ! started)
        stopPlayback();
}

void MusicPlayer::previousEntry()
{
    // With nothing started there is nothing to restart, whatever position the transport was left at.
    if (currentIndex >= 0 && processor->getMediaPositionSeconds() > 3.0)
    {
        processor->seekMedia (0.0);
        repaint();
        return;
    }

    const int count = (int) entries.size();
    // Adding count keeps the left side of % from going negative at the first entry: with five
    // entries, 0 becomes 4. An empty list gives 0, which playEntry refuses.
    playEntry ((currentIndex + count - 1) % juce::jmax (1, count));
}

//==============================================================================
void MusicPlayer::tick (float dt)
{
    dt = juce::jmax (0.0f, dt);

    // Covers a share of the remaining way, 16 % at dt = 0.016. The cap at 1 keeps a long frame
    // from overshooting: dt = 0.2 would otherwise move twice the distance.
    barAmount += ((barOpen ? 1.0f : 0.0f) - barAmount) * juce::jmin (1.0f, 10.0f * dt);
    libraryAmount += ((libraryOpen ? 1.0f : 0.0f) - libraryAmount) * juce::jmin (1.0f, 9.0f * dt);

    const bool playing = processor->isMediaPlaying();
    if (playing)
        coverClock += dt;
    runClock += dt;

    const float limit = maxScroll();

    if (! dragStarted)
    {
        if (std::abs (scrollVelocity) > 4.0f)
        {
            scrollTarget += scrollVelocity * dt;
            // Raising to the power of dt makes the slowdown independent of the frame rate: 1.5 %
            // of the speed is left after one second. Past either end it is halved on each tick as
            // well, and the clamp below brings the target back.
            scrollVelocity *= std::pow (0.015f, dt);
            if (scrollTarget < 0.0f || scrollTarget > limit)
                scrollVelocity *= 0.5f;
        }
        else
        {
            scrollVelocity = 0.0f;
        }
    }
    scrollTarget = juce::jlimit (0.0f, limit, scrollTarget);

    if (dragStarted)
    {
        scrollShown = scrollTarget;
    }
    else
    {
        scrollShown += (scrollTarget - scrollShown) * juce::jmin (1.0f, 16.0f * dt);
        if (std::abs (scrollTarget - scrollShown) < 0.2f)
            scrollShown = scrollTarget;
    }

    followWithDetents (libraryDetentAnchor(), scrollShown, 36.0f);

    // Stands before the early return below, so the next song also starts while the bar is hidden.
    if (playing && currentIndex >= 0 && processor->isMediaFinished())
        nextEntry (true);

    // Repaints: nothing while a file dialog is up or once everything has slid away.
    if (chooserShieldShown || (! barOpen && barAmount <= 0.002f && libraryAmount <= 0.002f))
        return;

    const bool settled = std::abs ((barOpen ? 1.0f : 0.0f) - barAmount) <= 0.002f
                         && std::abs ((libraryOpen ? 1.0f : 0.0f) - libraryAmount) <= 0.002f;
    const float band = (libraryOpen || libraryAmount > 0.002f) ? libraryHeight + 6.0f : 0.0f;
    // Besides giving the key, this call refreshes the layout that the partial repaints below read.
    const int key = visualStateKey();

    if (settled && band == 0.0f && barOpen && key == lastVisualKey)
    {
        // Only the moving parts: the seek bar with its times, the play button's halo and the cover.
        repaint (layout.seek.expanded (60.0f, 12.0f).getSmallestIntegerContainer());
        repaint (layout.play.expanded (28.0f).getSmallestIntegerContainer());
        repaint (juce::Rectangle<float> (12.0f, layout.barTop + 6.0f, 58.0f, 70.0f).getSmallestIntegerContainer());
        return;
    }

    lastVisualKey = key;
    const int top = juce::jmax (0, (int) std::floor ((float) getHeight() - barHeight - band - 8.0f));
    repaint (0, top, getWidth(), getHeight() - top);
}

int MusicPlayer::visualStateKey()
{
    updateLayout();

    const auto hover = pointerInside ? (int) barControlAt (pointer) : 0;
    const auto volume = juce::jlimit (0, 127, juce::roundToInt (settings->bgmVolume * 100.0f));

    // Packs 31 bits in all, so the result stays non-negative as an int. Each field is masked or
    // limited to its width, since a wider value would spill into its neighbour; a new field needs
    // room here.
    juce::uint32 key = (juce::uint32) hover & 15u;
    key = (key << 2) | ((juce::uint32) repeatMode & 3u);
    key = (key << 1) | (processor->isMediaPlaying() ? 1u : 0u);
    key = (key << 1) | (shuffle ? 1u : 0u);
    key = (key << 1) | (libraryOpen ? 1u : 0u);
    key = (key << 1) | (settings->bgmThruFx ? 1u : 0u);
    key = (key << 7) | (juce::uint32) volume;
    key = (key << 2) | ((juce::uint32) juce::jlimit (0, 2, dragMode));
    // The added 1 turns "nothing started" (-1) into 0 and keeps it apart from entry 0.
    key = (key << 12) | ((juce::uint32) (currentIndex + 1) & 4095u);
    return (int) key;
}

bool MusicPlayer::hitTest (int x, int y)
{
    updateLayout();
    const juce::Point<float> p ((float) x, (float) y);
    // A false answer lets the mouse through to what lies behind, so a panel stops catching clicks
    // once it has almost slid away.
    return (barAmount > 0.05f && layout.bar.contains (p)) || (libraryAmount > 0.05f && layout.library.contains (p));
}
