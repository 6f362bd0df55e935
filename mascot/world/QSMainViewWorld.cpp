/*
 * Plays scripted events from a catalogue, one at a time. startWorldEvent() selects one,
 * tickWorld() advances its clock and hands each due move to fireWorldMove(), which mostly sets
 * targets, clocks and phases; tickWorld(), tickVarer() and tickWorldScene() then move the visible
 * amounts towards them. endWorldEvent() clears the targets but leaves most amounts alone, so
 * effects fade out over later ticks, which therefore have to go on with no event running. The
 * state is shared through world, overlayState and drawState, and a negative
 * overlayState.worldEventIndex means that no event is running.
 */
#include "ui/editor/QSMainView.h"

#include "input/RumbleOutput.h"
#include "mascot/StarBuddy.h"
#include "skins/model/SkinNames.h"
#include "skins/model/SkinRoll.h"
#include "ui/i18n/Translate.h"

#include <cmath>

// The mascot's world: world events run from the catalogue, their moves raise gags and scene channels, and
// everything eases back to rest when an event ends. The painters of the scene, the gags and the virus only read
// the state kept here.

namespace
{
constexpr juce::uint32 starzyGold = 0xffffd24a;

/** The fixed aims used when no roaming mascot is out. */
const juce::Rectangle<float> headAimFallback { 630.0f, 900.0f, 60.0f, 60.0f };
const juce::Rectangle<float> flashAimFallback { 620.0f, 890.0f, 80.0f, 80.0f };
const juce::Point<float> virusAimFallback { 594.0f, 940.0f };

// True for a move whose line the mascot says itself. Act 100 gives its line to the pop-up and a
// caption types its line on its own, so neither counts when the clock is held or a speaking window
// is measured.
bool speaks (const WorldMove& m)
{
    return m.act != 100 && (m.flags & fxCaption) == 0 && m.line != nullptr && m.line[0] != 0;
}

// Moves value a share of the way to target. The share is capped at 1, so a long frame lands on the
// target instead of overshooting. The last 0.002 is snapped, which lets the tests for "above 0"
// elsewhere turn false.
void ease (float& value, float target, float rate, float dt)
{
    value += (target - value) * juce::jmin (rate * dt, 1.0f);
    if (std::abs (target - value) < 0.002f)
        value = target;
}

// Distance between two hues in 0..1 on a circle: 0.95 and 0.05 are 0.1 apart, not 0.9.
float circularDistance (float a, float b)
{
    const float d = std::abs (a - b);
    return juce::jmin (d, 1.0f - d);
}
} // namespace

// The one shared list, empty until something fills it. tickWorld() and startWorldEvent() keep
// references into it while they run, so it must not be resized by anything they call.
std::vector<WorldEvent>& worldCatalogue()
{
    static std::vector<WorldEvent> catalogue;
    return catalogue;
}

// Drops the braces around marked words and, with mask on, replaces one letter by a star. That
// letter is the first vowel strictly inside the word, or the second letter if there is none:
// "{planet}" becomes "pl*net" and "{shy}" becomes "s*y". One-letter words stay whole.
juce::String expandTemplate (const juce::String& text, bool mask)
{
    static const juce::String vowels ("aeiouAEIOU");
    juce::String out;
    int i = 0;
    for (;;)
    {
        const int open = text.indexOfChar (i, '{');
        const int close = open < 0 ? -1 : text.indexOfChar (open + 1, '}');
        if (open < 0 || close < 0)
        {
            // With no complete pair left, the rest is copied as it stands, including a brace that
            // is not closed.
            out << text.substring (i);
            return out;
        }
        out << text.substring (i, open);
        auto word = text.substring (open + 1, close);
        if (mask && word.length() >= 2)
        {
            int hidden = 1;
            for (int j = 1; j < word.length() - 1; ++j)
                if (vowels.containsChar (word[j]))
                {
                    hidden = j;
                    break;
                }
            word = word.substring (0, hidden) + "*" + word.substring (hidden + 1);
        }
        out << word;
        i = close + 1;
    }
}

//==============================================================================
// Small services.

float QSMainView::worldVoiceLevel() const
{
    // A voice mode of 1 or more replaces the user's own level, but only while an event runs.
    if (overlayState.worldEventIndex >= 0 && world.worldVoiceMode >= 1)
        return world.worldVoiceMode == 1 ? 1.4f : 2.2f;
    return settings.buddyVoice;
}

const WorldEvent& QSMainView::currentWorldEvent() const
{
    // An index outside the catalogue gives this empty event, so callers can use the reference
    // without checking.
    static const WorldEvent none;
    const auto& catalogue = worldCatalogue();
    const int index = overlayState.worldEventIndex;
    return index >= 0 && index < (int) catalogue.size() ? catalogue[(size_t) index] : none;
}

// Keeps one mark per catalogue entry. Any change in the catalogue's size clears all marks, so
// every event counts as not yet shown.
void QSMainView::syncShownEvents()
{
    const auto size = worldCatalogue().size();
    if (world.shownEvents.size() != size)
        world.shownEvents.assign (size, false);
}

// A negative filter accepts each category; an index outside the catalogue is refused.
bool QSMainView::eventMatchesCategory (int index) const
{
    const auto& catalogue = worldCatalogue();
    if (index < 0 || index >= (int) catalogue.size())
        return false;
    return world.categoryFilter < 0 || catalogue[(size_t) index].category == world.categoryFilter;
}

bool QSMainView::roamingBuddyShown() const
{
    return overlay.isStarBuddyOnView() && overlay.roamingBuddy != nullptr && overlay.roamingBuddy->visiting;
}

juce::Rectangle<float> QSMainView::worldHeadBox (juce::Rectangle<float> fallback) const
{
    const auto box = overlay.roamingBuddyBox();
    return box.isEmpty() ? fallback : box;
}

//==============================================================================
// The tick.

