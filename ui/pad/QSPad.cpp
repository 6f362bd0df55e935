/*
 * Keeps the moving state of the drawn controller and decides which areas need painting again.
 * Outside calls change sticks, press levels and ripples at once, and tick then carries the
 * animations on by the frame time. Queued areas gather in one dirty list, which tick turns into
 * repaints at its end. A drag or a spring-back shuts out stick values set from outside, and
 * gesture callbacks bracket such moves. Controls are known by their index into one table of
 * rectangles, and several methods rely on fixed indexes.
 */
#include "ui/pad/QSPad.h"

#include "skins/model/SkinColours.h"
#include "ui/i18n/Translate.h"
#include "ui/look/LayerCache.h"
#include "ui/look/ThemeTables.h"
#include "ui/pad/PadGeometry.h"

#include <cmath>

namespace
{
float textScaleProduct() { return LookState::textScale * LookState::textBoost; }
} // namespace

QSPad::QSPad (LookRecord* lookRecord)
    : millisecondClock ([] { return juce::Time::getMillisecondCounter(); }),
      look (lookRecord)
{
    jassert (look != nullptr);
    layoutControls();
}

QSPad::~QSPad() = default;

// The position in this list is the control's index, which other methods test by number: 4 to 7
// have their own ripple colours, 15 and 16 are the stick clicks without a rectangle, 21 and 22 are
// active only with showWindowButtons. Entries 18 and 20 start empty and are filled by mirroring.
void QSPad::layoutControls()
{
    using R = juce::Rectangle<float>;
    controlRects = { R (190, 172, 50, 62), R (190, 266, 50, 62), R (137, 225, 62, 50), R (231, 225, 62, 50),
                     R (1074, 149, 62, 62), R (1144, 219, 62, 62), R (1074, 289, 62, 62), R (1004, 219, 62, 62),
                     R (330, 121, 34, 34), R (956, 121, 34, 34),
                     R (140, 44, 330, 30), R (168, 20, 280, 34), R (850, 44, 330, 30), R (872, 20, 280, 34),
                     R (630, 518, 60, 60), R(), R(),
                     R (462, 636, 96, 24), R(), R (408, 636, 124, 24), R(),
                     R (1188, 114, 28, 28), R (1152, 114, 28, 28) };

    const auto mirror = [] (R r) { return r.withX (1320.0f - (r.getX() + r.getWidth())); };
    // Has to come before entry 17 becomes the media pill: mirrored from the table value (x 462,
    // width 96) it lands at x 762, from the pill it would land at 664.
    controlRects[18] = mirror (controlRects[17]);
    controlRects[17] = mediaPillRect (false);
    controlRects[20] = mirror (controlRects[19]);
}

//==============================================================================
void QSPad::queue (juce::Rectangle<float> area)
{
    if (! area.isEmpty())
        dirty.add (area.getSmallestIntegerContainer());
}

void QSPad::flushRepaints()
{
    // Under an overlay the gathered areas are dropped, not saved for later.
    if (! coveredByOverlay)
        for (auto& r : dirty)
            repaint (r);

    dirty.clear();
}

juce::Rectangle<float> QSPad::stickArea (int stick) const
{
    const auto c = stickCentre (stick);
    return { c.x - 150.0f, c.y - 150.0f, 300.0f, 270.0f };
}

void QSPad::setStick (int stick, float x, float y)
{
    if (stick < 0 || stick > 1)
        return;

    auto& s = sticks[stick];

    // A held or returning stick ignores outside values, so they cannot pull it away from the drag
    // or the spring. Changes below 0.0005 in total are dropped too and cause no repaint.
    if (s.held || s.returning || std::abs (x - s.x) + std::abs (y - s.y) < 0.0005f)
        return;

    repaintStick (stick);
    s.x = x;
    s.y = y;
    repaintStick (stick);
}

juce::Point<float> QSPad::getStick (int stick) const
{
    const auto& s = sticks[stick & 1];
    return { s.x, s.y };
}

