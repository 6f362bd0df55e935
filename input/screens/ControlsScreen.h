#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/look/LookState.h"

#include <vector>

/** PAUSE > CONTROLS: a scrolling reference card of every pad gesture in seven sections. Laid over the whole main
    view and hidden until the view opens it; it only shows text. Pad codes 0..3 move the selection (up, down,
    previous / next section), 5 closes; it fades in and out through animate(). */
class ControlsScreen : public juce::Component
{
public:
    /** Called once when closing starts. */
    std::function<void()> onClose;
    /** A UI note to play. */
    std::function<void (int note)> onSound;

    struct Row
    {
        juce::String key, description;
    };
    struct Section
    {
        juce::String title;
        std::vector<Row> rows;
    };

    static constexpr float headerHeight = 24.0f, rowHeight = 26.0f, sectionGap = 6.0f;

    explicit ControlsScreen (const LookRecord* record);

    const std::vector<Section>& getSections() const { return sections; }
    /** A row's key text as drawn: translated, with the button names of the pad in use. */
    static juce::String keyLabel (const juce::String& key);
    int rowCount() const { return totalRows; }
    /** The section holding a flat row index (clamped into range). */
    int sectionOfRow (int row) const;
    int firstRowOfSection (int section) const;
    /** The top of a flat row inside the list content. */
    float rowTop (int row) const;
    float contentHeight() const;
    /** max(0, content height - list height). */
    float maxScroll() const;

    /** The full card (before the opening growth). */
    juce::Rectangle<float> cardBounds() const;
    juce::Rectangle<float> listArea() const;
    juce::Rectangle<float> closeButtonBounds() const;
    /** The row under a point of the list area at the shown scroll, else -1. */
    int rowAt (juce::Point<float> p) const;

    /** One pad code: 0 up, 1 down, 2 previous section, 3 next section, 5 close; other codes only sound. */
    void handlePadInput (int code);
    /** Starts closing while visible and not already closing: note 67 and onClose; animate() hides it. */
    void close();
    bool isClosing() const { return closing; }
    /** Called every tick with the frame time in seconds: fades, scrolls and hides after a close. */
    void animate (float dt);
    /** Brings the selected row (and the header of a section's first row) into the list. */
    void keepSelectionVisible();

    int selected = 0;
    float shownScroll = 0.0f, targetScroll = 0.0f;
    float fade = 0.0f;
    float time = 0.0f;
    bool closing = false;

    void paint (juce::Graphics& g) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

private:
    std::vector<Section> sections;
    int totalRows = 0;
    const LookRecord* lookRecord;
    juce::Point<float> mouse { -1.0e6f, -1.0e6f };

    juce::Colour skinColour() const;
    void scrollToSelectedHeader();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlsScreen)
};
