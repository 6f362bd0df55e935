#pragma once

#include "ui/overlay/HelpOverlay.h"

/** The card under a changed settings row that shows what the change looks like. Stand-in until the card is built:
    it stays hidden and draws nothing. */
class HelpOverlay::PreviewCard : public juce::Component
{
public:
    explicit PreviewCard (HelpOverlay& o) : owner (&o) { setInterceptsMouseClicks (false, false); }

    HelpOverlay* owner;
};