void QSMainView::tickWorld (float dt)
{
    auto& w = world;
    auto& o = overlayState;

    if (w.catcherOn)
    {
        w.catcherTime += dt;
        // With auto release on, the catcher goes once 0.8 seconds have passed and the mascot is
        // gone or done.
        if (w.catcherAutoRelease && w.catcherTime > 0.8f)
        {
            const auto* b = overlay.roamingBuddy.get();
            if (b == nullptr || ! overlay.isStarBuddyOnView() || b->isDoneForWorld())
                releaseWorldMouse (false);
        }
        // No catcher stays on for longer than 30 seconds by its own clock, whatever the mascot
        // does.
        if (w.catcherOn && w.catcherTime > 30.0f)
            releaseWorldMouse (false);
    }

    if (w.chatterTime > 0.0f)
    {
        w.chatterTime -= dt;
        w.chatterAcc += dt;
        if (w.chatterAcc >= 0.028f)
        {
            // Starting again from 0 drops the surplus, so a long frame gives one click and not a
            // burst.
            w.chatterAcc = 0.0f;
            processor->playUiClick (1000.0f, worldVoiceLevel() * 0.32f, 1, 0.0f);
        }
    }

    bool chainStarted = false;
    // The pause between chained events. A positive countdown is waiting and -1 is idle.
    if (o.worldEventIndex < 0 && w.chainCountdown > 0.0f)
    {
        w.chainCountdown -= dt;
        if (w.chainCountdown <= 0.0f)
        {
            w.chainCountdown = -1.0f;
            chainStarted = w.worldChain && scheduleNextWorldEvent();
            if (! chainStarted)
            {
                // The chain is over or has nothing left to show. The previous event ended with
                // keepChain set, so the final clean-up is done here.
                endWorldEvent (false);
                showScreenMessage ("");
            }
        }
    }

    // A chained event has already had its first tick inside startWorldEvent(); this frame's dt
    // must not be added to it as well.
    if (! chainStarted && o.worldEventIndex >= 0)
    {
        const float clockBefore = w.worldClock;
        w.worldClock += dt;
        const auto& event = currentWorldEvent();
        const auto& moves = event.moves;

        // A line still typing holds the clock just short of the next line, or of the end, until it is out.
        if (roamingBuddyShown())
        {
            const auto& speech = overlay.roamingBuddy->speech;
            if (speech.text.isNotEmpty() && ! speech.isDone())
            {
                float hold = -1.0f;
                if (w.moveIndex < moves.size())
                {
                    // Only a line waits for the one before it; other moves fire on time. With the
                    // next line at 5.0 the clock stops at 4.999 until the typing is done.
                    if (speaks (moves[(size_t) w.moveIndex]))
                        hold = moves[(size_t) w.moveIndex].at - 0.001f;
                }
                else
                {
                    hold = event.duration - 0.001f;
                }
                // The clock may already be past the holding point, so the larger value is taken
                // and time does not run backwards.
                if (hold >= 0.0f && w.worldClock > hold)
                    w.worldClock = juce::jmax (hold, clockBefore);
            }
        }

        // Fires all moves that are due, in list order, so a long frame loses none. The list has to
        // be sorted by time, since a late move blocks those behind it. The event index is tested
        // again on each pass in case a move ended the event.
        while (o.worldEventIndex >= 0 && w.moveIndex < moves.size() && w.worldClock >= moves[(size_t) w.moveIndex].at)
        {
            const auto index = (size_t) w.moveIndex;
            // The window lasts until the next spoken line or, without one, the end of the event.
            // It tells the mascot how long to perform.
            float window = event.duration;
            for (auto j = index + 1; j < moves.size(); ++j)
                if (speaks (moves[j]))
                {
                    window = moves[j].at;
                    break;
                }
            // Counted up before the call, so a nested tick could not fire the same move twice.
            ++w.moveIndex;
            fireWorldMove (moves[index], window);
        }

        // A negative clock is switched off; fireWorldMove() starts it by setting it to 0.
        if (w.deleteClock >= 0.0f)
            w.deleteClock += dt;
        if (w.adClock >= 0.0f)
            w.adClock += dt;
        tickVarer (dt);
        w.crashClock = w.crashTarget > 0.0f ? w.crashClock + dt : 0.0f;

        if (w.captionText.isNotEmpty())
        {
            const int length = w.captionText.length();
            // The caption types 22 characters a second: half a second after its start, 11 are out.
            // The loop below catches up when several appear in one frame.
            const int n = juce::jlimit (0, length, (int) ((w.worldClock - w.captionStart) * 22.0f));
            for (int l = w.captionTyped; l < n; ++l)
            {
                const auto c = w.captionText[l];
                // Blips sound for letters at even positions only, with an extra bit near the start
                // and another for the last three characters.
                if (l % 2 == 0 && juce::CharacterFunctions::isLetter (c))
                    playStarzyBlip (c, 2 | (l < 2 ? 0x100 : 0) | (l >= length - 3 ? 0x800 : 0));
            }
            w.captionTyped = n;
        }

        if (w.worldClock >= event.duration)
        {
            // In a chain the mascot and the catcher stay for the next event, which starts after
            // five seconds. The mascot is held for the same time.
            if (w.worldChain)
            {
                endWorldEvent (true);
                w.chainCountdown = 5.0f;
                overlay.holdRoamingBuddy (5.0f);
            }
            else
            {
                endWorldEvent (false);
            }
        }
    }

    const bool running = o.worldEventIndex >= 0;
    // From here on the tick also runs without an event; this is what fades the effects after the
    // end.
    ease (w.redAlarm, w.redAlarmTarget, 6.0f, dt);
    ease (w.worldLayerAmount, w.worldLayerTarget, 2.5f, dt);
    ease (w.bigStarzy, w.bigStarzyTarget, w.bigStarzyTarget > w.bigStarzy ? 3.0f : 7.0f, dt);
    // A crash appears at full strength at once and eases away only after its target is cleared.
    if (w.crashTarget > 0.0f)
        o.crashAmount = 1.0f;
    else
        ease (o.crashAmount, 0.0f, 9.0f, dt);
    // The crack stays as it is for the rest of the event and then fades in two thirds of a second.
    if (! running)
        w.crackAmount = juce::jmax (0.0f, w.crackAmount - 1.5f * dt);
    w.whiteFlash = juce::jmax (0.0f, w.whiteFlash - 2.5f * dt);

    if (w.worldLayerAmount > 0.001f)
    {
        if (dimLayer.getParentComponent() != this)
            addChildComponent (dimLayer);
        dimLayer.setBounds (0, 0, 1320, 990);
        dimLayer.setVisible (true);
        // The darkness goes to the front first and the mascot after it, so the mascot stands out
        // above the dimmed view.
        dimLayer.toFront (false);
        if (overlay.roamingBuddy != nullptr && overlay.roamingBuddy->getParentComponent() == this)
            overlay.roamingBuddy->toFront (false);
        const float darkness = 0.85f * w.worldLayerAmount;
        // Steps too small to be seen are skipped to save repaints of the whole layer.
        if (std::abs (darkness - dimLayer.amount) > 0.004f)
        {
            dimLayer.amount = darkness;
            dimLayer.repaint();
        }
    }
    else if (dimLayer.isVisible())
    {
        dimLayer.setVisible (false);
    }

    // During an event tickVarer() has already run above. This call covers the pop-up's fade-out
    // after the end, so it is not ticked twice in a frame.
    if (! running && (w.varerAlpha > 0.0f || w.varerToastClock > 0.0f))
        tickVarer (dt);
    tickWorldScene (dt);

    if (running)
    {
        repaint();
        return;
    }
    // Without an event, repaints go on only while some effect is still above 0 or a scene channel
    // is still wanted.
    bool showing = w.redAlarm > 0.0f || w.worldLayerAmount > 0.0f || w.bigStarzy > 0.0f || w.crackAmount > 0.0f
                   || w.whiteFlash > 0.0f || o.crashAmount > 0.0f || w.varerAlpha > 0.0f;
    for (int c = 0; c < sceneCount && ! showing; ++c)
        showing = w.sceneLevel[(size_t) c] > 0.0f || w.sceneTarget[(size_t) c] > 0.0f;
    if (showing)
        repaint();
}

