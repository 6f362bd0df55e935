/*
 * Runs the replace flow as a small state machine held in a few members: an empty replaceCandidate
 * means no flow, a negative replacePick means the user is still choosing, and a replaceTime of 0
 * or more means the animation is running. startReplace, pickReplaceTarget and confirmReplace move
 * it forward in that order, while cancelReplacePick and backPressed step it back until the clock
 * starts. tickReplace then advances the clock, writes the locker and resets the state.
 * paintReplaceDialog derives the banner, the question or the animation from the same members, so
 * it keeps no progress of its own.
 */
#include "skins/locker/SkinLocker.h"

#include <cmath>

#include "skins/locker/SkinRef.h"
#include "skins/model/SkinNames.h"
#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/ThemeTables.h"

// A skin that should be saved while the locker is full becomes the candidate: the grid opens, the user picks the
// entry it replaces, confirms, and watches the old card spin out and the new one spin in. The entry is
// overwritten once, at the first tick at or after 0.6 s; the dialog closes at 1.5 s. A confirmed replace cannot
// be cancelled.

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
// Seconds on the replaceTime clock. tickReplace and the painter both use commitAt, so the visible
// card swap and the write to the locker stay together. The gap of 0.9 s leaves room for the 0.8 s
// spin-in.
constexpr float commitAt = 0.6f, endAt = 1.5f;

/** A translated text on one line, squeezed to a minimum horizontal scale before its font shrinks. */
void drawSqueezed (juce::Graphics& g, const juce::String& english, juce::Rectangle<float> box, juce::Font font, float minScale)
{
    // Translated before the font is chosen, because fontForText picks a font for the text that is
    // really drawn.
    const auto text = ::translate (english);
    g.setFont (fontForText (font, text));
    g.drawFittedText (text, box.toNearestInt(), juce::Justification::centred, 1, minScale);
}

/** The name under a card: a rolled skin's name, else the shell finish's. */
juce::String cardLabel (const juce::String& skinRef)
{
    int finish = 0, value = 0;
    parseSkinString (skinRef, finish, value);
    if (finish == 18)
        return translateSkinName (skinName (value));
    // The clamp keeps the lookup within 0 to 20, so a parsed finish of 25 is named as 20.
    return ::translate (shellFinishName (juce::jlimit (0, 20, finish)));
}

// Moves each channel towards 255 by dividing its distance from white by 1 + k; alpha is kept. With
// k = 0.4 a channel of 100 becomes 255 - 155 / 1.4, about 144. White stays white, and no channel
// can overflow for k of 0 or more.
juce::Colour brighter (juce::Colour c, float k)
{
    const auto channel = [k] (juce::uint8 v) { return (juce::uint8) (255.0f - (255.0f - (float) v) / (1.0f + k)); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}

// Divides each channel and keeps alpha. The divisor must be at least 1, or a bright channel could
// exceed 255 before the cast.
juce::Colour darker (juce::Colour c, float by)
{
    const auto channel = [by] (juce::uint8 v) { return (juce::uint8) ((float) v / by); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}
} // namespace

// Resets the pick, the clock and the commit flag together, so nothing from an earlier replace
// leaks into this one. The odds view is closed too, since backPressed handles it before the
// replace flow.
void HelpOverlay::SkinLocker::startReplace (const juce::String& candidate)
{
    replaceCandidate = candidate;
    replacePick = -1;
    replaceTime = -1.0f;
    replaceCommitted = false;
    gridMode = true;
    gridScroll = 0.0f;
    gridTime = 0.0f;
    padCursor = 0;
    oddsOpen = false;
    toastTime = 0.0f;
    if (owner->playCue)
        owner->playCue (72);
}

// Can be called again before confirming, which just moves the choice. Once the clock runs the pick
// is frozen, because tickReplace uses it at the commit. The index is not range-checked here but at
// the write.
void HelpOverlay::SkinLocker::pickReplaceTarget (int lockerIndex)
{
    if (replaceCandidate.isEmpty() || replaceTime >= 0.0f)
        return;
    replacePick = lockerIndex;
    if (owner->playCue)
        owner->playCue (76);
}

void HelpOverlay::SkinLocker::confirmReplace()
{
    if (replaceCandidate.isEmpty() || replacePick < 0 || replaceTime >= 0.0f)
        return;
    // Zero starts the clock. From here the guards on replaceTime refuse a new pick, a cancel or a
    // second confirm.
    replaceTime = 0.0f;
    replaceCommitted = false;
    if (owner->playCue)
    {
        owner->playCue (67);
        owner->playCue (74);
    }
}

// Drops only the pick and keeps the candidate, so the user returns to choosing.
void HelpOverlay::SkinLocker::cancelReplacePick()
{
    if (replaceTime < 0.0f)
        replacePick = -1;
}

// Repeats the dialog's height and top from paintReplaceDialog, so a change there must be made here
// as well. With H = 600 the box is 360 high from y = 136, and the buttons start at 136 + 360 - 58
// = 438. They sit on either side of the centre line with 16 between them.
juce::Rectangle<float> HelpOverlay::SkinLocker::replaceButtonBounds (bool right) const
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    const float h = juce::jmin (360.0f, H - 60.0f);
    const float y = H * 0.5f + 16.0f - h * 0.5f;
    return { W * 0.5f + (right ? 8.0f : -188.0f), y + h - 58.0f, 180.0f, 40.0f };
}

