// GYRO GLIDE: the pad's tilt (and, with LIFT, its height) bends the melody and the tone through "glide" and
// "glide_y", as host gestures that always close; a small dial under the controller shows what the audio applies.

#include "ui/editor/QSMainView.h"

#include "engine/ParameterIds.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/pad/PadGeometry.h"

#include <cmath>

namespace
{
constexpr float degreesPerRadian = 57.295776f;
// Inside this angle the deflection is 0, so small hand movements around level leave the melody in
// tune.
constexpr float deadZoneDegrees = 4.0f;
// Tilt in degrees that gives full deflection, picked by settings.glideReach. Each entry must stay
// above the dead zone, because deflection() divides by the difference.
constexpr float reachDegrees[3] { 25.0f, 38.0f, 70.0f };
// Number of steps at full deflection for each glide range. Snapping and the dial's text both use
// it, so the two agree.
constexpr int rangeSteps[5] { 2, 5, 12, 24, 36 };

// An index outside the table is clamped to its nearest end: 7 gives 36 and -1 gives 2.
int glideSteps (int glideRange) noexcept { return rangeSteps[juce::jlimit (0, 4, glideRange)]; }

/** Degrees past the dead zone as a fraction of the reach, -1..1. */
float deflection (float degrees, float reach) noexcept
{
    if (std::abs (degrees) < deadZoneDegrees)
        return 0.0f;
    // Taking the dead zone off with the sign of the tilt lets the result grow from 0 without a
    // jump at its edge. With a reach of 25, a tilt of -14.5 leaves -10.5, and -10.5 / 21 is -0.5.
    const float past = degrees - std::copysign (deadZoneDegrees, degrees);
    return juce::jlimit (-1.0f, 1.0f, past / (reach - deadZoneDegrees));
}

bool hasMotion (const PadState& s) noexcept
{
    // A reading that is not a number is no reading: it must never reach a parameter.
    return s.motionValid && std::isfinite (s.accelX) && std::isfinite (s.accelY) && std::isfinite (s.accelZ);
}

// Moves each channel two sevenths of the way to white and keeps the alpha: 0 becomes 73 and 255
// stays 255.
juce::Colour lightened (juce::Colour c) noexcept
{
    const auto up = [] (juce::uint8 v) { return (juce::uint8) juce::roundToInt (255.0f - (255.0f - (float) v) * 0.71428573f); };
    return juce::Colour (up (c.getRed()), up (c.getGreen()), up (c.getBlue()), c.getAlpha());
}
} // namespace

// Sends one value to the host if it moved enough, opening a gesture at the first value other than
// 0. Closing the gesture is left to updateGyroGlide(). Each parameter needs its own last and
// gestureOpen, since both are updated here.
void QSMainView::writeGlideParameter (juce::RangedAudioParameter& p, float x, float& last, bool& gestureOpen)
{
    // Jitter is not worth a host write; a return to 0 always is, so the melody is back in tune.
    if (std::abs (x - last) < 0.002f && ! (x == 0.0f && last != 0.0f))
        return;
    if (! gestureOpen && x != 0.0f)
    {
        p.beginChangeGesture();
        gestureOpen = true;
    }
    const auto& range = p.getNormalisableRange();
    // The host call takes a value in 0..1, so x is first snapped to a legal value and then
    // normalised.
    p.setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue (x)));
    last = x;
}

