#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The SCREEN surface: it paints through onPaint and hands its mouse input to the main view.
    Stand-in: a press is a click (no drag steering yet). */
class ScreenView : public juce::Component, public juce::SettableTooltipClient
{
public:
    ScreenView() = default;

    std::function<void (juce::Graphics&, juce::Rectangle<float>)> onPaint;
    std::function<void (const juce::MouseEvent&)> onClick;
    std::function<void (const juce::MouseEvent&)> onDoubleClick;
    std::function<void (float x, float y)> onSteer;
    std::function<void (float deltaY)> onWheel;
    juce::Path hitPath;
    bool dragged = false;

    void mouseDown (const juce::MouseEvent& e) override
    {
        if (onClick)
            onClick (e);
    }

    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel) override
    {
        if (onWheel)
            onWheel (wheel.deltaY);
    }

    void paint (juce::Graphics& g) override
    {
        if (onPaint)
            onPaint (g, getLocalBounds().toFloat());
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScreenView)
};
