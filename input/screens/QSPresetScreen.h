#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** The eight preset categories in their order ("START" ... "MENU MUSIC"); every factory preset names one of them.
    Built once, never changed. */
const juce::StringArray& presetCategoryNames();

/** The pad-friendly browser of the factory presets, laid over the SCREEN: one category a page, a ninth page MORE
    with VIBE and INIT. Pad codes 0..7 (up, down, left, right, A, B, L1, R1), keys, mouse and wheel drive it; A loads
    and the screen stays open. The main view opens it on the loaded preset and starts its 16 ms timer. */
class QSPresetScreen : public juce::Component, public juce::Timer
{
public:
    std::function<void (int index)> onLoadPreset;
    std::function<void()> onVibe;
    std::function<void()> onInit;
    std::function<void()> onClose;
    /** The loaded factory preset, -1 when none. */
    std::function<int()> currentPresetIndex;
    std::function<void (int note)> onSound;

    static constexpr int pageCount = 9, morePage = 8;
    static constexpr int vibeRow = -2, initRow = -3;
    static constexpr float rowStep = 30.0f, rowHeight = 27.0f;

    juce::uint32 accent = 0xff4f8cff;
    /** Set by pad and key input, cleared by a mouse press: chooses the hint line. */
    bool padMode = false;
    int page = 0;
    int selected = 0;
    float shownScroll = 0.0f, targetScroll = 0.0f;
    /** Seconds since opening. */
    float time = 0.0f;
    float wheelAccumulator = 0.0f;

    /** Kept by the last paint (and by resized before one): close button, page arrows and list. */
    juce::Rectangle<float> closeRect, previousRect, nextRect, listRect;

    QSPresetScreen();

    /** The rows of the page: factory preset indexes of its category in table order; on MORE vibeRow and initRow. */
    std::vector<int> rowsForCurrentType() const;
    /** The page of a factory preset's category, 0 when none or unknown. */
    static int pageOfPreset (int presetIndex);
    /** Page and row of the preset (0 and 0 when not found), the scroll snapped to show it, time 0. */
    void selectPreset (int presetIndex);
    /** The category bar's label: "DRUMS   2 / 9" (translated, upper case). */
    juce::String pageLabel() const;

    /** 0 up, 1 down, 2 and 6 previous page, 3 and 7 next page, 4 load, 5 close with note 60. */
    void handlePadInput (int code);
    void changePage (int direction);
    /** Loads the selected row (VIBE, INIT or a preset) with note 91, when the page has one. */
    void loadSelected();
    /** Stops the timer, hides and calls onClose. */
    void close();
    void keepSelectionVisible();
    /** The row under a point of the list, else -1. */
    int rowAt (juce::Point<float> p) const;

    void paint (juce::Graphics& g) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress& key) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void timerCallback() override;

private:
    juce::Point<float> mouse { -1.0e6f, -1.0e6f };

    float slide() const;
    void layoutHitAreas (float s);
    int loadedPreset() const { return currentPresetIndex ? currentPresetIndex() : -1; }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSPresetScreen)
};