//==============================================================================
// Starting and ending.

bool QSMainView::scheduleNextWorldEvent()
{
    // Takes the first event in catalogue order that passes the filter and has not been shown.
    // Returns false when none is left, which ends the chain in tickWorld().
    syncShownEvents();
    const int count = (int) worldCatalogue().size();
    for (int i = 0; i < count; ++i)
    {
        if (eventMatchesCategory (i) && ! world.shownEvents[(size_t) i])
        {
            // Must be set before the start, which reads it once and clears it.
            world.chainedStart = true;
            startWorldEvent (i);
            return true;
        }
    }
    showScreenMessage ("");
    return false;
}

// Makes the given event the running one, ending any other first. An index outside the catalogue
// changes nothing.
void QSMainView::startWorldEvent (int index)
{
    auto& w = world;
    auto& o = overlayState;
    const auto& catalogue = worldCatalogue();
    if (index < 0 || index >= (int) catalogue.size())
        return;

    const bool chained = w.chainedStart;
    w.chainedStart = false;
    if (o.worldEventIndex >= 0)
        endWorldEvent (chained);

    o.worldEventIndex = index;
    w.moveIndex = 0;
    w.worldClock = 0.0f;
    w.chainCountdown = -1.0f;

    if (w.worldRewards)
    {
        // A new colour far enough from the old one and another hat: the mascot dresses up for the show.
        auto& random = juce::Random::getSystemRandom();
        float hue = random.nextFloat();
        // At most eight draws, so the loop always ends; if none is far enough away, the last one
        // is used. The hat below is drawn the same way.
        for (int draw = 1; draw < 8 && circularDistance (hue, settings.starzyHue) <= 0.15f; ++draw)
            hue = random.nextFloat();
        int hat = random.nextInt (18);
        for (int draw = 1; draw < 8 && hat == settings.starzyHat; ++draw)
            hat = random.nextInt (18);
        settings.starzyHue = hue;
        settings.starzyHat = hat;
        settings.starzySat = 0.6f + 0.4f * random.nextFloat();
        settings.save();
        applySettings();
    }

    syncShownEvents();
    w.shownEvents[(size_t) index] = true;
    // Remembered only for the first event of a chain. Later ones find the mascot already on view,
    // and writing this again would lose the fact that the show brought it on.
    if (! chained)
        w.mascotBroughtOn = ! overlay.isStarBuddyOnView();
    // Presses count after 0.3 seconds, so 0.31 keeps an older catcher ready at once while its 30
    // second limit starts almost afresh.
    if (w.catcherOn)
        w.catcherTime = juce::jmin (w.catcherTime, 0.31f);

    const auto& event = catalogue[(size_t) index];
    const bool ownShown = overlay.buddy != nullptr && overlay.buddy->isVisible() && overlay.buddy->visiting;
    if (roamingBuddyShown() || ownShown)
    {
        // A mascot already on view waits for the first move that gives it an act or a line, or for
        // the whole event if there is none. With that move at 2.0 it is held for 2.3 seconds, so
        // the hold does not run out before the move.
        float hold = event.duration;
        for (const auto& m : event.moves)
            if ((m.flags & fxCaption) == 0 && (m.act != 0 || (m.line != nullptr && m.line[0] != 0)))
            {
                hold = m.at;
                break;
            }
        if (hold > 0.05f)
            overlay.holdRoamingBuddy (hold + 0.3f);
    }

    if (devPanel.isVisible() && ! devPanel.closing)
    {
        devPanel.selectedRow = 0;
        devPanel.close();
        // This catcher stays until the final endWorldEvent(), a press or the time limit. Its clock
        // starts at 0, so presses in the first 0.3 seconds, such as the one that chose the event,
        // are ignored.
        w.catcherAutoRelease = false;
        w.catcherTime = 0.0f;
        if (! w.catcherOn)
        {
            w.catcherOn = true;
            devShowCatcher.onDown = [this] (const juce::MouseEvent& e) { worldCatcherPressed (e); };
            juce::Desktop::getInstance().addGlobalMouseListener (&devShowCatcher);
        }
    }
    if (w.hideDevButton && devButton.isVisible())
    {
        devButton.setVisible (false);
        // Remembered so that the end brings back only a button that the event itself has hidden.
        w.devButtonHidden = true;
    }

    // A tick of zero length fires the moves at time 0 at once instead of a frame later.
    tickWorld (0.0f);
}

