/*
 * Advances the locker by one time step. The clocks move first, then the reveal effect, the picture
 * work and the carousel easing, and what they leave behind decides at the end whether a repaint is
 * asked for. Later steps read values written earlier in the same tick, such as settleTime, which
 * gates controlsFade, so the order matters.
 */
#include "skins/locker/SkinLocker.h"

#include <cmath>

// The locker's frame: its clocks in a fixed order, the reveal effect's sound and rumble, the carousel easing and
// the pose turns, and the repaint throttle.

namespace
{
int nearest (float v)
{
    return (int) std::lround (v);
}
} // namespace

void HelpOverlay::SkinLocker::tick (float dt)
{
    dt = juce::jmax (0.0f, dt);
    openProgress = juce::jmin (1.0f, openProgress + 4.0f * dt);
    clock += dt;
    gridTime = gridMode ? gridTime + dt : 0.0f;
    flash = juce::jmax (0.0f, flash - 2.0f * dt);
    deleteArmTime = juce::jmax (0.0f, deleteArmTime - dt);

    updateRollReveal (dt);
    updateParticles (dt);

    if (! reveal.isIdle())
    {
        // Painting the effect got expensive: its older burst particles go first, at most a quarter at a time.
        ++paintCostCount;
        // Each tick the newest paint time counts for a quarter. From 0, steady 8 ms paints give 2,
        // 3.5 and 4.6, so the third tick passes the limit of 3. Resetting the counter below then
        // leaves at least three ticks between trims.
        paintMsSmoothed = 0.25 * lastPaintMs + 0.75 * paintMsSmoothed;
        if (paintCostCount >= 3 && paintMsSmoothed > 3.0)
        {
            if (reveal.phase == 3 || reveal.phase == 4)
            {
                int budget = reveal.particleCount / 4;
                // The loop header does not advance i, because the last particle is moved into a
                // freed slot and has to be tested too. With fewer than four particles the budget
                // is 0 and nothing goes.
                for (int i = 0; i < reveal.particleCount && budget > 0;)
                {
                    auto& p = reveal.particles[(size_t) i];
                    if (p.age > 0.5f * p.life)
                    {
                        p = reveal.particles[(size_t) (reveal.particleCount - 1)];
                        --reveal.particleCount;
                        --budget;
                    }
                    else
                    {
                        ++i;
                    }
                }
            }
            paintCostCount = 0;
            paintMsSmoothed *= 0.75;
        }

        reveal.update (dt, carouselCardBounds (0.0f));

        const int event = reveal.beatEvent;
        // Cleared as soon as it is read, so one event gives one sound or rumble and is not
        // repeated on the next tick.
        reveal.beatEvent = 0;
        if (event >= 1 && event <= 3)
        {
            if (owner->playCue)
                owner->playCue (revealBeatSound (reveal.preset.beatSounds, event));
        }
        else if (event == 4)
        {
            if (reveal.preset.burstSound && owner->playCue)
                owner->playCue (36);
            if (owner->requestRumble)
                owner->requestRumble (reveal.preset.rumbleStrength, reveal.preset.rumbleMs);
        }
    }

    if (oddsOpen)
    {
        const bool fades = owner->settings->animations && ! owner->settings->performanceMode;
        oddsFade = fades ? juce::jmin (1.0f, oddsFade + dt / 0.35f) : 1.0f;
        if (statsDirty || collectionStats.padMode != owner->padDriven)
            rebuildCollectionStats();
    }

    tickReplace (dt);
    const bool busyPictures = servicePictures();
    trimPictureCache();

    if (! dragging)
    {
        // Moves a share of the remaining distance. The cap at 1 keeps a long tick from
        // overshooting: dt 0.05 covers 45 %, and from about 0.11 the carousel lands on its target.
        carouselPos += juce::jmin (1.0f, 9.0f * dt) * (carouselTarget - carouselPos);
        settleTime = std::abs (carouselTarget - carouselPos) < 0.01f ? settleTime + dt : 0.0f;
    }
    else
    {
        settleTime = 0.0f;
    }
    if (reveal.isCharging())
        settleTime = 0.0f;

    const bool hasSomething = ! owner->settings->locker.isEmpty() || unsavedRoll.isNotEmpty();
    // If one condition fails the fade drops straight to 0, and it starts again only after the
    // carousel has rested for more than 0.35 s.
    controlsFade = hasSomething && settleTime > 0.35f && ! dragging && revealTime < 0.0f ? controlsFade + 2.4f * dt : 0.0f;

    // toastPrev holds what was left after the previous tick, so a larger toastTime means a toast
    // was started since. With 0.5 left and toastTime set to 2, toastLength becomes 2.
    if (toastTime > toastPrev + 0.001f)
        toastLength = toastTime;
    toastTime = juce::jmax (0.0f, toastTime - dt);
    toastPrev = toastTime;

    if (closeTimer > 0.0f)
    {
        closeTimer -= dt;
        if (closeTimer <= 0.0f)
        {
            setVisible (false);
            return;
        }
    }

    // One note per tick in which the nearest card changes, however many cards were passed.
    const int centre = nearest (carouselPos);
    if (centre != centredIndex)
    {
        centredIndex = centre;
        const bool several = owner->settings->locker.size() > 1;
        if (several && owner->playCue)
            owner->playCue (86);
        // During a reveal the note still plays, but the sparks and the ring are held back.
        if (several && revealTime < 0.0f)
        {
            const auto skin = juce::Colour (owner->look->skinColour);
            burstParticles (14, skin, 260.0f, 2.0f, 0);
            ringTime = 0.0f;
            ringLength = 0.35f;
            ringColour = skin;
            ringStrength = 0.6f;
        }
    }

    updatePose (dt);

    // For revealTime, poseBlend, ringTime and replaceTime a negative value means not running, so 0
    // already counts as busy.
    const bool busy = inputThisFrame || busyPictures || dragging || std::abs (carouselTarget - carouselPos) > 0.01f
                      || revealTime >= 0.0f || poseBlend >= 0.0f || ! sparks.empty() || ringTime >= 0.0f
                      || toastTime > 0.0f || flash > 0.0f || replaceTime >= 0.0f || closeTimer > 0.0f
                      || openProgress < 1.0f || (gridMode && gridTime < 1.6f) || ! reveal.isIdle()
                      || (oddsOpen && oddsFade < 1.0f);

    inputThisFrame = false;
    if (gridMode != lastGridMode || oddsOpen != lastOddsOpen)
    {
        lastGridMode = gridMode;
        lastOddsOpen = oddsOpen;
        fullRepaint = true;
    }
    if (! sparks.empty())
    {
        sparksWereAlive = true;
    }
    else if (sparksWereAlive)
    {
        sparksWereAlive = false;
        fullRepaint = true;
    }

    const double now = owner->clock();
    const double interval = oddsOpen && oddsFade >= 1.0f ? 500.0 : 30.0;
    // An idle locker still repaints every 30 ms, or every 500 ms once the odds page has faded in.
    // Busy ticks and a pending full repaint skip this wait.
    if (! busy && ! fullRepaint && now - lastRepaintMs < interval)
        return;

    lastRepaintMs = now;
    lastRepaintWasFull = openProgress < 1.0f || fullRepaint;
    if (lastRepaintWasFull)
    {
        fullRepaint = false;
        repaint();
    }
    else
    {
        // Leaves a border of 3 pixels untouched, so changes there need fullRepaint.
        repaint (3, 3, juce::jmax (0, getWidth() - 6), juce::jmax (0, getHeight() - 6));
    }
}
