/*
 * Builds the table of settings rows for the overlay and connects its controls to fields of the
 * settings object. Small builder functions turn a label, a help text, controls and often the
 * address of a field into a CatalogueRow. buildCatalogue lists the rows, chains extra behaviour
 * onto some of them and hands them in order to addCatalogueRow. A plain row just names the field
 * it is bound to, while a row with side effects carries lambdas that reach the settings when they
 * run. The methods at the end are longer button actions; two of them change a button's text for a
 * while and use callLater to put it back.
 */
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
// These values are stored in row.tab as plain integers, so inserting a tab in the middle renumbers
// the ones behind it.
enum Tab { lookTab = 0, screenTab, soundTab, feelTab, rumbleTab };

// A non-negative index into a cycle of n, also for a stored value far outside it.
int wrapped (juce::int64 value, int n)
{
    // In C++ the remainder takes the sign of value, so the first % alone could give a negative
    // index. Adding n and taking the remainder again brings it into 0 to n - 1: for -1 and n = 14
    // that is -1, then 13, then 13. n must be positive.
    return (int) ((value % n + n) % n);
}

int clampedIndex (int value, int count)
{
    return juce::jlimit (0, count - 1, value);
}

// SPEED MODE's buttons in order, as the values of quality2 (3 is automatic).
constexpr int speedValues[4] { 3, 0, 1, 2 };
// Indexed by the button of WINDOW SIZE, so the order has to match that row's texts, "40%" to
// "100%".
constexpr float zoomSteps[4] { 0.4f, 0.6f, 0.8f, 1.0f };

// The pointers lead into the array itself, so they hold only as long as the object that owns the
// buttons.
template <size_t N>
std::vector<juce::TextButton*> each (std::array<juce::TextButton, N>& buttons)
{
    std::vector<juce::TextButton*> all;
    for (auto& b : buttons)
        all.push_back (&b);
    return all;
}

// The common base of the row builders. It sets no binding: the rows made from it directly
// (LANGUAGE, STARZY COLOR, RIGHT NOW) hook up their component themselves in then().
CatalogueRow entry (int tab, const char* label, const char* help, SettingsRowKind kind, std::vector<juce::Component*> controls)
{
    CatalogueRow e;
    e.row.tab = tab;
    e.row.label = label;
    e.row.help = help;
    e.row.kind = kind;
    e.row.controls = std::move (controls);
    return e;
}

// The row keeps the address of flag, not a copy of its value, so it sees later changes to the
// setting but must not outlive the object that holds it.
CatalogueRow toggleRow (int tab, const char* label, const char* help, juce::ToggleButton& toggle, bool& flag)
{
    auto e = entry (tab, label, help, SettingsRowKind::toggle, { &toggle });
    e.binding = CatalogueRow::Binding::toggle;
    e.toggle = &toggle;
    e.flag = &flag;
    return e;
}

// lo and hi are the ends of the range in the setting's own unit, without any scaling to 0..1. The
// upper end goes in twice, as hi and as row.max: CRT SCANLINES passes 0.6, so both hold 0.6. As
// with toggles, value is held by address.
CatalogueRow sliderRow (int tab, const char* label, const char* help, juce::Slider& slider, float& value, double lo, double hi)
{
    auto e = entry (tab, label, help, SettingsRowKind::slider, { &slider });
    e.binding = CatalogueRow::Binding::slider;
    e.slider = &slider;
    e.lo = lo;
    e.hi = hi;
    e.row.value = &value;
    e.row.max = (float) hi;
    return e;
}

/** Buttons of the row, bound by binding, each with its text and (for actions and arrows) its action. */
CatalogueRow buttonsRow (int tab, const char* label, const char* help, CatalogueRow::Binding binding,
                         std::vector<juce::TextButton*> buttons, std::vector<const char*> texts,
                         std::vector<std::function<void()>> actions = {})
{
    // The controls are copied out as base class pointers here, which has to happen before buttons
    // is moved from two lines further down.
    auto e = entry (tab, label, help, SettingsRowKind::buttons, { buttons.begin(), buttons.end() });
    e.binding = binding;
    e.buttons = std::move (buttons);
    e.texts = std::move (texts);
    // Stays empty for choice and flags rows, which pass no actions. Where there are actions, they
    // stand in the same order as the buttons and texts.
    e.actions = std::move (actions);
    return e;
}

// The one-button case of buttonsRow, so each of its three lists has exactly one element.
CatalogueRow actionRow (int tab, const char* label, const char* help, juce::TextButton& button, const char* text,
                        std::function<void()> action)
{
    return buttonsRow (tab, label, help, CatalogueRow::Binding::actions, { &button }, { text }, { std::move (action) });
}

