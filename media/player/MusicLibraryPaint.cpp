/*
 * Paints the library panel, from its frame and controls down to the scrolled song list. Painting
 * is also the layout pass: the boxes of the search field, the tabs and the file header's buttons
 * are stored in members as they are worked out. The list is one walk over entries with a running
 * y, radio songs first and files after, skipping what matchesSearch rejects. Its steps of
 * headerHeight and rowHeight must stay equal to those in rowTop, or scrolling to a row would miss
 * it. English words go to drawFitText, texts already translated or composed go to drawTextAsIs.
 */
#include "media/player/MusicPlayer.h"

#include "engine/PluginProcessor.h"
#include "media/player/MediaText.h"
#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"

namespace
{
const juce::Colour white (0xffffffffu);
const juce::Colour hotRed (0xffff5f6du);

/** Width of an English UI word once translated, in the face it is drawn with. */
float translatedWidth (const juce::Font& font, const juce::String& english)
{
    return textWidthAsIs (font, ::translate (english));
}

/** A tab or header button: fill, outline and its label centred. */
void drawPill (juce::Graphics& g, juce::Rectangle<float> box, float corner, juce::Colour fill, juce::Colour outline,
               float thickness, juce::Rectangle<float> outlineBox)
{
    // The label is left to the caller, who must set colour and font afterwards, as the outline
    // colour stays set. outlineBox is separate so that a caller can pull the outline in by 0.5 px,
    // which keeps a 1 px line inside the fill.
    g.setColour (fill);
    g.fillRoundedRectangle (box, corner);
    g.setColour (outline);
    g.drawRoundedRectangle (outlineBox, corner, thickness);
}
}

