#include "ui/overlay/HelpOverlay.h"

#include <cmath>

#include "mascot/StarBuddy.h"
#include "platform/Opener.h"
#include "settings/DataFolder.h"
#include "skins/model/SkinNames.h"
#include "ui/i18n/Translate.h"

// The rows of the settings page in display order, the two page buttons, and the controls whose action is more than
// writing their value. The standalone program has 77 rows; the plug-in 76 (no WINDOW MODE, KEEP WINDOW OPEN in
// place of SHAPED WINDOW, FRAME RATE offering 30 and 60 only).

namespace
{
enum Tab { lookTab = 0, screenTab, soundTab, feelTab, rumbleTab };

// A non-negative index into a cycle of n, also for a stored value far outside it.
int wrapped (juce::int64 value, int n)
{
    return (int) ((value % n + n) % n);
}

int clampedIndex (int value, int count)
{
    return juce::jlimit (0, count - 1, value);
}
}

void HelpOverlay::buildCatalogue()
{
    auto& s = *settings;
    auto& rumble = s.rumbleCfg;
    int group = 1000;

    //==============================================================================
    // LOOK

    pendingHeading = "LANGUAGE + TEXT";
    languageButton.onStep = [this] (bool back)
    {
        const int next = (juce::jlimit (0, 7, currentLanguage.load()) + (back ? 7 : 1)) % 8;
        settings->language = next;
        currentLanguage = next;
        languageButton.setButtonText (languageName (next));
        settingsChanged();
        if (onLanguageChanged)
            onLanguageChanged();
        getTopLevelComponent()->repaint();
    };
    addChildComponent (languageButton);
    addChoiceRow (lookTab, "LANGUAGE", "Menus, buttons and messages. (STARZY still talks in English.) Click = next, right-click = back.",
                  languageButton, 1);

    bindChoiceGroup (textSizeButtons[0], 3, { "NORMAL", "LARGE", "HUGE" }, ++group, [this] (int i) { settings->textSize = i; });
    refreshChoice (textSizeButtons[0], 3, [this] { return clampedIndex (settings->textSize, 3); });
    addChoiceRow (lookTab, "TEXT SIZE", "Bigger letters everywhere. + / - keys too.", textSizeButtons[0], 3);

    bindToggle (boldTextToggle, "BOLD TEXT", s.boldText);
    addToggleRow (lookTab, "BOLD TEXT", "Thicker, easier-to-read letters.", boldTextToggle);
    bindToggle (highContrastToggle, "HIGH CONTRAST", s.highContrast);
    addToggleRow (lookTab, "HIGH CONTRAST", "Brighter text and solid panels - easier to read.", highContrastToggle);

    pendingHeading = "CONTROLLER";
    makeArrowButton (skinPrevButton, "<", [this] { stepControllerSkin (-1); });
    makeArrowButton (skinNextButton, ">", [this] { stepControllerSkin (1); });
    skinPreviewButton.getProperties().set ("hitOnly", true);
    skinPreviewButton.setWantsKeyboardFocus (false);
    bindAction (skinPreviewButton, "", [this]
    {
        if ((shownFinish >= 0 ? shownFinish : settings->shell) == 18)
            rollFromSettingsRow();
    });
    {
        SettingsRow row;
        row.tab = lookTab;
        row.label = "CONTROLLER SKIN";
        row.help = "19 finishes + the skin you last rolled. Roll new ones in the SKIN LOCKER (A on the dice takes you there).";
        row.kind = SettingsRowKind::skinStepper;
        row.controls = { &skinPrevButton, &skinNextButton, &skinPreviewButton };
        addRow (std::move (row));
    }

    bindAction (stickButtons[0], "<", [this] { stickShapeStepped (-1); });
    bindAction (stickButtons[1], "AUTO", [this] { stickShapeStepped (1); });
    bindAction (stickButtons[2], ">", [this] { stickShapeStepped (1); });
    addChoiceRow (lookTab, "JOYSTICKS", "Heart, skull, star, flame... AUTO = the skin picks.", stickButtons[0], 3);

    bindToggle (skinMotionToggle, "SKIN MOTION", s.skinMotion);
    addToggleRow (lookTab, "SKIN MOTION", "Things move on your skin: stars, embers, bubbles, sparks...", skinMotionToggle);

    bindAction (profilesButton, "OPEN PROFILES", [this] { if (openProfiles) openProfiles(); });
    addChoiceRow (lookTab, "PROFILES", "Several players or setups: each keeps its own skin, sticks and stickers.", profilesButton, 1);

    pendingHeading = "STARZY";
    bindToggle (starzyToggle, "STARZY", s.starBuddy);
    starzyToggle.onClick = [this]
    {
        settings->starBuddy = starzyToggle.getToggleState();
        settingsChanged();
        if (settings->starBuddy)
        {
            // The next visit starts on the next tick, also when one runs now.
            nextVisitIn = 0.0f;
            if (buddy != nullptr)
                buddy->visiting = false;
        }
    };
    addToggleRow (lookTab, "STARZY", "A little star friend who rolls through the menu.", starzyToggle);
    bindToggle (starzyTipsToggle, "STARZY TIPS", s.buddyTips);
    addToggleRow (lookTab, "STARZY TIPS", "Now and then he reminds you of things you haven't tried yet.", starzyTipsToggle);
    bindToggle (starzyChatToggle, "STARZY CHAT BOX", s.starzyChat);
    addToggleRow (lookTab, "STARZY CHAT BOX", "His speech bubbles. Off = he does his thing without talking.", starzyChatToggle);

    starzyWheel.getHue = [this] { return settings->starzyHue; };
    starzyWheel.getSat = [this] { return settings->starzySat; };
    starzyWheel.onPick = [this] (float hue, float sat)
    {
        settings->starzyHue = hue;
        settings->starzySat = sat;
        syncStarzyLook();
        topic = "STARZY COLOR";
        topicTimeMs = clock();
        settingsChanged();
    };
    addChildComponent (starzyWheel);
    {
        SettingsRow row;
        row.tab = lookTab;
        row.label = "STARZY COLOR";
        row.help = "Spin the wheel: any color, any strength. He wears it everywhere.";
        row.kind = SettingsRowKind::colourWheel;
        row.controls = { &starzyWheel };
        addRow (std::move (row));
    }

    makeArrowButton (hatPrevButton, "<", [this] { stepHat (-1); });
    makeArrowButton (hatNextButton, ">", [this] { stepHat (1); });
    {
        SettingsRow row;
        row.tab = lookTab;
        row.label = "STARZY'S HATS";
        row.help = "Look through all 17. Locked ones show with a lock - win them in CHALLENGES.";
        row.kind = SettingsRowKind::hatStepper;
        row.controls = { &hatPrevButton, &hatNextButton };
        addRow (std::move (row));
    }

    bindAction (challengesButton, "CHALLENGES", [this] { if (onOpenChallenges) onOpenChallenges(); });
    addChoiceRow (lookTab, "CHALLENGES", "10 hats + free skin rolls to win, easy to hard.", challengesButton, 1);

    pendingHeading = "EXTRAS";
    bindChoiceGroup (cursorButtons[0], 5, { "NORMAL", "CROSS", "STAR", "PIXEL", "DOT" }, ++group,
                     [this] (int i) { settings->cursorStyle = i; });
    refreshChoice (cursorButtons[0], 5, [this] { return clampedIndex (settings->cursorStyle, 5); });
    addChoiceRow (lookTab, "MOUSE POINTER", "Cursor style.", cursorButtons[0], 5);

    bindToggle (tooltipsToggle, "TOOLTIPS", s.tipsOn);
    addToggleRow (lookTab, "TOOLTIPS", "Help text when you hover (same as the ? on the screen).", tooltipsToggle);

    bindAction (tourButton, "REPLAY THE TOUR", [this] { if (startTourCallback) startTourCallback(); });
    addChoiceRow (lookTab, "TOUR", "STARZY walks you round the whole controller again.", tourButton, 1);

    //==============================================================================
    // SCREEN

    pendingHeading = "SPEED";
    {
        static constexpr int speedValues[4] { 3, 0, 1, 2 };
        bindChoiceGroup (speedButtons[0], 4, { "AUTO", "FULL", "BALANCED", "PERFORMANCE" }, ++group, [this] (int i)
        {
            const int value = speedValues[i];
            if (value == 3)
                settings->autoSig = {};
            settings->quality2 = value;
            const int level = juce::jlimit (0, 2, value == 3 ? settings->autoLevel : value);
            settings->performanceMode = level > 1;
        });
        refreshChoice (speedButtons[0], 4, [this]
        {
            const int value = juce::jlimit (0, 3, settings->quality2);
            return value == 3 ? 0 : value + 1;
        });
        SettingsRow row;
        row.tab = screenTab;
        row.label = "SPEED MODE";
        row.help = "AUTO checks your computer and steps down by itself if it gets heavy. Or pick one.";
        row.kind = SettingsRowKind::custom;
        row.shape = SettingsRowShape::choice;
        for (auto& b : speedButtons)
            row.controls.push_back (&b);
        addRow (std::move (row));
    }

    bindToggle (lowCpuToggle, "LOW CPU MODE", s.lowCpu);
    addToggleRow (screenTab, "LOW CPU MODE", "Cheaper sound engine, 30 fps, no heavy visuals. For big sessions.", lowCpuToggle);

    bindChoiceGroup (frameRateButtons[0], 8, { "AUTO", "30", "60", "120", "144", "165", "240", "UNLIMITED" }, ++group,
                     [this] (int i) { settings->fpsMode3 = i; });
    static constexpr const char* frameRateHelp = "AUTO matches your monitor. Higher = smoother, more CPU.";
    if (standalone)
    {
        refreshChoice (frameRateButtons[0], 8, [this] { return clampedIndex (settings->fpsMode3, 8); });
        addChoiceRow (screenTab, "FRAME RATE", frameRateHelp, frameRateButtons[0], 8);
    }
    else
    {
        refreshChoice (frameRateButtons[0], 8, [this] { return juce::jlimit (1, 2, settings->fpsMode3); });
        SettingsRow row;
        row.tab = screenTab;
        row.label = "FRAME RATE";
        row.help = frameRateHelp;
        row.kind = SettingsRowKind::custom;
        row.shape = SettingsRowShape::choice;
        row.controls = { &frameRateButtons[1], &frameRateButtons[2] };
        addRow (std::move (row));
    }

    bindToggle (animationsToggle, "ANIMATIONS", s.animations);
    addToggleRow (screenTab, "ANIMATIONS", "Everything that moves by itself.", animationsToggle);

    pendingHeading = "WINDOW";
    {
        static constexpr float zooms[4] { 0.4f, 0.6f, 0.8f, 1.0f };
        bindChoiceGroup (zoomButtons[0], 4, { "40%", "60%", "80%", "100%" }, ++group, [this] (int i) { settings->zoom2 = zooms[i]; });
        // A size set by dragging the corner lights none of the four.
        refreshChoice (zoomButtons[0], 4, [this]
        {
            for (int i = 0; i < 4; ++i)
                if (std::abs (settings->zoom2 - zooms[i]) < 0.02f)
                    return i;
            return -1;
        });
        addChoiceRow (screenTab, "WINDOW SIZE", "Or drag the corner.", zoomButtons[0], 4);
    }

    bindChoiceGroup (windowModeButtons[0], 3, { "WINDOWED", "BORDERLESS", "FULLSCREEN" }, ++group,
                     [this] (int i) { settings->windowMode = i; });
    refreshChoice (windowModeButtons[0], 3, [this] { return clampedIndex (settings->windowMode, 3); });
    bindToggle (shapedWindowToggle, "SHAPED WINDOW", s.shapedWindow2);
    bindToggle (keepWindowOpenToggle, "KEEP WINDOW OPEN", s.keepWindowOpen2);
    if (standalone)
    {
        addChoiceRow (screenTab, "WINDOW MODE",
                      "Normal window, BORDERLESS (no frame - the room stays round the controller) or FULLSCREEN. F11 too.",
                      windowModeButtons[0], 3);
        addToggleRow (screenTab, "SHAPED WINDOW",
                      "The window becomes the controller itself - cut to its shape, drag it by the shell. Off = a normal window.",
                      shapedWindowToggle);
    }
    else
    {
        addToggleRow (screenTab, "KEEP WINDOW OPEN",
                      "In your DAW: the controller gets its own window that stays on top - leaving FL's mixer can't hide it. Close that window to put it back.",
                      keepWindowOpenToggle);
    }

    pendingHeading = "VISUALS";
    makeArrowButton (palettePrevButton, "<", [this]
    {
        settings->visPalette = (wrapped (settings->visPalette, 13) + 12) % 13;
        selectRowOf (&palettePrevButton);
    });
    makeArrowButton (paletteNextButton, ">", [this]
    {
        settings->visPalette = (wrapped (settings->visPalette, 13) + 1) % 13;
        selectRowOf (&paletteNextButton);
    });
    {
        SettingsRow row;
        row.tab = screenTab;
        row.label = "ELEMENT COLORS";
        row.help = "Colors of the visualizer's moving parts.";
        row.kind = SettingsRowKind::custom;
        row.shape = SettingsRowShape::arrows;
        row.paletteChip = true;
        row.controls = { &palettePrevButton, &paletteNextButton };
        addRow (std::move (row));
    }

    bindSlider (elementHueSlider, 0.0, 1.0, s.visHue);
    elementHueSlider.getProperties().set ("hue", true);
    elementHueSlider.onValueChange = [this]
    {
        settings->visHue = (float) elementHueSlider.getValue();
        settings->visPalette = 12;
        settingsChanged();
        selectRowOf (&elementHueSlider);
    };
    addSliderRow (screenTab, "CUSTOM ELEMENT COLOR", "Pick any color for the moving parts.", elementHueSlider, &s.visHue, 1.0f);

    bindChoiceGroup (backgroundButtons[0], 8, { "BLACK", "NAVY", "PURPLE", "WINE", "FOREST", "SLATE", "SUNSET", "CUSTOM" }, ++group,
                     [this] (int i)
                     {
                         settings->visBg = i;
                         selectRowOf (&backgroundButtons[(size_t) i]);
                     });
    refreshChoice (backgroundButtons[0], 8, [this] { return clampedIndex (settings->visBg, 8); });
    addChoiceRow (screenTab, "BACKGROUND", "Color behind the visualizer.", backgroundButtons[0], 8);

    bindSlider (backgroundHueSlider, 0.0, 1.0, s.bgHue);
    backgroundHueSlider.getProperties().set ("hue", true);
    backgroundHueSlider.onValueChange = [this]
    {
        settings->bgHue = (float) backgroundHueSlider.getValue();
        settings->visBg = 7;
        for (size_t i = 0; i < backgroundButtons.size(); ++i)
            backgroundButtons[i].setToggleState (i == 7, juce::dontSendNotification);
        settingsChanged();
        selectRowOf (&backgroundHueSlider);
    };
    addSliderRow (screenTab, "CUSTOM BG COLOR", "Pick any color for the background.", backgroundHueSlider, &s.bgHue, 1.0f);

    bindChoiceGroup (autoViewButtons[0], 4, { "OFF", "4 SEC", "8 SEC", "16 SEC" }, ++group, [this] (int i) { settings->autoCycle = i; });
    refreshChoice (autoViewButtons[0], 4, [this] { return clampedIndex (settings->autoCycle, 4); });
    addChoiceRow (screenTab, "AUTO VIEW", "Flips through the views for you.", autoViewButtons[0], 4);

    bindToggle (screenMessagesToggle, "SCREEN MESSAGES", s.weirdMessages);
    addToggleRow (screenTab, "SCREEN MESSAGES", "Little messages about your sound.", screenMessagesToggle);

    pendingHeading = "TEXTURE";
    bindSlider (scanlinesSlider, 0.0, 0.6, s.scanlines);
    addSliderRow (screenTab, "CRT SCANLINES", "Old-TV lines over the screen.", scanlinesSlider, &s.scanlines, 0.6f);
    bindToggle (grainToggle, "FILM GRAIN", s.grain);
    addToggleRow (screenTab, "FILM GRAIN", "Noise texture over everything.", grainToggle);
    bindSlider (grainAmountSlider, 0.0, 0.15, s.grainAmount);
    addSliderRow (screenTab, "GRAIN AMOUNT", "How strong the grain is.", grainAmountSlider, &s.grainAmount, 0.15f);

    //==============================================================================
    // SOUND

    pendingHeading = "VOLUMES";
    bindSlider (musicVolumeSlider, 0.0, 1.0, s.bgmVolume);
    addSliderRow (soundTab, "MUSIC VOLUME", "The built-in media player.", musicVolumeSlider, &s.bgmVolume, 1.0f);
    bindSlider (uiSoundsSlider, 0.0, 1.5, s.gameVolume2);
    addSliderRow (soundTab, "UI SOUNDS", "Button and menu sounds.", uiSoundsSlider, &s.gameVolume2, 1.5f);
    bindSlider (glitchSoundsSlider, 0.0, 1.5, s.glitchVolume2);
    addSliderRow (soundTab, "GLITCH SOUNDS", "Screen glitch noises.", glitchSoundsSlider, &s.glitchVolume2, 1.5f);

    bindSlider (voiceSlider, 0.0, 1.0, s.buddyVoice);
    voiceSlider.onValueChange = [this]
    {
        settings->buddyVoice = (float) voiceSlider.getValue();
        settingsChanged();
        // While dragging, every fourth change lets the voice be heard at its new level.
        if (playVoiceBlip && ++voiceSliderMoves % 4 == 0)
            playVoiceBlip ('a' + voiceSliderMoves % 26, 0);
    };
    addSliderRow (soundTab, "STARZY VOICE", "His little talking blips. All the way down = mute.", voiceSlider, &s.buddyVoice, 1.0f);

    pendingHeading = "EXTRAS";
    bindToggle (musicThruFxToggle, "MUSIC THRU FX", s.bgmThruFx);
    addToggleRow (soundTab, "MUSIC THRU FX", "Songs you play go through the effects.", musicThruFxToggle);
    bindToggle (menuClicksToggle, "MENU CLICK SOUNDS", s.uiClicks);
    addToggleRow (soundTab, "MENU CLICK SOUNDS", "A soft tick every time you click or pick something in a menu.", menuClicksToggle);

    //==============================================================================
    // FEEL

    pendingHeading = "CONTROLLER";
    bindToggle (gamepadToggle, "GAMEPAD", s.gamepad);
    addToggleRow (feelTab, "GAMEPAD", "Play the plugin with a game controller.", gamepadToggle);

    bindAction (pairButton, "PAIR A CONTROLLER", [this] { pairControllerClicked(); });
    addChoiceRow (feelTab, "BLUETOOTH",
                  "Pair your controller in Windows once - it connects here by itself. Touchpad, motion + rumble work over Bluetooth too.",
                  pairButton, 1);

    bindSlider (deadzoneSlider, 0.05, 0.4, s.stickDeadzone);
    addSliderRow (feelTab, "STICK DEADZONE",
                  "How far a stick moves before anything happens. Bigger = steadier, smaller = touchier.", deadzoneSlider,
                  &s.stickDeadzone, 0.4f);
    bindToggle (latchSticksToggle, "STICKS STAY PUT", s.latchSticks);
    addToggleRow (feelTab, "STICKS STAY PUT", "Sticks stay where you leave them.", latchSticksToggle);
    bindToggle (vibrationToggle, "VIBRATION", s.vibration);
    addToggleRow (feelTab, "VIBRATION", "The controller rumbles on big moments (skins, FX on / off, record).", vibrationToggle);

    bindToggle (buttonHintsToggle, "BUTTON HINTS", s.buttonHints);
    {
        SettingsRow row;
        row.tab = feelTab;
        row.label = "BUTTON HINTS";
        row.help = "Little button labels on screen while a controller is plugged in: L3 STICK / UNSTICK under the sticks, the touchpad line. Off = a clean screen.";
        row.kind = SettingsRowKind::custom;
        row.shape = SettingsRowShape::toggleText;
        row.controls = { &buttonHintsToggle };
        addRow (std::move (row));
    }

    {
        const char* texts[3] { "CONTROLLER", "KEYBOARD", "COMBOS" };
        SettingsRow row;
        for (int i = 0; i < 3; ++i)
        {
            bindAction (bindsButtons[(size_t) i], texts[i], [this, i] { if (openBinds) openBinds (i); });
            row.controls.push_back (&bindsButtons[(size_t) i]);
        }
        row.tab = feelTab;
        row.label = "BINDS";
        row.help = "What every controller button and every keyboard key does - change any of them. COMBOS = every combo (or hold OPTIONS).";
        row.kind = SettingsRowKind::custom;
        row.shape = SettingsRowShape::actions;
        addRow (std::move (row));
    }

    pendingHeading = "GYRO GLIDE";
    bindToggle (glideToggle, "GYRO GLIDE", s.glideOn);
    addToggleRow (feelTab, "GYRO GLIDE",
                  "Tilt the controller and the melody glides: right = up, left = down. Level it = back in tune. (A controller with motion sensors.)",
                  glideToggle);
    bindChoiceGroup (glideRangeButtons[0], 5, { "2 ST", "5 ST", "OCTAVE", "2 OCT", "WILD" }, ++group,
                     [this] (int i) { settings->glideRange = i; });
    refreshChoice (glideRangeButtons[0], 5, [this] { return clampedIndex (settings->glideRange, 5); });
    addChoiceRow (feelTab, "GLIDE RANGE", "How far a full tilt bends it - up to WILD: 3 octaves either way.", glideRangeButtons[0], 5);
    bindChoiceGroup (glideReachButtons[0], 3, { "TIGHT", "NORMAL", "BIG" }, ++group, [this] (int i) { settings->glideReach = i; });
    refreshChoice (glideReachButtons[0], 3, [this] { return clampedIndex (settings->glideReach, 3); });
    addChoiceRow (feelTab, "GLIDE REACH", "How far you tilt for a full bend. BIG = big arm moves, swing the controller around.",
                  glideReachButtons[0], 3);
    bindToggle (glideLiftToggle, "LIFT", s.glideLift);
    addToggleRow (feelTab, "LIFT",
                  "Sweep the controller up over your head = higher + brighter, down to your feet = lower + darker. Hold still = back to centre.",
                  glideLiftToggle);
    bindToggle (glideSnapToggle, "JUMP TO NOTES", s.glideSnap);
    addToggleRow (feelTab, "JUMP TO NOTES", "The bend lands on whole notes - it jumps from note to note instead of sliding.",
                  glideSnapToggle);
    bindSlider (glideSpeedSlider, 0.0, 1.0, s.glideSpeed);
    addSliderRow (feelTab, "GLIDE SPEED", "Low = snappy bends. High = long, lazy slides.", glideSpeedSlider, &s.glideSpeed, 1.0f);
    bindToggle (glideBassToggle, "KEEP BASS STEADY", s.glideBass);
    addToggleRow (feelTab, "KEEP BASS STEADY", "Only the melody glides - the kick + 808 stay in tune.", glideBassToggle);

    pendingHeading = "KNOBS";
    bindChoiceGroup (knobSpeedButtons[0], 3, { "SLOW", "NORMAL", "FAST" }, ++group, [this] (int i) { settings->knobSpeed = i; });
    refreshChoice (knobSpeedButtons[0], 3, [this] { return clampedIndex (settings->knobSpeed, 3); });
    addChoiceRow (feelTab, "KNOB SPEED", "How fast the knobs turn.", knobSpeedButtons[0], 3);
    bindToggle (knobTrailsToggle, "KNOB TRAILS", s.knobTrails);
    addToggleRow (feelTab, "KNOB TRAILS", "Sparks when you turn a knob.", knobTrailsToggle);
    bindChoiceGroup (clickEffectsButtons[0], 3, { "LOW", "MEDIUM", "HIGH" }, ++group, [this] (int i) { settings->fxDensity = i; });
    refreshChoice (clickEffectsButtons[0], 3, [this] { return clampedIndex (settings->fxDensity, 3); });
    addChoiceRow (feelTab, "CLICK EFFECTS", "Sparkle when you press things.", clickEffectsButtons[0], 3);

    pendingHeading = "DATA";
    bindToggle (allowMessagesToggle, "ALLOW MESSAGES", s.allowMessages);
    addToggleRow (feelTab, "ALLOW MESSAGES",
                  "GLIMMERKNOLL can send you a message here, and you can write back. Off = never asked for, never shown.",
                  allowMessagesToggle);
    bindAction (deleteButton, "DELETE", [this] { deleteProgressClicked(); });
    addChoiceRow (feelTab, "DELETE YOUR PROGRESS",
                  "Challenges, STAR DUST, free rolls and the GUARANTEE counters start over. Your skins, CREATURES found, stickers, hats, songs and presets stay. Press twice.",
                  deleteButton, 1);

    //==============================================================================
    // RUMBLE

    pendingHeading = "LIVE";
    addChildComponent (rumbleMeters);
    {
        SettingsRow row;
        row.tab = rumbleTab;
        row.label = "RIGHT NOW";
        row.help = "Each layer as it plays - and what the LEFT + RIGHT sides of your controller are doing.";
        row.kind = SettingsRowKind::liveMeters;
        row.controls = { &rumbleMeters };
        addRow (std::move (row));
    }

    pendingHeading = "RUMBLE";
    bindToggle (musicRumbleToggle, "MUSIC RUMBLE", rumble.on);
    addToggleRow (rumbleTab, "MUSIC RUMBLE",
                  "Feel the track: kicks thump, hats tick, the 808 rolls. Left sounds shake the left side, right sounds the right.",
                  musicRumbleToggle);
    bindChoiceGroup (rumbleModeButtons[0], 4, { "DRUMS", "BASS HEAVY", "FULL MIX", "SUBTLE" }, ++group, [this] (int i)
    {
        settings->rumbleCfg.applyMode (i);
        refreshRows();
        listContent.repaint();
    });
    refreshChoice (rumbleModeButtons[0], 4, [this] { return clampedIndex (settings->rumbleCfg.md, 4); });
    addChoiceRow (rumbleTab, "MODE", "A starting point - then shape it below.", rumbleModeButtons[0], 4);
    bindSlider (strengthSlider, 0.0, 1.0, rumble.m);
    addSliderRow (rumbleTab, "STRENGTH", "How hard it all shakes.", strengthSlider, &rumble.m, 1.0f);

    pendingHeading = "LAYERS";
    {
        const char* labels[5] { "KICK", "BASS + 808", "SNARE + CLAP", "HATS + PERC", "VOCALS + MIDS" };
        const char* helps[5] { "The thump on every kick (the big motor).", "A rolling hum that follows the low end - slides and all.",
                               "A sharp snap on the backbeat.", "Tiny ticks - on the side the hat is panned to.",
                               "A soft texture under the melody. Never louder than the drums." };
        for (size_t i = 0; i < 5; ++i)
        {
            bindSlider (layerSliders[i], 0.0, 1.0, rumble.level[i]);
            addSliderRow (rumbleTab, labels[i], helps[i], layerSliders[i], &rumble.level[i], 1.0f);
        }
    }

    {
        const char* texts[5] { "KICK", "BASS", "SNARE", "HATS", "MIDS" };
        SettingsRow row;
        for (size_t i = 0; i < 5; ++i)
        {
            auto& button = layerOnButtons[i];
            bool& flag = rumble.layerOn[i];
            bindAction (button, texts[i], [this, &button, &flag]
            {
                // The layer's own flag flips; the button only shows it.
                flag = ! flag;
                button.setToggleState (flag, juce::dontSendNotification);
                settingsChanged();
            });
            refreshers.push_back ([&button, &flag] { button.setToggleState (flag, juce::dontSendNotification); });
            row.controls.push_back (&button);
        }
        row.tab = rumbleTab;
        row.label = "LAYERS ON";
        row.help = "Switch a layer off without losing its level.";
        row.kind = SettingsRowKind::buttons;
        row.shape = SettingsRowShape::toggles;
        addRow (std::move (row));
    }

    pendingHeading = "SHAPE";
    bindSlider (widthSlider, 0.0, 1.0, rumble.w);
    addSliderRow (rumbleTab, "STEREO WIDTH", "0 = both sides feel the same. All the way = left sounds left, right sounds right.",
                  widthSlider, &rumble.w, 1.0f);
    bindSlider (gateSlider, 0.0, 1.0, rumble.g);
    addSliderRow (rumbleTab, "NOISE GATE", "Higher = quiet bits and reverb tails don't buzz. Lower = you feel everything.",
                  gateSlider, &rumble.g, 1.0f);
    bindSlider (releaseSlider, 0.0, 1.0, rumble.r);
    addSliderRow (rumbleTab, "RELEASE", "How long each buzz rings out. Short = tight, long = smooth.", releaseSlider, &rumble.r, 1.0f);
    bindChoiceGroup (loudnessButtons[0], 3, { "EVEN", "SMOOTH", "HEAVY" }, ++group, [this] (int i) { settings->rumbleCfg.c = i; });
    refreshChoice (loudnessButtons[0], 3, [this] { return clampedIndex (settings->rumbleCfg.c, 3); });
    addChoiceRow (rumbleTab, "LOUDNESS", "How loud turns into strong. SMOOTH: quiet parts still felt, loud parts don't max out.",
                  loudnessButtons[0], 3);
    bindToggle (autoGainToggle, "AUTO GAIN", rumble.ag);
    addToggleRow (rumbleTab, "AUTO GAIN", "A quiet mix and a loud master feel about the same.", autoGainToggle);

    pendingHeading = "INPUT + TIMING";
    bindChoiceGroup (listensToButtons[0], 3, { "BEFORE FX", "AFTER FX", "SIDECHAIN" }, ++group,
                     [this] (int i) { settings->rumbleCfg.src = i; });
    refreshChoice (listensToButtons[0], 3, [this] { return clampedIndex (settings->rumbleCfg.src, 3); });
    addChoiceRow (rumbleTab, "LISTENS TO", "AFTER FX = what you hear. SIDECHAIN = another track routed in from your DAW.",
                  listensToButtons[0], 3);

    bindSlider (timingSlider, 0.0, 1.0, timingValue);
    timingSlider.onValueChange = [this]
    {
        const double value = timingSlider.getValue();
        timingValue = (float) value;
        settings->rumbleCfg.off = (float) std::round ((value - 0.5) * 100.0);
        settingsChanged();
    };
    addSliderRow (rumbleTab, "TIMING", "Feel it late or early? Bluetooth lags a little - slide left to feel it sooner.", timingSlider,
                  &timingValue, 1.0f);

    pendingHeading = "CONTROLLER";
    bindToggle (triggerPulseToggle, "TRIGGER PULSE", rumble.tp);
    addToggleRow (rumbleTab, "TRIGGER PULSE", "(Controllers with motor triggers) both triggers kick back on every kick.", triggerPulseToggle);
    bindToggle (saveBatteryToggle, "SAVE BATTERY", rumble.sb);
    addToggleRow (rumbleTab, "SAVE BATTERY", "Half strength. Turns on by itself when the controller's battery is low.", saveBatteryToggle);

    //==============================================================================
    // The page buttons.

    bindAction (restoreDefaultsButton, "RESTORE DEFAULTS", [this]
    {
        settings->resetKeepingProgress();
        refreshRows();
        settingsChanged();
    });
    bindAction (openSaveFolderButton, "OPEN SAVE FOLDER", [this] { openSaveFolderClicked(); });
    rollRowButton.onClick = [this] { rollSkin(); };
}