/** A radio group whose row writes and shows its setting through writing() and showing(). */
template <size_t N>
CatalogueRow choiceRow (int tab, const char* label, const char* help, std::array<juce::TextButton, N>& buttons,
                        std::vector<const char*> texts)
{
    return buttonsRow (tab, label, help, CatalogueRow::Binding::choice, each (buttons), std::move (texts));
}

/** A radio group that writes the index of the button clicked into index, and shows index clamped. */
template <size_t N>
CatalogueRow choiceRow (int tab, const char* label, const char* help, std::array<juce::TextButton, N>& buttons,
                        std::vector<const char*> texts, int& index)
{
    // Without the index argument this picks the other overload, so the two kinds of choice row
    // differ only in the pointer added below. A row may also chain writing() onto this form when a
    // click has to do more than store the index, as BACKGROUND and MODE do.
    auto e = choiceRow (tab, label, help, buttons, std::move (texts));
    e.index = &index;
    return e;
}

/** One button per flag, each flipping its own. */
template <size_t N>
CatalogueRow flagsRow (int tab, const char* label, const char* help, std::array<juce::TextButton, N>& buttons,
                       std::vector<const char*> texts, bool (&flags)[N])
{
    auto e = buttonsRow (tab, label, help, CatalogueRow::Binding::flags, each (buttons), std::move (texts));
    // Buttons and flags share the template argument N, so a row with more buttons than flags does
    // not compile. The number of texts is not checked that way and must be kept equal by hand.
    for (auto& flag : flags)
        e.flags.push_back (&flag);
    return e;
}
}

