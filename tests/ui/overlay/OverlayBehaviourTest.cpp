/*
 * Works the settings overlay the way a user would: it opens a page, clicks or drags the real
 * controls, moves a clock of its own, and then reads the settings, the button texts, the recorded
 * callbacks and the saved file. A change goes into the settings at once and is reported through
 * onSettingsChanged, while the write to disk waits for a pause or for the overlay to close. Where
 * a test writes to the settings directly it calls refreshRows if the controls have to show the
 * value before the next click. The fixture resets the global state that would otherwise reach
 * later tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Opener.h"
#include "settings/DataFolder.h"
#include "settings/SettingsTestSupport.h"
#include "support/OverlayHost.h"
#include "ui/i18n/Translate.h"

// The overlay's own behaviour around its rows: the delayed save, the rows whose action is more than writing a value,
// the platform's openers, and settings that arrive out of range.

namespace
{
// The reference o is bound to the overlay that host owns, so host has to be declared before it.
struct OverlayRows : ::testing::Test
{
    overlaytest::OverlayHost host { true };
    HelpOverlay& o = *host.overlay;

    // The start handler and the language are global. GoogleTest runs this after a fatal assertion
    // too, so a test that stops early does not leave them changed.
    void TearDown() override
    {
        qsPlatform::setStartHandlerForTests ({});
        currentLanguage = 0;
    }

    // Compares whole entries, arguments included, so "playVoiceBlip e 0" does not count the blips
    // of other letters.
    int count (const juce::String& call) const
    {
        int n = 0;
        for (const auto& c : host.calls)
            n += c == call ? 1 : 0;
        return n;
    }
};
} // namespace

TEST_F (OverlayRows, ChangesAreSavedOnce400MsAfterTheLastAndAtOnceOnClosing)
{
    host.openSettings (0);
    // The writes are counted from here, so anything written while opening does not matter.
    const auto before = host.writeTimes.size();

    // A burst of three changes 150 ms apart: one write, no earlier than 400 ms after the last.
    host.click (o.boldTextToggle);
    host.advance (150.0);
    host.click (o.highContrastToggle);
    host.advance (150.0);
    host.click (o.skinMotionToggle);
    // The delay runs from this third change, which comes 300 ms after the first. A timer that was
    // not restarted would have fired by the check 380 ms later.
    const double last = host.clock.now;
    host.advance (380.0);
    EXPECT_EQ (host.writeTimes.size(), before) << "not yet";
    host.advance (620.0);
    // Fatal, because the lines below read the newest entry and mean nothing if the write is
    // missing.
    ASSERT_EQ (host.writeTimes.size(), before + 1);
    EXPECT_GE (host.writeTimes.back(), last + 400.0);
    // The write may come up to 16 ms after it is due.
    EXPECT_LE (host.writeTimes.back(), last + 400.0 + 16.0);
    EXPECT_EQ (host.saved ("boldText"), "0");
    EXPECT_EQ (host.saved ("highContrast"), "1");
    EXPECT_EQ (host.saved ("skinMotion"), "0");

    // Closing 100 ms after a change writes at once, and nothing follows.
    host.click (o.tooltipsToggle);
    host.advance (100.0);
    o.closeOverlay();
    // No advance follows the closing, so the host is asked directly to look for new writes. The
    // write then bears the time of the closing itself.
    host.noteWrites();
    ASSERT_EQ (host.writeTimes.size(), before + 2);
    EXPECT_EQ (host.writeTimes.back(), host.clock.now.load());
    EXPECT_EQ (host.saved ("tipsOn"), "1");
    host.advance (1000.0);
    EXPECT_EQ (host.writeTimes.size(), before + 2);

    // Closing with nothing pending writes nothing.
    host.openSettings (0);
    o.closeOverlay();
    host.advance (1000.0);
    EXPECT_EQ (host.writeTimes.size(), before + 2);
}

TEST_F (OverlayRows, AFailedSaveShowsInTheFooterAndLosesNothing)
{
    host.openSettings (0);
    // A folder where the file should go: the write cannot be moved into place.
    settingsFile().deleteFile();
    // Replaces the file with a folder of the same name, which makes the save fail without touching
    // access rights.
    ASSERT_TRUE (settingsFile().createDirectory());

    host.click (o.boldTextToggle);
    o.closeOverlay();
    EXPECT_TRUE (o.lastSaveFailed);
    EXPECT_FALSE (host.settings.boldText) << "the change stays in the settings";

    // Takes the obstacle away, so the next save can succeed.
    ASSERT_TRUE (settingsFile().deleteRecursively());
    host.openSettings (0);
    EXPECT_TRUE (o.lastSaveFailed) << "the footer keeps saying so until a save works";
    // A different setting is changed here on purpose. The save that follows must write the earlier
    // change as well, which shows that it covers the settings as a whole and not just the latest
    // one.
    host.click (o.tooltipsToggle);
    o.closeOverlay();
    EXPECT_FALSE (o.lastSaveFailed);
    EXPECT_EQ (host.saved ("boldText"), "0") << "the earlier change reached the file too";
    EXPECT_EQ (host.saved ("tipsOn"), "1");
}

TEST_F (OverlayRows, LanguageStepsByTheClicksOwnButton)
{
    host.openSettings (0);
    struct Step { bool right; int language; const char* text; };
    // Each step starts from the language the one before left. A left click goes forward and a
    // right click back over eight languages: 0 to 1, back to 0, back again to 7, then forward to
    // 0.
    for (const auto& step : { Step { false, 1, "ESPA\xc3\x91OL" }, Step { true, 0, "ENGLISH" },
                              Step { true, 7, "\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4" }, Step { false, 0, "ENGLISH" } })
    {
        host.calls.clear();
        host.click (o.languageButton, step.right);
        EXPECT_EQ (host.settings.language, step.language);
        EXPECT_EQ (currentLanguage.load(), step.language);
        EXPECT_EQ (o.languageButton.getButtonText(), juce::String::fromUTF8 (step.text));
        // The list was cleared before the click, so this fixes the exact calls and their order:
        // the settings are reported before the language.
        EXPECT_EQ (host.calls.joinIntoString ("|"), "onSettingsChanged|onLanguageChanged " + juce::String (step.language));
    }

    // From the automatic language the first click moves on from the language in use.
    host.settings.language = -1;
    currentLanguage = 4;
    o.refreshRows();
    EXPECT_EQ (o.languageButton.getButtonText(), "DEUTSCH");
    host.click (o.languageButton);
    EXPECT_EQ (host.settings.language, 5);
}

TEST_F (OverlayRows, SteppersWrapAndSayWhereTheyAre)
{
    host.openSettings (0);
    struct Step { juce::Button* button; int stickCap; const char* name; };
    host.settings.stickCap = -1;
    o.refreshRows();
    // The positions run from -1 to 12. Back from -1 gives 12, forward from 12 gives -1, and the
    // middle button, which shows the name, steps forward as well.
    for (const auto& step : { Step { &o.stickButtons[0], 12, "7-STAR" }, Step { &o.stickButtons[2], -1, "AUTO" },
                              Step { &o.stickButtons[1], 0, "CLASSIC" }, Step { &o.stickButtons[0], -1, "AUTO" } })
    {
        host.click (*step.button);
        EXPECT_EQ (host.settings.stickCap, step.stickCap);
        EXPECT_EQ (o.stickButtons[1].getButtonText(), step.name);
    }

    // The element palette wraps over its 13, also from a stored value far outside them.
    host.openSettings (1);
    // The new value is the step taken modulo 13 and brought back to a positive number: 9999 + 1 =
    // 10000 leaves 3, and -5 - 1 = -6 becomes 7. A stored value outside the range is wrapped here,
    // not cut to the nearest end.
    for (const auto& [from, button, to] : { std::tuple<int, juce::Button*, int> { 0, &o.palettePrevButton, 12 },
                                            { 12, &o.paletteNextButton, 0 }, { 9999, &o.paletteNextButton, 3 },
                                            { -5, &o.palettePrevButton, 7 } })
    {
        host.settings.visPalette = from;
        host.click (*button);
        EXPECT_EQ (host.settings.visPalette, to) << from;
    }

    // The skin stepper skips the signature finish until it is owned, and wears what it shows.
    host.openSettings (0);
    host.settings.shell = 19;
    // Set to -1, which is no finish, so the value 0 after the click must have been written by the
    // stepper.
    o.shownFinish = -1;
    host.calls.clear();
    host.click (o.skinNextButton);
    EXPECT_EQ (host.settings.shell, 0);
    EXPECT_EQ (o.shownFinish, 0);
    EXPECT_TRUE (host.calls.contains ("playCue 76"));
    // Backwards from 0 the stepper also passes over 20 and lands on 19. The two directions have
    // their own cues, 76 forward and 72 back.
    host.click (o.skinPrevButton);
    EXPECT_EQ (host.settings.shell, 19);
    EXPECT_TRUE (host.calls.contains ("playCue 72"));
    // With this entry in the locker, finish 20 is no longer skipped and the same click from 19
    // reaches it.
    host.settings.locker = { "20:0" };
    host.click (o.skinNextButton);
    EXPECT_EQ (host.settings.shell, 20);

    // Hats wrap over the 18, NO HAT included.
    host.settings.starzyHat = 17;
    host.click (o.hatNextButton);
    EXPECT_EQ (host.settings.starzyHat, 0);
    host.click (o.hatPrevButton);
    EXPECT_EQ (host.settings.starzyHat, 17);
}

TEST_F (OverlayRows, RumbleModesLoadTheirLayersAndTimingReadsInMilliseconds)
{
    host.openSettings (4);
    auto& rumble = host.settings.rumbleCfg;

    // A mode replaces the strength and the layers together, so both the settings and the controls
    // that show them are checked.
    host.click (o.rumbleModeButtons[3]);
    EXPECT_EQ (rumble.md, 3);
    EXPECT_FLOAT_EQ (rumble.m, 0.55f);
    EXPECT_NEAR (o.strengthSlider.getValue(), 0.55, 1.0e-6) << "STRENGTH shows 55 %";
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_TRUE (rumble.layerOn[i]);
        EXPECT_TRUE (o.layerOnButtons[(size_t) i].getToggleState());
    }
    // This mode turns layers 1 and 4 off and sets their level to 0, which the toggles have to
    // follow without a call to refreshRows from the test.
    host.click (o.rumbleModeButtons[0]);
    EXPECT_EQ (rumble.level[1], 0.0f);
    EXPECT_EQ (rumble.level[4], 0.0f);
    EXPECT_FALSE (rumble.layerOn[1]);
    EXPECT_FALSE (rumble.layerOn[4]);
    EXPECT_FALSE (o.layerOnButtons[1].getToggleState());
    EXPECT_NEAR (o.layerSliders[2].getValue(), 0.9, 1.0e-6);

    // LAYERS ON: each button flips its own layer, whatever the others do.
    host.click (o.layerOnButtons[1]);
    host.click (o.layerOnButtons[0]);
    EXPECT_TRUE (rumble.layerOn[1]);
    EXPECT_FALSE (rumble.layerOn[0]);
    EXPECT_TRUE (rumble.layerOn[2]);

    struct Timing { double slider; float off; };
    // The slider's middle is 0 ms and its ends are 50 ms either way: 0.25 gives (0.25 - 0.5) * 100
    // = -25. The comparison below is exact, so 0.49 has to give -1 without a rounding remainder.
    for (const auto& t : { Timing { 0.25, -25.0f }, Timing { 0.49, -1.0f }, Timing { 0.51, 1.0f }, Timing { 0.0, -50.0f },
                           Timing { 1.0, 50.0f }, Timing { 0.5, 0.0f } })
    {
        // A JUCE slider sends nothing when it is set to the value it already has. Moving it
        // elsewhere first makes sure that the next line counts as a change.
        o.timingSlider.setValue (t.slider == 0.5 ? 0.6 : 0.5, juce::sendNotificationSync);
        o.timingSlider.setValue (t.slider, juce::sendNotificationSync);
        EXPECT_EQ (rumble.off, t.off) << t.slider;
        EXPECT_FLOAT_EQ (o.timingValue, (float) t.slider);
    }
    // The way back from the setting to the slider: 30 / 100 + 0.5 = 0.8.
    rumble.off = 30.0f;
    o.refreshRows();
    EXPECT_FLOAT_EQ (o.timingValue, 0.8f);
    EXPECT_NEAR (o.timingSlider.getValue(), 0.8, 1.0e-6);
}

TEST_F (OverlayRows, SpeedModeSetsPerformanceModeAndAutoForgetsItsTuning)
{
    host.openSettings (1);
    auto& s = host.settings;
    struct Step { int button; int autoLevel; int quality; bool performance; };
    // The buttons 0 to 3 store the qualities 3, 0, 1 and 2. Performance mode is on for quality 2
    // whatever the automatic level is, and for AUTO only at level 2; the other two qualities turn
    // it off even when that level is 2. The last step presses AUTO while it is already chosen.
    for (const auto& step : { Step { 0, 2, 3, true }, Step { 1, 2, 0, false }, Step { 3, 0, 2, true }, Step { 2, 2, 1, false },
                              Step { 0, 0, 3, false }, Step { 0, 1, 3, false } })
    {
        s.autoLevel = step.autoLevel;
        // Filled again before each click, so that an empty value afterwards can only come from
        // that click.
        s.autoSig = "tuned";
        host.click (o.speedButtons[(size_t) step.button]);
        EXPECT_EQ (s.quality2, step.quality);
        EXPECT_EQ (s.performanceMode, step.performance);
        EXPECT_EQ (s.autoSig.isEmpty(), step.button == 0) << "AUTO forgets the tuning, also when it was AUTO already";
    }

    // The custom colours pick their custom entries.
    s.visPalette = 3;
    // Dragging the hue moves the palette from 3 to 12, the last of its 13 entries, without the
    // entry being picked by hand.
    host.drag (o.elementHueSlider, { 4.0f, 10.0f }, { 60.0f, 10.0f });
    EXPECT_EQ (s.visPalette, 12);
    // Picks an ordinary background first, so that the drag has to move the lit button from 2 to 7.
    host.click (o.backgroundButtons[2]);
    host.drag (o.backgroundHueSlider, { 4.0f, 10.0f }, { 60.0f, 10.0f });
    EXPECT_EQ (s.visBg, 7);
    EXPECT_TRUE (o.backgroundButtons[7].getToggleState());
    EXPECT_FALSE (o.backgroundButtons[2].getToggleState());
}

TEST_F (OverlayRows, TheVoiceSliderBlipsEveryFourthChange)
{
    host.openSettings (2);
    host.calls.clear();
    // Each value differs from the last, so twelve changes are reported. The blips come at the 4th,
    // 8th and 12th with the letters e, i and m, which lie 4, 8 and 12 places after a.
    for (int i = 1; i <= 12; ++i)
        o.voiceSlider.setValue (0.01 * i, juce::sendNotificationSync);
    EXPECT_EQ (count ("playVoiceBlip e 0"), 1);
    EXPECT_EQ (count ("playVoiceBlip i 0"), 1);
    EXPECT_EQ (count ("playVoiceBlip m 0"), 1);
    // Apart from onSettingsChanged only the three blips may have been recorded, so a blip with
    // some other letter would be noticed.
    EXPECT_EQ (host.calls.size() - count ("onSettingsChanged"), 3);

    // Without a voice to play the changes are not counted.
    o.playVoiceBlip = nullptr;
    o.voiceSlider.setValue (0.5, juce::sendNotificationSync);
    EXPECT_EQ (o.voiceSliderMoves, 12);
}

TEST_F (OverlayRows, DeleteNeedsASecondPressWithinThreeSeconds)
{
    host.openSettings (3);
    host.click (o.deleteButton);
    EXPECT_EQ (o.deleteButton.getButtonText(), "SURE? AGAIN");
    // 2.9 s is still within the offer, so the next press deletes and the button returns to its
    // first text.
    host.advance (2900.0);
    host.click (o.deleteButton);
    EXPECT_EQ (count ("onDeleteProgress"), 1);
    EXPECT_EQ (o.deleteButton.getButtonText(), "DELETE");

    // Arms the button again, this time to let the offer run out. The single onDeleteProgress at
    // the end shows that the late press deleted nothing.
    host.click (o.deleteButton);
    host.advance (3100.0);
    EXPECT_EQ (o.deleteButton.getButtonText(), "DELETE") << "the offer runs out";
    host.click (o.deleteButton);
    EXPECT_EQ (o.deleteButton.getButtonText(), "SURE? AGAIN") << "a press after 3.1 s starts over";
    EXPECT_EQ (count ("onDeleteProgress"), 1);
}

TEST_F (OverlayRows, PairingAndTheSaveFolderStartProgramsWithArgumentLists)
{
    std::vector<juce::StringArray> started;
    bool answer = false;
    // The handler stands in for starting programs. It captures answer by reference, so the test
    // can change the outcome later without installing it again.
    qsPlatform::setStartHandlerForTests ([&] (const juce::StringArray& args) { started.push_back (args); return answer; });
    host.openSettings (3);

    // Nothing starts: every known settings program is tried in turn (on Windows the one settings page), and the
    // button says where to pair instead.
    host.click (o.pairButton);
#ifdef _WIN32
    ASSERT_EQ (started.size(), 1u);
    EXPECT_EQ (started[0], juce::StringArray ({ "ms-settings:bluetooth" }));
#else
    ASSERT_EQ (started.size(), 3u);
    EXPECT_EQ (started[0], juce::StringArray ({ "/usr/bin/gnome-control-center", "bluetooth" }));
    EXPECT_EQ (started[1], juce::StringArray ({ "/usr/bin/blueman-manager" }));
    EXPECT_EQ (started[2], juce::StringArray ({ "/usr/bin/systemsettings", "kcm_bluetooth" }));
#endif
    EXPECT_EQ (o.pairButton.getButtonText(), "PAIR IT IN YOUR SYSTEM SETTINGS");
    // The message is still there after 2990 ms and gone 20 ms later, which places its end at about
    // three seconds.
    host.advance (2990.0);
    EXPECT_EQ (o.pairButton.getButtonText(), "PAIR IT IN YOUR SYSTEM SETTINGS");
    host.advance (20.0);
    EXPECT_EQ (o.pairButton.getButtonText(), "PAIR A CONTROLLER");

    // The first that starts ends the search and leaves the button as it was.
    started.clear();
    // Now the first attempt succeeds, so the other programs must not be tried and the hint must
    // not appear.
    answer = true;
    host.click (o.pairButton);
    EXPECT_EQ (started.size(), 1u);
    EXPECT_EQ (o.pairButton.getButtonText(), "PAIR A CONTROLLER");

    // OPEN SAVE FOLDER opens the data folder itself, made first when it is missing.
    started.clear();
    // Removes the folder first, so that its presence at the end proves the button made it.
    dataFolder().deleteRecursively();
#ifdef _WIN32
    // Windows shows a folder through the shell, not through a program.
    juce::StringArray revealed;
    qsPlatform::setRevealHandlerForTests ([&] (const juce::File& f) { revealed.add (f.getFullPathName()); return true; });
    host.click (o.openSaveFolderButton);
    // The fixture clears only the start handler, so this one has to be taken off here.
    qsPlatform::setRevealHandlerForTests ({});
    EXPECT_TRUE (started.empty());
    EXPECT_EQ (revealed, juce::StringArray (dataFolder().getFullPathName()));
#else
    host.click (o.openSaveFolderButton);
    ASSERT_EQ (started.size(), 1u);
    // The path is an argument of its own, so spaces in it need no quoting.
    EXPECT_EQ (started[0], juce::StringArray ("xdg-open", dataFolder().getFullPathName()));
#endif
    EXPECT_TRUE (dataFolder().isDirectory());
}

TEST_F (OverlayRows, OutOfRangeSettingsShowClampedAndStepBackIntoRange)
{
    settingstest::writeSettingsFile ("textSize=\"99\" cursorStyle=\"-3\" visBg=\"40\" fpsMode3=\"99\" knobSpeed=\"7\" "
                                     "stickCap=\"77\" language=\"42\" starzyHat=\"999\" scanlines=\"5\" autoCycle=\"-9\" "
                                     "rumbleCfg=\"rv=1;md=9;c=-4;off=999\"");
    // A second host beside the fixture's, made after the file was written so that it can load
    // these values.
    overlaytest::OverlayHost garbage (false, true);
    auto& g = *garbage.overlay;
    auto& s = garbage.settings;
    s.knobSpeed = 7;         // values that the file's reader keeps as they are
    s.cursorStyle = -3;
    s.autoCycle = -9;
    s.stickCap = 77;
    s.scanlines = 5.0f;
    // The fields above were set directly, so the controls have to be told to read them again.
    g.refreshRows();

    struct Lit { std::vector<juce::TextButton*> buttons; int on; };
    // Collects n neighbouring buttons by stepping a pointer from the first, so first must be an
    // element of an array with at least n buttons from there on.
    auto lit = [] (juce::TextButton& first, int n)
    {
        std::vector<juce::TextButton*> b;
        for (int i = 0; i < n; ++i)
            b.push_back (&first + i);
        return b;
    };
    // Exactly one button in each row may be lit. Values that are too large light the last button,
    // as with 99 for the text size, and negative ones the first. The frame rate is different: 99
    // lights button 2 of eight and not the last.
    for (const auto& row : { Lit { lit (g.textSizeButtons[0], 3), 2 }, Lit { lit (g.cursorButtons[0], 5), 0 },
                             Lit { lit (g.backgroundButtons[0], 8), 7 }, Lit { lit (g.frameRateButtons[0], 8), 2 },
                             Lit { lit (g.knobSpeedButtons[0], 3), 2 }, Lit { lit (g.autoViewButtons[0], 4), 0 },
                             Lit { lit (g.loudnessButtons[0], 3), 0 } })
        for (int i = 0; i < (int) row.buttons.size(); ++i)
            EXPECT_EQ (row.buttons[(size_t) i]->getToggleState(), i == row.on) << row.buttons[0]->getButtonText();

    // The controls show the nearest valid value: 77 shows the name of position 12, scan lines of
    // 5.0 stop at the slider's 0.6, and an offset of 999 ms shows as 1.0, the slider's right end.
    EXPECT_EQ (g.stickButtons[1].getButtonText(), "7-STAR");
    EXPECT_DOUBLE_EQ (g.scanlinesSlider.getValue(), 0.6);
    EXPECT_FLOAT_EQ (g.timingValue, 1.0f);

    garbage.openSettings (0);
    garbage.click (g.stickButtons[2]);
    // The step starts from the stored 77 and not from the 12 on show: one is added to make -1
    // count as 0 and one for the step, 79 % 14 = 9, and less one gives 8. From 12 it would have
    // been -1.
    EXPECT_EQ (s.stickCap, ((77 + 2) % 14) - 1) << "one step on, inside the 14 positions";
    garbage.click (g.hatNextButton);
    EXPECT_TRUE (juce::isPositiveAndBelow (s.starzyHat, 18));
}
