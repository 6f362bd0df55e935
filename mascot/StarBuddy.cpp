/*
 * Speech here runs from speak, which shows a line at once or queues it, to showLine, which starts
 * the typing; update later drains the queue. Each tick, update takes one of two paths. While he is
 * held or flying, the mouse handlers and updateThrow own his position; otherwise the current step
 * moves him and beginStep follows when its time is up. A drag that ends in mouseUp sets flying,
 * and updateThrow then runs him to the ground, where it replaces the step list. Both paths share
 * x, lift, tilt and the embers.
 */
#include "mascot/StarBuddy.h"

#include "mascot/SaidLines.h"
#include "settings/AppSettings.h"
#include "ui/i18n/Translate.h"

#include <cmath>

// The companion's speech path, the per-tick update, the particles and being dragged and thrown. The visit script
// is in StarBuddyVisits.cpp, the body's motion in StarBuddyMotion.cpp, painting and the bubble in StarBuddyPaint.cpp.

HelpOverlay::StarBuddy::StarBuddy (HelpOverlay& o) : owner (&o)
{
    // The callbacks capture this, which holds because speech is a member of the same non-copyable
    // object.
    speech.onChar = [this] (juce::juce_wchar c) { voiceCue (c); };
    speech.onBleep = [this]
    {
        if (owner->onBuddyBeat)
            owner->onBuddyBeat();
    };
    // He takes clicks himself, and hitTest narrows them to his body, so the rest of the component
    // lets them through.
    setInterceptsMouseClicks (true, false);
}

HelpOverlay::StarBuddy::~StarBuddy() = default;

void HelpOverlay::StarBuddy::cue (int note)
{
    if (owner->playCue)
        owner->playCue (note);
}

void HelpOverlay::StarBuddy::sayFresh (int bank)
{
    // Picking does not mark the line as said; showLine does that, so a queued line counts only
    // once it reaches the bubble.
    speak (pickFreshLine (lineBank (bank), random));
}

//==============================================================================
// Speech.

void HelpOverlay::StarBuddy::speak (const juce::String& line)
{
    if (! owner->settings->starzyChat && ! forceSpeakOnce)
        return;
    // The one-time permission is used up here even when the line only joins the queue.
    forceSpeakOnce = false;
    // Only a line still typing makes the new one wait; a fully typed line is replaced although
    // hold time remains.
    if (bubbleHold > 0.0f && shownLine.isNotEmpty() && ! speech.isDone())
    {
        // With four waiting, the newcomer is dropped, yet it still hurries the line being typed.
        if (speechQueue.size() < 4)
            speechQueue.add (line);
        if (! noHurry)
            speech.speed = juce::jmax (speech.speed, 1.8f);
        return;
    }
    showLine (line);
}

void HelpOverlay::StarBuddy::speakIfFresh (const juce::String& line)
{
    // The comparison uses the untranslated text, the form in which showLine remembers lines.
    if (! saidLines().contains (line))
        speak (line);
}

void HelpOverlay::StarBuddy::showLine (const juce::String& line)
{
    const auto translated = translateTip (line);
    sourceLine = line;
    shownLine = translated;
    // These seconds start to run down in update only after typing ends, and not while a queued
    // line is about to follow.
    bubbleHold = 3.8f;
    speech.setText (translated);
    bubblePop = 0.0f;
    queueTimer = 0.0f;
    if (owner->musicForBuddy && owner->musicForBuddy())
        speech.pause = 0.3f;
    rememberSaid (line);
}

void HelpOverlay::StarBuddy::voiceCue (juce::juce_wchar c)
{
    // The count of typed characters marks the start and the end of a line; a short line can carry
    // both marks at once.
    const int n = (int) std::floor (speech.shown);
    const int length = speech.text.length();
    int flags = n <= 2 ? 0x1 : 0;
    if (n >= length - 3 && length > 0)
    {
        const auto last = speech.text.getLastCharacter();
        flags |= last == '?' ? 0x2 : (last == '!' ? 0x4 : 0x8);
    }
    if (heat > 0.35f)
        flags |= 0x10;
    // The pose picks the voice, clamped to the table, and every entry fits in the byte below the
    // flags. Pose 3 with heat 0.5 on the second letter of "Hi!" gives flags 0x15 and the value
    // 0x1503.
    static constexpr int voices[11] { 0, 1, 2, 3, 5, 6, 0, 1, 7, 4, 0 };
    const int voice = voices[juce::jlimit (0, 10, pose)];
    if (owner->playVoiceBlip)
        owner->playVoiceBlip ((int) c, (flags << 8) | voice);
}