// Ends the running event, if there is one, and clears its targets. keepChain leaves the mascot,
// the button and the catcher for the next event; without it the view goes back to how it was
// before the show.
void QSMainView::endWorldEvent (bool keepChain)
{
    auto& w = world;
    auto& o = overlayState;
    const bool ran = o.worldEventIndex >= 0;
    o.worldEventIndex = -1;
    w.moveIndex = 0;
    w.redAlarmTarget = w.worldLayerTarget = w.bigStarzyTarget = 0.0f;
    w.clipAmount = 0.0f;
    w.crashTarget = 0.0f;
    w.deleteClock = w.adClock = -1.0f;
    w.captionText.clear();
    w.sceneTarget.fill (0.0f);
    w.varerPhase = 0;
    w.varerSpeech.clear();
    w.varerToastClock = 0.0f;

    // Either mascot may be missing. The wide limits undo the walking range that tickVarer() set.
    for (auto* b : { overlay.roamingBuddy.get(), overlay.buddy.get() })
        if (b != nullptr)
        {
            b->leaveWorldMode();
            b->minX = -1000000.0f;
            b->maxX = 1000000.0f;
        }

    // This method is also called with no event running, as when a chain runs out, and that must
    // not earn another skin.
    if (ran && w.worldRewards)
        rewardWorldSkin();

    if (! keepChain)
    {
        w.worldChain = false;
        w.chainCountdown = -1.0f;
        // A mascot that was on view before the show stays.
        if (w.mascotBroughtOn && overlay.isStarBuddyOnView())
        {
            overlay.setStarBuddyOnView (this, false);
            shapeChanged();
        }
        w.mascotBroughtOn = false;
        if (w.devButtonHidden)
        {
            devButton.setVisible (true);
            w.devButtonHidden = false;
        }
        // Only a catcher without auto release is removed here; tickWorld() lets go of the other
        // kind.
        if (w.catcherOn && ! w.catcherAutoRelease)
        {
            juce::Desktop::getInstance().removeGlobalMouseListener (&devShowCatcher);
            w.catcherOn = false;
        }
    }
    repaint();
}

// Takes the global listener away and, if asked, ends the event. Without a catcher it does nothing
// at all, not even the ending, which is why endWorldByUser() handles that case itself.
void QSMainView::releaseWorldMouse (bool alsoEnd)
{
    if (! world.catcherOn)
        return;
    juce::Desktop::getInstance().removeGlobalMouseListener (&devShowCatcher);
    // Cleared before the ending, so endWorldEvent() does not remove the listener a second time.
    world.catcherOn = false;
    if (alsoEnd && worldBusy())
        endWorldEvent (false);
}

void QSMainView::endWorldByUser()
{
    if (world.catcherOn)
        releaseWorldMouse (true);
    else
        endWorldEvent (false);
}

void QSMainView::worldCatcherPressed (const juce::MouseEvent& e)
{
    if (! world.catcherOn || world.catcherTime <= 0.3f || hitsPadControl (e))
        return;
    // The press may come from another window: the ending waits for the message loop, and only if the view lives.
    juce::Component::SafePointer<QSMainView> view (this);
    juce::MessageManager::callAsync ([view]
    {
        // Asked again because the catcher may have gone while the call was waiting. Of two quick
        // presses, the second finds it off and does nothing.
        if (view == nullptr || ! view->world.catcherOn)
            return;
        view->world.catcherOn = false;
        juce::Desktop::getInstance().removeGlobalMouseListener (&view->devShowCatcher);
        if (view->worldBusy())
            view->endWorldEvent (false);
    });
}

// Gives the user a new random skin, saves and applies it, and shows its name. The six tiers are
// equally likely, and up to eight draws are made to get a seed other than the current one.
void QSMainView::rewardWorldSkin()
{
    static constexpr int tiers[6] { 4, 5, 6, 7, 8, 9 };
    juce::Random local;
    Random48 generator ((std::uint64_t) local.nextInt64());
    SkinSeed seed = settings.skinSeed;
    for (int attempt = 0; attempt < 8; ++attempt)
    {
        seed = makeSeedForTier (tiers[generator.nextInt (6)], generator);
        if (seed != settings.skinSeed)
            break;
    }
    settings.shell = 18;
    settings.skinSeed = seed;
    settings.save();
    applySettings();
    showScreenMessage (translateSkinName (skinName (seed)));
}

//==============================================================================
// Moves.

