/*
 * Shows the challenges as a scrolling list on a card over a dimmed backdrop, with STARZY reacting
 * to the selected row. Pad, keyboard and mouse input change the selection, the scroll offset or
 * close the panel, then a repaint reads progress afresh from the settings. The layout runs from
 * cardBounds through listArea to rowBounds, and painting, hit testing and scrolling all use it, so
 * they agree on where a row is. The timer only advances the clocks for the animation, the opening
 * fade and the reaction.
 */
#include "ui/collect/challenges/ChallengesPanel.h"

#include "mascot/StarzyHats.h"
#include "mascot/StarzyDrawing.h"
#include "ui/collect/challenges/Challenges.h"
#include "ui/i18n/Translate.h"
#include "ui/look/DrawingHelpers.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/HintLines.h"
#include "ui/look/LookState.h"

#include <algorithm>
#include <cmath>

namespace
{
// Each timer tick counts as this much time, whatever really elapsed, so the timer has to run at 30
// Hz for the durations to hold.
constexpr float tickSeconds = 1.0f / 30.0f;
constexpr float flashSeconds = 2.2f;
constexpr juce::uint32 doneGreen = 0xff3fe0b0;

juce::Colour difficultyColour (int difficulty)
{
    static constexpr juce::uint32 colours[] { 0xff3fe0b0, 0xfff4c61b, 0xffff5f6d };
    return juce::Colour (colours[std::clamp (difficulty, 0, 2)]);
}

const char* difficultyName (int difficulty)
{
    static const char* const names[] { "EASY", "MEDIUM", "HARD" };
    return names[std::clamp (difficulty, 0, 2)];
}
} // namespace

ChallengesPanel::ChallengesPanel (AppSettings& s) : settings (s)
{
    // Without focus the arrow, Escape and Backspace keys would not reach keyPressed.
    setWantsKeyboardFocus (true);
}

ChallengesPanel::~ChallengesPanel() = default;

//==============================================================================
juce::Rectangle<float> ChallengesPanel::cardBounds() const
{
    // Leaves 20 pixels around the card until it reaches its largest size: a 1000 x 700 panel gives
    // a 900 x 660 card at (50, 20).
    const float w = (float) getWidth(), h = (float) getHeight();
    const float cw = std::min (w - 40.0f, 900.0f), ch = std::min (h - 40.0f, 860.0f);
    return { (w - cw) / 2.0f, (h - ch) / 2.0f, cw, ch };
}

juce::Rectangle<float> ChallengesPanel::listArea() const
{
    // Takes off 24 pixels of padding on each side, 92 for the header and 30 left free at the
    // bottom, so a card 660 high has a list 490 high. Each step stops at zero, which keeps a tiny
    // window from producing a negative size.
    const auto card = cardBounds();
    const float height = std::max (0.0f, std::max (0.0f, std::max (card.getHeight() - 48.0f, 0.0f) - 92.0f) - 30.0f);
    return { card.getX() + 24.0f, card.getY() + 24.0f + 92.0f, std::max (card.getWidth() - 48.0f, 0.0f), height };
}

juce::Rectangle<float> ChallengesPanel::rowBounds (int row) const
{
    // The first 30 pixels hold the hat heading, and rows from 10 on sit 36 lower to make room for
    // the second heading. The result may lie outside the list once scrolled.
    const auto list = listArea();
    const float y = list.getY() + 30.0f + rowPitch * (float) row + (row >= firstFreeRollChallenge ? 36.0f : 0.0f) - scroll;
    return { list.getX(), y, list.getWidth(), rowHeight };
}

float ChallengesPanel::maxScroll() const
{
    return std::max (0.0f, contentHeight - listArea().getHeight());
}

juce::String ChallengesPanel::headerText() const
{
    // Counts table rows rather than entries in chDone, so a stray saved entry cannot push the
    // total above 15.
    int done = 0;
    for (int i = 0; i < challengeCount; ++i)
        done += isChallengeDone (settings, i) ? 1 : 0;
    juce::String text;
    text << done << " / " << challengeCount << " DONE     FREE ROLLS: " << settings.freeRolls << " / " << freeRollBankLimit;
    if (settings.freeRolls >= freeRollBankLimit)
        text << "  (FULL - ROLL ONE)";
    text << "     STAR DUST: " << settings.starDust << "%";
    return text;
}

//==============================================================================
void ChallengesPanel::react()
{
    // Restarts the full reaction even if one is still running; the number drawn, 0 to 3, picks the
    // pose for a finished challenge.
    flash = flashSeconds;
    reaction = random.nextInt (4);
}