// Turns one pad reading into the glide and tone parameters: tilt against the captured level, then
// optional lift, then optional snapping, then the writes. dt is in seconds.
void QSMainView::updateGyroGlide (const PadState& raw, float dt)
{
    auto& tree = processor->parameters;
    auto* glideParam = tree.getParameter (qsParamId::glide);
    auto* toneParam = tree.getParameter (qsParamId::glideY);
    if (glideParam == nullptr || toneParam == nullptr)
        return;

    auto& s = gyroGlide;
    if (! settings.glideOn || ! hasMotion (raw))
    {
        // Both parameters go to 0 while their gestures are still open, so the return to pitch
        // belongs to the gesture. Only after that are the open ones closed.
        if (s.glideRunning)
        {
            writeGlideParameter (*glideParam, 0.0f, s.lastGlide, s.glideGestureOpen);
            writeGlideParameter (*toneParam, 0.0f, s.lastTone, s.toneGestureOpen);
            if (s.glideGestureOpen)
                glideParam->endChangeGesture();
            if (s.toneGestureOpen)
                toneParam->endChangeGesture();
            s.glideGestureOpen = s.toneGestureOpen = false;
            s.glideRestTime = s.toneRestTime = 0.0f;
        }
        s.glideRunning = false;
        // The next start takes a new level from whatever attitude the pad has then.
        s.neutralCaptured = false;
        return;
    }

    const float ax = raw.accelX, ay = raw.accelY, az = raw.accelZ;
    // Each angle sets one axis against the length of the other two, so it stays within a quarter
    // turn either way and does not depend on the scale of the reading.
    const float side = std::atan2 (-ax, std::sqrt (ay * ay + az * az));
    const float forward = std::atan2 (az, std::sqrt (ax * ax + ay * ay));

    // Whatever attitude the pad has when the glide starts counts as level.
    if (! s.neutralCaptured)
    {
        s.neutralSide = side;
        s.neutralForward = forward;
        s.neutralCaptured = true;
    }
    s.glideRunning = true;

    const float reach = reachDegrees[juce::jlimit (0, 2, settings.glideReach)];
    float glide = deflection ((side - s.neutralSide) * degreesPerRadian, reach);
    float tone = deflection ((forward - s.neutralForward) * degreesPerRadian, reach);

    if (settings.glideLift)
    {
        const float a[3] { ax, ay, az };
        // Starting the gravity estimate at the current reading makes the first lift acceleration
        // 0; a stale estimate would look like a jolt.
        if (! s.gravityCaptured)
        {
            s.gravity = { ax, ay, az };
            s.liftVelocity = s.liftPosition = 0.0f;
            s.gravityCaptured = true;
        }
        // Exponential smoothing with a time constant of half a second, which follows at the same
        // speed whatever the frame rate.
        const float follow = 1.0f - std::exp (-2.0f * dt);
        for (size_t i = 0; i < 3; ++i)
            s.gravity[i] += (a[i] - s.gravity[i]) * follow;

        const auto& g = s.gravity;
        const float length = std::sqrt (g[0] * g[0] + g[1] * g[1] + g[2] * g[2]);
        // Nearly weightless readings (a throw, a fall) say nothing about up and down.
        if (length > 0.3f)
        {
            // The part of the reading along gravity, less gravity's own length, is the upward
            // acceleration in g. A pad at rest gives 0, and anything below 0.03 counts as noise.
            float k = (g[0] * ax + g[1] * ay + g[2] * az) / length - length;
            if (std::abs (k) < 0.03f)
                k = 0.0f;
            // Integrates acceleration to speed and speed to height. Both leak away, with time
            // constants of 0.45 and 1.6 seconds, because sensor error would otherwise add up and
            // the height would drift.
            s.liftVelocity = std::exp (-dt / 0.45f) * (s.liftVelocity + k * 9.81f * dt);
            s.liftPosition = std::exp (-dt / 1.6f) * (s.liftPosition + s.liftVelocity * dt);
        }
        // A height of 0.35 is full lift. At 0.175 the lift is 0.5, which adds 0.3 to the glide and
        // 0.5 to the tone.
        const float lift = juce::jlimit (-1.0f, 1.0f, s.liftPosition / 0.35f);
        glide = juce::jlimit (-1.0f, 1.0f, glide + 0.6f * lift);
        tone = juce::jlimit (-1.0f, 1.0f, tone + lift);
    }
    else
    {
        // Forgetting the estimate makes the lift start from rest when it is switched on again.
        s.gravityCaptured = false;
    }

    if (settings.glideSnap)
    {
        // Snapping comes after the lift so that the sum lands on a step: with 12 steps, 0.30
        // becomes 3.6, then 4, then 0.333. The tone stays continuous.
        const auto n = (float) glideSteps (settings.glideRange);
        glide = std::round (n * glide) / n;
    }

    writeGlideParameter (*glideParam, glide, s.lastGlide, s.glideGestureOpen);
    writeGlideParameter (*toneParam, tone, s.lastTone, s.toneGestureOpen);

    // The rest times count only while the value is exactly 0, and a single value other than 0
    // starts them over.
    s.glideRestTime = glide == 0.0f ? s.glideRestTime + dt : 0.0f;
    s.toneRestTime = tone == 0.0f ? s.toneRestTime + dt : 0.0f;

    // A held tilt keeps its gesture; back at level the gesture ends a little later, so a wobble through 0 is one.
    if (s.glideGestureOpen && s.glideRestTime > 0.6f)
    {
        glideParam->endChangeGesture();
        s.glideGestureOpen = false;
    }
    if (s.toneGestureOpen && s.toneRestTime > 0.6f)
    {
        toneParam->endChangeGesture();
        s.toneGestureOpen = false;
    }
}