void QSMainView::fireWorldMove (const WorldMove& m, float speakingWindow)
{
    auto& w = world;
    // The text is translated with its braces still in place and expanded afterwards, so
    // translations can mark words too. A missing line becomes empty text.
    const auto line = expandTemplate (translateTip (juce::String::fromUTF8 (m.line != nullptr ? m.line : "")), w.maskBraces);
    const auto f = m.flags;
    // Strength for the scene channels: 0 or less means full, anything else is kept in 0.1..1. Red
    // alarm and dim use the raw value instead, so 0 turns those off.
    const float d = m.value <= 0.0f ? 1.0f : juce::jlimit (0.1f, 1.0f, m.value);

    // Reset comes before all other flags, so one move can clear the stage and set up something
    // new.
    if ((f & fxReset) != 0)
    {
        w.redAlarmTarget = w.worldLayerTarget = w.bigStarzyTarget = 0.0f;
        w.clipAmount = 0.0f;
        w.crashTarget = 0.0f;
        w.deleteClock = w.adClock = -1.0f;
        w.captionText.clear();
        w.varerPhase = 0;
        w.sceneTarget.fill (0.0f);
    }
    // The channels use consecutive flag bits from fxSky upwards, so the order of the bits must
    // match the order of the channel indices.
    for (int c = 0; c < sceneCount; ++c)
        if ((f & ((juce::uint32) fxSky << c)) != 0)
            w.sceneTarget[(size_t) c] = d;
    if ((f & fxConfetti) != 0)
    {
        w.confettiClock = 0.0f;
        w.confettiOrigin = worldHeadBox (headAimFallback).getCentre();
        processor->playUiClick (1046.5f, worldVoiceLevel() * 0.25f, 3, 2093.0f);
    }
    if ((f & fxFeed) != 0)
        pushWorldFeed (line);
    if ((f & fxRedAlarm) != 0)
        w.redAlarmTarget = juce::jlimit (0.0f, 1.0f, m.value);
    if ((f & fxNoise) != 0)
    {
        processor->playUiNoise (m.value * 0.5f + 0.5f);
        drawState.touchFlash = juce::jmax (drawState.touchFlash, m.value * 0.4f);
    }
    if ((f & fxRumble) != 0)
        rumblePulse (juce::jlimit (0.2f, 1.0f, m.value), 450);
    if ((f & fxDim) != 0)
        w.worldLayerTarget = juce::jlimit (0.0f, 1.0f, m.value);
    if ((f & fxClip) != 0)
        w.clipAmount = 1.0f;
    if ((f & fxCrash) != 0)
        w.crashTarget = 1.0f;
    if ((f & fxDelete) != 0)
        w.deleteClock = 0.0f;
    if ((f & fxAd) != 0)
        w.adClock = 0.0f;
    if ((f & fxCrack) != 0)
        buildCrack();
    if ((f & fxFlash) != 0)
    {
        fxOverlay.emitBurst (worldHeadBox (flashAimFallback), { 0xffff5a1f, 0xffffc23a, 0xffffffff, 0xffff2a14 }, 420);
        w.whiteFlash = 1.0f;
        processor->playUiNoise (1.0f);
    }
    if ((f & fxCaption) != 0)
    {
        w.bigStarzyTarget = 1.0f;
        w.captionText = line;
        // The caption's typing is measured from this moment of the event clock.
        w.captionStart = w.worldClock;
        w.captionTyped = 0;
    }
    if ((f & fxVarer) != 0)
    {
        w.varerPhase = juce::jlimit (0, 5, juce::roundToInt (m.value));
        w.varerClock = 0.0f;
        const auto box = overlay.roamingBuddyBox();
        const float mascotX = box.isEmpty() ? virusAimFallback.x : box.getCentreX();
        switch (w.varerPhase)
        {
            case 1:
                // The pop-up takes the side with more room: a mascot left of 726 gets it on the
                // right.
                w.varerSide = mascotX < 726.0f ? 1.0f : -1.0f;
                // The mascot's position is first limited to the range it may walk in, and the
                // pop-up stands 230 beside it. A mascot at 594 puts it at 824; one at 1000 counts
                // as 850 and puts it at 620.
                w.varerHome = { juce::jlimit (120.0f, 1200.0f, juce::jlimit (470.0f, 850.0f, mascotX) + 230.0f * w.varerSide), 976.0f };
                w.varerPos = w.varerHome;
                w.varerSpeech.clear();
                w.varerToastClock = 0.0f;
                break;
            case 3:
                w.varerNextHit = 0.2f;
                break;
            case 4:
                // The bin stands 200 further out, away from the mascot, and the carrying starts
                // from wherever the pop-up is now.
                w.trashPos = { juce::jlimit (90.0f, 1230.0f, w.varerHome.x + 200.0f * w.varerSide), 976.0f };
                w.varerCarryFrom = w.varerPos;
                break;
            case 5:
                // Just above 0, because tickVarer() counts this clock only once it is positive.
                w.varerToastClock = 0.001f;
                break;
            default:
                break;
        }
    }

    // The line belongs to the pop-up, so the mascot is neither called nor made to speak.
    if (m.act == 100)
    {
        w.varerSpeech = line;
        w.varerSpeechStart = w.worldClock;
        return;
    }
    if ((f & fxCaption) != 0)
        return;

    const bool wantsMascot = m.act != 0 || line.isNotEmpty();
    // Read before the mascot is brought on, so that the burst below greets only a new arrival.
    const bool shownBefore = roamingBuddyShown();
    if (wantsMascot && ! overlay.isStarBuddyOnView())
    {
        overlay.setStarBuddyOnView (this, true);
        raiseOverlays();
        shapeChanged();
    }
    if (auto* parent = overlay.roamingParent; parent != nullptr && overlay.roamingBuddy != nullptr)
    {
        auto& b = *overlay.roamingBuddy;
        if (b.getParentComponent() != parent)
            parent->addAndMakeVisible (b);
        b.paused = false;
        if (overlay.buddy != nullptr)
            overlay.buddy->paused = false;
        b.worldMood = juce::jlimit (0, 5, m.eyeStyle);
        b.heat = juce::jlimit (0.0f, 1.0f, m.heat);
        b.shake = m.shake;
        // The performance lasts until the next line plus 0.4 seconds, and at least half a second.
        // A move at 3.0 with a window up to 7.5 gives 4.9.
        if (wantsMascot)
            b.perform (m.act, juce::jmax (speakingWindow - m.at + 0.4f, 0.5f), line, m.emote);
    }
    if (roamingBuddyShown())
    {
        const auto head = overlay.roamingBuddyBox();
        const auto skin = lookRecord.skinColour;
        if (! shownBefore)
            fxOverlay.emitBurst (head, { skin, 0xffffffff, starzyGold }, 70);
        if (m.act == 10)
            fxOverlay.emitBurst (head, { skin, 0xffffffff }, 90);
    }
}

//==============================================================================
// The cracked SCREEN.

