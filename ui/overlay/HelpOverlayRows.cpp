/*
 * Connects controls to the settings they edit and keeps the list of rows that the overlay
 * navigates. addCatalogueRow picks the binding for an entry, runs its extra set-up and lists the
 * row; the bind methods capture references to control and setting, so both must outlive the
 * overlay's use of them. refreshRows runs the stored refreshers to bring the controls back in line
 * after settings change from elsewhere. The lookups at the end translate between a control, a
 * row's index in rows and its place in a tab.
 */
#include "ui/overlay/HelpOverlay.h"

#include <cmath>

#include "ui/i18n/Translate.h"

// The row builders and the four ways a control is bound to its setting. Every binding writes the setting first and
// calls settingsChanged last; each also leaves a refresher behind that shows the setting again without a
// notification (refreshRows).

void HelpOverlay::addRow (SettingsRow row)
{
    // bindToggle gave the button the row's label; it is cleared here, so the binding has to come
    // before addRow.
    if (row.kind == SettingsRowKind::toggle && ! row.controls.empty())
        if (auto* button = dynamic_cast<juce::Button*> (row.controls.front()))
            button->setButtonText ({});
    rows.push_back (std::move (row));
}

// group is shared between calls and raised before use, so each choice row gets a radio group id of
// its own. Starting from 0 the first id is 1; JUCE takes 0 as no group.
void HelpOverlay::addCatalogueRow (const CatalogueRow& entry, int& group)
{
    using B = CatalogueRow::Binding;
    const int count = (int) entry.buttons.size();
    switch (entry.binding)
    {
        case B::none:
            break;
        case B::toggle:
            bindToggle (*entry.toggle, entry.row.label, *entry.flag);
            break;
        case B::slider:
            bindSlider (*entry.slider, entry.lo, entry.hi, *entry.row.value);
            break;
        case B::choice:
        {
            // The pointer is copied so that the lambdas below do not refer to entry, which they
            // may outlive.
            auto* index = entry.index;
            bindChoiceGroup (*entry.buttons.front(), count, entry.texts, ++group,
                             entry.onIndex ? entry.onIndex : [index] (int i) { *index = i; });
            // Without a shown function the stored index is clamped for display: 7 among 4 buttons
            // lights the last one, and the setting stays 7.
            refreshChoice (*entry.buttons.front(), count,
                           entry.shown ? entry.shown : [index, count] { return juce::jlimit (0, count - 1, *index); });
            break;
        }
        case B::actions:
        case B::arrows:
            for (int i = 0; i < count; ++i)
            {
                auto& button = *entry.buttons[(size_t) i];
                // An arrow's action is followed by settingsChanged and a repaint; a plain action
                // has to do both itself if it needs them.
                if (entry.binding == B::arrows)
                    makeArrowButton (button, entry.texts[(size_t) i], entry.actions[(size_t) i]);
                else
                    bindAction (button, entry.texts[(size_t) i], entry.actions[(size_t) i]);
            }
            break;
        case B::flags:
            for (int i = 0; i < count; ++i)
            {
                auto& button = *entry.buttons[(size_t) i];
                bool& flag = *entry.flags[(size_t) i];
                bindAction (button, entry.texts[(size_t) i], [this, &button, &flag]
                {
                    // The flag flips; the button only shows it.
                    flag = ! flag;
                    button.setToggleState (flag, juce::dontSendNotification);
                    settingsChanged();
                });
                refreshers.push_back ([&button, &flag] { button.setToggleState (flag, juce::dontSendNotification); });
            }
            break;
    }
    // Runs after the binding, so it can adjust what the binding set, and before the row is listed.
    if (entry.setUp)
        entry.setUp();
    // An unlisted entry is still bound and refreshed, but the row lookups and the search do not
    // see it.
    if (entry.listed)
        addRow (entry.row);
}

void HelpOverlay::bindToggle (juce::ToggleButton& button, const char* text, bool& setting)
{
    button.setButtonText (text);
    button.setToggleState (setting, juce::dontSendNotification);
    // JUCE has already flipped the button when onClick runs, so its state is the new value.
    button.onClick = [this, &button, &setting]
    {
        setting = button.getToggleState();
        settingsChanged();
    };
    refreshers.push_back ([&button, &setting] { button.setToggleState (setting, juce::dontSendNotification); });
    addChildComponent (button);
}

