#pragma once

#include "ui/overlay/HelpOverlay.h"

/** The card under a changed settings row that shows what the change looks like; the overlay places, shows and
    hides it and paints it (HelpOverlay::paintPreviewCard). It takes the clicks that land on it, so nothing under it
    is pressed by mistake. */
class HelpOverlay::PreviewCard : public juce::Component
{
public:
    explicit PreviewCard (HelpOverlay& o) : owner (&o) {}

    void paint (juce::Graphics& g) override { owner->paintPreviewCard (g, getLocalBounds().toFloat()); }

    HelpOverlay* owner;
};
