#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The SCREEN surface: it paints through onPaint and hands its gestures to the main view. A press that moves less
    than 5 px is a click; from 5 px on it steers, x over 120 px and y over 90 px (up positive), and the release
    sends (0, 0). */
class ScreenView : public juce::Component, public juce::SettableTooltipClient
{
public:
    ScreenView() = default;
    ~ScreenView() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;

    std::function<void (juce::Graphics&, juce::Rectangle<float>)> onPaint;
    std::function<void (const juce::MouseEvent&)> onClick;
    std::function<void (const juce::MouseEvent&)> onDoubleClick;
    std::function<void (float x, float y)> onSteer;
    std::function<void (float deltaY)> onWheel;
    juce::Path hitPath;   ///< empty: the whole rectangle hits
    bool dragged = false;
    /** What the last paint took on the message thread, in milliseconds, and how many paints there were. */
    double lastPaintMs = 0.0;
    int paints = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScreenView)
};
