#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The full-view language chooser: the eight UI languages in a grid of four columns and two rows, each named
    in its own script. Mouse, arrow keys or the game pad pick one; the picker fades out and hands the index
    to its owner. Its own texts are fixed and never translated. Opening (bounds, accent, cursor, fade, timer,
    focus) is the owner's job. Message thread only. */
class QSLangPick : public juce::Component,
                   public juce::Timer
{
public:
    QSLangPick();
    ~QSLangPick() override;

    std::function<void (int)> onChosen;   // the chosen language index
    std::function<void (int)> onSound;    // a MIDI note to play as feedback

    juce::uint32 accent = 0xff3d7bff;
    bool padHints = false;   // footer for the game pad instead of keys and mouse
    int cursor = 0;          // highlighted cell 0..7
    int hover = -1;          // cell under the mouse, or -1
    int chosen = -1;         // the chosen cell, -1 until a choice
    float fade = 0.0f;       // fade-in progress 0..1
    float pulseTime = 0.0f;  // seconds, drives the pulse of the cursor cell
    float chosenTime = 0.0f; // seconds since the choice

    /** 0 up, 1 down, 2 left, 3 right, 4 choose the cursor cell (keys and the game pad). */
    void navigate (int direction);

    /** Takes a language. */
    void choose (int index);

    /** The cell under a point in component coordinates, or -1 (the fade-in slide does not move cells). */
    int cellAt (juce::Point<float> point) const;

    /** The rectangle of a cell 0..7 at the current size, without the slide. */
    juce::Rectangle<float> cellBounds (int index) const;

    bool keyPressed (const juce::KeyPress& key) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void timerCallback() override;

private:
    struct Layout
    {
        juce::Rectangle<float> panel;
        float x0 = 0, y0 = 0, contentWidth = 0, cellWidth = 0, cellHeight = 0, columnPitch = 0, rowPitch = 0, gridTop = 0;
    };

    Layout layout() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSLangPick)
};