bool QSPad::isStickHeld (int stick) const
{
    const auto& s = sticks[stick & 1];
    return s.held || s.returning;
}

void QSPad::repaintControl (int control)
{
    if (control < 0 || control >= numControls)
        return;

    // Repaints directly instead of going through the dirty list, so it neither waits for a tick
    // nor checks for an overlay.
    const auto r = controlRects[(size_t) control].expanded (12.0f);
    repaint (r.withSize (juce::jmax (0.0f, r.getWidth()), juce::jmax (0.0f, r.getHeight())).getSmallestIntegerContainer());
}

juce::uint32 QSPad::rippleColour (int control)
{
    switch (control)
    {
        case 4: return 0xff3fe0b0;
        case 5: return 0xffff5f6d;
        case 6: return 0xff7aa8ff;
        case 7: return 0xffff8fd1;
        default: return 0xffd8dbe2;
    }
}

void QSPad::pressRipple (int control)
{
    if (control < 0 || control >= numControls)
        return;

    // Set straight to full without marking the control as down, so unless it is also held, the
    // spring in tick brings it back to 0.
    pressLevel[(size_t) control] = 1.0f;

    // The stick clicks have no rectangle: they ripple on the cap.
    if (control == 15 || control == 16)
    {
        const auto s = control - 15;
        const auto cap = stickCapPosition (s, sticks[s].x, sticks[s].y);
        ripples.push_back ({ cap.x, cap.y, 0.0f, rippleColour (control) });
        repaintStick (s);
        return;
    }

    const auto r = controlRects[(size_t) control];
    ripples.push_back ({ r.getCentreX(), r.getCentreY(), 0.0f, rippleColour (control) });
    queue (r.expanded (40.0f));
}

void QSPad::repaintStick (int stick)
{
    queue (stickArea (stick));
}

// Only a valid picture is parked, so a second call before the next render keeps the first parked
// body instead of replacing it with an empty one.
void QSPad::invalidateBodyCache()
{
    // The main view drops the body on every skin change; parking it keeps the fade to the new skin.
    if (bodyCache.isValid())
    {
        parkedBody = bodyCache;
        parkedFinish = bodyFinish;
        parkedSeed = bodySeed;
    }

    bodyCache = {};
    repaint();
}

bool QSPad::isBodyCacheValid() const
{
    // The picture counts as stale as soon as one of the settings stored beside it differs; the
    // text scale alone has a tolerance, 0.001, for float rounding.
    return bodyCache.isValid() && bodyFinish == look->finish && bodySkinColour == look->skinColour
           && bodySeed == activeSkinSeed && bodyWear == skinWearLevel()
           && std::abs (textScaleProduct() - bodyTextScale) <= 0.001f && bodyTextLook == textLookKey();
}

juce::Image QSPad::renderShellSwatch()
{
    juce::Image swatch (juce::Image::ARGB, 160, 160, true);
    juce::Graphics g (swatch);
    g.addTransform (juce::AffineTransform::translation (-80.0f, -760.0f));

    if (isBodyCacheValid())
        g.drawImage (bodyCache, juce::Rectangle<float> (0.0f, 0.0f, padFrameWidth, padFrameHeight), juce::RectanglePlacement::stretchToFit);
    else
        paintShell (g);

    return swatch;
}

//==============================================================================
void QSPad::stickGesture (int stick, bool begin)
{
    // Repeated begins or ends are dropped, so the callback sees them strictly in turn. The flag
    // changes before the callback, so a nested call already sees the new state.
    if (stick < 0 || stick > 1 || gestureOpen[stick] == begin)
        return;

    gestureOpen[stick] = begin;

    if (onStickHeld)
        onStickHeld (stick, begin);
}