void QSMainView::buildCrack()
{
    // Builds the whole crack picture anew around a random point of impact. The order matters: the
    // main cracks come first, because the shards are cut between neighbouring ones.
    auto& w = world;
    juce::Random random;
    random.setSeedRandomly();
    const auto r = [&random] { return random.nextFloat(); };

    w.crackPath.clear();
    w.crackColumns.clear();
    w.crackBranches.clear();
    w.crackShards.clear();
    w.crackOutline.clear();
    w.crackCrater.clear();
    w.crackDust.clear();
    w.crackBlocks.clear();

    const float ix = 660.0f + (r() - 0.5f) * 512.0f * 0.4f;
    const float iy = 228.0f + (r() - 0.5f) * 272.0f * 0.35f;
    w.crackImpact = { ix, iy };

    static constexpr juce::uint32 columnColours[5] { 0xffff2bd6, 0xff27f5ff, 0xff4dff6a, 0xffffffff, 0xffffe14d };
    // Between four and seven coloured columns.
    const int columns = 4 + random.nextInt (4);
    for (int c = 0; c < columns; ++c)
    {
        const float x = 424.0f + r() * 472.0f;
        w.crackColumns.push_back ({ x, columnColours[random.nextInt (5)] });
    }

    const int count = 13 + random.nextInt (5);
    for (int m = 0; m < count; ++m)
    {
        // The cracks are spread evenly round the circle with a jitter of up to 0.15 either way.
        // Even with 17 cracks the spacing is about 0.37, so neighbours start in order, as the
        // shards need.
        float direction = (float) m / (float) count * juce::MathConstants<float>::twoPi + (r() - 0.5f) * 0.3f;
        const float length = 120.0f + r() * 320.0f;
        std::vector<juce::Point<float>> points { w.crackImpact };
        auto p = w.crackImpact;
        // One point every 8 units. The shortest crack is 120 long and so has 16 points, the impact
        // included.
        for (float walked = 0.0f; walked < length;)
        {
            if (r() < 0.22f)
                direction += (r() - 0.5f) * 0.55f;
            p += { std::cos (direction) * 8.0f, std::sin (direction) * 8.0f };
            walked += 8.0f;
            points.push_back (p);
            if (r() < 0.035f && walked > 30.0f)
            {
                const float branchDirection = direction + (random.nextBool() ? 0.55f : -0.55f);
                const float branchLength = 25.0f + r() * 70.0f;
                auto q = p;
                // Side branches go only into the drawn path and not into crackBranches, so the
                // shards take no notice of them.
                w.crackPath.startNewSubPath (q);
                for (float b = 0.0f; b < branchLength; b += 8.0f)
                {
                    const float a = branchDirection + (r() - 0.5f) * 0.3f;
                    q += { std::cos (a) * 8.0f, std::sin (a) * 8.0f };
                    w.crackPath.lineTo (q);
                }
            }
        }
        for (size_t i = 3; i < points.size(); i += 3)
            if (r() < 0.35f)
                w.crackDust.push_back (points[i]);
        w.crackBranches.push_back (std::move (points));
    }

    // Shards in five rings between neighbouring cracks; a lookup past a short crack takes its last point.
    const auto pointAt = [&w] (int crack, float distance)
    {
        const auto& points = w.crackBranches[(size_t) crack];
        // Turns a distance from the impact into a point index: 58 gives 7.25, so point 7. On the
        // shortest crack the last index is 15, and anything further out is clamped to it.
        return juce::jlimit (0, (int) points.size() - 1, juce::roundToInt (distance / 8.0f));
    };
    static constexpr float radii[5] { 16.0f, 34.0f, 58.0f, 90.0f, 135.0f };
    float inner = 0.0f;
    for (int k = 1; k <= 5; ++k)
    {
        const float outer = radii[k - 1];
        for (int m = 0; m < count; ++m)
        {
            // The last crack is paired with the first, which closes the ring.
            const int n = (m + 1) % count;
            const auto& a = w.crackBranches[(size_t) m];
            const auto& b = w.crackBranches[(size_t) n];
            const int ia = pointAt (m, (0.85f + 0.3f * r()) * outer);
            const int ib = pointAt (n, (0.85f + 0.3f * r()) * outer);
            // The outline gets sparser outwards: the chance is 68 percent in the first ring and 28
            // percent in the fifth.
            if (r() < 0.78f - 0.1f * (float) k)
            {
                auto mid = (a[(size_t) ia] + b[(size_t) ib]) * 0.5f;
                mid += { (r() - 0.5f) * 4.0f, (r() - 0.5f) * 4.0f };
                w.crackOutline.startNewSubPath (a[(size_t) ia]);
                w.crackOutline.lineTo (mid);
                w.crackOutline.lineTo (b[(size_t) ib]);
            }
            CrackShard shard;
            // The inner corner must not lie beyond the jittered outer one, or the loops below
            // would trace the shard wrongly.
            const int fromA = juce::jmin (pointAt (m, inner), ia), fromB = juce::jmin (pointAt (n, inner), ib);
            shard.shape.startNewSubPath (a[(size_t) fromA]);
            for (int i = fromA + 1; i <= ia; ++i)
                shard.shape.lineTo (a[(size_t) i]);
            // Out along one crack and back along its neighbour, so the points run round the shard
            // in one direction.
            for (int i = ib; i >= fromB; --i)
                shard.shape.lineTo (b[(size_t) i]);
            shard.shape.closeSubPath();
            // Contrast falls outwards, from 0.88 either way in the first ring to 0.4 in the fifth.
            shard.shade = (2.0f * r() - 1.0f) * (1.0f - 0.12f * (float) k);
            w.crackShards.push_back (std::move (shard));
        }
        inner = outer;
    }

    for (int i = 0; i < 26; ++i)
    {
        const float angle = r() * juce::MathConstants<float>::twoPi;
        const float distance = r() * 14.0f;
        const float s = 2.0f + 4.0f * r();
        const float cx = ix + std::cos (angle) * distance, cy = iy + std::sin (angle) * distance;
        w.crackCrater.addTriangle (cx, cy - s, cx + 0.9f * s, cy + 0.6f * s, cx - 0.8f * s, cy + 0.5f * s);
    }
    for (int i = 0; i < 18; ++i)
    {
        const float bw = 3.0f + 10.0f * r(), bh = 2.0f + 6.0f * r();
        const float cx = ix + (r() - 0.5f) * 160.0f, cy = iy + (r() - 0.5f) * 110.0f;
        w.crackBlocks.push_back ({ cx - bw * 0.5f, cy - bh * 0.5f, bw, bh });
    }
    // The main cracks join the side branches in the drawn path, each starting at the impact.
    for (const auto& points : w.crackBranches)
    {
        w.crackPath.startNewSubPath (points.front());
        for (size_t i = 1; i < points.size(); ++i)
            w.crackPath.lineTo (points[i]);
    }
    w.crackAmount = 1.0f;
    processor->playUiNoise (1.0f);
}

