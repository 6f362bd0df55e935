#include "ui/overlay/HelpOverlay.h"

#include <cmath>

#include "ui/i18n/Translate.h"

// The row builders and the four ways a control is bound to its setting. Every binding writes the setting first and
// calls settingsChanged last; each also leaves a refresher behind that shows the setting again without a
// notification (refreshRows).

void HelpOverlay::addRow (SettingsRow row)
{
    if (row.kind == SettingsRowKind::toggle && ! row.controls.empty())
        if (auto* button = dynamic_cast<juce::Button*> (row.controls.front()))
            button->setButtonText ({});
    row.heading = pendingHeading;
    pendingHeading = nullptr;
    rows.push_back (std::move (row));
}

void HelpOverlay::addToggleRow (int rowTab, const char* label, const char* help, juce::ToggleButton& toggle)
{
    SettingsRow row;
    row.tab = rowTab;
    row.label = label;
    row.help = help;
    row.kind = SettingsRowKind::toggle;
    row.controls = { &toggle };
    addRow (std::move (row));
}

void HelpOverlay::addChoiceRow (int rowTab, const char* label, const char* help, juce::TextButton& first, int count)
{
    SettingsRow row;
    row.tab = rowTab;
    row.label = label;
    row.help = help;
    row.kind = SettingsRowKind::buttons;
    for (int i = 0; i < count; ++i)
        row.controls.push_back (&first + i);
    addRow (std::move (row));
}

void HelpOverlay::addSliderRow (int rowTab, const char* label, const char* help, juce::Slider& slider, float* value, float max)
{
    SettingsRow row;
    row.tab = rowTab;
    row.label = label;
    row.help = help;
    row.kind = SettingsRowKind::slider;
    row.controls = { &slider };
    row.value = value;
    row.max = max;
    addRow (std::move (row));
}

void HelpOverlay::bindToggle (juce::ToggleButton& button, const char* text, bool& setting)
{
    button.setButtonText (text);
    button.setToggleState (setting, juce::dontSendNotification);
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

void HelpOverlay::bindChoiceGroup (juce::TextButton& first, int count, std::initializer_list<const char*> texts,
                                   int radioGroupId, std::function<void (int index)> onIndex)
{
    jassert ((int) texts.size() == count);
    auto text = texts.begin();
    for (int i = 0; i < count; ++i)
    {
        auto& button = *(&first + i);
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
    timingValue = std::isfinite (settings->rumbleCfg.off) ? juce::jlimit (0.0f, 1.0f, settings->rumbleCfg.off / 100.0f + 0.5f) : 0.5f;
    timingSlider.setValue (timingValue, juce::dontSendNotification);
    languageButton.setButtonText (languageName (juce::jlimit (0, 7, currentLanguage.load())));
    refreshStickShapeLabel();
}

void HelpOverlay::refreshChoice (juce::TextButton& first, int count, std::function<int()> index)
{
    auto show = [&first, count, index]
    {
        const int on = index();
        for (int i = 0; i < count; ++i)
            (&first + i)->setToggleState (i == on, juce::dontSendNotification);
    };
    show();
    refreshers.push_back (show);
}

int HelpOverlay::rowOf (const juce::Component* c) const
{
    for (size_t r = 0; r < rows.size(); ++r)
        for (auto* control : rows[r].controls)
            if (c != nullptr && (control == c || control->isParentOf (c)))
                return (int) r;
    return -1;
}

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