void HelpOverlay::SkinLocker::tickReplace (float dt)
{
    if (replaceTime < 0.0f)
        return;
    replaceTime += dt;

    // Tested before the end check below, so one long tick that jumps past both times still saves
    // the entry before the state is cleared. The flag stops later ticks from writing again.
    if (replaceTime >= commitAt && ! replaceCommitted)
    {
        replaceCommitted = true;
        auto& locker = owner->settings->locker;
        // The unsigned comparison rejects a negative pick as well as one past the end.
        if ((unsigned) replacePick < (unsigned) locker.size())
        {
            // Copied before the overwrite, since the old reference is needed afterwards as the key
            // for dropping its pictures.
            const auto old = locker[replacePick];
            locker.set (replacePick, replaceCandidate);
            owner->settingsChanged();
            pictureCache.erase (old);
            statsDirty = true;
        }
        // The roll now lives in the locker, so it no longer counts as unsaved. A different unsaved
        // roll is left alone.
        if (unsavedRoll == replaceCandidate)
            unsavedRoll.clear();
        showMessage ("REPLACED - SAVED TO YOUR LOCKER", 1.8f);
        if (owner->playCue)
            for (const int note : { 72, 76, 79, 84 })
                owner->playCue (note);
        if (owner->requestRumble)
            owner->requestRumble (0.7f, 220);
    }

    if (replaceTime >= endAt)
    {
        gridMode = false;
        // Read before replacePick is reset below, so that the carousel lands on the entry just
        // replaced. Position and target are set alike, leaving no distance to scroll.
        const int i = juce::jmax (0, replacePick);
        carouselPos = carouselTarget = (float) i;
        centredIndex = i;
        settleTime = 0.0f;
        startIdleStyle (0.0f);
        // A negative value that matches no locker index.
        posedIndex = -99999;
        replaceCandidate.clear();
        replacePick = -1;
        replaceTime = -1.0f;
    }
}

// Undoes one step per press: first the odds view, then the pick, then the candidate itself, which
// is dropped unsaved. While the animation runs the press changes nothing in the flow but still
// returns true. False means that neither view was open.
bool HelpOverlay::SkinLocker::backPressed()
{
    inputThisFrame = true;
    if (oddsOpen)
    {
        oddsOpen = false;
        if (gridBeforeOdds)
        {
            gridMode = true;
            gridTime = 1.0f;
        }
        gridBeforeOdds = false;
        if (owner->playCue)
            owner->playCue (74);
        return true;
    }
    if (replaceCandidate.isEmpty())
        return false;
    if (replaceTime < 0.0f)
    {
        if (replacePick < 0)
        {
            replaceCandidate.clear();
            showMessage ("NOT SAVED", 1.2f);
        }
        else
        {
            replacePick = -1;
        }
    }
    return true;
}

//==============================================================================

