#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "settings/AppSettings.h"

/** The controller profiles page: up to eight profile cards and NEW PROFILE, the active profile's name and picture,
    DELETE and DONE. Driven by the mouse, Escape and the pad codes 0..5; the main view binds the callbacks to its
    profile operations. */
class ProfilePanel : public juce::Component
{
public:
    std::function<void (int index)> onSelect;
    std::function<void()> onNew;
    /** DELETE was clicked (2 or more profiles); the index is the active profile. */
    std::function<void (int index)> onDelete;
    std::function<void()> onClose;
    /** The name box's text changed (every keystroke); without a receiver the panel renames the profile itself. */
    std::function<void (const juce::String& text)> onNameChanged;

    explicit ProfilePanel (AppSettings& s);

    /** The card under the pad cursor. */
    int selected = 0;
    juce::TextEditor nameEditor;

    /** The number of cards: the profiles plus NEW PROFILE while there are fewer than 8. */
    int cardCount() const;
    juce::Rectangle<float> contentBox() const;
    juce::Rectangle<float> cardBounds (int i) const;
    juce::Rectangle<float> pictureBounds (int i) const;
    juce::Rectangle<float> deleteBounds() const;
    juce::Rectangle<float> doneBounds() const;
    juce::Rectangle<int> nameBounds() const;
    bool showsDelete() const { return settings.profiles.size() >= 2; }

    /** Places the name box and fills it with the active profile's name, without a change notification. */
    void layoutNameEditor();
    /** The NEW card calls onNew, any other onSelect; then the cursor goes to the active profile. */
    void openCard (int index);
    /** 0 up, 1 down (picture back / forward), 2 left, 3 right (card cursor), 4 A (open), 5 B (close). */
    void handlePadInput (int code);
    /** Hides the name box and the panel and calls onClose. */
    void close();

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;
    void visibilityChanged() override;

private:
    AppSettings& settings;
    juce::Point<float> mouse { -1.0e6f, -1.0e6f };

    void nameTyped();
    void paintButton (juce::Graphics& g, juce::Rectangle<float> r, juce::uint32 base, const juce::String& label) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProfilePanel)
};
