/*
 * Supplies the text, motor levels and stick picture of the PAD tab. The reading functions fetch
 * current values from the processor and the pad engine, and padStatusLineFor() builds its line
 * from arguments alone. The stick preview shows either the real left stick or a timed demo;
 * isStickPreviewLive() makes that choice for both the picture and its caption, so the two agree.
 */
#include "ui/editor/QSMainView.h"

#include <cmath>

#include "input/HidTouch.h"
#include "input/PadEngine.h"
#include "skins/model/SkinNames.h"
#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"

//==============================================================================
// Providers of the PAD tab's readings and rumble meters.

HapticEvent QSMainView::padTabHapticFrame() const
{
    return processor->rumbleAnalyser.latestEvent();
}

float QSMainView::padTabLowMotor() const
{
    return QSPadEngine::getInstance().getLowMotorLevel();
}

float QSMainView::padTabHighMotor() const
{
    return QSPadEngine::getInstance().getHighMotorLevel();
}

juce::String QSMainView::padStatusLine() const
{
    const auto& engine = QSPadEngine::getInstance();
    return padStatusLineFor (engine.isPadOpen(), engine.padDisplayName(), hidTouchConnection(), engine.getPollRate(),
                             engine.getChangeRate());
}

// Link 2 adds BLUETOOTH, 1 adds USB, and other values add nothing. With an open pad, link 1, 250
// reads and 120 sends, the untranslated line has the name, USB, then "READ 250 TIMES A SECOND, IT
// SENDS 120". Without an open pad the rates are left out.
juce::String QSMainView::padStatusLineFor (bool padOpen, const juce::String& padName, int touchLink, int reads, int sends)
{
    juce::String line = ::translate (padOpen ? padName : juce::String ("CONTROLLER"));
    if (touchLink == 2)
        line << "  -  BLUETOOTH";
    else if (touchLink == 1)
        line << "  -  USB";
    if (padOpen)
        line << "  -  " << ::translateArgs ("READ %1 TIMES A SECOND, IT SENDS %2", juce::String (reads), juce::String (sends));
    return line + "     " + ::translate ("L1 / R1: OTHER TABS  (EVERY OTHER BUTTON IS JUST TESTED HERE)");
}

//==============================================================================
// The stick preview.

QSMainView::StickPose QSMainView::stickPreviewDemo (double t) noexcept
{
    // A six second cycle: circling for 3 s, flicking sideways for 1.5 s, then resting for 1.5 s.
    StickPose pose;
    const double phase = std::fmod (t, 6.0);

    if (phase < 3.0)
    {
        // The angle follows t, not phase, at 2.1 radians a second, so one turn takes just under
        // the 3 s given to it.
        pose.x = (float) (0.85 * std::cos (2.1 * t));
        pose.y = (float) (0.85 * std::sin (2.1 * t));
    }
    else if (phase < 4.5)
    {
        // Each half second is one flick out and back, and the sign alternates between them: phase
        // 3.25 gives x = 1, phase 3.75 gives x = -1.
        const double f = std::fmod (phase - 3.0, 0.5);
        const double tri = f < 0.25 ? 4.0 * f : 2.0 - 4.0 * f;
        const double sign = std::fmod (phase, 1.0) < 0.5 ? 1.0 : -1.0;
        pose.x = (float) (sign * tri);
    }

    // The press has its own two second beat, independent of the movement: half a sine over 0.18 s,
    // fully down at 0.09 s.
    const double beat = std::fmod (t, 2.0);
    if (beat < 0.18)
        pose.press = (float) std::sin (beat / 0.18 * juce::MathConstants<double>::pi);
    return pose;
}

bool QSMainView::isStickPreviewLive() const
{
    // The flag alone is not enough. A pad that disconnects drops the preview to the demo, and it
    // goes live again on reconnecting if routeStickPreview() has not cleared the flag meanwhile.
    return stickPreviewLive && settings.gamepad && lastPadState.connected;
}

juce::String QSMainView::stickPreviewCaption() const
{
    if (isStickPreviewLive())
        return "LIVE  -  YOUR CONTROLLER   (B TO EXIT)";
    if (lastPadState.connected)
        return "PRESS A ON YOUR CONTROLLER TO TRY IT LIVE";
    // A negative setting means automatic; anything above 12 is named as 12.
    const juce::String shape = settings.stickCap < 0 ? juce::String ("AUTO")
                                                     : juce::String (stickShapeName (juce::jmin (settings.stickCap, 12)));
    return "DEMO  -  " + shape + " STICKS";
}

void QSMainView::paintStickPreview (juce::Graphics& g, juce::Rectangle<int> box)
{
    // Milliseconds become seconds here; the function below takes the time as an argument, so a
    // given moment draws the same demo pose.
    paintStickPreviewAt (g, box, juce::Time::getMillisecondCounterHiRes() / 1000.0);
}

void QSMainView::paintStickPreviewAt (juce::Graphics& g, juce::Rectangle<int> box, double seconds)
{
    const bool live = isStickPreviewLive();
    StickPose pose;
    if (live)
    {
        pose.x = lastPadState.leftX;
        pose.y = lastPadState.leftY;
        pose.press = (lastPadState.buttons & 0x40u) != 0 ? 1.0f : 0.0f;
    }
    else
    {
        pose = stickPreviewDemo (seconds);
    }

    const auto area = box.toFloat();
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (area, 10.0f);

    // The controller's own stick, as the shell around it is drawn now; the caption keeps the black strip below it
    // so that the shell's labels never run through its text.
    const int caption = juce::jmin (box.getHeight(), 22);
    {
        // The rounded clip ends with this block, so the caption is drawn unclipped. In a box 100
        // high the stick gets the upper 78 and the caption the lower 22.
        juce::Graphics::ScopedSaveState state (g);
        juce::Path rounded;
        rounded.addRoundedRectangle (area, 10.0f);
        g.reduceClipRegion (rounded);
        pad.paintSticksCloseUp (g, area.withTrimmedBottom ((float) caption), pose.x, pose.y, pose.press);
    }

    // The width stops at 0 for a box narrower than the two margins of 10.
    const auto strip = juce::Rectangle<int> (box.getX() + 10, box.getBottom() - caption, juce::jmax (0, box.getWidth() - 20), caption);
    g.setFont (bodyFont (10.0f, true));
    g.setColour (juce::Colour (live ? 0xff3fe0b0 : 0xffb3b9c7));
    drawFitText (g, stickPreviewCaption(), strip, juce::Justification::centredLeft);
}

//==============================================================================
// The profile-name row.

void QSMainView::profileNameChanged (const juce::String& text)
{
    renameActiveProfile (text);
}
