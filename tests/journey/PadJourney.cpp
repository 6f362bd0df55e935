#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/ParameterIds.h"
#include "engine/SaveSlots.h"
#include "input/PadEngine.h"
#include "input/screens/PadButtonMap.h"
#include "journey/Journey.h"
#include "support/FakeClock.h"
#include "support/VirtualPad.h"

// A game controller as a user meets it: a pad plugged in (an SDL virtual pad, read by the program's own pad engine
// on its own thread), its buttons pressed and let go, the effect read off the settings file, the sound and the SCREEN;
// and the rumble page with no pad at all. The engine and the rumble analysis run on their own threads, so every step
// waits for what it should bring about, within a generous bound.
namespace
{
using journey::Journey;

/** Lets frames and real time pass until the condition holds; false after about ten seconds. */
bool waitFor (Journey& j, const std::function<bool()>& condition)
{
    for (int i = 0; i < 2000; ++i)
    {
        if (condition())
            return true;
        juce::Thread::sleep (5);   // the pad thread runs in real time
        j.wait (1);
    }
    return condition();
}

/** Plugs a controller in and waits until the view has noticed it. */
std::unique_ptr<VirtualPad> plugIn (Journey& j)
{
    auto& engine = QSPadEngine::getInstance();
    EXPECT_TRUE (waitFor (j, [&] { return engine.isRunning(); })) << "the pad engine starts with the editor";
    auto pad = std::make_unique<VirtualPad> (VirtualPadSpec { 0x054C, 0x0CE6, "DualSense Wireless Controller" });
    EXPECT_TRUE (pad->isAttached()) << SDL_GetError();
    EXPECT_TRUE (waitFor (j, [&] { return j.view().prevPadState.connected; })) << "the view sees the pad";
    j.wait (30);
    return pad;
}

/** One press of a button: down until the view reads it held, then up until it reads it free. */
void pressButton (Journey& j, VirtualPad& pad, int sdlButton, juce::uint32 bit)
{
    pad.setButton (sdlButton, true);
    EXPECT_TRUE (waitFor (j, [&] { return (j.view().prevPadState.buttons & bit) != 0; })) << "button " << sdlButton << " down";
    pad.setButton (sdlButton, false);
    EXPECT_TRUE (waitFor (j, [&] { return (j.view().prevPadState.buttons & bit) == 0; })) << "button " << sdlButton << " up";
    j.wait (2);
}
} // namespace

// The d-pad's up and down step the SCREEN's colours on the play screen, wrapping over the thirteen palettes, and the
// palette is kept in the settings at once.
TEST (PadJourney, TheDpadUpAndDownStepTheScreenColours)
{
    journey::Start start;
    start.settings = [] (AppSettings& s) { s.visPalette = 12; };
    Journey j (start);
    auto pad = plugIn (j);
    ASSERT_TRUE (pad->isAttached());

    pressButton (j, *pad, SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::dpadUp);
    EXPECT_EQ (j.savedSetting ("visPalette"), "0") << "up from the last palette wraps to the first";
    pressButton (j, *pad, SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::dpadUp);
    EXPECT_EQ (j.savedSetting ("visPalette"), "1");
    pressButton (j, *pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::dpadDown);
    pressButton (j, *pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::dpadDown);
    EXPECT_EQ (j.savedSetting ("visPalette"), "12") << "down from the first wraps to the last";

    pad->detach();
    EXPECT_TRUE (waitFor (j, [&] { return ! j.view().prevPadState.connected; }));
}

// Buttons given SLOT UP and SLOT DOWN in the binds load the saved slots in turn, skipping the empty ones, and the
// SCREEN flashes the slot that came in; with no slot saved the press says so and loads nothing.
TEST (PadJourney, ButtonsBoundToSlotUpAndDownLoadTheSavedSlots)
{
    for (int slot = 0; slot < 8; ++slot)
        slotFile (slot).deleteFile();

    journey::Start start;
    start.settings = [] (AppSettings& s)
    {
        PadButtonMap binds;
        binds.actions[14] = PadActions::slotUp;     // X
        binds.actions[12] = PadActions::slotDown;   // A
        s.padMap = binds.toString();
    };
    Journey j (start);
    auto& view = j.view();
    auto pad = plugIn (j);
    ASSERT_TRUE (pad->isAttached());

    pressButton (j, *pad, SDL_CONTROLLER_BUTTON_X, PadButton::west);
    EXPECT_EQ (j.message(), "NO SAVED SLOTS YET - SAVE ONE FIRST");

    // Two sounds saved into slots 3 and 6, then a third one dialled in.
    auto* tone = j.processor().parameters.getParameter (qsParamId::tone);
    ASSERT_NE (tone, nullptr);
    tone->setValueNotifyingHost (0.2f);
    ASSERT_TRUE (j.processor().saveSlot (2));
    tone->setValueNotifyingHost (0.6f);
    ASSERT_TRUE (j.processor().saveSlot (5));
    tone->setValueNotifyingHost (0.9f);
    view.currentSlot = 0;

    const struct { int button; juce::uint32 bit; float tone; int shown; } presses[] {
        { SDL_CONTROLLER_BUTTON_X, PadButton::west, 0.2f, 3 },
        { SDL_CONTROLLER_BUTTON_X, PadButton::west, 0.6f, 6 },
        { SDL_CONTROLLER_BUTTON_X, PadButton::west, 0.2f, 3 },    // wraps past the last slot
        { SDL_CONTROLLER_BUTTON_A, PadButton::south, 0.6f, 6 },   // and back the other way
    };
    for (const auto& p : presses)
    {
        SCOPED_TRACE (p.shown);
        pressButton (j, *pad, p.button, p.bit);
        EXPECT_NEAR (tone->getValue(), p.tone, 1.0e-3f);
        EXPECT_EQ (view.currentSlot, p.shown - 1);
        EXPECT_GT (view.screenOverlay.profileToastTime, 0.0f) << "the SCREEN flashes the slot";
        EXPECT_EQ (view.screenOverlay.profileNumber, p.shown);
    }

    pad->detach();
    EXPECT_TRUE (waitFor (j, [&] { return ! j.view().prevPadState.connected; }));
    for (int slot = 0; slot < 8; ++slot)
        slotFile (slot).deleteFile();
}