void HelpOverlay::SkinLocker::paintReplaceDialog (juce::Graphics& g)
{
    if (replaceCandidate.isEmpty())
        return;
    const auto W = (float) getWidth(), H = (float) getHeight();
    const float c = clock;

    // No pick yet: only a banner is drawn and the grid stays visible. Its fill alpha pulses
    // between 0.10 and 0.26.
    if (replacePick < 0)
    {
        const float x0 = sortButtonBounds (3).getRight() + 16.0f;
        const juce::Rectangle<float> banner (x0, 76.0f, juce::jmax (160.0f, W - x0 - 22.0f), 26.0f);
        g.setColour (juce::Colour (0xffffb020).withAlpha (0.18f + 0.08f * std::sin (4.0f * c)));
        g.fillRoundedRectangle (banner, 13.0f);
        g.setColour (juce::Colour (0xffffb020));
        g.drawRoundedRectangle (banner, 13.0f, 1.2f);
        g.setColour (juce::Colours::white);
        drawSqueezed (g, "LOCKER FULL  -  PICK THE ONE TO REPLACE  -  B CANCELS", banner, bodyFont (11.5f, true), 0.75f);
        return;
    }

    // The dimmed locker and the dialog box.
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0xa6));
    g.fillRect (getLocalBounds());
    const float w = juce::jmin (640.0f, W - 60.0f), h = juce::jmin (360.0f, H - 60.0f);
    const float x = W * 0.5f - w * 0.5f, y = H * 0.5f + 16.0f - h * 0.5f;
    const juce::Rectangle<float> box (x, y, juce::jmax (0.0f, w), juce::jmax (0.0f, h));
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x80));
    g.fillRoundedRectangle (box.translated (0.0f, 6.0f), 18.0f);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff171c2a), box.getY(), juce::Colour (0xff0b0e16), box.getBottom()));
    g.fillRoundedRectangle (box, 18.0f);
    g.setColour (juce::Colour (0xccffb020));
    g.drawRoundedRectangle (box, 18.0f, 1.6f);

    // The title.
    const bool replacing = replaceTime >= 0.0f;
    g.setColour (juce::Colours::white);
    g.setFont (displayFont (18.0f));
    drawFitText (g, replaceCommitted ? "SAVED" : replacing ? "REPLACING..." : "REPLACE?",
                 juce::Rectangle<float> (x, y + 12.0f, w, 44.0f), juce::Justification::centred);

    // The card area.
    const float left = x + 24.0f, top = y + 58.0f;
    // At the full height of 360 the cards get 224, ending 20 above the buttons. The clamps keep
    // sizes from going negative in a tiny window.
    const float aw = juce::jmax (0.0f, w - 48.0f), ah = juce::jmax (0.0f, h - 136.0f);

    if (! replacing)
    {
        // The old entry on the left, the candidate on the right, an arrow between, and the two buttons.
        const float cw = juce::jmax (0.0f, 0.42f * aw), ch = juce::jmax (0.0f, ah - 24.0f);
        const juce::Rectangle<float> oldCard (left, top, cw, ch), newCard (left + aw - 0.42f * aw, top, cw, ch);
        const auto oldRef = owner->settings->locker[replacePick];
        drawLiveRelief (g, oldRef, oldCard, 0.45f + 0.25f * std::sin (0.8f * c), 0.75f, false, 0, 0.2f, 1, 0.0f, 0.0f);
        // Until its pictures are ready the candidate's place stays empty, and each paint asks for
        // them again.
        if (arePicturesReady (replaceCandidate))
            drawLiveRelief (g, replaceCandidate, newCard, -0.45f + 0.25f * std::sin (0.8f * c + 1.0f), 1.0f, false, 1, 0.2f, 1, 0.0f, 0.0f);
        else
            queuePicture (replaceCandidate);

        const auto labelFont = bodyFont (12.0f, true);
        g.setColour (juce::Colour (0xffff8a95));
        drawSqueezed (g, cardLabel (oldRef), { oldCard.getX(), top + ah - 22.0f, oldCard.getWidth(), 22.0f }, labelFont, 0.7f);
        g.setColour (juce::Colour (0xff3fe0b0));
        drawSqueezed (g, cardLabel (replaceCandidate), { newCard.getX(), top + ah - 22.0f, newCard.getWidth(), 22.0f }, labelFont, 0.7f);

        const float cx = left + aw * 0.5f, cy = top + ah * 0.5f;
        juce::Path arrow;
        arrow.startNewSubPath (cx - 26.0f, cy);
        arrow.lineTo (cx + 20.0f, cy);
        arrow.startNewSubPath (cx + 8.0f, cy - 12.0f);
        arrow.lineTo (cx + 22.0f, cy);
        arrow.lineTo (cx + 8.0f, cy + 12.0f);
        g.setColour (juce::Colour (0xffffb020));
        g.strokePath (arrow, juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

        const bool pad = owner->padDriven;
        paintDialogButton (g, replaceButtonBounds (false), pad ? "A  CONFIRM" : "CONFIRM", juce::Colour (0xffd08a10));
        paintDialogButton (g, replaceButtonBounds (true), pad ? "B  CANCEL" : "CANCEL", juce::Colour (0xff232937));
        return;
    }

    // One card in the middle: the old entry spins out, then the candidate spins in with a flash and a burst.
    const float t = replaceTime;
    float yaw, s, fade, p;
    // Spin-out: the squared progress makes the turn start slowly and speed up. At t = 0.3, p is
    // 0.5, the yaw 1.25 pi and the scale 0.875. It ends after two and a half turns.
    if (t < commitAt)
    {
        p = juce::jlimit (0.0f, 1.0f, t / commitAt);
        yaw = 5.0f * pi * p * p;
        s = 1.0f - 0.25f * p;
        fade = 1.0f - p;
    }
    else
    {
        // Spin-in: a cubic ease-out, fast at first and then settling. At t = 1.0, p is 0.5, e is
        // 0.875 and the scale 0.975. It finishes at 1.4 s on exactly three full turns, so the card
        // rests facing front before the dialog closes.
        p = juce::jlimit (0.0f, 1.0f, (t - commitAt) / 0.8f);
        const float e = 1.0f - std::pow (1.0f - p, 3.0f);
        yaw = 6.0f * pi * e;
        s = 0.8f + 0.2f * e;
        fade = 1.0f - p;
    }
    const float cardH = s * ah, cardW = 0.62f * aw * s;
    const auto card = juce::Rectangle<float> (cardW, cardH).withCentre ({ left + aw * 0.5f, top + ah * 0.5f });
    // Until the commit the card shows the entry that is leaving.
    const auto shown = ! replaceCommitted && (unsigned) replacePick < (unsigned) owner->settings->locker.size()
                           ? owner->settings->locker[replacePick] : replaceCandidate;
    drawLiveRelief (g, shown, card, yaw, 1.0f, true, 0, 0.2f, 1, 0.0f, 0.0f);

    // The flash peaks at the commit and falls to nothing 0.22 s either side, hiding the moment the
    // card changes. At t = 0.71 it is at half strength.
    const float k = juce::jmax (0.0f, 1.0f - std::abs (t - commitAt) / 0.22f);
    if (k > 0.0f)
    {
        const auto centre = card.getCentre();
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.9f * k), centre,
                                                 juce::Colours::white.withAlpha (0.0f), centre.translated (0.6f * card.getWidth(), 0.0f), true));
        g.fillEllipse (card.expanded (0.1f * card.getWidth()));
    }
    if (t >= commitAt)
    {
        // Eighteen dots, 20 degrees apart in alternating colours, spread on a flattened ring whose
        // radius grows from 40 to 260 as they fade out.
        const float r = 40.0f + 220.0f * p;
        for (int i = 0; i < 18; ++i)
        {
            const float a = juce::MathConstants<float>::twoPi * (float) i / 18.0f;
            g.setColour (juce::Colour ((i % 2) == 1 ? 0xffffb020 : 0xff7df9ff).withAlpha (fade));
            g.fillEllipse (card.getCentreX() + r * std::cos (a) - 3.0f, card.getCentreY() + 0.55f * r * std::sin (a) - 3.0f, 6.0f, 6.0f);
        }
    }
}

void HelpOverlay::SkinLocker::paintDialogButton (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& text, juce::Colour colour)
{
    // The mouse is read while painting, so the highlight follows it only when the component
    // repaints.
    const bool hover = r.contains (getMouseXYRelative().toFloat());
    const float corner = r.getHeight() * 0.5f;
    g.setGradientFill (juce::ColourGradient::vertical (brighter (colour, hover ? 0.4f : 0.2f), r.getY(), darker (colour, 1.3f), r.getBottom()));
    g.fillRoundedRectangle (r, corner);
    g.setColour (juce::Colours::white.withAlpha (hover ? 0.7f : 0.25f));
    g.drawRoundedRectangle (r.reduced (0.5f), corner, 1.0f);
    g.setColour (juce::Colours::white);
    g.setFont (displayFont (11.0f));
    drawFitText (g, text, r, juce::Justification::centred);
}
