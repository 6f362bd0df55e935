/*
 * From the step's kind, its elapsed time, a free-running clock and the shared beat, this code
 * works out where the body and its prop are on each tick. The update zeroes lift, tilt and bob,
 * calls applyStepMotion, which writes them as absolute values, and later calls placeProp, which
 * builds on the resulting position. Kind 16 hands over to animateBeatMove while a beat move is
 * set. Most motion is a plain function of time, while the rap counters, the last beat and bounce
 * numbers and several one-time flags carry over between ticks, so that lines, notes and sounds are
 * not repeated.
 */
#include "mascot/StarBuddy.h"

#include "mascot/SaidLines.h"
#include "ui/editor/TempoTracker.h"

#include <cmath>

// How each step kind moves the body, where the prop goes, and the world layer's beat moves. Pure arithmetic on the
// companion's members; only a few places speak, play cues or add notes.

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
constexpr float twoPi = juce::MathConstants<float>::twoPi;

// Eases 0..1 onto 0..1 with no speed at either end: 0.25 gives about 0.16 and 0.5 stays 0.5.
float smooth (float v) { return v * v * (3.0f - 2.0f * v); }

/** x mod m into 0..m, for negative x as well. */
double wrap (double v, double m) { return v - m * std::floor (v / m); }
} // namespace

