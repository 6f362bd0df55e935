/*
 * Turns the stick parameters and the pad's live values into one set of sticks per block, and
 * records and replays them as a loop locked to the beat. resolveSticks picks the targets, smooths
 * them, chooses between the host's beat position and its own running count, and sends a copy
 * through runMotionLoop before handing it to applyMoodsAndPerform. runMotionLoop takes motionState
 * from 1 (armed) over 2 (recording) to 3 (complete), while 0 stops playback; motionMask holds the
 * sticks that have a loop, bit 1 for perf and bit 2 for mood.
 */
#include "engine/PluginProcessor.h"

#include <cmath>
#include <limits>

// The sticks of a block: the pad's sticks and triggers over the stick parameters, 25 ms smoothing, and the motion
// loop that records and plays the sticks in time with the host.

NewProjectAudioProcessor::HostPosition NewProjectAudioProcessor::readHostPosition() const noexcept
{
    HostPosition position;
    if (auto* head = getPlayHead())
    {
        if (const auto info = head->getPosition())
        {
            if (const auto bpm = info->getBpm(); bpm.hasValue() && std::isfinite (*bpm))
                position.bpm = juce::jlimit (40.0, 300.0, *bpm);
            if (const auto ppq = info->getPpqPosition(); ppq.hasValue() && std::isfinite (*ppq))
            {
                position.ppq = *ppq;
                position.known = true;
            }
            // Without a beat position the host counts as stopped, so resolveSticks falls back to
            // its own beat count.
            position.playing = position.known && info->getIsPlaying();
        }
    }
    return position;
}

float NewProjectAudioProcessor::resolveSticks (KnobValues& knobs, int numSamples, const HostPosition& position) noexcept
{
    StickValues target;
    target.perfX = readParameter (paramPtr.perfX, 0.0f);
    target.perfY = readParameter (paramPtr.perfY, 0.0f);
    target.moodX = readParameter (paramPtr.moodX, 0.0f);
    target.moodY = readParameter (paramPtr.moodY, 0.0f);
    target.perfMix = readParameter (paramPtr.perfMix, 1.0f);
    target.moodMix = readParameter (paramPtr.moodMix, 1.0f);

    // The pad overrides what it is routed to while it moves.
    const int routing = stickState.directMask.load (std::memory_order_relaxed);
    if ((routing & 1) != 0 && stickState.leftPhase.load (std::memory_order_relaxed) != 0)
    {
        target.perfX = stickState.leftX.load (std::memory_order_relaxed);
        target.perfY = stickState.leftY.load (std::memory_order_relaxed);
    }
    if ((routing & 2) != 0 && stickState.rightPhase.load (std::memory_order_relaxed) != 0)
    {
        target.moodX = stickState.rightX.load (std::memory_order_relaxed);
        target.moodY = stickState.rightY.load (std::memory_order_relaxed);
    }
    for (int t = 0; t < 2; ++t)
    {
        const int bit = t == 0 ? 4 : 8;
        const int phase = (t == 0 ? stickState.leftTriggerPhase : stickState.rightTriggerPhase).load (std::memory_order_relaxed);
        if ((routing & bit) == 0 || phase == 0)
            continue;
        const float value = (t == 0 ? stickState.leftTrigger : stickState.rightTrigger).load (std::memory_order_relaxed);
        switch (stickState.triggerRole[t].load (std::memory_order_relaxed))
        {
            case 1: target.perfMix = value; break;
            case 2: target.moodMix = value; break;
            case 3:
                // The trigger moves the mix only while that knob is switched on or has no switch;
                // unlike the sticks, this value is not smoothed here.
                if (paramPtr.knobs[7].on == nullptr || paramPtr.knobs[7].on->load() > 0.5f)
                    knobs.mix = value;
                break;
            default: break;
        }
    }

    const double sr = chainSampleRate;
    // The step depends on the block length, so the glide takes the same time at each block size:
    // 480 samples at 48 kHz give an exponent of -480 / 1200 = -0.4. The first block jumps straight
    // to the targets.
    const float f = firstBlock ? 1.0f : static_cast<float> (1.0 - sticksSmoothingExp (-numSamples / (0.025 * sr)));
    firstBlock = false;
    auto smooth = [f] (float& value, float goal)
    {
        goal = std::isfinite (goal) ? juce::jlimit (-1.0f, 1.0f, goal) : 0.0f;
        value += (goal - value) * f;
    };
    smooth (smoothedSticks.perfX, target.perfX);
    smooth (smoothedSticks.perfY, target.perfY);
    smooth (smoothedSticks.moodX, target.moodX);
    smooth (smoothedSticks.moodY, target.moodY);
    smooth (smoothedSticks.perfMix, target.perfMix);
    smooth (smoothedSticks.moodMix, target.moodMix);

    const double beats = position.playing ? position.ppq : internalBeats;
    // The own count runs on while the host plays too. At 120 bpm and 48 kHz, 480 samples add 480 /
    // 24000 = 0.02 beats.
    internalBeats += numSamples / (sr * 60.0 / position.bpm);

    // The loop may overwrite the sticks, so it gets a copy; otherwise its playback would leak into
    // the smoothing of the next block.
    StickValues block = smoothedSticks;
    runMotionLoop (block, beats);
    return applyMoodsAndPerform (knobs, block);
}

