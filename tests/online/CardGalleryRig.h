#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the card galleries share: a card painted over a stand-in for the main view.
namespace cardgallery
{
/** The card over the view's dark gradient; withScreen adds the SCREEN's blue block under the card's veil. */
inline juce::Image renderOverView (juce::Component& card, bool withScreen)
{
    juce::Image image (juce::Image::ARGB, card.getWidth(), card.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2a3550), 0.0f, 0.0f, juce::Colour (0xff101420), 0.0f,
                                             (float) card.getHeight(), false));
    g.fillAll();
    if (withScreen)
    {
        g.setColour (juce::Colour (0xff3d7bff));
        g.fillRoundedRectangle (404.0f, 92.0f, 512.0f, 272.0f, 14.0f);
    }
    card.paintEntireComponent (g, true);
    return image;
}
}