void HelpOverlay::StarBuddy::applyStepMotion (const VisitStep& s, float dt)
{
    const float W = (float) getWidth();
    // The lower limit avoids dividing by zero. In a 999 s step this share stays near 0, so
    // open-ended kinds work from stepTime or beats instead.
    const float e = juce::jlimit (0.0f, 1.0f, stepTime / juce::jmax (s.duration, 0.0001f));
    const float t = clock;
    // The place is computed from the start each time, not added up, so the path does not depend on
    // the tick rate and ends exactly on targetX.
    const auto lerp = [this] (float f) { return stepStartX + (targetX - stepStartX) * f; };
    const bool music = sharedBeatValid;
    const double p = sharedBeatPosition;
    // The part of the current beat already played: position 4.25 gives 0.25.
    const float phase = (float) (p - std::floor (p));

    switch (s.kind)
    {
        case 0: case 18:
            x = lerp (e);
            // Bob counts downwards, so a negative value raises him; the absolute sine gives a
            // small hop about every 0.26 s.
            bob = -3.0f * std::abs (std::sin (12.0f * t));
            break;
        case 1: case 19:
        {
            x = lerp (smooth (e));
            // Two hops: at 40..50 % and 90..100 % of the ride.
            const float h = std::fmod (e, 0.5f);
            // At 45 % and 95 % of the ride the remainder is 0.45, which is the top of the hop, 10
            // units up.
            if (h > 0.4f)
                lift = 10.0f * std::sin ((h - 0.4f) / 0.1f * pi);
            break;
        }
        case 2: case 20:
            x = lerp (e);
            // Three arcs go with three full turns, so at each touch of the ground, a third of the
            // way apart, he is upright again.
            lift = 26.0f * std::abs (std::sin (3.0f * pi * e));
            tilt = -facing * e * twoPi * 3.0f;
            break;
        case 3:
            x = lerp (smooth (e));
            bob = 3.0f * std::sin (16.0f * t);
            tilt = 0.25f * std::sin (8.0f * t);
            break;
        case 4: case 21:
            x = lerp (smooth (e));
            // He floats between 9 and 19 units up and never touches the ground in this step.
            lift = 14.0f + 5.0f * std::sin (3.0f * t);
            break;
        case 5:
            x = lerp (smooth (e));
            bob = -3.0f * std::abs (std::sin (12.0f * t));
            break;
        case 9:
            bob = 2.5f * std::sin (9.0f * t);
            tilt = 0.12f * std::sin (4.5f * t);
            // Scaling the chance by the tick length keeps the average at 2.5 notes a second at any
            // usual tick rate.
            if (u() < 2.5f * dt)
                addNote (x + 14.0f * facing, anchorY() - 20.0f);
            break;
        case 10:
            bob = std::sin (20.0f * t);
            break;
        case 14:
            bob = 6.0f;
            break;

        case 11:
            switch (emote)
            {
                case 2: bob = 2.0f * std::sin (30.0f * t); break;
                case 7: tilt = 0.3f * std::sin (10.0f * t); break;
                case 8:
                    // A crouch up to 16 %, a somersault up to 66 %, then a dip on landing up to 80
                    // %. Halfway through the somersault, at 41 %, he is 62 units up and half
                    // turned.
                    if (e < 0.16f)
                        bob = 6.0f * std::sin (e / 0.16f * pi / 2.0f);
                    else if (e < 0.66f)
                    {
                        const float h = 2.0f * (e - 0.16f);
                        lift = 62.0f * std::sin (h * pi);
                        tilt = -facing * smooth (h) * twoPi;
                    }
                    else if (e < 0.8f)
                        bob = 5.0f * std::sin ((e - 0.66f) / 0.14f * pi);
                    break;
                case 9:
                    // One full turn carries him 96 pixels forward between 10 % and 78 % of the
                    // step.
                    if (e >= 0.1f && e < 0.78f)
                    {
                        const float h = (e - 0.1f) / 0.68f;
                        tilt = facing * smooth (h) * twoPi;
                        lift = 16.0f * std::abs (std::sin (h * pi));
                        x = juce::jlimit (30.0f, juce::jmax (30.0f, W - 30.0f), stepStartX + 96.0f * facing * smooth (h));
                    }
                    else if (e >= 0.78f)
                        x = juce::jlimit (30.0f, juce::jmax (30.0f, W - 30.0f), stepStartX + 96.0f * facing);
                    // The end position is set again for the rest of the step, so it does not hang
                    // on which tick came last before 78 %.
                    break;
                default: break;
            }
            break;

        case 12:
        {
            // The upper limit never drops below the lower one, which jlimit requires, even in a
            // very narrow view.
            const float hi = juce::jmax (30.0f, W - 30.0f);
            if (music)
            {
                switch (danceMove)
                {
                    case 0:
                        lift = 12.0f * std::sin (phase * pi);
                        // One sway takes two beats, with its extremes on the beats. Wrapping as a
                        // double before the cast keeps it precise however large the beat position
                        // grows.
                        tilt = 0.28f * std::cos (pi * (float) wrap (p, 2.0));
                        break;
                    case 1:
                        // Half a turn per beat, so he is upright on every second beat.
                        tilt = -facing * (float) wrap (pi * p, twoPi);
                        lift = 6.0f * std::abs (std::sin (pi * (float) wrap (p, 2.0)));
                        break;
                    case 2:
                    {
                        // Half a beat standing, half a beat gliding 30 px backwards.
                        const double since = juce::jmax (p - danceStart, 0.0);
                        const float o = phase < 0.5f ? 0.0f : 2.0f * (phase - 0.5f);
                        // Whole beats since the start count as finished glides and the current one
                        // is eased in. With danceStart 8 and position 10.75 that is 2.5 glides, 75
                        // pixels behind the start.
                        x = juce::jlimit (30.0f, hi, stepStartX - ((float) std::floor (since) + smooth (o)) * 30.0f * facing);
                        bob = -3.0f * std::sin (phase * pi);
                        break;
                    }
                    case 3:
                    {
                        // One leap spans two beats: he is on the ground on even beats and 30 units
                        // up on odd ones.
                        const float o = (float) wrap (p / 2.0, 1.0);
                        lift = 30.0f * std::sin (o * pi);
                        tilt = 0.2f * std::sin (twoPi * o);
                        break;
                    }
                    default:
                        tilt = 0.45f * std::sin (twoPi * phase);
                        bob = 2.0f * std::sin (2.0f * twoPi * phase);
                        break;
                }
                const int beat = (int) std::floor (p);
                // Comparing for a difference, not for an increase, gives one note per beat change
                // even when the position jumps backwards.
                if (beat != lastWholeBeat)
                {
                    lastWholeBeat = beat;
                    addNote (x + (random.nextBool() ? 14.0f : -14.0f), anchorY() - 20.0f);
                }
            }
            else
            {
                // Without a valid beat the same moves run on seconds.
                const float since = stepTime;
                switch (danceMove)
                {
                    case 0:
                    {
                        bob = 4.0f * std::sin (14.0f * t);
                        tilt = 0.35f * std::sin (7.0f * t);
                        const float r = std::fmod (since, 1.2f);
                        // A hop fills the first 0.3 s of every 1.2 s.
                        if (r < 0.3f)
                            lift = 14.0f * std::sin (r / 0.3f * pi);
                        break;
                    }
                    case 1:
                        tilt = -facing * 9.0f * since;
                        bob = 2.0f * std::sin (14.0f * t);
                        lift = 6.0f + 4.0f * std::sin (4.5f * since);
                        break;
                    case 2:
                        // A steady 46 pixels a second against his facing, until the margin stops
                        // him.
                        x = juce::jlimit (30.0f, hi, stepStartX - 46.0f * since * facing);
                        bob = -2.0f * std::abs (std::sin (9.0f * t));
                        break;
                    case 3:
                        lift = 30.0f * std::abs (std::sin (5.0f * since));
                        tilt = 0.2f * std::sin (5.0f * since);
                        break;
                    default:
                        tilt = 0.45f * std::sin (22.0f * t);
                        bob = 2.0f * std::sin (22.0f * t);
                        break;
                }
            }
            break;
        }

        case 16:
            // A beat move replaces the idle motion completely.
            if (beatMove != 0)
            {
                animateBeatMove (dt);
                break;
            }
            bob = 1.5f * std::sin (3.0f * t);
            // The step opens with one small hop; after 0.35 s only the slow bob is left.
            if (stepTime < 0.35f)
                lift = 8.0f * std::sin (stepTime / 0.35f * pi);
            break;

        case 17:
        {
            double beats;
            // The song's own advance counts only if it went forward by less than 2 beats. On the
            // first tick, after a jump or while it stands still, the tempo fills in: 120 beats a
            // minute over 0.02 s adds 0.04.
            if (music)
                beats = (rapLastPosition >= 0.0 && p > rapLastPosition && p - rapLastPosition < 2.0)
                            ? p - rapLastPosition
                            : juce::jlimit (60.0, 200.0, sharedBeatBpm) * (double) dt / 60.0;
            else
                beats = 92.0 * (double) dt / 60.0;
            rapBeats += beats;
            // The -1 says that no earlier position is known, so when the beat returns, its first
            // tick is not measured against a stale one.
            rapLastPosition = music ? p : -1.0;

            const int bar = (int) std::floor (rapBeats / 4.0);
            // The first line comes at once, and line index n waits for bar n of four beats, at
            // most one line per tick. Index 2 therefore waits until 8 beats have passed.
            if (rapIndex < rapLines.size() && (rapIndex == 0 || bar >= rapIndex))
            {
                // Waiting lines are dropped because they would come up between the verses;
                // showLine also bypasses the queue and the chat setting that speak checks.
                speechQueue.clearQuick();
                showLine (rapLines[rapIndex]);
                ++rapIndex;
                // A line is typed within 60 % of a bar.
                const double tempo = music ? juce::jlimit (60.0, 200.0, sharedBeatBpm) : 92.0;
                const float typing = (float) shownLine.length() / 22.0f;
                // The sum takes 22 characters a second as the pace at speed 1. At 92 beats a
                // minute 60 % of a bar is about 1.57 s, so 44 characters, 2 s at that pace, need a
                // speed of about 1.28. Short lines are not slowed below 1.
                speech.speed = juce::jmax (1.0f, typing / (float) (0.6 * 240.0 / tempo));
            }
            // The last line gets its full bar before the outro: six lines end at beat 24. A
            // negative outro time means it has not begun, so this runs once.
            if (rapIndex >= rapLines.size() && bar >= rapLines.size() && rapOutroTime < 0.0f)
            {
                rapOutroTime = 0.0f;
                pose = 5;
            }

            const float phaseRap = (float) (rapBeats - std::floor (rapBeats));
            if (rapOutroTime >= 0.0f)
            {
                const float before = rapOutroTime;
                rapOutroTime += dt;
                // Testing for the crossing of 0.34 s plays the note once, whatever the tick
                // length.
                if (before <= 0.34f && rapOutroTime > 0.34f)
                    cue (40);
                if (rapOutroTime > 1.5f && stepIndex < steps.size())
                    steps[stepIndex].duration = stepTime;
                // He leans back over the first quarter of a second and then holds the angle.
                tilt = -0.12f * facing * juce::jmin (4.0f * rapOutroTime, 1.0f);
            }
            else
            {
                bob = 3.2f * std::sin (phaseRap * pi);
                tilt = (0.05f * std::sin (twoPi * phaseRap) + 0.07f) * facing;
                const int beat = (int) std::floor (rapBeats);
                if (beat != lastWholeBeat)
                {
                    lastWholeBeat = beat;
                    // Notes rise on every second beat only.
                    if (beat % 2 == 0)
                        addNote (x + 18.0f * facing, anchorY() - 16.0f);
                }
            }
            break;
        }

        case 15:
            switch (theme)
            {
                case 7:
                    bob = -4.0f * std::abs (std::sin (twoPi * t));
                    if (u() < 3.0f * dt)
                        addNote (x + 14.0f * facing, anchorY() - 44.0f);
                    break;
                case 5:
                    tilt = 0.06f * std::sin (3.0f * t);
                    // Notes appear only while dial tones are still to come.
                    if (phoneBlipsLeft > 0 && u() < 4.0f * dt)
                        addNote (x + 18.0f * facing, anchorY() - 20.0f);
                    break;
                case 4:
                    lift = 4.0f + 1.5f * std::sin (4.0f * t);
                    // The flag holds the sound to one, since the condition stays true for the rest
                    // of the step.
                    if (! cardSoundDone && e > 0.62f)
                    {
                        cardSoundDone = true;
                        cue (88);
                    }
                    break;
                case 9:
                    bob = 2.0f * std::sin (16.3f * t);
                    // The jump spans 55 % to 66 % of the step, so that the ball, released at 62 %
                    // in placeProp, leaves while he is in the air.
                    if (shotTaken && e > 0.55f && e < 0.66f)
                        lift = 16.0f * std::sin ((e - 0.55f) / 0.11f * pi);
                    break;
                default:
                    bob = std::sin (5.0f * t);
                    break;
            }
            break;

        default:
            // A kind without a case keeps its x and stands still, as lift, tilt and bob were
            // zeroed beforehand.
            break;
    }
}