void MusicPlayer::paintLibrary (juce::Graphics& g)
{
    const auto L = layout.library;
    const juce::Colour skin (look->skinColour);
    const int count = (int) entries.size();
    // Not below 0 even when entries holds fewer than radioCount songs.
    const int files = juce::jmax (0, count - radioCount);
    const double nowMs = now();

    // Frame.
    const juce::Rectangle<float> B (L.getX() + 0.7f, L.getY() + 0.7f, L.getWidth() - 1.4f, libraryHeight - 1.4f);
    drawPanelBackdrop (g, B, 12.0f);
    drawPanelGlow (g, B, 12.0f);
    g.setColour (skin.withAlpha (0.4f));
    g.drawRoundedRectangle (B, 12.0f, 1.0f);

    // Title.
    const auto titleFont = bodyFont (17.0f, true);
    const float tw = translatedWidth (titleFont, "LIBRARY");
    // Room for the translated word plus 6 px, held between 80 and 190: a 60 px word gets 80, a 120
    // px word 126. The search box starts after it, so a long translation pushes that box to the
    // right.
    const float titleWidth = juce::jlimit (80.0f, 190.0f, tw + 6.0f);
    g.setColour (white);
    g.setFont (titleFont);
    drawFitText (g, "LIBRARY", juce::Rectangle<float> (L.getX() + 18.0f, L.getY() + 14.0f, titleWidth, 24.0f),
                 juce::Justification::centredLeft);

    // Search box.
    const bool searching = searchText.isNotEmpty();
    const auto searchFont = bodyFont (10.5f, true);
    const auto searchLabel = searching ? searchText : ::translate ("SEARCH");
    const float sw = textWidthAsIs (searchFont, searchLabel);
    // Starts 12 px after the title box. A 100 px label gives a 142 px box, of which 26 px on the
    // left hold the lens and 106 are left for the text. Labels wider than 178 px leave the box at
    // 220 with 184 px for the text, and drawTextAsIs squeezes what is longer.
    searchBox = { L.getX() + 30.0f + titleWidth, L.getY() + 13.0f, juce::jmin (sw + 42.0f, 220.0f), 26.0f };
    drawPill (g, searchBox, 13.0f, searching ? skin.withAlpha (0.3f) : white.withAlpha (0.05f),
              searching ? skin.brighter (0.3f) : white.withAlpha (0.2f), 1.0f, searchBox.reduced (0.5f));
    {
        const float cy = searchBox.getCentreY();
        g.setColour (white.withAlpha (0.8f));
        g.drawEllipse (searchBox.getX() + 11.0f, cy - 6.0f, 9.0f, 9.0f, 1.4f);
        g.drawLine (searchBox.getX() + 19.0f, cy + 2.0f, searchBox.getX() + 23.5f, cy + 6.5f, 1.6f);
    }
    g.setColour (searching ? white : white.withAlpha (0.7f));
    g.setFont (searchFont);
    drawTextAsIs (g, searchLabel, { searchBox.getX() + 26.0f, searchBox.getY(), searchBox.getWidth() - 36.0f, 26.0f },
                  juce::Justification::centredLeft);

    // Tabs, from the right edge leftwards. Their labels are composed from the translated word and a count.
    const auto tabFont = bodyFont (10.5f, true);
    const auto filesLabel = ::translate ("YOUR FILES") + "  " + juce::String (files);
    const auto radioLabel = ::translate ("RADIO") + "  " + juce::String (juce::jmin (count, radioCount));
    const float filesWidth = textWidthAsIs (tabFont, filesLabel) + 26.0f;
    const float radioWidth = textWidthAsIs (tabFont, radioLabel) + 26.0f;
    // Placed from the right: a 60 px label gives an 86 px tab ending 16 px from the panel edge.
    // The radio tab ends 8 px left of it, so a longer file count pushes the radio tab to the left.
    filesTab = { L.getRight() - 16.0f - filesWidth, L.getY() + 13.0f, filesWidth, 26.0f };
    radioTab = { filesTab.getX() - 8.0f - radioWidth, L.getY() + 13.0f, radioWidth, 26.0f };

    // A selected row decides which tab is lit. Without one the scroll position does, and the files
    // tab then needs at least one file.
    const bool filesActive = selectedIndex >= radioCount
                             || (selectedIndex < 0 && clampedScroll() > 2114.0f && count > radioCount);
    const auto drawTab = [&] (juce::Rectangle<float> tab, const juce::String& label, bool active, float idleAlpha)
    {
        if (active)
            drawPill (g, tab, 13.0f, skin.withAlpha (0.3f), skin.brighter (0.3f), 1.6f,
                      tab.reduced (0.5f).withHeight (25.0f));
        else
            drawPill (g, tab, 13.0f, white.withAlpha (0.05f), white.withAlpha (0.2f), 1.0f, tab.reduced (0.5f));
        g.setColour (active ? white : white.withAlpha (idleAlpha));
        g.setFont (tabFont);
        drawTextAsIs (g, label, tab, juce::Justification::centred);
    };
    drawTab (filesTab, filesLabel, filesActive, files == 0 ? 0.35f : 0.7f);
    drawTab (radioTab, radioLabel, ! filesActive, 0.7f);

    // Legend.
    g.setColour (white.withAlpha (0.9f));
    g.setFont (bodyFont (10.5f, true));
    drawFitText (g, pickMode ? "click songs to pick them      REMOVE takes them out of the library (your files stay on disk)"
                             : "click a song to play / pause      right-click a file for options      +  songs      "
                               "FOLDER  a whole folder      DOWNLOADS  from your downloads",
                 juce::Rectangle<float> (L.getX() + 12.0f, L.getY() + libraryHeight - 22.0f, L.getWidth() - 24.0f, 18.0f),
                 juce::Justification::centred);

    // The list.
    const auto list = listArea();
    const float scroll = clampedScroll();
    const float limit = maxScroll();
    const bool playing = processor->isMediaPlaying();
    const float R = list.getWidth() - 10.0f;
    // Emptied on each paint, because the walk may not reach the file header, for instance when the
    // search rejects the files. The boxes of the last paint would otherwise stay in the members.
    pickButton = removeButton = clearAllButton = {};

    {
        // Rows can stick out above and below the list, so drawing is clipped to it; the saved
        // state brings the full clip back at the end of this block.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (list.getSmallestIntegerContainer());

        // y is the top of the next item on screen. At scroll 0 the first header sits at the top of
        // the list, and a larger scroll lifts everything by that amount.
        float y = list.getY() - scroll;
        bool radioHeader = false, fileHeader = false, anyVisible = false;

        for (int i = 0; i < count; ++i)
        {
            if (! matchesSearch (i))
                continue;

            anyVisible = true;
            const bool isRadio = i < radioCount;
            // A section header comes with the first matching row of its section, so a section
            // without matches has none. The reference picks the flag that records it.
            auto& header = isRadio ? radioHeader : fileHeader;

            if (! header)
            {
                header = true;
                // A header out of view still takes its height in y; just its drawing is skipped,
                // with 2 px of slack at each edge.
                const bool headerShows = y + headerHeight >= list.getY() - 2.0f && y <= list.getBottom() + 2.0f;

                if (headerShows)
                {
                    g.setColour (skin.withAlpha (0.14f));
                    g.fillRoundedRectangle (list.getX(), y + 2.0f, list.getWidth() - 10.0f, 21.0f, 5.0f);
                    g.setColour (skin);
                    g.fillRoundedRectangle (list.getX(), y + 5.0f, 3.0f, 15.0f, 1.5f);

                    const auto title = isRadio ? "RADIO" : "YOUR FILES";
                    const auto headerFont = bodyFont (11.5f, true);
                    g.setColour (white);
                    g.setFont (headerFont);
                    drawFitText (g, title, juce::Rectangle<float> (list.getX() + 12.0f, y + 2.0f, list.getWidth() - 22.0f, 21.0f),
                                 juce::Justification::centredLeft);
                    const float noteX = list.getX() + 12.0f + translatedWidth (headerFont, title) + 22.0f;
                    g.setColour (juce::Colour (0xff9aa3b8u));
                    g.setFont (bodyFontPlain (10.5f, false));
                    drawFitText (g, isRadio ? "made live - follows your key + scale" : "the songs you added",
                                 juce::Rectangle<float> (noteX, y + 2.0f, juce::jmax (0.0f, list.getRight() - 10.0f - noteX), 21.0f),
                                 juce::Justification::centredLeft);
                }

                if (! isRadio)
                {
                    // PICK, REMOVE and CLEAR ALL, right to left; placed also while the header is out of view.
                    const auto buttonFont = bodyFont (9.0f, true);
                    float right = list.getX() + list.getWidth() - 14.0f;
                    // Each call puts one button to the left of the previous one: a 40 px label
                    // makes a 58 px button, and right moves on by 63 to leave a gap of 5. The box
                    // is stored before the visibility test, so it follows the scroll off screen
                    // too.
                    const auto place = [&] (juce::Rectangle<float>& box, const juce::String& label, bool hot)
                    {
                        const float w = translatedWidth (buttonFont, label) + 18.0f;
                        box = { right - w, y + 4.5f, w, 16.0f };
                        right -= w + 5.0f;

                        if (! headerShows)
                            return;
                        drawPill (g, box, 8.0f, hot ? hotRed.withAlpha (0.35f) : white.withAlpha (0.08f),
                                  hot ? hotRed : white.withAlpha (0.25f), 1.0f, box);
                        g.setColour (white.withAlpha (0.9f));
                        g.setFont (buttonFont);
                        drawFitText (g, label, box, juce::Justification::centred);
                    };

                    // The same test as in clearAllImported, so the label SURE? goes with the time
                    // in which another press clears the list. A time of 0 means that no first
                    // press is pending.
                    const bool clearArmed = clearConfirmAt > 0.0 && nowMs - clearConfirmAt < confirmMs;
                    place (clearAllButton, clearArmed ? "SURE?" : "CLEAR ALL", clearArmed);
                    if (pickMode)
                    {
                        const bool removeArmed = removeConfirmAt > 0.0 && nowMs - removeConfirmAt < confirmMs;
                        place (removeButton, removeArmed ? juce::String ("SURE?") : "REMOVE " + juce::String (pickedPaths.size()),
                               removeArmed || ! pickedPaths.isEmpty());
                    }
                    place (pickButton, pickMode ? "DONE" : "PICK", false);
                }

                y += headerHeight;
            }

            // This test comes after the header block, so the first matching file has placed its
            // header and buttons before the walk can stop.
            if (y > list.getBottom() + 2.0f)
            {
                // Rows past the bottom are not drawn; the walk goes on only to place the file header's buttons.
                if (isRadio && count > radioCount)
                {
                    y += rowHeight;
                    continue;
                }
                break;
            }

            if (y + rowHeight < list.getY() - 2.0f)
            {
                y += rowHeight;
                continue;
            }

            const auto& e = entries[(size_t) i];
            const bool isCurrent = i == currentIndex;

            if (isCurrent)
            {
                g.setColour (skin.withAlpha (0.16f));
                g.fillRoundedRectangle (list.getX(), y + 1.0f, R, 36.0f, 5.0f);
            }
            else if (i == hoveredRow)
            {
                g.setColour (white.withAlpha (0.05f));
                g.fillRoundedRectangle (list.getX(), y + 1.0f, R, 36.0f, 5.0f);
            }

            if (i == selectedIndex)
            {
                g.setColour (white.withAlpha (0.75f));
                g.drawRoundedRectangle (list.getX() + 0.5f, y + 1.5f, R - 1.0f, 35.0f, 5.0f, 1.5f);
            }

            // In pick mode the check box of a file takes the place of its number or level bars.
            // Radio rows keep theirs, since togglePick refuses them.
            if (pickMode && ! e.isRadio)
            {
                const juce::Rectangle<float> check (list.getX() + 9.0f, y + 11.0f, 16.0f, 16.0f);
                if (pickedPaths.contains (e.path))
                {
                    g.setColour (hotRed);
                    g.fillRoundedRectangle (check, 4.0f);
                    g.setColour (white);
                    g.drawRoundedRectangle (check, 4.0f, 1.2f);
                    juce::Path tick;
                    tick.startNewSubPath (check.getX() + 4.0f, check.getY() + 8.0f);
                    tick.lineTo (check.getX() + 7.0f, check.getY() + 12.0f);
                    tick.lineTo (check.getX() + 12.5f, check.getY() + 4.0f);
                    g.strokePath (tick, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
                }
                else
                {
                    g.setColour (white.withAlpha (0.1f));
                    g.fillRoundedRectangle (check, 4.0f);
                    g.setColour (white.withAlpha (0.4f));
                    g.drawRoundedRectangle (check, 4.0f, 1.0f);
                }
            }
            else if (isCurrent)
            {
                drawLevelBars (g, { list.getX() + 10.0f, y + 13.0f, 14.0f, 12.0f }, skin);
            }
            else
            {
                g.setColour (juce::Colour (0xff6d7486u));
                g.setFont (bodyFont (11.0f, false));
                // Each section counts from 1: the file at index radioCount shows radioCount -
                // (radioCount - 1) = 1.
                g.drawText (juce::String (isRadio ? i + 1 : i - (radioCount - 1)),
                            juce::Rectangle<float> (list.getX(), y, 34.0f, 38.0f), juce::Justification::centred, false);
            }

            paintCoverArt (g, { list.getX() + 38.0f, y + 4.0f, 30.0f, 30.0f }, coverSeed (e), e.isRadio, isCurrent && playing);

            g.setColour (isCurrent ? skin.brighter (0.4f) : white);
            g.setFont (bodyFont (12.0f, true));
            drawTextAsIs (g, e.title, { list.getX() + 80.0f, y + 3.0f, 0.45f * R, 17.0f }, juce::Justification::centredLeft, 0.8f);
            g.setColour (juce::Colour (0xff8a91a2u));
            g.setFont (bodyFontPlain (11.5f, false));
            drawTextAsIs (g, e.subtitle, { list.getX() + 80.0f, y + 19.0f, 0.6f * R, 15.0f }, juce::Justification::centredLeft, 0.8f);
            g.setFont (bodyFont (11.0f, false));
            g.drawText (e.isRadio ? juce::String ("3:00") : formatPlayTime (e.lengthSeconds),
                        juce::Rectangle<float> (list.getX(), y, R - 14.0f, 38.0f), juce::Justification::centredRight, false);

            y += rowHeight;
        }

        // Fades at the ends of the list.
        const juce::Colour fade (0xff12151fu);
        // Painted over the rows, so they sink away at the edge. A fade needs more than 1 px of
        // list hidden on its side, so there is no top fade at scroll 0 and no bottom fade at the
        // end.
        if (scroll > 1.0f)
        {
            g.setGradientFill (juce::ColourGradient (fade, 0.0f, list.getY(), fade.withAlpha (0.0f), 0.0f, list.getY() + 18.0f, false));
            g.fillRect (list.getX(), list.getY(), list.getWidth(), 18.0f);
        }
        if (scroll < limit - 1.0f)
        {
            const juce::Colour bottom (0xff0a0c12u);
            g.setGradientFill (juce::ColourGradient (bottom.withAlpha (0.0f), 0.0f, list.getBottom() - 18.0f, bottom, 0.0f,
                                                     list.getBottom(), false));
            g.fillRect (list.getX(), list.getBottom() - 18.0f, list.getWidth(), 18.0f);
        }

        // Scroll bar.
        if (limit > 0.0f)
        {
            const float lh = list.getHeight();
            // The thumb is to the track as the view is to the content: with lh 200 and limit 600
            // it is 200 * 200 / 800 = 50 px high, and at scroll 300 it starts 150 * 300 / 600 = 75
            // px down. Very long lists stop at 24 px. The division by limit below relies on the
            // test for limit > 0.
            const float th = juce::jmax (24.0f, lh * lh / (limit + lh));
            const float x = list.getRight() - 5.0f;
            // The cast picks the byte overload of withAlpha: 0x12 is 18 of 255, about 7 %.
            g.setColour (white.withAlpha ((juce::uint8) 0x12));
            g.fillRoundedRectangle (x, list.getY(), 3.0f, lh, 1.5f);
            const bool moving = dragStarted || std::abs (scrollTarget - scrollShown) > 1.0f;
            g.setColour (skin.withAlpha (moving ? 0.95f : 0.6f));
            g.fillRoundedRectangle (x, list.getY() + (lh - th) * scroll / limit, 3.0f, th, 1.5f);
        }

        // Empty states.
        g.setColour (juce::Colour (0xff8a91a2u));
        g.setFont (bodyFontPlain (13.0f, false));
        // anyVisible is also set by matching rows that are scrolled out of view, so the first text
        // appears just when nothing matches. The second is placed at y, where the walk ended;
        // after an early stop that is below the list, and the clip hides it.
        if (searching && ! anyVisible)
            drawTextAsIs (g, ::translateArgs ("nothing matches \"%1\" - try fewer letters", searchText),
                          { list.getX(), list.getY() + 30.0f, list.getWidth(), 20.0f }, juce::Justification::centred);
        else if (count == radioCount && ! searching)
            // In the 30 px the list scrolls past its last row, so that it shows at the end of the list.
            drawFitText (g, "no files yet - hit + on the player bar to import songs or whole folders (wav, mp3, aiff, flac, ogg)",
                         juce::Rectangle<float> (list.getX(), y + 5.0f, list.getWidth(), 20.0f), juce::Justification::centred);
    }
}