// Needs settings to be set already, since it is dereferenced at once and the rows take addresses
// inside it. The table is completed first and only then applied, row by row.
void HelpOverlay::buildCatalogue()
{
    // s and rumble serve to bind fields while the table is built. The lambdas run later, when
    // these local names are gone, so they capture this and go through settings instead.
    auto& s = *settings;
    auto& rumble = s.rumbleCfg;
    using B = CatalogueRow::Binding;
    using Kind = SettingsRowKind;
    using Shape = SettingsRowShape;
    // Returns a click action with its page number fixed. openBinds is tested at the click and not
    // here, so it may be assigned after the catalogue has been built.
    const auto openBindsPage = [this] (int page) { return [this, page] { if (openBinds) openBinds (page); }; };
    static constexpr const char* frameRateHelp = "AUTO matches your monitor. Higher = smoother, more CPU.";
    // The position in this list is the value kept in fpsMode3 (AUTO is 0, "30" is 1, "60" is 2),
    // so reordering it changes what a stored value means. The plug-in row keeps the full list but
    // offers only buttons 1 and 2, and clamps what it shows to them: a stored 0 lights "30", a
    // stored 6 lights "60".
    const std::vector<const char*> frameRates { "AUTO", "30", "60", "120", "144", "165", "240", "UNLIMITED" };

    const CatalogueRow catalogue[] {
        //==============================================================================
        // LOOK

        entry (lookTab, "LANGUAGE", "Menus, buttons and messages. (STARZY still talks in English.) Click = next, right-click = back.",
               Kind::buttons, { &languageButton })
            .under ("LANGUAGE + TEXT")
            .then ([this]
            {
                languageButton.onStep = [this] (bool back)
                {
                    // Adding 7 modulo 8 is one step back without going negative: from 0 back gives
                    // 7, and from 7 forward gives 8 % 8 = 0. The clamp comes first so that a value
                    // out of range still leads to a valid language.
                    const int next = (juce::jlimit (0, 7, currentLanguage.load()) + (back ? 7 : 1)) % 8;
                    settings->language = next;
                    // Both the stored setting and the live value change before settingsChanged and
                    // onLanguageChanged are called, so whatever those run already finds the new
                    // language.
                    currentLanguage = next;
                    languageButton.setButtonText (languageName (next));
                    settingsChanged();
                    if (onLanguageChanged)
                        onLanguageChanged();
                    // The language affects text outside this overlay as well, so the repaint
                    // starts at the top of the component tree. For a component without a parent
                    // that is the component itself, so the pointer is not null.
                    getTopLevelComponent()->repaint();
                };
                // addChildComponent leaves the visibility as it is, and a new component starts
                // hidden, so adding it here does not put it on the screen yet.
                addChildComponent (languageButton);
            }),
        choiceRow (lookTab, "TEXT SIZE", "Bigger letters everywhere. + / - keys too.", textSizeButtons, { "NORMAL", "LARGE", "HUGE" },
                   s.textSize),
        toggleRow (lookTab, "BOLD TEXT", "Thicker, easier-to-read letters.", boldTextToggle, s.boldText),
        toggleRow (lookTab, "HIGH CONTRAST", "Brighter text and solid panels - easier to read.", highContrastToggle, s.highContrast),

        buttonsRow (lookTab, "CONTROLLER SKIN",
                    "19 finishes + the skin you last rolled. Roll new ones in the SKIN LOCKER (A on the dice takes you there).",
                    B::arrows, { &skinPrevButton, &skinNextButton }, { "<", ">" },
                    { [this] { stepControllerSkin (-1); }, [this] { stepControllerSkin (1); } })
            .under ("CONTROLLER")
            .as (Kind::skinStepper, Shape::byKind)
            .listing ({ &skinPrevButton, &skinNextButton, &skinPreviewButton })
            .then ([this]
            {
                skinPreviewButton.getProperties().set ("hitOnly", true);
                // Clicking the preview must not take the keyboard focus away from the control that
                // has it.
                skinPreviewButton.setWantsKeyboardFocus (false);
                bindAction (skinPreviewButton, "", [this]
                {
                    // The finish on display decides, and the stored shell counts only while
                    // shownFinish is negative. With shownFinish 4 and shell 18 a click does
                    // nothing; with shownFinish -1 and shell 18 it rolls.
                    if ((shownFinish >= 0 ? shownFinish : settings->shell) == 18)
                        rollFromSettingsRow();
                });
            }),
        buttonsRow (lookTab, "JOYSTICKS", "Heart, skull, star, flame... AUTO = the skin picks.", B::actions,
                    each (stickButtons), { "<", "AUTO", ">" },
                    { [this] { stickShapeStepped (-1); }, [this] { stickShapeStepped (1); }, [this] { stickShapeStepped (1); } }),
        toggleRow (lookTab, "SKIN MOTION", "Things move on your skin: stars, embers, bubbles, sparks...", skinMotionToggle, s.skinMotion),
        actionRow (lookTab, "PROFILES", "Several players or setups: each keeps its own skin, sticks and stickers.", profilesButton,
                   "OPEN PROFILES", [this] { if (openProfiles) openProfiles(); }),

        toggleRow (lookTab, "STARZY", "A little star friend who rolls through the menu.", starzyToggle, s.starBuddy)
            .under ("STARZY")
            .then ([this]
            {
                // This handler stores the flag itself, because switching STARZY on has to do more
                // than change a setting.
                starzyToggle.onClick = [this]
                {
                    settings->starBuddy = starzyToggle.getToggleState();
                    settingsChanged();
                    // Only switching on touches the visit. Switching off just stores the flag, and
                    // buddy may still be null in either case.
                    if (settings->starBuddy)
                    {
                        // The next visit starts on the next tick, also when one runs now.
                        nextVisitIn = 0.0f;
                        if (buddy != nullptr)
                            buddy->visiting = false;
                    }
                };
            }),
        toggleRow (lookTab, "STARZY TIPS", "Now and then he reminds you of things you haven't tried yet.", starzyTipsToggle, s.buddyTips),
        toggleRow (lookTab, "STARZY CHAT BOX", "His speech bubbles. Off = he does his thing without talking.", starzyChatToggle,
                   s.starzyChat),
        entry (lookTab, "STARZY COLOR", "Spin the wheel: any color, any strength. He wears it everywhere.", Kind::colourWheel,
               { &starzyWheel })
            .then ([this]
            {
                // The wheel asks for hue and saturation through these functions instead of holding
                // its own copy, so a change made elsewhere, such as a reset, reaches it the next
                // time it asks.
                starzyWheel.getHue = [this] { return settings->starzyHue; };
                starzyWheel.getSat = [this] { return settings->starzySat; };
                starzyWheel.onPick = [this] (float hue, float sat)
                {
                    // Hue and saturation are both stored before anything is called, so nothing run
                    // from here can see the new hue together with the old saturation.
                    settings->starzyHue = hue;
                    settings->starzySat = sat;
                    syncStarzyLook();
                    topic = "STARZY COLOR";
                    topicTimeMs = clock();
                    settingsChanged();
                };
                addChildComponent (starzyWheel);
            }),
        buttonsRow (lookTab, "STARZY'S HATS", "Look through all 17. Locked ones show with a lock - win them in CHALLENGES.", B::arrows,
                    { &hatPrevButton, &hatNextButton }, { "<", ">" }, { [this] { stepHat (-1); }, [this] { stepHat (1); } })
            .as (Kind::hatStepper, Shape::byKind),
        actionRow (lookTab, "CHALLENGES", "10 hats + free skin rolls to win, easy to hard.", challengesButton, "CHALLENGES",
                   [this] { if (onOpenChallenges) onOpenChallenges(); }),

        choiceRow (lookTab, "MOUSE POINTER", "Cursor style.", cursorButtons, { "NORMAL", "CROSS", "STAR", "PIXEL", "DOT" }, s.cursorStyle)
            .under ("EXTRAS"),
        toggleRow (lookTab, "TOOLTIPS", "Help text when you hover (same as the ? on the screen).", tooltipsToggle, s.tipsOn),
        actionRow (lookTab, "TOUR", "STARZY walks you round the whole controller again.", tourButton, "REPLAY THE TOUR",
                   [this] { if (startTourCallback) startTourCallback(); }),

        //==============================================================================
        // SCREEN

        choiceRow (screenTab, "SPEED MODE", "AUTO checks your computer and steps down by itself if it gets heavy. Or pick one.",
                   speedButtons, { "AUTO", "FULL", "BALANCED", "PERFORMANCE" })
            .under ("SPEED")
            .as (Kind::custom, Shape::choice)
            .writing ([this] (int i)
            {
                // Translates the button into the stored value: button 0 (AUTO) gives 3, button 1
                // (FULL) gives 0, button 3 (PERFORMANCE) gives 2. showing() below is the inverse,
                // so a change to speedValues has to be made there too.
                const int value = speedValues[i];
                // Picking AUTO, even when it is already chosen, clears autoSig; the three fixed
                // speeds leave it alone.
                if (value == 3)
                    settings->autoSig = {};
                settings->quality2 = value;
                // AUTO has no level of its own and takes autoLevel, limited to 0..2.
                // performanceMode then holds for level 2 alone: BALANCED (1) turns it off,
                // PERFORMANCE (2) turns it on, and AUTO turns it on only when autoLevel is 2 or
                // more.
                const int level = juce::jlimit (0, 2, value == 3 ? settings->autoLevel : value);
                settings->performanceMode = level > 1;
            })
            .showing ([this]
            {
                // A stored 1 lights button 2, BALANCED, and 3 lights button 0. The clamp keeps the
                // result within the four buttons: a stored 9 counts as 3 and shows AUTO.
                const int value = juce::jlimit (0, 3, settings->quality2);
                return value == 3 ? 0 : value + 1;
            }),
        toggleRow (screenTab, "LOW CPU MODE", "Cheaper sound engine, 30 fps, no heavy visuals. For big sessions.", lowCpuToggle, s.lowCpu),
        standalone
            ? choiceRow (screenTab, "FRAME RATE", frameRateHelp, frameRateButtons, frameRates, s.fpsMode3)
            : choiceRow (screenTab, "FRAME RATE", frameRateHelp, frameRateButtons, frameRates, s.fpsMode3)
                  .as (Kind::custom, Shape::choice)
                  .listing ({ &frameRateButtons[1], &frameRateButtons[2] })
                  .showing ([this] { return juce::jlimit (1, 2, settings->fpsMode3); }),
        toggleRow (screenTab, "ANIMATIONS", "Everything that moves by itself.", animationsToggle, s.animations),

        // A size set by dragging the corner lights none of the four.
        choiceRow (screenTab, "WINDOW SIZE", "Or drag the corner.", zoomButtons, { "40%", "60%", "80%", "100%" })
            .under ("WINDOW")
            .writing ([this] (int i) { settings->zoom2 = zoomSteps[i]; })
            .showing ([this]
            {
                // Compares with a tolerance because zoom2 is a float that can also come from
                // dragging. The steps lie 0.2 apart, so at most one can match: 0.61 lights "60%",
                // while 0.7 matches none and ends in -1.
                for (int i = 0; i < 4; ++i)
                    if (std::abs (settings->zoom2 - zoomSteps[i]) < 0.02f)
                        return i;
                return -1;
            }),
        choiceRow (screenTab, "WINDOW MODE",
                   "Normal window, BORDERLESS (no frame - the room stays round the controller) or FULLSCREEN. F11 too.",
                   windowModeButtons, { "WINDOWED", "BORDERLESS", "FULLSCREEN" }, s.windowMode)
            .listedWhen (standalone),
        toggleRow (screenTab, "SHAPED WINDOW",
                   "The window becomes the controller itself - cut to its shape, drag it by the shell. Off = a normal window.",
                   shapedWindowToggle, s.shapedWindow2)
            .listedWhen (standalone),
        toggleRow (screenTab, "KEEP WINDOW OPEN",
                   "In your DAW: the controller gets its own window that stays on top - leaving FL's mixer can't hide it. Close that window to put it back.",
                   keepWindowOpenToggle, s.keepWindowOpen2)
            .listedWhen (! standalone),

        buttonsRow (screenTab, "ELEMENT COLORS", "Colors of the visualizer's moving parts.", B::arrows,
                    { &palettePrevButton, &paletteNextButton }, { "<", ">" },
                    { [this]
                      {
                          // Adding 12 modulo 13 is one step back, so palette 0 leads to 12.
                          // Wrapping the stored value first keeps the sum small and the result in
                          // 0..12 whatever was stored.
                          settings->visPalette = (wrapped (settings->visPalette, 13) + 12) % 13;
                          selectRowOf (&palettePrevButton);
                      },
                      [this]
                      {
                          // The forward step goes from 12 to 0. Palette 12, the one CUSTOM ELEMENT
                          // COLOR selects, is part of the cycle, so the arrows pass through it as
                          // well.
                          settings->visPalette = (wrapped (settings->visPalette, 13) + 1) % 13;
                          selectRowOf (&paletteNextButton);
                      } })
            .under ("VISUALS")
            .as (Kind::custom, Shape::arrows)
            .withPaletteChip(),
        sliderRow (screenTab, "CUSTOM ELEMENT COLOR", "Pick any color for the moving parts.", elementHueSlider, s.visHue, 0.0, 1.0)
            .then ([this]
            {
                elementHueSlider.getProperties().set ("hue", true);
                elementHueSlider.onValueChange = [this]
                {
                    // Moving the slider also selects palette 12. Without that a drag would store a
                    // hue while another palette stayed selected.
                    settings->visHue = (float) elementHueSlider.getValue();
                    settings->visPalette = 12;
                    settingsChanged();
                    selectRowOf (&elementHueSlider);
                };
            }),
        choiceRow (screenTab, "BACKGROUND", "Color behind the visualizer.", backgroundButtons,
                   { "BLACK", "NAVY", "PURPLE", "WINE", "FOREST", "SLATE", "SUNSET", "CUSTOM" }, s.visBg)
            .writing ([this] (int i)
            {
                // Stores the same index the plain binding names; the handler exists so that a
                // click also selects the row of the button.
                settings->visBg = i;
                selectRowOf (&backgroundButtons[(size_t) i]);
            }),
        sliderRow (screenTab, "CUSTOM BG COLOR", "Pick any color for the background.", backgroundHueSlider, s.bgHue, 0.0, 1.0)
            .then ([this]
            {
                backgroundHueSlider.getProperties().set ("hue", true);
                backgroundHueSlider.onValueChange = [this]
                {
                    settings->bgHue = (float) backgroundHueSlider.getValue();
                    // 7 is the position of CUSTOM in the texts of BACKGROUND. The number appears
                    // again in the loop below, so adding or moving a background means changing
                    // both.
                    settings->visBg = 7;
                    for (size_t i = 0; i < backgroundButtons.size(); ++i)
                        backgroundButtons[i].setToggleState (i == 7, juce::dontSendNotification);
                    // By now the BACKGROUND buttons have been set by hand, since this slider
                    // belongs to another row. They were set with dontSendNotification, so their
                    // click handlers do not run and write the setting a second time.
                    settingsChanged();
                    selectRowOf (&backgroundHueSlider);
                };
            }),
        choiceRow (screenTab, "AUTO VIEW", "Flips through the views for you.", autoViewButtons, { "OFF", "4 SEC", "8 SEC", "16 SEC" },
                   s.autoCycle),
        toggleRow (screenTab, "SCREEN MESSAGES", "Little messages about your sound.", screenMessagesToggle, s.weirdMessages),

        sliderRow (screenTab, "CRT SCANLINES", "Old-TV lines over the screen.", scanlinesSlider, s.scanlines, 0.0, 0.6)
            .under ("TEXTURE"),
        toggleRow (screenTab, "FILM GRAIN", "Noise texture over everything.", grainToggle, s.grain),
        sliderRow (screenTab, "GRAIN AMOUNT", "How strong the grain is.", grainAmountSlider, s.grainAmount, 0.0, 0.15),

        //==============================================================================
        // SOUND

        sliderRow (soundTab, "MUSIC VOLUME", "The built-in media player.", musicVolumeSlider, s.bgmVolume, 0.0, 1.0)
            .under ("VOLUMES"),
        sliderRow (soundTab, "UI SOUNDS", "Button and menu sounds.", uiSoundsSlider, s.gameVolume2, 0.0, 1.5),
        sliderRow (soundTab, "GLITCH SOUNDS", "Screen glitch noises.", glitchSoundsSlider, s.glitchVolume2, 0.0, 1.5),
        sliderRow (soundTab, "STARZY VOICE", "His little talking blips. All the way down = mute.", voiceSlider, s.buddyVoice, 0.0, 1.0)
            .then ([this]
            {
                // The counter advances only while playVoiceBlip is set, because && stops before
                // the increment otherwise. It also picks the letter, so successive blips differ:
                // change 4 gives 'e', change 8 gives 'i', and change 28 wraps to 28 % 26 = 2,
                // which is 'c'.
                voiceSlider.onValueChange = [this]
                {
                    settings->buddyVoice = (float) voiceSlider.getValue();
                    settingsChanged();
                    // While dragging, every fourth change lets the voice be heard at its new level.
                    if (playVoiceBlip && ++voiceSliderMoves % 4 == 0)
                        playVoiceBlip ('a' + voiceSliderMoves % 26, 0);
                };
            }),

        toggleRow (soundTab, "MUSIC THRU FX", "Songs you play go through the effects.", musicThruFxToggle, s.bgmThruFx)
            .under ("EXTRAS"),
        toggleRow (soundTab, "MENU CLICK SOUNDS", "A soft tick every time you click or pick something in a menu.", menuClicksToggle,
                   s.uiClicks),

        //==============================================================================
        // FEEL

        toggleRow (feelTab, "GAMEPAD", "Play the plugin with a game controller.", gamepadToggle, s.gamepad)
            .under ("CONTROLLER"),
        actionRow (feelTab, "BLUETOOTH",
                   "Pair your controller in Windows once - it connects here by itself. Touchpad, motion + rumble work over Bluetooth too.",
                   pairButton, "PAIR A CONTROLLER", [this] { pairControllerClicked(); }),
        sliderRow (feelTab, "STICK DEADZONE",
                   "How far a stick moves before anything happens. Bigger = steadier, smaller = touchier.", deadzoneSlider,
                   s.stickDeadzone, 0.05, 0.4),
        toggleRow (feelTab, "STICKS STAY PUT", "Sticks stay where you leave them.", latchSticksToggle, s.latchSticks),
        toggleRow (feelTab, "VIBRATION", "The controller rumbles on big moments (skins, FX on / off, record).", vibrationToggle,
                   s.vibration),
        toggleRow (feelTab, "BUTTON HINTS",
                   "Little button labels on screen while a controller is plugged in: L3 STICK / UNSTICK under the sticks, the touchpad line. Off = a clean screen.",
                   buttonHintsToggle, s.buttonHints)
            .as (Kind::custom, Shape::toggleText),
        buttonsRow (feelTab, "BINDS",
                    "What every controller button and every keyboard key does - change any of them. COMBOS = every combo (or hold OPTIONS).",
                    B::actions, each (bindsButtons), { "CONTROLLER", "KEYBOARD", "COMBOS" },
                    { openBindsPage (0), openBindsPage (1), openBindsPage (2) })
            .as (Kind::custom, Shape::actions),

        toggleRow (feelTab, "GYRO GLIDE",
                   "Tilt the controller and the melody glides: right = up, left = down. Level it = back in tune. (A controller with motion sensors.)",
                   glideToggle, s.glideOn)
            .under ("GYRO GLIDE"),
        choiceRow (feelTab, "GLIDE RANGE", "How far a full tilt bends it - up to WILD: 3 octaves either way.", glideRangeButtons,
                   { "2 ST", "5 ST", "OCTAVE", "2 OCT", "WILD" }, s.glideRange),
        choiceRow (feelTab, "GLIDE REACH", "How far you tilt for a full bend. BIG = big arm moves, swing the controller around.",
                   glideReachButtons, { "TIGHT", "NORMAL", "BIG" }, s.glideReach),
        toggleRow (feelTab, "LIFT",
                   "Sweep the controller up over your head = higher + brighter, down to your feet = lower + darker. Hold still = back to centre.",
                   glideLiftToggle, s.glideLift),
        toggleRow (feelTab, "JUMP TO NOTES", "The bend lands on whole notes - it jumps from note to note instead of sliding.",
                   glideSnapToggle, s.glideSnap),
        sliderRow (feelTab, "GLIDE SPEED", "Low = snappy bends. High = long, lazy slides.", glideSpeedSlider, s.glideSpeed, 0.0, 1.0),
        toggleRow (feelTab, "KEEP BASS STEADY", "Only the melody glides - the kick + 808 stay in tune.", glideBassToggle, s.glideBass),

        choiceRow (feelTab, "KNOB SPEED", "How fast the knobs turn.", knobSpeedButtons, { "SLOW", "NORMAL", "FAST" }, s.knobSpeed)
            .under ("KNOBS"),
        toggleRow (feelTab, "KNOB TRAILS", "Sparks when you turn a knob.", knobTrailsToggle, s.knobTrails),
        choiceRow (feelTab, "CLICK EFFECTS", "Sparkle when you press things.", clickEffectsButtons, { "LOW", "MEDIUM", "HIGH" },
                   s.fxDensity),

        toggleRow (feelTab, "ALLOW MESSAGES",
                   "GLIMMERKNOLL can send you a message here, and you can write back. Off = never asked for, never shown.",
                   allowMessagesToggle, s.allowMessages)
            .under ("DATA"),
        actionRow (feelTab, "DELETE YOUR PROGRESS",
                   "Challenges, STAR DUST, free rolls and the GUARANTEE counters start over. Your skins, CREATURES found, stickers, hats, songs and presets stay. Press twice.",
                   deleteButton, "DELETE", [this] { deleteProgressClicked(); }),

        //==============================================================================
        // RUMBLE

        entry (rumbleTab, "RIGHT NOW", "Each layer as it plays - and what the LEFT + RIGHT sides of your controller are doing.",
               Kind::liveMeters, { &rumbleMeters })
            .under ("LIVE")
            .then ([this] { addChildComponent (rumbleMeters); }),

        toggleRow (rumbleTab, "MUSIC RUMBLE",
                   "Feel the track: kicks thump, hats tick, the 808 rolls. Left sounds shake the left side, right sounds the right.",
                   musicRumbleToggle, rumble.on)
            .under ("RUMBLE"),
        choiceRow (rumbleTab, "MODE", "A starting point - then shape it below.", rumbleModeButtons,
                   { "DRUMS", "BASS HEAVY", "FULL MIX", "SUBTLE" }, rumble.md)
            .writing ([this] (int i)
            {
                // A mode is a preset for the rumble configuration and can move values that other
                // rows display, so after applying it every row is refreshed and the list
                // repainted, not just this group of buttons.
                settings->rumbleCfg.applyMode (i);
                refreshRows();
                listContent.repaint();
            }),
        sliderRow (rumbleTab, "STRENGTH", "How hard it all shakes.", strengthSlider, rumble.m, 0.0, 1.0),

        sliderRow (rumbleTab, "KICK", "The thump on every kick (the big motor).", layerSliders[0], rumble.level[0], 0.0, 1.0)
            .under ("LAYERS"),
        sliderRow (rumbleTab, "BASS + 808", "A rolling hum that follows the low end - slides and all.", layerSliders[1], rumble.level[1],
                   0.0, 1.0),
        sliderRow (rumbleTab, "SNARE + CLAP", "A sharp snap on the backbeat.", layerSliders[2], rumble.level[2], 0.0, 1.0),
        sliderRow (rumbleTab, "HATS + PERC", "Tiny ticks - on the side the hat is panned to.", layerSliders[3], rumble.level[3], 0.0, 1.0),
        sliderRow (rumbleTab, "VOCALS + MIDS", "A soft texture under the melody. Never louder than the drums.", layerSliders[4],
                   rumble.level[4], 0.0, 1.0),
        flagsRow (rumbleTab, "LAYERS ON", "Switch a layer off without losing its level.", layerOnButtons,
                  { "KICK", "BASS", "SNARE", "HATS", "MIDS" }, rumble.layerOn)
            .as (Kind::buttons, Shape::toggles),

        sliderRow (rumbleTab, "STEREO WIDTH", "0 = both sides feel the same. All the way = left sounds left, right sounds right.",
                   widthSlider, rumble.w, 0.0, 1.0)
            .under ("SHAPE"),
        sliderRow (rumbleTab, "NOISE GATE", "Higher = quiet bits and reverb tails don't buzz. Lower = you feel everything.", gateSlider,
                   rumble.g, 0.0, 1.0),
        sliderRow (rumbleTab, "RELEASE", "How long each buzz rings out. Short = tight, long = smooth.", releaseSlider, rumble.r, 0.0, 1.0),
        choiceRow (rumbleTab, "LOUDNESS", "How loud turns into strong. SMOOTH: quiet parts still felt, loud parts don't max out.",
                   loudnessButtons, { "EVEN", "SMOOTH", "HEAVY" }, rumble.c),
        toggleRow (rumbleTab, "AUTO GAIN", "A quiet mix and a loud master feel about the same.", autoGainToggle, rumble.ag),

        choiceRow (rumbleTab, "LISTENS TO", "AFTER FX = what you hear. SIDECHAIN = another track routed in from your DAW.",
                   listensToButtons, { "BEFORE FX", "AFTER FX", "SIDECHAIN" }, rumble.src)
            .under ("INPUT + TIMING"),
        sliderRow (rumbleTab, "TIMING", "Feel it late or early? Bluetooth lags a little - slide left to feel it sooner.", timingSlider,
                   timingValue, 0.0, 1.0)
            .then ([this]
            {
                timingSlider.onValueChange = [this]
                {
                    const double value = timingSlider.getValue();
                    // The row is bound to timingValue, which runs from 0 to 1, while the setting
                    // itself is kept in another scale. Both have to be written here or the row and
                    // the stored offset drift apart.
                    timingValue = (float) value;
                    // Maps the slider's 0..1 to whole numbers from -50 to 50 with the middle at
                    // zero: 0.5 gives 0, 0 gives -50, and 0.73 gives 23. Code that sets the slider
                    // from off has to use the inverse, off / 100 + 0.5.
                    settings->rumbleCfg.off = (float) std::round ((value - 0.5) * 100.0);
                    settingsChanged();
                };
            }),

        toggleRow (rumbleTab, "TRIGGER PULSE", "(Controllers with motor triggers) both triggers kick back on every kick.",
                   triggerPulseToggle, rumble.tp)
            .under ("CONTROLLER"),
        toggleRow (rumbleTab, "SAVE BATTERY", "Half strength. Turns on by itself when the controller's battery is low.", saveBatteryToggle,
                   rumble.sb),
    };

    int group = 1000;
    // The table is local and is destroyed when this method returns, so a reference to one of its
    // rows must not be kept beyond the call. The order of the calls is the order of the table.
    for (const auto& row : catalogue)
        addCatalogueRow (row, group);

    //==============================================================================
    // The page buttons.

    bindAction (restoreDefaultsButton, "RESTORE DEFAULTS", [this]
    {
        // The reset changes the existing settings object instead of replacing it, so the field
        // addresses held by the rows remain valid. The controls still show the old values at this
        // point, which is why refreshRows follows.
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
    // stickCap runs from -1 (AUTO) to 12, which makes 14 positions. Adding 1 shifts that to 0..13
    // for wrapping, and subtracting 1 shifts it back: from -1 a step back gives 13 - 1 = 12, and
    // from 12 a step forward gives 0 - 1 = -1. The sum is done in 64 bits so that an extreme
    // stored value cannot overflow.
    settings->stickCap = wrapped ((juce::int64) settings->stickCap + 1 + delta, 14) - 1;
    settingsChanged();
    // Must come after the new stickCap is stored, because the label is read back from the
    // settings. The middle button then shows the current shape, though a click on it steps forward
    // just like the right arrow.
    refreshStickShapeLabel();
    selectRowOf (&stickButtons[1]);
}

// Writes the current shape on the middle button, which doubles as the display of the row. Any
// negative value reads AUTO, and a value above 12 is shown as shape 12 so that the name lookup is
// not asked for a higher one.
void HelpOverlay::refreshStickShapeLabel()
{
    const int cap = settings->stickCap;
    stickButtons[1].setButtonText (cap < 0 ? juce::String ("AUTO") : juce::String (stickShapeName (juce::jmin (cap, 12))));
}

// Asks for a second press within three seconds before anything is deleted. firstDeletePress holds
// the time of the first press, with 0 meaning that none is waiting.
void HelpOverlay::deleteProgressClicked()
{
    const double now = clock();
    // After a first press at 10000, one at 12500 deletes. One at 13500 comes too late and counts
    // as a new first press, so it only asks again.
    if (firstDeletePress > 0.0 && now - firstDeletePress <= 3000.0)
    {
        // Cleared before the callback, so the next press starts a new confirmation instead of
        // deleting once more.
        firstDeletePress = 0.0;
        deleteButton.setButtonText ("DELETE");
        if (onDeleteProgress)
            onDeleteProgress();
        return;
    }

    firstDeletePress = now;
    deleteButton.setButtonText ("SURE? AGAIN");
    // Runs a little after the three seconds are over, so the check inside finds the time expired.
    // SafePointer turns null if the overlay is deleted in the meantime.
    callLater (3100, [safe = juce::Component::SafePointer<HelpOverlay> (this)]
    {
        // The time is checked again because a newer first press may have replaced the one this
        // call was made for. With presses at 10000 and 13050, the call at 13100 sees only 50 ms
        // gone and leaves "SURE? AGAIN" for the later call to remove.
        if (safe != nullptr && safe->clock() - safe->firstDeletePress >= 3000.0)
            safe->deleteButton.setButtonText ("DELETE");
    });
}

// Opens the system's Bluetooth settings, and touches the button only when that call returns false.
void HelpOverlay::pairControllerClicked()
{
    if (qsPlatform::openBluetoothSettings())
        return;

    // Nothing here pairs a controller: the button says where to do it instead, for three seconds.
    pairNoticeMs = clock();
    pairButton.setButtonText ("PAIR IT IN YOUR SYSTEM SETTINGS");
    callLater (3000, [safe = juce::Component::SafePointer<HelpOverlay> (this)]
    {
        // Each press restarts pairNoticeMs, so only the call belonging to the last one restores
        // the text. With presses at 5000 and 7000, the call at 8000 finds 1000 ms gone and leaves
        // the notice, and the one at 10000 removes it.
        if (safe != nullptr && safe->clock() - safe->pairNoticeMs >= 3000.0)
        {
            safe->pairNoticeMs = 0.0;
            safe->pairButton.setButtonText ("PAIR A CONTROLLER");
        }
    });
}

// The folder is created first, so there is something to show even if nothing has been saved yet;
// createDirectory leaves an existing folder as it is. Its result is not checked, so
// revealInFileManager is called even when creation fails.
void HelpOverlay::openSaveFolderClicked()
{
    const auto folder = dataFolder();
    folder.createDirectory();
    qsPlatform::revealInFileManager (folder);
}