void HelpOverlay::StarBuddy::placeProp (const VisitStep& s)
{
    const float e = juce::jlimit (0.0f, 1.0f, stepTime / juce::jmax (s.duration, 0.0001f));
    const float t = clock;
    const float bx = x + shakeX, ay = anchorY();
    // Places that set no spin would otherwise keep the angle of the previous tick.
    propSpin = 0.0f;
    const auto at = [this] (float px, float py) { propX = px; propY = py; };

    switch (s.kind)
    {
        case 7:
            // The prop goes up 60 pixels and is back at hand height at the end of the step.
            at (bx + 16.0f * facing, ay - 60.0f * std::sin (e * pi));
            propSpin = 12.0f * e;
            return;
        case 13:
        {
            // The fall takes the first half of the step: 24 pixels forward and up to 40 down,
            // stopped 6 above the ground.
            const float v = juce::jmin (2.0f * e, 1.0f);
            // The bounces start from zero at the halfway point, so the prop does not jump there,
            // and shrink as the step runs out.
            const float b = e >= 0.5f ? 12.0f * std::abs (std::sin (3.0f * pi * (e - 0.5f))) * (1.0f - e) : 0.0f;
            propX = bx + (16.0f + 24.0f * v) * facing;
            propY = juce::jmin (ay + 40.0f * v, groundY() - 6.0f) - b;
            propSpin = 4.0f * v;
            if (e > 0.8f)
            {
                // Back into his hands.
                const float w = (e - 0.8f) / 0.2f;
                // The blend grows from 0 at 80 % to 1 at the end, so the prop arrives exactly at
                // his hand.
                propX += (bx + 16.0f * facing - propX) * w;
                propY += (ay - propY) * w;
            }
            return;
        }
        case 8:
            at (bx + 4.0f * facing, ay - 34.0f);
            // The factor on the clock climbs from 6 to 22 within the first two thirds of a second.
            propSpin = (6.0f + 16.0f * juce::jmin (1.5f * stepTime, 1.0f)) * t;
            return;
        case 10:
            at (bx, ay + 8.0f);
            return;
        case 15:
            if (theme == 7) { at (bx + 13.0f * facing, ay - 30.0f); return; }
            if (theme == 4) { at (bx + 10.0f * facing, ay - 30.0f); return; }
            if (theme == 5) { at (bx + 16.0f * facing, ay - 8.0f); return; }
            if (theme == 9)
            {
                const float w = ay + 2.0f, floorY = groundY() - 7.0f;
                // The dribble goes on until 62 % of the step, or to its end when no shot is taken.
                if (! shotTaken || e < 0.62f)
                {
                    const float n = 2.6f * t;
                    const float q = n - std::floor (n);
                    const float c = q < 0.5f ? 2.0f * q : 2.0f - 2.0f * q;
                    propX = bx + 17.0f * facing;
                    // Squaring makes the ball leave the hand slowly and meet the floor fast: a
                    // quarter into the cycle it has covered only a quarter of the drop.
                    propY = w + (floorY - w) * c * c;
                    propSpin = 3.0f * t;
                    // Adding a half makes the number change in mid-cycle, exactly when the ball is
                    // on the floor, so the sound fits the impact.
                    const int bounce = (int) std::floor (n + 0.5f);
                    if (bounce != lastBounce)
                    {
                        lastBounce = bounce;
                        if (u() < 0.5f)
                            cue (36);
                    }
                    return;
                }
                const float c = (e - 0.62f) / 0.38f;
                // The pose and the line belong to the moment of release, so the flag keeps them
                // from repeating on each tick of the flight.
                if (! shotCalled)
                {
                    shotCalled = true;
                    pose = 3;
                    static const juce::StringArray misses { "for the win... oh. OH NO", "3... 2... 1... it's gone", "that's out of the building" };
                    static const juce::StringArray scores { "3... 2... 1... SWISH", "nothing but net (there is no net)", "and one!" };
                    speak (pickFreshLine (shotMisses ? misses : scores, random));
                }
                propSpin = 9.0f * t;
                if (shotMisses)
                {
                    propX = bx + (17.0f + 220.0f * c) * facing;
                    // The ball climbs all the way from hand height to 120 pixels above the top
                    // edge, so it leaves the view; just before the end the prop is put away.
                    propY = w - (1.4f - 0.4f * c) * (w + 120.0f) * c;
                    if (c > 0.97f)
                        propOut = false;
                }
                else
                {
                    propX = bx + 17.0f * facing;
                    // Straight up and back to the hand, at most 160 pixels high and no closer than
                    // 20 to the top edge: from 100 it peaks at 20.
                    propY = w - std::sin (c * pi) * juce::jmin (w - 20.0f, 160.0f);
                }
                return;
            }
            break;
        default:
            break;
    }
    // Every kind and theme without a place of its own ends here, with the prop at his side.
    at (bx + 18.0f * facing, ay + 4.0f);
}