//==============================================================================
// The tick.

void HelpOverlay::StarBuddy::update (float dt)
{
    if (! visiting)
        return;

    // Frozen, he skips speech, steps, throw and particles alike; only the frost moves, reaching
    // full in a quarter of a second.
    if (paused)
    {
        frost = juce::jmin (1.0f, frost + 4.0f * dt);
        repaintDirty();
        return;
    }
    frost = juce::jmax (0.0f, frost - 4.0f * dt);
    if (worldAct != 0)
        actTime += dt;

    // Dial tones of the phone act.
    if (phoneBlipsLeft > 0)
    {
        phoneBlipTimer -= dt;
        if (phoneBlipTimer <= 0.0f)
        {
            static constexpr int tones[8] { 88, 84, 88, 91, 88, 84, 79, 84 };
            // The count left selects the tone: 8 left plays the first entry, 3 left the sixth. At
            // most one tone sounds per tick.
            cue (tones[juce::jlimit (0, 7, 8 - phoneBlipsLeft)]);
            --phoneBlipsLeft;
            phoneBlipTimer = 0.14f;
        }
    }

    clock += dt;
    stepTime += dt;
    speech.advance (dt);

    // The queue waits for the bubble's line to finish typing, then 0.55 s more.
    if (speech.isDone())
    {
        // While holdSpeech is set the queue is kept, and the bubble's hold time runs down instead.
        if (! speechQueue.isEmpty() && ! holdSpeech)
        {
            queueTimer += dt;
            if (queueTimer >= 0.55f)
            {
                const auto next = speechQueue[0];
                speechQueue.remove (0);
                showLine (next);
                if (! speechQueue.isEmpty())
                    speech.speed = 1.8f;
            }
        }
        else
        {
            bubbleHold = juce::jmax (bubbleHold - dt, 0.0f);
        }
    }

    const auto moveEmbers = [this, dt]
    {
        for (auto& e : embers)
        {
            e.x += e.vx * dt;
            e.y += e.vy * dt;
            // A fresh ember of life 1 lasts about 0.45 s.
            e.life -= 2.2f * dt;
            e.size *= 1.0f - 0.8f * dt;
        }
        embers.erase (std::remove_if (embers.begin(), embers.end(), [] (const Ember& e) { return e.life <= 0.0f; }), embers.end());
    };

    // The step list waits untouched here; updateThrow discards it when he lands.
    if (dragging || flying)
    {
        if (flying)
            updateThrow (dt);
        updateTrail (dt);
        bob = 0.0f;
        const float bx = x + shakeX;
        for (int i = 0; i < 2; ++i)
        {
            const float ex = bx + (u() - 0.5f) * 20.0f;
            const float ey = anchorY() + (u() - 0.5f) * 16.0f;
            const float evy = -20.0f - 30.0f * u();
            embers.push_back ({ ex, ey, -0.05f * vx, evy, 1.0f, 3.0f + 4.0f * u() });
        }
        moveEmbers();
    }
    else
    {
        if (steps.empty() || stepIndex >= steps.size())
        {
            // A queue that someone emptied from outside: he goes on as if his visit ran out.
            beginStep();
            // beginStep may end the visit or leave no step, and the code below indexes the list,
            // so everything is tested again.
            if (! visiting || steps.empty() || stepIndex >= steps.size())
                return;
        }
        // This is a copy, so a duration changed by the motion code shows only in the end-of-step
        // test below, which reads the list.
        const auto s = steps[stepIndex];
        // Step motion writes absolute values, so without this reset a kind that leaves one alone
        // would keep the last step's.
        lift = tilt = bob = 0.0f;
        applyStepMotion (s, dt);
        stepProgress = juce::jlimit (0.0f, 1.0f, stepTime / juce::jmax (s.duration, 0.0001f));
        propHeld = (s.kind >= 8 && s.kind <= 10) || s.kind == 15;

        // Walk bounds: outside them he drifts back in.
        if (x < minX)
            x += (minX - x) * juce::jmin (12.0f * dt, 1.0f);
        else if (x > maxX)
            x += (maxX - x) * juce::jmin (12.0f * dt, 1.0f);

        if (shake > 0.01f)
        {
            // The jitter stays out of x and so cannot add up; shake 0.5 moves him at most 2.5
            // pixels to either side.
            shakeX = (u() - 0.5f) * 10.0f * shake;
            shakeY = (u() - 0.5f) * 7.0f * shake;
            tilt += (u() - 0.5f) * 0.8f * shake;
        }
        else
        {
            shakeX = shakeY = 0.0f;
        }

        const float bx = x + shakeX;
        // The chance is per tick: at heat 0.5, 45 % of ticks add an ember.
        if (heat > 0.4f && ! holdSpeech && u() < 0.9f * heat)
        {
            const float ex = bx + (u() - 0.5f) * 30.0f;
            const float evx = (u() - 0.5f) * 50.0f;
            const float evy = -50.0f - 70.0f * u();
            embers.push_back ({ ex, anchorY() - 8.0f, evx, evy, 1.0f, 3.0f + 5.0f * u() * heat });
        }

        // The prop hangs on x, lift, bob and the jitter, so it is placed after all of them are
        // settled.
        placeProp (steps[juce::jmin (stepIndex, steps.size() - 1)]);
        for (int i = 0; i < 3; ++i)
        {
            const float ex = bx + (u() - 0.5f) * 22.0f;
            const float ey = anchorY() + (u() - 0.5f) * 18.0f;
            const float evx = (u() - 0.5f) * 14.0f - 10.0f * facing;
            const float evy = -30.0f - 40.0f * u();
            embers.push_back ({ ex, ey, evx, evy, 1.0f, 3.0f + 5.0f * u() });
        }
        moveEmbers();

        for (auto& n : notes)
        {
            n.y -= 22.0f * dt;
            n.x += 0.4f * std::sin (0.2f * n.y);
            n.life -= 0.6f * dt;
        }
        notes.erase (std::remove_if (notes.begin(), notes.end(), [] (const MusicNote& n) { return n.life <= 0.0f; }), notes.end());

        updateTrail (dt);

        // The step may have been replaced while it ran (a line said, a landing); the one running now decides.
        if (stepIndex < steps.size() && stepTime >= steps[stepIndex].duration)
        {
            // What belongs to the ending step is cleared before beginStep, so that nothing the
            // next step sets up is wiped.
            const int kind = steps[stepIndex].kind;
            if (kind == 1)
                onSkateboard = false;
            if (kind == 9)
                headphonesOn = false;
            if (beatMove != 0)
            {
                if (beatMove == 16 || beatMove == 17)
                    headphonesOn = false;
                beatMove = 0;
                peekLook = 0.0f;
            }
            ++stepIndex;
            beginStep();
        }
    }

    placeBubble();
    repaintDirty();
}