//==============================================================================
// The virus pop-up.

void QSMainView::tickVarer (float dt)
{
    // Moves the pop-up through its phases: it appears in 1, fights in 3, is carried to the bin in
    // 4, and fades out in 0. fireWorldMove() sets the phase; the motion here follows from
    // varerClock and the hit timers.
    auto& w = world;
    const int phase = w.varerPhase;
    const auto box = overlay.roamingBuddyBox();
    const auto head = box.isEmpty() ? virusAimFallback : box.getCentre();

    if (auto* b = overlay.roamingBuddy.get())
    {
        const float left = (float) b->getX();
        if (phase >= 1 && phase <= 4)
        {
            // Keeps the mascot at least 150 from the pop-up's place. The limits are relative to
            // the mascot component's left edge. With the pop-up at 824 on the right, the range is
            // 470 to 674 before that edge is taken off.
            b->minX = (w.varerSide > 0.0f ? 470.0f : w.varerHome.x + 150.0f) - left;
            b->maxX = (w.varerSide > 0.0f ? w.varerHome.x - 150.0f : 850.0f) - left;
        }
        else
        {
            b->minX = -1000000.0f;
            b->maxX = 1000000.0f;
        }
    }

    if (phase >= 1 && phase <= 5)
    {
        w.varerClock += dt;
        // The first phase fades in slowly, over 1.25 seconds; later ones reach full strength in a
        // quarter of a second.
        w.varerAlpha = juce::jmin (1.0f, w.varerAlpha + (phase == 1 ? 0.8f : 4.0f) * dt);
    }
    else if (w.varerAlpha > 0.0f)
    {
        w.varerClock += dt;
        w.varerAlpha = juce::jmax (0.0f, w.varerAlpha - 3.0f * dt);
    }
    else
    {
        // Nothing to show, so the remaining clocks stand still.
        return;
    }

    w.hitWordClock = juce::jmax (0.0f, w.hitWordClock - dt);
    if (w.varerToastClock > 0.0f)
        w.varerToastClock += dt;

    // The chance grows with dt, giving about five flickers a second at usual frame rates.
    if (phase == 1 && w.random.nextFloat() < 5.0f * dt)
        drawState.touchFlash = juce::jmax (drawState.touchFlash, 0.25f);

    if (phase == 3)
    {
        // A hit runs from 1 to 0 in about 0.31 seconds. The next comes after 0.55 at the earliest,
        // so each lunge normally finishes first.
        w.varerHit = juce::jmax (0.0f, w.varerHit - 3.2f * dt);
        w.varerNextHit -= dt;
        if (w.varerNextHit <= 0.0f)
        {
            static const char* const words[5] { "POW", "BAM", "ZAP", "WHACK", "KRAK" };
            w.varerNextHit = 0.55f + 0.25f * w.random.nextFloat();
            w.varerHit = 1.0f;
            fxOverlay.emitBurst ({ head.x + 28.0f * w.varerSide - 20.0f, head.y - 30.0f, 40.0f, 40.0f },
                                 { 0xffffe27a, 0xffffffff, 0xffb07aff, 0xff5dff8a }, 120);
            drawState.touchFlash = juce::jmax (drawState.touchFlash, 0.3f);
            processor->playUiNoise (0.7f);
            rumblePulse (0.6f, 120);
            w.hitWord = words[w.random.nextInt (5)];
            w.hitWordClock = 0.45f;
            w.hitWordPos = { head.x + 28.0f * w.varerSide, head.y - 70.0f };
        }
        // 0 at the start of a hit, 1 halfway and 0 again at its end, so the pop-up lunges and
        // returns.
        const float h = std::sin (juce::jmin (1.0f - w.varerHit, 1.0f) * juce::MathConstants<float>::pi);
        // The lunge stops 118 short of the head and cannot lead away from it. With the head at 594
        // and home at 824, the furthest point is 712.
        const float target = w.varerSide > 0.0f ? juce::jmin (head.x + 118.0f, w.varerHome.x)
                                                : juce::jmax (head.x - 118.0f, w.varerHome.x);
        w.varerPos = { w.varerHome.x + (target - w.varerHome.x) * h, w.varerHome.y };
    }

    if (phase == 4)
    {
        const auto to = juce::Point<float> (w.trashPos.x, w.trashPos.y - 60.0f);
        if (w.varerClock > 1.8f)
        {
            // After the flight the pop-up sinks 70 into the bin within 0.4 seconds.
            w.varerPos = { to.x, to.y + juce::jmin ((w.varerClock - 1.8f) / 0.4f, 1.0f) * 70.0f };
        }
        else
        {
            // It waits 0.6 seconds and then flies for 1.2. The next line smooths start and stop: a
            // quarter of the time covers about 16 percent of the curve's parameter.
            const float e = juce::jlimit (0.0f, 1.0f, (w.varerClock - 0.6f) / 1.2f);
            const float t = (3.0f - 2.0f * e) * e * e;
            const auto from = w.varerCarryFrom;
            const juce::Point<float> control ((from.x + w.trashPos.x) * 0.5f, 660.0f);
            const float u = 1.0f - t;
            // A quadratic curve whose control point lies high above both ends, so the pop-up is
            // thrown in an arc.
            w.varerPos = from * (u * u) + control * (2.0f * u * t) + to * (t * t);
        }
    }
}

//==============================================================================
// The scene channels.

