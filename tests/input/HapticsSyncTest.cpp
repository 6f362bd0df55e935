/*
 * Checks how syncHaptics() carries a rumble configuration from the project's text into the
 * settings, and from there to the analyser, the processor and the pad engine. The rumbleRestored
 * flag decides the direction: when set, the project's text is read once; otherwise the settings
 * win and overwrite it. The steps share one settings object and one file, so their order matters.
 */
#include <gtest/gtest.h>

#include "engine/PluginProcessor.h"
#include "input/HapticsSync.h"
#include "input/PadEngine.h"
#include "settings/AppSettings.h"

TEST (HapticsSync, AProjectsRumbleTextReachesSettingsAnalyserAndEngine)
{
    NewProjectAudioProcessor processor;
    QSPadEngine engine (PadEngineConfig { {}, {}, {}, juce::File ("/nonexistent"), false });
    auto settings = AppSettings::createAndLoad();
    // The settings come from a file, so known values are set and saved first; otherwise leftovers
    // could decide the result.
    settings.rumbleCfg = RumbleConfig();
    settings.gamepad = false;
    settings.glideOn = false;
    settings.glideRange = 7;
    settings.glideSpeed = 0.5f;
    settings.save();

    int refreshes = 0, forgets = 0;
    HapticsSyncContext context { processor, settings, engine, [&] { ++refreshes; }, [&] { ++forgets; } };

    // a project saved with MODE SUBTLE, opened here
    RumbleConfig subtle;
    subtle.applyMode (3);
    subtle.src = 2;
    processor.setRumbleConfig (subtle.toString());
    processor.rumbleRestored.store (true);
    syncHaptics (context);

    EXPECT_FALSE (processor.rumbleRestored.load()) << "the flag is taken";
    EXPECT_EQ (settings.rumbleCfg, subtle);
    EXPECT_EQ (AppSettings::createAndLoad().rumbleCfg, subtle) << "saved at once";
    EXPECT_EQ (refreshes, 1);
    EXPECT_EQ (processor.rumbleAnalyser.getSharedConfig(), subtle);
    EXPECT_EQ (processor.rumbleSource.load(), 2);
    EXPECT_EQ (processor.getRumbleConfig(), subtle.toString());
    EXPECT_FALSE (engine.musicRumbleAllowed.load());
    EXPECT_FLOAT_EQ (processor.glideSettings.rangeSemitones.load(), 36.0f) << "glideRange 7 acts as 4";
    // For speed 0.5 this is 0.1125 + 0.015 = 0.1275 s.
    EXPECT_FLOAT_EQ (processor.glideSettings.glideSeconds.load(), 0.45f * 0.25f + 0.015f);
    EXPECT_FALSE (processor.glideSettings.enabled.load());
    EXPECT_EQ (forgets, 1);

    // the same text again: nothing is saved
    settings.textSize = settings.textSize == 2 ? 0 : 2;
    // The new text size exists only in memory. If the sync saved anything, the file would pick it
    // up and differ from this value.
    const int savedTextSize = AppSettings::createAndLoad().textSize;
    processor.rumbleRestored.store (true);
    settings.gamepad = true;
    settings.glideOn = true;
    syncHaptics (context);
    EXPECT_EQ (AppSettings::createAndLoad().textSize, savedTextSize);
    EXPECT_EQ (refreshes, 1);
    EXPECT_TRUE (engine.musicRumbleAllowed.load());
    EXPECT_TRUE (processor.glideSettings.enabled.load());
    EXPECT_EQ (forgets, 1);

    // without the flag the project's text is not read, whatever it holds
    processor.setRumbleConfig ("rv=1;md=0;");
    syncHaptics (context);
    EXPECT_EQ (settings.rumbleCfg, subtle);
    EXPECT_EQ (processor.getRumbleConfig(), subtle.toString()) << "the settings' text goes back to the project";

    // a damaged text changes nothing but is taken
    processor.setRumbleConfig ("garbage");
    processor.rumbleRestored.store (true);
    syncHaptics (context);
    EXPECT_EQ (settings.rumbleCfg, subtle);

    // Puts the default back in the file, so the subtle configuration does not outlive this test.
    settings.rumbleCfg = RumbleConfig();
    settings.save();
}
