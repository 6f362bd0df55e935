#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class QSMainView;

/** Passes key presses that land on the standalone window itself on to the main view it serves. One per process. */
class QSFrameKeys : public juce::KeyListener
{
public:
    ~QSFrameKeys() override;

    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;

    juce::Component::SafePointer<QSMainView> view;
    juce::Component::SafePointer<juce::Component> frame;
};

/** The process-wide frame key listener, built on first use. */
QSFrameKeys& frameKeys();