void HelpOverlay::StarBuddy::animateBeatMove (float dt)
{
    const float W = (float) getWidth();
    const float t = clock;
    beatMoveClock += dt;
    // Without a valid beat his own clock stands in, at 90 beats a minute.
    const double q = sharedBeatValid ? sharedBeatPosition : 1.5 * (double) beatMoveClock;
    const int b = (int) std::floor (q);
    // The marker value means no beat has been seen yet, so the first tick of a move does not count
    // as a beat.
    const bool newBeat = b != lastBeatIndex && lastBeatIndex != -999999;
    lastBeatIndex = b;
    const float phase = (float) (q - b);
    const float c = beatMoveClock;
    const bool even = (b % 2) == 0;

    // Only move 20 steers the look, so any other move puts the eyes back to the middle.
    if (beatMove != 20)
        peekLook = 0.0f;

    switch (beatMove)
    {
        case 12:
            tilt = 0.03f * facing;
            bob = 0.6f * std::sin (1.7f * t);
            break;
        case 13:
            bob = 3.2f * std::sin (phase * pi);
            tilt = (0.05f * std::sin (twoPi * phase) + 0.07f) * facing;
            if (newBeat && even)
                addNote (x + 22.0f * facing, anchorY() - 18.0f);
            break;
        case 14:
            bob = 2.0f;
            // A quarter turn against his facing lays him on his back.
            tilt = -facing * pi / 2.0f;
            break;
        case 15:
        {
            bob = 0.8f * std::sin (2.2f * t);
            const float o = std::fmod (c, 1.5f) / 1.5f;
            // Pose 10 holds from about 0.42 s to 1.23 s of each 1.5 s cycle.
            pose = (o > 0.28f && o < 0.82f) ? 10 : 0;
            break;
        }
        case 16:
        {
            // The nod is strongest on the beat and fades fast: halfway to the next beat an eighth
            // of it is left. Bob goes from 5.5 below rest to 1.5 above.
            const float k = std::pow (1.0f - phase, 3.0f);
            bob = 7.0f * k - 1.5f;
            tilt = 0.2f * facing * k;
            if (newBeat)
                addNote (x + (even ? 16.0f : -16.0f), anchorY() - 22.0f);
            break;
        }
        case 17:
            bob = 2.5f * std::sin (phase * pi);
            tilt = 0.04f * std::sin (twoPi * phase);
            if (newBeat && even)
                addNote (x - 18.0f * facing, anchorY() - 24.0f);
            break;
        case 18:
            tilt = -0.07f * facing;
            bob = 1.2f * std::sin (4.0f * t);
            break;
        case 19:
        {
            // About 97 degrees, a little past lying flat.
            constexpr float flat = 1.6907964f;
            // A short hop with a lean backwards comes before the fall; the lean ends at 0.15,
            // where the next stage picks it up.
            if (c < 0.14f)
            {
                lift = 7.0f * std::sin (c / 0.14f * pi);
                tilt = -0.15f * facing * c / 0.14f;
            }
            else if (c < 0.44f)
            {
                const float v = (c - 0.14f) / 0.3f;
                // The lean fades while the fall speeds up, so the angle joins smoothly at both
                // ends: -0.15 at the start, flat at the finish.
                tilt = flat * facing * v * v - 0.15f * facing * (1.0f - v);
                bob = 3.5f * v * v;
                // Unlike the other moves this adds to x on each tick, about 12 pixels over the
                // whole fall.
                x = juce::jlimit (40.0f, juce::jmax (40.0f, W - 40.0f), x + 40.0f * facing * dt);
            }
            else
            {
                tilt = flat * facing;
                bob = 3.5f;
                const float v = (c - 0.44f) / 0.3f;
                // One fading rebound lasts 0.3 s after the impact, then he lies still.
                if (v < 1.0f)
                    bob = 3.5f - 4.0f * std::sin (v * pi) * (1.0f - v);
                // The pose and the thud belong to the impact alone; the flag has to be cleared for
                // another fall to have them.
                if (! fallDone)
                {
                    fallDone = true;
                    pose = 8;
                    cue (36);
                }
            }
            break;
        }
        case 20:
        {
            // He comes out within 0.45 s, fast at first and slowing towards the end.
            const float a = 1.0f - std::pow (1.0f - juce::jmin (c / 0.45f, 1.0f), 3.0f);
            const float r = std::fmod (c, 4.2f);
            // In the last 0.7 s of every 4.2 s he ducks, until just 15 % of the way out is left.
            const float d = r > 3.5f ? std::sin ((r - 3.5f) / 0.7f * pi) : 0.0f;
            const float A = (1.0f - 0.85f * d) * a;
            if (peekSide != 0)
            {
                lift = 34.0f;
                // Hidden, his x is 30 pixels beyond the edge; fully out it is 12 inside, mirrored
                // for the right side.
                x = (peekSide < 0 ? 0.0f : W) - (42.0f * A - 30.0f) * (float) peekSide;
                tilt = -0.42f * pi * (float) peekSide;
            }
            else
            {
                // With no side set he rises from below instead: bob shrinks from 76 to 24 as he
                // comes up.
                bob = 24.0f + 52.0f * (1.0f - A);
                tilt = 0.05f * std::sin (1.9f * t);
            }
            static constexpr float looks[7] { -3.2f, 3.2f, 0.0f, 3.2f, -3.2f, -1.5f, 3.2f };
            // The glance changes 2.2 times a second. Steps of 5 through 7 entries visit each one
            // before repeating, in the order 3, 1, 6, 4, 2, 0, 5, without drawing on the random
            // generator.
            const float target = looks[(5 * (int) std::floor (2.2f * c) + 3) % 7];
            // The share is capped at 1, so a long tick lands on the target instead of overshooting
            // it.
            peekLook += (target - peekLook) * juce::jmin (30.0f * dt, 1.0f);
            break;
        }
        default:
            break;
    }
}