void QSMainView::tickWorldScene (float dt)
{
    auto& w = world;
    bool active = false;
    for (size_t c = 0; c < (size_t) sceneCount; ++c)
    {
        auto& level = w.sceneLevel[c];
        const float target = w.sceneTarget[c];
        // Channels rise a little faster than they fall, and the cap prevents overshooting. The
        // snap below lets a finished channel reach exactly 0, without which the layer would stay
        // on.
        level += (target - level) * juce::jmin ((target > level ? 3.0f : 2.2f) * dt, 1.0f);
        if (std::abs (target - level) < 0.003f)
            level = target;
        active = active || level > 0.0f || target > 0.0f;
    }

    if (active)
    {
        w.sceneClock += dt;
        if (w.confettiClock >= 0.0f)
            w.confettiClock += dt;
        const auto box = overlay.roamingBuddyBox();
        const float aim = box.isEmpty() ? 660.0f : box.getCentreX();
        // A negative position means there is none yet: the spotlight starts on the mascot instead
        // of sliding in from the edge.
        if (w.spotX < 0.0f)
            w.spotX = aim;
        else
            w.spotX += (aim - w.spotX) * juce::jmin (3.0f * dt, 1.0f);

        if (w.sceneTarget[sceneLikes] > 0.0f && ! box.isEmpty())
        {
            w.likeTimer -= dt;
            if (w.likeTimer <= 0.0f)
            {
                w.likeTimer = 0.2f + 0.22f * w.random.nextFloat();
                // Twenty slots used in turn, so a new like replaces the oldest one.
                auto& like = drawState.likePopups[(size_t) (w.likeCounter % 20)];
                ++w.likeCounter;
                like.x = box.getCentreX() + (w.random.nextFloat() - 0.5f) * 90.0f;
                like.y = box.getY() - 10.0f - 20.0f * w.random.nextFloat();
                like.born = w.sceneClock;
                like.kind = w.random.nextInt (5);
            }
        }
        if (w.sceneTarget[sceneFeed] > 0.0f)
        {
            w.feedTimer -= dt;
            if (w.feedTimer <= 0.0f)
                pushWorldFeed ({});
        }

        static constexpr float slots[4] { 14.0f, 104.0f, 194.0f, 284.0f };
        for (size_t i = 0; i < 4; ++i)
        {
            auto& row = drawState.feedRows[i];
            // A negative age marks an empty row.
            if (row.age < 0.0f)
                continue;
            row.age += dt;
            row.y += (slots[i] - row.y) * juce::jmin (9.0f * dt, 1.0f);
        }
        if (w.feedFade > 0.0f)
        {
            w.feedFade = juce::jmax (0.0f, w.feedFade - 2.5f * dt);
            // The row in the last slot has faded out, so it is given back as empty.
            if (w.feedFade <= 0.0f)
                drawState.feedRows[3].age = -1.0f;
        }

        // Setting up is needed only when the layer comes on, not on each tick.
        if (! (worldLayer.isVisible() && worldLayer.getParentComponent() == this))
        {
            if (! w.sceneryBuilt)
                buildWorldScenery();
            worldLayer.onPaint = [this] (juce::Graphics& g) { paintWorldScene (g); };
            // The sticker painter may be wrapped only once. A second time, fadeUnderWorld() would
            // be stored as the painter it calls and would call itself without end.
            if (! w.stickerFadeInstalled)
            {
                w.stickerFadeInstalled = true;
                w.stickerPainter = peelLayer.onPaint;
                peelLayer.onPaint = [this] (juce::Graphics& g) { fadeUnderWorld (g); };
            }
            if (worldLayer.getParentComponent() != this)
                addChildComponent (worldLayer);
            worldLayer.setBounds (0, 0, 1320, 990);
            worldLayer.setVisible (true);
            // Stacking from back to front: the scene, the darkness, the mascot. Each call puts its
            // layer above the one before.
            worldLayer.toFront (false);
            if (dimLayer.isVisible() && dimLayer.getParentComponent() == this)
                dimLayer.toFront (false);
            if (overlay.roamingBuddy != nullptr && overlay.roamingBuddy->getParentComponent() == this)
                overlay.roamingBuddy->toFront (false);
        }
    }
    else if (worldLayer.isVisible())
    {
        // All channels are at rest. The confetti, spotlight, feed and likes are reset so that the
        // next scene does not begin with leftovers.
        worldLayer.setVisible (false);
        w.confettiClock = -1.0f;
        w.spotX = -1.0f;
        w.feedFade = 0.0f;
        for (auto& row : drawState.feedRows)
            row = FeedRow {};
        for (auto& like : drawState.likePopups)
            like.born = -100.0f;
    }
}

// Adds a row at the top of the feed. Empty text makes a filler row, which tickWorldScene() asks
// for when the timer runs out.
void QSMainView::pushWorldFeed (const juce::String& text)
{
    auto& rows = drawState.feedRows;
    // Copied from the bottom up, because the other direction would fill every row with the first.
    rows[3] = rows[2];
    rows[2] = rows[1];
    rows[1] = rows[0];
    // A row pushed into the last slot starts to fade at once.
    if (rows[3].age >= 0.0f)
        world.feedFade = 1.0f;
    auto& row = rows[0];
    row.name.clear();
    row.text = text;
    // Rows with text use avatar 0; fillers go through 1, 2 and 3 by the running count of pushes.
    row.avatar = text.isNotEmpty() ? 0 : (world.feedPushes % 3) + 1;
    ++world.feedPushes;
    row.age = 0.0f;
    // Starts above the view and slides down to the first slot.
    row.y = -96.0f;
    // A scripted row restarts the wait too, so a filler does not follow right behind it.
    world.feedTimer = 2.8f;
    processor->playUiClick (1568.0f, worldVoiceLevel() * 0.2f, 0, 0.0f);
}

// Draws the stickers through their saved painter, fainter the more the scene covers them.
void QSMainView::fadeUnderWorld (juce::Graphics& g)
{
    if (! world.stickerPainter)
        return;
    const auto& v = world.sceneLevel;
    // The strongest channel decides; they do not add up. A full neon city leaves 10 percent of the
    // stickers, and a full room hides them.
    const float cover = juce::jmax (0.8f * v[sceneSky], 0.9f * v[sceneNeonCity], 0.62f * v[sceneSpotlight], v[sceneRoom]);
    if (cover >= 0.99f)
        return;
    if (cover <= 0.0f)
    {
        world.stickerPainter (g);
        return;
    }
    // One layer for everything, so overlapping stickers fade as a single picture and do not show
    // through each other.
    g.beginTransparencyLayer (1.0f - cover);
    world.stickerPainter (g);
    g.endTransparencyLayer();
}

//==============================================================================
// The world's painters live beside this file, in WorldScene.cpp, WorldGags.cpp and VirusScene.cpp.