void QSPad::resetStick (int stick)
{
    if (stick < 0 || stick > 1)
        return;

    repaintStick (stick);
    sticks[stick] = {};

    if (dragStick == stick)
    {
        dragStick = -1;
        snapSector = -1;
    }

    repaintStick (stick);

    // One gesture, so a host records the jump to the centre as one change.
    stickGesture (stick, true);

    if (onStickMoved)
        onStickMoved (stick, 0.0f, 0.0f);

    // If a drag or spring-back already had a gesture open, the begin above did nothing and this
    // end closes that one, so the callback still sees one begin and one end.
    stickGesture (stick, false);
}

void QSPad::startSpringBack (int stick)
{
    if (stick < 0 || stick > 1)
        return;

    // Only sets the flag; tick moves the stick and closes the gesture once it rests. Tick skips a
    // held stick, so held has to be cleared for the return to start.
    sticks[stick].returning = true;
    stickGesture (stick, true);
}

bool QSPad::isAnimatingControls() const
{
    for (auto l : pressLevel)
        if (l != 0.0f)
            return true;

    return ! ripples.empty();
}

juce::Rectangle<float> QSPad::stickWellRect (int stick) const
{
    const auto c = stickCentre (stick);
    return { c.x - 60.0f, c.y - 60.0f, 120.0f, 120.0f };
}

bool QSPad::isControlActive (int control) const
{
    if (control < 0 || control >= numControls || control == 15 || control == 16 || control == 18)
        return false;

    if (control == 21 || control == 22)
        return showWindowButtons;

    return true;
}

//==============================================================================
juce::uint32 QSPad::buttonBaseColour() const
{
    const auto c = shellFinishColour (look->finish);

    // Darker by 0.18 on a bright shell, brighter by 0.18 on a dark one.
    return perceivedBrightness (c) > 0.55f ? scaleChannels (c, 0.8474576f) : liftChannels (c, 0.8474576f);
}

juce::uint32 QSPad::meterColour (float x) const
{
    const juce::Colour low (meterLow), mid (meterMid), high (meterHigh);

    if (x < 0.0f)
        return low.getARGB();

    x = juce::jmin (x, 1.0f);

    if (x < 0.55f)
        return low.interpolatedWith (mid, x / 0.55f * 0.3f).getARGB();

    // The pieces join without a jump: the low to mid mix reaches 0.3 at x = 0.55 and 0.3 + 0.25 *
    // 2.8 = 1 at 0.8, where the mid to high mix starts at 0. The last stretch adds up to 45 %
    // white.
    if (x < 0.8f)
        return low.interpolatedWith (mid, 0.3f + (x - 0.55f) * 4.0f * 0.7f).getARGB();

    if (x < 0.95f)
        return mid.interpolatedWith (high, (x - 0.8f) / 0.15f).getARGB();

    return high.interpolatedWith (juce::Colours::white, (x - 0.95f) / 0.05f * 0.45f).getARGB();
}

std::uint64_t QSPad::buttonLayerKey (int control) const
{
    // Whatever changes a button's picture has to go into the key, or an old layer would still
    // match and be shown.
    const auto base = buttonBaseColour();
    auto key = layerKeySeed;
    key = mixKey (key, control);
    key = mixKey (key, (int) look->finish);
    key = mixKey (key, (int) activeSkinSeed);
    key = mixKey (key, look->skinColour);
    // The tint counts only while the preview is on, so changing it otherwise leaves the layers
    // valid.
    key = mixKey (key, skinPreviewOn ? skinPreviewTint : base);
    key = mixKey (key, base);
    key = mixKey (key, skinPreviewOn);
    key = mixKey (key, (int) skinPreviewGeneration);
    key = mixKey (key, hoverControl == control);
    key = mixKey (key, (int) std::lround (textScaleProduct() * 1000.0f));
    key = mixKey (key, currentLanguage.load());
    key = mixKey (key, LookState::boldText);
    key = mixKey (key, isBrightFinish (look->finish));
    key = mixKey (key, LookState::highContrast);
    key = mixKey (key, (int) LookState::darkBadge);
    return key;
}

