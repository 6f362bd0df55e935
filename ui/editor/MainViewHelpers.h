#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** A layer that lets clicks through and paints through its callback. */
class PaintLayer : public juce::Component
{
public:
    PaintLayer() { setInterceptsMouseClicks (false, false); }

    std::function<void (juce::Graphics&)> onPaint;

    void paint (juce::Graphics& g) override
    {
        if (onPaint)
            onPaint (g);
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PaintLayer)
};

/** A transparent catcher of wheel turns and presses (the toggle menu's). */
class MouseCatcher : public juce::Component
{
public:
    MouseCatcher() = default;

    std::function<void (float deltaY)> onWheel;
    /** The press position in the parent's coordinates, and whether the right button is down. */
    std::function<void (juce::Point<float> position, bool rightButton)> onClick;

    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel) override;
    void mouseDown (const juce::MouseEvent& e) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MouseCatcher)
};