void ChallengesPanel::moveSelection (int step)
{
    // At the ends the selection stays but STARZY reacts and the note plays all the same.
    selected = std::clamp (selected + step, 0, challengeCount - 1);
    // Has to follow the change of selection, because it measures the newly selected row.
    scrollSelectionIntoView();
    react();
    if (onSound)
        onSound (84);
    repaint();
}

void ChallengesPanel::scrollSelectionIntoView()
{
    // A row ending 40 pixels below the list moves the scroll by 48, leaving a gap of 8. At the top
    // a row is kept 30 pixels down, which is where row 0 lies unscrolled, so selecting row 0
    // brings the scroll back to exactly 0 and shows its heading again.
    const auto list = listArea();
    const float top = rowBounds (selected).getY();
    float wanted = scroll;
    if (top + rowHeight > list.getBottom())
        wanted = scroll + (top + rowHeight - list.getBottom()) + 8.0f;
    if (top < list.getY() + 30.0f)
        wanted = std::max (0.0f, wanted - (list.getY() + 30.0f - top));
    scroll = std::clamp (wanted, 0.0f, maxScroll());
}

void ChallengesPanel::handlePadInput (int code)
{
    if (code == 0 || code == 1)
        moveSelection (code == 0 ? -1 : 1);
    else if (code == 5)
        close();
    else
        repaint();
}

void ChallengesPanel::close()
{
    // The callback comes last, so it finds the timer stopped and the panel already hidden.
    stopTimer();
    setVisible (false);
    if (onClose)
        onClose();
}

void ChallengesPanel::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.position;
    if (! cardBounds().contains (p))
    {
        close();
        return;
    }
    // Rows are hit where they are laid out, even scrolled under the header.
    for (int row = 0; row < challengeCount; ++row)
        if (rowBounds (row).contains (p))
        {
            // Unlike moveSelection, a click neither scrolls the list nor plays a note.
            selected = row;
            react();
            repaint();
            return;
        }
}

void ChallengesPanel::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // A positive wheel delta moves back toward the top; 0.5 scrolls by 110 pixels. The selection
    // stays put and may leave the view.
    scroll = std::clamp (scroll - wheel.deltaY * 220.0f, 0.0f, maxScroll());
    repaint();
}

bool ChallengesPanel::keyPressed (const juce::KeyPress& key)
{
    // Every key is reported as handled, even those that do nothing, so none passes on to a parent
    // component while the panel has focus. Command blocks only the arrows: where it is a separate
    // key from Ctrl, Command with Escape still closes.
    const auto mods = key.getModifiers();
    const bool plain = ! mods.isShiftDown() && ! mods.isCtrlDown() && ! mods.isAltDown();
    const int code = key.getKeyCode();
    if (plain && (code == juce::KeyPress::escapeKey || code == juce::KeyPress::backspaceKey))
        close();
    else if (plain && ! mods.isCommandDown() && (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey))
        moveSelection (code == juce::KeyPress::upKey ? -1 : 1);
    return true;
}

void ChallengesPanel::timerCallback()
{
    time += tickSeconds;
    openTime += tickSeconds;
    // Stops at zero, which paint takes as no reaction.
    flash = std::max (0.0f, flash - tickSeconds);
    repaint();
}

