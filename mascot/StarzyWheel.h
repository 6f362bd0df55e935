#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The STARZY COLOR row: a hue and saturation disc to pick the mascot's colour on, a small live mascot beside it,
    a DEFAULT button and, while the row is picked by the pad, a hint pill for the right-stick aiming. The wheel keeps
    no colour of its own: it reads it through getHue and getSat and reports a pick through onPick. Hue is the
    angle from 3 o'clock toward 6 o'clock as a fraction of a turn; saturation the distance from the centre as a
    fraction of the radius. The disc picture is built pixel by pixel only when its pixel size changes.
    Message thread only. */
class StarzyWheel : public juce::Component, private juce::Timer
{
public:
    StarzyWheel();
    ~StarzyWheel() override;

    std::function<void (float hue, float sat)> onPick;
    std::function<float()> getHue;
    std::function<float()> getSat;
    /** The right stick aims the wheel (the overlay sets it). */
    bool aiming = false;
    /** The row is picked by the pad: show the hint pill (the overlay sets it). */
    bool hintShown = false;
    juce::Image wheelImage;
    float animTime = 0.0f;
    bool picking = false;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void paint (juce::Graphics&) override;

    /** Picks the colour under a point of the disc or its 6 px margin; a drag that began there keeps picking. */
    void pickAt (juce::Point<float> point);

    /** The disc's diameter, left edge 4, top and centre for the current size. */
    float discDiameter() const noexcept;
    juce::Point<float> discCentre() const noexcept;
    /** The DEFAULT button (right and bottom edges excluded). */
    juce::Rectangle<float> defaultButtonArea() const noexcept;

    /** How many times the disc picture was built (it is built again only for a new pixel size). */
    int discBuilds = 0;

    /** The settings' default colour, which DEFAULT picks. */
    static constexpr float defaultHue = 0.078f, defaultSat = 0.88f;

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StarzyWheel)
};

/** A round stick cap with the label "R3", pushed down by press (0..1), and a chevron under it. */
void drawStickBadge (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, float press);