//==============================================================================
// Actions of single rows.

void HelpOverlay::stickShapeStepped (int delta)
{
    settings->stickCap = wrapped ((juce::int64) settings->stickCap + 1 + delta, 14) - 1;
    settingsChanged();
    refreshStickShapeLabel();
    selectRowOf (&stickButtons[1]);
}

void HelpOverlay::refreshStickShapeLabel()
{
    const int cap = settings->stickCap;
    stickButtons[1].setButtonText (cap < 0 ? juce::String ("AUTO") : juce::String (stickShapeName (juce::jmin (cap, 12))));
}

void HelpOverlay::deleteProgressClicked()
{
    const double now = clock();
    if (firstDeletePress > 0.0 && now - firstDeletePress <= 3000.0)
    {
        firstDeletePress = 0.0;
        deleteButton.setButtonText ("DELETE");
        if (onDeleteProgress)
            onDeleteProgress();
        return;
    }

    firstDeletePress = now;
    deleteButton.setButtonText ("SURE? AGAIN");
    callLater (3100, [safe = juce::Component::SafePointer<HelpOverlay> (this)]
    {
        if (safe != nullptr && safe->clock() - safe->firstDeletePress >= 3000.0)
            safe->deleteButton.setButtonText ("DELETE");
    });
}

void HelpOverlay::pairControllerClicked()
{
    if (qsPlatform::openBluetoothSettings())
        return;

    // Nothing here pairs a controller: the button says where to do it instead, for three seconds.
    pairNoticeMs = clock();
    pairButton.setButtonText ("PAIR IT IN YOUR SYSTEM SETTINGS");
    callLater (3000, [safe = juce::Component::SafePointer<HelpOverlay> (this)]
    {
        if (safe != nullptr && safe->clock() - safe->pairNoticeMs >= 3000.0)
        {
            safe->pairNoticeMs = 0.0;
            safe->pairButton.setButtonText ("PAIR A CONTROLLER");
        }
    });
}

void HelpOverlay::openSaveFolderClicked()
{
    const auto folder = dataFolder();
    folder.createDirectory();
    qsPlatform::revealInFileManager (folder);
}
