#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <utility>
#include <vector>

/** What a settings row holds; the kind says how its controls are laid out, drawn and driven. Kind 4 is unused. */
enum class SettingsRowKind : int
{
    toggle = 0,       ///< one toggle button covering the row; the label names it
    buttons = 1,      ///< N text buttons: a radio group, independent toggles or actions
    slider = 2,       ///< one slider bound to a float
    custom = 3,       ///< see the row's shape
    skinStepper = 5,  ///< CONTROLLER SKIN: "<", ">" and the preview button
    colourWheel = 6,  ///< STARZY COLOR: the colour wheel
    hatStepper = 7,   ///< STARZY'S HATS: "<" and ">"
    liveMeters = 8    ///< RIGHT NOW: the rumble meters
};

/** How a row whose kind does not say it behaves under the pad, the keys and the layout. */
enum class SettingsRowShape : int
{
    byKind = 0,   ///< the kind's own rules
    arrows,       ///< the first control is "<", the last ">"
    toggleText,   ///< one toggle that keeps its own text
    choice,       ///< a radio group of buttons
    actions,      ///< buttons that each open something
    toggles       ///< buttons that each switch their own flag
};

/** One row of the settings page. Texts are static English, translated when shown; controls are the overlay's. */
struct SettingsRow
{
    int tab = 0;                              ///< 0 LOOK, 1 SCREEN, 2 SOUND, 3 FEEL, 4 RUMBLE
    const char* label = "";
    const char* help = "";
    SettingsRowKind kind = SettingsRowKind::toggle;
    std::vector<juce::Component*> controls;   ///< in display order; not owned
    float* value = nullptr;                   ///< slider rows: the bound float
    float max = 0.0f;                         ///< slider rows: the value that reads 100 %
    const char* heading = nullptr;            ///< section heading drawn above this row
    SettingsRowShape shape = SettingsRowShape::byKind;
    bool paletteChip = false;                 ///< the element palette's name is drawn between the arrows
};

/** One entry of the settings catalogue: the row it lists and how its controls are bound to their setting first. */
struct CatalogueRow
{
    enum class Binding
    {
        none,     ///< the set-up does all there is
        toggle,   ///< the toggle switches flag; its text is the label
        slider,   ///< the slider writes the row's value, lo..hi
        choice,   ///< a radio group of texts: writes index (or calls onIndex), shows it clamped (or shown())
        actions,  ///< each button of texts runs its action
        arrows,   ///< as actions, and each click also counts as a change and repaints the page
        flags     ///< each button of texts flips its flag and shows it
    };

    SettingsRow row;
    Binding binding = Binding::none;
    std::vector<juce::TextButton*> buttons;        ///< the bound buttons (choice, actions, arrows, flags)
    std::vector<const char*> texts;                ///< their texts
    juce::ToggleButton* toggle = nullptr;
    bool* flag = nullptr;
    juce::Slider* slider = nullptr;
    double lo = 0.0, hi = 1.0;
    int* index = nullptr;
    std::function<void (int)> onIndex;
    std::function<int()> shown;
    std::vector<std::function<void()>> actions;
    std::vector<bool*> flags;
    std::function<void()> setUp;                   ///< runs after the binding, before the row is listed
    bool listed = true;                            ///< false: the controls are bound, the row is not listed

    CatalogueRow& under (const char* heading) { row.heading = heading; return *this; }
    CatalogueRow& as (SettingsRowKind kind, SettingsRowShape shape) { row.kind = kind; row.shape = shape; return *this; }
    CatalogueRow& withPaletteChip() { row.paletteChip = true; return *this; }
    CatalogueRow& listing (std::vector<juce::Component*> controls) { row.controls = std::move (controls); return *this; }
    CatalogueRow& writing (std::function<void (int)> write) { onIndex = std::move (write); return *this; }
    CatalogueRow& showing (std::function<int()> show) { shown = std::move (show); return *this; }
    CatalogueRow& then (std::function<void()> more) { setUp = std::move (more); return *this; }
    CatalogueRow& listedWhen (bool yes) { listed = yes; return *this; }
};

/** Where one row of the current tab lies in the list, in pixels from the top of the list content. */
struct RowGeometry
{
    float y = 0.0f;               ///< top of the row's slot (its heading band included)
    float height = 0.0f;          ///< height of the row body
    float headingHeight = 0.0f;   ///< 30 with a heading, else 0; the band lies directly above the body
    float labelFontHeight = 0.0f;
    float helpFontHeight = 0.0f;
    float labelHeight = 0.0f;
    float helpHeight = 0.0f;
    int labelLines = 1;
    int helpLines = 1;
};

/** One hit of the settings search. */
struct SearchResult
{
    int rowIndex = 0;   ///< index into the overlay's full row list
    int tab = 0;        ///< the row's tab
    int rowInTab = 0;   ///< its index among the rows of its tab
    int score = 0;      ///< higher first
};