//==============================================================================
void ChallengesPanel::paint (juce::Graphics& g)
{
    followWithDetents (detentShown, scroll, 36.0f);

    // Eases out over a quarter of a second: halfway, at 0.125 s, the fade is 1 - 0.5^3 = 0.875. It
    // affects the backdrop alone; the card is opaque from the first frame.
    const float fade = 1.0f - std::pow (1.0f - std::min (4.0f * openTime, 1.0f), 3.0f);
    g.fillAll (juce::Colours::black.withAlpha (fade * 0.6f));

    const auto card = cardBounds();
    const auto accent = juce::Colour (accentColour);
    g.setColour (juce::Colour (0xff080a12));
    g.fillRoundedRectangle (card, 16.0f);
    g.setColour (accent.withAlpha (0.6f));
    g.drawRoundedRectangle (card.reduced (0.5f), 16.0f, 1.4f);

    const float left = card.getX() + 24.0f, top = card.getY() + 24.0f;
    const float innerWidth = std::max (card.getWidth() - 48.0f, 0.0f);
    const auto& row = challengeAt (selected);
    const bool selectedDone = isChallengeDone (settings, selected);

    // STARZY tries the selected reward hat on for this drawing only.
    {
        int mood = 0, kind = 0;
        bool excited = false;
        if (flash > 0.0f)
        {
            // Excited for the first 1.3 of the 2.2 seconds. With a finished challenge, reaction 3
            // stays excited to the end.
            excited = flash > 0.9f;
            if (selectedDone)
            {
                static constexpr int moods[] { 0, 1, 4, 0 }, kinds[] { 1, 0, 2, 0 };
                mood = moods[std::clamp (reaction, 0, 3)];
                kind = kinds[std::clamp (reaction, 0, 3)];
                excited = excited || reaction == 3;
            }
            else
            {
                // An unfinished challenge ignores the random reaction: the mood depends only on
                // whether the row rewards a hat.
                mood = row.rewardHat >= 0 ? 3 : 2;
            }
        }
        // The hat lives in shared state, so it must be put back right after drawing; a return in
        // between would leave STARZY wearing the previewed hat elsewhere. A free-roll row previews
        // nothing and shows the worn hat.
        const auto worn = LookState::starzyHat;
        if (row.rewardHat >= 0)
            LookState::starzyHat = row.rewardHat;
        drawStarzyMood (g, { left - 8.0f, top - 10.0f, 78.0f, 78.0f }, mood, time, excited, kind);
        LookState::starzyHat = worn;
    }

    g.setFont (displayFont (18.0f));
    g.setColour (accent.brighter (0.4f));
    drawFitText (g, "CHALLENGES", juce::Rectangle<float> (left + 74.0f, top, 200.0f, 32.0f), juce::Justification::centredLeft);

    g.setFont (bodyFont (11.0f, true));
    g.setColour (juce::Colours::white.withAlpha (0.7f));
    drawFitText (g, headerText(), juce::Rectangle<float> (left + 74.0f, top + 32.0f, innerWidth - 74.0f, 18.0f),
                 juce::Justification::centredLeft);

    g.setFont (bodyFont (10.0f, true));
    drawHintLine (g, "10 HATS FOR STARZY + FREE SKIN ROLLS.  D-PAD SCROLL   B CLOSE",
                  { left + 74.0f, top + 52.0f, innerWidth - 74.0f, 16.0f }, juce::Justification::centredLeft,
                  juce::Colours::white.withAlpha (0.45f));

    const auto list = listArea();
    // Stays in force until paint returns, so headings and rows scrolled past the edge cannot cover
    // the header. Anything drawn outside the list has to come before this.
    juce::Graphics::ScopedSaveState clip (g);
    g.reduceClipRegion (list.getSmallestIntegerContainer());
    g.setFont (bodyFont (11.0f, true));
    g.setColour (accent.brighter (0.3f));
    drawFitText (g, "HATS  -  EASY TO HARD", juce::Rectangle<float> (left, rowBounds (0).getY() - 30.0f, innerWidth, 24.0f),
                 juce::Justification::centredLeft);
    // Both headings are placed relative to a row, so they scroll with it. This one ends 8 pixels
    // above row 10, inside the extra gap that rowBounds leaves.
    drawFitText (g, "FREE ROLLS", juce::Rectangle<float> (left, rowBounds (firstFreeRollChallenge).getY() - 32.0f, innerWidth, 24.0f),
                 juce::Justification::centredLeft);

    for (int i = 0; i < challengeCount; ++i)
    {
        const auto box = rowBounds (i);
        if (box.intersects (list))
            paintRow (g, i, box, innerWidth);
    }
}

