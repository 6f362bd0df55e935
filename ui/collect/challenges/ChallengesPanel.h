#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "settings/AppSettings.h"

#include <functional>

/** The full-view page of the fifteen challenges: their progress and rewards, the number done, the banked free rolls
    and the star dust, with STARZY wearing the reward hat of the selected row. It only reads the settings. Driven by
    the mouse, the wheel, the keys and the pad (PadInputCodes 0 up, 1 down, 5 close). Message thread only. */
class ChallengesPanel : public juce::Component, public juce::Timer
{
public:
    explicit ChallengesPanel (AppSettings& settings);
    ~ChallengesPanel() override;

    std::function<void()> onClose;
    std::function<void (int note)> onSound;

    juce::uint32 accentColour = 0xff3d7bff;
    int selected = 0;          ///< 0..14
    float scroll = 0.0f;       ///< list scroll in pixels, 0..maxScroll()
    float time = 0.0f;         ///< seconds while open; drives STARZY
    float openTime = 0.0f;     ///< seconds since opening; drives the fade-in
    float flash = 0.0f;        ///< reaction seconds left after a selection change
    int reaction = 0;          ///< 0..3, drawn at each selection change
    juce::Random random;

    static constexpr float rowHeight = 64.0f;
    static constexpr float rowPitch = 72.0f;
    static constexpr float contentHeight = 1148.0f;

    /** PadInputCode 0 up, 1 down, 5 close; others only repaint. */
    void handlePadInput (int code);
    /** Stops the timer, hides the panel and tells the owner. */
    void close();

    juce::Rectangle<float> cardBounds() const;
    juce::Rectangle<float> listArea() const;
    /** Row i (0..14) at the current scroll. */
    juce::Rectangle<float> rowBounds (int row) const;
    float maxScroll() const;
    /** The header's line: done count, free rolls (with the full mark) and star dust. */
    juce::String headerText() const;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void paint (juce::Graphics& g) override;
    void timerCallback() override;

private:
    void moveSelection (int step);
    void react();
    void scrollSelectionIntoView();
    void paintRow (juce::Graphics& g, int row, juce::Rectangle<float> box, float innerWidth);

    AppSettings& settings;
    float detentShown = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChallengesPanel)
};
