/*
 * Checks the overlay's settings rows against a hand-written table, once for the standalone program
 * and once for the plug-in. The table is first filtered for the deliverable, then paired by index
 * with the overlay's own rows, so order counts as much as content. One pass compares the layout
 * and the untouched controls with a fresh settings record; a second works the controls and reads
 * back what was saved or which call was recorded. The passes can't be swapped or merged, because
 * both use the same overlay and a click changes the state that the first one expects to be
 * default.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "platform/Opener.h"
#include "settings/SettingsTestSupport.h"
#include "support/OverlayHost.h"
#include "ui/i18n/Translate.h"

// The settings page's rows as the user meets them: which rows each deliverable has, in which tab and section, what
// they show from the defaults, and what a click on them writes into settings.xml.

namespace
{
using Kind = SettingsRowKind;
using Shape = SettingsRowShape;

// Tells the first pass how to read a row's control before anything is touched. The click pass
// ignores it and goes by the key and the expected text instead.
enum class Shows
{
    // A row marked this way can still have a key: LANGUAGE shows nothing here, yet its click must
    // write "1" to language.
    nothing,   // an action, or a row checked elsewhere
    toggle,    // the toggle's state is the key
    choice,    // the lit button's value is the key
    slider     // the slider's value is the key
};

// Unscoped, so the table can use the bare names. A row marked both is kept for either deliverable;
// the other two are each kept for one.
enum Deliverable { both, standaloneOnly, pluginOnly };

// One line of the table, filled by position. Moving or inserting a field shifts the meaning of the
// values after it in every row.
struct Row
{
    Deliverable in;
    int tab;
    // Set on the row that opens a section and null on the rows that continue it.
    const char* heading;
    const char* label;
    Kind kind;
    Shape shape;
    // Must match exactly, since the button scan and the click index both rely on it.
    int controls;
    const char* key;       // settings.xml attribute, "rumbleCfg.<field>", or "" for an action
    Shows shows;
    // Separated by single spaces and listed by button position, not by size: SPEED MODE has "3 0 1
    // 2", so its button 3 stands for the value 2 and clicking it must save "2".
    const char* values;    // choice rows: the value of each button, in order
    // An index into the row's controls, so it has to stay below the count above. For LAYERS ON
    // only button 0 is clicked, and only rumbleCfg.o0 is checked.
    int click;             // the control clicked, -1 none
    const char* expect;    // what the key reads afterwards ("slider": the slider's own value), or the recorded call
};

// Kept in the overlay's order, because rows are matched by index: one row out of place makes the
// rows after it fail too, until the order agrees again. FRAME RATE is listed twice with different
// buttons, and the filter leaves one of them for each deliverable.
const Row catalogue[] {
    { both, 0, "LANGUAGE + TEXT", "LANGUAGE", Kind::buttons, Shape::byKind, 1, "language", Shows::nothing, "", 0, "1" },
    { both, 0, nullptr, "TEXT SIZE", Kind::buttons, Shape::byKind, 3, "textSize", Shows::choice, "0 1 2", 0, "0" },
    { both, 0, nullptr, "BOLD TEXT", Kind::toggle, Shape::byKind, 1, "boldText", Shows::toggle, "", 0, "0" },
    { both, 0, nullptr, "HIGH CONTRAST", Kind::toggle, Shape::byKind, 1, "highContrast", Shows::toggle, "", 0, "1" },
    { both, 0, "CONTROLLER", "CONTROLLER SKIN", Kind::skinStepper, Shape::byKind, 3, "shell", Shows::nothing, "", 1, "1" },
    { both, 0, nullptr, "JOYSTICKS", Kind::buttons, Shape::byKind, 3, "stickCap", Shows::nothing, "", 0, "12" },
    { both, 0, nullptr, "SKIN MOTION", Kind::toggle, Shape::byKind, 1, "skinMotion", Shows::toggle, "", 0, "0" },
    { both, 0, nullptr, "PROFILES", Kind::buttons, Shape::byKind, 1, "", Shows::nothing, "", 0, "openProfiles" },
    { both, 0, "STARZY", "STARZY", Kind::toggle, Shape::byKind, 1, "starBuddy", Shows::toggle, "", 0, "0" },
    { both, 0, nullptr, "STARZY TIPS", Kind::toggle, Shape::byKind, 1, "buddyTips", Shows::toggle, "", 0, "0" },
    { both, 0, nullptr, "STARZY CHAT BOX", Kind::toggle, Shape::byKind, 1, "starzyChat", Shows::toggle, "", 0, "0" },
    { both, 0, nullptr, "STARZY COLOR", Kind::colourWheel, Shape::byKind, 1, "starzySat", Shows::nothing, "", 0, "0" },
    { both, 0, nullptr, "STARZY'S HATS", Kind::hatStepper, Shape::byKind, 2, "starzyHat", Shows::nothing, "", 1, "1" },
    { both, 0, nullptr, "CHALLENGES", Kind::buttons, Shape::byKind, 1, "", Shows::nothing, "", 0, "onOpenChallenges" },
    { both, 0, "EXTRAS", "MOUSE POINTER", Kind::buttons, Shape::byKind, 5, "cursorStyle", Shows::choice, "0 1 2 3 4", 2, "2" },
    { both, 0, nullptr, "TOOLTIPS", Kind::toggle, Shape::byKind, 1, "tipsOn", Shows::toggle, "", 0, "1" },
    { both, 0, nullptr, "TOUR", Kind::buttons, Shape::byKind, 1, "", Shows::nothing, "", 0, "startTourCallback" },

    { both, 1, "SPEED", "SPEED MODE", Kind::custom, Shape::choice, 4, "quality2", Shows::choice, "3 0 1 2", 3, "2" },
    { both, 1, nullptr, "LOW CPU MODE", Kind::toggle, Shape::byKind, 1, "lowCpu", Shows::toggle, "", 0, "1" },
    { standaloneOnly, 1, nullptr, "FRAME RATE", Kind::buttons, Shape::byKind, 8, "fpsMode3", Shows::choice, "0 1 2 3 4 5 6 7", 4, "4" },
    { pluginOnly, 1, nullptr, "FRAME RATE", Kind::custom, Shape::choice, 2, "fpsMode3", Shows::choice, "1 2", 0, "1" },
    { both, 1, nullptr, "ANIMATIONS", Kind::toggle, Shape::byKind, 1, "animations", Shows::toggle, "", 0, "0" },
    { both, 1, "WINDOW", "WINDOW SIZE", Kind::buttons, Shape::byKind, 4, "zoom2", Shows::choice, "0.4 0.6 0.8 1", 1, "0.6" },
    { standaloneOnly, 1, nullptr, "WINDOW MODE", Kind::buttons, Shape::byKind, 3, "windowMode", Shows::choice, "0 1 2", 1, "1" },
    { standaloneOnly, 1, nullptr, "SHAPED WINDOW", Kind::toggle, Shape::byKind, 1, "shapedWindow2", Shows::toggle, "", 0, "1" },
    { pluginOnly, 1, nullptr, "KEEP WINDOW OPEN", Kind::toggle, Shape::byKind, 1, "keepWindowOpen2", Shows::toggle, "", 0, "0" },
    { both, 1, "VISUALS", "ELEMENT COLORS", Kind::custom, Shape::arrows, 2, "visPalette", Shows::nothing, "", 0, "12" },
    { both, 1, nullptr, "CUSTOM ELEMENT COLOR", Kind::slider, Shape::byKind, 1, "visHue", Shows::slider, "", 0, "slider" },
    { both, 1, nullptr, "BACKGROUND", Kind::buttons, Shape::byKind, 8, "visBg", Shows::choice, "0 1 2 3 4 5 6 7", 3, "3" },
    { both, 1, nullptr, "CUSTOM BG COLOR", Kind::slider, Shape::byKind, 1, "bgHue", Shows::slider, "", 0, "slider" },
    { both, 1, nullptr, "AUTO VIEW", Kind::buttons, Shape::byKind, 4, "autoCycle", Shows::choice, "0 1 2 3", 2, "2" },
    { both, 1, nullptr, "SCREEN MESSAGES", Kind::toggle, Shape::byKind, 1, "weirdMessages", Shows::toggle, "", 0, "0" },
    { both, 1, "TEXTURE", "CRT SCANLINES", Kind::slider, Shape::byKind, 1, "scanlines", Shows::slider, "", 0, "slider" },
    { both, 1, nullptr, "FILM GRAIN", Kind::toggle, Shape::byKind, 1, "grain", Shows::toggle, "", 0, "0" },
    { both, 1, nullptr, "GRAIN AMOUNT", Kind::slider, Shape::byKind, 1, "grainAmount", Shows::slider, "", 0, "slider" },

    { both, 2, "VOLUMES", "MUSIC VOLUME", Kind::slider, Shape::byKind, 1, "bgmVolume", Shows::slider, "", 0, "slider" },
    { both, 2, nullptr, "UI SOUNDS", Kind::slider, Shape::byKind, 1, "gameVolume2", Shows::slider, "", 0, "slider" },
    { both, 2, nullptr, "GLITCH SOUNDS", Kind::slider, Shape::byKind, 1, "glitchVolume2", Shows::slider, "", 0, "slider" },
    { both, 2, nullptr, "STARZY VOICE", Kind::slider, Shape::byKind, 1, "buddyVoice", Shows::slider, "", 0, "slider" },
    { both, 2, "EXTRAS", "MUSIC THRU FX", Kind::toggle, Shape::byKind, 1, "bgmThruFx", Shows::toggle, "", 0, "0" },
    { both, 2, nullptr, "MENU CLICK SOUNDS", Kind::toggle, Shape::byKind, 1, "uiClicks", Shows::toggle, "", 0, "0" },

    { both, 3, "CONTROLLER", "GAMEPAD", Kind::toggle, Shape::byKind, 1, "gamepad", Shows::toggle, "", 0, "0" },
    { both, 3, nullptr, "BLUETOOTH", Kind::buttons, Shape::byKind, 1, "", Shows::nothing, "", -1, "" },
    { both, 3, nullptr, "STICK DEADZONE", Kind::slider, Shape::byKind, 1, "stickDeadzone", Shows::slider, "", 0, "slider" },
    { both, 3, nullptr, "STICKS STAY PUT", Kind::toggle, Shape::byKind, 1, "latchSticks", Shows::toggle, "", 0, "1" },
    { both, 3, nullptr, "VIBRATION", Kind::toggle, Shape::byKind, 1, "vibration", Shows::toggle, "", 0, "0" },
    { both, 3, nullptr, "BUTTON HINTS", Kind::custom, Shape::toggleText, 1, "buttonHints", Shows::toggle, "", 0, "0" },
    { both, 3, nullptr, "BINDS", Kind::custom, Shape::actions, 3, "", Shows::nothing, "", 2, "openBinds 2" },
    { both, 3, "GYRO GLIDE", "GYRO GLIDE", Kind::toggle, Shape::byKind, 1, "glideOn", Shows::toggle, "", 0, "1" },
    { both, 3, nullptr, "GLIDE RANGE", Kind::buttons, Shape::byKind, 5, "glideRange", Shows::choice, "0 1 2 3 4", 4, "4" },
    { both, 3, nullptr, "GLIDE REACH", Kind::buttons, Shape::byKind, 3, "glideReach", Shows::choice, "0 1 2", 2, "2" },
    { both, 3, nullptr, "LIFT", Kind::toggle, Shape::byKind, 1, "glideLift", Shows::toggle, "", 0, "0" },
    { both, 3, nullptr, "JUMP TO NOTES", Kind::toggle, Shape::byKind, 1, "glideSnap", Shows::toggle, "", 0, "1" },
    { both, 3, nullptr, "GLIDE SPEED", Kind::slider, Shape::byKind, 1, "glideSpeed", Shows::slider, "", 0, "slider" },
    { both, 3, nullptr, "KEEP BASS STEADY", Kind::toggle, Shape::byKind, 1, "glideBass", Shows::toggle, "", 0, "0" },
    { both, 3, "KNOBS", "KNOB SPEED", Kind::buttons, Shape::byKind, 3, "knobSpeed", Shows::choice, "0 1 2", 0, "0" },
    { both, 3, nullptr, "KNOB TRAILS", Kind::toggle, Shape::byKind, 1, "knobTrails", Shows::toggle, "", 0, "0" },
    { both, 3, nullptr, "CLICK EFFECTS", Kind::buttons, Shape::byKind, 3, "fxDensity", Shows::choice, "0 1 2", 2, "2" },
    { both, 3, "DATA", "ALLOW MESSAGES", Kind::toggle, Shape::byKind, 1, "allowMessages", Shows::toggle, "", 0, "0" },
    { both, 3, nullptr, "DELETE YOUR PROGRESS", Kind::buttons, Shape::byKind, 1, "", Shows::nothing, "", -1, "" },

    { both, 4, "LIVE", "RIGHT NOW", Kind::liveMeters, Shape::byKind, 1, "", Shows::nothing, "", -1, "" },
    { both, 4, "RUMBLE", "MUSIC RUMBLE", Kind::toggle, Shape::byKind, 1, "rumbleCfg.on", Shows::toggle, "", 0, "0" },
    { both, 4, nullptr, "MODE", Kind::buttons, Shape::byKind, 4, "rumbleCfg.md", Shows::choice, "0 1 2 3", 0, "0" },
    { both, 4, nullptr, "STRENGTH", Kind::slider, Shape::byKind, 1, "rumbleCfg.m", Shows::slider, "", 0, "slider" },
    { both, 4, "LAYERS", "KICK", Kind::slider, Shape::byKind, 1, "rumbleCfg.l0", Shows::slider, "", 0, "slider" },
    { both, 4, nullptr, "BASS + 808", Kind::slider, Shape::byKind, 1, "rumbleCfg.l1", Shows::slider, "", 0, "slider" },
    { both, 4, nullptr, "SNARE + CLAP", Kind::slider, Shape::byKind, 1, "rumbleCfg.l2", Shows::slider, "", 0, "slider" },
    { both, 4, nullptr, "HATS + PERC", Kind::slider, Shape::byKind, 1, "rumbleCfg.l3", Shows::slider, "", 0, "slider" },
    { both, 4, nullptr, "VOCALS + MIDS", Kind::slider, Shape::byKind, 1, "rumbleCfg.l4", Shows::slider, "", 0, "slider" },
    { both, 4, nullptr, "LAYERS ON", Kind::buttons, Shape::toggles, 5, "rumbleCfg.o0", Shows::nothing, "", 0, "0" },
    { both, 4, "SHAPE", "STEREO WIDTH", Kind::slider, Shape::byKind, 1, "rumbleCfg.w", Shows::slider, "", 0, "slider" },
    { both, 4, nullptr, "NOISE GATE", Kind::slider, Shape::byKind, 1, "rumbleCfg.g", Shows::slider, "", 0, "slider" },
    { both, 4, nullptr, "RELEASE", Kind::slider, Shape::byKind, 1, "rumbleCfg.r", Shows::slider, "", 0, "slider" },
    { both, 4, nullptr, "LOUDNESS", Kind::buttons, Shape::byKind, 3, "rumbleCfg.c", Shows::choice, "0 1 2", 2, "2" },
    { both, 4, nullptr, "AUTO GAIN", Kind::toggle, Shape::byKind, 1, "rumbleCfg.ag", Shows::toggle, "", 0, "0" },
    { both, 4, "INPUT + TIMING", "LISTENS TO", Kind::buttons, Shape::byKind, 3, "rumbleCfg.src", Shows::choice, "0 1 2", 0, "0" },
    { both, 4, nullptr, "TIMING", Kind::slider, Shape::byKind, 1, "rumbleCfg.off", Shows::nothing, "", 0, "slider" },
    { both, 4, "CONTROLLER", "TRIGGER PULSE", Kind::toggle, Shape::byKind, 1, "rumbleCfg.tp", Shows::toggle, "", 0, "1" },
    { both, 4, nullptr, "SAVE BATTERY", Kind::toggle, Shape::byKind, 1, "rumbleCfg.sb", Shows::toggle, "", 0, "1" },
};

// Keeps the table's order and returns pointers into it, which stay valid because the table lives
// as long as the program.
std::vector<const Row*> rowsOf (bool standalone)
{
    std::vector<const Row*> found;
    // The loop variable has to be a reference: with a copy, the stored addresses would point to a
    // local that is gone after each turn.
    for (const auto& r : catalogue)
        if (r.in == both || r.in == (standalone ? standaloneOnly : pluginOnly))
            found.push_back (&r);
    return found;
}

// A key's value in a record, as settings.xml writes it.
juce::String defaultOf (AppSettings& s, const juce::String& key)
{
    // Plain keys are looked up directly. The rumble settings share the single attribute rumbleCfg,
    // a list of field=value parts split by semicolons, so those keys need a second step.
    const auto dump = settingstest::dump (s);
    if (! key.startsWith ("rumbleCfg."))
        return dump.at (key.toStdString());
    // The equals sign is part of the search text so that short names don't match longer ones:
    // "rumbleCfg.m" becomes "m=", which skips a part such as "md=2".
    const auto field = key.fromFirstOccurrenceOf (".", false, false) + "=";
    for (const auto& part : juce::StringArray::fromTokens (juce::String (dump.at ("rumbleCfg")), ";", ""))
        if (part.startsWith (field))
            return part.fromFirstOccurrenceOf ("=", false, false);
    // A field that isn't in the list gives an empty string, which counts as off for a toggle and
    // as 0 for a slider.
    return {};
}

// Values are compared as numbers so that spelling doesn't matter: "1" and "1.0" are equal. Text
// that doesn't start with a number reads as 0.
double number (const juce::String& text) { return text.getDoubleValue(); }

// The parameter is true for the standalone program and false for the plug-in.
class OverlayCatalogue : public ::testing::TestWithParam<bool>
{
protected:
    bool standalone() const { return GetParam(); }
};
} // namespace

// One host serves the whole test, so the clicks add up: each row is worked with the changes of the
// earlier rows still in place.
TEST_P (OverlayCatalogue, RowsShowTheDefaultsAndEveryClickWritesItsKey)
{
    overlaytest::OverlayHost host (standalone());
    // Nothing the rows open reaches the desktop (on Windows a folder opens through the shell, not a program).
    qsPlatform::setStartHandlerForTests ([] (const juce::StringArray&) { return true; });
    qsPlatform::setRevealHandlerForTests ([] (const juce::File&) { return true; });
    auto& o = *host.overlay;
    const auto expected = rowsOf (standalone());
    // Stops the test on a mismatch, since both passes index the two lists with the same i. The
    // table gives 77 rows for the standalone program and 76 for the plug-in.
    ASSERT_EQ (o.rows.size(), expected.size());
    // Separate from the host's settings and left untouched by the clicks, so the second pass can
    // still compare against it.
    AppSettings defaults;

    // Counts by the tab the overlay reports, not the one in the table.
    std::map<int, int> perTab;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& want = *expected[i];
        const auto& row = o.rows[i];
        // Adds the label to any failure message in this turn, as the checks themselves only show
        // values.
        SCOPED_TRACE (want.label);
        ++perTab[row.tab];

        EXPECT_EQ (row.tab, want.tab);
        EXPECT_STREQ (row.label, want.label);
        // Null and empty headings are treated as the same, and the text is compared rather than
        // the pointers.
        EXPECT_EQ (juce::String (row.heading != nullptr ? row.heading : ""), juce::String (want.heading != nullptr ? want.heading : ""));
        EXPECT_EQ (row.kind, want.kind);
        EXPECT_EQ (row.shape, want.shape);
        EXPECT_EQ (row.paletteChip, juce::String (want.label) == "ELEMENT COLORS");
        // Fatal, unlike the checks above, because the code below reaches into the controls by
        // index.
        ASSERT_EQ ((int) row.controls.size(), want.controls);

        // What the row shows before anything is touched is the record's default.
        if (*want.key != 0 && want.shows != Shows::nothing)
        {
            // The casts that follow are unchecked, so the table's last-but-three column must fit
            // the real control: a button for toggle and choice, a slider for slider. Sliders get a
            // tolerance of 0.006 for rounding.
            const auto value = defaultOf (defaults, want.key);
            if (want.shows == Shows::toggle)
                EXPECT_EQ (static_cast<juce::Button*> (row.controls[0])->getToggleState(), value == "1");
            else if (want.shows == Shows::slider)
                EXPECT_NEAR (static_cast<juce::Slider*> (row.controls[0])->getValue(), number (value), 0.006);
            else
            {
                const auto values = juce::StringArray::fromTokens (want.values, " ", "");
                // Stays -1 when no button is lit.
                int lit = -1;
                for (int k = 0; k < (int) row.controls.size(); ++k)
                    if (static_cast<juce::Button*> (row.controls[(size_t) k])->getToggleState())
                        lit = k;
                // The position of the default among the listed values. For SPEED MODE, a default
                // of 0 would be found at index 1, so the second button must be lit.
                int match = -1;
                for (int k = 0; k < values.size(); ++k)
                    if (std::abs (number (values[k]) - number (value)) < 1.0e-6)
                        match = k;
                // A default that isn't among the values leaves match at -1, which then requires
                // that no button is lit.
                EXPECT_EQ (lit, match) << "default " << value;
            }
        }
    }
    EXPECT_EQ (perTab[0], 17);
    // 13 shared rows, plus three for the standalone program or two for the plug-in.
    EXPECT_EQ (perTab[1], standalone() ? 16 : 15);
    EXPECT_EQ (perTab[2], 6);
    EXPECT_EQ (perTab[3], 19);
    EXPECT_EQ (perTab[4], 19);

    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& want = *expected[i];
        // BLUETOOTH, DELETE YOUR PROGRESS and RIGHT NOW are checked for layout only.
        if (want.click < 0)
            continue;
        SCOPED_TRACE (want.label);
        auto& control = *o.rows[i].controls[(size_t) want.click];
        // Needed for every row, because the previous turn closed the overlay and the next row may
        // be on another tab.
        host.openSettings (want.tab);
        // Cleared after opening, so calls made by opening the page or by earlier rows can't
        // satisfy the checks below.
        host.calls.clear();

        double sliderValue = 0.0;
        if (auto* slider = dynamic_cast<juce::Slider*> (&control))
        {
            // Drags along the middle from near the left edge to 80% of the width, so the value
            // ends well away from either end.
            host.drag (control, { 4.0f, control.getHeight() / 2.0f }, { control.getWidth() * 0.8f, control.getHeight() / 2.0f });
            // Read back from the slider instead of computed, so the check doesn't depend on how it
            // maps positions to values.
            sliderValue = slider->getValue();
        }
        else if (&control == &o.starzyWheel)
        {
            // Has to come before the point is converted, since scrolling moves the wheel within
            // the overlay. The click lands on the disc's centre, where the saved starzySat must be
            // 0.
            host.bringIntoView (control);
            host.clickAt (o.getLocalPoint (&control, o.starzyWheel.discCentre()));
        }
        else
        {
            host.click (control);
        }
        // The saved value and the recorded calls are both checked after closing.
        o.closeOverlay();

        if (*want.key == 0)
        {
            // Matches a whole entry, argument included: clicking the third BINDS button must
            // record exactly "openBinds 2".
            EXPECT_TRUE (host.calls.contains (want.expect)) << host.calls.joinIntoString (", ").toStdString();
            continue;
        }
        const auto written = host.saved (want.key);
        if (juce::String (want.expect) == "slider")
        {
            // TIMING is saved as a signed whole number around the slider's middle: 0.8 becomes 30,
            // 0.5 becomes 0 and 0.3 becomes -20. That is why the first pass doesn't compare its
            // slider with the default directly.
            const double shown = juce::String (want.key) == "rumbleCfg.off" ? std::round ((sliderValue - 0.5) * 100.0) : sliderValue;
            EXPECT_NEAR (number (written), shown, 0.006) << written;
            // Without this, a drag that missed the slider would still pass, as the saved value and
            // the slider would agree on the default.
            EXPECT_NE (written, defaultOf (defaults, want.key)) << "the click moved it";
        }
        else
        {
            EXPECT_NEAR (number (written), number (want.expect), 1.0e-6) << written;
        }
        // Reached only by rows with a key; actions have already moved on to the next row.
        EXPECT_TRUE (host.calls.contains ("onSettingsChanged"));
    }
    // The handlers outlive this test, so they are emptied again for whatever runs next in the same
    // process.
    qsPlatform::setStartHandlerForTests ({});
    qsPlatform::setRevealHandlerForTests ({});
}

// Runs the test once per deliverable and names the runs, so a failure shows which one broke
// instead of a bare index.
INSTANTIATE_TEST_SUITE_P (Deliverables, OverlayCatalogue, ::testing::Values (true, false),
                          [] (const auto& info) { return info.param ? "Standalone" : "Plugin"; });