void HelpOverlay::bindSlider (juce::Slider& slider, double minimum, double maximum, float& setting)
{
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // The range must be set before the first show, as the slider clamps to it. With 0 to 1, a
    // stored 3 shows at 1 and stays 3 until the slider is moved.
    slider.setRange (minimum, maximum, 0.01);
    auto show = [&slider, &setting, minimum]
    {
        // A value that is no number shows at the slider's start; any other is clamped by the slider itself.
        slider.setValue (std::isfinite (setting) ? (double) setting : minimum, juce::dontSendNotification);
    };
    show();
    slider.onValueChange = [this, &slider, &setting]
    {
        setting = (float) slider.getValue();
        settingsChanged();
    };
    refreshers.push_back (show);
    addChildComponent (slider);
}

// action must not be empty, because the click calls it without a check.
void HelpOverlay::makeArrowButton (juce::TextButton& button, const char* text, std::function<void()> action)
{
    button.setButtonText (text);
    button.onClick = [this, action = std::move (action)]
    {
        action();
        settingsChanged();
        repaint();
    };
    addChildComponent (button);
}

void HelpOverlay::bindAction (juce::TextButton& button, const char* text, std::function<void()> action)
{
    button.setButtonText (text);
    button.onClick = std::move (action);
    addChildComponent (button);
}

void HelpOverlay::bindChoiceGroup (juce::TextButton& first, int count, const std::vector<const char*>& texts,
                                   int radioGroupId, std::function<void (int index)> onIndex)
{
    jassert ((int) texts.size() == count);
    auto text = texts.begin();
    for (int i = 0; i < count; ++i)
    {
        // Steps through memory from the first button, so the buttons must be neighbours in one
        // array with at least count elements.
        auto& button = *(&first + i);
        // If the texts run out, the remaining buttons stay blank instead of reading past the end.
        button.setButtonText (text != texts.end() ? *text++ : "");
        button.setClickingTogglesState (true);
        button.setRadioGroupId (radioGroupId);
        button.onClick = [this, &button, i, onIndex]
        {
            // The button the group switched off writes nothing; a click on the one already on writes again.
            if (! button.getToggleState())
                return;
            if (onIndex)
                onIndex (i);
            settingsChanged();
        };
        addChildComponent (button);
    }
}

void HelpOverlay::refreshRows()
{
    for (auto& refresh : refreshers)
        refresh();
    // Maps an offset of -50 to 50 onto 0 to 1: 20 gives 0.7. Values beyond that are clamped, and
    // one that is not finite shows in the middle.
    timingValue = std::isfinite (settings->rumbleCfg.off) ? juce::jlimit (0.0f, 1.0f, settings->rumbleCfg.off / 100.0f + 0.5f) : 0.5f;
    timingSlider.setValue (timingValue, juce::dontSendNotification);
    languageButton.setButtonText (languageName (juce::jlimit (0, 7, currentLanguage.load())));
    refreshStickShapeLabel();
}

void HelpOverlay::refreshChoice (juce::TextButton& first, int count, std::function<int()> index)
{
    auto show = [&first, count, index]
    {
        // Asked anew at each refresh. An index outside 0 to count - 1 lights no button.
        const int on = index();
        for (int i = 0; i < count; ++i)
            (&first + i)->setToggleState (i == on, juce::dontSendNotification);
    };
    show();
    refreshers.push_back (show);
}

// Also finds the row for a child inside a control. The result is an index into rows, not a place
// in the tab; -1 means no row.
int HelpOverlay::rowOf (const juce::Component* c) const
{
    for (size_t r = 0; r < rows.size(); ++r)
        for (auto* control : rows[r].controls)
            if (c != nullptr && (control == c || control->isParentOf (c)))
                return (int) r;
    return -1;
}

// The position in the result is the row's place in the tab. With rows on tabs 0, 1, 0, 1, tab 1
// gives { 1, 3 }, so its second row is rows[3].
std::vector<int> HelpOverlay::rowsOfTab (int t) const
{
    std::vector<int> found;
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].tab == t)
            found.push_back ((int) r);
    return found;
}

int HelpOverlay::rowCountInTab() const
{
    return (int) rowsOfTab (tab).size();
}

std::vector<juce::Component*> HelpOverlay::allRowControls()
{
    std::vector<juce::Component*> all;
    for (auto& row : rows)
        all.insert (all.end(), row.controls.begin(), row.controls.end());
    all.push_back (&restoreDefaultsButton);
    all.push_back (&openSaveFolderButton);
    return all;
}