//==============================================================================
void QSPad::tick (float dt)
{
    // Press levels: a quick linear rise while down, an under-damped spring otherwise.
    const auto h = juce::jmin (dt, 1.0f / 30.0f);

    for (int i = 0; i < numControls; ++i)
    {
        auto& lvl = pressLevel[(size_t) i];
        auto& vel = pressVelocity[(size_t) i];
        const auto before = lvl;
        const auto down = i == pressedControl || (heldMask & (1u << i)) != 0;

        if (down && lvl < 1.0f)
        {
            lvl = juce::jmin (lvl + 22.0f * h, 1.0f);
            vel = 0.0f;
        }
        else
        {
            const auto target = down ? 1.0f : 0.0f;
            // The damping of 24 is well under the critical 2 * sqrt (700), about 53, so after a
            // release the level swings below 0 before it rests.
            vel += ((target - lvl) * 700.0f - vel * 24.0f) * h;
            lvl += vel * h;

            if (std::abs (lvl - target) < 0.002f && std::abs (vel) < 0.05f)
            {
                // The exact snap ends the repaints and lets isAnimatingControls, which compares
                // with 0, report rest.
                lvl = target;
                vel = 0.0f;
            }
        }

        // The stick clicks have no rectangle of their own: they show on the stick.
        if (lvl != before)
        {
            if (i == 15 || i == 16)
                repaintStick (i - 15);
            else
                queue (controlRects[(size_t) i].expanded (12.0f));
        }
    }

    // Ripples.
    for (auto& r : ripples)
    {
        r.age += dt;
        queue ({ r.x - 50.0f, r.y - 50.0f, 100.0f, 100.0f });
    }

    // Removed after the areas were queued, so an expired ripple is still painted over once.
    ripples.erase (std::remove_if (ripples.begin(), ripples.end(), [] (const Ripple& r) { return r.age > 0.45f; }), ripples.end());

    // Stick springs; a zero or negative frame time takes no sub-steps.
    for (int s = 0; s < 2; ++s)
    {
        auto& st = sticks[s];

        if (! st.returning || st.held)
            continue;

        if (dt > 0.0f)
        {
            const auto step = juce::jmin (dt, 1.0f / 60.0f);
            // The spring runs in steps of at most 1/60 s to stay stable on long frames. The count
            // is rounded up: a frame of 0.04 s takes three steps of 1/60 s.
            const auto n = juce::jmax (1, (int) std::ceil (dt / step));

            for (int k = 0; k < n; ++k)
            {
                st.vx += (-300.0f * st.x - 26.0f * st.vx) * step;
                st.x += st.vx * step;
                st.vy += (-300.0f * st.y - 26.0f * st.vy) * step;
                st.y += st.vy * step;
            }
        }

        const auto settled = std::abs (st.x) + std::abs (st.y) < 0.01f && std::abs (st.vx) + std::abs (st.vy) < 0.3f;

        // Clears returning and puts the stick at exactly 0, so the last move reported is the true
        // centre; the gesture closes only after it.
        if (settled)
            st = {};

        if (onStickMoved)
            onStickMoved (s, st.x, st.y);

        repaintStick (s);

        if (settled)
            stickGesture (s, false);
    }

    // 4, 5. Clocks and the skin change transition.
    animTime += dt;

    // The fade takes 0.8 s and repaints everything meanwhile; the old body picture is let go at
    // its end.
    if (transition < 1.0f)
    {
        transition = juce::jmin (1.0f, transition + 1.25f * dt);

        if (transition >= 1.0f)
            oldBody = {};

        queue (getLocalBounds().toFloat());
    }

    // Level and beat flash.
    const auto e = juce::jlimit (0.0f, 1.0f, level);
    const auto oldSmoothed = smoothedLevel;
    smoothedLevel += juce::jmin (4.0f * dt, 1.0f) * (e - smoothedLevel);

    // A beat is a level more than 0.18 above the smoothed one. The flash fades by 3 per second and
    // has to fall below 0.3, which takes about 0.23 s, before it can fire again.
    if (e - oldSmoothed > 0.18f && beatFlash < 0.3f)
        beatFlash = 1.0f;

    beatFlash = juce::jmax (0.0f, beatFlash - 3.0f * dt);

    // Speaker glow.
    const auto f = glowOverride >= 0.0f ? glowOverride : juce::jlimit (0.0f, 1.0f, 1.35f * std::pow (e, 0.8f));

    // Rises by 0.8 of the remaining distance per tick whatever the frame time, but falls steadily
    // at 1.2 per second.
    if (f > speakerGlow)
        speakerGlow += 0.8f * (f - speakerGlow);
    else
        speakerGlow = juce::jmax (0.0f, speakerGlow - 1.2f * dt);

    // Animated areas, refreshed on every second tick.
    if (look->animate || std::abs (e - lastLevel) > 0.01f || speakerGlow > 0.002f)
    {
        ++tickCount;

        if (tickCount % 2 == 0)
        {
            queue ({ 400.0f, 59.0f, 520.0f, 34.0f });
            queue ({ 636.0f, 590.0f, 48.0f, 38.0f });

            // Each control's phase is shifted by 0.035 per index, and it is queued only during the
            // first 0.14 of its cycle.
            if (look->animate)
                for (int i : { 6, 5, 7, 4, 0, 1, 2, 3 })
                    if (std::fmod (0.035f * (float) i + 0.22f * look->time, 1.0f) < 0.14f)
                        queue (controlRects[(size_t) i].expanded (4.0f));

            if (speakerGlow > 0.002f || e > 0.002f)
                for (int side = 0; side < 2; ++side)
                    queue (speakerStripPath (side, 0).getBounds().expanded (8.0f));

            queue ({ 600.0f, 488.0f, 120.0f, 120.0f });
        }

        // Updated only here, so slow level changes add up until they pass 0.01 instead of going
        // unnoticed.
        lastLevel = e;
    }

    // Rumble marks beside the grips, while either motor shows.
    bool rumbling = false;

    for (int side = 0; side < 2; ++side)
    {
        const auto t = juce::jlimit (0.0f, 1.0f, rumbleTarget[side]);
        const auto before = rumbleLevel[side];
        rumbleLevel[side] += juce::jmin ((t > before ? 30.0f : 6.0f) * dt, 1.0f) * (t - before);
        // The level before the step counts too, so the tick in which a mark fades out still
        // repaints its area.
        rumbling = rumbling || before > 0.004f || rumbleLevel[side] > 0.004f;
    }

    if (rumbling)
    {
        rumbleTime += dt;
        const auto left = speakerStripPath (0, 0).getBounds();
        const auto right = speakerStripPath (1, 0).getBounds();
        queue ({ left.getRight() + 2.0f, left.getCentreY() - 90.0f, 96.0f, 180.0f });
        queue ({ right.getX() - 98.0f, right.getCentreY() - 90.0f, 96.0f, 180.0f });
    }

    // Skin motion. Its particles drift slowly: their areas (where they were and where they are) are gathered
    // and repainted on every second frame. The sheen sweep moves fast and repaints at every frame, and a stop or a
    // restart at once.
    const bool motionGate = skinMotionEnabled && look->animate && ! coveredByOverlay && ! stillPicture;
    const auto restarts = skinMotion.reseedKey;
    skinMotion.tick (dt, *look, motionGate, motionDirty);
    if (skinMotion.frameCounter % 2 == 0 || skinMotion.sweepPainted || ! motionGate || restarts != skinMotion.reseedKey)
    {
        // Areas stay in motionDirty over a skipped frame and are cleared only once passed on, so
        // positions from that frame are repainted too.
        for (const auto& r : motionDirty)
            dirty.add (r);
        motionDirty.clear();
    }

    // One repaint per area, at the end.
    flushRepaints();
}