namespace
{
/** Pixels of the meters painted in one of the five layer colours. */
int litLayerPixels (Journey& j, juce::Component& meters)
{
    static constexpr juce::uint32 layers[5] { 0xffff5f6d, 0xffb07aff, 0xffffc670, 0xff7ff6ff, 0xff3fe0b0 };
    const auto picture = j.picture (j.designBounds (meters));
    int lit = 0;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
        {
            const auto p = picture.getPixelAt (x, y);
            for (auto argb : layers)
            {
                const juce::Colour c (argb);
                if (std::abs (p.getRed() - c.getRed()) + std::abs (p.getGreen() - c.getGreen()) + std::abs (p.getBlue() - c.getBlue()) < 24)
                {
                    ++lit;
                    break;
                }
            }
        }
    return lit;
}
} // namespace

// With no controller anywhere, the RUMBLE tab's RIGHT NOW bars follow what plays: the built-in radio in the program,
// a beat coming in through the plug-in. They stay empty while nothing plays.
TEST (PadJourney, TheRumbleMetersFollowTheMusicWithoutAController)
{
    for (bool standalone : { true, false })
    {
        SCOPED_TRACE (standalone ? "the radio in the program" : "a beat into the plug-in");
        // The analysis stamps its events and the meters read them by a clock this test steps by the 10 ms of
        // sound each round hands over, so a slow frame (a sanitizer's) does not age every kick past its time.
        FakeClock soundClock;
        journey::Start start;
        start.standalone = standalone;
        Journey j (start);
        auto& view = j.view();
        auto& proc = j.processor();
        ASSERT_FALSE (QSPadEngine::getInstance().isPadOpen());
        proc.rumbleAnalyser.setClock (soundClock.fn());
        constexpr int block = 480;
        proc.prepareToPlay (48000.0, block);
        juce::AudioBuffer<float> buffer (juce::jmax (proc.getTotalNumInputChannels(), proc.getTotalNumOutputChannels()), block);
        juce::MidiBuffer midi;
        int position = 0;
        const auto play = [&] (bool beat)
        {
            // A kick every quarter second: a falling 60 Hz thump.
            buffer.clear();
            for (int i = 0; i < block && beat; ++i, ++position)
            {
                const int t = position % 12000;
                const float v = 0.9f * std::exp (-(float) t / 1500.0f) * std::sin (2.0f * juce::MathConstants<float>::pi * 60.0f * (float) t / 48000.0f);
                for (int ch = 0; ch < proc.getTotalNumInputChannels(); ++ch)
                    buffer.setSample (ch, i, v);
            }
            proc.processBlock (buffer, midi);
            soundClock.advance (1000.0 * block / 48000.0);
        };

        auto& meters = view.overlay.getRumbleMeters();
        const auto openRumbleTab = [&]
        {
            j.press (juce::KeyPress::F2Key);
            j.wait (40);
            j.click (j.designBounds (view.overlay).getTopLeft() + view.overlay.tabArea (4).getCentre());   // RUMBLE
            j.wait (20);
            ASSERT_TRUE (meters.isShowing());
        };
        j.click ({ 660.0f, 800.0f });
        j.wait (10);
        openRumbleTab();
        for (int i = 0; i < 30; ++i)
        {
            play (false);
            juce::Thread::sleep (10);   // the analyser runs on its own thread
            j.wait (1);
        }
        EXPECT_EQ (litLayerPixels (j, meters), 0) << "nothing plays, nothing shows";

        if (standalone)
        {
            j.press (juce::KeyPress::escapeKey);
            j.wait (20);
            j.press ('3');   // the MEDIA page, then a song on it
            j.wait (20);
            j.press (juce::KeyPress::downKey);
            j.press (juce::KeyPress::returnKey);
            j.wait (5);
            ASSERT_TRUE (proc.mediaPlaying.load());
            openRumbleTab();
        }

        int lit = 0;
        for (int i = 0; i < 1000 && lit < 20; ++i)
        {
            play (! standalone);
            juce::Thread::sleep (10);   // the analyser runs on its own thread
            j.wait (1);
            if (i % 5 == 0)
                lit = litLayerPixels (j, meters);
        }
        EXPECT_GE (lit, 20) << "the bars move with the music";
        proc.releaseResources();
    }
}