void HelpOverlay::StarBuddy::updateTrail (float dt)
{
    for (auto& p : trail)
        p.age += dt;
    trail.erase (std::remove_if (trail.begin(), trail.end(), [] (const TrailPoint& p) { return p.age > 0.55f; }), trail.end());
    // Points are at least 2 pixels apart; when he stands still the last one ages out and a new one
    // takes its place.
    const auto c = bodyCentre();
    if (trail.empty() || c.getDistanceFrom ({ trail.back().x, trail.back().y }) > 2.0f)
        trail.push_back ({ c.x, c.y, 0.0f });
    // Both paths of update come through here, so the bubble's pop, about 0.17 s long, also runs
    // while he is held.
    bubblePop = juce::jmin (bubblePop + 6.0f * dt, 1.0f);
}

void HelpOverlay::StarBuddy::updateThrow (float dt)
{
    const float W = (float) getWidth();
    vy += 1400.0f * dt;
    x += vx * dt;
    // Speed is in pixels a second, positive downwards, while lift counts body units upwards. With
    // vy -298, a 0.02 s tick and scale 1.35, gravity makes it -270 and lift grows by 4.
    lift -= vy * dt / scale;
    tilt += 0.03f * vx * dt;

    if (x < 26.0f)
    {
        x = 26.0f;
        // The sign comes from the wall, not from flipping, so a second tick at the edge cannot
        // send him back into it.
        vx = 0.6f * std::abs (vx);
    }
    else if (x > W - 26.0f)
    {
        x = W - 26.0f;
        vx = -0.6f * std::abs (vx);
    }

    // This is the lift that puts the body centre 30 * scale pixels below the top edge.
    const float top = (groundY() - 30.0f * scale) / scale - 22.0f;
    if (lift > top)
    {
        lift = top;
        vy = 0.3f * std::abs (vy);
    }

    if (lift > 0.0f)
        return;
    lift = 0.0f;
    // Hitting the ground at 400 sends him up at 180, then at about 81, which is too slow to bounce
    // again, so he lands.
    if (std::abs (vy) > 160.0f)
    {
        vy = -0.45f * std::abs (vy);
        vx *= 0.7f;
        pose = 3;
        cue (72);
        return;
    }

    flying = false;
    tilt = 0.0f;
    pose = 5;
    // The steps from before the grab are void; index and time restart before beginStep runs.
    steps.clear();
    stepIndex = 0;
    stepTime = 0.0f;
    if (roaming)
    {
        sayFresh (22);
        planMoreSteps();
        beginStep();
        return;
    }
    sayFresh (21);
    // A visitor who does not roam gets a single step facing the nearer side.
    facing = x < W / 2.0f ? -1.0f : 1.0f;
    steps.assign (1, VisitStep { 18, 1.1f, facing, false });
    beginStep();
}