// Shows the glide in steps with one decimal: 0.5 of 5 steps reads "+2.5". A negative number brings
// its own sign.
juce::String QSMainView::glideValueText (float G, int steps)
{
    const float shown = G * (float) steps;
    if (! std::isfinite (shown) || std::abs (shown) < 0.05f)
        return "0.0";  // never "-0.0"
    return (shown > 0.0f ? "+" : "") + juce::String (shown, 1);
}

// The sign is turned round, so a T of 0.25 reads "-25%". A value that is not finite reads "0%", as
// converting it to an integer has no defined result.
juce::String QSMainView::toneValueText (float T)
{
    const int percent = std::isfinite (T) ? juce::roundToInt (-100.0f * T) : 0;
    return (percent > 0 ? "+" : "") + juce::String (percent) + "%";
}

// The panel's centre is at x 660. paintGlideOverlay() uses fixed x positions for the dial and the
// texts, so they must move together with it.
juce::Rectangle<float> QSMainView::glideOverlayBounds()
{
    return { 510.0f, mediaPillRect (true).getBottom() + 16.0f, 300.0f, 62.0f };
}

void QSMainView::paintGlideOverlay (juce::Graphics& g)
{
    if (! glideDialShown())
        return;
    const auto panel = glideOverlayBounds();
    if (! g.clipRegionIntersects (panel.getSmallestIntegerContainer()))
        return;

    const float top = panel.getY(), cy = top + 31.0f;
    const juce::Colour skin (lookRecord.skinColour);
    // The dial shows the processor's own values, not the last ones written here, and clamps them
    // so the dot keeps to its travel.
    const float G = juce::jlimit (-1.0f, 1.0f, processor->glideDisplay.load());
    const float T = juce::jlimit (-1.0f, 1.0f, processor->tiltDisplay.load());
    const int steps = glideSteps (settings.glideRange);

    g.setColour (juce::Colour (0xd10b0e15u));
    g.fillRoundedRectangle (panel, 16.0f);
    g.setColour (skin.withAlpha ((juce::uint8) 128));
    g.drawRoundedRectangle (panel, 16.0f, 1.0f);

    const float cx = 660.0f, r = 25.0f;
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff1c2233u), cx - 7.5f, cy - 10.0f,
                                             juce::Colour (0xff05070cu), cx + 25.0f, cy + 25.0f, true));
    g.fillEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 36));
    g.drawEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r, 1.2f);
    g.drawEllipse (cx - r / 2.0f, cy - r / 2.0f, r, r, 0.8f);
    g.drawLine (cx - r, cy, cx + r, cy, 0.8f);
    g.drawLine (cx, cy - r, cx, cy + r, 0.8f);

    // Screen y grows downwards, hence the minus for T. A G of 0.5 puts the dot 10.25 to the right
    // of the centre.
    const juce::Point<float> tip (cx + 20.5f * G, cy - 20.5f * T);
    g.setColour (skin.withAlpha ((juce::uint8) 115));
    g.drawLine (cx, cy, tip.x, tip.y, 2.0f);
    g.setColour (lightened (skin));
    g.fillEllipse (tip.x - 5.0f, tip.y - 5.0f, 10.0f, 10.0f);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 230));
    g.drawEllipse (tip.x - 5.0f, tip.y - 5.0f, 10.0f, 10.0f, 1.2f);

    g.setFont (bodyFont (9.5f, true));
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 153));
    drawFitText (g, "GLIDE", juce::Rectangle<float> (524.0f, top, 101.0f, 31.0f), juce::Justification::centredLeft);
    drawFitText (g, "TONE", juce::Rectangle<float> (695.0f, top, 101.0f, 31.0f), juce::Justification::centredRight);

    const auto glideText = glideValueText (G, steps);
    const auto toneText = toneValueText (T);
    g.setFont (bodyFont (13.0f, true));
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 235));
    drawFitText (g, glideText, juce::Rectangle<float> (524.0f, top + 26.04f, 101.0f, 35.96f), juce::Justification::centredLeft);
    drawFitText (g, toneText, juce::Rectangle<float> (695.0f, top + 26.04f, 101.0f, 35.96f), juce::Justification::centredRight);
}
