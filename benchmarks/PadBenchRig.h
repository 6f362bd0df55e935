#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/look/LookState.h"
#include "ui/pad/QSPad.h"

namespace padbench
{
/** JUCE for the whole benchmark run, started by the first benchmark that needs it. */
inline void startJuce()
{
    static auto* juce = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (juce);
}

/** The controller at scale 1 with a still look, painted whole into a 1320 x 990 offscreen frame. */
struct PadBench
{
    explicit PadBench (int finish)
    {
        look.finish = finish;
        look.animate = false;
        pad.setBounds (0, 0, 1320, 990);
    }

    void paintFrame()
    {
        juce::Graphics g (frame);
        pad.paintEntireComponent (g, false);
    }

    LookRecord look;
    QSPad pad { &look };
    juce::Image frame { juce::Image::ARGB, 1320, 990, true };
};
}