void ChallengesPanel::paintRow (juce::Graphics& g, int index, juce::Rectangle<float> box, float innerWidth)
{
    const auto& row = challengeAt (index);
    const bool done = isChallengeDone (settings, index);
    const float x = box.getX(), y = box.getY();

    g.setColour (juce::Colour (done ? 0xff12251d : 0xff10141f));
    g.fillRoundedRectangle (box, 10.0f);
    if (index == selected)
    {
        g.setColour (juce::Colours::white);
        g.drawRoundedRectangle (box, 10.0f, 2.0f);
    }
    else
    {
        g.setColour (done ? juce::Colour (doneGreen).withAlpha (0.6f) : juce::Colours::white.withAlpha (0.12f));
        g.drawRoundedRectangle (box, 10.0f, 1.0f);
    }

    g.setColour (juce::Colours::white.withAlpha (0.05f));
    // The disc is centred on (x + 36, y + 32), the point on which both the die and the hat below
    // are centred too.
    g.fillEllipse (x + 10.0f, y + 6.0f, 52.0f, 52.0f);

    if (row.rewardHat < 0)
    {
        g.setColour (juce::Colour (done ? doneGreen : 0xff8a90a0));
        g.drawRoundedRectangle (x + 24.0f, y + 20.0f, 24.0f, 24.0f, 4.0f, 2.0f);
        // The offsets are pip centres along the diagonal; taking off 2 centres each 4-pixel square
        // on its point.
        for (const auto offset : { juce::Point<float> (12.0f, 12.0f), { 6.0f, 6.0f }, { 18.0f, 18.0f } })
            g.fillRect (x + 24.0f + offset.x - 2.0f, y + 20.0f + offset.y - 2.0f, 4.0f, 4.0f);
    }
    else if (const auto bounds = starzyHatBounds (row.rewardHat); bounds.getWidth() > 0.0f && bounds.getHeight() > 0.0f)
    {
        // Fits the hat into 34 x 34 pixels without distortion: bounds of 68 x 34 give a scale of
        // 0.5. The condition above rules out empty bounds, which would divide by zero here. The
        // anchor then shifts the scaled bounds so that their middle falls on the disc's centre.
        const float s = std::min (34.0f / bounds.getWidth(), 34.0f / bounds.getHeight());
        const juce::Point<float> anchor (x + 36.0f - bounds.getCentreX() * s, y + 32.0f - bounds.getCentreY() * s);
        // Undoes the clip at the end of this block, after the transparency layer has been closed.
        // The layer must be ended under the same condition that began it.
        juce::Graphics::ScopedSaveState save (g);
        if (! done)
        {
            // A layer no larger than the disc: the hat is faded as a whole.
            g.reduceClipRegion (juce::Rectangle<float> (x + 2.0f, y, 68.0f, rowHeight).getSmallestIntegerContainer());
            g.beginTransparencyLayer (0.45f);
        }
        drawStarzyHat (g, anchor, s, row.rewardHat, time, 0.42f);
        if (! done)
            g.endTransparencyLayer();
    }

    // Reserves 74 pixels for the disc and 170 for the right-hand column with its gap.
    const float textWidth = std::max (innerWidth - 74.0f - 170.0f, 0.0f);
    g.setFont (bodyFont (14.0f, true));
    g.setColour (juce::Colours::white);
    drawFitText (g, row.title, juce::Rectangle<float> (x + 74.0f, y + 6.0f, textWidth, 32.0f), juce::Justification::centredLeft);
    g.setFont (bodyFont (10.5f, true));
    // The cast selects the byte overload, where 0x99 is 60 percent; a plain int would be ambiguous
    // between byte and float.
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x99));
    drawFitText (g, translate (row.text).toUpperCase(), juce::Rectangle<float> (x + 74.0f, y + 32.0f, textWidth, 26.0f),
                 juce::Justification::centredLeft);

    const float column = std::min (innerWidth, 160.0f);
    // With an inner width of 852 the column content starts at x + 702 and is 140 wide, so badge,
    // reward and bar all end 10 pixels inside the row.
    const float cx = x + innerWidth - column + 10.0f, cw = std::max (column - 20.0f, 0.0f);

    const auto badge = juce::Rectangle<float> (cx + cw - 70.0f, y + 8.0f, 70.0f, 18.0f);
    const auto tone = difficultyColour (row.difficulty);
    g.setColour (tone.withAlpha ((juce::uint8) 0x40));
    g.fillRoundedRectangle (badge, 9.0f);
    g.setColour (tone);
    g.setFont (bodyFont (9.0f, true));
    drawFitText (g, difficultyName (row.difficulty), badge, juce::Justification::centred);

    const juce::String reward = row.rewardHat < 0 ? juce::String ("FREE ROLL") : juce::String (starzyHatName (row.rewardHat));
    g.setFont (bodyFont (9.5f, true));
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xbf));
    drawFitText (g, done ? "DONE - " + reward : reward, juce::Rectangle<float> (cx, y + 29.0f, cw, 14.0f),
                 juce::Justification::centredRight);

    // The display is held between 0 and the target, so a count of 37 toward 25 reads 25 / 25. A
    // free-roll row held back by a full bank therefore shows a full bar without DONE, since that
    // comes from chDone and not from the count.
    const int counter = std::max (0, settings.chStats[(size_t) std::clamp (row.counter, 0, challengeCounterCount - 1)]);
    const int shown = std::min (counter, row.target);
    const float numbers = std::min (cw, 50.0f);
    g.setFont (bodyFont (8.5f, true));
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x99));
    drawFitText (g, juce::String (shown) + " / " + juce::String (row.target), juce::Rectangle<float> (cx, y + 45.0f, numbers, 11.0f),
                 juce::Justification::centredLeft);

    const juce::Rectangle<float> track (cx + numbers, y + 46.5f, cw - numbers, 8.0f);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x14));
    g.fillRoundedRectangle (track, 4.0f);
    const float fraction = (float) shown / (float) row.target;
    g.setColour (done ? juce::Colour (doneGreen) : juce::Colour (accentColour));
    // The fill is never narrower than the bar is high, which keeps its ends round. On a 90-pixel
    // track 3 of 25 gives 10.8 pixels, while 1 of 25 would give 3.6 and is drawn as 8, as is zero.
    g.fillRoundedRectangle (track.withWidth (std::max (fraction * track.getWidth(), 8.0f)), 4.0f);
}