//==============================================================================
// The mouse.

juce::Point<float> HelpOverlay::StarBuddy::bodyCentre() const
{
    return { x + shakeX, groundY() + scale * (-22.0f - lift + bob + shakeY) };
}

bool HelpOverlay::StarBuddy::hitTest (int px, int py)
{
    if (! visiting)
        return false;
    // Once held, he keeps the mouse wherever the pointer goes.
    if (dragging)
        return true;
    return bodyCentre().getDistanceFrom ({ (float) px, (float) py }) < 30.0f * scale;
}

void HelpOverlay::StarBuddy::mouseDown (const juce::MouseEvent& e)
{
    pressed = true;
    lastPointer = pressPoint = e.position;
    // Pressed in mid-air he loses his speed but stays flying until a drag starts, so he drops from
    // there.
    vx = vy = 0.0f;
    lastMoveMs = juce::Time::getMillisecondCounterHiRes();
    cue (84);
}

void HelpOverlay::StarBuddy::mouseDrag (const juce::MouseEvent& e)
{
    if (! pressed)
        return;
    // Below 5 pixels the press is still a poke; once dragging, smaller moves count too.
    if (! dragging && e.position.getDistanceFrom (pressPoint) < 5.0f)
        return;
    if (! dragging)
    {
        dragging = true;
        flying = false;
        beatMove = 0;
        peekLook = 0.0f;
        pose = 3;
        sayFresh (19);
        cue (79);
        cue (86);
    }
    const double now = juce::Time::getMillisecondCounterHiRes();
    // At least 1 ms is assumed, which avoids dividing by zero when two events share a time.
    const float t = (float) (juce::jmax (now - lastMoveMs, 1.0) / 1000.0);
    // Each event counts half: from rest, two moves at 1000 pixels a second give 500, then 750.
    vx = 0.5f * vx + 0.5f * (e.position.x - lastPointer.x) / t;
    vy = 0.5f * vy + 0.5f * (e.position.y - lastPointer.y) / t;
    lastPointer = e.position;
    lastMoveMs = now;

    const float W = (float) getWidth();
    x = juce::jlimit (26.0f, juce::jmax (26.0f, W - 26.0f), e.position.x);
    const float top = (groundY() - 30.0f * scale) / scale - 22.0f;
    // This inverts bodyCentre without bob and jitter, so the body centre follows the pointer.
    lift = juce::jlimit (0.0f, juce::jmax (0.0f, top), (groundY() - e.position.y) / scale - 22.0f);
    tilt = juce::jlimit (-0.6f, 0.6f, 0.0006f * vx);
    // A frozen update returns before it places the bubble, so the drag has to do it.
    if (paused)
        placeBubble();
    repaintDirty();
}

void HelpOverlay::StarBuddy::mouseUp (const juce::MouseEvent&)
{
    if (! pressed)
        return;
    pressed = false;
    if (dragging)
    {
        dragging = false;
        // Every released drag becomes a flight, even a motionless one, since only updateThrow
        // brings him back to the ground and into a step.
        flying = true;
        vx = juce::jlimit (-1600.0f, 1600.0f, vx);
        vy = juce::jlimit (-1600.0f, 1600.0f, vy);
        sayFresh (20);
        cue (91);
        cue (96);
        return;
    }
    // When hurry returns true the poke is used up and no new line is picked.
    if (speech.hurry())
        return;
    sayFresh (23);
    pose = 1;
    cue (88);
    cue (91);
    cue (95);
}