namespace
{
/** fmod (fmod (beats, loopBeats) + loopBeats, loopBeats) / loopBeats for a loop of a power of two beats, without
    the library's fmod where the beats are finite and not negative: beats - loopBeats * floor (beats / loopBeats)
    is then exact, as fmod is, and the shifted remainder wraps as fmod wraps it. Each block takes this. */
double wrappedLoopPhase (double beats, double loopBeats) noexcept
{
    if (! (beats >= 0.0 && beats <= std::numeric_limits<double>::max()))
        return std::fmod (std::fmod (beats, loopBeats) + loopBeats, loopBeats) / loopBeats;
    // Beats 9.5 in a loop of 8 leave 1.5, shifted to 9.5 and back to 1.5, a phase of 0.1875. A
    // remainder just below 8 can round up to 16 when shifted, which the next line wraps to 0.
    const double shifted = (beats - loopBeats * std::floor (beats / loopBeats)) + loopBeats;
    return (shifted >= 2.0 * loopBeats ? shifted - 2.0 * loopBeats : shifted - loopBeats) / loopBeats;
}
}

void NewProjectAudioProcessor::runMotionLoop (StickValues& sticks, double beats) noexcept
{
    const int bars = paramPtr.motionBars == nullptr ? 2 : 1 << roundedChoice (paramPtr.motionBars, 1, 0, 2);
    const double loopBeats = 4.0 * bars;
    // Sixteen steps per beat: phase 0.1875 of a two-bar loop is step 24 of 128.
    const int steps = 64 * bars;

    double phase = wrappedLoopPhase (beats, loopBeats);
    if (! std::isfinite (phase))
        phase = 0.0;
    const int step = juce::jlimit (0, steps - 1, static_cast<int> (steps * phase));
    motionPhase.store (static_cast<float> (phase), std::memory_order_relaxed);

    int state = motionState.load();
    const int recordMask = motionRecMask.load();

    auto writeStep = [this, &sticks, recordMask] (int s)
    {
        if ((recordMask & 1) != 0)
        {
            motionPoints[0][(size_t) s] = sticks.perfX;
            motionPoints[1][(size_t) s] = sticks.perfY;
        }
        if ((recordMask & 2) != 0)
        {
            motionPoints[2][(size_t) s] = sticks.moodX;
            motionPoints[3][(size_t) s] = sticks.moodY;
        }
    };

    if (state == 1)
    {
        motionStartStep = motionLastStep = step;
        // The UI may clear the loop meanwhile; its word wins.
        if (motionState.compare_exchange_strong (state, 2))
            state = 2;
    }

    if (state == 2)
    {
        // Each step passed since the last block gets the current sticks, so long blocks leave no
        // gaps. The walk goes forward and wraps at the loop's end; the limit covers a loop made
        // shorter since.
        int s = juce::jlimit (0, steps - 1, motionLastStep);
        bool complete = false;
        while (s != step)
        {
            writeStep (s);
            const int next = (s + 1) % steps;
            if (next == motionStartStep)
            {
                // Back at the start step the loop is full: with start 10, last 8 and now 12, steps
                // 8 and 9 are written and the take ends. The mask is set before state 3 shows.
                motionMask.fetch_or (recordMask);
                int expected = 2;
                motionState.compare_exchange_strong (expected, 3);
                state = 3;
                complete = true;
                break;
            }
            s = next;
        }
        if (! complete)
        {
            writeStep (step);
            motionLastStep = step;
        }
    }

    // Sticks being armed or recorded follow the user, while those of an earlier take keep playing:
    // mask 3 with recordMask 1 leaves 2.
    const int playing = motionMask.load() & ~((state == 1 || state == 2) ? recordMask : 0);
    if (playing == 0 || state == 0 || motionPaused.load())
        return;

    const double x = steps * phase;
    const int i0 = static_cast<int> (x) % steps;
    // The last step blends into the first, so the loop closes smoothly: x = 127.25 of 128 mixes
    // three quarters of step 127 with a quarter of step 0.
    const int i1 = (i0 + 1) % steps;
    const auto u = static_cast<float> (x - std::floor (x));
    auto value = [this, i0, i1, u] (int array)
    {
        const auto& points = motionPoints[(size_t) array];
        return points[(size_t) i0] + (points[(size_t) i1] - points[(size_t) i0]) * u;
    };

    if ((playing & 1) != 0)
    {
        const float px = value (0), py = value (1);
        motionPlayback[0].store (px);
        motionPlayback[1].store (py);
        // A held stick stays with the user, but the loop's value is still published in
        // motionPlayback.
        if (! motionUserHolds[0].load())
        {
            sticks.perfX = px;
            sticks.perfY = py;
        }
    }
    if ((playing & 2) != 0)
    {
        const float mx = value (2), my = value (3);
        motionPlayback[2].store (mx);
        motionPlayback[3].store (my);
        if (! motionUserHolds[1].load())
        {
            sticks.moodX = mx;
            sticks.moodY = my;
        }
    }
}
